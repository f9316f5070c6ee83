// WindowManagerTest.cpp - layers and activation, frames and FindWindow, custom definitions, bounds events,
// keeping windows on their screens, zoom states, and updates drawn in the idle pass.
#include "toolbox/windows/Windows.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/events/Events.h"

#include "tests/support/ScratchFiles.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the window events a window gets, in order.
struct EventLog {
    std::vector<std::pair<WindowRef, uint32_t>> seen;
};
// Windows made by a test, disposed of at its end; the screens put back.
class WindowManagerTest : public ::testing::Test {
protected:
    std::vector<WindowRef> made;
    EventLog log;   // outlives the windows: disposing of one activates another

    void TearDown() override
    {
        for (WindowRef w : made)
            DisposeWindow(w);
        HeadlessResetScreens();
        HeadlessResetInput();
    }
    WindowRef Make(WindowClass windowClass, WindowAttributes attributes, Rect content, bool show = true)
    {
        WindowRef w = 0;
        EXPECT_EQ(CreateNewWindow(windowClass, attributes, &content, &w), noErr);
        made.push_back(w);
        if (show)
            ShowWindow(w);
        return w;
    }
    static std::vector<WindowRef> List()
    {
        std::vector<WindowRef> list;
        for (WindowRef w = GetWindowList(); w; w = GetNextWindow(w))
            list.push_back(w);
        return list;
    }
    std::vector<WindowRef> Mine() const
    {
        std::vector<WindowRef> mine;
        for (WindowRef w : List()) {
            for (WindowRef m : made) {
                if (m == w)
                    mine.push_back(w);
            }
        }
        return mine;
    }
};

OSStatus LogWindowEvent(EventHandlerCallRef, EventRef event, void* userData)
{
    WindowRef window = 0;
    GetEventParameter(event, kEventParamDirectObject, typeWindowRef, nullptr, sizeof(window), nullptr, &window);
    static_cast<EventLog*>(userData)->seen.push_back({window, GetEventKind(event)});
    return eventNotHandledErr;
}
void LogEvents(WindowRef window, EventLog* log, std::initializer_list<uint32_t> kinds)
{
    std::vector<EventTypeSpec> specs;
    for (uint32_t kind : kinds)
        specs.push_back({kEventClassWindow, kind});
    InstallWindowEventHandler(window, LogWindowEvent, uint32_t(specs.size()), specs.data(), log, nullptr);
}

constexpr WindowAttributes kDocumentAttributes = 0x1A00001F;

}  // namespace

// ---- Layers and activation ------------------------------------------------------------------------------

TEST_F(WindowManagerTest, FloatingWindowsStayAboveDocumentsAndModalAboveAll)
{
    const Rect r = {100, 100, 200, 300};
    WindowRef modal = Make(kMovableModalWindowClass, 0, r);
    WindowRef palette = Make(kFloatingWindowClass, 0x12000009, r);
    WindowRef doc1 = Make(kDocumentWindowClass, kDocumentAttributes, r);
    WindowRef doc2 = Make(kDocumentWindowClass, kDocumentAttributes, r);
    EXPECT_EQ(Mine(), (std::vector<WindowRef>{modal, palette, doc2, doc1}));

    // Selecting or bringing a document forward never puts it above a palette or the modal window.
    SelectWindow(doc1);
    BringToFront(doc1);
    EXPECT_EQ(Mine(), (std::vector<WindowRef>{modal, palette, doc1, doc2}));
    // Sending the modal window to the back keeps it the front of its layer.
    SendBehind(modal, 0);
    SendBehind(palette, doc2);
    EXPECT_EQ(Mine(), (std::vector<WindowRef>{modal, palette, doc1, doc2}));
    SendBehind(doc1, doc2);
    EXPECT_EQ(Mine(), (std::vector<WindowRef>{modal, palette, doc2, doc1}));

    EXPECT_EQ(FrontWindow(), modal);
    EXPECT_EQ(FrontNonFloatingWindow(), modal);
    EXPECT_EQ(ActiveNonFloatingWindow(), modal);
    EXPECT_EQ(GetFrontWindowOfClass(kDocumentWindowClass, true), doc2);
    EXPECT_EQ(GetNextWindowOfClass(doc2, kDocumentWindowClass, true), doc1);
    HideWindow(modal);
    EXPECT_EQ(ActiveNonFloatingWindow(), doc2) << "the front document becomes active when the modal goes";
    EXPECT_EQ(FrontWindow(), palette);
    EXPECT_EQ(FrontNonFloatingWindow(), doc2);
    EXPECT_TRUE(IsWindowHilited(palette)) << "a palette stays hilited beside the active document";
    EXPECT_FALSE(IsWindowHilited(doc1));
}

TEST_F(WindowManagerTest, SelectingADocumentDeactivatesTheOldOneThenActivatesTheNew)
{
    const Rect r = {100, 100, 200, 300};
    WindowRef doc1 = Make(kDocumentWindowClass, kDocumentAttributes, r);
    WindowRef doc2 = Make(kDocumentWindowClass, kDocumentAttributes, r);
    WindowRef palette = Make(kFloatingWindowClass, 0x12000009, r);
    for (WindowRef w : {doc1, doc2, palette})
        LogEvents(w, &log, {kEventWindowActivated, kEventWindowDeactivated, kEventWindowHandleActivate,
                            kEventWindowHandleDeactivate});
    EXPECT_TRUE(IsWindowActive(doc2));
    SelectWindow(doc1);
    const std::vector<std::pair<WindowRef, uint32_t>> expected = {
        {doc2, kEventWindowDeactivated}, {doc2, kEventWindowHandleDeactivate},
        {doc1, kEventWindowActivated}, {doc1, kEventWindowHandleActivate}};
    EXPECT_EQ(log.seen, expected);
    log.seen.clear();
    SelectWindow(palette);
    SelectWindow(doc1);
    EXPECT_TRUE(log.seen.empty()) << "palettes and a re-selection change no activation";
    EXPECT_EQ(GetUserFocusWindow(), doc1);
}

// ---- Frames, regions and FindWindow ---------------------------------------------------------------------

