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
// | UpdatePaletteFor| least slice: nothing to redraw                                  | the same              |
// | CreateNewToolPalette| least slice: the tools' data is made (InitToolData); no     | the same              |
// |                 | window                                                          |                       |
// | IsToolLocked, LockTool, UnlockTool | built                                       |                       |
// | GetColorFromMenu| built                                                          |                       |
#pragma once

#include "core/DocList.h"
#include "toolbox/Types.h"
#include "toolbox/windows/Windows.h"

#include <cstdint>

// The drawing tools (a window's currentTool).
enum DrawingTool : int16_t {
    kToolArrow = 0,
    kToolCurves = 2,
    kToolLine = 3,
    kToolCircle = 4,
    kToolRectangle = 5,
    kToolArc = 6,
    kToolRoundRectangle = 7,
    kToolPolygon = 9,
    kToolArrows = 29,
    kToolMagnify = 32,
    kToolType = 34,
    kToolPen = 39,
    kToolEyedropper = 44,
    kToolBucketDropper = 45,
    kToolGradient = 46,
    kToolFills = 47,
};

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
// The palette follows the window's selection.
void UpdatePaletteFor(DocWindow window);

// A tool chosen by a double click stays chosen after use until a single click on a tool.
Boolean IsToolLocked();
void LockTool();
void UnlockTool();

// The colour index of an item of a colour menu: item n (1 to 122) is colour index n - 1; -1 for any other
// item.
int16_t GetColorFromMenu(int16_t item);

// Makes the tool palette at start-up: the status of setting up the tools' data (InitToolData), 0 when it
// could not be made.
int16_t CreateNewToolPalette();
