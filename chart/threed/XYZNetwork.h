// XYZNetwork.h - the triangulation network of contour and surface charts: the grid cut into triangles, or
// a Delaunay triangulation of scattered points; its consistency check, hull, edge levels and the basins of
// depression ticks.
//
// | function                                         | status | built by |
// |--------------------------------------------------|--------|----------|
// | XYZEdges__ITableEdges, XYZEdges__IXYZEdges,      | built  |          |
// |   BuildTableEdges, BuildEdges                    |        |          |
// | XYZEdges__CheckNetwork, MarkUpEdges,             | built  |          |
// |   SetEdgeTickIndexes, Destroy                    |        |          |
// | XYZEdges__NewEdge, NextTableEdge, FindEdge       | built  |          |
// | PointAngle, PointInCircle, NewCircle and the     | built  |          |
// |   other geometry helpers                         |        |          |
//
// Links. Every triangle runs X -> Y -> R -> X in one rotational sense for the whole network (clockwise with x
// to the right and y upward). Seen from an edge run from U to V in that order, U's linkA is the triangle's
// edge that ends at U and V's linkB the edge that starts at V. -1 not yet known, -2 no triangle (hull).
//
// Existing edges are found through a hash index, the next point through a heap of open edge ends and the
// points inside a search circle through a bucket grid, so a network of n points costs about n log n.
#pragma once

#include <cstdint>

#include "chart/threed/XYZPoints.h"

struct XYZCircleRec {
    double x, y;
    double radius;
};

// The circles searched through the edge P-Q on one side: centres moving away from the edge's midpoint,
// each twice as far as the one before, up to the largest radius allowed.
struct XYZCircleGenRec {
    double d;
    double px, py, qx, qy;
    double mx, my;
    double nx, ny;
    double largestRadius;
    double limit;
    int16_t exhausted;
};

// Grid network: the grid's points gathered and filled, each cell cut along one diagonal; then the check.
OSErr XYZEdges__ITableEdges(XYZObjectRec* object);
// Network of the grid points already in object (gridCategories x gridSeries, holes filled).
OSErr XYZEdges__BuildTableEdges(XYZObjectRec* object);
// Scattered network: the points gathered and ordered, triangulated, then checked.
OSErr XYZEdges__IXYZEdges(XYZObjectRec* object);
// Triangulation of the x-ordered points already in object (yOrder set, as XYZPoints__GetXYOrders leaves
// them), then the check. 2249 without a first neighbour, 2248 for fewer than 3 edges, a failed check or
// work past its bound.
OSErr XYZEdges__BuildEdges(XYZObjectRec* object);

// Links -1 become -2; every triangle recorded on an edge must be recorded the same way on its other two
// edges: else 2248. Then MarkUpEdges.
OSErr XYZEdges__CheckNetwork(XYZObjectRec* object);
OSErr XYZEdges__MarkUpEdges(XYZObjectRec* object);
// Edge levels and the points' level flags; run after XYZPoints__SetPointTickIndexes.
OSErr XYZEdges__SetEdgeTickIndexes(XYZObjectRec* object);
void XYZEdges__Destroy(XYZObjectRec* object);

// The edge between a and b, appended when there is none (NewEdge) or always (NextTableEdge): its index, or
// -2000 when memory is short.
int32_t XYZEdges__NewEdge(XYZObjectRec* object, int32_t a, int32_t b);
int32_t XYZEdges__NextTableEdge(XYZObjectRec* object, int32_t a, int32_t b);
int32_t XYZEdges__FindEdge(const XYZObjectRec* object, int32_t a, int32_t b);

// Geometry on x and y.
double dSquare(double v);
double PointDistance(const XYZPointRec& a, const XYZPointRec& b);
double PointSquaredDistance(const XYZPointRec& a, const XYZPointRec& b);
bool PointInCircle(const XYZCircleRec& circle, const XYZPointRec& p);
// With u = b - a and v = c - a: the cosine of the angle at a when v.x u.y - v.y u.x >= 0, otherwise NaN.
double PointAngle(const XYZPointRec& a, const XYZPointRec& b, const XYZPointRec& c);
// Starts (side 1 or -1) or advances (side 0) a generator; 1 with the next circle, 0 when exhausted.
int16_t NewCircle(XYZCircleGenRec* generator, XYZCircleRec* circle, int16_t side);
void XYZCircleGenStart(XYZCircleGenRec* generator, const XYZPointRec& p, const XYZPointRec& q,
                       double largestRadius);
