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
    text_bench::TypingText typing(int(state.range(0)));
    const uint32_t laidBefore = TXLinesLaidOut;
    int64_t keys = 0;
    for (auto _ : state) {
        ++keys;
        typing.Key();
    }
    state.counters["lines"] = typing.Lines();
    state.counters["laid_per_key"] = double(TXLinesLaidOut - laidBefore) / double(keys);
}
BENCHMARK(TypeKey)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
