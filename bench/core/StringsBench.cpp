// StringsBench.cpp - writing 1,000,000 doubles in the general format and reading them back, against
// printf("%.15g") and strtod over the same values. Each benchmark handles all the values once per
// iteration; items/s counts values.
//
//   BM_PrintfStrtod          snprintf %.15g, then strtod
//   BM_GeneralWriterReader   GetGeneralString, then ReadNumber (the plain reader)
//   BM_CellFormatGeneral     NewFormatANumber in format 0x0080 (the locale's formatter), then
//                            FindNumberInString (the locale's number formatters)
#include "core/DateScan.h"
#include "core/NumberFormat.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr size_t kCount = 1000000;

const std::vector<double>& Values() {
    static const std::vector<double> values = [] {
        std::mt19937_64 rng(1234);
        std::uniform_real_distribution<double> mant(-10.0, 10.0);
        std::uniform_int_distribution<int> exp10(-12, 15);
        std::vector<double> v(kCount);
        for (auto& x : v) x = mant(rng) * std::pow(10.0, exp10(rng));
        return v;
    }();
    return values;
}

void BM_PrintfStrtod(benchmark::State& state) {
    const auto& v = Values();
    char buf[64];
    for (auto _ : state) {
        double sum = 0;
        for (double x : v) {
            std::snprintf(buf, sizeof buf, "%.15g", x);
            sum += std::strtod(buf, nullptr);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * v.size()));
}

void BM_GeneralWriterReader(benchmark::State& state) {
    const auto& v = Values();
    char buf[256];
    for (auto _ : state) {
        double sum = 0;
        for (double x : v) {
            GetGeneralString(buf, &x);
            double back = 0;
            ReadNumber(buf, &back);
            sum += back;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * v.size()));
}

void BM_CellFormatGeneral(benchmark::State& state) {
    const auto& v = Values();
    const size_t n = static_cast<size_t>(state.range(0));
    char buf[256];
    CFLocaleRef locale = CFLocaleCopyCurrent();
    for (auto _ : state) {
        double sum = 0;
        for (size_t i = 0; i < n; ++i) {
            NewFormatANumber(&v[i], buf, 0x0080, 0, nullptr);
            CFStringRef s = CFStringCreateWithUTF8(buf);
            double back = 0;
            int16_t kind;
            CellFormat format;
            FindNumberInString(s, locale, &back, &kind, &format);
            CFRelease(s);
            sum += back;
        }
        benchmark::DoNotOptimize(sum);
    }
    CFRelease(locale);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}

}  // namespace

BENCHMARK(BM_PrintfStrtod)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GeneralWriterReader)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CellFormatGeneral)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
