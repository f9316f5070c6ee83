// Printing.h - the printing context the window framework opens to learn a document's page size.
//
// | function          | status                                              | built by                       |
// |-------------------|-----------------------------------------------------|--------------------------------|
// | OpenPrinter       | least slice: no printer opens (answers -1)          | services (printing sessions and|
// | ClosePrinter      | least slice: nothing to close                       | page set-up)                   |
// | PageFromPrintInfo | least slice: an empty rectangle                     |                                |
// | PrintItemDo       | least slice: prints nothing, answers 0              |                                |
// | PrintRec, ValidatePrintRecord, POpenDocument,      | least slice of a printing session: pages are    | services (printing   |
// | POpenPage, PClosePage, PCloseDocument,             | drawn into the record's port and, with a PDF    | sessions)            |
// | PrintSessionError, PrintSessionPort,               | path, written as the pages of that file; no     |                      |
// | PrintPageRect, PrintFirstPage, PrintLastPage       | printer or dialog                               |                      |
// | ShouldShowHeaderFooter, GetHeaderFooterLocation,   | built (PrintHeaderFooter.cpp); the header and   | services (headers    |
// | GetHeaderFooterHeight, DrawUserSignature           | footer dialog and the new record's defaults are | and footers: the     |
// |                                                    | not                                             | dialog)              |
// | UserSignatureDialog                                | least slice: no dialog runs, answers false      | the same             |
//
// Until printing sessions exist no printer opens, so callers keep what they had. A print run is given a
// PrintRec whose port is the session's drawing port, 1 pixel a point: each page is drawn into it between
// POpenPage (which erases it) and PClosePage (which sends it on: to the PDF file when one is named).
#pragma once

#include "core/DocList.h"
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

// One printing session: where the pages go and what the print settings ask for. Callers clear it first
// (value-initialize it) and fill port, pageRect and the page range.
struct PrintRec {
    PrinterRec printer{};        // the document's print settings and page format
    CGrafPtr port = nullptr;     // the session's drawing port: each page is drawn here, 1 pixel a point
    Rect pageRect{};             // the page format's adjusted page rectangle, in the port's coordinates
    int16_t firstPage = 1;       // the print settings' page range, from 1; lastPage past the pages
    int16_t lastPage = 0x7FFF;   // there are means "to the end"
    OSStatus sessionError = 0;   // the session's error: non-zero ends a run at its next page
    const char* pdfPath = nullptr;   // with a path, the pages are written there as a PDF document
    void* pdf = nullptr;         // the PDF being written (owned by the run, POpenDocument to PCloseDocument)
    int16_t pagesClosed = 0;     // pages sent on in this run
};

// Brings the page range into order: the first page at least 1, the last at least the first.
void ValidatePrintRecord(PrintRec* record);
// Begins a document: 0, or an error (no port; the PDF file cannot be made) with nothing begun.
OSStatus POpenDocument(PrintRec* record);
// Begins a page, erasing the port: 0, or an error (no document begun).
OSStatus POpenPage(PrintRec* record);
// Ends a page, sending the port's pixels on: 0, or non-zero when the page could not be written.
int16_t PClosePage(PrintRec* record);
// Ends the document (the PDF file finished and closed): 0, or non-zero when it could not be written.
int16_t PCloseDocument(PrintRec* record);
OSStatus PrintSessionError(const PrintRec* record);
// The session's drawing port: noErr, or an error with *port null when it has none.
OSStatus PrintSessionPort(const PrintRec* record, CGrafPtr* port);
void PrintPageRect(const PrintRec* record, Rect* out);
int16_t PrintFirstPage(const PrintRec* record);
int16_t PrintLastPage(const PrintRec* record);

// Headers and footers of printed pages, as the notebook's print-header record describes them (shown when
// the notebook's option 0x4 is set). Locations: 1-3 at the top, 4 and 6 in the middle, 7-9 at the bottom,
// -1 when none is shown; the height is the text's size + 5, 0 when none is shown. DrawUserSignature draws
// the text of page pageNumber (sheet: its SheetRec, whose name goes before the document title) in page,
// except on the first page when the record says so; kind is not used.
Boolean ShouldShowHeaderFooter(DocWindow window);
int16_t GetHeaderFooterLocation(DocWindow window);
int16_t GetHeaderFooterHeight(DocWindow window);
void DrawUserSignature(DocWindow window, const Rect* page, int16_t kind, int16_t pageNumber, Boolean firstPage,
                       const void* sheet);

// The header and footer dialog for window's document: true when confirmed (the document's record and
// its show bit then changed). Least slice until the dialog is built: nothing is shown or changed, false.
Boolean UserSignatureDialog(DocWindow window);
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
