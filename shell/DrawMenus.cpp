// DrawMenus.cpp - the Draw menu's commands and the page commands (see the header).
#include "shell/DrawMenus.h"

#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "core/DocList.h"
#include "core/ResourceStrings.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/slides/SorterViews.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingWindow.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineView.h"
#include "document/windows/Rulers.h"
#include "document/windows/SplitWindows.h"
#include "document/windows/StatusBox.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/dialogs/SizeDialogs.h"
#include "drawing/core/ElementTable.h"
#include "drawing/dialogs/AlignDialog.h"
#include "drawing/dialogs/AttribDialog.h"
#include "drawing/dialogs/ArrowDialog.h"
#include "drawing/dialogs/DashDialog.h"
#include "drawing/dialogs/FillDialog.h"
#include "drawing/dialogs/ShadowDialog.h"
#include "drawing/editor/AttributeChanges.h"
#include "drawing/editor/ElementChanges.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Rotation.h"
#include "drawing/editor/Selection.h"
#include "drawing/elements/GroupClass.h"
#include "drawing/elements/PolyClass.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "shell/WindowKinds.h"
#include "toolbox/windows/Windows.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr CharParameter kCheckMark = 18;
constexpr int16_t kEditItemTexts = 1006;   // 'STR#': the reshape item by element kind, 1-5
// Bits of the notebook's options word. The first two hide something when set, the third shows
// something, so a menu mark means "hidden" for two items and "shown" for the other.
constexpr uint32_t kLayoutItemsHidden = 0x20, kBackgroundHidden = 0x4, kPaperBoundsShown = 0x40;

DocWindow Front() { return GetCurrentDocumentWindow(); }

// The state's class data belongs to whatever class the window has, so it is accepted only when it
// proves to be an element table. Callers get null for other windows and must test for it.
ElementTableHandle PageTable(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    const ElementTableHandle table(state ? (**state).classData : Handle());
    return IsElementTable(table) ? table : ElementTableHandle();
}

OtherInfoHandle Selection(DocWindow window) { return WindowOtherInfo(window); }

// The selected element: the one the selection scan kept when it is still selected, else the back-most
// selected one; null when none.
ElementRec* SelectedElement(DocWindow window, int16_t* index = nullptr)
{
    ElementTableHandle table = PageTable(window);
    if (!table)
        return nullptr;
    int16_t i = -1;
    if (OtherInfoHandle info = Selection(window)) {
        const int16_t kept = (**info).selElement;
        // The kept index may be out of date, so it is checked against the table's capacity before
        // the element is read, and the element must still be selected.
        if (kept >= 0 && kept < (**table).capacity && (ElementAt(table, kept)->flags & kElemFlagSelected))
            i = kept;
    }
    if (i < 0)
        ForEachLinked(table, [&](int16_t n) {
            // The i < 0 test keeps the first hit of the walk; later selected elements do not
            // replace it.
            if (i < 0 && (ElementAt(table, n)->flags & kElemFlagSelected))
                i = n;
        });
    if (i < 0)
        return nullptr;
    if (index)
        *index = i;
    return ElementAt(table, i);
}

// How many elements of the window's page are selected.
int16_t SelectedCount(DocWindow window)
{
    ElementTableHandle table = PageTable(window);
    // The second argument chooses what is counted: 1 the selected elements, 0, as the stacking
    // commands pass, everything on the page.
    return table ? CountTable(table, 1) : int16_t(0);
}

// Whether a selected element cannot be turned: bitmap pictures, bulleted text and the like.
bool NoRotation(DocWindow window)
{
    ElementTableHandle table = PageTable(window);
    bool fixed = false;
    if (table)
        ForEachLinked(table, [&](int16_t i) {
            const ElementRec* e = ElementAt(table, i);
            // One such element is enough to refuse the whole selection, so fixed stays true once
            // it is set.
            if (e->flags & kElemFlagSelected)
                fixed = fixed || e->type == 15 || e->type == 49 || (e->type >= 102 && e->type <= 104) || e->type == 122;
        });
    return fixed;
}

