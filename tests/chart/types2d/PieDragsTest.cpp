// PieDragsTest.cpp - dragging pie slices out of their pie and moving slice labels: the side a slice may move
// to, the line it follows, the limit at the centre, and what a finished drag stores.
#include "chart/types2d/PieDrags.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/FormatList.h"
#include "tests/chart/types2d/PieLabelCharts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using test_support::PieLabelChart;
using test_support::PieRows;
using test_support::PieSetup;

// Units per point: positions, distances and radii in these tests count in 1/256 point.
constexpr int32_t kPoint = 256;
// A square 300-point frame: centre (150, 150) points, radius 150 points.
constexpr LargeRectRec kSquare = {0, 0, 300 * kPoint, 300 * kPoint};
constexpr int32_t kCentre = 150 * kPoint;

// An arc tagged like a built slice: series is the slice number, and category 0 goes with a plain
// pie. Tests on rings or several pies overwrite category with the series number. A slice already
// pulled out is made by passing a centre away from kCentre.
ElementRec Slice(int32_t start, int32_t end, LargePointRec centre = {kCentre, kCentre}, int16_t slice = 1)
{
    ElementRec e{};
    e.type = kDrawingTypeArc;
    e.partId = int16_t(-kPartPieTopFace33);
    e.series = slice;
    e.category = 0;
    e.origin = centre;
    e.typeData[kArcHRadius] = 150 * kPoint;
    e.typeData[kArcVRadius] = 150 * kPoint;
    e.typeData[kArcStartAngle] = start;
    e.typeData[kArcEndAngle] = end;
    return e;
}

void Prepare(PieLabelChart& pie, int16_t type = kChartTypePie, LargeRectRec frame = kSquare)
{
    PieSetup setup;
    setup.type = type;
    // A pie takes one series, the other types two. The values only make the chart valid: the
    // angles under test come from the element handed to the drag, not from this data.
    setup.rows = type == kChartTypePie ? PieRows({{1.0}, {1.0}}) : PieRows({{1.0, 1.0}, {1.0, 1.0}});
    setup.frame = frame;
    pie.Prepare(setup);
}

// ---- Where a slice may go --------------------------------------------------------------------------------------

struct SideCase {
    int32_t start, end;
    int16_t flags;
    const char* why;
};
// The boundary rows fix which side owns a cut: mid angles of 45 and 135 degrees go to the right,
// 225 goes down. kSliceDragHLeads is set for right and left only. Each side has a single limit,
// the one towards the centre. Angles past a turn come back: (80640 + 103680) / 2 = 92160 is 360
// degrees and counts as 0.
constexpr SideCase kSideCases[] = {
    {0, 23040, kSliceDragHLeads | kSliceDragMinH, "mid 45 degrees: right (the range's start included)"},
    {23040, 46080, kSliceDragHLeads | kSliceDragMinH, "mid 135: right (its end included)"},
    {46080, 69120, kSliceDragMinV, "mid 225: down"},
    {23040, 69120, kSliceDragMinV, "mid 180: down"},
    {46080, 92160, kSliceDragHLeads | kSliceDragMaxH, "mid 270: left"},
    {-11520, 11520, kSliceDragMaxV, "mid 0: up"},
    {80640, 103680, kSliceDragMaxV, "mid 360, past a turn: up"},
    {0, 92160, kSliceDragMinV, "a whole pie: mid 180, down"},
};

TEST(PieDrags, TheMidAngleChoosesTheSideAndTheLimitAtTheCentre)
{
    PieLabelChart pie;
    ASSERT_NO_FATAL_FAILURE(Prepare(pie));
    const LargePointRec mouse = {100 * kPoint, 120 * kPoint};
    // With the slice off the pie's centre the limit differs from the mouse's start: limitH is
    // 38400 - 41400 + 30720 = 27720, and limitV is 38400 - 37400 + 25600 = 26600.
    const LargePointRec sliceCentre = {kCentre - 1000, kCentre + 3000};
    for (const SideCase& c : kSideCases) {
        ElementRec slice = Slice(c.start, c.end, sliceCentre);
        SliceDragRec drag{};
        ASSERT_EQ(InitSliceDrag(pie.chart.table, &slice, &drag, mouse), 1);
        EXPECT_EQ(+drag.flags, +c.flags) << c.why;
        EXPECT_EQ(+drag.centre.v, kCentre);
        EXPECT_EQ(+drag.centre.h, kCentre);
        // The limit is the mouse position that would put the slice's centre on the pie's.
        const int32_t limitH = kCentre - sliceCentre.h + mouse.h, limitV = kCentre - sliceCentre.v + mouse.v;
        // Limits whose flag is not set must read 0. Since 0 is also a valid position, a reader has
        // to go by the flag and not by the value.
        EXPECT_EQ(+drag.minH, (c.flags & kSliceDragMinH) ? limitH : 0) << c.why;
        EXPECT_EQ(+drag.maxH, (c.flags & kSliceDragMaxH) ? limitH : 0) << c.why;
        EXPECT_EQ(+drag.minV, (c.flags & kSliceDragMinV) ? limitV : 0) << c.why;
        EXPECT_EQ(+drag.maxV, (c.flags & kSliceDragMaxV) ? limitV : 0) << c.why;
    }
}

