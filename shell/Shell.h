// Shell.h - what the application shell sets up at start-up for the rest of the program: the system
// feature record and the default text font.
//
// | global            | status                                   | built by          |
// |-------------------|------------------------------------------|-------------------|
// | Features          | least slice: no system answers (all 0)   | application shell |
// | DefaultFontNumber | least slice: 0, the application font     | application shell |
#pragma once

#include <cstdint>

#pragma pack(push, 2)
// The system features, asked once at start-up. Each field is the system's answer to one feature query,
// 0 when the query fails.
struct FeaturesRec {
    int32_t quickDrawVersion;      // 0x200 and above: colour QuickDraw 2.0 or later
    int32_t osAttributes;
    int32_t systemVersion;         // BCD: 0x1050 is 10.5.0
    int32_t appleEventAttributes;  // Apple-event handlers can be installed when not 0
    int32_t soundAttributes;
    int32_t quickTimeVersion;      // 0 when older than version 3 or missing
    int16_t scriptFlag;            // 1 while the application's script is Japanese
    int32_t colorSyncPresent;
};
static_assert(sizeof(FeaturesRec) == 30);
#pragma pack(pop)

// The feature record; never null. Until the start-up asks the system, every answer is 0: no Apple events,
// no QuickTime, not the Japanese script.
extern FeaturesRec* Features;

// The default text font number, set at start-up before any drawing window is made.
extern int16_t DefaultFontNumber;
