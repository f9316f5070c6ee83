// Tests of the chart legends: placement of a new legend, repair of damaged records, the column and row layout,
// the keys and names of the cells, and the colour bar of charts coloured by value.
#include "chart/engine/Legends.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ColourLegends.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/LegendCells.h"
#include "chart/threed/Globals3d.h"
#include "core/SparseList.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ChartLabels.h"
#include "tests/chart/engine/AxisChart.h"
#include "tests/chart/engine/BuiltChart.h"
#include "tests/support/ElementDump.h"
#include "tests/support/FixedAdvanceFont.h"
#include "chart/types2d/Overlay.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

using test_support::AxisChart;
using test_support::BuiltChart;
using test_support::SheetCell;

// The four edges in record order, so one expectation compares a whole rectangle and prints all of
// it on failure. Elsewhere the fields are passed as +field: unary plus makes a promoted copy, so
// the macros, which take their arguments by const reference, never bind to the record's own field.
std::array<int32_t, 4> R(const LargeRectRec& r)
{
    return {r.top, r.left, r.bottom, r.right};
}

// The text of a label element, as the element dump shows it (text="...").
std::string NameText(ElementTableHandle table, const ElementRec& e)
{
    // The marker text=" is six characters long, hence from + 6 as the start of the name. The name
    // ends at the next quote. If the marker is absent, from is npos and from + 6 wraps round to 5;
    // that search result is then ignored.
    const std::string dump = test_support::element_dump::LabelText(table, e);
    const size_t from = dump.find("text=\"");
    const size_t to = dump.find('"', from + 6);
    // When either end is missing the whole dump is returned, so a failed comparison shows what the
    // element really contained.
    return from == std::string::npos || to == std::string::npos ? dump : dump.substr(from + 6, to - from - 6);
}

// Frames carry the positive part number of their legend (41 or 118), the cells inside carry
// negated part numbers. The bands and outline of a colour bar are not listed, so this filter suits
// charts whose legend consists of keys and names.
bool IsLegendPart(int16_t part)
{
    return part == kPartGraphicElement41 || part == kPartGraphicElement118 || part == -kPartLegendBoxes
           || part == -kPartLegendSymbols || part == -kPartLegendLines || part == -kPartLegendLabel;
}

LegendInfoRec StoredLegend(int16_t part)
{
    LegendInfoRec legend{};
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void. Anything but
    // noErr fails the calling test, which then goes on with the record as GetFormat left it,
    // zeroed beforehand.
    EXPECT_EQ(GetFormat(part, 0, 0, &legend, sizeof legend), noErr);
    return legend;
}

TEST(Legends, NewLegendSitsRightOfTheChartTopAlignedAndSizedToItsCells)
{
    BuiltChart chart;
    // Each inner list is one category with one value per series, so this makes three categories of
    // three series.
    ASSERT_EQ(chart.Build(2, {{3.2, 1, 2}, {5.5, 2, 3}, {9.7, 3, 4}}), noErr);
    LargeRectRec chartBounds{};
    bool first = true;
    for (const ElementRec& e : chart.Elements()) {
        if (IsLegendPart(e.partId))
            continue;
        // The first element seeds the bounds. Starting the union from the zeroed rectangle would
        // stretch it to the origin and could give a wrong left or top edge.
        if (first)
            chartBounds = e.bounds;
        else
            UnionLRect(&e.bounds, &chartBounds);
        first = false;
    }
    const LegendInfoRec legend = StoredLegend(kPartLegendInfo96);
    // Lengths are in 1/256 point: 9216 is a gap of 36 points between the rightmost chart element
    // and the legend.
    EXPECT_EQ(+legend.frame.left, chartBounds.right + 9216);
    EXPECT_EQ(+legend.frame.top, DefaultPlotFrame.top);
    EXPECT_EQ(+legend.offset.v, 0);
    // The offset is the frame's top left corner measured from that of the plot frame. The tops are
    // level, so v is 0 and h is the full horizontal distance.
    EXPECT_EQ(+legend.offset.h, legend.frame.left - DefaultPlotFrame.left);
    // The whole flag word is compared, so an extra flag fails the test just as a missing one does.
    EXPECT_EQ(+legend.flags, uint32_t(kLegendAutoSize | kLegendAutoPlace | kLegendNoWrap | kLegendKeyBox));
    EXPECT_EQ(+legend.first, 1);
    EXPECT_EQ(+legend.last, 3);

    // One column of three cells: a box key and a name each, in series order from the top.
    const std::vector<ElementRec> frames = chart.ElementsOf(kPartGraphicElement41);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(R(frames[0].defRect), R(legend.frame));
    EXPECT_EQ(+legend.frame.bottom - legend.frame.top, legend.size.v);
    const std::vector<ElementRec> boxes = chart.ElementsOf(-kPartLegendBoxes);
    const std::vector<ElementRec> names = chart.ElementsOf(-kPartLegendLabel);
    ASSERT_EQ(boxes.size(), 3u);
    ASSERT_EQ(names.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(+boxes[i].series, int16_t(i + 1));
        EXPECT_EQ(+boxes[i].type, kDrawingTypeRect);
        // A key is 5120 units (20 points) wide and starts 2560 units (10 points) inside its
        // column.
        EXPECT_EQ(+boxes[i].defRect.right - boxes[i].defRect.left, 5120);
        EXPECT_EQ(+boxes[i].defRect.left, legend.frame.left + 2560) << "column 0 starts at the frame";
        EXPECT_GE(+boxes[i].defRect.top, legend.frame.top);
        EXPECT_LE(+boxes[i].defRect.bottom, legend.frame.bottom);
        // The name sits right of the key, centred on the key's row.
        EXPECT_EQ(+names[i].series, int16_t(i + 1));
        // Taking 2560 off the key's left edge gives the left edge of the column; the name starts
        // 10240 units (40 points) from there, which is 5120 clear of the key's centre line plus
        // half its width.
        EXPECT_EQ(+names[i].defRect.left, boxes[i].defRect.left - 2560 + 5120 + 5120);
        // One unit of tolerance covers the halves lost when centres are worked out in integers.
        EXPECT_NEAR((names[i].defRect.top + names[i].defRect.bottom) / 2.0,
                    (boxes[i].defRect.top + boxes[i].defRect.bottom) / 2.0, 1.0);
        if (i > 0) {
            EXPECT_GT(+boxes[i].defRect.top, boxes[i - 1].defRect.bottom);
        }
    }
    EXPECT_LE(+names[0].defRect.right, legend.frame.right);
}

