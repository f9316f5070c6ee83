// ChartTypePredicates.h - the chart-type groups that builders, dialogs, the data pass and the chart script
// treat alike, and the small defaults of the two-dimensional types that the generic part defaults ask for.
//
// | function                                      | status | built by                    |
// |-----------------------------------------------|--------|-----------------------------|
// | ItIsABarTypeChart, ItIsAColumnTypeChart,      | built  |                             |
// | ItIsAStackedTypeChart, ItIsASegmentationChart,|        |                             |
// | ItIsACakeChart, ItIsAFloatingChart,           |        |                             |
// | ItIsAQCChart                                  |        |                             |
// | GetBarPlacementDefaults                       | built  |                             |
// | GetDefaultBinningOptions                      | built  |                             |
// | GetDefaultLegendAxisLength,                   | built  |                             |
// | GetDefaultLegendAxisPosition                  |        |                             |
//
// Every predicate takes a 16-bit chart type (1-76) and answers 0 or 1; any other number answers 0.
#pragma once

#include "chart/derived/DerivedData.h"
#include "chart/engine/ChartRecords.h"

#include <cstdint>

// Horizontal bars: bar 1, stacked bar 17, bar segmentation 64, stacked bar segmentation 66, floating bar 71,
// floating stacked bar 73.
int16_t ItIsABarTypeChart(int16_t chartType);
// Vertical columns: column 2, stacked column 18, column segmentation 63, stacked column segmentation 65,
// floating column 70, floating stacked column 72.
int16_t ItIsAColumnTypeChart(int16_t chartType);
// Stacked: 17, 18, the stacked segmentation types 65 and 66, stacked cake 69, floating stacked 72 and 73.
int16_t ItIsAStackedTypeChart(int16_t chartType);
// Segmentation: 63 to 66.
int16_t ItIsASegmentationChart(int16_t chartType);
// Cake: 68 and 69.
int16_t ItIsACakeChart(int16_t chartType);
// Floating: 70 and 71 only; the floating stacked types 72 and 73 are not counted.
int16_t ItIsAFloatingChart(int16_t chartType);
// Quality control: 56 to 60.
int16_t ItIsAQCChart(int16_t chartType);

// Bar placement defaults (parts 72, 119): bar gap -100 when stacked (the bars of a category on one place),
// else 0; category gap 100. Answers record.
BarPlacementRec* GetBarPlacementDefaults(BarPlacementRec* record, int16_t stacked);
// Binning defaults (part 309) on a record the caller cleared: method 2, 9 bins, automatic edges and width
// with ends; the label-position bit set for histogram (49) and Pareto (54), cleared for ogive (55). Answers 1.
int16_t GetDefaultBinningOptions(BinInfoRec* record, int16_t chartType);
// The size legend's default axis length: the smaller of the plot frame's width and height, over 4.
int32_t GetDefaultLegendAxisLength();
// The size legend's default axis line of that length: horizontal, 20 points right of the plot frame, level
// with its bottom. Answers the plot frame's bottom.
int32_t GetDefaultLegendAxisPosition(LargeRectRec* rect, int32_t length);
