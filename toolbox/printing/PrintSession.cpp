// PrintSession.cpp - sessions: defaults and validation, destinations, and one document at a time drawn page by
// page into a private PDF that is then sent whole.
//
// The document's bytes go into a file opened O_TMPFILE in the private temporary folder (or, where the file
// system cannot, made with mkostemp and unlinked at once): it has no name from the start, so a cancelled,
// failed or killed print leaves nothing behind, and a job is handed on by its descriptor. A file destination
// is written beside the destination under a new name and renamed over it only when complete.
#include "toolbox/printing/Printing.h"

#include "toolbox/printing/PrintingPrivate.h"

#include "toolbox/display/DisplayBackend.h"
#include "toolbox/files/Files.h"
#include "toolbox/quartz/QDContext.h"
#include "toolbox/quickdraw/PortSurface.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

using namespace toolbox_printing;

namespace toolbox_printing {

// The order matters: the CG context ends before the port it draws into, the port before its
// surface, and the surface before the descriptor, because finishing a surface sends its last bytes
// through WriteToSession, which may still write to fd.
SessionRec::~SessionRec()
{
    if (pageContext)
        QDEndCGContext(pagePort, &pageContext);
    if (pagePort)
        DisposePort(pagePort);
    if (surface) {
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
    }
    if (discard)
        cairo_surface_destroy(discard);
    if (fd >= 0)
        ::close(fd);
    // Balances the references taken in PMCreateSession, PMSessionSetCurrentPMPrinter and the begin
    // calls; a session dropped in the middle of a page still holds all four.
    for (PMObject o : {PMObject(printer), PMObject(settings), PMObject(format), PMObject(pageFormat)})
        PMRelease(o);   // an id of nothing is refused harmlessly
}

}   // namespace toolbox_printing

namespace {

// The status of a failed file call; the system's error is kept for the words that tell it
// (FSLastSystemError).
OSStatus ErrnoStatus(int error)
{
    return FSNoteWriteErrno(error);
}

// A file with no name in the private temporary folder, open for reading and writing; -1 and errno.
int NamelessFile()
{
    std::string folder;
    if (GetPrivateTemporaryFolder(&folder) != noErr) {
        // The folder call answers an OSStatus, while the caller reads errno, so one is set here.
        errno = EACCES;
        return -1;
    }
    // With O_TMPFILE, O_EXCL means that the file can never be given a name later through linkat.
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC | O_EXCL, 0600);
    // Only these three errors lead to the named fallback: EOPNOTSUPP comes from a file system
    // without O_TMPFILE, EISDIR or EINVAL from a system that does not know the flag. Anything
    // else, such as a full disk, is answered as it is.
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
    std::string pattern = folder + "/print-XXXXXX";
    const int made = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (made >= 0)
        ::unlink(pattern.c_str());
    return made;
}

// Writes all of data to the document's file; the first error sticks to the session.
void WriteAll(SessionRec* s, const unsigned char* data, size_t length)
{
    while (length > 0 && s->writeError == 0) {
        const ssize_t n = ::write(s->fd, data, length);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes leaves errno unset and would repeat forever, so it is turned into
        // EIO. Once writeError is set, later calls write nothing, which keeps the first cause.
        if (n <= 0) {
            s->writeError = n < 0 ? errno : EIO;
            break;
        }
        data += n;
        length -= size_t(n);
    }
}

// Cairo hands over many small pieces; they are gathered up to this size before a write call is
// made.
constexpr size_t kSessionBufferBytes = 256 * 1024;

// The buffer is emptied even when the write failed, so it cannot grow after an error; the failure
// stays in writeError. clear keeps the capacity for the next pieces.
void FlushSession(SessionRec* s)
{
    WriteAll(s, s->pending.data(), s->pending.size());
    s->pending.clear();
}

// The stream callback of both surface kinds. Bytes must reach the file in order, so what is
// pending goes out before a large piece is written directly. With 200 KiB pending, a piece of 100
// KiB first flushes the 200 and is then buffered; a piece of 300 KiB flushes and goes straight to
// the file. The buffer thus never outgrows what was reserved at the document's begin.
cairo_status_t WriteToSession(void* closure, const unsigned char* data, unsigned int length)
{
    auto* s = static_cast<SessionRec*>(closure);
    if (s->writeError == 0) {
        if (s->pending.size() + length > kSessionBufferBytes)
            FlushSession(s);
        if (length >= kSessionBufferBytes)
            WriteAll(s, data, length);
        else
            s->pending.insert(s->pending.end(), data, data + length);
    }
    // An error answered here puts the cairo surface into an error state as well; the errno itself
    // is only in writeError.
    return s->writeError ? CAIRO_STATUS_WRITE_ERROR : CAIRO_STATUS_SUCCESS;
}

