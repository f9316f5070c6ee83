// DesktopWindowTest.cpp - toolbox windows as real X windows: what the screen shows equals the window's
// dump, and real clicks, drags, typing (with a composed character) and a window manager's close request
// reach the toolbox.
#include "tests/desktop/DesktopFixture.h"
#include "tests/desktop/XTestInput.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/events/Events.h"

#include <X11/keysym.h>
#include <gtk/gtk.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace desktop_test;

// Appends the command's ID to the vector given as user data. A read command returns noErr, which
// ends its handling here. One whose parameter can't be read returns eventNotHandledErr and leaves
// the vector as it was.
OSStatus RecordCommand(EventHandlerCallRef, EventRef event, void* userData)
{
    HICommand command{};
    if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr,
                          &command) != noErr)
        return eventNotHandledErr;
    static_cast<std::vector<uint32_t>*>(userData)->push_back(command.commandID);
    return noErr;
}

// A shown document window at (120, 160) with a push button and a text field, recording its commands.
class DesktopWindow : public DesktopTest {
protected:
    // Googletest's skip leaves just the function that asks for it, so a skip in the base SetUp
    // still returns here. Without the IsSkipped check the code below would go on to make windows.
    // A failed ASSERT here likewise ends SetUp, and the test body is then not run.
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        // A Rect is top, left, bottom, right, so the content is 300 wide and 200 high, from (160,
        // 120) to (460, 320) as h, v. Tests further down choose their screen points from these
        // numbers.
        const Rect bounds = {120, 160, 320, 460};
        ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowStandardHandlerAttribute | kWindowCloseBoxAttribute,
                                  &bounds, &window), noErr);
        SetWindowTitleWithCFString(window, CFSTR("Desktop test"));
        const EventTypeSpec spec = {kEventClassCommand, kEventCommandProcess};
        // The handler keeps the address of commands. That member outlives the window, which
        // TearDown disposes of while the fixture still exists.
        InstallWindowEventHandler(window, RecordCommand, 1, &spec, &commands, nullptr);
        const Rect buttonBox = {20, 20, 42, 120}, fieldBox = {60, 20, 80, 260};
        ASSERT_EQ(CreatePushButtonControl(window, &buttonBox, CFSTR("Press"), &button), noErr);
        SetControlCommandID(button, FOUR_CHAR_CODE("prss"));
        ASSERT_EQ(CreateEditUnicodeTextControl(window, &fieldBox, CFSTR(""), false, nullptr, &field), noErr);
        ShowWindow(window);
    }
    void TearDown() override
    {
        // The window may be gone already, as after the close request test, or may still be 0 if
        // SetUp skipped. The check keeps it from being disposed of twice.
        if (IsValidWindowRef(window))
            DisposeWindow(window);
        DesktopTest::TearDown();
    }

    // The centre of a control, global (the screen's coordinates under Xvfb, whose work area starts at 0, 0).
    Point Centre(ControlRef control) const
    {
        // Control bounds are local to the window, so the middle is worked out first and then
        // converted. The button's box {20, 20, 42, 120} has its middle at v 31, h 70. With the
        // content at (160, 120) that gives h 230, v 151 on the screen.
        Rect r{};
        GetControlBounds(control, &r);
        Point p = {int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)};
        WindowLocalToGlobal(window, &p);
        return p;
    }
    std::string FieldText() const
    {
        // The string reference that comes back is the caller's to release. Its bytes are copied
        // into out first, so the result doesn't depend on it.
        CFStringRef text = nullptr;
        GetControlData(field, 0, kControlEditTextCFStringTag, sizeof text, &text, nullptr);
        std::string out = CFStringToUTF8(text);
        if (text)
            CFRelease(text);
        return out;
    }

    WindowRef window = 0;
    ControlRef button = 0, field = 0;
    // Command IDs in order of arrival, filled by RecordCommand while the run loop runs.
    std::vector<uint32_t> commands;
};

