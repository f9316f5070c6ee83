// XTestInput.cpp - the X test extension and client messages on the tests' own X connection.
#include "tests/desktop/XTestInput.h"

#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <unistd.h>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace desktop_test {
namespace {

// Set by XTestOpen, which must have succeeded before the functions below send input or ask about
// windows.
Display* gDisplay = nullptr;   // injected input
Display* gQuery = nullptr;     // questions about windows, from the thread that runs the loop
Display* gBells = nullptr;     // the keyboard extension's bell notices
// All events of the keyboard extension arrive under this one type; their xkb_type tells a bell
// from the rest.
int gBellEvent = 0;            // the extension's event base
// Grows with each XTestBells call and goes back to 0 only in XTestWatchBells.
int gBellsRung = 0;

// A window the program owns can close between the tree query that listed it and the next request
// about it (the splash closes by itself); the server then answers BadWindow. Xlib's default handler
// ends the whole process for that, so the tests' own connections ignore such errors, and every other
// error (GTK's connection in-process) goes on to the handler that was there before.
std::mutex gOwnMutex;
// Guarded by gOwnMutex, since the error handler is one for the whole process and can run on any
// thread that uses Xlib.
std::vector<Display*> gOwn;
XErrorHandler gPrevious = nullptr;

int TolerateVanishedWindows(Display* display, XErrorEvent* error)
{
    bool own = false;
    {
        // The lock covers the lookup alone and is free again before the earlier handler is called.
        std::lock_guard<std::mutex> lock(gOwnMutex);
        own = std::find(gOwn.begin(), gOwn.end(), display) != gOwn.end();
    }
    // BadMatch also comes from focusing a window that is not viewable and from reading pixels
    // outside the screen. On a connection of the tests such a request simply has no effect or
    // gives no result.
    if (own && (error->error_code == BadWindow || error->error_code == BadDrawable || error->error_code == BadMatch))
        return 0;
    return gPrevious ? gPrevious(display, error) : 0;
}

void Own(Display* display)
{
    if (!display)
        return;
    std::lock_guard<std::mutex> lock(gOwnMutex);
    static std::once_flag installed;
    // Installed only once: a second XSetErrorHandler would return this same handler as the
    // previous one, and an error that is not the tests' own would then call it without end.
    std::call_once(installed, [] { gPrevious = XSetErrorHandler(TolerateVanishedWindows); });
    gOwn.push_back(display);
}

// Must come before XCloseDisplay: the freed address may be handed to a later connection, whose
// errors would then be swallowed as the tests' own.
void Disown(Display* display)
{
    std::lock_guard<std::mutex> lock(gOwnMutex);
    gOwn.erase(std::remove(gOwn.begin(), gOwn.end(), display), gOwn.end());
}

}  // namespace

// Gives null when the display cannot be opened. The caller ends it with XTestCloseQueryConnection,
// which also takes it off the list of own connections.
void* XTestOpenQueryConnection(const char* displayName)
{
    Display* display = XOpenDisplay(displayName);
    Own(display);
    return display;
}

void XTestCloseQueryConnection(void* display)
{
    if (!display)
        return;
    Disown(static_cast<Display*>(display));
    XCloseDisplay(static_cast<Display*>(display));
}

bool XTestOpen(const char* displayName)
{
    // A second call keeps the open connection, whatever display it names.
    if (gDisplay)
        return true;
    gDisplay = XOpenDisplay(displayName);
    if (!gDisplay)
        return false;
    int event = 0, error = 0, major = 0, minor = 0;
    // Without the extension no input can be injected. gDisplay goes back to null so that a later
    // call tries again and XTestClose does not close it twice.
    if (!XTestQueryExtension(gDisplay, &event, &error, &major, &minor)) {
        XCloseDisplay(gDisplay);
        gDisplay = nullptr;
        return false;
    }
    Own(gDisplay);
    return true;
}

