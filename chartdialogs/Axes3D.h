// Axes3D.h - the axis dialogs of three-dimensional charts: the placement dialog ('DLGI' 4004) opened over the
// value axis dialog, which sets the value at which the axis is placed (counter 5) and its length (units 7,
// counter 8); and the category or series axis dialog ('DLGI' 4006): label skip (6), data on axis (9),
// reverse order (10) and the axis length (units 12, counter 13).
//
// | function                                                   | status |
// |------------------------------------------------------------|--------|
// | CategorySeriesAxis3DDialog (ChartOptionDialogs.h)          | built  |
// | Value3DPlacementDialog, Init3DValuePlacementDialog,        | built  |
// | Save3DValuePlacementDialog, Init3DCategoryAxisDialog,      |        |
// | Save3DCategoryAxisDialog, Set3DPlacementCounter, IsItLog   |        |
//
// The placement point is the three-dimensional options' (part 55) first point: one coordinate per axis in
// that axis's data units (a base-10 logarithm on a logarithmic axis). Scatter and surface types (16, 23, 25,
// 29) place axis 1 by the X coordinate and axis 3 by Y; the others axis 3 by X and axis 1 by Y; any other
// axis by Z.
#pragma once

#include "core/DocList.h"
#include "framework/dialogs/DialogData.h"

#include <cstdint>

constexpr int16_t kValue3DPlacementDialog = 4004;
constexpr int16_t kCategoryAxis3DDialog = 4006;

// 1 when the dialog changed the chart, 2 while a Show is standing, else 0.
int16_t Value3DPlacementDialog(int16_t orientation, int16_t axis, int16_t level, DocWindow window);
int16_t Init3DValuePlacementDialog(DialogDataHandle dialog);
int16_t Save3DValuePlacementDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
int16_t Init3DCategoryAxisDialog(DialogDataHandle dialog);
int16_t Save3DCategoryAxisDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
// The placement counter for value (a coordinate as stored; shown as its power of ten on a logarithmic axis).
int16_t Set3DPlacementCounter(double* value, int16_t item, DialogDataHandle dialog);
// *isLog = the axis's logarithmic flag; 0 when the axis record cannot be read.
int16_t IsItLog(int16_t* isLog);
