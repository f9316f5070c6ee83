// AppFixture.cpp - the application's start-up on the desktop, and a person's hands.
#include "tests/support/NewChartAnswer.h"
#include "toolbox/windows/Windows.h"
#include "tests/desktop/app/AppFixture.h"

#include "drawing/editor/ToolPalette.h"
#include "tests/desktop/GtkWidgets.h"

#include "chart/objects/SelectedChart.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ShapeClasses.h"
#include "drawing/core/ElementTable.h"
#include "framework/WindowState.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/notebook/ShowSheets.h"
#include "framework/WindowScaling.h"
#include "document/notebook/sheetwindow/DataWindow.h"
#include "framework/ClassMessages.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "shell/CommandTable.h"
#include "shell/EventLoop.h"
#include "shell/FileCommands.h"
#include "shell/MenuBar.h"
#include "shell/RequiredEvents.h"
#include "shell/Startup.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/TestPaths.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/files/Files.h"
#include "toolbox/resources/ShareFolder.h"
#include "framework/ScrollBarButtons.h"
#include "framework/WindowTable.h"
#include "shell/EditCommands.h"

#include <X11/keysym.h>
#include <gtk/gtkunixprint.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <utility>

namespace desktop_test {

void EveryTick(std::function<bool(int)> step)
{
    Every(50, std::move(step));
}

GtkWidget* ShownQuestion()
{
    GtkWidget* found = nullptr;
    GList* tops = gtk_window_list_toplevels();
    for (GList* l = tops; l; l = l->next)
        if (GTK_IS_MESSAGE_DIALOG(l->data) && gtk_widget_get_mapped(GTK_WIDGET(l->data)))
            found = GTK_WIDGET(l->data);
    g_list_free(tops);
    return found;
}

void ClickResponse(GtkWidget* dialog, gint response)
{
    GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), response);
    if (!button)
        return;
    GtkAllocation a;
    gtk_widget_get_allocation(button, &a);
    int x = 0, y = 0, ox = 0, oy = 0;
    gtk_widget_translate_coordinates(button, dialog, a.width / 2, a.height / 2, &x, &y);
    gdk_window_get_origin(gtk_widget_get_window(dialog), &ox, &oy);
    XTestClick(ox + x, oy + y);
}

Point Global(WindowRef window, Point local)
{
    WindowLocalToGlobal(window, &local);
    return local;
}

void ClickAt(WindowRef window, Point local)
{
    const Point p = Global(window, local);
    XTestClick(p.h, p.v);
}

void DragAcrossTo(int x, int y, Point target)
{
    XTestMove(x, y);
    XTestSync();
    RunLoopFor(0.1);
    XTestButton(1, true);
    XTestSync();
    RunLoopFor(0.1);
    for (int step = 1; step <= 12; step++) {
        XTestMove(x + (target.h - x) * step / 12, y + (target.v - y) * step / 12);
        XTestSync();
        RunLoopFor(0.05);
    }
    RunLoopFor(0.2);
    XTestButton(1, false);
    XTestSync();
}

void Chord(uint32_t modifier, uint32_t key)
{
    XTestKey(modifier, true);
    XTestTap(key);
    XTestKey(modifier, false);
    XTestSync();
}

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool HandStep(const std::function<void()>& act, const std::function<bool()>& done, EventTime limit)
{
    std::atomic<bool> acted{false};
    std::thread hand([&] {
        act();
        acted = true;
    });
    const bool shown = RunLoopUntil([&] { return acted && done() && !WindowsNeedUpdate(); }, limit);
    hand.join();
    return shown;
}

namespace {

// A press at from, steps moves 40 ms apart to to, a rest of restMs there and the release.
void DragInSteps(Point from, Point to, int steps, int restMs)
{
    XTestMove(from.h, from.v);
    XTestButton(1, true);
    XTestSync();
    Pause(150);
    for (int step = 1; step <= steps; ++step) {
        XTestMove(from.h + (to.h - from.h) * step / steps, from.v + (to.v - from.v) * step / steps);
        XTestSync();
        Pause(40);
    }
    Pause(restMs);
    XTestButton(1, false);
    XTestSync();
    Pause(300);
}

}  // namespace

void DragFromTo(Point from, Point to)
{
    DragInSteps(from, to, 6, 100);
}

