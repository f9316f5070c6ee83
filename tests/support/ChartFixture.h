// ChartFixture.h - charts of a test's document (a NotebookFixture): chart-list items, chart data records in
// the info list and gather entries, made through the notebook's own lists. The destructor disposes of the
// format and data-type lists every chart-list item holds (those the test made and any copies made since).
#pragma once

#include "chart/engine/ChartData.h"
#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"
#include "tests/support/NotebookFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <utility>

namespace test_support {

class ChartFixture {
public:
    explicit ChartFixture(NotebookFixture& book) : book(book) {}
    ~ChartFixture()
    {
        Handle list = book.Book().chartList;
        int16_t id = -32768;
        while (GetNextOffset(list, 0, &id) != 0) {
            ChartListRec chart{};
            if (GetListItem(list, 0, id, &chart, sizeof chart) != noErr)
                continue;
            DeleteHandle(chart.formatList);
            DeleteHandle(chart.dataTypeList);
        }
    }
    ChartFixture(const ChartFixture&) = delete;
    ChartFixture& operator=(const ChartFixture&) = delete;

    // Stores chart id's chart-list item: the plot frame and a format list (owned by the list from now on).
    void AddChart(int16_t id, const LargeRectRec& plotFrame = {}, Handle formatList = nullptr)
    {
        ChartListRec chart{};
        chart.formatList = formatList;
        chart.plotFrame = plotFrame;
        EXPECT_EQ(SetListItem(book.Book().chartList, 0, id, &chart, sizeof chart), noErr);
    }

    // Stores a chart data record: drawn in drawing 1, fed by the document's first data sheet unless the
    // record says otherwise; its chart-list copy is the chart's item when there is one.
    void AddData(ChartDataRec record)
    {
        if (record.drawingId == 0)
            record.drawingId = 1;
        if (record.sheetId == 0)
            record.sheetId = book.Sheet(0).id;
        GetListItem(book.Book().chartList, 0, record.chartId, &record.chartList, sizeof record.chartList);
        EXPECT_EQ(AddChartData(&record), noErr);
    }

    // Makes chart id's gather entry (the sub-list keyed by minus the id) with items of the given bytes.
    void AddGather(int16_t id, std::initializer_list<std::pair<int16_t, std::string_view>> items)
    {
        Handle gather = book.Book().gatherList;
        ASSERT_NE(NewListItem(gather, 0, kListKindBS, int16_t(-id)), 0);
        for (auto [key, bytes] : items) {
            int32_t entry = GetItemOffset(gather, 0, int16_t(-id));
            ASSERT_EQ(SetListItem(gather, entry, key, bytes.data(), int32_t(bytes.size())), noErr);
        }
    }

    NotebookFixture& book;
};

}  // namespace test_support
