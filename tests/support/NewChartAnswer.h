// NewChartAnswer.h - the user's answer to the New Chart dialog in tests that make a chart through it: the
// dialog remembers the column chart (the gallery's first picture, all filters as they start) and the user
// presses Return; and the type of the chart it made.
#pragma once

#include "chart/objects/NewChart.h"
#include "chart/objects/chooser/ChartAdvisor.h"
#include "chart/objects/chooser/PlotDialog.h"
#include "drawing/core/ElementTable.h"
#include "framework/WindowState.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

namespace test_support {

// The chart type of the first chart on the page the window shows; 0 when there is none.
inline int16_t ChartTypeOnPage(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    ElementTableHandle page(state ? (**state).classData : Handle());
    if (!IsElementTable(page))
        return 0;
    for (int16_t i = (**page).first; i >= 0; i = ElementAt(page, i)->next)
        if (ElementAt(page, i)->type == kDrawingTypeChart)
            return ElementAt(page, i)->category;
    return 0;
}

// The settings New Chart starts with, the first picture remembered.
inline void RememberTheColumnChart()
{
    plotInfo = PlotRec{kInitialPlotFlags, {0, 0}, {}, kPlotAtDefaultFrame, 1};
    PltDlgRadioData[kPlotItemIcons - 1] = 2;
    PltDlgRadioData[kPlotItemList - 1] = 1;
    PltDlgRadioData[kPlotItemFlat - 1] = 2;
    PltDlgRadioData[kPlotItem3D - 1] = 1;
}

// The next New Chart dialog is answered with Return: a column chart on a new page (from a data sheet).
inline void AnswerNewChartWithReturn()
{
    RememberTheColumnChart();
    HeadlessScriptModal(HeadlessModal().Return());
}

}  // namespace test_support
