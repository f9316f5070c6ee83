// LinesTest.cpp - series lines: points at their values on the built axes, gaps, steps, clipping to the
// segment being drawn, broken value axes and overlays.
#include "chart/types2d/Lines.h"

#include "chart/engine/ChartBuild.h"
#include "chart/types2d/Overlay.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "tests/chart/types2d/LineCharts.h"

#include <gtest/gtest.h>

namespace {

using test_support::BuildPrepared;
using test_support::BuiltAxis;
using test_support::BuiltChart;
using test_support::ChangeGeneral;
using test_support::LargeH;
using test_support::LargeV;
using test_support::SheetCell;
using test_support::StoreBefore;

// Points as (v, h) pairs, so that lists of them compare and print.
using Point = std::pair<int32_t, int32_t>;
using Points = std::vector<Point>;

Points AsPairs(const std::vector<LargePointRec>& points)
{
    Points out;
    for (const LargePointRec& p : points)
        out.push_back({p.v, p.h});
    return out;
}

// The points of the one series line of a series.
Points LineOf(const BuiltChart& chart, int16_t series)
{
    // A series can have more than one line element, as on a broken axis. This returns the first,
    // or an empty list when there is none, so a test that expects several reads ElementsOf itself.
    for (const ElementRec& e : chart.ElementsOf(int16_t(-kPartLine22)))
        if (e.series == series)
            return AsPairs(chart.Points(e));
    return {};
}

Point At(double x, double y)
{
    // The arguments are (category position, value) but the result is (v, h), so they swap: At(0.5,
    // 1) is {LargeV(1), LargeH(0.5)}.
    return {LargeV(y), LargeH(x)};
}

TEST(Lines, SegmentsAreClippedToTheRectangle)
{
    struct Case {
        Point a, b;
        int32_t clipFlag;
        Points want;
        const char* why;
    };
    // Top 10, left 0, bottom 50, right 100, all inclusive. The diagonal from (0, 0) to (100, 100)
    // enters at v 10 and leaves at v 50, hence (10, 10) to (50, 50). The ends (0, 200) and (60,
    // 260) have clip codes 10 and 6; both contain the right-hand bit 2, so nothing is added. In
    // the last two rows the difference between the ends, 2^32 - 1, does not fit in 32 bits.
    const LargeRectRec clip = {10, 0, 50, 100};
    const Case cases[] = {
        {{0, 0}, {100, 100}, 1, {{10, 10}, {50, 50}}, "both ends cut, top then bottom"},
        {{0, 0}, {100, 100}, 0, {{0, 0}, {100, 100}}, "without the flag the segment stays whole"},
        {{20, 10}, {40, 90}, 1, {{20, 10}, {40, 90}}, "inside: unchanged"},
        {{0, 0}, {5, 100}, 1, {}, "wholly above: nothing"},
        {{20, -50}, {20, 50}, 1, {{20, 0}, {20, 50}}, "cut at the left edge"},
        {{30, 50}, {30, 150}, 1, {{30, 50}, {30, 100}}, "cut at the right edge"},
        {{0, 200}, {60, 260}, 1, {}, "outside on two sides, one shared"},
        {{INT32_MIN, 50}, {INT32_MAX, 50}, 1, {{10, 50}, {50, 50}}, "ends a whole 32-bit range apart"},
        {{20, INT32_MIN}, {20, INT32_MAX}, 1, {{20, 0}, {20, 100}}, "the same across"},
    };
    for (const Case& c : cases) {
        StartPolyList();
        const int32_t item = OpenPolyListItem();
        ASSERT_GE(item, 0);
        EXPECT_EQ(ClipAndAddPolyList(c.a.first, c.a.second, c.b.first, c.b.second, &clip, c.clipFlag), noErr) << c.why;
        Points got;
        uint16_t n = 0;
        // An item is a 16-bit point count followed by 8-byte points, addressed by its byte offset.
        // The points start 2 bytes in, so they are copied out rather than read through a cast
        // pointer. A segment wholly clipped away leaves the count at 0.
        std::memcpy(&n, *currentList + item, 2);
        for (uint16_t i = 0; i < n; ++i) {
            LargePointRec p;
            std::memcpy(&p, *currentList + item + 2 + 8 * i, sizeof p);
            got.push_back({p.v, p.h});
        }
        ClosePolyListItem();
        EXPECT_EQ(got, c.want) << c.why;
        // EndPolyList hands the list over, so the test disposes of it; the item has to be closed
        // first.
        DisposeHandle(EndPolyList());
    }
}

TEST(Lines, ClipCodesSayWhereAPointLies)
{
    const LargeRectRec clip = {10, 0, 50, 100};
    struct Case { int32_t v, h; int16_t code; };
    // The bits are 1 left, 2 right, 4 below and 8 above, and they add up at corners: (60, -5) is
    // below and left, 4 + 1 = 5, and (0, 200) is above and right, 8 + 2 = 10. Points exactly on an
    // edge, such as (10, 0) and (50, 100), count as inside.
    for (const Case& c : {Case{20, 50, 0}, Case{20, -1, 1}, Case{20, 101, 2}, Case{51, 50, 4}, Case{9, 50, 8},
                          Case{60, -5, 5}, Case{0, 200, 10}, Case{10, 0, 0}, Case{50, 100, 0}}) {
        int16_t code = -1;
        GetClipCode(c.v, c.h, &code, &clip);
        EXPECT_EQ(code, c.code) << c.v << ", " << c.h;
    }
}

TEST(Lines, ALineJoinsItsValuesInTheMiddleOfTheirCategories)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(3, {{1.0, 4.0}, {2.0, 6.0}, {3.0, 5.0}}), noErr);
    ASSERT_EQ(chart.ElementsOf(int16_t(-kPartLine22)).size(), 2u);
    // One pair of points per segment: 0.5 to 1.5, then 1.5 to 2.5.
    EXPECT_EQ(LineOf(chart, 1), (Points{At(0.5, 1), At(1.5, 2), At(1.5, 2), At(2.5, 3)}));
    EXPECT_EQ(LineOf(chart, 2), (Points{At(0.5, 4), At(1.5, 6), At(1.5, 6), At(2.5, 5)}));
    for (const ElementRec& e : chart.ElementsOf(int16_t(-kPartLine22))) {
        EXPECT_EQ(+e.type, kDrawingTypeCPolyLine);
        EXPECT_EQ(+e.flags & (kElemFlagPolyList | kElemFlagDataPart), kElemFlagPolyList | kElemFlagDataPart);
        EXPECT_EQ(+e.category, 0);
        LineRec format{};
        // Colours are compared with the stored format of the same series, so a line drawn with
        // another series' pen fails even though its points are right.
        EXPECT_LE(GetFormat(int16_t(-kPartLine22), e.series, 0, &format, sizeof format), 0);
        EXPECT_EQ(+e.attr.graphic.lineColor, +format.graphic.lineColor) << "pen colour of series " << e.series;
        EXPECT_EQ(+e.attr.graphic.fillColor, +format.graphic.fillColor);
    }
    // The series start at 1 and 4, so equal heights would mean that both lookups found the same
    // line.
    EXPECT_NE(+LineOf(chart, 1)[0].first, +LineOf(chart, 2)[0].first);
}

