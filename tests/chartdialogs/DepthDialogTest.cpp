// DepthDialogTest.cpp - the depth dialog of flat charts as a user works it: typing, stepping and dragging
// the front face, the box that follows the offsets, and what OK stores.
#include "tests/chartdialogs/DialogPictures.h"

#include "chartdialogs/TypeOptionDialogs.h"
#include "chartdialogs/threed/Options3D.h"
#include "framework/Alerts.h"

namespace {

using namespace dialog_test;

constexpr int16_t kBox = 4, kVertical = 6, kHorizontal = 7, kDiagram = 9, kNote = 10;

int16_t RunDepth(DialogChart& chart, const HeadlessModal& script)
{
    HeadlessResetModalScripts();
    OKAlert(0);
    HeadlessScriptModal(script);
    const int16_t answer = DepthDialog(0, chart.Window());
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    return answer;
}

OSErr ReadDepth(const DialogChart& chart, DepthRec* depth)
{
    SetFormatGlobals(chart.chartId);
    return GetFormat(kPartDepth, 0, 0, depth, sizeof *depth);
}

void StoreDepth(const DialogChart& chart, DepthRec depth, bool on)
{
    SetFormatGlobals(chart.chartId);
    ASSERT_LE(SetFormat(kPartDepth, 0, 0, &depth, sizeof depth), 0);
    GeneralRec general = theGeneral;
    general.flags = on ? (general.flags | kGeneralFlagDepth) : (general.flags & ~uint32_t(kGeneralFlagDepth));
    ASSERT_LE(SetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
    theGeneral = general;
}

bool DepthOn(const DialogChart& chart)
{
    SetFormatGlobals(chart.chartId);
    GeneralRec general{};
    EXPECT_LE(GetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
    return (general.flags & kGeneralFlagDepth) != 0;
}

TEST(DepthDiagram, TheFaceStandsOffTheMiddleThirdByTheDepth)
{
    struct Case {
        Rect item;
        int16_t v, h;
        Rect frame, base, face;
    };
    const Case cases[] = {
        {{0, 0, 100, 100}, 5, 5, {10, 10, 90, 90}, {36, 36, 62, 62}, {31, 31, 57, 57}},
        {{0, 0, 100, 100}, -25, 25, {10, 10, 90, 90}, {36, 36, 62, 62}, {61, 11, 87, 37}},
        {{30, 250, 130, 350}, 0, 0, {40, 260, 120, 340}, {66, 286, 92, 312}, {66, 286, 92, 312}},
    };
    for (const Case& c : cases) {
        const DepthLayout layout = DepthDiagramLayout(c.item, c.v, c.h);
        for (auto [got, want] : {std::pair{layout.frame, c.frame}, {layout.base, c.base}, {layout.face, c.face}}) {
            EXPECT_EQ(got.top, want.top);
            EXPECT_EQ(got.left, want.left);
            EXPECT_EQ(got.bottom, want.bottom);
            EXPECT_EQ(got.right, want.right);
        }
    }
}

// 40 points typed is drawn as the 25-pixel limit and stored whole; typing a depth turns the box on.
TEST(DepthDialog, ATypedDepthIsDrawnAtTheLimitAndStoredWhole)
{
    DialogChart chart(kChartTypeColumn);
    ASSERT_GE(chart.index, 0);
    StoreDepth(chart, DepthRec{0, 0}, false);
    DialogSnapshots snaps;
    EXPECT_EQ(RunDepth(chart, HeadlessModal().Command(kSnapCommand).Type("40").Command(kSnapCommand).Return()), 1);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[0].Value(kBox), 0);
    EXPECT_EQ(snaps[1].Value(kBox), 1) << "a depth typed turns depth on";
    EXPECT_EQ(snaps[1].Counter(kVertical), 40);
    EXPECT_FALSE(snaps[0].Hidden(kNote));
    const render_support::GoldenResult picture =
        render_support::CompareWithGolden(snaps[1].picture, "tests/chartdialogs/golden/depth-40-points.png");
    EXPECT_TRUE(picture.matches) << picture.message;
    DepthRec depth{};
    ASSERT_LE(ReadDepth(chart, &depth), 0);
    EXPECT_EQ(depth.v, 10240);
    EXPECT_EQ(depth.h, 0);
    EXPECT_TRUE(DepthOn(chart));
}

// The box sets both offsets to 5 points and back to 0; a stored offset shows in whole points, division
// toward zero, and an untouched dialog keeps it as stored.
TEST(DepthDialog, TheBoxSetsTheOffsetsAndUntouchedOffsetsStayAsStored)
{
    DialogChart chart(kChartTypeColumn);
    ASSERT_GE(chart.index, 0);
    StoreDepth(chart, DepthRec{-300, 1000}, true);
    const std::string before = chart.FormatBytes();
    DialogSnapshots snaps;
    EXPECT_EQ(RunDepth(chart, HeadlessModal().Command(kSnapCommand).Return()), 0);
    EXPECT_EQ(chart.FormatBytes(), before) << ByteDifference(chart.FormatBytes(), before);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].Counter(kVertical), -1);
    EXPECT_EQ(snaps[0].Counter(kHorizontal), 3);

