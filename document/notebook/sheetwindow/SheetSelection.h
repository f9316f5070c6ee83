// SheetSelection.h - the current cell and the selection of a data sheet: keys typed into the edit field,
// mouse selection, the selection's screen region, and moving the current cell inside a selection with
// the window scrolled so that it shows.
//
// | function / global                                           | status | built by |
// |-------------------------------------------------------------|--------|----------|
// | MyKeyHandler, EditSelection, CellSelection                  | built  |          |
// | MoreThanOneCellSelected, SetCellSelection                   | built  |          |
// | MakeSelection, AddCells, AddToSelection, selectionRgn       | built  |          |
// | LPointToCell, GetVisibleCells, MakeCellsRect                | built  |          |
// | MoveCellSelectionTo, MoveCellSelection, ClampSelection      | built  |          |
// | ScrollCellIntoView, GetCurCellFormat, GetCurCellLCID        | built  |          |
//
// The sheet keeps one current cell (where the edit field's text goes), one main selected rectangle
// (inclusive) and a handle of further rectangles added with the Command key (`extra`, 8 bytes each).
// Keys reach columns 0-254 and rows 0-31998; a whole-column selection runs from row 0 to 31999.
#pragma once

#include "core/CellFormat.h"
#include "document/notebook/Notebook.h"
#include "framework/WindowEvents.h"
#include "toolbox/events/CarbonEvents.h"

// The selection's region (window-local), rebuilt by MakeSelection.
extern RgnHandle selectionRgn;

// The edit field's Unicode-for-key handler: 0 when the key moved the current cell, eventNotHandledErr when
// the edit field is to insert it.
OSStatus MyKeyHandler(EventHandlerCallRef call, EventRef event, void* window);
// The edit field changed: marks the field's text pending and the document changed.
void EditSelection();
// Mouse selection in the cells and label strips: 0.
int16_t CellSelection(DocWindow window, ClickRec* click);
// False exactly when the rectangle is one cell.
Boolean MoreThanOneCellSelected(const CellRect* rect);
// Selects a rectangle on the sheet (negative top/left 0, negative bottom/right 32000, cut to the used
// extent); -50 for a null sheet, else 0.
int16_t SetCellSelection(SheetRec* sheet, int16_t top, int16_t left, int16_t bottom, int16_t right);
// The region becomes the selection's screen region, each rectangle cut to the visible cells.
void MakeSelection(DocWindow window, RgnHandle region);
// Adds the window rectangle of an exclusive cell rectangle to the region.
void AddCells(RgnHandle region, const CellRect* cells);
// Appends the rectangle to the further-selection list (append), or overwrites the last one.
void AddToSelection(Handle extra, const CellRect* rect, Boolean append);
// The cell under a large point: row = v / row height; the column whose edges hold h (-1 left of 0);
// the column is left unchanged when h lies past edge 255.
void LPointToCell(DocWindow window, int32_t v, int32_t h, CellPos* cell);
// The visible cells of the sheet in the measured window, exclusive; the left column is 0.
void GetVisibleCells(const SheetRec* sheet, CellRect* out);
// The window rectangle of an inclusive cell rectangle in the current document window, 1 smaller at the
// bottom and right.
void MakeCellsRect(const CellRect* cells, Rect* out);

// The rectangle becomes the selection and its top-left the current cell.
void MoveCellSelectionTo(const CellRect* rect, Boolean showNew, Boolean hideOld);
// One keyboard step of the current cell (dx, dy each -1, 0 or 1).
void MoveCellSelection(DocWindow window, int16_t dx, int16_t dy);
// The current cell kept to columns 0-254 and rows 0-32000.
void ClampSelection();
// Scrolls the data window so that the cell shows: one line for a single step onto a cell just outside the
// view, else a jump of both bars.
void ScrollCellIntoView(DocWindow window, CellPos cell, int16_t dx, int16_t dy);
// The format and the format extra of the sample cell (the current cell; row and column 1 instead of the
// title row and column of a larger single selection).
CellFormat GetCurCellFormat();
int32_t GetCurCellLCID();
