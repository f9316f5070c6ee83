// ChartStatisticsRecords.cpp - stream operators of the statistics and candle chart records.
#include "fileio/chartrecords/ChartStatisticsRecords.h"

namespace QVIO {

QVIO_CHART_RECORD_IO(HistogramOptionsData, 4)
QVIO_CHART_RECORD_IO(Int32OptionData, 4)
QVIO_CHART_RECORD_IO(UInt32OptionData, 4)
QVIO_CHART_RECORD_IO(QCControlOptionData, 8)
QVIO_CHART_RECORD_IO(QCOptionsData, 8)
QVIO_CHART_RECORD_IO(CandleDecData, 2)
QVIO_CHART_RECORD_IO(CandleLegData, 2)
QVIO_CHART_RECORD_IO(WhiskerOptionsData, 8)

namespace {

bool WideLayout(const VPRInfo& vpr)
{
    return vpr.IsWin50FileOrCommonFile() || vpr.IsWinMem();
}

}  // namespace

QVStream& operator>>(QVStream& in, QCOptionsTypeV2Data& d)
{
    in.BeginStructIO(4);
    in >> d.value1 >> d.value2;
    for (QCControlOptionData& c : d.controls)
        in >> c;
    in.BeginArrayIO(1);
    for (int8_t& b : d.bytes)
        in >> b;
    in.EndArrayIO();
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const QCOptionsTypeV2Data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    out << d.value1 << d.value2;
    for (const QCControlOptionData& c : d.controls)
        out << c;
    out.BeginArrayIO(1);
    for (int8_t b : d.bytes)
        out << b;
    out.EndArrayIO();
    out.EndStructIO();
    return out;
}

QVStream& operator>>(QVStream& in, QCLabelsData& d)
{
    in.BeginStructIO(4);
    in >> d.text >> d.value >> d.point;
    in.BeginArrayIO(1);
    for (int8_t& b : d.bytes)
        in >> b;
    in.EndArrayIO();
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const QCLabelsData& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    out << d.text << d.value << d.point;
    out.BeginArrayIO(1);
    for (int8_t b : d.bytes)
        out << b;
    out.EndArrayIO();
    out.EndStructIO();
    return out;
}

QVStream& operator>>(QVStream& in, CandleIncData& d)
{
    in.BeginStructIO(WideLayout(in.GetVPRInfo()) ? 4 : 2);
    in >> d.attributes >> d.value;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const CandleIncData& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(WideLayout(out.GetVPRInfo()) ? 4 : 2);
    out << d.attributes << d.value;
    out.EndStructIO();
    return out;
}

}  // namespace QVIO
