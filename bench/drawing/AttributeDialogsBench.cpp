// AttributeDialogsBench.cpp - each attribute dialog of the drawing editor opened as a user opens it: its
// window made from its nib, its items filled from the caller's record, shown and drawn once, then ended by
// Escape and closed; beside the preferences dialog (1595, six panels, its first panel entered) run the same
// way. Goal: every attribute dialog at most 1.5 times the preferences dialog.
#include "document/windows/DocumentWindows.h"
#include "drawing/dialogs/AlignDialog.h"
#include "drawing/dialogs/AttribDialog.h"
#include "drawing/dialogs/DashDialog.h"
#include "drawing/dialogs/FillDialog.h"
#include "drawing/dialogs/ShadowDialog.h"
#include "drawing/dialogs/ValueDialogs.h"
#include "drawing/editor/ElementChanges.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/WindowState.h"
#include "shell/MenuBar.h"
#include "shell/preferences/Preferences.h"
#include "shell/preferences/PreferencesDialog.h"
#include "shell/Startup.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>

namespace {

bool Started()
{
    static const bool started = [] {
        static test_support::ScratchFolder folder("corvantine-attribute-dialogs-bench");
        ::setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        if (InitSystem(StartupScope::kWithoutUserState) != 1)
            return false;
        CreateSpecialMenus();
        if (!currentPrefs)
            InitPrefs(true);   // the preferences dialog edits the record
        return currentPrefs != nullptr;
    }();
    return started;
}

// One opening per iteration, ended by Escape at once.
void RunOpenings(benchmark::State& state, const std::function<void()>& open)
{
    if (!Started())
        return state.SkipWithError("start-up failed");
    HeadlessResetInput();
    for (auto _ : state) {
        HeadlessScriptModal(HeadlessModal().Escape());
        open();
    }
    if (HeadlessPendingModalScripts() != 0)
        state.SkipWithError("a dialog did not open");
    HeadlessResetInput();
}

void BM_PreferencesDialogOpen(benchmark::State& state)
{
    RunOpenings(state, [] { PrefDialog(1); });
}
BENCHMARK(BM_PreferencesDialogOpen)->Unit(benchmark::kMicrosecond);

void BM_PenDialogOpen(benchmark::State& state)
{
    RunOpenings(state, [] {
        int16_t width = 384;
        PenDialog(&width);
    });
}
BENCHMARK(BM_PenDialogOpen)->Unit(benchmark::kMicrosecond);

void BM_DashDialogOpen(benchmark::State& state)
{
    RunOpenings(state, [] {
        int16_t dash = 0x53;
        DashDialog(&dash, 512);
    });
}
BENCHMARK(BM_DashDialogOpen)->Unit(benchmark::kMicrosecond);

void BM_AlignDialogOpen(benchmark::State& state)
{
    RunOpenings(state, [] { AlignDialog(); });
}
BENCHMARK(BM_AlignDialogOpen)->Unit(benchmark::kMicrosecond);

void BM_FillDialogOpen(benchmark::State& state)
{
    RunOpenings(state, [] {
        GraphicElement graphic{};
        graphic.fillPattern = 3;
        graphic.fillColor = 4;
        AttribChangeMask mask = 0;
        FillDialog(0, &graphic, &mask, 0);
    });
}
BENCHMARK(BM_FillDialogOpen)->Unit(benchmark::kMicrosecond);

void BM_ShadowDialogOpen(benchmark::State& state)
{
    RunOpenings(state, [] {
        GraphicElement graphic{};
        graphic.shadowColor = 1;
        graphic.shadowPattern = 3;
        graphic.shadowH = graphic.shadowV = 4;
        graphic.shadowKind = 1;
        ShadowDialog(&graphic, 0, 0);
    });
}
BENCHMARK(BM_ShadowDialogOpen)->Unit(benchmark::kMicrosecond);

// On a page of ten rectangles, one of them selected.
void BM_AttribDialogOpen(benchmark::State& state)
{
    if (!Started())
        return state.SkipWithError("start-up failed");
    test_support::WindowFixture page(ProcedureID(DrawWindClass));
    page.State().activeRect = Rect{0, 0, 300, 400};
    InitOtherInfo(page.window, 1);
    ElementTableHandle table;
    MakeNewElemTable(&table, 0);
    page.State().classData = table;
    for (int k = 0; k < 10; ++k) {
        const int16_t i = MakeNewElement(page.window, table, kDrawingTypeRect, ProcedureID(RectClass));
        ElementRec* e = ElementAt(table, i);
        SetLRect(&e->bounds, k * 2560, 0, k * 2560 + 2560, 5120);
        e->defRect = e->bounds;
        if (k == 3)
            e->flags |= kElemFlagSelected;
    }
    GetSelectedInfo(page.window);
    RunOpenings(state, [&] { AttribDialog(page.window); });
    DeleteATable(page.window, table, 0);
    DisposeHandle(page.State().otherInfo);
}
BENCHMARK(BM_AttribDialogOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
