// SorterWindow.cpp - the slide sorter's list view class (see the header).
#include "document/slides/SorterWindow.h"

#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/Undo.h"
#include "document/notebook/sheetwindow/ScrollAreaButtons.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/slides/SlideManagement.h"
#include "document/slides/SlideOrder.h"
#include "document/slides/SlidePictures.h"
#include "document/slides/SlidePrinting.h"
#include "document/slides/SlideUndo.h"
#include "document/slides/SlideView.h"
#include "document/slides/Slides.h"
#include "document/slides/SorterTracking.h"
#include "document/slides/SorterViews.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineItems.h"
#include "document/windows/outline/OutlinePages.h"
#include "document/windows/outline/OutlineView.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/editor/AttributeChanges.h"
#include "drawing/editor/ToolPalette.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/ScrollBarButtons.h"
#include "framework/ScrollWindows.h"
#include "framework/WindowClasses.h"
#include "framework/WindowEvents.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "shell/ImportCommand.h"
#include "shell/MenuBar.h"
#include "shell/ViewCommands.h"
#include "shell/WindowKinds.h"
#include "text/FontPanel.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>

namespace {

// Runs a slide sorter window in its list view, and also serves the slide view for keys, scrolling,
// menu commands and deletion. SorterClass receives window messages and hands them to the
// procedures here, with ParentClass as the fallback. Entering the view must finish before the
// others can rely on the window: it sets the class procedure, brings the slide list up to date,
// measures the rows and installs the key handler; leaving undoes the handler and strip. The
// procedures share gSorterList and the gActiveRect family of rectangles, so handlers call
// SetSorterGlobals before using them, and deletion goes through the outline first so that both
// lists agree.
enum : uint32_t { kKeyDelete = 51, kKeyLeft = 123, kKeyRight = 124, kKeyDown = 125, kKeyUp = 126 };
constexpr int16_t kSlideViewButton = 10259;
constexpr int16_t kMinListSize = 6;
// GetAttributes narrows the size to int8_t, and 127 is the largest value that type holds.
constexpr int16_t kMaxListSize = 127;

bool IsListView(DocWindow window)
{
    // The installed class procedure decides which view is shown. A window without state counts as
    // not being the list view.
    WStateHandle state = GetWindowState(window);
    return state && (**state).classProc == ProcedureID(SorterClass);
}

int16_t ParentClass(int16_t message, DocWindow window, void* data)
{
    // The message goes on under the data window class, or under whatever class ChangeClassIfSplit
    // puts in its place for this window.
    return QVSendMessage(ChangeClassIfSplit(window, ProcedureID(DataWindClass)), message, window, data);
}

// The list view's measures set into the window state and the sorter record: row height, label column,
// document size; gSubViewSize follows.
void LayOutList(DocWindow window)
{
    int16_t rowHeight = 0, labelWidth = 0;
    MeasureListView(window, &rowHeight, &labelWidth);
    SorterRec* rec = CurrentSorterRecord();
    WStateHandle state = GetWindowState(window);
    if (!rec || !state)
        return;
    // Row height is kept with eight fraction bits: a measured 20 is stored as 5120, and the
    // deletion code divides by 256 to get 20 back.
    rec->listStyle.rowHeight = int32_t(rowHeight) * 256;
    WStateRec& s = **state;
    s.labelHeight = rowHeight;
    // The label column is one row height wider than the measured label: a row height of 20 and a
    // label of 45 give 65.
    s.labelWidth = int16_t(rowHeight + labelWidth);
    // The height depends on the current slide count, so the list must be final before this runs. A
    // negative result is held at 0.
    s.docHeight = std::max<int32_t>(0, ListDocumentHeight(rowHeight, SorterSlideCount(gSorterList)));
    s.docWidth = int32_t(gCharWidth) * 98 * 256;
    // ClickProcedure takes the right edge of the label column from this global, so it has to
    // change together with the state's label sizes.
    gSubViewSize = Point{s.labelHeight, s.labelWidth};
}

int16_t LayoutProcedure(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return 0;
    (**state).flags &= ~uint32_t(0x20000);
    SetPortWindowPort(window);
    // The scrolling base class lays the window out first; the globals below are then copied from
    // the resulting rectangles. The state is looked up again because that call can run other
    // window code.
    ScrollWindClass(kMsgSizeStructure, window, nullptr);
    if ((state = GetWindowState(window))) {
        gActiveRect = (**state).activeRect;
        gContentRect = (**state).viewRect;
        gClipRect = gContentRect;
        // The clip reaches the window's left edge, so it also covers the label column that lies
        // left of the content.
        gClipRect.left = 0;
    }
    return 1;
}

int16_t EnterProcedure(DocWindow window)
{
    // An outline without items is given its first content before the slide list is compared with
    // it further down.
    if (gOut && OutlineItemCount(gOut) == 0)
        OutlinerClass(kMsgNew, window, nullptr);
    SetSorterGlobals(window);
    SetPortWindowPort(window);
    Rect port{};
    GetWindowPortBounds(window, &port);
    InvalWindowRect(window, &port);
    ClipRect(&port);
    SorterRec* rec = CurrentSorterRecord();
    WStateHandle state = GetWindowState(window);
    if (!rec || !state)
        return 0;
    // GetAttributes and SetAttributes refuse to work while this flag is set, and PrintProcedure
    // uses it to choose which bounds to recompute.
    rec->flags &= uint16_t(~kSorterSlideViewShown);
    rec->slidesPerRow = 1;
    (**state).scale = 0x00010001;
    (**state).originV = 0;
    (**state).originH = 0;
    SetForeColor(rec->listStyle.color, 1.0f, 0.0f, nullptr);
    Handle notebook = GetNoteBookForQVWindow(window);
    // The record is fetched again because it is a pointer into a relocatable handle, which the
    // calls since the last fetch may have moved.
    if (const NoteBookRec* nb = NotebookHeader(notebook); nb && (rec = CurrentSorterRecord())) {
        std::memset(rec->title, 0, sizeof rec->title);
        // Names are Pascal strings, so the length byte is copied too: a name of 5 characters takes
        // 6 bytes. The limit keeps the read inside docName.
        std::memcpy(rec->title, nb->docName, std::min<size_t>(size_t(nb->docName[0]) + 1, sizeof nb->docName));
    }
    if (!(state = GetWindowState(window)))
        return 0;
    (**state).flags &= ~uint32_t(0x80);
    (**state).classProc = ProcedureID(SorterClass);
    (**state).vStripSize = 0;
    // The list is rebuilt only when the outline has changed or the sorter lacks pages for it.
    // Sorting, removal of invalid slides and selection numbering follow in that order, and
    // LayOutList comes last because it uses the final slide count.
    if (GetOutlinerDirty() || SorterLacksOutlinePages())
        UpdateSorterList();
    SortSlides();
    DeleteInvalidSlides();
    SetSelectOrder();
    LayOutList(window);
    // The notebook's sheet record keeps its own copy of the row height, which must match the one
    // LayOutList has just stored.
    if (const NoteBookRec* nb = NotebookHeader(notebook); nb && CurrentSorterRecord())
        if (SheetRec* sheet = SheetToPtr(notebook, nb->sorterId))
            sheet->rowHeight = CurrentSorterRecord()->listStyle.rowHeight;
    if ((rec = CurrentSorterRecord()))
        rec->laidOutCount = rec->slideCount;
    // The strip was held at 0 while the list was rebuilt. It gets its height before the size
    // message below, so the layout runs with the final value.
    if ((state = GetWindowState(window)))
        (**state).vStripSize = 30;
    QVSendMessage(ProcedureID(SorterClass), kMsgSizeStructure, window, nullptr);
    QVSetMenuBar(window);
    InstallToolbar(window, "com.fenholtsw.corvantine.sortertoolbar", false);
    SetupImportBits();
    SetScrollButton(window);
    UpdateSorterBounds();
    SlideSorterWindow = window;
    // The font panel is told the list's own font, style and size, since the whole list shares one
    // text style.
    if ((rec = CurrentSorterRecord())) {
        FontSelectionQDStyle style{};
        style.version = 0;
        style.fontFamily = rec->listStyle.font;
        style.fontStyle = rec->listStyle.style;
        style.size = rec->listStyle.size;
        QVSetFontInfoForSelection(kFontSelectionQDType, 1, &style, GetWindowEventTarget(window));
    }
    SetNotebookTitle(notebook);
    InstallSorterKeyHandler(window);
    return 1;
}

int16_t LeaveProcedure(DocWindow window)
{
    // Pending undo work is settled while the sorter is still the active view and its globals still
    // describe this window.
    CommitUndo(window);
    SlideSorterWindow = 0;
    SortOutlines();
    DisposeOffscreen();
    if (WStateHandle state = GetWindowState(window))
        (**state).vStripSize = 0;
    if (ControlRef bar = FindAControl(window, 1)) {
        Rect bounds{};
        GetControlBounds(bar, &bounds);
        // The control's rectangle is stretched to the top of the window, so the strip area above
        // the bar is repainted as well.
        bounds.top = 0;
        InvalWindowRect(window, &bounds);
    }
    RemoveSorterKeyHandler(window);
    // A count of zero with no style tells the font panel that nothing is selected, undoing what
    // EnterProcedure reported.
    QVSetFontInfoForSelection(kFontSelectionQDType, 0, nullptr, nullptr);
    return 1;
}

int16_t DrawProcedure(DocWindow window)
{
    SetSorterGlobals(window);
    if (IAmPrinting) {
        PenNormal();   // the rows go into the printed page's port, which is current
    } else {
        SetPortWindowPort(window);
        // The base class draws first, because the heading and rows are painted over its content.
        ScrollWindClass(kMsgDrawContent, window, nullptr);
        SetupDrawing(window, 1);
        PenNormal();
        DrawSorterButtons(window);
    }
    DrawListViewHeading(window);
    DrawListViewRowContents(window);
    // Font 0, size 0 and the plain face put the port's text settings back to the defaults, so the
    // list's style doesn't leak into later drawing.
    TextFont(0);
    TextSize(0);
    TextFace(normal);
    CleanupDrawing();
    return 1;
}

int16_t ClickProcedure(DocWindow window, ClickRec* click)
{
    SetSorterGlobals(window);
    SetSelectOrder();
    if (!click)
        return 1;
    // Rect fields run top, left, bottom, right: this is the column from the window's left edge to
    // the label width, over the same vertical range as the rows.
    const Rect labels = {gActiveRect.top, 0, gActiveRect.bottom, gSubViewSize.h};
    // Labels are tested first and pass back the result of their own handler; a click elsewhere
    // answers 1 whether or not it hit a row.
    if (PtInRect(click->where, &labels))
        return SorterLabelClick(window, click);
    if (PtInRect(click->where, &gActiveRect))
        SorterClick(window, click);
    return 1;
}

int16_t ScrollProcedure(DocWindow window, ScrollRec* scroll)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !scroll)
        return 1;
    Rect area = (**state).activeRect;
    int16_t v = 0, h = 0;
    const SorterRec* rec = CurrentSorterRecord();
    const LargeRectRec cell = rec ? LargeRectRec{rec->cellRect[0], rec->cellRect[1], rec->cellRect[2], rec->cellRect[3]}
                                  : LargeRectRec{};
    const bool slideView = !IsListView(window);
    SorterRows rows{};
    // The slide view scrolls by the height of a cell and the list by its stored row height.
    // Without a record the list's step is 0.
    rows.rowHeight = slideView ? cell.bottom - cell.top : (rec ? rec->listStyle.rowHeight : 0);
    rows.itemsPerRow = slideView && rec ? rec->slidesPerRow : int16_t(1);
    switch (scroll->direction) {
    case kScrollUp: case kScrollDown: case kScrollPageUp: case kScrollPageDown: case kScrollItemToTop:
    case kScrollItemToBottom:
        SScrollUpDown(scroll, &area, rows, &v);
        break;
    case kScrollLeft: case kScrollRight: case kScrollPageLeft: case kScrollPageRight:
        ScrollRightLeft(scroll, &area, &h);
        break;
    case kScrollThumb:
        ScrollThumb(scroll, &area, &h, &v);
        break;
    default:
        break;
    }
    // Line, page and item scrolling set just one of v and h, while the thumb may set both. An
    // unknown direction leaves both at 0.
    ScrollTheWindow(window, &area, v, h, 0);
    // The clip is opened fully again, so a narrower clip left by scrolling can't cut off later
    // drawing.
    ClipRect(&wideOpen);
    return 1;
}

