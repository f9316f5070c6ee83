// ChartPartsTest.cpp - the parts of a selected chart: clicks select them (and the legend entries of their
// series), the click list brings the selection back after a rebuild, a second click picks out one point,
// double clicks route to the option dialogs, attribute changes repaint or rebuild, and the plot frame's
// corner handle resizes the plot frame by a drag.
#include "chart/objects/AxisDrags.h"
#include "chart/types2d/BubbleLegend.h"
#include "chart/types2d/SpiderCharts.h"
#include "chart/objects/NewChart.h"
#include "chart/objects/PlotFrames.h"
#include "chart/objects/ChartAppend.h"
#include "document/windows/MenuCommands.h"
#include "chart/objects/ChartUpdate.h"
#include "chart/objects/SelectedChart.h"
#include "chart/objects/parts/DoubleClicks.h"
#include "chart/objects/parts/PartAttributes.h"
#include "chart/objects/parts/PartDrags.h"
#include "chart/objects/parts/PartSelection.h"
#include "chart/derived/ErrorBars.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "drawing/core/LargeCoords.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/ChartClass.h"
#include "chartdialogs/AxisTitles.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "chartdialogs/DialogDriver.h"
#include "chartdialogs/Axes3D.h"
#include "chartdialogs/EventTicks.h"
#include "chartdialogs/SeriesSymbols.h"
#include "chart/engine/ChartTypeChange.h"
#include "chartdialogs/ValueAxis.h"
#include "formula/DateRoutines.h"
#include "document/notebook/Undo.h"
#include "shell/EditItems.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/SplitWindows.h"
#include "drawing/elements/DrawUndo.h"
#include "drawing/elements/FastSymbols.h"
#include "tests/chart/objects/ChartDocument.h"
#include "tests/chart/objects/ChartElementPage.h"
#include "tests/support/GestureScript.h"
#include "framework/WindowState.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "text/FontPanel.h"
#include "toolbox/fonts/Fonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>
#include <tuple>

namespace {

using test_support::kBarPart;
using test_support::UpdatedChart;

constexpr int32_t kPt = 256;
constexpr int16_t kLegendBox = -38;
constexpr uint32_t kCommandKeyCode = 55;

struct SelectedChartDoc : UpdatedChart {
    explicit SelectedChartDoc(int16_t chartType = kChartTypeColumn) : UpdatedChart(chartType)
    {
        HeadlessResetInput();
        if (index >= 0)
            SelectChart(window.window, Page(), index);
        ClearClicks();
    }
    ~SelectedChartDoc() { HeadlessResetInput(); }

    int16_t Find(int16_t partId, int16_t series, int16_t category) const
    {
        int16_t found = -1;
        ForEachLinked(Parts(), [&](int16_t i) {
            const ElementRec* e = ElementAt(Parts(), i);
            if (e->partId == partId && e->series == series && e->category == category && found < 0)
                found = i;
        });
        return found;
    }
    // A click at the middle of the part element (plain, or with the command key held).
    int16_t Click(int16_t partIndex, bool command = false, uint32_t count = 1)
    {
        const LargeRectRec b = ElementAt(Parts(), partIndex)->bounds;
        if (command)
            HeadlessHoldKeys(&kCommandKeyCode, 1);
        ClickRec click{};
        click.clickCount = count;
        const int16_t answer = ClickChart(window.window, Page(), (b.top + b.bottom) / 2, (b.left + b.right) / 2, &click);
        HeadlessResetInput();
        return answer;
    }
    // The (part, series, category) of every selected part element.
    std::set<std::tuple<int16_t, int16_t, int16_t>> Selected() const
    {
        std::set<std::tuple<int16_t, int16_t, int16_t>> out;
        ForEachLinked(Parts(), [&](int16_t i) {
            const ElementRec* e = ElementAt(Parts(), i);
            if (e->flags & kElemFlagSelected)
                out.insert({e->partId, e->series, e->category});
        });
        return out;
    }
    int16_t SelectedPart() const { return (**WindowOtherInfo(window.window)).selPart; }
};

using Parts = std::set<std::tuple<int16_t, int16_t, int16_t>>;

TEST(ChartParts, AClickSelectsTheSeriesAndItsLegendBoxACommandClickAddsAndARebuildKeepsThem)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    const int16_t bar = doc.Find(kBarPart, 2, 1);
    ASSERT_GE(bar, 0);
    EXPECT_EQ(doc.Click(bar), 0);
    const Parts series2{{kBarPart, 2, 1}, {kBarPart, 2, 2}, {kBarPart, 2, 3}, {kLegendBox, 2, 0}};
    EXPECT_EQ(doc.Selected(), series2);
    EXPECT_EQ(ClickCount(), 1);
    EXPECT_EQ(doc.SelectedPart(), bar);

    // A command-click on series 1 adds it; again on the same part leaves the list as it is.
    const int16_t other = doc.Find(kBarPart, 1, 3);
    doc.Click(other, true);
    EXPECT_EQ(ClickCount(), 2);
    doc.Click(other, true);
    EXPECT_EQ(ClickCount(), 2);
    Parts both = series2;
    both.insert({{kBarPart, 1, 1}, {kBarPart, 1, 2}, {kBarPart, 1, 3}, {kLegendBox, 1, 0}});
    EXPECT_EQ(doc.Selected(), both);

    // The selection flags go with the old parts table; the click list marks them again on the new one.
    ASSERT_EQ(UShowTheChart(doc.window.window, doc.chartId, 0), 1);
    EXPECT_EQ(LastBuiltChart, doc.Parts());
    ReselectPieces(doc.window.window);
    EXPECT_EQ(doc.Selected(), both);

    // A plain click elsewhere replaces the selection (a click on a selected part would pick it out).
    doc.Click(doc.Find(kBarPart, 2, 2));
    doc.Click(doc.Find(kBarPart, 2, 2));
    doc.Click(doc.Find(kLegendBox, 1, 0));
    EXPECT_EQ(ClickCount(), 1);
    EXPECT_EQ(doc.Selected(), (Parts{{kBarPart, 1, 1}, {kBarPart, 1, 2}, {kBarPart, 1, 3}, {kLegendBox, 1, 0}}))
        << "a legend box selects its series";
}

TEST(ChartParts, ASecondClickOnASelectedPartPicksOutThatPointAndARebuildKeepsIt)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    doc.Click(doc.Find(kBarPart, 2, 1));
    doc.Click(doc.Find(kBarPart, 2, 2));
    EXPECT_EQ(ExceptionFlag, 1);
    EXPECT_EQ(doc.Selected(), (Parts{{kBarPart, 2, 2}}));
    ASSERT_EQ(ClickCount(), 1);
    EXPECT_EQ(reinterpret_cast<const ClickListHeader*>(*GetClickInfoHandle())->exception, 1);

    ASSERT_EQ(UShowTheChart(doc.window.window, doc.chartId, 0), 1);
    ReselectPieces(doc.window.window);
    EXPECT_EQ(doc.Selected(), (Parts{{kBarPart, 2, 2}}));
    EXPECT_EQ(ExceptionFlag, 1);

    // A plain click on an unselected part ends the exception selection.
    doc.Click(doc.Find(kBarPart, 1, 1));
    EXPECT_EQ(ExceptionFlag, 0);
    EXPECT_EQ(doc.Selected().size(), 4u);
}

// A click the click list has no room to record leaves the selection as it was, so that what is shown is
// what a rebuild marks again.
TEST(ChartParts, AClickThatCannotBeRecordedChangesNoSelection)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    doc.Click(doc.Find(kBarPart, 2, 1));
    const Parts series2 = doc.Selected();
    ASSERT_EQ(ClickCount(), 1);
    const int64_t limitWas = GetHeapLimit();
    SetHeapLimit(HeapBytesInUse());
    doc.Click(doc.Find(kBarPart, 1, 1));
    SetHeapLimit(limitWas);
    EXPECT_EQ(doc.Selected(), series2);
    EXPECT_EQ(ClickCount(), 1);
    ASSERT_EQ(UShowTheChart(doc.window.window, doc.chartId, 0), 1);
    ReselectPieces(doc.window.window);
    EXPECT_EQ(doc.Selected(), series2);
}

TEST(ChartParts, LockedChartsTakeNoPartClicksAndIgnoredPartsAnswerOne)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    const int16_t bar = doc.Find(kBarPart, 1, 1);
    doc.Chart().flags |= kElemFlagLocked;
    EXPECT_EQ(doc.Click(bar), 0);
    EXPECT_TRUE(doc.Selected().empty());
    EXPECT_EQ(ClickCount(), 0);
    doc.Chart().flags &= ~uint32_t(kElemFlagLocked);

    ElementAt(doc.Parts(), bar)->partId = -68;   // a contour part: its clicks are ignored
    EXPECT_EQ(doc.Click(bar), 1);
    EXPECT_TRUE(doc.Selected().empty());
}

TEST(ChartParts, AMatchTableLookupFindsTheFirstRowOfThePart)
{
    struct Case {
        int16_t part, partner, bySeries;
    };
    const Case cases[] = {{11, 38, 1}, {21, 39, 1}, {60, 40, 1}, {38, 10001, 1}, {42, 0, 1},
                          {142, 11, 1}, {274, 289, 0}, {2, 10000, 1}, {9999, -1, 0}};
    for (const Case& c : cases) {
        int16_t partner = 0;
        EXPECT_EQ(MakeMatch(c.part, &partner), c.bySeries) << c.part;
        EXPECT_EQ(partner, c.partner) << c.part;
    }
}

TEST(ChartParts, DoubleClicksOpenTheDialogOfThePartOrLetTheClickGoOn)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    const int16_t axis = doc.Find(-kPartAxis, 1, 0);
    const int16_t bar = doc.Find(kBarPart, 1, 1);
    ASSERT_GE(axis, 0);
    auto pending = [&] { return (**GetWindowState(doc.window.window)).undo != Handle(); };
    CommitUndo(doc.window.window);

    // The value axis dialog closed with nothing changed answers 0: the click is taken and the undo record
    // dropped.
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().ClickItem(1));
    EXPECT_EQ(DoubleClickedPiece(doc.window.window, doc.Parts(), axis), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    EXPECT_FALSE(pending());
    EXPECT_EQ(ClickedOnChartInfo.partId, 0);
    EXPECT_EQ(ClickedOnChartInfo.series, 1) << "only the part id is cleared";
    // Bars have no dialog: the double click goes on as a single click, which selects.
    EXPECT_EQ(DoubleClickedPiece(doc.window.window, doc.Parts(), bar), 0);
    EXPECT_EQ(doc.Click(bar, false, 2), 0);
    EXPECT_EQ(doc.Selected().size(), 4u);

    // With double clicks on parts switched off, the axis is only selected.
    (**currentPrefs).optionFlags &= ~kPrefsDoubleClickDialog;
    EXPECT_EQ(DoubleClickedPiece(doc.window.window, doc.Parts(), axis), 0);
    doc.Click(axis, false, 2);
    EXPECT_TRUE(doc.Selected().count({-kPartAxis, 1, 0}));
}

TEST(ChartParts, AFillColourRepaintsInPlaceADashRebuildsAndBothAreKeptInTheFormat)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    doc.Click(doc.Find(kBarPart, 2, 1));
    const ElementTableHandle parts = doc.Parts();

    AttribChangeRec fill{};
    fill.window = doc.window.window;
    fill.mask = kAttrFillForeColor;
    fill.graphic.fillColor = 7;
    EXPECT_EQ(ChangeChartTable(doc.window.window, &doc.Chart(), &fill, 0), 1);
    EXPECT_EQ(doc.Parts(), parts) << "a colour repaints: no rebuild";
    EXPECT_EQ(ElementAt(doc.Parts(), doc.Find(kBarPart, 2, 3))->attr.graphic.fillColor, 7);
    EXPECT_NE(ElementAt(doc.Parts(), doc.Find(kBarPart, 1, 3))->attr.graphic.fillColor, 7) << "series 1 unchanged";
    ASSERT_EQ(UShowTheChart(doc.window.window, doc.chartId, 0), 1);
    EXPECT_EQ(ElementAt(doc.Parts(), doc.Find(kBarPart, 2, 2))->attr.graphic.fillColor, 7) << "the format keeps it";
    ReselectPieces(doc.window.window);

    AttribChangeRec dash{};
    dash.window = doc.window.window;
    dash.mask = kAttrDash;
    dash.graphic.dashCode = 3;
    const ElementTableHandle before = doc.Parts();
    EXPECT_EQ(ChangeChartTable(doc.window.window, &doc.Chart(), &dash, 0), 1);
    EXPECT_NE(doc.Parts(), before) << "a dash rebuilds";
    EXPECT_EQ(ElementAt(doc.Parts(), doc.Find(kBarPart, 2, 1))->attr.graphic.dashCode, 3);
    EXPECT_EQ(doc.Selected(), (Parts{{kBarPart, 2, 1}, {kBarPart, 2, 2}, {kBarPart, 2, 3}, {kLegendBox, 2, 0}}))
        << "and keeps the selection";
}

