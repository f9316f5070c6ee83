// ResourceFlippers.cpp - flippers of the application's resource types and the record flippers.
#include "UI_Sources/UIFile/ResourceFlippers.h"

#include "UI_Sources/UIFile/ByteOrder.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/DefaultParts.h"
#include "drawing/core/graphics/Dashes.h"
#include "framework/DialogDescription.h"
#include "shell/DocumentTypes.h"
#include "toolbox/memory/Handles.h"

#include <cstring>

namespace {

// Converts the application's resource records in place between stored and host byte order.
// InstallResourceFlippers gives the Resource Manager one function per type; that function checks
// domain and type with Ours, checks the size where the layout has a count, and only then swaps,
// through record helpers such as FlipAColor. A swap is its own inverse, so the same code serves
// loading and writing, and currentlyNative matters only to Count16. SwapEpsPDFList stands apart:
// it widens its values and works in one direction.
constexpr OSErr kParamErr = -50;

bool Ours(OSType domain, OSType type, OSType expected)
{
    return domain == kCoreEndianResourceManagerDomain && type == expected;
}

// A 16-bit count at p, in host order whatever order the data is in now.
uint16_t Count16(const uint8_t* p, Boolean currentlyNative)
{
    // The bytes are copied because p need not be aligned. On a little-endian host the stored bytes
    // 00 03 load as 0x0300 and are exchanged to 3.
    uint16_t v;
    std::memcpy(&v, p, 2);
    return currentlyNative ? v : uint16_t((v >> 8) | (v << 8));
}

uint8_t* Bytes(void* p) { return static_cast<uint8_t*>(p); }

struct Installed {
    const char* type;
    CoreEndianFlipProc proc;
};

}  // namespace

OSStatus FlipCOLL(OSType domain, OSType type, int16_t, void* data, uint32_t size, Boolean currentlyNative, void*)
{
    if (!Ours(domain, type, FOUR_CHAR_CODE("COLL")))
        return kFlipperDeclinedErr;
    if (!data || size < 2)
        return kResourceSizeErr;
    // The count is taken before its own bytes are swapped below. Two colours need exactly 34 bytes
    // and start at 2 and 18; a count with its top bit set is refused.
    const uint16_t n = Count16(Bytes(data), currentlyNative);
    if (int16_t(n) < 0 || size != 16u * n + 2)
        return kResourceSizeErr;
    SwapWordBytes(data, 1);
    for (uint16_t i = 0; i < n; ++i)
        FlipAColor(Bytes(data) + 2 + 16 * i, currentlyNative);
    return noErr;
}

OSStatus FlipPCL(OSType domain, OSType type, int16_t, void* data, uint32_t size, Boolean currentlyNative, void*)
{
    if (!Ours(domain, type, FOUR_CHAR_CODE("PCL#")))
        return kFlipperDeclinedErr;
    if (!data || size < 4)
        return kResourceSizeErr;
    const uint16_t n = Count16(Bytes(data) + 2, currentlyNative);
    // Longer data is accepted, and what follows the last record stays as stored. Two records need
    // 160 bytes and start at 4 and 82.
    if (size < 78u * n + 4)
        return kResourceSizeErr;
    SwapWordBytes(data, 2);
    for (uint16_t i = 0; i < n; ++i)
        FlipPantoneColor(Bytes(data) + 4 + 78 * i, currentlyNative);
    return noErr;
}

OSStatus FlipCMAP(OSType domain, OSType type, int16_t, void*, uint32_t, Boolean, void*)
{
    return Ours(domain, type, FOUR_CHAR_CODE("CMAP")) ? OSStatus(noErr) : OSStatus(kFlipperDeclinedErr);
}

OSStatus FlipLNDX(OSType domain, OSType type, int16_t, void* data, uint32_t size, Boolean, void*)
{
    if (!Ours(domain, type, FOUR_CHAR_CODE("LNDX")))
        return kFlipperDeclinedErr;
    if (data)
        SwapWordBytes(data, int32_t(size / 2));
    return noErr;
}

OSStatus FlipHEXA(OSType domain, OSType type, int16_t id, void* data, uint32_t size, Boolean, void*)
{
    if (!Ours(domain, type, FOUR_CHAR_CODE("HEXA")) || id != kHexaFlippedId)
        return kFlipperDeclinedErr;
    // Dividing first keeps to whole records: 100 bytes give 2 * 23 = 46 values, 92 bytes, and the
    // last 8 stay unswapped.
    if (data)
        SwapWordBytes(data, int32_t(size / 46 * 23));
    return noErr;
}

#define QV_DECLINED(name)                                                                                  \
    OSStatus name(OSType, OSType, int16_t, void*, uint32_t, Boolean, void*) { return kFlipperDeclinedErr; }
