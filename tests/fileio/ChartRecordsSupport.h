// ChartRecordsSupport.h - one chart record or format-list item between two stream kinds, and the stream
// kinds the chart record tests use.
#pragma once

#include "FileioTestSupport.h"

#include "fileio/streams/MemoryStreams.h"

#include <cstring>
#include <functional>
#include <vector>

namespace chart_records_test {

using Bytes = std::vector<uint8_t>;
using QVIO::QVStream;
using QVIO::TranslationData;
using QVIO::TranslationParams;
using QVIO::VPRInfo;

// One side of a translation: the stream's parameters (usage set by the helper) and its kind.
struct Kind {
    TranslationParams params;
    VPRInfo vpr;
};

inline TranslationParams WithUsage(const TranslationParams& p, QVIO::EStreamUsage usage)
{
    return TranslationParams(p.GetEndian(), p.GetFloatFormat(), p.GetAlignment(), usage);
}

inline Kind Memory() { return {fileio_test::MemParams(), fileio_test::MemVPR()}; }
inline Kind Common() { return {fileio_test::CommonParams(QVIO::kStreamUsageOutput), fileio_test::CommonVPR()}; }
inline Kind OldMac() { return {fileio_test::OldBigParams(QVIO::kStreamUsageOutput), fileio_test::OldVPR(QVIO::kPlatformMac)}; }
inline Kind Win5File()
{
    return {fileio_test::CommonParams(QVIO::kStreamUsageOutput), VPRInfo(QVIO::kVersion5, QVIO::kPlatformWin, QVIO::kRepresentationFile)};
}
inline Kind WinMemory()
{
    return {fileio_test::MemParams(), VPRInfo(QVIO::kVersion7, QVIO::kPlatformWin, QVIO::kRepresentationMemory)};
}

struct Result {
    Bytes written;
    int32_t consumed = 0;
};

// Runs translate over source (followed by 16 bytes 'z' that belong to no item) from a stream of kind
// from into an empty stream of kind to.
inline Result RunThrough(const std::function<void(QVStream&, QVStream&, TranslationData&)>& translate, const Bytes& source,
                  const Kind& from, const Kind& to)
{
    Handle h = NewHandle(static_cast<Size>(source.size() + 16));
    if (!source.empty())
        std::memcpy(*h, source.data(), source.size());
    std::memset(*h + source.size(), 'z', 16);
    QVIO::QVHandleStream in(h, WithUsage(from.params, QVIO::kStreamUsageInput), from.vpr);
    QVIO::QVHandleStream out(WithUsage(to.params, QVIO::kStreamUsageOutput), to.vpr);
    out.SetLength(0);
    TranslationData td;
    translate(in, out, td);
    Result r;
    r.consumed = in.GetMarker();
    Handle written = out.DetachDataHandle();
    r.written = fileio_test::HandleBytes(written);
    DisposeHandle(written);
    return r;
}

template <typename T>
void Put(Bytes& b, size_t offset, T value)
{
    if (b.size() < offset + sizeof value)
        b.resize(offset + sizeof value, 0);
    std::memcpy(b.data() + offset, &value, sizeof value);
}

template <typename T>
T Get(const Bytes& b, size_t offset)
{
    T value{};
    std::memcpy(&value, b.data() + offset, sizeof value);
    return value;
}

inline Bytes Repeat(const Bytes& one, int times)
{
    Bytes all;
    for (int i = 0; i < times; ++i)
        all.insert(all.end(), one.begin(), one.end());
    return all;
}

}  // namespace chart_records_test
