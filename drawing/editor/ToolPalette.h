// ToolPalette.h - the drawing tool palette: the floating window from which the user picks the tool of the
// front drawing window and sees and changes the fill, line, line-width and transparency of its selection.
// The palette object itself is in ToolPaletteClass.h; these plain functions make it when it is missing.
//
// | function                                                   | status |
// |------------------------------------------------------------|--------|
// | CreateNewToolPalette, Show/Hide/Open/CloseToolPalette,      | built  |
// | IsToolPaletteVisible, ToolPaletteIsOpen, SetToolPalette,    |        |
// | ResetToolPalette, UpdatePaletteFor, ToolPaletteWindow       |        |
// | IsToolLocked, LockTool, UnlockTool, GetColorFromMenu        | built  |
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

// Makes the tools' data (InitToolData) and the palette: InitToolData's status, 0 when it could not be
// made. A palette whose window cannot be made exists without one: it then shows nothing and answers false
// and null.
int16_t CreateNewToolPalette();

// Show and Hide change only whether the window is visible; Open and Close also what the user wants, which
// ToolPaletteIsOpen answers (drawing windows show the palette on activation only when it is open).
void ShowToolPalette();
void HideToolPalette();
Boolean IsToolPaletteVisible();
void OpenToolPalette();
void CloseToolPalette();
Boolean ToolPaletteIsOpen();
// The palette's window; 0 while there is none.
WindowRef ToolPaletteWindow();

// Shows tool in the palette's buttons (the rectangle button's and the dropper button's choice follow) and,
// unless tool is negative, makes it the window's current tool. A tool without a button leaves none pressed.
// Changing the buttons ends polygon making.
void SetToolPalette(DocWindow window, int16_t tool);
// Unlocks the tool, follows the window and shows its tool (the arrow without a window).
void ResetToolPalette(DocWindow window);
// The palette serves the window: its selection's attributes are worked out and the controls redrawn.
void UpdatePaletteFor(DocWindow window);

// A tool chosen by a double click stays chosen after use until a single click on a tool.
Boolean IsToolLocked();
void LockTool();
void UnlockTool();

// The colour index of an item of a colour menu: item n (1 to 122) is colour index n - 1; -1 for any other
// item.
int16_t GetColorFromMenu(int16_t item);
