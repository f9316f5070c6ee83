// Walls3D.h - the walls of the three-dimensional chart cube: up to six slabs around the data (floor,
// ceiling and four side walls), each drawn only where it lies behind the data as seen from the eye, with
// its wall grids; then the back axis lines and the tick lines. The first step of the back of every 3-D build.
//
// | function                                                     | status | built by |
// |--------------------------------------------------------------|--------|----------|
// | Build3dBackPlanes, GetSideFlags, BuildABox                   | built  |          |
// | NorthWallSetup ... TopWallSetup, BuildBottomWall ...         | built  |          |
// | BuildEastWall                                                |        |          |
//
// Wall numbers tag the walls' elements (part -253, series = wall number, category = face) and index the
// face masks of the wall grids; wall slots place the walls in the working block, which the tick lines read:
//   wall     position  Options3d bit  thickness  number  slot
//   bottom   Z min     0x8            1st        6       0
//   top      Z max     0x1000         4th        5       1
//   north    Y min     0x4            3rd        3       2
//   south    Y max     0x800          6th        4       3
//   east     X max     0x2000         5th        1       4
//   west     X min     0x2            2nd        2       5
// Box corners: corner k lies at the low end of X when bit 0x1 of k is set (else the high end), at the high
// end of Y with bit 0x2, at the high end of Z with bit 0x4. Face bits (and categories): +x 0x1 (1), -x 0x2
// (2), -y 0x4 (3), +y 0x8 (4), +z 0x10 (5), -z 0x20 (6).
#pragma once

#include "chart/engine/ChartRecords.h"
#include "toolbox/Types.h"

#include <cstdint>

enum WallFace : int16_t {
    kFacePlusX = 0x1,
    kFaceMinusX = 0x2,
    kFaceMinusY = 0x4,
    kFacePlusY = 0x8,
    kFacePlusZ = 0x10,
    kFaceMinusZ = 0x20,
};

enum WallSlot : int16_t {
    kWallSlotBottom = 0,
    kWallSlotTop = 1,
    kWallSlotNorth = 2,
    kWallSlotSouth = 3,
    kWallSlotEast = 4,
    kWallSlotWest = 5,
};

constexpr int32_t kWallThin = 0x1;   // WallRec.flags: the wall's thickness is 0 (also when it is off)

// One wall (a work record).
struct WallRec {
    int32_t flags;             // kWallThin
    double thickness;          // user units along the wall's axis
    Point3dRec box[8];         // the slab's corners
    int16_t visibleFaces;      // the faces drawn
    int16_t facingFaces;       // the faces toward the eye before a thin wall keeps only its large faces
};

// The working block of the walls (cleared before use): where the eye lies, then the six walls by slot.
struct WallSetRec {
    int32_t sideFlags;         // 0x2 eye below Y min, 0x4 below Y max, 0x20 below X min, 0x40 below X max,
                               // 0x200 below Z min, 0x400 below Z max
    WallRec walls[6];
};

// Switches off (in Options3d only) the walls between the eye and the data, sets up the six walls, builds
// those behind the data with their grids, then the back axis lines and the tick lines. 0 or the first
// non-zero status (a negative one from an element that could not be made).
OSErr Build3dBackPlanes();

void NorthWallSetup(WallRec* wall, const WallSetRec* block);
void SouthWallSetup(WallRec* wall, const WallSetRec* block);
void EastWallSetup(WallRec* wall, const WallSetRec* block);
void WestWallSetup(WallRec* wall, const WallSetRec* block);
void BottomWallSetup(WallRec* wall, const WallSetRec* block);
void TopWallSetup(WallRec* wall, const WallSetRec* block);

// The wall's faces and grids when its bit in Options3d is set: 0 or the first non-zero status.
OSErr BuildBottomWall(const WallRec* wall);
OSErr BuildTopWall(const WallRec* wall);
OSErr BuildNorthWall(const WallRec* wall);
OSErr BuildSouthWall(const WallRec* wall);
OSErr BuildWestWall(const WallRec* wall);
OSErr BuildEastWall(const WallRec* wall);

// The faces of a box whose outer side the eye is on (strict comparisons).
int16_t GetSideFlags(const Point3dRec box[8]);
// One closed polygon per face in faces, in the order +z, -z, +x, -x, +y, -y, each with the graphic of
// (partId, series, the face's category). 0, the first positive status of the format list, or the first
// negative result of an element.
OSErr BuildABox(const Point3dRec box[8], int16_t partId, int16_t series, int16_t faces);
