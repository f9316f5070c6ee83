// DrawSlice.h - elliptical arcs as cubic Bezier sections: the arc outline the pie slices are built from,
// which the drawing core uses for dashed ovals and rounded corners and the element classes for arcs.
//
// | function      | status |
// |---------------|--------|
// | CalcDrawSlice | built  |
//
// Arc handles: LargePointRecs in absolute large coordinates, the ellipse's centre first, then the Bezier
// control points of the arc, four for the first section and three for each further one ((n - 2) / 3
// sections for n entries). Angles are in 1/256 degree, 0 at twelve o'clock, growing clockwise.
#pragma once

#include "drawing/core/LargeCoords.h"

constexpr int32_t kQuarterTurn = 0x5A00;
constexpr int32_t kFullTurn = 0x16800;

// The arc of the ellipse inscribed in r from start to end in pieces of maxSection, then the remainder:
// the centre, the start point, then two control points and the end point per piece, in large coordinates
// truncated toward zero. The ellipse's radii are half the rectangle's sides (integer halves) plus half a
// unit, its centre the rectangle's centre by integer halves. Null when no piece can be placed (end equal
// to start, a piece of half a turn), when end < start or maxSection <= 0, or when memory runs out. The
// caller disposes of the handle. Callers pass a quarter turn (arcs, ovals, rounded corners) or 7680.
Handle CalcDrawSlice(const LargeRectRec* r, int32_t start, int32_t end, int32_t maxSection);
