// BufferedFork.cpp - the buffered data-fork layer over POSIX file descriptors.
#include "fileio/streams/BufferedFork.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace QVIO {

namespace {

// ENOTDIR counts as not found too, since a path that runs through a plain file names nothing.
// Every other errno becomes the general I/O error.
int16_t ErrnoCode(int err)
{
    return err == ENOENT || err == ENOTDIR ? kFileErrNotFound : kFileErrIO;
}

// The length callers see, with bytes still waiting in the window. With fileLength 100 and a
// 10-byte window starting at 96 it is 106; a window in the middle of the file leaves it at 100.
int64_t Length(const BFSFileRec* rec)
{
    return std::max<int64_t>(rec->fileLength, rec->windowStart + static_cast<int64_t>(rec->window.size()));
}

// Writes the whole window back at windowStart when it is dirty. On failure the window stays dirty
// and in place, so a later call starts again from its first byte.
int16_t Flush(BFSFileRec* rec)
{
    if (!rec->dirty)
        return 0;
    size_t done = 0;
    while (done < rec->window.size()) {
        const ssize_t n = pwrite(rec->fd, rec->window.data() + done, rec->window.size() - done,
                                 rec->windowStart + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return kFileErrIO;
        }
        // pwrite may take fewer bytes than asked, so the loop goes on from where it stopped.
        done += static_cast<size_t>(n);
    }
    rec->dirty = false;
    rec->fileLength = std::max<int64_t>(rec->fileLength, rec->windowStart + static_cast<int64_t>(done));
    return 0;
}

// Makes the window start at the position, filled with what the file holds there.
int16_t Load(BFSFileRec* rec)
{
    // Must come first: the lines below overwrite the window, and unwritten bytes would be lost
    // with it.
    if (const int16_t err = Flush(rec))
        return err;
    rec->windowStart = rec->position;
    rec->window.resize(kForkWindowBytes);
    ssize_t n;
    do {
        n = pread(rec->fd, rec->window.data(), kForkWindowBytes, rec->windowStart);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        rec->window.clear();
        return kFileErrIO;
    }
    // Near the end of the file the window shrinks to what was read, down to empty at the end
    // itself, so InWindow accepts only bytes that exist.
    rec->window.resize(static_cast<size_t>(n));
    return 0;
}

bool InWindow(const BFSFileRec* rec, int64_t position)
{
    return position >= rec->windowStart && position < rec->windowStart + static_cast<int64_t>(rec->window.size());
}

}  // namespace

