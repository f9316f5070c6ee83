// PostScriptPaths.h - raw PostScript for PostScript printers, passed inside QuickDraw drawing as picture
// comments, and the PostScript clip paths of polygons, ovals and arcs, rounded rectangles and rectangles.
//
// | function                                          | status |
// |---------------------------------------------------|--------|
// | StickCommentInOutput, InitPostPathBuild           | built  |
// | BuildPolyPath, BuildOvalPath, BuildRRectPath,     | built  |
// | BuildRectPath                                     |        |
//
// Picture comments: 196 PostScript begin (no save), 192 PostScript handle (the data is the text), 191
// PostScript end. InitPostPathBuild defines the PostScript variables QV&LEFT, QV&TOP, QV&RIGHT and
// QV&BOTTOM, the device coordinates of a QuickDraw rectangle's corners; the builders write clip paths in
// terms of them. Each builder answers a new handle of text (lines end in a carriage return; the pieces of
// the rectangle path share one line, each ending in a space), owned by the caller, or null when the text
// could not be made whole. Every path opens with "gsave" and leaves it open: the caller ends the clip with a
// "grestore" of its own after drawing.
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "toolbox/quickdraw/QuickDraw.h"

// Records comment 196, comment 192 with the text (without its terminating zero) and comment 191 into the
// current picture or print stream. Nothing is recorded when the text cannot be copied into a handle.
void StickCommentInOutput(const char* text);

// Defines the four corner variables for the rectangle (QuickDraw coordinates of the current port) and
// makes clip the port's clip; answers the clip as it was before, for the caller to restore (RestoreClip).
RgnHandle InitPostPathBuild(int16_t top, int16_t left, int16_t bottom, int16_t right, RgnHandle clip);

// The clip path of the polygon, one unit a pixel of the element's defining rectangle in the window; the
// point count comes from the handle's size.
Handle BuildPolyPath(DocWindow window, const ElementRec* element, PolyHandle polygon);
// The clip path of an oval, or, when *type is 6 (an arc), of its wedge from startAngle through arcAngle
// (whole degrees, clockwise from twelve o'clock, as QuickDraw's arcs).
Handle BuildOvalPath(DocWindow window, const void* unused, const int16_t* type, int16_t startAngle,
                     int16_t arcAngle, int32_t unusedLast);
// The clip path of a rounded rectangle over the element's bounds, the corner radius half its corner size
// in window pixels.
Handle BuildRRectPath(DocWindow window, const ElementRec* element);
// The clip path of a rectangle over the element's bounds.
Handle BuildRectPath(DocWindow window, const ElementRec* element);
