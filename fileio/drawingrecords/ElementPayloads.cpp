// ElementPayloads.cpp - chart info, spare data, fast symbols, movies, bitmaps and extra draw data.
#include "fileio/drawingrecords/ElementPayloads.h"

#include "drawing/core/ElementTable.h"
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/streams/FileBlock.h"
#include "fileio/streams/MemoryStreams.h"
#include "fileio/streams/ParallelWork.h"
#include "fileio/sheetrecords/PolyPoints.h"
#include "toolbox/files/Files.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace QVIO {

namespace element_detail {

void RequireBytes(QVStream& in, int32_t end, int64_t need)
{
    if (need < 0 || static_cast<int64_t>(in.GetMarker()) + need > end)
        LException::Throw(kQVErrReadingFile, "item runs past its block");
}

void CopyBytes(QVStream& in, QVStream& out, int32_t count)
{
    uint8_t buffer[4096];
    while (count > 0) {
        const int32_t chunk = std::min<int32_t>(count, sizeof buffer);
        in.ReadBlock(buffer, chunk);
        out.WriteBlock(buffer, chunk);
        count -= chunk;
    }
}

}  // namespace element_detail

using element_detail::CopyBytes;
using element_detail::RequireBytes;

namespace {

bool WideLayout(const VPRInfo& vpr)
{
    return vpr.IsWin50FileOrCommonFile() || vpr.IsWinMem();
}

}  // namespace

// ---- Chart info ------------------------------------------------------------------------------------------------

void ChartInfoClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    data d;
    ReadData(d, in, td);
    WriteData(d, out, td);
}

QVStream& ChartInfoClass::ReadData(data& d, QVStream& in, TranslationData&) { return in >> d; }
QVStream& ChartInfoClass::WriteData(const data& d, QVStream& out, TranslationData&) { return out << d; }

template <typename Self, typename IO>
void ChartInfoClass::data::Fields(Self& d, IO& io)
{
    io(d.partId, d.series, d.category);
    if (WideLayout(io.Vpr()))
        io.Filler(uint16_t{0xCCCC});
}
QVIO_RECORD_STRUCT_IO(ChartInfoClass::data, 2)

// ---- Spare data ------------------------------------------------------------------------------------------------

void SpareDataFunctor::TranslateHandle(SpareQueue& queue, const BlockInfo& block, QVStream& in, QVStream& out,
                                       TranslationData& td, int16_t& blockType)
{
    blockType = kBlockSpareData;
    const int32_t inStart = in.GetMarker();
    const int32_t outStart = out.GetMarker();
    const int32_t blockSize = block.GetBlockSize();
    const int64_t blockEnd = static_cast<int64_t>(inStart) + blockSize;
    PolygonBlocks blocks(in, out);
    while (!queue.empty()) {
        const OffsetInSpareInfo info = queue.top();
        queue.pop();
        const int32_t offset = info.GetOffsetValue();
        info.SetOffsetValue(out.GetMarker() - outStart);
        // An item lies inside the block and after the item translated before it; anything else (a shared or
        // overlapping item, an offset pointing outside the block) is damage.
        const int64_t gap = static_cast<int64_t>(offset) + inStart - in.GetMarker();
        if (gap < 0 || offset >= blockSize)
            LException::Throw(kQVErrReadingFile, "spare item out of order or outside its block");
        if (gap > 0)
            in.SetMarker(static_cast<int32_t>(gap), kStreamFromCurrent);
        TranslateSpareData(info.GetDrawingType(), in, out, td, blocks);
        if (in.GetMarker() > blockEnd)
            LException::Throw(-31119, "spare items run past their block");
    }
    const int64_t rest = blockEnd - in.GetMarker();
    if (rest < 0)
        LException::Throw(-31119, "spare items run past their block");
    CopyBytes(in, out, static_cast<int32_t>(rest));
}

void SpareDataFunctor::TranslateSpareData(int16_t type, QVStream& in, QVStream& out, TranslationData& td,
                                          PolygonBlocks& blocks)
{
    switch (type) {
    case kDrawingTypeCPolyLine:
    case kDrawingTypeCPoly:
    case kDrawingTypeCBezier:
        if (!blocks.Polygon())
            PolyPointsClass().Translate(in, out, td);
        break;
    case kDrawingTypeCMultiPoly:
        if (!blocks.MultiPolygon())
            MultiPolyClass().Translate(in, out, td);
        break;
    default:
        LException::Throw(-31121, "element type without a spare item");
    }
}

