// MenuCommands.h - menu commands of the documents and the data-sheet window.
//
// | function                                   | status                                   | built by          |
// |--------------------------------------------|------------------------------------------|-------------------|
// | ShowSheetLabelsCheck, ToggleShowSheetLabels| built                                    |                   |
// | ChooseNewSheet, PickSheet (sheet submenus) | built (the sheet pop-ups' routines)      |                   |
//
#pragma once

#include "toolbox/menus/Menus.h"

#include <cstdint>

// 'LBLV': enabled in a data window, its item checked while the sheets' labels come from their title row and
// column (notebook option 0x10).
int16_t ShowSheetLabelsCheck(MenuRef menu, uint32_t command);
// Switches between letters and numbers and the titles as labels, and lays the window out again: 1.
int16_t ToggleShowSheetLabels(uint32_t command);

// The kinds of sheet the sheet submenus make and pick (their own numbering).
enum class NewSheetKind : int16_t { kData = 1, kDrawing = 3, kLayout = 5 };
// A new sheet of the kind in the current document, shown: 1 when made.
int16_t ChooseNewSheet(NewSheetKind kind);
// Shows the sheet at position (from 1, in the order of the sheet pop-ups; 0 shows nothing): 1 when a
// position was given.
int16_t PickSheet(NewSheetKind kind, int16_t position);
