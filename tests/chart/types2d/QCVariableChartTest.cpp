// QCVariableChartTest.cpp - the variable-control chart (type 56): its defaults and format list, and the
// layout of its two sub-charts, an X-bar chart and a range chart, each a chart of the document with its own
// parts table held by a chart element in the variable chart's table. Stacked in a square or tall plot frame,
// side by side in a wide one; each sub-chart rebuilt into a new table and drawn.
#include "chart/types2d/QCVariableChart.h"

#include "chart/derived/ProcessData.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/PlotFrames.h"
#include "core/SparseList.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "tests/chart/types2d/PageCharts.h"
#include "tests/support/ElementDump.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/memory/Procedures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_support::PageChart;
using test_support::SheetCell;

constexpr int16_t kXBarId = 8, kRangeId = 9, kVariableId = 10;

// Five subgroups of four values.
const std::vector<std::vector<SheetCell>> kMembers = {
    {9.0, 10.0, 11.0, 10.0}, {10.0, 11.0, 12.0, 11.0}, {8.0, 9.0, 10.0, 9.0}, {10.0, 10.5, 9.5, 10.0},
    {9.0, 11.0, 10.0, 10.0}};

// A variable-control chart over the sheet: charts 8 (X-bar) and 9 (range), each with its statistics, built
// into parts tables of their own and held by two chart elements of chart 10's table.
struct VariableChart {
    VariableChart()
    {
        // The page chart's own table is not used: its poly list is closed and kept until the end.
        pageList = EndPolyList();
        page.charts.SetSeriesSheet(kMembers);
        for (int16_t id : {kXBarId, kRangeId, kVariableId}) {
            const int16_t type = id == kXBarId ? kChartTypeQCXBar : id == kRangeId ? kChartTypeQCRS : kChartTypeQCVariable;
            page.charts.AddDataChart(id, type, 0, 4, 5);
            ChartListRec item{};
            EXPECT_EQ(GetListItem(page.book.Book().chartList, 0, id, &item, sizeof item), noErr);
            DeleteHandle(item.formatList);
            DeleteHandle(item.dataTypeList);
            item = ChartListRec{};
            item.plotFrame = LargeRectRec{60 * 256, 60 * 256, 300 * 256, 400 * 256};
            EXPECT_EQ(SetListItem(page.book.Book().chartList, 0, id, &item, sizeof item), noErr);
            EXPECT_EQ(InitChFormat(type, &item), noErr);
            if (id == kVariableId) {
                const ProcessDataFormatRec none{};
                EXPECT_EQ(SetListItem(item.formatList, 0, kPartProcessDataFormat, &none, sizeof none), noErr);
            }
            ElementTableHandle& table = id == kXBarId ? xBar : id == kRangeId ? range : variable;
            EXPECT_EQ(MakeNewChartElementTable(&table, 0), 0);
            EXPECT_EQ(MakeNewChart(id, page.window.window, &item, &table), noErr) << "chart " << id;
            (*table)->polyList = EndPolyList();
        }
        for (int16_t id : {kXBarId, kRangeId}) {
            ElementTableHandle sub = id == kXBarId ? xBar : range;
            const int16_t index = NewElement(page.window.window, variable);
            EXPECT_GE(index, 0);
            LargeRectRec bounds{}, frame{};
            TableLRect(page.window.window, sub, &bounds, 0, nullptr);
            GetAPlotFrame(id, &frame);
            UnionLRect(&frame, &bounds);
            ElementRec* e = ElementAt(variable, index);
            e->type = kDrawingTypeChart;
            e->classProc = ProcedureID(ChartClass);
            e->flags |= kElemFlagGroupTable;
            e->series = id;
            e->subTable = sub;
            e->defRect = e->bounds = bounds;
            ChartDataRec data{};
            data.chartId = id;
            data.ownerChartId = kVariableId;
            data.chartType = id == kXBarId ? kChartTypeQCXBar : kChartTypeQCRS;
            data.elementTable = variable;
            data.elementIndex = index;
            data.partsTable = sub;
            page.charts.AddData(data);
        }
    }
    ~VariableChart()
    {
        DeleteATable(DocWindow{}, variable, 0);
        theEHH = ElementTableHandle{};
        // The page chart ends and frees a poly list of its own.
        DisposeHandle(pageList);
        StartPolyList();
    }

