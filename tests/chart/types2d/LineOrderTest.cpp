// LineOrderTest.cpp - the series-by-series drawing order of line charts and the depth step of curves and
// error bars, on hand-made element tables and on built charts.
#include "chart/types2d/LineOrder.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/types2d/Overlay.h"
#include "drawing/editor/ElementTables.h"
#include "tests/chart/types2d/LineCharts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using test_support::BuiltChart;

// A table of elements given as (part id, series) in display order, current as theEHH, with the running
// pass covering series first..last. The table is freed at the end.
class OrderTable {
public:
    // The pass covers series 1 and 2 unless told otherwise. theEHH has to name the new table
    // before the loop, because NewChartElement takes just a type and its index is then looked up
    // in that same table.
    OrderTable(std::initializer_list<std::pair<int16_t, int16_t>> elements, int16_t first = 1, int16_t last = 2)
    {
        savedOverlay = sOv;
        // Starting from a cleared record leaves just the two base bounds set, so no overlay state
        // from an earlier build reaches the code under test. The destructor puts the saved state
        // back.
        sOv = OverlayStateRec{};
        sOv.baseFirst = first;
        sOv.baseLast = last;
        EXPECT_EQ(MakeNewElemTable(&table, 0), 1);
        theEHH = table;
        for (const auto& [partId, series] : elements) {
            const int16_t index = NewChartElement(kDrawingTypeLine);
            EXPECT_GE(index, 0);
            ElementRec* e = ElementAt(table, index);
            e->partId = partId;
            e->series = series;
            // Top 100, left 200, bottom 300, right 400, with the origin at v 10, h 20. The depth
            // test compares left and h with these numbers, and the frame flag is set below so that
            // its removal can be seen.
            e->defRect = LargeRectRec{100, 200, 300, 400};
            e->bounds = e->defRect;
            e->origin = LargePointRec{10, 20};
            e->flags |= kElemFlagPlotFrameBounds;
        }
    }
    ~OrderTable()
    {
        DeleteATable(DocWindow{}, table, 0);
        // theEHH must not keep the handle of the deleted table.
        theEHH = ElementTableHandle{};
        sOv = savedOverlay;
    }

    // "part/series" of every element in display order, the links checked both ways.
    std::string Order() const
    {
        std::string out;
        int16_t previous = -1;
        ForEachLinked(table, [&](int16_t i) {
            const ElementRec* e = ElementAt(table, i);
            // The head must have previous -1, and each later element must point back to the one
            // visited just before it. The unary plus hands the macro a promoted copy instead of a
            // reference to the record's member.
            EXPECT_EQ(+e->previous, previous) << "element " << i;
            previous = i;
            out += (out.empty() ? "" : " ") + std::to_string(e->partId) + "/" + std::to_string(e->series);
        });
        EXPECT_EQ(+(*table)->last, previous);
        return out;
    }

    ElementTableHandle table;
    OverlayStateRec savedOverlay;
};

TEST(LineOrder, RunsAreRegroupedSeriesBySeries)
{
    struct Case {
        std::initializer_list<std::pair<int16_t, int16_t>> elements;
        int16_t first, last;
        const char* want;
        const char* why;
    };
    // In the first row, series 1 owns places 1, 3 and 5; they come out together as 24/1 -22/1 21/1
    // before anything of series 2. In the second row, 3/0 and 2/0 belong to series 0, outside the
    // pass of 1 to 2, and keep their ends of the list.
    const Case cases[] = {
        {{{24, 1}, {24, 2}, {-22, 1}, {-22, 2}, {21, 1}, {21, 2}}, 1, 2, "24/1 -22/1 21/1 24/2 -22/2 21/2",
         "families over all series become series by series"},
        {{{3, 0}, {-22, 1}, {-22, 2}, {-21, 1}, {-45, 1}, {-21, 1}, {2, 0}}, 1, 2, "3/0 -22/1 -21/1 -45/1 -21/1 -22/2 2/0",
         "symbols and values alternating form one run; frame elements stay around the chain"},
        {{{-22, 1}, {-22, 2}, {-22, 1}, {21, 1}}, 1, 2, "-22/1 -22/1 21/1 -22/2",
         "a run split by another series: only the later run is moved, the earlier stays"},
        {{{-22, 3}, {-22, 1}, {21, 3}, {21, 1}}, 1, 1, "-22/3 -22/1 21/1 21/3",
         "runs of series outside the pass are never moved"},
        {{{105, 1}, {113, 1}, {103, 1}, {-22, 1}, {25, 1}, {27, 1}}, 1, 1, "25/1 27/1 -22/1 105/1 113/1 103/1",
         "within a series: areas, lines, error bars, curves"},
        {{{-22, 1}}, 1, 1, "-22/1", "a lone run stays"},
    };
    for (const Case& c : cases) {
        OrderTable table(c.elements, c.first, c.last);
        EXPECT_EQ(RearrangeLineChart(), noErr) << c.why;
        EXPECT_EQ(table.Order(), c.want) << c.why;
    }
}

