// Surfaces3D.cpp - surface charts: triangles, filled surfaces, surface lines with covered parts removed,
// floors, top lines and skirts, and the four chart types (see the header).
#include "chart/threed/Surfaces3D.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <limits>
#include <new>

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/ColourRamps.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/Dirt.h"
#include "chart/engine/FormatList.h"
#include "chart/threed/ChartElements3d.h"
#include "chart/threed/ContourCharts.h"
#include "chart/threed/Frame3D.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/Parts3D.h"
#include "chart/threed/ThreeDGeometry.h"
#include "chart/threed/XYZContours.h"
#include "chart/threed/XYZNetwork.h"
#include "core/ListErrors.h"
#include "core/MemReserve.h"
#include "core/SparseList.h"
#include "drawing/core/PolyList.h"

// The height at which the floor projections place every point. BuildFloor sets it before each
// build, so a floor projection called outside such a build uses whatever the last one left.
double ZValue = 0;

namespace {

constexpr int16_t kLevelAxis = 5;
// Part numbers are kept positive here and negated where a format record is read or an element is
// tagged.
constexpr int16_t kPartBands = 68;
constexpr int16_t kPartFace = 134;

XYZEdgeRec& Edge(XYZObjectRec* o, int32_t i)
{
    // No range check: the index must be a real edge. Links and triangle indexes can be negative,
    // so callers test them before they come here.
    return o->edges[size_t(i)];
}

const XYZPointRec& Pt(const XYZObjectRec* o, int32_t i)
{
    return o->points[size_t(i)];
}

Point3dRec UserPoint(const XYZPointRec& p)
{
    return Point3d(p.x, p.y, p.z);
}

bool FrontTriangle(const XYZObjectRec* o, int32_t t)
{
    // Negative indexes, which mark a side not yet looked at or without a triangle, count as not
    // facing the viewer.
    return t >= 0 && size_t(t) < o->triangles.size() && (o->triangles[size_t(t)].triFlags & kTriFront);
}

// Exact orientation of c against the directed screen line a -> b: the sign of the cross product, whose
// terms (differences of 33 bits) are multiplied in 128 bits.
int Orient(const LargePointRec& a, const LargePointRec& b, const LargePointRec& c)
{
    // With a at (v 0, h 0), b at (v 0, h 10) and c at (v 5, h 5) the product is 10 * 5 - 0 = 50,
    // so the answer is 1. Swapping a and b turns the sign, and 0 means the three lie on one line.
    const __int128 cross = __int128(int64_t(b.h) - a.h) * (int64_t(c.v) - a.v) -
                           __int128(int64_t(b.v) - a.v) * (int64_t(c.h) - a.h);
    return cross > 0 ? 1 : cross < 0 ? -1 : 0;
}

OSErr LevelsItem()
{
    if (theTickList && GetItemOffset(theTickList, 0, kLevelAxis) != 0)
        return noErr;
    return ListError ? ListError : OSErr(kListNoItem);
}

// Clears the used marks and gives every point and edge its level (which also projects every point through
// the kind's projection).
OSErr AssignLevels(XYZObjectRec* o)
{
    // This must run before the triangles are made, since their facing is decided from the
    // projected points. Old triangles are dropped at the end because they belong to the previous
    // projection.
    XYZPoints__ClearPointUsedFlags(o);
    if (const OSErr err = LevelsItem(); err != noErr)
        return err;
    XYZPoints__SetPointTickIndexes(o);
    if (const OSErr err = XYZEdges__SetEdgeTickIndexes(o); err != noErr)
        return err;
    o->netFlags |= kXYZLevelsSet;
    o->triangles.clear();
    return noErr;
}

// ---- Screen cells for the covered-line test ----------------------------------------------------------------

// Items (outline edges, triangles) listed under every cell of a regular grid over the surface's projected
// bounds that their bounding boxes touch.
class CellIndex {
public:
    // Sizes the grid and empties it; Fill must follow before Near is used. The side is the root of
    // half the item count, between 1 and 512, so 20,000 triangles get 100 by 100 cells.
    void Build(const XYZObjectRec* o, int32_t items)
    {
        bounds_ = LargeRectRec{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (const XYZPointRec& p : o->points) {
            bounds_.top = std::min(bounds_.top, p.lcs.v), bounds_.bottom = std::max(bounds_.bottom, p.lcs.v);
            bounds_.left = std::min(bounds_.left, p.lcs.h), bounds_.right = std::max(bounds_.right, p.lcs.h);
        }
        side_ = int32_t(std::clamp(std::sqrt(double(std::max(items, 1)) / 2), 1.0, 512.0));
        start_.assign(size_t(side_) * side_ + 1, 0);
        entries_.clear();
    }
    // Packs the lists of all cells into one array: cell c owns entries_ from start_[c] up to
    // start_[c + 1]. An item is entered in each cell its box touches. The box function is asked in
    // both passes and must give the same answers, or the places counted would not match the places
    // filled.
    template <typename Box>
    void Fill(int32_t items, Box box)
    {
        // Two passes: count, then place.
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<int32_t> next;
            if (pass == 1) {
                // Running sums turn counts into starting places: cells with 2, 0 and 3 items give
                // 0, 2, 2, 5. next is a copy used as write positions, so start_ itself stays
                // intact.
                for (size_t k = 1; k < start_.size(); ++k)
                    start_[k] += start_[k - 1];
                entries_.resize(size_t(start_.back()));
                next.assign(start_.begin(), start_.end() - 1);
            }
            for (int32_t i = 0; i < items; ++i) {
                LargeRectRec r;
                if (!box(i, &r))
                    continue;
                int32_t v0, h0, v1, h1;
                Cells(r, &v0, &h0, &v1, &h1);
                for (int32_t v = v0; v <= v1; ++v)
                    for (int32_t h = h0; h <= h1; ++h) {
                        const size_t cell = size_t(v) * size_t(side_) + size_t(h);
                        if (pass == 0)
                            ++start_[cell + 1];
                        else
                            entries_[size_t(next[cell]++)] = i;
                    }
            }
        }
        // Stamp 0 means not yet visited, and the first query is numbered 1, so a new index starts
        // with no item marked.
        stamp_.assign(size_t(std::max(items, 0)), 0);
        query_ = 0;
    }
    // Calls visit(item) once for every item listed under the cells r touches.
    template <typename Visit>
    void Near(const LargeRectRec& r, Visit visit)
    {
        // An index that was cleared or not built has no cells and reports nothing.
        if (side_ == 0)
            return;
        // An item listed in several cells is visited once because its stamp takes this query's
        // number. When the counter wraps to 0 the old stamps could match again, so they are wiped.
        // Visited items are only candidates by bounding box; the caller must still test the
        // geometry.
        if (++query_ == 0) {
            std::fill(stamp_.begin(), stamp_.end(), 0);
            query_ = 1;
        }
        int32_t v0, h0, v1, h1;
        Cells(r, &v0, &h0, &v1, &h1);
        for (int32_t v = v0; v <= v1; ++v)
            for (int32_t h = h0; h <= h1; ++h) {
                const size_t cell = size_t(v) * size_t(side_) + size_t(h);
                for (int32_t k = start_[cell]; k < start_[cell + 1]; ++k) {
                    const int32_t item = entries_[size_t(k)];
                    if (stamp_[size_t(item)] != query_) {
                        stamp_[size_t(item)] = query_;
                        visit(item);
                    }
                }
            }
    }
    void Clear()
    {
        side_ = 0;
        // Swapping with an empty vector gives the memory back, which clear() would not promise.
        std::vector<int32_t>().swap(start_);
        std::vector<int32_t>().swap(entries_);
        std::vector<uint32_t>().swap(stamp_);
    }

private:
    int32_t CellOf(int64_t at, int32_t low, int32_t high) const
    {
        // Both ends of the range count, hence the + 1: for 0 to 99 and 10 cells, 57 falls in cell
        // 5 and 99 in cell 9. The clamp sends positions outside the bounds to the border cells.
        const int64_t span = int64_t(high) - low + 1;
        const int64_t cell = (at - low) * side_ / std::max<int64_t>(span, 1);
        return int32_t(std::clamp<int64_t>(cell, 0, side_ - 1));
    }
    void Cells(const LargeRectRec& r, int32_t* v0, int32_t* h0, int32_t* v1, int32_t* h1) const
    {
        *v0 = CellOf(r.top, bounds_.top, bounds_.bottom), *v1 = CellOf(r.bottom, bounds_.top, bounds_.bottom);
        *h0 = CellOf(r.left, bounds_.left, bounds_.right), *h1 = CellOf(r.right, bounds_.left, bounds_.right);
    }
    LargeRectRec bounds_{};
    int32_t side_ = 0;
    std::vector<int32_t> start_, entries_;
    std::vector<uint32_t> stamp_;
    uint32_t query_ = 0;
};

// The outline edges and the triangles of the surface being drawn, under their screen cells.
struct CoverIndex {
    std::vector<int32_t> outline;   // edge indexes
    CellIndex edges, triangles;
};
// Shared by the functions below and valid for one object at a time: XYZSurfaceLine__Build fills it
// once the outline edges are marked and clears it when the lines are done. Its entries are indexes
// into that object's edges and triangles.
CoverIndex gCover;

// Both borders are inclusive, so a single point gives a box with top equal to bottom.
LargeRectRec BoxOf(std::initializer_list<LargePointRec> points)
{
    LargeRectRec r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const LargePointRec& p : points) {
        r.top = std::min(r.top, p.v), r.bottom = std::max(r.bottom, p.v);
        r.left = std::min(r.left, p.h), r.right = std::max(r.right, p.h);
    }
    return r;
}

