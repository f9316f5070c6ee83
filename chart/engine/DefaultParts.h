// DefaultParts.h - the default record of every chart part a format list lacks, and the default pattern,
// colour and symbol lists those defaults draw on.
//
// | function / global                                         | status | built by |
// |-----------------------------------------------------------|--------|----------|
// | FormatItem, DefaultPart                                   | built  |          |
// | GetDefaultGraphic, GetDefaultText, SetDefaultText          | built  |          |
// | GetDefaultSymbol, GetDefaultGridTick, GetDefaultTickLength | built  |          |
// | GetDefaultDepth                                           | built  |          |
// | g_hColors, g_hPatterns, g_hSymbols, InitColorTable,       | built  |          |
// | InitPatternTable, InitSymbolTable, FlipCLST               |        |          |
// | InitDefaultTables, InitDefaultPatterns, InitDefaultColors, | built  |          |
// | InitNewDefColors, InitNewDefPatColors, InitOldDefPatColors |        |          |
//
// A read of a part that is not stored reaches FormatItem with a cleared buffer: the chart type's default
// procedure (DefaultParts table) or DefaultPart fills only the fields that are not 0. Defaults follow the
// chart's own pattern and colour lists (parts 293 and 294: int16 count, then count int16 entries), which
// a chart keeps once made so that it keeps its colours when the preferences change.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/engine/FormatList.h"
#include "toolbox/Types.h"

// 'CLST' lists of the application's resources: int16 count, then count int16 entries (machine order in
// memory; FlipCLST turns the stored big-endian form).
constexpr ResType kChartListResType = FOUR_CHAR_CODE("CLST");
constexpr int16_t kDefaultColorList = 1000;     // colour indexes
constexpr int16_t kDefaultPatternList = 1001;   // fill pattern numbers
constexpr int16_t DefaultSymbolList = 1002;     // count, then 21 symbol codes

// The special default colour list: scheme colours 114 to 119.
constexpr int16_t kSpecialColorCount = 6;
constexpr int16_t kSpecialColors[kSpecialColorCount] = {114, 115, 116, 117, 118, 119};

// Colours the defaults take under kGeneralFlagSpecialColors.
constexpr uint8_t kSpecialPenColor = 112;          // grids, ticks, back planes, axis breaks
constexpr uint8_t kSpecialBackFillColor = 106;     // back planes
constexpr uint8_t kSpecialTitleColor = 108;        // axis titles
constexpr uint8_t kSpecialLabelColor = 110;        // tick labels, legend labels
constexpr uint8_t kSpecialTextShade = 111;         // first extra style byte of the default text
constexpr uint8_t kSpecialValueColor = 121;        // shown values

// Copies of 'CLST' 1000, 1001 and 1002, loaded once and kept for the run; null until loaded (or when the
// resource is missing or damaged).
extern Handle g_hColors;
extern Handle g_hPatterns;
extern Handle g_hSymbols;

// The fallback of the format-list lookup for a part that is not stored. A read asks the DefaultParts slot
// of theChartType, else DefaultPart; a store creates the missing sub-lists from the request's level down
// and stores the buffer (a general record is also copied into theGeneral). 0, or the default procedure's
// status, or the list error.
OSErr FormatItem(FormatRequestRec* request);
// The generic default of the request's part id (its absolute value) for the request's series. 0, 4101 for
// the legend parts 96 and 116 (the legend code supplies them), 4009 for a part without a default.
OSErr DefaultPart(FormatRequestRec* request);
// While one lives, DefaultPart works out each default once for its part, series and record as given (in the
// current format list, chart type and general flags) and answers it again from what it kept: a pass over
// every point of a chart asks for its series' few defaults at every point. Made around such a pass; any
// write to the format list meanwhile lets what was kept go (ForgetPartDefaults).
class PartDefaultsKept {
public:
    PartDefaultsKept();
    ~PartDefaultsKept();
    PartDefaultsKept(const PartDefaultsKept&) = delete;
    PartDefaultsKept& operator=(const PartDefaultsKept&) = delete;
};
void ForgetPartDefaults();
// Copies a default record into the request's buffer, no more than the caller asked for: 0.
OSErr AnswerDefault(FormatRequestRec* request, const void* record, size_t size);
// Answers a general record (part 1) of chartType with the flag word; full records also carry the legend
// place 1.25, 0.25 inch and size 256, 256, a cleared one leaves those 0.
OSErr DefaultGeneral(FormatRequestRec* request, int16_t chartType, uint32_t flags, bool full = true);

// The graphic attributes of a series (series 0: of the chart as a whole) from the chart's pattern and
// colour lists and the configuration's default-graphics mode. Only the fields a default sets are written.
void GetDefaultGraphic(GraphicElement* graphic, int16_t series);
// The text attributes of labels from the chart's default text (part 241, made when missing).
void GetDefaultText(TextElement* text);
// Stores the chart's default text (part 241) from the preferences' chart text. 0 or the store error.
OSErr SetDefaultText();
// The symbol record of a series: the default text coloured with the series' pen, the preferences'
// default symbol of the series' position.
void GetDefaultSymbol(SymbolRec* symbol, int16_t series);
// The grid or tick record of part ids 3 to 8 on an axis number (0: the chart-wide record).
void GetDefaultGridTick(int16_t partId, int16_t axis, GridTickRec* gridTick);
// The tick lengths (part 62): 6, 3 and 4 points chart-wide (axis 0), the preferences' on an axis.
void GetDefaultTickLength(int16_t partId, int16_t axis, TickLengthRec* tickLength);
// The depth offsets: -10 and 10 points.
void GetDefaultDepth(DepthRec* depth);

// Load the 'CLST' copies once each; a missing or damaged resource leaves the handle null.
void InitColorTable();
void InitPatternTable();
void InitSymbolTable();
// The byte-order flipper of 'CLST': the count and every entry are 16-bit; a size other than 2 + 2 x count
// is declined.
OSStatus FlipCLST(OSType domain, OSType type, int16_t id, void* data, uint32_t size, Boolean currentlyNative,
                  void* refCon);
// Registers FlipCLST with the Resource Manager; its status. The application calls it at start-up before
// the chart engine reads its lists.
OSStatus InstallChartFlippers();

// Stores a copy of table as part partId of the current format list when the list has no such part. 0 when
// the part was there or there is no table, else the status of the store.
OSErr InitDefaultTables(int16_t partId, Handle table);
OSErr InitDefaultPatterns();   // part 293 from g_hPatterns
OSErr InitDefaultColors();     // part 294 from g_hColors
OSErr InitNewDefColors();      // part 294 from the special colour list; 4022 without memory
// A new chart's lists: the patterns, then the special colours under kGeneralFlagSpecialColors, else the
// classic ones. The first error.
OSErr InitNewDefPatColors();
// At the start of every build: the classic colours, then the patterns, for lists that lack them.
OSErr InitOldDefPatColors();
