// ChartTypePredicatesTest.cpp - the chart-type groups over every type number and a few outside 1-76.
#include "chart/types2d/ChartTypePredicates.h"

#include "chart/engine/ChartGlobals.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Each predicate must answer exactly 1 for a member and 0 for a non-member, so a result that is
// merely non-zero fails.
TEST(ChartTypePredicates, EachGroupHoldsExactlyItsTypes)
{
    struct Case {
        const char* name;
        int16_t (*predicate)(int16_t);
        std::set<int16_t> members;
    };
    const Case cases[] = {
        {"bar", ItIsABarTypeChart, {1, 17, 64, 66, 71, 73}},
        {"column", ItIsAColumnTypeChart, {2, 18, 63, 65, 70, 72}},
        {"stacked", ItIsAStackedTypeChart, {17, 18, 65, 66, 69, 72, 73}},
        {"segmentation", ItIsASegmentationChart, {63, 64, 65, 66}},
        {"cake", ItIsACakeChart, {68, 69}},
        {"floating (not the floating stacked 72, 73)", ItIsAFloatingChart, {70, 71}},
    };
    for (const Case& c : cases)
        for (int type = -2; type <= 80; ++type)
            EXPECT_EQ(c.predicate(int16_t(type)), c.members.count(int16_t(type)) ? 1 : 0)
                << c.name << " type " << type;
}

TEST(ChartTypeDefaults, BarPlacementAndBinning)
{
    // Both gaps start at 7, a value no check below expects, so a field the call leaves unwritten
    // shows.
    BarPlacementRec bars{7, 7};
    EXPECT_EQ(GetBarPlacementDefaults(&bars, 1), &bars);
    EXPECT_EQ(bars.barGap, -100);
    EXPECT_EQ(bars.categoryGap, 100);
    GetBarPlacementDefaults(&bars, 0);
    EXPECT_EQ(bars.barGap, 0);

    // Type 54 from 0x0B: 0xF0 is set, 0x8 dropped, 0x4 added and the low 0x3 kept, which gives
    // 0xF7. Type 55 from 0x0F loses its 0x4 and gives 0xF3.
    struct Case {
        int16_t type;
        uint8_t flagsBefore;
        uint8_t flagsAfter;
    };
    // 0x80, 0x40, 0x20, 0x10 set, 0x8 cleared, 0x4 by type, 0x2 and 0x1 kept.
    for (Case c : {Case{49, 0x00, 0xF4}, Case{54, 0x0B, 0xF7}, Case{55, 0x0F, 0xF3}, Case{2, 0x0E, 0xF6},
                   Case{2, 0x00, 0xF0}}) {
        BinInfoRec bins{};
        bins.binFlags = c.flagsBefore;
        bins.labelSelection = 3;
        EXPECT_EQ(GetDefaultBinningOptions(&bins, c.type), 1);
        EXPECT_EQ(bins.binMethod, 2);
        EXPECT_EQ(bins.binCount, 9);
        EXPECT_EQ(bins.binFlags, c.flagsAfter) << c.type << " from " << int(c.flagsBefore);
        EXPECT_EQ(bins.labelSelection, 0);
    }
}

TEST(ChartTypeDefaults, SizeLegendAxisBesideThePlotFrame)
{
    // The frame is global state, so it is copied here and put back at the end; the checks between
    // are EXPECTs, which do not leave the test early.
    const ChartListRec saved = theChart;
    theChart.plotFrame = LargeRectRec{12800, 12800, 76800, 64000};   // 64000 high, 51200 wide
    EXPECT_EQ(GetDefaultLegendAxisLength(), 12800);
    LargeRectRec axis{};
    // The position returned is the frame's bottom, 76800. Top and bottom both take it, so the
    // rectangle has no height yet, while its left edge lies 5120 beyond the frame's right edge at
    // 64000.
    EXPECT_EQ(GetDefaultLegendAxisPosition(&axis, 12800), 76800);
    EXPECT_EQ(axis.left, 64000 + 5120);
    EXPECT_EQ(axis.right, 64000 + 5120 + 12800);
    EXPECT_EQ(axis.top, 76800);
    EXPECT_EQ(axis.bottom, 76800);
    theChart = saved;
}

}  // namespace
