// BezierClass.cpp - Bezier curves: drawing on both paths, handles, resizing, anchor removal and the
// control-point geometry.
#include "drawing/elements/BezierClass.h"

#include "drawing/core/Bezier.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/HitTest.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/PolyList.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/graphics/Blends.h"
#include "drawing/core/graphics/DashedDrawing.h"
#include "drawing/core/graphics/Pens.h"
#include "drawing/editor/PolyEditing.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/PolyClass.h"
#include "drawing/elements/Shadows.h"
#include "drawing/elements/ShapeDrawing.h"
#include "framework/ClassMessages.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

int16_t BezierHit = 0;

namespace {

constexpr int32_t kLinePiecesFrom = 745;   // QuickDraw draws this many segments or more as line pieces
constexpr int16_t kScreenWeights = 40, kPrintWeights = 80;
constexpr int16_t kControlInvalMargin = 8;   // pixels

int32_t PointCount(Handle points)
{
    return IsValidHdl(points) ? GetHandleSize(points) / int32_t(sizeof(LargePointRec)) : 0;
}

LargePointRec PointAt(Handle points, int32_t i)
{
    LargePointRec p;
    std::memcpy(&p, *points + i * int32_t(sizeof p), sizeof p);
    return p;
}

int16_t Weights() { return IAmPrinting || MakingPicture ? kPrintWeights : kScreenWeights; }

ElementTableHandle WindowTable(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state ? ElementTableHandle((*state)->classData) : ElementTableHandle();
}

void BuildCurvePath(CGContextRef c, DocWindow window, const ElementRec* e, const Rect* port, bool closeSubpath)
{
    makePath(c, window, e->data, e->origin.v, e->origin.h, port, closeSubpath, e->flags & kElemFlagClosed);
}

// The four points of segment k in window pixels (origin added).
void SegmentPoints(DocWindow window, const ElementRec* e, int32_t k, Point q[4])
{
    for (int j = 0; j < 4; ++j) {
        const LargePointRec p = PointAt(e->data, 3 * k + 1 + j);
        LargeToLocal(window, p.v + e->origin.v, p.h + e->origin.h, &q[j]);
    }
}

// The closing segment of a closed curve is not drawn on this path.
int16_t QuickDrawDraw(DocWindow window, ElementRec* e)
{
    const bool hit = e->flags & kElemFlagHitDrawing;
    const GraphicElement& g = e->attr.graphic;
    PenNormal();
    SetPen(window, e, hit, nullptr);
    const int32_t segments = PointCount(e->data) / 3 - 1;
    if (segments >= kLinePiecesFrom && g.fillPattern == 1 && (g.dashCode == 0 || hit)) {
        // Too many flattened points for one polygon: each segment is drawn straight away in pieces.
        if (QuickDrawShapeLine(e, hit)) {
            SetCurrentBezierWeight(Weights());
            for (int32_t k = 0; k < segments; ++k) {
                Point q[4];
                SegmentPoints(window, e, k, q);
                BuildBezierLine(window, e, 0, q[0], q[1], q[2], q[3]);
            }
        }
    } else if (segments >= 1) {
        SetCurrentBezierWeight(Weights());
        OpenAPoly();
        for (int32_t k = 0; k < segments; ++k) {
            Point q[4];
            SegmentPoints(window, e, k, q);
            for (Point& p : q)
                PointAndPen(window, &p, g.penWidth, hit);
            BuildBezier(q[0], q[1], q[2], q[3]);
        }
        PolyHandle poly = PolyHandle(CloseAPoly());
        if (poly) {
            QuickDrawShapeFill(e, poly, hit);
            PenNormal();
            SetPen(window, e, hit, nullptr);
            if (QuickDrawShapeLine(e, hit)) {
                if (hit || !g.dashCode) {
                    FramePoly(poly);
                } else {
                    TossPoly();
                    DashBezierElement(window, e);
                }
            }
        }
        TossPoly();
    }
    SetCurrentBezierWeight(kScreenWeights);
    PenNormal();
    return 1;
}

int16_t QuartzDraw(DocWindow window, ElementRec* e)
{
    const uint8_t shadow = e->attr.graphic.shadowKind;
    if (shadow == kShadowDrop)
        ShadowCall(window, e, QuartzDraw, 1);
    DrawQuartzShape(window, e, BuildCurvePath, ShapeStyle::kCurve);
    if (shadow == kShadowEcho)
        LFillCall(window, e, QuartzDraw, 1);
    return 1;
}

// The QuickDraw path draws a soft shadow as a drop shadow.
int16_t ShadowedQuickDrawDraw(DocWindow window, ElementRec* e)
{
    const uint8_t shadow = e->attr.graphic.shadowKind;
    if (shadow == kShadowDrop || shadow == kShadowSoft)
        ShadowCall(window, e, ShadowedQuickDrawDraw, 1);
    QuickDrawDraw(window, e);
    if (shadow == kShadowEcho)
        LFillCall(window, e, ShadowedQuickDrawDraw, 1);
    return 1;
}

int16_t Draw(DocWindow window, ElementRec* e)
{
    return IsQuartzAvailable() ? QuartzDraw(window, e) : ShadowedQuickDrawDraw(window, e);
}

int16_t Hilite(DocWindow window, ElementMsgRec* m)
{
    const ElementRec* e = m->element;
    if (m->table && (*m->table)->listsOwned == 1) {   // a chart's part table: round handles on the anchors
        HilitePoly(e->data, e->origin.v, e->origin.h, kHandleCircle, 1, 0, m->unhilite);
    } else if (e->flags & kElemFlagEditing) {
        HilitePoly(e->data, e->origin.v, e->origin.h, kHandleSquare, 1, 0, m->unhilite);
        if (e->flags & kElemFlagShowControls)
            HiliteCPts(window, e->data, BezierHit, e->origin.v, e->origin.h, m->unhilite);
    } else {
        HiliteRect(&e->defRect, kHandleSquare, m->unhilite);
    }
    return 1;
}

// Maps the points from the defining rectangle, the rectangle the resize was tracked from (the feedback
// maps from it too), into the new one; the bounds may reach further out, to control points off the curve.
int16_t Resize(DocWindow window, ElementTrackRec* rec)
{
    ElementRec* e = ElementAt(rec->table, rec->index);
    const LargeRectRec old = e->bounds;
    LargeRectRec to = rec->tracker->currentRect, from = e->defRect;
    NormalLRect(&to);
    NormalLRect(&from);
    OffsetLRect(&to, -e->origin.h, -e->origin.v);
    OffsetLRect(&from, -e->origin.h, -e->origin.v);
    MapLPoly(e->data, &from, &to);
    InvalXRect(window, &old);
    SetBezierBounds(window, rec->table, rec->index);
    InvalXRect(window, &ElementAt(rec->table, rec->index)->bounds);
    return 1;
}

}  // namespace

