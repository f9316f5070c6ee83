// ChartTitles.cpp - the chart-titles window (see the header).
#include "framework/ChartTitles.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/LinkedTitles.h"
#include "chart/objects/ChartAppend.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/Gather.h"
#include "core/SparseList.h"
#include "core/UnicodeText.h"
#include "document/notebook/CellEntry.h"
#include "document/notebook/SheetLabels.h"
#include "document/notebook/ShowSheets.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/notebook/sheetwindow/SheetSelection.h"
#include "document/windows/DocumentWindows.h"
#include "framework/ClassMessages.h"
#include "framework/InterfaceUtilities.h"
#include "framework/WindowClasses.h"
#include "framework/WindowEvents.h"
#include "framework/WindowState.h"
#include "toolbox/appearance/Appearance.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>
#include <string>

// Turns the open append-data window into one that assigns data cells to a chart's titles. Opening
// it saves the request's type and the sheet's selection, widens the window and loads the slots
// from the chart's existing links. Each slot button then stores the selected cells in the sheet's
// titles handle. Done puts the selection back and rebuilds or makes the chart, while Cancel clears
// the slots and ends the request. The Save globals carry the earlier state from opening to
// closing, so they are valid only in between.
int16_t SaveCurrentRect = 0;
CellPos SaveCurrentCell = {-1, -1};
CellRect SaveCurrentSelection = {-1, -1, -1, -1};
// Owned here until PutSavedSelection hands it to the sheet and clears this variable, so that the
// block is not disposed of twice.
Handle SaveRectHandle = nullptr;
int16_t SaveAppendingType = 0;
// Set when the chart being revised came with a cell-linked title. Done uses it to tell titles just
// cleared from titles that were not there at all.
int16_t CellsAreSet = 0;

