// ShowValuesTest.cpp - value labels: their text from values, percentages and names, their placement against
// a bar (moved outside when too tight, turned by quarter turns or any angle); and layering a chart's elements
// by part: to the front or the back of the display list, keeping their order, on tables empty or damaged.
#include "chart/engine/ShowValues.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "core/CellFormat.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ChartLabels.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Builds a table in the global theEHH with one rectangle per given part, in list order, and tears
// it down again. Because the table is the global one that MoveToLast and MoveToFirst work on, only
// one Layers may be alive at a time.
struct Layers {
    explicit Layers(std::initializer_list<int16_t> parts)
    {
        EXPECT_EQ(MakeNewElemTable(&theEHH, 0), 1);
        for (int16_t part : parts) {
            const int16_t i = MakeNewElement(0, theEHH, kDrawingTypeRect, 0);
            ElementAt(theEHH, i)->partId = part;
            // The series holds the element index, which stays with the element when it is
            // relinked.
            ElementAt(theEHH, i)->series = int16_t(i);   // tells equal parts apart
        }
    }
    ~Layers()
    {
        DeleteATable(0, theEHH, 0);
        theEHH = nullptr;
    }
    std::vector<int> Order() const   // part * 100 + element index
    {
        std::vector<int> order;
        // Walks the links rather than the indexes, so it shows the display order. Part 45 at index
        // 2 gives 4502. A negative part counts towards zero: part -45 at index 0 gives -4500.
        ForEachLinked(theEHH, [&](int16_t i) { order.push_back(ElementAt(theEHH, i)->partId * 100 + i); });
        return order;
    }
};

TEST(MoveToLast, MovesEveryElementOfThePartInOrder)
{
    Layers layers{-45, 3, 45, 4, 45};
    // Elements 0, 2 and 4 carry 45 or -45 and go behind 3 and 4, keeping their own order.
    MoveToLast(45);
    EXPECT_EQ(layers.Order(), (std::vector<int>{301, 403, -4500, 4502, 4504})) << "the sign is not compared";
    // Asking for -3 matches part 3, which already leads the list, so nothing changes.
    MoveToFirst(-3);
    EXPECT_EQ(layers.Order(), (std::vector<int>{301, 403, -4500, 4502, 4504}));
    MoveToFirst(4);
    EXPECT_EQ(layers.Order(), (std::vector<int>{403, 301, -4500, 4502, 4504}));
    MoveToLast(7);
    EXPECT_EQ(layers.Order(), (std::vector<int>{403, 301, -4500, 4502, 4504})) << "no element of the part";
}

// With every element matching, each move puts an element where the walk could meet it again. The
// order must still come out as 0, 1, 2, also at the front, where moving one by one would otherwise
// reverse it.
TEST(MoveToLast, EveryElementMatchingIsVisitedOnce)
{
    Layers layers{5, 5, 5};
    MoveToLast(5);
    EXPECT_EQ(layers.Order(), (std::vector<int>{500, 501, 502}));
    MoveToFirst(5);
    EXPECT_EQ(layers.Order(), (std::vector<int>{500, 501, 502}));
}

TEST(MoveToLast, EmptyMissingAndDamagedTablesAreLeftAlone)
{
    {
        Layers empty{};
        MoveToLast(5);
        MoveToFirst(5);
        EXPECT_TRUE(empty.Order().empty());
    }
    // With no table at all both calls must return without touching the handle.
    theEHH = nullptr;
    MoveToLast(5);
    MoveToFirst(5);
    Layers cycle{5, 6, 5};
    // The links now run 0, 1, 2, 0 and never reach the -1 that ends a list, so a walk that waited
    // only for that end would not return. No order is checked, only that both calls come back.
    ElementAt(theEHH, 2)->next = 0;   // the list runs back to its start
    MoveToLast(5);
    MoveToFirst(5);
    SUCCEED() << "the walks ended";
    // Ends the list again at the element the table names as its last, before the destructor of
    // cycle deletes the table.
    ElementAt(theEHH, int16_t((*theEHH)->last))->next = -1;
}

// ---- Placement ----

