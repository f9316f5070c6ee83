// FormatDialogsBench.cpp - the drawing editor's format dialogs opened (built from their nibs, filled from a
// record, first drawn) and closed at once with Cancel, beside the preferences dialog opened and cancelled the
// same way. Goal: each dialog at most 1.5 times the preferences dialog.
//
// Each run is the dialog's own procedure under a headless script that cancels it as soon as it shows, so the
// figure holds the whole opening: the window and items made, the record's values put in, the first update.
#include "drawing/dialogs/ColorEditor.h"
#include "drawing/dialogs/FormatDialog.h"
#include "drawing/dialogs/RulersDialog.h"
#include "drawing/dialogs/SetAllTextDialog.h"
#include "drawing/dialogs/SizeDialogs.h"
#include "shell/MenuBar.h"
#include "shell/preferences/PreferencesDialog.h"
#include "shell/Startup.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/PrefsFixture.h"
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
        static test_support::ScratchFolder folder("corvantine-dialogs-bench");
        ::setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        if (InitSystem(StartupScope::kWithoutUserState) != 1)
            return false;
        CreateSpecialMenus();
        return true;
    }();
    return started;
}

// Opens and cancels a dialog once per iteration.
void OpenAndCancel(benchmark::State& state, const std::function<void()>& open)
{
    if (!Started())
        return state.SkipWithError("start-up failed");
    for (auto _ : state) {
        HeadlessScriptModal(HeadlessModal().Escape());
        open();
    }
    if (HeadlessPendingModalScripts() != 0)
        state.SkipWithError("a dialog did not open");
    HeadlessResetInput();
}

void BM_PreferencesDialog(benchmark::State& state)
{
    test_support::PrefsFixture prefs;   // the dialog edits a copy of the preferences
    OpenAndCancel(state, [] { PrefDialog(1); });
}
BENCHMARK(BM_PreferencesDialog)->Unit(benchmark::kMicrosecond);

void BM_FormatDialog(benchmark::State& state)
{
    OpenAndCancel(state, [] {
        CellFormat format = 0x5602;
        int32_t locale = 0;
        FormatDialog(&format, &locale);
    });
}
BENCHMARK(BM_FormatDialog)->Unit(benchmark::kMicrosecond);

void BM_RulersGridsDialog(benchmark::State& state)
{
    OpenAndCancel(state, [] {
        RulerRec ruler{};
        ruler.units = 2;
        ruler.hSpacing = ruler.vSpacing = 2048;
        RulersGridsDialog(0, &ruler);
    });
}
BENCHMARK(BM_RulersGridsDialog)->Unit(benchmark::kMicrosecond);

void BM_SetSizeDialog(benchmark::State& state)
{
    OpenAndCancel(state, [] {
        int16_t pages[2] = {2, 3};
        SetSizeDialog(0, pages);
    });
}
BENCHMARK(BM_SetSizeDialog)->Unit(benchmark::kMicrosecond);

void BM_SetAllTextDialog(benchmark::State& state)
{
    OpenAndCancel(state, [] {
        AttribChangeRec change{};
        change.text.size = 14;
        change.text.style = 0x01;
        SetAllTextDialog(0, &change, 0x87, 0);
    });
}
BENCHMARK(BM_SetAllTextDialog)->Unit(benchmark::kMicrosecond);

void BM_ColorEditor(benchmark::State& state)
{
    if (!Started())
        return state.SkipWithError("start-up failed");
    // A document with its 122 colours, the extended colours and spot records the editor works on.
    test_support::WindowFixture page;
    test_support::NotebookFixture book(page);
    book.UseGreyColors();
    book.CustomColor(90);
    book.SpotRecord(90);
    OpenAndCancel(state, [] { ColorEditor(FOUR_CHAR_CODE("ECOL")); });
}
BENCHMARK(BM_ColorEditor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