TEST(Lines, AMissingValueBreaksTheLineUnlessGapsAreJoined)
{
    // The default cell is the missing value, at category 2. Its neighbours sit at 0.5 and 2.5:
    // unjoined, the 1.0 has no partner and drops out; joined, one segment spans 0.5 to 2.5.
    const std::vector<std::vector<SheetCell>> values = {{1.0}, {SheetCell()}, {3.0}, {4.0}};
    for (uint32_t flags : {0u, uint32_t(kGeneralFlagJoinGaps)}) {
        BuiltChart chart;
        chart.Prepare(3, values);
        ChangeGeneral(chart, flags);
        ASSERT_EQ(BuildPrepared(chart), noErr);
        const Points line = LineOf(chart, 1);
        if (flags) {
            EXPECT_EQ(line, (Points{At(0.5, 1), At(2.5, 3), At(2.5, 3), At(3.5, 4)})) << "one segment over the gap";
        } else {
            EXPECT_EQ(line, (Points{At(2.5, 3), At(3.5, 4)})) << "no segment across the gap";
        }
    }
    // Here both values border the gap and have no other neighbour, so no segment exists, and not
    // even an empty element may remain.
    BuiltChart lonely;
    lonely.Prepare(3, {{1.0}, {SheetCell()}, {3.0}});
    ASSERT_EQ(BuildPrepared(lonely), noErr);
    EXPECT_TRUE(lonely.ElementsOf(int16_t(-kPartLine22)).empty()) << "single points make no line";
}