int16_t CheckProcedure(const void* data)
{
    // Here the command follows the window in the data, whereas MenuProcedure receives a pointer to
    // the command itself. The two layouts must not be mixed up.
    struct Block {
        DocWindow window;
        uint32_t command;
    };
    const uint32_t command = data ? static_cast<const Block*>(data)->command : 0;
    switch (command) {
    case FOUR_CHAR_CODE("DUPL"): {
        const SorterRec* rec = CurrentSorterRecord();
        // selectOrder runs one ahead of the number of selected slides, so above 1 means at least
        // one is selected. A current slide is enough by itself, and -1 stands for none.
        return rec && (rec->currentSlide >= 0 || selectOrder > 1) ? 1 : 0;
    }
    case FOUR_CHAR_CODE("clea"): case FOUR_CHAR_CODE("sall"):
        return 1;
    default:
        return 0;
    }
}

int16_t MenuProcedure(DocWindow window, const void* data)
{
    const uint32_t command = data ? *static_cast<const uint32_t*>(data) : 0;
    SetSorterGlobals(window);
    switch (command) {
    case FOUR_CHAR_CODE("DUPL"):
        DuplicateSlide(window);
        break;
    case FOUR_CHAR_CODE("clea"):
        DeleteSorterItems(window);
        break;
    case FOUR_CHAR_CODE("sall"):
        SetPortWindowPort(window);
        SelectAllSlides(window, IsListView(window) ? int16_t(0) : int16_t(3));
        break;
    default:
        break;
    }
    return 1;
}

