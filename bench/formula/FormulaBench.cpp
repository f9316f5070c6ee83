// FormulaBench.cpp - "A*2+B" computed into column C over 32,000 rows by ExecuteFormula, against a C++ loop
// doing the same cell reads and writes (CellGet of A and B, CellSet of C, the block sized once), on a sheet of
// 4 columns and on a full sheet of 256 columns. The goal: ExecuteFormula within 5x of the loop on both.
// The plain double loop over arrays is reported too, as the floor.
#include "core/CellBlock.h"
#include "core/KeywordTables.h"
#include "core/NumberFormat.h"
#include "core/TokenScanner.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaEvaluator.h"
#include "framework/WindowTable.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int16_t kRows = 32000;

bool Ready() {
    static const bool ready = [] {
        const int16_t resources = OpenApplicationResFile();
        if (resources < 0) return false;
        UseResFile(resources);
        return InitWindowStorage() == 1 && MyFormatInit() == 0 && SKeyInit() == 0 && InitGetAToken() == 0;
    }();
    return ready;
}

// A document whose data sheet holds numbers in rows 1 to 32,000 of columns 1 to lastColumn.
struct Sheet {
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    Handle cells = nullptr;

    explicit Sheet(int16_t lastColumn) {
        cells = SheetToData(GetCurrentNoteBook(), 1);
        CellSetSize(cells, kRows, lastColumn);
        for (int16_t column = 1; column <= lastColumn; ++column)
            for (int16_t row = 1; row <= kRows; ++row) {
                CellValueRec cell{};
                cell.flags = kCellNumber;
                cell.n.number = row * 0.5 + column;
                CellSet(cells, &cell, row, column);
            }
    }
};

void ExecuteFormulaBench(benchmark::State& state) {
    if (!Ready()) {
        state.SkipWithError("resources");
        return;
    }
    Sheet sheet(static_cast<int16_t>(state.range(0)));
    const std::string text = "A*2+B";
    Handle stream = TokenizeFormulaText(text.data(), static_cast<int32_t>(text.size()), nullptr, 0, false);
    for (auto _ : state) benchmark::DoNotOptimize(ExecuteFormula(stream, nullptr, nullptr, 1, 3));
    DisposeHandle(stream);
}

void CellLoopBench(benchmark::State& state) {
    if (!Ready()) {
        state.SkipWithError("resources");
        return;
    }
    Sheet sheet(static_cast<int16_t>(state.range(0)));
    for (auto _ : state) {
        for (int16_t row = 1; row <= kRows; ++row) {
            CellValueRec a, b;
            CellGet(sheet.cells, &a, row, 1);
            CellGet(sheet.cells, &b, row, 2);
            CellValueRec c{};
            c.flags = kCellNumber;
            c.n.number = a.n.number * 2 + b.n.number;
            CellSet(sheet.cells, &c, row, 3);
        }
    }
}

void DoubleLoopBench(benchmark::State& state) {
    std::vector<double> a(kRows), b(kRows), c(kRows);
    for (int i = 0; i < kRows; ++i) {
        a[static_cast<size_t>(i)] = i * 0.5;
        b[static_cast<size_t>(i)] = i;
    }
    for (auto _ : state) {
        for (size_t i = 0; i < a.size(); ++i) c[i] = a[i] * 2 + b[i];
        benchmark::DoNotOptimize(c.data());
    }
}

}  // namespace

BENCHMARK(ExecuteFormulaBench)->Arg(4)->Arg(255)->ArgName("columns")->Unit(benchmark::kMillisecond);
BENCHMARK(CellLoopBench)->Arg(4)->Arg(255)->ArgName("columns")->Unit(benchmark::kMillisecond);
BENCHMARK(DoubleLoopBench)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
