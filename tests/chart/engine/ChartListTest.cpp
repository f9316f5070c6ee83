// ChartListTest.cpp - removing chart-list items with the lists they own.
#include "chart/engine/ChartList.h"

#include "chart/engine/ChartStatus.h"
#include "core/SparseList.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks what becomes of the handles inside a chart list when items, or a whole format list, are
// removed. The fixtures build on one another from window to notebook to charts, and
// DeleteChartItem finds its list through the notebook's chartList field. IsValidHdl then tells
// whether an owned handle was disposed, and GetItemOffset returning 0 tells that the item is gone.
TEST(ChartList, DeleteChartItemDisposesTheListsItOwns)
{
    test_support::WindowFixture window;
    test_support::NotebookFixture book(window);
    test_support::ChartFixture charts(book);
    Handle formats = NewListHandle(kListKindBS);
    charts.AddChart(3, {}, formats);
    Handle stale = NewListHandle(kListKindBS);
    charts.AddChart(4, {}, stale);
    DisposeHandle(stale);   // the item outlived its list

    EXPECT_EQ(DeleteChartItem(3, nullptr), noErr);
    EXPECT_FALSE(IsValidHdl(formats));
    EXPECT_EQ(GetItemOffset(book.Book().chartList, 0, 3), 0);
    EXPECT_EQ(DeleteChartItem(4, nullptr), noErr) << "removed without disposing the stale handle";
    EXPECT_EQ(GetItemOffset(book.Book().chartList, 0, 4), 0);
    EXPECT_EQ(DeleteChartItem(5, nullptr), noErr) << "a chart not in the list";
    // For the same absent id 5 DeleteChartItem answers noErr but DeleteChartFormat answers 1.
    EXPECT_EQ(DeleteChartFormat(book.Book().chartList, 5), 1);

    Handle list = book.Book().chartList;
    book.Book().chartList = nullptr;
    EXPECT_EQ(DeleteChartItem(3, nullptr), kChartErrNoChartList);
    // Put back so that the fixtures end with the list they built.
    book.Book().chartList = list;
}

TEST(ChartList, DeleteFormatListDisposesEverything)
{
    Handle list = NewListHandle(kListKindBS);
    Handle owned[3];
    for (int16_t id = 1; id <= 3; ++id) {
        ChartListRec item{};
        item.formatList = owned[id - 1] = NewListHandle(kListKindBS);
        item.dataTypeList = id == 2 ? NewHandle(8) : nullptr;
        ASSERT_EQ(SetListItem(list, 0, id, &item, sizeof item), noErr);
    }
    // Here 1 goes with a completed deletion, so the result must not be read as an error code.
    EXPECT_EQ(DeleteFormatList(list), 1);
    EXPECT_FALSE(IsValidHdl(list));
    for (Handle h : owned)
        EXPECT_FALSE(IsValidHdl(h));
}

}  // namespace