// Decides which cairo calls fit the surface: the cairo_ps_ and cairo_pdf_ functions each accept
// only their own kind. Every other combination is written as PDF.
bool PostScript(const SessionRec& s)
{
    return s.destination == kPMDestinationFile && s.destinationFormat == kPMDocumentFormatPostScript;
}

// Copies the document into path: a new file beside it, renamed over it once written whole (an existing
// file keeps its permission bits, a new one gets 0644; anything but a regular file there is left alone).
OSStatus WriteDestination(int fd, const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    // The folder part by example: "a/b.pdf" gives "a", "/b.pdf" gives "/" (the slash is at 0, so
    // one character is kept), and "b.pdf" gives ".".
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash ? slash : 1);
    // Made in the destination's own folder because a rename replaces a file in one step only
    // within one file system. mkostemp needs the six X at the very end.
    std::string temporary = path + ".XXXXXX";
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return dirNFErr;
    const int out = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (out < 0)
        return ErrnoStatus(errno);
    struct stat existing {};
    // The mask drops the file type bits of st_mode and keeps the permissions with setuid, setgid
    // and sticky.
    const mode_t mode = ::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) ? existing.st_mode & 07777
                                                                                         : 0644;
    // mkostemp creates the file with 0600, so the mode is set explicitly; fchmod, unlike a mode
    // given at creation, is not narrowed by the umask.
    int error = ::fchmod(out, mode) == 0 ? 0 : errno;
    char buffer[64 * 1024];
    for (off_t at = 0; error == 0;) {
        // pread with its own offset starts at byte 0, although the descriptor's position stands at
        // the end after the document was written.
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = errno;
        if (n <= 0)
            break;
        // write may take only part of the buffer, so the rest is offered again until all n bytes
        // are out.
        for (ssize_t done = 0; done < n && error == 0;) {
            const ssize_t w = ::write(out, buffer + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                error = w < 0 ? errno : EIO;
            else
                done += w;
        }
        at += n;
    }
    // The data must be on disk before the rename, or a crash could leave the destination's name on
    // an incomplete file.
    if (error == 0 && ::fsync(out) != 0)
        error = errno;
    // Some file systems report a failed write only at close, so its result counts too, unless an
    // earlier error is already held.
    if (::close(out) != 0 && error == 0)
        error = errno;
    if (error == 0)
        error = RenameOverRegularFile(temporary, path);
    if (error != 0) {
        ::unlink(temporary.c_str());
        return ErrnoStatus(error);
    }
    return noErr;
}

// Closes the document's surface and file; the surface's first error.
void CloseDocument(SessionRec* s)
{
    if (s->surface) {
        // Finishing writes the end of the document through WriteToSession, so the flush has to
        // come after it; flushing first would lose the tail.
        cairo_surface_finish(s->surface);
        FlushSession(s);
        // Swapping with an empty vector gives the memory back, which clear would not do.
        std::vector<unsigned char>().swap(s->pending);
        // Catches failures of cairo's own that never went through a write. A real errno already
        // noted is more exact and is kept.
        if (cairo_surface_status(s->surface) != CAIRO_STATUS_SUCCESS && s->writeError == 0)
            s->writeError = EIO;
        cairo_surface_destroy(s->surface);
        s->surface = nullptr;
    }
    if (s->discard)
        cairo_surface_destroy(s->discard);
    s->discard = nullptr;
    for (PMObject o : {PMObject(s->settings), PMObject(s->format)})
        PMRelease(o);
    s->settings = nullptr;
    s->format = nullptr;
    s->inDocument = false;
}

