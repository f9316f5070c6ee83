// OldFormatBlocks.h - old-format document blocks: the widening of old 16-byte text and graphic attribute
// records into the current 30-byte ones, with their colour indexes moved to the current colour set.
//
// | function                                                | status  | built by                       |
// |---------------------------------------------------------|---------|--------------------------------|
// | ExpandTextInfo, ExpandGraphicInfo, UpdateTextGraphicInfo,| built  |                                |
// | UpdateColorsGraphicInfo, ConvertColorSet                |         |                                |
// | WriteHandle, FlushBuffer, SaveTable, ReadHandle          | not yet | file handling (the old block  |
// |                                                         |         | writer and reader)             |
//
// An old record is the first 16 bytes of the current TextElement or GraphicElement. Colour indexes go
// through OldToNewColorMap (drawing/core/color, 'CMAP' 1004); an entry of 255 (no equivalent) gives 1.
#pragma once

#include "drawing/core/ElementTable.h"

#include <cstdint>

constexpr int32_t kOldAttributeSize = 16;

// Widen the 16 bytes at old into *record (the two may overlap: the 16 bytes are moved first).
// Text: bytes 16-19 become 1, 2, 2, 0 and 24-29 become 0; then UpdateTextGraphicInfo. Graphic: bytes
// 16-21 become 1, 0, 1, 5, 5, 0 and 24-27 become 0; then UpdateColorsGraphicInfo. Other bytes are kept.
void ExpandTextInfo(const void* old, TextElement* record);
void ExpandGraphicInfo(const void* old, GraphicElement* record);

// Convert the colour indexes of a 30-byte record in place: text bytes 5 and 14 (answers 1), graphic
// bytes 2 to 5.
int16_t UpdateTextGraphicInfo(TextElement* record);
void UpdateColorsGraphicInfo(GraphicElement* record);

// Replaces one colour index by its map entry (255 gives 1). Unchanged while no map is loaded.
void ConvertColorSet(uint8_t* colorIndex);
