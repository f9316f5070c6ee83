// LibraryCollectTest.cpp - collecting a page's selection for the clipboard or a library: the chart formats,
// frames, data and ranges, the serialised elements, refusals, the sixteen-chart bound and the elaborate test.
#include "tests/document/windows/ChartPageFixture.h"
#include "document/windows/library/LibraryCollect.h"
#include "document/windows/library/LibraryItems.h"
#include "drawing/core/ElementCopy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

using namespace test_support::chart_page;
using Collecting = ChartPage;

// ---- Collection ---------------------------------------------------------------------------------------

TEST_F(Collecting, TheSelectionIsCollectedWithItsChartFormatFrameDataAndRanges)
{
    Handle charts, objects, data, gather, fonts;
    PicHandle picture;
    // Starts true, so that the false expected below shows the call wrote it.
    Boolean elaborate = true;
    ASSERT_TRUE(CollectDrawingData(doc.window, &charts, &picture, &objects, &data, &gather, &fonts, 0, &elaborate,
                                   kCollectNoPicture | kCloneProtoItems | kCloneUnlinkCharts));
    EXPECT_FALSE(picture) << "no thumbnail was asked for";
    EXPECT_FALSE(elaborate);
    EXPECT_TRUE(fonts);

    ASSERT_TRUE(charts);
    EXPECT_GT(GetItemSize(charts, 0, chartId), 0) << "the format list, under the chart id";
    LargeRectRec frame{}, expected{};
    // The charts handle holds more than one list. The offset of the frames list is found first and
    // then passed as the place to search, where the frame is filed under the same chart id as the
    // formats.
    const int32_t frames = GetItemOffset(charts, 0, kCollectedFrames);
    ASSERT_EQ(GetItemSize(charts, frames, chartId), int32_t(sizeof frame));
    GetListItem(charts, frames, chartId, &frame, sizeof frame);
    ASSERT_TRUE(GetAPlotFrame(chartId, &expected));
    EXPECT_EQ(std::memcmp(&frame, &expected, sizeof frame), 0);

    ASSERT_TRUE(data);
    // Gives a handle of its own for the stored sheet, which the test disposes of once the cell is
    // read.
    Handle cells = GetListItemHandle(data, 0, chartId);
    ASSERT_TRUE(cells);
    CellValueRec value{};
    ASSERT_EQ(CellGet(cells, &value, 2, 1), noErr);
    // The unary plus yields a plain value, so the macro binds no reference to the field inside the
    // record.
    EXPECT_EQ(+value.n.number, 3.0) << "a copy of the chart's sheet";
    DisposeHandle(cells);
    // Ranges are filed under the negated chart id, and an offset of 0 means that no such entry was
    // found.
    EXPECT_NE(GetItemOffset(gather, 0, int16_t(-chartId)), 0);

    // Rebuilding uses up the blocks in objects, so this can be done only once. The second argument
    // of CountTable below picks what is counted: 0 for every element, 1 for the selected ones.
    ElementTableHandle table = MakeTableFromHandle(objects, doc.window, chartPage);
    ASSERT_TRUE(table);
    EXPECT_EQ(CountTable(table, 0), 2);
    EXPECT_EQ(CountTable(table, 1), 0) << "rebuilt unselected";
    EXPECT_EQ(Count(table, kDrawingTypeUnChart), 1) << "the chart travels as a placeholder of its id";
    EXPECT_EQ(Count(table, kDrawingTypeRect), 1);
    DeleteATable(doc.window, table, 0);
    for (Handle h : {charts, objects, data, gather, fonts})
        DeleteHandle(h);
}

TEST_F(Collecting, NothingSelectedCollectsNothingUnlessTheWholeDrawingIsAskedFor)
{
    // With the selection cleared, the first call has nothing to collect. The second succeeds
    // through kCollectWholeDrawing, which does not depend on the selection.
    UnHiliteAll(doc.window, ElementTableHandle());
    Handle charts, objects, data, gather, fonts;
    PicHandle picture;
    EXPECT_FALSE(CollectDrawingData(doc.window, &charts, &picture, &objects, &data, &gather, &fonts, 0, nullptr,
                                    kCollectNoPicture));
    EXPECT_FALSE(objects);
    ASSERT_TRUE(CollectDrawingData(doc.window, &charts, &picture, &objects, &data, &gather, &fonts, 1, nullptr,
                                   kCollectWholeDrawing | kCloneUnlinkCharts));
    EXPECT_TRUE(picture) << "the thumbnail";
    EXPECT_TRUE(charts);
    EXPECT_FALSE(data) << "charts only: no data";
    EXPECT_FALSE(gather);
    KillPicture(picture);
    for (Handle h : {charts, objects, fonts})
        DeleteHandle(h);
}

