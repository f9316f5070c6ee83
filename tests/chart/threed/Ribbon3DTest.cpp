// Ribbon3DTest.cpp - 3-D ribbon charts built headless: where a ribbon's faces stand, the cut of a segment at
// a level, gaps at missing values, flat ribbons, clipping at the Z range with its lids, level lines, the
// reuse of unchanged ribbons, the painter's order over every view, and a reference picture (ribbons with
// thickness seen from the back) in tests/chart/golden/. CORVANTINE_UPDATE_GOLDENS=1 writes it anew.
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/Line3D.h"
#include "chart/threed/Parts3D.h"
#include "chart/threed/Ribbon3D.h"
#include "tests/chart/threed/Column3DCharts.h"
#include "tests/support/PackedFields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using test_support::SheetCell;
using test_support::View;
using Values = std::vector<std::vector<SheetCell>>;

struct Ribbon3DChart : test_support::ResourcedPageChart {
    OSErr Build(const Values& values, const Options3dRec& view, double depth = 0.5, int32_t thickness = 2560)
    {
        if (!Prepare(kChartType3DRibbon, values) || !UseDocumentColors())
            return -1;
        Ribbon3DOptionsRec options{};
        options.depthFraction.value = depth;
        options.ribbonThickness = thickness;
        test_support::StoreBefore(*this, kPartOptions3d, 0, view);
        test_support::StoreBefore(*this, kPartOptions3dRibbon, 0, options);
        return MakeNewChart(kId, window.window, &record, &table);
    }
    // Fixes the Z axis to [lo, hi] (a 240-point cube: 24 units make a ribbon of 10 points half a unit
    // thick), clips the series or not, and builds again.
    OSErr FixZ(double lo, double hi, bool clip = false, bool levelLines = false)
    {
        EXPECT_EQ(SetFormatGlobals(kId), noErr);
        AxisRec axis{};
        EXPECT_LE(GetFormat(-kPartAxis, 5, 0, &axis, sizeof axis), 0);
        axis.alpha.value = lo, axis.omega.value = hi;
        axis.flags &= ~uint32_t(kAxisFlagAutoAlpha | kAxisFlagAutoOmega | kAxisFlagAutoMajor | kAxisFlagAutoMinor);
        axis.majorStep.value = 1;
        EXPECT_LE(SetFormat(-kPartAxis, 5, 0, &axis, sizeof axis), 0);
        GeneralRec general{};
        EXPECT_LE(GetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
        general.flags = clip ? general.flags | kGeneralFlagClipBroken : general.flags & ~uint32_t(kGeneralFlagClipBroken);
        EXPECT_LE(SetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
        GridTickRec grid{};
        EXPECT_LE(GetFormat(-kPartGridTick181, 5, 0, &grid, sizeof grid), 0);
        grid.style = levelLines ? grid.style | 0x8 : grid.style & ~0x8;
        EXPECT_LE(SetFormat(-kPartGridTick181, 5, 0, &grid, sizeof grid), 0);
        return Rebuild();
    }
    std::vector<ElementRec> Of(int16_t part) const { return test_support::TableElementsOf(table, part); }
    std::vector<ElementRec> Of(int16_t part, int16_t category) const
    {
        std::vector<ElementRec> out;
        for (const ElementRec& e : Of(part))
            if (e.category == category)
                out.push_back(e);
        return out;
    }
};

Point3dRec P(double x, double y, double z)
{
    Point3dRec p{};
    p.x = x, p.y = y, p.z = z;
    return p;
}

void ExpectPoints(const ElementRec& e, const std::vector<Point3dRec>& expected, const std::string& what)
{
    const std::vector<LargePointRec> got = test_support::ItemPoints(e);
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (size_t k = 0; k < got.size(); ++k) {
        const LargePointRec want = test_support::Projected(expected[k].x, expected[k].y, expected[k].z);
        EXPECT_NEAR(got[k].v, want.v, 1) << what << " point " << k;
        EXPECT_NEAR(got[k].h, want.h, 1) << what << " point " << k;
    }
}

// The eight corners of a segment from xL to xL + 1 between y 0.25 and 0.75, half a unit thick.
void Corners(double vL, double vR, RibbonCornerRec c[8])
{
    const double xL = 1, half = 0.5;
    for (int i = 0; i < 8; ++i) {
        c[i] = RibbonCornerRec{};
        c[i].point = P(i & 1 ? xL : xL + 1, (i >> 1) & 1 ? 0.75 : 0.25, (i & 1 ? vL : vR) + (i >> 2 ? half : -half));
    }
}

// A level plane through a rising, a falling and a level segment: which faces the section's ends lie on
// and where along X they are (the right end in corners 0 and 2, the left in 1 and 3).
TEST(Ribbon3D, ACutAtALevelFindsTheFacesItsEndsLieOn)
{
    Ribbon3DChart chart;
    ASSERT_EQ(chart.Build({{1}, {2}}, View(30, 20)), noErr);
    struct Case {
        double vL, vR, level;
        int16_t answer;
        double right, left;
    };
    // Rising: bottom 1.5 to 5.5, top 2.5 to 6.5. Falling: bottom 5.5 to 1.5, top 6.5 to 2.5.
    const Case cases[] = {
        {2, 6, 1.4, 0, 0, 0},       {2, 6, 1.5, 0xA, 1, 1},        {2, 6, 4, 0x3, 1.625, 1.375},
        {2, 6, 6, 0x5, 2, 1.875},   {2, 6, 6.5, 0x5, 2, 2},        {2, 6, 6.6, 0, 0, 0},
        {6, 2, 1.4, 0, 0, 0},       {6, 2, 2, 0x6, 2, 1.875},      {6, 2, 4, 0x3, 1.625, 1.375},
        {6, 2, 6, 0x9, 1.125, 1},   {6, 2, 6.6, 0, 0, 0},          {4, 4, 4, 0xC, 2, 1},
        {4, 4, 3.5, 0xC, 2, 1},     {4, 4, 3.4, 0, 0, 0},
    };
    for (const Case& t : cases) {
        RibbonCornerRec c[8], out[8];
        Corners(t.vL, t.vR, c);
        const int16_t answer = RibbonZCut(c, out, t.level);
        const std::string what = std::to_string(t.vL) + " " + std::to_string(t.vR) + " at " + std::to_string(t.level);
        EXPECT_EQ(answer, t.answer) << what;
        if (answer == 0)
            continue;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(+out[i].point.z, +t.level) << what;
            EXPECT_NEAR(out[i].point.x, i & 1 ? t.left : t.right, 1e-12) << what << " corner " << i;
            EXPECT_EQ(test_support::Unpacked(out[i].point.y), test_support::Unpacked(c[i].point.y)) << what;
            const LargePointRec want = test_support::Projected(out[i].point.x, out[i].point.y, t.level);
            EXPECT_EQ(test_support::Unpacked(out[i].large.v), want.v) << what;
            EXPECT_EQ(test_support::Unpacked(out[i].large.h), want.h) << what;
        }
        for (int i = 4; i < 8; ++i)
            EXPECT_EQ(test_support::Unpacked(out[i].point.z), test_support::Unpacked(c[i].point.z)) << what;
    }
}

// The upper face of each segment runs half the thickness above the values, over the depth share of the
// series' slot, from x(k) to x(k + 1) (the data between the ticks: k - 0.5); each full segment shows the
// side that faces the eye, and from above its upper face.
TEST(Ribbon3D, FacesStandAroundTheValuesAtTheirDepth)
{
    const Values values = {{3, 8}, {6, 4}, {5, 9}};
    for (const int16_t rotation : {30, 150}) {
        Ribbon3DChart chart;
        ASSERT_EQ(chart.Build(values, View(rotation, 20), 0.6), noErr);
        ASSERT_EQ(chart.FixZ(0, 24), noErr);
        const bool fromBack = userEye.y > 1.8;
        ASSERT_TRUE(fromBack || userEye.y < 0.2) << rotation;
        for (int16_t s = 1; s <= 2; ++s)
            for (int16_t k = 1; k <= 2; ++k) {
                const std::string what =
                    std::to_string(rotation) + " series " + std::to_string(s) + " segment " + std::to_string(k);
                const double vL = values[size_t(k - 1)][size_t(s - 1)].number;
                const double vR = values[size_t(k)][size_t(s - 1)].number;
                const double xL = k - 0.5, xR = k + 0.5, yFront = s - 1 + 0.2, yBack = s - 0.2;
                auto ofSeries = [&](int16_t part) {
                    std::vector<ElementRec> out;
                    for (const ElementRec& e : chart.Of(part, k))
                        if (e.series == s)
                            out.push_back(e);
                    return out;
                };
                const std::vector<ElementRec> upper = ofSeries(-27);
                ASSERT_EQ(upper.size(), 1u) << what;
                ExpectPoints(upper[0], {P(xR, yFront, vR + 0.5), P(xR, yBack, vR + 0.5), P(xL, yBack, vL + 0.5),
                                        P(xL, yFront, vL + 0.5)}, what);
                const std::vector<ElementRec> side = ofSeries(fromBack ? -24 : -23);
                ASSERT_EQ(side.size(), 1u) << what;
                const double y = fromBack ? yBack : yFront;
                ExpectPoints(side[0], {P(xR, y, vR - 0.5), P(xL, y, vL - 0.5), P(xL, y, vL + 0.5),
                                       P(xR, y, vR + 0.5)}, what);
            }
        EXPECT_TRUE(chart.Of(fromBack ? -23 : -24).empty()) << rotation;
        EXPECT_TRUE(chart.Of(-61).empty()) << rotation;
    }
}

// A value between two missing ones: the segment before it closes the piece with its end at the value,
// the segment after it with its start, from every side; a flat ribbon draws nothing next to a gap, and
// only upper faces elsewhere.
TEST(Ribbon3D, GapsCloseThePieceWithAnEndFaceFromEverySide)
{
    const Values values = {{SheetCell()}, {5}, {SheetCell()}, {2}, {3}};
    for (int16_t rotation = 20; rotation < 360; rotation += 45)
        for (int16_t elevation : {-25, 25}) {
            const std::string what = std::to_string(rotation) + " " + std::to_string(elevation);
            Ribbon3DChart chart;
            ASSERT_EQ(chart.Build(values, View(rotation, elevation)), noErr);
            ASSERT_EQ(chart.FixZ(0, 24), noErr);
            // Segments 1 and 3 end at the value after them, segment 2 starts at the value before it.
            for (int16_t part : {-23, -24, -27, -61, -25, -26})
                for (int16_t k = 1; k <= 3; ++k)
                    EXPECT_EQ(chart.Of(part, k).size(), part == (k == 2 ? -26 : -25) ? 1u : 0u)
                        << what << " part " << part << " segment " << k;
            ExpectPoints(chart.Of(-26, 2).at(0), {P(1.5, 0.25, 5.5), P(1.5, 0.25, 4.5), P(1.5, 0.75, 4.5),
                                                  P(1.5, 0.75, 5.5)}, what);
            ExpectPoints(chart.Of(-25, 3).at(0), {P(3.5, 0.25, 2.5), P(3.5, 0.25, 1.5), P(3.5, 0.75, 1.5),
                                                  P(3.5, 0.75, 2.5)}, what);
            // The full segment 4 shows its upper or its lower face.
            EXPECT_EQ(chart.Of(-27, 4).size() + chart.Of(-61, 4).size(), 1u) << what;

            Ribbon3DChart flat;
            ASSERT_EQ(flat.Build(values, View(rotation, elevation), 0.5, 0), noErr);
            size_t faces = 0;
            for (const ElementRec& e : test_support::TableElements(flat.table))
                if (e.partId == -23 || e.partId == -24 || e.partId == -25 || e.partId == -26 || e.partId == -61)
                    ++faces;
            EXPECT_EQ(faces, 0u) << what;
            ASSERT_EQ(flat.Of(-27).size(), 1u) << what;
            EXPECT_EQ(flat.Of(-27)[0].category, 4) << what;
        }
}

// Clipped to [0, 6] and seen from above: a ribbon crossing 6 keeps its upper face up to the crossing and
// shows its section at 6 as a lid; its side toward the eye is cut there; a segment wholly above 6 draws nothing;
// one whose upper face alone lies above 6 shows the section at 6 in place of it.
TEST(Ribbon3D, ClippingCutsTheFacesAndClosesTheCutsWithLids)
{
    // A 240-point cube over 6 units: 10 points of thickness are a quarter unit. Segment 1 rises from 5.5 to
    // 6.5 (6 crosses its top and its bottom), segment 2 lies above 6 (6.5 to 7), segment 3 comes down from 7
    // to 5.9 (only its bottom reaches 6).
    Ribbon3DChart chart;
    ASSERT_EQ(chart.Build({{5.5}, {6.5}, {7}, {5.9}}, View(30, 50)), noErr);
    ASSERT_EQ(chart.FixZ(0, 6, true), noErr);
    ASSERT_GT(+userEye.z, 6);
    const double h = 0.125, y0 = 0.25, y1 = 0.75;
    const bool fromBack = userEye.y > y1;
    const double y = fromBack ? y1 : y0;
    // Segment 1's top edge from (0.5, 5.5 + h) to (1.5, 6.5 + h) reaches 6 at 0.5 + (6 - 5.5 - h), its
    // bottom edge at 0.5 + (6 - 5.5 + h).
    const double xTop = 0.5 + (0.5 - h), xBottom = 0.5 + (0.5 + h);
    ASSERT_EQ(chart.Of(-27, 1).size(), 2u);
    ExpectPoints(chart.Of(-27, 1)[0], {P(xTop, y0, 6), P(xTop, y1, 6), P(0.5, y1, 5.5 + h), P(0.5, y0, 5.5 + h)},
                 "upper face up to 6");
    ExpectPoints(chart.Of(-27, 1)[1], {P(xBottom, y0, 6), P(xBottom, y1, 6), P(xTop, y1, 6), P(xTop, y0, 6)},
                 "lid at 6");
    ASSERT_EQ(chart.Of(fromBack ? -24 : -23, 1).size(), 1u);
    ExpectPoints(chart.Of(fromBack ? -24 : -23, 1)[0],
                 {P(xBottom, y, 6), P(0.5, y, 5.5 - h), P(0.5, y, 5.5 + h), P(xTop, y, 6)}, "the side below 6");
    for (int16_t part : {-23, -24, -25, -26, -27, -61})
        EXPECT_TRUE(chart.Of(part, 2).empty()) << part;
    // Segment 3's upper face (7 + h down to 5.9 + h) lies above 6; its bottom edge (7 - h down to 5.9 - h)
    // reaches 6 at xCut: the section there stands in for the upper face, and again as the lid.
    const double xCut = 2.5 + (6 - (7 - h)) / ((5.9 - h) - (7 - h));
    ASSERT_EQ(chart.Of(-27, 3).size(), 2u);
    for (const ElementRec& e : chart.Of(-27, 3))
        ExpectPoints(e, {P(3.5, y0, 6), P(3.5, y1, 6), P(xCut, y1, 6), P(xCut, y0, 6)}, "the section at 6");
}

// Level lines at the Z ticks run round each segment on the edges of its visible faces, one polyline per
// run of adjacent faces; a tick at the very top of the segment's range is drawn.
TEST(Ribbon3D, LevelLinesRunRoundTheVisibleFaces)
{
    Ribbon3DChart chart;
    // Level at 2 (from 1.5 to 2.5 with the ticks at whole units): the tick 2 only.
    ASSERT_EQ(chart.Build({{2}, {2}}, View(30, 20)), noErr);
    ASSERT_EQ(chart.FixZ(0, 24, false, true), noErr);
    std::vector<ElementRec> lines;
    for (const ElementRec& e : chart.Of(-181))
        if (e.series == 5 && e.type == 24)
            lines.push_back(e);
    ASSERT_EQ(lines.size(), 1u);
    // From the right and the back: the right end's edge and the back's, joined at their corner.
    ASSERT_GT(userEye.x, 1.5);
    ASSERT_GT(+userEye.y, 0.75);
    ExpectPoints(lines[0], {P(1.5, 0.25, 2), P(1.5, 0.75, 2), P(0.5, 0.75, 2)}, "level 2");

    // Rising 1 to 2.5: bottom 0.5 to 2, top 1.5 to 3: ticks 1, 2 (on the bottom's end) and 3 (its top).
    Ribbon3DChart rising;
    ASSERT_EQ(rising.Build({{1}, {2.5}}, View(30, 20)), noErr);
    ASSERT_EQ(rising.FixZ(0, 24, false, true), noErr);
    std::set<int16_t> levels;
    for (const ElementRec& e : rising.Of(-181))
        if (e.series == 5 && e.type == 24)
            levels.insert(e.category);
    EXPECT_EQ(levels.size(), 3u);
}

// Built again over the last build with no ribbon part changed, the ribbons are the last build's elements
// (options written without marking them changed change nothing when only a title changed); a thickness set as an edit does builds
// them anew.
TEST(Ribbon3D, UnchangedRibbonsAreCopiedAndAChangedOptionRebuildsThem)
{
    Ribbon3DChart chart;
    ASSERT_EQ(chart.Build({{3, 5}, {6, 2}, {4, 7}}, View(30, 20)), noErr);
    ASSERT_EQ(chart.FixZ(0, 24), noErr);
    std::vector<std::vector<LargePointRec>> before;
    for (const ElementRec& e : chart.Of(-27))
        before.push_back(test_support::ItemPoints(e));
    ASSERT_FALSE(before.empty());
    Ribbon3DOptionsRec options{};
    options.depthFraction.value = 0.5;
    options.ribbonThickness = 2 * 2560;
    ASSERT_EQ(SetFormatGlobals(chart.kId), noErr);
    gSuppressDirty = 1;
    const OSErr written = SetFormat(kPartOptions3dRibbon, 0, 0, &options, sizeof options);
    gSuppressDirty = 0;
    ASSERT_LE(written, 0);
    Title3dRec title{};
    ASSERT_LE(GetFormat(-303, 1, 0, &title, sizeof title), 0);
    title.title[0] = 1, title.title[1] = 'T';
    ASSERT_LE(SetFormat(-303, 1, 0, &title, sizeof title), 0);
    ASSERT_EQ(test_support::RebuildOverPrevious(chart, chart.kId, chart.window.window), noErr);
    const std::vector<ElementRec> copied = chart.Of(-27);
    ASSERT_EQ(copied.size(), before.size());
    for (size_t i = 0; i < copied.size(); ++i) {
        const std::vector<LargePointRec> points = test_support::ItemPoints(copied[i]);
        ASSERT_EQ(points.size(), before[i].size());
        for (size_t k = 0; k < points.size(); ++k)
            EXPECT_TRUE(points[k].v == before[i][k].v && points[k].h == before[i][k].h) << i << " " << k;
    }
    ASSERT_EQ(SetFormatGlobals(chart.kId), noErr);
    ASSERT_LE(SetFormat(kPartOptions3dRibbon, 0, 0, &options, sizeof options), 0);
    ASSERT_EQ(test_support::RebuildOverPrevious(chart, chart.kId, chart.window.window), noErr);
    const std::vector<ElementRec> thicker = chart.Of(-27);
    ASSERT_EQ(thicker.size(), before.size());
    ExpectPoints(thicker[0], {P(1.5, 0.25, 6 + 1), P(1.5, 0.75, 6 + 1), P(0.5, 0.75, 3 + 1), P(0.5, 0.25, 3 + 1)},
                 "twice as thick");
}

// The user corners of a ribbon face (unclipped, depth 0.5, half a unit thick, data between the ticks).
std::vector<Point3dRec> RibbonFaceCorners(const ElementRec& e, const Values& values)
{
    const int16_t k = e.category, s = e.series;
    const double vL = values[size_t(k - 1)][size_t(s - 1)].number, vR = values[size_t(k)][size_t(s - 1)].number;
    RibbonCornerRec c[8];
    Corners(vL, vR, c);
    for (RibbonCornerRec& corner : c)
        corner.point = P(corner.point.x + k - 1.5, corner.point.y + s - 1, corner.point.z);
    std::vector<int> at;
    switch (e.partId) {
    case -25: at = {0, 2, 4, 6}; break;
    case -26: at = {1, 3, 5, 7}; break;
    case -23: at = {0, 1, 4, 5}; break;
    case -24: at = {2, 3, 6, 7}; break;
    case -27: at = {4, 5, 6, 7}; break;
    default: at = {0, 1, 2, 3}; break;
    }
    std::vector<Point3dRec> out;
    for (int i : at)
        out.push_back(c[i].point);
    return out;
}

TEST(Ribbon3D, FacesAreInPaintersOrderFromEveryView)
{
    const Values values = {{3, 5, 2}, {6, 2, 4}, {4, 7, 3}, {8, 3, 6}};
    for (const int16_t perspective : {int16_t(100), int16_t(60)})
        for (int16_t rotation = 0; rotation < 360; rotation += 30)
            for (int16_t elevation = -60; elevation <= 60; elevation += 30) {
                Ribbon3DChart chart;
                ASSERT_EQ(chart.Build(values, View(rotation, elevation, perspective)), noErr);
                ASSERT_EQ(chart.FixZ(0, 24), noErr);
                std::vector<test_support::Face3d> faces;
                for (const ElementRec& e : test_support::TableElements(chart.table)) {
                    if (e.partId != -23 && e.partId != -24 && e.partId != -25 && e.partId != -26 && e.partId != -27
                        && e.partId != -61)
                        continue;
                    test_support::Face3d f;
                    f.screen = test_support::ItemPoints(e);
                    f.corners = RibbonFaceCorners(e, values);
                    faces.push_back(f);
                }
                ASSERT_GE(faces.size(), 9u);
                const int failures = test_support::PainterOrderFailures(faces, [&](size_t i, size_t j) {
                    ADD_FAILURE() << "rotation " << rotation << " elevation " << elevation << " perspective "
                                  << perspective << ": face " << j << " drawn over face " << i
                                  << " lies wholly behind it";
                });
                ASSERT_EQ(failures, 0);
            }
}

// A chart whose faces would not fit the element table: each segment's faces go into one multi-polygon, the
// segments keeping their order (from beyond a corner: a side, an end and the upper face each).
TEST(Ribbon3D, AChartTooLargeForAnElementPerFacePacksEachSegmentsFaces)
{
    Values values(101, std::vector<SheetCell>(100));
    for (size_t c = 0; c < values.size(); ++c)
        for (size_t s = 0; s < values[c].size(); ++s)
            values[c][s] = SheetCell(double(1 + (c * 7 + s * 3) % 17));
    Ribbon3DChart chart;
    ASSERT_EQ(chart.Build(values, View(30, 20)), noErr);
    ASSERT_LT((*chart.table)->count, kMaxElements);
    size_t packed = 0;
    int32_t polygons = 0;
    for (const ElementRec& e : test_support::TableElements(chart.table)) {
        if (e.partId != -23 && e.partId != -24 && e.partId != -25 && e.partId != -26 && e.partId != -27)
            continue;
        ASSERT_EQ(e.type, kDrawingTypeCMultiPoly);
        ++packed;
        int32_t count = 0;
        std::memcpy(&count, *currentList + e.polyOffset + 4, sizeof count);
        polygons += count;
    }
    EXPECT_EQ(packed, 10000u);
    EXPECT_GE(polygons, 2 * 10000);
}

TEST(Ribbon3DRender, RibbonsWithThicknessFromTheBack)
{
    Ribbon3DChart chart;
    ASSERT_EQ(chart.Build({{3, 5, 2}, {4, 6, 3}, {6, 4, 5}, {7, 8, 6}, {5, 7, 4}}, View(200, 30), 0.6, 3 * 2560),
              noErr);
    test_support::Expect3dGolden(chart, "ribbon3d-thick-from-the-back");
}

}  // namespace
