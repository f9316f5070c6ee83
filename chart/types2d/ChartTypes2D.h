// ChartTypes2D.h - the procedures of the two-dimensional chart types that sit in the chart-type tables
// (ChartTypes.h), and InitBuildDepth, which the chart script and the bar-like builders share.
//
// | function                                          | status                                   | built by |
// |---------------------------------------------------|------------------------------------------|----------|
// | BuildDepthRec, InitBuildDepth                     | built                                    |          |
// | DefaultBarParts, DefaultColumnParts,              | least slice: parts 1 (general record) and | chart types (bar, column, line) |
// | DefaultLineParts                                  | 2 (axes); every other part from DefaultPart |       |
// | FormatBarChart, FormatColumnChart, FormatLineChart | least slice: the parts of the type's     | chart types (bar, column, line) |
// |                                                   | script (general, axes, grids, ticks,      |          |
// |                                                   | placement, back planes)                   |          |
// | BuildBarChart, BuildColumnChart, BuildLineChart    | not yet: the scripts build these types    | chart types |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/engine/FormatList.h"

#include <cstdint>

// What a depth build needs: the depth offsets (part 71), the records of axes 1 and 3, and whether the chart
// has depth at all (kGeneralFlagDepth). A work record.
struct BuildDepthRec {
    DepthRec depth;
    AxisRec axis1;
    AxisRec axis3;
    int16_t hasDepth;
};

// Without kGeneralFlagDepth: clears hasDepth and the offsets, 0. With it: hasDepth 1 and the three records
// read through GetFormat (a stored record or its default); a read error above 0 is returned at once.
OSErr InitBuildDepth(BuildDepthRec* depth);

// Default procedures (the DefaultParts slots of types 1, 2 and 3).
OSErr DefaultBarParts(FormatRequestRec* request);
OSErr DefaultColumnParts(FormatRequestRec* request);
OSErr DefaultLineParts(FormatRequestRec* request);

// Format procedures (the FormatCharts slots of types 1, 2 and 3): create a new chart's parts in order,
// stopping at the first non-zero status.
OSErr FormatBarChart();
OSErr FormatColumnChart();
OSErr FormatLineChart();
