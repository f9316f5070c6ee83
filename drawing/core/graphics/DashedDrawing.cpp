// DashedDrawing.cpp - dashed outlines of rectangles, lines, polygons, ovals, arcs, Beziers and rounded
// rectangles, built in the shared polygon buffer and dashed in window pixels.
#include "drawing/core/graphics/DashedDrawing.h"

#include "chart/types2d/DrawSlice.h"
#include "drawing/core/Bezier.h"
#include "drawing/core/PolyList.h"
#include "drawing/core/graphics/Dashes.h"
#include "drawing/elements/ArcGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// DashBezierElement closes and dashes a polygon after this many sections, which bounds how far the
// shared buffer grows on a long curve.
constexpr int32_t kScreenBatch = 744;   // Bezier sections per dashed polygon
constexpr int32_t kPrintBatch = 186;

Point Local(DocWindow window, LargePointRec p)
{
    Point out;
    LargeToLocal(window, p.v, p.h, &out);
    return out;
}

// Closes the open polygon and dashes it.
void FinishDash(DocWindow window, ElementRec* element)
{
    // The buffer is emptied even when closing gives no polygon, so the next outline starts clean.
    Handle poly = CloseAPoly();
    if (poly)
        DrawDash(GetScale(window), poly, element->attr.graphic.dashCode, ScalePen(window, element));
    TossPoly();
}

LargePointRec ArcEntry(Handle arc, int32_t i)
{
    LargePointRec p;
    // Copied out rather than referenced, because the handle is not locked and its block can move.
    // The caller keeps i below ArcEntries.
    std::memcpy(&p, *arc + i * static_cast<Size>(sizeof p), sizeof p);
    return p;
}

int32_t ArcEntries(Handle arc) { return static_cast<int32_t>(GetHandleSize(arc) / sizeof(LargePointRec)); }

}  // namespace

void BuildRRSection(DocWindow window, Handle arc)
{
    if (!arc)
        return;
    // Entry 0 is the centre and entry 1 the start of the curve; each section adds three entries
    // and begins at the last point of the one before. With 14 entries there are (14 - 2) / 3 = 4
    // sections, the last using entries 10 to 13.
    int32_t sections = (ArcEntries(arc) - 2) / 3;
    for (int32_t s = 0; s < sections; ++s) {
        int32_t i = 1 + 3 * s;
        BuildBezier(Local(window, ArcEntry(arc, i)), Local(window, ArcEntry(arc, i + 1)),
                    Local(window, ArcEntry(arc, i + 2)), Local(window, ArcEntry(arc, i + 3)));
    }
    // The arc is used up here, so a caller that needs the centre has to read it beforehand.
    DisposeHandle(arc);
}

void DashRectElement(DocWindow window, ElementRec* element)
{
    Rect r;
    LargeRectToRect(window, &element->defRect, &r);
    OpenAPoly();
    const Point corners[] = {{r.top, r.left}, {r.top, r.right}, {r.bottom, r.right}, {r.bottom, r.left}, {r.top, r.left}};
    for (Point p : corners)
        PolyPoint(p);
    FinishDash(window, element);
}

void DashLineElement(DocWindow window, ElementRec* element)
{
    Rect r;
    LargeRectToRect(window, &element->defRect, &r);
    OpenAPoly();
    PolyPoint({r.top, r.left});
    PolyPoint({r.bottom, r.right});
    FinishDash(window, element);
}

void DashArrowElement(DocWindow window, ElementRec* element, Point from, Point to)
{
    OpenAPoly();
    PolyPoint(from);
    PolyPoint(to);
    FinishDash(window, element);
}

void DashPolyElement(DocWindow window, ElementRec* element)
{
    Handle points = element->data;
    int32_t n = points ? ArcEntries(points) : 0;
    LargePointRec origin = element->origin;
    auto at = [&](int32_t i) {
        LargePointRec p = ArcEntry(points, i);
        // The stored points are relative to the element's origin, which is added before the
        // conversion to window pixels.
        return Local(window, {AddLCS(p.v, origin.v), AddLCS(p.h, origin.h)});
    };
    OpenAPoly();
    for (int32_t i = 0; i < n; ++i)
        PolyPoint(at(i));
    if (n >= 1 && (element->flags & kElemFlagClosed)) {
        LargePointRec first = ArcEntry(points, 0), last = ArcEntry(points, n - 1);
        // The closing side is added only when the last point differs from the first; otherwise it
        // would be a side of no length.
        if (first.v != last.v || first.h != last.h)
            PolyPoint(at(0));
    }
    FinishDash(window, element);
}

