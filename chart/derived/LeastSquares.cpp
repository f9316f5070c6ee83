// LeastSquares.cpp - Householder QR least squares with one step of iterative refinement.
#include "chart/derived/LeastSquares.h"

#include "chart/derived/Matrices.h"
#include "toolbox/memory/Handles.h"

#include <cmath>
#include <cstring>

namespace {

using ld = long double;

// A block from qv_malloc, released at the end of its scope.
template <typename T>
struct WorkBlock {
    explicit WorkBlock(int64_t count)
        : data(count > 0 && count * int64_t(sizeof(T)) <= INT32_MAX
                   ? static_cast<T*>(qv_malloc(int32_t(count * int64_t(sizeof(T)))))
                   : nullptr)
    {
    }
    ~WorkBlock() { qv_free(data); }
    WorkBlock(const WorkBlock&) = delete;
    WorkBlock& operator=(const WorkBlock&) = delete;
    T* data;
};

// The factorisation: the reflectors' vectors below and on the diagonal of the columns, R above it, R's
// diagonal apart; vv[k] = v_k . v_k.
struct Factors {
    int32_t n, m;
    double* a;
    ld* diagonal;
    ld* vv;
};

double DoubleDot(const double* u, const double* v, int32_t from, int32_t to)
{
    double sum = 0;
    for (int32_t i = from; i < to; ++i)
        sum += u[i] * v[i];
    return sum;
}

// Factors the columns in place; answers whether every diagonal entry passed the rank test. The reflections
// are plain double arithmetic: the refinement step below recovers what their rounding loses.
bool Factor(Factors* f)
{
    const int32_t n = f->n, m = f->m;
    const double tolerance = kLeastSquaresRankTolerance * std::sqrt(double(n));
    bool fullRank = true;
    for (int32_t k = 0; k < m; ++k) {
        double* v = f->a + size_t(k) * n;
        const double norm = std::sqrt(DoubleDot(v, v, k, n));
        const double alpha = v[k] > 0 ? -norm : norm;
        v[k] -= alpha;
        const double vv = DoubleDot(v, v, k, n);
        f->vv[k] = vv;
        f->diagonal[k] = alpha;
        if (!(std::fabs(alpha) > tolerance))
            fullRank = false;
        if (vv == 0)
            continue;
        for (int32_t j = k + 1; j < m; ++j) {
            double* column = f->a + size_t(j) * n;
            const double scale = 2 * DoubleDot(v, column, k, n) / vv;
            for (int32_t i = k; i < n; ++i)
                column[i] -= scale * v[i];
        }
    }
    return fullRank;
}

// Q^T r (r of n values, overwritten), then R x = (Q^T r)[0..m) into x (back substitution in long double).
void Solve(const Factors& f, double* r, ld* x)
{
    const int32_t n = f.n, m = f.m;
    for (int32_t k = 0; k < m; ++k) {
        if (f.vv[k] == 0)
            continue;
        const double* v = f.a + size_t(k) * n;
        const double scale = 2 * DoubleDot(v, r, k, n) / double(f.vv[k]);
        for (int32_t i = k; i < n; ++i)
            r[i] -= scale * v[i];
    }
    for (int32_t k = m - 1; k >= 0; --k) {
        ld sum = r[k];
        for (int32_t j = k + 1; j < m; ++j)
            sum -= ld(f.a[size_t(j) * n + k]) * x[j];
        x[k] = sum / f.diagonal[k];
    }
}

// r = y - A x over the original (scaled) columns, accumulated in long double.
void Residuals(int32_t n, int32_t m, const double* columns, const double* y, const ld* x, double* r)
{
    for (int32_t i = 0; i < n; ++i) {
        ld sum = y[i];
        for (int32_t j = 0; j < m; ++j)
            sum -= x[j] * columns[size_t(j) * n + i];
        r[i] = double(sum);
    }
}

// (R^T R)^-1 = R^-1 R^-T into out (m x m, row by row).
void Covariance(const Factors& f, ld* inverse, ld* out)
{
    const int32_t n = f.n, m = f.m;
    auto R = [&](int32_t i, int32_t j) -> ld { return i == j ? f.diagonal[i] : ld(f.a[size_t(j) * n + i]); };
    std::memset(inverse, 0, sizeof(ld) * size_t(m) * size_t(m));
    for (int32_t j = 0; j < m; ++j) {
        inverse[size_t(j) * m + j] = 1 / R(j, j);
        for (int32_t i = j - 1; i >= 0; --i) {
            ld sum = 0;
            for (int32_t k = i + 1; k <= j; ++k)
                sum += R(i, k) * inverse[size_t(k) * m + j];
            inverse[size_t(i) * m + j] = -sum / R(i, i);
        }
    }
    for (int32_t i = 0; i < m; ++i)
        for (int32_t j = 0; j < m; ++j) {
            ld sum = 0;
            for (int32_t k = i > j ? i : j; k < m; ++k)
                sum += inverse[size_t(i) * m + k] * inverse[size_t(j) * m + k];
            out[size_t(i) * m + j] = sum;
        }
}

int16_t MemoryStatus()
{
    const OSErr err = MemError();
    return err != noErr ? err : OSErr(memFullErr);
}

}  // namespace