TEST_F(DesktopWindow, ScreenShowsTheWindowAsItsDumpAfterShowingMovingAndResizing)
{
    EXPECT_EQ(WaitForScreenToMatch(window), 0) << "shown";
    MoveWindow(window, 300, 200, false);
    // Width comes before height here, unlike in a Rect. Moving and sizing back to back, with no
    // run of the loop between them, makes the screen check below cover both changes at once.
    SizeWindow(window, 360, 240, true);
    Rect content{};
    GetWindowBounds(window, kWindowContentRgn, &content);
    EXPECT_EQ(content.left, 300);
    EXPECT_EQ(WaitForScreenToMatch(window), 0) << "moved and resized";
}

TEST_F(DesktopWindow, RealClickPressesTheButtonAndTypedTextWithACompositionReachesTheField)
{
    ASSERT_EQ(WaitForScreenToMatch(window), 0);
    const Point press = Centre(button);
    XTestClick(press.h, press.v);
    // The click is made on the X server and reaches the toolbox as events, so the command can
    // arrive only while the loop runs. The list is compared whole afterwards, which also catches a
    // second or a different command.
    EXPECT_TRUE(RunLoopUntil([&] { return !commands.empty(); }));
    EXPECT_EQ(commands, std::vector<uint32_t>{FOUR_CHAR_CODE("prss")});

    const Point into = Centre(field);
    XTestClick(into.h, into.v);
    // Gives the click time to put the focus in the field before the first key is typed.
    RunLoopFor(0.1);
    for (uint32_t key : {XK_a, XK_b})
        XTestTap(key);
    // The built-in input method's code-point entry: Ctrl+Shift+U, the hexadecimal digits, space.
    XTestKey(XK_Control_L, true);
    // Control and Shift are both down when U is tapped and both up before the digits, so that the
    // digits are typed as plain keys.
    XTestKey(XK_Shift_L, true);
    XTestTap(XK_u);
    XTestKey(XK_Shift_L, false);
    XTestKey(XK_Control_L, false);
    for (uint32_t key : {XK_e, XK_9, XK_space})
        XTestTap(key);
    // The digits e and 9 name the code point U+00E9, which is C3 A9 in UTF-8. The expected text is
    // therefore the typed "ab" followed by those two bytes. The composition ends some time after
    // the keys are sent, hence the polling.
    EXPECT_TRUE(RunLoopUntil([&] { return FieldText() == "ab\xC3\xA9"; })) << FieldText();
    EXPECT_EQ(WaitForScreenToMatch(window), 0) << "the typed text is on the screen as in the port";

    // A modifier key held shows in the live state: its bit and its key in the key map.
    XTestKey(XK_Shift_L, true);
    KeyMap keys = {};
    // The key map is read again at each poll, since the press has to travel through the X server
    // first. Once the key shows there, the modifier bits are checked without a further wait.
    EXPECT_TRUE(RunLoopUntil([&] { GetKeys(keys); return KeyMapHolds(keys, kVK_Shift); }));
    EXPECT_TRUE(GetCurrentKeyModifiers() & shiftKey);
    // Besides being tested, the release matters for what follows: a key left down by XTest stays
    // down on the X server.
    XTestKey(XK_Shift_L, false);
    EXPECT_TRUE(RunLoopUntil([&] { GetKeys(keys); return !KeyMapHolds(keys, kVK_Shift); }));
}

// The content's left edge after each change of the window's bounds.
OSStatus RecordLeft(EventHandlerCallRef, EventRef event, void* userData)
{
    Rect current{};
    // Stores the new left edge for the gesture thread, which waits on it. The value is atomic
    // because the handler writes it on the loop's thread while the other thread reads it.
    GetEventParameter(event, kEventParamCurrentBounds, typeQDRectangle, nullptr, sizeof current, nullptr, &current);
    *static_cast<std::atomic<int>*>(userData) = current.left;
    // Not handled, so watching the change doesn't stop other handlers from getting it.
    return eventNotHandledErr;
}

