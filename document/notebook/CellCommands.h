// CellCommands.h - the Edit commands on the cells of a data sheet, and the cell-rectangle helpers they and
// the chart code share.
//
// | function                                  | status  | built by                                  |
// |-------------------------------------------|---------|-------------------------------------------|
// | ClipCellRect                              | built   |                                           |
// | CellsToBlock, CellsToCells                | built   |                                           |
// | PasteData, ClearData, ClearSelectedCells  | built   |                                           |
// | DoDataMenus, CheckProc, CutData, CopyData | built   |                                           |
// | ChooseDelimiter, ConvertTextToCells,      | built   |                                           |
// | CheckDAZO, isRangeEmpty                   |         |                                           |
//
// The block routines act on the current sheet of the current notebook and its document window. Pastes
// stop at column 254 and row 31998; a block's missing cells leave the destination cells as they were.
//
// The Edit commands (EditCommands.cpp) change cells only through the block routines, each after its own
// undo record, and mark the document changed only when something changed. While the edit field holds
// text not yet entered, they leave text to the edit field. Whatever the sheet's edges cut from a paste, the
// user is told (alerts 97 and 98).
#pragma once

#include "document/notebook/Notebook.h"

struct TextCutRec;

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

// Carries out an Edit command ('cut ', 'copy', 'past', 'PSTD', 'clea', 'sall') on the current sheet of
// window: true when the sheet did the work, false when the edit field or the default handling is to.
Boolean DoDataMenus(uint32_t command, DocWindow window);
// Whether an Edit command can be chosen now.
Boolean CheckProc(DocWindow window, uint32_t command);
// Cut and copy of the selection to the internal clipboard (cut: undo action 5); a multiple selection is
// refused (alert 99), an empty one leaves the clipboard empty.
void CutData();
void CopyData();
// The system scrap's text made cells on the internal clipboard (the scrap emptied): true when made. What
// the sheet's edges or the field limit cut is told (alert 98); no memory: alert 7.
Boolean ConvertTextToCells(char delimiter);
// Tells the user what turning text into cells left out (alert 98: rows and values past the sheet's edges,
// values cut to 255 bytes); nothing when it kept everything. Every route that makes cells of text tells it.
void TellWhatTheTextLeftOut(const TextCutRec& cut);
// Tells the user what of a block pasted with its top-left at selection's lay past the sheet's reachable edge
// (alert 97: rows past row 31998, columns past column 254); nothing when all of it went in.
void TellWhatThePasteLeftOut(Handle block, const CellRect& selection);
// The delimiter dialog: tab, comma or space; 0 when cancelled or the dialog cannot be shown.
char ChooseDelimiter();
// A chart request in the scrap's text, carried out: true when the text was one.
Boolean CheckDAZO();
// True when no cell of the current sheet's selection holds a value.
Boolean isRangeEmpty();
