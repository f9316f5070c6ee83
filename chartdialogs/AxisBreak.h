// AxisBreak.h - the axis break dialog ('DLGI' 8010) of one value axis: whether the axis is broken (5),
// where (begin 6, end 7), how the part beyond the break is ticked (interval 8 and divisions 19, each with an
// automatic box 18, 20), where the gap lies (9, percent of the axis length), how wide it is (10, 11) and
// which mark of what size shows it (12 menu 148; 13, 14).
//
// | function                                                   | status |
// |------------------------------------------------------------|--------|
// | AxisBreakDialog (ChartOptionDialogs.h)                     | built  |
// | InitAxisBreakDialog, SaveAxisBreakDialog,                  | built  |
// | DisposeAxisBreakDialog, AxisBreakLengthToCounterValues,    |        |
// | the counter set-ups and the item procedures                |        |
//
// Records: the axis (-2) and its break (-318), both keyed by the axis. Begin and end are data values (not
// logarithms); the gap and the mark size are 1/256 point, shown in their own units.
#pragma once

#include "framework/dialogs/DialogData.h"

#include <cstdint>

constexpr int16_t kAxisBreakDialog = 8010;
constexpr int16_t kBreakMarkMenu = 148;

int16_t InitAxisBreakDialog(DialogDataHandle dialog);
int16_t SaveAxisBreakDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeAxisBreakDialog(DialogDataHandle dialog);
int16_t AxisBreakLengthToCounterValues(int16_t units, double length, double* value, double* maximum,
                                       double* minimum, double* step);
