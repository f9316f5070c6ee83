// ToolPalette.cpp - the window's current drawing tool.
#include "drawing/editor/ToolPalette.h"

#include "framework/WindowState.h"

void SetToolPalette(DocWindow window, int16_t tool)
{
    if (WStateHandle state = GetWindowState(window))
        (**state).currentTool = tool;
}

void HideToolPalette() {}
void ShowToolPalette() {}
Boolean ToolPaletteIsOpen() { return false; }
WindowRef ToolPaletteWindow() { return 0; }

int16_t GetColorFromMenu(int16_t item)
{
    return item >= 1 && item <= 122 ? int16_t(item - 1) : int16_t(-1);
}

int16_t CreateNewToolPalette() { return 0; }
