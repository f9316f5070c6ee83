// FormulaBench.cpp - the formula engine at the sizes of a full data sheet, each against a floor that does the
// same cell work directly:
//  - ExecuteFormula of "A*2+B" into C over the sheet's rows, on 4 and on 256 columns, against a C++ loop doing
//    the same cell reads and writes (CellGet of A and B, CellSet of C, the block sized once) and against a
//    plain double loop; goal: at most 5x the cell loop. Steady state (a recalculation over a column the
//    formula already filled) and a first run over typed cells are both measured.
//  - DoASheetOfFormulas with a formula in each of columns 1-255 of a full sheet, against 255 runs of one
//    formula on a sheet of two columns; goal: at most 2x.
//  - SortData of every column by one key, against reading the key column, std::sort of the row numbers and
//    one CellCopyStrips pass of the rows in their new order into a block sized once; goal: at most 5x.
// Each runs at 32,000 and 8,000 rows; goal: time at 32,000 / time at 8,000 at most 5.
//
// Figures of 18 December 2026 (CPU time, one run; the 8 shared cores carried a load of 20 to 40, and wall
// times ran up to 4x the CPU times), 32,000 rows, 8,000 rows in brackets:
//   "A*2+B", 4 columns:   5.1-7.9 ms (1.3-2.1), 2.4-3.8x the cell loop (2.1-2.3 ms), about 450x the double loop
//   "A*2+B", 256 columns: 4.9-5.9 ms (1.3-2.0), 2.2-2.8x the cell loop (1.7-2.3 ms)
//   first run over typed column C, 256 columns: 340-650 ms (83-127): one move of the data area
//   255 formulas, full sheet: 1.3-1.9 s (0.34-0.39 s), 1.02-1.32x the 255 narrow runs (1.3-1.8 s)
//   SortData, 256 columns: 170-260 ms (31-53), 0.15x the index sort (1.2-1.7 s)
//   32,000 / 8,000 rows: "A*2+B" 2.7-3.9, 255 formulas 3.9-5.2, SortData 3.3-5.6 (the cell loop itself 4.1-5.6,
//   the index sort 4.3-5.2: at 8,000 rows a full sheet is 40 MB, at 32,000 160 MB, past the shared caches).
//
// The sheets hold what typed data holds: a header row of texts; numbers of mixed magnitudes (1e-4 to 1e7,
// both signs, 1 to 6 significant digits), mostly in the general format and some in a fixed one; about 5%
// empty cells and 3% texts.
#include "core/CellBlock.h"
#include "core/KeywordTables.h"
#include "core/NumberFormat.h"
#include "core/TokenScanner.h"
#include "document/notebook/SheetLabels.h"
#include "formula/CalcList.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaEvaluator.h"
#include "formula/Sorting.h"
#include "framework/WindowTable.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int16_t kSheetID = 1;

bool Ready() {
    static const bool ready = [] {
        const int16_t resources = OpenApplicationResFile();
        if (resources < 0) return false;
        UseResFile(resources);
        return InitWindowStorage() == 1 && MyFormatInit() == 0 && SKeyInit() == 0 && InitGetAToken() == 0;
    }();
    return ready;
}

// The cells of typed data, one column of a template block per pattern.
constexpr int16_t kPatterns = 8;

CellValueRec TypedCell(std::mt19937& rng) {
    CellValueRec cell{};
    const uint32_t kind = rng() % 100;
    if (kind < 5) return cell;   // empty
    if (kind < 8) {
        static const char* const kTexts[] = {"n/a", "pending", "Q3 total", "see note 4", "-", "estimate"};
        cell.flags = kCellText;
        std::strcpy(cell.text, kTexts[rng() % 6]);
        return cell;
    }
    const int digits = 1 + static_cast<int>(rng() % 6);
    const double mantissa = static_cast<double>(rng() % static_cast<uint32_t>(std::pow(10, digits)));
    const int exponent = static_cast<int>(rng() % 12) - 4 - digits;
    cell.flags = kCellNumber | kCellFormatted;
    cell.n.number = (rng() % 4 == 0 ? -1 : 1) * mantissa * std::pow(10.0, exponent);
    cell.n.format = rng() % 5 == 0 ? 0x0202 : 0;
    return cell;
}