TEST_F(WindowManagerTest, FindWindowAnswersThePartsOfEachClassFrame)
{
    const Rect r = {200, 100, 400, 400};
    WindowRef doc = Make(kDocumentWindowClass, kDocumentAttributes, r);
    Rect structure{}, titleBar{}, close{}, zoom{}, collapse{};
    ASSERT_EQ(GetWindowBounds(doc, kWindowStructureRgn, &structure), noErr);
    EXPECT_EQ(structure.top, 178) << "a document's title bar is 22 pixels above its content";
    GetWindowBounds(doc, kWindowTitleBarRgn, &titleBar);
    GetWindowBounds(doc, kWindowCloseBoxRgn, &close);
    GetWindowBounds(doc, kWindowZoomBoxRgn, &zoom);
    GetWindowBounds(doc, kWindowCollapseBoxRgn, &collapse);
    auto centre = [](const Rect& b) { return Point{int16_t((b.top + b.bottom) / 2), int16_t((b.left + b.right) / 2)}; };

    struct Case {
        const char* what;
        Point where;
        WindowPartCode part;
        WindowRef window;
    };
    const Case cases[] = {
        {"menu bar", {5, 500}, inMenuBar, 0},
        {"desktop", {600, 900}, inDesk, 0},
        {"content", {300, 200}, inContent, doc},
        {"title bar", {centre(titleBar).v, 300}, inDrag, doc},
        {"close box", centre(close), inGoAway, doc},
        {"collapse box", centre(collapse), inCollapseBox, doc},
        {"zoom box, user state", centre(zoom), inZoomOut, doc},
        {"grow box", {395, 395}, inGrow, doc},
    };
    for (const Case& c : cases) {
        WindowRef found = 1;
        EXPECT_EQ(FindWindow(c.where, &found), c.part) << c.what;
        EXPECT_EQ(found, c.window) << c.what;
    }

    // Classes without boxes or a title bar: the content and the drag band they have.
    WindowRef modal = Make(kModalWindowClass, 0, Rect{500, 500, 600, 600});
    WindowRef palette = Make(kFloatingWindowClass, 0x12000009, Rect{500, 700, 600, 800});
    WindowRef found = 0;
    EXPECT_EQ(FindWindow(Point{495, 550}, &found), inDesk) << "a modal dialog has no title bar";
    EXPECT_EQ(FindWindow(Point{550, 550}, &found), inContent);
    EXPECT_EQ(found, modal);
    Rect paletteBar{};
    GetWindowBounds(palette, kWindowTitleBarRgn, &paletteBar);
    EXPECT_EQ(paletteBar.bottom - paletteBar.top, 16) << "a floating window has a small title bar";
    EXPECT_EQ(FindWindow(Point{490, 780}, &found), inDrag);
    EXPECT_EQ(found, palette);

    // An inactive document's boxes are not live: its title bar drags.
    WindowRef front = Make(kDocumentWindowClass, kDocumentAttributes, Rect{600, 1000, 700, 1200});
    SelectWindow(front);
    EXPECT_FALSE(IsWindowHilited(doc));
    EXPECT_EQ(FindWindow(centre(close), &found), inDrag);
    // A window in front takes the point.
    HideWindow(modal);
    HideWindow(palette);
    MoveWindow(front, 150, 250, false);
    EXPECT_EQ(FindWindow(Point{300, 200}, &found), inContent);
    EXPECT_EQ(found, front);
}

namespace {

// A definition with a content inset 10 pixels from its port and a square hole in the middle of its shape;
// it logs its messages.
std::vector<int16_t> gDefMessages;
int16_t gDefVariation = -1;
int32_t HoleyWindowDef(int16_t varCode, WindowRef window, int16_t message, intptr_t param)
{
    gDefMessages.push_back(message);
    gDefVariation = varCode;
    switch (message) {
    case kWindowMsgGetFeatures:
        *reinterpret_cast<uint32_t*>(param) = 1073756887u;
        return 1;
    case kWindowMsgGetRegion: {
        auto* rec = reinterpret_cast<GetWindowRegionRec*>(param);
        Rect port{};
        RgnHandle portRgn = NewRgn();
        GetWindowRegion(window, kWindowGlobalPortRgn, portRgn);
        GetRegionBounds(portRgn, &port);
        Rect hole = port;
        InsetRect(&hole, (port.right - port.left) / 2 - 5, (port.bottom - port.top) / 2 - 5);
        RgnHandle holeRgn = NewRgn();
        RectRgn(holeRgn, &hole);
        RgnHandle content = NewRgn();
        CopyRgn(portRgn, content);
        InsetRgn(content, 10, 10);
        DiffRgn(portRgn, holeRgn, portRgn);
        DiffRgn(content, holeRgn, content);
        OSStatus answer = noErr;
        switch (rec->regionCode) {
        case kWindowStructureRgn: CopyRgn(portRgn, rec->winRgn); break;
        case kWindowContentRgn: CopyRgn(content, rec->winRgn); break;
        case kWindowDragRgn: DiffRgn(portRgn, content, rec->winRgn); break;
        case kWindowTitleBarRgn:
        case kWindowCloseBoxRgn:
        case kWindowZoomBoxRgn: SetEmptyRgn(rec->winRgn); break;
        default: answer = errWindowRegionCodeInvalid;
        }
        DisposeRgn(portRgn);
        DisposeRgn(holeRgn);
        DisposeRgn(content);
        return answer;
    }
    case kWindowMsgHitTest: {
        const Point pt = {int16_t(param & 0xFFFF), int16_t(param >> 16)};
        RgnHandle rgn = NewRgn();
        int32_t hit = wNoHit;
        if (GetWindowRegion(window, kWindowContentRgn, rgn) == noErr && PtInRgn(pt, rgn))
            hit = wInContent;
        else if (GetWindowRegion(window, kWindowDragRgn, rgn) == noErr && PtInRgn(pt, rgn))
            hit = wInDrag;
        DisposeRgn(rgn);
        return hit;
    }
    default:
        return 0;
    }
}

}  // namespace

