// MenuCommands.h - menu commands of the document windows, templates and libraries.
//
// | function                                   | status                                   | built by          |
// |--------------------------------------------|------------------------------------------|-------------------|
// | every function below but RulerDo and the   | least slice: the check answers 0 (the    | document windows, |
// | Go to Chart Data functions                 | item is disabled); the command does      |                   |
// |                                            | nothing and answers 0                    |                   |
// | RulerDo (Rulers.cpp)                       | built                                    |                   |
// | GotoChartData, GotoChartDataDo,            | built                                    |                   |
// | GotoChartDataCheck, GotoChartDataItemCheck |                                          |                   |
//
// Built by: document windows, templates and libraries.
#pragma once

#include "toolbox/menus/Menus.h"

#include <cstdint>

int16_t TemplateMenuDo(uint32_t command);
int16_t TemplateMenuCheck(MenuRef menu, uint32_t command);
int16_t EditBackgroundCheck(MenuRef menu, uint32_t command);
int16_t EditBackgroundDo(uint32_t command);
// The Rulers command: the rulers and grids dialog on the current document window's ruler record; on OK the
// record is stored, the rulers shown or hidden by it and the status box's units refreshed. 1 when confirmed,
// else 0 (also without a document window).
int16_t RulerDo(uint32_t command);
// Go to Chart Data: the data sheet of the current document window's selected chart is shown with the cells
// behind the chart's selected parts selected (all of the chart's cells when no part is selected); the
// append it starts is over at once. 1. The check: a current document window that is a drawing page, with a
// selected chart and no data append running.
int16_t GotoChartData();
int16_t GotoChartDataDo(uint32_t command);
int16_t GotoChartDataCheck();
int16_t GotoChartDataItemCheck(MenuRef menu, uint32_t command);   // the command table's check

// Item item of a layout menu (kind 5) of count items. Least slice: nothing is done, 0.
int16_t TemplateMenuGoTo(int16_t kind, int16_t item, int16_t count);
