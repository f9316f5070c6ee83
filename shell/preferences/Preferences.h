// Preferences.h - the preferences record as the rest of the program reads it, the global that holds it,
// and its defaults.
//
// | function / record                       | status      | built by                                     |
// |-----------------------------------------|-------------|----------------------------------------------|
// | PrefsRec, DrawingGridRec, currentPrefs  | built       |                                              |
// | InitPrefs                               | built       |                                              |
// | InitQV40ChartPrefs                      | built       |                                              |
// | GetDefaultGridSize                      | built       |                                              |
// | OpenPrefs, SavePrefsFile, NewPrefsFile, | built       |                                              |
// | DeletePrefsFile, UpdatePrefs...,        |             |                                              |
// | ApplyPreferencePreset                   |             |                                              |
//
// Until the preferences are made at start-up `currentPrefs` is null, and every reader answers as for a
// record of zeros: no option bit is set (DrawingInCMYK is false, and SetDrawingInCMYK has nowhere to
// keep its bit).
//
// The record is written to the preferences file as it lies in memory (machine byte order); its size and
// the offsets below are that file's layout.
// OFFSET SIZE FIELD
//     0     2  version: 25 is current
//     2     4  option flags (kPrefs... bits)
//     6     4  print options (kPrintOption... bits)
//    10     4  document flags (kPrefsDoc... bits)
//    14    30  chart text: text attributes of chart text (font, size, style, alignment first)
//    44    30  drawing text: text attributes of new text objects on drawing pages
//    74     4  pages down, pages across of a new drawing page
//  1006    10  the chart advisor's five answers
//  1017     3  export resolution index; the version-6 choices of the document and library save dialogs
//  1020    20  default page size of new documents (document flag 0x10)
//  1048    12  tool palette, applicator and template palette positions (top, left each)
//  1060   314  default plot settings
//  1374     4  applicator height, width
//  1518   144  four default grid/tick part records of 36 bytes (part ids 3 and 7, 4, 5 and 8, 6)
//  1662    12  default tick lengths (part id 62), three int32 in 1/256 point
//  1674   110  default series symbols: count, 21 fonts, count and 21 shape codes, count and 21 sizes
//  1784    30  drawing grid of new windows (DrawingGridRec)
//  1814     2  import placement (1 to 4)
//  1816    22  count and 21 style bytes of the default series symbols
//  1901     1  template fonts: 0 makes new charts take the chart text attributes
#pragma once

#include "document/notebook/Notebook.h"
#include "drawing/core/ElementTable.h"
#include "UI_Sources/UIFile/File7Class.h"
#include "toolbox/memory/Handles.h"

#include <cstddef>

// Option flags (offset 2).
constexpr uint32_t kPrefsRedrawOnChange = 0x1;        // a change makes the front drawing window redraw
constexpr uint32_t kPrefsAlternative3DParts = 0x4;    // 3-D and ternary default parts take their alternatives
constexpr uint32_t kPrefsFullScriptSize = 0x8;        // sub- and superscripts at 100 %, not the config's
constexpr uint32_t kPrefsPlainGridFlags = 0x20;       // clear: new drawing grids get grid flags 24
constexpr uint32_t kPrefsFillBit = 0x80;              // cleared by a fill for its duration
constexpr uint32_t kPrefsDoubleClickDialog = 0x100;   // double-clicking a chart part opens its dialog
constexpr uint32_t kPrefsExportPageBounds = 0x200;    // page exports use the background's bounds
constexpr uint32_t kPrefsSpecialColors = 0x800;       // the chart engine's special-colour mode
constexpr uint32_t kPrefsDefaultGraphics = 0x1000;    // config byte 2 (default-graphics mode) is 1
constexpr uint32_t kPrefsChartAdvisor = 0x10000;      // new charts through the chart advisor
constexpr uint32_t kPrefsAutoRecalc = 0x20000;        // charts recalculate after sheet changes
constexpr uint32_t kPrefsKeptBit = 0x1000000;         // kept; a change makes the front drawing redraw
constexpr uint32_t kPrefsColorEditorCMYK = 0x2000000; // the colour editor opens in CMYK mode
constexpr uint32_t kPrefsDrawInCMYK = 0x4000000;      // drawing produces CMYK colours (DrawingInCMYK)
constexpr uint32_t kPrefsQuartzOutlines = 0x8000000;  // clear: outlines through the program's path drawing

