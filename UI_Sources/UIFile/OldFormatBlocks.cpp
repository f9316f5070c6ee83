// OldFormatBlocks.cpp - widening old attribute records.
#include "UI_Sources/UIFile/OldFormatBlocks.h"

#include "drawing/core/color/ColorEntries.h"

#include <cstring>

namespace {

constexpr uint8_t kNoEquivalentColor = 255;

uint8_t* Bytes(void* record) { return static_cast<uint8_t*>(record); }

}  // namespace

void ConvertColorSet(uint8_t* colorIndex)
{
    if (!OldToNewColorMap)
        return;
    const uint8_t mapped = OldToNewColorMap[*colorIndex];
    *colorIndex = mapped == kNoEquivalentColor ? 1 : mapped;
}

int16_t UpdateTextGraphicInfo(TextElement* record)
{
    uint8_t* b = Bytes(record);
    ConvertColorSet(&b[5]);    // text colour
    ConvertColorSet(&b[14]);   // box fill colour
    return 1;
}

void UpdateColorsGraphicInfo(GraphicElement* record)
{
    uint8_t* b = Bytes(record);
    for (int i = 2; i <= 5; ++i)   // fill and line, fore and back
        ConvertColorSet(&b[i]);
}

void ExpandTextInfo(const void* old, TextElement* record)
{
    uint8_t* b = Bytes(record);
    std::memmove(b, old, kOldAttributeSize);
    const uint8_t widened[4] = {1, 2, 2, 0};
    std::memcpy(b + 16, widened, sizeof widened);
    std::memset(b + 24, 0, 6);
    UpdateTextGraphicInfo(record);
}

void ExpandGraphicInfo(const void* old, GraphicElement* record)
{
    uint8_t* b = Bytes(record);
    std::memmove(b, old, kOldAttributeSize);
    const uint8_t widened[6] = {1, 0, 1, 5, 5, 0};
    std::memcpy(b + 16, widened, sizeof widened);
    std::memset(b + 24, 0, 4);
    UpdateColorsGraphicInfo(record);
}
