// SpecialFormatLists.h - a chart of each special-type record family built directly as a format list, as
// a chart of that kind keeps it in memory: 3-D options, tick, label, grid, drag and title records; the
// organisation chart's options, boxes, lines, limits, level records of both sizes, tree structure and
// exception index; a table chart's options, rows and columns; a contour chart's network state, points,
// edges, ramp and options. Records with floats hold them as a common file brings them back.
#pragma once

#include "ChartRecordsSupport.h"

#include "chart/engine/ChartTypes.h"
#include "core/SparseList.h"
#include "fileio/chartrecords/Chart3dRecords.h"
#include "fileio/chartrecords/ChartLevelRecords.h"
#include "fileio/chartrecords/OrgChartRecords.h"
#include "fileio/chartrecords/TableContourRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace special_lists {

using namespace chart_records_test;
using namespace QVIO;

inline Bytes SeededBytes(size_t n, uint8_t seed = 1)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>(seed + 3 * i);
    return b;
}

// A memory record as a common file brings it back (the unused bytes after each float's double are 0).
template <typename Record>
inline Bytes Settled(const Bytes& raw)
{
    auto through = [](const Bytes& b, const Kind& from, const Kind& to) {
        return RunThrough([](QVStream& in, QVStream& out, TranslationData& td) { Record().Translate(in, out, td); }, b,
                          from, to).written;
    };
    return through(through(raw, Memory(), Common()), Common(), Memory());
}

// A format list of the given (part id, record bytes) items.
inline Handle FormatList(const std::vector<std::pair<int16_t, Bytes>>& items)
{
    Handle list = NewListHandle(kListKindBS);
    for (const auto& [id, bytes] : items)
        EXPECT_EQ(SetListItem(list, 0, id, bytes.data(), static_cast<int32_t>(bytes.size())), noErr) << id;
    return list;
}

inline Bytes GeneralOfType(int16_t type)
{
    Bytes general = Settled<GeneralClass>(SeededBytes(58, 4));
    Put<int16_t>(general, 0, type);
    return general;
}

inline Handle ThreeDimensionalChart()
{
    Bytes title = Settled<t3dLabelClass>(SeededBytes(48, 9));
    title.resize(112, 0);
    title[48] = 3;
    std::memcpy(&title[49], "Z-1", 3);
    Handle list = FormatList({
        {kPartGeneral, GeneralOfType(kChartTypeColumn)},
        {50, Settled<tTicks3dFormatClass>(SeededBytes(64, 1))},
        {54, Settled<tLabels3dFormatClass>(SeededBytes(48, 2))},
        {kPartOptions3d, Settled<tOptions3dClass>(SeededBytes(144, 3))},
        {89, Settled<tOptions3dColumnClass>(SeededBytes(30, 4))},
        {90, Settled<tOptions3dLineClass>(SeededBytes(12, 5))},
        {91, Settled<tOptions3dRibbonClass>(SeededBytes(16, 6))},
        {92, Bytes{1, 0}},
        {254, Settled<t3dGridClass>(SeededBytes(46, 7))},
        {256, Settled<t3dDragStuffClass>(SeededBytes(20, 8))},
        {263, Settled<t3dTickClass>(SeededBytes(38, 10))},
        {269, Settled<t3dLabelClass>(SeededBytes(48, 11))},
        {301, title},
    });
    return list;
}

inline Handle OrganisationChart()
{
    Handle list = FormatList({
        {kPartGeneral, GeneralOfType(31)},
        {133, Settled<OldOrgOptionsClass>(SeededBytes(50, 1))},
        {139, Repeat(Settled<TreeNodeClass>(SeededBytes(4, 2)), 5)},
        {145, Settled<TreeTextClass>(SeededBytes(34, 3))},
        {184, Settled<OldTreeBoxGraphicClass>(SeededBytes(30, 4))},
        {224, Settled<OrgOptionsClass>(SeededBytes(58, 5))},
        {226, Settled<TreeBoxGraphicClass>(SeededBytes(38, 6))},
        {227, Settled<TreeBoxOffsetClass>(SeededBytes(8, 7))},
        {228, Settled<TreeBarClass>(SeededBytes(30, 8))},
        {239, Settled<TreeLimitClass>(SeededBytes(36, 9))},
        {249, Repeat(Settled<TreeLevelInfoClass>(SeededBytes(26, 10)), 3)},
        {251, Settled<TreeLineClass>(SeededBytes(36, 11))},
    });
    // Part -225: series 1 a box record, series 2 a per-point list whose item 1 is the exception index.
    EXPECT_NE(NewListItem(list, 0, kListKindBS, -225), 0);
    int32_t boxes = GetItemOffset(list, 0, -225);
    const Bytes box = Settled<TreeBoxClass>(SeededBytes(8, 12));
    EXPECT_EQ(SetListItem(list, boxes, 1, box.data(), 8), noErr);
    EXPECT_NE(NewListItem(list, boxes, kListKindBS, -2), 0);
    boxes = GetItemOffset(list, 0, -225);
    const int32_t points = boxes + GetItemOffset(list, boxes, -2);
    const Bytes index = SeededBytes(18, 13);
    EXPECT_EQ(SetListItem(list, points, 1, index.data(), 18), noErr);
    // Part -249: the 40-byte level records of series 1.
    EXPECT_NE(NewListItem(list, 0, kListKindBS, -249), 0);
    Bytes levels = SeededBytes(80, 14);
    std::memset(&levels[30], 0, 10);
    std::memset(&levels[70], 0, 10);
    EXPECT_EQ(SetListItem(list, GetItemOffset(list, 0, -249), 1, levels.data(), 80), noErr);
    return list;
}

inline Handle TableChart()
{
    Handle list = FormatList({
        {kPartGeneral, GeneralOfType(kChartTypeTable2)},
        {80, SeededBytes(16, 1)},
        {85, Settled<tTableColumnsClass>(SeededBytes(6, 2))},
        {158, SeededBytes(16, 3)},
        {163, Settled<Table2GenericTextClass>(SeededBytes(30, 4))},
        {164, Settled<Table2GenericCellClass>(SeededBytes(32, 5))},
        {167, Settled<GraphicElementClass>(SeededBytes(30, 6))},
        {306, SeededBytes(16, 7)},
        {307, SeededBytes(16, 8)},
    });
    EXPECT_NE(NewListItem(list, 0, kListKindBS, -304), 0);
    for (int16_t row = 1; row <= 3; ++row) {
        const Bytes r = SeededBytes(16, static_cast<uint8_t>(20 + row));
        EXPECT_EQ(SetListItem(list, GetItemOffset(list, 0, -304), row, r.data(), 16), noErr);
    }
    return list;
}

inline Handle ContourChart()
{
    Bytes state = Settled<tContourStuffClass>(SeededBytes(342, 1));
    Put<int16_t>(state, 0, kContourNetworkMark);
    Bytes edges = Repeat(Settled<tEdgeClass>(SeededBytes(42, 2)), 4);
    Handle list = FormatList({
        {kPartGeneral, GeneralOfType(kChartTypeXYZContourLine)},
        {88, Settled<ContourClass>(SeededBytes(32, 3))},
        {107, SeededBytes(6, 4)},
        {kPartContourStuff, state},
        {125, Repeat(Settled<tNetPointClass>(SeededBytes(46, 5)), 3)},
        {kPartEdge, edges},
        {127, Settled<FreeContourOptionsClass>(SeededBytes(50, 6))},
        {232, Settled<ContourRampClass>(SeededBytes(26, 7))},
    });
    return list;
}

}  // namespace special_lists
