// MenuCommands.h - menu commands of the chart objects and chart creation.
//
// | function                                   | status                                   | built by          |
// |--------------------------------------------|------------------------------------------|-------------------|
// | every function below                       | least slice: the check answers 0 (the    | chart objects and |
// |                                            | item is disabled); the command does      |                   |
// |                                            | nothing and answers 0                    |                   |
//
// Built by: chart objects and chart creation.
#pragma once

#include "toolbox/menus/Menus.h"

#include <cstdint>

int16_t SpecialHCheck(MenuRef menu, uint32_t command);
int16_t MultiMenuDo(uint32_t command);
