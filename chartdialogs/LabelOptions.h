// LabelOptions.h - the axis label options dialog ('DLGI' 4034): on which side of an axis of a flat chart its
// tick labels and its title stand (start, end or automatic), whether they show, how they are turned, and the
// title's text. It edits the axis's label info record (part -98) and its title record (part -42), both
// keyed by the axis number.
//
// | function                                           | status |
// |----------------------------------------------------|--------|
// | LabelOptionsDialog (ChartOptionDialogs.h)          | built  |
// | InitLabelOptionsDialog, SaveLabelOptionsDialog,    | built  |
// | DisposeLabelOptionsDialog, the item procedures     |        |
//
// Items: 5-7 the labels' side (start, end, automatic), 8 their rotation (menu 98: four right angles,
// automatic, another angle given in counter 17), 16 labels shown; 10-12, 13, 19 and 18 the same for the
// title, 15 its text. Rotations as stored: 1-4 the right angles, 5 automatic, 6 hidden, 100 + a degrees.
#pragma once

#include "framework/dialogs/DialogData.h"

#include <cstdint>

constexpr int16_t kLabelOptionsDialog = 4034;

int16_t InitLabelOptionsDialog(DialogDataHandle dialog);
int16_t SaveLabelOptionsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeLabelOptionsDialog(DialogDataHandle dialog);
