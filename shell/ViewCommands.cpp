// ViewCommands.cpp - the view commands: zoom, Go To, previous and next sheet or group of views, the data,
// drawing and sorter views, new sheets, and the library commands' check.
#include "shell/ViewCommands.h"

#include "core/ResourceStrings.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/ShowSheets.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/sheetwindow/ScrollAreaButtons.h"
#include "document/notebook/Undo.h"
#include "document/slides/SlideOrder.h"
#include "document/slides/SlideView.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/dialogs/ValueDialogs.h"
#include "framework/ClassMessages.h"
#include "framework/WindowScaling.h"
#include "framework/WindowState.h"
#include "shell/DrawMenus.h"
#include "shell/FileCommands.h"
#include "shell/WindowKinds.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>

// Carries out the view commands for the current document window and decides which of them are
// available and marked. Zoom commands take one of two paths: drawings, layouts and backgrounds go
// through ScaleWindow with a scale, while the slide view turns the command into a reduction that
// is applied to the sorter record. The go-to-view functions look up a remembered sheet id in the
// notebook, fall back to another sheet or a new one, and hand the id to DisplaySheet. Notebook and
// sorter records live in handles, so several functions take the pointer again after a call that
// can move them.
uint8_t HiddenCommand = 0;

namespace {

// Each half goes through uint16_t so that a negative denominator cannot spill into the numerator:
// Scale(3, 2) is 0x00030002.
constexpr int32_t Scale(int16_t num, int16_t den) { return int32_t(uint32_t(uint16_t(num)) << 16 | uint16_t(den)); }

struct ZoomRow {
    uint32_t command;
    int32_t scale;
    int32_t reduction;
};
// The two values of a row describe the same size, a reduction r << 16 | k standing for 8k/r: SC15
// has 3/2 and 16/3, and 8 * 3 / 16 is 1.5. The fit row is the exception: its reduction is the 4/1
// of SCL2, so in the slide view it acts as 200 %.
constexpr ZoomRow kZooms[] = {
    {FOUR_CHAR_CODE("SCL1"), Scale(1, 1), Scale(8, 1)},  {FOUR_CHAR_CODE("SC15"), Scale(3, 2), Scale(16, 3)},
    {FOUR_CHAR_CODE("SCL2"), Scale(2, 1), Scale(4, 1)},  {FOUR_CHAR_CODE("SCL4"), Scale(4, 1), Scale(2, 1)},
    {FOUR_CHAR_CODE("SCL7"), Scale(3, 4), Scale(32, 3)}, {FOUR_CHAR_CODE("SCL6"), Scale(2, 3), Scale(12, 1)},
    {FOUR_CHAR_CODE("SCL5"), Scale(1, 2), Scale(16, 1)}, {FOUR_CHAR_CODE("SC25"), Scale(1, 4), Scale(32, 1)},
    {FOUR_CHAR_CODE("SCLF"), kScaleFit, Scale(4, 1)},
};

WStateHandle StateOf(DocWindow window) { return window ? GetWindowState(window) : WStateHandle(); }

// Sets or clears the check mark of the first item with command in menu.
// Marks the item of command in menu, or (a null menu: the check before a Do) wherever the bar holds it.
void MarkCommand(MenuRef menu, uint32_t command, bool mark)
{
    MenuRef found = 0;
    MenuItemIndex item = 0;
    if (GetIndMenuItemWithCommandID(menu, command, 1, &found, &item) == noErr && found && item)
        CheckMenuItem(found, item, mark);
}

// The front document window that is visible, or 0.
DocWindow FrontDocumentWindow()
{
    const DocWindow window = GetCurrentDocumentWindow();
    return window && IsWindowVisible(window) ? window : DocWindow(0);
}

constexpr int16_t kZoomMenu = 73;
constexpr CharParameter kCheckMark = 18;
constexpr MenuItemIndex kOtherScaleItem = 8;   // any scale not among MenuScales

// True when the current document window can zoom: it shows a drawing, a background or a layout, or it is
// a slide window.
bool ZoomWindow(DocWindow window) { return window && (DrawOrBackwindow(window) || SlideWindow(window)); }

}   // namespace

// The scales of the zoom pop-up's items 1 to 7, in item order, ended by the fit value.
const int32_t MenuScales[8] = {0x00010001, 0x00040001, 0x00020001, 0x00030004, 0x00020003, 0x00010002, 0x00010004, -1};

