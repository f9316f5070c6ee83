// CurveFamilies.cpp - the fit, node and derivative procedures of the curve kinds none to power.
#include "chart/derived/CurveFamilies.h"

#include "chart/derived/FormulaText.h"
#include "chart/derived/Matrices.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "toolbox/memory/Handles.h"

#include <cmath>
#include <cstring>

double XToTheN[12];

namespace {

using ld = long double;

constexpr int32_t kLineBlock = 4;   // b, a, unused, R^2

double* Doubles(FillHandleRec& fill)
{
    return reinterpret_cast<double*>(*fill.handle + fill.head);
}

int32_t FillBytes(const FillHandleRec& fill)
{
    return fill.used - fill.head;
}

// The formula text in the buffer stored as the series' part -102 (its length includes the zero), then the
// parameter block (none when block is null). The builder's status comes first.
int16_t FinishFit(CurveContextRec* context, OSErr built, const void* block, int32_t length)
{
    if (built != 0)
        return built;
    const OSErr stored = SetFormat(int16_t(-kPartCurveFormula), context->series, 0, *context->text.handle +
                                   context->text.head, FillBytes(context->text));
    if (stored > 0)
        return stored;
    return block ? SetCurveParameters(context, block, length) : OSErr(0);
}

// A line fitted to the buffers as they stand (transformed by the caller): the text by builder, then the block.
int16_t LineFit(CurveContextRec* context, int16_t throughOrigin, OSErr (*builder)(CurveContextRec*, const double*))
{
    double a = 0, b = 0;
    int16_t status = 0;
    const double r2 = LinReg(throughOrigin, &a, &b, context->count, Doubles(context->xs), Doubles(context->ys),
                             &status);
    if (status != 0)
        return kCurveErrCannot;
    const double block[kLineBlock] = {b, a, 0, r2};
    return FinishFit(context, builder(context, block), block, sizeof block);
}

void Logarithms(FillHandleRec& fill, int32_t count)
{
    double* v = Doubles(fill);
    for (int32_t i = 0; i < count; ++i)
        v[i] = std::log(v[i]);
}

// A line fitted to the logarithms of the abscissas, the ordinates or both; impossible (a value not above zero):
// only the text, and no parameters.
int16_t TransformedLineFit(CurveContextRec* context, bool impossible, bool logX, bool logY,
                           OSErr (*builder)(CurveContextRec*, const double*))
{
    if (impossible)
        return FinishFit(context, builder(context, nullptr), nullptr, 0);
    if (logX)
        Logarithms(context->xs, context->count);
    if (logY)
        Logarithms(context->ys, context->count);
    return LineFit(context, 0, builder);
}

// The line block of the series, or null (node procedures then answer not-a-number).
const double* LineBlock(CurveContextRec* context)
{
    return GetParametersPtr(context, int32_t(sizeof(double)) * kLineBlock);
}

double Pow0(double) { return 1.0; }
double Pow1(double x) { return x * Pow0(x); }
double Pow2(double x) { return x * Pow1(x); }
double Pow3(double x) { return x * Pow2(x); }
double Pow4(double x) { return x * Pow3(x); }
double Pow5(double x) { return x * Pow4(x); }
double Pow6(double x) { return x * Pow5(x); }
double Pow7(double x) { return x * Pow6(x); }
double Pow8(double x) { return x * Pow7(x); }
double Pow9(double x) { return x * Pow8(x); }
double Pow10(double x) { return x * Pow9(x); }

}  // namespace

const BasisFunction PowerFunctions[kCurveCoefficients] = {Pow0, Pow1, Pow2, Pow3, Pow4, Pow5,
                                                          Pow6, Pow7, Pow8, Pow9, Pow10};

// ---- None ---------------------------------------------------------------------------------------------------

void NoneNode(CurveContextRec*, double, double*, int16_t) {}

int16_t NoneDerivative(CurveContextRec*, double, double*)
{
    return 0;
}

// ---- Linear, exponential, logarithmic, power ------------------------------------------------------------------

int16_t LinearFit(CurveContextRec* context)
{
    const int16_t throughOrigin = context->info.termMask != -1 ? kLinRegThroughOrigin : 0;
    return LineFit(context, throughOrigin, CalcLinearFormula);
}

void LinearNode(CurveContextRec* context, double x, double* y, int16_t)
{
    const double* p = LineBlock(context);
    *y = p ? p[0] * x + p[1] : NAN;
}

int16_t LinearDerivative(CurveContextRec* context, double, double* derivative)
{
    const double* p = LineBlock(context);
    *derivative = p ? p[0] : NAN;
    return 1;
}

