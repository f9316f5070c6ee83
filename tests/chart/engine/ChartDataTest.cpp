// ChartDataTest.cpp - chart data records in the current document's info list: stored under the chart id
// and listed under the data sheet, read by the absolute id, counted only with a drawing.
#include "chart/engine/ChartData.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Builds a record by hand with no element table and no parts table. Drawing id 0 is how the tests
// express a chart that lies on no drawing.
ChartDataRec Record(int16_t chartId, int16_t sheetId, int16_t drawingId)
{
    ChartDataRec r{};
    r.chartId = chartId;
    r.sheetId = sheetId;
    r.drawingId = drawingId;
    // Zero would pass for a usable element index, since Add accepts any index from 0 up, so the
    // missing link has to be written as -1.
    r.elementIndex = -1;
    return r;
}

TEST(ChartData, RecordsAreKeptByChartAndListedBySheet)
{
    test_support::WindowFixture window;
    test_support::NotebookFixture book(window);
    Handle info = book.Book().infoList;
    ChartDataRec a = Record(7, 1, 2);
    a.chartType = 11;
    ASSERT_EQ(AddChartData(&a), noErr);
    // Chart 8 names its sheet as -1 and must still land in the same sub-list as chart 7, which
    // names sheet 1.
    ChartDataRec b = Record(8, -1, 2);   // ids count by their absolute values
    ASSERT_EQ(AddChartData(&b), noErr);
    ASSERT_EQ(AddChartData(&a), noErr);   // stored again: listed once

    // Chart records sit at the top of the info list under their positive ids, while a sheet's
    // sub-list sits there under the negated sheet id. Sheet 1 is therefore key -1 and cannot
    // collide with chart 1. An offset of 0 means the key is missing.
    int32_t sheet = GetItemOffset(info, 0, -1);
    ASSERT_NE(sheet, 0);
    EXPECT_EQ(GetListCount(info, sheet), 3) << "the heritage record and charts 7 and 8";
    int16_t listed = 0;
    // An entry in the sheet's sub-list is keyed by the chart id and holds that same id in two
    // bytes, not a copy of the record.
    ASSERT_EQ(GetListItem(info, sheet, 7, &listed, 2), noErr);
    EXPECT_EQ(listed, 7);

    ChartDataRec out{};
    EXPECT_NE(GetChartData(7, &out), 0);
    // The unary plus turns the field into a temporary value, because EXPECT_EQ takes its arguments
    // by reference and a field of a packed record may not be bound that way.
    EXPECT_EQ(+out.chartType, 11);
    EXPECT_NE(GetChartData(-7, &out), 0);
    ASSERT_NE(GetChartDataPtr(-7), nullptr);
    // The pointer leads into the info list itself, so it is used at once here. Adding or resizing
    // records can move the block and leave a kept pointer behind.
    GetChartDataPtr(7)->chartType = 12;
    EXPECT_NE(GetChartData(7, &out), 0);
    EXPECT_EQ(+out.chartType, 12) << "the pointer reaches the stored record";

    // A record without a drawing is read but does not count; a missing one is not there.
    ChartDataRec undrawn = Record(9, 1, 0);
    ASSERT_EQ(AddChartData(&undrawn), noErr);
    // A result of 0 does not mean the output was left alone: chart 9 has drawing id 0 and so does
    // not count, yet its record is copied out. Chart 10 below gives the same 0 with no record at
    // all, and the null pointer tells the two apart.
    EXPECT_EQ(GetChartData(9, &out), 0);
    EXPECT_EQ(+out.chartId, 9);
    EXPECT_EQ(GetChartData(10, &out), 0);
    EXPECT_EQ(GetChartDataPtr(10), nullptr);

    // Ids that are not above 0 store nothing.
    for (ChartDataRec bad : {Record(0, 1, 2), Record(11, 0, 2)}) {
        // One record has a zero chart id and the other a zero sheet id, so both ids are checked
        // before anything is written. For chart 11 the lookup also shows that no record was stored
        // ahead of the failed sheet check.
        EXPECT_EQ(AddChartData(&bad), 1);
        EXPECT_EQ(GetChartDataPtr(bad.chartId), nullptr);
    }
}

