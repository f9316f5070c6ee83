// PieCharts.h - pie-family charts for the slice and depth steps run alone: a chart built over a data sheet,
// then made current as a chart of a pie type with its slick and a fresh element table, the slice build record
// set as the pie builders set it (outermost series first, one ring per series).
#pragma once

#include "chart/derived/Slick.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/types2d/PieSlices.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/ElementTables.h"
#include "tests/chart/engine/BuiltChart.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace test_support {

struct PieChart {
    PieChart() = default;
    PieChart(const PieChart&) = delete;
    PieChart& operator=(const PieChart&) = delete;
    ~PieChart() { DeleteSlick(); }

    // values[category - 1][series - 1]; the chart is current as a chart of |type| afterwards, its plot frame
    // the default square of 250 points unless |frame| is given.
    void Setup(int16_t type, const std::vector<std::vector<SheetCell>>& values, const LargeRectRec* frame = nullptr)
    {
        ASSERT_EQ(chart.Build(kChartTypeColumn, values), noErr);
        (*chart.table)->polyList = EndPolyList();
        (*chart.table)->listsOwned = 1;
        DeleteATable(DocWindow{}, chart.table, 0);
        ASSERT_EQ(MakeNewElemTable(&chart.table, 0), 1);
        (*chart.table)->polyList = StartPolyList();
        ASSERT_EQ(SetFormatGlobals(BuiltChart::kId), noErr);
        GeneralRec general = theGeneral;
        general.chartType = type;
        ASSERT_LE(SetFormat(kPartGeneral, 0, 0, &general, sizeof general), 0);
        theGeneral = general;
        theChartType = type;
        if (frame) {
            ASSERT_EQ(SetPlotFrame(frame), noErr);
        }
        ASSERT_EQ(InitSlick(BuiltChart::kId, 1), noErr);
        theEHH = chart.table;
        // The records the pie types' defaults give: the options, and slice i in fill colour i.
        Store(kPartPieOptions, 0, 0, PieOptionsRec{});
        for (int16_t slice = 1; slice <= int16_t(values.size()); ++slice) {
            PieTopFaceRec face{};
            face.graphic.fillColor = uint8_t(slice);
            Store(int16_t(-kPartPieTopFace33), slice, 0, face);
        }
    }

    // The record as the pie and stacked-pie builders hand it over.
    static SliceBuildRec Build()
    {
        SliceBuildRec build{};
        build.step = -1;
        build.firstSeries = theNumSeries;
        build.lastSeries = 1;
        build.ringCount = theNumSeries;
        return build;
    }

    template <typename T>
    static void Store(int16_t partId, int16_t series, int16_t category, const T& record)
    {
        ASSERT_LE(SetFormat(partId, series, category, &record, sizeof record), 0);
    }

    std::vector<ElementRec> Slices() const
    {
        std::vector<ElementRec> out;
        for (const ElementRec& e : chart.Elements())
            if (std::abs(e.partId) == kPartPieTopFace33)
                out.push_back(e);
        return out;
    }

    BuiltChart chart;
};

}  // namespace test_support
