// Regression.cpp - the least-squares line, basis-function fits, error measures and the natural cubic spline.
#include "chart/derived/Regression.h"

#include "chart/derived/CurveFamilies.h"
#include "chart/derived/LeastSquares.h"
#include "toolbox/memory/Handles.h"

#include <cmath>
#include <cstring>

namespace {

using ld = long double;

// The mean in two passes: the plain mean, then the mean of the deviations from it added back.
ld Mean(const double* v, int32_t n)
{
    if (n <= 0)
        return 0;
    ld sum = 0;
    for (int32_t i = 0; i < n; ++i)
        sum += v[i];
    const ld first = sum / n;
    // In exact arithmetic these deviations sum to 0, so what they do leave is the rounding error
    // of the first mean, and its nth part is added back.
    ld correction = 0;
    for (int32_t i = 0; i < n; ++i)
        correction += v[i] - first;
    return first + correction / n;
}

// The weighted mean of v (weights w), in two passes as Mean.
ld WeightedMean(const double* v, const ld* w, int32_t n, ld weightSum)
{
    // weightSum must be the total of these same n weights. Line adds it up once for both x and y,
    // and a total of 0 gives a result that is not a number.
    ld sum = 0;
    for (int32_t i = 0; i < n; ++i)
        sum += w[i] * v[i];
    const ld first = sum / weightSum;
    ld correction = 0;
    for (int32_t i = 0; i < n; ++i)
        correction += w[i] * (v[i] - first);
    return first + correction / weightSum;
}

// The line through weighted points (weights null: every weight 1).
double Line(int16_t throughOrigin, double* intercept, double* slope, int32_t n, const double* x, const double* y,
            const ld* w)
{
    auto weight = [&](int32_t i) -> ld { return w ? w[i] : ld(1); };
    // Only the exact value -1 takes this branch; other nonzero flags, 1 included, still fit an
    // intercept.
    if (throughOrigin == kLinRegThroughOrigin) {
        ld sxy = 0, sxx = 0;
        for (int32_t i = 0; i < n; ++i) {
            // The weight comes first so that the whole product is formed in ld; x[i] * y[i] on its
            // own would be rounded to double.
            sxy += weight(i) * x[i] * y[i];
            sxx += weight(i) * x[i] * x[i];
        }
        const ld b = sxy / sxx;
        ld sse = 0, syy = 0;
        for (int32_t i = 0; i < n; ++i) {
            const ld e = b * x[i] - y[i];
            sse += weight(i) * e * e;
            syy += weight(i) * ld(y[i]) * y[i];
        }
        *slope = double(b);
        *intercept = 0;
        return double(1 - sse / syy);
    }
    ld weightSum = 0;
    for (int32_t i = 0; i < n; ++i)
        weightSum += weight(i);
    const ld mx = w ? WeightedMean(x, w, n, weightSum) : Mean(x, n);
    const ld my = w ? WeightedMean(y, w, n, weightSum) : Mean(y, n);
    ld sxy = 0, sxx = 0;
    for (int32_t i = 0; i < n; ++i) {
        const ld dx = x[i] - mx;
        sxy += weight(i) * dx * (y[i] - my);
        sxx += weight(i) * dx * dx;
    }
    // For the points (1,2), (2,3), (3,7) the means are 2 and 4, sxy is 5 and sxx 2, so the slope
    // is 2.5 and the intercept -1. The errors -0.5, 1, -0.5 give sse 1.5 against sst 14, an R^2 of
    // about 0.893. With n of 0 or 1 this is 0 / 0.
    const ld b = sxy / sxx;
    const ld a = my - b * mx;
    ld sse = 0, sst = 0;
    for (int32_t i = 0; i < n; ++i) {
        const ld e = a + b * x[i] - y[i];
        const ld d = y[i] - my;
        sse += weight(i) * e * e;
        sst += weight(i) * d * d;
    }
    *slope = double(b);
    *intercept = double(a);
    return double(1 - sse / sst);
}

// The columns of a basis-function design, made again for the least-squares refinement.
struct BasisColumns {
    const BasisFunction* functions;
    const double* x;
    int32_t n;
};

// Called back by SolveLeastSquares with the BasisColumns that MultipleLinReg keeps on its stack.
// For the power table the columns must be asked for in rising order from j = 0, with out left
// alone between calls, because each is built on the last.
void BasisColumn(int32_t j, double* out, void* user)
{
    const auto* b = static_cast<const BasisColumns*>(user);
    if (b->functions == PowerFunctions) {
        // out holds the power before: each power is x times it, as the table's functions give them.
        for (int32_t i = 0; i < b->n; ++i)
            out[i] = j == 0 ? 1.0 : out[i] * b->x[i];
        return;
    }
    for (int32_t i = 0; i < b->n; ++i)
        out[i] = b->functions[j](b->x[i]);
}

// Turns a failed allocation into a status that cannot be 0, even when MemError reports nothing, so
// callers can rely on nonzero meaning failure.
int16_t MemoryStatus()
{
    const OSErr err = MemError();
    return err != noErr ? err : OSErr(memFullErr);
}

}  // namespace

