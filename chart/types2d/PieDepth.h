// PieDepth.h - the thickness of pies with depth and the angle routines pie slices and arc elements share.
//
// | function                                  | status |
// |-------------------------------------------|--------|
// | IsCWBetween, IsBetween, ArcEndlcs         | built  |
// | BuildPieDepth, CountFatSlices             | built  |
//
// Angles are in 1/256 degree, 0 at twelve o'clock, growing clockwise; 92160 is one turn.
#pragma once

#include "chart/types2d/PieSlices.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"

#include <cstdint>

// With kGeneralFlagDepth and a depth offset (part 71) other than (0, 0): puts the current chart's slices
// (parts 33, -33) in painting order, back first, then adds behind every existing element the visible strip
// of each slice's curved side (part -320) and the cut faces at its radial edges that face the viewer (part
// -35), keyed (slice, build->firstSeries); the faces behind the skirts, the farthest from the front first.
// A pie of one slice, and a slice without radial edges, get no cut faces. 0, a format-list error, or 4022
// when no element or memory is left; the temporary anchor elements are gone on every path.
int16_t BuildPieDepth(SliceBuildRec* build);

// 1 when b lies on the clockwise way from a to c, both ends included, else 0. The three angles may lie
// any number of turns apart: a c below a is taken one turn (or, when exactly one turn below, two turns)
// later, and b is brought into the turn that starts at a. So c one whole turn after a covers every angle,
// c equal to a only a itself.
int16_t IsCWBetween(int32_t a, int32_t b, int32_t c);
// a <= b <= c.
bool IsBetween(int32_t a, int32_t b, int32_t c);
// The point of the arc element's ellipse at angle: v = trunc(centre v - vertical radius x cos), h =
// trunc(centre h + horizontal radius x sin).
LargePointRec ArcEndlcs(const ElementRec* arc, int32_t angle);
// The slices (parts 33, -33) of the current element table whose start and end angles differ.
int16_t CountFatSlices();
