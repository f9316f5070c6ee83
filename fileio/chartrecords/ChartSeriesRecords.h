// ChartSeriesRecords.h - the records of series and of the chart types' options: areas, boxes, lines and
// pie skirts, bubbles, pie top faces, symbols, bar placement, depth, drop lines, line options, error bars,
// and the options of multiple-pie, pie, polar, spider, bubble, vector, ternary and time-line charts.
//
// Stored sizes (memory / old Macintosh file / common and Windows version-5 file):
//   Area/Box/Line/PieSkirtClass 32/28/34 (alignment 2: no pad after the trailing value)
//   BubbleClass, VectorArrowClass 30/26/32   PieTopFaceClass 40/36/44   SymbolClass 38/34/40
//   BarPlacementClass 4   DepthClass 8   DropLinesInfoClass 2   LineOptionsClass 4
//   ErrorBarInfoClass 66/66/104 (value 5 16-bit in the Macintosh layout, 32-bit in the wide one; a byte
//   after value 9 only in the wide layout)   ErrorBarInfo2Class 206/206/328
//   MultiPieOptionsClass 26/26/28   PieOptionsClass 24/24/32   PolarOptionsClass 14/14/24
//   SpiderOptionsClass 20/20/32   BubbleOptionsClass 64 everywhere (another field order in the wide
//   layout)   VectorOptionsClass 32/32/48 (another order)   TernaryOptionsClass 6/6/8
//   TimeLineOptionsClass 38/38/40
// LineClass and SymbolClass are the record translators of this library, not the drawing element
// procedures of the same names.
#pragma once

#include "fileio/chartrecords/ChartRecordBase.h"

namespace QVIO {

// Graphic attributes and one 16-bit value.
struct AttributeValueData {
    GraphicElementClass::data attributes{};
    int16_t value2 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.attributes, d.value2); }
};
QVIO_RECORD_IO_DECL(AttributeValueData)
class AreaClass : public FixedRecord<AttributeValueData> {};
class BoxClass : public FixedRecord<AttributeValueData> {};
class LineClass : public FixedRecord<AttributeValueData> {};
class PieSkirtClass : public FixedRecord<AttributeValueData> {};
// The second back plane of a two-dimensional chart drawn with depth (part 73): the same layout. It belongs
// with the three-dimensional records but every bar and column chart carries it.
class BackPlane2Class : public FixedRecord<AttributeValueData> {};

struct BubbleData {
    GraphicElementClass::data attributes{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.attributes); }
};
QVIO_RECORD_IO_DECL(BubbleData)
class BubbleClass : public FixedRecord<BubbleData> {};   // parts 152, 236

struct VectorArrowData {
    GraphicElementClass::data attributes{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.attributes); }
};
QVIO_RECORD_IO_DECL(VectorArrowData)
class VectorArrowClass : public FixedRecord<VectorArrowData> {};

struct PieTopFaceData {
    GraphicElementClass::data attributes{};
    int16_t value2 = 0;
    LargePointClass::data point{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.attributes, d.value2, d.point); }
};
QVIO_RECORD_IO_DECL(PieTopFaceData)
class PieTopFaceClass : public FixedRecord<PieTopFaceData> {};   // parts 33-37

struct SymbolData {
    TextElementClass::data text{};
    int16_t values[4] = {};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.text, d.values); }
};
QVIO_RECORD_IO_DECL(SymbolData)
class SymbolClass : public FixedRecord<SymbolData> {};   // parts 21, 64, 65; the level-3 fallback

struct BarPlacementData {
    int16_t value1 = 0, value2 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.value1, d.value2); }
};
QVIO_RECORD_IO_DECL(BarPlacementData)
class BarPlacementClass : public FixedRecord<BarPlacementData> {};   // parts 72, 119

struct DepthData {
    LargePointClass::data depth{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.depth); }
};
QVIO_RECORD_IO_DECL(DepthData)
class DepthClass : public FixedRecord<DepthData> {};   // part 71

struct DropLinesInfoData {
    int16_t value = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.value); }
};
QVIO_RECORD_IO_DECL(DropLinesInfoData)
class DropLinesInfoClass : public FixedRecord<DropLinesInfoData> {};   // parts 187, 299

