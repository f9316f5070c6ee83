// ViewCommands.cpp - menu commands not built yet (see the header's status table).
#include "shell/ViewCommands.h"

int16_t OpenLibraryCheck(MenuRef, uint32_t) { return 0; }
int16_t OpenLibraryDo(uint32_t) { return 0; }
int16_t NewDataSheetDo(uint32_t) { return 0; }
int16_t NewChartSheetDo(uint32_t) { return 0; }
int16_t ViewMenuSorter(uint32_t) { return 0; }
int16_t ScaleViewCommandCheck(MenuRef, uint32_t) { return 0; }
int16_t DoScaleView(uint32_t) { return 0; }
int16_t ViewMenuGoToCheck(MenuRef, uint32_t) { return 0; }
int16_t ViewMenuGoTo(uint32_t) { return 0; }
int16_t ViewMenuChangeGroupCheck(MenuRef, uint32_t) { return 0; }
int16_t ViewMenuChangeGroup(uint32_t) { return 0; }
int16_t ViewMenuChangeSheetCheck(MenuRef, uint32_t) { return 0; }
int16_t ViewMenuChangeSheet(uint32_t) { return 0; }
