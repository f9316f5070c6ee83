// CompMath.cpp - word-wise 64-bit arithmetic on CompRec and the integer power by squaring.
#include "core/CompMath.h"

#include <cmath>

namespace {

// Going through uint32_t keeps the sign bits of a negative hi out of the shift; lo is unsigned, so
// the OR cannot smear ones over the high word.
int64_t ToInt64(CompRec a) { return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(a.hi)) << 32) | a.lo); }

CompRec FromInt64(int64_t v)
{
    uint64_t u = static_cast<uint64_t>(v);
    return {static_cast<int32_t>(static_cast<uint32_t>(u >> 32)), static_cast<uint32_t>(u)};
}

}  // namespace

// The high word carries the sign extension: -5 becomes {-1, 0xFFFFFFFB}.
CompRec longToComp(int32_t n) { return {n < 0 ? -1 : 0, static_cast<uint32_t>(n)}; }

int16_t compZeroComp(CompRec a)
{
    if (a.hi < 0)
        return -1;
    return (a.hi == 0 && a.lo == 0) ? 0 : 1;
}

// Low words compare unsigned even for negatives: -2 is {-1, 0xFFFFFFFE}, below -1 at {-1,
// 0xFFFFFFFF}.
int16_t compLessThan(CompRec a, CompRec b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; }
int16_t compLessThanEqual(CompRec a, CompRec b) { return a.hi != b.hi ? a.hi < b.hi : a.lo <= b.lo; }

CompRec compSub(CompRec a, CompRec b)
{
    uint32_t lo = a.lo - b.lo;
    // {1, 0} minus {0, 1} wraps lo to 0xFFFFFFFF and borrows, leaving hi 0.
    uint32_t borrow = a.lo < b.lo ? 1 : 0;
    return {static_cast<int32_t>(static_cast<uint32_t>(a.hi) - static_cast<uint32_t>(b.hi) - borrow), lo};
}

CompRec compNegate(CompRec a)
{
    uint32_t hi = 0u - static_cast<uint32_t>(a.hi);
    if (a.lo != 0)
        hi -= 1;
    return {static_cast<int32_t>(hi), 0u - a.lo};
}

CompRec longToCompMultiply(int32_t a, int32_t b)
{
    bool negative = (a < 0) != (b < 0);
    // Unsigned magnitudes let INT32_MIN become 0x80000000 without overflow.
    uint32_t ma = a < 0 ? 0u - static_cast<uint32_t>(a) : static_cast<uint32_t>(a);
    uint32_t mb = b < 0 ? 0u - static_cast<uint32_t>(b) : static_cast<uint32_t>(b);
    uint32_t ah = ma >> 16, al = ma & 0xFFFF, bh = mb >> 16, bl = mb & 0xFFFF;
    // Products of 16-bit halves fit in 32 bits. t gathers bits 16-31 and u bits 32-47, each
    // passing its carry upward. 65536 x 65536 has only p3 = 1, so u = 1 and the result is {1, 0}.
    uint32_t p0 = al * bl, p1 = ah * bl, p2 = al * bh, p3 = ah * bh;
    uint32_t t = (p0 >> 16) + (p1 & 0xFFFF) + (p2 & 0xFFFF);
    uint32_t u = (t >> 16) + (p1 >> 16) + (p2 >> 16) + (p3 & 0xFFFF);
    CompRec r;
    r.lo = ((t & 0xFFFF) << 16) | (p0 & 0xFFFF);
    r.hi = static_cast<int32_t>(((((u >> 16) + (p3 >> 16)) & 0xFFFF) << 16) | (u & 0xFFFF));
    return negative ? compNegate(r) : r;
}

int16_t compDivideIsInZeroToOne(CompRec a, CompRec b)
{
    // No division is needed: with equal signs the quotient is in range when |a| <= |b|, so -3 and
    // -5 compare as 3 <= 5.
    if ((a.hi < 0) != (b.hi < 0))
        return 0;
    if (a.hi < 0)
        a = compNegate(a);
    if (b.hi < 0)
        b = compNegate(b);
    return compLessThanEqual(a, b);
}

double compToDouble(CompRec a) { return static_cast<double>(ToInt64(a)); }

CompRec doubleToComp(double d)
{
    // Out-of-range values and NaN saturate rather than invoking an undefined conversion.
    if (std::isnan(d))
        return {0, 0};
    // This literal rounds to 2^63 as a double, the first value too large for int64_t, hence >=.
    if (d >= 9223372036854775807.0)
        return FromInt64(INT64_MAX);
    if (d <= -9223372036854775808.0)
        return FromInt64(INT64_MIN);
    return FromInt64(static_cast<int64_t>(d));
}

void IPower(double* x, const int32_t* n)
{
    if (*n == 0) {
        *x = 1.0;
        return;
    }
    // A negative exponent inverts the base once, then runs the same loop.
    double base = *n > 0 ? *x : 1.0 / *x;
    uint32_t m = *n > 0 ? static_cast<uint32_t>(*n) : 0u - static_cast<uint32_t>(*n);
    double result = 1.0;
    // One round per bit of m: for 10 (binary 1010) the result collects x^2 and x^8.
    while (m != 0) {
        if (m & 1)
            result = base * result;
        base = base * base;
        m >>= 1;
    }
    *x = result;
}