TEST_F(DesktopWindow, DraggingTheTitleBarMovesTheWindowOnTheScreen)
{
    ASSERT_EQ(WaitForScreenToMatch(window), 0);
    Rect structure{}, content{};
    GetWindowBounds(window, kWindowStructureRgn, &structure);
    GetWindowBounds(window, kWindowContentRgn, &content);
    ASSERT_GT(content.top - structure.top, 6) << "a title bar to hold";
    // Halfway down the title bar, which is the part of the structure above the content. The check
    // above makes sure there are more than 6 pixels of it to hold.
    const int h = content.left + 80, v = structure.top + (content.top - structure.top) / 2;
    // A hand holds the button while the toolbox tracks the drag: the gesture plays beside the loop, and
    // lets go once the window has followed it to the end.
    std::atomic<int> lastLeft{content.left};
    EventHandlerRef handler = nullptr;
    const EventTypeSpec spec = {kEventClassWindow, kEventWindowBoundsChanged};
    InstallWindowEventHandler(window, RecordLeft, 1, &spec, &lastLeft, &handler);
    // The thread makes XTest calls and reads the atomic edge. Toolbox calls stay on the main
    // thread, which must keep running the loop for the drag to be followed.
    std::thread hand([&] {
        XTestMove(h, v);
        XTestButton(1, true);
        // Five steps of 12 across and 8 down end at 60 and 40 from the start, the distances that
        // the waits below look for. The pauses spread the motion out, so it comes as a drag and
        // not as one jump.
        for (int step = 1; step <= 5; step++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            XTestMove(h + 12 * step, v + 8 * step);
        }
        // The wait is bounded, so the button is released and the thread ends even if the window
        // does not arrive. Otherwise the join below would hang.
        for (int wait = 0; wait < 200 && lastLeft != content.left + 60; wait++)   // at most 10 s
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        XTestButton(1, false);
    });
    Rect moved{};
    const bool arrived = RunLoopUntil([&] {
        GetWindowBounds(window, kWindowContentRgn, &moved);
        return moved.left == content.left + 60 && moved.top == content.top + 40;
    });
    // The thread holds references to locals of this test, so it must end before they go.
    hand.join();
    // lastLeft is a local and the window lives on until TearDown. The handler has to be removed
    // before the test returns, or a later bounds change would write to a dead variable.
    RemoveEventHandler(handler);
    EXPECT_TRUE(arrived) << moved.left << "," << moved.top;
    EXPECT_EQ(WaitForScreenToMatch(window), 0) << "drawn at its new place";
}

// Records true for an activation and false for the other kind it is installed for, so a vector of
// bools holds the order in which they came.
OSStatus RecordActivation(EventHandlerCallRef, EventRef event, void* userData)
{
    static_cast<std::vector<bool>*>(userData)->push_back(GetEventKind(event) == kEventAppActivated);
    return eventNotHandledErr;
}

