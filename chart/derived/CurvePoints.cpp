// CurvePoints.cpp - evaluation points, slopes, respacing, control points and the curve's poly item.
#include "chart/derived/CurvePoints.h"

#include "chart/derived/Matrices.h"
#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/types2d/Overlay.h"
#include "drawing/core/PolyList.h"
#include "formula/NumericRoutines.h"

#include <cmath>

namespace {

// The derivative of log10(v) is this number over v, the form in which UTLPrime uses it.
constexpr double kLog10E = 0.4342944819032518;

// The live items lie between head and used, both byte offsets into the block. The pointer comes
// straight from the handle, so it has to be taken again after an append, which may move the block.
template <typename T>
T* Items(FillHandleRec& fill)
{
    return reinterpret_cast<T*>(*fill.handle + fill.head);
}

template <typename T>
int32_t ItemCount(const FillHandleRec& fill)
{
    return (fill.used - fill.head) / int32_t(sizeof(T));
}

bool Finite(double v)
{
    return PNaNCheck(&v) == kNaNCheckFinite;
}

// DoNodes, CheckNodes and ComputeControls share this test because it decides which node fields are
// filled: dXdt and dYdt when it holds, slope when it does not. The others stay zero.
bool IsParametric(const CurveContextRec* c)
{
    return c->info.kind == kCurveFitSpline && (c->stuff.general.flags & kGeneralFlagScatter) != 0;
}

const AxisRec& IndependentAxis(const CurveContextRec* c)
{
    return c->upright ? c->horizAxisRec : c->vertAxisRec;
}

const AxisRec& DependentAxis(const CurveContextRec* c)
{
    return c->upright ? c->vertAxisRec : c->horizAxisRec;
}

bool IsLog(const AxisRec& axis)
{
    return (axis.flags & kAxisFlagLog) != 0;
}

// Converts between the axis position of a category and its category number.
double CategoryOffset(const CurveContextRec* c)
{
    if (c->stuff.general.flags & kGeneralFlagScatter)
        return 0;
    // An axis position is the category number less this offset: category 1 lies at 0 when
    // categories sit on the ticks and at 0.5 when they sit between them. DoNodes adds the offset
    // to get an abscissa, ExplicitNode takes it off again.
    return (IndependentAxis(c).flags & kAxisFlagOnTicks) ? 1.0 : 0.5;
}

// The curve kinds defined only for positive abscissas.
bool NeedsPositiveAbscissa(int16_t kind)
{
    return kind == kCurveFitLogarithmic || kind == kCurveFitPower;
}

// The node of a parametric spline: the data point in large coordinates and its derivatives by the parameter.
OSErr ParametricNode(CurveContextRec* c, double t, CurveNodeRec* node)
{
    const CurveDerivativeProc derivative = CurveDerivativeProcTable[kCurveFitSpline];
    const bool switched = (c->stuff.general.flags & kGeneralFlagAxesSwitched) != 0;
    AxisRec xAxis = c->stuff.axes[AxisID(switched ? 1 : 3)];
    AxisRec yAxis = c->stuff.axes[AxisID(switched ? 3 : 1)];
    double x = c->pointX, y = c->pointY;
    // The derivatives are taken while x and y are still plain values, since UTLPrime divides by
    // the plain value on a logarithmic axis; Log10ByAxis changes them only afterwards. The same
    // procedure serves both coordinates, so splinePart has to be set before each call; it is left
    // at 0.
    c->splinePart = 1;
    DnDt(c, derivative, t, x, &xAxis, &node->dXdt);
    c->splinePart = 0;
    DnDt(c, derivative, t, y, &yAxis, &node->dYdt);
    const AxisRec& forX = c->upright ? c->horizAxisRec : c->vertAxisRec;
    const AxisRec& forY = c->upright ? c->vertAxisRec : c->horizAxisRec;
    Log10ByAxis(&x, &forX);
    Log10ByAxis(&y, &forY);
    // Large coordinates are integers and have no form for a NaN or an infinity, so this check must
    // come before UserToLarge.
    if (!Finite(x) || !Finite(y))
        return kCurveErrCannot;
    int32_t* hx = c->upright ? &node->point.h : &node->point.v;
    int32_t* vy = c->upright ? &node->point.v : &node->point.h;
    UserToLarge(x, hx, &forX);
    UserToLarge(y, vy, &forY);
    node->horizValue = c->upright ? x : y;
    node->vertValue = c->upright ? y : x;
    return 0;
}

// The node of an explicit curve at abscissa x with value y.
OSErr ExplicitNode(CurveContextRec* c, double x, double y, double offset, CurveNodeRec* node)
{
    // The slope needs the plain x and y, so it is computed before the offset and the logarithms
    // are applied.
    const CurveDerivativeProc derivative = CurveDerivativeProcTable[c->info.kind];
    if (c->upright)
        DvDh(c, derivative, x, y, &node->slope);
    else
        DhDv(c, derivative, x, y, &node->slope);
    double along = x - offset, value = y;
    Log10ByAxis(&along, &IndependentAxis(c));
    Log10ByAxis(&value, &DependentAxis(c));
    if (!Finite(along) || !Finite(value))
        return kCurveErrCannot;
    // horizValue and vertValue keep the position in axis units, after any logarithm.
    // RedistributeNodes measures lengths in them, and DoNodes turns them back into abscissas.
    if (c->upright) {
        UserToLarge(along, &node->point.h, &c->horizAxisRec);
        UserToLarge(value, &node->point.v, &c->vertAxisRec);
        node->horizValue = along;
        node->vertValue = value;
    } else {
        UserToLarge(value, &node->point.h, &c->horizAxisRec);
        UserToLarge(along, &node->point.v, &c->vertAxisRec);
        node->horizValue = value;
        node->vertValue = along;
    }
    return 0;
}

}  // namespace

