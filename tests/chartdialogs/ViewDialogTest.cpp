// ViewDialogTest.cpp - the view dialog of three-dimensional charts as a user works it: the sliders and
// counters moving together, the live cube, what OK stores and the values that give no view.
#include "tests/chartdialogs/DialogPictures.h"

#include "chart/engine/ChartTypeChange.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "chartdialogs/threed/Options3D.h"
#include "framework/Alerts.h"
#include "tests/support/ElementDump.h"
#include "tests/support/PackedFields.h"

namespace {

using namespace dialog_test;

constexpr int16_t kElevation = 5, kRotation = 6, kEyeX = 9, kEyeY = 10, kPerspective = 13;
constexpr int16_t kElevationSlider = 14, kRotationSlider = 19;
constexpr Rect kPreviewRect = {10, 250, 210, 450};   // item 25 of the dialog's description

// The two sliders' control values each time a script's snapshot step comes (install after the snapshots).
class SliderValues {
public:
    SliderValues()
    {
        const EventTypeSpec spec = {kEventClassCommand, kEventCommandProcess};
        InstallApplicationEventHandler(Handle, 1, &spec, this, &handler_);
    }
    ~SliderValues() { RemoveEventHandler(handler_); }
    std::vector<std::pair<int32_t, int32_t>> values;   // elevation slider, rotation slider

private:
    static OSStatus Handle(EventHandlerCallRef, EventRef event, void* self)
    {
        HICommand command{};
        GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command);
        WindowRef window = GetModalLoopWindow();
        if (command.commandID != kSnapCommand || !window)
            return eventNotHandledErr;
        auto value = [&](int32_t id) {
            const ControlID cid = {ProcIDToSignature(kRotationDialog), id};
            ControlRef control = 0;
            GetControlByID(window, &cid, &control);
            return control ? GetControl32BitValue(control) : -9999;
        };
        static_cast<SliderValues*>(self)->values.emplace_back(value(kElevationSlider), value(kRotationSlider));
        return eventNotHandledErr;   // the snapshot is taken too
    }
    EventHandlerRef handler_ = nullptr;
};

struct ViewChart : DialogChart {
    ViewChart() : DialogChart(kChartTypeColumn)
    {
        if (index < 0)
            return;
        MakeThreeDimensional(*this);
    }
    Options3dRec Options() const
    {
        SetFormatGlobals(chartId);
        Options3dRec options{};
        EXPECT_LE(GetFormat(kPartOptions3d, 0, 0, &options, sizeof options), 0);
        return options;
    }
    void SetView(int16_t rotation, int16_t elevation, int16_t perspective, double x, double y, double z) const
    {
        SetFormatGlobals(chartId);
        Options3dRec options = Options();
        options.rotation = rotation;
        options.elevation = elevation;
        options.perspective = perspective;
        options.rotationCentreFraction.x = x;
        options.rotationCentreFraction.y = y;
        options.rotationCentreFraction.z = z;
        ASSERT_LE(SetFormat(kPartOptions3d, 0, 0, &options, sizeof options), 0);
    }
    int16_t Run(const HeadlessModal& script)
    {
        HeadlessResetModalScripts();
        OKAlert(0);
        HeadlessScriptModal(script);
        const int16_t answer = RotationDialog(0, Window());
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
        return answer;
    }
};

HeadlessModal& TabTo(HeadlessModal& m, int tabs)
{
    for (int k = 0; k < tabs; ++k)
        m.Key(kVK_Tab);
    return m;
}

TEST(ViewPreview, TheFiguresOfTheCubeTheEyeSpotAndTheRulers)
{
    const RotationPreviewLayout layout = PreviewLayout(Rect{10, 20, 210, 220});
    EXPECT_EQ(layout.frame.right - layout.frame.left, 172);
    EXPECT_EQ(layout.frame.bottom - layout.frame.top, 172);
    EXPECT_EQ(layout.erased.right - layout.erased.left, 178);
    EXPECT_EQ(layout.erased.bottom - layout.erased.top, 178);
    const Rect spot = EyeSpotRect(Point{100, 150});
    EXPECT_EQ(spot.top, 96);
    EXPECT_EQ(spot.left, 146);
    EXPECT_EQ(spot.bottom, 111);
    EXPECT_EQ(spot.right, 161);
    const Rect ruler{40, 100, 60, 270};
    const Rect upright{20, 300, 160, 320};
    for (int16_t k = 1; k <= 13; ++k) {
        const bool isLong = k == 1 || k == 7 || k == 13;
        const RulerTick across = RotationRulerTick(ruler, k);
        EXPECT_EQ(across.x, 100 + 12 * k);
        EXPECT_EQ(across.y, isLong ? 59 : k % 2 ? 50 : 45) << k;
        const RulerTick up = ElevationRulerTick(upright, k);
        EXPECT_EQ(up.y, 20 + 10 * k);
        EXPECT_EQ(up.x, isLong ? 300 : k % 2 ? 310 : 315) << k;
    }
}

