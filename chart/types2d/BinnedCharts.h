// BinnedCharts.h - histogram (49), Pareto (54) and ogive (55) charts: binned data drawn as columns (or bars)
// with their lines, or as a line. The binning itself (part 309 settings, process kind 2 of part 285) is the
// derived-data step's; these types add their defaults and build on the column, bar and line builders.
//
// All three have a built-in chart script: their builders run only when the script is missing or gives way.
//
// | function                                               | status | built by |
// |--------------------------------------------------------|--------|----------|
// | BuildHistogramChart, BuildParetoChart, BuildOgiveChart | built  |          |
// | SyncOgiveBinAxis                                       | built  |          |
// | FormatHistogramChart, FormatParetoChart,               | built  |          |
// | FormatOgiveChart                                       |        |          |
// | DefaultHistogramParts, DefaultParetoParts,             | built  |          |
// | DefaultOgiveParts                                      |        |          |
#pragma once

#include "chart/engine/FormatList.h"
#include "toolbox/Types.h"

// Columns (bars when the axes are switched), then the series lines drawn over them; the first non-zero status
// of the box build ends the build before any line is made.
OSErr BuildHistogramChart();
OSErr BuildParetoChart();
// Sets or clears the label half shift of the bin axis (3, or 1 when switched) as the binning record's label
// position bit says, then builds a line chart.
OSErr BuildOgiveChart();
// The ogive's bin-axis label shift as the binning record says (what BuildOgiveChart does first). The chart
// build runs it before an ogive's chart script as well, so that the labels sit where the builder would put
// them whichever of the two builds the chart.
void SyncOgiveBinAxis();

OSErr FormatHistogramChart();   // the column chart's parts
OSErr FormatParetoChart();      // the column chart's parts
OSErr FormatOgiveChart();       // the line chart's parts

// Part 1 (type and flag word 0x3008, nothing else), bar placement 72 and 119 (both fields 0), the binning
// request 285 (kind 2, all series); the Pareto chart also answers 309 itself. Every other part as a column
// chart's.
OSErr DefaultHistogramParts(FormatRequestRec* request);
OSErr DefaultParetoParts(FormatRequestRec* request);
// Part 1 (type 55, flags 0x1018), the axes (value form without an axis number on the north-south axes, the
// half-shifted category form on the others), 285 and 309. Every other part as a line chart's.
OSErr DefaultOgiveParts(FormatRequestRec* request);