// In a window split into a data pane and a drawing pane, the parts repainted in place lie in the drawing pane,
// to the right of the data pane.
TEST(ChartParts, ARepaintInASplitWindowIsOffsetToTheDrawingPane)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    doc.Click(doc.Find(kBarPart, 2, 1));
    auto repaintedBounds = [&](uint8_t fillColor) {
        doc.window.Validate();
        AttribChangeRec fill{};
        fill.window = doc.window.window;
        fill.mask = kAttrFillForeColor;
        fill.graphic.fillColor = fillColor;
        EXPECT_EQ(ChangeChartTable(doc.window.window, &doc.Chart(), &fill, 0), 1);
        return doc.window.UpdateBounds();
    };
    const Rect whole = repaintedBounds(7);
    ASSERT_FALSE(EmptyRect(&whole));

    Handle split = NewZeroHandle(sizeof(SplitInfoRec));
    ASSERT_TRUE(split);
    auto* info = reinterpret_cast<SplitInfoRec*>(*split);
    info->panes[0].classProc = ProcedureID(DataWindClass);
    info->panes[0].paneRect = Rect{0, 0, 400, 150};
    info->panes[1].classProc = ProcedureID(DrawWindClass);
    info->panes[1].paneRect = Rect{0, 153, 400, 600};
    doc.Book().splitInfo = split;
    const Rect off = repaintedBounds(8);
    EXPECT_EQ(off.left, whole.left) << "a split record with the split off changes nothing";

    reinterpret_cast<SplitInfoRec*>(*split)->splitOn = 1;
    Rect pane{};
    ASSERT_EQ(GetSplitPaneRect(doc.window.window, 1, &pane), 1);
    EXPECT_EQ(pane.left, 153);
    ASSERT_EQ(GetSplitPaneRect(doc.window.window, 0, &pane), 1);
    EXPECT_EQ(pane.right, 150);
    const Rect moved = repaintedBounds(9);
    EXPECT_EQ(moved.left - whole.left, 153);
    EXPECT_GE(moved.right, whole.right);
    EXPECT_EQ(moved.top, whole.top);

    doc.Book().splitInfo = Handle();
    DisposeHandle(split);
    EXPECT_EQ(GetSplitPaneRect(doc.window.window, 1, &pane), 0);
}

TEST(ChartParts, APickedPointTakesAColourAloneLabelsTakeAFillAsTheirBoxAndASizeStepIsStoredAsASize)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    auto bar = [&](int16_t series, int16_t category) { return ElementAt(doc.Parts(), doc.Find(kBarPart, series, category)); };
    const uint8_t was = bar(2, 1)->attr.graphic.fillColor;

    // One point picked out of series 2: the colour is that point's alone, also after a rebuild.
    doc.Click(doc.Find(kBarPart, 2, 1));
    doc.Click(doc.Find(kBarPart, 2, 2));
    ASSERT_EQ(ExceptionFlag, 1);
    AttribChangeRec fill{};
    fill.window = doc.window.window;
    fill.mask = kAttrFillForeColor;
    fill.graphic.fillColor = 9;
    EXPECT_EQ(ChangeChartTable(doc.window.window, &doc.Chart(), &fill, 0), 1);
    ASSERT_EQ(UShowTheChart(doc.window.window, doc.chartId, 0), 1);
    EXPECT_EQ(bar(2, 2)->attr.graphic.fillColor, 9) << "a per-point format";
    EXPECT_EQ(bar(2, 1)->attr.graphic.fillColor, was) << "the other points keep their colour";
    EXPECT_EQ(bar(2, 3)->attr.graphic.fillColor, was);

    // A fill given to selected labels becomes the fill of their text boxes.
    constexpr int16_t kLegendLabels = -46;
    const int16_t label = doc.Find(kLegendLabels, 1, 0);
    ASSERT_GE(label, 0);
    doc.Click(label);
    fill.graphic.fillColor = 6;
    EXPECT_EQ(ChangeChartTable(doc.window.window, &doc.Chart(), &fill, 0), 1);
    EXPECT_EQ(ElementAt(doc.Parts(), doc.Find(kLegendLabels, 1, 0))->attr.text.option1, 6) << "text byte 14";

    // Two points larger: what is stored is the size the label then has, so a rebuild does not add it again.
    const int8_t size = ElementAt(doc.Parts(), doc.Find(kLegendLabels, 1, 0))->attr.text.size;
    AttribChangeRec larger{};
    larger.window = doc.window.window;
    larger.mask = kAttrIsText | kAttrTextSizeStep;
    larger.text.size = 2;
    EXPECT_EQ(ChangeChartTable(doc.window.window, &doc.Chart(), &larger, 1), 1);
    EXPECT_EQ(ElementAt(doc.Parts(), doc.Find(kLegendLabels, 1, 0))->attr.text.size, size + 2);
    ASSERT_EQ(UShowTheChart(doc.window.window, doc.chartId, 0), 1);
    EXPECT_EQ(ElementAt(doc.Parts(), doc.Find(kLegendLabels, 1, 0))->attr.text.size, size + 2);
    ASSERT_EQ(UShowTheChart(doc.window.window, doc.chartId, 0), 1);
    EXPECT_EQ(ElementAt(doc.Parts(), doc.Find(kLegendLabels, 1, 0))->attr.text.size, size + 2) << "and again";
}

// A shadow given to a whole chart: the legend frame always takes it, the plot area only on a flat chart and
// never as a polyline, the bars never.
TEST(ChartParts, AWholeChartShadowGoesToTheLegendAndOnAFlatChartToThePlotArea)
{
    constexpr int16_t kPlotArea = -73, kLegendFrame = 41;
    for (const bool threeD : {false, true}) {
        SelectedChartDoc doc;
        ASSERT_GE(doc.index, 0);
        if (threeD)
            doc.Chart().type = kDrawingTypeChart3D;   // what the element class reads
        AttribChangeRec shadow{};
        shadow.window = doc.window.window;
        shadow.mask = kAttrShadow;
        shadow.graphic.shadowKind = 1;
        shadow.graphic.shadowH = 3;
        shadow.graphic.shadowV = 3;
        SetChartShadow(doc.window.window, &doc.Chart(), &shadow);
        EXPECT_EQ(shadow.invalidate, 1) << "the parts repaint themselves";
        ForEachLinked(doc.Parts(), [&](int16_t i) {
            const ElementRec* e = ElementAt(doc.Parts(), i);
            bool wanted = e->partId == kLegendFrame;
            if (e->partId == kPlotArea)
                wanted = !threeD && e->type != kDrawingTypeCPolyLine;
            EXPECT_EQ(e->attr.graphic.shadowKind == 1, wanted)
                << "part " << e->partId << " type " << e->type << (threeD ? " 3-D" : " flat");
        });
        doc.Chart().type = kDrawingTypeChart;
    }
}

TEST(ChartParts, DraggingThePlotFramesCornerResizesThePlotFrameWithAnUndo)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    LargeRectRec frame{};
    ASSERT_EQ(GetAPlotFrame(doc.chartId, &frame), 1);
    CommitUndo(doc.window.window);
    // Off the handles: not taken.
    EXPECT_EQ(Resize2DAxis(doc.window.window, doc.Page(), doc.index, (frame.top + frame.bottom) / 2,
                           (frame.left + frame.right) / 2),
              1);

    Point corner{}, to{};
    LargeToLocal(doc.window.window, frame.top, frame.left, &corner);
    to = Point{int16_t(corner.v + 20), int16_t(corner.h + 30)};
    test_support::PlayGesture(doc.window.window, {{corner}, {to}, {to}});
    const ElementTableHandle parts = doc.Parts();
    EXPECT_EQ(Resize2DAxis(doc.window.window, doc.Page(), doc.index, frame.top, frame.left), 0);
    LargeRectRec after{};
    ASSERT_EQ(GetAPlotFrame(doc.chartId, &after), 1);
    LargePointRec released{};
    LocalToLarge(doc.window.window, to, &released);
    EXPECT_GT(after.top, frame.top + 10 * kPt) << "the dragged corner follows the mouse";
    EXPECT_NEAR(after.top, released.v, 2 * kPt);
    EXPECT_NEAR(after.left, released.h, 2 * kPt);
    EXPECT_EQ(after.bottom, frame.bottom) << "the other corner stays";
    EXPECT_EQ(after.right, frame.right);
    EXPECT_NE(doc.Parts(), parts) << "the chart was rebuilt into the new frame";
    EXPECT_NE((**GetWindowState(doc.window.window)).undo, Handle()) << "the drag can be undone";
}

// A time line's plot-frame corner dragged: the chart is shown again, its frame stays and nothing is
// recorded to undo.
TEST(ChartParts, DraggingATimeLinesPlotFrameCornerOnlyShowsTheChartAgain)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    doc.Chart().category = kChartTypeTimeLine;
    LargeRectRec frame{};
    ASSERT_EQ(GetAPlotFrame(doc.chartId, &frame), 1);
    CommitUndo(doc.window.window);
    Point corner{}, to{};
    LargeToLocal(doc.window.window, frame.top, frame.left, &corner);
    to = Point{int16_t(corner.v + 20), int16_t(corner.h + 30)};
    test_support::PlayGesture(doc.window.window, {{corner}, {to}, {to}});
    const ElementTableHandle parts = doc.Parts();
    EXPECT_EQ(Resize2DAxis(doc.window.window, doc.Page(), doc.index, frame.top, frame.left), 0);
    LargeRectRec after{};
    ASSERT_EQ(GetAPlotFrame(doc.chartId, &after), 1);
    EXPECT_TRUE(EqualLargeRect(&after, &frame)) << "the frame stays";
    EXPECT_NE(doc.Parts(), parts) << "shown again";
    EXPECT_EQ((**GetWindowState(doc.window.window)).undo, Handle()) << "nothing to undo";
}

TEST(ChartParts, GoToChartDataSelectsTheCellsOfTheSelectedPartsAsOneRectangleWhenTheyTileIt)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    doc.Click(doc.Find(kBarPart, 1, 1));
    doc.Click(doc.Find(kBarPart, 2, 1), true);   // both series: six bars over rows 1-3, columns 1-2
    Handle rects = NewHandle(0);
    EXPECT_EQ(AppendData(doc.chartId, doc.window.window, 0, rects, 0), 0);
    EXPECT_EQ(GetHandleSize(rects), 6 * 8) << "one cell per selected bar";
    const CellRect shown = doc.book.Sheet(0).selection;
    EXPECT_EQ(shown.top, 1);
    EXPECT_EQ(shown.left, 1);
    EXPECT_EQ(shown.bottom, 3);
    EXPECT_EQ(shown.right, 2);
    EXPECT_EQ(GetHandleSize(doc.book.Sheet(0).extra), 0) << "no further rectangles";
    DisposeHandle(rects);
    AppendingData = 0;
    AppendingChartID = -1;
}

TEST(ChartParts, TheGoToChartDataCommandShowsTheSelectedChartsCellsAndLeavesNoAppendRunning)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    ASSERT_EQ(GetCurrentDocumentWindow(), doc.window.window);
    doc.Click(doc.Find(kBarPart, 1, 1));
    doc.Click(doc.Find(kBarPart, 2, 1), true);
    ASSERT_EQ(GotoChartDataCheck(), 1);
    EXPECT_EQ(GotoChartDataDo(FOUR_CHAR_CODE("GTCD")), 1);
    const CellRect shown = doc.book.Sheet(0).selection;
    EXPECT_EQ(shown.top, 1);
    EXPECT_EQ(shown.left, 1);
    EXPECT_EQ(shown.bottom, 3);
    EXPECT_EQ(shown.right, 2);
    EXPECT_EQ(AppendingData, 0);
    EXPECT_EQ(AppendingChartID, -1);

    ClearSelectedChart(doc.window.window);
    EXPECT_EQ(GotoChartDataCheck(), 0) << "no chart selected";
    EXPECT_EQ(GotoChartDataDo(FOUR_CHAR_CODE("GTCD")), 0);
}

