// DesktopManagedWindowTest.cpp - toolbox windows under a window manager and without one: a document window
// is an ordinary top-level window that the window manager frames (title, borders, activation, stacking,
// minimising), palettes and dialogs belong to the document in front; with no window manager the toolbox
// draws the same windows' frames itself.
#include "tests/desktop/DesktopFixture.h"
#include "tests/desktop/XTestInput.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/events/Events.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace desktop_test;

WindowRef NewTitledWindow(WindowClass windowClass, const Rect& bounds, CFStringRef title)
{
    WindowRef window = 0;
    const WindowAttributes attributes = windowClass == kDocumentWindowClass
                                            ? kWindowStandardHandlerAttribute | kWindowCloseBoxAttribute
                                            : kWindowStandardHandlerAttribute;
    if (CreateNewWindow(windowClass, attributes, &bounds, &window) != noErr)
        return 0;
    SetWindowTitleWithCFString(window, title);
    return window;
}

bool HasState(unsigned long xid, const char* state)
{
    const std::vector<std::string> states = XTestWindowStates(xid);
    return std::find(states.begin(), states.end(), state) != states.end();
}

// Where a window lies in the window manager's stacking order (bottom 0), -1 when it is not listed.
int StackingPlace(WindowRef window)
{
    const std::vector<unsigned long> order = XTestStackingOrder();
    const auto at = std::find(order.begin(), order.end(), NativeWindowId(window));
    return at == order.end() ? -1 : int(at - order.begin());
}

class ManagedWindows : public DesktopTest, public ::testing::WithParamInterface<WindowManagement> {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (!IsSkipped())
            UseWindowManagement(GetParam());
    }
    void TearDown() override
    {
        for (WindowRef window : windows_)
            if (IsValidWindowRef(window))
                DisposeWindow(window);
        DesktopTest::TearDown();
    }
    WindowRef Show(WindowClass windowClass, const Rect& bounds, CFStringRef title)
    {
        const WindowRef window = NewTitledWindow(windowClass, bounds, title);
        if (window) {
            windows_.push_back(window);
            ShowWindow(window);
            SelectWindow(window);
        }
        return window;
    }
    std::vector<WindowRef> windows_;
};

// Under a window manager the document window carries the window manager's frame, with the window's title
// in it, and the toolbox draws no title bar of its own inside; without one the toolbox draws it. Either
// way the screen shows the window's own pixels as its dump does, where the toolbox put the content.
TEST_P(ManagedWindows, ADocumentWindowIsFramedOnceByWhoeverDrawsFrames)
{
    const WindowRef window = Show(kDocumentWindowClass, Rect{140, 180, 380, 520}, CFSTR("Framed once"));
    ASSERT_NE(window, 0u);
    ASSERT_EQ(WaitForScreenToMatch(window), 0);
    const unsigned long xid = XTestWindowNamed("Framed once");
    ASSERT_NE(xid, 0u) << "the window manager shows the window's title";
    EXPECT_EQ(xid, NativeWindowId(window));
    Rect toolbox{}, content{}, structure{};
    const bool framedByManager = DisplayGetFrameExtents(window, &toolbox);
    GetWindowBounds(window, kWindowContentRgn, &content);
    GetWindowBounds(window, kWindowStructureRgn, &structure);
    EXPECT_EQ(content.left, 180);
    EXPECT_EQ(content.top, 140);
    int left = 0, right = 0, top = 0, bottom = 0;
    if (GetParam() == WindowManagement::Managed) {
        ASSERT_TRUE(RunLoopUntil([&] { return XTestFrameExtents(xid, &left, &right, &top, &bottom) && top > 0; }));
        ASSERT_TRUE(framedByManager) << "the toolbox draws no frame inside the window manager's";
        EXPECT_EQ(toolbox.left, left);
        EXPECT_EQ(toolbox.right, right);
        EXPECT_EQ(toolbox.bottom, bottom);
        EXPECT_GE(toolbox.top, top);
        EXPECT_EQ(structure.top, content.top - toolbox.top) << "the window manager's title bar is the window's";
    } else {
        EXPECT_FALSE(framedByManager);
        EXPECT_FALSE(XTestFrameExtents(xid, &left, &right, &top, &bottom) && top > 0);
        EXPECT_EQ(structure.top, content.top - 22) << "the toolbox's own title bar";
    }
    int x = 0, y = 0;
    ASSERT_TRUE(XTestWindowOrigin(xid, &x, &y));
    EXPECT_EQ(x, GetParam() == WindowManagement::Managed ? content.left : structure.left);
}