// ---- Fast symbols ----------------------------------------------------------------------------------------------

template <typename Self, typename IO>
void FastSymbolRecordClass::data::Fields(Self& d, IO& io)
{
    io(d.value0, d.chartInfo, d.position);
}
QVIO_RECORD_STRUCT_IO(FastSymbolRecordClass::data, 4)

void FastSymbolRecordClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    data d;
    in >> d;
    out << d;
}

void FastSymbolClass::ReadBaseData(BaseData& base, QVStream& in, TranslationData&)
{
    in >> base.count;
}

void FastSymbolClass::WriteBaseData(const BaseData& base, QVStream& out, TranslationData&)
{
    if (out.DataOutput())
        out << base.count;
}

namespace {

bool IsMacMemoryForm(const QVStream& s)
{
    return s.GetVPRInfo().IsMacMem() && s.GetAlignment() == kAlign2 && !s.ShouldSwap();
}

bool IsCommonForm(const QVStream& s)
{
    return s.GetVPRInfo().IsCommonFile() && s.GetAlignment() == kAlign8 && !s.ShouldSwap();
}

constexpr int32_t kMemorySymbol = 16, kCommonSymbol = 20;

// Fast-symbol records between the memory form and a common file, both little-endian:
//   memory (16): value 0 at 0, part id 2, series 4, category 6, vertical 8, horizontal 12;
//   common (20): the same at 0-7, the chart information's filler 0xCCCC at 8, the point's pad 0xBB 0xBB at
//                10, vertical 12, horizontal 16.
void MoveSymbols(const uint8_t* from, uint8_t* to, size_t count, bool toCommon)
{
    if (toCommon) {
        for (size_t k = 0; k < count; ++k, from += kMemorySymbol, to += kCommonSymbol) {
            std::memcpy(to, from, 8);   // value 0 and the chart information's three values
            to[8] = 0xCC, to[9] = 0xCC, to[10] = 0xBB, to[11] = 0xBB;
            std::memcpy(to + 12, from + 8, 8);
        }
    } else {
        for (size_t k = 0; k < count; ++k, from += kCommonSymbol, to += kMemorySymbol) {
            std::memcpy(to, from, 8);
            std::memcpy(to + 8, from + 12, 8);
        }
    }
}

[[noreturn]] void ThrowShortSymbols(int32_t err)
{
    LException::Throw(err ? err : kQVErrReadingFile, "fast-symbol records past their block");
}

// The bytes the field-by-field translation makes, moved in runs: a chart of many points holds millions of
// records. A memory block being read is sized once and each run moved straight into place; one being saved
// is read where it lies. A run that cannot be read fails as the record that first falls short would.
// False, with nothing moved, for any other pair of streams or where a record would not start aligned.
bool TranslateFastSymbolsDirectly(QVStream& in, QVStream& out, int32_t records)
{
    const bool toCommon = IsMacMemoryForm(in) && IsCommonForm(out);
    if (!(toCommon || (IsCommonForm(in) && IsMacMemoryForm(out))) || !out.DataOutput() ||
        in.CalculatePadBytes(4, true) != 0 || out.CalculatePadBytes(4, true) != 0)
        return false;
    if (records <= 0)
        return true;
    const int32_t inSize = toCommon ? kMemorySymbol : kCommonSymbol, outSize = toCommon ? kCommonSymbol : kMemorySymbol;
    // Records per run: a run read stays in the processor's cache, and a file reads it straight, not through
    // its read-ahead; a run written is a whole block's records where it can be, few and large writes (from
    // 65,536 on, past a file's write window).
    constexpr int32_t kReadRun = 4096, kWriteRun = 65536;
    auto* memoryIn = dynamic_cast<QVHandleStream*>(&in);
    // A memory block is grown once to hold them all, when the input holds them all: a damaged block that
    // claims more fails where its input ends, as ever, having grown no further.
    const bool inputHoldsAll = int64_t{in.GetLength()} - in.GetMarker() >= int64_t{records} * inSize;
    auto* memoryOut = inputHoldsAll ? dynamic_cast<QVHandleStream*>(&out) : nullptr;
    uint8_t* into = nullptr;
    if (memoryOut) {
        const int32_t start = out.GetMarker();
        const int64_t end = int64_t{start} + int64_t{records} * outSize;
        if (end > INT32_MAX)
            LException::Throw(memFullErr);
        if (out.GetLength() < end)
            out.SetLength(static_cast<int32_t>(end));
        into = reinterpret_cast<uint8_t*>(*memoryOut->GetDataHandle()) + start;
        PrepareToFill(into, size_t(end - start));
    }
    const int32_t run = std::min(memoryOut ? kReadRun : kWriteRun, records);
    std::vector<uint8_t> source(memoryIn ? 0 : size_t(run) * inSize);
    const std::unique_ptr<uint8_t[]> made(memoryOut ? nullptr : new uint8_t[size_t(run) * outSize]);
    for (int32_t done = 0; done < records;) {
        const int32_t n = std::min(run, records - done);
        int32_t bytes = n * inSize;
        const uint8_t* from = source.data();
        const int32_t at = in.GetMarker();
        if (memoryIn && in.GetLength() - at >= bytes) {
            from = reinterpret_cast<const uint8_t*>(*memoryIn->GetDataHandle()) + at;
            in.SetMarker(at + bytes, kStreamFromStart);
        } else {
            source.resize(size_t(bytes));
            if (const int32_t err = in.GetBytesNoAlignment(source.data(), bytes); err != 0 || bytes != n * inSize)
                ThrowShortSymbols(err);
            from = source.data();
        }
        if (memoryOut) {
            MoveSymbols(from, into + size_t(done) * outSize, size_t(n), toCommon);
        } else {
            MoveSymbols(from, made.get(), size_t(n), toCommon);
            bytes = n * outSize;
            if (const int32_t err = out.PutBytesNoAlignment(made.get(), bytes))
                LException::Throw(err);
        }
        done += n;
    }
    if (memoryOut)
        out.SetMarker(out.GetMarker() + records * outSize, kStreamFromStart);
    return true;
}

}  // namespace

