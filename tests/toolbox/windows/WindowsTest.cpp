// WindowsTest.cpp - window ids, ports, visibility, titles, coordinates, and the standard handler's use of
// the registered control procedures.
#include "toolbox/windows/Windows.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/windows/WindowControlProcs.h"
#include "tests/toolbox/quickdraw/QuickDrawTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Rect fields run top, left, bottom, right, so the height is 70 - 50 = 20 and the width 130 - 100
// = 30.
constexpr Rect kContent = {50, 100, 70, 130};   // 30 wide, 20 high, at (100, 50)

// What the fake control procedures saw.
struct FakeControls {
    std::vector<WindowRef> disposed;
    std::vector<WindowRef> drawn;
    // Control and local point of every click, in the order received, so a test can check both
    // where a click landed and how many there were.
    std::vector<std::pair<ControlRef, Point>> clicks;
    ControlRef underMouse = 0;    // FindControlUnderMouse answers this
    // Recorded on every lookup, even one that finds no control, so a test can tell that the lookup
    // took place.
    Point lastFindPoint{};
    bool pressable = true;
    // The port current when the controls were last drawn; null until then.
    CGrafPtr portWhileDrawing = nullptr;
};
// The procedures below are lambdas without captures, as plain function pointers must be, so what
// they see and answer has to live in a global. SetUp resets it for the fixture's tests.
FakeControls gFake;

// Stands in for real controls. The mouse lookup, the pressable check and the bounds answer from
// gFake or from the control number; the other filled entries record their arguments. The null
// entries are operations these tests leave out.
const WindowControlProcs kFakeProcs = {
    .DisposeWindowControls = [](WindowRef w) { gFake.disposed.push_back(w); },
    .FindControlUnderMouse = [](Point local, WindowRef, int16_t* part) -> ControlRef {
        gFake.lastFindPoint = local;
        *part = gFake.underMouse ? 10 : 0;
        return gFake.underMouse;
    },
    .HandleControlClick = [](ControlRef c, Point local, EventModifiers, uint32_t) -> int16_t {
        gFake.clicks.push_back({c, local});
        return 10;
    },
    .DrawControls = [](WindowRef w) {
        gFake.drawn.push_back(w);
        GetGWorld(&gFake.portWhileDrawing, nullptr);
    },
    .IsControlPressable = [](ControlRef) -> Boolean { return gFake.pressable; },
    .GetControlBounds = [](ControlRef c, Rect* r) -> Rect* {
        *r = Rect{int16_t(c), 10, int16_t(c + 10), 30};   // centre (20, c + 5)
        return r;
    },
    .SimulateControlHit = nullptr,     // a key-pressed button is clicked at its centre
    .HandleKeyForControls = nullptr,
    .HandleTextForControls = nullptr,
    .HandleFocusCommand = nullptr,
    .FocusEventTarget = nullptr,
};

// A window for the test's duration, with the fake control procedures registered and headless input empty.
class WindowsTest : public ::testing::Test {
protected:
    // A test that disposes of this window itself sets it back to 0, and TearDown's DisposeWindow
    // then has nothing to do.
    WindowRef window = 0;
    const WindowControlProcs* savedProcs = nullptr;

    void SetUp() override
    {
        HeadlessResetInput();
        gFake = FakeControls{};
        // The registered record is global to the process, so the earlier one is kept here and put
        // back in TearDown.
        savedProcs = GetWindowControlProcs();
        SetWindowControlProcs(&kFakeProcs);
        // Created after the fake procedures are registered, so the window's whole life runs
        // against them. A failed assertion here skips the test body, but TearDown still runs.
        ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &kContent, &window), noErr);
    }
    void TearDown() override
    {
        // Goes before the procedures are restored, so that disposing of the window's controls
        // still reaches the fake record.
        DisposeWindow(window);
        SetWindowControlProcs(savedProcs);
        HeadlessResetInput();
    }
    // Runs every queued input through the dispatcher.
    static void DrainInput()
    {
        DisplayInputRec input;
        // A timeout of 0 makes the wait return false as soon as the queue is empty, which ends the
        // loop. Dispatch results are dropped; a test that needs them dispatches by itself.
        while (DisplayWaitForInput(0, &input))
            DispatchDisplayInput(input);
    }
};

