// TableCharts.cpp - the table-like chart types.
#include "chart/special/TableCharts.h"

int16_t IsTableLikeChart(int16_t chartType)
{
    return chartType == 40 || chartType == 47 ? 1 : 0;
}

int16_t ClickOrg(DocWindow, ElementTableHandle, int16_t, int32_t, int32_t, ClickRec*)
{
    return 0;
}

void ReselectOrg(DocWindow) {}