TEST(ChartParts, DraggingASelectedTickLabelMovesTheLabelsOfItsAxisInPlaceAndTheRebuildKeepsThem)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    constexpr int16_t kCategoryLabels = -43, kValueLabels = -44;
    const int16_t label = doc.Find(kCategoryLabels, 3, 1);
    ASSERT_GE(label, 0);
    doc.Click(label);
    ASSERT_TRUE(ElementAt(doc.Parts(), label)->flags & kElemFlagSelected);
    auto tops = [&](int16_t part) {
        std::vector<int32_t> out;
        ForEachLinked(doc.Parts(), [&](int16_t i) {
            if (ElementAt(doc.Parts(), i)->partId == part)
                out.push_back(ElementAt(doc.Parts(), i)->bounds.top);
        });
        return out;
    };
    const std::vector<int32_t> categories = tops(kCategoryLabels), values = tops(kValueLabels);
    const LargeRectRec b = ElementAt(doc.Parts(), label)->bounds;
    const int32_t v = (b.top + b.bottom) / 2, h = (b.left + b.right) / 2;
    Point from{};
    LargeToLocal(doc.window.window, v, h, &from);
    const ElementTableHandle parts = doc.Parts();

    // A press let go at once is a click: nothing moves and nothing is recorded.
    test_support::PlayGesture(doc.window.window, {{from}});
    EXPECT_EQ(SpecialClicks(doc.window.window, doc.Page(), parts, label, v, h, doc.Chart().category), 0);
    EXPECT_EQ(tops(kCategoryLabels), categories);
    EXPECT_EQ((**GetWindowState(doc.window.window)).undo, Handle()) << "no undo for a click";

    const Point to{int16_t(from.v + 10), from.h};
    test_support::PlayGesture(doc.window.window, {{from}, {to}, {to}});
    ASSERT_NE(SpecialClicks(doc.window.window, doc.Page(), parts, label, v, h, doc.Chart().category), 0);
    const DisplayCursorRec shown = HeadlessCurrentCursor();
    CursHandle cross = GetCursor(1002);
    ASSERT_TRUE(cross);
    EXPECT_EQ(shown.shape, DisplayCursorShape::Custom);
    EXPECT_EQ(std::memcmp(shown.data, (**cross).data, sizeof shown.data), 0) << "the drag cursor";
    EXPECT_EQ(doc.Parts(), parts) << "moved in place, not rebuilt";
    const std::vector<int32_t> moved = tops(kCategoryLabels);
    ASSERT_EQ(moved.size(), categories.size());
    const int32_t step = moved[0] - categories[0];
    EXPECT_GT(step, 0);
    for (size_t i = 0; i < moved.size(); ++i)
        EXPECT_EQ(moved[i] - categories[i], step) << "every label of the axis moves alike";
    EXPECT_EQ(tops(kValueLabels), values) << "the other axis's labels stay";
    EXPECT_GE(doc.Chart().bounds.bottom, ElementAt(parts, label)->bounds.bottom) << "the chart holds its parts";
    EXPECT_NE((**GetWindowState(doc.window.window)).undo, Handle()) << "the drag can be undone";

    // The stored offset puts the labels there again when the chart is built anew.
    ASSERT_EQ(UShowTheChart(doc.window.window, doc.chartId, 0), 1);
    EXPECT_NE(doc.Parts(), parts);
    EXPECT_EQ(tops(kCategoryLabels), moved);
}

// A spider chart drawn without areas shows lines in its legend: picking a series' symbols takes that
// series' legend lines along, and so does the replay of the pick after a rebuild.
TEST(ChartParts, ASpiderSeriesTakesItsLegendLinesAlongBeforeAndAfterARebuild)
{
    test_support::ChartElementPage page(kChartTypeSpider, {{3.0, 5.0}, {4.0, 2.0}, {6.0, 1.0}});
    ASSERT_GT(page.created, 0);
    const int16_t chartId = page.Element().series;
    ASSERT_EQ(SetFormatGlobals(chartId), noErr);
    SpiderOptionsRec options{};
    ASSERT_LE(GetFormat(kPartSpiderOptions, 0, 0, &options, sizeof options), 0);
    options.flags |= 0x40;   // no areas: outlines, and lines in the legend
    ASSERT_LE(SetFormat(kPartSpiderOptions, 0, 0, &options, sizeof options), 0);
    MakeChartFormatDirty(chartId);
    ASSERT_EQ(UShowTheChart(page.Window(), chartId, 0), 1);
    SelectChart(page.Window(), page.page, page.index);
    ClearClicks();

    auto parts = [&] { return page.Parts(); };
    auto find = [&](int16_t part, int16_t series) {
        int16_t found = -1;
        ForEachLinked(parts(), [&](int16_t i) {
            if (ElementAt(parts(), i)->partId == part && ElementAt(parts(), i)->series == series && found < 0)
                found = i;
        });
        return found;
    };
    auto selected = [&](int16_t part, int16_t series) {
        bool any = false;
        ForEachLinked(parts(), [&](int16_t i) {
            const ElementRec* e = ElementAt(parts(), i);
            any = any || (e->partId == part && e->series == series && (e->flags & kElemFlagSelected));
        });
        return any;
    };
    ASSERT_GE(find(-int16_t(kPartLegendLines), 1), 0) << "the legend shows lines";
    // The symbols of series 1 are picked (as a click on one does: matched, recorded in the click list).
    constexpr int16_t kSymbols = -21;
    const int16_t symbols = find(kSymbols, 1);
    ASSERT_GE(symbols, 0);
    ASSERT_TRUE(AddClick(parts(), symbols, 0));
    (**WindowOtherInfo(page.Window())).selPart = symbols;
    MatchSubs(page.Window(), parts(), symbols, kChartTypeSpider, chartId);
    EXPECT_TRUE(selected(kSymbols, 1));
    EXPECT_TRUE(selected(-int16_t(kPartLegendLines), 1));
    EXPECT_FALSE(selected(-int16_t(kPartLegendLines), 2)) << "only the picked series' lines";

    ASSERT_EQ(UShowTheChart(page.Window(), chartId, 0), 1);
    ReselectPieces(page.Window());
    EXPECT_TRUE(selected(kSymbols, 1));
    EXPECT_TRUE(selected(-int16_t(kPartLegendLines), 1)) << "the replay after the rebuild keeps the rule";
    EXPECT_FALSE(selected(-int16_t(kPartLegendLines), 2));
}

// A turned chart takes part clicks but shows no handles, and its selected part stays as it was.
TEST(ChartParts, ATurnedChartSelectsPartsWithoutHandlesOrASelectedPart)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    doc.Chart().rotation = 100 + 30;
    const int16_t before = doc.SelectedPart();
    doc.Click(doc.Find(kBarPart, 2, 1));
    EXPECT_EQ(doc.Selected(), (Parts{{kBarPart, 2, 1}, {kBarPart, 2, 2}, {kBarPart, 2, 3}, {kLegendBox, 2, 0}}));
    EXPECT_EQ(doc.SelectedPart(), before);
    doc.Chart().rotation = 100;   // 100 and less: not turned
    doc.Click(doc.Find(kBarPart, 1, 1));
    EXPECT_EQ(doc.SelectedPart(), doc.Find(kBarPart, 1, 1));
}

// Inside a multi-chart a click on one of its sub-charts makes that sub-chart the selected chart.
TEST(ChartParts, AClickInsideAMultiChartSelectsTheSubChartUnderIt)
{
    test_support::ChartDocument doc;
    doc.charts.SetSeriesSheet({{9.0, 10.0, 11.0, 10.0}, {10.0, 11.0, 12.0, 11.0}, {8.0, 9.0, 10.0, 9.0},
                               {10.0, 10.5, 9.5, 10.0}, {9.0, 11.0, 10.0, 10.0}});
    doc.SelectCells(CellRect{0, 0, 5, 4});
    NewChartToPlot.chartType = kChartTypeQCVariable;
    NewChartToPlot.itemId = 1000 + kChartTypeQCVariable;
    ASSERT_EQ(NewChart(0), 1);
    const ElementTableHandle page = WindowDrawingTable(doc.window.window);
    int16_t multi = -1;
    ForEachLinked(page, [&](int16_t i) {
        if (ElementAt(page, i)->type == kDrawingTypeMultiChart)
            multi = i;
    });
    ASSERT_GE(multi, 0);
    SelectChart(doc.window.window, page, multi);
    const ElementTableHandle subs(ElementAt(page, multi)->subTable);
    const int16_t second = ElementAt(subs, (*subs)->first)->next;
    ASSERT_GE(second, 0);
    const ElementRec sub = *ElementAt(subs, second);
    LargeRectRec frame{};
    ASSERT_EQ(GetAPlotFrame(sub.series, &frame), 1);
    HeadlessResetInput();
    ClickRec click{};
    click.clickCount = 1;
    ClickChart(doc.window.window, page, (frame.top + frame.bottom) / 2, (frame.left + frame.right) / 2, &click);
    OtherInfoHandle info = WindowOtherInfo(doc.window.window);
    ASSERT_TRUE(info);
    EXPECT_EQ((**info).selChartId, sub.series) << "the sub-chart is the selected chart";
    EXPECT_EQ((**info).selChartTable, Handle(subs));
    EXPECT_EQ((**info).selChartElem, second);
}

// Go To Chart Data over parts that show one cell twice (two elements of one bar) selects that cell once;
// cells that do not tile their bounding box stay separate rectangles.
TEST(ChartParts, GoToChartDataSelectsACellShownTwiceOnce)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    const ElementRec bar = *ElementAt(doc.Parts(), doc.Find(kBarPart, 1, 1));
    const int16_t copy = NewElement(doc.window.window, doc.Parts());
    ASSERT_GE(copy, 0);
    {
        ElementRec* e = ElementAt(doc.Parts(), copy);
        const int16_t next = e->next, previous = e->previous;
        *e = bar;   // a second element of the same bar (as a bar drawn in two pieces has)
        e->next = next;
        e->previous = previous;
    }
    struct Case {
        std::vector<std::tuple<int16_t, int16_t>> selected;   // bars (series, category) besides the two
        CellRect selection;
        int32_t further;
    };
    // Of two equal rectangles the later stays: the copy, made last, comes after bar (2, 3).
    for (const Case& c : {Case{{}, CellRect{1, 1, 1, 1}, 0}, Case{{{2, 3}}, CellRect{3, 2, 3, 2}, 1}}) {
        ForEachLinked(doc.Parts(), [&](int16_t i) { ElementAt(doc.Parts(), i)->flags &= ~uint32_t(kElemFlagSelected); });
        ElementAt(doc.Parts(), doc.Find(kBarPart, 1, 1))->flags |= kElemFlagSelected;
        ElementAt(doc.Parts(), copy)->flags |= kElemFlagSelected;
        for (const auto& [series, category] : c.selected)
            ElementAt(doc.Parts(), doc.Find(kBarPart, series, category))->flags |= kElemFlagSelected;
        Handle rects = NewHandle(0);
        EXPECT_EQ(AppendData(doc.chartId, doc.window.window, 0, rects, 0), 0);
        const CellRect shown = doc.book.Sheet(0).selection;
        EXPECT_EQ(shown.top, c.selection.top);
        EXPECT_EQ(shown.left, c.selection.left);
        EXPECT_EQ(shown.bottom, c.selection.bottom);
        EXPECT_EQ(shown.right, c.selection.right);
        EXPECT_EQ(GetHandleSize(doc.book.Sheet(0).extra), c.further * 8) << c.selected.size();
        if (c.further == 1 && GetHandleSize(doc.book.Sheet(0).extra) == 8) {
            CellRect other{};
            std::memcpy(&other, *doc.book.Sheet(0).extra, sizeof other);
            EXPECT_EQ(other.top, 1) << "the doubled cell once, as a further rectangle";
            EXPECT_EQ(other.left, 1);
            EXPECT_EQ(other.bottom, 1);
        }
        DisposeHandle(rects);
        AppendingData = 0;
        AppendingChartID = -1;
    }
}

// A selected axis dragged away from the plot: its offset is stored, the chart rebuilt with the axis there
// and the drag can be undone; a press let go at once drags nothing.
TEST(ChartParts, DraggingASelectedAxisRebuildsTheChartWithTheAxisMoved)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    int16_t axis = doc.Find(-kPartAxis, 1, 0);
    ASSERT_GE(axis, 0);
    doc.Click(axis);
    axis = doc.Find(-kPartAxis, 1, 0);
    ASSERT_TRUE(ElementAt(doc.Parts(), axis)->flags & kElemFlagSelected);
    CommitUndo(doc.window.window);
    const LargeRectRec line = ElementAt(doc.Parts(), axis)->defRect;
    const int32_t v = (line.top + line.bottom) / 2, h = (line.left + line.right) / 2;
    Point from{};
    LargeToLocal(doc.window.window, v, h, &from);
    const ElementTableHandle parts = doc.Parts();

    test_support::PlayGesture(doc.window.window, {{from}, {from}});
    EXPECT_EQ(SpecialClicks(doc.window.window, doc.Page(), parts, axis, v, h, doc.Chart().category), 0);
    EXPECT_EQ(doc.Parts(), parts);
    EXPECT_EQ((**GetWindowState(doc.window.window)).undo, Handle()) << "nothing moved, nothing to undo";

    const Point to{from.v, int16_t(from.h - 20)};   // axis 1 stands at the plot's left: left is away from it
    test_support::PlayGesture(doc.window.window, {{from}, {to}, {to}});
    EXPECT_NE(SpecialClicks(doc.window.window, doc.Page(), parts, axis, v, h, doc.Chart().category), 0);
    EXPECT_NE(doc.Parts(), parts) << "rebuilt";
    const int16_t moved = doc.Find(-kPartAxis, 1, 0);
    ASSERT_GE(moved, 0);
    EXPECT_LT(ElementAt(doc.Parts(), moved)->defRect.left, line.left - 10 * kPt) << "the axis moved left";
    EXPECT_NE((**GetWindowState(doc.window.window)).undo, Handle()) << "the drag can be undone";
    EXPECT_TRUE(ElementAt(doc.Parts(), moved)->flags & kElemFlagSelected) << "and stays selected";
}

