// TickSamplesTest.cpp - the tick-direction menu draws its four samples, upright for the axes along the plot
// frame's height and turned for those along its width, and the ticks dialog's two direction pop-ups show
// the sample of the direction each holds.
#include "tests/chartdialogs/DialogPictures.h"

#include "chartdialogs/ChartOptionDialogs.h"
#include "chartdialogs/TickLines3D.h"
#include "chartdialogs/TicksGrids.h"
#include "shell/CustomMenus.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace {

using namespace dialog_test;

// The whole menu as its definition draws it: four cells of 36 x 24, the samples of an upright axis on the
// left, of axis 3 on the right.
TEST(TickSamples, TheDirectionMenuDrawsFourSamplesTurnedWithTheAxis)
{
    DialogChart chart;
    const unsigned char empty[1] = {0};
    MenuRef menu = NewMenu(4091, empty);
    ASSERT_NE(menu, nullptr);
    InstallTicksMenu(menu);
    EXPECT_EQ(CountMenuItems(menu), 4);
    EXPECT_EQ(GetMenuWidth(menu), 36);
    EXPECT_EQ(GetMenuHeight(menu), 96);

    SetPortWindowPort(chart.Window());
    const Rect all = {0, 0, 106, 96};
    EraseRect(&all);
    const int16_t saved = gl_currentOrientation;
    for (int16_t orientation : {int16_t(1), int16_t(3)}) {
        gl_currentOrientation = orientation;
        const int16_t left = orientation == 1 ? 5 : 55;
        Rect menuRect = {5, left, 101, int16_t(left + 36)};
        MenuMDEF(kMenuDrawMsg, menu, &menuRect, Point{0, 0}, nullptr);
    }
    gl_currentOrientation = saved;
    const render_support::GoldenResult picture = render_support::CompareWithGolden(
        render_support::Cropped(render_support::ReadPort(chart.Window()), 0, 0, 106, 106), "tests/chartdialogs/golden/tick-direction-menus.png");
    EXPECT_TRUE(picture.matches) << picture.message;
    DisposeMenu(menu);
}

// Major ticks across and minor ticks on the other side: the closed pop-ups show those two samples.
TEST(TickSamples, TheDirectionPopupsShowTheirChoicesSamples)
{
    DialogChart chart;
    SetFormatGlobals(chart.chartId);
    for (auto [part, style] : {std::pair{kPartGridTick5, 7u}, std::pair{kPartGridTick6, 5u}}) {
        GridTickRec ticks{};
        ASSERT_LE(GetFormat(int16_t(-part), 1, 0, &ticks, sizeof ticks), 0);
        ticks.style = style;
        ASSERT_LE(SetFormat(int16_t(-part), 1, 0, &ticks, sizeof ticks), 0);
    }
    DialogSnapshots snaps;
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().Command(kSnapCommand).Escape());
    ValueTicksGridsDialog(1, 0, chart.Window());
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].Value(5), 3);
    EXPECT_EQ(snaps[0].Value(6), 2);
    const render_support::GoldenResult picture =
        render_support::CompareWithGolden(snaps[0].picture, "tests/chartdialogs/golden/ticks-dialog.png");
    EXPECT_TRUE(picture.matches) << picture.message;
}

}  // namespace
