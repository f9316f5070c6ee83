// RTFBench.cpp - RTF written and read, the reference text (10,000 words in 200 runs of bold, italic, sizes,
// super- and subscripts, colours and tabs) as a user's text box holds it. Each figure is RTF bytes per second
// (the "bytes_per_second" counter); the floor is 20 MB/s each way.
//
// WriteFromRecordRuns: the RTF a styled text record becomes before it is first edited (every character a
// "\u" escape). ReadRecordRTF: that RTF read into attributed text. WriteAttributed and ReadAttributed: our
// writer over the attributed text read, and its output read again (the editor's way round).
#include "text/richtext/AttributedText.h"

#include "drawing/core/color/ColorEntries.h"
#include "tests/support/ReferenceText.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Fixture {
    reference_text::ReferenceText text = reference_text::Make();
    std::vector<FmtRecord> runs;
    std::vector<ColorEntryRec> colors;
    RTFDocumentInfo info;
    std::string recordRTF;
    AttributedText attributed;
    std::string attributedRTF;

    Fixture()
    {
        runs = text.runs;
        FmtRecord closing = runs.back();
        closing.start = int32_t(text.bytes.size());
        runs.push_back(closing);
        for (int i = 0; i < 122; i++)
            colors.push_back(ColorEntryRec{int16_t(i * 80), int16_t(10000 - i * 80), int16_t(i * 37 % 10000), 0,
                                           0, 0, 0, 0});
        info = {colors.data(), int16_t(colors.size()), [](int16_t) { return std::string("Helvetica"); }};
        recordRTF = Write();
        std::string error;
        ReadRTF(reinterpret_cast<const uint8_t*>(recordRTF.data()), recordRTF.size(), &attributed, &error);
        attributedRTF = WriteRTF(attributed);
    }

    std::string Write() const
    {
        return RTFFromRuns(text.bytes.data(), int32_t(text.bytes.size()), runs.data(), int(runs.size()), info);
    }
};

const Fixture& F()
{
    static const Fixture f;
    return f;
}

void Read(benchmark::State& state, const std::string& rtf)
{
    for (auto _ : state) {
        AttributedText t;
        std::string error;
        benchmark::DoNotOptimize(ReadRTF(reinterpret_cast<const uint8_t*>(rtf.data()), rtf.size(), &t, &error));
        benchmark::DoNotOptimize(t.text.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(rtf.size()));
}

void WriteFromRecordRuns(benchmark::State& state)
{
    for (auto _ : state) {
        std::string rtf = F().Write();
        benchmark::DoNotOptimize(rtf.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(F().recordRTF.size()));
    state.counters["runs"] = double(F().runs.size() - 1);
    state.counters["rtf_bytes"] = double(F().recordRTF.size());
}
BENCHMARK(WriteFromRecordRuns)->Unit(benchmark::kMillisecond);

void ReadRecordRTF(benchmark::State& state) { Read(state, F().recordRTF); }
BENCHMARK(ReadRecordRTF)->Unit(benchmark::kMillisecond);

void WriteAttributed(benchmark::State& state)
{
    for (auto _ : state) {
        std::string rtf = WriteRTF(F().attributed);
        benchmark::DoNotOptimize(rtf.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(F().attributedRTF.size()));
    state.counters["rtf_bytes"] = double(F().attributedRTF.size());
}
BENCHMARK(WriteAttributed)->Unit(benchmark::kMillisecond);

void ReadAttributed(benchmark::State& state) { Read(state, F().attributedRTF); }
BENCHMARK(ReadAttributed)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
