// Options3DTest.cpp - the options of three-dimensional charts as a user works them: the column widths set
// on the footprint diagram, the shape, the walls' thickness for all walls or one, and the block of items
// every 3-D option dialog shares.
#include "tests/chartdialogs/DialogPictures.h"

#include "chartdialogs/TickLines3D.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "chartdialogs/threed/Options3D.h"
#include "chart/threed/Line3D.h"
#include "framework/Alerts.h"

namespace {

using namespace dialog_test;

#pragma pack(push, 2)
// Part 89 as stored (the 3-D column builder's header clashes with the dialogs' fixture headers).
struct Column3DOptionsRec {
    int16_t word0;
    ChartReal widthFraction;    // along the categories
    ChartReal depthFraction;    // along the series
    int16_t columnShape;
    int32_t capHeight;
    int16_t word28;
};
static_assert(sizeof(Column3DOptionsRec) == 30);
#pragma pack(pop)

constexpr int16_t kAllWallsRadio = 16, kOneWallRadio = 17, kWallPopup = 18, kThickness = 19;
constexpr int16_t kColumnDiagram = 21, kSeriesWidth = 22, kCategoryWidth = 24, kBox = 27;

struct Chart3D : DialogChart {
    explicit Chart3D(int16_t type = kChartType3DColumn) : DialogChart(kChartTypeColumn)
    {
        if (index >= 0)
            MakeThreeDimensional(*this, type);
    }
    template <class Record>
    Record Part(int16_t part, int16_t series = 0) const
    {
        SetFormatGlobals(chartId);
        Record record{};
        EXPECT_LE(GetFormat(part, series, 0, &record, sizeof record), 0);
        return record;
    }
    template <class Record>
    void SetPart(int16_t part, const Record& record, int16_t series = 0) const
    {
        SetFormatGlobals(chartId);
        Record copy = record;
        ASSERT_LE(SetFormat(part, series, 0, &copy, sizeof copy), 0);
    }
    int16_t Run(const std::function<int16_t(DocWindow)>& open, const HeadlessModal& script)
    {
        HeadlessResetModalScripts();
        OKAlert(0);
        HeadlessScriptModal(script);
        const int16_t answer = open(Window());
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
        return answer;
    }
};

const auto kColumn = [](DocWindow w) { return Column3DOptionsDialog(0, w, 0); };

bool SameRect(const Rect& a, const Rect& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

TEST(ColumnWidthDiagram, TheFootprintIsCentredInItsCellAndItsHandlesOnItsSides)
{
    const ColumnWidthLayout layout = ColumnWidthDiagramLayout(Rect{0, 0, 74, 114}, 50, 50);
    EXPECT_TRUE(SameRect(layout.cell, Rect{7, 7, 67, 107}));
    EXPECT_EQ(layout.baseWidth, 100);
    EXPECT_EQ(layout.baseHeight, 60);
    EXPECT_TRUE(SameRect(layout.footprint, Rect{22, 32, 52, 82}));
    EXPECT_TRUE(SameRect(layout.handles[0], Rect{32, 77, 42, 87})) << "the right handle";
    EXPECT_TRUE(SameRect(layout.limits[0], Rect{32, 57, 42, 127}));
    EXPECT_TRUE(SameRect(layout.limits[3], Rect{37, 52, 87, 62})) << "the bottom handle's";
}

// The right handle dragged 10 pixels out from a 50 % footprint: 70 %, stored as 0.7; the series width the
// user left alone stays as stored.
TEST(Column3DOptions, DraggingTheRightHandleWidensTheColumns)
{
    Chart3D chart;
    ASSERT_GE(chart.index, 0);
    Column3DOptionsRec column = chart.Part<Column3DOptionsRec>(kPartOptions3dColumn);
    column.widthFraction.value = 0.5;
    column.depthFraction.value = 0.4;
    chart.SetPart(kPartOptions3dColumn, column);
    // Item 21 spans 286-400 across and 20-94 down: the right handle's centre is 82 across, 37 down in it.
    DialogSnapshots snaps;
    EXPECT_EQ(chart.Run(kColumn, HeadlessModal().Command(kSnapCommand).Drag(kColumnDiagram, Point{37, 82}, Point{37, 92})
                                      .Command(kSnapCommand).Return()), 1);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[0].Counter(kCategoryWidth), 50);
    EXPECT_EQ(snaps[0].Counter(kSeriesWidth), 40);
    EXPECT_NEAR(snaps[1].Counter(kCategoryWidth), 70, 4) << "the footprint follows the pointer poll by poll";
    const Column3DOptionsRec saved = chart.Part<Column3DOptionsRec>(kPartOptions3dColumn);
    EXPECT_DOUBLE_EQ(saved.widthFraction.value, snaps[1].Counter(kCategoryWidth) / 100);
    EXPECT_DOUBLE_EQ(saved.depthFraction.value, 0.4) << "untouched";
}

// A shape no button stands for opens with none on and is stored as a cylinder; a button chosen is stored.
TEST(Column3DOptions, TheShapeButtons)
{
    Chart3D chart;
    ASSERT_GE(chart.index, 0);
    Column3DOptionsRec column = chart.Part<Column3DOptionsRec>(kPartOptions3dColumn);
    column.columnShape = 7;
    chart.SetPart(kPartOptions3dColumn, column);
    DialogSnapshots snaps;
    EXPECT_EQ(chart.Run(kColumn, HeadlessModal().Command(kSnapCommand).Return()), 1);
    ASSERT_EQ(snaps.size(), 1u);
    for (int16_t n = kBox; n < kBox + 4; ++n)
        EXPECT_EQ(snaps[0].Value(n), 0) << n;
    EXPECT_EQ(chart.Part<Column3DOptionsRec>(kPartOptions3dColumn).columnShape, 3);
    EXPECT_EQ(chart.Run(kColumn, HeadlessModal().ClickItem(kBox + 1).Return()), 1);
    EXPECT_EQ(chart.Part<Column3DOptionsRec>(kPartOptions3dColumn).columnShape, 1);
}

// Equal thicknesses open in all-walls mode and a typed thickness goes to all six; unequal ones open on the
// west wall alone, and a thickness typed there goes to it alone. Whole points: 5119 shows as 19.
TEST(Shared3DBlock, WallThicknessForAllWallsOrOne)
{
    Chart3D chart;
    ASSERT_GE(chart.index, 0);
    Options3dRec options = chart.Part<Options3dRec>(kPartOptions3d);
    std::fill(options.wallThickness, options.wallThickness + 6, 5119);
    chart.SetPart(kPartOptions3d, options);
    DialogSnapshots snaps;
    EXPECT_EQ(chart.Run(kColumn, HeadlessModal().Command(kSnapCommand).Type("4").Return()), 1);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].Value(kAllWallsRadio), 1);
    EXPECT_EQ(snaps[0].Value(kOneWallRadio), 0);
    EXPECT_EQ(snaps[0].Value(kWallPopup), 1);
    EXPECT_EQ(snaps[0].Counter(kThickness), 19);
    for (int32_t t : chart.Part<Options3dRec>(kPartOptions3d).wallThickness)
        EXPECT_EQ(t, 4 * 256);

    options = chart.Part<Options3dRec>(kPartOptions3d);
    options.wallThickness[WallSlot(4)] = 10 * 256;   // the south wall
    chart.SetPart(kPartOptions3d, options);
    EXPECT_EQ(chart.Run(kColumn, HeadlessModal().Command(kSnapCommand).Type("7").Return()), 1);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[1].Value(kOneWallRadio), 1);
    EXPECT_EQ(snaps[1].Counter(kThickness), 4) << "the west wall's";
    const Options3dRec saved = chart.Part<Options3dRec>(kPartOptions3d);
    EXPECT_EQ(saved.wallThickness[WallSlot(1)], 7 * 256);
    EXPECT_EQ(saved.wallThickness[WallSlot(4)], 10 * 256);
    EXPECT_EQ(saved.wallThickness[WallSlot(2)], 4 * 256);

    // Another wall chosen from the pop-up shows its own thickness; OK leaves every thickness as stored.
    EXPECT_EQ(chart.Run(kColumn, HeadlessModal().ChoosePopupItem(kWallPopup, 4).Command(kSnapCommand).Return()), 0);
    ASSERT_EQ(snaps.size(), 3u);
    EXPECT_EQ(snaps[2].Value(kWallPopup), 4);
    EXPECT_EQ(snaps[2].Counter(kThickness), 10) << "the south wall's";
    const Options3dRec again = chart.Part<Options3dRec>(kPartOptions3d);
    EXPECT_EQ(again.wallThickness[WallSlot(4)], 10 * 256);
    EXPECT_EQ(again.wallThickness[WallSlot(1)], 7 * 256);
    EXPECT_EQ(GetMenuHandle(kWallMenu), MenuRef()) << "the wall menu goes with the dialog";
}

