// ChartLevelRecords.cpp - stream operators of the chart-level records.
#include "fileio/chartrecords/ChartLevelRecords.h"

namespace QVIO {

QVIO_CHART_RECORD_IO(LegendInfoData, 8)
QVIO_CHART_RECORD_IO(GeneralData, 8)
QVIO_CHART_RECORD_IO(OverlayInfoData, 4)
QVIO_CHART_RECORD_IO(Int16Data, 2)
QVIO_CHART_RECORD_IO(TBlockHeadData, 4)

QVStream& operator>>(QVStream& in, DocIDData& d)
{
    in.BeginStructIO(1);
    in.BeginArrayIO(1);
    for (int8_t& b : d.bytes)
        in >> b;
    in.EndArrayIO();
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const DocIDData& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(1);
    out.BeginArrayIO(1);
    for (int8_t b : d.bytes)
        out << b;
    out.EndArrayIO();
    out.EndStructIO();
    return out;
}

QVStream& operator>>(QVStream& in, TemplateDescData& d)
{
    in.BeginStructIO(4);
    in >> d.flags >> d.value1 >> d.sourceKind >> d.chartType;
    in.BeginArrayIO(1);
    for (uint8_t& b : d.bytes)
        in >> b;
    in.EndArrayIO();
    in >> d.itemId1 >> d.itemId2 >> d.platform >> d.value2;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const TemplateDescData& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    out << d.flags << d.value1 << d.sourceKind << d.chartType;
    out.BeginArrayIO(1);
    for (uint8_t b : d.bytes)
        out << b;
    out.EndArrayIO();
    out << d.itemId1 << d.itemId2 << d.platform << d.value2;
    out.EndStructIO();
    return out;
}

QVStream& operator>>(QVStream& in, TFileHeadData& d)
{
    in.BeginStructIO(4);
    for (int16_t& v : d.head)
        in >> v;
    in.BeginArrayIO(2);
    for (AColorClass::data& c : d.colors)
        in >> c;
    in.EndArrayIO();
    in.BeginArrayIO(4);
    for (int32_t& v : d.values)
        in >> v;
    in.EndArrayIO();
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const TFileHeadData& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    for (int16_t v : d.head)
        out << v;
    out.BeginArrayIO(2);
    for (const AColorClass::data& c : d.colors)
        out << c;
    out.EndArrayIO();
    out.BeginArrayIO(4);
    for (int32_t v : d.values)
        out << v;
    out.EndArrayIO();
    out.EndStructIO();
    return out;
}

}  // namespace QVIO