    // Makes the variable chart current with plot frame p and lays its sub-charts out.
    int16_t Layout(const LargeRectRec& p, int16_t index)
    {
        EXPECT_EQ(SetFormatGlobals(kVariableId), noErr);
        EXPECT_EQ(SetPlotFrame(&p), noErr);
        theEHH = variable;
        theChartWindow = page.window.window;
        return ResizeQCVariableParts(index);
    }

    LargeRectRec Frame(int16_t id) const
    {
        LargeRectRec frame{};
        EXPECT_EQ(GetAPlotFrame(id, &frame), 1);
        return frame;
    }

    const ElementRec& Element(int n) const
    {
        const int16_t first = (*variable)->first;
        return *ElementAt(variable, n == 0 ? first : ElementAt(variable, first)->next);
    }

    PageChart page;
    Handle pageList;
    ElementTableHandle xBar, range, variable;
};

int64_t H(const LargeRectRec& r) { return int64_t(r.bottom) - r.top; }

TEST(QCVariableChart, DefaultsAndFormatList)
{
    VariableChart chart;
    ASSERT_EQ(SetFormatGlobals(kVariableId), noErr);
    GeneralRec general{};
    FormatRequestRec request{kPartGeneral, 0, 0, &general, int32_t(sizeof general), 0, 1, 0};
    ASSERT_EQ(DefaultParts[kChartTypeQCVariable](&request), noErr);
    EXPECT_EQ(general.chartType, kChartTypeQCVariable);
    EXPECT_EQ(+general.flags, 0x4000000u | 0x1008u | kGeneralFlagNoLegend);
    int16_t subChart = 7;
    FormatRequestRec sub{int16_t(-kPartMultipleChart), kChartTypeQCXBar, 0, &subChart, 2, 0, 1, 0};
    ASSERT_EQ(DefaultParts[kChartTypeQCVariable](&sub), noErr);
    EXPECT_EQ(subChart, 0);
    // The format list names both sub-chart types; the type builds nothing of its own.
    EXPECT_EQ(GetFormat(int16_t(-kPartMultipleChart), kChartTypeQCXBar, 0, &subChart, 2), noErr);
    EXPECT_EQ(GetFormat(int16_t(-kPartMultipleChart), kChartTypeQCRS, 0, &subChart, 2), noErr);
    EXPECT_EQ(BuildFunctions[kChartTypeQCVariable](), noErr);
    EXPECT_EQ(ResizeParts[kChartTypeQCVariable], &ResizeQCVariableParts);
}

TEST(QCVariableChart, TallAndSquareFramesStackTheSubCharts)
{
    struct Case { LargeRectRec p; int16_t index; };
    const Case cases[] = {
        {{40 * 256, 40 * 256, 560 * 256, 560 * 256}, 0},    // square, inside
        {{40 * 256, 200 * 256, 560 * 256, 500 * 256}, 0},   // tall, inside
        {{40 * 256, 40 * 256, 560 * 256, 560 * 256}, -1},   // square, against the frame
    };
    for (const Case& c : cases) {
        VariableChart chart;
        const ElementTableHandle oldX = chart.xBar, oldR = chart.range;
        ASSERT_EQ(chart.Layout(c.p, c.index), 1);
        const LargeRectRec f1 = chart.Frame(kXBarId), f2 = chart.Frame(kRangeId);
        EXPECT_LT(f1.bottom, f2.top) << "the X-bar chart above the range chart";
        EXPECT_EQ(f1.left, f2.left);
        EXPECT_EQ(f1.right, f2.right);
        if (c.index >= 0) {
            EXPECT_EQ(H(f1), H(f2)) << "equal heights";
        } else {
            EXPECT_EQ(f1.top, c.p.top);
            EXPECT_EQ(f2.bottom, c.p.bottom);
        }
        // Each sub-chart was rebuilt into a new table that its element holds, bounds with the frame.
        for (int n = 0; n < 2; ++n) {
            const ElementRec& e = chart.Element(n);
            const LargeRectRec frame = n == 0 ? f1 : f2;
            EXPECT_NE(e.subTable, n == 0 ? oldX : oldR);
            ASSERT_TRUE(IsElementTable(e.subTable));
            EXPECT_GT((*ElementTableHandle(e.subTable))->count, 0);
            EXPECT_LE(e.defRect.top, frame.top);
            EXPECT_GE(e.defRect.bottom, frame.bottom);
            ChartDataRec data{};
            ASSERT_NE(GetChartData(e.series, &data), 0);
            EXPECT_EQ(data.ownerChartId, kVariableId);
            EXPECT_EQ(data.partsTable, e.subTable);
        }
        EXPECT_EQ(theChartID, kVariableId) << "the variable chart is current again";
        EXPECT_EQ(theEHH, chart.variable);
    }
}

