// DataFork.cpp - the data-fork calls as File Manager parameter-block calls, the line reader and the
// buffered reader/writer over them.
#include "core/DataFork.h"

#include <algorithm>
#include <cstring>

// *refNum is written only when the open succeeds.
OSErr pbHOpenDF(const FSSpec* spec, int16_t* refNum, SInt8 permission)
{
    if (!spec || !refNum)
        return paramErr;
    HParamBlockRec pb{};
    Str63 name;
    std::memcpy(name, spec->name, sizeof name);   // the call takes a writable name pointer
    pb.ioParam.ioNamePtr = name;
    pb.ioParam.ioVRefNum = spec->vRefNum;
    pb.fileParam.ioDirID = spec->parID;
    pb.ioParam.ioPermssn = permission;
    const OSErr err = PBHOpenDFSync(&pb);
    if (err == noErr)
        *refNum = pb.ioParam.ioRefNum;
    return err;
}

// *count is the request going in and the bytes actually read coming out. It is updated on errors
// too, which lets callers use the partial data that comes with eofErr.
OSErr pbRead(int16_t refNum, int32_t* count, void* buffer, int16_t posMode)
{
    if (!count)
        return paramErr;
    ParamBlockRec pb{};
    pb.ioParam.ioRefNum = refNum;
    pb.ioParam.ioBuffer = static_cast<Ptr>(buffer);
    pb.ioParam.ioReqCount = *count;
    // ioPosOffset stays zero, so kDataForkFromStart here means the first byte of the file.
    pb.ioParam.ioPosMode = static_cast<uint16_t>(posMode);
    const OSErr err = PBReadSync(&pb);
    *count = pb.ioParam.ioActCount;
    return err;
}

OSErr pbWrite(int16_t refNum, int32_t count, const void* buffer, int16_t posMode)
{
    ParamBlockRec pb{};
    pb.ioParam.ioRefNum = refNum;
    pb.ioParam.ioBuffer = static_cast<Ptr>(const_cast<void*>(buffer));   // only read
    pb.ioParam.ioReqCount = count;
    pb.ioParam.ioPosMode = static_cast<uint16_t>(posMode);
    return PBWriteSync(&pb);
}

OSErr pbSetFPos(int16_t refNum, int16_t posMode, int32_t offset)
{
    ParamBlockRec pb{};
    pb.ioParam.ioRefNum = refNum;
    pb.ioParam.ioPosMode = static_cast<uint16_t>(posMode);
    pb.ioParam.ioPosOffset = offset;
    return PBSetFPosSync(&pb);
}

OSErr pbGetFPos(int16_t refNum, int32_t* position)
{
    if (!position)
        return paramErr;
    ParamBlockRec pb{};
    pb.ioParam.ioRefNum = refNum;
    const OSErr err = PBGetFPosSync(&pb);
    if (err == noErr)
        *position = pb.ioParam.ioPosOffset;
    return err;
}

OSErr pbClose(int16_t refNum)
{
    ParamBlockRec pb{};
    pb.ioParam.ioRefNum = refNum;
    return PBCloseSync(&pb);
}

OSErr NextRecord(char* buffer, int16_t refNum, int32_t* count) {
    const int32_t wanted = *count;
    OSErr err = pbRead(refNum, count, buffer, kDataForkNewlineMode);
    // A last line without a carriage return arrives with eofErr; it is delivered as a success, and
    // the end shows up on the next call with a count of 0.
    if (err == eofErr && *count > 0) {
        buffer[*count] = 0;
        return 0;
    }
    // The buffer filled before a carriage return came: all bytes are kept, the terminator takes
    // the extra byte, and the rest of the line comes with the next call. The wanted == 0 test
    // guards the index wanted - 1.
    if (err == 0 && *count == wanted && (wanted == 0 || buffer[wanted - 1] != '\r')) {
        buffer[*count] = 0;
        return 0;
    }
    // The terminator replaces the carriage return, but the count still includes it: "ab" and its
    // return give 3, an empty line gives 1.
    if (*count > 0) buffer[*count - 1] = 0;
    else buffer[0] = 0;
    return err;
}

// Sets up reading with an empty buffer; no file call is made until the first pbBRead. The buffer
// must stay valid as long as the record is used.
OSErr pbBReadInit(BufferedFileRec* rec, int16_t refNum, char* buffer, int32_t bufferSize) {
    *rec = BufferedFileRec{1, 0, refNum, bufferSize, buffer, 0, 0};
    return 0;
}

// Copies across refills: with a 4-byte buffer, a request for 6 takes 4, refills and takes 2. If
// the end comes first, eofErr is returned and the bytes already copied stay in destination.
OSErr pbBRead(BufferedFileRec* rec, void* destination, int32_t count) {
    auto* out = static_cast<char*>(destination);
    while (count > 0) {
        if (rec->position >= rec->valid) {
            if (rec->endOfFile) return eofErr;
            int32_t got = rec->bufferSize;
            const OSErr err = pbRead(rec->refNum, &got, rec->buffer, kDataForkAtMark);
            // The flag is only remembered here, because the same read may have brought bytes that
            // must be handed out first.
            if (err == eofErr) rec->endOfFile = 1;
            else if (err) return err;
            // Without this exit, a read of zero bytes would repeat the loop forever.
            if (got == 0) return eofErr;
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
    // Cleared whatever the result, so an error is reported once and a second flush returns 0.
    rec->valid = 0;
    return err;
}

OSErr pbBSetFPosition(BufferedFileRec* rec, int16_t posMode, int32_t offset) {
    if (rec->mode == 0) {
        // Waiting bytes belong at the old mark, so they go out before it moves; if that fails, the
        // mark is not moved.
        const OSErr err = pbBWriteFlush(rec);
        return err ? err : pbSetFPos(rec->refNum, posMode, offset);
    }
    if (posMode == kDataForkFromStart) {
        // Clearing endOfFile as well lets reading resume after the end was reached.
        rec->valid = rec->position = rec->endOfFile = 0;
        return pbSetFPos(rec->refNum, kDataForkFromStart, offset);
    }
    if (posMode == kDataForkFromMark) {
        const int32_t held = rec->valid - rec->position;
        // A target within the held bytes needs no file call. An offset equal to held empties the
        // buffer, and the next read refills it.
        if (offset >= 0 && offset <= held) {
            rec->position += offset;
            return 0;
        }
        // The file mark is the end of the buffered bytes.
        const int32_t rest = offset - held;
        // With valid 100 and position 40, held is 60: an offset of 75 moves the mark 15 forward,
        // and -10 moves it 70 back.
        rec->valid = rec->position = rec->endOfFile = 0;
        return pbSetFPos(rec->refNum, kDataForkFromMark, rest);
    }
    // While reading, other position modes are refused and the record is left unchanged.
    return ioErr;
}