// A stored width of 0.4 shows as 40; OK with nothing touched leaves every record as it was.
TEST(Column3DOptions, UntouchedWidthsAndWallsStayAsStored)
{
    Chart3D chart;
    ASSERT_GE(chart.index, 0);
    Column3DOptionsRec column = chart.Part<Column3DOptionsRec>(kPartOptions3dColumn);
    column.widthFraction.value = 0.4;
    column.columnShape = 2;
    chart.SetPart(kPartOptions3dColumn, column);
    Options3dRec options = chart.Part<Options3dRec>(kPartOptions3d);
    std::fill(options.wallThickness, options.wallThickness + 6, 5119);
    options.flags |= 0x20;   // one flat bit alone counts as standing
    chart.SetPart(kPartOptions3d, options);
    const std::string before = chart.FormatBytes();
    DialogSnapshots snaps;
    EXPECT_EQ(chart.Run(kColumn, HeadlessModal().Command(kSnapCommand).Return()), 0);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].Counter(kCategoryWidth), 40);
    EXPECT_EQ(snaps[0].Value(6), 1) << "standing";
    EXPECT_EQ(ByteDifference(chart.FormatBytes(), before), "");
}

TEST(LineWidthDiagram, TheBoxIsCentredBetweenTheGuidesAndItsHandlesOnItsEdges)
{
    const LineWidthLayout layout = LineWidthDiagramLayout(Rect{0, 0, 74, 114}, 50);
    EXPECT_TRUE(SameRect(layout.guides, Rect{7, 7, 67, 107}));
    EXPECT_EQ(layout.baseHeight, 60);
    EXPECT_TRUE(SameRect(layout.box, Rect{22, 0, 52, 114}));
    EXPECT_TRUE(SameRect(layout.top, Rect{17, 52, 27, 62}));
    EXPECT_TRUE(SameRect(layout.bottom, Rect{47, 52, 57, 62}));
    EXPECT_TRUE(SameRect(layout.topLimit, Rect{-3, 52, 37, 62}));
    EXPECT_EQ(LineWidthDiagramLayout(Rect{0, 0, 74, 114}, 0).boxHeight, 0) << "an empty box";
}