int16_t ExponentialFit(CurveContextRec* context)
{
    return TransformedLineFit(context, context->yNonPositive, false, true, CalcExponentialFormula);
}

void ExponentialNode(CurveContextRec* context, double x, double* y, int16_t)
{
    const double* p = LineBlock(context);
    *y = p ? std::exp(p[1] + p[0] * x) : NAN;
}

int16_t ExponentialDerivative(CurveContextRec* context, double x, double* derivative)
{
    const double* p = LineBlock(context);
    *derivative = p ? p[0] * std::exp(p[1] + p[0] * x) : NAN;
    return 1;
}

int16_t LogarithmicFit(CurveContextRec* context)
{
    return TransformedLineFit(context, context->xNonPositive, true, false, CalcLogarithmicFormula);
}

void LogarithmicNode(CurveContextRec* context, double x, double* y, int16_t)
{
    const double* p = LineBlock(context);
    *y = p ? p[0] * std::log(x) + p[1] : NAN;
}

int16_t LogarithmicDerivative(CurveContextRec* context, double x, double* derivative)
{
    const double* p = LineBlock(context);
    if (!p) {
        *derivative = NAN;
        return 0;
    }
    if (x == 0) {
        *derivative = p[0];
        return 1;
    }
    *derivative = p[0] / x;
    return 0;
}

int16_t PowerFit(CurveContextRec* context)
{
    return TransformedLineFit(context, context->xNonPositive || context->yNonPositive, true, true, CalcPowerFormula);
}

void PowerNode(CurveContextRec* context, double x, double* y, int16_t)
{
    const double* p = LineBlock(context);
    *y = p ? std::exp(p[1] + p[0] * std::log(x)) : NAN;
}

int16_t PowerDerivative(CurveContextRec* context, double x, double* derivative)
{
    const double* p = LineBlock(context);
    if (!p) {
        *derivative = NAN;
        return 0;
    }
    *derivative = std::exp(p[1] + p[0] * std::log(x)) * p[0] / x;
    return x == 0 ? 1 : 0;
}

// ---- Polynomial ---------------------------------------------------------------------------------------------

double CalcYBar(int32_t n, const double* y)
{
    return Average(y, n);
}

namespace {

// (sum (u - mean u)(y - ybar))^2 / (sum (y - ybar)^2 sum (u - mean u)^2) from centred sums, accumulated in T.
template <typename T>
double SquaredCorrelation(int32_t n, const double* y, const double* u, double ybar)
{
    T mu = 0;
    for (int32_t i = 0; i < n; ++i)
        mu += u[i];
    mu /= n;
    T correction = 0;
    for (int32_t i = 0; i < n; ++i)
        correction += u[i] - mu;
    mu += correction / n;
    T suy = 0, syy = 0, suu = 0;
    for (int32_t i = 0; i < n; ++i) {
        const T du = u[i] - mu, dy = y[i] - ybar;
        suy += du * dy;
        syy += dy * dy;
        suu += du * du;
    }
    return double(suy * suy / (syy * suu));
}

// rk for k = 1 .. degree into goodness[k]: CalcRnSquared's value for each power of x, all of them in two passes
// over the points (their means, then the centred sums), the powers made as they are needed.
void PowerGoodness(int32_t n, const double* x, const double* y, double ybar, int16_t degree, double* goodness)
{
    double mean[kCurveCoefficients] = {}, suy[kCurveCoefficients] = {}, suu[kCurveCoefficients] = {};
    double syy = 0;
    for (int32_t i = 0; i < n; ++i) {
        double p = 1;
        for (int16_t k = 1; k <= degree; ++k)
            mean[k] += (p *= x[i]);
    }
    for (int16_t k = 1; k <= degree; ++k)
        mean[k] /= n;
    for (int32_t i = 0; i < n; ++i) {
        const double dy = y[i] - ybar;
        syy += dy * dy;
        double p = 1;
        for (int16_t k = 1; k <= degree; ++k) {
            const double du = (p *= x[i]) - mean[k];
            suy[k] += du * dy;
            suu[k] += du * du;
        }
    }
    for (int16_t k = 1; k <= degree; ++k)
        goodness[k] = suy[k] * suy[k] / (syy * suu[k]);
}

}  // namespace

// Both the fitted values and the data are taken about the data's mean: the same as centring the fitted values on
// their own mean when the fit has a constant term, and not the same without one (a masked polynomial through
// the origin), whose fitted values need not average to the data's.
double CalcR0Squared(int32_t n, const double* y, const double* fitted, double ybar)
{
    ld sfy = 0, syy = 0, sff = 0;
    for (int32_t i = 0; i < n; ++i) {
        const ld df = ld(fitted[i]) - ybar, dy = ld(y[i]) - ybar;
        sfy += df * dy;
        syy += dy * dy;
        sff += df * df;
    }
    return double(sfy * sfy / (syy * sff));
}

