// HandlesBench.cpp - handle allocation, resizing, dereference and the release of big blocks against malloc,
// realloc, raw pointers and free.
//
// The dereference benchmarks read one int32 through a handle (`**h`, i.e. table slot then block) and
// through a raw pointer, over a working set of many blocks so the table is really consulted.
#include "toolbox/memory/Handles.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kBlocks = 4096;

void BM_NewDisposeHandle(benchmark::State& state)
{
    for (auto _ : state) {
        Handle h = NewHandle(64);
        benchmark::DoNotOptimize(h);
        DisposeHandle(h);
    }
}
BENCHMARK(BM_NewDisposeHandle);

void BM_MallocFree(benchmark::State& state)
{
    for (auto _ : state) {
        void* p = malloc(64);
        benchmark::DoNotOptimize(p);
        free(p);
    }
}
BENCHMARK(BM_MallocFree);

void BM_GrowHandle(benchmark::State& state)
{
    for (auto _ : state) {
        Handle h = NewHandle(16);
        for (Size size = 32; size <= 4096; size *= 2)
            SetHandleSize(h, size);
        benchmark::DoNotOptimize(*h);
        DisposeHandle(h);
    }
}
BENCHMARK(BM_GrowHandle);

void BM_Realloc(benchmark::State& state)
{
    for (auto _ : state) {
        void* p = malloc(16);
        for (size_t size = 32; size <= 4096; size *= 2)
            p = realloc(p, size);
        benchmark::DoNotOptimize(p);
        free(p);
    }
}
BENCHMARK(BM_Realloc);

void BM_DerefHandle(benchmark::State& state)
{
    std::vector<THandle<int32_t>> handles;
    for (int i = 0; i < kBlocks; ++i) {
        THandle<int32_t> h(NewHandle(sizeof(int32_t)));
        **h = i;
        handles.push_back(h);
    }
    for (auto _ : state) {
        int64_t sum = 0;
        for (THandle<int32_t> h : handles)
            sum += **h;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kBlocks);
    for (THandle<int32_t> h : handles)
        DisposeHandle(h);
}
BENCHMARK(BM_DerefHandle);

void BM_DerefPointer(benchmark::State& state)
{
    std::vector<int32_t*> pointers;
    for (int i = 0; i < kBlocks; ++i) {
        auto* p = static_cast<int32_t*>(malloc(sizeof(int32_t)));
        *p = i;
        pointers.push_back(p);
    }
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t* p : pointers)
            sum += *p;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kBlocks);
    for (int32_t* p : pointers)
        free(p);
}
BENCHMARK(BM_DerefPointer);

// Disposing of a big block whose pages are all in memory, as a big document's sheet is when it closes: the
// handle gives its pages back on helper threads first; its peer frees the same block with free() alone.
// Only the release is timed (megabytes as the argument).
void BM_DisposeBigHandle(benchmark::State& state)
{
    const Size bytes = Size(state.range(0) << 20);
    for (auto _ : state) {
        state.PauseTiming();
        Handle h = NewHandle(bytes);
        if (!h) {
            state.SkipWithError("no memory for the block");
            break;
        }
        memset(*h, 1, size_t(bytes));
        state.ResumeTiming();
        DisposeHandle(h);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(bytes));
}
BENCHMARK(BM_DisposeBigHandle)->Arg(64)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FreeBigBlock(benchmark::State& state)
{
    const size_t bytes = size_t(state.range(0)) << 20;
    for (auto _ : state) {
        state.PauseTiming();
        void* p = malloc(bytes);
        if (!p) {
            state.SkipWithError("no memory for the block");
            break;
        }
        memset(p, 1, bytes);
        benchmark::DoNotOptimize(p);
        benchmark::ClobberMemory();
        state.ResumeTiming();
        free(p);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(bytes));
}
BENCHMARK(BM_FreeBigBlock)->Arg(64)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