namespace {

constexpr int16_t kUnsetSlotText = 9;
constexpr int16_t kListItemMissing = 2003;
constexpr int16_t kClearTitlesHow = 7;

int16_t TopOffset(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state ? (**state).topInset : int16_t(0);
}

int16_t ControlWidth(ControlRef control)
{
    Rect r{};
    GetControlBounds(control, &r);
    return int16_t(r.right - r.left);
}

// The current document window's data sheet; null when it shows none.
SheetRec* DataSheet()
{
    const DocWindow window = GetCurrentDocumentWindow();
    SheetRef front{};
    GetFrontSheet(window, &front);
    return front.kind == kSheetData ? WindowSheet(window) : nullptr;
}

SheetTitleEntryRec* Slot(Handle titles, int16_t slot)
{
    // Points into the handle's block, so the pointer holds just until that block moves. The handle
    // must not be null, and slot is not range-checked.
    return reinterpret_cast<SheetTitleEntryRec*>(*titles + kSheetTitlesHead + slot * int32_t(sizeof(SheetTitleEntryRec)));
}

// The sheet's titles handle, made (zero-filled) when it has none; null when memory runs out. A handle of
// another size (none of ours) is replaced.
Handle TitlesOf(SheetRec* sheet)
{
    if (!sheet)
        return nullptr;
    // A larger block passes too; a smaller one is disposed of with its contents. In a new zeroed
    // block the slots have kind 0, which counts as unset.
    if (sheet->titles && IsValidHdl(sheet->titles) && GetHandleSize(sheet->titles) >= kTitlesHandleSize)
        return sheet->titles;
    if (sheet->titles && IsValidHdl(sheet->titles))
        DisposeHandle(sheet->titles);
    sheet->titles = NewHandleClear(kTitlesHandleSize);
    return sheet->titles;
}

Handle ExistingTitles(const SheetRec* sheet)
{
    return sheet && sheet->titles && IsValidHdl(sheet->titles) && GetHandleSize(sheet->titles) >= kTitlesHandleSize
               ? sheet->titles
               : nullptr;
}

bool IsCellKind(int16_t kind)
{
    // Buttons 4, 5 and 6 store kinds 2, 3 and 4, the reference minus 2; kind 1 is accepted as
    // well.
    return kind >= 1 && kind <= 4;
}

bool AnySlotSet(Handle titles)
{
    for (int16_t i = 0; i < kSheetTitleSlots; ++i)
        if (IsCellKind(Slot(titles, i)->kind))
            return true;
    return false;
}

void PutSavedSelection(SheetRec* sheet)
{
    // The saved handle passes to the sheet, whose own extra is disposed of first. Each call needs
    // a SaveSelection before it: a second call in a row would leave the sheet without extra.
    sheet->selectionState = SaveCurrentRect;
    sheet->currentCell = SaveCurrentCell;
    sheet->selection = SaveCurrentSelection;
    if (sheet->extra && IsValidHdl(sheet->extra))
        DisposeHandle(sheet->extra);
    sheet->extra = SaveRectHandle;
    SaveRectHandle = nullptr;
}

void SaveSelection(const SheetRec* sheet)
{
    SaveCurrentRect = sheet->selectionState;
    SaveCurrentCell = sheet->currentCell;
    SaveCurrentSelection = sheet->selection;
    if (SaveRectHandle && IsValidHdl(SaveRectHandle))
        DisposeHandle(SaveRectHandle);
    SaveRectHandle = nullptr;
    if (sheet->extra && IsValidHdl(sheet->extra)) {
        // HandToHand overwrites the variable it is given with the new copy, so it works on a local
        // and the sheet keeps its own handle. If the copy fails, the selection is saved without
        // extra.
        Handle copy = sheet->extra;
        if (HandToHand(&copy) == noErr)
            SaveRectHandle = copy;
    }
}

// The text rectangle of slot i: as wide as the clear button, 7 pixels to its right, on its title
// button's row.
Rect SlotTextRect(DocWindow window, int16_t slot)
{
    // With t = 0 and buttons 80 wide, the clear button spans x 275 to 355, so slot 1 gets x 362 to
    // 442 and y 40 to 60.
    const int16_t t = TopOffset(window);
    Rect clear{};
    if (ControlRef c = AppendWindowControl(window, kAppendClearTitles))
        GetControlBounds(c, &clear);
    const int16_t width = int16_t(clear.right - clear.left);
    return Rect{int16_t(t + 10 + 30 * slot), int16_t(clear.right + 7), int16_t(t + 30 + 30 * slot),
                int16_t(clear.right + 7 + width)};
}

std::string SlotText(const SheetRec* sheet, int16_t slot)
{
    Handle titles = ExistingTitles(sheet);
    if (!titles || !IsCellKind(Slot(titles, slot)->kind))
        return AppendWindowString(AppRsrcID, kUnsetSlotText);
    // Just the first cell is named, even when the slot holds a range.
    const CellPos cell = Slot(titles, slot)->first;
    char column[256] = {}, row[256] = {};
    GetColumnLabel(cell.column, column);
    GetRowLabel(cell.row, row);
    return std::string(column) + ":" + row;
}

void DrawSlotTexts(DocWindow window)
{
    SetPortWindowPort(window);
    const SheetRec* sheet = DataSheet();
    TextFont(IntlSmallFont());
    TextSize(IntlSmallFontSize());
    for (int16_t i = 0; i < kSheetTitleSlots; ++i) {
        const Rect r = SlotTextRect(window, i);
        EraseRect(&r);
        const std::string text = SlotText(sheet, i);
        // The clip keeps a long label inside its slot, and is opened again below so that later
        // drawing in the window is not cut off.
        ClipRect(&r);
        DrawUTF8TextInQDRect(text.data(), int16_t(std::min<size_t>(text.size(), 255)), &r, teFlushLeft, 0, false,
                             nullptr);
        ClipRect(&wideOpen);
    }
}

int16_t NewProc(DocWindow window)
{
    if (!window || window != AppDataWindow)
        return 0;
    // Saved before 4 replaces it: 4 makes SetRsrcID choose the titles texts, while Done still
    // needs the request's own type.
    SaveAppendingType = AppendingType;
    AppendingType = 4;
    if (WStateHandle state = GetWindowState(window))
        (**state).classProc = ProcedureID(TitleWindClass);
    LockOut = 1;
    if (ControlRef titles = AppendWindowControl(window, kAppendTitles))
        HideControl(titles);
    Rect bounds{};
    GetWindowPortBounds(window, &bounds);
    const ControlRef first = AppendWindowControl(window, kAppendPerform);
    // Room for a title button, a 7 pixel gap and a slot text of the same width. With 80 pixel
    // buttons the window grows by 167, from 275 to 442, exactly where the slot texts end.
    const int16_t wider = int16_t(first ? 2 * ControlWidth(first) + 7 : 0);
    SizeWindow(window, int16_t(bounds.right - bounds.left + wider), int16_t(bounds.bottom - bounds.top), true);
    ShowWindow(window);
    SelectWindow(window);
    GetWindowPortBounds(window, &bounds);
    InvalWindowRect(window, &bounds);

    if (SheetRec* sheet = DataSheet()) {
        // The selection must be saved before MoveCellSelectionTo changes it, and the titles handle
        // must exist before GetTitlesRect, which copies no links without one.
        SaveSelection(sheet);
        TitlesOf(sheet);
        CellRect cells{};
        GetTitlesRect(&cells);
        MoveCellSelectionTo(&cells, true, true);
    }
    SetPortWindowPort(window);
    return 1;
}

int16_t DrawProc(DocWindow window)
{
    AppDataWindClass(kMsgDrawContent, window, nullptr);
    DrawSlotTexts(window);
    return 1;
}

// Done: the saved selection back, then the chart rebuilt (or made) with the titles the slots hold.
int16_t Done()
{
    TossAppendWind();
    const DocWindow document = GetCurrentDocumentWindow();
    if (document) {
        SetPortWindowPort(document);
        if (SheetRec* sheet = DataSheet()) {
            // A pending edit is settled before the saved current cell replaces the present one.
            // The sheet is fetched again below because that step may have changed what is shown.
            if ((sheet->flags & kSheetFlagPendingEdit) && MoveEditToCell(document) == 0)
                UpdateCurrentCell(document);
            DrawCellSelection(document);
            if ((sheet = DataSheet()))
                PutSavedSelection(sheet);
            DrawCellSelection(document);
            InvalWindowRect(document, &wideOpen);
        }
    }
    if (SaveAppendingType == 1 || SaveAppendingType == 2) {
        Handle titles = ExistingTitles(DataSheet());
        // For a chart that came with linked titles, clearing all slots drops CellsAreSet from 1 to
        // 0, and the chart's own title info is then cleared before the rebuild. With one slot
        // still set it stays 1 and that info is kept.
        if (CellsAreSet && titles) {
            CellsAreSet = AnySlotSet(titles) ? 1 : 0;
            if (!CellsAreSet && AppendingChartID > 0 && SetFormatGlobals(AppendingChartID) == noErr)
                ClearTitleInfo();
        }
        if (ReviseLibraryAppend(1) == 0) {
            // Goes back from 4 to the request's own type, so that the reopened window is shown
            // with the ordinary append texts.
            AppendingType = SaveAppendingType;
            AppDataWindClass(kMsgNew, 0, nullptr);
        }
        return 1;
    }
    if (SaveAppendingType == 3)
        return ChartAppend(1);
    return 1;
}

int16_t Cancel()
{
    // With 0 this can also put the saved selection back, which the clear button's value would not
    // do.
    ClearTitles(DataSheet(), 0);
    CancelAppendWind();
    AppendingChartID = -1;
    const int32_t token = SheetToken(AppendingSheetToken);
    if (TokenToType(token) == -1 && ValidToken(token))
        DisplayToken(token);
    return 0;
}

int16_t ClickProc(DocWindow window, ClickRec* click)
{
    if (FloatWindClass(kMsgClick, window, click) != 0)
        return 1;
    if (!click)
        return 0;
    SetPortWindowPort(window);
    Point local = click->where;
    WindowGlobalToLocal(window, &local);
    ControlRef control = 0;
    if (!FindControl(local, window, &control) || !control)
        return 0;
    const int16_t reference = int16_t(reinterpret_cast<intptr_t>(GetControlReference(control)));
    // The three slot buttons need selected cells; without them the click ends in a beep before the
    // button is tracked. The clear button lies outside this range and works without a selection.
    if (reference >= kAppendFirstTitleSlot && reference < kAppendClearTitles) {
        const SheetRec* sheet = DataSheet();
        if (!sheet || sheet->selection.left < 0 || sheet->selection.right < 0) {
            SysBeep(1);
            return 0;
        }
    }
    if (!TrackControl(control, local, nullptr))
        return 0;
    switch (reference) {
    case kAppendPerform:
        return Done();
    case kAppendCancel:
        return Cancel();
    case kAppendTitles:
    case kAppendFirstTitleSlot:
    case kAppendFirstTitleSlot + 1:
    case kAppendFirstTitleSlot + 2:
    case kAppendClearTitles:
        return HandleTitleButtons(reference);
    default:
        return 0;
    }
}

}  // namespace

