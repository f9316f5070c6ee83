// IntensityScatterRenderTest.cpp - intensity scatter (75, one X column shared by the series) and paired
// intensity scatter (76, X, Y and Z per series) charts built whole from a data sheet and drawn to 800 x 600-pixel
// pictures: each point in the ramp colour of its Z band, the colour bar's bands in their ramp steps, the plot
// frame reshaped to equal X and Y scales when the contour options ask for it, and two reference pictures on
// which every text stands out from what it is drawn on.
// CORVANTINE_UPDATE_GOLDENS=1 writes the pictures as the new goldens.
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "drawing/elements/FastSymbols.h"
#include "tests/chart/types2d/LineCharts.h"
#include "tests/chart/types2d/PageCharts.h"
#include "tests/support/DrawingResources.h"
#include "tests/support/render/ElementRender.h"
#include "tests/support/render/TextContrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using test_support::ResourcedPageChart;
using test_support::SheetCell;
using Rows = std::vector<std::vector<SheetCell>>;

constexpr int16_t kRampFirst = 114, kRampSecond = 115;   // the default ramp's two colours

// Type 75's sheet: X in the first column, then Y and Z of each series. The gather reads the shared X for every
// series as its first value set, Y as the second and Z as the third.
void PrepareSharedX(ResourcedPageChart& chart, const Rows& columns)
{
    chart.Prepare(kChartTypeIntensityScatter, columns);
    const int16_t sheet = chart.book.Sheet(0).id;
    const int16_t categories = int16_t(columns.size());
    const int16_t series = int16_t((columns[0].size() - 1) / 2);
    Handle gather = chart.book.Book().gatherList;
    auto entry = [&] { return GetItemOffset(gather, 0, int16_t(-ResourcedPageChart::kId)); };
    int16_t header[9];
    ASSERT_EQ(GetListItem(gather, entry(), 1, header, sizeof header), noErr);
    header[0] = header[8] = series;
    ASSERT_EQ(SetListItem(gather, entry(), 1, header, sizeof header), noErr);
    for (int16_t s = 1; s <= int16_t(columns[0].size()); ++s)
        ClearListItem(gather, entry(), int16_t(kDataKindValues + s));
    for (int16_t s = 1; s <= series; ++s) {
        const int16_t kinds[3] = {kDataKindValues, kDataKindX, kDataKindZ};
        const int16_t sheetColumns[3] = {1, int16_t(2 * s), int16_t(2 * s + 1)};
        for (int k = 0; k < 3; ++k) {
            const int16_t range[7] = {1, sheet, 0, 1, sheetColumns[k], categories, sheetColumns[k]};
            ASSERT_EQ(SetListItem(gather, entry(), int16_t(kinds[k] + s), range, sizeof range), noErr);
        }
    }
    test_support::ChangeGeneral(chart, kGeneralFlagHasX | kGeneralFlagHasZ);
}

// Builds the chart prepared in |chart|, with the contour options' equal scaling when asked for.
OSErr BuildPrepared(ResourcedPageChart& chart, bool equalScale)
{
    if (equalScale) {
        FreeContourOptionsRec options{};
        options.contourFlags = 5 | 0x8;
        test_support::StoreBefore(chart, kPartFreeContourOptions, 0, options);
    }
    return MakeNewChart(ResourcedPageChart::kId, chart.window.window, &chart.record, &chart.table);
}

struct Point {
    double x, y, z;
};

// Two series of points whose Z runs over the whole colour axis, its top value included.
const std::vector<Point> kFirst = {{1, 1, 0}, {2, 5, 2.5}, {3, 3, 5}, {4, 8, 7.5}, {5, 2, 10}, {6, 6, 12.5}};
const std::vector<Point> kSecond = {{1.5, 9, 15}, {2.5, 4, 17.5}, {3.5, 7, 20}, {4.5, 2, 1}, {5.5, 10, 6}, {6.5, 5, 19}};

Rows PairedColumns()
{
    Rows rows;
    for (size_t i = 0; i < kFirst.size(); ++i)
        rows.push_back({kFirst[i].x, kFirst[i].y, kFirst[i].z, kSecond[i].x, kSecond[i].y, kSecond[i].z});
    return rows;
}

Rows SharedXColumns()
{
    Rows rows;
    for (size_t i = 0; i < kFirst.size(); ++i)
        rows.push_back({kFirst[i].x, kFirst[i].y, kFirst[i].z, kSecond[i].y, kSecond[i].z});
    return rows;
}