Handle TemplateBlock(int16_t rows) {
    Handle block = CellNewHandle();
    CellSetSize(block, rows, kPatterns - 1);
    std::mt19937 rng(20261218);
    for (int16_t column = 0; column < kPatterns; ++column)
        for (int16_t row = 1; row <= rows; ++row) {
            const CellValueRec cell = TypedCell(rng);
            if (cell.flags) CellSet(block, &cell, row, column);
        }
    return block;
}

// A document whose data sheet holds typed data in rows 1 to rows of columns 1 to lastColumn (column 0 too on
// a full sheet), a header text in row 0. Column c holds pattern c % 8 turned by 37c rows, so no two
// columns are alike.
struct Sheet {
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    Handle cells = nullptr;
    int16_t rows, lastColumn;

    Sheet(int16_t rowCount, int16_t last) : rows(rowCount), lastColumn(last) {
        cells = SheetToData(GetCurrentNoteBook(), kSheetID);
        CellSetSize(cells, rows, lastColumn);
        Handle patterns = TemplateBlock(rows);
        std::vector<CellStripRec> strips;
        const int16_t first = lastColumn == 255 ? 0 : 1;
        for (int16_t column = first; column <= lastColumn; ++column) {
            const int32_t turn = 1 + (37 * column) % rows;   // rows turn..rows, then 1..turn - 1
            const auto pattern = static_cast<int16_t>(column % kPatterns);
            strips.push_back({static_cast<int16_t>(turn), pattern, 1, column, rows - turn + 1, true, true});
            if (turn > 1)
                strips.push_back({1, pattern, static_cast<int16_t>(rows - turn + 2), column, turn - 1, true, true});
        }
        CellCopyStrips(patterns, cells, strips.data(), static_cast<int32_t>(strips.size()));
        DisposeHandle(patterns);
        for (int16_t column = first; column <= lastColumn; ++column) {
            CellValueRec header{};
            header.flags = kCellText;
            GetColumnLabel(column, header.text);
            std::strcat(header.text, " (units)");
            CellSet(cells, &header, 0, column);
        }
    }
};

// One sheet at a time, kept between the calls Google Benchmark makes of one benchmark (building a full sheet
// takes seconds); a call asking for another shape, or for another family of benchmarks (which would find
// the sheet changed by the last family), builds a new one.
enum class Family { kFormula, kSheetOfFormulas, kNarrow, kSort };
std::unique_ptr<Sheet> cachedSheet;
Family cachedFamily;

Sheet& SheetOf(int16_t rows, int16_t lastColumn, Family family) {
    if (!cachedSheet || cachedSheet->rows != rows || cachedSheet->lastColumn != lastColumn || cachedFamily != family) {
        cachedSheet.reset();
        cachedSheet = std::make_unique<Sheet>(rows, lastColumn);
        cachedFamily = family;
    }
    return *cachedSheet;
}

Handle Compile(const std::string& text) {
    return TokenizeFormulaText(text.data(), static_cast<int32_t>(text.size()), nullptr, 0, false);
}

int16_t Rows(const benchmark::State& state) { return static_cast<int16_t>(state.range(1)); }
int16_t LastColumn(const benchmark::State& state) { return static_cast<int16_t>(state.range(0) - 1); }

// ---- "A*2+B" into C ----

void ExecuteFormulaBench(benchmark::State& state) {
    if (!Ready()) return state.SkipWithError("resources");
    Sheet& sheet = SheetOf(Rows(state), LastColumn(state), Family::kFormula);
    Handle stream = Compile("A*2+B");
    ExecuteFormula(stream, nullptr, nullptr, kSheetID, 3);   // column C holds the formula's cells already
    for (auto _ : state) benchmark::DoNotOptimize(ExecuteFormula(stream, nullptr, nullptr, kSheetID, 3));
    DisposeHandle(stream);
    benchmark::DoNotOptimize(sheet.cells);
}