// The route: the dialog opens on the chart's view; typing 30 and 20 moves the sliders with the counters and
// the cube with them; OK stores them, and the chart's cube is drawn turned as they say.
TEST(ViewDialog, TypedRotationAndElevationTurnTheCubeAndTheChart)
{
    ViewChart chart;
    ASSERT_GE(chart.index, 0);
    chart.SetView(40, 10, 100, 0.5, 0.5, 0.5);
    const std::string drawn = test_support::DumpElements(chart.Parts());
    DialogSnapshots snaps;
    SliderValues sliders;
    HeadlessModal script;
    script.Command(kSnapCommand).Key(kVK_Tab).Type("30");
    script.Key(kVK_Tab, shiftKey).Type("20").Key(kVK_Tab).Command(kSnapCommand);
    EXPECT_EQ(chart.Run(script.Return()), 1);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[0].Counter(kElevation), 10);
    EXPECT_EQ(snaps[0].Counter(kRotation), 40);
    EXPECT_EQ(snaps[0].Counter(kEyeX), 50);
    EXPECT_EQ(snaps[0].Counter(kPerspective), 100);
    ASSERT_EQ(sliders.values.size(), 2u);
    EXPECT_EQ(sliders.values[0], std::make_pair(-10, 320)) << "slider 19 = 360 - rotation";
    EXPECT_EQ(snaps[1].Counter(kRotation), 30);
    EXPECT_EQ(snaps[1].Counter(kElevation), 20);
    EXPECT_EQ(sliders.values[1], std::make_pair(-20, 330));
    // The cube shown is the projection of 30 and 20.
    Preview3dRec expected{};
    const RotationPreviewLayout layout = PreviewLayout(kPreviewRect);
    expected.top = layout.frame.top, expected.left = layout.frame.left;
    expected.bottom = layout.frame.bottom, expected.right = layout.frame.right;
    expected.rotation = 30, expected.elevation = 20, expected.perspective = 100;
    expected.rotationCentreFraction = {0.5, 0, 0.5, 0, 0.5, 0};
    ASSERT_EQ(Get3dDialogLines(&expected), noErr);
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(LastPreviewCube().points[k].h, expected.points[k].h) << k;
        EXPECT_EQ(LastPreviewCube().points[k].v, expected.points[k].v) << k;
    }
    const render_support::GoldenResult picture =
        render_support::CompareWithGolden(snaps[1].picture, "tests/chartdialogs/golden/view-30-20.png");
    EXPECT_TRUE(picture.matches) << picture.message;
    const Options3dRec saved = chart.Options();
    EXPECT_EQ(saved.rotation, 30);
    EXPECT_EQ(saved.elevation, 20);
    EXPECT_EQ(saved.perspective, 100);
    EXPECT_EQ(test_support::Unpacked(saved.rotationCentreFraction.x), 0.5) << "untouched";
    ASSERT_TRUE(ShowTheChart(chart.Window()));
    EXPECT_NE(test_support::DumpElements(chart.Parts()), drawn) << "the chart's cube turned";
}

// 400 typed into the rotation moves the slider to 0 and draws the cube at 360; OK refuses it with the range
// alert and puts 360 into the field.
TEST(ViewDialog, ARotationBeyondTheRangeDrawsAt360AndOKRefusesIt)
{
    ViewChart chart;
    ASSERT_GE(chart.index, 0);
    chart.SetView(40, 10, 100, 0.5, 0.5, 0.5);
    const std::string before = chart.FormatBytes();
    DialogSnapshots snaps;
    SliderValues sliders;
    HeadlessModal script;
    script.Key(kVK_Tab).Type("400").Command(kSnapCommand).Return().Command(kSnapCommand).Escape();
    EXPECT_EQ(chart.Run(script), 0);
    ASSERT_EQ(snaps.size(), 2u) << "the dialog stayed open after OK";
    EXPECT_EQ(snaps[0].Counter(kRotation), 360);
    EXPECT_EQ(sliders.values[0].second, 0);
    EXPECT_EQ(LastPreviewCube().rotation, 360);
    EXPECT_NE(LastUnshownAlertText().find("within the allowed range"), std::string::npos) << LastUnshownAlertText();
    EXPECT_EQ(snaps[1].Counter(kRotation), 360);
    EXPECT_EQ(ByteDifference(chart.FormatBytes(), before), "") << "Cancel: byte for byte";
}

