// ItemChecks.h - the enable check of the text-size commands, which the document window's size button
// shares with the menus.
//
// | function      | status                                 | built by                        |
// |---------------|----------------------------------------|---------------------------------|
// | SizeItemCheck | least slice: 0 (the item is disabled)  | the application shell (menus)   |
//
// The other checks the scroll-area buttons share live with their commands: shell/DataMenus.h,
// shell/ChartCommands.h, shell/EditCommands.h, shell/ImportCommand.h and shell/ViewCommands.h.
#pragma once

#include "toolbox/menus/Menus.h"

#include <cstdint>

int16_t SizeItemCheck(MenuRef menu, uint32_t command);
