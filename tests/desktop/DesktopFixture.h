// DesktopFixture.h - the desktop tests' world: an X server of the binary's own (Xvfb on a free display
// number, started once per process, so tests in parallel processes never share a pointer), the GTK
// backend current on it, and the loop pumped the way the application's loop runs it.
//
// Every test skips when Xvfb is not installed or the display cannot be opened.
#pragma once

#include "toolbox/display/DisplayBackend.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/windows/Windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace desktop_test {

// The X display the backend runs on (":N"), empty when none could be started.
const std::string& DesktopDisplayName();

// Runs the toolbox's event loop (dispatch, updates, timers) until done() or timeout seconds have passed;
// answers done()'s last answer.
bool RunLoopUntil(const std::function<bool()>& done, EventTime timeout = 5);
void RunLoopFor(EventTime seconds);

// Pixels of the window's structure that differ between the X server's screen and the toolbox's own
// composition of its ports (what a window dump writes), inside the window's shape; -1 when the screen
// cannot be read.
long ScreenDifference(WindowRef window);
// Runs the loop until the screen shows the window as its dump does (or 5 s); answers the difference.
long WaitForScreenToMatch(WindowRef window);
// The X window id of a toolbox window's native window (0: none).
unsigned long NativeWindowId(WindowRef window);

// The base of the desktop tests: skips without a desktop, drops input left by an earlier test.
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace desktop_test
