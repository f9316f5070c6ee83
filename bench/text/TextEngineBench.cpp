// TextEngineBench.cpp - the text engine's speed where users feel it.
//
// LayOutAndDraw: the reference text (10,000 words in 200 runs, tables on the four kinds of stop) laid out at 300
// points with TXSet and drawn whole with TXDraw into an image of its size, beside PangoPeer: a Pango layout of the
// same text and attributes wrapped at the same width and shown onto an image of the same size. The engine should
// stay within 1.5 times the peer.
// TypeKey: one key typed into the middle of a one-page text and of a hundred-page one (about 50,000 words), in
// a window: TXKey, the partial layout and the redraw of the changed line (a letter, then its backspace, each a
// key). The hundred pages should stay within 1.5 times the one page: the layout stays local.
#include "bench/text/TextBench.h"

#include "tests/support/WindowFixture.h"

#include <benchmark/benchmark.h>

namespace {

const reference_text::ReferenceText& Text()
{
    static const reference_text::ReferenceText text = reference_text::Make();
    return text;
}

void LayOutAndDraw(benchmark::State& state)
{
    text_bench::EngineLayout engine(Text());
    engine.Run();   // the characters of every style measured once, as a running program has them
    for (auto _ : state)
        engine.Run();
    state.counters["lines"] = engine.Lines();
    state.counters["height_points"] = engine.Height();
}
BENCHMARK(LayOutAndDraw)->Unit(benchmark::kMillisecond);

void PangoPeer(benchmark::State& state)
{
    text_bench::EngineLayout engine(Text());
    text_bench::PangoPeer peer(Text(), engine.Height());
    peer.Run();
    for (auto _ : state)
        peer.Run();
}
BENCHMARK(PangoPeer)->Unit(benchmark::kMillisecond);

void TypeKey(benchmark::State& state)
{
    // A page of text (500 words, 20 runs), or a hundred copies of it; the key goes to the same place of the page
    // (the middle copy's), so that the same line is laid out and drawn again.
    const int pages = int(state.range(0));
    const reference_text::ReferenceText page = reference_text::Make(500, 20);
    reference_text::ReferenceText text;
    text.ruler = page.ruler;
    for (int p = 0; p < pages; ++p) {
        for (FmtRecord run : page.runs) {
            run.start += int32_t(text.bytes.size());
            text.runs.push_back(run);
        }
        text.bytes += page.bytes;
    }
    test_support::WindowFixture window(0, Rect{40, 40, 40 + 600, 40 + 320});
    TXHandle record = reference_text::MakeRecord(text, text_bench::kWidthPoints * 256, window.window);
    SetPort(window.Port());
    LUpdateRect = LargeRectRec{0, 0, 0x7FFF0000, 320 * 256};
    (**record).flags |= kTXFlagSetUp | kTXFlagActive;
    const int32_t middle = int32_t(page.bytes.size()) * (pages / 2) + int32_t(page.bytes.size()) / 2;
    // Scrolled as a user sees it: the caret's line 100 points below the window's top.
    LargeRectRec line;
    TXLineBound(*record, TXWhichLine(*record, middle), &line);
    const int32_t scroll = 100 * 256 - line.top;
    OffsetLRect(&(**record).destRect, 0, scroll);
    OffsetLRect(&(**record).frameRect, 0, scroll);
    TXSetSelect(record, middle, middle);
    bool letter = true;
    const uint32_t laidBefore = TXLinesLaidOut;
    int64_t keys = 0;
    for (auto _ : state) {
        ++keys;
        TXKey(record, letter ? 'x' : 8);
        letter = !letter;
    }
    state.counters["lines"] = (**record).lineCount;
    state.counters["laid_per_key"] = double(TXLinesLaidOut - laidBefore) / double(keys);
    TXDispose(record);
}
BENCHMARK(TypeKey)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
