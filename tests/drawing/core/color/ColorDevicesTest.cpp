// ColorDevicesTest.cpp - the screen under a point and under a window, the window's pixel depth, the
// palette upkeep of 8-bit indexed screens and the display profiles.
#include "drawing/core/color/ColorEntries.h"

#include "drawing/editor/EditorState.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include "toolbox/windows/Windows.h"

#include <gtest/gtest.h>

namespace {

const ScreenDeviceRec kThreeScreens[] = {
    {{0, 0, 1080, 1920}, 32, false},      // main
    {{0, 1920, 1200, 3840}, 8, true},     // to the right, indexed
    {{-768, -1024, 0, 0}, 16, false},     // above and to the left
};

class ColorDevices : public ::testing::Test {
protected:
    test_support::WindowFixture window;
    void SetUp() override
    {
        savedPalette = ThePalette;
        savedInit = initColorTable;
        ThePalette = nullptr;
        initColorTable = nullptr;
        PixelDepth = 1;
        ColorEditorInFront = 0;
        GetPort(&savedPort);
    }
    void TearDown() override
    {
        SetPort(savedPort);
        SetPalette(window.window, nullptr, false);
        if (ThePalette)
            DisposePalette(ThePalette);
        DeleteHandle(initColorTable);
        ThePalette = savedPalette;
        initColorTable = savedInit;
        PixelDepth = 1;
        ColorEditorInFront = 0;
        QDResetScreenDevices();
    }
    // Moves the window's content to a global rectangle, and makes its port current.
    void PlaceWindow(Rect global)
    {
        ASSERT_EQ(SetWindowBounds(window.window, kWindowContentRgn, &global), noErr);
        SetPortWindowPort(window.window);
    }
    GrafPtr savedPort = nullptr;
    PaletteHandle savedPalette;
    CTabHandle savedInit;
};

int DeviceIndex(GDHandle gd)
{
    int i = 0;
    for (GDHandle d = GetDeviceList(); d; d = GetNextDevice(d), ++i)
        if (d == gd)
            return i;
    return -1;
}

TEST_F(ColorDevices, CurrentDeviceIsTheScreenHoldingThePoint)
{
    ASSERT_EQ(QDSetScreenDevices(kThreeScreens, 3), noErr);
    struct Case { Point pt; int device; const char* why; };
    const Case cases[] = {
        {{500, 100}, 0, "inside the main screen"},
        {{500, 1919}, 0, "last column of the main screen"},
        {{500, 1920}, 1, "a rectangle's right edge belongs to the next screen"},
        {{1100, 2000}, 1, "below the main screen, on the taller right one"},
        {{-1, -1}, 2, "just above and left of the origin"},
        {{1100, 100}, -1, "below the main screen: no screen"},
        {{-800, 0}, -1, "above every screen"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceIndex(GetCurrentDevice(c.pt)), c.device) << c.why;
}

TEST_F(ColorDevices, WindowDeviceAndDepthFollowItsPlace)
{
    ASSERT_EQ(QDSetScreenDevices(kThreeScreens, 3), noErr);
    EXPECT_EQ(GetMyDevice(0), nullptr);   // no window, no port

    PlaceWindow({100, 2000, 300, 2300});
    EXPECT_EQ(DeviceIndex(GetMyDevice(window.window)), 1);
    EXPECT_EQ(GetPixelDepth(window.window), 8);

    // Straddling: the centre lies on the right screen, the top-left corner on the main one.
    PlaceWindow({100, 1800, 300, 2200});
    EXPECT_EQ(DeviceIndex(GetMyDevice(window.window)), 1);
    EXPECT_EQ(GetPixelDepth(window.window), 32);

    // Top-left corner on no screen: the main device's depth.
    PlaceWindow({1100, 100, 1150, 200});
    EXPECT_EQ(GetMyDevice(window.window), nullptr);
    EXPECT_EQ(GetPixelDepth(window.window), 32);

    PlaceWindow({-500, -500, -400, -300});
    EXPECT_EQ(GetPixelDepth(window.window), 16);
}

// A toolbox window's port keeps only the window's pixels; its place on the screen still decides the device.
TEST_F(ColorDevices, ToolboxWindowDeviceFollowsItsBounds)
{
    ASSERT_EQ(QDSetScreenDevices(kThreeScreens, 3), noErr);
    const Rect onRight = {100, 2000, 300, 2300};
    WindowRef window = 0;
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &onRight, &window), noErr);
    SetPortWindowPort(window);   // callers draw in the window: its port is current
    EXPECT_EQ(DeviceIndex(GetMyDevice(window)), 1);
    EXPECT_EQ(GetPixelDepth(window), 8);
    const Rect onMain = {100, 100, 300, 400};
    ASSERT_EQ(SetWindowBounds(window, kWindowContentRgn, &onMain), noErr);
    EXPECT_EQ(DeviceIndex(GetMyDevice(window)), 0);
    EXPECT_EQ(GetPixelDepth(window), 32);
    DisposeWindow(window);
}

