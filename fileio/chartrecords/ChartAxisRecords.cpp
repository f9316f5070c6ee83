// ChartAxisRecords.cpp - stream operators of the axis, tick and grid records.
#include "fileio/chartrecords/ChartAxisRecords.h"

#include "fileio/streams/StreamUtils.h"

#include <algorithm>

namespace QVIO {

QVIO_RECORD_STRUCT_IO(AxisBreakData, 8)
QVIO_RECORD_STRUCT_IO(AxisLengthData, 2)
QVIO_RECORD_STRUCT_IO(AutoMoveInfoData, 4)
QVIO_RECORD_STRUCT_IO(TickLengthData, 4)
QVIO_RECORD_STRUCT_IO(TickListEntryData, 8)
QVIO_RECORD_STRUCT_IO(tAxisReferenceData, 4)

namespace {

bool WideLayout(const VPRInfo& vpr)
{
    return vpr.IsWin50FileOrCommonFile() || vpr.IsWinMem();
}

}  // namespace

template <typename Self, typename IO>
void AxisData::Fields(Self& d, IO& io)
{
    io(d.attributes, d.flags, d.value3, d.omega, d.alpha, d.float6, d.value7, d.float8, d.value9);
    io.Bytes(d.bytes);
    io(d.value11, d.value12, d.shown, d.scaleFactor, d.scaleOffset, d.value16, d.value17, d.float18, d.value19,
       d.value20, d.offsetUnits, d.offset, d.breakInUse, d.breakKey, d.value25, d.alphaSetting, d.omegaSetting);
}
QVIO_RECORD_STRUCT_IO(AxisData, 8)

template <typename Self, typename IO>
void GridTickData::Fields(Self& d, IO& io)
{
    io(d.attributes, d.value2, d.value3);
    if (WideLayout(io.Vpr()))
        io.Filler(uint16_t{0xCCCC});
}
QVIO_RECORD_STRUCT_IO(GridTickData, 4)

// The wide layout puts the point before value 2 and ends with two fillers.
template <typename Self, typename IO>
void TickLabelData::Fields(Self& d, IO& io)
{
    io(d.text);
    if (WideLayout(io.Vpr())) {
        io(d.point, d.value2);
        io.Filler(uint16_t{0xCCCC});
        io.Filler(uint32_t{0xCCCCCCCCu});
    } else {
        io(d.value2, d.point);
    }
}
QVIO_RECORD_STRUCT_IO(TickLabelData, 4)

// ---- Tick lists ----------------------------------------------------------------------------------------------

namespace {

// Where the first entry of a tick list lies in streams of in's parameters: a list of one entry measured
// less the entry.
int32_t TickListHeadSize(QVStream& in)
{
    QVDummyStream counter(in.GetTranslationParams(), in.GetVPRInfo());
    counter.BeginStructIO(8);
    counter << uint16_t{1};
    counter.BeginArrayIO(8);
    const int32_t head = counter.GetMarker();
    counter << TickListEntryData{};
    const int32_t afterFirst = counter.GetMarker();
    counter.EndArrayIO();
    counter.EndStructIO();
    const int32_t entry = StreamUtils::GetSizeForAlignment(TickListEntryData{}, in.GetTranslationParams(), in.GetVPRInfo());
    return std::max(head, afterFirst - entry);
}

}  // namespace

void TickListItemClass::ReadBaseData(BaseData& base, QVStream& in, TranslationData&)
{
    uint16_t count = 0;
    in >> count;
    base.count = count;
}

void TickListItemClass::WriteBaseData(const BaseData& base, QVStream& out, TranslationData&)
{
    if (out.DataOutput())
        out << static_cast<uint16_t>(base.count);
}

void TickListItemClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    TranslateCapped(in, out, std::max<int64_t>(0, static_cast<int64_t>(in.GetLength()) - in.GetMarker()), td);
}

void TickListItemClass::Translate(QVStream& in, QVStream& out, int32_t size, TranslationData& td)
{
    TranslateCapped(in, out,
                    std::min<int64_t>(size, std::max<int64_t>(0, static_cast<int64_t>(in.GetLength()) - in.GetMarker())),
                    td);
}

void TickListItemClass::TranslateCapped(QVStream& in, QVStream& out, int64_t room, TranslationData& td)
{
    BeginIO(in, out, 8);
    BaseData base;
    ReadBaseData(base, in, td);
    // The entries begin after the count's place (2 bytes in memory and old files, 8 in the wide files):
    // what the item holds from there bounds the count.
    const int32_t entrySize =
        StreamUtils::GetSizeForAlignment(TickListEntryData{}, in.GetTranslationParams(), in.GetVPRInfo());
    const int32_t headSize = TickListHeadSize(in);
    base.count = static_cast<int32_t>(std::min<int64_t>(base.count, std::max<int64_t>(0, room - headSize) / entrySize));
    WriteBaseData(base, out, td);
    TickListEntryClass entry;
    BeginArrayIO(in, out, 8);
    for (int32_t i = 0; i < base.count; ++i)
        entry.Translate(in, out, td);
    EndArrayIO(in, out);
    EndIO(in, out);
}

}  // namespace QVIO
