// PdfEpsOutput.cpp - the PDF and EPS output driver and its export view.
#include "document/slides/PdfEpsOutput.h"

#include "drawing/core/DrawingSetup.h"
#include "drawing/core/QuartzSwitch.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/StringUtilities.h"
#include "framework/WindowState.h"
#include "toolbox/cf/CFData.h"
#include "toolbox/cf/CFURL.h"
#include "toolbox/files/Files.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/CGImage.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int16_t kCannotCreateAlert = 121;
constexpr OSType kEPSFileType = FOUR_CHAR_CODE("EPSF");
constexpr OSType kPDFFileType = FOUR_CHAR_CODE("PDF ");
constexpr OSType kAnyCreator = FOUR_CHAR_CODE("????");

bool IsPostScript(CFStringRef format)
{
    return format && CFStringCompare(format, CFSTR("application/postscript"), 0) == kCFCompareEqualTo;
}

// Draws the record's page into the context with the port's bounds as the page's QuickDraw frame: the
// context and port are held as the window's drawing context while the base driver images the page (so the
// elements draw into it and nothing opens another), then the window's own come back.
int16_t ImageTable(DocWindow window, CGContextRef context, CGrafPtr port, OutputRec* output)
{
    WStateHandle state = GetWindowState(window);
    if (!window || !state)
        return 0;
    const CGContextRef contextWas = (**state).quartzContext;
    const CGrafPtr quartzPortWas = (**state).quartzPort;
    const uint8_t quartzWas = GetQuartzAvailable();
    GrafPtr portWas = nullptr;
    GetPort(&portWas);

    CGContextSaveGState(context);
    (**state).quartzContext = context;
    (**state).quartzPort = port;
    SetQuartzAvailable(1);
    SetPort(port);
    const int16_t result = OutputClass(kOutImagePage, 0, output);
    SetPort(portWas);
    SetQuartzAvailable(quartzWas);
    if ((state = GetWindowState(window))) {
        (**state).quartzContext = contextWas;
        (**state).quartzPort = quartzPortWas;
    }
    CGContextRestoreGState(context);
    CGContextFlush(context);
    return result;
}

// The code of a failed write, its system error kept for the words that tell it (FSLastSystemError).
OSErr WriteError(int error)
{
    return FSNoteWriteErrno(error);
}

// The view whose only content is the exported area: asked for its PDF or EPS data, it makes a one-page
// document of its frame and draws the window's elements into it through a QuickDraw world of the area's
// size (the frame the drawing core maps into the context).
class ExportView {
public:
    static ExportView* initWithFrame(CGRect frame, DocWindow window, OutputRec* data)
    {
        const Rect r = {0, 0, int16_t(std::trunc(frame.size.height)), int16_t(std::trunc(frame.size.width))};
        if (r.bottom < 1 || r.right < 1)
            return nullptr;   // an empty area makes no page
        GWorldPtr world = nullptr;
        if (NewGWorld(&world, 32, &r, nullptr, nullptr, 0) != noErr || !world)
            return nullptr;
        auto* view = new ExportView;
        view->frame_ = frame;
        view->outputData_ = data;
        view->docWindow_ = window;
        view->qdPort_ = world;
        return view;
    }
    ~ExportView()
    {
        if (qdPort_)
            DisposeGWorld(qdPort_);
        qdPort_ = nullptr;
    }
    ExportView(const ExportView&) = delete;
    ExportView& operator=(const ExportView&) = delete;

    CGRect frame() const { return frame_; }
    // The view's space is the document's own, y up from the page's bottom-left (not flipped); the drawing
    // core maps the elements' QuickDraw frame (the port's bounds, y down) into it. Opaque: the page shows
    // the elements only, over nothing drawn behind them.
    bool isFlipped() const { return false; }
    bool isOpaque() const { return true; }
    // Writes the document of rect to the file: the bytes stream into it as the page is made (a large
    // page's document is never held whole in memory). noErr, or the error of the first failed write.
    OSErr WriteInsideRect(CGRect rect, bool eps, FILE* file)
    {
        StreamedFile stream{file};
        const CGDataConsumerCallbacks callbacks = {PutBytes, nullptr};
        CGDataConsumerRef consumer = CGDataConsumerCreate(&stream, &callbacks);
        CGContextRef context = nullptr;
        if (consumer)
            context = eps ? CGEPSContextCreate(consumer, &rect) : CGPDFContextCreate(consumer, &rect);
        OSStatus written = context ? noErr : ioErr;
        if (context) {
            CGContextBeginPage(context, &rect);
            drawRect(context);
            CGContextEndPage(context);
            CGPDFContextClose(context);
            written = CGContextGetWriteError(context);
            CGContextRelease(context);
        }
        if (consumer)
            CGDataConsumerRelease(consumer);
        if (stream.error != 0)
            return WriteError(stream.error);
        if (written != noErr || stream.bytes == 0)
            return ioErr;   // no document: nothing is written
        return noErr;
    }

