// Rotation.h - the rotation of elements: codes to degrees, the centre an element turns about, and the
// Quartz transform of that turn.
//
// | function                                   | status | built by |
// |--------------------------------------------|--------|----------|
// | WRotationToRealRotation                    | built  |          |
// | CalcCenterOfRotation                       | built  |          |
// | GetElementRotationTransform                | built  |          |
// | RotateContextAboutCenterPoint, RotateLPoint | built |          |
// | MakeRotateRect, MapRotate                  | built  |          |
// | RotateSelected                             | built  |          |
#pragma once

#include "drawing/core/ElementTable.h"
#include "toolbox/quartz/CGContext.h"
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
// Turns the context clockwise on the page by degrees about the large point centre.
void RotateContextAboutCenterPoint(DocWindow window, CGContextRef context, const Rect* portBounds, double degrees,
                                   LargePointRec centre);
// The large point p turned clockwise on the page by degrees about centre, to the nearest large unit; the
// window and port bounds are those of the drawing the point belongs to.
LargePointRec RotateLPoint(LargePointRec p, DocWindow window, double degrees, LargePointRec centre,
                           const Rect* portBounds);

// Quarter turns and flips of a selection (commands kRotateRight 0, kRotateLeft 1, kFlipVertical 2,
// kFlipHorizontal 3): the rectangle the selection occupies afterwards (a quarter turn exchanges width and
// height about the same centre; a flip and any other command keep r) ...
void MakeRotateRect(const LargeRectRec* r, LargeRectRec* out, int16_t command);
// ... and where a point of the selection goes: offsets from the source rectangle's top-left taken into the
// turned rectangle; any other command leaves the point.
void MapRotate(LargePointRec* p, const LargeRectRec* source, const LargeRectRec* turned, int16_t command);

// Sends kMsgRotate with the kind (RotateCommand) and a rectangle to turn about to the table's unlocked
// elements, front-most first. With a rectangle (a group turning its members) every unlocked element turns
// about it; with rect null the selected ones turn about the bounds of the selection (TableLRect). 1.
int16_t RotateSelected(DocWindow window, ElementTableHandle table, int16_t kind, const LargeRectRec* rect);
