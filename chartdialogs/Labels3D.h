// Labels3D.h - the labels dialog of a three-dimensional chart ('DLGI' 4027): for one axis, the tick labels
// and the axis title along each of its four tick lines: shown or not, automatic or entered rotation, twist
// about the line, and the title's text. Every edit reaches the format list at once, for the line chosen in
// the tick-line pop-up (item 9) or for all four lines (item 7); OK only closes, Cancel puts the whole format
// list back.
//
// | function                                                | status                                      |
// |---------------------------------------------------------|---------------------------------------------|
// | Labels3DDialog (ChartOptionDialogs.h)                   | built                                       |
// | Init3DLabelsDialog, Save3dLabelsDialog,                 | built; opened without a clicked label, the  |
// | Dispose3dLabelsDialog                                   | dialog starts at the first line (the build  |
// |                                                         | keeps no record of the lines it drew)       |
//
// With the chart's axis titles linked to cells the title comes from its cell, the dialog always works on the
// four lines, and a title typed goes to the chosen line, to every line without a title, and to the cell.
#pragma once

#include "framework/dialogs/DialogData.h"

#include <cstdint>

constexpr int16_t kLabels3DDialog = 4027;

int16_t Init3DLabelsDialog(DialogDataHandle dialog);
int16_t Save3dLabelsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void Dispose3dLabelsDialog(DialogDataHandle dialog);
