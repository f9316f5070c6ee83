// BoxRenderTest.cpp - bars and columns of every box type drawn as a window draws them: each box is painted
// in its series' fill colour.
#include "chart/engine/DefaultParts.h"
#include "drawing/core/HitTest.h"
#include "drawing/core/graphics/Dashes.h"
#include "drawing/core/graphics/Patterns.h"
#include "tests/chart/types2d/BoxCharts.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using test_support::BuildBoxChart;
using test_support::BuiltChart;

TEST(BoxRender, EveryBarTypePaintsItsBoxesInTheirSeriesColour)
{
    ASSERT_EQ(InstallDrawingFlippers(), noErr);
    // The resource file has to be open before the patterns and the dash table are loaded, and
    // stays open until the last chart is drawn.
    const int16_t resources = OpenApplicationResFile();
    ASSERT_GE(resources, 0);
    // The pattern list and dash data are globals that outlive a test, so they are loaded just when
    // an earlier test has not done it.
    if (!PatternList)
        InitPatterns();
    // Detaching keeps the dash handle valid after CloseResFile, which would otherwise release it
    // with its file.
    if (!dashData && LoadDashTable() == noErr)
        DetachResource(dashData);
    struct Case { int16_t type; uint32_t flags; };
    const Case cases[] = {{kChartTypeBar, 0},
                          {kChartTypeColumn, 0},
                          {kChartTypeStackedBar, kGeneralFlagStacked},
                          {kChartTypeStackedColumn, kGeneralFlagStacked},
                          {kChartTypeFloatingStackedColumn, kGeneralFlagStacked},
                          {kChartTypeFloatingStackedBar, kGeneralFlagStacked}};
    for (const Case& c : cases) {
        BuiltChart chart;
        // The default fills of series 1-3 (colours 114-116) made red, green and blue.
        chart.book.UseGreyColors();
        chart.book.ColorEntry(114) = {10000, 0, 0, 0, 10000, 10000, 0, 0};
        chart.book.ColorEntry(115) = {0, 10000, 0, 10000, 0, 10000, 0, 0};
        chart.book.ColorEntry(116) = {0, 0, 10000, 10000, 10000, 0, 0, 0};
        // The changed entries must be in the colour table before the chart is built and drawn,
        // since the expected pixel colours are read from that table below.
        chart.book.BuildColorTable();
        ASSERT_EQ(BuildBoxChart(chart, c.type, c.flags, {{2, 3, 4}, {3, 1, 2}}), noErr) << c.type;
        chart.window.State().classData = chart.table;
        OSErr status = noErr;
        const render_support::Picture picture =
            render_support::RenderTable(chart.window.window, chart.table, render_support::DrawPath::Quartz, &status);
        EXPECT_EQ(status, noErr);
        const std::vector<ElementRec> boxes = chart.ElementsOf(-11);
        // The floating stacked types draw no box for their base series.
        const bool floating = c.type == kChartTypeFloatingStackedColumn || c.type == kChartTypeFloatingStackedBar;
        // Two categories of three series give 6 boxes; without the base series 2 x 2 = 4 remain.
        const size_t expected = floating ? 4 : 6;
        // The count is asserted first because the loop below would pass unnoticed on an empty
        // list.
        ASSERT_EQ(boxes.size(), expected) << c.type;
        for (const ElementRec& e : boxes) {
            GraphicElement defaults{};
            GetDefaultGraphic(&defaults, e.series);
            EXPECT_EQ(+e.attr.graphic.fillColor, +defaults.fillColor) << c.type << " series " << e.series;
            // Series 1 to 3 map to entries 114 to 116, the ones recoloured above.
            EXPECT_EQ(+e.attr.graphic.fillColor, 113 + e.series);
            const RGBColor rgb = (*chart.book.ColorTable())->ctTable[e.attr.graphic.fillColor].rgb;
            // The centre of the box is sampled, away from its frame. Coordinates are in 1/256 of a
            // pixel: edges at 2560 and 7680 give x = 20.
            const int x = (e.defRect.left + e.defRect.right) / 2 / 256;
            const int y = (e.defRect.top + e.defRect.bottom) / 2 / 256;
            ASSERT_LT(x, picture.width);
            ASSERT_LT(y, picture.height);
            const uint32_t pixel = picture.RGB(x, y);
            // Table colours have 16 bits per channel and the pixel has 8, packed as red, green,
            // blue from the top. The shift turns 0xFFFF into 255, and a difference of up to 3
            // allows for rounding in drawing.
            EXPECT_LE(std::abs(int(pixel >> 16 & 0xFF) - (rgb.red >> 8)), 3) << c.type << " series " << e.series;
            EXPECT_LE(std::abs(int(pixel >> 8 & 0xFF) - (rgb.green >> 8)), 3) << c.type << " series " << e.series;
            EXPECT_LE(std::abs(int(pixel & 0xFF) - (rgb.blue >> 8)), 3) << c.type << " series " << e.series;
        }
    }
    CloseResFile(resources);
}

}  // namespace
