// PrintOutput.cpp - the output drivers that print: OutputQDClass, which runs the base driver's pages through
// the printing session of a print record, and OutputPDFClass, which prints one area as one page of its own
// size to a PDF or PostScript file through a session of the generic printer.
//
// OutputPDFClass's session objects are file statics: one run at a time. Its destination is made in
// kOutInitDoc (so that a folder that takes no file is told at once) and is written whole by the session when
// the document ends; a run that never wrote it removes the empty file it made.
#include "document/slides/OutputDrivers.h"
#include "document/slides/PdfEpsOutput.h"

#include "chart/objects/ChartObjects.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/color/PaletteOptimize.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "UI_Sources/UIFile/File7Class.h"
#include "framework/FileClass.h"
#include "framework/WindowState.h"
#include "shell/printing/Printing.h"
#include "toolbox/files/Files.h"

#include <unistd.h>

#include <string>

namespace {

// Two message-driven drivers share OutputClass as their base: each handles a few messages itself
// and passes the others down. The first wraps the base's document and page steps in the matching
// calls on a print record. The second keeps its session in stRun from kOutInitDoc to
// kOutDisposeDoc, and OutputPDF sends it the messages in order: init, open, image, close page,
// close document, dispose. Errors travel in the record's lastError, because the two drivers give
// their answers opposite meanings: 1 is success when the first opens a document, 0 when the second
// does.
constexpr int16_t kCannotCreateAlert = 121;
constexpr OSType kEPSFileType = FOUR_CHAR_CODE("EPSF");
constexpr OSType kPDFFileType = FOUR_CHAR_CODE("PDF ");
constexpr OSType kAnyCreator = FOUR_CHAR_CODE("????");

// Clamps instead of casting, so that a wide status cannot wrap into success: -65536 cast to 16
// bits would be 0, but here it becomes -32768.
int16_t Narrow(OSStatus status) { return int16_t(status < INT16_MIN ? INT16_MIN : status > INT16_MAX ? INT16_MAX : status); }

// ---- OutputQDClass ------------------------------------------------------------------------------------------

// The base pagination first: without it the walk would know no pages (the grid and page size stay zero).
int16_t QDOpenDoc(OutputRec* output)
{
    OutputClass(kOutOpenDoc, 0, output);
    // Set after the base call, so that this message stands whatever the base driver stored there.
    output->drawMessage = kMsgDraw;
    output->lastError = POpenDocument(output->printInfo);
    return output->lastError == 0 ? 1 : 0;
}

int16_t QDOpenPage(OutputRec* output)
{
    if (!OutputClass(kOutOpenPage, 0, output))
        return 0;   // skipped: no printer page is begun
    output->lastError = POpenPage(output->printInfo);
    if (output->lastError != 0)
        return 0;
    // The page is drawn into the page's own port.
    void* port = nullptr;
    if (PMSessionGetGraphicsContext(output->printInfo->session, kPMGraphicsContextQuickDraw, &port) == noErr)
        SetPort(static_cast<CGrafPtr>(port));
    return 1;
}

int16_t QDClosePage(OutputRec* output)
{
    // The base's answer is what the caller gets, so it is kept before the printer page is closed;
    // a failure to close shows only in lastError.
    const int16_t next = OutputClass(kOutClosePage, 0, output);
    output->lastError = PClosePage(output->printInfo);
    return next;
}

int16_t QDCloseDoc(OutputRec* output)
{
    OutputClass(kOutCloseDoc, 0, output);
    output->lastError = PCloseDocument(output->printInfo);
    if (!ShowNoWindows)
        OptimizeColors(output->window, 0, nullptr);
    return output->lastError == 0 ? 1 : 0;
}

// ---- OutputPDFClass ------------------------------------------------------------------------------------------

struct PDFRun {
    PMPrinter printer;
    PMPrintSession session;
    PMPrintSettings settings;
    PMPageFormat format;
    PMRect paperRect;
    // The port that was current before the page began; PDFClosePage puts it back when it is not
    // null.
    GrafPtr savedPort = nullptr;
    std::string path;        // the destination
    bool created = false;    // the destination file was made by this run
    bool written = false;    // the session wrote it
};
// Reset at both ends of a run, so no path, flag or object carries over from one export to the
// next.
PDFRun stRun;

bool IsPostScript(CFStringRef format)
{
    // A null format counts as not PostScript, so the file then gets the PDF type.
    return format && CFStringCompare(format, CFSTR("application/postscript"), 0) == kCFCompareEqualTo;
}

// Releases in the reverse order of creation. Clearing the fields lets it run twice: a failed
// PDFInitDoc calls it, and PDFDisposeDoc calls it again.
void ReleaseRun()
{
    for (PMObject o : {PMObject(stRun.format), PMObject(stRun.settings), PMObject(stRun.session), PMObject(stRun.printer)})
        if (o.Id())
            PMRelease(o);
    stRun.format = nullptr;
    stRun.settings = nullptr;
    stRun.session = nullptr;
    stRun.printer = nullptr;
}

// The destination file made, and the session told to write there.
OSStatus MakeDestination(OutputRec* output)
{
    FileParamRec* file = output->destFile;
    if (!file)
        return paramErr;
    file->fileCreator = kAnyCreator;
    file->fileType = IsPostScript(output->docFormat) ? kEPSFileType : kPDFFileType;
    // Has to be asked before the file is created, since afterwards the file exists either way and
    // PDFDisposeDoc could no longer tell a new file from the user's own.
    const bool existed = FSpMakeFSRef(&file->spec, nullptr) == noErr;
    if (!FileClass(kMsgCreateFile, output->window, file)) {
        ShowError(kCannotCreateAlert, 0);
        // Falls back to ioErr so that a failed creation never answers 0, which PDFInitDoc would
        // take for success.
        return LastFileError ? OSStatus(LastFileError) : OSStatus(ioErr);
    }
    stRun.created = !existed;
    // An FSRef can only be made for a file that exists, so this waits until the file has been
    // created.
    FSRef ref{};
    if (const OSErr err = FSpMakeFSRef(&file->spec, &ref))
        return err;
    UInt8 path[4096];
    if (const OSErr err = FSRefMakePath(&ref, path, sizeof path))
        return err;
    stRun.path = reinterpret_cast<const char*>(path);
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, path, CFIndex(stRun.path.size()), false);
    if (!url)
        return ioErr;
    OSStatus err = PMSessionSetDestination(stRun.session, stRun.settings, kPMDestinationFile, output->docFormat, url);
    CFRelease(url);
    if (err == noErr)
        err = PMSessionValidatePrintSettings(stRun.session, stRun.settings, nullptr);
    return err;
}

