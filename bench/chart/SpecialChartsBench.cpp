// SpecialChartsBench.cpp - time-line label placement and vector charts against the builds they are measured
// beside.
//
// TimeLineBuild/N: a whole new time-line chart of N events (one series: a label "Event n" and a position in
// days over 30 years, events bunched as a company's history is), labels placed automatically; the build
// makes the labels, lays them out in their two rows, slides or centres them, stores the layout and every
// label's offset, and draws the kinked event ticks. TimeLinePlacement/N: the automatic placement alone,
// over the labels of that build put back at the origin. Placement of 10,000 events should take at most a
// second, and four times the events at most five times the time.
// VectorBuild and ScatterBuild: a new XY vector chart of 31,900 arrows (the most one chart's element table
// holds beside its frame: a table keeps 32,000 elements and every arrow is one) and a new scatter chart of
// 32,000 points over the same x and y, built and drawn into a window's port. Arrows should cost at most
// twice the points.
// WhiskerBuild, CandleBuild and HighLowBuild: whisker and candle charts of a stock's trading days, built and
// drawn, beside the high-low chart of the same days; each should cost at most twice the high-low chart.
// TableBuild and ColumnLabelsBuild: a table chart of 1,000 rows of 10 prices (10,000 cells, on a page tall
// enough for them: a table reaches at most ten pages down), built and drawn, beside a column chart of
// 10,000 categories whose category labels are the same 10,000 texts (its plot wide enough for every label to
// be drawn); the table should cost at most twice the column chart. Argument: 0 the build alone, 1 the build
// and the drawing.
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ShowValues.h"
#include "chart/special/Table2Chart.h"
#include "chart/special/TimeLine.h"
#include "chart/special/VectorCharts.h"
#include "core/SparseList.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ChartLabels.h"
#include "shell/preferences/Preferences.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "framework/WindowState.h"
#include "tests/support/render/ElementRender.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int16_t kChart = 1;

using Cells = std::vector<std::vector<test_support::SheetCell>>;

// A document whose chart of |type| reads |sets| columns a series, as chart creation gathers them.
struct Sheet {
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    test_support::ChartFixture charts{book};
    ChartListRec record{};

    Sheet(int16_t type, const Cells& values, int16_t sets)
    {
        InitChartGlobals();
        InitPrefs(true);
        charts.SetSeriesSheet(values);
        const int16_t series = int16_t(values[0].size() / sets), categories = int16_t(values.size());
        charts.AddDataChart(kChart, type, 0, series, categories);
        Handle gather = book.Book().gatherList;
        const auto entry = [&] { return GetItemOffset(gather, 0, int16_t(-kChart)); };
        int16_t header[9];
        GetListItem(gather, entry(), 1, header, sizeof header);
        header[0] = header[8] = series;
        SetListItem(gather, entry(), 1, header, sizeof header);
        for (int16_t s = 1; s <= int16_t(values[0].size()); ++s)
            ClearListItem(gather, entry(), int16_t(kDataKindValues + s));
        constexpr int16_t kKinds[4] = {kDataKindValues, kDataKindX, kDataKindZ, kDataKindValues2};
        const int16_t sheet = book.Sheet(0).id;
        for (int16_t s = 1; s <= series; ++s)
            for (int16_t k = 0; k < sets; ++k) {
                const int16_t column = int16_t(sets * (s - 1) + k + 1);
                const int16_t range[7] = {1, sheet, 0, 1, column, categories, column};
                SetListItem(gather, entry(), int16_t(kKinds[k] + s), range, sizeof range);
            }
        ChartListRec item{};
        GetListItem(book.Book().chartList, 0, kChart, &item, sizeof item);
        DeleteHandle(item.formatList);
        record.plotFrame = DefaultPlotFrame;
        if (InitChFormat(type, &record) != noErr)
            return;
        SetListItem(book.Book().chartList, 0, kChart, &record, sizeof record);
    }

    // A new build into a new table; the caller frees it with FreeTable. False when the build failed.
    bool Build(ElementTableHandle* table)
    {
        MakeNewElemTable(table, 0);
        (**table)->polyList = StartPolyList();
        ResetLabelCounter(0);
        const OSErr status = MakeChart(kChart, window.window, &record, table, 0);
        (**table)->polyList = EndPolyList();
        (**table)->listsOwned = 1;
        return status == noErr;
    }
};

void FreeTable(ElementTableHandle table)
{
    DeleteATable(DocWindow{}, table, 0);
    theEHH = ElementTableHandle{};
}

