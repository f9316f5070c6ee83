// StreamEnvelope.cpp - forwarding stream and in-line packed linked blocks.
#include "fileio/streams/StreamEnvelope.h"

namespace QVIO {

// Passes calls to a wrapped stream while callers keep holding the outer one, and on top of that
// stores linked blocks in line. In the packed form a create call returns the stream itself and
// sets the link's mode; Finalize reads that mode to decide whether a length still has to be filled
// in.
QVStreamEnvelope::QVStreamEnvelope(QVStream& wrapped)
    : QVStream(wrapped.GetTranslationParams(), wrapped.GetVPRInfo()), wrapped_(wrapped) {}

QVStream* QVStreamEnvelope::CreateReadStreamForHandle(Handle h, LinkInfo& link, BlockInfo& block, int16_t type,
                                                      TranslationData& td)
{
    QVStream* sub = wrapped_.CreateReadStreamForHandle(h, link, block, type, td);
    // Handing out wrapped_ itself would let later calls bypass this envelope's overrides; a
    // separate stream is returned as it is.
    return sub == &wrapped_ ? this : sub;
}

QVStream* QVStreamEnvelope::CreateWriteStreamForHandle(const Handle& h, LinkInfo& link, int16_t type,
                                                       TranslationData& td)
{
    QVStream* sub = wrapped_.CreateWriteStreamForHandle(h, link, type, td);
    return sub == &wrapped_ ? this : sub;
}

void QVStreamEnvelope::Finalize(QVStream* sub, const LinkInfo& link, int16_t type, TranslationData& td)
{
    // Undoes the swap made by the create calls, so wrapped_ gets back the pointer it handed out.
    wrapped_.Finalize(sub == this ? &wrapped_ : sub, link, type, td);
}

void QVPackedDataStreamWrapper::PatchPending()
{
    if (!pending_)
        return;
    // With startMark_ at 104 and the marker at 114, the length becomes 10.
    pendingLength_.WriteNewValue(GetMarker() - startMark_);
    pending_ = false;
}

QVStream* QVPackedDataStreamWrapper::CreateWriteStreamForHandle(const Handle&, LinkInfo& link, int16_t,
                                                                TranslationData&)
{
    link.SetMode(wrapped_.IsFileBased() ? LinkInfo::fileWrite : LinkInfo::handleWrite);
    // The earlier length must be settled while the marker still stands at the end of that block's
    // contents; once the next length is written, it would be counted too.
    PatchPending();
    pendingLength_.SetValue(0);
    *this << pendingLength_;
    startMark_ = GetMarker();
    pending_ = true;
    link.SetMark(GetMarker());
    return this;
}

QVStream* QVPackedDataStreamWrapper::CreateReadStreamForHandle(Handle, LinkInfo& link, BlockInfo& block, int16_t,
                                                               TranslationData&)
{
    link.SetMode(wrapped_.IsFileBased() ? LinkInfo::fileRead : LinkInfo::handleRead);
    int32_t length = 0;
    *this >> length;
    // The marker is already past the length, so the comparison is with the bytes that remain; 0 is
    // accepted.
    if (length < 0 || length > GetLength() - GetMarker())
        LException::Throw(kQVErrReadingFile, "Packed block length runs past the end");
    block.SetBlockSize(length);
    link.SetMark(GetMarker());
    return this;
}

void QVPackedDataStreamWrapper::Finalize(QVStream*, const LinkInfo& link, int16_t, TranslationData&)
{
    switch (link.GetMode()) {
    case LinkInfo::fileWrite:
    case LinkInfo::handleWrite:
        PatchPending();
        break;
    case LinkInfo::fileRead:
    case LinkInfo::handleRead:
        break;
    default:
        LException::Throw(kQVErrWrongMode, "QVPackedDataStreamWrapper: Mode must be handleRead or fileRead");
    }
}

}  // namespace QVIO