// Connections that were never opened are null and are passed over. With all three reset, XTestOpen
// can start afresh.
void XTestClose()
{
    XTestCloseQueryConnection(gDisplay);
    XTestCloseQueryConnection(gQuery);
    XTestCloseQueryConnection(gBells);
    gDisplay = gQuery = gBells = nullptr;
}

bool XTestWatchBells()
{
    if (!gBells) {
        int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
        gBells = XkbOpenDisplay(nullptr, &gBellEvent, &error, &major, &minor, &opcode);
        if (!gBells)
            return false;
        Own(gBells);
        if (!XkbSelectEvents(gBells, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask))
            return false;
        // Once the server has answered, the selection is in force, so a bell rung after this call
        // is noticed.
        XSync(gBells, False);
    }
    // Reads away the notices already waiting, so that bells rung before this call do not count
    // after the reset.
    XTestBells();
    gBellsRung = 0;
    return true;
}

int XTestBells()
{
    if (!gBells)
        return 0;
    // The round trip brings in the notices the server has already sent; XPending then sees them.
    // The answer is a running total: two bells, a call, a third bell and another call give 2, then
    // 3.
    XSync(gBells, False);
    while (XPending(gBells) > 0) {
        XEvent event;
        XNextEvent(gBells, &event);
        if (event.type == gBellEvent && reinterpret_cast<XkbEvent*>(&event)->any.xkb_type == XkbBellNotify)
            ++gBellsRung;
    }
    return gBellsRung;
}

void XTestMoveWindow(unsigned long xid, int x, int y)
{
    XMoveWindow(gDisplay, xid, x, y);
    // Waits until the server has handled the request. A window manager that takes the move over,
    // or the program that owns the window, may still act on it later.
    XSync(gDisplay, False);
}

void XTestResizeWindow(unsigned long xid, int width, int height)
{
    XResizeWindow(gDisplay, xid, unsigned(width), unsigned(height));
    XSync(gDisplay, False);
}

// Tells the window of a size without giving it that size: the notice is sent as an event and the
// real geometry stays as it is.
void XTestSendConfigureNotify(unsigned long xid, int width, int height)
{
    int x = 0, y = 0;
    Window child = 0;
    // A notice that is sent, not caused by the server, carries the position relative to the root
    // window, so the window's real origin goes in with the made-up size.
    XTranslateCoordinates(gDisplay, xid, DefaultRootWindow(gDisplay), 0, 0, &x, &y, &child);
    XEvent event{};
    event.xconfigure.type = ConfigureNotify;
    event.xconfigure.event = xid;
    event.xconfigure.window = xid;
    event.xconfigure.x = x;
    event.xconfigure.y = y;
    event.xconfigure.width = width;
    event.xconfigure.height = height;
    XSendEvent(gDisplay, xid, False, StructureNotifyMask, &event);
    XSync(gDisplay, False);
}

// False, with width and height left as they were, when the window is gone.
bool XTestWindowSize(unsigned long xid, int* width, int* height)
{
    XWindowAttributes a{};
    if (!XGetWindowAttributes(gDisplay, xid, &a))
        return false;
    *width = a.width;
    *height = a.height;
    return true;
}

bool XTestWindowOrigin(unsigned long xid, int* x, int* y)
{
    Window child = 0;
    return XTranslateCoordinates(gDisplay, xid, DefaultRootWindow(gDisplay), 0, 0, x, y, &child);
}

void XTestFocus(unsigned long xid)
{
    // An xid of 0 takes the keyboard from every window, and the server then drops key presses
    // until the focus is set again. RevertToNone does the same when the focused window goes away.
    XSetInputFocus(gDisplay, xid ? Window(xid) : None, RevertToNone, CurrentTime);
    XSync(gDisplay, False);
}

