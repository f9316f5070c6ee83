// LibraryPlacingTest.cpp - placing collected parts in a page: at a point, charts only (new chart ids and
// frames, no data and no build), and the range fix-up of a chart's gather entry, damaged items included.
#include "tests/document/windows/ChartPageFixture.h"
#include "document/windows/LibraryCollect.h"
#include "document/windows/LibraryPlacing.h"
#include "drawing/core/ElementCopy.h"
#include "framework/Utilities.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace test_support::chart_page;
using Placing = ChartPage;

TEST_F(Placing, ChartsOnlyPlacesTheElementsAtThePointWithNewChartsAndNoData)
{
    Handle charts, objects, data, gather, fonts;
    PicHandle picture;
    ASSERT_TRUE(CollectDrawingData(doc.window, &charts, &picture, &objects, &data, &gather, &fonts, 1, nullptr,
                                   kCollectNoPicture | kCloneUnlinkCharts));
    // The frame and the bounds are read while the source page is still current, as the later
    // checks compare how far each one moved.
    LargeRectRec oldFrame{};
    ASSERT_TRUE(GetAPlotFrame(chartId, &oldFrame));
    LargeRectRec oldBounds{};
    ASSERT_EQ(TableLRect(doc.window, Page(), &oldBounds, 1, nullptr), 1);
    const int16_t sheets = NotebookHeader(doc.Notebook())->sheetCount;

    NewPage(doc.window, doc.Notebook());
    // Neither start value can pass the checks below, so a call that leaves these outputs unset
    // fails the test.
    int16_t selected = -2, first = -2;
    // The collected data and gather handles are left out and the last two arguments are null, so
    // the chart arrives without its numbers.
    ASSERT_TRUE(PutTemplateIntoWindow(doc.window, 200 * kPt, 100 * kPt, &selected, &first, 1, fonts, objects, charts,
                                      nullptr, nullptr));
    ASSERT_EQ(CountTable(Page(), 0), 2);
    EXPECT_EQ(CountTable(Page(), 1), 2);
    LargeRectRec bounds{};
    TableLRect(doc.window, Page(), &bounds, 1, nullptr);
    EXPECT_EQ(bounds.top, 100 * kPt);
    EXPECT_EQ(bounds.left, 200 * kPt);
    const auto placed = ChartsOf(Page());
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(selected, placed[0]) << "one chart placed: it is the one to select";
    // A chart element carries its chart id in the series field, which ties the element on the page
    // to the frame looked up below.
    EXPECT_EQ(first, ElementAt(Page(), placed[0])->series);
    // The source chart still holds its own id, so the placed one must get another.
    EXPECT_GT(first, chartId);
    EXPECT_EQ(ElementAt(Page(), placed[0])->type, kDrawingTypeUnChart) << "charts only: not built";
    LargeRectRec frame{};
    ASSERT_TRUE(GetAPlotFrame(first, &frame));
    // Only the shifts are compared: if the bounds went down by 70 points, the frame must have gone
    // down by 70 as well.
    EXPECT_EQ(frame.top - oldFrame.top, bounds.top - oldBounds.top) << "the frame moved with its element";
    EXPECT_EQ(frame.left - oldFrame.left, bounds.left - oldBounds.left);
    EXPECT_EQ(frame.bottom - frame.top, oldFrame.bottom - oldFrame.top);
    EXPECT_EQ(NotebookHeader(doc.Notebook())->sheetCount, sheets) << "no data sheet for charts only";
    EXPECT_EQ(GatherSheet(first), 0) << "and no ranges";
}

// The ranges of a placed chart name its new sheet, as far as each item holds them; a count larger than
// its item is not followed past the item's end.
TEST(RangeFixup, EveryRangeHeldAndTheHeaderNameTheNewSheet)
{
    // The layout is a two-byte count followed directly by the range records, here with room for
    // exactly two.
    std::vector<uint8_t> item(2 + 2 * sizeof(GatherRangeRec), 0);
    // The count claims 50 ranges where two fit, so a loop trusting it would run far past the end
    // of the vector.
    const int16_t claimed = 50;
    std::memcpy(item.data(), &claimed, 2);
    for (int k = 0; k < 2; ++k) {
        GatherRangeRec range{};
        range.sheetId = 4;
        range.top = 1;
        range.bottom = 3;
        // The records start at offset 2, which need not suit their alignment, so they are copied
        // in and out instead of being accessed through a cast pointer.
        std::memcpy(item.data() + 2 + k * sizeof range, &range, sizeof range);
    }
    // The result is the number of ranges actually changed, 2, and not the claimed 50.
    EXPECT_EQ(ConvertRanges(item.data(), int32_t(item.size()), 9), 2);
    for (int k = 0; k < 2; ++k) {
        GatherRangeRec range{};
        std::memcpy(&range, item.data() + 2 + k * sizeof range, sizeof range);
        EXPECT_EQ(range.sheetId, 9);
        EXPECT_EQ(range.bottom, 3);
    }
    // One byte cannot hold the two-byte count, so nothing is read or changed.
    EXPECT_EQ(ConvertRanges(item.data(), 1, 9), 0) << "an item without its count";
}

TEST_F(Placing, TheGatherFixupCopiesTheEntryToTheNewChartOnTheNewSheet)
{
    // The fix-up reads the source entry from this copy and adds the new one to the live list, so
    // the two must be separate handles.
    Handle copy = CloneHandle(GetGatherList());
    ASSERT_TRUE(copy);
    int16_t newId = 0;
    ASSERT_EQ(GetNewChart(&newId), 1);
    // The pair gives the id to look up in the copy first, then the id under which the entry is
    // stored.
    EXPECT_EQ(FixupGather(ChartIdPair{chartId, newId}, 42, 0, copy), 1);
    EXPECT_EQ(GatherSheet(newId), 42);
    Handle gather = GetGatherList();
    GatherHeaderRec header{};
    // Entries are keyed by the negated chart id, so chart 5 would be found under -5.
    GetListItem(gather, GetItemOffset(gather, 0, int16_t(-newId)), kGatherHeader, &header, sizeof header);
    EXPECT_TRUE(header.state & kGatherStateDirty) << "the placed chart reads its sheet again";
    const int16_t* first = GetFirstRangePtr(gather, GetItemOffset(gather, 0, int16_t(-newId)));
    ASSERT_TRUE(first);
    // The sheet id is the first 16-bit value of a range, so reading through the pointer gives it
    // directly.
    EXPECT_EQ(*first, 42);
    EXPECT_NE(GatherSheet(chartId), 42) << "the original entry is untouched";
    // No entry in the copy has this id, and the fix-up reports that with 0 instead of 1.
    EXPECT_EQ(FixupGather(ChartIdPair{int16_t(chartId + 100), newId}, 42, 0, copy), 0) << "no such entry";
    DisposeHandle(copy);
}

}  // namespace
