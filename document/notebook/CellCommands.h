// CellCommands.h - the Edit commands on the cells of a data sheet, and the cell-rectangle helpers they and
// the chart code share.
//
// | function                                  | status  | built by                                  |
// |-------------------------------------------|---------|-------------------------------------------|
// | ClipCellRect                              | built   |                                           |
// | CellsToBlock, CellsToCells                | built   |                                           |
// | PasteData, ClearData, ClearSelectedCells  | built   |                                           |
// | DoDataMenus, CutData, CopyData, the       | not yet | clipboard and sheet commands              |
// | delimiter dialog, ConvertTextToCells      |         |                                           |
//
// The block routines act on the current sheet of the current notebook and its document window. Pastes
// stop at column 254 and row 31998; a block's missing cells leave the destination cells as they were.
#pragma once

#include "document/notebook/Notebook.h"

// Narrows rect to the cells the store holds: its right and bottom edges come down to the store's last
// column and row, then to the last column and row holding a text, a number or a date. True when such a
// cell exists in rect; false (rect narrowed only to the store) when none does or cells is no cell store.
Boolean ClipCellRect(Handle cells, CellRect* rect);

// A new cell block holding the cells of rect (narrowed with ClipCellRect) with its top-left at (0, 0); null
// when rect holds no value or memory runs out (nothing is left allocated then).
Handle CellsToBlock(const CellRect* rect);
// Copies the cells of sourceRect one for one to the destination from topLeft: missing and empty source
// cells leave the destination cell as it was; a number without a format keeps the destination's format.
// The flag is accepted and not used. False when the memory reserve is short or a write failed (the cells
// before it stay written).
Boolean CellsToCells(Handle source, Handle destination, const CellRect* sourceRect, CellPos topLeft, int16_t flag);
// Pastes a cell block at the selection's top-left cell (a one-cell block over the whole selection's
// extent for growth, undo and redrawing); with saveUndo first an undo record (action 4). False only when
// the sheet could not be grown (alert 7, nothing changed).
Boolean PasteData(Handle block, Boolean updateView, Boolean saveUndo);
// Clears the selection; with saveUndo first an undo record (action 5), and the store trimmed after.
void ClearData(Boolean saveUndo);
// Empties the cells of rect (narrowed to the values held), reports the columns to the charts and
// invalidates what shows them: 1.
int16_t ClearSelectedCells(const CellRect* rect, Boolean saveUndo);
