// SaveCommands.cpp - saving documents (see the header's status table).
#include "shell/SaveCommands.h"

int16_t SaveItemCheck(MenuRef, uint32_t) { return 0; }
int16_t SaveItemDo(uint32_t) { return 0; }
int16_t SaveAsItemDo(uint32_t) { return 0; }
