// SheetBench.cpp - the data sheet at the sizes users reach. Limits (ratios of these figures):
//  - typing one value into the row after the last of a full-width sheet (which grows the sheet by a row)
//    costs at most 2x growing that sheet by one row with CellExpandSize;
//  - drawing a screen of cells costs the same whatever the sheet's size: a 32,000-row sheet at most 1.5x a
//    100-row sheet, shown at its top and scrolled to its end;
//  - every operation at 32,000 rows costs at most 5x the same at 8,000 rows.
// Typing over a value shows what entering costs without growing the sheet: at 100 rows the locale's
// recognition of dates and numbers; at more rows a record of a new size moves the cells stored after it.
// The first entry of a process also sets up the locale's formatters (about 15 ms, once): the iterations
// the library chooses measure the steady cost, not that.
// The documents are made as the New command makes them (the data-sheet window class), on the headless
// display. A sheet grown by a row is put back by deleting that row: the values stay in it (setting the
// block's size afresh would empty it, and the figures would be those of an empty block of that size).
#include "bench/document/BenchDocuments.h"
#include "core/CellBlock.h"
#include "document/notebook/CellEntry.h"
#include "document/notebook/SheetLimits.h"
#include "document/notebook/Undo.h"
#include "document/notebook/sheetwindow/ColumnWidths.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/notebook/sheetwindow/SheetSelection.h"
#include "tests/support/DataDocumentFixture.h"

#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>

namespace {

using bench_documents::Document;

// The far corner still holds its value: the figures are those of a full sheet.
bool StillFull(test_support::DataDocumentFixture& doc, int16_t rows)
{
    CellValueRec corner{};
    return CellGet(doc.Cells(), &corner, rows, bench_documents::kFullWidth) == noErr && corner.flags != 0;
}
using bench_documents::kFullWidth;
using bench_documents::Ready;

void SetField(const test_support::DataDocumentFixture& doc, const char* text)
{
    CFStringRef s = CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
    SetControlData(doc.State().cellEditor, kControlEditTextPart, kControlEditTextCFStringTag, sizeof s, &s);
    CFRelease(s);
}

// What users type into cells, cycled through by the typing benchmarks: numbers plain, grouped, signed,
// scientific and as percentages, dates, and text.
constexpr const char* kTypedValues[] = {"12.5",      "1,234.5", "-0.75",  "50%",    "1.5E3",
                                        "3/14/2026", "42",      "Totals", "0.0625", "12/1/2025"};

// Typing a value into the row after the last: the sheet grows by that row, an undo record is made.
void TypeIntoNewRowBench(benchmark::State& state)
{
    if (!Ready()) {
        state.SkipWithError("start-up");
        return;
    }
    const int16_t rows = int16_t(state.range(0) - 1);
    auto doc = Document(rows, kFullWidth);
    size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CommitUndo(doc->window);
        CellNewSize(doc->Cells(), rows, kFullWidth);
        doc->Select(int16_t(rows + 1), 3, int16_t(rows + 1), 3);
        SetField(*doc, kTypedValues[next++ % std::size(kTypedValues)]);
        state.ResumeTiming();
        benchmark::DoNotOptimize(MoveEditToCell(doc->window));
    }
    if (!StillFull(*doc, rows))
        state.SkipWithError("the sheet lost its values");
}

// Typing over a value in the middle of the same sheet: no growth, the cost of entering a value itself.
void TypeOverValueBench(benchmark::State& state)
{
    if (!Ready()) {
        state.SkipWithError("start-up");
        return;
    }
    const int16_t rows = int16_t(state.range(0) - 1);
    auto doc = Document(rows, kFullWidth);
    size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CommitUndo(doc->window);
        const int16_t row = int16_t(1 + next * 7919 % rows);
        doc->Select(row, 3, row, 3);
        SetField(*doc, kTypedValues[next++ % std::size(kTypedValues)]);
        state.ResumeTiming();
        benchmark::DoNotOptimize(MoveEditToCell(doc->window));
    }
}

