// ChartSeriesRecords.cpp - stream operators of the series and chart-type option records.
#include "fileio/chartrecords/ChartSeriesRecords.h"

namespace QVIO {

// Gives each data structure the stream operators FixedRecord uses, running its Fields inside one
// bracket of the alignment named. Records whose layouts differ in more than padding ask WideLayout
// about the stream being visited. Reading and writing ask separately, so a translation can take in
// one layout and put out the other.
QVIO_RECORD_STRUCT_IO(AttributeValueData, 2)
QVIO_RECORD_STRUCT_IO(BubbleData, 2)
QVIO_RECORD_STRUCT_IO(VectorArrowData, 4)
QVIO_RECORD_STRUCT_IO(PieTopFaceData, 4)
QVIO_RECORD_STRUCT_IO(SymbolData, 4)
QVIO_RECORD_STRUCT_IO(BarPlacementData, 2)
QVIO_RECORD_STRUCT_IO(DepthData, 4)
QVIO_RECORD_STRUCT_IO(DropLinesInfoData, 2)
QVIO_RECORD_STRUCT_IO(LineOptionsData, 4)
QVIO_RECORD_STRUCT_IO(ErrorBarInfo2Data, 8)
QVIO_RECORD_STRUCT_IO(MultiPieOptionsData, 4)
QVIO_RECORD_STRUCT_IO(PieOptionsData, 8)
QVIO_RECORD_STRUCT_IO(PolarOptionsData, 8)
QVIO_RECORD_STRUCT_IO(SpiderOptionsData, 8)
QVIO_RECORD_STRUCT_IO(TernaryOptionsData, 4)
QVIO_RECORD_STRUCT_IO(TimeLineOptionsData, 4)

namespace {

bool WideLayout(const VPRInfo& vpr)
{
    return vpr.IsWin50FileOrCommonFile() || vpr.IsWinMem();
}

}  // namespace

// ---- Error bars ----------------------------------------------------------------------------------------------

// The wide layout stores value 5 in 32 bits and adds a byte (0 from a layout without it).
template <typename Self, typename IO>
void ErrorBarInfoData::Fields(Self& d, IO& io)
{
    const bool wide = WideLayout(io.Vpr());
    io(d.value1, d.float2, d.float3, d.float4);
    io.Pair(wide, d.value5, d.value5Wide);
    io(d.float6, d.float7, d.float8, d.value9);
    io.OnlyIf(wide, d.wideByte);
}
// ErrorBarInfo2Data holds three of these, so a change to the fields also moves parts 110 and 115:
// 3 x 66 + 8 = 206 bytes in the Macintosh layout.
QVIO_RECORD_STRUCT_IO(ErrorBarInfoData, 8)

// ---- Options in two field orders -----------------------------------------------------------------------------

template <typename Self, typename IO>
void BubbleOptionsData::Fields(Self& d, IO& io)
{
    // Both orders take 64 bytes, so an item's size can't reveal a wrong choice; the wide one pairs
    // the 16-bit values, leaving no gap before the 32-bit fields.
    if (WideLayout(io.Vpr()))
        io(d.value1, d.value3, d.bigBubbleSeries, d.rectangle1, d.flags, d.value5, d.legendFrame);
    else
        io(d.value1, d.rectangle1, d.value3, d.flags, d.value5, d.legendFrame, d.bigBubbleSeries);
    io(d.point1, d.point2);
}
QVIO_RECORD_STRUCT_IO(BubbleOptionsData, 4)

template <typename Self, typename IO>
void VectorOptionsData::Fields(Self& d, IO& io)
{
    // The wide order starts with 2 + 2 + 4 + 4 = 12 bytes, padded to 16 for the first float.
    if (WideLayout(io.Vpr()))
        io(d.pivot, d.dataType, d.options, d.value3, d.float4, d.float6);
    else
        io(d.options, d.dataType, d.value3, d.float4, d.pivot, d.float6);
}
QVIO_RECORD_STRUCT_IO(VectorOptionsData, 8)

}  // namespace QVIO