// A stored width of 0.3 opens as 30 and the top handle dragged 5 pixels up adds 10 pixels to the box; the
// ribbon depth shows in whole points and, untouched, stays as stored.
TEST(LineRibbon3DOptions, TheWidthHandleAndTheRibbonDepth)
{
    Chart3D chart(kChartType3DRibbon);
    ASSERT_GE(chart.index, 0);
    Ribbon3DOptionsRec ribbon = chart.Part<Ribbon3DOptionsRec>(kPartOptions3dRibbon);
    ribbon.depthFraction.value = 0.3;
    ribbon.ribbonThickness = 1000;
    chart.SetPart(kPartOptions3dRibbon, ribbon);
    DialogSnapshots snaps;
    const LineWidthLayout before = LineWidthDiagramLayout(Rect{30, 286, 90, 400}, 30);
    const Point press{int16_t((before.top.top + before.top.bottom) / 2 - 30),
                      int16_t((before.top.left + before.top.right) / 2 - 286)};
    EXPECT_EQ(chart.Run([](DocWindow w) { return Ribbon3DOptionsDialog(0, w, 0); },
                        HeadlessModal().Command(kSnapCommand).Drag(21, press, Point{int16_t(press.v - 5), press.h})
                            .Command(kSnapCommand).Return()), 1);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[0].Counter(22), 30);
    EXPECT_EQ(snaps[0].Counter(24), 3);
    // 46 pixels between the guides: a 13-pixel box grows to about 23 (the last poll may lag a pixel).
    EXPECT_NEAR(snaps[1].Counter(22), 50, 5);
    const Ribbon3DOptionsRec saved = chart.Part<Ribbon3DOptionsRec>(kPartOptions3dRibbon);
    EXPECT_DOUBLE_EQ(saved.depthFraction.value, snaps[1].Counter(22) / 100);
    EXPECT_EQ(saved.ribbonThickness, 1000) << "untouched";
}