int16_t MouseMoved(DocWindow window, const Point* global)
{
    if (!global)
        return 1;
    Point local = *global;
    GrafPtr portWas = nullptr;
    // GlobalToLocal converts through the current port, so the window's port is made current for
    // the conversion and the caller's port is put back afterwards.
    GetPort(&portWas);
    SetPortWindowPort(window);
    GlobalToLocal(&local);
    SetPort(portWas);
    if (PtInRect(local, &gActiveRect)) {
        if (CursHandle cursor = GetCursor(kListCursor))
            SetCursor(*cursor);
        gCursor = kListCursor;
    } else {
        Stop_Watch(0);
        gCursor = 0;
    }
    return 1;
}

int16_t GetAttributes(AttribChangeRec* change)
{
    const SorterRec* rec = CurrentSorterRecord();
    if (!rec || (rec->flags & kSorterSlideViewShown) || !change)
        return 0;
    change->text.font = rec->listStyle.font;
    // The narrowing loses nothing for sizes set through StepListSize, which stops at 127.
    change->text.size = int8_t(rec->listStyle.size);
    change->text.style = rec->listStyle.style;
    change->text.color = rec->listStyle.color;
    return 1;
}

int16_t SetAttributes(DocWindow window, const AttribChangeRec* change)
{
    SorterRec* rec = CurrentSorterRecord();
    if (!rec || (rec->flags & kSorterSlideViewShown) || !change)
        return 0;
    CommitUndo(window);
    const AttribChangeMask mask = change->mask;
    // A basic text change is widened to bits 8 through 18, whatever single bits it named. Other
    // requests keep just the bits they set in that range, plus bit 3.
    AttribChangeMask m = (mask & kAttrIsText) && (mask & kAttrTextBasic) ? AttribChangeMask(0x7FF00)
                                                                          : AttribChangeMask(mask & 0x7FF08);
    // Neither mask above lets the value 4 through, so a full style replacement has to be added
    // back by hand.
    if (mask & kAttrTextStyle)
        m |= 4;
    const uint8_t style = uint8_t(change->text.style & 0x7F);
    // Committing the undo may move or replace the list, so the earlier pointer is not used past
    // this point.
    if ((rec = CurrentSorterRecord()) == nullptr)
        return 0;
    if (m & kAttrTextFont)
        rec->listStyle.font = change->text.font;
    if (m & (kAttrTextSize | kAttrTextSizeStep))
        rec->listStyle.size = StepListSize(rec->listStyle.size, change->text.size, (m & kAttrTextSizeStep) != 0);
    constexpr AttribChangeMask kToggles = 0x3F800;
    // A full style, or toggles combined with plain, replaces the old style; toggles alone flip
    // bits; plain alone clears them. With bold and italic set (3) and a change of bold (1),
    // replacing gives 1 and toggling gives 2.
    if ((m & 4) || ((m & kToggles) && (m & kAttrTextPlain)))
        rec->listStyle.style = style;
    else if (m & kToggles)
        rec->listStyle.style = uint8_t(rec->listStyle.style ^ style);
    else if (m & kAttrTextPlain)
        rec->listStyle.style = 0;
    if (m & kAttrTextColor)
        rec->listStyle.color = change->text.color;
    // Font and size decide the row height, so measuring comes after the style is stored, and the
    // window layout comes after measuring.
    LayOutList(window);
    LayoutProcedure(window);
    TextFont(0);
    TextSize(0);
    TextFace(normal);
    Rect port{};
    GetWindowPortBounds(window, &port);
    InvalWindowRect(window, &port);
    SetDirty(1);
    return 1;
}

