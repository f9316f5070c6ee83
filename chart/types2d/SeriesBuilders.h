// SeriesBuilders.h - the series renderers of the two-dimensional chart types that chart scripts and the
// chart-type builders call: bubbles (Bubbles.h). Filled lines: FilledLines.h; areas: Areas.h; boxes and XY
// boxes: Boxes.h, XYBoxes.h; lines: Lines.h; drop and high-low lines: DropLines.h; the line-chart drawing
// order: LineOrder.h.
//
// | function                       | status                                 | built by                    |
// |--------------------------------|----------------------------------------|-----------------------------|
// | BuildBubbles                   | built (Bubbles.h)                      |                             |
#pragma once

#include "chart/types2d/Bubbles.h"
#include "chart/types2d/FilledLines.h"
#include "toolbox/Types.h"