void BuildCoverIndex(XYZObjectRec* o)
{
    gCover.outline.clear();
    // Only edges marked as fold or hull can change how many layers cover a line, so the others are
    // left out. The marks must therefore be up to date when this runs.
    for (int32_t i = 0; i < o->edgeCount(); ++i)
        if (Edge(o, i).edgeFlags & (kEdgeFold | kEdgeHull))
            gCover.outline.push_back(i);
    const int32_t outlines = int32_t(gCover.outline.size()), triangles = int32_t(o->triangles.size());
    gCover.edges.Build(o, outlines);
    // k is a place in the outline list, not an edge index; a visitor of this index must go through
    // gCover.outline in the same way.
    gCover.edges.Fill(outlines, [&](int32_t k, LargeRectRec* r) {
        const XYZEdgeRec& e = Edge(o, gCover.outline[size_t(k)]);
        *r = BoxOf({Pt(o, e.end[0].point).lcs, Pt(o, e.end[1].point).lcs});
        return true;
    });
    gCover.triangles.Build(o, triangles);
    gCover.triangles.Fill(triangles, [&](int32_t t, LargeRectRec* r) {
        const TriangleRec& tri = o->triangles[size_t(t)];
        *r = BoxOf({Pt(o, tri.cornerA).lcs, Pt(o, tri.cornerB).lcs, Pt(o, tri.cornerC).lcs});
        return true;
    });
}

void ClearCoverIndex()
{
    gCover.outline.clear();
    gCover.edges.Clear();
    gCover.triangles.Clear();
}

// The vector from any point toward the viewer in a parallel view, in user units: the one the projection
// takes to no screen movement and a depth nearer the eye by ten depths of the axis cube.
Point3dRec ParallelViewDirection()
{
    const Point3dRec origin = Point3d(0, 0, 0);
    LargePointRec unused;
    Point3dRec t0, tx, ty, tz;
    User3dToLarge(&origin, &unused);
    // GetProjectionPoint takes no input and reads what the projection just before it left, so each
    // pair of calls must stay together.
    GetProjectionPoint(&t0);
    const Point3dRec ex = Point3d(1, 0, 0), ey = Point3d(0, 1, 0), ez = Point3d(0, 0, 1);
    User3dToLarge(&ex, &unused);
    GetProjectionPoint(&tx);
    User3dToLarge(&ey, &unused);
    GetProjectionPoint(&ty);
    User3dToLarge(&ez, &unused);
    GetProjectionPoint(&tz);
    // Columns of the linear part of the projection.
    const double m[3][3] = {{tx.x - t0.x, ty.x - t0.x, tz.x - t0.x},
                            {tx.y - t0.y, ty.y - t0.y, tz.y - t0.y},
                            {tx.z - t0.z, ty.z - t0.z, tz.z - t0.z}};
    // Depth of the cube in eye space.
    double nearest = 1e300, farthest = -1e300;
    // The bits of k choose the corner: k = 5 takes the upper end of X and Z and the lower end of
    // Y.
    for (int k = 0; k < 8; ++k) {
        const Point3dRec corner = Point3d((k & 1) ? AxisX.omega.value : AxisX.alpha.value,
                                          (k & 2) ? AxisY.omega.value : AxisY.alpha.value,
                                          (k & 4) ? AxisZ.omega.value : AxisZ.alpha.value);
        User3dToLarge(&corner, &unused);
        Point3dRec t;
        GetProjectionPoint(&t);
        const double z = t.z;   // a stored-layout field, not aligned for a reference
        nearest = std::min(nearest, z), farthest = std::max(farthest, z);
    }
    // The floor of 1 keeps the depth from being zero for a cube seen flat. The minus sign points
    // the result toward the eye.
    const double depth = -10 * std::max(farthest - nearest, 1.0);
    // Solve m u = (0, 0, depth) by Cramer's rule.
    auto det = [](const double a[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const double d = det(m);
    double u[3] = {0, 0, 0};
    // A projection matrix that cannot be inverted leaves the zero vector.
    if (d != 0 && std::isfinite(d))
        for (int c = 0; c < 3; ++c) {
            double a[3][3];
            std::memcpy(a, m, sizeof a);
            // Cramer's rule replaces column c with the right side and divides by the full
            // determinant, which gives component c.
            a[0][c] = 0, a[1][c] = 0, a[2][c] = depth;
            u[c] = det(a) / d;
        }
    return Point3d(u[0], u[1], u[2]);
}

}  // namespace

// ---- Triangles -------------------------------------------------------------------------------------------

OSErr XYZSurfaceLine__XYZInit(XYZObjectRec* object)
{
    object->triangles.clear();
    object->cutPoints.clear();
    const OSErr err = XYZContourLine__XYZInit(object);
    // The kind is set after the contour initialiser has run, so that the surface's kind is the one
    // that stands.
    object->kind = kXYZSurfaceLine;
    return err;
}

OSErr XYZSurfaceFill__XYZInit(XYZObjectRec* object)
{
    const OSErr err = XYZSurfaceLine__XYZInit(object);
    // The line surface's initialiser has just written its own kind, so this has to come after it.
    object->kind = kXYZSurfaceFill;
    return err;
}

void XYZSurfaceLine__Destroy(XYZObjectRec* object)
{
    std::vector<TriangleRec>().swap(object->triangles);
    std::vector<CutPointRec>().swap(object->cutPoints);
    // The cover index holds indexes into the vectors released here, so it goes with them.
    ClearCoverIndex();
    XYZEdges__Destroy(object);
}

// Finds the triangle on side s (0 or 1) of edge e by following the links at its two ends, unless
// that side was settled earlier. In an end's triangle field, -1 means not looked at yet and -2
// that the side has none.
OSErr XYZSurfaceLine__GetATriangle(XYZObjectRec* o, std::vector<TriangleRec>* buffer, int32_t e, int16_t s)
{
    XYZEdgeEndRec& X = Edge(o, e).end[s];
    if (X.triangle != -1)
        return noErr;
    if (X.linkA < 0) {
        X.triangle = -2;
        return noErr;
    }
    const XYZEdgeEndRec Y = Edge(o, e).end[1 - s];
    const int32_t e1 = X.linkA, e2 = Y.linkB;
    // A triangle needs a link at both ends; one without the other, or a link past the last edge,
    // means the network is damaged.
    if (e2 < 0 || e1 >= o->edgeCount() || e2 >= o->edgeCount())
        return kChartErrBadNetwork;
    TriangleRec t;
    t.cornerA = X.point;
    t.cornerB = Y.point;
    XYZEdgeRec& E1 = Edge(o, e1);
    const int16_t atA = E1.end[0].point == t.cornerA ? 0 : 1;
    // e1 shares corner A with e, so its other end is the third corner.
    t.cornerC = E1.end[1 - atA].point;
    // Its turning sense on the screen, as projected (exact in perspective too); the projection of the user
    // points decides only a triangle whose projection has no area.
    int sense = -Orient(Pt(o, t.cornerA).lcs, Pt(o, t.cornerB).lcs, Pt(o, t.cornerC).lcs);
    if (sense == 0) {
        const Point3dRec a = UserPoint(Pt(o, t.cornerA)), b = UserPoint(Pt(o, t.cornerB)),
                         c = UserPoint(Pt(o, t.cornerC));
        sense = WhichSideOfPlane(&a, &b, &c, 0);
    }
    t.triFlags = sense > 0 ? kTriFront : 0;
    try {
        // The edges are marked only after this succeeds, so no edge names a triangle that was not
        // stored.
        buffer->push_back(t);
    } catch (const std::bad_alloc&) {
        return kListNoMemory;
    }
    const int32_t index = int32_t(buffer->size()) - 1;
    // The index goes into the end where the walk A, B, C, A enters each edge: A on A-B, C on C-A,
    // B on B-C. The two ends of an edge thus name its two neighbours, and the other two edges of
    // this triangle will not produce it again.
    Edge(o, e).end[s].triangle = index;
    E1.end[1 - atA].triangle = index;
    XYZEdgeRec& E2 = Edge(o, e2);
    E2.end[E2.end[0].point == t.cornerB ? 0 : 1].triangle = index;
    return noErr;
}

OSErr XYZSurfaceLine__GetTriangles(XYZObjectRec* o)
{
    std::vector<TriangleRec> buffer;
    try {
        // Each triangle uses three edge ends, so 30 edges with 60 ends give at most 20 triangles.
        // Reserving that many avoids regrowth.
        buffer.reserve(size_t(o->edgeCount()) * 2 / 3 + 2);
    } catch (const std::bad_alloc&) {
        return kListNoMemory;
    }
    for (int32_t e = 0; e < o->edgeCount(); ++e)
        for (int16_t s = 0; s < 2; ++s)
            if (const OSErr err = XYZSurfaceLine__GetATriangle(o, &buffer, e, s); err != noErr)
                return err;
    // The object gets its triangles only when all were made; after a failure its own list is
    // untouched.
    o->triangles.swap(buffer);
    return noErr;
}

// ---- Filled surfaces -------------------------------------------------------------------------------------

OSErr AddSubPolyPoint(const LargePointRec& point, LargeRectRec* bounds, std::vector<LargePointRec>* polygon)
{
    // A top of INT32_MIN marks a rectangle that holds nothing yet, so callers must start it that
    // way. The first point replaces it and later ones extend it.
    if (bounds->top == INT32_MIN)
        *bounds = LargeRectRec{point.v, point.h, point.v, point.h};
    else
        AddToLCSBound(bounds, &point);
    polygon->push_back(point);
    return noErr;
}

// The index of the first level above z, or the count when there is none. It relies on the levels
// rising: for 0, 2, 4, 6 and z = 3 the answer is 2.
int32_t SurfaceLevelSplit(const std::vector<double>& levels, double z)
{
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i] > z)
            return int32_t(i);
    return int32_t(levels.size());
}

