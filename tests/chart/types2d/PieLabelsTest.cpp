// PieLabelsTest.cpp - the value labels of pie slices: where each label point lies on its slice, the region
// and edge rules that put the label beside it, the slices that get a label, the tags, and the one-time reset
// of stored label offsets.
#include "chart/types2d/PieLabels.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/FormatList.h"
#include "tests/chart/types2d/PieLabelCharts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using test_support::PieLabelChart;
using test_support::PieGeneralRecord;
using test_support::PieRows;
using test_support::PieSetup;
using test_support::SheetCell;

constexpr double kPi = 3.141592653589793;
constexpr int32_t kGap = 512;   // SetShowValue's 2 points between a label and its reference

// A 400 x 300-point plot frame at the page origin: horizontal radius 51200, vertical 38400.
constexpr LargeRectRec kFrame = {0, 0, 76800, 102400};
// Centre and radii are halves of the frame. The radii are unequal, so the expected points show
// whether a rule uses the horizontal one, the vertical one or both.
constexpr int32_t kCentreV = 38400, kCentreH = 51200, kRadiusH = 51200, kRadiusV = 38400;

// Degrees run clockwise from twelve o'clock, and across and down are the radii each way: 90
// degrees with 25600 gives (38400, 76800) as (v, h). The casts cut off the fraction, one reason
// why the tests allow a difference of 1.
LargePointRec OnCircle(double degrees, double across, double down)
{
    const double a = degrees * kPi / 180;
    return LargePointRec{int32_t(kCentreV - std::cos(a) * down), int32_t(kCentreH + std::sin(a) * across)};
}

// The sum is made in 64 bits, so two large coordinates cannot overflow before the halving.
int32_t MidV(const LargeRectRec& r) { return int32_t((int64_t(r.top) + r.bottom) / 2); }
int32_t MidH(const LargeRectRec& r) { return int32_t((int64_t(r.left) + r.right) / 2); }

// ---- Region and edge ---------------------------------------------------------------------------------------

struct RegionCase {
    int32_t dh, dv;        // label point from the centre
    uint8_t position;
    int16_t orientation;
    int16_t region, offsetH, offsetV, edge;
    const char* why;
};
// Text 601 x 301: halves truncate to 300 and 150.
constexpr RegionCase kRegionCases[] = {
    {500, 0, 5, 1, 1, 0, -150, 3, "mid 90 degrees: right of the centre, level with it, starts right of the point"},
    {0, -500, 5, 1, 2, -300, -301, 0, "straight above: centred over the point"},
    {0, 500, 5, 1, 2, -300, 0, 2, "straight below: centred under it"},
    {-500, -500, 3, 1, 4, -601, -301, 1, "left and above, flat text: to the left"},
    {500, 500, 3, 1, 1, 0, 0, 3, "right and below, flat text: to the right"},
    {500, 500, 3, 2, 1, 0, 0, 2, "right and below, turned text: below"},
    {500, -500, 3, 4, 1, 0, -301, 0, "right and above, turned text: above"},
    {-500, 0, 3, 2, 4, -601, -150, 1, "level with the centre, turned text: still to the side"},
    {0, 0, 5, 1, 2, -300, -150, -1, "a point on the centre: centred on it"},
    {-500, 500, 5, 9, 4, -601, 0, 1, "an orientation outside 1-4 counts as 1"},
    {500, 0, 2, 1, 7, -300, -150, 3, "position 2: centred offsets, the region left as it was"},
};

TEST(PieLabels, RegionOffsetsAndEdgeFollowThePointAroundTheCentre)
{
    for (const RegionCase& c : kRegionCases) {
        PieLabelRec r{};
        r.centreV = 1000;
        r.centreH = 2000;
        r.labelPoint = LargePointRec{1000 + c.dv, 2000 + c.dh};
        r.textWidth = 601;
        r.textHeight = 301;
        // No other row expects a region of 7, so the last row can show that position 2 leaves the
        // field untouched.
        r.region = 7;
        r.general = PieGeneralRecord(c.position, c.orientation);
        DoRegionCase(&r);
        SetPieValueEdge(&r);
        EXPECT_EQ(+r.region, +c.region) << c.why;
        EXPECT_EQ(+r.offsetH, +c.offsetH) << c.why;
        EXPECT_EQ(+r.offsetV, +c.offsetV) << c.why;
        EXPECT_EQ(+r.edge, +c.edge) << c.why;
    }
}