// Symbols drawn many to one element: a second click on one symbol of the selected series picks that point
// out, and a colour given then is stored for that point alone.
TEST(ChartParts, ASecondClickOnOneSymbolPicksThatPointAndItsColourIsStoredForItAlone)
{
    test_support::ChartElementPage page(kChartTypeLine, {{3.0, 5.0}, {4.0, 2.0}, {6.0, 1.0}});
    ASSERT_GT(page.created, 0);
    const int16_t chartId = page.Element().series;
    Rect all{};
    GetWindowPortBounds(page.Window(), &all);
    page.chart.window.State().activeRect = all;   // the handles are drawn where the window shows the page
    SelectChart(page.Window(), page.page, page.index);
    ClearClicks();
    constexpr int16_t kSymbols = -21;
    int16_t symbols = -1;
    ForEachLinked(page.Parts(), [&](int16_t i) {
        const ElementRec* e = ElementAt(page.Parts(), i);
        if (symbols < 0 && e->partId == kSymbols && e->series == 1 && e->type == kDrawingTypeFSymbol && e->data)
            symbols = i;
    });
    ASSERT_GE(symbols, 0);
    ASSERT_GE(GetNumberOfFastSymbols(ElementAt(page.Parts(), symbols)->data), 3);
    FastSymbolRec second{};
    std::memcpy(&second, *ElementAt(page.Parts(), symbols)->data + kFastSymbolHeaderSize + sizeof second, sizeof second);
    auto click = [&](LargePointRec at) {
        HeadlessResetInput();
        ClickRec c{};
        c.clickCount = 1;
        ClickChart(page.Window(), page.page, at.v, at.h, &c);
    };
    click(second.centre);
    ASSERT_TRUE(ElementAt(page.Parts(), symbols)->flags & kElemFlagSelected) << "the series first";
    EXPECT_EQ(ExceptionFlag, 0);
    click(second.centre);
    EXPECT_EQ(ExceptionFlag, 1) << "then its point";
    EXPECT_TRUE(ElementAt(page.Parts(), symbols)->flags & kElemFlagException);
    EXPECT_EQ(ElementAt(page.Parts(), symbols)->polyOffset, 2) << "the second symbol was picked";

    // Symbols carry text attributes: their colour is the text colour.
    AttribChangeRec colour{};
    colour.window = page.Window();
    colour.mask = kAttrIsText | kAttrTextColor;
    colour.text.color = 9;
    EXPECT_EQ(ChangeChartTable(page.Window(), &page.Element(), &colour, 1), 1);
    ASSERT_EQ(SetFormatGlobals(chartId), noErr);
    SymbolRec series{}, point{}, other{};
    ASSERT_LE(GetFormat(kSymbols, 1, 0, &series, sizeof series), 0);
    ASSERT_LE(GetFormat(kSymbols, 1, second.point, &point, sizeof point), 0);
    ASSERT_LE(GetFormat(kSymbols, 1, second.point == 1 ? 2 : 1, &other, sizeof other), 0);
    EXPECT_EQ(point.text.color, 9) << "the picked point has a format of its own";
    EXPECT_NE(series.text.color, 9) << "the series keeps its colour";
    EXPECT_EQ(std::memcmp(&other, &series, sizeof other), 0) << "another point reads the series' format";
}

TEST(ChartParts, MovingTheLegendKeepsItsSizeAndMovesItsEntriesInPlace)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    const int16_t frame = doc.Find(41, 0, 0);
    ASSERT_GE(frame, 0);
    // An unselected part is not dragged: the click selects it.
    EXPECT_EQ(SpecialClicks(doc.window.window, doc.Page(), doc.Parts(), frame, 0, 0, doc.Chart().category), 0);
    doc.Click(frame);
    ASSERT_TRUE(ElementAt(doc.Parts(), frame)->flags & kElemFlagSelected);

    const LargeRectRec legend = ElementAt(doc.Parts(), frame)->defRect;
    const LargeRectRec box = ElementAt(doc.Parts(), doc.Find(kLegendBox, 2, 0))->bounds;
    const int32_t v = (legend.top + legend.bottom) / 2, h = (legend.left + legend.right) / 2;
    Point from{}, to{};
    LargeToLocal(doc.window.window, v, h, &from);
    to = Point{int16_t(from.v + 12), int16_t(from.h + 8)};
    test_support::PlayGesture(doc.window.window, {{from}, {to}, {to}});
    const ElementTableHandle parts = doc.Parts();
    EXPECT_NE(SpecialClicks(doc.window.window, doc.Page(), parts, frame, v, h, doc.Chart().category), 0);
    EXPECT_EQ(doc.Parts(), parts) << "moved in place, not rebuilt";
    const LargeRectRec moved = ElementAt(parts, frame)->defRect;
    const LargeRectRec boxMoved = ElementAt(parts, doc.Find(kLegendBox, 2, 0))->bounds;
    EXPECT_GT(moved.top, legend.top);
    EXPECT_EQ(moved.bottom - moved.top, legend.bottom - legend.top) << "same size";
    EXPECT_EQ(boxMoved.top - box.top, moved.top - legend.top) << "its boxes move with it";
    EXPECT_EQ(boxMoved.left - box.left, moved.left - legend.left);

    // The stored legend frame holds the new place: a rebuild puts the legend there.
    ASSERT_EQ(UShowTheChart(doc.window.window, doc.chartId, 0), 1);
    const LargeRectRec rebuilt = ElementAt(doc.Parts(), doc.Find(41, 0, 0))->defRect;
    EXPECT_EQ(rebuilt.top, moved.top);
    EXPECT_EQ(rebuilt.left, moved.left);
}

}  // namespace

namespace {

// A fill colour given to a whole chart repaints a bar chart in place but rebuilds a pie, whose slices take
// their colours at the build.
TEST(ChartParts, AWholeChartFillRebuildsAPieButRepaintsColumns)
{
    struct Case {
        int16_t type;
        bool rebuilt;
    };
    for (const Case& c : {Case{kChartTypeColumn, false}, Case{kChartTypePie, true}}) {
        test_support::ChartElementPage page(c.type, {{3.0, 5.0}, {4.0, 2.0}, {6.0, 1.0}});
        ASSERT_GT(page.created, 0);
        (**WindowOtherInfo(page.Window())).selPart = -1;   // no part selected: the change is the chart's
        const ElementTableHandle parts = page.Parts();
        AttribChangeRec fill{};
        fill.window = page.Window();
        fill.mask = kAttrFillForeColor;
        fill.graphic.fillColor = 5;
        EXPECT_EQ(ChangeChartTable(page.Window(), &page.Element(), &fill, 0), 1);
        EXPECT_EQ(page.Parts() != parts, c.rebuilt) << c.type;
    }
}

}  // namespace

namespace {

// The window-local point of a large point of the chart's window.
Point LocalOf(DocWindow window, int32_t v, int32_t h)
{
    Point p{};
    LargeToLocal(window, v, h, &p);
    return p;
}

Point Moved(Point p, int dv, int dh) { return Point{int16_t(p.v + dv), int16_t(p.h + dh)}; }

int16_t FindAbs(const ElementTableHandle parts, int16_t part, int16_t series = -1)
{
    int16_t found = -1;
    ForEachLinked(parts, [&](int16_t i) {
        const ElementRec* e = ElementAt(parts, i);
        if (found < 0 && std::abs(e->partId) == part && (series < 0 || e->series == series))
            found = i;
    });
    return found;
}

LargePointRec Centre(const LargeRectRec& r) { return {(r.top + r.bottom) / 2, (r.left + r.right) / 2}; }

// A press on a corner handle of the selected legend resizes its frame: the new frame is stored and the chart
// rebuilt; a press released where it began changes nothing.
TEST(ChartParts, ResizingTheLegendFromAHandleStoresItsNewFrameAndRebuilds)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    const int16_t frame = doc.Find(41, 0, 0);
    ASSERT_GE(frame, 0);
    doc.Click(frame);
    const LargeRectRec bounds = ElementAt(doc.Parts(), frame)->bounds;
    const LargeRectRec legend = ElementAt(doc.Parts(), frame)->defRect;
    const DocWindow w = doc.window.window;
    const Point corner = LocalOf(w, bounds.bottom, bounds.right);
    LargePointRec press{};
    LocalToLarge(w, corner, &press);   // the press as the mouse gives it: on the pixel grid

    test_support::PlayGesture(w, {{corner}, {corner}});
    ElementTableHandle parts = doc.Parts();
    EXPECT_EQ(SpecialClicks(w, doc.Page(), parts, frame, press.v, press.h, doc.Chart().category), 0);
    EXPECT_EQ(doc.Parts(), parts) << "no move: nothing rebuilt";

    test_support::PlayGesture(w, {{corner}, {Moved(corner, 20, 30)}, {Moved(corner, 20, 30)}});
    EXPECT_NE(SpecialClicks(w, doc.Page(), parts, frame, press.v, press.h, doc.Chart().category), 0);
    EXPECT_NE(doc.Parts(), parts) << "a resized legend rebuilds the chart";
    const LargeRectRec now = ElementAt(doc.Parts(), doc.Find(41, 0, 0))->defRect;
    EXPECT_EQ(now.top, legend.top) << "the corner opposite the dragged one stays";
    EXPECT_EQ(now.left, legend.left);
    EXPECT_NEAR(double(now.right - now.left), double(legend.right - legend.left) + QDtoLCS(w, 30), 256.0);
    EXPECT_NEAR(double(now.bottom - now.top), double(legend.bottom - legend.top) + QDtoLCS(w, 20), 256.0);
}

// A selected pie slice dragged away from the pie's centre is pulled out: its explode distance is stored and
// the rebuilt slice lies further out; a drag towards the centre stops where the slice sits in the pie.
TEST(ChartParts, DraggingAPieSliceOutwardExplodesItAndTheRebuildShowsItPulledOut)
{
    SelectedChartDoc doc(kChartTypePie);
    ASSERT_GE(doc.index, 0);
    const DocWindow w = doc.window.window;
    const int16_t slice = FindAbs(doc.Parts(), kPartPieTopFace33, 2);
    ASSERT_GE(slice, 0);
    doc.Click(slice);
    ASSERT_TRUE(ElementAt(doc.Parts(), slice)->flags & kElemFlagSelected);
    const LargeRectRec plot = theChart.plotFrame;
    const LargePointRec pie = Centre(plot);
    const LargePointRec at = Centre(ElementAt(doc.Parts(), slice)->bounds);
    const double dv = double(at.v) - pie.v, dh = double(at.h) - pie.h;
    const double length = std::sqrt(dv * dv + dh * dh);
    ASSERT_GT(length, 0.0);
    auto distance = [&](const LargePointRec& p) { return std::hypot(double(p.v) - pie.v, double(p.h) - pie.h); };

    // Towards the centre: the slice cannot move in past where it sits.
    const Point from = LocalOf(w, at.v, at.h);
    const Point inward = Moved(from, int(-30 * dv / length), int(-30 * dh / length));
    test_support::PlayGesture(w, {{from}, {inward}, {inward}});
    SetFormatGlobals(doc.chartId);
    ElementTableHandle parts = doc.Parts();
    LargePointRec press{};
    LocalToLarge(w, from, &press);
    SpecialClicks(w, doc.Page(), parts, slice, press.v, press.h, doc.Chart().category);
    PieTopFaceRec face{};
    SetFormatGlobals(doc.chartId);
    ASSERT_LE(GetFormat(int16_t(-kPartPieTopFace33), 2, 0, &face, sizeof face), 0);
    EXPECT_EQ(face.explode, 0);

    const int16_t again = FindAbs(doc.Parts(), kPartPieTopFace33, 2);
    doc.Click(again);
    const LargePointRec start = Centre(ElementAt(doc.Parts(), again)->bounds);
    const Point out = Moved(LocalOf(w, start.v, start.h), int(40 * dv / length), int(40 * dh / length));
    test_support::PlayGesture(w, {{LocalOf(w, start.v, start.h)}, {out}, {out}});
    SetFormatGlobals(doc.chartId);
    parts = doc.Parts();
    LocalToLarge(w, LocalOf(w, start.v, start.h), &press);
    EXPECT_NE(SpecialClicks(w, doc.Page(), parts, again, press.v, press.h, doc.Chart().category), 0);
    EXPECT_NE(doc.Parts(), parts) << "rebuilt";
    SetFormatGlobals(doc.chartId);
    ASSERT_LE(GetFormat(int16_t(-kPartPieTopFace33), 2, 0, &face, sizeof face), 0);
    EXPECT_GT(face.explode, 0);
    const int16_t pulled = FindAbs(doc.Parts(), kPartPieTopFace33, 2);
    ASSERT_GE(pulled, 0);
    EXPECT_GT(distance(Centre(ElementAt(doc.Parts(), pulled)->bounds)), distance(start) + QDtoLCS(w, 10));
    const int16_t other = FindAbs(doc.Parts(), kPartPieTopFace33, 1);
    ASSERT_GE(other, 0);
    SetFormatGlobals(doc.chartId);
    ASSERT_LE(GetFormat(int16_t(-kPartPieTopFace33), 1, 0, &face, sizeof face), 0);
    EXPECT_EQ(face.explode, 0) << "the other slices stay in";
}

}  // namespace
namespace {

// The target frame of a multi-pie chart, dragged by a corner handle, becomes the frame every pie is fitted
// to: the pies stop sizing themselves and the rebuilt frames take the new size.
TEST(ChartParts, ResizingAMultiPieTargetFrameRefitsThePies)
{
    SelectedChartDoc doc(kChartTypeMultiPie);
    ASSERT_GE(doc.index, 0);
    const DocWindow w = doc.window.window;
    const int16_t frame = FindAbs(doc.Parts(), kPartTargetFrame);
    ASSERT_GE(frame, 0);
    ElementAt(doc.Parts(), frame)->flags |= kElemFlagSelected;   // the pie over the frame takes a click
    const LargeRectRec before = ElementAt(doc.Parts(), frame)->defRect;
    const Point corner = LocalOf(w, before.bottom, before.right);
    LargePointRec press{};
    LocalToLarge(w, corner, &press);
    test_support::PlayGesture(w, {{corner}, {Moved(corner, 16, 16)}, {Moved(corner, 16, 16)}});
    SetFormatGlobals(doc.chartId);
    const ElementTableHandle parts = doc.Parts();
    EXPECT_NE(SpecialClicks(w, doc.Page(), parts, frame, press.v, press.h, doc.Chart().category), 0);
    EXPECT_NE(doc.Parts(), parts) << "rebuilt";
    const int16_t after = FindAbs(doc.Parts(), kPartTargetFrame);
    ASSERT_GE(after, 0);
    const LargeRectRec now = ElementAt(doc.Parts(), after)->defRect;
    EXPECT_GT(now.right - now.left, before.right - before.left);
}

}  // namespace

