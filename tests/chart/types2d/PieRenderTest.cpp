// PieRenderTest.cpp - pie, stacked pie and multi-pie charts built whole from a data sheet, as a new chart is,
// and drawn to 800 x 600-pixel pictures and PDF pages: the slices at their angles and in their colours, depth
// faces, the labels, the donut's total, ring names and pie titles found in the PDF text, and four reference
// pictures (an exploded pie with depth and outside labels, a donut with its total, a stacked pie with ring
// names and leader lines, a multi-pie of five series with titles), on each of which every text must stand
// out from what it is drawn on. CORVANTINE_UPDATE_GOLDENS=1 writes the pictures as the new goldens.
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/types2d/PieCharts.h"
#include "tests/chart/types2d/LineCharts.h"
#include "tests/chart/types2d/PageCharts.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/render/ElementRender.h"
#include "tests/support/render/TextContrast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using test_support::ResourcedPageChart;
using test_support::SheetCell;

// Copies each element by value in the order of the linked list, so the result is a snapshot: after
// a Rebuild it still holds the earlier elements, and a test that needs the new ones calls this
// again.
std::vector<ElementRec> Elements(const ResourcedPageChart& chart)
{
    std::vector<ElementRec> out;
    ForEachLinked(chart.table, [&](int16_t i) { out.push_back(*ElementAt(chart.table, i)); });
    return out;
}

// The sign of partId is kept, so a part and its negative are counted under separate keys. A test
// that accepts either sign has to add both counts.
std::map<int16_t, int> PartCounts(const ResourcedPageChart& chart)
{
    std::map<int16_t, int> counts;
    for (const ElementRec& e : Elements(chart))
        ++counts[e.partId];
    return counts;
}

// Matches part 33 under either sign and leaves out the other top face parts, 35 to 37, which the
// depth test counts on its own.
std::vector<ElementRec> Slices(const ResourcedPageChart& chart)
{
    std::vector<ElementRec> out;
    for (const ElementRec& e : Elements(chart))
        if (std::abs(e.partId) == kPartPieTopFace33)
            out.push_back(e);
    return out;
}

// Reads the stored record, lets the callback edit it and writes it back, so fields the callback
// leaves alone keep their values. T has to be named at the call, because a lambda does not deduce
// to a function pointer, and the lambda may not capture. Zero and negative statuses pass; a
// positive one fails the test but returns only from this helper. The tests call Rebuild
// afterwards, before they look at the elements.
template <typename T>
void Change(int16_t partId, int16_t series, int16_t category, void (*change)(T&))
{
    T record{};
    ASSERT_LE(GetFormat(partId, series, category, &record, sizeof record), 0);
    change(record);
    ASSERT_LE(SetFormat(partId, series, category, &record, sizeof record), 0);
}