double CalcRnSquared(int32_t n, const double* y, const double* powers, double ybar)
{
    return SquaredCorrelation<double>(n, y, powers, ybar);
}

int16_t CalcRSquared(CurveContextRec* context, const double* coefficients, double* goodness, const double* fitted)
{
    const int32_t n = context->count;
    const int16_t degree = context->info.degree;
    auto* values = fitted ? nullptr : static_cast<double*>(qv_malloc(int32_t(sizeof(double)) * n));
    if (!fitted && !values)
        return kCurveErrCannot;
    const double* x = Doubles(context->xs);
    const double* y = Doubles(context->ys);
    if (!fitted) {
        for (int32_t i = 0; i < n; ++i) {
            ld sum = coefficients[degree];
            for (int16_t k = int16_t(degree - 1); k >= 0; --k)
                sum = sum * x[i] + coefficients[k];
            values[i] = double(sum);
        }
        fitted = values;
    }
    const double ybar = CalcYBar(n, y);
    goodness[0] = CalcR0Squared(n, y, fitted, ybar);
    PowerGoodness(n, x, y, ybar, degree, goodness);
    qv_free(values);
    return 0;
}

void NMCXXX(double x, double* values, int32_t m)
{
    const int32_t last = m < 11 ? m : 11;
    XToTheN[1] = 1.0;
    for (int32_t k = 2; k <= last; ++k)
        XToTheN[k] = x * XToTheN[k - 1];
    for (int32_t k = 1; k <= last; ++k)
        values[k] = XToTheN[k];
}

namespace {

// The number of coefficients fitted: degree + 1, or the point count when it is not above the degree.
int16_t CoefficientCount(const CurveContextRec* context)
{
    return context->count <= context->info.degree ? context->count : int16_t(context->info.degree + 1);
}

// A power of two at least |v| (1 for 0 or a value that is not finite): dividing by it is exact.
double PowerOfTwoAbove(double v)
{
    if (!(std::isfinite(v) && v != 0))
        return 1.0;
    int exponent = 0;
    std::frexp(v, &exponent);
    return std::ldexp(1.0, exponent);
}

// Every term fitted. The polynomial is fitted in t = (x - centre) / half, which runs over [-1, 1]: its powers
// are far from dependent where those of x are nearly so; the coefficients of x follow by expanding the powers
// of t in long double. fitted receives the polynomial's values at the points.
int16_t FullPolynomialFit(CurveContextRec* context, int16_t m, double* coefficients, double* fitted)
{
    const int32_t n = context->count;
    const double* x = Doubles(context->xs);
    const double* y = Doubles(context->ys);
    double low = x[0], high = x[0];
    for (int32_t i = 1; i < n; ++i) {
        low = std::fmin(low, x[i]);
        high = std::fmax(high, x[i]);
    }
    const ld centre = (ld(low) + high) / 2;
    const ld half = PowerOfTwoAbove(double((ld(high) - low) / 2));
    auto* t = static_cast<double*>(qv_malloc(int32_t(sizeof(double)) * n));
    if (!t)
        return kCurveErrCannot;
    const ld inverse = 1 / half;   // a power of two: multiplying by it is exact
    for (int32_t i = 0; i < n; ++i)
        t[i] = double((x[i] - centre) * inverse);
    double d[kCurveCoefficients] = {};
    int16_t status = 0;
    MultipleLinReg(d, m, PowerFunctions, n, t, y, &status);
    if (status == 0) {
        for (int32_t i = 0; i < n; ++i) {
            ld sum = d[m - 1];
            for (int16_t k = int16_t(m - 2); k >= 0; --k)
                sum = sum * t[i] + d[k];
            fitted[i] = double(sum);
        }
        // d(t) with t = alpha x + beta, expanded by Horner's rule on the coefficient arrays.
        const ld alpha = 1 / half, beta = -centre / half;
        ld acc[kCurveCoefficients] = {};
        acc[0] = d[m - 1];
        for (int16_t j = int16_t(m - 2); j >= 0; --j) {
            ld next[kCurveCoefficients] = {};
            for (int16_t k = 0; k < m; ++k) {
                next[k] += acc[k] * beta;
                if (k + 1 < m)
                    next[k + 1] += acc[k] * alpha;
            }
            next[0] += d[j];
            std::memcpy(acc, next, sizeof acc);
        }
        for (int16_t k = 0; k < m; ++k)
            coefficients[k] = double(acc[k]);
    }
    qv_free(t);
    return status;
}

}  // namespace

