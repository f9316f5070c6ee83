// ChartPagesTest.cpp - two-dimensional charts built headless from a data sheet as a new chart is, drawn to
// an 800 x 600-pixel PNG and an 800 x 600-point PDF page, and read back: one page of that size whose text
// holds the category names, the series names of the legend and the value axis's labels. The charts of value
// pairs are also built by their type's builder alone, and their lines, symbols and colours are checked on
// the built axes and in the picture.
#include "chart/derived/Slick.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/Legends.h"
#include "chart/engine/ShowValues.h"
#include "chart/engine/TickLists.h"
#include "core/SparseList.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "tests/chart/types2d/LineCharts.h"
#include "tests/chart/types2d/PageCharts.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/ElementDump.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/render/ElementRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using test_support::SheetCell;

using test_support::kHeight;
using test_support::kWidth;
// The types that read one value set per series (the scatter, high-low and range types pair values).
constexpr int16_t kTypes[] = {1, 2, 3, 14, 17, 18, 72, 73};

class ChartPages : public ::testing::TestWithParam<int16_t> {};

// The chart drawn to an 800 x 600-pixel PNG and a one-page PDF whose text holds the category names, the
// series names and the value axis's labels.
void ExpectPageWithNamesAndLabels(test_support::PageChart& chart, int16_t type)
{
    test_support::ScratchFolder folder;
    const std::string png = folder.Path("chart.png"), pdf = folder.Path("chart.pdf");
    ASSERT_TRUE(render_support::RenderTableToPNG(chart.window.window, chart.table, render_support::DrawPath::Quartz,
                                                 png));
    render_support::Picture picture;
    ASSERT_TRUE(render_support::ReadPNG(png, &picture));
    EXPECT_EQ(picture.width, kWidth);
    EXPECT_EQ(picture.height, kHeight);

    ASSERT_EQ(render_support::RenderTableToPDF(chart.window.window, chart.table, pdf), noErr);
    std::vector<render_support::PdfPage> pages;
    ASSERT_TRUE(render_support::ReadPdf(pdf, &pages));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_DOUBLE_EQ(pages[0].width, kWidth);
    EXPECT_DOUBLE_EQ(pages[0].height, kHeight);
    // The floating stacked types float their bars on the first series, which draws nothing and has no
    // legend entry.
    const bool floating = type == 72 || type == 73;
    for (const char* text : {"C1", "C2", "C3", "S1", "S2", "10"}) {
        if (floating && std::string(text) == "S1")
            continue;
        EXPECT_NE(pages[0].text.find(text), std::string::npos) << text << " in:\n" << pages[0].text;
    }
}

TEST_P(ChartPages, OnePageWithTheChartsNamesAndLabels)
{
    const int16_t type = GetParam();
    test_support::PageChart chart;
    ASSERT_TRUE(chart.Prepare(type, {{3.2, 4.1}, {5.5, 2.5}, {9.7, 6.0}}));
    ASSERT_EQ(MakeNewChart(test_support::PageChart::kId, chart.window.window, &chart.record, &chart.table), noErr);
    ExpectPageWithNamesAndLabels(chart, type);
}

INSTANTIATE_TEST_SUITE_P(TwoDimensionalTypes, ChartPages, ::testing::ValuesIn(kTypes));

}  // namespace

// ---- Charts of value pairs -----------------------------------------------------------------------------------
// Scatter (9, 26), high-low (10), range (20) and scatter-line (27, 28) charts read two or three value sets per
// series. Each is built from the sheet twice: through the build (its built-in script) and by its type's
// builder alone after the same set-up; both tables are checked the same way and drawn to PNG and PDF.