TEST(Legends, DamagedRecordsAreRepaired)
{
    BuiltChart chart;
    chart.Prepare(2, {{3.2, 1}, {5.5, 2}});
    // A fatal failure inside a helper returns from that helper alone, so the test has to ask for
    // it before using the chart.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The chart's format list is current once MakeNewChart has begun; store the damaged record in the record
    // that becomes the chart's list.
    ASSERT_EQ(MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table), noErr);
    LegendInfoRec bad = StoredLegend(kPartLegendInfo96);
    // Each field gets a value that a plain default would not show: an unexpected top bit, negative
    // key sizes, and lengths at the limits of 32 bits. The expectations after the rebuild take the
    // fields in the same order.
    bad.flags = 0x80000000 | kLegendAutoSize;
    bad.keyWidth = -3;
    bad.keyHeight = -1;
    bad.spacing = 0x7FFFFFFF;
    // The two offsets are out of range in opposite directions, so both the upper limit (v) and the
    // lower limit (h) are exercised.
    bad.offset = {0x7FFFFFF0, -0x7FFFFFF0};
    // In the order top, left, bottom, right this is a frame whose top lies below its bottom and
    // whose width, INT32_MAX - INT32_MIN, does not fit in 32 bits.
    bad.frame = {INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX};   // shrunk to a point from its top-left
    ASSERT_EQ(SetFormat(kPartLegendInfo96, 0, 0, &bad, sizeof bad), noErr);
    ASSERT_EQ(chart.Rebuild(), noErr);
    const LegendInfoRec fixed = StoredLegend(kPartLegendInfo96);
    EXPECT_EQ(+fixed.flags, 0xE0001u) << "reset to 0xE0001, the key bits of a column chart recomputed";
    // Negative key sizes come back as 5120, the same 20 points that a new legend uses.
    EXPECT_EQ(+fixed.keyWidth, 5120);
    EXPECT_EQ(+fixed.keyHeight, 5120);
    EXPECT_EQ(+fixed.spacing, kLegendMaxLength) << "far beyond any page, within 32-bit sums";
    EXPECT_EQ(+fixed.offset.v, kLegendMaxOffset);
    EXPECT_EQ(+fixed.offset.h, -kLegendMaxOffset);
    for (const int32_t edge : {+fixed.frame.top, +fixed.frame.left, +fixed.frame.bottom, +fixed.frame.right}) {
        EXPECT_LE(std::abs(edge), kLegendMaxFrame);
    }
    for (const ElementRec& box : chart.ElementsOf(-kPartLegendBoxes))
        EXPECT_EQ(+box.defRect.right - box.defRect.left, 5120);
}

TEST(Legends, SeparateOverlayLegendGoesBelowTheFirst)
{
    // Four series: the last is a line overlay with a legend of its own.
    BuiltChart chart;
    chart.Prepare(2, {{1, 2, 3, 4}, {2, 3, 4, 5}});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const OverlayInfoRec overlay{kOverlaySeparateLegend, 3, 4};
    // Zero and negative results pass here; a positive one stops the test.
    ASSERT_LE(SetFormat(kPartOverlayInfo, 0, 0, &overlay, sizeof overlay), 0);
    // The overlay's general record starts as a copy of the chart's own, so the fields not set
    // below keep valid values. Both overlay records must be stored before MakeNewChart, which
    // builds the legends from them.
    GeneralRec overlayGeneral = theGeneral;
    overlayGeneral.chartType = 3;
    overlayGeneral.flags = kGeneralFlagLines;
    ASSERT_LE(SetFormat(kPartOverlayGeneral, 0, 0, &overlayGeneral, sizeof overlayGeneral), 0);
    ASSERT_EQ(MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table), noErr);

    const LegendInfoRec first = StoredLegend(kPartLegendInfo96);
    const LegendInfoRec second = StoredLegend(kPartLegendInfo116);
    EXPECT_EQ(+first.first, 1);
    EXPECT_EQ(+first.last, 3);
    EXPECT_EQ(+second.first, 4);
    EXPECT_EQ(+second.last, 4);
    // The second legend hangs 36 points below the first, the same gap as between chart and first
    // legend, with the left edges aligned. Its stored offset has to tell the same story: the first
    // offset, plus the first height, plus the gap.
    EXPECT_EQ(+second.frame.top, first.frame.bottom + 9216);
    EXPECT_EQ(+second.frame.left, first.frame.left);
    EXPECT_EQ(+second.offset.v, first.offset.v + first.size.v + 9216);
    EXPECT_EQ(+second.kind, kLegendKindOverlay | kLegendKindSeparate | kLegendKindSecond | kLegendKindOverlaySection);

    // The column series get boxes in the first frame, the overlay a line key in the second.
    const std::vector<ElementRec> frames = chart.ElementsOf(kPartGraphicElement118);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(R(frames[0].defRect), R(second.frame));
    EXPECT_EQ(chart.ElementsOf(-kPartLegendBoxes).size(), 3u);
    const std::vector<ElementRec> lines = chart.ElementsOf(-kPartLegendLines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(+lines[0].series, 4);
    // The line key has to lie strictly inside the second frame, which shows that the overlay's
    // cell was placed from its own legend and not from the first.
    EXPECT_GT(+lines[0].defRect.top, second.frame.top);
    EXPECT_LT(+lines[0].defRect.top, second.frame.bottom);
}

