// Display.h - choosing the display backend at start-up: the desktop (GTK on X11) or headless.
//
// The one place that knows which backends exist; it lives in the toolbox_gtk library, so that only the
// programs that can open the desktop link GTK.
#pragma once

#include <string>

// Makes the chosen backend current: headless when asked, else the desktop's. False, with a one-line reason
// and the headless backend still current, when no desktop display can be opened.
bool OpenDisplay(bool headless, std::string* reason);
