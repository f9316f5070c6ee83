// ChartClassesTest.cpp - the element classes beside the two-dimensional chart: placeholders and linked
// pairs, the multi-chart's sub-chart frames and bounds, and the three-dimensional options behind the axis
// drags.
#include "chart/engine/ChartGlobals.h"
#include "chart/derived/ProcessData.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/PlotFrames.h"
#include "chart/objects/AxisDrags.h"
#include "chart/objects/Chart3D.h"
#include "chart/objects/ChartClass.h"
#include "chart/objects/LinkedCharts.h"
#include "chart/objects/ChartUpdate.h"
#include "chart/objects/Gather.h"
#include "chart/objects/MultiChart.h"
#include "chart/objects/PlotFrames.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "framework/ClassMessages.h"
#include "document/notebook/Undo.h"
#include "framework/WindowState.h"
#include "tests/chart/objects/ChartDocument.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/GestureScript.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/render/ElementRender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>
#include <vector>

namespace {

using test_support::ChartFixture;
using test_support::NotebookFixture;
using test_support::WindowFixture;

// Drawing coordinates are kept in 1/256 point, so 10 points is 2560. Multiplying by this constant
// lets the tests state their rectangles in whole points.
constexpr int32_t kPt = 256;

// An element table with elements made one by one.
struct Table {
    Table() { EXPECT_EQ(MakeNewElemTable(&table, 0), 1); }
    // Deletes the table along with its owner. A table that was also hung in another element's
    // subTable has two holders, so the tests set that subTable back to an empty handle before the
    // scope ends.
    ~Table() { DeleteATable(DocWindow{}, table, 0); }
    // Makes an element and fills in the fields the tests depend on. The partner goes into partId
    // and the chart id into series. The flags are or-ed in, so whatever NewElement set stays, and
    // bounds and defRect start out equal. Without a rectangle both are all zero. The result is the
    // index, which the tests keep instead of a pointer.
    int16_t Add(int16_t type, uint32_t flags, int16_t partner, int16_t chartId, LargeRectRec bounds = {})
    {
        const int16_t i = NewElement(DocWindow{}, table);
        ElementRec* e = ElementAt(table, i);
        e->type = type;
        e->flags |= flags;
        e->partId = partner;
        e->series = chartId;
        e->bounds = e->defRect = bounds;
        return i;
    }
    // Looks the element up afresh at each call, so a test can add more elements and still reach an
    // earlier one by its index.
    ElementRec& At(int16_t i) const { return *ElementAt(table, i); }
    ElementTableHandle table;
};

// Three linked charts are set up: partner 5 on the page, partner 5 inside a group, and partner 6
// inside the same group. Unlinking 5 from the page table has to clear the first two and leave the
// third.
TEST(LinkedCharts, UnlinkingReachesAPartnerInsideAGroupAndTheSearchFindsIt)
{
    WindowFixture window;
    Table page;
    const int16_t linked = page.Add(kDrawingTypeChart, kElemFlagLinked, 5, 9);
    Table members;
    const int16_t grouped = members.Add(kDrawingTypeChart, kElemFlagLinked, 5, 11);
    const int16_t other = members.Add(kDrawingTypeChart, kElemFlagLinked, 6, 12);
    // The group element is the only way from the page to the member table, so finding chart 11 or
    // clearing its link proves that the walk goes down into subTable.
    const int16_t group = page.Add(kDrawingTypeGroup, kElemFlagGroupTable | kElemFlagSubTable, 0, 0);
    page.At(group).subTable = members.table;

    // FindAttachedChart is given a window and no table, so the page has to be installed as the
    // window's drawing first. It is taken out again at the end because page is destroyed before
    // window.
    window.State().classData = page.table;
    LinkedChartRec found{};
    ASSERT_EQ(FindAttachedChart(window.window, 11, &found), 1);
    EXPECT_EQ(found.table, Handle(members.table)) << "the group's member table holds it";
    EXPECT_EQ(found.elementIndex, grouped);
    // No element has 99 in its series field, on the page or in the group, so the search answers 0.
    EXPECT_EQ(FindAttachedChart(window.window, 99, &found), 0);

    // DontUnlink is a global. It has to go back to 0 both for the second call to work and so that
    // later tests do not inherit it.
    DontUnlink = 1;
    UnlinkTables(window.window, page.table, 5);
    EXPECT_TRUE(page.At(linked).flags & kElemFlagLinked) << "nothing while unlinking is held off";
    DontUnlink = 0;
    UnlinkTables(window.window, page.table, 5);
    // Both the flag and the partner id have to go, on the page's element as well as on the grouped
    // one.
    for (ElementRec* e : {&page.At(linked), &members.At(grouped)}) {
        EXPECT_FALSE(e->flags & kElemFlagLinked);
        EXPECT_EQ(e->partId, 0);
    }
    EXPECT_TRUE(members.At(other).flags & kElemFlagLinked) << "a link to another chart stays";
    page.At(group).subTable = Handle();   // the member table is the fixture's
    window.State().classData = Handle();
}

TEST(LinkedCharts, APlaceholderDrawsACrossedBoxOrThroughQuickDrawWithTheFlagASolidOne)
{
    // The window is 200 high and 300 wide, which leaves room for the whole box of 100 by 200
    // points that starts 20 points in from the top left.
    WindowFixture window{0, Rect{40, 40, 240, 340}};
    Table page;
    const LargeRectRec box{20 * kPt, 20 * kPt, 120 * kPt, 220 * kPt};
    const int16_t i = page.Add(kDrawingTypeUnChart, 0, 0, 3, box);
    // Add leaves the class procedure alone, so it is set here to have the table's drawing go
    // through UnChartClass.
    page.At(i).classProc = ProcedureID(UnChartClass);
    window.State().classData = page.table;
    Point inside{};
    // The box is 100 points high and 200 wide, so 10 points down its diagonals cross at 20 and 180
    // points from the left. At 40 points across, the sample lies 20 points from the nearer one and
    // is black only if the box is filled.
    LargeToLocal(window.window, box.top + 10 * kPt, box.left + 40 * kPt, &inside);   // off both diagonals
    using render_support::DrawPath;
    struct Case {
        DrawPath path;
        uint32_t flags;
        bool filled;
    };
    // The flag alone does not give a solid box: the same flag is tried under QuickDraw, where the
    // fill is expected, and under Quartz, where it is not.
    for (const Case& c : {Case{DrawPath::QuickDraw, 0, false}, Case{DrawPath::QuickDraw, kElemFlagHitDrawing, true},
                          Case{DrawPath::Quartz, kElemFlagHitDrawing, false}}) {
        // Assigned and not or-ed, so the flag of one case does not carry over into the next.
        page.At(i).flags = c.flags;
        const auto picture = render_support::RenderTable(window.window, page.table, c.path);
        // Guards the pixel reads below: a picture narrower than the sample's column ends the test
        // here.
        ASSERT_GT(picture.width, inside.h);
        // A pixel value of 0 is black, so the comparison is true for a filled box and false for an
        // empty one.
        EXPECT_EQ(picture.RGB(inside.h, inside.v) == 0, c.filled) << int(c.path) << " " << c.flags;
        Point corner{};
        LargeToLocal(window.window, box.top, box.left, &corner);
        // Reads one pixel in from the corner, where the outline and a diagonal meet. Only the low
        // byte is looked at, and anything below full intensity there counts as ink, so a softened
        // edge passes too.
        EXPECT_NE(picture.RGB(corner.h + 1, corner.v + 1) & 0xFF, 0xFF) << "the box's outline or its diagonal";
    }
    window.State().classData = Handle();
}

// A document whose chart list and gather list take multi-charts and their sub-charts.
struct MultiChartDoc {
    // The order of the members matters: the notebook is built on the window and the charts on the
    // notebook. They are destroyed in the reverse order, each before the one it refers to.
    WindowFixture window;
    NotebookFixture book{window};
    ChartFixture charts{book};
};

// CalcDisplayRect turns the multi-chart's frame into a sub-chart's frame in place, from the
// sub-chart's position and the id of the one before it. A frame wider than it is high is split
// left and right, a higher one top and bottom.
TEST(MultiCharts, SubChartFramesShareTheFrameSideBySideOrOneAboveTheOther)
{
    MultiChartDoc doc;
    const LargeRectRec wide{0, 0, 216 * kPt, 432 * kPt};   // 6 x 3 inches
    // Chart 4 stands in for the sub-chart already laid out. Its width of 196 points is what the
    // second frame has to take over.
    doc.charts.AddChart(4, LargeRectRec{0, 0, 216 * kPt, 196 * kPt});
    LargeRectRec first = wide, second = wide, third = wide;
    ASSERT_EQ(CalcDisplayRect(&first, 1, 0), noErr);
    ASSERT_EQ(CalcDisplayRect(&second, 2, 4), noErr);
    // A third position is accepted without an error but gets no share: the rectangle comes back as
    // it went in.
    ASSERT_EQ(CalcDisplayRect(&third, 3, 4), noErr);
    // The frame is 432 points wide with its middle at 216, so the first sub-chart ends at 196. The
    // second starts at 248 and, being 196 wide, ends at 444.
    EXPECT_EQ(first.right, 216 * kPt - 20 * kPt) << "the first ends 20 points left of the middle";
    EXPECT_EQ(second.left, 216 * kPt + 32 * kPt) << "the second starts 32 points right of it";
    EXPECT_EQ(second.right - second.left, 196 * kPt) << "as wide as the sub-chart before it";
    EXPECT_TRUE(EqualLargeRect(&third, &wide));

    const LargeRectRec tall{0, 0, 432 * kPt, 216 * kPt};
    doc.charts.AddChart(5, LargeRectRec{0, 0, 180 * kPt, 216 * kPt});
    // Both rectangles have to be reset, since the calls above overwrote them with their results.
    first = second = tall;
    CalcDisplayRect(&first, 1, 0);
    CalcDisplayRect(&second, 2, 5);
    // With the middle at 216 the first frame ends at 188. The second runs from 236 to 416, its
    // height of 180 taken from chart 5.
    EXPECT_EQ(first.bottom, 216 * kPt - 28 * kPt);
    EXPECT_EQ(second.top, 216 * kPt + 20 * kPt);
    EXPECT_EQ(second.bottom - second.top, 180 * kPt);

    // Chart 77 was not added, so the second position has nothing to take its size from. The call
    // has to report an error and leave the caller's rectangle untouched.
    LargeRectRec missing = wide;
    EXPECT_NE(CalcDisplayRect(&missing, 2, 77), noErr) << "no previous sub-chart";
    EXPECT_TRUE(EqualLargeRect(&missing, &wide));
}

TEST(MultiCharts, RefittingTwiceGivesTheSameBoundsTheMarginAddedToTheUnion)
{
    MultiChartDoc doc;
    Table page;
    Table subs;
    subs.Add(kDrawingTypeChart, 0, 0, 21, LargeRectRec{100 * kPt, 100 * kPt, 200 * kPt, 200 * kPt});
    subs.Add(kDrawingTypeChart, 0, 0, 22, LargeRectRec{150 * kPt, 250 * kPt, 300 * kPt, 400 * kPt});
    // The multi-chart starts with all-zero bounds. If the refit merged the old bounds into the
    // union, the result would reach up to 0, 0 and miss the expected rectangle.
    const int16_t multi = page.Add(kDrawingTypeMultiChart, kElemFlagGroupTable | kElemFlagSubTable, 0, 20);
    page.At(multi).subTable = subs.table;
    // Ties chart id 20 to its element on the page by table and index, and marks it as a
    // multi-chart.
    ChartDataRec record{};
    record.chartId = 20;
    record.generalFlags = kGeneralFlagMultiChart;
    record.elementTable = page.table;
    record.elementIndex = multi;
    doc.charts.AddData(record);
    // The union of the two sub-charts is 100, 100, 300, 400 in points, and a margin of 10 on each
    // side makes it 90, 90, 310, 410.
    const LargeRectRec want{90 * kPt, 90 * kPt, 310 * kPt, 410 * kPt};
    // The second pass shows that the margin is added to the sub-charts' union and not to the
    // previous result, which would have grown to 80, 80, 320, 420.
    for (int pass = 0; pass < 2; ++pass) {
        UpdateMultiChartBounds(doc.window.window, page.table, multi);
        EXPECT_TRUE(EqualLargeRect(&page.At(multi).bounds, &want)) << "pass " << pass;
        EXPECT_TRUE(EqualLargeRect(&page.At(multi).defRect, &want));
    }
    page.At(multi).subTable = Handle();
}

// Builds the parts of multi-chart 50 from three items and follows the links in both directions:
// from the multi-chart's items to the new ids, and from each new chart back to 50.
TEST(MultiCharts, AMultiChartIsBuiltWithOneSubChartPerItemLinkedBothWays)
{
    MultiChartDoc doc;
    doc.book.UseGreyColors();
    doc.book.BuildColorTable();
    doc.charts.SetSeriesSheet({{1, 2}, {3, 4}, {5, 6}});
    doc.charts.AddDataChart(50, 2, kGeneralFlagMultiChart, 2, 3);
    // An item of 0 asks for a sub-chart to be made, while -1 means there is to be none for that
    // chart type. After the build the zeros have been replaced by chart ids.
    const int16_t pending = 0, skipped = -1;
    // Under the negated part number the multi-chart keeps a nested list with one item per chart
    // type, here 2, 4 and 11.
    doc.charts.StorePart(50, int16_t(-kPartMultipleChart), 2, &pending, sizeof pending);
    doc.charts.StorePart(50, int16_t(-kPartMultipleChart), 4, &skipped, sizeof skipped);
    doc.charts.StorePart(50, int16_t(-kPartMultipleChart), 11, &pending, sizeof pending);
    // New chart ids are counted on from here, so the sub-charts get ids above 50 and cannot be
    // confused with the multi-chart itself.
    doc.book.Book().chartIdCounter = 50;
    ChartListRec multi{};
    ASSERT_EQ(GetListItem(doc.book.Book().chartList, 0, 50, &multi, sizeof multi), noErr);
    ElementTableHandle parts;
    ASSERT_EQ(MakeNewChartElementTable(&parts, 0), 0);
    ChartMessageRec m{};
    m.table = parts;
    m.element = &multi;
    m.chartId = 50;
    EXPECT_EQ(MultiChartClass(kMsgNew, doc.window.window, &m), 0);
    // The table is read back from the message, so the checks below use whichever handle the class
    // left there.
    parts = m.table;
    int subCharts = 0;
    ForEachLinked(parts, [&](int16_t i) {
        const ElementRec* e = ElementAt(parts, i);
        // A failed ASSERT inside the lambda leaves only the lambda, so the remaining elements are
        // still visited and the count below is still checked.
        ASSERT_EQ(e->type, kDrawingTypeChart);
        ++subCharts;
        EXPECT_TRUE(IsElementTable(e->subTable)) << "each sub-chart owns its parts";
        EXPECT_GT((*ElementTableHandle(e->subTable))->count, 0);
        // Chart data records and gather entries are filed under the negated chart id, whereas the
        // chart list uses the id itself.
        const ChartDataRec* record = GetChartDataPtr(int16_t(-e->series));
        ASSERT_TRUE(record);
        EXPECT_EQ(record->ownerChartId, 50) << "linked back to its multi-chart";
        EXPECT_NE(GetItemOffset(GetGatherList(), 0, int16_t(-e->series)), 0) << "with a copy of its gather";
        ChartListRec sub{};
        int16_t owner = 0;
        ASSERT_EQ(GetListItem(GetChartList(), 0, e->series, &sub, sizeof sub), noErr);
        // In a sub-chart the positive part number holds a single value, the id of the owning
        // multi-chart. The negated number used above is the owner's list of members.
        EXPECT_EQ(GetListItem(sub.formatList, 0, kPartMultipleChart, &owner, sizeof owner), noErr);
        EXPECT_EQ(owner, 50);
    });
    EXPECT_EQ(subCharts, 2) << "the item of -1 makes no sub-chart";
    // The copy of the chart's record dates from before the build, so it is fetched again to get
    // the format list with the filled-in items.
    ASSERT_EQ(GetListItem(GetChartList(), 0, 50, &multi, sizeof multi), noErr);
    // The offset of the nested list serves as the parent for the two lookups by chart type that
    // follow.
    const int32_t members = GetItemOffset(multi.formatList, 0, int16_t(-kPartMultipleChart));
    int16_t first = 0, second = 0;
    GetListItem(multi.formatList, members, 2, &first, sizeof first);
    GetListItem(multi.formatList, members, 11, &second, sizeof second);
    EXPECT_GT(first, 50);
    EXPECT_GT(second, first) << "the items hold the new sub-chart ids";
    ChartMessageRec trash{};
    trash.table = parts;
    // For this message the field carries an element type and not the id 50.
    trash.chartId = kDrawingTypeMultiChart;
    EXPECT_EQ(MultiChartClass(kMsgTrash, doc.window.window, &trash), 1);
    // Trashing throws away the drawn parts only, so the chart list must still have the sub-chart
    // that was made for type 2.
    EXPECT_NE(GetItemOffset(GetChartList(), 0, first), 0) << "trashing the parts keeps the sub-charts' records";
}

// A new variable-control chart lays out its X-bar and range sub-charts itself, edge to edge with its plot
// frame, once both are built.
TEST(MultiCharts, ANewVariableControlChartLaysOutItsSubChartsAgainstItsPlotFrame)
{
    test_support::ChartDocument doc;
    doc.charts.SetSeriesSheet({{9.0, 10.0, 11.0, 10.0}, {10.0, 11.0, 12.0, 11.0}, {8.0, 9.0, 10.0, 9.0},
                               {10.0, 10.5, 9.5, 10.0}, {9.0, 11.0, 10.0, 10.0}});
    // Covers the five rows of four readings set above. The chart is made from the selected cells,
    // so the selection has to come before NewChart.
    doc.SelectCells(CellRect{0, 0, 5, 4});
    // NewChart takes the kind of chart from this global, so both fields are set before the call.
    NewChartToPlot.chartType = kChartTypeQCVariable;
    NewChartToPlot.itemId = 1000 + kChartTypeQCVariable;
    ASSERT_EQ(NewChart(0), 1);
    const ElementTableHandle page = WindowDrawingTable(doc.window.window);
    // Stays -1 if the page has no multi-chart, which the assertion after the walk turns into a
    // failure before the index is used.
    int16_t multi = -1;
    ForEachLinked(page, [&](int16_t i) {
        if (ElementAt(page, i)->type == kDrawingTypeMultiChart)
            multi = i;
    });
    ASSERT_GE(multi, 0);
    LargeRectRec p{};
    ASSERT_EQ(GetAPlotFrame(ElementAt(page, multi)->series, &p), 1);
    const ElementTableHandle subs(ElementAt(page, multi)->subTable);
    std::vector<LargeRectRec> frames;
    ForEachLinked(subs, [&](int16_t i) {
        LargeRectRec frame{};
        EXPECT_EQ(GetAPlotFrame(ElementAt(subs, i)->series, &frame), 1);
        frames.push_back(frame);
    });
    ASSERT_EQ(frames.size(), 2u) << "the X-bar and the range chart";
    // The expected arrangement follows from the plot frame's own shape: at least as high as wide
    // means one above the other, otherwise side by side. The test accepts either, so it does not
    // depend on the default chart size.
    if (p.bottom - p.top >= p.right - p.left) {
        // The frames come in table order, which says nothing about position, so they are sorted by
        // their edges first.
        const bool firstAbove = frames[0].top < frames[1].top;
        const LargeRectRec& upper = firstAbove ? frames[0] : frames[1];
        const LargeRectRec& lower = firstAbove ? frames[1] : frames[0];
        EXPECT_LT(upper.bottom, lower.top);
        // The outer edges have to meet the plot frame exactly, while between the two charts only
        // some gap is required.
        EXPECT_EQ(upper.top, p.top);
        EXPECT_EQ(lower.bottom, p.bottom);
    } else {
        const bool firstLeft = frames[0].left < frames[1].left;
        const LargeRectRec& left = firstLeft ? frames[0] : frames[1];
        const LargeRectRec& right = firstLeft ? frames[1] : frames[0];
        EXPECT_LT(left.right, right.left);
        EXPECT_EQ(left.left, p.left);
        EXPECT_EQ(right.right, p.right);
    }
}

// A multi-chart moves as a group of its sub-charts: their parts table is its members.
TEST(MultiCharts, MovingAVariableControlChartMovesBothSubCharts)
{
    test_support::ChartDocument doc;
    doc.charts.SetSeriesSheet({{9.0, 10.0, 11.0}, {10.0, 11.0, 12.0}, {8.0, 9.0, 10.0}});
    doc.SelectCells(CellRect{0, 0, 3, 3});
    NewChartToPlot.chartType = kChartTypeQCVariable;
    NewChartToPlot.itemId = 1000 + kChartTypeQCVariable;
    ASSERT_EQ(NewChart(0), 1);
    const ElementTableHandle page = WindowDrawingTable(doc.window.window);
    int16_t multi = -1;
    ForEachLinked(page, [&](int16_t i) {
        if (ElementAt(page, i)->type == kDrawingTypeMultiChart)
            multi = i;
    });
    ASSERT_GE(multi, 0);
    const ElementTableHandle subs(ElementAt(page, multi)->subTable);
    std::vector<LargeRectRec> before;
    // The positions are noted in table order. The walk after the move goes through the same table,
    // so entry n belongs to the same sub-chart.
    ForEachLinked(subs, [&](int16_t i) { before.push_back(ElementAt(subs, i)->bounds); });
    ASSERT_EQ(before.size(), 2u);
    const Handle data = ElementAt(page, multi)->data;

    // The move is the difference between current and anchor. With the anchor at 0, 0 it is simply
    // current: 2560 is 10 points and 5120 is 20.
    TrackerRec tracker{};
    tracker.anchor = {0, 0};
    tracker.current = {2560, 5120};   // 10 points down, 20 right
    ElementTrackRec rec{&tracker, page, multi, {}};
    // Sent through the element's own class procedure, so the multi-chart's handling of the move is
    // tested and not a group's called directly.
    QVSendMessage(ElementAt(page, multi)->classProc, kMsgOffset, doc.window.window, &rec);
    size_t n = 0;
    ForEachLinked(subs, [&](int16_t i) {
        const LargeRectRec now = ElementAt(subs, i)->bounds;
        EXPECT_EQ(now.top, before[n].top + 2560);
        EXPECT_EQ(now.left, before[n].left + 5120);
        ++n;
    });
    EXPECT_EQ(ElementAt(page, multi)->data, data) << "the multi-chart's own data handle is given back";
    // The message record has to come back naming the page, even though the elements that moved are
    // in the sub-charts' table.
    EXPECT_EQ(rec.table, page);
}

// Members of a multi-chart share one gather: the gather of the member being updated goes to the multi-chart
// and to every other member, each keeping its own title links.
TEST(MultiCharts, UpdatingOneMemberCopiesItsGatherToTheMultiChartAndEveryOtherMember)
{
    MultiChartDoc doc;
    doc.charts.SetSeriesSheet({{1, 2}, {3, 4}, {5, 6}});
    // The multi-chart and member 52 are added with different counts from member 51, so their
    // gathers differ beforehand and equality afterwards can only come from the copy.
    doc.charts.AddDataChart(50, 2, kGeneralFlagMultiChart, 1, 2);
    doc.charts.AddDataChart(51, 2, 0, 2, 3);   // the member whose cells were re-gathered: both series
    doc.charts.AddDataChart(52, 11, 0, 1, 2);
    // The -1 is an item without a chart. The update has to step over it and still return noErr.
    const int16_t first = 51, second = 52, skipped = -1;
    doc.charts.StorePart(50, int16_t(-kPartMultipleChart), 2, &first, sizeof first);
    doc.charts.StorePart(50, int16_t(-kPartMultipleChart), 11, &second, sizeof second);
    doc.charts.StorePart(50, int16_t(-kPartMultipleChart), 4, &skipped, sizeof skipped);
    GatherTitleLinkRec title{};
    // Only member 52 gets this mark, so finding 99 at the end shows that its title link was not
    // overwritten by the one from 51.
    title.sheetId = 99;
    // Looks the offset up anew at each use. Offsets kept from before the update could be stale
    // once entries in the list have changed size.
    auto entry = [](int16_t id) { return GetItemOffset(GetGatherList(), 0, int16_t(-id)); };
    ASSERT_EQ(SetListItem(GetGatherList(), entry(52), kGatherTitleLink, &title, sizeof title), noErr);
    auto header = [&](int16_t id) {
        GatherHeaderRec h{};
        EXPECT_EQ(GetListItem(GetGatherList(), entry(id), kGatherHeader, &h, sizeof h), noErr) << id;
        return h;
    };
    // Taken before the update, so the others are compared with what member 51 held at that time.
    const GatherHeaderRec updated = header(51);

    EXPECT_EQ(UpdateMultiGathers(50, 51), noErr);
    for (const int16_t id : {int16_t(50), int16_t(52)}) {
        const GatherHeaderRec h = header(id);
        // Compares the whole header byte by byte, so a field left behind from the old gather shows
        // up whichever one it is.
        EXPECT_EQ(std::memcmp(&h, &updated, sizeof h), 0) << id;
        EXPECT_NE(GetItemSize(GetGatherList(), entry(id), 0x1002), 0) << id << " has the second series";
    }
    GatherTitleLinkRec kept{};
    ASSERT_EQ(GetListItem(GetGatherList(), entry(52), kGatherTitleLink, &kept, sizeof kept), noErr);
    EXPECT_EQ(kept.sheetId, 99) << "a member keeps its own title link";
}

// The build of one sub-chart fails halfway, after its gather has been copied. What was added for
// it must be gone again, and the multi-chart's item must still ask for a sub-chart.
TEST(MultiCharts, AFailedSubChartFormatLeavesNoGatherEntryAndItsItemAsItWas)
{
    MultiChartDoc doc;
    doc.charts.SetSeriesSheet({{1, 2}, {3, 4}});
    doc.charts.AddDataChart(30, 2, kGeneralFlagMultiChart, 2, 2);
    ChartListRec multi{};
    ASSERT_EQ(GetListItem(doc.book.Book().chartList, 0, 30, &multi, sizeof multi), noErr);
    const int16_t pending = 0;
    doc.charts.StorePart(30, int16_t(-kPartMultipleChart), 99, &pending, sizeof pending);   // no chart type 99
    LargeRectRec frame{0, 0, 216 * kPt, 432 * kPt};
    // Tries to set up chart 31 as type 99, first in the frame with none before it.
    EXPECT_FALSE(SetupSubchartFormat(30, 99, 31, 1, 0, &frame));
    EXPECT_EQ(GetItemOffset(GetGatherList(), 0, -31), 0) << "the copied gather entry is removed again";
    ASSERT_EQ(GetListItem(doc.book.Book().chartList, 0, 30, &multi, sizeof multi), noErr);
    // Starts at -1, so a 0 afterwards was really read from the list and is not just the initial
    // value.
    int16_t item = -1;
    ASSERT_EQ(GetListItem(multi.formatList, GetItemOffset(multi.formatList, 0, int16_t(-kPartMultipleChart)), 99,
                          &item, sizeof item),
              noErr);
    EXPECT_EQ(item, 0) << "the next build makes the sub-chart again";
}

// Sets one axis of a 3-D chart by the ratio of two lengths, then checks that a chart without the
// 3-D flag refuses both reading and writing the options.
TEST(ThreeDCharts, AnAxisLengthScalesByTheDragAndOnlyThreeDimensionalChartsHaveOptions)
{
    MultiChartDoc doc;
    doc.charts.SetSeriesSheet({{1, 2}, {3, 4}});
    doc.charts.AddDataChart(40, 2, kGeneralFlag3D, 2, 2);
    doc.charts.AddDataChart(41, 2, 0, 2, 2);
    Options3dRec options{};
    // The slots do not follow the axis numbers: slot 0 is axis 3, slot 1 is axis 1 and slot 2 is
    // axis 5. Three different values make a mix-up visible.
    options.boxExtent[0] = 30000;   // axis 3
    options.boxExtent[1] = 10000;   // axis 1
    options.boxExtent[2] = 50000;   // axis 5
    doc.charts.StorePart(40, kPartOptions3d, 0, &options, sizeof options);

    // The extent is multiplied by the new length over the old one: 10000 * 100 / 50 = 20000.
    SetAxisLength(40, 1, 50 * kPt, 100 * kPt);   // dragged to twice its distance
    Options3dRec read{};
    // Any result up to 0 counts as success here, while 1 means that the chart has no 3-D options.
    ASSERT_LE(Get3dOpt(40, &read), 0);
    EXPECT_EQ(read.boxExtent[1], 20000);
    EXPECT_EQ(read.boxExtent[0], 30000) << "the other axes keep their lengths";
    EXPECT_EQ(read.boxExtent[2], 50000);
    // The old length is the divisor of the ratio, so 0 has to be caught before the scaling.
    SetAxisLength(40, 5, 0, 100 * kPt);
    ASSERT_LE(Get3dOpt(40, &read), 0);
    EXPECT_EQ(read.boxExtent[2], 50000) << "an old length of 0 changes nothing";

    EXPECT_EQ(Get3dOpt(41, &read), 1) << "a flat chart has no three-dimensional options";
    EXPECT_EQ(Set3dOpt(41, &options), 1);
    EXPECT_EQ(Chart3DClass(kMsgAlignToGrid, DocWindow{}, &options), 0) << "a 3-D chart stays off the grid";
}

// A chart class whose re-show always succeeds: the axis drag's own work is what is looked at.
int16_t ShownChartClass(int16_t message, DocWindow, void*)
{
    // Only the request to show the chart again is answered with success; other messages get 0 and
    // do nothing.
    return message == kMsgShowChart ? 1 : 0;
}

TEST(ThreeDCharts, DraggingAnAxisEndToTwiceItsDistanceDoublesThatAxisAndAPressInPlaceLeavesNoUndo)
{
    MultiChartDoc doc;
    doc.charts.SetSeriesSheet({{1, 2}, {3, 4}});
    doc.charts.AddDataChart(40, 2, kGeneralFlag3D, 2, 2);
    Options3dRec options{};
    options.boxExtent[0] = 30000;
    options.boxExtent[1] = 10000;
    options.boxExtent[2] = 50000;
    doc.charts.StorePart(40, kPartOptions3d, 0, &options, sizeof options);
    Table parts;
    // Axis 1 runs from its fixed end (100, 100) to its movable end (100, 150), in points.
    const int16_t axis = parts.Add(kDrawingTypeLine, 0, -kPartAxis, 1, LargeRectRec{100 * kPt, 100 * kPt, 100 * kPt, 150 * kPt});
    // For an axis line, partId holds the negated axis part and series the axis number. Here series
    // does not hold a chart id.
    parts.At(axis).series = 1;
    Table page;
    const int16_t chart = page.Add(kDrawingTypeChart3D, kElemFlagGroupTable | kElemFlagSubTable, 0, 40,
                                   LargeRectRec{50 * kPt, 50 * kPt, 200 * kPt, 250 * kPt});
    page.At(chart).subTable = parts.table;
    // Takes the place of the real chart class, so showing the chart again after the drag neither
    // lays out nor replaces the hand-made parts.
    page.At(chart).classProc = ProcedureID(ShownChartClass);
    doc.window.State().classData = page.table;
    InitOtherInfo(doc.window.window, 1);
    // Tells whether the window holds an undo record at the moment of the call.
    auto pending = [&] { return (**GetWindowState(doc.window.window)).undo != Handle(); };

    // The result 1 says that the press was not on an axis end and is left to others; 0 says that
    // it was handled, even when nothing changed.
    EXPECT_EQ(Resize3DAxis(doc.window.window, chart, 20 * kPt, 20 * kPt), 1) << "not on an axis end";
    EXPECT_FALSE(pending());

    Point movable{}, twice{};
    LargeToLocal(doc.window.window, 100 * kPt, 150 * kPt, &movable);
    // The fixed end is at 100 across, so moving the other end from 150 to 200 takes the axis from
    // 50 points to 100.
    LargeToLocal(doc.window.window, 100 * kPt, 200 * kPt, &twice);
    // The gesture is prepared before the call because Resize3DAxis follows the mouse until it is
    // released: press, drag, release.
    test_support::PlayGesture(doc.window.window, {{movable}, {twice}, {twice}});
    EXPECT_EQ(Resize3DAxis(doc.window.window, chart, 100 * kPt, 150 * kPt), 0);
    Options3dRec read{};
    ASSERT_LE(Get3dOpt(40, &read), 0);
    // The pointer moves in whole pixels, so the result is not exact. One point of travel is worth
    // 10000 / 50 = 200, which makes the tolerance two points.
    EXPECT_NEAR(read.boxExtent[1], 20000, 400) << "axis 1 doubled";
    EXPECT_EQ(read.boxExtent[0], 30000);
    EXPECT_EQ(read.boxExtent[2], 50000);
    EXPECT_TRUE(pending()) << "the drag can be undone";

    // A press released where it started changes nothing and leaves no undo record behind.
    CommitUndo(doc.window.window);
    // The undo record of the first drag has just been committed, so one found after this press
    // would be its own.
    test_support::PlayGesture(doc.window.window, {{movable}, {movable}});
    EXPECT_EQ(Resize3DAxis(doc.window.window, chart, 100 * kPt, 150 * kPt), 0);
    EXPECT_FALSE(pending());
    ASSERT_LE(Get3dOpt(40, &read), 0);
    // Still the doubled value: the press in place scales by 1 and must not double the axis again.
    EXPECT_NEAR(read.boxExtent[1], 20000, 400);
    page.At(chart).subTable = Handle();
    doc.window.State().classData = Handle();
}

// A three-dimensional sub-chart of a multi-chart: the press on its axis end drags that sub-chart's axis.
TEST(ThreeDCharts, TheAxisEndOfASelectedThreeDimensionalSubChartIsDraggedOnTheSubChart)
{
    MultiChartDoc doc;
    doc.charts.SetSeriesSheet({{1, 2}, {3, 4}});
    doc.charts.AddDataChart(44, 2, kGeneralFlag3D, 2, 2);
    Options3dRec options{};
    options.boxExtent[0] = 30000;
    options.boxExtent[1] = 10000;
    options.boxExtent[2] = 50000;
    doc.charts.StorePart(44, kPartOptions3d, 0, &options, sizeof options);
    Table parts;
    // Axis 3 of the sub-chart runs from (100, 100) to (60, 100), in points.
    const int16_t axis = parts.Add(kDrawingTypeLine, 0, -kPartAxis, 1, LargeRectRec{100 * kPt, 100 * kPt, 60 * kPt, 100 * kPt});
    // The axis number that picks the options slot: axis 3 is slot 0.
    parts.At(axis).series = 3;
    Table subs;
    const int16_t sub = subs.Add(kDrawingTypeChart3D, kElemFlagGroupTable | kElemFlagSubTable, 0, 44,
                                 LargeRectRec{50 * kPt, 50 * kPt, 200 * kPt, 250 * kPt});
    subs.At(sub).subTable = parts.table;
    subs.At(sub).classProc = ProcedureID(ShownChartClass);
    Table page;
    // Only chart 44 was added with options, not 43, so the drag has to reach the sub-chart's id
    // and not the id of the multi-chart that was pressed.
    const int16_t multi = page.Add(kDrawingTypeMultiChart, kElemFlagGroupTable | kElemFlagSubTable, 0, 43,
                                   LargeRectRec{40 * kPt, 40 * kPt, 210 * kPt, 260 * kPt});
    page.At(multi).subTable = subs.table;
    doc.window.State().classData = page.table;
    // Sets up the window's extra record before the selection is written into it. That selection, a
    // table and an index, names the sub-chart whose axes are to be tried.
    InitOtherInfo(doc.window.window, 1);
    (**WindowOtherInfo(doc.window.window)).selChartTable = Handle(subs.table);
    (**WindowOtherInfo(doc.window.window)).selChartElem = sub;

    EXPECT_EQ(ResizeMultiAxis(doc.window.window, multi, 20 * kPt, 20 * kPt), 1)
        << "not on an axis end: the multi-chart's own resize goes on";
    Point movable{}, twice{};
    LargeToLocal(doc.window.window, 60 * kPt, 100 * kPt, &movable);
    // Axis 3 runs upward from 100 to 60, a length of 40 points. Dragging its end to 20 makes it
    // 80.
    LargeToLocal(doc.window.window, 20 * kPt, 100 * kPt, &twice);
    test_support::PlayGesture(doc.window.window, {{movable}, {twice}, {twice}});
    EXPECT_EQ(ResizeMultiAxis(doc.window.window, multi, 60 * kPt, 100 * kPt), 0);
    Options3dRec read{};
    ASSERT_LE(Get3dOpt(44, &read), 0);
    // A point of travel is worth 30000 / 40 = 750 here, so the tolerance covers a little over one
    // and a half points.
    EXPECT_NEAR(read.boxExtent[0], 60000, 1200) << "the sub-chart's axis 3 doubled";
    EXPECT_EQ(read.boxExtent[1], 10000);
    EXPECT_EQ(read.boxExtent[2], 50000);
    CommitUndo(doc.window.window);
    // Both levels are unhooked, the sub-charts from the page and the parts from the sub-chart, so
    // that each Table deletes only its own.
    page.At(multi).subTable = Handle();
    subs.At(sub).subTable = Handle();
    doc.window.State().classData = Handle();
}

// Resizing a three-dimensional chart rescales each axis by how much its own length changes, and moving it
// moves the projection's centre unless the plot frame is to stay.
TEST(ThreeDCharts, AResizeScalesEachAxisByItsMappedLengthAndAMoveCarriesTheCentre)
{
    MultiChartDoc doc;
    doc.charts.SetSeriesSheet({{1, 2}, {3, 4}});
    doc.charts.AddDataChart(40, 2, kGeneralFlag3D, 2, 2);
    Options3dRec options{};
    options.boxExtent[0] = 30000;   // axis 3
    options.boxExtent[1] = 10000;   // axis 1
    options.boxExtent[2] = 50000;   // axis 5
    // The centre starts in the middle of the chart's frame: 125 is halfway between 50 and 200, and
    // 150 halfway between 50 and 250.
    options.centreV = 125 * kPt;
    options.centreH = 150 * kPt;
    doc.charts.StorePart(40, kPartOptions3d, 0, &options, sizeof options);
    Table parts;
    // From the fixed end (100, 100): axis 1 runs across, axis 3 up, axis 5 obliquely (a 3-4-5 triangle).
    struct Axis {
        int16_t number;
        LargeRectRec ends;
    };
    for (const Axis& a : {Axis{1, {100 * kPt, 100 * kPt, 100 * kPt, 150 * kPt}}, Axis{3, {100 * kPt, 100 * kPt, 60 * kPt, 100 * kPt}},
                          Axis{5, {100 * kPt, 100 * kPt, 70 * kPt, 140 * kPt}}}) {
        const int16_t i = parts.Add(kDrawingTypeLine, 0, -kPartAxis, a.number, a.ends);
        // Repeats the axis number in series, where the resize finds out which extent a line stands
        // for.
        parts.At(i).series = a.number;
    }
    Table page;
    const int16_t chart = page.Add(kDrawingTypeChart3D, kElemFlagGroupTable | kElemFlagSubTable, 0, 40,
                                   LargeRectRec{50 * kPt, 50 * kPt, 200 * kPt, 250 * kPt});
    page.At(chart).subTable = parts.table;

    // Twice as wide, as high as before.
    const LargeRectRec from = page.At(chart).bounds;
    // The width goes from 200 to 400 points and the height stays at 150, so horizontal distances
    // double and vertical ones do not change.
    const LargeRectRec wider{50 * kPt, 50 * kPt, 200 * kPt, 450 * kPt};
    EXPECT_EQ(New3DResize(doc.window.window, &page.At(chart), &from, &wider), 1);
    Options3dRec read{};
    ASSERT_LE(Get3dOpt(40, &read), 0);
    EXPECT_NEAR(read.boxExtent[1], 20000, 200) << "the horizontal axis doubles";
    EXPECT_EQ(read.boxExtent[0], 30000) << "the vertical axis keeps its length";
    // The oblique axis goes 30 up and 40 across, 50 long. Widened it goes 30 up and 80 across,
    // about 85.4 long, so its extent becomes about 85440 and not 100000.
    EXPECT_NEAR(read.boxExtent[2], 50000 * std::sqrt(30.0 * 30 + 80.0 * 80) / 50, 600) << "the oblique one by its ratio";
    EXPECT_EQ(read.centreV, 125 * kPt);
    // The middle between 50 and 450 is 250, while the vertical centre stays at 125.
    EXPECT_EQ(read.centreH, 250 * kPt) << "the centre maps with the frame";

    // A move: the centre goes along, unless the plot frame is to stay where it is.
    for (const int16_t keepFrame : {int16_t(1), int16_t(0)}) {
        // Reads the centre again before each move, since the resize and the previous pass may have
        // changed it. The first pass starts and ends at 125, 250; the second goes from there to
        // 135, 270.
        ASSERT_LE(Get3dOpt(40, &options), 0);
        DontOffsetPlotframe = keepFrame;
        TrackerRec tracker{};
        tracker.anchor = LargePointRec{0, 0};
        tracker.current = LargePointRec{10 * kPt, 20 * kPt};
        ElementTrackRec move{&tracker, page.table, chart, {}};
        // A copy and not a reference, because the move changes the element's own rectangle.
        const LargeRectRec was = page.At(chart).defRect;
        EXPECT_EQ(Chart3DClass(kMsgOffset, doc.window.window, &move), 1);
        // The global is cleared before the checks, so it does not carry over into later work.
        DontOffsetPlotframe = 0;
        // The chart's rectangle moves in both passes; the flag holds back only the centre of the
        // projection.
        EXPECT_EQ(page.At(chart).defRect.top, was.top + 10 * kPt);
        EXPECT_EQ(page.At(chart).defRect.left, was.left + 20 * kPt);
        ASSERT_LE(Get3dOpt(40, &read), 0);
        EXPECT_EQ(read.centreV, options.centreV + (keepFrame ? 0 : 10 * kPt)) << keepFrame;
        EXPECT_EQ(read.centreH, options.centreH + (keepFrame ? 0 : 20 * kPt)) << keepFrame;
    }
    page.At(chart).subTable = Handle();
}

}  // namespace
