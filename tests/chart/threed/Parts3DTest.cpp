// Parts3DTest.cpp - whether a chart's gathered data changed, read from its gather header.
#include "chart/threed/Parts3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/Dirt.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/ChartObjects.h"
#include "chartdialogs/TickLines3D.h"
#include "core/SparseList.h"
#include "tests/chart/engine/CurrentChart.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace {

std::string Header(uint16_t state)
{
    GatherHeaderRec header{};
    header.seriesCount = 1;
    header.state = state;
    header.flags = 0x3;
    return std::string(reinterpret_cast<const char*>(&header), sizeof header);
}

TEST(IsChartDataDirty, ReadsTheHeaderStateAndAnswers1WithoutAnEntryOrHeader)
{
    test_support::WindowFixture window;
    test_support::NotebookFixture book(window);
    test_support::ChartFixture charts(book);
    const std::string clean = Header(0), dirty = Header(kGatherStateDirty | 0x10);
    charts.AddGather(3, {{1, clean}});
    charts.AddGather(4, {{1, dirty}});
    charts.AddGather(5, {{0x1001, std::string(14, '\0')}});
    charts.AddGather(6, {{1, std::string(2, '\0')}});
    theGatherList = GetGatherList();
    EXPECT_EQ(IsChartDataDirty(3), 0);
    EXPECT_EQ(IsChartDataDirty(4), 1);
    EXPECT_EQ(IsChartDataDirty(5), 1) << "an entry without a header";
    EXPECT_EQ(IsChartDataDirty(6), 1) << "a header too short for its state";
    EXPECT_EQ(IsChartDataDirty(9), 1) << "no gather entry";
    theGatherList = nullptr;
    EXPECT_EQ(IsChartDataDirty(3), 1) << "no gather list";
}

TEST(IsChartDataDirty, PassesRecordedDataChangesOnFirst)
{
    test_support::WindowFixture window;
    test_support::NotebookFixture book(window);
    test_support::ChartFixture charts(book);
    const int16_t sheet = book.Sheet(0).id;
    GatherHeaderRec header{};
    header.seriesCount = 1;
    header.flags = 0x3;
    header.sheetId = sheet;
    header.rectCount = 1;
    const int16_t range[7] = {1, sheet, 0, 1, 4, 9, 4};   // column 4, rows 1-9
    charts.AddGather(3, {{1, std::string(reinterpret_cast<const char*>(&header), sizeof header)},
                         {0x1001, std::string(reinterpret_cast<const char*>(range), sizeof range)}});
    theGatherList = GetGatherList();
    ASSERT_EQ(InitDirt(), noErr);
    EXPECT_EQ(IsChartDataDirty(3), 0);
    ASSERT_EQ(NewDirt(sheet, 4, 4), noErr);
    EXPECT_EQ(IsChartDataDirty(3), 1) << "a change to column 4 of its sheet";
    theGatherList = nullptr;
}

}  // namespace

