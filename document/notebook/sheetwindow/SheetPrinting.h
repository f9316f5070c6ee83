// SheetPrinting.h - printing the data sheet: the used cells cut into pages (whole columns across, a fixed
// number of rows down), printed across first, then down, each page drawn by the ordinary sheet drawing.
//
// | function                                           | status | built by |
// |----------------------------------------------------|--------|----------|
// | PrintProc, SetHPageBreaks, SetVPageBreaks          | built  |          |
// | SetLUpdateRect, SetActiveRect                      | built  |          |
// (isRangeEmpty, which enables Cut, Copy and Clear, is in CellCommands.h.)
//
// Print options (printOptions): 0x4 prints the row and column labels, 0x8 the grid lines; either frames
// each page's cells. While a sheet prints, IAmPrinting is 1 and the drawing skips the scroll bars, the
// edit field and the selection; large coordinates map to the page through PrintingOrigin.
//
// Page breaks across: breaks[k] is the first column of page column k + 1 and the entry after the last
// page the column after the last printed one. A column wider than the page prints alone on its page,
// clipped; no page is left without a column. A page always holds at least one row.
#pragma once

#include "document/notebook/Notebook.h"
#include "drawing/core/LargeCoords.h"
#include "shell/printing/Printing.h"

// Prints the window's current sheet through the session of record, its pages of the settings' range each
// drawn into the page's port, the progress dialog shown meanwhile (unless windows are not shown): true
// when no error occurred and the print was not cancelled; an error other than the user's cancelling is
// shown (alert 13 with its number). The window's active rectangle and the port are restored whatever
// happened. Only the page being printed is drawn at any time.
Boolean PrintProc(DocWindow window, QVPrintInfo* record);
// Groups the columns of range into pages as wide as page (less the row labels with option 0x4): the
// breaks (at most capacity entries) and the count of pages across.
int16_t SetHPageBreaks(DocWindow window, const CellRect* range, const Rect* page, int32_t options, int16_t* breaks,
                       int16_t capacity);
// The rows a page holds (page height less the column labels with option 0x4, at least 1) and the count of
// pages down for range's rows.
int16_t SetVPageBreaks(DocWindow window, const CellRect* range, const Rect* page, int32_t options,
                       int16_t* rowsPerPage);
// The large rectangle of one page (page column and row from 1; rowCount rows in all), grown by 5 points on
// every side into *out; sets PrintingOrigin to its top-left and updateRect to it in page coordinates.
void SetLUpdateRect(DocWindow window, LargeRectRec* out, int32_t options, int16_t pageColumn, int16_t pageRow,
                    const int16_t* breaks, int16_t rowsPerPage, int32_t rowCount);
// The window's active rectangle becomes page, moved in by the label strips with option 0x4.
void SetActiveRect(DocWindow window, int32_t options, const Rect* page);