// Reads one pixel of a port that need not be current. GetCPixel works on the current port, so the
// port and device are switched and then put back; otherwise a check would disturb the port state
// the tests examine. Arguments are h then v, the reverse of Point's order.
RGBColor PixelAt(CGrafPtr port, int16_t h, int16_t v)
{
    CGrafPtr saved;
    GDHandle device;
    GetGWorld(&saved, &device);
    SetGWorld(port, nullptr);
    RGBColor c;
    GetCPixel(h, v, &c);
    SetGWorld(saved, device);
    return c;
}

bool IsWhite(const RGBColor& c)
{
    return c.red == 0xFFFF && c.green == 0xFFFF && c.blue == 0xFFFF;
}

// Fills the whole port with its foreground colour, black in a new port, so that a later erase to
// white, or the lack of one, shows in the pixels. The current port is restored as in PixelAt.
void PaintBlack(CGrafPtr port)
{
    CGrafPtr saved;
    GDHandle device;
    GetGWorld(&saved, &device);
    SetGWorld(port, nullptr);
    Rect r;
    GetPortBounds(port, &r);
    PaintRect(&r);
    SetGWorld(saved, device);
}

}   // namespace

// A new window's port is its white background without being erased into: a hidden window nothing draws
// into holds no memory for its pixels.
TEST_F(WindowsTest, AHiddenWindowsPixelsAreWhiteAndTakeNoMemory)
{
    // 800 wide and 600 high, large enough that pixels really written would show up as private
    // memory.
    const Rect content{40, 40, 640, 840};
    WindowRef big = 0;
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &content, &big), noErr);
    CGrafPtr port = GetWindowPort(big);
    PixMapHandle pm = GetGWorldPixMap(port);
    const void* pixels = GetPixBaseAddr(pm);
    // Row bytes times the 600 rows covers the full pixel image. The measurement comes before the
    // pixels are read below, so those reads cannot influence it.
    EXPECT_EQ(PrivateBytes(pixels, size_t(GetPixRowBytes(pm)) * 600), 0);
    const RGBColor corner = PixelAt(port, 0, 0), far = PixelAt(port, 799, 599);
    // The AND of the six components is 0xFFFF only when every one of them is, so a single
    // comparison covers both opposite corners.
    EXPECT_EQ(corner.red & corner.green & corner.blue & far.red & far.green & far.blue, 0xFFFF);
    DisposeWindow(big);
}

// Disposes of the second window before creating the third, which is when a freed id would be
// handed out again if ids were recycled.
TEST_F(WindowsTest, IdsAreEvenAndNeverReissued)
{
    EXPECT_EQ(window % 2, 0u);
    WindowRef second = 0;
    ASSERT_EQ(CreateNewWindow(kModalWindowClass, 0, &kContent, &second), noErr);
    DisposeWindow(second);
    WindowRef third = 0;
    ASSERT_EQ(CreateNewWindow(kModalWindowClass, 0, &kContent, &third), noErr);
    EXPECT_NE(third, second);
    EXPECT_NE(third, window);
    EXPECT_FALSE(IsValidWindowRef(second));
    EXPECT_EQ(GetWindowClassOf(third), uint32_t(kModalWindowClass));
    DisposeWindow(third);
}

// Goes through the window calls with three kinds of bad reference: 0, the id of a disposed window,
// and an odd number, which no window has because ids are even. Queries must answer null, 0 or
// false, and calls with a status must return errInvalidWindowRef.
TEST_F(WindowsTest, InvalidReferencesAnswerNothing)
{
    WindowRef gone = 0;
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &kContent, &gone), noErr);
    DisposeWindow(gone);
    for (WindowRef w : {WindowRef(0), gone, WindowRef(0x50FF8001)}) {
        EXPECT_FALSE(IsValidWindowRef(w));
        EXPECT_EQ(GetWindowPort(w), nullptr);
        EXPECT_EQ(GetWindowEventTarget(w), nullptr);
        EXPECT_EQ(GetWindowClassOf(w), 0u);
        EXPECT_FALSE(IsWindowVisible(w));
        Rect r;
        EXPECT_EQ(GetWindowBounds(w, kWindowContentRgn, &r), errInvalidWindowRef);
        EXPECT_EQ(SetWindowBounds(w, kWindowContentRgn, &kContent), errInvalidWindowRef);
        EXPECT_EQ(SetWindowDefaultButton(w, 5), errInvalidWindowRef);
        ControlRef c = 9;
        EXPECT_EQ(GetWindowCancelButton(w, &c), errInvalidWindowRef);
        // Starts out non-null so that the check below proves the failed copy overwrote it with
        // null.
        CFStringRef title = CFSTR("x");
        EXPECT_EQ(SetWindowTitleWithCFString(w, title), errInvalidWindowRef);
        EXPECT_EQ(CopyWindowTitleAsCFString(w, &title), errInvalidWindowRef);
        EXPECT_EQ(title, nullptr);
        // SetWRefCon is checked through the getter: the 42 must not be stored anywhere that
        // GetWRefCon would find it.
        SetWRefCon(w, 42);
        EXPECT_EQ(GetWRefCon(w), 0u);
        RgnHandle rgn = NewRgn();
        EXPECT_EQ(GetWindowRegion(w, kWindowUpdateRgn, rgn), errInvalidWindowRef);
        InvalWindowRect(w, &kContent);   // ignored
        DisposeRgn(rgn);
        ShowWindow(w);     // ignored, no crash
        DisposeWindow(w);  // ignored
    }
    EXPECT_EQ(GetWindowFromPort(nullptr), 0u);
}

