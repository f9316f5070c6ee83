// Surface charts built as new charts are: the data they refuse, their default records, the slices of a band,
// the painting order of filled surfaces, surface lines with their covered parts removed (checked against a
// brute-force ray test), skirts and floors, and the reuse of the last build's elements and network.
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/threed/ContourCharts.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/Surfaces3D.h"
#include "chart/threed/XYZContours.h"
#include "chart/threed/XYZNetwork.h"
#include "drawing/core/PolyList.h"
#include "tests/chart/threed/Charts3D.h"
#include "tests/support/PackedFields.h"
#include "tests/support/TableElements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace {

using test_support::Chart3D;
using test_support::Grid;
using test_support::SheetCell;
using test_support::View;

std::vector<std::vector<double>> Values(int categories, int series, double (*f)(double, double))
{
    std::vector<std::vector<double>> z(size_t(categories), std::vector<double>(static_cast<size_t>(series)));
    for (int c = 0; c < categories; ++c)
        for (int s = 0; s < series; ++s)
            z[size_t(c)][size_t(s)] = f(c, s);
    return z;
}

double Hills(double c, double s)
{
    return 5 + 2.5 * std::sin(c / 1.7) * std::cos(s / 2.1) + 0.1 * c;
}

// The polygons of a multi-polygon element from the list being built.
std::vector<std::vector<LargePointRec>> Polygons(const ElementRec& e)
{
    std::vector<std::vector<LargePointRec>> out;
    const char* item = *currentList + e.polyOffset;
    int32_t count = 0;
    std::memcpy(&count, item + 4, 4);
    const char* p = item + 8;
    for (int32_t k = 0; k < count; ++k) {
        uint16_t n = 0;
        std::memcpy(&n, p, 2);
        std::vector<LargePointRec> polygon(n);
        std::memcpy(polygon.data(), p + 2, size_t(n) * 8);
        out.push_back(polygon);
        p += 2 + 8 * size_t(n);
    }
    return out;
}

// The levels a built chart used: axis 5's tick values (part -231, series 5).
std::vector<double> BuiltLevels()
{
    uint8_t ticks[2 + 12 * 80] = {};
    EXPECT_LE(GetFormat(int16_t(-kPartTickListItem), 5, 0, ticks, sizeof ticks), 0);
    uint16_t count = 0;
    std::memcpy(&count, ticks, 2);
    std::vector<double> levels;
    for (int i = 0; i < count && i < 80; ++i) {
        TickEntryRec entry;
        std::memcpy(&entry, ticks + 2 + 12 * i, sizeof entry);
        levels.push_back(entry.value.value);
    }
    return levels;
}

// ---- Data and defaults -----------------------------------------------------------------------------------

TEST(Surfaces3D, TooFewDataAreRefusedBeforeAnyNetwork)
{
    // One chart at a time: each fixture's document is the current one while it lives.
    auto build = [](int16_t type, bool triples, const std::vector<std::vector<SheetCell>>& cells) {
        Chart3D chart;
        const bool prepared = triples ? chart.PrepareTriples(type, cells) : chart.PrepareGrid(type, cells);
        EXPECT_TRUE(prepared);
        return prepared ? chart.BuildWith(View(30, 20)) : OSErr(-1);
    };
    for (const int16_t type : {kChartTypeSurfaceLine, kChartTypeSurfaceFill}) {
        EXPECT_EQ(build(type, false, Grid({{1}, {2}, {3}, {4}, {5}})), kChartErrTooFewData) << type;
        EXPECT_EQ(build(type, false, Grid({{1, 2, 3, 4, 5}})), kChartErrTooFewData) << type;
        EXPECT_EQ(build(type, false, Grid({{1, 2}, {3, 4}})), noErr) << type;
    }
    for (const int16_t type : {kChartTypeXYZSurfaceLine, kChartTypeXYZSurfaceFill}) {
        const int32_t before = XYZNetworksBuilt;
        EXPECT_EQ(build(type, true, {{1, 1, 1}, {2, 3, 2}}), kChartErrTooFewData) << type;
        EXPECT_EQ(XYZNetworksBuilt, before) << "no triangulation for two points";
        EXPECT_EQ(build(type, true, {{1, 1, 1}, {2, 3, 2}, {4, 1, 3}}), noErr) << type;
    }
}