// ---- The label point -------------------------------------------------------------------------------------

struct PointCase {
    double start, value, total;   // radians, slice value, series total
    int16_t series, rings;
    uint8_t position;
    int16_t options;
    double hole;
    int32_t explode;
    double degrees, across, down;  // where the point must lie
    const char* why;
};
// The middle angle is the start plus half of 360 * value / total. Inside the pie both radii come
// from the horizontal one, 51200 * (series - 0.5) / rings: ring 2 of 3 lies at 51200 * 1.5 / 3 =
// 25600. A hole of 50 adds a quarter of a ring, 51200 * 1.75 / 3 = 29866. Outside, each radius
// keeps its own size plus the offset of 2000, giving 53200 and 40400. Series 5 of 3 rings counts
// as 3, at 2.5 / 3.
const PointCase kPointCases[] = {
    {0, 1, 2, 1, 1, 5, 0, 0, 0, 90, 25600, 25600, "mid 90 degrees, one ring: half the radius"},
    {0, 1, 2, 1, 1, 5, kPieOptDonut, 50, 0, 90, 38400, 38400, "donut hole 50: 0.75 of the horizontal radius"},
    {0, 1, 2, 1, 1, 5, kPieOptDonut, 0, 0, 90, 25600, 25600, "donut without a hole: the ring's middle"},
    {0, 1, 1, 1, 1, 3, 0, 0, 0, 180, 53200, 40400, "outside: the ellipse's edge plus the distance, each way"},
    {0, 1, 1, 1, 1, 3, 0, 0, 1000, 180, 54200, 41400, "outside, exploded: plus the explode distance"},
    {0, 1, 4, 1, 1, 5, 0, 0, 1000, 45, 26600, 26600, "inside, exploded: the ring's middle plus it"},
    {0, 1, 4, 2, 3, 5, 0, 0, 0, 45, 25600, 25600, "ring 2 of 3: at 1.5 rings of 3"},
    {0, 1, 4, 2, 3, 5, kPieOptDonut, 50, 0, 45, 29866, 29866, "ring 2 of 3 with the hole: at 1.75 of 3"},
    {0, 1, 4, 5, 3, 5, 0, 0, 0, 45, 42666, 42666, "a series beyond the ring count: the outer ring"},
    {kPi / 2, 5, 0, 1, 1, 5, 0, 0, 0, 90, 25600, 25600, "total 0: the point on the start angle"},
    {-kPi / 2, 1, 2, 1, 1, 5, 0, 0, 0, 0, 25600, 25600, "a negative start: up from the centre"},
};

TEST(PieLabels, TheLabelPointLiesOnTheMidAngleOfItsSlice)
{
    PieLabelChart pie;
    PieSetup setup;
    setup.rows = PieRows({{1.0}, {1.0}});
    setup.frame = kFrame;
    ASSERT_NO_FATAL_FAILURE(pie.Prepare(setup));
    for (const PointCase& c : kPointCases) {
        PieLabelRec r{};
        r.centreV = kCentreV;
        r.centreH = kCentreH;
        r.radiusV = kRadiusV;
        r.radiusH = kRadiusH;
        r.startAngle = c.start;
        r.value.n.number = c.value;
        r.seriesTotal = c.total;
        r.series = c.series;
        r.ringCount = c.rings;
        r.category = 1;
        r.general = PieGeneralRecord(c.position);
        r.options.options = c.options;
        r.options.holeSize.value = c.hole;
        // The face record is stored in each round, also with explode 0, so that the 1000 of one
        // row does not reach the next. Its key 1 matches r.category.
        PieTopFaceRec face{};
        face.explode = c.explode;
        ASSERT_LE(SetFormat(int16_t(-kPartPieTopFace33), 1, 0, &face, sizeof face), 0);
        ASSERT_EQ(DoOffCircle(&r), noErr) << c.why;
        const LargePointRec want = OnCircle(c.degrees, c.across, c.down);
        EXPECT_LE(std::abs(r.labelPoint.h - want.h), 1) << c.why;
        EXPECT_LE(std::abs(r.labelPoint.v - want.v), 1) << c.why;
        EXPECT_NEAR(r.midAngle * 180 / kPi, c.degrees, 1e-9) << c.why;
        // Compared without a tolerance, so this expression has to round as the tested one does;
        // regrouping its factors could fail the test. A total of 0 gives the slice no extent, and
        // the end equals the start.
        EXPECT_EQ(+r.endAngle, c.total == 0 ? c.start : c.start + 2 * kPi * c.value / c.total) << c.why;
    }
}

