// BufferedFork.cpp - the buffered data-fork streams.
#include "UI_Sources/UIFile/BufferedFork.h"

#include "fileio/streams/ForkPermission.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr int16_t kWriteRefused = -49;
constexpr int32_t kReadMode = 0;
constexpr int32_t kWriteMode = 1;

BFSFileRec* NewRecord()
{
    return new (std::nothrow) BFSFileRec{};
}

// On a File Manager error the returned mark means nothing, so callers must look at err before they
// rely on the value.
int64_t ForkMark(const BFSFileRec* s, OSErr& err)
{
    SInt64 mark = 0;
    err = FSGetForkPosition(s->fork, &mark);
    return mark;
}

// Empties the buffer: written bytes go to the file at buffer start; bytes read ahead are dropped. The
// fork's mark is then the stream's position.
int16_t FlushOutBuffer(BFSFileRec* s)
{
    // A direct stream never fills the buffer, and its fork mark is already its position, so there
    // is nothing to write or move.
    if (s->direct)
        return 0;
    // The position can lie before fill after a move back. With bufferStart 0, 100 bytes written
    // and a move to 40, all 100 bytes are written, then the mark goes back to 40 and the buffer
    // restarts there.
    const int64_t here = s->bufferStart + s->position;
    if (s->mode == kWriteMode && s->fill > 0) {
        ByteCount done = 0;
        // The write is placed by bufferStart rather than by the mark. If it fails, fill and
        // position are unchanged, so the unwritten bytes are still in the buffer.
        if (const OSErr err = FSWriteFork(s->fork, fsFromStart, s->bufferStart, s->fill, s->buffer, &done))
            return err;
        s->forkSize = std::max<int64_t>(s->forkSize, s->bufferStart + static_cast<int64_t>(done));
    }
    if (const OSErr err = FSSetForkPosition(s->fork, fsFromStart, here); err != noErr && err != eofErr)
        return err;
    s->bufferStart = here;
    s->fill = s->position = 0;
    return 0;
}

// The buffer holds one kind of data at a time. Going from write to read puts the pending bytes in
// the fork before anything is read back; going from read to write drops the read-ahead and returns
// the mark to the stream's position, where the new bytes belong.
int16_t FlushOnModeSwap(BFSFileRec* s, int32_t mode)
{
    if (s->fill > 0 && s->mode != mode)
        if (const int16_t err = FlushOutBuffer(s))
            return err;
    s->mode = mode;
    return 0;
}

// Refills the buffer from the fork's mark; the end of the fork with bytes delivered counts as success.
int16_t ReadInBuffer(BFSFileRec* s)
{
    OSErr err = noErr;
    // The fork's mark must stand just past the bytes already consumed. Sequential reading keeps it
    // there, because each refill leaves the mark at the end of what it loaded.
    s->bufferStart = ForkMark(s, err);
    if (err)
        return err;
    ByteCount got = 0;
    err = FSReadFork(s->fork, fsAtMark, 0, kForkBufferBytes, s->buffer, &got);
    s->fill = static_cast<uint16_t>(got);
    s->position = 0;
    if (err == eofErr && got > 0)
        return 0;
    return err;
}

// Shared by the three opening calls. Each failure after the record is allocated frees it, closes
// the fork if it was opened, and hands back a null stream.
int16_t Open(BFSFileRec** stream, const FSRef* ref, int8_t permission)
{
    BFSFileRec* s = NewRecord();
    if (!s)
        return memFullErr;
    HFSUniStr255 name{};
    FSGetDataForkName(&name);
    FSIORefNum fork = 0;
    if (const OSErr err = FSOpenFork(ref, name.length, name.unicode, permission, &fork)) {
        delete s;
        *stream = nullptr;
        return err;
    }
    s->fork = fork;
    if (const int16_t err = QVIO::GetPermission(fork, s->permission)) {
        FSCloseFork(fork);
        delete s;
        *stream = nullptr;
        return err;
    }
    SInt64 size = 0;
    if (const OSErr err = FSGetForkSize(fork, &size)) {
        FSCloseFork(fork);
        delete s;
        *stream = nullptr;
        return err;
    }
    // The size is taken once here; afterwards only this stream's own flushes, large writes and
    // BFSSetLength update it.
    s->forkSize = size;
    s->direct = 0;
    s->mode = kReadMode;
    *stream = s;
    return 0;
}

}  // namespace

