// ChartDataRecords.h - the records of a chart's data, fitted curves and formula state: the data record,
// curve information and parameters (with the chart settings block they embed), the process-data form,
// curve definition options, formula identifier table entries, the dirty set, process-data settings, link
// locations, bin information and the matrix map.
//
// Stored sizes (memory / old Macintosh file / common file):
//   DataClass 60/60/96 (0xCCCCCCCC filler at 92)   CurveInfoClass 18/18/20   InputPairClass 20/20/32
//   FormEntryClass 8/8/20 (16-bit row, column and length in the Macintosh layout, 32-bit and a fourth
//   value in the wide one)   FormHeaderClass 4/4/8   DataParamClass 12/12/24   ValueParamClass 56/56/88
//   StuffClass 1220/1192/1584   CurveParamClass 2858/2810/3568   CurveDefineOptionsClass 16/16/24
//   tFIdentTableClass 92 everywhere (packing 2 whatever the stream's)   DirtyClass 64 (V35 60, V3 52)
//   ProcessDataFormatClass 16   LinkLocationClass 38/38/40   ItemInfoClass 6/6/8   BinInfoRecClass 36/36/56
//   MatrixMapClass 120/116/136
#pragma once

#include "fileio/chartrecords/ChartAxisRecords.h"
#include "fileio/chartrecords/ChartLevelRecords.h"
#include "fileio/sheetrecords/CellDataClasses.h"

namespace QVIO {

struct DataRecordData {
    PdFloat values[6] = {};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(DataRecordData)
class DataClass : public FixedRecord<DataRecordData> {};   // part 156, the data-type list's items

struct CurveInfoData {
    int16_t values[5] = {};
    uint32_t value6 = 0, value7 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.values, d.value6, d.value7); }
};
QVIO_RECORD_IO_DECL(CurveInfoData)
class CurveInfoClass : public FixedRecord<CurveInfoData> {};   // part 100

struct InputPairData {
    PdFloat first{}, second{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.first, d.second); }
};
QVIO_RECORD_IO_DECL(InputPairData)
class InputPairClass : public FixedRecord<InputPairData> {};

// -31115 when the Macintosh layout is written with a start row, start column or length above 32767.
struct FormEntryData {
    uint16_t entry = 0;
    int32_t startRow = 0, startColumn = 0, length = 0, fourth = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(FormEntryData)
class FormEntryClass : public FixedRecord<FormEntryData> {};

struct FormHeaderData {
    int16_t value1 = 0, value2 = 0;
    uint32_t wide = 0;   // only the wide layout carries it
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(FormHeaderData)
class FormHeaderClass : public FixedRecord<FormHeaderData> {};

struct DataParamData {
    FormEntryData series{};
    uint16_t value1 = 0;
    int16_t value2 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.series, d.value1, d.value2); }
};
QVIO_RECORD_IO_DECL(DataParamData)
class DataParamClass : public FixedRecord<DataParamData> {};

struct ValueParamData {
    DataParamData parameters{};
    PdFloat values[4] = {};
    NoSaveHandle<ZeroAlways> handle{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.parameters, d.values, d.handle); }
};
QVIO_RECORD_IO_DECL(ValueParamData)
class ValueParamClass : public FixedRecord<ValueParamData> {};