OSErr XYZSurfaceFill__Build(XYZObjectRec* o)
{
    if (o->contourOptions.contourFlags & kSurfaceFillLines)
        return XYZSurfaceLine__Build(o);
    if (const OSErr err = AssignLevels(o); err != noErr)
        return err;
    if (const OSErr err = XYZSurfaceLine__GetTriangles(o); err != noErr)
        return err;
    return BuildTriangles(o);
}

// Paints from both ends toward the eye's height, so that nearer bands cover farther ones. With
// levels 0, 2, 4, 6 and the eye at 3 the order is 0, 1, 3, 2.
OSErr XYZSurfaceFill__BuildTriangles(XYZObjectRec* o)
{
    const int32_t n = int32_t(o->levels.size());
    const int32_t j = SurfaceLevelSplit(o->levels, userEye.z);
    for (int32_t level = 0; level < j; ++level)
        if (const OSErr err = XYZSurfaceFill__BuildATriangleLevel(o, int16_t(level)); err != noErr)
            return err;
    for (int32_t level = n - 1; level >= j; --level)
        if (const OSErr err = XYZSurfaceFill__BuildATriangleLevel(o, int16_t(level)); err != noErr)
            return err;
    return noErr;
}

namespace {

// The whole square root of n, which may be a sum of squares of 33-bit differences (past 64 bits).
int64_t IntegerRoot(__int128 n)
{
    if (n <= 0)
        return 0;
    // The root in double can be off by rounding in either direction. The two loops step it to the
    // exact r with r * r <= n < (r + 1) * (r + 1); for 24 that is 4.
    __int128 r = __int128(std::sqrt(double(n)));
    while (r > 0 && r * r > n)
        --r;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    return int64_t(r);
}

// The corners of the slice of band L of triangle t, in the order of a walk a -> b -> c -> a.
void SliceCorners(XYZObjectRec* o, const TriangleRec& t, int32_t L, std::vector<LargePointRec>* out)
{
    // Six steps follow, each adding at most one point, which is what the buffer in
    // XYZSurfaceFill__BuildATriangleLevel is sized for. With corner levels a 0, b 2, c 1 and L = 1
    // the slice is: edge a-c at level 1, a-b at 1, a-b at 2, b-c at 2, then corner c.
    out->clear();
    const int32_t a = t.cornerA, b = t.cornerB, c = t.cornerC;
    const int32_t la = Pt(o, a).level, lb = Pt(o, b).level, lc = Pt(o, c).level;
    auto crossing = [&](int32_t p, int32_t q, int32_t level) {
        // The interpolation leaves its result in o->pathPoint, so it must be copied out before the
        // next crossing is asked for.
        XYZContourFill__InterpolateAPoint(o, int16_t(level), p, q);
        out->push_back(o->pathPoint);
    };
    // A point where an edge p-q leaves the band toward q: its lower or its upper level.
    auto edgeEnd = [&](int32_t p, int32_t lp, int32_t q, int32_t lq) {
        // A corner whose level equals L is in the band and gives no crossing from its own end; the
        // comparison is strict on the near side for that reason.
        if (lp < L && L <= lq)
            crossing(p, q, L);
        else if (lp > L && L >= lq)
            crossing(p, q, L + 1);
    };
    auto corner = [&](int32_t p, int32_t lp, int32_t q, int32_t lq) {
        if (lp == L)
            out->push_back(Pt(o, p).lcs);
        else
            edgeEnd(p, lp, q, lq);
    };
    edgeEnd(a, la, c, lc);
    corner(a, la, b, lb);
    corner(b, lb, a, la);
    edgeEnd(b, lb, c, lc);
    corner(c, lc, b, lb);
    edgeEnd(c, lc, a, la);
}

}  // namespace

OSErr XYZSurfaceFill__BuildATriangleLevel(XYZObjectRec* o, int16_t L)
{
    GraphicElement graphic{};
    // Only a positive status stops the build. With zero or a negative one it goes on with the
    // record as it stands, zeroed beforehand.
    if (const OSErr err = GetFormat(int16_t(-kPartBands), 1, 0, &graphic, sizeof graphic); err > 0)
        return err;
    SetupRampFormat(kPartBands, &graphic, &o->ramp, int16_t(L + 2), &o->rampRecord, 1);
    LargeRectRec bounds{INT32_MIN, 0, 0, 0};
    int32_t item = -1;   // opened at the first slice: a band no triangle reaches leaves nothing in the list
    std::vector<LargePointRec> corners, polygon;
    uint8_t buffer[2 + 6 * sizeof(LargePointRec)];
    for (const TriangleRec& t : o->triangles) {
        const int32_t la = Pt(o, t.cornerA).level, lb = Pt(o, t.cornerB).level, lc = Pt(o, t.cornerC).level;
        // The corners all lie above the band or all below it, so the triangle has no slice here.
        if (std::min({la, lb, lc}) > L || std::max({la, lb, lc}) < L)
            continue;
        SliceCorners(o, t, L, &corners);
        if (corners.empty())
            continue;
        const int64_t n = int64_t(corners.size());
        int64_t sumV = 0, sumH = 0;
        // Summing offsets from corner 0 gives the mean of the corners: corner 0 adds nothing
        // itself but still counts in n. The 64-bit sums hold differences that would not fit in 32
        // bits.
        for (size_t k = 1; k < corners.size(); ++k)
            sumV += int64_t(corners[k].v) - corners[0].v, sumH += int64_t(corners[k].h) - corners[0].h;
        const int64_t cv = corners[0].v + sumV / n, ch = corners[0].h + sumH / n;
        polygon.clear();
        for (LargePointRec p : corners) {
            // Half a point outward from the centre: neighbouring slices overlap and leave no seam.
            const int64_t dv = p.v - cv, dh = p.h - ch;
            const int64_t d = IntegerRoot(__int128(dv) * dv + __int128(dh) * dh);
            // A corner that coincides with the centre has no outward direction and stays put,
            // which also avoids dividing by zero. For an offset of 300 and 400, d is 500 and the
            // corner moves by 76 and 102.
            if (d != 0) {
                p.v = TruncLarge(double(p.v + dv * 128 / d));
                p.h = TruncLarge(double(p.h + dh * 128 / d));
            }
            AddSubPolyPoint(p, &bounds, &polygon);
        }
        if (item < 0 && (item = StartMultiPoly()) < 0)
            return kListNoMemory;
        const uint16_t count = uint16_t(polygon.size());
        // A polygon in the list is a 2-byte count followed directly by its points.
        std::memcpy(buffer, &count, 2);
        std::memcpy(buffer + 2, polygon.data(), polygon.size() * sizeof(LargePointRec));
        if (AddOnePoly(buffer, item) < 0)
            return kListNoMemory;
    }
    if (item < 0)
        return noErr;
    const ChartInfoRec info{int16_t(-kPartBands), int16_t(L + 2), 0};
    const int16_t index = BuildMultiPolyElement(&graphic, &info, item, 1);
    if (index < 0)
        return kListNoMemory;
    ElementRec* e = ElementAt(theEHH, index);
    // The bounds were gathered from the corners after they were pushed outward, so they enclose
    // what is really drawn.
    e->bounds = e->defRect = bounds;
    return noErr;
}

// ---- Surface lines ---------------------------------------------------------------------------------------

void XYZSurfaceLine__XYZToLCS(const XYZObjectRec*, const XYZPointRec& point, LargePointRec* out)
{
    const Point3dRec p = UserPoint(point);
    User3dToLarge(&p, out);
}