// No NotebookFixture is made here, so there is no current document. Adding has to report an error,
// and the lookups have to answer with 0 or null instead of reaching for an info list.
TEST(ChartData, WithoutADocumentThereAreNoRecords)
{
    ChartDataRec a = Record(7, 1, 2);
    EXPECT_NE(AddChartData(&a), noErr);
    ChartDataRec out{};
    EXPECT_EQ(GetChartData(7, &out), 0);
    EXPECT_EQ(GetChartDataPtr(7), nullptr);
    EXPECT_EQ(FindChartElement(ElementTableHandle(), -1, 7), nullptr);
}

// ---- Element links, searches and bookkeeping -------------------------------------------------------------

// A document with element tables on its drawings: pages and nested tables made here, their links undone
// and the tables disposed of at the end.
struct ChartPages {
    // The order of these members matters: the notebook is built on the window and the charts on
    // the notebook. The destructor body runs before any of them is torn down, so the tables are
    // still reachable there.
    test_support::WindowFixture window;
    test_support::NotebookFixture book{window};
    test_support::ChartFixture charts{book};
    // Nested tables are entered here as well as pages, so the destructor reaches each table
    // through this vector and has no need to follow links between them.
    std::vector<ElementTableHandle> tables;
    Handle parts = NewHandle(4);   // stands for a chart's parts table: only its identity is recorded

    ~ChartPages()
    {
        for (ElementTableHandle t : tables) {
            // Several chart elements can hold the same parts handle, and a group's table has its
            // own entry in the vector. Clearing flags and link first leaves no element claiming a
            // handle that is disposed of separately, once.
            ForEachLinked(t, [&](int16_t i) {
                ElementAt(t, i)->flags = 0;
                ElementAt(t, i)->subTable = nullptr;
            });
            DisposeHandle(t);
        }
        DisposeHandle(parts);
        // The current chart id is a global that outlives the test. Left at 4, say, it could make a
        // later test's chart 4 look as if it were loaded already.
        theChartID = -1;
    }

    ElementTableHandle NewTable()
    {
        ElementTableHandle table;
        // Success is 1 here, not noErr. EXPECT is used because the ASSERT macros return without a
        // value and cannot stand in a function that returns one.
        EXPECT_EQ(MakeNewElemTable(&table, 0), 1);
        tables.push_back(table);
        return table;
    }
    // An element of type with chart id chartId (a chart's parts table is `parts`); its index.
    int16_t Add(ElementTableHandle table, int16_t type, int16_t chartId = 0)
    {
        const int16_t i = MakeNewElement(0, table, type, 0);
        EXPECT_GE(i, 0);
        // For a chart element the series field carries the chart id, which is what ties the
        // element to its chart. Plain shapes keep the default of 0.
        ElementAt(table, i)->series = chartId;
        ElementAt(table, i)->category = kChartTypeColumn;
        if (IsItAChart(type))
            ElementAt(table, i)->subTable = parts;
        return i;
    }
    int16_t AddHolder(ElementTableHandle table, int16_t type, ElementTableHandle sub, int16_t chartId = 0)
    {
        const int16_t i = Add(table, type, chartId);
        // The flag is added to those the new element already has. The link is set after Add
        // because Add may have put the shared parts handle into the same field, and the nested
        // table must replace it.
        ElementAt(table, i)->flags |= kElemFlagGroupTable;
        ElementAt(table, i)->subTable = sub;
        return i;
    }
    ChartDataRec Stored(int16_t chartId)
    {
        ChartDataRec r{};
        // The id is negated so that the record is read as stored. A positive id could repair a
        // stale link during the read and hide what the code under test had written.
        GetChartData(int16_t(-chartId), &r);
        return r;
    }
};

