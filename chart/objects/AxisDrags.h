// AxisDrags.h - dragging the handles of a selected chart that change its geometry without resizing the chart
// element: the corners of a two-dimensional chart's plot frame and the movable ends of a three-dimensional
// chart's axes. The drawing editor's resize handling offers a press on a selected chart to these first:
// each answers 0 when it took the press (a drag took place or was tried) and 1 when the press was not on one
// of its handles.
//
// | function                                         | status | built by |
// |--------------------------------------------------|--------|----------|
// | Resize2DAxis, Resize3DAxis, ResizeMultiAxis      | built  |          |
// | FindAxisEnds, FindAxisEnd, SetAxisLength         | built  |          |
//
// An axis part (part id -2, second key the axis number: 1, 3 or 5 on a three-dimensional chart) holds its
// two ends in its defining rectangle: bottom-right the movable end, top-left the fixed end.
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"

#include <cstdint>

// The ends of the three axes, in the order axis 3, axis 1, axis 5: each the movable end, then the fixed end.
struct AxisEndSet {
    LargePointRec end[3][2];
};


int16_t Resize2DAxis(DocWindow window, ElementTableHandle table, int16_t index, int32_t v, int32_t h);
int16_t Resize3DAxis(DocWindow window, int16_t index, int32_t v, int32_t h);
int16_t ResizeMultiAxis(DocWindow window, int16_t index, int32_t v, int32_t h);
// The number of axis parts met (at most 3); their ends go into the set by axis number.
int16_t FindAxisEnds(DocWindow window, ElementTableHandle parts, AxisEndSet* ends);
// The first axis part's movable and fixed ends (left unchanged when there is none); 1.
int16_t FindAxisEnd(DocWindow window, ElementTableHandle parts, LargePointRec* movable, LargePointRec* fixed);
// Scales the length of axis 1, 3 or 5 in the chart's three-dimensional options by newLength / oldLength.
void SetAxisLength(int16_t chartId, int16_t axis, int32_t oldLength, int32_t newLength);
