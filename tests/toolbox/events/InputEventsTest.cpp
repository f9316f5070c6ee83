// InputEventsTest.cpp - every kind of display input, through the headless backend and the dispatcher,
// reaches its target as the right event with its parameters; desktop keys and modifiers map to Mac ones.
#include "toolbox/events/CarbonEvents.h"

#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/windows/Windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace {

// One event's parameters copied out by value, so a test can look at them after the dispatch has
// returned and the event is gone. Fields start at zero or empty, and one whose parameter the event
// lacks stays that way, so a non-zero value shows that the parameter arrived.
struct SeenRec {
    uint32_t eventClass = 0, kind = 0;
    EventTargetRef target = nullptr;
    Point where{};
    uint32_t clickCount = 0, modifiers = 0, keyCode = 0, attributes = 0;
    uint32_t rawKeyCode = 0;   // of the raw key a text input carries
    uint16_t button = 0, axis = 0;
    int32_t delta = 0;
    char charCode = 0;
    std::vector<UniChar> keyText, text;
    WindowRef window = 0;
    Rect current{};
    HICommand command{};
};

// Reads one parameter and drops the result code, so that Record can ask any event for any
// parameter. The buffer size comes from the type of out, which must therefore match the size that
// goes with the type constant.
template <typename T>
void Param(EventRef e, EventParamName name, EventParamType type, T* out)
{
    GetEventParameter(e, name, type, nullptr, sizeof(T), nullptr, out);
}

// Fetches text of unknown length in two calls: the first passes no buffer and learns the size, the
// second fills a vector of that size. An event without the parameter gives an empty vector.
std::vector<UniChar> Text(EventRef e, EventParamName name)
{
    uint32_t size = 0;
    if (GetEventParameter(e, name, typeUnicodeText, nullptr, 0, &size, nullptr) != noErr)
        return {};
    // The size is in bytes and a UniChar takes two, so 6 bytes make 3 units.
    std::vector<UniChar> text(size / 2);
    GetEventParameter(e, name, typeUnicodeText, nullptr, size, nullptr, text.data());
    return text;
}

// The user data of a Record handler, which writes through a plain pointer: it must live as long as
// the handler is installed. Its target is set before any event comes, since Record copies it from
// here to tell which handler heard the event.
struct Recorder {
    std::vector<SeenRec> seen;
    EventTargetRef target = nullptr;
};

// Asks the event for each parameter known to SeenRec, whatever its class, and adds the answers to
// the Recorder it was installed with. One handler thus serves both the window and the application.
OSStatus Record(EventHandlerCallRef, EventRef e, void* userData)
{
    auto* r = static_cast<Recorder*>(userData);
    SeenRec s;
    s.eventClass = GetEventClass(e);
    s.kind = GetEventKind(e);
    s.target = r->target;
    Param(e, kEventParamMouseLocation, typeQDPoint, &s.where);
    Param(e, kEventParamClickCount, typeUInt32, &s.clickCount);
    Param(e, kEventParamKeyModifiers, typeUInt32, &s.modifiers);
    Param(e, kEventParamKeyCode, typeUInt32, &s.keyCode);
    Param(e, kEventParamAttributes, typeUInt32, &s.attributes);
    Param(e, kEventParamMouseButton, typeMouseButton, &s.button);
    Param(e, kEventParamMouseWheelAxis, typeMouseWheelAxis, &s.axis);
    Param(e, kEventParamMouseWheelDelta, typeSInt32, &s.delta);
    Param(e, kEventParamKeyMacCharCodes, typeChar, &s.charCode);
    Param(e, kEventParamCurrentBounds, typeQDRectangle, &s.current);
    Param(e, kEventParamDirectObject, typeHICommand, &s.command);
    // Some events name their window in a parameter of its own, while window events carry it as the
    // direct object. The comma makes the condition test the value just read, so the direct object
    // is asked for only when the first read found no window.
    if (Param(e, kEventParamWindowRef, typeWindowRef, &s.window), s.window == 0)
        Param(e, kEventParamDirectObject, typeWindowRef, &s.window);
    s.keyText = Text(e, kEventParamKeyUnicodes);
    s.text = Text(e, kEventParamTextInputSendText);
    EventRef raw = nullptr;
    // A text event carries the raw key event it came from. Its key code is copied at once, and the
    // reference itself is not kept past this call.
    if (GetEventParameter(e, kEventParamTextInputSendKeyboardEvent, typeEventRef, nullptr, sizeof raw, nullptr, &raw) == noErr && raw)
        Param(raw, kEventParamKeyCode, typeUInt32, &s.rawKeyCode);
    r->seen.push_back(s);
    // noErr says the event was taken, so one recorded at the window does not go on to the
    // application and get recorded twice. It also keeps a raw key from coming again as text.
    return noErr;
}

