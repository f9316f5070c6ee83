// FixMath.cpp - Fixed (16.16) and Fract (2.30) arithmetic with saturation.
#include "toolbox/quickdraw/FixMath.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Clamps a 64-bit intermediate to the 32-bit range, so an oversized result keeps its sign instead
// of wrapping.
int32_t Saturate(int64_t v)
{
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

// a * b / 2^shift, rounded to nearest.
int32_t MulShift(int32_t a, int32_t b, int shift)
{
    // Widened before multiplying: the product is at most 2^62 in size, which leaves room to add
    // half.
    int64_t p = static_cast<int64_t>(a) * b;
    int64_t half = int64_t(1) << (shift - 1);
    // A negative product is negated, rounded and negated back, so halves go away from zero on both
    // sides: p = -32768 with shift 16 gives -1, where a plain shift would give 0.
    return Saturate(p >= 0 ? (p + half) >> shift : -((-p + half) >> shift));
}

// a * 2^shift / b, rounded to nearest; b == 0 gives the largest value of a's sign.
int32_t DivShift(int32_t a, int32_t b, int shift)
{
    if (b == 0)
        return a < 0 ? INT32_MIN : INT32_MAX;
    int64_t n = static_cast<int64_t>(a) * (int64_t(1) << shift);
    int64_t q = n / b, r = n % b;
    // Division truncates towards zero, so a remainder of at least half the divisor moves q one
    // step outwards. The sign comes from the operands because q may be 0: n = -65536, b = 131072
    // gives q = 0, then -1.
    if (2 * llabs(r) >= llabs(static_cast<int64_t>(b)))
        q += ((n < 0) != (b < 0)) ? -1 : 1;
    return Saturate(q);
}

}  // namespace

Fixed FixRatio(int16_t numer, int16_t denom)
{
    return DivShift(numer, denom, 16);
}

Fixed FixMul(Fixed a, Fixed b)
{
    return MulShift(a, b, 16);
}

Fixed FixDiv(Fixed a, Fixed b)
{
    return DivShift(a, b, 16);
}

int16_t FixRound(Fixed x)
{
    return static_cast<int16_t>((static_cast<int64_t>(x) + 0x8000) >> 16);
}

double Fix2X(Fixed x)
{
    return x / 65536.0;
}

Fixed X2Fix(double x)
{
    return Saturate(std::llround(x * 65536.0));
}

Fixed Long2Fix(int32_t x)
{
    return Saturate(static_cast<int64_t>(x) << 16);
}

int32_t Fix2Long(Fixed x)
{
    return static_cast<int32_t>((static_cast<int64_t>(x) + 0x8000) >> 16);
}

Fract FracSqrt(Fract x)
{
    // x is unsigned 2.30; the root of v * 2^-30 is sqrt(v * 2^30) * 2^-30.
    uint64_t v = static_cast<uint32_t>(x);
    uint64_t n = v << 30;
    uint64_t r = static_cast<uint64_t>(std::sqrt(static_cast<long double>(n)));
    // The floating-point root is an estimate that may be off where long double is narrow; these
    // two loops make r the exact integer floor.
    while (r * r > n)
        --r;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    // The midpoint squared is r * r + r + 1/4, so a remainder above r means the root lies nearer r
    // + 1.
    if (n - r * r > r)   // round to nearest
        ++r;
    return static_cast<Fract>(static_cast<uint32_t>(r));
}

Fract FracMul(Fract a, Fract b)
{
    return MulShift(a, b, 30);
}

Fract FracDiv(Fract a, Fract b)
{
    return DivShift(a, b, 30);
}

Fract FracCos(Fixed radians)
{
    return X2Frac(std::cos(Fix2X(radians)));
}

Fract FracSin(Fixed radians)
{
    return X2Frac(std::sin(Fix2X(radians)));
}

Fract Fix2Frac(Fixed x)
{
    // Fract stops just short of 2, so a Fixed 2.0 (0x20000) shifts to 2^31 and saturates.
    return Saturate(static_cast<int64_t>(x) << 14);
}

Fixed Frac2Fix(Fract x)
{
    return static_cast<Fixed>((static_cast<int64_t>(x) + (1 << 13)) >> 14);
}

double Frac2X(Fract x)
{
    return x / 1073741824.0;
}

Fract X2Frac(double x)
{
    return Saturate(std::llround(x * 1073741824.0));
}
