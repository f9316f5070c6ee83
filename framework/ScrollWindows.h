// ScrollWindows.h - the scrolling window class's arithmetic: line, page and thumb requests turned into a
// new scroll origin (generic, and the data sheet's row-and-column variant), the scroll bars set from the
// origin, the bits moved and the uncovered part redrawn, and automatic scrolling while the mouse is held
// outside the view. ScrollWindClass itself and ForceUpdate are declared in WindowClasses.h.
//
// | function / global                                   | status      | built by                        |
// |-----------------------------------------------------|-------------|---------------------------------|
// | ScrollUpDown, ScrollRightLeft, ScrollThumb          | built       |                                 |
// | DScrollUpDown, DScrollRightLeft, DScrollThumb       | built       |                                 |
// | SetAScrollBar, ScrollTheWindow, MyScrollWindProc    | built       |                                 |
// | localScroll                                         | built       |                                 |
// | SScrollUpDown (the sorter's rows)                   | built       |                                 |
//
// Positions are LCS. The scroll position of a view is its origin plus its offset:
// positionV = originV + LCS(viewRect.top - topInset - labelHeight), likewise across; the lowest allowed
// position is 0. Generic scrolling snaps the origin to multiples of 1024 LCS (4 points) above the lowest
// origin, 768 (3 points) at the 2:3 scale. The data sheet's rows have one height (the current sheet's
// rowHeight) and its columns the sheet's column edges: its variants snap to those instead.
//
// Scroll bars are controls of the window whose reference value is 1 (vertical) or 2 (horizontal).
#pragma once

#include "framework/WindowEvents.h"
#include "toolbox/controls/Controls.h"

#include <cstdint>

// Scroll directions beyond the four line directions of WindowEvents.h.
enum : int16_t { kScrollPageUp = 5, kScrollPageDown = 6, kScrollPageLeft = 7, kScrollPageRight = 8, kScrollThumb = 9 };
// The sorter's own directions: the item whose index is in the request's control field to the top row, or to
// the bottom row.
enum : int16_t { kScrollItemToTop = 10, kScrollItemToBottom = 11 };

// Reference values of the two scroll bars.
enum : int16_t { kVScrollBarRef = 1, kHScrollBarRef = 2 };

// Thickness of a scroll bar, and the column or row the layout leaves for it (the bars overlap the
// window's edge by one pixel).
constexpr int16_t kScrollBarSize = 16;
constexpr int16_t kScrollBarSpace = 15;

// The request that scroll-bar tracking and automatic scrolling fill and send with kMsgScroll.
extern ScrollRec localScroll;

// The window's vertical (reference 1) or horizontal (2) scroll bar; 0 when it has none.
ControlRef FindScrollBar(DocWindow window, int16_t which);
// The top of the grey surround right of a window's active rectangle: the bottom of the edit strip, so that the
// grey runs beside what lies above a page as well as beside the page; a slide view's grey starts at its view.
int16_t GreySurroundTop(DocWindow window);

// The generic arithmetic of a line or page request: stores the new origin, sets the bar and answers
// through amount the pixels the bits move (positive: the content moves down or right). area is the part
// to move (the active rectangle); its left (up-down) or top (right-left) edge is widened over the label
// strip so the labels move with the content.
void ScrollUpDown(ScrollRec* scroll, Rect* area, int16_t* amount);
void ScrollRightLeft(ScrollRec* scroll, Rect* area, int16_t* amount);
// The thumb of scroll->control moved: both origins from both bars' values.
void ScrollThumb(ScrollRec* scroll, Rect* area, int16_t* hAmount, int16_t* vAmount);

// The data sheet's variants: whole rows of the current sheet's row height, whole columns of its edges.
// A thumb move of 8388353 LCS or more answers 32000 (vertical) or 32766 (across): a full redraw.
void DScrollUpDown(ScrollRec* scroll, Rect* area, int16_t* amount);
void DScrollRightLeft(ScrollRec* scroll, Rect* area, int16_t* amount);
void DScrollThumb(ScrollRec* scroll, Rect* area, int16_t* hAmount, int16_t* vAmount);

// The sorter's rows, which its view gives: rowHeight LCS each, itemsPerRow items across (1 or less: one item
// a row).
struct SorterRows {
    int32_t rowHeight;
    int16_t itemsPerRow;
};
// The sorter's variant: whole rows for line and page requests (a line up from inside a row's lower half
// stops at that row's top), and an item's row brought to the top (10) or the bottom (11) of the view. The
// origin never goes below 0; the bar follows and amount is the pixels the bits move.
void SScrollUpDown(ScrollRec* scroll, Rect* area, const SorterRows& rows, int16_t* amount);

// Sets the bars' maxima and values from the origin, pulling an origin past the document's end back; true
// when an origin changed. A window without the bar asked for changes nothing for it.
Boolean SetAScrollBar(DocWindow window, Boolean vertical, Boolean horizontal);

// Moves the bits of area by the amounts (pixels) and redraws what was uncovered at once; with invalOnly
// the area is only invalidated. 1.
int16_t ScrollTheWindow(DocWindow window, const Rect* area, int16_t vAmount, int16_t hAmount, int16_t invalOnly);

// The action procedure of an arrow or page region held down: sends the matching direction.
void MyScrollWindProc(ControlRef control, ControlPartCode part);

// True while ScrollTheWindow redraws what a scroll uncovered.
extern Boolean gScrollInProgress;
