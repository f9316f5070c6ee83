// ViewPreviewBench.cpp - one step of the view dialog's rotation slider, as a drag makes it at each pointer
// move: the slider's live action (the rotation counter set, the cube projected again) and the preview
// drawn again in the dialog's window: its well and cube, the two rulers and the two scales' labels.
// The dialog is opened over a 3-D column chart of the test sheet; the slider steps through 0 to 360, one
// degree a step, so an iteration of 360 steps is a drag across the whole slider.
//   ViewPreviewStep, counter step: the time of one step; the floor is 4 ms a step.
// Run from the build folder with CORVANTINE_SHARE=share/corvantine (the application's resources and nibs);
// the start-up runs as the tests' does, without the user's settings (a scratch settings folder).
#include "chartdialogs/threed/Options3D.h"
#include "tests/chartdialogs/DialogPictures.h"

#include "shell/Startup.h"
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace dialog_test;

constexpr int16_t kSteps = 360;

void ViewPreviewStep(benchmark::State& state)
{
    DialogChart chart(kChartTypeColumn);
    if (chart.index < 0) {
        state.SkipWithError("the chart could not be made");
        return;
    }
    MakeThreeDimensional(chart);
    bool ran = false;
    InDialog(chart.Window(), kRotationDialog, [&](DialogDataHandle dialog) {
        if (!InitRotationDialog(dialog))
            return;
        const ControlRef slider = DialogItem(dialog, 19)->control;
        SetPortWindowPort((**dialog).window);
        ran = true;
        for (auto _ : state) {
            for (int16_t step = 0; step <= kSteps; ++step) {
                SetControl32BitValue(slider, step);
                RotationActionProc(slider, kControlIndicatorPart);
                CubeDraw(dialog, 25, nullptr);
                ElevationRulerDraw(dialog, 17, nullptr);
                RotationRulerDraw(dialog, 22, nullptr);
                ElevationScaleDraw(dialog, 18, nullptr);
                RotationScaleDraw(dialog, 23, nullptr);
            }
        }
        DisposeRotationDialog(dialog);
    });
    if (!ran) {
        state.SkipWithError("the view dialog did not open");
        return;
    }
    state.counters["step"] = benchmark::Counter(double(state.iterations()) * (kSteps + 1),
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ViewPreviewStep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    char settings[] = "/tmp/view-preview-bench-XXXXXX";
    if (!mkdtemp(settings))
        return 1;
    setenv("XDG_CONFIG_HOME", settings, 1);
    int status = 1;
    if (InitSystem(StartupScope::kWithoutUserState) == 1) {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        status = 0;
    }
    std::filesystem::remove_all(settings);
    return status;
}