int16_t BFSOpenFSSpec(BFSFileRec** stream, const FSSpec* spec, int8_t permission)
{
    if (stream == nullptr || spec == nullptr)
        return paramErr;
    FSRef ref{};
    if (const OSErr err = FSpMakeFSRef(spec, &ref)) {
        *stream = nullptr;
        return err;
    }
    return Open(stream, &ref, permission);
}

int16_t BFSOpenFile(BFSFileRec** stream, const FSRef* ref, int8_t permission)
{
    if (stream == nullptr || ref == nullptr)
        return paramErr;
    return Open(stream, ref, permission);
}

int16_t BFSOpenFile(BFSFileRec** stream, const QVIO::FileRef& file, int16_t permission)
{
    if (stream == nullptr || (permission != 1 && permission != 2))
        return paramErr;
    *stream = nullptr;
    FSRef ref{};
    if (const OSErr err = FSPathMakeRef(reinterpret_cast<const UInt8*>(file.path.c_str()), &ref, nullptr))
        return err;
    // The two numberings differ: 2 means read and write here, but a File Manager permission of 2
    // is write only, so the value is translated and not passed through.
    return Open(stream, &ref, permission == 1 ? fsRdPerm : fsRdWrPerm);
}

int16_t BFSInitWithOpenFile(BFSFileRec** stream, const QVIO::FileRef&, int16_t forkRef, int8_t)
{
    if (stream == nullptr)
        return paramErr;
    *stream = nullptr;
    BFSFileRec* s = NewRecord();
    if (!s)
        return memFullErr;
    s->fork = forkRef;
    if (const int16_t err = QVIO::GetPermission(forkRef, s->permission)) {
        FSCloseFork(forkRef);
        delete s;
        return err;
    }
    // From here the fork's own mark is the position; bufferStart, fill, position and forkSize stay
    // zero and must not be consulted.
    s->direct = 1;
    *stream = s;
    return 0;
}

int16_t BFSCloseFile(BFSFileRec* stream)
{
    if (stream == nullptr)
        return paramErr;
    // The first error is the one reported, but the fork is closed and the record freed whatever
    // happens, so the stream must not be used again even after a failure.
    int16_t err = FlushOutBuffer(stream);
    if (stream->permission == 3 && FSFlushFork(stream->fork) != noErr && err == 0)
        err = ioErr;
    const OSErr closed = FSCloseFork(stream->fork);
    delete stream;
    return err != 0 ? err : closed;
}

int16_t BFSFlushFile(BFSFileRec* stream)
{
    if (stream == nullptr)
        return paramErr;
    // In read mode this discards the read-ahead and sets the fork's mark back to the stream's
    // position.
    return stream->direct ? int16_t{0} : FlushOutBuffer(stream);
}

