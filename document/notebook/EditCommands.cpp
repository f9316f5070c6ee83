// EditCommands.cpp - the Edit menu's commands on the cells of a data sheet: cut, copy, paste (with a chosen
// delimiter), clear and select all, the delimiter dialog, and chart requests arriving on the clipboard.
#include "document/notebook/CellCommands.h"

#include "UI_Sources/UIFile/CellText.h"
#include "UI_Sources/UIFile/ChartRequestHeader.h"
#include "chart/engine/Dirt.h"
#include "chart/objects/ChartRequests.h"
#include "core/CellBlock.h"
#include "document/notebook/CellEntry.h"
#include "document/notebook/CellUndo.h"
#include "document/notebook/Clipboard.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/SheetLimits.h"
#include "document/notebook/sheetwindow/SheetSelection.h"
#include "document/windows/DocumentWindows.h"
#include "framework/Alerts.h"
#include "framework/Utilities.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/windows/Nibs.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Menu commands enter through DoDataMenus, which first splits on whether a cell edit is pending:
// with one pending, most work is left to the edit field by answering false, otherwise the sheet's
// selection is worked on. Cut and copy turn the selection into one block of cells held by
// ourClipBoard. Paste turns clipboard text into the same kind of block first, so text and cells
// reach the sheet by one path, PasteClipboardCells. CheckProc answers beforehand whether a command
// has something to work on, and CheckDAZO separately reads clipboard text as a chart request.
constexpr int16_t kNoMemoryMessage = 7;
constexpr int16_t kChartsUseColumnsMessage = 24;
constexpr int16_t kPasteCutMessage = 97;      // ^1 rows, ^2 columns past the sheet's edge
constexpr int16_t kTextCutMessage = 98;       // ^1 rows, ^2 values past the edges, ^3 values shortened
constexpr int16_t kMultipleSelectionMessage = 99;
constexpr uint8_t kTextOrNumber = kCellText | kCellNumber;   // 0xC0

constexpr uint32_t kCommandCut = FOUR_CHAR_CODE("cut ");
constexpr uint32_t kCommandCopy = FOUR_CHAR_CODE("copy");
constexpr uint32_t kCommandPaste = FOUR_CHAR_CODE("past");
constexpr uint32_t kCommandPasteDelimited = FOUR_CHAR_CODE("PSTD");
constexpr uint32_t kCommandClear = FOUR_CHAR_CODE("clea");
constexpr uint32_t kCommandSelectAll = FOUR_CHAR_CODE("sall");

SheetRec* TheSheet() { return CurrentSheet(GetCurrentNoteBook()); }

// A non-empty extra handle marks a selection of several pieces. Cut and copy refuse it, since they
// build their block from the single rectangle in sheet->selection.
bool MultipleSelection(const SheetRec* sheet)
{
    return sheet && IsValidHdl(sheet->extra) && GetHandleSize(sheet->extra) > 0;
}

bool EditPending(const SheetRec* sheet) { return sheet && (sheet->flags & kSheetFlagPendingEdit); }

// Whether the user lets a cut or clear change columns that charts use: true when no chart uses them.
bool ChartsAllowChange(const SheetRec* sheet)
{
    // The question concerns whole columns: just the left and right edges of the selection are
    // passed, so a chart using a selected column counts whichever rows are selected.
    if (ChartColumnCheck(sheet->id, sheet->selection.left, sheet->selection.right) <= 0)
        return true;
    return YesNoAlert(kChartsUseColumnsMessage, "") != 0;
}

// A length-prefixed decimal number for an alert argument.
void NumberArgument(int32_t n, Str255 out)
{
    // For 12 the bytes written are 2, '1', '2', with no closing zero. An int32_t needs at most 11
    // characters, so the text fits a Str255.
    const std::string text = std::to_string(n);
    out[0] = uint8_t(text.size());
    std::memcpy(out + 1, text.data(), text.size());
}

}  // namespace