TEST_F(WindowManagerTest, ACustomDefinitionByProcIDAnswersItsMessagesAndItsRegionsAreUsed)
{
    gDefMessages.clear();
    EXPECT_EQ(RegisterWindowDefinition(65, HoleyWindowDef), paramErr) << "the standard ids are the toolbox's";
    EXPECT_EQ(RegisterWindowDefinition(128, nullptr), paramErr);
    ASSERT_EQ(RegisterWindowDefinition(128, HoleyWindowDef), noErr);
    const Rect bounds = {100, 100, 524, 767};   // 667 x 424
    WindowRef w = NewCWindow(&bounds, "About", true, 128 * 16 + 3, kFirstWindowOfClass, false, 77);
    made.push_back(w);
    ASSERT_NE(w, 0u);
    EXPECT_EQ(gDefVariation, 3);
    ASSERT_GE(gDefMessages.size(), 2u);
    EXPECT_EQ(gDefMessages[0], kWindowMsgInitialize);
    EXPECT_EQ(gDefMessages[1], kWindowMsgGetFeatures);
    EXPECT_EQ(GetWRefCon(w), 77u);
    EXPECT_EQ(WindowTitleUTF8(w), "About");

    // The regions are the definition's: the structure is the port, the content 10 pixels in.
    Rect structure{}, content{}, port{};
    GetWindowBounds(w, kWindowStructureRgn, &structure);
    GetWindowBounds(w, kWindowContentRgn, &content);
    GetWindowBounds(w, kWindowGlobalPortRgn, &port);
    EXPECT_TRUE(EqualRect(&structure, &bounds));
    EXPECT_TRUE(EqualRect(&port, &bounds));
    const Rect inset = {110, 110, 514, 757};
    EXPECT_TRUE(EqualRect(&content, &inset));
    RgnHandle rgn = NewRgn();
    EXPECT_EQ(GetWindowRegion(w, kWindowOpaqueRgn, rgn), errWindowRegionCodeInvalid);
    DisposeRgn(rgn);

    // Hit testing goes through the definition: the band drags, inside is content, the hole is nothing.
    WindowRef found = 0;
    EXPECT_EQ(FindWindow(Point{105, 300}, &found), inDrag) << "5 pixels inside the edge";
    EXPECT_EQ(FindWindow(Point{115, 300}, &found), inContent) << "15 pixels inside the edge";
    EXPECT_EQ(found, w);
    EXPECT_EQ(FindWindow(Point{312, 433}, &found), inDesk) << "the shape's hole shows the desktop";
    EXPECT_EQ(found, 0u);

    // Setting the content bounds places the port around them by the definition's offsets.
    Rect newContent = {210, 210, 310, 410};
    ASSERT_EQ(SetWindowBounds(w, kWindowContentRgn, &newContent), noErr);
    GetWindowBounds(w, kWindowContentRgn, &content);
    EXPECT_TRUE(EqualRect(&content, &newContent));
    GetWindowBounds(w, kWindowGlobalPortRgn, &port);
    const Rect expectedPort = {200, 200, 320, 420};
    EXPECT_TRUE(EqualRect(&port, &expectedPort));

    gDefMessages.clear();
    DisposeWindow(w);
    made.clear();
    ASSERT_FALSE(gDefMessages.empty());
    EXPECT_EQ(gDefMessages.back(), kWindowMsgCleanUp);
    EXPECT_EQ(NewCWindow(&bounds, "", false, 129 * 16, kFirstWindowOfClass, false, 0), 0u)
        << "an unregistered proc id makes no window";
}

TEST_F(WindowManagerTest, StandardProcIDsGiveTheirClassesAndBoxes)
{
    const Rect r = {100, 100, 200, 300};
    struct Case {
        int16_t procID;
        Boolean goAway;
        WindowClass windowClass;
        WindowAttributes attributes;
    };
    const Case cases[] = {
        {kWindowDocumentProc, true, kDocumentWindowClass, kWindowCloseBoxAttribute | kWindowCollapseBoxAttribute},
        {kWindowFullZoomGrowDocumentProc, false, kDocumentWindowClass, kWindowStandardDocumentAttributes & ~kWindowCloseBoxAttribute},
        {kWindowModalDialogProc, true, kModalWindowClass, 0},
        {kWindowMovableModalDialogProc, false, kMovableModalWindowClass, 0},
        {kWindowAlertProc, false, kAlertWindowClass, 0},
        {kWindowMovableAlertProc, false, kMovableAlertWindowClass, 0},
        {kWindowFloatGrowProc, true, kFloatingWindowClass, kWindowCloseBoxAttribute | kWindowResizableAttribute},
    };
    for (const Case& c : cases) {
        WindowRef w = NewCWindow(&r, nullptr, false, c.procID, kFirstWindowOfClass, c.goAway, 0);
        made.push_back(w);
        ASSERT_NE(w, 0u) << c.procID;
        EXPECT_EQ(GetWindowClassOf(w), c.windowClass) << c.procID;
        WindowAttributes attributes = 0;
        GetWindowAttributes(w, &attributes);
        EXPECT_EQ(attributes, c.attributes) << c.procID;
    }
}

// ---- Bounds ---------------------------------------------------------------------------------------------

namespace {

struct BoundsLog {
    std::vector<uint32_t> kinds;
    std::vector<uint32_t> attributes;
    Rect moveTo{};   // non-empty: bounds-changing rewrites the current bounds to this
};
OSStatus LogBounds(EventHandlerCallRef, EventRef event, void* userData)
{
    auto* log = static_cast<BoundsLog*>(userData);
    uint32_t attributes = 0;
    GetEventParameter(event, kEventParamAttributes, typeUInt32, nullptr, sizeof(attributes), nullptr, &attributes);
    log->kinds.push_back(GetEventKind(event));
    log->attributes.push_back(attributes);
    if (GetEventKind(event) == kEventWindowBoundsChanging && !EmptyRect(&log->moveTo)) {
        SetEventParameter(event, kEventParamCurrentBounds, typeQDRectangle, sizeof(Rect), &log->moveTo);
        return noErr;
    }
    return eventNotHandledErr;
}
void LogBoundsEvents(WindowRef window, BoundsLog* log)
{
    const EventTypeSpec specs[] = {{kEventClassWindow, kEventWindowBoundsChanging},
                                   {kEventClassWindow, kEventWindowBoundsChanged}};
    InstallWindowEventHandler(window, LogBounds, 2, specs, log, nullptr);
}

}  // namespace

TEST_F(WindowManagerTest, SettingBoundsSendsChangingThenChangedAndAHandlersBoundsHold)
{
    WindowRef w = Make(kDocumentWindowClass, kDocumentAttributes, Rect{100, 100, 200, 300});
    BoundsLog log;
    LogBoundsEvents(w, &log);
    MoveWindow(w, 150, 120, false);
    SizeWindow(w, 300, 50, true);
    EXPECT_EQ(log.kinds, (std::vector<uint32_t>{26, 27, 26, 27}));
    EXPECT_EQ(log.attributes[0], uint32_t(kWindowBoundsChangeOriginChanged));
    EXPECT_EQ(log.attributes[2], uint32_t(kWindowBoundsChangeSizeChanged));
    Rect content{};
    GetWindowBounds(w, kWindowContentRgn, &content);
    const Rect expected = {120, 150, 170, 450};
    EXPECT_TRUE(EqualRect(&content, &expected));

    log.moveTo = Rect{300, 400, 350, 600};
    Rect structure = {0, 0, 72, 300};
    ASSERT_EQ(SetWindowBounds(w, kWindowStructureRgn, &structure), noErr);
    GetWindowBounds(w, kWindowContentRgn, &content);
    EXPECT_TRUE(EqualRect(&content, &log.moveTo)) << "the handler's rewritten bounds hold";
    log.moveTo = Rect{};
    ASSERT_EQ(SetWindowBounds(w, kWindowStructureRgn, &structure), noErr);
    GetWindowBounds(w, kWindowContentRgn, &content);
    const Rect underTitle = {22, 0, 72, 300};
    EXPECT_TRUE(EqualRect(&content, &underTitle)) << "the structure's bounds include the title bar";
}

// ---- Screens ----------------------------------------------------------------------------------------------

