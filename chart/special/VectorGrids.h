// VectorGrids.h - the plot frame of grid vector charts (types 43 and 50) reshaped into square grid cells.
//
// | function          | status | built by |
// |-------------------|--------|----------|
// | SquareVectorGrids | built  |          |
#pragma once

#include "toolbox/Types.h"

// With kVectorFlagSquareGrids in the current chart's vector options, makes one data unit as long down axis 1
// as across axis 3 by shortening the plot frame's height (bottom moves up) or width (right moves left),
// and stores the frame. 1 when the frame was changed, 0 when not (the option is off, the cells are square
// within a large unit, or an axis or the frame has no extent), or a positive format-list error.
OSErr SquareVectorGrids();