// One label "1234567890" in the 12-point test font (60 x 12 points, plus the record's unit) in a table of its
// own, on a chart of the given type.
struct OneLabel {
    // The chart type goes into the global theChartType, which SetShowValue depends on: the same
    // label is treated differently for types 2 and 18. The font is set on the element before the
    // text is added, so that the label has the size given by kW and kH.
    explicit OneLabel(int16_t type = 2)
    {
        theChartType = type;
        EXPECT_EQ(MakeNewElemTable(&theEHH, 0), 1);
        index = NewChartElement(kDrawingTypeLabel);
        ElementAt(theEHH, index)->attr.text = FixedAdvanceText(12);
        EXPECT_EQ(AddChartLabel(theEHH, "1234567890", index, 1), noErr);
    }
    ~OneLabel()
    {
        (*theEHH)->listsOwned = 1;
        DeleteATable(0, theEHH, 0);
        theEHH = nullptr;
    }
    const ElementRec& Label() const { return *ElementAt(theEHH, index); }
    int16_t index = -1;
};

// Sizes are in 1/256 point, so kW is 15361 and kH is 3074. As kW is odd, kW / 2 drops a unit; the
// expected far edges are therefore written as the near edge plus the full size, not as the centre
// plus a half.
constexpr int32_t kW = 60 * 256 + 1;
constexpr int32_t kH = 12 * 256 + 2;

// Everything not named here stays zero. Rotation 1 is flat text, the default for the tests that
// are about placement only.
ShowValuesRec Record(uint8_t placement, int16_t rotation = 1)
{
    ShowValuesRec record{};
    record.position = placement;
    record.rotation = rotation;
    return record;
}

TEST(SetShowValue, ALabelTooWideForItsColumnMovesOutsideButNotInStackedColumns)
{
    // The fields run top, left, bottom, right. The width is 12560 - 10000 = 2560 units, or 10
    // points, against a label of 60 points.
    const LargeRectRec column{20000, 10000, 40000, 12560};   // 10 points wide, value end at the top
    {
        OneLabel label(2);
        ShowValuesRec record = Record(kShowValueInside);
        ASSERT_EQ(SetShowValue(label.index, &column, kEdgeTop, &record), noErr);
        EXPECT_EQ(label.Label().defRect.bottom, 20000 - 512) << "outside, 2 points above the top";
        EXPECT_EQ(label.Label().defRect.top, 20000 - 512 - label.Label().bounds.bottom + label.Label().bounds.top);
        EXPECT_EQ(record.position, kShowValueInside) << "the caller's record keeps its placement";
    }
    {
        // Same column and record, but type 18 is a stacked chart, so the label stays inside
        // although it is too wide.
        OneLabel label(18);
        ShowValuesRec record = Record(kShowValueInside);
        ASSERT_EQ(SetShowValue(label.index, &column, kEdgeTop, &record), noErr);
        EXPECT_EQ(label.Label().defRect.top, 20000 + 512) << "inside, 2 points below the top";
    }
    {
        OneLabel label(2);
        ShowValuesRec record = Record(kShowValueFloating);
        ASSERT_EQ(SetShowValue(label.index, &column, kEdgeTop, &record), noErr);
        // The label stands 2 points above the column's base at 40000, far from the value end at
        // 20000. Its width does not move it outside.
        EXPECT_EQ(label.Label().defRect.bottom, 40000 - 512) << "placement 20 is never retried";
    }
    {
        OneLabel label(2);
        // 40000 units are about 156 points, so the 60-point label fits and the centre across is
        // 20000.
        const LargeRectRec wide{20000, 0, 40000, 40000};
        ShowValuesRec record = Record(kShowValueInside, 5);
        ASSERT_EQ(SetShowValue(label.index, &wide, kEdgeTop, &record), noErr);
        EXPECT_EQ(label.Label().defRect.top, 20000 + 512) << "a label that fits stays inside";
        EXPECT_EQ(label.Label().defRect.left, 20000 - kW / 2) << "centred across";
        // The rotation chosen is written back to the caller's record, unlike the placement, which
        // is only changed for the call.
        EXPECT_EQ(record.rotation, 1) << "automatic rotation comes back as flat";
    }
}