// The window and the application are given this same list, so an event that arrives at the wrong
// target, or an extra one, shows up in what Run returns. A new kind of event must be added here
// before a test can see it.
constexpr EventTypeSpec kEverything[] = {
    {kEventClassMouse, kEventMouseDown}, {kEventClassMouse, kEventMouseUp}, {kEventClassMouse, kEventMouseMoved},
    {kEventClassMouse, kEventMouseDragged}, {kEventClassMouse, kEventMouseWheelMoved},
    {kEventClassKeyboard, kEventRawKeyDown}, {kEventClassKeyboard, kEventRawKeyRepeat},
    {kEventClassKeyboard, kEventRawKeyUp}, {kEventClassKeyboard, kEventRawKeyModifiersChanged},
    {kEventClassTextInput, kEventTextInputUnicodeForKeyEvent},
    {kEventClassWindow, kEventWindowClose}, {kEventClassWindow, kEventWindowBoundsChanged},
    {kEventClassWindow, kEventWindowHandleActivate}, {kEventClassWindow, kEventWindowHandleDeactivate},
    {kEventClassWindow, kEventWindowZoom}, {kEventClassWindow, kEventWindowContextualMenuSelect},
    {kEventClassApplication, kEventAppActivated}, {kEventClassApplication, kEventAppDeactivated},
    {kEventClassApplication, kEventAppQuit}, {kEventClassApplication, kEventAppAvailableWindowBoundsChanged},
    {kEventClassCommand, kEventCommandUpdateStatus}, {kEventClassCommand, kEventCommandProcess},
};

// Gives each test a fresh window, with one Recorder on it and one on the application. The window
// is not shown here; tests that depend on window order or on the frame call ShowWindow themselves.
class InputEventsTest : public ::testing::Test {
protected:
    // The input is reset first, so that nothing left by an earlier test is dispatched in this one.
    // The Rect is top, left, bottom, right: a content area 200 high and 300 wide.
    void SetUp() override
    {
        HeadlessResetInput();
        const Rect bounds = {100, 100, 300, 400};
        ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &bounds, &window), noErr);
        windowSeen.target = GetWindowEventTarget(window);
        appSeen.target = GetApplicationEventTarget();
        const uint32_t n = sizeof kEverything / sizeof kEverything[0];
        // The window's handler reference is not kept, because the handler goes away with the
        // window. The application target outlives the test, so its handler is stored for TearDown
        // to remove.
        InstallWindowEventHandler(window, Record, n, kEverything, &windowSeen, nullptr);
        InstallApplicationEventHandler(Record, n, kEverything, &appSeen, &appHandler);
    }
    // The application handler goes first: its user data is a member of this fixture, and what
    // DisposeWindow may send should not be recorded. A test that replaces the handler must store
    // the new one in appHandler, or set that to null when it installs none.
    void TearDown() override
    {
        RemoveEventHandler(appHandler);
        DisposeWindow(window);
        HeadlessResetInput();
    }
    // Posts input, lets it arrive and dispatches it: what the window and the application saw, in order.
    std::vector<SeenRec> Run(DisplayInputRec input)
    {
        // Both lists are emptied on each run, so events sent while a test was setting up its
        // windows do not count.
        windowSeen.seen.clear();
        appSeen.seen.clear();
        HeadlessPostInput(input);
        DisplayInputRec got;
        // The input is already queued, so a timeout of 0 is enough.
        EXPECT_TRUE(DisplayWaitForInput(0, &got));
        DispatchDisplayInput(got);
        // The window's events are put before the application's, whichever came first in time. An
        // expected list that mixes both targets has to be written in that order.
        std::vector<SeenRec> all = windowSeen.seen;
        all.insert(all.end(), appSeen.seen.begin(), appSeen.seen.end());
        return all;
    }

    WindowRef window = 0;
    Recorder windowSeen, appSeen;
    EventHandlerRef appHandler = nullptr;
};

