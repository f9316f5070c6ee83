// Line3DTest.cpp - 3-D line charts built headless: bands cut at the Z range where the chart clips its series,
// flat bands and slabs of the line options' depth, gaps at missing values, the painter's order of the
// slabs' faces, and reference pictures (slabs with projected labels, flat labels turned on a crowded axis, a
// dragged title) in tests/chart/golden/. CORVANTINE_UPDATE_GOLDENS=1 writes them anew.
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/LabelDrags3D.h"
#include "chart/threed/Line3D.h"
#include "chart/threed/Parts3D.h"
#include "tests/chart/threed/Column3DCharts.h"
#include "tests/support/render/ElementRender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using test_support::SheetCell;
using test_support::View;
using Values = std::vector<std::vector<SheetCell>>;

struct Line3DChart : test_support::ResourcedPageChart {
    OSErr Build(const Values& values, const Options3dRec& view, double depth)
    {
        if (!Prepare(kChartType3DLine, values) || !UseDocumentColors())
            return -1;
        Line3DOptionsRec options{};
        options.depthFraction.value = depth;
        test_support::StoreBefore(*this, kPartOptions3d, 0, view);
        test_support::StoreBefore(*this, kPartOptions3dLine, 0, options);
        return MakeNewChart(kId, window.window, &record, &table);
    }
    // Fixes the Z axis to [lo, hi] and builds again.
    OSErr FixZ(double lo, double hi)
    {
        EXPECT_EQ(SetFormatGlobals(kId), noErr);
        AxisRec axis{};
        EXPECT_LE(GetFormat(-kPartAxis, 5, 0, &axis, sizeof axis), 0);
        axis.alpha.value = lo, axis.omega.value = hi;
        axis.flags &= ~uint32_t(kAxisFlagAutoAlpha | kAxisFlagAutoOmega | kAxisFlagAutoMajor | kAxisFlagAutoMinor);
        axis.majorStep.value = 1;
        EXPECT_LE(SetFormat(-kPartAxis, 5, 0, &axis, sizeof axis), 0);
        return Rebuild();
    }
    std::vector<ElementRec> Of(int16_t part) const { return test_support::TableElementsOf(table, part); }
};

LargePointRec At(double x, double y, double z)
{
    LargePointRec p;
    AxToLarge(x, y, z, &p);
    return p;
}

void ExpectPoints(const ElementRec& e, const std::vector<Point3dRec>& expected, const char* what)
{
    const std::vector<LargePointRec> got = test_support::ItemPoints(e);
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (size_t k = 0; k < got.size(); ++k) {
        const LargePointRec want = At(expected[k].x, expected[k].y, expected[k].z);
        EXPECT_NEAR(got[k].v, want.v, 1) << what << " point " << k;
        EXPECT_NEAR(got[k].h, want.h, 1) << what << " point " << k;
    }
}

Point3dRec P(double x, double y, double z)
{
    Point3dRec p{};
    p.x = x, p.y = y, p.z = z;
    return p;
}

