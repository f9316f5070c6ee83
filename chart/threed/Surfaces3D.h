// Surfaces3D.h - the surface charts: a grid of values (types 34 and 35) or scattered X, Y, Z points (25 and
// 29) drawn in the 3-D frame as the triangles of their network, each corner at its height. A filled surface
// paints every triangle in the colours of the Z levels, cut into the slices between neighbouring levels, one
// multi-polygon a level, the levels in an order that lets nearer slices cover farther ones. A line surface
// draws the level lines lying on the surface over an opaque face of all triangles, leaving out every piece
// that faces away or that another part of the surface covers. Under the surface the contour map of the same
// data can lie on the floor (bands or lines), over it the lines on the top plane; skirts hang from the
// surface's outer edge to the base plane.
//
// | function                                                     | status | built by |
// |--------------------------------------------------------------|--------|----------|
// | StartSurfaceFillChart, StartSurfaceLineChart,                | built  |          |
// |   StartXYZSurfaceFillChart, StartXYZSurfaceLineChart,        |        |          |
// |   SurfaceFillDraw, SurfaceLineDraw, XYZSurfaceFillDraw,      |        |          |
// |   XYZSurfaceLineDraw                                         |        |          |
// | InitSurfaceParts, InitSurfaceFillParts, InitSurfaceLineParts,| built  |          |
// |   InitXYZSurfaceParts, InitXYZSurfaceFillParts,              |        |          |
// |   InitXYZSurfaceLineParts                                    |        |          |
// | XYZSurfaceLine__XYZInit, XYZSurfaceFill__XYZInit,            | built  |          |
// |   XYZSurfaceLine__Destroy, GetTriangles, GetATriangle,       |        |          |
// |   XYZSurfaceFill__Build, BuildTriangles, BuildATriangleLevel,|        |          |
// |   AddSubPolyPoint                                            |        |          |
// | XYZSurfaceLine__Build, XYZToLCS, BuildTriangles,             | built  |          |
// |   MarkCuttingEdges, StartContourPath, ContourPathPoint,      |        |          |
// |   EndContourPath, BottomPointFacesEye, SurfacePathPoint,     |        |          |
// |   GetPathParts, InitVisibleDepth, IsTriangleInFront          |        |          |
// | BuildFloorFills, BuildFloorLines, the floor projections,     | built  |          |
// |   BuildGridSkirts, BuildGridSkirt, BuildXYZSkirts,           |        |          |
// |   FindXYZSkirtStart, Build3DGridEdge, Build3DXYZEdge,        |        |          |
// |   BuildLineSkirt                                             |        |          |
//
// Hidden lines. A projected line segment is followed across the outline edges of the surface (hull edges and
// folds, where one neighbouring triangle faces the viewer and the other does not); where it passes under an
// outline whose surface lies nearer the eye the count of covering layers changes by one (hull) or two
// (fold), and the line shows where the count is 0. The count at the start of a stretch is found once by
// counting the triangles in front of a probe point. Crossings are decided with exact 64-bit products of the
// 32-bit large coordinates. Outline edges and triangles are looked up through a grid of screen cells, so a
// segment tests only the edges near it and a probe only the triangles over it.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/threed/XYZPoints.h"
#include "toolbox/Types.h"

struct FormatRequestRec;

// Surface flags of part 127's contourFlags.
constexpr uint32_t kSurfaceFillLines = 0x10;
constexpr uint32_t kSurfaceFloorFills = 0x20;
constexpr uint32_t kSurfaceFloorLines = 0x40;
constexpr uint32_t kSurfaceSkirts = 0x100;
constexpr uint32_t kSurfaceTopLines = 0x200;

// Cutting marks of the edges.
constexpr int16_t kEdgeFold = 0x1;
constexpr int16_t kEdgeCutReversed = 0x4;

// The height at which the floor kinds project every point (user units).
extern double ZValue;

// ---- Chart types -----------------------------------------------------------------------------------------

// 4002 for too little data (a grid of fewer than 2 categories or series, fewer than 3 points), 2000 when
// memory is short; else the frame, the surface (or the last build's surface when neither its parts nor the
// data changed) and the front. The statuses of the frame, network, floor, surface and skirts are returned.
OSErr StartSurfaceFillChart();
OSErr StartSurfaceLineChart();
OSErr StartXYZSurfaceFillChart();
OSErr StartXYZSurfaceLineChart();
// The surface with its floor or skirts and top lines, in that drawing order.
OSErr SurfaceFillDraw();
OSErr SurfaceLineDraw();
OSErr XYZSurfaceFillDraw();
OSErr XYZSurfaceLineDraw();

