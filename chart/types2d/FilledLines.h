// FilledLines.h - the filled areas under the lines of line and step charts: one front polygon per run of
// present values of a series, from the value axis' break start (the base) up to the line and back, clipped
// to the value range of each axis segment, moved to the front of the series' depth band when the chart has
// depth; the working record that the filled-line builder, the line builder and the depth pieces share.
//
// | function / record                                  | status | built by |
// |----------------------------------------------------|--------|----------|
// | FilledLineRec, InitFilledLine, InitAxisInfo,       | built  |          |
// | InitDepthInfo                                      |        |          |
// | BuildFilledLines, BuildFrontPoly,                  | built  |          |
// | BuildStepFrontPoly, SetUpStateTable,               |        |          |
// | BuildFrontElement                                  |        |          |
//
// Front polygons are kDrawingTypeCPoly elements (CPolyClass) with the series' area attributes (part -24),
// kElemFlagClosed and kElemFlagPolyList, chart info (-24, series, 0). Their vertexes, large coordinates:
// (category, base), (category, value) ... (last category, base); the closing base edge is implied.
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
    int32_t fillBase;           // large coordinate along the value axis: 0 when filling, else the crossing
};

// The clip states of a value against the current value-axis segment, and the actions of the state table.
enum FilledLineState : int16_t {
    kFillStateStart = 0,
    kFillStateInside = 1,
    kFillStateAbove = 2,
    kFillStateBelow = 3,
    kFillStateMissing = 4,
    kFillStateEnd = 5,
};
constexpr int kFillStateTableSize = 30;    // old state (0-4) x 6 + new state (0-5)

// The filled areas of the current pass (switched: non-zero when the value axis runs east-west): 0 with
// nothing built when the line options do not ask for filling, else 0 or the first failure (a format-list
// status, 4022 when no element or poly-list point can be had). Elements already made stay.
OSErr BuildFilledLines(int16_t switched);

// Sets the record up for the current pass: the axis records, depth, bar placement, line options and base.
// 0, a positive format-list status, or -1 when an axis record of axis 1 or 3 is only defaulted.
OSErr InitFilledLine(FilledLineRec* record, int16_t switched);
OSErr InitAxisInfo(FilledLineRec* record, int16_t switched);
OSErr InitDepthInfo(FilledLineRec* record, int16_t switched);

// The front polygons of every series for the record's current axis segments, line charts and step charts;
// their element indexes go to the front-element list (indexHandle), which stays current on success and is
// disposed on failure. 0 or a status.
OSErr BuildFrontPoly(FilledLineRec* record, int16_t switched);
OSErr BuildStepFrontPoly(FilledLineRec* record, int16_t switched);

// Fills the 30-entry state table: the action for old state x 6 + new state.
void SetUpStateTable(int16_t table[kFillStateTableSize]);
// A closed CPoly element over the poly-list item at |item| with the 30 bytes of attributes: its index, or -1
// when no element is free.
int16_t BuildFrontElement(const GraphicElement& graphic, int32_t item);