// Opens an existing file, permission 1 for reading and 2 for reading and writing; it neither
// creates nor truncates. On failure *rec is null once the arguments have passed.
int16_t BFSOpenFile(BFSFileRec** rec, const FileRef& file, int16_t permission)
{
    if (rec == nullptr || (permission != 1 && permission != 2))
        return kFileErrParam;
    *rec = nullptr;
    const int fd = open(file.path.c_str(), (permission == 1 ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (fd < 0)
        return ErrnoCode(errno);
    struct stat info;
    // A directory can be opened read-only, so the kind of file is checked separately.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return kFileErrIO;
    }
    auto* record = new BFSFileRec;
    record->fd = fd;
    record->writable = permission == 2;
    record->fileLength = info.st_size;
    *rec = record;
    return 0;
}

// Takes over a descriptor that is already open: BFSCloseFile will close it, and so does a failure
// here after GetPermission has succeeded.
int16_t BFSInitWithOpenFile(BFSFileRec** rec, const FileRef&, int16_t forkRef)
{
    if (rec == nullptr)
        return kFileErrParam;
    *rec = nullptr;
    uint8_t permission = 0;
    struct stat info;
    const int16_t err = GetPermission(forkRef, permission);
    if (err != 0 || fstat(forkRef, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (err == 0)
            close(forkRef);
        return err != 0 ? err : int16_t{kFileErrIO};
    }
    auto* record = new BFSFileRec;
    record->fd = forkRef;
    // GetPermission answers 3 for read and write, where BFSOpenFile takes 2.
    record->writable = permission == 3;
    record->fileLength = info.st_size;
    const off_t here = lseek(forkRef, 0, SEEK_CUR);   // the fork keeps its position
    // From here the record keeps its own position, because pread and pwrite do not move the
    // descriptor's. A failed lseek starts at 0.
    record->position = here > 0 ? std::min<int64_t>(here, info.st_size) : 0;
    *rec = record;
    return 0;
}

// Deletes the record even when a step fails, so the pointer is dead after any call. The first
// error is the one returned.
int16_t BFSCloseFile(BFSFileRec* rec)
{
    if (rec == nullptr)
        return kFileErrParam;
    int16_t err = Flush(rec);
    if (rec->writable && fsync(rec->fd) != 0 && err == 0)
        err = kFileErrIO;
    if (close(rec->fd) != 0 && err == 0)
        err = kFileErrIO;
    delete rec;
    return err;
}

// Mode 1 counts from the start, 2 from the end, 3 from the current position. With length 100, mode
// 2 and offset -10 give 90, while offset 1 gives kFileErrEOF. A refused move leaves the position
// alone, and the window is not touched.
int16_t BFSSetMarker(BFSFileRec* rec, int64_t offset, uint16_t mode)
{
    if (rec == nullptr)
        return kFileErrParam;
    int64_t target;
    switch (mode) {
    case 1: target = offset; break;
    case 2: target = Length(rec) + offset; break;
    case 3: target = rec->position + offset; break;
    default: return kFileErrParam;
    }
    if (target < 0)
        return kFileErrPosition;
    if (target > Length(rec))
        return kFileErrEOF;
    rec->position = target;
    return 0;
}

int64_t BFSGetMarker(const BFSFileRec* rec)
{
    return rec ? rec->position : -1;
}

int64_t BFSGetLength(const BFSFileRec* rec)
{
    return rec ? Length(rec) : int64_t{kFileErrParam};
}

int16_t BFSSetLength(BFSFileRec* rec, int32_t length)
{
    if (rec == nullptr || length < 0)
        return kFileErrParam;
    // Buffered bytes below the new length must reach the file before the window is dropped.
    if (const int16_t err = Flush(rec))
        return err;
    if (ftruncate(rec->fd, length) != 0)
        return kFileErrIO;
    rec->fileLength = length;
    // A window kept past the cut would make Length report the old end and could write the removed
    // bytes back.
    rec->window.clear();
    rec->windowStart = 0;
    rec->position = std::min<int64_t>(rec->position, length);
    return 0;
}

// On return count holds the bytes copied. At position 8 of a 10-byte file, a request for 5 copies
// 2 and returns kFileErrEOF.
int16_t BFSRead(BFSFileRec* rec, int32_t& count, void* buffer)
{
    if (rec == nullptr || buffer == nullptr || count < 0) {
        count = 0;
        return kFileErrParam;
    }
    auto* out = static_cast<uint8_t*>(buffer);
    int32_t done = 0;
    while (done < count) {
        if (!InWindow(rec, rec->position)) {
            if (rec->position >= Length(rec))
                break;
            if (const int16_t err = Load(rec)) {
                count = 0;
                return err;
            }
            // fileLength is a remembered value; if the file holds nothing here after all, stopping
            // avoids loading forever.
            if (rec->window.empty())
                break;
        }
        const int64_t at = rec->position - rec->windowStart;
        const int64_t run = std::min<int64_t>(count - done, static_cast<int64_t>(rec->window.size()) - at);
        std::memcpy(out + done, rec->window.data() + at, static_cast<size_t>(run));
        done += static_cast<int32_t>(run);
        rec->position += run;
    }
    const bool shortRead = done < count;
    count = done;
    return shortRead ? kFileErrEOF : 0;
}

// Copies into the window only; the bytes reach the file at the next Flush, through Load,
// BFSSetLength or BFSCloseFile, so a write error may surface there.
int16_t BFSWrite(BFSFileRec* rec, int32_t& count, const void* bytes)
{
    if (rec == nullptr || bytes == nullptr || count < 0) {
        count = 0;
        return kFileErrParam;
    }
    if (!rec->writable) {
        count = 0;
        return kFileErrIO;
    }
    const auto* in = static_cast<const uint8_t*>(bytes);
    int32_t done = 0;
    while (done < count) {
        const int64_t windowEnd = rec->windowStart + static_cast<int64_t>(rec->window.size());
        // Writing right behind a window with room needs no load. On a fresh record for a 10-byte
        // file, writing 4 bytes at 0 makes a 4-byte window, and bytes 4 to 9 stay as the file has
        // them.
        const bool appendable = rec->position == windowEnd && rec->window.size() < kForkWindowBytes;
        if (!InWindow(rec, rec->position) && !appendable) {
            if (const int16_t err = Load(rec)) {
                count = done;
                return err;
            }
            // After a load the position is either inside the window or at the start of an empty
            // one, so the next pass can copy.
            continue;
        }
        const int64_t at = rec->position - rec->windowStart;
        const int64_t run = std::min<int64_t>(count - done, static_cast<int64_t>(kForkWindowBytes) - at);
        if (at + run > static_cast<int64_t>(rec->window.size()))
            rec->window.resize(static_cast<size_t>(at + run));
        std::memcpy(rec->window.data() + at, in + done, static_cast<size_t>(run));
        rec->dirty = true;
        done += static_cast<int32_t>(run);
        rec->position += run;
    }
    return 0;
}

// Gives 1 for read only and 3 for read and write. A descriptor opened for writing still gets 1 on
// a read-only volume; if the volume can't be queried, the open mode decides.
int16_t GetPermission(int16_t forkRef, uint8_t& permission)
{
    const int flags = fcntl(forkRef, F_GETFL);
    if (flags < 0)
        return kFileErrParam;
    if ((flags & O_ACCMODE) == O_RDONLY) {
        permission = 1;
        return 0;
    }
    struct statvfs volume;
    permission = (fstatvfs(forkRef, &volume) == 0 && (volume.f_flag & ST_RDONLY)) ? 1 : 3;
    return 0;
}

}  // namespace QVIO
