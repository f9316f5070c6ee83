// TernaryChartsTest.cpp - ternary charts: the fractions of a point's values, where a point lands, which axis
// lies on which side in each orientation, the shared axis scale, drop lines, tick labels and titles, and
// triangles that place nothing.
#include "chart/special/TernaryFrame.h"
#include "chart/special/TernaryLabels.h"
#include "chart/special/TernaryPoints.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/TickLists.h"
#include "tests/chart/special/SpecialCharts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

using test_support::BuildSets;
using test_support::BuiltChart;
using test_support::SheetCell;
using test_support::StoreBefore;
using test_support::Stored;

// The default plot frame: top 12800, left 12800, bottom 76800, right 76800; the apex in the middle.
constexpr LargePointRec kA{12800, 44800}, kB{76800, 76800}, kC{76800, 12800};

// The record starts zeroed, so whatever a test does not pass stays 0. Tests hand it to
// StoreBefore, which puts it in place ahead of the build that reads it.
TernaryOptionsRec Options(int16_t arrangement, uint32_t flags)
{
    TernaryOptionsRec options{};
    options.arrangement = arrangement;
    options.flags = flags;
    return options;
}

// The fractions of one point: the side values in side order, under the arrangement's selectors.
struct FractionCase {
    // Becomes the global ternaryPercent for the case: two sides then hold given fractions and the
    // third is derived from them.
    bool percent;
    // Decides which side is the derived one in the percent rows: side 1 under arrangement 2, side
    // 3 under arrangement 1.
    int16_t arrangement;
    // The entry of a derived side is 0 here and must not show up in the answer.
    double a, b, c;
    int16_t answer;   // 0 placed, 1 not
    // Compared only when answer is 0; the zeros in the refused rows are filler.
    double p, q, r;
    const char* why;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// In the first row the sum is 4, so 2, 1, 1 become 0.5, 0.25, 0.25. In the third, side 1 is 1 -
// 0.2 - 0.3 = 0.5.
constexpr FractionCase kFractions[] = {
    {false, 1, 2, 1, 1, 0, 0.5, 0.25, 0.25, "shares of the sum"},
    {false, 1, 0, 0, 5, 0, 0, 0, 1, "all of the third component"},
    {true, 2, 0, 0.2, 0.3, 0, 0.5, 0.2, 0.3, "side 1 derived: what the two given leave"},
    {true, 1, 0.25, 0.5, 0, 0, 0.25, 0.5, 0.25, "side 3 derived"},
    {true, 1, 0.6, kNaN, 0, 1, 0, 0, 0, "a given fraction not a number"},
    {false, 1, 1, kNaN, 1, 1, 0, 0, 0, "a value not a number"},
};

TEST(TernaryPoints, FractionsOfAPointsValues)
{
    for (const FractionCase& c : kFractions) {
        SCOPED_TRACE(c.why);
        TernaryBuildRec build{};
        // The selectors have to be filled before the fractions are asked for, since they carry the
        // arrangement into the calculation.
        TernarySelectors(c.arrangement, false, build.selectors);
        const double values[3] = {c.a, c.b, c.c};
        for (int i = 0; i < 3; ++i) {
            // Even a NaN goes in as a number cell, so those rows are refused for their value and
            // not for an empty cell.
            build.sideValues[i].flags = kCellNumber;
            build.sideValues[i].n.number = values[i];
        }
        // No build runs here to set the global, so the test sets it by hand.
        ternaryPercent = c.percent ? 1 : 0;
        // No fraction is -1, so an output left unwritten fails the comparisons below.
        double p = -1, q = -1, r = -1;
        EXPECT_EQ(GetTernaryPercentage(&build, &p, &q, &r), +c.answer);
        // Cleared ahead of the continue: below it, a refused percent row would leave the flag set
        // for whatever runs next.
        ternaryPercent = 0;
        if (c.answer != 0)
            continue;
        EXPECT_DOUBLE_EQ(p, c.p);
        EXPECT_DOUBLE_EQ(q, c.q);
        EXPECT_DOUBLE_EQ(r, c.r);
    }
}

// A category that cannot be placed has no symbol, so the size of this list tells how many points
// were placed.
std::vector<ElementRec> Symbols(const BuiltChart& chart)
{
    return chart.ElementsOf(-kPartSymbol21);
}

// Categories count from 1. The pointer leads into the caller's vector, so that vector must be a
// named one that outlives it; null means the category has no point, and callers assert on it
// before reading.
const ElementRec* SymbolOf(const std::vector<ElementRec>& symbols, int16_t category)
{
    for (const ElementRec& e : symbols)
        if (e.category == category)
            return &e;
    return nullptr;
}

// Where points land: the three values as shares, a vertex for one component alone, and no point for values
// that cannot be shares (all zero, negative, missing) or fractions past 1 in the percent form.
TEST(TernaryPoints, PointsLandWhereTheirSharesMeet)
{
    BuiltChart chart;
    // Each inner list is one category. Its first value pulls the point towards B, the second
    // towards C and the third towards A, so (2, 1, 1) has shares of 0.5 B, 0.25 C and 0.25 A.
    ASSERT_EQ(BuildSets(chart, kChartTypeTernary,
                        {{2.0, 1.0, 1.0}, {0.0, 0.0, 5.0}, {0.0, 0.0, 0.0}, {1.0, -1.0, 2.0}, {1.0, SheetCell(), 2.0},
                         {1.0, 1.0, 1.0 - 5e-9}, {0.0, 4.0, 0.0}},
                        3),
              noErr);
    const std::vector<ElementRec> symbols = Symbols(chart);
    ASSERT_EQ(symbols.size(), 4u) << "categories 3, 4 and 5 have no point";
    const ElementRec* first = SymbolOf(symbols, 1);
    ASSERT_TRUE(first);
    // 0.25 A + 0.5 B + 0.25 C, to a unit or two of the intersection's rounding.
    EXPECT_NEAR(first->origin.v, 0.25 * kA.v + 0.5 * kB.v + 0.25 * kC.v, 2);
    // With these vertices the expected point is v = 3200 + 38400 + 19200 = 60800 and h = 11200 +
    // 38400 + 3200 = 52800.
    EXPECT_NEAR(first->origin.h, 0.25 * kA.h + 0.5 * kB.h + 0.25 * kC.h, 2);
    const ElementRec* apex = SymbolOf(symbols, 2);
    ASSERT_TRUE(apex);
    // A point on a vertex is held to the exact coordinates, without the tolerance of 2 that the
    // inner point gets.
    EXPECT_EQ(+apex->origin.v, +kA.v);
    EXPECT_EQ(+apex->origin.h, +kA.h);
    // The third value is 5e-9 short of the others, so the shares are a hair off one third each;
    // the point must still be found.
    EXPECT_TRUE(SymbolOf(symbols, 6)) << "three equal shares";
    const ElementRec* vertexC = SymbolOf(symbols, 7);
    ASSERT_TRUE(vertexC);
    EXPECT_EQ(+vertexC->origin.v, +kC.v) << "the second component alone sits on C";
    EXPECT_EQ(+vertexC->origin.h, +kC.h);

    BuiltChart percent;
    // The percent form takes two values per category and derives the last: (0.2, 0.3) leaves 0.5,
    // while (0.6, 0.5) would leave -0.1. The third row falls short of 1 by 5e-9, inside the 1e-8
    // margin.
    ASSERT_EQ(BuildSets(percent, kChartTypeTernary2, {{0.2, 0.3}, {0.6, 0.5}, {1.0 - 5e-9, 0.0}}, 2), noErr);
    const std::vector<ElementRec> marks = Symbols(percent);
    ASSERT_EQ(marks.size(), 2u) << "0.6 + 0.5 passes 1: no point";
    const ElementRec* snapped = SymbolOf(marks, 3);
    ASSERT_TRUE(snapped);
    EXPECT_EQ(+snapped->origin.v, +kB.v) << "a fraction within 1e-8 of 1 sits on its vertex";
    EXPECT_EQ(+snapped->origin.h, +kB.h);
    // A flag left set would make the next normal build read its values as given fractions.
    EXPECT_EQ(ternaryPercent, 0);
}

TEST(TernaryPoints, TheShownValueOfThePercentFormShowsTheDerivedComponent)
{
    BuiltChart chart;
    ASSERT_EQ(BuildSets(chart, kChartTypeTernary2, {{0.2, 0.3}}, 2,
                        [](BuiltChart& c) {
                            StoreBefore(c, kPartTernaryOptions, 0, Options(2, 0));   // axis 5 on side 1
                            // Starts from the record already there, so only the two fields set
                            // below differ from it.
                            ShowValuesRec labels = test_support::RecordBefore<ShowValuesRec>(c, kPartSymbolLabels, 0);
                            labels.position = 2;
                            labels.content = 1;
                            StoreBefore(c, kPartSymbolLabels, 0, labels);
                        }),
              noErr);
    const std::vector<ElementRec> values = chart.ElementsOf(-kPartShowValues45);
    ASSERT_EQ(values.size(), 1u);
    Handle record = GetLabelRecord(&values[0]);
    ASSERT_TRUE(record);
    // The text follows a fixed-size header and its length is the handle size less that header. It
    // is copied into the string before the handle is disposed of.
    const std::string text(*record + kLabelTextHeaderSize, size_t(GetHandleSize(record) - kLabelTextHeaderSize));
    DisposeHandle(record);
    // The values by axis: 0.2 (axis 1), 0.3 (axis 3), then the derived 0.5 of axis 5.
    EXPECT_NE(text.find("0.2"), std::string::npos) << text;
    EXPECT_NE(text.find("0.3"), std::string::npos) << text;
    EXPECT_NE(text.find("0.5"), std::string::npos) << text;
}

TEST(TernaryPoints, ATriangleWithoutWidthPlacesNothing)
{
    TernaryBuildRec build{};
    const LargePointRec top{0, 100}, bottom{1000, 100};
    // The six entries are three sides of two end points each. All share h = 100, and the middle
    // side has no length at all, so the lines cannot meet in one place.
    const LargePointRec sides[6] = {top, bottom, bottom, bottom, bottom, top};
    std::memcpy(build.sides, sides, sizeof sides);
    LargePointRec position{-1, -1};
    EXPECT_EQ(FindLinesAndIntersect(&build, 0.5, 0.25, 0.25, &position), 1);
    EXPECT_EQ(+position.v, -1) << "no place";
    // Starting at -1 shows that the 0 expected next was really written.
    int32_t distance = -1;
    FindTheDistance(top, bottom, LargePointRec{500, 900}, &distance);
    EXPECT_EQ(distance, 0) << "a side straight up and down: no division";
    // Points are given as v, h: this side runs level at v = 0, and a point at v = 300 is 300 away
    // from it.
    FindTheDistance(LargePointRec{0, 0}, LargePointRec{0, 1000}, LargePointRec{300, 500}, &distance);
    EXPECT_EQ(distance, 300);
}

// Arrangement 1: axis 1 from the apex down the right side, axis 3 along the base from right to left, axis 5
// up the left side; switched, each axis keeps its side and runs the other way. Values outside 1-6 count as 1.
TEST(TernaryFrame, EachArrangementPutsItsAxesOnTheirSides)
{
    struct Case {
        uint32_t generalFlags;
        int16_t arrangement;
        // These rectangles are directed segments: top and left are the axis's start, bottom and
        // right its end. Bottom may therefore be smaller than top, and the order of the two ends
        // is part of what is tested.
        LargeRectRec axis1, axis3, axis5;
    };
    const Case cases[] = {
        {0, 1, {kA.v, kA.h, kB.v, kB.h}, {kB.v, kB.h, kC.v, kC.h}, {kC.v, kC.h, kA.v, kA.h}},
        {0, 7, {kA.v, kA.h, kB.v, kB.h}, {kB.v, kB.h, kC.v, kC.h}, {kC.v, kC.h, kA.v, kA.h}},
        {kGeneralFlagAxesSwitched, 1, {kB.v, kB.h, kA.v, kA.h}, {kC.v, kC.h, kB.v, kB.h}, {kA.v, kA.h, kC.v, kC.h}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.arrangement) + (c.generalFlags ? " switched" : ""));
        BuiltChart chart;
        ASSERT_EQ(BuildSets(chart, kChartTypeTernary, {{1.0, 1.0, 1.0}}, 3,
                            [&](BuiltChart& b) {
                                test_support::ChangeGeneral(b, c.generalFlags);
                                StoreBefore(b, kPartTernaryOptions, 0, Options(c.arrangement, 0));
                            }),
                  noErr);
        const std::vector<ElementRec> lines = chart.ElementsOf(-kPartAxis);
        ASSERT_EQ(lines.size(), 3u);
        for (const ElementRec& e : lines) {
            // Any series other than 1 and 3 is compared with axis 5, so a stray axis number shows
            // up as wrong coordinates.
            const LargeRectRec& want = e.series == 1 ? c.axis1 : e.series == 3 ? c.axis3 : c.axis5;
            EXPECT_EQ(+e.defRect.top, +want.top) << "axis " << e.series;
            EXPECT_EQ(+e.defRect.left, +want.left) << "axis " << e.series;
            EXPECT_EQ(+e.defRect.bottom, +want.bottom) << "axis " << e.series;
            EXPECT_EQ(+e.defRect.right, +want.right) << "axis " << e.series;
        }
        // The same three answers are expected with and without the switch, because switching
        // reverses an axis's direction and not its side. The first argument numbers the sides
        // left, right, base, while the answer is an axis number.
        GeneralRec general{};
        general.flags = c.generalFlags;
        EXPECT_EQ(FindCorrectTernarySide(1, &general), 5) << "the left side";
        EXPECT_EQ(FindCorrectTernarySide(2, &general), 1) << "the right side";
        EXPECT_EQ(FindCorrectTernarySide(3, &general), 3) << "the base";
    }
}

