// ItemChecks.cpp - the text-size check not built yet (see the header's status table).
#include "shell/ItemChecks.h"

int16_t SizeItemCheck(MenuRef, uint32_t) { return 0; }
