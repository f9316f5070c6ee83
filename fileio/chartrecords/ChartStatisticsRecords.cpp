// ChartStatisticsRecords.cpp - stream operators of the statistics and candle chart records.
#include "fileio/chartrecords/ChartStatisticsRecords.h"

namespace QVIO {

// Gives the statistics and candle records their stream operators; only the increasing candle picks
// its alignment by layout, so it opens its own structure in Fields.
QVIO_RECORD_STRUCT_IO(HistogramOptionsData, 4)
QVIO_RECORD_STRUCT_IO(Int32OptionData, 4)
QVIO_RECORD_STRUCT_IO(UInt32OptionData, 4)
QVIO_RECORD_STRUCT_IO(QCControlOptionData, 8)
QVIO_RECORD_STRUCT_IO(QCOptionsData, 8)
QVIO_RECORD_STRUCT_IO(CandleDecData, 2)
QVIO_RECORD_STRUCT_IO(CandleLegData, 2)
QVIO_RECORD_STRUCT_IO(WhiskerOptionsData, 8)

namespace {

bool WideLayout(const VPRInfo& vpr)
{
    return vpr.IsWin50FileOrCommonFile() || vpr.IsWinMem();
}

}  // namespace

// The fields of QCOptionsData with 16 raw bytes behind them: 128 + 16 = 144, or 208 + 16 = 224 in
// a common file.
template <typename Self, typename IO>
void QCOptionsTypeV2Data::Fields(Self& d, IO& io)
{
    io(d.value1, d.value2, d.controls);
    io.Bytes(d.bytes);
}
QVIO_RECORD_STRUCT_IO(QCOptionsTypeV2Data, 4)

template <typename Self, typename IO>
void QCLabelsData::Fields(Self& d, IO& io)
{
    io(d.text, d.value, d.point);
    io.Bytes(d.bytes);
}
QVIO_RECORD_STRUCT_IO(QCLabelsData, 4)

template <typename Self, typename IO>
void CandleIncData::Fields(Self& d, IO& io)
{
    // At alignment 4 the 32 + 2 bytes of a common file are padded to 36, the exact size that tells
    // part 274 from its older form.
    io.Struct(WideLayout(io.Vpr()) ? 4 : 2, [&] { io(d.attributes, d.value); });
}
QVIO_RECORD_IO(CandleIncData)

}  // namespace QVIO