// Sends msg with data to the class that takes the window's drawing changes (the pane's when split).
int16_t SendToDrawing(DocWindow window, int16_t message, void* data)
{
    // A split window hands its drawing to a pane class, so the message has to go through this
    // choice; sent straight to DrawWindClass it would bypass the pane's class.
    return QVSendMessage(ChangeClassIfSplit(window, ProcedureID(DrawWindClass)), message, window, data);
}

void InvalidateContent(DocWindow window)
{
    Rect r{};
    GetWindowPortBounds(WindowRef(window), &r);
    InvalWindowRect(WindowRef(window), &r);
}

void InvalidateActive(DocWindow window)
{
    if (WStateHandle state = GetWindowState(window)) {
        // The rectangle is copied out first, so the call gets the address of a local and not one
        // inside the state's handle.
        Rect active = (**state).activeRect;
        InvalWindowRect(WindowRef(window), &active);
    }
}

// Marks the item of command (in menu, or the whole bar when menu is null).
void Mark(MenuRef menu, uint32_t command, bool marked)
{
    MenuRef found = 0;
    MenuItemIndex item = 0;
    // Command 0, which the window's own buttons pass to the checks, and a command found in no menu
    // both leave the menus untouched. Otherwise the mark is set or taken away, so an old one does
    // not linger.
    if (command && GetIndMenuItemWithCommandID(menu, command, 1, &found, &item) == noErr && found)
        SetItemMark(found, item, marked ? kCheckMark : CharParameter(noMark));
}

uint32_t* NotebookOptions()
{
    // The pointer reaches into the notebook's header; use it at once and do not keep it.
    NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook());
    return nb ? &nb->options : nullptr;
}

// A view toggle's check: marked while its notebook flag is set (whenever a document window is current,
// or only for a page when pageOnly), enabled for pages.
int16_t ToggleCheck(MenuRef menu, uint32_t command, uint32_t flag, bool pageOnly)
{
    const DocWindow window = Front();
    const bool page = DrawOrBackwindow(window);
    const uint32_t* options = NotebookOptions();
    // Marking and enabling are separate: with pageOnly false a data sheet's window still shows the
    // flag's state, though the result 0 disables the item.
    if (window && options && (page || !pageOnly))
        Mark(menu, command, (*options & flag) != 0);
    return page ? 1 : 0;
}

// Flips a view flag of the notebook; the document is marked changed, so closing asks to keep it.
bool Toggle(uint32_t flag)
{
    uint32_t* options = NotebookOptions();
    // The same page condition that enables the item in ToggleCheck is tested again, so a command
    // arriving by another way changes nothing elsewhere. The flip leaves the other bits alone:
    // 0x44 with flag 0x40 becomes 0x04.
    if (!options || !DrawOrBackwindow(Front()))
        return false;
    *options ^= flag;
    SetDirty(1);
    return true;
}

// Whether an element of the table (or of a selected chart's parts, recursively) is selected and has kind
// (the part id of a chart piece, either sign).
bool KindSelected(ElementTableHandle table, int16_t kind, int depth = 0)
{
    // The depth limit ends the descent should charts be nested without end.
    if (!table || depth > 8)
        return false;
    bool found = false;
    ForEachLinked(table, [&](int16_t i) {
        const ElementRec* e = ElementAt(table, i);
        // Unselected elements are passed over with their whole sub-table, so a part counts only
        // when its chart is selected as well.
        if (found || !(e->flags & kElemFlagSelected))
            return;
        // Parts carry their kind with either sign: a partId of -21 and one of 21 both answer to
        // kind 21.
        if (std::abs(int(e->partId)) == kind)
            found = true;
        else if ((e->type == kDrawingTypeChart || e->type == kDrawingTypeChart3D) && HoldsSubTable(e->flags) &&
                 IsElementTable(e->subTable))
            found = KindSelected(ElementTableHandle(e->subTable), kind, depth + 1);
    });
    return found;
}

bool ShowsSorterView(DocWindow window)
{
    WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    const ProcPtr cls = state ? (**state).classProc : ProcPtr(0);
    // The view is told by the window's class procedure; both sorter classes work on the shared
    // gSorterList.
    return cls && (cls == ProcedureID(SorterClass) || cls == ProcedureID(SlideClass));
}

