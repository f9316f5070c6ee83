// PolyLineClass.h - polylines (type 8): straight segments drawn with the element's pen, line pattern,
// colours, dash, transparency and soft shadow on the Quartz and the QuickDraw path, and their handles.
// Every other message goes to ElementClass, so moving, resizing and deleting are the base behaviour; the
// chart polyline class keeps this class as its parent.
//
// | function                     | status                                                               |
// |------------------------------|----------------------------------------------------------------------|
// | PolyLineClass                | built                                                                |
// | makePath, drawPath           | built                                                                |
//
// The point handle (the element's data handle) holds segments of 16 bytes: start point then end point,
// each a LargePointRec (v then h, 1/256 point) relative to the element's anchor point (origin). The
// segment count is the handle size / 16, rounded down; a segment need not start where the last one ended.
#pragma once

#include "drawing/elements/ElementClass.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quickdraw/QuickDraw.h"

#pragma pack(push, 2)
struct PolySegmentRec {
    LargePointRec start;
    LargePointRec end;
};
#pragma pack(pop)
static_assert(sizeof(PolySegmentRec) == 16);

// Option flag of the preferences: set, a polyline is stroked as one joined path; clear (the default), each
// segment as a path of its own with round caps. Without preferences the polyline is joined.
constexpr uint32_t kPrefsJoinedPolylines = 0x8000000;

int16_t PolyLineClass(int16_t message, DocWindow window, void* data);

// Appends the element's segments to the context's current path as one joined path: a segment that starts
// where the previous one ended continues it, any other (and the first) begins a subpath. portBounds are the
// bounds of the port the context was opened on.
void makePath(CGContextRef context, const Rect* portBounds, const ElementRec* element, DocWindow window);
// Strokes every segment as a path of its own, with round caps when there is at least one.
void drawPath(CGContextRef context, const Rect* portBounds, const ElementRec* element, DocWindow window);
