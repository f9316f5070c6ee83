// ChartElements3d.h - chart drawing elements made from large-coordinate or 3-D user geometry for the 3-D
// builders and the chart engine's colour legends: each is appended to the element table being built (theEHH,
// drawn in theChartWindow) and tagged with its chart part, series and category, so that clicks, selection
// and the reuse of unchanged parts find it. Also the copies of the 3-D axes' tick lists kept in the format
// list.
//
// | function                                                  | status | built by |
// |-----------------------------------------------------------|--------|----------|
// | BuildRectElement, BuildPolyLineElement                    | built  |          |
// | BuildALine, Build3dLine, BuildPolyElement,                | built  |          |
// | BuildMultiPolyElement, Build4Poly, Build3d4Poly           |        |          |
// | Add3dPolyListItem, AddTwoPolyListItems, Set3dTickListInfo | built  |          |
//
// Builders answer the new element's index, or -1 when no element can be made (the table is full or memory
// short) or a poly-list step fails; the chart builders turn -1 into 2000. Poly-list items are opened, filled
// and closed through drawing/core/PolyList.h, one at a time.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"

#include <cstdint>

#pragma pack(push, 2)
// The record of an AreaClass part (the faces of 3-D series): a graphic and a word the builders do not read.
struct AreaPartRec {
    GraphicElement graphic;
    int16_t spare;
};
static_assert(sizeof(AreaPartRec) == 32);
#pragma pack(pop)

inline Point3dRec Point3d(double x, double y, double z)
{
    Point3dRec p{};
    p.x = x, p.y = y, p.z = z;
    return p;
}

// The chart tag of an element (a work record).
struct ChartInfoRec {
    int16_t partId;
    int16_t series;
    int16_t category;
};

// A rectangle (type 5) with |rect| as its defining rectangle and bounds: its index, or -1 when no element
// can be made.
int16_t BuildRectElement(const GraphicElement* attributes, const ChartInfoRec* info, const LargeRectRec* rect);
// Closes the open poly-list item that starts at |item| and makes it a chart polyline (type 24): its index;
// 0 with nothing made when the item holds no points; -1 when no element can be made.
int16_t BuildPolyLineElement(const GraphicElement* attributes, const ChartInfoRec* info, int32_t item);

// A line (type 3) from start to end: the two points are its defining rectangle (top-left the start).
int16_t BuildALine(const LargePointRec* start, const LargePointRec* end, const ChartInfoRec* info,
                   const GraphicElement* attributes);
// The line between two user points, projected.
int16_t Build3dLine(const Point3dRec* start, const Point3dRec* end, const ChartInfoRec* info,
                    const GraphicElement* attributes);
// A chart polygon (type 25) over the closed poly-list item at |item|; closed non-zero marks it closed.
int16_t BuildPolyElement(const GraphicElement* attributes, const ChartInfoRec* info, int32_t item, int16_t closed);
// A chart multi-polygon (type 35) over the multi-polygon item at |item|; its bounds are the caller's.
int16_t BuildMultiPolyElement(const GraphicElement* attributes, const ChartInfoRec* info, int32_t item,
                              int16_t closed);
// A closed polygon through p1, p2 and, when given, p3 and p4. A failed point leaves its item open; an empty
// item makes nothing (-1).
int16_t Build4Poly(const GraphicElement* attributes, const ChartInfoRec* info, const LargePointRec* p1,
                   const LargePointRec* p2, const LargePointRec* p3, const LargePointRec* p4);
// The closed polygon through four user points, projected.
int16_t Build3d4Poly(const GraphicElement* attributes, const ChartInfoRec* info, const Point3dRec* p1,
                     const Point3dRec* p2, const Point3dRec* p3, const Point3dRec* p4);

// Projects a user point onto the open poly-list item: 0, or -1 when memory is short.
int32_t Add3dPolyListItem(const Point3dRec* point);
// Appends two points; the first failure, else 0.
int32_t AddTwoPolyListItems(int32_t v1, int32_t h1, int32_t v2, int32_t h2);

// Copies the tick lists of axes 5, 3 and 1 (in that order) into part -231 of the format list, series = the
// axis number. ListError (nothing stored) when a list is missing, the first failing store's status, else 0.
OSErr Set3dTickListInfo();