// Records as the default procedures write them, byte for byte: the contour options (part 127) and the ramp
// (part 232) of both surface families, and the axes of a grid surface.
TEST(Surfaces3D, DefaultRecordsAreTheStoredLayouts)
{
    Chart3D chart;
    ASSERT_TRUE(chart.PrepareGrid(kChartTypeSurfaceFill, Grid({{1, 2, 3}, {3, 4, 5}})));
    auto answer = [](OSErr (*proc)(FormatRequestRec*), int16_t part, int16_t series, int32_t size) {
        std::vector<uint8_t> bytes(size_t(size), 0xEE);
        FormatRequestRec request{part, series, 0, bytes.data(), size, 0, 1, 0};
        EXPECT_LE(proc(&request), 0) << part;
        return bytes;
    };
    // 127: flags, units, 10-byte reals at 6, 16 (label distance 4), 26, the tick length at 36, the tick
    // distance 0.125 at 38, placement at 48.
    std::vector<uint8_t> options(50, 0);
    options[0] = 1;
    const double four = 4.0, eighth = 0.125;
    std::memcpy(&options[16], &four, 8);
    std::memcpy(&options[38], &eighth, 8);
    EXPECT_EQ(answer(InitSurfaceFillParts, 127, 0, 50), options);
    options[0] = 5;
    EXPECT_EQ(answer(InitXYZSurfaceFillParts, 127, 0, 50), options);
    const std::vector<uint8_t> ramp = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(answer(InitSurfaceLineParts, 232, 0, 26), ramp);
    EXPECT_EQ(answer(InitXYZSurfaceLineParts, 232, 0, 26), ramp);

    AxisRec axis{};
    FormatRequestRec z{-kPartAxis, 5, 0, &axis, sizeof axis, 0, 1, 0};
    ASSERT_LE(InitSurfaceFillParts(&z), 0);
    EXPECT_EQ(+axis.flags, 0x41C14u);
    EXPECT_EQ(axis.alpha.value, 0);
    EXPECT_EQ(test_support::Unpacked(axis.omega.value), 10);
    EXPECT_EQ(test_support::Unpacked(axis.majorStep.value), 2);
    FormatRequestRec series{-kPartAxis, 3, 0, &axis, sizeof axis, 0, 1, 0};
    ASSERT_LE(InitSurfaceFillParts(&series), 0);
    EXPECT_EQ(test_support::Unpacked(axis.omega.value), theNumSeries);
    EXPECT_EQ(test_support::Unpacked(axis.majorStep.value), 1);
}

// ---- Slices and painting order ---------------------------------------------------------------------------

struct OneTriangle {
    Chart3D chart;
    XYZObjectRec object;
    // A built 2 x 2 fill chart supplies the element table and format list; the triangle is the test's.
    void Make(const std::array<int32_t, 3>& corners, const std::vector<double>& z)
    {
        ASSERT_TRUE(chart.PrepareGrid(kChartTypeSurfaceFill, Grid({{1, 2}, {3, 4}})));
        ASSERT_EQ(chart.BuildWith(View(30, 20)), noErr);
        object.kind = kXYZSurfaceFill;
        object.levels = {0, 1, 2, 3};
        const LargePointRec at[3] = {{0, 0}, {0, 25600}, {25600, 12800}};
        for (int k = 0; k < 3; ++k) {
            XYZPointRec p;
            p.z = z[size_t(k)];
            p.level = corners[size_t(k)];
            p.lcs = at[k];
            object.points.push_back(p);
        }
        object.triangles.push_back(TriangleRec{kTriFront, 0, 1, 2});
    }
    // The slices built for band L: their polygons (empty when no element was made).
    std::vector<std::vector<LargePointRec>> Band(int16_t L)
    {
        const size_t before = chart.Of(-68).size();
        const int32_t listBefore = controlBlock.used;
        EXPECT_EQ(XYZSurfaceFill__BuildATriangleLevel(&object, L), noErr);
        const std::vector<ElementRec> after = chart.Of(-68);
        if (after.size() == before) {
            EXPECT_EQ(controlBlock.used, listBefore) << "a band without slices leaves nothing in the poly list";
            return {};
        }
        EXPECT_EQ(after.back().series, L + 2);
        return Polygons(after.back());
    }
};

