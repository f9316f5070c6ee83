// WindowPositioning.h - the screens that points, rectangles and windows lie on, and the area of a screen
// where the application's windows may be placed.
//
// A tool palette shown at the left edge of the main screen (its saved left within 5 pixels of it) keeps
// that strip free: the area for other windows then starts right of the palette.
#pragma once

#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <cstdint>

// The first screen of the device list whose bounds hold the point; null when none does.
GDHandle GetDeviceForPoint(Point where);
// The screen holding the rectangle's top-left corner; null when none does.
GDHandle GetDeviceForRect(const Rect* r);
// The screen holding the top-left corner of the window's structure; null for no window or no screen.
GDHandle GetDeviceForWindow(WindowRef window);
// The area for window positioning on the device (the main screen for null); the screen below the menu
// bar when the system cannot give it.
Rect GetMaxZoomRectForDevice(GDHandle device);
// The same for the screen of the rectangle or window; an empty rectangle when there is none.
Rect GetMaxZoomRectForRect(const Rect* r);
Rect GetMaxZoomRectForWindow(WindowRef window);
// The available area of device's screen; with no device, of the window's screen; with neither, of the
// main screen; on the main screen, less a tool palette at its left edge (unless window is the palette).
void QVGetAvailableWindowPositioningBounds(GDHandle device, WindowRef window, Rect* available);
// The same for the screen holding the rectangle's top-left corner (the main screen when none does).
void QVGetAvailableWindowPositioningBoundsForRect(const Rect* r, Rect* available);
// Brings every visible window of the window table whose top-left lies on the main screen (floating
// palettes excepted) back into the main screen's available area, shrinking it when it must, and has it lay
// itself out again. 0 when there is no current document window (nothing is moved), else 1.
int16_t adjustWindowPostions();
