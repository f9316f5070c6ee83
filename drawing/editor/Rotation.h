// Rotation.h - the rotation of elements: codes to degrees, the centre an element turns about, and the
// Quartz transform of that turn.
//
// | function                                   | status | built by |
// |--------------------------------------------|--------|----------|
// | WRotationToRealRotation                    | built  |          |
// | CalcCenterOfRotation                       | built  |          |
// | GetElementRotationTransform                | built  |          |
// | RotateContextAboutCenterPoint, RotateLPoint, MapRotate, MakeRotateRect, RotateSelected | not built | drawing editor (rotation) |
#pragma once

#include "drawing/core/ElementTable.h"
#include "toolbox/quartz/CGGeometry.h"

// Rotation codes: 0-100 not rotated; above 100, (code - 100) degrees clockwise, wrapped at 360.
constexpr int16_t kRotationNone = 100;

// Degrees clockwise for a rotation code: 0 for 100 or less, else (code - 100) mod 360.
int16_t WRotationToRealRotation(int16_t code);
// The centre of the element's defining rectangle (large units; a line's rectangle need not be normalised).
LargePointRec CalcCenterOfRotation(const ElementRec* element);
// The Quartz transform (port coordinates, y up, of a port with the given bounds) that turns the page
// clockwise by degrees about the large point centre.
CGAffineTransform GetElementRotationTransform(DocWindow window, const Rect* portBounds, double degrees,
                                              LargePointRec centre);