// The first selected slide of the sorter; -1 none.
int16_t FirstSelectedSlide()
{
    // SorterSlideAt gives null past the last slide, which ends the loop.
    for (int16_t i = 0; const SorterSlideRec* slide = SorterSlideAt(gSorterList, i); ++i)
        if (slide->flags & kSlideSelected)
            return i;
    return -1;
}

// Whether the page of drawing id is left out of the slide show; false for no such page.
bool LeftOut(int16_t id)
{
    DrawRec* drawing = nullptr;
    // The lookup fills in drawing, so it has to come before the flag is read; a negative id never
    // reaches it.
    return id >= 0 && IDtoPDrawHandle(GetCurrentNoteBook(), id, &drawing) && drawing &&
           (drawing->flags & kDrawRecLeftOutOfShow);
}

// Leaves the page of drawing id out of the show (exclude) or takes it back in: whether it changed.
bool SetLeftOut(int16_t id, bool exclude)
{
    DrawRec* drawing = nullptr;
    if (id < 0 || !IDtoPDrawHandle(GetCurrentNoteBook(), id, &drawing) || !drawing)
        return false;
    const uint16_t flags = exclude ? uint16_t(drawing->flags | kDrawRecLeftOutOfShow)
                                   : uint16_t(drawing->flags & ~kDrawRecLeftOutOfShow);
    // Compared before the new value is stored. The result lets callers redraw and mark the
    // document changed only for a real change.
    const bool changed = flags != drawing->flags;
    drawing->flags = flags;
    return changed;
}

}  // namespace

int16_t ElementTypeSelected(DocWindow window, ElementTableHandle table, int16_t value)
{
    if (SelectedCount(window) < 1)
        return 0;
    // value is compared with part ids, not with element types, so the kinds named here are those
    // of chart pieces and of elements with the same part id.
    return KindSelected(table, value) ? 1 : 0;
}

int16_t GetWindowID(DocWindow window)
{
    if (!window)
        return -1;
    if (IsDrawWindow(window)) {
        SheetRef front{};
        GetFrontSheet(window, &front);
        // The drawing window also shows sheets of other kinds, and those have an id that is not a
        // page's, hence -1.
        return front.kind == kSheetDrawing ? front.id : int16_t(-1);
    }
    if (ShowsSorterView(window)) {
        // With several slides selected the first one in sorter order speaks for the window.
        const int16_t slide = FirstSelectedSlide();
        return slide >= 0 ? SorterSlideAt(gSorterList, slide)->sheetId : int16_t(-1);
    }
    if (IsOutlinerWindow(window)) {
        // The hilited item, else the one open for editing; only a page item names a page.
        int16_t index = GetSelectedFamily();
        // The current item is read only when the outline holds something and no item is hilited.
        if (index < 0 && OutlineItemCount(gOut) > 0) {
            const int16_t current = OutlineGet<int16_t>(gOut, kOutlineCurrentItemAt);
            const OutlineItemRec* open = OutlineItemPtr(gOut, current);
            // Being current is not enough; the item must carry the selected flag too.
            if (open && (open->flags & kOutlineItemSelected))
                index = current;
        }
        const OutlineItemRec* item = OutlineItemPtr(gOut, index);
        // Pages sit at level 0, and an id of 0 there means the item has no page.
        return item && item->level == 0 && item->pageId > 0 ? item->pageId : int16_t(-1);
    }
    return -1;
}

int16_t AlwaysDrawing(MenuRef, uint32_t) { return DrawOrBackwindow(Front()) ? 1 : 0; }

int16_t OneItemSelected(MenuRef, uint32_t)
{
    const DocWindow window = Front();
    // One is the minimum, not the exact number: a selection of five elements passes too.
    return DrawOrBackwindow(window) && SelectedCount(window) >= 1 ? 1 : 0;
}

int16_t TwoItemSelected(MenuRef, uint32_t)
{
    const DocWindow window = Front();
    return DrawOrBackwindow(window) && SelectedCount(window) >= 2 ? 1 : 0;
}

