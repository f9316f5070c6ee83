// PolarRenderTest.cpp - polar charts drawn as a window draws them, to PNG and to a PDF page read back through
// poppler: the background sector's pixels, the series' colours, the angle labels with their degree signs,
// and a reference picture of a chart with two radial axes and labels.
#include "chart/engine/DefaultParts.h"
#include "drawing/core/graphics/Dashes.h"
#include "drawing/core/graphics/Patterns.h"
#include "tests/chart/types2d/PolarTestCharts.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/DrawingResources.h"
#include "tests/support/render/ElementRender.h"
#include "tests/support/render/TextContrast.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using test_support::BuiltChart;
using test_support::PolarSetup;

// A 220-point plot frame inside the 400 x 300 window, with room for the labels and the legend.
constexpr LargeRectRec kFrame = {40 * 256, 60 * 256, 260 * 256, 280 * 256};
constexpr int kCentreX = 170, kCentreY = 150, kRadius = 110;   // pixels

class PolarRender : public test_support::DrawingResourcesTest {
protected:
    // Two series of (radius, angle) pairs in red and blue among the application's colours.
    OSErr Build(BuiltChart& chart, PolarSetup s, const std::function<void(BuiltChart&)>& before = {})
    {
        EXPECT_TRUE(chart.book.UseApplicationColors()) << "a new document's colours";
        chart.book.ColorEntry(114) = {10000, 0, 0, 0, 10000, 10000, 0, 0};
        chart.book.ColorEntry(115) = {0, 0, 10000, 10000, 10000, 0, 0, 0};
        chart.book.BuildColorTable();
        if (s.values.size() == 3 && s.values[0].size() == 2)
            s.values = {{5.0, 30.0, 6.0, 200.0}, {8.0, 120.0, 4.0, 300.0}, {3.0, 60.0, 7.0, 340.0}};
        test_support::PreparePolar(chart, s);
        if (::testing::Test::HasFatalFailure())
            return -1;
        chart.record.plotFrame = kFrame;
        if (before)
            before(chart);
        const OSErr status = test_support::BuildPrepared(chart);
        chart.window.State().classData = chart.table;
        return status;
    }
};

bool Near(uint32_t pixel, const RGBColor& rgb, int tolerance = 6)
{
    return std::abs(int(pixel >> 16 & 0xFF) - (rgb.red >> 8)) <= tolerance
           && std::abs(int(pixel >> 8 & 0xFF) - (rgb.green >> 8)) <= tolerance
           && std::abs(int(pixel & 0xFF) - (rgb.blue >> 8)) <= tolerance;
}

TEST_F(PolarRender, PngAndPdfOfTheDefaultChart)
{
    BuiltChart chart;
    // Lines 2 points wide, so that their middles are in their colour.
    ASSERT_EQ(Build(chart, PolarSetup{.setFlags = kGeneralFlagLines},
                    [](BuiltChart& c) {
                        for (int16_t series : {1, 2}) {
                            LineRec line{};
                            GetDefaultGraphic(&line.graphic, series);
                            line.graphic.penWidth = 512;
                            line.shown = 1;
                            test_support::StoreBefore(c, -kPartLine22, series, line);
                        }
                    }),
              noErr);
    test_support::ScratchFolder folder;
    const std::string png = folder.Path("polar.png"), pdf = folder.Path("polar.pdf");
    ASSERT_TRUE(render_support::RenderTableToPNG(chart.window.window, chart.table, render_support::DrawPath::Quartz,
                                                 png));
    render_support::Picture picture;
    ASSERT_TRUE(render_support::ReadPNG(png, &picture));
    ASSERT_EQ(picture.width, 400);
    ASSERT_EQ(picture.height, 300);

    // Each series' line carries its colour index, and the picture has that colour on its first segment.
    const std::vector<ElementRec> lines = chart.ElementsOf(-22);
    ASSERT_EQ(lines.size(), 2u);
    for (const ElementRec& e : lines) {
        SCOPED_TRACE("series " + std::to_string(e.series));
        GraphicElement defaults{};
        GetDefaultGraphic(&defaults, e.series);
        EXPECT_EQ(+e.attr.graphic.lineColor, +defaults.lineColor);
        const RGBColor rgb = (*chart.book.ColorTable())->ctTable[e.attr.graphic.lineColor].rgb;
        const std::vector<LargePointRec> points = chart.Points(e);
        ASSERT_GE(points.size(), 2u);
        const int x = (points[0].h + points[1].h) / 2 / 256, y = (points[0].v + points[1].v) / 2 / 256;
        bool found = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                found = found || Near(picture.RGB(x + dx, y + dy), rgb, 12);
        EXPECT_TRUE(found) << std::hex << picture.RGB(x, y) << " at " << std::dec << x << "," << y;
    }

    ASSERT_EQ(render_support::RenderTableToPDF(chart.window.window, chart.table, pdf), noErr);
    std::vector<render_support::PdfPage> pages;
    ASSERT_TRUE(render_support::ReadPdf(pdf, &pages));
    ASSERT_EQ(pages.size(), 1u);
    for (int degrees = 0; degrees < 360; degrees += 30) {
        const std::string label = std::to_string(degrees) + "\xC2\xB0";
        EXPECT_NE(pages[0].text.find(label), std::string::npos) << label << " in:\n" << pages[0].text;
    }
    EXPECT_EQ(pages[0].text.find("360\xC2\xB0"), std::string::npos) << "no label at 360, on top of 0";
}

TEST_F(PolarRender, HalfCircleChartDrawsNothingBelowTheCentre)
{
    BuiltChart chart;
    PolarSetup s;
    s.angleAlpha = 0;
    s.angleOmega = 180;
    s.values = {{5.0, 30.0, 6.0, 100.0}, {8.0, 120.0, 4.0, 150.0}, {3.0, 60.0, 7.0, 170.0}};
    ASSERT_EQ(Build(chart, s), noErr);
    const render_support::Picture picture =
        render_support::RenderTable(chart.window.window, chart.table, render_support::DrawPath::Quartz);
    // The band just below the centre line, inside the ellipse and clear of the labels under the axis: white.
    long ink = 0;
    for (int y = kCentreY + 20; y < kCentreY + kRadius - 5; ++y)
        for (int x = kCentreX - kRadius + 10; x < kCentreX + kRadius - 10; ++x)
            ink += picture.RGB(x, y) != 0xFFFFFF;
    EXPECT_EQ(ink, 0);
    // Above it the circles are drawn: some ink on the vertical through the centre.
    long above = 0;
    for (int y = kCentreY - kRadius; y < kCentreY - 2; ++y)
        above += picture.RGB(kCentreX, y) != 0xFFFFFF;
    EXPECT_GT(above, 3);
}

TEST_F(PolarRender, TwoRadialAxesWithLabelsMatchTheReferencePicture)
{
    BuiltChart chart;
    PolarSetup s;
    s.options = kPolarAxisRight | kPolarAxisUp | kPolarFirstSpoke;
    s.setFlags = kGeneralFlagLines;
    ASSERT_EQ(Build(chart, s), noErr);
    const render_support::Picture picture =
        render_support::RenderTable(chart.window.window, chart.table, render_support::DrawPath::Quartz);
    const render_support::GoldenResult result =
        render_support::CompareWithGolden(picture, "tests/chart/golden/polar-two-axes.png", {24, 120});
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_EQ(render_support::UnreadableTexts(chart.window.window, chart.table, picture), "")
        << "every text stands out from what it is drawn on";
}

}  // namespace
