// The arrow dialog on a line with arrow heads of a page and on an arrow part of a chart.
#include "chart/objects/SelectedChart.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "drawing/dialogs/ArrowDialog.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/LineClass.h"
#include "tests/chart/objects/ChartDocument.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

namespace {

constexpr int16_t kOK = 1, kCancel = 2;
constexpr uint32_t kBoth = kElemFlagArrowAtStart | kElemFlagArrowAtEnd;

// A line with arrow heads across a page of the document (or a chart's parts), heads 6 points wide and 9
// long, selected.
int16_t AddArrow(DocWindow window, ElementTableHandle table, uint32_t ends)
{
    const int16_t index = MakeNewElement(window, table, kDrawingTypeLineArrow, ProcPtr(ProcedureID(LineArrowClass)));
    EXPECT_GE(index, 0);
    if (index < 0)
        return index;
    ElementRec* e = ElementAt(table, index);
    e->defRect = LargeRectRec{100 * 256, 100 * 256, 100 * 256, 300 * 256};
    e->bounds = e->defRect;
    e->flags |= kElemFlagSelected | ends;
    e->attr.graphic.penWidth = 2 * 256;
    e->attr.graphic.firstShapeSize = 6;
    e->attr.graphic.secondShapeSize = 9;
    return index;
}

struct ArrowDoc : test_support::UpdatedChart {
    ArrowDoc()
    {
        HeadlessResetInput();
        HeadlessResetModalScripts();
    }
    ~ArrowDoc()
    {
        HeadlessResetModalScripts();
        HeadlessResetInput();
    }
};

// On a page's own arrow: a line without heads opens on "head at the end"; both ends chosen and a width
// typed are kept with the element's other flags; Cancel changes nothing.
TEST(ArrowDialog, APagesArrowTakesTheEndsAndSizesChosen)
{
    ArrowDoc doc;
    const DocWindow w = doc.window.window;
    const ElementTableHandle page = WindowDrawingTable(w);
    ASSERT_TRUE(page);
    const int16_t arrow = AddArrow(w, page, 0);
    ASSERT_GE(arrow, 0);

    HeadlessScriptModal(HeadlessModal().ClickItem(kOK));
    EXPECT_EQ(SetArrowDialog(w, page, arrow), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    ASSERT_FALSE(HeadlessModalLog().empty());
    EXPECT_EQ(HeadlessModalLog().back().title, "Arrow Heads");
    EXPECT_EQ(ElementAt(page, arrow)->flags & kBoth, kElemFlagArrowAtEnd) << "no heads opens on the end";

    HeadlessScriptModal(HeadlessModal().ClickItem(7).Type("12").ClickItem(kCancel));
    EXPECT_EQ(SetArrowDialog(w, page, arrow), 0);
    EXPECT_EQ(ElementAt(page, arrow)->flags & kBoth, kElemFlagArrowAtEnd) << "cancelled";
    EXPECT_EQ(ElementAt(page, arrow)->attr.graphic.firstShapeSize, 6);

    HeadlessScriptModal(HeadlessModal().ClickItem(7).Type("12").ClickItem(kOK));
    EXPECT_EQ(SetArrowDialog(w, page, arrow), 1);
    const ElementRec& e = *ElementAt(page, arrow);
    EXPECT_EQ(e.flags & kBoth, kBoth);
    EXPECT_TRUE(e.flags & kElemFlagSelected) << "its other flags kept";
    EXPECT_EQ(e.attr.graphic.firstShapeSize, 12);
    EXPECT_EQ(e.attr.graphic.secondShapeSize, 9);
    EXPECT_EQ(SetArrowDialog(w, page, -1), 0);
}

// A chart's arrow part keeps its ends (the end buttons are off) and takes the sizes typed. The chart's
// arrow editing opens nothing for a negative part index, changes nothing when cancelled, and after OK
// hands the heads to the window, which rebuilds the chart.
TEST(ArrowDialog, AChartsArrowKeepsItsEndsAndTakesItsSizes)
{
    ArrowDoc doc;
    ASSERT_GE(doc.index, 0);
    const DocWindow w = doc.window.window;
    SelectChart(w, doc.Page(), doc.index);
    const ElementTableHandle parts = doc.Parts();
    const int16_t arrow = AddArrow(w, parts, kElemFlagArrowAtStart);
    ASSERT_GE(arrow, 0);

    HeadlessScriptModal(HeadlessModal().Type("20").ClickItem(kOK));
    EXPECT_EQ(SetArrowDialog(w, parts, arrow), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    EXPECT_EQ(ElementAt(parts, arrow)->flags & kBoth, kElemFlagArrowAtStart) << "the ends of a chart's arrow stay";
    EXPECT_EQ(ElementAt(parts, arrow)->attr.graphic.firstShapeSize, 20);

    const size_t opened = HeadlessModalLog().size();
    EXPECT_EQ(EditChartArrow(w, parts, -1), 0);
    EXPECT_EQ(HeadlessModalLog().size(), opened) << "nothing shown";
    HeadlessScriptModal(HeadlessModal().Type("4").ClickItem(kCancel));
    EXPECT_EQ(EditChartArrow(w, parts, arrow), 0);
    EXPECT_EQ(doc.Parts(), parts) << "cancelled: the chart is not rebuilt";
    EXPECT_EQ(ElementAt(parts, arrow)->attr.graphic.firstShapeSize, 20);

    HeadlessScriptModal(HeadlessModal().Type("8").ClickItem(kOK));
    EXPECT_EQ(EditChartArrow(w, parts, arrow), 1);
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    EXPECT_TRUE(doc.Parts()) << "the chart is still there";
}

}  // namespace
