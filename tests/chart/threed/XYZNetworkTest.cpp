// Point sets and triangulation networks of contour charts, built directly from points.
#include "chart/threed/Globals3d.h"
#include "chart/threed/XYZContours.h"
#include "chart/threed/XYZNetwork.h"
#include "chart/threed/XYZPoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>
#include <vector>

namespace {

struct P {
    double x, y, z;
};

void SetAxis(AxisRec* axis, double low, double high)
{
    *axis = AxisRec{};
    axis->alpha.value = low;
    axis->omega.value = high;
}

// A scattered object over the points, axes spanning them; ordered and merged.
XYZObjectRec Scattered(const std::vector<P>& pts, int16_t kind = kXYZEdges)
{
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (const P& p : pts)
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    SetAxis(&AxisX, x0, x1);
    SetAxis(&AxisY, y0, y1);
    XYZObjectRec o;
    o.kind = kind;
    for (const P& p : pts) {
        XYZPointRec r;
        r.x = p.x, r.y = p.y, r.z = p.z;
        r.level = 1;
        o.points.push_back(r);
    }
    EXPECT_EQ(XYZPoints__GetXYOrders(&o), noErr);
    o.maxRadius = 1000 * std::max(x1 - x0, y1 - y0) / 2;
    return o;
}

struct Triangle {
    int32_t a, b, c;
};

// The triangles recorded in the links, each once (by its sorted corners).
std::vector<Triangle> Triangles(const XYZObjectRec& o)
{
    std::set<std::array<int32_t, 3>> seen;
    std::vector<Triangle> out;
    for (const XYZEdgeRec& e : o.edges) {
        for (int u = 0; u < 2; ++u) {
            const int32_t e1 = e.end[u].linkA;
            if (e1 < 0)
                continue;
            const XYZEdgeRec& E1 = o.edges[size_t(e1)];
            const int32_t r = E1.end[0].point == e.end[u].point ? E1.end[1].point : E1.end[0].point;
            std::array<int32_t, 3> key{e.end[u].point, e.end[1 - u].point, r};
            std::sort(key.begin(), key.end());
            if (seen.insert(key).second)
                out.push_back({e.end[u].point, e.end[1 - u].point, r});
        }
    }
    return out;
}

double Cross(const XYZPointRec& a, const XYZPointRec& b, const XYZPointRec& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

double HullArea(std::vector<XYZPointRec> pts)
{
    std::sort(pts.begin(), pts.end(), [](auto& a, auto& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<XYZPointRec> h(pts.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], pts[i]) <= 0)
            --k;
        h[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && Cross(h[k - 2], h[k - 1], pts[i]) <= 0)
            --k;
        h[k++] = pts[i];
    }
    double area = 0;
    for (size_t i = 0; i + 1 < k; ++i)
        area += h[i].x * h[i + 1].y - h[i + 1].x * h[i].y;
    return std::fabs(area) / 2;
}

// The network's invariants: the check passed, every triangle clockwise, none holding a point in its
// circumcircle beyond rounding, and the triangles covering the hull without overlap.
void ExpectDelaunay(const XYZObjectRec& o, const char* what)
{
    const auto& p = o.points;
    const std::vector<Triangle> tris = Triangles(o);
    ASSERT_FALSE(tris.empty()) << what;
    double scale = 0;
    for (const XYZPointRec& q : p)
        scale = std::max({scale, std::fabs(q.x), std::fabs(q.y)});
    double area = 0;
    for (const Triangle& t : tris) {
        const XYZPointRec &a = p[size_t(t.a)], &b = p[size_t(t.b)], &c = p[size_t(t.c)];
        const double cross = Cross(a, b, c);
        EXPECT_LT(cross, 0) << what << ": triangle not clockwise";
        area += -cross / 2;
        // In-circle determinant, positive inside for a counter-clockwise a, c, b.
        for (size_t i = 0; i < p.size(); ++i) {
            if (int32_t(i) == t.a || int32_t(i) == t.b || int32_t(i) == t.c)
                continue;
            const XYZPointRec& d = p[i];
            const double adx = a.x - d.x, ady = a.y - d.y, bdx = c.x - d.x, bdy = c.y - d.y, cdx = b.x - d.x,
                         cdy = b.y - d.y;
            const double det = (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) -
                               (bdx * bdx + bdy * bdy) * (adx * cdy - cdx * ady) +
                               (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
            ASSERT_LE(det, 1e-9 * std::pow(scale + 1, 4)) << what << ": point " << i << " inside a circumcircle";
        }
    }
    // No two triangles overlap; slivers along the hull that would need circles beyond the largest radius
    // are left out, so a little of the hull may stay uncovered.
    const double hull = HullArea(p);
    EXPECT_LE(area, hull * (1 + 1e-9)) << what << ": triangles overlap";
    EXPECT_GE(area, hull * (1 - 1e-3)) << what << ": triangles leave the hull uncovered";
}

TEST(XYZNetwork, RandomSquaresAndNearDuplicatesAreDelaunayAndPassTheCheck)
{
    std::mt19937 random(81);
    for (int round = 0; round < 200; ++round) {
        std::uniform_real_distribution<double> unit(0, 1);
        std::vector<P> pts;
        const int kind = round % 3;
        const int n = 3 + int(random() % 300);
        if (kind == 0) {   // uniform
            for (int i = 0; i < n; ++i)
                pts.push_back({unit(random) * 100, unit(random) * 50, unit(random)});
        } else if (kind == 1) {   // a lattice, shuffled: every cell a square of four co-circular points
            const int side = 2 + int(random() % 15);
            for (int i = 0; i < side; ++i)
                for (int j = 0; j < side + 1; ++j)
                    pts.push_back({double(i), double(j), unit(random)});
            std::shuffle(pts.begin(), pts.end(), random);
        } else {   // clusters of near-duplicates, some within the merge tolerance
            for (int i = 0; i < n / 3 + 3; ++i) {
                const double x = unit(random) * 10, y = unit(random) * 10;
                pts.push_back({x, y, 1});
                pts.push_back({x + 1e-10, y - 1e-10, 3});
                pts.push_back({x + 1e-6 * unit(random), y + 1e-6 * unit(random), 2});
            }
        }
        XYZObjectRec o = Scattered(pts);
        const std::string what = "round " + std::to_string(round);
        ASSERT_EQ(XYZEdges__BuildEdges(&o), noErr) << what;
        ExpectDelaunay(o, what.c_str());
    }
}

TEST(XYZNetwork, ThreePointsGiveOneTriangleWithHullOutside)
{
    XYZObjectRec o = Scattered({{0, 0, 1}, {4, 1, 2}, {1, 3, 3}});
    ASSERT_EQ(XYZEdges__BuildEdges(&o), noErr);
    ASSERT_EQ(o.edgeCount(), 3);
    EXPECT_EQ(Triangles(o).size(), 1u);
    for (const XYZEdgeRec& e : o.edges) {
        EXPECT_TRUE(e.edgeFlags & kEdgeHull);
        const int outer = (e.end[0].linkA == -2) + (e.end[1].linkB == -2) + (e.end[1].linkA == -2) +
                          (e.end[0].linkB == -2);
        EXPECT_EQ(outer, 2);
    }
    for (const XYZPointRec& p : o.points)
        EXPECT_TRUE((p.flags & (kPtHull | kPtDrains)) == (kPtHull | kPtDrains));
}

TEST(XYZNetwork, CollinearPointsFailAsABadNetwork)
{
    XYZObjectRec o = Scattered({{0, 0, 1}, {1, 1, 2}, {2, 2, 3}});
    EXPECT_EQ(XYZEdges__BuildEdges(&o), kChartErrBadNetwork);
}

TEST(XYZNetwork, FarOutlyingPointsStillEndInBoundedWork)
{
    // Points far beyond the axes: the circles cannot grow to reach them, the sides become hull.
    XYZObjectRec o = Scattered({{0, 0, 1}, {1, 0, 2}, {0, 1, 3}, {0.5, 0.4, 1}});
    o.points.push_back({1e300, 1e300, 0});
    o.points.push_back({-1e308, 5, 0});
    std::sort(o.points.begin(), o.points.end(), [](auto& a, auto& b) { return a.x < b.x; });
    o.maxRadius = 0.1;
    const OSErr err = XYZEdges__BuildEdges(&o);
    EXPECT_TRUE(err == noErr || err == kChartErrBadNetwork || err == kChartErrNoNeighbour) << err;
}

TEST(XYZPoints, CoincidentPointsMergeWithTheMeanZ)
{
    XYZObjectRec two = Scattered({{0, 0, 1}, {5, 5, 0}, {0, 1e-9, 3}, {10, 0, 0}});
    ASSERT_EQ(two.pointCount(), 3);
    EXPECT_DOUBLE_EQ(two.points[0].z, 2);
    for (const XYZPointRec& p : two.points)
        EXPECT_EQ(p.level, -2);

    // Three equal points and one other: two points, too few for a network.
    XYZObjectRec few = Scattered({{1, 1, 3}, {1, 1, 6}, {1, 1, 9}, {2, 2, 0}});
    ASSERT_EQ(few.pointCount(), 2);
    EXPECT_DOUBLE_EQ(few.points[0].z, 6);
    EXPECT_EQ(XYZEdges__BuildEdges(&few), kChartErrTooFewPoints);
}

// A grid object of values[series][category]; NaN marks an empty cell.
XYZObjectRec Grid(const std::vector<std::vector<double>>& values)
{
    XYZObjectRec o;
    o.gridSeries = int32_t(values.size());
    o.gridCategories = int32_t(values[0].size());
    for (size_t s = 0; s < values.size(); ++s)
        for (size_t c = 0; c < values[s].size(); ++c) {
            XYZPointRec p;
            p.x = double(s + 1), p.y = double(c + 1);
            if (std::isnan(values[s][c]))
                p.flags = kPtMissing | kPtNoValue;
            else
                p.z = values[s][c];
            o.points.push_back(p);
        }
    return o;
}

TEST(XYZNetwork, GridCellsAreCutAlongOneDiagonal)
{
    XYZObjectRec two = Grid({{1, 2}, {3, 9}});
    ASSERT_EQ(XYZEdges__BuildTableEdges(&two), noErr);
    ASSERT_EQ(two.edgeCount(), 5);
    // Row edge, column edge, then the diagonal: z(p01) + z(p10) = 5 < z(p00) + z(p11) = 10 takes p00-p11.
    EXPECT_EQ(two.edges[2].end[0].point, 0);
    EXPECT_EQ(two.edges[2].end[1].point, 3);
    EXPECT_EQ(Triangles(two).size(), 2u);

    XYZObjectRec big = Grid({{1, 2, 3, 4}, {2, 5, 1, 0}, {7, 1, 2, 2}});
    ASSERT_EQ(XYZEdges__BuildTableEdges(&big), noErr);
    EXPECT_EQ(big.edgeCount(), 3 + 2 + 3 * 3 * 2);
    EXPECT_EQ(Triangles(big).size(), 12u);

    // One series: no cells, no network.
    XYZObjectRec row = Grid({{1, 2, 3}});
    EXPECT_EQ(XYZEdges__BuildTableEdges(&row), kChartErrBadNetwork);
}

TEST(XYZPoints, GridHolesTakeTheMeanOfRowAndColumnInterpolation)
{
    const double hole = std::nan("");
    XYZObjectRec o = Grid({{1, 2, 3}, {4, hole, 8}, {7, 12, 9}});
    XYZPoints__InterpolateTablePoints(&o);
    // Row 4 .. 8 gives 6, column 2 .. 12 gives 7.
    EXPECT_DOUBLE_EQ(o.points[4].z, 6.5);
    EXPECT_FALSE(o.points[4].flags & kPtMissing);
    EXPECT_TRUE(o.points[4].flags & kPtNoValue);

    // A corner next to one valued cell takes its value; a cell with one corner still missing takes the
    // diagonal that avoids it.
    XYZObjectRec corner = Grid({{hole, 5}, {hole, hole}});
    XYZPoints__InterpolateTablePoints(&corner);
    for (const XYZPointRec& p : corner.points)
        EXPECT_DOUBLE_EQ(p.z, 5);

    XYZObjectRec empty = Grid({{hole, hole}, {hole, hole}});
    XYZPoints__InterpolateTablePoints(&empty);
    for (const XYZPointRec& p : empty.points) {
        EXPECT_TRUE(p.flags & kPtMissing);
        EXPECT_EQ(p.z, 0);
    }
    // p00 missing: the diagonal is p01-p10.
    ASSERT_EQ(XYZEdges__BuildTableEdges(&empty), noErr);
    XYZObjectRec oneMissing = Grid({{hole, 1}, {1, 9}});
    oneMissing.points[0].flags = kPtMissing;
    ASSERT_EQ(XYZEdges__BuildTableEdges(&oneMissing), noErr);
    EXPECT_EQ(oneMissing.edges[2].end[0].point, 1);
    EXPECT_EQ(oneMissing.edges[2].end[1].point, 2);
}

TEST(XYZPoints, LevelsOfPoints)
{
    SetAxis(&AxisX, 0, 10);
    SetAxis(&AxisY, 0, 10);
    SetAxis(&AxisZ, 0, 30);
    XYZObjectRec o;
    o.levels = {0, 10, 20, 30};
    o.levelCount = 4;
    for (double z : {-1.0, 0.0, 9.999, 10.0 + 1e-12, 29.0, 31.0}) {
        XYZPointRec p;
        p.z = z;
        o.points.push_back(p);
    }
    XYZPoints__SetPointTickIndexes(&o);
    const int32_t levels[] = {-1, 0, 0, 1, 2, 3};
    const bool on[] = {false, true, false, true, false, false};
    for (size_t i = 0; i < o.points.size(); ++i) {
        EXPECT_EQ(o.points[i].level, levels[i]) << i;
        EXPECT_EQ((o.points[i].flags & kPtOnLevel) != 0, on[i]) << i;
    }
}

TEST(XYZNetwork, EdgeLevelsAndABasinWithItsLip)
{
    // A 5 x 5 grid: a pit in the middle, a ring at level 2 with one notch at level 1 toward the edge.
    std::vector<std::vector<double>> z(5, std::vector<double>(5, 3));
    for (int s = 1; s < 4; ++s)
        for (int c = 1; c < 4; ++c)
            z[size_t(s)][size_t(c)] = 2;
    z[2][2] = 0;
    z[2][1] = 1;
    z[2][0] = 1.5;
    XYZObjectRec o = Grid(z);
    o.kind = kXYZContourLine;
    o.contourOptions.contourFlags = kContourDTicks;
    o.levels = {0, 1, 2, 3};
    SetAxis(&AxisX, 1, 5);
    SetAxis(&AxisY, 1, 5);
    SetAxis(&AxisZ, 0, 3);
    ASSERT_EQ(XYZEdges__BuildTableEdges(&o), noErr);
    XYZPoints__SetPointTickIndexes(&o);
    ASSERT_EQ(XYZEdges__SetEdgeTickIndexes(&o), noErr);
    const XYZPointRec& pit = o.points[2 * 5 + 2];
    EXPECT_TRUE(pit.flags & kPtInBasin);
    EXPECT_EQ(pit.lip, 1);   // spills over the notch at level 1
    EXPECT_TRUE(pit.flags & kPtLowEnd);
    EXPECT_TRUE(o.points[0].flags & kPtHull);
    EXPECT_TRUE(o.points[2 * 5 + 1].flags & kPtDrains);
    for (const XYZEdgeRec& e : o.edges)
        EXPECT_EQ(e.highLevel, std::max(e.end[0].level, e.end[1].level));
}

TEST(XYZNetwork, DamagedLinksFailTheCheck)
{
    XYZObjectRec o = Grid({{1, 2, 3}, {2, 5, 1}, {7, 1, 2}});
    ASSERT_EQ(XYZEdges__BuildTableEdges(&o), noErr);
    const std::vector<XYZEdgeRec> good = o.edges;
    const int32_t damage[][3] = {{5, 0, 999}, {5, 1, -7}, {6, 0, 0}, {2, 1, 3}};
    for (const auto& d : damage) {
        o.edges = good;
        XYZEdgeEndRec& end = o.edges[size_t(d[0])].end[d[1]];
        (end.linkA >= 0 ? end.linkA : end.linkB) = d[2];
        EXPECT_EQ(XYZEdges__CheckNetwork(&o), kChartErrBadNetwork) << d[0] << " " << d[1] << " " << d[2];
    }
}

} // namespace

// A contour's crossing of an edge between points drawn at the two ends of 32 bits lies between them: the
// step from the high point is longer than 32 bits hold.
TEST(XYZContours, ACrossingBetweenPointsAtTheEndsOf32BitsLiesBetweenThem)
{
    const uint32_t flags = AxisZ.flags;
    AxisZ.flags &= ~kAxisFlagLog;
    XYZObjectRec o;
    XYZPointRec high{}, low{};
    high.z = 10;
    high.lcs = LargePointRec{INT32_MIN, INT32_MAX};
    low.lcs = LargePointRec{INT32_MAX, INT32_MIN};
    o.points = {high, low};
    o.levels = {5, 10, 0};
    const LargePointRec expected[] = {{-1, 0}, {INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN}};
    for (int16_t level = 0; level < 3; ++level) {
        XYZContourFill__InterpolateAPoint(&o, level, 0, 1);
        EXPECT_EQ(o.pathPoint.v, expected[level].v) << level;
        EXPECT_EQ(o.pathPoint.h, expected[level].h) << level;
    }
    AxisZ.flags = flags;
}
