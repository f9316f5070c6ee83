// TickCounters.h - the counters the axis dialogs share (tick interval, first tick, label interval, tick
// lengths) and the small diagram that previews tick directions and lengths while they are edited.
//
// | function                                                   | status                               |
// |------------------------------------------------------------|--------------------------------------|
// | SetCatPlacementCounter, InitLabelCounter,                  | built                                |
// | InitNTicksCounter, SaveNTicksCounter, InitNthTickCounter,  |                                      |
// | SaveNthTickCounter, InitTickLengthCounter, SaveTickLength, |                                      |
// | IncrementTickLengthCounter, TickLengthTextAdjust,          |                                      |
// | TickLengthCounterClick, TicksPopupClick, GetTickSelector   |                                      |
// | DrawTickLengthDiagram, DrawMajorTicks, DrawMinorTicks      | built                                |
//
// Tick directions (the direction pop-ups): 1 one side of the axis line (drawn upward), 2 the other side,
// 3 across, 4 none. Tick lengths are stored in 1/256 point and shown in whole points, 0 to 25; the diagram
// draws a point as a pixel.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "framework/dialogs/DialogData.h"

#include <cstdint>

extern int16_t gl_majorPopupNumber;
extern int16_t gl_minorPopupNumber;
extern int16_t gl_majorCounterNumber;
extern int16_t gl_minorCounterNumber;
extern int16_t gl_diagramNumber;
extern int16_t gl_axisType;   // AxisKind of the axis edited

// The diagram's geometry (pixels): what DrawTickLengthDiagram measured, and the tick positions DrawMajorTicks
// fills in.
struct TickDiagramRec {
    int16_t majorLength, minorLength, majorDirection, minorDirection;
    int16_t centre, right, left;
    int16_t rightTick, leftTick, middleTick;
};

void SetCatPlacementCounter(DialogDataHandle dialog, const double* value, const double* maximum,
                            const double* minimum, const double* step, int16_t item);
int16_t InitLabelCounter(DialogDataHandle dialog, const AxisRec* axis, int16_t item);
void InitNTicksCounter(DialogDataHandle dialog, int16_t item, const AxisRec* axis);
void SaveNTicksCounter(DialogDataHandle dialog, int16_t item, AxisRec* axis);
void InitNthTickCounter(DialogDataHandle dialog, int16_t item, const AxisRec* axis);
void SaveNthTickCounter(DialogDataHandle dialog, int16_t item, AxisRec* axis);
void InitTickLengthCounter(DialogDataHandle dialog, int32_t length, int16_t item);
// *length (1/256 point) from the counter in whole points; a counter the user did not edit leaves it alone.
int16_t SaveTickLength(DialogDataHandle dialog, int16_t item, int32_t* length);
int16_t IncrementTickLengthCounter(DialogDataHandle dialog, int16_t item, int16_t direction);
int16_t TickLengthTextAdjust(DialogDataHandle dialog, int16_t item);
int16_t TickLengthCounterClick(DialogDataHandle dialog, int16_t item, ClickRec* click);
int16_t TicksPopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click);
int16_t GetTickSelector();
int16_t DrawTickLengthDiagram(DialogDataHandle dialog, int16_t item, const Rect* area);
void DrawMajorTicks(TickDiagramRec* geometry);
void DrawMinorTicks(const TickDiagramRec* geometry);
