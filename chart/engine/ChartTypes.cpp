// ChartTypes.cpp - the four chart-type dispatch tables. A chart type's procedures go into slot n of the
// table when the type is built; until then the slot is empty and the engine takes the empty-slot meaning
// (ChartTypes.h).
#include "chart/engine/ChartTypes.h"

const ChartBuildProc BuildFunctions[kChartTypeSlots] = {};
const ChartFormatProc FormatCharts[kChartTypeSlots] = {};
const ChartDefaultProc DefaultParts[kChartTypeSlots] = {};
const ChartResizeProc ResizeParts[kChartTypeSlots] = {};
