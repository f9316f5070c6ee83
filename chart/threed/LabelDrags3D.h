// LabelDrags3D.h - moving a projected label or title of a three-dimensional chart by a drag: the screen
// movement is mapped back into the label's plane of the cube and kept, along the axis and along the label
// direction, in the label's or title's record (or as the exception of one label), so the next build places
// it there. The offsets are large units along 3-D directions: they stay right when the chart is turned.
//
// | function                    | status | built by |
// |-----------------------------|--------|----------|
// | Drag3DTextItem, LCSto3dUser | built  |          |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/threed/Globals3d.h"
#include "drawing/core/ElementTable.h"

#include <cstdint>

// Stores the move of the label element from start to end (the chart's large coordinates); pointFlag: the
// label of one point (an exception). 1 when an offset was stored, 0 when nothing changed (no stored
// projection or plane, a part that is no 3-D label or title, a plane seen edge-on, a failing read or store).
int16_t Drag3DTextItem(const ElementRec* element, LargePointRec start, LargePointRec end, int16_t pointFlag);
// The point on the plane {coordinate of planeAxis = planeValue} (planeAxis 1 Y, 3 X, 5 Z) whose projection
// by the stored transform is point (before the screen shift): 1, or 0 for another axis or a plane seen
// edge-on (no single point).
int16_t LCSto3dUser(LargePointRec point, const Transform3dRec* transform, Point3dRec* out, int16_t planeAxis,
                    double planeValue, int16_t perspective);
