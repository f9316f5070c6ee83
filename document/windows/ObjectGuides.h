// ObjectGuides.h - the guide lines a drawing window shows over the drawing while an element is tracked, to
// line it up with the other elements.
//
// | function                            | status                                       | built by            |
// |-------------------------------------|----------------------------------------------|---------------------|
// | ClearObjectGuides, DrawObjectGuides | least slice: no guides are shown, so there    | document windows    |
// |                                     | is nothing to draw or erase                  | (object guides)     |
#pragma once

#include "core/DocList.h"
#include "drawing/core/LargeCoords.h"

// Erases the guides drawn over active (window pixels).
void ClearObjectGuides(DocWindow window, const Rect* active);
// Shows the guides that meet the edges or centre lines of extent (large units) within active.
void DrawObjectGuides(DocWindow window, const LargeRectRec* extent, const Rect* active, int16_t flags);