// The point is v 150, h 120, inside the fixture's window. Fields not set here keep the defaults of
// DisplayInputRec, and the cases lean on them: a press is of the primary button and an activation
// has active true unless a case changes it.
DisplayInputRec Input(DisplayInputKind kind, WindowRef window)
{
    DisplayInputRec input;
    input.kind = kind;
    input.window = window;
    input.where = {150, 120};
    return input;
}

}   // namespace

// Runs a table of inputs through one window, in order, so each case starts from the state the one
// before it left. The bounds cases depend on that.
TEST_F(InputEventsTest, EveryInputKindReachesItsTargetAsItsEvent)
{
    using K = DisplayInputKind;
    struct Case {
        const char* why;
        DisplayInputRec input;
        std::vector<std::pair<uint32_t, uint32_t>> want;   // class, kind, in order
        // Holds for the whole case: its events are expected at the window if true, at the
        // application if false.
        bool toWindow;
        // Called with the last event of the case, or not at all when null.
        std::function<void(const SeenRec&)> check;
    };
    // Builds a case's input and lets set adjust it. Window 0 stands for input that belongs to no
    // window, which is expected at the application.
    auto in = [&](K kind, bool forWindow, std::function<void(DisplayInputRec&)> set = nullptr) {
        DisplayInputRec r = Input(kind, forWindow ? window : 0);
        if (set)
            set(r);
        return r;
    };
    const WindowRef w = window;
    const Case cases[] = {
        {"press", in(K::MouseDown, true, [](auto& r) { r.clickCount = 2; r.modifiers = shiftKey; }),
         {{kEventClassMouse, kEventMouseDown}}, true, [&](const SeenRec& s) {
             // The two coordinates differ, so a swap of v and h would be noticed.
             EXPECT_EQ(s.where.v, 150); EXPECT_EQ(s.where.h, 120); EXPECT_EQ(s.clickCount, 2u);
             EXPECT_EQ(s.button, kMouseButtonPrimary); EXPECT_EQ(s.modifiers, uint32_t(shiftKey)); EXPECT_EQ(s.window, w); }},
        {"secondary press: contextual", in(K::MouseDown, true, [](auto& r) { r.button = kMouseButtonSecondary; }),
         {{kEventClassWindow, kEventWindowContextualMenuSelect}}, true, [&](const SeenRec& s) {
             EXPECT_EQ(s.where.h, 120); EXPECT_EQ(s.button, kMouseButtonSecondary); EXPECT_EQ(s.window, w); }},
        {"control-click: contextual", in(K::MouseDown, true, [](auto& r) { r.modifiers = controlKey; }),
         {{kEventClassWindow, kEventWindowContextualMenuSelect}}, true, [&](const SeenRec& s) {
             EXPECT_EQ(s.button, kMouseButtonPrimary); EXPECT_EQ(s.modifiers, uint32_t(controlKey)); }},
        {"release", in(K::MouseUp, true), {{kEventClassMouse, kEventMouseUp}}, true, nullptr},
        {"move", in(K::MouseMoved, false), {{kEventClassMouse, kEventMouseMoved}}, false,
         [](const SeenRec& s) { EXPECT_EQ(s.where.v, 150); }},
        {"drag", in(K::MouseDragged, true), {{kEventClassMouse, kEventMouseDragged}}, true, nullptr},
        {"wheel", in(K::MouseWheel, true, [](auto& r) { r.wheelAxis = 1; r.wheelDelta = -3; }),
         {{kEventClassMouse, kEventMouseWheelMoved}}, true, [](const SeenRec& s) {
             EXPECT_EQ(s.axis, 1); EXPECT_EQ(s.delta, -3); }},
        {"key down", in(K::KeyDown, true, [](auto& r) { r.keyCode = 0; r.charCode = 'a'; r.text[0] = 'a'; r.modifiers = cmdKey; }),
         {{kEventClassKeyboard, kEventRawKeyDown}}, true, [](const SeenRec& s) {
             EXPECT_EQ(s.keyCode, 0u); EXPECT_EQ(s.charCode, 'a'); EXPECT_EQ(s.keyText, std::vector<UniChar>{'a'});
             EXPECT_EQ(s.modifiers, uint32_t(cmdKey)); }},
        {"key repeat", in(K::KeyRepeat, true, [](auto& r) { r.keyCode = 0x7D; }), {{kEventClassKeyboard, kEventRawKeyRepeat}}, true,
         [](const SeenRec& s) { EXPECT_EQ(s.keyCode, 0x7Du); }},
        {"key up", in(K::KeyUp, false), {{kEventClassKeyboard, kEventRawKeyUp}}, false, nullptr},
        {"text", in(K::Text, true, [](auto& r) { std::strcpy(r.text, "\xC3\xA9\xF0\x9F\x98\x80"); }),
         {{kEventClassTextInput, kEventTextInputUnicodeForKeyEvent}}, true, [](const SeenRec& s) {
             // The six UTF-8 bytes become three UTF-16 units. C3 A9 is U+00E9, one unit. F0 9F 98
             // 80 is U+1F600, beyond 16 bits: less 0x10000 it is 0xF600, whose upper ten bits 0x3D
             // give 0xD83D and lower ten bits 0x200 give 0xDE00.
             EXPECT_EQ(s.text, (std::vector<UniChar>{0xE9, 0xD83D, 0xDE00})); }},
        {"modifiers", in(K::ModifiersChanged, false, [](auto& r) { r.modifiers = optionKey; }),
         {{kEventClassKeyboard, kEventRawKeyModifiersChanged}}, false,
         [](const SeenRec& s) { EXPECT_EQ(s.modifiers, uint32_t(optionKey)); }},
        {"close", in(K::WindowClose, true), {{kEventClassWindow, kEventWindowClose}}, true,
         [&](const SeenRec& s) { EXPECT_EQ(s.window, w); }},
        {"moved", in(K::WindowMoved, true, [](auto& r) { r.bounds = {120, 130, 320, 430}; }),
         {{kEventClassWindow, kEventWindowBoundsChanged}}, true, [](const SeenRec& s) {
             // The window was made at {100, 100, 300, 400}. The new bounds are still 200 by 300,
             // so only the origin has changed.
             EXPECT_EQ(s.attributes, uint32_t(kWindowBoundsChangeOriginChanged)); EXPECT_EQ(s.current.left, 130); }},
        {"resized", in(K::WindowResized, true, [](auto& r) { r.bounds = {120, 130, 370, 430}; }),
         {{kEventClassWindow, kEventWindowBoundsChanged}}, true, [](const SeenRec& s) {
             // The origin 120, 130 is where the case before put the window, and the height grows
             // from 200 to 250, so only the size bit is set. Run ahead of the move, the same
             // bounds would change the origin as well.
             EXPECT_EQ(s.attributes, uint32_t(kWindowBoundsChangeSizeChanged)); EXPECT_EQ(s.current.bottom, 370); }},
        {"activate", in(K::WindowActivate, true), {{kEventClassWindow, kEventWindowHandleActivate}}, true, nullptr},
        {"deactivate", in(K::WindowActivate, true, [](auto& r) { r.active = false; }),
         {{kEventClassWindow, kEventWindowHandleDeactivate}}, true, nullptr},
        {"zoom", in(K::WindowZoom, true), {{kEventClassWindow, kEventWindowZoom}}, true, nullptr},
        {"app front", in(K::AppActivate, false), {{kEventClassApplication, kEventAppActivated}}, false, nullptr},
        {"app behind", in(K::AppActivate, false, [](auto& r) { r.active = false; }),
         {{kEventClassApplication, kEventAppDeactivated}}, false, nullptr},
        {"quit", in(K::AppQuit, false), {{kEventClassApplication, kEventAppQuit}}, false, nullptr},
        {"screens", in(K::ScreensChanged, false), {{kEventClassApplication, kEventAppAvailableWindowBoundsChanged}}, false, nullptr},
        {"menu pick: update status, then process", in(K::Command, false, [](auto& r) { r.commandID = FOUR_CHAR_CODE("copy"); }),
         {{kEventClassCommand, kEventCommandUpdateStatus}, {kEventClassCommand, kEventCommandProcess}}, false,
         [](const SeenRec& s) {
             // The check gets the last event, here the process event that follows the status
             // update.
             EXPECT_EQ(s.command.commandID, FOUR_CHAR_CODE("copy")); EXPECT_EQ(s.command.attributes, kHICommandFromMenu); }},
    };
    for (const Case& c : cases) {
        const std::vector<SeenRec> seen = Run(c.input);
        // This has to stop the test rather than just note a failure: the loop below indexes both
        // lists by the same i, and seen.back() needs at least one event.
        ASSERT_EQ(seen.size(), c.want.size()) << c.why;
        for (size_t i = 0; i < seen.size(); i++) {
            EXPECT_EQ(seen[i].eventClass, c.want[i].first) << c.why;
            EXPECT_EQ(seen[i].kind, c.want[i].second) << c.why;
            EXPECT_EQ(seen[i].target, c.toWindow ? GetWindowEventTarget(window) : GetApplicationEventTarget()) << c.why;
        }
        if (c.check)
            c.check(seen.back());
    }
}

