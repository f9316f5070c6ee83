// SpecialElements.h - the status of an element the special charts could not have: a table that holds its
// 32,000 elements already is a chart too large to draw (kChartErrTooManyElements), anything else memory
// (kChartErrNoMemory).
#pragma once

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "drawing/core/ElementTable.h"

inline OSErr NoElementStatus()
{
    const bool full = theEHH && IsElementTable(theEHH) && (*theEHH)->count >= kMaxElements;
    return full ? OSErr(kChartErrTooManyElements) : OSErr(kChartErrNoMemory);
}