int16_t ScaleItemDo(int16_t item)
{
    const DocWindow window = GetCurrentDocumentWindow();
    // Item 8 reaches MenuScales[7], the fit value -1; the range test keeps the index within the
    // eight entries.
    if (ZoomWindow(window) && item >= 1 && item <= kOtherScaleItem)
        ScaleWindow(window, MenuScales[item - 1]);
    return 1;
}

int16_t ScaleItemCheck(MenuRef, uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    MenuRef zoom = GetMenuHandle(kZoomMenu);
    WStateHandle state = GetWindowState(window);
    if (!ZoomWindow(window) || !zoom || !state)
        return 0;
    const int32_t scale = (**state).scale;
    // Starts at the item for other scales and is replaced only on an exact match: 0x00030004
    // equals MenuScales[3], so item 4 is marked, while 0x00050004 matches none and marks item 8.
    MenuItemIndex item = kOtherScaleItem;
    for (MenuItemIndex i = 1; i < kOtherScaleItem; i++)
        if (MenuScales[i - 1] == scale)
            item = i;
    for (MenuItemIndex i = 1; i <= CountMenuItems(zoom); i++)
        SetItemMark(zoom, i, i == item ? kCheckMark : CharParameter(noMark));
    return int16_t(item);
}

int32_t ScaleCommandToScale(uint32_t command)
{
    for (const ZoomRow& row : kZooms)
        if (row.command == command)
            return row.scale;
    return Scale(1, 4);
}

int32_t ScaleCommandToReduction(uint32_t command)
{
    for (const ZoomRow& row : kZooms)
        if (row.command == command)
            return row.reduction;
    return Scale(4, 1);
}

uint32_t ScaleToCommandNumber(int32_t scale)
{
    // Scales are compared as raw values, not as fractions: 0x00010002 finds SCL5, but 0x00020004,
    // also a half, finds no row and answers SCLF.
    for (const ZoomRow& row : kZooms)
        if (row.scale == scale && row.command != FOUR_CHAR_CODE("SCLF"))
            return row.command;
    return FOUR_CHAR_CODE("SCLF");
}

uint32_t ReductionToCommandNumber(int32_t reduction)
{
    // Goes back from the reduction column of kZooms to the command, again without cancelling
    // fractions: 0x00200003 splits into r 32 and k 3 and gives SCL7, while r 24 with k 3 gives
    // SCLF. The 4/1 shared by SCL2 and SCLF comes back as SCL2.
    const int16_t r = int16_t(uint32_t(reduction) >> 16), k = int16_t(reduction & 0xFFFF);
    if (k == 1)
        switch (r) {
        case 2: return FOUR_CHAR_CODE("SCL4");
        case 4: return FOUR_CHAR_CODE("SCL2");
        case 8: return FOUR_CHAR_CODE("SCL1");
        case 12: return FOUR_CHAR_CODE("SCL6");
        case 16: return FOUR_CHAR_CODE("SCL5");
        case 32: return FOUR_CHAR_CODE("SC25");
        default: break;
        }
    if (k == 3) {
        if (r == 16)
            return FOUR_CHAR_CODE("SC15");
        if (r == 32)
            return FOUR_CHAR_CODE("SCL7");
    }
    return FOUR_CHAR_CODE("SCLF");
}

namespace {

constexpr int16_t kViewSizeMenu = 131;
// Menu 131's view sizes, items 1 to 4 (numerator low, denominator high): 1/4, 3/16, 1/8, 1/16.
constexpr int32_t kViewSizes[4] = {0x00040001, 0x00100003, 0x00080001, 0x00100001};

SorterRec* SorterRecord()
{
    // The size test guards the cast: in a shorter block the fields would be read past its end. The
    // pointer returned goes stale when the block moves or is resized.
    Handle sorter = gSorterList;
    if (!sorter || !IsValidHdl(sorter) || GetHandleSize(sorter) < Size(sizeof(SorterRec)))
        return nullptr;
    return reinterpret_cast<SorterRec*>(*sorter);
}

int32_t ViewSizeOf(const SorterRec* rec)
{
    // Packs the fields in the layout of kViewSizes: numerator 3 and denominator 16 give
    // 0x00100003, which read as a reduction is 16/3. One value thus serves both the menu items and
    // the zoom commands.
    return int32_t(uint32_t(uint16_t(rec->scaleDenominator)) << 16 | uint16_t(rec->scaleNumerator));
}

// The sorter's slides rescaled to a view size that differs from the one it has, which it then has.
void ApplyViewSize(int32_t viewSize)
{
    // The commit comes before the record is read or the slides are rescaled, and it happens even
    // when the size turns out to be unchanged.
    CommitUndo(SlideSorterWindow);
    const SorterRec* rec = SorterRecord();
    if (!rec || ViewSizeOf(rec) == viewSize)
        return;
    ScaleSorterSlides(2, 1, viewSize);
    // The rescale may move the record, so it is looked up again instead of being written through
    // rec. Until this point the record still holds the old size.
    if (SorterRec* again = SorterRecord()) {
        again->scaleNumerator = int16_t(uint32_t(viewSize) & 0xFFFF);
        again->scaleDenominator = int16_t(uint32_t(viewSize) >> 16);
    }
}

}   // namespace

