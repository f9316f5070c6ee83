// PageDragBench.cpp - a drawing page in a document window on the headless display, filled like a dense
// diagram: rectangles, rounded rectangles and ovals, 10 to 14 points across, in rows over a Letter page.
//   BM_FullPageUpdate: the whole page invalidated and drawn (the page's update: grid, breaks, elements,
//     handles), 2,000 elements.
//   BM_DragStepOf500Together / Scattered: 500 of the 2,000 selected (the top ten rows, or every fourth
//     over the whole page) and dragged with the mouse, one point a step: each step invalidates the
//     selection's old and new places and updates the window at once (ms_per_step). Goal: a step at most
//     1.2 times BM_FullPageUpdate.
//   BM_RubberBandOver10000: a band round all of a 10,000-element page selects them (each gets its handles).
//     Goal: within one display frame, 16 ms.
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "drawing/editor/ChartEditing.h"
#include "drawing/editor/Clicks.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/ClassMessages.h"
#include "framework/WindowScaling.h"
#include "shell/Startup.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/ShapeElements.h"
#include "toolbox/display/headless/HeadlessDisplay.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kPt = 256;

bool Started()
{
    static const bool started = [] {
        static test_support::ScratchFolder folder("corvantine-page-drag-bench");
        ::setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        return InitSystem(StartupScope::kWithoutUserState) == 1;
    }();
    return started;
}

// A document showing a page of count shapes in rows, 1:1, in a 700 x 900 window.
struct Page {
    test_support::DataDocumentFixture doc;
    ElementTableHandle table;

    explicit Page(int count)
    {
        SizeWindow(doc.window, 700, 900, true);
        MakeNewDrawingWindow(doc.Notebook(), 0, kPageKindDrawing);
        DisplaySheet(doc.window, NotebookHeader(doc.Notebook())->lastDrawingMade.id, -1);
        ScaleWindow(doc.window, 0x00010001);
        table = WindowDrawingTable(doc.window);
        const ClassProc classes[] = {RectClass, RRectClass, OvalClass};
        int16_t models[3];
        for (int k = 0; k < 3; ++k)
            models[k] = test_support::MakeShape(doc.window, classes[k], 0, 0, 12, 12);
        // Rows of 12-point cells across 600 points, as many rows as it takes; the sizes vary a little.
        const int perRow = 50;
        for (int k = 3; k < count; ++k) {
            const int16_t i = NewElement(doc.window, table);
            if (i < 0)
                break;
            CopyElement(ElementAt(table, models[k % 3]), ElementAt(table, i));
            const int32_t top = (10 + (k / perRow) * 14) * kPt, left = (10 + (k % perRow) * 12) * kPt;
            const int32_t side = (10 + k % 5) * kPt;
            ElementRec* e = ElementAt(table, i);
            e->bounds = e->defRect = LargeRectRec{top, left, top + side, left + side};
            e->attr.graphic.fillColor = int16_t(2 + k % 6);
        }
        UpdateWindow(doc.window, 0);
    }
    // The page area invalidated and drawn: one full UpdateDrawing of the page.
    void DrawAll()
    {
        const Rect area = (**GetWindowState(doc.window)).activeRect;
        InvalWindowRect(doc.window, &area);
        UpdateWindow(doc.window, 0);
    }
    Point Local(int32_t v, int32_t h) const
    {
        Point p{};
        LargeToLocal(doc.window, v * kPt, h * kPt, &p);
        return p;
    }
};

void BM_FullPageUpdate(benchmark::State& state)
{
    if (!Started())
        return state.SkipWithError("start-up failed");
    Page page(2000);
    for (auto _ : state)
        page.DrawAll();
    state.SetItemsProcessed(state.iterations());
}

// scattered: every fourth element, spread over the whole page (each step redraws the page); else the first
// 500, the top ten rows.
void DragStepOf500(benchmark::State& state, bool scattered)
{
    if (!Started())
        return state.SkipWithError("start-up failed");
    Page page(2000);
    int16_t n = 0;
    ForEachLinked(page.table, [&](int16_t i) {
        if (scattered ? n % 4 == 0 : n < 500)
            ElementAt(page.table, i)->flags |= kElemFlagSelected;
        ++n;
    });
    constexpr int kSteps = 40;
    int direction = 1;
    int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A press inside the selection, then one point a step, held one poll each, then the release.
        std::vector<Point> held;
        for (int k = 0; k <= kSteps; ++k)
            held.push_back(page.Local(60, 100 + direction * k));
        HeadlessResetInput();
        FlushEvents(everyEvent, 0);
        HeadlessPostDrag(page.doc.window, held.data(), held.size());
        const EventTypeSpec pressKind{kEventClassMouse, kEventMouseDown};
        EventRef press = nullptr;
        ReceiveNextEvent(1, &pressKind, kEventDurationNoWait, true, &press);
        if (press)
            ReleaseEvent(press);
        state.ResumeTiming();
        if (DragElements(page.doc.window, page.table, 60 * kPt, 100 * kPt) != 1)
            return state.SkipWithError("the selection did not move");
        UpdateWindow(page.doc.window, 0);
        steps += kSteps;
        direction = -direction;   // back again, so the selection stays where it was
    }
    state.counters["steps"] = double(steps);
    state.counters["ms_per_step"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(steps);
}

void BM_DragStepOf500Together(benchmark::State& state) { DragStepOf500(state, false); }
void BM_DragStepOf500Scattered(benchmark::State& state) { DragStepOf500(state, true); }

void BM_RubberBandOver10000(benchmark::State& state)
{
    if (!Started())
        return state.SkipWithError("start-up failed");
    Page page(10000);
    LargeRectRec band{};
    TableLRect(page.doc.window, page.table, &band, 0, nullptr);
    InsetLRect(&band, -kPt, -kPt);
    for (auto _ : state) {
        state.PauseTiming();
        RemoveHilites(page.doc.window, page.table);
        state.ResumeTiming();
        SectATable(page.doc.window, page.table, &band);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

}  // namespace

// Per step: the drag's time over its steps (items per second are steps per second).
BENCHMARK(BM_FullPageUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStepOf500Together)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStepOf500Scattered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RubberBandOver10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
