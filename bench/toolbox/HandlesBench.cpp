// HandlesBench.cpp - handle allocation, resizing and dereference against malloc, realloc and raw pointers.
//
// The dereference benchmarks read one int32 through a handle (`**h`, i.e. table slot then block) and
// through a raw pointer, over a working set of many blocks so the table is really consulted.
#include "toolbox/memory/Handles.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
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

}  // namespace

BENCHMARK_MAIN();