// A company's history: events bunched in busy years, a label and a day each.
Cells Events(int count)
{
    std::mt19937 rng(21);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Cells rows;
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const double busy = double(rng() % 12) * 913.0;
        rows.push_back({("Event " + std::to_string(i + 1)).c_str(), std::floor(busy + 900.0 * unit(rng))});
    }
    return rows;
}

void TimeLineBuild(benchmark::State& state)
{
    const Cells events = Events(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        {
            Sheet sheet(kChartTypeTimeLine, events, 2);   // a new chart: its first placement
            state.ResumeTiming();
            ElementTableHandle table;
            if (!sheet.Build(&table))
                state.SkipWithError("the build failed");
            state.PauseTiming();
            state.counters["elements"] = (*table)->count;
            FreeTable(table);
        }
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(TimeLineBuild)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void TimeLinePlacement(benchmark::State& state)
{
    Sheet sheet(kChartTypeTimeLine, Events(int(state.range(0))), 2);
    ElementTableHandle table;
    if (!sheet.Build(&table)) {
        state.SkipWithError("the build failed");
        return;
    }
    // The chart current as its build leaves it, with the event label table of its labels.
    SetFormatGlobals(kChart);
    theEHH = table;
    theChartWindow = sheet.window.window;
    InitSlick(kChart, 1);
    Handle events = NewHandle(2 * int32_t(theNumSeries) * theNumCategories);
    for (int16_t s = 1; s <= theNumSeries; ++s)
        for (int16_t c = 1; c <= theNumCategories; ++c)
            kqStoreF(s, c, -1, events);
    std::vector<int16_t> labels;
    ForEachLinked(table, [&](int16_t i) {
        const ElementRec* e = ElementAt(table, i);
        if (e->partId == -kPartTickLabel130) {
            kqStoreF(e->series, e->category, i, events);
            labels.push_back(i);
        }
    });
    TimeLineBuildRec context{};
    for (auto _ : state) {
        state.PauseTiming();
        for (int16_t i : labels) {   // unplaced again, as the build makes them
            LabelTextRec header{};
            GetLabelRec(i, &header);
            ElementRec* e = ElementAt(table, i);
            e->defRect = {0, 0, header.height, header.width};
            e->bounds = e->defRect;
            e->origin = {0, 0};
        }
        state.ResumeTiming();
        if (AutoMovement2(events, &context) != noErr)
            state.SkipWithError("the placement failed");
    }
    DisposeHandle(events);
    DeleteHandle(myPositionIndexHandle);
    DeleteHandle(myPositionsHandle);
    myPositionIndexHandle = myPositionsHandle = nullptr;
    DeleteSlick();
    FreeTable(table);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(TimeLinePlacement)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// Readings of one drifting instrument: x a time, y its value, then an arrow's offsets.
Cells Readings(int count, bool arrows)
{
    std::mt19937 rng(90210);
    std::normal_distribution<double> noise(0.0, 4.0);
    Cells rows;
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const double t = i * 3600.0 / count, y = 50 + 6 * std::sin(t / 500) + noise(rng);
        if (arrows)
            rows.push_back({t, y, 20.0 + noise(rng), noise(rng)});
        else
            rows.push_back({t, y});
    }
    return rows;
}

void BuildAndDraw(benchmark::State& state, int16_t type, const Cells& cells, int16_t sets, bool draw)
{
    Sheet sheet(type, cells, sets);
    for (auto _ : state) {
        ElementTableHandle table;
        if (!sheet.Build(&table))
            state.SkipWithError("the build failed");
        if (draw)
            render_support::DrawElementTable(sheet.window.window, table, render_support::DrawPath::Quartz);
        state.counters["elements"] = (*table)->count;
        FreeTable(table);
    }
}

// Argument: 0 the build alone, 1 the build and the drawing into the window's port.
void VectorBuild(benchmark::State& state)
{
    BuildAndDraw(state, kChartTypeXYVector, Readings(31900, true), 4, state.range(0) != 0);
}
BENCHMARK(VectorBuild)->Arg(0)->Arg(1)->ArgName("drawn")->Unit(benchmark::kMillisecond);

void ScatterBuild(benchmark::State& state)
{
    BuildAndDraw(state, kChartTypeScatter, Readings(32000, false), 2, state.range(0) != 0);
}
BENCHMARK(ScatterBuild)->Arg(0)->Arg(1)->ArgName("drawn")->Unit(benchmark::kMillisecond);

// Trading days of one stock, a random walk: open, high, low, close; with |highLow| only the high and low.
Cells TradingDays(int count, bool highLow)
{
    std::mt19937 rng(4674);
    std::normal_distribution<double> step(0.0, 0.8);
    std::uniform_real_distribution<double> reach(0.0, 1.5);
    Cells rows;
    rows.reserve(size_t(count));
    double close = 40;
    for (int i = 0; i < count; ++i) {
        const double open = close + step(rng);
        close = std::max(1.0, open + step(rng));
        const double high = std::max(open, close) + reach(rng), low = std::min(open, close) - reach(rng);
        if (highLow)
            rows.push_back({high, low});
        else
            rows.push_back({open, high, low, close});
    }
    return rows;
}

// A whisker chart is one element a day (the whisker and its two ticks), a candle chart two (the whisker and
// the candle), so a chart holds at most 31,900 whisker days and 15,950 candle days; each is measured beside
// the high-low chart of the same days' highs and lows. Argument: the days.
void WhiskerBuild(benchmark::State& state)
{
    BuildAndDraw(state, kChartTypeWhisker, TradingDays(int(state.range(0)), false), 4, true);
}
BENCHMARK(WhiskerBuild)->Arg(31900)->Unit(benchmark::kMillisecond);

void CandleBuild(benchmark::State& state)
{
    BuildAndDraw(state, kChartTypeCandle, TradingDays(int(state.range(0)), false), 4, true);
}
BENCHMARK(CandleBuild)->Arg(15950)->Unit(benchmark::kMillisecond);

void HighLowBuild(benchmark::State& state)
{
    BuildAndDraw(state, kChartTypeHiLo, TradingDays(int(state.range(0)), true), 2, true);
}
BENCHMARK(HighLowBuild)->Arg(15950)->Arg(31900)->Unit(benchmark::kMillisecond);

// Prices with two decimals, and their texts as the table shows them.
std::vector<double> Prices(int count)
{
    std::mt19937 rng(1000);
    std::uniform_int_distribution<int> cents(100, 99999);
    std::vector<double> out(static_cast<size_t>(count));
    for (double& p : out)
        p = cents(rng) / 100.0;
    return out;
}

void TableBuild(benchmark::State& state)
{
    const std::vector<double> prices = Prices(10000);
    Cells rows(1000);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < 10; ++c)
            rows[r].push_back(prices[r * 10 + c]);
    Sheet sheet(kChartTypeTable2, rows, 1);
    // A page a tenth of the table's height and more: a table reaches at most ten pages down.
    sheet.window.State().pageHeight = 3000 * 256;
    for (auto _ : state) {
        ElementTableHandle table;
        if (!sheet.Build(&table))
            state.SkipWithError("the build failed");
        if (state.range(0))
            render_support::DrawElementTable(sheet.window.window, table, render_support::DrawPath::Quartz);
        state.counters["elements"] = (*table)->count;
        FreeTable(table);
    }
}
BENCHMARK(TableBuild)->Arg(0)->Arg(1)->ArgName("drawn")->Unit(benchmark::kMillisecond);

void ColumnLabelsBuild(benchmark::State& state)
{
    const std::vector<double> prices = Prices(10000);
    Cells values(prices.size());
    for (size_t i = 0; i < prices.size(); ++i)
        values[i].push_back(1.0 + double(i % 7));
    Sheet sheet(kChartTypeColumn, values, 1);
    // The category labels: the prices' texts.
    std::vector<std::vector<test_support::SheetCell>> cells(prices.size() + 1);
    cells[0] = {test_support::SheetCell(), test_support::SheetCell("S1")};
    for (size_t i = 0; i < prices.size(); ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", prices[i]);
        cells[i + 1] = {test_support::SheetCell(text), values[i][0]};
    }
    sheet.charts.SetDataSheet(cells);
    // Wide enough for every label to be drawn: 40 points a category.
    sheet.record.plotFrame.right = sheet.record.plotFrame.left + 10000 * 40 * 256;
    SetListItem(sheet.book.Book().chartList, 0, kChart, &sheet.record, sizeof sheet.record);
    for (auto _ : state) {
        ElementTableHandle table;
        if (!sheet.Build(&table))
            state.SkipWithError("the build failed");
        if (state.range(0))
            render_support::DrawElementTable(sheet.window.window, table, render_support::DrawPath::Quartz);
        state.counters["elements"] = (*table)->count;
        FreeTable(table);
    }
}
BENCHMARK(ColumnLabelsBuild)->Arg(0)->Arg(1)->ArgName("drawn")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
