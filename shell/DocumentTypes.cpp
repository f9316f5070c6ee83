// DocumentTypes.cpp - the byte-order flipper of the document-type list.
#include "shell/DocumentTypes.h"

#include "toolbox/resources/ResourceFlippers.h"

#include <cstring>

namespace {

void Swap32At(uint8_t* p)
{
    // Copied through a local because p need not be aligned for a 32-bit access.
    uint32_t v;
    std::memcpy(&v, p, 4);
    v = __builtin_bswap32(v);
    std::memcpy(p, &v, 4);
}

}  // namespace

OSStatus FlipSRVC(OSType domain, OSType type, int16_t, void* data, uint32_t size, Boolean currentlyNative, void*)
{
    if (domain != kCoreEndianResourceManagerDomain || type != FOUR_CHAR_CODE("SRVC") || !data || size < 4)
        return kFlipperDeclinedErr;
    auto* bytes = static_cast<uint8_t*>(data);
    uint32_t count;
    std::memcpy(&count, bytes, 4);
    if (!currentlyNative)
        count = __builtin_bswap32(count);
    // Dividing the size avoids an overflow in count x 66: 136 bytes give 132 / 66 = 2 entries with
    // no remainder.
    if (count > 0x7FFFFFFF || (size - 4) / sizeof(QVTypeElem) != count || (size - 4) % sizeof(QVTypeElem) != 0)
        return kFlipperDeclinedErr;
    // Nothing is changed until the size has been accepted. The loop uses the local count, which is
    // in native order for either direction.
    Swap32At(bytes);
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t* entry = bytes + 4 + i * sizeof(QVTypeElem);
        Swap32At(entry);
        Swap32At(entry + 4);
    }
    return noErr;
}