TEST_F(WindowsTest, CreateRefusesBadRectanglesAndClasses)
{
    // One refused creation: the class, the rectangle, and the text printed when the expectation
    // fails.
    struct Case { WindowClass cls; Rect r; const char* why; };
    const Case cases[] = {
        {kDocumentWindowClass, {10, 10, 10, 50}, "empty"},
        {kDocumentWindowClass, {10, 50, 20, 10}, "inverted"},
        {kDocumentWindowClass, {0, 0, 10, 16385}, "wider than 16384"},
        {0, {0, 0, 10, 10}, "no such class"},
    };
    for (const Case& c : cases) {
        // A nonzero start value shows that a failed creation writes 0 to the result instead of
        // leaving it alone.
        WindowRef w = 77;
        EXPECT_EQ(CreateNewWindow(c.cls, 0, &c.r, &w), paramErr) << c.why;
        EXPECT_EQ(w, 0u) << c.why;
    }
    WindowRef big = 0;
    // One pixel high and exactly 16384 wide, the accepted side of the boundary; the 16385 case
    // above is the refused side.
    const Rect limit = {0, 0, 1, 16384};
    EXPECT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &limit, &big), noErr) << "16384 is the limit";
    DisposeWindow(big);
}

TEST_F(WindowsTest, TheReferenceConstantIsTheOwnersAndEachWindowHasItsOwn)
{
    EXPECT_EQ(GetWRefCon(window), 0u) << "a new window holds 0";
    WindowRef other = 0;
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &kContent, &other), noErr);
    // A value with the high bit set must come back unchanged, which it would not if it were
    // narrowed on the way.
    SetWRefCon(window, 0xFFFFFFFEu);
    SetWRefCon(other, 7);
    EXPECT_EQ(GetWRefCon(window), 0xFFFFFFFEu);
    EXPECT_EQ(GetWRefCon(other), 7u);
    DisposeWindow(other);
    // The stored 7 goes with the window, and the dead reference answers 0.
    EXPECT_EQ(GetWRefCon(other), 0u);
}

TEST_F(WindowsTest, TheUpdateRegionCollectsLocalRectanglesInsideTheContentUntilTheContentIsDrawn)
{
    RgnHandle rgn = NewRgn();
    Rect bounds;
    ASSERT_EQ(GetWindowRegion(window, kWindowUpdateRgn, rgn), noErr);
    EXPECT_TRUE(EmptyRgn(rgn)) << "a new window needs no update";

    const Rect a = {2, 3, 6, 9};
    const Rect beyond = {15, 25, 40, 60};   // the content is 30 x 20: clipped to (15, 25, 20, 30)
    InvalWindowRect(window, &a);
    InvalWindowRect(window, &beyond);
    InvalWindowRect(window, nullptr);       // ignored
    GetWindowRegion(window, kWindowUpdateRgn, rgn);
    GetRegionBounds(rgn, &bounds);
    // Bounds of the union of (2, 3, 6, 9) and the clipped (15, 25, 20, 30): the smallest top and
    // left, the largest bottom and right.
    const Rect both = {2, 3, 20, 30};
    EXPECT_TRUE(EqualRect(&bounds, &both));
    // Bottom and right edges are exclusive, so v 5, h 8 is the last pixel inside the first
    // rectangle, just as v 19, h 29 is the last pixel of the content.
    EXPECT_TRUE(PtInRgn(Point{5, 8}, rgn));
    EXPECT_TRUE(PtInRgn(Point{19, 29}, rgn));
    EXPECT_FALSE(PtInRgn(Point{10, 10}, rgn)) << "a region, not the rectangles' bounds";

    // Validating takes the first rectangle out again and leaves the clipped second one, so the
    // bounds shrink to it.
    ValidWindowRect(window, &a);
    GetWindowRegion(window, kWindowUpdateRgn, rgn);
    GetRegionBounds(rgn, &bounds);
    const Rect clipped = {15, 25, 20, 30};
    EXPECT_TRUE(EqualRect(&bounds, &clipped));

    // The window has to be visible first, because the content of a hidden window is not drawn.
    ShowWindow(window);
    SendWindowUpdates();   // draws the content whole
    GetWindowRegion(window, kWindowUpdateRgn, rgn);
    EXPECT_TRUE(EmptyRgn(rgn));

    EXPECT_EQ(GetWindowRegion(window, kWindowUpdateRgn, nullptr), paramErr);
    // 99 is not a known region code, and an unknown code is refused even though the window and
    // region are good.
    EXPECT_EQ(GetWindowRegion(window, 99, rgn), paramErr);
    ASSERT_EQ(GetWindowRegion(window, kWindowContentRgn, rgn), noErr);
    GetRegionBounds(rgn, &bounds);
    EXPECT_TRUE(EqualRect(&bounds, &kContent)) << "the content region is global";
    DisposeRgn(rgn);
}

