// ArcGeometry.cpp - arc boxes and arc Bezier handles.
#include "drawing/elements/ArcGeometry.h"

#include "chart/types2d/DrawSlice.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// Out-of-range values saturate at the 32-bit limits instead of wrapping to the other sign.
int32_t Clamp32(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

void ArcToLRect(int32_t v, int32_t h, int32_t rv, int32_t rh, LargeRectRec* out)
{
    // The sums are formed in 64 bits, so a centre near the edge of the range still gives an
    // ordered box. Centre v 100 with rv 30 gives top 70 and bottom 130.
    out->top = Clamp32(int64_t(v) - rv);
    out->bottom = Clamp32(int64_t(v) + rv);
    out->left = Clamp32(int64_t(h) - rh);
    out->right = Clamp32(int64_t(h) + rh);
}

Handle MakeArcBezier(ElementRec* element)
{
    if (!element)
        return nullptr;
    const int32_t* d = element->typeData;
    LargeRectRec box;
    // Widening before llabs gives the smallest 32-bit radius a positive value, which Clamp32
    // lowers to 2147483647.
    ArcToLRect(element->origin.v, element->origin.h, Clamp32(std::llabs(int64_t(d[kArcVRadius]))),
               Clamp32(std::llabs(int64_t(d[kArcHRadius]))), &box);
    // Stored angles 76800 and 7680 run from 7680 to 76800.
    int32_t from = std::min(d[kArcStartAngle], d[kArcEndAngle]);
    int64_t to = std::max(d[kArcStartAngle], d[kArcEndAngle]);
    to = std::min<int64_t>(to, int64_t(from) + kFullTurn);   // one turn already draws the whole ellipse
    if (to > std::numeric_limits<int32_t>::max())
        return nullptr;
    return CalcDrawSlice(&box, from, static_cast<int32_t>(to), kQuarterTurn);
}
