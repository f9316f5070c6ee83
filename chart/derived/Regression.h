// Regression.h - the regression routines of the curve fits: the least-squares line with its coefficient of
// determination, the least-squares fit of a combination of basis functions, the general linear least-squares
// fit with a list of fitted parameters (1-based arrays, the others held at their values) and its covariance,
// error measures of a model, and the natural cubic spline.
//
// | function                                                  | status | built by |
// |-----------------------------------------------------------|--------|----------|
// | LinReg, RSquared, RSquaredZeroIntercept, Average          | built  |          |
// | MultipleLinReg, NMCLinearRegression                       | built  |          |
// | WeightedLinReg, AveError, MaxError, RMSError              | built  |          |
// | CreateCubicSpline, ComputeCubicSpline                     | built  |          |
//
// Numerics: sums are centred on the means (computed in two passes) and accumulated in long double, and the
// basis-function fits are solved by Householder QR (LeastSquares.h), never by normal equations. The results are
// those of the textbook formulas (the same line, coefficients, chi-square and statuses), to the digits the data
// allow. Degenerate data (a single abscissa, one point) give values that are not numbers, not a failure status:
// the line's callers test what they draw.
#pragma once

#include "chart/derived/Matrices.h"
#include "toolbox/Types.h"

#include <cstdint>

// The flag of LinReg that forces the line through the origin.
constexpr int16_t kLinRegThroughOrigin = -1;

// The least-squares line y = intercept + slope x through n points; answers R^2. throughOrigin equal to -1:
// slope = sum xy / sum x^2, intercept 0 and R^2 = 1 - sum (slope x - y)^2 / sum y^2 (taken about zero);
// otherwise the centred-sum slope and intercept and R^2 = 1 - sum (a + b x - y)^2 / sum (y - mean)^2.
// *status is always 0.
double LinReg(int16_t throughOrigin, double* intercept, double* slope, int32_t n, const double* x, const double* y,
              int16_t* status);
// R^2 of the line a + b x, about the mean of y, and about zero.
double RSquared(double a, double b, int32_t n, const double* x, const double* y);
double RSquaredZeroIntercept(double a, double b, int32_t n, const double* x, const double* y);
// The mean of n values (0 for none).
double Average(const double* values, int32_t n);

// The basis functions of MultipleLinReg: f(x).
using BasisFunction = double (*)(double x);
// Least squares over the m basis functions functions[0..m) (functions[0] is 1): coefficients[k] of f_k. *status:
// 0, 155 when the basis columns are dependent over the points (no unique fit), or a memory error.
void MultipleLinReg(double* coefficients, int16_t m, const BasisFunction* functions, int32_t n, const double* x,
                    const double* y, int16_t* status);

// The basis procedure of the general fit: values[1..m] = the m basis functions at x.
using BasisProcedure = void (*)(double x, double* values, int32_t m);
// The general linear least-squares fit of the model y = sum a[k] f_k(x) over points 1..n of x, y with standard
// deviations sigma (1-based arrays), parameters a[1..m] of which list[1..fitted] are fitted and the others held
// at their values. list is completed with the held parameters (in increasing order); covar (a matrix() of at
// least m x m) receives the covariance in the full parameter order, *chiSquare sum ((y - model) / sigma)^2.
// Answers 0, kFitTooFew (fewer than two points, no parameter to fit, more fitted than parameters),
// kFitListDuplicate, kFitListIncomplete, kFitSingular (the fitted columns are dependent: the parameters are
// stored all the same), or kFitNoMemory.
int16_t NMCLinearRegression(int32_t n, const double* x, const double* y, const double* sigma, double* a, int32_t m,
                            int32_t* list, int32_t fitted, double** covar, double* chiSquare,
                            BasisProcedure functions);

// The least-squares line with every point weighted by the square of its ordinate; arguments and results as
// LinReg's (R^2 weighted the same way).
double WeightedLinReg(int16_t throughOrigin, double* intercept, double* slope, int32_t n, const double* x,
                      const double* y, int16_t* status);

// Error measures of a model function over n points: the mean of |f(x) - y| with the abscissas cut to 16-bit
// integers, the largest |f(x) - y| and the root mean square of f(x) - y. argument and user are handed to the
// model; 0 for no point.
using ErrorModel = double (*)(double x, int16_t argument, void* user);
double AveError(int32_t n, const double* x, const double* y, ErrorModel f, int16_t argument, void* user);
double MaxError(int32_t n, const double* x, const double* y, ErrorModel f, int16_t argument, void* user);
double RMSError(int32_t n, const double* x, const double* y, ErrorModel f, int16_t argument, void* user);

// One segment of a cubic spline: S(x) = a + b d + c d^2 + d3 d^3 with d = x - its knot.
struct SplineCoefficientRec {
    double a, b, c, d;
};
static_assert(sizeof(SplineCoefficientRec) == 32);
// The natural cubic spline through n points with ascending knots: a block (qv_calloc, released with qv_cfree)
// of n entries, entry j the segment from knot j to knot j + 1 (the last entry is not a segment). Null with
// *status the memory error, or 130 for n < 1.
SplineCoefficientRec* CreateCubicSpline(int32_t n, const double* knots, const double* values, int16_t* status);
// The spline's value at x: the segment k - 1 of the first k >= 1 with k >= n - 1 or x < knot k, so values below
// the second knot use the first segment and values from the last-but-one knot on the last.
double ComputeCubicSpline(int32_t n, double x, const double* knots, const SplineCoefficientRec* coefficients);
