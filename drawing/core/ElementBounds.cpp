// ElementBounds.cpp - bounds of point-based elements, lines, lines with arrows and rectangle-like elements.
#include "drawing/core/ElementBounds.h"

#include "drawing/core/Bezier.h"
#include "drawing/core/PolyList.h"

#include <algorithm>
#include <cstring>

namespace {

// Recomputes the rectangles stored in an element from its points or its defining rectangle.
// Point-based types gather their points with PointAt and Widen, and StoreBoth moves the result by
// the element's origin into defRect and bounds. Lines and rectangle-like elements derive bounds
// from defRect instead. An element without usable points keeps its old rectangles.
LargePointRec PointAt(const char* p)
{
    LargePointRec v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void Widen(LargeRectRec* r, LargePointRec p)
{
    r->top = std::min(r->top, p.v);
    r->left = std::min(r->left, p.h);
    r->bottom = std::max(r->bottom, p.v);
    r->right = std::max(r->right, p.h);
}

void StoreBoth(ElementRec* e, LargeRectRec r)
{
    OffsetLRect(&r, e->origin.h, e->origin.v);
    NormalLRect(&r);
    e->defRect = r;
    e->bounds = r;
}

// The rectangle starts one unit above and left of the first point.
LargeRectRec StartAt(LargePointRec p) { return {SubLCS(p.v, 1), SubLCS(p.h, 1), p.v, p.h}; }

}  // namespace

void CleanBound(LargeRectRec* rect) { NormalLRect(rect); }

ElementRec* BoundPoly(ElementRec* e)
{
    Handle h = e->data;
    if (!IsValidHdl(h))
        return e;
    int32_t n = GetHandleSize(h) / 8;
    if (n <= 0)
        return e;
    const char* p = *h;
    // Starting one unit out keeps the rectangle from being empty: a lone point at v 100, h 200
    // gives top 99, left 199, bottom 100, right 200.
    LargeRectRec r = StartAt(PointAt(p));
    for (int32_t i = 0; i < n; ++i)
        Widen(&r, PointAt(p + 8 * i));
    StoreBoth(e, r);
    return e;
}

void SetPolyBounds(ElementTableHandle table, int16_t index) { BoundPoly(ElementAt(table, index)); }

void BoundMultiPoly(ElementRec* e)
{
    Handle h = e->data;
    if (!IsValidHdl(h))
        return;
    int32_t size = GetHandleSize(h);
    const char* base = *h;
    if (size < 8)
        return;
    int32_t count;
    std::memcpy(&count, base + 4, 4);
    // Each polygon is a 2-byte count followed by 8 bytes per point: a first polygon of 3 points
    // fills 26 bytes, so the second starts at 34.
    int32_t at = 8;
    bool started = false;
    LargeRectRec r{};
    for (int32_t k = 0; k < count && at + 2 <= size; ++k) {
        uint16_t n;
        std::memcpy(&n, base + at, 2);
        if (at + 2 + 8 * int32_t(n) > size)
            break;   // a polygon that runs past the handle ends the walk
        for (int32_t i = 0; i < n; ++i) {
            LargePointRec p = PointAt(base + at + 2 + 8 * i);
            if (!started) {
                r = StartAt(p);
                started = true;
            }
            Widen(&r, p);
        }
        at += 2 + 8 * n;
    }
    if (started)
        StoreBoth(e, r);
}

void AdjustLineBound(ElementRec* e)
{
    // defRect is left as it stands, even if reversed. Only bounds is put in order, and that before
    // it grows, as a reversed rectangle would shrink instead.
    e->bounds = e->defRect;
    NormalLRect(&e->bounds);
    if (e->type == kDrawingTypeLineArrow) {
        int32_t pen = e->attr.graphic.penWidth;
        InsetLRect(&e->bounds, -pen, -pen);
        // The larger arrowhead size is brought to the pen's units by 256: pen 256 with sizes 6 and
        // 10 adds 256 + 2560 = 2816 on each side.
        int32_t head = std::max(e->attr.graphic.firstShapeSize, e->attr.graphic.secondShapeSize) * 256;
        InsetLRect(&e->bounds, -head, -head);
    }
    NormalLRect(&e->bounds);
}

void SetLineBounds(ElementTableHandle table, int16_t index) { AdjustLineBound(ElementAt(table, index)); }

void SetRectBounds(ElementTableHandle table, int16_t index)
{
    ElementRec* e = ElementAt(table, index);
    e->bounds = e->defRect;
    NormalLRect(&e->bounds);
}

void SetBezierBounds(DocWindow window, ElementTableHandle table, int16_t index)
{
    // This puts the extent of the control points in both rectangles; the code below then replaces
    // defRect alone by the extent of the flattened curve.
    SetPolyBounds(table, index);
    ElementRec* e = ElementAt(table, index);
    Handle h = e->data;
    if (!IsValidHdl(h))
        return;
    int32_t n = GetHandleSize(h) / 8;
    // Three points per anchor, and one segment fewer than anchors: 9 points give 2 segments, the
    // second using points 4 to 7.
    int32_t segments = n / 3 - 1;
    LargePointRec origin = e->origin;
    OpenAPoly();
    int32_t flattened = 0;
    for (int32_t k = 0; k < segments; ++k) {
        Point q[4];
        for (int j = 0; j < 4; ++j) {
            // The handle is re-read for every point: nothing here moves it, but the polygon buffer grows.
            LargePointRec p = PointAt(*h + 8 * (3 * k + 1 + j));
            LargeToLocal(window, AddLCS(p.v, origin.v), AddLCS(p.h, origin.h), &q[j]);
        }
        BuildBezier(q[0], q[1], q[2], q[3]);
        ++flattened;
    }
    Handle poly = CloseAPoly();
    if (flattened > 0 && poly) {
        LargeRectRec r;
        RectToLargeRect(window, &polyBound, &r);
        NormalLRect(&r);
        // The element is looked up afresh, in case the table moved while the polygon was built.
        ElementAt(table, index)->defRect = r;
    }
    TossPoly();
}