void SlowDragFromTo(Point from, Point to)
{
    DragInSteps(from, to, 16, 300);
}

void ClickPrintOnceShown()
{
    EveryTick([&](int tick) {
        GtkWidget* dialog = Shown(GTK_TYPE_PRINT_UNIX_DIALOG);
        if (!dialog || tick < 4)
            return tick > 300;
        GtkWidget* print = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
        if (!print || !gtk_widget_is_sensitive(print))
            return false;
        ClickWidget(print);
        return true;
    });
}

void NewChartByItsKey()
{
    test_support::RememberTheColumnChart();
    // Return once the dialog has been on the screen for a few ticks (the window has the focus by then).
    EveryTick([](int) {
        static int shown = 0;
        if (!PlotDialogIsOpen || !DialogWindow || !IsWindowVisible(DialogWindow)) {
            shown = 0;
            return false;
        }
        if (++shown < 6)
            return false;
        shown = 0;
        XTestTap(XK_Return);
        XTestSync();
        return true;
    });
    Chord(XK_Control_L, XK_k);
}

Point CellCentre(DocWindow window, int16_t row, int16_t column)
{
    Rect r{};
    CellToRect(window, CellPos{row, column}, &r);
    return Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)};
}

bool TypeCells(DocWindow window, int16_t top, int16_t left, const std::vector<std::vector<std::string>>& rows)
{
    for (size_t r = 0; r < rows.size(); r++) {
        const int16_t row = int16_t(top + r);
        ClickAt(window, CellCentre(window, row, left));
        if (!RunLoopUntil([&] { return WindowSheet(window)->currentCell.row == row; }))
            return false;
        for (const std::string& text : rows[r]) {
            XTestType(text.c_str());
            XTestTap(0xFF09);   // Tab
        }
        XTestSync();
        const int16_t column = int16_t(left + rows[r].size());
        if (!RunLoopUntil([&] { return WindowSheet(window)->currentCell.column == column; }))
            return false;
    }
    return true;
}

MenuTargetWatch::MenuTargetWatch()
{
    const EventTypeSpec kinds[] = {{kEventClassMenu, kEventMenuTargetItem}, {kEventClassMenu, kEventMenuOpening}};
    InstallApplicationEventHandler(
        [](EventHandlerCallRef, EventRef event, void* data) -> OSStatus {
            auto* watch = static_cast<MenuTargetWatch*>(data);
            MenuRef menu = 0;
            GetEventParameter(event, kEventParamDirectObject, typeMenuRef, nullptr, sizeof menu, nullptr, &menu);
            if (GetEventKind(event) == kEventMenuOpening) {
                watch->opened_ = menu ? GetMenuID(menu) : 0;
                return eventNotHandledErr;
            }
            MenuItemIndex item = 0;
            GetEventParameter(event, kEventParamMenuItemIndex, typeMenuItemIndex, nullptr, sizeof item, nullptr, &item);
            MenuTrackingData tracking{};
            if (menu && GetMenuTrackingData(menu, &tracking) == noErr && tracking.itemSelected == item)
                watch->middle_ = (tracking.itemRect.top + tracking.itemRect.bottom) / 2 - tracking.virtualMenuTop;
            // Told last, so that a hand that sees the target finds its row already.
            watch->menu_ = menu ? GetMenuID(menu) : 0;
            watch->item_ = item;
            return eventNotHandledErr;
        },
        2, kinds, this, &handler_);
}

MenuTargetWatch::~MenuTargetWatch()
{
    if (handler_)
        RemoveEventHandler(handler_);
}