// Prints what the sorter's print choice asks (the slides, handouts, speaker notes), then lays the slides out
// again for the view shown.
int16_t PrintProcedure(DocWindow window, QVPrintInfo* record)
{
    const int16_t printed = PrintSorterJob(window, record);
    // The list is checked again after printing, since the job works on the same global record.
    // Bounds are recomputed for the view that the record's flag names.
    if (gSorterList && WholeSorterRecord(gSorterList)) {
        if (reinterpret_cast<const SorterRec*>(*gSorterList)->flags & kSorterSlideViewShown)
            UpdateSlideBounds();
        else
            UpdateSorterBounds();
    }
    return printed;
}

int16_t CloseProcedure(DocWindow, SheetRec* sheet)
{
    // The list comes from the closing sheet, not from the global, which may be empty after a
    // deactivation. An incomplete record is skipped.
    if (sheet && WholeSorterRecord(sheet->extra)) {
        gSorterList = sheet->extra;
        // SorterSlideAt returns null past the last slide, which ends the loop.
        for (int16_t i = 0; SorterSlideRec* slide = SorterSlideAt(gSorterList, i); ++i) {
            for (uint32_t id : {uint32_t(slide->showPicture), uint32_t(slide->thumbnail)}) {
                // Read by name: the record is packed, so no pointer may reach its 32-bit fields.
                if (PicHandle pict = PicHandle::FromId(id); id && IsValidHdl(pict))
                    KillPicture(pict);
            }
            slide->showPicture = 0;
            slide->thumbnail = 0;
        }
    }
    DisposeOffscreen();
    SlideSorterWindow = 0;
    return 1;
}

}   // namespace

