// Shell.h - what the application shell sets up at start-up for the rest of the program: the system
// feature record, the default text font and the configuration record.
//
// | global / function | status                                                   | built by |
// |-------------------|----------------------------------------------------------|----------|
// | Features          | built: filled by the start-up (GetFeatures) from the     |          |
// |                   | toolbox's answers                                        |          |
// | DefaultFontNumber | built (the start-up)                                     |          |
// | startupScript,    | built (the start-up; the script watcher keeps            |          |
// | currentScript     | currentScript)                                           |          |
// | config, LoadConfig| built                                                    |          |
// | QuickTimeAvail    | built: 1 once the start-up entered the movie toolbox     |          |
#pragma once

#include "toolbox/Types.h"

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

// The feature record; never null. The start-up fills it from the toolbox's answers (Gestalt): colour
// QuickDraw, Apple events, colour matching, and QuickTime exactly while a movie engine is there. Before
// the start-up every answer is 0: no Apple events, no QuickTime, not the Japanese script.
extern FeaturesRec* Features;

// 1 once the movie toolbox was entered at start-up (EnterMovies succeeded); 0 otherwise, and then every
// movie operation does nothing.
extern uint8_t QuickTimeAvail;

// The default text font number, set at start-up before any drawing window is made.
extern int16_t DefaultFontNumber;

// The keyboard script active when the application started, and the one it keeps for text entry (the
// dialog toolkit selects it before making a dialog); kNoScript when none.
constexpr int32_t kNoScript = -255;
extern int32_t startupScript;
extern int32_t currentScript;

#pragma pack(push, 2)
// The configuration record, the 8 bytes of 'CNFG' 128 (the flipper puts the two int16 in machine order).
// OFFSET SIZE FIELD
//     0     2  reserved
//     2     1  default-graphics mode of new charts' series: 0 colours and patterns, 1 fill pattern 3
//              (colours), 2 fill and pen colour 1 (patterns); set from preference option bit 0x1000
//     3     1  reserved
//     4     1  size in percent of sub- and superscript text in labels
//     5     1  reserved
//     6     2  reserved
struct ConfigRec {
    int16_t reserved1;
    uint8_t graphicsMode;
    uint8_t reserved2;
    uint8_t scriptSizePercent;
    uint8_t reserved3;
    int16_t reserved4;
};
static_assert(sizeof(ConfigRec) == 8);
#pragma pack(pop)

constexpr ResType kConfigResourceType = FOUR_CHAR_CODE("CNFG");
constexpr int16_t kConfigResourceId = 128;

// All zero until LoadConfig has read 'CNFG' 128 at start-up.
extern ConfigRec config;

// Reads 'CNFG' 128 into config, once at start-up, after the resource flippers are installed; then, when
// the preferences exist, the default-graphics mode becomes 1 under option bit 0x1000, else 0. 0, the
// Resource Manager's error for a missing resource, or kFlipperDeclinedErr (-1856) for one that is not
// 8 bytes long; config is left as it was on failure.
OSErr LoadConfig();