TEST(TernaryFrame, AnOddFrameWidthTruncatesTheApexAndDataOnlyBuildsThePointsAlone)
{
    BuiltChart chart;
    ASSERT_EQ(BuildSets(chart, kChartTypeTernary, {{1.0, 2.0, 3.0}}, 3,
                        [](BuiltChart& b) {
                            test_support::ChangeGeneral(b, kGeneralFlagDataOnly | kGeneralFlagNoLegend);
                            // One unit more on the left makes left + right odd: 12801 + 76800 =
                            // 89601, whose half is 44800.5.
                            b.record.plotFrame = LargeRectRec{12800, 12801, 76800, 76800};
                        }),
              noErr);
    const std::vector<ElementRec> all = chart.Elements();
    // Reports each unexpected part by number instead of stopping at the first.
    for (const ElementRec& e : all)
        if (e.partId != -kPartSymbol21)
            ADD_FAILURE() << "data only, yet part " << e.partId;
    ASSERT_EQ(Symbols(chart).size(), 1u);

    // InitTriPoints gets only the build record and takes the frame from the current chart, so the
    // chart has to be made current first.
    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    TernaryBuildRec build{};
    ASSERT_EQ(InitTriPoints(&build), noErr);
    // Entry 0 is the apex, the start of side 1; integer division gives 44800.
    EXPECT_EQ(+build.sides[0].h, (12801 + 76800) / 2);
}

