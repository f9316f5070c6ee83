// CompoundFileStream.cpp - the compound-file stream over libgsf, with safe saving.
#include "fileio/streams/CompoundFileStream.h"

#include "fileio/streams/GsfLibrary.h"
#include "fileio/streams/ParallelWork.h"
#include "toolbox/files/Files.h"
#include "toolbox/files/TemporaryItems.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

namespace QVIO {

namespace {

// libgsf's calls where a container is opened; a library that cannot be loaded fails the open.
const GsfLibraryRec& OpeningGsf()
{
    const GsfLibraryRec* gsf = GsfLibrary();
    if (!gsf)
        LException::Throw(ioErr, "The compound-file library cannot be loaded");
    return *gsf;
}

// libgsf's calls on a container already open (so the library is loaded).
const GsfLibraryRec& Gsf()
{
    return *GsfLibrary();
}

constexpr const char* kContentsName = "Contents";
constexpr int64_t kReadAheadBytes = 65536;
// Big enough that a block's header, patched when the block ends, is almost always still in the window.
constexpr int64_t kWriteWindowBytes = 1048576;
// The most handed to libgsf (and so to one write of the new file) at a time. The page cache takes a write's
// pages in pieces of up to the write's size; pieces of 2 MB and more must come from memory the system may
// have to reclaim or make ready first, which made a big document's save several times slower than its copy.
constexpr int64_t kWritePieceBytes = 262144;
// After this many bytes the new file is synced on a helper while the save goes on, so that the sync that
// makes it durable has only the last of its pages to wait for.
constexpr int64_t kWriteBehindBytes = 32 << 20;

// Flushes the folder holding path to disk (its entries: a rename into it is then durable).
bool SyncFolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0                ? std::string("/")
                                                           : path.substr(0, slash);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

// Closes out unless it is closed already, then drops the reference; false when the close failed.
template <typename Output>
bool CloseAndRelease(Output*& out)
{
    GsfOutput* output = G_TYPE_CHECK_INSTANCE_CAST(out, Gsf().output_get_type(), GsfOutput);
    const bool ok = Gsf().output_is_closed(output) || Gsf().output_close(output);
    g_object_unref(out);
    out = nullptr;
    return ok;
}

// The permission bits of the saved document: those of the document it replaces, or for a new one
// the usual 0666 less the umask.
mode_t ModeForNewFile(const std::string& target)
{
    struct stat info;
    if (stat(target.c_str(), &info) == 0)
        return info.st_mode & 07777;
    return 0666 & ~mode_t(CurrentFileCreationMask());
}

// The code of a failed write of the new file, the system's reason kept for the message that reports it.
int32_t WriteFailure(int error)
{
    const OSErr code = error == ENOSPC || error == EDQUOT ? OSErr(dskFulErr) : OSErr(ioErr);
    FSNoteSystemError(error, code);
    return code;
}

}  // namespace

QVStructuredStorageStream::QVStructuredStorageStream(const FileRef& file, const TranslationParams& params,
                                                     const VPRInfo& vpr)
    : QVFileStream(file, params, vpr) {}

QVStructuredStorageStream::~QVStructuredStorageStream()
{
    ReleaseReader();
    DiscardWriter();
}

void QVStructuredStorageStream::OpenDataFork(int16_t permission)
{
    if (permission != 1 && permission != 2)
        LException::Throw(permErr);
    if (open_)
        CloseDataFork();
    try {
        if (permission == 1)
            OpenForReading();
        else
            OpenForWriting();
    } catch (...) {
        ReleaseReader();
        DiscardWriter();
        open_ = false;
        throw;
    }
}

namespace {

// libgsf reports a damaged container's blocks on standard error as it meets them; the reader answers the
// damage as a read error of its own, so those lines are not let through (a command-line run prints one line
// for a file it cannot open).
void QuietContainerComplaints()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const char* domain : {"libgsf", "libgsf:msole"})
            g_log_set_handler(domain,
                              GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE),
                              [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
    });
}

}  // namespace

