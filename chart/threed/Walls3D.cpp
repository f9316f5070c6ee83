// Walls3D.cpp - the walls of the three-dimensional chart cube (see the header).
#include "chart/threed/Walls3D.h"

#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/threed/ChartElements3d.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/TickLines3D.h"
#include "chart/threed/WallGrids3D.h"

namespace {

// Ties together three different orders: the wall slot that indexes the table, the position in
// Options3d.wallThickness, and the wall number used as a format series. The west wall, for
// instance, is the last entry here, thickness 1 and number 2.
struct WallKind {
    uint32_t bit;          // in Options3d.flags
    int16_t thickness;     // index into Options3d.wallThickness
    int16_t number;        // series of part 253
    int16_t axis;          // the axis its thickness runs along
    int16_t largeFaces;    // the faces a thin wall keeps
};

// By wall slot.
constexpr WallKind kWalls[6] = {
    {kOpt3dWallZMin, 0, 6, 5, kFacePlusZ | kFaceMinusZ},   // bottom
    {kOpt3dWallZMax, 3, 5, 5, kFacePlusZ | kFaceMinusZ},   // top
    {kOpt3dWallYMin, 2, 3, 1, kFacePlusY | kFaceMinusY},   // north
    {kOpt3dWallYMax, 5, 4, 1, kFacePlusY | kFaceMinusY},   // south
    {kOpt3dWallXMax, 4, 1, 3, kFacePlusX | kFaceMinusX},   // east
    {kOpt3dWallXMin, 1, 2, 3, kFacePlusX | kFaceMinusX},   // west
};

// Reads the live flags, so the answer changes once Build3dBackPlanes has switched off the walls in
// front of the data.
bool WallOn(int16_t slot)
{
    return (Options3d.flags & kWalls[slot].bit) != 0;
}

// The scaled thickness set by Build3dBackPlanes, 0 for a wall that is off; it must be filled in
// for all six slots before any box is set up.
double Thickness(const WallSetRec* block, int16_t slot)
{
    return block->walls[slot].thickness;
}

// Fills the box spanning [x0, x1] x [y0, y1] x [z0, z1] (corner k: bit 0x1 low X, 0x2 high Y, 0x4 high Z).
void FillBox(WallRec* wall, double x0, double x1, double y0, double y1, double z0, double z1)
{
    for (int k = 0; k < 8; ++k) {
        Point3dRec& p = wall->box[k];
        p = Point3dRec{};
        p.x = (k & 1) ? x0 : x1;
        p.y = (k & 2) ? y1 : y0;
        p.z = (k & 4) ? z1 : z0;
    }
}

// Runs after FillBox, since the side test reads the box corners. A wall that is off shows no
// faces. A thin wall has no depth, so only its two large faces may be drawn, while facingFaces
// still keeps every side turned to the eye.
void FinishSetup(WallRec* wall, int16_t slot)
{
    wall->visibleFaces = wall->facingFaces = 0;
    if (!WallOn(slot))
        return;
    wall->facingFaces = wall->visibleFaces = GetSideFlags(wall->box);
    if (wall->flags & kWallThin)
        wall->visibleFaces &= kWalls[slot].largeFaces;
}

// The data ranges of the three axes, followed by the wall thicknesses: bottom, top, north, south,
// east, west.
struct Extent {
    double xMin, xMax, yMin, yMax, zMin, zMax;
    double tb, tt, tn, ts, te, tw;
};

Extent ExtentOf(const WallSetRec* block)
{
    return Extent{AxisX.alpha.value, AxisX.omega.value, AxisY.alpha.value, AxisY.omega.value,
                  AxisZ.alpha.value, AxisZ.omega.value,
                  Thickness(block, kWallSlotBottom), Thickness(block, kWallSlotTop),
                  Thickness(block, kWallSlotNorth), Thickness(block, kWallSlotSouth),
                  Thickness(block, kWallSlotEast), Thickness(block, kWallSlotWest)};
}

// The wall's faces are made before its grid lines, and both use the same visible faces. A failing
// face ends the wall before any grid is built.
OSErr BuildWall(const WallRec* wall, int16_t slot)
{
    if (!WallOn(slot))
        return noErr;
    const int16_t number = kWalls[slot].number;
    if (OSErr err = BuildABox(wall->box, int16_t(-kPartGraphicElement253), number, wall->visibleFaces))
        return err;
    return Build3dWallGrids(wall->box, number, wall->visibleFaces);
}

}  // namespace

