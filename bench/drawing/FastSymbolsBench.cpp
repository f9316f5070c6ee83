// FastSymbolsBench.cpp - 100,000 data-point symbols of one fast-symbol element drawn into an 1800 x 1200
// world and into a PDF page of 1800 x 1200 points, beside plain Cairo filling one circle path per marker
// into an image surface and Cairo's PDF surface. The points are what scatter and line charts really
// carry: a cloud of measurements around a trend and a long random-walk series. Goal: the fast symbols
// take at most half Cairo's time.
#include "chart/engine/ChartGlobals.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/elements/FastSymbols.h"
#include "drawing/elements/SymbolClass.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/QDContext.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"
#include "toolbox/windows/Windows.h"

#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSymbols = 100000;
constexpr int kWidth = 1800, kHeight = 1200;   // pixels of the world, points of the page
constexpr int kSymbolPoints = 8;               // symbol size
constexpr double kMarkerRadius = 8 * 0.34;     // the circle marker of the symbol font at 8 points

// Centres in points: half a cloud of measurements scattered about a rising trend, half a random walk
// across the width (a long time series).
const std::vector<std::pair<double, double>>& Centres()
{
    static const std::vector<std::pair<double, double>> centres = [] {
        std::mt19937 rng(20261217);
        std::normal_distribution<double> noise(0, 90);
        std::uniform_real_distribution<double> x(20, kWidth - 20);
        std::normal_distribution<double> walk(0, 4);
        std::vector<std::pair<double, double>> v;
        v.reserve(kSymbols);
        for (int i = 0; i < kSymbols / 2; ++i) {
            const double h = x(rng);
            v.push_back({std::clamp(kHeight - 100 - h * 0.5 + noise(rng), 10.0, kHeight - 10.0), h});
        }
        double level = kHeight / 3.0;
        for (int i = 0; i < kSymbols - kSymbols / 2; ++i) {
            level = std::clamp(level + walk(rng), 10.0, kHeight - 10.0);
            v.push_back({level, 20 + (kWidth - 40) * double(i) / (kSymbols / 2)});
        }
        return v;
    }();
    return centres;
}

// A window whose Quartz drawing block draws into a context, and a fast-symbol element of every centre in
// circles (code 49) of the symbol font, colour 1.
struct SymbolScene {
    DocWindow window = 0;
    WStateHandle state;
    alignas(8) char storage[sizeof(ElementRec)]{};
    ElementRec& element = *reinterpret_cast<ElementRec*>(storage);
    Handle list = nullptr;

    int16_t resources = OpenApplicationResFile();   // the symbol font's name, the ASCII font list

    SymbolScene()
    {
        Rect content = {0, 0, 100, 100};
        CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &content, &window);
        state = WStateHandle(NewHandleClear(sizeof(WStateRec)));
        new (*state) WStateRec();
        (**state).docIndex = -1;
        SetWRefCon(window, state.Id());

        element.type = kDrawingTypeFSymbol;
        element.classProc = ProcedureID(FSymbolClass);
        element.flags = kElemFlagText | kElemFlagFastSymbol;
        element.attr.text.font = SymbolFontNumber();
        element.attr.text.size = kSymbolPoints;
        element.attr.text.color = 1;
        element.attr.text.labelTextId = 49;
        element.partId = -21;
        element.series = 1;
        const auto& centres = Centres();
        list = NewHandleClear(kFastSymbolHeaderSize + int32_t(centres.size() * sizeof(FastSymbolRec)));
        for (size_t i = 0; i < centres.size(); ++i) {
            FastSymbolRec r{0, -21, 1, int16_t(i % 30000),
                            {int32_t(centres[i].first * 256), int32_t(centres[i].second * 256)}};
            std::memcpy(*list + kFastSymbolHeaderSize + i * sizeof r, &r, sizeof r);
        }
        element.data = list;
        SetLRect(&element.bounds, 0, 0, kHeight * 256, kWidth * 256);
        element.defRect = element.bounds;
    }
    ~SymbolScene()
    {
        if (resources >= 0)
            CloseResFile(resources);
        DisposeHandle(list);
        DisposeWindow(window);
        DisposeHandle(state);
    }
    void Draw(CGContextRef context, CGrafPtr port)
    {
        (**state).quartzContext = context;
        (**state).quartzPort = port;
        FSymbolClass(kMsgDraw, window, &element);
        (**state).quartzContext = nullptr;
        (**state).quartzPort = nullptr;
    }
};

std::string ScratchPath(const char* what)
{
    return "/tmp/fast_symbols_bench_" + std::to_string(getpid()) + "_" + what + ".pdf";
}

void BM_FastSymbolsWorld(benchmark::State& state)
{
    SymbolScene scene;
    if (scene.element.attr.text.font == 0) {
        state.SkipWithError("the symbol font is not installed");
        return;
    }
    Rect bounds = {0, 0, kHeight, kWidth};
    GWorldPtr world = nullptr;
    NewGWorld(&world, 32, &bounds, CTabHandle(), nullptr, 0);
    for (auto _ : state) {
        CGrafPtr savedPort;
        GDHandle savedDevice;
        GetGWorld(&savedPort, &savedDevice);
        SetGWorld(world, nullptr);
        EraseRect(&bounds);
        CGContextRef context = nullptr;
        QDBeginCGContext(world, &context);
        scene.Draw(context, world);
        CGContextFlush(context);
        QDEndCGContext(world, &context);
        SetGWorld(savedPort, savedDevice);
    }
    DisposeGWorld(world);
    state.SetItemsProcessed(state.iterations() * kSymbols);
}

void BM_FastSymbolsPDF(benchmark::State& state)
{
    SymbolScene scene;
    if (scene.element.attr.text.font == 0) {
        state.SkipWithError("the symbol font is not installed");
        return;
    }
    Rect bounds = {0, 0, kHeight, kWidth};
    GWorldPtr world = nullptr;   // the port whose bounds the page's coordinates count in
    NewGWorld(&world, 32, &bounds, CTabHandle(), nullptr, 0);
    const std::string path = ScratchPath("symbols");
    for (auto _ : state) {
        const CGRect box = CGRectMake(0, 0, kWidth, kHeight);
        CGContextRef pdf = CGPDFContextCreateWithPath(path.c_str(), &box);
        CGContextBeginPage(pdf, &box);
        scene.Draw(pdf, world);
        CGContextEndPage(pdf);
        CGContextRelease(pdf);
    }
    std::remove(path.c_str());
    DisposeGWorld(world);
    state.SetItemsProcessed(state.iterations() * kSymbols);
}

void CairoMarkers(cairo_t* cr)
{
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const auto& [v, h] : Centres()) {
        cairo_new_path(cr);
        cairo_arc(cr, h, v, kMarkerRadius, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void BM_CairoPathsImage(benchmark::State& state)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        CairoMarkers(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    cairo_surface_destroy(surface);
    state.SetItemsProcessed(state.iterations() * kSymbols);
}

void BM_CairoPathsPDF(benchmark::State& state)
{
    const std::string path = ScratchPath("cairo");
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), kWidth, kHeight);
        cairo_t* cr = cairo_create(surface);
        CairoMarkers(cr);
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
    }
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * kSymbols);
}

}  // namespace

BENCHMARK(BM_FastSymbolsWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoPathsImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastSymbolsPDF)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoPathsPDF)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
