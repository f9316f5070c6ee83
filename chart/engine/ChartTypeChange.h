// ChartTypeChange.h - turning a chart into another chart type, and switching a chart's axes.
//
// A type change keeps what the user formatted that still applies: it rewrites the general flags for the new
// type, lets the new type's format procedure add the parts it lacks, turns the value and category axes
// around where bars change between vertical and horizontal (axes 1 and 2 are drawn vertically, 3 and 4
// horizontally), and adjusts the axis, grid, bar-placement, pie and overlay records that depend on the type.
//
// The change works on a copy of the chart's format list. The chart's list record names the copy only while
// the change runs; when a step fails the old record and list are put back and the copy is disposed, when
// all succeed the old list is disposed. Either way the chart is left whole, never half changed.
//
// | function                                                 | status | built by |
// |----------------------------------------------------------|--------|----------|
// | ChangeChartType, DoAxesNeedSwitching, FiddleGeneralBits   | built  |          |
// | FiddleAxisBits, FiddleOtherFormats, SwitchAxes           | built  |          |
#pragma once

#include "chart/engine/FormatList.h"

// Turns chart chartId into a chart of newType: 0; 4000 for a type outside 1-76; 4022 when a copy of the
// format list cannot be made; 4001 when the document has no chart list; else the first failing status (the
// chart is then as it was).
OSErr ChangeChartType(int16_t chartId, int16_t newType);
// 1 when the current chart's axes must be switched for newType: between horizontal and vertical bars, and
// for the line-like types as their kGeneralFlagAxesSwitched says.
int16_t DoAxesNeedSwitching(int16_t newType);
// Rewrites theGeneral's flags for newType and switches the error-bar, symbol and line entries of the script
// of the type theGeneral still names. The error-bar records of series 1-6 lose their kind when error bars
// no longer apply. 0 or a positive format-list status.
OSErr FiddleGeneralBits(int16_t newType);
// Rewrites the flags of axes 1 and 3 of stuff (the chart's general and axis records) for newType and
// stores axes 1, 3 and 5 where in use. 0 or a positive format-list status.
OSErr FiddleAxisBits(int16_t newType, ChartStuffRec* stuff, int16_t oldType);
// Bar placement, grids, pie faces and the overlay after a change from oldType to newType. 0 or a positive
// format-list status.
OSErr FiddleOtherFormats(int16_t newType, int16_t oldType);
// Exchanges axes 1/3 and 2/4 of the current chart's format list in place (the chart keeps its list
// handle) and the overlay's added-axis bits. 0; 4022 when memory runs out (the list is then unchanged).
OSErr SwitchAxes();
