// Column3DTest.cpp - 3-D column charts built whole: where a column stands, the shapes that draw nothing,
// clipping at the axis maximum, a monument whose cap outgrows it, the walls a view switches off or thins to
// one face, the reuse of unchanged columns, and the painter's order of the faces over every view.
#include "chart/engine/Dirt.h"
#include "chart/engine/FormatList.h"
#include "chart/threed/Walls3D.h"
#include "core/SparseList.h"
#include "tests/chart/engine/AxisChart.h"
#include "tests/chart/threed/Column3DCharts.h"
#include "tests/support/PackedFields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using test_support::Column3DChart;
using test_support::Columns;
using test_support::Projected;
using test_support::SheetCell;
using test_support::View;

using Values = std::vector<std::vector<SheetCell>>;
const Values kValues = {{3, 5, 2}, {4, 6, 3}, {6, 4, 5}, {7, 8, 6}};

bool IsColumnFace(int16_t part)
{
    return (part <= -10 && part >= -15) || (part <= -173 && part >= -176);
}

std::vector<ElementRec> ColumnFaces(const Column3DChart& chart)
{
    std::vector<ElementRec> out;
    for (const ElementRec& e : chart.Elements())
        if (IsColumnFace(e.partId))
            out.push_back(e);
    return out;
}

bool SamePoints(const std::vector<LargePointRec>& a, const std::vector<LargePointRec>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].v != b[i].v || a[i].h != b[i].h)
            return false;
    return true;
}

TEST(Column3D, ACategorySlotOfWidthHalfSpansTheMiddleHalf)
{
    Column3DChart chart;
    ASSERT_EQ(chart.Build3D(kValues, View(30, 20), Columns(kColumnBox)), noErr);
    // Category 3 of series 2 (value 4): its high-Y face (toward the eye) runs from x 2.75 to 2.25 at y 1.75.
    const std::vector<ElementRec> faces = chart.ElementsOf(-11);
    const auto found = std::find_if(faces.begin(), faces.end(), [](const ElementRec& e) {
        return e.series == 2 && e.category == 3;
    });
    ASSERT_NE(found, faces.end());
    EXPECT_TRUE(SamePoints(Column3DChart::Points(*found),
                           {Projected(2.75, 1.75, 0), Projected(2.25, 1.75, 0), Projected(2.25, 1.75, 4),
                            Projected(2.75, 1.75, 4)}));
    EXPECT_TRUE(chart.ElementsOf(-10).empty()) << "the low-Y faces look away from the eye";
    // Every column is there, its faces tagged by series and category.
    for (int16_t s = 1; s <= 3; ++s)
        for (int16_t c = 1; c <= 4; ++c)
            EXPECT_TRUE(std::any_of(faces.begin(), faces.end(),
                                    [&](const ElementRec& e) { return e.series == s && e.category == c; }))
                << s << " " << c;
}

TEST(Column3D, ShapesFourAndFiveDrawNoColumnButTheFrame)
{
    for (int16_t shape : {int16_t(4), int16_t(5), int16_t(-1)}) {
        Column3DChart chart;
        ASSERT_EQ(chart.Build3D(kValues, View(30, 20), Columns(shape)), noErr);
        EXPECT_TRUE(ColumnFaces(chart).empty()) << shape;
        EXPECT_FALSE(chart.ElementsOf(-kPartGraphicElement253).empty()) << "the walls are drawn";
    }
}

TEST(Column3D, ColumnsStopAtTheAxisMaximumAndAMissingValueIsSkipped)
{
    Column3DChart chart;
    const Values values = {{3, 15, 2}, {4, SheetCell(), 3}};
    chart.Prepare3D(values);
    AxisRec z = test_support::MakeAxis(0, 10, 2, 1, kAxisFlagValue);
    test_support::StoreBefore(chart, int16_t(-kPartAxis), 5, z);
    test_support::StoreBefore(chart, kPartOptions3d, 0, View(30, 20));
    test_support::StoreBefore(chart, kPartOptions3dColumn, 0, Columns(kColumnBox));
    ASSERT_EQ(MakeNewChart(Column3DChart::kId, chart.window.window, &chart.record, &chart.table), noErr);
    ASSERT_EQ(+AxisZ.omega.value, 10);
    bool topSeen = false;
    for (const ElementRec& e : chart.ElementsOf(-14))
        if (e.series == 2 && e.category == 1) {
            // Seen from above: the top cap of the value 15, drawn at 10.
            EXPECT_TRUE(SamePoints(Column3DChart::Points(e), {Projected(0.75, 1.25, 10), Projected(0.25, 1.25, 10),
                                                              Projected(0.25, 1.75, 10), Projected(0.75, 1.75, 10)}));
            topSeen = true;
        }
    EXPECT_TRUE(topSeen);
    for (const ElementRec& e : ColumnFaces(chart))
        EXPECT_FALSE(e.series == 2 && e.category == 2) << "the empty cell has no column";
}