// ---- Group, stack, rotate, lock ---------------------------------------------------------------------------

int16_t GroupItemDo(uint32_t)
{
    const DocWindow window = Front();
    // The check is repeated here because the command can be called without it; grouping needs at
    // least two elements.
    if (!TwoItemSelected(nullptr, 0))
        return 0;
    GroupClass(kMsgCreate, window, nullptr);
    UpdateStatusBox(window, 4);
    SetDirty(1);
    return 1;
}

int16_t GroupItemSelected(MenuRef, uint32_t)
{
    const DocWindow window = Front();
    ElementTableHandle table = PageTable(window);
    if (!window || !table || !DrawOrBackwindow(window))
        return 0;
    // This first test looks at part ids, and inside selected charts. The walk below looks at the
    // type of the page's own elements, so a group is found by either.
    if (ElementTypeSelected(window, table, kDrawingTypeGroup))
        return 1;
    bool group = false;
    ForEachLinked(table, [&](int16_t i) {
        const ElementRec* e = ElementAt(table, i);
        group = group || ((e->flags & kElemFlagSelected) && e->type == kDrawingTypeGroup);
    });
    return group ? 1 : 0;
}

int16_t UngroupItemDo(uint32_t)
{
    const DocWindow window = Front();
    if (!GroupItemSelected(nullptr, 0))
        return 0;
    UngroupSelected(window);
    // The selected group has been taken apart, so the kept selection data is gathered anew before
    // the status box is drawn from it.
    GetSelectedInfo(window);
    UpdateStatusBox(window, 4);
    return 1;
}

int16_t StackItemCheck(MenuRef menu, uint32_t command)
{
    ElementTableHandle table = PageTable(Front());
    // The order can change only when the page holds something besides the selected element, so the
    // whole table is counted here, not the selection.
    return OneItemSelected(menu, command) && table && CountTable(table, 0) > 1 ? 1 : 0;
}

int16_t SendItemDo(uint32_t command)
{
    const DocWindow window = Front();
    ElementTableHandle table = PageTable(window);
    if (!table || CountTable(table, 0) <= 1)
        return 1;   // nothing to stack against
    switch (command) {
    // The last argument is the direction: 0 towards the back, 1 towards the front. MoveInPile
    // serves the move to either end and Shuffle the single step.
    case FOUR_CHAR_CODE("MVBK"): MoveInPile(window, 0); break;
    case FOUR_CHAR_CODE("MVFT"): MoveInPile(window, 1); break;
    case FOUR_CHAR_CODE("MVDN"): Shuffle(window, 0); break;
    case FOUR_CHAR_CODE("MVUP"): Shuffle(window, 1); break;
    default: return 0;
    }
    return 1;
}

int16_t RotateItemCheck(MenuRef, uint32_t command)
{
    const DocWindow window = Front();
    OtherInfoHandle info = Selection(window);
    // A chart table element in the selection data, or one selected element that cannot be turned,
    // rules out every command of this group.
    if (!OneItemSelected(nullptr, command) || !info || (**info).selTableChartElem >= 0 || NoRotation(window))
        return 0;
    if (command == FOUR_CHAR_CODE("FLPH") || command == FOUR_CHAR_CODE("FLPV")) {
        ElementRec* e = SelectedElement(window);
        // Flipping depends on the kind of element, so its class is asked. With several selected,
        // only the one SelectedElement picks is asked.
        return e && e->classProc && QVSendMessage(e->classProc, kMsgCanFlip, window, e) != 0 ? 1 : 0;
    }
    return 1;
}

int16_t RotateItemDo(uint32_t command)
{
    const DocWindow window = Front();
    int16_t kind = -1;
    // The numbers are RotateSelected's kinds: 0 and 1 turn, 2 and 3 flip, 4 is the remaining
    // rotate command. A command not listed returns before anything is touched.
    switch (command) {
    case FOUR_CHAR_CODE("ROTR"): kind = 0; break;
    case FOUR_CHAR_CODE("ROTL"): kind = 1; break;
    case FOUR_CHAR_CODE("FLPV"): kind = 2; break;
    case FOUR_CHAR_CODE("FLPH"): kind = 3; break;
    case FOUR_CHAR_CODE("ROTO"): kind = 4; break;
    default: return 0;
    }
    ElementTableHandle table = PageTable(window);
    if (!table)
        return 0;
    RotateSelected(window, table, kind, nullptr);
    return 1;
}

