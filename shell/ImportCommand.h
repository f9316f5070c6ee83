// ImportCommand.h - menu commands of the import command.
//
// | function                                   | status                                   | built by          |
// |--------------------------------------------|------------------------------------------|-------------------|
// | every function below                       | least slice: the check answers 0 (the    | application shell |
// |                                            | item is disabled); the command does      |                   |
// |                                            | nothing and answers 0                    |                   |
//
// Built by: application shell (import command).
#pragma once

#include "toolbox/menus/Menus.h"

#include <cstdint>

int16_t ImportItemCheck(MenuRef menu, uint32_t command);
int16_t NSImportItemDo(uint32_t command);
