// ResourceFlippers.h - the byte-order flippers of the application's own resource types (stored big-endian,
// converted in place by the Resource Manager as they load), the one installer that registers them all, and
// the small record flippers other subsystems call directly.
//
// | function                                                    | status                                   |
// |-------------------------------------------------------------|------------------------------------------|
// | InstallResourceFlippers                                     | built                                    |
// | FlipCOLL, FlipPCL, FlipCMAP, FlipLNDX, FlipHEXA, the        | built                                    |
// | declining flippers                                          |                                          |
// | FlipAColor, FlipRsrcHeader, FlipAQVTypeElem,                | built                                    |
// | FlipPantoneColor, FlipRotTextRec, FlipRotCenter,            |                                          |
// | FlipCMProfileIdentifier, FlipEGOInfo, FlipCommentData,      |                                          |
// | FlipPoint, SwapCMColor, SwapExtendedPantoneColor,           |                                          |
// | SwapExtendedColors, SwapPantoneColors, SwapEpsPDFList       |                                          |
//
// The other converting flippers live with their records: 'CLST' and 'CSCR' (chart/engine), 'PNEL' and 'DLGI'
// (framework/DialogDescription), 'SRVC' (shell/DocumentTypes), 'CNFG' and 'DASH'
// (drawing/core/graphics/Dashes). FlipCOLL is not installed: the default colour list's reader
// (drawing/core/color/ColorEntries) takes 'COLL' as stored, big-endian, and converts it itself.
//
// A flipper answers 0 (converted), kFlipperDeclinedErr (-1856: another domain or type, or a type whose
// readers take it as stored) or kResourceSizeErr (-198: the size disagrees with the counts, nothing
// touched). A count is read in the data's current order: stored (big-endian) while loading, host order when
// writing (currentlyNative set).
#pragma once

#include "toolbox/memory/Handles.h"
#include "toolbox/resources/ResourceFlippers.h"

#include <cstdint>

constexpr OSStatus kResourceSizeErr = -198;
constexpr int16_t kHexaFlippedId = 8001;

// Registers the flippers in their order ('CLST', 'PNEL', 'PSRC', 'ASID', 'DLGI', 'SRVC', 'BTTM', 'PCL#',
// 'CMAP', 'CNFG', 'DASH', 'ppnl', 'OBJT', 'CHDA', 'CHRN', 'CHRT', 'LFNT', 'LNDX', 'DESC', 'HEXA', 'QVI4', then
// the old libraries' 'CSCR'), stopping at the first that fails: its status, with *failedType (when given)
// the type it was for; 0 when all are in.
OSStatus InstallResourceFlippers(ResType* failedType = nullptr);

#define QV_FLIPPER(name)                                                                                   \
    OSStatus name(OSType domain, OSType type, int16_t id, void* data, uint32_t size, Boolean currentlyNative, \
                  void* refCon)
QV_FLIPPER(FlipCOLL);   // int16 count N, N 16-byte colours (eight 16-bit values); size 16N + 2
QV_FLIPPER(FlipPCL);    // 16-bit at 0, unsigned count N at 2, N 78-byte spot colours from 4; size >= 78N + 4
QV_FLIPPER(FlipCMAP);   // the colour map: bytes, delivered as stored (0)
QV_FLIPPER(FlipLNDX);   // size / 2 16-bit values
QV_FLIPPER(FlipHEXA);   // id 8001 only: size / 46 records of 23 16-bit values
// Declined (-1856): their readers take the bytes as stored.
QV_FLIPPER(FlipPSRC);
QV_FLIPPER(FlipASID);
QV_FLIPPER(FlipBTTM);
QV_FLIPPER(Flipppnl);
QV_FLIPPER(FlipOBJT);
QV_FLIPPER(FlipCHDA);
QV_FLIPPER(FlipCHRN);
QV_FLIPPER(FlipCHRT);
QV_FLIPPER(FlipLFNT);
QV_FLIPPER(FlipDESC);
QV_FLIPPER(FlipQVI4);
#undef QV_FLIPPER

// Record flippers (the currently-native flag is not consulted); null pointers are ignored.
void FlipAColor(void* color, Boolean currentlyNative);        // eight 16-bit values (16 bytes)
void FlipRsrcHeader(void* header, Boolean currentlyNative);   // four 16-bit values
void FlipAQVTypeElem(void* element, Boolean currentlyNative); // the first two 32-bit values
void FlipPantoneColor(void* color, Boolean currentlyNative);  // the seven 16-bit values at 64 to 77
OSStatus FlipRotTextRec(void* record, Boolean currentlyNative);   // the 16-bit angle at 2; 0
OSStatus FlipRotCenter(void* record, Boolean currentlyNative);    // two 32-bit coordinates; 0
// Decline (-1856) without touching anything.
OSStatus FlipCMProfileIdentifier(void* record, Boolean currentlyNative);
OSStatus FlipEGOInfo(void* record, Boolean currentlyNative);
OSStatus FlipCommentData(void* record, Boolean currentlyNative);
OSStatus FlipPoint(void* record, Boolean currentlyNative);

// Colour-palette records.
void SwapCMColor(void* color);                 // four 16-bit values
void SwapExtendedPantoneColor(void* color);    // the nine 16-bit values at 64 to 81 of an 82-byte record
// 32 records of 8 (extended colours) or 82 bytes (spot colours) in the handle; -50 for a null handle or one
// too short for them.
OSErr SwapExtendedColors(Handle colors);
OSErr SwapPantoneColors(Handle colors);
// Four 4-byte slots, each a 16-bit value in its first two bytes, converted and widened to 32 bits without
// sign; -50 for a null or short handle.
OSErr SwapEpsPDFList(Handle list);