namespace {
// What the window's bounds-changed handler finds when it hears of the change.
struct BoundsHeard {
    Rect content{}, structure{}, port{}, previous{};
    uint32_t attributes = 0;
    // Counts the calls, so that a change reported twice, or not at all, is told apart from one
    // reported once.
    int count = 0;
};
// Asks the window for its bounds while the event is being handled, not afterwards, which is what
// proves that the record was updated before the event was sent. The previous bounds and the
// attributes come from the event itself.
OSStatus HearBounds(EventHandlerCallRef, EventRef e, void* userData)
{
    auto* heard = static_cast<BoundsHeard*>(userData);
    WindowRef window = 0;
    Param(e, kEventParamDirectObject, typeWindowRef, &window);
    Param(e, kEventParamAttributes, typeUInt32, &heard->attributes);
    Param(e, kEventParamPreviousBounds, typeQDRectangle, &heard->previous);
    GetWindowBounds(window, kWindowContentRgn, &heard->content);
    GetWindowBounds(window, kWindowStructureRgn, &heard->structure);
    GetWindowPortBounds(window, &heard->port);
    heard->count++;
    // Leaves the event unhandled, so this handler observes the change without keeping it from the
    // fixture's Record.
    return eventNotHandledErr;
}

bool Same(const Rect& a, const Rect& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
}   // namespace

// The window manager has already moved the native window when its input arrives. The toolbox must
// take over the new bounds, then send one event, and leave the native window alone. The cases
// build on one another, each starting from the bounds of the last.
TEST_F(InputEventsTest, AWindowManagersMoveAndResizeReachTheRecordBeforeTheWindowHearsOfThem)
{
    const EventTypeSpec changed = {kEventClassWindow, kEventWindowBoundsChanged};
    BoundsHeard heard;
    EventHandlerRef handler = nullptr;
    // Installed after the fixture's handler on the same window. Carbon calls the newest handler
    // first, so this one hears the change before Record takes it.
    InstallWindowEventHandler(window, HearBounds, 1, &changed, &heard, &handler);
    ShowWindow(window);
    Rect content{}, structure{};
    GetWindowBounds(window, kWindowContentRgn, &content);
    GetWindowBounds(window, kWindowStructureRgn, &structure);
    // The thickness of the frame on each side, measured once and then expected to stay the same
    // through moves and resizes. The casts are needed because int16_t subtraction gives an int,
    // which braces do not narrow silently.
    const Rect frame = {int16_t(content.top - structure.top), int16_t(content.left - structure.left),
                        int16_t(structure.bottom - content.bottom), int16_t(structure.right - content.right)};
    struct Case {
        DisplayInputKind kind;
        Rect bounds;
        uint32_t attributes;
        const char* why;
    };
    // The first case keeps the 200 by 300 size. The second keeps the origin 150, 220 and grows to
    // 250 by 420. The third moves the top-left corner to 140, 200 with the bottom-right still at
    // 400, 640, so size and origin both change.
    const Case cases[] = {
        {DisplayInputKind::WindowMoved, {150, 220, 350, 520}, kWindowBoundsChangeOriginChanged, "a move"},
        {DisplayInputKind::WindowResized, {150, 220, 400, 640}, kWindowBoundsChangeSizeChanged, "a resize"},
        {DisplayInputKind::WindowResized, {140, 200, 400, 640}, kWindowBoundsChangeSizeChanged | kWindowBoundsChangeOriginChanged,
         "a resize from the top-left corner"},
    };
    for (const Case& c : cases) {
        Rect before{};
        GetWindowBounds(window, kWindowContentRgn, &before);
        // Cleared just before the input, so that count covers this case alone.
        heard = BoundsHeard{};
        DisplayInputRec input = Input(c.kind, window);
        input.bounds = c.bounds;
        Run(input);
        ASSERT_EQ(heard.count, 1) << c.why;
        EXPECT_TRUE(Same(heard.content, c.bounds)) << c.why << ": the content is where the window manager put it";
        // Content bounds widened by the frame. With a frame 20 thick at the top, for instance,
        // content at 150 means a structure at 130.
        const Rect wantStructure = {int16_t(c.bounds.top - frame.top), int16_t(c.bounds.left - frame.left),
                                    int16_t(c.bounds.bottom + frame.bottom), int16_t(c.bounds.right + frame.right)};
        EXPECT_TRUE(Same(heard.structure, wantStructure)) << c.why << ": the frame follows";
        // Port bounds are local and start at 0, so bottom and right equal the height and width:
        // 260 and 440 in the last case.
        EXPECT_EQ(heard.port.bottom, c.bounds.bottom - c.bounds.top) << c.why << ": the port has the new size";
        EXPECT_EQ(heard.port.right, c.bounds.right - c.bounds.left) << c.why;
        EXPECT_EQ(heard.attributes, c.attributes) << c.why;
        EXPECT_TRUE(Same(heard.previous, before)) << c.why;
        CGrafPtr port = GetWindowPort(window);
        Point origin = {0, 0};
        GrafPtr saved = nullptr;
        // LocalToGlobal converts by the current port, so the window's port is made current for the
        // call and the former one is put back afterwards.
        GetPort(&saved);
        SetPort(port);
        LocalToGlobal(&origin);
        SetPort(saved);
        EXPECT_EQ(origin.v, c.bounds.top) << c.why << ": local (0, 0) is the content's top-left";
        EXPECT_EQ(origin.h, c.bounds.left) << c.why;
        // The headless backend keeps its own bounds for each native window, apart from the
        // toolbox's record. A second move made in answer to the window manager's would show here.
        for (const HeadlessWindowInfo& info : HeadlessWindowList()) {
            if (info.window == window) {
                EXPECT_TRUE(Same(info.bounds, c.bounds)) << c.why << ": the native window stays where it was put";
            }
        }
    }
    EXPECT_TRUE(WindowsNeedUpdate()) << "a resized window is drawn again whole";

    // A size no window can have: the record stays, the backend is told to put the window back, nobody hears.
    Rect kept{};
    GetWindowBounds(window, kWindowContentRgn, &kept);
    heard = BoundsHeard{};
    DisplayInputRec input = Input(DisplayInputKind::WindowResized, window);
    // Top and bottom are both 140, a height of 0.
    input.bounds = {140, 200, 140, 640};
    Run(input);
    EXPECT_EQ(heard.count, 0);
    Rect now{};
    GetWindowBounds(window, kWindowContentRgn, &now);
    EXPECT_TRUE(Same(now, kept));
    for (const HeadlessWindowInfo& info : HeadlessWindowList()) {
        if (info.window == window) {
            EXPECT_TRUE(Same(info.bounds, kept)) << "the native window goes back";
        }
    }
    // The handler writes to heard, a local of this test, while the window lives on until TearDown.
    // It must be removed before this function returns.
    RemoveEventHandler(handler);
}

// The second window has no handler of its own, so its deactivation passes on to the application's
// Record, while the first window's activation is taken at the window. That lets the targets tell
// the two events apart.
TEST_F(InputEventsTest, AWindowManagersActivationBringsAShownWindowToTheFrontOnce)
{
    ShowWindow(window);
    WindowRef front = 0;
    const Rect bounds = {120, 420, 320, 720};
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &bounds, &front), noErr);
    ShowWindow(front);
    // Without this start the activation below would have nothing to change.
    ASSERT_EQ(ActiveNonFloatingWindow(), front);
    std::vector<SeenRec> seen = Run(Input(DisplayInputKind::WindowActivate, window));
    EXPECT_EQ(ActiveNonFloatingWindow(), window) << "the window manager's choice is the toolbox's active window";
    EXPECT_EQ(FrontWindow(), window);
    EXPECT_FALSE(IsWindowHilited(front));
    // The window hears of its activation once; the one in front before, of its deactivation (which only
    // the application's handler here records).
    std::vector<std::pair<EventTargetRef, uint32_t>> heard;
    for (const SeenRec& r : seen)
        heard.emplace_back(r.target, r.kind);
    // The activation stands first because Run lists the window's events before the application's;
    // this does not say which was sent first.
    const std::vector<std::pair<EventTargetRef, uint32_t>> want = {
        {GetWindowEventTarget(window), kEventWindowHandleActivate},
        {GetApplicationEventTarget(), kEventWindowHandleDeactivate}};
    EXPECT_EQ(heard, want);
    seen = Run(Input(DisplayInputKind::WindowActivate, window));
    EXPECT_TRUE(seen.empty()) << "already active: nothing more";
    EXPECT_EQ(ActiveNonFloatingWindow(), window);
    // The fixture disposes only of its own window.
    DisposeWindow(front);
}

