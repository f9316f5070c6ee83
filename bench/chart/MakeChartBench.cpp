// MakeChartBench.cpp - a whole chart build against the data steps it starts with.
//
// A sheet of 20 series x 2,000 categories as users keep them (daily figures over some years): category
// labels in column 0, series names in row 0, values of mixed magnitudes (prices around 100, counts in the
// thousands, rates below 1, signed changes) with a few empty and text cells ("n/a") in every series.
// MakeChart builds a new column chart and a new line chart of it into a fresh element table (revision,
// slick, first data pass, scaling, crossings, tick lists, mapping, the parts and the clean-up); SlickPass
// runs the same chart's InitSlick (with cells) + DoPass1 alone. A build should stay within 2x of its pass:
// the axis, tick and grid work on top of the data is linear in the categories.
#include "bench/chart/RealisticSheet.h"
#include "chart/derived/Slick.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/DataPass.h"
#include "core/SparseList.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "shell/preferences/Preferences.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int16_t kSeries = 20;
constexpr int16_t kCategories = 2000;
constexpr int16_t kChart = 1;

std::vector<std::vector<test_support::SheetCell>> RealisticValues()
{
    return ::RealisticValues(kSeries, kCategories);
}

// The document, the chart's entries and a new chart's format list of the type.
struct Sheet {
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    test_support::ChartFixture charts{book};
    ChartListRec record{};

    explicit Sheet(int16_t type)
    {
        InitChartGlobals();
        InitPrefs(true);   // the grid and tick defaults a new chart takes from the application's preferences
        charts.SetSeriesSheet(RealisticValues());
        charts.AddDataChart(kChart, type, 0x8, kSeries, kCategories);
        ChartListRec item{};
        GetListItem(book.Book().chartList, 0, kChart, &item, sizeof item);
        DeleteHandle(item.formatList);
        record.plotFrame = DefaultPlotFrame;
        if (InitChFormat(type, &record) != noErr)
            return;
        SetListItem(book.Book().chartList, 0, kChart, &record, sizeof record);
    }
};

void BuildInto(const Sheet& sheet, benchmark::State& state)
{
    ElementTableHandle table;
    MakeNewElemTable(&table, 0);
    (*table)->polyList = StartPolyList();
    if (MakeChart(kChart, DocWindow{}, &sheet.record, &table, 0) != noErr)
        state.SkipWithError("the build failed");
    (*table)->polyList = EndPolyList();
    (*table)->listsOwned = 1;
    state.counters["elements"] = (*table)->count;
    DeleteATable(DocWindow{}, table, 0);
    theEHH = ElementTableHandle{};
}

void MakeChartBuild(benchmark::State& state)
{
    Sheet sheet(int16_t(state.range(0)));
    for (auto _ : state)
        BuildInto(sheet, state);
    state.SetItemsProcessed(state.iterations() * kSeries * kCategories);
}
BENCHMARK(MakeChartBuild)->Arg(2)->Arg(3)->ArgName("type")->Unit(benchmark::kMillisecond);

void SlickPass(benchmark::State& state)
{
    Sheet sheet(int16_t(state.range(0)));
    if (sheet.charts.RunPass1(kChart) != noErr)
        state.SkipWithError("the pass failed");
    for (auto _ : state) {
        if (InitSlick(kChart, 1) != 0 || DoPass1() != 0)
            state.SkipWithError("the pass failed");
        benchmark::DoNotOptimize(theDataTypeList);
    }
    DeleteSlick();
    state.SetItemsProcessed(state.iterations() * kSeries * kCategories);
}
BENCHMARK(SlickPass)->Arg(2)->Arg(3)->ArgName("type")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
