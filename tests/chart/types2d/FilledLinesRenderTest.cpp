// FilledLinesRenderTest.cpp - filled line and step charts with depth built headless (through the chart build and
// by the type's builder alone), drawn to PNG and to a PDF page: each series' fill in its colour, the pieces
// and polygons the builder alone makes, and a reference picture of a filled step chart with depth.
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/types2d/Lines.h"
#include "drawing/core/graphics/Dashes.h"
#include "drawing/elements/FastSymbols.h"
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
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using test_support::BuiltChart;
using test_support::SheetCell;
using test_support::StoreBefore;

// A plot frame inside the 400 x 300 window, with room for the labels and the legend.
constexpr LargeRectRec kFrame = {40 * 256, 50 * 256, 260 * 256, 300 * 256};

// Build gives the tests one common chart and varies it by its arguments. It works in a fixed
// order: colours, data, formats that override the defaults, the fill option with its script step,
// the plot frame, and last the build itself. Anything stored after the build would not show in the
// elements.
class FilledLinesRender : public test_support::DrawingResourcesTest {
protected:
    // Two series, series 1 taller and at the back, filled in red and blue, with depth up and to the right.
    // shaded: the depth pieces of each series in a darker shade of its colour, so that they show.
    // marked: each series' line 2 points wide and its symbols in the darker shade of its colour, so that
    // they show over the fill.
    OSErr Build(BuiltChart& chart, int16_t type, uint32_t flags = 0, bool shaded = false, uint32_t clear = 0,
                bool marked = false)
    {
        // The application colours go in first, because the entries set below replace some of them;
        // the other order would lose the replacements.
        EXPECT_TRUE(chart.book.UseApplicationColors()) << "a new document's colours";
        chart.book.ColorEntry(114) = {10000, 0, 0, 0, 10000, 10000, 0, 0};
        chart.book.ColorEntry(115) = {0, 0, 10000, 10000, 10000, 0, 0, 0};
        // Entries 120 and 121 are the darker shades, with 5000 where entries 114 and 115 have
        // 10000. They are reached below as 119 + series.
        chart.book.ColorEntry(120) = {5000, 0, 0, 0, 10000, 10000, 0, 0};
        chart.book.ColorEntry(121) = {0, 0, 5000, 10000, 10000, 0, 0, 0};
        // The colour table is made after the four entries are set, since the picture test takes
        // the RGB value it expects from that table.
        chart.book.BuildColorTable();
        chart.Prepare(type, {{8.0, 2.0}, {9.0, 3.0}, {7.0, 2.0}, {8.5, 1.0}});
        test_support::ChangeGeneral(chart, kGeneralFlagDepth | flags, clear);
        // `shaded` is part of the loop condition, so without it the loop body does not run at all
        // and the depth pieces keep their default format.
        for (int16_t series = 1; shaded && series <= 2; ++series)
            for (int16_t part : {kPartArea25, kPartArea26, kPartArea27}) {
                AreaRec area{};
                // The series' default graphic is loaded first and just the colours are changed, so
                // pattern and pen stay as the series would have them.
                GetDefaultGraphic(&area.graphic, series);
                area.graphic.fillColor = uint8_t(119 + series);
                area.graphic.lineColor = uint8_t(119 + series);
                area.shown = 1;
                StoreBefore(chart, int16_t(-part), series, area);
            }
        for (int16_t series = 1; marked && series <= 2; ++series) {
            LineRec line{};
            GetDefaultGraphic(&line.graphic, series);
            line.graphic.lineColor = uint8_t(119 + series);
            // Pen widths count 256 to the point, so 2 points are 2 * 256 = 512.
            line.graphic.penWidth = 512;
            line.shown = 1;
            StoreBefore(chart, int16_t(-kPartLine22), series, line);
            SymbolRec symbol{};
            GetDefaultSymbol(&symbol, series);
            // A symbol takes its colour from its text settings, not from a graphic as the line and
            // the areas do.
            symbol.text.color = uint8_t(119 + series);
            StoreBefore(chart, int16_t(-kPartSymbol21), series, symbol);
        }
        // The vertical offset comes first and is negative for up; the horizontal one is positive
        // for right. Both are 12 * 256 = 3072.
        StoreBefore(chart, kPartDepth, 0, DepthRec{-3072, 3072});
        StoreBefore(chart, kPartBarPlacement72, 0, BarPlacementRec{0, 20});
        StoreBefore(chart, kPartLineOptions, 0, LineOptionsRec{kLineOptionsFilled});
        // SaveScriptItem is given no chart, so the global format list must point to this chart's
        // list before the call. The option stored above and the script step saved below are both
        // needed for the fill.
        theFormatList = chart.record.formatList;
        EXPECT_EQ(SaveScriptItem(1, 1, type, 0, nullptr, kScriptOpFilledLines), noErr);
        // A fatal assertion in a helper ends just that helper, not this method. Checking here
        // stops the build on a half-prepared chart, and -1 differs from noErr, so the caller's
        // ASSERT_EQ ends the test.
        if (::testing::Test::HasFatalFailure())
            return -1;
        // A fixed frame keeps the plot in the same place in the window, which the comparisons with
        // reference pictures depend on.
        chart.record.plotFrame = kFrame;
        const OSErr status = test_support::BuildPrepared(chart);
        // The window gets the table even when the build reports an error; the status is kept aside
        // and returned afterwards.
        chart.window.State().classData = chart.table;
        return status;
    }
};

