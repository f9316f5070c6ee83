// WindowUpdate.h - painting a drawing window (grid, page breaks, elements, handles), drawing the elements of
// a table into it with the user able to interrupt, and marking an element's area for redrawing.
//
// | function / global                          | status                                       | built by       |
// |--------------------------------------------|----------------------------------------------|----------------|
// | UpdateDrawing, UpdatePageBreaks            | built                                        |                |
// | UpdateATable, CurrentTable,                | built                                        |                |
// | LookForInterrupt, gAllowInterrupt          |                                              |                |
// | InvalElement, ConvertRect                  | built                                        |                |
// | PrepareForQuartzDrawing,                   | built                                        |                |
// | DoneWithQuartzDrawing                      |                                              |                |
#pragma once

#include "drawing/core/ElementTable.h"

// An element being dragged is drawn by the drag image, not by the table.
constexpr uint32_t kElemFlagInDragImage = 0x400000;

// The element table whose elements are being drawn; null outside UpdateATable.
extern ElementTableHandle CurrentTable;

// Non-zero for the length of an update that the user may interrupt (UpdateDrawing sets it for the front
// document window, never for a split window, while printing or while the mouse is tracked).
extern int16_t LookForInterrupt;

// Paints the update area of a drawing window: its background and layout drawings, the grid, the page
// breaks, the elements (UpdateATable) and, when the elements were drawn, the border of a table chart edited in place and the selection's handles.
// Inside the drawing set-up and the window's Quartz context, both opened here. Non-zero when the drawing
// was completed or stopped by a waiting event (the rest is drawn on a later pass), 0 when a command-period
// cancelled it or a class refused to draw.
int16_t UpdateDrawing(DocWindow window);
// Strokes the page-break lines (blue, half opaque) at every page's top and left edge within the visible
// area and, when the notebook shows the paper bounds, the paper rectangle in red; 1.
int16_t UpdatePageBreaks(DocWindow window);

// Draws the table's elements back to front with kMsgDraw, skipping those whose bounds (grown by 37 points)
// miss LUpdateRect, hidden ones, ones in the drag image, ones without a class and, while the notebook
// hides layouts, layout items (type 100 and above) outside the layout applicator's preview; pen and colours
// are reset after each. While gAllowInterrupt and LookForInterrupt are both set, the outermost walk of an
// update looks for the user between two elements once 6 ticks have passed since it began or last looked:
// a command-period stops the walk and answers 0; a waiting click or key stops it, records the tick count in
// the window state's updateInterrupted and answers 1 (the rest is drawn on a later pass). Walks nested in
// an element's drawing (a chart's parts, a group's members) always run to their end. 1 when every element
// was drawn (also for an empty or missing table), 0 when a class answered 0 (the walk stops there). Nested
// calls put CurrentTable back.
int16_t UpdateATable(DocWindow window, ElementTableHandle table);

// Invalidates the bounds of the window's element at index, grown by 37 points.
void InvalElement(DocWindow window, int16_t index);

// The element's defining rectangle in local pixels of the window being drawn (whatWindow).
void ConvertRect(const ElementRec* element, Rect* out);

// Non-zero while a drawing window is active, so that its updates may yield to the user; callers that must
// draw a page completely (scripts, the slide sorter, output) save it, clear it and put it back.
extern int16_t gAllowInterrupt;

// When Quartz drawing is on and the window holds no drawing context, opens one on the current port
// (clipped to the port's visible and clip regions), holds it as the window's drawing context and answers
// true; otherwise answers false and changes nothing (a context already held, as during an export, is used
// as it stands).
Boolean PrepareForQuartzDrawing(DocWindow window);
// With the answer of PrepareForQuartzDrawing: when it was true, restores, flushes and ends the context and
// the window holds none again.
void DoneWithQuartzDrawing(DocWindow window, Boolean prepared);
