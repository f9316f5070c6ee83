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
// | UserSignatureDialog, SetShouldShowHeaderFooter,    | built (dialog 8004); the new record's defaults  |                      |
// | CopyPrintHeaderInfoToUserSignature,                | are not                                         |                      |
// | CopyUserSignatureToPrintHeader, lastLocation       |                                                 |                      |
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

// The working form of a print-header record, as the dialog edits it.
#pragma pack(push, 2)
struct UserSignatureRec {
    int16_t show = 0;            // printed at all
    int16_t position = 9;        // 1 to 9, not 5: the cells of a 3 x 3 grid over the page, row by row
    int16_t dateChoice = 0;      // 0 the moment of printing; 1 to 3 the stored date
    uint8_t showNames = 0;       // the sheet or page name and the document title
    uint8_t allPages = 0;        // the first printed page too
    uint8_t showNumber = 0;      // the page number
    uint8_t numberAfter = 0;     // the number after the text (else before it)
    int32_t date = 0;            // the stored date, seconds since 1904
    uint8_t text[30] = {};       // the text attributes (a TextElement)
    int16_t dateFormat = 0;      // the date's cell format: its high byte the date (low nibble) and time
                                 // (0x70) styles with 0x80; both styles 0 print no date
};
#pragma pack(pop)
static_assert(sizeof(UserSignatureRec) == 46);

// The position the dialog showed last (9 at first).
extern int16_t lastLocation;
// The record's fields into the working form (a record without a position leaves position as it was; one
// outside 1 to 9, or 5, becomes 9), and back (with show off no position is written). The date converts
// between the record's real and the working form's 32-bit integer. Records shorter than 356 bytes are
// left alone.
void CopyPrintHeaderInfoToUserSignature(Handle header, UserSignatureRec* out);
void CopyUserSignatureToPrintHeader(const UserSignatureRec* in, Handle header);
// Sets or clears the notebook option that its pages carry the header or footer.
void SetShouldShowHeaderFooter(DocWindow window, Boolean on);
// The header and footer dialog (8004) for window's document: true when confirmed with OK. For a data or
// drawing window the document's record and its show option then take the choices, the stored date becomes
// now, and the document is marked changed. False, changing nothing, when cancelled or when the document
// has no record.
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
