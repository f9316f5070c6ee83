// DesktopFixture.h - the desktop tests' world: an X server of the binary's own (Xvfb on a free display
// number, started once per process, so tests in parallel processes never share a pointer), the GTK
// backend current on it, and the loop pumped the way the application's loop runs it.
//
// Every test skips when Xvfb is not installed or the display cannot be opened.
//
// The tests run with no window manager (no frames, no focus stealing) unless one asks for one: a test
// whose behaviour differs under a window manager runs as a TEST_P over both WindowManagement values, and
// the managed run starts openbox on the display for the length of the test.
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

// Whether a window manager manages the screen while a test runs.
enum class WindowManagement { Bare, Managed };
// Both, for INSTANTIATE_TEST_SUITE_P, and the names they give the runs ("Bare", "Managed").
::testing::internal::ParamGenerator<WindowManagement> BothWindowManagements();
std::string WindowManagementName(const ::testing::TestParamInfo<WindowManagement>& info);

// Starts openbox on the display and waits until it manages the screen (its windows' frames drawn, the
// windows already shown taken in): false, with the reason, when it cannot run. StopWindowManager ends it
// and waits until the windows it managed are the root's again.
bool StartWindowManager(std::string* reason);
void StopWindowManager();

// The base of the desktop tests: skips without a desktop, drops input left by an earlier test.
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs the rest of the test under a window manager (Managed), stopped at TearDown; skips the test
    // when none can run. Bare does nothing.
    void UseWindowManagement(WindowManagement management);
    bool managed_ = false;
};

}  // namespace desktop_test