int16_t BFSRead(BFSFileRec* stream, int32_t& count, void* destination)
{
    if (stream == nullptr || destination == nullptr || count < 0)
        return paramErr;
    auto* out = static_cast<uint8_t*>(destination);
    if (stream->direct) {
        ByteCount got = 0;
        const OSErr err = FSReadFork(stream->fork, fsAtMark, 0, static_cast<ByteCount>(count), out, &got);
        if (err == noErr)
            count = static_cast<int32_t>(got);
        return err;
    }
    if (const int16_t err = FlushOnModeSwap(stream, kReadMode)) {
        count = 0;
        return err;
    }
    const int32_t wanted = count;
    const int32_t available = stream->fill - stream->position;
    int32_t delivered = 0;
    // Smaller requests are served through the buffer. With 100 bytes available, a request for
    // 32,867 loops here, while 32,868 or more takes the 100 and reads the rest straight into the
    // caller's memory.
    if (wanted < available + kForkBufferBytes) {
        while (delivered < wanted) {
            if (stream->position >= stream->fill) {
                const int16_t err = ReadInBuffer(stream);
                if (err == eofErr || (err == 0 && stream->fill == 0)) {
                    count = delivered;
                    return eofErr;
                }
                if (err != 0) {
                    // Bytes may already have been copied out by earlier rounds, but a count of 0
                    // tells the caller to use none of them.
                    count = 0;
                    return err;
                }
            }
            const int32_t run = std::min<int32_t>(wanted - delivered, stream->fill - stream->position);
            std::memcpy(out + delivered, stream->buffer + stream->position, static_cast<size_t>(run));
            stream->position = static_cast<uint16_t>(stream->position + run);
            delivered += run;
        }
        count = delivered;
        return 0;
    }
    std::memcpy(out, stream->buffer + stream->position, static_cast<size_t>(available));
    delivered = available;
    ByteCount got = 0;
    // In read mode the mark stands at the end of the read-ahead, so this read continues exactly
    // where the copied bytes stop.
    const OSErr err = FSReadFork(stream->fork, fsAtMark, 0, static_cast<ByteCount>(wanted - available),
                                 out + available, &got);
    stream->fill = stream->position = 0;
    OSErr markErr = noErr;
    // The buffer is now empty, so bufferStart alone gives the position and has to follow the mark.
    stream->bufferStart = ForkMark(stream, markErr);
    if (err == eofErr) {
        count = delivered + static_cast<int32_t>(got);
        return eofErr;
    }
    if (err != noErr || markErr != noErr) {
        count = 0;
        return err != noErr ? err : markErr;
    }
    count = delivered + static_cast<int32_t>(got);
    return 0;
}

int16_t BFSWrite(BFSFileRec* stream, int32_t& count, const void* source)
{
    if (stream == nullptr || source == nullptr || count < 0)
        return paramErr;
    const auto* in = static_cast<const uint8_t*>(source);
    if (stream->direct) {
        ByteCount done = 0;
        const OSErr err = FSWriteFork(stream->fork, fsAtMark, 0, static_cast<ByteCount>(count), in, &done);
        if (err == noErr)
            count = static_cast<int32_t>(done);
        return err;
    }
    // Refused before the buffer is touched; otherwise the error would only appear at a later
    // flush.
    if (stream->permission == fsRdPerm || stream->permission == fsRdWrShPerm) {
        count = 0;
        return kWriteRefused;
    }
    if (const int16_t err = FlushOnModeSwap(stream, kWriteMode)) {
        count = 0;
        return err;
    }
    const int32_t free = kForkBufferBytes - stream->position;
    const int32_t n = count;
    if (n < free) {
        std::memcpy(stream->buffer + stream->position, in, static_cast<size_t>(n));
        stream->position = static_cast<uint16_t>(stream->position + n);
        // Overwriting after a move back must not shorten the pending data: with fill 100 and
        // position 40, writing 10 bytes gives position 50 and leaves fill at 100.
        stream->fill = std::max(stream->fill, stream->position);
        return 0;
    }
    std::memcpy(stream->buffer + stream->position, in, static_cast<size_t>(free));
    // A full buffer is 32,768, which fits these unsigned 16-bit fields but would overflow signed
    // ones.
    stream->position = stream->fill = static_cast<uint16_t>(kForkBufferBytes);
    if (const int16_t err = FlushOutBuffer(stream)) {
        count = 0;
        return err;
    }
    const int32_t rest = n - free;
    // With position 32,000 and 1,000 bytes to write, 768 fill the buffer and are flushed, and the
    // remaining 232 start the next one. A remainder of 16,384 or more skips the buffer.
    if (rest < kForkBufferBytes / 2) {
        std::memcpy(stream->buffer, in + free, static_cast<size_t>(rest));
        stream->position = stream->fill = static_cast<uint16_t>(rest);
        return 0;
    }
    ByteCount done = 0;
    // Writing at the mark is right only because the flush just left it at the end of the full
    // buffer.
    OSErr err = FSWriteFork(stream->fork, fsAtMark, 0, static_cast<ByteCount>(rest), in + free, &done);
    if (err == noErr)
        stream->bufferStart = ForkMark(stream, err);
    stream->forkSize = std::max(stream->forkSize, stream->bufferStart);
    if (err != noErr) {
        count = 0;
        return err;
    }
    return 0;
}

