// Globals3d.h - the globals of the current three-dimensional chart: its 3-D options and the X, Y and Z axis
// records, loaded when a three-dimensional chart is made current.
//
// | function      | status                                          | built by                         |
// |---------------|-------------------------------------------------|----------------------------------|
// | Init3dGlobals | least slice: loads nothing, answers 0           | three-dimensional charts         |
#pragma once

#include "toolbox/Types.h"

// Loads the 3-D globals of the current chart (a chart with kGeneralFlag3D): 0 or an error.
OSErr Init3dGlobals();
