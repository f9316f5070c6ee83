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
// | WrapMaybe                                             | built  |          |
// | RotateLabels                                          | least slice: turns nothing, answers 0 | chart engine (label rotation) |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

// Turns the tick labels of the axes first to last (indexes into the six-entry axis table, 0-5) that ask
// for automatic rotation when they overlap, then applies manual rotations. A status, 0 on success.
OSErr RotateLabels(int16_t first, int16_t last);
// Gives a tick label whose text runs along its axis (a quarter turn beside axes 1 and 2, flat or a half
// turn beside the others) the distance between two drawn ticks as its wrap width. Rotation 5 and angles
// (above 100) wrap nothing. 0.
OSErr WrapMaybe(const AxisRec* axis, int16_t axisNumber, int16_t rotation, int16_t index);