// A group holding a chart cannot be collected: alert 73, nothing handed out.
TEST_F(Collecting, AChartInsideASelectedGroupIsRefused)
{
    // The group is built by hand: a member table with one chart element, hung on a page element as
    // its data. Only the member's type is set and no chart is made for it, so the refusal rests on
    // the type alone.
    ElementTableHandle members;
    ASSERT_EQ(MakeNewElemTable(&members, 0), 1);
    const int16_t inner = NewElement(doc.window, members);
    ASSERT_GE(inner, 0);
    ElementAt(members, inner)->type = kDrawingTypeChart;
    const int16_t group = NewElement(doc.window, Page());
    ASSERT_GE(group, 0);
    ElementAt(Page(), group)->type = kDrawingTypeGroup;
    // kElemFlagGroupTable marks data as a nested table to look into, and kElemFlagSelected brings
    // the group into the selection being collected.
    ElementAt(Page(), group)->flags |= kElemFlagGroupTable | kElemFlagSelected;
    ElementAt(Page(), group)->data = members;
    // Non-null starting values show that a refused collection clears its outputs. No handle was
    // allocated for them here, so they must not be disposed of.
    Handle charts = Handle::FromId(1), objects = Handle::FromId(1), data = Handle::FromId(1),
           gather = Handle::FromId(1), fonts = Handle::FromId(1);
    PicHandle picture;
    EXPECT_FALSE(CollectDrawingData(doc.window, &charts, &picture, &objects, &data, &gather, &fonts, 0, nullptr,
                                    kCollectNoPicture));
    for (Handle h : {charts, objects, data, gather, fonts})
        EXPECT_FALSE(h);
    ChartScanRec scan;
    // The scan answers -1 for a chart inside a group, which sets a refusal apart from a count of 0
    // or more.
    EXPECT_EQ(ScanForCharts(doc.window, Page(), 1, &scan, 1), -1);
}

TEST(ChartScan, SixteenChartsAreCountedAndFifteenRecorded)
{
    ElementTableHandle table;
    ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
    for (int k = 0; k < 16; ++k) {
        const int16_t i = NewElement(0, table);
        ASSERT_GE(i, 0);
        // Odd k gives a flat chart and even k a 3D one, eight of each, so both types have to be
        // counted to reach 16.
        ElementAt(table, i)->type = k % 2 ? kDrawingTypeChart : kDrawingTypeChart3D;
        ElementAt(table, i)->flags |= kElemFlagSelected;
    }
    ChartScanRec scan;
    // The count goes on after the record is full: the sixteenth chart is counted in the result and
    // in considered, but recorded stays at 15. A caller has to compare the two to notice a chart
    // left out.
    EXPECT_EQ(ScanForCharts(0, table, 1, &scan, 1), 16);
    EXPECT_EQ(scan.considered, 16);
    EXPECT_EQ(scan.recorded, 15);
    DisposeHandle(table);
}

TEST(ChartScan, ADrawingIsElaborateWithTwoOfDepthBlendAndShadow)
{
    struct Case {
        bool blend, shadow, expected;
    };
    // Blend and shadow together make the drawing elaborate, while either one alone or neither does
    // not.
    for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false},
                         Case{false, false, false}}) {
        ElementTableHandle table;
        ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
        for (int k = 0; k < 2; ++k) {
            const int16_t i = NewElement(0, table);
            ElementAt(table, i)->type = kDrawingTypeRect;
            ElementAt(table, i)->flags = kElemFlagSelected;
            // Blend goes on element 0 and shadow on element 1, so the true case passes only if the
            // scan adds up effects over the whole selection instead of judging each element alone.
            if (k == 0 && c.blend)
                ElementAt(table, i)->attr.graphic.blendKind = 2;
            if (k == 1 && c.shadow)
                ElementAt(table, i)->attr.graphic.shadowKind = 1;
        }
        EXPECT_EQ(bool(ScanForElaborate(0, table, 1, 1, nullptr)), c.expected)
            << "blend " << c.blend << ", shadow " << c.shadow;
        DisposeHandle(table);
    }
}

}  // namespace
