// DesktopPictureMenuTest.cpp - the colour menu opened on the desktop by a real click on a button of a
// window: the menu shows on the screen, pixel for pixel, what it draws on the headless display (its
// golden), the current colour framed and the title across its top.
#include "tests/desktop/app/AppFixture.h"

#include "framework/dialogs/DialogItems.h"
#include "shell/GraphicsMenus.h"
#include "shell/MenuBar.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/controls/Controls.h"

#include <X11/keysym.h>

#include <chrono>
#include <thread>

namespace {

using namespace desktop_test;
using DesktopPictureMenu = DesktopApp;

// The screen's pixels in r (opaque).
render_support::Picture Screen(const XTestRect& r)
{
    render_support::Picture p;
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), r.x, r.y, r.width, r.height);
    if (!shot)
        return p;
    p.width = r.width;
    p.height = r.height;
    p.pixels.resize(size_t(r.width) * size_t(r.height));
    const int channels = gdk_pixbuf_get_n_channels(shot), stride = gdk_pixbuf_get_rowstride(shot);
    for (int y = 0; y < r.height; y++)
        for (int x = 0; x < r.width; x++) {
            const guchar* s = gdk_pixbuf_get_pixels(shot) + y * stride + x * channels;
            p.pixels[size_t(y) * size_t(r.width) + size_t(x)] = 0xFF000000u | uint32_t(s[0]) << 16 | uint32_t(s[1]) << 8 | s[2];
        }
    g_object_unref(shot);
    return p;
}

TEST_F(DesktopPictureMenu, TheColourMenuOpenedByAClickShowsItsGoldenOnTheScreen)
{
    const DocWindow document = NewDocument();   // the colours the menu paints are the document's
    ASSERT_TRUE(document);
    WindowRef window = 0;
    const Rect bounds = {200, 500, 300, 700};
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowStandardHandlerAttribute, &bounds, &window), noErr);
    ShowWindow(window);
    const Rect button = {20, 20, 40, 140};
    ControlRef popup = 0;
    // A button with the menu attached below it, as the tool palette's colour controls have.
    ASSERT_EQ(CreateBevelButtonControl(window, &button, CFSTR("Colour"), 1, kControlBehaviorPushbutton, nullptr, 0, 0,
                                       kControlBevelButtonMenuOnBottom, &popup),
              noErr);
    MenuRef colours = gColorMenu;
    ASSERT_TRUE(colours);
    ASSERT_EQ(SetControlData(popup, 0, kControlBevelButtonMenuHandleTag, sizeof colours, &colours), noErr);
    ASSERT_EQ(WaitForScreenToMatch(window), 0);
    ColorMenuTitle = 14;
    CurrentColor = 7;

    const Point centre = Global(window, Point{30, 80});
    std::vector<XTestRect> shown;
    render_support::Picture onScreen;
    bool closed = false;
    std::thread hand([&] {
        XTestClick(centre.h, centre.v);
        for (int wait = 0; wait < 100 && shown.empty(); wait++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            shown = XTestPopupWindows();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(400));   // drawn and presented
        if (!shown.empty())
            onScreen = Screen(shown[0]);
        XTestTap(XK_Escape);
        for (int wait = 0; wait < 100 && !closed; wait++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            closed = XTestPopupWindows().empty();
        }
    });
    RunLoopUntil([&] { return closed; }, 10);
    hand.join();
    ColorMenuTitle = 0;
    CurrentColor = kSpentMenuMark;
    ASSERT_EQ(shown.size(), 1u) << "one menu opened";
    EXPECT_EQ(shown[0].width, 176);
    EXPECT_EQ(shown[0].height, 274);
    const render_support::GoldenResult golden =
        render_support::CompareWithGolden(onScreen, "tests/shell/golden/colour-menu.png", {0, 0});
    EXPECT_TRUE(golden.matches) << golden.message;
    DisposeControl(popup);
    DisposeWindow(window);
}

}  // namespace