int16_t TitleWindClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgNew:
        return NewProc(window ? window : AppDataWindow);
    case kMsgDrawContent:
        return window ? DrawProc(window) : 0;
    case kMsgClick:
        return window ? ClickProc(window, static_cast<ClickRec*>(data)) : 0;
    case kMsgDocumentActivated:
    case kMsgDocumentDeactivated:
        return AppDataWindClass(message, window, data);
    default:
        return FloatWindClass(message, AppDataWindow, data);
    }
}

void GetTitlesRect(CellRect* out)
{
    // Starts inside out so that the first linked cell sets all four edges through min and max.
    // Titles at row 0, column 1 and at row 4, column 0 give top 0, left 0, bottom 4 and right 1.
    Rect r{32767, 32767, -32768, -32768};
    CellsAreSet = 0;
    SheetRec* sheet = DataSheet();
    Handle titles = ExistingTitles(sheet);
    // Without a chart there are no links to read, so the first set slot supplies the rectangle and
    // later slots are not merged in.
    if (theChartID <= 0) {
        for (int16_t i = 0; titles && i < kSheetTitleSlots; ++i) {
            const SheetTitleEntryRec* slot = Slot(titles, i);
            if (IsCellKind(slot->kind)) {
                r = Rect{slot->first.row, slot->first.column, slot->last.row, slot->last.column};
                break;
            }
        }
    } else {
        Handle gathers = GetGatherList();
        GatherTitleLinkRec link{};
        for (int16_t i = 0; i < kSheetTitleSlots; ++i) {
            // The chart's entry is filed under its negated id, so chart 12 is looked up as -12. No
            // entry counts as a missing title.
            const int32_t entry = gathers ? GetItemOffset(gathers, 0, int16_t(-theChartID)) : 0;
            const OSErr err = entry ? GetListItem(gathers, entry, int16_t(kGatherTitleLink + i), &link, sizeof link)
                                    : OSErr(kListItemMissing);
            // A missing link goes on and sets the slot's kind to 0. Another error, or no titles
            // handle, leaves the slot as it is.
            if ((err != noErr && err != kListItemMissing) || !titles)
                continue;
            SheetTitleEntryRec* slot = Slot(titles, i);
            const int16_t kind = err == noErr ? link.kind : int16_t(0);
            slot->kind = kind;
            // The title's own text goes back to the chart with the slot: a title typed on the chart
            // survives the rebuild that follows.
            if (err == noErr) {
                std::memcpy(slot->text, link.text, sizeof slot->text);
                slot->text[sizeof slot->text - 1] = 0;
            }
            if (IsCellKind(kind)) {
                // Clamped before narrowing: row 40000 becomes 32767, where a plain 16-bit cast
                // would give -25536.
                const CellPos cell{int16_t(std::clamp<int32_t>(link.row, -1, 32767)),
                                   int16_t(std::clamp<int32_t>(link.column, -1, 32767))};
                slot->first = slot->last = cell;
                const Rect add{cell.row, cell.column, cell.row, cell.column};
                r = Rect{std::min(r.top, add.top), std::min(r.left, add.left), std::max(r.bottom, add.bottom),
                         std::max(r.right, add.right)};
                CellsAreSet = 1;
            }
        }
    }
    // An edge still at its starting value means no cell was found, reported as -1 in all four
    // fields.
    if (r.top == 32767 || r.left == 32767 || r.bottom == -32768 || r.right == -32768)
        *out = CellRect{-1, -1, -1, -1};
    else
        *out = CellRect{r.top, r.left, r.bottom, r.right};
}

