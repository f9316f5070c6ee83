// CGPath.cpp - path storage and construction; arcs become cubic curves of at most a quarter turn.
#include "toolbox/quartz/CGPath.h"
#include "toolbox/quartz/QuartzPrivate.h"

#include <algorithm>
#include <cmath>

namespace {

// The largest sweep one cubic is given; CGPathAddArc and CGPathAddEllipseInRect split their arcs
// by it.
constexpr CGFloat kQuarter = M_PI / 2;

// A null transform means the point is stored as given.
CGPoint Map(const CGAffineTransform* m, CGFloat x, CGFloat y)
{
    return m ? CGPointApplyAffineTransform({x, y}, *m) : CGPoint{x, y};
}

// Starts a subpath at p unless one is open, else draws a line to p.
void LineOrMove(CGMutablePathRef path, CGPoint p)
{
    if (path->HasCurrentPoint())
        path->Add(kCGPathElementAddLineToPoint, &p, 1);
    else
        path->Add(kCGPathElementMoveToPoint, &p, 1);
}

// One cubic segment of the circle (cx, cy, r) from angle a0 to a1 (|a1 - a0| <= a quarter turn).
void ArcSegment(CGMutablePathRef path, const CGAffineTransform* m, CGFloat cx, CGFloat cy, CGFloat r,
                CGFloat a0, CGFloat a1)
{
    // This is the usual handle length for a cubic that follows a circle, as a fraction of the
    // radius: a quarter turn gives 4/3 * tan(22.5 degrees), about 0.5523. For a clockwise segment
    // a1 - a0 is negative, so k is too, and the handles point the other way along the tangents.
    CGFloat k = 4.0 / 3.0 * std::tan((a1 - a0) / 4);
    CGFloat c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
    // Only the handles and the end are added, so the current point must already be at angle a0.
    // Mapping control points through an affine transform maps the whole curve, which is why the
    // circle maths can stay in the caller's space.
    CGPoint p[3] = {Map(m, cx + r * (c0 - k * s0), cy + r * (s0 + k * c0)),
                    Map(m, cx + r * (c1 + k * s1), cy + r * (s1 - k * c1)),
                    Map(m, cx + r * c1, cy + r * s1)};
    path->Add(kCGPathElementAddCurveToPoint, p, 3);
}

}  // namespace

// Keeps types and points in step: readers walk points by taking PointCount entries for each type,
// so an element must be added with exactly that many.
void CGPath::Add(CGPathElementType type, const CGPoint* pts, int count)
{
    if (type == kCGPathElementMoveToPoint && !types.empty() && types.back() == kCGPathElementMoveToPoint) {
        points.back() = pts[0];   // a move after a move replaces it
        subpathStart = pts[0];
        return;
    }
    types.push_back(static_cast<uint8_t>(type));
    points.append(pts, pts + count);
    if (type == kCGPathElementMoveToPoint)
        subpathStart = pts[0];
    // A close brings no points and moves the current point back to the subpath's start, so a line
    // added next begins there.
    current = type == kCGPathElementCloseSubpath ? subpathStart : pts[count - 1];
}

CGMutablePathRef CGPathCreateMutable()
{
    return new CGPath;
}

CGPathRef CGPathCreateCopy(CGPathRef path)
{
    return CGPathCreateMutableCopy(path);
}

CGMutablePathRef CGPathCreateMutableCopy(CGPathRef path)
{
    if (!path)
        return nullptr;
    auto* copy = new CGPath(*path);
    // The copy constructor also copied the source's count; the new object has a single owner.
    copy->refCount = 1;
    return copy;
}

CGPathRef CGPathRetain(CGPathRef path) { return RetainRef(const_cast<CGPath*>(path)); }

void CGPathRelease(CGPathRef path)
{
    if (DropRef(const_cast<CGPath*>(path)))
        delete path;
}

void CGPathMoveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y)
{
    CGPoint p = Map(m, x, y);
    path->Add(kCGPathElementMoveToPoint, &p, 1);
}

void CGPathAddLineToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y)
{
    LineOrMove(path, Map(m, x, y));
}

void CGPathAddQuadCurveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat cpx, CGFloat cpy,
                               CGFloat x, CGFloat y)
{
    // Unlike a line, a curve without a current point is dropped rather than turned into a move.
    if (!path->HasCurrentPoint())
        return;
    CGPoint p[2] = {Map(m, cpx, cpy), Map(m, x, y)};
    path->Add(kCGPathElementAddQuadCurveToPoint, p, 2);
}

void CGPathAddCurveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat cp1x, CGFloat cp1y,
                           CGFloat cp2x, CGFloat cp2y, CGFloat x, CGFloat y)
{
    if (!path->HasCurrentPoint())
        return;
    CGPoint p[3] = {Map(m, cp1x, cp1y), Map(m, cp2x, cp2y), Map(m, x, y)};
    path->Add(kCGPathElementAddCurveToPoint, p, 3);
}

void CGPathCloseSubpath(CGMutablePathRef path)
{
    // Closing twice in a row stores one close.
    if (!path->HasCurrentPoint() || path->types.back() == kCGPathElementCloseSubpath)
        return;
    path->Add(kCGPathElementCloseSubpath, nullptr, 0);
}

// The closing element draws the fourth side. The rectangle is not standardized, so a negative
// width or height reverses the direction of travel, which matters to a winding fill.
void CGPathAddRect(CGMutablePathRef path, const CGAffineTransform* m, CGRect r)
{
    CGPathMoveToPoint(path, m, r.origin.x, r.origin.y);
    CGPathAddLineToPoint(path, m, r.origin.x + r.size.width, r.origin.y);
    CGPathAddLineToPoint(path, m, r.origin.x + r.size.width, r.origin.y + r.size.height);
    CGPathAddLineToPoint(path, m, r.origin.x, r.origin.y + r.size.height);
    CGPathCloseSubpath(path);
}

void CGPathAddRects(CGMutablePathRef path, const CGAffineTransform* m, const CGRect rects[], size_t count)
{
    for (size_t i = 0; i < count; ++i)
        CGPathAddRect(path, m, rects[i]);
}

// The first point starts a new subpath even if one is open; a count of 0 adds nothing.
void CGPathAddLines(CGMutablePathRef path, const CGAffineTransform* m, const CGPoint points[], size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (i == 0)
            CGPathMoveToPoint(path, m, points[i].x, points[i].y);
        else
            CGPathAddLineToPoint(path, m, points[i].x, points[i].y);
    }
}

void CGPathAddEllipseInRect(CGMutablePathRef path, const CGAffineTransform* m, CGRect r)
{
    r = CGRectStandardize(r);
    CGFloat rx = r.size.width / 2, ry = r.size.height / 2;
    // Maps the unit circle onto the ellipse, with m applied after it. For a rectangle at (0, 0) of
    // 4 by 2, the start (1, 0) lands on (4, 1), the middle of the right edge.
    CGAffineTransform unit = CGAffineTransformMake(rx, 0, 0, ry, r.origin.x + rx, r.origin.y + ry);
    if (m)
        unit = CGAffineTransformConcat(unit, *m);
    CGPathMoveToPoint(path, &unit, 1, 0);
    for (int q = 0; q < 4; ++q)
        ArcSegment(path, &unit, 0, 0, 1, q * kQuarter, (q + 1) * kQuarter);
    CGPathCloseSubpath(path);
}