namespace {
// Declines the raw key, so that the dispatcher goes on to offer it as text.
OSStatus Unhandled(EventHandlerCallRef, EventRef, void*)
{
    return eventNotHandledErr;
}
}   // namespace

TEST_F(InputEventsTest, AKeyNobodyTakesComesAgainAsTextWithTheRawEvent)
{
    // The fixture's handler takes raw key presses, and a taken key gives no text. It is replaced
    // by one that listens for text alone, stored in appHandler so that TearDown removes it.
    RemoveEventHandler(appHandler);
    appHandler = nullptr;
    const EventTypeSpec text = {kEventClassTextInput, kEventTextInputUnicodeForKeyEvent};
    const EventTypeSpec raw = {kEventClassKeyboard, kEventRawKeyDown};
    InstallApplicationEventHandler(Record, 1, &text, &appSeen, &appHandler);
    EventHandlerRef pass = nullptr;
    InstallApplicationEventHandler(Unhandled, 1, &raw, nullptr, &pass);
    // A printable key comes as its text; a key that types nothing (left arrow, Delete) as its control
    // character; a key without any character not at all.
    struct Case {
        uint32_t key;
        char ch;
        std::vector<UniChar> text;
    } const cases[] = {{0x00, 'a', {'a'}}, {0x7B, 0x1C, {0x1C}}, {0x33, 0x08, {0x08}}, {0x7A, 0, {}}};
    for (const Case& c : cases) {
        appSeen.seen.clear();
        // Posted for window 0, so the key goes to the application and does not meet the Record
        // handler still installed on the window.
        HeadlessPostKey(0, c.key, c.ch);
        DisplayInputRec got;
        ASSERT_TRUE(DisplayWaitForInput(0, &got));
        DispatchDisplayInput(got);
        // A key without a character must give no text event at all, not an empty one. The check
        // also guards the seen[0] below.
        ASSERT_EQ(appSeen.seen.size(), c.text.empty() ? 0u : 1u) << c.key;
        if (!c.text.empty()) {
            EXPECT_EQ(appSeen.seen[0].text, c.text);
            EXPECT_EQ(appSeen.seen[0].rawKeyCode, c.key) << "the raw key comes along";
        }
        // Empties the queue, or the next case would take this key's release as its own input.
        while (DisplayWaitForInput(0, &got))   // the key's release
            DispatchDisplayInput(got);
    }
    RemoveEventHandler(pass);
}

