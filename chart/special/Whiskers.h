// Whiskers.h - whisker, candle, box and volume-whisker charts: their options, the glyph build, the fallback
// builders, the format and default procedures, and the whisker and candle legend.
//
// | function / record                                        | status | built by |
// |----------------------------------------------------------|--------|----------|
// | WhiskerOptionsRec, WhiskerBuildRec, candle, box           | built  |          |
// | BuildWhiskers, InitWhiskerStructure, BuildBrokenWhiskers  | built  |          |
// | BuildWhiskerChart, BuildCandleChart, BuildBoxChart,       | built  |          |
// | BuildVolumeWhiskerChart                                   |        |          |
// | FormatWhiskerChart, FormatCandleChart, FormatBoxChart,    | built  |          |
// | FormatVolumeWhiskerChart, DefaultWhiskerParts,            |        |          |
// | DefaultCandleParts, DefaultBoxParts,                      |        |          |
// | DefaultVolumeWhiskerParts, WhiskerPlacementDefaults,      |        |          |
// | VolumeWhiskerPlacementDefaults                            |        |          |
// | BuildWhiskerLegend, SetWhiskerLegendFrame (WhiskerLegend) | built  |          |
//
// The values of a glyph, slots A to F, by value kind (type 74 in brackets): A 0x1000 (0x1300) the open tick,
// a candle's open edge, a box's 25th percentile; B 0x1300 (0x1600) and C 0x1600 (0x1100) the whisker's ends
// (the box's 10th and 90th percentiles); D 0x1100 (0x1200) the close tick, a candle's close edge, the box's
// 75th percentile; E 0x1200 (0x1000) the box's median (the volume, drawn by the column builder); F 0x1400
// the box's mean. So a series' columns are open, high, low, close (type 74: volume first); a box chart
// reads the one series of its box statistics. A value is missing when the reader has no number for it.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/DefaultParts.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

#pragma pack(push, 2)
// The whisker options, part 282, one per chart (68 bytes).
struct WhiskerOptionsRec {
    uint32_t flags;               //  0 kWhiskerOpt...
    LargeRectRec legendFrame;     //  4 the legend frame last built
    LargePointRec legendOffset;   // 20 frame top-left minus plot-frame top-left
    LargePointRec legendSize;     // 28 v: height, h: width
    LargePointRec candleSample;   // 36 each candle box of the candle legend
    LargePointRec whiskerSample;  // 44 the whisker legend's sample
    ChartReal tickRatio;          // 52 legend ticks as a fraction of the sample's width
    int32_t capLength;            // 62 outlier caps (large coordinates)
    int16_t spare;                // 66
};
static_assert(sizeof(WhiskerOptionsRec) == 68);
#pragma pack(pop)

enum : uint32_t {
    kWhiskerOptOverlaid = 0x1,
    kWhiskerOptSwapTicks = 0x2,
    kWhiskerOptShowLegend = 0x4,
    kWhiskerOptHideOpen = 0x8,
    kWhiskerOptHideClose = 0x10,
    kWhiskerOptLegendResized = 0x20,
    kWhiskerOptLegendMoved = 0x40,
    kWhiskerOptLegendPlaced = 0x80,
    kWhiskerOptOutlierCaps = 0x100,
};

enum WhiskerSlot : int { kSlotA, kSlotB, kSlotC, kSlotD, kSlotE, kSlotF, kWhiskerSlots };

// The working record of one whisker build (never stored). The caller clears it and sets candle and box.
struct WhiskerBuildRec {
    int16_t series;
    int16_t category;
    DataCursorRec readers[kWhiskerSlots];
    int16_t opened[kWhiskerSlots];    // 1 when the slot's reader is open for the series
    BarPlacementRec placement;        // copy of part 72
    double values[kWhiskerSlots];     // the current category's values, in axis units
    int16_t missing[kWhiskerSlots];
    AxisRec horizontalAxis;           // converts horizontal positions
    AxisRec verticalAxis;             // converts vertical positions
    int16_t valueAxis;                // the value axis's number
    double whiskerRect[4];            // user coordinates: top, left, bottom, right
    LargeRectRec boxRect;             // the candle or box rectangle
    int16_t clip;                     // 1: glyph parts are clipped to the plot frame
    int16_t openOut;
    int16_t closeOut;
    int16_t boxOut;
    WhiskerOptionsRec options;        // copy of part 282
    int16_t candle;                   // 1: draw candles
    int16_t box;                      // 1: draw boxes
};

// The glyph kind of the build running (and of the legend while it is built).
extern int16_t candle;
extern int16_t box;

// Builds every glyph of the chart from the prepared request. 0, 4022 (4028 for a full element table), or
// the status of a format, axis-break or poly-list service.
OSErr BuildWhiskers(WhiskerBuildRec* request);
// Reads the options, the value axis and its partner, and the placement into the request. 0 or the error.
OSErr InitWhiskerStructure(WhiskerBuildRec* request);
// The glyphs of every series and category within the current pair of axis segments.
OSErr BuildBrokenWhiskers(WhiskerBuildRec* request);

// Fallback builders of types 45, 46, 53, 74: the frame, axes and labels, then the glyphs.
OSErr BuildWhiskerChart();
OSErr BuildCandleChart();
OSErr BuildBoxChart();
OSErr BuildVolumeWhiskerChart();

// Format procedures: the basic records of a new chart.
OSErr FormatWhiskerChart();
OSErr FormatCandleChart();
OSErr FormatBoxChart();
OSErr FormatVolumeWhiskerChart();
// Default records of the parts these charts use; anything else is the engine's DefaultPart.
OSErr DefaultWhiskerParts(FormatRequestRec* request);
OSErr DefaultCandleParts(FormatRequestRec* request);
OSErr DefaultBoxParts(FormatRequestRec* request);
OSErr DefaultVolumeWhiskerParts(FormatRequestRec* request);
// The default placement: spacing 50 (-100 when overlaid), category gap 150 (volume whisker 50).
void WhiskerPlacementDefaults(BarPlacementRec* placement, int16_t overlaid);
void VolumeWhiskerPlacementDefaults(BarPlacementRec* placement, int16_t overlaid);

// Builds the legend of whisker, volume-whisker and candle charts when kWhiskerOptShowLegend is set: the
// first time (and while it follows the engine's legends) with its top-left at *at (large coordinates),
// else at its stored offset from the plot frame, which keepOffset 1 keeps. The frame grows to hold its
// samples and texts and never shrinks below a size the user gave it. 0, 4022, or the status of a format
// or label service; `candle` is 0 afterwards.
OSErr BuildWhiskerLegend(const LargePointRec* at, int16_t keepOffset);
// Stores a new legend frame (its offset from the plot frame and its size) in the options. A change the
// user made (userChange 1) marks the legend resized when its size changed and moved when its top-left
// left oldFrame's (oldFrame may be null). 0 or the status of the store.
OSErr SetWhiskerLegendFrame(const LargeRectRec* oldFrame, const LargeRectRec* newFrame, int16_t userChange);
