// PieLabelCharts.h - pie-family charts (pie 11, stacked pie 19, multi-pie 38) made current for their label
// and decoration steps to run alone: the data sheet and gather entry of a new chart, a format list made as
// for a column chart and turned into the pie type, the pie records a test sets (the labels' general record
// 77, the options 95 and one top face -33 per slice, so no step needs a type default), the chart's counts
// and first data pass, and theEHH on the chart's element table.
#pragma once

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/types2d/PieSlices.h"
#include "tests/chart/engine/BuiltChart.h"
#include "tests/chart/types2d/LineCharts.h"
#include "tests/support/ElementDump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_support {

// The labels' general record as a new pie chart gets it: outside labels 2000 units (7.8 points) beyond the
// edge, flat text; content 1 (the value) rather than the category name, so a label's text is its value.
inline ShowValuesRec PieGeneralRecord(uint8_t position = 3, int16_t orientation = 1)
{
    ShowValuesRec r{};
    r.offset = 2000;
    r.position = position;
    r.content = 1;
    r.oldRotation = 1;
    r.flags = 1;
    r.rotation = orientation;
    return r;
}

struct PieSetup {
    int16_t type = kChartTypePie;
    // rows[0]: series names from column 1; column 0: category names; values below (the sheet as stored).
    std::vector<std::vector<SheetCell>> rows;
    ShowValuesRec general = PieGeneralRecord();
    PieOptionsRec options{};
    LargeRectRec frame = DefaultPlotFrame;
    int32_t explode = 0;   // every slice's explode distance
    bool seriesNames = true;   // false: the gather entry has no series-name row
};

// Rows of the usual layout: "S1".. in row 0, "C1".. in column 0, values[category - 1][series - 1].
inline std::vector<std::vector<SheetCell>> PieRows(const std::vector<std::vector<SheetCell>>& values)
{
    std::vector<std::vector<SheetCell>> rows(values.size() + 1);
    rows[0].push_back(SheetCell());
    for (size_t s = 1; s <= values[0].size(); ++s)
        rows[0].push_back(SheetCell(("S" + std::to_string(s)).c_str()));
    for (size_t c = 1; c <= values.size(); ++c) {
        rows[c].push_back(SheetCell(("C" + std::to_string(c)).c_str()));
        for (const SheetCell& cell : values[c - 1])
            rows[c].push_back(cell);
    }
    return rows;
}

class PieLabelChart {
public:
    // Makes the chart current. Fatal failures end the test's set-up.
    void Prepare(const PieSetup& s)
    {
        const int16_t series = int16_t(s.rows[0].size() - 1);
        const int16_t categories = int16_t(s.rows.size() - 1);
        const std::vector<std::vector<SheetCell>> values(size_t(categories), std::vector<SheetCell>(size_t(series), 1.0));
        chart.Prepare(kChartTypeColumn, values);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        chart.charts.SetDataSheet(s.rows);
        if (!s.seriesNames) {
            Handle gather = chart.book.Book().gatherList;
            ASSERT_EQ(ClearListItem(gather, GetItemOffset(gather, 0, int16_t(-BuiltChart::kId)), kDataKindSeriesNames),
                      noErr);
        }
        ChangeGeneral(chart, 0, 0xFFFFFFFFu, s.type);
        ChangeGeneral(chart, 0x8);   // a pie's only flag: the back
        StoreBefore(chart, kPartShowValues77, 0, s.general);
        StoreBefore(chart, kPartPieOptions, 0, s.options);
        PieTopFaceRec face{};
        face.explode = s.explode;
        for (int16_t c = 1; c <= categories; ++c)
            StoreBefore(chart, int16_t(-kPartPieTopFace33), c, face);
        chart.record.plotFrame = s.frame;
        ASSERT_EQ(SetListItem(chart.book.Book().chartList, 0, BuiltChart::kId, &chart.record, sizeof chart.record),
                  noErr);
        ASSERT_EQ(chart.charts.RunPass1(BuiltChart::kId), noErr);
        theEHH = chart.table;
        theChartWindow = DocWindow{};
        theFirstTime = 1;
    }

    // The slice build record as the pie builders set it up: every ring, the outermost (last series) first.
    static SliceBuildRec PieBuild()
    {
        SliceBuildRec build{};
        build.step = -1;
        build.firstSeries = theNumSeries;
        build.lastSeries = 1;
        build.ringCount = theNumSeries;
        return build;
    }

    // A stored record after the build (negative ids: under the part's sub-list by the first key).
    template <typename T>
    T Stored(int16_t partId, int16_t key = 0) const
    {
        T record{};
        Handle list = theFormatList;
        if (partId > 0) {
            EXPECT_EQ(GetListItem(list, 0, partId, &record, sizeof record), noErr);
        } else {
            const int32_t sub = GetItemOffset(list, 0, partId);
            EXPECT_NE(sub, 0);
            EXPECT_EQ(GetListItem(list, sub, key, &record, sizeof record), noErr);
        }
        return record;
    }

    std::vector<ElementRec> ElementsOf(int16_t partId) const { return chart.ElementsOf(partId); }

    // The text of a label element, without the text codes MakeShowValueString appends.
    std::string TextOf(const ElementRec& e) const
    {
        std::string t = element_dump::LabelText(chart.table, e);   // ` text="..." w=.. h=..`
        const size_t open = t.find('"'), close = t.rfind('"');
        t = open == std::string::npos || close <= open ? std::string() : t.substr(open + 1, close - open - 1);
        if (const size_t code = t.find("|="); code != std::string::npos)
            t.resize(code);
        return t;
    }

    BuiltChart chart;
};

}  // namespace test_support
