// DataFork.cpp - data-fork calls over descriptors, numbered by 16-bit reference numbers.
#include "core/DataFork.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr OSErr kEOF = -39, kIOErr = -36, kFNF = -43, kRefNumErr = -51, kParamErr = -50, kPosErr = -40,
                kPermErr = -54;

struct OpenFork {
    int fd = -1;
    int64_t mark = 0;
    bool canWrite = false;
};

std::vector<OpenFork>& Forks() {
    static std::vector<OpenFork> forks;
    return forks;
}

DataForkSpecResolver gResolver = nullptr;

bool DefaultResolver(const DataForkSpec& spec, std::string* path) {
    if (spec.vRefNum != 0 || spec.parID != 0 || spec.name[0] == 0) return false;
    path->assign(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]);
    return true;
}

OpenFork* Find(int16_t refNum) {
    auto& forks = Forks();
    if (refNum < 1 || refNum > static_cast<int16_t>(forks.size())) return nullptr;
    OpenFork* f = &forks[static_cast<size_t>(refNum - 1)];
    return f->fd >= 0 ? f : nullptr;
}

}  // namespace

void SetDataForkSpecResolver(DataForkSpecResolver resolver) { gResolver = resolver; }

OSErr pbHOpenDF(const DataForkSpec* spec, int16_t* refNum, SInt8 permission) {
    if (!spec || !refNum) return kParamErr;
    std::string path;
    if (!(gResolver ? gResolver : DefaultResolver)(*spec, &path)) return kFNF;
    int flags = permission == 1 ? O_RDONLY : permission == 2 ? O_WRONLY : O_RDWR;
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0 && permission == 0 && (errno == EACCES || errno == EROFS)) {
        flags = O_RDONLY;
        fd = ::open(path.c_str(), flags | O_CLOEXEC);
    }
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? kFNF : errno == EACCES ? kPermErr : kIOErr;
    auto& forks = Forks();
    size_t slot = 0;
    while (slot < forks.size() && forks[slot].fd >= 0) ++slot;
    if (slot >= 32767) {
        ::close(fd);
        return -42;   // too many files open
    }
    if (slot == forks.size()) forks.emplace_back();
    forks[slot] = OpenFork{fd, 0, flags != O_RDONLY};
    *refNum = static_cast<int16_t>(slot + 1);
    return 0;
}

OSErr pbSetFPos(int16_t refNum, int16_t posMode, int32_t offset) {
    OpenFork* f = Find(refNum);
    if (!f) return kRefNumErr;
    int64_t mark;
    switch (posMode & 3) {
    case kDataForkAtMark: return 0;
    case kDataForkFromStart: mark = offset; break;
    case kDataForkFromMark: mark = f->mark + offset; break;
    default: {   // from the end
        const off_t end = ::lseek(f->fd, 0, SEEK_END);
        if (end < 0) return kIOErr;
        mark = end + offset;
    }
    }
    if (mark < 0) return kPosErr;
    const off_t end = ::lseek(f->fd, 0, SEEK_END);
    if (end < 0) return kIOErr;
    if (mark > end) {
        f->mark = end;
        return kEOF;
    }
    f->mark = mark;
    return 0;
}

OSErr pbGetFPos(int16_t refNum, int32_t* position) {
    OpenFork* f = Find(refNum);
    if (!f) return kRefNumErr;
    *position = static_cast<int32_t>(f->mark);
    return 0;
}

OSErr pbRead(int16_t refNum, int32_t* count, void* buffer, int16_t posMode) {
    OpenFork* f = Find(refNum);
    if (!f) return kRefNumErr;
    if (!count || *count < 0 || (!buffer && *count > 0)) return kParamErr;
    const int32_t wanted = *count;
    *count = 0;
    const bool newline = (posMode & 0x80) != 0;
    const char stop = static_cast<char>((posMode >> 8) & 0xFF);
    auto* out = static_cast<char*>(buffer);
    while (*count < wanted) {
        const size_t chunk = static_cast<size_t>(wanted - *count);
        const ssize_t got = ::pread(f->fd, out + *count, chunk, f->mark);
        if (got < 0) {
            if (errno == EINTR) continue;
            return kIOErr;
        }
        if (got == 0) return kEOF;
        int32_t take = static_cast<int32_t>(got);
        if (newline) {
            const void* at = std::memchr(out + *count, stop, static_cast<size_t>(got));
            if (at) take = static_cast<int32_t>(static_cast<const char*>(at) - (out + *count)) + 1;
        }
        *count += take;
        f->mark += take;
        if (newline && take < got) break;
        if (newline && out[*count - 1] == stop) break;
    }
    return 0;
}