int16_t SpecialPolynomialFit(CurveContextRec* context, double* coefficients, const double* x, const double* y)
{
    const int32_t n = context->count;
    const int32_t m = CoefficientCount(context);
    auto* xs = static_cast<double*>(qv_calloc(n + 1, int32_t(sizeof(double))));
    auto* ys = static_cast<double*>(qv_calloc(n + 1, int32_t(sizeof(double))));
    auto* sigma = static_cast<double*>(qv_calloc(n + 1, int32_t(sizeof(double))));
    double** covar = matrix(m, m);
    int16_t status = 0;
    if (!xs || !ys || !sigma || !covar) {
        status = kFitNoMemory;
    } else {
        // The abscissas over a power of two as large as the largest: the masked terms stay the powers they
        // are, and each coefficient comes back exactly.
        double largest = 0;
        for (int32_t i = 0; i < n; ++i)
            largest = std::fmax(largest, std::fabs(x[i]));
        const double scale = PowerOfTwoAbove(largest);
        int exponent = 0;
        std::frexp(scale, &exponent);
        --exponent;   // scale = 2^exponent
        for (int32_t i = 0; i < n; ++i) {
            xs[i + 1] = x[i] / scale;
            ys[i + 1] = y[i];
            sigma[i + 1] = 1.0;
        }
        double a[kCurveCoefficients + 1] = {};
        int32_t list[kCurveCoefficients + 1] = {};
        int32_t fitted = 0;
        for (int32_t k = 1; k <= m; ++k) {
            a[k] = std::ldexp(coefficients[k - 1], exponent * (k - 1));
            if (uint32_t(context->info.termMask) & (uint32_t(1) << (k - 1)))
                list[++fitted] = k;
        }
        double chiSquare = 0;
        status = NMCLinearRegression(n, xs, ys, sigma, a, m, list, fitted, covar, &chiSquare, NMCXXX);
        for (int32_t k = 1; k <= m; ++k)
            coefficients[k - 1] = std::ldexp(a[k], -exponent * (k - 1));
    }
    qv_cfree(xs);
    qv_cfree(ys);
    qv_cfree(sigma);
    free_matrix(covar);
    return status;
}

int16_t PolynomialFit(CurveContextRec* context)
{
    const int16_t degree = context->info.degree;
    if (degree < 1 || degree > kCurveMostDegree)
        return kCurveErrCannot;   // a stored record past the eleven coefficients a block holds
    double coefficients[kCurveCoefficients] = {};
    const int16_t m = CoefficientCount(context);
    const int32_t n = context->count;
    auto* fitted = static_cast<double*>(qv_malloc(int32_t(sizeof(double)) * n));
    if (!fitted)
        return kCurveErrCannot;
    int16_t status;
    if (context->info.termMask == -1) {
        status = FullPolynomialFit(context, m, coefficients, fitted);
    } else {
        status = SpecialPolynomialFit(context, coefficients, Doubles(context->xs), Doubles(context->ys));
        qv_free(fitted);
        fitted = nullptr;
    }
    double goodness[kCurveCoefficients] = {};
    if (status == 0)
        status = CalcRSquared(context, coefficients, goodness, fitted);
    else
        status = kCurveErrCannot;
    qv_free(fitted);
    if (status != 0)
        return status;
    return FinishFit(context, CalcPolynomialFormula(context, coefficients, goodness), coefficients,
                     sizeof coefficients);
}

void PolynomialNode(CurveContextRec* context, double x, double* y, int16_t)
{
    const double* c = GetParametersPtr(context, int32_t(sizeof(double)) * kCurveCoefficients);
    const int16_t degree = context->info.degree;
    if (!c || degree < 1 || degree > kCurveMostDegree) {
        *y = NAN;
        return;
    }
    double sum = c[degree];
    for (int16_t k = int16_t(degree - 1); k >= 0; --k)
        sum = sum * x + c[k];
    *y = sum;
}

int16_t PolynomialDerivative(CurveContextRec* context, double x, double* derivative)
{
    const double* c = GetParametersPtr(context, int32_t(sizeof(double)) * kCurveCoefficients);
    const int16_t degree = context->info.degree;
    if (!c || degree < 1 || degree > kCurveMostDegree) {
        *derivative = NAN;
        return 0;
    }
    double sum = degree * c[degree];
    for (int16_t k = int16_t(degree - 1); k >= 1; --k)
        sum = sum * x + k * c[k];
    *derivative = sum;
    return 0;
}

