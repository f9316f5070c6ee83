// SpiderAxes.h - the frame of a spider chart (type 41): the per-category axis records, made before the axes
// are scaled so that every category's axis gets its tick list, and the axis lines, category grid spokes,
// radius grid circles and axis ticks built over the series areas.
//
// Elements (chart info part, series, category):
//   axis line            kDrawingTypeLine, centre to the axis end          -2, category, 0
//   category grid spokes kDrawingTypeCPolyLine, pairs (centre, spoke end)  -3, 3, 0
//   radius grid circle   kDrawingTypeOval at a tick of axis 1              -3 major / -4 minor, 1, 0
//   ticks of one axis    kDrawingTypeCPolyLine, pairs (outside, inside)    -5 major / -6 minor, category, 0
// Spokes lie half-way between neighbouring axes and reach the ellipse inscribed in the plot frame; circles
// always follow axis 1's ticks and scale; a tick is perpendicular to its axis, its outside end on the
// clockwise side as seen from the centre.
//
// | function                                                    | status | built by |
// |-------------------------------------------------------------|--------|----------|
// | MakeSpiderAxisFormats                                       | built  |          |
// | BuildSpiderAxes, BuildSpiderCategoryGrids,                  | built  |          |
// | BuildSpiderRadiusGrids, BuildSpiderTicks, DoRadialTickOffset|        |          |
#pragma once

#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

struct SpiderBuildRec;

// For a spider chart: an axis record (part -2, keyed by category 1 to theNumCategories) stored and in use
// for every category. Other types: 0 at once. 0 or the first positive format-list status.
OSErr MakeSpiderAxisFormats();

// Each takes the build state and answers 0, a positive format-list status, the list error of a missing tick
// array, 4022 (no element or poly-list room) or a Stop status.
OSErr BuildSpiderAxes(SpiderBuildRec* state);
OSErr BuildSpiderCategoryGrids(SpiderBuildRec* state);
OSErr BuildSpiderRadiusGrids(SpiderBuildRec* state);
OSErr BuildSpiderTicks(SpiderBuildRec* state);

// The offset perpendicular to an axis of screen extent (dx, dy) and length d for a tick of |length|: with
// direction 1 (v = dx x k, h = -dy x k), else (v = -dx x k, h = dy x k), k = length / d, each rounded half up
// and truncated toward zero. An axis of no length gives no offset.
LargePointRec DoRadialTickOffset(int32_t length, int16_t direction, double d, double dx, double dy);