// ---- Whole builds ----------------------------------------------------------------------------------------

struct Built {
    int16_t status;
    std::vector<ElementRec> labels;
};

// A failed set-up is turned into status -1, which callers that expect noErr reject. lastSeries 0
// keeps the range of PieBuild, from the last series down to 1; with three series, a 3 limits the
// range to the outermost.
Built BuildLabels(PieLabelChart& pie, const PieSetup& setup, int16_t lastSeries = 0)
{
    pie.Prepare(setup);
    if (::testing::Test::HasFatalFailure())
        return {-1, {}};
    SliceBuildRec build = PieLabelChart::PieBuild();
    if (lastSeries)
        build.lastSeries = lastSeries;
    const int16_t status = BuildPieLabels(&build);
    return {status, pie.ElementsOf(int16_t(-kPartShowValues70))};
}

TEST(PieLabels, EverySliceGetsItsValueBesideItsPointInTheRing)
{
    PieLabelChart pie;
    PieSetup setup;
    setup.rows = PieRows({{1.0}, {-1.0}, {2.0}, {SheetCell()}, {"n/a"}});
    setup.frame = kFrame;
    setup.general = PieGeneralRecord(5);
    const Built built = BuildLabels(pie, setup);
    ASSERT_EQ(built.status, noErr);
    // Slices 0-90, 90-180 (the negative value by its size) and 180-360 degrees; the blank and the text make
    // no slice and no label.
    ASSERT_EQ(built.labels.size(), 3u);
    // The sizes 1, 1 and 2 total 4, so the slices take 90, 90 and 180 degrees, and these are their
    // middles. The series can be checked as i + 1 because the cells without a slice come last in
    // the data.
    const double mids[] = {45, 135, 270};
    const char* texts[] = {"1", "1", "2"};
    for (size_t i = 0; i < built.labels.size(); ++i) {
        const ElementRec& e = built.labels[i];
        SCOPED_TRACE("slice " + std::to_string(i + 1));
        EXPECT_EQ(+e.type, kDrawingTypeLabel);
        EXPECT_EQ(+e.series, int16_t(i + 1)) << "tagged (slice, 0)";
        EXPECT_EQ(+e.category, 0);
        EXPECT_EQ(pie.TextOf(e), texts[i]);
        // At 270 degrees the point has h = 51200 - 25600 = 25600, and the label must end 512
        // before it, at 25088.
        const LargePointRec p = OnCircle(mids[i], 25600, 25600);
        EXPECT_LE(std::abs(MidV(e.defRect) - p.v), 1) << "level with its point";
        if (mids[i] < 180)
            EXPECT_LE(std::abs(e.defRect.left - (p.h + kGap)), 1) << "right of the centre: starts right of it";
        else
            EXPECT_LE(std::abs(e.defRect.right - (p.h - kGap)), 1) << "left of the centre: ends left of it";
    }
}

