// MenuCommands.cpp - menu commands not built yet (see the header's status table).
#include "document/windows/MenuCommands.h"

int16_t TemplateMenuDo(uint32_t) { return 0; }
int16_t TemplateMenuCheck(MenuRef, uint32_t) { return 0; }
int16_t EditBackgroundCheck(MenuRef, uint32_t) { return 0; }
int16_t EditBackgroundDo(uint32_t) { return 0; }
int16_t GotoChartDataDo(uint32_t) { return 0; }
int16_t TemplateMenuGoTo(int16_t, int16_t, int16_t) { return 0; }