TEST_F(DesktopWindow, WindowManagersMovesAndFocusReachTheToolbox)
{
    ASSERT_EQ(WaitForScreenToMatch(window), 0);
    const unsigned long xid = NativeWindowId(window);
    int x = 0, y = 0;
    ASSERT_TRUE(XTestWindowOrigin(xid, &x, &y));
    Rect before{}, after{};
    GetWindowBounds(window, kWindowContentRgn, &before);
    // The move is asked for relative to the native window's own origin, and the result is checked
    // as a difference in the content's bounds. The two origins need not coincide for the test to
    // hold.
    XTestMoveWindow(xid, x + 30, y + 20);
    EXPECT_TRUE(RunLoopUntil([&] {
        GetWindowBounds(window, kWindowContentRgn, &after);
        return after.left == before.left + 30 && after.top == before.top + 20;
    })) << after.left << "," << after.top;
    EXPECT_EQ(WaitForScreenToMatch(window), 0) << "the window record and the screen agree";

    std::vector<bool> activations;
    EventHandlerRef handler = nullptr;
    const EventTypeSpec specs[] = {{kEventClassApplication, kEventAppActivated},
                                   {kEventClassApplication, kEventAppDeactivated}};
    InstallApplicationEventHandler(RecordActivation, 2, specs, &activations, &handler);
    // Focus is taken away first, and what that causes is drained and cleared. The next focus is
    // then a real change from inactive to active, and the list starts empty whatever the state was
    // before.
    XTestFocus(0);
    RunLoopFor(0.1);
    activations.clear();
    XTestFocus(xid);
    EXPECT_TRUE(RunLoopUntil([&] { return activations == std::vector<bool>{true}; })) << "came to the front";
    XTestFocus(0);
    EXPECT_TRUE(RunLoopUntil([&] { return activations == std::vector<bool>{true, false}; })) << "went behind";
    XTestFocusFollowsPointer();
    // This handler belongs to the application and not to the window, so disposing of the window
    // would not end its use of the local vector.
    RemoveEventHandler(handler);
}

OSStatus RecordKeyKind(EventHandlerCallRef, EventRef event, void* userData)
{
    static_cast<std::vector<UInt32>*>(userData)->push_back(GetEventKind(event));
    return eventNotHandledErr;
}

// An alert closed by the press of Return goes away before the key's release, which then reaches no window
// of the program: the next press of Return in another window is a press, not a repeat of a key still held.
TEST_F(DesktopWindow, AKeyPressedInAWindowThatGoesAwayIsNoLongerHeld)
{
    ASSERT_EQ(WaitForScreenToMatch(window), 0);
    WindowRef alert = 0;
    const Rect bounds = {200, 240, 300, 440};
    ASSERT_EQ(CreateNewWindow(kMovableModalWindowClass, 0, &bounds, &alert), noErr);
    ShowWindow(alert);
    ASSERT_EQ(WaitForScreenToMatch(alert), 0);
    XTestFocus(NativeWindowId(alert));
    XTestKey(XK_Return, true);
    KeyMap keys = {};
    // The toolbox must have seen the key go down before the alert is disposed of. Otherwise there
    // would be no held key to forget, and the test would prove nothing.
    ASSERT_TRUE(RunLoopUntil([&] { GetKeys(keys); return KeyMapHolds(keys, kVK_Return); }));
    DisposeWindow(alert);
    RunLoopFor(0.1);
    XTestFocus(0);   // the release goes to no window of ours
    XTestKey(XK_Return, false);
    RunLoopFor(0.1);

    std::vector<UInt32> kinds;
    EventHandlerRef handler = nullptr;
    // Listening for repeats as well as presses means that a key still taken as held shows up as
    // the wrong kind in the list, and not merely as a missing press.
    const EventTypeSpec specs[] = {{kEventClassKeyboard, kEventRawKeyDown}, {kEventClassKeyboard, kEventRawKeyRepeat}};
    InstallWindowEventHandler(window, RecordKeyKind, 2, specs, &kinds, &handler);
    XTestFocus(NativeWindowId(window));
    XTestTap(XK_Return);
    EXPECT_TRUE(RunLoopUntil([&] { return !kinds.empty(); }));
    EXPECT_EQ(kinds, std::vector<UInt32>{kEventRawKeyDown});
    RemoveEventHandler(handler);
    XTestFocusFollowsPointer();
}

