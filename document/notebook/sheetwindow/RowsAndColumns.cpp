// RowsAndColumns.cpp - the structural edits of a data sheet: inserting and deleting whole rows or columns,
// and transposing the sheet, each undoable as one whole-store record.
#include "document/notebook/sheetwindow/ColumnWidths.h"

#include "chart/engine/Dirt.h"
#include "core/CellBlock.h"
#include "document/notebook/CellEntry.h"
#include "document/notebook/CellUndo.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetLimits.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "formula/CalcList.h"
#include "framework/Alerts.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int16_t kStructureErrorContext = 15;
constexpr int16_t kNotUndoableMessage = 22;      // yes/no: go on without an undo record
constexpr int16_t kChartsUseColumnsMessage = 24;
constexpr int16_t kTransposeLosesRowsMessage = 48;
// A transposed sheet keeps rows 0 to 254: they become columns 0 to 254, inside what keys and pastes reach.
constexpr int16_t kTransposeLastRow = kSheetLastKeyColumn;

struct BlockSize {
    int16_t lastRow;
    int16_t lastColumn;
};

BlockSize SizeOf(Handle cells)
{
    const int32_t size = CellGetSize(cells);
    return {int16_t(size & 0xFFFF), int16_t(size >> 16)};
}

bool WholeColumns(const CellRect& selection)
{
    return selection.top == 0 && selection.bottom >= kSheetWholeColumnBottom;
}

// The last column of the sheet holding a formula; -1 when none does.
int16_t LastFormulaColumn(int16_t sheetId)
{
    for (int16_t column = kSheetLastColumn; column >= 0; --column) {
        if (Handle formula = GetColumnFormula(sheetId, column)) {
            DisposeHandle(formula);
            return column;
        }
    }
    return -1;
}

// The undo record of a structural action, saved before anything changes: true when the action may go on
// (saved, or the user chose to go on without one).
bool SaveStructureUndo(DocWindow window, int16_t action)
{
    if (SaveRectUndo(window, nullptr, action))
        return true;
    return YesNoAlert(kNotUndoableMessage, "") != 0;
}

// A failed action after its record was saved: the store and formulas the record saved come back (when it
// was saved) and the record is dropped, so Undo never offers a change that did not happen.
void TakeBack(DocWindow window, int16_t action)
{
    if (UndoPendingOf(window, action)) {
        WStateHandle state = GetWindowState(window);
        SwapCalcUndo(UndoHandle((**state).undo));
    }
    CommitUndo(window);
}

void InvalidateCells(DocWindow window, bool withLabels)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return;
    Rect r = (**state).activeRect;
    if (withLabels) {
        r.top = int16_t(r.top - (**state).labelHeight);
        r.left = int16_t(r.left - (**state).labelWidth);
    }
    InvalWindowRect(window, &r);
}

// What every structural change ends with: the document changed, the moved columns reported to the
// charts, the cells redrawn and the current cell shown again.
void Changed(DocWindow window, int16_t sheetId, int16_t firstColumn)
{
    SetDirty(1);
    NewDirt(sheetId, firstColumn, kSheetLastColumn);
    InvalidateCells(window, true);
    MoveCellToEdit(window);
}

}   // namespace

int16_t InsertSpace(DocWindow window)
{
    const SheetRec* sheet = WindowSheet(window);
    if (!sheet || !GetWindowState(window))
        return 1;
    const CellRect sel = sheet->selection;
    const int16_t sheetId = sheet->id;
    const BlockSize size = SizeOf(sheet->content);
    const bool columns = WholeColumns(sel);
    const int16_t first = columns ? sel.left : sel.top;
    const int16_t last = columns ? std::min<int16_t>(sel.right, kSheetLastColumn)
                                 : std::min<int16_t>(sel.bottom, kSheetWholeColumnBottom);
    if (first < 0 || last < first)
        return 1;
    const int32_t count = last - first + 1;
    // Nothing may move past the sheet's edge: a formula column counts as used as much as a cell does, so
    // the formulas' move never drops one past column 255.
    const int32_t lastUsed = columns ? std::max<int32_t>(size.lastColumn, LastFormulaColumn(sheetId)) : size.lastRow;
    if (lastUsed + count > (columns ? kSheetLastColumn : kSheetWholeColumnBottom)) {
        SysBeep(1);
        return 1;
    }
    // Rows or columns past the block's end hold nothing to move; only formulas can lie past its last column.
    const int16_t blockEnd = columns ? size.lastColumn : size.lastRow;
    const bool cellsMove = first <= blockEnd;
    if (!cellsMove && (!columns || LastFormulaColumn(sheetId) < first))
        return 1;
    const int16_t action = kUndoInsertSpace;
    if (!SaveStructureUndo(window, action)) {
        CommitUndo(window);
        return 1;
    }
    Handle cells = WindowSheet(window)->content;
    OSErr err = noErr;
    if (cellsMove)
        err = columns ? CellColInsert(cells, first, last) : CellRowInsert(cells, first, last);
    if (!err && columns) {
        err = ColumnsAdded(sheetId, first, last);
        if (err && cellsMove)
            CellColDelete(cells, first, last);   // the empty columns just made: the store as it was
    }
    if (err) {
        TakeBack(window, action);
        ShowError(kStructureErrorContext, err);
        return 1;
    }
    Changed(window, sheetId, columns ? first : 0);
    return 1;
}

