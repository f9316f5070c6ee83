// MenuCommands.cpp - menu commands not built yet (see the header's status table).
#include "document/notebook/MenuCommands.h"

int16_t ShowSheetLabelsCheck(MenuRef, uint32_t) { return 0; }
int16_t ToggleShowSheetLabels(uint32_t) { return 0; }
int16_t ChooseNewSheet(NewSheetKind) { return 0; }
int16_t PickSheet(NewSheetKind, int16_t) { return 0; }
