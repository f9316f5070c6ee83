// MenuCommands.h - menu commands of the drawing editor.
//
// | function                                   | status                                   | built by          |
// |--------------------------------------------|------------------------------------------|-------------------|
// | every function below                       | least slice: the check answers 0 (the    | drawing editor    |
// |                                            | item is disabled); the command does      |                   |
// |                                            | nothing and answers 0                    |                   |
//
// Built by: drawing editor.
#pragma once

#include "toolbox/menus/Menus.h"

#include <cstdint>

int16_t PastePictoCheck(MenuRef menu, uint32_t command);
int16_t PastePictoDo(uint32_t command);
int16_t PictoCheck(MenuRef menu, uint32_t command);
int16_t PictoDo(uint32_t command);
int16_t ColorEditor(uint32_t command);
