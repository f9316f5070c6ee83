// Printing.h - the printing context the window framework opens to learn a document's page size.
//
// | function          | status                                              | built by                       |
// |-------------------|-----------------------------------------------------|--------------------------------|
// | OpenPrinter       | least slice: no printer opens (answers -1)          | services (printing sessions and|
// | ClosePrinter      | least slice: nothing to close                       | page set-up)                   |
// | PageFromPrintInfo | least slice: an empty rectangle                     |                                |
// | PrintItemDo       | least slice: prints nothing, answers 0              |                                |
//
// Until printing sessions exist no printer opens, so callers keep what they had.
#pragma once

#include "toolbox/memory/Handles.h"
#include "toolbox/quickdraw/QuickDraw.h"

// The printer record: the print settings and page format handles of a document.
struct PrinterRec {
    Handle printSettings;
    Handle pageFormat;
};

// Opens the printing context for the record; 0 on success.
OSStatus OpenPrinter(PrinterRec* printer);
void ClosePrinter(PrinterRec* printer);
// The printable page rectangle in points.
void PageFromPrintInfo(Handle printSettings, Rect* out);

// The Print command ('prnt'; 'FNRP' with the print dialog for a desktop print request, 'PTNO' without one).
// Least slice until printing sessions exist: prints nothing and answers 0.
int16_t PrintItemDo(uint32_t command);
