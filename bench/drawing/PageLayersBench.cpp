// PageLayersBench.cpp - a slide page of 40 shapes drawn into a 1224 x 1584 world (a Letter page at 200 %)
// alone, beside the same page over a background as large as the page (a page-covering filled rectangle and
// 19 shapes) and a layout of 10 shapes, painted as the drawing page paints them: the background layer, the
// layout layer, then the page's own elements. Goal: the page with its layers takes at most 2.2 times the page
// alone (the layers add no more than their own 30 elements' cost).
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingBackground.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/WindowUpdate.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/QDContext.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"
#include "toolbox/windows/Windows.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <benchmark/benchmark.h>

#include <new>

namespace {

constexpr int kWidth = 1224, kHeight = 1584;   // pixels: a Letter page at 200 %
constexpr int32_t kPt = 256;
constexpr int32_t kPageHeight = 792 * kPt, kPageWidth = 612 * kPt;

// n shapes (rectangles and ovals in turn) in a grid over the page, filled and framed.
void AddShapes(DocWindow window, ElementTableHandle table, int n, int seed)
{
    for (int k = 0; k < n; ++k) {
        const bool oval = (k + seed) % 2;
        const int16_t i = MakeNewElement(window, table, oval ? kDrawingTypeOval : kDrawingTypeRect,
                                         oval ? ProcedureID(OvalClass) : ProcedureID(RectClass));
        const int32_t top = (40 + (k / 5) * 90 + seed * 7) * kPt, left = (30 + (k % 5) * 110 + seed * 5) * kPt;
        ElementRec* e = ElementAt(table, i);
        e->bounds = e->defRect = {top, left, top + 70 * kPt, left + 90 * kPt};
        e->attr.graphic.fillPattern = e->attr.graphic.linePattern = 1;
        e->attr.graphic.fillColor = uint8_t(2 + (k + seed) % 6);
        e->attr.graphic.lineColor = 1;
        e->attr.graphic.penWidth = kPt;
    }
}

// A drawing of its own: a window state whose class data is its element table.
struct Layer {
    WStateHandle state = WStateHandle(NewHandleClear(sizeof(WStateRec)));
    ElementTableHandle table;
    Layer()
    {
        new (*state) WStateRec();
        (**state).classProc = ProcedureID(BackgroundWindClass);
        MakeNewElemTable(&table, 0);
        (**state).classData = Handle(table);
    }
    ~Layer()
    {
        DeleteATable(0, table, 0);
        DisposeHandle(Handle(state));
    }
};

struct Page {
    int16_t resources = OpenApplicationResFile();
    test_support::WindowFixture shown{ProcedureID(DrawWindClass)};
    test_support::NotebookFixture book{shown};
    DocWindow window = shown.window;
    WStateHandle state = shown.state;
    ElementTableHandle table;
    Layer background, layout;

    explicit Page(bool layers)
    {
        book.UseGreyColors();
        SetQuartzAvailable(1);
        (**state).scale = 0x00020001;
        (**state).pageHeight = kPageHeight;
        (**state).pageWidth = kPageWidth;
        (**state).pagesDown = (**state).pagesAcross = 1;
        MakeNewElemTable(&table, 0);
        (**state).classData = Handle(table);
        AddShapes(window, table, 40, 0);
        InitOtherInfo(window, 1);
        if (!layers)
            return;
        const int16_t cover = MakeNewElement(window, background.table, kDrawingTypeRect, ProcedureID(RectClass));
        ElementRec* e = ElementAt(background.table, cover);
        e->bounds = e->defRect = {0, 0, kPageHeight, kPageWidth};
        e->attr.graphic.fillPattern = 1;
        e->attr.graphic.fillColor = 7;
        AddShapes(window, background.table, 19, 1);
        AddShapes(window, layout.table, 10, 2);
        if (OtherInfoHandle info = WindowOtherInfo(window)) {
            (**info).backgroundState = Handle(background.state);
            (**info).backgroundId = 1;
            (**info).masterState = Handle(layout.state);
            (**info).masterId = 2;
        }
    }
    ~Page()
    {
        if (OtherInfoHandle info = WindowOtherInfo(window)) {
            (**info).backgroundState = Handle();
            (**info).masterState = Handle();
        }
        (**state).classData = Handle();
        DeleteATable(window, table, 0);
        if (resources >= 0)
            CloseResFile(resources);
    }
    void Draw(GWorldPtr world)
    {
        CGrafPtr savedPort;
        GDHandle savedDevice;
        GetGWorld(&savedPort, &savedDevice);
        SetGWorld(world, nullptr);
        Rect bounds = {0, 0, kHeight, kWidth};
        EraseRect(&bounds);
        ClipRect(&bounds);
        CGContextRef context = nullptr;
        QDBeginCGContext(world, &context);
        (**state).quartzContext = context;
        (**state).quartzPort = world;
        const LargeRectRec was = LUpdateRect;
        LUpdateRect = {0, 0, kHeight * kPt, kWidth * kPt};
        if (UpdateAnyBackground(window, 1) && UpdateAnyBackground(window, 0))
            UpdateATable(window, table);
        LUpdateRect = was;
        (**state).quartzContext = nullptr;
        (**state).quartzPort = nullptr;
        CGContextFlush(context);
        QDEndCGContext(world, &context);
        SetGWorld(savedPort, savedDevice);
    }
};

void Run(benchmark::State& state, bool layers)
{
    Page page(layers);
    Rect bounds = {0, 0, kHeight, kWidth};
    GWorldPtr world = nullptr;
    NewGWorld(&world, 32, &bounds, CTabHandle(), nullptr, 0);
    page.Draw(world);
    for (auto _ : state)
        page.Draw(world);
    DisposeGWorld(world);
}

void BM_PageAlone(benchmark::State& state) { Run(state, false); }
void BM_PageWithBackgroundAndLayout(benchmark::State& state) { Run(state, true); }

}  // namespace

BENCHMARK(BM_PageAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageWithBackgroundAndLayout)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