void TellWhatThePasteLeftOut(Handle block, const CellRect& selection)
{
    const int32_t size = CellGetSize(block);
    // CellGetSize packs the last row in the low 16 bits and the last column in the high 16. Both
    // are zero-based indexes, not counts, so 0 and 0 mean a block of one cell.
    const int32_t lastRow = int16_t(size & 0xFFFF), lastColumn = int16_t(size >> 16);
    if (lastRow == 0 && lastColumn == 0)
        return;   // one cell, spread over the selection
    // Counts the block's rows that fall beyond the last row. With the selection starting 3 rows
    // above kSheetLastKeyRow and a block whose last row is 5, 5 - 3 = 2 rows are reported. A block
    // that fits gives a negative number, which becomes 0.
    const int32_t rows = std::max<int32_t>(0, selection.top + lastRow - kSheetLastKeyRow);
    const int32_t columns = std::max<int32_t>(0, selection.left + lastColumn - kSheetLastKeyColumn);
    if (rows == 0 && columns == 0)
        return;
    Str255 a, b;
    NumberArgument(rows, a);
    NumberArgument(columns, b);
    OK3Alert(kPasteCutMessage, a, b, nullptr);
}

void TellWhatTheTextLeftOut(const TextCutRec& cut)
{
    if (!cut.AnythingCut())
        return;
    Str255 rows, values, shortened;
    NumberArgument(cut.rowsDropped, rows);
    NumberArgument(cut.fieldsDropped, values);
    NumberArgument(cut.fieldsShortened, shortened);
    OK3Alert(kTextCutMessage, rows, values, shortened);
}

