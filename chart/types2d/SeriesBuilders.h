// SeriesBuilders.h - the series renderers of the two-dimensional chart types that chart scripts and the
// chart-type builders call: lines, filled lines, high-low and drop lines, areas, bubbles, and the two
// passes that regroup a line chart's elements by series and move curves and error bars to their series'
// depth. Boxes and XY boxes: Boxes.h, XYBoxes.h.
//
// | function                       | status                                 | built by                    |
// |--------------------------------|----------------------------------------|-----------------------------|
// | BuildFilledLines, BuildLines   | least slice: builds nothing, answers 0 | chart types (lines)         |
// | BuildHighLowLines, BuildDropLines | least slice: builds nothing, answers 0 | chart types (high-low and drop lines) |
// | BuildAreas                     | least slice: builds nothing, answers 0 | chart types (areas)         |
// | BuildBubbles                   | least slice: builds nothing, answers 0 | chart types (bubbles)       |
// | RearrangeLineChart             | least slice: reorders nothing, answers 0 | chart types (line depth ordering) |
// | AdjustCurveEBForDepth          | least slice: moves nothing             | chart types (line depth ordering) |
#pragma once

#include "toolbox/Types.h"

#include <cstdint>

// switched: 1 when the value axis runs east-west. A status, 0 on success.
OSErr BuildFilledLines(int16_t switched);
OSErr BuildLines(int16_t switched);
OSErr BuildHighLowLines(int16_t switched);
OSErr BuildDropLines(int16_t switched);
OSErr BuildAreas(int16_t switched);
OSErr BuildBubbles();
// Regroups the display list series by series: 0, or 4022 when the rearrange list cannot be made.
OSErr RearrangeLineChart();
// Offsets curve and error-bar elements by the depth of their series.
void AdjustCurveEBForDepth();