TEST_F(WindowManagerTest, ConstrainingMovesRegardlessOfFitAndMayResize)
{
    const ScreenDeviceRec screens[] = {{{0, 0, 1080, 1920}, 32, false, 22}, {{0, 1920, 600, 2720}, 32, false, 0}};
    ASSERT_EQ(HeadlessSetScreens(screens, 2), noErr);
    struct Case {
        const char* what;
        Rect content;
        uint32_t options;
        Rect expected;   // content afterwards
    };
    const Case cases[] = {
        {"under the menu bar of the main screen", {10, 100, 210, 400}, kWindowConstrainStandardOptions,
         {44, 100, 244, 400}},
        {"off the second screen's right edge", {100, 2600, 300, 2900}, kWindowConstrainStandardOptions,
         {100, 2420, 300, 2720}},
        {"no menu bar on the second screen", {5, 2000, 105, 2100}, kWindowConstrainStandardOptions,
         {22, 2000, 122, 2100}},
        {"too tall for the 600-pixel screen, moved to its top", {100, 2000, 900, 2200},
         kWindowConstrainMoveRegardlessOfFit, {22, 2000, 822, 2200}},
        {"too tall and allowed to resize", {100, 2000, 900, 2200},
         kWindowConstrainMoveRegardlessOfFit | kWindowConstrainMayResize, {22, 2000, 600, 2200}},
        {"too tall, neither option: left alone", {100, 2000, 900, 2200}, 0, {100, 2000, 900, 2200}},
        {"calculation only", {10, 100, 210, 400}, kWindowConstrainCalcOnly | kWindowConstrainStandardOptions,
         {10, 100, 210, 400}},
    };
    for (const Case& c : cases) {
        WindowRef w = Make(kDocumentWindowClass, kDocumentAttributes, c.content);
        Rect structure{};
        EXPECT_EQ(ConstrainWindowToScreen(w, kWindowStructureRgn, c.options, nullptr, &structure), noErr) << c.what;
        Rect content{};
        GetWindowBounds(w, kWindowContentRgn, &content);
        EXPECT_TRUE(EqualRect(&content, &c.expected))
            << c.what << ": " << content.top << "," << content.left << "," << content.bottom << "," << content.right;
    }
    GDHandle device = nullptr;
    WindowRef second = Make(kDocumentWindowClass, 0, Rect{100, 2000, 200, 2100});
    ASSERT_EQ(GetWindowGreatestAreaDevice(second, kWindowStructureRgn, &device, nullptr), noErr);
    Rect available{};
    GetAvailableWindowPositioningBounds(device, &available);
    const Rect secondScreen = {0, 1920, 600, 2720};
    EXPECT_TRUE(EqualRect(&available, &secondScreen));
    GetAvailableWindowPositioningBounds(GetMainDevice(), &available);
    EXPECT_EQ(available.top, 22);
}

// ---- Zoom -------------------------------------------------------------------------------------------------

TEST_F(WindowManagerTest, ZoomTogglesBetweenTheUserAndTheStandardState)
{
    const Rect user = {200, 300, 400, 700};
    WindowRef w = Make(kDocumentWindowClass, kDocumentAttributes, user);
    BoundsLog log;
    LogBoundsEvents(w, &log);
    EXPECT_FALSE(IsWindowInStandardState(w, nullptr, nullptr));
    Rect standard{};
    GetWindowStandardState(w, &standard);
    const Rect screen = {44, 0, 1080, 1920};   // below the menu bar and the title bar
    EXPECT_TRUE(EqualRect(&standard, &screen));

    // The zoom event, as the zoom box sends it, goes out then back in.
    for (int i = 0; i < 2; ++i) {
        EventRef event = nullptr;
        CreateEvent(nullptr, kEventClassWindow, kEventWindowZoom, 0, 0, &event);
        SetEventParameter(event, kEventParamDirectObject, typeWindowRef, sizeof(w), &w);
        SendEventToEventTarget(event, GetWindowEventTarget(w));
        ReleaseEvent(event);
        Rect content{};
        GetWindowBounds(w, kWindowContentRgn, &content);
        EXPECT_TRUE(EqualRect(&content, i == 0 ? &screen : &user)) << i;
        EXPECT_EQ(IsWindowInStandardState(w, nullptr, nullptr), i == 0);
    }
    ASSERT_EQ(log.attributes.size(), 4u);
    EXPECT_TRUE(log.attributes[0] & kWindowBoundsChangeZoom);

    // With an ideal size the standard state is that size where the window stands; the ideal user state
    // is where zooming in goes.
    const Point ideal = {100, 250};   // v height, h width
    Point io = ideal;
    ZoomWindowIdeal(w, inZoomOut, &io);
    Rect content{};
    GetWindowBounds(w, kWindowContentRgn, &content);
    const Rect idealRect = {200, 300, 300, 550};
    EXPECT_TRUE(EqualRect(&content, &idealRect));
    EXPECT_TRUE(IsWindowInStandardState(w, &ideal, nullptr));
    const Rect idealUser = {300, 300, 350, 400};
    SetWindowIdealUserState(w, &idealUser);
    ZoomWindowIdeal(w, inZoomIn, &io);
    GetWindowBounds(w, kWindowContentRgn, &content);
    EXPECT_TRUE(EqualRect(&content, &idealUser));
    // Zooming in a window that never zoomed out goes nowhere.
    WindowRef fresh = Make(kDocumentWindowClass, kDocumentAttributes, user);
    ZoomWindow(fresh, inZoomIn, false);
    GetWindowBounds(fresh, kWindowContentRgn, &content);
    EXPECT_TRUE(EqualRect(&content, &user));
}

// ---- Updates ----------------------------------------------------------------------------------------------

namespace {

struct UpdateSeen {
    int count = 0;
    Rect vis{};
};
OSStatus PaintRedOnUpdate(EventHandlerCallRef call, EventRef event, void* userData)
{
    CallNextEventHandler(call, event);   // the standard erase first
    auto* seen = static_cast<UpdateSeen*>(userData);
    seen->count++;
    CGrafPtr port = nullptr;
    GetPort(&port);
    RgnHandle vis = NewRgn();
    GetPortVisibleRegion(port, vis);
    GetRegionBounds(vis, &seen->vis);
    DisposeRgn(vis);
    const RGBColor red = {0xFFFF, 0, 0};
    RGBForeColor(&red);
    Rect all{};
    GetPortBounds(port, &all);
    PaintRect(&all);   // the update clips it
    return noErr;
}

RGBColor Pixel(WindowRef w, int16_t h, int16_t v)
{
    CGrafPtr saved;
    GDHandle device;
    GetGWorld(&saved, &device);
    SetGWorld(GetWindowPort(w), nullptr);
    RGBColor c;
    GetCPixel(h, v, &c);
    SetGWorld(saved, device);
    return c;
}

}  // namespace

