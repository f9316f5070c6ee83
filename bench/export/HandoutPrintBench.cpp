// HandoutPrintBench.cpp - printing handouts. Limit: 100 handout pages printed into a PDF file through the
// printing session (one job) cost at most 1.3x exporting the same slides through the PDF output driver, one
// file a page, as the program's --out exports a page. Each slide holds a title and 24 rectangles and 24
// ovals, a page's worth of shapes. Layout 1 prints one slide a page (100 slides: the same drawing as the
// exports), layout 8 three a page with their note lines (300 slides, against 300 exports).
#include "bench/document/BenchDocuments.h"
#include "document/notebook/Notebook.h"
#include "document/slides/ChartCommand.h"
#include "document/slides/SlidePrinting.h"
#include "document/windows/DrawingPages.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ShapeClasses.h"
#include "tests/document/slides/SlideDeck.h"
#include "tests/support/PaperPrintRecord.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/ShapeElements.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kHandoutPages = 100;
constexpr int32_t kPt = 256;

struct Presentation {
    test_support::PrefsFixture prefs;
    std::unique_ptr<test_support::DataDocumentFixture> doc = std::make_unique<test_support::DataDocumentFixture>();
    std::unique_ptr<test_support::SlideDeck> deck;

    explicit Presentation(int slides)
    {
        (**prefs.prefs).pagesDown = (**prefs.prefs).pagesAcross = 1;
        NoteBookRec* nb = NotebookHeader(doc->Notebook());
        nb->pageSetup.pageOptions = uint16_t(nb->pageSetup.pageOptions & ~0x4);   // no footer
        nb->pageSetup.pageHeight = 792 * kPt;
        nb->pageSetup.pageWidth = 612 * kPt;
        deck = std::make_unique<test_support::SlideDeck>(doc->window);
        for (int s = 0; s < slides; ++s) {
            deck->Add(1);
            for (int row = 0; row < 8; ++row)
                for (int column = 0; column < 3; ++column) {
                    const int32_t top = 120 + 80 * row, left = 40 + 170 * column;
                    test_support::MakeShape(doc->window, RectClass, top, left, top + 60, left + 70);
                    test_support::MakeShape(doc->window, OvalClass, top, left + 80, top + 60, left + 150);
                }
        }
    }
};

void PrintHandoutsBench(benchmark::State& state)
{
    if (!bench_documents::Ready()) {
        state.SkipWithError("start-up");
        return;
    }
    const uint8_t layout = uint8_t(state.range(0));
    const int perPage = HOPageInfo[layout - 1].columns * HOPageInfo[layout - 1].rows;
    Presentation deck(kHandoutPages * perPage);
    deck.deck->Record().handout.layout = layout;
    test_support::ScratchFolder folder("handout-print-bench");
    QVPrintInfo info;
    for (auto _ : state) {
        state.PauseTiming();
        test_support::OpenPaperRecord(&info, 612, 792, 1, kPMPrintAllPages, folder.Path("handouts.pdf"));
        state.ResumeTiming();
        int16_t first = -1, last = -1, progress = 0;
        if (!PrintHandouts(deck.doc->window, &first, &last, &progress, &info))
            state.SkipWithError("the print failed");
    }
    ReleasePrintInfo(&info);
    state.counters["pages"] = kHandoutPages;
    state.counters["slides"] = kHandoutPages * perPage;
}
BENCHMARK(PrintHandoutsBench)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(1);

// The peer: the same slides exported one by one through the PDF output driver.
void ExportSlidesBench(benchmark::State& state)
{
    if (!bench_documents::Ready()) {
        state.SkipWithError("start-up");
        return;
    }
    const int slides = int(state.range(0));
    Presentation deck(slides);
    test_support::ScratchFolder folder("handout-print-bench");
    for (auto _ : state)
        for (size_t p = 0; p < deck.deck->Pages().size(); ++p) {
            SetFrontSheet(deck.doc->window, deck.doc->Notebook(), SheetRef{deck.deck->Pages()[p], kSheetDrawing});
            if (!ExportWindowToFile(deck.doc->window, folder.Path("slide-" + std::to_string(p) + ".pdf"),
                                    ExportKind::kPDF)
                     .empty())
                state.SkipWithError("an export failed");
        }
    state.counters["slides"] = slides;
}
BENCHMARK(ExportSlidesBench)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
