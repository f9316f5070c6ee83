// DrawMenus.cpp - menu commands not built yet (see the header's status table).
#include "shell/DrawMenus.h"

int16_t HideTemplateCheck(MenuRef, uint32_t) { return 0; }
int16_t HideTemplateDo(uint32_t) { return 0; }
int16_t HideBackgroundCheck(MenuRef, uint32_t) { return 0; }
int16_t HideBackgroundDo(uint32_t) { return 0; }
int16_t IncludeInShowCheck(MenuRef, uint32_t) { return 0; }
int16_t IncludeInShowDo(uint32_t) { return 0; }
int16_t DrawingSizeCheck(MenuRef, uint32_t) { return 0; }
int16_t DrawingSizeDo(uint32_t) { return 0; }
int16_t ShowPaperBoundsCheck(MenuRef, uint32_t) { return 0; }
int16_t ToggleShowPaperBounds(uint32_t) { return 0; }
int16_t DrawingSizeToOneDo(uint32_t) { return 0; }
int16_t OneItemSelected(MenuRef, uint32_t) { return 0; }
int16_t ObjectAttributesDo(uint32_t) { return 0; }
int16_t GradFillItemCheck(MenuRef, uint32_t) { return 0; }
int16_t GradFillItemDo(uint32_t) { return 0; }
int16_t SpecialPenItemCheck(MenuRef, uint32_t) { return 0; }
int16_t SpecialPenItemDo(uint32_t) { return 0; }
int16_t ObjectShadowDo(uint32_t) { return 0; }
int16_t AlignObjectsDo(uint32_t) { return 0; }
int16_t RotateItemCheck(MenuRef, uint32_t) { return 0; }
int16_t RotateItemDo(uint32_t) { return 0; }
int16_t SendItemDo(uint32_t) { return 0; }
int16_t TwoItemSelected(MenuRef, uint32_t) { return 0; }
int16_t GroupItemDo(uint32_t) { return 0; }
int16_t GroupItemSelected(MenuRef, uint32_t) { return 0; }
int16_t UngroupItemDo(uint32_t) { return 0; }
int16_t LockItemCheck(MenuRef, uint32_t) { return 0; }
int16_t LockItemDo(uint32_t) { return 0; }
int16_t UnlockItemCheck(MenuRef, uint32_t) { return 0; }
int16_t UnlockItemDo(uint32_t) { return 0; }
int16_t EditObjectCheck(MenuRef, uint32_t) { return 0; }
int16_t EditObjectDo(uint32_t) { return 0; }
int16_t AlwaysDrawing(MenuRef, uint32_t) { return 0; }