// Draws all triangles as one filled element. XYZSurfaceLine__Build calls for it before the level
// lines, so the lines lie on top of the face.
OSErr XYZSurfaceLine__BuildTriangles(XYZObjectRec* o)
{
    GraphicElement graphic{};
    if (const OSErr err = GetFormat(int16_t(-kPartFace), 1, 0, &graphic, sizeof graphic); err > 0)
        return err;
    // Set after the record is read, so a stored format cannot change the pattern.
    graphic.linePattern = 1;
    if (o->triangles.empty())
        return noErr;
    const int32_t item = StartMultiPoly();
    if (item < 0)
        return kListNoMemory;
    LargeRectRec bounds{INT32_MIN, 0, 0, 0};
    uint8_t buffer[2 + 3 * sizeof(LargePointRec)];
    const uint16_t three = 3;
    for (const TriangleRec& t : o->triangles) {
        const LargePointRec corners[3] = {Pt(o, t.cornerA).lcs, Pt(o, t.cornerB).lcs, Pt(o, t.cornerC).lcs};
        for (const LargePointRec& p : corners)
            if (bounds.top == INT32_MIN)
                bounds = LargeRectRec{p.v, p.h, p.v, p.h};
            else
                AddToLCSBound(&bounds, &p);
        std::memcpy(buffer, &three, 2);
        std::memcpy(buffer + 2, corners, sizeof corners);
        if (AddOnePoly(buffer, item) < 0)
            return kListNoMemory;
    }
    const ChartInfoRec info{int16_t(-kPartFace), 1, 0};
    const int16_t index = BuildMultiPolyElement(&graphic, &info, item, 1);
    if (index < 0)
        return kListNoMemory;
    ElementRec* e = ElementAt(theEHH, index);
    e->bounds = e->defRect = bounds;
    return noErr;
}

// Marks the edges where the surface's outline can lie on the screen. An edge with a triangle on
// one side only is hull; one between a front and a back triangle is a fold. An edge whose two
// triangles face the same way gets no mark.
int32_t XYZSurfaceLine__MarkCuttingEdges(XYZObjectRec* o)
{
    for (XYZEdgeRec& e : o->edges) {
        const bool first = e.end[0].linkA >= 0, second = e.end[0].linkB >= 0;
        const bool f1 = first && FrontTriangle(o, e.end[0].triangle), f2 = second && FrontTriangle(o, e.end[1].triangle);
        int16_t marks = 0;
        // The reversed mark makes the direction uniform: read with its ends swapped where marked,
        // the edge has the surface on the same hand on the screen, whichever side holds the
        // triangle and whichever way that triangle faces.
        if (!first)
            marks = int16_t(kEdgeHull | (f2 ? kEdgeCutReversed : 0));
        else if (!second)
            marks = int16_t(kEdgeHull | (f1 ? 0 : kEdgeCutReversed));
        else if (f1 && !f2)
            marks = kEdgeFold;
        else if (f2 && !f1)
            marks = int16_t(kEdgeFold | kEdgeCutReversed);
        // Earlier marks are removed first, since the facing depends on the view; the other flag
        // bits are kept.
        e.edgeFlags = int16_t((e.edgeFlags & ~(kEdgeFold | kEdgeHull | kEdgeCutReversed)) | marks);
    }
    return o->edgeCount();
}

// The order matters: levels project the points, triangles need the projection, the marks need the
// triangles, and the cover index needs the marks. The contour build comes last, because it calls
// back into the path functions below, which search that index.
OSErr XYZSurfaceLine__Build(XYZObjectRec* o)
{
    // In perspective the eye itself is used for the cover test, so no direction is needed.
    o->viewDirection = PerspectiveOn ? Point3dRec{} : ParallelViewDirection();
    if (const OSErr err = AssignLevels(o); err != noErr)
        return err;
    o->cutPoints.clear();
    if (const OSErr err = XYZSurfaceLine__GetTriangles(o); err != noErr)
        return err;
    if (const OSErr err = BuildTriangles(o); err != noErr)
        return err;
    XYZSurfaceLine__MarkCuttingEdges(o);
    try {
        BuildCoverIndex(o);
    } catch (const std::bad_alloc&) {
        ClearCoverIndex();
        return kListNoMemory;
    }
    const OSErr err = XYZContourLine__Build(o);
    // Cleared whether or not the lines succeeded; the index must not outlive this build.
    ClearCoverIndex();
    return err;
}

OSErr XYZSurfaceLine__StartContourPath(XYZObjectRec* o)
{
    // surfaceState is -1 before the first point of a path, 1 while no visible line is open, and 0
    // while one is being drawn.
    o->surfaceState = -1;
    return noErr;
}

OSErr XYZSurfaceLine__EndContourPath(XYZObjectRec* o)
{
    // A contour path was started only in state 0, so in the other states there is nothing to end.
    if (o->surfaceState != 0)
        return noErr;
    o->surfaceState = 1;
    return XYZContourLine__EndContourPath(o);
}

int16_t XYZSurfaceLine__BottomPointFacesEye(XYZObjectRec*)
{
    return 1;
}

// Takes one crossing of the level with an edge. A is the triangle the line has just crossed and B
// the one it enters next. If A faces the viewer, the segment up to this point is examined for
// cover.
OSErr XYZSurfaceLine__ContourPathPoint(XYZObjectRec* o)
{
    const XYZEdgeRec& edge = Edge(o, o->pathEdge);
    const int32_t A = edge.end[1 - o->pathSide].triangle, B = edge.end[o->pathSide].triangle;
    o->pathTriangle = A;
    if (o->secondPass)
        return noErr;   // basin and saddle bottoms have no place on a surface
    if (FrontTriangle(o, A))
        return XYZSurfaceLine__SurfacePathPoint(o);
    // The segment behind was on a back triangle and is not drawn, but the next one lies on a front
    // triangle. State -1 makes SurfacePathPoint take this point as a fresh start.
    if (FrontTriangle(o, B)) {
        if (const OSErr err = EndContourPath(o); err != noErr)
            return err;
        o->surfaceState = -1;
        return XYZSurfaceLine__SurfacePathPoint(o);
    }
    const OSErr err = EndContourPath(o);
    o->surfaceState = -1;
    return err;
}

// Tells whether the plane of triangle t passes between the viewer and p. Only the plane is tested,
// so the caller must already know that the triangle covers p on the screen.
int16_t XYZSurfaceLine__IsTriangleInFront(const XYZObjectRec* o, const Point3dRec& p, int32_t t)
{
    if (t < 0 || size_t(t) >= o->triangles.size())
        return 0;
    const TriangleRec& tri = o->triangles[size_t(t)];
    const XYZPointRec &a = Pt(o, tri.cornerA), &b = Pt(o, tri.cornerB), &c = Pt(o, tri.cornerC);
    const double px = p.x, py = p.y, pz = p.z;
    double ex, ey, ez;
    if (PerspectiveOn)
        ex = userEye.x, ey = userEye.y, ez = userEye.z;
    else
        ex = px + o->viewDirection.x, ey = py + o->viewDirection.y, ez = pz + o->viewDirection.z;
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    // lambda is where the sight line meets the plane, 0 at the eye and 1 at p. With the plane at
    // height 5 and the eye at 10, a point at 0 gives 5 / 10 = 0.5 and is covered; a point at 7
    // gives 5 / 3 and is not. The sign of the normal cancels, so the corner order has no effect.
    const double numerator = (ex - a.x) * nx + (ey - a.y) * ny + (ez - a.z) * nz;
    const double denominator = (ex - px) * nx + (ey - py) * ny + (ez - pz) * nz;
    const double lambda = numerator / denominator;
    return lambda < 1 ? 1 : 0;   // NaN (0 / 0) and +infinity are not in front; -infinity is
}

