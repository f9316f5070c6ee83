// AreaRenderTest.cpp - area charts built headless from a data sheet as a new chart is, drawn to a PNG and a
// one-page PDF: each area painted in its series' fill colour, the page's text holding the chart's names and
// labels, and stacked areas with depth over a broken value axis in the application's default colours
// compared with a reference picture, every text readable on what it is drawn on.
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/FormatList.h"
#include "core/SparseList.h"
#include "drawing/core/PolyList.h"
#include "drawing/core/graphics/Dashes.h"
#include "drawing/core/graphics/Patterns.h"
#include "drawing/editor/ElementTables.h"
#include "shell/preferences/Preferences.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/DrawingResources.h"
#include "tests/support/render/ElementRender.h"
#include "tests/support/render/TextContrast.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using test_support::SheetCell;

constexpr int16_t kId = 7;

// A document shown in a window of the given size with an area chart whose plot frame leaves room for the
// axis labels and the legend; series 1-3 filled red, green and blue. The table and its lists are freed at
// the end.
struct AreaPage {
    AreaPage(int width, int height)
        : width(width), height(height), window{0, Rect{40, 40, int16_t(40 + height), int16_t(40 + width)}}
    {
        InitPrefs(true);
        prefs = currentPrefs;
        book.UseGreyColors();
        book.ColorEntry(114) = {10000, 0, 0, 0, 10000, 10000, 0, 0};
        book.ColorEntry(115) = {0, 10000, 0, 10000, 0, 10000, 0, 0};
        book.ColorEntry(116) = {0, 0, 10000, 10000, 10000, 0, 0, 0};
        book.BuildColorTable();
        EXPECT_EQ(MakeNewElemTable(&table, 0), 1);
        (*table)->polyList = StartPolyList();
    }
    ~AreaPage()
    {
        (*table)->polyList = EndPolyList();
        (*table)->listsOwned = 1;
        DeleteATable(DocWindow{}, table, 0);
        theEHH = ElementTableHandle{};
        currentPrefs = savedPrefs;
        DisposeHandle(prefs);
    }

    void Prepare(const std::vector<std::vector<SheetCell>>& values)
    {
        charts.SetSeriesSheet(values);
        charts.AddDataChart(kId, kChartTypeArea, 0, int16_t(values[0].size()), int16_t(values.size()));
        ChartListRec item{};
        ASSERT_EQ(GetListItem(book.Book().chartList, 0, kId, &item, sizeof item), noErr);
        DeleteHandle(item.formatList);
        DeleteHandle(item.dataTypeList);
        item = ChartListRec{};
        // 40 points free on three sides, a third of the width on the right for the legend.
        item.plotFrame = LargeRectRec{40 * 256, 40 * 256, (height - 40) * 256, (width - width / 3) * 256};
        ASSERT_EQ(SetListItem(book.Book().chartList, 0, kId, &item, sizeof item), noErr);
        record = item;
        ASSERT_EQ(InitChFormat(kChartTypeArea, &record), noErr);
    }

    // Stores a record into the new chart's format list (negative ids under the part's sub-list).
    template <typename T>
    void Store(int16_t partId, int16_t series, const T& value)
    {
        Handle list = record.formatList;
        if (partId > 0) {
            ASSERT_EQ(SetListItem(list, 0, partId, &value, sizeof value), noErr);
            return;
        }
        if (GetItemOffset(list, 0, partId) == 0) {
            ASSERT_NE(NewListItem(list, 0, kListKindBS, partId), 0);
        }
        ASSERT_EQ(SetListItem(list, GetItemOffset(list, 0, partId), series, &value, sizeof value), noErr);
    }

    OSErr Build() { return MakeNewChart(kId, window.window, &record, &table); }

    std::vector<ElementRec> ElementsOf(int16_t partId) const
    {
        std::vector<ElementRec> out;
        ForEachLinked(table, [&](int16_t i) {
            if (ElementAt(table, i)->partId == partId)
                out.push_back(*ElementAt(table, i));
        });
        return out;
    }

    int width, height;
    PrefsHandle savedPrefs = currentPrefs;
    PrefsHandle prefs;
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    test_support::ChartFixture charts{book};
    ChartListRec record{};
    ElementTableHandle table;
};

// Patterns, dashes and the drawing flippers the element classes draw with.
using AreaRender = test_support::DrawingResourcesTest;

uint32_t Expected(const AreaPage& page, int16_t colour)
{
    const RGBColor rgb = (*page.book.ColorTable())->ctTable[colour].rgb;
    return uint32_t(rgb.red >> 8) << 16 | uint32_t(rgb.green >> 8) << 8 | uint32_t(rgb.blue >> 8);
}

void ExpectColour(uint32_t pixel, uint32_t want, const std::string& what)
{
    for (int shift : {16, 8, 0})
        EXPECT_LE(std::abs(int(pixel >> shift & 0xFF) - int(want >> shift & 0xFF)), 3) << what;
}