namespace {

// The container of a reader closed by CloseAndPark.
struct ParkedReader {
    std::string path;
    GsfInfile* infile = nullptr;
    GsfInput* contents = nullptr;
    int identityFd = -1;
    struct stat identity {};
    int64_t contentsSize = 0;
    int32_t childCount = 0;
    int16_t contentsIndex = -1;
};

ParkedReader gParked;

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

}  // namespace

void QVStructuredStorageStream::DropParkedReader()
{
    if (gParked.contents)
        g_object_unref(gParked.contents);
    if (gParked.infile)
        g_object_unref(gParked.infile);
    if (gParked.identityFd >= 0)
        close(gParked.identityFd);
    gParked = ParkedReader();
}

void QVStructuredStorageStream::CloseAndPark()
{
    if (!open_ || openedForWriting_ || held_ || identityFd_ < 0 || !infile_ || !contentsIn_) {
        CloseDataFork();
        return;
    }
    DropParkedReader();
    gParked.path = file_.path;
    gParked.infile = infile_;
    gParked.contents = contentsIn_;
    gParked.identityFd = identityFd_;
    gParked.identity = identity_;
    gParked.contentsSize = contentsSize_;
    gParked.childCount = childCount_;
    gParked.contentsIndex = contentsIndex_;
    infile_ = nullptr;
    contentsIn_ = nullptr;
    identityFd_ = -1;
    CloseDataFork();
}

