// SaveCommands.h - saving documents: the Save and Save As commands.
//
// | function      | status                                                   | built by                     |
// |---------------|----------------------------------------------------------|------------------------------|
// | SaveItemCheck | least slice: disabled (0)                                | application shell (saving    |
// | SaveItemDo    | least slice: saves nothing and answers 0, so a question  | documents), with the document|
// | SaveAsItemDo  | that chose Save counts as failed and the document stays  | writer                       |
// |               | open with its changes                                    |                              |
#pragma once

#include "toolbox/menus/Menus.h"

#include <cstdint>

int16_t SaveItemCheck(MenuRef menu, uint32_t command);
// 1 when the front document was saved.
int16_t SaveItemDo(uint32_t command);
int16_t SaveAsItemDo(uint32_t command);