// keep must be the same answer the page's begin got, since it tells whether the port drew on the
// document or on the discard surface. Callers recompute it from the page number.
void EndPage(SessionRec* s, bool keep)
{
    if (s->pageContext)
        QDEndCGContext(s->pagePort, &s->pageContext);
    if (s->pagePort)
        DisposePort(s->pagePort);
    s->pagePort = nullptr;
    if (keep && s->surface) {
        // Emits the page and starts a fresh one, so it comes after the port is disposed and all
        // its drawing is done. A page that is not kept emits nothing, not even a blank sheet.
        cairo_surface_show_page(s->surface);
        ++s->pagesKept;
    }
    PMRelease(s->pageFormat);
    s->pageFormat = nullptr;
    s->inPage = false;
}

// Both ends of a range belong to it, and an empty list keeps every page. With ranges 2-3 and 7-7,
// pages 3 and 7 are kept and page 4 is not.
bool PageKept(const SessionRec& s, uint32_t page)
{
    if (s.ranges.empty())
        return true;
    for (const auto& [first, last] : s.ranges)
        if (page >= first && page <= last)
            return true;
    return false;
}

}   // namespace

OSStatus PMCreateSession(PMPrintSession* session)
{
    if (!session)
        return kPMInvalidParameter;
    auto made = std::make_unique<SessionRec>();
    made->printer = GenericPrinter();
    // The session holds a reference of its own, which its destructor releases.
    PMRetain(made->printer);
    *session = Make<PMKind::Session>(std::move(made));
    return noErr;
}

OSStatus PMSessionError(PMPrintSession session)
{
    const SessionRec* s = Get(session);
    return s ? s->error : OSStatus(kPMInvalidParameter);
}

// A set error stops the print: no document or page begins while it stands, and ending the document
// then delivers nothing and answers this error. Setting noErr lifts it.
OSStatus PMSessionSetError(PMPrintSession session, OSStatus error)
{
    SessionRec* s = Get(session);
    if (!s)
        return kPMInvalidParameter;
    s->error = error;
    return noErr;
}

// The printer is answered without an added reference; the session keeps its own.
OSStatus PMSessionGetCurrentPrinter(PMPrintSession session, PMPrinter* printer)
{
    const SessionRec* s = Get(session);
    if (!s || !printer)
        return kPMInvalidParameter;
    *printer = s->printer;
    return noErr;
}

OSStatus PMSessionSetCurrentPMPrinter(PMPrintSession session, PMPrinter printer)
{
    SessionRec* s = Get(session);
    if (!s || !Get(printer))
        return kPMInvalidParameter;
    // Retained before the old one is released, so that setting the printer already current cannot
    // free it in between.
    PMRetain(printer);
    PMRelease(s->printer);
    s->printer = printer;
    return noErr;
}

// Resets only the page choice and the number of copies.
OSStatus PMSessionDefaultPrintSettings(PMPrintSession session, PMPrintSettings settings)
{
    PrintSettingsRec* p = Get(settings);
    if (!Get(session) || !p)
        return kPMInvalidParameter;
    SetValue(p, kPMPrintPagesKey, CFSTR("all"));
    SetValue(p, kPMPageRangesKey, nullptr);
    return PMSetCopies(settings, 1, false);
}

OSStatus PMSessionDefaultPageFormat(PMPrintSession session, PMPageFormat format)
{
    PageFormatRec* f = Get(format);
    if (!Get(session) || !f)
        return kPMInvalidParameter;
    f->paper = DefaultPaper();
    f->orientation = kPMPortrait;
    f->scale = 100;
    f->resolution = PMResolution{};
    return noErr;
}

OSStatus PMSessionValidatePrintSettings(PMPrintSession session, PMPrintSettings settings, Boolean* changed)
{
    PrintSettingsRec* p = Get(settings);
    if (!Get(session) || !p)
        return kPMInvalidParameter;
    bool altered = false;
    uint32_t copies = 1;
    // The stored text is compared with the number PMGetCopies answers: if it reads a stored "007"
    // as 7, the texts differ and "7" is written back. A missing key is left missing and does not
    // count as a change.
    const std::string given = StringValue(*p, kPMCopiesKey);
    PMGetCopies(settings, &copies);
    if (!given.empty() && given != std::to_string(copies)) {
        PMSetCopies(settings, copies, false);
        altered = true;
    }
    // PageKept takes an empty list as every page, so the setting is made to say what would be
    // printed.
    if (StringValue(*p, kPMPrintPagesKey) == "ranges" && PageRanges(*p).empty()) {
        SetValue(p, kPMPrintPagesKey, CFSTR("all"));
        SetValue(p, kPMPageRangesKey, nullptr);
        altered = true;
    }
    if (changed)
        *changed = altered;
    return noErr;
}