// Print options (offset 6).
constexpr uint32_t kPrintOptionGridLabels = 0x4;
constexpr uint32_t kPrintOptionGridLines = 0x8;
constexpr uint32_t kPrintOptionCurrentPage = 0x40;

// Document flags (offset 10).
constexpr uint32_t kPrefsDocPageSize = 0x10;          // new documents take the page size at offset 1020
constexpr uint32_t kPrefsDocCopyLayout = 0x40;        // a new drawing page copies the current page's layout
constexpr uint32_t kPrefsDocTemplatePrompt = 0x80;    // a new sheet prompts for a template
constexpr uint32_t kPrefsDocDefaultLayout = 0x100;    // a new document loads the default layout file

// The new record's option flags: bits 0, 5, 7, 8, 11 (special colours), 12 (default graphics) and 24.
constexpr uint32_t kPrefsDefaultOptionFlags = 0x010019A1 | kPrefsDefaultGraphics;

constexpr int16_t kPrefsDefaultSymbolCount = 21;

#pragma pack(push, 2)
// The drawing grid of a window (30 bytes; the same layout sits in every window's state).
// OFFSET SIZE FIELD
//     0     1  unit: 0 inches, 1 centimetres
//     1     1  grid flags: bit 0 shows the rulers; 24 on new grids unless option bit 0x20 is set
//     2     4  horizontal spacing, 1/256 point
//     6     4  vertical spacing, 1/256 point
//    10    10  horizontal spacing as a real (a double in the first 8 bytes; 80-bit big-endian in the file)
//    20    10  vertical spacing as a real
struct DrawingGridRec {
    uint8_t unit;
    uint8_t gridFlags;
    int32_t hSpacing;
    int32_t vSpacing;
    double hSpacingReal;
    uint8_t hSpare[2];
    double vSpacingReal;
    uint8_t vSpare[2];
};
static_assert(sizeof(DrawingGridRec) == 30);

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
    uint8_t saveDocumentsAsVersion6;   // non-zero: the document save dialog last chose the version-6 format
    uint8_t saveLibrariesAsVersion6;   // the same for chart libraries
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
    DrawingGridRec drawingGrid;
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
static_assert(offsetof(PrefsRec, pagesDown) == 74);
static_assert(offsetof(PrefsRec, advisorAnswers) == 1006);
static_assert(offsetof(PrefsRec, exportResolution) == 1017);
static_assert(offsetof(PrefsRec, defaultPageSize) == 1020);
static_assert(offsetof(PrefsRec, toolPalettePosition) == 1048);
static_assert(offsetof(PrefsRec, plotSettings) == 1060);
static_assert(offsetof(PrefsRec, applicatorHeight) == 1374);
static_assert(offsetof(PrefsRec, gridTick) == 1518);
static_assert(offsetof(PrefsRec, tickLengths) == 1662);
static_assert(offsetof(PrefsRec, symbolCount) == 1674);
static_assert(offsetof(PrefsRec, symbolShapeCount) == 1718);
static_assert(offsetof(PrefsRec, symbolSizeCount) == 1762);
static_assert(offsetof(PrefsRec, symbolSizes) == 1763);
static_assert(offsetof(PrefsRec, drawingGrid) == 1784);
static_assert(offsetof(PrefsRec, importPlacement) == 1814);
static_assert(offsetof(PrefsRec, symbolStyleCount) == 1816);
static_assert(offsetof(PrefsRec, templateFonts) == 1901);

using PrefsHandle = THandle<PrefsRec>;

constexpr int16_t kPrefsVersion = 25;

// The current preferences for the whole run; null before they are made.
extern PrefsHandle currentPrefs;

