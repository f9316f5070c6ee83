// MenuCommands.cpp - menu commands not built yet (see the header's status table).
#include "document/windows/MenuCommands.h"

int16_t GotoChartDataDo(uint32_t) { return 0; }
