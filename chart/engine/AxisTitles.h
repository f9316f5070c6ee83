// AxisTitles.h - the titles of a chart's axes: a text label set outside an axis's tick labels, centred
// along its side of the plot.
//
// | function          | status                                 | built by                 |
// |-------------------|----------------------------------------|--------------------------|
// | BuildOneAxisTitle | least slice: builds nothing, answers 0 | chart engine (axis titles) |
#pragma once

#include "toolbox/Types.h"

#include <cstdint>

// The title of one axis (the chart script's axis-titles operation runs it for every axis record). Axis
// numbers 5 and 6 get no title. A status, 0 on success.
OSErr BuildOneAxisTitle(int16_t axis);
