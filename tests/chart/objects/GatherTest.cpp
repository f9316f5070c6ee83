// GatherTest.cpp - gathering a chart's label and series ranges from the current data sheet: one table of
// selections over small cell grids, the sheet's title entries, copies and the dirty bit.
#include "chart/objects/Gather.h"

#include "chart/engine/ChartGlobals.h"
#include "core/SparseList.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using test_support::SheetCell;
using Grid = std::vector<std::vector<SheetCell>>;
using Rects = std::vector<CellRect>;
using Items = std::map<int16_t, Rects>;

// A 4 x 3 block at rows 1-4, columns 1-3: series names in its first row, categories in its first column.
const Grid kTextBlock = {
    {},
    {SheetCell(), SheetCell(), "A", "B"},
    {SheetCell(), "x", 1, 2},
    {SheetCell(), "y", 3, 4},
    {SheetCell(), "z", 5, 6},
};

// Numbers only, laid out from the sheet's label row and column: five data columns, two categories.
const Grid kOriginBlock = {
    {SheetCell(), 10, 20, 30, 40, 50},
    {1, 1, 2, 3, 4, 5},
    {2, 6, 7, 8, 9, 10},
};

// One row of the selection table. The rows are written as positional aggregate initialisers, so
// adding or reordering a field here shifts the meaning of each row in Cases().
struct GatherCase {
    const char* why;
    // Null stands for a sheet with no cells: GatherDocument swaps it for an empty Grid. The
    // pointer is not owned; it refers to one of the constant grids above.
    const Grid* grid;
    CellRect selection;
    // Further rectangles selected besides the main one. They go into the sheet's extra handle, and
    // the header is expected to count them on top of the main rectangle, so one extra gives a
    // rectCount of 2.
    Rects extra;
    int16_t chartType;
    // Placed in theGeneral.flags before gathering. The value decides how many ranges each series
    // takes, as with 0x80 on a scatter chart, where five data columns are consumed two at a time.
    uint32_t generalFlags;
    int16_t wholeSheet;
    bool seriesInRows;
    // The value SelectToGather must return: 0 when an entry was gathered, otherwise the code for
    // the refusal (1, 900 or 6001 in this table). With a non-zero value the two fields below are
    // not looked at.
    int16_t want;
    int16_t seriesCount;   // when want is 0
    Items items;           // every item of the entry but the header, when want is 0
};

