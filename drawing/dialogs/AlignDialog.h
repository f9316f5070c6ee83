// AlignDialog.h - the align dialog ('DLGI' 1097): how the selected elements line up with the bounds of the
// whole selection, at most one choice per axis (check boxes 6 to 11), or the same after snapping them to
// the grid (push button 5).
//
// | function    | status | built by |
// |-------------|--------|----------|
// | AlignDialog | built  |          |
//
// The alignment word: 0x01 left edges, 0x02 centred across, 0x04 right edges (check boxes 6, 11, 8);
// 0x08 top edges, 0x10 centred down, 0x20 bottom edges (7, 10, 9); 0x40 snap to the grid first.
#pragma once

#include "drawing/editor/ElementTables.h"

#include <cstdint>

constexpr int16_t kAlignDialog = 1097;

// The alignment word is the one AlignObjects takes (drawing/editor/ElementTables.h); the centring bits under
// the dialog's own names.
constexpr int16_t kAlignCentreAcross = kAlignCentreH;
constexpr int16_t kAlignCentreDown = kAlignCentreV;

// Runs the dialog with every box clear: the boxes' word after OK, with 0x40 added after item 5; 0 when
// cancelled or when the dialog cannot be opened. The current port is the same afterwards.
int16_t AlignDialog();
