// PolyClass.h - polygons (type 9): a run of vertices joined by straight lines, drawn on the Quartz or the
// QuickDraw path, with vertex handles and dragging, resizing from the untouched points, quarter turns,
// flips and free turns applied to the vertices, grid snapping, and creation click by click.
//
// | function / global                        | status                                             |
// |------------------------------------------|----------------------------------------------------|
// | PolyClass                                | built; pictograph fills wait for their service     |
// | makePath (polygon form)                  | built                                              |
// | PolyMode                                 | built                                              |
//
// The data handle holds n LargePointRec (v, h; 1/256 point) relative to the element's origin, n = size / 8.
// The tool makes polygons with origin (0, 0) and absolute points; turns, flips and the grid fold the origin
// back into the points. Bounds and defining rectangle are both the box around the vertices.
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "toolbox/quartz/CGContext.h"

// The creation under way, shared with the curve tool: 0 none, 1 a polygon, 2 a Bezier curve.
extern int16_t PolyMode;
enum : int16_t { kPolyModeNone = 0, kPolyModePolygon = 1, kPolyModeBezier = 2 };

int16_t PolyClass(int16_t message, DocWindow window, void* data);

// Adds the polygon's outline to the context's current path: a new path through every vertex (origin
// added), in the coordinates of a port with the given bounds (QuartzPortPoint), back to the first vertex
// when closed is set and the last differs from it. The subpath is not closed. Nothing without vertices.
void makePath(CGContextRef context, DocWindow window, Handle points, int32_t originV, int32_t originH,
              const Rect* portBounds, bool closed);
