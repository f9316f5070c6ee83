// PackedFormats.h - the first format and the alignment of a packed text, read without unpacking it.
//
// | function           | status |
// |--------------------|--------|
// | TXScanPackedFormats| built  |
#pragma once

#include "drawing/core/ElementTable.h"

#include <cstdint>

// Clears the 30-byte attributes and fills font, size, style, colour, the eight drop-shadow bytes (from the
// packed text's first run) and the alignment (1 left, 2 centred, 4 right, 128 justified, from its flags). A
// version-0 packing has no shadow: colour 1, offsets 0, off. The earlier packed form gives the default format.
// 1 when read; 0 (attributes cleared) for a null or damaged packing.
int16_t TXScanPackedFormats(Handle packed, TextElement* attributes);
