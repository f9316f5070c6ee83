// SetAllTextDialog.h - the dialog in which text attributes are chosen as a whole (font, size, colour,
// alignment, style, drop shadow) for the selection of a window.
//
// | function         | status                                                  | built by                         |
// |------------------|---------------------------------------------------------|----------------------------------|
// | SetAllTextDialog | least slice: answers 0, as when the dialog is cancelled | drawing editor (set-all-text     |
// |                  |                                                         | dialog)                          |
#pragma once

#include "drawing/editor/AttributeChanges.h"

#include <cstdint>

// Runs the dialog for the window, starting from change's text values. Non-zero when it ended with OK:
// change then holds the chosen values and their change mask (kAttrShadow in it asks for a graphic shadow
// change). alignments names the alignment choices offered; dataLike is set for windows of data-like text
// (sheets, outlines, the sorter), which take no graphic shadow.
int16_t SetAllTextDialog(DocWindow window, AttribChangeRec* change, int32_t alignments, Boolean dataLike);
