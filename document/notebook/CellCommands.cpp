// CellCommands.cpp - the Edit commands on the cells of a data sheet and the block routines they share.
#include "document/notebook/CellCommands.h"

#include "chart/engine/Dirt.h"
#include "chart/objects/ChartUpdate.h"
#include "core/CellBlock.h"
#include "core/MemReserve.h"
#include "document/notebook/CellEntry.h"
#include "document/notebook/CellUndo.h"
#include "document/notebook/SheetLimits.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "drawing/core/DrawingSetup.h"
#include "framework/Alerts.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint8_t kValueCells = kCellText | kCellNumber | kCellDate;   // 0xE0

}   // namespace

Boolean ClipCellRect(Handle cells, CellRect* rect)
{
    if (!IsValidHdl(cells))
        return false;
    const int32_t extent = CellGetSize(cells);
    const int16_t lastRow = static_cast<int16_t>(extent & 0xFFFF);
    const int16_t lastColumn = static_cast<int16_t>(extent >> 16);
    if (rect->bottom > lastRow)
        rect->bottom = lastRow;
    if (rect->right > lastColumn)
        rect->right = lastColumn;
    Rect r = {rect->top, rect->left, rect->bottom, rect->right};
    const bool found = CellLastInRect(cells, kValueCells, &r) == 0;
    if (found) {
        rect->bottom = r.bottom;
        rect->right = r.right;
    }
    return found;
}

namespace {

constexpr int16_t kNoMemoryMessage = 7;
constexpr uint32_t kNotebookLabelsFromCells = 0x10;   // NoteBookRec options: labels are row 0 and column 0

Handle CurrentContent(SheetRec** out)
{
    SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
    if (out)
        *out = sheet;
    return sheet && IsValidHdl(sheet->content) ? sheet->content : nullptr;
}

bool LabelsFromCells()
{
    const NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook());
    return nb && (nb->options & kNotebookLabelsFromCells);
}

// Invalidates the window area of a cell rectangle, stretched over the label strips when labels come from
// cells and the rectangle begins at row 0 or column 0.
void InvalCells(DocWindow window, const CellRect& cells)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return;
    Rect r{};
    SetupDrawing(window, 1);
    const bool shown = CellsToRect(window, &cells, &r);
    CleanupDrawing();
    if (!shown)
        return;
    if (LabelsFromCells()) {
        if (cells.top == 0)
            r.top = int16_t(r.top - (**state).labelHeight);
        if (cells.left == 0)
            r.left = int16_t(r.left - (**state).labelWidth);
    }
    r.bottom = int16_t(r.bottom + 1);
    r.right = int16_t(r.right + 1);
    InvalWindowRect(window, &r);
}

}   // namespace

Handle CellsToBlock(const CellRect* rect)
{
    Handle content = CurrentContent(nullptr);
    if (!content || !rect)
        return nullptr;
    CellRect r = *rect;
    if (!ClipCellRect(content, &r) || r.bottom < r.top || r.right < r.left)
        return nullptr;
    Handle block = CellNewHandle();
    if (!block)
        return nullptr;
    const int16_t rows = int16_t(r.bottom - r.top + 1);
    const int16_t columns = int16_t(r.right - r.left + 1);
    if (CellSetSize(block, int16_t(rows - 1), int16_t(columns - 1)) != noErr) {
        DisposeHandle(block);
        return nullptr;
    }
    // The new block is empty, so copying records as they are gives what the per-cell copy would; one
    // strip per column keeps the copy linear in the cells held.
    std::vector<CellStripRec> strips;
    strips.reserve(size_t(columns));
    for (int16_t c = 0; c < columns; ++c)
        strips.push_back({r.top, int16_t(r.left + c), 0, c, rows, true, true});
    if (CellCopyStrips(content, block, strips.data(), int32_t(strips.size())) != noErr) {
        DisposeHandle(block);
        return nullptr;
    }
    return block;
}

Boolean CellsToCells(Handle source, Handle destination, const CellRect* sourceRect, CellPos topLeft, int16_t)
{
    if (MemOK() > 0)
        return false;
    if (!IsValidHdl(source) || !IsValidHdl(destination) || !sourceRect)
        return false;
    // A column whose destination cells are all empty inside the store, and whose source holds no number
    // without a format (which the per-cell copy would give format 0), takes the source's records as they
    // are, all such columns in one bulk copy; the other columns go cell by cell.
    const int32_t extent = CellGetSize(destination);
    const int16_t lastRow = int16_t(extent & 0xFFFF), lastColumn = int16_t(extent >> 16);
    const int16_t rows = int16_t(sourceRect->bottom - sourceRect->top + 1);
    const int16_t toBottom = int16_t(topLeft.row + rows - 1);
    std::vector<CellStripRec> strips;
    std::vector<int16_t> cellByCell;
    for (int16_t column = sourceRect->left; column <= sourceRect->right; ++column) {
        const int16_t toColumn = int16_t(topLeft.column + (column - sourceRect->left));
        const bool empty = rows > 0 && toBottom <= lastRow && toColumn <= lastColumn && topLeft.row >= 0 &&
                           CellLastInColumn(destination, toColumn, 0xFF, topLeft.row, toBottom) == -1 &&
                           CellFirstInColumnWith(source, column, kCellNumber, kCellText | kCellFormatted,
                                                 sourceRect->top, sourceRect->bottom) == -1;
        if (empty)
            strips.push_back({sourceRect->top, column, topLeft.row, toColumn, rows, true, true});
        else
            cellByCell.push_back(column);
    }
    if (!strips.empty() && CellCopyStrips(source, destination, strips.data(), int32_t(strips.size())) != noErr)
        return false;
    // The other columns take the source's cells as CellFFSet of each would, in one pass per column: a cell
    // rewritten in place with another size would otherwise move every record after it, cell after cell.
    for (int16_t column : cellByCell) {
        const int16_t toColumn = int16_t(topLeft.column + (column - sourceRect->left));
        const auto valueOf = [&](int16_t toRow, CellValueRec* value) {
            const int16_t row = int16_t(sourceRect->top + (toRow - topLeft.row));
            return CellGet(source, value, row, column) == noErr && (value->flags != 0 || value->justification != 0);
        };
        if (rows > 0 && CellReplaceColumn(destination, toColumn, topLeft.row, toBottom, 0, valueOf) != noErr)
            return false;
    }
    return true;
}