void QVStructuredStorageStream::OpenForReading()
{
    const GsfLibraryRec& gsf = OpeningGsf();
    QuietContainerComplaints();
    if (gParked.infile) {
        struct stat now;
        if (gParked.path == file_.path && stat(file_.path.c_str(), &now) == 0 && SameFile(now, gParked.identity)) {
            infile_ = gParked.infile;
            contentsIn_ = gParked.contents;
            identityFd_ = gParked.identityFd;
            identity_ = gParked.identity;
            contentsSize_ = gParked.contentsSize;
            childCount_ = gParked.childCount;
            contentsIndex_ = gParked.contentsIndex;
            gParked = ParkedReader();
            readPosition_ = 0;
            ahead_.clear();
            aheadStart_ = 0;
            open_ = true;
            openedForWriting_ = false;
            return;
        }
        DropParkedReader();
    }
    if (access(file_.path.c_str(), R_OK) != 0)
        LException::Throw(errno == ENOENT ? fnfErr : ioErr);
    // Opened first, then compared with what the name leads to once libgsf has it open: the same file, so
    // the Contents stream can be held and checked later (HoldContents).
    identityFd_ = open(file_.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (identityFd_ >= 0 && (fstat(identityFd_, &identity_) != 0 || !S_ISREG(identity_.st_mode))) {
        close(identityFd_);
        identityFd_ = -1;
    }
    GError* error = nullptr;
    GsfInput* input = gsf.input_stdio_new(file_.path.c_str(), &error);
    if (input == nullptr) {
        g_clear_error(&error);
        LException::Throw(ioErr);
    }
    infile_ = gsf.infile_msole_new(input, &error);
    g_object_unref(input);   // the compound reader keeps its own reference
    if (infile_ == nullptr) {
        g_clear_error(&error);
        LException::Throw(kQVErrCompoundDamaged, "Not a compound file");
    }
    childCount_ = gsf.infile_num_children(infile_);
    for (int i = 0; i < childCount_; ++i) {   // the last entry named "Contents" counts
        const char* name = gsf.infile_name_by_index(infile_, i);
        if (name && std::strcmp(name, kContentsName) == 0)
            contentsIndex_ = static_cast<int16_t>(i);
    }
    if (contentsIndex_ < 0)
        LException::Throw(kQVErrCompoundNoContents, "No Contents stream");
    contentsIn_ = gsf.infile_child_by_index(infile_, contentsIndex_);
    const GType storage = gsf.infile_get_type();
    if (contentsIn_ == nullptr || (G_TYPE_CHECK_INSTANCE_TYPE(contentsIn_, storage) &&
                                   gsf.infile_num_children(G_TYPE_CHECK_INSTANCE_CAST(contentsIn_, storage, GsfInfile)) >= 0))
        LException::Throw(kQVErrCompoundNoContents, "Contents is not a stream");
    const gsf_off_t size = gsf.input_size(contentsIn_);
    if (size < 0)
        LException::Throw(ioErr);
    contentsSize_ = size;
    struct stat now;
    if (identityFd_ >= 0 && (stat(file_.path.c_str(), &now) != 0 || !SameFile(now, identity_))) {
        close(identityFd_);
        identityFd_ = -1;
    }
    readPosition_ = 0;
    ahead_.clear();
    aheadStart_ = 0;
    open_ = true;
    openedForWriting_ = false;
}

int32_t QVStructuredStorageStream::FillReadAhead(int64_t position)
{
    const int64_t n = std::min<int64_t>(kReadAheadBytes, contentsSize_ - position);
    ahead_.resize(static_cast<size_t>(std::max<int64_t>(n, 0)));
    aheadStart_ = position;
    if (n <= 0)
        return 0;
    if (Gsf().input_seek(contentsIn_, position, G_SEEK_SET) ||
        Gsf().input_read(contentsIn_, static_cast<size_t>(n), ahead_.data()) == nullptr) {
        ahead_.clear();
        return ioErr;
    }
    return 0;
}

void QVStructuredStorageStream::OpenForWriting()
{
    const GsfLibraryRec& gsf = OpeningGsf();
    inPlace_ = file_.inPlace;
    int fd = -1;
    if (inPlace_) {
        fd = open(file_.path.c_str(), O_RDWR | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
        struct stat info;
        if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
            close(fd);
            fd = -1;
            errno = EISDIR;
        }
        if (fd < 0) {
            FSNoteSystemError(errno, openErr);
            LException::Throw(openErr);
        }
    } else {
        newPath_ = CreateTemporaryBeside(file_.path, &newSlot_);
        if (newPath_.empty()) {
            FSNoteSystemError(errno, openErr);
            LException::Throw(openErr);
        }
        fd = open(newPath_.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            FSNoteSystemError(errno, openErr);
            LException::Throw(openErr);
        }
    }
    newFile_ = fdopen(fd, "w+b");
    if (newFile_ == nullptr) {
        close(fd);
        LException::Throw(openErr);
    }
    sink_ = gsf.output_stdio_new_FILE(inPlace_ ? file_.path.c_str() : newPath_.c_str(), newFile_, TRUE);
    if (sink_ == nullptr)
        LException::Throw(openErr);
    outfile_ = gsf.outfile_msole_new(sink_);
    if (outfile_ == nullptr)
        LException::Throw(kQVErrCompoundDamaged, "Cannot create the compound file");
    contentsOut_ = gsf.outfile_new_child(outfile_, kContentsName, FALSE);
    if (contentsOut_ == nullptr)
        LException::Throw(kQVErrCompoundDamaged, "Cannot create the Contents stream");
    contentsIndex_ = 0;
    childCount_ = 1;
    window_.resize(static_cast<size_t>(kWriteWindowBytes));
    windowStart_ = windowFill_ = windowPosition_ = written_ = gsfMark_ = unsynced_ = 0;
    writeBehindError_ = 0;
    countedMark_ = 0;
    open_ = true;
    openedForWriting_ = true;
    writeComplete_ = false;
    writeFailed_ = false;
}

std::shared_ptr<StoredContents> QVStructuredStorageStream::HoldContents()
{
    if (!open_ || openedForWriting_ || contentsIn_ == nullptr)
        return nullptr;
    if (!held_ && identityFd_ >= 0) {
        g_object_ref(infile_);
        g_object_ref(contentsIn_);
        held_ = std::make_shared<StoredContents>(infile_, contentsIn_, identityFd_, identity_);
        identityFd_ = -1;   // the holder's now
    }
    return held_;
}

void QVStructuredStorageStream::ReleaseReader()
{
    held_.reset();
    if (identityFd_ >= 0) {
        close(identityFd_);
        identityFd_ = -1;
    }
    if (contentsIn_) {
        g_object_unref(contentsIn_);
        contentsIn_ = nullptr;
    }
    if (infile_) {
        g_object_unref(infile_);
        infile_ = nullptr;
    }
    childCount_ = 0;
    contentsIndex_ = -1;
    ahead_.clear();
    aheadStart_ = readPosition_ = contentsSize_ = 0;
}

void QVStructuredStorageStream::DiscardWriter()
{
    writeBehind_.reset();   // done with the file before it closes
    std::vector<uint8_t>().swap(window_);
    windowStart_ = windowFill_ = windowPosition_ = written_ = gsfMark_ = 0;
    if (contentsOut_)
        CloseAndRelease(contentsOut_);
    if (outfile_)
        CloseAndRelease(outfile_);
    if (sink_)
        CloseAndRelease(sink_);
    if (newFile_) {
        std::fclose(newFile_);
        newFile_ = nullptr;
    }
    if (!newPath_.empty()) {
        const TemporaryItemScope blocked;
        unlink(newPath_.c_str());
        ReleaseTemporaryItem(newSlot_);
        newPath_.clear();
    }
}

void QVStructuredStorageStream::CommitWriter()
{
    writeBehind_.reset();
    const int syncedBehind = writeBehindError_.load();   // the helper's failed sync: the file's pages are lost
    errno = 0;
    bool ok = syncedBehind == 0;
    ok = CloseAndRelease(contentsOut_) && ok;
    ok = CloseAndRelease(outfile_) && ok;
    ok = CloseAndRelease(sink_) && ok;
    ok = std::fflush(newFile_) == 0 && ok;
    ok = fsync(fileno(newFile_)) == 0 && ok;
    ok = std::fclose(newFile_) == 0 && ok;
    newFile_ = nullptr;
    if (!ok) {
        const int32_t code = WriteFailure(syncedBehind ? syncedBehind : errno ? errno : EIO);
        DiscardWriter();
        LException::Throw(code, "The document could not be saved");
    }
    if (inPlace_)
        return;   // the caller puts its file in place
    ok = chmod(newPath_.c_str(), ModeForNewFile(file_.path)) == 0;
    {
        const TemporaryItemScope blocked;
        if (ok && rename(newPath_.c_str(), file_.path.c_str()) == 0) {
            ReleaseTemporaryItem(newSlot_);
            newPath_.clear();
        } else {
            ok = false;
        }
    }
    if (!ok) {
        const int32_t code = WriteFailure(errno);
        DiscardWriter();
        LException::Throw(code, "The document could not be saved");
    }
    // The rename itself is durable only once the folder's entry is on disk.
    if (!SyncFolderOf(file_.path))
        LException::Throw(ioErr, "The document's folder could not be synchronised");
}

void QVStructuredStorageStream::CloseDataFork()
{
    const bool wasOpen = open_;
    open_ = false;
    ReleaseReader();
    if (wasOpen && openedForWriting_ && writeComplete_ && !writeFailed_ && contentsOut_) {
        openedForWriting_ = false;
        if (!FlushWindow()) {
            DiscardWriter();
            LException::Throw(failure_, "The document could not be saved");
        }
        CommitWriter();
        return;
    }
    openedForWriting_ = false;
    DiscardWriter();
}

int32_t QVStructuredStorageStream::SetMarker(int32_t offset, EStreamFrom from)
{
    if (!open_)
        LException::Throw(kQVErrNotInitialized);
    GSeekType whence = G_SEEK_SET;
    int64_t position = offset;
    if (from == kStreamFromEnd) {
        whence = G_SEEK_END;
        position = offset > 0 ? -static_cast<int64_t>(offset) : offset;
    } else if (from == kStreamFromCurrent) {
        whence = G_SEEK_CUR;
    }
    if (openedForWriting_) {
        if (!dataOutput_) {
            countedMark_ = offset;
            return countedMark_;
        }
        const int64_t mark = windowStart_ + windowPosition_;
        const int64_t target = whence == G_SEEK_SET ? position
                               : whence == G_SEEK_END ? WrittenLength() + position
                                                      : mark + position;
        if (target < 0)
            LException::Throw(posErr);
        if (target > WrittenLength())
            LException::Throw(eofErr);
        if (target >= windowStart_ && target <= windowStart_ + windowFill_) {
            windowPosition_ = target - windowStart_;
        } else {
            if (!FlushWindow())
                LException::Throw(failure_);
            windowStart_ = target;
        }
        return GetMarker();
    }
    const int64_t target = whence == G_SEEK_SET ? position
                           : whence == G_SEEK_END ? contentsSize_ + position
                                                  : readPosition_ + position;
    if (target < 0 || target > contentsSize_)
        LException::Throw(eofErr);
    readPosition_ = target;
    return GetMarker();
}

int32_t QVStructuredStorageStream::GetMarker()
{
    if (!open_)
        LException::Throw(kQVErrNotInitialized);
    if (openedForWriting_ && !dataOutput_)
        return countedMark_;
    const int64_t position = openedForWriting_ ? windowStart_ + windowPosition_ : readPosition_;
    if (position < 0 || position > INT32_MAX)
        LException::Throw(ioErr);
    return static_cast<int32_t>(position);
}

void QVStructuredStorageStream::SetLength(int32_t)
{
    LException::Throw(kQVErrUnsupported);
}

int32_t QVStructuredStorageStream::GetLength()
{
    if (!open_)
        LException::Throw(kQVErrNotInitialized);
    const int64_t length = openedForWriting_ ? WrittenLength() : contentsSize_;
    return length > INT32_MAX ? INT32_MAX : static_cast<int32_t>(length);
}

// Writes count bytes to libgsf's stream at its mark, in pieces of kWritePieceBytes at most; false (the failure
// noted) when a piece cannot be written.
bool QVStructuredStorageStream::WriteToGsf(const uint8_t* p, int64_t count)
{
    while (count > 0) {
        const int64_t piece = std::min(count, kWritePieceBytes);
        if (!Gsf().output_write(contentsOut_, static_cast<size_t>(piece), p)) {
            failure_ = WriteFailure(errno);
            writeFailed_ = true;
            return false;
        }
        gsfMark_ += piece;
        written_ = std::max(written_, gsfMark_);
        p += piece;
        count -= piece;
        unsynced_ += piece;
        if (unsynced_ >= kWriteBehindBytes && !SyncBehind())
            return false;
    }
    return true;
}

// Syncs what the new file holds so far on the helper while the writes go on, unless the sync started before
// is still going (the next one takes these pages too). The disk's cache is flushed by each sync, so the sync
// at the end waits only for the last pages; a writeback that only started the pages' writing left the disk
// to take them all into its cache and write them out at that last flush. False (the failure noted) once a
// sync has failed: the error is this save's, and the system reports it to one sync only.
bool QVStructuredStorageStream::SyncBehind()
{
    unsynced_ = 0;
    if (const int error = writeBehindError_.load()) {
        failure_ = WriteFailure(error);
        writeFailed_ = true;
        return false;
    }
    if (!writeBehind_)
        writeBehind_ = std::make_unique<BackgroundJob>();
    else if (writeBehind_->Running())
        return true;
    const int fd = fileno(newFile_);
    writeBehind_->Start([fd, error = &writeBehindError_] {
        // A file system that cannot sync says so again to the closing sync, which decides.
        if (fdatasync(fd) != 0 && errno != EINVAL && errno != ENOSYS)
            error->store(errno ? errno : EIO);
    });
    return true;
}

// Writes the window's bytes at its start, then starts an empty window at the mark.
bool QVStructuredStorageStream::FlushWindow()
{
    if (windowFill_ > 0) {
        if (gsfMark_ != windowStart_ && !Gsf().output_seek(contentsOut_, windowStart_, G_SEEK_SET)) {
            failure_ = WriteFailure(errno);   // a move flushes what the file's buffer holds
            writeFailed_ = true;
            return false;
        }
        gsfMark_ = windowStart_;
        if (!WriteToGsf(window_.data(), windowFill_))
            return false;
    }
    windowStart_ += windowPosition_;
    windowFill_ = windowPosition_ = 0;
    return true;
}

int32_t QVStructuredStorageStream::WriteRaw(const uint8_t* p, int32_t count)
{
    if (windowStart_ + windowPosition_ + count > INT32_MAX) {
        failure_ = WriteFailure(EFBIG);   // the stream's marks are 32-bit: a document stops at 2 GB
        writeFailed_ = true;
        return failure_;
    }
    if (windowPosition_ + count > kWriteWindowBytes) {
        if (!FlushWindow())
            return failure_;
        if (count >= kWriteWindowBytes) {   // a big run goes straight through
            if (gsfMark_ != windowStart_ && !Gsf().output_seek(contentsOut_, windowStart_, G_SEEK_SET)) {
                failure_ = WriteFailure(errno);
                writeFailed_ = true;
                return failure_;
            }
            gsfMark_ = windowStart_;
            if (!WriteToGsf(p, count))
                return failure_;
            windowStart_ = gsfMark_;
            return 0;
        }
    }
    if (count > 0)   // an empty write may come with no bytes at all
        std::memcpy(window_.data() + windowPosition_, p, static_cast<size_t>(count));
    windowPosition_ += count;
    windowFill_ = std::max(windowFill_, windowPosition_);
    return 0;
}

int32_t QVStructuredStorageStream::RefuseWrite(int32_t& count) const
{
    if (!open_ || !openedForWriting_ || writeFailed_) {
        count = 0;
        return open_ && openedForWriting_ ? failure_ : int32_t{kQVErrNotInitialized};
    }
    if (count < 0) {
        count = 0;
        return paramErr;
    }
    return 0;
}

int32_t QVStructuredStorageStream::PutBytesNoAlignment(const void* p, int32_t& count)
{
    if (const int32_t err = RefuseWrite(count))
        return err;
    if (!dataOutput_) {
        countedMark_ += count;
        return 0;
    }
    if (const int32_t err = WriteRaw(static_cast<const uint8_t*>(p), count)) {
        count = 0;
        return err;
    }
    return 0;
}

int32_t QVStructuredStorageStream::PutBytes(const void* p, int32_t& count)
{
    if (const int32_t err = RefuseWrite(count))
        return err;
    if (!dataOutput_) {   // counted as the data-fork stream counts: without pad
        countedMark_ += count;
        return 0;
    }
    const int32_t pad = CalculatePadBytes(count, false);
    static const uint8_t kPad[8] = {0xFB, 0xFB, 0xFB, 0xFB, 0xFB, 0xFB, 0xFB, 0xFB};
    for (int32_t left = pad; left > 0; left -= 8)
        if (const int32_t err = WriteRaw(kPad, std::min<int32_t>(left, 8))) {
            count = 0;
            return err;
        }
    if (const int32_t err = WriteRaw(static_cast<const uint8_t*>(p), count)) {
        count = 0;
        return err;
    }
    count += pad;
    return 0;
}

int32_t QVStructuredStorageStream::GetBytes(void* p, int32_t& count)
{
    if (!open_ || openedForWriting_)
        return kQVErrNotInitialized;   // the count is left as it was
    const int32_t pad = CalculatePadBytes(count, false);
    if (pad > 0) {
        if (readPosition_ + pad > contentsSize_) {
            count = 0;
            return eofErr;
        }
        readPosition_ += pad;
    }
    int32_t read = count;
    if (const int32_t err = GetBytesNoAlignment(p, read)) {
        count = 0;
        return err;
    }
    count += pad;
    return 0;
}

int32_t QVStructuredStorageStream::GetBytesNoAlignment(void* p, int32_t& count)
{
    if (!open_ || openedForWriting_) {
        count = 0;
        return kQVErrNotInitialized;
    }
    if (count < 0) {
        count = 0;
        return paramErr;
    }
    if (count == 0)
        return 0;
    if (contentsSize_ - readPosition_ < count) {
        count = 0;
        return eofErr;
    }
    auto* out = static_cast<uint8_t*>(p);
    int64_t done = 0;
    while (done < count) {
        const int64_t aheadEnd = aheadStart_ + static_cast<int64_t>(ahead_.size());
        if (readPosition_ >= aheadStart_ && readPosition_ < aheadEnd) {
            const int64_t run = std::min<int64_t>(count - done, aheadEnd - readPosition_);
            std::memcpy(out + done, ahead_.data() + (readPosition_ - aheadStart_), static_cast<size_t>(run));
            done += run;
            readPosition_ += run;
            continue;
        }
        if (count - done >= kReadAheadBytes) {
            if (Gsf().input_seek(contentsIn_, readPosition_, G_SEEK_SET) ||
                Gsf().input_read(contentsIn_, static_cast<size_t>(count - done), out + done) == nullptr) {
                count = 0;
                return ioErr;
            }
            readPosition_ += count - done;
            done = count;
            continue;
        }
        if (FillReadAhead(readPosition_) != 0 || ahead_.empty()) {
            count = 0;
            return ioErr;
        }
    }
    return 0;
}

const uint8_t* QVStructuredStorageStream::PeekBuffered(int32_t& count)
{
    count = 0;
    if (!open_ || openedForWriting_ || readPosition_ >= contentsSize_)
        return nullptr;
    if (readPosition_ < aheadStart_ || readPosition_ >= aheadStart_ + static_cast<int64_t>(ahead_.size()))
        if (FillReadAhead(readPosition_) != 0 || ahead_.empty())
            return nullptr;   // the read that follows reports the failure
    const int64_t at = readPosition_ - aheadStart_;
    count = static_cast<int32_t>(static_cast<int64_t>(ahead_.size()) - at);
    return ahead_.data() + at;
}

// ---- Held contents ---------------------------------------------------------------------------------------

StoredContents::StoredContents(GsfInfile* infile, GsfInput* contents, int fd, const struct stat& identity)
    : infile_(infile), contents_(contents), fd_(fd), identity_(identity)
{
    size_ = Gsf().input_size(contents_);
}

StoredContents::StoredContents(int fd, const struct stat& identity, int64_t size)
    : infile_(nullptr), contents_(nullptr), fd_(fd), identity_(identity), size_(size)
{
}

StoredContents::~StoredContents()
{
    if (contents_)
        g_object_unref(contents_);
    if (infile_)
        g_object_unref(infile_);
    close(fd_);
}

std::shared_ptr<StoredContents> StoredContents::OpenWritten(const std::string& path, int64_t size)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat identity;
    if (fd < 0 || fstat(fd, &identity) != 0 || !S_ISREG(identity.st_mode)) {
        if (fd >= 0)
            close(fd);
        return nullptr;
    }
    return std::make_shared<StoredContents>(fd, identity, size);
}

