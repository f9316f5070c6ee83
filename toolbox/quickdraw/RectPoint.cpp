// RectPoint.cpp - rectangle and point arithmetic.
//
// Rectangles are half-open: a rect covers the pixels from (left, top) up to but not including
// (right, bottom); a rect whose right <= left or bottom <= top is empty.
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cmath>

// Sets, moves, combines and maps 16-bit rectangles and points, keeping no state between calls.
// Coordinate sums are worked out in wider integers and cast back to int16_t. The brace lists
// follow member order, top before left and v before h, so a swapped pair would still compile but
// transpose the result. InsetRect and SectRect turn a result without area into all zeros, and
// UnionRect uses EmptyRect to leave such inputs out.
void SetRect(Rect* r, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    *r = {top, left, bottom, right};
}

void OffsetRect(Rect* r, int16_t dh, int16_t dv)
{
    r->left = static_cast<int16_t>(r->left + dh);
    r->right = static_cast<int16_t>(r->right + dh);
    r->top = static_cast<int16_t>(r->top + dv);
    r->bottom = static_cast<int16_t>(r->bottom + dv);
}

void InsetRect(Rect* r, int16_t dh, int16_t dv)
{
    // The 32-bit edges let the test below see that they crossed: insetting 0..10 by 6 gives 6 and
    // 4, hence the zero rectangle. Negative amounts grow the rectangle.
    int32_t left = r->left + dh, right = r->right - dh, top = r->top + dv, bottom = r->bottom - dv;
    if (right <= left || bottom <= top) {
        *r = {0, 0, 0, 0};
        return;
    }
    *r = {static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(bottom),
          static_cast<int16_t>(right)};
}

Boolean SectRect(const Rect* a, const Rect* b, Rect* dst)
{
    Rect r = {std::max(a->top, b->top), std::max(a->left, b->left), std::min(a->bottom, b->bottom),
              std::min(a->right, b->right)};
    if (r.right <= r.left || r.bottom <= r.top) {
        *dst = {0, 0, 0, 0};
        return false;
    }
    *dst = r;
    return true;
}

void UnionRect(const Rect* a, const Rect* b, Rect* dst)
{
    // An empty rectangle must stay out of the minimum and maximum: an all-zero one joined to
    // 10..20 would stretch it to 0..20.
    if (EmptyRect(a)) {
        *dst = *b;
        return;
    }
    if (EmptyRect(b)) {
        *dst = *a;
        return;
    }
    *dst = {std::min(a->top, b->top), std::min(a->left, b->left), std::max(a->bottom, b->bottom),
            std::max(a->right, b->right)};
}

Boolean PtInRect(Point pt, const Rect* r)
{
    return pt.h >= r->left && pt.h < r->right && pt.v >= r->top && pt.v < r->bottom;
}

Boolean EqualRect(const Rect* a, const Rect* b)
{
    return a->top == b->top && a->left == b->left && a->bottom == b->bottom && a->right == b->right;
}

Boolean EmptyRect(const Rect* r)
{
    return r->right <= r->left || r->bottom <= r->top;
}

void Pt2Rect(Point a, Point b, Rect* dst)
{
    *dst = {std::min(a.v, b.v), std::min(a.h, b.h), std::max(a.v, b.v), std::max(a.h, b.h)};
}

void PtToAngle(const Rect* r, Point pt, int16_t* angle)
{
    double cx = (r->left + r->right) / 2.0, cy = (r->top + r->bottom) / 2.0;
    double w = std::max(1, r->right - r->left), h = std::max(1, r->bottom - r->top);
    // Swapping atan2's usual arguments and negating v puts 0 at the top and runs clockwise. In a
    // rectangle 100 wide and 50 high at the origin, h 100, v 0 gives atan2(0.5, 0.5), or 45.
    double deg = std::atan2((pt.h - cx) / w, -(pt.v - cy) / h) * 57.29577951308232;
    if (deg < 0)
        deg += 360.0;
    *angle = static_cast<int16_t>(std::lround(deg) % 360);
}

namespace {
int16_t MapValue(int32_t v, int32_t s0, int32_t s1, int32_t d0, int32_t d1)
{
    if (s1 == s0)
        return static_cast<int16_t>(d0);
    // Multiplying before dividing keeps the fraction: 5 in 0..10 mapped to 100..300 is 100 + 5 *
    // 200 / 10 = 200.
    return static_cast<int16_t>(d0 + (static_cast<int64_t>(v - s0) * (d1 - d0)) / (s1 - s0));
}
}  // namespace

void MapPt(Point* pt, const Rect* s, const Rect* d)
{
    pt->h = MapValue(pt->h, s->left, s->right, d->left, d->right);
    pt->v = MapValue(pt->v, s->top, s->bottom, d->top, d->bottom);
}

void MapRect(Rect* r, const Rect* s, const Rect* d)
{
    Point tl = {r->top, r->left}, br = {r->bottom, r->right};
    MapPt(&tl, s, d);
    MapPt(&br, s, d);
    *r = {tl.v, tl.h, br.v, br.h};
}

void AddPt(Point src, Point* dst)
{
    dst->h = static_cast<int16_t>(dst->h + src.h);
    dst->v = static_cast<int16_t>(dst->v + src.v);
}

void SubPt(Point src, Point* dst)
{
    dst->h = static_cast<int16_t>(dst->h - src.h);
    dst->v = static_cast<int16_t>(dst->v - src.v);
}

Boolean EqualPt(Point a, Point b)
{
    return a.h == b.h && a.v == b.v;
}

void SetPt(Point* pt, int16_t h, int16_t v)
{
    pt->h = h;
    pt->v = v;
}