int16_t LockItemCheck(MenuRef menu, uint32_t command)
{
    // CheckForLocks decides between this item and the unlock item: each needs the opposite answer,
    // so the two are not offered together.
    return OneItemSelected(menu, command) && CheckForLocks(Front()) == 0 ? 1 : 0;
}

int16_t UnlockItemCheck(MenuRef, uint32_t) { return DrawOrBackwindow(Front()) && CheckForLocks(Front()) ? 1 : 0; }

int16_t LockItemDo(uint32_t)
{
    SetLock(Front(), 1);
    return 1;
}

int16_t UnlockItemDo(uint32_t)
{
    SetLock(Front(), 0);
    return 1;
}

// ---- Dialogs --------------------------------------------------------------------------------------------

int16_t EditorDialogItemCheck(MenuRef menu, uint32_t command) { return OneItemSelected(menu, command); }

int16_t ObjectAttributesDo(uint32_t)
{
    AttribDialog(Front());
    return 1;
}

int16_t GradFillItemCheck(MenuRef menu, uint32_t command)
{
    if (!OneItemSelected(menu, command))
        return 0;
    // Series symbols and contour pieces of a chart whose general flag 0x10000 is set take no blend.
    const DocWindow window = Front();
    ElementTableHandle table = PageTable(window);
    // KindSelected also looks inside selected charts, so one selected part of kind 21 or 88, of
    // either sign, disables the item.
    if (KindSelected(table, 21) || KindSelected(table, 88))
        return 0;
    return 1;
}

int16_t GradFillItemDo(uint32_t)
{
    const DocWindow window = Front();
    OtherInfoHandle info = Selection(window);
    if (!info)
        return 0;
    AttribChangeRec change{};
    change.window = window;
    change.invalidate = 1;
    // The dialog opens on the selection's present attributes and edits this copy, reporting in
    // mask what was changed. After Cancel the copy is dropped and no message is sent.
    change.graphic = (**info).graphicDefaults;
    if (!FillDialog(window, &change.graphic, &change.mask, 1))
        return 0;
    SendToDrawing(window, kMsgSetGraphics, &change);
    // The selection data still holds the old attributes, so it is gathered again before the
    // palette is brought up to date from it.
    GetSelectedInfo(window);
    UpdatePaletteFor(window);
    return 1;
}

int16_t SpecialPenItemCheck(MenuRef menu, uint32_t command) { return OneItemSelected(menu, command); }

int16_t SpecialPenItemDo(uint32_t)
{
    const DocWindow window = Front();
    OtherInfoHandle info = Selection(window);
    if (!info)
        return 0;
    AttribChangeRec change{};
    change.window = window;
    change.invalidate = 1;
    change.graphic = (**info).graphicDefaults;
    // The dialog works on a 16-bit value while the record keeps the dash in one byte, so a local
    // goes between them.
    int16_t dash = change.graphic.dashCode;
    if (!DashDialog(&dash, change.graphic.penWidth))
        return 0;
    change.graphic.dashCode = uint8_t(dash);
    // The record carries the full set of defaults; the mask limits the change to the dash, so the
    // elements keep their own colours and widths.
    change.mask = kAttrDash;
    SendToDrawing(window, kMsgSetGraphics, &change);
    GetSelectedInfo(window);
    UpdatePaletteFor(window);
    return 1;
}

