// ContourFrame.h - the plot frame of flat contour and surface charts reshaped so that the X and Y axes
// share one scale.
//
// | function      | status                                              | built by                      |
// |---------------|-----------------------------------------------------|-------------------------------|
// | Square2DFrame | least slice: changes nothing, answers 0             | three-dimensional charts (contour types) |
#pragma once

#include "toolbox/Types.h"

// Gives the X and Y axes of the current flat contour chart one common scale by reshaping theChart's plot
// frame: 1 when the frame was changed, 0 when not, or a read error.
OSErr Square2DFrame();