TEST_F(AreaRender, EachAreaIsPaintedInItsSeriesColourOnOnePage)
{
    AreaPage page(800, 600);
    page.Prepare({{3.0, 2.0, 1.0}, {4.0, 2.0, 1.0}, {3.0, 3.0, 2.0}});
    ASSERT_EQ(page.Build(), noErr);
    const std::vector<ElementRec> areas = page.ElementsOf(int16_t(-kPartArea24));
    ASSERT_EQ(areas.size(), 3u);

    test_support::ScratchFolder folder;
    const std::string png = folder.Path("areas.png"), pdf = folder.Path("areas.pdf");
    ASSERT_TRUE(render_support::RenderTableToPNG(page.window.window, page.table, render_support::DrawPath::Quartz,
                                                 png));
    render_support::Picture picture;
    ASSERT_TRUE(render_support::ReadPNG(png, &picture));
    ASSERT_EQ(picture.width, 800);
    ASSERT_EQ(picture.height, 600);
    // Each series at category 2 (the middle of the category axis), halfway up its own band: 0-4, 4-6, 6-7.
    AxisRec value{}, category{};
    ASSERT_LE(GetFormat(int16_t(-kPartAxis), 1, 0, &value, sizeof value), 0);
    ASSERT_LE(GetFormat(int16_t(-kPartAxis), 3, 0, &category, sizeof category), 0);
    const double middles[3] = {2.0, 5.0, 6.5};
    for (const ElementRec& e : areas) {
        GraphicElement defaults{};
        GetDefaultGraphic(&defaults, e.series);
        EXPECT_EQ(+e.attr.graphic.fillColor, +defaults.fillColor) << "series " << e.series;
        EXPECT_EQ(+e.attr.graphic.fillColor, 113 + e.series);
        int32_t v = 0, h = 0;
        UserToLarge(middles[e.series - 1], &v, &value);
        UserToLarge(1.0, &h, &category);
        ExpectColour(picture.RGB(h / 256, v / 256), Expected(page, e.attr.graphic.fillColor),
                     "series " + std::to_string(e.series));
    }

    ASSERT_EQ(render_support::RenderTableToPDF(page.window.window, page.table, pdf), noErr);
    std::vector<render_support::PdfPage> pages;
    ASSERT_TRUE(render_support::ReadPdf(pdf, &pages));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_DOUBLE_EQ(pages[0].width, 800);
    EXPECT_DOUBLE_EQ(pages[0].height, 600);
    for (const char* text : {"C1", "C2", "C3", "S1", "S2", "S3"})
        EXPECT_NE(pages[0].text.find(text), std::string::npos) << text << " in:\n" << pages[0].text;
}

TEST_F(AreaRender, StackedAreasWithDepthOverABrokenValueAxis)
{
    AreaPage page(400, 300);
    page.Prepare({{2.0, 1.0}, {3.0, 2.0}, {9.0, 1.0}, {4.0, 1.0}});
    GeneralRec general{};
    ASSERT_EQ(GetListItem(page.record.formatList, 0, kPartGeneral, &general, sizeof general), noErr);
    general.flags |= kGeneralFlagDepth;
    page.Store(kPartGeneral, 0, general);
    page.Store(kPartDepth, 0, DepthRec{-8 * 256, 8 * 256});
    // The value axis 0-12, broken between 5 and 8.
    AxisRec axis{};
    ASSERT_LE(GetFormat(int16_t(-kPartAxis), 1, 0, &axis, sizeof axis), 0);
    axis.flags &= ~uint32_t(kAxisFlagAutoAlpha | kAxisFlagAutoOmega | kAxisFlagAutoMajor | kAxisFlagAutoMinor);
    axis.alpha.value = 0;
    axis.omega.value = 12;
    axis.majorStep.value = 2;
    axis.breakCount = 1;
    page.Store(int16_t(-kPartAxis), 1, axis);
    AxisBreakRec axisBreak{};
    std::memset(&axisBreak, 0, sizeof axisBreak);
    axisBreak.breakLow.value = 5;
    axisBreak.breakHigh.value = 8;
    axisBreak.position.value = 0.6;
    page.Store(int16_t(-kPartAxisBreak), 1, axisBreak);
    ASSERT_EQ(page.Build(), noErr);
    EXPECT_EQ(page.ElementsOf(int16_t(-kPartArea24)).size(), 4u) << "two series in each value segment";
    EXPECT_FALSE(page.ElementsOf(int16_t(-kPartArea27)).empty());
    EXPECT_FALSE(page.ElementsOf(int16_t(-kPartArea25)).empty());

    page.window.State().classData = page.table;
    ASSERT_TRUE(page.book.UseApplicationColors()) << "drawn as a new document's chart is";
    OSErr status = noErr;
    const render_support::Picture picture =
        render_support::RenderTable(page.window.window, page.table, render_support::DrawPath::Quartz, &status);
    EXPECT_EQ(status, noErr);
    const render_support::GoldenResult result =
        render_support::CompareWithGolden(picture, "tests/chart/golden/stacked-areas-depth-broken.png");
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_EQ(render_support::UnreadableTexts(page.window.window, page.table, picture), "")
        << "every text stands out from what it is drawn on";
}

}  // namespace