// Whole degrees, fractions of a percent: 37.5 stays 37 in the elevation and 0.375 in an eye counter; 35
// is stored as 0.35.
TEST(ViewDialog, CountersAreStoredAsTheirFieldsSay)
{
    ViewChart chart;
    ASSERT_GE(chart.index, 0);
    chart.SetView(40, 10, 60, 0.5, 0.5, 0.5);
    HeadlessModal script;
    script.Type("37.5");
    TabTo(script, 2).Type("35");   // the eye along the upright axis
    TabTo(script, 2).Type("37.5");   // the eye along the second axis
    EXPECT_EQ(chart.Run(script.Return()), 1);
    const Options3dRec saved = chart.Options();
    EXPECT_EQ(saved.elevation, 37);
    EXPECT_EQ(saved.rotation, 40);
    EXPECT_DOUBLE_EQ(saved.rotationCentreFraction.z, 0.35);
    EXPECT_DOUBLE_EQ(saved.rotationCentreFraction.y, 0.375);
    EXPECT_DOUBLE_EQ(saved.rotationCentreFraction.x, 0.5);
    EXPECT_EQ(saved.perspective, 60);
}

// A view the cube cannot be seen in: a change that gives one is undone with the alert; stored values that
// give one block OK with the alert and write nothing.
TEST(ViewDialog, ValuesThatGiveNoViewAreUndoneAndBlockOK)
{
    ViewChart chart;
    ASSERT_GE(chart.index, 0);
    chart.SetView(0, -75, 45, 0, 0.5, 0);
    DialogSnapshots snaps;
    HeadlessModal script;
    TabTo(script, 4).Type("100").Command(kSnapCommand).Return();
    // Typed a key at a time: 1 and 10 give views, 100 none, and 10 is put back.
    EXPECT_EQ(chart.Run(script), 1);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].Counter(kEyeY), 10) << "the eye put back";
    EXPECT_DOUBLE_EQ(chart.Options().rotationCentreFraction.y, 0.1) << "and OK takes the view standing";
    EXPECT_NE(LastUnshownAlertText().find("cannot be drawn"), std::string::npos) << LastUnshownAlertText();

    chart.SetView(0, -75, 45, 0, 1, 0);
    const std::string before = chart.FormatBytes();
    OKAlert(0);
    EXPECT_EQ(chart.Run(HeadlessModal().ClickItem(kPerspective).Return().Command(kSnapCommand).Escape()), 0);
    ASSERT_EQ(snaps.size(), 2u) << "OK refused";
    EXPECT_NE(LastUnshownAlertText().find("cannot be drawn"), std::string::npos) << LastUnshownAlertText();
    EXPECT_EQ(ByteDifference(chart.FormatBytes(), before), "");
}

// Values a document holds beyond the ranges are shown within them and written back as they were.
TEST(ViewDialog, StoredValuesBeyondTheRangesAreShownClampedAndKept)
{
    ViewChart chart;
    ASSERT_GE(chart.index, 0);
    chart.SetView(900, -300, 0, 7, -2, 0.5);
    const std::string before = chart.FormatBytes();
    DialogSnapshots snaps;
    EXPECT_EQ(chart.Run(HeadlessModal().Command(kSnapCommand).Return()), 0);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].Counter(kRotation), 360);
    EXPECT_EQ(snaps[0].Counter(kElevation), -90);
    EXPECT_EQ(snaps[0].Counter(kPerspective), 20);
    EXPECT_EQ(snaps[0].Counter(kEyeX), 100);
    EXPECT_EQ(snaps[0].Counter(kEyeY), 0);
    EXPECT_EQ(ByteDifference(chart.FormatBytes(), before), "");
}

// A real drag of the rotation slider: the counter follows at every step and the cube with it.
TEST(ViewDialog, DraggingTheRotationSliderTurnsTheCube)
{
    ViewChart chart;
    ASSERT_GE(chart.index, 0);
    chart.SetView(90, 10, 100, 0.5, 0.5, 0.5);
    DialogSnapshots snaps;
    SliderValues sliders;
    // Slider 19 (162 pixels, a 12-pixel thumb) at 270: its thumb spans 112 to 124 pixels in.
    EXPECT_EQ(chart.Run(HeadlessModal().Drag(kRotationSlider, Point{7, 124}, Point{7, 64}).Command(kSnapCommand)
                            .Return()), 1);
    ASSERT_EQ(sliders.values.size(), 1u);
    const int32_t slider = sliders.values[0].second;
    EXPECT_LT(slider, 270);
    EXPECT_EQ(snaps[0].Counter(kRotation), 360 - slider);
    EXPECT_EQ(LastPreviewCube().rotation, 360 - slider);
    EXPECT_EQ(chart.Options().rotation, 360 - slider);
}

}  // namespace
