// ElementMessages.cpp - class messages and the basic-shape class.
#include "drawing/core/ElementMessages.h"

#include "drawing/core/color/ColorEntries.h"
#include "framework/WindowState.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>

int32_t QVSendMessage(DocWindow window, ProcPtr classProc, int16_t message, void* data)
{
    // The id is resolved at each send, so an element stores only an id and an unresolved one
    // simply answers 0.
    ElementClassProc proc = ProcedureOf<int32_t(DocWindow, int16_t, void*)>(classProc);
    return proc ? proc(window, message, data) : 0;
}

namespace {

int16_t PenPixels(DocWindow window, int16_t penWidth)
{
    // A width that scales to 0 still draws with 1 pixel, and one that scales to 5000 is cut to
    // 1000. The clamp also keeps the value within int16_t before the cast.
    return int16_t(std::clamp<int32_t>(LCStoQD(window, penWidth), 1, 1000));
}

// Builds a QuickDraw polygon from the element's point handle: n LargePointRecs (n = handle size / 8), each
// relative to the element's origin. Null when the handle is missing or holds fewer than two points.
PolyHandle PointsToPoly(DocWindow window, const ElementRec* e)
{
    Handle points = e->data;
    if (!IsValidHdl(points))
        return PolyHandle();
    // Integer division drops an incomplete last point: 20 bytes give 2 points.
    int32_t n = GetHandleSize(points) / int32_t(sizeof(LargePointRec));
    if (n < 2)
        return PolyHandle();
    const LargePointRec origin = e->origin;
    PolyHandle poly = OpenPoly();
    for (int32_t i = 0; i < n; ++i) {
        LargePointRec p;
        // The master pointer is read again for each point, because QuickDraw calls between
        // OpenPoly and ClosePoly can move memory. Copying the bytes out also avoids holding a
        // pointer into the block.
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

// The inside is painted before the outline so that the outline stays visible on top. The polygon
// belongs to this function and is killed on the way out; nothing is drawn when PointsToPoly
// returns null.
void DrawPoly(DocWindow window, const ElementRec* e, bool closed)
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
            // A QuickDraw polygon starts with a 2-byte size and an 8-byte bounding box, followed
            // by 4 bytes per point. A polySize of 22 therefore means (22 - 10) / 4 = 3 points,
            // drawn as two segments.
            int16_t count = int16_t(((*poly)->polySize - 10) / 4);
            MoveTo(first.h, first.v);
            for (int16_t i = 1; i < count; ++i)
                LineTo((*poly)->polyPoints[i].h, (*poly)->polyPoints[i].v);
        }
    }
    KillPoly(poly);
}

// Where e is a slot of a table, the table must stay locked during the call, because e and g are
// used across QuickDraw calls that may move memory. Pattern numbers are only tested for zero here.
void DrawShape(DocWindow window, const ElementRec* e)
{
    const GraphicElement& g = e->attr.graphic;
    PenNormal();
    ForeColor(blackColor);
    int16_t pen = PenPixels(window, g.penWidth);
    Rect r;
    LargeRectToRect(window, &e->bounds, &r);
    // A non-zero corner size that scales to less than a pixel becomes 1, so it is not mistaken for
    // the default of 16.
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
    // Other types draw nothing, yet BasicShapeClass still answers 1 to the draw message.
    default:
        break;
    }
    PenNormal();
}

// The selection handles: 5 x 5 pixel squares centred on the corners of the element's bounds.
void DrawHandles(DocWindow window, const ElementRec* e)
{
    Rect r;
    LargeRectToRect(window, &e->bounds, &r);
    PenNormal();
    ForeColor(blackColor);
    for (Point p : {Point{r.top, r.left}, Point{r.top, r.right}, Point{r.bottom, r.left}, Point{r.bottom, r.right}}) {
        Rect h;
        // Rect right and bottom edges are exclusive: for p.h = 100 the square runs from 98 to 103
        // and covers pixels 98 to 102.
        SetRect(&h, int16_t(p.h - 2), int16_t(p.v - 2), int16_t(p.h + 3), int16_t(p.v + 3));
        PaintRect(&h);
    }
}

}  // namespace

int32_t BasicShapeClass(DocWindow window, int16_t message, void* data)
{
    if (!data)
        return 0;
    // The message number decides what data points to, so each case must cast to its own type; a
    // wrong pairing would read unrelated memory.
    switch (message) {
    case kMsgDraw:
        DrawShape(window, static_cast<const ElementRec*>(data));
        return 1;
    case kMsgHilite:
        DrawHandles(window, static_cast<ElementMsgRec*>(data)->element);
        return 1;
    // kMsgHit ends here as well: the answer 0 tells the sender that this class did not decide the
    // hit.
    default:
        return 0;
    }
}

ProcPtr BasicShapeClassID() { return ProcedureID(&BasicShapeClass); }

void ResetElementGraphics() { StandardGraphics(nullptr); }
