// WindowPlacement.cpp - screens for windows, keeping windows on their screen, and zooming.
//
//  (1) A screen's available bounds are its rectangle less the menu bar on the main screen (one menu bar,
//      atop the main screen).
//  (2) Zoom states are content rectangles (global). The standard state is the one set, or else what the
//      window's screen offers less its frame; the user state is the content as it stood when the window
//      last zoomed out from a state that was not the standard one.
#include "toolbox/windows/Windows.h"

#include "toolbox/windows/WindowsPrivate.h"

#include <algorithm>

using namespace windows_internal;

// ---- Screens --------------------------------------------------------------------------------------------

GDHandle windows_internal::GreatestAreaDevice(const Rect& r)
{
    GDHandle best = nullptr;
    int32_t bestArea = 0;
    for (GDHandle gd = GetDeviceList(); gd; gd = GetNextDevice(gd)) {
        Rect screen{}, common{};
        GetDeviceRect(gd, &screen);
        if (!SectRect(&screen, &r, &common))
            continue;
        const int32_t area = int32_t(common.right - common.left) * (common.bottom - common.top);
        if (area > bestArea) {
            best = gd;
            bestArea = area;
        }
    }
    return best ? best : GetMainDevice();
}

Rect windows_internal::AvailableBounds(GDHandle device)
{
    Rect r{};
    GetDeviceRect(device, &r);
    if (device == GetMainDevice())
        r.top = int16_t(r.top + GetMBarHeight());
    return r;
}

OSStatus GetWindowGreatestAreaDevice(WindowRef window, WindowRegionCode region, GDHandle* outDevice,
                                     Rect* outGreatestDeviceRect)
{
    Rect bounds{};
    if (OSStatus err = GetWindowBounds(window, region, &bounds))
        return err;
    GDHandle gd = GreatestAreaDevice(bounds);
    if (outDevice)
        *outDevice = gd;
    if (outGreatestDeviceRect)
        GetDeviceRect(gd, outGreatestDeviceRect);
    return noErr;
}

OSStatus GetAvailableWindowPositioningBounds(GDHandle device, Rect* availableRect)
{
    if (!device || !availableRect)
        return paramErr;
    *availableRect = AvailableBounds(device);
    return noErr;
}

// ---- Constraining ---------------------------------------------------------------------------------------

namespace {

// The frame's widths around the content: structure less content, per side (top, left, bottom, right).
Rect FrameWidths(WindowRef window)
{
    Rect structure{}, content{};
    GetWindowBounds(window, kWindowStructureRgn, &structure);
    GetWindowBounds(window, kWindowContentRgn, &content);
    return Rect{int16_t(content.top - structure.top), int16_t(content.left - structure.left),
                int16_t(structure.bottom - content.bottom), int16_t(structure.right - content.right)};
}

Rect ContentOfStructure(const Rect& structure, const Rect& frame)
{
    return Rect{int16_t(structure.top + frame.top), int16_t(structure.left + frame.left),
                int16_t(structure.bottom - frame.bottom), int16_t(structure.right - frame.right)};
}

// Shifts r by the least that brings it inside area along one axis; a side longer than the area's keeps
// its near edge on the area's.
void ShiftInto(int16_t& lo, int16_t& hi, int16_t areaLo, int16_t areaHi)
{
    int32_t shift = 0;
    if (hi - lo > areaHi - areaLo || lo < areaLo)
        shift = areaLo - lo;
    else if (hi > areaHi)
        shift = areaHi - hi;
    lo = int16_t(lo + shift);
    hi = int16_t(hi + shift);
}

}  // namespace

OSStatus ConstrainWindowToScreen(WindowRef window, WindowRegionCode regionCode, uint32_t options,
                                 const Rect* screenRect, Rect* outStructure)
{
    if (!IsValidWindowRef(window))
        return errInvalidWindowRef;
    if (regionCode != kWindowStructureRgn && regionCode != kWindowContentRgn)
        return paramErr;
    Rect structure{};
    GetWindowBounds(window, kWindowStructureRgn, &structure);
    const Rect frame = FrameWidths(window);
    const Rect area = screenRect ? *screenRect : AvailableBounds(GreatestAreaDevice(structure));
    Rect result = structure;
    const bool fits = structure.right - structure.left <= area.right - area.left
        && structure.bottom - structure.top <= area.bottom - area.top;
    bool partialOK = false;
    if (options & kWindowConstrainAllowPartial) {
        // Enough of the window stays reachable when its whole title bar row is on the screen vertically
        // and some of it horizontally.
        partialOK = structure.top >= area.top && structure.top + frame.top <= area.bottom
            && structure.left < area.right && structure.right > area.left;
    }
    if (!partialOK) {
        if (!fits && (options & kWindowConstrainMayResize)) {
            result.right = int16_t(result.left + std::min<int32_t>(result.right - result.left, area.right - area.left));
            result.bottom = int16_t(result.top + std::min<int32_t>(result.bottom - result.top, area.bottom - area.top));
        }
        const bool fitsNow = result.right - result.left <= area.right - area.left
            && result.bottom - result.top <= area.bottom - area.top;
        if (fitsNow || (options & kWindowConstrainMoveRegardlessOfFit)) {
            ShiftInto(result.left, result.right, area.left, area.right);
            ShiftInto(result.top, result.bottom, area.top, area.bottom);
        }
    }
    if (outStructure)
        *outStructure = result;
    if ((options & kWindowConstrainCalcOnly) || EqualRect(&result, &structure))
        return noErr;
    return ChangeWindowBounds(window, ContentOfStructure(result, frame), 0);
}

