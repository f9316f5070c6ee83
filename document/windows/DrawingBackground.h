// DrawingBackground.h - the drawing window's drawing-background flag: set while a background drawing is
// painted behind a page, so that what marks elements on screen only (edition frames) stays off it.
//
// | function                                       | status                                         | built by |
// |------------------------------------------------|------------------------------------------------|----------|
// | DrawingBackgroundFlag, SetDrawingBackgroundFlag | partial: the flag of each window is kept here | document |
// |                                                |  nothing paints backgrounds behind pages yet,  | windows  |
// |                                                |  so only tests set it                          |          |
#pragma once

#include "core/DocList.h"

#include <cstdint>

// Non-zero while the window paints a background drawing behind its page; 0 for any other window.
int16_t DrawingBackgroundFlag(DocWindow window);
void SetDrawingBackgroundFlag(DocWindow window, int16_t on);
