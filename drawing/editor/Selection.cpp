// Selection.cpp - stacking order of the selection, handles, grid.
#include "drawing/editor/Selection.h"

#include "drawing/core/DrawingSetup.h"
#include "drawing/core/HitTest.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

void MoveInPile(DocWindow window, int16_t toFront)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return;
    ElementTableHandle table = ElementTableHandle((*state)->classData);
    if (!IsElementTable(table))
        return;
    std::vector<int16_t> selected;
    if (ForEachLinked(table, [&](int16_t i) {
            if (ElementAt(table, i)->flags & kElemFlagSelected)
                selected.push_back(i);
        }) != noErr)
        return;   // a damaged display list is not reordered
    int16_t after = toFront ? (*table)->last : -1;
    for (int16_t i : selected) {
        if (i == after)
            continue;   // already in place
        RemoveElement(table, i);
        if (toFront)
            after = (*table)->last;
        InsertAfter(table, i, after);
        after = i;
        InvalLRect(window, &ElementAt(table, i)->bounds);
    }
}

namespace {

template <typename Points>
void DrawHandlesAt(const Points& points, int16_t kind, int16_t erase)
{
    const bool round = kind == 3 || kind == 6;
    PenNormal();
    for (Point p : points) {
        Rect h;
        SetRect(&h, int16_t(p.h - 4), int16_t(p.v - 4), int16_t(p.h + 4), int16_t(p.v + 4));
        if (erase) {
            ForeColor(whiteColor);
            round ? PaintOval(&h) : PaintRect(&h);
            continue;
        }
        ForeColor(blackColor);
        round ? PaintOval(&h) : PaintRect(&h);
        if (!CheckingHiliting) {   // a hilite hit test sees solid handles
            InsetRect(&h, 1, 1);
            ForeColor(whiteColor);
            round ? PaintOval(&h) : PaintRect(&h);
        }
    }
    ForeColor(blackColor);
}

}  // namespace

void HiliteRect(const LargeRectRec* r, int16_t kind, int16_t erase)
{
    if (MakingPicture)
        return;
    Rect q;
    LargeRectToRect(whatWindow, r, &q);
    DrawHandlesAt(std::initializer_list<Point>{Point{q.top, q.left}, Point{q.top, q.right}, Point{q.bottom, q.left},
                                               Point{q.bottom, q.right}},
                  kind, erase);
}

void HiliteLine(const LargeRectRec* line, int16_t kind, int16_t erase)
{
    if (MakingPicture)
        return;
    Point a, b;
    LargeToLocal(whatWindow, line->top, line->left, &a);
    LargeToLocal(whatWindow, line->bottom, line->right, &b);
    DrawHandlesAt(std::initializer_list<Point>{a, b}, kind, erase);
}

void HilitePolyLine(Handle points, int32_t dv, int32_t dh, int16_t kind, int16_t erase)
{
    if (MakingPicture || !points || !*points)
        return;
    const Size count = GetHandleSize(points) / Size(sizeof(LargeRectRec));
    std::vector<Point> centres;
    centres.reserve(size_t(count));
    for (Size i = 0; i < count; ++i) {
        LargeRectRec r;
        std::memcpy(&r, *points + i * Size(sizeof r), sizeof r);
        // Each coordinate the first plus half the difference, truncated.
        const int32_t v = r.top + dv + (r.bottom - r.top) / 2, h = r.left + dh + (r.right - r.left) / 2;
        Point p;
        LargeToLocal(whatWindow, v, h, &p);
        centres.push_back(p);
    }
    DrawHandlesAt(centres, kind, erase);
}

void HilitePoly(Handle points, int32_t anchorV, int32_t anchorH, int16_t kind, int16_t everyThird,
                int16_t midpoints, int16_t erase)
{
    if (MakingPicture || !IsValidHdl(points))
        return;
    const int32_t n = GetHandleSize(points) / int32_t(sizeof(LargePointRec));
    std::vector<LargePointRec> p(size_t(std::max<int32_t>(n, 0)));
    if (n > 0)
        std::memcpy(p.data(), *points, p.size() * sizeof(LargePointRec));
    int32_t last = n;
    if (n > 1 && p[0].v == p[size_t(n - 1)].v && p[0].h == p[size_t(n - 1)].h)
        last = n - 1;   // a closing copy of the first point
    std::vector<Point> at;
    auto add = [&](int64_t v, int64_t h) {
        Point q;
        LargeToLocal(whatWindow, int32_t(v + anchorV), int32_t(h + anchorH), &q);
        at.push_back(q);
    };
    for (int32_t i = 0; i < last; ++i) {
        if (midpoints) {
            if (i + 1 < n)
                add((int64_t(p[size_t(i)].v) + p[size_t(i + 1)].v) / 2, (int64_t(p[size_t(i)].h) + p[size_t(i + 1)].h) / 2);
        } else if (!everyThird || i % 3 == 1) {
            add(p[size_t(i)].v, p[size_t(i)].h);
        }
    }
    DrawHandlesAt(at, kind, erase);
}

void LargeToGrid(DocWindow, LargePointRec*) {}