TEST(Surfaces3D, ABandOfATriangleIsItsSliceBetweenTwoLevels)
{
    OneTriangle across;
    across.Make({0, 2, 2}, {0.5, 2.5, 2.5});
    const auto b0 = across.Band(0), b1 = across.Band(1), b2 = across.Band(2), b3 = across.Band(3);
    ASSERT_EQ(b0.size(), 1u);
    ASSERT_EQ(b1.size(), 1u);
    ASSERT_EQ(b2.size(), 1u);
    EXPECT_TRUE(b3.empty());
    EXPECT_EQ(b0[0].size(), 3u) << "the corner in band 0 and the two crossings at level 1";
    EXPECT_EQ(b1[0].size(), 4u) << "the quadrilateral between the crossings at levels 1 and 2";
    EXPECT_EQ(b2[0].size(), 4u);

    OneTriangle inside;
    inside.Make({1, 1, 1}, {1.2, 1.5, 1.7});
    const auto whole = inside.Band(1);
    ASSERT_EQ(whole.size(), 1u);
    ASSERT_EQ(whole[0].size(), 3u);
    // The triangle itself, each corner pushed half a point (128 units) away from the centre.
    for (const LargePointRec& corner : {LargePointRec{0, 0}, LargePointRec{0, 25600}, LargePointRec{25600, 12800}}) {
        double nearest = 1e300;
        for (const LargePointRec& p : whole[0])
            nearest = std::min(nearest, std::hypot(double(p.v - corner.v), double(p.h - corner.h)));
        EXPECT_NEAR(nearest, 128, 2);
    }
    EXPECT_TRUE(inside.Band(0).empty());
    EXPECT_TRUE(inside.Band(2).empty());

    OneTriangle below;
    below.Make({-1, -1, -1}, {-3, -2, -1});
    for (int16_t L = 0; L < 4; ++L)
        EXPECT_TRUE(below.Band(L).empty()) << "points under the first level are never painted";
}

TEST(Surfaces3D, LevelsArePaintedTowardTheEyesHeight)
{
    const std::vector<double> levels = {0, 2, 4, 6};
    EXPECT_EQ(SurfaceLevelSplit(levels, 10), 4) << "eye above all: rising";
    EXPECT_EQ(SurfaceLevelSplit(levels, -1), 0) << "eye below all: falling";
    EXPECT_EQ(SurfaceLevelSplit(levels, 4), 3);
    EXPECT_EQ(SurfaceLevelSplit(levels, 3.9), 2);
}

struct Face {
    std::vector<LargePointRec> screen;
    std::vector<Point3dRec> corners;
    int paint;   // position of its band in the painting
};

// Seen from above every level, the bands are painted from the lowest up, and of two triangles of different
// bands whose pictures overlap the later painted is never wholly farther from the eye.
TEST(Surfaces3D, AFilledSurfaceSeenFromAboveIsPaintedNearOverFar)
{
    const int C = 12, S = 10;
    const auto z = Values(C, S, Hills);
    Chart3D chart;
    ASSERT_TRUE(chart.PrepareGrid(kChartTypeSurfaceFill, Grid(z)));
    chart.FixAxis(5, 0, 10, 5, 0x40014);   // bands 2.5 wide: most triangles lie in one
    ASSERT_EQ(chart.BuildWith(View(35, 35, 60)), noErr);
    const std::vector<double> levels = BuiltLevels();
    ASSERT_GT(levels.size(), 3u);
    ASSERT_GT(+userEye.z, +levels.back());
    std::vector<int> paint(levels.size() + 2, -1);
    const std::vector<ElementRec> bands = chart.Of(-68);
    for (size_t i = 0; i < bands.size(); ++i) {
        if (i > 0) {
            EXPECT_GT(bands[i].series, bands[i - 1].series) << "rising order";
        }
        paint[size_t(bands[i].series - 2)] = int(i);
    }
    // The triangles of the grid as the chart cut them, each wholly inside one band.
    auto level = [&](double v) {
        int l = -1;
        for (size_t i = 0; i < levels.size(); ++i)
            if (v >= levels[i])
                l = int(i);
        return l;
    };
    const bool mirrorX = AxisX.flags & kAxisFlagReversed, mirrorY = AxisY.flags & kAxisFlagReversed;
    auto value = [&](int x, int y) { return z[size_t(mirrorX ? C - 1 - x : x)][size_t(mirrorY ? S - 1 - y : y)]; };
    std::vector<Face> faces;
    for (int x = 0; x + 1 < C; ++x)
        for (int y = 0; y + 1 < S; ++y)
            for (const auto& tri : {std::array<std::array<int, 2>, 3>{{{x, y}, {x + 1, y}, {x + 1, y + 1}}},
                                    std::array<std::array<int, 2>, 3>{{{x, y}, {x, y + 1}, {x + 1, y + 1}}},
                                    std::array<std::array<int, 2>, 3>{{{x, y}, {x + 1, y}, {x, y + 1}}},
                                    std::array<std::array<int, 2>, 3>{{{x + 1, y}, {x, y + 1}, {x + 1, y + 1}}}}) {
                Face f;
                std::set<int> in;
                for (const auto& corner : tri) {
                    const double v = value(corner[0], corner[1]);
                    f.corners.push_back(Point3d(corner[0], corner[1], v));
                    f.screen.push_back(test_support::Projected(corner[0], corner[1], v));
                    in.insert(level(v));
                }
                if (in.size() != 1 || *in.begin() < 0 || paint[size_t(*in.begin())] < 0)
                    continue;
                f.paint = paint[size_t(*in.begin())];
                faces.push_back(f);
            }
    ASSERT_GT(faces.size(), 50u);
    std::stable_sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.paint < b.paint; });
    int failures = 0;
    for (size_t i = 0; i < faces.size(); ++i)
        for (size_t j = i + 1; j < faces.size(); ++j) {
            if (faces[i].paint == faces[j].paint)
                continue;
            test_support::Poly a, b;
            for (const LargePointRec& p : faces[i].screen)
                a.push_back({double(p.h), double(p.v)});
            for (const LargePointRec& p : faces[j].screen)
                b.push_back({double(p.h), double(p.v)});
            if (test_support::OverlapArea(a, b) <= 256.0 * 256)
                continue;
            double farI = -1e300, nearJ = 1e300;
            for (const Point3dRec& p : faces[i].corners) {
                double d;
                DistanceToEye(&p, &d);
                farI = std::max(farI, d);
            }
            for (const Point3dRec& p : faces[j].corners) {
                double d;
                DistanceToEye(&p, &d);
                nearJ = std::min(nearJ, d);
            }
            failures += nearJ > farI * (1 + 1e-9);
        }
    EXPECT_EQ(failures, 0);
}