TEST(TernaryFrame, AxesThreeAndFiveShareAxisOnesScaleAndKeepTheirLines)
{
    BuiltChart chart;
    ASSERT_EQ(BuildSets(chart, kChartTypeTernary, {{1.0, 2.0, 3.0}}, 3,
                        [](BuiltChart& b) {
                            AxisRec axis1 = test_support::RecordBefore<AxisRec>(b, -kPartAxis, 1);
                            // Only axis 1 is given the new scale; the loop after the build looks
                            // for it on the other two.
                            axis1.omega.value = 100.0;
                            axis1.majorStep.value = 25.0;
                            StoreBefore(b, -kPartAxis, 1, axis1);
                            AxisRec axis5 = test_support::RecordBefore<AxisRec>(b, -kPartAxis, 5);
                            axis5.graphic.lineColor = 77;
                            StoreBefore(b, -kPartAxis, 5, axis5);
                        }),
              noErr);
    for (int16_t axis : {3, 5}) {
        const AxisRec record = Stored<AxisRec>(-kPartAxis, axis);
        EXPECT_EQ(+record.omega.value, 100.0) << axis;
        EXPECT_EQ(+record.majorStep.value, 25.0) << axis;
        // Sharing the scale must not carry axis 1's number along.
        EXPECT_EQ(+record.axisNumber, axis);
    }
    EXPECT_EQ(+Stored<AxisRec>(-kPartAxis, 5).graphic.lineColor, 77) << "its own line";
}