TEST(QCVariableChart, WideFramesSetTheSubChartsSideBySide)
{
    for (int16_t index : {0, -1}) {
        VariableChart chart;
        const LargeRectRec p{100 * 256, 40 * 256, 400 * 256, 760 * 256};
        ASSERT_EQ(chart.Layout(p, index), 1);
        const LargeRectRec f1 = chart.Frame(kXBarId), f2 = chart.Frame(kRangeId);
        const int32_t middle = (p.left + p.right) / 2;
        EXPECT_LE(f1.right, middle - 2560) << "index " << index;
        EXPECT_GE(f2.left, middle + 2560) << "index " << index;
        if (index < 0) {
            EXPECT_EQ(f1.left, p.left);
            EXPECT_EQ(f2.right, p.right);
            EXPECT_EQ(f1.top, p.top);
            EXPECT_EQ(f2.bottom, p.bottom);
        }
        // Drawn: each sub-chart's new table to a PNG and a PDF page.
        test_support::ScratchFolder folder;
        for (int n = 0; n < 2; ++n) {
            const ElementTableHandle sub(chart.Element(n).subTable);
            const std::string png = folder.Path("sub" + std::to_string(n) + ".png");
            const std::string pdf = folder.Path("sub" + std::to_string(n) + ".pdf");
            ASSERT_TRUE(render_support::RenderTableToPNG(chart.page.window.window, sub, render_support::DrawPath::Quartz, png));
            render_support::Picture picture;
            ASSERT_TRUE(render_support::ReadPNG(png, &picture));
            EXPECT_EQ(picture.width, test_support::kWidth);
            ASSERT_EQ(render_support::RenderTableToPDF(chart.page.window.window, sub, pdf), noErr);
            std::vector<render_support::PdfPage> pages;
            ASSERT_TRUE(render_support::ReadPdf(pdf, &pages));
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_NE(pages[0].text.find("C5"), std::string::npos) << pages[0].text << test_support::DumpElements(sub);
        }
    }
}

TEST(QCVariableChart, SubChartIdsThatNameNoOtherChartLeaveTheLayoutAlone)
{
    struct Case { int16_t first, second; };
    // A sub-chart id of 0, of no chart of the document, and of the variable chart itself.
    const Case cases[] = {{0, kRangeId}, {kXBarId, 99}, {kVariableId, kRangeId}, {kXBarId, kXBarId}};
    for (const Case& c : cases) {
        VariableChart chart;
        ElementAt(chart.variable, (*chart.variable)->first)->series = c.first;
        const int16_t second = ElementAt(chart.variable, (*chart.variable)->first)->next;
        ElementAt(chart.variable, second)->series = c.second;
        const LargeRectRec before1 = chart.Frame(kXBarId), before2 = chart.Frame(kRangeId);
        EXPECT_EQ(chart.Layout({40 * 256, 40 * 256, 560 * 256, 560 * 256}, 0), 0) << c.first << " " << c.second;
        EXPECT_EQ(chart.Frame(kXBarId).bottom, before1.bottom);
        EXPECT_EQ(chart.Frame(kRangeId).top, before2.top);
        EXPECT_EQ(chart.Element(0).subTable, chart.xBar) << "no rebuild";
    }
}