OSErr InitSurfaceParts(FormatRequestRec* request);
OSErr InitSurfaceFillParts(FormatRequestRec* request);
OSErr InitSurfaceLineParts(FormatRequestRec* request);
OSErr InitXYZSurfaceParts(FormatRequestRec* request);
OSErr InitXYZSurfaceFillParts(FormatRequestRec* request);
OSErr InitXYZSurfaceLineParts(FormatRequestRec* request);

// ---- Triangles and filled surfaces -----------------------------------------------------------------------

OSErr XYZSurfaceLine__XYZInit(XYZObjectRec* object);
OSErr XYZSurfaceFill__XYZInit(XYZObjectRec* object);
// Releases the triangles, the cut points and the network.
void XYZSurfaceLine__Destroy(XYZObjectRec* object);
// The triangle list of the network (after the levels are assigned): each triangle once, recorded on the end
// of each of its edges where a walk a -> b -> c enters it.
OSErr XYZSurfaceLine__GetTriangles(XYZObjectRec* object);
OSErr XYZSurfaceLine__GetATriangle(XYZObjectRec* object, std::vector<TriangleRec>* buffer, int32_t edge,
                                   int16_t end);
OSErr XYZSurfaceFill__Build(XYZObjectRec* object);
// All level slices in painting order: rising below the eye's height, falling above it.
OSErr XYZSurfaceFill__BuildTriangles(XYZObjectRec* object);
// The multi-polygon of one level's slices (none when no triangle reaches the band).
OSErr XYZSurfaceFill__BuildATriangleLevel(XYZObjectRec* object, int16_t level);
// The first level painted in falling order: the number of levels at or below z.
int32_t SurfaceLevelSplit(const std::vector<double>& levels, double z);
// Grows bounds (top -2147483648 while empty) and appends point to the sub-polygon (count first).
OSErr AddSubPolyPoint(const LargePointRec& point, LargeRectRec* bounds, std::vector<LargePointRec>* polygon);

// ---- Surface lines ---------------------------------------------------------------------------------------

OSErr XYZSurfaceLine__Build(XYZObjectRec* object);
void XYZSurfaceLine__XYZToLCS(const XYZObjectRec* object, const XYZPointRec& point, LargePointRec* out);
// The opaque face: every triangle in one multi-polygon of part -134.
OSErr XYZSurfaceLine__BuildTriangles(XYZObjectRec* object);
// Marks every edge as fold, hull or neither, with its cut orientation; the edge count.
int32_t XYZSurfaceLine__MarkCuttingEdges(XYZObjectRec* object);
OSErr XYZSurfaceLine__StartContourPath(XYZObjectRec* object);
OSErr XYZSurfaceLine__ContourPathPoint(XYZObjectRec* object);
OSErr XYZSurfaceLine__EndContourPath(XYZObjectRec* object);
int16_t XYZSurfaceLine__BottomPointFacesEye(XYZObjectRec* object);
OSErr XYZSurfaceLine__SurfacePathPoint(XYZObjectRec* object);
// The cut points of the segment lastPoint -> pathPoint, sorted, ending with the end record: 0, -1 when the
// segment has no length, or 2000.
OSErr XYZSurfaceLine__GetPathParts(XYZObjectRec* object);
OSErr XYZSurfaceLine__InitVisibleDepth(XYZObjectRec* object, int32_t cut);
// 1 when the ray from the eye to p (user units) meets the plane of triangle t before p.
int16_t XYZSurfaceLine__IsTriangleInFront(const XYZObjectRec* object, const Point3dRec& p, int32_t triangle);

// ---- Floors, top lines and skirts ------------------------------------------------------------------------

OSErr BuildFloorFills(const XYZObjectRec* floor, int16_t top);
OSErr BuildFloorLines(const XYZObjectRec* floor, int16_t top);
void XYZSurfaceFloorFill__XYZToLCS(const XYZObjectRec* object, const XYZPointRec& point, LargePointRec* out);
void XYZSurfaceFloorLine__XYZToLCS(const XYZObjectRec* object, const XYZPointRec& point, LargePointRec* out);
OSErr BuildGridSkirts(XYZObjectRec* object);
OSErr BuildGridSkirt(XYZObjectRec* object, bool alongX, const Point3dRec& start, const GraphicElement* graphic,
                     int16_t part, int16_t series);
OSErr BuildXYZSkirts(XYZObjectRec* object);
// Walks the hull once; leaves the walk at the leftmost hull point (smallest projected h) and answers the
// rightmost one's point index (-1 without a hull).
int32_t FindXYZSkirtStart(XYZObjectRec* object);
OSErr Build3DGridEdge(XYZObjectRec* object);
OSErr Build3DXYZEdge(XYZObjectRec* object);
OSErr BuildLineSkirt(XYZObjectRec* object);
