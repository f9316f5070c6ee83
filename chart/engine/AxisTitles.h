// AxisTitles.h - the titles of a chart's axes: a text label set outside an axis's tick marks and tick
// labels, 2 points away and centred along the plot side of the axis. Built after the axis's ticks and
// labels exist in the element table, because it is placed outside them.
//
// A title is a text label (type 17) of theEHH tagged part -42, series = axis number, category 0, with the
// text and attributes of the axis's AxisTitlesRec. Edges: 0 top, 1 left, 2 bottom, 3 right.
//
// | function                                              | status | built by |
// |-------------------------------------------------------|--------|----------|
// | BuildTitles, BuildOneAxisTitle, CreateTitleOnAxis,    | built  |          |
// | CreateTitleElement, SetTitleValueEdge,                |        |          |
// | SetTitleRefRect, SetTitleBarLabels, IsTitleOmega      |        |          |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "toolbox/Types.h"

#include <cstdint>

// The titles of axes 1 to 4: 0 or the first error.
OSErr BuildTitles();
// The title of one axis (the chart script's axis-titles operation runs it for every axis record). Axis
// numbers outside 1-4 get no title. 0 or the first error.
OSErr BuildOneAxisTitle(int16_t axis);
// The title of one stored axis; partId is the negated tick-label part of the axis's kind. An empty title
// text makes nothing (0).
OSErr CreateTitleOnAxis(int16_t partId, const AxisRec* axis, int16_t axisNumber, const LabelInfoRec* labelInfo);
// The title's label element, laid out at the origin: 0, 4022 without a free element, or AddChartLabel's error.
OSErr CreateTitleElement(int16_t axisNumber, const AxisTitlesRec* titles, int16_t* index);
// The edge of the reference rectangle the title goes against.
void SetTitleValueEdge(int16_t* edge, const AxisRec* axis, int16_t axisNumber, const LabelInfoRec* labelInfo);
// The plot frame united with the bounds of the axis's tick marks (parts -5, -6) and tick labels.
void SetTitleRefRect(LargeRectRec* rect, int16_t partId, int16_t axisNumber);
// The show-values record that places the title: its attributes, placement 5, the title rotation (automatic:
// a quarter turn counter-clockwise beside axes 1 and 2, flat beside 3 and 4).
void SetTitleBarLabels(int16_t index, ShowValuesRec* record, const LabelInfoRec* labelInfo, int16_t axisNumber);
// 1 when the title goes on the far side: with automatic placement it follows the axis (not an overlay's
// added axis), else the options choose.
int16_t IsTitleOmega(const AxisRec* axis, const LabelInfoRec* labelInfo);
