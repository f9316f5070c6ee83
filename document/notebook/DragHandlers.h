// DragHandlers.h - drags of cells and drawing elements out of a document window, and the window's drop
// targets.
//
// | function                                             | status                                  | built by      |
// |------------------------------------------------------|-----------------------------------------|---------------|
// | InstallDragWindowHandlers, RemoveDragWindowHandlers  | least slice: no drop target is made;    | drags of      |
// |                                                      | install answers noErr                   | cells (drops) |
// | DragStuff                                            | least slice: no drag is started; 0      | drags of      |
// |                                                      |                                         | cells (start) |
#pragma once

#include "core/DocList.h"
#include "framework/WindowEvents.h"
#include "toolbox/quickdraw/QuickDraw.h"

OSErr InstallDragWindowHandlers(DocWindow window);
void RemoveDragWindowHandlers(DocWindow window);
// Starts a drag of the region's selection; non-zero when a drag ran.
int16_t DragStuff(DocWindow window, RgnHandle region, int16_t kind, int16_t a, int16_t b, ClickRec* click);
