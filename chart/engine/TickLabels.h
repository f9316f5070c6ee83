// TickLabels.h - the labels of an axis's ticks: category or series names, or the tick values in the
// axis's number format, placed outside the plot frame beside their ticks.
//
// | function               | status                                 | built by                   |
// |------------------------|----------------------------------------|----------------------------|
// | BuildOneAxisTickLabels | least slice: builds nothing, answers 0 | chart engine (tick labels) |
#pragma once

#include "toolbox/Types.h"

#include <cstdint>

// The tick labels of one axis, segment by segment on a broken axis. switched: 1 when the value axis runs
// east-west. Axes 5 and 6 get no labels. A status, 0 on success.
OSErr BuildOneAxisTickLabels(int16_t switched, int16_t axis);
