// PlotLayoutTest.cpp - plot frames and legends following a chart: re-placing a legend by the side of the
// plot frame it lies on, moving side legends with a mapped frame, re-flowing side legends below a tall frame,
// fitting a chart to a template frame (margins kept, square plot frames, too small a frame refused with an
// alert), saving and restoring frames, the tick-label table and shifting one legend's elements.
#include "chart/objects/PlotFrames.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/Legends.h"
#include "chart/objects/Chart3D.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/SelectedChart.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/Alerts.h"
#include "tests/chart/objects/ChartElementPage.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_support::ChartElementPage;

constexpr int32_t kPt = 256;

LargeRectRec Pt(int32_t top, int32_t left, int32_t bottom, int32_t right)
{
    return LargeRectRec{top * kPt, left * kPt, bottom * kPt, right * kPt};
}

std::string Show(const LargeRectRec& r)
{
    return std::to_string(r.top / double(kPt)) + "," + std::to_string(r.left / double(kPt)) + ","
           + std::to_string(r.bottom / double(kPt)) + "," + std::to_string(r.right / double(kPt));
}

TEST(PlotLayoutTest, ResetALegendRectKeepsTheLegendOnItsSideTouchingCountsAsBeside)
{
    const LargeRectRec O = Pt(100, 100, 300, 400);
    const LargeRectRec N = Pt(50, 100, 450, 500);   // twice as tall, 100 wider, 50 higher
    struct Case {
        const char* name;
        LargeRectRec legend, want;
    };
    const Case cases[] = {
        // Right (touching): the gap to the right side (0) and the relative top (1/4 of the height) stay.
        {"right, touching", Pt(150, 400, 190, 460), Pt(150, 500, 190, 560)},
        {"right, 20 away", Pt(100, 420, 140, 480), Pt(50, 520, 90, 580)},
        // Left (touching): its right stays on the new left side.
        {"left, touching", Pt(200, 40, 230, 100), Pt(250, 40, 280, 100)},
        // Below (touching): the gap (0) and the relative centre across stay (centre 250 of 100..400 -> 300
        // of 100..500).
        {"below, touching", Pt(300, 200, 330, 300), Pt(450, 250, 480, 350)},
        {"above, 10 away", Pt(60, 100, 90, 250), Pt(10, 125, 40, 275)},
        // Overlapping: the centre is mapped proportionally, the size kept.
        {"inside", Pt(180, 230, 220, 270), Pt(230, 280, 270, 320)},
    };
    for (const Case& c : cases) {
        LargeRectRec got = c.legend;
        ResetALegendRect(&got, &O, &N);
        EXPECT_TRUE(EqualLargeRect(&got, &c.want)) << c.name << ": " << Show(got) << " want " << Show(c.want);
    }
}

TEST(PlotLayoutTest, AdjustOneMovesOnlyLegendsStrictlyBesideThePlotFrame)
{
    const LargeRectRec O = Pt(100, 100, 300, 400);
    const LargeRectRec N = Pt(90, 80, 350, 460);
    struct Case {
        const char* name;
        LargeRectRec legend, want;
    };
    const Case cases[] = {
        {"right", Pt(150, 410, 190, 460), Pt(150, 470, 190, 520)},
        {"right, touching", Pt(150, 400, 190, 460), Pt(150, 400, 190, 460)},
        {"left", Pt(150, 20, 190, 90), Pt(150, 0, 190, 70)},
        {"below", Pt(310, 150, 330, 200), Pt(360, 150, 380, 200)},
        {"above and right", Pt(40, 420, 90, 480), Pt(30, 480, 80, 540)},
        {"overlapping", Pt(250, 350, 320, 450), Pt(250, 350, 320, 450)},
    };
    for (const Case& c : cases) {
        LargeRectRec got = c.legend;
        AdjustOne(&got, &O, &N);
        EXPECT_TRUE(EqualLargeRect(&got, &c.want)) << c.name << ": " << Show(got) << " want " << Show(c.want);
    }
}

