// TickLines3D.h - the tick marks and tick labels of a 3-D chart on the twelve edges of its cube (the tick
// lines), decided per view from the walls of the working block, and the side decisions they rest on.
//
// | function                                                   | status | built by |
// |------------------------------------------------------------|--------|----------|
// | BuildTickLabelLines, BuildTickCorner, the twelve builders  | built  |          |
// | (BuildNorthEastTLL ... BuildSouthBottomTLL)                |        |          |
// | Sidedness, WallCenterPoint, FlatVerticalDetermination,     | built  |          |
// | FlatHorizontalDetermination, FlatAutoDetermination,        |        |          |
// | ProjectedAutoDetermination, LabelsInBack, BuildTickLine    |        |          |
//
// Tick lines: 1 north-east, 2 south-east, 3 north-west, 4 south-west (vertical edges, axis 5, parts
// 267/268/271), 5 top-west, 6 bottom-west, 7 top-east, 8 bottom-east (along Y, axis 1, parts 265/266/270),
// 9 north-top, 10 north-bottom, 11 south-top, 12 south-bottom (along X, axis 3, parts 263/264/269). Each
// line's marks and labels go on one of its two walls (the one drawn in this view), at that wall's inner or
// outer corner, pointing away from the data. Part 313 records the lines that had a wall to be drawn on.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/threed/Walls3D.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

#pragma pack(push, 2)
// Parts 263-268 per tick line (negated id, series = line): the marks' pen, flags and length.
constexpr uint32_t k3dTicksShown = 0x1;        // marks drawn
constexpr uint32_t k3dTicksInner = 0x10;       // marks along the wall's inner face
constexpr uint32_t k3dTicksEnd = 0x20;         // marks along the wall's end face
constexpr uint32_t k3dTicksProjectedA = 0x40;  // projected labels may go along direction A
constexpr uint32_t k3dTicksProjectedB = 0x80;  // and along direction B
constexpr uint32_t k3dTicksFlatV = 0x400;      // flat labels may go above or below
constexpr uint32_t k3dTicksFlatH = 0x800;      // and left or right
struct Tick3dFormatRec {
    GraphicElement graphic;     //  0
    uint32_t flags;             // 30
    int32_t length;             // 34 large units
};
static_assert(sizeof(Tick3dFormatRec) == 38);
#pragma pack(pop)

// One wall of a tick line (a work record; see the table in TickLines3D.cpp).
struct TickCornerWallRec {
    uint32_t wallBit;           // in Options3d.flags
    int16_t slot;               // WallSlot
    int16_t cornerA, cornerB;   // on the wall's inner face and its outer face, at the edge
    int16_t innerFace;
    int16_t innerMark;          // Direction3d
    int16_t endFace;
    int16_t endMarkA, endMarkB;
    int16_t projectedA, projectedB, projectedBAlt;
    int16_t flatVertical, flatHorizontal;   // decisions cached over the two passes; 0 not made
};

// The descriptor of one tick line handed to BuildTickCorner (a work record).
struct TickCornerRec {
    int16_t tickPart;           // the current pass's tick part
    int16_t majorTickPart;
    int16_t labelPart;
    Tick3dFormatRec format;     // the current pass's format
    int16_t majorPass;          // 1 in the first pass
    int16_t axis;               // 5, 1 or 3
    int16_t line;               // 1 to 12
    int16_t cornerWall, corner; // the inner corner where the two walls meet
    int16_t farCorner, nearCorner;
    TickCornerWallRec walls[2];
};

// The twelve tick lines in the order north-east, north-west, south-east, south-west, then lines 5 to 12,
// stopping at the first non-zero status; then the label squelching; then part 313. 0 or the first failing
// status (the status of the part 313 store too: a full format list fails the build, not silently).
OSErr BuildTickLabelLines(const WallSetRec* block);
OSErr BuildNorthEastTLL(const WallSetRec* block);
OSErr BuildSouthEastTLL(const WallSetRec* block);
OSErr BuildNorthWestTLL(const WallSetRec* block);
OSErr BuildSouthWestTLL(const WallSetRec* block);
OSErr BuildTopWestTLL(const WallSetRec* block);
OSErr BuildBottomWestTLL(const WallSetRec* block);
OSErr BuildTopEastTLL(const WallSetRec* block);
OSErr BuildBottomEastTLL(const WallSetRec* block);
OSErr BuildNorthTopTLL(const WallSetRec* block);
OSErr BuildNorthBottomTLL(const WallSetRec* block);
OSErr BuildSouthTopTLL(const WallSetRec* block);
OSErr BuildSouthBottomTLL(const WallSetRec* block);
// Fills the descriptor of tick line 1 to 12 with its constants (the current pass's part and format left
// clear): 1, or 0 for any other line number.
int16_t GetTickCornerRec(int16_t line, TickCornerRec* out);
// One pass of one tick line: 0, a positive format status, or a failing mark or label builder's status.
OSErr BuildTickCorner(const WallSetRec* block, TickCornerRec* corner);

// The tick lines that had a wall to be drawn on, and whose labels go to the back, in the last build.
extern int32_t VisibleTickLineFlags;

// The sign of (b - a) x (c - a) in exact 64-bit arithmetic: -1, 0 (c on the line ab) or 1.
int16_t Sidedness(LargePointRec a, LargePointRec b, LargePointRec c);
// The centre of the chart volume moved onto wall 0 Z min, 1 Z max, 2 Y min, 3 Y max, 4 X max, 5 X min.
void WallCenterPoint(int16_t wall, Point3dRec* point);
// The side of the projected edge through anchor along axis that does not hold the reference point: 1 up,
// 2 down (vertical), 3 left, 4 right (horizontal); 0 when the edge runs the decision's way or there is no
// anchor.
int16_t FlatVerticalDetermination(const Point3dRec* anchor, const Point3dRec* reference, int16_t axis, int16_t wall);
int16_t FlatHorizontalDetermination(const Point3dRec* anchor, const Point3dRec* reference, int16_t axis,
                                    int16_t wall);
// 1 when the projected edge runs more vertically than horizontally, else 0 (also with no anchor).
int16_t FlatAutoDetermination(const Point3dRec* anchor, int16_t axis);
// 1 to offset along directionA (its step changes the depth no more than directionB's), 0 along B.
int16_t ProjectedAutoDetermination(const Point3dRec* anchor, int16_t axis, int16_t directionA, int16_t directionB);
// 1 when labels offset along direction (5 to 10) lie beyond a wall seen from inside; else 0.
int16_t LabelsInBack(int16_t direction);
// One chart polyline of the axis's major (or minor) tick marks at anchor, pointing along direction: 0, the
// looper's or poly list's error, or 2000 when no element can be made.
OSErr BuildTickLine(int16_t axis, int16_t partId, int16_t series, int16_t major, const Tick3dFormatRec* format,
                    const Point3dRec* anchor, int16_t direction);
