// WallGrids3D.h - the lines of the frame of a 3-D chart: grid lines on the faces of the walls (one line per
// thinned tick entry of each of the two axes lying in a wall) and the three axis lines through the
// axis-crossing point, those behind the data in the back of the build and those in front in its front.
//
// | function                                                  | status | built by |
// |-----------------------------------------------------------|--------|----------|
// | Build3dWallGrids, Build3dWallAxisGrids, Build3dGrid       | built  |          |
// | BuildAxisLines                                            | built  |          |
//
// Part -254 (major grid) and -255 (minor grid), per axis (series 3 X, 1 Y, 5 Z), 46 bytes:
//   OFFSET SIZE FIELD
//      0    30  GraphicElement of the lines
//     30     4  flags: 0x10 the major grid takes the minor tick entries and the minor grid the major ones
//     34    12  six int16 face masks, walls 1 to 6 (east, west, north, south, top, bottom): the faces of
//               each wall that carry this axis's grid (face bits as in Walls3D.h)
// A document written before the masks were kept stores a 30-byte record: its masks read as 0 (no faces).
// Part 57, 48 bytes: the projected start (axis minimum) and end of the Z, X and Y axis lines, in this order,
// each a LargePointRec relative to the centre of the 3-D options.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

#pragma pack(push, 2)
constexpr uint32_t kGrid3dSwapKinds = 0x10;
struct Grid3dFormatRec {
    GraphicElement graphic;    //  0
    uint32_t flags;            // 30 kGrid3dSwapKinds
    int16_t faceMasks[6];      // 34 by wall number 1-6
};
static_assert(sizeof(Grid3dFormatRec) == 46);

struct AxisReferenceRec {
    LargePointRec zStart, zEnd, xStart, xEnd, yStart, yEnd;
};
static_assert(sizeof(AxisReferenceRec) == 48);
#pragma pack(pop)

// The major grids of the wall's two axes, then their minor grids (walls 1 and 2: axes 1 and 5; 3 and 4:
// axes 3 and 5; 5 and 6: axes 3 and 1). 0 or the first non-zero status.
OSErr Build3dWallGrids(const Point3dRec box[8], int16_t wall, int16_t faces);
// One axis's major or minor grid on the wall's faces that the grid record's mask of the wall keeps.
OSErr Build3dWallAxisGrids(const Point3dRec box[8], int16_t faces, int16_t wall, int16_t axis, int16_t major);
// One chart polyline of segment pairs: the edge start-end moved along the axis to each thinned tick entry
// of the grid's kind. 0; ListError without the axis's tick list; 2000 when a point or the element cannot
// be made.
OSErr Build3dGrid(int16_t axis, const Point3dRec* start, const Point3dRec* end, const Grid3dFormatRec* grid,
                  int16_t major);
// The axis lines this pass draws (back non-zero: behind the data); the back pass also stores part 57. 0,
// the negative result of a line that cannot be made, or a positive status of storing part 57.
OSErr BuildAxisLines(int16_t back);