int16_t PDFInitDoc(DocWindow window, OutputRec* output)
{
    // The caller's fields are set aside here and put back after the base driver's initialisation,
    // which works on the same record.
    FileParamRec* const destFile = output->destFile;
    const CFStringRef docFormat = output->docFormat;
    const LargeRectRec pageFrame = output->pageFrame;
    const Rect bounds = output->bounds;
    const int16_t withLayers = output->withLayers, selectedOnly = output->selectedOnly;
    OutputClass(kOutInitDoc, window, output);
    output->destFile = destFile;
    output->docFormat = docFormat;
    output->pageFrame = pageFrame;
    output->bounds = bounds;
    output->withLayers = withLayers;
    output->selectedOnly = selectedOnly;
    // Objects from a run that was never disposed are released before the assignment below drops
    // the references to them.
    ReleaseRun();
    stRun = PDFRun{};
    OSStatus err = PMCreateGenericPrinter(&stRun.printer);
    if (err == noErr)
        err = PMCreateSession(&stRun.session);
    // From here each step runs only while err is still noErr, so the first failure is the one
    // reported.
    if (err == noErr && (err = PMPrinterSetDefault(stRun.printer)) == noErr)
        err = PMSessionSetCurrentPMPrinter(stRun.session, stRun.printer);
    if (err == noErr && (err = PMCreatePrintSettings(&stRun.settings)) == noErr)
        err = PMSessionDefaultPrintSettings(stRun.session, stRun.settings);
    Boolean supported = false;
    // An unsupported format is no error to the session: the call succeeds with supported false,
    // and is turned into a failure here.
    if (err == noErr && (err = PMSessionIsDocumentFormatSupported(stRun.session, docFormat, &supported)) == noErr &&
        !supported)
        err = kPMNotImplemented;
    // Comes last, so that a missing printer or an unsupported format is found before any file is
    // created.
    if (err == noErr)
        err = MakeDestination(output);
    // Only the session objects go here; path and created stay in stRun, because PDFDisposeDoc
    // needs them to remove the new file.
    if (err != noErr) {
        ReleaseRun();
        output->lastError = Narrow(err);
    }
    return Narrow(err);
}

int16_t PDFOpenDoc(OutputRec* output)
{
    OpenAreaDocument(output);
    const Rect& b = output->bounds;
    // Both rectangles run top, left, bottom, right. Bounds of {100, 50, 300, 450} make a paper 400
    // wide and 200 high.
    stRun.paperRect = {double(b.top), double(b.left), double(b.bottom), double(b.right)};
    // A paper the size of the area, without margins.
    const PMPaperMargins none{};
    PMPaper paper;
    OSStatus err = PMPaperCreateCustom(stRun.printer, CFSTR("corvantine custom"), CFSTR("corvantine custom"),
                                       stRun.paperRect.right - stRun.paperRect.left,
                                       stRun.paperRect.bottom - stRun.paperRect.top, &none, &paper);
    if (err == noErr) {
        err = PMCreatePageFormatWithPMPaper(&stRun.format, paper);
        // The paper is released whether or not a page format came of it.
        PMRelease(paper);
    }
    if (err == noErr)
        err = PMSessionValidatePageFormat(stRun.session, stRun.format, nullptr);
    if (err == noErr) {
        // The rectangle of the validated format replaces the one taken from bounds, and
        // PDFImagePage begins its page with it.
        PMGetUnadjustedPaperRect(stRun.format, &stRun.paperRect);
        err = PMSessionBeginDocumentNoDialog(stRun.session, stRun.settings, stRun.format);
    }
    if (err != noErr)
        output->lastError = Narrow(err);
    return Narrow(err);
}

