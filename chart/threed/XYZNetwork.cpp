// XYZNetwork.cpp - triangulation networks of contour and surface charts.
#include "chart/threed/XYZNetwork.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <queue>

#include "chart/threed/Globals3d.h"

namespace {

// The pair is put in order first, so both directions of an edge share one key: EdgeKey(5, 2) and
// EdgeKey(2, 5) both hold 2 in the upper 32 bits and 5 in the lower.
uint64_t EdgeKey(int32_t a, int32_t b)
{
    if (a > b)
        std::swap(a, b);
    return (uint64_t(uint32_t(a)) << 32) | uint32_t(b);
}

// A point that is not end 0's gets end 1 without a check, so the caller must pass one of the
// edge's own two points.
XYZEdgeEndRec& EndAt(XYZEdgeRec& edge, int32_t point)
{
    return edge.end[edge.end[0].point == point ? 0 : 1];
}

// -1 marks a link not yet decided. An edge index or -2, the hull mark, is kept, so recording the
// same triangle again changes nothing.
void SetIfOpen(int32_t* link, int32_t value)
{
    if (*link == -1)
        *link = value;
}

// Records the triangle x -> y -> r on its three edges, each link only where it is still open.
void SetTriangleLinks(XYZObjectRec* object, int32_t x, int32_t y, int32_t r, int32_t exy, int32_t eyr,
                      int32_t erx)
{
    std::vector<XYZEdgeRec>& e = object->edges;
    // On each edge the corner the triangle leaves takes linkA and the corner it arrives at takes
    // linkB, both naming the triangle's other edge at that corner. The triangle across the edge
    // runs the opposite way and fills the remaining two links. TriangleHolds checks this same
    // pattern.
    SetIfOpen(&EndAt(e[size_t(exy)], x).linkA, erx);
    SetIfOpen(&EndAt(e[size_t(exy)], y).linkB, eyr);
    SetIfOpen(&EndAt(e[size_t(eyr)], y).linkA, exy);
    SetIfOpen(&EndAt(e[size_t(eyr)], r).linkB, erx);
    SetIfOpen(&EndAt(e[size_t(erx)], r).linkA, eyr);
    SetIfOpen(&EndAt(e[size_t(erx)], x).linkB, exy);
}

// Stores the lower point index in end 0 and does not look for an existing edge or enter the new
// one in edgeIndex. The result is the new index, or -2000 when memory runs out, negative so that
// it cannot be taken for an index. The append may move the table, so references into edges must be
// fetched again afterwards.
int32_t AppendEdge(XYZObjectRec* object, int32_t a, int32_t b)
{
    XYZEdgeRec edge;
    edge.end[0].point = std::min(a, b);
    edge.end[1].point = std::max(a, b);
    try {
        object->edges.push_back(edge);
    } catch (const std::bad_alloc&) {
        return -2000;
    }
    return object->edgeCount() - 1;
}

// A cell index along one direction, safe for coordinates that are no number or far outside the grid.
int32_t CellOf(double offset, double size, int32_t cells)
{
    const double f = offset / size;
    // Written as a negated test so that a NaN lands in cell 0 together with negative offsets.
    if (!(f > 0))
        return 0;
    // The limit is applied before the cast, because converting a double beyond the int32_t range
    // is undefined. With size 2 and 5 cells, offset 7.5 gives cell 3 and offset 100 gives cell 4.
    if (f >= double(cells - 1))
        return cells - 1;
    return int32_t(f);
}

// The points of the network in square buckets, so that the points inside a circle are found by visiting
// only the cells the circle touches, row by row.
class PointBuckets {
public:
    explicit PointBuckets(const std::vector<XYZPointRec>& points) : points_(points)
    {
        const size_t n = points.size();
        double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
        // A NaN coordinate fails both comparisons and leaves the bounds as they were.
        for (const XYZPointRec& p : points) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        // Aims at about two points per cell: 200 points give 10 by 10 cells.
        const int32_t side = std::max<int32_t>(1, int32_t(std::sqrt(double(n) / 2)));
        x0_ = x0, y0_ = y0;
        nx_ = ny_ = side;
        cw_ = (x1 - x0) / side;
        ch_ = (y1 - y0) / side;
        // With all points on one x the width is 0, so a single column of nominal width 1 stands in
        // and CellOf has no zero divisor.
        if (!(cw_ > 0) || !std::isfinite(cw_))
            cw_ = 1, nx_ = (x1 > x0) ? nx_ : 1;
        if (!(ch_ > 0) || !std::isfinite(ch_))
            ch_ = 1, ny_ = (y1 > y0) ? ny_ : 1;
        if (!std::isfinite(x1 - x0))
            nx_ = 1;
        if (!std::isfinite(y1 - y0))
            ny_ = 1;
        // Counting sort: start_[k + 1] first counts the points of cell k, and the running sum
        // below then makes start_[k] to start_[k + 1] that cell's range in items_. The extra entry
        // closes the last cell.
        start_.assign(size_t(nx_) * size_t(ny_) + 1, 0);
        std::vector<int32_t> cell(n);
        for (size_t i = 0; i < n; ++i) {
            cell[i] = CellOf(points[i].y - y0_, ch_, ny_) * nx_ + CellOf(points[i].x - x0_, cw_, nx_);
            ++start_[size_t(cell[i]) + 1];
        }
        for (size_t k = 1; k < start_.size(); ++k)
            start_[k] += start_[k - 1];
        items_.resize(n);
        // The write positions are a copy, so start_ keeps the range starts. Filling by rising i is
        // what gives the ascending order within a cell.
        std::vector<int32_t> fill(start_.begin(), start_.end() - 1);
        for (size_t i = 0; i < n; ++i)
            items_[size_t(fill[size_t(cell[i])]++)] = int32_t(i);
    }