void SetGeneralFlags(uint32_t set)
{
    GeneralRec general{};
    ASSERT_LE(GetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
    // The bits are added to the stored flags, so those the chart was built with stay on.
    general.flags |= set;
    ASSERT_LE(SetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
}

// The pixel holds eight bits per channel as 0xRRGGBB and RGBColor holds sixteen, so the high byte
// is compared. A component of 0x8000 becomes 128 and, at the default tolerance, matches 112 to
// 144. All three channels have to match.
bool Near(uint32_t pixel, const RGBColor& rgb, int tolerance = 16)
{
    return std::abs(int(pixel >> 16 & 0xFF) - (rgb.red >> 8)) <= tolerance
           && std::abs(int(pixel >> 8 & 0xFF) - (rgb.green >> 8)) <= tolerance
           && std::abs(int(pixel & 0xFF) - (rgb.blue >> 8)) <= tolerance;
}

// The pixel position of the point of slice e at its mid angle, |share| of the way out to its rim.
void MidPoint(const ElementRec& e, double share, int* x, int* y)
{
    // Angles are 256ths of a degree, clockwise from twelve o'clock, hence the sine across and the
    // cosine subtracted down the page. A slice from 0 to 23040 has its middle at 11520, which is
    // 45 degrees, up and to the right. The division by 256 in the next two lines turns fixed-point
    // coordinates into whole pixels.
    const double mid = (e.typeData[kArcStartAngle] + e.typeData[kArcEndAngle]) / 2.0 / 256.0 * M_PI / 180.0;
    *x = int((e.origin.h + share * std::abs(e.typeData[kArcHRadius]) * std::sin(mid)) / 256);
    *y = int((e.origin.v - share * std::abs(e.typeData[kArcVRadius]) * std::cos(mid)) / 256);
}

std::string PdfText(ResourcedPageChart& chart, const std::string& name)
{
    // The folder has to outlive ReadPdf, as the page is written into it and read back from it.
    test_support::ScratchFolder folder;
    const std::string pdf = folder.Path(name + ".pdf");
    EXPECT_EQ(render_support::RenderTableToPDF(chart.window.window, chart.table, pdf), noErr);
    std::vector<render_support::PdfPage> pages;
    EXPECT_TRUE(render_support::ReadPdf(pdf, &pages));
    EXPECT_EQ(pages.size(), 1u);
    // ASSERT macros cannot be used in a function that returns a value, so a run without pages gets
    // here. The empty text then makes the callers' searches fail instead of indexing an empty
    // vector.
    return pages.empty() ? std::string() : pages[0].text;
}

void ExpectMatchesGolden(ResourcedPageChart& chart, const std::string& name)
{
    OSErr status = noErr;
    const render_support::Picture picture =
        render_support::RenderTable(chart.window.window, chart.table, render_support::DrawPath::Quartz, &status);
    EXPECT_EQ(status, noErr);
    render_support::Tolerance tolerance;
    // One pixel in a thousand may differ: 480 of the 480000 in an 800 x 600 picture.
    tolerance.maxPixels = long(picture.width) * picture.height / 1000;
    const render_support::GoldenResult result =
        render_support::CompareWithGolden(picture, "tests/chart/golden/" + name + ".png", tolerance);
    EXPECT_TRUE(result.matches) << result.message;
    // Runs on the same picture as the comparison, and also after a mismatch, since the checks
    // above do not end the function.
    EXPECT_EQ(render_support::UnreadableTexts(chart.window.window, chart.table, picture), "")
        << "every text stands out from what it is drawn on";
}

TEST(PieRender, APieDrawsItsSlicesAtTheirAnglesInTheirColours)
{
    ResourcedPageChart chart;
    ASSERT_TRUE(chart.UseDocumentColors());
    // Each inner list is one category and each column one series, so this is a single series of
    // three values.
    ASSERT_EQ(chart.Build(kChartTypePie, {{1.0}, {1.0}, {2.0}}), noErr);
    const std::vector<ElementRec> slices = Slices(chart);
    ASSERT_EQ(slices.size(), 3u) << "one arc per usable value";
    // A full turn is 360 * 256 = 92160. The values add up to 4, so the first two slices take 23040
    // each and the third takes 46080.
    const int32_t ends[3][2] = {{0, 23040}, {23040, 46080}, {46080, 92160}};
    for (const ElementRec& e : slices) {
        // On a slice element the series field holds the slice number, counted from 1, and not a
        // data series.
        EXPECT_EQ(e.typeData[kArcStartAngle], ends[e.series - 1][0]) << "slice " << e.series;
        EXPECT_EQ(e.typeData[kArcEndAngle], ends[e.series - 1][1]) << "slice " << e.series;
    }
    EXPECT_EQ(PartCounts(chart)[-kPartShowValues70], 3) << "a label per slice";

    render_support::Picture picture;
    OSErr status = noErr;
    picture = render_support::RenderTable(chart.window.window, chart.table, render_support::DrawPath::Quartz, &status);
    ASSERT_EQ(status, noErr);
    for (const ElementRec& e : slices) {
        PieTopFaceRec face{};
        // The slice's format record is found by the negative part id, the slice number and
        // category 0.
        ASSERT_LE(GetFormat(int16_t(-kPartPieTopFace33), e.series, 0, &face, sizeof face), 0);
        // Unary plus passes plain integers to the macro, which would otherwise bind references to
        // the record fields.
        EXPECT_EQ(+e.attr.graphic.fillColor, +face.graphic.fillColor);
        // The fill colour is an index into the book's colour table, so the expected RGB has to be
        // looked up there.
        const RGBColor rgb = (*chart.book.ColorTable())->ctTable[face.graphic.fillColor].rgb;
        int x = 0, y = 0;
        // Sampling 0.6 of the way out keeps clear of the centre, where the slice borders meet, and
        // of the rim.
        MidPoint(e, 0.6, &x, &y);
        EXPECT_TRUE(Near(picture.RGB(x, y), rgb)) << "slice " << e.series << " at " << x << "," << y << ": "
                                                   << std::hex << picture.RGB(x, y);
    }
    // Each slice is labelled with its category's name, beside the legend's entry of the same name.
    const std::string text = PdfText(chart, "pie");
    for (const std::string label : {"C1", "C2", "C3"}) {
        const size_t first = text.find(label);
        ASSERT_NE(first, std::string::npos) << label << " in:\n" << text;
        // Searching from first + 1 keeps the first hit from being counted twice.
        EXPECT_NE(text.find(label, first + 1), std::string::npos) << label << " twice in:\n" << text;
    }
}

TEST(PieRender, DepthAddsSkirtsAndCutFacesOfExplodedSlices)
{
    ResourcedPageChart chart;
    ASSERT_TRUE(chart.UseDocumentColors());
    ASSERT_EQ(chart.Build(kChartTypePie, {{3.0}, {2.0}, {4.0}, {1.0}}), noErr);
    // Taken before the depth flag is set, to show below that the flat pie has no skirts.
    const std::map<int16_t, int> flat = PartCounts(chart);
    SetGeneralFlags(kGeneralFlagDepth);
    // Explode is in 256ths of a point, so slice 3 moves out by 20 points. With values 3, 2, 4 and
    // 1 it spans 180 to 324 degrees.
    Change<PieTopFaceRec>(int16_t(-kPartPieTopFace33), 3, 0, [](PieTopFaceRec& face) { face.explode = 20 * 256; });
    ASSERT_EQ(chart.Rebuild(), noErr);
    // Not const, because operator[] is used below and gives 0 for a part that was never built.
    std::map<int16_t, int> deep = PartCounts(chart);
    EXPECT_EQ(deep[-kPartPieTopFace33], 4);
    EXPECT_GT(deep[-kPartPieSkirt] + deep[kPartPieSkirt], 0) << "skirts on the visible side";
    int faces = 0;
    // The three parts are summed over both signs, so a single cut face of any of them is enough.
    for (int16_t part : {kPartPieTopFace35, kPartPieTopFace36, kPartPieTopFace37})
        faces += deep[part] + deep[int16_t(-part)];
    EXPECT_GT(faces, 0) << "the exploded slice shows its cut faces";
    // On a map, count says only whether the key is present. It also works on the const map, where
    // operator[] would not compile.
    EXPECT_EQ(flat.count(-kPartPieSkirt) + flat.count(kPartPieSkirt), 0u);
    EXPECT_EQ(deep[kPartNoRecord322] + deep[-kPartNoRecord322], 0) << "the placeholder is gone";
    ExpectMatchesGolden(chart, "pie_exploded_depth_outside_labels");
}

TEST(PieRender, ADonutShowsItsHoleAndTotal)
{
    ResourcedPageChart chart;
    ASSERT_TRUE(chart.UseDocumentColors());
    ASSERT_EQ(chart.Build(kChartTypePie, {{12.0}, {7.0}, {5.0}, {6.0}}), noErr);
    // Both option bits are added to the stored options, and it is the Rebuild after it that brings
    // them into the elements.
    Change<PieOptionsRec>(kPartPieOptions, 0, 0, [](PieOptionsRec& o) { o.options |= 0x1 | 0x2; });
    ASSERT_EQ(chart.Rebuild(), noErr);
    bool hole = false;
    for (const ElementRec& e : Elements(chart))
        hole = hole || e.type == kDrawingTypeOval;
    EXPECT_TRUE(hole);
    const std::string text = PdfText(chart, "donut");
    // 12 + 7 + 5 + 6 = 30, and none of the four values contains these digits, so a hit does not
    // come from a value printed as it stands.
    EXPECT_NE(text.find("30"), std::string::npos) << "the total in:\n" << text;
    ExpectMatchesGolden(chart, "pie_donut_total");
}

TEST(PieRender, AStackedPieNamesItsRingsAndLabelsItsOuterRing)
{
    ResourcedPageChart chart;
    ASSERT_TRUE(chart.UseDocumentColors());
    ASSERT_EQ(chart.Build(kChartTypeStackedPie, {{3.0, 2.0, 4.0}, {5.0, 4.0, 1.0}, {2.0, 3.0, 3.0}}), noErr);
    const std::vector<ElementRec> slices = Slices(chart);
    EXPECT_EQ(slices.size(), 9u) << "three rings of three slices";
    const std::map<int16_t, int> counts = PartCounts(chart);
    // Nine slices but three labels. If the part is missing altogether, at() throws, which also
    // fails the test.
    EXPECT_EQ(counts.at(-kPartShowValues70), 3) << "only the outer ring is labelled";
    EXPECT_EQ(counts.at(-kPartLine22), 3) << "a leader line per ring name";
    const std::string text = PdfText(chart, "stacked");
    for (const std::string name : {"S1", "S2", "S3"})
        EXPECT_NE(text.find(name), std::string::npos) << name << " in:\n" << text;
    ExpectMatchesGolden(chart, "pie_stacked_series_names");
}

TEST(PieRender, NothingToShowBuildsNothing)
{
    // A series of blanks and texts: no usable value, no slice; the build still succeeds.
    ResourcedPageChart chart;
    ASSERT_EQ(chart.Build(kChartTypePie, {{SheetCell("a")}, {SheetCell("b")}}), noErr);
    // Just the slices have to be absent; other elements may still be in the list.
    EXPECT_TRUE(Slices(chart).empty());
}

}  // namespace

namespace {

TEST(PieRender, AMultiPieOfFiveSeriesWithTitles)
{
    ResourcedPageChart chart;
    ASSERT_TRUE(chart.UseDocumentColors());
    ASSERT_EQ(chart.Build(kChartTypeMultiPie, {{3.0, 2.0, 4.0, 1.0, 5.0}, {5.0, 4.0, 1.0, 2.0, 2.0},
                                              {2.0, 3.0, 3.0, 4.0, 1.0}}),
              noErr);
    // Three rows of five columns give 3 * 5 = 15 slices, gathered here from all the pies together.
    EXPECT_EQ(Slices(chart).size(), 15u) << "five pies of three slices";
    const std::string text = PdfText(chart, "multipie");
    for (const std::string title : {"S1", "S2", "S3", "S4", "S5"})
        EXPECT_NE(text.find(title), std::string::npos) << title << " in:\n" << text;
    ExpectMatchesGolden(chart, "pie_multi_five_series_titles");
}

}  // namespace
