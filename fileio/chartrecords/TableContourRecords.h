// TableContourRecords.h - the part records of table charts (options, rows, columns, column settings, text
// and cell attributes) and of contour, contour-fill and surface charts (contour formats, table entries,
// colour ramp, free-contour options, and the cache of the triangulated network: state, points, edges).
//
// Stored sizes (memory / old Macintosh file / common file / Windows version-5 file):
//   Table2OptionsClass 16   Table2RowClass, Table2ColClass 16   tTableColumnsClass 6/6/8/8
//   Table2GenericTextClass 30/26/32/32   Table2GenericCellClass 32/28/34/34
//   ContourClass 32/28/34/34   ContourTableEntryClass 2   ContourRampClass 26/26/32/32
//   FreeContourOptionsClass 50/50/72/72   tPathCutPointClass 20/20/24/24   tContourStuffClass 342/342/448/448
//   tNetPointClass 46/46/64/64   tEdgeEndClass 18/18/20/24   tEdgeClass 42/42/48/56
// Edges carry 0xCCCC / 0xCCCCCCCC fillers in Windows version-5 files and Windows memory only.
// The network state's six handle fields (the point and edge lists saved as parts 125 and 126, and four
// more) mean nothing outside the session that made them: every stream gets 0 there and a read gives 0;
// the chart rebuilds them from parts 125 and 126. The application keeps 402 bytes in part 124; the record
// covers the first 342, the rest of the item is never stored.
#pragma once

#include "fileio/chartrecords/ChartRecordBase.h"

namespace QVIO {

// ---- Table charts -------------------------------------------------------------------------------------------

// Option bits: 1 and 2 number rows and columns from the per-row (-304) and per-column (-305) lists; 4 rows
// reversed, 8 columns reversed, 0x20 transposed (0x40 set with it).
struct Table2OptionsData {
    uint16_t value1 = 0;
    int16_t rows = 0, columns = 0;
    uint16_t options = 0;
    int16_t rows2 = 0, columns2 = 0, value7 = 0, value8 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io)
    {
        io(d.value1, d.rows, d.columns, d.options, d.rows2, d.columns2, d.value7, d.value8);
    }
};
QVIO_RECORD_IO_DECL(Table2OptionsData)
class Table2OptionsClass : public FixedRecord<Table2OptionsData> {};   // part 80

// A row's height or a column's width first (scaled with the chart frame), then three values.
struct Table2LineData {
    int32_t extent = 0, value2 = 0, value3 = 0, value4 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.extent, d.value2, d.value3, d.value4); }
};
QVIO_RECORD_IO_DECL(Table2LineData)
class Table2RowClass : public FixedRecord<Table2LineData> {};   // parts 158, 304, 306
class Table2ColClass : public FixedRecord<Table2LineData> {};   // parts 159, 305, 307

struct tTableColumnsData {
    int16_t value1 = 0;
    int32_t value2 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.value1, d.value2); }
};
QVIO_RECORD_IO_DECL(tTableColumnsData)
class tTableColumnsClass : public FixedRecord<tTableColumnsData> {};   // part 85

struct Table2GenericTextData {
    TextElementClass::data text{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.text); }
};
QVIO_RECORD_IO_DECL(Table2GenericTextData)
class Table2GenericTextClass : public FixedRecord<Table2GenericTextData> {};   // parts 163, 166, 169, 233

struct Table2GenericCellData {
    GraphicElementClass::data attributes{};
    uint16_t value1 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.attributes, d.value1); }
};
QVIO_RECORD_IO_DECL(Table2GenericCellData)
// Parts 164, 167, 170, 234 when the item is exactly this size; else plain graphic attributes.
class Table2GenericCellClass : public FixedRecord<Table2GenericCellData> {};

// ---- Contour charts -----------------------------------------------------------------------------------------

struct ContourData {
    GraphicElementClass::data attributes{};
    int16_t value1 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.attributes, d.value1); }
};
QVIO_RECORD_IO_DECL(ContourData)
class ContourClass : public FixedRecord<ContourData> {};   // parts 68 (items past level 1), 88

struct ContourTableEntryData {
    uint8_t value1 = 0, value2 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.value1, d.value2); }
};
QVIO_RECORD_IO_DECL(ContourTableEntryData)
class ContourTableEntryClass : public FixedRecord<ContourTableEntryData> {};   // part 107

// Flags bit 1: the split value and the second colour pair apply.
struct ContourRampData {
    int32_t flags = 0;
    int16_t first1 = 0, last1 = 0, first2 = 0, last2 = 0;
    PdFloat split{};
    int16_t colourBelow = 0, colourAbove = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io)
    {
        io(d.flags, d.first1, d.last1, d.first2, d.last2, d.split, d.colourBelow, d.colourAbove);
    }
};
QVIO_RECORD_IO_DECL(ContourRampData)
class ContourRampClass : public FixedRecord<ContourRampData> {};   // part 232