// Drop lines and the symbol plane go to every series; a stored record with two drop lines shows both, and
// choosing none keeps the flags beyond the three.
TEST(Scatter3DOptions, DropLinesAndPlanesForEverySeries)
{
    Chart3D chart(kChartType3DScatter);
    ASSERT_GE(chart.index, 0);
    SetFormatGlobals(chart.chartId);
    ASSERT_GE(theNumSeries, 2);
    for (int16_t s = 1; s <= theNumSeries; ++s) {
        SymbolRec symbol = chart.Part<SymbolRec>(-kPartSymbol21, s);
        symbol.field32[2] = int16_t(0x8 | 0x1 | 0x4);
        symbol.field32[0] = 5, symbol.field32[1] = 7;
        chart.SetPart(-kPartSymbol21, symbol, s);
    }
    const auto scatter = [](DocWindow w) { return Scatter3DOptionsDialog(0, w, 0); };
    DialogSnapshots snaps;
    EXPECT_EQ(chart.Run(scatter, HeadlessModal().Command(kSnapCommand).ClickItem(25).ClickItem(29).Return()), 1);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].Value(22), 1);
    EXPECT_EQ(snaps[0].Value(23), 1);
    EXPECT_EQ(snaps[0].Value(24), 0);
    EXPECT_EQ(snaps[0].Value(25), 0);
    EXPECT_EQ(snaps[0].Value(28), 1) << "(5, 7): upright along X";
    for (int16_t s = 1; s <= theNumSeries; ++s) {
        SymbolRec symbol = chart.Part<SymbolRec>(-kPartSymbol21, s);
        EXPECT_EQ(symbol.field32[2], 0x8) << s;
        EXPECT_EQ(symbol.field32[0], 9) << s;
        EXPECT_EQ(symbol.field32[1], 7) << s;
    }
    struct Case {
        int16_t radio, first, second;
    };
    for (const Case& c : {Case{27, 5, 9}, Case{28, 5, 7}, Case{29, 9, 7}}) {
        EXPECT_GE(chart.Run(scatter, HeadlessModal().ClickItem(c.radio).ClickItem(24).Return()), 0);
        SymbolRec symbol = chart.Part<SymbolRec>(-kPartSymbol21, theNumSeries);
        EXPECT_EQ(symbol.field32[0], c.first) << c.radio;
        EXPECT_EQ(symbol.field32[1], c.second) << c.radio;
        EXPECT_EQ(symbol.field32[2], 0x8 | 0x2) << c.radio;
        EXPECT_EQ(chart.Run(scatter, HeadlessModal().Command(kSnapCommand).Escape()), 0);
        EXPECT_EQ(snaps[snaps.size() - 1].Value(c.radio), 1) << "reopened on its plane";
    }
}

