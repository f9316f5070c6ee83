// PolygonInside.h - whether a point lies inside a polygon of large coordinates (even-odd rule), for tests
// that sample the bands and cells a chart fills.
#pragma once

#include "drawing/core/LargeCoords.h"

#include <vector>

namespace test_support {

inline bool InsidePolygon(const std::vector<LargePointRec>& poly, double v, double h)
{
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const double vi = poly[i].v, hi = poly[i].h, vj = poly[j].v, hj = poly[j].h;
        if ((vi > v) != (vj > v) && h < (hj - hi) * (v - vi) / (vj - vi) + hi)
            in = !in;
    }
    return in;
}

}  // namespace test_support