TEST(Lines, StepsGoInAxisParallelLegs)
{
    // Step charts place category c at c on the horizontal axis (the steps run over whole categories).
    struct Case { uint32_t style; const char* name; };
    for (const Case& c : {Case{kStepPre, "pre"}, Case{kStepPost, "post"}, Case{kStepMiddle, "middle"},
                          Case{kStepNone, "none"}}) {
        BuiltChart chart;
        chart.Prepare(14, {{1.0}, {3.0}});
        const LineOptionsRec options{c.style};
        StoreBefore(chart, kPartLineOptions, 0, options);
        ASSERT_EQ(BuildPrepared(chart), noErr) << c.name;
        const Points line = LineOf(chart, 1);
        // h0 is one whole category before the first point, needed for the lead-in of the pre
        // style. Each leg is a pair of points: pre gives one leg for the first value and two for
        // the second, post two for each, middle three for each, which is why 12 points are
        // expected there.
        const int32_t h0 = LargeH(0), h1 = LargeH(1), h2 = LargeH(2);
        const int32_t v1 = LargeV(1), v3 = LargeV(3);
        switch (c.style) {
        case kStepPre:
            // A lead-in from one category earlier, then up at the previous point and across.
            EXPECT_EQ(line, (Points{{v1, h0}, {v1, h1}, {v1, h1}, {v3, h1}, {v3, h1}, {v3, h2}})) << c.name;
            break;
        case kStepPost:
            // A zero-length leg at the first point, then across and up at the new point.
            EXPECT_EQ(line, (Points{{v1, h1}, {v1, h1}, {v1, h1}, {v1, h1}, {v1, h1}, {v1, h2}, {v1, h2}, {v3, h2}}))
                << c.name;
            break;
        case kStepMiddle: {
            // The sum is taken in 64 bits, so it cannot overflow before it is halved.
            const int32_t m = int32_t((int64_t(h1) + h2) >> 1);
            ASSERT_EQ(line.size(), 12u) << c.name;
            EXPECT_EQ(Points(line.begin() + 6, line.end()),
                      (Points{{v1, h1}, {v1, m}, {v1, m}, {v3, m}, {v3, m}, {v3, h2}}))
                << "the riser halfway between the points";
            break;
        }
        default: EXPECT_TRUE(line.empty()) << c.name;
        }
    }
}

TEST(Lines, ABrokenValueAxisDrawsEachSegmentClippedToItsPart)
{
    BuiltChart chart;
    chart.Prepare(3, {{1.0}, {9.0}});
    AxisBreakRec axisBreak{};
    std::memset(&axisBreak, 0, sizeof axisBreak);
    // The break takes out the stretch from 4 to 6, and the values 1 and 9 lie on either side of
    // it, so the line has a part in both segments. The break record and an axis record with
    // breakCount 1 are both stored before the build.
    axisBreak.breakLow.value = 4;
    axisBreak.breakHigh.value = 6;
    axisBreak.position.value = 0.5;
    StoreBefore(chart, int16_t(-kPartAxisBreak), 1, axisBreak);
    AxisRec axis1{};
    ASSERT_LE(GetFormat(int16_t(-kPartAxis), 1, 0, &axis1, sizeof axis1), 0);
    axis1.breakCount = 1;
    StoreBefore(chart, int16_t(-kPartAxis), 1, axis1);
    ASSERT_EQ(BuildPrepared(chart), noErr);
    // One element per segment pair; each holds the part of the rising line inside its own segment.
    const std::vector<ElementRec> lines = chart.ElementsOf(int16_t(-kPartLine22));
    ASSERT_EQ(lines.size(), 2u);
    for (const ElementRec& e : lines) {
        const Points points = AsPairs(chart.Points(e));
        ASSERT_EQ(points.size(), 2u);
        // v grows downwards, so the first point, the lower one, has the larger v. The one-unit
        // allowance with a strict comparison lets a point lie exactly on the ends of the 0 to 10
        // axis.
        EXPECT_LT(+points[0].first, LargeV(0) + 1);
        EXPECT_GT(+points[1].first, LargeV(10) - 1);
        EXPECT_LE(+points[1].first, +points[0].first) << "the line rises";
    }
    EXPECT_NE(+AsPairs(chart.Points(lines[0]))[0].first, +AsPairs(chart.Points(lines[1]))[0].first);
    EXPECT_EQ(theGeneral.flags & kGeneralFlagClipBroken, 0u) << "the clip flag is put back";
}

