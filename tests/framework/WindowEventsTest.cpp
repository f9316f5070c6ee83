// WindowEventsTest.cpp - the window event bridge, headless: the drag clamp on the main screen only, the
// scroll wheel, updates limited to one window, the close box of a document, and the events left to the
// standard handling.
#include "tests/framework/WindowTableFixture.h"

#include "chart/engine/ChartGlobals.h"
#include "document/windows/DocumentWindows.h"
#include "framework/ClassMessages.h"
#include "framework/WindowClasses.h"
#include "framework/WindowEvents.h"
#include "shell/MenuBar.h"
#include "tests/support/NotebookFixture.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/events/CarbonEvents.h"

#include <cstring>

namespace {

// One call of RecordingClass. What a test needs from behind data is copied during the call, since
// the sender's record may be gone afterwards; scrollDirection and command stay 0 for other
// messages.
struct Seen {
    int16_t message;
    // The raw argument, later compared with null or read as a plain number (a zoom passes its part
    // code here), but not followed once the call has returned.
    void* data;
    int16_t scrollDirection;   // for kMsgScroll
    uint32_t command;          // for kMsgClose with a command
};
// A class procedure is a plain function with no context argument, so its record is a global.
// MakeWindow empties it, which means that making a second window also drops what the first one
// recorded.
std::vector<Seen> gSeen;

// Writes down each message and answers 0, which leaves the default action to the event code under
// test. A close is the exception: it goes on to WindClass, so that the window is really disposed
// of.
int16_t RecordingClass(int16_t message, DocWindow window, void* data)
{
    Seen s{message, data, 0, 0};
    if (message == kMsgScroll)
        s.scrollDirection = static_cast<ScrollRec*>(data)->direction;
    // A close may come with null data, the bare form; command then stays 0.
    if (message == kMsgClose && data)
        s.command = *static_cast<uint32_t*>(data);
    // Recorded before a close is passed on, so anything sent while the window closes would be
    // listed after it.
    gSeen.push_back(s);
    if (message == kMsgClose)
        return WindClass(message, window, data);
    return 0;
}

// The message numbers in order of arrival, so that a test can compare a whole sequence at once and
// an extra message fails it.
std::vector<int16_t> Messages()
{
    std::vector<int16_t> m;
    for (const Seen& s : gSeen)
        m.push_back(s.message);
    return m;
}

// Leaves out whatever else is sent around a close, so that tests can count the closes alone.
std::vector<Seen> Closes()
{
    std::vector<Seen> closes;
    for (const Seen& s : gSeen)
        if (s.message == kMsgClose)
            closes.push_back(s);
    return closes;
}

class WindowEventsTest : public WindowTableTest {
protected:
    // A table window of the recording class, shown, its content at bounds.
    WindowRef MakeWindow(const Rect& bounds = {200, 300, 500, 700})
    {
        WindowCreationRec rec{};
        rec.kind = kWindowKindPlain;
        EXPECT_EQ(WindClass(kMsgNew, 0, &rec), 1);
        (**GetWindowState(rec.window)).classProc = ProcedureID(RecordingClass);
        SetWindowBounds(rec.window, kWindowContentRgn, &bounds);
        ShowWindow(rec.window);
        // Placing and showing the window may already have sent messages to the class; the test
        // should begin with an empty record.
        gSeen.clear();
        return rec.window;
    }
    // Goes through the window's own event target, so the outcome also depends on the handlers
    // installed for that window, unlike a direct call of HandleWindowEvents. The event is released
    // here: the caller must not use e afterwards.
    static OSStatus Send(WindowRef w, EventRef e)
    {
        OSStatus result = SendEventToEventTarget(e, GetWindowEventTarget(w));
        ReleaseEvent(e);
        return result;
    }
    // The caller owns the event and either releases it or hands it to Send.
    static EventRef WindowEvent(WindowRef w, uint32_t kind)
    {
        EventRef e = nullptr;
        CreateEvent(nullptr, kEventClassWindow, kind, 0, 0, &e);
        SetEventParameter(e, kEventParamDirectObject, typeWindowRef, sizeof w, &w);
        return e;
    }
    // The content bounds a user drag to proposed ends with.
    static Rect Drag(WindowRef w, Rect proposed)
    {
        EventRef e = WindowEvent(w, kEventWindowBoundsChanging);
        // Marks the change as the user moving the window, not sizing it.
        const uint32_t attributes = kWindowBoundsChangeUserDrag | kWindowBoundsChangeOriginChanged;
        SetEventParameter(e, kEventParamAttributes, typeUInt32, sizeof attributes, &attributes);
        SetEventParameter(e, kEventParamCurrentBounds, typeQDRectangle, sizeof proposed, &proposed);
        EXPECT_EQ(SendEventToEventTarget(e, GetWindowEventTarget(w)), noErr);
        // The handler answers by rewriting the bounds inside the event, so they are read back
        // before the release. Send would have released the event too early for that.
        GetEventParameter(e, kEventParamCurrentBounds, typeQDRectangle, nullptr, sizeof proposed, nullptr, &proposed);
        ReleaseEvent(e);
        return proposed;
    }
};

TEST_F(WindowEventsTest, ADragKeepsTheTitleBarBelowTheMenuBarOnTheMainScreenOnly)
{
    WindowRef w = MakeWindow();
    Rect titleBar{};
    GetWindowBounds(w, kWindowTitleBarRgn, &titleBar);
    // The proposed rectangles are content bounds and the title bar sits above them, so the
    // smallest content top allowed is available.top + titleHeight.
    const int16_t titleHeight = int16_t(titleBar.bottom - titleBar.top);
    ASSERT_GT(titleHeight, 0);
    Rect available{};
    GetAvailableWindowPositioningBounds(GetMainDevice(), &available);

    // A content top of 5 would push the title bar under the menu bar. The window has to move down
    // as a whole, so the bottom shifts with the top and the height stays 305 - 5 = 300.
    Rect r = Drag(w, {5, 300, 305, 700});
    EXPECT_EQ(r.top, available.top + titleHeight);
    EXPECT_EQ(r.bottom - r.top, 300) << "the height is kept";
    r = Drag(w, {120, 310, 420, 710});
    EXPECT_EQ(r.top, 120) << "well below: unchanged";

    // On a second screen the window may go where it likes.
    const ScreenDeviceRec screens[] = {{{0, 0, 1080, 1920}, 32, false, 22}, {{0, 1920, 1080, 3840}, 32, false, 0}};
    ASSERT_EQ(HeadlessSetScreens(screens, 2), noErr);
    const Rect second = {200, 2300, 500, 2700};
    // The second screen begins at h 1920, so a window with left 2300 is wholly on it. It is placed
    // there before the drag, and the same top of 5 that was clamped above is now kept.
    SetWindowBounds(w, kWindowContentRgn, &second);
    r = Drag(w, {5, 2300, 305, 2700});
    EXPECT_EQ(r.top, 5);
}

TEST_F(WindowEventsTest, TheWheelScrollsByDirectionAndAZeroAmountSendsNothing)
{
    WindowRef w = MakeWindow();
    struct Case { uint16_t axis; int32_t amount; OSStatus result; int16_t direction; };
    // Axis 1 is the vertical wheel and axis 0 the horizontal one. A positive amount scrolls up or
    // left, a negative one down or right. The size of the amount does not multiply the messages: 3
    // and -2 still expect a single scroll.
    const Case cases[] = {
        {1, 0, eventNotHandledErr, 0}, {0, 0, eventNotHandledErr, 0},
        {1, 3, noErr, kScrollUp},      {1, -1, noErr, kScrollDown},
        {0, 1, noErr, kScrollLeft},    {0, -2, noErr, kScrollRight},
    };
    for (const Case& c : cases) {
        gSeen.clear();
        EventRef e = nullptr;
        CreateEvent(nullptr, kEventClassMouse, kEventMouseWheelMoved, 0, 0, &e);
        // Inside the window's content, which spans v 200 to 500 and h 300 to 700.
        const Point where = {250, 350};
        SetEventParameter(e, kEventParamWindowRef, typeWindowRef, sizeof w, &w);
        SetEventParameter(e, kEventParamMouseWheelAxis, typeMouseWheelAxis, sizeof c.axis, &c.axis);
        SetEventParameter(e, kEventParamMouseWheelDelta, typeSInt32, sizeof c.amount, &c.amount);
        SetEventParameter(e, kEventParamMouseLocation, typeQDPoint, sizeof where, &where);
        EXPECT_EQ(HandleWindowEvents(nullptr, e, nullptr), c.result) << c.axis << " " << c.amount;
        ReleaseEvent(e);
        // A direction of 0 in a row means that the class may not be called at all.
        if (c.direction) {
            ASSERT_EQ(gSeen.size(), 1u);
            EXPECT_EQ(gSeen[0].message, kMsgScroll);
            EXPECT_EQ(gSeen[0].scrollDirection, c.direction) << c.axis << " " << c.amount;
        } else {
            EXPECT_TRUE(gSeen.empty());
        }
    }
}

TEST_F(WindowEventsTest, UpdatesLimitedToAnotherWindowDrawNothing)
{
    WindowRef w = MakeWindow(), other = MakeWindow({600, 300, 800, 700});
    const Rect part = {10, 10, 60, 60};
    InvalWindowRect(w, &part);
    UpdateOnly = other;
    EXPECT_EQ(UpdateWindow(w, 0), 1);
    EXPECT_TRUE(gSeen.empty());
    RgnHandle rgn = NewRgn();
    // Skipping the drawing must still empty the update region; a region left standing would bring
    // the same update event again and again.
    GetWindowRegion(w, kWindowUpdateRgn, rgn);
    EXPECT_TRUE(EmptyRgn(rgn)) << "the update began and ended";

    UpdateOnly = 0;
    Rect whole{};
    GetWindowPortBounds(w, &whole);
    // The whole port is invalid this time. The values planted next, an interruption mark and a
    // pending rectangle, must be back at zero after the full draw, since nothing is left to catch
    // up on.
    InvalWindowRect(w, &whole);
    (**GetWindowState(w)).updateInterrupted = 99;
    (**GetWindowState(w)).invalPending = 1;
    (**GetWindowState(w)).invalRect = {1, 2, 3, 4};
    EXPECT_EQ(UpdateWindow(w, 0), 1);
    // The frame is drawn before the content, and nothing else is sent.
    EXPECT_EQ(Messages(), (std::vector<int16_t>{kMsgDrawFrame, kMsgDrawContent}));
    EXPECT_EQ((**GetWindowState(w)).updateInterrupted, 0u) << "the whole window was drawn";
    EXPECT_EQ((**GetWindowState(w)).invalPending, 0);
    EXPECT_EQ((**GetWindowState(w)).invalRect.right, 0);
    DisposeRgn(rgn);

    // Made by CreateNewWindow and not through WindClass, so it has no entry in the window table;
    // UpdateWindow turns it away with 0 where a table window gets 1.
    WindowRef foreign = 0;
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &part, &foreign), noErr);
    EXPECT_EQ(UpdateWindow(foreign, 0), 0);
    DisposeWindow(foreign);
}

