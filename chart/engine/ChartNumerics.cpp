// ChartNumerics.cpp - tolerant comparison and step rounding, logarithms, the integer square root and the
// pictograph-capable chart types.
//
// CloseCeiling and CloseFloor round with a true ceiling and floor (a negative value rounds toward
// +infinity and -infinity, not toward zero) and compute the multiple's number as a double before it is
// checked against int16: a number that does not fit is a failure (NaN), never a wrapped count.
#include "chart/engine/ChartNumerics.h"

#include "chart/engine/ChartTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// The rounded square root of a 64-bit number: r with r*r <= n < (r+1)*(r+1), then one up when n lies
// past r*r + r (the half-way point (r + 1/2)^2 = r*r + r + 1/4 is never a whole number).
uint64_t RoundedSqrt(uint64_t n)
{
    uint64_t r = static_cast<uint64_t>(std::sqrt(static_cast<long double>(n)));
    while (r > 0 && r * r > n)
        --r;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    return n - r * r > r ? r + 1 : r;
}

// The multiple's number when it fits int16; false for anything else, NaN and infinities included.
bool FitsInt16(double multiple, int16_t* count)
{
    if (!(multiple >= std::numeric_limits<int16_t>::min() && multiple <= std::numeric_limits<int16_t>::max()))
        return false;
    *count = static_cast<int16_t>(multiple);
    return true;
}

}  // namespace

int32_t LongMin(int32_t a, int32_t b)
{
    return a < b ? a : b;
}

int32_t LongMax(int32_t a, int32_t b)
{
    return a > b ? a : b;
}

double DblAbs(double x)
{
    return x > 0 ? x : -x;
}

int16_t IsClose(double a, double b)
{
    if (b == 0)
        return DblAbs(a) < kCloseZero;
    return DblAbs((b - a) / b) < kCloseRelative;   // false for a NaN on either side
}

double CloseCeiling(double value, double step, int16_t* count)
{
    if (step < kCloseZero)
        return 0.0;
    double below = std::floor(value / step);
    double multiple = IsClose(below * step, value) ? below : below + 1;
    if (!FitsInt16(multiple, count))
        return std::numeric_limits<double>::quiet_NaN();
    return multiple * step;
}

double CloseFloor(double value, double step, int16_t* count)
{
    if (step < kCloseZero)
        return 0.0;
    double quotient = value / step;
    double below = std::floor(quotient);
    double multiple = IsClose(quotient - below, 1.0) ? below + 1 : below;
    if (!FitsInt16(multiple, count))
        return std::numeric_limits<double>::quiet_NaN();
    return multiple * step;
}

double chLog10(double x)
{
    if (x <= 0)
        return std::numeric_limits<double>::infinity();
    return std::log10(x);
}

void Log10ByAxis(double* value, const AxisRec* axis)
{
    if (axis->flags & kAxisFlagLog)
        *value = chLog10(*value);
}

void Pow10ByAxis(double* value, const AxisRec* axis)
{
    if (axis->flags & kAxisFlagLog)
        *value = std::pow(dcTen, *value);
}

void CorrectNearZero(double* value, double reference)
{
    if (DblAbs(*value) < kCloseRelative && DblAbs(*value) < DblAbs(0.01 * reference))
        *value = 0.0;
}

uint32_t LongSqrt(uint32_t n)
{
    return static_cast<uint32_t>(RoundedSqrt(n));
}

int16_t eor(int16_t a, int16_t b)
{
    return (a != 0) != (b != 0);
}

int16_t IsPictoChartType(int16_t chartType)
{
    switch (chartType) {
    case kChartTypeBar: case kChartTypeColumn: case kChartTypeLine: case kChartTypeArea: case kChartTypeScatter:
    case kChartTypeHiLo: case kChartTypeStep: case kChartTypeStackedBar: case kChartTypeStackedColumn:
    case kChartTypeRange: case kChartTypeXYZContourLine: case kChartTypeScatter1XnY: case kChartTypeScatterLine:
    case kChartTypeScatterLine1XnY: case kChartTypeXYZContourFill: case kChartTypeContourLine:
    case kChartTypeContourFill: case kChartTypeBubble: case kChartTypeHistogram: case kChartTypeBox:
    case kChartTypePareto: case kChartTypeOgive: case kChartTypeIntensityScatter: case kChartTypePairedIntensityScatter:
        return 1;
    default:
        return chartType >= kChartTypeQCXBar && chartType <= kChartTypeFloatingStackedBar;
    }
}

void AddLengthToLargeVector(LargePointRec start, LargePointRec* end, int32_t length)
{
    // Whole points; 64-bit throughout, since a difference of 2^23 points squares past 32 bits.
    int64_t sv = start.v >> 8, sh = start.h >> 8;
    int64_t dv = (end->v >> 8) - sv, dh = (end->h >> 8) - sh;
    if (dv == 0 && dh == 0)
        return;
    int64_t l = static_cast<int64_t>(RoundedSqrt(static_cast<uint64_t>(dv * dv + dh * dh)));
    int64_t grown = l + length / 256;
    auto place = [](int64_t from, int64_t d, int64_t grown, int64_t l) {
        int64_t at = (from + d * grown / l) * 256;
        return static_cast<int32_t>(std::clamp<int64_t>(at, std::numeric_limits<int32_t>::min(),
                                                         std::numeric_limits<int32_t>::max()));
    };
    end->v = place(sv, dv, grown, l);
    end->h = place(sh, dh, grown, l);
}
