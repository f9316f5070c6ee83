// GridCellContours.h - filled contour polygons of one cell of a value grid: the cell's four corners split
// into two triangles along one diagonal, each triangle cut at the range boundaries (equal steps from a start
// to an end value) into one polygon per range it touches, each polygon a filled chart polygon of its range's
// graphic (part -68, keyed by the range). The contour charts draw their bands over the triangulation network
// instead (XYZContours.h); this builder stands apart from them.
//
// | function                                                   | status | built by |
// |------------------------------------------------------------|--------|----------|
// | InitContourHandles, ClearContour, FindContourPolys         | built  |          |
// | FindBadValues, FindDiagonalDirection, IsGoodTriangle,      | built  |          |
// |   Set3DTrianglePoints, FindPolys, InitTriangleCorners,     |        |          |
// |   FindRangeMax, FindRangeMin, FindRangeIndex,              |        |          |
// |   InitContourTriangle, DefineSimpleTriangle,               |        |          |
// |   DefinePolyPoints, IndexToRange, CalcMiddleCatSers,       |        |          |
// |   ConvertToLCS, AddContourPolys, CheckPolygonValidity      |        |          |
//
// DefinePolyPoints cuts the triangle against the two boundaries of each range in turn (the start, middle,
// end and closing points of a range's polygon in one walk round the triangle's sides).
//
// Ranges: 1 lies below the start, 2 .. rangeCount + 1 are the steps, highIndex (rangeCount + 2) lies past
// the end. Corners: 0 (category, series), 1 (category, series + 1), 2 (category + 1, series),
// 3 (category + 1, series + 1). Diagonal 1 joins corners 0 and 3, diagonal 2 corners 1 and 2.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "core/CellBlock.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

constexpr int16_t kContourCellPoints = 20;        // points of one range's polygon
constexpr int32_t kContourCellBackFaces = 0x1;    // 3-D triangles facing away from the viewer are built too
constexpr int16_t kPartCellContour = 68;          // the graphic of each range (part -68, series = range)

struct ContourCellRec {
    int16_t category = 0;
    int16_t series = 0;
    CellValueRec corner[4] = {};
    AxisRec vAxis{};              // category -> v
    AxisRec hAxis{};              // series -> h
    ChartReal rangeStart{};
    ChartReal rangeEnd{};
    ChartReal span{};
    int16_t steps = 0;            // step = span / steps
    int16_t rangeCount = 0;
    int16_t highIndex = 0;        // rangeCount + 2
    int16_t lowMet = 0;           // lowest and highest range of the current triangle
    int16_t highMet = 0;
    Handle counts = nullptr;      // int16 per range
    Handle points = nullptr;      // kContourCellPoints LargePointRec per range
    int16_t diagonal = 0;         // 1 or 2
    int16_t triangle = 0;         // 0 or 1
    int32_t options = 0;          // kContourCellBackFaces

    // Working state of a build.
    double step = 0;
    double dataMin = 0, dataMax = 0;
    uint8_t good[4] = {};         // the corner holds a number
    int16_t corners[3] = {};      // the current triangle's corners
};

// Sizes both handles for highIndex ranges (rangeCount + 2) and locks them. 4016 when either cannot be
// allocated or the range count cannot be sized (below 1 or above 32,765).
OSErr InitContourHandles(ContourCellRec* cell);
// Unlocks and disposes of both handles.
void ClearContour(ContourCellRec* cell);
// The polygons of the cell into theEHH and the open poly list: 0, 4016 when an element cannot be made, the
// status of reading the data range (item 0x1000 of theDataTypeList) or a positive status of reading a
// range's graphic.
OSErr FindContourPolys(ContourCellRec* cell);

// The range of a value: 1 below the start, highIndex past the end, else 1 + the steps from the start rounded
// up, one more when the value sits on that boundary and the triangle runs upward from it (towardHigher).
int16_t FindRangeIndex(const ContourCellRec* cell, double value, bool towardHigher);
// The low and high value of a range; the outer ranges reach to the data's minimum and maximum.
void IndexToRange(const ContourCellRec* cell, int16_t range, double* low, double* high);
// The diagonal the cell is split along (1 or 2), from the corners that hold numbers and their values.
int16_t FindDiagonalDirection(const ContourCellRec* cell);
// 1 when a polygon's point list has more than 3 points that differ from their predecessor.
int16_t CheckPolygonValidity(const LargePointRec* points, int16_t count);
