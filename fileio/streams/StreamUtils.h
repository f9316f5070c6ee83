// StreamUtils.h - measuring a record and translating it into a byte buffer, by writing it to a
// counting or buffer stream with the destination's parameters.
#pragma once

#include "fileio/streams/MemoryStreams.h"

namespace QVIO::StreamUtils {

// The stored size of value under params, pad bytes included.
template <typename T>
int32_t GetSizeForAlignment(const T& value, const TranslationParams& params, const VPRInfo& vpr)
{
    QVDummyStream counter(params, vpr);
    counter << value;
    return counter.GetMarker();
}

// The alignment a value of T needs: the width of its widest single value.
template <typename T>
int32_t GetLargestMember(const T& value, const TranslationParams& params, const VPRInfo& vpr)
{
    QVSizeStream sizer(params, vpr);
    sizer << value;
    return sizer.GetLargestTypeWritten();
}

// Writes value into buffer (size bytes) exactly as it lies in a stream of params.
template <typename T>
void CreateTranslatedDataPacket(const T& value, void* buffer, int32_t size, const TranslationParams& params,
                                const VPRInfo& vpr)
{
    QVDataStream packet(buffer, size, params, vpr);
    packet << value;
}

template <typename T>
int32_t WriteTypeNoBeginAlignment(QVStream& stream, const T& value)
{
    return stream.WriteIntegerNoAlignment(value);
}

}  // namespace QVIO::StreamUtils