// The pixel holds 8 bits per channel, red highest, while RGBColor holds 16, so the colour is
// shifted down by 8: 0xFFFF becomes 255. The tolerance applies to each channel by itself and is
// inclusive.
bool Near(uint32_t pixel, const RGBColor& rgb, int tolerance)
{
    return std::abs(int(pixel >> 16 & 0xFF) - (rgb.red >> 8)) <= tolerance
           && std::abs(int(pixel >> 8 & 0xFF) - (rgb.green >> 8)) <= tolerance
           && std::abs(int(pixel & 0xFF) - (rgb.blue >> 8)) <= tolerance;
}

// A pixel inside each series' first polygon, clear of the series in front: in the middle of its first step or
// segment, a quarter of the way down from its top.
struct Inside {
    int16_t series;
    int x, y;
    int16_t fillColor;
};
// Gives one point per polygon, not per series. The two agree here because the data has no gaps, so
// each series is a single run.
std::vector<Inside> InsidePoints(const BuiltChart& chart)
{
    std::vector<Inside> out;
    for (const ElementRec& e : chart.ElementsOf(int16_t(-kPartArea24))) {
        const std::vector<LargePointRec> p = chart.Points(e);
        // The smallest fill is one segment: base, two tops, base. Anything shorter cannot be
        // sampled and is left out, and the caller's check for two points then fails.
        if (p.size() < 4)
            continue;
        // Large coordinates are 256 to a pixel. p[1] and p[2] are the first two points along the
        // top edge, so x is halfway between them.
        const int x = (p[1].h + p[2].h) / 2 / 256;
        // p[0] lies on the base and v grows downwards. With the base at 66560 and the top at
        // 15360, a quarter of the way is 12800, giving 28160 / 256 = 110. The first segment of
        // both series rises, so on a line chart the edge at x is higher than p[1] and the point
        // stays inside the fill.
        const int y = (p[1].v + (p[0].v - p[1].v) / 4) / 256;
        out.push_back({e.series, x, y, e.attr.graphic.fillColor});
    }
    return out;
}

// Parts without any piece get no entry, so comparing two of these maps also shows a part that is
// missing altogether.
std::map<int16_t, int> CountPieces(const BuiltChart& chart)
{
    std::map<int16_t, int> counts;
    for (const ElementRec& e : chart.Elements())
        if (e.partId <= -kPartArea24 && e.partId >= -kPartArea27)
            ++counts[e.partId];
    return counts;
}

