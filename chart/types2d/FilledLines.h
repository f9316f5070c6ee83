// FilledLines.h - the filled areas under the lines of line and step charts: the working record that the
// filled-line builder, the line builder and the depth pieces share, and its set-up.
//
// | function / record | status                                                    | built by                              |
// |-------------------|-----------------------------------------------------------|---------------------------------------|
// | FilledLineRec     | built                                                     |                                       |
// | InitFilledLine    | stand-in: clears the record (no fill, no depth), answers 0 | two-dimensional charts (filled lines) |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/engine/DataPass.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

// The working record of one filled-line build (and of the line builder's depth set-up).
struct FilledLineRec {
    int16_t series;             // the series being built
    int16_t unused;
    AxisRec valueAxis;          // AxisID(1), or AxisID(3) when switched
    AxisRec categoryAxis;       // the other of the two
    AxisRec seriesAxis;         // axis 5: kAxisFlagReversed reverses the series order
    LargePointRec depth;        // the chart's depth offset (part 71); 0 without kGeneralFlagDepth
    DataCursorRec reader;
    int16_t depthOn;            // 1 with kGeneralFlagDepth
    int16_t edgeOrder;          // the direction in which a polygon's edges are walked for depth pieces
    int16_t barGap;             // percent, from the bar placement (part 72)
    int16_t categoryGap;        // percent
    double band[4];             // front and back offsets of the current series: horizontal, then vertical
    int32_t lineOptions;        // first word of the line options; 0x1 turns filling on
    int32_t fillBase;           // large coordinate along the value axis where the fill starts
};

// Sets the record up for the current pass (switched: 1 when the value axis runs east-west): 0 or a status.
OSErr InitFilledLine(FilledLineRec* record, int16_t switched);