TEST(PieLabels, ATotalOfZeroPutsEveryLabelOnTheReferenceAngle)
{
    PieLabelChart pie;
    PieSetup setup;
    setup.rows = PieRows({{0.0}, {0.0}, {0.0}});
    setup.frame = kFrame;
    setup.general = PieGeneralRecord(5);
    // Zeros, unlike blanks, keep their labels. With no total to share out, no slice moves the
    // angle on, so all three labels coincide at 90 degrees: the point has h = 76800 and the left
    // edges lie at 77312.
    setup.options.referenceAngle.value = 90;
    const Built built = BuildLabels(pie, setup);
    ASSERT_EQ(built.status, noErr);
    ASSERT_EQ(built.labels.size(), 3u);
    const LargePointRec p = OnCircle(90, 25600, 25600);
    for (const ElementRec& e : built.labels) {
        EXPECT_EQ(pie.TextOf(e), "0");
        EXPECT_LE(std::abs(e.defRect.left - (p.h + kGap)), 1);
        EXPECT_LE(std::abs(MidV(e.defRect) - p.v), 1);
    }
}

TEST(PieLabels, ASliceWithoutTextStillMovesTheNextLabelsOn)
{
    PieLabelChart pie;
    PieSetup setup;
    // Content 3 labels a slice with its category name; category 2 has none.
    setup.rows = {{SheetCell(), "S1"}, {"A", 1.0}, {SheetCell(), 1.0}, {"C", 1.0}, {"D", 1.0}};
    setup.frame = kFrame;
    setup.general = PieGeneralRecord(5);
    setup.general.content = 3;
    const Built built = BuildLabels(pie, setup);
    ASSERT_EQ(built.status, noErr);
    ASSERT_EQ(built.labels.size(), 3u);
    EXPECT_EQ(pie.TextOf(built.labels[1]), "C");
    // The tag is the category's number, not the label's place in the list: the second label
    // carries 3.
    EXPECT_EQ(+built.labels[1].series, 3);
    const LargePointRec p = OnCircle(225, 25600, 25600);   // the third quarter's middle
    EXPECT_LE(std::abs(built.labels[1].defRect.right - (p.h - kGap)), 1);
    EXPECT_LE(std::abs(MidV(built.labels[1].defRect) - p.v), 1);
}

TEST(PieLabels, PositionCodesChooseTheLabelsAndTheirElements)
{
    {
        PieLabelChart pie;
        PieSetup setup;
        setup.rows = PieRows({{1.0}, {3.0}});
        setup.general = PieGeneralRecord(1);
        const Built built = BuildLabels(pie, setup);
        EXPECT_EQ(+built.status, noErr);
        EXPECT_TRUE(built.labels.empty()) << "position 1: no slice labels";
    }
    {
        PieLabelChart pie;
        PieSetup setup;
        setup.rows = PieRows({{1.0}, {3.0}});
        setup.frame = kFrame;
        setup.general = PieGeneralRecord(kPieLabelsFloating);
        pie.Prepare(setup);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        // The slices come first, one element per category, so a label's index less the category count is
        // its slice's.
        ASSERT_EQ(NewChartElement(kDrawingTypeArc), 0);
        ASSERT_EQ(NewChartElement(kDrawingTypeArc), 1);
        SliceBuildRec build = PieLabelChart::PieBuild();
        ASSERT_EQ(BuildPieLabels(&build), noErr);
        std::vector<ElementRec> all;
        for (const ElementRec& e : pie.chart.Elements())
            if (e.type != kDrawingTypeArc)
                all.push_back(e);
        ASSERT_EQ(all.size(), 2u);
        for (int16_t i = 0; i < 2; ++i) {
            EXPECT_EQ(+all[size_t(i)].type, kDrawingTypeValueLabel) << "position 20: value labels";
            EXPECT_EQ(+all[size_t(i)].series, i + 1);
            EXPECT_EQ(+all[size_t(i)].category, 0);
            EXPECT_EQ(+all[size_t(i)].partId, i) << "linked to its slice";
        }
    }
}