TEST_F(WindowsTest, PortIsContentSizedLocalAndClearedToWhite)
{
    CGrafPtr port = GetWindowPort(window);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(GetWindowFromPort(port), window);
    Rect bounds;
    GetPortBounds(port, &bounds);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.right, 30);
    EXPECT_EQ(bounds.bottom, 20);
    EXPECT_TRUE(IsWhite(PixelAt(port, 0, 0)));
    // The last pixel of a 30 by 20 port; with (0, 0) it checks opposite corners.
    EXPECT_TRUE(IsWhite(PixelAt(port, 29, 19)));

    // Moving keeps the port and its pixels; resizing makes a new cleared port of the new size.
    PaintBlack(port);
    Rect moved = kContent;
    OffsetRect(&moved, 40, 40);
    ASSERT_EQ(SetWindowBounds(window, kWindowContentRgn, &moved), noErr);
    // The same pointer, and below a pixel that is still black, show that a move neither replaces
    // nor erases the port.
    EXPECT_EQ(GetWindowPort(window), port);
    EXPECT_FALSE(IsWhite(PixelAt(port, 5, 5)));
    Rect resized = {0, 0, 45, 60};
    ASSERT_EQ(SetWindowBounds(window, kWindowContentRgn, &resized), noErr);
    // The port is fetched again because resizing replaced it; the pointer held from before the
    // resize must not be used from here on. Width 60 and height 45 come from the new rectangle's
    // right and bottom.
    GetPortBounds(GetWindowPort(window), &bounds);
    EXPECT_EQ(bounds.right, 60);
    EXPECT_EQ(bounds.bottom, 45);
    EXPECT_TRUE(IsWhite(PixelAt(GetWindowPort(window), 5, 5)));
    Rect got;
    EXPECT_EQ(GetWindowBounds(window, kWindowContentRgn, &got), noErr);
    EXPECT_TRUE(EqualRect(&got, &resized));
    EXPECT_EQ(SetWindowBounds(window, kWindowContentRgn, nullptr), paramErr);
}

namespace {
// Filled by RecordDraw through its user data: how often content was drawn, which port was current,
// and pixel (2, 2) as the handler found it.
struct DrawSeen {
    int count = 0;
    CGrafPtr port = nullptr;
    RGBColor pixelBefore{};
};
// Observes a draw without taking it over. The pixel is read before the event is passed on, so it
// shows the state before the standard handler draws the controls; without CallNextEventHandler
// that handler would not run and gFake.drawn would stay empty.
OSStatus RecordDraw(EventHandlerCallRef call, EventRef event, void* userData)
{
    auto* seen = static_cast<DrawSeen*>(userData);
    seen->count++;
    GetGWorld(&seen->port, nullptr);
    GetCPixel(2, 2, &seen->pixelBefore);
    return CallNextEventHandler(call, event);
}
}   // namespace