// ---- Covered lines -----------------------------------------------------------------------------------

// A brute-force judge of what a surface line chart must show: every level crossing of every triangle,
// sampled at 16 points, is visible when its triangle faces the eye and no triangle meets the ray from the eye
// to it. Each visible sample must lie on a drawn line of its level, and no hidden one may.
struct CoveredLineJudge {
    struct Tri {
        Point3dRec p[3];
    };
    std::vector<Tri> triangles;
    std::vector<std::array<LargePointRec, 2>> outline;   // hull and fold edges on the screen
    struct Sample {
        LargePointRec at;
        int level;
        bool shows;
        double nearest;   // to a drawn line of its level
    };
    std::vector<Sample> samples;
    int visible = 0, hidden = 0, visibleMissing = 0, hiddenDrawn = 0;

    static Point3dRec Sub(const Point3dRec& a, const Point3dRec& b) { return Point3d(a.x - b.x, a.y - b.y, a.z - b.z); }
    static Point3dRec Cross(const Point3dRec& a, const Point3dRec& b)
    {
        return Point3d(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    }
    static double Dot(const Point3dRec& a, const Point3dRec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

    // The eye for a point: the eye itself in perspective, far back along the line of sight in parallel.
    static Point3dRec EyeFor(const Point3dRec& p)
    {
        if (PerspectiveOn)
            return userEye;
        // The user step that moves nothing on the screen: the null direction of the projection's screen rows.
        auto screen = [](const Point3dRec& q) { return test_support::Projected(q.x, q.y, q.z); };
        const LargePointRec o = screen(p);
        double m[2][3];
        const Point3dRec steps[3] = {Point3d(1, 0, 0), Point3d(0, 1, 0), Point3d(0, 0, 1)};
        for (int k = 0; k < 3; ++k) {
            const LargePointRec s = screen(Point3d(p.x + steps[k].x, p.y + steps[k].y, p.z + steps[k].z));
            m[0][k] = s.v - o.v, m[1][k] = s.h - o.h;
        }
        Point3dRec d = Cross(Point3d(m[0][0], m[0][1], m[0][2]), Point3d(m[1][0], m[1][1], m[1][2]));
        // Toward the viewer: the depth of eye space falls.
        Point3dRec t0, t1;
        LargePointRec unused;
        User3dToLarge(&p, &unused);
        GetProjectionPoint(&t0);
        const Point3dRec ahead = Point3d(p.x + d.x * 1e-3, p.y + d.y * 1e-3, p.z + d.z * 1e-3);
        User3dToLarge(&ahead, &unused);
        GetProjectionPoint(&t1);
        const double scale = (t1.z < t0.z ? 1e6 : -1e6) / std::sqrt(Dot(d, d));
        return Point3d(p.x + d.x * scale, p.y + d.y * scale, p.z + d.z * scale);
    }

    // Whether the segment e-p (p excluded) passes through the triangle.
    static bool Blocks(const Tri& t, const Point3dRec& e, const Point3dRec& p)
    {
        const Point3dRec dir = Sub(p, e), e1 = Sub(t.p[1], t.p[0]), e2 = Sub(t.p[2], t.p[0]);
        const Point3dRec h = Cross(dir, e2);
        const double a = Dot(e1, h);
        if (std::fabs(a) < 1e-14)
            return false;
        const Point3dRec s = Sub(e, t.p[0]);
        const double u = Dot(s, h) / a;
        const Point3dRec q = Cross(s, e1);
        const double v = Dot(dir, q) / a;
        const double along = Dot(e2, q) / a;
        return u > 1e-9 && v > 1e-9 && u + v < 1 - 1e-9 && along > 1e-9 && along < 1 - 1e-7;
    }

    static double SegmentDistance(const LargePointRec& p, const LargePointRec& a, const LargePointRec& b)
    {
        const double dv = b.v - a.v, dh = b.h - a.h, len = dv * dv + dh * dh;
        double t = len > 0 ? ((p.v - a.v) * dv + (p.h - a.h) * dh) / len : 0;
        t = std::clamp(t, 0.0, 1.0);
        return std::hypot(p.v - (a.v + t * dv), p.h - (a.h + t * dh));
    }

    void Judge(const std::vector<std::vector<double>>& z, const std::vector<double>& levels,
               const std::vector<ElementRec>& drawn)
    {
        const int C = int(z.size()), S = int(z[0].size());
        const bool mirrorX = AxisX.flags & kAxisFlagReversed, mirrorY = AxisY.flags & kAxisFlagReversed;
        auto value = [&](int x, int y) { return z[size_t(mirrorX ? C - 1 - x : x)][size_t(mirrorY ? S - 1 - y : y)]; };
        // The grid's network, cut as the chart cut it.
        XYZObjectRec net;
        net.gridCategories = C, net.gridSeries = S;
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < C; ++x) {
                XYZPointRec p;
                p.x = x, p.y = y, p.z = value(x, y);
                net.points.push_back(p);
            }
        ASSERT_EQ(XYZEdges__BuildTableEdges(&net), noErr);
        std::map<std::array<int32_t, 3>, int> seen;
        std::vector<std::array<int32_t, 3>> corners;
        for (const XYZEdgeRec& e : net.edges)
            for (int s = 0; s < 2; ++s) {
                if (e.end[s].linkA < 0)
                    continue;
                const XYZEdgeRec& e1 = net.edges[size_t(e.end[s].linkA)];
                const int32_t a = e.end[s].point, b = e.end[1 - s].point;
                const int32_t c = e1.end[0].point == a ? e1.end[1].point : e1.end[0].point;
                std::array<int32_t, 3> key{a, b, c};
                std::sort(key.begin(), key.end());
                if (seen.emplace(key, 0).second)
                    corners.push_back({a, b, c});
            }
        auto user = [&](int32_t i) { return Point3d(net.points[size_t(i)].x, net.points[size_t(i)].y, net.points[size_t(i)].z); };
        for (const auto& c : corners)
            triangles.push_back(Tri{{user(c[0]), user(c[1]), user(c[2])}});
        auto faces = [&](const Tri& t, const Point3dRec& at) {
            Point3dRec n = Cross(Sub(t.p[1], t.p[0]), Sub(t.p[2], t.p[0]));
            if (n.z < 0)
                n = Point3d(-n.x, -n.y, -n.z);
            return Dot(Sub(EyeFor(at), at), n) > 0;
        };
        // The outline: edges with one triangle, or two of which one faces the eye and one does not.
        std::map<std::pair<int32_t, int32_t>, std::vector<int>> edgeTriangles;
        for (size_t k = 0; k < corners.size(); ++k)
            for (int i = 0; i < 3; ++i) {
                const int32_t a = corners[k][size_t(i)], b = corners[k][size_t((i + 1) % 3)];
                edgeTriangles[{std::min(a, b), std::max(a, b)}].push_back(int(k));
            }
        for (const auto& [edge, list] : edgeTriangles) {
            const Point3dRec a = user(edge.first), b = user(edge.second);
            const Point3dRec mid = Point3d((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
            if (list.size() == 1 || faces(triangles[size_t(list[0])], mid) != faces(triangles[size_t(list[1])], mid))
                outline.push_back({test_support::Projected(a.x, a.y, a.z), test_support::Projected(b.x, b.y, b.z)});
        }
        // What was drawn, by level.
        std::map<int, std::vector<std::array<LargePointRec, 2>>> lines;
        for (const ElementRec& e : drawn) {
            const std::vector<LargePointRec> points = test_support::ItemPoints(e);
            for (size_t i = 0; i + 1 < points.size(); ++i)
                lines[e.series - 2].push_back({points[i], points[i + 1]});
            if (points.size() == 1)
                lines[e.series - 2].push_back({points[0], points[0]});
        }
        for (const Tri& t : triangles)
            for (size_t L = 0; L < levels.size(); ++L) {
                const double v = levels[L];
                std::vector<Point3dRec> ends;
                for (int i = 0; i < 3; ++i) {
                    const Point3dRec &p = t.p[i], &q = t.p[(i + 1) % 3];
                    if ((p.z - v) * (q.z - v) < 0) {
                        const double s = (v - p.z) / (q.z - p.z);
                        ends.push_back(Point3d(p.x + s * (q.x - p.x), p.y + s * (q.y - p.y), v));
                    }
                }
                if (ends.size() != 2)
                    continue;
                for (int k = 0; k < 16; ++k) {
                    const double s = (k + 0.5) / 16;
                    const Point3dRec p = Point3d(ends[0].x + s * (ends[1].x - ends[0].x),
                                                 ends[0].y + s * (ends[1].y - ends[0].y), v);
                    const LargePointRec at = test_support::Projected(p.x, p.y, p.z);
                    // Too near an outline to call: the line's visibility changes there.
                    bool nearOutline = false;
                    for (const auto& o : outline)
                        nearOutline = nearOutline || SegmentDistance(at, o[0], o[1]) < 3 * 256;
                    if (nearOutline)
                        continue;
                    const Point3dRec eye = EyeFor(p);
                    bool shows = faces(t, p);
                    for (const Tri& other : triangles)
                        if (shows && &other != &t && Blocks(other, eye, p))
                            shows = false;
                    double nearest = 1e300;
                    for (const auto& segment : lines[int(L)])
                        nearest = std::min(nearest, SegmentDistance(at, segment[0], segment[1]));
                    samples.push_back(Sample{at, int(L), shows, nearest});
                }
            }
        // A hidden sample next to a visible one of its level on the screen (the two sides of a fold) cannot
        // tell whose line is drawn there.
        std::map<int, std::vector<LargePointRec>> shown;
        for (const Sample& sample : samples)
            if (sample.shows)
                shown[sample.level].push_back(sample.at);
        for (const Sample& sample : samples) {
            if (sample.shows) {
                ++visible;
                visibleMissing += sample.nearest > 2 * 256;
                continue;
            }
            bool beside = false;
            for (const LargePointRec& q : shown[sample.level])
                beside = beside || std::hypot(double(q.v - sample.at.v), double(q.h - sample.at.h)) < 3 * 256;
            if (beside)
                continue;
            ++hidden;
            hiddenDrawn += sample.nearest < 256;
        }
    }
};

// The level lines drawn (not the dots of lines that shrank to a point).
std::vector<ElementRec> LevelLines(const Chart3D& chart)
{
    std::vector<ElementRec> lines;
    for (const int16_t part : {int16_t(-122), int16_t(-123)})
        for (const ElementRec& e : chart.Of(part))
            if (e.type == kDrawingTypeCPoly || e.type == kDrawingTypeCPolyLine)
                lines.push_back(e);
    return lines;
}

// Ridges in front of valleys, seen low in perspective and in a parallel view, and a surface seen from high
// above, where nothing covers anything.
TEST(Surfaces3D, SurfaceLinesShowExactlyWhatNoNearerSurfaceCovers)
{
    const auto z = Values(14, 11, [](double c, double s) {
        return 5 + 3 * std::sin(c / 1.3) * std::cos(s / 1.6) + 0.15 * s;
    });
    struct Case {
        Options3dRec view;
        const char* what;
    } const cases[] = {{View(25, 12, 40), "low, in perspective"},
                       {View(210, 18), "low from behind, parallel"},
                       {View(35, 80, 60), "from high above"}};
    for (const Case& c : cases) {
        Chart3D chart;
        ASSERT_TRUE(chart.PrepareGrid(kChartTypeSurfaceLine, Grid(z)));
        ASSERT_EQ(chart.BuildWith(c.view), noErr) << c.what;
        EXPECT_EQ(chart.Of(-134).size(), 1u) << "the opaque face";
        CoveredLineJudge judge;
        judge.Judge(z, BuiltLevels(), LevelLines(chart));
        EXPECT_GT(judge.visible, 500) << c.what;
        EXPECT_LE(judge.visibleMissing, judge.visible / 100) << c.what;
        EXPECT_LE(judge.hiddenDrawn, std::max(judge.hidden / 100, 2)) << c.what << " of " << judge.hidden << ", "
                                                                       << judge.visible << " visible";
        if (std::string(c.what) != "from high above") {
            EXPECT_GT(judge.hidden, 200) << c.what << ": the view must hide some lines";
        }
    }
}

// ---- Skirts and floors -----------------------------------------------------------------------------------

struct FlagsChart : Chart3D {
    OSErr Make(int16_t type, const std::vector<std::vector<double>>& z, uint32_t flags, const Options3dRec& view)
    {
        if (!PrepareGrid(type, Grid(z)))
            return -1;
        FreeContourOptionsRec options{};
        options.contourFlags = int32_t(flags);
        options.labelDistance.value = 4;
        options.dTickDistance.value = 0.125;
        Store(kPartFreeContourOptions, 0, options);
        return BuildWith(view);
    }
};

TEST(Surfaces3D, GridSkirtsHangOnTheSidesTheEyeSees)
{
    const auto z = Values(4, 3, [](double c, double s) { return 2 + c + s; });
    FlagsChart chart;
    ASSERT_EQ(chart.Make(kChartTypeSurfaceFill, z, kSurfaceSkirts, View(30, 25)), noErr);
    int sides = 0;
    for (const int16_t part : {-23, -24, -25, -26})
        for (const ElementRec& e : chart.Of(part)) {
            ++sides;
            const size_t points = test_support::ItemPoints(e).size();
            // Base corner, the surface points of the side, base corner.
            EXPECT_EQ(points, (part == -24 || part == -23 ? 4u : 3u) + 2) << part;
        }
    const double ex = userEye.x, ey = userEye.y;
    const int expected = (ey > 2) + (ey < 0) + (ex > 3) + (ex < 0);
    EXPECT_EQ(sides, expected);
    EXPECT_GE(expected, 1);

    FlagsChart above;
    ASSERT_EQ(above.Make(kChartTypeSurfaceFill, z, kSurfaceSkirts, View(30, 90)), noErr);
    if (userEye.x >= 0 && userEye.x <= 3 && userEye.y >= 0 && userEye.y <= 2) {
        for (const int16_t part : {-23, -24, -25, -26})
            EXPECT_TRUE(above.Of(part).empty()) << "seen from straight above: no skirt";
    }
}

// With skirts the floor is left out but the top lines are drawn; floor lines carry no labels.
TEST(Surfaces3D, FloorsTopLinesAndSkirtsFollowTheOptions)
{
    const auto z = Values(9, 8, Hills);
    struct Made {
        size_t bands = 0, lines = 0, labels = 0;
        bool topLinesLast = true;
    };
    auto make = [&](uint32_t flags) {
        Made made;
        FlagsChart chart;
        EXPECT_EQ(chart.Make(kChartTypeSurfaceFill, z, flags, View(30, 25)), noErr) << flags;
        made.bands = chart.Of(-68).size();
        made.lines = chart.Of(-122).size() + chart.Of(-123).size();
        made.labels = chart.Of(-136).size();
        const std::vector<ElementRec> all = chart.All();
        size_t lastSkirt = 0, firstLine = all.size();
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i].partId >= -26 && all[i].partId <= -23)
                lastSkirt = i;
            if ((all[i].partId == -122 || all[i].partId == -123) && firstLine == all.size())
                firstLine = i;
        }
        made.topLinesLast = lastSkirt < firstLine;
        return made;
    };
    const Made plain = make(0), floor = make(kSurfaceFloorFills),
               skirted = make(kSurfaceSkirts | kSurfaceFloorFills | kSurfaceTopLines),
               lines = make(kSurfaceFloorLines | kContourLabels);
    EXPECT_GT(floor.bands, plain.bands) << "the floor's bands under the surface";
    EXPECT_EQ(skirted.bands, plain.bands) << "skirts instead of the floor";
    EXPECT_GT(skirted.lines, 0u) << "the top lines";
    EXPECT_TRUE(skirted.topLinesLast) << "top lines over the skirts";
    EXPECT_GT(lines.lines, 0u) << "the floor lines";
    EXPECT_EQ(lines.labels, 0u) << "floor lines carry no labels";
}

