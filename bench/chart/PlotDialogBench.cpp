// PlotDialogBench.cpp - opening the New Chart dialog on the headless display, its gallery collected, scored,
// sorted and drawn, and closed again with Escape: with the built-in templates alone (Arg 0) and with four
// open chart libraries of 50 charts each (Arg 4). Limit: under 150 ms with the libraries, and at most 3
// times the figure without them.
//
// The libraries are library windows holding 50 chart items each (pictureless, as items of an older library
// are), so their cells draw the empty picture; the built-in cells draw their example pictures.
#include "bench/document/BenchDocuments.h"
#include "chart/objects/chooser/PlotDialog.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/library/LibraryRecords.h"
#include "framework/WindowClasses.h"
#include "framework/WindowState.h"
#include "UI_Sources/UIFile/ResourceFlippers.h"
#include "toolbox/resources/ResourceFlippers.h"
#include "tests/support/NewChartAnswer.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/windows/Windows.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int16_t kItemsPerLibrary = 50;

// A library window holding count chart items of assorted flat chart types.
DocWindow LibraryWindow(int16_t number, int16_t count)
{
    WindowCreationRec rec{};
    rec.kind = kWindowKindPlain;
    if (WindClass(kMsgNew, 0, &rec) != 1)
        return 0;
    Handle library = NewHandleClear(Size(sizeof(LibHeaderRec) + size_t(count) * sizeof(LibItemDescRec)));
    LibHeaderRec* header = reinterpret_cast<LibHeaderRec*>(*library);
    header->ownerWindow = rec.window;
    header->count = count;
    header->fileRef = int16_t(100 + number);
    header->selected = -1;
    static const uint8_t kTypes[] = {1, 2, 3, 4, 9, 11, 14, 17, 18, 22, 27, 38, 39, 49, 54};
    for (int16_t i = 0; i < count; ++i) {
        LibItemDescRec& item = reinterpret_cast<LibItemDescRec*>(*library + sizeof(LibHeaderRec))[i];
        item.flags = kLibItemHasCharts;
        item.kind = kLibItemChart;
        item.chartType = kTypes[size_t(i) % sizeof kTypes];
        item.itemId = int16_t(2000 + i);
        item.fileRef = header->fileRef;
        item.formatCode = kLibFormatV7;
        item.name[0] = uint8_t(std::snprintf(reinterpret_cast<char*>(item.name + 1), 254, "Library %d chart %d",
                                             number, i + 1));
    }
    (**GetWindowState(rec.window)).classProc = ProcedureID(LibClass);
    (**GetWindowState(rec.window)).classData = library;
    return rec.window;
}

void CloseLibraryWindow(DocWindow window)
{
    Handle library = (**GetWindowState(window)).classData;
    (**GetWindowState(window)).classData = nullptr;
    (**GetWindowState(window)).classProc = ProcedureID(WindClass);
    DisposeHandle(library);
    WindClass(kMsgClose, window, nullptr);
}

void OpenNewChartDialog(benchmark::State& state)
{
    if (!bench_documents::Ready())
        return state.SkipWithError("start-up");
    // The panel list and the advisor's table are read through their byte-order flippers.
    RegisterResourceFlipper(FOUR_CHAR_CODE("PNEL"), FlipPNEL);
    RegisterResourceFlipper(FOUR_CHAR_CODE("HEXA"), FlipHEXA);
    auto doc = bench_documents::Document(10, 3);
    doc->Select(0, 0, 10, 3);
    std::vector<DocWindow> libraries;
    for (int16_t n = 1; n <= state.range(0); ++n)
        libraries.push_back(LibraryWindow(n, kItemsPerLibrary));
    for (auto _ : state) {
        test_support::RememberTheColumnChart();
        HeadlessScriptModal(HeadlessModal().Escape());
        TemplateDesc chosen{};
        int16_t options = 0;
        PlotPanelDialog(0, &chosen, 1, 0, &options);
    }
    for (DocWindow window : libraries)
        CloseLibraryWindow(window);
    HeadlessResetInput();
}

}  // namespace

BENCHMARK(OpenNewChartDialog)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
