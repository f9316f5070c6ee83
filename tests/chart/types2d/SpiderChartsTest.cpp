// SpiderChartsTest.cpp - spider charts (type 41) built headless from data sheets: axes one per category
// around the centre, series areas and outlines through missing values, category names and groups with
// their arcs, ticks and arrow heads, damaged format lists, and the chart drawn to PNG and PDF in a new
// document's colours with every text readable.
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/TickLists.h"
#include "chart/types2d/SpiderAxes.h"
#include "chart/types2d/SpiderCharts.h"
#include "chart/types2d/SpiderLabels.h"
#include "core/ListErrors.h"
#include "core/SparseList.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"
#include "drawing/elements/FastSymbols.h"
#include "drawing/elements/LineClass.h"
#include "tests/chart/engine/BuiltChart.h"
#include "tests/chart/types2d/LineCharts.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/render/ElementRender.h"
#include "tests/support/render/TextContrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using test_support::BuiltChart;
using test_support::SheetCell;

// The chart type number. Prepare takes it, and the test that runs the builder by itself uses it as
// an index into BuildFunctions.
constexpr int16_t kSpider = 41;
constexpr double kPi = 3.14159265358979323846;

using Rows = std::vector<std::vector<SheetCell>>;

// Values of |series| series over |categories| categories, all usable.
Rows Values(int categories, int series)
{
    Rows rows(static_cast<size_t>(categories));
    // The formula gives whole numbers from 2 to 8, so no value is missing, zero or negative.
    // Category index 1 of series index 1 gives 2 + (3 + 5) % 7 = 3; a run over three categories of
    // one series gives 2, 5, 8.
    for (int c = 0; c < categories; ++c)
        for (int s = 0; s < series; ++s)
            rows[size_t(c)].emplace_back(double(2 + (c * 3 + s * 5) % 7));
    return rows;
}

// Replaces the sheet's category labels (column 0 of rows 1 ...) by |names|, keeping the values.
void NameCategories(BuiltChart& chart, const Rows& values, const std::vector<SheetCell>& names)
{
    // The sheet is one row and one column larger than the values: row 0 holds the series names S1,
    // S2 and so on behind an empty corner cell, and column 0 holds the category labels. The values
    // must have at least one row, because their first row sets the number of series.
    Rows rows(values.size() + 1);
    rows[0].push_back(SheetCell());
    for (size_t s = 1; s <= values[0].size(); ++s)
        rows[0].push_back(SheetCell(("S" + std::to_string(s)).c_str()));
    // Sheet rows count from 1 here while names and values count from 0, so names needs one entry
    // for each row of values.
    for (size_t c = 1; c <= values.size(); ++c) {
        rows[c].push_back(names[c - 1]);
        for (const SheetCell& cell : values[c - 1])
            rows[c].push_back(cell);
    }
    // This replaces the whole sheet rather than just its labels, which is why the values and
    // headings are copied in again above. It has to happen after Prepare and before the build.
    chart.charts.SetDataSheet(rows);
}

// Stores a complete options record, so a chart that goes through here does not use the default
// one. The tick length and label gap are the same numbers that DefaultRecords expects from
// DefaultSpiderParts; the flags and the start angle are what a test varies.
void StoreOptions(BuiltChart& chart, int16_t flags, double startAngle = 0)
{
    SpiderOptionsRec options{};
    options.flags = flags;
    options.startAngle.value = startAngle;
    options.groupTickHalfLength = 1280;
    options.labelGap = 768;
    test_support::StoreBefore(chart, kPartSpiderOptions, 0, options);
}

// Builds a spider chart of the values with the options (and category names when given).
OSErr BuildSpider(BuiltChart& chart, const Rows& values, int16_t flags = kSpiderArrows,
                  const std::vector<SheetCell>& names = {}, double startAngle = 0)
{
    // The order matters: Prepare sets up the chart and its sheet, the names then replace that
    // sheet, the options go into the format list, and the build comes last so that it sees all of
    // them.
    chart.Prepare(kSpider, values);
    // A fatal assertion inside a helper leaves just that helper, so the failure has to be asked
    // for here. Returning -1 makes the caller's comparison with noErr stop the test too.
    if (::testing::Test::HasFatalFailure())
        return -1;
    if (!names.empty())
        NameCategories(chart, values, names);
    StoreOptions(chart, flags, startAngle);
    return test_support::BuildPrepared(chart);
}

// Reads a label's text from the table's text list, where the element holds just the item's id. An
// absent list or item gives an empty string, so an empty result can mean either an empty label or
// no stored text.
std::string Text(ElementTableHandle table, const ElementRec& e)
{
    Handle texts = (*table)->textList;
    const int16_t id = e.attr.text.labelTextId;
    const Ptr item = texts ? GetListItemPtr(texts, 0, id, 20) : nullptr;
    if (!item)
        return "";
    // The item is a 20-byte header followed by the characters, so a 26-byte item holds at most 6.
    // The length is clamped at 0 for an item that is shorter than its header.
    const int32_t length = GetItemSize(texts, 0, id);
    std::string text(item + 20, size_t(length > 20 ? length - 20 : 0));
    // The stored characters may include a terminator and bytes after it; cutting at the first zero
    // byte lets the result compare equal to a plain string.
    if (const size_t end = text.find('\0'); end != std::string::npos)
        text.resize(end);
    return text;
}

// Keeps the order in which ElementsOf returns the elements, so the expected lists in the tests
// check the order of the labels as well as their words.
std::vector<std::string> Texts(const BuiltChart& chart, int16_t partId)
{
    std::vector<std::string> out;
    for (const ElementRec& e : chart.ElementsOf(partId))
        out.push_back(Text(chart.table, e));
    return out;
}

// The midpoint of the plot frame in whole units. Points hold the vertical coordinate first, then
// the horizontal one, which is the order to use in each brace list of this type.
LargePointRec Centre()
{
    const LargeRectRec f = DefaultPlotFrame;
    return LargePointRec{(f.top + f.bottom) / 2, (f.left + f.right) / 2};
}

// The end of an axis line element.
LargePointRec End(const ElementRec& line)
{
    // An axis element keeps its start, the centre, in top and left and its end in bottom and
    // right. The rectangle therefore carries a direction and is not sorted: for an axis that goes
    // straight up, bottom is smaller than top.
    return LargePointRec{line.defRect.bottom, line.defRect.right};
}

// The application's resources hold the category separator and the category word.
class SpiderCharts : public ::testing::Test {
protected:
    // Open for each test only: a file left open would change what later tests' charts are made of.
    void SetUp() override
    {
        resFile_ = OpenApplicationResFile();
        // A fatal failure here makes the framework skip the test body but still call TearDown,
        // which is why TearDown checks the file number before it closes anything.
        ASSERT_GE(resFile_, 0) << "application resource file";
        UseResFile(resFile_);
    }
    void TearDown() override
    {
        if (resFile_ >= 0)
            CloseResFile(resFile_);
    }
    // Negative means that no file is open; it stays so when SetUp did not run as far as opening
    // one.
    int16_t resFile_ = -1;
};

