// ByteOrder.cpp - the byte-order hooks and their built-in stand-ins.
#include "UI_Sources/UIFile/ByteOrder.h"

#include <algorithm>

namespace {

int16_t BuiltinSwapIt(int16_t code, Handle, void*, int16_t, int16_t)
{
    switch (code) {
    case kSwapOpenScope:
    case kSwapQuery:
    case kSwapCloseScope:
    case kSwapRectPoints:
        return 1;
    default:
        return 0;   // section converters belong to the file layer
    }
}

void BuiltinSwapBytes(void* data, int16_t size, int32_t count)
{
    if (!data || size <= 1 || count <= 0)
        return;
    auto* p = static_cast<uint8_t*>(data);
    for (int32_t i = 0; i < count; ++i, p += size)
        std::reverse(p, p + size);
}

// Template -4, GraphicElement (30 bytes): bytes except the 16-bit pen width at 6 and the point at 10 (two
// 16-bit halves: the two shape sizes); the spare at 28 lies past the template's members and stays.
int16_t BuiltinSwapStructType(void* data, int32_t length, int16_t id, int16_t)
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

ByteSwapServicesRec gServices = {BuiltinSwapIt, BuiltinSwapBytes, BuiltinSwapStructType};

}  // namespace

void SetByteSwapServices(const ByteSwapServicesRec& services)
{
    gServices.SwapIt = services.SwapIt ? services.SwapIt : BuiltinSwapIt;
    gServices.SwapBytes = services.SwapBytes ? services.SwapBytes : BuiltinSwapBytes;
    gServices.SwapStructType = services.SwapStructType ? services.SwapStructType : BuiltinSwapStructType;
}

const ByteSwapServicesRec& GetByteSwapServices() { return gServices; }
