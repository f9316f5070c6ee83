// DragFeedback.h - feedback images for drags of things that are not drawing elements: an outline given as
// a Quartz path (chart labels' outlines), drawn filled and framed in light grey where the mouse has taken
// it, and a pixel image of an off-screen world copied onto the window in exclusive-or mode. Each comes with
// the routine that runs the drag through the editor's mouse tracking.
//
// The dragged path or world belongs to the caller and lives only for the drag; the image keeps its native
// pointer in its typeData (the image lives in the tracker, never in a table), read back with
// DraggedPath/DraggedWorld.
#pragma once

#include "drawing/core/ElementTable.h"
#include "drawing/core/graphics/OffWorld.h"
#include "toolbox/quartz/CGPath.h"

// kMsgDraw draws the image, kMsgSize moves it by the mouse step, kMsgUsesInvalidation answers 0 (the
// tracking invalidates for them); everything else goes to ElementClass.
int16_t DragRgnClass(int16_t message, DocWindow window, void* data);
int16_t DragBitsClass(int16_t message, DocWindow window, void* data);

// Drags the outline path (the window's Quartz coordinates, y up within the current port) from the anchor
// (large units). noGrid turns grid snapping off; constraint 0 lets the command key lock the move to its
// first axis, 2 allows vertical moves only, 3 horizontal only. When the mouse moved the image: *offset
// (vertical first) is the move in large units, *touched the start and end places united, and the answer is
// non-zero; otherwise 0 and neither is written.
int16_t DragARgn(DocWindow window, CGPathRef path, int32_t anchorV, int32_t anchorH, uint8_t noGrid,
                 LargePointRec* offset, LargeRectRec* touched, uint8_t constraint);
// Drags the world's pixels, whose starting place is *place (large units), from the anchor. When the mouse
// moved the image: *offset as above, *place the start and end places united, non-zero.
int16_t DragBits(DocWindow window, int32_t anchorV, int32_t anchorH, uint8_t noGrid, LargePointRec* offset,
                 LargeRectRec* place, OffWorldRec* world);

CGPathRef DraggedPath(const ElementRec* image);
OffWorldRec* DraggedWorld(const ElementRec* image);
