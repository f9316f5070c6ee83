// MenuCommands.h - menu commands of the documents and the data-sheet window.
//
// | function                                   | status                                   | built by          |
// |--------------------------------------------|------------------------------------------|-------------------|
// | every function below                       | least slice: the check answers 0 (the    | documents and the |
// |                                            | item is disabled); the command does      |                   |
// |                                            | nothing and answers 0                    |                   |
//
// Built by: documents and the data-sheet window.
#pragma once

#include "toolbox/menus/Menus.h"

#include <cstdint>

int16_t ShowSheetLabelsCheck(MenuRef menu, uint32_t command);
int16_t ToggleShowSheetLabels(uint32_t command);

// The kinds of sheet the sheet submenus make and pick (their own numbering).
enum class NewSheetKind : int16_t { kData = 1, kDrawing = 3, kLayout = 5 };
// A new sheet of the kind in the current document. Least slice: none is made, 0.
int16_t ChooseNewSheet(NewSheetKind kind);
// Shows the sheet at position (from 1, in the order of the sheet pop-ups; 0 shows nothing). Least slice:
// nothing is shown, 0.
int16_t PickSheet(NewSheetKind kind, int16_t position);
