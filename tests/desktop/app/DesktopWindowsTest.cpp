// DesktopWindowsTest.cpp - the document windows and menu strips as a person meets them, under a window
// manager (openbox) and without one: the strip shows the menus of the view in front at once, each window
// shows one strip and only the front one lights its titles, Ctrl+N works with only the start-up window up,
// documents opened together step down and right, and the close button asks about changes.
#include "tests/desktop/app/AppFixture.h"

#include "tests/desktop/GtkWidgets.h"

#include "document/notebook/DocumentState.h"
#include "document/notebook/ShowSheets.h"
#include "document/notebook/sheetwindow/DataWindow.h"
#include "document/windows/DocumentWindows.h"
#include "framework/AboutWindow.h"
#include "framework/ScrollBarButtons.h"
#include "shell/FileCommands.h"
#include "tests/support/TestPaths.h"
#include "toolbox/display/WindowPixels.h"
#include "toolbox/display/gtk/GtkDisplay.h"
#include "toolbox/files/Files.h"

#include <X11/keysym.h>
#include <gtk/gtk.h>

#include <gtk/gtkunixprint.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

namespace desktop_test {
namespace {

// The screen's pixels of a global rectangle (the strip of a window), as 0xRRGGBB words; any thread.
std::vector<uint32_t> ScreenPixels(const Rect& r)
{
    return XTestRootPixels(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Pixels of the window's strip, as the screen shows it now, that differ from the menu bar as the toolbox
// draws it now (which it draws first if it has changed since last drawn); -1 when either cannot be read.
long StripDifferenceFromBar(WindowRef window, const std::vector<uint32_t>& shown)
{
    Rect strip{}, bounds{};
    StripRect(window, &strip);
    cairo_surface_t* bar = DisplayPortImage(MenuBarImage(), &bounds);
    if (!bar || shown.empty())
        return -1;
    const int width = std::min(strip.right - strip.left, cairo_image_surface_get_width(bar));
    const int height = strip.bottom - strip.top;
    cairo_surface_flush(bar);
    const unsigned char* data = cairo_image_surface_get_data(bar);
    const int stride = cairo_image_surface_get_stride(bar);
    long differing = 0;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            differing += (*reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF)
                         != shown[size_t(y * (strip.right - strip.left) + x)];
    cairo_surface_destroy(bar);
    return differing;
}

// The bar's menu at index (from the left; -1 the last), null when there is none.
MenuRef BarMenu(int index)
{
    Handle bar = GetMenuBar();
    if (!bar)
        return nullptr;
    uint16_t count = 0;
    std::memcpy(&count, *bar, 2);
    MenuRef menu = nullptr;
    if (count > 0) {
        uint32_t id = 0;
        std::memcpy(&id, *bar + 2 + 4 * (index < 0 ? count - 1 : std::min<int>(index, count - 1)), 4);
        menu = MenuRef::FromId(id);
    }
    DisposeHandle(bar);
    return menu;
}

std::vector<uint32_t> StripOnScreen(WindowRef window)
{
    Rect strip{};
    StripRect(window, &strip);
    return ScreenPixels(strip);
}

// From the hand's thread: a click on a title of a strip, and once its menu shows, Escape. What menu
// opened, and whether Escape closed it (if not, a click at escapeBy, away from the menus, closes them). The loop's
// thread runs the menus meanwhile.
struct MenuVisit {
    MenuID opened = 0;
    bool escaped = false;
};
MenuVisit OpenAndEscape(Point title, Point escapeBy, const MenuTargetWatch& watch,
                        const std::function<void()>& whileOpen = {})
{
    MenuVisit visit;
    XTestClick(title.h, title.v);
    // Pop-ups up before (a help tag) may go as the menu opens: the menu's closing is one fewer than now.
    for (int wait = 0; wait < 200 && !watch.opened_; wait++)
        Pause(50);
    Pause(200);
    const size_t open = XTestPopupWindows().size();
    visit.opened = watch.opened_;
    if (!visit.opened)
        return visit;
    if (whileOpen)
        whileOpen();
    XTestTap(XK_Escape);
    XTestSync();
    const auto closed = [open] {
        for (int wait = 0; wait < 60; wait++, Pause(50))
            if (XTestPopupWindows().size() < open)
                return true;
        return false;
    };
    visit.escaped = closed();
    if (!visit.escaped) {
        XTestClick(escapeBy.h, escapeBy.v);
        closed();
    }
    return visit;
}

// At each tick: a dialog of GTK's own that find shows is answered with a real click on its button for
// response once it has stayed where it is for a few ticks (it is made to fit the screen as it shows);
// *answered is set then. One still up 2 s after the click is answered without it, and *missed set.
void AnswerOnceSettled(std::function<GtkWidget*()> find, gint response, bool* answered, bool* missed)
{
    struct State {
        int clickedAt = -1, still = 0, lastX = -1, lastY = -1;
    };
    auto state = std::make_shared<State>();
    EveryTick([=](int tick) {
        GtkWidget* dialog = find();
        if (state->clickedAt >= 0) {
            if (dialog && tick - state->clickedAt > 40) {
                *missed = true;
                gtk_dialog_response(GTK_DIALOG(dialog), response);
            }
            return !dialog || tick - state->clickedAt > 40;
        }
        if (!dialog)
            return tick > 400;
        int x = 0, y = 0;
        gdk_window_get_origin(gtk_widget_get_window(dialog), &x, &y);
        state->still = x == state->lastX && y == state->lastY ? state->still + 1 : 0;
        state->lastX = x, state->lastY = y;
        if (state->still < 6)
            return false;
        *answered = true;
        ClickResponse(dialog, response);
        state->clickedAt = tick;
        return false;
    });
}

using DesktopWindows = DesktopAppBothWays;

// The strip's page button switches the sheet to a page: the strip shows the page's menus at once, as the
// toolbox draws them, so its last title is the last menu, which a click opens.
TEST_P(DesktopWindows, TheStripShowsTheMenusOfTheViewInFrontAtOnce)
{
    const DocWindow window = NewDocument();
    ASSERT_NE(window, 0u);
    ClickStripButton(window, kPageViewButton);
    ASSERT_TRUE(RunLoopUntil([&] { return IsDrawWindow(window) && !WindowsNeedUpdate(); }));
    RunLoopFor(0.3);
    // Read before anything asks the toolbox for the bar (which would draw it if it had not been).
    const std::vector<uint32_t> shown = StripOnScreen(window);
    EXPECT_EQ(StripDifferenceFromBar(window, shown), 0) << "the strip shows the page's menus";

    MenuTargetWatch watch;
    const MenuRef last = BarMenu(-1);   // the last title on the strip
    ASSERT_TRUE(last);
    const Point title = MenuTitlePoint(window, last);
    MenuVisit visit;
    ASSERT_TRUE(HandStep([&] { visit = OpenAndEscape(title, Global(window, Point{300, 400}), watch); }, [] { return true; }));
    EXPECT_EQ(visit.opened, GetMenuID(last)) << "the title clicked opens the menu it shows";
    EXPECT_TRUE(visit.escaped) << "Escape closes the menu";
}

// With a menu open, a click on another title opens that one (and keeps it open), title after title, also
// when the pointer rests on the title first (its menu opening as the pointer comes, before the click);
// Escape then closes the menus.
TEST_P(DesktopWindows, ClickingTitlesInTurnOpensEachMenuAndEscapeClosesThem)
{
    const DocWindow window = NewDocument();
    ASSERT_NE(window, 0u);
    struct Visit {
        int index;    // of the title on the strip
        bool rests;   // the pointer rests on the title before the click
    };
    static const Visit kVisits[] = {{0, false}, {1, false}, {2, false}, {1, true}, {0, true}};
    std::vector<Point> titles;
    std::vector<MenuID> ids;
    for (const Visit& visit : kVisits) {
        titles.push_back(MenuTitlePoint(window, BarMenu(visit.index)));
        ids.push_back(GetMenuID(BarMenu(visit.index)));
    }
    MenuTargetWatch watch;
    std::vector<bool> openAfterClick;
    bool escaped = false;
    const Point away = Global(window, Point{300, 400});
    ASSERT_TRUE(HandStep([&] {
        const size_t baseline = XTestPopupWindows().size();
        for (size_t i = 0; i < titles.size(); i++) {
            watch.opened_ = 0;
            if (kVisits[i].rests) {
                XTestMove(titles[i].h, titles[i].v);
                for (int wait = 0; wait < 60 && watch.opened_ != ids[i]; wait++)
                    Pause(50);
                Pause(200);
            }
            XTestClick(titles[i].h, titles[i].v);
            for (int wait = 0; wait < 200 && watch.opened_ != ids[i]; wait++)   // as OpenAndEscape waits
                Pause(50);
            // The menu is opened before its window shows, which a slow machine takes a while to map.
            size_t opened = 0;
            for (int wait = 0; wait < 200 && (opened = XTestPopupWindows().size()) <= baseline; wait++)
                Pause(50);
            Pause(400);   // time for a release that would close it
            openAfterClick.push_back(watch.opened_ == ids[i] && opened > baseline && XTestPopupWindows().size() >= opened);
        }
        XTestTap(XK_Escape);
        XTestSync();
        for (int wait = 0; wait < 60 && !escaped; wait++, Pause(50))
            escaped = XTestPopupWindows().size() <= baseline;
        if (!escaped)
            XTestClick(away.h, away.v);
    }, [] { return true; }));
    EXPECT_EQ(openAfterClick, std::vector<bool>(std::size(kVisits), true)) << "each title clicked opens its menu";
    EXPECT_TRUE(escaped) << "Escape closes the open menu";
}

// Two documents: a menu opened from the front window's strip lights its title there only; the window behind
// keeps showing its strip as it was.
TEST_P(DesktopWindows, EachWindowShowsOneStripAndOnlyTheFrontOneLightsItsTitle)
{
    const DocWindow back = NewDocument(40, 60, 420, 300);
    const DocWindow front = NewDocument(520, 100, 420, 300);
    ASSERT_TRUE(back && front);
    // Both strips on the screen first, however long a sanitized program on a loaded machine takes to draw them.
    const auto drawn = [](const std::vector<uint32_t>& pixels) {
        return std::any_of(pixels.begin(), pixels.end(), [](uint32_t pixel) { return pixel != 0xFFFFFFu; });
    };
    ASSERT_TRUE(RunLoopUntil([&] { return !WindowsNeedUpdate() && drawn(StripOnScreen(back)) && drawn(StripOnScreen(front)); },
                             30))
        << "both strips are drawn";
    RunLoopFor(0.3);
    const std::vector<uint32_t> backBefore = StripOnScreen(back), frontBefore = StripOnScreen(front);
    const MenuRef file = BarMenu(0);
    const Point title = MenuTitlePoint(front, file);
    Rect frontStrip{}, backStrip{};
    StripRect(front, &frontStrip);
    StripRect(back, &backStrip);
    MenuTargetWatch watch;
    std::vector<uint32_t> frontOpen, backOpen;   // read from the hand's thread: the loop runs the menus
    MenuVisit visit;
    ASSERT_TRUE(HandStep([&] {
        visit = OpenAndEscape(title, Global(front, Point{250, 380}), watch, [&] {
            // The lit title, once the loop has drawn it.
            for (int wait = 0; wait < 100 && (frontOpen = ScreenPixels(frontStrip)) == frontBefore; wait++)
                Pause(50);
            backOpen = ScreenPixels(backStrip);
        });
    }, [] { return true; }));
    EXPECT_EQ(visit.opened, GetMenuID(file));
    EXPECT_NE(frontOpen, frontBefore) << "the front strip lights File";
    EXPECT_EQ(backOpen, backBefore) << "the strip behind does not";
}

// With no document open only the start-up window shows the menus; Ctrl+N there makes a new document, whose
// window then carries the one strip, the start-up window gone, and the splash of the start gone with it.
TEST_P(DesktopWindows, CtrlNWithOnlyTheStartUpWindowMakesANewDocument)
{
    ASSERT_EQ(GetCurrentDocumentWindow(), 0u);
    static const unsigned char kLine[] = "\x0B" "Corvantine ";
    DoCustomSplash(kLine, kLine, kLine, kLine, kLine);
    ASSERT_NE(splashTimerRef, nullptr) << "the splash is up, for its two seconds";
    DrawMenuBar();
    ASSERT_TRUE(RunLoopUntil([] { return GtkDisplayApplicationWindow() != 0; })) << "the start-up window shows";
    const unsigned long startUp = GtkDisplayApplicationWindow();
    if (GetParam() == WindowManagement::Managed)
        XTestActivateWindow(startUp);
    else
        XTestFocus(startUp);
    RunLoopFor(0.3);
    NoLoadDefault = 1;
    HandStep([] { Chord(XK_Control_L, XK_n); }, [] { return GetCurrentDocumentWindow() != 0; });
    NoLoadDefault = 0;
    XTestFocusFollowsPointer();
    const DocWindow window = GetCurrentDocumentWindow();
    ASSERT_NE(window, 0u) << "Ctrl+N makes a document as File > New does";
    EXPECT_EQ(splashTimerRef, nullptr) << "the splash goes as the first document shows";
    EXPECT_TRUE(RunLoopUntil([] { return GtkDisplayApplicationWindow() == 0; })) << "the start-up window goes";
    EXPECT_EQ(WaitForScreenToMatch(window), 0);
    TakeDownSplash();
}

// Two documents opened together (as when both are named on the command line) do not lie on top of each
// other: the second steps down and right of the first.
TEST_P(DesktopWindows, DocumentsOpenedTogetherStepDownAndRight)
{
    std::vector<DocWindow> windows;
    for (const char* name : {"first.qv7", "second.qv7"}) {
        const std::string cells = folder_.Path("cells.txt"), saved = folder_.Path(name);
        std::ofstream(cells) << "\tNorth\tSouth\nQ1\t12\t9\nQ2\t15\t11\n";
        const std::string make = std::string(CORVANTINE_BINARY_DIR) + "/bin/corvantine --headless --chart column --cells '"
                                 + cells + "' --save '" + saved + "'";
        ASSERT_EQ(std::system(make.c_str()), 0) << make;
        FileParamRec record{};
        Str255 path{};
        path[0] = uint8_t(std::min<size_t>(saved.size(), 255));
        std::memcpy(path + 1, saved.data(), path[0]);
        ASSERT_EQ(FSMakeFSSpec(0, 0, path, &record.spec), noErr);
        ASSERT_TRUE(OpenItemDoEnd(&record));
        windows.push_back(GetCurrentDocumentWindow());
    }
    ASSERT_NE(windows[0], windows[1]);
    ASSERT_EQ(WaitForScreenToMatch(windows[1]), 0);
    Rect first{}, second{}, structure{}, available{};
    GetWindowBounds(windows[0], kWindowContentRgn, &first);
    GetWindowBounds(windows[1], kWindowContentRgn, &second);
    GetWindowBounds(windows[1], kWindowStructureRgn, &structure);
    GetAvailableWindowPositioningBounds(GetMainDevice(), &available);
    EXPECT_GT(second.left, first.left);
    EXPECT_GT(second.top, first.top);
    EXPECT_LE(structure.bottom, available.bottom) << "cut to the screen's work area";
    EXPECT_LE(structure.right, available.right);
}

// The close button (the window manager's, or the toolbox's own without one) runs Close, which asks about
// the changes; Cancel keeps the document.
TEST_P(DesktopWindows, TheCloseButtonAsksAboutChanges)
{
    const DocWindow window = NewDocument();
    ASSERT_NE(window, 0u);
    ClickAt(window, CellCentre(window, 1, 1));
    XTestType("5");
    XTestTap(XK_Return);
    XTestSync();
    ASSERT_TRUE(RunLoopUntil([] { return CheckIfDirty() != 0; }));
    bool asked = false, missed = false;
    AnswerOnceSettled(ShownQuestion, 2, &asked, &missed);   // Cancel
    Rect content{};
    GetWindowBounds(window, kWindowContentRgn, &content);
    Point close{};
    if (GetParam() == WindowManagement::Managed) {
        // openbox's close button is the last of its title bar, at the right.
        int left = 0, right = 0, top = 0, bottom = 0;
        ASSERT_TRUE(XTestFrameExtents(NativeWindowId(window), &left, &right, &top, &bottom));
        close = Point{int16_t(content.top - GetMBarHeight() - top / 2), int16_t(content.right + right - 12)};
    } else {
        Rect box{};
        RgnHandle rgn = NewRgn();
        GetWindowRegion(window, kWindowCloseBoxRgn, rgn);
        GetRegionBounds(rgn, &box);
        DisposeRgn(rgn);
        close = Point{int16_t((box.top + box.bottom) / 2), int16_t((box.left + box.right) / 2)};
    }
    XTestClick(close.h, close.v);
    XTestSync();
    ASSERT_TRUE(RunLoopUntil([&] { return asked && !ShownQuestion(); }, 20)) << "the close button asks about the changes";
    EXPECT_FALSE(missed) << "a click on Cancel reaches the question";
    RunLoopFor(0.2);
    EXPECT_EQ(GetCurrentDocumentWindow(), window) << "Cancel keeps the document open";
}

// File > Open's chooser fits the 800-pixel screen with its frame, its Cancel button on the screen, and a
// real click there cancels it.
TEST_P(DesktopWindows, TheFileChooserFitsTheScreenAndItsCancelButtonIsReached)
{
    const DocWindow window = NewDocument();
    ASSERT_NE(window, 0u);
    bool inside = false, clicked = false, clickReached = true;
    int clickedAt = -1, still = 0, lastX = -1, lastY = -1;
    std::string where;
    EveryTick([&](int tick) {
        GtkWidget* chooser = Shown(GTK_TYPE_FILE_CHOOSER_DIALOG);
        if (clickedAt >= 0) {   // the click went; a chooser still up after 2 s did not get it
            if (chooser && tick - clickedAt > 40) {
                clickReached = false;
                gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
            }
            return !chooser || tick - clickedAt > 40;
        }
        if (!chooser)
            return tick > 400;
        GtkWidget* cancel = gtk_dialog_get_widget_for_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
        GdkWindow* native = gtk_widget_get_window(chooser);
        if (!cancel || !native)
            return false;
        // Measured and clicked once it has stayed where it is, at its size, for a few ticks (it is made to fit
        // the screen as it shows).
        GdkRectangle frame{};
        gdk_window_get_frame_extents(native, &frame);
        GtkAllocation a{};
        gtk_widget_get_allocation(cancel, &a);
        int x = 0, y = 0, ox = 0, oy = 0;
        gtk_widget_translate_coordinates(cancel, chooser, a.width, a.height, &x, &y);
        gdk_window_get_origin(native, &ox, &oy);
        const int place = frame.y * 7919 + frame.height * 131 + oy + y;   // where it is, and how tall
        still = frame.x == lastX && place == lastY ? still + 1 : 0;
        lastX = frame.x, lastY = place;
        if (still < 6)
            return false;
        inside = frame.y >= 0 && frame.y + frame.height <= 800 && frame.x >= 0 && frame.x + frame.width <= 1280
                 && oy + y <= 800 && ox + x <= 1280;
        where = "frame " + std::to_string(frame.x) + "," + std::to_string(frame.y) + " " + std::to_string(frame.width)
                + "x" + std::to_string(frame.height) + ", Cancel's bottom right " + std::to_string(ox + x) + ","
                + std::to_string(oy + y);
        ClickWidget(cancel);
        clicked = true;
        clickedAt = tick;
        return false;
    });
    const Point inWindow = Global(window, Point{200, 200});   // keys go where the pointer is with no window manager
    XTestMove(inWindow.h, inWindow.v);
    Chord(XK_Control_L, XK_o);
    ASSERT_TRUE(RunLoopUntil([&] { return clicked && !Shown(GTK_TYPE_FILE_CHOOSER_DIALOG); }, 20));
    EXPECT_TRUE(inside) << where;
    EXPECT_TRUE(clickReached) << "a click on Cancel reaches it";
    EXPECT_EQ(GetCurrentDocumentWindow(), window) << "Cancel opened nothing";
}

// File > Print... chosen from the menu with clicks, twice over: each time the print dialog shows, and its
// Cancel closes it.
TEST_P(DesktopWindows, PrintFromTheMenuShowsThePrintDialogEveryTime)
{
    const DocWindow window = NewDocument();
    ASSERT_NE(window, 0u);
    MenuRef file = nullptr;
    MenuItemIndex print = 0;
    ASSERT_EQ(GetIndMenuItemWithCommandID(nullptr, FOUR_CHAR_CODE("prnt"), 1, &file, &print), noErr);
    for (int attempt = 1; attempt <= 2; attempt++) {
        SCOPED_TRACE(attempt);
        bool shown = false, onTop = false, clickReached = true;
        int clickedAt = -1, clicks = 0, still = 0, lastX = -1, lastY = -1;
        EveryTick([&](int tick) {
            GtkWidget* dialog = Shown(GTK_TYPE_PRINT_UNIX_DIALOG);
            if (clickedAt >= 0) {   // the click went; a dialog still up 2 s after a second click got neither
                if (dialog && tick - clickedAt > 40 && clicks == 1 && onTop) {
                    // A press GTK's dialog lost while it was still filling its printer list: clicked again,
                    // as a person would.
                    ClickWidget(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL));
                    clicks++;
                    clickedAt = tick;
                    return false;
                }
                if (dialog && tick - clickedAt > 40) {
                    clickReached = false;
                    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
                }
                return !dialog || tick - clickedAt > 40;
            }
            if (!dialog)
                return tick > 400;
            // Clicked once it has stayed where it is for a few ticks (it may be moved to fit the screen).
            int x = 0, y = 0;
            gdk_window_get_origin(gtk_widget_get_window(dialog), &x, &y);
            still = x == lastX && y == lastY ? still + 1 : 0;
            lastX = x, lastY = y;
            if (still < 4)
                return false;
            shown = true;
            // Above the document window in the window manager's stacking.
            const std::vector<unsigned long> order = XTestStackingOrder();
            const auto place = [&](unsigned long xid) {
                return std::find(order.begin(), order.end(), xid) - order.begin();
            };
            onTop = GetParam() == WindowManagement::Bare
                    || place(TopLevelXid(dialog)) > place(NativeWindowId(window));
            if (onTop)
                ClickWidget(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL));
            else   // behind its document no click reaches it
                gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
            clickedAt = tick;
            clicks = 1;
            return false;
        });
        const Point title = MenuTitlePoint(window, file);
        MenuTargetWatch watch;
        bool reached = false;
        const auto over = [&] { return shown && !Shown(GTK_TYPE_PRINT_UNIX_DIALOG); };
        HandStep([&] { reached = ClickMenuItem(title, GetMenuID(file), print, watch); }, over);
        ASSERT_TRUE(RunLoopUntil(over, 30)) << "the print dialog shows and closes";
        EXPECT_TRUE(reached);
        EXPECT_TRUE(onTop) << "the dialog shows above its document";
        EXPECT_TRUE(clickReached) << "a click on Cancel reaches it";
    }
}

INSTANTIATE_TEST_SUITE_P(Desktop, DesktopWindows, BothWindowManagements(), WindowManagementName);

}  // namespace
}  // namespace desktop_test
