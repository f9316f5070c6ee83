// ElementChanges.h - what the element classes ask of the drawing editor about single elements and the
// selection's information: moving one element, invalidating it, renumbering a drawing's text elements, and
// refreshing the palettes after a change.
//
// | function                          | status                                             | built by       |
// |-----------------------------------|----------------------------------------------------|----------------|
// | ShiftObject, InvalElement         | built                                              |                |
// | NumberDrawingElements             | least slice: no text objects exist yet, so there   | drawing editor |
// |                                   | is nothing to number; walks nothing, answers 0     |                |
// | GetSelectedInfo, UpdatePaletteFor | least slice: no attribute palette exists yet;      | drawing editor |
// |                                   | nothing to refresh                                 |                |
#pragma once

#include "drawing/core/ElementTable.h"

// Moves the element by (h, v) large units through its class's kMsgOffset, with a fresh tracker whose
// anchor is (0, 0) and current point (v, h).
void ShiftObject(DocWindow window, ElementTableHandle table, int16_t index, int32_t h, int32_t v);
// Invalidates the bounds of the element of that index in the window's element table.
void InvalElement(DocWindow window, int16_t index);
// Renumbers the text elements of the drawing.
int16_t NumberDrawingElements(DocWindow window, ElementTableHandle table);
// Refreshes the window's information on its selection, and the attribute palette from it.
void GetSelectedInfo(DocWindow window);
void UpdatePaletteFor(DocWindow window);