void SetSlideViewScale(int32_t reduction) { ApplyViewSize(reduction); }

int16_t ChangeViewSize(int16_t item)
{
    ApplyViewSize(kViewSizes[item >= 1 && item <= 4 ? item - 1 : 0]);
    return 1;
}

int16_t ViewSizeChk()
{
    const SorterRec* rec = SorterRecord();
    if (!rec)
        return 0;
    const int32_t size = ViewSizeOf(rec);
    // Items 3 and 4 need an exact size, and a numerator of 3 gives 2. 0x00040001 reaches item 1
    // only as the default, and so does a size no item offers, such as 0x00200001.
    const int16_t item = size == kViewSizes[2] ? 3 : size == kViewSizes[3] ? 4 : rec->scaleNumerator == 3 ? 2 : 1;
    if (MenuRef menu = GetMenuHandle(kViewSizeMenu))
        for (MenuItemIndex i = 1; i <= CountMenuItems(menu); i++)
            SetItemMark(menu, i, i == MenuItemIndex(item) ? kCheckMark : CharParameter(noMark));
    const uint16_t flags = rec->flags;
    // The mark above is set regardless of the flags; they decide only the answer, so the menu can
    // show the size while the command is unavailable.
    return SlideSorterWindow && !(flags & kSorterSlidesLocked) && (flags & kSorterSlideViewShown) ? item : int16_t(0);
}

int16_t ScaleViewCommandCheck(MenuRef menu, uint32_t command)
{
    // This answer counts only without a visible front window or in the slide view; the other
    // branches decide by the kind of window alone.
    const int16_t available = LoadedDocCheck(menu, command);
    const DocWindow window = FrontDocumentWindow();
    if (!window)
        return available;
    if (SlideWindow(window)) {
        // The slide view's sizes: no 25 %, 400 %, 66 %, 75 % or fit; the mark follows the sorter's size.
        if (const SorterRec* rec = SorterRecord())
            MarkCommand(menu, command, ReductionToCommandNumber(ViewSizeOf(rec)) == command);
        return command == FOUR_CHAR_CODE("SC25") || command == FOUR_CHAR_CODE("SCL4")
                       || command == FOUR_CHAR_CODE("SCL6") || command == FOUR_CHAR_CODE("SCL7")
                       || command == FOUR_CHAR_CODE("SCLF")
                   ? 0
                   : available;
    }
    if (IsDataWindow(window))
        return 0;
    if (IsDrawWindow(window)) {
        MarkCommand(menu, command, ScaleToCommandNumber((**StateOf(window)).scale) == command);
        return 1;
    }
    return DrawOrBackwindow(window) ? 1 : 0;
}

int16_t DoScaleView(uint32_t command)
{
    const DocWindow window = GetCurrentDocumentWindow();
    // The same command becomes a different number on each path: SCL1 is the reduction 0x00080001
    // here and the scale 0x00010001 for ScaleWindow below.
    if (SlideWindow(window)) {
        SetSlideViewScale(ScaleCommandToReduction(command));
        return 1;
    }
    // A drawing, layout or background in front: the drawing check of the Draw menu.
    if (window && AlwaysDrawing(nullptr, command))
        ScaleWindow(window, ScaleCommandToScale(command));
    return 1;
}