void FastSymbolClass::Translate(const BlockInfo& block, QVStream& in, QVStream& out, TranslationData& td)
{
    const int32_t blockSize = block.GetBlockSize();
    if (blockSize < 4)
        LException::Throw(kQVErrReadingFile, "fast-symbol block shorter than its count");
    BeginIO(in, out, 4);
    BaseData base;
    ReadBaseData(base, in, td);
    WriteBaseData(base, out, td);
    const int32_t recordSize = StreamUtils::GetSizeForAlignment(FastSymbolRecordClass::data{},
                                                                in.GetTranslationParams(), in.GetVPRInfo());
    const int32_t records = (blockSize - 4) / recordSize;   // the stored count is not trusted for this
    BeginArrayIO(in, out, 4);
    if (!TranslateFastSymbolsDirectly(in, out, records)) {
        FastSymbolRecordClass record;
        for (int32_t i = 0; i < records; ++i)
            record.Translate(in, out, td);
    }
    EndArrayIO(in, out);
    EndIO(in, out);
}

// ---- Movies ----------------------------------------------------------------------------------------------------

namespace {

// Memory form of a movie record (102 bytes, packing 2). Offsets: 0 movie, 4 window, 8 volume, 10 value 10,
// 12 controller, 16 FSSpec (70), 86 poster size, 90 poster handle, 94 alias size, 98 alias handle.
struct MovieFields {
    int16_t volume = 0;
    int16_t value10 = 0;
    FSSpec file{};
    Handle poster;
    Handle alias;
};

void WriteFSSpec(QVStream& out, const FSSpec& spec)
{
    out.BeginStructIO(4);
    out << static_cast<int16_t>(spec.vRefNum) << static_cast<int32_t>(spec.parID);
    out.WriteBlock(spec.name, 64);
    out.EndStructIO();
}

void ReadFSSpec(QVStream& in, FSSpec& spec)
{
    // FSSpec is packed: its members are read into locals, never bound by reference.
    int16_t volume = 0;
    int32_t parent = 0;
    in.BeginStructIO(4);
    in >> volume >> parent;
    spec.vRefNum = volume;
    spec.parID = parent;
    in.ReadBlock(spec.name, 64);
    in.EndStructIO();
}

int32_t HandleBytes(Handle h)
{
    return h ? GetHandleSize(h) : 0;
}

// A new handle holding the next size bytes of the input; the size is checked against what the input holds.
Handle ReadBytesHandle(QVStream& in, uint32_t size)
{
    RequireBytes(in, in.GetLength(), size);
    const Handle h = QVIONewHandle(static_cast<int32_t>(size));
    if (!h)
        LException::Throw(QVIOMemErrorCode());
    if (size)
        in.ReadBlock(*h, static_cast<int32_t>(size));
    return h;
}

Handle CopyOfHandle(Handle source)
{
    if (!source)
        return Handle();
    if (!IsValidHandleId(source))
        LException::Throw(kQVErrInvalidHandle);
    const int32_t size = GetHandleSize(source);
    const Handle h = QVIONewHandle(size);
    if (!h)
        LException::Throw(QVIOMemErrorCode());
    if (size)
        std::memcpy(*h, *source, static_cast<size_t>(size));
    return h;
}

void ReadMemoryMovie(QVStream& in, MovieFields& m)
{
    uint32_t live = 0;
    uint32_t posterSize = 0;
    uint32_t aliasSize = 0;
    uint32_t posterId = 0;
    uint32_t aliasId = 0;
    in.BeginStructIO(4);
    in >> live >> live >> m.volume >> m.value10 >> live;
    ReadFSSpec(in, m.file);
    in >> posterSize >> posterId >> aliasSize >> aliasId;
    in.EndStructIO();
    m.poster = Handle::FromId(posterId);
    m.alias = Handle::FromId(aliasId);
    for (Handle h : {m.poster, m.alias})
        if (h && !IsValidHandleId(h))
            LException::Throw(kQVErrInvalidHandle);
}

void WriteMemoryMovie(QVStream& out, const MovieFields& m)
{
    out.BeginStructIO(4);
    out << uint32_t{0} << uint32_t{0} << m.volume << m.value10 << uint32_t{0};
    WriteFSSpec(out, m.file);
    out << static_cast<uint32_t>(HandleBytes(m.poster)) << m.poster.Id();
    out << static_cast<uint32_t>(HandleBytes(m.alias)) << m.alias.Id();
    out.EndStructIO();
}

// The file form is big-endian and packed to 2 whatever the stream's own parameters.
class BigEndianScope {
public:
    explicit BigEndianScope(QVStream& s) : stream_(s), saved_(s.GetTranslationParams())
    {
        if (saved_.GetEndian() != kEndianBig) {
            TranslationParams big = saved_;
            big.SetEndian(kEndianBig);
            stream_.SetTranslationParams(big);
        }
    }
    ~BigEndianScope() { stream_.SetTranslationParams(saved_); }
    EStructAlignment SavedAlignment() const { return saved_.GetAlignment(); }

private:
    QVStream& stream_;
    TranslationParams saved_;
};

void ReadFileMovie(QVStream& in, MovieFields& m)
{
    BigEndianScope big(in);
    uint32_t dropped = 0;
    uint32_t posterSize = 0;
    in.BeginStructIO(4, kAlign2);
    in >> dropped >> dropped >> m.volume >> m.value10 >> dropped;
    ReadFSSpec(in, m.file);
    in >> posterSize;
    in.EndStructIO(big.SavedAlignment());
    m.poster = ReadBytesHandle(in, posterSize);
    uint32_t aliasSize = 0;
    in >> aliasSize;
    m.alias = ReadBytesHandle(in, aliasSize);
}

void WriteFileMovie(QVStream& out, const MovieFields& m)
{
    BigEndianScope big(out);
    out.BeginStructIO(4, kAlign2);
    out << uint32_t{0} << uint32_t{0} << m.volume << m.value10 << uint32_t{0};
    WriteFSSpec(out, m.file);
    out << static_cast<uint32_t>(HandleBytes(m.poster));
    out.EndStructIO(big.SavedAlignment());
    if (const int32_t n = HandleBytes(m.poster))
        out.WriteBlock(*m.poster, n);
    out << static_cast<uint32_t>(HandleBytes(m.alias));
    if (const int32_t n = HandleBytes(m.alias))
        out.WriteBlock(*m.alias, n);
}

}  // namespace

