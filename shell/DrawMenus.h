// DrawMenus.h - menu commands of the draw-menu and page commands.
//
// | function                                   | status                                   | built by          |
// |--------------------------------------------|------------------------------------------|-------------------|
// | every function below                       | least slice: the check answers 0 (the    | application shell |
// |                                            | item is disabled); the command does      |                   |
// |                                            | nothing and answers 0                    |                   |
//
// Built by: application shell (draw-menu and page commands).
#pragma once

#include "toolbox/menus/Menus.h"

#include <cstdint>

int16_t HideTemplateCheck(MenuRef menu, uint32_t command);
int16_t HideTemplateDo(uint32_t command);
int16_t HideBackgroundCheck(MenuRef menu, uint32_t command);
int16_t HideBackgroundDo(uint32_t command);
int16_t IncludeInShowCheck(MenuRef menu, uint32_t command);
int16_t IncludeInShowDo(uint32_t command);
int16_t DrawingSizeCheck(MenuRef menu, uint32_t command);
int16_t DrawingSizeDo(uint32_t command);
int16_t ShowPaperBoundsCheck(MenuRef menu, uint32_t command);
int16_t ToggleShowPaperBounds(uint32_t command);
int16_t DrawingSizeToOneDo(uint32_t command);
int16_t OneItemSelected(MenuRef menu, uint32_t command);
int16_t ObjectAttributesDo(uint32_t command);
int16_t GradFillItemCheck(MenuRef menu, uint32_t command);
int16_t GradFillItemDo(uint32_t command);
int16_t SpecialPenItemCheck(MenuRef menu, uint32_t command);
int16_t SpecialPenItemDo(uint32_t command);
int16_t ObjectShadowDo(uint32_t command);
int16_t AlignObjectsDo(uint32_t command);
int16_t RotateItemCheck(MenuRef menu, uint32_t command);
int16_t RotateItemDo(uint32_t command);
int16_t SendItemDo(uint32_t command);
int16_t TwoItemSelected(MenuRef menu, uint32_t command);
int16_t GroupItemDo(uint32_t command);
int16_t GroupItemSelected(MenuRef menu, uint32_t command);
int16_t UngroupItemDo(uint32_t command);
int16_t LockItemCheck(MenuRef menu, uint32_t command);
int16_t LockItemDo(uint32_t command);
int16_t UnlockItemCheck(MenuRef menu, uint32_t command);
int16_t UnlockItemDo(uint32_t command);
int16_t EditObjectCheck(MenuRef menu, uint32_t command);
int16_t EditObjectDo(uint32_t command);
int16_t AlwaysDrawing(MenuRef menu, uint32_t command);