// Follows one window through hidden, shown, drawn, partly presented, hidden again and disposed,
// comparing the handler's count with the backend's present count at the drawing and presenting
// steps.
TEST_F(WindowsTest, ShowDrawsErasesAndPresentsHideAndDisposeTellTheBackend)
{
    DrawSeen seen;
    const EventTypeSpec spec = {kEventClassWindow, kEventWindowDrawContent};
    InstallWindowEventHandler(window, RecordDraw, 1, &spec, &seen, nullptr);
    // Black beforehand, so that a white pixel seen by the handler can only come from an erase.
    PaintBlack(GetWindowPort(window));
    DrawWindowContent(window);
    EXPECT_EQ(seen.count, 0) << "a hidden window is not drawn";
    EXPECT_EQ(HeadlessPresentCount(window), 0u);

    ShowWindow(window);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(HeadlessIsWindowShown(window));
    EXPECT_EQ(seen.count, 0) << "showing marks the content; the idle pass draws it";
    EXPECT_EQ(SendWindowUpdates(), 1);
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.port, GetWindowPort(window)) << "the content is drawn with the window's port current";
    EXPECT_TRUE(IsWhite(seen.pixelBefore)) << "erased before the handlers draw";
    EXPECT_EQ(gFake.drawn, std::vector<WindowRef>{window}) << "the standard handler draws the controls";
    EXPECT_EQ(gFake.portWhileDrawing, GetWindowPort(window));
    EXPECT_EQ(HeadlessPresentCount(window), 1u);

    // In local coordinates this lies beyond the 30 by 20 content, so clipping leaves nothing to
    // present.
    const Rect outside = {100, 100, 120, 120};
    PresentWindowRect(window, &outside);
    EXPECT_EQ(HeadlessPresentCount(window), 1u) << "nothing of the content is damaged";
    const Rect inside = {0, 0, 5, 5};
    PresentWindowRect(window, &inside);
    EXPECT_EQ(HeadlessPresentCount(window), 2u);

    HideWindow(window);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_FALSE(HeadlessIsWindowShown(window));
    // Shown again so that disposal starts from a visible window and must itself tell the backend
    // to take it down.
    ShowWindow(window);
    WindowRef w = window;
    DisposeWindow(window);
    // Stops TearDown from disposing of the window a second time; w keeps the id for the checks
    // below.
    window = 0;
    EXPECT_FALSE(HeadlessIsWindowShown(w));
    EXPECT_EQ(HeadlessPresentCount(w), 0u);
}

// A run that shows nothing turns drawing off: the window is shown, ordered, activated and marked for update
// as always, but its content and frame are never drawn or presented, until drawing is on again.
TEST_F(WindowsTest, UndrawnWindowsKeepTheirStateButNothingIsDrawnOrPresented)
{
    // The drawing switch outlives this test, so a destructor turns it back on, also when a failed
    // assertion returns early. Otherwise later tests would run undrawn.
    struct DrawingBackOn {
        ~DrawingBackOn() { SetWindowsDrawn(true); }
    } backOn;
    DrawSeen seen;
    const EventTypeSpec drawContent = {kEventClassWindow, kEventWindowDrawContent};
    InstallWindowEventHandler(window, RecordDraw, 1, &drawContent, &seen, nullptr);
    int activations = 0;
    const EventTypeSpec activated = {kEventClassWindow, kEventWindowActivated};
    InstallWindowEventHandler(
        window,
        [](EventHandlerCallRef, EventRef, void* count) -> OSStatus {
            ++*static_cast<int*>(count);
            // Counts the activation but reports it unhandled, so other handlers still get the
            // event.
            return eventNotHandledErr;
        },
        1, &activated, &activations, nullptr);
    // A port left black shows at the end that nothing erased it.
    PaintBlack(GetWindowPort(window));

    SetWindowsDrawn(false);
    EXPECT_FALSE(WindowsDrawn());
    ShowWindow(window);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(HeadlessIsWindowShown(window));
    EXPECT_EQ(FrontWindow(), window);
    EXPECT_TRUE(IsWindowActive(window));
    EXPECT_EQ(activations, 1) << "activation and its events are as always";
    EXPECT_EQ(GetWindowFramePort(window), nullptr) << "no frame is drawn";
    EXPECT_TRUE(WindowsNeedUpdate()) << "the content is marked as always";
    // The window still counts as updated although nothing was drawn.
    EXPECT_EQ(SendWindowUpdates(), 1);
    EXPECT_FALSE(WindowsNeedUpdate()) << "the idle pass empties the update region";
    // Direct requests to draw and present must be as silent as the idle pass.
    DrawWindowContent(window);
    const Rect inside = {0, 0, 5, 5};
    PresentWindowRect(window, &inside);
    PresentDrawnWindows();
    EXPECT_EQ(seen.count, 0) << "nothing is drawn";
    EXPECT_EQ(gFake.drawn, std::vector<WindowRef>{}) << "not even the controls";
    EXPECT_FALSE(IsWhite(PixelAt(GetWindowPort(window), 2, 2))) << "the port is not erased";
    EXPECT_EQ(HeadlessPresentCount(window), 0u) << "nothing is presented";

    SetWindowsDrawn(true);
    // Called directly because the earlier pass already emptied the update region. The count then
    // becomes 1, not more: draws skipped while the switch was off are not made up.
    DrawWindowContent(window);
    EXPECT_EQ(seen.count, 1);
    EXPECT_TRUE(IsWhite(seen.pixelBefore));
    EXPECT_EQ(HeadlessPresentCount(window), 1u);
}

