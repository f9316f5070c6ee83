// Whiskers.h - whisker, candle and box glyphs of the whisker, candle, box and volume-whisker charts.
//
// | function / record | status                                                  | built by                       |
// |-------------------|---------------------------------------------------------|--------------------------------|
// | WhiskerBuildRec   | least slice: the fields the chart script sets and the    | special charts (whiskers)      |
// |                   | build's own geometry; the value readers and data cells    |                                |
// |                   | join with the build                                       |                                |
// | BuildWhiskers     | least slice: builds nothing, answers 0                   | special charts (whiskers)      |
#pragma once

#include "chart/engine/ChartRecords.h"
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
