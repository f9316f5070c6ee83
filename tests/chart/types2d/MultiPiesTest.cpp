// MultiPiesTest.cpp - multi-pie charts (type 38): the grid of pies, the pie frames under the size modes, the
// fitted grid area with the pies moved into it, the chaining of the pies' display lists, the layout services
// called on resizes and frame edits, and the series-name titles.
#include "chart/types2d/MultiPies.h"
#include "chart/types2d/MultiPieTitles.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/TickLabels.h"
#include "core/SparseList.h"
#include "drawing/core/ElementBounds.h"
#include "tests/chart/engine/BuiltChart.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/DamagedRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <cstring>
#include <string>
#include <vector>

namespace {

using test_support::BuiltChart;
using test_support::SheetCell;
using Rows = std::vector<std::vector<SheetCell>>;

constexpr int16_t kMultiPie = 38;
// Layout units per point: a 100-point length is 100 * kPt, 25600 units.
constexpr int32_t kPt = 256;

// Edges as an array in the order top, left, bottom, right, so that one EXPECT_EQ compares and
// prints the whole rectangle.
std::array<int32_t, 4> R(const LargeRectRec& r) { return {r.top, r.left, r.bottom, r.right}; }

// |series| series of |categories| categories; series s holds s in every category.
Rows Values(int series, int categories = 2)
{
    // Rows are categories and columns are series, so pie s totals s times the number of
    // categories: Values(4, 2) gives 2, 4, 6 and 8.
    Rows rows(static_cast<size_t>(categories));
    for (auto& row : rows)
        for (int s = 1; s <= series; ++s)
            row.emplace_back(double(s));
    return rows;
}

// Flag bits as the tests use them: 0x1 fills the grid by columns instead of rows, 0x2 sizes the
// pies automatically, 0x4 fits the grid area to the pies, 0x8 picks the grid length. Size mode 1
// gives equal pies, 2 scales by total, 3 by its square root. Title position 1 is above, 2 below.
// The target frame starts at 100 by 80 points.
MultiPieOptionsRec Options(uint32_t flags, int16_t length = 1, int16_t sizeMode = 1, int16_t titles = 1)
{
    MultiPieOptionsRec options{};
    options.flags = flags;
    options.gridLength = length;
    options.sizeMode = sizeMode;
    options.targetWidth = 100 * kPt;
    options.targetHeight = 80 * kPt;
    options.titlePosition = titles;
    return options;
}

// A multi-pie chart of the values made current (counts, first data pass) with its element table as theEHH,
// for running the build steps one by one. The chart's plot frame is (50, 50, 300, 300) points; series
// names "S1" ... unless |names| gives row 0's cells from column 1.
struct MultiPieChart {
    // The sheet comes first, then the chart with counts taken from the values, then its options,
    // and the data pass last. values must have at least one row, as the series count is read from
    // values[0]. The globals are set even if the pass fails, so callers check the returned status.
    OSErr Make(const Rows& values, const MultiPieOptionsRec& options, uint32_t generalFlags = 0,
               const std::vector<SheetCell>& names = {})
    {
        chart.charts.SetSeriesSheet(values);
        if (!names.empty()) {
            // The data sheet has one extra row and column: names in row 0 from column 1 with a
            // blank corner, and "C1", "C2" and so on in column 0 before each category's values.
            Rows rows(values.size() + 1);
            rows[0].push_back(SheetCell());
            rows[0].insert(rows[0].end(), names.begin(), names.end());
            for (size_t c = 1; c <= values.size(); ++c) {
                rows[c].push_back(SheetCell(("C" + std::to_string(c)).c_str()));
                rows[c].insert(rows[c].end(), values[c - 1].begin(), values[c - 1].end());
            }
            chart.charts.SetDataSheet(rows);
        }
        chart.charts.AddDataChart(BuiltChart::kId, kMultiPie, generalFlags, int16_t(values[0].size()),
                                  int16_t(values.size()));
        chart.charts.StorePart(BuiltChart::kId, kPartMultiPieOptions, 0, &options, sizeof options);
        const OSErr status = chart.charts.RunPass1(BuiltChart::kId);
        theEHH = chart.table;
        theChartWindow = DocWindow{};
        theFirstTime = 1;
        return status;
    }
    // A stand-in pie: a rectangle of the given size around the current plot frame's centre, tagged like a
    // slice of the pie.
    int16_t AddPie(int16_t pie, int32_t width, int32_t height)
    {
        ProcPtr rectClass{};
        ToolToClass(kDrawingTypeRect, &rectClass);
        const int16_t index = MakeNewElement(DocWindow{}, theEHH, kDrawingTypeRect, rectClass);
        const LargeRectRec& f = theChart.plotFrame;
        const int32_t hc = (f.left + f.right) / 2, vc = (f.top + f.bottom) / 2;
        ElementAt(theEHH, index)->defRect = LargeRectRec{vc - height / 2, hc - width / 2, vc + height / 2,
                                                         hc + width / 2};
        SetRectBounds(theEHH, index);
        // The slice number goes into the series field and the pie number into the category field;
        // later checks find a pie's elements by category.
        SetChartInfo(index, -kPartPieTopFace33, 1, pie);
        return index;
    }
    std::vector<ElementRec> Elements() const { return chart.Elements(); }
    std::vector<ElementRec> ElementsOf(int16_t partId) const { return chart.ElementsOf(partId); }

