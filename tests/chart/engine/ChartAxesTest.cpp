// ChartAxesTest.cpp - axis lines on the default plot frame (offsets and depth), where a break cuts an axis,
// the scaling of each segment, break marks, and the clip and exclusion rules the series builders use.
#include "chart/engine/ChartAxes.h"

#include "tests/chart/engine/AxisChart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using test_support::AxisChart;
using test_support::MakeAxis;
using test_support::MakeBreak;

// A column chart with value axis 1 from 0 to 10 and category axis 3 from 0 to 3, mapped.
struct LineChart : AxisChart {
    // The flags default to a plain plot back, so a test that wants depth or no flags passes its
    // own. The constructor only stores the axes. A test adds its depth or break records next and
    // then calls Map, because the positions it checks come from the mapped axes.
    explicit LineChart(AxisRec axis1 = MakeAxis(0, 10, 1, 0), AxisRec axis3 = MakeAxis(0, 3, 1, 0, 0),
                       uint32_t flags = kGeneralFlagPlotBack)
        : AxisChart(flags)
    {
        StoreAxis(1, axis1);
        StoreAxis(3, axis3);
        // Axes 2 and 4 are stored with axisOn 0, so building axes 1 to 6 still gives exactly two
        // lines, those of axes 1 and 3.
        AxisRec off = MakeAxis(0, 1, 1, 0);
        off.axisOn = 0;
        StoreAxis(2, off);
        StoreAxis(4, off);
    }
};

TEST(AxisLines, EachAxisRunsAlongItsSideOfTheFrame)
{
    // The rectangles are directed lines from (top, left) to (bottom, right) and are not sorted:
    // axis 1 runs upwards, so its top of 76800 is larger than its bottom of 12800. Depth {2560,
    // -2560} is added to v and h at both ends, which takes axis 1 to (79360, 10240) and (15360,
    // 10240).
    struct Case {
        const char* what;
        int32_t offset;
        DepthRec depth;   // stored with kGeneralFlagDepth when not zero
        LargeRectRec axis1, axis3;
    };
    const Case cases[] = {
        {"plain", 0, {0, 0}, {76800, 12800, 12800, 12800}, {76800, 12800, 76800, 76800}},
        // Crossing in the partner's alpha half: axis 1 moves left, axis 3 down.
        {"offset", 1000, {0, 0}, {76800, 11800, 12800, 11800}, {77800, 12800, 77800, 76800}},
        // Depth towards the lower left reaches both lines' sides.
        {"depth", 0, {2560, -2560}, {79360, 10240, 15360, 10240}, {79360, 10240, 79360, 74240}},
        // Depth towards the upper right leaves lines on their near sides where they are.
        {"far depth", 0, {-2560, 2560}, {76800, 12800, 12800, 12800}, {76800, 12800, 76800, 76800}},
    };
    for (const Case& c : cases) {
        AxisRec axis1 = MakeAxis(0, 10, 1, 0);
        AxisRec axis3 = MakeAxis(0, 3, 1, 0, 0);
        // Both axes get the same offset but move in different coordinates: 1000 takes axis 1 from
        // h 12800 to 11800 and axis 3 from v 76800 to 77800.
        axis1.axisOffset = axis3.axisOffset = c.offset;
        const bool depth = c.depth.v != 0 || c.depth.h != 0;
        LineChart chart(axis1, axis3, depth ? uint32_t(kGeneralFlagDepth) : 0u);
        if (depth)
            chart.Store(kPartDepth, 0, c.depth);
        chart.Map();
        for (int16_t axis = 1; axis <= 6; ++axis)
            ASSERT_EQ(BuildOneAxis(axis, 0), noErr);
        const std::vector<ElementRec> lines = chart.Elements();
        ASSERT_EQ(lines.size(), 2u) << c.what;
        // Elements stand in the order they were built, axis 1 before axis 3, and the expected
        // values are picked by that order.
        for (size_t i = 0; i < 2; ++i) {
            const ElementRec& e = lines[i];
            const LargeRectRec& want = i == 0 ? c.axis1 : c.axis3;
            EXPECT_EQ(e.type, kDrawingTypeLine);
            EXPECT_EQ(e.partId, -kPartAxis);
            EXPECT_EQ(e.series, i == 0 ? 1 : 3);
            EXPECT_EQ(e.attr.graphic.lineColor, 5);
            EXPECT_EQ(e.defRect.top, want.top) << c.what << " axis " << e.series;
            EXPECT_EQ(e.defRect.left, want.left) << c.what << " axis " << e.series;
            EXPECT_EQ(e.defRect.bottom, want.bottom) << c.what << " axis " << e.series;
            EXPECT_EQ(e.defRect.right, want.right) << c.what << " axis " << e.series;
        }
        // The builder of the fixed chart types draws the same lines.
        ASSERT_EQ(BuildAxes(), noErr);
        // BuildAxes adds to the same table, so its lines are elements 2 and 3, behind the pair
        // built one axis at a time.
        const std::vector<ElementRec> again = chart.Elements();
        ASSERT_EQ(again.size(), 4u);
        EXPECT_EQ(std::memcmp(&again[2].defRect, &lines[0].defRect, sizeof(LargeRectRec)), 0) << c.what;
        EXPECT_EQ(std::memcmp(&again[3].defRect, &lines[1].defRect, sizeof(LargeRectRec)), 0) << c.what;
    }
}

