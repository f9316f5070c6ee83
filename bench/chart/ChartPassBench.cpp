// ChartPassBench.cpp - the chart build's data steps against reading the same cells directly.
//
// A sheet of 50 series x 5,000 categories as users keep them: category labels in column 0, series names in
// row 0, values of mixed magnitudes (prices around 100, counts in the thousands, rates below 1, signed
// changes), with a few empty and text cells ("n/a") in every series. SlickPass copies the gathered cells
// into the slick and runs the first data pass (InitSlick with cells + DoPass1); DirectLoop reads the same
// cells with CellGet into one vector per series and computes its minimum, maximum and smallest positive
// value. The first should stay within 3x of the second.
#include "bench/chart/RealisticSheet.h"
#include "chart/derived/Slick.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/DataPass.h"
#include "chart/types2d/Overlay.h"
#include "core/CellBlock.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

constexpr int16_t kSeries = 50;
constexpr int16_t kCategories = 5000;
constexpr int16_t kChart = 1;

std::vector<std::vector<test_support::SheetCell>> RealisticValues()
{
    return ::RealisticValues(kSeries, kCategories);
}

struct Sheet {
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    test_support::ChartFixture charts{book};

    Sheet()
    {
        charts.SetSeriesSheet(RealisticValues());
        charts.AddDataChart(kChart, 2, 0x8, kSeries, kCategories);
        charts.RunPass1(kChart);
    }
};

void SlickPass(benchmark::State& state)
{
    Sheet sheet;
    for (auto _ : state) {
        if (InitSlick(kChart, 1) != 0 || DoPass1() != 0)
            state.SkipWithError("the pass failed");
        benchmark::DoNotOptimize(theDataTypeList);
    }
    state.SetItemsProcessed(state.iterations() * kSeries * kCategories);
}
BENCHMARK(SlickPass)->Unit(benchmark::kMillisecond);

void DirectLoop(benchmark::State& state)
{
    Sheet sheet;
    Handle cells = sheet.book.Sheet(0).content;
    for (auto _ : state) {
        double low = 1e300, high = -1e300, lowPositive = 1e300;
        for (int16_t s = 1; s <= kSeries; ++s) {
            std::vector<double> series;
            series.reserve(kCategories);
            CellValueRec cell;
            for (int16_t c = 1; c <= kCategories; ++c)
                if (CellGet(cells, &cell, c, s) == 0 && (cell.flags & kCellNumber))
                    series.push_back(cell.n.number);
            for (double v : series) {
                low = std::min(low, v);
                high = std::max(high, v);
                if (v > 0)
                    lowPositive = std::min(lowPositive, v);
            }
        }
        benchmark::DoNotOptimize(low + high + lowPositive);
    }
    state.SetItemsProcessed(state.iterations() * kSeries * kCategories);
}
BENCHMARK(DirectLoop)->Unit(benchmark::kMillisecond);

// The two halves of SlickPass apart: the copy into the slick and the first data pass.
void SlickCopyOnly(benchmark::State& state)
{
    Sheet sheet;
    for (auto _ : state)
        if (InitSlick(kChart, 1) != 0)
            state.SkipWithError("the slick failed");
}
BENCHMARK(SlickCopyOnly)->Unit(benchmark::kMillisecond);

void Pass1Only(benchmark::State& state)
{
    Sheet sheet;
    for (auto _ : state)
        if (DoPass1() != 0)
            state.SkipWithError("the pass failed");
}
BENCHMARK(Pass1Only)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
