// SlideCommands.cpp - menu commands not built yet (see the header's status table).
#include "shell/SlideCommands.h"

int16_t SlideInSelected(MenuRef, uint32_t) { return 0; }
int16_t EditSlideDo(uint32_t) { return 0; }
int16_t RebuildChk(MenuRef, uint32_t) { return 0; }
int16_t RebuildSlideDo(uint32_t) { return 0; }