namespace {

// Pastes the internal clipboard's cells at the selection: true when the sheet took them.
bool PasteClipboardCells()
{
    SheetRec* sheet = TheSheet();
    if (!sheet || ourClipBoard.kind != kClipCells || !ourClipBoard.data)
        return false;
    // Copied before the paste, so the message below measures from where the block was placed even
    // if pasting changes the selection.
    const CellRect selection = sheet->selection;
    if (!PasteData(ourClipBoard.data, true, true))
        return false;
    TellWhatThePasteLeftOut(ourClipBoard.data, selection);
    return true;
}

// 'past' and 'PSTD' on cells: the scrap's text made cells first. Answers whether the command was taken
// (*pasted: whether anything was pasted).
bool PasteCells(char delimiter, bool* pasted)
{
    *pasted = false;
    // Text is tried before cells, so it wins when both checks succeed. The command counts as taken
    // even when the conversion fails, and *pasted then stays false so that the caller does not
    // mark the document changed.
    if (CheckScrap(kClipText)) {
        if (ConvertTextToCells(delimiter))
            *pasted = PasteClipboardCells();
        return true;
    }
    if (CheckScrap(kClipCells)) {
        *pasted = PasteClipboardCells();
        return true;
    }
    return false;
}

// Answers whether the command is finished here; false leaves it to be handled elsewhere.
Boolean PasteCommand(DocWindow window, SheetRec* sheet, uint32_t command)
{
    const bool delimited = command == kCommandPasteDelimited;
    char delimiter = '\t';
    if (delimited) {
        // The dialog runs before anything else is touched, so cancelling keeps the pending undo
        // and any cell edit as they were.
        delimiter = ChooseDelimiter();
        if (delimiter == 0)
            return false;   // cancelled: nothing pasted, the document unchanged
    }
    CommitUndo(window);
    if (EditPending(sheet)) {
        // The edit field pastes text itself; cells go into the sheet.
        if (CheckScrap(kClipText)) {
            MakeEditDirty();
            SetDirty(1);
            return delimited;
        }
        if (CheckScrap(kClipCells)) {
            // The document is marked changed just when the sheet took the cells, but the command
            // is finished either way, because the edit field has no use for a block of cells.
            if (PasteClipboardCells())
                SetDirty(1);
            return true;
        }
        return delimited;
    }
    bool pasted = false;
    const bool taken = PasteCells(delimiter, &pasted);
    if (pasted)
        SetDirty(1);
    // A delimited paste is reported as taken even when the clipboard had nothing usable, while a
    // plain paste is passed on in that case.
    return taken || delimited;
}

// The delimiter dialog's state while it runs.
struct DelimiterDialog {
    WindowRef window = 0;
    // Starts at tab, so pressing OK without touching a radio button gives a tab.
    int32_t choice = 1;   // 0 cancelled, 1 tab, 2 comma, 3 space
};

constexpr OSType kDelimiterSignature = FOUR_CHAR_CODE("dlim");
constexpr int32_t kDelimiterOK = 1, kDelimiterCancel = 2, kDelimiterFirstRadio = 3, kDelimiterRadios = 3;

OSStatus DelimiterDialogHandler(EventHandlerCallRef, EventRef event, void* userData)
{
    auto* dialog = static_cast<DelimiterDialog*>(userData);
    ControlRef control = 0;
    // A hit that cannot be traced to a control with the dialog's own signature is answered with
    // eventNotHandledErr, which lets the toolbox go on with its normal handling.
    if (GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof control, nullptr,
                          &control) != noErr || !control)
        return eventNotHandledErr;
    ControlID id{};
    if (GetControlID(control, &id) != noErr || id.signature != kDelimiterSignature)
        return eventNotHandledErr;
    if (id.id == kDelimiterOK || id.id == kDelimiterCancel) {
        // Cancel overwrites whatever a radio button had set before. OK leaves choice alone, so the
        // last button hit counts.
        if (id.id == kDelimiterCancel)
            dialog->choice = 0;
        // Ends the modal loop, which returns control to ChooseDelimiter. The window is disposed of
        // there and not here, while its handler is still running.
        QuitAppModalLoopForWindow(dialog->window);
        return noErr;
    }
    // Control ids 3, 4 and 5 become choices 1, 2 and 3: id 4 gives 4 - 3 + 1 = 2, the comma. A new
    // delimiter needs the next id in sequence, a larger kDelimiterRadios and a case in
    // ChooseDelimiter.
    if (id.id >= kDelimiterFirstRadio && id.id < kDelimiterFirstRadio + kDelimiterRadios) {
        // The three radio buttons act as one group: the one hit is on, the others off.
        dialog->choice = id.id - kDelimiterFirstRadio + 1;
        for (int32_t n = 0; n < kDelimiterRadios; ++n) {
            const ControlID each = {kDelimiterSignature, kDelimiterFirstRadio + n};
            ControlRef radio = 0;
            if (GetControlByID(dialog->window, &each, &radio) == noErr)
                SetControl32BitValue(radio, n + 1 == dialog->choice ? 1 : 0);
        }
        return noErr;
    }
    return eventNotHandledErr;
}

}  // namespace

// With no sheet or no valid cell store the range counts as empty, which makes cut and copy stop
// early and CheckProc turn them down.
Boolean isRangeEmpty()
{
    SheetRec* sheet = TheSheet();
    if (!sheet || !IsValidHdl(sheet->content))
        return true;
    // ClipCellRect is given a copy, so testing the range cannot alter the sheet's selection.
    CellRect r = sheet->selection;
    return !ClipCellRect(sheet->content, &r);
}

// Works in a fixed order: save the undo, build the block, clear the cells. Clearing sooner would
// lose the contents that both the undo and the clipboard need.
void CutData()
{
    SheetRec* sheet = TheSheet();
    if (!sheet)
        return;
    if (MultipleSelection(sheet)) {
        OKAlert(kMultipleSelectionMessage);
        return;
    }
    const DocWindow window = GetCurrentDocumentWindow();
    const CellRect selection = sheet->selection;
    // The old clipboard goes before the range is tested or the block built, so it is gone even
    // when the cut stops at an empty range or for lack of memory.
    KillScraps();
    if (isRangeEmpty())
        return;   // nothing to cut: the clipboard is left empty
    const bool undoable = SaveRectUndo(window, &selection, kUndoClear);
    Handle block = CellsToBlock(&selection);
    if (!block) {
        // Nothing changed, so nothing is left to undo.
        if (undoable)
            CommitUndo(window);
        OKAlert(kNoMemoryMessage);
        return;
    }
    ClearSelectedCells(&selection, true);
    // Loads the current cell into the edit field again, since that cell may be among those just
    // cleared.
    MoveCellToEdit(window);
    SetOurClip(kClipCells, block, nullptr);
}