    BuiltChart chart;
    MultiPieRec multi{};
    // Runs before multi and chart are destroyed, so the chart is still there when multi is
    // cleaned. It covers tests that leave early through an ASSERT; those that have already called
    // CleanMultiPie rely on a second call doing no harm.
    ~MultiPieChart() { CleanMultiPie(&multi); }
};

// ---- Grid and frames ------------------------------------------------------------------------------------

TEST(MultiPies, PiesSitAtTheCentresOfTheirGridCells)
{
    struct Case {
        const char* why;
        int series;
        uint32_t flags;
        int16_t storedLength;
        int16_t length, rows, columns;
        int16_t pie, row, column;
    };
    // Automatic length is the rounded square root: 5 gives 2.24, so 2, whatever is stored. By
    // columns that is 2 rows and 3 columns, and pie 3 starts column 1 at row 0; by rows it is 2
    // columns and 3 rows, and pie 3 starts row 1. A stored 0 or -4 stays as it is in the record
    // and is taken as 1 only when the grid is worked out.
    const Case cases[] = {
        {"five by columns, automatic length", 5, 0x1 | 0x8, 7, 2, 2, 3, 3, 0, 1},
        {"five by rows, automatic length", 5, 0x8, 7, 2, 3, 2, 3, 1, 0},
        {"the last of five by columns", 5, 0x1 | 0x8, 0, 2, 2, 3, 5, 0, 2},
        {"a stored length of 0 counts as 1", 3, 0, 0, 0, 3, 1, 3, 2, 0},
        {"a negative length counts as 1", 3, 0x1, -4, -4, 1, 3, 2, 0, 1},
        {"one series", 1, 0x8, 0, 1, 1, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MultiPieChart chart;
        ASSERT_EQ(chart.Make(Values(c.series), Options(c.flags, c.storedLength)), 0);
        MultiPieRec& multi = chart.multi;
        ASSERT_EQ(InitMultiPie(&multi), 0);
        EXPECT_EQ(multi.options.gridLength, c.length);
        int16_t rows = 0, columns = 0;
        MultiPieGrid(&multi, &rows, &columns);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(columns, c.columns);
        // The grid area is set by hand after InitMultiPie, as nothing has fitted it. Its corner is
        // the plot frame's, at 50 points. For the first case cells are 200 by 150 points, so pie 3
        // in column 1, row 0 has h = 50 + 100 + 200 = 350 and v = 50 + 75 = 125 points.
        multi.options.superWidth = 600 * kPt;
        multi.options.superHeight = 300 * kPt;
        LargePointRec centre{};
        GetCenter(&multi, c.pie, &centre);
        const int32_t cellWidth = 600 * kPt / c.columns, cellHeight = 300 * kPt / c.rows;
        EXPECT_EQ(centre.h, 50 * kPt + cellWidth / 2 + cellWidth * c.column);
        EXPECT_EQ(centre.v, 50 * kPt + cellHeight / 2 + cellHeight * c.row);
        // While originPass is set the grid no longer matters and the centre is (0, 0).
        multi.originPass = 1;
        GetCenter(&multi, c.pie, &centre);
        EXPECT_EQ(centre.h, 0);
        EXPECT_EQ(centre.v, 0);
    }
}

TEST(MultiPies, DepthMovesEveryCentreByHalfTheOffsets)
{
    MultiPieChart chart;
    ASSERT_EQ(chart.Make(Values(2), Options(0, 2)), 0);
    MultiPieRec& multi = chart.multi;
    ASSERT_EQ(InitMultiPie(&multi), 0);
    multi.options.superWidth = 400 * kPt;
    multi.options.superHeight = 200 * kPt;
    LargePointRec flat{};
    GetCenter(&multi, 2, &flat);
    // multi is initialised again below, so the first state is released here. The grid area has to
    // be set again too, since InitMultiPie refills the options.
    CleanMultiPie(&multi);

    GeneralRec general = theGeneral;
    general.flags |= kGeneralFlagDepth;
    ASSERT_EQ(SetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
    theGeneral = general;
    // v 12 and h 20 points, so half is 6 up and 10 to the left.
    const DepthRec depth{12 * kPt, 20 * kPt};
    ASSERT_LE(SetFormat(kPartDepth, 0, 0, &depth, sizeof depth), 0);
    ASSERT_EQ(InitMultiPie(&multi), 0);
    multi.options.superWidth = 400 * kPt;
    multi.options.superHeight = 200 * kPt;
    LargePointRec deep{};
    GetCenter(&multi, 2, &deep);
    EXPECT_EQ(deep.h, flat.h - 10 * kPt) << "up-left by half of a positive offset";
    EXPECT_EQ(deep.v, flat.v - 6 * kPt);
    multi.originPass = 1;
    GetCenter(&multi, 2, &deep);
    EXPECT_EQ(deep.h, 0) << "no depth shift around the origin";
}

TEST(MultiPies, SizeModesScaleTheTargetFrame)
{
    struct Case {
        const char* why;
        int16_t sizeMode;
        double first, second;   // the two series' values (two categories each)
        double scale1, scale2;
    };
    // Each series has two equal categories, so 2 and 8 total 4 and 16. By total, pie 1 is 4 / 16 =
    // 0.25 of the target; by square root it is 2 / 4 = 0.5. The largest pie has scale 1. When
    // every total is 0 there is nothing to divide by, and both pies keep the full size.
    const Case cases[] = {
        {"all at the target size", 1, 2, 8, 1, 1},
        {"by total", 2, 2, 8, 0.25, 1},
        {"by square root of the total: 4 and 16", 3, 2, 8, 0.5, 1},
        {"by total, every total 0", 2, 0, 0, 1, 1},
        {"by square root, every total 0", 3, 0, 0, 1, 1},
        {"a mode outside 1-3", 9, 2, 8, 1, 1},
        {"negatives count by magnitude", 2, -2, 8, 0.25, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MultiPieChart chart;
        ASSERT_EQ(chart.Make({{c.first, c.second}, {c.first, c.second}}, Options(0, 2, c.sizeMode)), 0);
        MultiPieRec& multi = chart.multi;
        ASSERT_EQ(InitMultiPie(&multi), 0);
        multi.options.superWidth = 500 * kPt;
        multi.options.superHeight = 250 * kPt;
        ASSERT_EQ(FillPlotFrameList(&multi), 0);
        const double scales[2] = {c.scale1, c.scale2};
        for (int16_t pie = 1; pie <= 2; ++pie) {
            const MultiPieFrameRec f = GetMultiPieFrame(&multi, pie);
            const int32_t width = int32_t(scales[pie - 1] * 100 * kPt);
            const int32_t height = int32_t(scales[pie - 1] * 80 * kPt);
            LargePointRec centre{};
            GetCenter(&multi, pie, &centre);
            // The far edges are the near edge plus the full size, not the centre plus half:
            // cutting the half to whole units must not shrink the frame. With scale 0.25 the frame
            // is 25 by 20 points.
            EXPECT_EQ(R(f.frame), R(LargeRectRec{centre.v - height / 2, centre.h - width / 2,
                                                 centre.v - height / 2 + height, centre.h - width / 2 + width}))
                << "pie " << pie;
        }
    }
}

TEST(MultiPies, AShortSeriesCountsWithTheSumItHas)
{
    MultiPieChart chart;
    ASSERT_EQ(chart.Make({{2.0, 16.0}, {2.0, 99.0}}, Options(0, 2, 3)), 0);
    // Series 2's cells end after the first category.
    Handle gather = chart.chart.book.Book().gatherList;
    const int16_t range[7] = {1, chart.chart.book.Sheet(0).id, 0, 1, 2, 1, 2};
    ASSERT_EQ(SetListItem(gather, GetItemOffset(gather, 0, int16_t(-BuiltChart::kId)), 0x1002, range, sizeof range),
              noErr);
    ASSERT_EQ(chart.chart.charts.RunPass1(BuiltChart::kId), 0);
    MultiPieRec& multi = chart.multi;
    ASSERT_EQ(InitMultiPie(&multi), 0);
    ASSERT_EQ(FillPlotFrameList(&multi), 0);
    // Series 1 sums 2 + 2 = 4. Series 2 has lost the 99, so its total is 16; the roots 2 and 4
    // give pie 1 half of the 100-point width.
    EXPECT_DOUBLE_EQ(GetMultiPieFrame(&multi, 1).total, 4);
    EXPECT_DOUBLE_EQ(GetMultiPieFrame(&multi, 2).total, 16);
    const LargeRectRec first = GetMultiPieFrame(&multi, 1).frame;
    EXPECT_EQ(first.right - first.left, 50 * kPt) << "square roots 2 and 4";
}

// ---- The fitted grid area, chaining and moving ------------------------------------------------------------

// Three stand-in pies built around the origin (pie 2 makes nothing), the grid fitted to them and the pies
// moved into it, as the build does with kMultiPieAutoSuperFrame.
TEST(MultiPies, TheFittedGridAreaIsOnePointOneTimesTheLargestBounds)
{
    MultiPieChart chart;
    ASSERT_EQ(chart.Make(Values(3), Options(0x4 | 0x8 | 0x1)), 0);
    MultiPieRec& multi = chart.multi;
    ASSERT_EQ(InitMultiPie(&multi), 0);
    // The grid area depends on how big the pies turn out, so in the first pass they are built
    // around the origin and placed later.
    multi.originPass = 1;
    multi.pass = 1;
    ASSERT_EQ(FillPlotFrameList(&multi), 0);
    // Width and height per pie. No pie is largest both ways: pie 1 is the widest and pie 3 the
    // tallest, so the maxima must be taken separately.
    const int32_t sizes[3][2] = {{120 * kPt, 60 * kPt}, {0, 0}, {80 * kPt, 90 * kPt}};
    for (; CheckMultiPie(&multi); NextMultiPie(&multi)) {
        SetMultiPiePlotFrame(&multi);
        const int16_t pie = multi.currentPie;
        if (sizes[pie - 1][0] > 0)
            chart.AddPie(pie, sizes[pie - 1][0], sizes[pie - 1][1]);
        // Measured before the target frame is added: pie 1 is 60 points high and its target frame
        // 80, so the other order would record 80.
        CalcBoundFrame(&multi);
        if (pie != 2) {
            ASSERT_EQ(BuildMultiPieTargetFrame(&multi), 0);
        }
        // Sets the pie's display list aside and empties the table's, so the next pie's measure
        // covers its own elements alone.
        ASSERT_EQ(MultiPieUpdateLink(&multi), 0);
        EXPECT_EQ((*theEHH)->first, -1) << "each pie starts alone";
    }
    EXPECT_EQ(multi.currentPie, 4);
    EXPECT_EQ(GetMultiPieFrame(&multi, 1).boundWidth, 120 * kPt) << "wider than its 100-point target frame";
    EXPECT_EQ(GetMultiPieFrame(&multi, 1).boundHeight, 60 * kPt) << "the target frame came after the measure";
    EXPECT_EQ(GetMultiPieFrame(&multi, 2).boundWidth, 0) << "nothing built";

    ASSERT_EQ(MultiPieReLink(&multi), 0);
    EXPECT_EQ(drawing_test::CheckTable(theEHH), "");
    EXPECT_EQ(chart.Elements().size(), 4u) << "pies 1 and 3 with their target frames; pie 2 left out";
    EXPECT_EQ((*theEHH)->count, 4);

    CalcMaxBoundFrame(&multi);
    EXPECT_EQ(multi.maxBoundWidth, 120 * kPt);
    EXPECT_EQ(multi.maxBoundHeight, 90 * kPt);
    ASSERT_EQ(CalcSuperFrame(&multi), 0);
    // By columns with length 2 (the square root of 3, rounded): two rows of two columns.
    const int32_t superWidth = int32_t(2 * 120.0 * kPt * 1.1), superHeight = int32_t(2 * 90.0 * kPt * 1.1);
    // Two cells of 120 points and two of 90, each times 1.1: 264 by 198 points, cut to whole
    // units.
    EXPECT_EQ(multi.options.superWidth, superWidth);
    EXPECT_EQ(multi.options.superHeight, superHeight);
    const LargeRectRec fitted{50 * kPt, 50 * kPt, 50 * kPt + superHeight, 50 * kPt + superWidth};
    EXPECT_EQ(R(theChart.plotFrame), R(fitted)) << "the top-left corner is kept";
    // The fitted frame must reach the chart's list entry as well as theChart, or the two would
    // disagree.
    ChartListRec stored{};
    ASSERT_EQ(GetListItem(theChartList, 0, BuiltChart::kId, &stored, sizeof stored), 0);
    EXPECT_EQ(R(stored.plotFrame), R(fitted));

    multi.originPass = 0;
    multi.pass = 2;
    // With the grid area known, the frames are worked out again at their real places. MovePies
    // then shifts the elements from the origin to these new frames, so it has to come after.
    ASSERT_EQ(FillPlotFrameList(&multi), 0);
    MovePies(&multi);
    for (const ElementRec& e : chart.Elements()) {
        const LargeRectRec pieFrame = GetMultiPieFrame(&multi, e.category).frame;
        EXPECT_EQ((e.bounds.left + e.bounds.right) / 2, (pieFrame.left + pieFrame.right) / 2) << "pie " << e.category;
        EXPECT_EQ((e.bounds.top + e.bounds.bottom) / 2, (pieFrame.top + pieFrame.bottom) / 2) << "pie " << e.category;
        EXPECT_EQ(e.flags & kElemFlagSelected, 0u);
    }
    const int32_t cellWidth = superWidth / 2, cellHeight = superHeight / 2;
    // Cells are 132 by 99 points. Pie 3 is first in column 1, so its centre is h = 50 + 66 + 132 =
    // 248 and v = 50 + 49.5 = 99.5 points.
    const LargeRectRec third = GetMultiPieFrame(&multi, 3).frame;
    EXPECT_EQ((third.left + third.right) / 2, 50 * kPt + cellWidth / 2 + cellWidth) << "column 1";
    EXPECT_EQ((third.top + third.bottom) / 2, 50 * kPt + cellHeight / 2) << "row 0";

    // Built last, when its size is final, yet put first in the display order.
    ASSERT_EQ(BuildSuperFrame(&multi), 0);
    const std::vector<ElementRec> all = chart.Elements();
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all.front().partId, -kPartBackPlane2) << "the grid area lies behind every pie";
    EXPECT_EQ(all.front().series, 5);
    EXPECT_EQ(R(all.front().defRect), R(fitted));
    EXPECT_EQ(drawing_test::CheckTable(theEHH), "");
    CleanMultiPie(&multi);
    CleanMultiPie(&multi);   // twice is harmless
}

TEST(MultiPies, TargetFramesAreCentredOnThePieFrameWithTheTargetSize)
{
    MultiPieChart chart;
    ASSERT_EQ(chart.Make(Values(1), Options(0)), 0);
    MultiPieRec& multi = chart.multi;
    ASSERT_EQ(InitMultiPie(&multi), 0);
    multi.options.superWidth = 251 * kPt + 1;
    multi.options.superHeight = 250 * kPt;
    multi.options.targetWidth = 101;   // odd: the extra unit goes right and down
    multi.options.targetHeight = 81;
    ASSERT_EQ(FillPlotFrameList(&multi), 0);
    ASSERT_EQ(BuildMultiPieTargetFrame(&multi), 0);
    const std::vector<ElementRec> frames = chart.ElementsOf(-kPartTargetFrame);
    ASSERT_EQ(frames.size(), 1u);
    const LargeRectRec f = GetMultiPieFrame(&multi, 1).frame;
    const int32_t vc = (f.top + f.bottom) / 2, hc = (f.left + f.right) / 2;
    // 101 splits into 50 left and 51 right, 81 into 40 up and 41 down, from the midpoint of the
    // pie's frame.
    EXPECT_EQ(R(frames[0].defRect), R(LargeRectRec{vc - 40, hc - 50, vc + 41, hc + 51}));
    EXPECT_EQ(frames[0].type, kDrawingTypeRect);
    EXPECT_EQ(frames[0].series, 1);
    EXPECT_EQ(frames[0].category, 1);
}

// A build that fails in the middle of a pie chains what it made: one consistent display list.
TEST(MultiPies, ChainingKeepsTheUnfinishedPieOfAFailedBuild)
{
    MultiPieChart chart;
    ASSERT_EQ(chart.Make(Values(2), Options(0, 2)), 0);
    MultiPieRec& multi = chart.multi;
    ASSERT_EQ(InitMultiPie(&multi), 0);
    ASSERT_EQ(FillPlotFrameList(&multi), 0);
    SetMultiPiePlotFrame(&multi);
    chart.AddPie(1, 10 * kPt, 10 * kPt);
    ASSERT_EQ(MultiPieUpdateLink(&multi), 0);
    NextMultiPie(&multi);
    SetMultiPiePlotFrame(&multi);
    chart.AddPie(2, 10 * kPt, 10 * kPt);
    chart.AddPie(2, 20 * kPt, 20 * kPt);   // then a step of pie 2 fails
    // Pie 1's list was set aside by MultiPieUpdateLink, while pie 2's two elements are still in
    // the table's own list. Both have to end up in one list, pie 1 first.
    ASSERT_EQ(MultiPieReLink(&multi), 0);
    EXPECT_EQ(drawing_test::CheckTable(theEHH), "");
    const std::vector<ElementRec> all = chart.Elements();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].category, 1);
    EXPECT_EQ(all[2].category, 2);
    EXPECT_EQ((*theEHH)->count, 3);
}

// ---- Layout services --------------------------------------------------------------------------------------

TEST(MultiPies, ResizingAndFrameEditsChangeTheStoredLayout)
{
    MultiPieChart chart;
    ASSERT_EQ(chart.Make(Values(2), Options(15)), 0);
    // The layout services are given no options record, so their effect is read back from the
    // format list each time.
    auto stored = [] {
        MultiPieOptionsRec o{};
        EXPECT_EQ(GetFormat(kPartMultiPieOptions, 0, 0, &o, sizeof o), 0);
        return o;
    };
    const LargeRectRec from{0, 0, 100 * kPt, 200 * kPt}, to{10 * kPt, 0, 90 * kPt, 300 * kPt};
    ASSERT_EQ(MultiPieResizeBound(&from, &to), 0);
    MultiPieOptionsRec o = stored();
    EXPECT_EQ(o.targetWidth, 150 * kPt) << "200 -> 300 points: x 1.5";
    EXPECT_EQ(o.targetHeight, 64 * kPt) << "100 -> 80 points: x 0.8";
    EXPECT_EQ(o.flags, 15u & ~0x6u) << "neither the grid area nor the pie size is automatic any more";

    const LargeRectRec flat{0, 0, 0, 0};
    ASSERT_EQ(MultiPieResizeBound(&flat, &to), 0);
    EXPECT_EQ(stored().targetWidth, 150 * kPt) << "from nothing: no scale";

    // Top 40 lies below bottom 10, and left 90 lies to the right of right 30. The size is the
    // distance between the edges, 60 wide and 30 high, and the automatic bits 0x2 and 0x4 are
    // still off.
    const LargeRectRec drawn{40 * kPt, 90 * kPt, 10 * kPt, 30 * kPt};   // dragged up-left
    ASSERT_EQ(MultiPieNewTargetFrame(&drawn), 0);
    o = stored();
    EXPECT_EQ(o.targetWidth, 60 * kPt);
    EXPECT_EQ(o.targetHeight, 30 * kPt);
    EXPECT_EQ(o.flags, 0x1u | 0x8u);

    // Back to all four flags, so that each clearing can be seen alone: 0xF without 0x4 is 0xB, and
    // without 0x2 as well it is 0x9.
    o = Options(15);
    ASSERT_EQ(SetFormat(kPartMultiPieOptions, 0, 0, &o, sizeof o), 0);
    ASSERT_EQ(MultiPieClearAutoSuperFrame(), 0);
    EXPECT_EQ(stored().flags, 0xBu);
    ASSERT_EQ(MultiPieClearAutoTargetFrames(), 0);
    EXPECT_EQ(stored().flags, 0x9u);

    // Both calls change the given record in place. The length 9 is replaced by the rounded square
    // root of 10 series, 3, and the 100 by 80 target becomes 100 by 100 points.
    MultiPieOptionsRec automatic = Options(0x2 | 0x8, 9);
    theNumSeries = 10;
    MultiPieSetAutoLength(&automatic);
    EXPECT_EQ(automatic.gridLength, 3);
    MultiPieSetAutoTargetFrames(&automatic);
    EXPECT_EQ(automatic.targetWidth, 100 * kPt);
    EXPECT_EQ(automatic.targetHeight, 100 * kPt);
}

// A resize scales the pies; the next build keeps that size instead of putting the automatic one back.
TEST(MultiPieBuild, AResizedChartKeepsItsScaledPiesThroughTheNextBuild)
{
    MultiPieChart chart;
    ASSERT_EQ(chart.Make(Values(2, 3), Options(15, 0, 1, 3)), 0);
    const LargeRectRec from{0, 0, 100 * kPt, 200 * kPt}, to{0, 0, 150 * kPt, 100 * kPt};
    // The chart goes from 200 to 100 points wide and from 100 to 150 high. The resize also clears
    // the automatic pie size (0x2); with that bit left on, the build would be free to return to
    // 100 by 100. Title position 3 in the options keeps titles out.
    ASSERT_EQ(MultiPieResizeBound(&from, &to), 0);
    ASSERT_EQ(BuildMultiPieChart(), noErr);
    MultiPieOptionsRec stored{};
    ASSERT_EQ(GetFormat(kPartMultiPieOptions, 0, 0, &stored, sizeof stored), 0);
    EXPECT_EQ(stored.targetWidth, 50 * kPt) << "100 points x 0.5";
    EXPECT_EQ(stored.targetHeight, 120 * kPt) << "80 points x 1.5";
    for (int16_t pie = 1; pie <= 2; ++pie) {
        LargeRectRec frame{};
        ASSERT_EQ(GetFormat(-kPartLargeRect, pie, 0, &frame, sizeof frame), 0);
        EXPECT_EQ(frame.right - frame.left, 50 * kPt) << "pie " << pie;
        EXPECT_EQ(frame.bottom - frame.top, 120 * kPt) << "pie " << pie;
    }
}

// ---- Titles -------------------------------------------------------------------------------------------------

std::string LabelText(ElementTableHandle table, const ElementRec& e)
{
    Handle texts = (*table)->textList;
    const int16_t id = e.attr.text.labelTextId;
    const Ptr item = texts ? GetListItemPtr(texts, 0, id, 20) : nullptr;
    if (!item)
        return "<none>";
    const int32_t length = GetItemSize(texts, 0, id);
    // An item of 20 bytes or fewer gives an empty string instead of a negative length, and text
    // after the first zero byte is dropped.
    std::string text(item + 20, size_t(length > 20 ? length - 20 : 0));
    if (const size_t end = text.find('\0'); end != std::string::npos)
        text.resize(end);
    return text;
}

// Pie |pie| of the chart, its frame the plot frame, and its title built: BuildMultiPieTitle's status. The
// chart's plot frame is put back afterwards; *frame (when given) receives the pie's.
OSErr BuildTitle(MultiPieChart& chart, int16_t pie, int16_t position, LargeRectRec* frame = nullptr)
{
    MultiPieRec& multi = chart.multi;
    if (OSErr err = InitMultiPie(&multi))
        return err;
    // Position and grid area are set after InitMultiPie, which loads the options, and before the
    // frames are worked out from them.
    multi.options.titlePosition = position;
    multi.options.superWidth = 300 * kPt;
    multi.options.superHeight = 100 * kPt;
    if (OSErr err = FillPlotFrameList(&multi))
        return err;
    multi.currentPie = pie;
    SetMultiPiePlotFrame(&multi);
    const OSErr status = BuildMultiPieTitle(&multi);
    // The pie's frame is copied out while it is still current, as the next statement puts the
    // chart's own frame back. After an early return above, cleaning multi is left to the fixture's
    // destructor.
    if (frame)
        *frame = theChart.plotFrame;
    theChart.plotFrame = multi.savedFrame;
    CleanMultiPie(&multi);
    return status;
}

TEST(MultiPieTitles, TheSeriesNameGoesTenPointsAboveOrBelowTheFrame)
{
    for (int16_t position : {1, 2}) {
        SCOPED_TRACE(position);
        MultiPieChart chart;
        ASSERT_EQ(chart.Make(Values(3), Options(0, 3)), 0);
        LargeRectRec f{};
        ASSERT_EQ(BuildTitle(chart, 2, position, &f), 0);
        const std::vector<ElementRec> titles = chart.ElementsOf(-kPartAxisTitles42);
        ASSERT_EQ(titles.size(), 1u);
        const ElementRec& t = titles[0];
        EXPECT_EQ(LabelText(theEHH, t), "S2");
        EXPECT_EQ(t.type, kDrawingTypeLabel);
        // A title has the pie number in its series field and 0 as category, unlike a slice, which
        // has the pie number in its category.
        EXPECT_EQ(t.series, 2) << "keyed by the pie";
        EXPECT_EQ(t.category, 0);
        EXPECT_EQ(t.attr.text.alignment, 2);
        const int32_t width = t.defRect.right - t.defRect.left, height = t.defRect.bottom - t.defRect.top;
        EXPECT_NEAR(width, 12 * kPt, 2) << "two characters of the 12-point test font";
        EXPECT_NEAR(height, 12 * kPt, 2);
        // The edge nearest the pie is the fixed one: the title grows away from the frame, so a
        // taller text would not cover it.
        if (position == 1)
            EXPECT_EQ(t.defRect.bottom, f.top - 10 * kPt);
        else
            EXPECT_EQ(t.defRect.top, f.bottom + 10 * kPt);
        EXPECT_EQ(t.defRect.left, (f.left + f.right) / 2 - width / 2);
        EXPECT_EQ(R(t.bounds), R(t.defRect));
    }
}

TEST(MultiPieTitles, NamesAreFormattedOrLeftEmpty)
{
    CellValueRec year{};
    year.flags = kCellNumber | kCellFormatted;
    year.n.number = 2004;
    year.n.format = 0x0602;   // fixed, two decimals
    CellValueRec blank{};
    blank.flags = kCellText;
    struct Case {
        const char* why;
        const CellValueRec* cell;   // null: no cell at all
        const char* want;
    };
    const Case cases[] = {
        {"a number in its cell's number format", &year, "2004.00"},
        {"an empty text", &blank, ""},
        {"no cell", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MultiPieChart chart;
        // Pie 1 has a blank name here, so whatever cell a case puts at row 0, column 1 is its
        // name.
        ASSERT_EQ(chart.Make(Values(2), Options(0, 2), 0, {SheetCell(), "S2"}), 0);
        if (c.cell) {
            ASSERT_EQ(CellSet(chart.chart.book.Sheet(0).content, c.cell, 0, 1), noErr);
            ASSERT_EQ(chart.chart.charts.RunPass1(BuiltChart::kId), 0);   // the cells are read again
        }
        ASSERT_EQ(BuildTitle(chart, 1, 1), 0);
        const std::vector<ElementRec> titles = chart.ElementsOf(-kPartAxisTitles42);
        ASSERT_EQ(titles.size(), 1u) << "an empty name still makes a title element";
        EXPECT_EQ(LabelText(theEHH, titles[0]), c.want);
    }
}

TEST(MultiPieTitles, NoSeriesNameRowMeansNoTitleAndNoError)
{
    MultiPieChart chart;
    ASSERT_EQ(chart.Make(Values(2), Options(0, 2)), 0);
    Handle gather = chart.chart.book.Book().gatherList;
    // With item 0x4000 gone from the chart's gather list, the new data pass finds no row of series
    // names.
    ASSERT_EQ(ClearListItem(gather, GetItemOffset(gather, 0, int16_t(-BuiltChart::kId)), 0x4000), noErr);
    ASSERT_EQ(chart.chart.charts.RunPass1(BuiltChart::kId), 0);
    ASSERT_EQ(BuildTitle(chart, 1, 1), 0);
    EXPECT_TRUE(chart.Elements().empty()) << "the title element is given back";
    EXPECT_EQ(drawing_test::CheckTable(theEHH), "");
    EXPECT_TRUE(!(*theEHH)->textList || GetListCount((*theEHH)->textList, 0) == 0);
}

TEST(MultiPieTitles, PositionsOtherThanAboveAndBelowMakeNoTitle)
{
    for (int16_t position : {0, 3, 4, -1}) {
        MultiPieChart chart;
        ASSERT_EQ(chart.Make(Values(2), Options(0, 2)), 0);
        ASSERT_EQ(BuildTitle(chart, 1, position), 0) << position;
        EXPECT_TRUE(chart.Elements().empty()) << position;
    }
}

TEST(MultiPieTitles, ADraggedTitleKeepsItsStoredOffset)
{
    for (int16_t position : {1, 2}) {
        SCOPED_TRACE(position);
        MultiPieChart chart;
        ASSERT_EQ(chart.Make(Values(2), Options(0, 2)), 0);
        ASSERT_EQ(BuildTitle(chart, 2, position), 0);
        const ElementRec plain = chart.ElementsOf(-kPartAxisTitles42).at(0);
        AxisTitlesRec record{};
        // The record is keyed by pie. It is read first so that userOffset is the only field
        // changed; the offset is v -7 and h 12 points, that is up and to the right.
        ASSERT_LE(GetFormat(-kPartAxisTitles42, 2, 0, &record, sizeof record), 0);
        record.userOffset = LargePointRec{-7 * kPt, 12 * kPt};
        ASSERT_LE(SetFormat(-kPartAxisTitles42, 2, 0, &record, sizeof record), 0);
        // The first title has to go, or at(0) below would find it again.
        DeleteAnElement(theEHH, (*theEHH)->first);
        ASSERT_EQ(BuildTitle(chart, 2, position), 0);
        const ElementRec moved = chart.ElementsOf(-kPartAxisTitles42).at(0);
        EXPECT_EQ(moved.defRect.top, plain.defRect.top - 7 * kPt);
        EXPECT_EQ(moved.defRect.left, plain.defRect.left + 12 * kPt);
        EXPECT_EQ(moved.defRect.bottom - moved.defRect.top, plain.defRect.bottom - plain.defRect.top);
    }
}

// ---- Whole builds ---------------------------------------------------------------------------------------------

// The pie records a chart of |series| series of |categories| categories reads, as the stacked pie defaults
// them: part 95 (reference angle 0), the slices' part -33, the labels' part 77.
void StorePieParts(int categories)
{
    PieOptionsRec options{};
    ASSERT_LE(SetFormat(kPartPieOptions, 0, 0, &options, sizeof options), 0);
    // Keys run from 1, one record per category and none per pie, so the pies share their slice
    // formats.
    for (int16_t c = 1; c <= categories; ++c) {
        PieTopFaceRec face{};
        GetDefaultGraphic(&face.graphic, c);
        face.graphic.linePattern = 3;
        face.graphic.lineColor = 1;
        face.spare = 1;
        ASSERT_LE(SetFormat(int16_t(-kPartPieTopFace33), c, 0, &face, sizeof face), 0);
    }
    ShowValuesRec values{};
    values.offset = 2000;
    values.position = 3;
    values.content = 3;
    values.oldRotation = 1;
    values.field40 = 1;
    values.rotation = 1;
    ASSERT_LE(SetFormat(kPartShowValues77, 0, 0, &values, sizeof values), 0);
}

// Five series built whole: by columns (length 2) the grid has 2 rows and 3 columns; with the fitted grid
// area the plot frame becomes 1.1 times the largest pie's bounds per cell, at the frame's top-left.
TEST(MultiPieBuild, FiveSeriesOnAFittedGridWithTitles)
{
    MultiPieChart chart;
    ASSERT_EQ(chart.Make(Values(5, 3), Options(15, 0, 1, 1)), 0);
    StorePieParts(3);
    ASSERT_EQ(BuildMultiPieChart(), noErr);
    EXPECT_EQ(drawing_test::CheckTable(theEHH), "");
    EXPECT_EQ(int((*theEHH)->count), int(chart.Elements().size())) << "every element in the one display list";

    EXPECT_EQ(chart.ElementsOf(-kPartPieTopFace33).size(), 15u) << "three slices per pie";
    EXPECT_EQ(chart.ElementsOf(-kPartAxisTitles42).size(), 5u);
    EXPECT_EQ(chart.ElementsOf(-kPartTargetFrame).size(), 5u);
    EXPECT_EQ(chart.Elements().front().partId, -kPartBackPlane2) << "the grid area behind everything";

    MultiPieOptionsRec stored{};
    // The build writes its automatic results back: length 2 for 5 series and the fitted grid size,
    // which the plot frame must match.
    ASSERT_EQ(GetFormat(kPartMultiPieOptions, 0, 0, &stored, sizeof stored), 0);
    EXPECT_EQ(stored.gridLength, 2);
    const LargeRectRec plot = theChart.plotFrame;
    EXPECT_EQ(plot.top, 50 * kPt);
    EXPECT_EQ(plot.left, 50 * kPt);
    EXPECT_EQ(plot.right - plot.left, stored.superWidth);
    EXPECT_EQ(plot.bottom - plot.top, stored.superHeight);
    ChartListRec item{};
    ASSERT_EQ(GetListItem(theChartList, 0, BuiltChart::kId, &item, sizeof item), 0);
    EXPECT_EQ(R(item.plotFrame), R(plot));

    // Every pie's elements share its frame's centre; pie 3 sits in column 1 of row 0.
    const int32_t cellWidth = stored.superWidth / 3, cellHeight = stored.superHeight / 2;
    int32_t largestWidth = 0;
    for (int16_t pie = 1; pie <= 5; ++pie) {
        SCOPED_TRACE(pie);
        LargeRectRec frame{};
        ASSERT_EQ(GetFormat(-kPartLargeRect, pie, 0, &frame, sizeof frame), 0) << "each pie's frame is kept";
        const int32_t hc = (frame.left + frame.right) / 2, vc = (frame.top + frame.bottom) / 2;
        // By columns with 2 rows, pies 1 to 5 land at (row, column) (0, 0), (1, 0), (0, 1), (1, 1)
        // and (0, 2).
        const int16_t column = int16_t((pie - 1) / 2), row = int16_t((pie - 1) % 2);
        EXPECT_EQ(hc, plot.left + cellWidth / 2 + cellWidth * column);
        EXPECT_EQ(vc, plot.top + cellHeight / 2 + cellHeight * row);
        for (const ElementRec& arc : chart.ElementsOf(-kPartPieTopFace33))
            if (arc.category == pie) {
                EXPECT_EQ(arc.origin.h, hc);
                EXPECT_EQ(arc.origin.v, vc);
                // This is the widest single slice, which is at most as wide as its pie, so the
                // check after the loop is a lower bound on the grid width; its 3 units allow for
                // cutting to whole units.
                largestWidth = std::max(largestWidth, arc.bounds.right - arc.bounds.left);
            }
        for (const ElementRec& title : chart.ElementsOf(-kPartAxisTitles42))
            if (title.series == pie) {
                EXPECT_NEAR((title.defRect.left + title.defRect.right) / 2, hc, 1);
                EXPECT_EQ(title.defRect.bottom, frame.top - 10 * kPt) << "above the pie";
            }
    }
    EXPECT_GE(stored.superWidth, int32_t(3 * 1.1 * largestWidth) - 3) << "cells hold the largest pie";
}

TEST(MultiPieBuild, AFixedGridAreaKeepsThePlotFrame)
{
    MultiPieChart chart;
    ASSERT_EQ(chart.Make(Values(4, 2), Options(0x8, 0, 3, 2)), 0);
    StorePieParts(2);
    ASSERT_EQ(BuildMultiPieChart(), noErr);
    // Without 0x4 the plot frame is the grid area and is not refitted.
    EXPECT_EQ(R(theChart.plotFrame), R(DefaultPlotFrame));
    // 2 x 2 cells of 125 points; size mode 3: series s totals 2 s, so pie s is sqrt(s / 4) of the target.
    for (int16_t pie = 1; pie <= 4; ++pie) {
        SCOPED_TRACE(pie);
        LargeRectRec frame{};
        ASSERT_EQ(GetFormat(-kPartLargeRect, pie, 0, &frame, sizeof frame), 0);
        // Pie 1 is sqrt(1 / 4) = 0.5 of the target, 50 points wide, and pie 4 the full 100. By
        // rows with length 2, pie 3 is at row 1, column 0, centred at h 112.5 and v 237.5 points.
        EXPECT_EQ(frame.right - frame.left, int32_t(std::sqrt(pie / 4.0) * 100 * kPt));
        EXPECT_EQ((frame.left + frame.right) / 2, 50 * kPt + 125 * kPt / 2 + 125 * kPt * ((pie - 1) % 2));
        EXPECT_EQ((frame.top + frame.bottom) / 2, 50 * kPt + 125 * kPt / 2 + 125 * kPt * ((pie - 1) / 2));
    }
    for (const ElementRec& title : chart.ElementsOf(-kPartAxisTitles42)) {
        LargeRectRec frame{};
        ASSERT_EQ(GetFormat(-kPartLargeRect, title.series, 0, &frame, sizeof frame), 0);
        EXPECT_EQ(title.defRect.top, frame.bottom + 10 * kPt) << "below the pie";
    }
    EXPECT_EQ(chart.ElementsOf(-kPartAxisTitles42).size(), 4u);
}

TEST(MultiPieBuild, DataOnlyChartsHaveNoTitlesOrLabels)
{
    MultiPieChart chart;
    // Options asks for titles above by default, so their absence comes from the data-only flag.
    // The slices, 2 pies of 2, are still drawn.
    ASSERT_EQ(chart.Make(Values(2, 2), Options(15), kGeneralFlagDataOnly), 0);
    StorePieParts(2);
    ASSERT_EQ(BuildMultiPieChart(), noErr);
    EXPECT_TRUE(chart.ElementsOf(-kPartAxisTitles42).empty());
    EXPECT_TRUE(chart.ElementsOf(-kPartShowValues70).empty());
    EXPECT_EQ(chart.ElementsOf(-kPartPieTopFace33).size(), 4u);
    EXPECT_EQ(drawing_test::CheckTable(theEHH), "");
}

// Format lists with damaged multi-pie and pie records, as a document from elsewhere may hold them: every
// build ends with a status and leaves one consistent display list. Fixed seeds.
TEST(MultiPieBuild, DamagedRecordsEndWithAStatus)
{
    for (uint32_t seed = 3800; seed < 3840; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // A new generator per seed lets a failing seed be run alone. The C++ standard does not fix
        // how the distributions draw their numbers, so a seed may give other data with another
        // library.
        std::mt19937 rng(seed);
        MultiPieChart chart;
        const int series = std::uniform_int_distribution<int>(1, 6)(rng);
        const int categories = std::uniform_int_distribution<int>(1, 5)(rng);
        ASSERT_EQ(chart.Make(Values(series, categories), Options(15), rng() % 2 ? uint32_t(kGeneralFlagDepth) : 0u), 0);
        StorePieParts(categories);
        Handle list = theFormatList;
        for (int16_t part : {138, 95, 77}) {
            const std::vector<uint8_t> bytes = test_support::RandomRecordBytes(rng, 1, 60);
            SetListItem(list, 0, part, bytes.data(), int32_t(bytes.size()));
        }
        for (int16_t part : {-33, -35, -36, -37, -70, -320, -42}) {
            // These parts are sublists: one is created when missing, and the part is skipped if
            // that fails. Keys are drawn from 0 to 6, so a later round can replace an earlier
            // record.
            if (GetItemOffset(list, 0, part) == 0 && NewListItem(list, 0, kListKindBS, part) == 0)
                continue;
            for (int r = 0; r < 3; ++r) {
                const std::vector<uint8_t> bytes = test_support::RandomRecordBytes(rng, 1, 200);
                const int16_t key = int16_t(std::uniform_int_distribution<int>(0, 6)(rng));
                SetListItem(list, GetItemOffset(list, 0, part), key, bytes.data(), int32_t(bytes.size()));
            }
        }
        ASSERT_EQ(SetGeneral(), 0);
        // The status is not compared, since such records may well make the build fail; what counts
        // is that the links and the count still agree afterwards.
        BuildMultiPieChart();   // any status
        EXPECT_EQ(drawing_test::CheckTable(theEHH), "");
        EXPECT_EQ(int((*theEHH)->count), int(chart.Elements().size()));
    }
}

}  // namespace