TEST_F(DesktopWindow, TheWindowManagersActivationOfAWindowMakesItTheActiveOneAndThePointerAloneDoesNot)
{
    WindowRef other = 0;
    const Rect bounds = {400, 600, 560, 840};
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowStandardHandlerAttribute, &bounds, &other), noErr);
    ShowWindow(other);
    ASSERT_EQ(WaitForScreenToMatch(other), 0);
    // The window shown last is the active one, so the activation of the first window below is a
    // real change.
    ASSERT_EQ(ActiveNonFloatingWindow(), other);

    XTestFocus(0);
    RunLoopFor(0.1);
    XTestFocus(NativeWindowId(window));   // what a window manager does for a click on a taskbar entry
    EXPECT_TRUE(RunLoopUntil([&] { return ActiveNonFloatingWindow() == window; }));
    EXPECT_EQ(FrontWindow(), window);
    EXPECT_FALSE(IsWindowHilited(other));
    EXPECT_EQ(WaitForScreenToMatch(window), 0) << "drawn active";
    EXPECT_EQ(WaitForScreenToMatch(other), 0) << "drawn inactive";

    // With no window manager the focus follows the pointer: passing over a window chooses nothing.
    XTestFocusFollowsPointer();
    // This point lies inside the other window, whose content runs from 600 to 840 across and 400
    // to 560 down. The pointer, and with it the X focus, enters that window while the first one
    // must stay active.
    XTestMove(700, 480);
    RunLoopFor(0.2);
    EXPECT_EQ(ActiveNonFloatingWindow(), window);
    DisposeWindow(other);
}

// What each bounds change the window heard of changed (its attributes) and the content it left.
struct BoundsHeard {
    // One entry for each event heard, so the length tells how many changes were reported. The
    // content below holds just the latest bounds.
    std::vector<uint32_t> attributes;
    Rect content{};
};
// Notes the change and returns not handled, so that the event goes on to other handlers. The
// attributes start at 0, so an event without them adds a 0 entry.
OSStatus RecordBounds(EventHandlerCallRef, EventRef event, void* userData)
{
    auto* heard = static_cast<BoundsHeard*>(userData);
    uint32_t attributes = 0;
    GetEventParameter(event, kEventParamAttributes, typeUInt32, nullptr, sizeof attributes, nullptr, &attributes);
    GetEventParameter(event, kEventParamCurrentBounds, typeQDRectangle, nullptr, sizeof heard->content, nullptr,
                      &heard->content);
    heard->attributes.push_back(attributes);
    return eventNotHandledErr;
}