    EXPECT_EQ(RunDepth(chart, HeadlessModal().ClickItem(kBox).Command(kSnapCommand).ClickItem(kBox)
                                  .Command(kSnapCommand).Escape()), 0);
    ASSERT_EQ(snaps.size(), 3u);
    EXPECT_EQ(snaps[1].Value(kBox), 0);
    EXPECT_EQ(snaps[1].Counter(kVertical), 0);
    EXPECT_EQ(snaps[2].Value(kBox), 1);
    EXPECT_EQ(snaps[2].Counter(kVertical), 5);
    EXPECT_EQ(snaps[2].Counter(kHorizontal), 5);
    EXPECT_EQ(chart.FormatBytes(), before) << "Cancel leaves the chart as it was";
}

// Dragging the face sets the offsets it stands at; a drag released outside the frame puts them back.
TEST(DepthDialog, DraggingTheFaceSetsTheDepthAndOutsideTheFramePutsItBack)
{
    DialogChart chart(kChartTypeColumn);
    ASSERT_GE(chart.index, 0);
    StoreDepth(chart, DepthRec{10 * 256, 10 * 256}, true);
    // In the 100 x 100 diagram the face of depth 10, 10 spans 26 to 52 of the item.
    DialogSnapshots snaps;
    EXPECT_EQ(RunDepth(chart, HeadlessModal().Drag(kDiagram, Point{40, 40}, Point{36, 22}).Command(kSnapCommand)
                                  .Drag(kDiagram, Point{32, 26}, Point{-60, 26}).Command(kSnapCommand).Return()), 1);
    ASSERT_EQ(snaps.size(), 2u);
    // The face follows the pointer poll by poll: within a step of where it was let go.
    const double v = snaps[0].Counter(kVertical), h = snaps[0].Counter(kHorizontal);
    EXPECT_NEAR(v, 14, 2);
    EXPECT_NEAR(h, 28, 2);
    EXPECT_EQ(snaps[1].Counter(kVertical), v) << "released outside: as before the drag";
    EXPECT_EQ(snaps[1].Counter(kHorizontal), h);
    DepthRec depth{};
    ASSERT_LE(ReadDepth(chart, &depth), 0);
    EXPECT_EQ(depth.v, int32_t(v) * 256);
    EXPECT_EQ(depth.h, int32_t(h) * 256);
}

// Overlapping bars can have no depth: the note goes.
TEST(DepthDialog, OverlappingBarsHideTheNote)
{
    DialogChart chart(kChartTypeColumn);
    ASSERT_GE(chart.index, 0);
    SetFormatGlobals(chart.chartId);
    BarPlacementRec placement{-100, 50};
    ASSERT_LE(SetFormat(kPartBarPlacement72, 0, 0, &placement, sizeof placement), 0);
    DialogSnapshots snaps;
    RunDepth(chart, HeadlessModal().Command(kSnapCommand).Escape());
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_TRUE(snaps[0].Hidden(kNote));
}

// Turning depth off on a chart that holds no depth offsets of its own still turns it off.
TEST(DepthDialog, DepthOffIsStoredWithoutOffsetsOfTheChartsOwn)
{
    DialogChart chart(kChartTypeColumn);
    ASSERT_GE(chart.index, 0);
    DepthRec depth{};
    if (ReadDepth(chart, &depth) >= 0)
        GTEST_SKIP() << "the fixture's chart holds depth offsets of its own";
    SetFormatGlobals(chart.chartId);
    GeneralRec general = theGeneral;
    general.flags |= kGeneralFlagDepth;
    ASSERT_LE(SetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
    theGeneral = general;
    const std::string before = chart.FormatBytes();
    EXPECT_EQ(RunDepth(chart, HeadlessModal().Return()), 0);
    EXPECT_EQ(chart.FormatBytes(), before) << "untouched: nothing written";
    EXPECT_EQ(RunDepth(chart, HeadlessModal().ClickItem(kBox).Return()), 1);
    EXPECT_FALSE(DepthOn(chart));
    EXPECT_LT(ReadDepth(chart, &depth), 0) << "no offsets written for depth off";
}

}  // namespace