TEST(Legends, PieAndFloatingStackedLegendsListTheirOwnRange)
{
    {
        // A pie lists its categories, each key coloured from its slice's top face.
        BuiltChart chart;
        // Three categories of a single series. A legend of series would hold one name, a legend of
        // categories holds three.
        chart.Prepare(2, {{1.0}, {2.0}, {3.0}});
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        GeneralRec general = theGeneral;
        general.chartType = 11;
        // The changed copy goes into the chart's own format list before MakeNewChart, so the very
        // first build already sees type 11. Changing the copy alone would have no effect.
        ASSERT_EQ(SetListItem(chart.record.formatList, 0, 1, &general, sizeof general), noErr);
        // The pie type's own defaults are not there yet: every slice's face is stored.
        for (int16_t c = 1; c <= 3; ++c) {
            PieTopFaceRec slice{};
            // The slices get fill colours 41, 42 and 43, all different, so a key that took the
            // colour of the wrong slice would be noticed.
            slice.graphic.fillColor = uint8_t(40 + c);
            ASSERT_LE(SetFormat(-kPartPieTopFace33, c, 0, &slice, sizeof slice), 0);
        }
        ASSERT_EQ(MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table), noErr);
        std::vector<std::string> texts;
        for (const ElementRec& e : chart.ElementsOf(-kPartLegendLabel))
            texts.push_back(NameText(chart.table, e));
        EXPECT_EQ(texts, (std::vector<std::string>{"C1", "C2", "C3"}));
        const std::vector<ElementRec> boxes = chart.ElementsOf(-kPartLegendBoxes);
        ASSERT_EQ(boxes.size(), 3u);
        // boxes[1] belongs to category 2, whose slice was stored with 40 + 2 = 42.
        EXPECT_EQ(+boxes[1].attr.graphic.fillColor, 42);
        EXPECT_TRUE(StoredLegend(kPartLegendInfo96).flags & kLegendCategories);
    }
    {
        // A floating stacked column chart: its first series only lifts the others; the legend lists 2 up.
        BuiltChart chart;
        chart.Prepare(2, {{1, 2, 3}, {2, 3, 4}});
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        GeneralRec general = theGeneral;
        general.chartType = 72;
        ASSERT_EQ(SetListItem(chart.record.formatList, 0, 1, &general, sizeof general), noErr);
        ASSERT_EQ(MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table), noErr);
        std::vector<std::string> texts;
        for (const ElementRec& e : chart.ElementsOf(-kPartLegendLabel))
            texts.push_back(NameText(chart.table, e));
        // S1 is the series that lifts the others, so the names begin at S2 although the sheet has
        // three series.
        EXPECT_EQ(texts, (std::vector<std::string>{"S2", "S3"}));
    }
}

TEST(LegendCells, LongNamesWrapOnlyInAFixedLegend)
{
    // Names in the 12-point fixed-advance font: each character 6 points wide.
    auto build = [](BuiltChart& chart, bool fixed) {
        // Row 0 of the sheet holds the series names after an empty corner cell, column 0 the
        // category names. The one series name is 14 characters long, spaces included.
        chart.charts.SetDataSheet({{SheetCell(), SheetCell("ab cd ef gh ij")}, {SheetCell("C1"), SheetCell(1.0)}});
        chart.charts.AddDataChart(BuiltChart::kId, 2, 0, 1, 1);
        ChartListRec item{};
        // The ASSERT macros return without a value, so this lambda must stay void; a failure here
        // leaves the lambda, not the test.
        ASSERT_EQ(GetListItem(chart.book.Book().chartList, 0, BuiltChart::kId, &item, sizeof item), noErr);
        // The list item owns these two handles. They are deleted before the item is cleared, since
        // clearing drops the references, and the cleared item is stored back so that the list
        // keeps no handle to freed memory.
        DeleteHandle(item.formatList);
        DeleteHandle(item.dataTypeList);
        item = ChartListRec{};
        item.plotFrame = DefaultPlotFrame;
        ASSERT_EQ(SetListItem(chart.book.Book().chartList, 0, BuiltChart::kId, &item, sizeof item), noErr);
        chart.record = item;
        ASSERT_EQ(InitChFormat(2, &chart.record), noErr);
        LegendLabelRec name{};
        // The label is read before it is written, so that changing the font and size leaves its
        // other fields at their current values.
        ASSERT_LE(GetFormat(-kPartLegendLabel, 1, 0, &name, sizeof name), 0);
        name.text.font = UseFixedAdvanceTestFont();
        // A font number of 0 means the test font is not available. The widths expected below hold
        // only for a fixed advance of 6 points at size 12.
        ASSERT_NE(name.text.font, 0);
        name.text.size = 12;
        ASSERT_LE(SetFormat(-kPartLegendLabel, 1, 0, &name, sizeof name), 0);
        ASSERT_EQ(MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table), noErr);
        if (!fixed)
            return;
        // The user makes the legend 20 points wide: no room is left beside the key.
        LegendInfoRec legend = StoredLegend(kPartLegendInfo96);
        // Automatic size has to be switched off along with setting the width; otherwise the legend
        // is still one that sizes itself to its cells and the 20 points are not a user's choice.
        legend.flags &= ~uint32_t(kLegendAutoSize);
        legend.size.h = 20 * 256;
        ASSERT_EQ(SetFormat(kPartLegendInfo96, 0, 0, &legend, sizeof legend), noErr);
        ASSERT_EQ(chart.Rebuild(), noErr);
    };
    {
        BuiltChart chart;
        build(chart, false);
        const std::vector<ElementRec> names = chart.ElementsOf(-kPartLegendLabel);
        ASSERT_EQ(names.size(), 1u);
        // 14 characters of 6 points make 84 points, or 21504 units, and the label's rectangle is
        // one unit wider.
        EXPECT_EQ(+names[0].defRect.right - names[0].defRect.left, 14 * 6 * 256 + 1) << "automatic size: one line";
        EXPECT_FALSE(StoredLegend(kPartLegendInfo96).flags & kLegendWrapped);
    }
    {
        BuiltChart chart;
        build(chart, true);
        const std::vector<ElementRec> names = chart.ElementsOf(-kPartLegendLabel);
        ASSERT_EQ(names.size(), 1u);
        // Wrapped to twice the text size (24 points): "ab cd " and so on, three lines at most 4 characters.
        EXPECT_LE(+names[0].defRect.right - names[0].defRect.left, 24 * 256 + 1);
        // The name has to be more than 24 points high, which a single line of 12-point text does
        // not reach.
        EXPECT_GT(+names[0].defRect.bottom - names[0].defRect.top, 2 * 12 * 256);
        EXPECT_TRUE(StoredLegend(kPartLegendInfo96).flags & kLegendWrapped);
    }
}