int16_t BFSSetMarker(BFSFileRec* stream, int64_t offset, uint16_t mode)
{
    if (stream == nullptr || mode >= 4)
        return paramErr;
    if (stream->direct)
        return FSSetForkPosition(stream->fork, mode, offset);
    int64_t target = 0;
    if (mode == fsFromStart)
        target = offset;
    else if (mode == fsFromMark)
        target = stream->bufferStart + stream->position + offset;
    else if (mode == fsFromLEOF)
        target = BFSGetLength(stream) + offset;
    // A refused move, here or below, leaves the position and the buffer as they were.
    if (target > BFSGetLength(stream))
        return eofErr;
    if (target < 0)
        return posErr;
    const int64_t inBuffer = target - stream->bufferStart;
    // With bufferStart 1,000 and fill 500, targets 1,001 to 1,499 only change position. Both 1,000
    // and 1,500 take the longer path through a flush.
    if (inBuffer > 0 && inBuffer < stream->fill) {
        stream->position = static_cast<uint16_t>(inBuffer);
        return 0;
    }
    // The flush must come before the move, since it sets the mark to the old position. It also
    // zeroes fill and position, so bufferStart can then become the target.
    if (const int16_t err = FlushOutBuffer(stream))
        return err;
    const OSErr err = FSSetForkPosition(stream->fork, fsFromStart, target);
    stream->bufferStart = target;
    return err;
}

int64_t BFSGetMarker(BFSFileRec* stream)
{
    if (stream == nullptr)
        return -1;
    if (stream->direct) {
        OSErr err = noErr;
        const int64_t mark = ForkMark(stream, err);
        return err ? -1 : mark;
    }
    return stream->bufferStart + stream->position;
}

int64_t BFSGetLength(BFSFileRec* stream)
{
    if (stream == nullptr)
        return -1;
    if (stream->direct) {
        SInt64 size = 0;
        return FSGetForkSize(stream->fork, &size) != noErr ? -1 : size;
    }
    // Counts written bytes not yet in the fork: with forkSize 100, bufferStart 80 and fill 50 the
    // length is 130.
    return std::max<int64_t>(stream->forkSize, stream->bufferStart + stream->fill);
}

int16_t BFSSetLength(BFSFileRec* stream, int64_t length)
{
    if (stream == nullptr)
        return -1;
    // Pending bytes go out before the size changes; flushed afterwards, they could lengthen a fork
    // that was just cut.
    if (!stream->direct)
        if (const int16_t err = FlushOutBuffer(stream))
            return err;
    const OSErr err = FSSetForkSize(stream->fork, fsFromStart, length);
    if (err == noErr && !stream->direct) {
        stream->forkSize = length;
        OSErr markErr = noErr;
        // The mark is read back in case the new size moved it, which keeps bufferStart equal to
        // the stream's position.
        stream->bufferStart = ForkMark(stream, markErr);
        return markErr;
    }
    return err;
}

int16_t BFSGetFilePermissions(const BFSFileRec* stream)
{
    return stream == nullptr ? int16_t{paramErr} : int16_t{stream->permission};
}
