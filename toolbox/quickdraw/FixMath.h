// FixMath.h - fixed-point arithmetic: Fixed (16.16) and Fract (2.30) numbers.
//
// Overflow saturates as the platform's routines do: a result too large for the format is the largest
// value of the sign (0x7FFFFFFF or -0x7FFFFFFF - 1), and a division by zero gives the largest value of
// the dividend's sign.
#pragma once

#include "toolbox/Types.h"

constexpr Fixed fixed1 = 0x00010000;
constexpr Fract fract1 = 0x40000000;

Fixed FixRatio(int16_t numer, int16_t denom);
Fixed FixMul(Fixed a, Fixed b);
Fixed FixDiv(Fixed a, Fixed b);
int16_t FixRound(Fixed x);           // to the nearest integer, halves away from zero for positives
double Fix2X(Fixed x);
Fixed X2Fix(double x);
Fixed Long2Fix(int32_t x);
int32_t Fix2Long(Fixed x);           // rounded, as FixRound
Fract FracSqrt(Fract x);             // x taken as an unsigned 2.30 value
Fract FracMul(Fract a, Fract b);
Fract FracDiv(Fract a, Fract b);
Fract FracCos(Fixed radians);
Fract FracSin(Fixed radians);
Fract Fix2Frac(Fixed x);
Fixed Frac2Fix(Fract x);
double Frac2X(Fract x);
Fract X2Frac(double x);
