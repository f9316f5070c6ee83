// Printing.cpp - the printing context, until printing sessions exist.
#include "shell/Printing.h"

#include "toolbox/quickdraw/PortSurface.h"

#include <cairo-pdf.h>
#include <cairo.h>

namespace {

constexpr OSStatus kPrintNoPort = -1;        // the session has no drawing port
constexpr OSStatus kPrintNoDocument = -2;    // a page outside a begun document
constexpr OSStatus kPrintFileError = -36;    // the PDF file could not be made or written (I/O error)

cairo_surface_t* Pdf(const PrintRec* record) { return static_cast<cairo_surface_t*>(record->pdf); }

bool Failed(cairo_surface_t* surface) { return cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS; }

}   // namespace

// Raises the first page before comparing the last with it, so the last page is measured against a
// valid start: 0 to 0 becomes 1 to 1, and 5 to 2 becomes 5 to 5.
void ValidatePrintRecord(PrintRec* record)
{
    if (!record)
        return;
    if (record->firstPage < 1)
        record->firstPage = 1;
    if (record->lastPage < record->firstPage)
        record->lastPage = record->firstPage;
}

OSStatus POpenDocument(PrintRec* record)
{
    if (!record || !record->port)
        return kPrintNoPort;
    record->pagesClosed = 0;
    // Without a path the run still succeeds: pages are drawn into the port and counted, and pdf
    // stays null.
    if (!record->pdfPath)
        return noErr;
    // The PDF surface measures in points, so a port of 612 by 792 pixels gives a page of 612 by
    // 792 points.
    const double width = QDPortPixelWidth(record->port), height = QDPortPixelHeight(record->port);
    cairo_surface_t* pdf = cairo_pdf_surface_create(record->pdfPath, width, height);
    if (Failed(pdf)) {
        // Cairo answers a failed creation with an error surface, not null, and that surface is
        // still released here.
        cairo_surface_destroy(pdf);
        return kPrintFileError;
    }
    record->pdf = pdf;
    return noErr;
}

OSStatus POpenPage(PrintRec* record)
{
    if (!record || !record->port)
        return kPrintNoPort;
    // A path without a surface means that POpenDocument has not succeeded or that the document is
    // already closed.
    if (record->pdfPath && !record->pdf)
        return kPrintNoDocument;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(record->port);
    Rect all{};
    GetPortBounds(record->port, &all);
    // The clip is widened to the whole port first, since EraseRect paints only inside it and a
    // narrower clip would leave parts of the previous page.
    ClipRect(&all);
    EraseRect(&all);
    SetPort(saved);
    return noErr;
}

int16_t PClosePage(PrintRec* record)
{
    if (!record || !record->port)
        return 1;
    if (cairo_surface_t* pdf = Pdf(record)) {
        cairo_surface_t* pixels = QDPortBeginCairo(record->port);
        if (!pixels)
            return 1;
        cairo_t* cr = cairo_create(pdf);
        cairo_set_source_surface(cr, pixels, 0, 0);
        cairo_paint(cr);
        cairo_show_page(cr);
        // Both statuses are read before cairo_destroy, which may free the context; a failed page
        // is not counted in pagesClosed.
        const bool bad = cairo_status(cr) != CAIRO_STATUS_SUCCESS || Failed(pdf);
        cairo_destroy(cr);
        QDPortEndCairo(record->port);
        if (bad)
            return 1;
    }
    ++record->pagesClosed;
    return 0;
}

int16_t PCloseDocument(PrintRec* record)
{
    if (!record)
        return 1;
    cairo_surface_t* pdf = Pdf(record);
    // Cleared before any return, so a second close cannot release the surface twice.
    record->pdf = nullptr;
    if (!pdf)
        return record->pdfPath ? 1 : 0;
    // Finishing writes out the rest of the file, so late write errors show in the status only
    // after it.
    cairo_surface_finish(pdf);
    const bool bad = Failed(pdf);
    cairo_surface_destroy(pdf);
    return bad ? 1 : 0;
}

OSStatus PrintSessionError(const PrintRec* record) { return record ? record->sessionError : kPrintNoPort; }

OSStatus PrintSessionPort(const PrintRec* record, CGrafPtr* port)
{
    *port = record ? record->port : nullptr;
    return *port ? noErr : kPrintNoPort;
}

void PrintPageRect(const PrintRec* record, Rect* out) { *out = record ? record->pageRect : Rect{}; }
int16_t PrintFirstPage(const PrintRec* record) { return record ? record->firstPage : 1; }
// A null record gives the range 1 to 0, which is empty.
int16_t PrintLastPage(const PrintRec* record) { return record ? record->lastPage : 0; }


OSStatus OpenPrinter(PrinterRec*) { return -1; }

void ClosePrinter(PrinterRec*) {}

void PageFromPrintInfo(Handle, Rect* out)
{
    if (out)
        *out = Rect{};
}

int16_t PrintItemDo(uint32_t) { return 0; }

// Menu commands not built yet (see the header).
int16_t ExportItemCheck(MenuRef, uint32_t) { return 0; }
int16_t NSExportItemDo(uint32_t) { return 0; }
int16_t PageSetupItemCheck(MenuRef, uint32_t) { return 0; }
int16_t PageSetupItemDo(uint32_t) { return 0; }
int16_t PrintItemCheck(MenuRef, uint32_t) { return 0; }
