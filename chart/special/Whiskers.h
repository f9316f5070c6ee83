// Whiskers.h - whisker, candle and box glyphs of the whisker, candle, box and volume-whisker charts.
//
// | function / record | status                                                  | built by                       |
// |-------------------|---------------------------------------------------------|--------------------------------|
// | WhiskerBuildRec   | least slice: the fields the chart script sets and the    | special charts (whiskers)      |
// |                   | build's own geometry; the value readers and data cells    |                                |
// |                   | join with the build                                       |                                |
// | BuildWhiskers     | least slice: builds nothing, answers 0                   | special charts (whiskers)      |
// | BuildWhiskerLegend| least slice: builds nothing, answers 0                   | special charts (whiskers)      |
// | SetWhiskerLegendFrame | least slice: stores nothing, answers 0               | special charts (whiskers)      |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

// The working record of one whisker build (native layout, never stored). The caller clears it and sets
// the glyph flags; the build fills the rest.
struct WhiskerBuildRec {
    int16_t series;
    int16_t category;
    BarPlacementRec placement;  // copy of part 72
    AxisRec horizontalAxis;     // converts horizontal positions
    AxisRec verticalAxis;       // converts vertical positions
    double whiskerRect[4];      // user coordinates: top, left, bottom, right
    LargeRectRec boxRect;       // the candle or box rectangle
    int16_t clip;               // 1 under kGeneralFlagClipBroken
    int16_t openOut;
    int16_t closeOut;
    int16_t boxOut;
    int16_t candle;             // 1: draw candles
    int16_t box;                // 1: draw boxes
};

// Builds every glyph of the chart from the prepared request. A status, 0 on success.
OSErr BuildWhiskers(WhiskerBuildRec* request);

// Builds the legend of whisker and candle charts with its top-left at *at (large coordinates); autoPlace 1
// places it there, 0 keeps its stored frame. 0 or an error.
OSErr BuildWhiskerLegend(const LargePointRec* at, int16_t autoPlace);
// Stores a frame the user gave the whisker legend (after the first 32-bit field of part 282): 0 or an error.
OSErr SetWhiskerLegendFrame(const LargeRectRec* frame);