TEST(Legends, MovedFramesAreStoredAndClearTheAutomaticChoices)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(2, {{3.2, 1}, {5.5, 2}}), noErr);
    const LegendInfoRec before = StoredLegend(kPartLegendInfo96);
    int16_t first = 0, last = 0;
    ASSERT_EQ(GetLegendSeriesRange(BuiltChart::kId, kPartGraphicElement41, &first, &last), noErr);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 2);
    // Part 40 is no legend frame. The call still succeeds and reports -1 for both ends; the
    // variables held 1 and 2 from the call above, so the -1 values must have been written by this
    // one.
    ASSERT_EQ(GetLegendSeriesRange(BuiltChart::kId, 40, &first, &last), noErr);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);

    // One way of dragging the frame: the new rectangle, the automatic flags it should switch off,
    // and a label for failure messages.
    struct Case { LargeRectRec to; uint32_t cleared; const char* what; };
    const LargeRectRec old = before.frame;
    // What changes decides which flag goes. Moving all edges by 512 keeps the size, so only
    // automatic placement ends. Lowering the bottom edge by 2560 keeps the top left corner, so
    // only automatic size ends. Raising the top edge by 256 changes both position and height, so
    // both end.
    const Case cases[] = {
        {{old.top + 512, old.left + 512, old.bottom + 512, old.right + 512}, kLegendAutoPlace, "moved"},
        {{old.top, old.left, old.bottom + 2560, old.right}, kLegendAutoSize, "made taller"},
        {{old.top - 256, old.left, old.bottom, old.right}, kLegendAutoPlace | kLegendAutoSize, "top edge dragged"},
    };
    for (const Case& c : cases) {
        // Every case starts again from the untouched record, since the flags cleared by one case
        // would otherwise be missing in the next.
        ASSERT_EQ(SetFormat(kPartLegendInfo96, 0, 0, &before, sizeof before), noErr);
        ASSERT_EQ(SetLegendRect(BuiltChart::kId, &c.to, kPartGraphicElement41, 1, &old), noErr) << c.what;
        const LegendInfoRec after = StoredLegend(kPartLegendInfo96);
        EXPECT_EQ(R(after.frame), R(c.to)) << c.what;
        EXPECT_EQ(+after.offset.v, c.to.top - DefaultPlotFrame.top) << c.what;
        EXPECT_EQ(+after.size.h, c.to.right - c.to.left) << c.what;
        // Exactly the named flags are gone and all others are as before, so a case also fails if
        // it clears too much.
        EXPECT_EQ(+after.flags, before.flags & ~c.cleared) << c.what;
    }
    // Without tracking the choices stay; a frame part of no legend changes nothing.
    ASSERT_EQ(SetFormat(kPartLegendInfo96, 0, 0, &before, sizeof before), noErr);
    // SetOneLegendFrame takes the number of the legend instead of a part. It stores the same
    // rectangle as the third case above but leaves both automatic flags standing.
    ASSERT_EQ(SetOneLegendFrame(&cases[2].to, 1), noErr);
    EXPECT_EQ(+StoredLegend(kPartLegendInfo96).flags, before.flags);
    LargeRectRec frame{};
    EXPECT_EQ(GetOneLegendFrame(&frame, 1), noErr);
    EXPECT_EQ(R(frame), R(cases[2].to));
    // A legend the chart does not have is reported with 1 rather than noErr.
    EXPECT_EQ(GetOneLegendFrame(&frame, 3), 1) << "a column chart has no size legend";
    EXPECT_EQ(SetLegendRect(BuiltChart::kId, &old, 40, 1, &old), noErr);
}

TEST(Legends, FarOffLegendsAreFound)
{
    const LargeRectRec plot = {12800, 12800, 76800, 76800};   // larger side 64000: bad beyond 3 x 64000
    LegendInfoRec legend{};
    legend.frame = {20000, 80000, 30000, 90000};
    // The offset matches the frame: 20000 - 12800 = 7200 down and 80000 - 12800 = 67200 across.
    // The function gets both, and the steps below spoil one at a time.
    legend.offset = {7200, 67200};
    EXPECT_EQ(BadLegendOffset(&plot, &legend), 0);
    // The limit on the right is 76800 + 192000 = 268800, and this edge is one unit past it.
    legend.frame.right = 76800 + 3 * 64000 + 1;
    EXPECT_EQ(BadLegendOffset(&plot, &legend), 1);
    // The frame is made good again, so the next result can come from the offset alone.
    legend.frame.right = 90000;
    // 192000 units above the plot's top edge; at exactly three times the larger side the offset
    // already counts as bad.
    legend.offset.v = -3 * 64000;
    EXPECT_EQ(BadLegendOffset(&plot, &legend), 1);
}

