// ClipboardBench.cpp - the Edit commands on a full data sheet (rows x 256 columns of numbers). Limits
// (ratios of these figures):
//  - Select All, Copy, Paste into an empty sheet and Undo of that paste each cost at most 3x one
//    CellCopyStrips of the same cells into a fresh block (CopyStripsFloor);
//  - pasting the same cells as another program's tab-separated text costs at most 3x parsing its numbers
//    with std::from_chars plus that CellCopyStrips (ParseFloor + CopyStripsFloor); the text is written as
//    spreadsheet programs write numbers, and a second text adds names and dates (ParseMixedFloor);
//  - one column pasted over a filled column (its cells' records changing size) costs at most 3x the same
//    column pasted into an empty one (PasteColumn, kinds 1 and 2 beside 0);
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
#include <cstdio>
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

// Another program's text as spreadsheet programs write a sheet of numbers: rows of 254 tab-separated
// values (rows 1-31998 and columns 1-254 of the sheet, where a paste at B2 reaches), CR LF between rows,
// in the forms a general number format gives: whole numbers, two-place amounts, negatives, small
// fractions and, now and then, a large value in exponent form.
constexpr int16_t kTextColumns = 254;

void AppendNumber(std::string& text, int32_t row, int32_t column)
{
    char buffer[32];
    const int32_t seed = row * 31 + column * 17;
    char* end = buffer;
    switch (column % 5) {
    case 0: end = std::to_chars(buffer, buffer + sizeof buffer, seed % 100000).ptr; break;
    case 1: end = std::to_chars(buffer, buffer + sizeof buffer, (seed % 1000000) / 100.0, std::chars_format::fixed, 2).ptr; break;
    case 2: end = std::to_chars(buffer, buffer + sizeof buffer, -(seed % 5000) / 4.0).ptr; break;
    case 3: end = std::to_chars(buffer, buffer + sizeof buffer, (seed % 1000) / 1000.0).ptr; break;
    default:
        if (seed % 50 == 0)
            end = std::to_chars(buffer, buffer + sizeof buffer, seed * 1.0e7, std::chars_format::scientific, 5).ptr;
        else
            end = std::to_chars(buffer, buffer + sizeof buffer, seed % 250).ptr;
        break;
    }
    text.append(buffer, end);
}

std::string NumbersText(int16_t rows)
{
    std::string text;
    for (int32_t row = 1; row <= rows; ++row) {
        for (int32_t column = 1; column <= kTextColumns; ++column) {
            if (column > 1)
                text.push_back('\t');
            AppendNumber(text, row, column);
        }
        text.append("\r\n");
    }
    return text;
}

// The same sheet with what else spreadsheets copy: a text column of names and one of dates (as a US
// locale writes them) in every ten, the rest numbers.
std::string MixedText(int16_t rows)
{
    static const char* const kNames[] = {"North", "South", "East", "West", "Central", "Overseas"};
    std::string text;
    char buffer[32];
    for (int32_t row = 1; row <= rows; ++row) {
        for (int32_t column = 1; column <= kTextColumns; ++column) {
            if (column > 1)
                text.push_back('\t');
            if (column % 10 == 1) {
                text.append(kNames[(row + column) % 6]);
            } else if (column % 10 == 2) {
                const int32_t day = (row + column) % 365;
                const int n = std::snprintf(buffer, sizeof buffer, "%d/%d/%d", day / 31 % 12 + 1, day % 28 + 1,
                                            2020 + (row % 7));
                text.append(buffer, size_t(n));
            } else {
                AppendNumber(text, row, column);
            }
        }
        text.append("\r\n");
    }
    return text;
}

// The floor's other half: the text's numbers read with std::from_chars (every run of digits a date or
// name holds too), each field found by its delimiter.
double ParseAll(const std::string& text)
{
    double sum = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char c = *p;
        if ((c >= '0' && c <= '9') || c == '-') {
            double value;
            const auto r = std::from_chars(p, end, value);
            if (r.ec == std::errc()) {
                sum += value;
                p = r.ptr;
                continue;
            }
        }
        ++p;
    }
    return sum;
}

void ParseFloor(benchmark::State& state)
{
    const std::string text = NumbersText(int16_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseAll(text));
}

void ParseMixedFloor(benchmark::State& state)
{
    const std::string text = MixedText(int16_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseAll(text));
}

