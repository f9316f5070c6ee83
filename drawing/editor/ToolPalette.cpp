// ToolPalette.cpp - the window's current drawing tool.
#include "drawing/editor/ToolPalette.h"

#include "drawing/editor/ToolData.h"
#include "framework/WindowState.h"

namespace {
bool stToolIsLocked = false;
}  // namespace

void SetToolPalette(DocWindow window, int16_t tool)
{
    if (tool < 0)
        return;
    if (WStateHandle state = GetWindowState(window))
        (**state).currentTool = tool;
}

void HideToolPalette() {}
void ShowToolPalette() {}
Boolean ToolPaletteIsOpen() { return false; }
WindowRef ToolPaletteWindow() { return 0; }
void UpdatePaletteFor(DocWindow) {}

Boolean IsToolLocked() { return stToolIsLocked; }
void LockTool() { stToolIsLocked = true; }
void UnlockTool() { stToolIsLocked = false; }

int16_t GetColorFromMenu(int16_t item)
{
    return item >= 1 && item <= 122 ? int16_t(item - 1) : int16_t(-1);
}

int16_t CreateNewToolPalette() { return InitToolData(); }
