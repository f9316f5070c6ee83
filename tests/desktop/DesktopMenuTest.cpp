// DesktopMenuTest.cpp - the menu bar on the desktop: the strip above a document window shows the bar as
// the toolbox drew it, and a real press on a title, a drag down the menu (which opens under the strip)
// and a release on an item choose that item.
#include "tests/desktop/DesktopFixture.h"
#include "tests/desktop/XTestInput.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/display/WindowPixels.h"
#include "toolbox/menus/Menus.h"

#include <gtk/gtk.h>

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

}  // namespace