TEST(PieDrags, ASliceFollowsItsMidAngleAndStopsAtTheCentre)
{
    PieLabelChart pie;
    ASSERT_NO_FATAL_FAILURE(Prepare(pie));
    // Mid 45 degrees, already 1000 units out along it.
    const int32_t out = int32_t(1000 / std::sqrt(2.0));
    // 1000 units along 45 degrees are 707 up and 707 right. v falls as h grows, so the slope,
    // vertical over horizontal, is -1.
    ElementRec slice = Slice(0, 23040, {kCentre - out, kCentre + out});
    const LargePointRec start = {20000, 30000};
    SliceDragRec drag{};
    ASSERT_EQ(InitSliceDrag(pie.chart.table, &slice, &drag, start), 1);
    EXPECT_NEAR(drag.slope, -1, 1e-6) << "up and to the right";

    // Outward: the vertical follows the line whatever the mouse's vertical does.
    ElementRec image = slice;
    // RestrictSliceDrag moves the image's origin and returns the vertical mouse position that fits
    // the line: the mouse goes 2000 right, so the result is 20000 - 2000 = 18000 and the 9999 has
    // no effect.
    EXPECT_EQ(RestrictSliceDrag(&image, &drag, {start.v + 9999, start.h + 2000}), start.v - 2000);
    EXPECT_EQ(+image.origin.h, slice.origin.h + 2000);
    EXPECT_EQ(+image.origin.v, slice.origin.v - 2000);

    // Inward past the centre: held at the centre, and stored as (about) no distance.
    EXPECT_EQ(RestrictSliceDrag(&image, &drag, {start.v + 5000, start.h - 5000}), start.v + out);
    EXPECT_EQ(+image.origin.h, kCentre);
    EXPECT_LE(std::abs(image.origin.v - kCentre), 1);
    ASSERT_EQ(UpdateSliceFormat(&image, &drag, 0), noErr);
    EXPECT_LE(pie.Stored<PieTopFaceRec>(int16_t(-kPartPieTopFace33), 1).explode, 1);
}

TEST(PieDrags, TheStoredDistanceIsMeasuredInTheInnerSquare)
{
    struct DistanceCase {
        LargeRectRec frame;
        LargePointRec moved;   // the dropped centre from the pie's centre
        int32_t stored;
        const char* why;
    };
    // moved is (v, h). In the frame of 200 by 400 points the inner square has a side of 200, so a
    // horizontal move is scaled by 200 / 400 and 2560 becomes 1280.
    const DistanceCase cases[] = {
        {kSquare, {0, 2560}, 2560, "a square frame: the distance itself"},
        {kSquare, {-3000, 4000}, 5000, "the length of the move"},
        {{0, 0, 200 * kPoint, 400 * kPoint}, {0, 2560}, 1280, "twice as wide: across counts half"},
        {{0, 0, 200 * kPoint, 400 * kPoint}, {2560, 0}, 2560, "and down counts whole"},
    };
    for (const DistanceCase& c : cases) {
        PieLabelChart pie;
        ASSERT_NO_FATAL_FAILURE(Prepare(pie, kChartTypePie, c.frame));
        const LargePointRec centre = {(c.frame.top + c.frame.bottom) / 2, (c.frame.left + c.frame.right) / 2};
        ElementRec slice = Slice(0, 46080, centre);
        SliceDragRec drag{};
        ASSERT_EQ(InitSliceDrag(pie.chart.table, &slice, &drag, centre), 1);
        ElementRec image = slice;
        // The origin is set directly instead of through RestrictSliceDrag, which would hold the
        // move to the slice's line and rule out the purely vertical row.
        image.origin = LargePointRec{centre.v + c.moved.v, centre.h + c.moved.h};
        ASSERT_EQ(UpdateSliceFormat(&image, &drag, 1), noErr) << c.why;
        EXPECT_LE(std::abs(pie.Stored<PieTopFaceRec>(int16_t(-kPartPieTopFace33), 1).explode - c.stored), 1)
            << c.why << ": the per-point flag is ignored on a pie";
    }
}

