// PieSlicesTest.cpp - pie slices: one arc per usable value at its share of the turn, rings of the stacked
// pies, exploded slices, and the display-list walks of the pie steps.
#include "chart/types2d/PieSlices.h"

#include "chart/derived/Slick.h"
#include "chart/engine/ChartAxes.h"
#include "core/SparseList.h"
#include "tests/chart/types2d/PieCharts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_support::PieChart;
using test_support::SheetCell;

// With both flags set an arc has neither of its straight sides outlined, only its curve. Also used
// as a mask when the flags are compared.
constexpr uint32_t kBothSides = kElemFlagArcNoStartSide | kElemFlagArcNoEndSide;

// What one slice is expected to be. Angles are 256ths of a degree, so 92160 is a full turn; they
// may be negative or exceed a turn.
struct Slice {
    // Position of the value in its series, from 1. Skipped cells still count: 1, blank, 1 gives
    // slices 1 and 3.
    int16_t number;
    int32_t start, end;
    uint32_t flags;   // of kElemFlagHidden and both side flags
};

// Stores a fresh zeroed record, so any option not passed here is off, whatever was stored before.
void StoreOptions(double reference, int16_t options)
{
    PieOptionsRec record{};
    record.referenceAngle.value = reference;
    record.options = options;
    PieChart::Store(kPartPieOptions, 0, 0, record);
}