// Each corner is picked for the coordinate it holds: 4 has the high X and high Z, 0 the low Y and
// low Z, 1 the low X and 6 the high Y. The tests are strict, so an eye level with a face does not
// see it, and an eye between two opposite faces sees neither. For a box from 0 to 2 in Z, an eye
// at 3 sets plus Z and an eye at 1 sets no Z bit.
int16_t GetSideFlags(const Point3dRec box[8])
{
    int16_t faces = 0;
    if (userEye.z > box[4].z)
        faces |= kFacePlusZ;
    if (userEye.z < box[0].z)
        faces |= kFaceMinusZ;
    if (userEye.x > box[4].x)
        faces |= kFacePlusX;
    if (userEye.x < box[1].x)
        faces |= kFaceMinusX;
    if (userEye.y > box[6].y)
        faces |= kFacePlusY;
    if (userEye.y < box[0].y)
        faces |= kFaceMinusY;
    return faces;
}

OSErr BuildABox(const Point3dRec box[8], int16_t partId, int16_t series, int16_t faces)
{
    struct Face {
        int16_t bit, category, c[4];
    };
    // The corners go round the face's outline, so neighbours in the list share an edge; another
    // order would cross the polygon over itself. The category numbers the faces as the walls are
    // numbered: 1 and 2 for X, 3 and 4 for Y, 5 and 6 for Z.
    static constexpr Face kFaces[6] = {
        {kFacePlusZ, 5, {4, 5, 7, 6}}, {kFaceMinusZ, 6, {0, 1, 3, 2}}, {kFacePlusX, 1, {4, 0, 2, 6}},
        {kFaceMinusX, 2, {1, 5, 7, 3}}, {kFacePlusY, 4, {6, 7, 3, 2}}, {kFaceMinusY, 3, {0, 4, 5, 1}},
    };
    for (const Face& f : kFaces) {
        if (!(faces & f.bit))
            continue;
        // Cleared for each face, so one face's format cannot carry over to the next.
        GraphicElement graphic{};
        if (OSErr err = GetFormat(partId, series, f.category, &graphic, sizeof graphic); err > 0)
            return err;
        const ChartInfoRec info{partId, series, f.category};
        const int16_t made = Build3d4Poly(&graphic, &info, &box[f.c[0]], &box[f.c[1]], &box[f.c[2]], &box[f.c[3]]);
        if (made < 0)
            return made;
    }
    return noErr;
}

// The six boxes meet without overlapping. North and south reach over the ends of east and west,
// while top and bottom cover the whole outline. With X from 0 to 10, a west wall 2 thick and the
// east wall off, this box spans -2 to 10 in X.
void NorthWallSetup(WallRec* wall, const WallSetRec* block)
{
    const Extent e = ExtentOf(block);
    FillBox(wall, e.xMin - e.tw, e.xMax + e.te, e.yMin - e.tn, e.yMin, e.zMin, e.zMax);
    FinishSetup(wall, kWallSlotNorth);
}

void SouthWallSetup(WallRec* wall, const WallSetRec* block)
{
    const Extent e = ExtentOf(block);
    FillBox(wall, e.xMin - e.tw, e.xMax + e.te, e.yMax, e.yMax + e.ts, e.zMin, e.zMax);
    FinishSetup(wall, kWallSlotSouth);
}

// Stops at the data range in Y, because the north and south boxes already fill the corners.
void EastWallSetup(WallRec* wall, const WallSetRec* block)
{
    const Extent e = ExtentOf(block);
    FillBox(wall, e.xMax, e.xMax + e.te, e.yMin, e.yMax, e.zMin, e.zMax);
    FinishSetup(wall, kWallSlotEast);
}

void WestWallSetup(WallRec* wall, const WallSetRec* block)
{
    const Extent e = ExtentOf(block);
    FillBox(wall, e.xMin - e.tw, e.xMin, e.yMin, e.yMax, e.zMin, e.zMax);
    FinishSetup(wall, kWallSlotWest);
}

// Extends under all four upright walls, whose boxes begin at the Z minimum.
void BottomWallSetup(WallRec* wall, const WallSetRec* block)
{
    const Extent e = ExtentOf(block);
    FillBox(wall, e.xMin - e.tw, e.xMax + e.te, e.yMin - e.tn, e.yMax + e.ts, e.zMin - e.tb, e.zMin);
    FinishSetup(wall, kWallSlotBottom);
}

void TopWallSetup(WallRec* wall, const WallSetRec* block)
{
    const Extent e = ExtentOf(block);
    FillBox(wall, e.xMin - e.tw, e.xMax + e.te, e.yMin - e.tn, e.yMax + e.ts, e.zMax, e.zMax + e.tt);
    FinishSetup(wall, kWallSlotTop);
}