// ---- Geometry -------------------------------------------------------------------------------------------

TEST_F(SpiderCharts, AxesGoRoundFromStraightUp)
{
    // Each case gives the direction of category 1 and the signed turn to the next one; category i
    // + 1 is expected at firstDegrees + step * i. Six categories make the step 360 / 6 = 60
    // degrees, negative when the chart runs counter-clockwise.
    struct Case {
        const char* name;
        int16_t flags;
        double startAngle;
        double firstDegrees;   // clockwise from straight up
        double step;           // degrees from one category to the next
    };
    const Case cases[] = {
        {"clockwise", kSpiderArrows, 0, 0, 60},
        {"counter-clockwise", kSpiderArrows | kSpiderCounterClockwise, 0, 0, -60},
        {"start angle 90", kSpiderArrows, 90, 90, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuiltChart chart;
        ASSERT_EQ(BuildSpider(chart, Values(6, 2), c.flags, {}, c.startAngle), noErr);
        const std::vector<ElementRec> axes = chart.ElementsOf(-kPartAxis);
        ASSERT_EQ(axes.size(), 6u);
        const LargePointRec centre = Centre();
        const double radius = (DefaultPlotFrame.right - DefaultPlotFrame.left) / 2.0;   // a square frame
        for (size_t i = 0; i < axes.size(); ++i) {
            EXPECT_EQ(axes[i].series, int16_t(i + 1));
            EXPECT_EQ(axes[i].defRect.top, centre.v);
            EXPECT_EQ(axes[i].defRect.left, centre.h);
            // Angles are measured from straight up and vertical coordinates grow downwards, so
            // sine goes to h and the cosine is subtracted from v. For the second clockwise
            // category, at 60 degrees, the end lies 0.87 of the radius to the right and 0.5 of it
            // above the centre. One unit is allowed for rounding.
            const double t = (c.firstDegrees + c.step * double(i)) * kPi / 180;
            EXPECT_NEAR(End(axes[i]).h, centre.h + std::sin(t) * radius, 1) << "category " << i + 1;
            EXPECT_NEAR(End(axes[i]).v, centre.v - std::cos(t) * radius, 1) << "category " << i + 1;
        }
    }
}

TEST_F(SpiderCharts, OneCategoryHasOneAxisAndADownwardSpoke)
{
    BuiltChart chart;
    // With one category the axis and the category grid line point opposite ways: the axis goes up
    // from the centre, and the spoke goes down to the bottom of the frame.
    ASSERT_EQ(BuildSpider(chart, Values(1, 2), kSpiderArrows | kSpiderCategoryGrids), noErr);
    const std::vector<ElementRec> axes = chart.ElementsOf(-kPartAxis);
    ASSERT_EQ(axes.size(), 1u);
    const LargePointRec centre = Centre();
    EXPECT_EQ(End(axes[0]).h, centre.h);
    EXPECT_LT(End(axes[0]).v, centre.v);
    const std::vector<ElementRec> spokes = chart.ElementsOf(-kPartGridTick3);
    ASSERT_EQ(spokes.size(), 1u);
    // This chart has one category and two series, so the 3 is neither a category nor a data series
    // number; it marks the kind of grid line.
    EXPECT_EQ(spokes[0].series, 3);
    const std::vector<LargePointRec> points = chart.Points(spokes[0]);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].v, centre.v);
    EXPECT_EQ(points[1].h, centre.h);
    EXPECT_EQ(points[1].v, DefaultPlotFrame.bottom);
    EXPECT_FALSE(chart.ElementsOf(-kPartGridTick5).empty()) << "ticks on the one axis";
}

TEST_F(SpiderCharts, RadiusCirclesFollowAxisOnesTicks)
{
    BuiltChart chart;
    // The two circle flags are set without kSpiderArrows. The second chart below has neither
    // circle flag, which shows that the circles come from these flags and are not part of the
    // normal frame.
    ASSERT_EQ(BuildSpider(chart, Values(5, 1), kSpiderRadiusMajorGrids | kSpiderRadiusMinorGrids), noErr);
    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    const std::vector<ElementRec> majors = chart.ElementsOf(-kPartGridTick3);
    const std::vector<ElementRec> minors = chart.ElementsOf(-kPartGridTick4);
    ASSERT_FALSE(majors.empty());
    ASSERT_FALSE(minors.empty());
    for (const ElementRec& e : majors) {
        EXPECT_EQ(e.type, kDrawingTypeOval);
        EXPECT_EQ(e.defRect.top + e.defRect.bottom, 2 * Centre().v) << "centred";
    }
    // Minor circles lie below the major ones in the display list.
    const std::vector<ElementRec> all = chart.Elements();
    const auto firstMajor = std::find_if(all.begin(), all.end(), [](const ElementRec& e) {
        return e.partId == -kPartGridTick3;
    });
    const auto lastMinor = std::find_if(all.rbegin(), all.rend(), [](const ElementRec& e) {
        return e.partId == -kPartGridTick4;
    });
    // The base of a reverse iterator points one past the element it stands for, hence the - 1: a
    // last minor circle at index 4 has its base at index 5. Both lists were checked to be
    // non-empty, so neither search ran to its end.
    EXPECT_LT(std::distance(all.begin(), lastMinor.base()) - 1, std::distance(all.begin(), firstMajor));
    BuiltChart plain;
    ASSERT_EQ(BuildSpider(plain, Values(5, 1), kSpiderArrows), noErr);
    EXPECT_TRUE(plain.ElementsOf(-kPartGridTick3).empty());
    EXPECT_TRUE(plain.ElementsOf(-kPartGridTick4).empty());
}

// ---- Areas and outlines ---------------------------------------------------------------------------------

// The point of a value on category i's axis of the built chart.
LargePointRec P(int16_t category, double value, int16_t flags)
{
    // The expected points come from the chart's own InitSpider, InitSpiderAxis and PolarToLCS, so
    // tests that use this helper check which points are joined or marked, while
    // AxesGoRoundFromStraightUp checks the geometry independently. The caller must make the chart
    // current with SetFormatGlobals first.
    SpiderBuildRec state{};
    EXPECT_EQ(InitSpider(&state), noErr);
    state.options.flags = flags;
    // The category has to be set before InitSpiderAxis, because the scale it works out belongs to
    // that one category's axis.
    state.category = category;
    EXPECT_EQ(InitSpiderAxis(&state), noErr);
    LargePointRec p{};
    PolarToLCS(&state, value, SpiderAngle(&state, category), &p);
    return p;
}

using Points = std::vector<LargePointRec>;