TEST(PieLabels, StoredOffsetsMoveLabelsAndTheResetFlagClearsThemOnce)
{
    const int32_t dh = 2560, dv = -1280;   // 10 points right, 5 up
    ShowValuesRec moved{};
    moved.hOffset = dh;
    moved.vOffset = dv;
    PieSetup setup;
    setup.rows = PieRows({{1.0}, {1.0}});
    setup.frame = kFrame;

    // Declared outside the block because these labels are compared after the first chart is gone.
    // Each chart makes itself current through the same globals, so the two are not alive together.
    std::vector<ElementRec> kept;
    {
        PieLabelChart pie;
        pie.Prepare(setup);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        // Stored after Prepare, which makes the chart's format list, and before the build that
        // reads it.
        ASSERT_LE(SetFormat(int16_t(-kPartShowValues70), 1, 0, &moved, sizeof moved), 0);
        SliceBuildRec build = PieLabelChart::PieBuild();
        ASSERT_EQ(BuildPieLabels(&build), noErr);
        kept = pie.ElementsOf(int16_t(-kPartShowValues70));
    }
    PieLabelChart pie;
    setup.general.flags |= kPieLabelsResetOffsets;
    pie.Prepare(setup);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_LE(SetFormat(int16_t(-kPartShowValues70), 1, 0, &moved, sizeof moved), 0);
    SliceBuildRec build = PieLabelChart::PieBuild();
    ASSERT_EQ(BuildPieLabels(&build), noErr);
    std::vector<ElementRec> reset = pie.ElementsOf(int16_t(-kPartShowValues70));
    ASSERT_EQ(reset.size(), 2u);
    ASSERT_EQ(kept.size(), 2u);
    // The two runs differ only in the reset flag, so the distance between the labels is the stored
    // move itself. A negative vertical move is upward.
    EXPECT_EQ(+kept[0].defRect.left, reset[0].defRect.left + dh) << "the stored offset moved the label";
    EXPECT_EQ(+kept[0].defRect.top, reset[0].defRect.top + dv);
    EXPECT_EQ(+kept[1].defRect.left, +reset[1].defRect.left) << "slice 2 had no offset";
    EXPECT_EQ(pie.Stored<ShowValuesRec>(int16_t(-kPartShowValues70), 1).hOffset, 0) << "cleared in the list";
    EXPECT_EQ(pie.Stored<ShowValuesRec>(int16_t(-kPartShowValues70), 1).vOffset, 0);
    EXPECT_EQ(pie.Stored<ShowValuesRec>(kPartShowValues77).flags & kPieLabelsResetOffsets, 0u) << "once";

    // The next build keeps what the user stores from now on.
    ASSERT_LE(SetFormat(int16_t(-kPartShowValues70), 1, 0, &moved, sizeof moved), 0);
    ASSERT_EQ(BuildPieLabels(&build), noErr);
    reset = pie.ElementsOf(int16_t(-kPartShowValues70));
    // The element table is not emptied between the builds, so the new labels follow the first two,
    // and index 2 is slice 1 again.
    ASSERT_EQ(reset.size(), 4u);
    EXPECT_EQ(+reset[2].defRect.left, +kept[0].defRect.left);
    EXPECT_EQ(+reset[2].defRect.top, +kept[0].defRect.top);
}

