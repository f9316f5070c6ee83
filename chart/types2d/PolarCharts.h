// PolarCharts.h - polar charts (type 22): the build state and the conversion of (radius, angle) values to
// large coordinates that the line and symbol builders share.
//
// | function / record     | status                                                      | built by                          |
// |-----------------------|-------------------------------------------------------------|-----------------------------------|
// | PolarBuildRec         | least slice: the centre, radii and circle flags only       | two-dimensional charts (polar)    |
// | InitPolarGridsTicks   | least slice: clears the state, answers 0                    | two-dimensional charts (polar)    |
// | AdjustPolarGridsTicks | least slice: centre and radii from the plot frame, 0        | two-dimensional charts (polar)    |
// | UserToPolar           | least slice: every value at the centre                      | two-dimensional charts (polar)    |
#pragma once

#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

// The state of a polar build (a work record).
struct PolarBuildRec {
    LargePointRec centre;       // the middle of the plot frame
    int32_t hRadius;            // half the plot frame's width
    int32_t vRadius;            // half its height
    uint32_t circleFlags;       // element flags of the circles
};

// Fills a cleared state from the chart's polar records: 0 or a positive status.
OSErr InitPolarGridsTicks(PolarBuildRec* state);
// Centre and radii from the plot frame of theChart, circle flags 0x1800: 0.
OSErr AdjustPolarGridsTicks(PolarBuildRec* state);
// The large coordinates of radius value r at angle value a.
void UserToPolar(const PolarBuildRec* state, double r, double a, LargePointRec* point);
