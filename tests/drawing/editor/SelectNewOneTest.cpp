// SelectNewOneTest.cpp - making one element the only selection: the window's selected chart follows it, a
// master text item is told, and the handles drawn count the selection.
#include "drawing/editor/Selection.h"

#include "chart/objects/SelectedChart.h"
#include "document/windows/DocumentWindows.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// NotingClass has no way to reach a test's locals, so it logs the messages it gets in this global.
// Each case empties it right before SelectNewOne, so the counts belong to that one call.
std::vector<int16_t> gMessages;
int16_t NotingClass(int16_t message, DocWindow, void*)
{
    // Each message is answered with 1 and none goes on to a real element class, so the flag
    // changes checked below are the work of the selection code and not of the elements.
    gMessages.push_back(message);
    return 1;
}

struct Case {
    int16_t type;
    bool chart;        // becomes the window's selected chart
    bool selectSent;   // gets kMsgSelect
};
constexpr Case kCases[] = {
    {kDrawingTypeRect, false, false},
    {kDrawingTypeChart, true, false},
    {kDrawingTypeMultiChart, true, false},
    {kDrawingTypeUnChart, true, false},
    {102, false, true},   // a master text item
};

TEST(SelectNewOne, OnlyTheElementStaysSelected)
{
    test_support::WindowFixture window(ProcedureID(DrawWindClass));
    window.State().activeRect = Rect{0, 0, 300, 400};   // the whole content is the update area
    InitOtherInfo(window.window, 1);
    ElementTableHandle table;
    ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
    window.State().classData = table;
    const int16_t other = MakeNewElement(0, table, kDrawingTypeRect, ProcedureID(NotingClass));
    ElementAt(table, other)->bounds = {0, 0, 2560, 2560};
    for (const Case& c : kCases) {
        const int16_t i = MakeNewElement(0, table, c.type, ProcedureID(NotingClass));
        ElementAt(table, i)->bounds = {0, 0, 5120, 5120};
        // 21 is what GetSelectedChart must give for the chart kinds; the other kinds must give -1.
        ElementAt(table, i)->series = 21;
        // The previous pass left this element deselected, so it is selected again; otherwise the
        // check that SelectNewOne deselects it would hold without any work done.
        ElementAt(table, other)->flags |= kElemFlagSelected;
        // With no selected chart at the start, a 21 afterwards can come only from this call and
        // not from the case before.
        ClearSelectedChart(window.window);
        gMessages.clear();

        EXPECT_EQ(SelectNewOne(window.window, table, i), 1);
        EXPECT_FALSE(ElementAt(table, other)->flags & kElemFlagSelected) << c.type;
        EXPECT_TRUE(ElementAt(table, i)->flags & kElemFlagSelected) << c.type;
        EXPECT_EQ(GetSelectedChart(window.window), c.chart ? 21 : -1) << c.type;
        const auto sent = [&](int16_t m) { return std::count(gMessages.begin(), gMessages.end(), m); };
        EXPECT_EQ(sent(kMsgSelect), c.selectSent ? 1 : 0) << c.type;
        EXPECT_EQ(sent(kMsgHilite), 1) << c.type << ": the new selection's handles";
        EXPECT_EQ(HiliteMany(window.window, table), 1);
        // The elements of finished cases stay in the table. Deselecting this one and making it a
        // plain rectangle keeps a second chart or master text item out of the next case.
        ElementAt(table, i)->flags &= ~kElemFlagSelected;
        ElementAt(table, i)->type = kDrawingTypeRect;
    }
    EXPECT_EQ(SelectNewOne(window.window, table, 9999), 0) << "an index outside the table";
    ClearSelectedChart(window.window);
    DisposeHandle(table);
    DisposeHandle(window.State().otherInfo);
}

TEST(HiliteMany, ASelectedLayoutPlaceholderNamesTheChartPrototype)
{
    test_support::WindowFixture window(ProcedureID(DrawWindClass));
    window.State().activeRect = Rect{0, 0, 300, 400};   // the whole content is the update area
    ElementTableHandle table;
    ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
    const int16_t proto = MakeNewElement(0, table, 123, 0);
    ElementAt(table, proto)->bounds = {0, 0, 2560, 2560};
    ElementAt(table, proto)->flags |= kElemFlagSelected;
    // Starting from -1 shows that HiliteMany itself stored the placeholder's index.
    ProtoChartToUse = -1;
    EXPECT_EQ(HiliteMany(window.window, table), 1);
    EXPECT_EQ(ProtoIsSelected, 1);
    EXPECT_EQ(ProtoChartToUse, proto);
    // The second call must also undo the first: a count of 0 goes with a prototype index back at
    // -1, so no stale index is left behind.
    ElementAt(table, proto)->flags &= ~kElemFlagSelected;
    EXPECT_EQ(HiliteMany(window.window, table), 0);
    EXPECT_EQ(ProtoChartToUse, -1) << "no layout placeholder selected";
    DisposeHandle(table);
}

}  // namespace