namespace {

// A 3-D column chart current on a format list holding only its general and dirty records.
struct Frame3D : test_support::CurrentChart {
    explicit Frame3D(int16_t type = kChartType3DColumn)
        : CurrentChart(type)
    {
        EXPECT_EQ(SetFormatGlobals(kId), noErr);
    }
    // The chart's general record was made current: what follows starts without it.
    ~Frame3D()
    {
        theGeneral = GeneralRec{};
        theChartType = 0;
        theChartID = -1;
    }
    template <typename T>
    T Read(int16_t part, int16_t series, int16_t category = 0)
    {
        T record{};
        EXPECT_LE(GetFormat(part, series, category, &record, sizeof record), 0) << part << " " << series;
        return record;
    }
};

int16_t Wall(const uint8_t* grid, int wall)
{
    int16_t mask;
    std::memcpy(&mask, grid + 34 + 2 * (wall - 1), sizeof mask);
    return mask;
}

// Wall grids: every face of every wall (major) or none (minor) on a new chart; only axes 1, 3 and 5 have
// them; the grid an older chart kept for an axis is converted to the walls it was drawn on.
TEST(Default3DParts, WallGridsAreMadeOrConvertedPerAxis)
{
    Frame3D chart;
    using Grid = std::array<uint8_t, 46>;
    const Grid major = chart.Read<Grid>(-kPart3dGrid, 3), minor = chart.Read<Grid>(-255, 3);
    for (int wall = 1; wall <= 6; ++wall) {
        EXPECT_EQ(Wall(major.data(), wall), 0x3F) << wall;
        EXPECT_EQ(Wall(minor.data(), wall), 0) << wall;
    }
    EXPECT_EQ(chart.Read<Grid>(-kPart3dGrid, 2), Grid{}) << "not an axis of the cube";

    // Axis 5's old grid drawn on the first and fourth wall bits: all x and y faces of the east and west walls.
    GridTickRec old{};
    old.graphic.penWidth = 77;
    old.style = 0x1 | 0x8;
    ASSERT_LE(SetFormat(-kPartGridTick48, 5, 0, &old, sizeof old), 0);
    const Grid converted = chart.Read<Grid>(-kPart3dGrid, 5);
    const int16_t expected[6] = {0xF, 0xF, 0, 0, 0, 0};
    for (int wall = 1; wall <= 6; ++wall)
        EXPECT_EQ(Wall(converted.data(), wall), expected[wall - 1]) << wall;
    GraphicElement graphic;
    std::memcpy(&graphic, converted.data(), sizeof graphic);
    EXPECT_EQ(+graphic.penWidth, 77) << "the old grid's pen is kept";
}

// Ticks and labels start on the four vertical edges and the bottom edges along X and Y; every tick line has
// both direction bits; major marks are 2000 long, minor 1000 and drawn nowhere.
TEST(Default3DParts, TickLinesStartShownOnTheVerticalAndBottomEdges)
{
    Frame3D chart;
    struct Line {
        int16_t tick, label, line;
        bool shown;
    };
    const Line lines[] = {{263, 269, 10, true}, {263, 269, 9, false}, {265, 270, 8, true}, {265, 270, 7, false},
                          {267, 271, 3, true},  {267, 271, 11, false}};
    for (const Line& l : lines) {
        const Tick3DRec major = chart.Read<Tick3DRec>(int16_t(-l.tick), l.line);
        const Tick3DRec minor = chart.Read<Tick3DRec>(int16_t(-(l.tick + 1)), l.line);
        EXPECT_EQ(+major.flags, l.shown ? 0xCC1u : 0xCC0u) << l.tick << " line " << l.line;
        EXPECT_EQ(+major.length, 2000);
        EXPECT_EQ(+minor.flags, 0xCC0u) << l.tick + 1 << " line " << l.line;
        EXPECT_EQ(+minor.length, 1000);
        const Label3dRec label = chart.Read<Label3dRec>(int16_t(-l.label), l.line);
        EXPECT_EQ(+label.flags, l.shown ? 0x15u : 0u) << l.label << " line " << l.line;
    }
    EXPECT_EQ(+chart.Read<Title3dRec>(-kPart3dTitle303, 5).label.flags, 0x15u);
}

// The options of a new cube: turned 40 and raised 25 degrees, 216-point sides, every wall, a parallel
// projection, 20-point walls; the wall faces take their face styles' records.
TEST(Default3DParts, TheCubeAndItsWalls)
{
    Frame3D chart;
    const auto options = chart.Read<std::array<uint8_t, 144>>(kPartOptions3d, 0);
    int16_t rotation, elevation, perspective;
    uint32_t flags;
    int32_t side, wall;
    std::memcpy(&rotation, options.data(), 2);
    std::memcpy(&elevation, options.data() + 2, 2);
    std::memcpy(&flags, options.data() + 4, 4);
    std::memcpy(&side, options.data() + 12, 4);
    std::memcpy(&perspective, options.data() + 28, 2);
    std::memcpy(&wall, options.data() + 140, 4);
    EXPECT_EQ(rotation, 40);
    EXPECT_EQ(elevation, 25);
    EXPECT_EQ(flags & ~0x60u, 0x3C0Eu);
    EXPECT_EQ(side, 55296);
    EXPECT_EQ(perspective, 100);
    EXPECT_EQ(wall, 5120);

    GraphicElement style{};
    style.fillPattern = 9;
    ASSERT_LE(SetFormat(-kPartGraphicElement56, 8, 0, &style, sizeof style), 0);
    EXPECT_EQ(+chart.Read<GraphicElement>(-kPartGraphicElement253, 6, 3).fillPattern, 9) << "bottom wall, -y face";
    EXPECT_NE(+chart.Read<GraphicElement>(-kPartGraphicElement253, 6, 5).fillPattern, 9) << "its z face: style 6";
}

// A new 3-D column, line, ribbon, wire-frame or scatter chart gets its general record, its three axes and its cube when it is
// made; the axis across the series tells where the data sit; its frame records come from the 3-D defaults.
TEST(Default3DParts, TheFormatProceduresCreateTheRecordsEveryBuildReads)
{
    struct Case {
        int16_t type;
        uint32_t generalFlags, axis3Flags;
        int16_t optionsPart;
        double depth;
    };
    const Case cases[] = {{kChartType3DColumn, 0x102004, 0x840000, kPartOptions3dColumn, 0.5},
                          {kChartType3DLine, 0x102004, 0x820000, kPartOptions3dLine, 0.1},
                          {kChartType3DRibbon, 0x2004, 0x800000, kPartOptions3dRibbon, 0.5},
                          {kChartType3DWireFrame, 0x2004, 0x860000, kPartOptions3dWireFrame, 0},
                          {kChartType3DScatter, 0x102184, 0x1043C04, 0, 0},
                          {kChartType3DScatterLine, 0x102184, 0x1043C04, 0, 0}};
    for (const Case& c : cases) {
        Frame3D chart(c.type);
        ASSERT_EQ(ClearListItem(chart.formatList, 0, kPartGeneral), noErr);
        theGeneral = GeneralRec{};
        ASSERT_NE(FormatCharts[c.type], nullptr) << c.type;
        ASSERT_EQ(FormatCharts[c.type](), noErr) << c.type;
        GeneralRec general{};
        ASSERT_EQ(GetListItem(chart.formatList, 0, kPartGeneral, &general, sizeof general), noErr);
        EXPECT_EQ(+general.chartType, c.type);
        EXPECT_EQ(+general.flags, c.generalFlags) << c.type;
        for (int16_t axis : {3, 1, 5}) {
            AxisRec record{};
            EXPECT_EQ(GetFormat(-kPartAxis, axis, 0, &record, sizeof record), noErr) << "stored, axis " << axis;
            if (axis == 3) {
                EXPECT_EQ(+record.flags, c.axis3Flags) << c.type;
            } else if (axis == 5 && c.optionsPart != 0) {
                EXPECT_EQ(+record.flags, 0x43C04u) << c.type;
            }
        }
        uint8_t options[144];
        EXPECT_EQ(GetFormat(kPartOptions3d, 0, 0, options, sizeof options), noErr) << "stored";
        uint8_t own[38] = {};
        if (c.optionsPart == 0) {
            // Scatter points: upright symbols across X, dropped to the floor.
            EXPECT_EQ(GetFormat(-kPartSymbol21, 1, 0, own, sizeof own), kChartDefaulted);
            int16_t across = 0, up = 0, drop = 0;
            std::memcpy(&across, own + 32, 2);
            std::memcpy(&up, own + 34, 2);
            std::memcpy(&drop, own + 36, 2);
            EXPECT_EQ(across, 5);
            EXPECT_EQ(up, 7);
            EXPECT_EQ(drop, 0xC);
        } else {
            EXPECT_EQ(GetFormat(c.optionsPart, 0, 0, own, 30), kChartDefaulted);
            int16_t flags = 0;
            double depth = 0;
            std::memcpy(&flags, own, sizeof flags);
            std::memcpy(&depth, own + (c.type == kChartType3DColumn ? 12 : 2), sizeof depth);
            if (c.type == kChartType3DWireFrame)
                EXPECT_EQ(flags, 0x2000) << "filled";
            else
                EXPECT_EQ(depth, c.depth) << c.type;
        }
        uint8_t grid[46] = {};
        EXPECT_EQ(GetFormat(-kPart3dGrid, 1, 0, grid, sizeof grid), kChartDefaulted);
        EXPECT_EQ(Wall(grid, 1), 0x3F) << c.type;
    }
}

}  // namespace
