// PolyPoints.cpp - polygon and multi-polygon items, field by field and as blocks.
#include "fileio/sheetrecords/PolyPoints.h"

#include "fileio/records/AttributeRecords.h"
#include "fileio/streams/MemoryStreams.h"
#include "fileio/streams/StreamEnvelope.h"

#include <algorithm>
#include <cstring>

namespace QVIO {

namespace {

constexpr uint16_t kFiller16 = 0xCCCC;
constexpr uint32_t kFiller32 = 0xCCCCCCCCu;
constexpr int32_t kLargePointBytes = 8;
constexpr int32_t kSmallestPolygonBytes = 2;   // a polygon with no points, memory form

bool HasFillers(const VPRInfo& vpr)
{
    return vpr.IsWin50FileOrCommonFile();
}

// True when no pad byte can fall inside a polygon or multi-polygon opened at s's mark. Its structures align
// to unit = min(4, packing) bytes; every part of an item (a polygon's head of 2 or 8 bytes, 8-byte points, a
// multi-polygon's 8-byte head) must be a whole number of units long, and the item must start on a unit: at
// the top (a structure there starts its own offsets) or where a 4-byte structure would take no pad.
bool PadFreeAt(QVStream& s)
{
    const int32_t unit = std::min(4, s.GetPackValue());
    if (unit <= 1)
        return true;
    const int32_t head = HasFillers(s.GetVPRInfo()) ? 8 : 2;
    return head % unit == 0 && (s.GetDepth() == 0 || s.CalculatePadBytes(4, true) == 0);
}

}  // namespace

void PolyPointsClass::ReadBaseData(BaseData& base, QVStream& in, TranslationData&)
{
    uint16_t count = 0;
    in >> count;
    base.count = count;
    if (HasFillers(in.GetVPRInfo())) {
        uint16_t filler16 = 0;
        uint32_t filler32 = 0;
        in >> filler16 >> filler32;
    }
}

void PolyPointsClass::WriteBaseData(const BaseData& base, QVStream& out, TranslationData&)
{
    if (!out.DataOutput())
        return;
    out << static_cast<uint16_t>(base.count);
    if (HasFillers(out.GetVPRInfo()))
        out << kFiller16 << kFiller32;
}

void PolyPointsClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    if (PolygonBlocks(in, out).Polygon())
        return;
    BeginIO(in, out, 4);
    BaseData head;
    ReadBaseData(head, in, td);
    WriteBaseData(head, out, td);
    CheckCount(in, head.count, kLargePointBytes);
    BeginArrayIO(in, out, 4);
    LargePointClass point;
    for (int32_t i = 0; i < head.count; ++i)
        point.Translate(in, out, td);
    EndArrayIO(in, out);
    EndIO(in, out);
}

void MultiPolyClass::ReadBaseData(BaseData& base, QVStream& in, TranslationData&)
{
    Head& head = static_cast<Head&>(base);
    in >> head.byteSize >> head.count;
}

void MultiPolyClass::WriteBaseData(const BaseData& base, QVStream& out, TranslationData&)
{
    if (!out.DataOutput())
        return;
    const Head& head = static_cast<const Head&>(base);
    out << head.byteSize << head.count;
}

void MultiPolyClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    if (PolygonBlocks(in, out).MultiPolygon())
        return;
    BeginIO(in, out, 4);
    Head head;
    ReadBaseData(head, in, td);
    WriteBaseData(head, out, td);
    // Every polygon takes at least its count: a stored count larger than the bytes left is damage.
    CheckCount(in, head.count, kSmallestPolygonBytes);
    BeginArrayIO(in, out, 4);
    PolyPointsClass polygon;
    for (int32_t i = 0; i < head.count; ++i)
        polygon.Translate(in, out, td);
    EndArrayIO(in, out);
    EndIO(in, out);
}

// ---- As blocks -------------------------------------------------------------------------------------------------

PolygonBlocks::PolygonBlocks(QVStream& in, QVStream& out)
    : in_(in), out_(out),
      // A forwarding stream answers depth and packing of its own, not those of the stream it forwards to.
      usable_(out.DataOutput() && !dynamic_cast<QVSizeStream*>(&out) && !dynamic_cast<QVStreamEnvelope*>(&out) &&
              !dynamic_cast<QVStreamEnvelope*>(&in)),
      swapIn_(in.ShouldSwap()), swapOut_(out.ShouldSwap()), fillersIn_(HasFillers(in.GetVPRInfo())),
      fillersOut_(HasFillers(out.GetVPRInfo()))
{
}

bool PolygonBlocks::Polygon()
{
    if (!Start())
        return false;
    MovePolygon();
    Finish();
    return true;
}

bool PolygonBlocks::MultiPolygon()
{
    if (!Start())
        return false;
    int32_t head[2];   // byte size, polygon count
    Read(head, sizeof head);
    for (int32_t& value : head) {
        if (swapIn_)
            value = PlatformConversionUtils::Swap(value);
        Put(value);
    }
    const int32_t polygons = head[1];
    if (polygons > 0 && int64_t{polygons} * kSmallestPolygonBytes > left_)
        LException::Throw(kQVErrReadingFile);
    // Read into memory, the item takes the byte size its head gives: the handle is grown to it at once and
    // its pages made present together, not met a page at a time as the polygons are copied in. A size
    // larger than the source could fill is no more than a guess and is left to the copy.
    if (auto* handle = dynamic_cast<QVHandleStream*>(&out_);
        handle && head[0] > 0 && head[0] <= left_ + 8 + int64_t{polygons} * 6)
        handle->Reserve(out_.GetMarker() + int64_t{head[0]});
    // A chart's multi-polygon holds many small polygons (a bar's four corners): those wholly inside the bytes
    // the source holds in memory are walked there, one that runs past them is read as it stands.
    for (int32_t i = 0; i < polygons;) {
        i += MoveBufferedPolygons(polygons - i);
        if (i < polygons) {
            MovePolygon();
            ++i;
        }
    }
    Finish();
    return true;
}