TEST(PieSlices, EachUsableValueTakesItsShareOfTheTurn)
{
    struct Case {
        std::vector<SheetCell> values;
        double reference;
        int16_t options;
        std::vector<Slice> slices;
        const char* why;
    };
    // Starting at -90 degrees, -23040 plus a half is -23039.5 and truncates to -23039, while
    // 23040.5 truncates to 23040; only the negative angle shifts. A zero differs from a blank or a
    // text: it still makes an element, hidden and with no extent, where the others make none.
    // Negative values count by size, so -1, 1 and -2 share a total of 4.
    const Case cases[] = {
        {{1, 1, 2}, 0, 0, {{1, 0, 23040, 0}, {2, 23040, 46080, 0}, {3, 46080, 92160, 0}}, "quarters and a half"},
        {{1, 1, 2}, -90, 0, {{1, -23039, 0, 0}, {2, 0, 23040, 0}, {3, 23040, 69120, 0}},
         "from nine o'clock, half a unit added before truncation toward zero, nothing wrapped"},
        {{1, 1, 2}, 90, 0, {{1, 23040, 46080, 0}, {2, 46080, 69120, 0}, {3, 69120, 115200, 0}}, "past a turn"},
        {{5}, 0, 0, {{1, 0, 92160, kBothSides}}, "a whole turn is outlined along its curve only"},
        {{0, 3}, 0, 0, {{1, 0, 0, kElemFlagHidden}, {2, 0, 92160, kBothSides}}, "a zero value is not drawn"},
        {{0, 0}, 0, 0, {{1, 0, 0, kElemFlagHidden}, {2, 0, 0, kElemFlagHidden}}, "a total of 0"},
        {{1, SheetCell(), 1}, 0, 0, {{1, 0, 46080, 0}, {3, 46080, 92160, 0}}, "a blank cell: no slice, no gap"},
        {{"x", 1, SheetCell::NaN(), 1}, 0, 0, {{2, 0, 46080, 0}, {4, 46080, 92160, 0}}, "text and NaN alike"},
        {{-1, 1, -2}, 0, 0, {{1, 0, 23040, 0}, {2, 23040, 46080, 0}, {3, 46080, 92160, 0}},
         "negatives by their absolute value"},
        {{1, 1}, 0, kPieOptHideSliceBorders, {{1, 0, 46080, kBothSides}, {2, 46080, 92160, kBothSides}},
         "hidden slice borders"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        PieChart pie;
        std::vector<std::vector<SheetCell>> rows;
        // Each value gets a row of its own, which makes it a category of one single series.
        for (const SheetCell& v : c.values)
            rows.push_back({v});
        pie.Setup(kChartTypePie, rows);
        // A fatal failure inside Setup returns only from Setup, so the test has to stop itself
        // here before using a half-made chart.
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        StoreOptions(c.reference, c.options);
        SliceBuildRec build = PieChart::Build();
        ASSERT_EQ(BuildPieSlices(&build), noErr);
        const std::vector<ElementRec> slices = pie.Slices();
        // Fatal, because the loop below indexes the expected slices by the same i.
        ASSERT_EQ(slices.size(), c.slices.size());
        for (size_t i = 0; i < slices.size(); ++i) {
            const ElementRec& e = slices[i];
            const Slice& want = c.slices[i];
            EXPECT_EQ(e.type, kDrawingTypeArc);
            EXPECT_EQ(e.partId, -kPartPieTopFace33);
            EXPECT_EQ(e.series, want.number) << "keyed by slice number";
            EXPECT_EQ(e.category, 0) << "and ring 0 on a plain pie";
            EXPECT_EQ(e.typeData[kArcStartAngle], want.start) << "slice " << want.number;
            EXPECT_EQ(e.typeData[kArcEndAngle], want.end) << "slice " << want.number;
            // Masked to the flags the table speaks of, since the elements carry others too, such
            // as the data part flag checked next.
            EXPECT_EQ(e.flags & (kElemFlagHidden | kBothSides), want.flags) << "slice " << want.number;
            EXPECT_NE(e.flags & kElemFlagDataPart, 0u);
            // One ring filling the 250-point square frame.
            EXPECT_EQ(e.origin.v, 44800);
            // The frame starts at 50 points, 12800, and half of its 250 points is 32000, which
            // puts the centre at 44800.
            EXPECT_EQ(e.origin.h, 44800);
            EXPECT_EQ(e.typeData[kArcHRadius], 32000);
            EXPECT_EQ(e.typeData[kArcVRadius], 32000);
        }
    }
}

// On a slice element series is the slice number and category the ring, which is the data series;
// on a plain pie the ring is 0. Both chart types are expected to give the same concentric rings at
// this step.
TEST(PieSlices, StackedAndMultiPiesBuildOneRingPerSeriesOutermostFirst)
{
    for (int16_t type : {kChartTypeStackedPie, kChartTypeMultiPie}) {
        SCOPED_TRACE("type " + std::to_string(type));
        PieChart pie;
        // Two categories by three series: ring 1 holds 1 and 1, ring 2 holds 1 and 2, ring 3 holds
        // 1 and 3.
        pie.Setup(type, {{1, 1, 1}, {1, 2, 3}});
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        SliceBuildRec build = PieChart::Build();
        ASSERT_EQ(BuildPieSlices(&build), noErr);
        const std::vector<ElementRec> slices = pie.Slices();
        ASSERT_EQ(slices.size(), 6u);
        // Unit radius: a third of the half frame (64000 / 6).
        const int16_t rings[6] = {3, 3, 2, 2, 1, 1};
        // The ring number is multiplied in before truncation: two thirds of 32000 is 21333, where
        // twice the truncated 10666 would give 21332.
        const int32_t radii[6] = {32000, 32000, 21333, 21333, 10666, 10666};
        // The first slice takes 1/4 of ring 3, 1/3 of ring 2 and 1/2 of ring 1; the second one
        // closes the turn.
        const int32_t ends[6] = {23040, 92160, 30720, 92160, 46080, 92160};   // 1:3, 2:2, 1:1 of a turn
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(slices[i].category, rings[i]) << i;
            EXPECT_EQ(slices[i].series, int16_t(1 + i % 2)) << i;
            EXPECT_EQ(slices[i].typeData[kArcHRadius], radii[i]) << i;
            EXPECT_EQ(slices[i].typeData[kArcVRadius], radii[i]) << i;
            EXPECT_EQ(slices[i].typeData[kArcEndAngle], ends[i]) << i;
            // The colour follows the slice number alone, so a category has the same colour in
            // every ring.
            EXPECT_EQ(+slices[i].attr.graphic.fillColor, 1 + int(i % 2)) << "the slice's record, " << i;
        }
    }
}