// The standard legend of the page's chart made an automatically placed side legend of ten entries, 20
// points each, in one column one inch wide, its frame 36 points wide.
void StoreSideLegend(uint32_t flags)
{
    ASSERT_EQ(SetFormatGlobals(ChartElementPage::kId), noErr);
    LegendInfoRec info{};
    ASSERT_LE(GetFormat(kPartLegendInfo96, 0, 0, &info, sizeof info), 0);
    info.first = 1;
    info.last = 10;
    info.size = LargePointRec{200 * kPt, 72 * kPt};
    info.frame = Pt(60, 500, 260, 536);
    info.flags = (info.flags & ~uint32_t(kLegendAutoPlace)) | flags;
    ASSERT_EQ(SetFormat(kPartLegendInfo96, 0, 0, &info, sizeof info) <= 0, true);
}

TEST(PlotLayoutTest, TenSideLegendEntriesOfOneInchInThreeInchesMakeFourRowsOfThree)
{
    ChartElementPage page;
    ASSERT_GT(page.created, 0);
    ASSERT_EQ(page.created, page.index + 1);
    StoreSideLegend(kLegendAutoPlace);
    const LargeRectRec O = Pt(0, 0, 400, 300);
    const LargeRectRec P = Pt(60, 60, 340, 204);
    LargeRectRec NP = Pt(60, 60, 340, 204);   // 144 points wide: with the legend's 72, three inches
    AdjustLegendFrames(ChartElementPage::kId, &O, &O, &P, &NP, 0);
    ASSERT_EQ(SetFormatGlobals(ChartElementPage::kId), noErr);
    LargeRectRec legend{};
    ASSERT_EQ(GetOneLegendFrame(&legend, 1), noErr);
    EXPECT_EQ(legend.right - legend.left, 216 * kPt) << "three inches across";
    EXPECT_EQ(legend.bottom - legend.top, 4 * 20 * kPt) << "four rows of 20 points";
    EXPECT_EQ(legend.top, (400 + 18) * kPt) << "18 points below the old bounds";
    EXPECT_EQ(legend.left, 60 * kPt + (144 - 216) * kPt / 2) << "centred on the old plot frame";
    EXPECT_EQ(NP.right, (204 + 72) * kPt);
    EXPECT_LE(NP.bottom, (340 - 80 - 18) * kPt) << "less the standard legend's rows and gap (and the overlay's)";

    // A legend placed by hand: nothing is re-flowed.
    StoreSideLegend(0);
    LargeRectRec same = Pt(60, 60, 340, 204);
    AdjustLegendFrames(ChartElementPage::kId, &O, &O, &P, &same, 0);
    EXPECT_TRUE(EqualLargeRect(&same, &P));
}

