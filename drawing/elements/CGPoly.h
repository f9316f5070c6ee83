// CGPoly.h - float polygons: the Quartz counterpart of QuickDraw polygons, built point by point in one
// shared buffer, the outline of an element's rectangle (turned or not) as one, and filling or framing any
// float polygon in a Quartz context.
//
// Handle layout (native 32-bit fields): count 0, bounding rect 4 (origin x, origin y, width, height as
// floats), then count points of two floats each (x then y) from byte 20. Coordinates are Quartz ones of
// the window: points, y up from the bottom of the port.
//
// One polygon at a time (main thread): OpenACGPoly, CGPolyCGPoint..., CloseACGPoly, use it, TossCGPoly. The
// closed polygon is the buffer's own handle: borrowed, never disposed of by the caller.
#pragma once

#include "core/DocList.h"
#include "core/FillHandle.h"
#include "drawing/core/ElementTable.h"
#include "toolbox/quartz/CGContext.h"

struct CGPolyRec {
    int32_t count;
    float originX, originY, width, height;   // the smallest rectangle that holds every point
    // count points follow: float x, float y
};
static_assert(sizeof(CGPolyRec) == 20);

constexpr int32_t kCGPolyBlocking = 160;
constexpr float kCGPolyStartSize = 100000.0f;   // the open polygon's rectangle: (0, 0) by this

// The shared buffer, its handle made on first use (null when it cannot be made).
FillHandleRec* GetCGPolyBlock();
// Starts a polygon (the previous one must have been tossed); false when there is no buffer.
bool OpenACGPoly();
// Adds a point; false (not added, not counted) when the buffer cannot grow.
bool CGPolyCGPoint(float x, float y);
// The polygon with its count and rectangle written, trimmed to its contents.
Handle CloseACGPoly();
// Empties the buffer back to its blocking size, keeping its handle: 0, or 2000 when the shrink failed.
OSErr TossCGPoly();
// The outline of the element's rectangle in the window's current port: five points, the first again at
// the end; none (rectangle (0, 0) by 100000) when Quartz drawing is off; null when there is no buffer.
Handle GetBoundCGPoly(DocWindow window, const ElementRec* element);

// A new path through the polygon's points, closed, then filled (non-zero winding, fill colour) or stroked
// (stroke colour, width, dash, join). The graphics state is neither saved nor restored; a polygon without
// points draws nothing.
void CGPaintCGPoly(CGContextRef context, Handle polygon);
void CGFrameCGPoly(CGContextRef context, Handle polygon);