TEST_F(WindowManagerTest, AnInvalidAreaBecomesOneDrawContentClippedToIt)
{
    WindowRef w = Make(kDocumentWindowClass, kDocumentAttributes, Rect{100, 100, 200, 300});
    WindowRef hidden = Make(kDocumentWindowClass, kDocumentAttributes, Rect{100, 100, 200, 300}, false);
    UpdateSeen seen;
    const EventTypeSpec spec = {kEventClassWindow, kEventWindowDrawContent};
    EXPECT_TRUE(WindowsNeedUpdate()) << "a window shown is drawn whole by the idle pass";
    EXPECT_EQ(SendWindowUpdates(), 1);
    EXPECT_FALSE(WindowsNeedUpdate());
    InstallWindowEventHandler(w, PaintRedOnUpdate, 1, &spec, &seen, nullptr);
    const uint32_t presents = HeadlessPresentCount(w);

    const Rect a = {10, 10, 20, 30}, b = {15, 20, 40, 50};
    InvalWindowRect(w, &a);
    InvalWindowRect(w, &b);
    InvalWindowRect(hidden, &a);
    EXPECT_EQ(seen.count, 0) << "nothing is drawn until the loop is idle";
    EXPECT_TRUE(WindowsNeedUpdate());
    EXPECT_EQ(SendWindowUpdates(), 1) << "the hidden window waits";
    EXPECT_EQ(seen.count, 1);
    const Rect both = {10, 10, 40, 50};
    EXPECT_TRUE(EqualRect(&seen.vis, &both)) << "drawing is limited to the update region";
    EXPECT_EQ(HeadlessPresentCount(w), presents + 1);

    const RGBColor white = {0xFFFF, 0xFFFF, 0xFFFF}, red = {0xFFFF, 0, 0};
    struct Probe {
        int16_t h, v;
        RGBColor expected;
    };
    for (const Probe& p : {Probe{12, 12, red}, Probe{45, 35, red}, Probe{5, 5, white}, Probe{45, 12, white},
                           Probe{12, 35, white}, Probe{60, 60, white}}) {
        const RGBColor c = Pixel(w, p.h, p.v);
        EXPECT_TRUE(c.red == p.expected.red && c.green == p.expected.green && c.blue == p.expected.blue)
            << p.h << "," << p.v;
    }
    RgnHandle vis = NewRgn();
    GetPortVisibleRegion(GetWindowPort(w), vis);
    Rect visBounds{};
    GetRegionBounds(vis, &visBounds);
    DisposeRgn(vis);
    const Rect whole = {0, 0, 100, 200};
    EXPECT_TRUE(EqualRect(&visBounds, &whole)) << "EndUpdate gives back the whole visible region";
    EXPECT_EQ(SendWindowUpdates(), 0);

    // A validated part is not drawn; what a region invalidates is.
    RgnHandle rgn = NewRgn();
    const Rect c = {50, 50, 60, 60};
    RectRgn(rgn, &c);
    InvalWindowRgn(w, rgn);
    ValidWindowRgn(w, rgn);
    RgnHandle pending = NewRgn();
    GetWindowRegion(w, kWindowUpdateRgn, pending);
    EXPECT_TRUE(EmptyRgn(pending)) << "what was validated is not drawn";
    DisposeRgn(pending);
    InvalWindowRgn(w, rgn);
    EXPECT_EQ(SendWindowUpdates(), 1);
    EXPECT_TRUE(EqualRect(&seen.vis, &c));

    // The event loop draws when it is idle, inside any loop that waits.
    InvalWindowRgn(w, rgn);
    EventRef event = nullptr;
    EXPECT_EQ(ReceiveNextEvent(0, nullptr, 0.5, true, &event), eventLoopTimedOutErr);
    EXPECT_EQ(seen.count, 3);
    EXPECT_FALSE(WindowsNeedUpdate());
    DisposeRgn(rgn);
}

// ---- Tracking -----------------------------------------------------------------------------------------------

namespace {

// Receives and dispatches every event that is due, as the application loop would.
void DispatchPending()
{
    EventRef event = nullptr;
    while (ReceiveNextEvent(0, nullptr, kEventDurationNoWait, true, &event) == noErr) {
        SendEventToEventTarget(event, GetEventDispatcherTarget());
        ReleaseEvent(event);
    }
}

// Keeps a dragged window's top at least 150 pixels down, as a drag clamp does.
OSStatus ClampDrag(EventHandlerCallRef call, EventRef event, void* userData)
{
    uint32_t attributes = 0;
    GetEventParameter(event, kEventParamAttributes, typeUInt32, nullptr, sizeof(attributes), nullptr, &attributes);
    auto* log = static_cast<BoundsLog*>(userData);
    log->kinds.push_back(GetEventKind(event));
    log->attributes.push_back(attributes);
    if (GetEventKind(event) != kEventWindowBoundsChanging || !(attributes & kWindowBoundsChangeUserDrag))
        return eventNotHandledErr;
    Rect proposed{};
    GetEventParameter(event, kEventParamCurrentBounds, typeQDRectangle, nullptr, sizeof(proposed), nullptr, &proposed);
    if (proposed.top < 150) {
        OffsetRect(&proposed, 0, int16_t(150 - proposed.top));
        SetEventParameter(event, kEventParamCurrentBounds, typeQDRectangle, sizeof(proposed), &proposed);
    }
    (void)call;
    return noErr;
}

}  // namespace

TEST_F(WindowManagerTest, AScriptedTitleBarDragLandsWhereTheBoundsChangingHandlerMovedIt)
{
    WindowRef w = Make(kDocumentWindowClass, kDocumentAttributes, Rect{200, 100, 400, 400});
    WindowRef front = Make(kDocumentWindowClass, kDocumentAttributes, Rect{600, 600, 700, 700});
    BoundsLog log;
    const EventTypeSpec specs[] = {{kEventClassWindow, kEventWindowBoundsChanging},
                                   {kEventClassWindow, kEventWindowBoundsChanged}};
    InstallWindowEventHandler(w, ClampDrag, 2, specs, &log, nullptr);
    EXPECT_TRUE(IsWindowActive(front));

    // Global (190, 250) in the title bar, up by 90 and right by 100: the content's top would be at 110.
    const Point path[] = {{-10, 150}, {-30, 200}, {-100, 250}};
    HeadlessPostDrag(w, path, 3);
    DispatchPending();

    Rect content{};
    GetWindowBounds(w, kWindowContentRgn, &content);
    const Rect expected = {150, 200, 350, 500};
    EXPECT_TRUE(EqualRect(&content, &expected))
        << content.top << "," << content.left << "," << content.bottom << "," << content.right;
    ASSERT_GE(log.kinds.size(), 2u);
    EXPECT_EQ(log.kinds.back(), uint32_t(kEventWindowBoundsChanged)) << "27 arrives after the move";
    EXPECT_EQ(log.kinds[0], uint32_t(kEventWindowBoundsChanging));
    EXPECT_TRUE(log.attributes[0] & kWindowBoundsChangeUserDrag);
    EXPECT_TRUE(log.attributes[0] & kWindowBoundsChangeOriginChanged);
    EXPECT_TRUE(IsWindowActive(w)) << "dragging a window brings it forward";
    EXPECT_EQ(HeadlessPendingInput(), 0u) << "the release was taken";
}

