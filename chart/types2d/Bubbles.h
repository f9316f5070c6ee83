// Bubbles.h - the bubble chart (type 39): every data point is a circle. The first value set of a series
// gives one coordinate, the second (kDataKindX) the other, the third (kDataKindZ) the bubble's size,
// measured on the size axis (axis 5). The size legend beside the chart: BubbleLegend.h.
//
// Size mapping, with alpha and omega of the size axis and S the maximum bubble size of the bubble options
// (part 150, the diameter of a bubble at omega, large coordinates):
//   linear  d = value x S / omega
//   area    d = S / sqrt(|omega - alpha|) x sqrt(|value - alpha|)      (the default)
//   volume  d = S / |omega - alpha|^(1/3) x |value - alpha|^(1/3)
// truncated toward zero; any other method gives 0, and so does an axis whose omega equals alpha (or, for
// the linear method, an omega of 0) instead of dividing by zero.
//
// | function                                             | status | built by |
// |------------------------------------------------------|--------|----------|
// | BuildBubbleChart, FormatBubbleChart, DefaultBubbleParts | built |          |
// | BuildBubbles and its steps, the size mapping          | built  |          |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/FormatList.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

enum BubbleSizeMethod : int16_t {
    kBubbleSizeLinear = 1,
    kBubbleSizeArea = 2,
    kBubbleSizeVolume = 3,
};

// The work record of one BuildBubbles run.
struct BubbleBuildRec {
    int16_t series;
    int16_t category;
    AxisRec xAxis;              // AxisID(3): axis 3, or 4 in an overlay pass with its own X axis
    AxisRec yAxis;              // AxisID(1)
    AxisRec firstAxis;          // the first value set's axis: X, or Y with the axes switched
    AxisRec secondAxis;         // the other one
    AxisRec sizeAxis;           // axis 5
    DataCursorRec firstCursor;  // kDataKindValues on firstAxis
    DataCursorRec secondCursor; // kDataKindX on secondAxis
    DataCursorRec sizeCursor;   // kDataKindZ on sizeAxis
    CellValueRec first;
    CellValueRec second;
    CellValueRec size;
    double hValue;              // the value placed horizontally
    double vValue;              // the value placed vertically
    BubbleOptionsRec options;
    double oneThird;
    double sizeScale;           // area and volume methods
    double sizeOffset;
    LargeRectRec rect;          // the bubble
    GraphicElement graphic;
};

// Builder of type 39: back, grids, ticks, axes, tick labels, label rotation, titles (none under
// kGeneralFlagDataOnly), then error bars, lines, curve, bubbles, symbols, values; shown values last.
OSErr BuildBubbleChart();
// New format list of type 39: general record, axes 3, 1 and 5, and the grid and tick records.
OSErr FormatBubbleChart();
// The DefaultParts entry of type 39.
OSErr DefaultBubbleParts(FormatRequestRec* request);

// The bubbles of every series (chart script operation 17): once per pair of axis segments. 0 or the first
// error (a value-cursor, axis-break or bubble-graphic read error, or 4022 without a free element); the
// elements already made stay.
OSErr BuildBubbles();
// Reads the axes, the size axis and the bubble options (read errors leave the defaults) and prepares the
// size mapping. 0.
OSErr InitBubbles(BubbleBuildRec* record);
OSErr BuildBrokenBubbles(BubbleBuildRec* record);
OSErr InitBubblesSeries(BubbleBuildRec* record);
OSErr BuildBubble(BubbleBuildRec* record);
// The three values of the current category: 0 when the point is drawn, 1 when it is skipped (an unusable
// or missing value, a size beyond alpha, or a point outside the current segments of broken axes), or a
// read error above 0.
OSErr GetBubbleValues(BubbleBuildRec* record);
OSErr CalcBubbleRect(BubbleBuildRec* record);
OSErr CreateBubbleElement(BubbleBuildRec* record);

OSErr InitLinearToLarge(BubbleBuildRec* record);
OSErr InitAreaToLarge(BubbleBuildRec* record);
OSErr InitVolumeToLarge(BubbleBuildRec* record);
// The diameter (large coordinates) of a bubble of size *value.
int32_t BubbleUserToLarge(const BubbleBuildRec* record, const double* value);
