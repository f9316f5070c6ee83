// PackedFormats.h - reading the formats of a styled-text object's packed text.
//
// | function           | status                                                 | built by           |
// |--------------------|--------------------------------------------------------|--------------------|
// | TXScanPackedFormats| least slice: answers 0 and leaves the attributes as    | styled text        |
// |                    | they are (no packed formats are read)                  |                    |
#pragma once

#include "drawing/core/ElementTable.h"

#include <cstdint>

// Reads the first format (font, size, style, colour) and the alignment of the styled-text element's packed
// text into *attributes: 1 when read, 0 when not (attributes unchanged).
int16_t TXScanPackedFormats(const ElementRec* element, TextElement* attributes);
