// TableCharts.cpp - the table-like chart types.
#include "chart/special/TableCharts.h"

int16_t IsTableLikeChart(int16_t chartType)
{
    return chartType == 40 || chartType == 47 ? 1 : 0;
}