TEST(SetShowValue, EdgesCentredAndPointBox)
{
    const LargeRectRec bar{20000, 10000, 30000, 50000};
    struct Case { int16_t edge; uint8_t placement; LargeRectRec expected; };
    // The bar's centre is 25000 down and 30000 across. Beside an edge the label keeps 512 units, 2
    // points, from it and is centred along the other direction. The centred edge overrides the
    // outside placement, and the point edge gives a box of 4 by 4 points whatever the size of the
    // text.
    const Case cases[] = {
        {kEdgeRight, kShowValueOutside, {25000 - kH / 2, 50512, 25000 - kH / 2 + kH, 50512 + kW}},
        {kEdgeLeft, kShowValueOutside, {25000 - kH / 2, 10000 - 512 - kW, 25000 - kH / 2 + kH, 10000 - 512}},
        {kEdgeBottom, kShowValueOutside, {30512, 30000 - kW / 2, 30512 + kH, 30000 - kW / 2 + kW}},
        {kEdgeCentred, kShowValueOutside, {25000 - kH / 2, 30000 - kW / 2, 25000 - kH / 2 + kH, 30000 - kW / 2 + kW}},
        {kEdgePoint, kShowValueFloating, {25000 - 512, 30000 - 512, 25000 + 512, 30000 + 512}},
    };
    for (const Case& c : cases) {
        // Each case gets a new label, because SetShowValue writes the result into the element
        // itself.
        OneLabel label;
        ShowValuesRec record = Record(c.placement);
        ASSERT_EQ(SetShowValue(label.index, &bar, c.edge, &record), noErr);
        const LargeRectRec& r = label.Label().defRect;
        EXPECT_EQ(r.top, c.expected.top) << c.edge;
        EXPECT_EQ(r.left, c.expected.left) << c.edge;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.edge;
        EXPECT_EQ(r.right, c.expected.right) << c.edge;
    }
}

TEST(SetShowValue, QuarterTurnsKeepCornersAndAnyAngleGoesAlongItsLine)
{
    const LargeRectRec bar{20000, 10000, 40000, 30000};
    {
        OneLabel label;
        ShowValuesRec record = Record(kShowValueOutside, 4);   // reads upward above the bar
        ASSERT_EQ(SetShowValue(label.index, &bar, kEdgeTop, &record), noErr);
        const ElementRec& e = label.Label();
        EXPECT_EQ(e.flags & (kElemFlagTurned | kElemFlagRightAngleTurn), kElemFlagTurned | kElemFlagRightAngleTurn);
        // For a quarter turn defRect holds the two ends of the text line, not an ordered
        // rectangle: top is 19488 and bottom is 4127, so top is the larger. Code that needs top
        // above bottom has to read bounds, which stays ordered.
        EXPECT_EQ(e.defRect.top, 20000 - 512) << "P1 at the bottom of the text";
        EXPECT_EQ(e.defRect.bottom, 20000 - 512 - kW) << "P2 a label width above";
        EXPECT_EQ(e.bounds.bottom, 20000 - 512);
        EXPECT_EQ(e.bounds.top, 20000 - 512 - kW);
        EXPECT_EQ(e.attr.text.alignment, 1);
    }
    {
        OneLabel label;
        ShowValuesRec record = Record(kShowValueOutside, 190);
        ASSERT_EQ(SetShowValue(label.index, &bar, kEdgeTop, &record), noErr);
        const ElementRec& e = label.Label();
        EXPECT_TRUE(e.flags & kElemFlagTurned);
        EXPECT_FALSE(e.flags & kElemFlagRightAngleTurn) << "an angle, not a quarter turn of the tables";
        // One unit of slack, since the corners of a freely turned box are rounded.
        EXPECT_LE(e.bounds.bottom, 20000 + 1) << "against the value end from outside, to rounding";
        EXPECT_GT(e.bounds.bottom - e.bounds.top, e.bounds.right - e.bounds.left) << "turned upright";
    }
}

// ---- Label text ----

using test_support::SheetCell;
using Values = std::vector<std::vector<SheetCell>>;

