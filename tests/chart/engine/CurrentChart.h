// CurrentChart.h - a chart of a test document ready to be made current: a chart-list item whose format list
// holds a general record of the given chart type and a dirty record, so reads and writes of the format list
// run as they do in a real chart.
#pragma once

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "core/SparseList.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

namespace test_support {

struct CurrentChart {
    static constexpr int16_t kId = 7;

    explicit CurrentChart(int16_t chartType = 2)
    {
        general.chartType = chartType;
        Handle list = NewListHandle(kListKindBS);
        EXPECT_EQ(SetListItem(list, 0, 1, &general, sizeof general), noErr);
        DirtyRec dirty{};
        EXPECT_EQ(SetListItem(list, 0, 131, &dirty, sizeof dirty), noErr);
        charts.AddChart(kId, DefaultPlotFrame, list);
        formatList = list;
    }

    WindowFixture window;
    NotebookFixture book{window};
    ChartFixture charts{book};
    GeneralRec general{};
    Handle formatList;
};

}  // namespace test_support
