// PieCharts.h - the pie chart (type 11) and the stacked pie chart (type 19): one ring of slices per series,
// series theNumSeries the outermost. Neither type has a built-in chart script, so both always build through
// their builders: the slices (PieSlices.h), their labels (PieLabels.h), the depth (PieDepth.h) and the
// donut hole, total and series names (PieDecorations.h).
//
// | function                                                  | status | built by |
// |-----------------------------------------------------------|--------|----------|
// | BuildPieChart, BuildStackedPieChart                       | built  |          |
// | DefaultPieParts, DefaultStackedPieParts                   | built  |          |
// | FormatPieChart, FormatStackedPieChart                     | built  |          |
#pragma once

#include "chart/engine/FormatList.h"
#include "toolbox/Types.h"

// The pie chart: slices, then exploded, their labels (unless data only), depth, the donut hole, and the
// total in the middle; nothing without series or categories. The stacked pie labels its outermost ring
// only and names its rings beside the chart.
OSErr BuildPieChart();
OSErr BuildStackedPieChart();

// The records a new pie or stacked pie starts with: the general record, axis 1 and the tick labels of
// axes 1 and 3.
OSErr FormatPieChart();
OSErr FormatStackedPieChart();

// Default records of the pie parts: slices (33) in the series' colours outlined in pen colour 1, the
// labels (70) and values (77), the pie options (95); the faces and skirts of pies with depth (35-37,
// 320) are the stacked pie's. The axes carry no 0x100 flag and no special pen colour.
OSErr DefaultPieParts(FormatRequestRec* request);
OSErr DefaultStackedPieParts(FormatRequestRec* request);