TEST_F(InputEventsTest, TheDesktopsQuitEndsTheApplicationLoopWhenNobodyTakesIt)
{
    // The fixture's handler would take the quit event and so keep the loop running. With it gone,
    // the quit is left to the toolbox's own handling.
    RemoveEventHandler(appHandler);
    appHandler = nullptr;
    HeadlessPostInput(Input(DisplayInputKind::AppQuit, 0));
    // A marker behind the quit: a loop that ran on would take this too, and the count below would
    // be 0 instead of 1.
    HeadlessPostCommand(0, FOUR_CHAR_CODE("late"));
    RunApplicationEventLoop();
    EXPECT_EQ(HeadlessPendingInput(), 1u) << "the loop ended at the quit";
}

// Each row gives a desktop key symbol with its modifier state and the Mac key code, character and
// modifiers expected of it. The character follows the key symbol and not the modifiers: Ctrl with
// 'c' still gives 'c', not a control character, and Shift with '1' gives '1'.
TEST(DesktopKeys, CtrlIsCommandAltOptionSuperControl)
{
    struct Case { uint32_t keysym, desktop; uint32_t code; char ch; EventModifiers mods; const char* why; };
    const Case cases[] = {
        {'c', kDesktopCtrl, 0x08, 'c', cmdKey, "Ctrl-C is command-C"},
        {'c', kDesktopAlt, 0x08, 'c', optionKey, "Alt is option"},
        {'c', kDesktopSuper, 0x08, 'c', controlKey, "Super is control"},
        {'A', kDesktopShift, 0x00, 'A', shiftKey, "Shift"},
        {'.', kDesktopCtrl, 0x2F, '.', cmdKey, "command-period"},
        {'1', kDesktopCtrl | kDesktopShift, 0x12, '1', cmdKey | shiftKey, "two at once"},
        {0xFF0D, 0, 0x24, '\r', 0, "Return"},
        {0xFF8D, 0, 0x4C, 3, 0, "keypad Enter"},
        {0xFF09, 0, 0x30, '\t', 0, "Tab"},
        {0xFF1B, 0, 0x35, 27, 0, "Escape"},
        {0xFF08, 0, 0x33, 8, 0, "BackSpace is the delete key"},
        {0xFF51, 0, 0x7B, 0x1C, 0, "left arrow"},
        {0xFF56, 0, 0x79, 0x0C, 0, "page down"},
        {' ', kDesktopCapsLock, 0x31, ' ', alphaLock, "space with caps lock"},
    };
    for (const Case& c : cases) {
        // Each case takes one input, the press, so anything the previous key left in the queue has
        // to go before the next is posted.
        HeadlessResetInput();
        ASSERT_TRUE(HeadlessPostDesktopKey(0, c.keysym, c.desktop)) << c.why;
        DisplayInputRec got;
        ASSERT_TRUE(DisplayWaitForInput(0, &got));
        EXPECT_EQ(got.kind, DisplayInputKind::KeyDown) << c.why;
        EXPECT_EQ(got.keyCode, c.code) << c.why;
        EXPECT_EQ(got.charCode, c.ch) << c.why;
        EXPECT_EQ(got.modifiers, c.mods) << c.why;
    }
    EXPECT_FALSE(HeadlessPostDesktopKey(0, 0xFFBE, 0)) << "F1 has no code here";
    // This test has no fixture to clean up after it, so it resets the shared input itself.
    HeadlessResetInput();
}
