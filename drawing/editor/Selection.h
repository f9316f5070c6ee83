// Selection.h - what the element classes ask of the editor's selection: the stacking order of the selected
// elements, selection handles, and snapping to the grid.
//
// | function                         | status                                              | built by        |
// |----------------------------------|-----------------------------------------------------|-----------------|
// | MoveInPile                       | built                                               |                 |
// | HiliteRect                       | least slice: square or round 8 x 8 handles at the    | drawing editor  |
// |                                  | corners, black with a white centre; no shadow        | (handles)       |
// | HiliteLine                       | least slice: a handle of the kind on each end point  | drawing editor  |
// | HilitePolyLine                   | least slice: a handle of the kind at each item's centre | drawing editor |
// | HilitePoly                       | built (no shadow, as HiliteRect)                    |                 |
// | HilitePoint                      | not built                                           | drawing editor  |
// | LargeToGrid                      | least slice: no grid, the point stays               | document windows |
// | UnHiliteAll, ClickATable         | not built                                           | drawing editor  |
#pragma once

#include "drawing/core/ElementTable.h"

// Handle kinds: squares, except kinds 3 and 6, which are circles.
enum : int16_t { kHandleSquare = 1, kHandleCircle = 3 };

// Moves the selected elements of the window's element table to the back (0) or the front (1) of the
// stacking order, keeping their order among themselves, and invalidates them.
void MoveInPile(DocWindow window, int16_t toFront);

// Draws (erase 0) or erases (erase 1) handles on the corners of r, in the window being drawn. Nothing
// while a picture is being made.
void HiliteRect(const LargeRectRec* r, int16_t kind, int16_t erase);
// The same handles on a line's two end points: (top, left) and (bottom, right) of its defining rectangle.
void HiliteLine(const LargeRectRec* line, int16_t kind, int16_t erase);
// The same handles at the centre of each 16-byte item of points (two large points, v then h), offset by
// (dv, dh): a polyline's segment midpoints from its anchor.
void HilitePolyLine(Handle points, int32_t dv, int32_t dh, int16_t kind, int16_t erase);
// Handles of the kind on the points of a point handle (LargePointRec offsets from the anchor (v, h)): on
// every point, only on those of index 1 modulo 3 (everyThird: a Bezier's anchors), or on the midpoints of
// consecutive points (midpoints). A last point equal to the first gets no handle of its own.
void HilitePoly(Handle points, int32_t anchorV, int32_t anchorH, int16_t kind, int16_t everyThird,
                int16_t midpoints, int16_t erase);

// Snaps a large point to the window's grid.
void LargeToGrid(DocWindow window, LargePointRec* p);
