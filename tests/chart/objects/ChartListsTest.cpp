// ChartListsTest.cpp - the search for a document's chart elements, the format backup, and a drawing window's
// selected chart.
#include "chart/objects/ChartLists.h"
#include "chart/objects/SelectedChart.h"

#include "core/SparseList.h"
#include "drawing/editor/ElementTables.h"
#include "framework/ClassMessages.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using test_support::NotebookFixture;
using test_support::WindowFixture;

// An element of type in table, with chart id and chart type in the chart words; its index.
int16_t AddElement(ElementTableHandle table, int16_t type, int16_t chartId = 0, int16_t chartType = 0)
{
    // New elements get 0 as their last argument here, where the selection test passes a class
    // procedure.
    const int16_t i = MakeNewElement(0, table, type, 0);
    EXPECT_GE(i, 0);
    // The series word carries the chart id and the category word the chart type, so both stay 0
    // for rectangles and groups.
    ElementAt(table, i)->series = chartId;
    ElementAt(table, i)->category = chartType;
    return i;
}

// The caller owns the table and has to dispose of it.
ElementTableHandle NewTable()
{
    ElementTableHandle table;
    EXPECT_EQ(MakeNewElemTable(&table, 0), 1);
    return table;
}

// Makes sub the member table of element index (flag 0x10).
void Nest(ElementTableHandle table, int16_t index, ElementTableHandle sub)
{
    // The flag is added to those already set. The element stores the handle itself, so elements
    // put into sub after nesting are still found through it.
    ElementAt(table, index)->flags |= kElemFlagGroupTable;
    ElementAt(table, index)->subTable = sub;
}

// Copies the records out of a search result and disposes of the handle, so h must not be used
// afterwards. A null handle gives an empty vector.
std::vector<FoundChartRec> Found(Handle h)
{
    std::vector<FoundChartRec> out;
    if (!h)
        return out;
    // The handle has no count of its own. The number of records follows from its size: five
    // records fill 5 * sizeof(FoundChartRec) bytes.
    out.resize(size_t(GetHandleSize(h)) / sizeof(FoundChartRec));
    std::memcpy(out.data(), *h, out.size() * sizeof(FoundChartRec));
    DisposeHandle(h);
    return out;
}

TEST(FindCharts, ListsTheChartsOfOneWindowOrAllWithMembersAfterTheirMultiChart)
{
    WindowFixture window, other;
    NotebookFixture book(window);
    EXPECT_EQ(FindCharts(0), nullptr) << "a notebook without drawings";

    // Page 1 (window): a rectangle, a chart stored with negative id and type, a group holding a chart, a
    // multi-chart with two members. Page 2 (other): one chart.
    ElementTableHandle page = NewTable(), group = NewTable(), members = NewTable(), page2 = NewTable();
    // The rectangle takes a place on the page but must not appear in the results.
    AddElement(page, kDrawingTypeRect);
    const int16_t negative = AddElement(page, kDrawingTypeChart, -4, -57);
    const int16_t groupIndex = AddElement(page, kDrawingTypeGroup);
    Nest(page, groupIndex, group);
    AddElement(group, kDrawingTypeChart3D, 5, 21);
    const int16_t multi = AddElement(page, kDrawingTypeMultiChart, 6, 1);
    Nest(page, multi, members);
    AddElement(members, kDrawingTypeChart, 7, 1);
    AddElement(members, kDrawingTypeChart, 8, 9);
    AddElement(page2, kDrawingTypeUnChart, 9, 1);
    const int16_t first = book.AddDrawing(0, page);
    const int16_t second = book.AddDrawing(0, page2);
    // The second drawing is moved to the other window, so a search of the first window has to
    // leave out chart 9 and only a search of all windows meets both pages.
    reinterpret_cast<DrawRec*>(*book.Book().drawings)[1].window = other.window;

    struct Want { int16_t drawing, chart, index; Handle table; };
    // The order matters, as the results are compared one by one. The plain group gets no record of
    // its own, only chart 5 inside it does, while multi-chart 6 is listed and then its members 7
    // and 8. An index counts within the table that holds the element, hence 0 for chart 5 in
    // group.
    const std::vector<Want> wantFirst = {
        {first, 4, negative, page}, {first, 5, 0, group}, {first, 6, multi, page}, {first, 7, 0, members},
        {first, 8, 1, members}};
    std::vector<FoundChartRec> got = Found(FindCharts(window.window));
    ASSERT_EQ(got.size(), wantFirst.size());
    for (size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k].drawingId, wantFirst[k].drawing) << k;
        EXPECT_EQ(got[k].chartId, wantFirst[k].chart) << k;
        EXPECT_EQ(got[k].elementIndex, wantFirst[k].index) << k;
        EXPECT_EQ(got[k].table, wantFirst[k].table) << k;
        EXPECT_EQ(got[k].window, window.window) << k;
        EXPECT_EQ(got[k].flags, kFoundChartUpToDate) << k;
    }
    EXPECT_EQ(ElementAt(page, negative)->series, 4) << "the stored id is corrected";
    EXPECT_EQ(ElementAt(page, negative)->category, 57) << "so is the stored type";

    // Window 0 means all windows: the five charts of page 1 and then chart 9 of page 2, six in
    // all.
    got = Found(FindCharts(0));
    ASSERT_EQ(got.size(), wantFirst.size() + 1);
    EXPECT_EQ(got.back().drawingId, second);
    EXPECT_EQ(got.back().chartId, 9);

    // A group that holds its own table is entered once: the search ends.
    const int16_t loop = AddElement(page2, kDrawingTypeGroup);
    // page2 now contains itself. Entering it again would list chart 9 a second time or never
    // finish, so a single record shows that the search stopped.
    Nest(page2, loop, page2);
    EXPECT_EQ(Found(FindCharts(other.window)).size(), 1u);
    // The cycle is undone before the tables are released.
    ElementAt(page2, loop)->subTable = nullptr;
    ElementAt(page2, loop)->flags = 0;

    // The pages let go of their nested tables first, and those are then disposed of on their own,
    // so that each handle is freed once.
    for (ElementTableHandle t : {page, page2}) {
        ForEachLinked(t, [&](int16_t i) {
            ElementAt(t, i)->flags = 0;
            ElementAt(t, i)->subTable = nullptr;
        });
        DisposeHandle(t);
    }
    for (ElementTableHandle t : {group, members})
        DisposeHandle(t);
}