class IndexedScreen : public ColorDevices {
protected:
    void SetUp() override
    {
        ColorDevices::SetUp();
        const ScreenDeviceRec screen = {{0, 0, 768, 1024}, 8, true};
        ASSERT_EQ(QDSetScreenDevices(&screen, 1), noErr);
        doc.UseGreyColors();
        doc.BuildColorTable();
        ThePalette = NewPalette(1, nullptr, pmTolerant, 500);
        PlaceWindow({40, 40, 440, 640});
    }
    RGBColor DeviceColor(int16_t i)
    {
        ColorSpec specs[256];
        GetDeviceColors(GetMainDevice(), specs, 256);
        return specs[i].rgb;
    }
    // The window's document: grey colours (0 white, 1 black, 5 blue) and their table.
    test_support::NotebookFixture doc{window};
};

TEST_F(IndexedScreen, ColorEnvironsLoadsTheDocumentColoursOnceWhenTheDepthBecomesEight)
{
    SetPalette(window.window, ThePalette, true);
    PixelDepth = 32;
    CTabHandle oldTable = doc.ColorTable();
    doc.ColorEntry(7) = {10000, 0, 0, 0, 0, 0, 0, 0};   // a change the old table lacks

    ColorEnvirons(window.window);
    EXPECT_EQ(PixelDepth, 8);
    ASSERT_TRUE(doc.ColorTable());
    EXPECT_NE(doc.ColorTable(), oldTable);
    EXPECT_EQ((**doc.ColorTable()).ctTable[7].rgb.red, 0xFFFF);
    EXPECT_EQ((**ThePalette).pmEntries, (**doc.ColorTable()).ctSize + 1);
    EXPECT_EQ((**ThePalette).pmInfo[5].ciRGB.blue, 0xFFFF);
    EXPECT_EQ((**ThePalette).pmInfo[5].ciUsage, pmTolerant);
    // initColorTable holds the same colours in a handle of its own.
    ASSERT_TRUE(initColorTable);
    EXPECT_NE(initColorTable, doc.ColorTable());
    EXPECT_EQ((**initColorTable).ctTable[7].rgb.red, 0xFFFF);
    // The palette is active on the screen.
    EXPECT_EQ(DeviceColor(5).blue, 0xFFFF);
    EXPECT_EQ(DeviceColor(5).red, 0);
    EXPECT_EQ(DeviceColor(7).red, 0xFFFF);

    // Still 8 bits: nothing is rebuilt.
    CTabHandle table = doc.ColorTable();
    int32_t seed = GetDeviceSeed(GetMainDevice());
    ColorEnvirons(window.window);
    EXPECT_EQ(doc.ColorTable(), table);
    EXPECT_EQ(GetDeviceSeed(GetMainDevice()), seed);
}

TEST_F(IndexedScreen, TheColourEditorInFrontKeepsThePaletteInactive)
{
    SetPalette(window.window, ThePalette, true);
    ColorEditorInFront = 1;
    int32_t seed = GetDeviceSeed(GetMainDevice());
    CTabHandle oldTable = doc.ColorTable();
    ColorEnvirons(window.window);
    EXPECT_NE(doc.ColorTable(), oldTable);                 // rebuilt
    EXPECT_EQ((**ThePalette).pmInfo[5].ciRGB.blue, 0xFFFF);
    EXPECT_EQ(GetDeviceSeed(GetMainDevice()), seed);      // but not activated
}

TEST_F(IndexedScreen, NothingIsRebuiltWithoutAPaletteOrAnIndexedMainScreen)
{
    CTabHandle oldTable = doc.ColorTable();
    ColorEnvirons(window.window);   // the window has no palette
    EXPECT_EQ(PixelDepth, 8);
    EXPECT_EQ(doc.ColorTable(), oldTable);

    // An indexed 8-bit screen beside a direct main screen does not count.
    SetPalette(window.window, ThePalette, true);
    const ScreenDeviceRec screens[] = {{{0, 0, 768, 1024}, 32, false}, {{0, 1024, 768, 2048}, 8, true}};
    ASSERT_EQ(QDSetScreenDevices(screens, 2), noErr);
    PlaceWindow({40, 1100, 440, 1500});
    PixelDepth = 32;
    ColorEnvirons(window.window);
    EXPECT_EQ(PixelDepth, 8);
    EXPECT_EQ(doc.ColorTable(), oldTable);
}

TEST_F(ColorDevices, DisplaysHaveTheSRGBProfile)
{
    ASSERT_EQ(QDSetScreenDevices(kThreeScreens, 3), noErr);
    for (auto lookup : {GetProfileForMainDisplay, GetProfileForCurrentDisplay}) {
        CMProfileRef prof = nullptr;
        ASSERT_EQ(lookup(&prof), noErr);
        ASSERT_TRUE(prof);
        OSType space = 0;
        EXPECT_EQ(CMGetProfileSpace(prof, &space), noErr);
        EXPECT_EQ(space, cmRGBData);
        CMCloseProfile(prof);
    }
}

}  // namespace