// A floor of contour fills and lines stored together opens on the fills and keeps them alone; skirts take
// the floor's place; a line surface offers its ramp only with the fills and has no top lines.
TEST(SurfaceOptions, FloorsSkirtsAndTheRamp)
{
    Chart3D chart(kChartTypeSurfaceFill);
    ASSERT_GE(chart.index, 0);
    FreeContourOptionsRec contour = chart.Part<FreeContourOptionsRec>(kPartFreeContourOptions);
    contour.contourFlags |= 0x20 | 0x40;
    contour.contourFlags &= ~0x100;
    chart.SetPart(kPartFreeContourOptions, contour);
    const auto surface = [](DocWindow w) { return Contour3DOptionsDialog(0, w, 0); };
    DialogSnapshots snaps;
    EXPECT_EQ(chart.Run(surface, HeadlessModal().Command(kSnapCommand).ClickItem(28).Command(kSnapCommand)
                                     .ClickItem(28).Command(kSnapCommand).Escape()), 0);
    ASSERT_EQ(snaps.size(), 3u);
    EXPECT_EQ(snaps[0].title, "Surface Fill Options");
    EXPECT_EQ(snaps[0].Value(26), 1);
    EXPECT_FALSE(snaps[0].Disabled(22)) << "a filled surface always has its ramp";
    EXPECT_EQ(snaps[1].Value(24), 1) << "skirts: no floor";
    for (int16_t n : {23, 24, 25, 26})
        EXPECT_TRUE(snaps[1].Disabled(n)) << n;
    EXPECT_FALSE(snaps[2].Disabled(26)) << "skirts off: the floors again";
    EXPECT_EQ(snaps[2].Value(24), 1) << "the choice kept";
    EXPECT_EQ(chart.Run(surface, HeadlessModal().Return()), 1);
    EXPECT_EQ(chart.Part<FreeContourOptionsRec>(kPartFreeContourOptions).contourFlags & 0x60, 0x20);

    ASSERT_EQ(ChangeChartType(chart.chartId, kChartTypeSurfaceLine), noErr);
    EXPECT_EQ(chart.Run(surface, HeadlessModal().Command(kSnapCommand).ClickItem(25).Command(kSnapCommand).Escape()), 0);
    ASSERT_EQ(snaps.size(), 5u);
    EXPECT_EQ(snaps[3].title, "Surface Line Options");
    EXPECT_TRUE(snaps[3].Disabled(20));
    EXPECT_TRUE(snaps[3].Disabled(29));
    EXPECT_FALSE(snaps[3].Disabled(22)) << "the fills floor has its ramp";
    EXPECT_TRUE(snaps[4].Disabled(22)) << "the lines floor has none";
}

// Colour by value off leaves the ramp dim; turning it on makes it live at once; OK stores both cell flags.
TEST(WireFrameOptions, ColourByValueAndTheRamp)
{
    Chart3D chart(kChartType3DWireFrame);
    ASSERT_GE(chart.index, 0);
    chart.SetPart(kPartOptions3dWireFrame, uint16_t(0x1));
    DialogSnapshots snaps;
    EXPECT_EQ(chart.Run([](DocWindow w) { return WireFrame3DOptionsDialog(0, w, 0); },
                        HeadlessModal().Command(kSnapCommand).ClickItem(22).Command(kSnapCommand).ClickItem(20).Return()), 1);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_TRUE(snaps[0].Disabled(23));
    EXPECT_FALSE(snaps[1].Disabled(23));
    EXPECT_EQ(chart.Part<uint16_t>(kPartOptions3dWireFrame), 0x1 | 0x2000 | 0x4000);
}

// Contour lines: depression tick lengths in whole points (767 shows as 2, and is stored as 512 once
// touched); the labels' menu entry 6 turns them off; axes only clears data only and frame; a grid's chart
// offers no outline, symbols or clipping.
TEST(FreeContourOptions, TicksLabelsAndWhatIsDrawn)
{
    DialogChart chart(kChartTypeContourLine);
    ASSERT_GE(chart.index, 0);
    SetFormatGlobals(chart.chartId);
    FreeContourOptionsRec contour{};
    ASSERT_LE(GetFormat(kPartFreeContourOptions, 0, 0, &contour, sizeof contour), 0);
    contour.dTickLength = 767;
    contour.contourFlags |= 0x1;
    contour.labelPlacement = 3;
    ASSERT_LE(SetFormat(kPartFreeContourOptions, 0, 0, &contour, sizeof contour), 0);
    theGeneral.flags |= kGeneralFlagDataOnly;
    ASSERT_LE(SetFormat(kPartGeneral, 0, 0, &theGeneral, sizeof theGeneral), 0);
    const auto open = [](DocWindow w) { return FreeContourOptionsDialog(0, w, 0); };
    HeadlessResetModalScripts();
    OKAlert(0);
    DialogSnapshots snaps;
    HeadlessScriptModal(HeadlessModal().Command(kSnapCommand).ClickItem(14).ChoosePopupItem(8, 6).Return());
    EXPECT_EQ(open(chart.Window()), 1);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].title, "Contour Line Options");
    EXPECT_EQ(snaps[0].Counter(11), 2);
    EXPECT_EQ(snaps[0].Value(8), 3);
    for (int16_t n : {6, 16, 17})
        EXPECT_TRUE(snaps[0].Disabled(n)) << n;
    SetFormatGlobals(chart.chartId);
    ASSERT_LE(GetFormat(kPartFreeContourOptions, 0, 0, &contour, sizeof contour), 0);
    EXPECT_EQ(contour.dTickLength, 767) << "untouched";
    EXPECT_EQ(contour.contourFlags & 0x1, 0);
    EXPECT_EQ(contour.labelPlacement, 0);
    GeneralRec general{};
    ASSERT_LE(GetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
    EXPECT_EQ(general.flags & (kGeneralFlagDataOnly | kGeneralFlagShowBack), 0u) << "axes only";

    HeadlessScriptModal(HeadlessModal().ClickItem(11).Key(kVK_UpArrow).Key(kVK_DownArrow).Return());
    EXPECT_EQ(open(chart.Window()), 1);
    ASSERT_LE(GetFormat(kPartFreeContourOptions, 0, 0, &contour, sizeof contour), 0);
    EXPECT_EQ(contour.dTickLength, 512) << "touched: whole points";
    EXPECT_EQ(GetMenuHandle(kContourLabelMenu), MenuRef()) << "the labels' menu goes with the dialog";
}