double Average(const double* values, int32_t n)
{
    return double(Mean(values, n));
}

double LinReg(int16_t throughOrigin, double* intercept, double* slope, int32_t n, const double* x, const double* y,
              int16_t* status)
{
    *status = 0;
    return Line(throughOrigin, intercept, slope, n, x, y, nullptr);
}

// The line is taken as given, not refitted, so the result can fall below 0. For y = x at 1, 2, 3
// and the line -x, sse is 56 and sst 2, which gives -27.
double RSquared(double a, double b, int32_t n, const double* x, const double* y)
{
    const ld my = Mean(y, n);
    ld sse = 0, sst = 0;
    for (int32_t i = 0; i < n; ++i) {
        const ld e = ld(a) + ld(b) * x[i] - y[i];
        const ld d = y[i] - my;
        sse += e * e;
        sst += d * d;
    }
    return double(1 - sse / sst);
}

// The intercept a still counts in the errors; only the denominator differs from RSquared. The same
// line -x against y = x at 1, 2, 3 gives 1 - 56 / 14 = -3.
double RSquaredZeroIntercept(double a, double b, int32_t n, const double* x, const double* y)
{
    ld sse = 0, syy = 0;
    for (int32_t i = 0; i < n; ++i) {
        const ld e = ld(a) + ld(b) * x[i] - y[i];
        sse += e * e;
        syy += ld(y[i]) * y[i];
    }
    return double(1 - sse / syy);
}

double WeightedLinReg(int16_t throughOrigin, double* intercept, double* slope, int32_t n, const double* x,
                      const double* y, int16_t* status)
{
    *status = 0;
    // Handled before the allocation, so that no points give values that are not numbers with
    // status 0, not a memory status.
    if (n <= 0)
        return Line(throughOrigin, intercept, slope, 0, x, y, nullptr);
    auto* w = static_cast<ld*>(qv_malloc(int32_t(sizeof(ld)) * n));
    if (!w) {
        *status = MemoryStatus();
        return NAN;
    }
    // Squaring makes the sign of y irrelevant: ordinates 1 and -10 weigh 1 and 100. A point with y
    // = 0 has no influence on the line.
    for (int32_t i = 0; i < n; ++i)
        w[i] = ld(y[i]) * y[i];
    const double r2 = Line(throughOrigin, intercept, slope, n, x, y, w);
    qv_free(w);
    return r2;
}