// Splits the segment from lastPoint to pathPoint where it passes under or out from under an
// outline edge. The list ends with an entry at t = 1, so entry i closes piece i. It must be empty
// on entry.
OSErr XYZSurfaceLine__GetPathParts(XYZObjectRec* o)
{
    const LargePointRec A = o->lastPoint, B = o->pathPoint;
    // The segment has no length on the screen; -1 tells the caller that no pieces were made and
    // that this is not a failure.
    if (A.v == B.v && A.h == B.h)
        return -1;
    const LargeRectRec S = BoxOf({A, B});
    const int64_t dv = int64_t(B.v) - A.v, dh = int64_t(B.h) - A.h;
    bool appended = false, atEnd = false;
    OSErr status = noErr;
    gCover.edges.Near(S, [&](int32_t k) {
        if (status != noErr)
            return;
        const int32_t i = gCover.outline[size_t(k)];
        const XYZEdgeRec& e = Edge(o, i);
        LargePointRec E0 = Pt(o, e.end[0].point).lcs, E1 = Pt(o, e.end[1].point).lcs;
        if (e.edgeFlags & kEdgeCutReversed)
            std::swap(E0, E1);
        if (!(std::min(E0.h, E1.h) < S.right && std::min(E0.v, E1.v) < S.bottom && S.left < std::max(E0.h, E1.h) &&
              S.top < std::max(E0.v, E1.v)))
            return;
        // The segment starts and ends on edges of its own triangle, and those cannot cover it.
        if (e.end[0].triangle == o->pathTriangle || e.end[1].triangle == o->pathTriangle)
            return;
        // Differences of 33 bits: their products are taken in 128 bits.
        const int64_t ev = int64_t(E0.v) - E1.v, eh = int64_t(E0.h) - E1.h;
        // Solves A + t(B - A) = E0 + u(E1 - E0). For A (v 0, h 0), B (v 0, h 10), E0 (v -5, h 4),
        // E1 (v 5, h 4): D = 100, Nt = 40 and Nu = 50, so t is 0.4 and u 0.5. D is 0 for parallel
        // lines.
        const __int128 D = __int128(dv) * eh - __int128(dh) * ev;
        if (D == 0)
            return;
        const __int128 Nt = __int128(int64_t(E0.v) - A.v) * eh - __int128(int64_t(E0.h) - A.h) * ev;
        const __int128 Nu = __int128(dv) * (int64_t(E0.h) - A.h) - __int128(dh) * (int64_t(E0.v) - A.v);
        // Tests 0 <= N / D <= 1 without dividing, so the decision is exact and both ends count.
        auto inUnit = [D](__int128 N) { return D > 0 ? (N >= 0 && N <= D) : (N <= 0 && N >= D); };
        if (!inUnit(Nt) || !inUnit(Nu))
            return;
        const double t = double(Nt) / double(D);
        CutPointRec cut;
        cut.cutT = t;
        cut.cutAt = LargePointRec{TruncLarge(A.v + t * double(dv)), TruncLarge(A.h + t * double(dh))};
        // After rounding, the cut falls on the segment's end. The next segment starts on the
        // outline then, and the layer count carried across would be doubtful.
        if (cut.cutAt.v == B.v && cut.cutAt.h == B.h)
            atEnd = true;
        // The same point of the segment in user units, needed to compare its depth with the
        // covering triangle.
        const Point3dRec P = Point3d(o->prevPoint3d.x + t * (o->curPoint3d.x - o->prevPoint3d.x),
                                     o->prevPoint3d.y + t * (o->curPoint3d.y - o->prevPoint3d.y),
                                     o->prevPoint3d.z + t * (o->curPoint3d.z - o->prevPoint3d.z));
        const bool hull = (e.edgeFlags & kEdgeHull) != 0;
        // A hull edge has a negative index on one side, so the side that has a triangle is taken.
        // At a fold both exist and both project to the same side of the edge, so either serves.
        const int32_t T = e.end[0].triangle >= 0 ? e.end[0].triangle : e.end[1].triangle;
        // An outline that lies behind the line hides nothing and gives no cut.
        if (!XYZSurfaceLine__IsTriangleInFront(o, P, T))
            return;
        // The covering surface lies on the side of the outline where its triangle's third corner projects:
        // moving from the other side passes under it, moving out of that side leaves it.
        const TriangleRec& tri = o->triangles[size_t(T)];
        const LargePointRec F0 = Pt(o, e.end[0].point).lcs, F1 = Pt(o, e.end[1].point).lcs;
        int32_t third = tri.cornerA;
        for (int32_t corner : {tri.cornerA, tri.cornerB, tri.cornerC})
            if (corner != e.end[0].point && corner != e.end[1].point)
                third = corner;
        const int coverSide = Orient(F0, F1, Pt(o, third).lcs);
        const int startSide = Orient(F0, F1, A), endSide = Orient(F0, F1, B);
        // When the segment starts exactly on the line of the outline, its end decides: ending on
        // the covered side means it goes in.
        const bool entering = startSide != 0 ? startSide != coverSide : endSide == coverSide;
        // Crossing a hull edge changes the cover by one layer. At a fold two sheets begin
        // together, so going under it adds 2 and coming out takes 2 away.
        cut.cutStep = int16_t((hull ? 1 : 2) * (entering ? 1 : -1));
        try {
            o->cutPoints.push_back(cut);
        } catch (const std::bad_alloc&) {
            status = kListNoMemory;
            return;
        }
        appended = true;
    });
    if (status != noErr)
        return status;
    CutPointRec end;
    end.cutT = 1;
    end.cutAt = B;
    // When a cut was kept and one fell on the end point, this entry makes the next segment count
    // its cover afresh.
    end.cutStep = appended && atEnd ? kDepthUnknown : 0;
    try {
        o->cutPoints.push_back(end);
    } catch (const std::bad_alloc&) {
        return kListNoMemory;
    }
    if (o->cutPoints.size() > 1)
        std::stable_sort(o->cutPoints.begin(), o->cutPoints.end(),
                         [](const CutPointRec& a, const CutPointRec& b) { return a.cutT < b.cutT; });
    return noErr;
}

// Sets the number of layers over piece i. It counts them once, in the middle of the widest piece,
// where the outlines are farthest off, and then applies the steps of the cuts between there and
// piece i.
OSErr XYZSurfaceLine__InitVisibleDepth(XYZObjectRec* o, int32_t i)
{
    const std::vector<CutPointRec>& cuts = o->cutPoints;
    if (cuts.empty())
        return noErr;
    int32_t k = 0;
    double widest = -1;
    for (size_t j = 0; j < cuts.size(); ++j) {
        const double gap = cuts[j].cutT - (j == 0 ? 0 : cuts[j - 1].cutT);
        if (gap > widest)
            widest = gap, k = int32_t(j);
    }
    // Piece k runs from cut k - 1, or from the segment's start when k is 0, to cut k. The sums are
    // taken in 64 bits so that the halving cannot overflow.
    const LargePointRec before = k == 0 ? o->lastPoint : cuts[size_t(k) - 1].cutAt;
    const LargePointRec probe{int32_t((int64_t(before.v) + cuts[size_t(k)].cutAt.v) / 2),
                              int32_t((int64_t(before.h) + cuts[size_t(k)].cutAt.h) / 2)};
    const double s = ((k == 0 ? 0 : cuts[size_t(k) - 1].cutT) + cuts[size_t(k)].cutT) / 2;
    const Point3dRec Q = Point3d(o->prevPoint3d.x + (o->curPoint3d.x - o->prevPoint3d.x) * s,
                                 o->prevPoint3d.y + (o->curPoint3d.y - o->prevPoint3d.y) * s,
                                 o->prevPoint3d.z + (o->curPoint3d.z - o->prevPoint3d.z) * s);
    int32_t depth = 0;
    gCover.triangles.Near(LargeRectRec{probe.v, probe.h, probe.v, probe.h}, [&](int32_t t) {
        // The triangle that carries the line does not cover it.
        if (t == o->pathTriangle)
            return;
        const TriangleRec& tri = o->triangles[size_t(t)];
        const LargePointRec &a = Pt(o, tri.cornerA).lcs, &b = Pt(o, tri.cornerB).lcs, &c = Pt(o, tri.cornerC).lcs;
        const int sense = Orient(a, b, c);
        // The probe must lie strictly inside: on an edge one of the signs is 0 and the triangle is
        // not counted. A triangle seen edge-on covers nothing.
        if (sense == 0 || Orient(a, b, probe) != sense || Orient(b, c, probe) != sense || Orient(c, a, probe) != sense)
            return;
        if (XYZSurfaceLine__IsTriangleInFront(o, Q, t))
            ++depth;
    });
    // Cuts at t 0.2 (+2) and 0.9 (-2) leave pieces of 0.2, 0.7 and 0.1, so the count is made in
    // piece 1. Two layers there give 2 - 2 = 0 for piece 0 and 2 + (-2) = 0 for piece 2: both are
    // visible.
    if (i < k) {
        for (int32_t j = k - 1; j >= i; --j)
            if (cuts[size_t(j)].cutStep != kDepthUnknown)
                depth -= cuts[size_t(j)].cutStep;
    } else {
        for (int32_t j = k; j < i; ++j)
            if (cuts[size_t(j)].cutStep != kDepthUnknown)
                depth += cuts[size_t(j)].cutStep;
    }
    o->depth = int16_t(std::clamp<int32_t>(depth, -32000, 32000));
    return noErr;
}

