// Line3D.h - the three-dimensional line and ribbon charts (types 6 and 7): their format procedures and the
// defaults of their own parts.
//
// | function                                              | status    | built by                 |
// |-------------------------------------------------------|-----------|--------------------------|
// | Format3DLineChart, Default3DLineParts,                | built     |                          |
// | Format3DRibbonChart, Default3DRibbonParts             |           |                          |
// | Build3DLineChart, Build3DRibbonChart and their faces  | not built | three-dimensional charts |
//
// Like the 3-D column chart, a chart of these types made from the start has its frame records from its
// defaults, but the chart build answers that its type cannot be drawn.
#pragma once

#include "chart/engine/FormatList.h"

#pragma pack(push, 2)
// Part 90: how deep the bands of a 3-D line chart are (12 bytes as read).
struct Line3DOptionsRec {
    int16_t word0;              // 0 not read
    ChartReal depthFraction;    // 2 share of a series slot a band fills along Y; 0 flat bands
};
static_assert(sizeof(Line3DOptionsRec) == 12);

// Part 91: the ribbons of a 3-D ribbon chart (16 bytes).
struct Ribbon3DOptionsRec {
    int16_t word0;              //  0 not read
    ChartReal depthFraction;    //  2 share of a series slot a ribbon fills along Y
    int32_t ribbonThickness;    // 12 large coordinates; 0 flat ribbons
};
static_assert(sizeof(Ribbon3DOptionsRec) == 16);
#pragma pack(pop)

// Create the records every 3-D build reads (Default3dInitParts): 0 or its status.
OSErr Format3DLineChart();
OSErr Format3DRibbonChart();
// The default of one part: the general record, the axes (a line chart's data on the ticks of axis 3, a
// ribbon chart's between them), the options; every other part is the 3-D frame's (Default3DParts).
OSErr Default3DLineParts(FormatRequestRec* request);
OSErr Default3DRibbonParts(FormatRequestRec* request);