TEST(Column3D, AMonumentWhoseCapOutgrowsItIsOneNarrowedPyramid)
{
    Column3DChart chart;
    // Axis 0-10 over 240 points: a 48-point cap is 2 units, taller than the column of 1.
    const Values values = {{1, 6}};
    chart.Prepare3D(values);
    test_support::StoreBefore(chart, int16_t(-kPartAxis), 5, test_support::MakeAxis(0, 10, 2, 1, kAxisFlagValue));
    test_support::StoreBefore(chart, kPartOptions3d, 0, View(30, 20));
    test_support::StoreBefore(chart, kPartOptions3dColumn, 0, Columns(kColumnMonument, 0.5, 0.5, 48 * 256));
    ASSERT_EQ(MakeNewChart(Column3DChart::kId, chart.window.window, &chart.record, &chart.table), noErr);
    std::vector<ElementRec> first;
    for (const ElementRec& e : ColumnFaces(chart))
        if (e.series == 1)
            first.push_back(e);
    ASSERT_FALSE(first.empty());
    for (const ElementRec& e : first)
        EXPECT_TRUE(e.partId <= -173 || e.partId == -15) << "no shaft: the cap's faces only, " << e.partId;
    // Its floor is narrowed to the cap's section at the origin, half the cap's: corner 2 (x0 0.75, y1 0.75)
    // moves a quarter of the width inward, to (0.625, 0.625). The side toward the eye is a triangle.
    const auto side = std::find_if(first.begin(), first.end(), [](const ElementRec& e) { return e.partId == -174; });
    ASSERT_NE(side, first.end());
    const std::vector<LargePointRec> points = Column3DChart::Points(*side);
    ASSERT_EQ(points.size(), 3u);
    const LargePointRec corner = Projected(0.625, 0.625, 0);
    EXPECT_TRUE(std::any_of(points.begin(), points.end(), [&](const LargePointRec& p) {
        return std::abs(p.v - corner.v) <= 1 && std::abs(p.h - corner.h) <= 1;
    }));
    // The second column (6) has its shaft and its cap.
    bool shaft = false, cap = false;
    for (const ElementRec& e : ColumnFaces(chart))
        if (e.series == 2)
            shaft |= e.partId >= -13, cap |= e.partId <= -173;
    EXPECT_TRUE(shaft && cap);
}

std::vector<ElementRec> WallFaces(const Column3DChart& chart, int16_t wall)
{
    std::vector<ElementRec> out;
    for (const ElementRec& e : chart.ElementsOf(-kPartGraphicElement253))
        if (e.series == wall)
            out.push_back(e);
    return out;
}

TEST(Column3D, WallsBetweenTheEyeAndTheDataAreOffAndAThinWallIsOneFace)
{
    {
        // Rotation 200: the eye lies beyond Y min (and X min): the north and west walls are off.
        Column3DChart chart;
        ASSERT_EQ(chart.Build3D(kValues, View(200, 20), Columns(kColumnBox)), noErr);
        ASSERT_LT(+userEye.y, +AxisY.alpha.value);
        EXPECT_TRUE(WallFaces(chart, 3).empty()) << "north";
        EXPECT_FALSE(WallFaces(chart, 4).empty()) << "south";
        EXPECT_TRUE(WallFaces(chart, 2).empty()) << "west";
        EXPECT_FALSE(WallFaces(chart, 6).empty()) << "floor";
        EXPECT_TRUE(WallFaces(chart, 5).empty()) << "the ceiling lies between an eye above and the data";
        Options3dRec stored{};
        ASSERT_LE(GetFormat(kPartOptions3d, 0, 0, &stored, sizeof stored), 0);
        EXPECT_EQ(stored.flags & 0x3C0E, 0x3C0Eu) << "the stored options keep every wall";
    }
    Column3DChart chart;
    Options3dRec view = View(30, 20);
    view.wallThickness[1] = 0;   // the west wall
    ASSERT_EQ(chart.Build3D(kValues, view, Columns(kColumnBox)), noErr);
    const std::vector<ElementRec> west = WallFaces(chart, 2);
    ASSERT_EQ(west.size(), 1u) << "its large face toward the eye";
    EXPECT_EQ(west[0].category, 1) << "the +x face";
    EXPECT_EQ(WallFaces(chart, 3).size(), 3u) << "the thick north wall shows its inner face and two edges";
}

