// BufferedFork.cpp - the buffered data-fork layer over the File Manager's fork calls.
#include "UI_Sources/UIFile/BufferedFork.h"

#include "fileio/streams/ForkPermission.h"

#include <algorithm>
#include <cstring>

namespace {

int64_t Length(const BFSFileRec* rec)
{
    return std::max<int64_t>(rec->fileLength, rec->windowStart + static_cast<int64_t>(rec->window.size()));
}

int16_t Flush(BFSFileRec* rec)
{
    if (!rec->dirty)
        return 0;
    ByteCount done = 0;
    const OSErr err = FSWriteFork(rec->forkRef, fsFromStart, rec->windowStart, rec->window.size(),
                                  rec->window.data(), &done);
    if (err != noErr)
        return err;
    rec->dirty = false;
    rec->fileLength = std::max<int64_t>(rec->fileLength, rec->windowStart + static_cast<int64_t>(done));
    return 0;
}

// Makes the window start at the position, filled with what the file holds there.
int16_t Load(BFSFileRec* rec)
{
    if (const int16_t err = Flush(rec))
        return err;
    rec->windowStart = rec->position;
    rec->window.resize(kForkWindowBytes);
    ByteCount got = 0;
    const OSErr err = FSReadFork(rec->forkRef, fsFromStart, rec->windowStart, kForkWindowBytes, rec->window.data(),
                                 &got);
    if (err != noErr && err != eofErr) {
        rec->window.clear();
        return err;
    }
    rec->window.resize(static_cast<size_t>(got));
    return 0;
}

bool InWindow(const BFSFileRec* rec, int64_t position)
{
    return position >= rec->windowStart && position < rec->windowStart + static_cast<int64_t>(rec->window.size());
}

}  // namespace

int16_t BFSOpenFile(BFSFileRec** rec, const QVIO::FileRef& file, int16_t permission)
{
    if (rec == nullptr || (permission != 1 && permission != 2))
        return paramErr;
    *rec = nullptr;
    FSRef ref{};
    if (const OSErr err = FSPathMakeRef(reinterpret_cast<const UInt8*>(file.path.c_str()), &ref, nullptr))
        return err;
    FSIORefNum fork = 0;
    if (const OSErr err = FSOpenFork(&ref, 0, nullptr, permission == 1 ? fsRdPerm : fsRdWrPerm, &fork))
        return err;
    SInt64 length = 0;
    if (const OSErr err = FSGetForkSize(fork, &length)) {
        FSCloseFork(fork);
        return err;
    }
    auto* record = new BFSFileRec;
    record->forkRef = fork;
    record->writable = permission == 2;
    record->fileLength = length;
    *rec = record;
    return 0;
}

int16_t BFSInitWithOpenFile(BFSFileRec** rec, const QVIO::FileRef&, int16_t forkRef)
{
    if (rec == nullptr)
        return paramErr;
    *rec = nullptr;
    uint8_t permission = 0;
    SInt64 length = 0;
    SInt64 here = 0;   // the fork keeps its position
    OSErr err = QVIO::GetPermission(forkRef, permission);
    if (err == noErr)
        err = FSGetForkSize(forkRef, &length);
    if (err == noErr)
        err = FSGetForkPosition(forkRef, &here);
    if (err != noErr) {
        FSCloseFork(forkRef);
        return err;
    }
    auto* record = new BFSFileRec;
    record->forkRef = forkRef;
    record->writable = permission == 3 || permission == 4;
    record->fileLength = length;
    record->position = std::clamp<int64_t>(here, 0, length);
    *rec = record;
    return 0;
}

int16_t BFSCloseFile(BFSFileRec* rec)
{
    if (rec == nullptr)
        return paramErr;
    int16_t err = Flush(rec);
    if (rec->writable && FSFlushFork(rec->forkRef) != noErr && err == 0)
        err = ioErr;
    if (FSCloseFork(rec->forkRef) != noErr && err == 0)
        err = ioErr;
    delete rec;
    return err;
}

int16_t BFSSetMarker(BFSFileRec* rec, int64_t offset, uint16_t mode)
{
    if (rec == nullptr)
        return paramErr;
    int64_t target;
    switch (mode) {
    case 1: target = offset; break;
    case 2: target = Length(rec) + offset; break;
    case 3: target = rec->position + offset; break;
    default: return paramErr;
    }
    if (target < 0)
        return posErr;
    if (target > Length(rec))
        return eofErr;
    rec->position = target;
    return 0;
}

int64_t BFSGetMarker(const BFSFileRec* rec)
{
    return rec ? rec->position : -1;
}

int64_t BFSGetLength(const BFSFileRec* rec)
{
    return rec ? Length(rec) : int64_t{paramErr};
}

int16_t BFSSetLength(BFSFileRec* rec, int32_t length)
{
    if (rec == nullptr || length < 0)
        return paramErr;
    if (const int16_t err = Flush(rec))
        return err;
    if (const OSErr err = FSSetForkSize(rec->forkRef, fsFromStart, length))
        return err;
    rec->fileLength = length;
    rec->window.clear();
    rec->windowStart = 0;
    rec->position = std::min<int64_t>(rec->position, length);
    return 0;
}

int16_t BFSRead(BFSFileRec* rec, int32_t& count, void* buffer)
{
    if (rec == nullptr || buffer == nullptr || count < 0) {
        count = 0;
        return paramErr;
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
    return shortRead ? eofErr : 0;
}

int16_t BFSWrite(BFSFileRec* rec, int32_t& count, const void* bytes)
{
    if (rec == nullptr || bytes == nullptr || count < 0) {
        count = 0;
        return paramErr;
    }
    if (!rec->writable) {
        count = 0;
        return ioErr;
    }
    const auto* in = static_cast<const uint8_t*>(bytes);
    int32_t done = 0;
    while (done < count) {
        const int64_t windowEnd = rec->windowStart + static_cast<int64_t>(rec->window.size());
        const bool appendable = rec->position == windowEnd && rec->window.size() < kForkWindowBytes;
        if (!InWindow(rec, rec->position) && !appendable) {
            if (const int16_t err = Load(rec)) {
                count = done;
                return err;
            }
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