TEST(PieLabels, AStackedPieLabelsItsOuterRingOrEveryRingInside)
{
    const std::vector<std::vector<SheetCell>> values = {{1.0, 2.0, 3.0}, {1.0, 2.0, 3.0}};
    {
        PieLabelChart pie;
        PieSetup setup;
        setup.type = kChartTypeStackedPie;
        setup.rows = PieRows(values);
        // PieBuild starts at series 3 and steps down, so ending at 3 leaves a single pass. Both
        // categories hold 3.0 in that series, which is the text expected below.
        const Built built = BuildLabels(pie, setup, 3);   // the stacked pie's loop: the outer series only
        ASSERT_EQ(built.status, noErr);
        ASSERT_EQ(built.labels.size(), 2u);
        for (const ElementRec& e : built.labels)
            EXPECT_EQ(+e.category, 3) << "tagged with the ring's series";
        EXPECT_EQ(pie.TextOf(built.labels[0]), "3");
    }
    PieLabelChart pie;
    PieSetup setup;
    setup.type = kChartTypeStackedPie;
    setup.rows = PieRows(values);
    setup.frame = kFrame;
    setup.general = PieGeneralRecord(kPieLabelsCentred);
    // The range passed is 3 to 3 as before, yet the centred position yields labels for all three
    // series: 3 rings of 2 slices make 6.
    const Built built = BuildLabels(pie, setup, 3);
    ASSERT_EQ(built.status, noErr);
    ASSERT_EQ(built.labels.size(), 6u) << "position 2: every ring, from series 1";
    for (size_t i = 0; i < built.labels.size(); ++i) {
        const ElementRec& e = built.labels[i];
        // The labels come ring by ring from the innermost, both slices of a ring together: i = 3
        // is series 2, slice 2.
        const int16_t series = int16_t(i / 2 + 1), slice = int16_t(i % 2 + 1);
        SCOPED_TRACE("series " + std::to_string(series) + " slice " + std::to_string(slice));
        EXPECT_EQ(+e.series, slice);
        EXPECT_EQ(+e.category, series);
        // The middles of the rings lie at 8533, 25600 and 42666 units. The same radius serves both
        // directions, although the plot's vertical radius is smaller.
        const double r = kRadiusH * (series - 0.5) / 3;
        const LargePointRec p = OnCircle(slice == 1 ? 90 : 270, r, r);
        EXPECT_LE(std::abs(MidH(e.defRect) - p.h), 1) << "centred on the ring's middle";
        EXPECT_LE(std::abs(MidV(e.defRect) - p.v), 1);
    }
}

TEST(PieLabels, LabelsSitOnTheMidAnglesOfTheBuiltSlices)
{
    PieLabelChart pie;
    PieSetup setup;
    // The sizes 3, 1 and 2 total 6, so the slices span 180, 60 and 120 degrees from the reference
    // angle of 30. The blank gets neither slice nor label, but its category still counts in the
    // numbering, so the slices are 1, 3 and 4.
    setup.rows = PieRows({{3.0}, {SheetCell()}, {1.0}, {-2.0}});
    setup.frame = kFrame;
    setup.options.referenceAngle.value = 30;
    ASSERT_NO_FATAL_FAILURE(pie.Prepare(setup));
    SliceBuildRec build = PieLabelChart::PieBuild();
    ASSERT_EQ(BuildPieSlices(&build), noErr);
    // A new build record, because BuildPieSlices was given a pointer to the first one and could
    // have changed it.
    SliceBuildRec labelled = PieLabelChart::PieBuild();
    ASSERT_EQ(BuildPieLabels(&labelled), noErr);
    const std::vector<ElementRec> slices = pie.ElementsOf(int16_t(-kPartPieTopFace33));
    const std::vector<ElementRec> labels = pie.ElementsOf(int16_t(-kPartShowValues70));
    ASSERT_EQ(slices.size(), 3u);
    ASSERT_EQ(labels.size(), 3u);
    for (size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE("slice " + std::to_string(i + 1));
        EXPECT_EQ(+labels[i].series, +slices[i].series) << "the same keys as the slice";
        EXPECT_EQ(+labels[i].category, +slices[i].category);
        // Outside labels: 2000 units beyond the ellipse on the slice's mid angle (30-210, 210-270, 270-390).
        const double mid = (double(slices[i].typeData[kArcStartAngle]) + slices[i].typeData[kArcEndAngle]) / 512;
        const LargePointRec p = OnCircle(mid, kRadiusH + 2000, kRadiusV + 2000);
        EXPECT_LE(std::abs(MidV(labels[i].defRect) - p.v), 2);
        if (i == 0)
            EXPECT_LE(std::abs(labels[i].defRect.left - (p.h + kGap)), 2) << "right of the centre";
        else
            EXPECT_LE(std::abs(labels[i].defRect.right - (p.h - kGap)), 2) << "left of it";
    }
}

}  // namespace