// ---- Spline -------------------------------------------------------------------------------------------------

int16_t GetRangeIndex(double value, const double* knots, int16_t n)
{
    int16_t low = 0, high = int16_t(n - 1);
    while (low <= high) {
        const int16_t mid = int16_t((low + high) / 2);
        if (knots[mid] == value)
            return mid;
        if (knots[mid] < value)
            low = int16_t(mid + 1);
        else
            high = int16_t(mid - 1);
    }
    return low < n ? low : int16_t(n - 1);
}

namespace {

bool IsParametric(const CurveContextRec* context)
{
    return (context->stuff.general.flags & kGeneralFlagScatter) != 0;
}

}  // namespace

int16_t SplineFit(CurveContextRec* context)
{
    const int32_t n = context->count;
    const bool parametric = IsParametric(context);
    OSErr status = CalcSplineFormula(context, nullptr);
    if (status == 0)
        status = SetFormat(int16_t(-kPartCurveFormula), context->series, 0, *context->text.handle + context->text.head,
                           FillBytes(context->text));
    if (status > 0)
        return status;
    status = 0;
    // One point makes no curve: its text is the none text and it stores no parameters.
    if (n >= 2) {
        const double* y = Doubles(context->ys);
        const double* knots = parametric ? Doubles(context->ts) : Doubles(context->xs);
        int16_t err = 0;
        SplineCoefficientRec* first = CreateCubicSpline(n, knots, parametric ? Doubles(context->xs) : y, &err);
        SplineCoefficientRec* second = parametric && first ? CreateCubicSpline(n, knots, y, &err) : nullptr;
        if (!first || (parametric && !second)) {
            status = kChartErrNoMemory;
        } else if (!parametric) {
            status = SetCurveParameters(context, first, int32_t(sizeof(SplineCoefficientRec)) * (n - 1));
        } else {
            const int32_t half = int32_t(sizeof(SplineCoefficientRec)) * (n - 1);
            auto* both = static_cast<char*>(qv_malloc(2 * half));
            if (!both) {
                status = kChartErrNoMemory;
            } else {
                std::memcpy(both, first, size_t(half));
                std::memcpy(both + half, second, size_t(half));
                status = SetCurveParameters(context, both, 2 * half);
                qv_free(both);
            }
        }
        qv_cfree(first);
        qv_cfree(second);
        if (status != 0)
            return status;
    }
    context->info.nodeCount = int16_t(n);
    const OSErr stored = SetFormat(int16_t(-kPartCurveInfo), context->series, 0, &context->info, sizeof context->info);
    return stored > 0 ? stored : OSErr(0);
}

namespace {

// The segments of the spline a procedure uses: y(t) for part 0 of a parametric spline, else the first (or only)
// one; null when the fit stored none.
const SplineCoefficientRec* SplineSegments(CurveContextRec* context, bool yHalf)
{
    const int32_t segments = context->count - 1;
    const bool parametric = IsParametric(context);
    const int32_t bytes = int32_t(sizeof(SplineCoefficientRec)) * segments * (parametric ? 2 : 1);
    if (segments < 1)
        return nullptr;
    const auto* block = reinterpret_cast<const SplineCoefficientRec*>(GetParametersPtr(context, bytes));
    if (!block)
        return nullptr;
    return parametric && yHalf ? block + segments : block;
}

}  // namespace

void SplineNode(CurveContextRec* context, double x, double* y, int16_t node)
{
    const int32_t n = context->count;
    if (IsParametric(context)) {
        // The node is the data point itself.
        if (node < 1 || node > n) {
            *y = NAN;
            return;
        }
        context->pointX = Doubles(context->xs)[node - 1];
        context->pointY = Doubles(context->ys)[node - 1];
        *y = context->pointY;
        return;
    }
    const SplineCoefficientRec* s = SplineSegments(context, false);
    *y = s ? ComputeCubicSpline(n, x, Doubles(context->xs), s) : NAN;
}

int16_t SplineDerivative(CurveContextRec* context, double x, double* derivative)
{
    const int32_t n = context->count;
    const bool parametric = IsParametric(context);
    const SplineCoefficientRec* s = SplineSegments(context, parametric && context->splinePart == 0);
    if (!s) {
        *derivative = NAN;
        return 0;
    }
    const double* knots = parametric ? Doubles(context->ts) : Doubles(context->xs);
    int16_t segment = int16_t(GetRangeIndex(x, knots, int16_t(n)) - 1);
    if (segment < 0)
        segment = 0;
    const double d = x - knots[segment];
    *derivative = 3 * s[segment].d * d * d + 2 * s[segment].c * d + s[segment].b;
    return 0;
}
