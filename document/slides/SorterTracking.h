// SorterTracking.h - dragging slides in both sorter views: the grey outline of a slide that follows the
// mouse (a small dead zone, a hold that ends the drag, scrolling past the content's top or bottom, one axis
// when asked, a hook after every move), and the list view's rows under a dragged band.
//
// | function / global                                  | status | built by |
// |----------------------------------------------------|--------|----------|
// | DragSorterList, SpecialDragGrayRgn, AdjustDragRgn, | built  |          |
// | DragScroll                                         |        |          |
// | GetUpdateItems, UpdateLUpdateRect, NearestItem     | built  |          |
// | SorterClick, SorterLabelClick (SorterClicks.cpp)   | built  |          |
// | tempWindow, tempDragRgn, tempDragShift, dragMouse, | built  |          |
// | breakDragging, allowScroll, allowCursorChange      |        |          |
//
// Offsets are window pixels: a Point, vertical first.
#pragma once

#include "core/DocList.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

// The drag's window, outline and the mouse's distance from the outline's top-left when it began; valid
// during a drag only.
extern DocWindow tempWindow;
extern RgnHandle tempDragRgn;
extern Point tempDragShift;
// The latest mouse point of the drag (window-local).
extern Point dragMouse;
// Set by a hook to end the drag.
extern int16_t breakDragging;
// Scrolling past the content's edges, and the hold that ends the drag with the drag cursor, allowed.
extern int16_t allowScroll;
extern int16_t allowCursorChange;

// Axis codes.
constexpr int16_t kDragFree = 0;
constexpr int16_t kDragHorizontal = 1;
constexpr int16_t kDragVertical = 2;

constexpr int16_t kDragCursorID = 1018;
constexpr uint32_t kDragHoldTicks = 20;     // doubled while slides are selected
constexpr uint32_t kDragScrollDelay = 15;   // ticks the mouse stays still past an edge before a scroll step
constexpr int16_t kDragMouseSlack = 2;      // pixels the mouse may wander and count as still

// The slides of a band (LCS): first and last, -1 both when none.
using SorterRangeProc = void (*)(const LargeRectRec* band, int16_t* first, int16_t* last);
// Called after every move of the outline.
using SorterDragHook = void (*)();
using SorterTrackerProc = Point (*)(RgnHandle region, Point start, const Rect* limit, const Rect* ignored,
                                    int16_t axis, SorterDragHook hook);

// Drags the outline of slide's frame from click (LCS) in window with tracker; the answer is the distance
// dragged, scrolling included (0, 0 when nothing moved). When it moved, LUpdateRect becomes the band between
// the start and the drop, widened to the slides range finds in it.
Point DragSorterList(DocWindow window, int16_t slide, LargePointRec click, SorterTrackerProc tracker,
                     int16_t axis, SorterRangeProc range, SorterDragHook hook);
// The tracking loop (see the header's comment); the mouse's distance from start, the locked axis's part 0.
Point SpecialDragGrayRgn(RgnHandle region, Point start, const Rect* limit, const Rect* ignored, int16_t axis,
                         SorterDragHook hook);
// A click outside the slide's rectangle r (inset by min(half its width, 5) in the slide view) centres the
// outline under p: both ways in the slide view, vertically in the list view.
void AdjustDragRgn(RgnHandle region, const Rect* r, Point p);
// One scroll step of window (+1 up, -1 down) with the outline erased and drawn again. 1.
int16_t DragScroll(DocWindow window, RgnHandle region, int16_t direction);

// The list rows that a band (LCS) covers: first, the first row whose bottom is not above the band's top;
// last, the first row from there whose bottom is not above the band's bottom (or the last row).
void GetUpdateItems(const LargeRectRec* band, int16_t* first, int16_t* last);
// The band over rows first to last.
void UpdateLUpdateRect(int16_t first, int16_t last, LargeRectRec* band);
// The row of LUpdateRect's rows that holds (v, h), or the band's last row for a point below it, becomes
// *target: 1 when that changed it, else 0.
int16_t NearestItem(int32_t v, int32_t h, int16_t vOffset, int16_t hOffset, int16_t* target);

struct ClickRec;
// A click in the list view's rows (window-local point): the row selected (Shift toggles it), a double click
// opens its page (1); a selected row dragged moves before the row it is dropped on, with one undo step and
// the outline following (several selected rows move together); a row held still is renamed when its name
// was pressed. 0 unless a page was opened.
int16_t SorterClick(DocWindow window, const ClickRec* click);
// A click in the list view's label strip: the exclude box under it toggles its slide's place in the show,
// the selection untouched. 1.
int16_t SorterLabelClick(DocWindow window, const ClickRec* click);
