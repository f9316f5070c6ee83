// WallGrids3D.cpp - wall grids and axis lines of a three-dimensional chart (see the header).
#include "chart/threed/WallGrids3D.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/threed/ChartElements3d.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/TickListLooper.h"
#include "chart/threed/Walls3D.h"
#include "core/ListErrors.h"
#include "drawing/core/PolyList.h"


namespace {

// These four types draw all three axis lines in the back pass; the tick-list looper renumbers its
// axes for the same four.
bool IsXYZType(int16_t type)
{
    return type == kChartType3DScatter || type == kChartType3DScatterLine || type == kChartTypeXYZSurfaceLine
        || type == kChartTypeXYZSurfaceFill;
}

}  // namespace

// The axis left out is the one the wall's thickness runs along: walls 1 and 2 stand across X, so
// their lines mark Y (1) and Z (5). Any other wall number draws nothing and still counts as
// success.
OSErr Build3dWallGrids(const Point3dRec box[8], int16_t wall, int16_t faces)
{
    int16_t first, second;
    switch (wall) {
    case 1: case 2: first = 1, second = 5; break;
    case 3: case 4: first = 3, second = 5; break;
    case 5: case 6: first = 3, second = 1; break;
    default: return noErr;
    }
    for (const int16_t major : {int16_t(1), int16_t(0)})
        for (const int16_t axis : {first, second})
            if (OSErr err = Build3dWallAxisGrids(box, faces, wall, axis, major))
                return err;
    return noErr;
}

OSErr Build3dWallAxisGrids(const Point3dRec box[8], int16_t faces, int16_t wall, int16_t axis, int16_t major)
{
    // Zeroed first, so masks that the stored record does not supply stay 0 and keep no face.
    Grid3dFormatRec grid{};
    const int16_t part = major ? int16_t(-kPart3dGrid) : int16_t(-kPartGraphicElement255);
    if (OSErr err = GetFormat(part, axis, 0, &grid, sizeof grid); err > 0)
        return err;
    // Guards the faceMasks index below, which runs from 0 to 5.
    if (wall < 1 || wall > 6)
        return noErr;
    // A face carries this grid only when the caller lists it and the record's mask for this wall
    // has it too.
    const int16_t kept = int16_t(faces & grid.faceMasks[wall - 1]);
    struct Edge {
        int16_t face, start, end;
    };
    // For each face parallel to the axis, the corner pair of an edge that runs across the axis;
    // moving that edge along the axis sweeps the face. For Z on the low-Y face, corners 1 and 0
    // differ only in X, so each tick gives a line along X at the tick's height. The two faces
    // square to the axis have no entry, as no line on them could mark its values.
    static constexpr Edge kZ[4] = {{kFaceMinusY, 1, 0}, {kFacePlusY, 3, 2}, {kFacePlusX, 0, 2}, {kFaceMinusX, 1, 3}};
    static constexpr Edge kX[4] = {{kFacePlusZ, 5, 7}, {kFaceMinusZ, 1, 3}, {kFaceMinusY, 5, 1}, {kFacePlusY, 7, 3}};
    static constexpr Edge kY[4] = {{kFacePlusZ, 5, 4}, {kFaceMinusZ, 1, 0}, {kFacePlusX, 4, 0}, {kFaceMinusX, 5, 1}};
    const Edge* edges = axis == 5 ? kZ : axis == 3 ? kX : axis == 1 ? kY : nullptr;
    if (!edges)
        return noErr;
    for (int k = 0; k < 4; ++k)
        if (kept & edges[k].face)
            if (OSErr err = Build3dGrid(axis, &box[edges[k].start], &box[edges[k].end], &grid, major))
                return err;
    return noErr;
}

