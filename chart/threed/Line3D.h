// Line3D.h - the three-dimensional line and ribbon charts (types 6 and 7): their format procedures and the
// defaults of their own parts.
//
// | function                                              | status    | built by                 |
// |-------------------------------------------------------|-----------|--------------------------|
// | Format3DLineChart, Default3DLineParts,                | built     |                          |
// | Format3DRibbonChart, Default3DRibbonParts             |           |                          |
// | Build3DLineChart, Build3dLines, Build3dDepthLines,    | built     |                          |
// | Build3dDepthLine, Build3dDepthLineSegment,            |           |                          |
// | Build3dLineGrids                                      |           |                          |
//
// A 3-D line chart draws each series as a band along its values: flat in the series' plane (depth 0) or a
// slab of the options' depth between the origin's level and the values, its faces drawn far to near. The
// ribbon chart's build is in Ribbon3D.
#pragma once

#include "chart/engine/ChartRecords.h"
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

// The build of type 6: the common back, the bands or slabs of every series, the common front. 0, 2000 when
// memory is short, or the first failing status.
OSErr Build3DLineChart();
OSErr Build3dLines();
OSErr Build3dDepthLines();
// The slab of series position |series|: its segments, end faces and sides.
OSErr Build3dDepthLine(int16_t series);
// The upper face, the face in the origin's plane and the lid of the segment from category position k to
// k + 1, or the end face of a piece next to a missing value.
OSErr Build3dDepthLineSegment(int16_t series, int16_t k, double yFront, double yBack);
// The Z ticks' level lines across the face p1-p2-p3-p4 (sloped: along the slope of edge p2-p1).
OSErr Build3dLineGrids(Point3dRec p1, Point3dRec p2, Point3dRec p3, Point3dRec p4, int16_t sloped);

// Create the records every 3-D build reads (Default3dInitParts): 0 or its status.
OSErr Format3DLineChart();
OSErr Format3DRibbonChart();
// The default of one part: the general record, the axes (a line chart's data on the ticks of axis 3, a
// ribbon chart's between them), the options; every other part is the 3-D frame's (Default3DParts).
OSErr Default3DLineParts(FormatRequestRec* request);
OSErr Default3DRibbonParts(FormatRequestRec* request);