// Builds the table once, on the first call, and hands out a reference to it. In the expected items
// 0x6000 is the corner, 0x4000 the series names and 0x2000 the categories; 0x1001 is the first
// range of series 1 and 0x1301 its second.
const std::vector<GatherCase>& Cases()
{
    // Rectangles are top, left, bottom, right, counted from 0 with the label row and column as 0.
    // Worked example with 0x80: data columns 1-5 pair up as (1,2) and (3,4), giving two series;
    // column 5 has no partner and gets no series, yet the names range still spans columns 1-5.
    // With 0x20000 over columns 1-3 the pairs are (1,2) and (1,3), so 0x1001 and 0x1002 hold the
    // same rectangle.
    static const std::vector<GatherCase> cases = {
        {"a text-labelled 4 x 3 block: corner, names, categories and two series of three cells",
         &kTextBlock, {1, 1, 4, 3}, {}, kChartTypeColumn, 0, 0, false, 0, 2,
         {{0x6000, {{1, 1, 1, 1}}}, {0x4000, {{1, 2, 1, 3}}}, {0x2000, {{2, 1, 4, 1}}},
          {0x1001, {{2, 2, 4, 2}}}, {0x1002, {{2, 3, 4, 3}}}}},
        {"the same block with series along rows: names down the first column, three series",
         &kTextBlock, {1, 1, 4, 3}, {}, kChartTypeColumn, 0, 0, true, 0, 3,
         {{0x6000, {{1, 1, 1, 1}}}, {0x2000, {{1, 2, 1, 3}}}, {0x4000, {{2, 1, 4, 1}}},
          {0x1001, {{2, 2, 2, 3}}}, {0x1002, {{3, 2, 3, 3}}}, {0x1003, {{4, 2, 4, 3}}}}},
        {"one empty cell and nothing further selected", &kTextBlock, {6, 6, 6, 6}, {}, kChartTypeColumn, 0, 0,
         false, 6001, 0, {}},
        {"one cell holding a value: one series of one cell, no labels", &kTextBlock, {2, 2, 2, 2}, {},
         kChartTypeColumn, 0, 0, false, 0, 1, {{0x1001, {{2, 2, 2, 2}}}}},
        {"the label row alone", &kOriginBlock, {0, 0, 0, 5}, {}, kChartTypeColumn, 0, 0, false, 900, 0, {}},
        {"the label column alone", &kOriginBlock, {0, 0, 2, 0}, {}, kChartTypeColumn, 0, 0, false, 900, 0, {}},
        {"two values per series over five data columns: two series, the fifth column left out", &kOriginBlock,
         {0, 0, 2, 5}, {}, kChartTypeScatter, 0x80, 0, false, 0, 2,
         {{0x6000, {{0, 0, 0, 0}}}, {0x4000, {{0, 1, 0, 5}}}, {0x2000, {{1, 0, 2, 0}}},
          {0x1001, {{1, 1, 2, 1}}}, {0x1301, {{1, 2, 2, 2}}}, {0x1002, {{1, 3, 2, 3}}}, {0x1302, {{1, 4, 2, 4}}}}},
        {"the first column as the X range every series shares", &kOriginBlock, {0, 0, 2, 3}, {},
         kChartTypeScatter1XnY, 0x20000, 0, false, 0, 2,
         {{0x6000, {{0, 0, 0, 0}}}, {0x4000, {{0, 1, 0, 3}}}, {0x2000, {{1, 0, 2, 0}}},
          {0x1001, {{1, 1, 2, 1}}}, {0x1301, {{1, 2, 2, 2}}}, {0x1002, {{1, 1, 2, 1}}}, {0x1302, {{1, 3, 2, 3}}}}},
        {"the label row and column count as labels even when they hold numbers", &kOriginBlock, {0, 0, 2, 1}, {},
         kChartTypeColumn, 0, 0, false, 0, 1,
         {{0x6000, {{0, 0, 0, 0}}}, {0x4000, {{0, 1, 0, 1}}}, {0x2000, {{1, 0, 2, 0}}}, {0x1001, {{1, 1, 2, 1}}}}},
        {"a box chart over one column", &kOriginBlock, {0, 1, 2, 1}, {}, kChartTypeBox, 0, 0, false, 900, 0, {}},
        {"the whole of an empty sheet", nullptr, {0, 0, 0, 0}, {}, kChartTypeColumn, 0, 1, false, 1, 0, {}},
        {"the whole sheet: its used area, whatever is selected", &kOriginBlock, {5, 5, 5, 5}, {}, kChartTypeColumn,
         0, 1, false, 0, 5,
         {{0x6000, {{0, 0, 0, 0}}}, {0x4000, {{0, 1, 0, 5}}}, {0x2000, {{1, 0, 2, 0}}}, {0x1001, {{1, 1, 2, 1}}},
          {0x1002, {{1, 2, 2, 2}}}, {0x1003, {{1, 3, 2, 3}}}, {0x1004, {{1, 4, 2, 4}}}, {0x1005, {{1, 5, 2, 5}}}}},
        {"two separately selected blocks of one column make one series", &kOriginBlock, {1, 1, 1, 1},
         {{2, 1, 2, 1}}, kChartTypeColumn, 0, 0, false, 0, 1, {{0x1001, {{1, 1, 1, 1}, {2, 1, 2, 1}}}}},
        {"the label column and a data column selected apart: categories, a name and one series", &kOriginBlock,
         {0, 0, 2, 0}, {{0, 2, 2, 2}}, kChartTypeColumn, 0, 0, false, 0, 1,
         {{0x2000, {{1, 0, 2, 0}}}, {0x4000, {{0, 2, 0, 2}}}, {0x1001, {{1, 2, 2, 2}}}}},
        {"a wide block selected apart is cut into one series per column", &kOriginBlock, {1, 1, 2, 1},
         {{1, 3, 2, 4}}, kChartTypeColumn, 0, 0, false, 0, 3,
         {{0x1001, {{1, 1, 2, 1}}}, {0x1002, {{1, 3, 2, 3}}}, {0x1003, {{1, 4, 2, 4}}}}},
    };
    return cases;
}

