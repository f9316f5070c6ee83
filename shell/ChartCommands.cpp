// ChartCommands.cpp - menu commands not built yet (see the header's status table).
#include "shell/ChartCommands.h"

int16_t PlotItemCheck(MenuRef, uint32_t) { return 0; }
int16_t PlotItemFromMenu(uint32_t) { return 0; }
int16_t ChartItemCheck(MenuRef, uint32_t) { return 0; }
int16_t ChangeChartDo(uint32_t) { return 0; }
int16_t LinkTableCheck(MenuRef, uint32_t) { return 0; }
int16_t LinkTableDo(uint32_t) { return 0; }