TEST_F(WindowManagerTest, TheGrowBoxResizesAndTheZoomBoxZooms)
{
    WindowRef w = Make(kDocumentWindowClass, kDocumentAttributes, Rect{200, 100, 400, 400});
    BoundsLog log;
    LogBoundsEvents(w, &log);
    const Point grow[] = {{195, 295}, {220, 345}, {245, 395}};
    HeadlessPostDrag(w, grow, 3);
    DispatchPending();
    Rect content{};
    GetWindowBounds(w, kWindowContentRgn, &content);
    const Rect grown = {200, 100, 450, 500};
    EXPECT_TRUE(EqualRect(&content, &grown));
    ASSERT_FALSE(log.attributes.empty());
    EXPECT_TRUE(log.attributes.back() & kWindowBoundsChangeUserResize);
    Rect port{};
    GetWindowPortBounds(w, &port);
    EXPECT_EQ(port.right, 400);
    EXPECT_EQ(port.bottom, 250);

    // A click on the zoom box zooms out; another zooms back in.
    Rect zoom{};
    GetWindowBounds(w, kWindowZoomBoxRgn, &zoom);
    for (bool standard : {true, false}) {
        GetWindowBounds(w, kWindowZoomBoxRgn, &zoom);
        Point local = {int16_t((zoom.top + zoom.bottom) / 2), int16_t((zoom.left + zoom.right) / 2)};
        WindowGlobalToLocal(w, &local);
        HeadlessPostClick(w, local);
        DispatchPending();
        EXPECT_EQ(IsWindowInStandardState(w, nullptr, nullptr), standard);
    }
    GetWindowBounds(w, kWindowContentRgn, &content);
    EXPECT_TRUE(EqualRect(&content, &grown));
}

namespace {

struct GrayDrag {
    int32_t answer = -1;
    int actions = 0;
    Rect slop{};
    int16_t axis = noConstraint;
};
GrayDrag* gGray = nullptr;
OSStatus DragGrayOnMouseDown(EventHandlerCallRef, EventRef event, void* userData)
{
    auto* drag = static_cast<GrayDrag*>(userData);
    Point where{};
    GetEventParameter(event, kEventParamMouseLocation, typeQDPoint, nullptr, sizeof(where), nullptr, &where);
    RgnHandle rgn = NewRgn();
    const Rect r = {where.v, where.h, int16_t(where.v + 10), int16_t(where.h + 10)};
    RectRgn(rgn, &r);
    const Rect limit = {0, 0, 1080, 1920};
    gGray = drag;
    drag->answer = DragGrayRgn(rgn, where, &limit, &drag->slop, drag->axis, [] { gGray->actions++; });
    DisposeRgn(rgn);
    return noErr;
}

}  // namespace

TEST_F(WindowManagerTest, DragGrayRgnAnswersTheOffsetOrOutsideTheSlop)
{
    WindowRef w = Make(kDocumentWindowClass, kDocumentAttributes, Rect{200, 100, 400, 400});
    struct Case {
        const char* what;
        Rect slop;
        int16_t axis;
        int32_t answer;
    };
    const Case cases[] = {
        {"both axes", {0, 0, 1080, 1920}, noConstraint, int32_t(uint32_t(30) << 16 | 40)},
        {"horizontal only", {0, 0, 1080, 1920}, hAxisOnly, 40},
        {"vertical only", {0, 0, 1080, 1920}, vAxisOnly, int32_t(uint32_t(30) << 16)},
        {"released outside the slop", {0, 0, 240, 1920}, noConstraint, int32_t(0x80008000u)},
    };
    for (const Case& c : cases) {
        GrayDrag drag;
        drag.slop = c.slop;
        drag.axis = c.axis;
        EventHandlerRef handler = nullptr;
        const EventTypeSpec spec = {kEventClassMouse, kEventMouseDown};
        InstallWindowEventHandler(w, DragGrayOnMouseDown, 1, &spec, &drag, &handler);
        const Point path[] = {{50, 50}, {60, 70}, {80, 90}};
        HeadlessPostDrag(w, path, 3);
        DispatchPending();
        RemoveEventHandler(handler);
        EXPECT_EQ(drag.answer, c.answer) << c.what;
        EXPECT_GE(drag.actions, 1) << c.what << ": the action procedure runs while the button is down";
    }
}

// ---- Standard handling of close, show, hide and zoom ---------------------------------------------------------

namespace {

OSStatus TakeClose(EventHandlerCallRef, EventRef, void* userData)
{
    ++*static_cast<int*>(userData);
    return noErr;
}

void ClickPart(WindowRef w, WindowRegionCode code)
{
    Rect box{};
    GetWindowBounds(w, code, &box);
    Point local = {int16_t((box.top + box.bottom) / 2), int16_t((box.left + box.right) / 2)};
    WindowGlobalToLocal(w, &local);
    HeadlessPostClick(w, local);
    DispatchPending();
}

}  // namespace

TEST_F(WindowManagerTest, TheCloseBoxDisposesOfTheWindowUnlessAHandlerTakesTheClose)
{
    WindowRef kept = Make(kDocumentWindowClass, kDocumentAttributes, Rect{100, 100, 300, 400});
    int taken = 0;
    const EventTypeSpec close = {kEventClassWindow, kEventWindowClose};
    InstallWindowEventHandler(kept, TakeClose, 1, &close, &taken, nullptr);
    ClickPart(kept, kWindowCloseBoxRgn);
    EXPECT_EQ(taken, 1);
    EXPECT_TRUE(IsValidWindowRef(kept)) << "the handler took the close";

    WindowRef closed = Make(kDocumentWindowClass, kDocumentAttributes, Rect{150, 150, 350, 450});
    LogEvents(closed, &log, {kEventWindowClose, kEventWindowHidden});
    ClickPart(closed, kWindowCloseBoxRgn);
    EXPECT_FALSE(IsValidWindowRef(closed)) << "the standard handler disposes of an untaken close";
    EXPECT_EQ(log.seen, (std::vector<std::pair<WindowRef, uint32_t>>{{closed, kEventWindowClose},
                                                                      {closed, kEventWindowHidden}}));
    EXPECT_TRUE(IsWindowActive(kept));
    for (const HeadlessWindowInfo& info : HeadlessWindowList())
        EXPECT_NE(info.window, closed) << "the backend's window went too";
}

