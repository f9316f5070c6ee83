// TextEngine.h - what the rest of the program asks of the text engine: the text record's parts that move
// with the text, drawing a text record, and an element's rectangle before its rotation.
//
// | function / record | status                                                          | built by          |
// |-------------------|-----------------------------------------------------------------|-------------------|
// | TXRec             | least slice: the flag word and the two rectangles only          | text engine       |
// | TXDraw            | least slice: draws nothing (no text records are made yet)       | text engine       |
// | UnrotateLR        | built                                                           |                   |
#pragma once

#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

#pragma pack(push, 2)
// OFFSET SIZE FIELD   (the parts read outside the text engine)
//    4    2  flags: the flag word
//    8   16  destRect: where the text lies (LCS)
//   24   16  viewRect: the area it is drawn in (LCS)
struct TXRec {
    int32_t reserved0;
    uint16_t flags;
    int16_t reserved6;
    LargeRectRec destRect;
    LargeRectRec viewRect;
};
static_assert(sizeof(TXRec) == 40);
#pragma pack(pop)

using TXHandle = THandle<TXRec>;

// Draws the text record in the current port, inside frame when given.
void TXDraw(TXHandle text, const Rect* frame);

// r becomes the element's rectangle before its rotation: a quarter turn (flag bit 0x40000 or 0x80000
// alone) swaps width and height about the same centre; no turn and a half turn leave it as it is.
void UnrotateLR(const ElementRec* element, LargeRectRec* r);
