// BubbleLegend.h - the size legend of bubble, vector and segmentation charts: a scale of bubble or arrow
// sizes set below the chart's cell legends, and its frame kept in the bubble options (part 150).
//
// | function             | status                                 | built by                        |
// |----------------------|----------------------------------------|---------------------------------|
// | BuildSizeLegend      | least slice: builds nothing, answers 0 | two-dimensional chart types     |
// | SetBubbleLegendFrame | least slice: stores nothing, answers 0 | two-dimensional chart types     |
#pragma once

#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

// Builds the size legend of the current chart with its top-left at *at (large coordinates); autoPlace 1
// places it there, 0 keeps its stored frame. 0 or an error.
OSErr BuildSizeLegend(const LargePointRec* at, int16_t autoPlace);
// Stores a frame the user gave the size legend: 0 or an error.
OSErr SetBubbleLegendFrame(const LargeRectRec* frame);