// A chart whose format list holds the given bytes, and its plot frame.
void AddFormatChart(test_support::ChartFixture& charts, int16_t id, const std::vector<uint8_t>& bytes,
                    LargeRectRec frame)
{
    Handle formats = NewHandle(Size(bytes.size()));
    std::memcpy(*formats, bytes.data(), bytes.size());
    charts.AddChart(id, frame, formats);
}

// Returns a copy of the list record, so a later change of the frame shows only after another call.
// The format handle in the copy is the chart's own.
ChartListRec ChartItem(int16_t id)
{
    ChartListRec item{};
    EXPECT_EQ(GetListItem(GetChartList(), 0, id, &item, sizeof item), noErr);
    return item;
}

TEST(FormatBackup, RestoresTheFirstBackupIntoTheSameHandle)
{
    WindowFixture window;
    NotebookFixture book(window);
    test_support::ChartFixture charts(book);
    AddFormatChart(charts, 3, {1, 2, 3, 4}, {0, 0, 100, 100});
    AddFormatChart(charts, 4, {9}, {0, 0, 50, 50});
    // Kept to check at the end that restoring refills this handle rather than putting another in
    // its place.
    const Handle current = ChartItem(3).formatList;

    ASSERT_NE(SaveBackupFormat(3), 0);
    const Handle backup = BackupChart.formatList;
    EXPECT_NE(backup, current) << "the backup holds a copy";
    // The chart changes; a second save of the same chart keeps the first backup.
    SetHandleSize(current, 6);
    // Bytes and frame now both differ from the saved state, so a second backup would be
    // distinguishable from the first.
    std::memset(*current, 7, 6);
    LargeRectRec moved = {10, 10, 90, 90};
    ASSERT_EQ(SetAPlotFrame(3, &moved), 1);
    ASSERT_NE(SaveBackupFormat(3), 0);
    EXPECT_EQ(BackupChart.formatList, backup);

    // The backup belongs to chart 3, so asking for chart 4 fails and also empties the slot. Chart
    // 3 keeps its six changed bytes.
    EXPECT_EQ(RestoreFormat(4), 0) << "another chart's backup is not put back";
    EXPECT_EQ(BackupID, -1) << "but it is dropped";
    EXPECT_EQ(GetHandleSize(current), 6);

    // With the slot empty, this save takes the present state: six bytes of 7 and the frame from 10
    // to 90.
    ASSERT_NE(SaveBackupFormat(3), 0);   // the changed list now
    // Cut to one byte, so the restore has to enlarge the handle again as well as fill it.
    SetHandleSize(current, 1);
    EXPECT_EQ(RestoreFormat(3), 1);
    EXPECT_EQ(BackupID, -1);
    EXPECT_EQ(BackupChart.formatList, nullptr);
    const ChartListRec after = ChartItem(3);
    EXPECT_EQ(after.formatList, current) << "the handle stays the same";
    ASSERT_EQ(GetHandleSize(current), 6);
    // The last byte was lost in the cut, so its 7 can only come from the backup.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(*current)[5], 7);
    // The bottom is 90 from the second backup, not the 100 of the first.
    EXPECT_EQ(after.plotFrame.bottom, 90);

    EXPECT_EQ(SaveBackupFormat(12), 0) << "a chart without a record has no backup";
    EXPECT_EQ(BackupID, -1);
    // Deleting succeeds even when no backup is held.
    EXPECT_EQ(DeleteFormatBackup(), 1);
}

