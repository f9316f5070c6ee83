// FileClass.cpp - the file class: byte transfers of an open fork, and the routing to the file-system class.
#include "framework/FileClass.h"

#include "framework/Alerts.h"
#include "framework/ClassMessages.h"

namespace {

// Moves bytes between an open fork and memory, and passes the other file messages it knows to
// File7Class. FileClass picks the operation by message; Read and Write take their buffer from the
// record, either a plain pointer or a handle, and write the transferred count back into it. Status
// travels through the shared LastFileError, which must be set before Report looks at it.
// ReadFileFrom strings the messages together as open, read and close.
enum : int16_t {
    kReadErrorContext = 3,
    kWriteErrorContext = 4,
    kFileErrorContext = 5,
};

// Shows the failure now in LastFileError, if there is one; a quiet record suppresses the alert but
// not the status.
void Report(const FileParamRec* pb, int16_t context)
{
    if (LastFileError != noErr && !pb->quiet)
        ShowError(context, LastFileError);
}

int16_t Write(FileParamRec* pb)
{
    const Handle h = pb->dataIsHandle ? pb->dataRef.handle : Handle();
    SignedByte state = 0;
    const void* buffer = pb->dataRef.ptr;
    if (pb->dataIsHandle) {
        // An emptied handle, whose master pointer is null, is refused like a null one, and
        // byteCount drops to 0 because nothing was written.
        if (!h || !*h) {
            LastFileError = nilHandleErr;
            pb->byteCount = 0;
            Report(pb, kWriteErrorContext);
            return 0;
        }
        state = HGetState(h);
        // The block must not move while FSWrite reads through the bare pointer. The earlier state
        // is put back afterwards, so a handle the caller had locked stays locked.
        HLock(h);
        buffer = *h;
    }
    int32_t count = pb->byteCount;
    LastFileError = FSWrite(pb->refNum, &count, buffer);
    // Stored on failure too, so a caller can see how much was written before the error.
    pb->byteCount = count;
    Report(pb, kWriteErrorContext);
    if (pb->dataIsHandle)
        HSetState(h, state);
    return LastFileError == noErr ? 1 : 0;
}

int16_t Read(FileParamRec* pb)
{
    const Handle h = pb->dataIsHandle ? pb->dataRef.handle : Handle();
    SignedByte state = 0;
    void* buffer = pb->dataRef.ptr;
    if (pb->dataIsHandle) {
        if (!h) {
            LastFileError = nilHandleErr;
        } else {
            // Sizing comes before locking, since a locked block may be unable to grow. MemError
            // must be read straight after, as the next memory call replaces it.
            SetHandleSize(h, pb->byteCount);
            LastFileError = MemError();
        }
        if (LastFileError != noErr) {
            Report(pb, kFileErrorContext);
            return 0;
        }
        state = HGetState(h);
        HLock(h);
        buffer = *h;
    }
    int32_t count = pb->byteCount;
    LastFileError = FSRead(pb->refNum, &count, buffer);
    pb->byteCount = count;
    Report(pb, kReadErrorContext);
    if (pb->dataIsHandle)
        HSetState(h, state);
    return LastFileError == noErr ? 1 : 0;
}

}   // namespace

int16_t FileClass(int16_t message, DocWindow window, void* data)
{
    FileParamRec* pb = static_cast<FileParamRec*>(data);
    switch (message) {
    case kMsgWrite:
        return pb ? Write(pb) : 0;
    case kMsgRead:
        return pb ? Read(pb) : 0;
    case kMsgSetEOF:
        if (!pb)
            return 0;
        LastFileError = SetEOF(pb->refNum, pb->logicalEOF);
        Report(pb, kFileErrorContext);
        return LastFileError == noErr ? 1 : 0;
    case kMsgGetEOF: {
        if (!pb)
            return 0;
        int32_t eof = 0;
        LastFileError = GetEOF(pb->refNum, &eof);
        // A failed query leaves the record's former length alone.
        if (LastFileError == noErr)
            pb->logicalEOF = eof;
        Report(pb, kFileErrorContext);
        return LastFileError == noErr ? 1 : 0;
    }
    // These go on with the record unchecked, a null one included.
    case kMsgGetFile:
    case kMsgPutFile:
    case kMsgOpenFile:
    case kMsgCloseFile:
    case kMsgCreateFile:
    case kMsgDelete:
    case kMsgExists:
    case kMsgRename:
    case kMsgGetFileInfo:
    case kMsgSetFileInfo:
    case kMsgOpenResFile:
    case kMsgMakeResFile:
    case kMsgFileReserved123:
    case kMsgFileReserved124:
        return File7Class(message, window, data);
    default:
        return 0;
    }
}

Handle ReadFileFrom(const FSSpec& where, int32_t offset)
{
    FileParamRec file;
    file.spec = where;
    file.quiet = 1;
    if (!FileClass(kMsgOpenFile, 0, &file))
        return nullptr;
    Handle data = nullptr;
    // With a length of 100, offset 20 leaves 80 bytes to read; offset 100 or more leaves none and
    // the answer is null.
    const int32_t length = file.logicalEOF - offset;
    if (length > 0 && SetFPos(file.refNum, fsFromStart, offset) == noErr) {
        file.dataIsHandle = 1;
        file.dataRef.handle = NewHandle(0);
        file.byteCount = length;
        // A short read counts as a failure. On success the new handle passes to the caller, who
        // must dispose of it; otherwise it is disposed of here.
        if (file.dataRef.handle && FileClass(kMsgRead, 0, &file) && file.byteCount == length)
            data = file.dataRef.handle;
        else if (file.dataRef.handle)
            DisposeHandle(file.dataRef.handle);
    }
    FileClass(kMsgCloseFile, 0, &file);
    return data;
}