TEST_F(WindowEventsTest, ADocumentsCloseBoxRunsTheCloseCommand)
{
    WindowRef doc = MakeWindow(), plain = MakeWindow({600, 300, 800, 700});
    test_support::WindowFixture holder;
    // The book brings a document entry. The lines below join doc to it from both sides, docIndex
    // in the window's state and window in the list entry, and then make doc the current document
    // window; plain gets none of this.
    test_support::NotebookFixture book(holder);
    (**GetWindowState(doc)).docIndex = book.docIndex;
    (*GlobalDocList)->entries[book.docIndex].window = doc;
    global_NoteBook = doc;

    ASSERT_EQ(Send(doc, WindowEvent(doc, kEventWindowClose)), noErr);
    std::vector<Seen> closes = Closes();
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].command, kCloseCommand) << "the close command, not a bare message 1";

    gSeen.clear();
    ASSERT_EQ(Send(plain, WindowEvent(plain, kEventWindowClose)), noErr);
    closes = Closes();
    ASSERT_EQ(closes.size(), 1u);
    // Without a document behind it the window gets the bare close, with no command. RecordingClass
    // passes that to WindClass, so plain is gone afterwards and must not be used again.
    EXPECT_EQ(closes[0].data, nullptr);
    EXPECT_FALSE(IsValidWindowRef(plain));
    // This class adds no TearDown, so the test puts the global back itself.
    global_NoteBook = 0;
}