uint8_t StepListSize(uint8_t size, int8_t change, bool step)
{
    // A step of 1 turns 12 into 13; a step of -1 from 6 gives 5, which is held at 6 with a beep. A
    // direct size is read as unsigned, so -56 means 200 and is held at 127.
    int32_t wanted = step ? int32_t(size) + change : int32_t(uint8_t(change));
    if (wanted < kMinListSize || wanted > kMaxListSize) {
        wanted = std::clamp<int32_t>(wanted, kMinListSize, kMaxListSize);
        SysBeep(1);
    }
    return uint8_t(wanted);
}

int16_t SorterClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgClose:
        return CloseProcedure(window, static_cast<SheetRec*>(data));
    case kMsgDrawContent:
        return DrawProcedure(window);
    case kMsgActivate:
        SetSorterGlobals(window);
        SetPortWindowPort(window);
        ScrollWindClass(kMsgActivate, window, data);
        HideToolPalette();
        SlideSorterWindow = window;
        HandlePalettesInSorter(window);
        // The globals are set again because the activation calls in between can run code that
        // changes them.
        SetSorterGlobals(window);
        return 1;
    case kMsgDeactivate:
        SetPortWindowPort(window);
        ScrollWindClass(kMsgDeactivate, window, data);
        // An inactive sorter leaves no list behind in the global, which is why the menu, click,
        // draw and key paths set the globals again before using it.
        gSorterList = Handle();
        return 1;
    case kMsgSizeStructure:
        return LayoutProcedure(window);
    case kMsgContentClick:
        return ClickProcedure(window, static_cast<ClickRec*>(data));
    case kMsgScroll:
        return ScrollProcedure(window, static_cast<ScrollRec*>(data));
    case kMsgMenuCommand:
        return MenuProcedure(window, data);
    case kMsgCheckMenu:
        return CheckProcedure(data);
    case kMsgSetAttributes:
        return SetAttributes(window, static_cast<const AttribChangeRec*>(data));
    case kMsgGetAttributes:
        return GetAttributes(static_cast<AttribChangeRec*>(data));
    case kMsgIn:
        return EnterProcedure(window);
    case kMsgOut:
        return LeaveProcedure(window);
    case kMsgClickScrollArea: {
        auto* click = static_cast<ClickRec*>(data);
        WStateHandle state = GetWindowState(window);
        // With a strip of 30 and no top inset, a click at 29 belongs to the sorter's own buttons
        // and one at 30 goes to the parent class. Outside the list view the strip is 0.
        if (click && state && click->where.v < (**state).vStripSize + (**state).topInset)
            return SorterChange(window, click->where);
        return ParentClass(message, window, data);
    }
    case kMsgBeforeSave:
        return 1;
    case kMsgPrint:
        return PrintProcedure(window, static_cast<QVPrintInfo*>(data));
    case kMsgCheckButton: {
        const auto* button = static_cast<const ButtonRec*>(data);
        // This button answers for the window's kind instead of the default button state: 1 in a
        // drawing, background or slide window, otherwise 0.
        if (button && button->id == kSlideViewButton)
            return DrawOrBackwindow(window) || SlideWindow(window) ? 1 : 0;
        return button ? DefaultCheckButton(window, button) : 0;
    }
    case kMsgDoButton: {
        const auto* button = static_cast<const ButtonRec*>(data);
        return button ? DefaultDoButton(window, button) : 0;
    }
    case kMsgMouseMoved:
        return MouseMoved(window, static_cast<const Point*>(data));
    case kMsgNextView:
        return GotoDataView(window);
    case kMsgPreviousView:
        return GotoDrawView(window);
    default:
        return ParentClass(message, window, data);
    }
}

