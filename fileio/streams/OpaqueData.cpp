// OpaqueData.cpp - the flattened-bytes container and the two raw streams over it.
#include "fileio/streams/OpaqueData.h"

#include <algorithm>

namespace QVIO {

OpaqueData::OpaqueData(const void* bytes, int32_t length)
{
    AppendBytes(bytes, length);
}

void OpaqueData::AppendBytes(const void* bytes, int32_t length)
{
    // An empty run returns before the pointer is used, so bytes may be null when length is 0.
    if (length <= 0)
        return;
    const auto* p = static_cast<const uint8_t*>(bytes);
    bytes_.insert(bytes_.end(), p, p + length);
}

CFDataReadStream::CFDataReadStream(const OpaqueData* data, const TranslationParams& params, const VPRInfo& vpr)
    : QVStream(params, vpr), data_(data) {}

int32_t CFDataReadStream::GetBytesNoAlignment(void* p, int32_t& count)
{
    if (count < 0)
        count = 0;
    if (data_) {
        // A mark beyond the end counts as nothing available, not as a negative size.
        const int32_t available = std::max(0, data_->GetLength() - GetMarker());
        const int32_t copy = std::min(count, available);
        if (copy > 0)
            std::memcpy(p, data_->GetBytePtr() + GetMarker(), static_cast<size_t>(copy));
    }
    // The mark moves by the full request and the status stays 0 even when fewer bytes were there.
    // With 10 bytes of data, mark 8 and count 4, two bytes are copied, the mark goes to 12, and
    // the last two bytes of the caller's buffer are not touched.
    SetMarker(count, kStreamFromCurrent);
    return 0;
}

int32_t CFDataReadStream::GetAlignedMarkForSize(uint32_t size)
{
    return GetMarker() + CalculatePadBytes(static_cast<int32_t>(size), false);
}

QVStream* CFDataReadStream::CreateReadStreamForHandle(Handle, LinkInfo&, BlockInfo&, int16_t, TranslationData&)
{
    return nullptr;
}

QVStream* CFDataReadStream::CreateWriteStreamForHandle(const Handle&, LinkInfo&, int16_t, TranslationData&)
{
    return nullptr;
}

CFDataWriteStream::CFDataWriteStream(OpaqueData* data, const TranslationParams& params, const VPRInfo& vpr)
    : QVStream(params, vpr), data_(data) {}

int32_t CFDataWriteStream::PutBytesNoAlignment(const void* p, int32_t& count)
{
    if (count < 0)
        count = 0;
    // Bytes go to the end of the data wherever the mark stands, so moving the mark back does not
    // overwrite anything. Without a data object the stream merely counts, and GetLength then
    // answers from length_.
    if (data_)
        data_->AppendBytes(p, count);
    mark_ += count;
    if (mark_ > length_)
        length_ = mark_;
    return 0;
}

int32_t CFDataWriteStream::GetAlignedMarkForSize(uint32_t size)
{
    return GetMarker() + CalculatePadBytes(static_cast<int32_t>(size), false);
}

QVStream* CFDataWriteStream::CreateReadStreamForHandle(Handle, LinkInfo&, BlockInfo&, int16_t, TranslationData&)
{
    return nullptr;
}

QVStream* CFDataWriteStream::CreateWriteStreamForHandle(const Handle&, LinkInfo&, int16_t, TranslationData&)
{
    return nullptr;
}

}  // namespace QVIO
