// ObjectGuides.h - guide marks in the rulers of a drawing page: ruler guides follow the mouse, object guides
// show the top-left corner, centre and bottom-right corner of the rectangle being tracked. Each guide point
// owns a vertical mark in the top ruler (its h) and a horizontal one in the left ruler (its v).
//
// | function                                      | status | built by |
// |-----------------------------------------------|--------|----------|
// | DrawARulerGuide, DrawRulerGuides,             | built  |          |
// | ClearRulerGuides, DrawObjectGuides,           |        |          |
// | ClearObjectGuides                             |        |          |
//
// The window state's rulerGuides bytes hold the points last drawn, window coordinates (v, h): the ruler
// guide at 0, the three object guides at 4, 8 and 12; (0, 0) means none (it lies above and left of every
// page area, so it never gives a mark). area is the page area (the active rectangle): the top ruler lies in
// the 17 pixels above it, the left ruler in the 17 left of it. Every operation does nothing while the
// rulers are hidden. Marks are dark red, 0.3 wide, not antialiased; a mark is erased by redrawing its ruler.
#pragma once

#include "core/DocList.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/quickdraw/QuickDraw.h"

// The marks of point: with erase, those whose coordinate changed (vChanged: the left ruler's, hChanged:
// the top ruler's) are erased; without, both marks that apply are drawn (the flags are not read).
void DrawARulerGuide(DocWindow window, const Rect* area, Point point, uint8_t erase, uint8_t hChanged,
                     uint8_t vChanged);
// Moves the ruler-guide marks to point (window coordinates), or removes them with clear.
void DrawRulerGuides(DocWindow window, const Rect* area, Point point, int16_t clear);
// Removes the ruler-guide marks; nothing when none are shown.
void ClearRulerGuides(DocWindow window, const Rect* area);

// Moves the object-guide marks to the corners and centre of extent (large units), or removes them with
// clear or without an extent. Only the marks whose coordinate changed are erased; the ruler guides stay
// (their marks are drawn again over a ruler that was redrawn). 0.
int16_t DrawObjectGuides(DocWindow window, const LargeRectRec* extent, const Rect* area, int16_t clear);
// Removes the object-guide marks of a drawing page with rulers shown.
void ClearObjectGuides(DocWindow window, const Rect* area);

// The saved points, for the window's state: index 0 the ruler guide, 1 to 3 the object guides.
Point GuidePoint(DocWindow window, int16_t index);