    // Calls visit(index) for every point strictly inside the circle, in ascending index within a cell.
    template <typename Visit>
    void ForEachInCircle(const XYZCircleRec& circle, Visit visit, int64_t* steps) const
    {
        const double r = circle.radius;
        if (!std::isfinite(r) || !std::isfinite(circle.x) || !std::isfinite(circle.y) || !(r > 0))
            return;
        const int32_t row0 = CellOf(circle.y - r - y0_, ch_, ny_);
        const int32_t row1 = CellOf(circle.y + r - y0_, ch_, ny_);
        for (int32_t row = row0; row <= row1; ++row) {
            // A lone row takes points at any y, and its height may be only nominal, so it counts
            // as unbounded and is not skipped by the distance test.
            const double bandLow = ny_ == 1 ? -std::numeric_limits<double>::infinity() : y0_ + row * ch_;
            const double bandHigh = ny_ == 1 ? std::numeric_limits<double>::infinity() : bandLow + ch_;
            double dy = 0;
            if (circle.y < bandLow)
                dy = bandLow - circle.y;
            else if (circle.y > bandHigh)
                dy = circle.y - bandHigh;
            if (dy > r)
                continue;
            // Half the width of the circle at the band's nearest height bounds the columns to
            // visit: radius 5 and dy 3 give 4. A band holding the centre has dy 0 and uses the
            // full radius.
            const double half = std::sqrt(std::max(0.0, (r - dy) * (r + dy)));
            const int32_t col0 = CellOf(circle.x - half - x0_, cw_, nx_);
            const int32_t col1 = CellOf(circle.x + half - x0_, cw_, nx_);
            for (int32_t col = col0; col <= col1; ++col) {
                const size_t k = size_t(row) * size_t(nx_) + size_t(col);
                for (int32_t at = start_[k]; at < start_[k + 1]; ++at) {
                    // Counts the points tested, not the points found, as a measure of search work.
                    ++*steps;
                    const int32_t i = items_[size_t(at)];
                    // The cells only narrow the search; a touched cell can still hold points
                    // outside the circle.
                    if (PointInCircle(circle, points_[size_t(i)]))
                        visit(i);
                }
            }
        }
    }

private:
    // A reference, not a copy: the point list must outlive the buckets and keep its size and
    // coordinates while they are in use. Flags may change, as the triangulation does with kPtUsed.
    const std::vector<XYZPointRec>& points_;
    double x0_ = 0, y0_ = 0, cw_ = 1, ch_ = 1;
    int32_t nx_ = 1, ny_ = 1;
    std::vector<int32_t> start_, items_;
};

// The state of one scattered triangulation.
struct Triangulation {
    XYZObjectRec* object;
    PointBuckets buckets;
    // Open edge ends by point index, then edge index: the next point is the lowest one on an open edge.
    std::priority_queue<std::pair<int32_t, int32_t>, std::vector<std::pair<int32_t, int32_t>>,
                        std::greater<>>
        open;
    // Upper limit on workCount, so that a walk that does not close ends in an error instead of
    // running on.
    int64_t triangleBound;
};

int32_t NewEdgeOpen(Triangulation* t, int32_t a, int32_t b)
{
    const int32_t before = t->object->edgeCount();
    const int32_t edge = XYZEdges__NewEdge(t->object, a, b);
    // Only an edge made by this call is queued, once for each end; an edge that already existed
    // was queued when it was made. The failure value -2000 lies below any count and skips this
    // too.
    if (edge >= before) {
        try {
            t->open.push({std::min(a, b), edge});
            t->open.push({std::max(a, b), edge});
        } catch (const std::bad_alloc&) {
            return -2000;
        }
    }
    return edge;
}

// Where C lies on the line through P and Q: -1 between them, 1 beyond an end, 0 off the line.
int OnLine(const XYZPointRec& p, const XYZPointRec& q, const XYZPointRec& c)
{
    const long double cross = (long double)(q.x - p.x) * (c.y - p.y) - (long double)(q.y - p.y) * (c.x - p.x);
    if (cross != 0)
        return 0;
    // The product of the offsets from both ends is negative only between them. With P at 0 and Q
    // at 4 on the x axis, x = 1 gives 1 * -3, so -1, and x = 6 gives 6 * 2, so 1. A point equal to
    // P or Q gives 0 and counts as beyond.
    return (c.x - p.x) * (c.x - q.x) + (c.y - p.y) * (c.y - q.y) < 0 ? -1 : 1;
}

// The in-circle determinant of d against the circle through a, b, c (counter-clockwise): positive inside;
// with the bound of its rounding error.
long double InCircle(const XYZPointRec& a, const XYZPointRec& b, const XYZPointRec& c, const XYZPointRec& d,
                     long double* bound)
{
    // Moving d to the origin keeps the products small for points that lie close together. The
    // conversion comes before the subtraction so that the differences are taken in long double.
    const long double adx = (long double)a.x - d.x, ady = (long double)a.y - d.y;
    const long double bdx = (long double)b.x - d.x, bdy = (long double)b.y - d.y;
    const long double cdx = (long double)c.x - d.x, cdy = (long double)c.y - d.y;
    const long double alift = adx * adx + ady * ady, blift = bdx * bdx + bdy * bdy, clift = cdx * cdx + cdy * cdy;
    // For a (1, 0), b (0, 1), c (-1, 0) and d at the origin the three terms are 1, 0 and 1. The
    // sum 2 is positive, so d is inside. Clockwise a, b, c would turn the sign round.
    const long double det = alift * (bdx * cdy - cdx * bdy) + blift * (cdx * ady - adx * cdy) +
                            clift * (adx * bdy - bdx * ady);
    *bound = 1e-17L * (alift * (std::fabs(bdx * cdy) + std::fabs(cdx * bdy)) +
                       blift * (std::fabs(cdx * ady) + std::fabs(adx * cdy)) +
                       clift * (std::fabs(adx * bdy) + std::fabs(bdx * ady)));
    return det;
}

// Whether candidate C sees the edge P-Q under a wider angle than the best so far, B, both on the side: C
// lies inside the circle through P, Q and B. Points on one circle (within rounding) are ordered by the
// arc: the one nearer to Q and farther from P wins, whatever order they are met in. Comparing circles
// rather than cosines keeps the choice exact for the nearly flat triangles of close points, whose cosines
// all round to -1.
bool SeesWider(const XYZPointRec& p, const XYZPointRec& q, int16_t side, const XYZPointRec& c,
               const XYZPointRec& b)
{
    const bool tie = PointSquaredDistance(c, q) < PointSquaredDistance(b, q) &&
                     PointSquaredDistance(c, p) > PointSquaredDistance(b, p);
    // The determinant cannot rank points on the line itself, so these are settled first. A point
    // between P and Q sees the edge under a straight angle and beats any point off the line; a
    // point beyond an end sees it under no angle and loses to them.
    const int lineC = OnLine(p, q, c), lineB = OnLine(p, q, b);
    if (lineB == -1)
        return lineC == -1 && tie;
    if (lineC == -1)
        return true;
    if (lineC == 1)
        return lineB == 1 && tie;
    if (lineB == 1)
        return true;
    long double bound = 0;
    // A side 1 candidate lies to the right of P -> Q, so P, B, Q run counter-clockwise; on the
    // other side P, Q, B do. InCircle needs that order for its sign.
    const long double det = side == 1 ? InCircle(p, b, q, c, &bound) : InCircle(p, q, b, c, &bound);
    if (det > bound)
        return true;
    if (det < -bound)
        return false;
    // Within the rounding bound the sign means nothing, so the distance rule decides.
    return tie;
}

// The point that sees the edge walkPoint-walkOther under the largest angle on the side, inside the smallest
// circle through both ends that holds any: walkNew, or -1.
void NextNeighbor(Triangulation* t, int16_t side)
{
    XYZObjectRec* object = t->object;
    const std::vector<XYZPointRec>& pts = object->points;
    const int32_t P = object->walkPoint, Q = object->walkOther;
    const XYZPointRec& p = pts[size_t(P)];
    const XYZPointRec& q = pts[size_t(Q)];
    XYZCircleGenRec generator;
    XYZCircleGenStart(&generator, p, q, object->maxRadius);
    XYZCircleRec circle;
    object->walkNew = -1;
    // The first call names the side and restarts the generator; the later calls pass 0 to grow the
    // circle. On the searched side each larger circle holds the smaller ones, and a point outside
    // a circle sees the edge under a narrower angle than one inside. The first circle with a
    // candidate therefore settles the choice.
    for (int16_t more = NewCircle(&generator, &circle, side == 1 ? 1 : -1); more;
         more = NewCircle(&generator, &circle, 0)) {
        ++object->searchCount;
        int32_t best = -1;
        t->buckets.ForEachInCircle(
            circle,
            [&](int32_t c) {
                // A used point already had its triangles built, so a new triangle must not reach
                // back to it. P and Q lie on the circle and rounding could let them in, hence the
                // explicit test.
                if (c == P || c == Q || (pts[size_t(c)].flags & kPtUsed))
                    return;
                const XYZPointRec& cp = pts[size_t(c)];
                // The argument order selects the side: PointAngle gives NaN for a point across the
                // edge. It also does so for a point that coincides with P or Q, so duplicates are
                // not picked. The cosine itself is not used further.
                const double cosine = side == 1 ? PointAngle(cp, p, q) : PointAngle(cp, q, p);
                if (std::isnan(cosine))
                    return;
                if (best < 0 || SeesWider(p, q, side, cp, pts[size_t(best)]))
                    best = c;
            },
            &object->searchSteps);
        if (best >= 0) {
            object->walkNew = best;
            return;
        }
    }
}

// Records the triangle walkPoint, walkOther, walkNew on the side and makes walkPoint-walkNew the current
// edge.
OSErr UpdateTriangleEdges(Triangulation* t, int16_t side)
{
    XYZObjectRec* object = t->object;
    const int32_t P = object->walkPoint, Q = object->walkOther, R = object->walkNew;
    const int32_t current = object->walkEdge;
    const int32_t A = NewEdgeOpen(t, P, R);
    if (A < 0)
        return A == -2000 ? OSErr(2000) : kChartErrNoNeighbour;
    const int32_t B = NewEdgeOpen(t, Q, R);
    if (B < 0)
        return B == -2000 ? OSErr(2000) : kChartErrNoNeighbour;
    // The corners are passed so that both sides record the triangle in the same turning direction:
    // P -> Q -> R on side 1, Q -> P -> R on the other. Edges A and B change places with them.
    if (side == 1)
        SetTriangleLinks(object, P, Q, R, current, B, A);
    else
        SetTriangleLinks(object, Q, P, R, current, A, B);
    // Continuing from the edge P-R keeps the walk turning around P.
    object->walkEdge = A;
    // Counts recording steps. The bound is eight per point, so 100 points allow 800, while a plane
    // triangulation has fewer than two triangles per point.
    if (++object->workCount > t->triangleBound)
        return kChartErrBadNetwork;
    return noErr;
}

// The triangles around walkPoint, turning from walkEdge first one way, then the other.
OSErr FindPointEdges(Triangulation* t)
{
    XYZObjectRec* object = t->object;
    const int32_t P = object->walkPoint;
    // Must be an edge with walkPoint at one end. Both turns start from it, so its index is kept
    // while walkEdge moves on.
    const int32_t first = object->walkEdge;
    for (int16_t side = 1; side >= 0; --side) {
        object->walkEdge = first;
        for (;;) {
            XYZEdgeRec& edge = object->edges[size_t(object->walkEdge)];
            const int s = edge.end[0].point == P ? 0 : 1;
            int32_t& link = side == 1 ? edge.end[s].linkA : edge.end[s].linkB;
            // A link already set means this side has its triangle or is hull, so the turn ends.
            // Around an inner point the first turn can come back to the starting edge, and the
            // second then stops at once.
            if (link != -1)
                break;
            object->walkOther = edge.end[1 - s].point;
            NextNeighbor(t, side);
            if (object->walkNew < 0) {
                XYZEdgeRec& hull = object->edges[size_t(object->walkEdge)];
                // No point on this side makes the edge part of the hull there. One side of an edge
                // is linkA at one end together with linkB at the other, so both get -2; marking
                // one alone would fail CheckNetwork.
                SetIfOpen(side == 1 ? &hull.end[s].linkA : &hull.end[s].linkB, -2);
                SetIfOpen(side == 1 ? &hull.end[1 - s].linkB : &hull.end[1 - s].linkA, -2);
                break;
            }
            if (const OSErr err = UpdateTriangleEdges(t, side); err != noErr)
                return err;
        }
    }
    return noErr;
}

bool FindNextPoint(Triangulation* t)
{
    XYZObjectRec* object = t->object;
    while (!t->open.empty()) {
        const auto [point, edge] = t->open.top();
        const XYZEdgeEndRec& end = EndAt(object->edges[size_t(edge)], point);
        // Entries are not removed when a point is used or an edge is closed elsewhere; they are
        // dropped here when they reach the top. The entry that is returned stays queued and goes
        // on a later call, once its point carries kPtUsed.
        if ((object->points[size_t(point)].flags & kPtUsed) || (end.linkA != -1 && end.linkB != -1)) {
            t->open.pop();
            continue;
        }
        object->walkPoint = point;
        object->walkEdge = edge;
        return true;
    }
    return false;
}

OSErr GetFirstNeighbor(Triangulation* t)
{
    XYZObjectRec* object = t->object;
    const std::vector<XYZPointRec>& pts = object->points;
    // Needs at least two points; BuildEdges has already refused fewer than three.
    int32_t candidate = 1;
    for (;;) {
        const XYZPointRec& a = pts[0];
        const XYZPointRec& b = pts[size_t(candidate)];
        XYZCircleRec circle{(a.x + b.x) / 2, (a.y + b.y) / 2, PointDistance(a, b) / 2};
        // Each new candidate must be strictly closer to point 0 than the last, which makes the
        // loop end even when rounding lets a doubtful point into the circle.
        const double reach = PointSquaredDistance(a, b);
        int32_t nearer = -1;
        ++object->searchCount;
        t->buckets.ForEachInCircle(
            circle,
            [&](int32_t c) {
                if (nearer < 0 && c != 0 && c != candidate && PointSquaredDistance(a, pts[size_t(c)]) < reach)
                    nearer = c;
            },
            &object->searchSteps);
        // With no point inside the circle that has the edge as its diameter, the edge belongs to
        // the triangulation and can start it.
        if (nearer < 0)
            break;
        candidate = nearer;
    }
    const int32_t edge = NewEdgeOpen(t, 0, candidate);
    return edge < 0 ? OSErr(2000) : OSErr(noErr);
}

bool ValidLink(int32_t link, int32_t count)
{
    // -1 is refused, so CheckNetwork turns the links still open into -2 before it asks.
    return link == -2 || (link >= 0 && link < count);
}

// The triangle u -> v -> R recorded on edge i (u.linkA, v.linkB) must be recorded on its other two edges.
bool TriangleHolds(const XYZObjectRec* object, int32_t i, int ui)
{
    const std::vector<XYZEdgeRec>& e = object->edges;
    const XYZEdgeRec& edge = e[size_t(i)];
    const int32_t u = edge.end[ui].point, v = edge.end[1 - ui].point;
    const int32_t e1 = edge.end[ui].linkA, e2 = edge.end[1 - ui].linkB;
    // A triangle has three different edges, so a link back to edge i or the same edge twice is an
    // error. The sign test also keeps -2 from being used as an index.
    if (e1 < 0 || e2 < 0 || e1 == i || e2 == i || e1 == e2)
        return false;
    const XYZEdgeRec& E1 = e[size_t(e1)];
    const XYZEdgeRec& E2 = e[size_t(e2)];
    const int u1 = E1.end[0].point == u ? 0 : (E1.end[1].point == u ? 1 : -1);
    const int v2 = E2.end[0].point == v ? 0 : (E2.end[1].point == v ? 1 : -1);
    if (u1 < 0 || v2 < 0)
        return false;
    const XYZEdgeEndRec& r1 = E1.end[1 - u1];
    const XYZEdgeEndRec& r2 = E2.end[1 - v2];
    // Both other edges must meet in one third corner and point back: E1 runs R -> u and E2 runs v
    // -> R, with linkA at the start and linkB at the end of each, as SetTriangleLinks writes them.
    return r1.point == r2.point && r1.point != u && r1.point != v && E1.end[u1].linkB == i &&
           E2.end[v2].linkA == i && r2.linkB == e1 && r1.linkA == e2;
}

} // namespace

