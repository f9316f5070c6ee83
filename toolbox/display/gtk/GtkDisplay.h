// GtkDisplay.h - the desktop backend: each toolbox window a native GTK 3 window on X11, input from the
// desktop, the desktop's screens, cursor, bell and standard dialogs.
//
// Only toolbox/display/gtk includes <gtk/gtk.h>; nothing outside toolbox/display names this backend
// (OpenDisplay in toolbox/display/Display.h chooses it).
#pragma once

#include "toolbox/display/DisplayBackend.h"

#include <string>

extern const DisplayBackendRec kGtkDisplay;

// Connects to the X display named by $DISPLAY (GTK's X11 backend, also under a Wayland session through
// XWayland). False with a one-line reason when no display can be opened; true at once when already open.
bool GtkDisplayOpen(std::string* reason);

// The X window id of window's native window, 0 when it has none (yet); for what speaks to the X server
// about a window as a window manager would (the desktop tests).
unsigned long GtkDisplayXWindow(WindowRef window);
// The X window id of the application's bar window (shown while no document window is), 0 while it is not
// shown.
unsigned long GtkDisplayApplicationWindow();
