// TicksGrids.h - the ticks and grids dialog ('DLGI' 4037) of one axis of a flat chart: the direction of its
// major and minor ticks (pop-ups 5 and 6) and their lengths (counters 8 and 9, previewed in diagram 10),
// whether major and minor grid lines are drawn (12, 13), and for category and series axes the tick interval
// (16), the first tick (19) and the automatic interval (21).
//
// | function                                                  | status                                |
// |-----------------------------------------------------------|---------------------------------------|
// | ValueTicksGridsDialog (ChartOptionDialogs.h)              | built                                 |
// | InitValueTicksGridsDialog, SaveValueTicksGridsDialog,     |                                       |
// | DisposeValueTickGridsDialog, ValueTickPlacementMenuInit,  |                                       |
// | the grid and tick record procedures, the item procedures  |                                       |
//
// Records, all keyed by the axis number: the axis (-2), grids (-3 major, -4 minor), ticks (-5, -6) and the
// tick lengths (-62). A tick record's flag word is written whole from a direction chosen: one side 6, the
// other side 5, across 7, none 4 (a direction left as it was keeps the word). The direction menu (91) and
// its two pop-ups show tick samples (InstallTicksMenu, TickLines3D.h).
#pragma once

#include "framework/dialogs/DialogData.h"

#include <cstdint>

constexpr int16_t kTicksGridsDialog = 4037;

int16_t InitValueTicksGridsDialog(DialogDataHandle dialog);
int16_t SaveValueTicksGridsDialog(DialogDataHandle dialog, int16_t item, Handle snapshot);
void DisposeValueTickGridsDialog(DialogDataHandle dialog);
int16_t ValueTickPlacementMenuInit(DialogDataHandle dialog);
int16_t InitValueGridSettings(DialogDataHandle dialog, int16_t part, int16_t item, int16_t second);
int16_t SaveValueGridSettings(DialogDataHandle dialog, int16_t part, int16_t item, int16_t second);
int16_t InitValueTicksValues(DialogDataHandle dialog, int16_t part, int16_t item);
int16_t SaveValueTicksValues(DialogDataHandle dialog, int16_t part, int16_t item);