// The axis lines: seen from the front left the Y line lies in front, X and Z behind; part 57 keeps the
// projected ends relative to the cube's centre.
TEST(Column3D, AxisLinesSplitBetweenBackAndFrontAndTheirEndsAreKept)
{
    Column3DChart chart;
    Options3dRec view = View(200, 20);
    ASSERT_EQ(chart.Build3D(kValues, view, Columns(kColumnBox)), noErr);
    ASSERT_LT(userEye.x, AxisX.alpha.value);
    ASSERT_LT(+userEye.y, +AxisY.alpha.value);
    const std::vector<ElementRec> all = chart.Elements();
    auto position = [&](int16_t series) {
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].partId == -kPartAxis && all[i].series == series)
                return int(i);
        return -1;
    };
    int lastFace = -1;
    for (size_t i = 0; i < all.size(); ++i)
        if (IsColumnFace(all[i].partId))
            lastFace = int(i);
    // Both X and Y eye coordinates lie before the axes' starts: every line is in front.
    for (int16_t axis : {1, 3, 5})
        EXPECT_GT(position(axis), lastFace) << axis;

    Column3DChart left;
    view.rotation = 300;   // the eye at X min, Y max: only the Y line in front
    ASSERT_EQ(left.Build3D(kValues, view, Columns(kColumnBox)), noErr);
    ASSERT_LT(userEye.x, AxisX.alpha.value);
    ASSERT_GE(test_support::Unpacked(userEye.y), test_support::Unpacked(AxisY.alpha.value));
    const std::vector<ElementRec> els = left.Elements();
    int faces = -1, y = -1, x = -1, z = -1;
    for (size_t i = 0; i < els.size(); ++i) {
        if (IsColumnFace(els[i].partId))
            faces = int(i);
        if (els[i].partId == -kPartAxis)
            (els[i].series == 1 ? y : els[i].series == 3 ? x : z) = int(i);
    }
    EXPECT_GT(y, faces);
    EXPECT_LT(x, faces);
    EXPECT_LT(z, faces);
    uint8_t ends[48] = {};
    ASSERT_EQ(GetFormat(kPartAxisReference, 0, 0, ends, sizeof ends), noErr);
    LargePointRec zStart;
    std::memcpy(&zStart, ends, sizeof zStart);
    const LargePointRec at = Projected(Options3d.origin.x, Options3d.origin.y, AxisZ.alpha.value);
    EXPECT_EQ(zStart.v, at.v - Options3d.centreV);
    EXPECT_EQ(zStart.h, at.h - Options3d.centreH);
}

// Builds the chart again from its format list as a chart update does: the last build's table is the one
// whose unchanged parts are copied.
OSErr RebuildKeepingTheOld(Column3DChart& chart)
{
    return test_support::RebuildOverPrevious(chart, Column3DChart::kId, chart.window.window);
}

TEST(Column3D, UnchangedColumnsAreCopiedAndAChangedOptionRebuildsThem)
{
    Column3DChart chart;
    ASSERT_EQ(chart.Build3D(kValues, View(30, 20), Columns(kColumnBox)), noErr);
    const size_t faces = ColumnFaces(chart).size();
    ASSERT_GT(faces, 0u);
    ASSERT_EQ(RebuildKeepingTheOld(chart), noErr);
    EXPECT_FALSE(theDirty.state & kDirtyRebuildAll);
    EXPECT_EQ(ColumnFaces(chart).size(), faces) << "copied from the last build";
    EXPECT_FALSE(chart.ElementsOf(-kPartGraphicElement253).empty()) << "the frame is built anew";
    Column3DOptionsRec pyramids = Columns(kColumnPyramid);
    ASSERT_LE(SetFormat(kPartOptions3dColumn, 0, 0, &pyramids, sizeof pyramids), 0);
    ASSERT_EQ(RebuildKeepingTheOld(chart), noErr);
    ASSERT_FALSE(ColumnFaces(chart).empty());
    for (const ElementRec& e : ColumnFaces(chart)) {
        if (e.partId != -15) {
            ASSERT_EQ(Column3DChart::Points(e).size(), 3u) << "pyramid sides: rebuilt";
        }
    }
}