TEST(Legends, IntensityScatterListsItsSeriesInTheSecondLegendOnly)
{
    // Two series of an intensity scatter chart (its builder and colour axis are not there yet: the cells
    // alone), placed right of the first legend's frame.
    BuiltChart chart;
    chart.Prepare(2, {{1, 2}, {2, 3}});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    GeneralRec general = theGeneral;
    general.chartType = 75;
    ASSERT_EQ(SetListItem(chart.record.formatList, 0, 1, &general, sizeof general), noErr);
    ASSERT_EQ(MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table), noErr);

    LegendInfoRec first{};
    // StoredLegend expects noErr and would fail here, so the record is read directly. This result
    // code tells that the record is a default and not one the chart has stored.
    EXPECT_EQ(GetFormat(kPartLegendInfo96, 0, 0, &first, sizeof first), kChartErrLegendDefault)
        << "legend 96 is neither built nor stored";
    EXPECT_TRUE(chart.ElementsOf(kPartGraphicElement41).empty());
    const LegendInfoRec second = StoredLegend(kPartLegendInfo116);
    EXPECT_EQ(+second.first, 1);
    EXPECT_EQ(+second.last, 2);
    const std::vector<ElementRec> frames = chart.ElementsOf(kPartGraphicElement118);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(R(frames[0].defRect), R(second.frame));
    EXPECT_EQ(chart.ElementsOf(-kPartLegendSymbols).size(), 2u);
    // Series names sit in every second cell: series 1 is named by cell 2, series 2's cell 4 is not there.
    const std::vector<ElementRec> names = chart.ElementsOf(-kPartLegendLabel);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(NameText(chart.table, names[0]), "S2");
    for (int16_t part : {int16_t(-kPartLegendSymbols), int16_t(-kPartLegendLabel)}) {
        const std::vector<ElementRec> cells = chart.ElementsOf(part);
        for (const ElementRec& e : cells) {
            // The flag marks elements that belong to a legend cell; symbols and names must both
            // carry it.
            EXPECT_TRUE(e.flags & kLegendCellElementFlag) << part;
            EXPECT_GT(+e.bounds.left, second.frame.left) << part;
            EXPECT_LT(+e.bounds.top, second.frame.bottom) << part;
        }
    }
}

// A legend being laid out: cell sizes given directly, as the building pass leaves them.
struct LayoutCase {
    // Each cell is given as {height, width}, while the constructor takes the legend's width before
    // its height. The cells go into the globals CellSizeCount and hCellSizes, which the layout
    // functions read, so two cases must not be alive together; the tests give each its own block.
    LayoutCase(std::initializer_list<LegendCellSizeRec> cells, int32_t width, int32_t height = 1)
    {
        CellSizeCount = int16_t(cells.size());
        hCellSizes = NewHandleClear(int32_t(cells.size() * sizeof(LegendCellSizeRec)));
        std::memcpy(*hCellSizes, cells.begin(), cells.size() * sizeof(LegendCellSizeRec));
        legend.size = {height, width};
        // The corner at top 1000, left 2000 is the origin of all positions expected below. The two
        // differ so that a mix-up of the axes shows.
        legend.frame = {1000, 2000, 1000 + height, 2000 + width};
    }
    // The layout functions allocate the column and row handles, and this object frees them. The
    // globals are reset as well, so later code finds no cells instead of a handle to freed memory.
    ~LayoutCase()
    {
        DeleteHandle(layout.columnLefts);
        DeleteHandle(layout.rowCentres);
        DeleteHandle(hCellSizes);
        hCellSizes = nullptr;
        CellSizeCount = 0;
    }
    LegendCellSizeRec Cell(int16_t i) const { return reinterpret_cast<LegendCellSizeRec*>(*hCellSizes)[i]; }
    // One left edge per column; the index must be below layout.columnCount, as nothing is checked
    // here.
    int32_t Left(int16_t c) const { return reinterpret_cast<int32_t*>(*layout.columnLefts)[c]; }
    int32_t Centre(int16_t r) const { return reinterpret_cast<int32_t*>(*layout.rowCentres)[r]; }

    LegendInfoRec legend{};
    LegendLayoutRec layout{};
};

