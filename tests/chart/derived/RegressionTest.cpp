// RegressionTest.cpp - the least-squares line, the basis-function fits with their statuses, the natural cubic
// spline and the error measures.
#include "chart/derived/Regression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Runs the fitting, spline and error routines on small data sets whose answers can be worked by
// hand, and compares results within rounding. Results come back through the caller's variables,
// with a status beside them or as the return value. Some results go back into a second routine as
// a cross-check: a fitted line into the R-squared functions, spline coefficients into the
// evaluator. The small functions between the tests are the callbacks the routines call for model
// values, and they must keep the index base their routine expects.
TEST(Regression, LineThroughTheOriginAndWithIntercept)
{
    const std::vector<double> x = {1, 2, 3, 4}, y = {3, 5, 7, 9.5};
    // Starting at -1 shows that the call really writes a zero intercept and a zero status.
    double a = -1, b = -1;
    int16_t status = -1;
    const double r2 = LinReg(kLinRegThroughOrigin, &a, &b, 4, x.data(), y.data(), &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(a, 0);
    EXPECT_DOUBLE_EQ(b, (3 + 10 + 21 + 38.0) / 30);   // sum xy / sum x^2
    // The total is not centred on the mean: syy = 173.25 and sse = 0.45, so R^2 is about 0.9974.
    double sse = 0, syy = 0;
    for (int i = 0; i < 4; ++i) {
        sse += (b * x[i] - y[i]) * (b * x[i] - y[i]);
        syy += y[i] * y[i];
    }
    EXPECT_NEAR(r2, 1 - sse / syy, 1e-15) << "R^2 taken about zero";
    EXPECT_NEAR(RSquaredZeroIntercept(0, b, 4, x.data(), y.data()), r2, 1e-15);

    // Means are 2.5 and 6.125, so b = 10.75 / 5 = 2.15 and a = 6.125 - 2.15 * 2.5 = 0.75.
    const double withIntercept = LinReg(0, &a, &b, 4, x.data(), y.data(), &status);
    EXPECT_NEAR(b, 2.15, 1e-14);
    EXPECT_NEAR(a, 0.75, 1e-14);
    EXPECT_NEAR(RSquared(a, b, 4, x.data(), y.data()), withIntercept, 1e-15);
}

// With every x equal, the spread of x and its product with y are both zero, and the slope is 0 /
// 0. The status stays 0, so a caller must test the result itself for NaN.
TEST(Regression, OneAbscissaGivesALineThatIsNotANumber)
{
    const std::vector<double> x = {5, 5, 5}, y = {1, 2, 3};
    double a = 0, b = 0;
    int16_t status = -1;
    LinReg(0, &a, &b, 3, x.data(), y.data(), &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::isnan(b));
}

double One(double) { return 1; }
double Identity(double x) { return x; }
double Square(double x) { return x * x; }

TEST(Regression, BasisFitsRecoverAPolynomialAndRefuseDependentColumns)
{
    const BasisFunction quadratic[] = {One, Identity, Square};
    std::vector<double> x, y;
    for (int i = 0; i < 7; ++i) {
        x.push_back(i - 3);
        // Halves and quarters of small integers are exact in binary, so the data adds no rounding
        // of its own to the tight tolerances below.
        y.push_back(2 - 0.5 * x.back() + 0.25 * x.back() * x.back());
    }
    double c[3] = {};
    int16_t status = -1;
    MultipleLinReg(c, 3, quadratic, 7, x.data(), y.data(), &status);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(c[0], 2, 1e-15);
    EXPECT_NEAR(c[1], -0.5, 1e-15);
    EXPECT_NEAR(c[2], 0.25, 1e-15);

    const std::vector<double> same(7, 4.0);
    MultipleLinReg(c, 3, quadratic, 7, same.data(), y.data(), &status);
    EXPECT_EQ(status, 155) << "1, x and x^2 are one column when x never changes";
    MultipleLinReg(c, 3, quadratic, 2, x.data(), y.data(), &status);
    EXPECT_EQ(status, 155) << "fewer points than coefficients";
}

// Fills values[1] to values[m] and leaves slot 0 alone. For x = 2 and m = 3 it stores 1, 2, 4.
void Powers(double x, double* values, int32_t m)
{
    double p = 1;
    for (int32_t k = 1; k <= m; ++k, p *= x)
        values[k] = p;
}

TEST(Regression, GeneralFitHoldsUnlistedParametersAndChecksItsList)
{
    // y = 2 + 3 x - x^2, 1-based arrays; x^1's coefficient held at 3.
    std::vector<double> x(7), y(7), sigma(7, 1.0);
    for (int i = 1; i <= 6; ++i) {
        x[i] = i;
        y[i] = 2 + 3 * i - i * i;
    }
    // Slot 0 is unused. The 3 in a[2] is an input, since parameter 2 is not among those fitted.
    double a[4] = {0, 0, 3, 0};
    // The first two entries name the fitted parameters, in any order. The call writes the held one
    // into slot 3, so the array needs room for all m parameters.
    int32_t list[4] = {0, 3, 1, 0};
    double** covar = matrix(3, 3);
    double chi = -1;
    ASSERT_EQ(NMCLinearRegression(6, x.data(), y.data(), sigma.data(), a, 3, list, 2, covar, &chi, Powers), 0);
    EXPECT_NEAR(a[1], 2, 1e-13);
    EXPECT_EQ(a[2], 3) << "held";
    EXPECT_NEAR(a[3], -1, 1e-14);
    EXPECT_NEAR(chi, 0, 1e-20);
    EXPECT_EQ(list[3], 2) << "the list completed with the held parameter";
    EXPECT_GT(covar[1][1], 0);
    EXPECT_EQ(covar[2][2], 0);
    EXPECT_EQ(covar[1][3], covar[3][1]);

    struct Case {
        int32_t n, m, fitted;
        std::vector<int32_t> list;
        int16_t want;
        const char* why;
    };
    const Case cases[] = {
        {1, 3, 2, {0, 1, 2, 0}, kFitTooFew, "one point"},
        {6, 3, 0, {0, 0, 0, 0}, kFitTooFew, "nothing to fit"},
        {6, 3, 4, {0, 1, 2, 3, 3}, kFitTooFew, "more fitted than parameters"},
        {6, 3, 2, {0, 2, 2, 0}, kFitListDuplicate, "a parameter listed twice"},
        {6, 3, 2, {0, 1, 7, 0}, kFitListIncomplete, "a parameter that does not exist"},
    };
    // Copied by value because the fit takes a writable list and the table is const.
    for (Case c : cases) {
        double p[5] = {};
        EXPECT_EQ(NMCLinearRegression(c.n, x.data(), y.data(), sigma.data(), p, c.m, c.list.data(), c.fitted, covar,
                                      &chi, Powers),
                  c.want)
            << c.why;
    }
    free_matrix(covar);
}

TEST(Regression, TwoPointSplineIsTheLineAndLongerOnesAreNatural)
{
    int16_t status = -1;
    const double k2[] = {1, 3}, v2[] = {2, 6};
    SplineCoefficientRec* line = CreateCubicSpline(2, k2, v2, &status);
    ASSERT_TRUE(line);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(line[0].a, 2);
    EXPECT_EQ(line[0].b, 2) << "the slope";
    EXPECT_EQ(line[0].c, 0);
    EXPECT_EQ(line[0].d, 0);
    // Coefficients apply to the distance from the segment's first knot: 2 + 2 * (5 - 1) = 10.
    EXPECT_EQ(ComputeCubicSpline(2, 5, k2, line), 10) << "extrapolated along the line";
    qv_cfree(line);

    // Through (0,0), (1,1), (2,0): the natural spline has S''(1) = -3, so c1 = -1.5 and S(0.5) = 0.6875.
    const double k3[] = {0, 1, 2}, v3[] = {0, 1, 0};
    SplineCoefficientRec* s = CreateCubicSpline(3, k3, v3, &status);
    ASSERT_TRUE(s);
    EXPECT_NEAR(s[0].c, 0, 1e-15) << "natural ends";
    EXPECT_NEAR(s[1].c, -1.5, 1e-15);
    // The first segment is 1.5 t - 0.5 t^3, which gives 0.75 - 0.0625.
    EXPECT_NEAR(ComputeCubicSpline(3, 0.5, k3, s), 0.6875, 1e-15);
    EXPECT_NEAR(ComputeCubicSpline(3, 1.5, k3, s), 0.6875, 1e-15);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(ComputeCubicSpline(3, k3[i], k3, s), v3[i], 1e-15) << "through the points";
    // Beyond the ends the end segments' cubics go on.
    const SplineCoefficientRec& last = s[1];
    // At x = 3 the last segment has t = 2, not 3: 1 + 0 - 6 + 4 = -1.
    EXPECT_NEAR(ComputeCubicSpline(3, 3, k3, s), last.a + 2 * (last.b + 2 * (last.c + 2 * last.d)), 1e-14);
    EXPECT_NEAR(ComputeCubicSpline(3, -1, k3, s), s[0].a - s[0].b + s[0].c - s[0].d, 1e-14);
    qv_cfree(s);
    EXPECT_EQ(CreateCubicSpline(0, k3, v3, &status), nullptr);
    EXPECT_EQ(status, kMatrixNotAllocated);
}

double Doubled(double x, int16_t argument, void*) { return argument * x; }

TEST(Regression, ErrorMeasures)
{
    const double x[] = {1.75, 2, -3}, y[] = {4, 3, -6};
    // The mean error cuts the abscissas to whole numbers: f = 2, 4, -6.
    EXPECT_DOUBLE_EQ(AveError(3, x, y, Doubled, 2, nullptr), (2 + 1 + 0) / 3.0);
    // Here x is not cut: f(1.75) = 3.5 misses by 0.5, so the largest error is 1 from the second
    // point. Cutting would have made it 2.
    EXPECT_DOUBLE_EQ(MaxError(3, x, y, Doubled, 2, nullptr), 1);
    EXPECT_DOUBLE_EQ(RMSError(3, x, y, Doubled, 2, nullptr), std::sqrt((0.25 + 1 + 0) / 3));
    double a = 0, b = 0;
    int16_t status = -1;
    // The points lie exactly on y = 2x + 1, so the expected line and R^2 of 1 do not depend on how
    // the points are weighted.
    const double xs[] = {1, 2, 4}, ys[] = {3, 5, 9};
    EXPECT_NEAR(WeightedLinReg(0, &a, &b, 3, xs, ys, &status), 1, 1e-15);
    EXPECT_NEAR(b, 2, 1e-15);
    EXPECT_NEAR(a, 1, 1e-15);
}

}  // namespace