void MultipleLinReg(double* coefficients, int16_t m, const BasisFunction* functions, int32_t n, const double* x,
                    const double* y, int16_t* status)
{
    *status = 0;
    // Fewer points than functions can have no unique fit, so this is reported with the same status
    // as dependent columns. The coefficients are written only when the status ends as 0.
    if (m < 1 || n < m) {
        *status = kMatrixSingular;
        return;
    }
    // The design is stored column by column: function k at point i sits at k * n + i, so with n =
    // 5, k = 2 and i = 3 it is element 13.
    auto* design = static_cast<double*>(qv_malloc(int32_t(int64_t(sizeof(double)) * n * m)));
    auto* solution = static_cast<ld*>(qv_malloc(int32_t(sizeof(ld)) * m));
    if (!design || !solution) {
        *status = MemoryStatus();
    } else {
        if (functions == PowerFunctions) {
            // The powers of x, each from the one before, as the table's functions give them.
            for (int32_t i = 0; i < n; ++i)
                design[i] = 1.0;
            // k must rise, since each column reads the one before it: x = 3 gives 1, 3, 9, 27.
            for (int16_t k = 1; k < m; ++k)
                for (int32_t i = 0; i < n; ++i)
                    design[size_t(k) * n + i] = x[i] * design[size_t(k - 1) * n + i];
        } else {
            for (int16_t k = 0; k < m; ++k)
                for (int32_t i = 0; i < n; ++i)
                    design[size_t(k) * n + i] = functions[k](x[i]);
        }
        BasisColumns basis{functions, x, n};
        const int16_t solved = SolveLeastSquares(n, m, design, y, solution, nullptr, nullptr, BasisColumn, &basis);
        if (solved == kLeastSquaresRankDeficient)
            *status = kMatrixSingular;
        else
            *status = solved;
        if (*status == 0)
            for (int16_t k = 0; k < m; ++k)
                coefficients[k] = double(solution[k]);
    }
    qv_free(design);
    qv_free(solution);
}

// Checks and completes the list, moves the held terms to the right-hand side, solves for the
// fitted parameters alone, then derives chi-square and the covariance. The caller's arrays start
// at 1 and the work blocks for the solver at 0, hence the shifts by one.
int16_t NMCLinearRegression(int32_t n, const double* x, const double* y, const double* sigma, double* a, int32_t m,
                            int32_t* list, int32_t fitted, double** covar, double* chiSquare,
                            BasisProcedure functions)
{
    if (n < 2 || m < 2 || fitted < 1 || fitted > m)
        return kFitTooFew;
    // The list completed with the held parameters, in increasing order.
    for (int32_t i = 1; i <= fitted; ++i) {
        // Checked before the entries serve as indices into a and values. A repeated entry would
        // also put the same column into the design twice.
        if (list[i] < 1 || list[i] > m)
            return kFitListIncomplete;
        for (int32_t j = 1; j < i; ++j)
            if (list[j] == list[i])
                return kFitListDuplicate;
    }
    int32_t count = fitted;
    // The fitted entries keep their order and the held ones follow: m = 4 with 3, 1 fitted becomes
    // 3, 1, 2, 4. The caller's list therefore needs room for m entries from index 1, not just for
    // the fitted ones.
    for (int32_t k = 1; k <= m; ++k) {
        bool listed = false;
        for (int32_t i = 1; i <= fitted; ++i)
            listed = listed || list[i] == k;
        if (!listed)
            list[++count] = k;
    }
    if (count != m)
        return kFitListIncomplete;

    // One element more than m, because the basis procedure writes from index 1.
    auto* values = static_cast<double*>(qv_calloc(m + 1, int32_t(sizeof(double))));
    auto* design = static_cast<double*>(qv_malloc(int32_t(int64_t(sizeof(double)) * n * fitted)));
    auto* rhs = static_cast<double*>(qv_malloc(int32_t(sizeof(double)) * n));
    auto* solution = static_cast<ld*>(qv_malloc(int32_t(sizeof(ld)) * fitted));
    auto* covariance = static_cast<ld*>(qv_malloc(int32_t(sizeof(ld)) * fitted * fitted));
    int16_t status = 0;
    if (!values || !design || !rhs || !solution || !covariance)
        status = kFitNoMemory;
    if (status == 0) {
        // Rows weighted by 1 / sigma; the held parameters' share taken from y.
        for (int32_t i = 1; i <= n; ++i) {
            functions(x[i], values, m);
            ld held = y[i];
            // With the model a1 + a2 x, a1 held at 2, and the point (3, 11) with sigma 0.5, held
            // becomes 9; the weight 2 makes the row 6 a2 = 18, so a2 is 3. A sigma of 0 would make
            // the weight infinite.
            for (int32_t k = fitted + 1; k <= m; ++k)
                held -= ld(a[list[k]]) * values[list[k]];
            const double w = 1.0 / sigma[i];
            rhs[i - 1] = double(held * w);
            for (int32_t j = 1; j <= fitted; ++j)
                design[size_t(j - 1) * n + (i - 1)] = values[list[j]] * w;
        }
        if (SolveLeastSquares(n, fitted, design, rhs, solution, nullptr, covariance) == kLeastSquaresRankDeficient)
            status = kFitSingular;
        // Also done for a singular fit, as are the covariance and chi-square below; the status
        // alone tells the caller.
        for (int32_t j = 1; j <= fitted; ++j)
            a[list[j]] = double(solution[j - 1]);
        for (int32_t i = 1; i <= fitted; ++i)
            for (int32_t j = 1; j <= fitted; ++j)
                covar[i][j] = double(covariance[size_t(i - 1) * fitted + (j - 1)]);
        // Must follow the storing of a: the model is summed over all m parameters, held ones
        // included, from the rounded values the caller receives. The basis is evaluated again
        // because values holds one point at a time.
        ld chi = 0;
        for (int32_t i = 1; i <= n; ++i) {
            functions(x[i], values, m);
            ld model = 0;
            for (int32_t k = 1; k <= m; ++k)
                model += ld(a[k]) * values[k];
            const ld e = (y[i] - model) / sigma[i];
            chi += e * e;
        }
        *chiSquare = double(chi);
        // Until here covar holds just the fitted block, in list order; this spreads it to the full
        // parameter order.
        covsrt(covar, m, list, fitted);
    }
    qv_cfree(values);
    qv_free(design);
    qv_free(rhs);
    qv_free(solution);
    qv_free(covariance);
    return status;
}

