// VectorGrids.h - the plot frame of grid vector charts (types 43 and 50) reshaped into square grid cells.
//
// | function          | status                                  | built by                    |
// |-------------------|-----------------------------------------|-----------------------------|
// | SquareVectorGrids | least slice: changes nothing, answers 0 | special charts (vector charts) |
#pragma once

#include "toolbox/Types.h"

// Makes the grid cells of the current vector chart square by reshaping theChart's plot frame when its
// options ask for it: 1 when the frame was changed, 0 when not, or an error.
OSErr SquareVectorGrids();