int16_t PDFImagePage(OutputRec* output)
{
    // Taken before the page begins, because SetPort below replaces the current port.
    GetPort(&stRun.savedPort);
    OSStatus err = PMSessionBeginPageNoDialog(stRun.session, stRun.format, &stRun.paperRect);
    void* port = nullptr;
    if (err == noErr)
        err = PMSessionGetGraphicsContext(stRun.session, kPMGraphicsContextQuickDraw, &port);
    // Nothing is imaged without the page's port; the elements would otherwise draw into whichever
    // port was current.
    if (err == noErr) {
        SetPort(static_cast<CGrafPtr>(port));
        OutputClass(kOutImagePage, 0, output);
    }
    if (err != noErr)
        output->lastError = Narrow(err);
    return Narrow(err);
}

int16_t PDFClosePage(OutputRec* output)
{
    OutputClass(kOutClosePage, 0, output);
    const OSStatus err = PMSessionEndPageNoDialog(stRun.session);
    // Drawing goes back to the earlier port once the page whose port was in use has ended.
    if (stRun.savedPort)
        SetPort(stRun.savedPort);
    return Narrow(err);
}

int16_t PDFCloseDoc(OutputRec* output)
{
    const OSStatus err = PMSessionEndDocumentNoDialog(stRun.session);
    // The session writes the file as the document ends, so this status decides whether
    // PDFDisposeDoc keeps a file the run created.
    stRun.written = err == noErr;
    if (err != noErr)
        output->lastError = Narrow(err);
    OutputClass(kOutCloseDoc, 0, output);
    // The record gets a very large frame again, and the drawing globals, which outlive the run,
    // follow it with zero offsets, so later drawing is not tied to the exported area.
    output->pageFrame = {-100000, -100000, 400000, 400000};
    output->pageOrigin = LargeZero;
    pageRect = output->pageFrame;
    PrintingOrigin = LargeZero;
    XPrintOffset = LargeZero;
    return Narrow(err);
}

int16_t PDFDisposeDoc(OutputRec* output)
{
    OutputClass(kOutDisposeDoc, 0, output);
    ReleaseRun();
    // A file that existed before the run is left in place even on failure. The test reads stRun,
    // so it must precede the reset below.
    if (stRun.created && !stRun.written && !stRun.path.empty())
        ::unlink(stRun.path.c_str());   // the empty file this run made, never written
    stRun = PDFRun{};
    return 0;
}

}   // namespace

int16_t OutputQDClass(int16_t message, DocWindow window, OutputRec* output)
{
    if (!output)
        return 0;
    switch (message) {
    case kOutOpenDoc: return QDOpenDoc(output);
    case kOutOpenPage: return QDOpenPage(output);
    case kOutClosePage: return QDClosePage(output);
    case kOutCloseDoc: return QDCloseDoc(output);
    default: return OutputClass(message, window, output);
    }
}

int16_t OutputPDFClass(int16_t message, DocWindow window, OutputRec* output)
{
    // Not 0 as in OutputQDClass: for this driver 0 means success.
    if (!output)
        return paramErr;
    switch (message) {
    case kOutInitDoc: return PDFInitDoc(window, output);
    case kOutOpenDoc: return PDFOpenDoc(output);
    case kOutImagePage: return PDFImagePage(output);
    case kOutClosePage: return PDFClosePage(output);
    case kOutCloseDoc: return PDFCloseDoc(output);
    case kOutDisposeDoc: return PDFDisposeDoc(output);
    default: return OutputClass(message, window, output);
    }
}

int16_t OutputPDF(DocWindow window, OutputRec* output)
{
    // Any initialisation error is folded into 1; the actual status is in lastError.
    int16_t result = OutputPDFClass(kOutInitDoc, window, output) ? 1 : 0;
    if (result == 0) {
        OutputPDFClass(kOutOpenDoc, 0, output);
        if (output->lastError)
            result = output->lastError;
    }
    // Once the document is open, page and document are closed even if imaging failed, and the
    // first error is the one returned.
    if (result == 0) {
        OutputPDFClass(kOutImagePage, 0, output);
        if (output->lastError)
            result = output->lastError;
        OutputPDFClass(kOutClosePage, 0, output);
        OutputPDFClass(kOutCloseDoc, 0, output);
        if (output->lastError && result == 0)
            result = output->lastError;
    }
    // Sent on every path, also after a failed start, because it removes the empty file and resets
    // stRun.
    OutputPDFClass(kOutDisposeDoc, 0, output);
    return result;
}