TEST_F(WindowsTest, TitlesRoundTripInUTF8)
{
    CFStringRef title = nullptr;
    ASSERT_EQ(CopyWindowTitleAsCFString(window, &title), noErr);
    EXPECT_EQ(CFStringGetLength(title), 0) << "a new window is untitled";
    // The Copy call hands over a reference that the caller must release.
    CFRelease(title);

    // Mixes sequences of two, three and four bytes. The four-byte one takes two UTF-16 units in a
    // CFString, so a conversion that handled single units would break it.
    const char* text = "Graphique \xC3\xA9t\xC3\xA9 \xE2\x80\x94 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x93\x88";
    CFStringRef set = CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
    ASSERT_EQ(SetWindowTitleWithCFString(window, set), noErr);
    CFRelease(set);   // the window keeps its own copy
    ASSERT_EQ(CopyWindowTitleAsCFString(window, &title), noErr);
    char buffer[128];
    ASSERT_TRUE(CFStringGetCString(title, buffer, sizeof(buffer), kCFStringEncodingUTF8));
    EXPECT_STREQ(buffer, text);
    CFRelease(title);
    EXPECT_EQ(WindowTitleUTF8(window), text);
    EXPECT_EQ(SetWindowTitleWithCFString(window, nullptr), paramErr);
}

// The content's top left is at h 100, v 50, so local h 7, v 5 becomes global h 107, v 55, and the
// way back subtracts the same amounts.
TEST_F(WindowsTest, LocalAndGlobalCoordinatesDifferByTheContentOrigin)
{
    Point p = {5, 7};   // v, h
    WindowLocalToGlobal(window, &p);
    EXPECT_EQ(p.h, 107);
    EXPECT_EQ(p.v, 55);
    WindowGlobalToLocal(window, &p);
    EXPECT_EQ(p.h, 7);
    EXPECT_EQ(p.v, 5);
}

// Covers the path from a queued click through the dispatcher to FindControlUnderMouse and, when
// that returns a control, on to HandleControlClick. Point takes v first, so {12, 8} is expected as
// h 8, v 12.
TEST_F(WindowsTest, ClicksReachTheControlUnderTheMouseInLocalCoordinates)
{
    gFake.underMouse = 31;
    HeadlessPostClick(window, Point{12, 8});
    DrainInput();
    ASSERT_EQ(gFake.clicks.size(), 1u);
    EXPECT_EQ(gFake.clicks[0].first, 31u);
    EXPECT_EQ(gFake.clicks[0].second.h, 8);
    EXPECT_EQ(gFake.clicks[0].second.v, 12);

    gFake.underMouse = 0;
    HeadlessPostClick(window, Point{1, 1});
    DrainInput();
    // The lookup did run for this click, so the unchanged click count below comes from its finding
    // no control.
    EXPECT_EQ(gFake.lastFindPoint.h, 1);
    EXPECT_EQ(gFake.clicks.size(), 1u) << "no control, no click";
}

