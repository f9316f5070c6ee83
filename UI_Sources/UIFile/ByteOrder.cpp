// ByteOrder.cpp - conversion scopes, scalar reversal and the GraphicElement template.
#include "UI_Sources/UIFile/ByteOrder.h"

#include <algorithm>

namespace {

// The structure-template index of the open scope: the ids of the templates this layer converts.
Handle gTemplateIndex = nullptr;
constexpr int16_t kKnownTemplates[] = {kSwapTemplateGraphicElement};

}  // namespace

int16_t SwapIt(int16_t code, Handle, void*, int16_t, int16_t)
{
    switch (code) {
    case kSwapOpenScope:
        if (!gTemplateIndex) {
            gTemplateIndex = NewHandle(Size(sizeof kKnownTemplates));
            if (!gTemplateIndex)
                return 0;
            std::copy_n(reinterpret_cast<const char*>(kKnownTemplates), sizeof kKnownTemplates, *gTemplateIndex);
        }
        return 1;
    case kSwapCloseScope:
        if (gTemplateIndex)
            DisposeHandle(gTemplateIndex);
        gTemplateIndex = nullptr;
        return 1;
    case kSwapQuery:
    case kSwapRectPoints:
        return 1;
    default:
        return 0;   // section converters belong to the file layer
    }
}

void FlipRect(Rect* rect, int16_t)
{
    if (rect)
        SwapBytes(rect, 2, 4);
}

void SwapBytes(void* data, int16_t size, int32_t count)
{
    if (!data || size <= 1 || count <= 0)
        return;
    auto* p = static_cast<uint8_t*>(data);
    for (int32_t i = 0; i < count; ++i, p += size)
        std::reverse(p, p + size);
}

// Template -4, GraphicElement (30 bytes): bytes except the 16-bit pen width at 6 and the point at 10 (two
// 16-bit halves: the two shape sizes); the spare at 28 lies past the template's members and stays.
int16_t SwapStructType(void* data, int32_t length, int16_t id, int16_t)
{
    if (!data || id != kSwapTemplateGraphicElement)
        return 0;
    // A member that would end past length ends the walk (successfully), as do all after it.
    auto* p = static_cast<uint8_t*>(data);
    if (length < 8)
        return 1;
    std::swap(p[6], p[7]);
    if (length < 14)
        return 1;
    std::swap(p[10], p[11]);
    std::swap(p[12], p[13]);
    return 1;
}
