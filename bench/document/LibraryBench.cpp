// LibraryBench.cpp - opening a chart library of 200 items, each a column chart with its data, its drawing, fonts
// and thumbnail (the item a user stores from a page), beside reading the same file with ReadV7LibraryFile alone
// (ReadFloor): in its library window drawn as it opens, its top bar and the thumbnails it shows
// (OpenLibraryWindow), and with every item's thumbnail drawn, as scrolling through it all draws them
// (OpenLibrary). Limit: opening at most 3x ReadFloor.
// On a shared machine compare medians of interleaved repetitions, so that a change of load falls on all
// three alike: --benchmark_repetitions=15 --benchmark_enable_random_interleaving=true.
// LIBRARY_BENCH_DUMP=path writes, before the timings, every thumbnail (each drawn alone into an erased cell)
// as raw pixel rows to path and the library window as it opens to path.png: a change that must not alter
// what is drawn compares the files made before and after it byte for byte.
#include "chart/objects/ChartObjects.h"
#include "chart/objects/NewChart.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/library/LibraryCollect.h"
#include "document/windows/library/LibraryRecords.h"
#include "document/windows/library/LibraryWindows.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/editor/ElementTables.h"
#include "fileio/library/LibraryFiles.h"
#include "framework/ClassMessages.h"
#include "framework/WindowTable.h"
#include "shell/Startup.h"
#include "shell/TemplateMenus.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/windows/Windows.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kItems = 200;

using V = test_support::DataDocumentFixture::Value;

test_support::ScratchFolder& Folder()
{
    static test_support::ScratchFolder folder("library-bench");
    return folder;
}

DocWindow NewestLibrary()
{
    DocWindow found = 0;
    for (int16_t i = 0; Windows && i < WindowsAllocated; ++i) {
        const DocWindow w = DocWindow((*Windows)[i].window);
        if (w && w != DocWindow(kFreeWindowSlot) && WindowLibrary(w))
            found = w;
    }
    return found;
}

// The library file: 200 copies of a page's column chart with its data, written once.
const std::string& LibraryPath()
{
    static const std::string path = [] {
        ::setenv("XDG_CONFIG_HOME", Folder().Path().c_str(), 1);
        ::setenv("XDG_DATA_HOME", Folder().Path().c_str(), 1);
        if (InitSystem(StartupScope::kWithoutUserState) != 1)
            return std::string();
        ShowNoWindows = 1;
        auto doc = std::make_unique<test_support::DataDocumentFixture>();
        doc->SetCells(0, 0, {{V(), V("S1"), V("S2")}, {V("C1"), V(1.0), V(2.0)}, {V("C2"), V(3.0), V(4.0)},
                             {V("C3"), V(5.0), V(6.0)}});
        doc->Select(0, 0, 3, 2);
        NewChartToPlot = TemplateDesc{};
        NewChartToPlot.sourceKind = kSourceBuiltIn;
        NewChartToPlot.chartType = kChartTypeColumn;
        NewChartToPlot.itemId = 1000 + kChartTypeColumn;
        NewChartToPlotOptions = kPlotAtDefaultFrame;
        if (NewChart(0) != 1)
            return std::string();
        ElementTableHandle page = WindowDrawingTable(doc->window);
        for (int16_t i = 0; i < (*page)->capacity; ++i)
            if (ElementAt(page, i)->type != 255)
                ElementAt(page, i)->flags |= kElemFlagSelected;
        const std::string file = Folder().Path("Bench.lb7");
        FileParamRec record{};
        Str255 name{};
        name[0] = uint8_t(file.size());
        std::memcpy(name + 1, file.data(), file.size());
        FSMakeFSSpec(0, 0, name, &record.spec);
        FSPathMakeRef(reinterpret_cast<const UInt8*>(Folder().Path().c_str()), &record.parentRef, nullptr);
        record.utf8Name[0] = 9;
        std::memcpy(record.utf8Name + 1, "Bench.lb7", 9);
        if (!MakeNewV7Library(&record) || !OpenALibraryAt(file.c_str()))
            return std::string();
        const DocWindow library = NewestLibrary();
        Handle charts, objects, data, gather, fonts;
        PicHandle picture;
        Boolean elaborate = false;
        if (!CollectDrawingData(doc->window, &charts, &picture, &objects, &data, &gather, &fonts, 0, &elaborate,
                                kCloneUnlinkCharts))
            return std::string();
        // Stored in memory, then the file written once.
        for (int k = 0; k < kItems; ++k) {
            const std::string itemName = "Chart " + std::to_string(k);
            Str255 n{};
            n[0] = uint8_t(itemName.size());
            std::memcpy(n + 1, itemName.data(), itemName.size());
            NewStuffIntoLibrary(library, 32000, charts, picture, objects, data, gather, fonts, n, elaborate);
        }
        for (Handle h : {charts, Handle(picture), objects, data, gather, fonts})
            if (h)
                DisposeHandle(h);
        if (LibHeader(WindowLibrary(library))->count != kItems || !UpdateNewLibrary(library))
            return std::string();
        CloseALibrary(library);
        doc.reset();
        return file;
    }();
    return path;
}

