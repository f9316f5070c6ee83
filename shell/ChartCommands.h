// ChartCommands.h - menu commands of the new chart, change chart type, linked table chart.
//
// | function                                   | status                                   | built by          |
// |--------------------------------------------|------------------------------------------|-------------------|
// | PlotItemCheck                              | built                                    |                   |
// | every other function below                 | least slice: the check answers 0 (the    | application shell |
// |                                            | item is disabled); the command does      |                   |
// |                                            | nothing and answers 0                    |                   |
//
// Built by: application shell (new chart, change chart type, linked table chart).
#pragma once

#include "toolbox/menus/Menus.h"

#include <cstdint>

int16_t PlotItemCheck(MenuRef menu, uint32_t command);
int16_t PlotItemFromMenu(uint32_t command);
int16_t ChartItemCheck(MenuRef menu, uint32_t command);
int16_t ChangeChartDo(uint32_t command);
int16_t LinkTableCheck(MenuRef menu, uint32_t command);
int16_t LinkTableDo(uint32_t command);
