// LeastSquares.h - linear least squares solved stably: the Householder QR factorisation of a design matrix
// whose columns are first scaled to unit length (by powers of two, so the scaling itself is exact), the
// reflections applied with long double accumulation, the solution improved once by the residuals of the
// original columns computed in long double. The curve fits solve every linear least-squares problem here
// rather than by normal equations, which square the condition number and lose the digits reference data
// certify.
//
// | function          | status | built by |
// |-------------------|--------|----------|
// | SolveLeastSquares | built  |          |
#pragma once

#include "toolbox/Types.h"

#include <cstdint>

// A column whose distance from the span of the columns before it (all of unit length) is at or below this,
// scaled by sqrt(rows), counts as dependent on them: the problem has no unique solution.
constexpr double kLeastSquaresRankTolerance = 1e-13;

enum : int16_t {
    kLeastSquaresRankDeficient = 1,   // a column depends on the others (or is zero); the solution is not unique
};

// Makes column j of the design matrix again into out (its rows values, as first given). The columns are asked for
// in order, 0 to columns - 1, into the same out: when column j is asked for, out holds column j - 1.
using LeastSquaresColumnProc = void (*)(int32_t j, double* out, void* user);

// The least-squares solution c of A c ~ y for rows x columns A, given column by column in design (column j at
// design + j * rows; the array is overwritten). coefficients receives the columns values of c. When fitted is
// given it receives A c (rows values); when covariance is given it receives (A^T A)^-1, columns x columns, row
// by row. The refinement needs the original columns: with column given it makes them again one at a time,
// else a copy of the whole matrix is kept. 0, kLeastSquaresRankDeficient (the values are still filled, and are
// not to be trusted), or the memory error of the work arrays (nothing filled). Needs rows >= columns >= 1.
int16_t SolveLeastSquares(int32_t rows, int32_t columns, double* design, const double* y, long double* coefficients,
                          long double* fitted = nullptr, long double* covariance = nullptr,
                          LeastSquaresColumnProc column = nullptr, void* user = nullptr);