double dSquare(double v)
{
    return v * v;
}

double PointSquaredDistance(const XYZPointRec& a, const XYZPointRec& b)
{
    return dSquare(b.x - a.x) + dSquare(b.y - a.y);
}

double PointDistance(const XYZPointRec& a, const XYZPointRec& b)
{
    return std::sqrt(PointSquaredDistance(a, b));
}

bool PointInCircle(const XYZCircleRec& circle, const XYZPointRec& p)
{
    // Strict, so a point on the circle is outside, and a NaN coordinate fails as well.
    return dSquare(p.x - circle.x) + dSquare(p.y - circle.y) < dSquare(circle.radius);
}

// The cosine of the angle at a between b and c, so a wider angle gives a smaller value, or NaN
// when the turn from c to b is clockwise. With a at the origin, b (0, 1) and c (1, 0) give 0;
// exchanging b and c gives NaN. A point on the line passes the turn test.
double PointAngle(const XYZPointRec& a, const XYZPointRec& b, const XYZPointRec& c)
{
    const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - a.x, vy = c.y - a.y;
    if (!(vx * uy - vy * ux >= 0))
        return std::numeric_limits<double>::quiet_NaN();
    return (ux * vx + uy * vy) / std::sqrt((ux * ux + uy * uy) * (vx * vx + vy * vy));
}

