// PartDrags.h - dragging the parts of the selected chart: an axis to a new crossing, a pie slice, labels and
// titles, a legend (moved or resized), the target frame of a multi-pie chart and the sample bubble of a
// bubble chart. Each drag records a chart format undo, stores the new place in the chart's format list and
// then moves the elements in place or rebuilds the chart. Only a part selected by an earlier click can be
// dragged; a click on an unselected part falls through to selection.
//
// | function                                      | status                                    | built by     |
// |-----------------------------------------------|-------------------------------------------|--------------|
// | SpecialClicks, DragLabelsAround,              | built                                     |              |
// | CreateMatchRgn, OffsetMovedLabels,            |                                           |              |
// | ModifyLegend, ModifyMultiPie, ModifyBigBubble |                                           |              |
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "toolbox/quartz/CGPath.h"

#include <cstdint>

// Offers the click on part element index of the chart's parts table to the part drags: non-zero when the
// click was a drag of a special part. chartTable holds the chart element.
int16_t SpecialClicks(DocWindow window, ElementTableHandle chartTable, ElementTableHandle parts, int16_t index,
                      int32_t v, int32_t h, int16_t chartType);
// Drags the labels that move with the clicked one: non-zero when they moved. rebuild: rebuild the chart
// afterwards instead of moving the labels in place.
int16_t DragLabelsAround(DocWindow window, ElementTableHandle chartTable, ElementTableHandle parts, int16_t index,
                         int32_t v, int32_t h, int16_t chartId, int16_t rebuild);
// The bounds of every label that moves with the clicked one, as a new path (the caller releases it).
CGMutablePathRef CreateMatchRgn(DocWindow window, ElementTableHandle parts, int16_t index, int16_t chartId,
                                int16_t exception);
// Moves those labels by the offset.
void OffsetMovedLabels(DocWindow window, ElementTableHandle parts, int16_t index, int16_t chartId, int32_t dv,
                       int32_t dh, int16_t exception);
// Moves (a press inside) or resizes (a press on a handle) a legend frame: non-zero when it changed.
int16_t ModifyLegend(DocWindow window, ElementTableHandle chartTable, ElementTableHandle parts, int16_t index,
                     int32_t v, int32_t h, int16_t partId, int16_t chartType);
// Resize the multi-pie target frame or the bubble chart's sample bubble (or its size legend's axis line):
// non-zero when it changed.
int16_t ModifyMultiPie(DocWindow window, ElementTableHandle parts, int16_t index, int32_t v, int32_t h);
int16_t ModifyBigBubble(DocWindow window, ElementTableHandle parts, int16_t index, int32_t v, int32_t h);