int16_t UTLPrime(const AxisRec* axis, double value, double* factor)
{
    const double s = axis->displayScale.value;
    if (!IsLog(*axis)) {
        *factor = s;
        return 0;
    }
    // Dividing by zero is avoided here; the 1 returned lets Slope and DnDt treat the factor as
    // undefined.
    if (value == 0) {
        *factor = s * kLog10E;
        return 1;
    }
    *factor = s * kLog10E / value;
    return 0;
}

namespace {

// The slope rule shared by DvDh and DhDv: a the dependent axis's factor at y, b the independent's at x.
void Slope(CurveContextRec* c, CurveDerivativeProc derivative, double x, double y, const AxisRec& dependent,
           const AxisRec& independent, double* slope)
{
    // By the chain rule the slope in large units is a * d / b. For y = x * x on two logarithmic
    // axes of equal scale s, at x = 10 and y = 100: d = 20, a = 0.01 and b = 0.1 (both times s *
    // log10 e), so the slope is 2, the straight line expected there.
    double a = 0, b = 0, d = 0;
    const int16_t aUndefined = UTLPrime(&dependent, y, &a);
    const int16_t bUndefined = UTLPrime(&independent, x, &b);
    const int16_t result = derivative(c, x, &d);
    *slope = b != 0 ? a * d / b : a * d;
    // k is above 0 when the independent factor is undefined and nothing offsets that: an undefined
    // dependent factor, a zero b or a result of 1 from the derivative each cancel it. The slope is
    // then flat.
    const int k = bUndefined - aUndefined - (b == 0 ? 1 : 0) - result;
    if (k > 0)
        *slope = 0;
}

}  // namespace

void DvDh(CurveContextRec* context, CurveDerivativeProc derivative, double x, double y, double* slope)
{
    Slope(context, derivative, x, y, context->vertAxisRec, context->horizAxisRec, slope);
}

void DhDv(CurveContextRec* context, CurveDerivativeProc derivative, double x, double y, double* slope)
{
    Slope(context, derivative, x, y, context->horizAxisRec, context->vertAxisRec, slope);
}

void DnDt(CurveContextRec* context, CurveDerivativeProc derivative, double t, double value, const AxisRec* axis,
          double* out)
{
    double f = 0, d = 0;
    const int16_t undefined = UTLPrime(axis, value, &f);
    const int16_t result = derivative(context, t, &d);
    // With a defined factor and a result of 0, k is 0 for any nonzero f and the chain rule f * d
    // applies.
    const int k = (f == 0 ? 1 : 0) - undefined - result;
    *out = k > 0 ? 0 : k < 0 ? f : f * d;
}

