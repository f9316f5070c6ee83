// MenusBench.cpp - the picture menus the application draws itself, on the headless display. Limit (a ratio of
// these figures): one step of a 200-item scrolling menu, resting on its arrow, costs at most a fifth of
// redrawing the menu whole (ScrollStep against ScrollingMenuRedraw). ColourMenuDraw is the whole colour
// grid of a document's colours, as its popup is drawn when it opens.
//
// A step is measured inside the tracking as users meet it: a pop-up whose scripted choice lies 150 items
// below the last one shown is tracked, minus the same pop-up choosing an item already in view, divided by
// the 150 steps between them (the pointer rests on the arrow's outer half, so each step waits one tick of
// the headless display's clock, which costs no time). The redraw is the draw message of the same menu, at
// the size its popup takes, into a window port.
#include "bench/document/BenchDocuments.h"
#include "framework/dialogs/DialogItems.h"
#include "shell/CustomMenus.h"
#include "shell/GraphicsMenus.h"
#include "shell/MenuBar.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/windows/Windows.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

constexpr int16_t kItems = 200, kItemHeight = 20, kWidth = 160;

// Each item a filled cell with its number, as the clients' cells are (a sample and a label).
void NumberedDraw(MenuRef, const Rect* r, int16_t item, void*)
{
    const uint16_t level = uint16_t(0xFFFF - 250 * item);
    const RGBColor grey = {level, level, level};
    RGBForeColor(&grey);
    Rect sample = {r->top, r->left, r->bottom, int16_t(r->left + 40)};
    InsetRect(&sample, 3, 3);
    PaintRect(&sample);
    ForeColor(blackColor);
    unsigned char text[8] = {0};
    text[0] = uint8_t(std::snprintf(reinterpret_cast<char*>(text + 1), sizeof text - 1, "%d", item));
    MoveTo(int16_t(r->left + 48), int16_t(r->bottom - 5));
    DrawString(text);
}
void NumberedCalc(MenuRef, int16_t* count, int16_t* width, int16_t* itemHeight)
{
    *count = kItems;
    *width = kWidth;
    *itemHeight = kItemHeight;
}
int16_t Enabled(MenuRef, int16_t) { return 1; }

MenuRef ScrollingMenu()
{
    static MenuRef menu = [] {
        const ScreenDeviceRec screen = {{0, 0, 600, 800}, 32, false, 20};
        HeadlessSetScreens(&screen, 1);
        MenuRef m = 0;
        CreateNewMenu(30401, 0, &m);
        MakeScrollableMenu(m, NumberedDraw, NumberedCalc, Enabled);
        return m;
    }();
    return menu;
}

double TrackSeconds(MenuRef menu, MenuItemIndex current, MenuItemIndex choice)
{
    HeadlessScriptPopupChoice(choice);
    const auto start = std::chrono::steady_clock::now();
    PopUpMenuSelect(menu, 100, 100, current);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ScrollStep(benchmark::State& state)
{
    if (!bench_documents::Ready())
        return state.SkipWithError("start-up");
    MenuRef menu = ScrollingMenu();
    // Item 1 at 100: items 1-24 show above the down arrow of a menu 20..580; item 174 needs 150 steps.
    constexpr int kSteps = 150;
    for (auto _ : state) {
        const double scrolled = TrackSeconds(menu, 1, 174);
        const double still = TrackSeconds(menu, 1, 20);
        state.SetIterationTime(std::max(scrolled - still, 0.0) / kSteps);
    }
}
BENCHMARK(ScrollStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Draws the whole menu with its definition, as a popup of its size.
void DrawWhole(benchmark::State& state, MenuRef menu, MenuDefUPP definition, const Rect& bounds)
{
    WindowRef window = 0;
    Rect global = bounds;
    OffsetRect(&global, 100, 100);
    if (CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &global, &window) != noErr)
        return state.SkipWithError("window");
    SetPortWindowPort(window);
    for (auto _ : state) {
        Rect r = bounds;
        MenuDrawData draw;
        draw.trackingData.virtualMenuTop = bounds.top;
        draw.trackingData.virtualMenuBottom = bounds.bottom;
        definition(kMenuDrawMsg, menu, &r, Point{0, 0}, reinterpret_cast<SInt16*>(&draw));
    }
    DisposeWindow(window);
}

void ScrollingMenuRedraw(benchmark::State& state)
{
    if (!bench_documents::Ready())
        return state.SkipWithError("start-up");
    // The menu the step scrolls: 28 cells of it in view.
    DrawWhole(state, ScrollingMenu(), MenuMDEF, Rect{0, 0, 560, kWidth});
}
BENCHMARK(ScrollingMenuRedraw)->Unit(benchmark::kMicrosecond);

void ColourMenuDraw(benchmark::State& state)
{
    if (!bench_documents::Ready())
        return state.SkipWithError("start-up");
    static bool menus = InstallMenuBars() == noErr;
    if (!menus || !gColorMenu)
        return state.SkipWithError("menus");
    test_support::DataDocumentFixture doc;   // the document's colours
    ColorMenuTitle = 14;
    DrawWhole(state, gColorMenu, GraphicsMDEF, Rect{0, 0, 274, 176});
}
BENCHMARK(ColourMenuDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