void XYZCircleGenStart(XYZCircleGenRec* g, const XYZPointRec& p, const XYZPointRec& q, double largestRadius)
{
    g->px = p.x, g->py = p.y, g->qx = q.x, g->qy = q.y;
    g->largestRadius = largestRadius;
    // Until a call names a side there is no circle to grow, so NewCircle with side 0 returns 0.
    g->exhausted = 1;
}

int16_t NewCircle(XYZCircleGenRec* g, XYZCircleRec* circle, int16_t side)
{
    if (side != 0) {
        const double length = std::hypot(g->qx - g->px, g->qy - g->py);
        // The normal has length 1/3 here, so the centre lies d / 3 from the middle of the edge. An
        // edge of length 6 starts with d = 9, centre offset 3 and radius about 4.24; the next
        // circle has d = 18, offset 6 and radius about 6.71.
        g->d = 1.5 * length;
        g->mx = (g->px + g->qx) / 2;
        g->my = (g->py + g->qy) / 2;
        // Points to the right of P -> Q, the side meant by a positive argument; a negative one
        // flips it.
        g->nx = (g->qy - g->py) / (2 * g->d);
        g->ny = (g->px - g->qx) / (2 * g->d);
        if (side < 0)
            g->nx = -g->nx, g->ny = -g->ny;
        g->limit = std::sqrt(dSquare(g->largestRadius) - dSquare(length / 2));
        g->exhausted = 0;
        // An edge longer than the largest circle allows (points far outside the axes), an edge of no length
        // or coordinates that are no number: only the first circle is searched.
        if (!(length > 0) || !std::isfinite(g->d) || !std::isfinite(g->nx) || !std::isfinite(g->ny) ||
            !(g->limit > 0) || !std::isfinite(g->limit))
            g->limit = g->d;
    } else {
        if (g->exhausted)
            return 0;
        g->d = 2 * g->d;
    }
    // At the limit d is cut back and this circle is the last: it is still returned, and the next
    // call with side 0 gives 0. The negated test also ends the series if d is NaN.
    if (!(g->d < g->limit)) {
        g->d = g->limit;
        g->exhausted = 1;
    }
    circle->x = g->mx + g->d * g->nx;
    circle->y = g->my + g->d * g->ny;
    // Measured from P to the finished centre, so the circle passes through P and, within rounding,
    // through Q.
    circle->radius = std::hypot(g->px - circle->x, g->py - circle->y);
    return 1;
}

