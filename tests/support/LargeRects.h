// LargeRects.h - large-coordinate rectangles in tests: R spells one out as (top, left, bottom, right) for
// EXPECT_EQ, Pts makes one from whole points.
#pragma once

#include "drawing/core/LargeCoords.h"

#include <array>
#include <cstdint>

namespace test_support {

inline std::array<int32_t, 4> R(const LargeRectRec& r)
{
    return {r.top, r.left, r.bottom, r.right};
}

inline LargeRectRec Pts(int32_t top, int32_t left, int32_t bottom, int32_t right)
{
    LargeRectRec r;
    SetLRect(&r, top * kLargeUnitsPerPoint, left * kLargeUnitsPerPoint, bottom * kLargeUnitsPerPoint,
             right * kLargeUnitsPerPoint);
    return r;
}

}  // namespace test_support
