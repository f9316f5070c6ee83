// ChartTypes.cpp - the four chart-type dispatch tables. A chart type's procedures go into slot n of the
// table when the type is built; until then the slot is empty and the engine takes the empty-slot meaning
// (ChartTypes.h).
#include "chart/engine/ChartTypes.h"

#include "chart/types2d/ChartTypes2D.h"

const ChartBuildProc BuildFunctions[kChartTypeSlots] = {};
const ChartFormatProc FormatCharts[kChartTypeSlots] = {
    nullptr, FormatBarChart, FormatColumnChart, FormatLineChart};
const ChartDefaultProc DefaultParts[kChartTypeSlots] = {
    nullptr, DefaultBarParts, DefaultColumnParts, DefaultLineParts};
const ChartResizeProc ResizeParts[kChartTypeSlots] = {};
