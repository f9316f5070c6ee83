// TickLabelsBench.cpp - a value axis with a manual major step labelled at every tick, one axis and the whole
// chart's pass, at 6,000 and 24,000 ticks. Storing each label's record once moved every record stored before
// it, so four times the ticks took ten times as long; the time should grow with the number of ticks (24,000
// ticks at most about 4x of 6,000; compare the two rows of each pass).
#include "bench/document/BenchDocuments.h"
#include "chart/engine/TickLabels.h"
#include "drawing/elements/ChartLabels.h"
#include "tests/chart/engine/AxisChart.h"

#include <benchmark/benchmark.h>

namespace {

void TickLabelsPass(benchmark::State& state)
{
    if (!bench_documents::Ready()) {
        state.SkipWithError("start-up");
        return;
    }
    const int32_t ticks = int32_t(state.range(0));
    const bool wholeChart = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        test_support::ValueAxisChart chart(test_support::MakeAxis(0, ticks, 1, 0));
        ResetLabelCounter(0);   // as every build does: keys from 1
        state.ResumeTiming();
        if ((wholeChart ? BuildTickLabels(0) : BuildOneAxisTickLabels(0, 1)) != noErr)
            state.SkipWithError("the labels were not built");
        state.PauseTiming();
        if (chart.ElementsOf(-kPartTickLabel44).size() != size_t(ticks) + 1)
            state.SkipWithError("a tick went without its label");
        ResetLabelCounter(0);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (ticks + 1));
}
BENCHMARK(TickLabelsPass)
    ->ArgsProduct({{6000, 24000}, {0, 1}})
    ->ArgNames({"ticks", "wholeChart"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