Boolean PasteData(Handle block, Boolean updateView, Boolean saveUndo)
{
    SheetRec* sheet = nullptr;
    Handle content = CurrentContent(&sheet);
    if (!content || !IsValidHdl(block))
        return false;
    const DocWindow window = GetCurrentDocumentWindow();
    const CellRect sel = sheet->selection;
    const int16_t sheetId = sheet->id;
    const int32_t size = CellGetSize(block);
    CellRect source = {0, 0, int16_t(size & 0xFFFF), int16_t(size >> 16)};
    if (source.bottom == 0 && source.right == 0)
        source = {0, 0, int16_t(sel.bottom - sel.top), int16_t(sel.right - sel.left)};
    const CellPos dest = {sel.top, sel.left};
    source.right = std::min<int16_t>(source.right, int16_t(kSheetLastKeyColumn - dest.column));
    source.bottom = std::min<int16_t>(source.bottom, int16_t(kSheetLastKeyRow - dest.row));
    if (source.right < 0 || source.bottom < 0)
        return true;   // the selection lies past the reachable cells: nothing to paste
    const CellRect target = {dest.row, dest.column, int16_t(dest.row + source.bottom), int16_t(dest.column + source.right)};

    const int32_t extent = CellGetSize(content);
    const int16_t lastRow = int16_t(extent & 0xFFFF);
    const int16_t lastColumn = int16_t(extent >> 16);
    if (target.bottom > lastRow || target.right > lastColumn) {
        if (CellExpandSize(content, std::max(lastRow, target.bottom), std::max(lastColumn, target.right)) != noErr) {
            OKAlert(kNoMemoryMessage);
            return false;
        }
    }
    if (saveUndo && SaveRectUndo(window, &target, kUndoPaste))
        KeepPastedBlock(window, block);
    if (!CellsToCells(block, content, &source, dest, 0)) {
        OKAlert(kNoMemoryMessage);
        // A paste stopped part way is taken back: the destination gets its saved cells again.
        if (saveUndo && UndoPendingOf(window, kUndoPaste)) {
            UndoHandle record(GetWindowState(window) ? (**GetWindowState(window)).undo : Handle());
            RestoreData(record);
            CommitUndo(window);
            return false;
        }
    }
    if (updateView) {
        MoveCellToEdit(window);
        InvalCells(window, target);
    }
    NewDirt(sheetId, target.left, target.right);
    DoAutoChartRecalc();
    return true;
}

void ClearData(Boolean saveUndo)
{
    SheetRec* sheet = nullptr;
    if (!CurrentContent(&sheet))
        return;
    const DocWindow window = GetCurrentDocumentWindow();
    const CellRect sel = sheet->selection;
    if (saveUndo)
        SaveRectUndo(window, &sel, kUndoClear);
    ClearSelectedCells(&sel, saveUndo);
    if (saveUndo)
        if (Handle content = CurrentContent(nullptr))
            CellTrim(content);
    MoveCellToEdit(window);
}

int16_t ClearSelectedCells(const CellRect* rect, Boolean)
{
    SheetRec* sheet = nullptr;
    Handle content = CurrentContent(&sheet);
    if (!content || !rect)
        return 1;
    const DocWindow window = GetCurrentDocumentWindow();
    const int16_t sheetId = sheet->id;
    CellRect r = *rect;
    if (ClipCellRect(content, &r) && r.bottom >= r.top && r.right >= r.left) {
        CellClearCells(content, r.top, r.bottom, r.left, r.right);
        NewDirt(sheetId, r.left, r.right);
    }
    InvalSelection(window);
    WStateHandle state = GetWindowState(window);
    if (state && LabelsFromCells()) {
        const Rect active = (**state).activeRect;
        if (rect->top == 0) {
            Rect strip = {int16_t((**state).topInset), active.left, int16_t((**state).topInset + (**state).labelHeight), active.right};
            InvalWindowRect(window, &strip);
        }
        if (rect->left == 0) {
            Rect strip = {active.top, int16_t((**state).leftInset), active.bottom, int16_t((**state).leftInset + (**state).labelWidth)};
            InvalWindowRect(window, &strip);
        }
    }
    return 1;
}