double AveError(int32_t n, const double* x, const double* y, ErrorModel f, int16_t argument, void* user)
{
    if (n <= 0)
        return 0;
    ld sum = 0;
    for (int32_t i = 0; i < n; ++i) {
        // The clamp comes before the conversion, as a double outside the 16-bit range has no
        // defined int16_t value. The cut is towards zero: 2.9 gives 2, -2.9 gives -2, 40000 gives
        // 32767, and an infinite x or one that is not a number gives 0. y is compared uncut.
        const double cut = std::isfinite(x[i]) ? double(int16_t(std::fmax(-32768.0, std::fmin(32767.0, x[i])))) : 0.0;
        sum += std::fabs(f(cut, argument, user) - y[i]);
    }
    return double(sum / n);
}

// fmax passes over an operand that is not a number, so a point where the model has no value is
// skipped here, while in RMSError it spoils the whole result.
double MaxError(int32_t n, const double* x, const double* y, ErrorModel f, int16_t argument, void* user)
{
    double largest = 0;
    for (int32_t i = 0; i < n; ++i)
        largest = std::fmax(largest, std::fabs(f(x[i], argument, user) - y[i]));
    return largest;
}

// Divides by n itself, with no allowance for fitted parameters: errors 3 and 4 give the root of
// 12.5, about 3.54.
double RMSError(int32_t n, const double* x, const double* y, ErrorModel f, int16_t argument, void* user)
{
    if (n <= 0)
        return 0;
    ld sum = 0;
    for (int32_t i = 0; i < n; ++i) {
        const ld e = ld(f(x[i], argument, user)) - y[i];
        sum += e * e;
    }
    return double(std::sqrt(sum / n));
}

