// ChartServices.h - what the drawing core needs of the chart objects layer: the chart id being built, the
// plot frame of a chart, and which element types are charts. The chart layer installs its plot-frame
// lookup; until then no chart has a plot frame.
#pragma once

#include "drawing/LargeCoords.h"

extern int16_t justMadeChartID;

using GetAPlotFrameProc = int16_t (*)(int16_t chartId, LargeRectRec* out);
void SetGetAPlotFrameHook(GetAPlotFrameProc proc);
int16_t GetAPlotFrame(int16_t chartId, LargeRectRec* out);   // 1 and the frame, or 0

int16_t IsItAChart(int16_t elementType);   // 10, 18, 41, 42, 50, 51
