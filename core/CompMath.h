// CompMath.h - CompRec, an exact signed 64-bit integer as two 32-bit words, and integer powers of doubles.
//
// The three-dimensional geometry multiplies 32-bit coordinate differences and compares the products
// exactly; the formula engine raises doubles to integer powers.
//
// OFFSET SIZE FIELD
//    0     4  hi: signed high word
//    4     4  lo: unsigned low word      value = hi x 2^32 + lo (two's complement over 64 bits)
#pragma once

#include "toolbox/Types.h"

#pragma pack(push, 2)
struct CompRec {
    int32_t hi;
    uint32_t lo;
};
static_assert(sizeof(CompRec) == 8);
#pragma pack(pop)

CompRec longToComp(int32_t n);
int16_t compZeroComp(CompRec a);                  // -1, 0 or 1 by the sign of a
int16_t compLessThan(CompRec a, CompRec b);
int16_t compLessThanEqual(CompRec a, CompRec b);
CompRec compSub(CompRec a, CompRec b);            // modulo 2^64
CompRec compNegate(CompRec a);                    // modulo 2^64
CompRec longToCompMultiply(int32_t a, int32_t b); // exact
int16_t compDivideIsInZeroToOne(CompRec a, CompRec b);   // 1 when 0 <= a / b <= 1 (same signs)
double compToDouble(CompRec a);
CompRec doubleToComp(double d);                   // truncated toward zero
void IPower(double* x, const int32_t* n);         // *x = (*x)^(*n)
