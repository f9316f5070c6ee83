// XYZContours.h - contour bands and contour lines traced over a triangulation network: the tracer that
// walks every band outline between neighbouring levels, the path operations each object kind gives it
// (band polygons for the fill kinds, line polygons for the line kinds), the hull outline and the network
// view.
//
// | function                                                   | status | built by |
// |------------------------------------------------------------|--------|----------|
// | StartContourPath, ContourPathPoint, EndContourPath,        | built  |          |
// |   StartAreaPath, AreaPathPoint, EndAreaPath, BuildBottom,  |        |          |
// |   BuildTriangles, DrawOutline, XYZToLCS (kind dispatch)    |        |          |
// | XYZContourFill__Build, BuildBottom, BuildOutPaths,         | built  |          |
// |   BuildInPaths, BuildEdgePaths, BuildAPath, NextPathPoint, |        |          |
// |   FindFirstOutsidePivot, FindNextOutsidePivot,             |        |          |
// |   InterpolatePathLocation, InterpolateAPoint,              |        |          |
// |   UpdateEdgeTicks and the band path operations             |        |          |
// | XYZContourLine__XYZInit, Build, BuildBottom, the contour   | built  |          |
// |   polyline operations, BuildContourLineDot, DrawEdges,     |        |          |
// |   DrawOutline                                              |        |          |
// | XYZContourLine__BuildBasinBottoms, BuildSaddleBottoms,     | built  |          |
// |   BuildContourLabels, GetPolyLength,                       |        |          |
// |   FindContourLabelPlace, BuildAContourLabel, BuildDTicks   |        |          |
//
// Elements are appended to the element table being built (theEHH) and tagged with their part, series (the
// band or level + 2) and category 0.
#pragma once

#include <cstdint>

#include "chart/engine/ChartRecords.h"
#include "chart/threed/XYZPoints.h"

constexpr uint32_t kContourEqualScale = 0x8;
constexpr uint32_t kContourShowNetwork = 0x80;
constexpr OSErr kChartErrUnknownKind = 2961;

// The network view: set by the contour-line initialiser when Command, Shift and Option are held. While it
// is on, nothing is traced, every network edge is drawn and the network cache is cleared.
extern int16_t EdgeShortCircut;

// Kind dispatch.
OSErr StartContourPath(XYZObjectRec* object);
OSErr ContourPathPoint(XYZObjectRec* object);
OSErr EndContourPath(XYZObjectRec* object);
OSErr StartAreaPath(XYZObjectRec* object);
OSErr AreaPathPoint(XYZObjectRec* object);
OSErr EndAreaPath(XYZObjectRec* object);
OSErr BuildBottom(XYZObjectRec* object);
OSErr DrawOutline(XYZObjectRec* object);
// The surface kinds' triangles: the opaque face of a surface line, the bands of a filled surface.
OSErr BuildTriangles(XYZObjectRec* object);
void XYZToLCS(const XYZObjectRec* object, const XYZPointRec& point, LargePointRec* out);

// Filled bands: the base polygon, then for each level the regions at or above it, from the hull and then
// from inside. 2248 when tracing does not close within its bound.
OSErr XYZContourFill__Build(XYZObjectRec* object);
OSErr XYZContourFill__BuildBottom(XYZObjectRec* object);
OSErr XYZContourFill__BuildOutPaths(XYZObjectRec* object);
OSErr XYZContourFill__BuildInPaths(XYZObjectRec* object);
OSErr XYZContourFill__BuildEdgePaths(XYZObjectRec* object, int32_t edge, int16_t end);
OSErr XYZContourFill__BuildAPath(XYZObjectRec* object);
OSErr XYZContourFill__NextPathPoint(XYZObjectRec* object);
void XYZContourFill__FindFirstOutsidePivot(XYZObjectRec* object);
void XYZContourFill__FindNextOutsidePivot(XYZObjectRec* object);
void XYZContourFill__InterpolatePathLocation(XYZObjectRec* object);
void XYZContourFill__InterpolateAPoint(XYZObjectRec* object, int16_t level, int32_t high, int32_t low);
void XYZContourFill__UpdateEdgeTicks(XYZObjectRec* object, int32_t edge);

// Contour lines.
OSErr XYZContourLine__XYZInit(XYZObjectRec* object);
OSErr XYZContourLine__Build(XYZObjectRec* object);
OSErr XYZContourLine__BuildBottom(XYZObjectRec* object);
// The contour polyline: opened, a point appended (one per 1/32-point cell), closed as a line element.
OSErr XYZContourLine__StartContourPath(XYZObjectRec* object);
OSErr XYZContourLine__ContourPathPoint(XYZObjectRec* object);
OSErr XYZContourLine__EndContourPath(XYZObjectRec* object);
OSErr XYZContourLine__BuildContourLineDot(XYZObjectRec* object, const GraphicElement* graphic, int16_t part);
OSErr XYZContourLine__DrawEdges(XYZObjectRec* object, int16_t all);
OSErr XYZContourLine__DrawOutline(XYZObjectRec* object);

// Bottoms, labels and depression ticks of the line kinds.
OSErr XYZContourLine__BuildBasinBottoms(XYZObjectRec* object);
OSErr XYZContourLine__BuildABasinBottom(XYZObjectRec* object, int32_t edge, int16_t end);
OSErr XYZContourLine__BuildSaddleBottoms(XYZObjectRec* object);
OSErr XYZContourLine__BuildContourLabels(XYZObjectRec* object);
// The length of a contour line element in large units; negative when its last point is its first.
int32_t XYZContourLine__GetPolyLength(const XYZObjectRec* object, int16_t element);
OSErr XYZContourLine__FindContourLabelPlace(XYZObjectRec* object, int16_t element);
OSErr XYZContourLine__BuildAContourLabel(XYZObjectRec* object, LargePointRec p, const LargePointRec* q,
                                         int32_t distance, int16_t level);
OSErr XYZContourLine__BuildDTicks(XYZObjectRec* object, int16_t element);
// n x n in 64 bits: squared lengths of segments beyond 46,340 large units do not fit 32.
int64_t lSquare(int64_t n);