namespace {

// Sheet columns per category: series 1's value sets, then series 2's. The scatter types read the first set on
// the horizontal axis and the second on the vertical one; its first values are out of order, so that the X
// sort of the scatter-line types shows. High-low charts: high, low. Range charts: high, low, line value.
const std::vector<std::vector<SheetCell>> kPairs = {{2.0, 4.0, 1.0, 0.5}, {1.0, 6.0, 2.0, 1.0}, {3.0, 5.0, 3.0, 2.0}};
const std::vector<std::vector<SheetCell>> kTriples = {
    {5.0, 1.0, 3.0, 6.0, 2.0, 4.0}, {6.0, 2.0, 4.0, 7.0, 3.0, 5.0}, {7.0, 3.0, 5.0, 8.0, 4.0, 6.5}};
constexpr int16_t kPairSeries = 2;

struct PairCase {
    int16_t type;
    size_t lines;        // series lines (part -22)
    size_t symbolSets;   // symbol-set elements of the series (part -21)
    size_t highLow;      // high-low lines (part -66)
};
const PairCase kPairCases[] = {{9, 0, 2, 0}, {10, 0, 0, 6}, {20, 2, 2, 6}, {26, 0, 2, 0}, {27, 2, 0, 0}, {28, 2, 0, 0}};

bool IsScatter(int16_t type) { return type == 9 || type == 26 || type == 27 || type == 28; }

double Number(const SheetCell& cell) { return cell.number; }

struct UserPoint {
    double x, y;
    int16_t category;
};

// Where category c lies on the built category axis (axis 3): c - 1 on ticks, else the slot's middle c - 0.5.
double CategoryX(int16_t c)
{
    return (test_support::BuiltAxis(3).flags & kAxisFlagOnTicks) ? c - 1.0 : c - 0.5;
}

// The points of series s (1-based) in the order its line joins them: in category order, or with the X sort in
// descending order of x (the build reads the categories of every series sorted so).
std::vector<UserPoint> SeriesPoints(int16_t type, int16_t s, bool sortX)
{
    std::vector<UserPoint> points;
    const int16_t sets = test_support::ValueSets(type);
    if (!IsScatter(type) && sets < 3)
        return points;   // a high-low chart joins no points: it has no third value to draw a line through
    const auto& columns = sets == 3 ? kTriples : kPairs;
    for (size_t c = 0; c < columns.size(); ++c) {
        const auto& row = columns[c];
        const size_t first = size_t(sets) * size_t(s - 1);
        if (IsScatter(type))
            points.push_back({Number(row[first]), Number(row[first + 1]), int16_t(c + 1)});
        else   // the range line: its third value at the category
            points.push_back({CategoryX(int16_t(c + 1)), Number(row[first + 2]), int16_t(c + 1)});
    }
    if (sortX)
        std::stable_sort(points.begin(), points.end(), [](const UserPoint& a, const UserPoint& b) { return a.x > b.x; });
    return points;
}

// The element table's poly-list points of a poly-list element.
std::vector<LargePointRec> PolyPoints(ElementTableHandle table, const ElementRec& e)
{
    std::vector<LargePointRec> out;
    Handle list = (*table)->polyList;
    uint16_t n = 0;
    std::memcpy(&n, *list + e.polyOffset, sizeof n);
    for (uint16_t i = 0; i < n; ++i) {
        LargePointRec p;
        std::memcpy(&p, *list + e.polyOffset + 2 + 8 * i, sizeof p);
        out.push_back(p);
    }
    return out;
}

// The symbol centres of a symbol-set element: a 4-byte header, then 16 bytes per symbol (its point number at
// 6, the centre's v and h at 8 and 12).
std::vector<std::pair<int16_t, LargePointRec>> SymbolCentres(const ElementRec& e)
{
    std::vector<std::pair<int16_t, LargePointRec>> out;
    const int32_t size = e.data ? GetHandleSize(e.data) : 0;
    for (int32_t at = 4; at + 16 <= size; at += 16) {
        int16_t point = 0;
        LargePointRec p{};
        std::memcpy(&point, *e.data + at + 6, 2);
        std::memcpy(&p.v, *e.data + at + 8, 4);
        std::memcpy(&p.h, *e.data + at + 12, 4);
        out.emplace_back(point, p);
    }
    return out;
}

std::string LabelText(ElementTableHandle table, const ElementRec& e)
{
    const std::string dump = test_support::element_dump::LabelText(table, e);
    const size_t open = dump.find("text=\""), close = dump.rfind("\" w=");
    return open == std::string::npos || close == std::string::npos ? "" : dump.substr(open + 6, close - open - 6);
}

std::vector<ElementRec> Elements(ElementTableHandle table)
{
    std::vector<ElementRec> out;
    ForEachLinked(table, [&](int16_t i) { out.push_back(*ElementAt(table, i)); });
    return out;
}

std::map<int16_t, int> CountsByPart(ElementTableHandle table)
{
    std::map<int16_t, int> counts;
    for (const ElementRec& e : Elements(table))
        ++counts[e.partId];
    return counts;
}

// Builds the current chart again into a fresh table with its type's builder alone, after the set-up the build
// gives a builder (the chart current, its slick, tick lists and X sort), and ends as the build ends (labels to
// the front, the legend): the first failing status.
OSErr BuildByBuilderAlone(test_support::PageChart& chart, int16_t type)
{
    (*chart.table)->polyList = EndPolyList();
    (*chart.table)->listsOwned = 1;
    DeleteATable(DocWindow{}, chart.table, 0);
    EXPECT_EQ(MakeNewElemTable(&chart.table, 0), 1);
    (*chart.table)->polyList = StartPolyList();
    theEHH = chart.table;
    (*theEHH)->listsOwned = 1;
    OSErr status = SetFormatGlobals(test_support::PageChart::kId);
    if (status == noErr)
        status = InitSlick(test_support::PageChart::kId, 1);
    if (status == noErr)
        status = SetTickList();
    if (status == noErr)
        status = SetLCSTickList();
    if (status == noErr)
        status = InitXSort();
    if (status == noErr)
        status = BuildFunctions[type]();
    CleanXSort();
    if (status == noErr) {
        for (int16_t part : {43, 69, 44, 42, 45})
            MoveToLast(part);
        status = BuildLegend();
    }
    DeleteSlick();
    DisposeHandle(theTickList);
    theTickList = nullptr;
    return status;
}

// Colour rgb (0..255 a channel) of a document colour index.
struct Rgb {
    int r, g, b;
};
// Whether a pixel shows the hue of a vivid colour: its strong channel clearly above the others (an
// anti-aliased one-pixel line over white still shows it).
bool ShowsHue(uint32_t pixel, const Rgb& hue)
{
    const int r = int(pixel >> 16 & 0xFF), g = int(pixel >> 8 & 0xFF), b = int(pixel & 0xFF);
    if (hue.r > 128)
        return r - std::max(g, b) > 60;
    if (hue.g > 128)
        return g - std::max(r, b) > 60;
    return b - std::max(r, g) > 60;
}
// Whether some pixel within radius of large point p shows the hue.
bool HueNear(const render_support::Picture& picture, LargePointRec p, int radius, const Rgb& hue)
{
    const int x0 = p.h / 256, y0 = p.v / 256;
    for (int y = std::max(0, y0 - radius); y <= std::min(picture.height - 1, y0 + radius); ++y)
        for (int x = std::max(0, x0 - radius); x <= std::min(picture.width - 1, x0 + radius); ++x)
            if (ShowsHue(picture.RGB(x, y), hue))
                return true;
    return false;
}

bool Near(int32_t a, int32_t b) { return std::abs(int64_t(a) - int64_t(b)) <= 1; }

// Everything checked of one built table: the parts it holds, where the lines, symbols and high-low lines of
// the data lie on the built axes, their colours as the series' default records give them and on the PNG, and
// the PDF page with the chart's texts.
void CheckPairChart(test_support::ResourcedPageChart& chart, const PairCase& c, const std::string& path,
                    const std::map<int16_t, int>& counts)
{
    SCOPED_TRACE("type " + std::to_string(c.type) + " built " + path);
    const ElementTableHandle table = chart.table;
    const std::vector<ElementRec> elements = Elements(table);
    const std::map<int16_t, int> here = CountsByPart(table);
    auto count = [&](int16_t part) { return here.count(part) ? size_t(here.at(part)) : size_t(0); };
    EXPECT_EQ(count(-22), c.lines);
    EXPECT_EQ(count(-21), c.symbolSets);
    EXPECT_EQ(count(-66), c.highLow);
    EXPECT_EQ(count(-46), size_t(kPairSeries)) << "a legend name per series";
    if (!counts.empty()) {
        // The same parts as the build made, but for the plot back: a script's back is a rectangle without
        // its pen and the frame's edges as a polyline; a builder's back is one rectangle with its pen.
        std::map<int16_t, int> expected = counts;
        expected[-73] -= 1;
        EXPECT_EQ(here, expected) << "the same parts as the build made";
    }

    const bool sortX = (theGeneral.flags & kGeneralFlagSortX) != 0;
    EXPECT_EQ(sortX, c.type == 27 || c.type == 28) << "new scatter-line charts read their points sorted";
    std::map<int16_t, Rgb> hues;   // series -> the vivid colour its pen was given
    const Rgb vivid[kPairSeries] = {{255, 0, 0}, {0, 0, 255}};
    for (int16_t s = 1; s <= kPairSeries; ++s) {
        GraphicElement defaults{};
        GetDefaultGraphic(&defaults, s);
        ASSERT_NE(+defaults.lineColor, 0) << "series " << s << " has a default colour";
        hues[s] = vivid[s - 1];
    }

    for (const ElementRec& e : elements) {
        if (e.partId != -22 && e.partId != -21 && e.partId != -66)
            continue;
        const int16_t s = e.series;
        ASSERT_TRUE(s >= 1 && s <= kPairSeries) << "part " << e.partId;
        GraphicElement defaults{};
        GetDefaultGraphic(&defaults, s);
        const std::vector<UserPoint> points = SeriesPoints(c.type, s, sortX);
        if (e.partId == -22) {
            EXPECT_EQ(+e.attr.graphic.lineColor, +defaults.lineColor) << "line of series " << s;
            const std::vector<LargePointRec> got = PolyPoints(table, e);
            ASSERT_EQ(got.size(), 2 * (points.size() - 1)) << "line of series " << s;
            for (size_t k = 0; k + 1 < points.size(); ++k)
                for (size_t end = 0; end < 2; ++end) {
                    const UserPoint& want = points[k + end];
                    const LargePointRec& p = got[2 * k + end];
                    EXPECT_TRUE(Near(p.h, test_support::LargeH(want.x)) && Near(p.v, test_support::LargeV(want.y)))
                        << "series " << s << " segment " << k << " end " << end << ": (" << p.v << "," << p.h
                        << ") for x " << want.x << " y " << want.y;
                }
        } else if (e.partId == -21) {
            EXPECT_EQ(+e.attr.text.color, +defaults.lineColor) << "symbols of series " << s;
            const auto centres = SymbolCentres(e);
            ASSERT_EQ(centres.size(), points.size()) << "symbols of series " << s;
            for (const auto& [number, centre] : centres) {
                const auto want = std::find_if(points.begin(), points.end(),
                                               [n = number](const UserPoint& u) { return u.category == n; });
                ASSERT_NE(want, points.end()) << "symbol " << number;
                EXPECT_TRUE(Near(centre.h, test_support::LargeH(want->x)) && Near(centre.v, test_support::LargeV(want->y)))
                    << "series " << s << " symbol " << number;
            }
        } else {
            const auto& row = (test_support::ValueSets(c.type) == 3 ? kTriples : kPairs)[size_t(e.category - 1)];
            const size_t first = size_t(test_support::ValueSets(c.type)) * size_t(s - 1);
            const int32_t high = test_support::LargeV(Number(row[first])), low = test_support::LargeV(Number(row[first + 1]));
            const int32_t h = test_support::LargeH(CategoryX(e.category));
            EXPECT_TRUE(Near(e.defRect.left, h) && Near(e.defRect.right, h))
                << "series " << s << " category " << e.category << ": h " << e.defRect.left << " for " << h;
            EXPECT_TRUE(Near(std::min(e.defRect.top, e.defRect.bottom), std::min(high, low))
                        && Near(std::max(e.defRect.top, e.defRect.bottom), std::max(high, low)))
                << "series " << s << " category " << e.category;
        }
    }

    // Drawn: the series in vivid colours, everything else grey.
    chart.PaintSeries({{10000, 0, 0}, {0, 0, 10000}});
    test_support::ScratchFolder folder;
    const std::string png = folder.Path("chart.png"), pdf = folder.Path("chart.pdf");
    ASSERT_TRUE(render_support::RenderTableToPNG(chart.window.window, table, render_support::DrawPath::Quartz, png));
    render_support::Picture picture;
    ASSERT_TRUE(render_support::ReadPNG(png, &picture));
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);
    for (const ElementRec& e : elements) {
        if (e.partId == -22) {
            const std::vector<LargePointRec> got = PolyPoints(table, e);
            for (size_t k = 0; k + 1 < got.size(); k += 2) {
                const LargePointRec middle{(got[k].v + got[k + 1].v) / 2, (got[k].h + got[k + 1].h) / 2};
                EXPECT_TRUE(HueNear(picture, middle, 1, hues[e.series])) << "line of series " << e.series;
            }
        } else if (e.partId == -21) {
            for (const auto& [number, centre] : SymbolCentres(e))
                EXPECT_TRUE(HueNear(picture, centre, 6, hues[e.series])) << "symbol " << number << " of series " << e.series;
        } else if (e.partId == -66) {
            const LargePointRec middle{(e.defRect.top + e.defRect.bottom) / 2, e.defRect.left};
            EXPECT_TRUE(HueNear(picture, middle, 1, hues[e.series]))
                << "high-low line of series " << e.series << " category " << e.category << " colour " << +e.attr.graphic.lineColor;
        }
    }

