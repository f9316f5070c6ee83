// PrintBench.cpp - printing a data sheet. Limit: printing a 50-page sheet through the printing session into
// a PDF file (the print procedure's own loop: the session's private document, its pages, the file written
// beside its place and renamed) costs at most 1.3x drawing the same pages with the same sheet drawing
// straight into a Cairo PDF surface writing the file, the floor the session is built on.
// The sheet: 2,499 rows of 5 numbers on US Letter (50 rows a page: 50 pages), no header or footer, so both
// draw exactly the same pages.
#include "bench/document/BenchDocuments.h"
#include "document/notebook/CellCommands.h"
#include "document/notebook/SheetLimits.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/notebook/sheetwindow/SheetPrinting.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/LargeCoords.h"
#include "shell/printing/Printing.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/quickdraw/PortSurface.h"

#include <benchmark/benchmark.h>

#include <cairo-pdf.h>

#include <memory>
#include <string>

namespace {

constexpr int16_t kRows = 2499, kColumns = 5;   // with the label row, 50 rows on each of 50 pages

std::unique_ptr<test_support::DataDocumentFixture> SheetDocument()
{
    auto doc = bench_documents::Document(kRows, kColumns);
    NoteBookRec* nb = NotebookHeader(doc->Notebook());
    nb->pageSetup.pageOptions = uint16_t(nb->pageSetup.pageOptions & ~0x4);   // no footer
    return doc;
}

void ToFile(QVPrintInfo* info, const std::string& path)
{
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path.data()),
                                                           CFIndex(path.size()), false);
    PMSessionSetDestination(info->session, info->printSettings, kPMDestinationFile, CFSTR("application/pdf"), url);
    CFRelease(url);
}

void PrintThroughSessionBench(benchmark::State& state)
{
    if (!bench_documents::Ready()) {
        state.SkipWithError("start-up");
        return;
    }
    auto doc = SheetDocument();
    test_support::ScratchFolder folder("print-bench");
    const std::string path = folder.Path("session.pdf");
    for (auto _ : state) {
        QVPrintInfo info;
        info.pageFormat = doc->State().pageFormat;
        info.printSettings = doc->State().printSettings;
        OpenPrinter(&info);
        ToFile(&info, path);
        if (!PrintProc(doc->window, &info))
            state.SkipWithError("the print failed");
        ClosePrinter(&info);
    }
    const SheetRec* sheet = WindowSheet(doc->window);
    CellRect range{0, 0, kSheetLastRow, kSheetLastColumn};
    ClipCellRect(sheet->content, &range);
    PMRect page{};
    PMGetAdjustedPageRect(doc->State().pageFormat, &page);
    const Rect pageRect = {0, 0, int16_t(page.bottom), int16_t(page.right)};
    int16_t breaks[kSheetEdges] = {}, rowsPerPage = 1;
    state.counters["pages"] = double(SetHPageBreaks(doc->window, &range, &pageRect, 0, breaks, kSheetEdges) *
                                     SetVPageBreaks(doc->window, &range, &pageRect, 0, &rowsPerPage));
}
BENCHMARK(PrintThroughSessionBench)->Unit(benchmark::kMillisecond);

// The floor: the same pages, as the print procedure lays them out, drawn into a PDF surface on the file.
void DrawStraightIntoPdfBench(benchmark::State& state)
{
    if (!bench_documents::Ready()) {
        state.SkipWithError("start-up");
        return;
    }
    auto doc = SheetDocument();
    test_support::ScratchFolder folder("print-bench");
    const std::string path = folder.Path("straight.pdf");
    PMRect page{}, paper{};
    PMGetAdjustedPageRect(doc->State().pageFormat, &page);
    PMGetAdjustedPaperRect(doc->State().pageFormat, &paper);
    const Rect pageRect = {0, 0, int16_t(page.bottom), int16_t(page.right)};
    int pages = 0;
    for (auto _ : state) {
        const SheetRec* sheet = WindowSheet(doc->window);
        CellRect range{0, 0, kSheetLastRow, kSheetLastColumn};
        ClipCellRect(sheet->content, &range);
        int16_t breaks[kSheetEdges] = {};
        const int16_t across = SetHPageBreaks(doc->window, &range, &pageRect, 0, breaks, kSheetEdges);
        int16_t rowsPerPage = 1;
        const int16_t down = SetVPageBreaks(doc->window, &range, &pageRect, 0, &rowsPerPage);
        const Rect keptActive = doc->State().activeRect;
        cairo_surface_t* pdf = cairo_pdf_surface_create(path.c_str(), paper.right - paper.left, paper.bottom - paper.top);
        cairo_surface_set_device_offset(pdf, -paper.left, -paper.top);
        GrafPtr saved = nullptr;
        GetPort(&saved);
        IAmPrinting = 1;
        pages = across * down;
        for (int p = 1; p <= pages; ++p) {
            CGrafPtr port = QDNewVectorPort(pdf, pageRect.right, pageRect.bottom);
            SetPort(port);
            SetLUpdateRect(doc->window, &LUpdateRect, 0, int16_t((p - 1) % across + 1), int16_t((p - 1) / across + 1),
                           breaks, rowsPerPage, range.bottom - range.top + 1);
            SetActiveRect(doc->window, 0, &updateRect);
            DrawContents(doc->window);
            SetPort(saved);
            DisposePort(port);
            cairo_surface_show_page(pdf);
        }
        IAmPrinting = 0;
        PrintingOrigin = LargePointRec{0, 0};
        doc->State().activeRect = keptActive;
        cairo_surface_finish(pdf);
        cairo_surface_destroy(pdf);
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(DrawStraightIntoPdfBench)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
