// ValueAxis.h - the value axis scaling dialog ('DLGI' 4000) of one value axis: its minimum, maximum, major
// step and minor divisions (counters 7, 10, 13, 16, each with an automatic box 8, 11, 14, 17, and all
// automatic 22); linear, logarithmic or time scale (19-21) with the time units of the steps (23, 24, menu
// 90); whether the automatic range includes zero (26, 27); range scale (28); reverse order (31); and the
// buttons of the nested placement (29) and axis break (30) dialogs.
//
// | function                                                   | status                               |
// |------------------------------------------------------------|--------------------------------------|
// | ValueAxisDialog (ChartOptionDialogs.h)                     | built                                |
// | InitAxisValuesDialog, SaveAxisValuesDialog,                | built                                |
// | DisposeAxisValuesDialog, InitAxisDlgValues,                |                                      |
// | UpdateAutoAxisValues, UpdateAxisFormat, ScaleChange,       |                                      |
// | CheckAxisIntersection, CheckAxisValues, FindFirstManualItem,|                                     |
// | LinearOrLogIncrement, AlphaOmegaIncrement,                 |                                      |
// | MajorArrowIncrement, AdjustCounterRange, the click         |                                      |
// | procedures, TimeUpdate, NoTimeUpdate                       |                                      |
//
// Records: the axis (-2, keyed by gl_currentOrientation). Its ends (alpha, omega), major step and crossing
// values are base-10 logarithms on a logarithmic axis, seconds since 1904 on a time scale; the manual
// ends are kept in unreversedAlpha and unreversedOmega; the crossing values of the axes crossing this one
// are its low end (breakStart, the primary axis) and high end (breakEnd, the added axis).
#pragma once

#include "chart/engine/ChartRecords.h"
#include "framework/dialogs/DialogData.h"

#include <cstdint>

constexpr int16_t kValueAxisDialog = 4000;
constexpr int16_t kTimeUnitsMenu = 90;

extern DialogDataHandle theDialogSpecCopy;   // the open value axis dialog, for the nested dialogs
extern double current_increment;            // the step of the minimum and maximum counters, linear scale

int16_t InitAxisValuesDialog(DialogDataHandle dialog);
int16_t SaveAxisValuesDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeAxisValuesDialog(DialogDataHandle dialog);
int16_t InitAxisDlgValues(DialogDataHandle dialog);
int16_t UpdateAutoAxisValues(DialogDataHandle dialog);
// Reads the dialog into *axis (read fresh first) and checks it (validate): 1 when it holds a valid record.
int16_t UpdateAxisFormat(DialogDataHandle dialog, AxisRec* axis, int16_t validate);
int16_t ScaleChange(DialogDataHandle dialog, AxisRec* axis, int16_t rescale, int16_t fromLog);
// UpdateAxisFormat telling a failed read or write of the format list (*storeFailed) from values refused.
int16_t ReadDialogIntoAxis(DialogDataHandle dialog, AxisRec* axis, int16_t validate, bool* storeFailed);
// 1, or 0 when the crossing axis could not be written back.
int16_t CheckAxisIntersection(AxisRec* axis, AxisRec* cross, int16_t added);
int16_t CheckAxisValues(DialogDataHandle dialog, AxisRec* axis);
// CheckAxisValues telling a failed write of the scaled axis (*storeFailed, no alert) from values refused.
int16_t CheckAndScale(DialogDataHandle dialog, AxisRec* axis, bool* storeFailed);
int16_t FindFirstManualItem(DialogDataHandle dialog);
int16_t LinearOrLogIncrement(DialogDataHandle dialog, int16_t item, int16_t direction);
int16_t AlphaOmegaIncrement(DialogDataHandle dialog, int16_t item, int16_t direction);
int16_t MajorArrowIncrement(DialogDataHandle dialog, int16_t item, int16_t direction);
void AdjustCounterRange(DialogDataHandle dialog, int16_t item);
// The step of counters 7 and 10 on a linear scale for a range r (the power of ten that r needs).
double IncrementForRange(double r);
