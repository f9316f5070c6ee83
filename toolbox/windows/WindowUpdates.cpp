// WindowUpdates.cpp - update regions and the idle pass that draws them.
//
//  (1) The update region is window-local ((0, 0) the port's top-left) and lies inside the port.
//  (2) BeginUpdate keeps the port's visible region and replaces it by its intersection with the update
//      region (moved to the port's coordinates, which SetOrigin may have shifted), then empties the update
//      region: what a drawing handler invalidates meanwhile stays marked for the next pass.
//  (3) SendWindowUpdates sends one kEventWindowDrawContent per window; a handler may dispose of windows or
//      invalidate others, so the windows are taken from a copy of the list and looked up again.
#include "toolbox/windows/Windows.h"

#include "toolbox/windows/WindowsPrivate.h"

using namespace windows_internal;

namespace {

Rect LocalPortRect(const WindowRec& w)
{
    return Rect{0, 0, int16_t(w.port.bottom - w.port.top), int16_t(w.port.right - w.port.left)};
}

// Adds (or takes away) the part of a window-local region that lies in the port.
void ChangeUpdateRegion(WindowRef window, RgnHandle rgn, bool add)
{
    WindowRec* w = Lookup(window);
    if (!w || !rgn)
        return;
    RgnHandle part = NewRgn();
    if (!part)
        return;
    const Rect whole = LocalPortRect(*w);
    RectRgn(part, &whole);
    SectRgn(part, rgn, part);
    if (add)
        UnionRgn(w->updateRgn, part, w->updateRgn);
    else
        DiffRgn(w->updateRgn, part, w->updateRgn);
    DisposeRgn(part);
}

void ChangeUpdateRect(WindowRef window, const Rect* bounds, bool add)
{
    if (!bounds || !Lookup(window))
        return;
    RgnHandle rgn = NewRgn();
    if (!rgn)
        return;
    RectRgn(rgn, bounds);
    ChangeUpdateRegion(window, rgn, add);
    DisposeRgn(rgn);
}

}  // namespace

void windows_internal::InvalidateContent(WindowRef window)
{
    if (const WindowRec* w = Lookup(window)) {
        const Rect whole = LocalPortRect(*w);
        ChangeUpdateRect(window, &whole, true);
    }
}

void InvalWindowRect(WindowRef window, const Rect* bounds) { ChangeUpdateRect(window, bounds, true); }
void ValidWindowRect(WindowRef window, const Rect* bounds) { ChangeUpdateRect(window, bounds, false); }
void InvalWindowRgn(WindowRef window, RgnHandle rgn) { ChangeUpdateRegion(window, rgn, true); }
void ValidWindowRgn(WindowRef window, RgnHandle rgn) { ChangeUpdateRegion(window, rgn, false); }

void BeginUpdate(WindowRef window)
{
    WindowRec* w = Lookup(window);
    if (!w || w->savedVisRgn)
        return;
    w->savedVisRgn = NewRgn();
    RgnHandle vis = NewRgn();
    GetPortVisibleRegion(w->world, w->savedVisRgn);
    Rect portRect;
    GetPortBounds(w->world, &portRect);
    CopyRgn(w->updateRgn, vis);
    OffsetRgn(vis, portRect.left, portRect.top);
    SectRgn(vis, w->savedVisRgn, vis);
    SetPortVisibleRegion(w->world, vis);
    GetRegionBounds(w->updateRgn, &w->updating);
    DisposeRgn(vis);
    SetEmptyRgn(w->updateRgn);
}

void EndUpdate(WindowRef window)
{
    WindowRec* w = Lookup(window);
    if (!w || !w->savedVisRgn)
        return;
    SetPortVisibleRegion(w->world, w->savedVisRgn);
    DisposeRgn(w->savedVisRgn);
    w->savedVisRgn = nullptr;
    const Rect updated = w->updating;
    if (!EmptyRect(&updated))
        PresentWindowRect(window, &updated);
}

Boolean WindowsNeedUpdate()
{
    for (WindowRef window : Order()) {
        const WindowRec* w = Lookup(window);
        if (w->visible && !w->collapsed && !EmptyRgn(w->updateRgn))
            return true;
    }
    return false;
}

int32_t SendWindowUpdates()
{
    int32_t updated = 0;
    const std::vector<WindowRef> order = Order();
    for (WindowRef window : order) {
        const WindowRec* w = Lookup(window);
        if (!w || !w->visible || w->collapsed || EmptyRgn(w->updateRgn))
            continue;
        if (!WindowsDrawn()) {
            SetEmptyRgn(w->updateRgn);
            ++updated;
            continue;
        }
        BeginUpdate(window);
        EraseContent(window);
        {
            WindowPortSwitch use(GetWindowPort(window));
            SendWindowEvent(window, kEventWindowDrawContent);
        }
        EndUpdate(window);
        ++updated;
    }
    return updated;
}
