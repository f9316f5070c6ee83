// HeadlessDisplayTest.cpp - the headless backend's screens, window bookkeeping, pixel reads and PNG dumps.
#include "toolbox/display/headless/HeadlessDisplay.h"

#include "toolbox/windows/Windows.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

TEST(HeadlessDisplay, ScreensArePerTestWithTheMenuBarHeight)
{
    Rect r;
    // Nothing has set any screens yet, so these are the backend's defaults: one screen of 1920 by
    // 1080 with a 22-pixel menu bar.
    GetDeviceRect(GetMainDevice(), &r);
    EXPECT_EQ(r.right, 1920);
    EXPECT_EQ(r.bottom, 1080);
    EXPECT_EQ(GetMBarHeight(), 22);

    // Bounds run top, left, bottom, right, so the first screen is 800 wide and 600 high. The
    // second starts at column 800, where the first ends, and is 1824 - 800 = 1024 wide.
    const ScreenDeviceRec two[] = {{{0, 0, 600, 800}, 32, false, 20}, {{0, 800, 768, 1824}, 32, false, 0}};
    ASSERT_EQ(HeadlessSetScreens(two, 2), noErr);
    GetDeviceRect(GetMainDevice(), &r);
    EXPECT_EQ(r.right, 800);
    EXPECT_EQ(GetMBarHeight(), 20);
    ASSERT_NE(GetNextDevice(GetMainDevice()), nullptr);

    const ScreenDeviceRec bad = {{0, 0, 0, 0}, 32, false, 22};
    EXPECT_EQ(HeadlessSetScreens(&bad, 1), paramErr);
    EXPECT_EQ(GetMBarHeight(), 20) << "a refused list changes nothing";

    // A test's own device list is replaced by the backend's when the screens are reported changed.
    const ScreenDeviceRec one = {{0, 0, 100, 100}, 32, false, 0};
    QDSetScreenDevices(&one, 1);
    DisplayInputRec changed;
    changed.kind = DisplayInputKind::ScreensChanged;
    // The backend's two screens are back in force after this call, yet the result is
    // eventNotHandledErr, so callers cannot read that value as "nothing happened".
    EXPECT_EQ(DispatchDisplayInput(changed), eventNotHandledErr);
    GetDeviceRect(GetMainDevice(), &r);
    EXPECT_EQ(r.right, 800);
    HeadlessResetScreens();
    EXPECT_EQ(GetMBarHeight(), 22);
}

TEST(HeadlessDisplay, KeepsWhatEachWindowWasToldInOrder)
{
    const Rect bounds = {100, 100, 200, 300};
    WindowRef a = 0, b = 0;
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &bounds, &a), noErr);
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &bounds, &b), noErr);
    DisplayOrderWindow(a, 0);
    // The second argument is the window to go behind, and 0 means the front. This puts b just
    // behind a.
    DisplayOrderWindow(b, a);
    DisplaySetWindowTitle(b, "Second \xE2\x80\xA2");
    const Rect moved = {120, 140, 220, 340};
    DisplaySetWindowBounds(b, &moved);
    DisplaySetWindowModality(b, DisplayModality::Window, a);
    // A window is passed here too, but application modality does not make it a parent, which is
    // why a's parent is expected to be 0.
    DisplaySetWindowModality(a, DisplayModality::Application, b);

    std::vector<HeadlessWindowInfo> list;
    // The list covers all the backend's windows, front to back. Keeping only these two leaves
    // their relative order intact.
    for (const HeadlessWindowInfo& w : HeadlessWindowList())
        if (w.window == a || w.window == b)
            list.push_back(w);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].window, a);
    EXPECT_EQ(list[1].window, b);
    EXPECT_EQ(list[1].title, "Second \xE2\x80\xA2");
    EXPECT_EQ(list[1].bounds.left, 140);
    EXPECT_EQ(list[1].parent, a);
    EXPECT_EQ(list[0].parent, 0u) << "only a sheet has a parent";
    DisplayOrderWindow(b, 0);
    EXPECT_EQ(HeadlessWindowList().front().window, b);

    Rect extents;
    EXPECT_FALSE(DisplayGetFrameExtents(a, &extents)) << "the toolbox draws the frames here";
    DisposeWindow(a);
    DisposeWindow(b);
}

TEST(HeadlessDisplay, ReadsPixelsAndWritesPNGs)
{
    const Rect bounds = {100, 100, 140, 160};
    WindowRef w = 0;
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &bounds, &w), noErr);
    {
        // The inner scope limits the port switch to the drawing.
        WindowPortSwitch use(GetWindowPort(w));
        const RGBColor red = {0xFFFF, 0, 0};
        RGBForeColor(&red);
        // Covers rows 10 to 19 and columns 20 to 29. The pixel read below takes h before v, so
        // (25, 15) falls inside.
        const Rect r = {10, 20, 20, 30};
        PaintRect(&r);
    }
    RGBColor c{};
    ASSERT_TRUE(HeadlessReadPixel(w, 25, 15, &c));
    EXPECT_EQ(c.red, 0xFFFF);
    EXPECT_EQ(c.green, 0);
    // The content is 160 - 100 = 60 wide, so columns run from 0 to 59 and 60 is the first one
    // outside.
    EXPECT_FALSE(HeadlessReadPixel(w, 60, 0, &c)) << "outside the port";

    // The process id keeps test processes running side by side from writing the same file.
    const std::string path = (std::filesystem::temp_directory_path() / ("headless-" + std::to_string(getpid()) + ".png")).string();
    ASSERT_EQ(HeadlessWritePNG(w, path.c_str()), noErr);
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 60);
    EXPECT_EQ(cairo_image_surface_get_height(png), 40);
    // Rows are found by the stride, in bytes, because cairo may pad them. Each pixel is a 32-bit
    // word with red, green and blue in its low 24 bits, so the mask below drops the top byte.
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(png) +
                                                        15 * cairo_image_surface_get_stride(png));
    EXPECT_EQ(row[25] & 0xFFFFFF, 0xFF0000u);
    // Column 5 lies left of the painted square and shows the white background.
    EXPECT_EQ(row[5] & 0xFFFFFF, 0xFFFFFFu);
    cairo_surface_destroy(png);
    std::remove(path.c_str());
    EXPECT_EQ(HeadlessWritePNG(0x7FFE, path.c_str()), errInvalidWindowRef);
    DisposeWindow(w);
}