// Each of these six expects the wall record of its own slot and does nothing when that wall is
// off.
OSErr BuildBottomWall(const WallRec* wall) { return BuildWall(wall, kWallSlotBottom); }
OSErr BuildTopWall(const WallRec* wall) { return BuildWall(wall, kWallSlotTop); }
OSErr BuildNorthWall(const WallRec* wall) { return BuildWall(wall, kWallSlotNorth); }
OSErr BuildSouthWall(const WallRec* wall) { return BuildWall(wall, kWallSlotSouth); }
OSErr BuildWestWall(const WallRec* wall) { return BuildWall(wall, kWallSlotWest); }
OSErr BuildEastWall(const WallRec* wall) { return BuildWall(wall, kWallSlotEast); }

// The order of steps matters: flags, thicknesses, boxes, then drawing. Each stage reads what the
// one before it left in Options3d or the block, and the first non-zero status skips everything
// after it.
OSErr Build3dBackPlanes()
{
    WallSetRec block{};
    const double xMin = AxisX.alpha.value, xMax = AxisX.omega.value;
    const double yMin = AxisY.alpha.value, yMax = AxisY.omega.value;
    const double zMin = AxisZ.alpha.value, zMax = AxisZ.omega.value;
    const Point3dRec& eye = userEye;

    // The walls between the eye and the data are off for this build (the stored options keep them).
    struct Off {
        bool between;
        uint32_t bit;
    };
    // Done before the first WallOn call, so a wall cleared here gets no thickness and its
    // neighbours do not stretch to cover it.
    for (const Off off : {Off{zMin > eye.z, kOpt3dWallZMin}, Off{eye.z > zMax, kOpt3dWallZMax},
                          Off{xMin > eye.x, kOpt3dWallXMin}, Off{eye.x > xMax, kOpt3dWallXMax},
                          Off{yMin > eye.y, kOpt3dWallYMin}, Off{eye.y > yMax, kOpt3dWallYMax}})
        if (off.between)
            Options3d.flags &= ~off.bit;

    // A separate pass, since a box needs its neighbours' thicknesses as well as its own. Walls
    // that are off keep 0 and are marked thin.
    for (int16_t slot : {kWallSlotBottom, kWallSlotTop, kWallSlotEast, kWallSlotSouth, kWallSlotWest,
                         kWallSlotNorth}) {
        WallRec& wall = block.walls[slot];
        double thickness = 0;
        if (WallOn(slot)) {
            thickness = Options3d.wallThickness[kWalls[slot].thickness];
            // Converts the stored thickness in place to the units of the axis it runs along, so it
            // can be added to that axis's range.
            ScaleFromLCS(&thickness, kWalls[slot].axis);
        }
        wall.thickness = thickness;
        if (thickness == 0)
            wall.flags |= kWallThin;
    }

    // Two bits per axis: the lower says the eye is below the minimum, the higher that it is below
    // the maximum. In Y, an eye below the range gives 0x6, one inside it 0x4 and one beyond it 0.
    int32_t side = 0;
    if (eye.y < yMin) side |= 0x2;
    if (eye.y < yMax) side |= 0x4;
    if (eye.x < xMin) side |= 0x20;
    if (eye.x < xMax) side |= 0x40;
    if (eye.z < zMin) side |= 0x200;
    if (eye.z < zMax) side |= 0x400;
    block.sideFlags = side;

    NorthWallSetup(&block.walls[kWallSlotNorth], &block);
    SouthWallSetup(&block.walls[kWallSlotSouth], &block);
    EastWallSetup(&block.walls[kWallSlotEast], &block);
    WestWallSetup(&block.walls[kWallSlotWest], &block);
    BottomWallSetup(&block.walls[kWallSlotBottom], &block);
    TopWallSetup(&block.walls[kWallSlotTop], &block);

    // A low wall is built unless the eye is below the minimum, a high wall only when the eye is
    // below the maximum; an eye inside a range therefore gets both walls of that axis, if they are
    // on.
    OSErr err = noErr;
    if (!(side & 0x200))
        err = BuildBottomWall(&block.walls[kWallSlotBottom]);
    if (err == noErr && (side & 0x400))
        err = BuildTopWall(&block.walls[kWallSlotTop]);
    if (err == noErr && !(side & 0x2))
        err = BuildNorthWall(&block.walls[kWallSlotNorth]);
    if (err == noErr && (side & 0x4))
        err = BuildSouthWall(&block.walls[kWallSlotSouth]);
    if (err == noErr && !(side & 0x20))
        err = BuildWestWall(&block.walls[kWallSlotWest]);
    if (err == noErr && (side & 0x40))
        err = BuildEastWall(&block.walls[kWallSlotEast]);
    if (err == noErr)
        err = BuildAxisLines(1);
    // Comes last and takes the whole block, because tick marks and labels are placed against the
    // walls set up above.
    if (err == noErr)
        err = BuildTickLabelLines(&block);
    return err;
}
