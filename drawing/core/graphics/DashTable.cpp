/*
 * Converts the dash and configuration resources between big-endian and native byte order, and
 * loads the dash table into dashData. The Resource Manager runs the two registered flippers as it
 * reads or writes those resources, so registration has to come before LoadDashTable, which takes
 * the count as a native word.
 */
#include "drawing/core/graphics/Dashes.h"

#include "toolbox/resources/Resources.h"

#include <cstring>

Handle dashData;

namespace {

uint16_t Swap16(uint16_t x) { return static_cast<uint16_t>((x << 8) | (x >> 8)); }

void SwapAt(void* data, size_t offset)
{
    uint16_t x;
    std::memcpy(&x, static_cast<uint8_t*>(data) + offset, 2);
    x = Swap16(x);
    std::memcpy(static_cast<uint8_t*>(data) + offset, &x, 2);
}

}  // namespace

// ---- Resources ------------------------------------------------------------------------------------------

OSStatus FlipDASH(OSType domain, OSType type, int16_t, void* data, uint32_t size, Boolean currentlyNative,
                  void*)
{
    if (domain != kCoreEndianResourceManagerDomain || type != kDashResType || !data || size < 2)
        return kFlipperDeclinedErr;
    uint16_t raw;
    std::memcpy(&raw, data, 2);
    // The size check needs the count in native order: 3 entries of 7 bytes after the 2-byte count
    // make exactly 23 bytes. The entries are single bytes, so only the count is swapped.
    int32_t count = static_cast<int16_t>(currentlyNative ? raw : Swap16(raw));
    if (count < 0 || size != static_cast<uint32_t>(count * 7 + 2))
        return kFlipperDeclinedErr;
    SwapAt(data, 0);
    return noErr;
}

OSStatus FlipCNFG(OSType domain, OSType type, int16_t, void* data, uint32_t size, Boolean, void*)
{
    if (domain != kCoreEndianResourceManagerDomain || type != kConfigResType || !data || size != 8)
        return kFlipperDeclinedErr;
    SwapAt(data, 0);
    SwapAt(data, 6);
    return noErr;
}

OSStatus InstallDrawingFlippers()
{
    OSStatus status = RegisterResourceFlipper(kConfigResType, FlipCNFG);
    if (status == noErr)
        status = RegisterResourceFlipper(kDashResType, FlipDASH);
    return status;
}

OSErr LoadDashTable()
{
    // Cleared first, so a failed load leaves no table behind.
    dashData = nullptr;
    Handle table = GetResource(kDashResType, kDashResId);
    if (!table) {
        OSErr err = ResError();
        return err != noErr ? err : static_cast<OSErr>(resNotFound);
    }
    // A declined flipper hands the resource over as stored, so the size is checked here again.
    int16_t count;
    Size size = GetHandleSize(table);
    if (size >= 2)
        std::memcpy(&count, *table, 2);
    if (size < 2 || count < 0 || size != 2 + 7 * static_cast<Size>(count)) {
        ReleaseResource(table);
        return kDashTableDamaged;
    }
    // dashData keeps this handle after the return, so the block must not be purged.
    HNoPurge(table);
    dashData = table;
    return noErr;
}

