// XYZPoints.h - the working object of contour and surface charts and its point set: points gathered from
// scattered X, Y, Z columns or from a grid of values, ordered, merged where they coincide, grid holes filled,
// each point given its contour level.
//
// | function                                | status | built by |
// |-----------------------------------------|--------|----------|
// | XYZPoints__XYZInit, XYZEdges__XYZInit,  | built  |          |
// |   XYZContourFill__XYZInit               |        |          |
// | XYZPoints__IXYZPoints, GetPoints,       | built  |          |
// |   GetXYOrders, FilterXYZPoints          |        |          |
// | XYZPoints__ITablePoints, GetTablePoints,| built  |          |
// |   InterpolateTablePoints                |        |          |
// | XYZPoints__SetPointTickIndexes,         | built  |          |
// |   ClearPointUsedFlags, XYZToLCS, Destroy|        |          |
//
// The object lives on the stack of the builder that uses it. Points and edges are held in vectors; the
// 46- and 42-byte stored forms are written only where the object is kept in a chart's format list.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "chart/engine/ChartRecords.h"
#include "chart/engine/ColourRamps.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

enum XYZKind : int16_t {
    kXYZPoints = 1,
    kXYZEdges = 2,
    kXYZContourFill = 3,
    kXYZContourLine = 4,
    kXYZFloorFill = 5,
    kXYZFloorLine = 6,
    kXYZSurfaceLine = 7,
    kXYZSurfaceFill = 8,
};

constexpr int16_t kXYZNetStamp = 1009;
constexpr int16_t kXYZLevelsSet = 0x2;

// Point flags.
constexpr int16_t kPtUsed = 0x1;
constexpr int16_t kPtOnLevel = 0x2;
constexpr int16_t kPtLowEnd = 0x4;
constexpr int16_t kPtHighEnd = 0x8;
constexpr int16_t kPtFlatOnLevel = 0x10;
constexpr int16_t kPtHull = 0x20;
constexpr int16_t kPtFlat = 0x40;
constexpr int16_t kPtBasinDrawn = 0x80;
constexpr int16_t kPtMissing = 0x100;
constexpr int16_t kPtDuplicate = 0x200;
constexpr int16_t kPtInBasin = 0x400;
constexpr int16_t kPtDrains = 0x800;
constexpr int16_t kPtNoValue = 0x1000;

constexpr uint32_t kContourLabels = 0x1;
constexpr uint32_t kContourDTicks = 0x4;

// The statuses of the point set and the network.
constexpr OSErr kChartErrTooFewPoints = 2201;
constexpr OSErr kChartErrTooManyPoints = 2202;
constexpr OSErr kChartErrBadNetwork = 2248;
constexpr OSErr kChartErrNoNeighbour = 2249;
constexpr int32_t kXYZMaxPoints = 32767;

struct XYZPointRec {
    double x = 0, y = 0, z = 0;     // user units (logarithms on logarithmic axes)
    LargePointRec lcs{};            // v from y, h from x
    int16_t flags = 0;
    int16_t lip = 0;
    int32_t yOrder = -1;            // rank in y order (scattered data); -1 for grid points
    int32_t level = -2;             // -2 unassigned, -1 below the first level; the merge weight while merging
};

struct XYZEdgeEndRec {
    int32_t point = 0;
    int16_t level = 0;
    int32_t triangle = -1;
    int32_t linkA = -1;             // -1 not yet known, -2 none
    int32_t linkB = -1;
};

constexpr int16_t kEdgeHull = 0x2;

struct XYZEdgeRec {
    XYZEdgeEndRec end[2];           // end 0 holds the lower point index
    int16_t highLevel = 0;
    int16_t lowLevel = 0;
    int16_t edgeFlags = 0;
};

// A triangle of the network as the surface kinds list it: its corners in the network's turning sense.
struct TriangleRec {
    int16_t triFlags = 0;           // kTriFront: a -> b -> c turns the way that faces the viewer
    int32_t cornerA = 0, cornerB = 0, cornerC = 0;
};
constexpr int16_t kTriFront = 0x1;

// A place where a projected surface line passes under an outline edge of the surface.
struct CutPointRec {
    double cutT = 0;                // along the segment: 0 its start, 1 its end
    int16_t cutStep = 0;            // change of the covering layers: +-1 hull, +-2 fold; 0 or -9999 at the end
    LargePointRec cutAt{};
};
constexpr int16_t kDepthUnknown = -9999;

