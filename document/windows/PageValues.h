// PageValues.h - the value of a chart point under the mouse on a drawing page: the value label found under
// the pointer, its text, and the floating label that shows it beside the pointer.
//
// | function                                        | status |
// |-------------------------------------------------|--------|
// | ShowValueUnderMouse, GetValueText, TopElement,  | built  |
// | FindValueLabelAtPoint                           |        |
#pragma once

#include "chart/objects/FloatingLabel.h"
#include "core/DocList.h"
#include "drawing/core/ElementTable.h"

#include <memory>

// How far right and below the pointer the floating label's top-left corner lies (pixels).
constexpr int16_t kValueLabelOffset = 16;

// Shows the text of the value label under local (window pixels) in the floating label, 16 pixels right of
// and below the pointer; hides the floating label when there is none.
void ShowValueUnderMouse(DocWindow window, Point local);
// The text of the value label under local when the front element there is a two-dimensional chart; null
// otherwise.
std::unique_ptr<AttributedLabelString> GetValueText(DocWindow window, Point local);
// The index of the front element of the page whose bounds, grown by 13 pixels, hold the large point; -1
// when none. While the notebook hides layout items (its flag 0x20) elements of type 100 on are passed over.
int16_t TopElement(DocWindow window, const LargePointRec* point);
// Walks table front to back, each group or chart's own table first, for a value label at the point: one
// whose owning element (the index its part id holds) is valid is hit where that element draws, any other
// where its bounds lie. 78 with *label the first found; -1 when none.
int16_t FindValueLabelAtPoint(DocWindow window, ElementTableHandle table, const LargePointRec* point,
                              ElementRec** label);