int32_t XYZEdges__FindEdge(const XYZObjectRec* object, int32_t a, int32_t b)
{
    const auto found = object->edgeIndex.find(EdgeKey(a, b));
    return found == object->edgeIndex.end() ? -1 : found->second;
}

int32_t XYZEdges__NextTableEdge(XYZObjectRec* object, int32_t a, int32_t b)
{
    // The edge is not entered in edgeIndex, so FindEdge does not find it.
    return AppendEdge(object, a, b);
}

// Returns the existing edge when the two points are already joined, in either order, so
// neighbouring triangles share one record and can link through it.
int32_t XYZEdges__NewEdge(XYZObjectRec* object, int32_t a, int32_t b)
{
    if (const int32_t found = XYZEdges__FindEdge(object, a, b); found >= 0)
        return found;
    const int32_t edge = AppendEdge(object, a, b);
    if (edge < 0)
        return edge;
    try {
        object->edgeIndex.emplace(EdgeKey(a, b), edge);
    } catch (const std::bad_alloc&) {
        return -2000;
    }
    return edge;
}

OSErr XYZEdges__BuildTableEdges(XYZObjectRec* object)
{
    const int32_t C = object->gridCategories, S = object->gridSeries;
    object->edges.clear();
    object->edgeIndex.clear();
    // The product is taken in 64 bits so that large grids cannot overflow it. A grid needs two
    // points each way to have a cell.
    if (C < 2 || S < 2 || int64_t(C) * S != int64_t(object->pointCount()))
        return kChartErrBadNetwork;
    try {
        object->edges.reserve(size_t(C) * size_t(S) * 3);
    } catch (const std::bad_alloc&) {
        return 2000;
    }
    // The edge order is fixed, as the cells work out their neighbours' indexes from it: first the
    // C - 1 edges along the first series, then the S - 1 edges along the first category, then
    // three for each cell.
    for (int32_t c = 0; c + 1 < C; ++c)
        if (AppendEdge(object, c, c + 1) < 0)
            return 2000;
    for (int32_t s = 0; s + 1 < S; ++s)
        if (AppendEdge(object, s * C, (s + 1) * C) < 0)
            return 2000;
    const std::vector<XYZPointRec>& p = object->points;
    auto missing = [&](int32_t i) { return (p[size_t(i)].flags & kPtMissing) != 0; };
    // Index of a cell's diagonal; its top and right edges follow at +1 and +2. With C = 3 and S =
    // 3 the cells start at edge 4, and cell (1, 0) has its diagonal at 4 + 3 * 2 = 10. The loops
    // must keep c outside and s inside for this to hold.
    auto diagonalOf = [&](int32_t c, int32_t s) { return C + S - 2 + 3 * (c * (S - 1) + s); };
    for (int32_t c = 0; c + 1 < C; ++c) {
        for (int32_t s = 0; s + 1 < S; ++s) {
            const int32_t p00 = s * C + c, p10 = p00 + 1, p01 = p00 + C, p11 = p01 + 1;
            bool main;   // the diagonal p00-p11
            // With a missing corner the diagonal joins the two corners that are present, so one of
            // the two triangles can consist of present points only.
            if (!missing(p01) && !missing(p10) && (missing(p00) || missing(p11)))
                main = false;
            else if (!missing(p00) && !missing(p11) && (missing(p01) || missing(p10)))
                main = true;
            else
                main = p[size_t(p01)].z + p[size_t(p10)].z < p[size_t(p00)].z + p[size_t(p11)].z;
            const int32_t diagonal = main ? AppendEdge(object, p00, p11) : AppendEdge(object, p01, p10);
            const int32_t top = AppendEdge(object, p01, p11);
            const int32_t right = AppendEdge(object, p10, p11);
            if (diagonal < 0 || top < 0 || right < 0)
                return 2000;
            // The left edge is the right edge of the cell before, the bottom edge is the top edge
            // of the cell below; cells on the border take theirs from the two rows laid first.
            const int32_t left = c == 0 ? C - 1 + s : diagonalOf(c - 1, s) + 2;
            const int32_t bottom = s == 0 ? c : diagonalOf(c, s - 1) + 1;
            if (main) {
                SetTriangleLinks(object, p00, p11, p10, diagonal, right, bottom);
                SetTriangleLinks(object, p00, p01, p11, left, top, diagonal);
            } else {
                SetTriangleLinks(object, p00, p01, p10, left, diagonal, bottom);
                SetTriangleLinks(object, p10, p01, p11, diagonal, top, right);
            }
        }
    }
    return XYZEdges__CheckNetwork(object);
}

