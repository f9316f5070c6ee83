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

#include "toolbox/menus/Menus.h"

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

// ---- Menu commands not built yet -----------------------------------------------------------------------
// Least slices of the menu-command table's rows, until services (printing sessions), application shell (page set-up, printing and export) builds them: each check answers 0, so its item
// is disabled (and the command refused with a beep if it comes anyway); each command does nothing and
// answers 0.
int16_t ExportItemCheck(MenuRef menu, uint32_t command);
int16_t NSExportItemDo(uint32_t command);
int16_t PageSetupItemCheck(MenuRef menu, uint32_t command);
int16_t PageSetupItemDo(uint32_t command);
int16_t PrintItemCheck(MenuRef menu, uint32_t command);
