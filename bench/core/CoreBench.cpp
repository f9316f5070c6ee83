// CoreBench.cpp - lookups in sparse lists and appends to cell blocks, in ns per operation.
//
// The lookup benchmarks also report the bytes allocated during the lookups (the C library's count of
// allocated bytes, and the toolbox heap's own count): both must stay 0.
#include "core/CellBlock.h"
#include "core/SparseList.h"

#include "framework/Utilities.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <random>

namespace {

constexpr int kItems = 10000;

Handle MakeList(int16_t kind)
{
    Handle list = NewListHandle(kind);
    SetListBlockingFactor(list, 0, 4096);
    for (int i = 0; i < kItems; ++i) {
        int16_t id = static_cast<int16_t>(kind == kListKindBS ? 1 + 3 * i : 1 + i);
        int32_t v = i;
        SetListItem(list, 0, id, &v, 4);
    }
    return list;
}

void LookupBench(benchmark::State& state, int16_t kind)
{
    Handle list = MakeList(kind);
    std::mt19937 rng(7);
    int16_t ids[1024];
    for (int16_t& id : ids)
        id = static_cast<int16_t>(kind == kListKindBS ? 1 + 3 * (rng() % kItems) : 1 + rng() % kItems);
    size_t mallocBefore = mallinfo2().uordblks;
    int64_t heapBefore = HeapBytesInUse();
    size_t k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(GetItemOffset(list, 0, ids[k++ & 1023]));
    state.counters["malloc_bytes_grown"] = double(mallinfo2().uordblks) - double(mallocBefore);
    state.counters["heap_bytes_grown"] = double(HeapBytesInUse() - heapBefore);
    DeleteHandle(list);
}

void BM_GetItemOffsetBS(benchmark::State& state) { LookupBench(state, kListKindBS); }
void BM_GetItemOffsetBX(benchmark::State& state) { LookupBench(state, kListKindBX); }

// Appends 100,000 number cells (1,000 rows x 100 columns), column by column; ns per cell.
void BM_CellAppend100k(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Handle block = CellNewHandle();
        CellSetSize(block, 999, 99);
        state.ResumeTiming();
        CellValueRec v = {};
        v.flags = kCellNumber;
        for (int16_t c = 0; c < 100; ++c)
            for (int16_t r = 0; r < 1000; ++r) {
                v.n.number = r + c;
                CellSet(block, &v, r, c);
            }
        state.PauseTiming();
        DeleteHandle(block);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 100000);
    state.counters["ns_per_cell"] = benchmark::Counter(double(state.iterations()) * 100000,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_GetItemOffsetBS);
BENCHMARK(BM_GetItemOffsetBX);
BENCHMARK(BM_CellAppend100k)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