// The levels of the colour axis as the build stored them (part -231, series 5).
std::vector<double> Levels()
{
    Handle list = theFormatList;
    const int32_t part = GetItemOffset(list, 0, int16_t(-kPartTickListItem));
    EXPECT_NE(part, 0);
    const int32_t size = part ? GetItemSize(list, part, 5) : 0;
    std::vector<char> bytes(size_t(std::max(size, 2)), 0);
    if (part) {
        EXPECT_EQ(GetListItem(list, part, 5, bytes.data(), size), noErr);
    }
    uint16_t count = 0;
    std::memcpy(&count, bytes.data(), sizeof count);
    std::vector<double> levels;
    for (uint16_t i = 0; i < count && 2 + 12 * (i + 1) <= size; ++i) {
        double level = 0;
        std::memcpy(&level, bytes.data() + 2 + 12 * i, sizeof level);
        levels.push_back(level);
    }
    return levels;
}

// Band b (2 .. n for n levels) holds the values from level b - 1 up to level b, the top level included.
int16_t BandOf(double z, const std::vector<double>& levels)
{
    const int16_t n = int16_t(levels.size());
    if (z < levels.front())
        return 1;
    if (z > levels.back())
        return int16_t(n + 1);
    for (int16_t b = 2; b <= n; ++b)
        if (z < levels[size_t(b - 1)])
            return b;
    return n;
}

// The colour of band b of the default one-run ramp over n levels: the first colour at band 2, the second at
// band n, evenly between; the ramp's colours below and above the levels outside them.
RGBColor RampColour(ResourcedPageChart& chart, int16_t band, int16_t n)
{
    auto rgb = [&](int16_t index) {
        const ColorEntryRec& e = chart.book.ColorEntry(index);
        return std::vector<double>{e.red / 10000.0, e.green / 10000.0, e.blue / 10000.0};
    };
    std::vector<double> c;
    if (band <= 1) {
        c = rgb(0);
    } else if (band > n) {
        c = rgb(1);
    } else {
        const std::vector<double> a = rgb(kRampFirst), b = rgb(kRampSecond);
        const double t = n > 2 ? double(band - 2) / (n - 2) : 0.0;
        for (int i = 0; i < 3; ++i)
            c.push_back(a[size_t(i)] + (b[size_t(i)] - a[size_t(i)]) * t);
    }
    return RGBColor{uint16_t(c[0] * 65535), uint16_t(c[1] * 65535), uint16_t(c[2] * 65535)};
}

bool Near(uint32_t pixel, const RGBColor& rgb, int tolerance)
{
    return std::abs(int(pixel >> 16 & 0xFF) - (rgb.red >> 8)) <= tolerance
           && std::abs(int(pixel >> 8 & 0xFF) - (rgb.green >> 8)) <= tolerance
           && std::abs(int(pixel & 0xFF) - (rgb.blue >> 8)) <= tolerance;
}

std::vector<ElementRec> Elements(const ResourcedPageChart& chart)
{
    std::vector<ElementRec> out;
    ForEachLinked(chart.table, [&](int16_t i) { out.push_back(*ElementAt(chart.table, i)); });
    return out;
}

render_support::Picture Draw(ResourcedPageChart& chart)
{
    OSErr status = noErr;
    const render_support::Picture picture =
        render_support::RenderTable(chart.window.window, chart.table, render_support::DrawPath::Quartz, &status);
    EXPECT_EQ(status, noErr);
    return picture;
}

// Every point's symbol in the colour of its Z band, and every band of the colour bar in its step.
void ExpectRampColours(ResourcedPageChart& chart, const render_support::Picture& picture)
{
    ASSERT_EQ(SetFormatGlobals(ResourcedPageChart::kId), noErr);
    const std::vector<double> levels = Levels();
    ASSERT_GE(levels.size(), 4u);
    const int16_t n = int16_t(levels.size());
    const std::vector<Point>* series[2] = {&kFirst, &kSecond};
    int points = 0;
    for (const ElementRec& e : Elements(chart)) {
        if (e.type != kDrawingTypeFSymbol || e.series < 1 || e.series > 2)
            continue;
        for (int32_t at = kFastSymbolHeaderSize; at + int32_t(sizeof(FastSymbolRec)) <= GetHandleSize(e.data);
             at += int32_t(sizeof(FastSymbolRec))) {
            FastSymbolRec symbol{};
            std::memcpy(&symbol, *e.data + at, sizeof symbol);
            const Point& p = (*series[e.series - 1])[size_t(symbol.point - 1)];
            const int16_t band = BandOf(p.z, levels);
            SCOPED_TRACE("series " + std::to_string(e.series) + " z " + std::to_string(p.z) + " band " +
                         std::to_string(band));
            EXPECT_GE(band, 2) << "every point lies on the colour axis";
            EXPECT_LE(band, n);
            const int x = symbol.centre.h / 256, y = symbol.centre.v / 256;
            EXPECT_TRUE(Near(picture.RGB(x, y), RampColour(chart, band, n), 8)) << std::hex << picture.RGB(x, y);
            ++points;
        }
    }
    EXPECT_EQ(points, 12);

    int bands = 0;
    for (const ElementRec& e : Elements(chart)) {
        if (e.partId != -kPartContour88)
            continue;
        const int x = (e.defRect.left + e.defRect.right) / 2 / 256;
        const int y = (e.defRect.top + e.defRect.bottom) / 2 / 256;
        if (e.defRect.bottom - e.defRect.top < 3 * 256)
            continue;   // too thin to hold a pixel of its own
        SCOPED_TRACE("band " + std::to_string(e.series));
        EXPECT_TRUE(Near(picture.RGB(x, y), RampColour(chart, e.series, n), 8)) << std::hex << picture.RGB(x, y);
        ++bands;
    }
    EXPECT_GE(bands, n - 1) << "the bands between the levels";
}