void XTestFocusFollowsPointer()
{
    // Under PointerRoot the keyboard goes to whichever top-level window the pointer is in.
    XSetInputFocus(gDisplay, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(gDisplay, False);
}

bool XTestHasFocus(unsigned long xid)
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(gDisplay, &focus, &revert);
    // The focus may sit on a child window inside xid, so the walk climbs from the focused window
    // towards the root. It compares that window and at most seven above it. None and PointerRoot
    // are not windows and have no parent to ask for.
    for (int depth = 0; depth < 8 && focus != None && focus != PointerRoot; depth++) {
        if (focus == xid)
            return true;
        Window root = None, parent = None, *children = nullptr;
        unsigned count = 0;
        const bool known = XQueryTree(gDisplay, focus, &root, &parent, &children, &count);
        if (children)
            XFree(children);
        // Stops below the root: the last window compared is the root's own child, which may be a
        // window manager's frame.
        if (!known || parent == root)
            break;
        focus = parent;
    }
    return false;
}

bool XTestWaitForPopups(size_t wanted)
{
    // Looks up to 100 times, 50 ms apart, so it gives up after about 5 seconds. The count must be
    // exact, so a wanted of 0 waits for all pop-ups to close. The calling thread sleeps between
    // looks, and a loop it runs itself makes no progress meanwhile.
    for (int wait = 0; wait < 100; wait++) {
        if (XTestPopupWindows().size() == wanted)
            return true;
        usleep(50000);
    }
    return false;
}

std::vector<XTestRect> XTestPopupWindows()
{
    std::vector<XTestRect> popups;
    // Opened at the first question, on the same display as gDisplay, and kept until XTestClose.
    if (!gQuery)
        gQuery = static_cast<Display*>(XTestOpenQueryConnection(DisplayString(gDisplay)));
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // The root's direct children are enough, as window managers leave override-redirect windows
    // out of their frames. They come in stacking order, the lowest first.
    if (!gQuery || !XQueryTree(gQuery, DefaultRootWindow(gQuery), &root, &parent, &children, &count))
        return popups;
    for (unsigned i = 0; i < count; i++) {
        // A window counts when some of it lies right of and below the screen's top-left corner: at
        // x -20 and 100 wide it ends at 80 and stays, while the helper ends at -98 and is left
        // out.
        XWindowAttributes a{};
        // Off the screen altogether: GTK's own helper windows of drag and drop (1 x 1 at -99, -99), kept
        // mapped for the next drag, are no pop-up anyone sees.
        if (XGetWindowAttributes(gQuery, children[i], &a) && a.override_redirect && a.map_state == IsViewable &&
            a.x + a.width > 0 && a.y + a.height > 0)
            popups.push_back({a.x, a.y, a.width, a.height});
    }
    if (children)
        XFree(children);
    return popups;
}

std::vector<uint32_t> XTestScreenPixels(const XTestRect& rect)
{
    // A negative size would turn into a huge one when XTestRootPixels makes it unsigned.
    if (rect.width <= 0 || rect.height <= 0)
        return {};
    return XTestRootPixels(rect.x, rect.y, rect.width, rect.height);
}

void XTestMove(int x, int y)
{
    // Screen -1 is the one the pointer is on, and x, y count from its root window. The last
    // argument of these calls is a delay, and CurrentTime is 0, so the event comes at once.
    XTestFakeMotionEvent(gDisplay, -1, x, y, CurrentTime);
    XSync(gDisplay, False);
}

// A button pressed stays down until a second call lets it go, which is how a drag is made with
// XTestMove in between.
void XTestButton(int button, bool down)
{
    XTestFakeButtonEvent(gDisplay, unsigned(button), down, CurrentTime);
    XSync(gDisplay, False);
}

void XTestKey(uint32_t keysym, bool down)
{
    // Only the key is sought, not the level: the keysym for A presses the key of a, and types a
    // small letter unless Shift is held. XTestType adds Shift by itself. A symbol no key has sends
    // nothing.
    const KeyCode code = XKeysymToKeycode(gDisplay, keysym);
    if (code == 0)
        return;
    XTestFakeKeyEvent(gDisplay, code, down, CurrentTime);
    XSync(gDisplay, False);
}