// Reads a chart's entry back into a map that can be compared with the table. Entries are filed in
// the gather list under the negated chart id, so chart 3 is looked up as -3. The header is left
// out, which is why the tests check it separately through GatherDocument::Header.
Items EntryItems(Handle gather, int16_t chartId)
{
    Items items;
    const int32_t entry = GetItemOffset(gather, 0, int16_t(-chartId));
    // The id is both input and output: GetNextOffset moves it on to the following item of the
    // entry, and an offset of 0 ends the walk. It must therefore not be changed in the body.
    for (int16_t id = 0; GetNextOffset(gather, entry, &id) != 0;) {
        if (id == kGatherHeader)
            continue;
        const GatherRangeList* list = GetRangeList(gather, entry, id);
        // An item without a range list is still recorded, with no rectangles, so that an
        // unexpected item shows up in the comparison instead of vanishing.
        if (!list) {
            items[id] = {};
            continue;
        }
        Rects& rects = items[id];
        for (int16_t i = 0; i < list->count; ++i) {
            GatherRangeRec r;
            // The record is copied out bytewise, so nothing here depends on how the ranges are
            // aligned inside the list's block.
            std::memcpy(&r, &list->range[i], sizeof r);
            rects.push_back({r.top, r.left, r.bottom, r.right});
        }
    }
    return items;
}

// Turns items into one line of text, so a failed comparison prints both sides readably. Ids come
// out in decimal: 0x1001 with the rectangle {2, 2, 4, 2} becomes " 4097:(2,2,4,2)". The map keeps
// ids sorted, so storage order does not matter, and no items at all give an empty string.
std::string Describe(const Items& items)
{
    std::string s;
    for (const auto& [id, rects] : items) {
        s += " " + std::to_string(id) + ":";
        for (const CellRect& r : rects)
            s += "(" + std::to_string(r.top) + "," + std::to_string(r.left) + "," + std::to_string(r.bottom) + ","
                 + std::to_string(r.right) + ")";
    }
    return s;
}

// A document whose current (first) data sheet holds a grid and a selection, with the chart engine's general
// record set up for a chart type.
struct GatherDocument {
    // The order of these three members matters: the notebook is built on the window and the charts
    // on the notebook, and they are torn down in reverse.
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    test_support::ChartFixture charts{book};

    // Clears the general record first, so a test that wants its own chart type or flags must set
    // them after constructing the document.
    GatherDocument(const Grid* grid, CellRect selection, const Rects& extra, bool seriesInRows)
    {
        // The chart settings a gathering reads (series in rows, the chart type) start cleared, whatever an
        // earlier test of the process left in them.
        theGeneral = GeneralRec{};
        charts.SetDataSheet(grid ? *grid : Grid{});
        SheetRec& sheet = book.Sheet(0);
        sheet.selection = selection;
        // Series in rows is expressed by the absence of the columns flag; there is no separate
        // flag to set for it.
        if (seriesInRows)
            sheet.flags &= ~kSheetFlagSeriesInColumns;
        // Resizing may move the block, so the destination pointer is taken from the handle only
        // afterwards. Without further rectangles the handle shrinks to size 0 and nothing is
        // copied.
        SetHandleSize(sheet.extra, Size(extra.size() * sizeof(CellRect)));
        if (!extra.empty())
            std::memcpy(*book.Sheet(0).extra, extra.data(), extra.size() * sizeof(CellRect));
    }
    // The general record is a process-wide global, so it is cleared again to keep one test's
    // settings from reaching the next.
    ~GatherDocument() { theGeneral = GeneralRec{}; }