TEST(LegendLayout, ColumnsFillTheFixedWidthInOrder)
{
    constexpr int32_t pt = 256;
    {
        // Eight cells of 60 points in a legend the user made 140 points wide: two columns of four.
        LayoutCase eight({{10 * pt, 60 * pt}, {10 * pt, 60 * pt}, {10 * pt, 60 * pt}, {10 * pt, 60 * pt},
                          {10 * pt, 60 * pt}, {10 * pt, 60 * pt}, {10 * pt, 60 * pt}, {10 * pt, 60 * pt}},
                         140 * pt);
        // GetLegendColumns settles the numbers of columns and rows and leaves them in the layout;
        // GetLegendLocations then turns them into positions, so the calls must come in this order.
        // A column takes 60 + 10 = 70 points, so 140 points hold two, and eight cells make four
        // rows.
        GetLegendColumns(&eight.legend, &eight.layout);
        EXPECT_EQ(+eight.layout.columnCount, 2);
        EXPECT_EQ(+eight.layout.rowCount, 4);
        ASSERT_EQ(GetLegendLocations(&eight.legend, &eight.layout, 0), noErr);
        for (int16_t i = 0; i < 8; ++i) {
            // After GetLegendLocations the size records have a new meaning: width holds the cell's
            // column and height its row, both from 0. The measured sizes are gone by then. Cell 5
            // gives column 5 / 4 = 1 and row 5 % 4 = 1.
            EXPECT_EQ(+eight.Cell(i).width, i / 4) << "column of cell " << i;
            EXPECT_EQ(+eight.Cell(i).height, i % 4) << "row of cell " << i;
        }
        // 140 points hold two 70-point columns: no spare width, so no share and the width grows by 10.
        EXPECT_EQ(+eight.legend.size.h, 150 * pt);
        EXPECT_EQ(eight.Left(0), 2000);
        EXPECT_EQ(eight.Left(1), 2000 + 70 * pt);
        // A row is 10 + 10 = 20 points high, so four rows need 80 points, and the first centre
        // lies 10 points down.
        EXPECT_EQ(+eight.legend.size.v, 80 * pt) << "a shorter legend grows to its rows";
        EXPECT_EQ(eight.Centre(0), 1000 + 10 * pt);
    }
    {
        // Seven cells in three columns go 3, 2, 2.
        LayoutCase seven({{1, 10 * pt}, {1, 10 * pt}, {1, 10 * pt}, {1, 10 * pt}, {1, 10 * pt}, {1, 10 * pt},
                          {1, 10 * pt}},
                         60 * pt);
        GetLegendColumns(&seven.legend, &seven.layout);
        // Each column takes 10 + 10 = 20 points and 60 points hold three. 7 = 3 * 2 + 1, so one
        // column, the first, gets an extra cell; fullColumns counts such columns.
        EXPECT_EQ(+seven.layout.columnCount, 3);
        EXPECT_EQ(+seven.layout.fullColumns, 1);
        ASSERT_EQ(GetLegendLocations(&seven.legend, &seven.layout, 0), noErr);
        const int32_t wantColumn[] = {0, 0, 0, 1, 1, 2, 2};
        const int32_t wantRow[] = {0, 1, 2, 0, 1, 0, 1};
        for (int16_t i = 0; i < 7; ++i) {
            EXPECT_EQ(+seven.Cell(i).width, wantColumn[i]) << i;
            EXPECT_EQ(+seven.Cell(i).height, wantRow[i]) << i;
        }
    }
    {
        // A legend taller than its rows spreads the extra evenly; spare width is shared by the columns.
        LayoutCase tall({{10 * pt, 20 * pt}, {10 * pt, 20 * pt}}, 80 * pt, 100 * pt);
        GetLegendColumns(&tall.legend, &tall.layout);
        // A fatal check, because Left(1) below reads the second entry of the column array.
        ASSERT_EQ(tall.layout.columnCount, 2);
        ASSERT_EQ(GetLegendLocations(&tall.legend, &tall.layout, 0), noErr);
        EXPECT_EQ(+tall.legend.size.v, 100 * pt);
        // Both cells share one row, which takes the full 100 points, so its centre is at 50 rather
        // than at the 10 of a 20-point row.
        EXPECT_EQ(tall.Centre(0), 1000 + 50 * pt);
        // Spare 80 - 60 - 10 = 10 points: 5 per column, column 0 starts half a share in.
        EXPECT_EQ(tall.Left(0), 2000 + 640);
        // The step from column to column is 20 + 10 points plus the share of 5, so 35. The half
        // share in front of column 0 is 2.5 points, or 640 units.
        EXPECT_EQ(tall.Left(1), 2000 + 640 + 35 * pt);
        EXPECT_EQ(+tall.legend.size.h, 80 * pt);
    }
    {
        // A just-defaulted legend takes its rows' height whatever its stored height; one cell, one column.
        LayoutCase fresh({{10 * pt, 20 * pt}}, 1, 500 * pt);
        GetLegendColumns(&fresh.legend, &fresh.layout);
        EXPECT_EQ(+fresh.layout.columnCount, 1);
        // kChartDefaulted in place of 0 is what makes the stored height of 500 points give way to
        // the row's 20. The width of one unit still yields a column, and the legend widens to 20 +
        // 10 + 10 = 40 points.
        ASSERT_EQ(GetLegendLocations(&fresh.legend, &fresh.layout, kChartDefaulted), noErr);
        EXPECT_EQ(+fresh.legend.size.v, 20 * pt);
        EXPECT_EQ(+fresh.legend.size.h, 40 * pt);
    }
}

TEST(LegendCellSizes, RaiseOnlyCellsThatExist)
{
    LayoutCase cells({{5, 5}, {5, 5}}, 100);
    // Cells are numbered from 1 and the arguments are height, then width. Each dimension can only
    // grow: cell 1 keeps its height of 5 against 3 and widens from 5 to 9. Numbers 0 and 3 fall
    // outside the two cells, return 1 and change nothing.
    EXPECT_EQ(LegendCellSize(1, 3, 9), 0);
    EXPECT_EQ(LegendCellSize(2, 8, 1), 0);
    EXPECT_EQ(LegendCellSize(0, 8, 8), 1);
    EXPECT_EQ(LegendCellSize(3, 8, 8), 1);
    EXPECT_EQ(+cells.Cell(0).height, 5);
    EXPECT_EQ(+cells.Cell(0).width, 9);
    EXPECT_EQ(+cells.Cell(1).height, 8);
    EXPECT_EQ(+cells.Cell(1).width, 5);
}

