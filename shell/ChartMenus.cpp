// ChartMenus.cpp - the selected chart's block and the axis lookup.
#include "shell/ChartMenus.h"

ChartStuffRec* ChartStuff = nullptr;

int16_t FindAxis(int16_t kind, int16_t second)
{
    if (!ChartStuff)
        return 0;
    static constexpr int16_t kFirstAxes[] = {1, 3, 5};
    static constexpr int16_t kSecondAxes[] = {2, 4};
    const int16_t* axes = second ? kSecondAxes : kFirstAxes;
    const int count = second ? 2 : 3;
    for (int i = 0; i < count; ++i) {
        if (int16_t(ChartStuff->axes[axes[i]].flags & (kAxisFlagValue | kAxisFlagSeries)) == kind)
            return axes[i];
    }
    return 0;
}