TEST(Surfaces3D, AnXYZSkirtFollowsTheHullExceptStraightFromAboveOrBelow)
{
    std::vector<std::vector<SheetCell>> points;
    for (int i = 0; i < 40; ++i) {
        const double x = std::fmod(i * 0.618034, 1.0) * 10, y = std::fmod(i * 0.414214, 1.0) * 10;
        points.push_back({x, y, 3 + std::sin(x / 2) + std::cos(y / 3)});
    }
    for (const int16_t elevation : {int16_t(89), int16_t(90), int16_t(-90), int16_t(30)}) {
        Chart3D chart;
        ASSERT_TRUE(chart.PrepareTriples(kChartTypeXYZSurfaceFill, points));
        FreeContourOptionsRec options{};
        options.contourFlags = int32_t(kSurfaceSkirts);
        chart.Store(kPartFreeContourOptions, 0, options);
        ASSERT_EQ(chart.BuildWith(View(30, elevation)), noErr) << elevation;
        const std::vector<ElementRec> skirts = chart.Of(-24);
        if (elevation == 90 || elevation == -90) {
            EXPECT_TRUE(skirts.empty()) << elevation;
        } else {
            ASSERT_EQ(skirts.size(), 1u) << elevation;
            EXPECT_GE(test_support::ItemPoints(skirts[0]).size(), 6u);
            EXPECT_EQ(test_support::ItemPoints(skirts[0]).size() % 2, 0u) << "surface points and their feet";
        }
    }
}

