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

ld Dot(const double* u, const double* v, int32_t from, int32_t to)
{
    ld sum = 0;
    for (int32_t i = from; i < to; ++i)
        sum += ld(u[i]) * v[i];
    return sum;
}

// Factors the columns in place; answers whether every diagonal entry passed the rank test.
bool Factor(Factors* f)
{
    const int32_t n = f->n, m = f->m;
    const ld tolerance = ld(kLeastSquaresRankTolerance) * std::sqrt(ld(n));
    bool fullRank = true;
    for (int32_t k = 0; k < m; ++k) {
        double* v = f->a + size_t(k) * n;
        const ld norm = std::sqrt(Dot(v, v, k, n));
        const double alpha = double(v[k] > 0 ? -norm : norm);
        v[k] -= alpha;
        const ld vv = Dot(v, v, k, n);
        f->vv[k] = vv;
        f->diagonal[k] = alpha;
        if (!(std::fabs(ld(alpha)) > tolerance))
            fullRank = false;
        if (vv == 0)
            continue;
        for (int32_t j = k + 1; j < m; ++j) {
            double* column = f->a + size_t(j) * n;
            const double scale = double(2 * Dot(v, column, k, n) / vv);
            for (int32_t i = k; i < n; ++i)
                column[i] -= scale * v[i];
        }
    }
    return fullRank;
}

// Q^T r (r of n values, overwritten), then R x = (Q^T r)[0..m) into x.
void Solve(const Factors& f, ld* r, ld* x)
{
    const int32_t n = f.n, m = f.m;
    for (int32_t k = 0; k < m; ++k) {
        if (f.vv[k] == 0)
            continue;
        const double* v = f.a + size_t(k) * n;
        ld d = 0;
        for (int32_t i = k; i < n; ++i)
            d += v[i] * r[i];
        const ld scale = 2 * d / f.vv[k];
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

// r = y - A x over the original (scaled) columns.
void Residuals(int32_t n, int32_t m, const double* columns, const double* y, const ld* x, ld* r)
{
    for (int32_t i = 0; i < n; ++i)
        r[i] = y[i];
    for (int32_t j = 0; j < m; ++j) {
        const double* column = columns + size_t(j) * n;
        const ld c = x[j];
        for (int32_t i = 0; i < n; ++i)
            r[i] -= c * column[i];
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
                          long double* fitted, long double* covariance)
{
    const int32_t n = rows, m = columns;
    WorkBlock<double> original(int64_t(n) * m);
    WorkBlock<double> scales(m);
    WorkBlock<ld> diagonal(m), vv(m), r(n), x(m), step(m);
    WorkBlock<ld> inverse(covariance ? int64_t(m) * m : 1);
    if (!original.data || !scales.data || !diagonal.data || !vv.data || !r.data || !x.data || !step.data ||
        !inverse.data)
        return MemoryStatus();

    // Unit columns, scaled by powers of two: exact, and the rank test then compares like with like.
    bool zeroColumn = false;
    for (int32_t j = 0; j < m; ++j) {
        double* column = design + size_t(j) * n;
        const ld norm = std::sqrt(Dot(column, column, 0, n));
        int exponent = 0;
        const bool usable = norm > 0 && std::isfinite(double(norm));
        if (usable)
            std::frexp(double(norm), &exponent);
        scales.data[j] = usable ? std::ldexp(1.0, exponent) : 1.0;
        zeroColumn = zeroColumn || !usable;
        for (int32_t i = 0; i < n; ++i)
            column[i] /= scales.data[j];
    }
    std::memcpy(original.data, design, sizeof(double) * size_t(n) * size_t(m));

    Factors f{n, m, design, diagonal.data, vv.data};
    const bool fullRank = Factor(&f) && !zeroColumn;
    for (int32_t i = 0; i < n; ++i)
        r.data[i] = y[i];
    Solve(f, r.data, x.data);
    // One step of refinement: the residuals of the original columns, in long double, solved again.
    Residuals(n, m, original.data, y, x.data, r.data);
    Solve(f, r.data, step.data);
    for (int32_t j = 0; j < m; ++j)
        x.data[j] += step.data[j];

    for (int32_t j = 0; j < m; ++j)
        coefficients[j] = x.data[j] / scales.data[j];
    if (fitted) {
        Residuals(n, m, original.data, y, x.data, r.data);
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
