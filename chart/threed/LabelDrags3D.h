// LabelDrags3D.h - moving a label or title of a three-dimensional chart by a drag: the new place is kept in
// the chart's three-dimensional label records.
//
// | function       | status                                                    | built by              |
// |----------------|-----------------------------------------------------------|-----------------------|
// | Drag3DTextItem | least slice: nothing is stored (the label keeps its place | three-dimensional     |
// |                | at the next rebuild)                                      | labels                |
#pragma once

#include "drawing/core/ElementTable.h"

#include <cstdint>

// Stores the move of the label element from start to end (large coordinates); pointFlag: the label of one
// point (an exception selection).
void Drag3DTextItem(const ElementRec* element, LargePointRec start, LargePointRec end, int16_t pointFlag);
