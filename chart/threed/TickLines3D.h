// TickLines3D.h - the tick marks and tick labels of a 3-D chart on the twelve edges of its cube (the tick
// lines), decided per view from the walls of the working block.
//
// | function            | status                                                   | built by                 |
// |---------------------|----------------------------------------------------------|--------------------------|
// | BuildTickLabelLines | least slice: no tick line is built, no label moved back;  | 3-D ticks and labels     |
// |                     | the tick lines drawn (part 313) are left as they were: 0 |                          |
//
// The walls give the 3-D column chart its frame without ticks and labels until the tick lines are built.
#pragma once

#include "chart/threed/Walls3D.h"
#include "toolbox/Types.h"

// Builds the tick lines on the edges of the walls in block: 0 or the first failing status.
OSErr BuildTickLabelLines(const WallSetRec* block);