TEST(PieDrags, ASliceDrawnAsTwoArcsIsDraggedAsOne)
{
    PieLabelChart pie;
    ASSERT_NO_FATAL_FAILURE(Prepare(pie));
    // Arcs of the chart's table (theEHH), as the slice build leaves them.
    auto add = [&](const ElementRec& e) {
        const int16_t i = NewChartElement(kDrawingTypeArc);
        // This assertion leaves only the lambda, so each call below is wrapped in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_GE(i, 0);
        ElementRec* slot = ElementAt(theEHH, i);
        slot->partId = e.partId;
        slot->series = e.series;
        slot->category = e.category;
        slot->origin = e.origin;
        std::memcpy(slot->typeData, e.typeData, sizeof slot->typeData);
    };
    // first and second share part, slice and category and meet at 10000, which makes them one
    // slice of 30000. other follows on directly but is slice 2, so its span of 20000 must not be
    // added.
    const ElementRec first = Slice(0, 10000), second = Slice(10000, 30000);
    ElementRec other = Slice(30000, 50000);
    other.series = 2;
    ASSERT_NO_FATAL_FAILURE(add(first));
    ASSERT_NO_FATAL_FAILURE(add(second));
    ASSERT_NO_FATAL_FAILURE(add(other));

    ElementRec copy = first;
    CorrectForSplit(pie.chart.table, &copy);
    EXPECT_EQ(+copy.typeData[kArcStartAngle], 0);
    EXPECT_EQ(+copy.typeData[kArcEndAngle], 30000) << "the end moves on by the other piece's span";
    copy = second;
    CorrectForSplit(pie.chart.table, &copy);
    EXPECT_EQ(+copy.typeData[kArcStartAngle], 0) << "the start moves back by it";
    EXPECT_EQ(+copy.typeData[kArcEndAngle], 30000);

    // Mid 15000 of the whole slice (59 degrees, right), not 5000 of the dragged piece (up).
    copy = first;
    SliceDragRec drag{};
    ASSERT_EQ(InitSliceDrag(pie.chart.table, &copy, &drag, {0, 0}), 1);
    EXPECT_EQ(+drag.flags, kSliceDragHLeads | kSliceDragMinH);
}

TEST(PieDrags, AMultiPieSliceIsDraggedAboutItsOwnPie)
{
    PieLabelChart pie;
    ASSERT_NO_FATAL_FAILURE(Prepare(pie, kChartTypeMultiPie));
    const LargeRectRec second = {1000, 60000, 21000, 80000};
    // The second pie's own frame is stored under key 2, the slice's category. Its centre is ((1000
    // + 21000) / 2, (60000 + 80000) / 2) = (11000, 70000), well away from the plot frame's centre.
    ASSERT_LE(SetFormat(int16_t(-kPartLargeRect), 2, 0, &second, sizeof second), 0);
    ElementRec slice = Slice(0, 23040, {11000, 70000});
    slice.category = 2;
    SliceDragRec drag{};
    ASSERT_EQ(InitSliceDrag(pie.chart.table, &slice, &drag, {0, 0}), 1);
    EXPECT_EQ(+drag.centre.v, 11000);
    EXPECT_EQ(+drag.centre.h, 70000);
}

// ---- Labels ------------------------------------------------------------------------------------------------------

TEST(PieDrags, DroppedLabelsAddTheirMovesToTheStoredOffsets)
{
    PieLabelChart pie;
    ASSERT_NO_FATAL_FAILURE(Prepare(pie));
    ElementRec label{};
    label.type = kDrawingTypeLabel;
    label.partId = int16_t(-kPartShowValues70);
    label.series = 2;
    label.category = 0;
    // The arguments after the label are the vertical move, the horizontal move and the per-point
    // flag. The record is stored under the label's series, the slice number 2.
    ASSERT_EQ(UpdatePieLabelFormat(&label, 0, 2560, 0), noErr);
    ASSERT_EQ(UpdatePieLabelFormat(&label, -512, 2560, 0), noErr);
    const ShowValuesRec stored = pie.Stored<ShowValuesRec>(int16_t(-kPartShowValues70), 2);
    EXPECT_EQ(+stored.hOffset, 5120) << "two drags of 10 points right store 20";
    EXPECT_EQ(+stored.vOffset, -512);
}

TEST(PieDrags, PerPointDropsStoreExceptionsAndLeaveTheRecords)
{
    PieLabelChart pie;
    ASSERT_NO_FATAL_FAILURE(Prepare(pie, kChartTypeStackedPie));
    // The span of 0 to 180 degrees gives a horizontal line to the right, so the 3000 units beside
    // the centre are the whole distance in the square frame.
    ElementRec slice = Slice(0, 46080, {kCentre, kCentre + 3000}, 2);
    slice.category = 1;   // ring 1
    SliceDragRec drag{};
    ASSERT_EQ(InitSliceDrag(pie.chart.table, &slice, &drag, {0, 0}), 1);
    ASSERT_EQ(UpdateSliceFormat(&slice, &drag, 1), noErr);
    EXPECT_EQ(pie.Stored<PieTopFaceRec>(int16_t(-kPartPieTopFace33), 2).explode, 0) << "the slice's record is kept";
    PieTopFaceRec read{};
    // Stored reads the slice's own record from the list, while GetFormat also takes the ring as
    // its second key and so finds the exception. With the flag at 0, the next update writes the
    // slice's record instead.
    ASSERT_LE(GetFormat(int16_t(-kPartPieTopFace33), 2, 1, &read, sizeof read), 0);
    EXPECT_EQ(+read.explode, 3000) << "ring 1 reads the exception";

    ASSERT_EQ(UpdateSliceFormat(&slice, &drag, 0), noErr);
    EXPECT_EQ(pie.Stored<PieTopFaceRec>(int16_t(-kPartPieTopFace33), 2).explode, 3000) << "the whole slice";
}

}  // namespace
