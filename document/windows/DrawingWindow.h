// DrawingWindow.h - the drawing-page window: its class procedure's helpers that other subsystems call.
// DrawWindClass itself is declared in DocumentWindows.h.
//
// | function / global                              | status      | built by                               |
// |------------------------------------------------|-------------|----------------------------------------|
// | DrawWindClass: paint, view in and out,         | built       |                                        |
// | activation, clicks, mouse, keys, nudging,      |             |                                        |
// | buttons, interrupted updates, disposal         |             |                                        |
// | ClearUpdateInterrupted, GraphicTemplateSelected | built      |                                        |
// | InstallDrawKeyHandler, RemoveDrawKeyHandler    | built       |                                        |
// | the edit commands 'sall', 'INSE', 'clea' and   | built       |                                        |
// | 'DUPL' on a page                               |             |                                        |
// | the edit commands 'copy', 'cut ', 'past' on a  | built       |                                        |
// | page                                           |             |                                        |
// | the text attributes (kMsgCalcText,             | built       | a single selected text element's own;  |
// | kMsgGetAttributes, textStuff)                  |             | else the page's defaults               |
// | kMsgSetAttributes, kMsgSetGraphics             | built       |                                        |
//
// A page's window state is shown in the notebook's document window (SetFrontSheet): the page area is the
// active rectangle, below the 36-pixel status strip (topInset) and right of and below the rulers
// (labelWidth, labelHeight: 17 each while they are shown).
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "framework/WindowState.h"

#include <cstdint>

// Ends an interrupted update: more than 120 ticks after it (or at once with force) the page area is
// invalidated and the time cleared. Nothing for a window without a recorded interruption.
void ClearUpdateInterrupted(DocWindow window, int16_t force);
// True when exactly one element is selected and it is a picture placeholder (type 125) or a rectangle placed
// by the page's layout.
Boolean GraphicTemplateSelected(DocWindow window);
// The page's key handler, on the window while the page is current (it replaces one installed before).
void InstallDrawKeyHandler(DocWindow window);
void RemoveDrawKeyHandler(DocWindow window);
// The text attributes the page in front reports (kMsgGetAttributes), refreshed by kMsgCalcText.
extern TextElement textStuff;

// Shows or hides the six status fields of the document window (the drawing page's status strip).
void ShowStatusFields(DocWindow window, bool show);

// kMsgNew and kMsgOld of the drawing page classes (DrawingPages.cpp): makes the page of the creation
// record's kind. 1 made, 0 failed with nothing entered.
int16_t NewDrawingPageProc(int16_t message, WindowCreationRec* record);