namespace {

constexpr int16_t kLegendOK = 1, kLegendCancel = 2, kShowLegendBox = 6;

// A double click on a legend entry opens the legend options. Unticking "Show legend" and OK rebuilds the
// chart without its legend, the change undoable; OK with nothing touched, or Cancel after a change, leave
// the chart as it was and no undo behind.
TEST(ChartParts, TheLegendOptionsOpenedByADoubleClickHideTheLegendOnlyWhenConfirmed)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    const DocWindow w = doc.window.window;
    auto pending = [&] { return (**GetWindowState(w)).undo != Handle(); };
    ASSERT_GE(doc.Find(kLegendBox, 1, 0), 0);
    CommitUndo(w);
    HeadlessResetModalScripts();

    struct Case {
        std::vector<int16_t> clicks;
        bool hidden;
        const char* why;
    };
    const Case cases[] = {
        {{kLegendOK}, false, "OK with nothing touched"},
        {{kShowLegendBox, kLegendCancel}, false, "a change cancelled"},
        {{kShowLegendBox, kShowLegendBox, kLegendOK}, false, "a change taken back before OK"},
        {{kShowLegendBox, kLegendOK}, true, "the legend switched off"},
    };
    for (const Case& c : cases) {
        HeadlessModal script;
        for (int16_t item : c.clicks)
            script.ClickItem(item);
        HeadlessScriptModal(script);
        const ElementTableHandle parts = doc.Parts();
        EXPECT_EQ(DoubleClickedPiece(w, parts, doc.Find(kLegendBox, 1, 0)), 1) << c.why;
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u) << c.why;
        EXPECT_EQ(doc.Parts() != parts, c.hidden) << c.why << ": rebuilt only when changed";
        EXPECT_EQ(pending(), c.hidden) << c.why << ": the undo stays only for a change";
        EXPECT_EQ(doc.Find(41, 0, 0) < 0, c.hidden) << c.why;
    }
    const std::vector<HeadlessModalOpening> log = HeadlessModalLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().title, "Legend");
    SetFormatGlobals(doc.chartId);
    EXPECT_TRUE(theGeneral.flags & kGeneralFlagNoLegend);

    // The undo puts the legend back.
    EXPECT_TRUE(UndoItemDo(w));
    EXPECT_GE(doc.Find(41, 0, 0), 0);
}

// The sample width typed (whole points) is stored in 1/256 point; Show rebuilds the chart at once, and a Cancel
// after Show puts the old format back and has the chart rebuilt from it.
TEST(ChartParts, TheLegendOptionsStoreTheSampleSizeAndShowThenCancelRestoresTheChart)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    const DocWindow w = doc.window.window;
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().Type("40").ClickItem(kLegendOK));
    EXPECT_EQ(DoubleClickedPiece(w, doc.Parts(), doc.Find(kLegendBox, 1, 0)), 1);
    LegendInfoRec legend{};
    SetFormatGlobals(doc.chartId);
    ASSERT_LE(GetFormat(kPartLegendInfo96, 0, 0, &legend, sizeof legend), 0);
    EXPECT_EQ(+legend.keyWidth, 40 * 256);

    HeadlessScriptModal(HeadlessModal().ClickItem(kShowLegendBox).ClickItem(3).ClickItem(kLegendCancel));
    const ElementTableHandle parts = doc.Parts();
    EXPECT_EQ(DoubleClickedPiece(w, parts, doc.Find(kLegendBox, 1, 0)), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    EXPECT_NE(doc.Parts(), parts) << "rebuilt from the restored format";
    EXPECT_GE(doc.Find(41, 0, 0), 0) << "the legend is back";
    SetFormatGlobals(doc.chartId);
    EXPECT_FALSE(theGeneral.flags & kGeneralFlagNoLegend);
}

TEST(ChartParts, ALegendEntryStandsForThePartOfItsChartType)
{
    struct Case {
        int16_t type, legend, want;
    };
    const Case cases[] = {{41, 38, -24}, {41, -38, -24}, {46, 289, -274}, {45, 289, 0}, {12, 39, 8},
                          {1, 38, -11},  {11, 38, -33},  {10, 40, -66},   {75, 88, -21}, {1, 40, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(LegendToChartID(c.type, c.legend), c.want) << c.type << " " << c.legend;
}

}  // namespace

namespace {

// The show values dialog of a column chart: choosing a place for the labels and OK stores it in the bar
// labels' record and switches the labels on, and the rebuilt chart shows them; a double click on a label
// opens the dialog again, where the last place (movable labels) is stored as 20; OK with nothing touched
// answers 0.
TEST(ChartParts, TheShowValuesDialogPlacesTheLabelsOfAColumnChart)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    const DocWindow w = doc.window.window;
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(5, 2).ClickItem(1));
    EXPECT_EQ(ShowValuesDialog(0, w, 0), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    ASSERT_FALSE(HeadlessModalLog().empty());
    EXPECT_EQ(HeadlessModalLog().back().title, "Show Values");
    SetFormatGlobals(doc.chartId);
    ShowValuesRec record{};
    ASSERT_LE(GetFormat(kPartBarLabels, 0, 0, &record, sizeof record), 0);
    EXPECT_EQ(record.position, 2);
    EXPECT_TRUE(record.flags & 0x4) << "the place was changed here";
    EXPECT_TRUE(theGeneral.flags & kGeneralFlagShowValues);

    ASSERT_EQ(UShowTheChart(w, doc.chartId, 0), 1);
    ReselectPieces(w);
    int16_t label = -1;
    ForEachLinked(doc.Parts(), [&](int16_t i) {
        const int16_t p = int16_t(std::abs(ElementAt(doc.Parts(), i)->partId));
        if (label < 0 && (p == 45 || p == 70))
            label = i;
    });
    ASSERT_GE(label, 0) << "the rebuilt chart shows its values";

    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(5, 6).ClickItem(1));
    EXPECT_EQ(DoubleClickedPiece(w, doc.Parts(), label), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    SetFormatGlobals(doc.chartId);
    ASSERT_LE(GetFormat(kPartBarLabels, 0, 0, &record, sizeof record), 0);
    EXPECT_EQ(record.position, 20) << "the last place: movable labels";

    const ElementTableHandle parts = doc.Parts();
    HeadlessScriptModal(HeadlessModal().ClickItem(1));
    EXPECT_EQ(ShowValuesDialog(0, w, 0), 0) << "nothing changed";
    EXPECT_EQ(doc.Parts(), parts);
    SetFormatGlobals(doc.chartId);
    ASSERT_LE(GetFormat(kPartBarLabels, 0, 0, &record, sizeof record), 0);
    EXPECT_EQ(record.position, 20);
}

}  // namespace

namespace {

// A double click on an axis's tick labels opens the label options of that axis: the title typed and a
// rotation chosen are stored for the axis and the rebuilt chart shows the title; labels switched off are
// stored as hidden.
TEST(ChartParts, TheLabelOptionsGiveAnAxisItsTitleAndTurnItsLabels)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    const DocWindow w = doc.window.window;
    int16_t labels = -1;
    ForEachLinked(doc.Parts(), [&](int16_t i) {
        const ElementRec* e = ElementAt(doc.Parts(), i);
        if (labels < 0 && (std::abs(e->partId) == 43 || std::abs(e->partId) == 44))
            labels = i;
    });
    ASSERT_GE(labels, 0);
    const int16_t axis = ElementAt(doc.Parts(), labels)->series;
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().Type("Sales").ChoosePopupItem(8, 2).ClickItem(1));
    EXPECT_EQ(DoubleClickedPiece(w, doc.Parts(), labels), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    SetFormatGlobals(doc.chartId);
    AxisTitlesRec title{};
    ASSERT_LE(GetFormat(int16_t(-kPartAxisTitles42), axis, 0, &title, sizeof title), 0);
    EXPECT_STREQ(title.title, "Sales");
    LabelInfoRec info{};
    ASSERT_LE(GetFormat(int16_t(-kPartLabelInfo), axis, 0, &info, sizeof info), 0);
    EXPECT_EQ(info.labelRotation, 2) << "a quarter turn";
    bool shown = false;
    ForEachLinked(doc.Parts(), [&](int16_t i) {
        const ElementRec* e = ElementAt(doc.Parts(), i);
        shown = shown || (std::abs(e->partId) == kPartAxisTitles42 && e->series == axis);
    });
    EXPECT_TRUE(shown) << "the rebuilt chart shows the title";

    int16_t again = -1;
    ForEachLinked(doc.Parts(), [&](int16_t i) {
        const ElementRec* e = ElementAt(doc.Parts(), i);
        if (again < 0 && (std::abs(e->partId) == 43 || std::abs(e->partId) == 44) && e->series == axis)
            again = i;
    });
    ASSERT_GE(again, 0);
    HeadlessScriptModal(HeadlessModal().ClickItem(16).ClickItem(1));
    EXPECT_EQ(DoubleClickedPiece(w, doc.Parts(), again), 1);
    SetFormatGlobals(doc.chartId);
    ASSERT_LE(GetFormat(int16_t(-kPartLabelInfo), axis, 0, &info, sizeof info), 0);
    EXPECT_EQ(info.labelRotation, 6) << "hidden";
    ASSERT_LE(GetFormat(int16_t(-kPartAxisTitles42), axis, 0, &title, sizeof title), 0);
    EXPECT_STREQ(title.title, "Sales") << "the title kept";
}

}  // namespace

namespace {

// The axis dialogs' titles name the axis: on a column chart the category axis (1) and the value axis on the
// second side (2), for the ticks, labels and axis dialogs; a spider chart's label options have none.
TEST(ChartParts, TheAxisDialogTitleNamesTheAxisOfTheChart)
{
    struct Case {
        int16_t type, axis, kind, want;
    };
    const Case cases[] = {
        {kChartTypeColumn, 2, kAxisDialogTicksGrids, 38}, {kChartTypeColumn, 2, kAxisDialogLabels, 63},
        {kChartTypeColumn, 2, kAxisDialogAxis, 7},        {kChartTypeColumn, 3, kAxisDialogLabels, 46},
        {kChartTypeSpider, 1, kAxisDialogLabels, 0},      {kChartTypeSpider, 1, kAxisDialogAxis, 10},
    };
    for (const Case& c : cases) {
        SelectedChartDoc doc(c.type);
        ASSERT_GE(doc.index, 0);
        gl_currentLevel = kDialogLevelChart;
        EXPECT_EQ(FindTitleIndex(c.axis, doc.window.window, c.kind), c.want) << c.type << " " << c.axis << " " << c.kind;
    }
}

}  // namespace

