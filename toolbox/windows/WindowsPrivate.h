// WindowsPrivate.h - what the event loop, the display backends and the control manager use of windows
// beyond Windows.h.
#pragma once

#include "toolbox/windows/Windows.h"

#include <string>

// The window's title as UTF-8; empty for an invalid reference or an untitled window.
std::string WindowTitleUTF8(WindowRef window);

// Makes port current for a scope with SetPort (the current device stays: a window draws for the screen),
// then restores the port that was current. Code run inside the scope may dispose of windows: a window
// port disposed of meanwhile (its window disposed of or resized) is not restored, and no port is current
// then. The check goes through the window list, never through the freed port.
class WindowPortSwitch {
public:
    explicit WindowPortSwitch(CGrafPtr port);
    ~WindowPortSwitch();
    WindowPortSwitch(const WindowPortSwitch&) = delete;
    WindowPortSwitch& operator=(const WindowPortSwitch&) = delete;

private:
    CGrafPtr saved_ = nullptr;
    WindowRef savedWindow_ = 0;
};