// Drawn as the application draws: the patterns and dashes loaded, the chart flippers installed.
class IntensityScatterRender : public test_support::DrawingResourcesTest {};

TEST_F(IntensityScatterRender, EachPointAndEachColourBarBandTakesItsRampStep)
{
    {
        ResourcedPageChart chart;
        ASSERT_TRUE(chart.UseDocumentColors());
        test_support::PreparePairs(chart, kChartTypePairedIntensityScatter, kChartTypePairedIntensityScatter,
                                   PairedColumns(), 0, 3);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(BuildPrepared(chart, false), noErr);
        ExpectRampColours(chart, Draw(chart));
    }
    {
        ResourcedPageChart chart;
        ASSERT_TRUE(chart.UseDocumentColors());
        PrepareSharedX(chart, SharedXColumns());
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(BuildPrepared(chart, false), noErr);
        ExpectRampColours(chart, Draw(chart));
    }
}

void ExpectMatchesGolden(ResourcedPageChart& chart, const std::string& name)
{
    const render_support::Picture picture = Draw(chart);
    ASSERT_EQ(picture.width, test_support::kWidth);
    ASSERT_EQ(picture.height, test_support::kHeight);
    // At most 0.1 % of the pixels may differ by more than 24 in a channel: enough for anti-aliasing and
    // hinting, too few for a point, band or frame moved or recoloured.
    render_support::Tolerance tolerance;
    tolerance.maxPixels = long(picture.width) * picture.height / 1000;
    const render_support::GoldenResult result =
        render_support::CompareWithGolden(picture, "tests/chart/golden/" + name + ".png", tolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_EQ(render_support::UnreadableTexts(chart.window.window, chart.table, picture), "")
        << "every text stands out from what it is drawn on";
}

// The X and Y axes of the built chart share one scale, and its frame kept its top-left corner.
void ExpectEqualScales(const ResourcedPageChart& chart)
{
    AxisRec x{}, y{};
    ASSERT_LE(GetFormat(int16_t(-kPartAxis), 3, 0, &x, sizeof x), 0);
    ASSERT_LE(GetFormat(int16_t(-kPartAxis), 1, 0, &y, sizeof y), 0);
    EXPECT_NEAR(-y.displayScale.value / x.displayScale.value, 1.0, 1e-3);
    ChartListRec item{};
    ASSERT_EQ(GetListItem(chart.book.Book().chartList, 0, ResourcedPageChart::kId, &item, sizeof item), noErr);
    EXPECT_EQ(item.plotFrame.top, chart.record.plotFrame.top);
    EXPECT_EQ(item.plotFrame.left, chart.record.plotFrame.left);
}

TEST_F(IntensityScatterRender, PairedAndSharedXChartsWithEqualScalesMatchTheReferencePictures)
{
    {
        ResourcedPageChart chart;
        ASSERT_TRUE(chart.UseDocumentColors());
        test_support::PreparePairs(chart, kChartTypePairedIntensityScatter, kChartTypePairedIntensityScatter,
                                   PairedColumns(), 0, 3);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(BuildPrepared(chart, true), noErr);
        ASSERT_EQ(SetFormatGlobals(ResourcedPageChart::kId), noErr);
        ExpectEqualScales(chart);
        ExpectMatchesGolden(chart, "intensity-scatter-paired");
    }
    {
        ResourcedPageChart chart;
        ASSERT_TRUE(chart.UseDocumentColors());
        PrepareSharedX(chart, SharedXColumns());
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(BuildPrepared(chart, true), noErr);
        ASSERT_EQ(SetFormatGlobals(ResourcedPageChart::kId), noErr);
        ExpectEqualScales(chart);
        ExpectMatchesGolden(chart, "intensity-scatter-shared-x");
    }
}

}  // namespace