TEST_F(WindowManagerTest, ShowingHidingAndZoomingTellTheWindow)
{
    WindowRef w = Make(kDocumentWindowClass, kDocumentAttributes, Rect{100, 100, 300, 400}, false);
    LogEvents(w, &log, {kEventWindowShown, kEventWindowHidden, kEventWindowZoomed});
    using Seen = std::vector<std::pair<WindowRef, uint32_t>>;
    ShowWindow(w);
    ShowWindow(w);   // already shown: nothing more
    HideWindow(w);
    HideWindow(w);
    EXPECT_EQ(log.seen, (Seen{{w, kEventWindowShown}, {w, kEventWindowHidden}}));

    log.seen.clear();
    ShowWindow(w);
    ZoomWindow(w, inZoomOut, false);   // the call alone zooms; the standard handler's zoom tells
    EXPECT_EQ(log.seen, (Seen{{w, kEventWindowShown}}));
    ClickPart(w, kWindowZoomBoxRgn);
    EXPECT_FALSE(IsWindowInStandardState(w, nullptr, nullptr));
    EXPECT_EQ(log.seen, (Seen{{w, kEventWindowShown}, {w, kEventWindowZoomed}}));
}

// ---- Frames ------------------------------------------------------------------------------------------------

namespace {

RGBColor FramePixel(WindowRef w, int16_t h, int16_t v)   // global coordinates
{
    CGrafPtr saved;
    GDHandle device;
    GetGWorld(&saved, &device);
    SetGWorld(GetWindowFramePort(w), nullptr);
    RGBColor c{};
    GetCPixel(h, v, &c);
    SetGWorld(saved, device);
    return c;
}

bool Dark(const RGBColor& c) { return c.red < 0x4000 && c.green < 0x4000 && c.blue < 0x4000; }
bool Grey(const RGBColor& c) { return c.red == c.green && c.green == c.blue; }

// The darkest pixel of the title text's region.
RGBColor DarkestTitlePixel(WindowRef w)
{
    Rect text{};
    GetWindowBounds(w, kWindowTitleTextRgn, &text);
    RGBColor darkest = {0xFFFF, 0xFFFF, 0xFFFF};
    for (int16_t v = text.top; v < text.bottom; ++v) {
        for (int16_t h = text.left; h < text.right; ++h) {
            const RGBColor c = FramePixel(w, h, v);
            if (c.red + c.green + c.blue < darkest.red + darkest.green + darkest.blue)
                darkest = c;
        }
    }
    return darkest;
}

Boolean ThreeSidedExtents(WindowRef, Rect* extents)
{
    *extents = Rect{28, 2, 2, 2};
    return true;
}

}  // namespace

TEST_F(WindowManagerTest, TheTitleBarIsDrawnActiveOrInactiveWithItsTitleAndBoxes)
{
    WindowRef back = Make(kDocumentWindowClass, kDocumentAttributes, Rect{200, 100, 400, 500});
    WindowRef front = Make(kDocumentWindowClass, kDocumentAttributes, Rect{300, 700, 500, 1100});
    for (WindowRef w : {back, front}) {
        CFStringRef title = CFStringCreateWithCString(nullptr, "Quarterly report", kCFStringEncodingUTF8);
        SetWindowTitleWithCFString(w, title);
        CFRelease(title);
    }
    ASSERT_TRUE(IsWindowHilited(front));
    ASSERT_FALSE(IsWindowHilited(back));
    ASSERT_NE(GetWindowFramePort(front), nullptr);
    Rect frame{}, structure{};
    GetPortBounds(GetWindowFramePort(front), &frame);
    GetWindowBounds(front, kWindowStructureRgn, &structure);
    EXPECT_TRUE(EqualRect(&frame, &structure)) << "the frame's pixels are the structure's, in global coordinates";

    struct Look {
        RGBColor face, close, zoom, title;
    };
    auto look = [&](WindowRef w) {
        Rect bar{}, close{}, zoom{};
        GetWindowBounds(w, kWindowTitleBarRgn, &bar);
        GetWindowBounds(w, kWindowCloseBoxRgn, &close);
        GetWindowBounds(w, kWindowZoomBoxRgn, &zoom);
        return Look{FramePixel(w, int16_t(bar.right - 6), int16_t(bar.top + 5)),
                    FramePixel(w, int16_t((close.left + close.right) / 2), int16_t((close.top + close.bottom) / 2)),
                    FramePixel(w, int16_t((zoom.left + zoom.right) / 2), int16_t((zoom.top + zoom.bottom) / 2)),
                    DarkestTitlePixel(w)};
    };
    const Look active = look(front), inactive = look(back);
    EXPECT_TRUE(Grey(active.face));
    EXPECT_NE(active.face.red, inactive.face.red) << "the inactive bar is paler";
    EXPECT_GT(active.close.red, active.close.green + 0x4000) << "an active close box is red";
    EXPECT_GT(active.zoom.green, active.zoom.red + 0x4000) << "an active zoom box is green";
    EXPECT_TRUE(Grey(inactive.close) && Grey(inactive.zoom)) << "an inactive window's boxes are grey";
    EXPECT_TRUE(Dark(active.title)) << "the active title is black";
    EXPECT_FALSE(Dark(inactive.title)) << "the inactive title is dimmed";
    EXPECT_LT(inactive.title.red, inactive.face.red) << "but drawn";

    // Selecting the back window swaps the looks.
    SelectWindow(back);
    EXPECT_TRUE(Dark(look(back).title));
    EXPECT_TRUE(Grey(look(front).close));
}

TEST_F(WindowManagerTest, ABackendThatDrawsFramesGetsNoFrameFromTheToolbox)
{
    const DisplayBackendRec* saved = CurrentDisplayBackend();
    DisplayBackendRec decorated = *saved;
    decorated.GetNativeFrameExtents = ThreeSidedExtents;
    SetDisplayBackend(&decorated);
    WindowRef w = Make(kDocumentWindowClass, kDocumentAttributes, Rect{200, 100, 400, 500});
    EXPECT_EQ(GetWindowFramePort(w), nullptr);
    Rect structure{};
    GetWindowBounds(w, kWindowStructureRgn, &structure);
    EXPECT_EQ(structure.top, 172);
    SetDisplayBackend(saved);
    MoveWindow(w, 120, 220, false);
    EXPECT_NE(GetWindowFramePort(w), nullptr) << "drawn again once the toolbox owns the frames";
}

