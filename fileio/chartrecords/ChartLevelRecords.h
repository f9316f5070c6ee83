// ChartLevelRecords.h - the records that describe a chart as a whole: its general record (and its
// overlay's), the overlay description, the format revision, the multiple-chart value, the document
// identifier of the process-data record, and the old template and file structures.
//
// Stored sizes (memory and old Macintosh files, packing 2 / common and Windows version-5 files, packing 8):
//   GeneralClass 58/72 (flags at 4, legend block at 8, large point at 64)   LegendInfoClass 44/56
//   OverlayInfoClass 8/8   RevisionClass 2/2   MultipleChartClass 2/2   DocIDClass 8/8
//   TemplateDescClass 42/44   TFileHeadClass 292/292   TBlockHeadClass 8/8
// None differs between the wide and the Macintosh layout beyond pad bytes.
#pragma once

#include "fileio/chartrecords/ChartRecordBase.h"

namespace QVIO {

// The legend placement block of the general record (float 2 at 16, values at 28 and 32, rectangle at 36
// in the wide files).
struct LegendInfoData {
    PdFloat float1{}, float2{};
    int32_t value3 = 0, value4 = 0;
    LargeRectClass::data rectangle{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.float1, d.float2, d.value3, d.value4, d.rectangle); }
};
QVIO_RECORD_IO_DECL(LegendInfoData)
class LegendInfoClass : public FixedRecord<LegendInfoData> {};

// Parts 1 and 117: chart type (1-76), general flags, legend block, large point.
struct GeneralData {
    int16_t chartType = 0;
    int32_t flags = 0;
    LegendInfoData legend{};
    LargePointClass::data point{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.chartType, d.flags, d.legend, d.point); }
};
QVIO_RECORD_IO_DECL(GeneralData)
class GeneralClass : public FixedRecord<GeneralData> {};

// Part 108: overlay flags, overlay chart type (0: none), first overlay series.
struct OverlayInfoData {
    uint32_t flags = 0;
    int16_t overlayType = 0;
    int16_t firstSeries = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.flags, d.overlayType, d.firstSeries); }
};
QVIO_RECORD_IO_DECL(OverlayInfoData)
class OverlayInfoClass : public FixedRecord<OverlayInfoData> {};

struct Int16Data {
    int16_t value = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.value); }
};
QVIO_RECORD_IO_DECL(Int16Data)
class RevisionClass : public FixedRecord<Int16Data> {};        // part 109
class MultipleChartClass : public FixedRecord<Int16Data> {};   // part 314

// Eight identifier bytes, one array of alignment 1.
struct DocIDData {
    int8_t bytes[8] = {};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(DocIDData)
class DocIDClass : public FixedRecord<DocIDData> {};

// The first 42 bytes of a chart template description (the name that follows in memory is not stored).
struct TemplateDescData {
    uint8_t flags = 0, value1 = 0, sourceKind = 0, chartType = 0;
    uint8_t bytes[32] = {};
    int16_t itemId1 = 0, itemId2 = 0;
    uint8_t platform = 0, value2 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(TemplateDescData)
class TemplateDescClass : public FixedRecord<TemplateDescData> {};

struct TFileHeadData {
    int16_t head[6] = {};
    AColorClass::data colors[15] = {};
    int32_t values[10] = {};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(TFileHeadData)
class TFileHeadClass : public FixedRecord<TFileHeadData> {};

struct TBlockHeadData {
    uint32_t value1 = 0;
    int32_t value2 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.value1, d.value2); }
};
QVIO_RECORD_IO_DECL(TBlockHeadData)
class TBlockHeadClass : public FixedRecord<TBlockHeadData> {};

}  // namespace QVIO
