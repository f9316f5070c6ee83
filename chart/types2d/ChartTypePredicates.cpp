// ChartTypePredicates.cpp - chart-type groups.
#include "chart/types2d/ChartTypePredicates.h"

int16_t ItIsABarTypeChart(int16_t chartType)
{
    switch (chartType) {
    case 1: case 17: case 64: case 66: case 71: case 73:
        return 1;
    default:
        return 0;
    }
}

int16_t ItIsAColumnTypeChart(int16_t chartType)
{
    switch (chartType) {
    case 2: case 18: case 63: case 65: case 70: case 72:
        return 1;
    default:
        return 0;
    }
}

int16_t ItIsAStackedTypeChart(int16_t chartType)
{
    switch (chartType) {
    case 17: case 18: case 65: case 66: case 69: case 72: case 73:
        return 1;
    default:
        return 0;
    }
}

int16_t ItIsASegmentationChart(int16_t chartType)
{
    return chartType >= 63 && chartType <= 66;
}

int16_t ItIsACakeChart(int16_t chartType)
{
    return chartType == 68 || chartType == 69;
}

int16_t ItIsAFloatingChart(int16_t chartType)
{
    return chartType == 70 || chartType == 71;
}