// Keys reach buttons as simulated clicks at the centre of the bounds that GetControlBounds
// reports.
TEST_F(WindowsTest, ReturnEnterEscapeAndCommandPeriodPressTheButtons)
{
    constexpr ControlRef kOK = 40, kCancel = 60;
    ASSERT_EQ(SetWindowDefaultButton(window, kOK), noErr);
    ASSERT_EQ(SetWindowCancelButton(window, kCancel), noErr);
    ControlRef got = 0;
    EXPECT_EQ(GetWindowDefaultButton(window, &got), noErr);
    EXPECT_EQ(got, kOK);

    // One key press and the button it should press; a want of 0 means that no button is pressed
    // and the key stays unhandled.
    struct Case { uint32_t keyCode; char ch; EventModifiers mods; ControlRef want; const char* why; };
    const Case cases[] = {
        {kVK_Return, '\r', 0, kOK, "Return"},
        {kVK_ANSI_KeypadEnter, 3, 0, kOK, "keypad Enter"},
        {kVK_Escape, 27, 0, kCancel, "Escape"},
        {0x2F, '.', cmdKey, kCancel, "command-period"},
        {0x2F, '.', 0, 0, "a plain period"},
        {0x00, 'a', 0, 0, "another key"},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that a size of 1 counts this key alone.
        gFake.clicks.clear();
        HeadlessPostKey(window, c.keyCode, c.ch, c.mods);
        DisplayInputRec input;
        ASSERT_TRUE(DisplayWaitForInput(0, &input));
        EXPECT_EQ(DispatchDisplayInput(input), c.want ? OSStatus(noErr) : OSStatus(eventNotHandledErr)) << c.why;
        ASSERT_TRUE(DisplayWaitForInput(0, &input));   // the key's release, which presses nothing
        EXPECT_EQ(input.kind, DisplayInputKind::KeyUp);
        if (!c.want) {
            EXPECT_TRUE(gFake.clicks.empty()) << c.why;
            continue;
        }
        ASSERT_EQ(gFake.clicks.size(), 1u) << c.why;
        EXPECT_EQ(gFake.clicks[0].first, c.want) << c.why;
        EXPECT_EQ(gFake.clicks[0].second.h, 20) << "pressed at the button's centre";
        // Control 40 is pressed at v 45 and control 60 at v 65, so a mix-up of the two buttons
        // would show here as well.
        EXPECT_EQ(gFake.clicks[0].second.v, int16_t(c.want + 5)) << c.why;
    }

    // A button a key may not press (hidden, inactive or disabled), or none at all, leaves the key unhandled.
    gFake.clicks.clear();
    gFake.pressable = false;
    HeadlessPostKey(window, kVK_Return, '\r');
    SetWindowCancelButton(window, 0);
    gFake.pressable = true;
    HeadlessPostKey(window, kVK_Escape, 27);
    // Return is dispatched while its button is not pressable, although a default button is set.
    gFake.pressable = false;
    DisplayInputRec input;
    ASSERT_TRUE(DisplayWaitForInput(0, &input));
    EXPECT_EQ(DispatchDisplayInput(input), eventNotHandledErr);
    // Pressable again before Escape is dispatched, so the missing cancel button is the one reason
    // left for that key to go unhandled.
    gFake.pressable = true;
    ASSERT_TRUE(DisplayWaitForInput(0, &input));   // Return's release
    ASSERT_TRUE(DisplayWaitForInput(0, &input));
    EXPECT_EQ(input.keyCode, kVK_Escape);
    EXPECT_EQ(DispatchDisplayInput(input), eventNotHandledErr);
    EXPECT_TRUE(gFake.clicks.empty());
}

namespace {
// Gives the disposal test a handler to install; that test sends no close event.
OSStatus Never(EventHandlerCallRef, EventRef, void*)
{
    return noErr;
}
}   // namespace

TEST_F(WindowsTest, DisposeDisposesControlsAndTheTargetsHandlers)
{
    EventHandlerRef ref = nullptr;
    const EventTypeSpec spec = {kEventClassWindow, kEventWindowClose};
    ASSERT_EQ(InstallWindowEventHandler(window, Never, 1, &spec, nullptr, &ref), noErr);
    ShowWindow(window);
    CGrafPtr port = GetWindowPort(window);
    // Made current so that the disposal has to deal with a current port that is about to go away.
    SetPortWindowPort(window);
    WindowRef w = window;
    DisposeWindow(window);
    window = 0;
    EXPECT_EQ(gFake.disposed, std::vector<WindowRef>{w});
    // The reference was valid when installed, so paramErr here means that the window's disposal
    // already removed the handler.
    EXPECT_EQ(RemoveEventHandler(ref), paramErr) << "the handler went with the target";
    EXPECT_EQ(GetWindowFromPort(port), 0u);
    CGrafPtr current = nullptr;
    GetGWorld(&current, nullptr);
    EXPECT_NE(current, port) << "the disposed port is no longer current";
    EXPECT_EQ(InstallWindowEventHandler(w, Never, 1, &spec, nullptr, &ref), paramErr);
}