// A new zero-filled record in currentPrefs; the handle that was there is not freed (its owner frees it).
// With make, the defaults of a new record: version 25, kPrefsDefaultOptionFlags, print options 0x0C
// (0x4C under the Japanese script), advisor answers 1, 1, 1, 1, 2, one page down and across, chart and
// drawing text in the default font at 12 points, the palette positions on the main screen, template
// fonts 1, then the chart part (InitQV40ChartPrefs). currentPrefs is null when memory runs out.
void InitPrefs(Boolean make);

// Fills the chart part of prefs: the grid/tick records (parts 3 to 6) and tick lengths (part 62) the chart
// engine gives a new column chart's axis 0, in its special-colour mode when option bit 0x800 is set; the
// 21 default series symbols (the symbol font, the default symbol list's shapes, 12 points, style 0); the
// drawing grid and import placement 1. The engine's current chart keeps its format list, type and flags.
// False when the engine could not supply its defaults or prefs is not a whole record.
Boolean InitQV40ChartPrefs(PrefsHandle prefs);

// The default drawing grid: metric (unit 1, 3629 and 3628.5: half a centimetre) when the system's number
// format says metric or the Japanese script runs, else inches (unit 0, 4608 and 4608.0: a quarter inch).
// Clears and fills *grid when given (grid flags 24 when gridFlags, else 0) and answers the spacing in
// 1/256 point.
double GetDefaultGridSize(DrawingGridRec* grid, Boolean gridFlags);

// ---- The preferences file ------------------------------------------------------------------------------
// The file is named by 'STR#' 4000 item 31 and lives in the preferences folder ($XDG_CONFIG_HOME/corvantine,
// else ~/.config/corvantine). A file found only in the "corvantine" folder of the first system configuration
// folder ($XDG_CONFIG_DIRS) or beside the application's resources is read from there, never written there:
// every save goes to the preferences folder. Files are written whole into a new file beside the old one and
// renamed over it, so a failed write leaves the old file as it was.

// Set when no preferences file was found at start-up (the first run).
extern Boolean gFirstTimeThrough;

// Finds and reads the preferences into currentPrefs (disposing of the record that was there), or makes
// defaults and a new file. A file shorter than a record keeps its bytes and the rest is zero; a longer one,
// or one whose version cannot be upgraded, is moved aside as "<name>.corrupt" (only in the preferences
// folder) and replaced by defaults. Unusable grid spacings (below 1e-7 in magnitude, or not numbers) are
// rebuilt. Sets printOptions from the record. False when a file exists but cannot be opened, or memory
// runs out; true when currentPrefs holds a whole record.
Boolean OpenPrefs();
// Writes currentPrefs to the preferences folder. False when there is no whole record or the file could not
// be written; the record in memory is unchanged either way.
Boolean SavePrefsFile();
// Makes default preferences in currentPrefs (the old handle is its owner's) and writes them as a new file.
void NewPrefsFile();
// Deletes the preferences file of the preferences folder; false when there is none or it cannot be deleted.
Boolean DeletePrefsFile();
// Replaces currentPrefs' bytes with the preset record 'HEXA' 133, unconverted, when the application's
// resources hold one of exactly a record's size; false otherwise.
Boolean ApplyPreferencePreset();
// The upgrade steps of an older record read into prefs; pb->byteCount is the number of bytes the file
// held, which the steps test and update. A refused step leaves the record 20 bytes long. Every move stays
// inside the record. True when the record ends a whole version-25 record (OpenPrefs takes a version-24
// file, which has the current layout, as version 25 before it asks).
Boolean UpdatePrefs(FileParamRec* pb, PrefsHandle prefs);
Boolean UpdatePrefLessThanV20(FileParamRec* pb, PrefsHandle prefs);
Boolean UpdatePrefV20ToV21(FileParamRec* pb, PrefsHandle prefs);
Boolean UpdatePrefV21ToV22(FileParamRec* pb, PrefsHandle prefs);
Boolean UpdatePrefV22ToV23(FileParamRec* pb, PrefsHandle prefs);
Boolean UpdatePrefV23ToV24(FileParamRec* pb, PrefsHandle prefs);