struct XYZObjectRec {
    int16_t netStamp = 0;
    int16_t kind = kXYZPoints;
    FreeContourOptionsRec contourOptions{};
    ContourRampRec ramp{};
    int16_t rampState = 0;
    int32_t workCount = 0;
    int16_t levelCount = 0;
    int16_t netFlags = 0;
    std::vector<XYZPointRec> points;
    int32_t levelItemOffset = 0;
    std::vector<double> levels;     // the values of axis 5's tick entries, in axis order
    std::vector<XYZEdgeRec> edges;
    std::unordered_map<uint64_t, int32_t> edgeIndex;   // (lower point, higher point) -> edge
    // Triangulation walk.
    int32_t walkPoint = 0, walkOther = 0, walkNew = -1, walkEdge = 0;
    double maxRadius = 0;
    int32_t firstOpenEdge = 0, searchCount = 0;
    int64_t searchSteps = 0;         // stored as 32 bits; nothing reads it
    // Path tracing.
    int32_t pathEdge = 0;
    int16_t pathSide = 0;
    int32_t startEdge = 0;
    int16_t startSide = 0;
    int32_t pathPivot = 0;
    int16_t inContourPath = 0, pathDown = 0, pathLevel = 0, hullMinLevel = 0;
    LargePointRec pathPoint{}, lastPoint{};
    int32_t pathItem = 0;
    int32_t pathItemPoints = 0;      // points put into the open poly-list item
    RampStateRec rampRecord{};       // the colour ramp's progress through the bands
    // Labels and depression ticks.
    int16_t secondPass = 0;
    int32_t labelSpacing = 0, labelStart = 0;
    int32_t lipLevel = -2;
    // Grid dimensions of a grid object (categories along a row, series across): 0 for scattered data.
    int32_t gridCategories = 0, gridSeries = 0;
    // Surfaces: the triangles, and the walk of a surface line under the surface's outline.
    std::vector<TriangleRec> triangles;
    int16_t surfaceState = -1;      // -1 a new stretch, 0 a visible polyline open, 1 hidden
    int16_t depth = kDepthUnknown;  // layers of surface between the viewer and the line
    std::vector<CutPointRec> cutPoints;
    int32_t pathTriangle = -1;
    Point3dRec prevPoint3d{}, curPoint3d{};
    CutPointRec cutPoint{};
    Point3dRec viewDirection{};     // parallel projection: toward the viewer, ten largest axis ranges long

    int32_t pointCount() const { return int32_t(points.size()); }
    int32_t edgeCount() const { return int32_t(edges.size()); }
};

// Initialisers. Each runs its parent first and sets kind. ListError without axis 5's tick list, else the
// positive status of reading part 127 or 232, else 0.
OSErr XYZPoints__XYZInit(XYZObjectRec* object);
OSErr XYZEdges__XYZInit(XYZObjectRec* object);
OSErr XYZContourFill__XYZInit(XYZObjectRec* object);

// Scattered points of the chart's series (three columns a series): gathered, ordered and merged. 2201 for
// fewer than 3 points, 2202 for more than 32767 (checked before any sort), 2000 when memory is short.
OSErr XYZPoints__IXYZPoints(XYZObjectRec* object);
OSErr XYZPoints__GetPoints(XYZObjectRec* object);
// Sorts by y and ranks, merges, sorts by x and merges again; every level then -2. The points in memory are
// the object's; this is also the entry for points set by other means.
OSErr XYZPoints__GetXYOrders(XYZObjectRec* object);
// Merges neighbours in the current order that coincide within 1e-8 of the X and Y axis ranges: a run
// collapses onto its last point with the weighted mean of z.
OSErr XYZPoints__FilterXYZPoints(XYZObjectRec* object);

// Grid points (series-major: the cell of series s and category c is point s x categories + c).
OSErr XYZPoints__ITablePoints(XYZObjectRec* object);
OSErr XYZPoints__GetTablePoints(XYZObjectRec* object);
// Fills the grid's missing cells in passes from their row and column neighbours.
void XYZPoints__InterpolateTablePoints(XYZObjectRec* object);

// Large coordinates, flags cleared and level of every point against object->levels.
void XYZPoints__SetPointTickIndexes(XYZObjectRec* object);
void XYZPoints__ClearPointUsedFlags(XYZObjectRec* object);
void XYZPoints__XYZToLCS(const XYZObjectRec* object, const XYZPointRec& point, LargePointRec* out);
void XYZPoints__Destroy(XYZObjectRec* object);