// Every pair of stream kinds translates: memory to memory (a library item copied) gets handles of its own, so
// the copy never shares the source's poster and alias.
void MovieInstanceClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    const bool fromMemory = in.GetVPRInfo().IsRepresentationMemory();
    const bool toMemory = out.GetVPRInfo().IsRepresentationMemory();
    MovieFields m;
    if (fromMemory) {
        ReadMemoryMovie(in, m);
        if (toMemory) {
            m.poster = CopyOfHandle(m.poster);
            m.alias = CopyOfHandle(m.alias);
            WriteMemoryMovie(out, m);
        } else {
            WriteFileMovie(out, m);
        }
        return;
    }
    ReadFileMovie(in, m);   // the new handles belong to the translation's memory manager until handed out
    if (toMemory) {
        WriteMemoryMovie(out, m);
        return;
    }
    WriteFileMovie(out, m);
    QVIODisposeHandle(m.poster);
    QVIODisposeHandle(m.alias);
}

// ---- Bitmaps ---------------------------------------------------------------------------------------------------

void ImageClass::ReadBaseData(BaseData& base, QVStream& in, TranslationData&)
{
    Header& h = static_cast<Header&>(base);
    in >> h.bounds >> h.value8 >> h.rowBytes >> h.value12 >> h.value14 >> h.value16 >> h.value26 >> h.value36
        >> h.value40 >> h.value44;
    in.BeginArrayIO(4);
    for (int32_t& v : h.values48)
        in >> v;
    in.EndArrayIO();
}