int16_t DeleteSpace(DocWindow window)
{
    const SheetRec* sheet = WindowSheet(window);
    if (!sheet || !GetWindowState(window))
        return 1;
    const CellRect sel = sheet->selection;
    const int16_t sheetId = sheet->id;
    const BlockSize size = SizeOf(sheet->content);
    const bool columns = WholeColumns(sel);
    const int16_t first = columns ? sel.left : sel.top;
    const int16_t blockEnd = columns ? size.lastColumn : size.lastRow;
    if (first < 0 || first > blockEnd)
        return 1;
    const int16_t last = std::min<int16_t>(columns ? sel.right : sel.bottom, blockEnd);
    if (last < first)
        return 1;
    // A row deletion moves the cells of every column; a column deletion those from its left on.
    const int16_t firstMoved = columns ? first : 0;
    if (ChartColumnCheck(sheetId, firstMoved, kSheetLastColumn) > 0 && !YesNoAlert(kChartsUseColumnsMessage, ""))
        return 1;
    const int16_t action = kUndoDeleteSpace;
    if (!SaveStructureUndo(window, action)) {
        CommitUndo(window);
        return 1;
    }
    Handle cells = WindowSheet(window)->content;
    OSErr err = columns ? CellColDelete(cells, first, last) : CellRowDelete(cells, first, last);
    if (err == kCellOutside) {
        // Every row or column the store holds: the store keeps one, so they are emptied instead.
        err = columns ? CellClearCells(cells, 0, size.lastRow, first, last)
                      : CellClearCells(cells, first, last, 0, size.lastColumn);
        if (!err)
            CellTrim(cells);
    }
    if (!err && columns)
        err = ColumnsDeleted(sheetId, first, last);
    if (err) {
        TakeBack(window, action);
        ShowError(kStructureErrorContext, err);
        return 1;
    }
    Changed(window, sheetId, firstMoved);
    return 0;
}

int16_t Transpose(DocWindow window)
{
    if (!WindowSheet(window) || !GetWindowState(window))
        return 1;
    // Typing not yet entered goes into its cell first, so it is transposed with the rest.
    if ((WindowSheet(window)->flags & kSheetFlagPendingEdit) && MoveEditToCell(window) != 0)
        return 1;
    const SheetRec* sheet = WindowSheet(window);
    const int16_t sheetId = sheet->id;
    const BlockSize size = SizeOf(sheet->content);
    if (ChartColumnCheck(sheetId, 0, kSheetLastColumn) > 0 && !YesNoAlert(kChartsUseColumnsMessage, ""))
        return 1;
    int16_t lastRow = size.lastRow;
    if (lastRow > kTransposeLastRow) {
        lastRow = kTransposeLastRow;
        if (!YesNoAlert(kTransposeLosesRowsMessage, ""))
            return 1;
    }
    const int16_t action = kUndoTranspose;
    if (!SaveStructureUndo(window, action)) {
        CommitUndo(window);
        return 1;
    }
    Handle cells = WindowSheet(window)->content;
    Handle turned = CellNewHandle();
    OSErr err = turned ? CellSetSize(turned, size.lastColumn, lastRow) : OSErr(kCellNoMemory);
    if (!err) {
        // Row r of the sheet becomes column r: one strip along each row, laid down the new column.
        std::vector<CellStripRec> strips;
        strips.reserve(size_t(lastRow) + 1);
        for (int16_t r = 0; r <= lastRow; ++r)
            strips.push_back(CellStripRec{r, 0, 0, r, int32_t(size.lastColumn) + 1, false, true});
        err = CellCopyStrips(cells, turned, strips.data(), int32_t(strips.size()));
    }
    if (err) {
        DeleteHandle(turned);
        TakeBack(window, action);
        ShowError(kStructureErrorContext, err);
        return err;
    }
    WindowSheet(window)->content = turned;
    DisposeHandle(cells);
    Changed(window, sheetId, 0);
    return 0;
}
