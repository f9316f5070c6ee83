// ChartAxisRecords.cpp - stream operators of the axis, tick and grid records.
#include "fileio/chartrecords/ChartAxisRecords.h"

#include "fileio/streams/StreamUtils.h"

#include <algorithm>

namespace QVIO {

QVIO_CHART_RECORD_IO(AxisBreakData, 8)
QVIO_CHART_RECORD_IO(AxisLengthData, 2)
QVIO_CHART_RECORD_IO(AutoMoveInfoData, 4)
QVIO_CHART_RECORD_IO(TickLengthData, 4)
QVIO_CHART_RECORD_IO(TickListEntryData, 8)
QVIO_CHART_RECORD_IO(tAxisReferenceData, 4)

namespace {

bool WideLayout(const VPRInfo& vpr)
{
    return vpr.IsWin50FileOrCommonFile() || vpr.IsWinMem();
}

// The axis record's fields in their one order; member 10 is an array of alignment 1.
template <typename S, typename D, typename Fn>
void AxisFields(S& s, D& d, Fn&& f)
{
    f(d.attributes); f(d.flags); f(d.value3); f(d.omega); f(d.alpha); f(d.float6); f(d.value7); f(d.float8);
    f(d.value9);
    s.BeginArrayIO(1);
    for (auto& b : d.bytes)
        f(b);
    s.EndArrayIO();
    f(d.value11); f(d.value12); f(d.shown); f(d.scaleFactor); f(d.scaleOffset); f(d.value16); f(d.value17);
    f(d.float18); f(d.value19); f(d.value20); f(d.offsetUnits); f(d.offset); f(d.breakInUse); f(d.breakKey);
    f(d.value25); f(d.alphaSetting); f(d.omegaSetting);
}

}  // namespace

QVStream& operator>>(QVStream& in, AxisData& d)
{
    in.BeginStructIO(8);
    AxisFields(in, d, [&in](auto& v) { in >> v; });
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const AxisData& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(8);
    AxisFields(out, d, [&out](const auto& v) { out << v; });
    out.EndStructIO();
    return out;
}

QVStream& operator>>(QVStream& in, GridTickData& d)
{
    in.BeginStructIO(4);
    in >> d.attributes >> d.value2 >> d.value3;
    if (WideLayout(in.GetVPRInfo())) {
        uint16_t filler = 0;
        in >> filler;
    }
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const GridTickData& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    out << d.attributes << d.value2 << d.value3;
    if (WideLayout(out.GetVPRInfo()))
        out << uint16_t{0xCCCC};
    out.EndStructIO();
    return out;
}

QVStream& operator>>(QVStream& in, TickLabelData& d)
{
    in.BeginStructIO(4);
    in >> d.text;
    if (WideLayout(in.GetVPRInfo())) {
        uint16_t filler16 = 0;
        uint32_t filler32 = 0;
        in >> d.point >> d.value2 >> filler16 >> filler32;
    } else {
        in >> d.value2 >> d.point;
    }
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const TickLabelData& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    out << d.text;
    if (WideLayout(out.GetVPRInfo()))
        out << d.point << d.value2 << uint16_t{0xCCCC} << uint32_t{0xCCCCCCCCu};
    else
        out << d.value2 << d.point;
    out.EndStructIO();
    return out;
}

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