namespace {

// What the backend was shown of one title-bar box: the box's centre pixel at each frame present that
// covered it, the window under test only.
struct BoxLooks {
    WindowRef window = 0;
    Rect box{};
    std::vector<RGBColor> seen;
};
BoxLooks* gBoxLooks = nullptr;

void RecordBoxLook(WindowRef window, const Rect* damaged)
{
    Rect common{};
    if (!gBoxLooks || window != gBoxLooks->window || !SectRect(damaged, &gBoxLooks->box, &common))
        return;
    const Rect& b = gBoxLooks->box;
    gBoxLooks->seen.push_back(FramePixel(window, int16_t((b.left + b.right) / 2), int16_t((b.top + b.bottom) / 2)));
}

uint32_t Sum(const RGBColor& c) { return uint32_t(c.red) + c.green + c.blue; }

}  // namespace

TEST_F(WindowManagerTest, ATitleBarBoxLooksPressedWhileTheMouseHoldsItAndReleasedOutsideDoesNothing)
{
    const DisplayBackendRec* saved = CurrentDisplayBackend();
    DisplayBackendRec recording = *saved;
    recording.PresentWindowFrame = RecordBoxLook;
    SetDisplayBackend(&recording);
    struct Case {
        const char* what;
        WindowRegionCode code;
    };
    for (const Case& c : {Case{"close", kWindowCloseBoxRgn}, Case{"zoom", kWindowZoomBoxRgn},
                          Case{"collapse", kWindowCollapseBoxRgn}}) {
        WindowRef w = Make(kDocumentWindowClass, kDocumentAttributes, Rect{200, 100, 400, 500});
        LogEvents(w, &log, {kEventWindowClose, kEventWindowZoom});
        log.seen.clear();
        BoxLooks looks{w, {}, {}};
        GetWindowBounds(w, c.code, &looks.box);
        const RGBColor normal = FramePixel(w, int16_t((looks.box.left + looks.box.right) / 2),
                                           int16_t((looks.box.top + looks.box.bottom) / 2));
        gBoxLooks = &looks;
        // Press on the box, leave it, come back, leave again and release in the content.
        Point inside = {int16_t((looks.box.top + looks.box.bottom) / 2), int16_t((looks.box.left + looks.box.right) / 2)};
        Point outside = {250, 300};
        WindowGlobalToLocal(w, &inside);
        WindowGlobalToLocal(w, &outside);
        const Point path[] = {inside, inside, outside, outside, inside, outside};
        HeadlessPostDrag(w, path, 6);
        DispatchPending();
        gBoxLooks = nullptr;

        ASSERT_EQ(looks.seen.size(), 4u) << c.what << ": pressed, normal, pressed, normal";
        for (size_t i = 0; i < 4; ++i) {
            const bool pressed = i % 2 == 0;
            EXPECT_EQ(Sum(looks.seen[i]) < Sum(normal), pressed) << c.what << " look " << i;
        }
        EXPECT_EQ(Sum(looks.seen[3]), Sum(normal)) << c.what << ": back to its normal look";
        EXPECT_TRUE(log.seen.empty()) << c.what << ": released outside the box, nothing happens";
        Rect content{};
        GetWindowBounds(w, kWindowContentRgn, &content);
        const Rect unchanged = {200, 100, 400, 500};
        EXPECT_TRUE(EqualRect(&content, &unchanged) && !IsWindowCollapsed(w)) << c.what << ": not zoomed or collapsed";
    }
    SetDisplayBackend(saved);
}

TEST_F(WindowManagerTest, AWholeWindowDumpShowsTheFrameAroundTheContent)
{
    WindowRef w = Make(kDocumentWindowClass, kDocumentAttributes, Rect{200, 100, 260, 180});
    SendWindowUpdates();
    {
        WindowPortSwitch use(GetWindowPort(w));
        const RGBColor blue = {0, 0, 0xFFFF};
        RGBForeColor(&blue);
        const Rect r = {10, 10, 20, 20};
        PaintRect(&r);
    }
    Rect structure{}, close{};
    GetWindowBounds(w, kWindowStructureRgn, &structure);
    GetWindowBounds(w, kWindowCloseBoxRgn, &close);
    const RGBColor closeFace = FramePixel(w, int16_t((close.left + close.right) / 2), int16_t((close.top + close.bottom) / 2));

    test_support::ScratchFile png("window-dump", ".png");
    ASSERT_EQ(HeadlessWriteWindowPNG(w, png.Path().c_str()), noErr);
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.Path().c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(image), structure.right - structure.left);
    EXPECT_EQ(cairo_image_surface_get_height(image), structure.bottom - structure.top);
    auto pixel = [&](int h, int v) {   // global
        const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image) +
                                                            (v - structure.top) * cairo_image_surface_get_stride(image));
        return row[h - structure.left] & 0xFFFFFFu;
    };
    const uint32_t closeRGB = uint32_t(closeFace.red >> 8) << 16 | uint32_t(closeFace.green >> 8) << 8 | (closeFace.blue >> 8);
    EXPECT_EQ(pixel((close.left + close.right) / 2, (close.top + close.bottom) / 2), closeRGB) << "the frame's close box";
    EXPECT_EQ(pixel(115, 215), 0x0000FFu) << "the content's own pixels";
    EXPECT_EQ(pixel(150, 250), 0xFFFFFFu) << "the content's background";
    cairo_surface_destroy(image);
    EXPECT_EQ(HeadlessWriteWindowPNG(0x7FFE, png.Path().c_str()), errInvalidWindowRef);
}

TEST_F(WindowManagerTest, ShowingAndResizingMarkTheContentForOneDrawInTheIdlePass)
{
    WindowRef w = Make(kDocumentWindowClass, kDocumentAttributes, Rect{100, 100, 300, 400}, false);
    LogEvents(w, &log, {kEventWindowDrawContent});
    using Seen = std::vector<std::pair<WindowRef, uint32_t>>;
    ShowWindow(w);
    EXPECT_TRUE(log.seen.empty()) << "nothing is drawn at once";
    EXPECT_EQ(SendWindowUpdates(), 1);
    EXPECT_EQ(log.seen, (Seen{{w, kEventWindowDrawContent}}));

    log.seen.clear();
    MoveWindow(w, 150, 150, false);
    EXPECT_FALSE(WindowsNeedUpdate()) << "a move keeps the pixels";
    SizeWindow(w, 350, 250, true);
    SizeWindow(w, 360, 260, true);
    EXPECT_TRUE(log.seen.empty());
    RgnHandle rgn = NewRgn();
    GetWindowRegion(w, kWindowUpdateRgn, rgn);
    Rect marked{};
    GetRegionBounds(rgn, &marked);
    DisposeRgn(rgn);
    const Rect whole = {0, 0, 260, 360};
    EXPECT_TRUE(EqualRect(&marked, &whole));
    EXPECT_EQ(SendWindowUpdates(), 1);
    EXPECT_EQ(log.seen, (Seen{{w, kEventWindowDrawContent}})) << "two resizes, one draw";
}