TEST(QCVariableChart, TheFrameFollowsItsElementAndKeepsRoomForTurnedLabels)
{
    VariableChart chart;
    ASSERT_EQ(SetFormatGlobals(kXBarId), noErr);
    theChartWindow = chart.page.window.window;
    const LargeRectRec e = chart.Element(0).defRect;
    LargeRectRec q = e;
    q.top += 1000;
    q.left -= 2000;
    q.bottom += 3000;
    q.right -= 40000;
    const LargeRectRec f0 = chart.Frame(kXBarId);
    const LargeRectRec moved{f0.top + 1000, f0.left - 2000, f0.bottom + 3000, f0.right - 40000};

    // Labels of axis 3 not in automatic rotation: the frame only follows the element's edges.
    LabelInfoRec info{};
    ASSERT_LE(GetFormat(int16_t(-kPartLabelInfo), 3, 0, &info, sizeof info), 0);
    info.labelRotation = 1;
    ASSERT_LE(SetFormat(int16_t(-kPartLabelInfo), 3, 0, &info, sizeof info), 0);
    LargeRectRec f = f0;
    ResizeChartFrame(chart.xBar, &e, &q, &f);
    EXPECT_EQ(f.top, moved.top);
    EXPECT_EQ(f.left, moved.left);
    EXPECT_EQ(f.bottom, moved.bottom);
    EXPECT_EQ(f.right, moved.right);

    // In automatic rotation, labels at the near end that no longer fit side by side give up their width
    // less their height at the bottom.
    LargeRectRec all{}, tallest{}, widest{};
    int16_t first = -1;
    const int16_t n = FindChartElements(DocWindow{}, chart.xBar, &all, kPartTickLabel43, &tallest, &widest, &first);
    ASSERT_EQ(n, 5);
    info.labelRotation = 5;
    info.flags = 0;
    ASSERT_LE(SetFormat(int16_t(-kPartLabelInfo), 3, 0, &info, sizeof info), 0);
    LargeRectRec narrow = q;
    narrow.right = narrow.left + (q.right - q.left) / 40;   // too little room for a label's height each
    LargeRectRec g = f0;
    ResizeChartFrame(chart.xBar, &e, &narrow, &g);
    const int32_t expectedRight = f0.right + (narrow.right - e.right);
    EXPECT_EQ(g.right, expectedRight);
    EXPECT_LT((g.right - g.left) / n, tallest.bottom - tallest.top);
    EXPECT_EQ(g.bottom, moved.bottom - ((widest.right - widest.left) - (widest.bottom - widest.top)));
    EXPECT_EQ(g.top, moved.top);
}

TEST(QCVariableChart, FindChartElementsCollectsOnePartsBounds)
{
    VariableChart chart;
    LargeRectRec all{}, tallest{}, widest{};
    int16_t first = -1;
    EXPECT_EQ(FindChartElements(DocWindow{}, chart.xBar, &all, 12345, &tallest, &widest, &first), 0);
    EXPECT_EQ(first, -1) << "nothing found leaves the outputs";
    const int16_t n = FindChartElements(DocWindow{}, chart.xBar, &all, int16_t(-kPartTickLabel43), &tallest, &widest, &first);
    ASSERT_EQ(n, 5) << "one label per subgroup, found by the negated id too";
    LargeRectRec expected{};
    bool any = false;
    for (int16_t i = (*chart.xBar)->first; i >= 0; i = ElementAt(chart.xBar, i)->next) {
        const ElementRec* e = ElementAt(chart.xBar, i);
        if (std::abs(e->partId) != kPartTickLabel43)
            continue;
        if (!any) {
            expected = e->bounds;
            EXPECT_EQ(first, i);
            any = true;
        } else {
            UnionLRect(&e->bounds, &expected);
        }
        EXPECT_LE(e->bounds.bottom - e->bounds.top, tallest.bottom - tallest.top);
        EXPECT_LE(e->bounds.right - e->bounds.left, widest.right - widest.left);
    }
    EXPECT_EQ(all.top, expected.top);
    EXPECT_EQ(all.left, expected.left);
    EXPECT_EQ(all.bottom, expected.bottom);
    EXPECT_EQ(all.right, expected.right);
}

}  // namespace

namespace {

TEST(QCVariableChart, ASubChartThatCannotBeRebuiltKeepsItsTable)
{
    VariableChart chart;
    // The range chart's general record names no chart type: its rebuild fails.
    ChartListRec item{};
    ASSERT_EQ(GetListItem(chart.page.book.Book().chartList, 0, kRangeId, &item, sizeof item), noErr);
    GeneralRec general{};
    ASSERT_EQ(GetListItem(item.formatList, 0, kPartGeneral, &general, sizeof general), noErr);
    general.chartType = 0;
    ASSERT_EQ(SetListItem(item.formatList, 0, kPartGeneral, &general, sizeof general), noErr);
    EXPECT_EQ(chart.Layout({40 * 256, 40 * 256, 560 * 256, 560 * 256}, 0), 1);
    EXPECT_NE(chart.Element(0).subTable, chart.xBar) << "the X-bar chart was rebuilt";
    EXPECT_EQ(chart.Element(1).subTable, chart.range) << "the range chart keeps its table";
    EXPECT_TRUE(IsElementTable(chart.Element(1).subTable));
}

}  // namespace
