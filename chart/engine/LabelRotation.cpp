// LabelRotation.cpp - axis-label rotation (see the header).
#include "chart/engine/LabelRotation.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/TickLabels.h"

#include <cstdlib>

OSErr RotateLabels(int16_t, int16_t)
{
    return noErr;
}

OSErr WrapMaybe(const AxisRec* axis, int16_t axisNumber, int16_t rotation, int16_t index)
{
    if (rotation == 5 || rotation > 100)
        return noErr;
    const bool vertical = axisNumber == 1 || axisNumber == 2;
    if (vertical ? (rotation == 1 || rotation == 3) : (rotation == 2 || rotation == 4))
        return noErr;
    const double interval = axis->majorStep.value * (1.0 + axis->gridThinning);
    const int64_t width = std::llabs(int64_t(LargeOf(interval, axis)) - LargeOf(0, axis));
    ElementAt(theEHH, index)->defRect.right = SatLarge(width);
    return noErr;
}