TEST(PlotLayoutTest, TemplateFrameTooSmallShowsAlert8012AndChangesNothing)
{
    ChartElementPage page;
    ASSERT_GT(page.created, 0);
    ASSERT_EQ(page.created, page.index + 1);
    LargeRectRec frame{};
    ASSERT_EQ(GetAPlotFrame(ChartElementPage::kId, &frame), 1);
    const LargeRectRec bounds = page.Element().bounds;
    const ElementTableHandle parts = page.Parts();

    // A rectangle narrower than the chart's left and right margins together.
    LargeRectRec tiny = bounds;
    tiny.right = tiny.left + (frame.left - bounds.left) + (bounds.right - frame.right) - 10 * kPt;
    ShowNoWindows = 0;
    HeadlessResetInput();
    HeadlessScriptModal(HeadlessModal().Return());
    EXPECT_EQ(ResizeChartForTemplate(page.Window(), page.page, page.index, &tiny), 0);
    const std::vector<HeadlessModalOpening> log = HeadlessModalLog();
    ASSERT_EQ(log.size(), 1u);
    Str255 text;
    GetErrorString(kTemplateFrameTooSmallAlert, text);
    EXPECT_EQ(log[0].text, std::string(reinterpret_cast<char*>(text + 1), text[0]));
    EXPECT_FALSE(log[0].text.empty());
    HeadlessResetInput();
    LargeRectRec after{};
    ASSERT_EQ(GetAPlotFrame(ChartElementPage::kId, &after), 1);
    EXPECT_TRUE(EqualLargeRect(&after, &frame));
    EXPECT_EQ(page.Parts(), parts);

    // The chart's own bounds: nothing to do, answered 1.
    EXPECT_EQ(ResizeChartForTemplate(page.Window(), page.page, page.index, &bounds), 1);
    EXPECT_EQ(page.Parts(), parts);

    // A larger frame keeps the margins: the plot frame grows with the rectangle.
    LargeRectRec larger = bounds;
    larger.right += 100 * kPt;
    larger.bottom += 60 * kPt;
    EXPECT_EQ(ResizeChartForTemplate(page.Window(), page.page, page.index, &larger), 1);
    ASSERT_EQ(GetAPlotFrame(ChartElementPage::kId, &after), 1);
    EXPECT_EQ(after.left, frame.left);
    EXPECT_EQ(after.top, frame.top);
    EXPECT_EQ(after.right, frame.right + 100 * kPt);
    EXPECT_LE(after.bottom, frame.bottom + 60 * kPt);
    EXPECT_NE(page.Parts(), parts) << "rebuilt";
}

TEST(PlotLayoutTest, RoundChartFittedToAWideFrameGetsASquarePlotFrameCentredInIt)
{
    ChartElementPage page(kChartTypeSpider, {{3.0, 5.0}, {4.0, 2.0}, {6.0, 1.0}});
    ASSERT_EQ(page.built, noErr);
    ASSERT_GT(page.created, 0);
    ASSERT_EQ(page.created, page.index + 1);
    LargeRectRec frame{};
    ASSERT_EQ(GetAPlotFrame(ChartElementPage::kId, &frame), 1);
    const LargeRectRec bounds = page.Element().bounds;
    LargeRectRec wide = bounds;
    wide.right += 300 * kPt;
    ASSERT_EQ(ResizeChartForTemplate(page.Window(), page.page, page.index, &wide), 1);
    LargeRectRec got{};
    ASSERT_EQ(GetAPlotFrame(ChartElementPage::kId, &got), 1);
    EXPECT_EQ(got.right - got.left, got.bottom - got.top) << Show(got);
    // Centred across the frame it was fitted into (the margins kept, then squared).
    const int64_t fitLeft = frame.left, fitRight = int64_t(frame.right) + 300 * kPt;
    EXPECT_NEAR((int64_t(got.left) + got.right) / 2.0, (fitLeft + fitRight) / 2.0, 1.0);
}

TEST(PlotLayoutTest, RestoreFramesPutsBackWhatSaveFramesSaved)
{
    ChartElementPage page;
    ASSERT_GT(page.created, 0);
    ASSERT_EQ(page.created, page.index + 1);
    LargeRectRec frame{}, legend{};
    ASSERT_EQ(GetAPlotFrame(ChartElementPage::kId, &frame), 1);
    ASSERT_EQ(SetFormatGlobals(ChartElementPage::kId), noErr);
    ASSERT_EQ(GetOneLegendFrame(&legend, 1), noErr);
    EXPECT_EQ(SaveFrames(ChartElementPage::kId), 1);
    EXPECT_EQ(LegendFlags & 1, 1);
    const LargeRectRec small = Pt(0, 0, 100, 100);
    EXPECT_EQ(MapChartFrame(ChartElementPage::kId, &frame, &small, 0), 1);
    LargeRectRec moved{};
    ASSERT_EQ(GetAPlotFrame(ChartElementPage::kId, &moved), 1);
    EXPECT_FALSE(EqualLargeRect(&moved, &frame));
    EXPECT_EQ(RestoreFrames(ChartElementPage::kId), 1);
    EXPECT_EQ(LegendFlags, 0);
    LargeRectRec back{}, legendBack{};
    ASSERT_EQ(GetAPlotFrame(ChartElementPage::kId, &back), 1);
    EXPECT_TRUE(EqualLargeRect(&back, &frame));
    ASSERT_EQ(SetFormatGlobals(ChartElementPage::kId), noErr);
    ASSERT_EQ(GetOneLegendFrame(&legendBack, 1), noErr);
    EXPECT_TRUE(EqualLargeRect(&legendBack, &legend));
}

