// ChartDataTest.cpp - chart data records in the current document's info list: stored under the chart id
// and listed under the data sheet, read by the absolute id, counted only with a drawing.
#include "chart/engine/ChartData.h"

#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

namespace {

ChartDataRec Record(int16_t chartId, int16_t sheetId, int16_t drawingId)
{
    ChartDataRec r{};
    r.chartId = chartId;
    r.sheetId = sheetId;
    r.drawingId = drawingId;
    r.elementIndex = -1;
    return r;
}

TEST(ChartData, RecordsAreKeptByChartAndListedBySheet)
{
    test_support::WindowFixture window;
    test_support::NotebookFixture book(window);
    Handle info = book.Book().infoList;
    ChartDataRec a = Record(7, 1, 2);
    a.chartType = 11;
    ASSERT_EQ(AddChartData(&a), noErr);
    ChartDataRec b = Record(8, -1, 2);   // ids count by their absolute values
    ASSERT_EQ(AddChartData(&b), noErr);
    ASSERT_EQ(AddChartData(&a), noErr);   // stored again: listed once

    int32_t sheet = GetItemOffset(info, 0, -1);
    ASSERT_NE(sheet, 0);
    EXPECT_EQ(GetListCount(info, sheet), 3) << "the heritage record and charts 7 and 8";
    int16_t listed = 0;
    ASSERT_EQ(GetListItem(info, sheet, 7, &listed, 2), noErr);
    EXPECT_EQ(listed, 7);

    ChartDataRec out{};
    EXPECT_NE(GetChartData(7, &out), 0);
    EXPECT_EQ(out.chartType, 11);
    EXPECT_NE(GetChartData(-7, &out), 0);
    ASSERT_NE(GetChartDataPtr(-7), nullptr);
    GetChartDataPtr(7)->chartType = 12;
    EXPECT_NE(GetChartData(7, &out), 0);
    EXPECT_EQ(out.chartType, 12) << "the pointer reaches the stored record";

    // A record without a drawing is read but does not count; a missing one is not there.
    ChartDataRec undrawn = Record(9, 1, 0);
    ASSERT_EQ(AddChartData(&undrawn), noErr);
    EXPECT_EQ(GetChartData(9, &out), 0);
    EXPECT_EQ(out.chartId, 9);
    EXPECT_EQ(GetChartData(10, &out), 0);
    EXPECT_EQ(GetChartDataPtr(10), nullptr);

    // Ids that are not above 0 store nothing.
    for (ChartDataRec bad : {Record(0, 1, 2), Record(11, 0, 2)}) {
        EXPECT_EQ(AddChartData(&bad), 1);
        EXPECT_EQ(GetChartDataPtr(bad.chartId), nullptr);
    }
}

TEST(ChartData, WithoutADocumentThereAreNoRecords)
{
    ChartDataRec a = Record(7, 1, 2);
    EXPECT_NE(AddChartData(&a), noErr);
    ChartDataRec out{};
    EXPECT_EQ(GetChartData(7, &out), 0);
    EXPECT_EQ(GetChartDataPtr(7), nullptr);
    EXPECT_EQ(FindChartElement(ElementTableHandle(), -1, 7), nullptr);
}

}  // namespace