OSErr XYZSurfaceLine__SurfacePathPoint(XYZObjectRec* o)
{
    {
        // The crossing in user units, interpolated as the level's value lies between the edge's ends.
        const XYZEdgeRec& e = Edge(o, o->pathEdge);
        // h is the end with the higher level, so below and above are measured in a fixed
        // direction.
        const int h = Pt(o, e.end[0].point).level > Pt(o, e.end[1].point).level ? 0 : 1;
        const XYZPointRec& L = Pt(o, e.end[1 - h].point);
        const XYZPointRec& H = Pt(o, e.end[h].point);
        // A path level outside the list has no value of its own, and the height of the upper end
        // is used instead.
        const double v = o->pathLevel >= 0 && size_t(o->pathLevel) < o->levels.size() ? o->levels[size_t(o->pathLevel)]
                                                                                       : H.z;
        const double below = v - L.z, above = H.z - v;
        // The old point must be saved before the new one is worked out; together they are the
        // segment's ends in user units for the depth tests.
        o->prevPoint3d = o->curPoint3d;
        // Each end is weighted by the distance of the level from the other end. For heights 2 and
        // 6 and level 3, below is 1 and above 3, so the point lies a quarter of the way up from
        // the lower end.
        double x = (below * H.x + above * L.x) / (below + above), y = (below * H.y + above * L.y) / (below + above);
        // Ends of equal height give 0 / 0; the upper end is taken then.
        if (!std::isfinite(x) || !std::isfinite(y))
            x = H.x, y = H.y;
        o->curPoint3d = Point3d(x, y, v);
    }
    // One point makes no segment. It is remembered as the start, and the unknown depth makes the
    // next call count the layers.
    if (o->surfaceState < 0) {
        o->depth = kDepthUnknown;
        o->surfaceState = 1;
        o->lastPoint = o->pathPoint;
        return noErr;
    }
    // Drawing a piece overwrites pathPoint, so the crossing is kept here and put back after the
    // loop for the code that walks the contour.
    const LargePointRec end = o->pathPoint;
    OSErr err = XYZSurfaceLine__GetPathParts(o);
    if (err == -1)
        return noErr;
    if (err != noErr)
        return err;
    for (size_t i = 0; i < o->cutPoints.size(); ++i) {
        o->cutPoint = o->cutPoints[i];
        // A negative depth means the count is not known, either after a fresh start or because the
        // steps went below zero; it is counted again for this piece.
        if (o->depth < 0)
            XYZSurfaceLine__InitVisibleDepth(o, int32_t(i));
        if (o->depth == 0) {
            // No line is open, so one is started at the beginning of this visible piece before its
            // end is added.
            if (o->surfaceState > 0) {
                o->pathPoint = o->lastPoint;
                if ((err = XYZContourLine__StartContourPath(o)) != noErr)
                    break;
                o->surfaceState = 0;
                if ((err = XYZContourLine__ContourPathPoint(o)) != noErr)
                    break;
            }
            o->pathPoint = o->cutPoint.cutAt;
            if ((err = XYZContourLine__ContourPathPoint(o)) != noErr)
                break;
        } else if (o->surfaceState == 0) {
            if ((err = XYZContourLine__EndContourPath(o)) != noErr)
                break;
            o->surfaceState = 1;
        }
        o->lastPoint = o->cutPoint.cutAt;
        if (o->cutPoint.cutStep == kDepthUnknown) {
            o->depth = kDepthUnknown;
            break;
        }
        // The cut lies at the end of the piece just handled, so its step applies from the next
        // piece on.
        o->depth = int16_t(std::clamp<int32_t>(int32_t(o->depth) + o->cutPoint.cutStep, -32000, 32000));
    }
    o->cutPoints.clear();
    o->pathPoint = end;
    o->lastPoint = end;
    return err;
}

// ---- Floors, top lines and skirts ------------------------------------------------------------------------

void XYZSurfaceFloorFill__XYZToLCS(const XYZObjectRec*, const XYZPointRec& point, LargePointRec* out)
{
    // x and y are kept and the height is replaced, which flattens the whole network onto one
    // level.
    const Point3dRec p = Point3d(point.x, point.y, ZValue);
    User3dToLarge(&p, out);
}

void XYZSurfaceFloorLine__XYZToLCS(const XYZObjectRec* object, const XYZPointRec& point, LargePointRec* out)
{
    XYZSurfaceFloorFill__XYZToLCS(object, point, out);
}

namespace {

// A contour object lent the floor object's points and edges, projected at the floor or the top.
OSErr BuildFloor(const XYZObjectRec* floor, int16_t top, bool lines)
{
    // The build projects points and assigns levels in place, so it works on its own copy and
    // leaves the caller's network as it was.
    XYZObjectRec local;
    OSErr err = lines ? XYZContourLine__XYZInit(&local) : XYZContourFill__XYZInit(&local);
    if (err != noErr)
        return err;
    local.kind = lines ? kXYZFloorLine : kXYZFloorFill;
    try {
        local.points = floor->points;
        local.edges = floor->edges;
    } catch (const std::bad_alloc&) {
        return kListNoMemory;
    }
    // The copied levels mark belongs to the other projection; without it removed the local object
    // would claim levels it has not been given.
    local.netFlags = int16_t(floor->netFlags & ~kXYZLevelsSet);
    local.gridCategories = floor->gridCategories;
    local.gridSeries = floor->gridSeries;
    // Must precede the build, which projects the points through this height.
    ZValue = top ? AxisZ.omega.value : AxisZ.alpha.value;
    if (lines) {
        // No labels, depression ticks, surface lines or network view on a floor.
        local.contourOptions.contourFlags &= ~int32_t(kContourLabels | kContourDTicks | kSurfaceFillLines |
                                                      kContourShowNetwork);
        err = XYZContourLine__Build(&local);
    } else {
        err = XYZContourFill__Build(&local);
    }
    XYZEdges__Destroy(&local);
    return err;
}

double SkirtBase()
{
    const double zMin = AxisZ.alpha.value;
    // From below the axis range the skirt runs up to the top of the range instead of down to its
    // floor: for 0 to 10, an eye at -3 gives 10 and an eye at 5 gives 0.
    return userEye.z < zMin ? AxisZ.omega.value : zMin;
}

}  // namespace

OSErr BuildFloorFills(const XYZObjectRec* floor, int16_t top)
{
    return BuildFloor(floor, top, false);
}

OSErr BuildFloorLines(const XYZObjectRec* floor, int16_t top)
{
    return BuildFloor(floor, top, true);
}

OSErr Build3DGridEdge(XYZObjectRec*)
{
    return noErr;
}

OSErr Build3DXYZEdge(XYZObjectRec*)
{
    return noErr;
}

OSErr BuildLineSkirt(XYZObjectRec*)
{
    return noErr;
}

// Outlines one side wall of the grid: up from the base at start, along the surface's heights at
// that side, and down to the base under the last point. start must be the first grid point of the
// side, at base height.
OSErr BuildGridSkirt(XYZObjectRec* o, bool alongX, const Point3dRec& start, const GraphicElement* graphic,
                     int16_t part, int16_t series)
{
    const int32_t C = o->gridCategories, S = o->gridSeries;
    const int32_t n = alongX ? C : S;
    const int32_t item = OpenPolyListItem();
    if (item < 0)
        return kListNoMemory;
    auto add = [](const Point3dRec& p) { return Add3dPolyListItem(&p) == 0; };
    bool ok = add(start);
    Point3dRec w = start;
    for (int32_t k = 0; ok && k < n; ++k) {
        // Grid points stand at whole coordinates, so x and y serve as category and series numbers
        // too, and the points are stored series by series. With C = 4, the wall at x = 3 reads
        // points 3, 7, 11 and so on.
        const int32_t c = std::clamp(int32_t(w.x), 0, C - 1), s = std::clamp(int32_t(w.y), 0, S - 1);
        w.z = Pt(o, s * C + c).z;
        ok = add(w);
        if (alongX)
            w.x = w.x + 1;
        else
            w.y = w.y + 1;
    }
    // The loop has stepped one past the last point; going back puts the closing corner straight
    // below it.
    if (alongX)
        w.x = w.x - 1;
    else
        w.y = w.y - 1;
    w.z = start.z;
    ok = ok && add(w);
    // Closed before the status is looked at, so a failure does not leave the item open.
    const int32_t points = ClosePolyListItem();
    if (!ok)
        return kListNoMemory;
    if (points == 0)
        return noErr;
    const ChartInfoRec info{part, series, 0};
    return BuildPolyElement(graphic, &info, item, 1) < 0 ? OSErr(kListNoMemory) : OSErr(noErr);
}

OSErr BuildGridSkirts(XYZObjectRec* o)
{
    if (!(o->contourOptions.contourFlags & kSurfaceSkirts))
        return Build3DGridEdge(o);
    const int32_t C = o->gridCategories, S = o->gridSeries;
    // The wall reads points by s * C + c, which holds only for a complete grid, and a side needs
    // two points to have any width.
    if (C < 2 || S < 2 || int64_t(C) * S != o->pointCount())
        return noErr;
    const double ex = userEye.x, ey = userEye.y;
    const double base = SkirtBase();
    // A wall is drawn only when the eye is beyond its side, so no more than one wall across X and
    // one across Y appear. With 5 categories, x runs from 0 to 4: an eye at x = 6 sees the wall at
    // x = 4, and an eye at x = 2 sees neither of that pair.
    const struct {
        bool seen;
        int16_t part, series;
        Point3dRec start;
        bool alongX;
    } sides[] = {
        {ey > S - 1, -24, 4, Point3d(0, S - 1, base), true},
        {ex > C - 1, -25, 1, Point3d(C - 1, 0, base), false},
        {ex < 0, -26, 2, Point3d(0, 0, base), false},
        {ey < 0, -23, 3, Point3d(0, 0, base), true},
    };
    for (const auto& side : sides) {
        if (!side.seen)
            continue;
        AreaPartRec record{};
        if (const OSErr err = GetFormat(side.part, side.series, 0, &record, sizeof record); err > 0)
            return err;
        if (BuildGridSkirt(o, side.alongX, side.start, &record.graphic, side.part, side.series) != noErr)
            return kListNoMemory;
    }
    return noErr;
}