TEST(PieSlices, ASeriesShorterThanTheCategoriesStillMakesItsSlices)
{
    PieChart pie;
    // Series 1 holds 1, 1, 2 and series 2 holds 1, 1, 1. Cutting the 2 from series 1 changes its
    // sum from 4 to 2, so the first slice ends at 46080 instead of 23040.
    pie.Setup(kChartTypeStackedPie, {{1, 1}, {1, 1}, {2, 1}});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // Series 1 is given only its first two cells.
    Handle gather = pie.chart.book.Book().gatherList;
    const int16_t sheet = pie.chart.book.Sheet(0).id;
    const int16_t range[7] = {1, sheet, 0, 1, 1, 2, 1};
    ASSERT_EQ(SetListItem(gather, GetItemOffset(gather, 0, int16_t(-test_support::BuiltChart::kId)), 0x1001, range,
                          sizeof range),
              noErr);
    // Torn down and set up again after the range has been replaced and before the slices are
    // built, in that order.
    DeleteSlick();
    ASSERT_EQ(InitSlick(test_support::BuiltChart::kId, 1), noErr);
    SliceBuildRec build = PieChart::Build();
    ASSERT_EQ(BuildPieSlices(&build), noErr);
    // Ring 1 is the inner ring and the shortened series.
    std::vector<ElementRec> inner;
    for (const ElementRec& e : pie.Slices())
        if (e.category == 1)
            inner.push_back(e);
    ASSERT_EQ(inner.size(), 2u);
    EXPECT_EQ(inner[0].typeData[kArcEndAngle], 46080) << "halves of the sum of what the series has";
    EXPECT_EQ(inner[1].typeData[kArcEndAngle], 92160);
    // Two slices in the inner ring and three in the outer one.
    EXPECT_EQ(pie.Slices().size(), 5u) << "the full outer ring too";
}

