// CurveFamilies.h - the fit families of fitted curves: for each kind a fit procedure that computes the curve's
// parameters from the collected points and writes the formula text, a node procedure that evaluates the curve
// and a derivative procedure that gives its slope, reached through the tables of Curves.h.
//
// | function                                                    | status | built by |
// |-------------------------------------------------------------|--------|----------|
// | none, linear, polynomial, exponential, logarithmic, spline, | built  |          |
// | power: ...Fit, ...Node, ...Derivative                       |        |          |
// | SpecialPolynomialFit, CalcRSquared, CalcYBar, CalcR0Squared,| built  |          |
// | CalcRnSquared, PowerFunctions, NMCXXX, XToTheN,             |        |          |
// | GetRangeIndex                                               |        |          |
// | InitPowersOfX, ArrayPtr                                     | folded into CalcRSquared: the powers of x are made |
// |                                                             | one power at a time in one column, never all at once |
//
// Parameter blocks (doubles, stored under the series in the context's params list):
//   linear, exponential, logarithmic, power: {b slope, a intercept, unused, R^2} of the line fitted to the
//     (transformed) points, 32 bytes;
//   polynomial: c0 .. c10, the coefficient of x^k in ck (88 bytes);
//   spline: one SplineCoefficientRec per segment, count - 1 of them; a parametric spline (a chart of value
//     pairs) the segments of x(t) followed by those of y(t).
// The exponential fit replaces the collected ordinates by their natural logarithms, the logarithmic fit the
// abscissas, the power fit both; the buffers are filled again for every series.
//
// Derivative results: 1 the value is usable as it stands (the slope rule counts it), 0 otherwise (see
// CurvePoints.h).
#pragma once

#include "chart/derived/Curves.h"
#include "chart/derived/Regression.h"

#include <cstdint>

// Polynomials hold at most eleven coefficients (degree 10).
constexpr int16_t kCurveMostDegree = 10;
constexpr int16_t kCurveCoefficients = kCurveMostDegree + 1;

int16_t LinearFit(CurveContextRec* context);
int16_t PolynomialFit(CurveContextRec* context);
int16_t ExponentialFit(CurveContextRec* context);
int16_t LogarithmicFit(CurveContextRec* context);
int16_t SplineFit(CurveContextRec* context);
int16_t PowerFit(CurveContextRec* context);

void NoneNode(CurveContextRec* context, double x, double* y, int16_t node);
void LinearNode(CurveContextRec* context, double x, double* y, int16_t node);
void PolynomialNode(CurveContextRec* context, double x, double* y, int16_t node);
void ExponentialNode(CurveContextRec* context, double x, double* y, int16_t node);
void LogarithmicNode(CurveContextRec* context, double x, double* y, int16_t node);
void SplineNode(CurveContextRec* context, double x, double* y, int16_t node);
void PowerNode(CurveContextRec* context, double x, double* y, int16_t node);

int16_t NoneDerivative(CurveContextRec* context, double x, double* derivative);
int16_t LinearDerivative(CurveContextRec* context, double x, double* derivative);
int16_t PolynomialDerivative(CurveContextRec* context, double x, double* derivative);
int16_t ExponentialDerivative(CurveContextRec* context, double x, double* derivative);
int16_t LogarithmicDerivative(CurveContextRec* context, double x, double* derivative);
int16_t SplineDerivative(CurveContextRec* context, double x, double* derivative);
int16_t PowerDerivative(CurveContextRec* context, double x, double* derivative);

// The basis of the polynomial fit: Pow0 gives 1 and each next one x times the one before.
extern const BasisFunction PowerFunctions[kCurveCoefficients];
// The basis procedure of the masked polynomial fit: values[1..m] = 1, x, x^2 ... (also left in XToTheN).
void NMCXXX(double x, double* values, int32_t m);
extern double XToTheN[12];

// The polynomial fit holding the terms whose termMask bit is clear at 0: coefficients[0..m) in, fitted out
// (m from the context's degree and count); x, y the context's points. A status of NMCLinearRegression, or 5
// when its arrays cannot be had.
int16_t SpecialPolynomialFit(CurveContextRec* context, double* coefficients, const double* x, const double* y);
// The goodness values of a fitted polynomial: goodness[0] r0 (the overall one), goodness[k] rk (power k), for
// k up to the context's degree. fitted, when given, holds the polynomial's values at the points as the fit
// computed them (more exactly than the rounded coefficients give them back). 0, or 4024 when a work array
// cannot be had.
int16_t CalcRSquared(CurveContextRec* context, const double* coefficients, double* goodness,
                     const double* fitted = nullptr);
double CalcYBar(int32_t n, const double* y);
// (sum (fitted - ybar)(y - ybar))^2 / (sum (y - ybar)^2 sum (fitted - ybar)^2).
double CalcR0Squared(int32_t n, const double* y, const double* fitted, double ybar);
// The same for the powers column against y: (sum (p - mean p)(y - ybar))^2 / (sum (y - ybar)^2 sum (p - mean p)^2).
double CalcRnSquared(int32_t n, const double* y, const double* powers, double ybar);

// The index of the knot equal to value, else of the first knot above it, at most n - 1 (binary search).
int16_t GetRangeIndex(double value, const double* knots, int16_t n);
