// ChartTextRecords.h - the records of a chart's texts and their placement: axis titles, label
// information, legend labels and legend information, the bullet chart's gutter, options and bullet text,
// the pie label, and the two frame records.
//
// Stored sizes (memory / old Macintosh file / common file; Windows version-5 files as common unless given):
//   AxisTitlesClass 182/114/184 (version 5: 120; the title fills a fixed field: 128 bytes in memory and
//   common files, 64 in the older files)   LabelInfoClass 24/24/24 + text (version 5: 32)
//   LegendLabelClass 44/40/48   tLegendInfoClass 62/62/64   BulletGutterClass 20/20/20
//   BulletOptionsClass 50/50/56   BulletTextClass 30/26/32   PieLabelClass 44/40/48
//   TargetFrameClass 30/26/32   OldFrameClass 8/8/8
// The label information text exists only in the wide layout: read from common and version-5 files and
// Windows memory, written to common files and Windows memory; Macintosh memory has none.
#pragma once

#include "fileio/chartrecords/ChartRecordBase.h"
#include "fileio/text/StringArrayClass.h"

namespace QVIO {

struct AxisTitlesData {
    TextElementClass::data text{};
    int16_t value2 = 0, value3 = 0, value4 = 0, value5 = 0;
    mutable StringArrayClass title;   // the stream's own form is set on each side as the record streams
    LargePointClass::data point1{}, point2{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(AxisTitlesData)
class AxisTitlesClass : public FixedRecord<AxisTitlesData> {};   // parts 42, 120, 121

struct LabelInfoData {
    int32_t value1 = 0;
    int16_t value2 = 0, value3 = 0;
    LargePointClass::data point1{}, point2{};
    mutable StringArrayClass text;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(LabelInfoData)
class LabelInfoClass : public FixedRecord<LabelInfoData> {};   // part 98

struct LegendLabelData {
    TextElementClass::data text{};
    int32_t value2 = 0;
    int16_t value3 = 0;
    LargePointClass::data point{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.text, d.value2, d.value3, d.point); }
};
QVIO_RECORD_IO_DECL(LegendLabelData)
class LegendLabelClass : public FixedRecord<LegendLabelData> {};   // part 46

struct tLegendInfoData {
    LargePointClass::data point1{}, point2{};
    LargeRectClass::data frame{};
    int32_t value4 = 0, value5 = 0;
    int16_t value6 = 0;
    int32_t value7 = 0;
    int16_t firstSeries = 0, lastSeries = 0, value10 = 0, value11 = 0;
    int32_t value12 = 0, value13 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io)
    {
        io(d.point1, d.point2, d.frame, d.value4, d.value5, d.value6, d.value7);
        io(d.firstSeries, d.lastSeries, d.value10, d.value11, d.value12, d.value13);
    }
};
QVIO_RECORD_IO_DECL(tLegendInfoData)
class tLegendInfoClass : public FixedRecord<tLegendInfoData> {};   // parts 96, 116

struct BulletGutterData {
    int32_t values[5] = {};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.values); }
};
QVIO_RECORD_IO_DECL(BulletGutterData)
class BulletGutterClass : public FixedRecord<BulletGutterData> {};   // part 223

struct BulletOptionsData {
    int32_t values[4] = {};
    int16_t value5 = 0;
    int32_t value6 = 0;
    int16_t value7 = 0;
    LargeRectClass::data rectangle{};
    int32_t value9 = 0, value10 = 0;
    int16_t value11 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io)
    {
        io(d.values, d.value5, d.value6, d.value7, d.rectangle, d.value9, d.value10, d.value11);
    }
};
QVIO_RECORD_IO_DECL(BulletOptionsData)
class BulletOptionsClass : public FixedRecord<BulletOptionsData> {};   // part 137

struct TextAttributesData {
    TextElementClass::data text{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.text); }
};
QVIO_RECORD_IO_DECL(TextAttributesData)
class BulletTextClass : public FixedRecord<TextAttributesData> {};   // part 142

struct PieLabelData {
    TextElementClass::data text{};
    int16_t value2 = 0;
    int32_t value3 = 0, value4 = 0, value5 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.text, d.value2, d.value3, d.value4, d.value5); }
};
QVIO_RECORD_IO_DECL(PieLabelData)
class PieLabelClass : public FixedRecord<PieLabelData> {};

struct FrameAttributesData {
    GraphicElementClass::data frame{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.frame); }
};
QVIO_RECORD_IO_DECL(FrameAttributesData)
class TargetFrameClass : public FixedRecord<FrameAttributesData> {};   // part 146

struct OldFrameData {
    LargePointClass::data point{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.point); }
};
QVIO_RECORD_IO_DECL(OldFrameData)
class OldFrameClass : public FixedRecord<OldFrameData> {};   // part 230

}  // namespace QVIO