    // Draws the page into a context the caller made (a bitmap of the page, say), nothing written.
    void DrawInto(CGContextRef context) { drawRect(context); }

private:
    ExportView() = default;

    void drawRect(CGContextRef context)
    {
        if (!context)
            return;
        Rect r = outputData_->bounds;
        OffsetRect(&r, int16_t(-r.left), int16_t(-r.top));
        SetPortBounds(qdPort_, &r);
        ImageTable(docWindow_, context, qdPort_, outputData_);
    }

    // The file a document streams into: the bytes written and the error of the first failed write.
    struct StreamedFile {
        FILE* file = nullptr;
        size_t bytes = 0;
        int error = 0;
    };
    static size_t PutBytes(void* info, const void* buffer, size_t count)
    {
        auto* stream = static_cast<StreamedFile*>(info);
        if (stream->error != 0)
            return 0;
        if (std::fwrite(buffer, 1, count, stream->file) != count) {
            stream->error = errno ? errno : EIO;
            return 0;
        }
        stream->bytes += count;
        return count;
    }

    CGRect frame_{};
    OutputRec* outputData_ = nullptr;
    DocWindow docWindow_ = 0;
    GWorldPtr qdPort_ = nullptr;
};

ExportView* stExportView = nullptr;

std::string PathOfRef(const FSRef& ref)
{
    UInt8 path[4096];
    return FSRefMakePath(&ref, path, sizeof path) == noErr ? std::string(reinterpret_cast<char*>(path)) : std::string();
}

// The destination's path, after proving that its folder takes a new file (a scratch file is made there and
// removed again): noErr, or the file system's error.
OSErr DestinationPath(const FileParamRec& file, std::string* path)
{
    unsigned char name[256];
    FSSpec probe{};
    OSErr err = fnfErr;
    for (int attempt = 0; attempt < 8 && err == fnfErr; ++attempt) {
        GetTempName(reinterpret_cast<const unsigned char*>("\010.export-"), name);
        err = FSMakeFSSpec(file.spec.vRefNum, file.spec.parID, name, &probe);
        if (err == fnfErr)
            err = FSpCreate(&probe, kAnyCreator, FOUR_CHAR_CODE("TEMP"), 0);
        else if (err == noErr)
            err = fnfErr;   // the name is taken: draw another
    }
    if (err != noErr)
        return err;
    FSRef ref{};
    err = FSpMakeFSRef(&probe, &ref);
    std::string folder = err == noErr ? PathOfRef(ref) : std::string();
    FSpDelete(&probe);
    if (err != noErr)
        return err;
    const size_t slash = folder.rfind('/');
    if (slash == std::string::npos)
        return ioErr;
    folder.resize(slash + 1);
    // An existing destination gives its own path (its leaf may be longer than an FSSpec holds);
    // a new one takes the display name when there is one.
    if (FSpMakeFSRef(&file.spec, &ref) == noErr) {
        *path = PathOfRef(ref);
        return path->empty() ? ioErr : noErr;
    }
    if (file.utf8Name[0])
        *path = folder + std::string(reinterpret_cast<const char*>(file.utf8Name + 1), file.utf8Name[0]);
    else
        *path = folder + std::string(reinterpret_cast<const char*>(file.spec.name + 1), file.spec.name[0]);
    return noErr;
}

// Gives the file at path the output's type and creator.
void SetFileInfo(const OutputRec& output, const std::string& path)
{
    FSSpec written{};
    Str255 pathName;
    if (path.size() <= 255) {
        pathName[0] = uint8_t(path.size());
        std::copy(path.begin(), path.end(), pathName + 1);
        if (FSMakeFSSpec(0, 0, pathName, &written) == noErr) {
            FInfo info{};
            info.fdType = output.destFile->fileType;
            info.fdCreator = output.destFile->fileCreator;
            FSpSetFInfo(&written, &info);   // a volume that keeps no Finder information still has the file
        }
    }
}

// Writes the export view's document over the destination at once: it streams into a new file beside it,
// which is renamed over the destination only when written whole (a file written over keeps its permission
// bits, a new one gets 0644), and the destination gets its type and creator. noErr or the error; a failure
// leaves the destination as it was.
OSErr WriteDestination(const OutputRec& output, ExportView& view)
{
    const std::string path = CFURLPathUTF8(output.destURL);
    if (path.empty())
        return fnfErr;
    std::string temporary = path + ".XXXXXX";
    errno = 0;
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return WriteError(errno);
    struct stat existing {};
    const mode_t mode = ::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) ? existing.st_mode & 07777
                                                                                          : 0644;
    OSErr err = ::fchmod(fd, mode) == 0 ? OSErr(noErr) : WriteError(errno);
    FILE* file = err == noErr ? ::fdopen(fd, "wb") : nullptr;
    if (!file) {
        if (err == noErr)
            err = WriteError(errno);
        ::close(fd);
        ::unlink(temporary.c_str());
        return err;
    }
    err = view.WriteInsideRect(view.frame(), IsPostScript(output.docFormat), file);
    errno = 0;
    if (err == noErr && (std::fflush(file) != 0 || ::fsync(fd) != 0))
        err = WriteError(errno);
    if (std::fclose(file) != 0 && err == noErr)
        err = WriteError(errno);
    if (err == noErr)
        if (const int error = RenameOverRegularFile(temporary, path))
            err = WriteError(error);
    if (err != noErr) {
        ::unlink(temporary.c_str());
        return err;
    }
    SetFileInfo(output, path);
    return noErr;
}