TEST_F(WindowEventsTest, ListedKindsPassQuietlyAndOthersBeep)
{
    WindowRef w = MakeWindow();
    struct Case { uint32_t kind; OSStatus result; uint32_t beeps; };
    // The beeps column is needed because the result cannot tell the kinds apart: the quiet
    // ideal-size request and the beeping shown and zoomed events all come back as
    // eventNotHandledErr.
    const Case cases[] = {{kEventWindowGetIdealSize, eventNotHandledErr, 0},
                          {kEventWindowContextualMenuSelect, noErr, 0},
                          {kEventWindowShown, eventNotHandledErr, 1},
                          {kEventWindowZoomed, eventNotHandledErr, 1}};
    for (const Case& c : cases) {
        // Taking the difference keeps beeps of earlier rows and tests out of the count.
        const uint32_t before = HeadlessBeepCount();
        EventRef e = WindowEvent(w, c.kind);
        EXPECT_EQ(HandleWindowEvents(nullptr, e, nullptr), c.result) << c.kind;
        ReleaseEvent(e);
        EXPECT_EQ(HeadlessBeepCount() - before, c.beeps) << c.kind;
    }

    // Mouse moved and dragged reach the class and stay unhandled for other handlers.
    gSeen.clear();
    for (uint32_t kind : {uint32_t(kEventMouseMoved), uint32_t(kEventMouseDragged)}) {
        EventRef e = nullptr;
        CreateEvent(nullptr, kEventClassMouse, kind, 0, 0, &e);
        const Point where = {250, 350};
        SetEventParameter(e, kEventParamWindowRef, typeWindowRef, sizeof w, &w);
        SetEventParameter(e, kEventParamMouseLocation, typeQDPoint, sizeof where, &where);
        EXPECT_EQ(HandleWindowEvents(nullptr, e, nullptr), eventNotHandledErr);
        ReleaseEvent(e);
    }
    EXPECT_EQ(Messages(), (std::vector<int16_t>{kMsgMouseMoved, kMsgMouseDragged}));
}

