// PagePrintBench.cpp - printing drawing pages. Limit: printing a 50-page drawing document into a PDF file
// through the printing session (the drawing page's print procedure: every page at 1:1 through the printing
// output driver, one job) costs at most 1.3x exporting the same 50 pages as the program's --out exports a
// page (ExportWindowToFile, one PDF file a page). Each page holds 24 rectangles and 24 ovals, a page's worth
// of shapes; no footer, so both draw exactly the same elements.
#include "bench/document/BenchDocuments.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/ShowSheets.h"
#include "document/slides/ChartCommand.h"
#include "document/windows/DrawingPages.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ShapeClasses.h"
#include "shell/printing/Printing.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/ShapeElements.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPages = 50;

struct PagesDocument {
    test_support::PrefsFixture prefs;
    std::unique_ptr<test_support::DataDocumentFixture> doc = std::make_unique<test_support::DataDocumentFixture>();
    std::vector<int16_t> pages;

    PagesDocument()
    {
        (**prefs.prefs).pagesDown = (**prefs.prefs).pagesAcross = 1;
        NoteBookRec* nb = NotebookHeader(doc->Notebook());
        nb->pageSetup.pageOptions = uint16_t(nb->pageSetup.pageOptions & ~0x4);   // no footer
        for (int p = 0; p < kPages; ++p) {
            MakeNewDrawingWindow(doc->Notebook(), 0, kPageKindDrawing);
            const int16_t id = NotebookHeader(doc->Notebook())->lastDrawingMade.id;
            DisplaySheet(doc->window, id, -1);
            for (int row = 0; row < 8; ++row)
                for (int column = 0; column < 3; ++column) {
                    const int32_t top = 40 + 80 * row, left = 40 + 170 * column;
                    test_support::MakeShape(doc->window, RectClass, top, left, top + 60, left + 70);
                    test_support::MakeShape(doc->window, OvalClass, top, left + 80, top + 60, left + 150);
                }
            pages.push_back(id);
        }
    }
};

void PrintPagesBench(benchmark::State& state)
{
    if (!bench_documents::Ready()) {
        state.SkipWithError("start-up");
        return;
    }
    PagesDocument doc;
    test_support::ScratchFolder folder("page-print-bench");
    const std::string path = folder.Path("pages.pdf");
    for (auto _ : state)
        if (PrintWindowToFile(doc.doc->window, path, 1, kPMPrintAllPages) != noErr)
            state.SkipWithError("the print failed");
    state.counters["pages"] = kPages;
}
BENCHMARK(PrintPagesBench)->Unit(benchmark::kMillisecond)->Iterations(1);

// The peer: the same pages exported one by one, as --out exports the page in front.
void ExportPagesBench(benchmark::State& state)
{
    if (!bench_documents::Ready()) {
        state.SkipWithError("start-up");
        return;
    }
    PagesDocument doc;
    test_support::ScratchFolder folder("page-print-bench");
    for (auto _ : state)
        for (size_t p = 0; p < doc.pages.size(); ++p) {
            SetFrontSheet(doc.doc->window, doc.doc->Notebook(), SheetRef{doc.pages[p], kSheetDrawing});
            if (!ExportWindowToFile(doc.doc->window, folder.Path("page-" + std::to_string(p) + ".pdf"),
                                    ExportKind::kPDF)
                     .empty())
                state.SkipWithError("an export failed");
        }
    state.counters["pages"] = kPages;
}
BENCHMARK(ExportPagesBench)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