void XTestTap(uint32_t keysym)
{
    XTestKey(keysym, true);
    XTestKey(keysym, false);
}

void XTestClick(int x, int y)
{
    XTestMove(x, y);
    XTestButton(1, true);
    XTestButton(1, false);
}

namespace {

// The code points of UTF-8 text (a stray byte stands for itself).
std::vector<uint32_t> CodePoints(const char* utf8)
{
    std::vector<uint32_t> points;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p;) {
        uint32_t c = *p;
        // The lead byte tells how many bytes follow, and the mask keeps its payload bits. For E2
        // 82 AC, two follow: E2 & 0F is 2, then 82 makes it 0x82 and AC makes it 0x20AC. ASCII
        // skips the mask, which would cut 0x61 to 0x21.
        int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (more)
            c &= 0x3F >> more;
        ++p;
        // Ends at the first byte that is not a continuation, the closing zero included, so a
        // sequence cut short does not read past the end of the text.
        for (; more > 0 && (*p & 0xC0) == 0x80; --more, ++p)
            c = (c << 6) | (*p & 0x3F);
        points.push_back(c);
    }
    return points;
}

// The key that types sym: its own key in the server's map, else a spare key (a code the map leaves without
// symbols) given sym for the rest of the process, one key per symbol so that presses not yet read keep theirs.
KeyCode KeyFor(KeySym sym)
{
    static std::vector<std::pair<KeySym, KeyCode>> given;
    for (const auto& [s, code] : given)
        if (s == sym)
            return code;
    if (const KeyCode own = XKeysymToKeycode(gDisplay, sym))
        return own;
    int low = 0, high = 0;
    XDisplayKeycodes(gDisplay, &low, &high);
    int perCode = 0;
    // Fetched from the server at each search, so a spare key given earlier shows its symbol and is
    // not given twice.
    KeySym* map = XGetKeyboardMapping(gDisplay, KeyCode(low), high - low + 1, &perCode);
    KeyCode spare = 0;
    for (int code = high; code >= low && !spare && map; --code) {
        bool empty = true;
        // Each code has perCode entries in a row, counted from low: with low 8 and perCode 7, code
        // 10 has entries 14 to 20. The key is spare only if all of them are empty.
        for (int i = 0; i < perCode && empty; ++i)
            empty = map[(code - low) * perCode + i] == NoSymbol;
        if (empty)
            spare = KeyCode(code);
    }
    if (map)
        XFree(map);
    // With every code in use the answer is 0, and XTestType leaves that character out.
    if (!spare)
        return 0;
    // The symbol goes on both levels, so the key types it with Shift down or up.
    KeySym both[2] = {sym, sym};
    XChangeKeyboardMapping(gDisplay, spare, 2, both, 1);
    XSync(gDisplay, False);
    given.emplace_back(sym, spare);
    return spare;
}

}  // namespace

void XTestType(const char* utf8)
{
    for (const uint32_t c : CodePoints(utf8)) {
        // Up to 0xFF a keysym equals its Latin-1 code; above that it is the code point with
        // 0x1000000 added, so 0x20AC becomes 0x10020AC.
        const KeySym sym = c < 0x100 ? KeySym(c) : KeySym(0x1000000 | c);
        const KeyCode code = KeyFor(sym);
        if (!code)
            continue;
        // A symbol on the key's second level needs Shift.
        const bool shifted = XkbKeycodeToKeysym(gDisplay, code, 0, 0) != sym;
        if (shifted)
            XTestKey(XK_Shift_L, true);
        XTestFakeKeyEvent(gDisplay, code, True, CurrentTime);
        XTestFakeKeyEvent(gDisplay, code, False, CurrentTime);
        // Let go after each character, or the next one would be typed with Shift too.
        if (shifted)
            XTestKey(XK_Shift_L, false);
        XSync(gDisplay, False);
    }
}