TEST(AxisBreaks, TheBreakSplitsTheRangeOrFallsBackToTheMiddle)
{
    // A break holds data values while a log axis holds exponents, so 10 and 100 become 1 and 2 on
    // a range of 0 to 3. Each end falls back by itself: -10 has no logarithm and gives 1.5 - 0.03
    // = 1.47, while 100 still gives 2. On 0 to 10, the ends -5 and 20 give 5 - 0.1 and 5 + 0.1.
    struct Case {
        double alpha, omega, low, high;
        uint32_t flags;
        double lowerEnd, upperStart;
    };
    const Case cases[] = {
        {0, 10, 4, 6, 0, 4, 6},
        // Beyond both ends: half the larger end less and plus a hundredth of the span.
        {0, 10, -5, 20, 0, 4.9, 5.1},
        {10, 0, 4, 6, 0, 6, 4},
        {0, 3, 10, 100, kAxisFlagLog, 1, 2},
        {0, 3, -10, 100, kAxisFlagLog, 1.47, 2},
    };
    for (const Case& c : cases) {
        const AxisRec axis = MakeAxis(c.alpha, c.omega, 1, 0, kAxisFlagValue | c.flags);
        const AxisBreakRec b = MakeBreak(c.low, c.high);
        const int16_t ascending = c.omega > c.alpha;
        // The first argument picks the side of the gap: 0 is where the first segment ends, 1 where
        // the second starts. Both follow the direction of the axis, so on 10 down to 0 a break of
        // 4 to 6 ends the first segment at 6 and starts the second at 4.
        EXPECT_NEAR(GetAxisBreak(0, ascending, &axis, &b), c.lowerEnd, 1e-12) << c.low << ".." << c.high;
        EXPECT_NEAR(GetAxisBreak(1, ascending, &axis, &b), c.upperStart, 1e-12) << c.low << ".." << c.high;
    }
}

TEST(AxisBreaks, EachSegmentIsScaledOntoItsShareOfTheFrame)
{
    AxisRec axis1 = MakeAxis(0, 10, 1, 2);
    axis1.breakCount = 1;
    LineChart chart(axis1);
    AxisBreakRec b = MakeBreak(4, 6);
    // With no flags on the break, the upper segment is expected to take step 2 and minor count 4
    // from it, while the lower one keeps the axis's own step of 1.
    b.flags = 0;
    b.upperMajor.value = 2;
    b.upperMinor = 4;
    chart.Store(-kPartAxisBreak, 1, b);
    chart.Map();
    // GetBrokenAxisRecord overwrites the record it is given with one segment, so the test hands it
    // a copy of the mapped axis.
    AxisRec record = chart.Axis(1);
    // Lower half less half the gap: 0..4 from 76800 up to 76800 - 31079.
    ASSERT_EQ(GetBrokenAxisRecord(&record, 0), noErr);
    EXPECT_EQ(+record.omega.value, 4);
    EXPECT_EQ(+record.majorStep.value, 1);
    EXPECT_EQ(LargeOf(0, &record), 76800);
    // The frame is 64000 high and the gap takes 1842, so a segment gets 32000 - 921 = 31079. That
    // share does not follow the values covered: it is the same here for 0 to 4 of 10 as below for
    // 0 to 1 of 3.
    EXPECT_EQ(LargeOf(4, &record), 76800 - 31079);
    EXPECT_EQ(+record.breakStart.value, 0);
    EXPECT_EQ(+record.breakEnd.value, 4);
    // Upper half from the gap's far side to the top, with the break's own steps.
    ASSERT_EQ(GetBrokenAxisRecord(&record, 1), noErr);
    // The record was narrowed to 0 to 4 by the call before, yet this one must give 6 to 10, so a
    // call may not build on the range it finds in the record.
    EXPECT_EQ(+record.alpha.value, 6);
    EXPECT_EQ(+record.omega.value, 10);
    EXPECT_EQ(+record.majorStep.value, 2);
    EXPECT_EQ(record.minorCount, 4);
    EXPECT_EQ(LargeOf(6, &record), 12800 + 31079);
    EXPECT_EQ(LargeOf(10, &record), 12800);
    EXPECT_EQ(+record.breakStart.value, 6);
    // A horizontal axis: the lower segment from the left edge, the upper ending at the right edge.
    AxisRec axis3 = MakeAxis(0, 3, 1, 0, 0);
    axis3.breakCount = 1;
    chart.StoreAxis(3, axis3);
    chart.Store(-kPartAxisBreak, 3, MakeBreak(1, 2));
    chart.Map();
    record = chart.Axis(3);
    ASSERT_EQ(GetBrokenAxisRecord(&record, 0), noErr);
    EXPECT_EQ(LargeOf(0, &record), 12800);
    // Here h grows with the value, so the lower segment ends at 43879 and the upper starts at
    // 45721, the reverse of the upright axis.
    EXPECT_EQ(LargeOf(1, &record), 12800 + 31079);
    ASSERT_EQ(GetBrokenAxisRecord(&record, 1), noErr);
    EXPECT_EQ(LargeOf(2, &record), 76800 - 31079);
    EXPECT_EQ(LargeOf(3, &record), 76800);
    // A record without axis number or break is left alone.
    AxisRec plain = MakeAxis(0, 10, 1, 0);
    plain.breakCount = 1;
    ASSERT_EQ(GetBrokenAxisRecord(&plain, 1), noErr);
    EXPECT_EQ(+plain.alpha.value, 0);
    // Break counts other than 0 and 1 from a document count as one break or none.
    plain.breakCount = 7;
    EXPECT_EQ(AxisBreakCount(&plain), 1);
    plain.breakCount = -3;
    EXPECT_EQ(AxisBreakCount(&plain), 0);
}

