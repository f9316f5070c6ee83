// Lines.h - the series lines of line, step, scatter-line, range and other value charts: one chart polyline
// per series line, its segments in the chart's poly list, clipped to the axis segment being drawn.
//
// Segments are stored as point pairs (start, end) in the series' poly-list item: the chart polyline class
// draws every pair as one segment and joins a segment to the one before only where it starts at that one's
// end, so a segment clipped away leaves a gap.
//
// | function / record                          | status | built by |
// |--------------------------------------------|--------|----------|
// | LineOptionsRec, BuildLines                 | built  |          |
// | ClipAndAddPolyList, GetClipCode            | built  |          |
#pragma once

#include "drawing/core/LargeCoords.h"
#include "toolbox/Types.h"

#include <cstdint>

// The line options (part 297, 312 in the overlay pass): one 32-bit flag word is read.
struct LineOptionsRec {
    uint32_t flags;
};
static_assert(sizeof(LineOptionsRec) == 4);

enum LineOptionsFlag : uint32_t {
    kLineOptionsFilled = 0x1,      // the area under the lines is filled; the lines then get no depth pieces
    kLineOptionsBehind = 0x2,      // back planes, grids, ticks and filled areas are moved behind the rest
    kLineOptionsStepMask = 0xC,    // step style: 0 pre step, 4 post step, 8 middle step, 0xC no steps drawn
};

enum LineStepStyle : int32_t {
    kStepPre = 0x0,
    kStepPost = 0x4,
    kStepMiddle = 0x8,
    kStepNone = 0xC,
};

// The series lines of the running pass (its series range and line options, Overlay.h), one chart polyline
// (part -22, the line's series number, category 0) per series line with points, for every pair of axis
// segments. switched: 1 when the value axis runs east-west. Nothing without kGeneralFlagLines, nor for a
// histogram or Pareto chart whose ogive options (part 310) lack bit 0x2. 0, a format-read status, 4022 when
// an element or poly-list room cannot be had, or a cursor status.
OSErr BuildLines(int16_t switched);

// Adds the segment (va, ha)-(vb, hb) to the open poly-list item as two points, v first. With clipFlag the
// segment is first clipped to *clip (Cohen-Sutherland, doubles truncated toward zero); one wholly outside
// adds nothing. 0, or -1 when the poly list cannot grow.
OSErr ClipAndAddPolyList(int32_t va, int32_t ha, int32_t vb, int32_t hb, const LargeRectRec* clip, int32_t clipFlag);
// The clip code of point (v, h): 1 left of the rectangle, else 2 right of it; plus 4 below, else 8 above.
void GetClipCode(int32_t v, int32_t h, int16_t* code, const LargeRectRec* clip);
