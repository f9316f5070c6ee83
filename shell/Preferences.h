// Preferences.h - the preferences record as the rest of the program reads it, and the global that holds it.
//
// | function / record        | status      | built by                                               |
// |--------------------------|-------------|--------------------------------------------------------|
// | PrefsRec                 | built       |                                                        |
// | currentPrefs             | least slice | services (the preferences file and record: OpenPrefs,  |
// |                          |             | InitPrefs and the defaults fill it at start-up)        |
//
// Until the preferences are read at start-up `currentPrefs` is null, and every reader answers as for a
// record of zeros: no option bit is set (DrawingInCMYK is false, and SetDrawingInCMYK has nowhere to
// keep its bit).
//
// The record is written to the preferences file as it lies in memory (machine byte order); its size and
// the offsets below are that file's layout.
// OFFSET SIZE FIELD
//     0     2  version: 25 is current
//     2     4  option flags (kPrefs... bits)
//     6     4  print options
//    10     4  document flags
//    14    30  chart text: text attributes of chart text (font, size, style, alignment first)
//    44    30  drawing text: text attributes of new text objects on drawing pages
//  1006    10  the chart advisor's five answers
//  1048     4  tool palette position (top, left)
//  1060   314  default plot settings
//  1518   144  four default grid/tick part records of 36 bytes
//  1784    30  drawing grid of new windows
//  1814     2  import placement (1 to 4)
//  1901     1  template fonts: 0 makes new charts take the chart text attributes
#pragma once

#include "document/notebook/Notebook.h"
#include "drawing/core/ElementTable.h"
#include "toolbox/memory/Handles.h"

#include <cstddef>

// Option flags (offset 2) that the program reads.
constexpr uint32_t kPrefsDrawInCMYK = 0x4000000;   // drawing produces CMYK colours (DrawingInCMYK)

#pragma pack(push, 2)
struct PrefsRec {
    int16_t version;
    uint32_t optionFlags;
    uint32_t printOptions;
    uint32_t documentFlags;
    TextElement chartText;
    TextElement drawingText;
    int16_t pagesDown;                 // of a new drawing page, 1 to 10
    int16_t pagesAcross;               // 0 counts as 1
    uint8_t reserved1[928];
    int16_t advisorAnswers[5];         // each 1 to 3
    uint8_t reserved2;
    uint8_t exportResolution;          // 0 to 6: 72, 144, 216, 288, 300, 600, 1200 dots per inch
    uint8_t addDocumentExtension;
    uint8_t addLibraryExtension;
    PageSetupRec defaultPageSize;      // taken by new documents under document flag 0x10
    uint8_t reserved3[8];
    Point toolPalettePosition;         // top, left
    Point applicatorPosition;
    Point templatePalettePosition;
    uint8_t plotSettings[314];
    int16_t applicatorHeight;
    int16_t applicatorWidth;
    uint8_t reserved4[140];
    uint8_t gridTick[4][36];           // part ids 3 (and 7), 4, 5 (and 8), 6
    int32_t tickLengths[3];            // 1/256 point
    int16_t symbolCount;               // 21
    int16_t symbolFonts[21];
    int16_t symbolShapeCount;
    int16_t symbolShapes[21];
    uint8_t symbolSizeCount;
    uint8_t symbolSizes[21];           // points
    uint8_t drawingGrid[30];
    int16_t importPlacement;           // 1 to 4
    uint8_t symbolStyleCount;
    uint8_t symbolStyles[21];
    uint8_t reserved5[63];
    uint8_t templateFonts;
    uint8_t reserved6[64];
};
#pragma pack(pop)
static_assert(sizeof(PrefsRec) == 1966);
static_assert(offsetof(PrefsRec, optionFlags) == 2);
static_assert(offsetof(PrefsRec, chartText) == 14);
static_assert(offsetof(PrefsRec, advisorAnswers) == 1006);
static_assert(offsetof(PrefsRec, defaultPageSize) == 1020);
static_assert(offsetof(PrefsRec, toolPalettePosition) == 1048);
static_assert(offsetof(PrefsRec, plotSettings) == 1060);
static_assert(offsetof(PrefsRec, gridTick) == 1518);
static_assert(offsetof(PrefsRec, symbolSizes) == 1763);
static_assert(offsetof(PrefsRec, drawingGrid) == 1784);
static_assert(offsetof(PrefsRec, importPlacement) == 1814);
static_assert(offsetof(PrefsRec, templateFonts) == 1901);

using PrefsHandle = THandle<PrefsRec>;

constexpr int16_t kPrefsVersion = 25;

// The current preferences for the whole run; null before they are read.
extern PrefsHandle currentPrefs;