    GatherHeaderRec Header(int16_t chartId) const
    {
        // Starts zeroed: if the lookup fails, the expectation reports it and the caller goes on
        // with a header of zeros rather than stray bytes.
        GatherHeaderRec header{};
        Handle gather = book.Book().gatherList;
        EXPECT_EQ(GetListItem(gather, GetItemOffset(gather, 0, int16_t(-chartId)), kGatherHeader, &header, sizeof header),
                  noErr);
        return header;
    }
};

TEST(Gather, SelectionsGiveTheirRangesOrTheirCodes)
{
    for (const GatherCase& c : Cases()) {
        GatherDocument doc(c.grid, c.selection, c.extra, c.seriesInRows);
        // Has to follow the construction of the document, which clears the general record itself.
        theGeneral = GeneralRec{};
        theGeneral.chartType = c.chartType;
        theGeneral.flags = c.generalFlags;
        // A mismatch here ends the whole test, so the rows after the failing one are not run; the
        // expectations further down let the loop continue.
        ASSERT_EQ(SelectToGather(3, c.chartType, c.wholeSheet), c.want) << c.why;
        if (c.want != 0)
            continue;
        const Items got = EntryItems(doc.book.Book().gatherList, 3);
        EXPECT_EQ(Describe(got), Describe(c.items)) << c.why;
        const GatherHeaderRec header = doc.Header(3);
        // The unary plus turns the field into a plain value, so the macro binds to a temporary
        // instead of to a reference into the record.
        EXPECT_EQ(+header.seriesCount, c.seriesCount) << c.why;
        EXPECT_EQ(+header.sheetId, doc.book.Sheet(0).id) << c.why;
        EXPECT_EQ(+header.rectCount, int16_t(1 + c.extra.size())) << c.why;
        // An ordinary selection with series in columns gives 0x1 | 0x2 = 0x3, series in rows gives
        // 0x5, and the whole sheet with series in columns gives 0x13.
        EXPECT_EQ(+header.flags, 0x1 | (c.seriesInRows ? 0x4 : 0x2) | (c.wholeSheet ? 0x10 : 0)) << c.why;
        EXPECT_EQ(+header.state, 0) << c.why;
        // The header records the selection as it was made, even when the whole sheet is gathered:
        // that row selects {5, 5, 5, 5} and expects 5 here, although its ranges lie in rows 0-2.
        EXPECT_EQ(+header.top, c.selection.top) << c.why;
        EXPECT_EQ(+header.right, c.selection.right) << c.why;
    }
}

TEST(Gather, HeaderRecordsTheFurtherRectanglesOfTheSelection)
{
    GatherDocument doc(&kOriginBlock, {1, 1, 1, 1}, {{2, 1, 2, 1}, {1, 3, 2, 3}}, false);
    ASSERT_EQ(SelectToGather(4, kChartTypeColumn, 0), 0);
    Handle gather = doc.book.Book().gatherList;
    const int32_t entry = GetItemOffset(gather, 0, -4);
    // The fixed part of the header is 18 bytes, and each further rectangle adds four 16-bit
    // values, 8 bytes. Two of them make 34 bytes, exactly the 17 elements of the buffer below.
    ASSERT_EQ(GetItemSize(gather, entry, kGatherHeader), 18 + 2 * 8);
    int16_t bytes[17];
    ASSERT_EQ(GetListItem(gather, entry, kGatherHeader, bytes, sizeof bytes), noErr);
    // The elements are 16-bit, so index 4 is byte offset 8, where the rectangle count lies. Index
    // 9 below is byte offset 18, the first byte after the fixed part.
    EXPECT_EQ(bytes[4], 3) << "the main rectangle and two further ones";
    const int16_t further[8] = {2, 1, 2, 1, 1, 3, 2, 3};
    EXPECT_EQ(std::memcmp(&bytes[9], further, sizeof further), 0);
}