TEST(LineOrder, TheRearrangeListHoldsOneRunPerSeriesAndPart)
{
    // The elements get indices 0 to 4. Series 1 has the run 0 to 2, as -45 does not break a run of
    // -21, and the run 4 to 4; series 2 has 3 to 3. That makes the count of 3, taken over all
    // series.
    OrderTable table({{-21, 1}, {-45, 1}, {-21, 1}, {-22, 2}, {-22, 1}});
    int16_t count = -1;
    Handle list = BuildRearrangeList(&count);
    ASSERT_TRUE(list);
    EXPECT_EQ(count, 3);
    RearrangeRangeRec range{};
    // A series' runs sit in a sublist under the negated series number, each keyed by the part
    // number without its sign.
    ASSERT_EQ(GetListItem(list, GetItemOffset(list, 0, -1), 21, &range, sizeof range), noErr)
        << "stored under the id of the run's last element";
    EXPECT_EQ(+range.first, 0);
    EXPECT_EQ(+range.last, 2);
    EXPECT_EQ(GetListItem(list, GetItemOffset(list, 0, -1), 22, &range, sizeof range), noErr);
    EXPECT_EQ(+range.first, 4);
    EXPECT_EQ(+range.last, 4);
    DisposeHandle(list);
}

TEST(LineOrder, AnEmptyDisplayListIsLeftAlone)
{
    OrderTable table({});
    EXPECT_EQ(RearrangeLineChart(), noErr);
    EXPECT_EQ((*table.table)->first, -1);
    // The two ids are part numbers without sign: 45 carries on a run of 21, whereas 22 ends it.
    EXPECT_EQ(IsStopRangeID(22, 7), 0) << "after an id of no group nothing stops the run";
    EXPECT_EQ(IsStopRangeID(45, 21), 0);
    EXPECT_EQ(IsStopRangeID(22, 21), 1);
}

TEST(LineOrder, CurvesAndErrorBarsKeepTheirPlaceWithoutDepth)
{
    // Without depth nothing moves, and error bars stay clipped to the plot. (With depth they take their
    // series' front offsets, which are 0 while no depth bands are made.)
    for (uint32_t flags : {0u, uint32_t(kGeneralFlagDepth)}) {
        OrderTable table({{105, 1}, {103, 1}});
        theGeneral.flags = flags;
        AdjustCurveEBForDepth();
        for (int16_t i : {0, 1}) {
            const ElementRec* e = ElementAt(table.table, i);
            EXPECT_EQ(+e->defRect.left, 200);
            EXPECT_EQ(+e->origin.h, 20);
        }
        // Just element 0, the 105, is tested for the flag; the curve, 103, is checked for position
        // alone.
        EXPECT_EQ((ElementAt(table.table, 0)->flags & kElemFlagPlotFrameBounds) != 0, flags == 0)
            << "error bars are no longer clipped to the plot once moved to their depth";
        theGeneral.flags = 0;
    }
}

TEST(LineOrder, ABuiltLineChartIsDrawnSeriesBySeries)
{
    BuiltChart chart;
    ASSERT_EQ(chart.Build(3, {{1.0, 4.0}, {2.0, 6.0}, {3.0, 5.0}}), noErr);
    // Each series' line is followed by its own symbols.
    std::vector<std::pair<int16_t, int16_t>> data;
    // Axes, frames and other parts are filtered out. Six values give four entries, since each
    // series has one line element and one symbol element for all its points.
    for (const ElementRec& e : chart.Elements())
        if (e.partId == -kPartLine22 || e.partId == -kPartSymbol21)
            data.push_back({e.partId, e.series});
    const std::vector<std::pair<int16_t, int16_t>> want = {
        {int16_t(-kPartLine22), 1}, {int16_t(-kPartSymbol21), 1}, {int16_t(-kPartLine22), 2}, {int16_t(-kPartSymbol21), 2}};
    EXPECT_EQ(data, want);
}

}  // namespace
