// CurrentChart.h - a chart of a test document ready to be made current: a chart-list item whose format list
// holds a general record of the given chart type and a dirty record, and a gather entry holding only its
// header, so reads and writes of the format list run as they do in a real chart.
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
        AddGatherHeader(kId);
        formatList = list;
    }

    // A gather entry of one series and no ranges: enough to make the chart current.
    void AddGatherHeader(int16_t id)
    {
        const int16_t header[9] = {1, 0, 3, book.Sheet(0).id, 1, 0, 0, 0, 0};
        charts.AddGather(id, {{1, std::string_view(reinterpret_cast<const char*>(header), sizeof header)}});
    }

    WindowFixture window;
    NotebookFixture book{window};
    ChartFixture charts{book};
    GeneralRec general{};
    Handle formatList;
};

}  // namespace test_support