// The returned block serves twice, first as the rows of the equation system and then, overwritten
// in place, as the segments.
SplineCoefficientRec* CreateCubicSpline(int32_t n, const double* knots, const double* values, int16_t* status)
{
    *status = 0;
    if (n < 1) {
        *status = kMatrixNotAllocated;
        return nullptr;
    }
    auto* s = static_cast<SplineCoefficientRec*>(qv_calloc(n, int32_t(sizeof(SplineCoefficientRec))));
    if (!s) {
        *status = MemoryStatus();
        return nullptr;
    }
    // The tridiagonal system of the second-derivative halves c_j (c_0 = c_{n-1} = 0): entry j holds the
    // sub-diagonal, diagonal, super-diagonal and right-hand side in a, b, c, d.
    s[0] = {1, 1, 0, 0};
    s[n - 1] = {0, 1, 1, 0};
    for (int32_t j = 1; j <= n - 2; ++j) {
        // Both widths are divisors below, so neighbouring knots must differ.
        const double hPrev = knots[j] - knots[j - 1], h = knots[j + 1] - knots[j];
        s[j] = {hPrev, 2 * (knots[j + 1] - knots[j - 1]), h,
                3 * (values[j + 1] - values[j]) / h - 3 * (values[j] - values[j - 1]) / hPrev};
    }
    // Forward elimination needs no pivoting: for ascending knots each diagonal is twice the sum of
    // its two neighbours. Row 0 has super-diagonal and right-hand side 0, so it leaves row 1
    // unchanged.
    for (int32_t j = 1; j <= n - 2; ++j) {
        const double f = s[j].a / s[j - 1].b;
        s[j].b -= s[j - 1].c * f;
        s[j].d -= s[j - 1].d * f;
    }
    // c_j into the d field of entry j, from the back.
    if (n >= 1)
        s[n - 1].d = 0;
    // For knots 0, 1, 2 with values 0, 1, 0, row 1 is 1, 4, 1, -6 and c_1 is -1.5. The first
    // segment then gets b = 1.5 and d = -0.5, which reaches 1 at the second knot.
    for (int32_t j = n - 2; j >= 1; --j)
        s[j].d = (s[j].d - s[j].c * s[j + 1].d) / s[j].b;
    s[0].d = 0;
    // j must rise: entry j + 1 still has to hold its c in the d field when entry j reads it, and
    // each pass overwrites its own.
    for (int32_t j = 0; j <= n - 2; ++j) {
        const double h = knots[j + 1] - knots[j];
        const double c = s[j].d, cNext = s[j + 1].d;
        s[j].a = values[j];
        s[j].b = (values[j + 1] - values[j]) / h - h * (2 * c + cNext) / 3;
        s[j].c = c;
        s[j].d = (cNext - c) / (3 * h);
    }
    // The last entry is no segment: its cubic terms are the end of the curve, flat.
    s[n - 1] = {values[n - 1], 0, 0, 0};
    return s;
}

// n and knots must be those the coefficients were made with. Outside the knots the end segments'
// cubics simply continue.
double ComputeCubicSpline(int32_t n, double x, const double* knots, const SplineCoefficientRec* coefficients)
{
    if (n < 1)
        return NAN;
    if (n == 1)
        return coefficients[0].a;
    // The first k in 1..n-2 with x < knot k, else n - 1: a binary search over the ascending knots.
    int32_t low = 1, high = n - 1;
    // With knots 0 to 4 and x = 2.5, mid 2 raises low to 3 and mid 3 lowers high to 3, so segment
    // 2 is used with d = 0.5. An x equal to an inner knot takes the segment starting there, and
    // the last knot is never compared.
    while (low < high) {
        const int32_t mid = low + (high - low) / 2;
        if (x < knots[mid])
            high = mid;
        else
            low = mid + 1;
    }
    const int32_t k = low;
    const SplineCoefficientRec& s = coefficients[k - 1];
    const double d = x - knots[k - 1];
    return s.a + d * (s.b + d * (s.c + s.d * d));
}