namespace {

// A double click on a spider chart's spoke labels opens the spider label options; a rotation chosen for the
// value labels is stored in their record, the others keep theirs.
TEST(ChartParts, TheSpiderLabelOptionsTurnOneLabelSet)
{
    SelectedChartDoc doc(kChartTypeSpider);
    ASSERT_GE(doc.index, 0);
    const DocWindow w = doc.window.window;
    int16_t label = -1;
    ForEachLinked(doc.Parts(), [&](int16_t i) {
        const int16_t p = int16_t(std::abs(ElementAt(doc.Parts(), i)->partId));
        if (label < 0 && (p == 216 || p == 217 || p == 221))
            label = i;
    });
    ASSERT_GE(label, 0) << "the spider chart labels its spokes";
    SetFormatGlobals(doc.chartId);
    ShowValuesRec before{};
    ASSERT_LE(GetFormat(-217, 1, 0, &before, sizeof before), 0);
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(5, 4).ClickItem(1));
    EXPECT_EQ(DoubleClickedPiece(w, doc.Parts(), label), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    EXPECT_EQ(HeadlessModalLog().back().title, "Spider Labels");
    SetFormatGlobals(doc.chartId);
    ShowValuesRec values{}, spokes{};
    ASSERT_LE(GetFormat(-216, 1, 0, &values, sizeof values), 0);
    ASSERT_LE(GetFormat(-217, 1, 0, &spokes, sizeof spokes), 0);
    EXPECT_EQ(values.rotation, 4);
    EXPECT_EQ(spokes.rotation, before.rotation);
}

}  // namespace
namespace {

// The sample bubble of a bubble chart's size legend, dragged by a corner handle, sets the largest bubble's
// size: the new size is stored in the bubble options and the chart rebuilt.
TEST(ChartParts, ResizingTheSampleBubbleSetsTheLargestBubbleSize)
{
    test_support::ChartDocument doc;
    doc.charts.SetSeriesSheet({{1, 2, 3}, {3, 4, 5}, {5, 6, 2}});
    doc.SelectCells(CellRect{0, 0, 3, 3});
    NewChartToPlot.chartType = kChartTypeBubble;
    NewChartToPlot.itemId = 1000 + kChartTypeBubble;
    ASSERT_EQ(NewChart(0), 1);
    const DocWindow w = doc.window.window;
    const ElementTableHandle page = WindowDrawingTable(w);
    int16_t chart = -1;
    ForEachLinked(page, [&](int16_t i) { if (IsItAChart(ElementAt(page, i)->type)) chart = i; });
    ASSERT_GE(chart, 0);
    const int16_t chartId = ElementAt(page, chart)->series;
    // The size legend shows sample bubbles.
    ASSERT_EQ(SetFormatGlobals(chartId), noErr);
    BubbleOptionsRec options{};
    ASSERT_LE(GetFormat(kPartBubbleOptions, 0, 0, &options, sizeof options), 0);
    options.legendFlags |= kSizeLegendBubbles;
    ASSERT_LE(SetFormat(kPartBubbleOptions, 0, 0, &options, sizeof options), 0);
    ASSERT_EQ(UShowTheChart(w, chartId, 0), 1);
    SelectChart(w, page, chart);
    ElementTableHandle parts(ElementAt(page, chart)->subTable);
    SetFormatGlobals(chartId);
    const int16_t sample = FindAbs(parts, 236, GetBigBubSeries());
    ASSERT_GE(sample, 0);
    ElementAt(parts, sample)->flags |= kElemFlagSelected;
    ASSERT_LE(GetFormat(kPartBubbleOptions, 0, 0, &options, sizeof options), 0);
    const int32_t before = options.maxBubbleSize;

    const LargeRectRec bounds = ElementAt(parts, sample)->bounds;
    const Point corner = LocalOf(w, bounds.bottom, bounds.right);
    LargePointRec press{};
    LocalToLarge(w, corner, &press);
    test_support::PlayGesture(w, {{corner}, {Moved(corner, 10, 30)}, {Moved(corner, 10, 30)}});
    EXPECT_NE(SpecialClicks(w, page, parts, sample, press.v, press.h, ElementAt(page, chart)->category), 0);
    EXPECT_NE(ElementTableHandle(ElementAt(page, chart)->subTable), parts) << "rebuilt";
    SetFormatGlobals(chartId);
    ASSERT_LE(GetFormat(kPartBubbleOptions, 0, 0, &options, sizeof options), 0);
    EXPECT_GT(options.maxBubbleSize, before);
}

}  // namespace

namespace {

// The option dialogs edit the window's selected chart, whichever chart the engine worked on last.
TEST(ChartParts, AnOptionDialogEditsTheSelectedChartNotTheLastOneBuilt)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    const DocWindow w = doc.window.window;
    ASSERT_EQ(NewChart(0), 1);   // a second chart of the same cells
    int16_t other = -1;
    ForEachLinked(WindowDrawingTable(w), [&](int16_t i) {
        const ElementRec* e = ElementAt(WindowDrawingTable(w), i);
        if (IsItAChart(e->type) && e->series != doc.chartId)
            other = e->series;
    });
    ASSERT_GT(other, 0);
    doc.page = WindowDrawingTable(w);
    SelectChart(w, doc.Page(), doc.index);
    ASSERT_EQ(SetFormatGlobals(other), noErr);
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().ClickItem(kShowLegendBox).ClickItem(kLegendOK));
    EXPECT_EQ(LegendOptionsDialog(0, w, 0), 1);
    ASSERT_EQ(SetFormatGlobals(doc.chartId), noErr);
    EXPECT_TRUE(theGeneral.flags & kGeneralFlagNoLegend) << "the selected chart";
    ASSERT_EQ(SetFormatGlobals(other), noErr);
    EXPECT_FALSE(theGeneral.flags & kGeneralFlagNoLegend) << "the other chart is left alone";
}

}  // namespace

namespace {

// A double click on the grid lines of the value axis opens its ticks and grids: ticks across the axis, a
// longer major tick and the minor grid lines switched on are stored for that axis, and the rebuilt chart
// draws the minor grid.
TEST(ChartParts, TheTicksAndGridsDialogSetsTheTicksAndGridsOfTheValueAxis)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    const DocWindow w = doc.window.window;
    const int16_t grid = FindAbs(doc.Parts(), kPartGridTick3);
    ASSERT_GE(grid, 0) << "the column chart draws major grid lines";
    const int16_t axis = ElementAt(doc.Parts(), grid)->series;
    auto minorGrid = [&] { return FindAbs(doc.Parts(), kPartGridTick4, axis) >= 0; };
    ASSERT_FALSE(minorGrid());
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().Type("10").ChoosePopupItem(5, 3).ClickItem(13).ClickItem(1));
    EXPECT_EQ(DoubleClickedPiece(w, doc.Parts(), grid), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    SetFormatGlobals(doc.chartId);
    GridTickRec ticks{}, minor{};
    ASSERT_LE(GetFormat(-kPartGridTick5, axis, 0, &ticks, sizeof ticks), 0);
    ASSERT_LE(GetFormat(-kPartGridTick4, axis, 0, &minor, sizeof minor), 0);
    EXPECT_EQ(+ticks.style, 7u) << "across the axis";
    EXPECT_TRUE(minor.style & 0x8);
    TickLengthRec lengths{};
    ASSERT_LE(GetFormat(-kPartTickLength, axis, 0, &lengths, sizeof lengths), 0);
    EXPECT_EQ(lengths.major, 10 * 256);
    EXPECT_TRUE(minorGrid()) << "the rebuilt chart draws the minor grid";

    // Lengths show in whole points: 2.5 points opens as 2 and, left alone, is stored back whole; stepped up
    // once it is 3 points.
    lengths.major = 640;
    ASSERT_LE(SetFormat(-kPartTickLength, axis, 0, &lengths, sizeof lengths), 0);
    HeadlessScriptModal(HeadlessModal().ClickItem(1));
    ValueTicksGridsDialog(axis, 0, w);
    SetFormatGlobals(doc.chartId);
    ASSERT_LE(GetFormat(-kPartTickLength, axis, 0, &lengths, sizeof lengths), 0);
    EXPECT_EQ(lengths.major, 640);
    HeadlessScriptModal(HeadlessModal().Key(kVK_UpArrow).ClickItem(1));
    ValueTicksGridsDialog(axis, 0, w);
    SetFormatGlobals(doc.chartId);
    ASSERT_LE(GetFormat(-kPartTickLength, axis, 0, &lengths, sizeof lengths), 0);
    EXPECT_EQ(lengths.major, 3 * 256) << "the arrow key stepped the focused counter";
}

}  // namespace

namespace {

std::string Pascal(const unsigned char* s) { return std::string(reinterpret_cast<const char*>(s + 1), s[0]); }

// A spider chart's axis dialogs name the spoke's category before their title; a name too wide for the dialog
// is cut, marked as cut, until the title fits.
TEST(ChartParts, ASpiderAxisDialogTitleNamesTheSpokesCategory)
{
    SelectedChartDoc doc(kChartTypeSpider);
    ASSERT_GE(doc.index, 0);
    ASSERT_EQ(SetFormatGlobals(doc.chartId), noErr);
    int16_t count = 0;
    Handle names = SpiderCats(&count);
    ASSERT_TRUE(names);
    ASSERT_GE(count, 2);
    const std::string first(*names), second(*names + first.size() + 1);
    DisposeHandle(names);

    const unsigned char title[] = "\x05Ticks";
    unsigned char out[256] = {};
    gl_currentOrientation = 2;
    SpiderDialogTitle(title, 6, 600, out);
    EXPECT_EQ(Pascal(out), second + " Ticks");

    gl_currentOrientation = 1;
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().ClickItem(2));
    ValueTicksGridsDialog(1, 0, doc.window.window);
    ASSERT_FALSE(HeadlessModalLog().empty());
    EXPECT_EQ(HeadlessModalLog().back().title.rfind(first + " ", 0), 0u) << HeadlessModalLog().back().title;

    // Too narrow for any of the name: it is cut to nothing, marked as cut; the title itself stays.
    SpiderDialogTitle(title, 6, 41, out);
    EXPECT_EQ(Pascal(out), "\xE2\x80\xA6 Ticks");
}

}  // namespace

namespace {

constexpr int16_t kAxisOK = 1, kAxisCancel = 2, kAxisShow = 3;

AxisRec StoredAxis(int16_t chartId, int16_t number)
{
    SetFormatGlobals(chartId);
    AxisRec axis{};
    EXPECT_LE(GetFormat(-kPartAxis, number, 0, &axis, sizeof axis), 0);
    return axis;
}

// A double click on the value axis opens its scaling: a minimum typed (its automatic box goes off by
// itself) and OK rebuild the chart from that minimum, undoably; Show then Cancel leaves the chart as it was;
// the logarithmic scale chosen rescales the axis with every value automatic.
TEST(ChartParts, TheValueAxisDialogSetsTheMinimumAndTheScaleOfTheAxis)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    const DocWindow w = doc.window.window;
    auto pending = [&] { return (**GetWindowState(w)).undo != Handle(); };
    const AxisRec before = StoredAxis(doc.chartId, 1);
    ASSERT_TRUE(before.flags & kAxisFlagAutoAlpha);
    CommitUndo(w);
    HeadlessResetModalScripts();

