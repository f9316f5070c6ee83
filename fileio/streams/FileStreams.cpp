// FileStreams.cpp - the linked-block protocol of file streams, and the data-fork stream.
#include "fileio/streams/FileStreams.h"

#include <cstring>

namespace QVIO {

// ---- QVFileStream --------------------------------------------------------------------------------------

QVFileStream::QVFileStream(const FileRef& file, const TranslationParams& params, const VPRInfo& vpr)
    : QVStream(params, vpr), file_(file), blocks_(std::make_unique<AutoWriteBlock>(*this, params.GetEndian())) {}

QVFileStream::QVFileStream(const TranslationParams& params, const VPRInfo& vpr)
    : QVStream(params, vpr), blocks_(std::make_unique<AutoWriteBlock>(*this, params.GetEndian())) {}

QVFileStream::~QVFileStream() = default;

// Gives the position where a value of this size would start once padded: at mark 102, if 2 pad
// bytes are needed, the answer is 104. Nothing is moved or written.
int32_t QVFileStream::GetAlignedMarkForSize(uint32_t size)
{
    return CalculatePadBytes(static_cast<int32_t>(size), false) + GetMarker();
}

// Reads the block header in line and returns this same stream, now standing at the block's
// contents. A wrong type does not throw: the block is marked invalid and its size is still
// reported, so callers must check validity.
QVStream* QVFileStream::OpenReadBlock(LinkInfo& link, BlockInfo& block, int16_t type, TranslationData& td)
{
    link.SetMode(LinkInfo::fileRead);
    // Taken before the header is read, so that a cancel in Finalize returns to the header and not
    // to the contents.
    link.SetMark(GetMarker());
    FileBlockClass header(*this, td);
    if (header.getBlockType() != type)
        block.SetBlockIsValid(false);
    block.SetBlockSize(header.getBlockSize());
    return this;
}

QVStream* QVFileStream::OpenWriteBlock(LinkInfo& link)
{
    link.SetMode(LinkInfo::fileWrite);
    // The mark must be noted before InsertNewBlock puts down the pending header; a cancelled block
    // is then rewound over its header too.
    link.SetMark(GetMarker());
    // A default-constructed stream has no block list.
    if (!blocks_)
        LException::Throw(kQVErrNoFileStream);
    blocks_->InsertNewBlock();
    return this;
}

QVStream* QVFileStream::CreateReadStreamForHandle(Handle, LinkInfo& link, BlockInfo& block, int16_t type,
                                                  TranslationData& td)
{
    return OpenReadBlock(link, block, type, td);
}

QVStream* QVFileStream::CreateReadStreamForOpaqueDataType(const OpaqueData*, LinkInfo& link, BlockInfo& block,
                                                          int16_t type, TranslationData& td)
{
    return OpenReadBlock(link, block, type, td);
}

QVStream* QVFileStream::CreateWriteStreamForHandle(const Handle&, LinkInfo& link, int16_t, TranslationData&)
{
    return OpenWriteBlock(link);
}

QVStream* QVFileStream::CreateWriteStreamForOpaqueDataType(OpaqueData*, LinkInfo& link, BlockInfo&, int16_t,
                                                           TranslationData&)
{
    return OpenWriteBlock(link);
}

// Closes what OpenReadBlock or OpenWriteBlock began, relying on the mode and mark they stored in
// the link. A read that is not cancelled leaves the mark where the reader stopped.
void QVFileStream::Finalize(QVStream*, const LinkInfo& link, int16_t type, TranslationData&)
{
    switch (link.GetMode()) {
    case LinkInfo::fileWrite:
        if (type == kBlockCancel)
            SetMarker(link.GetMark(), kStreamFromStart);
        // Also called for a cancelled block, after the mark has gone back, so that the block list
        // can settle its pending entry.
        if (blocks_)
            blocks_->FinalizeBlock(type);
        break;
    case LinkInfo::fileRead:
        if (type == kBlockCancel)
            SetMarker(link.GetMark(), kStreamFromStart);
        break;
    default:
        LException::Throw(kQVErrWrongMode, "Mode must be fileRead or fileWrite");
    }
}

// ---- QVMTypeFileStream ---------------------------------------------------------------------------------

QVMTypeFileStream::QVMTypeFileStream(const FileRef& file, const TranslationParams& params, const VPRInfo& vpr)
    : QVFileStream(file, params, vpr) {}

QVMTypeFileStream::QVMTypeFileStream(const FileRef& file, int16_t forkRef, const TranslationParams& params,
                                     const VPRInfo& vpr)
    : QVFileStream(file, params, vpr)
{
    BFSFileRec* rec = nullptr;
    const int16_t err = BFSInitWithOpenFile(&rec, file, forkRef);
    if (err != 0) {
        forkRef_ = -1;
        LException::Throw(err);
    }
    fork_ = rec;
    forkRef_ = forkRef;
}

// Calls the fork layer directly because CloseDataFork can throw, and an exception leaving a
// destructor would end the program.
QVMTypeFileStream::~QVMTypeFileStream()
{
    if (fork_)
        BFSCloseFile(fork_);
}

void QVMTypeFileStream::OpenDataFork(int16_t permission)
{
    // Reopening closes the previous fork first; if that close throws, the new open is not
    // attempted.
    if (fork_)
        CloseDataFork();
    BFSFileRec* rec = nullptr;
    const int16_t err = BFSOpenFile(&rec, file_, permission);
    if (err != 0) {
        forkRef_ = -1;
        LException::Throw(err);
    }
    fork_ = rec;
    forkRef_ = rec->fork;
}

void QVMTypeFileStream::CloseDataFork()
{
    if (!fork_)
        return;
    const int16_t err = BFSCloseFile(fork_);   // flushes the window and syncs a written file
    // Cleared before the error is thrown, so neither a second close nor the destructor hands the
    // same record to the fork layer again.
    fork_ = nullptr;
    forkRef_ = -1;
    if (err != 0)
        LException::Throw(err);
}

int32_t QVMTypeFileStream::SetMarker(int32_t offset, EStreamFrom from)
{
    // With data output off the fork is left alone and only the counted mark moves, which lets a
    // write be measured without touching the file.
    if (!dataOutput_) {
        countedMark_ = offset;
        return countedMark_;
    }
    int64_t position = offset;
    uint16_t mode = 1;
    if (from == kStreamFromEnd) {
        mode = 2;
        // Either sign is accepted: 10 and -10 both mean ten bytes before the end.
        position = offset > 0 ? -static_cast<int64_t>(offset) : offset;   // counts back from the end
    } else if (from == kStreamFromCurrent) {
        mode = 3;
    }
    const int16_t err = BFSSetMarker(fork_, position, mode);
    if (err != 0)
        LException::Throw(err);
    return GetMarker();
}

int32_t QVMTypeFileStream::GetMarker()
{
    if (!dataOutput_)
        return countedMark_;
    const int64_t position = BFSGetMarker(fork_);
    if (position < 0)
        LException::Throw(paramErr);
    // The fork layer counts in 64 bits but stream marks have 32, so a position that does not fit
    // is an error rather than a wrapped number.
    if (position > INT32_MAX)
        LException::Throw(kQVErrReadingFile, "File position beyond 2 GB");
    return static_cast<int32_t>(position);
}

void QVMTypeFileStream::SetLength(int32_t length)
{
    const int16_t err = BFSSetLength(fork_, length);
    if (err != 0)
        LException::Throw(err);
    // Updated only once the fork has accepted the new length.
    length_ = length;
}

int32_t QVMTypeFileStream::GetLength()
{
    const int64_t length = BFSGetLength(fork_);
    if (length < 0)
        LException::Throw(ioErr);
    // Unlike GetMarker, this caps instead of throwing: a 3 GB fork reports 2147483647.
    return length > INT32_MAX ? INT32_MAX : static_cast<int32_t>(length);
}

int32_t QVMTypeFileStream::PutBytesNoAlignment(const void* p, int32_t& count)
{
    if (!dataOutput_) {
        countedMark_ += count;
        return 0;
    }
    return BFSWrite(fork_, count, p);
}

// On entry count is the size of the value; on success it also includes the padding. A 4-byte value
// that needs 2 pad bytes writes 2 bytes of 0xFB, then the value, and returns 6 in count.
int32_t QVMTypeFileStream::PutBytes(const void* p, int32_t& count)
{
    if (!dataOutput_)
        return PutBytesNoAlignment(p, count);
    const int32_t pad = CalculatePadBytes(count, false);
    if (pad > 0) {
        // The padding is written from this array in one call, so pad must not exceed its 8 bytes.
        static const uint8_t kPad[8] = {0xFB, 0xFB, 0xFB, 0xFB, 0xFB, 0xFB, 0xFB, 0xFB};
        int32_t padCount = pad;
        if (const int16_t err = BFSWrite(fork_, padCount, kPad)) {
            count = 0;
            return err;
        }
    }
    if (const int16_t err = BFSWrite(fork_, count, p)) {
        count = 0;
        return err;
    }
    count += pad;
    return 0;
}

// Mirrors PutBytes: the padding is skipped with a relative seek, its content unchecked, and is
// added to count on success. Reader and writer must therefore compute the same padding for a
// value, or the reads after it go out of step.
int32_t QVMTypeFileStream::GetBytes(void* p, int32_t& count)
{
    const int32_t pad = CalculatePadBytes(count, false);
    if (pad > 0) {
        if (const int16_t err = BFSSetMarker(fork_, pad, 3)) {
            count = 0;
            return err;
        }
    }
    // GetBytesNoAlignment has already set count to 0 when it fails.
    if (const int32_t err = GetBytesNoAlignment(p, count))
        return err;
    count += pad;
    return 0;
}

int32_t QVMTypeFileStream::GetBytesNoAlignment(void* p, int32_t& count)
{
    if (const int16_t err = BFSRead(fork_, count, p)) {
        count = 0;
        return err;
    }
    return 0;
}

}  // namespace QVIO
