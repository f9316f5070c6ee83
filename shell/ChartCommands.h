// ChartCommands.h - menu commands of the new chart, change chart type, linked table chart.
//
// | function                                   | status                                   | built by          |
// |--------------------------------------------|------------------------------------------|-------------------|
// | PlotItemCheck, PlotItemFromMenu,           | built                                    |                   |
// | PlotItemDo                                 |                                          |                   |
// | ChartItemCheck, ChangeChartDo,             | least slice: the check answers 0 (the    | application shell |
// | LinkTableCheck, LinkTableDo                | item is disabled); the command does      | (change chart     |
// |                                            | nothing and answers 0                    | type, table chart)|
#pragma once

#include "toolbox/menus/Menus.h"

#include <cstdint>

// 'CHTN', 'CHTG' and 'CHTA' are possible with a data sheet, a drawing page or a text sheet in front, no
// data append running and no chart being made from the menu; 'CHTA' (through the chart advisor) also needs
// a front sheet that is not a drawing page. Also the new-chart button's and toolbar item's check.
int16_t PlotItemCheck(MenuRef menu, uint32_t command);
// 'CHTA' makes the chart through the advisor, 'CHTG' through the gallery, each with the preference set for
// the call only; 'CHTN' as the preference says.
int16_t PlotItemFromMenu(uint32_t command);
// Makes a new chart of the selection (NewChart with the command); with a drawing page in front the chart
// lands on it. 1.
int16_t PlotItemDo(uint32_t command);
int16_t ChartItemCheck(MenuRef menu, uint32_t command);
int16_t ChangeChartDo(uint32_t command);
int16_t LinkTableCheck(MenuRef menu, uint32_t command);
int16_t LinkTableDo(uint32_t command);
