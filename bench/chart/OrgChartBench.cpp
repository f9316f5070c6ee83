// OrgChartBench.cpp - organisation charts as companies have them: a head, then departments, teams and
// people six levels deep, every group side by side. OrgLayout/N times the tree built from N outline levels
// and laid out with boxes of varied size; OrgChartBuild/N the whole chart made from a document's outline of
// N items (each "Person level.n"): the boxes' formats and texts read and fitted, the layout, the level
// information stored and every element made. 5,000 items should take at most two seconds, and four times
// the items at most five times the time. bench/chart/org_chart_bench.sh times the chart command whole.
#include "chart/objects/NewChart.h"
#include "chart/special/OrgTree.h"
#include "tests/chart/special/OrgCharts.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// N items six levels deep as a company has them: every level about m times the one above (m^5 about N),
// each item reporting to a random item of the level above, listed in outline order (pre-order).
std::vector<int16_t> CompanyLevels(int32_t count)
{
    std::mt19937 random(6);
    double m = 1;
    auto total = [](double f) { return 1 + f + f * f + f * f * f + f * f * f * f + f * f * f * f * f; };
    while (total(m) < count)
        m += 0.01;
    std::vector<std::vector<std::vector<int32_t>>> children(6);  // children[level][item] -> items below
    std::vector<int32_t> perLevel{1};
    int32_t made = 1;
    for (int level = 1; level < 6; ++level) {
        int32_t n = level == 5 ? count - made : std::min(count - made, int32_t(perLevel.back() * m + 0.5));
        perLevel.push_back(n);
        made += n;
    }
    for (int level = 0; level < 5; ++level) {
        children[size_t(level)].resize(size_t(perLevel[size_t(level)]));
        for (int32_t i = 0; i < perLevel[size_t(level) + 1]; ++i)
            children[size_t(level)][random() % size_t(perLevel[size_t(level)])].push_back(i);
    }
    std::vector<int16_t> levels;
    std::vector<std::pair<int, int32_t>> stack{{0, 0}};
    while (!stack.empty()) {
        auto [level, item] = stack.back();
        stack.pop_back();
        levels.push_back(int16_t(level + 1));
        if (level < 5)
            for (auto it = children[size_t(level)][size_t(item)].rbegin(); it != children[size_t(level)][size_t(item)].rend(); ++it)
                stack.push_back({level + 1, *it});
    }
    return levels;
}

void OrgLayout(benchmark::State& state)
{
    const std::vector<int16_t> levels = CompanyLevels(int32_t(state.range(0)));
    std::mt19937 random(31);
    for (auto _ : state) {
        BuildTreeFromLevels(levels, {});
        for (OrgNodeRec& n : gOrgTree->nodes) {
            n.width = 12000 + int32_t(random() % 12000);
            n.height = 5000 + int32_t(random() % 4000);
        }
        if (LayOutOrgTree(0, 0) != noErr)
            state.SkipWithError("out of memory");
        DisposeOrgStorage(0);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(OrgLayout)->Arg(1250)->Arg(5000)->Unit(benchmark::kMillisecond);

void OrgChartBuild(benchmark::State& state)
{
    const std::vector<int16_t> levels = CompanyLevels(int32_t(state.range(0)));
    std::vector<std::string> texts;
    std::vector<int32_t> perLevel(7, 0);
    for (int16_t level : levels)
        texts.push_back("Person " + std::to_string(level - 1) + "." + std::to_string(perLevel[size_t(level)]++));
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<test_support::OrgChartDocument>();
        std::vector<OrgBox> boxes;
        for (size_t i = 0; i < levels.size(); ++i)
            boxes.push_back(OrgBox{levels[i], texts[i]});
        SheetRef page{};
        MakeOrgChartPage(doc->window.window, doc->book.notebook, boxes, &page);
        LargeRectRec frame{36 * 256, 36 * 256, 288 * 256, 288 * 256};
        state.ResumeTiming();
        const int16_t made = GenerateOrgChart(doc->window.window, 0, &frame, 1);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
        if (made != 1) {
            state.SkipWithError("the chart was not made (are the application's resources at CORVANTINE_SHARE?)");
            break;
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(OrgChartBuild)->Arg(1250)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
