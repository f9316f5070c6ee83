// WindowsPrivate.h - what the event loop, the display backends and the control manager use of windows
// beyond Windows.h.
#pragma once

#include "toolbox/windows/Windows.h"

#include <string>

// The window's title as UTF-8; empty for an invalid reference or an untitled window.
std::string WindowTitleUTF8(WindowRef window);

// Makes port current for a scope with SetPort (the current device stays: a window draws for the screen),
// then restores the port that was current. Code run inside the scope may dispose of ports (a window
// disposed of or resized): a saved port disposed of meanwhile is not restored, and no port is current
// then. IsValidPort decides that without reading the port.
class WindowPortSwitch {
public:
    explicit WindowPortSwitch(CGrafPtr port);
    ~WindowPortSwitch();
    WindowPortSwitch(const WindowPortSwitch&) = delete;
    WindowPortSwitch& operator=(const WindowPortSwitch&) = delete;

private:
    CGrafPtr saved_ = nullptr;
};