int16_t ObjectShadowDo(uint32_t)
{
    const DocWindow window = Front();
    OtherInfoHandle info = Selection(window);
    if (!info)
        return 0;
    AttribChangeRec change{};
    change.window = window;
    change.invalidate = 1;
    change.graphic = (**info).graphicDefaults;
    // Two records are kept side by side, since a shadow lives in the graphic attributes for shapes
    // and in the text attributes for text.
    AttribChangeRec text{};
    text.window = window;
    int16_t isText = 0, isPDFText = 0;
    if (SendToDrawing(window, kMsgGetAttributes, &text)) {
        int16_t type = -1;
        if (ElementRec* e = SelectedElement(window)) {
            type = e->type;
            // For a chart the selected part decides, so a chart title counts as text. The part
            // index is checked against the sub-table's capacity before it is used.
            if ((type == kDrawingTypeChart || type == kDrawingTypeChart3D) && (**info).selPart >= 0 &&
                IsElementTable(e->subTable) && (**info).selPart < (**ElementTableHandle(e->subTable)).capacity)
                type = ElementAt(ElementTableHandle(e->subTable), (**info).selPart)->type;
        }
        isText = type == 11 || type == 17 || type == 31 || type == 53;
        isPDFText = type == 34 || type == 49 || (type >= 100 && type <= 102) || (type >= 120 && type <= 122);
        if (isText || isPDFText) {
            // A text's drop shadow is four bytes: colour, offset across, offset down, kind.
            change.graphic.shadowColor = text.text.dropShadow[0];
            // The offsets are signed values in unsigned bytes: 0xFD has to be read as -3, or a
            // shadow to the left would open as 253 to the right.
            change.graphic.shadowH = int8_t(text.text.dropShadow[1]);
            change.graphic.shadowV = int8_t(text.text.dropShadow[2]);
            change.graphic.shadowKind = text.text.dropShadow[3];
            isText = 1;
        }
    }
    // isText is 1 for both sorts of text by now, with isPDFText telling them apart. Nothing has
    // been sent yet, so Cancel leaves the selection as it was.
    if (!ShadowDialog(&change.graphic, isText, isPDFText))
        return 0;
    change.mask = kAttrShadow;
    SendToDrawing(window, kMsgSetGraphics, &change);
    // The choice goes back into the text's four bytes in the order they were read, -3 becoming
    // 0xFD again.
    text.text.dropShadow[0] = change.graphic.shadowColor;
    text.text.dropShadow[1] = uint8_t(change.graphic.shadowH);
    text.text.dropShadow[2] = uint8_t(change.graphic.shadowV);
    text.text.dropShadow[3] = change.graphic.shadowKind;
    // Sent whatever is selected, so a mixed selection gets the same shadow on its shapes through
    // the first message and on its text through this one.
    text.mask = kAttrIsText | kAttrTextDropShadow;
    text.invalidate = 1;
    SendToDrawing(window, kMsgSetAttributes, &text);
    GetSelectedInfo(window);
    UpdatePaletteFor(window);
    return 1;
}

int16_t AlignObjectsCheck(MenuRef menu, uint32_t command) { return OneItemSelected(menu, command); }

int16_t AlignObjectsDo(uint32_t)
{
    // A choice of 0 means the dialog was cancelled; the command still counts as handled and
    // returns 1.
    if (const int16_t choice = AlignDialog())
        AlignObjects(Front(), choice);
    return 1;
}

// ---- Reshape --------------------------------------------------------------------------------------------

namespace {

// The text index of the reshape item for the selected element (0: it cannot be reshaped), and its part
// index when it is a vector chart's arrow.
int16_t ReshapeText(DocWindow window, ElementRec* e)
{
    if (!e)
        return 0;
    // The result serves twice: as the index into the reshape texts and, when it is not 0, as the
    // sign that the element can be reshaped.
    switch (e->type) {
    case kDrawingTypePoly: return 1;
    case kDrawingTypeBezier: return 2;
    case kDrawingTypeArc: return 3;
    case kDrawingTypeRRect: return 4;
    case kDrawingTypeLineArrow: return 5;
    case kDrawingTypeChart: {
        OtherInfoHandle info = Selection(window);
        ChartStuffRec stuff{};
        // A chart as a whole cannot be reshaped; one of its parts must be selected, and the
        // chart's record is needed to learn its type.
        if (!info || (**info).selPart < 0 || !IsElementTable(e->subTable) || !GetChartStuff(&stuff, (**info).selChartId))
            return 0;
        const int16_t type = stuff.general.chartType;
        if (type != kChartTypeVector && type != kChartTypeXYVector && type != kChartTypeRTVector)
            return 0;
        ElementTableHandle parts(e->subTable);
        if ((**info).selPart >= (**parts).capacity)
            return 0;
        // In the three vector chart types the part with id -272 shares text 5 with the line arrow;
        // other parts give 0.
        return ElementAt(parts, (**info).selPart)->partId == -272 ? 5 : 0;
    }
    default:
        return 0;
    }
}

}  // namespace

