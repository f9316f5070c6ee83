// ImportCommand.cpp - menu commands not built yet (see the header's status table).
#include "shell/ImportCommand.h"

int16_t ImportItemCheck(MenuRef, uint32_t) { return 0; }
int16_t NSImportItemDo(uint32_t) { return 0; }
