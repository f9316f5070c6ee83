// BoxGuides.h - guide lines between the boxes of a series: from the value end of each bar or column to the
// value end of the same series' box in the next category, or, for the cake types, the axis-parallel
// connector of a waterfall from the end of one box to the start of the next. While the boxes of a chart with
// kGeneralFlagGuideLines are built, every drawn box records a guide entry (part -321); after the last
// category of each pair of axis segments the entries become one polyline element per series (one for the
// whole chart for the stacked cake type). Guides always join categories and series in ascending order,
// whatever the drawing order.
//
// A guide polyline holds its segments as pairs of points (start, end), each clipped to the segment pair's
// clip rectangle when kGeneralFlagClipBroken is set; a segment wholly outside adds nothing.
//
// | function                                        | status | built by |
// |-------------------------------------------------|--------|----------|
// | InitBoxGuides, DisposeBoxGuides, AddGuideBox,   | built  |          |
// | MakeGuideBoxElements and their steps            |        |          |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

struct BoxBuildRec;

// One guide entry: a box's label rectangle in user values (top and bottom on the vertical axis, left and
// right on the horizontal one).
struct BoxGuideRec {
    int32_t series;
    int32_t category;
    double top;
    double left;
    double bottom;
    double right;
};
static_assert(sizeof(BoxGuideRec) == 40);

using GuidePointProc = void (*)(const BoxBuildRec* record, const BoxGuideRec* a, const BoxGuideRec* b,
                                const AxisRec* valueAxis, const AxisRec* categoryAxis, LargePointRec* p1,
                                LargePointRec* p2);
using GuidePolyProc = OSErr (*)(const BoxBuildRec* record, int16_t count, const AxisRec* valueAxis,
                                const AxisRec* categoryAxis, const LargeRectRec* clip,
                                const BoxGuideRec* const* items, uint32_t clipFlag, GuidePointProc point);

// 0, or 4022 when the guide list cannot be started.
OSErr InitBoxGuides(BoxBuildRec* record);
// Disposes the guide list. 0.
OSErr DisposeBoxGuides(BoxBuildRec* record);
// Appends the current point's entry: 0, or 2000 when memory runs out.
OSErr AddGuideBox(BoxBuildRec* record);
// The guide elements of the entries so far: 0, or the status of a guide element or the stacked cake guide
// format read.
OSErr MakeGuideBoxElements(BoxBuildRec* record);
OSErr CalcNormalBoxGuides(BoxBuildRec* record);
OSErr CalcStackedBuildBoxGuides(BoxBuildRec* record);
// Sort callbacks over the guide list being sorted: by category, then series, both ascending.
int16_t NormalBoxGuideCompare(int16_t i, int16_t j);
int16_t BoxGuideSwap(int16_t i, int16_t j);
// One guide polyline (part -321, the series, category 0) from the item array; an item without points
// makes no element. 0 or 4022.
OSErr MakeGuideBoxElement(const BoxBuildRec* record, int16_t count, int16_t series, const AxisRec* valueAxis,
                          const AxisRec* categoryAxis, const LargeRectRec* clip, const BoxGuideRec* const* items,
                          uint32_t clipFlag, const BoxRec* format, GuidePolyProc poly, GuidePointProc point);
OSErr MakeNormalPolyGuides(const BoxBuildRec* record, int16_t count, const AxisRec* valueAxis,
                           const AxisRec* categoryAxis, const LargeRectRec* clip, const BoxGuideRec* const* items,
                           uint32_t clipFlag, GuidePointProc point);
OSErr MakeStackedPolyGuides(const BoxBuildRec* record, int16_t count, const AxisRec* valueAxis,
                            const AxisRec* categoryAxis, const LargeRectRec* clip, const BoxGuideRec* const* items,
                            uint32_t clipFlag, GuidePointProc point);
void CalcNormalMoveToLineTo(const BoxBuildRec* record, const BoxGuideRec* a, const BoxGuideRec* b,
                            const AxisRec* valueAxis, const AxisRec* categoryAxis, LargePointRec* p1,
                            LargePointRec* p2);
void CalcCakeMoveToLineTo(const BoxBuildRec* record, const BoxGuideRec* a, const BoxGuideRec* b,
                          const AxisRec* valueAxis, const AxisRec* categoryAxis, LargePointRec* p1,
                          LargePointRec* p2);
