// ChartUnhiliteTest.cpp - unhiliting a chart element remembers it as the current document's last chart; other
// elements leave that record alone.
#include "drawing/elements/ElementClass.h"

#include "document/notebook/Notebook.h"
#include "drawing/editor/ElementTables.h"
#include "framework/ClassMessages.h"
#include "tests/support/ElementMessages.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(ChartUnhilite, AChartElementIsRememberedAsTheLastChart)
{
    struct Case {
        int16_t type;
        int16_t lastChart;   // the notebook's last chart afterwards (it starts at 3)
    };
    // The chart number is the word after the chart part id (the series field of chart info).
    const Case cases[] = {{kDrawingTypeChart, 7}, {kDrawingTypeChart3D, 7}, {kDrawingTypeMultiChart, 7},
                          {kDrawingTypeRect, 3}, {kDrawingTypeLabel, 3}};
    for (const Case& c : cases) {
        test_support::WindowFixture w;
        test_support::NotebookFixture book{w};
        book.Book().lastChartId = 3;
        ElementTableHandle table;
        ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
        const int16_t i = MakeNewElement(w.window, table, c.type, ProcedureID(ElementClass));
        ASSERT_GE(i, 0);
        ElementAt(table, i)->series = 7;
        ElementAt(table, i)->category = 9;
        ElementMsgRec m = test_support::ElementMessage(w.window, table, i);
        EXPECT_EQ(ElementClass(kMsgUnhilite, w.window, &m), 1);
        EXPECT_EQ(book.Book().lastChartId, c.lastChart) << "type " << c.type;
        EXPECT_EQ(m.unhilite, 0);
        DisposeHandle(table);
    }
}

}  // namespace
