// TextDrags.h - a dragged chart text keeps its new place as an offset in its part's format record (or,
// for one point's label, in that point's exception), which the builders add when they place it again.
//
// Offsets are int32 large coordinates at these bytes of the part records:
//   parts                                     record  vertical  horizontal
//   42, 120, 121 (axis titles)                  182   166 (174 for category 1)  170 (178)
//   43, 44, 69, 130 (tick labels)                40    32        36
//   45, 70, 216, 217, 221, 222, 261 (values)     58    48        44
//   58, 59 (3-D label formats)                   48    40        44
//   269, 270, 271 (3-D labels)                   48    34        38
//   301, 302, 303 (3-D titles)                  176    34        38
//   317 (quality-control labels)                104    32        36
#pragma once

#include "drawing/core/ElementTable.h"

#include <cstdint>

// Stores the drag of a chart text element by (horizontal, vertical) large coordinates: into its point's
// exception when pointFlag is set, else into its part's record (other parts store nothing). A dragged
// time-line label (part 130) also leaves its automatic place.
void DragTextItem(const ElementRec* element, int32_t horizontal, int32_t vertical, int16_t pointFlag);