void CopyData()
{
    SheetRec* sheet = TheSheet();
    if (!sheet)
        return;
    if (MultipleSelection(sheet)) {
        OKAlert(kMultipleSelectionMessage);
        return;
    }
    const CellRect selection = sheet->selection;
    KillScraps();
    if (isRangeEmpty())
        return;
    // Copying changes no cell, so unlike CutData this needs no undo record and a failure leaves
    // nothing to take back.
    Handle block = CellsToBlock(&selection);
    if (!block) {
        OKAlert(kNoMemoryMessage);
        return;
    }
    SetOurClip(kClipCells, block, nullptr);
}

// Replaces the clipboard's text with the cells made from it, ready for PasteClipboardCells. False
// means that there was no text or no memory, and the clipboard is then as it was.
Boolean ConvertTextToCells(char delimiter)
{
    Handle text = NewHandle(0);
    if (!text) {
        OKAlert(kNoMemoryMessage);
        return false;
    }
    const int32_t bytes = QVGetScrap(text, FOUR_CHAR_CODE("TEXT"), nullptr);
    if (bytes <= 0) {
        DisposeHandle(text);
        return false;
    }
    TextCutRec cut;
    Handle block = TextToCell(text, delimiter, &cut);
    DisposeHandle(text);
    if (!block) {
        OKAlert(kNoMemoryMessage);
        return false;
    }
    // The old clipboard is dropped only once the block exists, so a failed conversion does not
    // cost the user the copied text.
    KillScraps();
    SetOurClip(kClipCells, block, nullptr);
    TellWhatTheTextLeftOut(cut);
    return true;
}

// Runs the dialog to its end before returning. Zero stands for Cancel and also for a dialog that
// could not be made or wired up, so callers must treat it as "do nothing".
char ChooseDelimiter()
{
    IBNibRef nib = nullptr;
    if (CreateNibReference(CFSTR("choosedelimiter"), &nib) != noErr)
        return 0;
    DelimiterDialog dialog;
    const OSStatus made = CreateWindowFromNib(nib, CFSTR("choosedelimiter"), &dialog.window);
    // The window does not depend on the nib reference once created, so the reference is released
    // at once, whether or not the creation worked.
    DisposeNibReference(nib);
    if (made != noErr || !dialog.window)
        return 0;
    EventHandlerUPP handler = NewEventHandlerUPP(DelimiterDialogHandler);
    // The handler gets the address of the local dialog record. That holds because the modal loop
    // runs inside this function and the window is disposed of before it returns.
    const EventTypeSpec hits = {kEventClassControl, kEventControlHit};
    // Every control of the window passes its hits up to the window's handler.
    if (InstallWindowEventHandler(dialog.window, handler, 1, &hits, &dialog, nullptr) == noErr) {
        ShowWindow(dialog.window);
        RunAppModalLoopForWindow(dialog.window);
    } else
        dialog.choice = 0;
    DisposeWindow(dialog.window);
    // Released after the window, whose installed handler still refers to it until then.
    DisposeEventHandlerUPP(handler);
    switch (dialog.choice) {
    case 0: return 0;
    case 2: return ',';
    case 3: return ' ';
    default: return '\t';
    }
}

