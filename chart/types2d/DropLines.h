// DropLines.h - axis-parallel lines per data point: drop lines from the points of a value-pair series to
// the axes, and high-low lines joining the high and the low value of each category.
//
// | function                                          | status | built by |
// |---------------------------------------------------|--------|----------|
// | BuildDropLines, BuildHighLowLines, ClipLineRect   | built  |          |
#pragma once

#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

// Drop-lines settings (the first 16-bit word of part 187, 299 in the overlay pass).
enum DropLinesFlag : uint16_t {
    kDropLinesToXAxis = 0x1,   // vertical drops to the X axis (horizontal ones when the axes are switched)
    kDropLinesToYAxis = 0x2,   // horizontal drops to the Y axis (vertical ones when switched)
};

// One chart polyline per series and direction of the running pass: the horizontal drops (part -186, or
// -185 when switched) before the vertical ones (-185, or -186), each from the level at which the other
// axis crosses to the point. Nothing with neither settings bit. switched: kGeneralFlagAxesSwitched as 0/1.
// 0, a format-read status, 4022 when an element or poly-list room cannot be had, or a cursor status.
OSErr BuildDropLines(int16_t switched);

// One line element (part -66, series, category) per category with a usable high (the series' values) and
// low (its X values), at the category's position. 0, a read status, or 4022.
OSErr BuildHighLowLines(int16_t switched);

// Clips an axis-parallel line (first v, first h, second v, second h) to *clip after ordering its ends so
// that the first has the smaller v and h: 1 when it lies wholly outside (ends ordered, not cut), else 0 with
// a vertical line cut to the top and bottom edges and any other to the left and right edges.
int16_t ClipLineRect(int32_t line[4], const LargeRectRec* clip);
