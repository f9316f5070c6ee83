// DrawSlice.cpp - the arc outline of an ellipse in Bezier sections.
#include "chart/types2d/DrawSlice.h"

#include <cmath>

namespace {

LargePointRec Large(double v, double h)
{
    return {static_cast<int32_t>(std::lround(v)), static_cast<int32_t>(std::lround(h))};
}

}  // namespace

Handle CalcDrawSlice(const LargeRectRec* r, int32_t start, int32_t end, int32_t maxSection)
{
    if (end <= start || maxSection <= 0)
        return nullptr;
    int64_t sectionCount = (int64_t(end) - start + maxSection - 1) / maxSection;
    if (sectionCount > (int64_t(1) << 24))   // far beyond any real arc: refuse rather than allocate
        return nullptr;
    int32_t sections = static_cast<int32_t>(sectionCount);
    Handle arc = NewHandle(static_cast<Size>((2 + 3 * sections) * sizeof(LargePointRec)));
    if (!arc)
        return nullptr;
    double cv = (static_cast<double>(r->top) + r->bottom) / 2, ch = (static_cast<double>(r->left) + r->right) / 2;
    double rv = (static_cast<double>(r->bottom) - r->top) / 2, rh = (static_cast<double>(r->right) - r->left) / 2;
    auto angle = [](double a) { return a / 256.0 * M_PI / 180.0; };
    LargePointRec* out = reinterpret_cast<LargePointRec*>(*arc);
    out[0] = Large(cv, ch);
    double sweep = angle(double(end) - start) / sections;
    // Each section: the cubic with handles 4/3 tan(sweep / 4) of the tangent at either end.
    double k = 4.0 / 3.0 * std::tan(sweep / 4);
    for (int32_t s = 0; s < sections; ++s) {
        double a0 = angle(start) + s * sweep, a1 = a0 + sweep;
        double v0 = cv - rv * std::cos(a0), h0 = ch + rh * std::sin(a0);
        double v1 = cv - rv * std::cos(a1), h1 = ch + rh * std::sin(a1);
        int32_t i = 1 + 3 * s;
        if (s == 0)
            out[i] = Large(v0, h0);
        out[i + 1] = Large(v0 + k * rv * std::sin(a0), h0 + k * rh * std::cos(a0));
        out[i + 2] = Large(v1 - k * rv * std::sin(a1), h1 - k * rh * std::cos(a1));
        out[i + 3] = Large(v1, h1);
    }
    return arc;
}