// Walks the notebook and counts the sheets that qualify; *position is the count reached at the
// front one. If the second of five sheets is not a data sheet, the fourth gets position 3. A front
// sheet that is skipped leaves 0, and any other kind counts nothing.
int16_t CountGotoItems(DocWindow window, int16_t kind, int16_t* position)
{
    Handle notebook = GetNoteBookForQVWindow(window);
    NoteBookRec* nb = NotebookHeader(notebook);
    if (position)
        *position = 0;
    if (!nb)
        return 0;
    int16_t count = 0;
    if (kind == 1 || kind == -1) {
        for (int16_t i = 0; i < nb->sheetCount; ++i) {
            const SheetRec* sheet = NotebookSheetAt(notebook, i);
            if (!sheet || (sheet->flags & kSheetFlagsNotData))
                continue;
            ++count;
            if (position && sheet->id == NotebookHeader(notebook)->currentSheetId)
                *position = count;
        }
        return count;
    }
    if (kind == 3 || kind == -3) {
        // Ordinary drawings only, in the outline's order: layouts and backgrounds are not numbered. The
        // check (kind -3) only counts, so it leaves the records where they are.
        if (kind == 3)
            SortOutlines();
        WStateHandle state = StateOf(window);
        const int16_t shown = state ? (**state).drawingID : int16_t(-1);
        for (int16_t i = 0; const DrawRec* rec = NotebookDrawingAt(notebook, i); ++i) {
            if (rec->flags & (kDrawRecBackground | kDrawRecTemplate))
                continue;
            ++count;
            if (position && rec->id == shown)
                *position = count;
        }
        return count;
    }
    return 0;
}

int16_t ViewMenuGoTo(uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    const int16_t kind = ReturnSheetItemType(window);
    int16_t position = 0;
    const int16_t count = CountGotoItems(window, kind, &position);
    if (count == 0)
        return 1;
    int16_t value = position;
    constexpr int16_t kNumberDialog = 1605;
    if (OtherDialog(kNumberDialog, 1, count, &value)) {
        // The background flag is cleared only while PickSheet runs and then put back, so going to
        // another sheet leaves the setting as it was.
        const int16_t editing = EditingBackground;
        EditingBackground = 0;
        PickSheet(kind, value);
        EditingBackground = editing;
    }
    return 1;
}

int16_t ViewMenuGoToCheck(MenuRef menu, uint32_t command)
{
    if (!LoadedDocCheck(menu, command))
        return 0;
    const DocWindow window = GetCurrentDocumentWindow();
    const int16_t kind = ReturnSheetItemType(window);
    if (kind != 1 && kind != 3)
        return 0;
    // The negated kind, -3 for 3, makes the count skip the sorting, so checking the menu does not
    // reorder records. More than one sheet is required because a single one leaves nowhere to go.
    return CountGotoItems(window, int16_t(-kind), nullptr) > 1 ? 1 : 0;
}

int16_t ViewMenuChangeSheetCheck(MenuRef menu, uint32_t command) { return ViewMenuGoToCheck(menu, command); }

int16_t ViewMenuChangeSheet(uint32_t command)
{
    if (command == FOUR_CHAR_CODE("PSHT"))
        return PreviousOrNextSheet(-1);
    if (command == FOUR_CHAR_CODE("NSHT"))
        return PreviousOrNextSheet(1);
    return 0;
}

// Enabled while a document is open: without one there is no view to leave.
int16_t ViewMenuChangeGroupCheck(MenuRef menu, uint32_t command)
{
    // The outline and text views step to no other view.
    const WStateHandle state = StateOf(GetCurrentDocumentWindow());
    const ProcPtr classProc = state ? (**state).classProc : ProcPtr(0);
    if (classProc && (classProc == ProcedureID(OutlinerClass) || classProc == ProcedureID(TXWindowClass)))
        return 0;
    return LoadedDocCheck(menu, command);
}

int16_t ViewMenuChangeGroup(uint32_t command)
{
    if (command != FOUR_CHAR_CODE("PGRP") && command != FOUR_CHAR_CODE("NGRP"))
        return 0;
    const DocWindow window = GetCurrentDocumentWindow();
    WStateHandle state = StateOf(window);
    if (!state || !IsValidHdl(state))
        return 1;
    // The step itself is left to the window's class, which receives the message; what it answers
    // is ignored and the command counts as handled.
    QVSendMessage((**state).classProc, command == FOUR_CHAR_CODE("PGRP") ? kMsgPreviousView : kMsgNextView, window,
                  nullptr);
    return 1;
}

