// CurveFitBench.cpp - the curve fits on their own against the floor of a bare least-squares solve.
//
// The points are one instrument's readings as users chart them (curve_fit_bench.sh charts the same): 8,000 and
// 31,999 (a full sheet) readings over ten seconds, a drifting wave with Gaussian noise. PolynomialFit is the
// degree-10 fit of a series as a chart build runs it (the points already collected): the solve, the goodness
// values and the formula text. BareQR solves the same 11-column design matrix (the powers of x) by a plain
// Householder QR in double, no scaling, no refinement and nothing else: the least any least-squares fit of these
// points costs. The first should stay within 3x of the second. SplineFit is the natural cubic spline through
// the points, its text and parameters.
#include "chart/derived/CurveFamilies.h"
#include "chart/derived/Curves.h"
#include "chart/engine/ChartGlobals.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int16_t kChart = 1;

struct Readings {
    std::vector<double> x, y;
};

Readings MakeReadings(int n)
{
    std::mt19937 rng(1234);
    std::normal_distribution<double> noise(0.0, 0.3);
    Readings r;
    for (int i = 0; i < n; ++i) {
        const double t = 10.0 * i / n;
        r.x.push_back(std::round(t * 1e4) / 1e4);
        r.y.push_back(std::round((2 + 3 * std::sin(0.6 * t) + 0.5 * t + noise(rng)) * 1e3) / 1e3);
    }
    return r;
}

// A current chart (its format list takes the formula text) and a fit's working record with the points in it.
struct FitSetUp {
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    test_support::ChartFixture charts{book};
    CurveContextRec context;
    bool ready = false;

    FitSetUp(const Readings& r, int16_t kind)
    {
        charts.SetSeriesSheet({{1.0}});
        charts.AddDataChart(kChart, kChartTypeScatter, 0, 1, 1);
        if (SetFormatGlobals(kChart) != 0 || InitCurve(&context) != 0)
            return;
        context.series = 1;
        context.count = int16_t(r.x.size());
        context.info = CurveInfoRec{kind, 1, 25, 10, 16, 0, -1};
        context.stuff.general = theGeneral;
        FillHandle(&context.xs, r.x.data(), int32_t(sizeof(double) * r.x.size()));
        FillHandle(&context.ys, r.y.data(), int32_t(sizeof(double) * r.y.size()));
        FillHandle(&context.ts, r.x.data(), int32_t(sizeof(double) * r.x.size()));
        ready = true;
    }
    ~FitSetUp() { CleanCurve(&context); }
};

void PolynomialFitBench(benchmark::State& state)
{
    const Readings r = MakeReadings(int(state.range(0)));
    FitSetUp setUp(r, kCurveFitPolynomial);
    if (!setUp.ready)
        state.SkipWithError("no chart");
    for (auto _ : state) {
        EmptyFillHandle(&setUp.context.text);
        if (PolynomialFit(&setUp.context) != 0)
            state.SkipWithError("the fit failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PolynomialFitBench)->Arg(8000)->Arg(31999)->Unit(benchmark::kMillisecond);

// Householder QR of the n x 11 matrix of the powers of x, column by column, and the solution for y.
void BareQR(benchmark::State& state)
{
    const Readings r = MakeReadings(int(state.range(0)));
    const int n = int(r.x.size()), m = 11;
    for (auto _ : state) {
        // Made anew each time, as a fit must make its matrix.
        std::vector<double> a(size_t(n) * m), b(n), c(m);
        for (int i = 0; i < n; ++i) {
            double p = 1;
            for (int j = 0; j < m; ++j, p *= r.x[i])
                a[size_t(j) * n + i] = p;
            b[i] = r.y[i];
        }
        std::vector<double> diagonal(m);
        for (int k = 0; k < m; ++k) {
            double* v = &a[size_t(k) * n];
            double norm = 0;
            for (int i = k; i < n; ++i)
                norm += v[i] * v[i];
            norm = std::sqrt(norm);
            const double alpha = v[k] > 0 ? -norm : norm;
            v[k] -= alpha;
            double vv = 0;
            for (int i = k; i < n; ++i)
                vv += v[i] * v[i];
            diagonal[k] = alpha;
            for (int j = k + 1; j <= m; ++j) {
                double* col = j < m ? &a[size_t(j) * n] : b.data();
                double d = 0;
                for (int i = k; i < n; ++i)
                    d += v[i] * col[i];
                const double f = 2 * d / vv;
                for (int i = k; i < n; ++i)
                    col[i] -= f * v[i];
            }
        }
        for (int k = m - 1; k >= 0; --k) {
            double s = b[k];
            for (int j = k + 1; j < m; ++j)
                s -= a[size_t(j) * n + k] * c[j];
            c[k] = s / diagonal[k];
        }
        benchmark::DoNotOptimize(c.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BareQR)->Arg(8000)->Arg(31999)->Unit(benchmark::kMillisecond);

void SplineFitBench(benchmark::State& state)
{
    const Readings r = MakeReadings(int(state.range(0)));
    FitSetUp setUp(r, kCurveFitSpline);
    if (!setUp.ready)
        state.SkipWithError("no chart");
    for (auto _ : state) {
        EmptyFillHandle(&setUp.context.text);
        if (SplineFit(&setUp.context) != 0)
            state.SkipWithError("the fit failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SplineFitBench)->Arg(8000)->Arg(31999)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
