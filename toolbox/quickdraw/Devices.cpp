// Devices.cpp - the graphics device list: one device per screen of the display, the main and current
// device, device attributes, the colour tables of indexed screens and the Display Manager's display ids.
//
// Owns every GDevice. Devices live in a deque that never shrinks, so a GDHandle held anywhere stays a
// valid pointer for the run; a configuration that drops a device only takes it out of the list
// (`listed` false). The list is made on first use from the display backend's screens (one 1920 x 1080
// direct main screen at 32 bits when the backend answers none that fit).
// Invariants:
//  (1) The list is never empty; its first device is the main device (attribute mainScreen).
//  (2) Every listed device has screenDevice and screenActive set and a display id no other device had.
//  (3) An indexed device's colour table holds exactly 2^depth entries.
#include "toolbox/quickdraw/QuickDrawPrivate.h"

#include "toolbox/display/DisplayBackend.h"

#include <algorithm>
#include <deque>

namespace {

std::deque<GDevice>& DeviceStore()
{
    static std::deque<GDevice> store;
    return store;
}

GDHandle gDeviceList = nullptr;
GDHandle gCurrentDevice = nullptr;   // null: the main device
DisplayIDType gNextDisplayID = 1;

constexpr ScreenDeviceRec kDefaultScreen = {{0, 0, 1080, 1920}, 32, false, 22};
constexpr int16_t kMaxScreens = 16;

// The backend's screens; its answer is checked like any caller's, and one that does not fit gives the
// default screen rather than no screen at all.
void ReadBackendScreens()
{
    ScreenDeviceRec screens[kMaxScreens];
    const int16_t count = std::min(DisplayGetScreens(screens, kMaxScreens), kMaxScreens);
    if (count < 1 || QDSetScreenDevices(screens, count) != noErr)
        QDSetScreenDevices(&kDefaultScreen, 1);
}

bool ValidScreen(const ScreenDeviceRec& s)
{
    if (s.bounds.right <= s.bounds.left || s.bounds.bottom <= s.bounds.top)
        return false;
    if (s.indexed)
        return s.depth == 1 || s.depth == 2 || s.depth == 4 || s.depth == 8;
    return s.depth == 16 || s.depth == 32;
}

// The standard colours of an indexed depth, as the table GetCTable gives.
std::vector<ColorSpec> StandardColors(int16_t depth)
{
    std::vector<ColorSpec> colors(size_t(1) << depth, ColorSpec{0, {0, 0, 0}});
    CTabHandle table = GetCTable(depth);
    if (table) {
        int16_t n = std::min<int16_t>(int16_t((**table).ctSize + 1), int16_t(colors.size()));
        for (int16_t i = 0; i < n; ++i)
            colors[i] = (**table).ctTable[i];
        DisposeCTable(table);
    }
    for (size_t i = 0; i < colors.size(); ++i)
        colors[i].value = int16_t(i);
    return colors;
}

GDHandle MakeDevice(const ScreenDeviceRec& s, bool main)
{
    GDevice& d = DeviceStore().emplace_back();
    d.gdType = s.indexed ? clutType : directType;
    d.depth = s.depth;
    d.gdRect = s.bounds;
    d.menuBarHeight = std::clamp<int16_t>(s.menuBarHeight, 0, int16_t(s.bounds.bottom - s.bounds.top));
    d.gdFlags = uint16_t(1u << screenDevice | 1u << screenActive | (s.depth > 1 ? 1u << gdDevType : 0u));
    if (main)
        d.gdFlags |= uint16_t(1u << mainScreen);
    d.displayID = gNextDisplayID++;
    d.listed = true;
    d.seed = NextColorSeed();
    if (s.indexed)
        d.colors = StandardColors(s.depth);
    return &d;
}

void EnsureDevices()
{
    if (!gDeviceList)
        ReadBackendScreens();
}

bool Listed(GDHandle gd)
{
    return gd && gd->listed;
}

}  // namespace

OSErr QDSetScreenDevices(const ScreenDeviceRec* screens, int16_t count)
{
    if (!screens || count < 1)
        return paramErr;
    for (int16_t i = 0; i < count; ++i)
        if (!ValidScreen(screens[i]))
            return paramErr;
    for (GDHandle gd = gDeviceList; gd; gd = gd->gdNextGD)
        gd->listed = false;
    GDHandle previous = nullptr;
    for (int16_t i = 0; i < count; ++i) {
        GDHandle gd = MakeDevice(screens[i], i == 0);
        if (previous)
            previous->gdNextGD = gd;
        else
            gDeviceList = gd;
        previous = gd;
    }
    if (!Listed(gCurrentDevice))
        gCurrentDevice = nullptr;
    return noErr;
}

void QDResetScreenDevices()
{
    ReadBackendScreens();
}

int16_t GetMBarHeight()
{
    return GetMainDevice()->menuBarHeight;
}

GDHandle GetDeviceList()
{
    EnsureDevices();
    return gDeviceList;
}

GDHandle GetNextDevice(GDHandle gd)
{
    return Listed(gd) ? gd->gdNextGD : nullptr;
}

GDHandle GetMainDevice()
{
    EnsureDevices();
    return gDeviceList;
}

GDHandle GetGDevice()
{
    return Listed(gCurrentDevice) ? gCurrentDevice : GetMainDevice();
}

void SetGDevice(GDHandle gd)
{
    gCurrentDevice = Listed(gd) ? gd : nullptr;
}

int16_t MainDeviceWorldDepth()
{
    int16_t depth = GetMainDevice()->depth;
    return depth == 1 || depth == 8 ? depth : int16_t(32);
}

Boolean TestDeviceAttribute(GDHandle gd, int16_t attribute)
{
    if (!Listed(gd) || attribute < 0 || attribute > 15)
        return false;
    return (gd->gdFlags >> attribute) & 1;
}

Rect* GetDeviceRect(GDHandle gd, Rect* r)
{
    *r = gd ? gd->gdRect : Rect{0, 0, 0, 0};
    return r;
}

int16_t GetDevicePixelDepth(GDHandle gd)
{
    return gd ? gd->depth : int16_t(0);
}

int16_t GetDeviceType(GDHandle gd)
{
    return gd ? gd->gdType : int16_t(directType);
}

int16_t GetDeviceColors(GDHandle gd, ColorSpec* specs, int16_t max)
{
    if (!gd || gd->gdType != clutType)
        return 0;
    int16_t n = int16_t(gd->colors.size());
    if (specs)
        std::copy_n(gd->colors.begin(), std::clamp<int16_t>(max, 0, n), specs);
    return n;
}

void SetDeviceColors(GDHandle gd, const ColorSpec* specs, int16_t count)
{
    if (!gd || gd->gdType != clutType || !specs)
        return;
    int16_t n = std::clamp<int16_t>(count, 0, int16_t(gd->colors.size()));
    for (int16_t i = 0; i < n; ++i)
        gd->colors[i] = {i, specs[i].rgb};
    gd->seed = NextColorSeed();
}

int32_t GetDeviceSeed(GDHandle gd)
{
    return gd ? gd->seed : 0;
}

OSErr DMGetDisplayIDByGDevice(GDHandle gd, DisplayIDType* displayID, Boolean failToMain)
{
    if (!displayID)
        return paramErr;
    if (Listed(gd)) {
        *displayID = gd->displayID;
        return noErr;
    }
    if (!failToMain)
        return kDMDisplayNotFoundErr;
    *displayID = GetMainDevice()->displayID;
    return noErr;
}