// Runs outside the fixture because it needs no procedures registered for the window's whole life,
// from creation to disposal. Keys and clicks must then go unhandled rather than call through a
// null record.
TEST(WindowControlProcsRegistry, NullRecordMeansNoControls)
{
    const WindowControlProcs* saved = GetWindowControlProcs();
    SetWindowControlProcs(nullptr);
    WindowRef w = 0;
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &kContent, &w), noErr);
    // Gives Return a button to aim at, so the key goes unhandled for want of procedures, not for
    // want of a default button.
    SetWindowDefaultButton(w, 4);
    ShowWindow(w);
    HeadlessPostKey(w, kVK_Return, '\r');
    HeadlessPostClick(w, Point{1, 1});
    DisplayInputRec input;
    while (DisplayWaitForInput(0, &input))
        EXPECT_EQ(DispatchDisplayInput(input), eventNotHandledErr);
    DisposeWindow(w);
    // Restored after the disposal, which therefore also runs without a record.
    SetWindowControlProcs(saved);
}

namespace {
// The user data is the window id itself, cast to a pointer, not the address of one. Returning
// noErr marks the draw event as handled.
OSStatus DisposeTheWindowInUserData(EventHandlerCallRef, EventRef, void* userData)
{
    DisposeWindow(static_cast<WindowRef>(reinterpret_cast<uintptr_t>(userData)));
    return noErr;
}
}   // namespace

// Drawing saves the current port, runs handlers and then restores, and a handler may destroy
// either end of that. First it disposes of the window whose port was saved, then of the window
// being drawn.
TEST_F(WindowsTest, ADrawHandlerMayDisposeOfTheCurrentPortsWindowOrItsOwn)
{
    const EventTypeSpec spec = {kEventClassWindow, kEventWindowDrawContent};
    WindowRef other = 0;
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &kContent, &other), noErr);
    InstallWindowEventHandler(window, DisposeTheWindowInUserData, 1, &spec,
                              reinterpret_cast<void*>(uintptr_t(other)), nullptr);
    SetPortWindowPort(other);
    ShowWindow(window);
    SendWindowUpdates();
    EXPECT_FALSE(IsValidWindowRef(other));
    CGrafPtr current = nullptr;
    GetPort(&current);
    EXPECT_EQ(current, nullptr) << "the disposed window's port is not made current again";
    // Losing the other window does not stop this one from being presented.
    EXPECT_EQ(HeadlessPresentCount(window), 1u);

    WindowRef self = 0;
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &kContent, &self), noErr);
    InstallWindowEventHandler(self, DisposeTheWindowInUserData, 1, &spec, reinterpret_cast<void*>(uintptr_t(self)),
                              nullptr);
    ShowWindow(self);
    SendWindowUpdates();
    EXPECT_FALSE(IsValidWindowRef(self));
    // A window that vanished during its own drawing must not be presented afterwards.
    EXPECT_EQ(HeadlessPresentCount(self), 0u);
}

// A world is a port until it is disposed of, even when it was the last port drawn into and asked about; a
// world made after it, wherever it lands, is one.
TEST(WindowPorts, ADisposedWorldIsNoPortAnyMore)
{
    const Rect bounds = {0, 0, 10, 10};
    // Repeated so that a new world has the chance to land at the address of the one just disposed
    // of; it must count as a port all the same.
    for (int round = 0; round < 3; ++round) {
        GWorldPtr world = nullptr;
        ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
        SetPort(world);
        PaintRect(&bounds);
        EXPECT_TRUE(IsValidPort(world));
        DisposeGWorld(world);
        EXPECT_FALSE(IsValidPort(world));
        EXPECT_EQ(GetPortTextSize(world), 0) << "nothing read of the disposed world";
    }
}

// A port saved around window drawing and disposed of meanwhile is not restored: no port is current, and
// asking about the disposed port reads no freed memory (the sanitizer build checks the latter).
TEST(WindowPorts, DisposedSavedPortIsNotRestored)
{
    const Rect bounds = {0, 0, 10, 10};
    GWorldPtr world = nullptr;
    ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
    const Rect content = {50, 50, 150, 250};
    WindowRef window = 0;
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &content, &window), noErr);
    GrafPtr current = nullptr;
    {
        // Has to be current before the scope object is made, so that this is the port it saves.
        // Disposing of the world inside the block leaves the object holding a dead port when it is
        // destroyed at the closing brace.
        SetPort(world);
        WindowPortSwitch scope(GetWindowPort(window));
        DisposeGWorld(world);
        EXPECT_FALSE(IsValidPort(world));
    }
    GetPort(&current);
    EXPECT_EQ(current, nullptr);
    DisposeWindow(window);
}
