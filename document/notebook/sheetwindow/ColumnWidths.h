// ColumnWidths.h - the dividers of the column-label strip: finding the one under the pointer, dragging it
// to change a column's width (or the row-label column's), and setting a column's width; inserting and
// deleting whole rows and columns, and transposing the sheet (RowsAndColumns.cpp).
//
// | function                                             | status  | built by                     |
// |------------------------------------------------------|---------|------------------------------|
// | IsCursorOnLine, TrackColWidth, DrawDragLine          | built   |                              |
// | ChangeColWidth                                       | built   |                              |
// | InsertSpace, DeleteSpace, Transpose                  | built   |                              |
//
// Dividers are numbered 1 to 256: divider d is the sheet's column edge d - 1, so divider 1 separates the
// row labels from column 0 and divider d + 1 is the right edge of column d. ChangeColWidth numbers columns
// the same way from 1: its column n is the sheet's column n - 1, spanning edges n - 1 to n.
#pragma once

#include "framework/WindowEvents.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

// The divider within 2 points (512 LCS) of a window-local point in the column-label strip: from 2 points
// left of an edge up to, not including, 2 points right of it. 0 elsewhere.
int16_t IsCursorOnLine(DocWindow window, Point where);
// Follows the mouse from start while the button is down with a gray XOR line between the left limit (4
// pixels right of the column's left edge) and the cell area's right, then applies the width. Divider 1
// sets the row-label width (never below what the widest row label needs); a column among selected whole
// columns gives its width to each of them. A release where the press was changes nothing.
void TrackColWidth(DocWindow window, Point start, int16_t divider);
// A vertical line at x from rect's top to its bottom with the current pen.
void DrawDragLine(int16_t x, const Rect* rect);
// Column (1 to 256) becomes width LCS wide, every later edge moving with it; the window is invalidated
// from the label strip down and its scroll bars follow the document's new width. 1.
int16_t ChangeColWidth(DocWindow window, int16_t column, int32_t width);

// Inserts empty rows (or whole columns, when whole columns are selected) in place of the selection, as many
// as it spans, moving the cells (and, for columns, the column formulas) after it. An insertion that would
// push a cell past row 31999 or a cell or formula past column 255 is refused with a beep; store errors are
// reported (error kind 15) and leave the sheet as it was. 1.
int16_t InsertSpace(DocWindow window);
// Deletes the selected rows (or whole columns), the later cells and formulas moving up or left; asks first
// (alert 24) when charts use the columns from the selection's left on. Deleting every row or column the
// store holds clears the cells instead. 0 when deleted, 1 when nothing was done (the selection lies past
// the used cells, or the user said no).
int16_t DeleteSpace(DocWindow window);
// Exchanges the sheet's rows and columns: row r, column c goes to row c, column r. Asks first when charts
// use the sheet (alert 24) and when rows past the 255th would be lost (alert 48). 0 when transposed; 1 when
// the typed text could not be stored or the user said no; a store error otherwise (the sheet unchanged).
int16_t Transpose(DocWindow window);