OSErr Build3dGrid(int16_t axis, const Point3dRec* start, const Point3dRec* end, const Grid3dFormatRec* grid,
                  int16_t major)
{
    const AxisRec* record = GetAxisRecordPtr(axis);
    // The kinds the grid takes (the swap flag exchanges them); the thinning passes over thinStart of them,
    // then takes one and passes over thinStep, an unsigned count (a negative one stored passes over all).
    const bool majors = (major != 0) != ((grid->flags & kGrid3dSwapKinds) != 0);
    // INT16_MAX is more entries than can remain after the first one taken, since the looper counts
    // at most 32,767. In the normal case an offset of 1 with a thinning of 2 takes the qualifying
    // entries 1, 4, 7 and so on, counted from 0.
    const int16_t step = record->gridThinning < 0 ? INT16_MAX : record->gridThinning;
    TickListLooperRec looper;
    if (OSErr err = InitTickListLooper(&looper, majors ? kTickLoopMajors : kTickLoopMinors, axis, step,
                                       record->firstTickOffset, 0))
        return err;
    // Opened only once the looper has found its ticks, so an axis without a tick list begins no
    // poly list item.
    const int32_t item = OpenPolyListItem();
    if (item < 0)
        return kListNoMemory;
    TickEntryRec entry;
    while (GetNextTickListEntry(&looper, &entry) >= 0) {
        // Both ends get the tick's value on this axis, so only the other two coordinates of the
        // edge matter. The points go in as consecutive pairs, one pair per grid line.
        Point3dRec a = *start, b = *end;
        SetPoint3dCoordinate(&a, axis, entry.value.value);
        SetPoint3dCoordinate(&b, axis, entry.value.value);
        if (Add3dPolyListItem(&a) != 0 || Add3dPolyListItem(&b) != 0)
            return kListNoMemory;
    }
    const ChartInfoRec info{major ? int16_t(-kPart3dGrid) : int16_t(-kPartGraphicElement255), axis, 0};
    return BuildPolyLineElement(&grid->graphic, &info, item) < 0 ? OSErr(kListNoMemory) : OSErr(noErr);
}

// Outside the XYZ types each line is drawn in exactly one of the two passes, chosen by where the
// eye stands. With the eye below the X minimum the Y line waits for the front pass; the Z line
// waits only when the eye is below both the X and the Y minimum.
OSErr BuildAxisLines(int16_t back)
{
    const bool xyz = IsXYZType(theChartType);
    if (xyz && !back)
        return noErr;
    const Point3dRec eye = userEye;
    const bool frontLeft = eye.x < AxisX.alpha.value, frontNorth = eye.y < AxisY.alpha.value;
    struct Line {
        int16_t axis;                   // the line's direction: 1 Y, 3 X, 5 Z
        const AxisRec* along;           // its range
        const GraphicElement* graphic;
        bool drawn;
        bool alwaysForward;
        LargePointRec a, b;
    };
    // Only the line formats are exchanged for the XYZ types; the ranges below still come from
    // AxisX along X and AxisY along Y.
    const AxisRec& record3 = xyz ? AxisY : AxisX;
    const AxisRec& record1 = xyz ? AxisX : AxisY;
    Line lines[3] = {
        {1, &AxisY, &record1.graphic, xyz || (frontLeft ? !back : back != 0), false, {}, {}},
        {3, &AxisX, &record3.graphic, xyz || (frontNorth ? !back : back != 0), false, {}, {}},
        {5, &AxisZ, &AxisZ.graphic, xyz || ((frontLeft && frontNorth) ? !back : back != 0), !xyz, {}, {}},
    };
    // The ends are projected before the drawn test because the back pass stores all three lines,
    // including those left to the front pass.
    for (Line& line : lines) {
        Point3dRec a = Options3d.origin, b = Options3d.origin;
        SetPoint3dCoordinate(&a, line.axis, line.along->alpha.value);
        SetPoint3dCoordinate(&b, line.axis, line.along->omega.value);
        User3dToLarge(&a, &line.a);
        User3dToLarge(&b, &line.b);
        if (!line.drawn)
            continue;
        // The line is drawn towards the end farther from the crossing point. On a range of 0 to 10
        // a crossing at 2 draws from minimum to maximum, one at 8 the other way, and a tie at 5
        // also runs from maximum to minimum. Outside the XYZ types Z runs from minimum to maximum
        // regardless.
        const double at = Point3dCoordinate(&Options3d.origin, line.axis);
        const bool forward = line.alwaysForward || (line.along->omega.value - at) > (at - line.along->alpha.value);
        const ChartInfoRec info{int16_t(-kPartAxis), line.axis, 0};
        const int16_t made = forward ? BuildALine(&line.a, &line.b, &info, line.graphic)
                                     : BuildALine(&line.b, &line.a, &info, line.graphic);
        if (made < 0)
            return made;
    }
    if (!back)
        return noErr;
    // The subtraction is done in 64 bits, so it cannot overflow before SatLarge narrows the
    // result.
    auto relative = [](const LargePointRec& p) {
        return LargePointRec{SatLarge(int64_t(p.v) - Options3d.centreV), SatLarge(int64_t(p.h) - Options3d.centreH)};
    };
    // Stored from minimum to maximum, whichever way the line was drawn; the indices run backwards
    // because lines holds Y, X, Z and the record wants Z, X, Y.
    const AxisReferenceRec ends{relative(lines[2].a), relative(lines[2].b), relative(lines[1].a),
                                relative(lines[1].b), relative(lines[0].a), relative(lines[0].b)};
    const OSErr err = SetFormat(kPartAxisReference, 0, 0, &ends, sizeof ends);
    return err > 0 ? err : OSErr(noErr);
}