void XTestSendCloseRequest(unsigned long xid)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = xid;
    event.xclient.message_type = XInternAtom(gDisplay, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(gDisplay, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty mask the event goes to the client that created the window. It is the request a
    // window manager sends for its close button: the program decides what to do, and this call
    // does not wait for the window to close.
    XSendEvent(gDisplay, xid, False, NoEventMask, &event);
    XSync(gDisplay, False);
}

void XTestSync()
{
    XSync(gDisplay, False);
}

bool XTestSetKeyRepeat(unsigned delayMs, unsigned intervalMs)
{
    // Sets the server's core keyboard, so it holds for other programs on the display too. The
    // delay runs before the first repeat, the interval between those that follow.
    const bool set = XkbSetAutoRepeatRate(gDisplay, XkbUseCoreKbd, delayMs, intervalMs);
    XSync(gDisplay, False);
    return set;
}

namespace {

// The top-level windows of the program's and others' clients: the root's children, and the children of
// the frames a window manager puts them in (a client window carries WM_STATE once it is managed).
void ClientWindows(Window under, int depth, std::vector<Window>* found)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // A window that closed since it was listed fails here and adds nothing.
    if (!XQueryTree(gDisplay, under, &root, &parent, &children, &count))
        return;
    const Atom state = XInternAtom(gDisplay, "WM_STATE", False);
    for (unsigned i = 0; i < count; i++) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        // Success is also the answer when the property is not set, so the type tells whether it is
        // there.
        const bool managed = XGetWindowProperty(gDisplay, children[i], state, 0, 2, False, AnyPropertyType, &type,
                                                &format, &items, &after, &data) == Success && type != None;
        if (data)
            XFree(data);
        // The root's children are all taken, so windows are found with no window manager running;
        // deeper down only managed ones are. A frame therefore comes in the list before the client
        // inside it.
        if (depth == 0 || managed)
            found->push_back(children[i]);
        // Reaches two levels below the root's children, for a frame that holds its client in an
        // inner window. Nothing inside a managed window is searched.
        if (depth < 2 && !managed)
            ClientWindows(children[i], depth + 1, found);
    }
    if (children)
        XFree(children);
}

// A window property of 32-bit items (CARDINAL, WINDOW ...): the items, none when it is not set.
std::vector<long> Property32(Window window, const char* name, Atom type)
{
    Atom actual = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    // Reads at most 1024 items; a property of another type counts as not set. Xlib hands 32-bit
    // items over as longs, 8 bytes each on 64-bit Linux, so they must be read as long.
    if (XGetWindowProperty(gDisplay, window, XInternAtom(gDisplay, name, False), 0, 1024, False, type, &actual,
                           &format, &items, &after, &data) == Success && actual == type && format == 32 && data)
        values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + items);
    if (data)
        XFree(data);
    return values;
}

// A client message to the root window, as pagers and task bars send their requests to the window manager.
void SendToWindowManager(Window window, const char* message, long l0, long l1 = 0, long l2 = 0)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(gDisplay, message, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = l0;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    XSendEvent(gDisplay, DefaultRootWindow(gDisplay), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XSync(gDisplay, False);
}

}  // namespace

unsigned long XTestWindowNamed(const char* name)
{
    std::vector<Window> windows;
    ClientWindows(DefaultRootWindow(gDisplay), 0, &windows);
    for (const Window window : windows) {
        char* windowName = nullptr;
        XWindowAttributes attributes{};
        bool found = false;
        if (XFetchName(gDisplay, window, &windowName) && windowName) {
            // The name must match in full and the window be viewable, so one that is minimised or
            // not yet shown is not found.
            found = std::string(windowName) == name && XGetWindowAttributes(gDisplay, window, &attributes)
                    && attributes.map_state == IsViewable;
            XFree(windowName);
        }
        if (found)
            return window;
    }
    return 0;
}

