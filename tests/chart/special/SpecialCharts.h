// SpecialCharts.h - ternary, vector, time-line and whisker charts of a test document: a new chart of the
// type whose series take |sets| consecutive sheet columns each, gathered as chart creation gathers them (a
// series' first to fifth column are its values of kinds 0x1000, 0x1300, 0x1600, 0x1100 and 0x1200),
// records stored before the build, and the elements of a part as built.
#pragma once

#include "chart/engine/ChartBuild.h"
#include "chart/engine/DataPass.h"
#include "tests/chart/engine/BuiltChart.h"
#include "tests/chart/types2d/LineCharts.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace test_support {

// A new chart of |type| over columns[category - 1] (series 1's sets, then series 2's ...), not built yet.
inline void PrepareSets(BuiltChart& chart, int16_t type, const std::vector<std::vector<SheetCell>>& columns,
                        int16_t sets)
{
    chart.Prepare(type, columns);
    const int16_t sheet = chart.book.Sheet(0).id;
    const int16_t categories = int16_t(columns.size());
    const int16_t series = int16_t(columns[0].size() / sets);
    Handle gather = chart.book.Book().gatherList;
    auto entry = [&] { return GetItemOffset(gather, 0, int16_t(-BuiltChart::kId)); };
    int16_t header[9];
    ASSERT_EQ(GetListItem(gather, entry(), 1, header, sizeof header), noErr);
    header[0] = header[8] = series;
    ASSERT_EQ(SetListItem(gather, entry(), 1, header, sizeof header), noErr);
    for (int16_t s = 1; s <= int16_t(columns[0].size()); ++s)
        ClearListItem(gather, entry(), int16_t(kDataKindValues + s));
    constexpr int16_t kKinds[5] = {kDataKindValues, kDataKindX, kDataKindZ, kDataKindValues2, kDataKindValues3};
    for (int16_t s = 1; s <= series; ++s)
        for (int16_t k = 0; k < sets; ++k) {
            const int16_t column = int16_t(sets * (s - 1) + k + 1);
            const int16_t range[7] = {1, sheet, 0, 1, column, categories, column};
            ASSERT_EQ(SetListItem(gather, entry(), int16_t(kKinds[k] + s), range, sizeof range), noErr);
        }
}

// PrepareSets, the changes of |before| to the new chart's records, then the build: its status.
inline OSErr BuildSets(BuiltChart& chart, int16_t type, const std::vector<std::vector<SheetCell>>& columns,
                       int16_t sets, const std::function<void(BuiltChart&)>& before = {})
{
    PrepareSets(chart, type, columns, sets);
    if (::testing::Test::HasFatalFailure())
        return -1;
    if (before)
        before(chart);
    return MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table);
}

// A record of the new chart before it is built: the stored one, else its type's default.
template <typename T>
T RecordBefore(BuiltChart& chart, int16_t partId, int16_t series = 0)
{
    theFormatList = chart.record.formatList;
    GetListItem(theFormatList, 0, kPartGeneral, &theGeneral, sizeof theGeneral);
    theChartType = theGeneral.chartType;
    T record{};
    EXPECT_LE(GetFormat(partId, series, 0, &record, sizeof record), 0);
    return record;
}

// A stored record of the built chart (its default when none is stored).
template <typename T>
T Stored(int16_t partId, int16_t series = 0, int16_t category = 0)
{
    T record{};
    EXPECT_LE(SetFormatGlobals(BuiltChart::kId), noErr);
    EXPECT_LE(GetFormat(partId, series, category, &record, sizeof record), 0);
    return record;
}

}  // namespace test_support
