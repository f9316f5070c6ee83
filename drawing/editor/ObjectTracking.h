// ObjectTracking.h - the shape changes of the drawing editor that start with a mouse press: creating an
// element with a tool, resizing one by a handle, reshaping one point by point, and the small drags that
// track one fixed kind of shape for their caller (a rubber rectangle, a table divider), each run through the
// tracking loop (Tracking.h).
//
// | function      | status | built by |
// |---------------|--------|----------|
// | CreateObject  | built  |          |
// | ResizeObject  | built  |          |
// | EditObject    | built  |          |
// | GridARect     | built  |          |
// | DragRect      | built  |          |
// | DragTableBar  | built  |          |
#pragma once

#include "drawing/core/ElementTable.h"
#include "framework/ClassMessages.h"

struct TrackerRec;

// Creates an element of class cls by a drag from point (window pixels): the tracked image grows from the
// empty rectangle at the press (snapped to the grid unless option is down) by its bottom-right corner, the
// status box showing its size; when the mouse moved the class adds the element to the window's table
// (kMsgCreate) and the table's texts are numbered again. Only lines may be locked to an axis with the
// command key. Polygons and curves start a point-by-point creation and answer 1. A text box (a text class)
// is made by a click too (its class makes the default box) and answers 1; with paste it is made at the
// point without tracking and opens with the clipboard pasted (kMsgCreateAndPaste). Otherwise the
// tracking's answer: 1 when something was made.
int16_t CreateObject(DocWindow window, ClassProc cls, Point point, uint8_t paste);
// Resizes element index of the window's table by the corner nearest the click (large units). When the
// window's selected chart lies in a table the selection names, that chart is the element: a press on one of
// its axis handles goes to the axis drag (answering 1), anything else resizes the chart. Without option the
// click and the grabbed edges are snapped to the grid, and a snap alone (no move) is applied too. A change
// is one undo step (kUndoResize) and marks the document changed. 1 when the element was resized or an
// axis drag took the press; 0 when nothing changed, the element cannot be resized (types 100 on outside a
// layout window) or its class could not set the resize up.
int16_t ResizeObject(DocWindow window, int16_t index, int32_t clickV, int32_t clickH);
// Marks the document changed and hands the click (large units) to the element's class to reshape it point
// by point (kMsgEdit); the class's answer, 0 for a bad index.
int16_t EditObject(DocWindow window, int16_t index, int32_t clickV, int32_t clickH);
// Snaps the edges of rect nearest the click to the window's grid, each direction only when its snap flag is
// set: the top when the click lies above the middle, else the bottom; the left when it lies left of the
// middle, else the right. Sets the tracker's drawFirst when rect changed. Charts (IsItAChart of type) are
// never snapped. 0.
int16_t GridARect(DocWindow window, TrackerRec* tracker, LargeRectRec* rect, int32_t clickV, int32_t clickH,
                  int16_t type);
// A rubber rectangle from the click (large units), not snapped: 1 when the mouse was released away from
// the click, with *out the normalised rectangle; 0 leaves *out the empty rectangle at the click.
int16_t DragRect(DocWindow window, LargeRectRec* out, int32_t clickV, int32_t clickH);
// Drags a table chart's divider, the line from start to end (large units), along one axis from the click:
// 1 when it moved, with *offset the distance along the drag axis (the line's new left minus startH when
// horizontal is set, else its new top minus startV); 0 leaves *offset alone.
int16_t DragTableBar(DocWindow window, int32_t startV, int32_t startH, int32_t endV, int32_t endH,
                     int32_t clickV, int32_t clickH, int32_t* offset, int16_t horizontal);
