// ToolPalette.h - the drawing tool of a window, as the tool palette sets it.
//
// | function        | status                                                          | built by              |
// |-----------------|-----------------------------------------------------------------|-----------------------|
// | SetToolPalette  | least slice: the window's current tool is set; no palette window | drawing editor (tool |
// |                 | is made or redrawn                                               | palette)              |
#pragma once

#include "core/DocList.h"

#include <cstdint>

// Makes tool the window's current tool (0 the selection tool). Nothing for a null window.
void SetToolPalette(DocWindow window, int16_t tool);