    ASSERT_EQ(render_support::RenderTableToPDF(chart.window.window, table, pdf), noErr);
    std::vector<render_support::PdfPage> pages;
    ASSERT_TRUE(render_support::ReadPdf(pdf, &pages));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_DOUBLE_EQ(pages[0].width, kWidth);
    EXPECT_DOUBLE_EQ(pages[0].height, kHeight);
    std::vector<std::string> texts;
    for (const ElementRec& e : elements)
        if (e.partId == -44 || e.partId == -43 || e.partId == -46)
            texts.push_back(LabelText(table, e));
    if (!IsScatter(c.type)) {
        for (const char* name : {"C1", "C2", "C3"})
            EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end()) << "category " << name;
    }
    for (const std::string& text : texts) {
        ASSERT_FALSE(text.empty());
        EXPECT_NE(pages[0].text.find(text), std::string::npos) << text << " in:\n" << pages[0].text;
    }
}

class PairChartPages : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairChartPages, BuiltByScriptAndByBuilderAlone)
{
    const PairCase c = GetParam();
    test_support::ResourcedPageChart chart;
    const int16_t sets = test_support::ValueSets(c.type);
    test_support::PreparePairs(chart, c.type, c.type, sets == 3 ? kTriples : kPairs, 0, sets);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(MakeNewChart(test_support::PageChart::kId, chart.window.window, &chart.record, &chart.table), noErr);
    const std::map<int16_t, int> byScript = CountsByPart(chart.table);
    CheckPairChart(chart, c, "through the build", {});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(BuildByBuilderAlone(chart, c.type), noErr);
    CheckPairChart(chart, c, "by the builder alone", byScript);
}

