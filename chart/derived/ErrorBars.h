// ErrorBars.h - error bars and the value axes they measure along.
//
// | function                                            | status  | built by                          |
// |-----------------------------------------------------|---------|-----------------------------------|
// | GetValueAxisIndex                                   | built   |                                   |
// | SetStandardThings                                   | least slice: computes nothing, answers 0 | derived data (error bars) |
// | BuildErrorBars                                      | least slice: builds nothing, answers 0 | derived data (error bars) |
// | InitErrorBars,                                      | not yet | derived data (error bars)         |
// | InitFakeError, the error-bar records and dialogs    |         |                                   |
#pragma once

#include "chart/engine/FormatList.h"

#include <cstdint>

// The axis (1, 3 or 5) that carries a value set of the chart in stuff, 0 when none. which: 0 the primary
// set, 1 a further one, 2 the third (only range charts, type 20, have one: it counts as the primary).
// Polar charts (22): 1 for a further set, else 3. Charts of value pairs (kGeneralFlagScatter): 3 for the
// primary set and 1 for a further one, exchanged when the axes are switched. Others: the primary set (and
// on floating column and bar charts, 70 and 71, a further one too) lies on the first of axes 1, 3 and 5
// flagged kAxisFlagValue; 0 when none is.
int16_t GetValueAxisIndex(const ChartStuffRec* stuff, int16_t which);

// The error-bar statistics of the current chart (types 1-3, 9, 14, 26-28, 57-60, 62-64, 68, 70, 71, 75 and
// 76), computed by the chart build before its first data pass: 0 or an error.
OSErr SetStandardThings();

// The error bars of every series that has them. A status, 0 on success.
OSErr BuildErrorBars();
