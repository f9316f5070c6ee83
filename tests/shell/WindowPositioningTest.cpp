// WindowPositioningTest.cpp - the screens points, rectangles and windows lie on, and their areas for window
// placement, over two headless screens side by side.
#include "shell/WindowPositioning.h"

#include "tests/support/WindowFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

namespace {

using test_support::WindowFixture;

// Two headless screens stand in for real ones during each test. SetUp must install them before it
// asks for devices, and TearDown takes them away again so that later tests do not inherit them.
class TwoScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Rectangles read top, left, bottom, right: the main screen is 800 wide and 600 high, the
        // second 1024 by 768 starting at horizontal 800.
        const ScreenDeviceRec screens[] = {{{0, 0, 600, 800}, 32, false, 22}, {{0, 800, 768, 1824}, 32, false, 0}};
        ASSERT_EQ(HeadlessSetScreens(screens, 2), noErr);
        main_ = GetMainDevice();
        second_ = GetNextDevice(main_);
        ASSERT_TRUE(second_);
    }
    void TearDown() override { HeadlessResetScreens(); }
    GDHandle main_ = nullptr, second_ = nullptr;
};

TEST_F(TwoScreens, PointsRectanglesAndWindowsGoByTheirTopLeftCorner)
{
    // Points are vertical first: {100, 900} lies past the edge at 800, while {700, 100} is below
    // 600.
    EXPECT_EQ(GetDeviceForPoint(Point{100, 100}), main_);
    EXPECT_EQ(GetDeviceForPoint(Point{100, 900}), second_);
    EXPECT_EQ(GetDeviceForPoint(Point{700, 100}), nullptr) << "below the main screen: no screen";
    const Rect across = {100, 700, 300, 1200};   // mostly on the second screen, its corner on the main one
    EXPECT_EQ(GetDeviceForRect(&across), main_);
    EXPECT_EQ(GetDeviceForRect(nullptr), nullptr);
    WindowFixture window(0, Rect{100, 900, 200, 1000});
    EXPECT_EQ(GetDeviceForWindow(window.window), second_);
    EXPECT_EQ(GetDeviceForWindow(0), nullptr);

    Rect available{};
    GetAvailableWindowPositioningBounds(second_, &available);
    const Rect zoom = GetMaxZoomRectForWindow(window.window);
    EXPECT_TRUE(EqualRect(&zoom, &available));
    // The corner at vertical 700 is on no screen, so the area is empty. A null device, by
    // contrast, means the main screen.
    const Rect offScreen = {700, 100, 800, 200};
    const Rect none = GetMaxZoomRectForRect(&offScreen);
    EXPECT_TRUE(EmptyRect(&none));
    const Rect mainZoom = GetMaxZoomRectForDevice(nullptr);
    EXPECT_EQ(mainZoom.top, 22) << "the main screen below its menu bar";

    QVGetAvailableWindowPositioningBounds(nullptr, window.window, &available);
    const Rect secondArea = GetMaxZoomRectForDevice(second_);
    EXPECT_TRUE(EqualRect(&available, &secondArea)) << "a window's own screen";
    const Rect small = {50, 50, 60, 60};
    QVGetAvailableWindowPositioningBoundsForRect(&small, &available);
    EXPECT_TRUE(EqualRect(&available, &mainZoom)) << "no palette: nothing kept free";
}

TEST_F(TwoScreens, AdjustingPositionsNeedsACurrentDocumentWindow)
{
    // The test opens no window, so there is nothing to adjust and the answer is 0.
    EXPECT_EQ(adjustWindowPostions(), 0);
}

}  // namespace