void makePath(CGContextRef context, DocWindow window, Handle points, int32_t originV, int32_t originH,
              const Rect* portBounds, bool closeSubpath, bool closed)
{
    const int32_t anchors = PointCount(points) / 3;
    if (anchors < 2)
        return;
    SetCurrentBezierWeight(Weights());
    const BezierWeightRec* weights = GetCurrentWeights();
    if (!weights->A || !weights->B) {
        SetCurrentBezierWeight(kScreenWeights);
        return;   // no weight tables were made at start-up
    }
    const int32_t segments = anchors - 1 + (closed ? 1 : 0);
    std::vector<CGPoint> flat(size_t(weights->n) + 1);
    CGContextBeginPath(context);
    for (int32_t k = 0; k < segments; ++k) {
        const bool closing = k == anchors - 1;
        const int32_t index[4] = {3 * k + 1, 3 * k + 2, closing ? 0 : 3 * k + 3, closing ? 1 : 3 * k + 4};
        CGPoint q[4];
        for (int j = 0; j < 4; ++j) {
            const LargePointRec p = PointAt(points, index[j]);
            q[j] = QuartzPortPoint(window, p.v + originV, p.h + originH, portBounds);
        }
        CGComputeCGSegments(q[0].x, q[0].y, q[1].x, q[1].y, q[2].x, q[2].y, q[3].x, q[3].y, flat.data(), weights);
        for (size_t i = 0; i < flat.size(); ++i) {
            if (k == 0 && i == 0)
                CGContextMoveToPoint(context, flat[i].x, flat[i].y);
            else
                CGContextAddLineToPoint(context, flat[i].x, flat[i].y);
        }
    }
    if (closeSubpath)
        CGContextClosePath(context);
    SetCurrentBezierWeight(kScreenWeights);
}