QV_DECLINED(FlipPSRC)
QV_DECLINED(FlipASID)
QV_DECLINED(FlipBTTM)
QV_DECLINED(Flipppnl)
QV_DECLINED(FlipOBJT)
QV_DECLINED(FlipCHDA)
QV_DECLINED(FlipCHRN)
QV_DECLINED(FlipCHRT)
QV_DECLINED(FlipLFNT)
QV_DECLINED(FlipDESC)
QV_DECLINED(FlipQVI4)
#undef QV_DECLINED

OSStatus InstallResourceFlippers(ResType* failedType)
{
    const Installed flippers[] = {
        {"CLST", FlipCLST}, {"PNEL", FlipPNEL}, {"PSRC", FlipPSRC}, {"ASID", FlipASID}, {"DLGI", FlipDLGI},
        {"SRVC", FlipSRVC}, {"BTTM", FlipBTTM}, {"PCL#", FlipPCL},  {"CMAP", FlipCMAP}, {"CNFG", FlipCNFG},
        {"DASH", FlipDASH}, {"ppnl", Flipppnl}, {"OBJT", FlipOBJT}, {"CHDA", FlipCHDA}, {"CHRN", FlipCHRN},
        {"CHRT", FlipCHRT}, {"LFNT", FlipLFNT}, {"LNDX", FlipLNDX}, {"DESC", FlipDESC}, {"HEXA", FlipHEXA},
        {"QVI4", FlipQVI4}, {"CSCR", FlipCSCR},
    };
    for (const Installed& entry : flippers) {
        // The first character is the highest byte, so "CLST" gives 0x434C5354; the unsigned casts
        // stop a character above 0x7F from spreading its sign.
        const ResType type = (ResType(uint8_t(entry.type[0])) << 24) | (ResType(uint8_t(entry.type[1])) << 16) |
                             (ResType(uint8_t(entry.type[2])) << 8) | ResType(uint8_t(entry.type[3]));
        // Flippers registered before a failure stay registered; nothing here takes them back.
        if (OSStatus status = RegisterResourceFlipper(type, entry.proc); status != noErr) {
            if (failedType)
                *failedType = type;
            return status;
        }
    }
    return noErr;
}

void FlipAColor(void* color, Boolean)
{
    if (color)
        SwapWordBytes(color, 8);
}

void FlipRsrcHeader(void* header, Boolean)
{
    if (header)
        SwapWordBytes(header, 4);
}

void FlipAQVTypeElem(void* element, Boolean)
{
    if (element)
        SwapLongBytes(element, 2);
}

void FlipPantoneColor(void* color, Boolean)
{
    if (color)
        SwapWordBytes(Bytes(color) + 64, 7);
}

OSStatus FlipRotTextRec(void* record, Boolean)
{
    if (record)
        SwapWordBytes(Bytes(record) + 2, 1);
    return noErr;
}

OSStatus FlipRotCenter(void* record, Boolean)
{
    if (record)
        SwapLongBytes(record, 2);
    return noErr;
}

OSStatus FlipCMProfileIdentifier(void*, Boolean) { return kFlipperDeclinedErr; }
OSStatus FlipEGOInfo(void*, Boolean) { return kFlipperDeclinedErr; }
OSStatus FlipCommentData(void*, Boolean) { return kFlipperDeclinedErr; }
OSStatus FlipPoint(void*, Boolean) { return kFlipperDeclinedErr; }

void SwapCMColor(void* color)
{
    if (color)
        SwapWordBytes(color, 4);
}

void SwapExtendedPantoneColor(void* color)
{
    if (color)
        SwapWordBytes(Bytes(color) + 64, 9);
}

namespace {

// Both palettes hold 32 records, so the handle needs 256 or 2,624 bytes. The block is locked
// because swap gets raw pointers into it, and the caller's lock state is put back.
OSErr SwapRecords(Handle colors, int32_t recordSize, void (*swap)(void*))
{
    if (!colors || !*colors || GetHandleSize(colors) < 32 * recordSize)
        return kParamErr;
    const SignedByte state = HGetState(colors);
    HLock(colors);
    for (int i = 0; i < 32; ++i)
        swap(*colors + i * recordSize);
    HSetState(colors, state);
    return noErr;
}

}  // namespace

OSErr SwapExtendedColors(Handle colors)
{
    return SwapRecords(colors, 8, SwapCMColor);
}

OSErr SwapPantoneColors(Handle colors)
{
    return SwapRecords(colors, 82, SwapExtendedPantoneColor);
}

OSErr SwapEpsPDFList(Handle list)
{
    if (!list || !*list || GetHandleSize(list) < 16)
        return kParamErr;
    for (int slot = 0; slot < 4; ++slot) {
        uint8_t* p = Bytes(*list) + 4 * slot;
        // Stored bytes 01 2C give 300, written over all four bytes in host order, so the slot's
        // last two bytes are lost. A second run would read the widened value as stored data, so a
        // list is converted once.
        const uint32_t value = uint32_t(p[0]) << 8 | p[1];   // the stored 16-bit value, widened without sign
        std::memcpy(p, &value, 4);
    }
    return noErr;
}
