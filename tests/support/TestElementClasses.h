// TestElementClasses.h - element class procedures that tests register in elements for real dispatch through
// QVSendMessage: a basic-shape class that draws rectangles, ovals, rounded rectangles, lines, polylines and
// polygons through QuickDraw in black.
//
// Element data read by BasicShapeClass:
//   rect (5), oval (4), round rect (7): bounds; round rect corner size in secondShapeSize (LCS, 0 = 16 px)
//   line (3): from (defRect.top, defRect.left) to (defRect.bottom, defRect.right)
//   polyline (8), polygon (9): data handle = n LargePointRec (v, h; n = handle size / 8), each relative
//   to the element's origin
//   fillPattern != 0 paints the inside (not lines or polylines); linePattern != 0 frames with the pen.
// Pen widths are LCS, turned into whole pixels (at least one) at the window's scale.
#pragma once

#include "drawing/core/ElementLoop.h"
#include "drawing/core/LargeCoords.h"
#include "framework/ClassMessages.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>

namespace test_support {

namespace basic_shape {

inline int16_t PenPixels(DocWindow window, int16_t penWidth)
{
    return int16_t(std::clamp<int32_t>(LCStoQD(window, penWidth), 1, 1000));
}

// A QuickDraw polygon from the element's point handle; null when it holds fewer than two points.
inline PolyHandle PointsToPoly(DocWindow window, const ElementRec* e)
{
    Handle points = e->data;
    if (!IsValidHdl(points))
        return PolyHandle();
    int32_t n = GetHandleSize(points) / int32_t(sizeof(LargePointRec));
    if (n < 2)
        return PolyHandle();
    const LargePointRec origin = e->origin;
    PolyHandle poly = OpenPoly();
    for (int32_t i = 0; i < n; ++i) {
        LargePointRec p;
        std::copy_n(*points + 8 * i, sizeof p, reinterpret_cast<char*>(&p));
        Point q;
        LargeToLocal(window, p.v + origin.v, p.h + origin.h, &q);
        if (i == 0)
            MoveTo(q.h, q.v);
        else
            LineTo(q.h, q.v);
    }
    ClosePoly();
    return poly;
}

inline void DrawPoly(DocWindow window, const ElementRec* e, bool closed)
{
    PolyHandle poly = PointsToPoly(window, e);
    if (!poly)
        return;
    const GraphicElement& g = e->attr.graphic;
    if (closed && g.fillPattern)
        PaintPoly(poly);
    if (g.linePattern) {
        PenSize(PenPixels(window, g.penWidth), PenPixels(window, g.penWidth));
        if (closed) {
            FramePoly(poly);
        } else {
            Point first = (*poly)->polyPoints[0];
            int16_t count = int16_t(((*poly)->polySize - 10) / 4);
            MoveTo(first.h, first.v);
            for (int16_t i = 1; i < count; ++i)
                LineTo((*poly)->polyPoints[i].h, (*poly)->polyPoints[i].v);
        }
    }
    KillPoly(poly);
}

inline void DrawShape(DocWindow window, const ElementRec* e)
{
    const GraphicElement& g = e->attr.graphic;
    PenNormal();
    ForeColor(blackColor);
    int16_t pen = PenPixels(window, g.penWidth);
    Rect r;
    LargeRectToRect(window, &e->bounds, &r);
    int16_t corner = g.secondShapeSize ? int16_t(std::max<int32_t>(LCStoQD(window, g.secondShapeSize), 1)) : 16;
    switch (e->type) {
    case kDrawingTypeRect:
        if (g.fillPattern)
            PaintRect(&r);
        PenSize(pen, pen);
        if (g.linePattern)
            FrameRect(&r);
        break;
    case kDrawingTypeOval:
        if (g.fillPattern)
            PaintOval(&r);
        PenSize(pen, pen);
        if (g.linePattern)
            FrameOval(&r);
        break;
    case kDrawingTypeRRect:
        if (g.fillPattern)
            PaintRoundRect(&r, corner, corner);
        PenSize(pen, pen);
        if (g.linePattern)
            FrameRoundRect(&r, corner, corner);
        break;
    case kDrawingTypeLine: {
        Point a, b;
        LargeToLocal(window, e->defRect.top, e->defRect.left, &a);
        LargeToLocal(window, e->defRect.bottom, e->defRect.right, &b);
        PenSize(pen, pen);
        if (g.linePattern) {
            MoveTo(a.h, a.v);
            LineTo(b.h, b.v);
        }
        break;
    }
    case kDrawingTypePolyLine:
        DrawPoly(window, e, false);
        break;
    case kDrawingTypePoly:
        DrawPoly(window, e, true);
        break;
    default:
        break;
    }
    PenNormal();
}

// The selection handles: 5 x 5 pixel squares centred on the corners of the element's bounds.
inline void DrawHandles(DocWindow window, const ElementRec* e)
{
    Rect r;
    LargeRectToRect(window, &e->bounds, &r);
    PenNormal();
    ForeColor(blackColor);
    for (Point p : {Point{r.top, r.left}, Point{r.top, r.right}, Point{r.bottom, r.left}, Point{r.bottom, r.right}}) {
        Rect h;
        SetRect(&h, int16_t(p.h - 2), int16_t(p.v - 2), int16_t(p.h + 3), int16_t(p.v + 3));
        PaintRect(&h);
    }
}

}  // namespace basic_shape

// Draws (kMsgDraw, data: the ElementRec*) and hilites (kMsgHilite, data: the ElementMsgRec*); 0 otherwise.
inline int16_t BasicShapeClass(int16_t message, DocWindow window, void* data)
{
    if (!data)
        return 0;
    switch (message) {
    case kMsgDraw:
        basic_shape::DrawShape(window, static_cast<const ElementRec*>(data));
        return 1;
    case kMsgHilite:
        basic_shape::DrawHandles(window, static_cast<ElementMsgRec*>(data)->element);
        return 1;
    default:
        return 0;
    }
}

inline ProcPtr BasicShapeClassID() { return ProcedureID(&BasicShapeClass); }

}  // namespace test_support
