// ChartBacks.h - what lies behind the data of a two-dimensional chart: the plot background (a rectangle, an
// oval for spider charts), its outline, cut where an axis is broken, and the two back planes (floor along
// axis 1, side wall along axis 3) of a chart drawn with depth.
//
// | function                                              | status                         | built by        |
// |-------------------------------------------------------|--------------------------------|-----------------|
// | BuildBack, BuildChartBack, OverrideBackgroundPen      | built                          |                 |
// | BuildBackPlaneSegments, BuildOneAxisBackPlaneSegments,| built                          |                 |
// | AddBackPlanePoint                                     |                                |                 |
// | BuildBackPlane2, InitBackPlane2, CalcBackPlane2Poly,  | built                          |                 |
// | DoBackPlane2Element                                   |                                |                 |
// | BuildPolarBack                                        | built                          |                 |
//
// Polar charts (type 22) get an arc sector over the angle axis's range instead (BuildPolarBack).
//
// Records read: part -73 series 5 (background and outline attributes), -73 series 1 and 3 (back planes),
// the axis records 1 and 3, part 71 (depth offsets). Elements are tagged part -73 with series 5 (background,
// outline) or the plane's axis.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "toolbox/Types.h"

struct PolarBuildRec;

// While non-zero, BuildBack gives the background line pattern 1 (no outline).
extern int16_t OverrideBackgroundPen;

// The back plane being built by one BuildBackPlane2 call (a work record).
struct BackPlane2Rec {
    int16_t axis;          // 1 floor, 3 side wall
    BoxRec plane;          // part -73 of that axis
    int32_t polyItem;      // offset of the plane's poly-list item
    int16_t element;
    AxisRec axis1;
    AxisRec axis3;
    DepthRec depth;
};

// The plot background when kGeneralFlagPlotBack is set: 0, a format-list error or 4022.
OSErr BuildBack();
// Background without outline, then the outline as a chart polyline whose edges are cut at axis breaks.
// Spider charts get BuildBack alone. 0, a format-list error, 4022 or a poly-list failure (4022).
OSErr BuildChartBack();
// The outline pieces of every pair of break segments of axes 1 and 3 into the open poly item.
OSErr BuildBackPlaneSegments(AxisRec* axis1, AxisRec* axis3, const GraphicElement* graphic, const DepthRec* depth);
// The outer edges of the plot that segment i of axis 1 and segment j of axis 3 own, each as two points.
OSErr BuildOneAxisBackPlaneSegments(const AxisRec* axis1, const AxisRec* axis3, int16_t i, int16_t j,
                                    const GraphicElement* graphic, const DepthRec* depth);
// Appends the point (vertical value on axis 1, horizontal value on axis 3) plus the depth offsets.
OSErr AddBackPlanePoint(double vValue, double hValue, const AxisRec* axis1, const AxisRec* axis3,
                        const DepthRec* depth);

// The back plane along axis 1 (floor or ceiling) or axis 3 (side wall) as a chart polygon. Other axes build
// nothing. 0, a format-list error, 4022 or a poly-list failure.
OSErr BuildBackPlane2(int16_t axis);
OSErr InitBackPlane2(BackPlane2Rec* plane, int16_t axis);
OSErr CalcBackPlane2Poly(BackPlane2Rec* plane);
OSErr DoBackPlane2Element(BackPlane2Rec* plane);

// The polar background when kGeneralFlagPlotBack is set: an arc sector of the plot's radii from the start
// angle over the angle axis's range in the polar state's direction, its angles brought within one turn of
// 0 and put in ascending order. Sets the state's centre, radii and circle flags (AdjustPolarGridsTicks).
// 0, a format-list error or 4022.
OSErr BuildPolarBack(PolarBuildRec* state);
