// ChartNumerics.h - the chart engine's small numeric routines: tolerant comparison of doubles, rounding
// to an axis step, logarithms that follow an axis's logarithmic flag, an integer square root, and the
// chart types that can draw pictographs.
//
// | function                             | status                                   | built by     |
// |--------------------------------------|------------------------------------------|--------------|
// | LongMin ... AddLengthToLargeVector,  | built                                    |              |
// | Log10ByAxis, Pow10ByAxis             |                                          |              |
// | SetLCSTickList, GetLCSTickList       | built in TickLists.h, beside the tick    |              |
// |                                      | list they read                           |              |
//
// Tolerances: relative 1e-8 (IsClose, CorrectNearZero); absolute 1e-300 (the zero test of IsClose, the
// smallest usable step of CloseCeiling and CloseFloor); 0.01, the share of the reference under which
// CorrectNearZero takes a value for zero.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "drawing/core/LargeCoords.h"

#include <cstdint>

constexpr double dcZero = 0.0;
constexpr double dcOne = 1.0;
constexpr double dcTen = 10.0;

constexpr double kCloseRelative = 1e-8;   // relative tolerance of IsClose and CorrectNearZero
constexpr double kCloseZero = 1e-300;     // below this a value counts as zero, a step as unusable

int32_t LongMin(int32_t a, int32_t b);
int32_t LongMax(int32_t a, int32_t b);
double DblAbs(double x);

// 1 when a is within a relative 1e-8 of b; when b is 0, 1 when |a| < 1e-300. A NaN on either side gives 0.
int16_t IsClose(double a, double b);

// The least multiple of step at or above value, where a multiple within IsClose of the value counts as
// reaching it; *count receives the multiple's number (result = count x step). A step below 1e-300 gives
// 0.0 and leaves *count alone. A count beyond int16 (or a value or step that is not finite) gives NaN and
// leaves *count alone: the axis scaling that asked cannot be done.
double CloseCeiling(double value, double step, int16_t* count);
// The greatest multiple of step at or below value, where a quotient within IsClose of the next whole
// number counts as reaching it; *count and the failures as for CloseCeiling.
double CloseFloor(double value, double step, int16_t* count);

// With the axis record's logarithmic flag (kAxisFlagLog) set, *value becomes its base-10 logarithm
// (chLog10), or 10 to its power; otherwise it is left.
void Log10ByAxis(double* value, const AxisRec* axis);
void Pow10ByAxis(double* value, const AxisRec* axis);
// log10(x) for x > 0; +infinity for x <= 0.
double chLog10(double x);

// Sets *value to 0.0 when |value| < 1e-8 and |value| < |0.01 x reference|: a tick value that ought to be
// zero (0.1 + 0.2 - 0.3) then prints as 0.
void CorrectNearZero(double* value, double reference);

// The square root of n rounded to the nearest whole number; 0 for 0, 65536 for 0xFFFFFFFF.
uint32_t LongSqrt(uint32_t n);

// 1 when exactly one of a and b is non-zero.
int16_t eor(int16_t a, int16_t b);

// 1 for the chart types that can draw pictographs (their ticks are kept as large coordinates).
int16_t IsPictoChartType(int16_t chartType);

// Lengthens the vector from start to *end by length large-coordinate units, moving *end; worked in whole
// points, so the result lies on whole points. Start and end within one point of each other: *end is left.
void AddLengthToLargeVector(LargePointRec start, LargePointRec* end, int32_t length);