// Goes once round the outside of the network and finds its leftmost and rightmost points on the
// screen. The object's path is left standing at the leftmost one, ready for the skirt walk, and
// the rightmost point is returned, or -1 without an outside edge. The points must already be
// projected.
int32_t FindXYZSkirtStart(XYZObjectRec* o)
{
    XYZContourFill__FindFirstOutsidePivot(o);
    if (o->pathEdge < 0)
        return -1;
    const int32_t firstEdge = o->pathEdge;
    const int16_t firstSide = o->pathSide;
    int32_t leftEdge = o->pathEdge, leftPivot = o->pathPivot, rightPoint = -1;
    int16_t leftSide = o->pathSide;
    int32_t leftH = INT32_MAX, rightH = INT32_MIN;
    // The guard ends the walk even if a faulty network does not lead back to its first edge.
    for (int64_t guard = 0; guard <= int64_t(o->edgeCount()) + 1; ++guard) {
        const int32_t point = Edge(o, o->pathEdge).end[o->pathSide].point;
        const int32_t h = Pt(o, point).lcs.h;
        // Strict comparisons keep the first point found among several with the same h. The edge,
        // side and pivot are saved together because all three are needed to resume the walk there.
        if (h < leftH)
            leftH = h, leftEdge = o->pathEdge, leftSide = o->pathSide, leftPivot = o->pathPivot;
        if (h > rightH)
            rightH = h, rightPoint = point;
        XYZContourFill__FindNextOutsidePivot(o);
        if (o->pathEdge == firstEdge && o->pathSide == firstSide)
            break;
    }
    o->pathEdge = leftEdge, o->pathSide = leftSide, o->pathPivot = leftPivot;
    return rightPoint;
}

OSErr BuildXYZSkirts(XYZObjectRec* o)
{
    if (!(o->contourOptions.contourFlags & kSurfaceSkirts))
        return Build3DXYZEdge(o);
    const int32_t last = FindXYZSkirtStart(o);
    // Seen from straight above or below, upright walls have no area on the screen.
    if (Options3d.elevation == 90 || Options3d.elevation == -90)
        return BuildLineSkirt(o);
    if (last < 0)
        return noErr;
    AreaPartRec record{};
    if (const OSErr err = GetFormat(-24, 4, 0, &record, sizeof record); err > 0)
        return err;
    const double base = SkirtBase();
    std::deque<LargePointRec> buffer;
    try {
        bool reached = false;
        for (int64_t guard = 0; o->pathEdge >= 0 && guard <= int64_t(o->edgeCount()) + 2; ++guard) {
            const int32_t point = Edge(o, o->pathEdge).end[o->pathSide].point;
            const XYZPointRec& p = Pt(o, point);
            // Surface points go to the front and their feet to the back, so three steps give p3,
            // p2, p1, f1, f2, f3: a closed outline without a second walk.
            buffer.push_front(p.lcs);
            LargePointRec down;
            const Point3dRec foot = Point3d(p.x, p.y, base);
            User3dToLarge(&foot, &down);
            buffer.push_back(down);
            if (reached)
                break;
            reached = point == last;
            XYZContourFill__FindNextOutsidePivot(o);
        }
    } catch (const std::bad_alloc&) {
        return kListNoMemory;
    }
    const int32_t item = OpenPolyListItem();
    if (item < 0)
        return kListNoMemory;
    // These points are projected already, so they are added as screen coordinates and not through
    // the 3-D call.
    for (const LargePointRec& p : buffer)
        if (AddPolyListItem(p.v, p.h) != 0) {
            ClosePolyListItem();
            return kListNoMemory;
        }
    if (ClosePolyListItem() == 0)
        return noErr;
    const ChartInfoRec info{-24, 4, 0};
    return BuildPolyElement(&record.graphic, &info, item, 1) < 0 ? OSErr(kListNoMemory) : OSErr(noErr);
}

// ---- Chart types -----------------------------------------------------------------------------------------

namespace {

bool Contains(uint32_t flags, uint32_t bit)
{
    return (flags & bit) != 0;
}

// The floor (unless skirts are on), the surface, the skirts, the top lines; the object is always destroyed.
OSErr DrawSurface(XYZObjectRec* object, bool fill, bool grid)
{
    const uint32_t flags = uint32_t(object->contourOptions.contourFlags);
    XYZObjectRec floor;
    OSErr err = noErr;
    try {
        // Copied before the surface is built, because that build changes the levels and marks of
        // the object, while the floor and the top lines need the network as it was made.
        floor = *object;
    } catch (const std::bad_alloc&) {
        err = kListNoMemory;
    }
    if (err == noErr && !Contains(flags, kSurfaceSkirts)) {
        // Fills take precedence: when both flags are set the floor lines are not drawn.
        if (Contains(flags, kSurfaceFloorFills))
            err = BuildFloorFills(&floor, 0);
        else if (Contains(flags, kSurfaceFloorLines))
            err = BuildFloorLines(&floor, 0);
    }
    if (err == noErr)
        err = fill ? XYZSurfaceFill__Build(object) : XYZSurfaceLine__Build(object);
    // The skirts follow the surface, since the walk round a scattered network relies on the
    // projected points that the build has left.
    if (err == noErr)
        err = grid ? BuildGridSkirts(object) : BuildXYZSkirts(object);
    if (err == noErr && Contains(flags, kSurfaceTopLines))
        err = BuildFloorLines(&floor, 1);
    XYZEdges__Destroy(&floor);
    XYZSurfaceLine__Destroy(object);
    return err;
}

OSErr InitObject(XYZObjectRec* object, bool fill)
{
    return fill ? XYZSurfaceFill__XYZInit(object) : XYZSurfaceLine__XYZInit(object);
}

OSErr GridSurface(bool fill)
{
    if (const OSErr err = InitXYZAxes(); err != noErr)
        return err;
    XYZObjectRec object;
    (void)InitObject(&object, fill);
    if (const OSErr err = XYZEdges__ITableEdges(&object); err != noErr) {
        // DrawSurface, which destroys the object otherwise, is not reached on this path.
        XYZSurfaceLine__Destroy(&object);
        return err;
    }
    return DrawSurface(&object, fill, true);
}

// True when a change may have altered the points the stored network was made from; it must then be
// built again from the data.
bool NetworkDirty()
{
    return IsChartDataDirty(theChartID) || (theDirty.axisDirt & kAxisFlagLog) ||
           (theDirty.generalDirt & kGeneralFlagClipBroken) || (theDirty.state & 0x2);
}

OSErr XYZSurface(bool fill)
{
    if (const OSErr err = InitXYZAxes(); err != noErr)
        return err;
    XYZObjectRec object;
    (void)InitObject(&object, fill);
    // The stored network is tried only when nothing is dirty, and a failed restore leads to the
    // same rebuild.
    if (NetworkDirty() || XYZContourFill__RestoreNetFromFormat(&object) != noErr) {
        const OSErr err = XYZEdges__IXYZEdges(&object);
        ++XYZNetworksBuilt;
        if (err != noErr) {
            XYZSurfaceLine__Destroy(&object);
            return err;
        }
        // Kept for the next build of either surface kind; a network that cannot be kept is still drawn.
        (void)XYZContourFill__SaveNetToFormat(&object);
    }
    return DrawSurface(&object, fill, false);
}

// A grid needs 2 by 2 points to have one cell. Scattered points come one to a category and need
// three for a triangle.
OSErr TooFew(bool grid)
{
    if (grid)
        return theNumCategories < 2 || theNumSeries < 2 ? OSErr(kChartErrTooFewData) : OSErr(noErr);
    return theNumCategories < 3 ? OSErr(kChartErrTooFewData) : OSErr(noErr);
}

OSErr StartSurface(bool grid, OSErr (*draw)())
{
    if (const OSErr err = TooFew(grid); err != noErr)
        return err;
    static const int16_t kDirtParts[] = {68, 122, 123, 136, 128, 229, 127, 232, 24, 25, 26, 23, 134};
    // Every part a surface build tags: the bands, both kinds of level lines and their labels, the network
    // view and hull outline, the skirts and the opaque face, so a change elsewhere keeps all of them.
    static const int16_t kReused[] = {-68, -122, -123, -128, -136, -229, -24, -25, -26, -23, -134, 0};
    // The first list is passed with its length, while the second ends with 0, which must stay its
    // last entry.
    return Build3dChartOver(draw, kDirtParts, std::size(kDirtParts), kReused);
}

}  // namespace