// Answers true when the clipboard text was read as a chart request and passed on. Each failure
// answers false without an alert, so this can be tried on text that is something else.
Boolean CheckDAZO()
{
    Handle text = NewHandle(0);
    if (!text)
        return false;
    if (QVGetScrap(text, FOUR_CHAR_CODE("TEXT"), nullptr) <= 0) {
        DisposeHandle(text);
        return false;
    }
    auto request = THandle<ExternChartRequestRec>(NewHandleClear(sizeof(ExternChartRequestRec)));
    if (!request) {
        DisposeHandle(text);
        return false;
    }
    // ExtenalToCell receives a reference straight into the handle's memory. The lock keeps the
    // block from moving under that reference while the cells are allocated.
    HLock(Handle(request));
    Handle cells = ExtenalToCell(text, *request);
    DisposeHandle(text);
    if (!cells) {
        DisposeHandle(Handle(request));
        return false;
    }
    ProcessExternData(cells, request);
    DisposeHandle(Handle(request));
    return true;
}

Boolean DoDataMenus(uint32_t command, DocWindow window)
{
    if (!window)
        return false;
    SetPortWindowPort(window);
    SheetRec* sheet = TheSheet();
    if (!sheet)
        return false;
    // Decides the meaning of every command below except paste, which makes the same test itself in
    // PasteCommand.
    const bool pending = EditPending(sheet);
    switch (command) {
    case kCommandCut:
        CommitUndo(window);
        // The clipboard is emptied and the edit marked as changed, then false leaves the command
        // untaken so that the edit field can cut its own text.
        if (pending) {
            KillScraps();
            MakeEditDirty();
            SetDirty(1);
            RefreshClipWindow();
            return false;
        }
        // True although nothing was cut: the user's refusal settles the command, and false would
        // offer it to another handler.
        if (!ChartsAllowChange(sheet))
            return true;
        CutData();
        SetDirty(1);
        RefreshClipWindow();
        return true;
    case kCommandCopy:
        CommitUndo(window);
        if (pending) {
            KillScraps();
            RefreshClipWindow();
            return false;
        }
        CopyData();
        RefreshClipWindow();
        return true;
    case kCommandPaste:
    case kCommandPasteDelimited:
        return PasteCommand(window, sheet, command);
    case kCommandClear:
        CommitUndo(window);
        if (pending) {
            MakeEditDirty();
            SetDirty(1);
            return false;
        }
        if (!ChartsAllowChange(sheet))
            return true;
        ClearData(true);
        SetDirty(1);
        return true;
    case kCommandSelectAll: {
        if (pending)
            return false;
        // Unpacks like other sizes: 0x0005000A is last row 10, last column 5. Without a valid
        // store the extent is 0, and the check below keeps CellLastInRect from being called on it.
        const int32_t extent = IsValidHdl(sheet->content) ? CellGetSize(sheet->content) : 0;
        Rect all = {0, 0, int16_t(extent & 0xFFFF), int16_t(extent >> 16)};
        CellRect rect = {0, 0, 0, 0};
        // The selection runs from cell (0, 0) to the bottom and right edges that CellLastInRect
        // leaves in all. If it finds no text or number, rect stays at the single cell (0, 0).
        if (IsValidHdl(sheet->content) && CellLastInRect(sheet->content, kTextOrNumber, &all) == 0)
            rect = {0, 0, all.bottom, all.right};
        MoveCellSelectionTo(&rect, true, true);
        MoveCellToEdit(window);
        return true;
    }
    default: return false;
    }
}

// The tests match what the commands need: a delimited paste has to have text to split, while a
// plain paste also accepts a block of cells.
Boolean CheckProc(DocWindow, uint32_t command)
{
    switch (command) {
    case kCommandPasteDelimited: return CheckScrap(kClipText);
    case kCommandClear:
    case kCommandCopy:
    case kCommandCut: return !isRangeEmpty();
    case kCommandPaste: return CheckScrap(kClipText) || CheckScrap(kClipCells);
    case kCommandSelectAll: return true;
    default: return false;
    }
}
