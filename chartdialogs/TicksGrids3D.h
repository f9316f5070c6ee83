// TicksGrids3D.h - the ticks and grids dialog of a three-dimensional chart ('DLGI' 4009): for one axis, the
// ticks along its four tick lines (drawn or not, two tick options, the direction, the lengths), the grids
// it lays on the cube's walls and across the data, and, for axes that are not value axes, the tick spacing.
//
// | function                                                | status                                      |
// |---------------------------------------------------------|---------------------------------------------|
// | TicksGridsDialog3D (ChartOptionDialogs.h)               | built                                       |
// | InitTicksGridsDialog3D, SaveTicksGridsDialog3D,         | built; opened without a clicked tick, the   |
// | DisposeTicksGridsDialog3D, CheckForIdenticalTickFormats | dialog starts at the first line (the build  |
// |                                                         | keeps no record of the lines it drew)       |
//
// The per-line check boxes and the direction write into the format list on the click, for the line chosen
// in the tick-line pop-up (item 7) or for all four lines (item 5); OK and Show write the lengths, the grids
// and the spacing. Cancel puts the whole format list back.
#pragma once

#include "chartdialogs/TickLines3D.h"
#include "framework/dialogs/DialogData.h"

#include <cstdint>

constexpr int16_t kTicksGrids3DDialog = 4009;

int16_t InitTicksGridsDialog3D(DialogDataHandle dialog);
int16_t SaveTicksGridsDialog3D(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeTicksGridsDialog3D(DialogDataHandle dialog);
// *mask gets 1, 2 and 4 for the second, third and fourth record whose flags 0x1, 0x10 and 0x20 equal the
// first one's: 7 when the four lines are alike.
void CheckForIdenticalTickFormats(int16_t* mask, const Tick3DRec records[4]);
