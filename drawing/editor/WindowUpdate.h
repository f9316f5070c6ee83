// WindowUpdate.h - drawing the elements of a table into a drawing window, and marking an element's area
// for redrawing.
//
// | function / global                          | status                                       | built by       |
// |--------------------------------------------|----------------------------------------------|----------------|
// | UpdateATable, CurrentTable                 | least slice: never interrupted (no event     | drawing editor |
// |                                            | polling)                                     | (window update)|
// | InvalElement                               | built                                        |                |
// | ConvertRect                                | built                                        |                |
// | PrepareForQuartzDrawing,                   | built                                        |                |
// | DoneWithQuartzDrawing, gAllowInterrupt     |                                              |                |
// | UpdateDrawing ...                          | not built                                    | drawing editor |
#pragma once

#include "drawing/core/ElementTable.h"

// An element being dragged is drawn by the drag image, not by the table.
constexpr uint32_t kElemFlagInDragImage = 0x400000;

// The element table whose elements are being drawn; null outside UpdateATable.
extern ElementTableHandle CurrentTable;

// Draws the table's elements back to front with kMsgDraw, skipping those whose bounds (grown by 37 points)
// miss LUpdateRect, hidden ones, ones in the drag image, ones without a class and, while the notebook
// hides layouts, layout items (type 100 and above) outside the layout applicator's preview; pen and colours are reset
// after each. 1 when every element was drawn (also for an empty or missing table), 0 when a class answered
// 0 (the walk stops there). Nested calls (a group drawing its members) put CurrentTable back.
int16_t UpdateATable(DocWindow window, ElementTableHandle table);

// Invalidates the bounds of the window's element at index, grown by 37 points.
void InvalElement(DocWindow window, int16_t index);

// The element's defining rectangle in local pixels of the window being drawn (whatWindow).
void ConvertRect(const ElementRec* element, Rect* out);

// Non-zero while the drawing of a page may stop at a Command-period between elements; callers that must
// draw a page completely save it, clear it and put it back.
extern int16_t gAllowInterrupt;

// When Quartz drawing is on and the window holds no drawing context, opens one on the current port
// (clipped to the port's visible and clip regions), holds it as the window's drawing context and answers
// true; otherwise answers false and changes nothing (a context already held, as during an export, is used
// as it stands).
Boolean PrepareForQuartzDrawing(DocWindow window);
// With the answer of PrepareForQuartzDrawing: when it was true, restores, flushes and ends the context and
// the window holds none again.
void DoneWithQuartzDrawing(DocWindow window, Boolean prepared);