// A palette is a utility window and a dialog a modal one, both belonging to the document window in front,
// so a window manager keeps them above it.
TEST_P(ManagedWindows, PalettesAndDialogsBelongToTheDocumentInFront)
{
    const WindowRef document = Show(kDocumentWindowClass, Rect{100, 100, 400, 500}, CFSTR("Owner"));
    const WindowRef palette = Show(kFloatingWindowClass, Rect{120, 560, 300, 640}, CFSTR("Palette"));
    const WindowRef dialog = Show(kMovableModalWindowClass, Rect{200, 200, 300, 420}, CFSTR("Question"));
    ASSERT_TRUE(document && palette && dialog);
    ASSERT_EQ(WaitForScreenToMatch(dialog), 0);
    const unsigned long owner = NativeWindowId(document);
    EXPECT_EQ(XTestWindowType(NativeWindowId(document)), "_NET_WM_WINDOW_TYPE_NORMAL");
    EXPECT_EQ(XTestWindowType(NativeWindowId(palette)), "_NET_WM_WINDOW_TYPE_UTILITY");
    EXPECT_EQ(XTestTransientFor(NativeWindowId(palette)), owner);
    EXPECT_EQ(XTestWindowType(NativeWindowId(dialog)), "_NET_WM_WINDOW_TYPE_DIALOG");
    EXPECT_EQ(XTestTransientFor(NativeWindowId(dialog)), owner);
    EXPECT_TRUE(HasState(NativeWindowId(dialog), "_NET_WM_STATE_MODAL"));
}

// A window moved and resized the moment it shows (as a new document is put where it was kept) lies where
// and as big as the toolbox asked, and is drawn: a window manager still taking the window in when the
// requests come loses none of them, time after time.
TEST_P(ManagedWindows, AWindowMovedAndResizedAsItShowsGetsThePlaceAndSizeAsked)
{
    for (int round = 0; round < 12; round++) {
        const WindowRef window = Show(kDocumentWindowClass, Rect{60, 40, 760, 940}, CFSTR("Placed at once"));
        ASSERT_NE(window, 0u);
        const int16_t left = int16_t(80 + 20 * round), top = int16_t(90 + 10 * round);
        MoveWindow(window, left, top, false);
        SizeWindow(window, 420, 300, true);
        EXPECT_EQ(WaitForScreenToMatch(window), 0) << "round " << round << ": drawn where the toolbox has it";
        Rect content{};
        GetWindowBounds(window, kWindowContentRgn, &content);
        EXPECT_EQ(content.left, left);
        EXPECT_EQ(content.right - content.left, 420);
        int width = 0, height = 0;
        EXPECT_TRUE(RunLoopUntil([&] { return XTestWindowSize(NativeWindowId(window), &width, &height) && width == 420; }, 5))
            << "round " << round << ": the native window has the size asked for, not " << width;
        DisposeWindow(window);
        windows_.pop_back();
    }
}

// A window without a grow box that the toolbox resizes while late answers of the window manager to earlier
// requests still show its old size (a slow program hears its answers late) gets the new size and is drawn at
// it: a late answer is no resize of the window manager's to undo.
TEST_P(ManagedWindows, AWindowResizedWhileLateAnswersShowItsOldSizeGetsTheNewOne)
{
    const WindowRef window = Show(kDocumentWindowClass, Rect{60, 40, 560, 740}, CFSTR("Answered late"));
    ASSERT_NE(window, 0u);
    ASSERT_EQ(WaitForScreenToMatch(window), 0);
    const unsigned long xid = NativeWindowId(window);
    for (const int16_t width : {420, 560}) {
        int oldWidth = 0, oldHeight = 0;
        ASSERT_TRUE(XTestWindowSize(xid, &oldWidth, &oldHeight));
        SizeWindow(window, width, 300, true);
        for (int answer = 0; answer < 24; answer++)   // a burst of answers to requests made before
            XTestSendConfigureNotify(xid, oldWidth, oldHeight);
        EXPECT_EQ(WaitForScreenToMatch(window), 0) << width << ": drawn at its new size";
        int nowWidth = 0, nowHeight = 0;
        EXPECT_TRUE(RunLoopUntil([&] { return XTestWindowSize(xid, &nowWidth, &nowHeight) && nowWidth == width; }))
            << width << ": the native window has the size asked for, not " << nowWidth;
    }
}

