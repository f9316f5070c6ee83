// AboutWindowTest.cpp - the picture-framed window (frame 'PICT' 450, shape 'PICT' 451) and the about and
// splash windows made with it: the shape, the drag band and the content, the splash closing itself after
// two seconds, the about window staying up through a key and ending at a click.
#include "framework/AboutWindow.h"

#include "framework/InterfaceUtilities.h"
#include "framework/PictureWindow.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const unsigned char kVersion[] = "\x0d" "Version 0.1.0";
const unsigned char kEmpty[] = "";

Rect Bounds(WindowRef window, WindowRegionCode code)
{
    Rect r{};
    GetWindowBounds(window, code, &r);
    return r;
}

int32_t Hit(WindowRef window, Point global)
{
    return myWindowDef(0, window, kWindowMsgHitTest, intptr_t(uint16_t(global.v)) | (intptr_t(uint16_t(global.h)) << 16));
}

TEST(PictureWindow, TheMaskShapesTheWindowAndATenPixelBandDragsIt)
{
    CQVCustomWindow about(kVersion, kEmpty, kEmpty, kEmpty, kEmpty);
    WindowRef window = about.Window();
    ShowWindow(window);
    const Rect s = Bounds(window, kWindowStructureRgn);
    EXPECT_EQ(s.right - s.left, 667 - 2) << "the mask's black pixels, one pixel in";
    EXPECT_EQ(s.bottom - s.top, 424 - 2);
    Rect screen{};
    GetAvailableWindowPositioningBounds(GetMainDevice(), &screen);
    EXPECT_NEAR((s.left + s.right) / 2, (screen.left + screen.right) / 2, 1) << "centred on the main screen";
    const Rect c = Bounds(window, kWindowContentRgn);
    EXPECT_EQ(c.left - s.left, kPictureWindowDragBand);
    const int16_t midV = int16_t((s.top + s.bottom) / 2), midH = int16_t((s.left + s.right) / 2);
    const struct {
        Point where;
        int32_t part;
        const char* why;
    } cases[] = {
        {{midV, int16_t(s.left + 5)}, wInDrag, "5 px inside the left edge"},
        {{midV, int16_t(s.left + 15)}, wInContent, "15 px inside"},
        {{int16_t(s.top + 5), midH}, wInDrag, "5 px below the top edge"},
        {{int16_t(s.top + 2), int16_t(s.left + 2)}, wNoHit, "the rounded corner, outside the mask"},
        {{int16_t(s.bottom + 5), midH}, wNoHit, "below the window"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hit(window, c.where), c.part) << c.why;
    WindowRef found = 0;
    EXPECT_EQ(FindWindow(Point{midV, int16_t(s.left + 5)}, &found), inDrag);
    EXPECT_EQ(found, window);

    uint32_t features = 0;
    EXPECT_EQ(myWindowDef(0, window, kWindowMsgGetFeatures, intptr_t(&features)), 1);
    EXPECT_EQ(features, 1073756887u);
    RgnHandle rgn = NewRgn();
    EXPECT_EQ(GetWindowRegion(window, kWindowOpaqueRgn, rgn), errWindowRegionCodeInvalid);
    for (WindowRegionCode empty : {kWindowTitleBarRgn, kWindowCloseBoxRgn, kWindowZoomBoxRgn, kWindowGrowRgn}) {
        EXPECT_EQ(GetWindowRegion(window, empty, rgn), noErr);
        EXPECT_TRUE(EmptyRgn(rgn)) << empty;
    }
    DisposeRgn(rgn);
    // The content shows the frame picture (its first column, orange) under the text lines.
    EXPECT_EQ(SendWindowUpdates(), 1);
    RGBColor pixel{};
    ASSERT_TRUE(HeadlessReadPixel(window, 80, 300, &pixel));
    EXPECT_EQ(pixel.red >> 8, 0xF2);
    EXPECT_EQ(pixel.green >> 8, 0x99);
}

// A window of the definition with neither picture: true when it is a plain rectangle (dragged at its
// edge) whose content the about window's drawing fills dark.
bool PlainWindowWithoutPictures()
{
    SetPictureID(9990);
    SetMaskPictureID(9991);
    const WindowDefSpec definition = {kWindowDefProcPtr, myWindowDef, 0};
    const Rect bounds = kAboutWindowRect;
    WindowRef window = 0;
    if (CreateCustomWindow(&definition, kDocumentWindowClass, 0, &bounds, &window) != noErr)
        return false;
    ShowWindow(window);
    RgnHandle structure = NewRgn();
    GetWindowRegion(window, kWindowStructureRgn, structure);
    Rect s{};
    GetRegionBounds(structure, &s);
    bool ok = IsRegionRectangular(structure) && EqualRect(&s, &bounds);
    WindowRef found = 0;
    ok = ok && FindWindow(Point{int16_t(bounds.top + 2), int16_t(bounds.left + 2)}, &found) == inDrag;
    SetPort(GetWindowPort(window));
    DrawPictureWindowContent(window);
    RGBColor pixel{};
    ok = ok && HeadlessReadPixel(window, 50, 50, &pixel) && pixel.red < 0x4000 && pixel.blue < 0x6000;
    DisposeRgn(structure);
    DisposeWindow(window);
    return ok;
}

// Without its pictures the window is a plain rectangle filled dark, which the white text lines stay
// readable on. The pictures are read once per process: the case runs in a process of its own.
TEST(PictureWindowDeathTest, WithoutItsPicturesTheWindowIsAPlainDarkRectangle)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // _Exit: the child ends without running the static destructors, whose half-torn state the leak
    // checker of the sanitizer build would otherwise report.
    EXPECT_EXIT(std::_Exit(PlainWindowWithoutPictures() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST(AboutWindow, TheSplashClosesItselfTwoSecondsAfterTheLoopRuns)
{
    HeadlessResetInput();
    ASSERT_EQ(PutUpSplash(), 1);
    ASSERT_NE(splashTimerRef, nullptr);
    const WindowRef splash = FrontWindow();
    ASSERT_TRUE(splash && IsWindowVisible(splash));
    HeadlessAdvanceClock(1.9);
    RunCurrentEventLoop(0);
    EXPECT_TRUE(IsValidWindowRef(splash)) << "still up at 1.9 s";
    HeadlessAdvanceClock(0.2);
    RunCurrentEventLoop(0);
    EXPECT_FALSE(IsValidWindowRef(splash)) << "gone at the first timer pass after 2 s";
    EXPECT_EQ(splashTimerRef, nullptr);
    EXPECT_EQ(splashTimerUPP, nullptr);
}

// The application quitting within the splash's two seconds: the window and its timer go at once, and the
// timer, had it stayed armed, would have freed the window a second time.
TEST(AboutWindow, AQuitBeforeTheSplashsTimerTakesTheSplashDownOnce)
{
    HeadlessResetInput();
    TakeDownSplash();   // none up: nothing
    ASSERT_EQ(PutUpSplash(), 1);
    const WindowRef splash = FrontWindow();
    ASSERT_TRUE(splash && IsValidWindowRef(splash));
    TakeDownSplash();
    EXPECT_FALSE(IsValidWindowRef(splash));
    EXPECT_EQ(splashTimerRef, nullptr);
    EXPECT_EQ(splashTimerUPP, nullptr);
    TakeDownSplash();
    HeadlessAdvanceClock(2.5);
    RunCurrentEventLoop(0);   // no timer left to fire on the freed window
    EXPECT_EQ(splashTimerRef, nullptr);
}

std::vector<std::string> gReports;
void Report(const std::string& message) { gReports.push_back(message); }

// A key leaves the about window up; the press after it ends it (had the key ended it, the click would be
// left over whole; had neither, the loop would have run out of input, which the headless display reports).
TEST(AboutWindow, AKeyLeavesTheAboutWindowUpAndAClickIntoItEndsIt)
{
    HeadlessResetInput();
    gReports.clear();
    HeadlessSetFailureProc(Report);
    {
        CQVCustomWindow about(kVersion, kEmpty, kEmpty, kEmpty, kEmpty);
        HeadlessPostKey(about.Window(), 0x00, 'a');
        HeadlessPostClick(about.Window(), Point{200, 300});
        about.ShowAbout();
        EXPECT_EQ(HeadlessPendingInput(), 1u) << "the loop ended at the press: its release is left";
    }
    HeadlessSetFailureProc(nullptr);
    EXPECT_TRUE(gReports.empty()) << gReports.front();
    HeadlessResetInput();
}

}  // namespace