void CGPathAddArc(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y, CGFloat radius,
                  CGFloat startAngle, CGFloat endAngle, bool clockwise)
{
    // A NaN or infinite angle would otherwise reach the conversion of the segment count to int,
    // which is undefined for such values.
    if (!std::isfinite(startAngle) || !std::isfinite(endAngle) || !std::isfinite(radius))
        return;
    radius = std::fabs(radius);
    LineOrMove(path, Map(m, x + radius * std::cos(startAngle), y + radius * std::sin(startAngle)));
    // Counter-clockwise runs towards growing angles; the sweep is brought into (0, 2 pi].
    CGFloat sweep = clockwise ? startAngle - endAngle : endAngle - startAngle;
    // From 3 pi/2 to 0 counter-clockwise the difference is -3 pi/2, and adding 2 pi gives a
    // quarter turn. From 0 to 5 pi/2 it is cut to pi/2. Exactly 2 pi skips the fmod, which would
    // make it 0, so a full circle survives as four segments.
    if (sweep <= 0 || sweep > 2 * M_PI)
        sweep = std::fmod(sweep, 2 * M_PI);
    if (sweep < 0)
        sweep += 2 * M_PI;
    // The small allowance stops rounding in the angles from adding a segment: a half turn that
    // comes out a hair above 2 quarters still gives 2, not 3.
    int segments = std::max(1, static_cast<int>(std::ceil(sweep / kQuarter - 1e-9)));
    CGFloat step = (clockwise ? -sweep : sweep) / segments;
    // With equal angles the sweep is 0 and only the line or move to the start remains.
    for (int i = 0; i < segments && sweep > 0; ++i)
        ArcSegment(path, m, x, y, radius, startAngle + i * step, startAngle + (i + 1) * step);
}

void CGPathAddArcToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x1, CGFloat y1,
                         CGFloat x2, CGFloat y2, CGFloat radius)
{
    if (!path->HasCurrentPoint())
        return;
    // Work in the caller's space: the current point is mapped back through m.
    CGPoint p0 = m ? CGPointApplyAffineTransform(path->current, CGAffineTransformInvert(*m)) : path->current;
    CGFloat ux = p0.x - x1, uy = p0.y - y1, vx = x2 - x1, vy = y2 - y1;
    CGFloat lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    // Equals lu * lv * sin(angle between the legs), so the test below is relative to the leg
    // lengths; its sign tells which way the corner turns.
    CGFloat cross = ux * vy - uy * vx;
    if (lu == 0 || lv == 0 || radius == 0 || std::fabs(cross) < 1e-12 * lu * lv) {
        CGPathAddLineToPoint(path, m, x1, y1);   // collinear or degenerate: a straight corner
        return;
    }
    ux /= lu; uy /= lu; vx /= lv; vy /= lv;
    CGFloat cosTheta = ux * vx + uy * vy;                  // angle between the two legs
    // Corner, tangent point and centre form a right triangle with half the angle at the corner,
    // hence radius / tan(half). The clamp keeps rounding from handing acos a value outside its
    // domain. From (0, 0) with corner (10, 0), end (10, 10) and radius 2, dist is 2, the tangent
    // points are (8, 0) and (10, 2), and the centre is (8, 2).
    CGFloat dist = radius / std::tan(std::acos(std::clamp(cosTheta, -1.0, 1.0)) / 2);
    CGPoint t0 = {x1 + ux * dist, y1 + uy * dist}, t1 = {x1 + vx * dist, y1 + vy * dist};
    // The centre lies on the bisector, radius away from both tangent points.
    CGFloat bx = ux + vx, by = uy + vy, lb = std::hypot(bx, by);
    CGFloat toCentre = std::sqrt(dist * dist + radius * radius);
    CGPoint c = {x1 + bx / lb * toCentre, y1 + by / lb * toCentre};
    CGFloat a0 = std::atan2(t0.y - c.y, t0.x - c.x), a1 = std::atan2(t1.y - c.y, t1.x - c.x);
    // CGPathAddArc itself draws the line from the current point to the first tangent point. In the
    // example above cross is -100, so the arc runs counter-clockwise from -pi/2 to 0.
    CGPathAddArc(path, m, c.x, c.y, radius, a0, a1, cross > 0);
}