// Values 1, 5, 1 under a Z axis ending at 3, clipped: the band rises to 1, meets 3 at x(1) + 0.5, runs
// along it to x(2) + 0.5 and comes down to 1 at x(3), closed down to the origin's level. Without clipping
// the peak stands where it is.
TEST(Line3D, AFlatBandIsCutAtTheTopOfTheZAxis)
{
    for (const bool clip : {true, false}) {
        Line3DChart chart;
        ASSERT_EQ(chart.Build({{1}, {5}, {1}}, View(30, 20), 0), noErr);
        ASSERT_EQ(SetFormatGlobals(chart.kId), noErr);
        GeneralRec general{};
        ASSERT_LE(GetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
        EXPECT_TRUE(general.flags & kGeneralFlagClipBroken) << "a new 3-D line chart clips";
        if (!clip) {
            general.flags &= ~uint32_t(kGeneralFlagClipBroken);
            ASSERT_LE(SetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
        }
        ASSERT_EQ(chart.FixZ(0, 3), noErr);
        const std::vector<ElementRec> bands = chart.Of(-24);
        ASSERT_EQ(bands.size(), 1u);
        const double y = 0.5, base = Options3d.origin.z;
        ASSERT_EQ(base, 0);
        if (clip)
            ExpectPoints(bands[0], {P(0, y, 0), P(0, y, 1), P(0.5, y, 3), P(1, y, 3), P(1.5, y, 3), P(2, y, 1),
                                    P(2, y, 0)}, "clipped");
        else
            ExpectPoints(bands[0], {P(0, y, 0), P(0, y, 1), P(1, y, 5), P(2, y, 1), P(2, y, 0)}, "unclipped");
    }
}

// Above the range then below it: straight from the top crossing to the bottom one; a missing value splits
// the band into two polygons.
TEST(Line3D, BandsCrossTheWholeRangeAndSplitAtGaps)
{
    Line3DChart chart;
    ASSERT_EQ(chart.Build({{6}, {-2}, {SheetCell()}, {1}, {2}}, View(30, 20), 0), noErr);
    ASSERT_EQ(chart.FixZ(0, 4), noErr);
    const std::vector<ElementRec> bands = chart.Of(-24);
    ASSERT_EQ(bands.size(), 2u);
    const double y = 0.5;
    // Crossings of the line from (0, 6) to (1, -2): 4 at x 0.25, 0 at x 0.75.
    ExpectPoints(bands[0], {P(0, y, 0), P(0, y, 4), P(0.25, y, 4), P(0.75, y, 0), P(1, y, 0), P(1, y, 0)},
                 "first piece");
    ExpectPoints(bands[1], {P(3, y, 0), P(3, y, 1), P(4, y, 2), P(4, y, 0)}, "second piece");
}

// Depth d puts a slab from s - 1 + (1 - d)/2 to s - (1 - d)/2; depth 1 fills the slot. Seen from any side,
// a slab shows the one of its sides that faces the eye, and its faces in the origin's plane from below.
TEST(Line3D, SlabsFillTheirDepthAndAreDrawnFarToNear)
{
    const Values values = {{3, 5}, {6, 2}, {4, 7}, {8, 3}};
    for (const double depth : {0.5, 1.0})
        for (int16_t rotation = 15; rotation < 360; rotation += 60)
            for (int16_t elevation : {-30, 25}) {
                Line3DChart chart;
                ASSERT_EQ(chart.Build(values, View(rotation, elevation), depth), noErr);
                // Every value lies above the origin's level: seen from below, the slab's face in the origin's plane
                // shows under each segment; from above only upper faces that face the eye.
                const size_t up = chart.Of(-27).size(), down = chart.Of(-61).size();
                EXPECT_EQ(down, elevation < 0 ? 6u : 0u) << rotation << " " << elevation;
                EXPECT_LE(up, 6u) << rotation << " " << elevation;
                if (elevation > 0) {
                    EXPECT_GE(up, 2u) << rotation << " " << elevation;
                }
                const std::vector<ElementRec> sides = chart.Of(userEye.y < 0 ? -23 : -24);
                ASSERT_EQ(sides.size(), 2u) << rotation << " " << elevation;
                const double half = (1 - depth) / 2;
                for (const ElementRec& e : sides) {
                    const int16_t s = e.series;
                    const double y = userEye.y < 0 ? s - 1 + half : s - half;
                    const std::vector<LargePointRec> got = test_support::ItemPoints(e);
                    ASSERT_FALSE(got.empty());
                    const LargePointRec want = At(0, y, Options3d.origin.z);
                    EXPECT_NEAR(got[0].v, want.v, 1) << depth << " " << rotation;
                    EXPECT_NEAR(got[0].h, want.h, 1) << depth << " " << rotation;
                }
            }
}

// The user corners of a slab's face (depth 0.5, values above the origin's level 0, data on the ticks):
// an upper face or a face in the origin's plane of a segment, an end face, or a whole side.
std::vector<Point3dRec> SlabFaceCorners(const ElementRec& e, const Values& values)
{
    const int16_t s = e.series;
    const double yFront = s - 0.75, yBack = s - 0.25;
    auto v = [&](size_t k) { return values[k][size_t(s - 1)].number; };
    const size_t last = values.size() - 1;
    switch (e.partId) {
    case -27:
    case -61: {
        const size_t k = size_t(e.category - 1);
        const double zL = e.partId == -27 ? v(k) : 0, zR = e.partId == -27 ? v(k + 1) : 0;
        return {P(double(k), yFront, zL), P(double(k), yBack, zL), P(double(k + 1), yFront, zR),
                P(double(k + 1), yBack, zR)};
    }
    case -25:
    case -26: {
        const size_t k = e.partId == -25 ? last : 0;
        return {P(double(k), yFront, 0), P(double(k), yBack, 0), P(double(k), yFront, v(k)), P(double(k), yBack, v(k))};
    }
    default: {
        const double y = e.partId == -23 ? yFront : yBack;
        std::vector<Point3dRec> out;
        for (size_t k = 0; k <= last; ++k) {
            out.push_back(P(double(k), y, 0));
            out.push_back(P(double(k), y, v(k)));
        }
        return out;
    }
    }
}

// For every pair of slab faces whose screen polygons overlap, the later one in the display list is not
// wholly farther from the eye than the earlier.
TEST(Line3D, SlabFacesAreInPaintersOrderFromEveryView)
{
    const Values values = {{3, 5, 2}, {6, 2, 4}, {4, 7, 3}, {8, 3, 6}};
    for (const int16_t perspective : {int16_t(100), int16_t(60)})
        for (int16_t rotation = 0; rotation < 360; rotation += 30)
            for (int16_t elevation = -60; elevation <= 60; elevation += 30) {
                Line3DChart chart;
                ASSERT_EQ(chart.Build(values, View(rotation, elevation, perspective), 0.5), noErr);
                ASSERT_EQ(AxisX.flags & kAxisFlagOnTicks, kAxisFlagOnTicks);
                std::vector<test_support::Face3d> faces;
                for (const ElementRec& e : test_support::TableElements(chart.table)) {
                    if (e.partId != -23 && e.partId != -24 && e.partId != -25 && e.partId != -26 && e.partId != -27
                        && e.partId != -61)
                        continue;
                    test_support::Face3d f;
                    f.screen = test_support::ItemPoints(e);
                    f.corners = SlabFaceCorners(e, values);
                    faces.push_back(f);
                }
                ASSERT_GE(faces.size(), 3u);
                const int failures = test_support::PainterOrderFailures(faces, [&](size_t i, size_t j) {
                    ADD_FAILURE() << "rotation " << rotation << " elevation " << elevation << " perspective "
                                  << perspective << ": face " << j << " drawn over face " << i
                                  << " lies wholly behind it";
                });
                ASSERT_EQ(failures, 0);
            }
}

const Values kSeries = {{3, 5, 2}, {4, 6, 3}, {6, 4, 5}, {7, 8, 6}, {5, 7, 4}};

TEST(Line3DRender, SlabsWithProjectedLabels)
{
    Line3DChart chart;
    ASSERT_EQ(chart.Build(kSeries, View(30, 20), 0.5), noErr);
    test_support::Expect3dGolden(chart, "line3d-slabs-projected-labels");
}

// A crowded X axis with its labels flat: those below the front edge overlap and are set turned by 90
// degrees.
TEST(Line3DRender, FlatLabelsTurnedOnACrowdedAxis)
{
    Values values;
    for (int c = 0; c < 24; ++c)
        values.push_back({double(c % 7 + 2), double((c * 3) % 5 + 1)});
    Line3DChart chart;
    ASSERT_TRUE(chart.Prepare(kChartType3DLine, values));
    ASSERT_TRUE(chart.UseDocumentColors());
    std::vector<std::vector<SheetCell>> rows{{SheetCell(), "Rain", "Sun"}};
    for (size_t c = 0; c < values.size(); ++c) {
        const std::string name = "Week " + std::to_string(c + 1);
        rows.push_back({name.c_str()});
        rows.back().insert(rows.back().end(), values[c].begin(), values[c].end());
    }
    chart.charts.SetDataSheet(rows);
    Options3dRec view = View(20, 15);
    view.flags |= kOpt3dFlatLabels;
    test_support::StoreBefore(chart, kPartOptions3d, 0, view);
    ASSERT_EQ(MakeNewChart(chart.kId, chart.window.window, &chart.record, &chart.table), noErr);
    ASSERT_EQ(SetFormatGlobals(chart.kId), noErr);
    for (int16_t line : {10, 12}) {
        Label3dRec format{};
        ASSERT_LE(GetFormat(-269, line, 0, &format, sizeof format), 0);
        format.flags |= 0x2;
        ASSERT_LE(SetFormat(-269, line, 0, &format, sizeof format), 0);
    }
    ASSERT_EQ(chart.Rebuild(), noErr);
    int turned = 0;
    for (const ElementRec& e : chart.Of(-269))
        turned += (e.flags & kElemFlagRightAngleTurn) != 0;
    EXPECT_GT(turned, 10);
    test_support::Expect3dGolden(chart, "line3d-flat-labels-turned");
}

// A title dragged on the screen is where the drag left it at the next build.
TEST(Line3DRender, ADraggedTitle)
{
    Line3DChart chart;
    ASSERT_EQ(chart.Build(kSeries, View(30, 20), 0.3), noErr);
    ASSERT_EQ(SetFormatGlobals(chart.kId), noErr);
    for (int16_t line = 1; line <= 4; ++line) {
        Title3dRec title{};
        ASSERT_LE(GetFormat(-303, line, 0, &title, sizeof title), 0);
        const char text[] = "Rainfall (mm)";
        title.title[0] = sizeof text - 1;
        std::memcpy(title.title + 1, text, sizeof text - 1);
        ASSERT_LE(SetFormat(-303, line, 0, &title, sizeof title), 0);
    }
    ASSERT_EQ(chart.Rebuild(), noErr);
    const std::vector<ElementRec> titles = chart.Of(-303);
    ASSERT_FALSE(titles.empty());
    const ElementRec before = titles.front();
    ASSERT_EQ(SetFormatGlobals(chart.kId), noErr);
    const LargePointRec end{before.origin.v - 40 * 256, before.origin.h - 10 * 256};
    ASSERT_EQ(Drag3DTextItem(&before, before.origin, end, 0), 1);
    ASSERT_EQ(chart.Rebuild(), noErr);
    bool seen = false;
    for (const ElementRec& now : chart.Of(-303))
        if (now.series == before.series) {
            seen = true;
            EXPECT_NEAR(double(now.origin.v) - before.origin.v, -40 * 256, 32);
            EXPECT_NEAR(double(now.origin.h) - before.origin.h, -10 * 256, 32);
        }
    EXPECT_TRUE(seen);
    test_support::Expect3dGolden(chart, "line3d-dragged-title");
}

}  // namespace
