// RotatedLabels.cpp - turned label geometry.
#include "chart/engine/RotatedLabels.h"

#include "drawing/core/QuartzSwitch.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Truncation toward zero, held inside the int32 range (coordinates from documents can be anything).
int32_t ToInt32(double x)
{
    if (std::isnan(x))
        return 0;
    return int32_t(std::clamp(std::trunc(x), double(INT32_MIN), double(INT32_MAX)));
}

}  // namespace

double CleanValue(double x)
{
    return (x > -1e-6 && x < 1e-6) ? 0.0 : x;
}

int64_t ShiftRotatedLabel(const ShiftBlockRec* block)
{
    const double s = block->sine;
    const double c = block->cosine;
    const double hw = block->width / 2.0;
    const double hh = block->height / 2.0;
    const LargePointRec& a = block->lineStart;
    const LargePointRec& b = block->lineEnd;
    const LargePointRec& m = block->edgePoint;
    const LargePointRec& o = block->farPoint;

    // The half-extent of the box along the reference line's normal, in the label's turned frame.
    const bool vertical = a.h == b.h;
    const double k = vertical ? 0.0 : double(int64_t(b.v) - a.v) / double(int64_t(b.h) - a.h);
    double t = CleanValue(vertical ? -hw * c : hw * s - k * hw * c);
    double dx, dy;
    if (t != 0.0) {
        double u = vertical ? hh * s : hh * c + k * hh * s;
        const double f = std::sqrt(1.0 / (u * u + t * t));
        t *= f;
        u *= f;
        dx = hw * t * c - hh * u * s;
        dy = hw * t * s + hh * u * c;
    } else {
        dx = -hh * s;
        dy = hh * c;
    }

    // Point the offset away from M, comparing in whole points.
    const int64_t ah = (int64_t(o.h) - m.h) >> 8;
    const int64_t av = (int64_t(o.v) - m.v) >> 8;
    const int64_t ex = int64_t(ToInt32(dx)) >> 8;
    const int64_t ey = int64_t(ToInt32(dy)) >> 8;
    if ((ah + ex) * (ah + ex) + (av + ey) * (av + ey) > (ah - ex) * (ah - ex) + (av - ey) * (av - ey)) {
        dx = -dx;
        dy = -dy;
    }

    // In the label's own frame: the offset (p, q) and the direction (r, w) from O to M.
    const double mh = double(int64_t(m.h) - o.h);
    const double mv = double(int64_t(m.v) - o.v);
    const double p = CleanValue(dx * c + dy * s);
    const double q = CleanValue(dy * c - dx * s);
    const double r = CleanValue(mh * c + mv * s);
    const double w = CleanValue(mv * c - mh * s);

    double x, y;
    if (p == 0.0) {
        x = 0.0;
        y = q > 0 ? hh : -hh;
    } else if (q == 0.0) {
        y = 0.0;
        x = p > 0 ? hw : -hw;
    } else {
        const double sw = p > 0 ? hw : -hw;
        const double sh = q > 0 ? hh : -hh;
        if (r == 0.0) {
            x = sw;
            y = q;
        } else if (w == 0.0) {
            x = p;
            y = sh;
        } else {
            const double t1 = (sh - q) / w;
            const double t2 = (sw - p) / r;
            if (t1 > 0 && (t2 > t1 || t2 < 0)) {
                x = p + t1 * r;
                y = sh;
            } else {
                x = sw;
                y = q + t2 * w;
            }
        }
    }
    const int32_t v = ToInt32(-x * s - y * c);
    const int32_t h = ToInt32(-x * c + y * s);
    return int64_t((uint64_t(uint32_t(h)) << 32) | uint32_t(v));
}

OSErr GetRotatedPoly(LabelRotateRec* rotate)
{
    const LargePointRec& p1 = rotate->p1;
    const LargePointRec& p2 = rotate->p2;
    const LargePointRec& p3 = rotate->p3;
    // Wrapping sums: corners from a damaged element give a wrong polygon, never undefined arithmetic.
    const LargePointRec p4 = {int32_t(uint32_t(p2.v) + uint32_t(p3.v) - uint32_t(p1.v)),
                              int32_t(uint32_t(p2.h) + uint32_t(p3.h) - uint32_t(p1.h))};
    rotate->poly[0] = p3;
    rotate->poly[1] = p1;
    rotate->poly[2] = p2;
    rotate->poly[3] = p4;
    return noErr;
}

OSErr GetRotatedTransform(LabelRotateRec* rotate)
{
    // Whole points of text; a label below one point is taken as one point wide or high.
    const double w = std::max<int32_t>(1, rotate->width / 256);
    const double h = std::max<int32_t>(1, rotate->height / 256);
    const double descent = rotate->descent >> 8;
    const LargePointRec& p1 = rotate->p1;
    const LargePointRec& p2 = rotate->p2;
    const LargePointRec& p3 = rotate->p3;
    const double top = rotate->bounds.top;
    const double left = rotate->bounds.left;
    const double quartz = IsQuartzAvailable() ? -1.0 : 1.0;

    rotate->transform[0] = ToInt32((double(p2.h) - p1.h) / w);
    rotate->transform[1] = ToInt32(quartz * (double(p2.v) - p1.v) / w);
    rotate->transform[2] = ToInt32(quartz * (double(p3.h) - p1.h) / h);
    rotate->transform[3] = ToInt32((double(p3.v) - p1.v) / h);
    rotate->transform[4] = ToInt32(left + std::trunc((p1.h - left) + (h - descent) * (double(p3.h) - p1.h) / h));
    rotate->transform[5] = ToInt32(top + std::trunc((p1.v - top) + (h - descent) * (double(p3.v) - p1.v) / h));
    return noErr;
}
