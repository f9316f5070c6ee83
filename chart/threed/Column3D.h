// Column3D.h - the three-dimensional column chart (type 5): one column for every series and category on the
// floor of the 3-D cube, categories along X and series along Y, each rising along Z from the origin's z to
// its value, as a box, a pyramid, a monument (a box with a pyramid top) or a cylinder; value grid lines
// across the faces the viewer sees. Also its format procedure and the defaults of its own parts.
//
// | function                                                  | status | built by |
// |-----------------------------------------------------------|--------|----------|
// | Build3DColumnChart, Format3DColumnChart, Default3DColumnParts | built |         |
// | Build3dBoxes, Build3dSeries, BuildOneColumn, Build3dBox,  | built  |          |
// | BuildBarPoly, BuildBoxGrids, ShrinkPoints                 |        |          |
// | Build3dPyramid, Build3dMonument (ColumnShapes3D.cpp)      | built  |          |
// | Build3dCylinder and its outlines (Cylinder3D.cpp)         | built  |          |
//
// Faces, their parts (read under the negated id, keyed by the column's series and category, 32 bytes) and
// the corners of the eight-corner column (x0 > x1 and y0 < y1; corners 0-3 at the base, 4-7 at the value):
//   corner  0 (x0,y0)  1 (x1,y0)  2 (x0,y1)  3 (x1,y1), the same + 4 at the value
//   -10 low Y side (0x40), -11 high Y side (0x80), -12 high X side (0x10), -13 low X side (0x20),
//   -14 the caps of a column at or above the origin (0x1 base, 0x4 value), -15 those of one below (0x2, 0x8)
//   -173 to -176: a monument's pyramid top (low Y, high Y, low X, high X sides)
// Grid lines across the faces: parts -181 (major tick entries) and -182 (minor), flag 0x8 on, series 5.
//
// Columns are drawn far from the eye first (series, then categories, from both ends towards the eye), so the
// display list is the painter's order. A column whose value cannot be read is skipped. A chart whose faces
// would not all fit the element table puts the faces of each column that share their attributes into one
// multi-polygon element, drawn in the same order.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/engine/FormatList.h"
#include "chart/threed/ChartElements3d.h"

#pragma pack(push, 2)
// Part 89: how the columns are shaped, as stored (30 bytes).
struct Column3DOptionsRec {
    int16_t word0;              //  0 not read
    ChartReal widthFraction;    //  2 share of a category slot a column fills along X
    ChartReal depthFraction;    // 12 share of a series slot along Y
    int16_t columnShape;        // 22 0 box, 1 pyramid, 2 monument, 3 cylinder; any other value draws nothing
    int32_t capHeight;          // 24 a monument's pyramid top, large coordinates
    int16_t word28;             // 28 not read
};
static_assert(sizeof(Column3DOptionsRec) == 30);

// One corner of a column: the user point and its projection.
struct ColumnCornerRec {
    Point3dRec point;
    LargePointRec large;
};
static_assert(sizeof(ColumnCornerRec) == 38);
#pragma pack(pop)

enum ColumnShape : int16_t {
    kColumnBox = 0,
    kColumnPyramid = 1,
    kColumnMonument = 2,
    kColumnCylinder = 3,
};

// The build of type 5: the common 3-D back, the columns (or the last build's column elements when none of
// their parts changed), the common front. 0, 2000 when memory is short or an element cannot be made, or the
// first failing status.
OSErr Build3DColumnChart();
// Creates the records every 3-D build reads (Default3dInitParts): 0 or its status.
OSErr Format3DColumnChart();
// The default of one part of a 3-D column chart: the general record, the axes, the column faces and
// options, the copied side faces 173-176; every other part is the 3-D frame's (Default3DParts).
OSErr Default3DColumnParts(FormatRequestRec* request);

OSErr Build3dBoxes();
OSErr Build3dSeries(int16_t series);
OSErr BuildOneColumn(int16_t series, int16_t category);
// The box shape: 0, a positive status of the format list, 2000, or the status of BuildBoxGrids.
OSErr Build3dBox(ColumnCornerRec corners[8], int16_t seriesTag, int16_t categoryTag);
// A closed polygon through the projected corners i0-i3: its element, or -1.
int16_t BuildBarPoly(const ColumnCornerRec corners[8], const GraphicElement* graphic, const ChartInfoRec* tag,
                     int16_t i0, int16_t i1, int16_t i2, int16_t i3);
// The polylines of one grid line through the edges of square (projected corners 0 to 3: front 1-0 with face
// 0x40, right 0-2 with 0x10, back 2-3 with 0x80, left 3-1 with 0x20): one for every run of faces in
// faceFlags that follow one another in that cyclic order. 0 or 2000.
OSErr GridPolylines(const ColumnCornerRec square[4], int16_t faceFlags, const GraphicElement* graphic,
                    const ChartInfoRec* tag);
// Value grid lines across the faces in faceFlags (0x10, 0x20, 0x40, 0x80) at the Z tick entries between the
// column's base and top; shrink non-zero follows a pyramid's slope towards value. 0, a positive status,
// ListError without axis 5's tick list, or 2000.
OSErr BuildBoxGrids(const ColumnCornerRec corners[8], int16_t faceFlags, int16_t shrink, double value);
// Moves four floor corners towards their centre by fraction of the way (at most 0.99999) and re-projects
// them. 0.
OSErr ShrinkPoints(double fraction, ColumnCornerRec* c1, ColumnCornerRec* c0, ColumnCornerRec* c3,
                   ColumnCornerRec* c2);

// The other shapes (ColumnShapes3D.cpp, Cylinder3D.cpp): 0, a positive status, 2000, or their grids' status.
OSErr Build3dPyramid(ColumnCornerRec corners[8], int16_t seriesTag, int16_t categoryTag, int16_t capParts);
OSErr Build3dMonument(ColumnCornerRec corners[8], int16_t seriesTag, int16_t categoryTag, int32_t capHeight);
OSErr Build3dCylinder(ColumnCornerRec corners[8], int16_t seriesTag, int16_t categoryTag);

// A face of a column or ribbon: a closed polygon through n projected points (3 to kMaxFacePoints) with its
// graphic and tag; in a chart too large for one element per face, added to the multi-polygon of the run of
// faces with the same attributes.
// 0, or 2000 when it cannot be made.
constexpr int16_t kMaxFacePoints = 12;
OSErr Build3dColumnFace(const GraphicElement* graphic, const ChartInfoRec* tag, const LargePointRec* points, int16_t n);
