// ClipboardBench.cpp - the Edit commands on a full data sheet (rows x 256 columns of numbers). Limits
// (ratios of these figures):
//  - Select All, Copy, Paste into an empty sheet and Undo of that paste each cost at most 3x one
//    CellCopyStrips of the same cells into a fresh block (CopyStripsFloor);
//  - pasting the same cells as another program's tab-separated text costs at most 3x parsing its numbers
//    with std::from_chars plus that CellCopyStrips (ParseFloor + CopyStripsFloor);
//  - every operation at 32,000 rows costs at most 5x the same at 8,000 rows.
// Each iteration does one command on a document made as the New command makes it; what a command needs
// beforehand (the selection, the clipboard, an empty sheet) is set up outside the timing.
#include "UI_Sources/UIFile/CellText.h"
#include "bench/document/BenchDocuments.h"
#include "document/notebook/CellCommands.h"
#include "document/notebook/Clipboard.h"
#include "document/notebook/Undo.h"
#include "shell/EditItems.h"
#include "toolbox/intl/TextEncoding.h"
#include "toolbox/scrap/Scrap.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

namespace {

using bench_documents::Document;
using bench_documents::Ready;

constexpr int16_t kLastColumn = 255;   // the full width: columns 0-255, values in 1-255

constexpr uint32_t kSelectAll = FOUR_CHAR_CODE("sall");
constexpr uint32_t kCopy = FOUR_CHAR_CODE("copy");
constexpr uint32_t kPaste = FOUR_CHAR_CODE("past");

// One strip per column of the store, as CellsToBlock copies a rectangle.
std::vector<CellStripRec> ColumnStrips(Handle store)
{
    const int32_t size = CellGetSize(store);
    const int16_t rows = int16_t((size & 0xFFFF) + 1), columns = int16_t((size >> 16) + 1);
    std::vector<CellStripRec> strips;
    for (int16_t c = 0; c < columns; ++c)
        strips.push_back({0, c, 0, c, rows, true, true});
    return strips;
}

// The floor: the sheet's cells copied into a fresh block sized once.
void CopyStripsFloor(benchmark::State& state)
{
    if (!Ready())
        return state.SkipWithError("start-up");
    auto doc = Document(int16_t(state.range(0)), kLastColumn, true);
    const std::vector<CellStripRec> strips = ColumnStrips(doc->Cells());
    const int32_t size = CellGetSize(doc->Cells());
    for (auto _ : state) {
        Handle block = CellNewHandle();
        CellSetSize(block, int16_t(size & 0xFFFF), int16_t(size >> 16));
        benchmark::DoNotOptimize(CellCopyStrips(doc->Cells(), block, strips.data(), int32_t(strips.size())));
        state.PauseTiming();
        DisposeHandle(block);
        state.ResumeTiming();
    }
}

void SelectAllBench(benchmark::State& state)
{
    if (!Ready())
        return state.SkipWithError("start-up");
    auto doc = Document(int16_t(state.range(0)), kLastColumn, true);
    for (auto _ : state) {
        state.PauseTiming();
        doc->Select(1, 1, 1, 1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(DoDataMenus(kSelectAll, doc->window));
    }
}

void CopyBench(benchmark::State& state)
{
    if (!Ready())
        return state.SkipWithError("start-up");
    auto doc = Document(int16_t(state.range(0)), kLastColumn, true);
    DoDataMenus(kSelectAll, doc->window);
    for (auto _ : state) {
        state.PauseTiming();
        KillScraps();
        state.ResumeTiming();
        benchmark::DoNotOptimize(DoDataMenus(kCopy, doc->window));
    }
    KillScraps();
}

// A document whose cells are on the clipboard and whose sheet is then empty, its selection at the top left.
std::unique_ptr<test_support::DataDocumentFixture> CopiedThenEmptied(int16_t rows, Handle* full)
{
    auto doc = Document(rows, kLastColumn, true);
    DoDataMenus(kSelectAll, doc->window);
    DoDataMenus(kCopy, doc->window);
    *full = doc->Sheet().content;
    doc->Sheet().content = CellNewHandle();
    doc->Select(0, 0, 0, 0);
    return doc;
}

// The sheet emptied again for the next paste (its undo record dropped).
void EmptyTheSheet(test_support::DataDocumentFixture& doc)
{
    CommitUndo(doc.window);
    DisposeHandle(doc.Sheet().content);
    doc.Sheet().content = CellNewHandle();
    doc.Select(0, 0, 0, 0);
}

void PasteIntoEmptySheetBench(benchmark::State& state)
{
    if (!Ready())
        return state.SkipWithError("start-up");
    Handle full;
    auto doc = CopiedThenEmptied(int16_t(state.range(0)), &full);
    for (auto _ : state) {
        benchmark::DoNotOptimize(DoDataMenus(kPaste, doc->window));
        state.PauseTiming();
        EmptyTheSheet(*doc);
        state.ResumeTiming();
    }
    DisposeHandle(full);
    KillScraps();
}

void UndoPasteBench(benchmark::State& state)
{
    if (!Ready())
        return state.SkipWithError("start-up");
    Handle full;
    auto doc = CopiedThenEmptied(int16_t(state.range(0)), &full);
    for (auto _ : state) {
        state.PauseTiming();
        DoDataMenus(kPaste, doc->window);
        state.ResumeTiming();
        benchmark::DoNotOptimize(UndoItemDo(doc->window));
        state.PauseTiming();
        EmptyTheSheet(*doc);
        state.ResumeTiming();
    }
    DisposeHandle(full);
    KillScraps();
}

// Another program's text of the same numbers: rows of 255 tab-separated values (the first column empty).
std::string NumbersText(int16_t rows)
{
    std::string text;
    char buffer[32];
    for (int16_t row = 1; row <= rows; ++row) {
        for (int16_t column = 1; column <= kLastColumn; ++column) {
            text.push_back('\t');
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, row * 0.5 + column).ptr;
            text.append(buffer, end);
        }
        text.push_back('\r');
    }
    return text;
}

// The floor's other half: the text's numbers read with std::from_chars.
void ParseFloor(benchmark::State& state)
{
    const std::string text = NumbersText(int16_t(state.range(0)));
    for (auto _ : state) {
        double sum = 0;
        const char* p = text.data();
        const char* end = p + text.size();
        while (p < end) {
            if (*p == '\t' || *p == '\r') {
                ++p;
                continue;
            }
            double value;
            p = std::from_chars(p, end, value).ptr;
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
}

// The conversion alone: the same text (UTF-8) to a cell block.
void TextToCellBench(benchmark::State& state)
{
    if (!Ready())
        return state.SkipWithError("start-up");
    const std::string text = NumbersText(int16_t(state.range(0)));
    Handle h = NewHandle(Size(text.size()));
    std::memcpy(*h, text.data(), text.size());
    for (auto _ : state) {
        Handle block = TextToCell(h, '\t');
        state.PauseTiming();
        DisposeHandle(block);
        state.ResumeTiming();
    }
    DisposeHandle(h);
}

void PasteTextBench(benchmark::State& state)
{
    if (!Ready())
        return state.SkipWithError("start-up");
    const int16_t rows = int16_t(state.range(0));
    const std::u16string units = toolbox_intl::UTF16FromUTF8(NumbersText(rows));
    auto doc = Document(1, 1);
    for (auto _ : state) {
        state.PauseTiming();
        EmptyTheSheet(*doc);
        KillScraps();
        ScrapTakeDesktopClipboard();
        ScrapRef scrap = 0;
        GetCurrentScrap(&scrap);
        PutScrapFlavor(scrap, FOUR_CHAR_CODE("utxt"), 0, Size(units.size() * 2), units.data());
        doc->Select(1, 0, 1, 0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(DoDataMenus(kPaste, doc->window));
    }
    KillScraps();
}

}  // namespace

// A few iterations each: one full-sheet step costs tenths of a second.
BENCHMARK(CopyStripsFloor)->Arg(8000)->Arg(32000)->ArgName("rows")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(SelectAllBench)->Arg(8000)->Arg(32000)->ArgName("rows")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyBench)->Arg(8000)->Arg(32000)->ArgName("rows")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteIntoEmptySheetBench)->Arg(8000)->Arg(32000)->ArgName("rows")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoPasteBench)->Arg(8000)->Arg(32000)->ArgName("rows")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseFloor)->Arg(8000)->Arg(32000)->ArgName("rows")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(TextToCellBench)->Arg(8000)->Arg(32000)->ArgName("rows")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteTextBench)->Arg(100)->Arg(8000)->Arg(32000)->ArgName("rows")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