// Appends to nodes without clearing them, so the list must be empty on entry; RedistributeNodes
// empties it before CheckNodes calls this a second time. On an error the nodes already appended
// stay.
OSErr DoNodes(CurveContextRec* context)
{
    CurveContextRec& c = *context;
    const int32_t n = c.info.nodeCount;
    const bool spline = c.info.kind == kCurveFitSpline;
    const bool parametric = IsParametric(&c);
    const bool squeeze = (c.info.flags & kCurveFlagSqueeze) != 0;
    const AxisRec& independent = IndependentAxis(&c);
    const double offset = CategoryOffset(&c);
    // Low and high are sorted because alpha may be the larger end of the axis; the nodes run
    // upward in x either way.
    const double axisLow = std::fmin(independent.alpha.value, independent.omega.value);
    const double axisHigh = std::fmax(independent.alpha.value, independent.omega.value);
    double from = squeeze ? c.minX : axisLow + offset;
    const double to = squeeze ? c.maxX : axisHigh + offset;
    // A logarithm or a power of x has no value at or below zero: such a curve starts at the first positive
    // abscissa of the data instead of the axis's start.
    if (!spline && NeedsPositiveAbscissa(c.info.kind) && !IsLog(independent) && from <= 0 && c.minPositiveX < 1e300)
        from = c.minPositiveX;
    const double step = (to - from) / (n - 1);
    const CurveNodeProc node = CurveNodeProcTable[c.info.kind];
    // A spline has one node per data point, so it cannot have more nodes than points.
    const int32_t points = spline ? std::min<int32_t>(n, c.count) : n;
    for (int32_t i = 1; i <= points; ++i) {
        // A spline keeps its data abscissas even after a respacing. Other curves take the respaced
        // positions once redistributed is set, and even steps otherwise or past the end of that
        // list.
        double x;
        if (parametric)
            x = Items<double>(c.ts)[i - 1];
        else if (spline)
            x = Items<double>(c.xs)[i - 1];
        else if (c.redistributed && i <= ItemCount<CurveNodeRec>(c.redistNodes))
            x = (c.upright ? Items<CurveNodeRec>(c.redistNodes)[i - 1].horizValue
                           : Items<CurveNodeRec>(c.redistNodes)[i - 1].vertValue) + offset;
        else
            x = from + (i - 1) * step;
        // Steps on a logarithmic axis are even in the exponent: from 0 to 2 with three nodes gives
        // 0, 1, 2 and so x = 1, 10, 100.
        if (!spline && IsLog(independent))
            x = std::pow(10.0, x);
        // A node procedure that sets no value leaves the NaN, which ExplicitNode answers with
        // kCurveErrCannot. ParametricNode does not use y: it reads pointX and pointY from the
        // context, after this call.
        double y = NAN;
        node(&c, x, &y, int16_t(i));
        CurveNodeRec record{};
        const OSErr err = parametric ? ParametricNode(&c, x, &record) : ExplicitNode(&c, x, y, offset, &record);
        if (err != 0)
            return err;
        if (OSErr appended = FillHandle(&c.nodes, &record, sizeof record))
            return appended;
    }
    return 0;
}

// Builds the running length of the polyline through the nodes, then walks it in n - 1 equal steps
// and interpolates a position at each. Fewer than two nodes have no length to divide and are left
// alone.
OSErr RedistributeNodes(CurveContextRec* context)
{
    CurveContextRec& c = *context;
    const int32_t n = ItemCount<CurveNodeRec>(c.nodes);
    if (n < 2)
        return 0;
    auto* length = static_cast<double*>(qv_calloc(n, int32_t(sizeof(double))));
    if (!length)
        return 8;
    const CurveNodeRec* nodes = Items<CurveNodeRec>(c.nodes);
    for (int32_t i = 1; i < n; ++i)
        length[i] = length[i - 1] + std::hypot(nodes[i].horizValue - nodes[i - 1].horizValue,
                                               nodes[i].vertValue - nodes[i - 1].vertValue);
    OSErr err = FillHandle(&c.redistNodes, &nodes[0], sizeof(CurveNodeRec));
    const double step = length[n - 1] / (n - 1);
    int32_t start = 1;
    for (int32_t q = 1; q < n && err == 0; ++q) {
        const double target = q * step;
        // Targets only grow, so the search resumes near the last segment found instead of at the
        // first. With lengths 0, 1, 2, 9 the step is 3, and target 3 falls in the last segment at
        // f = (3 - 2) / 7.
        int32_t p = start;
        while (p < n && !(length[p] >= target))
            ++p;
        // Rounding can put the last target just beyond the total length. It is skipped, and the
        // last node appended below takes its place.
        if (p >= n)
            continue;
        nodes = Items<CurveNodeRec>(c.nodes);
        const double span = length[p] - length[p - 1];
        // Coinciding nodes give a segment of no length; f = 0 avoids dividing by it.
        const double f = span > 0 ? (target - length[p - 1]) / span : 0;
        // Only the two positions of the copy are meaningful. Its point and slope are still those
        // of the first node, and DoNodes computes them anew.
        CurveNodeRec copy = nodes[0];
        copy.horizValue = nodes[p - 1].horizValue + f * (nodes[p].horizValue - nodes[p - 1].horizValue);
        copy.vertValue = nodes[p - 1].vertValue + f * (nodes[p].vertValue - nodes[p - 1].vertValue);
        err = FillHandle(&c.redistNodes, &copy, sizeof copy);
        start = p - 1 > 1 ? p - 1 : 1;
    }
    if (err == 0) {
        nodes = Items<CurveNodeRec>(c.nodes);
        // This may be entry n or n + 1, depending on whether the last target was skipped. DoNodes
        // reads no more entries than nodeCount.
        const CurveNodeRec last = nodes[n - 1];
        err = FillHandle(&c.redistNodes, &last, sizeof last);
    }
    qv_cfree(length);
    if (err != 0)
        return err;
    // Set only when the whole list was built, as DoNodes takes its abscissas from redistNodes from
    // now on.
    c.redistributed = 1;
    return EmptyFillHandle(&c.nodes);
}

