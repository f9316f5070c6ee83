// MemoryStreams.cpp - buffer, counting, size and handle streams.
#include "fileio/streams/MemoryStreams.h"

#include "fileio/memory/QVIOMemManager.h"
#include "fileio/streams/OpaqueData.h"
#include "fileio/streams/ParallelWork.h"

#include <loki/SmartPtr.h>

#include <cstring>
#include <memory>

namespace QVIO {

// ---- QVDataStream --------------------------------------------------------------------------------------

QVDataStream::QVDataStream(void* buffer, int32_t capacity, const TranslationParams& params, const VPRInfo& vpr)
    : QVStream(params, vpr), buffer_(static_cast<uint8_t*>(buffer)), capacity_(capacity)
{
    // The length is the full capacity from the start, so only mark_ tells how far the writes have
    // got.
    length_ = capacity;
}

QVStream* QVDataStream::CreateReadStreamForHandle(Handle, LinkInfo&, BlockInfo&, int16_t, TranslationData&)
{
    return nullptr;
}

QVStream* QVDataStream::CreateWriteStreamForHandle(const Handle&, LinkInfo&, int16_t, TranslationData&)
{
    return nullptr;
}

int32_t QVDataStream::PutBytes(const void* p, int32_t& count)
{
    return CopyIn(p, count, CalculatePadBytes(count, false));
}

int32_t QVDataStream::PutBytesNoAlignment(const void* p, int32_t& count)
{
    return CopyIn(p, count, 0);
}

int32_t QVDataStream::CopyIn(const void* p, int32_t& count, int32_t pad)
{
    // The sum is taken in 64 bits so that a large count cannot wrap round and pass the test. With
    // capacity 16, mark 10 and pad 2, a count of 4 ends at 16 and fits, while 5 would end at 17
    // and is refused with the mark left where it was.
    if (count < 0 || static_cast<int64_t>(mark_) + pad + count > capacity_) {
        count = 0;
        return kQVErrWriteRefused;
    }
    mark_ += pad;   // pad positions keep what the buffer held
    std::memcpy(buffer_ + mark_, p, static_cast<size_t>(count));
    mark_ += count;
    // The caller gets back the distance the mark moved, pad included, not just the data bytes it
    // passed in.
    count += pad;
    return 0;
}

// ---- QVDummyStream / QVSizeStream ----------------------------------------------------------------------

QVStream* QVDummyStream::CreateReadStreamForHandle(Handle, LinkInfo&, BlockInfo&, int16_t, TranslationData&)
{
    // The stream is its own sub-stream, so linked contents add to the same mark and length.
    // Whoever deletes sub-streams must first compare them with the parent, as SubStreamGuard does.
    return this;
}

QVStream* QVDummyStream::CreateWriteStreamForHandle(const Handle&, LinkInfo& link, int16_t, TranslationData&)
{
    link.SetMode(LinkInfo::fileWrite);
    // The position is kept before any of the contents are counted, because Finalize goes back to
    // it when the block is cancelled.
    link.SetMark(GetMarker());
    return this;
}

void QVDummyStream::Finalize(QVStream*, const LinkInfo& link, int16_t type, TranslationData&)
{
    if (link.GetMode() != LinkInfo::fileWrite)
        LException::Throw(kQVErrWrongMode, "DummyStream Mode must be fileWrite");
    // If the link was opened at mark 40 and the contents took the mark to 100, a cancel puts it
    // back at 40.
    if (type == -2)   // kBlockCancel: the block is not counted
        SetMarker(link.GetMark(), kStreamFromStart);
}

// Tells where a value of this size would start once padded; the mark itself does not move.
int32_t QVDummyStream::GetAlignedMarkForSize(uint32_t size)
{
    return GetMarker() + CalculatePadBytes(static_cast<int32_t>(size), false);
}

int32_t QVDummyStream::PutBytes(const void*, int32_t& count)
{
    const int32_t pad = CalculatePadBytes(count, false);
    Advance(pad + count);
    // As in the streams that store bytes, count comes back with the pad added: pad 2 and count 4
    // move the mark by 6 and return 6.
    count += pad;
    return 0;
}

int32_t QVDummyStream::PutBytesNoAlignment(const void*, int32_t& count)
{
    Advance(count);
    return 0;
}

void QVDummyStream::Advance(int32_t bytes)
{
    mark_ += bytes;
    // The length is a high-water mark. After a step back from 100 to 40, writing 10 bytes leaves
    // the mark at 50 and the length at 100.
    if (mark_ > length_)
        length_ = mark_;
}

int32_t QVSizeStream::WriteBlock(const void* p, int32_t count)
{
    // The width is noted before PutBytes runs, since that call adds the pad to count and would
    // make the value look wider than it is.
    if (count > largest_)
        largest_ = count;
    return PutBytes(p, count);
}

// ---- QVHandleStream ------------------------------------------------------------------------------------

namespace {

// A handle stream that reads a handle it does not own: a failed read must never dispose the source.
class QVBorrowedHandleStream : public QVHandleStream {
public:
    using QVHandleStream::QVHandleStream;
    // This runs before the base destructor, which disposes whatever handle_ still holds. Detaching
    // first leaves it null, so the source handle survives, also when an exception unwinds the
    // reader.
    ~QVBorrowedHandleStream() override { DetachDataHandle(); }
};

}  // namespace

QVHandleStream::QVHandleStream(const TranslationParams& params, const VPRInfo& vpr) : QVStream(params, vpr) {}

// The stream takes h over: unless it is detached first, the destructor disposes it.
QVHandleStream::QVHandleStream(Handle h, const TranslationParams& params, const VPRInfo& vpr)
    : QVStream(params, vpr), handle_(h)
{
    length_ = h ? GetHandleSize(h) : 0;
}

QVHandleStream::~QVHandleStream()
{
    if (handle_)
        QVIODisposeHandle(handle_);
}

void QVHandleStream::SetLength(int32_t length)
{
    if (length < 0)
        LException::Throw(paramErr);
    // The first call creates the handle at exactly the length asked for, even 0; the growth steps
    // apply only to a handle that already exists.
    if (!handle_) {
        const Handle h = QVIONewHandle(length);
        if (!h)
            LException::Throw(QVIOMemErrorCode());
        handle_ = h;
    } else {
        const int64_t step = growSize_ > 0 ? growSize_ : kDefaultGrowSize;
        int64_t size = GetHandleSize(handle_);
        if (size < length) {
            // The missing bytes are rounded up to whole steps, so that many small writes do not
            // each resize the handle. From size 100 to length 40000 with the default step, 39900
            // bytes are missing, which makes two steps and a new size of 65636.
            size += ((length - size + step - 1) / step) * step;
            // The extra bytes are charged to the memory manager before the handle grows; a refusal
            // ends the call with handle and length unchanged.
            if (size > INT32_MAX || !QVIOMemManager::Instance().ChargeBytes(size - GetHandleSize(handle_)))
                LException::Throw(memFullErr);
            SetHandleSize(handle_, static_cast<Size>(size));
            if (MemError() != noErr)
                LException::Throw(MemError());
        }
    }
    // Reached only when the handle is large enough, so a failed growth leaves the old length
    // valid. The handle may now be larger than the length; DetachDataHandle trims the surplus.
    QVStream::SetLength(length);
}

// Failure here is silent, because this is only a head start: a later write calls SetLength, which
// tries again and reports the error. When the reservation worked, SetLength finds the size
// sufficient and only moves the length.
void QVHandleStream::Reserve(int64_t bytes)
{
    if (bytes > INT32_MAX)
        return;
    if (!handle_) {
        const Handle h = QVIONewHandle(static_cast<int32_t>(bytes));
        if (!h)
            return;
        handle_ = h;
        PrepareToFill(*handle_, static_cast<size_t>(bytes));
        return;
    }
    const int64_t size = GetHandleSize(handle_);
    if (size >= bytes || !QVIOMemManager::Instance().ChargeBytes(bytes - size))
        return;
    SetHandleSize(handle_, static_cast<Size>(bytes));
    // Only the added part is prepared. The block may have moved while growing, so its address is
    // read from the handle again after the resize.
    if (MemError() == noErr)
        PrepareToFill(*handle_ + size, static_cast<size_t>(bytes - size));
}

int32_t QVHandleStream::GrowTo(int32_t needed)
{
    if (needed <= length_)
        return 0;
    // SetLength reports by exception, but CopyIn needs a code so that it can still store the part
    // that fits.
    try {
        SetLength(needed);
    } catch (const LException& e) {
        return e.GetErrorCode();
    }
    return 0;
}

int32_t QVHandleStream::CopyIn(const void* p, int32_t& count, int32_t pad)
{
    const int32_t status = GrowTo(mark_ + pad + count);
    // With length 10, mark 7, pad 1 and count 4, a failed growth leaves room for 3: the pad stays
    // 1, two data bytes are copied, and count returns 3 along with the error.
    if (status != 0) {   // cut the pad and the bytes to what the current length holds
        const int32_t room = length_ - mark_;
        pad = pad < room ? pad : room;
        count = room - pad;
    }
    if (pad > 0) {
        // The gap gets a fixed filler, so the stored bytes do not depend on what the memory held
        // before. The handle is dereferenced only after GrowTo, which may have moved the block.
        std::memset(*handle_ + mark_, 0xFB, static_cast<size_t>(pad));
        mark_ += pad;
    }
    if (count > 0) {
        std::memcpy(*handle_ + mark_, p, static_cast<size_t>(count));
        mark_ += count;
    }
    count += pad;
    return status;
}

int32_t QVHandleStream::PutBytesNoAlignment(const void* p, int32_t& count)
{
    if (count <= 0) {
        count = 0;
        return 0;
    }
    return CopyIn(p, count, 0);
}

int32_t QVHandleStream::PutBytes(const void* p, int32_t& count)
{
    if (count <= 0) {
        count = 0;
        return 0;
    }
    return CopyIn(p, count, CalculatePadBytes(count, false));
}

// Unlike CopyIn, the count returned here leaves out the skipped pad.
int32_t QVHandleStream::CopyOut(void* p, int32_t& count, int32_t pad)
{
    const int32_t room = length_ - mark_ > 0 ? length_ - mark_ : 0;
    mark_ += pad < room ? pad : room;
    int32_t status = 0;
    const int32_t left = length_ - mark_;
    // A short read still delivers what is there. With length 10, mark 6, pad 2 and count 4, the
    // mark goes to 8, two bytes are copied, count becomes 2 and the status is kQVErrReadPastEnd.
    if (left < count) {
        count = left;
        status = kQVErrReadPastEnd;
    }
    if (count > 0) {
        std::memcpy(p, *handle_ + mark_, static_cast<size_t>(count));
        mark_ += count;
    }
    return status;
}

int32_t QVHandleStream::GetBytes(void* p, int32_t& count)
{
    if (count <= 0) {
        count = 0;
        return 0;
    }
    return CopyOut(p, count, CalculatePadBytes(count, false));
}

int32_t QVHandleStream::GetBytesNoAlignment(void* p, int32_t& count)
{
    if (count <= 0) {
        count = 0;
        return 0;
    }
    return CopyOut(p, count, 0);
}

// Lends a pointer straight into the handle's block without moving the mark; Consume does that
// afterwards. The pointer must not be kept across anything that resizes or disposes the handle.
const uint8_t* QVHandleStream::PeekBuffered(int32_t& count)
{
    count = handle_ && length_ > mark_ ? length_ - mark_ : 0;
    return count > 0 ? reinterpret_cast<const uint8_t*>(*handle_) + mark_ : nullptr;
}

int32_t QVHandleStream::GetAlignedMarkForSize(uint32_t size)
{
    return GetMarker() + CalculatePadBytes(static_cast<int32_t>(size), false);
}

Handle QVHandleStream::DetachDataHandle()
{
    const Handle h = handle_;
    // Growth in steps leaves slack behind the last byte, and the receiver takes the handle's size
    // as the size of the data.
    if (h && GetHandleSize(h) > length_)
        SetHandleSize(h, length_);
    mark_ = 0;
    length_ = 0;
    // With no handle left, the destructor has nothing to dispose, and the next write starts a new
    // handle.
    handle_ = nullptr;
    return h;
}

// Takes h over and disposes the handle held before; a caller who still needs the old one must
// detach it first.
void QVHandleStream::SetDataHandle(Handle h)
{
    if (handle_)
        QVIODisposeHandle(handle_);
    handle_ = h;
    length_ = h ? GetHandleSize(h) : 0;
    mark_ = 0;
}

void QVHandleStream::PutEmbeddedHandleAtMark(Handle h, int32_t mark)
{
    const int32_t saved = GetMarker();
    SetMarker(mark, kStreamFromStart);
    // The mark is already the position of the field, so padding here could put the id beside it.
    WriteIntegerNoAlignment(h.Id());
    SetMarker(saved, kStreamFromStart);
}

void QVHandleStream::PutEmbeddedHandle(Handle h)
{
    *this << h.Id();
}

QVStream* QVHandleStream::CreateReadStreamForHandle(Handle h, LinkInfo& link, BlockInfo& block, int16_t,
                                                    TranslationData&)
{
    if (!IsValidHandleId(h))
        LException::Throw(kQVErrInvalidHandle);
    link.SetMode(LinkInfo::handleRead);
    block.SetBlockSize(GetHandleSize(h));
    // The reader only borrows h, which still belongs to the source record.
    return new QVBorrowedHandleStream(h, params_, vpr_);
}

QVStream* QVHandleStream::CreateWriteStreamForHandle(const Handle&, LinkInfo& link, int16_t, TranslationData&)
{
    link.SetMode(LinkInfo::handleWrite);
    auto sub = std::make_unique<QVHandleStream>(params_, vpr_);
    // This makes the handle exist even if no contents follow, so that Finalize has an id to write
    // into the record. Until release, the unique_ptr frees the stream should the allocation throw.
    sub->SetLength(0);
    return sub.release();
}

void QVHandleStream::Finalize(QVStream* sub, const LinkInfo& link, int16_t, TranslationData&)
{
    // These two are not handle streams and would be rejected by the cast further down, so they are
    // dealt with first.
    if (dynamic_cast<CFDataReadStream*>(sub) || dynamic_cast<CFDataWriteStream*>(sub)) {
        // The sub-stream of an opaque value: the data belongs to the caller, the stream goes.
        std::unique_ptr<QVStream> owned(sub);
        if (link.GetMode() != LinkInfo::handleRead && link.GetMode() != LinkInfo::handleWrite)
            LException::Throw(kQVErrWrongMode, "Mode must be handleRead or handleWrite");
        return;
    }
    auto* handleSub = dynamic_cast<QVHandleStream*>(sub);
    // Tested before ownership is taken, because a sub-stream equal to this would otherwise be
    // deleted along with owned.
    if (handleSub == nullptr || handleSub == this)
        throw Loki::NullPointerException();
    std::unique_ptr<QVHandleStream> owned(handleSub);
    switch (link.GetMode()) {
    case LinkInfo::handleWrite: {
        const Handle h = owned->DetachDataHandle();
        // The new handle passes to the record through the id stored in its field. Without a field
        // to hold the id nobody could reach the handle, so it is disposed.
        if (link.IsMarkValid())
            PutEmbeddedHandleAtMark(h, link.GetMark());
        else
            QVIODisposeHandle(h);
        break;
    }
    case LinkInfo::handleRead:
        // Without this, a plain QVHandleStream would dispose the handle when owned goes out of
        // scope.
        owned->DetachDataHandle();   // the handle belongs to the record that was read
        break;
    default:
        LException::Throw(kQVErrWrongMode, "Mode must be handleRead or handleWrite");
    }
}

QVStream* QVHandleStream::CreateReadStreamForOpaqueDataType(const OpaqueData* data, LinkInfo& link,
                                                            BlockInfo& block, int16_t, TranslationData&)
{
    if (data == nullptr)
        LException::Throw(kQVErrNoData);
    link.SetMode(LinkInfo::handleRead);
    // TranslateOpaqueData sizes its transfer buffer from this value.
    block.SetBlockSize(data->GetLength());
    return new CFDataReadStream(data, params_, vpr_);
}

QVStream* QVHandleStream::CreateWriteStreamForOpaqueDataType(OpaqueData* data, LinkInfo& link, BlockInfo&,
                                                             int16_t, TranslationData&)
{
    if (data == nullptr)
        LException::Throw(kQVErrNoData);
    // TranslateOpaqueData writes the object's id into the record only when it finds this mode on
    // the link.
    link.SetMode(LinkInfo::handleWrite);
    return new CFDataWriteStream(data, params_, vpr_);
}

}  // namespace QVIO
