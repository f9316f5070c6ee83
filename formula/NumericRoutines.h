// NumericRoutines.h - small numeric routines shared by the formula engine and the rest of the program: the
// classification of special doubles.
//
// | function                                  | status  | built by                               |
// |-------------------------------------------|---------|----------------------------------------|
// | NaNCheck, PNaNCheck                       | built   |                                        |
// | TenPower, IntExp, DoubleToWide, WideToDouble, DateRecToDouble, DoubleToDateRec, ZeroDateRec | built, in formula/DateRoutines.h | |
// | CSC ... SQUARE, Nan, TRUNCATE, ROUND, PFullNaNCheck, WKSAdjust, str2ext, str2short, |
// | MyUprString, CIntcmp, PIntcmp, Intcmp, AppendHandle, SmallMove, TermCheck | not yet | formula engine |
#pragma once

#include <cstdint>

// Class codes of a double.
enum : int16_t {
    kNaNCheckFinite = 0,
    kNaNCheckNaN = 1,              // any NaN, whatever its payload
    kNaNCheckPlusInfinity = 256,
    kNaNCheckMinusInfinity = -256,
};

int16_t NaNCheck(double value);
int16_t PNaNCheck(const double* value);   // the same for a double given by address