// The first run over column C as typed: texts and numbers become results or empty cells. Each run gets a
// sheet built afresh, its records where typing them in column order leaves them.
void ExecuteFormulaFirstRunBench(benchmark::State& state) {
    if (!Ready()) return state.SkipWithError("resources");
    Handle stream = Compile("A*2+B");
    for (auto _ : state) {
        state.PauseTiming();
        cachedSheet.reset();
        SheetOf(Rows(state), LastColumn(state), Family::kFormula);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ExecuteFormula(stream, nullptr, nullptr, kSheetID, 3));
    }
    cachedSheet.reset();
    DisposeHandle(stream);
}

void CellLoopBench(benchmark::State& state) {
    if (!Ready()) return state.SkipWithError("resources");
    Sheet& sheet = SheetOf(Rows(state), LastColumn(state), Family::kFormula);
    // Column C as the formula leaves it, as ExecuteFormulaBench has it: CellSet then rewrites each record
    // where it lies (over typed texts it would move the sheet's data once per cell).
    Handle stream = Compile("A*2+B");
    ExecuteFormula(stream, nullptr, nullptr, kSheetID, 3);
    DisposeHandle(stream);
    for (auto _ : state) {
        for (int16_t row = 1; row <= sheet.rows; ++row) {
            CellValueRec a, b;
            CellGet(sheet.cells, &a, row, 1);
            CellGet(sheet.cells, &b, row, 2);
            if (!(a.flags & kCellNumber) || !(b.flags & kCellNumber)) continue;
            CellValueRec c{};
            c.flags = kCellNumber | kCellFormatted;
            c.n.number = a.n.number * 2 + b.n.number;
            CellSet(sheet.cells, &c, row, 3);
        }
    }
}

void DoubleLoopBench(benchmark::State& state) {
    const auto rows = static_cast<size_t>(state.range(0));
    std::vector<double> a(rows), b(rows), c(rows);
    std::mt19937 rng(7);
    for (size_t i = 0; i < rows; ++i) {
        a[i] = static_cast<double>(rng() % 100000) * 1e-3;
        b[i] = static_cast<double>(rng() % 1000) * 10;
    }
    for (auto _ : state) {
        for (size_t i = 0; i < rows; ++i) c[i] = a[i] * 2 + b[i];
        benchmark::DoNotOptimize(c.data());
    }
}

// ---- A sheet of formulas ----

// Column c = (column c - 1) * 0.5 + 1; column A reads column IU (255), the last one a formula can name.
std::string FormulaOfColumn(int16_t column) {
    char previous[256];
    GetColumnLabel(column == 1 ? 255 : static_cast<int16_t>(column - 1), previous);
    return std::string(previous) + "*0.5+1";
}

void SheetOfFormulasBench(benchmark::State& state) {
    if (!Ready()) return state.SkipWithError("resources");
    SheetOf(Rows(state), 255, Family::kSheetOfFormulas);
    for (int16_t column = 1; column <= 255; ++column) {
        Handle stream = Compile(FormulaOfColumn(column));
        const OSErr status = stream ? SetColumnFormula(kSheetID, column, stream) : -1;
        if (stream) DisposeHandle(stream);
        if (status) return state.SkipWithError("formula not stored");
    }
    DoASheetOfFormulas(kSheetID);   // a recalculation: every column holds its formula's cells already
    for (auto _ : state) benchmark::DoNotOptimize(DoASheetOfFormulas(kSheetID));
    for (int16_t column = 1; column <= 255; ++column) SetColumnFormula(kSheetID, column, nullptr);
}

void NarrowFormulaRunsBench(benchmark::State& state) {
    if (!Ready()) return state.SkipWithError("resources");
    SheetOf(Rows(state), 2, Family::kNarrow);
    Handle stream = Compile("A*0.5+1");
    for (auto _ : state)
        for (int run = 0; run < 255; ++run) benchmark::DoNotOptimize(ExecuteFormula(stream, nullptr, nullptr, kSheetID, 2));
    DisposeHandle(stream);
}