TEST_F(WindowEventsTest, ClicksReachTheClassAsClickRecords)
{
    WindowRef w = MakeWindow();
    EventRecord event{};
    event.what = mouseDown;
    event.when = 777;
    event.where = {260, 360};
    event.modifiers = shiftKey;
    // A classic event record goes in. Besides the message to the class, the click's time and
    // global place must end up in LastMouseClick and LastMouseLoc; where is vertical first, so h
    // is 360.
    ClickProc(w, &event);
    ASSERT_EQ(gSeen.size(), 1u);
    EXPECT_EQ(gSeen[0].message, kMsgClick);
    EXPECT_EQ(LastMouseClick, 777u);
    EXPECT_EQ(LastMouseLoc.h, 360);

    // A control click carries the event's time in ticks, count and modifiers.
    ControlRef button = 0;
    const Rect r = {10, 10, 30, 90};
    CreatePushButtonControl(w, &r, nullptr, &button);
    EventRef e = nullptr;
    // Event times are in seconds and ticks are sixtieths of a second: 2.5 * 60 = 150, the value
    // expected in LastMouseClick below.
    CreateEvent(nullptr, kEventClassControl, kEventControlClick, 2.5, 0, &e);
    // Global coordinates: with the content at (200, 300) the button covers v 210 to 230 and h 310
    // to 390, so this point is on it. The event names the control but carries no window parameter.
    const Point where = {215, 320};
    const uint32_t count = 2, modifiers = optionKey;
    SetEventParameter(e, kEventParamDirectObject, typeControlRef, sizeof button, &button);
    SetEventParameter(e, kEventParamMouseLocation, typeQDPoint, sizeof where, &where);
    SetEventParameter(e, kEventParamClickCount, typeUInt32, sizeof count, &count);
    SetEventParameter(e, kEventParamKeyModifiers, typeUInt32, sizeof modifiers, &modifiers);
    EXPECT_EQ(HandleWindowEvents(nullptr, e, nullptr), noErr);
    ReleaseEvent(e);
    EXPECT_EQ(LastMouseClick, 150u);
    EXPECT_EQ(LastMouseLoc.v, 215);
}