// The chart settings block: a general record and seven axis records.
struct StuffData {
    GeneralData general{};
    AxisData axes[7] = {};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(StuffData)
class StuffClass : public FixedRecord<StuffData> {};

struct CurveParamData {
    int16_t values1to4[4] = {};
    CurveInfoData info{};
    NoSaveHandle<ZeroAlways> handle1{};
    tCellClass::data cell1{}, cell2{};
    InputPairData input{};
    int16_t value5 = 0, value6 = 0;
    StuffData settings{};
    int16_t value7 = 0, value8 = 0;
    AxisData axes[4] = {};
    ValueParamData valueParams[2] = {};
    tFillHandleControlClass::data fills[6] = {};
    int16_t value9 = 0;
    GraphicElementClass::data attributes{};
    int32_t value10 = 0;
    NoSaveHandle<ZeroAlways> handle2{};
    int16_t value11 = 0, value12 = 0, value13 = 0;
    DataRecordData data{};
    OverlayInfoData overlay{};
    int16_t value14 = 0, value15 = 0, value16 = 0;
    tFillHandleControlClass::data fill7{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io)
    {
        io(d.values1to4, d.info, d.handle1, d.cell1, d.cell2, d.input, d.value5, d.value6);
        io(d.settings, d.value7, d.value8, d.axes, d.valueParams, d.fills, d.value9);
        io(d.attributes, d.value10, d.handle2, d.value11, d.value12, d.value13, d.data);
        io(d.overlay, d.value14, d.value15, d.value16, d.fill7);
    }
};
QVIO_RECORD_IO_DECL(CurveParamData)
class CurveParamClass : public FixedRecord<CurveParamData> {};   // part 101

struct CurveDefineOptionsData {
    uint16_t value1 = 0;
    int16_t value2 = 0;
    int16_t value3 = 0;       // the Macintosh layout's width
    int32_t value3Wide = 0;   // the wide layout's
    PdFloat value4{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(CurveDefineOptionsData)
class CurveDefineOptionsClass : public FixedRecord<CurveDefineOptionsData> {};   // part 205

// Streamed at packing 2 in every stream (the stream's own packing restored after it).
struct tFIdentTableData {
    int32_t value1 = 0;
    int16_t value2 = 0;
    NoSaveHandle<ZeroAlways> handle{};
    int32_t value3 = 0, value4 = 0;
    PdFloat value5{};
    int8_t bytes[64] = {};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(tFIdentTableData)
class tFIdentTableClass : public FixedRecord<tFIdentTableData> {};   // part 211

// The formula state of a curve definition: two int16, a curve definition options record, three formula
// token streams, a zero-ended text between optional zero bytes, an int16, then as many identifier table
// entries (92 bytes each, at packing 2) as the item's remaining bytes hold, and what is left copied as it is.
// No part id dispatches it; the caller gives the item's stored size, and nothing is read past the item:
// a token stream or text that would run past it is -31110.
class CurveDirtyClass {
public:
    struct BaseData {
        int16_t value1 = 0, value2 = 0;
    };
    void ReadBaseData(QVStream& in, BaseData& d) { in >> d.value1 >> d.value2; }
    void WriteBaseData(QVStream& out, const BaseData& d)
    {
        if (out.DataOutput())
            out << d.value1 << d.value2;
    }
    void Translate(QVStream& in, QVStream& out, int32_t size, TranslationData& td);
};
// Copies bytes up to and including the 16-bit marker that begins a formula token stream (0x7FFF or 0xFFFF in
// the input's byte order), then moves both streams back to the marker. -31110 when no marker starts before
// itemEnd (an input mark).
void FindNextTokenStream(QVStream& in, QVStream& out, int32_t itemEnd);
// A zero byte is copied (true); any other byte is left unread (false).
bool SkipNull(QVStream& in, QVStream& out);

// Part ids as bits: id n is bit 0x80000000 >> (n % 32) of word n / 32. Words 5 on are one array.
template <int kWords>
struct DirtyWordsData {
    uint32_t words[kWords] = {};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io)
    {
        io.Struct(4, [&] {
            for (int i = 0; i < 5; ++i)
                io(d.words[i]);
            io.Array(4, d.words + 5, kWords - 5);
        });
    }
};
template <int kWords>
QVStream& operator>>(QVStream& in, DirtyWordsData<kWords>& d)
{
    return ReadFields(in, d);
}
template <int kWords>
QVStream& operator<<(QVStream& out, const DirtyWordsData<kWords>& d)
{
    return WriteFields(out, d);
}
class DirtyClass : public FixedRecord<DirtyWordsData<16>> {};   // part 131
class DirtyTypeV35Class : public FixedRecord<DirtyWordsData<15>> {};
class V3DirtyClass : public FixedRecord<DirtyWordsData<13>> {};

struct ProcessDataFormatData {
    int16_t kind = 0, value1 = 0;
    DocIDData document{};
    uint32_t value2 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.kind, d.value1, d.document, d.value2); }
};
QVIO_RECORD_IO_DECL(ProcessDataFormatData)
class ProcessDataFormatClass : public FixedRecord<ProcessDataFormatData> {};   // part 285's own item

struct LinkLocationData {
    int16_t value = 0;
    Point point{};
    int8_t bytes[32] = {};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(LinkLocationData)
class LinkLocationClass : public FixedRecord<LinkLocationData> {};

struct ItemInfoData {
    int16_t values[3] = {};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.values); }
};
QVIO_RECORD_IO_DECL(ItemInfoData)
class ItemInfoClass : public FixedRecord<ItemInfoData> {};

struct BinInfoRecData {
    int16_t value1 = 0, value2 = 0;
    PdFloat floats[3] = {};
    int8_t byte1 = 0, byte2 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.value1, d.value2, d.floats, d.byte1, d.byte2); }
};
QVIO_RECORD_IO_DECL(BinInfoRecData)
class BinInfoRecClass : public FixedRecord<BinInfoRecData> {};   // part 309

struct MatrixMapData {
    TextElementClass::data text{};
    int16_t value1 = 0;
    PdFloat float1{}, float2{};
    int8_t bytes[64] = {};
    int32_t value2 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(MatrixMapData)
class MatrixMapClass : public FixedRecord<MatrixMapData> {};   // part 276

// The items of a process-data list: the header (id 1) or an entry; each must consume exactly its item.
class ProcessDataAdapter : public ListAdapter {
public:
    const char* GetName() const override { return "ProcessDataAdapter"; }
    void Translate(QVStream& in, QVStream& out, int32_t size, int16_t id, int16_t currentId, int16_t level,
                   TranslationData& td) override;
};

}  // namespace QVIO