// ---- Painter's order ------------------------------------------------------------------------------------

Point3dRec P(double x, double y, double z)
{
    Point3dRec p{};
    p.x = x, p.y = y, p.z = z;
    return p;
}

// The user corners of a box face of the chart of kValues (columns of width 0.5, rising from 0).
std::vector<Point3dRec> FaceCorners(const ElementRec& e, const std::vector<LargePointRec>& screen)
{
    const double c = e.category, s = e.series;
    const double x0 = c - 0.25, x1 = c - 0.75, y0 = s - 0.75, y1 = s - 0.25;
    const double v = kValues[size_t(e.category - 1)][size_t(e.series - 1)].number;
    switch (e.partId) {
    case -10: return {P(x0, y0, 0), P(x1, y0, 0), P(x1, y0, v), P(x0, y0, v)};
    case -11: return {P(x0, y1, 0), P(x1, y1, 0), P(x1, y1, v), P(x0, y1, v)};
    case -12: return {P(x0, y0, 0), P(x0, y1, 0), P(x0, y1, v), P(x0, y0, v)};
    case -13: return {P(x1, y0, 0), P(x1, y1, 0), P(x1, y1, v), P(x1, y0, v)};
    default: {
        // A cap: at the base or at the value, whichever projects onto its points.
        const LargePointRec top = Projected(x0, y0, v);
        const bool atValue = std::any_of(screen.begin(), screen.end(),
                                         [&](const LargePointRec& p) { return p.v == top.v && p.h == top.h; });
        const double z = atValue ? v : 0;
        return {P(x0, y0, z), P(x1, y0, z), P(x1, y1, z), P(x0, y1, z)};
    }
    }
}

// For every pair of column faces whose screen polygons overlap, the later one in the display list is not
// wholly farther from the eye than the earlier.
TEST(Column3D, FacesAreInPaintersOrderFromEveryView)
{
    for (const int16_t perspective : {int16_t(100), int16_t(60)})
        for (int16_t rotation = 0; rotation < 360; rotation += 15)
            for (int16_t elevation = -60; elevation <= 60; elevation += 20) {
                Column3DChart chart;
                ASSERT_EQ(chart.Build3D(kValues, View(rotation, elevation, perspective), Columns(kColumnBox)), noErr)
                    << rotation << " " << elevation;
                std::vector<test_support::Face3d> faces;
                for (const ElementRec& e : ColumnFaces(chart)) {
                    test_support::Face3d f;
                    f.screen = Column3DChart::Points(e);
                    f.corners = FaceCorners(e, f.screen);
                    faces.push_back(f);
                }
                const int failures = test_support::PainterOrderFailures(faces, [&](size_t i, size_t j) {
                    ADD_FAILURE() << "rotation " << rotation << " elevation " << elevation << " perspective "
                                  << perspective << ": face " << j << " drawn over face " << i
                                  << " lies wholly behind it";
                });
                ASSERT_EQ(failures, 0);
            }
}

}  // namespace

namespace {

// A chart whose faces would not fit the element table: each column's faces of one look go into one
// multi-polygon, in the order the faces would have had.
TEST(Column3D, AChartTooLargeForAnElementPerFacePacksEachColumnsFaces)
{
    Values values(110, std::vector<SheetCell>(100));
    for (size_t c = 0; c < values.size(); ++c)
        for (size_t s = 0; s < values[c].size(); ++s)
            values[c][s] = SheetCell(double(1 + (c * 7 + s * 3) % 17));
    Column3DChart chart;
    ASSERT_EQ(chart.Build3D(values, View(30, 20), Columns(kColumnBox)), noErr);
    ASSERT_LT((*chart.table)->count, kMaxElements);
    // Seen from beyond every column's corner: each box shows its top and two sides, one multi-polygon.
    size_t polygons = 0, packed = 0;
    for (const ElementRec& e : ColumnFaces(chart)) {
        ASSERT_EQ(e.type, kDrawingTypeCMultiPoly);
        ++packed;
        int32_t count = 0;
        std::memcpy(&count, *currentList + e.polyOffset + 4, sizeof count);
        polygons += size_t(count);
        EXPECT_GE(e.bounds.bottom, e.bounds.top);
    }
    EXPECT_EQ(packed, 11000u);
    EXPECT_EQ(polygons, 3u * 11000);
}

}  // namespace
