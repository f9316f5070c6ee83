// ArcGeometry.h - the outline geometry of arc elements shared by their drawing code: the ellipse's box
// and the arc as Bezier sections (the form CalcDrawSlice returns), which dashes arcs in QuickDraw.
//
// | function      | status      | built by                                       |
// |---------------|-------------|------------------------------------------------|
// | MakeArcBezier | built       |                                                |
// | ArcToLRect    | built       |                                                |
#pragma once

#include "drawing/core/ElementTable.h"

// The box of the ellipse of centre (v, h) and radii (rv, rh), in LCS; clamped to the 32-bit range.
void ArcToLRect(int32_t v, int32_t h, int32_t rv, int32_t rh, LargeRectRec* out);

// The arc of an arc element as a new handle of LargePointRecs (absolute LCS): the centre, then the
// control points of sections of at most a quarter turn, from the smaller to the larger of the two stored
// angles. A sweep beyond one turn (only from a damaged element) is cut to one turn. Null when the angles
// are equal or memory runs out; the caller disposes of the handle.
Handle MakeArcBezier(ElementRec* element);