TEST_F(DesktopWindow, AWindowManagersResizeReachesAWindowWithAGrowBoxAndNoOther)
{
    WindowRef growing = 0;
    const Rect bounds = {400, 600, 560, 840};
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowStandardHandlerAttribute | kWindowResizableAttribute,
                              &bounds, &growing), noErr);
    ShowWindow(growing);
    ASSERT_EQ(WaitForScreenToMatch(growing), 0);
    ASSERT_EQ(WaitForScreenToMatch(window), 0);
    BoundsHeard heard;
    EventHandlerRef handler = nullptr;
    const EventTypeSpec spec = {kEventClassWindow, kEventWindowBoundsChanged};
    InstallWindowEventHandler(growing, RecordBounds, 1, &spec, &heard, &handler);

    const unsigned long xid = NativeWindowId(growing);
    int width = 0, height = 0;
    ASSERT_TRUE(XTestWindowSize(xid, &width, &height));
    Rect structure{};
    GetWindowBounds(growing, kWindowStructureRgn, &structure);
    // The native window may be taller than the toolbox's structure. The difference is kept so that
    // the heights can be compared again after the toolbox's own resize.
    const int strip = height - (structure.bottom - structure.top);   // the menu bar's, once a bar was shown
    XTestResizeWindow(xid, width + 40, height + 30);
    Rect content{};
    EXPECT_TRUE(RunLoopUntil([&] {
        GetWindowBounds(growing, kWindowContentRgn, &content);
        // The content started at 240 x 160, and the native window grew by 40 and 30, which makes
        // 280 x 190.
        return content.right - content.left == 280 && content.bottom - content.top == 190;
    })) << content.right - content.left << " x " << content.bottom - content.top;
    EXPECT_EQ(content.left, 600);
    EXPECT_EQ(content.top, 400);
    // Exactly one event, with the size bit alone: a resize that also reported a move, or was
    // reported twice, would fail here.
    EXPECT_EQ(heard.attributes, std::vector<uint32_t>{kWindowBoundsChangeSizeChanged});
    EXPECT_EQ(WaitForScreenToMatch(growing), 0) << "redrawn whole at its new size";

    // The toolbox's own resize afterwards is not taken for the window manager's when the desktop shows it.
    SizeWindow(growing, 200, 120, true);
    // Leaves time for the desktop's notice of the new size to come back. If it were taken for a
    // request, it would add a third entry to the list or change the size checked below.
    RunLoopFor(0.3);
    GetWindowBounds(growing, kWindowContentRgn, &content);
    EXPECT_EQ(content.right - content.left, 200);
    EXPECT_EQ(content.bottom - content.top, 120);
    EXPECT_EQ(heard.attributes, (std::vector<uint32_t>{kWindowBoundsChangeSizeChanged, kWindowBoundsChangeSizeChanged}));
    EXPECT_EQ(WaitForScreenToMatch(growing), 0);
    ASSERT_TRUE(XTestWindowSize(xid, &width, &height));
    GetWindowBounds(growing, kWindowStructureRgn, &structure);
    EXPECT_EQ(width, structure.right - structure.left) << "the native window has the toolbox's size";
    EXPECT_EQ(height, structure.bottom - structure.top + strip);
    RemoveEventHandler(handler);
    DisposeWindow(growing);

    // Without a grow box the toolbox keeps its size, and so does the native window.
    Rect before{}, after{};
    GetWindowBounds(window, kWindowContentRgn, &before);
    // The fixture's window was made without the resizable attribute, so it serves as the
    // counterexample.
    const unsigned long fixed = NativeWindowId(window);
    ASSERT_TRUE(XTestWindowSize(fixed, &width, &height));
    XTestResizeWindow(fixed, width + 40, height + 30);
    int nowWidth = 0, nowHeight = 0;
    EXPECT_TRUE(RunLoopUntil([&] { return XTestWindowSize(fixed, &nowWidth, &nowHeight) && nowWidth == width; }))
        << nowWidth;
    EXPECT_EQ(nowHeight, height);
    GetWindowBounds(window, kWindowContentRgn, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
}

// A window shaped as a plus sign: its port's rectangle less a 40-pixel square at each corner, all of it
// content, painted red.
void CrossRegion(WindowRef window, RgnHandle rgn)
{
    // The rectangle is global, and so is the region. For bounds {200, 380, 360, 540} the upright
    // bar spans h 420 to 500 and the level bar v 240 to 320, each running the full length the
    // other way. The caller owns rgn, whose former contents are replaced; bar is scratch and is
    // freed here.
    Rect r{};
    GetWindowBounds(window, kWindowGlobalPortRgn, &r);
    RgnHandle bar = NewRgn();
    SetRectRgn(rgn, int16_t(r.left + 40), r.top, int16_t(r.right - 40), r.bottom);
    SetRectRgn(bar, r.left, int16_t(r.top + 40), r.right, int16_t(r.bottom - 40));
    UnionRgn(rgn, bar, rgn);
    DisposeRgn(bar);
}