void DashOvalElement(DocWindow window, ElementRec* element)
{
    Handle arc = CalcDrawSlice(&element->defRect, 0, kFullTurn, kQuarterTurn);
    if (!arc)
        return;
    OpenAPoly();
    BuildRRSection(window, arc);
    FinishDash(window, element);
}

void DashArcElement(DocWindow window, ElementRec* element)
{
    Handle arc = MakeArcBezier(element);
    if (!arc)
        return;
    if (ArcEntries(arc) < 1) {
        DisposeHandle(arc);
        return;
    }
    // Taken now because BuildRRSection disposes of the arc.
    Point centre = Local(window, ArcEntry(arc, 0));
    OpenAPoly();
    // The centre placed before the curve gives the side to its start, and placed after it the side
    // from its end; each flag leaves one of them out.
    if (!(element->flags & kElemFlagArcNoStartSide))
        PolyPoint(centre);
    BuildRRSection(window, arc);
    if (!(element->flags & kElemFlagArcNoEndSide))
        PolyPoint(centre);
    FinishDash(window, element);
}

void DashBezierElement(DocWindow window, ElementRec* element)
{
    Handle points = element->data;
    if (!points)
        return;
    int32_t batch = IAmPrinting ? kPrintBatch : kScreenBatch;
    // The first and last entries are not read. Nine entries give 9 / 3 - 1 = 2 sections, using
    // entries 1 to 7.
    int32_t left = ArcEntries(points) / 3 - 1;
    int32_t next = 1;
    LargePointRec origin = element->origin;
    auto at = [&](int32_t i) {
        LargePointRec p = ArcEntry(points, i);
        return Local(window, {AddLCS(p.v, origin.v), AddLCS(p.h, origin.h)});
    };
    // Each batch is a polygon of its own. The next one begins at the point where the last ended,
    // since next moves on by three per section while a section spans four points.
    while (left > 0) {
        int32_t n = std::min(batch, left);
        OpenAPoly();
        for (int32_t s = 0; s < n; ++s, next += 3)
            BuildBezier(at(next), at(next + 1), at(next + 2), at(next + 3));
        FinishDash(window, element);
        left -= n;
    }
}

void DashRRectElement(DocWindow window, ElementRec* element)
{
    // The rectangle is stored: its sides and the corners' points are taken in 64 bits and held in range.
    const LargeRectRec& d = element->defRect;
    const int64_t h = int64_t(d.bottom) - d.top, w = int64_t(d.right) - d.left;
    int32_t c = element->attr.graphic.secondShapeSize;
    // A corner size larger than either side becomes half the shorter side: a 300 by 100 rectangle
    // with size 120 gets c = 50 and r = 25.
    if (c > h || c > w)
        c = SaturateLCS(std::min(w, h) / 2);
    const int32_t r = c / 2;
    auto point = [&](int32_t v, int32_t hh) { PolyPoint(Local(window, {v, hh})); };
    auto corner = [&](int32_t top, int32_t left, int32_t bottom, int32_t right, int32_t from, int32_t to) {
        LargeRectRec box = {top, left, bottom, right};
        // A null slice is ignored by BuildRRSection, so that corner becomes a straight line
        // between its neighbours.
        BuildRRSection(window, CalcDrawSlice(&box, from, to, kQuarterTurn));
    };
    OpenAPoly();
    // The outline runs clockwise from the left end of the top side and closes with the top left
    // corner. Each corner box is c wide, twice the radius r, so its quarter turn meets the sides r
    // away from the corner. Changing the order of points or angles would make the outline cross
    // itself.
    point(d.top, AddLCS(d.left, r));
    point(d.top, SubLCS(d.right, r));
    corner(d.top, SubLCS(d.right, c), AddLCS(d.top, c), d.right, 0, kQuarterTurn);
    point(SubLCS(d.bottom, r), d.right);
    corner(SubLCS(d.bottom, c), SubLCS(d.right, c), d.bottom, d.right, kQuarterTurn, 2 * kQuarterTurn);
    point(d.bottom, AddLCS(d.left, r));
    corner(SubLCS(d.bottom, c), d.left, d.bottom, AddLCS(d.left, c), 2 * kQuarterTurn, 3 * kQuarterTurn);
    point(AddLCS(d.top, r), d.left);
    corner(d.top, d.left, AddLCS(d.top, c), AddLCS(d.left, c), 3 * kQuarterTurn, kFullTurn);
    FinishDash(window, element);
}
