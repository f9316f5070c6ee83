// BinnedAndQCPagesTest.cpp - histogram, Pareto, ogive and quality-control charts built headless through both
// passes of the chart build (the derived data first: bins, or the quality-control statistics), checked on
// their built axes, and drawn to an 800 x 600-pixel PNG and an 800 x 600-point PDF page; reference
// pictures in the application's default colours, with every text readable on what it is drawn on: a Pareto
// chart with its cumulative line, an ogive over its bins and an X-bar chart with its limit labels.
#include "chart/derived/DerivedData.h"
#include "chart/derived/QCStatistics.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/types2d/ChartTypePredicates.h"
#include "drawing/elements/LabelText.h"
#include "tests/chart/types2d/LineCharts.h"
#include "tests/chart/types2d/PageCharts.h"
#include "tests/support/ElementDump.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/render/ElementRender.h"
#include "tests/support/render/TextContrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using test_support::ResourcedPageChart;
using test_support::SheetCell;

std::vector<ElementRec> ElementsOf(const ResourcedPageChart& chart, int16_t partId)
{
    std::vector<ElementRec> out;
    ForEachLinked(chart.table, [&](int16_t i) {
        const ElementRec* e = ElementAt(chart.table, i);
        if (e->partId == partId)
            out.push_back(*e);
    });
    return out;
}

std::vector<LargePointRec> Points(const ElementRec& e)
{
    std::vector<LargePointRec> out;
    uint16_t n = 0;
    std::memcpy(&n, *currentList + e.polyOffset, sizeof n);
    for (uint16_t i = 0; i < n; ++i) {
        LargePointRec p;
        std::memcpy(&p, *currentList + e.polyOffset + 2 + 8 * i, sizeof p);
        out.push_back(p);
    }
    return out;
}

// The PNG and PDF renderings of the chart: the picture, and the page text.
struct Drawn {
    render_support::Picture picture;
    std::string text;
};

Drawn Draw(const ResourcedPageChart& chart)
{
    Drawn out;
    test_support::ScratchFolder folder;
    const std::string png = folder.Path("chart.png"), pdf = folder.Path("chart.pdf");
    EXPECT_TRUE(render_support::RenderTableToPNG(chart.window.window, chart.table, render_support::DrawPath::Quartz, png));
    EXPECT_TRUE(render_support::ReadPNG(png, &out.picture));
    EXPECT_EQ(out.picture.width, test_support::kWidth);
    EXPECT_EQ(out.picture.height, test_support::kHeight);
    EXPECT_EQ(render_support::RenderTableToPDF(chart.window.window, chart.table, pdf), noErr);
    std::vector<render_support::PdfPage> pages;
    EXPECT_TRUE(render_support::ReadPdf(pdf, &pages));
    EXPECT_EQ(pages.size(), 1u);
    if (!pages.empty()) {
        EXPECT_DOUBLE_EQ(pages[0].width, test_support::kWidth);
        EXPECT_DOUBLE_EQ(pages[0].height, test_support::kHeight);
        out.text = pages[0].text;
    }
    return out;
}

