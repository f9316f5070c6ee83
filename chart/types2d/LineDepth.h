// LineDepth.h - the depth bands of line and step charts drawn with depth: each series' place in the depth
// offset, read by the line builder, the data-point symbols and the curve and error-bar depth step.
//
// | function / record | status                                          | built by                            |
// |-------------------|-------------------------------------------------|-------------------------------------|
// | SeriesDepthRec    | built                                           |                                     |
// | GetDepthOnSeries  | least slice: every offset 0 (no depth table)    | two-dimensional charts (line depth) |
#pragma once

#include "toolbox/Types.h"

#include <cstdint>

// One series' depth offsets, large coordinates (32 bytes).
struct SeriesDepthRec {
    double frontH;              // horizontal offset of the series' front
    double backH;
    double frontV;              // vertical offset of its front
    double backV;
};
static_assert(sizeof(SeriesDepthRec) == 32);

// Copies the series' depth record into *depth.
void GetDepthOnSeries(int16_t series, SeriesDepthRec* depth);