// Flags bit 8: equal scaling of axes 1 and 3.
struct FreeContourOptionsData {
    int32_t flags = 0;
    int16_t value1 = 0;
    PdFloat value2{}, value3{}, value4{};
    int16_t value5 = 0;
    PdFloat value6{};
    int16_t value7 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io)
    {
        io(d.flags, d.value1, d.value2, d.value3, d.value4, d.value5, d.value6, d.value7);
    }
};
QVIO_RECORD_IO_DECL(FreeContourOptionsData)
class FreeContourOptionsClass : public FixedRecord<FreeContourOptionsData> {};   // part 127

struct tPathCutPointData {
    PdFloat value1{};
    int16_t value2 = 0;
    LargePointClass::data point{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.value1, d.value2, d.point); }
};
QVIO_RECORD_IO_DECL(tPathCutPointData)
class tPathCutPointClass : public FixedRecord<tPathCutPointData> {};

constexpr int16_t kContourNetworkMark = 1009;   // the network's form in tContourStuffClass's first field

struct tContourStuffData {
    int16_t networkMark = 0;
    int16_t value2 = 0;
    FreeContourOptionsData options{};
    ContourRampData ramp{};
    int16_t value3 = 0;
    int32_t value4 = 0;
    int16_t value5 = 0, value6 = 0;
    int32_t value7 = 0;
    NoSaveHandle<ZeroAlways> pointList{};   // the list saved as part 125
    int32_t value8 = 0;
    NoSaveHandle<ZeroAlways> edgeList{};    // the list saved as part 126
    NoSaveHandle<ZeroAlways> handle3{};
    int32_t values9[4] = {};
    PdFloat value13{};
    int32_t values14[4] = {};
    int16_t value18 = 0;
    int32_t value19 = 0;
    int16_t value20 = 0;
    int32_t value21 = 0;
    int16_t values22[4] = {};
    LargePointClass::data point1{}, point2{};
    int32_t value26 = 0;
    int16_t value27 = 0;
    int32_t values28[3] = {};
    int16_t value31 = 0;
    NoSaveHandle<ZeroAlways> handle4{};
    int32_t value32 = 0;
    NoSaveHandle<ZeroAlways> handle5{};
    int16_t value33 = 0, value34 = 0;
    NoSaveHandle<ZeroAlways> handle6{};
    int32_t value35 = 0;
    Point3dClass::data point3d1{}, point3d2{};
    tPathCutPointData cutPoint{};
    Point3dClass::data point3d3{};
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io)
    {
        io(d.networkMark, d.value2, d.options, d.ramp, d.value3, d.value4, d.value5);
        io(d.value6, d.value7, d.pointList, d.value8, d.edgeList, d.handle3, d.values9);
        io(d.value13, d.values14, d.value18, d.value19, d.value20, d.value21, d.values22);
        io(d.point1, d.point2, d.value26, d.value27, d.values28, d.value31, d.handle4);
        io(d.value32, d.handle5, d.value33, d.value34, d.handle6, d.value35, d.point3d1);
        io(d.point3d2, d.cutPoint, d.point3d3);
    }
};
QVIO_RECORD_IO_DECL(tContourStuffData)
class tContourStuffClass : public FixedRecord<tContourStuffData> {};   // part 124

// Flags bit 1: used; bit 2: the z value equals a contour level. Level -1: below the first level.
struct tNetPointData {
    Point3dClass::data point{};
    LargePointClass::data position{};
    int16_t flags = 0, value2 = 0, value3 = 0, level = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io) { io(d.point, d.position, d.flags, d.value2, d.value3, d.level); }
};
QVIO_RECORD_IO_DECL(tNetPointData)
class tNetPointClass : public FixedRecord<tNetPointData> {};   // part 125, one record per point

struct tEdgeEndData {
    int32_t pointIndex = 0;
    int16_t value2 = 0;
    int32_t value3 = 0;
    int32_t linkedEdge1 = -1, linkedEdge2 = -1;   // -1: none
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(tEdgeEndData)
class tEdgeEndClass : public FixedRecord<tEdgeEndData> {};

struct tEdgeData {
    tEdgeEndData end1{}, end2{};   // end 1 has the smaller point index
    int16_t value1 = 0, value2 = 0, value3 = 0;
    template <typename Self, typename IO>
    static void Fields(Self& d, IO& io);
};
QVIO_RECORD_IO_DECL(tEdgeData)
class tEdgeClass : public FixedRecord<tEdgeData> {};   // part 126, one record per edge

}  // namespace QVIO