// The container through an opening of its own of the file held (whatever its name is now: reached through
// the descriptor's entry in /proc; a duplicate would share its place in the file with every process forked
// since), and its Contents stream, the last so named, as OpenForReading takes it.
void StoredContents::ReadContainer()
{
    if (contents_)
        return;
    const GsfLibraryRec& gsf = OpeningGsf();
    QuietContainerComplaints();
    const std::string entry = "/proc/self/fd/" + std::to_string(fd_);
    int copy = open(entry.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat same;
    if (copy >= 0 && (fstat(copy, &same) != 0 || same.st_dev != identity_.st_dev || same.st_ino != identity_.st_ino)) {
        close(copy);
        copy = -1;
    }
    if (copy < 0 && (copy = dup(fd_)) >= 0 && lseek(copy, 0, SEEK_SET) != 0) {   // no /proc: a duplicate, at its start
        close(copy);
        copy = -1;
    }
    std::FILE* file = copy >= 0 ? fdopen(copy, "rb") : nullptr;
    if (!file) {
        if (copy >= 0)
            close(copy);
        LException::Throw(ioErr, "The document read could not be read again");
    }
    GError* error = nullptr;
    GsfInput* input = gsf.input_stdio_new_FILE("Contents", file, FALSE);   // closes file when it goes
    if (!input) {
        std::fclose(file);
        LException::Throw(ioErr, "The document read could not be read again");
    }
    GsfInfile* infile = gsf.infile_msole_new(input, &error);
    g_object_unref(input);
    g_clear_error(&error);
    GsfInput* contents = nullptr;
    const int children = infile ? gsf.infile_num_children(infile) : 0;
    int index = -1;
    for (int i = 0; i < children; ++i) {
        const char* name = gsf.infile_name_by_index(infile, i);
        if (name && std::strcmp(name, kContentsName) == 0)
            index = i;
    }
    if (index >= 0)
        contents = gsf.infile_child_by_index(infile, index);
    if (!contents || gsf.input_size(contents) != size_) {
        if (contents)
            g_object_unref(contents);
        if (infile)
            g_object_unref(infile);
        LException::Throw(ioErr, "The document read could not be read again");
    }
    infile_ = infile;
    contents_ = contents;
}

bool StoredContents::Unchanged() const
{
    struct stat now;
    return fstat(fd_, &now) == 0 && now.st_dev == identity_.st_dev && now.st_ino == identity_.st_ino &&
           now.st_size == identity_.st_size && now.st_mtim.tv_sec == identity_.st_mtim.tv_sec &&
           now.st_mtim.tv_nsec == identity_.st_mtim.tv_nsec;
}

void StoredContents::CopyTo(QVStream& out, int64_t offset, int64_t count)
{
    if (offset < 0 || count < 0 || offset + count > size_)
        LException::Throw(eofErr);
    ReadContainer();
    constexpr int64_t kChunk = 4 * kWriteWindowBytes;   // more than the window: written straight, not through it
    // Each piece is read on a helper thread while the one before is written.
    std::vector<uint8_t> writing(static_cast<size_t>(std::min(count, kChunk)));
    std::vector<uint8_t> reading(count > kChunk ? writing.size() : 0);
    bool readFailed = false;
    auto read = [this, &readFailed](std::vector<uint8_t>& into, int64_t at, int64_t n) {
        readFailed = Gsf().input_seek(contents_, at, G_SEEK_SET) ||
                     Gsf().input_read(contents_, static_cast<size_t>(n), into.data()) == nullptr;
    };
    BackgroundJob reader;   // waited for before the buffers go, however the copy ends
    read(writing, offset, std::min(count, kChunk));
    while (count > 0) {
        if (readFailed)
            LException::Throw(ioErr, "The document read could not be read again");
        const int64_t n = std::min(count, kChunk);
        const int64_t next = std::min(count - n, kChunk);
        if (next > 0)
            reader.Start([&, at = offset + n, next] { read(reading, at, next); });
        int32_t put = static_cast<int32_t>(n);
        if (const int32_t status = out.PutBytesNoAlignment(writing.data(), put))
            LException::Throw(status);
        offset += n;
        count -= n;
        reader.Wait();
        writing.swap(reading);
    }
}

void QVStructuredStorageStream::CreateNewDataFile(uint32_t, uint32_t, int16_t)
{
    LException::Throw(kQVErrUnsupported);
}

}  // namespace QVIO