TEST(AxisBreaks, BrokenAxisDrawsTwoLinesAndItsMarks)
{
    // Mark points are {v, h} offsets, taken in pairs as strokes. Style 1 is a flat stroke with
    // half the size on each side, so 1000 gives 500; sizes 512 and -70000 both come out as 1800.
    // Style 2 slants the stroke by 45 degrees: half of 4000 times 0.7071 is 1414. Style 3 is a
    // zigzag of three strokes.
    struct Case {
        int16_t style;
        int32_t size;
        std::vector<LargePointRec> lowerMark;   // the lower segment's mark points, relative to its end
    };
    const Case cases[] = {
        {1, 1000, {{0, -500}, {0, 500}}},
        {1, 512, {{0, -1800}, {0, 1800}}},
        {1, -70000, {{0, -1800}, {0, 1800}}},
        {2, 4000, {{1414, -1414}, {-1414, 1414}}},
        {3, 1000, {{0, 500}, {-250, 250}, {-250, 250}, {250, -250}, {250, -250}, {0, -500}}},
    };
    for (const Case& c : cases) {
        AxisRec axis1 = MakeAxis(0, 10, 1, 0);
        axis1.breakCount = 1;
        LineChart chart(axis1);
        // A break of 5 to 5 leaves out no values but still opens the full gap around the middle of
        // the frame: 44800 + 921 = 45721 and 44800 - 921 = 43879.
        chart.Store(-kPartAxisBreak, 1, MakeBreak(5, 5, c.style, c.size));
        chart.Map();
        ASSERT_EQ(BuildOneAxis(1, 0), noErr);
        const std::vector<ElementRec> elements = chart.Elements();
        ASSERT_EQ(elements.size(), 3u);
        EXPECT_EQ(elements[0].defRect.top, 76800);
        EXPECT_EQ(elements[0].defRect.bottom, 45721);
        EXPECT_EQ(elements[1].defRect.top, 43879);
        EXPECT_EQ(elements[1].defRect.bottom, 12800);
        const ElementRec& marks = elements[2];
        EXPECT_EQ(marks.type, kDrawingTypeCPolyLine);
        EXPECT_EQ(marks.partId, -kPartAxisBreak);
        EXPECT_EQ(marks.series, 1);
        EXPECT_TRUE(marks.flags & kElemFlagPolyList);
        EXPECT_EQ(marks.attr.graphic.lineColor, 7);
        const std::vector<LargePointRec> points = chart.Points(marks);
        // One polyline carries both marks: the first half of its points sits at the lower
        // segment's end, the second half repeats the shape at the upper segment's start.
        ASSERT_EQ(points.size(), 2 * c.lowerMark.size()) << c.style << "/" << c.size;
        for (size_t i = 0; i < c.lowerMark.size(); ++i) {
            EXPECT_EQ(points[i].v, 45721 + c.lowerMark[i].v) << c.style << " point " << i;
            EXPECT_EQ(points[i].h, 12800 + c.lowerMark[i].h) << c.style << " point " << i;
            EXPECT_EQ(points[c.lowerMark.size() + i].v, 43879 + c.lowerMark[i].v);
        }
        // The bounds are only checked to reach both segment ends, because the marks of styles 2
        // and 3 extend past them.
        EXPECT_LE(marks.defRect.top, 43879);
        EXPECT_GE(marks.defRect.bottom, 45721);
    }
}