OSErr XYZEdges__ITableEdges(XYZObjectRec* object)
{
    if (const OSErr err = XYZPoints__ITablePoints(object); err != noErr)
        return err;
    XYZPoints__InterpolateTablePoints(object);
    return XYZEdges__BuildTableEdges(object);
}

OSErr XYZEdges__BuildEdges(XYZObjectRec* object)
{
    object->edges.clear();
    object->edgeIndex.clear();
    object->searchCount = object->searchSteps = 0;
    object->workCount = 0;
    if (object->pointCount() < 3)
        return kChartErrTooFewPoints;
    OSErr err = noErr;
    try {
        Triangulation t{object, PointBuckets(object->points), {}, int64_t(object->pointCount()) * 8};
        object->edges.reserve(size_t(object->pointCount()) * 3);
        object->edgeIndex.reserve(size_t(object->pointCount()) * 3);
        // The tables were just cleared, so this edge gets index 0 and has point 0 at one end,
        // which is what the starting values of walkPoint and walkEdge rely on.
        if ((err = GetFirstNeighbor(&t)) != noErr)
            return err;
        XYZPoints__ClearPointUsedFlags(object);
        object->walkPoint = 0;
        object->walkEdge = 0;
        object->firstOpenEdge = 0;
        do {
            // Marked before its triangles are built, so FindNextPoint afterwards discards the
            // entries of this point.
            object->points[size_t(object->walkPoint)].flags |= kPtUsed;
            if ((err = FindPointEdges(&t)) != noErr)
                return err;
        } while (FindNextPoint(&t));
    } catch (const std::bad_alloc&) {
        return 2000;
    }
    object->firstOpenEdge = object->edgeCount();
    if (object->edgeCount() < 3)
        return kChartErrBadNetwork;
    return XYZEdges__CheckNetwork(object);
}

