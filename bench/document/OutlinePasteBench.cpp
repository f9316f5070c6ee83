// OutlinePasteBench.cpp - tabbed text pasted into a new document's outline, 1,000 and 10,000 lines, as a
// file import pastes them (every line an item) and as the clipboard pastes them after the open item with
// items following it. Limit: 10,000 lines take at most 12x the time of 1,000 (no step grows with the square
// of the lines). Each iteration pastes into a fresh outline made outside the timing.
#include "bench/document/BenchDocuments.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineItems.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using bench_documents::Ready;

// Lines of a talk: a page line, then three bullets at levels 1, 2 and 1, over and over.
std::string TabbedLines(int64_t lines)
{
    static const char* const kLines[] = {"Results of the quarter\r", "\tSales rose in every region\r",
                                         "\t\tNorth and south led\r", "\tCosts stayed level\r"};
    std::string text;
    for (int64_t i = 0; i < lines; ++i)
        text += kLines[i % 4];
    return text;
}

void Paste(benchmark::State& state, int16_t mode, bool following)
{
    if (!Ready())
        return state.SkipWithError("start-up");
    const std::string text = TabbedLines(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<test_support::DataDocumentFixture>();
        Handle notebook = doc->Notebook();
        gOut = GetOutlineHandleV2(notebook, GetOutlinerIndex(notebook));
        MakeAnotherItem(0, gOut, -1, "Title", 5, 0);
        if (following) {
            for (int k = 0; k < 20; ++k)
                MakeAnotherItem(0, gOut, int16_t(k), "Later page", 10, 0);
            SelectOutlineItem(gOut, 0, 0);
        }
        Handle h = NewHandle(Size(text.size()));
        std::memcpy(*h, text.data(), text.size());
        state.ResumeTiming();
        PasteSomeText(0, h, 1, mode);
        state.PauseTiming();
        benchmark::DoNotOptimize(OutlineItemCount(gOut));
        DisposeHandle(h);
        DisposeOutlineEditText(gOut);
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["lines"] = double(state.range(0));
}

void PasteFromFile(benchmark::State& state) { Paste(state, kPasteFromFile, false); }
void PasteFromClipboardBeforeLaterPages(benchmark::State& state) { Paste(state, kPasteFromClipboard, true); }

BENCHMARK(PasteFromFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(PasteFromClipboardBeforeLaterPages)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