int16_t EditObjectCheck(MenuRef menu, uint32_t command)
{
    const DocWindow window = Front();
    // While PolyMode is set the command is not offered, whatever is selected.
    if (!DrawOrBackwindow(window) || PolyMode)
        return 0;
    const int16_t text = ReshapeText(window, SelectedElement(window));
    if (text) {
        MenuRef found = 0;
        MenuItemIndex item = 0;
        // The text is changed only for a command found in a menu, so the check also works as a
        // plain test with command 0.
        if (command && GetIndMenuItemWithCommandID(menu, command, 1, &found, &item) == noErr && found) {
            Str255 s{};
            QVGetIndString(s, kEditItemTexts, text);
            // A missing string leaves the item with the text it had, not blank.
            if (s[0])
                SetMenuItemText(found, item, s);
        }
    }
    return text ? 1 : 0;
}

int16_t EditObjectDo(uint32_t command)
{
    const DocWindow window = Front();
    // The null menu makes the check search the whole bar. Passing it also guarantees that a chart
    // has a valid sub-table and a selected part, which the chart case below relies on.
    if (!EditObjectCheck(nullptr, command))
        return 0;
    int16_t index = -1;
    ElementRec* e = SelectedElement(window, &index);
    OtherInfoHandle info = Selection(window);
    if (!e || !info)
        return 0;
    if (e->type == kDrawingTypeChart)
        return EditChartArrow(window, ElementTableHandle(e->subTable), (**info).selPart);
    if (e->type == kDrawingTypeLineArrow) {
        if (SetArrowDialog(window, PageTable(window), index))
            if (ElementRec* again = SelectedElement(window))
                InvalLRect(window, &again->bounds);
        return 1;
    }
    // Polygons, Bezier curves, arcs and rounded rectangles are left here. No dialog opens for
    // them: the flag puts the element in editing state and the redraw shows it.
    e->flags |= kElemFlagEditing;
    InvalLRect(window, &e->bounds);
    return 1;
}

// ---- Page commands --------------------------------------------------------------------------------------

int16_t DrawingSizeCheck(MenuRef, uint32_t command)
{
    const DocWindow window = Front();
    if (!IsDrawWindow(window))
        return 0;
    if (command == FOUR_CHAR_CODE("CNPG"))
        return 1;
    if (command == FOUR_CHAR_CODE("SNPO")) {
        // A drawing of one page is that size already.
        WStateHandle state = GetWindowState(window);
        // One direction is enough: a drawing two pages wide and one page high can still be cut
        // down to a single page.
        return state && ((**state).docWidth > (**state).pageWidth || (**state).docHeight > (**state).pageHeight) ? 1 : 0;
    }
    return 1;
}

int16_t DrawingSizeDo(uint32_t)
{
    SetSizeDialog(Front(), nullptr);
    return 1;
}

int16_t DrawingSizeToOneDo(uint32_t)
{
    const DocWindow window = Front();
    if (!IsDrawWindow(window))
        return 0;
    // The port is saved here and restored at the end, so the caller draws where it did before.
    GrafPtr saved = nullptr;
    GetPort(&saved);
    InvalidateContent(window);
    SetPageData(window, 1, 1);
    if (WStateHandle state = GetWindowState(window))
        (**state).pagesAcross = (**state).pagesDown = 1;
    // The message follows the new page counts, in the page data and in the window state, so the
    // class works out its sizes from a single page.
    SendToDrawing(window, kMsgSizeStructure, nullptr);
    SetDirty(1);
    SetPort(saved);
    return 1;
}

int16_t ShowPaperBoundsCheck(MenuRef menu, uint32_t command)
{
    // The last argument is true here, so outside a page the mark stays as it was; the two hide
    // commands pass false and show their state in other document windows too.
    return ToggleCheck(menu, command, kPaperBoundsShown, true);
}