TEST(LegendCells, KeysFollowTheChartTypeAndReverseOrder)
{
    {
        // A line chart: a line key with the series symbol in its middle.
        BuiltChart chart;
        ASSERT_EQ(chart.Build(3, {{3.2, 1}, {5.5, 2}}), noErr);
        const std::vector<ElementRec> lines = chart.ElementsOf(-kPartLegendLines);
        const std::vector<ElementRec> symbols = chart.ElementsOf(-kPartLegendSymbols);
        ASSERT_EQ(lines.size(), 2u);
        ASSERT_EQ(symbols.size(), 2u);
        EXPECT_TRUE(chart.ElementsOf(-kPartLegendBoxes).empty());
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(+lines[i].type, kDrawingTypeLine);
            EXPECT_EQ(+symbols[i].type, kDrawingTypeNSymbol);
            // The line key is horizontal, so its middle is halfway between left and right and its
            // top edge is its height on the page. The symbol's origin has to be at that point.
            EXPECT_EQ(+symbols[i].origin.h, (lines[i].defRect.left + lines[i].defRect.right) / 2);
            EXPECT_EQ(+symbols[i].origin.v, lines[i].defRect.top);
        }
    }
    {
        // The same chart without symbols: the line alone.
        BuiltChart chart;
        chart.Prepare(3, {{3.2, 1}, {5.5, 2}});
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_EQ(MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table), noErr);
        GeneralRec general = theGeneral;
        general.flags |= kGeneralFlagNoSymbols;
        // The general record is stored through SetFormat once the chart has been made, and the
        // rebuild applies it. theGeneral itself is not touched by the test.
        ASSERT_EQ(SetFormat(1, 0, 0, &general, sizeof general), noErr);
        ASSERT_EQ(chart.Rebuild(), noErr);
        EXPECT_EQ(chart.ElementsOf(-kPartLegendLines).size(), 2u);
        EXPECT_TRUE(chart.ElementsOf(-kPartLegendSymbols).empty());
    }
    {
        // Reversed: the last series is listed first (at the top).
        BuiltChart chart;
        chart.Prepare(2, {{3.2, 1, 2}});
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_EQ(MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table), noErr);
        GeneralRec general = theGeneral;
        general.flags |= kGeneralFlagReverseLegend;
        ASSERT_EQ(SetFormat(1, 0, 0, &general, sizeof general), noErr);
        ASSERT_EQ(chart.Rebuild(), noErr);
        const std::vector<ElementRec> boxes = chart.ElementsOf(-kPartLegendBoxes);
        ASSERT_EQ(boxes.size(), 3u);
        // The elements still come in series order; only the positions are turned round, so the
        // third key has the smallest top.
        EXPECT_LT(+boxes[2].defRect.top, boxes[1].defRect.top);
        EXPECT_LT(+boxes[1].defRect.top, boxes[0].defRect.top);
        // The choice is made in the general record, and the rebuild has to carry it over into the
        // legend's own flags.
        EXPECT_TRUE(StoredLegend(kPartLegendInfo96).flags & kLegendReverse);
    }
}

TEST(LegendCells, NamesAreNumbersInTheirFormatAndEmptyCellsHaveNone)
{
    BuiltChart chart;
    // Three series named by a text, an empty cell and a number, with a single category below them.
    chart.charts.SetDataSheet({{SheetCell(), SheetCell("North"), SheetCell(), SheetCell(2024.0)},
                               {SheetCell("C1"), SheetCell(1.0), SheetCell(2.0), SheetCell(3.0)}});
    chart.charts.AddDataChart(BuiltChart::kId, 2, 0, 3, 1);
    ChartListRec item{};
    ASSERT_EQ(GetListItem(chart.book.Book().chartList, 0, BuiltChart::kId, &item, sizeof item), noErr);
    DeleteHandle(item.formatList);
    DeleteHandle(item.dataTypeList);
    // The stored item is emptied after its handles are freed, so that InitChFormat starts from a
    // blank record with just the plot frame set.
    item = ChartListRec{};
    item.plotFrame = DefaultPlotFrame;
    ASSERT_EQ(SetListItem(chart.book.Book().chartList, 0, BuiltChart::kId, &item, sizeof item), noErr);
    chart.record = item;
    ASSERT_EQ(InitChFormat(2, &chart.record), noErr);
    ASSERT_EQ(MakeNewChart(BuiltChart::kId, DocWindow{}, &chart.record, &chart.table), noErr);
    std::vector<std::string> texts;
    for (const ElementRec& e : chart.ElementsOf(-kPartLegendLabel))
        texts.push_back(NameText(chart.table, e));
    // The empty cell gives no label at all, not an empty one, and the number appears without
    // decimals.
    EXPECT_EQ(texts, (std::vector<std::string>{"North", "2024"}));
    EXPECT_EQ(chart.ElementsOf(-kPartLegendBoxes).size(), 3u) << "a nameless series still has its key";
}

// A contour chart (type 12) made current with axis-5 levels in the build's tick list.
struct ColourBarChart : AxisChart {
    // The levels must not be empty and must ascend, as the first and last become the ends of the
    // axis. With the log flag they are exponents of ten, not the values themselves.
    explicit ColourBarChart(std::initializer_list<double> levels, uint32_t axisFlags = kAxisFlagValue)
        : AxisChart(0, 12)
    {
        // The tick list item is a 16-bit count followed directly by the entries. They are copied
        // in with memcpy because an entry that starts at byte 2 need not be aligned for its type.
        std::vector<uint8_t> bytes(2 + sizeof(TickEntryRec) * levels.size());
        const auto n = uint16_t(levels.size());
        std::memcpy(bytes.data(), &n, 2);
        size_t at = 2;
        for (double v : levels) {
            TickEntryRec tick{};
            tick.value.value = v;
            tick.kind = 1;
            std::memcpy(bytes.data() + at, &tick, sizeof tick);
            at += sizeof tick;
        }
        theTickList = NewListHandle(kListKindBS);
        // The item is stored under 5, the same number as the axis set up next, so that ticks and
        // axis belong together.
        EXPECT_EQ(SetListItem(theTickList, 0, 5, bytes.data(), int32_t(bytes.size())), noErr);
        StoreAxis(5, test_support::MakeAxis(*levels.begin(), *(levels.end() - 1), 1, 1, axisFlags));
        ContourRampRec ramp{};
        ramp.primaryFill = 3;
        ramp.primaryBack = 4;
        ramp.colourBelow = 5;
        ramp.colourAbove = 6;
        Store(kPartContourRamp, 0, ramp);
        GraphicElement outline{};
        outline.linePattern = 2;
        Store(kPartGraphicElement106, 0, outline);
        theNumSeries = 1;
        theNumCategories = 1;
    }
    // AxisZ is a global that outlives this object; emptying it keeps the contour axis from leaking
    // into the next test's chart.
    ~ColourBarChart() { AxisZ = AxisRec{}; }
};