int16_t SolveLeastSquares(int32_t rows, int32_t columns, double* design, const double* y, long double* coefficients,
                          long double* fitted, long double* covariance, LeastSquaresColumnProc column, void* user)
{
    const int32_t n = rows, m = columns;
    // The original columns for the residuals: kept as a copy, or made again by the caller's procedure.
    WorkBlock<double> original(column ? 1 : int64_t(n) * m);
    WorkBlock<double> again(column ? n : 1);
    WorkBlock<ld> sums(column ? n : 1);
    WorkBlock<double> scales(m);
    WorkBlock<ld> diagonal(m), vv(m), x(m), step(m);
    WorkBlock<double> r(n);
    WorkBlock<ld> inverse(covariance ? int64_t(m) * m : 1);
    if (!original.data || !again.data || !sums.data || !scales.data || !diagonal.data || !vv.data || !r.data ||
        !x.data || !step.data || !inverse.data)
        return MemoryStatus();

    // Unit columns, scaled by powers of two: exact, and the rank test then compares like with like.
    bool zeroColumn = false;
    for (int32_t j = 0; j < m; ++j) {
        double* values = design + size_t(j) * n;
        const double norm = std::sqrt(DoubleDot(values, values, 0, n));
        int exponent = 0;
        const bool usable = norm > 0 && std::isfinite(norm);
        if (usable)
            std::frexp(norm, &exponent);
        scales.data[j] = usable ? std::ldexp(1.0, exponent) : 1.0;
        zeroColumn = zeroColumn || !usable;
        const double inverse = 1 / scales.data[j];   // a power of two: multiplying by it is exact
        for (int32_t i = 0; i < n; ++i)
            values[i] *= inverse;
    }
    if (!column)
        std::memcpy(original.data, design, sizeof(double) * size_t(n) * size_t(m));
    // r = y - A x over the original columns, in long double.
    auto residuals = [&](const ld* solution) {
        if (!column) {
            Residuals(n, m, original.data, y, solution, r.data);
            return;
        }
        for (int32_t i = 0; i < n; ++i)
            sums.data[i] = y[i];
        for (int32_t j = 0; j < m; ++j) {
            column(j, again.data, user);
            const ld c = solution[j] / scales.data[j];
            for (int32_t i = 0; i < n; ++i)
                sums.data[i] -= c * again.data[i];
        }
        for (int32_t i = 0; i < n; ++i)
            r.data[i] = double(sums.data[i]);
    };

    Factors f{n, m, design, diagonal.data, vv.data};
    const bool fullRank = Factor(&f) && !zeroColumn;
    for (int32_t i = 0; i < n; ++i)
        r.data[i] = y[i];
    Solve(f, r.data, x.data);
    // One step of refinement: the residuals of the original columns, in long double, solved again.
    residuals(x.data);
    Solve(f, r.data, step.data);
    for (int32_t j = 0; j < m; ++j)
        x.data[j] += step.data[j];

    for (int32_t j = 0; j < m; ++j)
        coefficients[j] = x.data[j] / scales.data[j];
    if (fitted) {
        residuals(x.data);
        for (int32_t i = 0; i < n; ++i)
            fitted[i] = y[i] - r.data[i];
    }
    if (covariance) {
        Covariance(f, inverse.data, covariance);
        for (int32_t i = 0; i < m; ++i)
            for (int32_t j = 0; j < m; ++j)
                covariance[size_t(i) * m + j] /= ld(scales.data[i]) * scales.data[j];
    }
    return fullRank ? 0 : kLeastSquaresRankDeficient;
}