TEST(Lines, ALineOverlayOnColumnsUsesItsOwnPassAxes)
{
    // Three series: the last is a line overlay drawn against the added value axis 2.
    BuiltChart chart;
    chart.Prepare(2, {{1.0, 2.0, 100.0}, {2.0, 3.0, 300.0}, {3.0, 4.0, 200.0}});
    const OverlayInfoRec overlay{kOverlayAddAxis2, 3, 3};
    StoreBefore(chart, kPartOverlayInfo, 0, overlay);
    GeneralRec overlayGeneral{};
    // The overlay's general record starts as a copy of the base chart's, so type and flags are the
    // only fields that differ.
    ASSERT_EQ(GetListItem(chart.record.formatList, 0, 1, &overlayGeneral, sizeof overlayGeneral), noErr);
    overlayGeneral.chartType = 3;
    overlayGeneral.flags = kGeneralFlagLines;
    StoreBefore(chart, kPartOverlayGeneral, 0, overlayGeneral);
    ASSERT_EQ(BuildPrepared(chart), noErr);
    const std::vector<ElementRec> lines = chart.ElementsOf(int16_t(-kPartLine22));
    ASSERT_EQ(lines.size(), 1u) << "only the overlay pass draws lines";
    EXPECT_EQ(+lines[0].series, 3);
    const AxisRec axis2 = BuiltAxis(2);
    const AxisRec axis3 = BuiltAxis(3);
    const double values[3] = {100, 300, 200};
    const Points points = AsPairs(chart.Points(lines[0]));
    ASSERT_EQ(points.size(), 4u);
    for (size_t i = 0; i < points.size(); ++i) {
        // Integer division gives a zero-based index: points 0, 1, 2, 3 map to 0, 1, 1, 2, whose
        // category centres are at 0.5, 1.5, 1.5 and 2.5.
        const size_t c = (i + 1) / 2;   // points 0, 1-2, 3 belong to categories 1, 2, 3
        EXPECT_NEAR(+points[i].first, LargeOf(values[c], &axis2), 1) << "point " << i << " on axis 2";
        EXPECT_NEAR(+points[i].second, LargeOf(c + 0.5, &axis3), 1) << "point " << i;
    }
}

TEST(Lines, HistogramAndParetoLinesNeedTheOgiveBit)
{
    // The line of a histogram or Pareto chart joins its second value set (the binned counts), drawn only
    // when the ogive options ask for it.
    struct Case { int16_t type; uint32_t ogive; size_t lines; };
    // Bit 0x2 is the one that counts: Pareto with 0x1 draws nothing.
    for (const Case& c : {Case{kChartTypeHistogram, 0, 0}, Case{kChartTypeHistogram, 0x2, 1},
                          Case{kChartTypePareto, 0x1, 0}, Case{kChartTypePareto, 0x2, 1}}) {
        BuiltChart chart;
        test_support::PreparePairs(chart, kChartTypeLine, kChartTypeLine, {{1.0, 4.0}, {2.0, 6.0}, {3.0, 5.0}},
                                   kGeneralFlagLines);
        StoreBefore(chart, kPartOgiveOptions, 0, c.ogive);
        ASSERT_EQ(BuildPrepared(chart), noErr);
        // The same chart's lines built again as the type asks, into a fresh table.
        (*chart.table)->polyList = EndPolyList();
        (*chart.table)->listsOwned = 1;
        // The open point list was just closed into the old table, so a new one can be started
        // below. The old table has to go before chart.table is overwritten, or its handle would be
        // lost.
        DeleteATable(DocWindow{}, chart.table, 0);
        ASSERT_EQ(MakeNewElemTable(&chart.table, 0), 1);
        (*chart.table)->polyList = StartPolyList();
        // BuildLines is handed just a 0, so the table and the chart type reach it through these
        // globals; the chart itself was built as a line chart.
        theEHH = chart.table;
        theChartType = c.type;
        EXPECT_EQ(BuildLines(0), noErr) << "type " << c.type;
        EXPECT_EQ(chart.ElementsOf(int16_t(-kPartLine22)).size(), c.lines) << "type " << c.type << " ogive " << c.ogive;
        if (c.lines) {
            // Counts 4, 6, 5 at categories on the ticks (the type marks the category axis so).
            const Points line = AsPairs(chart.Points(chart.ElementsOf(int16_t(-kPartLine22))[0]));
            ASSERT_EQ(line.size(), 4u);
            EXPECT_EQ(line[0], At(0, 4));
            EXPECT_EQ(line[3], At(2, 5));
        }
        theChartType = kChartTypeLine;
    }
}

}  // namespace