// ---- Sorting every column by one key ----

// The key alternates between two columns, so each sort meets rows in an order unrelated to its key.
void SortDataBench(benchmark::State& state) {
    if (!Ready()) return state.SkipWithError("resources");
    Sheet& sheet = SheetOf(Rows(state), 255, Family::kSort);
    const CellRect rect{1, 0, sheet.rows, 255};
    int16_t key = 5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SortData(sheet.cells, rect, key, -1, -1, kSortAscending, kSortAscending, kSortAscending));
        key = key == 5 ? 6 : 5;
    }
}

void IndexSortBench(benchmark::State& state) {
    if (!Ready()) return state.SkipWithError("resources");
    Sheet& sheet = SheetOf(Rows(state), 255, Family::kSort);
    Handle sorted = CellNewHandle();
    int16_t key = 5;
    struct Key {
        int kind;   // 0 number, 1 text, 2 empty
        double number;
        std::string text;
    };
    for (auto _ : state) {
        std::vector<Key> keys(static_cast<size_t>(sheet.rows));
        for (int16_t row = 1; row <= sheet.rows; ++row) {
            CellValueRec cell;
            CellGet(sheet.cells, &cell, row, key);
            Key& k = keys[static_cast<size_t>(row - 1)];
            k.kind = (cell.flags & kCellNumber) ? 0 : (cell.flags & kCellText) ? 1 : 2;
            if (k.kind == 0) k.number = cell.n.number;
            if (k.kind == 1) k.text = cell.text;
        }
        std::vector<int16_t> order(static_cast<size_t>(sheet.rows));
        std::iota(order.begin(), order.end(), int16_t{1});
        std::sort(order.begin(), order.end(), [&](int16_t a, int16_t b) {
            const Key& x = keys[static_cast<size_t>(a - 1)];
            const Key& y = keys[static_cast<size_t>(b - 1)];
            if (x.kind != y.kind) return x.kind < y.kind;
            if (x.kind == 0) return x.number < y.number;
            return x.kind == 1 && x.text < y.text;
        });
        CellSetSize(sorted, sheet.rows, 255);
        std::vector<CellStripRec> strips(static_cast<size_t>(sheet.rows));
        for (int16_t p = 0; p < sheet.rows; ++p)
            strips[static_cast<size_t>(p)] = {order[static_cast<size_t>(p)], 0, static_cast<int16_t>(p + 1), 0, 256, false, false};
        benchmark::DoNotOptimize(CellCopyStrips(sheet.cells, sorted, strips.data(), sheet.rows));
        key = key == 5 ? 6 : 5;
    }
    DisposeHandle(sorted);
}

}  // namespace

// Arguments: columns, rows.
// Two seconds each: the first runs after a sheet is built pay for its fresh memory.
BENCHMARK(ExecuteFormulaBench)->ArgsProduct({{4, 256}, {8000, 32000}})->ArgNames({"columns", "rows"})->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(CellLoopBench)->ArgsProduct({{4, 256}, {8000, 32000}})->ArgNames({"columns", "rows"})->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ExecuteFormulaFirstRunBench)->ArgsProduct({{256}, {8000, 32000}})->ArgNames({"columns", "rows"})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DoubleLoopBench)->Arg(8000)->Arg(32000)->ArgName("rows")->Unit(benchmark::kMillisecond);
BENCHMARK(SheetOfFormulasBench)->ArgsProduct({{256}, {8000, 32000}})->ArgNames({"columns", "rows"})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(NarrowFormulaRunsBench)->ArgsProduct({{3}, {8000, 32000}})->ArgNames({"columns", "rows"})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SortDataBench)->ArgsProduct({{256}, {8000, 32000}})->ArgNames({"columns", "rows"})->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(IndexSortBench)->ArgsProduct({{256}, {8000, 32000}})->ArgNames({"columns", "rows"})->Unit(benchmark::kMillisecond)->Iterations(4);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    cachedSheet.reset();   // before the toolbox's own statics go
    return 0;
}
