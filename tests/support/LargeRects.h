// LargeRects.h - large-coordinate rectangles in tests: R spells one out as (top, left, bottom, right) for
// EXPECT_EQ, Pts makes one from whole points, ExpectNearRect compares two within a tolerance.
#pragma once

#include "drawing/core/LargeCoords.h"

#include <gtest/gtest.h>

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

// Bounds that went through an outline path carry the window conversions' rounding of up to 1/8 point.
constexpr int32_t kPathBias = 32;

inline void ExpectNearRect(const LargeRectRec& got, const LargeRectRec& want, int32_t tolerance = kPathBias)
{
    EXPECT_NEAR(got.top, want.top, tolerance);
    EXPECT_NEAR(got.left, want.left, tolerance);
    EXPECT_NEAR(got.bottom, want.bottom, tolerance);
    EXPECT_NEAR(got.right, want.right, tolerance);
}

}  // namespace test_support
