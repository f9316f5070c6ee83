// Column3D.h - the three-dimensional column chart (type 5): its format procedure and the defaults of its
// own parts.
//
// | function                                 | status    | built by                 |
// |------------------------------------------|-----------|--------------------------|
// | Format3DColumnChart, Default3DColumnParts | built     |                          |
// | Build3DColumnChart and the column shapes | not built | three-dimensional charts |
//
// A 3-D column chart made from the start therefore has its frame records (walls, wall grids, tick lines,
// grids across the columns) from its defaults, but the chart build answers that its type cannot be drawn.
#pragma once

#include "chart/engine/FormatList.h"

// Part 89: how the columns are shaped, as stored (30 bytes).
#pragma pack(push, 2)
struct Column3DOptionsRec {
    int16_t word0;              //  0 not read
    ChartReal widthFraction;    //  2 share of a category slot a column fills along X
    ChartReal depthFraction;    // 12 share of a series slot along Y
    int16_t columnShape;        // 22 0 box, 1 pyramid, 2 monument, 3 cylinder
    int32_t capHeight;          // 24 a monument's pyramid top, large coordinates
    int16_t word28;             // 28 not read
};
static_assert(sizeof(Column3DOptionsRec) == 30);
#pragma pack(pop)

// Creates the records every 3-D build reads (Default3dInitParts): 0 or its status.
OSErr Format3DColumnChart();
// The default of one part of a 3-D column chart: the general record, the axes, the column faces and
// options, the copied side faces 173-176; every other part is the 3-D frame's (Default3DParts).
OSErr Default3DColumnParts(FormatRequestRec* request);