// The floor: growing the same sheet by one row.
void ExpandOneRowBench(benchmark::State& state)
{
    if (!Ready()) {
        state.SkipWithError("start-up");
        return;
    }
    const int16_t rows = int16_t(state.range(0) - 1);
    auto doc = Document(rows, kFullWidth);
    for (auto _ : state) {
        state.PauseTiming();
        CellNewSize(doc->Cells(), rows, kFullWidth);
        state.ResumeTiming();
        benchmark::DoNotOptimize(CellExpandSize(doc->Cells(), int16_t(rows + 1), kFullWidth));
    }
    if (!StillFull(*doc, rows))
        state.SkipWithError("the sheet lost its values");
}

// Inserting or deleting one row or column as the Data menu's commands do (the selection's whole rows or
// columns, an undo record of the whole sheet made first), at row 1 or column 1 of the sheet, so that nearly
// every cell moves. range(1): 0 a row, 1 a column; range(2): 0 insert, 1 delete. A sheet of 32,000 rows or
// 256 columns has no room for one more, so an insertion has a sheet one row or column short of that. The
// sheet is put back by undoing, outside the timing.
void InsertDeleteBench(benchmark::State& state)
{
    if (!Ready()) {
        state.SkipWithError("start-up");
        return;
    }
    const bool column = state.range(1) != 0, remove = state.range(2) != 0;
    const int16_t rows = int16_t(state.range(0) - 1 - (!remove && !column));
    const int16_t lastColumn = int16_t(kFullWidth - (!remove && column));
    auto doc = Document(rows, lastColumn);
    for (auto _ : state) {
        state.PauseTiming();
        if (column)
            doc->Select(0, 1, kSheetWholeColumnBottom, 1);
        else
            doc->Select(1, 0, 1, kSheetLastColumn);
        state.ResumeTiming();
        benchmark::DoNotOptimize(remove ? DeleteSpace(doc->window) : InsertSpace(doc->window));
        state.PauseTiming();
        DoUndo(doc->window);
        CommitUndo(doc->window);
        state.ResumeTiming();
    }
    if (CellGetSize(doc->Cells()) != (rows | int32_t(lastColumn) << 16))
        state.SkipWithError("the sheet was not put back");
}

// A full drawing of the window (a screen of cells, labels and grid), the sheet shown at its top (scrolled 0)
// or scrolled so that its last rows fill the screen (scrolled 1).
void DrawScreenBench(benchmark::State& state)
{
    if (!Ready()) {
        state.SkipWithError("start-up");
        return;
    }
    const int16_t rows = int16_t(state.range(0));
    auto doc = Document(rows, 10);
    if (state.range(1)) {
        const int16_t top = int16_t(rows - 70);   // the window shows about 64 rows
        doc->Select(top, 1, top, 1);
        ScrollCellIntoView(doc->window, CellPos{top, 1}, 0, 0);
    }
    for (auto _ : state)
        DrawContents(doc->window);
}

}   // namespace

// Iterations are left to the library (until its minimum time has passed), so that the figures are the steady
// cost of an operation, not its first runs.
BENCHMARK(TypeIntoNewRowBench)->Arg(8000)->Arg(32000)->ArgName("rows")->Unit(benchmark::kMillisecond);
BENCHMARK(ExpandOneRowBench)->Arg(8000)->Arg(32000)->ArgName("rows")->Unit(benchmark::kMillisecond);
BENCHMARK(TypeOverValueBench)->Arg(100)->Arg(8000)->Arg(32000)->ArgName("rows")->Unit(benchmark::kMicrosecond);
BENCHMARK(InsertDeleteBench)
    ->ArgsProduct({{8000, 32000}, {0, 1}, {0, 1}})
    ->ArgNames({"rows", "column", "delete"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DrawScreenBench)
    ->Args({100, 0})
    ->Args({8000, 0})
    ->Args({32000, 0})
    ->Args({100, 1})
    ->Args({8000, 1})
    ->Args({32000, 1})
    ->ArgNames({"rows", "scrolled"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