OSStatus PMSessionValidatePageFormat(PMPrintSession session, PMPageFormat format, Boolean* changed)
{
    PageFormatRec* f = Get(format);
    if (!Get(session) || !f)
        return kPMInvalidParameter;
    bool altered = false;
    if (!UsablePaper(f->paper)) {
        f->paper = DefaultPaper();
        altered = true;
    }
    if (f->orientation < kPMPortrait || f->orientation > kPMReverseLandscape) {
        f->orientation = kPMPortrait;
        altered = true;
    }
    // Written as a negated range so that a NaN fails it too; testing for below 1 or above 1000
    // would let one pass.
    if (!(f->scale >= 1 && f->scale <= 1000)) {
        f->scale = 100;
        altered = true;
    }
    auto usable = [](double dpi) { return dpi >= 36 && dpi <= 2400; };
    // One bad axis resets both: 600 by 20 goes back to the default resolution as a whole.
    if (!usable(f->resolution.hRes) || !usable(f->resolution.vRes)) {
        f->resolution = PMResolution{};
        altered = true;
    }
    if (changed)
        *changed = altered;
    return noErr;
}

// Every refusal returns before anything is stored, so a failed call leaves the old destination in
// force. The begin, page and end calls each read these fields, so they have to stay the same while
// a document is open.
OSStatus PMSessionSetDestination(PMPrintSession session, PMPrintSettings settings, PMDestinationType type,
                                 CFStringRef format, CFURLRef url)
{
    SessionRec* s = Get(session);
    if (!s || !Get(settings))
        return kPMInvalidParameter;
    const std::string kind = format ? CFStringToUTF8(format) : std::string(kPMDocumentFormatPDF);
    if (kind != kPMDocumentFormatPDF && kind != kPMDocumentFormatPostScript)
        return kPMNotImplemented;
    if (type == kPMDestinationFile) {
        const std::string path = url ? CFURLPathUTF8(url) : std::string();
        if (path.empty())
            return kPMInvalidParameter;
        s->destinationPath = path;
    } else if (type == kPMDestinationPrinter) {
        // A printer takes PDF only; PostScript can go only to a file.
        if (kind != kPMDocumentFormatPDF)
            return kPMNotImplemented;
        s->destinationPath.clear();
    } else {
        return kPMInvalidParameter;
    }
    s->destination = type;
    s->destinationFormat = kind;
    return noErr;
}

OSStatus PMSessionGetDestinationType(PMPrintSession session, PMPrintSettings, PMDestinationType* type)
{
    const SessionRec* s = Get(session);
    if (!s || !type)
        return kPMInvalidParameter;
    *type = s->destination;
    return noErr;
}

// On success the caller owns the URL and releases it; on failure it is null, as it is set before
// the other checks.
OSStatus PMSessionCopyDestinationLocation(PMPrintSession session, PMPrintSettings, CFURLRef* location)
{
    const SessionRec* s = Get(session);
    if (!location)
        return kPMInvalidParameter;
    *location = nullptr;
    if (!s || s->destination != kPMDestinationFile || s->destinationPath.empty())
        return kPMInvalidParameter;
    *location = CFURLCreateFromFileSystemRepresentation(
        nullptr, reinterpret_cast<const UInt8*>(s->destinationPath.data()), CFIndex(s->destinationPath.size()), false);
    return *location ? OSStatus(noErr) : OSStatus(memFullErr);
}

OSStatus PMSessionCopyDestinationFormat(PMPrintSession session, PMPrintSettings, CFStringRef* format)
{
    const SessionRec* s = Get(session);
    if (!format)
        return kPMInvalidParameter;
    *format = nullptr;
    if (!s || s->destination != kPMDestinationFile)
        return kPMInvalidParameter;
    *format = CFStringCreateWithCString(nullptr, s->destinationFormat.c_str(), kCFStringEncodingUTF8);
    return *format ? OSStatus(noErr) : OSStatus(memFullErr);
}

OSStatus PMSessionCreateDocumentFormatGeneration(PMPrintSession session, CFArrayRef* formats)
{
    if (!Get(session) || !formats)
        return kPMInvalidParameter;
    // Lists PDF alone, the format that either destination takes, while
    // PMSessionIsDocumentFormatSupported also says yes to PostScript.
    const void* values[] = {CFSTR("application/pdf")};
    *formats = CFArrayCreate(nullptr, values, 1, &kCFTypeArrayCallBacks);
    return noErr;
}

