// DialogPictures.h - what the option-dialog tests share: a column chart of a small sheet selected on its
// page, the axis records read back, the format list's bytes, and what a dialog shows while it is open
// (DialogSnapshots).
#pragma once

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypeChange.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/FormatList.h"
#include "chart/objects/SelectedChart.h"
#include "chartdialogs/DialogDriver.h"
#include "tests/chart/objects/ChartDocument.h"
#include "tests/support/DialogSnapshots.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "framework/Alerts.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/windows/Windows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace dialog_test {

using test_support::DialogSnapshots;
using test_support::SheetCell;
using test_support::kBarPart;
using test_support::DialogState;
using test_support::ByteDifference;
using test_support::kSnapCommand;

// A chart of the fixture's sheet, selected on its page, alerts kept as text.
struct DialogChart : test_support::UpdatedChart {
    explicit DialogChart(int16_t chartType = kChartTypeColumn, const std::vector<std::vector<SheetCell>>& values = {})
        : UpdatedChart(chartType, values)
    {
        HeadlessResetInput();
        if (index >= 0)
            SelectChart(window.window, Page(), index);
    }
    ~DialogChart() { HeadlessResetInput(); }
    DocWindow Window() const { return window.window; }
    // The chart's format list as it stands, as bytes.
    std::string FormatBytes() const
    {
        SetFormatGlobals(chartId);
        if (!theFormatList)
            return std::string();
        return std::string(reinterpret_cast<const char*>(*theFormatList), size_t(GetHandleSize(theFormatList)));
    }
    AxisRec Axis(int16_t number) const
    {
        SetFormatGlobals(chartId);
        AxisRec axis{};
        EXPECT_LE(GetFormat(-kPartAxis, number, 0, &axis, sizeof axis), 0);
        return axis;
    }
    void SetAxis(int16_t number, const AxisRec& axis) const
    {
        SetFormatGlobals(chartId);
        AxisRec copy = axis;
        ASSERT_LE(SetFormat(-kPartAxis, number, 0, &copy, sizeof copy), 0);
    }
};

// A part record of the chart as stored (series its series key), and one stored.
template <class Record>
inline Record Part(const DialogChart& chart, int16_t part, int16_t series = 0)
{
    SetFormatGlobals(chart.chartId);
    Record record{};
    EXPECT_LE(GetFormat(part, series, 0, &record, sizeof record), 0);
    return record;
}

template <class Record>
inline void SetPart(const DialogChart& chart, int16_t part, const Record& record, int16_t series = 0)
{
    SetFormatGlobals(chart.chartId);
    Record copy = record;
    ASSERT_LE(SetFormat(part, series, 0, &copy, sizeof copy), 0);
}

// A column chart made three-dimensional (of type), its cube 4 inches a side.
inline void MakeThreeDimensional(DialogChart& chart, int16_t type = kChartType3DColumn)
{
    ASSERT_EQ(ChangeChartType(chart.chartId, type), noErr);
    SetFormatGlobals(chart.chartId);
    theGeneral.flags |= kGeneralFlag3D;
    ASSERT_LE(SetFormat(kPartGeneral, 0, 0, &theGeneral, sizeof theGeneral), 0);
    Options3dRec box{};
    ASSERT_LE(GetFormat(kPartOptions3d, 0, 0, &box, sizeof box), 0);
    box.boxExtent[0] = box.boxExtent[1] = box.boxExtent[2] = 4 * 18432;
    ASSERT_LE(SetFormat(kPartOptions3d, 0, 0, &box, sizeof box), 0);
    // The sheet holds pairs, not the triples a scatter in space plots: such a chart keeps its records but
    // draws no points.
    if (type != kChartType3DScatter && type != kChartType3DScatterLine) {
        ASSERT_TRUE(ShowTheChart(chart.Window()));
    }
}

// An option dialog's entry run on the chart with script queued for it (alerts kept as text): its answer.
using Entry = std::function<int16_t(DocWindow)>;
inline int16_t RunOptions(DialogChart& chart, const Entry& open, const HeadlessModal& script)
{
    HeadlessResetModalScripts();
    OKAlert(0);
    HeadlessScriptModal(script);
    const int16_t answer = open(chart.Window());
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    return answer;
}

// The chart window's ruler in units (0 inch ... 4 cicero): what length counters start in.
inline void SetRulerUnits(const DialogChart& chart, uint8_t units)
{
    constexpr size_t kRulerOffset = 98;
    reinterpret_cast<uint8_t*>(*GetWindowState(chart.Window()))[kRulerOffset] = units;
}

// Runs body inside dialog id opened over the chart (the dialog is then abandoned, as an init procedure
// answering 0 abandons it): what a step procedure or a counter does in a real dialog record.
inline std::function<void(DialogDataHandle)> gBody;
inline void InDialog(DocWindow window, int16_t id, std::function<void(DialogDataHandle)> body)
{
    gBody = std::move(body);
    gl_currentLevel = kDialogLevelChart;
    DoDialog([](DialogDataHandle dialog) -> int16_t {
        gBody(dialog);
        return 0;
    }, nullptr, nullptr, id, 1, window, 0);
    gBody = nullptr;
}

}  // namespace dialog_test
