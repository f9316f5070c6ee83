// ChartStatisticsRecords.h - the records of statistics and candle charts: histogram, ogive and Pareto
// options, quality-control options and labels, the candles and their legs, whiskers, candle and whisker
// options.
//
// Stored sizes (memory / old Macintosh file / common file):
//   HistogramOptionsClass 22/22/24   OgiveOptionsClass, ParetoOptionsClass, CandleOptionsClass 4
//   QCControlOptionClass 24/24/40   QCOptionsClass 128/128/208   QCOptionsTypeV2Class 144/144/224
//   QCLabelsClass 104/100/108   CandleIncClass 32/28/36 (alignment 4 in the wide layout)
//   CandleDecClass 32/28/34   CandleIncLeg-, CandleDecLeg-, WhiskerClass 30/26/32
//   WhiskerOptionsClass 68/68/80
#pragma once

#include "fileio/chartrecords/ChartRecordBase.h"

namespace QVIO {

struct HistogramOptionsData {
    int32_t value1 = 0;
    int16_t value2 = 0, value3 = 0;
    int32_t value4 = 0;
    int16_t value5 = 0, value6 = 0, value7 = 0;
    int32_t value8 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io)
    {
        io(d.value1, d.value2, d.value3, d.value4, d.value5, d.value6, d.value7, d.value8);
    }
};
QVIO_RECORD_IO_DECL(HistogramOptionsData)
class HistogramOptionsClass : public FixedRecord<HistogramOptionsData> {};   // part 284

struct Int32OptionData {
    int32_t value = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.value); }
};
QVIO_RECORD_IO_DECL(Int32OptionData)
class OgiveOptionsClass : public FixedRecord<Int32OptionData> {};    // part 310
class CandleOptionsClass : public FixedRecord<Int32OptionData> {};   // part 281

struct UInt32OptionData {
    uint32_t value = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.value); }
};
QVIO_RECORD_IO_DECL(UInt32OptionData)
class ParetoOptionsClass : public FixedRecord<UInt32OptionData> {};   // part 311

struct QCControlOptionData {
    uint32_t value1 = 0;
    PdFloat float1{}, float2{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.value1, d.float1, d.float2); }
};
QVIO_RECORD_IO_DECL(QCControlOptionData)
class QCControlOptionClass : public FixedRecord<QCControlOptionData> {};

struct QCOptionsData {
    uint32_t value1 = 0;
    int32_t value2 = 0;
    QCControlOptionData controls[5] = {};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.value1, d.value2, d.controls); }
};
QVIO_RECORD_IO_DECL(QCOptionsData)
class QCOptionsClass : public FixedRecord<QCOptionsData> {};   // part 316

struct QCOptionsTypeV2Data {
    uint32_t value1 = 0;
    int32_t value2 = 0;
    QCControlOptionData controls[5] = {};
    int8_t bytes[16] = {};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(QCOptionsTypeV2Data)
class QCOptionsTypeV2Class : public FixedRecord<QCOptionsTypeV2Data> {};

struct QCLabelsData {
    TextElementClass::data text{};
    int16_t value = 0;
    LargePointClass::data point{};
    int8_t bytes[64] = {};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(QCLabelsData)
class QCLabelsClass : public FixedRecord<QCLabelsData> {};   // part 317

// Graphic attributes and one 16-bit value. The increasing candle's structure has alignment 4 in the wide
// layout (36 bytes in a common file), the decreasing one 2 everywhere (34).
struct CandleIncData {
    GraphicElementClass::data attributes{};
    int16_t value = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(CandleIncData)
class CandleIncClass : public FixedRecord<CandleIncData> {};   // part 274 at its exact size

struct CandleDecData {
    GraphicElementClass::data attributes{};
    int16_t value = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.attributes, d.value); }
};
QVIO_RECORD_IO_DECL(CandleDecData)
class CandleDecClass : public FixedRecord<CandleDecData> {};   // part 275 at its exact size

struct CandleLegData {
    GraphicElementClass::data attributes{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.attributes); }
};
QVIO_RECORD_IO_DECL(CandleLegData)
class CandleIncLegClass : public FixedRecord<CandleLegData> {};   // part 289
class CandleDecLegClass : public FixedRecord<CandleLegData> {};   // part 290
class WhiskerClass : public FixedRecord<CandleLegData> {};        // part 288

struct WhiskerOptionsData {
    int32_t value1 = 0;
    LargeRectClass::data rectangle{};
    LargePointClass::data points[4] = {};
    PdFloat value{};
    int32_t value2 = 0;
    int16_t value3 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.value1, d.rectangle, d.points, d.value, d.value2, d.value3); }
};
QVIO_RECORD_IO_DECL(WhiskerOptionsData)
class WhiskerOptionsClass : public FixedRecord<WhiskerOptionsData> {};   // part 282

}  // namespace QVIO