int16_t InitDoc(DocWindow window, OutputRec* output)
{
    FileParamRec* const destFile = output->destFile;
    const CFStringRef docFormat = output->docFormat;
    const LargeRectRec pageFrame = output->pageFrame;
    const Rect bounds = output->bounds;
    const int16_t withLayers = output->withLayers, selectedOnly = output->selectedOnly;
    CGContextRef const drawInto = output->drawInto;
    OutputClass(kOutInitDoc, window, output);
    output->destFile = destFile;
    output->docFormat = docFormat;
    output->pageFrame = pageFrame;
    output->bounds = bounds;
    output->withLayers = withLayers;
    output->selectedOnly = selectedOnly;
    output->drawInto = drawInto;
    if (drawInto)
        return 0;   // drawn into the caller's context: no file
    if (!destFile)
        return paramErr;
    destFile->fileCreator = kAnyCreator;
    destFile->fileType = IsPostScript(docFormat) ? kEPSFileType : kPDFFileType;
    std::string path;
    const OSErr err = DestinationPath(*destFile, &path);
    if (err != noErr) {
        output->lastError = err;   // the exporter's caller tells why
        ShowError(kCannotCreateAlert, 0);
        return err;
    }
    output->destURL = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path.data()),
                                                              CFIndex(path.size()), false);
    if (!output->destURL) {
        ShowError(kCannotCreateAlert, 0);
        return ioErr;
    }
    return 0;
}


int16_t ImagePage(OutputRec* output)
{
    // no view: nothing is written
    if (stExportView && output->drawInto)
        stExportView->DrawInto(output->drawInto);
    else
        output->lastError = stExportView ? WriteDestination(*output, *stExportView) : OSErr(ioErr);
    return 0;
}

}  // namespace

int16_t OpenAreaDocument(OutputRec* output)
{
    const LargeRectRec frame = output->pageFrame;
    output->startPage = {1, 1};
    WStateHandle state = GetWindowState(output->window);
    output->pageGrid = state ? OutputPageRec{(**state).pagesDown, (**state).pagesAcross} : OutputPageRec{0, 0};
    output->currentPage = output->startPage;
    output->firstPage = 0;
    output->lastPage = kOutLastPageAll;
    output->pageOrigin = LargeZero;
    pageRect = frame;
    output->pageHeight = frame.bottom - frame.top;
    output->pageWidth = frame.right - frame.left;
    XPrintOffset = {-frame.top, -frame.left};
    output->drawMessage = kMsgDraw;
    return 0;
}

int16_t OutputPDFOrEPSClass(int16_t message, DocWindow window, OutputRec* output)
{
    if (!output)
        return paramErr;
    switch (message) {
    case kOutInitDoc:
        return InitDoc(window, output);
    case kOutOpenDoc:
        return OpenAreaDocument(output);
    case kOutOpenPage: {
        const Rect& b = output->bounds;
        const CGRect frame = CGRectMake(0, 0, std::abs(b.right - b.left), std::abs(b.top - b.bottom));
        delete stExportView;
        stExportView = ExportView::initWithFrame(frame, output->window, output);
        return 0;
    }
    case kOutImagePage:
        return ImagePage(output);
    case kOutClosePage:
        return 0;
    case kOutCloseDoc:
        OutputClass(kOutCloseDoc, 0, output);
        output->pageFrame = {-100000, -100000, 400000, 400000};
        output->pageOrigin = LargeZero;
        pageRect = output->pageFrame;
        PrintingOrigin = LargeZero;
        XPrintOffset = LargeZero;
        return 0;
    case kOutDisposeDoc:
        OutputClass(kOutDisposeDoc, 0, output);
        delete stExportView;
        stExportView = nullptr;
        if (output->destURL)
            CFRelease(output->destURL);
        output->destURL = nullptr;
        return 0;
    default:
        return OutputClass(message, 0, output);
    }
}

int16_t OutputPDFOrEPS(DocWindow window, OutputRec* output)
{
    int16_t result = OutputPDFOrEPSClass(kOutInitDoc, window, output) ? 1 : 0;
    auto step = [&](int16_t message) {
        OutputPDFOrEPSClass(message, 0, output);
        if (output->lastError)
            result = output->lastError;
    };
    if (result == 0)
        step(kOutOpenDoc);
    if (result == 0)
        step(kOutOpenPage);
    if (result == 0) {
        step(kOutImagePage);
        OutputPDFOrEPSClass(kOutClosePage, 0, output);
        OutputPDFOrEPSClass(kOutCloseDoc, 0, output);
    }
    OutputPDFOrEPSClass(kOutDisposeDoc, 0, output);
    return result;
}
