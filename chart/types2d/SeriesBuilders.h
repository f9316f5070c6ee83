// SeriesBuilders.h - the series renderers of the two-dimensional chart types that chart scripts and the
// chart-type builders call: bubbles. Filled lines: FilledLines.h; areas: Areas.h; boxes and XY boxes: Boxes.h,
// XYBoxes.h; lines: Lines.h; drop and high-low lines: DropLines.h; the line-chart drawing order: LineOrder.h.
//
// | function                       | status                                 | built by                    |
// |--------------------------------|----------------------------------------|-----------------------------|
// | BuildBubbles                   | least slice: builds nothing, answers 0 | chart types (bubbles)       |
#pragma once

#include "chart/types2d/FilledLines.h"
#include "toolbox/Types.h"

#include <cstdint>

// A status, 0 on success.
OSErr BuildBubbles();
