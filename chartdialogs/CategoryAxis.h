// CategoryAxis.h - the category axis dialog ('DLGI' 4003) of one category axis of a flat chart: where it
// crosses its partner value axis (at the partner's minimum, maximum or a typed value, radios 9-11 and counter
// 12), which value axis it crosses when an overlay added one (pop-up 20), the label interval (6), data on
// axis (13), reverse order (14), the tick placement flag (15), and the axis length (18, 19) and offset
// (22, 23) with their units.
//
// | function                                                   | status |
// |------------------------------------------------------------|--------|
// | CategoryAxisDialog (ChartOptionDialogs.h)                  | built  |
// | InitAxisCategoryDialog, SaveAxisCategoryDialog,            | built  |
// | DisposeAxisCategoryDialog, CatPlacementValuesInit,         |        |
// | SaveCatPlacementValues, SaveLabelCounter,                  |        |
// | SaveAxisSelectionPopup, IncrementUnevenTimeUnits,          |        |
// | InitCatVerticalPlacementText, DisableDataOnAxis,           |        |
// | InitCategoryProcs and the click procedures                 |        |
//
// The crossing value lives in the partner's record: in its low end (breakStart) for a primary category axis,
// in its high end (breakEnd) for an added one; on a logarithmic partner it is a base-10 logarithm.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "framework/dialogs/DialogData.h"

#include <cstdint>

constexpr int16_t kCategoryAxisDialog = 4003;

int16_t InitAxisCategoryDialog(DialogDataHandle dialog);
int16_t SaveAxisCategoryDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeAxisCategoryDialog(DialogDataHandle dialog);
// Reads the category and partner records and sets items 9-12, 20 and 21 (initial at set-up, 0 after the
// crossed axis was changed); 0 on a read failure.
int16_t CatPlacementValuesInit(DialogDataHandle dialog, AxisRec* category, AxisRec* partner, int16_t initial,
                               int16_t* isExtra);
int16_t SaveCatPlacementValues(DialogDataHandle dialog, AxisRec* category, AxisRec* partner);
int16_t SaveLabelCounter(DialogDataHandle dialog, AxisRec* category);
int16_t SaveAxisSelectionPopup(DialogDataHandle dialog, AxisRec* category);
// Step procedure of counter 12 on a partner scaled in months, quarters, years, decades or centuries.
int16_t IncrementUnevenTimeUnits(DialogDataHandle dialog, int16_t item, int16_t direction);
// A date (seconds since 1904) moved by count calendar units (time units 6 months, 7 quarters, 8 years,
// 9 decades, 10 centuries; count truncated, at least 1) up (direction > 0) or down: the months carry whole
// into the years and the day of the month stays, or becomes the month's last when that is shorter; the
// time of day stays. A date moved past year 32767 or before year 1 answers plus or minus infinity (the
// caller clamps); another unit, or a date that is no number, answers the date itself.
double StepCalendarUnits(double seconds, int16_t unit, double count, int16_t direction);
