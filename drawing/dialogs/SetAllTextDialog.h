// SetAllTextDialog.h - the dialog in which text attributes are chosen as a whole (dialog 5007): font (through
// the font panel), size, colour, alignment, the styles and a drop shadow, for the selection of a window or
// for the defaults the preferences, the print header and the handouts keep.
//
// | function         | status |
// |------------------|--------|
// | SetAllTextDialog | built  |
//
// Sizes come from the size pop-up or, through its last item (Other), from the value dialog between 3 and 127
// points. Condense and extend are never on together. With an alignment mask holding 0x4000, the alignment
// pop-up changes only the horizontal or only the vertical part of the alignment.
#pragma once

#include "drawing/editor/AttributeChanges.h"

#include <cstdint>

constexpr int16_t kSetAllTextDialogID = 5007;

// Option flags.
enum : int16_t {
    kSetAllTextNoShadow = 0x1,   // the drop-shadow button is disabled (data-like text: cells, outlines)
    kSetAllTextNoColor = 0x2,    // the colour pop-up is disabled and the result carries colour index 1
};

// Runs the dialog for window (none for the preferences and the print header), starting from change's text
// attributes and font descriptor. alignments: bits of the alignments offered (1, 2, 4, 0x80 horizontal; 8,
// 0x10, 0x20, 0x40 vertical), 0x2000 to disable the pop-up unless some alignment is offered, 0x4000 to change
// one direction at a time. Non-zero after OK: change then holds the text attributes chosen, the font
// descriptor (retained for the caller when the font panel chose it), for a drawing window the graphic
// attributes, and kAttrShadow in its mask when the drop shadow of text drawn as PDF was edited.
int16_t SetAllTextDialog(DocWindow window, AttribChangeRec* change, int32_t alignments, int16_t flags);