void ImageClass::WriteBaseData(const BaseData& base, QVStream& out, TranslationData&)
{
    if (!out.DataOutput())
        return;
    const Header& h = static_cast<const Header&>(base);
    out << h.bounds << h.value8 << h.rowBytes << h.value12 << h.value14 << h.value16 << h.value26 << h.value36
        << h.value40 << h.value44;
    out.BeginArrayIO(4);
    for (int32_t v : h.values48)
        out << v;
    out.EndArrayIO();
}

void ImageClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    BeginIO(in, out, 8);
    Header header;
    ReadBaseData(header, in, td);
    WriteBaseData(header, out, td);
    EndIO(in, out);
    const int64_t pixelBytes = (static_cast<int64_t>(header.bounds.bottom) - header.bounds.top) * header.rowBytes;
    if (pixelBytes <= 0)
        return;
    // Rows x bytes per row come from the stored header: they must lie in what the input holds.
    RequireBytes(in, in.GetLength(), pixelBytes);
    TranslateImageData(in, out, 0, 0, static_cast<int32_t>(pixelBytes), td);
}

void ImageClass::TranslateImageData(QVStream& in, QVStream& out, int16_t, int32_t, int32_t byteCount,
                                    TranslationData)
{
    if (byteCount > 0)
        CopyBytes(in, out, byteCount);
}

// ---- Extra draw data -------------------------------------------------------------------------------------------

namespace {

bool MacLayout(const VPRInfo& vpr)
{
    return vpr.IsMFile() || vpr.IsMacMem();
}

}  // namespace

// The wide layouts lead with value 134 and end with values of their own where the Macintosh layouts have
// two bytes.
template <typename Self, typename IO>
void OtherDrawDataClass::data::Fields(Self& d, IO& io)
{
    const bool mac = MacLayout(io.Vpr());
    if (!mac)
        io(d.value134);
    io(d.values0, d.values10, d.graphic1, d.text1, d.graphic2, d.text2);
    if (mac)
        io(d.value134);
    io(d.handles136, d.value148, d.value150, d.handle152, d.value156);
    if (mac) {
        io.ArrayOf(1, [&] { io(d.value158, d.value159); });
    } else {
        io(d.wide1, d.wideHandle, d.wide2);
        io.Array(4, d.wide3to5);
    }
}
QVIO_RECORD_STRUCT_IO(OtherDrawDataClass::data, 4)

void OtherDrawDataClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    data d;
    ReadData(d, in, td);
    WriteData(d, out, td);
}

QVStream& OtherDrawDataClass::ReadData(data& d, QVStream& in, TranslationData&) { return in >> d; }
QVStream& OtherDrawDataClass::WriteData(const data& d, QVStream& out, TranslationData&) { return out << d; }

}  // namespace QVIO
