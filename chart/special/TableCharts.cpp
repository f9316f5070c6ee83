// TableCharts.cpp - the table-like chart types.
#include "chart/special/TableCharts.h"

#include "chart/engine/ChartTypes.h"

int16_t IsTableLikeChart(int16_t chartType)
{
    return chartType == kChartTypeTable2 || chartType == kChartTypeMatrixSingle ? 1 : 0;
}
