// DesktopMenuTest.cpp - the menu bar on the desktop: the strip above a document window shows the bar as
// the toolbox drew it, and a real press on a title, a drag down the menu (which opens under the strip)
// and a release on an item choose that item. A click (press and release) on a title, or on a pop-up
// button, leaves the menu open; the next click chooses an item, or a click outside or Escape closes it.
#include "tests/desktop/DesktopFixture.h"
#include "tests/desktop/XTestInput.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/display/WindowPixels.h"
#include "toolbox/menus/Menus.h"

#include <gtk/gtk.h>

#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace desktop_test;

OSStatus RecordCommand(EventHandlerCallRef, EventRef event, void* userData)
{
    HICommand command{};
    if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr,
                          &command) != noErr)
        return eventNotHandledErr;
    static_cast<std::vector<uint32_t>*>(userData)->push_back(command.commandID);
    return noErr;
}

// Where the pop-up windows were when the pointer first reached an item of an open menu; the hand waits
// for that before it lets go.
std::atomic<bool> gItemReached{false};
OSStatus RecordPopups(EventHandlerCallRef, EventRef, void* userData)
{
    auto* seen = static_cast<std::vector<XTestRect>*>(userData);
    if (seen->empty())
        *seen = XTestPopupWindows();
    gItemReached = true;
    return eventNotHandledErr;
}

constexpr MenuID kFileID = 300, kToolsID = 301;

// From the hand's thread: waits (at most 5 s) until as many pop-up windows show as wanted; false if not.
bool PopupsBecome(size_t wanted)
{
    for (int wait = 0; wait < 100; wait++) {
        if (XTestPopupWindows().size() == wanted)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// A real click, as a person's: a move there, a press, a short rest, the release.
void Click(int x, int y)
{
    XTestMove(x, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    XTestButton(1, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    XTestButton(1, false);
}

class DesktopMenus : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(CreateNewMenu(kFileID, 0, &file), noErr);
        SetMenuTitleWithCFString(file, CFSTR("File"));
        AppendMenuItemTextWithCFString(file, CFSTR("Open"), 0, FOUR_CHAR_CODE("open"), nullptr);
        ASSERT_EQ(CreateNewMenu(kToolsID, 0, &tools), noErr);
        SetMenuTitleWithCFString(tools, CFSTR("Tools"));
        AppendMenuItemTextWithCFString(tools, CFSTR("Sharpen the pencil"), 0, FOUR_CHAR_CODE("tool"), nullptr);
        InsertMenu(file, 0);
        InsertMenu(tools, 0);
        DrawMenuBar();
        const EventTypeSpec spec = {kEventClassCommand, kEventCommandProcess};
        InstallApplicationEventHandler(RecordCommand, 1, &spec, &commands, &handler);
        const EventTypeSpec target = {kEventClassMenu, kEventMenuTargetItem};
        InstallApplicationEventHandler(RecordPopups, 1, &target, &popups, &popupHandler);
        const Rect bounds = {200, 100, 400, 500};
        ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowStandardHandlerAttribute, &bounds, &window), noErr);
        ShowWindow(window);
    }
    void TearDown() override
    {
        if (window)
            DisposeWindow(window);
        if (handler)
            RemoveEventHandler(handler);
        if (popupHandler)
            RemoveEventHandler(popupHandler);
        ClearMenuBar();
        if (file)
            DisposeMenu(file);
        if (tools)
            DisposeMenu(tools);
        DesktopTest::TearDown();
    }

    // Pixels of the strip above the window that differ from the bar's image.
    long StripDifference()
    {
        Rect s{};
        GetWindowBounds(window, kWindowStructureRgn, &s);
        const int height = GetMBarHeight(), width = s.right - s.left;
        GdkPixbuf* shot =
            gdk_pixbuf_get_from_window(gdk_get_default_root_window(), s.left, s.top - height, width, height);
        Rect barBounds{};
        cairo_surface_t* bar = DisplayPortImage(MenuBarImage(), &barBounds);
        if (!shot || !bar)
            return -1;
        long differing = 0;
        const unsigned char* data = cairo_image_surface_get_data(bar);
        const int stride = cairo_image_surface_get_stride(bar);
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) {
                const guchar* p = gdk_pixbuf_get_pixels(shot) + y * gdk_pixbuf_get_rowstride(shot) +
                                  x * gdk_pixbuf_get_n_channels(shot);
                const uint32_t d = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
                differing += p[0] != ((d >> 16) & 0xFF) || p[1] != ((d >> 8) & 0xFF) || p[2] != (d & 0xFF);
            }
        cairo_surface_destroy(bar);
        g_object_unref(shot);
        return differing;
    }

    MenuRef file = 0, tools = 0;
    WindowRef window = 0;
    EventHandlerRef handler = nullptr, popupHandler = nullptr;
    std::vector<uint32_t> commands;
    std::vector<XTestRect> popups;
};