// A real press (posted input, through the dispatcher) reaches the class once as a click, on the content
// away from every control as on a control.
TEST_F(WindowEventsTest, APressOnTheContentOrOnAControlIsOneClick)
{
    WindowRef w = MakeWindow();
    ControlRef button = 0;
    const Rect r = {10, 10, 30, 90};
    CreatePushButtonControl(w, &r, nullptr, &button);
    struct Case { const char* what; Point local; };
    // The button spans v 10 to 30 and h 10 to 90, so (150, 200) misses it and (20, 50) hits it.
    for (const Case& c : {Case{"content", {150, 200}}, Case{"button", {20, 50}}}) {
        gSeen.clear();
        HeadlessPostClick(w, c.local, 1, shiftKey);
        DisplayInputRec input;
        // Empties the queue without waiting. All inputs that belong to the click are dispatched
        // before the record is checked, so a second click message caused by a later one would be
        // caught.
        while (DisplayWaitForInput(kEventDurationNoWait, &input))
            DispatchDisplayInput(input);
        EXPECT_EQ(Messages(), std::vector<int16_t>{kMsgClick}) << c.what;
        Point global = c.local;
        // LastMouseLoc is global: with the content at (200, 300), the local point (150, 200)
        // becomes (350, 500).
        WindowLocalToGlobal(w, &global);
        EXPECT_EQ(LastMouseLoc.h, global.h) << c.what;
        EXPECT_EQ(LastMouseLoc.v, global.v) << c.what;
    }
}

TEST_F(WindowEventsTest, AZoomTheClassLeavesGoesToTheAvailableAreaBelowTheTitleBar)
{
    WindowRef w = MakeWindow();
    SetUserRect(w);
    // All three are measured before the zoom, because the title bar's height is taken from the old
    // bounds as content.top - titleBar.top.
    Rect content{}, titleBar{}, available{};
    GetWindowBounds(w, kWindowContentRgn, &content);
    GetWindowBounds(w, kWindowTitleBarRgn, &titleBar);
    GetAvailableWindowPositioningBounds(GetMainDevice(), &available);
    ASSERT_EQ(Send(w, WindowEvent(w, kEventWindowZoom)), noErr);
    ASSERT_FALSE(gSeen.empty());
    // The class is offered the zoom first; the default zoom checked below runs because the
    // recording class answers 0.
    EXPECT_EQ(gSeen[0].message, kMsgZoom);
    EXPECT_EQ(intptr_t(gSeen[0].data), kZoomPartOut);
    const std::vector<int16_t> m = Messages();
    // Only the tail is compared, as other messages may come between. The class must be told to
    // size its structure before it is told to invalidate its controls.
    EXPECT_EQ(std::vector<int16_t>(m.end() - 2, m.end()), (std::vector<int16_t>{kMsgSizeStructure, kMsgInvalidateControls}));
    Rect zoomed{};
    GetWindowBounds(w, kWindowContentRgn, &zoomed);
    // The title bar touches the top of the available area, so the content starts one title bar
    // height lower; left and bottom meet the area's edges directly.
    EXPECT_EQ(zoomed.top, available.top + (content.top - titleBar.top));
    EXPECT_EQ(zoomed.left, available.left);
    EXPECT_EQ(zoomed.bottom, available.bottom);
}

