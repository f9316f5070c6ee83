// FlatLabels.h - placing a flat text label (one in the screen plane, possibly turned by a quarter turn or a
// free angle) once its text has been laid out at the origin by AddChartLabel: defining rectangle and bounds
// (0, 0, H, W), the text's descent D kept in the element's polyOffset word.
//
// A label turned by 90, 180 or 270 degrees (clockwise on the screen, v growing downwards) is stored as its
// turned box: defining rectangle (top, left) = the turned top-left corner TL, (bottom, right) = the turned
// top-right corner TR, origin = the turned bottom-left corner BL, bounds = the box's bounding rectangle,
// flags kElemFlagTurned and kElemFlagRightAngleTurn. With c the top-left corner of the bounds:
//   90:  TL (c.v, c.h + H)      TR (c.v + W, c.h + H)  BL (c.v, c.h)          size (W, H)
//   180: TL (c.v + H, c.h + W)  TR (c.v + H, c.h)      BL (c.v, c.h + W)      size (H, W)
//   270: TL (c.v + W, c.h)      TR (c.v, c.h)          BL (c.v + W, c.h + H)  size (W, H)
// All coordinates are large coordinates (1/256 point), vertical first.
//
// | function           | status | built by |
// |--------------------|--------|----------|
// | RotateTheFlatLabel | built  |          |
// | GetLabelShifts     | built  |          |
// | RotateAFlatLabel   | built  |          |
#pragma once

#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

// Sides a label can be put on (Direction3d): 1 up, 2 down, 3 left, 4 right, 5 +X, 6 +Y, 7 +Z, 8 -X, 9 -Y,
// 10 -Z.
enum : int16_t {
    kDirectionUp = 1,
    kDirectionDown = 2,
    kDirectionLeft = 3,
    kDirectionRight = 4,
    kDirectionPlusX = 5,
    kDirectionPlusY = 6,
    kDirectionPlusZ = 7,
    kDirectionMinusX = 8,
    kDirectionMinusY = 9,
    kDirectionMinusZ = 10,
};

// Centres label |index| of theEHH on |position| and turns it by |angle| whole degrees: 0 centres the box
// horizontally and its part above the descent vertically; 90, 180 and 270 do the same with the box turned;
// any other angle turns the label along a 40-point line from the position (BuildProjectedLabels), whose
// status is returned. Otherwise 0.
OSErr RotateTheFlatLabel(int16_t index, int16_t angle, LargePointRec position);

// The shifts that put a label on |side| of a reference point on the slanted line from-to: *percent in percent
// of the label's extents, *fixed in large units (both vertical first). Unknown sides give zero shifts. 0.
OSErr GetLabelShifts(LargePointRec from, LargePointRec to, int16_t side, LargePointRec* percent,
                     LargePointRec* fixed);

// Turns label |index| of theEHH by a quarter-turn code (2: 90 degrees, 3: 180, any other: 270) and places its
// turned box at point + fixed + extent x percent / 100; the bounds are one point larger at the bottom and
// at the right. 0.
OSErr RotateAFlatLabel(int16_t index, int16_t turn, LargePointRec fixed, LargePointRec percent,
                       LargePointRec point);
