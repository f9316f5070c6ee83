// ElementChanges.h - what the element classes ask of the drawing editor about the selection's information
// after a change: refreshing it and the palettes. Moving one element (ShiftObject) and renumbering a
// drawing's text elements (NumberDrawingElements) are table operations (ElementTables.h); invalidating one
// element (InvalElement) belongs to the window update (WindowUpdate.h).
//
// | function                          | status                                             | built by       |
// |-----------------------------------|----------------------------------------------------|----------------|
// | GetSelectedInfo, UpdatePaletteFor | least slice: no attribute palette exists yet;      | drawing editor |
// |                                   | nothing to refresh                                 |                |
#pragma once

#include "drawing/core/ElementTable.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/WindowUpdate.h"

// Refreshes the window's information on its selection, and the attribute palette from it.
void GetSelectedInfo(DocWindow window);
void UpdatePaletteFor(DocWindow window);