// Answers the window's questions about its shape. Regions and hit tests both come from
// CrossRegion, so what is shown and what takes clicks can't drift apart. Messages not dealt with
// return 0.
int32_t CrossDefinition(int16_t, WindowRef window, int16_t message, intptr_t param)
{
    switch (message) {
    case kWindowMsgGetFeatures:
        *reinterpret_cast<uint32_t*>(param) = kWindowCanGetWindowRegion;
        return 1;
    case kWindowMsgGetRegion: {
        auto* request = reinterpret_cast<GetWindowRegionRec*>(param);
        // Structure and content are the same cross, as the window has no frame. The update region
        // is left as it came, and the other parts, such as a title bar, are made empty.
        if (request->regionCode == kWindowStructureRgn || request->regionCode == kWindowContentRgn)
            CrossRegion(window, request->winRgn);
        else if (request->regionCode != kWindowUpdateRgn)
            SetEmptyRgn(request->winRgn);
        return noErr;
    }
    case kWindowMsgHitTest: {
        // The point is packed with v in the low 16 bits and h in the high 16; a Point lists v
        // first. It is tested against the global region, so (460, 280) as h, v is inside, while
        // (390, 210) falls in the cut-out corner and gives wNoHit.
        const Point where = {int16_t(param & 0xFFFF), int16_t((param >> 16) & 0xFFFF)};
        RgnHandle rgn = NewRgn();
        CrossRegion(window, rgn);
        const bool inside = PtInRgn(where, rgn);
        DisposeRgn(rgn);
        return inside ? wInContent : wNoHit;
    }
    default:
        return 0;
    }
}

OSStatus PaintRed(EventHandlerCallRef, EventRef event, void*)
{
    WindowRef window = 0;
    GetEventParameter(event, kEventParamDirectObject, typeWindowRef, nullptr, sizeof window, nullptr, &window);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    // The port is switched for the drawing and the earlier one put back at the end. The colour is
    // set back to black before that, while the window's port is still current, because the
    // foreground colour belongs to the port.
    SetPort(GetWindowPort(window));
    Rect r{};
    GetWindowPortBounds(window, &r);
    const RGBColor red = {0xFFFF, 0, 0};
    RGBForeColor(&red);
    // Paints the full port rectangle, corners included. Keeping the red out of the corners is left
    // to the window's region, which is what the test looks at.
    PaintRect(&r);
    ForeColor(blackColor);
    SetPort(saved);
    return noErr;
}

// The screen's pixel at a global point (the X screen's, under Xvfb), as 0xRRGGBB.
uint32_t ScreenPixel(int x, int y)
{
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), x, y, 1, 1);
    // The failure value has its top byte set, so it can't equal a real 0xRRGGBB colour, and a poll
    // for red simply goes on.
    if (!shot)
        return 0xFFFFFFFF;
    // The pixels belong to the pixbuf, so they must be read before it is released. The bytes are
    // red, green, blue: FF 00 00 becomes 0xFF0000.
    const guchar* p = gdk_pixbuf_get_pixels(shot);
    const uint32_t rgb = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    g_object_unref(shot);
    return rgb;
}

// Records which window a press was meant for and lets the event go on, so that clicks keep their
// usual effect.
OSStatus RecordPress(EventHandlerCallRef, EventRef event, void* userData)
{
    WindowRef window = 0;
    GetEventParameter(event, kEventParamWindowRef, typeWindowRef, nullptr, sizeof window, nullptr, &window);
    static_cast<std::vector<WindowRef>*>(userData)->push_back(window);
    return eventNotHandledErr;
}

