// QCVariableChart.h - the variable-control chart (type 56): one chart whose parts table holds two sub-chart
// elements, an X-bar chart (57) and a range or standard-deviation chart (58), each a whole chart of its own
// with its own format list, plot frame and parts table. The type builds nothing itself; it owns the layout
// of its sub-charts inside its plot frame: stacked when the frame is at least as high as wide, else side by
// side, 10 points apart.
//
// | function                                              | status | built by |
// |-------------------------------------------------------|--------|----------|
// | BuildQCVariableChart, FormatQCVariableChart,          | built  |          |
// | DefaultQCVariableParts                                |        |          |
// | ResizeQCVariableParts, ResizeChartFrame, ResizeQCChart | built  |          |
#pragma once

#include "chart/engine/FormatList.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

// Builds nothing: 0.
OSErr BuildQCVariableChart();
// The general record, then the sub-chart list -314 with one 2-byte chart id (0 until made) for types 57
// and 58; the first non-zero status ends it.
OSErr FormatQCVariableChart();
// Part 1: the X-bar chart's, of type 56 with flag 0x4000000 (a chart of sub-charts); part 314: a zero chart
// id; every other part as the X-bar chart's.
OSErr DefaultQCVariableParts(FormatRequestRec* request);

// Lays the two sub-charts of the current chart (its parts table theEHH, its plot frame theChart's) out in
// its plot frame and rebuilds each: index below 0 sets the sub-charts' plot frames against the frame (their
// margins kept outside it), 0 or above places their elements inside it. 1 when laid out; 0 when the table
// does not hold two sub-charts, or a sub-chart id is below 1, names no chart of the document or names the
// chart itself. The current chart and theEHH are the variable chart's again afterwards.
int16_t ResizeQCVariableParts(int16_t index);

// The sub-chart's plot frame *frame follows its element from oldRect to newRect edge by edge (the margins
// stay); then, when the sub-chart's category labels (axis 3 of the current chart, labels in automatic
// rotation) no longer fit side by side, the frame gives up or takes back the room the turned labels need.
void ResizeChartFrame(ElementTableHandle subTable, const LargeRectRec* oldRect, const LargeRectRec* newRect,
                      LargeRectRec* frame);
// Gives sub-chart subId the plot frame and rebuilds it into a new parts table, which its element (at
// elementIndex in table) takes with the table's bounds united with the frame; the sub-chart's data record
// is registered anew with ownerId as its owner. A table that cannot be made or a failed rebuild leaves the
// sub-chart as it was.
void ResizeQCChart(int16_t ownerId, int16_t subId, const LargeRectRec* frame, ElementTableHandle table,
                   int16_t elementIndex);
