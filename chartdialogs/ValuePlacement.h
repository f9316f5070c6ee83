// ValuePlacement.h - the value placement dialog ('DLGI' 4002), opened over the value axis dialog of a flat
// chart: where the axis crosses the perpendicular axis (at its start, its end or a typed value: radios 5-7,
// counter 8), which perpendicular axis it crosses when an overlay added one (pop-up 12), and the axis
// length (10, 11) and offset (14, 15) with their units; and the two services that read the value axis
// dialog's range while it is open.
//
// | function                                                   | status |
// |------------------------------------------------------------|--------|
// | ValuePlacementDialog, InitValuePlacementDialog,            | built  |
// | SaveValuePlacementDialog, DisposeValuePlacementDialog,     |        |
// | PlacementValuesInit, SavePlacementValues,                  |        |
// | SaveVAxisSelectionPopup, GetAxisRange, SaveAlphaOmegaValue |        |
//
// The crossing value of the axis is kept in the crossed axis's record: its low end (breakStart) when the
// axis is the chart's own (gl_currentAxis 1), its high end (breakEnd) when it is the added one.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "core/DocList.h"
#include "framework/dialogs/DialogData.h"

#include <cstdint>

constexpr int16_t kValuePlacementDialog = 4002;

// 1 when the dialog changed the chart, 2 while a Show is standing, else 0.
int16_t ValuePlacementDialog(int16_t orientation, int16_t axis, int16_t level, DocWindow window);
int16_t InitValuePlacementDialog(DialogDataHandle dialog);
int16_t SaveValuePlacementDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeValuePlacementDialog(DialogDataHandle dialog);
int16_t PlacementValuesInit(DialogDataHandle dialog, AxisRec* current, int16_t* valueCrossed, int16_t first,
                            int16_t* addedExists);
// Writes the crossing: 1, or 0 when a record could not be read or written or the typed value lies outside
// the crossed axis (error shown, counter selected). WritePlacement tells the first two (*storeFailed).
int16_t SavePlacementValues(DialogDataHandle dialog);
int16_t WritePlacement(DialogDataHandle dialog, bool* storeFailed);
// Flag 0x2000000 from item 12: 1, or 0 when the record could not be read or written.
int16_t SaveVAxisSelectionPopup(DialogDataHandle dialog);
// The open value axis dialog's minimum and maximum into *axis; false when it is not open or a counter is
// invalid (nothing copied then).
bool GetAxisRange(AxisRec* axis);
// Counter item of dialog (7 the minimum, else the maximum) into the record's end and manual end, as a
// base-10 logarithm on a logarithmic axis (an untouched counter keeps the stored logarithm it shows).
bool SaveAlphaOmegaValue(DialogDataHandle dialog, AxisRec* axis, int16_t item);