TEST_F(DesktopWindow, AWindowOfAShapeOfItsOwnShowsAndTakesClicksOnlyInsideIt)
{
    ASSERT_EQ(WaitForScreenToMatch(window), 0);
    // The cross's top-left corner square lies over the document window's content, below its text field.
    const WindowDefSpec definition = {kWindowDefProcPtr, NewWindowDefUPP(CrossDefinition), 0};
    const Rect bounds = {200, 380, 360, 540};
    WindowRef cross = 0;
    ASSERT_EQ(CreateCustomWindow(&definition, kToolbarWindowClass, kWindowStandardHandlerAttribute, &bounds, &cross),
              noErr);
    const EventTypeSpec drawContent = {kEventClassWindow, kEventWindowDrawContent};
    InstallWindowEventHandler(cross, PaintRed, 1, &drawContent, nullptr, nullptr);
    ShowWindow(cross);
    // (460, 280) is the middle of the cross, where both bars meet.
    EXPECT_TRUE(RunLoopUntil([] { return ScreenPixel(460, 280) == 0xFF0000; })) << "the cross shows";
    // (390, 210) lies in the top-left corner square, which spans 380 to 420 across and 200 to 240
    // down. (370, 210) is 10 pixels left of the cross, on the same window behind, so the two
    // pixels should match.
    const uint32_t behind = ScreenPixel(390, 210);
    EXPECT_NE(behind, 0xFF0000u) << "its corner shows the window behind it";
    EXPECT_EQ(behind, ScreenPixel(370, 210)) << "as beside the cross";

    std::vector<WindowRef> pressed;
    EventHandlerRef handler = nullptr;
    const EventTypeSpec spec = {kEventClassMouse, kEventMouseDown};
    InstallApplicationEventHandler(RecordPress, 1, &spec, &pressed, &handler);
    XTestClick(460, 280);
    // The first press is waited for before the second click is made, so the order in the list is
    // certain when it is compared.
    EXPECT_TRUE(RunLoopUntil([&] { return pressed.size() == 1; }));
    XTestClick(390, 210);
    EXPECT_TRUE(RunLoopUntil([&] { return pressed.size() == 2; }));
    EXPECT_EQ(pressed, (std::vector<WindowRef>{cross, window})) << "a click in the corner reaches the window behind";
    RemoveEventHandler(handler);
    DisposeWindow(cross);
}

// Records axis and delta as a pair. Returning noErr marks the step as handled, so it goes no
// further.
OSStatus RecordWheel(EventHandlerCallRef, EventRef event, void* userData)
{
    uint16_t axis = 0;
    int32_t delta = 0;
    GetEventParameter(event, kEventParamMouseWheelAxis, typeMouseWheelAxis, nullptr, sizeof axis, nullptr, &axis);
    GetEventParameter(event, kEventParamMouseWheelDelta, typeSInt32, nullptr, sizeof delta, nullptr, &delta);
    static_cast<std::vector<std::pair<int, int>>*>(userData)->emplace_back(axis, delta);
    return noErr;
}

TEST_F(DesktopWindow, WheelStepsReachTheWindowWithTheirAxisAndDirection)
{
    ASSERT_EQ(WaitForScreenToMatch(window), 0);
    std::vector<std::pair<int, int>> steps;
    EventHandlerRef handler = nullptr;
    const EventTypeSpec spec = {kEventClassMouse, kEventMouseWheelMoved};
    InstallWindowEventHandler(window, RecordWheel, 1, &spec, &steps, &handler);
    const Point inside = Centre(field);
    // The field's middle is at h 300, v 190 on the screen. 60 lower is v 250, which is clear of
    // both controls but still inside the content, whose bottom is at 320.
    XTestMove(inside.h, inside.v + 60);
    for (int button : {4, 5, 6, 7}) {   // X's wheel buttons: up, down, left, right
        XTestButton(button, true);
        XTestButton(button, false);
    }
    // Axis 1 is the vertical one and axis 0 the horizontal. The pairs follow the order of the
    // buttons above: button 4, up, gives {1, 1} and button 7, right, gives {0, -1}.
    const std::vector<std::pair<int, int>> want = {{1, 1}, {1, -1}, {0, 1}, {0, -1}};   // lines; up or left positive
    EXPECT_TRUE(RunLoopUntil([&] { return steps.size() >= want.size(); }));
    EXPECT_EQ(steps, want);
    RemoveEventHandler(handler);
}

TEST_F(DesktopWindow, TheWindowManagersCloseRequestClosesTheWindow)
{
    ASSERT_EQ(WaitForScreenToMatch(window), 0);
    const unsigned long xid = NativeWindowId(window);
    ASSERT_NE(xid, 0u);
    XTestSendCloseRequest(xid);
    // The window has a close box and the standard handler, and the test installs nothing of its
    // own for closing. The reference is tested for validity and not otherwise used, since the
    // window it named is expected to be gone.
    EXPECT_TRUE(RunLoopUntil([&] { return !IsValidWindowRef(window); }));
}

}  // namespace
