// BubbleRenderTest.cpp - bubble charts drawn as a window draws them, to PNG and to a PDF page read back
// through poppler: the bubbles in their series' colours, the size legend's labels, and reference pictures
// of a chart with an axis legend and one with sample bubbles.
#include "chart/engine/DefaultParts.h"
#include "chart/types2d/BubbleLegend.h"
#include "chart/types2d/Bubbles.h"
#include "drawing/core/graphics/Dashes.h"
#include "drawing/core/graphics/Patterns.h"
#include "tests/chart/types2d/LineCharts.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/DrawingResources.h"
#include "tests/support/render/ElementRender.h"
#include "tests/support/render/TextContrast.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using test_support::BuiltChart;
using test_support::SheetCell;

// A 200-point plot frame inside the 400 x 300 window, with room on the right for the legends.
constexpr LargeRectRec kFrame = {40 * 256, 40 * 256, 240 * 256, 240 * 256};

class BubbleRender : public test_support::DrawingResourcesTest {
protected:
    // Two series of (x, y, size) points in red and blue among the application's colours, with the legend flags
    // given.
    OSErr Build(BuiltChart& chart, uint32_t legendFlags)
    {
        EXPECT_TRUE(chart.book.UseApplicationColors()) << "a new document's colours";
        chart.book.ColorEntry(114) = {10000, 0, 0, 0, 10000, 10000, 0, 0};
        chart.book.ColorEntry(115) = {0, 0, 10000, 10000, 10000, 0, 0, 0};
        chart.book.BuildColorTable();
        test_support::PreparePairs(chart, kChartTypeBubble, kChartTypeBubble,
                                   {{2, 3, 10, 6, 7, 30}, {4, 8, 20, 8, 2, 5}, {7, 5, 37, 3, 6, 15}}, 0, 3);
        if (::testing::Test::HasFatalFailure())
            return -1;
        chart.record.plotFrame = kFrame;
        BubbleOptionsRec o{};
        o.maxBubbleSize = 12800;   // 50 points
        o.legendAxisLine = {kFrame.bottom, kFrame.right + 5120, kFrame.bottom, kFrame.right + 5120 + 12800};
        o.sizeMethod = kBubbleSizeArea;
        o.legendFlags = legendFlags;
        o.legendGap = 2048;
        test_support::StoreBefore(chart, kPartBubbleOptions, 0, o);
        const OSErr status = test_support::BuildPrepared(chart);
        chart.window.State().classData = chart.table;
        return status;
    }
};

bool Near(uint32_t pixel, const RGBColor& rgb, int tolerance = 12)
{
    return std::abs(int(pixel >> 16 & 0xFF) - (rgb.red >> 8)) <= tolerance
           && std::abs(int(pixel >> 8 & 0xFF) - (rgb.green >> 8)) <= tolerance
           && std::abs(int(pixel & 0xFF) - (rgb.blue >> 8)) <= tolerance;
}

TEST_F(BubbleRender, PngAndPdfOfAChartWithItsSizeLegend)
{
    BuiltChart chart;
    ASSERT_EQ(Build(chart, 0x61), noErr);
    test_support::ScratchFolder folder;
    const std::string png = folder.Path("bubbles.png"), pdf = folder.Path("bubbles.pdf");
    ASSERT_TRUE(render_support::RenderTableToPNG(chart.window.window, chart.table, render_support::DrawPath::Quartz,
                                                 png));
    render_support::Picture picture;
    ASSERT_TRUE(render_support::ReadPNG(png, &picture));

    // Every bubble is filled with its series' colour: the centre pixel of the largest bubble of each series
    // (drawn last among its neighbours) has it.
    const std::vector<ElementRec> bubbles = chart.ElementsOf(int16_t(-kPartBubble152));
    ASSERT_EQ(bubbles.size(), 6u);
    for (int16_t series : {1, 2}) {
        const ElementRec* best = nullptr;
        for (const ElementRec& e : bubbles)
            if (e.series == series && (!best || e.defRect.right - e.defRect.left > best->defRect.right - best->defRect.left))
                best = &e;
        ASSERT_NE(best, nullptr);
        GraphicElement defaults{};
        GetDefaultGraphic(&defaults, series);
        EXPECT_EQ(+best->attr.graphic.fillColor, +defaults.fillColor);
        const RGBColor rgb = (*chart.book.ColorTable())->ctTable[best->attr.graphic.fillColor].rgb;
        const int x = (best->defRect.left + best->defRect.right) / 2 / 256;
        const int y = (best->defRect.top + best->defRect.bottom) / 2 / 256;
        EXPECT_TRUE(Near(picture.RGB(x, y), rgb)) << "series " << series << " " << std::hex << picture.RGB(x, y);
    }

    ASSERT_EQ(render_support::RenderTableToPDF(chart.window.window, chart.table, pdf), noErr);
    std::vector<render_support::PdfPage> pages;
    ASSERT_TRUE(render_support::ReadPdf(pdf, &pages));
    ASSERT_EQ(pages.size(), 1u);
    // The size legend labels its major ticks 0, 20 and 40.
    for (const char* label : {"20", "40"})
        EXPECT_NE(pages[0].text.find(label), std::string::npos) << label << " in:\n" << pages[0].text;
}

TEST_F(BubbleRender, AxisLegendMatchesTheReferencePicture)
{
    BuiltChart chart;
    ASSERT_EQ(Build(chart, 0x61), noErr);
    const render_support::Picture picture =
        render_support::RenderTable(chart.window.window, chart.table, render_support::DrawPath::Quartz);
    const render_support::GoldenResult result =
        render_support::CompareWithGolden(picture, "tests/chart/golden/bubbles-axis-legend.png", {24, 120});
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_EQ(render_support::UnreadableTexts(chart.window.window, chart.table, picture), "")
        << "every text stands out from what it is drawn on";
}

TEST_F(BubbleRender, SampleBubbleLegendMatchesTheReferencePicture)
{
    BuiltChart chart;
    ASSERT_EQ(Build(chart, 0x63), noErr);
    const render_support::Picture picture =
        render_support::RenderTable(chart.window.window, chart.table, render_support::DrawPath::Quartz);
    const render_support::GoldenResult result =
        render_support::CompareWithGolden(picture, "tests/chart/golden/bubbles-sample-legend.png", {24, 120});
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_EQ(render_support::UnreadableTexts(chart.window.window, chart.table, picture), "")
        << "every text stands out from what it is drawn on";
}

}  // namespace
