// Labels3DBench.cpp - the layout of a 3-D chart's tick labels beside the labels of a 2-D category axis.
//
// Labels3D/shown: a 3-D ribbon chart of 250 categories and 250 series (S1 ... S250, C1 ... C250) whose Z axis
// runs from 0 to 249 by 1, with the labels of all twelve tick lines asked for, rebuilt as an edit rebuilds
// it (its cells empty, so that the series draw nothing and the build is the frame: walls, axis lines,
// tick lines and their labels, and the labels' moves to the front). shown:0 is the same chart with every
// tick line's labels off; the difference is the label layout (which lines get labels depends on the
// walls the view draws; "labels" counts them). flat:0 lays the labels in the planes of the walls, flat:1
// flat on the screen.
// CategoryAxis2D/shown: a 2-D line chart of 250 categories (one series) on a plot frame long enough for
// every category's label (24 points each), rebuilt with its category axis labels and without them. The 3-D layout should cost at most twice the 2-D axis's a label:
//   ((Labels3D/1 - Labels3D/0) / its labels) / ((CategoryAxis2D/1 - CategoryAxis2D/0) / its labels) <= 2.
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/threed/Parts3D.h"
#include "tests/chart/threed/Column3DCharts.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using test_support::SheetCell;
using Values = std::vector<std::vector<SheetCell>>;

constexpr int kCount = 250;

// Every category (or series) of the axis labelled: no thinning to the axis length, no label skipped.
void LabelEvery(int16_t axisNumber)
{
    AxisRec axis{};
    GetFormat(-kPartAxis, axisNumber, 0, &axis, sizeof axis);
    axis.flags &= ~uint32_t(kAxisFlagThinGrid);
    axis.labelInterval = 1;
    axis.gridThinning = 0;
    SetFormat(-kPartAxis, axisNumber, 0, &axis, sizeof axis);
}

size_t CountLabels(ElementTableHandle table, std::initializer_list<int16_t> parts)
{
    size_t n = 0;
    for (int16_t part : parts)
        n += test_support::TableElementsOf(table, part).size();
    return n;
}

void Labels3D(benchmark::State& state)
{
    const bool shown = state.range(0) != 0, flat = state.range(1) != 0;
    test_support::ResourcedPageChart chart;
    if (!chart.Prepare(kChartType3DRibbon, Values(kCount, std::vector<SheetCell>(kCount))) || !chart.UseDocumentColors()) {
        state.SkipWithError("the chart could not be made");
        return;
    }
    Options3dRec view = test_support::View(30, 20);
    if (flat)
        view.flags |= kOpt3dFlatLabels;
    test_support::StoreBefore(chart, kPartOptions3d, 0, view);
    if (MakeNewChart(chart.kId, chart.window.window, &chart.record, &chart.table) != noErr
        || SetFormatGlobals(chart.kId) != noErr) {
        state.SkipWithError("the chart was not built");
        return;
    }
    AxisRec axis{};
    GetFormat(-kPartAxis, 5, 0, &axis, sizeof axis);
    axis.alpha.value = 0, axis.omega.value = kCount - 1, axis.majorStep.value = 1;
    axis.flags &= ~uint32_t(kAxisFlagAutoAlpha | kAxisFlagAutoOmega | kAxisFlagAutoMajor | kAxisFlagAutoMinor);
    SetFormat(-kPartAxis, 5, 0, &axis, sizeof axis);
    LabelEvery(3);
    LabelEvery(1);
    for (int16_t line = 1; line <= 12; ++line) {
        const int16_t part = line <= 4 ? -271 : line <= 8 ? -270 : -269;
        Label3dRec label{};
        GetFormat(part, line, 0, &label, sizeof label);
        label.flags = shown ? label.flags | k3dLabelShown : label.flags & ~k3dLabelShown;
        SetFormat(part, line, 0, &label, sizeof label);
    }
    for (auto _ : state)
        if (chart.Rebuild() != noErr)
            state.SkipWithError("the rebuild failed");
    state.counters["labels"] = double(CountLabels(chart.table, {-269, -270, -271}));
    state.counters["elements"] = (*chart.table)->count;
}
BENCHMARK(Labels3D)->ArgsProduct({{1, 0}, {0, 1}})->ArgNames({"shown", "flat"})->Unit(benchmark::kMillisecond);

void CategoryAxis2D(benchmark::State& state)
{
    const bool shown = state.range(0) != 0;
    Values values;
    for (int c = 0; c < kCount; ++c)
        values.push_back({double(40 + (c * 37) % 61)});
    test_support::ResourcedPageChart chart;
    if (!chart.Prepare(kChartTypeLine, values)) {
        state.SkipWithError("the chart could not be made");
        return;
    }
    // A plot frame 24 points a category wide: the axis keeps every label.
    chart.record.plotFrame.right = chart.record.plotFrame.left + (kCount * 24 + 100) * 256;
    if (MakeNewChart(chart.kId, chart.window.window, &chart.record, &chart.table) != noErr
        || SetFormatGlobals(chart.kId) != noErr) {
        state.SkipWithError("the chart was not built");
        return;
    }
    const std::vector<ElementRec> labels = test_support::TableElementsOf(chart.table, -kPartTickLabel43);
    if (labels.size() < size_t(kCount)) {
        state.SkipWithError("a category went without its label");
        return;
    }
    if (!shown) {
        LabelInfoRec info{};
        GetFormat(-kPartLabelInfo, labels[0].series, 0, &info, sizeof info);
        info.labelRotation = 6;   // no labels
        SetFormat(-kPartLabelInfo, labels[0].series, 0, &info, sizeof info);
    }
    for (auto _ : state)
        if (chart.Rebuild() != noErr)
            state.SkipWithError("the rebuild failed");
    state.counters["labels"] = double(CountLabels(chart.table, {-kPartTickLabel43}));
    state.counters["elements"] = (*chart.table)->count;
}
BENCHMARK(CategoryAxis2D)->Arg(1)->Arg(0)->ArgName("shown")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