TEST(Gather, TheSheetsTitleEntriesGoToTheFirstChartGathered)
{
    GatherDocument doc(&kTextBlock, {1, 1, 4, 3}, {}, false);
    // The block is cleared on allocation, so slots that are not filled in below count as empty.
    Handle titles = NewHandleClear(kSheetTitlesHead + kSheetTitleSlots * sizeof(SheetTitleEntryRec));
    ASSERT_TRUE(titles);
    // Slot 1 is deliberately left zero. Slot n turns into item 0x6001 + n, so slots 0 and 2 become
    // 0x6001 and 0x6003, and the gap at 0x6002 shows that numbering follows the slot and not the
    // count of filled ones.
    SheetTitleEntryRec entries[3] = {};
    entries[0] = {2, {1, 2}, {3, 2}, "Sales"};
    entries[2] = {5, {0, 0}, {0, 0}, "Own text"};
    std::memcpy(*titles + kSheetTitlesHead, entries, sizeof entries);
    doc.book.Sheet(0).titles = titles;

    ASSERT_EQ(SelectToGather(5, kChartTypeColumn, 0), 0);
    EXPECT_EQ(doc.book.Sheet(0).titles, nullptr) << "consumed by this chart";
    // The gathering must dispose of the handle as well as clear the sheet's field. The local copy
    // of the handle is kept only to ask this and is not dereferenced again.
    EXPECT_FALSE(IsValidHdl(titles));
    Handle gather = doc.book.Book().gatherList;
    const int32_t entry = GetItemOffset(gather, 0, -5);
    GatherTitleLinkRec link{};
    ASSERT_EQ(GetListItem(gather, entry, 0x6001, &link, sizeof link), noErr);
    EXPECT_EQ(+link.zero, 0);
    EXPECT_EQ(+link.sheetId, doc.book.Sheet(0).id);
    EXPECT_EQ(+link.one, 1);
    EXPECT_EQ(+link.kind, 2);
    EXPECT_EQ(+link.row, 1);
    EXPECT_EQ(+link.column, 2);
    EXPECT_STREQ(link.text, "Sales");
    EXPECT_EQ(GetItemOffset(gather, entry, 0x6002), 0) << "an empty slot gives no link";
    ASSERT_EQ(GetListItem(gather, entry, 0x6003, &link, sizeof link), noErr);
    EXPECT_STREQ(link.text, "Own text");

    ASSERT_EQ(SelectToGather(6, kChartTypeColumn, 0), 0);
    EXPECT_EQ(GetItemOffset(gather, GetItemOffset(gather, 0, -6), 0x6001), 0) << "nothing left for a second chart";
}

TEST(Gather, DamagedSheetsAndMissingListsAnswerOne)
{
    {
        GatherDocument doc(&kOriginBlock, {0, 0, 2, 2}, {}, false);
        int32_t* header = reinterpret_cast<int32_t*>(*doc.book.Sheet(0).content);
        header[0] = 1 << 20;   // the cell block's header offset points far past its end
        EXPECT_EQ(SelectToGather(3, kChartTypeColumn, 0), 1);
        // The pointer is fetched from the handle again because the block may have moved during the
        // call. The offset is then set to a small value before the document is torn down at the
        // end of the scope.
        header = reinterpret_cast<int32_t*>(*doc.book.Sheet(0).content);
        header[0] = 4;
    }
    {
        GatherDocument doc(&kOriginBlock, {0, 0, 2, 2}, {}, false);
        // The list is only detached for the call and is put back before the document is destroyed,
        // so the fixture still finds its handle.
        Handle saved = doc.book.Book().gatherList;
        doc.book.Book().gatherList = nullptr;
        EXPECT_EQ(SelectToGather(3, kChartTypeColumn, 0), 1);
        doc.book.Book().gatherList = saved;
    }
    // Both documents above have gone out of scope, so this call runs with none open.
    EXPECT_EQ(SelectToGather(3, kChartTypeColumn, 0), 1) << "no document";
}

