// PieDepth.h - the thickness of pies with depth and the angle routines pie slices and arc elements share.
//
// | function     | status    | built by                                     |
// |--------------|-----------|----------------------------------------------|
// | IsCWBetween  | built     |                                              |
// | BuildPieDepth, ArcEndlcs | not built | two-dimensional chart types (pie depth) |
//
// Angles are in 1/256 degree, 0 at twelve o'clock, growing clockwise; 92160 is one turn.
#pragma once

#include <cstdint>

// 1 when b lies on the clockwise way from a to c, both ends included, else 0. The three angles may lie
// any number of turns apart: a c below a is taken one turn (or, when exactly one turn below, two turns)
// later, and b is brought into the turn that starts at a. So c one whole turn after a covers every angle,
// c equal to a only a itself.
int16_t IsCWBetween(int32_t a, int32_t b, int32_t c);