void CGPathAddPath(CGMutablePathRef path, const CGAffineTransform* m, CGPathRef other)
{
    if (!other)
        return;
    CGPath copy;   // other may be path itself: then its elements are read from a copy
    if (other == path)
        copy = *other;
    // Appending to path can reallocate the very vectors this loop iterates over, so a self-append
    // must not read from them.
    const CGPath& src = other == path ? copy : *other;
    size_t k = 0;
    for (uint8_t t : src.types) {
        int n = CGPath::PointCount(static_cast<CGPathElementType>(t));
        CGPoint p[3];
        for (int i = 0; i < n; ++i)
            p[i] = Map(m, src.points[k + i].x, src.points[k + i].y);
        k += static_cast<size_t>(n);
        // Stored directly because Add would let this move replace a trailing move already in path;
        // here both are kept.
        if (t == kCGPathElementMoveToPoint)
            path->types.push_back(t), path->points.push_back(p[0]), path->subpathStart = p[0],
                path->current = p[0];
        else
            path->Add(static_cast<CGPathElementType>(t), p, n);
    }
}

bool CGPathIsEmpty(CGPathRef path)
{
    return !path || path->types.empty();
}

bool CGPathIsRect(CGPathRef path, CGRect* rect)
{
    if (!path || path->types.size() < 4 || path->types.size() > 6 || path->types[0] != kCGPathElementMoveToPoint)
        return false;
    for (size_t i = 1; i < path->types.size(); ++i)
        if (path->types[i] != kCGPathElementAddLineToPoint && path->types[i] != kCGPathElementCloseSubpath)
            return false;
    const auto& p = path->points;
    // A move, two lines and a close pass the element count but hold only three points.
    if (p.size() < 4)
        return false;
    // The first side may be horizontal or vertical: (0, 0), (4, 0), (4, 2), (0, 2) matches the
    // first form. Comparison is exact, and rect is left untouched when neither form matches.
    bool axis = (p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x)
             || (p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y);
    if (axis && rect)
        *rect = CGPathGetBoundingBox(path);
    return axis;
}

CGPoint CGPathGetCurrentPoint(CGPathRef path)
{
    // (0, 0) may also be a real current point; CGPathIsEmpty tells a path without elements apart.
    return path && path->HasCurrentPoint() ? path->current : CGPointZero;
}

CGRect CGPathGetBoundingBox(CGPathRef path)
{
    if (!path || path->points.empty())
        return CGRectNull;
    // Starting from the first point keeps the origin out of the box; a path of one point gives a
    // zero-sized rectangle, not CGRectNull.
    CGFloat x0 = path->points[0].x, x1 = x0, y0 = path->points[0].y, y1 = y0;
    for (const CGPoint& p : path->points) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    return CGRectMake(x0, y0, x1 - x0, y1 - y0);
}

// Compares elements and coordinates exactly, without tolerance. Two null paths are equal, but null
// and an empty path are not.
bool CGPathEqualToPath(CGPathRef a, CGPathRef b)
{
    if (!a || !b)
        return a == b;
    if (a->types != b->types || a->points.size() != b->points.size())
        return false;
    for (size_t i = 0; i < a->points.size(); ++i)
        if (a->points[i].x != b->points[i].x || a->points[i].y != b->points[i].y)
            return false;
    return true;
}

// The function gets a pointer to a local copy of the points, valid only during the call, and
// changing them leaves the path alone. It must not add to this path, since that can invalidate the
// iteration.
void CGPathApply(CGPathRef path, void* info, CGPathApplierFunction function)
{
    if (!path || !function)
        return;
    size_t k = 0;
    for (uint8_t t : path->types) {
        int n = CGPath::PointCount(static_cast<CGPathElementType>(t));
        CGPoint p[3];
        std::copy_n(path->points.begin() + static_cast<long>(k), n, p);
        k += static_cast<size_t>(n);
        CGPathElement e = {static_cast<CGPathElementType>(t), p};
        function(info, &e);
    }
}
