// MenuCommands.h - menu commands of the drawing editor.
//
// | function                                   | status                                   | built by          |
// |--------------------------------------------|------------------------------------------|-------------------|
// | PastePictoCheck, PastePictoDo, PictoCheck, | built (Pictographs.h does the work)      |                   |
// | PictoDo                                    |                                          |                   |
//
// Paste as pictograph ('PSTP') is enabled on a drawing page, layout or background with one element
// selected that can take a pictograph, while the clipboard holds a drawing or a picture. Pictograph options
// ('PCTO') is enabled while the one selected element (or the selected chart part) is no text and has a
// pictograph fill.
// Built by: drawing editor. The colour editor's command, ColorEditor, is in drawing/dialogs/ColorEditor.h.
#pragma once

#include "toolbox/menus/Menus.h"

#include <cstdint>

int16_t PastePictoCheck(MenuRef menu, uint32_t command);
int16_t PastePictoDo(uint32_t command);
int16_t PictoCheck(MenuRef menu, uint32_t command);
int16_t PictoDo(uint32_t command);
