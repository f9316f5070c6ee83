// ChartTypes2D.h - the procedures of the two-dimensional chart types that sit in the chart-type tables
// (ChartTypes.h): builders, format procedures and default procedures of the bar, column, line, area,
// scatter, high-low, step, stacked, range and floating stacked types; and InitBuildDepth, which the chart
// script and the bar-like builders share.
//
// Every type here has a built-in chart script, so its builder runs only when the script is missing or a
// script step fails, and its format procedure only when no script initialises a new chart's format list.
// Builders stop at the first step whose status is not 0 and return it; elements already made stay.
//
// | function / record                                  | status | built by |
// |----------------------------------------------------|--------|----------|
// | BuildDepthRec, InitBuildDepth                      | built  |          |
// | Default...Parts, Format...Chart, Build...Chart     | built  |          |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "chart/engine/FormatList.h"

#include <cstdint>

// What a depth build needs: the depth offsets (part 71), the records of axes 1 and 3, and whether the chart
// has depth at all (kGeneralFlagDepth). A work record.
struct BuildDepthRec {
    DepthRec depth;
    AxisRec axis1;
    AxisRec axis3;
    int16_t hasDepth;
};

// Without kGeneralFlagDepth: clears hasDepth and the offsets, 0. With it: hasDepth 1 and the three records
// read through GetFormat (a stored record or its default); a read error above 0 is returned at once.
OSErr InitBuildDepth(BuildDepthRec* depth);

// Default procedures (DefaultParts slots). Each answers part 1 (type, flag word) and part 2 (the value or
// category form of the requested axis) itself, a few series and grid parts as listed in the source, and
// passes every other part to DefaultPart (types 26-28 to DefaultScatterParts, step to DefaultLineParts).
OSErr DefaultBarParts(FormatRequestRec* request);                      // 1
OSErr DefaultColumnParts(FormatRequestRec* request);                   // 2
OSErr DefaultLineParts(FormatRequestRec* request);                     // 3
OSErr DefaultAreaParts(FormatRequestRec* request);                     // 4
OSErr DefaultScatterParts(FormatRequestRec* request);                  // 9
OSErr DefaultHiLoParts(FormatRequestRec* request);                     // 10
OSErr DefaultStepParts(FormatRequestRec* request);                     // 14
OSErr DefaultStackedBarParts(FormatRequestRec* request);               // 17
OSErr DefaultStackedColumnParts(FormatRequestRec* request);            // 18
OSErr DefaultRangeParts(FormatRequestRec* request);                    // 20
OSErr DefaultScatter1XnYChartParts(FormatRequestRec* request);         // 26
OSErr DefaultScatterLineChartParts(FormatRequestRec* request);         // 27
OSErr DefaultScatterLine1XnYChartParts(FormatRequestRec* request);     // 28
OSErr DefaultFloatingStackedColumnParts(FormatRequestRec* request);    // 72
OSErr DefaultFloatingStackedBarParts(FormatRequestRec* request);       // 73

// Format procedures (FormatCharts slots): create a new chart's parts in order, stopping at the first
// non-zero status. Types 17/73 use the bar list, 18/72 the column list, 4 the line list, 20 the high-low
// list, 26-28 (and 75, 76) the scatter list, which adds axis 5 for the intensity scatters.
OSErr FormatBarChart();
OSErr FormatColumnChart();
OSErr FormatLineChart();
OSErr FormatAreaChart();
OSErr FormatHiLoChart();
OSErr FormatRangeChart();
OSErr FormatStepChart();
OSErr FormatScatterChart();
OSErr FormatStackedBarChart();
OSErr FormatStackedColumnChart();

// Builders (BuildFunctions slots). Under kGeneralFlagDataOnly the frame steps (back, grids, ticks, depth
// back planes, axes, tick labels, label rotation, titles) are skipped. Bar-like builders: boxes, error bars
// (not the stacked ones), shown values moved last. Line and step: line options (a read error above 0 ends
// the build before anything is made), filled lines, lines, error bars, curves, symbols, values, the
// series-by-series regrouping and depth step, and the depth bands released on every way out.
OSErr BuildBarChart();             // 1
OSErr BuildColumnChart();          // 2
OSErr BuildLineChart();            // 3
OSErr BuildAreaChart();            // 4
OSErr BuildScatterChart();         // 9, 26, 27, 28
OSErr BuildHiLoChart();            // 10
OSErr BuildStepChart();            // 14
OSErr BuildStackedBarChart();      // 17, 73
OSErr BuildStackedColumnChart();   // 18, 72
OSErr BuildRangeChart();           // 20
