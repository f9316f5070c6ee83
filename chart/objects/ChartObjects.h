// ChartObjects.h - what the drawing core needs of the chart objects layer: the chart id being built, the
// plot frame of a chart, and which element types are charts. The chart layer installs its plot-frame
// lookup; until then no chart has a plot frame.
#pragma once

#include "drawing/core/LargeCoords.h"

extern int16_t justMadeChartID;

using GetAPlotFrameProc = int16_t (*)(int16_t chartId, LargeRectRec* out);
void SetGetAPlotFrameHook(GetAPlotFrameProc proc);
int16_t GetAPlotFrame(int16_t chartId, LargeRectRec* out);   // 1 and the frame, or 0

int16_t IsItAChart(int16_t elementType);   // 10, 18, 41, 42, 50, 51

#pragma pack(push, 2)

// One chart of the document's chart list (a BS sparse list keyed by chart id).
struct ChartListRec {
    Handle formatList;       //  0
    LargeRectRec plotFrame;  //  4
    Handle dataTypeList;     // 20
};
static_assert(sizeof(ChartListRec) == 24);

// Where a chart lives, kept in the document's info list under its chart id.
struct ChartDataRec {
    int16_t chartType;       //  0
    uint32_t generalFlags;   //  2
    int16_t chartId;         //  6
    int16_t ownerChartId;    //  8 the chart whose sub-chart this is; 0 for a chart of its own
    int16_t drawingId;       // 10
    int16_t sheetId;         // 12
    ChartListRec chartList;  // 14
    Handle elementTable;     // 38
    int32_t elementIndex;    // 42
    Handle partsTable;       // 46
    int32_t gatherOffset;    // 50
};
static_assert(sizeof(ChartDataRec) == 54);

#pragma pack(pop)

constexpr int16_t kChartTypeQCVariable = 56;

// The chart objects layer and the info list answer these for the current document. A null entry answers
// "none" (null handle, null record) or failure.
struct ChartCopyServicesRec {
    Handle (*GetGatherList)();
    int16_t (*GetNewChart)(int16_t* chartId);                 // 1 when the new chart's entry was added
    int16_t (*NewGatherItem)(Handle gatherList, int16_t key);  // 1 on success
    Handle (*GetChartList)();
    ChartDataRec* (*GetChartDataPtr)(int16_t chartId);
    int32_t (*GetChartData)(int16_t chartId, ChartDataRec* out);   // 0 when absent
    OSErr (*AddChartData)(const ChartDataRec* record);
    OSErr (*UpdateMultiChartFormat)(ChartDataRec* record, int16_t* chartIds, int16_t* count);
};
void SetChartCopyServices(const ChartCopyServicesRec& services);
const ChartCopyServicesRec& GetChartCopyServices();
