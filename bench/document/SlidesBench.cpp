// SlidesBench.cpp - the slide sorter and the slide show over a document of 100 chart pages (a column chart
// of a 6 x 4 sheet on each, a slide each).
//
// Thumbnails: rebuilding all 100 thumbnails at the sorter's default size (1/8 of a Letter page) costs at
// most 1.3x exporting the same 100 pages to PNG through the export path (ExportWindowToFile, one file a
// page; its bitmaps are drawn at the export resolution, 72 dpi at the least, so each is larger than a
// thumbnail).
// Show step: a key to the next slide fully drawn on a 1920 x 1080 screen costs at most 1.2x drawing that
// page once at its fitted size. The slide ahead is drawn while one shows (outside the timed step, as the
// show's timer does it between keys).
#include "bench/document/BenchDocuments.h"
#include "chart/objects/NewChart.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/ShowSheets.h"
#include "document/slides/ChartCommand.h"
#include "document/slides/SlideManagement.h"
#include "document/slides/SlidePictures.h"
#include "document/slides/SlideShow.h"
#include "document/slides/SlideView.h"
#include "document/slides/Slides.h"
#include "shell/preferences/Preferences.h"
#include "shell/ViewCommands.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/ScratchFiles.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSlides = 100;
constexpr int32_t kPt = 256;

struct ChartDeck {
    test_support::PrefsFixture prefs;
    std::unique_ptr<test_support::DataDocumentFixture> doc = bench_documents::Document(6, 4);
    std::vector<int16_t> pages;
    bool ready = false;

    ChartDeck()
    {
        SheetRec* sheet = CurrentSheet(doc->Notebook());
        if (!sheet)
            return;
        sheet->selection = CellRect{0, 0, 6, 4};
        for (int i = 0; i < kSlides; ++i) {
            DisplaySheet(doc->window, FirstSheet(doc->Notebook()), 1);
            NewChartToPlot = TemplateDesc{};
            NewChartToPlot.sourceKind = kSourceBuiltIn;
            NewChartToPlot.chartType = 2;   // columns
            NewChartToPlot.itemId = 1002;
            NewChartToPlotOptions = kPlotAtDefaultFrame;
            if (NewChart(0) == 0)
                return;
            pages.push_back(NotebookHeader(doc->Notebook())->lastDrawingId);
        }
        ViewMenuSorter(FOUR_CHAR_CODE("GOTH"));
        SetSorterGlobals(doc->window);
        ready = SorterSlideCount(gSorterList) == kSlides;
    }
};

// The deck a benchmark runs on, or null with the benchmark skipped and why.
std::unique_ptr<ChartDeck> DeckFor(benchmark::State& state)
{
    if (!bench_documents::Ready()) {
        state.SkipWithError("start-up");
        return nullptr;
    }
    auto deck = std::make_unique<ChartDeck>();
    if (!deck->ready) {
        state.SkipWithError("the charts were not made");
        return nullptr;
    }
    return deck;
}

void ThumbnailsBench(benchmark::State& state)
{
    const std::unique_ptr<ChartDeck> deck = DeckFor(state);
    if (!deck)
        return;
    for (auto _ : state)
        UpdateSlideThumbNails(1);
    state.counters["slides"] = kSlides;
    // The thumbnails hold the pages' drawings (pictures of a chart's size, not empty frames).
    double bytes = 0;
    for (int16_t i = 0; i < SorterSlideCount(gSorterList); ++i)
        if (PicHandle thumb = PicHandle::FromId(SorterSlideAt(gSorterList, i)->thumbnail); thumb && IsValidHdl(thumb))
            bytes += double(GetHandleSize(thumb));
    state.counters["thumbnail_bytes"] = bytes / kSlides;
    int16_t elements = 0;
    if (WStateHandle page = WStateHandle(Handle::FromId(SorterSlideAt(gSorterList, 0)->pageWindow)); page && IsElementTable((**page).classData))
        elements = ElementTableHandle((**page).classData) ? (**ElementTableHandle((**page).classData)).count : int16_t(0);
    state.counters["page_elements"] = elements;
}
BENCHMARK(ThumbnailsBench)->Unit(benchmark::kMillisecond)->Iterations(3);

// The peer: the same pages exported to PNG one by one.
void ExportPNGBench(benchmark::State& state)
{
    const std::unique_ptr<ChartDeck> deck = DeckFor(state);
    if (!deck)
        return;
    test_support::ScratchFolder folder("slides-bench");
    const uint32_t front = GetWRefCon(deck->doc->window);
    for (auto _ : state)
        for (size_t p = 0; p < deck->pages.size(); ++p) {
            SetFrontSheet(deck->doc->window, deck->doc->Notebook(), SheetRef{deck->pages[p], kSheetDrawing});
            if (!ExportWindowToFile(deck->doc->window, folder.Path("slide-" + std::to_string(p) + ".png"),
                                    ExportKind::kPNG)
                     .empty())
                state.SkipWithError("an export failed");
        }
    SetWRefCon(deck->doc->window, front);
    state.counters["slides"] = kSlides;
}
BENCHMARK(ExportPNGBench)->Unit(benchmark::kMillisecond)->Iterations(3);

void ShowStepBench(benchmark::State& state)
{
    const std::unique_ptr<ChartDeck> deck = DeckFor(state);
    if (!deck)
        return;
    if (StartSlideShow(deck->doc->window) != 1) {
        state.SkipWithError("no show");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (SlideShowPosition() + 1 >= SlideShowLength())
            SlideShowStep(ShowStep::First);
        SlideShowDrawAhead();
        state.ResumeTiming();
        SlideShowStep(ShowStep::Next);
    }
    EndSlideShow();
}
BENCHMARK(ShowStepBench)->Unit(benchmark::kMillisecond)->Iterations(50);

// The peer: one chart page drawn once at the size the show fits it to (1080 high on a 1920 x 1080 screen).
void DrawPageOnceBench(benchmark::State& state)
{
    const std::unique_ptr<ChartDeck> deck = DeckFor(state);
    if (!deck)
        return;
    const uint32_t front = GetWRefCon(deck->doc->window);
    size_t p = 0;
    for (auto _ : state) {
        SetFrontSheet(deck->doc->window, deck->doc->Notebook(), SheetRef{deck->pages[p++ % deck->pages.size()], kSheetDrawing});
        const WStateRec& page = **GetWindowState(deck->doc->window);
        const Rect screen = {0, 0, 1080, 1920};
        const Rect pageRect = {0, 0, int16_t(page.pageHeight / kPt), int16_t(page.pageWidth / kPt)};
        Rect fit = screen;
        ProporAdjust(&fit, &pageRect);
        const LargeRectRec source = {0, 0, page.pageHeight, page.pageWidth};
        const LargeRectRec frame = {0, 0, (fit.bottom - fit.top) * kPt, (fit.right - fit.left) * kPt};
        OffWorldRec off{};
        PicHandle none;
        if (MakeSorterPict(deck->doc->window, &none, 0, 0, &off, 1, &source, &frame) != 1)
            state.SkipWithError("not drawn");
        if (off.world && off.pixelDepth > 0)
            FreeOffWorld(&off, 1);
    }
    SetWRefCon(deck->doc->window, front);
}
BENCHMARK(DrawPageOnceBench)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