// The conversion alone: the same text (UTF-8) to a cell block.
void TextToCellOf(benchmark::State& state, const std::string& text)
{
    if (!Ready())
        return state.SkipWithError("start-up");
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

void TextToCellBench(benchmark::State& state) { TextToCellOf(state, NumbersText(int16_t(state.range(0)))); }
void TextToCellMixedBench(benchmark::State& state) { TextToCellOf(state, MixedText(int16_t(state.range(0)))); }

// A paste of another program's text at B2 (the first cell below the labels) into an empty sheet.
void PasteText(benchmark::State& state, const std::string& utf8)
{
    if (!Ready())
        return state.SkipWithError("start-up");
    const std::u16string units = toolbox_intl::UTF16FromUTF8(utf8);
    auto doc = Document(1, 1);
    for (auto _ : state) {
        state.PauseTiming();
        EmptyTheSheet(*doc);
        KillScraps();
        ScrapTakeDesktopClipboard();
        ScrapRef scrap = 0;
        GetCurrentScrap(&scrap);
        PutScrapFlavor(scrap, FOUR_CHAR_CODE("utxt"), 0, Size(units.size() * 2), units.data());
        doc->Select(1, 1, 1, 1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(DoDataMenus(kPaste, doc->window));
    }
    KillScraps();
}

void PasteTextBench(benchmark::State& state) { PasteText(state, NumbersText(int16_t(state.range(0)))); }
void PasteMixedTextBench(benchmark::State& state) { PasteText(state, MixedText(int16_t(state.range(0)))); }

// One column of another program's text pasted at the top of a column of the sheet (rows x 3 columns of
// typed numbers, its third column emptied): into the empty column, over the filled one (each cell's record
// changes its size: a name over a number), and numbers over names. Over a filled column it costs at most 3x
// the paste into the empty one: cells rewritten in place with another size are moved once, not each time.
void PasteColumn(benchmark::State& state)
{
    if (!Ready())
        return state.SkipWithError("start-up");
    const int16_t rows = int16_t(state.range(0));
    const int kind = int(state.range(1));   // 0 names into the empty column, 1 names over numbers, 2 numbers over names
    static const char* const kNames[] = {"North", "South", "East", "West", "Central", "Overseas"};
    auto columnText = [&](bool names) {
        std::string text;
        for (int32_t row = 1; row <= rows; ++row) {
            if (names)
                text.append(kNames[row % 6]).append(row % 3 ? "" : " region");
            else
                AppendNumber(text, row, 1);
            text.append("\r\n");
        }
        return text;
    };
    auto doc = Document(rows, 3, true);
    const int16_t target = kind == 0 ? 3 : 2;
    auto prepare = [&] {
        CommitUndo(doc->window);
        Handle cells = doc->Cells();
        CellClearCells(cells, 0, rows, 3, 3);
        if (kind == 2) {   // the column the numbers go over holds names
            CellReplaceColumn(cells, 2, 1, rows, 0xFF, [](int16_t row, CellValueRec* v) {
                *v = CellValueRec{};
                v->flags = kCellText;
                std::strcpy(v->text, kNames[(row + 3) % 6]);
                return true;
            });
        } else {
            CellReplaceColumn(cells, 2, 1, rows, 0xFF, [](int16_t row, CellValueRec* v) {
                *v = CellValueRec{};
                v->flags = kCellNumber | kCellFormatted;
                v->n.number = row * 0.5 + 2;
                return true;
            });
        }
    };
    const std::u16string units = toolbox_intl::UTF16FromUTF8(columnText(kind != 2));
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        KillScraps();
        ScrapTakeDesktopClipboard();
        ScrapRef scrap = 0;
        GetCurrentScrap(&scrap);
        PutScrapFlavor(scrap, FOUR_CHAR_CODE("utxt"), 0, Size(units.size() * 2), units.data());
        doc->Select(1, target, 1, target);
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
BENCHMARK(ParseFloor)->Arg(8000)->Arg(31998)->ArgName("rows")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(TextToCellBench)->Arg(8000)->Arg(31998)->ArgName("rows")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteTextBench)->Arg(8000)->Arg(31998)->ArgName("rows")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseMixedFloor)->Arg(8000)->Arg(31998)->ArgName("rows")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(TextToCellMixedBench)->Arg(8000)->Arg(31998)->ArgName("rows")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteMixedTextBench)->Arg(8000)->Arg(31998)->ArgName("rows")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteColumn)->ArgsProduct({{8000, 32000}, {0, 1, 2}})->ArgNames({"rows", "kind"})->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