TEST_F(FilledLinesRender, EachSeriesIsFilledInItsColourOnThePictureAndThePage)
{
    for (int16_t type : {kChartTypeLine, kChartTypeStep}) {
        SCOPED_TRACE("type " + std::to_string(type));
        BuiltChart chart;
        ASSERT_EQ(Build(chart, type), noErr);
        const std::vector<Inside> inside = InsidePoints(chart);
        // Both series must yield a sample point; otherwise the loop below would check fewer series
        // and still pass.
        ASSERT_EQ(inside.size(), 2u);
        test_support::ScratchFolder folder;
        const std::string png = folder.Path("filled.png"), pdf = folder.Path("filled.pdf");
        ASSERT_TRUE(render_support::RenderTableToPNG(chart.window.window, chart.table,
                                                     render_support::DrawPath::Quartz, png));
        render_support::Picture picture;
        ASSERT_TRUE(render_support::ReadPNG(png, &picture));
        ASSERT_EQ(render_support::RenderTableToPDF(chart.window.window, chart.table, pdf), noErr);
        std::vector<render_support::PdfPage> pages;
        ASSERT_TRUE(render_support::ReadPdf(pdf, &pages));
        ASSERT_EQ(pages.size(), 1u);
        // Page and picture must have the same size, because the same x and y are looked up in
        // both.
        EXPECT_DOUBLE_EQ(pages[0].width, picture.width);
        EXPECT_DOUBLE_EQ(pages[0].height, picture.height);
        const render_support::Picture page = render_support::RenderPdfPage(pdf);
        ASSERT_EQ(page.width, picture.width);
        for (const Inside& at : inside) {
            SCOPED_TRACE("series " + std::to_string(at.series));
            GraphicElement defaults{};
            GetDefaultGraphic(&defaults, at.series);
            // This compares the colour index with the series' default, before any drawing matters;
            // the pixel checks then show that the index was drawn as the right colour.
            EXPECT_EQ(at.fillColor, +defaults.fillColor);
            const RGBColor rgb = (*chart.book.ColorTable())->ctTable[at.fillColor].rgb;
            // Fatal checks, so that a point outside the picture ends the test before a pixel is
            // read there.
            ASSERT_LT(at.x, picture.width);
            ASSERT_LT(at.y, picture.height);
            EXPECT_TRUE(Near(picture.RGB(at.x, at.y), rgb, 6)) << std::hex << picture.RGB(at.x, at.y);
            // The page is rasterised from the PDF, a different route from the PNG, and is allowed
            // a wider difference per channel: 16 against 6.
            EXPECT_TRUE(Near(page.RGB(at.x, at.y), rgb, 16)) << std::hex << page.RGB(at.x, at.y);
        }
    }
}

// The type's builder is run a second time on an empty element table, with the axes and data the
// full build left behind. Equal counts show that the pieces come from the builder itself and not
// from another step of the build.
TEST_F(FilledLinesRender, TheBuilderAloneMakesThePolygonsAndPiecesTheBuildMade)
{
    for (int16_t type : {kChartTypeLine, kChartTypeStep}) {
        SCOPED_TRACE("type " + std::to_string(type));
        BuiltChart chart;
        ASSERT_EQ(Build(chart, type, kGeneralFlagDataOnly), noErr);
        const std::map<int16_t, int> made = CountPieces(chart);
        EXPECT_EQ(made.at(int16_t(-kPartArea24)), 2);
        EXPECT_EQ(made.at(int16_t(-kPartArea25)), 2) << "one end piece per run";
        (*chart.table)->polyList = EndPolyList();
        (*chart.table)->listsOwned = 1;
        // The open polygon list has been ended and handed to the table before the table goes; a
        // new list is started below for the new table.
        DeleteATable(DocWindow{}, chart.table, 0);
        // The new table replaces the old one in chart.table, so CountPieces looks at what the
        // builder makes now. This call reports success with 1, not with noErr.
        ASSERT_EQ(MakeNewElemTable(&chart.table, 0), 1);
        (*chart.table)->polyList = StartPolyList();
        // The builder takes no arguments and adds its elements to the table in this global, so it
        // must point to the new table before the call.
        theEHH = chart.table;
        ASSERT_EQ(BuildFunctions[type](), noErr);
        EXPECT_EQ(CountPieces(chart), made);
    }
}

// The symbol centres of each series' symbol set.
std::map<int16_t, std::vector<LargePointRec>> SymbolCentres(const BuiltChart& chart)
{
    std::map<int16_t, std::vector<LargePointRec>> out;
    for (const ElementRec& e : chart.ElementsOf(int16_t(-kPartSymbol21))) {
        if (e.type != kDrawingTypeFSymbol || !e.data)
            continue;
        // The data is a header followed by fixed-size records. The condition asks for a whole
        // record to fit before the end, so a handle with just the header gives no centres and a
        // trailing fragment is not read.
        for (int32_t at = kFastSymbolHeaderSize; at + int32_t(sizeof(FastSymbolRec)) <= GetHandleSize(e.data);
             at += int32_t(sizeof(FastSymbolRec))) {
            FastSymbolRec symbol{};
            // The record is copied out of the raw bytes, which avoids relying on their alignment.
            std::memcpy(&symbol, *e.data + at, sizeof symbol);
            out[e.series].push_back(symbol.centre);
        }
    }
    return out;
}