// Every item's thumbnail drawn alone, then the window as it opens, written where LIBRARY_BENCH_DUMP says.
bool DumpThumbnails(const std::string& path, const char* to)
{
    const Rect cell{0, 0, kTemplateCellHeight, kTemplateCellWidth};
    GWorldPtr world = nullptr;
    if (NewGWorld(&world, 32, &cell, nullptr, nullptr, 0) != noErr || !OpenALibraryAt(path.c_str()))
        return false;
    std::FILE* out = std::fopen(to, "wb");
    const DocWindow library = NewestLibrary();
    CGrafPtr port = nullptr;
    GDHandle device = nullptr;
    GetGWorld(&port, &device);
    SetGWorld(world, nullptr);
    PixMapHandle pixels = GetGWorldPixMap(world);
    const int16_t count = LibHeader(WindowLibrary(library))->count;
    for (int16_t i = 0; out && i < count; ++i) {
        const LibItemDescRec desc = GetLibraryItem(library, i);
        TemplateDesc t;
        std::memcpy(&t, &desc, sizeof t);
        EraseRect(&cell);
        DrawTheTemplate(&t, &cell, 0);
        const int32_t rowBytes = GetPixRowBytes(pixels);
        const char* base = reinterpret_cast<const char*>(GetPixBaseAddr(pixels));
        for (int16_t y = 0; y < kTemplateCellHeight; ++y)
            std::fwrite(base + size_t(y) * size_t(rowBytes), 4, kTemplateCellWidth, out);
    }
    SetGWorld(port, device);
    DisposeGWorld(world);
    CloseALibrary(library);
    if (!out || std::fclose(out) != 0 || !OpenALibraryAt(path.c_str()))
        return false;
    const DocWindow shown = NewestLibrary();
    LibClass(kMsgDrawContent, shown, nullptr);
    const bool written = HeadlessWriteWindowPNG(WindowRef(shown), (std::string(to) + ".png").c_str()) == noErr;
    CloseALibrary(shown);
    return written;
}

void ReadFloor(benchmark::State& state)
{
    const std::string& path = LibraryPath();
    if (path.empty())
        return state.SkipWithError("the library could not be made");
    FSSpec spec{};
    FSPathMakeFSSpec(path.c_str(), &spec);
    for (auto _ : state) {
        Handle library = NewHandleClear(kLibHeaderSize);
        std::memcpy(*library + 14, &spec, sizeof spec);
        if (ReadV7LibraryFile(library) != 0)
            return state.SkipWithError("read");
        DisposeV7Library(library);
    }
}

void OpenLibrary(benchmark::State& state)
{
    const std::string& path = LibraryPath();
    if (path.empty())
        return state.SkipWithError("the library could not be made");
    const Rect cell{0, 0, kTemplateCellHeight, kTemplateCellWidth};
    GWorldPtr world = nullptr;
    if (NewGWorld(&world, 32, &cell, nullptr, nullptr, 0) != noErr)
        return state.SkipWithError("world");
    for (auto _ : state) {
        if (!OpenALibraryAt(path.c_str()))
            return state.SkipWithError("open");
        const DocWindow library = NewestLibrary();
        // Every item's thumbnail, as scrolling through the whole window draws them.
        CGrafPtr port = nullptr;
        GDHandle device = nullptr;
        GetGWorld(&port, &device);
        SetGWorld(world, nullptr);
        const int16_t count = LibHeader(WindowLibrary(library))->count;
        for (int16_t i = 0; i < count; ++i) {
            const LibItemDescRec desc = GetLibraryItem(library, i);
            TemplateDesc t;
            std::memcpy(&t, &desc, sizeof t);
            DrawTheTemplate(&t, &cell, 0);
        }
        SetGWorld(port, device);
        CloseALibrary(library);
    }
    DisposeGWorld(world);
}

void OpenLibraryWindow(benchmark::State& state)
{
    const std::string& path = LibraryPath();
    if (path.empty())
        return state.SkipWithError("the library could not be made");
    for (auto _ : state) {
        if (!OpenALibraryAt(path.c_str()))
            return state.SkipWithError("open");
        const DocWindow library = NewestLibrary();
        LibClass(kMsgDrawContent, library, nullptr);
        CloseALibrary(library);
    }
}

}  // namespace

BENCHMARK(ReadFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenLibraryWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenLibrary)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (const char* to = std::getenv("LIBRARY_BENCH_DUMP")) {
        const std::string& path = LibraryPath();
        if (path.empty() || !DumpThumbnails(path, to)) {
            std::fprintf(stderr, "library_bench: the thumbnails could not be written to %s\n", to);
            return 1;
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
