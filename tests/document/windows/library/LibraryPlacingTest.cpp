// LibraryPlacingTest.cpp - placing collected parts in a page: at a point, charts only (new chart ids and
// frames, no data and no build), and the range fix-up of a chart's gather entry, damaged items included.
#include "tests/document/windows/ChartPageFixture.h"
#include "document/windows/library/LibraryCollect.h"
#include "document/windows/library/LibraryPlacing.h"
#include "drawing/core/ElementCopy.h"
#include "framework/Alerts.h"
#include "framework/Utilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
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
    LargeRectRec oldFrame{};
    ASSERT_TRUE(GetAPlotFrame(chartId, &oldFrame));
    LargeRectRec oldBounds{};
    ASSERT_EQ(TableLRect(doc.window, Page(), &oldBounds, 1, nullptr), 1);
    const int16_t sheets = NotebookHeader(doc.Notebook())->sheetCount;

    NewPage(doc.window, doc.Notebook());
    int16_t selected = -2, first = -2;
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
    EXPECT_EQ(first, ElementAt(Page(), placed[0])->series);
    EXPECT_GT(first, chartId);
    EXPECT_EQ(ElementAt(Page(), placed[0])->type, kDrawingTypeUnChart) << "charts only: not built";
    LargeRectRec frame{};
    ASSERT_TRUE(GetAPlotFrame(first, &frame));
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
    std::vector<uint8_t> item(2 + 2 * sizeof(GatherRangeRec), 0);
    const int16_t claimed = 50;
    std::memcpy(item.data(), &claimed, 2);
    for (int k = 0; k < 2; ++k) {
        GatherRangeRec range{};
        range.sheetId = 4;
        range.top = 1;
        range.bottom = 3;
        std::memcpy(item.data() + 2 + k * sizeof range, &range, sizeof range);
    }
    EXPECT_EQ(ConvertRanges(item.data(), int32_t(item.size()), 9), 2);
    for (int k = 0; k < 2; ++k) {
        GatherRangeRec range{};
        std::memcpy(&range, item.data() + 2 + k * sizeof range, sizeof range);
        EXPECT_EQ(range.sheetId, 9);
        EXPECT_EQ(range.bottom, 3);
    }
    EXPECT_EQ(ConvertRanges(item.data(), 1, 9), 0) << "an item without its count";
}

TEST_F(Placing, TheGatherFixupCopiesTheEntryToTheNewChartOnTheNewSheet)
{
    Handle copy = CloneHandle(GetGatherList());
    ASSERT_TRUE(copy);
    int16_t newId = 0;
    ASSERT_EQ(GetNewChart(&newId), 1);
    EXPECT_EQ(FixupGather(ChartIdPair{chartId, newId}, 42, 0, copy), 1);
    EXPECT_EQ(GatherSheet(newId), 42);
    Handle gather = GetGatherList();
    GatherHeaderRec header{};
    GetListItem(gather, GetItemOffset(gather, 0, int16_t(-newId)), kGatherHeader, &header, sizeof header);
    EXPECT_TRUE(header.state & kGatherStateDirty) << "the placed chart reads its sheet again";
    const int16_t* first = GetFirstRangePtr(gather, GetItemOffset(gather, 0, int16_t(-newId)));
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, 42);
    EXPECT_NE(GatherSheet(chartId), 42) << "the original entry is untouched";
    EXPECT_EQ(FixupGather(ChartIdPair{int16_t(chartId + 100), newId}, 42, 0, copy), 0) << "no such entry";
    DisposeHandle(copy);
}

// A placed item's data (a library file may carry any block) go onto its new sheet as far as a sheet holds
// them, rows 0 to 32000 and columns 0 to 255: at the edge without a word, past it cut and told.
TEST_F(Placing, PlacedDataFitTheSheetAndWhatLiesPastItsEdgeIsTold)
{
    struct Case {
        int16_t lastRow, lastColumn;   // of the carried block
        const char* told;              // in the alert; null for none
    };
    const Case cases[] = {{32000, 3, nullptr},
                          {32001, 3, "left out: 1 row past row 32,000."},
                          {5, 255, nullptr},
                          {5, 256, "left out: 1 column past column IV."},
                          {32002, 257, "left out: 2 rows past row 32,000 and 2 columns past column IV."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lastRow) + ", " + std::to_string(c.lastColumn));
        // Collected from the chart's own page each time, as the one placed before left another in front.
        SetFrontSheet(doc.window, doc.Notebook(), SheetRef{chartPage, kSheetDrawing});
        SelectAll();
        Handle charts, objects, data, gather, fonts;
        PicHandle picture;
        ASSERT_TRUE(CollectDrawingData(doc.window, &charts, &picture, &objects, &data, &gather, &fonts, 0, nullptr,
                                       kCollectNoPicture | kCloneUnlinkCharts));
        Handle block = CellNewHandle();
        ASSERT_EQ(CellNewSize(block, c.lastRow, c.lastColumn), noErr);
        CellValueRec value{};
        value.flags = kCellNumber;
        value.n.number = 7;
        // A number in the block's last row and column, and in the sheet's (which the cut keeps).
        const int16_t keptRow = std::min<int16_t>(c.lastRow, 32000), keptColumn = std::min<int16_t>(c.lastColumn, 255);
        for (const auto& [row, column] : {std::pair{c.lastRow, int16_t(1)}, std::pair{int16_t(1), c.lastColumn},
                                          std::pair{keptRow, int16_t(1)}, std::pair{int16_t(1), keptColumn}})
            ASSERT_EQ(CellSet(block, &value, row, column), noErr);
        ASSERT_EQ(SetListItemHandle(data, 0, chartId, block), noErr);
        DisposeHandle(block);
        const std::string alertBefore = LastUnshownAlertText();
        NewPage(doc.window, doc.Notebook());
        int16_t selected = -2, first = -2;
        ASSERT_TRUE(PutTemplateIntoWindow(doc.window, 100 * kPt, 100 * kPt, &selected, &first, 0, fonts, objects,
                                          charts, data, gather));
        const SheetRec* sheet = SheetToPtr(doc.Notebook(), NotebookHeader(doc.Notebook())->lastDataSheetId);
        ASSERT_TRUE(sheet);
        const int32_t extent = CellGetSize(sheet->content);
        EXPECT_EQ(int16_t(extent & 0xFFFF), keptRow);
        EXPECT_EQ(int16_t(extent >> 16), keptColumn);
        const std::string alert = LastUnshownAlertText();
        if (c.told)
            EXPECT_NE(alert.find(c.told), std::string::npos) << alert;
        else
            EXPECT_EQ(alert, alertBefore);
    }
}

}  // namespace