// ---- Zoom -----------------------------------------------------------------------------------------------

namespace {

bool HasRect(const Rect& r)
{
    return !EmptyRect(&r);
}

// The standard state for idealSize (null: the one set, or the screen's).
Rect StandardState(WindowRef window, const Point* idealSize)
{
    const WindowRec* w = Lookup(window);
    if (!idealSize && HasRect(w->standardState))
        return w->standardState;
    Rect structure{}, content{};
    GetWindowBounds(window, kWindowStructureRgn, &structure);
    GetWindowBounds(window, kWindowContentRgn, &content);
    const Rect frame = FrameWidths(window);
    const Rect area = AvailableBounds(GreatestAreaDevice(structure));
    const Rect most = ContentOfStructure(area, frame);   // the largest content the screen offers
    if (!idealSize)
        return most;
    Rect r = content;
    r.right = int16_t(r.left + std::min<int32_t>(std::max<int16_t>(idealSize->h, 1), most.right - most.left));
    r.bottom = int16_t(r.top + std::min<int32_t>(std::max<int16_t>(idealSize->v, 1), most.bottom - most.top));
    ShiftInto(r.left, r.right, most.left, most.right);
    ShiftInto(r.top, r.bottom, most.top, most.bottom);
    return r;
}

OSStatus SetState(WindowRef window, Rect WindowRec::*slot, const Rect* r)
{
    WindowRec* w = Lookup(window);
    if (!w)
        return errInvalidWindowRef;
    if (!r)
        return paramErr;
    w->*slot = *r;
    return noErr;
}

OSStatus GetState(WindowRef window, Rect WindowRec::*slot, Rect* r)
{
    const WindowRec* w = Lookup(window);
    if (!w)
        return errInvalidWindowRef;
    if (!r)
        return paramErr;
    *r = w->*slot;
    return noErr;
}

void Zoom(WindowRef window, WindowPartCode part, const Point* idealSize, bool useIdealUserState)
{
    WindowRec* w = Lookup(window);
    if (!w || (part != inZoomIn && part != inZoomOut))
        return;
    Rect content{};
    GetWindowBounds(window, kWindowContentRgn, &content);
    Rect target{};
    if (part == inZoomOut) {
        target = StandardState(window, idealSize);
        if (!EqualRect(&content, &target))
            w->userState = content;
    } else {
        target = useIdealUserState && HasRect(w->idealUserState) ? w->idealUserState : w->userState;
        if (!HasRect(target))
            return;   // never zoomed out: nowhere to go back to
    }
    if (!EqualRect(&content, &target))
        ChangeWindowBounds(window, target, kWindowBoundsChangeZoom);
}

}  // namespace

Boolean IsWindowInStandardState(WindowRef window, const Point* idealSize, Rect* outIdealStandardState)
{
    if (!Lookup(window))
        return false;
    const Rect standard = StandardState(window, idealSize);
    if (outIdealStandardState)
        *outIdealStandardState = standard;
    Rect content{};
    GetWindowBounds(window, kWindowContentRgn, &content);
    return EqualRect(&content, &standard);
}

void ZoomWindow(WindowRef window, WindowPartCode part, Boolean front)
{
    Zoom(window, part, nullptr, false);
    if (front)
        SelectWindow(window);
}

OSStatus ZoomWindowIdeal(WindowRef window, WindowPartCode part, Point* ioIdealSize)
{
    if (!Lookup(window))
        return errInvalidWindowRef;
    if (part != inZoomIn && part != inZoomOut)
        return paramErr;
    Zoom(window, part, ioIdealSize, true);
    return noErr;
}

OSStatus SetWindowStandardState(WindowRef window, const Rect* r) { return SetState(window, &WindowRec::standardState, r); }
OSStatus GetWindowStandardState(WindowRef window, Rect* r)
{
    if (!Lookup(window))
        return errInvalidWindowRef;
    if (!r)
        return paramErr;
    *r = StandardState(window, nullptr);
    return noErr;
}
OSStatus SetWindowUserState(WindowRef window, const Rect* r) { return SetState(window, &WindowRec::userState, r); }
OSStatus GetWindowUserState(WindowRef window, Rect* r) { return GetState(window, &WindowRec::userState, r); }
OSStatus SetWindowIdealUserState(WindowRef window, const Rect* r) { return SetState(window, &WindowRec::idealUserState, r); }
OSStatus GetWindowIdealUserState(WindowRef window, Rect* r) { return GetState(window, &WindowRec::idealUserState, r); }