TEST(Gather, CopiesAndTheDirtyBit)
{
    GatherDocument doc(&kTextBlock, {1, 1, 4, 3}, {}, false);
    ASSERT_EQ(SelectToGather(2, kChartTypeColumn, 0), 0);
    Handle gather = doc.book.Book().gatherList;
    GatherTitleLinkRec link{0, 1, 1, 5, 0, 0, "kept"};
    ASSERT_EQ(SetListItem(gather, GetItemOffset(gather, 0, -2), 0x6002, &link, sizeof link), noErr);

    // Chart 9's entry sorts before chart 2's: storing into it moves chart 2's entry while it is copied.
    ASSERT_EQ(CopyGather(2, 9), 1);
    EXPECT_EQ(Describe(EntryItems(gather, 9)), Describe(EntryItems(gather, 2)));
    EXPECT_EQ(doc.Header(9).seriesCount, 2);

    GatherTitleLinkRec own{0, 1, 1, 5, 0, 0, "own"};
    // Chart 1 gets an entry holding nothing but a title link under the same id, 0x6002, as the
    // "kept" link of chart 2. The copy that follows therefore has to choose between the two.
    ASSERT_EQ(NewGatherItem(gather, -1), 1);
    ASSERT_EQ(SetListItem(gather, GetItemOffset(gather, 0, -1), 0x6002, &own, sizeof own), noErr);
    ASSERT_EQ(CopyMultiGather(2, 1), 1);
    // Reads back into the same record, so the text compared next is what the list holds and not
    // the initial value.
    ASSERT_EQ(GetListItem(gather, GetItemOffset(gather, 0, -1), 0x6002, &own, sizeof own), noErr);
    EXPECT_STREQ(own.text, "own") << "a member keeps its own title links";
    EXPECT_EQ(doc.Header(1).seriesCount, 2);

    // Copying over an entry replaces it whole.
    ASSERT_EQ(SetListItem(gather, GetItemOffset(gather, 0, -9), 0x1005, &link, 14), noErr);
    ASSERT_EQ(CopyGather(2, 9), 1);
    EXPECT_EQ(GetItemOffset(gather, GetItemOffset(gather, 0, -9), 0x1005), 0);

    EXPECT_EQ(SetChartDirty(2), 1);
    EXPECT_EQ(doc.Header(2).state, kGatherStateDirty);
    // A copy has a header of its own, so marking the source leaves it unmarked.
    EXPECT_EQ(doc.Header(9).state, 0);
    EXPECT_EQ(SetChartDirty(4), 0) << "no entry";
}