TEST(ChartData, AStaleElementLinkIsRepairedByASearchOfTheDrawings)
{
    ChartPages doc;
    doc.charts.SetSeriesSheet({{1, 2}, {3, 4}});
    for (int16_t id : {3, 4})
        doc.charts.AddDataChart(id, kChartTypeColumn, 0, 2, 2);
    // Page 1 holds chart 4; chart 3 lies in a group on page 2.
    ElementTableHandle page1 = doc.NewTable(), page2 = doc.NewTable(), group = doc.NewTable();
    const int16_t four = doc.Add(page1, kDrawingTypeChart, 4);
    // The rectangles go in ahead of the group and of chart 3, so that the chart does not take the
    // first index of its table. A wrong index then cannot match the right one by chance.
    doc.Add(page2, kDrawingTypeRect);
    doc.AddHolder(page2, kDrawingTypeGroup, group);
    doc.Add(group, kDrawingTypeRect);
    const int16_t three = doc.Add(group, kDrawingTypeChart, 3);
    const int16_t drawing1 = doc.book.AddDrawing(0, page1);
    doc.book.AddDrawing(0, page2);

    ChartDataRec stale = Record(3, 1, drawing1);
    // The stale link is well formed: the table exists and the index names a real chart element.
    // Only the chart id in that element, 4 instead of 3, shows that the link is wrong.
    stale.elementTable = page1;
    stale.elementIndex = four;   // another chart's element
    doc.charts.AddData(stale);
    theChartID = 4;              // another chart is current and stays so
    const int16_t sheetId = doc.book.Sheet(0).id;

    ChartDataRec out{};
    // This read has to come before the one with the positive id, which stores the repaired record
    // and would leave nothing stale to see.
    EXPECT_NE(GetChartData(-3, &out), 0) << "a negative id reads the record as stored";
    EXPECT_EQ(out.elementTable, page1);
    EXPECT_EQ(+out.elementIndex, four);

    EXPECT_NE(GetChartData(3, &out), 0);
    EXPECT_EQ(out.elementTable, group);
    EXPECT_EQ(+out.elementIndex, three);
    // The record was stored without a parts table, so this handle can only have come from the
    // element that the search found.
    EXPECT_EQ(out.partsTable, doc.parts);
    EXPECT_EQ(+out.chartType, kChartTypeColumn);
    // The chart was found through page 2, but the record keeps the first drawing's id. The repair
    // replaces the element link and does not rewrite where the record says the chart belongs.
    EXPECT_EQ(+out.drawingId, drawing1) << "the ids stay: the element index was set";
    EXPECT_EQ(+out.sheetId, sheetId);
    Handle gather = doc.book.Book().gatherList;
    EXPECT_EQ(+out.gatherOffset, GetItemOffset(gather, 0, -3));
    EXPECT_EQ(doc.Stored(3).elementTable, group) << "the repaired record is stored";
    EXPECT_EQ(theChartID, 4);

    // The pointer lookup repairs too: move the chart's element away again.
    GetChartDataPtr(-3)->elementIndex = four;
    // Only the index is out of date this time, as the table is already the group. The positive id
    // makes the lookup check the link and correct the record in place.
    ChartDataRec* p = GetChartDataPtr(3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(+p->elementIndex, three);
    // With no table and index -1 there is no hint to start from, so the element has to be found
    // from the chart id alone.
    ASSERT_EQ(FindChartElement(ElementTableHandle(), -1, 3), ElementAt(group, three));
}

TEST(ChartData, AChartNoDrawingHoldsKeepsItsRecord)
{
    ChartPages doc;
    doc.charts.SetSeriesSheet({{1}});
    doc.charts.AddDataChart(3, kChartTypeColumn, 0, 1, 1);
    ElementTableHandle page = doc.NewTable();
    // The only chart element on the page belongs to chart 4, so a search for chart 3 looks at a
    // real chart and still has to come back empty.
    doc.Add(page, kDrawingTypeChart, 4);
    const int16_t drawing = doc.book.AddDrawing(0, page);
    struct Case { int16_t drawingId; bool counts; const char* why; };
    for (const Case& c : {Case{drawing, true, "a drawing id: the stored record counts"},
                          Case{0, false, "no drawing id: it does not"}}) {
        ChartDataRec record = Record(3, 1, c.drawingId);
        // The chart itself is a column chart, so 77 works as a marker. If the record were rebuilt
        // from the chart after the failed search, the byte comparison below would notice.
        record.chartType = 77;
        ASSERT_EQ(AddChartData(&record), noErr);
        ChartDataRec out{};
        EXPECT_EQ(GetChartData(3, &out) != 0, c.counts) << c.why;
        EXPECT_EQ(std::memcmp(&out, &record, sizeof out), 0) << c.why;
        EXPECT_EQ(FindChartInfo(3, c.drawingId, &out), 0) << c.why;
    }
}

TEST(ChartData, VerifyReachesChartsInGroupsAndMultiCharts)
{
    ChartPages doc;
    doc.charts.SetSeriesSheet({{1}});
    for (int16_t id : {5, 6, 7})
        doc.charts.AddDataChart(id, kChartTypeColumn, 0, 1, 1);
    ElementTableHandle page = doc.NewTable(), group = doc.NewTable(), members = doc.NewTable();
    // Chart 5 is reached through a plain group. Chart 6 is both a chart on the page and the holder
    // of a table with chart 7 in it, so the walk must record the holder and also go down into it.
    doc.AddHolder(page, kDrawingTypeGroup, group);
    const int16_t five = doc.Add(group, kDrawingTypeChart, 5);
    const int16_t multi = doc.AddHolder(page, kDrawingTypeMultiChart, members, 6);
    doc.Add(members, kDrawingTypeRect);
    const int16_t seven = doc.Add(members, kDrawingTypeChart, 7);
    const int16_t drawing = doc.book.AddDrawing(0, page);
    // The walk is given a window and a table but no drawing id. The ids checked below come from
    // this field, so it has to be set before the call.
    doc.book.Book().lastDrawingMade = {drawing, kSheetDrawing};

    VerifyChartData(doc.window.window, page);
    struct Want { int16_t chartId; ElementTableHandle table; int16_t index; };
    for (const Want& w : {Want{5, group, five}, Want{6, page, multi}, Want{7, members, seven}}) {
        const ChartDataRec r = doc.Stored(w.chartId);
        EXPECT_EQ(+r.chartId, w.chartId);
        EXPECT_EQ(r.elementTable, w.table) << w.chartId;
        EXPECT_EQ(+r.elementIndex, w.index) << w.chartId;
        EXPECT_EQ(+r.drawingId, drawing) << w.chartId << ": the notebook's current drawing";
        EXPECT_EQ(+r.sheetId, doc.book.Sheet(0).id) << w.chartId << ": the sheet of its first range";
    }
    int16_t id = 0;
    std::vector<int16_t> listed;
    // The id is both input and output: each call looks for the next chart above it, so starting
    // from 0 gives 5, 6 and 7, and a result of 0 ends the loop.
    while (GetNextChartID(doc.book.Sheet(0).id, &id) != 0)
        listed.push_back(id);
    EXPECT_EQ(listed, (std::vector<int16_t>{5, 6, 7}));
}

TEST(ChartData, ChartsOfASheetAreVisitedInOrderAndDeletedFromIt)
{
    test_support::WindowFixture window;
    test_support::NotebookFixture book(window);
    // The higher id is stored first, so the visit order of 3 and then 7 comes from the ids and not
    // from the order of adding.
    for (int16_t id : {7, 3}) {
        ChartDataRec r = Record(id, 1, 1);
        ASSERT_EQ(AddChartData(&r), noErr);
    }
    int16_t id = 0;
    EXPECT_NE(GetNextChartID(1, &id), 0);
    EXPECT_EQ(id, 3);
    EXPECT_NE(GetNextChartID(-1, &id), 0) << "the sheet id counts by its absolute value";
    EXPECT_EQ(id, 7);
    EXPECT_EQ(GetNextChartID(1, &id), 0);
    // At the end of the sheet's charts the id stays at 7 instead of being cleared, so a caller
    // must set it back to 0 to start over.
    EXPECT_EQ(id, 7);
    id = 0;
    EXPECT_EQ(GetNextChartID(2, &id), 0) << "a sheet that feeds no chart";

    EXPECT_EQ(DeleteChartData(3), 1);
    ChartDataRec out{};
    EXPECT_EQ(GetChartData(-3, &out), 0);
    id = 0;
    ASSERT_NE(GetNextChartID(1, &id), 0);
    EXPECT_EQ(id, 7);
    EXPECT_EQ(DeleteChartData(3), 0) << "gone already";

    // A record whose sheet lists no charts stays.
    ChartDataRec orphan = Record(9, 1, 1);
    // Writing straight into the info list goes around AddChartData, so no sub-list exists for
    // sheet 5. Deletion needs the sheet's entry as well as the record and must leave the record
    // when the entry is missing.
    orphan.sheetId = 5;
    ASSERT_EQ(SetListItem(book.Book().infoList, 0, 9, &orphan, sizeof orphan), noErr);
    EXPECT_EQ(DeleteChartData(9), 0);
    EXPECT_NE(GetChartData(-9, &out), 0);
}

TEST(ChartData, AChartWithoutASheetGetsOne)
{
    struct Case { uint32_t firstSheetFlags; bool newSheet; const char* why; };
    for (const Case& c : {Case{0, false, "the last sheet is the sorter: the first data sheet"},
                          Case{kSheetFlagText, true, "no data sheet at all: a new one"}}) {
        ChartPages doc;
        doc.book.Sheet(0).flags = c.firstSheetFlags;
        // The counter is read before the call, because a new sheet takes this number and moves the
        // counter on by one.
        const int16_t nextId = doc.book.Book().nextSheetId;
        // The chart's gather entry names sheet 0 everywhere.
        int16_t header[9] = {1, 0, 0x3, 0, 1, 1, 1, 2, 1};
        int16_t range[7] = {1, 0, 0, 1, 1, 2, 1};
        // Both blocks are passed with their sizes because they contain zero bytes, which would cut
        // them short if they were read as C strings.
        doc.charts.AddGather(3, {{1, {reinterpret_cast<const char*>(header), sizeof header}},
                                 {0x1001, {reinterpret_cast<const char*>(range), sizeof range}}});
        ChartDataRec record = Record(3, 0, 1);
        UpdateZeroSheetID(&record);
        const int16_t want = c.newSheet ? nextId : doc.book.Sheet(0).id;
        EXPECT_EQ(+record.sheetId, want) << c.why;
        Handle gather = doc.book.Book().gatherList;
        const int32_t entry = GetItemOffset(gather, 0, -3);
        ASSERT_EQ(GetListItem(gather, entry, 1, header, sizeof header), noErr);
        ASSERT_EQ(GetListItem(gather, entry, 0x1001, range, sizeof range), noErr);
        // The chosen sheet has to be written to the record, to the gather header and to the range.
        // If one of them kept 0, the chart and its data would name different sheets.
        EXPECT_EQ(header[3], want) << c.why;
        EXPECT_EQ(range[1], want) << c.why;
        EXPECT_EQ(doc.book.Book().nextSheetId, c.newSheet ? nextId + 1 : nextId) << c.why;
    }
}

TEST(ChartData, OpeningADocumentRecordsItsCharts)
{
    ChartPages doc;
    doc.charts.SetSeriesSheet({{1}});
    for (int16_t id : {3, 4})
        doc.charts.AddDataChart(id, kChartTypeColumn, 0, 1, 1);
    ElementTableHandle page1 = doc.NewTable(), page2 = doc.NewTable();
    const int16_t three = doc.Add(page1, kDrawingTypeChart, 3);
    const int16_t four = doc.Add(page2, kDrawingTypeChart, 4);
    doc.Add(page2, kDrawingTypeChart, 12);   // no chart-list item: left out
    const int16_t drawing1 = doc.book.AddDrawing(0, page1);
    const int16_t drawing2 = doc.book.AddDrawing(0, page2);
    ChartDataRec old = Record(99, 1, 1);
    ASSERT_EQ(AddChartData(&old), noErr);
    doc.book.Book().lastDrawingMade = {drawing2, kSheetDrawing};
    // A sheet stored without an id, and the column formulas kept for it under -1.
    const int16_t unnumbered = doc.book.AddSheet(0);
    // The counter is set past the id that AddSheet gave out, so the id handed out later cannot be
    // mistaken for the old one. If the sheet got 2, the counter stands at 5, the sheet becomes 5
    // and the counter 6.
    doc.book.Book().nextSheetId = int16_t(unnumbered + 3);
    const int16_t index = int16_t(doc.book.Book().sheetCount - 1);
    doc.book.Sheet(index).id = 0;
    Handle calc = doc.book.Book().calcList;
    // Formulas of a sheet are kept under the negated id less one, so a sheet with id 0 uses key
    // -1. Once the sheet has id 5, its formulas are looked for under -6.
    ASSERT_NE(NewListItem(calc, 0, kListKindBS, -1), 0);
    const int32_t formula = 1234;
    ASSERT_EQ(SetListItem(calc, GetItemOffset(calc, 0, -1), 5, &formula, sizeof formula), noErr);

    ASSERT_EQ(CreateChartData(), noErr);
    ChartDataRec out{};
    // The negative id asks for the plain stored record, so a 0 here means that chart 99 is gone
    // and not merely that its link is stale.
    EXPECT_EQ(GetChartData(-99, &out), 0) << "a new list";
    struct Want { int16_t chartId, drawingId, index; ElementTableHandle table; };
    for (const Want& w : {Want{3, drawing1, three, page1}, Want{4, drawing2, four, page2}}) {
        ASSERT_NE(GetChartData(-w.chartId, &out), 0) << w.chartId;
        EXPECT_EQ(+out.drawingId, w.drawingId) << w.chartId;
        EXPECT_EQ(out.elementTable, w.table) << w.chartId;
        EXPECT_EQ(+out.elementIndex, w.index) << w.chartId;
        EXPECT_EQ(out.partsTable, doc.parts) << w.chartId;
        // The records made on opening carry no gather offset, unlike a record repaired by a
        // lookup, which has it filled in.
        EXPECT_EQ(+out.gatherOffset, 0) << w.chartId;
    }
    EXPECT_EQ(GetChartData(-12, &out), 0);
    EXPECT_EQ(doc.book.Book().lastDrawingMade.id, drawing2) << "the chart target stays";

    const int16_t given = int16_t(unnumbered + 3);
    EXPECT_EQ(doc.book.Sheet(index).id, given);
    EXPECT_EQ(doc.book.Book().nextSheetId, given + 1);
    int16_t recorded = 0;
    ASSERT_EQ(GetListItem(calc, 0, 1, &recorded, sizeof recorded), noErr);
    EXPECT_EQ(recorded, given);
    const int32_t copy = GetItemOffset(calc, 0, int16_t(-(given + 1)));
    ASSERT_NE(copy, 0);
    int32_t copied = 0;
    ASSERT_EQ(GetListItem(calc, copy, 5, &copied, sizeof copied), noErr);
    EXPECT_EQ(copied, formula);
}

TEST(ChartData, AxisTitleTextsAreSteppedThroughAndWrittenBack)
{
    test_support::WindowFixture window;
    test_support::NotebookFixture book(window);
    test_support::ChartFixture charts(book);
    charts.SetSeriesSheet({{1}});
    charts.AddDataChart(3, kChartTypeColumn, 0, 1, 1);
    AxisTitlesRec title{};
    std::strcpy(title.title, "Months");
    charts.StorePart(3, int16_t(-kPartAxisTitles42), 1, &title, sizeof title);
    // Only the first six bytes change: the length 5 and the letters of Sales. The zero that ended
    // Months is at index 6 and so ends the new text too.
    title.title[0] = 5;   // a three-dimensional chart's titles are length-prefixed
    std::memcpy(title.title + 1, "Sales", 5);
    charts.StorePart(3, int16_t(-kPartAxisTitles42), 3, &title, sizeof title);
    ChartListRec chart{};
    ASSERT_EQ(GetListItem(book.Book().chartList, 0, 3, &chart, sizeof chart), noErr);
    // The globals are set by hand instead of making the chart current. They are cleared at the end
    // because the format list belongs to the document and goes away with it.
    theFormatList = chart.formatList;
    theGeneral = GeneralRec{};

    int16_t part = 0, axis = 0;
    Handle text = nullptr;
    ASSERT_EQ(GetNextChartText(&part, &axis, 0, &text, 1), noErr) << "no text yet: nothing written back";
    EXPECT_EQ(part, -42);
    EXPECT_EQ(axis, 1);
    ASSERT_TRUE(IsValidHdl(text));
    EXPECT_STREQ(*text, "Months");

    std::strcpy(*text, "Year");
    // With the last argument 1 the edited text is first written to the title the part and axis now
    // name, and only then does the call move on. Part and axis must therefore be left as the
    // previous call set them.
    ASSERT_EQ(GetNextChartText(&part, &axis, 0, &text, 1), noErr);
    EXPECT_EQ(axis, 3);
    ASSERT_EQ(GetListItem(chart.formatList, GetItemOffset(chart.formatList, 0, -42), 1, &title, sizeof title), noErr);
    EXPECT_STREQ(title.title, "Year") << "written into axis 1's title";
    EXPECT_EQ(GetNextChartText(&part, &axis, 0, &text, 0), -1) << "axis 3 was the last";

    theGeneral.flags = kGeneralFlag3D;
    // Going back to axis 2 makes axis 3 the next title again, this time with the 3D flag set, so
    // the length byte must be dropped from the text.
    axis = 2;
    ASSERT_EQ(GetNextChartText(&part, &axis, 0, &text, 0), noErr);
    EXPECT_STREQ(*text, "Sales");

    // The block holds 128 characters and the closing zero. The write-back has to refuse it with an
    // error instead of cutting it or writing past the title field.
    SetHandleSize(text, 129);
    std::memset(*text, 'x', 128);
    (*text)[128] = 0;
    EXPECT_EQ(GetNextChartText(&part, &axis, 0, &text, 1), kChartErrTitleTooLong);
    DisposeHandle(text);
    theGeneral = GeneralRec{};
    theFormatList = nullptr;
}

}  // namespace
