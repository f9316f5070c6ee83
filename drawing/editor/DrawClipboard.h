// DrawClipboard.h - the Edit commands on a drawing page's selection: Clear and Duplicate, and keeping
// elements on the page.
//
// | function / global                          | status                                   | built by          |
// |--------------------------------------------|------------------------------------------|-------------------|
// | DuplicateOffset, DupDraw, KeepEmOnPad,     | built                                    |                   |
// | DeleteDraw                                 |                                          |                   |
// | CopyDraw, CutDraw, PasteDraw (the page's   | not built: the page's Copy, Cut and      | drawing editor,   |
// | 'copy', 'cut ', 'past')                    | Paste stay disabled until a drawing can  | over the          |
// |                                            | be collected for the clipboard and put   | libraries'        |
// |                                            | back into a page                         | collect and apply |
//
// Built by: drawing editor.
#pragma once

#include "drawing/core/ElementTable.h"

// The offset of the next duplicate (large units): 0, 0 after every selection change (UnHiliteAll); a
// duplicate moved by the user adds the distance, so the next duplicate lands as far again.
extern LargePointRec DuplicateOffset;

// Deletes the window's selection (the selected chart deselected first) with an undo record of kind 5; 1.
int16_t DeleteDraw(DocWindow window);
// Copies the selection in place (charts with data of their own; in a layout window layout and master items
// too), deselects the originals and selects the copy, moved by DuplicateOffset, which a fresh selection
// takes from the page's grid spacing; copies lying wholly off the page come back to its edge. 1, or 0 with
// nothing changed when memory is short or the copy fails.
int16_t DupDraw(DocWindow window);
// Moves every selected element whose bounds miss the page area inset by 10 points (the pad) back onto
// the pad's nearest edge; elements meeting the pad even in part stay.
void KeepEmOnPad(DocWindow window);
