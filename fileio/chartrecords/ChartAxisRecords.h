// ChartAxisRecords.h - the records of a chart's axes: the axis record and its break, the axis length,
// the automatic placement of a label, grid and tick attributes, tick labels, tick lengths, explicit tick
// lists and the axis reference points.
//
// Stored sizes (memory / old Macintosh file / common and Windows version-5 file):
//   AxisClass 166/162/216   AxisBreakClass 94/90/120   AxisLengthClass 2/2/2   AutoMoveInfoClass 48/48/52
//   GridTickClass 36/32/40 (a 0xCCCC filler ends the wide layout)   TickLengthClass 12/12/12
//   TickLabelClass 40/36/48 (wide layout: text, large point, value 2, fillers 0xCCCC and 0xCCCCCCCC)
//   TickListEntryClass 12/12/16   TickListItemClass 2 + 12n / 2 + 12n / 8 + 16n   tAxisReferenceClass 48
// Fillers are written as their constants and dropped when read.
#pragma once

#include "fileio/chartrecords/ChartRecordBase.h"
#include "fileio/drawingrecords/LabelRecords.h"

namespace QVIO {

struct AxisData {
    GraphicElementClass::data attributes{};
    int32_t flags = 0, value3 = 0;
    PdFloat omega{}, alpha{}, float6{};
    int16_t value7 = 0;
    PdFloat float8{};
    int16_t value9 = 0;
    int8_t bytes[8] = {};
    int16_t value11 = 0, value12 = 0, shown = 0;
    PdFloat scaleFactor{}, scaleOffset{};
    int16_t value16 = 0, value17 = 0;
    PdFloat float18{};
    int16_t value19 = 0, value20 = 0, offsetUnits = 0;
    int32_t offset = 0;
    int16_t breakInUse = 0, breakKey = 0, value25 = 0;
    PdFloat alphaSetting{}, omegaSetting{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(AxisData)
class AxisClass : public FixedRecord<AxisData> {};   // part 2; seven of them in the chart settings block

struct AxisBreakData {
    GraphicElementClass::data attributes{};
    int32_t value2 = 0, value3 = 0;
    PdFloat breakStart{}, breakEnd{}, float6{};
    int16_t value7 = 0;
    PdFloat float8{};
    int32_t value9 = 0;
    int16_t value10 = 0, value11 = 0;
    int32_t value12 = 0;
    int16_t value13 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io)
    {
        io(d.attributes, d.value2, d.value3, d.breakStart, d.breakEnd, d.float6, d.value7);
        io(d.float8, d.value9, d.value10, d.value11, d.value12, d.value13);
    }
};
QVIO_RECORD_IO_DECL(AxisBreakData)
class AxisBreakClass : public FixedRecord<AxisBreakData> {};   // part 318

struct AxisLengthData {
    int16_t length = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.length); }
};
QVIO_RECORD_IO_DECL(AxisLengthData)
class AxisLengthClass : public FixedRecord<AxisLengthData> {};   // part 188

struct AutoMoveInfoData {
    LargeRectClass::data rectangle{};
    LabelRecClass::data label{};
    int32_t value3 = 0, value4 = 0, value5 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.rectangle, d.label, d.value3, d.value4, d.value5); }
};
QVIO_RECORD_IO_DECL(AutoMoveInfoData)
class AutoMoveInfoClass : public FixedRecord<AutoMoveInfoData> {};   // part 155

struct GridTickData {
    GraphicElementClass::data attributes{};
    int32_t value2 = 0;
    uint16_t value3 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(GridTickData)
class GridTickClass : public FixedRecord<GridTickData> {};   // parts 3-9, 48, 49, 52, 129, 181, 182

struct TickLabelData {
    TextElementClass::data text{};
    int16_t value2 = 0;
    LargePointClass::data point{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(TickLabelData)
class TickLabelClass : public FixedRecord<TickLabelData> {};   // parts 43, 44, 69, 130, 242, 291, 292

struct TickLengthData {
    int32_t values[3] = {};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.values); }
};
QVIO_RECORD_IO_DECL(TickLengthData)
class TickLengthClass : public FixedRecord<TickLengthData> {};   // part 62

struct TickListEntryData {
    PdFloat value{};
    int16_t kind = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.value, d.kind); }
};
QVIO_RECORD_IO_DECL(TickListEntryData)
class TickListEntryClass : public FixedRecord<TickListEntryData> {};

// Part 231: an unsigned 16-bit count, then that many entries. Sized, the count is capped by what the item
// holds after the count (the lowered count is written); unsized, by what the source has left.
class TickListItemClass : public VarDataTranslator {
public:
    void Translate(QVStream& in, QVStream& out, TranslationData& td) override;
    void Translate(QVStream& in, QVStream& out, int32_t size, TranslationData& td);
    void ReadBaseData(BaseData& base, QVStream& in, TranslationData& td) override;
    void WriteBaseData(const BaseData& base, QVStream& out, TranslationData& td) override;

private:
    void TranslateCapped(QVStream& in, QVStream& out, int64_t room, TranslationData& td);
};

struct tAxisReferenceData {
    LargePointClass::data points[6] = {};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.points); }
};
QVIO_RECORD_IO_DECL(tAxisReferenceData)
class tAxisReferenceClass : public FixedRecord<tAxisReferenceData> {};   // part 57

}  // namespace QVIO