// A current one-series chart over the values, its value format fixed with one decimal.
struct ValueChart {
    explicit ValueChart(std::vector<std::vector<SheetCell>> values)
    {
        // Each row is a category and each column a series, so the first row's length gives the
        // number of series.
        charts.SetSeriesSheet(values);
        Make(int16_t(values[0].size()), int16_t(values.size()));
    }
    // A sheet of these rows (series names in row 0, categories in column 0).
    ValueChart(std::vector<std::vector<SheetCell>> rows, int16_t series)
    {
        charts.SetDataSheet(rows);
        Make(series, int16_t(rows.size() - 1));
    }
    // The first data pass has to run before any text is composed, as names and totals belong to
    // the chart's data. The number format packs the style into the high byte and the decimals into
    // the low one.
    void Make(int16_t series, int16_t categories)
    {
        charts.AddDataChart(kId, 2, 0, series, categories);
        EXPECT_EQ(charts.RunPass1(kId), noErr);
        format.text.numberFormat = int16_t((kNumStyleFixed << 8) | 1);
    }
    std::string Compose(uint8_t content, double v1, double v2 = 0, double v3 = 0, int16_t category = 1,
                        uint8_t placement = kShowValueOutside)
    {
        ShowValuesRec record = Record(placement);
        record.content = content;
        // The buffer starts with a known word, so a content code that writes nothing can be told
        // from one that writes an empty text.
        char text[kShowValueTextSize] = "untouched";
        MakeShowValueString(&v1, &v2, text, &format, &record, category, 1, &v3);
        return text;
    }
    static constexpr int16_t kId = 4;
    // Members are built in this order and destroyed in reverse: the book needs the window, and the
    // charts need the book.
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    test_support::ChartFixture charts{book};
    ShowValuesRec format{};
};

TEST(MakeShowValueString, ContentsOfOneValue)
{
    ValueChart chart(Values{{12.5}, {37.5}});
    // The percentage is the point's share of its series: 12.5 of 12.5 + 37.5 is 25.0%. The value
    // is followed by the code |=, while percentages and names carry none.
    EXPECT_EQ(chart.Compose(4, 12.5), "12.5|= (25.0%)");
    EXPECT_EQ(chart.Compose(1, 37.5), "37.5|=");
    EXPECT_EQ(chart.Compose(2, 37.5), "75.0%");
    EXPECT_EQ(chart.Compose(3, 12.5, 0, 0, 2), "C2");
    EXPECT_EQ(chart.Compose(6, 12.5), "C1 (12.5|=)");
    EXPECT_EQ(chart.Compose(8, 12.5), "S1 (25.0%)");
    EXPECT_EQ(chart.Compose(12, 12.5), "untouched") << "content outside 1-11";
    EXPECT_EQ(chart.Compose(4, 12.5, 0, 0, 1, kShowValueFloating), "12.5|= (25.0%)")
        << "placement 20: general format, percentages with one decimal";
}

TEST(MakeShowValueString, SeveralValuesAndContentSixKeepsTwo)
{
    ValueChart chart(Values{{12.5}, {37.5}});
    // With this flag a point has three values, which are joined by semicolons in brackets. The
    // leading space stands even when no name comes before it, as with content 1.
    theGeneral.flags |= kGeneralFlagZValues;
    EXPECT_EQ(chart.Compose(1, 1, 2, 3), " (1.0|=;2.0|=;3.0|=)");
    EXPECT_EQ(chart.Compose(6, 1, 2, 3), "C1 (1.0|=;2.0|=)");
}

TEST(MakeShowValueString, TextStaysInItsBuffer)
{
    std::string name;
    for (int i = 0; i < 127; ++i)
        name += "\xC3\xA9";   // 254 bytes of two-byte characters
    ValueChart chart({{SheetCell(), "S1"}, {name.c_str(), 1.0}}, 1);
    theGeneral.flags |= kGeneralFlagZValues;
    ShowValuesRec record = Record(kShowValueOutside);
    record.content = 5;   // the name, then three percentages
    double v = 1;
    // Eight spare bytes filled with x follow the allowed size, so a write past the limit shows up
    // as a changed byte.
    char buffer[kShowValueTextSize + 8];
    std::memset(buffer, 'x', sizeof buffer);
    MakeShowValueString(&v, &v, buffer, &chart.format, &record, 1, 1, &v);
    const std::string composed(buffer);
    // The name's 254 bytes and the space make 255, and the terminator takes one more. The
    // percentages no longer fit and are left out as a whole, not cut in the middle.
    EXPECT_EQ(composed, name + " ");
    EXPECT_EQ(buffer[kShowValueTextSize], 'x') << "nothing written past the buffer";
}

}  // namespace
