// MenuCommands.cpp - menu commands not built yet (see the header's status table).
#include "chart/objects/MenuCommands.h"

int16_t SpecialHCheck(MenuRef, uint32_t) { return 0; }
int16_t MultiMenuDo(uint32_t) { return 0; }
