// Curves.h - fitted curves drawn over a chart's series.
//
// | function   | status                                 | built by                 |
// |------------|----------------------------------------|--------------------------|
// | BuildCurve | least slice: builds nothing, answers 0 | derived data (curves)    |
#pragma once

#include "toolbox/Types.h"

// The fitted-curve elements (parts 103, 111, 113) of the series that have a curve record (part -100 per
// series). 0 when no series has one, else a status.
OSErr BuildCurve();