bool MenuTargetWatch::WaitFor(MenuID menu, MenuItemIndex item) const
{
    for (int wait = 0; wait < 100; wait++) {
        if (Targets(menu, item))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

ModalDialogWatch::ModalDialogWatch() : state_(std::make_shared<State>())
{
    EveryTick([state = state_](int) {
        if (!state->on)
            return true;
        const WindowRef modal = GetModalLoopWindow();
        state->shown = modal && IsWindowVisible(modal) && ScreenDifference(modal) == 0;
        return false;
    });
}

ModalDialogWatch::~ModalDialogWatch() { state_->on = false; }

bool ModalDialogWatch::WaitShown() const
{
    for (int wait = 0; wait < 400; wait++) {
        if (state_->shown)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

bool PopupsBecome(size_t wanted)
{
    for (int wait = 0; wait < 200; wait++) {
        if (XTestPopupWindows().size() == wanted)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void StripRect(WindowRef window, Rect* strip)
{
    // Above the structure the toolbox frames, or above the content the window manager frames.
    Rect below{};
    GetWindowBounds(window, DisplayGetFrameExtents(window, nullptr) ? kWindowContentRgn : kWindowStructureRgn, &below);
    *strip = Rect{int16_t(below.top - GetMBarHeight()), below.left, below.top, below.right};
}

Point MenuTitlePoint(WindowRef window, MenuRef menu)
{
    Rect title{}, strip{};
    GetMenuTitleRect(GetMenuID(menu), &title);
    StripRect(window, &strip);
    return Point{int16_t((strip.top + strip.bottom) / 2), int16_t(strip.left + title.left + 6)};
}

namespace {

// From the hand's thread: the pointer goes down the open menu a few pixels at a time, at x, until item of
// menu is targeted. The menus may tell of a target after the pointer has gone on: it then rests, and steps
// back up until the item is the one under it. Answers whether it got there, and where (*y).
bool PointAt(const XTestRect& open, int x, MenuID menu, MenuItemIndex item, const MenuTargetWatch& watch, int* y)
{
    int at = open.y + 2;
    for (; at < open.y + open.height; at += 3) {
        XTestMove(x, at);
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        if (watch.Targets(menu, item))
            break;
    }
    for (int back = 0; back < 20 && at > open.y; back++, at -= 3) {
        XTestMove(x, at);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (watch.Targets(menu, item)) {
            *y = at;
            return true;
        }
    }
    return false;
}

// The pointer moved down the open menu in window from *y until item of menu is targeted. A loaded
// machine reports the target late: past the item, the pointer steps back up, slower. It gives up when a
// menu other than menu and within (the menu it came from) is targeted: the pointer is in a submenu that
// another item of within opened.
void ApproachItem(const MenuTargetWatch& targets, MenuID menu, MenuItemIndex item, int x, int* y,
                  const XTestRect& window, MenuID within = 0)
{
    for (int tries = 0; tries < 600 && !targets.Targets(menu, item); ++tries) {
        const MenuID now = targets.menu_;
        if (within && now && now != menu && now != within)
            return;
        const bool past = now == menu && targets.item_ > item;
        *y = std::clamp(*y + (past ? -2 : 3), window.y + 2, window.y + window.height - 2);
        XTestMove(x, *y);
        std::this_thread::sleep_for(std::chrono::milliseconds(past ? 60 : 15));
    }
}

// Once item of menu (open in window) is reported targeted, the pointer, which may have gone on by then,
// moves to the middle of the item and rests there; answers whether the item is still the target (at most
// 5 s).
bool RestOnItem(const MenuTargetWatch& targets, MenuID menu, MenuItemIndex item, const XTestRect& window, int x,
                int* y)
{
    if (!targets.Targets(menu, item))
        return false;
    *y = window.y + targets.middle_;
    XTestMove(x, *y);
    XTestSync();
    return targets.WaitFor(menu, item);
}

// The pop-up windows shown now that are not among before.
std::vector<XTestRect> PopupsNotAmong(const std::vector<XTestRect>& before)
{
    std::vector<XTestRect> popups;
    for (const XTestRect& r : XTestPopupWindows())
        if (std::none_of(before.begin(), before.end(), [&r](const XTestRect& b) {
                return b.x == r.x && b.y == r.y && b.width == r.width && b.height == r.height;
            }))
            popups.push_back(r);
    return popups;
}

// The pop-up windows shown now that were not among before, once there are count of them (at most 10 s).
bool NewPopups(const std::vector<XTestRect>& before, size_t count, std::vector<XTestRect>* popups)
{
    for (int wait = 0; wait < 200; wait++) {
        if ((*popups = PopupsNotAmong(before)).size() == count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// The pop-up window shown now, not among before, that holds the screen point at: the pop-up menu a press
// there opened (at most 10 s). The submenu of its current item may have opened beside it by the time the
// menu is seen, so the count of pop-ups tells nothing.
bool NewPopupUnder(const std::vector<XTestRect>& before, Point at, XTestRect* popup)
{
    for (int wait = 0; wait < 200; wait++) {
        for (const XTestRect& r : PopupsNotAmong(before))
            if (at.h >= r.x && at.h < r.x + r.width && at.v >= r.y && at.v < r.y + r.height) {
                *popup = r;
                return true;
            }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

}  // namespace

bool DragToSubmenuItem(Point press, const MenuTargetWatch& targets, MenuID menu, MenuItemIndex item, MenuID submenu,
                       MenuItemIndex subItem)
{
    // Pop-ups shown already (a help tag where the pointer rested) are not the menus.
    const std::vector<XTestRect> before = XTestPopupWindows();
    XTestMove(press.h, press.v);
    XTestButton(1, true);
    bool reached = false;
    XTestRect parent{};
    if (NewPopupUnder(before, press, &parent)) {
        const int x = parent.x + parent.width / 3;
        int y = parent.y + 2;
        ApproachItem(targets, menu, item, x, &y, parent);
        // The submenu beside the pointer must be item's own: resting on the item opens it. Should the pointer
        // still land in another item's submenu, it goes back to the item and across again.
        for (int attempt = 0; attempt < 3 && !reached; ++attempt) {
            if (!RestOnItem(targets, menu, item, parent, x, &y))
                break;
            const auto opened = [&] { return targets.opened_ == submenu && targets.Targets(menu, item); };
            for (int wait = 0; wait < 100 && !opened(); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::vector<XTestRect> both;
            if (!opened() || !NewPopups(before, 2, &both))
                break;
            const XTestRect& sub = both[0].x == parent.x && both[0].y == parent.y ? both[1] : both[0];
            for (int step = 1; step <= 4; step++) {
                XTestMove(x + (sub.x + 20 - x) * step / 4, y);
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
            }
            int v = sub.y + 2;
            ApproachItem(targets, submenu, subItem, sub.x + 20, &v, sub, menu);
            reached = RestOnItem(targets, submenu, subItem, sub, sub.x + 20, &v);
            if (!reached) {
                XTestMove(x, y);   // back on the item, in the menu it came from
                targets.WaitFor(menu, item);
            }
        }
    }
    XTestButton(1, false);
    return reached;
}

bool ClickMenuItem(Point title, MenuID menu, MenuItemIndex item, const MenuTargetWatch& watch, MenuID submenu,
                   MenuItemIndex subItem)
{
    // Pop-ups shown already (a help tag where the pointer rests) are not the menus.
    const std::vector<XTestRect> before = XTestPopupWindows();
    const auto opened = [&before](size_t count, std::vector<XTestRect>* menus) {
        return NewPopups(before, count, menus);
    };
    XTestClick(title.h, title.v);
    std::vector<XTestRect> menus;
    if (!opened(1, &menus)) {
        XTestTap(XK_Escape);
        return false;
    }
    const XTestRect open = menus[0];
    const int x = open.x + open.width / 3;
    int y = 0;
    if (!PointAt(open, x, menu, item, watch, &y) || !RestOnItem(watch, menu, item, open, x, &y)) {
        XTestTap(XK_Escape);
        return false;
    }
    if (!submenu) {
        XTestClick(x, y);
        return true;
    }
    // Resting on the item opens its submenu beside it: straight across into it, then down to the item.
    if (!opened(2, &menus)) {
        XTestTap(XK_Escape);
        return false;
    }
    const XTestRect sub = menus[0].x > menus[1].x ? menus[0] : menus[1];
    const int across = sub.x + std::min(20, sub.width / 2);
    for (int step = 1; step <= 4; step++) {
        XTestMove(x + (across - x) * step / 4, y);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    int subY = 0;
    if (!PointAt(sub, across, submenu, subItem, watch, &subY) ||
        !RestOnItem(watch, submenu, subItem, sub, across, &subY)) {
        XTestTap(XK_Escape);
        XTestTap(XK_Escape);
        return false;
    }
    XTestClick(across, subY);
    return true;
}

bool ClickChart(DocWindow window)
{
    ElementTableHandle page((**GetWindowState(window)).classData);
    LargeRectRec bounds{};
    TableLRect(window, page, &bounds, 0, nullptr);
    Point corner{};
    LargeToLocal(window, bounds.top, bounds.left, &corner);
    ClickAt(window, Point{int16_t(corner.v + 12), int16_t(corner.h + 40)});
    return RunLoopUntil([&] { return GetSelectedChart(window) > 0; });
}

int16_t PutFilledRectangle(DocWindow window, Point from, Point to)
{
    ElementTableHandle page = WindowDrawingTable(window);
    const int16_t rect = MakeNewElement(window, page, kDrawingTypeRect, ProcedureID(RectClass));
    if (rect < 0)
        return -1;
    LargePointRec a{}, b{};
    LocalToLarge(window, from, &a);
    LocalToLarge(window, to, &b);
    ElementRec* e = ElementAt(page, rect);
    e->defRect = e->bounds = LargeRectRec{a.v, a.h, b.v, b.h};
    e->attr.graphic.fillPattern = 3;
    e->attr.graphic.fillColor = 2;
    Rect all{};
    GetWindowPortBounds(WindowRef(window), &all);
    InvalWindowRect(WindowRef(window), &all);
    return RunLoopUntil([] { return !WindowsNeedUpdate(); }, 10) ? rect : int16_t(-1);
}

void ClickStripButton(DocWindow window, int16_t id)
{
    const int16_t index = GetButtonNumber(SBarButtons, id);
    ASSERT_GT(index, 0) << id;
    const Rect r = (*SBarButtons)[index].rect;
    ClickAt(window, Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)});
}

const std::vector<std::vector<std::string>>& QuarterCells()
{
    static const std::vector<std::vector<std::string>> cells = {
        {"", "North", "South", "West"}, {"Q1", "12", "9", "4"}, {"Q2", "15", "11", "7"}, {"Q3", "9", "14", "10"}};
    return cells;
}

namespace {

// GLib reads XDG_CONFIG_HOME once, the first time it is asked, and GTK makes its gtk-3.0 folder there
// whenever it likes for the rest of the run. Left to the first test, that would be inside the test's
// folder, made again after the test removed it; the process gives GLib a folder of its own instead,
// removed when the process ends. Each test's own home still holds the application's preferences.
void GiveTheToolkitItsOwnConfigHome()
{
    static const test_support::ScratchFolder folder("corvantine-desktop-app-toolkit");
    static const bool given = [] {
        const test_support::ScopedEnv home("XDG_CONFIG_HOME", folder.Path());
        g_get_user_config_dir();
        return true;
    }();
    (void)given;
}

}  // namespace

void DesktopApp::SetUp()
{
    GiveTheToolkitItsOwnConfigHome();
    DesktopTest::SetUp();
    if (IsSkipped())
        return;
    static const bool started = InitSystem(StartupScope::kWithoutUserState) == 1;
    ASSERT_TRUE(started) << StartupFailure();
    resources_ = OpenApplicationResFile();
    ASSERT_GT(resources_, 0);
    ASSERT_TRUE(InstallAppleEvents());
    savedPrefs_ = currentPrefs;
    currentPrefs = PrefsHandle();
    ASSERT_TRUE(OpenPrefs());
    ASSERT_EQ(InstallMenuBars(), noErr) << MenuBarFailure();
    ASSERT_EQ(InstallCommandHandlers(), noErr);
    // The tool palette floats over the windows that the tests compare with the screen: a test that uses
    // it opens it.
    CloseToolPalette();
    installed_ = true;
}

void DesktopAppBothWays::SetUp()
{
    DesktopApp::SetUp();
    if (!IsSkipped() && !HasFatalFailure())
        UseWindowManagement(GetParam());
}

void DesktopApp::TearDown()
{
    if (installed_) {
        // Closed through the window class, which asks nothing.
        for (DocWindow window = GetCurrentDocumentWindow(), last = 0; window && window != last;
             last = window, window = GetCurrentDocumentWindow())
            DataWindClass(kMsgClose, window, nullptr);
        if (gSharedDrawingWindow && IsValidWindowRef(gSharedDrawingWindow))
            DisposeWindow(gSharedDrawingWindow);
        gSharedDrawingWindow = 0;
        test_support::NotebookFixture::DisposeDocumentRegistry();
        for (AEEventID id : {kAEOpenApplication, kAEOpenDocuments, kAEPrintDocuments, kAEQuitApplication})
            AERemoveEventHandler(kCoreEventClass, id, nullptr, false);
        ClearMenuBar();
        DisposeHandle(currentPrefs);
        currentPrefs = savedPrefs_;
        notDone = true;
    }
    if (resources_ > 0)
        CloseResFile(resources_);
    DesktopTest::TearDown();
}

DocWindow DesktopApp::NewDocument(int16_t left, int16_t top, int16_t width, int16_t height)
{
    NoLoadDefault = 1;
    const int16_t made = NewItemDo(kNewCommand);
    NoLoadDefault = 0;
    const DocWindow window = made ? GetCurrentDocumentWindow() : 0;
    if (!window)
        return 0;
    MoveWindow(window, left, top, false);
    SizeWindow(window, width, height, true);
    // A sanitized program on a loaded machine can take many seconds to show a new window; one that never
    // shows as drawn (its size lost as the window manager took it in) fails.
    long differing = WaitForScreenToMatch(window);
    for (int wait = 0; differing != 0 && wait < 3; wait++)
        differing = WaitForScreenToMatch(window);
    if (differing)
        ADD_FAILURE() << "the new document's window shows as the toolbox draws it where it has it (" << differing
                      << " pixels differ)";
    return window;
}

bool ShowNewFullSizePage(DocWindow window)
{
    Handle notebook = GetNoteBookForQVWindow(window);
    if (MakeNewDrawingWindow(notebook, 0, kPageKindDrawing) != 1 ||
        DisplaySheet(window, NotebookHeader(notebook)->lastDrawingMade.id, -1) != 1)
        return false;
    ScaleWindow(window, 0x00010001);
    return true;
}

DocWindow DesktopApp::NewDocumentOnAPage(int16_t left, int16_t top, int16_t width, int16_t height)
{
    const DocWindow window = NewDocument(left, top, width, height);
    if (window && !ShowNewFullSizePage(window)) {
        ADD_FAILURE() << "no page made and shown";
        return 0;
    }
    // The page set to 100 % waits for its redraw: until the window's updates are drawn, the screen shows
    // the page erased as the zoom leaves it, and matches the window's dump all the same.
    if (!RunLoopUntil([&] { return !(**GetWindowState(window)).updateInterrupted && !WindowsNeedUpdate(); }, 10)) {
        ADD_FAILURE() << "the new page is never drawn";
        return 0;
    }
    if (const long differing = WaitForScreenToMatch(window)) {
        ADD_FAILURE() << "the new page shows as the toolbox draws it (" << differing << " pixels differ)";
        return 0;
    }
    return window;
}

DocWindow DesktopApp::OpenChartDocument(const char* type, const std::string& cells, int16_t left, int16_t top,
                                        int16_t width, int16_t height)
{
    const std::string text = folder_.Path("chart-cells.txt"), saved = folder_.Path("chart.qv7");
    std::ofstream(text) << cells;
    const std::string make = std::string(CORVANTINE_BINARY_DIR) + "/bin/corvantine --headless --chart " + type +
                             " --cells '" + text + "' --save '" + saved + "'";
    if (std::system(make.c_str()) != 0) {
        ADD_FAILURE() << make;
        return 0;
    }
    FileParamRec record{};
    Str255 name{};
    name[0] = uint8_t(std::min<size_t>(saved.size(), 255));
    std::memcpy(name + 1, saved.data(), name[0]);
    if (FSMakeFSSpec(0, 0, name, &record.spec) != noErr || !OpenItemDoEnd(&record))
        return 0;
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window)
        return 0;
    MoveWindow(window, left, top, false);
    SizeWindow(window, width, height, true);
    RunLoopUntil([&] { return !WindowsNeedUpdate(); }, 10);
    if (!IsDrawWindow(window))
        ClickStripButton(window, kPageViewButton);
    if (!RunLoopUntil([&] { return IsDrawWindow(window) && !WindowsNeedUpdate(); }, 10) || WaitForScreenToMatch(window))
        return 0;
    return window;
}

}  // namespace desktop_test

DialogDataHandle desktop_test::ShownDialog(int16_t id, bool drawn)
{
    WindowRef window = GetModalLoopWindow();
    if (!window || !IsWindowVisible(window))
        return nullptr;
    DialogDataHandle data = GetDialogData(window);
    if (!data || (**data).dialogID != id || (drawn && ScreenDifference(window) != 0))
        return nullptr;
    return data;
}
