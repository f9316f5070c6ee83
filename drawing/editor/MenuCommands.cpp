// MenuCommands.cpp - menu commands not built yet (see the header's status table).
#include "drawing/editor/MenuCommands.h"

int16_t PastePictoCheck(MenuRef, uint32_t) { return 0; }
int16_t PastePictoDo(uint32_t) { return 0; }
int16_t PictoCheck(MenuRef, uint32_t) { return 0; }
int16_t PictoDo(uint32_t) { return 0; }
int16_t ColorEditor(uint32_t) { return 0; }