OSErr CheckNodes(CurveContextRec* context)
{
    CurveContextRec& c = *context;
    // Parametric nodes carry no slope, so there is no ratio to test.
    if (IsParametric(&c))
        return 0;
    const int32_t n = ItemCount<CurveNodeRec>(c.nodes);
    const CurveNodeRec* nodes = Items<CurveNodeRec>(c.nodes);
    for (int32_t i = 1; i < n; ++i) {
        // The sign is ignored: slopes 1 and -6 give 6 and respace. A flat node beside a sloped one
        // gives 0 or infinity and respaces too, while two flat nodes give a NaN, which fails both
        // comparisons and passes.
        const double r = std::fabs(nodes[i].slope / nodes[i - 1].slope);
        if (r < kCurveSlopeRatioLow || r > kCurveSlopeRatioHigh) {
            OSErr err = RedistributeNodes(&c);
            if (err == 0)
                err = DoNodes(&c);
            // The new nodes are not tested again, which limits the work to one respacing however
            // abrupt the curve remains.
            return err;
        }
    }
    return 0;
}

namespace {

// The orientation's coordinates of a large point: independent (x) and dependent (y).
struct Plane {
    double x, y;
};

// Lets the control-point formulas be written once, with y as a function of x, for both
// orientations. FromPlane is the way back.
Plane ToPlane(const CurveContextRec* c, LargePointRec p)
{
    return c->upright ? Plane{double(p.h), double(p.v)} : Plane{double(p.v), double(p.h)};
}

LargePointRec FromPlane(const CurveContextRec* c, Plane p)
{
    const int32_t x = TruncLarge(std::trunc(p.x)), y = TruncLarge(std::trunc(p.y));
    // The record's first field is v: an upright plane point x = 30, y = 40 becomes v = 40, h = 30.
    return c->upright ? LargePointRec{y, x} : LargePointRec{x, y};
}

}  // namespace

// A cubic Bezier leaves its start along a third of the derivative there and arrives likewise: a
// start at h = 300 with a derivative of 90 puts the first control at 330. The derivative is not
// scaled, so a segment counts as one unit of the parameter. Note that end comes before start in
// the arguments.
void DoBC(CurveContextRec* context, const CurveNodeRec* end, const CurveNodeRec* start, LargePointRec* first,
          LargePointRec* second)
{
    // The coordinate that carries the data's X takes dXdt, the other dYdt.
    const bool xHorizontal = context->upright != 0;
    const double startH = xHorizontal ? start->dXdt : start->dYdt, startV = xHorizontal ? start->dYdt : start->dXdt;
    const double endH = xHorizontal ? end->dXdt : end->dYdt, endV = xHorizontal ? end->dYdt : end->dXdt;
    first->h = TruncLarge(std::trunc(start->point.h + startH / 3));
    first->v = TruncLarge(std::trunc(start->point.v + startV / 3));
    second->h = TruncLarge(std::trunc(end->point.h - endH / 3));
    second->v = TruncLarge(std::trunc(end->point.v - endV / 3));
}

// The control beside the vertical end goes straight up or down by a third of the rise; the other
// lies on the finite tangent, a third of the rise short of its node. From (0, 0) to (30, 90),
// vertical at the start and slope 3 at the end: first is (0, 30) and second is (30 - 90 / 9, 60) =
// (20, 60).
void OneVerticalTangent(CurveContextRec* context, const CurveNodeRec* end, const CurveNodeRec* start,
                        bool startVertical, LargePointRec* first, LargePointRec* second)
{
    const Plane p0 = ToPlane(context, start->point), p3 = ToPlane(context, end->point);
    const double rise = p3.y - p0.y;
    if (startVertical) {
        *first = FromPlane(context, {p0.x, p0.y + rise / 3});
        *second = FromPlane(context, {p3.x - rise / (3 * end->slope), p0.y + 2 * rise / 3});
    } else {
        *first = FromPlane(context, {p0.x + rise / (3 * start->slope), p0.y + rise / 3});
        *second = FromPlane(context, {p3.x, p0.y + 2 * rise / 3});
    }
}