// Drop lines: three segments in one polyline, each from its foot on a side to the point.
TEST(TernaryPoints, DropLinesRunFromTheSidesToThePoint)
{
    BuiltChart chart;
    ASSERT_EQ(BuildSets(chart, kChartTypeTernary, {{2.0, 1.0, 1.0}}, 3,
                        [](BuiltChart& b) {
                            StoreBefore(b, kPartTernaryOptions, 0, Options(1, kTernaryFlagDropLines));
                        }),
              noErr);
    const std::vector<ElementRec> drops = chart.ElementsOf(-kPartBox67);
    ASSERT_EQ(drops.size(), 1u);
    const ElementRec point = Symbols(chart).at(0);
    // The points come in pairs, foot first: entries 0, 2 and 4 lie on sides 1, 2 and 3, and
    // entries 1, 3 and 5 repeat the symbol's origin.
    const std::vector<LargePointRec> points = chart.Points(drops[0]);
    ASSERT_EQ(points.size(), 6u);
    // Same side order as the polyline's pairs. None of these sides is straight up and down, so
    // FindTheDistance does not give its fixed 0 for them.
    const LargePointRec sides[3][2] = {{kA, kB}, {kB, kC}, {kC, kA}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("side " + std::to_string(k + 1));
        EXPECT_EQ(+points[2 * k + 1].v, +point.origin.v);
        EXPECT_EQ(+points[2 * k + 1].h, +point.origin.h);
        int32_t distance = -1;
        FindTheDistance(sides[k][0], sides[k][1], points[2 * k], &distance);
        EXPECT_LE(distance, 1) << "the foot lies on its side";
    }
    EXPECT_EQ(+drops[0].category, 1);
}

