// WindowPositioning.h - the area of a screen where the application's windows may be placed.
//
// | function                                     | status                                | built by            |
// |----------------------------------------------|---------------------------------------|---------------------|
// | QVGetAvailableWindowPositioningBounds        | least slice: the screen's available   | application shell   |
// | QVGetAvailableWindowPositioningBoundsForRect | area, with no room kept for the tool  | (screens and window |
// |                                              | palette (there is none yet)           | placement)          |
#pragma once

#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

// The available area of device's screen; with no device, of the window's screen (the one holding most of
// it); with neither, of the main screen.
void QVGetAvailableWindowPositioningBounds(GDHandle device, WindowRef window, Rect* available);
// The same for the screen holding the rectangle's top-left corner (the main screen when none does).
void QVGetAvailableWindowPositioningBoundsForRect(const Rect* r, Rect* available);
