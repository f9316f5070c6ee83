// ChartTypePredicates.cpp - chart-type groups.
#include "chart/types2d/ChartTypePredicates.h"

#include "chart/engine/ChartGlobals.h"

#include <algorithm>

// Sorts chart types into groups, answering 1 or 0, and supplies default settings for bar
// placement, binning and the legend axis. The groups overlap, so a stacked bar is both a bar and a
// stacked type. The type tests depend only on their argument, while the legend axis defaults read
// the current chart's plot frame.
int16_t ItIsABarTypeChart(int16_t chartType)
{
    switch (chartType) {
    case kChartTypeBar: case kChartTypeStackedBar: case kChartTypeBarSegmentation:
    case kChartTypeStackedBarSegmentation: case kChartTypeFloatingBar: case kChartTypeFloatingStackedBar:
        return 1;
    default:
        return 0;
    }
}

int16_t ItIsAColumnTypeChart(int16_t chartType)
{
    switch (chartType) {
    case kChartTypeColumn: case kChartTypeStackedColumn: case kChartTypeColumnSegmentation:
    case kChartTypeStackedColumnSegmentation: case kChartTypeFloatingColumn: case kChartTypeFloatingStackedColumn:
        return 1;
    default:
        return 0;
    }
}

int16_t ItIsAStackedTypeChart(int16_t chartType)
{
    switch (chartType) {
    case kChartTypeStackedBar: case kChartTypeStackedColumn: case kChartTypeStackedColumnSegmentation:
    case kChartTypeStackedBarSegmentation: case kChartTypeStackedCake: case kChartTypeFloatingStackedColumn:
    case kChartTypeFloatingStackedBar:
        return 1;
    default:
        return 0;
    }
}

int16_t ItIsASegmentationChart(int16_t chartType)
{
    // A range test: the segmentation types must stay consecutive in the enum, with these two at
    // the ends.
    return chartType >= kChartTypeColumnSegmentation && chartType <= kChartTypeStackedBarSegmentation;
}

int16_t ItIsACakeChart(int16_t chartType)
{
    return chartType == kChartTypeCake || chartType == kChartTypeStackedCake;
}

int16_t ItIsAQCChart(int16_t chartType)
{
    return chartType >= kChartTypeQCVariable && chartType <= kChartTypeQCUC;
}

int16_t ItIsAFloatingChart(int16_t chartType)
{
    // The floating stacked types answer 0 here; ItIsAStackedTypeChart covers them.
    return chartType == kChartTypeFloatingColumn || chartType == kChartTypeFloatingBar;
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
    // Flags are changed bit by bit, so binFlags must be initialised by the caller. For a histogram
    // 0x0B becomes 0xFB, then 0xF3, then 0xF7; types not named below keep their label position
    // bit.
    record->binMethod = 2;
    record->binCount = 9;
    record->binFlags |= kAutoLow | kAutoHigh | kAutoWidth | kEnds;
    record->binFlags &= uint8_t(~kBetween);
    if (chartType == kChartTypeHistogram || chartType == kChartTypePareto)
        record->binFlags |= kLabelPosition;
    else if (chartType == kChartTypeOgive)
        record->binFlags &= uint8_t(~kLabelPosition);
    record->labelSelection = 0;
    return 1;
}

int32_t GetDefaultLegendAxisLength()
{
    const LargeRectRec& frame = theChart.plotFrame;
    // A quarter of the shorter side, so a 40000 by 24000 frame gives 6000.
    return std::min(frame.right - frame.left, frame.bottom - frame.top) / 4;
}

int32_t GetDefaultLegendAxisPosition(LargeRectRec* rect, int32_t length)
{
    const LargeRectRec& frame = theChart.plotFrame;
    // The result is a flat line level with the frame's bottom: a right edge of 50000 and length
    // 6000 give 55120 to 61120.
    rect->left = frame.right + 5120;   // 20 points
    rect->right = rect->left + length;
    rect->top = rect->bottom = frame.bottom;
    return frame.bottom;
}