OSErr XYZEdges__IXYZEdges(XYZObjectRec* object)
{
    if (const OSErr err = XYZPoints__IXYZPoints(object); err != noErr)
        return err;
    // 500 times the longer axis span: spans of 10 and 4 give 5000. It has to be set before
    // BuildEdges, where it limits how far the search circles grow.
    object->maxRadius = 1000 * std::max(std::fabs(AxisX.omega.value - AxisX.alpha.value),
                                        std::fabs(AxisY.omega.value - AxisY.alpha.value)) / 2;
    return XYZEdges__BuildEdges(object);
}

OSErr XYZEdges__CheckNetwork(XYZObjectRec* object)
{
    std::vector<XYZEdgeRec>& e = object->edges;
    const int32_t count = object->edgeCount(), points = object->pointCount();
    for (XYZEdgeRec& edge : e)
        for (XYZEdgeEndRec& end : edge.end) {
            // Nothing was recorded on such a side, so it becomes hull. Table networks get all
            // their hull links here, since BuildTableEdges sets only triangle links.
            if (end.linkA == -1)
                end.linkA = -2;
            if (end.linkB == -1)
                end.linkB = -2;
        }
    for (int32_t i = 0; i < count; ++i) {
        const XYZEdgeRec& edge = e[size_t(i)];
        // Ranges are checked first because TriangleHolds uses the links of this edge as indexes.
        for (const XYZEdgeEndRec& end : edge.end)
            if (end.point < 0 || end.point >= points || !ValidLink(end.linkA, count) ||
                !ValidLink(end.linkB, count))
                return kChartErrBadNetwork;
        if (edge.end[0].point == edge.end[1].point)
            return kChartErrBadNetwork;
        // Both triangles: the one running end 0 -> end 1 and the one running back.
        for (int ui = 0; ui < 2; ++ui) {
            const bool recorded = edge.end[ui].linkA >= 0;
            // The two links of one side are set together or not at all.
            if (recorded != (edge.end[1 - ui].linkB >= 0))
                return kChartErrBadNetwork;
            if (recorded && !TriangleHolds(object, i, ui))
                return kChartErrBadNetwork;
        }
    }
    return XYZEdges__MarkUpEdges(object);
}

namespace {

// Spreads the basin and drain marks from the marked points until nothing changes, and finds the lowest
// spill point of the next depression: the lip. A point's possible mark follows from its level and the
// current lip alone, so the spreading is a breadth-first walk from each newly marked point.
class BasinMarker {
public:
    explicit BasinMarker(XYZObjectRec* object) : o_(*object)
    {
        const size_t n = o_.points.size();
        // Lists the edges of each point in one array, built like the cells of PointBuckets: those
        // of point p stand at start_[p] to start_[p + 1] in adjacent_. Each edge appears twice,
        // once for each end.
        start_.assign(n + 1, 0);
        for (const XYZEdgeRec& e : o_.edges)
            ++start_[size_t(e.end[0].point) + 1], ++start_[size_t(e.end[1].point) + 1];
        for (size_t k = 1; k <= n; ++k)
            start_[k] += start_[k - 1];
        adjacent_.resize(o_.edges.size() * 2);
        std::vector<int32_t> fill(start_.begin(), start_.end() - 1);
        for (size_t i = 0; i < o_.edges.size(); ++i)
            for (int k = 0; k < 2; ++k)
                adjacent_[size_t(fill[size_t(o_.edges[i].end[k].point)]++)] = int32_t(i);
    }

    void Run()
    {
        for (size_t i = 0; i < o_.points.size(); ++i)
            if (Marked(int32_t(i)))
                Enqueue(int32_t(i));
        for (;;) {
            Spread();
            const int32_t before = o_.lipLevel;
            if (!FindLip())
                break;
            if (o_.lipLevel < before) {
                // A lower lip changes which neighbours of every marked point qualify: walk from all of them.
                blocked_ = {};
                for (size_t i = 0; i < o_.points.size(); ++i)
                    if (Marked(int32_t(i)))
                        work_.push_back(int32_t(i));
                continue;
            }
            // A higher lip lets a basin grow only over the neighbours it stopped at below the new lip: walk again
            // from the basin points that stopped there (a drain's neighbours qualify at no higher lip).
            while (!blocked_.empty() && blocked_.top().first < o_.lipLevel) {
                work_.push_back(blocked_.top().second);
                blocked_.pop();
            }
        }
    }

private:
    bool Marked(int32_t p) const { return (o_.points[size_t(p)].flags & (kPtInBasin | kPtDrains)) != 0; }
    void Enqueue(int32_t p)
    {
        work_.push_back(p);
        // A drain's edges down to a lower point are the candidate lips, at the drain's level.
        if (o_.points[size_t(p)].flags & kPtDrains)
            for (int32_t k = start_[size_t(p)]; k < start_[size_t(p) + 1]; ++k)
                if (Level(Other(adjacent_[size_t(k)], p)) < Level(p))
                    lips_.push({Level(p), adjacent_[size_t(k)]});
    }
    int32_t Level(int32_t p) const { return o_.points[size_t(p)].level; }
    int32_t Other(int32_t edge, int32_t p) const
    {
        const XYZEdgeRec& e = o_.edges[size_t(edge)];
        return e.end[0].point == p ? e.end[1].point : e.end[0].point;
    }

    void Mark(int32_t p, int16_t flag, int32_t lip)
    {
        // The lip level is kept with a basin point, while a draining point gets -2. Enqueue must
        // follow the flag, because it reads kPtDrains to collect candidate lips.
        o_.points[size_t(p)].flags |= flag;
        o_.points[size_t(p)].lip = int16_t(lip);
        Enqueue(p);
    }