void ComputeControls(CurveContextRec* context, const CurveNodeRec* end, const CurveNodeRec* start,
                     LargePointRec* first, LargePointRec* second)
{
    if (IsParametric(context)) {
        DoBC(context, end, start, first, second);
        return;
    }
    // The thirds rule below multiplies by the slope, so an end without a finite slope has to be
    // sorted out first.
    const bool startFinite = Finite(start->slope), endFinite = Finite(end->slope);
    const Plane p0 = ToPlane(context, start->point), p3 = ToPlane(context, end->point);
    if (!startFinite && !endFinite) {
        // No tangent at either end: the straight segment's thirds.
        *first = FromPlane(context, {p0.x + (p3.x - p0.x) / 3, p0.y + (p3.y - p0.y) / 3});
        *second = FromPlane(context, {p0.x + 2 * (p3.x - p0.x) / 3, p0.y + 2 * (p3.y - p0.y) / 3});
        return;
    }
    if (!startFinite || !endFinite) {
        OneVerticalTangent(context, end, start, !startFinite, first, second);
        return;
    }
    // Each control lies a third of the way along x on the tangent of its own end: with d = 30 and
    // a start slope of 2, first is 10 along and 20 up from the start.
    const double d = p3.x - p0.x;
    *first = FromPlane(context, {p0.x + d / 3, p0.y + start->slope * d / 3});
    *second = FromPlane(context, {p3.x - d / 3, p3.y - end->slope * d / 3});
    const Plane a = ToPlane(context, *first), b = ToPlane(context, *second);
    // Controls with equal x have no quotient; one above the limit is put in so that they count as
    // too steep.
    const double m = a.x == b.x ? kCurveSteepest + 1 : std::fabs((b.y - a.y) / (b.x - a.x));
    if (m > kCurveSteepest) {
        // Too steep to bend smoothly: both controls at one height, on the vertical coordinate.
        if (end->point.v < start->point.v)
            first->v = second->v;
        else
            second->v = first->v;
    }
}

// n nodes give n - 1 records, record i belonging to the segment from node i to node i + 1.
// MergeNodesControls relies on that numbering, so the nodes must not change between the two calls.
OSErr DoControls(CurveContextRec* context)
{
    CurveContextRec& c = *context;
    const int32_t n = ItemCount<CurveNodeRec>(c.nodes);
    for (int32_t i = 1; i < n; ++i) {
        // Both nodes are copied, not pointed at, so the append below cannot disturb them.
        const CurveNodeRec start = Items<CurveNodeRec>(c.nodes)[i - 1], end = Items<CurveNodeRec>(c.nodes)[i];
        CurveControlRec controls{};
        ComputeControls(&c, &end, &start, &controls.first, &controls.second);
        if (OSErr err = FillHandle(&c.controls, &controls, sizeof controls))
            return err;
    }
    return 0;
}

OSErr MergeNodesControls(CurveContextRec* context, int32_t first, int32_t last)
{
    CurveContextRec& c = *context;
    const int32_t n = ItemCount<CurveNodeRec>(c.nodes);
    const int32_t item = OpenPolyListItem();
    if (item < 0)
        return kChartErrNoMemory;
    c.polyRef = item;
    bool ok = true;
    for (int32_t i = first; i <= last && i < n && ok; ++i) {
        const CurveNodeRec node = Items<CurveNodeRec>(c.nodes)[i];
        // Node i takes its incoming control from the segment before it and its outgoing one from
        // the segment after it. The ends of the range repeat the anchor, so nodes 0 to 2 give nine
        // points, and a range inside the curve uses no control from outside itself.
        const LargePointRec in = i == first ? node.point : Items<CurveControlRec>(c.controls)[i - 1].second;
        const LargePointRec out = i == last || i == n - 1 ? node.point : Items<CurveControlRec>(c.controls)[i].first;
        ok = AddPolyListItem(in.v, in.h) == 0 && AddPolyListItem(node.point.v, node.point.h) == 0 &&
             AddPolyListItem(out.v, out.h) == 0;
    }
    // The item is closed even when a point was refused, so that it is not left open in the list.
    const int32_t count = ClosePolyListItem();
    if (!ok)
        return kChartErrNoMemory;
    return count == 0 ? OSErr(kCurveErrCannot) : OSErr(0);
}