int16_t ToggleShowPaperBounds(uint32_t)
{
    if (!Toggle(kPaperBoundsShown))
        return 0;
    // The whole content is redrawn here, not just the active area as for the hidden layout items.
    InvalidateContent(Front());
    return 1;
}

int16_t HideTemplateCheck(MenuRef menu, uint32_t command)
{
    return ToggleCheck(menu, command, kLayoutItemsHidden, false);
}

int16_t HideTemplateDo(uint32_t)
{
    if (!Toggle(kLayoutItemsHidden))
        return 0;
    InvalidateActive(Front());
    return 1;
}

int16_t HideBackgroundCheck(MenuRef menu, uint32_t command)
{
    return ToggleCheck(menu, command, kBackgroundHidden, false);
}

int16_t HideBackgroundDo(uint32_t)
{
    const DocWindow window = Front();
    if (!Toggle(kBackgroundHidden))
        return 0;
    const ProcPtr drawClass = ProcedureID(DrawWindClass);
    // Whatever PreparePane returns has to be handed to UnpreparePane after the redraw request, so
    // the two calls belong together and no return may come between them.
    Handle pane = PreparePane(drawClass, window);
    InvalidateActive(window);
    UnpreparePane(drawClass, window, pane);
    ClearUpdateInterrupted(window, 1);
    return 1;
}

int16_t IncludeInShowCheck(MenuRef menu, uint32_t command)
{
    const DocWindow window = Front();
    const bool sorter = ShowsSorterView(window);
    if (!window || !(IsDrawWindow(window) || sorter || IsOutlinerWindow(window)))
        return 0;
    const int16_t id = GetWindowID(window);
    DrawRec* drawing = nullptr;
    if (id < 0 || !IDtoPDrawHandle(GetCurrentNoteBook(), id, &drawing) || !drawing)
        return 0;
    // Any command other than 'EXCP' is taken as the one that puts pages back into the show.
    const bool exclude = command == FOUR_CHAR_CODE("EXCP");
    // The item of the page's present state is marked; only the other one changes anything. In a sorter
    // view the mark follows the first selected slide, and the command is offered while any selected slide
    // would change.
    const bool inForce = exclude == LeftOut(id);
    Mark(menu, command, inForce);
    // For a single page the marked item is disabled, as choosing it would change nothing.
    if (!sorter)
        return inForce ? 0 : 1;
    // If the first selected slide is already left out and the second is not, 'EXCP' is marked for
    // the first and still enabled for the second.
    for (int16_t i = 0; const SorterSlideRec* slide = SorterSlideAt(gSorterList, i); ++i)
        if ((slide->flags & kSlideSelected) && LeftOut(slide->sheetId) != exclude)
            return 1;
    return 0;
}

int16_t IncludeInShowDo(uint32_t command)
{
    const DocWindow window = Front();
    if (!window)
        return 0;
    const bool exclude = command == FOUR_CHAR_CODE("EXCP");
    bool changed = false;
    if (ShowsSorterView(window)) {
        for (int16_t i = 0; i < SorterSlideCount(gSorterList); ++i) {
            const SorterSlideRec* slide = SorterSlideAt(gSorterList, i);
            // Slides already in the wanted state are skipped, so only marks that really change are
            // redrawn.
            if (!(slide->flags & kSlideSelected) || !SetLeftOut(slide->sheetId, exclude))
                continue;
            changed = true;
            Rect mark{};
            GetSorterExcludeRect(i, &mark);
            // Negative insets make the rectangle one pixel larger on each side, so the edge of the
            // mark is redrawn too.
            InsetRect(&mark, -1, -1);
            InvalWindowRect(WindowRef(window), &mark);
        }
    } else {
        // When the window names no page the id is -1, which SetLeftOut refuses, so the command
        // ends with 0 and the document stays unmarked.
        changed = SetLeftOut(GetWindowID(window), exclude);
    }
    // Stored with the page: closing asks to keep the change.
    if (changed)
        SetDirty(1);
    return changed ? 1 : 0;
}