struct LineOptionsData {
    uint32_t options = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.options); }
};
QVIO_RECORD_IO_DECL(LineOptionsData)
class LineOptionsClass : public FixedRecord<LineOptionsData> {};   // parts 297, 312

struct ErrorBarInfoData {
    int16_t value1 = 0;
    PdFloat float2{}, float3{}, float4{};
    int16_t value5 = 0;      // the Macintosh layout's width
    int32_t value5Wide = 0;  // the wide layout's width
    PdFloat float6{}, float7{}, float8{};
    uint16_t value9 = 0;
    uint8_t wideByte = 0;    // only the wide layout carries it
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(ErrorBarInfoData)
class ErrorBarInfoClass : public FixedRecord<ErrorBarInfoData> {};   // part 97

struct ErrorBarInfo2Data {
    ErrorBarInfoData bars[3] = {};
    uint16_t value4 = 0;
    int32_t value5 = 0;
    int16_t value6 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.bars, d.value4, d.value5, d.value6); }
};
QVIO_RECORD_IO_DECL(ErrorBarInfo2Data)
class ErrorBarInfo2Class : public FixedRecord<ErrorBarInfo2Data> {};   // parts 110, 115

struct MultiPieOptionsData {
    uint32_t options = 0;
    int16_t length = 0, value3 = 0;
    int32_t value4 = 0, value5 = 0, frameHeight = 0, frameWidth = 0;
    int16_t value8 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io)
    {
        io(d.options, d.length, d.value3, d.value4, d.value5, d.frameHeight, d.frameWidth, d.value8);
    }
};
QVIO_RECORD_IO_DECL(MultiPieOptionsData)
class MultiPieOptionsClass : public FixedRecord<MultiPieOptionsData> {};   // part 138

struct PieOptionsData {
    PdFloat angle{};
    int16_t value2 = 0;
    uint16_t value3 = 0;
    PdFloat float4{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.angle, d.value2, d.value3, d.float4); }
};
QVIO_RECORD_IO_DECL(PieOptionsData)
class PieOptionsClass : public FixedRecord<PieOptionsData> {};   // part 95

struct PolarOptionsData {
    uint32_t value1 = 0;
    PdFloat float2{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.value1, d.float2); }
};
QVIO_RECORD_IO_DECL(PolarOptionsData)
class PolarOptionsClass : public FixedRecord<PolarOptionsData> {};   // parts 74, 94

struct SpiderOptionsData {
    uint16_t value1 = 0;
    PdFloat startAngle{};
    int32_t value3 = 0, value4 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.value1, d.startAngle, d.value3, d.value4); }
};
QVIO_RECORD_IO_DECL(SpiderOptionsData)
class SpiderOptionsClass : public FixedRecord<SpiderOptionsData> {};   // part 172

struct BubbleOptionsData {
    int32_t value1 = 0;
    LargeRectClass::data rectangle1{};
    int16_t value3 = 0;
    int32_t flags = 0, value5 = 0;
    LargeRectClass::data legendFrame{};
    int16_t bigBubbleSeries = 0;
    LargePointClass::data point1{}, point2{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(BubbleOptionsData)
class BubbleOptionsClass : public FixedRecord<BubbleOptionsData> {};   // part 150

struct VectorOptionsData {
    int32_t options = 0;
    int16_t dataType = 0;
    int32_t value3 = 0;
    PdFloat float4{};
    int16_t pivot = 0;
    PdFloat float6{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(VectorOptionsData)
class VectorOptionsClass : public FixedRecord<VectorOptionsData> {};   // part 280

struct TernaryOptionsData {
    int16_t arrangement = 0;
    int32_t value2 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.arrangement, d.value2); }
};
QVIO_RECORD_IO_DECL(TernaryOptionsData)
class TernaryOptionsClass : public FixedRecord<TernaryOptionsData> {};   // part 132

struct TimeLineOptionsData {
    int32_t values[8] = {};
    int16_t value9 = 0;
    int32_t value10 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.values, d.value9, d.value10); }
};
QVIO_RECORD_IO_DECL(TimeLineOptionsData)
class TimeLineOptionsClass : public FixedRecord<TimeLineOptionsData> {};   // part 149

}  // namespace QVIO
