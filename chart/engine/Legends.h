// Legends.h - the legends of the chart being built (cell legends and colour-bar legends), made into theEHH
// at the end of the build.
//
// | function    | status                                   | built by                      |
// |-------------|------------------------------------------|-------------------------------|
// | BuildLegend | least slice: builds nothing, answers 0   | chart engine (legends)        |
#pragma once

#include "toolbox/Types.h"

// Builds the current chart's legends into theEHH: 0 or an error.
OSErr BuildLegend();
