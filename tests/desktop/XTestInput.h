// XTestInput.h - real input for the desktop tests, injected into the X server through its test extension
// on a connection of the test's own, as a person's mouse and keyboard would give it. Coordinates are the
// X screen's. X11's headers stay in XTestInput.cpp (their Region and Cursor clash with the toolbox's).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace desktop_test {

bool XTestOpen(const char* displayName);   // false when the display or its test extension is missing
void XTestClose();
// A further connection of the test's own (an Xlib Display*) for questions about the program's windows:
// a request about a window that closed meanwhile fails quietly there instead of ending the test.
void* XTestOpenQueryConnection(const char* displayName);
void XTestCloseQueryConnection(void* display);
void XTestMove(int x, int y);
void XTestButton(int button, bool down);   // 1 left, 2 middle, 3 right
void XTestKey(uint32_t keysym, bool down); // a key symbol of the server's keyboard map
void XTestTap(uint32_t keysym);            // pressed and released
void XTestClick(int x, int y);             // a move there, then a left press and release
// Types text (UTF-8) as a keyboard that has each character on a key would: ASCII through the server's own
// map (Shift where the character needs it), any other character from a spare key given that character's
// symbol for the time of its press, as a layout with the letter on a key of its own types it.
void XTestType(const char* utf8);
// What a window manager's close button sends: WM_DELETE_WINDOW to the top-level X window xid.
void XTestSendCloseRequest(unsigned long xid);
void XTestSync();                          // every request so far has reached the server
// The server's key repeat, as a user's keyboard settings set it: false when refused.
bool XTestSetKeyRepeat(unsigned delayMs, unsigned intervalMs);
// The shown top-level window with this name (WM_NAME), 0 when none: a child of the root, or of the frame a
// window manager put it in.
unsigned long XTestWindowNamed(const char* name);

// The screen's pixels in a rectangle, row by row, as 0xRRGGBB (a 24-bit screen), read on a connection of
// their own: callable from any thread. Empty when they cannot be read.
std::vector<uint32_t> XTestRootPixels(int x, int y, int width, int height);

// What a window manager says and is asked (EWMH), for the tests that run under one.
bool XTestWindowManagerRuns();                        // one manages the screen now
void XTestActivateWindow(unsigned long xid);          // _NET_ACTIVE_WINDOW, as a pager or xdotool asks
void XTestMinimiseWindow(unsigned long xid);          // WM_CHANGE_STATE to iconic
unsigned long XTestActiveWindow();                    // the root's _NET_ACTIVE_WINDOW, 0 when none
std::vector<unsigned long> XTestStackingOrder();      // managed windows, bottom first
// The frame the window manager drew around xid (_NET_FRAME_EXTENTS): false when it says none.
bool XTestFrameExtents(unsigned long xid, int* left, int* right, int* top, int* bottom);
std::vector<std::string> XTestWindowStates(unsigned long xid);   // _NET_WM_STATE atoms' names
std::string XTestWindowType(unsigned long xid);       // the first _NET_WM_WINDOW_TYPE, "" when none
unsigned long XTestTransientFor(unsigned long xid);   // WM_TRANSIENT_FOR, 0 when none
// What a window manager does: moves the top-level X window xid to (x, y) on the screen; gives it the
// keyboard focus (0: no window has it; afterwards XTestFocusFollowsPointer puts the default back).
void XTestMoveWindow(unsigned long xid, int x, int y);
void XTestResizeWindow(unsigned long xid, int width, int height);
// A window manager's answer to a configure request it did not grant: a synthetic ConfigureNotify telling the
// top-level X window xid it stays where it is (its root position) at width x height.
void XTestSendConfigureNotify(unsigned long xid, int width, int height);
bool XTestWindowOrigin(unsigned long xid, int* x, int* y);
bool XTestWindowSize(unsigned long xid, int* width, int* height);
void XTestFocus(unsigned long xid);
void XTestFocusFollowsPointer();
// Whether the keyboard focus is on the window xid or a window inside it (not merely under the pointer).
bool XTestHasFocus(unsigned long xid);
// Where the shown pop-up windows (override-redirect: menus, tags) are, on the screen (those wholly off it,
// such as the toolkit's drag-and-drop helpers, left out). Asked on a connection of its own, so it may be
// called while another thread injects input.
struct XTestRect {
    int x, y, width, height;
};
std::vector<XTestRect> XTestPopupWindows();
// Waits (at most 5 s) until as many pop-up windows show as wanted: whether they did. Any thread.
bool XTestWaitForPopups(size_t wanted);
// XTestRootPixels of a rectangle: the hand's thread may read what shows while the program is inside a loop
// of its own (a drag). Empty when the rectangle is empty or cannot be read.
std::vector<uint32_t> XTestScreenPixels(const XTestRect& rect);
// The server's bell as a listener of its keyboard extension hears it: XTestWatchBells starts listening on a
// connection of its own (false when the server cannot tell), XTestBells answers how many rang since.
bool XTestWatchBells();
int XTestBells();

}  // namespace desktop_test