// A class that notes the table-border messages it gets (their data: 0 show, 1 hide).
std::vector<intptr_t> gBorderMessages;
// A class procedure has no place for test state, so the messages go into a global list that must
// be cleared before each case. The data pointer is itself the number and is never dereferenced.
int16_t BorderClass(int16_t message, DocWindow, void* data)
{
    if (message == kMsgTableBorderInval)
        gBorderMessages.push_back(reinterpret_cast<intptr_t>(data));
    return 1;
}

struct SelectCase {
    int16_t elementType;
    int16_t chartType;
    bool tableChart;   // recorded as the selected table chart, border shown
    const char* why;
};
// Types 40 and 47 count as table charts only on a real chart element. The last case has type 40 as
// well, but its placeholder element type rules the border out.
constexpr SelectCase kSelectCases[] = {
    {kDrawingTypeChart, 1, false, "a column chart"},
    {kDrawingTypeChart, 40, true, "a table chart"},
    {kDrawingTypeChart, 47, true, "the other table-like type"},
    {kDrawingTypeUnChart, 40, false, "a placeholder table chart shows no border"},
};

TEST(SelectedChart, SelectingAndClearingKeepTheWindowsSelection)
{
    WindowFixture window;
    EXPECT_EQ(GetSelectedChart(window.window), -1) << "no selection record";
    EXPECT_EQ(GetSelectedChart(0), -1);
    // Creates the selection record that the rest of the test reads and writes.
    InitOtherInfo(window.window, 1);
    ElementTableHandle table = NewTable();
    for (const SelectCase& c : kSelectCases) {
        gBorderMessages.clear();
        // The element needs BorderClass as its procedure for the border messages to be recorded.
        const int16_t index = MakeNewElement(0, table, c.elementType, ProcedureID(BorderClass));
        ElementAt(table, index)->series = 12;
        ElementAt(table, index)->category = c.chartType;
        // The fields start with values that differ from the expected ones, such as selPart 3
        // against -1, so a selection that leaves them alone is noticed.
        OtherInfoHandle info = WindowOtherInfo(window.window);
        (**info).selectionHandle = NewHandle(4);
        (**info).selPart = 3;
        (**info).selTableChartElem = -1;

        SelectChart(window.window, table, index);
        info = WindowOtherInfo(window.window);
        EXPECT_EQ(GetSelectedChart(window.window), 12) << c.why;
        EXPECT_EQ((**info).selChartElem, index) << c.why;
        EXPECT_EQ((**info).selChartTable, Handle(table)) << c.why;
        EXPECT_EQ((**info).selPart, -1) << c.why;
        EXPECT_EQ((**info).selectionHandle, nullptr) << c.why << ": the selected cells are forgotten";
        EXPECT_EQ((**info).selTableChartElem, c.tableChart ? index : -1) << c.why;
        EXPECT_EQ(gBorderMessages, (c.tableChart ? std::vector<intptr_t>{0} : std::vector<intptr_t>{})) << c.why;

        (**info).selectionHandle = NewHandle(4);
        ClearSelectedChart(window.window);
        info = WindowOtherInfo(window.window);
        EXPECT_EQ(GetSelectedChart(window.window), -1) << c.why;
        EXPECT_EQ((**info).selChartElem, -1) << c.why;
        EXPECT_EQ((**info).selTableChartElem, -1) << c.why;
        EXPECT_EQ((**info).selTableChartTable, nullptr) << c.why;
        EXPECT_EQ((**info).selectionHandle, nullptr) << c.why;
        // The list still holds the message from selecting, so a table chart shows 0 and then 1,
        // and other charts nothing at all.
        EXPECT_EQ(gBorderMessages, (c.tableChart ? std::vector<intptr_t>{0, 1} : std::vector<intptr_t>{})) << c.why;
    }

    // A placeholder table chart selected as a table chart: selected, cells forgotten, no border.
    gBorderMessages.clear();
    const int16_t placeholder = AddElement(table, kDrawingTypeUnChart, 13, 40);
    OtherInfoHandle info = WindowOtherInfo(window.window);
    (**info).selectionHandle = NewHandle(4);
    SelectTableChart(window.window, table, placeholder);
    info = WindowOtherInfo(window.window);
    EXPECT_EQ(GetSelectedChart(window.window), 13);
    EXPECT_EQ((**info).selectionHandle, nullptr);
    EXPECT_TRUE(gBorderMessages.empty());
    // No chart type is set on this element: calling SelectTableChart directly is enough to record
    // it and show its border.
    const int16_t tableChart = MakeNewElement(0, table, kDrawingTypeChart, ProcedureID(BorderClass));
    ElementAt(table, tableChart)->series = 14;
    SelectTableChart(window.window, table, tableChart);
    EXPECT_EQ((**WindowOtherInfo(window.window)).selTableChartElem, tableChart);
    EXPECT_EQ(gBorderMessages, (std::vector<intptr_t>{0}));

    // The selection refers to the table and its element, so it is cleared while both still exist.
    ClearSelectedChart(window.window);
    DisposeHandle(table);
    DeleteHandle(window.State().otherInfo);
}

}  // namespace
