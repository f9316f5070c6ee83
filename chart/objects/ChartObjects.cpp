// ChartObjects.cpp - the chart-layer hooks the drawing core reads.
#include "chart/objects/ChartObjects.h"

int16_t justMadeChartID = 0;

namespace {
GetAPlotFrameProc gPlotFrameHook = nullptr;
ChartCopyServicesRec gCopyServices{};
}  // namespace

void SetGetAPlotFrameHook(GetAPlotFrameProc proc) { gPlotFrameHook = proc; }

int16_t GetAPlotFrame(int16_t chartId, LargeRectRec* out)
{
    return gPlotFrameHook ? gPlotFrameHook(chartId, out) : 0;
}

int16_t IsItAChart(int16_t t)
{
    return t == 10 || t == 18 || t == 41 || t == 42 || t == 50 || t == 51;
}

void SetChartCopyServices(const ChartCopyServicesRec& services) { gCopyServices = services; }
const ChartCopyServicesRec& GetChartCopyServices() { return gCopyServices; }
