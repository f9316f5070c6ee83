// DrawingPrinting.h - printing drawing pages: choosing the pages of a job by the print mark of their drawing
// records, and the drawing page's answer to kMsgPrint, which prints the marked pages one after the other
// through the QuickDraw output driver inside the print record's session.
//
// | function / global                              | status | built by |
// |------------------------------------------------|--------|----------|
// | drawing_pages::PrintProc                       | built  |          |
// | MarkPagesForPrinting, ClearPrintingMarks       | built  |          |
//
// The print marks (kDrawRecMarkedForOutput) live only during one PrintProc: they are set before and cleared
// after every job. While a page prints the window shows it at 1:1; the page in front before the job is in
// front again afterwards. Main thread only.
#pragma once

#include "core/DocList.h"
#include "shell/printing/Printing.h"

#include <cstdint>

// Marks drawing records of the current notebook for printing, walking them in notebook order with a counter
// n from 0. kind 0 (drawing pages): a record not yet shown (0x20) counts but is not marked, backgrounds and
// layouts are neither counted nor marked; kind 1 only backgrounds take part, kind 5 only layouts, any other
// kind every record. A record that takes part is marked when it is the record of id (id > 0; the walk then
// stops) or, for id <= 0, when first <= n <= last; then n counts on.
void MarkPagesForPrinting(int16_t kind, int16_t id, uint32_t first, uint32_t last);
// Clears the print mark of every drawing record of the current notebook.
void ClearPrintingMarks();

namespace drawing_pages {

// kMsgPrint of the drawing page classes. The record's printFlag is the job's mode: 0 the caller has marked
// the pages, 1 the print dialog chose them (the settings' page range counts drawing pages), 2 the page in
// front only; print option 0x40 (or the print-only-current key of the settings) prints the page in front
// whatever the range. Each marked page prints its sheets at 1:1 with the header and footer; the first error
// of the session or of a step ends the job and is shown, except the user's cancelling. 1 when everything
// printed, else 0.
int16_t PrintProc(DocWindow window, QVPrintInfo* record);

}  // namespace drawing_pages
