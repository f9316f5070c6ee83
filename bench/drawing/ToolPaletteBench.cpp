// ToolPaletteBench.cpp - the tool palette opened (its window made from its nib, its fourteen icons and four
// controls drawn) and redrawn after a click (the served page's selection worked out again, the window drawn),
// beside the preferences dialog (1595) drawn at the palette's size. Goal: both palette figures at most 1.5
// times the dialog's redraw.
#include "document/windows/DocumentWindows.h"
#include "drawing/editor/ElementChanges.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/ToolPalette.h"
#include "drawing/editor/ToolPaletteClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/WindowState.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "shell/MenuBar.h"
#include "shell/preferences/PreferencesDialog.h"
#include "shell/Startup.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/windows/Windows.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

bool Started()
{
    static const bool started = [] {
        static test_support::ScratchFolder folder("corvantine-palette-bench");
        ::setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        if (InitSystem(StartupScope::kWithoutUserState) != 1)
            return false;
        CreateSpecialMenus();
        return true;
    }();
    return started;
}

// Draws the whole window as an update does: its background, then every control.
void Redraw(WindowRef window)
{
    SetPortWindowPort(window);
    Rect all{};
    GetWindowPortBounds(window, &all);
    EraseRect(&all);
    DrawControls(window);
}

Rect PaletteSize()
{
    Rect r{};
    GetWindowPortBounds(ToolPaletteWindow(), &r);
    return r;
}

void BM_PreferencesDialogRedraw(benchmark::State& state)
{
    if (!Started())
        return state.SkipWithError("start-up failed");
    WindowRef dialog = 0;
    if (GetADialog(kPrefDialogID, &dialog, 0) != 1 || !dialog)
        return state.SkipWithError("no preferences dialog");
    const Rect size = PaletteSize();
    SizeWindow(dialog, int16_t(size.right - size.left), int16_t(size.bottom - size.top), false);
    for (auto _ : state)
        Redraw(dialog);
    CloseADialog(dialog);
}
BENCHMARK(BM_PreferencesDialogRedraw)->Unit(benchmark::kMicrosecond);

void BM_PaletteOpen(benchmark::State& state)
{
    if (!Started())
        return state.SkipWithError("start-up failed");
    for (auto _ : state) {
        auto* palette = new CToolPalette();
        Redraw(palette->ToolPaletteWindow());
        delete palette;
    }
}
BENCHMARK(BM_PaletteOpen)->Unit(benchmark::kMicrosecond);

void BM_PaletteRedrawAfterClick(benchmark::State& state)
{
    if (!Started())
        return state.SkipWithError("start-up failed");
    // A page of 50 shapes, ten of them selected, served by the palette.
    test_support::WindowFixture page(ProcedureID(DrawWindClass));
    page.State().activeRect = Rect{0, 0, 300, 400};
    InitOtherInfo(page.window, 1);
    ElementTableHandle table;
    MakeNewElemTable(&table, 0);
    page.State().classData = table;
    for (int k = 0; k < 50; ++k) {
        const int16_t i = MakeNewElement(page.window, table, k % 2 ? kDrawingTypeRect : kDrawingTypeOval,
                                         ProcedureID(k % 2 ? RectClass : OvalClass));
        ElementRec* e = ElementAt(table, i);
        SetLRect(&e->bounds, k * 2560, 0, k * 2560 + 2560, 5120);
        e->attr.graphic.fillColor = uint8_t(k % 5);
        if (k % 5 == 0)
            e->flags |= kElemFlagSelected;
    }
    for (auto _ : state) {
        UpdatePaletteFor(page.window);
        Redraw(ToolPaletteWindow());
    }
    UpdatePaletteFor(0);
    DeleteATable(page.window, table, 0);
    DisposeHandle(page.State().otherInfo);
}
BENCHMARK(BM_PaletteRedrawAfterClick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