std::vector<uint32_t> XTestRootPixels(int x, int y, int width, int height)
{
    std::vector<uint32_t> pixels;
    Display* display = XOpenDisplay(DisplayString(gDisplay));
    if (!display)
        return pixels;
    // Opened for this call alone. While it is on the list, a rectangle that reaches off the screen
    // gives an empty result; otherwise the server's BadMatch would go to the earlier handler.
    Own(display);
    if (XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, unsigned(width), unsigned(height),
                                  AllPlanes, ZPixmap)) {
        // Pixels go row by row, so the one at column 3, row 2 of an area 10 wide is at index 23.
        // Only the low 24 bits are kept.
        pixels.reserve(size_t(width) * size_t(height));
        for (int row = 0; row < height; row++)
            for (int column = 0; column < width; column++)
                pixels.push_back(uint32_t(XGetPixel(image, column, row)) & 0xFFFFFF);
        XDestroyImage(image);
    }
    Disown(display);
    XCloseDisplay(display);
    return pixels;
}

bool XTestWindowManagerRuns()
{
    // The window manager's check window names itself (EWMH): a property left by one that has gone names
    // a window that no longer has it.
    const Window root = DefaultRootWindow(gDisplay);
    const std::vector<long> check = Property32(root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.size() != 1)
        return false;
    // If the named window is gone, the server's BadWindow is ignored and the list comes back
    // empty, which answers false.
    const std::vector<long> own = Property32(Window(check[0]), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return own.size() == 1 && own[0] == check[0];
}

void XTestActivateWindow(unsigned long xid)
{
    SendToWindowManager(xid, "_NET_ACTIVE_WINDOW", 2, CurrentTime);   // 2: from a pager, as xdotool asks
}

void XTestMinimiseWindow(unsigned long xid)
{
    // This too is a request to the window manager, so the window may still be shown when the call
    // returns.
    XIconifyWindow(gDisplay, xid, DefaultScreen(gDisplay));
    XSync(gDisplay, False);
}

unsigned long XTestActiveWindow()
{
    const std::vector<long> active = Property32(DefaultRootWindow(gDisplay), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    // Also 0 when the window manager has set the property to say that no window is active.
    return active.empty() ? 0 : static_cast<unsigned long>(active[0]);
}

// Lowest window first, the topmost last. Empty when no window manager keeps the list.
std::vector<unsigned long> XTestStackingOrder()
{
    const std::vector<long> order = Property32(DefaultRootWindow(gDisplay), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    return std::vector<unsigned long>(order.begin(), order.end());
}

bool XTestFrameExtents(unsigned long xid, int* left, int* right, int* top, int* bottom)
{
    const std::vector<long> extents = Property32(xid, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    // Unless all four widths are there, the answer is false and the caller's values stay as they
    // were.
    if (extents.size() != 4)
        return false;
    *left = int(extents[0]), *right = int(extents[1]), *top = int(extents[2]), *bottom = int(extents[3]);
    return true;
}

std::vector<std::string> XTestWindowStates(unsigned long xid)
{
    std::vector<std::string> names;
    // The states are stored as atoms and each is turned into its name, such as
    // _NET_WM_STATE_HIDDEN. A window with none set gives an empty list.
    for (const long atom : Property32(xid, "_NET_WM_STATE", XA_ATOM)) {
        if (char* name = XGetAtomName(gDisplay, Atom(atom))) {
            names.emplace_back(name);
            XFree(name);
        }
    }
    return names;
}

std::string XTestWindowType(unsigned long xid)
{
    const std::vector<long> types = Property32(xid, "_NET_WM_WINDOW_TYPE", XA_ATOM);
    std::string type;
    // A window may list several types, the preferred one first, and only that one is given.
    // Without the property the text is empty.
    if (!types.empty())
        if (char* name = XGetAtomName(gDisplay, Atom(types[0]))) {
            type = name;
            XFree(name);
        }
    return type;
}

unsigned long XTestTransientFor(unsigned long xid)
{
    Window owner = 0;
    // 0 when the window names no owner.
    return XGetTransientForHint(gDisplay, xid, &owner) ? owner : 0;
}

}  // namespace desktop_test