// ---- Reuse -------------------------------------------------------------------------------------------------

// A build over the last one with nothing of the surface changed copies every element the surface made:
// bands, both kinds of level lines and their labels; a change of one of its parts builds it again.
TEST(Surfaces3D, AnUnchangedSurfaceIsCopiedWhole)
{
    const auto z = Values(10, 9, Hills);
    FlagsChart chart;
    ASSERT_EQ(chart.Make(kChartTypeSurfaceFill, z, kSurfaceFillLines | kContourLabels, View(30, 25)), noErr);
    std::map<int16_t, size_t> before;
    for (const int16_t part : {-68, -122, -123, -136})
        before[part] = chart.Of(part).size();
    ASSERT_GT(before[-122] + before[-123], 0u);
    ASSERT_EQ(test_support::RebuildOverPrevious(chart, chart.kId, chart.window.window), noErr);
    for (const auto& [part, count] : before)
        EXPECT_EQ(chart.Of(part).size(), count) << part;

    // A change of the major lines' graphic builds the surface again, in the new graphic.
    GraphicElement major{};
    ASSERT_LE(GetFormat(-122, 1, 0, &major, sizeof major), 0);
    major.penWidth = 512;
    ASSERT_LE(SetFormat(-122, 1, 0, &major, sizeof major), 0);
    ASSERT_EQ(test_support::RebuildOverPrevious(chart, chart.kId, chart.window.window), noErr);
    const std::vector<ElementRec> lines = chart.Of(-122);
    ASSERT_FALSE(lines.empty());
    for (const ElementRec& e : lines)
        EXPECT_EQ(e.attr.graphic.penWidth, 512);
}

// Both scattered surface kinds keep the network they triangulated, so the next build takes it from the chart.
TEST(Surfaces3D, AScatteredSurfaceKeepsItsNetwork)
{
    std::vector<std::vector<SheetCell>> points;
    for (int i = 0; i < 60; ++i) {
        const double x = std::fmod(i * 0.618034, 1.0) * 10, y = std::fmod(i * 0.414214, 1.0) * 10;
        points.push_back({x, y, 3 + std::sin(x / 2) + std::cos(y / 3)});
    }
    for (const int16_t type : {kChartTypeXYZSurfaceLine, kChartTypeXYZSurfaceFill}) {
        Chart3D chart;
        ASSERT_TRUE(chart.PrepareTriples(type, points));
        const int32_t before = XYZNetworksBuilt;
        ASSERT_EQ(chart.BuildWith(View(30, 25)), noErr);
        EXPECT_EQ(XYZNetworksBuilt, before + 1);
        ASSERT_EQ(chart.Rebuild(), noErr);
        EXPECT_EQ(XYZNetworksBuilt, before + 1) << type << ": the kept network is used";
    }
}

}  // namespace