TEST(PlotLayoutTest, SetAxisInfoGivesTheTickLabelRoomAndSquareFramesByType)
{
    ChartElementPage page;   // a current chart whose axis 3 is a category axis
    ASSERT_EQ(SetFormatGlobals(ChartElementPage::kId), noErr);
    struct Case {
        int16_t type, labelPart, axis, square;
    };
    const Case cases[] = {
        {1, kPartTickLabel43, 3, 0}, {39, kPartTickLabel43, 3, 0}, {76, kPartTickLabel43, 3, 0},
        {11, 0, 0, 1},  {19, 0, 0, 1},  {22, 0, 0, 1},  {30, 0, 0, 1},  {41, 0, 0, 1}, {42, 0, 0, 1},
        {15, 0, 0, 0},  {21, 0, 0, 0},  {38, 0, 0, 0},  {5, 0, 0, 0},   {35, 0, 0, 0}, {77, 0, 0, 0},
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int16_t labelPart = -1, axis = -1, square = -1;
        SetAxisInfo(c.type, &labelPart, &axis, &square);
        EXPECT_EQ(labelPart, c.labelPart) << c.type;
        EXPECT_EQ(axis, c.axis) << c.type;
        EXPECT_EQ(square, c.square) << c.type;
    }
}

TEST(PlotLayoutTest, MoveALegendShiftsOnlyThatLegendsUnlockedElements)
{
    ElementTableHandle parts;
    ASSERT_EQ(MakeNewElemTable(&parts, 0), 1);
    struct Part {
        int16_t partId, series, category;
        uint32_t flags;
        bool moves;
    };
    const Part list[] = {
        {41, 0, 0, 0, true},              // the standard legend's box
        {-38, 2, 0, 0, true},             // a legend symbol of series 2
        {-38, 4, 0, 0, false},            // series 4 is not listed
        {-46, 3, 0, kElemFlagLocked, false},
        {118, 0, 0, 0, false},            // the overlay legend's box
        {88, 0, 0, 0, true},
        {-2, 5, 0, 0, false},             // the size legend's axis: only for the overlay and size legends
        {-11, 2, 0, 0, false},            // a bar
    };
    std::vector<int16_t> index;
    for (const Part& p : list) {
        const int16_t i = NewElement(DocWindow{}, parts);
        ASSERT_GE(i, 0);
        ElementRec* e = ElementAt(parts, i);
        e->type = kDrawingTypeRect;
        e->classProc = ProcedureID(RectClass);
        e->partId = p.partId;
        e->series = p.series;
        e->category = p.category;
        e->flags |= p.flags;
        e->bounds = e->defRect = Pt(10, 10, 20, 20);
        index.push_back(i);
    }
    theGeneral.chartType = kChartTypeColumn;
    EXPECT_EQ(MoveALegend(DocWindow{}, parts, 5 * kPt, 7 * kPt, 1, 3, 41), 1);
    for (size_t n = 0; n < index.size(); ++n) {
        const LargeRectRec b = ElementAt(parts, index[n])->bounds;
        const LargeRectRec want = list[n].moves ? Pt(17, 15, 27, 25) : Pt(10, 10, 20, 20);
        EXPECT_TRUE(EqualLargeRect(&b, &want)) << "part " << list[n].partId << " series " << list[n].series;
    }
    DeleteATable(DocWindow{}, parts, 0);
}

}  // namespace