INSTANTIATE_TEST_SUITE_P(ValuePairTypes, PairChartPages, ::testing::ValuesIn(kPairCases),
                         [](const ::testing::TestParamInfo<PairCase>& info) {
                             return "Type" + std::to_string(info.param.type);
                         });

// The types of one value set built by their builder alone after the build's set-up: the frame steps make the
// same parts as the built-in script's (but for the plot back), and the page holds the same texts.
TEST_P(ChartPages, TheBuilderAloneMakesTheSameParts)
{
    const int16_t type = GetParam();
    test_support::PageChart chart;
    ASSERT_TRUE(chart.Prepare(type, {{3.2, 4.1}, {5.5, 2.5}, {9.7, 6.0}}));
    ASSERT_EQ(MakeNewChart(test_support::PageChart::kId, chart.window.window, &chart.record, &chart.table), noErr);
    const std::map<int16_t, int> byScript = CountsByPart(chart.table);
    ASSERT_EQ(BuildByBuilderAlone(chart, type), noErr);
    // A script's plot back is a rectangle and the frame's edges; a builder's one rectangle with its pen.
    std::map<int16_t, int> expected = byScript;
    expected[-73] -= 1;
    EXPECT_EQ(CountsByPart(chart.table), expected);
    ExpectPageWithNamesAndLabels(chart, type);
}

}  // namespace