TEST_F(DesktopMenus, StripShowsTheBarAndARealPressDragAndReleaseChoosesAnItem)
{
    ASSERT_EQ(WaitForScreenToMatch(window), 0);
    long differing = -1;
    EXPECT_TRUE(RunLoopUntil([&] { return (differing = StripDifference()) == 0; })) << differing;

    Rect title{}, structure{};
    ASSERT_TRUE(GetMenuTitleRect(kToolsID, &title));
    GetWindowBounds(window, kWindowStructureRgn, &structure);
    CalcMenuSize(tools);
    const int stripTop = structure.top - GetMBarHeight();
    const int pressX = structure.left + title.left + 6, pressY = stripTop + GetMBarHeight() / 2;
    // The menu opens under the strip: its only item lies half the menu's height below the strip.
    const int itemY = stripTop + GetMBarHeight() + GetMenuHeight(tools) / 2;
    gItemReached = false;
    std::thread hand([&] {
        XTestMove(pressX, pressY);
        XTestButton(1, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        for (int step = 1; step <= 4; step++) {
            XTestMove(pressX + 4 * step, pressY + (itemY - pressY) * step / 4);
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
        for (int wait = 0; wait < 200 && !gItemReached; wait++)   // at most 10 s on a loaded machine
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        XTestButton(1, false);
    });
    const bool chosen = RunLoopUntil([&] { return !commands.empty(); });
    hand.join();
    EXPECT_TRUE(chosen);
    EXPECT_EQ(commands, std::vector<uint32_t>{FOUR_CHAR_CODE("tool")});
    ASSERT_EQ(popups.size(), 1u) << "the open menu";
    EXPECT_EQ(popups[0].x, structure.left + title.left) << "under its title in the strip";
    EXPECT_EQ(popups[0].y, stripTop + GetMBarHeight()) << "just below the strip";
}

// Where the Tools title is in the strip, and its item in the menu that opens under the strip.
struct ToolsPlace {
    int titleX, titleY, itemX, itemY;
};

TEST_F(DesktopMenus, AClickOnATitleLeavesItsMenuOpenAndAClickOnAnItemChoosesIt)
{
    ASSERT_EQ(WaitForScreenToMatch(window), 0);
    Rect title{}, structure{};
    ASSERT_TRUE(GetMenuTitleRect(kToolsID, &title));
    GetWindowBounds(window, kWindowStructureRgn, &structure);
    CalcMenuSize(tools);
    const int stripTop = structure.top - GetMBarHeight();
    const ToolsPlace at = {structure.left + title.left + 6, stripTop + GetMBarHeight() / 2,
                           structure.left + title.left + 10, stripTop + GetMBarHeight() + GetMenuHeight(tools) / 2};
    // Each case: a click on the title, then what the hand does with the menu open, and the command it gives.
    struct Case {
        const char* what;
        std::function<void()> then;
        std::vector<uint32_t> commands;
    };
    const Case cases[] = {
        {"a click on the item chooses it", [&] { Click(at.itemX, at.itemY); }, {FOUR_CHAR_CODE("tool")}},
        {"a click outside the menus closes them", [&] { Click(structure.left + 300, structure.top + 150); }, {}},
        {"Escape closes them", [&] { XTestTap(XK_Escape); }, {}},
        {"a click on the open menu's title closes it", [&] { Click(at.titleX, at.titleY); }, {}},
    };
    for (const Case& c : cases) {
        commands.clear();
        bool stayedOpen = false, closed = false;
        std::thread hand([&] {
            Click(at.titleX, at.titleY);
            stayedOpen = PopupsBecome(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(400));   // well past a click's time
            stayedOpen = stayedOpen && XTestPopupWindows().size() == 1;
            c.then();
            closed = PopupsBecome(0);
            if (!closed)
                XTestTap(XK_Escape);   // a menu that stays open is closed, so that the loop ends
        });
        RunLoopUntil([&] { return closed || !commands.empty(); }, 8);
        hand.join();
        RunLoopFor(0.1);
        EXPECT_TRUE(stayedOpen) << c.what << ": the menu stays open after the click that opened it";
        EXPECT_TRUE(closed) << c.what << ": the menu closes";
        EXPECT_EQ(commands, c.commands) << c.what;
    }
}

TEST_F(DesktopMenus, APopUpButtonsMenuStaysOpenAfterAClickAndTheNextClickChooses)
{
    const Rect bounds = {20, 20, 40, 160};
    ControlRef popup = 0;
    ASSERT_EQ(CreatePopupButtonControl(window, &bounds, CFSTR("Colour"), &popup), noErr);
    for (CFStringRef item : {CFSTR("Red"), CFSTR("Green"), CFSTR("Blue")})
        AppendMenuItemTextWithCFString(GetControlPopupMenuHandle(popup), item, 0, 0, nullptr);
    SetControl32BitMaximum(popup, 3);
    SetControl32BitValue(popup, 1);
    ASSERT_EQ(WaitForScreenToMatch(window), 0);
    Point centre = {30, 90};
    WindowLocalToGlobal(window, &centre);
    bool stayedOpen = false, closed = false;
    std::vector<XTestRect> open;
    std::thread hand([&] {
        Click(centre.h, centre.v);
        stayedOpen = PopupsBecome(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        open = XTestPopupWindows();
        stayedOpen = stayedOpen && open.size() == 1;
        if (stayedOpen)   // the third item, a third of the way up from the menu's bottom
            Click(open[0].x + open[0].width / 2, open[0].y + open[0].height * 5 / 6);
        closed = PopupsBecome(0);
        if (!closed)
            XTestTap(XK_Escape);
    });
    RunLoopUntil([&] { return closed; }, 8);
    hand.join();
    EXPECT_TRUE(stayedOpen) << "the pop-up's menu stays open after the click that opened it";
    EXPECT_TRUE(closed);
    EXPECT_EQ(GetControl32BitValue(popup), 3) << "the click on Blue chose it";
    DisposeControl(popup);
}

// A pop-up button in a modal window (a dialog's), as a person uses it: a click opens its menu and a click on an
// item chooses it; a click outside, or Escape, closes the menu and leaves the choice as it was; a press, a drag
// through the items and the release chooses the item let go on.
// With a window manager and without: a dialog's modality is the window manager's business too.
class DesktopModalPopUps : public DesktopMenus, public ::testing::WithParamInterface<WindowManagement> {};
INSTANTIATE_TEST_SUITE_P(, DesktopModalPopUps, BothWindowManagements(), WindowManagementName);

TEST_P(DesktopModalPopUps, APopUpInAModalWindowTakesClicksOutsideClicksEscapeAndDrags)
{
    UseWindowManagement(GetParam());
    if (IsSkipped())
        return;
    const Rect dialogBounds = {160, 140, 300, 440};
    WindowRef dialog = 0;
    ASSERT_EQ(CreateNewWindow(kMovableModalWindowClass, 0, &dialogBounds, &dialog), noErr);
    ShowWindow(dialog);
    SelectWindow(dialog);
    const Rect bounds = {20, 20, 40, 160};
    ControlRef popup = 0;
    ASSERT_EQ(CreatePopupButtonControl(dialog, &bounds, CFSTR("Colour"), &popup), noErr);
    for (CFStringRef item : {CFSTR("Red"), CFSTR("Green"), CFSTR("Blue")})
        AppendMenuItemTextWithCFString(GetControlPopupMenuHandle(popup), item, 0, 0, nullptr);
    SetControl32BitMaximum(popup, 3);
    SetControl32BitValue(popup, 1);
    ASSERT_EQ(WaitForScreenToMatch(dialog), 0);
    Point centre = {30, 90};
    WindowLocalToGlobal(dialog, &centre);
    // The screen point of item (1 to 3) of the open menu.
    const auto itemPoint = [](const XTestRect& menu, int item) {
        return std::pair<int, int>{menu.x + menu.width / 2, menu.y + menu.height * (2 * item - 1) / 6};
    };
    enum Way { kClickItem, kClickOutside, kEscape, kDrag };
    struct Case {
        Way way;
        int item;       // the item the hand goes to
        int32_t want;   // the pop-up's value afterwards
        const char* what;
    };
    const Case cases[] = {
        {kClickItem, 3, 3, "a click on Blue chooses it"},
        {kClickOutside, 1, 3, "a click outside closes the menu unchanged"},
        {kEscape, 2, 3, "Escape closes the menu unchanged"},
        {kDrag, 2, 2, "a drag through the items chooses the one let go on"},
        {kClickItem, 1, 1, "a click on Red chooses it"},
    };
    for (const Case& c : cases) {
        bool opened = false, closed = false;
        std::thread hand([&] {
            std::vector<XTestRect> open;
            if (c.way == kDrag) {
                XTestMove(centre.h, centre.v);
                XTestButton(1, true);
                opened = PopupsBecome(1);
                if (opened) {
                    open = XTestPopupWindows();
                    for (int item = 1; item <= 3; item++) {   // down through every item, then up to the one wanted
                        const auto [x, y] = itemPoint(open[0], item);
                        XTestMove(x, y);
                        std::this_thread::sleep_for(std::chrono::milliseconds(80));
                    }
                    const auto [x, y] = itemPoint(open[0], c.item);
                    XTestMove(x, y);
                    std::this_thread::sleep_for(std::chrono::milliseconds(150));
                }
                XTestButton(1, false);
            } else {
                Click(centre.h, centre.v);
                opened = PopupsBecome(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                open = XTestPopupWindows();
                opened = opened && open.size() == 1;
                if (opened && c.way == kClickItem) {
                    const auto [x, y] = itemPoint(open[0], c.item);
                    Click(x, y);
                } else if (opened && c.way == kClickOutside) {
                    Click(open[0].x + open[0].width + 40, open[0].y + open[0].height + 30);
                } else if (opened) {
                    XTestTap(XK_Escape);
                }
            }
            closed = PopupsBecome(0);
            if (!closed)
                XTestTap(XK_Escape);
        });
        RunLoopUntil([&] { return closed; }, 8);
        hand.join();
        EXPECT_TRUE(opened) << c.what;
        EXPECT_TRUE(closed) << c.what;
        EXPECT_EQ(GetControl32BitValue(popup), c.want) << c.what;
        RunLoopFor(0.3);
    }
    DisposeControl(popup);
    DisposeWindow(dialog);
}

}  // namespace
