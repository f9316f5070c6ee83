// ChartObjectsTest.cpp - the current document's chart lists, new charts and gather entries, plot frames,
// and the sub-chart list of a multiple chart.
#include "chart/objects/ChartObjects.h"

#include "core/SparseList.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

namespace {

// These tests run the chart lists against a fixture document: a new chart gets an id and a list
// item, that id finds its plot frame, and its negative keys the gather entry. The last test files
// sub-chart ids into the format of their multiple chart and marks each sub-chart with its owner.
TEST(ChartObjects, NewChartsTakeTheNextIdAndAnEmptyItem)
{
    test_support::WindowFixture window;
    test_support::NotebookFixture book(window);
    test_support::ChartFixture charts(book);
    EXPECT_EQ(GetChartList(), book.Book().chartList);
    EXPECT_EQ(GetGatherList(), book.Book().gatherList);
    EXPECT_EQ(GetInfoList(), book.Book().infoList);

    // The counter holds the last id given out, so 4 here makes the next chart 5.
    book.Book().chartIdCounter = 4;
    int16_t id = 0;
    ASSERT_EQ(GetNewChart(&id), 1);
    EXPECT_EQ(id, 5);
    EXPECT_EQ(book.Book().chartIdCounter, 5);
    LargeRectRec frame{};
    EXPECT_EQ(GetAPlotFrame(5, &frame), 1) << "an empty item: an empty frame";
    EXPECT_EQ(GetAPlotFrame(6, &frame), 0);
    charts.AddChart(6, {10, 20, 30, 40});
    ASSERT_EQ(GetAPlotFrame(6, &frame), 1);
    // The rectangle is given as top, left, bottom, right, so the third value, 30, is the bottom.
    EXPECT_EQ(frame.bottom, 30);

    EXPECT_EQ(NewGatherItem(GetGatherList(), -5), 1);
    EXPECT_EQ(GetListType(GetGatherList(), 0, -5), kListKindBS);
    EXPECT_EQ(NewGatherItem(GetGatherList(), 5), 0) << "gather entries are keyed by minus the chart id";

    // A document without a chart list: the counter moves on, but no chart is made.
    Handle saved = book.Book().chartList;
    book.Book().chartList = nullptr;
    EXPECT_EQ(GetNewChart(&id), 0);
    book.Book().chartList = saved;
}

TEST(ChartObjects, WithoutADocumentThereAreNoLists)
{
    // No fixture is built in this test, so there is no current document to take lists from.
    EXPECT_EQ(GetChartList(), nullptr);
    EXPECT_EQ(GetGatherList(), nullptr);
    EXPECT_EQ(GetInfoList(), nullptr);
    int16_t id = 0;
    EXPECT_EQ(GetNewChart(&id), 0);
    LargeRectRec frame{};
    EXPECT_EQ(GetAPlotFrame(1, &frame), 0);
    // The key is negative, as gather entries need, so the 0 comes from the null list and not from
    // the key.
    EXPECT_EQ(NewGatherItem(nullptr, -1), 0);
}

TEST(ChartObjects, MultipleChartFormatListsItsSubCharts)
{
    test_support::WindowFixture window;
    test_support::NotebookFixture book(window);
    test_support::ChartFixture charts(book);
    Handle formats = NewListHandle(kListKindBS);
    ASSERT_NE(NewListItem(formats, 0, kListKindBS, int16_t(-kPartMultipleChart)), 0);
    // Entries 57 and 58 are the two places for sub-chart ids; both start at 0, meaning empty.
    for (int16_t type : {57, 58}) {
        const int16_t none = 0;
        ASSERT_EQ(SetListItem(formats, GetItemOffset(formats, 0, int16_t(-kPartMultipleChart)), type, &none, 2), noErr);
    }
    charts.AddChart(3, {}, formats);
    ChartDataRec owner{};
    owner.chartId = 3;
    owner.chartType = kChartTypeQCVariable;
    charts.AddData(owner);
    for (int16_t sub : {4, 5}) {
        ChartDataRec record{};
        record.chartId = sub;
        charts.AddData(record);
    }
    ChartDataRec made{};
    ASSERT_NE(GetChartData(3, &made), 0);

    int16_t ids[2] = {4, 5};
    int16_t count = 2;
    // The count goes in as 2 and comes back as 0 once both ids are filed: 4 lands in entry 57 and
    // 5 in entry 58.
    ASSERT_EQ(UpdateMultiChartFormat(&made, ids, &count), noErr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ids[0], 0);
    int32_t part = GetItemOffset(formats, 0, int16_t(-kPartMultipleChart));
    int16_t listed[2] = {};
    GetListItem(formats, part, 57, &listed[0], 2);
    GetListItem(formats, part, 58, &listed[1], 2);
    EXPECT_EQ(listed[0], 4);
    EXPECT_EQ(listed[1], 5);
    EXPECT_EQ(GetChartDataPtr(4)->ownerChartId, 3);
    EXPECT_EQ(GetChartDataPtr(5)->ownerChartId, 3);

    // A chart without the sub-chart list: nothing happens, the ids stay collected.
    charts.AddChart(6, {}, NewListHandle(kListKindBS));
    ChartDataRec plain{};
    plain.chartId = 6;
    charts.AddData(plain);
    ASSERT_NE(GetChartData(6, &made), 0);
    // Chart 4 already belongs to chart 3, so an owner still at 3 afterwards shows that chart 6 did
    // not claim it.
    int16_t more[1] = {4};
    count = 1;
    // The answer is noErr even though nothing was filed; only the unchanged count tells the caller
    // so.
    EXPECT_EQ(UpdateMultiChartFormat(&made, more, &count), noErr);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(GetChartDataPtr(4)->ownerChartId, 3);
}

}  // namespace