TEST(ColourLegends, NewBarIsVerticalWithBandsForEveryInterval)
{
    ColourBarChart chart({0, 1, 2, 3, 4});
    // BuildLegend is called directly on the current chart, so the element table holds the legend's
    // parts without a plot around them.
    ASSERT_EQ(BuildLegend(), noErr);
    const LegendInfoRec legend = StoredLegend(kPartLegendInfo96);
    EXPECT_EQ(+legend.size.v, 73728) << "288 points high";
    EXPECT_FALSE(legend.flags & kLegendHorizontalBar);
    EXPECT_EQ(+legend.first, 1);
    // 32767 is the largest 16-bit value: the range is left open at the end, since the bar lists
    // levels and not series.
    EXPECT_EQ(+legend.last, 32767);
    // The names ("0" .. "4") are wider than 36 - 27 points leave: the bar keeps 9 points, the legend widens.
    std::vector<ElementRec> names = chart.ElementsOf(-kPartLegendLabel);
    ASSERT_EQ(names.size(), 5u);
    int32_t widest = 0;
    for (const ElementRec& e : names)
        widest = std::max(widest, e.defRect.right - e.defRect.left);
    EXPECT_EQ(+legend.size.h, std::max(9216, widest + 9216));

    // Bands from the top: above-range (6), the empty band at the first tick (6), four gradient bands (5 to 2),
    // below-range (1).
    std::vector<int16_t> bands;
    // The series field of a band holds its colour step. Five levels make five bands that end at a
    // tick, the first of them empty, plus one beyond each end: seven in all.
    std::vector<ElementRec> rects = chart.ElementsOf(-kPartContour88);
    for (const ElementRec& e : rects)
        bands.push_back(e.series);
    EXPECT_EQ(bands, (std::vector<int16_t>{6, 6, 5, 4, 3, 2, 1}));
    ASSERT_EQ(rects.size(), 7u);
    // 2304 units are 9 points: the margin at both ends, the height of the band above the range and
    // the width of the bar.
    EXPECT_EQ(+rects[0].defRect.top, legend.frame.top + 2304);
    EXPECT_EQ(+rects[1].defRect.top, legend.frame.top + 4608);
    EXPECT_EQ(+rects[1].defRect.bottom, rects[1].defRect.top) << "the first tick sits at the start";
    EXPECT_EQ(+rects[6].defRect.bottom, legend.frame.bottom - 2304);
    EXPECT_EQ(+rects[0].defRect.right - rects[0].defRect.left, 2304);
    // The high value's name is at the top: "4" beside the first tick.
    EXPECT_EQ(NameText(chart.table, names[4]), "4");
    // Names are stored from the lowest level up while the bar has its highest level at the top, so
    // the last name has the smallest top.
    EXPECT_LT(+names[4].defRect.top, names[0].defRect.top);
    EXPECT_GE(+names[4].defRect.left, rects[0].defRect.right + 2304);
    // The outline: the bar's sides, a stroke across it at each labelled tick, the closing corners.
    const std::vector<ElementRec> outline = chart.ElementsOf(kPartGraphicElement106);
    ASSERT_EQ(outline.size(), 1u);
    const std::vector<LargePointRec> points = chart.Points(outline[0]);
    // Two points for each of the five ticks between six leading and four closing points, 20 in
    // all.
    ASSERT_EQ(points.size(), 6u + 2 * 5 + 4);
    // Points 6 and 7 are the first tick's stroke. It runs from the right side of the bar to the
    // left, at the level where the first gradient band begins.
    EXPECT_EQ(+points[6].v, rects[1].defRect.top);
    EXPECT_EQ(+points[6].h, rects[0].defRect.right);
    EXPECT_EQ(+points[7].h, rects[0].defRect.left);
    const std::vector<ElementRec> frames = chart.ElementsOf(kPartGraphicElement41);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(R(frames[0].defRect), R(legend.frame));
}

TEST(ColourLegends, LogNamesOneTickAndNoLegend)
{
    {
        ColourBarChart chart({0, 1, 2}, kAxisFlagValue | kAxisFlagLog);
        ASSERT_EQ(BuildLegend(), noErr);
        std::vector<std::string> texts;
        for (const ElementRec& e : chart.ElementsOf(-kPartLegendLabel))
            texts.push_back(NameText(chart.table, e));
        // Levels 0, 1 and 2 on a log axis are named by their powers: 10^0 = 1, 10^1 = 10 and 10^2
        // = 100.
        EXPECT_EQ(texts, (std::vector<std::string>{"1", "10", "100"}));
    }
    {
        // One tick: a single band over the whole bar, the tick's name at its middle; no division by zero.
        ColourBarChart chart({5});
        ASSERT_EQ(BuildLegend(), noErr);
        const std::vector<ElementRec> bands = chart.ElementsOf(-kPartContour88);
        ASSERT_EQ(bands.size(), 1u);
        const LegendInfoRec legend = StoredLegend(kPartLegendInfo96);
        EXPECT_EQ(+bands[0].defRect.top, legend.frame.top + 2304);
        EXPECT_EQ(+bands[0].defRect.bottom, legend.frame.bottom - 2304);
        const std::vector<ElementRec> names = chart.ElementsOf(-kPartLegendLabel);
        ASSERT_EQ(names.size(), 1u);
        // The name has to reach above and below the middle of the band; its exact height depends
        // on the font and is left open.
        EXPECT_LT(+names[0].defRect.top, (bands[0].defRect.top + bands[0].defRect.bottom) / 2);
        EXPECT_GT(+names[0].defRect.bottom, (bands[0].defRect.top + bands[0].defRect.bottom) / 2);
    }
    {
        ColourBarChart chart({0, 1});
        // The flag is set in theGeneral itself, as BuildLegend works on the current chart. It has
        // to succeed and add nothing, not even a frame.
        theGeneral.flags |= kGeneralFlagNoLegend;
        ASSERT_EQ(BuildLegend(), noErr);
        EXPECT_TRUE(chart.Elements().empty());
    }
}

}  // namespace
