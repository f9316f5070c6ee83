// Globals3d.h - the globals of the current three-dimensional chart: its 3-D options and the X, Y and Z axis
// records, loaded when a three-dimensional chart is made current.
//
// | function      | status                                                 | built by                  |
// |---------------|--------------------------------------------------------|---------------------------|
// | Init3dGlobals | least slice: loads only AxisZ (axis 5's record), 0      | three-dimensional charts  |
// | AxisZ         | built: the Z axis record                               |                           |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "toolbox/Types.h"

// The Z axis of the current chart (axis 5's record): the levels of contour and intensity charts run from its
// alpha to its omega. Zero when no chart has loaded it.
extern AxisRec AxisZ;

// Loads the 3-D globals of the current chart (a chart with kGeneralFlag3D): 0 or an error.
OSErr Init3dGlobals();