namespace {

// bytes (a whole number of 32-bit words: point coordinates) from `from` to `to`, each word's byte order
// turned; `to` may be `from`.
void CopyTurningWords(uint8_t* to, const uint8_t* from, int32_t bytes)
{
    for (int32_t k = 0; k < bytes; k += 4) {
        uint32_t value;
        std::memcpy(&value, from + k, 4);
        value = PlatformConversionUtils::Swap(value);
        std::memcpy(to + k, &value, 4);
    }
}

}  // namespace

int32_t PolygonBlocks::MoveBufferedPolygons(int32_t most)
{
    int32_t avail = 0;
    const uint8_t* run = in_.PeekBuffered(avail);
    if (!run)
        return 0;
    const int32_t headBytes = fillersIn_ ? 8 : 2;
    const bool turn = swapIn_ != swapOut_;
    int32_t used = 0, moved = 0;
    while (moved < most && avail - used >= headBytes) {
        uint16_t count = 0;
        std::memcpy(&count, run + used, 2);
        if (swapIn_)
            count = PlatformConversionUtils::Swap(count);
        const int32_t bytes = int32_t{count} * kLargePointBytes;
        if (avail - used - headBytes < bytes)
            break;
        Put(count);
        if (fillersOut_) {
            Put(kFiller16);
            Put(kFiller32);
        }
        const uint8_t* from = run + used + headBytes;
        for (int32_t done = 0; done < bytes;) {
            if (fill_ + kLargePointBytes > int32_t(sizeof held_))
                Flush();
            const int32_t n = std::min(bytes - done, (int32_t(sizeof held_) - fill_) / kLargePointBytes * kLargePointBytes);
            uint8_t* at = held_ + fill_;
            if (turn)
                CopyTurningWords(at, from + done, n);
            else
                std::memcpy(at, from + done, static_cast<size_t>(n));
            fill_ += n;
            done += n;
        }
        used += headBytes + bytes;
        ++moved;
    }
    in_.Consume(used);
    left_ -= used;
    return moved;
}

// An item's structure opened at the top of a stream sets where its offsets count from, as the field-by-field
// translation's bracket does; inside another structure a bracket that takes no pad changes nothing.
bool PolygonBlocks::Start()
{
    if (!usable_ || !PadFreeAt(in_) || !PadFreeAt(out_))
        return false;
    topIn_ = in_.GetDepth() == 0;
    topOut_ = out_.GetDepth() == 0;
    if (topIn_)
        in_.BeginStructIO(4);
    if (topOut_)
        out_.BeginStructIO(4);
    left_ = std::max(0, in_.GetLength() - in_.GetMarker());
    fill_ = 0;
    return true;
}

void PolygonBlocks::Finish()
{
    Flush();
    if (topIn_)
        in_.EndStructIO();
    if (topOut_)
        out_.EndStructIO();
}

void PolygonBlocks::MovePolygon()
{
    uint8_t head[8];   // count, and the wide layout's fillers
    Read(head, fillersIn_ ? 8 : 2);
    uint16_t count = 0;
    std::memcpy(&count, head, 2);
    if (swapIn_)
        count = PlatformConversionUtils::Swap(count);
    Put(count);
    if (fillersOut_) {
        Put(kFiller16);
        Put(kFiller32);
    }
    if (int64_t{count} * kLargePointBytes > left_)
        LException::Throw(kQVErrReadingFile);
    const bool turn = swapIn_ != swapOut_;
    for (int32_t points = count; points > 0;) {
        int32_t room = (int32_t(sizeof held_) - fill_) / kLargePointBytes;
        if (room == 0) {
            Flush();
            room = int32_t(sizeof held_) / kLargePointBytes;
        }
        const int32_t n = std::min(points, room);
        uint8_t* at = held_ + fill_;
        Read(at, n * kLargePointBytes);
        if (turn)
            CopyTurningWords(at, at, n * kLargePointBytes);
        fill_ += n * kLargePointBytes;
        points -= n;
    }
}

// count bytes from the source's mark; a short read fails with the source's own code, as a field's would.
void PolygonBlocks::Read(void* p, int32_t count)
{
    int32_t got = count;
    if (const int32_t err = in_.GetBytesNoAlignment(p, got))
        LException::Throw(err);
    if (got != count)
        LException::Throw(kQVErrReadPastEnd);
    left_ -= count;
}

template <typename T>
void PolygonBlocks::Put(T value)
{
    if (fill_ + int32_t(sizeof value) > int32_t(sizeof held_))
        Flush();
    if (swapOut_)
        value = PlatformConversionUtils::Swap(value);
    std::memcpy(held_ + fill_, &value, sizeof value);
    fill_ += int32_t(sizeof value);
}

void PolygonBlocks::Flush()
{
    int32_t count = fill_;
    fill_ = 0;
    if (count == 0)
        return;
    if (const int32_t err = out_.PutBytesNoAlignment(held_, count))
        LException::Throw(err);
}

}  // namespace QVIO