OSStatus HandleSorterKeys(EventHandlerCallRef, EventRef event, void* userData)
{
    // The window arrives as the handler's user data, put there by InstallViewKeyHandler with the
    // matching cast.
    const DocWindow window = DocWindow(reinterpret_cast<uintptr_t>(userData));
    uint32_t key = 0;
    if (!window || !event ||
        GetEventParameter(event, kEventParamKeyCode, typeUInt32, nullptr, sizeof key, nullptr, &key) != noErr)
        return eventNotHandledErr;
    return SorterViewKey(window, key, 0);
}

OSStatus SorterViewKey(DocWindow window, uint32_t key, int16_t inset)
{
    switch (key) {
    case kKeyDelete:
        SetSorterGlobals(window);
        DeleteSorterItems(window);
        return noErr;
    case kKeyLeft: case kKeyUp:
        SetSorterGlobals(window);
        SetPortWindowPort(window);
        // The index isn't held in range here: from slide 0 it is -1, and SetHilites receives it
        // unchanged.
        SetHilites(window, int16_t(ActiveSlide() - 1), inset);
        return noErr;
    case kKeyRight: case kKeyDown:
        SetSorterGlobals(window);
        SetPortWindowPort(window);
        SetHilites(window, int16_t(ActiveSlide() + 1), inset);
        return noErr;
    default:
        // This result lets the event manager offer the key to the next handler.
        return eventNotHandledErr;
    }
}

void InstallSorterKeyHandler(DocWindow window)
{
    // Auto-repeat is a separate event kind that isn't registered, so holding an arrow down moves
    // the selection once.
    InstallViewKeyHandler(window, HandleSorterKeys, EventTypeSpec{kEventClassKeyboard, kEventRawKeyDown});
}

