// DrawSlice.h - elliptical arcs as cubic Bezier sections: the arc outline the pie slices are built from,
// which the drawing core uses for dashed ovals and rounded corners and the element classes for arcs.
//
// | function      | status                                  | built by                                  |
// |---------------|-----------------------------------------|-------------------------------------------|
// | CalcDrawSlice | least slice: the arc outline, without   | two-dimensional chart types (pie slices)  |
// |               | the pie-slice build it belongs to       |                                           |
//
// Arc handles: LargePointRecs in absolute large coordinates, the ellipse's centre first, then the Bezier
// control points of the arc, four for the first section and three for each further one ((n - 2) / 3
// sections for n entries). Angles are in 1/256 degree, 0 at twelve o'clock, growing clockwise.
#pragma once

#include "drawing/core/LargeCoords.h"

constexpr int32_t kQuarterTurn = 0x5A00;
constexpr int32_t kFullTurn = 0x16800;

// The arc of the ellipse inscribed in r from start to end in sections of at most maxSection; null when
// the angles give no section (end <= start, maxSection <= 0) or memory runs out. The caller disposes of
// the handle.
Handle CalcDrawSlice(const LargeRectRec* r, int32_t start, int32_t end, int32_t maxSection);
