// SeriesBuilders.h - the series renderers of the two-dimensional chart types that chart scripts and the
// chart-type builders call: filled lines, bubbles. Areas: Areas.h; boxes and XY boxes: Boxes.h, XYBoxes.h;
// lines: Lines.h; drop and high-low lines: DropLines.h; the line-chart drawing order: LineOrder.h.
//
// | function                       | status                                 | built by                    |
// |--------------------------------|----------------------------------------|-----------------------------|
// | BuildFilledLines               | stand-in: builds nothing, answers 0    | chart types (filled lines)  |
// | BuildBubbles                   | least slice: builds nothing, answers 0 | chart types (bubbles)       |
#pragma once

#include "toolbox/Types.h"

#include <cstdint>

// switched: 1 when the value axis runs east-west. A status, 0 on success.
OSErr BuildFilledLines(int16_t switched);
OSErr BuildBubbles();
