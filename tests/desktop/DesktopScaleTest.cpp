// DesktopScaleTest.cpp - the desktop at display scale 2 (a HiDPI screen, GDK_SCALE=2): the toolbox works
// in logical pixels, its screens are the logical work area, a window shows each pixel of its dump as a
// 2 x 2 block of device pixels, and a real click lands on the control the toolbox put there.
//
// GTK reads its scale once per process, so the test runs itself again in a process of its own at scale 2,
// whose desktop (Xvfb) is its own too.
#include "tests/desktop/DesktopFixture.h"
#include "tests/desktop/XTestInput.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/display/WindowPixels.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace desktop_test;

constexpr int kScale = 2;

// Device pixels of the window's structure on the screen that differ from its dump, each dump pixel taken
// as a kScale x kScale block; -1 when the screen cannot be read at that scale.
long ScaledScreenDifference(WindowRef window)
{
    Rect s{};
    if (GetWindowBounds(window, kWindowStructureRgn, &s) != noErr)
        return -1;
    const int width = s.right - s.left, height = s.bottom - s.top;
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), s.left, s.top, width, height);
    if (!shot)
        return -1;
    if (gdk_pixbuf_get_width(shot) != width * kScale || gdk_pixbuf_get_height(shot) != height * kScale) {
        g_object_unref(shot);
        return -1;
    }
    cairo_surface_t* dump = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(dump);
    DisplayPaintWindow(cr, window);
    cairo_destroy(cr);
    cairo_surface_flush(dump);
    const guchar* pixels = gdk_pixbuf_get_pixels(shot);
    const int channels = gdk_pixbuf_get_n_channels(shot), stride = gdk_pixbuf_get_rowstride(shot);
    const unsigned char* data = cairo_image_surface_get_data(dump);
    const int dumpStride = cairo_image_surface_get_stride(dump);
    long differing = 0;
    for (int y = 0; y < height * kScale; y++) {
        for (int x = 0; x < width * kScale; x++) {
            const guchar* p = pixels + y * stride + x * channels;
            const uint32_t d = *reinterpret_cast<const uint32_t*>(data + (y / kScale) * dumpStride + (x / kScale) * 4);
            differing += p[0] != ((d >> 16) & 0xFF) || p[1] != ((d >> 8) & 0xFF) || p[2] != (d & 0xFF);
        }
    }
    cairo_surface_destroy(dump);
    g_object_unref(shot);
    return differing;
}

OSStatus RecordCommand(EventHandlerCallRef, EventRef event, void* userData)
{
    HICommand command{};
    if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr,
                          &command) != noErr)
        return eventNotHandledErr;
    static_cast<std::vector<uint32_t>*>(userData)->push_back(command.commandID);
    return noErr;
}

using DesktopScale = DesktopTest;

TEST_F(DesktopScale, AtScaleTwoAWindowShowsItsDumpInBlocksOfFourAndARealClickPressesItsButton)
{
    const char* scale = std::getenv("GDK_SCALE");
    if (!scale || std::string(scale) != "2") {
        // Again, alone, in a process at scale 2.
        gchar* link = g_file_read_link("/proc/self/exe", nullptr);
        ASSERT_NE(link, nullptr);
        const std::string self = link;
        g_free(link);
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
        GSubprocessLauncher* launcher = g_subprocess_launcher_new(GSubprocessFlags(G_SUBPROCESS_FLAGS_STDOUT_PIPE
                                                                                   | G_SUBPROCESS_FLAGS_STDERR_MERGE));
        g_subprocess_launcher_setenv(launcher, "GDK_SCALE", "2", TRUE);
        GError* error = nullptr;
        GSubprocess* child = g_subprocess_launcher_spawn(launcher, &error, self.c_str(), filter.c_str(), nullptr);
        g_object_unref(launcher);
        ASSERT_NE(child, nullptr) << error->message;
        gchar* out = nullptr;
        ASSERT_TRUE(g_subprocess_communicate_utf8(child, nullptr, nullptr, &out, nullptr, nullptr));
        EXPECT_TRUE(g_subprocess_get_if_exited(child) && g_subprocess_get_exit_status(child) == 0) << out;
        const std::string output = out ? out : "";
        EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << "ran, not skipped:\n" << output;
        g_free(out);
        g_object_unref(child);
        return;
    }

    // The X screen is 1280 x 800 device pixels: 640 x 400 logical ones.
    ScreenDeviceRec screens[4];
    ASSERT_GE(DisplayGetScreens(screens, 4), 1);
    EXPECT_EQ(screens[0].bounds.right - screens[0].bounds.left, 640);
    EXPECT_EQ(screens[0].bounds.bottom - screens[0].bounds.top, 400);

    WindowRef window = 0;
    const Rect bounds = {100, 120, 220, 360};
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowStandardHandlerAttribute, &bounds, &window), noErr);
    SetWindowTitleWithCFString(window, CFSTR("Scale two"));
    ControlRef button = 0;
    const Rect buttonBox = {30, 40, 52, 140};
    ASSERT_EQ(CreatePushButtonControl(window, &buttonBox, CFSTR("Press"), &button), noErr);
    SetControlCommandID(button, FOUR_CHAR_CODE("prss"));
    std::vector<uint32_t> commands;
    const EventTypeSpec spec = {kEventClassCommand, kEventCommandProcess};
    InstallWindowEventHandler(window, RecordCommand, 1, &spec, &commands, nullptr);
    ShowWindow(window);
    long differing = -1;
    EXPECT_TRUE(RunLoopUntil([&] { return (differing = ScaledScreenDifference(window)) == 0; })) << differing;

    // The button's centre, in the X server's device pixels.
    Point centre = {int16_t((buttonBox.top + buttonBox.bottom) / 2), int16_t((buttonBox.left + buttonBox.right) / 2)};
    WindowLocalToGlobal(window, &centre);
    XTestClick(centre.h * kScale, centre.v * kScale);
    EXPECT_TRUE(RunLoopUntil([&] { return !commands.empty(); }));
    EXPECT_EQ(commands, std::vector<uint32_t>{FOUR_CHAR_CODE("prss")});
    DisposeWindow(window);
}

}  // namespace
