// PolarCharts.cpp - polar charts (see the header's status table).
#include "chart/types2d/PolarCharts.h"

#include "chart/engine/ChartGlobals.h"

OSErr InitPolarGridsTicks(PolarBuildRec* state)
{
    *state = PolarBuildRec{};
    return noErr;
}

OSErr AdjustPolarGridsTicks(PolarBuildRec* state)
{
    const LargeRectRec& frame = theChart.plotFrame;
    state->hRadius = int32_t((int64_t(frame.right) - frame.left) / 2);
    state->vRadius = int32_t((int64_t(frame.bottom) - frame.top) / 2);
    state->centre.v = int32_t((int64_t(frame.top) + frame.bottom) / 2);
    state->centre.h = int32_t((int64_t(frame.left) + frame.right) / 2);
    state->circleFlags = 0x1800;
    return noErr;
}

void UserToPolar(const PolarBuildRec* state, double, double, LargePointRec* point)
{
    *point = state->centre;
}
