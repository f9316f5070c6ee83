// NumericRoutines.h - small numeric routines shared by the formula engine and the rest of the program: the
// classification of special doubles.
//
// | function                                  | status  | built by                               |
// |-------------------------------------------|---------|----------------------------------------|
// | NaNCheck, PNaNCheck                       | built   |                                        |
// | str2ext, str2short, CIntcmp, PIntcmp      | built   |                                        |
// | CSC ... SQUARE, Nan, TRUNCATE, ROUND      | built   |                                        |
// | TenPower, IntExp, DoubleToWide, WideToDouble, DateRecToDouble, DoubleToDateRec, ZeroDateRec | built, in formula/DateRoutines.h | |
// | PFullNaNCheck, WKSAdjust, MyUprString, Intcmp, AppendHandle, SmallMove, TermCheck | built |          |
#pragma once

#include "toolbox/memory/Handles.h"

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

// Reads a decimal number from the front of text: sign, digits, the locale's decimal separator, digits, an
// exponent. The first locale separator (when it is not ".") is replaced by "." in place. Only this syntax is a
// number: "inf", "nan" and "0x10" are not. -1 when no number was read; else the count of characters after it
// (0 when the whole text is the number).
int16_t str2ext(char* text, double* value);
// str2ext's result when not 0; 1 for a value beyond +-32,767; else the value truncated toward zero and 0.
int16_t str2short(char* text, int16_t* value);
// 0 when two texts are identical under the system script's rules, else their order (-1 or 1).
int16_t CIntcmp(const char* a, const char* b);
int16_t PIntcmp(const unsigned char* a, const unsigned char* b);   // length-prefixed

// The reciprocal trigonometric and hyperbolic functions and their inverses (radians), and x squared.
double CSC(double x);
double SEC(double x);
double COT(double x);
double ACSC(double x);
double ASEC(double x);
double ACOT(double x);
double CSCH(double x);
double SECH(double x);
double COTH(double x);
double ACSCH(double x);
double ASECH(double x);   // NaN for x <= 0 or x > 1
double ACOTH(double x);   // NaN for |x| <= 1
double SQUARE(double x);
double Nan(int16_t code);   // a quiet NaN; the code does not change the value
double TRUNCATE(double x);  // toward zero
double ROUND(double x);     // to the nearest integer, halves away from zero
int16_t PFullNaNCheck(const double* value);   // 0 finite, 1 NaN, 256 / -256 an infinity
// Rounds *value in place to 13 - e decimals, e the rounded decimal exponent (about 14 significant digits), as
// numbers read from spreadsheet files are kept; NaN, infinities and 0 stay.
void WKSAdjust(double* value);
char* MyUprString(char* text);   // a-z to A-Z in place; the address of the terminating NUL
int16_t Intcmp(const char* a, int16_t aLength, const char* b, int16_t bLength);   // as CIntcmp
// Appends source's bytes to destination: 0, or 2 when it cannot grow (destination unchanged).
int16_t AppendHandle(Handle destination, Handle source);
// Copies n bytes one at a time, first to last; the count copied (0 for n <= 0).
int16_t SmallMove(const void* source, void* destination, int16_t n);
// The user-cancel poll of long loops: 1 when Command-period is held; looks at the keyboard at most once a
// second while nothing is pressed.
int16_t TermCheck();
extern uint32_t TermCheckSaveTicks;