void InstallViewKeyHandler(DocWindow window, EventHandlerUPP handler, const EventTypeSpec& type)
{
    // The state has room for one handler. Storing a second over it would lose the reference needed
    // to remove the first.
    RemoveSorterKeyHandler(window);
    WStateHandle state = GetWindowState(window);
    if (!state)
        return;
    EventHandlerRef installed = nullptr;
    if (InstallWindowEventHandler(window, handler, 1, &type, reinterpret_cast<void*>(uintptr_t(window)),
                                  &installed) == noErr)
        if ((state = GetWindowState(window)))
            (**state).keyHandler = installed;
}

void RemoveSorterKeyHandler(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !(**state).keyHandler)
        return;
    // The field is cleared after removal, which makes a repeated call harmless; both leaving the
    // view and installing a handler rely on that.
    RemoveEventHandler((**state).keyHandler);
    (**state).keyHandler = nullptr;
}

int16_t DeleteSorterItems(DocWindow window)
{
    const bool listView = IsListView(window);
    if (SorterSlideCount(gSorterList) <= 1)
        return 0;
    if (selectOrder > 2) {
        // The outline deletes first. If it refuses, the slide list is still untouched and the two
        // stay in step.
        if (!DeleteSelectedItemsInOutliner(window))
            return 0;
        // After a deletion the next slide moves into position i, so i advances only past a slide
        // that is kept. With B and C selected in A, B, C, D, index 1 is deleted twice. If all four
        // are selected, the count test keeps the last one.
        for (int16_t i = 0; i < SorterSlideCount(gSorterList) && SorterSlideCount(gSorterList) > 1;) {
            if (SorterSlideAt(gSorterList, i)->flags & kSlideSelected)
                DeleteSlide(i);
            else
                ++i;
        }
        SetSelectOrder();
        WStateHandle state = GetWindowState(window);
        if (state) {
            Rect content = (**state).viewRect;
            if (listView) {
                // In the list view the labels show the slides too, so the repainted area starts at
                // the window's left edge.
                content.left = 0;
                const SorterRec* rec = CurrentSorterRecord();
                (**state).docHeight = std::max<int32_t>(
                    0, ListDocumentHeight(int16_t(rec ? rec->listStyle.rowHeight / 256 : 0), SorterSlideCount(gSorterList)));
            }
            InvalWindowRect(window, &content);
            // The size message goes to the class the window has now, so either view lays itself
            // out for the new slide count.
            QVSendMessage((**state).classProc, kMsgSizeStructure, window, nullptr);
        }
    } else if (const SorterRec* rec = CurrentSorterRecord(); rec && rec->currentSlide >= 0) {
        DeleteOneSorterItem(window, rec->currentSlide, listView);
    }
    SetDirty(1);
    return 0;
}

void DeleteOneSorterItem(DocWindow window, int16_t index, bool listView)
{
    const SorterSlideRec* slide = SorterSlideAt(gSorterList, index);
    if (!slide || SorterSlideCount(gSorterList) <= 1)
        return;
    // The outline is given the slide's id, not its position in the sorter.
    OutlineDeleteRec request{slide->slideId, 0};
    if (!QVSendMessage(ProcedureID(OutlinerClass), kMsgDelete, window, &request))
        return;
    // DeleteCurrentSlide takes no index and works on the record's current slide, so the requested
    // one is made current first, once the outline has agreed.
    if (SorterRec* rec = CurrentSorterRecord())
        rec->currentSlide = index;
    DeleteCurrentSlide();
    SetSelectOrder();
    Rect r = gActiveRect;
    if (WStateHandle state = GetWindowState(window)) {
        if (listView) {
            const SorterRec* rec = CurrentSorterRecord();
            (**state).docHeight = std::max<int32_t>(
                0, ListDocumentHeight(int16_t(rec ? rec->listStyle.rowHeight / 256 : 0), SorterSlideCount(gSorterList)));
            r.left = 0;
        }
        // QuickDraw rectangles leave out their right and bottom edges, so adding one repaints the
        // border pixels there too.
        r.bottom = int16_t(r.bottom + 1);
        r.right = int16_t(r.right + 1);
        InvalWindowRect(window, &r);
        QVSendMessage((**state).classProc, kMsgSizeStructure, window, nullptr);
    }
    // The mark makes EnterProcedure rebuild the slide list the next time the view is entered, if
    // it is still set then.
    SetOutlinerDirty(1);
}
