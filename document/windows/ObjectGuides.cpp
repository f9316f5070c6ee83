// ObjectGuides.cpp - ruler-guide and object-guide marks.
#include "document/windows/ObjectGuides.h"

#include "document/windows/DocumentWindows.h"
#include "document/windows/Rulers.h"
#include "drawing/editor/WindowUpdate.h"
#include "drawing/elements/ShapeDrawing.h"
#include "framework/WindowState.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/windows/Windows.h"

#include <cstring>

namespace {

bool RulersShown(DocWindow window)
{
    RulerRec ruler;
    return WindowRuler(window, &ruler) && (ruler.flags & kRulersShown);
}

void SetGuidePoint(DocWindow window, int16_t index, Point p)
{
    if (WStateHandle state = GetWindowState(window))
        std::memcpy((**state).rulerGuides + 4 * index, &p, sizeof p);
}

bool LeftMarkApplies(const Rect& area, Point p) { return p.v >= area.top && p.v < area.bottom; }
bool TopMarkApplies(const Rect& area, Point p) { return p.h >= area.left && p.h < area.right; }

bool Same(Point a, Point b) { return a.v == b.v && a.h == b.h; }

}   // namespace

Point GuidePoint(DocWindow window, int16_t index)
{
    Point p{0, 0};
    if (WStateHandle state = GetWindowState(window); state && index >= 0 && index < 4)
        std::memcpy(&p, (**state).rulerGuides + 4 * index, sizeof p);
    return p;
}

void DrawARulerGuide(DocWindow window, const Rect* area, Point point, uint8_t erase, uint8_t hChanged,
                     uint8_t vChanged)
{
    const Rect& a = *area;
    if (erase) {
        if (vChanged && LeftMarkApplies(a, point)) {
            const Rect r = {int16_t(point.v - 1), int16_t(a.left - 18), point.v, a.left};
            InvalWindowRect(window, &r);
            UpdateRulers(window, 0, 1);
        }
        if (hChanged && TopMarkApplies(a, point)) {
            const Rect r = {int16_t(a.top - 17), point.h, int16_t(a.top - 1), int16_t(point.h + 1)};
            InvalWindowRect(window, &r);
            UpdateRulers(window, 1, 0);
        }
        return;
    }
    const bool left = LeftMarkApplies(a, point), top = TopMarkApplies(a, point);
    if (!left && !top)
        return;
    ClipRect(&wideOpen);
    const Boolean prepared = PrepareForQuartzDrawing(window);
    WStateHandle state = GetWindowState(window);
    if (CGContextRef c = state ? (**state).quartzContext : nullptr) {
        const Rect port = ShapePortBounds();
        auto line = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
            CGContextBeginPath(c);
            CGContextMoveToPoint(c, x0 - port.left + 0.5, port.bottom - y0 - 0.5);
            CGContextAddLineToPoint(c, x1 - port.left + 0.5, port.bottom - y1 - 0.5);
            CGContextStrokePath(c);
        };
        CGContextSaveGState(c);
        CGContextSetRGBStrokeColor(c, 0.8, 0, 0, 1);
        CGContextSetLineWidth(c, 0.3);
        CGContextSetShouldAntialias(c, false);
        if (left)
            line(a.left - 3, point.v, a.left - 17, point.v);
        if (top)
            line(point.h, a.top - 3, point.h, a.top - 16);
        CGContextRestoreGState(c);
    }
    DoneWithQuartzDrawing(window, prepared);
}

void DrawRulerGuides(DocWindow window, const Rect* area, Point point, int16_t clear)
{
    if (!area || !RulersShown(window))
        return;
    const Point old = GuidePoint(window, 0);
    if (Same(old, point) && !clear)
        return;
    GrafPtr previous = nullptr;
    GetPort(&previous);
    const bool switched = previous != GrafPtr(GetWindowPort(window));
    if (switched)
        SetPortWindowPort(window);
    const Boolean prepared = PrepareForQuartzDrawing(window);
    const uint8_t hChanged = old.h != point.h, vChanged = old.v != point.v;
    DrawARulerGuide(window, area, old, 1, hChanged, vChanged);
    if (clear) {
        SetGuidePoint(window, 0, Point{0, 0});
    } else {
        DrawARulerGuide(window, area, point, 0, hChanged, vChanged);
        SetGuidePoint(window, 0, point);
    }
    DoneWithQuartzDrawing(window, prepared);
    if (switched)
        SetPort(previous);
}

void ClearRulerGuides(DocWindow window, const Rect* area)
{
    const Point old = GuidePoint(window, 0);
    if (RulersShown(window) && (old.v || old.h))
        DrawRulerGuides(window, area, Point{0, 0}, 1);
}

int16_t DrawObjectGuides(DocWindow window, const LargeRectRec* extent, const Rect* area, int16_t clear)
{
    if (!area || !RulersShown(window))
        return 0;
    GrafPtr previous = nullptr;
    GetPort(&previous);
    SetPortWindowPort(window);
    RgnHandle savedClip = NewRgn();
    if (savedClip)
        GetClip(savedClip);
    ClipRect(&wideOpen);
    Point old[3], fresh[3] = {};
    for (int16_t i = 0; i < 3; ++i)
        old[i] = GuidePoint(window, int16_t(i + 1));
    if (clear || !extent) {
        for (const Point& p : old)
            DrawARulerGuide(window, area, p, 1, 1, 1);
    } else {
        Rect r{};
        LargeRectToRect(window, extent, &r);
        fresh[0] = {r.top, r.left};
        fresh[1] = {int16_t((r.top + r.bottom) >> 1), int16_t((r.left + r.right) >> 1)};
        fresh[2] = {r.bottom, r.right};
        for (int16_t i = 0; i < 3; ++i)
            DrawARulerGuide(window, area, old[i], 1, old[i].h != fresh[i].h, old[i].v != fresh[i].v);
        for (int16_t i = 0; i < 3; ++i)
            DrawARulerGuide(window, area, fresh[i], 0, old[i].h != fresh[i].h, old[i].v != fresh[i].v);
    }
    for (int16_t i = 0; i < 3; ++i)
        SetGuidePoint(window, int16_t(i + 1), fresh[i]);
    // An erase redraws the whole ruler: the mouse's marks go back on it.
    if (const Point mouse = GuidePoint(window, 0); mouse.v || mouse.h)
        DrawARulerGuide(window, area, mouse, 0, 1, 1);
    if (savedClip) {
        SetClip(savedClip);
        DisposeRgn(savedClip);
    }
    SetPort(previous);
    return 0;
}

void ClearObjectGuides(DocWindow window, const Rect* area)
{
    if (IsDrawWindow(window) && RulersShown(window))
        DrawObjectGuides(window, nullptr, area, 1);
}
