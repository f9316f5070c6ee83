// ViewCommands.h - menu commands of the view commands.
//
// | function                                   | status                                   | built by          |
// |--------------------------------------------|------------------------------------------|-------------------|
// | OpenLibraryCheck, ScaleItemDo,             | built                                    |                   |
// | ScaleItemCheck, MenuScales                 |                                          |                   |
// | every other function below                 | least slice: the check answers 0 (the    | application shell |
// |                                            | item is disabled); the command does      |                   |
// |                                            | nothing and answers 0                    |                   |
//
// Built by: application shell (view commands).
#pragma once

#include "toolbox/menus/Menus.h"

#include <cstdint>

int16_t OpenLibraryCheck(MenuRef menu, uint32_t command);
// The zoom pop-up (menu 73) of a document window's scroll area: its items 1 to 7 are the scales of
// MenuScales, item 8 every other scale (ScaleItemDo fits the window to its view for it).
extern const int32_t MenuScales[8];
// Applies item to the current document window when it zooms (a drawing, background, layout or slide
// window): 1.
int16_t ScaleItemDo(int16_t item);
// The item of the current window's scale, marked alone in menu 73; 0 when no window zooms or the menu is
// not loaded.
int16_t ScaleItemCheck(MenuRef menu, uint32_t command);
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