int16_t GotoDrawView(DocWindow window)
{
    NoteBookRec* nb = NotebookHeader(GetNoteBookForQVWindow(window));
    if (!nb)
        return 1;
    int16_t id = nb->lastPageId;
    // The remembered id may not name a drawing, so it is tested before use and the first drawing
    // takes its place. The second test covers that substitute too; a new sheet is asked for only
    // when both fail.
    if (!IDtoDrawHandle(GetNoteBookForQVWindow(window), id, nullptr))
        id = GetFirstDrawing(0);
    if (id <= 0 || !IDtoDrawHandle(GetNoteBookForQVWindow(window), id, nullptr)) {
        ChooseNewSheet(kSheetMenuDrawing);
        return 1;
    }
    DisplaySheet(window, id, -1);
    return 1;
}

int16_t GotoDataView(DocWindow window)
{
    Handle notebook = GetNoteBookForQVWindow(window);
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return 1;
    int16_t id = nb->lastDataSheetId;
    const SheetRec* sheet = NotebookSheetAt(notebook, SheetToIndex(notebook, id));
    // The remembered id is accepted only if its record exists and is a data sheet. The substitute
    // from FirstSheet need only be positive.
    if (!sheet || (sheet->flags & kSheetFlagsNotData))
        id = FirstSheet(notebook);
    if (id <= 0) {
        ChooseNewSheet(kSheetMenuData);
        return 1;
    }
    DisplaySheet(window, id, 1);
    return 1;
}

int16_t GotoSorterView(DocWindow window)
{
    Handle notebook = GetNoteBookForQVWindow(window);
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return 1;
    if (nb->sorterId <= 0) {
        const int16_t found = GetSorterID(notebook);
        // The header is taken again after GetSorterID, and once more after GetASorter, since
        // either may move the notebook's block. Storing the id found spares the search next time.
        if ((nb = NotebookHeader(notebook)))
            nb->sorterId = found;
    }
    if (nb && nb->sorterId <= 0)
        GetASorter(1);   // records the new sheet's id in the notebook
    if ((nb = NotebookHeader(notebook)) && nb->sorterId > 0)
        DisplaySheet(window, nb->sorterId, 0);
    return 1;
}

int16_t ViewMenuSorter(uint32_t command)
{
    const DocWindow window = GetCurrentDocumentWindow();
    GotoSorterView(window);
    WStateHandle state = StateOf(window);
    if (!state)
        return 1;
    // Any other command leaves wanted at 0: the sorter sheet is then shown in whichever of the two
    // views it has.
    const ProcPtr wanted = command == FOUR_CHAR_CODE("GOTH")   ? ProcedureID(SlideClass)
                           : command == FOUR_CHAR_CODE("GOLS") ? ProcedureID(SorterClass)
                                               : ProcPtr(0);
    const ProcPtr present = (**state).classProc;
    const bool sorterShown = present == ProcedureID(SlideClass) || present == ProcedureID(SorterClass);
    if (wanted && sorterShown && present != wanted) {
        // The old class is told to leave before the new one enters. Both were read beforehand, so
        // a change of classProc during the first message cannot misdirect the second.
        QVSendMessage(present, kMsgOut, window, nullptr);
        QVSendMessage(wanted, kMsgIn, window, nullptr);
    }
    return 1;
}

int16_t NewDataSheetDo(uint32_t) { return ChooseNewSheet(kSheetMenuData); }
int16_t NewChartSheetDo(uint32_t) { return ChooseNewSheet(kSheetMenuDrawing); }

int16_t OpenLibraryCheck(MenuRef, uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    return window && (DrawOrBackwindow(window) || SlideWindow(window)) ? 1 : 0;
}

int16_t CommandBarItemCheck(MenuRef menu, uint32_t command)
{
    MenuItemIndex item = 0;
    if (menu && GetIndMenuItemWithCommandID(menu, command, 1, nullptr, &item) == noErr && item) {
        Str255 text{};
        // An empty string leaves the item's present title alone, and the command stays enabled
        // whatever the lookup gives.
        QVGetIndString(text, 1004, HiddenCommand ? 14 : 15);
        if (text[0])
            SetMenuItemText(menu, item, text);
    }
    return 1;
}
