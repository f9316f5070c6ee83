// ChartSeriesRecords.cpp - stream operators of the series and chart-type option records.
#include "fileio/chartrecords/ChartSeriesRecords.h"

namespace QVIO {

QVIO_CHART_RECORD_IO(AttributeValueData, 2)
QVIO_CHART_RECORD_IO(BubbleData, 2)
QVIO_CHART_RECORD_IO(VectorArrowData, 4)
QVIO_CHART_RECORD_IO(PieTopFaceData, 4)
QVIO_CHART_RECORD_IO(SymbolData, 4)
QVIO_CHART_RECORD_IO(BarPlacementData, 2)
QVIO_CHART_RECORD_IO(DepthData, 4)
QVIO_CHART_RECORD_IO(DropLinesInfoData, 2)
QVIO_CHART_RECORD_IO(LineOptionsData, 4)
QVIO_CHART_RECORD_IO(ErrorBarInfo2Data, 8)
QVIO_CHART_RECORD_IO(MultiPieOptionsData, 4)
QVIO_CHART_RECORD_IO(PieOptionsData, 8)
QVIO_CHART_RECORD_IO(PolarOptionsData, 8)
QVIO_CHART_RECORD_IO(SpiderOptionsData, 8)
QVIO_CHART_RECORD_IO(TernaryOptionsData, 4)
QVIO_CHART_RECORD_IO(TimeLineOptionsData, 4)

namespace {

bool WideLayout(const VPRInfo& vpr)
{
    return vpr.IsWin50FileOrCommonFile() || vpr.IsWinMem();
}

}  // namespace

// ---- Error bars ----------------------------------------------------------------------------------------------

QVStream& operator>>(QVStream& in, ErrorBarInfoData& d)
{
    const bool wide = WideLayout(in.GetVPRInfo());
    in.BeginStructIO(8);
    in >> d.value1 >> d.float2 >> d.float3 >> d.float4;
    if (wide) {
        in >> d.value5Wide;
        d.value5 = static_cast<int16_t>(static_cast<uint32_t>(d.value5Wide) & 0xFFFF);
    } else {
        in >> d.value5;
        d.value5Wide = d.value5;
    }
    in >> d.float6 >> d.float7 >> d.float8 >> d.value9;
    if (wide)
        in >> d.wideByte;
    else
        d.wideByte = 0;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const ErrorBarInfoData& d)
{
    if (!out.DataOutput())
        return out;
    const bool wide = WideLayout(out.GetVPRInfo());
    out.BeginStructIO(8);
    out << d.value1 << d.float2 << d.float3 << d.float4;
    if (wide)
        out << d.value5Wide;
    else
        out << d.value5;
    out << d.float6 << d.float7 << d.float8 << d.value9;
    if (wide)
        out << d.wideByte;
    out.EndStructIO();
    return out;
}

// ---- Options in two field orders -----------------------------------------------------------------------------

QVStream& operator>>(QVStream& in, BubbleOptionsData& d)
{
    in.BeginStructIO(4);
    if (WideLayout(in.GetVPRInfo()))
        in >> d.value1 >> d.value3 >> d.bigBubbleSeries >> d.rectangle1 >> d.flags >> d.value5 >> d.legendFrame;
    else
        in >> d.value1 >> d.rectangle1 >> d.value3 >> d.flags >> d.value5 >> d.legendFrame >> d.bigBubbleSeries;
    in >> d.point1 >> d.point2;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const BubbleOptionsData& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    if (WideLayout(out.GetVPRInfo()))
        out << d.value1 << d.value3 << d.bigBubbleSeries << d.rectangle1 << d.flags << d.value5 << d.legendFrame;
    else
        out << d.value1 << d.rectangle1 << d.value3 << d.flags << d.value5 << d.legendFrame << d.bigBubbleSeries;
    out << d.point1 << d.point2;
    out.EndStructIO();
    return out;
}

QVStream& operator>>(QVStream& in, VectorOptionsData& d)
{
    in.BeginStructIO(8);
    if (WideLayout(in.GetVPRInfo()))
        in >> d.pivot >> d.dataType >> d.options >> d.value3 >> d.float4 >> d.float6;
    else
        in >> d.options >> d.dataType >> d.value3 >> d.float4 >> d.pivot >> d.float6;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const VectorOptionsData& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(8);
    if (WideLayout(out.GetVPRInfo()))
        out << d.pivot << d.dataType << d.options << d.value3 << d.float4 << d.float6;
    else
        out << d.options << d.dataType << d.value3 << d.float4 << d.pivot << d.float6;
    out.EndStructIO();
    return out;
}

}  // namespace QVIO
