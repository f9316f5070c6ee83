// LabelRotation.h - turning axis tick labels that were built flat: automatically when neighbouring labels
// overlap (label rotation 5), or by the rotation the axis's label options ask for; and the wrap width that
// keeps labels written along their axis apart.
//
// A label is turned by placing it again, through the value-label placement (SetShowValue) with the
// outside-end placement, against a reference rectangle that reaches from the plot frame to the label's own
// inner edge. The stored options keep rotation 5 when labels were turned automatically.
//
// Label part table (indexes 0-5, the arguments of the chart script's rotation operation): -43, -44, -69
// (tick labels of category, value and series axes), -130 (time-line labels, any series), -242 (the size
// axis of bubble and vector charts), -317 (quality-control labels).
//
// | function                                              | status | built by |
// |-------------------------------------------------------|--------|----------|
// | RotateLabels, AutoRotateAxisLabels,                   | built  |          |
// | ManualRotateAxisLabels, RotateLabelsOnAxis, SetRefRect, |      |          |
// | SetValueEdge, SetBarLabels, WrapMaybe                 |        |          |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

// AutoRotateAxisLabels, then (when it succeeds) ManualRotateAxisLabels over the same indexes (0-5). 0 or
// the first error.
OSErr RotateLabels(int16_t first, int16_t last);
// Axes 3, 4 (and 5 for chart types 39, 44, 50): labels with rotation 5 that overlap are all turned a
// quarter turn counter-clockwise (rotation 4). Neighbours that only touch do not overlap.
OSErr AutoRotateAxisLabels(int16_t first, int16_t last);
// Axes 1 to 4 with a stored record: labels whose rotation is neither 1 nor 5 are turned by it.
OSErr ManualRotateAxisLabels(int16_t first, int16_t last);
// Turns every label of part |partId| on the axis (any series for -130) by labelInfo's label rotation. 0 or
// the first error of SetShowValue.
OSErr RotateLabelsOnAxis(int16_t partId, const AxisRec* axis, int16_t axisNumber, const LabelInfoRec* labelInfo);
// The reference rectangle of a label: from its inner edge to the plot frame's far edge.
void SetRefRect(const ElementRec* label, LargeRectRec* rect, int16_t axisNumber, const AxisRec* axis,
                const LabelInfoRec* labelInfo);
// The value-label position (0 top, 1 left, 2 bottom, 3 right) at which a label is set against that rectangle.
void SetValueEdge(int16_t* position, const AxisRec* axis, int16_t axisNumber, const LabelInfoRec* labelInfo,
                  const ElementRec* label);
// A show-values record with the label's text attributes, placement 5 and |rotation|; its other fields clear.
void SetBarLabels(const ElementRec* label, ShowValuesRec* record, int16_t rotation);
// Gives a tick label whose text runs along its axis (a quarter turn beside axes 1 and 2, flat or a half
// turn beside the others) the distance between two drawn ticks as its wrap width. Rotation 5 and angles
// (above 100) wrap nothing. 0.
OSErr WrapMaybe(const AxisRec* axis, int16_t axisNumber, int16_t rotation, int16_t index);
