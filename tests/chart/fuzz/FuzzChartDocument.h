// FuzzChartDocument.h - what the chart-build fuzz targets share: a document of its own for each input (a
// window, a notebook with a 3-series x 4-category data sheet holding a text cell and an empty one, and the
// chart's gather entry), and a writer of raw bytes into a chart's format list.
#pragma once

#include "chart/engine/ChartGlobals.h"
#include "core/SparseList.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <cstdint>

namespace fuzz_chart {

constexpr int16_t kChart = 1;

struct Document {
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    test_support::ChartFixture charts{book};

    // chartType: the type the chart's gather entry is made for.
    explicit Document(int16_t chartType)
    {
        InitChartGlobals();
        charts.SetSeriesSheet({{1.5, 20, -3}, {2.5, "n/a", 4}, {test_support::SheetCell(), 7, 0.25}, {9, 11, 2}});
        charts.AddDataChart(kChart, chartType, 0x8, 3, 4);
    }
};

// Writes bytes as the item |part| of the format list; a negative part id goes into its sub-list (made when
// missing) under the key |series|.
inline void Store(Handle list, int16_t part, int16_t series, const uint8_t* bytes, int32_t size)
{
    int32_t position = 0;
    int16_t key = part;
    if (part < 0) {
        position = GetItemOffset(list, 0, part);
        if (position == 0 && NewListItem(list, 0, kListKindBS, part) == 0)
            return;
        position = GetItemOffset(list, 0, part);
        key = series;
    }
    SetListItem(list, position, key, bytes, size);
}

}  // namespace fuzz_chart