// Equal scaling resizes the plot frame at a Show; Cancel puts back the frame of the time the dialog opened.
TEST(ContourFillOptions, CancelAfterAShowPutsThePlotFrameBack)
{
    DialogChart chart(kChartTypeContourFill);
    ASSERT_GE(chart.index, 0);
    SetFormatGlobals(chart.chartId);
    const LargeRectRec frame = theChart.plotFrame;
    const std::string before = chart.FormatBytes();
    HeadlessResetModalScripts();
    OKAlert(0);
    DialogSnapshots snaps;
    HeadlessScriptModal(HeadlessModal().Command(kSnapCommand).ClickItem(7).ClickItem(3).Escape());
    EXPECT_NE(ContourFillOptionsDialog(0, chart.Window(), 0), 0) << "the chart is drawn again";
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].title, "Contour Fill Options");
    EXPECT_TRUE(snaps[0].Disabled(9)) << "a grid's fills are not clipped";
    SetFormatGlobals(chart.chartId);
    EXPECT_EQ(theChart.plotFrame.right, frame.right);
    EXPECT_EQ(theChart.plotFrame.bottom, frame.bottom);
}

}  // namespace

namespace {

using namespace dialog_test;

// The tick-line menu's four pictures of the chart's cube, each with its vertical edge thick (lines 3, 4,
// 1, 2), and the back-planes diagram while the east wall's box is held: that wall black and two pixels
// wide, the others grey.
TEST(CubePictures, TheTickLinePicturesAndTheHeldWall)
{
    DialogChart chart;
    ASSERT_GE(chart.index, 0);
    MakeThreeDimensional(chart);
    SetFormatGlobals(chart.chartId);
    ASSERT_EQ(InitTickLineSelectionDrawing(DialogDataHandle(), 0), 1);
    SetPortWindowPort(chart.Window());
    const Rect all = {0, 0, 80, 290};
    EraseRect(&all);
    for (int16_t item = 1; item <= 4; ++item) {
        const Rect r = {5, int16_t(5 + 70 * (item - 1)), 75, int16_t(75 + 70 * (item - 1))};
        DrawTickLineSelectionItem(&r, item, 5);
    }
    render_support::GoldenResult picture = render_support::CompareWithGolden(
        render_support::Cropped(render_support::ReadPort(chart.Window()), 0, 0, 290, 80),
        "tests/chartdialogs/golden/tick-line-pictures.png");
    EXPECT_TRUE(picture.matches) << picture.message;

    InDialog(chart.Window(), kColumn3DOptionsDialog, [&](DialogDataHandle dialog) {
        Options3dRec options{};
        ASSERT_EQ(Init3DBlock(dialog, &options, true), 1);
        SetPortWindowPort((**dialog).window);
        const Rect diagram = DialogItem(dialog, 8)->rect;
        gl_backplaneToHighlight = 5;
        DrawBackPlanesDiagram(dialog, 8, nullptr);
        gl_backplaneToHighlight = 0;
        picture = render_support::CompareWithGolden(
            render_support::Cropped(render_support::ReadPort((**dialog).window), diagram.left, diagram.top,
                                    diagram.right - diagram.left, diagram.bottom - diagram.top),
            "tests/chartdialogs/golden/back-planes-east-held.png");
        EXPECT_TRUE(picture.matches) << picture.message;
        Dispose3DBlock();
    });
}

}  // namespace
