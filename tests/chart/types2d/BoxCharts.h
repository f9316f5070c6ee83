// BoxCharts.h - bar and column charts of the box tests built whole from a data sheet: a column chart made
// new (BuiltChart), then turned into the type under test by its general record and built again.
#pragma once

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/types2d/ChartTypePredicates.h"
#include "tests/chart/engine/BuiltChart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_support {

inline void SetGeneralFlags(uint32_t set, uint32_t clear = 0)
{
    GeneralRec general{};
    ASSERT_LE(GetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
    general.flags = (general.flags | set) & ~clear;
    ASSERT_LE(SetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
}

// A chart of |type| with general flags |flags| added, over values[category - 1][series - 1]: 0 or the
// status of the build.
inline OSErr BuildBoxChart(BuiltChart& chart, int16_t type, uint32_t flags,
                           const std::vector<std::vector<SheetCell>>& values)
{
    const int16_t first = ItIsABarTypeChart(type) ? kChartTypeBar : kChartTypeColumn;
    if (OSErr err = chart.Build(first, values))
        return err;
    GeneralRec general{};
    EXPECT_LE(GetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
    general.chartType = type;
    general.flags |= flags;
    EXPECT_LE(SetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
    if (flags & kGeneralFlagStacked) {
        // The stacked bar placement: all bars of a category in one place.
        BarPlacementRec placement{-100, 100};
        EXPECT_LE(SetFormat(kPartBarPlacement72, 0, 0, &placement, sizeof placement), 0);
    }
    return chart.Rebuild();
}

inline AxisRec StoredAxis(int16_t axis)
{
    AxisRec record{};
    EXPECT_LE(GetFormat(int16_t(-kPartAxis), axis, 0, &record, sizeof record), 0) << "axis " << axis;
    record.axisNumber = axis;
    return record;
}

// The large coordinate of a value on a stored axis.
inline int32_t Large(double value, int16_t axis)
{
    const AxisRec record = StoredAxis(axis);
    return LargeOf(value, &record);
}

inline void SetBreak(int16_t axis, double low, double high)
{
    AxisBreakRec axisBreak{};
    ASSERT_LE(GetFormat(int16_t(-kPartAxisBreak), axis, 0, &axisBreak, sizeof axisBreak), 0);
    axisBreak.breakLow.value = low;
    axisBreak.breakHigh.value = high;
    ASSERT_LE(SetFormat(int16_t(-kPartAxisBreak), axis, 0, &axisBreak, sizeof axisBreak), 0);
    AxisRec record = StoredAxis(axis);
    record.breakCount = 1;
    ASSERT_LE(SetFormat(int16_t(-kPartAxis), axis, 0, &record, sizeof record), 0);
}

// A one-series chart of |type| whose series has X values: its values in sheet column 1 and its X values in
// column 2 (rows[category - 1] = {value, x}), made from a new column chart's format list with general flags
// |flags| and kGeneralFlagHasX added and |lineOptions| stored as part 297. 0 or the status of the build.
inline OSErr BuildWithX(BuiltChart& chart, int16_t type, uint32_t flags,
                        const std::vector<std::vector<SheetCell>>& rows, uint32_t lineOptions = 0)
{
    chart.charts.SetSeriesSheet(rows);
    const int16_t categories = int16_t(rows.size());
    const int16_t sheet = chart.book.Sheet(0).id;
    auto range = [&](int16_t top, int16_t left, int16_t bottom, int16_t right) {
        const int16_t r[7] = {1, sheet, 0, top, left, bottom, right};
        return std::string(reinterpret_cast<const char*>(r), sizeof r);
    };
    const int16_t header[9] = {1, 0, 0x1 | 0x2, sheet, 1, 0, 0, categories, 1};
    const std::string head(reinterpret_cast<const char*>(header), sizeof header);
    chart.charts.AddGather(BuiltChart::kId, {{1, head},
                                             {0x1001, range(1, 1, categories, 1)},
                                             {0x1301, range(1, 2, categories, 2)},
                                             {0x2000, range(1, 0, categories, 0)},
                                             {0x4000, range(0, 1, 0, 1)}});
    ChartListRec item{};
    item.plotFrame = DefaultPlotFrame;
    EXPECT_EQ(SetListItem(chart.book.Book().chartList, 0, BuiltChart::kId, &item, sizeof item), noErr);
    chart.record = item;
    if (OSErr err = InitChFormat(kChartTypeColumn, &chart.record))
        return err;
    GeneralRec general{};
    EXPECT_EQ(GetListItem(chart.record.formatList, 0, kPartGeneral, &general, sizeof general), noErr);
    general.chartType = type;
    general.flags |= flags | kGeneralFlagHasX;
    EXPECT_EQ(SetListItem(chart.record.formatList, 0, kPartGeneral, &general, sizeof general), noErr);
    EXPECT_EQ(SetListItem(chart.record.formatList, 0, kPartLineOptions, &lineOptions, sizeof lineOptions), noErr);
    return MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table);
}

}  // namespace test_support
