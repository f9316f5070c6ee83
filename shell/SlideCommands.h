// SlideCommands.h - menu commands of the slide and sorter commands.
//
// | function                                   | status                                   | built by          |
// |--------------------------------------------|------------------------------------------|-------------------|
// | every function below                       | least slice: the check answers 0 (the    | application shell |
// |                                            | item is disabled); the command does      |                   |
// |                                            | nothing and answers 0                    |                   |
//
// Built by: application shell (slide and sorter commands).
#pragma once

#include "toolbox/menus/Menus.h"

#include <cstdint>

int16_t SlideInSelected(MenuRef menu, uint32_t command);
int16_t EditSlideDo(uint32_t command);
int16_t RebuildChk(MenuRef menu, uint32_t command);
int16_t RebuildSlideDo(uint32_t command);