OSErr pbWrite(int16_t refNum, int32_t count, const void* buffer, int16_t) {
    OpenFork* f = Find(refNum);
    if (!f) return kRefNumErr;
    if (!f->canWrite) return -61;   // write permission refused
    if (count < 0 || (!buffer && count > 0)) return kParamErr;
    const auto* in = static_cast<const char*>(buffer);
    int32_t done = 0;
    while (done < count) {
        const ssize_t put = ::pwrite(f->fd, in + done, static_cast<size_t>(count - done), f->mark);
        if (put < 0) {
            if (errno == EINTR) continue;
            return errno == ENOSPC ? -34 : kIOErr;
        }
        done += static_cast<int32_t>(put);
        f->mark += put;
    }
    return 0;
}

OSErr pbClose(int16_t refNum) {
    OpenFork* f = Find(refNum);
    if (!f) return kRefNumErr;
    const int r = ::close(f->fd);
    f->fd = -1;
    return r == 0 ? 0 : kIOErr;
}

OSErr NextRecord(char* buffer, int16_t refNum, int32_t* count) {
    const int32_t wanted = *count;
    OSErr err = pbRead(refNum, count, buffer, kDataForkNewlineMode);
    if (err == kEOF && *count > 0) {
        buffer[*count] = 0;
        return 0;
    }
    if (err == 0 && *count == wanted && (wanted == 0 || buffer[wanted - 1] != '\r')) {
        buffer[*count] = 0;
        return 0;
    }
    if (*count > 0) buffer[*count - 1] = 0;
    else buffer[0] = 0;
    return err;
}

OSErr pbBReadInit(BufferedFileRec* rec, int16_t refNum, char* buffer, int32_t bufferSize) {
    *rec = BufferedFileRec{1, 0, refNum, bufferSize, buffer, 0, 0};
    return 0;
}

OSErr pbBRead(BufferedFileRec* rec, void* destination, int32_t count) {
    auto* out = static_cast<char*>(destination);
    while (count > 0) {
        if (rec->position >= rec->valid) {
            if (rec->endOfFile) return kEOF;
            int32_t got = rec->bufferSize;
            const OSErr err = pbRead(rec->refNum, &got, rec->buffer, kDataForkAtMark);
            if (err == kEOF) rec->endOfFile = 1;
            else if (err) return err;
            if (got == 0) return kEOF;
            rec->valid = got;
            rec->position = 0;
        }
        const int32_t n = std::min(rec->valid - rec->position, count);
        std::memcpy(out, rec->buffer + rec->position, static_cast<size_t>(n));
        out += n;
        rec->position += n;
        count -= n;
    }
    return 0;
}

OSErr pbBWriteFlush(BufferedFileRec* rec) {
    if (rec->valid <= 0) return 0;
    const OSErr err = pbWrite(rec->refNum, rec->valid, rec->buffer, kDataForkAtMark);
    rec->valid = 0;
    return err;
}

OSErr pbBSetFPosition(BufferedFileRec* rec, int16_t posMode, int32_t offset) {
    if (rec->mode == 0) {
        const OSErr err = pbBWriteFlush(rec);
        return err ? err : pbSetFPos(rec->refNum, posMode, offset);
    }
    if (posMode == kDataForkFromStart) {
        rec->valid = rec->position = rec->endOfFile = 0;
        return pbSetFPos(rec->refNum, kDataForkFromStart, offset);
    }
    if (posMode == kDataForkFromMark) {
        const int32_t held = rec->valid - rec->position;
        if (offset >= 0 && offset <= held) {
            rec->position += offset;
            return 0;
        }
        // The file mark is the end of the buffered bytes.
        const int32_t rest = offset - held;
        rec->valid = rec->position = rec->endOfFile = 0;
        return pbSetFPos(rec->refNum, kDataForkFromMark, rest);
    }
    return kIOErr;
}
