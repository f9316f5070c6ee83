// DesktopDialogLayoutTest.cpp - dialogs read whole as a person opens them: Preferences, opened by its key, shows
// every tab's name and every check box's and radio button's title whole in the font it is drawn with; New
// Chart shows its Gallery tab above the gallery's rows, not under them.
#include "tests/desktop/app/AppFixture.h"
#include "tests/support/NewChartAnswer.h"

#include "chart/objects/chooser/PlotDialog.h"
#include "framework/DialogDescription.h"
#include "framework/dialogs/DialogData.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "framework/dialogs/Panels.h"
#include "shell/preferences/PreferencesDialog.h"
#include "toolbox/appearance/Appearance.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <X11/keysym.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace desktop_test;
using DesktopDialogLayout = DesktopApp;

// The dark pixels of text drawn whole in the system font, black on white, off the screen.
int TextInk(CFStringRef text)
{
    const Rect r{0, 0, 40, 400};
    GWorldPtr world = nullptr;
    if (NewGWorld(&world, 32, &r, nullptr, nullptr, 0) != noErr)
        return -1;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(world, nullptr);
    const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF}, black{0, 0, 0};
    RGBBackColor(&white);
    EraseRect(&r);
    RGBForeColor(&black);
    Rect box = r;
    DrawThemeTextBox(text, kThemeSystemFont, kThemeStateActive, false, &box, teFlushLeft, nullptr);
    PixMapHandle pixels = GetGWorldPixMap(world);
    const auto* base = reinterpret_cast<const uint8_t*>(GetPixBaseAddr(pixels));
    const int32_t rowBytes = GetPixRowBytes(pixels);
    int ink = 0;
    for (int y = 0; y < r.bottom; y++)
        for (int x = 0; x < r.right; x++) {
            const uint8_t* p = base + y * rowBytes + x * 4;   // B, G, R, unused
            ink += p[0] < 0x50 && p[1] < 0x50 && p[2] < 0x50;
        }
    SetGWorld(savedPort, savedDevice);
    DisposeGWorld(world);
    return ink;
}

// The dark pixels the screen shows in a rectangle local to window.
int ScreenInk(WindowRef window, Rect r)
{
    const Point at = Global(window, Point{r.top, r.left});
    const std::vector<uint32_t> pixels = XTestScreenPixels(XTestRect{at.h, at.v, r.right - r.left, r.bottom - r.top});
    return int(std::count_if(pixels.begin(), pixels.end(), [](uint32_t rgb) {
        return (rgb >> 16) < 0x50 && ((rgb >> 8) & 0xFF) < 0x50 && (rgb & 0xFF) < 0x50;
    }));
}

// The names of a tabs control (the caller releases them).
std::vector<CFStringRef> TabNames(ControlRef tabs)
{
    std::vector<CFStringRef> names;
    for (int16_t n = 1; n <= GetControl32BitMaximum(tabs); n++) {
        ControlTabInfoRecV1 info{};
        if (GetControlData(tabs, n, kControlTabInfoTag, sizeof info, &info, nullptr) == noErr && info.name)
            names.push_back(info.name);
    }
    return names;
}