TEST_F(WindowEventsTest, AZoomOnALibraryTheFloaterOrTheApplicatorAwayFromItsUserSizeGoesBackToIt)
{
    struct Case { const char* what; ProcPtr cls; bool floater; bool toUserState; };
    // The library window and the applicator are known by their class procedure, the floater by the
    // global TheTemplateFloater. Its row therefore uses the same recording class as the last row,
    // and the floater flag alone makes the outcomes differ.
    const Case cases[] = {
        {"a chart-library window", ProcedureID(LibClass), false, true},
        {"the template applicator", ProcedureID(TempApplicClass), false, true},
        {"the template floater", ProcedureID(RecordingClass), true, true},
        {"any other window zooms out", ProcedureID(RecordingClass), false, false},
    };
    for (const Case& c : cases) {
        WindowRef w = MakeWindow();
        (**GetWindowState(w)).classProc = c.cls;
        if (c.floater)
            TheTemplateFloater = w;
        // 250 wide and 150 high against the window's 400 by 300, so the window is away from its
        // user size when the zoom arrives.
        const Rect user = {250, 350, 400, 600};
        SetWindowUserState(w, &user);
        EXPECT_EQ(Send(w, WindowEvent(w, kEventWindowZoom)), noErr) << c.what;
        Rect now{};
        GetWindowBounds(w, kWindowContentRgn, &now);
        EXPECT_EQ(bool(EqualRect(&now, &user)), c.toUserState) << c.what;
        TheTemplateFloater = 0;
    }
}

TEST_F(WindowEventsTest, TheContextualMenuOpensWhereTheClickWasNotWhereThePointerWentSince)
{
    WindowRef w = MakeWindow();
    // The pointer is on its way elsewhere: a poll of the live state would take this step.
    DisplayInputRec moved;
    moved.kind = DisplayInputKind::MouseMoved;
    moved.where = {900, 1500};
    HeadlessPostInput(moved);
    EventRef e = WindowEvent(w, kEventWindowContextualMenuSelect);
    const Point where = {260, 360};
    SetEventParameter(e, kEventParamMouseLocation, typeQDPoint, sizeof where, &where);
    EXPECT_EQ(Send(w, e), noErr);
    EXPECT_EQ(HeadlessPendingInput(), 1u) << "the event's location is used; the live pointer is not read";
    // Drops the unread move, which would otherwise wait for a later test in the same process.
    HeadlessResetInput();
}

TEST_F(WindowEventsTest, ThePointFindsTheFrontmostTableWindowUnderIt)
{
    // The two overlap over v 300 to 500 and h 400 to 700. The point (350, 450) is in both, (250,
    // 350) only in back, and (900, 1500) in neither.
    WindowRef back = MakeWindow({200, 300, 500, 700}), front = MakeWindow({300, 400, 600, 800});
    SelectWindow(front);
    WindowRef found = 0;
    EXPECT_EQ(FindActiveWindowAtPoint({350, 450}, &found), 1);
    EXPECT_EQ(found, front);
    EXPECT_EQ(FindActiveWindowAtPoint({250, 350}, &found), 1);
    EXPECT_EQ(found, back);
    EXPECT_EQ(FindActiveWindowAtPoint({900, 1500}, &found), 0);
    HideWindow(front);
    EXPECT_EQ(FindActiveWindowAtPoint({350, 450}, &found), 1);
    EXPECT_EQ(found, back) << "hidden windows are passed over";
}

