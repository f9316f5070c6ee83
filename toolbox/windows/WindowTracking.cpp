// WindowTracking.cpp - following the mouse: dragging and resizing windows, and dragging a region's outline.
//
//  (1) Every loop polls WaitMouseUp and GetGlobalMouse, and so ends: the display backend's live state
//      releases the button when its gesture is over (headless: at the end of the script, or at its guard).
//  (2) A drag or resize changes the window at each new mouse position, through the bounds events, so the
//      window follows live and a bounds-changing handler decides each step (its rewritten bounds hold).
//      Every step is computed from where the gesture started, never from where a handler put the window.
#include "toolbox/windows/Windows.h"

#include "toolbox/events/Events.h"
#include "toolbox/windows/WindowsPrivate.h"

#include <algorithm>

using namespace windows_internal;

namespace {

constexpr int16_t kLeastWindowSide = 64;   // pixels, the least width or height a resize gives by default

// The rectangle all screens cover.
Rect Desktop()
{
    Rect all{};
    for (GDHandle gd = GetDeviceList(); gd; gd = GetNextDevice(gd)) {
        Rect screen{};
        GetDeviceRect(gd, &screen);
        if (EmptyRect(&all))
            all = screen;
        else
            UnionRect(&all, &screen, &all);
    }
    return all;
}

Point Pin(Point p, const Rect& r)
{
    if (EmptyRect(&r))
        return p;
    p.h = std::clamp<int16_t>(p.h, r.left, int16_t(r.right - 1));
    p.v = std::clamp<int16_t>(p.v, r.top, int16_t(r.bottom - 1));
    return p;
}

bool SamePoint(Point a, Point b)
{
    return a.h == b.h && a.v == b.v;
}

// The content size for the mouse at p when a resize started at start with the content original.
Rect ResizedContent(const Rect& original, Point start, Point p, const Rect* constraints)
{
    const int32_t leastH = constraints ? constraints->left : kLeastWindowSide;
    const int32_t leastV = constraints ? constraints->top : kLeastWindowSide;
    const int32_t mostH = constraints ? constraints->right : kMaxWindowSide;
    const int32_t mostV = constraints ? constraints->bottom : kMaxWindowSide;
    const int32_t width = std::clamp<int32_t>(original.right - original.left + (p.h - start.h), std::max(leastH, 1),
                                              std::min<int32_t>(std::max(mostH, leastH), kMaxWindowSide));
    const int32_t height = std::clamp<int32_t>(original.bottom - original.top + (p.v - start.v), std::max(leastV, 1),
                                               std::min<int32_t>(std::max(mostV, leastV), kMaxWindowSide));
    return Rect{original.top, original.left, int16_t(original.top + height), int16_t(original.left + width)};
}

}  // namespace

void DragWindow(WindowRef window, Point startPoint, const Rect* dragBounds)
{
    if (!IsValidWindowRef(window))
        return;
    if (!(GetCurrentKeyModifiers() & cmdKey))
        SelectWindow(window);   // command-drag moves a window without bringing it forward
    Rect original{};
    GetWindowBounds(window, kWindowContentRgn, &original);
    const Rect limit = dragBounds ? *dragBounds : Desktop();
    Point last = startPoint;
    while (WaitMouseUp() && IsValidWindowRef(window)) {
        Point p{};
        GetGlobalMouse(&p);
        p = Pin(p, limit);
        if (SamePoint(p, last))
            continue;
        last = p;
        Rect proposed = original;
        OffsetRect(&proposed, int16_t(p.h - startPoint.h), int16_t(p.v - startPoint.v));
        ChangeWindowBounds(window, proposed, kWindowBoundsChangeUserDrag, &original);
    }
}

Boolean ResizeWindow(WindowRef window, Point startPoint, const Rect* sizeConstraints, Rect* newContentRect)
{
    Rect original{};
    if (GetWindowBounds(window, kWindowContentRgn, &original) != noErr)
        return false;
    Point last = startPoint;
    while (WaitMouseUp() && IsValidWindowRef(window)) {
        Point p{};
        GetGlobalMouse(&p);
        if (SamePoint(p, last))
            continue;
        last = p;
        Rect current{};
        GetWindowBounds(window, kWindowContentRgn, &current);
        const Rect proposed = ResizedContent(original, startPoint, p, sizeConstraints);
        if (!EqualRect(&proposed, &current))
            ChangeWindowBounds(window, proposed, kWindowBoundsChangeUserResize, &original);
    }
    Rect now = original;
    GetWindowBounds(window, kWindowContentRgn, &now);
    if (newContentRect)
        *newContentRect = now;
    return now.right - now.left != original.right - original.left || now.bottom - now.top != original.bottom - original.top;
}

int32_t GrowWindow(WindowRef window, Point startPoint, const Rect* sizeConstraints)
{
    Rect original{};
    if (GetWindowBounds(window, kWindowContentRgn, &original) != noErr)
        return 0;
    Point p = startPoint;
    while (WaitMouseUp())
        GetGlobalMouse(&p);
    const Rect grown = ResizedContent(original, startPoint, p, sizeConstraints);
    if (EqualRect(&grown, &original))
        return 0;
    return int32_t(uint32_t(uint16_t(grown.bottom - grown.top)) << 16 | uint16_t(grown.right - grown.left));
}


int32_t DragGrayRgn(RgnHandle rgn, Point startPoint, const Rect* limitRect, const Rect* slopRect, int16_t axis,
                    DragGrayRgnUPP actionProc)
{
    if (!rgn)
        return int32_t(0x80008000u);
    const Rect limit = limitRect ? *limitRect : Desktop();
    Point p = startPoint;
    while (WaitMouseUp()) {
        GetGlobalMouse(&p);
        if (actionProc)
            actionProc();
    }
    if (slopRect && !PtInRect(p, slopRect))
        return int32_t(0x80008000u);   // released outside: no move
    p = Pin(p, limit);
    const int16_t dh = axis == vAxisOnly ? 0 : int16_t(p.h - startPoint.h);
    const int16_t dv = axis == hAxisOnly ? 0 : int16_t(p.v - startPoint.v);
    return int32_t(uint32_t(uint16_t(dv)) << 16 | uint16_t(dh));
}