TEST(AxisBreaks, ClipFlagExclusionAndInvalidBreaks)
{
    AxisChart chart;
    const AxisRec plain = MakeAxis(0, 10, 1, 0);
    AxisRec broken = plain;
    broken.breakCount = 1;
    for (uint32_t before : {0u, uint32_t(kGeneralFlagClipBroken)}) {
        theGeneral.flags = before;
        // The call returns the flags as they were, so a caller can put them back. Two unbroken
        // axes change nothing, not even a clip flag that is already set; one broken axis is enough
        // to set it.
        EXPECT_EQ(SaveAndSetClipFlag(&plain, &plain), before);
        EXPECT_EQ(+theGeneral.flags, before);
        EXPECT_EQ(SaveAndSetClipFlag(&plain, &broken), before);
        EXPECT_EQ(+theGeneral.flags, uint32_t(kGeneralFlagClipBroken));
    }
    // Switched axes exchange the compass directions of 1-2 and 3-4; 5 and 6 have neither.
    for (uint32_t switched : {0u, uint32_t(kGeneralFlagAxesSwitched)}) {
        theGeneral.flags = switched;
        for (int16_t axis = 0; axis <= 6; ++axis) {
            const int16_t upright = axis >= 1 && axis <= 2, flat = axis >= 3 && axis <= 4;
            EXPECT_EQ(ItIsANSAxis(axis), switched ? flat : upright) << axis;
            EXPECT_EQ(ItIsAnEWAxis(axis), switched ? upright : flat) << axis;
        }
    }
    LargeRectRec clip{};
    SetUpBrokenClipRect(&clip, &plain, &plain);
    EXPECT_EQ(clip.top, 12800);
    EXPECT_EQ(clip.right, 76800);

    // Both ends belong to the range unless kAxisFlagOpenAlpha leaves out the alpha end. Alpha is
    // where the axis starts, not the smaller value: on 5 to 10 the flag excludes 5, on 10 down to
    // 5 it excludes 10.
    struct Exclusion {
        double value;
        uint32_t flags;
        double alpha, omega;
        int16_t excluded;
    };
    const Exclusion exclusions[] = {
        {0, 0, 0, 5, 0}, {5, 0, 0, 5, 0}, {5.5, 0, 0, 5, 1}, {-1, 0, 0, 5, 1},
        {5, kAxisFlagOpenAlpha, 5, 10, 1}, {10, kAxisFlagOpenAlpha, 5, 10, 0}, {6, kAxisFlagOpenAlpha, 10, 5, 0},
        {10, kAxisFlagOpenAlpha, 10, 5, 1},
    };
    for (const Exclusion& x : exclusions) {
        const AxisRec axis = MakeAxis(x.alpha, x.omega, 1, 0, kAxisFlagValue | x.flags);
        EXPECT_EQ(ExcludeValueFromBreak(x.value, &axis), x.excluded) << x.value << " in " << x.alpha << ".." << x.omega;
    }

    // The last field is the break count after the call. GetAxisBreak moves a bad end to the
    // middle, but ClearInvalidAxisBreak drops the whole break when one end is bad, such as 12 on a
    // range of 0 to 10.
    struct Invalid {
        uint32_t flags;
        double alpha, omega, low, high;
        int16_t kept;
    };
    const Invalid invalid[] = {
        {0, 0, 10, 4, 6, 1},
        {0, 0, 10, 4, 12, 0},
        {kAxisFlagReversed, 10, 0, 4, 6, 1},
        {kAxisFlagLog, 0, 3, 10, 100, 1},
        {kAxisFlagLog, 0, 3, -10, 100, 0},
    };
    for (const Invalid& c : invalid) {
        chart.Store(-kPartAxisBreak, 1, MakeBreak(c.low, c.high));
        AxisRec axis = MakeAxis(c.alpha, c.omega, 1, 0, kAxisFlagValue | c.flags);
        axis.breakCount = 1;
        // The axis number ties this local record to the break stored above for axis 1.
        axis.axisNumber = 1;
        ClearInvalidAxisBreak(&axis);
        EXPECT_EQ(axis.breakCount, c.kept) << c.low << ".." << c.high;
    }
}

}  // namespace