TEST_F(DesktopDialogLayout, PreferencesShowsEveryTabNameAndEveryTitleWhole)
{
    const DocWindow window = NewDocument();
    ASSERT_TRUE(window);
    ClickAt(WindowRef(window), CellCentre(window, 1, 1));   // the window takes the keys
    std::string cut;
    int tabInk = -1, wantInk = 0;
    bool seen = false;
    auto watching = std::make_shared<bool>(true);
    long difference = -2;
    EveryTick([&, watching](int tick) {
        if (!*watching)
            return true;
        if (tick > 300) {   // never shown as its dump draws it: closed, and the test fails below
            XTestTap(XK_Escape);
            return true;
        }
        WindowRef modal = GetModalLoopWindow();
        difference = modal ? ScreenDifference(modal) : -2;
        const DialogDataHandle data = modal ? GetDialogData(modal) : DialogDataHandle();
        const DialogDataHandle panel = modal ? GetCurrentPanelData(modal) : DialogDataHandle();
        if (difference != 0 || !data || !panel || (**panel).dialogID != kPrefPanelChartView)
            return false;
        WindowRef dialog = modal;
        // The titles of the front panel's check boxes and radio buttons.
        for (int16_t n = 1; n <= (**panel).itemCount; n++) {
            const DialogItemRec* item = DialogItem(panel, n);
            if (!item->control || (item->kind != kItemCheckBox && item->kind != kItemRadioButton) ||
                !IsControlVisible(item->control))
                continue;
            Rect bounds{}, best{};
            GetControlBounds(item->control, &bounds);
            GetBestControlRect(item->control, &best, nullptr);
            if (best.right > bounds.right)
                cut += " item " + std::to_string(n);
        }
        // The tab names: as much ink on the screen as the names drawn whole.
        const ControlRef tabs = DialogItem(data, 3)->control;
        Rect strip{};
        GetControlBounds(tabs, &strip);
        strip.bottom = int16_t(strip.top + 22);
        for (CFStringRef name : TabNames(tabs)) {
            wantInk += TextInk(name);
            CFRelease(name);
        }
        tabInk = ScreenInk(dialog, strip);
        seen = true;
        XTestTap(XK_Escape);
        return true;
    });
    Chord(XK_Control_L, XK_comma);
    const bool closed = RunLoopUntil([&] { return seen && !GetModalLoopWindow(); }, 20);
    *watching = false;
    ASSERT_TRUE(seen) << "Preferences shown as its dump draws it (" << difference << " pixels differ)";
    EXPECT_TRUE(closed);
    EXPECT_EQ(cut, "") << "titles cut at their item's right edge";
    EXPECT_GE(tabInk, wantInk) << "every tab's name shows whole";
}

TEST_F(DesktopDialogLayout, TheGalleryTabShowsAboveTheGallerysRows)
{
    const DocWindow window = NewDocument();
    ASSERT_TRUE(window);
    ClickAt(WindowRef(window), CellCentre(window, 1, 1));
    bool seen = false;
    std::string overlapping;
    auto watching = std::make_shared<bool>(true);
    EveryTick([&, watching](int tick) {
        if (!*watching)
            return true;
        if (tick > 300) {
            XTestTap(XK_Escape);
            return true;
        }
        WindowRef dialog = GetModalLoopWindow();
        const DialogDataHandle data = dialog ? GetDialogData(dialog) : DialogDataHandle();
        if (!data || !IsWindowVisible(dialog) || tick < 4 || ScreenDifference(dialog) != 0)
            return false;
        const DialogDataHandle gallery = GetCurrentPanelData(dialog);
        if (!gallery || (**gallery).dialogID != kPlotDialog)
            return false;
        Rect tabs{};
        GetControlBounds(DialogItem(data, 3)->control, &tabs);
        const int16_t stripBottom = int16_t(tabs.top + 22);
        for (int16_t n = 1; n <= (**gallery).itemCount; n++) {
            const DialogItemRec* item = DialogItem(gallery, n);
            if (item->control && IsControlVisible(item->control) && item->rect.top < stripBottom)
                overlapping += " item " + std::to_string(n);
        }
        seen = true;
        XTestTap(XK_Escape);
        return true;
    });
    test_support::RememberTheColumnChart();
    Chord(XK_Control_L, XK_k);
    const bool closed = RunLoopUntil([&] { return seen && !GetModalLoopWindow(); }, 20);
    *watching = false;
    ASSERT_TRUE(seen) << "New Chart shown on its gallery as its dump draws it";
    EXPECT_TRUE(closed);
    EXPECT_EQ(overlapping, "") << "gallery items over the tabs";
}

}  // namespace
