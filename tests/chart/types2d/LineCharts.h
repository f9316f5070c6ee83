// LineCharts.h - built charts for the line, drop-line, high-low and drawing-order tests: records stored into
// a new chart's format list before it is built, charts whose series carry second value sets (X values of
// scatter charts, low values of high-low charts), and the large coordinates of values on the built axes.
#pragma once

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/FormatList.h"
#include "tests/chart/engine/BuiltChart.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace test_support {

// Stores a record into the new chart's format list before it is built (negative ids: under the part's
// sub-list, keyed by series).
// (Chart: BuiltChart, or any fixture with the same record member.)
template <typename T, typename Chart>
void StoreBefore(Chart& chart, int16_t partId, int16_t series, const T& record)
{
    Handle list = chart.record.formatList;
    if (partId > 0) {
        ASSERT_EQ(SetListItem(list, 0, partId, &record, sizeof record), noErr);
        return;
    }
    if (GetItemOffset(list, 0, partId) == 0) {
        ASSERT_NE(NewListItem(list, 0, kListKindBS, partId), 0);
    }
    ASSERT_EQ(SetListItem(list, GetItemOffset(list, 0, partId), series, &record, sizeof record), noErr);
}

// Sets and clears general flags of the new chart (and its type when |type| is not 0) before it is built.
template <typename Chart>
void ChangeGeneral(Chart& chart, uint32_t set, uint32_t clear = 0, int16_t type = 0)
{
    GeneralRec general{};
    ASSERT_EQ(GetListItem(chart.record.formatList, 0, 1, &general, sizeof general), noErr);
    general.flags = (general.flags | set) & ~clear;
    if (type)
        general.chartType = type;
    StoreBefore(chart, 1, 0, general);
}

// A new chart of |type| (made from the format list of |madeAs|, then given the type) whose series carry
// |sets| value sets (2: values and kDataKindX; 3: also kDataKindZ) in consecutive sheet columns:
// columns[category - 1] holds series 1's sets, then series 2's ... Not built yet. (Chart: BuiltChart, or any
// fixture with its Prepare, book and record members and its chart id as kId.)
template <typename Chart>
void PreparePairs(Chart& chart, int16_t madeAs, int16_t type, const std::vector<std::vector<SheetCell>>& columns,
                  uint32_t setFlags = 0, int16_t sets = 2)
{
    chart.Prepare(madeAs, columns);
    const int16_t sheet = chart.book.Sheet(0).id;
    const int16_t categories = int16_t(columns.size());
    const int16_t series = int16_t(columns[0].size() / sets);
    Handle gather = chart.book.Book().gatherList;
    auto entry = [&] { return GetItemOffset(gather, 0, int16_t(-Chart::kId)); };
    int16_t header[9];
    ASSERT_EQ(GetListItem(gather, entry(), 1, header, sizeof header), noErr);
    header[0] = header[8] = series;
    ASSERT_EQ(SetListItem(gather, entry(), 1, header, sizeof header), noErr);
    for (int16_t s = 1; s <= int16_t(columns[0].size()); ++s)
        ClearListItem(gather, entry(), int16_t(kDataKindValues + s));
    const int16_t kinds[3] = {kDataKindValues, kDataKindX, kDataKindZ};
    for (int16_t s = 1; s <= series; ++s)
        for (int16_t k = 0; k < sets; ++k) {
            const int16_t column = int16_t(sets * (s - 1) + k + 1);
            const int16_t range[7] = {1, sheet, 0, 1, column, categories, column};
            ASSERT_EQ(SetListItem(gather, entry(), int16_t(kinds[k] + s), range, sizeof range), noErr);
        }
    ChangeGeneral(chart, uint32_t(kGeneralFlagHasX) | (sets > 2 ? uint32_t(kGeneralFlagHasZ) : 0u) | setFlags, 0, type);
}

// Value sets per series a chart of the type reads: the scatter and high-low types pair each value with a
// second one (kGeneralFlagHasX), range charts add a third (kGeneralFlagHasZ).
inline int16_t ValueSets(int16_t type)
{
    switch (type) {
    case 9: case 10: case 26: case 27: case 28: return 2;
    case 20: return 3;
    default: return 1;
    }
}

inline OSErr BuildPrepared(BuiltChart& chart)
{
    return MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table);
}

// The stored axis record of the built chart, with its axis number.
inline AxisRec BuiltAxis(int16_t axis)
{
    AxisRec record{};
    EXPECT_LE(GetFormat(int16_t(-kPartAxis), axis, 0, &record, sizeof record), 0);
    record.axisNumber = axis;
    return record;
}

inline int32_t LargeH(double x)
{
    const AxisRec axis = BuiltAxis(3);
    return LargeOf(x, &axis);
}

inline int32_t LargeV(double y)
{
    const AxisRec axis = BuiltAxis(1);
    return LargeOf(y, &axis);
}

}  // namespace test_support