OSStatus PMSessionIsDocumentFormatSupported(PMPrintSession session, CFStringRef format, Boolean* supported)
{
    if (!Get(session) || !format || !supported)
        return kPMInvalidParameter;
    const std::string kind = CFStringToUTF8(format);
    *supported = kind == kPMDocumentFormatPDF || kind == kPMDocumentFormatPostScript;
    return noErr;
}

OSStatus PMSessionBeginCGDocumentNoDialog(PMPrintSession session, PMPrintSettings settings, PMPageFormat format)
{
    SessionRec* s = Get(session);
    const PageFormatRec* f = Get(format);
    const PrintSettingsRec* p = Get(settings);
    if (!s || !f || !p)
        return kPMInvalidParameter;
    if (s->inDocument)
        return kPMOutOfScope;
    if (s->error != noErr)
        return s->error;
    // The file is opened before the surface, as cairo may call WriteToSession from the moment the
    // surface exists.
    s->fd = NamelessFile();
    if (s->fd < 0)
        return ErrnoStatus(errno);
    s->writeError = 0;
    s->pending.clear();
    s->pending.reserve(kSessionBufferBytes);
    const PageGeometry g = GeometryOf(*f);
    s->surface = PostScript(*s) ? cairo_ps_surface_create_for_stream(WriteToSession, s, g.paperWidth, g.paperHeight)
                                : cairo_pdf_surface_create_for_stream(WriteToSession, s, g.paperWidth, g.paperHeight);
    // Cairo never answers a null surface, only one in an error state, so the status is what is
    // tested.
    if (cairo_surface_status(s->surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s->surface);
        s->surface = nullptr;
        ::close(s->fd);
        s->fd = -1;
        return memFullErr;
    }
    const std::string title = StringValue(*p, kPMJobNameKey);
    if (!PostScript(*s) && !title.empty())
        cairo_pdf_surface_set_metadata(s->surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    // Pages outside the ranges are drawn here, so the program draws every page the same way and
    // needs no knowledge of the ranges.
    s->discard = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    // Held until CloseDocument: pages begun without a format use this one, and the job's title and
    // settings are read again at the end.
    PMRetain(settings);
    PMRetain(format);
    s->settings = settings;
    s->format = format;
    s->pagesBegun = s->pagesKept = 0;
    // Taken once, so a later change to the settings' ranges does not alter which pages this
    // document keeps.
    s->ranges = PageRanges(*p);
    PMGetFirstPage(settings, &s->firstPage);
    // Set last, so a begin that failed leaves no document open.
    s->inDocument = true;
    return noErr;
}

OSStatus PMSessionBeginDocumentNoDialog(PMPrintSession session, PMPrintSettings settings, PMPageFormat format)
{
    return PMSessionBeginCGDocumentNoDialog(session, settings, format);
}

OSStatus PMSessionBeginPageNoDialog(PMPrintSession session, PMPageFormat format, const PMRect*)
{
    SessionRec* s = Get(session);
    if (!s)
        return kPMInvalidParameter;
    if (!s->inDocument || s->inPage)
        return kPMOutOfScope;
    if (s->error != noErr)
        return s->error;
    const PMPageFormat used = format ? format : s->format;
    const PageFormatRec* f = Get(used);
    if (!f)
        return kPMInvalidParameter;
    // The page's number counts from firstPage: with firstPage 5, the third page begun has
    // pagesBegun 2 and is number 7. After the increment, the end calls find the same number as
    // firstPage + pagesBegun - 1.
    const bool keep = PageKept(*s, s->firstPage + s->pagesBegun++);
    const PageGeometry g = GeometryOf(*f);
    cairo_surface_t* target = keep ? s->surface : s->discard;
    // The size may change with each page's format, and cairo wants it set before anything is drawn
    // on the page.
    if (keep) {
        if (PostScript(*s))
            cairo_ps_surface_set_size(target, g.paperWidth, g.paperHeight);
        else
            cairo_pdf_surface_set_size(target, g.paperWidth, g.paperHeight);
    }
    // One pixel of the page's port is one adjusted unit; its (0, 0) the printable area's top-left.
    const double h = AdjustedUnitsPerPoint(*f, false), v = AdjustedUnitsPerPoint(*f, true);
    cairo_surface_set_device_offset(target, g.left, g.top);
    cairo_surface_set_device_scale(target, 1 / h, 1 / v);
    PMRect page{};
    PMGetAdjustedPageRect(used, &page);
    // Rounded up so that a partial last unit is not cut off: 612.4 becomes 613. The limits keep
    // the size at 1 or more and within the 16 bits of int16_t.
    const int16_t width = int16_t(std::clamp(std::ceil(page.right - page.left), 1.0, 32767.0));
    const int16_t height = int16_t(std::clamp(std::ceil(page.bottom - page.top), 1.0, 32767.0));
    s->pagePort = QDNewVectorPort(target, width, height);
    if (!s->pagePort)
        return memFullErr;
    PMRetain(used);
    s->pageFormat = used;
    s->inPage = true;
    return noErr;
}

OSStatus PMSessionEndPageNoDialog(PMPrintSession session)
{
    SessionRec* s = Get(session);
    if (!s)
        return kPMInvalidParameter;
    if (!s->inPage)
        return kPMOutOfScope;
    EndPage(s, PageKept(*s, s->firstPage + s->pagesBegun - 1));
    // A write failure while the page was drawn is reported here, so the program can stop early; it
    // is kept and reported again at the document's end.
    if (s->writeError)
        return ErrnoStatus(s->writeError);
    return s->error;
}

OSStatus PMSessionEndDocumentNoDialog(PMPrintSession session)
{
    SessionRec* s = Get(session);
    if (!s)
        return kPMInvalidParameter;
    if (!s->inDocument)
        return kPMOutOfScope;
    // A page still open is ended as if the program had done so, and counts if it is kept.
    if (s->inPage)
        EndPage(s, PageKept(*s, s->firstPage + s->pagesBegun - 1));
    // Gathered before CloseDocument, which releases the settings and the format.
    DisplayPrintJobRec job;
    if (const PrintSettingsRec* p = Get(s->settings)) {
        job.title = StringValue(*p, kPMJobNameKey);
        job.settings = SettingsOf(*p);
    }
    if (const PageFormatRec* f = Get(s->format))
        job.page = PageSetupOf(*f);
    CloseDocument(s);
    // Judged only after CloseDocument, because the last writes happen there. The session's error
    // comes first, then the write error, then the lack of pages.
    OSStatus result = s->error;
    if (result == noErr && s->writeError)
        result = ErrnoStatus(s->writeError);
    // For example, ranges 5-6 in a document of three pages keep none, and an existing destination
    // file stays untouched.
    if (result == noErr && s->pagesKept == 0)
        result = kPMNoPages;
    if (result == noErr) {
        if (s->destination == kPMDestinationFile) {
            result = WriteDestination(s->fd, s->destinationPath);
        } else {
            // The descriptor is only lent for the call; it is closed just below, whatever the
            // result.
            job.fd = s->fd;
            result = DisplaySubmitPrintJob(&job);
        }
    }
    ::close(s->fd);
    s->fd = -1;
    return result;
}

// What is answered belongs to the session and is valid only until the page ends, when EndPage
// disposes of it.
OSStatus PMSessionGetGraphicsContext(PMPrintSession session, const char* kind, void** context)
{
    SessionRec* s = Get(session);
    if (!s || !kind || !context)
        return kPMInvalidParameter;
    *context = nullptr;
    if (!s->inPage || !s->pagePort)
        return kPMOutOfScope;
    if (std::strcmp(kind, kPMGraphicsContextQuickDraw) == 0) {
        *context = s->pagePort;
        return noErr;
    }
    if (std::strcmp(kind, kPMGraphicsContextCoreGraphics) == 0) {
        // The CG context is begun at the first request and then kept, so asking again on the same
        // page answers the same one.
        if (!s->pageContext)
            if (OSStatus err = QDBeginCGContext(s->pagePort, &s->pageContext))
                return err;
        *context = s->pageContext;
        return noErr;
    }
    return kPMNotImplemented;
}

// Counts the pages left out by the ranges too, and keeps its value after the document ends until
// the next one begins.
uint32_t PMSessionPagesBegun(PMPrintSession session)
{
    const SessionRec* s = Get(session);
    return s ? s->pagesBegun : 0;
}