TEST(PieSlices, ExplodedSlicesMoveAlongTheirMidAngleStretchedWithTheFrame)
{
    // Two halves: slice 1's mid angle is three o'clock. A 10-point explode moves it 10 points right on a
    // square frame, 16 on a frame 400 points wide and 250 high (the inner square mapped onto the frame).
    const LargeRectRec wide = {12800, 12800, 76800, 12800 + 102400};
    // The wide frame is 102400 across and its inner square 64000, a stretch of 1.6, so 2560
    // becomes 4096. Its centre lies at 12800 + 51200 = 64000. A null frame leaves Setup its
    // default square one.
    struct Case { const LargeRectRec* frame; int32_t explode, dh; int32_t centreV, centreH; };
    const Case cases[] = {
        {nullptr, 2560, 2560, 44800, 44800},
        {&wide, 2560, 4096, 44800, 64000},
        {nullptr, 0, 0, 44800, 44800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("explode " + std::to_string(c.explode) + (c.frame ? " wide" : " square"));
        PieChart pie;
        pie.Setup(kChartTypePie, {{1}, {1}}, c.frame);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        PieTopFaceRec face{};
        face.graphic.fillColor = 1;
        face.explode = c.explode;
        // Stored for slice 1 only and before the build; slice 2 shows that its neighbour's explode
        // does not move it.
        PieChart::Store(int16_t(-kPartPieTopFace33), 1, 0, face);
        SliceBuildRec build = PieChart::Build();
        ASSERT_EQ(BuildPieSlices(&build), noErr);
        // Copied before the move, so that the shift of the rectangles can be measured against it.
        const std::vector<ElementRec> before = pie.Slices();
        ASSERT_EQ(MoveAllTopFaces(), noErr);
        const std::vector<ElementRec> after = pie.Slices();
        ASSERT_EQ(after.size(), 2u);
        // At three o'clock the whole shift is horizontal, so the vertical centre stays put.
        EXPECT_EQ(after[0].origin.v, c.centreV);
        EXPECT_EQ(after[0].origin.h, c.centreH + c.dh);
        EXPECT_EQ(after[0].bounds.left, before[0].bounds.left + c.dh) << "the bounds move with the centre";
        EXPECT_EQ(after[0].bounds.top, before[0].bounds.top);
        EXPECT_EQ(after[0].defRect.right, before[0].defRect.right + c.dh);
        EXPECT_EQ(after[1].origin.v, c.centreV) << "slice 2 is not exploded";
        EXPECT_EQ(after[1].origin.h, c.centreH);
    }
}

TEST(PieSlices, InnerSquareIsTheLargestSquareCentredInThePlotFrame)
{
    struct Case { LargeRectRec frame, square; };
    // Rectangles are top, left, bottom, right. In the 301 wide frame the spare 201 halves to 100,
    // so the odd unit ends up on the right. An empty frame gives an empty square at the same
    // place.
    const Case cases[] = {
        {{0, 0, 100, 300}, {0, 100, 100, 200}},
        {{0, 0, 301, 100}, {100, 0, 200, 100}},
        {{10, 20, 10, 20}, {10, 20, 10, 20}},
    };
    for (const Case& c : cases) {
        // GetInnerSquare takes its frame from the global chart, so no chart has to be built here.
        theChart.plotFrame = c.frame;
        LargeRectRec square{};
        GetInnerSquare(&square);
        EXPECT_EQ(square.top, c.square.top);
        EXPECT_EQ(square.left, c.square.left);
        EXPECT_EQ(square.bottom, c.square.bottom);
        EXPECT_EQ(square.right, c.square.right);
    }
    // Clears the global for the tests that follow. The checks in the loop are all non-fatal, so
    // this line is reached even when one fails.
    theChart = ChartListRec{};
}

TEST(PieSlices, ElementWalksVisitOnePartOfEitherSignInDisplayOrder)
{
    PieChart pie;
    pie.Setup(kChartTypePie, {{1}, {2}});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // An arc like the slices but of part 34, added ahead of them: the walk has to skip it by its
    // part id, as its type does not tell it apart.
    const int16_t other = NewChartElement(kDrawingTypeArc);
    ASSERT_GE(other, 0);
    SetChartInfo(other, 34, 0, 0);
    SliceBuildRec build = PieChart::Build();
    ASSERT_EQ(BuildPieSlices(&build), noErr);
    // Added after the build and with the positive part id, so it comes last; series 9 makes it
    // easy to recognise.
    const int16_t positive = NewChartElement(kDrawingTypeArc);
    ASSERT_GE(positive, 0);
    SetChartInfo(positive, kPartPieTopFace33, 9, 0);

    std::vector<int16_t> seen;
    ElementRec e{};
    int16_t index = -1;
    // The walk starts with the positive id and goes on with the negative one, and has to find both
    // kinds either way. GetNextElement continues from the index the previous call left, so index
    // must not be changed in the loop. A result other than 0 ends it.
    for (int16_t end = GetFirstElement(theEHH, &e, &index, kPartPieTopFace33); end == 0;
         end = GetNextElement(theEHH, &e, &index, -kPartPieTopFace33)) {
        EXPECT_EQ(e.partId, ElementAt(theEHH, index)->partId) << "the copy is the element at the index";
        seen.push_back(e.series);
    }
    // The built slices 1 and 2 come first, then the added element, and part 34 does not appear.
    EXPECT_EQ(seen, (std::vector<int16_t>{1, 2, 9}));
    EXPECT_EQ(GetFirstElement(theEHH, &e, &index, 35), 1) << "no such part";
}

}  // namespace