// Tick labels stand at the major ticks and are numbered by tick-list entry, minor ticks included. A side
// whose labels are hidden gets none, and its title stands 16 points from the side.
TEST(TernaryLabels, LabelsCountEveryTickAndAHiddenSideKeepsItsTitleClose)
{
    BuiltChart chart;
    ASSERT_EQ(BuildSets(chart, kChartTypeTernary, {{1.0, 2.0, 3.0}}, 3,
                        [](BuiltChart& b) {
                            StoreBefore(b, kPartTernaryOptions, 0, Options(1, 0));
                            LabelInfoRec info = test_support::RecordBefore<LabelInfoRec>(b, -kPartLabelInfo, 5);
                            info.titleRotation = 1;
                            info.labelRotation = 6;
                            StoreBefore(b, -kPartLabelInfo, 5, info);
                            AxisTitlesRec title{};
                            // Fills in the text attributes of the zeroed record before the title
                            // string is added.
                            GetDefaultText(&title.text);
                            std::strcpy(title.title, "Sand");
                            StoreBefore(b, -kPartAxisTitles42, 5, title);
                        }),
              noErr);
    std::vector<int16_t> numbers;
    for (const ElementRec& e : chart.ElementsOf(-kPartTickLabel44)) {
        EXPECT_NE(+e.series, 5) << "axis 5's labels are hidden";
        if (e.series == 1)
            numbers.push_back(e.category);
    }
    // Labels at 0, 0.2, 0.4, 0.6, 0.8 and 1.
    ASSERT_EQ(numbers.size(), 6u) << "0 to 1 by 0.2";
    EXPECT_EQ(numbers[0], 1);
    // If only major ticks were counted, the second label would be number 2.
    EXPECT_GT(numbers[1], 2) << "the minor entries between count";

    const std::vector<ElementRec> titles = chart.ElementsOf(-kPartAxisTitles42);
    ASSERT_EQ(titles.size(), 1u);
    // Upright beside the left side: its right edge 4096 out from the side's middle, square to the side.
    const double mv = (kC.v + kA.v) / 2.0, mh = (kC.h + kA.h) / 2.0;
    // The side's direction turned by a right angle, pointing up and left, out of the triangle:
    // (-32000, -64000) with length about 71554. 4096 units along it move 1832 up and 3664 left
    // from the middle (44800, 28800), so the right edge belongs near h = 25136.
    const double nv = double(kC.h) - kA.h, nh = double(kA.v) - kC.v, len = std::hypot(nv, nh);
    EXPECT_NEAR(titles[0].defRect.right, mh + 4096 * nh / len, 2);
    // The height is checked only loosely: the title's middle may be off by up to its own height.
    EXPECT_NEAR(titles[0].bounds.top + (titles[0].bounds.bottom - titles[0].bounds.top) / 2.0, mv + 4096 * nv / len,
                titles[0].bounds.bottom - titles[0].bounds.top);
}

TEST(TernaryFrame, ThePercentFormEndsWithItsBuildWhateverItsEnd)
{
    // (0.6, 0.5, 1) is no pair of fractions, but shares of a sum: a point of the normal form.
    BuiltChart chart;
    ASSERT_EQ(BuildSets(chart, kChartTypeTernary, {{0.6, 0.5, 1.0}}, 3), noErr);
    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    // Kept so that the chart's own element table can be put back after the forced failure.
    const ElementTableHandle table = theEHH;
    theEHH = ElementTableHandle{};   // no element can be had: the percent-form build fails at its back
    EXPECT_EQ(BuildTernary2Chart(), kChartErrNoMemory);
    // The check above is an EXPECT, so this runs even if it fails; without the table the rebuild
    // could not get its elements.
    theEHH = table;
    EXPECT_EQ(ternaryPercent, 0);
    EXPECT_EQ(chart.Rebuild(), noErr);
    // This proves the flag is clear: read as fractions, 0.6 + 0.5 = 1.1 would leave no point,
    // while as shares of 2.1 the values give one.
    EXPECT_EQ(Symbols(chart).size(), 1u);
}

}  // namespace
