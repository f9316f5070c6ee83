// ToolPalette.h - the drawing tool of a window, as the tool palette sets it.
//
// | function        | status                                                          | built by              |
// |-----------------|-----------------------------------------------------------------|-----------------------|
// | SetToolPalette  | least slice: the window's current tool is set; no palette window | drawing editor (tool |
// |                 | is made or redrawn                                               | palette)              |
// | HideToolPalette,| least slice: there is no tool palette window yet, so it is     | the same              |
// | ShowToolPalette,| never open and showing or hiding it changes nothing            |                       |
// | ToolPaletteIsOpen|                                                                |                       |
// | ToolPaletteWindow| least slice: 0, there is no palette window                    | the same              |
// | CreateNewToolPalette| least slice: no palette is made; answers 0                  | the same              |
// | GetColorFromMenu| built                                                          |                       |
#pragma once

#include "core/DocList.h"
#include "toolbox/Types.h"
#include "toolbox/windows/Windows.h"

#include <cstdint>

// Makes tool the window's current tool (0 the selection tool). Nothing for a null window.
void SetToolPalette(DocWindow window, int16_t tool);

// Hides and shows the drawing tool palette window; whether the user left it open.
void HideToolPalette();
// False while the palette is this least slice: the command that shows it stays disabled.
constexpr bool kToolPaletteBuilt = false;
void ShowToolPalette();
Boolean ToolPaletteIsOpen();
// The tool palette's window; 0 while there is none.
WindowRef ToolPaletteWindow();

// The colour index of an item of a colour menu: item n (1 to 122) is colour index n - 1; -1 for any other
// item.
int16_t GetColorFromMenu(int16_t item);

// Makes the tool palette at start-up: 0, or the status of setting up the tools.
int16_t CreateNewToolPalette();
