// ContourFrame.h - the plot frame of flat contour and intensity charts reshaped so that the X and Y axes
// share one scale.
//
// | function      | status | built by |
// |---------------|--------|----------|
// | Square2DFrame | built  |          |
#pragma once

#include "toolbox/Types.h"

// Gives the X (axis 3) and Y (axis 1) axes of the current flat chart one common scale by reshaping theChart's
// plot frame, when the contour options (part 127) ask for equal scaling (0x8): the frame keeps its top-left
// corner and only shrinks, in width when the data are taller than the frame, in height when they are wider.
// 1 when the frame was changed, 0 when not (no equal scaling, the shapes agree within the truncation of a
// frame reshaped before, or an axis or the frame without extent), or the positive status of a record read or
// of storing the frame.
OSErr Square2DFrame();
