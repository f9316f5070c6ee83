// BuiltChart.h - a new chart of a test document built whole, as chart creation does it: a data sheet and the
// chart's gather entry (ChartFixture), a new chart's format list (InitChFormat) and MakeNewChart into a new
// element table with an open poly list. Chart texts are in the fixed-advance test font. The table and its
// lists are freed at the end.
#pragma once

#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "core/SparseList.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ChartLabels.h"
#include "shell/preferences/Preferences.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/TableElements.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace test_support {

struct BuiltChart {
    static constexpr int16_t kId = 5;

    BuiltChart()
    {
        // A new chart takes its grid and tick defaults from the preferences the application starts with.
        InitPrefs(true);
        prefs = currentPrefs;
        // Chart texts in the fixed-advance test font, so label sizes are exact: a 12-point "10" measures
        // 12 points by 12.
        (*prefs)->chartText.font = UseFixedAdvanceTestFont();
        (*prefs)->chartText.size = 12;
        EXPECT_EQ(MakeNewElemTable(&table, 0), 1);
        (*table)->polyList = StartPolyList();
    }
    ~BuiltChart()
    {
        (*table)->polyList = EndPolyList();
        (*table)->listsOwned = 1;
        DeleteATable(DocWindow{}, table, 0);
        theEHH = ElementTableHandle{};
        currentPrefs = savedPrefs;
        DisposeHandle(prefs);
    }

    // The data sheet (values[category - 1][series - 1]) and the chart's entries, with a new chart's format
    // list of |type| in |record| (not stored yet).
    void Prepare(int16_t type, const std::vector<std::vector<SheetCell>>& values)
    {
        ResetLabelCounter(0);   // as chart creation does: the new chart's labels are numbered from 1
        charts.SetSeriesSheet(values);
        charts.AddDataChart(kId, type, 0, int16_t(values[0].size()), int16_t(values.size()));
        // The entry as AddChartItem leaves it: the new chart's format list replaces the fixture's.
        ChartListRec item{};
        ASSERT_EQ(GetListItem(book.Book().chartList, 0, kId, &item, sizeof item), noErr);
        DeleteHandle(item.formatList);
        DeleteHandle(item.dataTypeList);
        item = ChartListRec{};
        item.plotFrame = DefaultPlotFrame;
        ASSERT_EQ(SetListItem(book.Book().chartList, 0, kId, &item, sizeof item), noErr);
        record = item;
        ASSERT_EQ(InitChFormat(type, &record), noErr);
    }

    // A new chart of |type| over the values, built by MakeNewChart: its status.
    OSErr Build(int16_t type, const std::vector<std::vector<SheetCell>>& values)
    {
        Prepare(type, values);
        if (::testing::Test::HasFatalFailure())
            return -1;
        return MakeNewChart(kId, DocWindow{}, &record, &table);
    }

    // Builds chart |id| again (MakeOldChart, by its negated id as chart elements name it) into a new table.
    OSErr Rebuild(int16_t id = kId)
    {
        (*table)->polyList = EndPolyList();
        (*table)->listsOwned = 1;
        DeleteATable(DocWindow{}, table, 0);
        EXPECT_EQ(MakeNewElemTable(&table, 0), 1);
        (*table)->polyList = StartPolyList();
        ResetLabelCounter(0);   // as every rebuild does
        return MakeOldChart(int16_t(-id), DocWindow{}, &table);
    }

    std::vector<ElementRec> Elements() const { return TableElements(table); }
    std::vector<ElementRec> ElementsOf(int16_t partId) const { return TableElementsOf(table, partId); }
    // The points of a poly-list element, from the list being built.
    std::vector<LargePointRec> Points(const ElementRec& e) const { return ItemPoints(e); }

    PrefsHandle savedPrefs = currentPrefs;
    PrefsHandle prefs;
    WindowFixture window;
    NotebookFixture book{window};
    ChartFixture charts{book};
    ChartListRec record{};
    ElementTableHandle table;
};

}  // namespace test_support
