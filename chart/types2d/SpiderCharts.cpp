// SpiderCharts.cpp - spider charts (see the header's status table).
#include "chart/types2d/SpiderCharts.h"

OSErr InitSpider(SpiderBuildRec* state)
{
    *state = SpiderBuildRec{};
    return noErr;
}

OSErr GetSpiderAxisFormat(SpiderBuildRec*, int16_t, AxisRec*)
{
    return 1;
}

OSErr InitSpiderAreaCategory(SpiderBuildRec*)
{
    return 1;
}

void PolarToLCS(const SpiderBuildRec*, double, LargePointRec* point)
{
    *point = LargePointRec{};
}

Handle SpiderCat(int16_t)
{
    return nullptr;
}