bool Same(const Points& a, const Points& b)
{
    // Passing both end iterators makes lists of different lengths unequal instead of reading past
    // the shorter one. Coordinates must agree exactly, with no tolerance for rounding.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const LargePointRec& x, const LargePointRec& y) { return x.v == y.v && x.h == y.h; });
}

std::string Show(const Points& points)
{
    std::string out;
    for (const LargePointRec& p : points)
        out += "(" + std::to_string(p.v) + "," + std::to_string(p.h) + ") ";
    return out;
}

// Areas and outlines treat a gap differently. The area replaces a missing value by the centre
// whether or not kSpiderBreakAtMissing is set, while the outline either goes through the centre
// or, with that flag, leaves out each segment that touches the gap.
TEST_F(SpiderCharts, AreasAndOutlinesThroughMissingValues)
{
    // Four categories of one series; 'x' marks a missing value. Expected point lists name categories 1-4
    // and 0 for the centre; outlines are pairs.
    struct Case {
        const char* name;
        const char* values;      // per category: a digit or 'x'
        bool breakAtMissing;
        std::vector<int> area;
        std::vector<int> outline;   // empty: no outline element
        bool closed;
    };
    // In "34x6" broken, segments 2-3 and 3-4 disappear, leaving 1-2 and 4-1, and the outline is no
    // longer closed. In "x4xx" broken, no two neighbours are usable, so no outline is left. When
    // the last category is missing, the area has one more centre point at its end: "345x" gives 1,
    // 2, 3, centre, centre.
    const Case cases[] = {
        {"all usable", "3456", false, {1, 2, 3, 4}, {1, 2, 2, 3, 3, 4, 4, 1}, true},
        {"middle missing, pinched", "34x6", false, {1, 2, 0, 4}, {1, 2, 2, 0, 0, 4, 4, 1}, true},
        {"middle missing, broken", "34x6", true, {1, 2, 0, 4}, {1, 2, 4, 1}, false},
        {"first missing", "x456", false, {0, 2, 3, 4}, {0, 2, 2, 3, 3, 4, 4, 0}, true},
        {"last missing", "345x", false, {1, 2, 3, 0, 0}, {1, 2, 2, 3, 3, 0, 0, 1}, true},
        {"one usable, broken", "x4xx", true, {0, 2, 0, 0, 0}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rows values;
        // Each character becomes a row with one cell, so the string's position is the category: in
        // "34x6" category 3 is an empty cell and category 4 has the value 6.
        for (const char* v = c.values; *v; ++v)
            values.push_back({*v == 'x' ? SheetCell() : SheetCell(double(*v - '0'))});
        const int16_t flags = c.breakAtMissing ? kSpiderBreakAtMissing : 0;
        BuiltChart chart;
        ASSERT_EQ(BuildSpider(chart, values, flags), noErr);
        ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
        // Turns a list of category numbers into points. Number 4 in "34x6" reads the character at
        // index 3, giving the value 6 on axis 4; 0 gives the centre. A list must not name a
        // missing category by its own number, since 'x' is not a digit.
        auto expected = [&](const std::vector<int>& which) {
            Points out;
            for (int i : which)
                out.push_back(i == 0 ? Centre() : P(int16_t(i), double(c.values[i - 1] - '0'), flags));
            return out;
        };
        std::vector<ElementRec> areas, outlines;
        // The area and the outline of a series share one part number, so the drawing type is what
        // tells them apart: a polygon is the area, and the rest is taken as outline.
        for (const ElementRec& e : chart.ElementsOf(-kPartArea24)) {
            if (e.type == kDrawingTypeCPoly)
                areas.push_back(e);
            else
                outlines.push_back(e);
        }
        ASSERT_EQ(areas.size(), 1u);
        EXPECT_EQ(areas[0].attr.graphic.penWidth, 0) << "an area has no stroke";
        EXPECT_TRUE(areas[0].flags & kElemFlagClosed);
        const Points area = chart.Points(areas[0]), wantArea = expected(c.area);
        EXPECT_TRUE(Same(area, wantArea)) << Show(area) << "\nwanted " << Show(wantArea);
        if (c.outline.empty()) {
            // When no segment is left there must be no outline element at all, rather than one
            // without points.
            EXPECT_TRUE(outlines.empty());
            continue;
        }
        ASSERT_EQ(outlines.size(), 1u);
        EXPECT_EQ(bool(outlines[0].flags & kElemFlagClosed), c.closed);
        EXPECT_TRUE(outlines[0].flags & kElemFlagDataPart);
        const Points outline = chart.Points(outlines[0]), wantOutline = expected(c.outline);
        EXPECT_TRUE(Same(outline, wantOutline)) << Show(outline) << "\nwanted " << Show(wantOutline);
    }
}

TEST_F(SpiderCharts, SeriesAreasGoFromTheLastSeriesUpAndOutlinesComeForwardWithoutAreas)
{
    BuiltChart chart;
    ASSERT_EQ(BuildSpider(chart, Values(4, 3), kSpiderArrows), noErr);
    std::vector<int16_t> order;
    // Each element is packed into one number: the series times ten, plus 0 for the area or 1 for
    // the outline. So 30, 31 is series 3's area followed by its outline. Series 1 comes last and
    // therefore lies in front.
    for (const ElementRec& e : chart.ElementsOf(-kPartArea24))
        order.push_back(int16_t(e.series * 10 + (e.type == kDrawingTypeCPoly ? 0 : 1)));
    EXPECT_EQ(order, (std::vector<int16_t>{30, 31, 20, 21, 10, 11}));

    BuiltChart open;
    ASSERT_EQ(BuildSpider(open, Values(4, 2), kSpiderArrows | kSpiderNoAreas), noErr);
    const std::vector<ElementRec> all = open.Elements();
    // The outlines are in front of the frame and its labels (only symbols and the legend come later).
    size_t lastFrame = 0, firstOutline = all.size();
    // One pass finds the last element of the axes, ticks, category names or group arcs and the
    // first outline; the outline must come after all of those.
    for (size_t i = 0; i < all.size(); ++i) {
        const int16_t part = all[i].partId;
        if (part == -kPartAxis || part == -kPartGridTick5 || part == -kSpiderPartCategoryLabels ||
            part == -kSpiderPartGroupArcs)
            lastFrame = i;
        if (part == -kPartArea24) {
            EXPECT_EQ(all[i].type, kDrawingTypeCPolyLine);
            firstOutline = std::min(firstOutline, i);
        }
    }
    // This count also gives the next check its meaning: firstOutline starts at the number of
    // elements, so without any outline the comparison would hold anyway.
    EXPECT_EQ(open.ElementsOf(-kPartArea24).size(), 2u);
    EXPECT_GT(firstOutline, lastFrame);
}

TEST_F(SpiderCharts, AnEmptyAxisHasNoScale)
{
    BuiltChart chart;
    ASSERT_EQ(BuildSpider(chart, Values(3, 1)), noErr);
    // GetFormat and SetFormat take no chart, so the globals must point at this one before the axis
    // record is read and changed.
    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    AxisRec axis{};
    // A result of zero or below counts as success from GetFormat and SetFormat in these tests,
    // which is why the check is not for equality with noErr.
    ASSERT_LE(GetFormat(-kPartAxis, 2, 0, &axis, sizeof axis), 0);
    // Equal ends leave the axis with a range of zero, by which no value can be scaled. The
    // expected answer is a scale of 0 in both directions, so a value such as 7 lands on the
    // centre.
    axis.omega.value = axis.alpha.value = 5;
    ASSERT_LE(SetFormat(-kPartAxis, 2, 0, &axis, sizeof axis), 0);
    SpiderBuildRec state{};
    ASSERT_EQ(InitSpider(&state), noErr);
    state.category = 2;
    ASSERT_EQ(InitSpiderAxis(&state), noErr);
    EXPECT_EQ(state.hScale, 0);
    EXPECT_EQ(state.vScale, 0);
    LargePointRec p{};
    PolarToLCS(&state, 7, SpiderAngle(&state, 2), &p);
    EXPECT_EQ(p.v, Centre().v);
    EXPECT_EQ(p.h, Centre().h);
    EXPECT_EQ(chart.Rebuild(), noErr) << "a chart with an empty axis builds";
}

TEST_F(SpiderCharts, EveryCategoryOfTheDataHasAnAxisRecordInUse)
{
    BuiltChart chart;
    ASSERT_EQ(BuildSpider(chart, Values(6, 2)), noErr);
    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    // Axis records sit in a sublist under the negative part number, keyed by category from 1. An
    // offset of 0 means that the entry does not exist, which is also how the check for a seventh
    // record works.
    const int32_t axes = GetItemOffset(theFormatList, 0, -kPartAxis);
    ASSERT_NE(axes, 0);
    for (int16_t i = 1; i <= 6; ++i) {
        AxisRec axis{};
        ASSERT_EQ(GetListItem(theFormatList, axes, i, &axis, sizeof axis), noErr) << i;
        EXPECT_EQ(axis.axisOn, 1);
    }
    EXPECT_EQ(GetItemOffset(theFormatList, axes, 7), 0) << "no record past the data's categories";
    // Every axis got its own tick list: its ticks are built.
    std::vector<int16_t> ticked;
    // The comparison below fails for a missing, repeated or misplaced series number, so it proves
    // one tick element for each axis, in category order.
    for (const ElementRec& e : chart.ElementsOf(-kPartGridTick5))
        ticked.push_back(e.series);
    EXPECT_EQ(ticked, (std::vector<int16_t>{1, 2, 3, 4, 5, 6}));
}

// ---- Labels and groups ----------------------------------------------------------------------------------

TEST_F(SpiderCharts, CategoryNamesAndGroups)
{
    BuiltChart chart;
    // A group starts at a label that contains the separator and runs on over labels without one:
    // "y" joins group A, which covers categories 1 and 2, and "B::z" opens group B at category 3.
    ASSERT_EQ(BuildSpider(chart, Values(3, 2), kSpiderArrows, {"A::x", "y", "B::z"}), noErr);
    EXPECT_EQ(Texts(chart, -kSpiderPartCategoryLabels), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(Texts(chart, -kSpiderPartGroupLabels), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(chart.ElementsOf(-kSpiderPartMaxLabels).size(), 3u);
    EXPECT_TRUE(chart.ElementsOf(-kSpiderPartValueLabels).empty()) << "value labels are off by default";

    std::vector<ElementRec> arcs = chart.ElementsOf(-kSpiderPartGroupArcs);
    ASSERT_EQ(arcs.size(), 2u);
    // Sorting by the first category lets the arcs be compared with the table below without relying
    // on the order in which they were built.
    std::sort(arcs.begin(), arcs.end(), [](const ElementRec& a, const ElementRec& b) {
        return a.category < b.category;
    });
    // Group A spans categories 1-2: from half a category before 1 to half-way between 2 and 3; group B
    // (category 3) ends half a category after the last one. 1/256 degree, 120 degrees per category.
    struct Span { int16_t category; int32_t start, end; };
    // The axes stand at 0, 120 and 240 degrees. Half a step is 60, so group A runs from 0 - 60 to
    // 120 + 60 and group B from 240 - 60 to 240 + 60.
    const Span spans[] = {{1, -60 * 256, 180 * 256}, {3, 180 * 256, 300 * 256}};
    for (size_t g = 0; g < 2; ++g) {
        EXPECT_EQ(arcs[g].category, spans[g].category);
        EXPECT_NEAR(arcs[g].typeData[kArcStartAngle], spans[g].start, 1);
        EXPECT_NEAR(arcs[g].typeData[kArcEndAngle], spans[g].end, 1);
        // The flags are compared as a whole, so any further flag on an arc, such as one that
        // closes it, would fail here.
        EXPECT_EQ(arcs[g].flags, uint32_t(kElemFlagArcNoStartSide | kElemFlagArcNoEndSide));
        EXPECT_EQ(arcs[g].attr.graphic.fillPattern, 1);
    }
    EXPECT_EQ(arcs[0].typeData[kArcHRadius], arcs[1].typeData[kArcHRadius]) << "one radius for all arcs";
    EXPECT_GT(arcs[0].typeData[kArcHRadius], (DefaultPlotFrame.right - DefaultPlotFrame.left) / 2)
        << "the arcs lie outside the axis ends";
    EXPECT_EQ(chart.ElementsOf(-kSpiderPartGroupTicks).size(), 2u);
    const std::vector<ElementRec> heads = chart.ElementsOf(-kSpiderPartGroupHeads);
    // Two groups round a circle meet at two boundaries, which gives two ticks and, with a head
    // from either side, four heads.
    ASSERT_EQ(heads.size(), 4u) << "two heads at each boundary";
    for (const ElementRec& e : heads) {
        EXPECT_EQ(e.type, kDrawingTypeLineArrow);
        EXPECT_TRUE(e.flags & kElemFlagArrowAtEnd);
    }
    // Group graphics lie below the group labels.
    const std::vector<ElementRec> all = chart.Elements();
    const auto firstLabel = std::find_if(all.begin(), all.end(), [](const ElementRec& e) {
        return e.partId == -kSpiderPartGroupLabels;
    });
    // Everything from the first group label to the end of the list is checked, so an arc, tick or
    // head after any group label is found. The label texts compared above show that there is a
    // first label to start from.
    for (auto it = firstLabel; it != all.end(); ++it)
        EXPECT_TRUE(it->partId != -kSpiderPartGroupArcs && it->partId != -kSpiderPartGroupTicks &&
                    it->partId != -kSpiderPartGroupHeads);
}

TEST_F(SpiderCharts, OneGroupRunsAllRound)
{
    BuiltChart chart;
    ASSERT_EQ(BuildSpider(chart, Values(4, 1), kSpiderArrows, {"G::a", "b", "c", "d"}), noErr);
    const std::vector<ElementRec> arcs = chart.ElementsOf(-kSpiderPartGroupArcs);
    ASSERT_EQ(arcs.size(), 1u);
    // A single group begins and ends at the same boundary, so its arc must cover the full 360
    // degrees, or 92160 in units of 1/256 degree, and not collapse to nothing. Both ends are
    // rounded, hence the tolerance of 2.
    EXPECT_NEAR(arcs[0].typeData[kArcEndAngle] - arcs[0].typeData[kArcStartAngle], 360 * 256, 2);
    const std::vector<ElementRec> heads = chart.ElementsOf(-kSpiderPartGroupHeads);
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(heads[0].defRect.bottom, heads[1].defRect.bottom) << "both heads end at the one boundary";
    EXPECT_EQ(heads[0].defRect.right, heads[1].defRect.right);
}

TEST_F(SpiderCharts, NoMaxLabelsPutsNamesJustOutsideTheInnerSquare)
{
    // The category labels of a chart built with and without the axis-end values.
    auto names = [](int16_t flags, size_t maxLabels) {
        // Assertions that stop a test need a function returning void, so this lambda uses the
        // non-fatal kind. The elements are returned by value and outlive the chart, which is
        // destroyed on return.
        BuiltChart chart;
        EXPECT_EQ(BuildSpider(chart, Values(4, 1), flags), noErr);
        EXPECT_EQ(chart.ElementsOf(-kSpiderPartMaxLabels).size(), maxLabels);
        return chart.ElementsOf(-kSpiderPartCategoryLabels);
    };
    const std::vector<ElementRec> far = names(0, 4);
    const std::vector<ElementRec> near = names(kSpiderNoMaxLabels, 0);
    ASSERT_EQ(near.size(), 4u);
    ASSERT_EQ(far.size(), 4u);
    // Category 1 sits above the top of the frame, further out when the end values come first.
    EXPECT_LT(near[0].bounds.bottom, DefaultPlotFrame.top);
    // There are 256 units to a point, so the name's lower edge must be less than 8 points above
    // the frame. Smaller vertical values are higher up, so the next check says that the name moves
    // outwards when an axis-end value stands between.
    EXPECT_GT(near[0].bounds.bottom, DefaultPlotFrame.top - 2 * 1024);
    EXPECT_LT(far[0].bounds.bottom, near[0].bounds.bottom);
}

TEST_F(SpiderCharts, CategoryNamesForOtherCallers)
{
    struct Case {
        std::vector<SheetCell> names;
        std::vector<std::string> expected;
    };
    // An empty cell gets the word "Category" with its number, but a label that ends with its
    // separator keeps an empty name and does not fall back to that word. A numeric cell is turned
    // into text, so 7 becomes "7".
    const Case cases[] = {
        {{"A::x", "y", "B::z"}, {"x", "y", "z"}},
        {{SheetCell(), SheetCell(), SheetCell()}, {"Category 1", "Category 2", "Category 3"}},
        {{"a::", 7, "::"}, {"", "7", ""}},
    };
    for (const Case& c : cases) {
        BuiltChart chart;
        ASSERT_EQ(BuildSpider(chart, Values(3, 1), kSpiderArrows, c.names), noErr);
        ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
        int16_t count = -1;
        // The handle holds the names one after another, each ended by a zero byte: x, y and z take
        // 6 bytes. The caller has to dispose of it, and likewise of the one from SpiderCat, whose
        // category number counts from 1.
        Handle all = SpiderCats(&count);
        ASSERT_TRUE(all);
        EXPECT_EQ(count, 3);
        std::vector<std::string> names;
        // The walk is bounded by the handle's size, not by an empty string, because an empty name
        // is a valid entry and is just one zero byte.
        for (const char* p = *all; p < *all + GetHandleSize(all); p += std::strlen(p) + 1)
            names.emplace_back(p);
        DisposeHandle(all);
        EXPECT_EQ(names, c.expected);
        Handle one = SpiderCat(2);
        ASSERT_TRUE(one);
        EXPECT_EQ(std::string(*one), c.expected[1]);
        DisposeHandle(one);
    }
}

TEST_F(SpiderCharts, SeparatorSearches)
{
    struct Case {
        const char* text;
        const char* name;
        const char* group;
        bool starts;
    };
    // The name is what follows the last separator and the group is what precedes the first, so
    // "A::B::c" gives "c" and "A". Without a separator both searches return the whole text and no
    // group starts; a single colon inside a text, as in "x:y", does not count.
    const Case cases[] = {
        {"A::x", "x", "A", true},   {"y", "y", "y", false},       {"A::B::c", "c", "A", true},
        {"::", "", "", true},        {"x:y", "x:y", "x:y", false},    {"", "", "", false},
        {"a:", "", "a", true},   // a separator cut by the text's end still counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CellValueRec cell{};
        cell.flags = kCellText;
        std::strcpy(cell.text, c.text);
        std::vector<SpiderGroupRec> groups;
        char out[256] = {};
        // One call does two jobs: it writes the category's name into the buffer and adds a group
        // record if the text holds a separator. The last argument is the category number that
        // becomes the group's firstCategory, here 4.
        CatLabelInBuff("::", out, 0, &cell, &groups, 4);
        EXPECT_STREQ(out, c.name);
        ASSERT_EQ(groups.size(), c.starts ? 1u : 0u);
        if (c.starts) {
            EXPECT_EQ(groups[0].firstCategory, 4);
        }
        GroupLabelInBuff("::", out, c.text);
        EXPECT_STREQ(out, c.group);
    }
    CellValueRec cell{};
    cell.flags = kCellText;
    std::strcpy(cell.text, "A::x");
    std::vector<SpiderGroupRec> groups;
    char out[256] = {};
    CatLabelInBuff("", out, 0, &cell, &groups, 1);
    EXPECT_STREQ(out, "A::x") << "an empty separator makes no groups";
    EXPECT_TRUE(groups.empty());
    EXPECT_EQ(StringsStartSame("", ""), 0);
    // An empty first string gives 1 against a non-empty second one but 0 against another empty
    // one, so two empty strings do not count as a match.
    EXPECT_EQ(StringsStartSame("", "a"), 1);
}

TEST_F(SpiderCharts, LabelEdgesAndRadialMoves)
{
    const LargePointRec c{0, 0};
    struct Case { LargePointRec anchor; int16_t edge; };
    // The anchor's larger distance from the centre picks the edge: 0 above, 1 left, 2 below, 3
    // right. On an exact diagonal the side wins, so (-2560, 2560) gives 3, while twice as much
    // height as width, as in (-5120, 2560), gives 0.
    const Case cases[] = {
        {{-2560, 0}, 0},    {{2560, 0}, 2},     {{0, 2560}, 3},    {{0, -2560}, 1},
        {{-2560, 2560}, 3}, {{2560, -2560}, 1}, {{-5120, 2560}, 0}, {{5120, 2560}, 2},
    };
    for (const Case& k : cases)
        EXPECT_EQ(SetPieValueEdge(k.anchor, c, 25600, 25600), k.edge) << +k.anchor.v << "," << +k.anchor.h;
    // Indexed by edge. Edge 4 lies outside the four that SetPieValueEdge is seen to return and
    // stands for any unknown edge, which must give direction 0.
    const int16_t directions[] = {1, 3, 2, 4, 0};
    for (int16_t edge = 0; edge < 5; ++edge)
        EXPECT_EQ(ValueEdgeToDirection(edge), directions[edge]);

    const LargeRectRec frame{0, 0, 25600, 25600};   // centre (12800, 12800)
    // RadIncrLPoint adds to the distance from the centre along the same ray: 30 points to the
    // right plus 10 makes 40, and the height does not change.
    LargePointRec p{12800, 12800 + 30 * 256};
    RadIncrLPoint(&p, &frame, 10 * 256);
    EXPECT_EQ(p.h, 12800 + 40 * 256);
    EXPECT_EQ(p.v, 12800);
    // RadOffsetLPoint sets the distance instead of adding to it. The point is 3 up and 4 to the
    // right, so 5 from the centre; at a distance of 50 both parts grow tenfold, to 30 and 40.
    p = LargePointRec{12800 - 3 * 256, 12800 + 4 * 256};
    RadOffsetLPoint(&p, &frame, 50 * 256);
    EXPECT_EQ(p.v, 12800 - 30 * 256);
    EXPECT_EQ(p.h, 12800 + 40 * 256);
    p = LargePointRec{12800, 12800};
    // A point on the centre has no direction to move in and a distance of zero, so it has to be
    // left alone.
    RadIncrLPoint(&p, &frame, 2560);
    EXPECT_EQ(p.v, 12800) << "a point on the centre stays there";
    // The square is 9 * 10^18, which still fits a signed 64-bit integer, and the root itself is
    // too large for a signed 32-bit one, so both the argument and the result need the wide type.
    EXPECT_EQ(WideSqrt(int64_t(3000000000) * 3000000000), 3000000000) << "squares past 32 bits";
}

TEST_F(SpiderCharts, DefaultRecords)
{
    BuiltChart chart;
    ASSERT_EQ(BuildSpider(chart, Values(3, 1)), noErr);
    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    SpiderOptionsRec options{};
    FormatRequestRec request{};
    request.partId = kPartSpiderOptions;
    request.buffer = &options;
    request.size = sizeof options;
    // DefaultSpiderParts fills the caller's buffer according to the part number in the request. It
    // is called directly here, so what comes back is the built-in record and not the one
    // BuildSpider stored in this chart.
    ASSERT_EQ(DefaultSpiderParts(&request), noErr);
    EXPECT_EQ(options.flags, kSpiderArrows);
    EXPECT_EQ(+options.groupTickHalfLength, 1280);
    EXPECT_EQ(+options.labelGap, 768);
    GraphicElement heads{};
    // The request is cleared before it is used again, so that no field set for the previous part,
    // such as the series, carries over.
    request = FormatRequestRec{};
    request.partId = -kSpiderPartGroupHeads;
    request.buffer = &heads;
    request.size = sizeof heads;
    ASSERT_EQ(DefaultSpiderParts(&request), noErr);
    EXPECT_EQ(heads.fillColor, heads.lineColor);
    EXPECT_EQ(heads.firstShapeSize, 4);
    EXPECT_EQ(heads.secondShapeSize, 8);
    ShowValuesRec values{};
    request = FormatRequestRec{};
    request.partId = kSpiderPartValueLabels;
    request.buffer = &values;
    request.size = sizeof values;
    ASSERT_EQ(DefaultSpiderParts(&request), noErr);
    EXPECT_EQ(values.position, 1);
    EXPECT_EQ(+values.rotation, 1);
    GridTickRec tick{};
    request = FormatRequestRec{};
    request.partId = -kPartGridTick5;
    request.series = 2;
    request.buffer = &tick;
    request.size = sizeof tick;
    ASSERT_EQ(DefaultSpiderParts(&request), noErr);
    EXPECT_EQ(+tick.style, 2u);
    EXPECT_EQ(+tick.graphic.penWidth, 128);
}

TEST_F(SpiderCharts, DataOnlyBuildsNoFrame)
{
    BuiltChart chart;
    chart.Prepare(kSpider, Values(4, 2));
    test_support::ChangeGeneral(chart, kGeneralFlagDataOnly | kGeneralFlagPlotBack);
    // Both kinds of grid are switched on in the options, so their absence afterwards shows that
    // kGeneralFlagDataOnly overrides the spider options.
    StoreOptions(chart, kSpiderArrows | kSpiderCategoryGrids | kSpiderRadiusMajorGrids);
    ASSERT_EQ(test_support::BuildPrepared(chart), noErr);
    // Besides the axes, grids and ticks, no element may have a part number from -222 to -216. The
    // data and the background do remain: the checks below expect one back plane and, for two
    // series, two areas and two outlines.
    for (const ElementRec& e : chart.Elements())
        EXPECT_TRUE(e.partId != -kPartAxis && e.partId != -kPartGridTick3 && e.partId != -kPartGridTick5 &&
                    (e.partId > -216 || e.partId < -222))
            << e.partId;
    EXPECT_EQ(chart.ElementsOf(-kPartBackPlane2).size(), 1u);
    EXPECT_EQ(chart.ElementsOf(-kPartArea24).size(), 4u);
}

TEST_F(SpiderCharts, CounterClockwiseGroupArcsRunFromTheLargerAngle)
{
    BuiltChart chart;
    ASSERT_EQ(BuildSpider(chart, Values(4, 1), kSpiderArrows | kSpiderCounterClockwise, {"A::a", "b", "B::c", "d"}),
              noErr);
    std::vector<ElementRec> arcs = chart.ElementsOf(-kSpiderPartGroupArcs);
    ASSERT_EQ(arcs.size(), 2u);
    std::sort(arcs.begin(), arcs.end(), [](const ElementRec& a, const ElementRec& b) {
        return a.category < b.category;
    });
    // 90 degrees per category, counter-clockwise: group A from +45 to -135 degrees, B from -135 to -315.
    EXPECT_NEAR(arcs[0].typeData[kArcStartAngle], 45 * 256, 1);
    EXPECT_NEAR(arcs[0].typeData[kArcEndAngle], -135 * 256, 1);
    EXPECT_NEAR(arcs[1].typeData[kArcStartAngle], -135 * 256, 1);
    EXPECT_NEAR(arcs[1].typeData[kArcEndAngle], -315 * 256, 1);
    // The arc covers the sweep between its angles: group A's bounds reach the left of the circle, not the
    // right.
    const LargePointRec centre = Centre();
    // Group A's arc passes -90 degrees, the leftmost point of the circle, so its bounds must reach
    // that far, with 2 units for rounding. Its rightmost point is its start at +45 degrees, about
    // 0.71 of the radius from the centre, so the right bound must stay clear of the full radius.
    EXPECT_LT(arcs[0].bounds.left, centre.h - arcs[0].typeData[kArcHRadius] + 2);
    EXPECT_LT(arcs[0].bounds.right, centre.h + arcs[0].typeData[kArcHRadius] - 256);
}

TEST_F(SpiderCharts, ValueLabelsAtEveryDataPoint)
{
    BuiltChart chart;
    Rows values = {{3.0, 4.0}, {SheetCell(), 6.0}, {7.0, 8.0}};
    chart.Prepare(kSpider, values);
    StoreOptions(chart, kSpiderArrows);
    ShowValuesRec labels{};
    // The prepared chart has no stored record for value labels, so the default one is fetched,
    // changed and stored before the build. Starting from the default keeps its other fields valid.
    ASSERT_EQ(GetListItem(chart.record.formatList, 0, kSpiderPartValueLabels, &labels, sizeof labels), kListNoItem);
    FormatRequestRec request{};
    request.partId = kSpiderPartValueLabels;
    request.buffer = &labels;
    request.size = sizeof labels;
    ASSERT_EQ(DefaultSpiderParts(&request), noErr);
    // The default position is 1, with which CategoryNamesAndGroups finds no value labels; this
    // other position makes the chart build them.
    labels.position = 6;
    test_support::StoreBefore(chart, kSpiderPartValueLabels, 0, labels);
    ASSERT_EQ(test_support::BuildPrepared(chart), noErr);
    std::vector<std::string> texts;
    for (const ElementRec& e : chart.ElementsOf(-kSpiderPartValueLabels))
        texts.push_back(std::to_string(e.series) + ":" + std::to_string(e.category) + "=" + Text(chart.table, e));
    // Numbers carry the label's end-of-number code; a missing value gets an empty label.
    EXPECT_EQ(texts, (std::vector<std::string>{"1:1=3|=", "1:2=", "1:3=7|=", "2:1=4|=", "2:2=6|=", "2:3=8|="}));
}

TEST_F(SpiderCharts, AxisRecordsPastTheDataGetNoTicks)
{
    BuiltChart chart;
    ASSERT_EQ(BuildSpider(chart, Values(6, 1)), noErr);
    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    // A record left from data with more categories, whose manual step would need millions of ticks.
    AxisRec stale{};
    // The record of axis 1 serves as a valid base, so that the range and the step are what make
    // the copy extreme: 1e9 in steps of 1e-3 would be about 10^12 ticks.
    ASSERT_LE(GetFormat(-kPartAxis, 1, 0, &stale, sizeof stale), 0);
    stale.flags = kAxisFlagValue;
    stale.omega.value = 1e9;
    stale.majorStep.value = 1e-3;
    // Key 9 lies past the sheet's six categories. The rebuild has to take the number of axes from
    // the data; if it went by the records in the list, it would try to make these ticks.
    ASSERT_LE(SetFormat(-kPartAxis, 9, 0, &stale, sizeof stale), 0);
    ASSERT_EQ(chart.Rebuild(), noErr);
    std::vector<int16_t> ticked;
    for (const ElementRec& e : chart.ElementsOf(-kPartGridTick5))
        ticked.push_back(e.series);
    EXPECT_EQ(ticked, (std::vector<int16_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(SpiderCharts, TheBuilderAloneMakesWhatTheBuildMade)
{
    BuiltChart chart;
    Rows values = Values(6, 2);
    values[1][0] = SheetCell();
    values[5][1] = SheetCell();
    ASSERT_EQ(BuildSpider(chart, values, kSpiderArrows | kSpiderCategoryGrids | kSpiderRadiusMajorGrids,
                          {"A::a", "b", "c", "B::d", "e", "f"}),
              noErr);
    // Elements are counted by part and series, so the two builds are compared by what they
    // contain, without regard to order or position.
    std::map<std::pair<int, int>, int> made;
    for (const ElementRec& e : chart.Elements())
        ++made[{e.partId, e.series}];
    // These two counts make sure the first build really has data and groups to compare: series 1
    // gives an area and an outline, and two groups give four arrow heads.
    ASSERT_EQ((made[{-kPartArea24, 1}]), 2);
    ASSERT_EQ((made[{-kSpiderPartGroupHeads, 1}]), 4);

    // From here the test does by hand what the builder relies on: current format globals, a tick
    // list, a fresh element table with an open polygon list, and the globals that name the table.
    // The builder takes no arguments, so all of this must be in place before the call.
    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    ASSERT_EQ(SetTickList(), noErr);
    (*chart.table)->polyList = EndPolyList();
    (*chart.table)->listsOwned = 1;
    DeleteATable(DocWindow{}, chart.table, 0);
    // Success is 1 here, unlike the calls that return noErr.
    ASSERT_EQ(MakeNewElemTable(&chart.table, 0), 1);
    (*chart.table)->polyList = StartPolyList();
    theEHH = chart.table;
    theFirstTime = 1;
    EXPECT_EQ(BuildFunctions[kSpider](), noErr);
    // The test made this tick list, so it also disposes of it; clearing the global keeps later
    // code from using a handle that is gone.
    DisposeHandle(theTickList);
    theTickList = nullptr;
    std::map<std::pair<int, int>, int> alone;
    for (const ElementRec& e : chart.Elements())
        ++alone[{e.partId, e.series}];
    // The builder makes everything but the legend, which the chart build adds.
    for (const auto& [key, count] : made) {
        const bool legend = (key.first >= -40 && key.first <= -38) || key.first == -46 || key.first == 41;
        if (!legend) {
            // Looking up a key that the lone builder did not produce yields a count of 0, so a
            // part that it left out shows up as a mismatch.
            EXPECT_EQ(alone[key], count) << "part " << key.first << " series " << key.second;
        }
    }
}

TEST_F(SpiderCharts, SymbolsSitOnTheirValues)
{
    BuiltChart chart;
    const Rows values = {{3.0, 5.0}, {4.0, SheetCell()}, {6.0, 2.0}, {5.0, 1.0}};
    ASSERT_EQ(BuildSpider(chart, values), noErr);
    ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
    int placed = 0;
    for (const ElementRec& e : chart.ElementsOf(-kPartSymbol21)) {
        ASSERT_EQ(e.type, kDrawingTypeFSymbol);
        ASSERT_TRUE(e.data);
        // The symbol set's data: a header, then one FastSymbolRec per symbol.
        for (int32_t at = kFastSymbolHeaderSize; at + int32_t(sizeof(FastSymbolRec)) <= GetHandleSize(e.data);
             at += int32_t(sizeof(FastSymbolRec))) {
            FastSymbolRec symbol{};
            std::memcpy(&symbol, *e.data + at, sizeof symbol);
            const int16_t category = symbol.point;
            ASSERT_GE(category, 1);
            const SheetCell& cell = values[size_t(category - 1)][size_t(e.series - 1)];
            // The record names its category from 1, which together with the element's series leads
            // back to the sheet cell. That cell must hold a number, so a symbol for the missing
            // value of series 2 in category 2 fails here.
            ASSERT_EQ(cell.kind, SheetCell::kNumber);
            const LargePointRec p = P(category, cell.number, kSpiderArrows);
            EXPECT_NEAR(+symbol.centre.v, p.v, 1) << e.series << ":" << category;
            EXPECT_NEAR(+symbol.centre.h, p.h, 1) << e.series << ":" << category;
            ++placed;
        }
    }
    // Four categories of two series make eight cells, and one of them is empty.
    EXPECT_EQ(placed, 7) << "one symbol per usable value";
}

// ---- Damaged format lists -------------------------------------------------------------------------------

TEST_F(SpiderCharts, DamagedSpiderPartsEndWithAStatus)
{
    constexpr int16_t kParts[] = {74, 150, 172, 216, 217, 218, 219, 220, 221, 222, 242};
    // Forty fixed seeds make the runs repeatable with the same standard library, and the trace
    // names the seed of a failing run. All random choices come from one generator, so adding or
    // moving a draw changes every choice after it.
    for (uint32_t seed = 4100; seed < 4140; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const int categories = std::uniform_int_distribution<int>(1, 8)(rng);
        const int series = std::uniform_int_distribution<int>(1, 3)(rng);
        Rows values(static_cast<size_t>(categories));
        std::vector<SheetCell> names;
        for (int c = 0; c < categories; ++c) {
            // About one cell in five is missing; the others run from -20 to 79, so negative values
            // are covered too. About one label in three starts a group.
            for (int s = 0; s < series; ++s)
                values[size_t(c)].push_back(rng() % 5 == 0 ? SheetCell() : SheetCell(double(rng() % 100) - 20));
            names.push_back(rng() % 3 == 0 ? SheetCell(("G" + std::to_string(c) + "::n").c_str()) : SheetCell("n"));
        }
        BuiltChart chart;
        // The low eleven bits of the options are random, and the chart must still build without
        // error before any damage is done, so that trouble after this point comes from the damaged
        // records.
        ASSERT_EQ(BuildSpider(chart, values, int16_t(rng() & 0x7FF), names), noErr) << "the undamaged chart";
        ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
        Handle list = theFormatList;
        for (int16_t part : kParts) {
            // About a third of the parts are left alone in each run, so damaged records also meet
            // intact ones.
            if (rng() % 3 == 0)
                continue;
            // The length is random as well as the content, so a record can be shorter or longer
            // than the code expects.
            std::vector<uint8_t> bytes(std::uniform_int_distribution<int>(1, 90)(rng));
            for (uint8_t& b : bytes)
                b = uint8_t(rng());
            if (rng() % 2 == 0) {
                SetListItem(list, 0, part, bytes.data(), int32_t(bytes.size()));
            } else {
                // A part number is a single record in the top-level list, while its negative is a
                // sublist with items by key. Half of the damage goes into each form; the sublist
                // is created when absent, and the part is skipped if that returns 0.
                const int16_t sub = int16_t(-part);
                if (GetItemOffset(list, 0, sub) == 0 && NewListItem(list, 0, kListKindBS, sub) == 0)
                    continue;
                const int16_t key = int16_t(std::uniform_int_distribution<int>(0, 4)(rng));
                SetListItem(list, GetItemOffset(list, 0, sub), key, bytes.data(), int32_t(bytes.size()));
            }
        }
        chart.Rebuild();   // any status: the build must return
        EXPECT_FALSE(theTickList) << "the build's tick list is gone whatever the status";
    }
}

// ---- Drawn ----------------------------------------------------------------------------------------------

TEST_F(SpiderCharts, DrawnWithGroupsToPngAndPdf)
{
    BuiltChart chart;
    ASSERT_TRUE(chart.book.UseApplicationColors()) << "a new document's colours";
    Rows values = Values(6, 2);
    values[2][0] = SheetCell();
    values[4][1] = SheetCell();
    // BuildSpider is not used here, because the background flag and the plot frame must be set
    // after Prepare and before the build. The empty cells at categories 3 and 5 put gaps in both
    // outlines, which kSpiderBreakAtMissing leaves open.
    chart.Prepare(kSpider, values);
    NameCategories(chart, values, {"Fruit::Apple", "Pear", "Plum", "Veg::Leek", "Kale", "Bean"});
    test_support::ChangeGeneral(chart, kGeneralFlagPlotBack);
    StoreOptions(chart, kSpiderArrows | kSpiderCategoryGrids | kSpiderRadiusMajorGrids | kSpiderBreakAtMissing);
    // A 160-point plot frame in the middle of the 400 x 300 window leaves room for the rings of labels.
    chart.record.plotFrame = LargeRectRec{70 * 256, 120 * 256, 230 * 256, 280 * 256};
    ASSERT_EQ(test_support::BuildPrepared(chart), noErr);

    test_support::ScratchFolder folder;
    const std::string png = folder.Path("spider.png"), pdf = folder.Path("spider.pdf");
    ASSERT_TRUE(render_support::RenderTableToPNG(chart.window.window, chart.table, render_support::DrawPath::Quartz,
                                                 png));
    render_support::Picture picture;
    ASSERT_TRUE(render_support::ReadPNG(png, &picture));
    const auto result = render_support::CompareWithGolden(picture, "tests/chart/golden/spider.png");
    EXPECT_TRUE(result.matches) << result.message;
    // The check needs the rendered picture as well as the table, since it judges each text against
    // what was drawn behind it; an empty result means that no text was found unreadable.
    EXPECT_EQ(render_support::UnreadableTexts(chart.window.window, chart.table, picture), "")
        << "every text stands out from what it is drawn on";

    ASSERT_EQ(render_support::RenderTableToPDF(chart.window.window, chart.table, pdf), noErr);
    std::vector<render_support::PdfPage> pages;
    ASSERT_TRUE(render_support::ReadPdf(pdf, &pages));
    ASSERT_EQ(pages.size(), 1u);
    // The names are read back from the PDF as text. "Fruit::Apple" must appear as two separate
    // labels, Fruit and Apple, which is also why the separator may not occur anywhere on the page.
    for (const char* text : {"Apple", "Pear", "Plum", "Leek", "Kale", "Bean", "Fruit", "Veg"})
        EXPECT_NE(pages[0].text.find(text), std::string::npos) << text << " in:\n" << pages[0].text;
    EXPECT_EQ(pages[0].text.find("::"), std::string::npos) << "no separator is shown";
}

}  // namespace
