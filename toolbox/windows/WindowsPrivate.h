// WindowsPrivate.h - what the event loop and the display backends read of a window beyond Windows.h.
#pragma once

#include "toolbox/windows/Windows.h"

#include <string>

// The window's title as UTF-8; empty for an invalid reference or an untitled window.
std::string WindowTitleUTF8(WindowRef window);
