// Chart3dRecords.h - the part records of three-dimensional charts: tick and label formats of the three
// axes, the 3-D options, the options of 3-D column, line, ribbon, wire-frame and surface charts, the grid,
// drag settings, and per-axis ticks, labels and titles. (The second back plane of a 2-D chart with depth,
// part 73, is BackPlane2Class in ChartSeriesRecords.h.)
//
// Stored sizes (memory / old Macintosh file / common and Windows version-5 file):
//   tTicks3dFormatClass 64/60/68   tLabels3dFormatClass 48/44/52   tOptions3dClass 144/144/200
//   tOptions3dColumnClass 30/30/48   tOptions3dLineClass 12/12/24   tOptions3dRibbonClass 16/16/24
//   tOptions3dWireFrameClass, tOptions3dSurfaceClass 2   t3dGridClass 46/42/48   tOrientationClass 4
//   t3dDragStuffClass 20/20/24   t3dTickClass 38/34/40   t3dLabelClass 48/44/52
//   t3dTitleClass 112/108/116 (Windows version 5) and, in a common file, 50 + the title's bytes and its
//   terminator, rounded up to 4.
// Two records change their field order in the wide layout (Windows version-5 files, common files, Windows
// memory): the 3-D options store value 4 third, the ribbon options a 0xCCCC filler after value 1 and the
// depth before the width. The application keeps 176 bytes for a 3-D title; the record covers the first
// 112 (the title's 64-byte field holds at most 63 bytes of text), the rest of the item is never stored.
#pragma once

#include "fileio/chartrecords/ChartRecordBase.h"
#include "fileio/text/StringArrayClass.h"

namespace QVIO {

struct tTicks3dFormatData {
    GraphicElementClass::data attributes{};
    int16_t value1 = 0;
    int32_t value2 = 0, value3 = 0;
    int16_t values[12] = {};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.attributes, d.value1, d.value2, d.value3, d.values); }
};
QVIO_RECORD_IO_DECL(tTicks3dFormatData)
class tTicks3dFormatClass : public FixedRecord<tTicks3dFormatData> {};   // parts 50, 51, 53, 128

struct tLabels3dFormatData {
    TextElementClass::data text{};
    int16_t value1 = 0;
    int32_t value2 = 0;
    int16_t value3 = 0, value4 = 0;
    LargePointClass::data point{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.text, d.value1, d.value2, d.value3, d.value4, d.point); }
};
QVIO_RECORD_IO_DECL(tLabels3dFormatData)
class tLabels3dFormatClass : public FixedRecord<tLabels3dFormatData> {};   // parts 54, 58, 59

// Part 55. Point 1 in data coordinates, point 2 derived from point 3, point 3 three fractions of the
// axis ranges; the axis lengths by orientation 3, 1, 2.
struct tOptions3dData {
    int16_t value1 = 0, value2 = 0;
    int32_t flags = 0;
    int32_t axisLength3 = 0, axisLength1 = 0, axisLength2 = 0;
    LargePointClass::data point{};
    int16_t value4 = 0;
    Point3dClass::data point1{}, point2{}, point3{};
    int32_t values5[6] = {};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(tOptions3dData)
class tOptions3dClass : public FixedRecord<tOptions3dData> {};

struct tOptions3dColumnData {
    int16_t value1 = 0;
    PdFloat width1{}, width2{};
    int16_t value4 = 0;
    int32_t value5 = 0;
    int16_t value6 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.value1, d.width1, d.width2, d.value4, d.value5, d.value6); }
};
QVIO_RECORD_IO_DECL(tOptions3dColumnData)
class tOptions3dColumnClass : public FixedRecord<tOptions3dColumnData> {};   // part 89

struct tOptions3dLineData {
    int16_t value1 = 0;
    PdFloat lineWidth{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.value1, d.lineWidth); }
};
QVIO_RECORD_IO_DECL(tOptions3dLineData)
class tOptions3dLineClass : public FixedRecord<tOptions3dLineData> {};   // part 90

struct tOptions3dRibbonData {
    int16_t value1 = 0;
    PdFloat width{};
    int32_t depth = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(tOptions3dRibbonData)
class tOptions3dRibbonClass : public FixedRecord<tOptions3dRibbonData> {};   // part 91

struct tOptions3dValueData {
    int16_t value = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.value); }
};
QVIO_RECORD_IO_DECL(tOptions3dValueData)
class tOptions3dWireFrameClass : public FixedRecord<tOptions3dValueData> {};   // part 92: option bits
class tOptions3dSurfaceClass : public FixedRecord<tOptions3dValueData> {};     // part 93

struct t3dGridData {
    GraphicElementClass::data attributes{};
    int32_t value1 = 0;
    int16_t values[6] = {};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.attributes, d.value1, d.values); }
};
QVIO_RECORD_IO_DECL(t3dGridData)
class t3dGridClass : public FixedRecord<t3dGridData> {};   // part 254

struct tOrientationData {
    int16_t value1 = 0, value2 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.value1, d.value2); }
};
QVIO_RECORD_IO_DECL(tOrientationData)
class tOrientationClass : public FixedRecord<tOrientationData> {};   // only inside the drag record

struct t3dDragStuffData {
    int32_t value1 = 0;
    PdFloat value2{};
    tOrientationData orientation{};
    int16_t value3 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.value1, d.value2, d.orientation, d.value3); }
};
QVIO_RECORD_IO_DECL(t3dDragStuffData)
class t3dDragStuffClass : public FixedRecord<t3dDragStuffData> {};   // parts 256, 258

struct t3dTickData {
    GraphicElementClass::data attributes{};
    int32_t value1 = 0, value2 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.attributes, d.value1, d.value2); }
};
QVIO_RECORD_IO_DECL(t3dTickData)
class t3dTickClass : public FixedRecord<t3dTickData> {};   // parts 263-268

struct t3dLabelData {
    TextElementClass::data text{};
    int32_t value1 = 0;
    LargePointClass::data offset{};   // large coordinates
    int16_t value2 = 0, value3 = 0, value4 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.text, d.value1, d.offset, d.value2, d.value3, d.value4); }
};
QVIO_RECORD_IO_DECL(t3dLabelData)
class t3dLabelClass : public FixedRecord<t3dLabelData> {};   // parts 269-271

// The label fields, then the title: a common file's C string, else a fixed Pascal field of 64 one-byte
// characters (128 two-byte ones in Windows memory).
struct t3dTitleData {
    t3dLabelData label{};
    mutable StringArrayClass title;   // each stream's form is set as the record streams
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(t3dTitleData)
class t3dTitleClass : public FixedRecord<t3dTitleData> {};   // parts 301-303

}  // namespace QVIO