    HeadlessScriptModal(HeadlessModal().Type("-50").ClickItem(kAxisShow).ClickItem(kAxisCancel));
    const ElementTableHandle shown = doc.Parts();
    EXPECT_EQ(DoubleClickedPiece(w, shown, doc.Find(-kPartAxis, 1, 0)), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    AxisRec axis = StoredAxis(doc.chartId, 1);
    EXPECT_EQ(+axis.alpha.value, +before.alpha.value) << "the cancel put the old scale back";
    EXPECT_TRUE(axis.flags & kAxisFlagAutoAlpha);
    EXPECT_NE(doc.Parts(), shown) << "and the chart was rebuilt from it";

    HeadlessScriptModal(HeadlessModal().Type("-50").ClickItem(kAxisOK));
    const ElementTableHandle parts = doc.Parts();
    EXPECT_EQ(DoubleClickedPiece(w, parts, doc.Find(-kPartAxis, 1, 0)), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    ASSERT_FALSE(HeadlessModalLog().empty());
    EXPECT_EQ(HeadlessModalLog().back().title, "Value Axis");
    axis = StoredAxis(doc.chartId, 1);
    EXPECT_FALSE(axis.flags & kAxisFlagAutoAlpha) << "typing took the minimum off automatic";
    EXPECT_EQ(+axis.alpha.value, -50);
    EXPECT_EQ(+axis.unreversedAlpha.value, -50);
    EXPECT_NE(doc.Parts(), parts) << "rebuilt";
    EXPECT_TRUE(pending());
    // The rebuilt axis runs from -50: the same bar takes a smaller share of the plot's height.
    auto barHeight = [&] {
        const LargeRectRec b = ElementAt(doc.Parts(), doc.Find(kBarPart, 1, 1))->bounds;
        return b.bottom - b.top;
    };
    const int32_t withMinimum = barHeight();

    EXPECT_TRUE(UndoItemDo(w));
    EXPECT_EQ(+StoredAxis(doc.chartId, 1).alpha.value, +before.alpha.value) << "the undo brings the old scale back";
    EXPECT_GT(barHeight(), withMinimum) << "and the bar its old height";

    HeadlessScriptModal(HeadlessModal().ClickItem(20).ClickItem(kAxisOK));
    EXPECT_EQ(DoubleClickedPiece(w, doc.Parts(), doc.Find(-kPartAxis, 1, 0)), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    axis = StoredAxis(doc.chartId, 1);
    EXPECT_TRUE(axis.flags & kAxisFlagLog);
    EXPECT_EQ(axis.flags & 0x3C00u, 0x3C00u) << "every value automatic";
    EXPECT_EQ(+axis.majorStep.value, 1) << "a decade";
}

// On a time scale the value axis dialog shows its ends as dates: a date typed as the minimum is stored as
// its seconds.
TEST(ChartParts, TheValueAxisDialogOfATimeScaleTakesATypedDate)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    const DocWindow w = doc.window.window;
    SetFormatGlobals(doc.chartId);
    AxisRec axis = StoredAxis(doc.chartId, 1);
    axis.flags = (axis.flags | kAxisFlagTime) & ~uint32_t(kAxisFlagAutoAlpha | kAxisFlagAutoOmega);
    axis.alpha.value = axis.unreversedAlpha.value = 0;
    axis.omega.value = axis.unreversedOmega.value = 1e9;
    axis.labelFormat = int16_t(0x8000);   // labelled with dates and times
    ASSERT_LE(SetFormat(-kPartAxis, 1, 0, &axis, sizeof axis), 0);
    LongDateRec day{};
    day.year = 1904;
    day.month = 1;
    day.day = 3;
    double expected = 0;
    ASSERT_EQ(DateRecToDouble(&day, &expected), 0);
    HeadlessResetModalScripts();

    HeadlessScriptModal(HeadlessModal().Type("1/3/1904").ClickItem(kAxisOK));
    EXPECT_EQ(DoubleClickedPiece(w, doc.Parts(), doc.Find(-kPartAxis, 1, 0)), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    axis = StoredAxis(doc.chartId, 1);
    EXPECT_EQ(+axis.alpha.value, expected);
    EXPECT_TRUE(axis.flags & kAxisFlagTime);
}

// The value axis dialog's Placement button opens the placement dialog over it: the value axis put at the
// far end of the category axis is stored and the rebuilt chart draws it at the plot's right.
TEST(ChartParts, TheValueAxisPlacementPutsTheAxisAtTheFarEnd)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    const DocWindow w = doc.window.window;
    const int32_t left = ElementAt(doc.Parts(), doc.Find(-kPartAxis, 1, 0))->defRect.left;
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().ClickItem(29).ClickItem(kAxisOK));
    HeadlessScriptModal(HeadlessModal().ClickItem(6).ClickItem(kAxisOK));
    EXPECT_EQ(DoubleClickedPiece(w, doc.Parts(), doc.Find(-kPartAxis, 1, 0)), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    const std::vector<HeadlessModalOpening> log = HeadlessModalLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2].title, "Value Axis");
    EXPECT_EQ(log.back().title, "Value Axis Placement");
    EXPECT_EQ(StoredAxis(doc.chartId, 1).flags & 0x300u, 0x300u) << "at the far end";
    SetFormatGlobals(doc.chartId);
    const LargeRectRec& plot = theChart.plotFrame;
    const int32_t now = ElementAt(doc.Parts(), doc.Find(-kPartAxis, 1, 0))->defRect.left;
    EXPECT_GT(now, left);
    EXPECT_NEAR(now, plot.right, kPt) << "the value axis stands at the plot's right";
}

// The value axis dialog's Axis Break button opens the break dialog over it: the break switched on is stored
// between 45 and 55 % of the axis with the axis made a range axis, and the rebuilt chart draws the break; a
// double click on the break opens its dialog alone, where switching it off keeps the break's settings.
TEST(ChartParts, TheAxisBreakDialogBreaksTheValueAxisAndADoubleClickOnTheBreakSwitchesItOff)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    const DocWindow w = doc.window.window;
    const AxisRec before = StoredAxis(doc.chartId, 1);
    const double low = std::min(+before.alpha.value, +before.omega.value), high = std::max(+before.alpha.value, +before.omega.value);
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().ClickItem(30).ClickItem(kAxisOK));
    HeadlessScriptModal(HeadlessModal().ClickItem(5).ClickItem(kAxisOK));
    EXPECT_EQ(DoubleClickedPiece(w, doc.Parts(), doc.Find(-kPartAxis, 1, 0)), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    ASSERT_GE(HeadlessModalLog().size(), 2u);
    EXPECT_EQ(HeadlessModalLog().back().title, "Axis Break");
    AxisRec axis = StoredAxis(doc.chartId, 1);
    EXPECT_EQ(axis.breakCount, 1);
    EXPECT_TRUE(axis.flags & kAxisFlagRange);
    AxisBreakRec brk{};
    ASSERT_LE(GetFormat(-kPartAxisBreak, 1, 0, &brk, sizeof brk), 0);
    EXPECT_NEAR(brk.breakLow.value, low + 0.45 * (high - low), 1e-9);
    EXPECT_NEAR(brk.breakHigh.value, low + 0.55 * (high - low), 1e-9);
    const int16_t mark = FindAbs(doc.Parts(), kPartAxisBreak);
    ASSERT_GE(mark, 0) << "the rebuilt chart draws the break";

    HeadlessScriptModal(HeadlessModal().ClickItem(5).ClickItem(kAxisOK));
    EXPECT_EQ(DoubleClickedPiece(w, doc.Parts(), mark), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    EXPECT_EQ(HeadlessModalLog().back().title, "Axis Break");
    axis = StoredAxis(doc.chartId, 1);
    EXPECT_EQ(axis.breakCount, 0);
    EXPECT_TRUE(axis.flags & kAxisFlagRange) << "switching the break off keeps the range scale";
    AxisBreakRec kept{};
    ASSERT_LE(GetFormat(-kPartAxisBreak, 1, 0, &kept, sizeof kept), 0);
    EXPECT_EQ(+kept.breakLow.value, +brk.breakLow.value);
    EXPECT_LT(FindAbs(doc.Parts(), kPartAxisBreak), 0) << "rebuilt unbroken";
}

// The step of the minimum and maximum arrows on a linear axis: the power of ten the range needs.
TEST(ChartParts, TheValueAxisEndsStepByThePowerOfTenOfTheirRange)
{
    const std::pair<double, double> cases[] = {{0, 1}, {0.5, 0.1}, {1, 0.1}, {5, 1}, {10, 1},
                                               {20, 10}, {100, 10}, {101, 100}, {0.05, 0.01}};
    for (const auto& [range, step] : cases)
        EXPECT_DOUBLE_EQ(IncrementForRange(range), step) << range;
}

// The category axis dialog of a column chart: crossing the value axis at a typed value and a label on every
// second category are stored, and the rebuilt chart draws the category axis at that value; a length shown
// in points is stored back as the same plot frame; reversed categories are stored as reversed.
TEST(ChartParts, TheCategoryAxisDialogMovesTheCrossingAndReversesTheAxis)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    const DocWindow w = doc.window.window;
    ASSERT_GE(doc.Find(-kPartAxis, 3, 0), 0);
    const int32_t categoryAxisTop = ElementAt(doc.Parts(), doc.Find(-kPartAxis, 3, 0))->defRect.top;
    SetFormatGlobals(doc.chartId);
    const LargeRectRec frame = theChart.plotFrame;
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().Type("2").ClickItem(11).ClickItem(12).Type("3").ChoosePopupItem(18, 3).ClickItem(kAxisOK));
    EXPECT_EQ(DoubleClickedPiece(w, doc.Parts(), doc.Find(-kPartAxis, 3, 0)), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    ASSERT_FALSE(HeadlessModalLog().empty());
    EXPECT_EQ(HeadlessModalLog().back().title, "Category Axis");
    AxisRec axis = StoredAxis(doc.chartId, 3);
    EXPECT_EQ(axis.flags & 0x340u, 0x40u) << "crosses at a value (the flags it had for that, kept)";
    EXPECT_EQ(axis.labelInterval, 2);
    const AxisRec value = StoredAxis(doc.chartId, 1);
    EXPECT_EQ(+value.breakStart.value, 3) << "the crossing kept in the value axis";
    ASSERT_EQ(+value.alpha.value, 0);
    ASSERT_EQ(+value.omega.value, 6);
    int16_t units = -1;
    ASSERT_LE(GetFormat(-kPartAxisLength, 3, 0, &units, sizeof units), 0);
    EXPECT_EQ(units, 2) << "points";
    EXPECT_EQ(theChart.plotFrame.right - theChart.plotFrame.left, frame.right - frame.left);
    const int16_t moved = doc.Find(-kPartAxis, 3, 0);
    ASSERT_GE(moved, 0);
    const LargeRectRec& plot = theChart.plotFrame;
    EXPECT_LT(ElementAt(doc.Parts(), moved)->defRect.top, categoryAxisTop);
    EXPECT_NEAR(ElementAt(doc.Parts(), moved)->defRect.top, (plot.top + plot.bottom) / 2, kPt)
        << "the category axis now crosses the value axis half way up, at 3";

    HeadlessScriptModal(HeadlessModal().ClickItem(14).ClickItem(kAxisOK));
    EXPECT_EQ(DoubleClickedPiece(w, doc.Parts(), doc.Find(-kPartAxis, 3, 0)), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    axis = StoredAxis(doc.chartId, 3);
    EXPECT_TRUE(axis.flags & kAxisFlagReversed);
    EXPECT_EQ(axis.labelInterval, 2) << "kept";
}

}  // namespace

namespace {

int16_t FindErrorBar(ElementTableHandle parts)
{
    int16_t found = -1;
    ForEachLinked(parts, [&](int16_t i) {
        const int16_t p = int16_t(std::abs(ElementAt(parts, i)->partId));
        if (found < 0 && (p == 103 || p == 104 || (p >= 111 && p <= 114)))
            found = i;
    });
    return found;
}

// The error bars dialog: the percent type chosen and OK store it for all series and switch error bars on, and the rebuilt chart draws them; a double click on a bar opens the
// dialog again, where choosing none and OK takes them away.
TEST(ChartParts, TheErrorBarsDialogAddsPercentBarsAndADoubleClickTakesThemAway)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    const DocWindow w = doc.window.window;
    ASSERT_LT(FindErrorBar(doc.Parts()), 0);
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().ClickItem(6).ClickItem(1));
    EXPECT_EQ(ErrorBarsDialog(0, w), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    ASSERT_FALSE(HeadlessModalLog().empty());
    EXPECT_EQ(HeadlessModalLog().back().title, "Error Bars");
    SetFormatGlobals(doc.chartId);
    EXPECT_TRUE(theGeneral.flags & kGeneralFlagErrorBars);
    const int16_t axis = gl_currentOrientation;
    ErrorBarSettingsRec all{};
    ASSERT_LE(GetFormat(-kPartErrorBarInfo2_115, axis, 0, &all, sizeof all), 0);
    EXPECT_EQ(all.both.kind, kErrorBarPercent);
    EXPECT_DOUBLE_EQ(all.both.fraction.value, 1) << "the percentage shown, 100";

    ASSERT_EQ(UShowTheChart(w, doc.chartId, 0), 1);
    const int16_t bar = FindErrorBar(doc.Parts());
    ASSERT_GE(bar, 0) << "the rebuilt chart draws error bars";

    HeadlessScriptModal(HeadlessModal().ClickItem(5).ClickItem(1));
    EXPECT_EQ(DoubleClickedPiece(w, doc.Parts(), bar), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    SetFormatGlobals(doc.chartId);
    EXPECT_FALSE(theGeneral.flags & kGeneralFlagErrorBars);
    EXPECT_LT(FindErrorBar(doc.Parts()), 0) << "rebuilt without them";
}

}  // namespace

