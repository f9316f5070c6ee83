// ScriptedTypes.h - the chart types whose built-in chart script does the whole build, so their own builders
// and format procedures do nothing: cake (68) and stacked cake (69), floating column (70) and bar (71), the
// segmentation types (63-66, bars whose width shows a second value, with a size legend), survival (61),
// XY column (62) and waterfall (67); the intensity scatters (75, 76), which store the colour bar's ticks
// and build as scatter charts; and matrix multiple (48), probability (51) and XY probability (52), which
// have no procedures of their own. Types 48, 51, 52 and 67 have no built-in script either: without a chart
// script in their format list or the resources they build nothing, successfully.
//
// | function                                                | status | built by |
// |---------------------------------------------------------|--------|----------|
// | BuildScriptOnlyChart, FormatScriptOnlyChart, DefaultNoParts | built |        |
// | the default procedures of types 61-71, 75, 76           | built  |          |
// | BuildIntensityScatterChart, BuildPairedIntensityScatterChart, their format procedures | built | |
#pragma once

#include "chart/engine/FormatList.h"
#include "toolbox/Types.h"

// The builder and format procedure of types 48, 51, 52 and 61-71: 0, nothing done.
OSErr BuildScriptOnlyChart();
OSErr FormatScriptOnlyChart();
// The default procedure of types 48, 51 and 52: 0, nothing written (every part stays zero-filled).
OSErr DefaultNoParts(FormatRequestRec* request);

OSErr DefaultCakeParts(FormatRequestRec* request);                        // 68
OSErr DefaultStackedCakeParts(FormatRequestRec* request);                 // 69
OSErr DefaultFloatingColumnParts(FormatRequestRec* request);              // 70
OSErr DefaultFloatingBarParts(FormatRequestRec* request);                 // 71
OSErr DefaultColumnSegmentationParts(FormatRequestRec* request);          // 63
OSErr DefaultBarSegmentationParts(FormatRequestRec* request);             // 64
OSErr DefaultStackedColumnSegmentationParts(FormatRequestRec* request);   // 65
OSErr DefaultStackedBarSegmentationParts(FormatRequestRec* request);      // 66
// The segmentation parts shared by 63-66: label information and the size legend's graphics as the bubble
// chart has them, its options with the linear size method, and the vector options.
OSErr DefaultSegmentationParts(FormatRequestRec* request);
OSErr DefaultSurvivalParts(FormatRequestRec* request);                    // 61
OSErr DefaultXYColumnParts(FormatRequestRec* request);                    // 62
OSErr DefaultWaterfallParts(FormatRequestRec* request);                   // 67
OSErr DefaultIntensityScatterParts(FormatRequestRec* request);            // 75
OSErr DefaultPairedIntensityScatterParts(FormatRequestRec* request);      // 76
// The parts both intensity scatters share: the colour-bar axis (axis 5), the contour options, ticks.
OSErr CommonIntensityScatterParts(FormatRequestRec* request);

// Stores the colour bar's tick array (axis 5 of theTickList) as part -231 of axis 5, then builds the chart
// as a scatter chart. Without axis 5 in the tick list: the list error, before any element is made.
OSErr BuildIntensityScatterChart();
OSErr BuildPairedIntensityScatterChart();
OSErr FormatIntensityScatterChart();
OSErr FormatPairedIntensityScatterChart();
