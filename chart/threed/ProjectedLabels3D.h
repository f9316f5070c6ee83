// ProjectedLabels3D.h - the tick labels and axis title of one 3-D tick line laid into a plane of the cube
// (foreshortened like the walls), and the plane records that let a later drag map a screen movement back
// into that plane.
//
// | function                                 | status | built by |
// |------------------------------------------|--------|----------|
// | BuildProjectedLabelLine, BuildATitle     | built  |          |
// | DragStuff3dRec (parts 256, 258)          | built  |          |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/threed/TickLines3D.h"
#include "toolbox/Types.h"

#include <cstdint>

constexpr OSErr k3dErrNoLabelPlane = 2702;   // the label direction runs along the axis: no plane

#pragma pack(push, 2)
// Parts -258 (tick labels, series = tick line) and -256 (titles, series = the title's series).
struct DragStuff3dRec {
    int32_t flags;              //  0 0
    double planeValue;          //  4 the plane's coordinate along its normal's axis, user units
    int16_t unused;             // 12
    int16_t planeRight;         // 14 Direction3d
    int16_t planeUp;            // 16
    int16_t labelDirection;     // 18 5 to 10
};
static_assert(sizeof(DragStuff3dRec) == 20);
#pragma pack(pop)

// The labels of the axis's entries at anchor (axis coordinate 0) offset along direction (5 to 10), then
// the line's title. labelPart is the negated label part id. 0 or the first failing status; 2000 when the
// element table is full; 2702 when direction runs along the axis.
OSErr BuildProjectedLabelLine(int16_t axis, int16_t labelPart, int16_t series, const Tick3dFormatRec* tick,
                              const Point3dRec* anchor, int16_t direction, uint32_t flags);
// The title of the line at point (the anchor at the middle of the axis), distance large units beyond it.
OSErr BuildATitle(int16_t axis, int16_t series, const Point3dRec* point, int32_t distance, int16_t direction);
