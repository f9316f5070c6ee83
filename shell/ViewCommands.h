// ViewCommands.h - menu commands of the view commands.
//
// | function                                   | status                                   | built by          |
// |--------------------------------------------|------------------------------------------|-------------------|
// | every function below                       | least slice: the check answers 0 (the    | application shell |
// |                                            | item is disabled); the command does      |                   |
// |                                            | nothing and answers 0                    |                   |
//
// Built by: application shell (view commands).
#pragma once

#include "toolbox/menus/Menus.h"

#include <cstdint>

int16_t OpenLibraryCheck(MenuRef menu, uint32_t command);
int16_t OpenLibraryDo(uint32_t command);
int16_t NewDataSheetDo(uint32_t command);
int16_t NewChartSheetDo(uint32_t command);
int16_t ViewMenuSorter(uint32_t command);
int16_t ScaleViewCommandCheck(MenuRef menu, uint32_t command);
int16_t DoScaleView(uint32_t command);
int16_t ViewMenuGoToCheck(MenuRef menu, uint32_t command);
int16_t ViewMenuGoTo(uint32_t command);
int16_t ViewMenuChangeGroupCheck(MenuRef menu, uint32_t command);
int16_t ViewMenuChangeGroup(uint32_t command);
int16_t ViewMenuChangeSheetCheck(MenuRef menu, uint32_t command);
int16_t ViewMenuChangeSheet(uint32_t command);