    void Spread()
    {
        const int32_t lipLevel = o_.lipLevel;
        while (!work_.empty()) {
            const int32_t a = work_.back();
            work_.pop_back();
            for (int32_t k = start_[size_t(a)]; k < start_[size_t(a) + 1]; ++k) {
                const int32_t b = Other(adjacent_[size_t(k)], a);
                if (Marked(b))
                    continue;
                const bool basin = (o_.points[size_t(a)].flags & kPtInBasin) != 0;
                // With the lip at 3 and a basin point at 1, a neighbour at 2 joins the basin and
                // one at 3 drains. From a draining point only neighbours at its level or higher
                // are marked; lower ones wait for FindLip.
                if (Level(a) < lipLevel && Level(b) < lipLevel && basin)
                    Mark(b, kPtInBasin, lipLevel);
                else if (Level(b) >= lipLevel && Level(b) >= Level(a))
                    Mark(b, kPtDrains, -2);
                else if (basin)
                    blocked_.push({std::max(Level(a), Level(b)), a});   // joins the basin under a higher lip
            }
        }
    }

    bool FindLip()
    {
        // The queue gives the lowest draining level first. An entry may be out of date, since its
        // lower point can have been marked after it was queued, and is then skipped.
        while (!lips_.empty()) {
            const auto [level, edge] = lips_.top();
            lips_.pop();
            const XYZEdgeRec& e = o_.edges[size_t(edge)];
            const int32_t a = e.end[0].point, b = e.end[1].point;
            const int32_t high = Level(a) > Level(b) ? a : b, low = high == a ? b : a;
            if (!(o_.points[size_t(high)].flags & kPtDrains) || Marked(low))
                continue;
            o_.lipLevel = Level(high);
            // The point below the lip starts the new basin, and the next Spread grows it. False
            // means no draining point has an unmarked lower neighbour left, which ends Run.
            Mark(low, kPtInBasin, o_.lipLevel);
            return true;
        }
        return false;
    }

    // A reference: marks go straight into the object, whose point and edge counts must not change
    // while the marker is in use.
    XYZObjectRec& o_;
    std::vector<int32_t> start_, adjacent_, work_;
    std::priority_queue<std::pair<int32_t, int32_t>, std::vector<std::pair<int32_t, int32_t>>, std::greater<>>
        lips_;
    // Basin points and the lip above which their unmarked neighbour would join the basin.
    std::priority_queue<std::pair<int32_t, int32_t>, std::vector<std::pair<int32_t, int32_t>>, std::greater<>>
        blocked_;
};

} // namespace

OSErr XYZEdges__MarkUpEdges(XYZObjectRec* object)
{
    for (XYZEdgeRec& e : object->edges) {
        // Testing end 0 is enough, because CheckNetwork has made sure that each of its links is
        // set exactly when its partner at end 1 is.
        if (e.end[0].linkA < 0 || e.end[0].linkB < 0) {
            e.edgeFlags |= kEdgeHull;
            for (const XYZEdgeEndRec& end : e.end) {
                XYZPointRec& p = object->points[size_t(end.point)];
                // Points on the hull count as draining and are the seeds from which the basin
                // search starts.
                p.flags |= kPtHull | kPtDrains;
                p.lip = -2;
            }
        }
    }
    // Reset on each call, because the first Spread must run before any lip is known. At -2 it only
    // carries the drain mark to points at the same level or higher.
    object->lipLevel = -2;
    if (object->kind == kXYZContourLine && (object->contourOptions.contourFlags & kContourDTicks)) {
        try {
            BasinMarker(object).Run();
        } catch (const std::bad_alloc&) {
            return 2000;
        }
    }
    return noErr;
}

OSErr XYZEdges__SetEdgeTickIndexes(XYZObjectRec* object)
{
    std::vector<XYZPointRec>& p = object->points;
    // Reads the level of each point, so the levels must be set before this call.
    for (XYZEdgeRec& e : object->edges) {
        XYZPointRec& a = p[size_t(e.end[0].point)];
        XYZPointRec& b = p[size_t(e.end[1].point)];
        e.end[0].level = int16_t(a.level);
        e.end[1].level = int16_t(b.level);
        e.end[0].triangle = e.end[1].triangle = -1;
        if (a.level != b.level) {
            XYZPointRec& high = a.level > b.level ? a : b;
            XYZPointRec& low = a.level > b.level ? b : a;
            // Flags gather over all edges of a point, so one point can be the high end of one edge
            // and the low end of another. Levels 5 and 2 give the edge highLevel 5 and lowLevel 2.
            high.flags |= kPtHighEnd;
            low.flags |= kPtLowEnd;
            e.highLevel = int16_t(high.level);
            e.lowLevel = int16_t(low.level);
        } else {
            // An edge within one level is flat; it counts as lying on the level only when both
            // ends do.
            const int16_t flag = (a.flags & kPtOnLevel) && (b.flags & kPtOnLevel) ? kPtFlatOnLevel : kPtFlat;
            a.flags |= flag;
            b.flags |= flag;
            e.highLevel = e.lowLevel = int16_t(a.level);
        }
    }
    // The basin search compares point levels, so the marks are worked out again here, after
    // CheckNetwork has already called for them once.
    return XYZEdges__MarkUpEdges(object);
}

void XYZEdges__Destroy(XYZObjectRec* object)
{
    XYZPoints__Destroy(object);
    // Swapping with an empty vector releases the memory, which clear() would keep as capacity.
    std::vector<XYZEdgeRec>().swap(object->edges);
    object->edgeIndex.clear();
    object->maxRadius = 0;
}
