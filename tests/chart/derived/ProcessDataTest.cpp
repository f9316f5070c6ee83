// ProcessDataTest.cpp - the process-data state through a build's calls, on a current chart with a slick.
#include "chart/derived/ProcessData.h"

#include "chart/derived/DerivedData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "core/CellBlock.h"
#include "core/SparseList.h"
#include "tests/chart/engine/CurrentChart.h"

#include <gtest/gtest.h>

namespace {

// Gives the current chart a new cell block, a gather entry with one range and a slick, then keeps
// that slick in own, so the tests can tell by its form handle whether a derived one has been
// switched in.
class ProcessChart : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitProcessStatics();
        SheetRec& sheet = chart.book.Sheet(0);
        DeleteHandle(sheet.content);
        sheet.content = CellNewHandle();
        Handle gather = chart.book.Book().gatherList;
        ClearListItem(gather, 0, -kId);   // CurrentChart's header-only entry
        ASSERT_NE(NewListItem(gather, 0, kListKindBS, -kId), 0);
        const int16_t header[9] = {1, 0, 0x3, sheet.id, 1, 0, 0, 0, 0};
        const int16_t range[7] = {1, sheet.id, 0, 1, 1, 3, 1};
        ASSERT_EQ(SetListItem(gather, GetItemOffset(gather, 0, -kId), 1, header, sizeof header), noErr);
        ASSERT_EQ(SetListItem(gather, GetItemOffset(gather, 0, -kId), 0x1001, range, sizeof range), noErr);
        // theChartID is global. It is set to -1 before the chart is made current and again in
        // TearDown, so no id carries over from one test to the next.
        theChartID = -1;
        ASSERT_EQ(SetFormatGlobals(kId), noErr);
        ASSERT_EQ(InitSlick(kId, 1), noErr);
        GetSlick(&own);
        ASSERT_TRUE(own.form && own.cells);
    }
    void TearDown() override
    {
        DeleteSlick();
        CleanProcess();
        theChartID = -1;
    }
    void StoreSettings(int16_t kind, uint32_t flags)
    {
        // Has to run before StartProcessData, which takes the kind from part 285. Without that
        // part the kind counts as 0.
        ProcessDataFormatRec settings{};
        settings.kind = kind;
        settings.series = -1;
        settings.processFlags = flags;
        ASSERT_EQ(SetListItem(chart.formatList, 0, 285, &settings, sizeof settings), noErr);
    }
    SlickRec Current()
    {
        SlickRec slick;
        GetSlick(&slick);
        return slick;
    }

    static constexpr int16_t kId = test_support::CurrentChart::kId;
    test_support::CurrentChart chart;
    SlickRec own{};
};

TEST_F(ProcessChart, WithoutDerivedDataTheBuildPassesOnce)
{
    ASSERT_TRUE(ProcessDataNeedsStart());
    // A build starts, computes and then asks whether a refresh is needed. With kind 0 the answer
    // is 0 and the state is reset, so the next build has to start again.
    EXPECT_EQ(StartProcessData(), noErr);
    EXPECT_FALSE(ProcessDataRequested()) << "no part 285: kind 0";
    EXPECT_EQ(DoProcessData(), noErr);
    EXPECT_TRUE(ProcessDataStarted());
    EXPECT_FALSE(ProcessDataNeedsStart());
    EXPECT_EQ(Current().form, own.form) << "nothing switched in";
    EXPECT_EQ(MakeChartNeedsRefresh(), 0);
    EXPECT_TRUE(ProcessDataNeedsStart()) << "the state word is cleared";
}

TEST_F(ProcessChart, BoxStatisticsSwitchTheirSlickInUntilTheChartsOwnIsWanted)
{
    StoreSettings(kProcessBoxStatistics, 0);
    ASSERT_EQ(StartProcessData(), noErr);
    EXPECT_TRUE(ProcessDataRequested());
    // Between start and computation the answer is 1, and asking does not cancel the request:
    // DoProcessData still computes afterwards.
    EXPECT_EQ(MakeChartNeedsRefresh(), 1);
    ASSERT_EQ(DoProcessData(), noErr);
    EXPECT_TRUE(ProcessDataStarted());
    const SlickRec derived = Current();
    EXPECT_NE(derived.form, own.form);
    SlickHeaderRec header{};
    ASSERT_EQ(GetListItem(derived.form, 0, kSlickHeaderId, &header, sizeof header), noErr);
    EXPECT_EQ(header.seriesCount, 1);
    // Switching changes which slick is current and keeps the derived one: the same form handle is
    // back after the switch in.
    SwitchOutProcessData();
    EXPECT_EQ(Current().form, own.form);
    SwitchInProcessData();
    EXPECT_EQ(Current().form, derived.form);
}

TEST_F(ProcessChart, StoredSettingsNeverSkipTheComputationAndUnknownKindsAskNothing)
{
    // A stored "computed" bit would switch in a slick this build never made: it is not taken.
    StoreSettings(kProcessBoxStatistics, kProcessComputed | kProcessCellsSaved | kProcessKeepCells);
    ASSERT_EQ(StartProcessData(), noErr);
    ASSERT_EQ(DoProcessData(), noErr);
    EXPECT_NE(Current().form, own.form) << "computed in this build";
    // The first build's data is given up and a new slick made, so own no longer describes the
    // current one. The second half therefore checks statuses and not handles.
    DeleteSlick();
    CleanProcess();
    ASSERT_EQ(InitSlick(kId, 1), noErr);

    StoreSettings(9, 0);
    ASSERT_EQ(StartProcessData(), noErr);
    EXPECT_FALSE(ProcessDataRequested()) << "kind 9: the chart plots its own data";
    EXPECT_EQ(DoProcessData(), noErr);
    EXPECT_EQ(MakeChartNeedsRefresh(), 0);
}

TEST(DerivedData, FormAndCellsAreMadeTogether)
{
    // Both handles pass to the caller, who has to dispose of each one.
    SlickRec slick;
    ASSERT_EQ(InitFormAndCells(&slick), noErr);
    EXPECT_EQ(GetListType(slick.form, 0, 0), kListKindBS);
    EXPECT_GE(GetHandleSize(slick.cells), 4);
    DisposeHandle(slick.form);
    DisposeHandle(slick.cells);
}

}  // namespace
