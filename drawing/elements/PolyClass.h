// PolyClass.h - polygons (type 9): a run of vertices joined by straight lines, drawn on the Quartz or the
// QuickDraw path, with vertex handles and dragging, resizing from the untouched points, quarter turns,
// flips and free turns applied to the vertices, grid snapping, and creation click by click.
//
// | function / global                        | status                                             |
// |------------------------------------------|----------------------------------------------------|
// | PolyClass                                | built                                              |
// | makePath (polygon form)                  | built                                              |
// | PolyMode, SetPolyMode                    | built                                              |
// | CreatePoly, CreatePolyElement,           | built                                              |
// | NewPolyPoint, TrackPoly                  |                                                    |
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

// Creation click by click (the drawing window's clicks while the polygon tool is chosen). The first click
// (window pixels) makes a polygon of one vertex at the grid point under it and enters PolyMode 1; when no
// element can be made the mode is not entered.
int16_t CreatePoly(DocWindow window, Point click);
// Makes the polygon of one vertex (large units) in the window's table and remembers it as the polygon
// under creation (none when the table could not take it or its points). 0.
int16_t CreatePolyElement(DocWindow window, int32_t v, int32_t h);
// A non-zero mode is stored and 0 answered; 0 ends a creation under way and answers 1 when there was one.
int16_t SetPolyMode(int16_t mode);
// Every later click while PolyMode is 1: a rubber line from the last vertex follows the mouse (snapped to
// the grid); a release away from the last vertex appends the release point. A vertex that cannot be
// stored (no memory, or the 16-bit count full) leaves the polygon as it was.
void NewPolyPoint(DocWindow window, Point click);
// The rubber line from the last vertex to the mouse: 1 when released away from it, *last then being the
// release point.
int16_t TrackPoly(DocWindow window, Point click, LargePointRec* last);

// Grows a point handle by more LargePointRec, the count staying within 16 bits: false, the handle as it was,
// when that cannot be done.
bool GrowPointHandle(Handle points, int32_t more);
