// MenuCommands.h - menu commands of the document windows, templates and libraries.
//
// | function                                   | status                                   | built by          |
// |--------------------------------------------|------------------------------------------|-------------------|
// | every function below                       | least slice: the check answers 0 (the    | document windows, |
// |                                            | item is disabled); the command does      |                   |
// |                                            | nothing and answers 0                    |                   |
//
// Built by: document windows, templates and libraries.
#pragma once

#include "toolbox/menus/Menus.h"

#include <cstdint>

int16_t TemplateMenuDo(uint32_t command);
int16_t TemplateMenuCheck(MenuRef menu, uint32_t command);
int16_t EditBackgroundCheck(MenuRef menu, uint32_t command);
int16_t EditBackgroundDo(uint32_t command);
int16_t RulerDo(uint32_t command);
int16_t GotoChartDataDo(uint32_t command);

// Item item of a layout menu (kind 5) of count items. Least slice: nothing is done, 0.
int16_t TemplateMenuGoTo(int16_t kind, int16_t item, int16_t count);