namespace {

// The event tick dialog of a time line: the far segment typed longer and the ticks put outside are stored in
// the time line's options, the lengths in whole points; Cancel after a change leaves them as they were.
TEST(ChartParts, TheEventTickDialogStoresTheSideAndTheLengthsOfTheTicks)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    const DocWindow w = doc.window.window;
    ASSERT_EQ(ChangeChartType(doc.chartId, kChartTypeTimeLine), noErr);
    // The time line's options as a new time line carries them: 6, 12 and 6 points, labels moving freely.
    TimeLineOptionsRec options{};
    options.nearLength = 1536 + 100;
    options.midLength = 3072;
    options.farLength = 1536;
    options.flags = 15;
    SetFormatGlobals(doc.chartId);
    ASSERT_LE(SetFormat(kPartTimeLineOptions, 0, 0, &options, sizeof options), 0);
    auto stored = [&] {
        SetFormatGlobals(doc.chartId);
        EXPECT_LE(GetFormat(kPartTimeLineOptions, 0, 0, &options, sizeof options), 0);
        return options;
    };
    const TimeLineOptionsRec before = stored();
    ASSERT_TRUE(before.flags & kTimeLineLabelsMove) << "the side can be chosen";
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().Type("30").ChoosePopupItem(5, 2).ClickItem(2));
    EXPECT_EQ(EventTickDialog(0, w), 0);
    EXPECT_EQ(stored().farLength, before.farLength) << "cancelled";

    HeadlessScriptModal(HeadlessModal().Type("30").ChoosePopupItem(5, 2).ClickItem(1));
    EXPECT_EQ(EventTickDialog(0, w), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    ASSERT_FALSE(HeadlessModalLog().empty());
    EXPECT_EQ(HeadlessModalLog().back().title, "Event Ticks");
    const TimeLineOptionsRec after = stored();
    EXPECT_EQ(after.farLength, 30 * 256);
    EXPECT_EQ(after.nearLength, 1536 + 100) << "6.4 points shown as 6, left alone and so kept whole";
    EXPECT_FALSE(after.flags & kTimeLineTicksInside) << "outside";
}

}  // namespace

namespace {

// The axis dialogs of a three-dimensional chart (a column chart made a three-dimensional one): the category
// axis dialog stores reversed categories and a label on every second one; the placement dialog stores the
// value typed as the value axis's coordinate of the placement point, and on a logarithmic axis its logarithm.
TEST(ChartParts, TheAxisDialogsOfAThreeDimensionalChartEditTheAxisAndItsPlacement)
{
    SelectedChartDoc doc;
    ASSERT_GE(doc.index, 0);
    const DocWindow w = doc.window.window;
    ASSERT_EQ(ChangeChartType(doc.chartId, kChartType3DColumn), noErr);
    SetFormatGlobals(doc.chartId);
    theGeneral.flags |= kGeneralFlag3D;
    ASSERT_LE(SetFormat(kPartGeneral, 0, 0, &theGeneral, sizeof theGeneral), 0);
    Options3dRec box{};   // a 4-inch cube
    box.boxExtent[0] = box.boxExtent[1] = box.boxExtent[2] = 4 * 18432;
    ASSERT_LE(SetFormat(kPartOptions3d, 0, 0, &box, sizeof box), 0);
    int16_t categoryNumber = 0, valueNumber = 0;
    for (int16_t n = 1; n <= 3; n += 2) {
        AxisRec record{};
        ASSERT_LE(GetFormat(-kPartAxis, n, 0, &record, sizeof record), 0);
        const int16_t kind = FindAxisType(record.flags);
        if (kind == kAxisKindCategory)
            categoryNumber = n;
        if (kind == kAxisKindValue)
            valueNumber = n;
    }
    ASSERT_NE(categoryNumber, 0);
    ASSERT_NE(valueNumber, 0);
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().Type("2").ClickItem(10).ClickItem(kAxisOK));
    EXPECT_EQ(CategorySeriesAxis3DDialog(categoryNumber, 2, w), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    ASSERT_FALSE(HeadlessModalLog().empty());
    EXPECT_EQ(HeadlessModalLog().back().title, "3-D Category Axis");
    const AxisRec axis = StoredAxis(doc.chartId, categoryNumber);
    EXPECT_TRUE(axis.flags & kAxisFlagReversed);
    EXPECT_EQ(axis.labelInterval, 2);
    // A value axis has no such dialog.
    HeadlessScriptModal(HeadlessModal().ClickItem(kAxisOK));
    EXPECT_EQ(CategorySeriesAxis3DDialog(valueNumber, 2, w), 0);
    HeadlessResetModalScripts();

    auto placement = [&] {
        SetFormatGlobals(doc.chartId);
        Options3dRec options{};
        EXPECT_LE(GetFormat(kPartOptions3d, 0, 0, &options, sizeof options), 0);
        const int coordinate = valueNumber == 1 ? 1 : valueNumber == 3 ? 0 : 2;
        double placed = 0;
        std::memcpy(&placed, reinterpret_cast<const uint8_t*>(&options) + 30 + 10 * coordinate, sizeof placed);
        return placed;
    };
    AxisRec valueAxis = StoredAxis(doc.chartId, valueNumber);
    const double top = std::max(+valueAxis.alpha.value, +valueAxis.omega.value);
    HeadlessScriptModal(HeadlessModal().Type(std::to_string(int(top))).ClickItem(kAxisOK));
    EXPECT_EQ(Value3DPlacementDialog(valueNumber, 1, kDialogLevelChart, w), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    EXPECT_EQ(placement(), int(top));

    // Logarithmic from 1 to 1000: the placement is shown as a value and stored as its logarithm.
    valueAxis.flags |= kAxisFlagLog;
    valueAxis.alpha.value = 0;
    valueAxis.omega.value = 3;
    valueAxis.majorStep.value = 1;
    ASSERT_LE(SetFormat(-kPartAxis, valueNumber, 0, &valueAxis, sizeof valueAxis), 0);
    HeadlessScriptModal(HeadlessModal().Type("100").ClickItem(kAxisOK));
    EXPECT_EQ(Value3DPlacementDialog(valueNumber, 1, kDialogLevelChart, w), 1);
    EXPECT_DOUBLE_EQ(placement(), 2);
}

}  // namespace

namespace {

// A double click on a symbol of a line chart opens the symbol dialog with its series selected: a size chosen
// is written for that series alone, and the rebuilt chart draws its symbols larger; no symbol
// checked takes them away, and Cancel afterwards puts them back.
TEST(ChartParts, TheSymbolDialogSizesAndColoursTheSymbolsOfTheClickedSeries)
{
    SelectedChartDoc doc(kChartTypeLine);
    ASSERT_GE(doc.index, 0);
    const DocWindow w = doc.window.window;
    const int16_t symbol = FindAbs(doc.Parts(), kPartSymbol21, 2);
    ASSERT_GE(symbol, 0) << "the line chart draws symbols";
    auto stored = [&](int16_t series) {
        SetFormatGlobals(doc.chartId);
        SymbolRec record{};
        EXPECT_LE(GetFormat(-kPartSymbol21, series, 0, &record, sizeof record), 0);
        return record;
    };
    const SymbolRec first = stored(1), before = stored(2);
    HeadlessResetModalScripts();
    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(6, 6).ClickItem(1));
    EXPECT_EQ(DoubleClickedPiece(w, doc.Parts(), symbol), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    ASSERT_FALSE(HeadlessModalLog().empty());
    EXPECT_EQ(HeadlessModalLog().back().title, "Symbols");
    SymbolRec after = stored(2);
    EXPECT_EQ(after.text.size, 24);
    EXPECT_EQ(after.text.labelTextId, before.text.labelTextId) << "the character kept";
    EXPECT_EQ(stored(1).text.size, first.text.size) << "the other series left alone";
    const int16_t larger = FindAbs(doc.Parts(), kPartSymbol21, 2);
    ASSERT_GE(larger, 0);
    const LargeRectRec b = ElementAt(doc.Parts(), larger)->bounds;
    EXPECT_GE(b.bottom - b.top, 20 * kPt) << "the rebuilt symbols are larger";

    HeadlessScriptModal(HeadlessModal().ClickItem(9).ClickItem(2));
    EXPECT_EQ(DoubleClickedPiece(w, doc.Parts(), larger), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    EXPECT_EQ(stored(2).text.labelTextId, before.text.labelTextId) << "cancelled";

    HeadlessScriptModal(HeadlessModal().ClickItem(9).ClickItem(1));
    EXPECT_EQ(SymbolDialog(w, 2, kPartSymbol21, 0), 1);
    EXPECT_EQ(stored(2).text.labelTextId, -1) << "no symbol";
}

// The symbol dialog's Font button serves font characters: the font panel hears of the selection's font and
// a family, face and size chosen in it become the selected series' symbol font, named under the button; a
// built-in shape has no font ("Not Applicable", the button dim, the panel told of nothing). Once the
// dialog is gone, a choice in the panel reaches nobody.
TEST(ChartParts, TheSymbolDialogsFontButtonGivesTheSelectedSeriesThePanelsFont)
{
    SelectedChartDoc doc(kChartTypeLine);
    ASSERT_GE(doc.index, 0);
    ASSERT_EQ(SetFormatGlobals(doc.chartId), noErr);
    auto stored = [&](int16_t series) {
        SetFormatGlobals(doc.chartId);
        SymbolRec record{};
        EXPECT_LE(GetFormat(-kPartSymbol21, series, 0, &record, sizeof record), 0);
        return record;
    };
    const SymbolRec before[2] = {stored(1), stored(2)};
    int16_t family = 0;
    Str255 familyName = {};
    for (int16_t f = 1; f < 400 && family == 0; ++f) {
        GetFontName(f, familyName);
        if (familyName[0] != 0 && f != before[0].text.font && f != before[1].text.font)
            family = f;
    }
    ASSERT_NE(family, 0) << "a font the symbols do not use";

    gl_currentLevel = kDialogLevelChart;
    WindowRef dialogWindow = 0;
    ASSERT_EQ(GetADialog(kSymbolDialog, &dialogWindow, 0), 1);
    const DialogDataHandle data = GetDialogData(dialogWindow);
    ASSERT_EQ(InitSymbolDialog(data), 1);
    auto click = [&](int16_t item) {
        if (ItemClickProc* proc = ItemClickProcOf(DialogItem(data, item)->clickProc))
            proc(data, item, nullptr);
    };
    click(21);   // a character of a font
    EXPECT_FALSE(DialogItem(data, 5)->flags & kItemFlagDisabled);
    EXPECT_EQ(QVFontPanelReceiver(), GetWindowEventTarget(dialogWindow));

    EXPECT_EQ(QVFontPanelChoose(family, 1, 24), noErr);
    int changed = 0;
    for (int16_t series = 1; series <= 2; ++series) {
        const SymbolRec after = stored(series);
        if (after.text.font == before[series - 1].text.font)
            continue;
        ++changed;
        EXPECT_EQ(after.text.font, family);
        EXPECT_EQ(after.text.size, 24);
        EXPECT_EQ(after.text.style, 1);
        EXPECT_EQ(after.text.textFlags & 0x0C, 0) << "drawn as a character of the font";
    }
    EXPECT_EQ(changed, 1) << "the selected series alone";
    EXPECT_EQ(ItemTextString(DialogItem(data, 23)), std::string(reinterpret_cast<const char*>(familyName + 1), familyName[0]));

    click(19);   // a built-in shape
    EXPECT_TRUE(DialogItem(data, 5)->flags & kItemFlagDisabled);
    EXPECT_EQ(ItemTextString(DialogItem(data, 23)), "Not Applicable");
    EXPECT_EQ(QVFontPanelReceiver(), nullptr);

    click(21);
    DisposeSymbolDialog(data);
    CloseADialog(dialogWindow);
    EXPECT_EQ(QVFontPanelReceiver(), nullptr);
    EXPECT_EQ(QVFontPanelChoose(family, 0, 12), eventNotHandledErr);
}

// The symbol menu is a 16 x 16 grid of cells below a 20-pixel title strip, filled column by column.
TEST(ChartParts, TheSymbolMenuFillsItsGridColumnByColumn)
{
    int16_t count = 0, height = 0, width = 0;
    SymbolCalc(MenuRef(), &count, &height, &width);
    EXPECT_EQ(count, 256);
    const int16_t cellV = int16_t((height - 20) / 16), cellH = int16_t(width / 16);
    const Rect menu = {100, 50, int16_t(100 + height), int16_t(50 + width)};
    const struct {
        int16_t item, column, row;
    } cases[] = {{1, 0, 0}, {2, 0, 1}, {16, 0, 15}, {17, 1, 0}, {256, 15, 15}};
    for (const auto& c : cases) {
        Rect r{};
        SymbolRect(MenuRef(), &menu, &r, c.item);
        EXPECT_EQ(r.left, 50 + c.column * cellH) << c.item;
        EXPECT_EQ(r.top, 120 + c.row * cellV) << c.item;
        EXPECT_EQ(r.right - r.left, cellH);
        EXPECT_EQ(r.bottom - r.top, cellV);
    }
}

}  // namespace