// The flags build on each other: 0x800000 adds a fourth range only when 0x100 has already added
// the third, so 0x80 | 0x800000 stays at 2. With 0x20000 the shared X range is not counted per
// series, which brings 0x80 | 0x20000 down to 1. The intensity scatter type needs two ranges
// without any flag.
TEST(Gather, RangesPerSeriesFollowTheGeneralFlags)
{
    struct Case { int16_t type; uint32_t flags; int16_t want; };
    const Case cases[] = {
        {kChartTypeColumn, 0, 1},
        {kChartTypeScatter, 0x80, 2},
        {kChartTypeScatter, 0x80 | 0x100, 3},
        {kChartTypeScatter, 0x80 | 0x100 | 0x800000, 4},
        {kChartTypeScatter, 0x80 | 0x100 | 0x800000 | 0x80000000, 5},
        {kChartTypeScatter, 0x80 | 0x800000, 2},
        {kChartTypeScatter, 0x80 | 0x20000, 1},
        {kChartTypeIntensityScatter, 0, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RangesPerSeries(c.type, c.flags), c.want) << std::hex << c.flags;
}

TEST(Gather, StubsRecordAHeaderForTheSheetTheChartNeeds)
{
    struct Case { int16_t chartType; uint32_t firstSheetFlags; bool text; bool newSheet; const char* why; };
    const Case cases[] = {
        {kChartTypeColumn, 0, false, false, "a data chart: the first data sheet"},
        {kChartTypeOrg, 0, true, false, "an organisation chart: the outliner, as a text gather"},
        {kChartTypeColumn, kSheetFlagText, false, true, "no data sheet: a new one"},
    };
    for (const Case& c : cases) {
        GatherDocument doc(&kOriginBlock, {0, 0, 2, 2}, {}, false);
        // Replaces all flags of the sheet. In the last case this turns the first sheet into a text
        // sheet, leaving no data sheet to use.
        doc.book.Sheet(0).flags = c.firstSheetFlags;
        // Read before the call, because a newly made sheet is expected to take this id and the
        // counter may have moved on afterwards.
        const int16_t nextId = doc.book.Book().nextSheetId;
        // Both the id and the index are set to something other than the first data sheet, so the
        // checks at the end can tell that the two were restored.
        doc.book.Book().currentSheetId = doc.book.Book().sorterId;   // some other sheet is current
        doc.book.Book().currentSheetIndex = 2;

        ASSERT_NE(MakeGatherStub(8, c.chartType), 0) << c.why;
        const GatherHeaderRec header = doc.Header(8);
        const int16_t sheet = c.text ? doc.book.Book().outlinerId : c.newSheet ? nextId : doc.book.Sheet(0).id;
        EXPECT_EQ(+header.sheetId, sheet) << c.why;
        EXPECT_EQ(+header.seriesCount, 0) << c.why;
        EXPECT_EQ(+header.rectCount, 1) << c.why;
        EXPECT_EQ(+header.bottom, 0) << c.why << ": a stub records no selection";
        EXPECT_EQ(header.flags & kGatherFlagText, c.text ? kGatherFlagText : 0) << c.why;
        // An empty string means the entry holds no item besides its header.
        EXPECT_EQ(Describe(EntryItems(doc.book.Book().gatherList, 8)), "") << c.why;
        EXPECT_EQ(doc.book.Book().currentSheetId, doc.book.Book().sorterId) << c.why << ": the current sheet is put back";
        EXPECT_EQ(doc.book.Book().currentSheetIndex, 2) << c.why;
    }
}

TEST(Gather, ATextSheetGathersTheOutlineBranch)
{
    GatherDocument doc(&kOriginBlock, {0, 0, 2, 2}, {}, false);
    doc.book.Sheet(0).flags = kSheetFlagText;
    ASSERT_EQ(SelectToGather(6, kChartTypeOrg, 0), 0);
    const GatherHeaderRec header = doc.Header(6);
    EXPECT_EQ(header.flags & kGatherFlagText, kGatherFlagText);
    EXPECT_EQ(+header.sheetId, doc.book.Book().outlinerId);
    EXPECT_EQ(+header.seriesCount, 1);
    Handle gather = doc.book.Book().gatherList;
    const int32_t entry = GetItemOffset(gather, 0, -6);
    // A link made here is a full OrgLinkRec, unlike the seven-value reference the next test
    // plants; ReadOrgLink reads both forms.
    ASSERT_EQ(GetItemSize(gather, entry, kGatherOrgLink), int32_t(sizeof(OrgLinkRec)));
    OrgLinkRec link{};
    ASSERT_TRUE(ReadOrgLink(gather, entry, &link));
    EXPECT_EQ(+link.zero, 0) << "the link's own record";
    EXPECT_EQ(+link.flags, kOrgLinkFromOutline);
    EXPECT_EQ(+link.orgIndex, 0) << "organisation-chart index 0";
    EXPECT_EQ(+link.pageId, doc.window.State().drawingID) << "the drawing of the document window";
    EXPECT_EQ(link.reserved[0] | link.reserved[1] | link.reserved[2], 0);
}

// A new organisation chart placed at index 1 pushes up the charts already at 1 or beyond: 11 goes
// from 1 to 2 and 12 from 2 to 3. Chart 14 holds 4 and keeps it because its element is a column
// chart.
TEST(Gather, ANewOrganisationChartTakesItsIndexAndTheLaterOnesMoveUp)
{
    GatherDocument doc(&kOriginBlock, {0, 0, 2, 2}, {}, false);
    ElementTableHandle page;
    ASSERT_EQ(MakeNewElemTable(&page, 0), 1);
    // Charts 11 and 12 show branches 1 and 2; chart 14 is no organisation chart.
    for (int16_t id : {11, 12, 14}) {
        const int16_t i = MakeNewElement(0, page, kDrawingTypeChart, 0);
        ASSERT_GE(i, 0);
        ElementAt(page, i)->series = id;
        ElementAt(page, i)->category = id == 14 ? kChartTypeColumn : kChartTypeOrg;
        // The older form of the link: the first value is 1 where a new record has 0, and the
        // fourth value is the index, here the chart id less 10.
        int16_t reference[7] = {1, 1, int16_t(kRangeFlagText), int16_t(id - 10), 0, 0, 0};
        // The length is given explicitly because the reference contains zero bytes, at which a
        // plain C string would end.
        doc.charts.AddGather(id, {{0x1000, {reinterpret_cast<const char*>(reference), sizeof reference}}});
    }
    const int16_t drawing = doc.book.AddDrawing(0, page);
    doc.window.State().drawingID = drawing;

    ASSERT_EQ(MakeTextGather(13, kChartTypeOrg, 1), 0);
    Handle gather = doc.book.Book().gatherList;
    struct Want { int16_t chartId, index; };
    // Chart 14 keeps its reference: it is no organisation chart.
    for (const Want& w : {Want{13, 1}, Want{11, 2}, Want{12, 3}, Want{14, 4}}) {
        OrgLinkRec link{};
        ASSERT_TRUE(ReadOrgLink(gather, GetItemOffset(gather, 0, int16_t(-w.chartId)), &link)) << w.chartId;
        EXPECT_EQ(+link.orgIndex, w.index) << w.chartId;
        EXPECT_EQ(+link.zero, w.chartId == 13 ? 0 : 1) << "renumbering keeps an older link's form";
    }
    // Charts 11, 12 and the new 13; chart 14 is not counted.
    EXPECT_EQ(OrgCount, 3);
    DisposeHandle(page);
}

TEST(Gather, SeriesNumbersStayWithinTheirByte)
{
    // 256 data columns beside the label column: the 256th series would take the id of another item kind.
    Grid wide(2);
    // Runs through 256 inclusive, giving 257 cells per row: the label column and 256 data columns.
    // Row 0 supplies the names, with an empty corner.
    for (int16_t c = 0; c <= 256; ++c) {
        wide[0].push_back(c == 0 ? SheetCell() : SheetCell(c));
        wide[1].push_back(SheetCell(c));
    }
    GatherDocument doc(&wide, {0, 0, 0, 0}, {}, false);
    // The last argument asks for the whole sheet, so the single-cell selection above does not
    // limit what is gathered.
    ASSERT_EQ(SelectToGather(3, kChartTypeColumn, 1), 0);
    EXPECT_EQ(+doc.Header(3).seriesCount, 255);
    const Items items = EntryItems(doc.book.Book().gatherList, 3);
    // Series n is stored under 0x1000 + n, so 255 gives 0x10FF, the last id whose low byte can
    // hold the number. The check is fatal because the lookup below would throw if the item were
    // absent.
    ASSERT_EQ(items.count(0x10FF), 1u);
    // Series 255 comes from data column 255; column 256 is dropped and the gathering still
    // succeeds.
    EXPECT_EQ(items.at(0x10FF)[0].left, 255);
    EXPECT_EQ(items.count(0x1100), 0u) << "no fourth range of a series 0";
}

}  // namespace