// Allows a difference of one large unit in each direction, 1/256 of a pixel, enough for rounding.
// An empty list holds no point.
bool Holds(const std::vector<LargePointRec>& points, LargePointRec p)
{
    for (const LargePointRec& q : points)
        if (std::abs(q.h - p.h) <= 1 && std::abs(q.v - p.v) <= 1)
            return true;
    return false;
}

// With depth, the line, its symbols and its fill must all be moved by the same offset for a
// series. If one of the three were placed differently, its vertices would miss the others by far
// more than the tolerance.
TEST_F(FilledLinesRender, AFilledLineWithDepthLiesOnItsSymbolsAndItsFill)
{
    BuiltChart chart;
    ASSERT_EQ(Build(chart, kChartTypeLine), noErr);
    const std::map<int16_t, std::vector<LargePointRec>> symbols = SymbolCentres(chart);
    std::map<int16_t, std::vector<LargePointRec>> fills;
    // The points of all fill polygons of a series go into one list, base corners included; the
    // lookup below needs to find a vertex somewhere in it, in any order.
    for (const ElementRec& e : chart.ElementsOf(int16_t(-kPartArea24)))
        for (const LargePointRec& p : chart.Points(e))
            fills[e.series].push_back(p);
    const std::vector<ElementRec> lines = chart.ElementsOf(int16_t(-kPartLine22));
    ASSERT_EQ(lines.size(), 2u);
    for (const ElementRec& line : lines) {
        SCOPED_TRACE("series " + std::to_string(line.series));
        // These two checks come before at(), which throws when the series has no entry.
        ASSERT_EQ(symbols.count(line.series), 1u);
        ASSERT_EQ(fills.count(line.series), 1u);
        const std::vector<LargePointRec> points = chart.Points(line);
        // A line without points would skip the loop below and pass without having checked
        // anything.
        ASSERT_FALSE(points.empty());
        for (const LargePointRec& p : points) {
            EXPECT_TRUE(Holds(symbols.at(line.series), p)) << "a line vertex at " << p.h << ", " << p.v << " on a symbol";
            EXPECT_TRUE(Holds(fills.at(line.series), p)) << "a line vertex at " << p.h << ", " << p.v << " on the fill";
        }
    }
}

TEST_F(FilledLinesRender, AFilledLineWithDepthLinesAndSymbolsMatchesTheReferencePicture)
{
    BuiltChart chart;
    ASSERT_EQ(Build(chart, kChartTypeLine, 0, false, 0, true), noErr);
    // Confirms that both lines are in the table before the picture is compared, so a missing line
    // shows up as such and not as a difference in pixels.
    EXPECT_EQ(chart.ElementsOf(int16_t(-kPartLine22)).size(), 2u);
    const render_support::Picture picture =
        render_support::RenderTable(chart.window.window, chart.table, render_support::DrawPath::Quartz);
    const render_support::GoldenResult result =
        render_support::CompareWithGolden(picture, "tests/chart/golden/filled-line-depth-lines.png", {24, 120});
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_EQ(render_support::UnreadableTexts(chart.window.window, chart.table, picture), "")
        << "every text stands out from what it is drawn on";
}

TEST_F(FilledLinesRender, AFilledStepChartWithDepthMatchesTheReferencePicture)
{
    // The fills alone, without the series lines drawn over them.
    BuiltChart chart;
    // The fourth argument turns on the darker depth pieces and the fifth clears the flag for the
    // series lines.
    ASSERT_EQ(Build(chart, kChartTypeStep, 0, true, kGeneralFlagLines), noErr);
    EXPECT_TRUE(chart.ElementsOf(int16_t(-kPartLine22)).empty());
    const render_support::Picture picture =
        render_support::RenderTable(chart.window.window, chart.table, render_support::DrawPath::Quartz);
    const render_support::GoldenResult result =
        render_support::CompareWithGolden(picture, "tests/chart/golden/filled-step-depth.png", {24, 120});
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_EQ(render_support::UnreadableTexts(chart.window.window, chart.table, picture), "")
        << "every text stands out from what it is drawn on";
}

}  // namespace
