// ErrorBarsOptions.h - the error bars dialog ('DLGI' 4033): what an error bar measures (none, a percentage
// of the point's value, the standard error, standard deviations, a constant, or amounts of a sheet column:
// radios 5, 6, 9, 10, 13, 15 with counters 7, 11, 14 and column pop-up 16), for all series (21) or one
// series (22, pop-up 23) as an exception, in the X (18) or Y (19) direction of a chart of value pairs, on
// both sides or one (pop-up 25, menu 88), with caps of a length (30) in a unit (29, menu 72).
//
// | function                                                   | status |
// |------------------------------------------------------------|--------|
// | ErrorBarsDialog (ChartOptionDialogs.h)                     | built  |
// | InitErrorBarsDialog, SaveErrorBarsDialog,                  | built  |
// | DisposeErrorBarsDialog, InitErrorBarDialogValues,          |        |
// | UpdateErrorBarDialogValues, UpdateCombo, SaveErrorBarsFlag,|        |
// | ErrorBarCapLengthToCounterValues and the item procedures   |        |
//
// Records: the all-series settings (-115, keyed by the axis) and a series' exception (-110, keyed by minus
// the axis, then the series; written under the axis and its partner 1-2 or 3-4). The groups a type radio
// enables (its counter or pop-up), the column group (15, 16: no columns on the sheet) and the direction
// pair (18, 19: not a chart of value pairs) are enabled and disabled item by item.
#pragma once

#include "chart/engine/ChartRecords.h"
#include "framework/dialogs/DialogData.h"

#include <cstdint>

constexpr int16_t kErrorBarsDialog = 4033;

int16_t InitErrorBarsDialog(DialogDataHandle dialog);
int16_t SaveErrorBarsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeErrorBarsDialog(DialogDataHandle dialog);
int16_t InitErrorBarDialogValues(DialogDataHandle dialog, int16_t* series);
int16_t UpdateErrorBarDialogValues(DialogDataHandle dialog, int16_t* series, int16_t takeDirection);
int16_t UpdateCombo(DialogDataHandle dialog, int16_t value, int16_t series);
void SaveErrorBarsFlag();
// The cap length counter's value, range and step for a length (1/256 point) in the units code.
int16_t ErrorBarCapLengthToCounterValues(int16_t units, double length, double* value, double* maximum,
                                         double* minimum, double* step);