// The four draw functions take no arguments because StartSurface passes them on as plain function
// pointers; each fixes the fill choice for its chart type.
OSErr SurfaceFillDraw()
{
    return GridSurface(true);
}

OSErr SurfaceLineDraw()
{
    return GridSurface(false);
}

OSErr XYZSurfaceFillDraw()
{
    return XYZSurface(true);
}

OSErr XYZSurfaceLineDraw()
{
    return XYZSurface(false);
}

OSErr StartSurfaceFillChart()
{
    return StartSurface(true, SurfaceFillDraw);
}

OSErr StartSurfaceLineChart()
{
    return StartSurface(true, SurfaceLineDraw);
}

OSErr StartXYZSurfaceFillChart()
{
    return StartSurface(false, XYZSurfaceFillDraw);
}

OSErr StartXYZSurfaceLineChart()
{
    return StartSurface(false, XYZSurfaceLineDraw);
}

// ---- Default parts ---------------------------------------------------------------------------------------

namespace {

int16_t PartOf(const FormatRequestRec* request)
{
    // The sign is dropped, so the switches below match a part whether it is asked for as 68 or as
    // -68.
    return int16_t(std::abs(int32_t(request->partId)));
}

bool NewColours()
{
    return (theGeneral.flags & kGeneralFlagSpecialColors) != 0;
}

void ClearBuffer(FormatRequestRec* request)
{
    // Wiping the whole buffer first means that bytes an answer does not reach read as zero.
    if (request->buffer && request->size > 0)
        std::memset(request->buffer, 0, size_t(request->size));
}

GraphicElement Graphic()
{
    GraphicElement graphic{};
    GetDefaultGraphic(&graphic, 0);
    return graphic;
}

OSErr AnswerGraphic(FormatRequestRec* request, const GraphicElement& graphic)
{
    return AnswerDefault(request, &graphic, sizeof graphic);
}

template <typename T>
void Put(uint8_t* record, size_t at, T value)
{
    // Copied bytewise because offsets such as 30 are not aligned for a 4-byte value. Nothing
    // checks that the value fits, so the caller's offsets must.
    std::memcpy(record + at, &value, sizeof value);
}

OSErr SurfaceAxis(FormatRequestRec* request, bool xyz)
{
    AxisRec axis{};
    axis.graphic = Graphic();
    if (NewColours())
        axis.graphic.lineColor = 112;
    axis.axisOn = 1;
    axis.labelInterval = 1;
    axis.minorCount = 2;
    // For scattered points all three axes are value axes, from 0 to 10 in steps of 2. For a grid
    // only axis 5 is; axis 3 runs to the number of series and the remaining one to the number of
    // categories, in steps of 1.
    if (xyz || request->series == 5) {
        axis.flags = xyz ? 0x1041C04 : 0x41C14;
        axis.omega.value = 10;
        axis.majorStep.value = 2;
    } else if (request->series == 3) {
        axis.flags = 0x860000;
        axis.omega.value = theNumSeries;
        axis.majorStep.value = 1;
    } else {
        axis.flags = 0x8E0008;
        axis.omega.value = theNumCategories;
        axis.majorStep.value = 1;
    }
    return AnswerDefault(request, &axis, sizeof axis);
}

// Parts 48, 50 and 51: the older per-axis grid and tick records.
OSErr OldTickRecord(FormatRequestRec* request, int16_t part, bool xyz)
{
    uint8_t record[64] = {};
    GraphicElement graphic = Graphic();
    if (NewColours())
        graphic.lineColor = 112;
    std::memcpy(record, &graphic, sizeof graphic);
    const int16_t axis = request->series;
    if (part == 48) {
        Put<int32_t>(record, 30, axis == 5 ? 15 : 0);
        // Part 48 answers only the first 36 bytes; the other two parts use the whole record.
        return AnswerDefault(request, record, 36);
    }
    // For part 50 this gives 0x1A on axis 5 and, for scattered points, 0x12 on axis 3 and 0x18 on
    // axis 1. Part 51 keeps 0x10 on each axis.
    int32_t flags = 0x10;
    if (part == 50) {
        if (axis == 5)
            flags += 0xA;
        else if (xyz && axis == 3)
            flags += 0x2;
        else if (xyz && axis == 1)
            flags += 0x8;
    }
    Put<int32_t>(record, 32, flags);
    Put<int32_t>(record, 36, part == 50 ? 2000 : 1000);
    return AnswerDefault(request, record, sizeof record);
}

OSErr SurfaceOptions(FormatRequestRec* request, bool xyz)
{
    FreeContourOptionsRec options{};
    // Depression ticks are on by default for scattered points only; a grid starts with labels
    // alone.
    options.contourFlags = int32_t(xyz ? kContourLabels | kContourDTicks : kContourLabels);
    options.labelDistance.value = 4.0;
    options.dTickDistance.value = 0.125;
    return AnswerDefault(request, &options, sizeof options);
}

OSErr SurfaceRamp(FormatRequestRec* request)
{
    uint8_t record[26] = {};
    Put<int16_t>(record, 4, 1);
    Put<int16_t>(record, 10, 1);
    Put<int16_t>(record, 24, 1);
    return AnswerDefault(request, record, sizeof record);
}

// The opaque face of a line surface: a graphic of line pattern 1 and fill colour 0 (over the caller's record).
OSErr OpaqueFace(FormatRequestRec* request)
{
    GraphicElement graphic = Graphic();
    graphic.linePattern = 1;
    graphic.fillColor = 0;
    return AnswerGraphic(request, graphic);
}

// Answers the parts that the grid and the scattered surfaces share; xyz changes only the axes, the
// old tick records and the options. A part not listed falls through to the 3-D defaults.
OSErr CommonSurfaceParts(FormatRequestRec* request, bool xyz)
{
    const int16_t part = PartOf(request);
    switch (part) {
    case kPartAxis: return SurfaceAxis(request, xyz);
    case 23: case 24: case 25: case 26: case 27: case 61: {
        AreaPartRec area{};
        area.graphic = Graphic();
        area.graphic.fillColor = area.graphic.lineColor = 1;
        return AnswerDefault(request, &area, sizeof area);
    }
    case 48: case 50: case 51: return OldTickRecord(request, part, xyz);
    case 63: return AnswerGraphic(request, Graphic());
    case kPartBands: {
        GraphicElement graphic{};
        GetDefaultRampGraphic(&graphic);
        return AnswerGraphic(request, graphic);
    }
    case 106: {
        GraphicElement graphic = Graphic();
        graphic.fillColor = 1;
        return AnswerGraphic(request, graphic);
    }
    case 122: case 123: case 128: {
        GraphicElement graphic = Graphic();
        // Part 122 gets a pen four times as wide as parts 123 and 128.
        graphic.penWidth = part == 122 ? 256 : 64;
        return AnswerGraphic(request, graphic);
    }
    case kPartFreeContourOptions: return SurfaceOptions(request, xyz);
    case 229: {
        GraphicElement graphic = Graphic();
        graphic.penWidth = 256;
        graphic.lineColor = 4;
        return AnswerGraphic(request, graphic);
    }
    case kPartContourRamp: return SurfaceRamp(request);
    default: return Default3DParts(request);
    }
}

}  // namespace

OSErr InitSurfaceParts(FormatRequestRec* request)
{
    ClearBuffer(request);
    return CommonSurfaceParts(request, false);
}

OSErr InitXYZSurfaceParts(FormatRequestRec* request)
{
    ClearBuffer(request);
    return CommonSurfaceParts(request, true);
}

OSErr InitSurfaceFillParts(FormatRequestRec* request)
{
    // The general part is answered before the shared function is reached, because each chart type
    // has its own type code and flags.
    if (PartOf(request) == kPartGeneral)
        return DefaultGeneral(request, kChartTypeSurfaceFill, 0x4);
    return InitSurfaceParts(request);
}

OSErr InitSurfaceLineParts(FormatRequestRec* request)
{
    switch (PartOf(request)) {
    case kPartGeneral: return DefaultGeneral(request, kChartTypeSurfaceLine, 0x2004);
    // Answered here and not in the shared parts, so the fill charts do not get this default. The
    // path also skips ClearBuffer, which InitSurfaceParts would run.
    case kPartFace: return OpaqueFace(request);
    default: return InitSurfaceParts(request);
    }
}

OSErr InitXYZSurfaceFillParts(FormatRequestRec* request)
{
    if (PartOf(request) == kPartGeneral)
        return DefaultGeneral(request, kChartTypeXYZSurfaceFill, 0x184);
    return InitXYZSurfaceParts(request);
}

OSErr InitXYZSurfaceLineParts(FormatRequestRec* request)
{
    switch (PartOf(request)) {
    case kPartGeneral: return DefaultGeneral(request, kChartTypeXYZSurfaceLine, 0x2184);
    // The face is the same as for the grid lines; the remaining parts differ through
    // InitXYZSurfaceParts.
    case kPartFace: return OpaqueFace(request);
    default: return InitXYZSurfaceParts(request);
    }
}
