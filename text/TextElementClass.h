// TextElementClass.h - the text element's entry points used outside the text element class: its text
// unpacked for use, and giving an element made by code a text.
//
// | function            | status                                                            | built by      |
// |---------------------|-------------------------------------------------------------------|---------------|
// | ExtractTX           | built; a free rotation's record is not looked for, so a freely    | text element  |
// |                     | rotated box unpacks unturned                                      | (rotation)    |
// | InitATXClassObject  | built over plain text (no rich text yet)                          | text element  |
// | TXClass             | least slice: draws the element's box and its packed text (no      | text element  |
// |                     | rotation, shadow, rich-text rendering or editing); every other    | (class, text  |
// |                     | message goes to ElementClass                                      | drawing)      |
#pragma once

#include "drawing/core/ElementTable.h"
#include "text/TextEngine.h"

// The element's packed text (its data handle) unpacked into a new record the caller disposes; null when it
// cannot be unpacked. With unrotate, the record is moved from box-relative coordinates to the element's
// unrotated rectangle (its top lowered by the vertical text offset, origin.v), and a chart part's text
// (partId not 0) gets the rectangle's right edge. Without unrotate, the text parts of table charts (169,
// -163, -166, -233) get the bounds' width as their right edge.
TXHandle ExtractTX(DocWindow window, const ElementRec* element, int16_t unrotate);

// Gives element index of the table a new packed text holding the C string (null: empty), laid out in the
// element's bounds moved to (0, 0); the vertical text offset becomes 0. True when the packed text was made;
// false, the element unchanged, for an index outside the table or when memory runs out.
Boolean InitATXClassObject(DocWindow window, ElementTableHandle table, int16_t index, const char* text);

// The class procedure of text elements (type 34): drawing (kMsgDraw) paints the element's box as a
// rectangle of its graphic, then its packed text laid out in its bounds; other messages as ElementClass.
int16_t TXClass(int16_t message, DocWindow window, void* data);