namespace {

TEST(PlotLayoutTest, SideLegendFollowsThePlotFramesSideWhenTheFrameIsMappedOrReset)
{
    ChartElementPage page;
    ASSERT_GT(page.created, 0);
    LargeRectRec frame{}, legend{};
    ASSERT_EQ(GetAPlotFrame(ChartElementPage::kId, &frame), 1);
    ASSERT_EQ(SetFormatGlobals(ChartElementPage::kId), noErr);
    ASSERT_EQ(GetOneLegendFrame(&legend, 1), noErr);
    ASSERT_GT(legend.left, frame.right) << "the page chart's legend lies right of its plot frame";

    // Mapped proportionally from the element's bounds to a wider rectangle: the legend keeps its distance
    // to the right side.
    const LargeRectRec bounds = page.Element().bounds;
    LargeRectRec wider = bounds;
    wider.right += 100 * kPt;
    EXPECT_EQ(MapChartFrame(ChartElementPage::kId, &bounds, &wider, 0), 1);
    LargeRectRec mapped{}, moved{};
    ASSERT_EQ(GetAPlotFrame(ChartElementPage::kId, &mapped), 1);
    ASSERT_EQ(SetFormatGlobals(ChartElementPage::kId), noErr);
    ASSERT_EQ(GetOneLegendFrame(&moved, 1), noErr);
    EXPECT_EQ(moved.left - mapped.right, legend.left - frame.right);
    EXPECT_EQ(moved.right - moved.left, legend.right - legend.left);
    EXPECT_EQ(moved.top, legend.top);

    // A new plot frame twice as tall: the legend keeps its gap and its relative height.
    LargeRectRec tall = mapped;
    tall.bottom = tall.top + 2 * (mapped.bottom - mapped.top);
    ASSERT_EQ(ResetPlotFrame(ChartElementPage::kId, &tall), noErr);
    LargeRectRec reset{};
    ASSERT_EQ(SetFormatGlobals(ChartElementPage::kId), noErr);
    ASSERT_EQ(GetOneLegendFrame(&reset, 1), noErr);
    EXPECT_EQ(reset.left - tall.right, moved.left - mapped.right);
    EXPECT_NEAR(double(reset.top - tall.top), 2.0 * (moved.top - mapped.top), 2.0);
}

// A three-dimensional chart fitted to a wider frame keeps no plot frame to fit: its options (the axis lengths
// and the projection's centre) are rescaled to the frame instead.
TEST(PlotLayoutTest, AThreeDimensionalChartFittedToAFrameHasItsOptionsRescaled)
{
    ChartElementPage page(kChartType3DColumn, {{3.0, 5.0}, {4.0, 2.0}, {6.0, 1.0}});
    ASSERT_EQ(page.built, noErr);
    ASSERT_GT(page.created, 0);
    page.Element().type = kDrawingTypeChart3D;
    page.Element().classProc = ProcPtr(ProcedureID(Chart3DClass));
    Options3dRec before{};
    ASSERT_LE(Get3dOpt(ChartElementPage::kId, &before), 0);
    const LargeRectRec bounds = page.Element().bounds;
    LargeRectRec wider = bounds;
    wider.right += bounds.right - bounds.left;
    ASSERT_EQ(ResizeChartForTemplate(page.Window(), page.page, page.index, &wider), 1);
    Options3dRec after{};
    ASSERT_LE(Get3dOpt(ChartElementPage::kId, &after), 0);
    EXPECT_GT(after.centreH, before.centreH) << "the centre moves with the frame's middle";
    EXPECT_EQ(after.centreV, before.centreV);
}

}  // namespace