TEST_F(WindowEventsTest, ActivatingADocumentWindowTellsTheFollowingPalettes)
{
    WindowCreationRec rec{};
    rec.kind = kWindowKindData;
    ASSERT_EQ(WindClass(kMsgNew, 0, &rec), 1);
    (**GetWindowState(rec.window)).classProc = ProcedureID(RecordingClass);
    WindowRef palette = MakeWindow({100, 1500, 300, 1700});
    TheTemplateFloater = palette;
    // A value other than -1, so that the reset on activation can be seen.
    theChartID = 12;
    (**GetWindowState(rec.window)).docActive = 1;

    EXPECT_EQ(ActivateTheWindow(rec.window, kMsgActivate, 0), 0);
    EXPECT_EQ(theChartID, -1);
    // Palette and document window share the recording class, so one list holds what both receive:
    // the news for the palette comes first, then the window's own activation.
    EXPECT_EQ(Messages(), (std::vector<int16_t>{kMsgDocumentActivated, kMsgActivate}));
    gSeen.clear();
    ActivateTheWindow(rec.window, kMsgDeactivate, 0);
    EXPECT_EQ(Messages(), (std::vector<int16_t>{kMsgDocumentDeactivated, kMsgDeactivate}));
    EXPECT_EQ((**GetWindowState(rec.window)).docActive, 0u);

    gSeen.clear();
    ActivateTheWindow(palette, kMsgActivate, 0);
    EXPECT_EQ(Messages(), (std::vector<int16_t>{kMsgActivate})) << "a palette tells nobody";
    TheTemplateFloater = 0;
}

// Mouse moved is in the standard list and the list of dialog 8006 only; the bullet window and the tool
// palette carry no handler at all.
TEST_F(WindowEventsTest, EachStyleHearsTheEventsOfItsList)
{
    struct Case { const char* what; int16_t resID, kind; bool hearsMouseMoved; };
    // Pairs of rows isolate one cause each: resource 128 hears the event as a plain window but not
    // as a bullet window, and dialogs 4321 and 8006 differ in their resource number alone.
    const Case cases[] = {
        {"plain window", 128, kWindowKindPlain, true},     {"palette", 129, kWindowKindFloat, true},
        {"dialog", 4321, kWindowKindDialog, false},        {"dialog 8006", 8006, kWindowKindDialog, true},
        {"bullet window", 128, kWindowKindBullet, false},  {"tool palette", 2003, kWindowKindToolPalette, false},
    };
    for (const Case& c : cases) {
        WindowRef w = Make(c.resID, c.kind);
        ASSERT_TRUE(w) << c.what;
        WStateHandle state(NewHandleClear(sizeof(WStateRec)));
        (**state).classProc = ProcedureID(RecordingClass);
        // A bare state with nothing but classProc filled in is hung on the window through its
        // reference constant, so that an event the window hears ends in the recorder.
        SetWRefCon(w, state.Id());
        gSeen.clear();
        EventRef e = nullptr;
        CreateEvent(nullptr, kEventClassMouse, kEventMouseMoved, 0, 0, &e);
        const Point where = {10, 10};
        SetEventParameter(e, kEventParamWindowRef, typeWindowRef, sizeof w, &w);
        SetEventParameter(e, kEventParamMouseLocation, typeQDPoint, sizeof where, &where);
        // It has to go through the window's target, because the list of installed events is what
        // is tested. The result is not looked at; the record decides.
        Send(w, e);
        EXPECT_EQ(Messages() == std::vector<int16_t>{kMsgMouseMoved}, c.hearsMouseMoved) << c.what;
        // Detached before the disposal, or the window would go on holding the id of a dead handle.
        SetWRefCon(w, 0);
        DisposeHandle(state);
    }
}

}  // namespace
