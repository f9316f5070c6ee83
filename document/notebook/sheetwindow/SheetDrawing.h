// SheetDrawing.h - drawing the data sheet of the data window (column-label strip, row-label column, corner
// box, grid, cells, the current-cell frame and the selection), the sheet's cell-to-window geometry, the
// label texts that a sheet's own titles give, and the document window's title.
//
// | function / global                                        | status | built by |
// |----------------------------------------------------------|--------|----------|
// | DrawContents, DrawCell, DrawLabelCell, UpdateCurrentCell | built  |          |
// | UpdateCellColumn, UpdateCellsNicely                      | built  |          |
// | DrawEditCellFrame, DrawCellSelection, InvalSelection     | built  |          |
// | HiliteSelectionChange                                    | built  |          |
// | DrawSubscriberFrame, ShowLabelsUpdate, SetLWLineWidth    | built  |          |
// | ReturnALabel, SetNotebookTitle                           | built  |          |
// | CellToLRect, CellToRect, CellsToRect, ScanForColumn      | built  |          |
// | CellsToDraw, g_bShadeAllLabels                           | built  |          |
// (GetColumnLabel and GetRowLabel are in SheetLabels.h.)
//
// Geometry: every row of a sheet has its rowHeight (LCS); column c spans colEdge[c] to colEdge[c + 1].
// Row 0 holds the column titles and column 0 the row titles (the label cells). The selection and the
// current-cell frame are drawn by inversion and XOR, so drawing either once more removes it.
#pragma once

#include "document/notebook/Notebook.h"
#include "drawing/core/LargeCoords.h"

// The cells the grid passes found visible in the drawing under way: first row, first column, last row, last
// column (CellRect's order); -1 in every field at the start of a drawing.
extern CellRect CellsToDraw;
// 1: empty label cells are drawn as label boxes.
extern uint8_t g_bShadeAllLabels;

// Draws the whole sheet of the window (the window's draw message and printing).
void DrawContents(DocWindow window);
// Redraws the current cell, then over it the current-cell frame and the selection; refreshes its label
// when labels come from cells.
void UpdateCurrentCell(DocWindow window);
// Redraws every cell of an inclusive cell rectangle of the current document window, erasing each first.
void UpdateCellColumn(const CellRect* cells);
// Redraws the visible part of a cell rectangle with the selection and frame taken off and put back.
void UpdateCellsNicely(const CellRect* cells);
// Draws one cell; true when the cell exists and lies in the cell area.
Boolean DrawCell(DocWindow window, const SheetRec* sheet, int16_t row, int16_t column, Boolean erase);
// The label-cell box: the rectangle inset by 1 erased and framed in the label colour.
void DrawLabelCell(const Rect* r);
// In the front (highlighted) window, frames the current cell in XOR mode.
void DrawEditCellFrame(DocWindow window);
// Rebuilds the selection region and inverts it (in an inactive window only its 1-pixel inner border).
void DrawCellSelection(DocWindow window);
// In the front window, inverts change (a region of cells that entered or left the selection) in the
// highlight colour, and gives the visible label boxes (row 0 and column 0, drawn grey) the highlight as the
// selection now asks: they take no part in the inversion, as their boxes are redrawn apart from it. change
// loses the insides of the label boxes.
void HiliteSelectionChange(DocWindow window, RgnHandle change);
// The frame of subscribed cells is not drawn: 1.
int16_t DrawSubscriberFrame(DocWindow window);
// Invalidates the selection's region.
void InvalSelection(DocWindow window);
// A cell of row 0 (column 0) changed while labels come from cells: its column (row) label is invalidated.
void ShowLabelsUpdate(CellPos cell);
// Emits the line-width picture comment (182) {numerator, denominator} into the current port.
void SetLWLineWidth(int16_t numerator, int16_t denominator);

// The label a sheet's own titles give (sheet number from 1): by row, the cell in row index - 1 of column 0,
// else the cell in row 0 of column index - 1; a number or date formatted, a text as it is. text holds 256
// bytes; true when it is not empty.
Boolean ReturnALabel(int16_t sheetNumber, Boolean byRow, int16_t index, char* text);
// The current document window's title: the notebook's title, ":" and the view's name ('STR#' 6060).
void SetNotebookTitle(Handle notebook);

// The notebook a document window shows (its registry entry's, else its state's class data); null none.
Handle WindowNotebook(DocWindow window);
// The current sheet of that notebook; null none. A pointer into the notebook: use it before anything that
// may move the notebook.
SheetRec* WindowSheet(DocWindow window);

// The large rectangle of a cell of the current sheet.
void CellToLRect(CellPos cell, LargeRectRec* out);
// The window rectangle of a cell, its bottom and right made 1 smaller; answers out.
Rect* CellToRect(DocWindow window, CellPos cell, Rect* out);
// The window rectangle of an inclusive cell rectangle cut to the view and the active rectangle; true when
// something is left.
Boolean CellsToRect(DocWindow window, const CellRect* cells, Rect* out);
// Moves position to the first column edge (0-255) beyond it (forward) or the last edge (256-0) before it;
// false and position unchanged when there is none.
Boolean ScanForColumn(const SheetRec* sheet, int32_t* position, Boolean forward);