void ClearTitles(SheetRec* sheet, int16_t how)
{
    Handle titles = ExistingTitles(sheet);
    if (!titles)
        return;
    // The clear button keeps the cells the user has just picked, because picking goes on; another
    // value of how gives the earlier selection back.
    if (how != kClearTitlesHow && sheet->selection.left >= 0)
        PutSavedSelection(sheet);
    // Resetting the kind is enough to unset a slot; its cells and text stay in the block.
    for (int16_t i = 0; i < kSheetTitleSlots; ++i)
        Slot(titles, i)->kind = 0;
}

int16_t HandleTitleButtons(int16_t reference)
{
    SheetRec* sheet = DataSheet();
    Handle titles = TitlesOf(sheet);
    if (!titles)
        return 1;
    if (reference == kAppendClearTitles) {
        ClearTitles(sheet, kClearTitlesHow);
    } else if (reference >= kAppendFirstTitleSlot && reference < kAppendClearTitles) {
        const CellRect sel = sheet->selection;
        const int16_t first = int16_t(reference - kAppendFirstTitleSlot);
        SheetTitleEntryRec* slot = Slot(titles, first);
        slot->kind = int16_t(reference - 2);
        slot->first = CellPos{sel.top, sel.left};
        slot->last = CellPos{sel.bottom, sel.right};
        const int32_t dr = sel.bottom - sel.top, dc = sel.right - sel.left;
        // A range spreads over the following slots along its longer side. Rows 2 to 4 of one
        // column, given to button 4, start slot 0 at row 2, slot 1 at row 3 and slot 2 at row 4. A
        // square range steps diagonally, and a single cell leaves the other slots alone.
        if (dr > 0 || dc > 0) {
            const int32_t stepRow = dr >= dc ? 1 : 0, stepColumn = dc >= dr ? 1 : 0;
            for (int16_t i = int16_t(first + 1), k = 1; i < kSheetTitleSlots; ++i, ++k) {
                SheetTitleEntryRec* next = Slot(titles, i);
                const int32_t row = sel.top + k * stepRow, column = sel.left + k * stepColumn;
                // Slots past the end of the selection are unset, so cells from an earlier choice
                // do not linger: two rows given to button 4 leave slot 2 unset.
                if (row > sel.bottom || column > sel.right) {
                    next->kind = 0;
                    continue;
                }
                next->kind = int16_t(kAppendFirstTitleSlot + i - 2);
                next->first = CellPos{int16_t(row), int16_t(column)};
                // The slot reaches from its own cell to the selection's last corner, not over a
                // single cell.
                next->last = CellPos{sel.bottom, sel.right};
            }
        }
    }
    // Drawn at once, since storing the slots does not invalidate the window.
    if (AppDataWindow)
        DrawSlotTexts(AppDataWindow);
    return 1;
}
