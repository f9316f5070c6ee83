// Bezier.cpp - weight tables and the flattening of segments into polygons, Quartz paths and lines.
#include "drawing/core/Bezier.h"

#include "drawing/core/PolyList.h"
#include "drawing/core/graphics/Dashes.h"
#include "toolbox/quickdraw/FixMath.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <vector>

// Flattens cubic Bezier segments by summing the four control points with weights read from tables.
// SetupBeziers must run before the Build functions, which draw nothing while a table they need is
// missing. BuildBezier and BuildBezierLine use the piece count chosen in CurrentWeights, while
// BuildCGBezier stays at 80. They compute into an 81-point buffer, enough for the largest record
// here (80 pieces plus the end point).
BezierWeightRec TenWeight = {10, nullptr, nullptr};
BezierWeightRec TwentyWeight = {20, nullptr, nullptr};
BezierWeightRec FortyWeight = {40, nullptr, nullptr};
BezierWeightRec EightyWeight = {80, nullptr, nullptr};
BezierWeightRec* CurrentWeights = &FortyWeight;

namespace {

// A weighted sum of 16.16 weights and 16-bit coordinates, rounded to an integer. The sum is taken in
// 64 bits: the weights add up to 1.0, so the result lies within the coordinates' range.
int16_t WeightedRound(Fixed a, int16_t p0, Fixed b, int16_t p1, Fixed c, int16_t p2, Fixed d, int16_t p3)
{
    int64_t sum = int64_t(a) * p0 + int64_t(b) * p1 + int64_t(c) * p2 + int64_t(d) * p3;
    sum = std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX);
    return FixRound(static_cast<Fixed>(sum));
}

}  // namespace

void SetupBezier(BezierWeightRec* record)
{
    int16_t n = record->n;
    // Only missing tables are allocated, so a second call refills the existing ones without losing
    // memory.
    if (!record->A)
        record->A = reinterpret_cast<Fixed*>(NewPtr((n + 1) * sizeof(Fixed)));
    if (!record->B)
        record->B = reinterpret_cast<Fixed*>(NewPtr((n + 1) * sizeof(Fixed)));
    if (!record->A || !record->B)
        return;
    // The end weights are written exactly; the inner ones come from fixed-point products. For n =
    // 40 and i = 20, t is 0.5, A is 0.125 and B is 0.375, and the mirrored pair brings the sum to
    // 1.
    record->A[0] = fixed1;
    record->B[0] = 0;
    for (int16_t i = 1; i < n; ++i) {
        Fixed t = FixRatio(i, n);
        Fixed u = fixed1 - t;
        record->A[i] = FixMul(u, FixMul(u, u));
        record->B[i] = 3 * FixMul(t, FixMul(t - fixed1, t - fixed1));
    }
    record->A[n] = 0;
    record->B[n] = 0;
}

void SetupBeziers()
{
    SetupBezier(&TwentyWeight);
    SetupBezier(&FortyWeight);
    SetupBezier(&EightyWeight);
    // The ten-piece fallback is filled too, so that choosing it never flattens with missing tables.
    SetupBezier(&TenWeight);
    SetCurrentBezierWeight(40);
}

void SetCurrentBezierWeight(int16_t n)
{
    // A count other than 20, 40 or 80 falls back to ten pieces.
    CurrentWeights = n == 20 ? &TwentyWeight : n == 40 ? &FortyWeight : n == 80 ? &EightyWeight : &TenWeight;
}

BezierWeightRec* GetCurrentWeights() { return CurrentWeights; }

// The caller must have checked that both tables exist. The end points are copied, not computed, so
// neighbouring segments meet exactly whatever the rounding of the weights.
void ComputeSegments(Point p0, Point p1, Point p2, Point p3, Point* out, const BezierWeightRec* r)
{
    int16_t n = r->n;
    out[0] = p0;
    for (int16_t i = 1; i < n; ++i) {
        out[i].v = WeightedRound(r->A[i], p0.v, r->B[i], p1.v, r->B[n - i], p2.v, r->A[n - i], p3.v);
        out[i].h = WeightedRound(r->A[i], p0.h, r->B[i], p1.h, r->B[n - i], p2.h, r->A[n - i], p3.h);
    }
    out[n] = p3;
}

void CGComputeCGSegments(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
                         CGPoint* out, const BezierWeightRec* r)
{
    int16_t n = r->n;
    out[0] = {x0, y0};
    for (int16_t i = 1; i < n; ++i) {
        double a = Fix2X(r->A[i]);
        double b = Fix2X(r->B[i]);
        double c = Fix2X(r->B[n - i]);
        double d = Fix2X(r->A[n - i]);
        out[i] = {a * x0 + b * x1 + c * x2 + d * x3, a * y0 + b * y1 + c * y2 + d * y3};
    }
    out[n] = {x3, y3};
}

void BuildBezier(Point p0, Point p1, Point p2, Point p3)
{
    const BezierWeightRec* r = CurrentWeights;
    if (!r->A || !r->B)
        return;
    Point out[81];
    ComputeSegments(p0, p1, p2, p3, out, r);
    // Both end points are added, so when segments follow each other their shared anchor goes in
    // twice.
    for (int16_t i = 0; i <= r->n; ++i)
        PolyPoint(out[i]);
}

void BuildCGBezier(CGContextRef context, const Rect* portRect, double x0, double y0, double x1, double y1,
                   double x2, double y2, double x3, double y3)
{
    if (!EightyWeight.A || !EightyWeight.B)
        return;
    CGPoint out[81];
    CGComputeCGSegments(x0, y0, x1, y1, x2, y2, x3, y3, out, &EightyWeight);
    // Quartz counts y upwards, so y is flipped within the port's height: 20 in a port 500 high
    // becomes 480. The move starts a new subpath for each segment.
    double height = portRect->bottom - portRect->top;
    CGContextMoveToPoint(context, out[0].x, height - out[0].y);
    for (int i = 1; i <= 80; ++i)
        CGContextAddLineToPoint(context, out[i].x, height - out[i].y);
}

void BuildBezierLine(DocWindow window, ElementRec* element, int16_t dashed, Point p0, Point p1, Point p2, Point p3)
{
    const BezierWeightRec* r = CurrentWeights;
    if (!r->A || !r->B)
        return;
    Point out[81];
    ComputeSegments(p0, p1, p2, p3, out, r);
    auto toLarge = [&](Point p) {
        LargePointRec l;
        // Only dashed pieces use this conversion. When printing, the point is scaled to large
        // coordinates and shifted by the print origin and offset instead of going through the
        // window's own mapping.
        if (IAmPrinting)
            l = {QDtoLCS(window, p.v) + PrintingOrigin.v - XPrintOffset.v,
                 QDtoLCS(window, p.h) + PrintingOrigin.h - XPrintOffset.h};
        else
            LocalToLarge(window, p, &l);
        return l;
    };
    for (int16_t k = 0; k < r->n; ++k) {
        if (dashed) {
            DashPolyLine(window, element, toLarge(out[k]), toLarge(out[k + 1]));
        } else {
            MoveTo(out[k].h, out[k].v);
            LineTo(out[k + 1].h, out[k + 1].v);
        }
    }
}
