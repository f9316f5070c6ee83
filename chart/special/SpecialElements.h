// SpecialElements.h - the status of an element the special charts could not have: a table that holds its
// 32,000 elements already is a chart too large to draw (kChartErrTooManyElements), anything else memory
// (kChartErrNoMemory); and the frame, axes and labels that the special charts' fallback builders draw.
#pragma once

#include "chart/engine/AxisTitles.h"
#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBacks.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/LabelRotation.h"
#include "chart/engine/TickLabels.h"
#include "chart/engine/TickLists.h"
#include "drawing/core/ElementTable.h"

inline OSErr NoElementStatus()
{
    const bool full = theEHH && IsElementTable(theEHH) && (*theEHH)->count >= kMaxElements;
    return full ? OSErr(kChartErrTooManyElements) : OSErr(kChartErrNoMemory);
}

// The back (when |back|), grids, ticks, axes, tick labels (|labelAxes| as BuildTickLabels takes it), rotated
// labels and titles of a fallback build, stopping at the first error; nothing under kGeneralFlagDataOnly.
inline OSErr BuildFrameAxesAndLabels(bool back, int16_t labelAxes)
{
    if (theGeneral.flags & kGeneralFlagDataOnly)
        return noErr;
    OSErr err = back ? BuildBack() : OSErr(noErr);
    if (err == noErr)
        err = BuildGridsTicks(0);
    if (err == noErr)
        err = BuildGridsTicks(1);
    if (err == noErr)
        err = BuildAxes();
    if (err == noErr)
        err = BuildTickLabels(labelAxes);
    if (err == noErr)
        err = RotateLabels(0, 2);
    if (err == noErr)
        err = BuildTitles();
    return err;
}