void HiliteCPts(DocWindow window, Handle points, int16_t a, int32_t anchorV, int32_t anchorH, int16_t erase)
{
    if (a < 1 || a + 1 >= PointCount(points) || MakingPicture)
        return;
    const LargePointRec in = PointAt(points, a - 1), out = PointAt(points, a + 1);
    Point pin, pout;
    LargeToLocal(window, in.v + anchorV, in.h + anchorH, &pin);
    LargeToLocal(window, out.v + anchorV, out.h + anchorH, &pout);
    if (CheckingHiliting) {
        DrawHandle(pin, kHandleCircle);
        DrawHandle(pout, kHandleCircle);
        PenNormal();
        ForeColor(blackColor);
        PenMode(patXor);
        MoveTo(pin.h, pin.v);
        LineTo(pout.h, pout.v);
        PenNormal();
        return;
    }
    if (erase) {
        EraseHandle(pin, kHandleCircle);
        EraseHandle(pout, kHandleCircle);
        Rect box{std::min(pin.v, pout.v), std::min(pin.h, pout.h), std::max(pin.v, pout.v), std::max(pin.h, pout.h)};
        InsetRect(&box, -kControlInvalMargin, -kControlInvalMargin);
        InvalWindowRect(window, &box);
        return;
    }
    {
        WindowQuartzContext block(window);
        if (block.context) {
            CGContextRef c = block.context;
            GrafPtr port = nullptr;
            GetPort(&port);
            Rect bounds{};
            if (port)
                GetPortBounds(port, &bounds);
            const CGPoint a0 = QuartzPortPoint(window, in.v + anchorV, in.h + anchorH, &bounds);
            const CGPoint a1 = QuartzPortPoint(window, out.v + anchorV, out.h + anchorH, &bounds);
            CGContextSaveGState(c);
            CGContextBeginTransparencyLayer(c, nullptr);
            CGContextSetRGBStrokeColor(c, 0, 0, 0, 1);
            CGContextSetLineWidth(c, 1);
            CGContextSetShouldAntialias(c, true);
            CGContextSetShadow(c, CGSizeMake(1.5, -1.5), 2.5);
            CGContextBeginPath(c);
            CGContextMoveToPoint(c, a0.x, a0.y);
            CGContextAddLineToPoint(c, a1.x, a1.y);
            CGContextStrokePath(c);
            CGContextEndTransparencyLayer(c);
            CGContextRestoreGState(c);
        }
    }
    DrawHandle(pin, kHandleCircle);
    DrawHandle(pout, kHandleCircle);
}

int16_t CheckCPts(DocWindow window, Handle points, int16_t a, int32_t anchorV, int32_t anchorH, int32_t clickV,
                  int32_t clickH)
{
    if (a < 1 || a + 1 >= PointCount(points))
        return 0;
    const LargePointRec click{clickV, clickH};
    const LargePointRec in = PointAt(points, a - 1), out = PointAt(points, a + 1);
    const LargePointRec inAt{in.v + anchorV, in.h + anchorH}, outAt{out.v + anchorV, out.h + anchorH};
    if (CheckHandle(window, &click, &inAt))
        return -1;
    if (CheckHandle(window, &click, &outAt))
        return 1;
    return 0;
}

void CoLinear(const LargePointRec* a, const LargePointRec* m, LargePointRec* o)
{
    if (m->v == a->v || m->h == a->h)
        return;
    const double ov = double(a->v) - o->v, oh = double(a->h) - o->h;
    const double mv = double(a->v) - m->v, mh = double(a->h) - m->h;
    const double f = std::sqrt((ov * ov + oh * oh) / (mv * mv + mh * mh));
    o->v = TruncToInt32(a->v - (double(m->v) - a->v) * f);
    o->h = TruncToInt32(a->h - (double(m->h) - a->h) * f);
}

void ReflectPoint(const LargePointRec* anchor, const LargePointRec* control, LargePointRec* out)
{
    out->v = TruncToInt32(2.0 * anchor->v - control->v);
    out->h = TruncToInt32(2.0 * anchor->h - control->h);
}

void TossBezierPoint(DocWindow window, ElementEditRec* rec, int16_t a)
{
    ElementTableHandle table = WindowTable(window);
    if (!table || rec->index < 0 || rec->index >= (*table)->capacity)
        return;
    ElementRec* e = ElementAt(table, rec->index);
    const int32_t n = PointCount(e->data);
    if (n < 8 || a < 1 || a + 1 >= n)
        return;   // a curve keeps at least two anchors
    Handle h = e->data;
    const int32_t size = int32_t(sizeof(LargePointRec));
    std::memmove(*h + (a - 1) * size, *h + (a + 2) * size, size_t(n - a - 2) * size_t(size));
    SetHandleSize(h, (n - 3) * size);
    // The shown controls belonged to an anchor that may have gone or moved down: none is shown now.
    e->flags &= ~kElemFlagShowControls;
    BezierHit = 0;
}

int16_t BezierClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgUsesInvalidation:
        return 0;
    case kMsgGroupResize:
    case kMsgRotate:
        return PolyClass(message, window, data);
    default:
        break;
    }
    if (!data)
        return ElementClass(message, window, data);
    switch (message) {
    case kMsgDraw:
        return Draw(window, static_cast<ElementRec*>(data));
    case kMsgHilite:
        return Hilite(window, static_cast<ElementMsgRec*>(data));
    case kMsgSize:
    case kMsgSizeSetup:
        return PolyClass(message, window, data);
    case kMsgResize:
        return Resize(window, static_cast<ElementTrackRec*>(data));
    case kMsgAlignToGrid:
        return 1;   // curves do not snap
    default:
        return ElementClass(message, window, data);
    }
}
