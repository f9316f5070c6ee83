// PrintDialogBench.cpp - opening the print dialog for a drawing page's job, without and with the program's
// print panels loaded (the drawing panel takes the job, reads its key before the dialog and writes it after;
// the dialog shows its tab). On the desktop (GTK's dialog, on the X display of DISPLAY, GTK's file printer
// only): from the call until the dialog is on the screen and answered. Headless: the toolbox's own share,
// settings and page set-up handed to the backend and taken back, confirmed at once.
//
// Run from the build tree: the plug-in comes from the program's library folder (build/lib/corvantine).
//   xvfb-run -a build/bench/print_dialog_bench
#include "toolbox/display/Display.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/printing/Printing.h"

#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <cstdlib>
#include <string>

namespace {

// The desktop backend, opened once; null (and why) without a display.
const DisplayBackendRec* Desktop(std::string* reason)
{
    static std::string why;
    static const DisplayBackendRec* desktop = [] {
        setenv("GTK_PRINT_BACKENDS", "file", 1);   // no print server is asked
        const bool opened = std::getenv("DISPLAY") && OpenDisplay(false, &why);
        const DisplayBackendRec* backend = opened ? CurrentDisplayBackend() : nullptr;
        SetDisplayBackend(&kHeadlessDisplay);
        return backend;
    }();
    *reason = desktop ? "" : why.empty() ? "no X display (DISPLAY)" : why;
    return desktop;
}

// Answers GTK's print dialog as soon as it is on the screen.
gboolean CancelOnceMapped(gpointer)
{
    GList* windows = gtk_window_list_toplevels();
    bool answered = false;
    for (GList* w = windows; w; w = w->next)
        if (GTK_IS_PRINT_UNIX_DIALOG(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data))) {
            gtk_dialog_response(GTK_DIALOG(w->data), GTK_RESPONSE_CANCEL);
            answered = true;
        }
    g_list_free(windows);
    return answered ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

void OpenPrintDialog(benchmark::State& state, bool panels, bool desktop)
{
    std::string reason;
    const DisplayBackendRec* gtk = desktop ? Desktop(&reason) : nullptr;
    if (desktop && !gtk) {
        state.SkipWithError(reason.c_str());
        return;
    }
    SetDisplayBackend(desktop ? gtk : &kHeadlessDisplay);
    if (panels && !PMLoadPrintPanelPlugIns()) {
        state.SkipWithError("the print panels did not load");
        return;
    }
    PMPrintSession session;
    PMPrintSettings settings;
    PMPageFormat format;
    PMCreateSession(&session);
    PMCreatePrintSettings(&settings);
    PMCreatePageFormat(&format);
    PMPrintSettingsSetValue(settings, CFSTR("printer"), CFSTR("Print to File"), false);
    PMPrintSettingsSetValue(settings, CFSTR("output-uri"), CFSTR("file:///tmp/never-written.pdf"), false);
    for (auto _ : state) {
        PMPrintSettingsSetJobName(settings, CFSTR("fenholtsw.DrawingContext::Untitled 1-Page 2"));
        if (desktop)
            g_timeout_add(1, CancelOnceMapped, nullptr);
        else
            HeadlessScriptModal(HeadlessModal().Return());
        Boolean accepted = false;
        PMSessionPrintDialog(session, settings, format, &accepted);
        benchmark::DoNotOptimize(accepted);
    }
    SetDisplayBackend(&kHeadlessDisplay);
    for (PMObject o : {PMObject(format), PMObject(settings), PMObject(session)})
        PMRelease(o);
    if (panels)
        PMUnloadPrintPanelPlugIns();
}

void BM_PrintDialogWithoutPanels(benchmark::State& state) { OpenPrintDialog(state, false, false); }
void BM_PrintDialogWithPanels(benchmark::State& state) { OpenPrintDialog(state, true, false); }
void BM_GtkPrintDialogWithoutPanels(benchmark::State& state) { OpenPrintDialog(state, false, true); }
void BM_GtkPrintDialogWithPanels(benchmark::State& state) { OpenPrintDialog(state, true, true); }
BENCHMARK(BM_PrintDialogWithoutPanels);
BENCHMARK(BM_PrintDialogWithPanels);
BENCHMARK(BM_GtkPrintDialogWithoutPanels)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_GtkPrintDialogWithPanels)->Unit(benchmark::kMillisecond)->MinTime(2);

}   // namespace

BENCHMARK_MAIN();
