// ErrorBars.cpp - the value axes of a chart's value sets.
#include "chart/derived/ErrorBars.h"

#include "chart/engine/ChartTypes.h"

int16_t GetValueAxisIndex(const ChartStuffRec* stuff, int16_t which)
{
    const int16_t chartType = stuff->general.chartType;
    const uint32_t flags = stuff->general.flags;
    if (which == 2) {
        if (chartType != kChartTypeRange)
            return 0;
        which = 0;
    }
    if (chartType == kChartTypePolar)
        return which == 1 ? 1 : 3;
    if (flags & kGeneralFlagScatter) {
        const bool switched = (flags & kGeneralFlagAxesSwitched) != 0;
        if (which == 1)
            return switched ? 3 : 1;
        if (which == 0)
            return switched ? 1 : 3;
        return 0;
    }
    const bool floating = chartType == kChartTypeFloatingColumn || chartType == kChartTypeFloatingBar;
    if (which != 0 && !(which == 1 && floating))
        return 0;
    for (int16_t axis : {1, 3, 5})
        if (stuff->axes[axis].flags & kAxisFlagValue)
            return axis;
    return 0;
}

OSErr SetStandardThings()
{
    return 0;
}

OSErr BuildErrorBars()
{
    return noErr;
}
