// ChartElementPage.h - a chart element on a drawing page for tests: a column chart built headless from a
// data sheet (its parts table), put on the window's page by the chart class's create message, so that the
// page's element table holds one chart element owning the parts. The page and the chart's records are
// freed at the end (the chart class's delete message).
#pragma once

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/objects/ChartClass.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "framework/ClassMessages.h"
#include "tests/chart/types2d/PageCharts.h"

#include <gtest/gtest.h>

#include <vector>

namespace test_support {

struct ChartElementPage {
    static constexpr int16_t kId = PageChart::kId;

    ChartElementPage() : ChartElementPage(kChartTypeColumn, {{3.0, 5.0}, {4.0, 2.0}, {6.0, 1.0}}) {}
    ChartElementPage(int16_t type, const std::vector<std::vector<SheetCell>>& values)
    {
        ProtoChartToUse = -1;
        LUpdateRect = LargeRectRec{-1000 * 256, -1000 * 256, 2000 * 256, 2000 * 256};   // all is drawn
        EXPECT_EQ(MakeNewElemTable(&page, 0), 1);
        chart.window.State().classData = page;
        InitOtherInfo(chart.window.window, 1);
        built = chart.Build(type, values);
        ElementTableHandle parts = chart.table;
        (*parts)->polyList = EndPolyList();
        (*parts)->listsOwned = 1;
        // The fixture's own table is a fresh empty one from now on; the element owns the parts.
        EXPECT_EQ(MakeNewElemTable(&chart.table, 0), 1);
        if (built != noErr)
            return;
        ChartMessageRec create{};
        create.table = parts;
        create.chartId = kId;
        created = ChartClass(kMsgCreate, chart.window.window, &create);
        index = create.walkIndex;
    }
    ~ChartElementPage()
    {
        chart.window.State().classData = Handle();
        DeleteATable(chart.window.window, page, 0);
        StartPolyList();   // the page chart ends a poly list of its own
        LUpdateRect = updateWas;
    }

    ElementRec& Element() const { return *ElementAt(page, index); }
    ElementTableHandle Parts() const { return ElementTableHandle(Element().subTable); }
    DocWindow Window() const { return chart.window.window; }

    LargeRectRec updateWas = LUpdateRect;
    ResourcedPageChart chart;
    ElementTableHandle page;
    OSErr built = -1;
    int16_t created = 0;
    int16_t index = -1;
};

}  // namespace test_support