INSTANTIATE_TEST_SUITE_P(Desktop, ManagedWindows, BothWindowManagements(), WindowManagementName);

using BareWindows = ManagedWindows;

// With no window manager the program alone stacks its windows: a dialog stays above a document that first
// shows only after the dialog did.
TEST_P(BareWindows, ADialogStaysAboveADocumentShownAfterIt)
{
    const WindowRef document = Show(kDocumentWindowClass, Rect{100, 100, 400, 500}, CFSTR("Owner"));
    ASSERT_NE(document, 0u);
    const WindowRef late = NewTitledWindow(kDocumentWindowClass, Rect{150, 150, 450, 550}, CFSTR("Late"));
    ASSERT_NE(late, 0u);
    windows_.push_back(late);
    const WindowRef question = Show(kMovableModalWindowClass, Rect{220, 240, 320, 460}, CFSTR("Question"));
    ASSERT_NE(question, 0u);
    ShowWindow(late);
    EXPECT_EQ(WaitForScreenToMatch(question), 0) << "the dialog in front of the document shown after it";
    SelectWindow(late);
    EXPECT_EQ(WaitForScreenToMatch(question), 0) << "and once that document is brought forward";
}

INSTANTIATE_TEST_SUITE_P(Desktop, BareWindows, ::testing::Values(WindowManagement::Bare), WindowManagementName);

class WindowManagerRequests : public ManagedWindows {};

// Two windows on top of each other: the window manager's raise of the lower one (what Alt+Tab and
// `xdotool windowactivate` ask) brings it to the front on the screen, and the toolbox follows: it is the
// front window, active, and the screen shows it whole. Minimising it gives the front back to the other.
TEST_P(WindowManagerRequests, ActivationRaisesTheLowerWindowAndMinimisingGivesTheFrontBack)
{
    const WindowRef lower = Show(kDocumentWindowClass, Rect{120, 120, 420, 520}, CFSTR("Lower"));
    const WindowRef upper = Show(kDocumentWindowClass, Rect{160, 160, 460, 560}, CFSTR("Upper"));
    ASSERT_TRUE(lower && upper);
    ASSERT_EQ(WaitForScreenToMatch(upper), 0);
    ASSERT_TRUE(RunLoopUntil([&] { return StackingPlace(upper) > StackingPlace(lower) && StackingPlace(lower) >= 0; }));
    ASSERT_EQ(FrontWindow(), upper);

    XTestActivateWindow(NativeWindowId(lower));
    EXPECT_TRUE(RunLoopUntil([&] { return FrontWindow() == lower && IsWindowHilited(lower) && !IsWindowHilited(upper); }))
        << "the toolbox follows the window manager's activation";
    EXPECT_GT(StackingPlace(lower), StackingPlace(upper));
    EXPECT_EQ(WaitForScreenToMatch(lower), 0) << "the lower window shows whole, in front";

    XTestMinimiseWindow(NativeWindowId(lower));
    EXPECT_TRUE(RunLoopUntil([&] { return HasState(NativeWindowId(lower), "_NET_WM_STATE_HIDDEN"); }));
    EXPECT_TRUE(RunLoopUntil([&] { return FrontWindow() == upper && IsWindowHilited(upper); }))
        << "the window the window manager activates next is the front one";
    EXPECT_EQ(WaitForScreenToMatch(upper), 0);
}

INSTANTIATE_TEST_SUITE_P(Desktop, WindowManagerRequests, ::testing::Values(WindowManagement::Managed),
                         WindowManagementName);

}  // namespace
