// ChartTypePredicates.cpp - chart-type groups.
#include "chart/types2d/ChartTypePredicates.h"

#include "chart/engine/ChartGlobals.h"

#include <algorithm>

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

int16_t ItIsAQCChart(int16_t chartType)
{
    return chartType >= 56 && chartType <= 60;
}

int16_t ItIsAFloatingChart(int16_t chartType)
{
    return chartType == 70 || chartType == 71;
}

BarPlacementRec* GetBarPlacementDefaults(BarPlacementRec* record, int16_t stacked)
{
    record->barGap = stacked ? -100 : 0;
    record->categoryGap = 100;
    return record;
}

int16_t GetDefaultBinningOptions(BinInfoRec* record, int16_t chartType)
{
    constexpr uint8_t kAutoLow = 0x80, kAutoHigh = 0x40, kAutoWidth = 0x20, kEnds = 0x10, kBetween = 0x8,
                      kLabelPosition = 0x4;
    record->binMethod = 2;
    record->binCount = 9;
    record->binFlags |= kAutoLow | kAutoHigh | kAutoWidth | kEnds;
    record->binFlags &= uint8_t(~kBetween);
    if (chartType == 49 || chartType == 54)
        record->binFlags |= kLabelPosition;
    else if (chartType == 55)
        record->binFlags &= uint8_t(~kLabelPosition);
    record->labelSelection = 0;
    return 1;
}

int32_t GetDefaultLegendAxisLength()
{
    const LargeRectRec& frame = theChart.plotFrame;
    return std::min(frame.right - frame.left, frame.bottom - frame.top) / 4;
}

int32_t GetDefaultLegendAxisPosition(LargeRectRec* rect, int32_t length)
{
    const LargeRectRec& frame = theChart.plotFrame;
    rect->left = frame.right + 5120;   // 20 points
    rect->right = rect->left + length;
    rect->top = rect->bottom = frame.bottom;
    return frame.bottom;
}
