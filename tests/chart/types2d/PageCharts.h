// PageCharts.h - charts of a test document shown in an 800 x 600 window, built headless from a data sheet as
// a new chart is, for drawing to PNG pictures and PDF pages: the plot frame leaves room for the axis labels
// and the legend, chart texts are in the default chart font (drawn with the pinned fonts). The table and its
// lists are freed at the end.
#pragma once

#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/DefaultParts.h"
#include "core/SparseList.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ChartLabels.h"
#include "shell/preferences/Preferences.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace test_support {

constexpr int kWidth = 800, kHeight = 600;

struct PageChart {
    static constexpr int16_t kId = 7;

    PageChart()
    {
        InitPrefs(true);
        prefs = currentPrefs;
        book.UseGreyColors();
        book.BuildColorTable();
        EXPECT_EQ(MakeNewElemTable(&table, 0), 1);
        (*table)->polyList = StartPolyList();
    }
    ~PageChart()
    {
        (*table)->polyList = EndPolyList();
        (*table)->listsOwned = 1;
        DeleteATable(DocWindow{}, table, 0);
        theEHH = ElementTableHandle{};
        currentPrefs = savedPrefs;
        DisposeHandle(prefs);
    }

    // The sheet, the chart's entries and a new chart's format list; false when the format list cannot be made.
    bool Prepare(int16_t type, const std::vector<std::vector<SheetCell>>& values)
    {
        ResetLabelCounter(0);   // as chart creation does: the new chart's labels are numbered from 1
        charts.SetSeriesSheet(values);
        charts.AddDataChart(kId, type, 0, int16_t(values[0].size()), int16_t(values.size()));
        ChartListRec item{};
        EXPECT_EQ(GetListItem(book.Book().chartList, 0, kId, &item, sizeof item), noErr);
        DeleteHandle(item.formatList);
        DeleteHandle(item.dataTypeList);
        item = ChartListRec{};
        // 60 points free on three sides, 160 on the right for the legend.
        item.plotFrame = LargeRectRec{60 * 256, 60 * 256, (kHeight - 60) * 256, (kWidth - 160) * 256};
        EXPECT_EQ(SetListItem(book.Book().chartList, 0, kId, &item, sizeof item), noErr);
        record = item;
        return InitChFormat(type, &record) == noErr;
    }

    // A new chart of |type| over the values, built: its status.
    OSErr Build(int16_t type, const std::vector<std::vector<SheetCell>>& values)
    {
        if (!Prepare(type, values))
            return -1;
        return MakeNewChart(kId, window.window, &record, &table);
    }

    // Builds the chart again from its stored format list into a new table.
    OSErr Rebuild()
    {
        (*table)->polyList = EndPolyList();
        (*table)->listsOwned = 1;
        DeleteATable(DocWindow{}, table, 0);
        EXPECT_EQ(MakeNewElemTable(&table, 0), 1);
        (*table)->polyList = StartPolyList();
        ResetLabelCounter(0);   // as every rebuild does
        return MakeOldChart(int16_t(-kId), window.window, &table);
    }

    // Gives the series' default colours (of GetDefaultGraphic) these values, 0..10000 a channel, for drawing.
    void PaintSeries(const std::vector<std::vector<int16_t>>& rgb)
    {
        book.UseGreyColors();
        for (size_t s = 0; s < rgb.size(); ++s) {
            GraphicElement defaults{};
            GetDefaultGraphic(&defaults, int16_t(s + 1));
            book.ColorEntry(defaults.lineColor) = {rgb[s][0], rgb[s][1], rgb[s][2], 0, 0, 0, 0, 0};
        }
        book.BuildColorTable();
    }

    // The document's colours made the application's default colour list ('COLL' 1003: int16 count, then
    // big-endian 16-byte entries), as a new document has them; false without the resource.
    bool UseDocumentColors() { return book.UseApplicationColors(); }

    PrefsHandle savedPrefs = currentPrefs;
    PrefsHandle prefs;
    WindowFixture window{0, Rect{40, 40, 40 + kHeight, 40 + kWidth}};
    NotebookFixture book{window};
    ChartFixture charts{book};
    ChartListRec record{};
    ElementTableHandle table;
};

// The application's resources open for the life of a chart, with the chart lists' flipper installed as the
// application installs it at start-up: new charts get the default series colours, symbols and symbol font.
struct ApplicationResources {
    ApplicationResources()
    {
        EXPECT_EQ(InstallChartFlippers(), noErr);
        file = OpenApplicationResFile();
        EXPECT_GT(file, 0);
    }
    ~ApplicationResources()
    {
        if (file > 0)
            CloseResFile(file);
    }
    int16_t file = -1;
};

// A page chart made while the application's resources are open (opened before the preferences are made).
struct ResourcedPageChart : ApplicationResources, PageChart {};

}  // namespace test_support