// The chart drawn in the application's default colours matches the golden, and its texts can be read.
void ExpectGolden(ResourcedPageChart& chart, const std::string& name)
{
    ASSERT_TRUE(chart.UseDocumentColors());
    const Drawn drawn = Draw(chart);
    const render_support::Picture& picture = drawn.picture;
    render_support::Tolerance tolerance;
    tolerance.maxPixels = long(picture.width) * picture.height / 200;   // 0.5 %
    const render_support::GoldenResult result =
        render_support::CompareWithGolden(picture, "tests/chart/golden/" + name + ".png", tolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_EQ(render_support::UnreadableTexts(chart.window.window, chart.table, picture), "")
        << "every text stands out from what it is drawn on";
}

// Twenty values over 0-10 in one series.
const std::vector<std::vector<SheetCell>> kValues = {
    {1.0}, {2.5}, {2.0}, {3.5}, {3.0}, {3.2}, {4.5}, {4.1}, {4.9}, {4.4},
    {5.5}, {5.1}, {5.8}, {6.5}, {6.2}, {7.5}, {7.1}, {8.5}, {8.2}, {9.5}};

// The heights of the boxes in display order, in large coordinates.
std::vector<int32_t> BoxHeights(const ResourcedPageChart& chart)
{
    std::vector<int32_t> heights;
    for (const ElementRec& e : ElementsOf(chart, int16_t(-kPartBox11)))
        heights.push_back(e.defRect.bottom - e.defRect.top);
    return heights;
}

TEST(BinnedChartPages, HistogramBinsTheValuesIntoColumns)
{
    ResourcedPageChart chart;
    ASSERT_EQ(chart.Build(kChartTypeHistogram, kValues), noErr);
    const std::vector<ElementRec> boxes = ElementsOf(chart, int16_t(-kPartBox11));
    ASSERT_GE(boxes.size(), 3u);
    EXPECT_TRUE(ElementsOf(chart, int16_t(-kPartLine22)).empty()) << "no running sums asked for";
    // Each column's top at its count on the built value axis, all of them adding up to the twenty values.
    const AxisRec values = test_support::BuiltAxis(1);
    double total = 0;
    for (const ElementRec& box : boxes) {
        double count = 0;
        LargeToUser(&count, box.defRect.top, &values);
        EXPECT_NEAR(count, std::round(count), 0.01);
        int32_t top = 0;
        UserToLarge(std::round(count), &top, &values);
        EXPECT_NEAR(box.defRect.top, top, 1.0);
        total += std::round(count);
    }
    EXPECT_EQ(total, 20.0);
    const Drawn drawn = Draw(chart);
    // The bins are labelled by their edges.
    EXPECT_NE(drawn.text.find("4;5"), std::string::npos) << "a bin label: " << drawn.text;
}

TEST(BinnedChartPages, CountAxesLabelTheirFractionalStepsAsDecimals)
{
    // Twelve values whose fullest bin holds two: the count axis runs 0 to 2 by 0.2.
    const std::vector<std::vector<SheetCell>> sheet = {{10.0, 12.0, 5.0}, {14.0, 9.0, 6.0}, {18.0, 15.0, 7.0},
                                                       {11.0, 20.0, 8.0}};
    const std::vector<std::string> expected = {"0", "0.2", "0.4", "0.6", "0.8", "1", "1.2", "1.4", "1.6", "1.8",
                                               "2"};
    for (const int16_t type : {kChartTypeHistogram, kChartTypePareto}) {
        ResourcedPageChart chart;
        ASSERT_EQ(chart.Build(type, sheet), noErr);
        std::vector<std::string> texts;
        for (const ElementRec& e : ElementsOf(chart, int16_t(-kPartTickLabel44))) {
            Handle record = GetLabelRecord(&e);
            ASSERT_NE(record, nullptr);
            texts.emplace_back(*record + kLabelTextHeaderSize);
            DisposeHandle(record);
        }
        EXPECT_EQ(texts, expected) << "chart type " << type;
    }
}

TEST(BinnedChartPages, ParetoSortsItsBinsAndDrawsTheRunningSums)
{
    ResourcedPageChart chart;
    ASSERT_TRUE(chart.Prepare(kChartTypePareto, kValues));
    const uint32_t cumulative = 0x2;   // a second column of running sums
    ASSERT_EQ(SetListItem(chart.record.formatList, 0, kPartOgiveOptions, &cumulative, sizeof cumulative), noErr);
    ASSERT_EQ(MakeNewChart(ResourcedPageChart::kId, chart.window.window, &chart.record, &chart.table), noErr);
    const std::vector<int32_t> heights = BoxHeights(chart);
    ASSERT_GE(heights.size(), 3u);
    EXPECT_TRUE(std::is_sorted(heights.rbegin(), heights.rend())) << "tallest bin first";
    const std::vector<ElementRec> lines = ElementsOf(chart, int16_t(-kPartLine22));
    ASSERT_EQ(lines.size(), 1u);
    // The line rises with every bin and ends at the total (its last point is the highest).
    const std::vector<LargePointRec> points = Points(lines[0]);
    ASSERT_GE(points.size(), 2u);
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_LE(points[i].v, points[i - 1].v);
    const Drawn drawn = Draw(chart);
    EXPECT_NE(drawn.text.find("4;5"), std::string::npos) << "a bin label: " << drawn.text;
    ExpectGolden(chart, "pareto-running-sums");
}

TEST(BinnedChartPages, OgiveDrawsItsRunningSumsAsALine)
{
    ResourcedPageChart chart;
    ASSERT_EQ(chart.Build(kChartTypeOgive, kValues), noErr);
    const std::vector<ElementRec> lines = ElementsOf(chart, int16_t(-kPartLine22));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(ElementsOf(chart, int16_t(-kPartBox11)).empty());
    const std::vector<LargePointRec> points = Points(lines[0]);
    ASSERT_GE(points.size(), 2u);
    const AxisRec values = test_support::BuiltAxis(1);
    double last = 0;
    LargeToUser(&last, points.back().v, &values);
    EXPECT_NEAR(last, 20.0, 0.01) << "the last running sum is the number of values";
    Draw(chart);
}

// Twenty-seven values over 0-50, binned by hand into bins 10 wide from 0 to 50.
const std::vector<std::vector<SheetCell>> kOgiveValues = {
    {1.0},  {3.0},  {4.5},  {7.0},  {9.9},  {10.0}, {12.0}, {14.0}, {15.5}, {17.0}, {18.0}, {19.5}, {21.0}, {23.0},
    {25.0}, {26.0}, {28.0}, {30.0}, {33.0}, {35.0}, {38.0}, {41.0}, {44.0}, {46.0}, {48.0}, {49.0}, {49.9}};

TEST(BinnedChartPages, OgivePointsSitOnTheirBinLabels)
{
    ResourcedPageChart chart;
    ASSERT_TRUE(chart.UseDocumentColors());
    ASSERT_TRUE(chart.Prepare(kChartTypeOgive, kOgiveValues));
    BinInfoRec bins{};
    GetDefaultBinningOptions(&bins, kChartTypeOgive);
    bins.binFlags &= uint8_t(~(0x80 | 0x40 | 0x20));   // the edges and the width as given
    bins.lowEdge = 0;
    bins.highEdge = 50;
    bins.binWidth = 10;
    ASSERT_EQ(SetListItem(chart.record.formatList, 0, kPartBinInfoRec, &bins, sizeof bins), noErr);
    // Built as a new chart is: through the ogive's chart script.
    ASSERT_EQ(MakeNewChart(ResourcedPageChart::kId, chart.window.window, &chart.record, &chart.table), noErr);
    const std::vector<ElementRec> lines = ElementsOf(chart, int16_t(-kPartLine22));
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<LargePointRec> points = Points(lines[0]);
    const AxisRec values = test_support::BuiltAxis(1);

    // Counted by hand: the values below each bin edge.
    const std::map<std::string, double> below = {{"0", 0}, {"10", 5}, {"20", 12}, {"30", 17}, {"40", 21}, {"50", 27}};
    std::map<std::string, double> plotted;
    for (const ElementRec& e : ElementsOf(chart, int16_t(-kPartTickLabel43))) {
        Handle record = GetLabelRecord(&e);
        ASSERT_NE(record, nullptr);
        const std::string text = *record + kLabelTextHeaderSize;
        DisposeHandle(record);
        const int32_t centre = (e.defRect.left + e.defRect.right) / 2;
        for (const LargePointRec& p : points)
            if (std::abs(p.h - centre) <= 256) {   // within a point of the label's middle
                double count = 0;
                LargeToUser(&count, p.v, &values);
                plotted[text] = std::round(count * 1000) / 1000;
            }
    }
    EXPECT_EQ(plotted, below) << "each edge's running count under its label";
    ExpectGolden(chart, "ogive-bins");
}

// ---- Quality-control charts -------------------------------------------------------------------------------

// Five subgroups of four values: each subgroup's range is 2, the grand mean 10.
const std::vector<std::vector<SheetCell>> kSubgroups = {
    {8.5, 9.5, 9.5, 10.5}, {9.5, 10.5, 10.5, 11.5}, {9.0, 10.0, 10.0, 11.0}, {8.8, 9.8, 9.8, 10.8},
    {9.2, 10.2, 10.2, 11.2}};

// The value of every vertex of a series line, read back on the built value axis.
std::vector<double> LineValues(const ResourcedPageChart& chart, int16_t series)
{
    std::vector<double> out;
    const AxisRec values = test_support::BuiltAxis(1);
    for (const ElementRec& e : ElementsOf(chart, int16_t(-kPartLine22)))
        if (e.series == series)
            for (const LargePointRec& p : Points(e)) {
                double v = 0;
                LargeToUser(&v, p.v, &values);
                out.push_back(v);
            }
    return out;
}

TEST(QCChartPages, XBarLimitLinesLieAtTheirStatistics)
{
    ResourcedPageChart chart;
    ASSERT_EQ(chart.Build(kChartTypeQCXBar, kSubgroups), noErr);
    QCOptionsRec options{};
    ASSERT_EQ(GetFormat(kPartQCOptions, 0, 0, &options, kQCOptionsSize), noErr);
    EXPECT_NEAR(double(options.lines[0].lineValue), 11.458, 1e-9);
    EXPECT_NEAR(double(options.lines[4].lineValue), 8.542, 1e-9);

    // Series 1 the subgroup means, then one series per line: upper 1, upper 2, centre, lower 1, lower 2.
    const double expected[] = {11.458, 10 + 0.729 * 2 * 2 / 3, 10.0, 10 - 0.729 * 2 * 2 / 3, 8.542};
    const AxisRec values = test_support::BuiltAxis(1);
    for (int16_t line = 0; line < 5; ++line) {
        int32_t at = 0;
        UserToLarge(expected[line], &at, &values);
        const std::vector<ElementRec> elements = [&] {
            std::vector<ElementRec> out;
            for (const ElementRec& e : ElementsOf(chart, int16_t(-kPartLine22)))
                if (e.series == line + 2)
                    out.push_back(e);
            return out;
        }();
        ASSERT_EQ(elements.size(), 1u) << "line " << line + 1;
        for (const LargePointRec& p : Points(elements[0]))
            EXPECT_NEAR(p.v, at, 1.0) << "line " << line + 1;
    }
    const std::vector<double> means = LineValues(chart, 1);
    ASSERT_FALSE(means.empty());
    EXPECT_NEAR(*std::max_element(means.begin(), means.end()), 10.5, 1e-6);
    EXPECT_NEAR(*std::min_element(means.begin(), means.end()), 9.5, 1e-6);

    // Each limit line labelled beside the frame with its name and value.
    std::vector<std::string> texts;
    for (const ElementRec& e : ElementsOf(chart, int16_t(-kPartQCLabels)))
        texts.push_back(test_support::element_dump::LabelText(chart.table, e));
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_NE(texts[0].find("UCL=11.46"), std::string::npos) << texts[0];
    EXPECT_NE(texts[2].find("Centre=10"), std::string::npos) << texts[2];
    EXPECT_NE(texts[4].find("LCL=8.54"), std::string::npos) << texts[4];

    const Drawn drawn = Draw(chart);
    for (const char* text : {"UCL", "LCL", "Centre", "C1", "C5"})
        EXPECT_NE(drawn.text.find(text), std::string::npos) << text << " in:\n" << drawn.text;
    ExpectGolden(chart, "qc-xbar-limit-labels");
}

TEST(QCChartPages, EveryQualityControlTypeIsBuiltAndDrawn)
{
    struct Case { int16_t type; std::vector<std::vector<SheetCell>> values; double centre; };
    const Case cases[] = {
        {kChartTypeQCRS, kSubgroups, 2.0},
        // Sizes 50, 50, 50 and counts 2, 4, 3: constant sizes make an np chart with the centre 3.
        {kChartTypeQCP, {{50.0, 2.0}, {50.0, 4.0}, {50.0, 3.0}}, 3.0},
        // Units 10, 10, 10 and counts 4, 6, 5: a c chart with the centre 5.
        {kChartTypeQCUC, {{10.0, 4.0}, {10.0, 6.0}, {10.0, 5.0}}, 5.0},
    };
    for (const Case& c : cases) {
        ResourcedPageChart chart;
        ASSERT_EQ(chart.Build(c.type, c.values), noErr) << "type " << c.type;
        QCOptionsRec options{};
        ASSERT_EQ(GetFormat(kPartQCOptions, 0, 0, &options, kQCOptionsSize), noErr);
        EXPECT_NEAR(double(options.lines[2].lineValue), c.centre, 1e-9) << "type " << c.type;
        const std::vector<double> centre = LineValues(chart, 4);
        ASSERT_FALSE(centre.empty()) << "type " << c.type;
        for (double v : centre)
            EXPECT_NEAR(v, c.centre, 1e-3) << "type " << c.type;
        // A line computed at or below 0 loses its label.
        size_t labelled = 0;
        for (const QCLineRec& line : options.lines)
            labelled += (line.lineFlags & (kQCLineShown | kQCLinePositive)) == (kQCLineShown | kQCLinePositive);
        EXPECT_GE(labelled, 3u) << "type " << c.type;
        EXPECT_EQ(ElementsOf(chart, int16_t(-kPartQCLabels)).size(), labelled) << "type " << c.type;
        const Drawn drawn = Draw(chart);
        EXPECT_NE(drawn.text.find("Centre"), std::string::npos) << "type " << c.type << ":\n" << drawn.text;
    }
}

// The columns of a histogram and the data line of an X-bar chart take their series' colour from its default
// record, and the picture shows that colour where they lie.
TEST(QCChartPages, SeriesDrawInTheirRecordsColours)
{
    struct Case { int16_t type; const std::vector<std::vector<SheetCell>>* values; int16_t part; bool fill; };
    const Case cases[] = {
        {kChartTypeHistogram, &kValues, int16_t(-kPartBox11), true},
        {kChartTypeQCXBar, &kSubgroups, int16_t(-kPartLine22), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        ResourcedPageChart chart;
        ASSERT_EQ(chart.Build(c.type, *c.values), noErr);
        std::vector<ElementRec> series1;
        for (const ElementRec& e : ElementsOf(chart, c.part))
            if (e.series == 1)
                series1.push_back(e);
        ASSERT_FALSE(series1.empty());
        GraphicElement record{};
        ASSERT_LE(GetFormat(int16_t(-c.part), 1, 0, &record, sizeof record), 0);
        const int16_t index = c.fill ? +record.fillColor : +record.lineColor;
        for (const ElementRec& e : series1)
            EXPECT_EQ(c.fill ? +e.attr.graphic.fillColor : +e.attr.graphic.lineColor, index);

        chart.book.ColorEntry(index) = {10000, 0, 0, 0, 0, 0, 0, 0};   // vivid red
        chart.book.BuildColorTable();
        const Drawn drawn = Draw(chart);
        auto red = [&](int x, int y) {
            const uint32_t p = drawn.picture.RGB(x, y);
            return int(p >> 16 & 0xFF) - std::max(int(p >> 8 & 0xFF), int(p & 0xFF)) > 60;
        };
        for (const ElementRec& e : series1) {
            if (c.fill) {
                if (e.defRect.bottom - e.defRect.top < 4 * 256)
                    continue;   // an empty bin's column has no inside to show
                const int x = (e.defRect.left + e.defRect.right) / 512, y = (e.defRect.top + e.defRect.bottom) / 512;
                EXPECT_TRUE(red(x, y)) << "column centre " << x << "," << y;
                continue;
            }
            for (const LargePointRec& p : Points(e)) {
                bool seen = false;
                for (int dy = -2; dy <= 2 && !seen; ++dy)
                    for (int dx = -2; dx <= 2 && !seen; ++dx)
                        seen = red(std::clamp(p.h / 256 + dx, 0, drawn.picture.width - 1),
                                   std::clamp(p.v / 256 + dy, 0, drawn.picture.height - 1));
                EXPECT_TRUE(seen) << "line point " << p.h / 256 << "," << p.v / 256;
            }
        }
    }
}

}  // namespace
