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
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/ToolPalette.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/PolyClass.h"
#include "drawing/elements/Shadows.h"
#include "drawing/elements/ShapeDrawing.h"
#include "framework/ClassMessages.h"
#include "framework/InputUtilities.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

// Point index, not anchor number, of the anchor whose controls are shown. Points come in groups of
// three (incoming control, anchor, outgoing control), so anchor i is point 3i + 1. The value 0
// means none, because HiliteCPts and CheckCPts refuse indexes below 1. One variable serves every
// curve; whether an element shows controls at all is its own kElemFlagShowControls.
int16_t BezierHit = 0;

namespace {

// The curve tool's creation state, apart from the polygon tool's.
LargePointRec lastPoint{};
// Table index of the curve that further clicks extend, or -1 for none. It is kept between clicks,
// so CurrentCurve checks it again before each use.
int16_t currentPoly = -1;
constexpr int16_t eHit = 3;   // the anchor of the editing feedback's seven points
constexpr int16_t kHandleNewPoint = 6;
constexpr int16_t kClosingPixels = 8;

// The limit follows from FittingWeights: at 10 pieces a segment is counted as 11 points, so 744
// segments need 8184.
constexpr int32_t kLinePiecesFrom = 745;   // QuickDraw draws this many segments or more as line pieces
constexpr int16_t kScreenWeights = 40, kPrintWeights = 80, kFewestWeights = 10;
constexpr int32_t kPolyHeaderCount = 3;   // the polygon builder counts its header as three points
constexpr int16_t kControlInvalMargin = 8;   // pixels

// An invalid handle counts as empty, which lets callers refuse missing and short point lists with
// one comparison.
int32_t PointCount(Handle points)
{
    return IsValidHdl(points) ? GetHandleSize(points) / int32_t(sizeof(LargePointRec)) : 0;
}

// Returns a copy, so no pointer into the handle's block outlives the call. The index is not
// checked; it must be below PointCount.
LargePointRec PointAt(Handle points, int32_t i)
{
    LargePointRec p;
    std::memcpy(&p, *points + i * int32_t(sizeof p), sizeof p);
    return p;
}

int16_t Weights() { return IAmPrinting || MakingPicture ? kPrintWeights : kScreenWeights; }

// The pieces per segment for a curve flattened into one polygon of the shared buffer: fewer than the usual
// when the curve's points would not fit (it would be cut short), down to 10, with which 744 segments fit.
int16_t FittingWeights(int32_t segments)
{
    int16_t n = Weights();
    // For 744 segments on screen the products are 744 x 41 = 30504, 744 x 21 = 15624 and 744 x 11
    // = 8184, so n goes 40, 20, 10. The product is taken in 64 bits so that a long curve cannot
    // overflow it.
    while (n > kFewestWeights && int64_t(segments) * (n + 1) > kMaxPolyCount - kPolyHeaderCount)
        n = int16_t(n / 2);
    return n;
}

// A curve of one anchor, as the curve tool's first drag leaves it, has no segment yet: it shows the line from
// its anchor to its outgoing control, the direction the next anchor's segment leaves in.
bool SingleAnchor(const ElementRec* e)
{
    return PointCount(e->data) / 3 == 1;
}

// The path builder that QuartzDraw hands to DrawQuartzShape. closeSubpath and the element's closed
// flag are separate: the flag adds a curved segment back to the first anchor, closeSubpath ends
// the path with a straight closing line.
void BuildCurvePath(CGContextRef c, DocWindow window, const ElementRec* e, const Rect* port, bool closeSubpath)
{
    // makePath builds nothing for fewer than two anchors, so the line to the outgoing control has
    // to be made here.
    if (SingleAnchor(e)) {
        const LargePointRec anchor = PointAt(e->data, 1), control = PointAt(e->data, 2);
        const CGPoint a = QuartzPortPoint(window, AddLCS(anchor.v, e->origin.v), AddLCS(anchor.h, e->origin.h), port);
        const CGPoint b = QuartzPortPoint(window, AddLCS(control.v, e->origin.v), AddLCS(control.h, e->origin.h), port);
        CGContextBeginPath(c);
        CGContextMoveToPoint(c, a.x, a.y);
        CGContextAddLineToPoint(c, b.x, b.y);
        return;
    }
    makePath(c, window, e->data, e->origin.v, e->origin.h, port, closeSubpath, e->flags & kElemFlagClosed);
}

// The four points of segment k in window pixels (origin added).
void SegmentPoints(DocWindow window, const ElementRec* e, int32_t k, Point q[4])
{
    // Segment k starts at anchor 3k + 1 and takes its outgoing control, the next anchor's incoming
    // control and the next anchor. Segment 2 is points 7, 8, 9 and 10. k must stay below the
    // number of anchors less one.
    for (int j = 0; j < 4; ++j) {
        const LargePointRec p = PointAt(e->data, 3 * k + 1 + j);
        LargeToLocal(window, AddLCS(p.v, e->origin.v), AddLCS(p.h, e->origin.h), &q[j]);
    }
}

// The closing segment of a closed curve is not drawn on this path.
int16_t QuickDrawDraw(DocWindow window, ElementRec* e)
{
    const bool hit = e->flags & kElemFlagHitDrawing;
    const GraphicElement& g = e->attr.graphic;
    PenNormal();
    SetPen(window, e, hit, nullptr);
    // One anchor gives 0 segments and an empty list gives -1. The first reaches the last branch
    // below, the second draws nothing.
    const int32_t segments = PointCount(e->data) / 3 - 1;
    // Line pieces leave no polygon to fill or dash, so this branch takes only curves with fill
    // pattern 1 that are undashed or being drawn for a hit test, where dashes are ignored.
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
        // The weight must be chosen before the first BuildBezier, since it sets how many points
        // each segment adds to the shared polygon buffer.
        SetCurrentBezierWeight(FittingWeights(segments));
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
            // The outline can be poly itself, another polygon or null; the three cases are told
            // apart below when it is framed and disposed of.
            const PolyHandle outline = QuickDrawPictoFill(window, e, poly, hit);
            // The pen is set up afresh so that the outline does not depend on the state in which
            // the two fill calls leave it.
            PenNormal();
            SetPen(window, e, hit, nullptr);
            if (QuickDrawShapeLine(e, hit)) {
                if (hit || !g.dashCode) {
                    if (outline)
                        FramePoly(outline);
                } else {
                    // From here on poly is only compared with outline, no longer read.
                    TossPoly();
                    DashBezierElement(window, e);
                }
            }
            // Only an outline distinct from poly is disposed of here; poly itself belongs to the
            // polygon builder and is given up through TossPoly.
            if (outline && outline != poly)
                DisposeHandle(outline);
        }
        TossPoly();
    } else if (SingleAnchor(e) && QuickDrawShapeLine(e, hit)) {
        Point a, b;
        const LargePointRec anchor = PointAt(e->data, 1), control = PointAt(e->data, 2);
        LargeToLocal(window, AddLCS(anchor.v, e->origin.v), AddLCS(anchor.h, e->origin.h), &a);
        LargeToLocal(window, AddLCS(control.v, e->origin.v), AddLCS(control.h, e->origin.h), &b);
        MoveTo(a.h, a.v);
        LineTo(b.h, b.v);
    }
    // The weight is state shared with the other Bezier drawing, so it must not keep the print or
    // reduced value chosen above.
    SetCurrentBezierWeight(kScreenWeights);
    PenNormal();
    return 1;
}

int16_t QuartzDraw(DocWindow window, ElementRec* e)
{
    return DrawQuartzShape(window, e, BuildCurvePath, ShapeStyle::kCurve);
}

// The QuickDraw path draws a soft shadow as a drop shadow.
int16_t Draw(DocWindow window, ElementRec* e)
{
    return IsQuartzAvailable() ? DrawWithShadows<QuartzDraw, kShadowsOfShape>(window, e)
                               : DrawWithShadows<QuickDrawDraw, kSoftShadowAsDrop>(window, e);
}

int16_t Hilite(DocWindow window, ElementMsgRec* m)
{
    const ElementRec* e = m->element;
    if (m->table && (*m->table)->listsOwned == 1) {   // a chart's part table: round handles on the anchors
        HilitePoly(e->data, e->origin.v, e->origin.h, kHandleCircle, 1, 0, m->unhilite);
    } else if (e->flags & kElemFlagEditing) {
        HilitePoly(e->data, e->origin.v, e->origin.h, kHandleSquare, 1, 0, m->unhilite);
        // The flag belongs to the element, but the anchor comes from the shared BezierHit.
        if (e->flags & kElemFlagShowControls)
            HiliteCPts(window, e->data, BezierHit, e->origin.v, e->origin.h, m->unhilite);
    } else {
        // The handles sit on the defining rectangle, the one Resize maps from, not on the possibly
        // larger bounds.
        HiliteRect(&e->defRect, kHandleSquare, m->unhilite);
    }
    return 1;
}

// Maps the points from the defining rectangle, the rectangle the resize was tracked from (the feedback
// maps from it too), into the new one; the bounds may reach further out, to control points off the curve.
int16_t Resize(DocWindow window, ElementTrackRec* rec)
{
    ElementRec* e = ElementAt(rec->table, rec->index);
    // A copy, because SetBezierBounds replaces the element's bounds and the area the curve used to
    // cover must still be redrawn.
    const LargeRectRec old = e->bounds;
    LargeRectRec to = rec->tracker->currentRect, from = e->defRect;
    // Both rectangles are put in edge order, as a drag across the opposite side can leave the
    // tracked one with its edges exchanged.
    NormalLRect(&to);
    NormalLRect(&from);
    // The points are stored relative to the origin and the rectangles in page coordinates. With
    // origin v 100, a top edge at 150 becomes 50. The horizontal offset comes first in these
    // calls.
    OffsetLRect(&to, -e->origin.h, -e->origin.v);
    OffsetLRect(&from, -e->origin.h, -e->origin.v);
    MapLPoly(e->data, &from, &to);
    InvalXRect(window, &old);
    SetBezierBounds(window, rec->table, rec->index);
    // The element is looked up again instead of going through e, since the table is a handle and
    // its block may have moved.
    InvalXRect(window, &ElementAt(rec->table, rec->index)->bounds);
    return 1;
}

// Overwrites one point in place and never enlarges the handle, so the index must already be below
// the count.
void SetPointAt(Handle points, int32_t i, LargePointRec p)
{
    std::memcpy(*points + i * int32_t(sizeof p), &p, sizeof p);
}

// The seven-point window: index k of the copy is point a - 3 + k of the curve, taken modulo the count.
int32_t Wrapped(int32_t a, int32_t k, int32_t n) { return ((a - 3 + k) % n + n) % n; }

// Turns an index into a record, or null when the window has no table or the index is out of range.
// That also covers the -1 of currentPoly.
ElementRec* TableElement(DocWindow window, int16_t index)
{
    ElementTableHandle table = WindowDrawingTable(window);
    if (!table || index < 0 || index >= (*table)->capacity)
        return nullptr;
    return ElementAt(table, index);
}

// The old box is invalidated before the bounds change and the new one after, so both the vacated
// and the newly covered area are redrawn. The results of TableElement are not tested here, so the
// caller must pass an index it has already checked.
void RecomputeBounds(DocWindow window, int16_t index)
{
    InvalXRect(window, &TableElement(window, index)->bounds);
    SetBezierBounds(window, WindowDrawingTable(window), index);
    InvalXRect(window, &TableElement(window, index)->bounds);
}

// Anchor editing: pick an anchor (showing its controls) or one of the shown controls, and drag it; the
// option key removes an anchor.
int16_t Edit(DocWindow window, ElementEditRec* rec)
{
    ElementRec* e = TableElement(window, rec->index);
    if (!e || !IsValidHdl(e->data))
        return 1;
    const LargePointRec o = e->origin, c = rec->clickPoint;
    const int16_t h = CheckPolyHandle(window, e->data, o.v, o.h, c.v, c.h, 1);
    const bool showing = e->flags & kElemFlagShowControls;
    // The hit is one-based with 0 for none: hit 5 is point 4, the second anchor. which says what
    // is dragged: -1 the incoming control, 0 the anchor, 1 the outgoing control.
    int16_t anchor = int16_t(h - 1), which = 0;
    if (h == 0) {
        if (!showing)
            return 1;
        which = CheckCPts(window, e->data, BezierHit, o.v, o.h, c.v, c.h);
        if (which == 0)
            return 1;
        // A control is dragged as part of its anchor's group, so AnimateIt gets the anchor's index
        // and which picks the control.
        anchor = BezierHit;
    } else if (GetModKeys() & optionKey) {
        TossBezierPoint(window, rec, anchor);
        RecomputeBounds(window, rec->index);
        return 1;
    } else if (showing && anchor == BezierHit) {
        // Anchors are tested before controls, and a control can lie exactly on its anchor, as a
        // first anchor's incoming control does when created. Shift on the anchor already showing
        // its controls reaches the control underneath.
        if (GetModKeys() & shiftKey) {
            which = CheckCPts(window, e->data, BezierHit, o.v, o.h, c.v, c.h);
            if (which == 0)
                return 1;
        }
    } else {
        // The old controls are erased while BezierHit still names their anchor; after the
        // assignment below they could no longer be found.
        if (showing)
            HiliteCPts(window, e->data, BezierHit, o.v, o.h, 1);
        e->flags |= kElemFlagShowControls;
        BezierHit = anchor;
        HiliteCPts(window, e->data, BezierHit, o.v, o.h, 0);
    }
    // The controls are taken off the window before tracking, because EditDraw shows the moving
    // ones itself.
    HiliteCPts(window, e->data, BezierHit, o.v, o.h, 1);
    if (AnimateIt(window, e->data, o.v, o.h, anchor, which, c.v, c.h) == 0) {
        // Nothing was changed, so no bounds update follows to cause a redraw, and the erased
        // controls are put back directly.
        e = TableElement(window, rec->index);
        HiliteCPts(window, e->data, BezierHit, o.v, o.h, 0);
        return 1;
    }
    RecomputeBounds(window, rec->index);
    return 1;
}

// The feedback of a new anchor: the displacement of the last mouse move moves the new outgoing control;
// the incoming one mirrors it through the anchor.
int16_t TrackSize(TrackerRec* t)
{
    // The six points are the previous anchor's group (0 to 2) and the new one: 3 incoming control,
    // 4 anchor, 5 outgoing control.
    Handle six = t->image.data;
    if (PointCount(six) < 6)
        return 1;
    LargePointRec out = PointAt(six, 5);
    // The step is added to the control as the previous call left it, so successive moves
    // accumulate.
    out.v += t->current.v - t->anchor.v;
    out.h += t->current.h - t->anchor.h;
    SetPointAt(six, 5, out);
    const LargePointRec at = PointAt(six, 4);
    LargePointRec in;
    // With the anchor at 100 and the outgoing control at 130, the incoming one lands at 70.
    ReflectPoint(&at, &out, &in);
    SetPointAt(six, 3, in);
    return 1;
}

// Strokes the flattened segments (four point indexes each) of the image's points and a tangent, in the
// context's present stroke settings.
void StrokeFeedback(DocWindow window, const ElementRec* image, const int32_t (*segments)[4], int count,
                    const int32_t* tangent)
{
    WindowQuartzContext block(window);
    if (!block.context)
        return;
    CGContextRef c = block.context;
    const Rect port = ShapePortBounds();
    const LargePointRec o = image->origin;
    // Adding the image's origin serves both users: AnimateIt supplies points relative to an
    // origin, while TrackBezier supplies page coordinates and sets no origin.
    auto at = [&](int32_t i) {
        const LargePointRec p = PointAt(image->data, i);
        return QuartzPortPoint(window, p.v + o.v, p.h + o.h, &port);
    };
    // n pieces have n + 1 end points.
    std::vector<CGPoint> flat(size_t(EightyWeight.n) + 1);
    CGContextBeginPath(c);
    // The weight tables are tested in the loop condition, so without them the curves are left out
    // but the tangent is still stroked.
    for (int k = 0; k < count && EightyWeight.A && EightyWeight.B; ++k) {
        const CGPoint q0 = at(segments[k][0]), q1 = at(segments[k][1]), q2 = at(segments[k][2]), q3 = at(segments[k][3]);
        CGComputeCGSegments(q0.x, q0.y, q1.x, q1.y, q2.x, q2.y, q3.x, q3.y, flat.data(), &EightyWeight);
        CGContextMoveToPoint(c, flat[0].x, flat[0].y);
        for (size_t i = 1; i < flat.size(); ++i)
            CGContextAddLineToPoint(c, flat[i].x, flat[i].y);
    }
    if (tangent) {
        const CGPoint a = at(tangent[0]), b = at(tangent[1]);
        CGContextMoveToPoint(c, a.x, a.y);
        CGContextAddLineToPoint(c, b.x, b.y);
    }
    CGContextStrokePath(c);
}

int16_t TrackDraw(DocWindow window, const ElementRec* image)
{
    if (PointCount(image->data) < 6)
        return 1;
    // The segment runs from the previous anchor (1) to the new anchor (4). The tangent joins the
    // new anchor's two controls and passes through the anchor, as TrackSize keeps them mirrored.
    static const int32_t kSegment[1][4] = {{1, 2, 3, 4}};
    static const int32_t kTangent[2] = {3, 5};
    StrokeFeedback(window, image, kSegment, 1, kTangent);
    return 1;
}

// The feedback of a dragged point: the anchor moves with both controls; a control moves alone and turns
// the opposite one in line with it through the anchor.
int16_t EditSize(TrackerRec* t)
{
    // In the seven points 3 is the edited anchor, 2 and 4 are its controls, and 0 and 6 are the
    // neighbouring anchors. Only 2 to 4 are ever changed here, so the neighbours stay put.
    Handle seven = t->image.data;
    if (PointCount(seven) < 7)
        return 1;
    const int32_t dv = t->current.v - t->anchor.v, dh = t->current.h - t->anchor.h;
    auto move = [&](int32_t i) {
        LargePointRec p = PointAt(seven, i);
        p.v += dv;
        p.h += dh;
        SetPointAt(seven, i, p);
    };
    const int16_t k = t->pointIndex;
    // Moving all three points by the same step keeps the tangent's direction and both control
    // lengths.
    if (k == 3) {
        move(2);
        move(3);
        move(4);
    } else if (k == 2 || k == 4) {
        move(k);
        const LargePointRec a = PointAt(seven, 3), m = PointAt(seven, k);
        // 6 - k exchanges 2 and 4. CoLinear keeps this control's own distance from the anchor,
        // unlike the mirroring in TrackSize.
        LargePointRec opposite = PointAt(seven, 6 - k);
        CoLinear(&a, &m, &opposite);
        SetPointAt(seven, 6 - k, opposite);
    }
    return 1;
}

int16_t EditDraw(DocWindow window, const ElementRec* image)
{
    if (PointCount(image->data) < 7)
        return 1;
    // The two segments that meet in the edited anchor share point 3; the rest of the curve is not
    // affected by the drag.
    static const int32_t kSegments[2][4] = {{0, 1, 2, 3}, {3, 4, 5, 6}};
    StrokeFeedback(window, image, kSegments, 2, nullptr);
    HiliteCPts(window, image->data, eHit, image->origin.v, image->origin.h, 0);
    return 1;
}

// The curve under creation, when it is still a curve of the window's table.
ElementRec* CurrentCurve(DocWindow window)
{
    // Between two clicks the element may have been deleted or its slot taken by another type, so
    // the index alone is not enough.
    ElementRec* e = TableElement(window, currentPoly);
    return e && e->type == kDrawingTypeBezier && IsValidHdl(e->data) ? e : nullptr;
}

}  // namespace

// TrackBezier installs this as the class of the tracked image. During the drag the size message
// reshapes the points in the image's data and the draw message strokes those same points.
int16_t TrackBezierClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgUsesInvalidation:
        return 0;
    case kMsgSize:
        return data ? TrackSize(static_cast<TrackerRec*>(data)) : 0;
    case kMsgDraw:
        return data ? TrackDraw(window, static_cast<ElementRec*>(data)) : 0;
    default:
        return ElementClass(message, window, data);
    }
}

// The counterpart for editing, installed by AnimateIt, whose image holds seven points instead of
// six.
int16_t EditBezierClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgUsesInvalidation:
        return 0;
    case kMsgSize:
        return data ? EditSize(static_cast<TrackerRec*>(data)) : 0;
    case kMsgDraw:
        return data ? EditDraw(window, static_cast<ElementRec*>(data)) : 0;
    default:
        return ElementClass(message, window, data);
    }
}

int16_t AnimateIt(DocWindow window, Handle points, int32_t anchorV, int32_t anchorH, int16_t a, int16_t which,
                  int32_t clickV, int32_t clickH)
{
    const int32_t n = PointCount(points);
    // a is a point index, not an anchor number. Anything out of range is answered with 0, which
    // Edit treats as a drag that changed nothing.
    if (n < 1 || a < 0 || a >= n || which < -1 || which > 1)
        return 0;
    Handle seven = NewHandle(7 * int32_t(sizeof(LargePointRec)));
    if (!seven)
        return 0;
    // For the first anchor (a = 1) of 12 points the window is 10, 11, 0, 1, 2, 3, 4, so the last
    // anchor is its neighbour. With 6 points, window indexes 0 and 6 are both point 4, which does
    // no harm as EditSize changes neither.
    for (int32_t k = 0; k < 7; ++k)
        SetPointAt(seven, k, PointAt(points, Wrapped(a, k, n)));
    TrackerRec t{};
    NewTrackerObject(&t);
    t.noGrid = 1;
    // Both positions start at the click, so the first displacement is measured from there and the
    // grabbed point does not jump by its distance from the mouse.
    t.anchor = t.current = {clickV, clickH};
    SetLRect(&t.startRect, clickV, clickH, clickV, clickH);
    t.currentRect = t.startRect;
    t.image.classProc = ProcedureID(EditBezierClass);
    t.image.origin = {anchorV, anchorH};
    // The image works on this handle directly, so after tracking it holds the result; it stays
    // owned by this function.
    t.image.data = seven;
    // Gives 2, 3 or 4, the three cases EditSize tells apart.
    t.pointIndex = int16_t(eHit + which);
    const int16_t answer = TrackMouse(window, &t);
    // The curve itself is untouched until the drag has succeeded. The count is compared again
    // because the wrapped indexes were worked out for n points.
    if (answer != 0 && PointCount(points) == n) {
        for (int32_t k = 0; k < 7; ++k)
            SetPointAt(points, Wrapped(a, k, n), PointAt(seven, k));
    }
    DisposeHandle(seven);
    return answer != 0 ? 1 : 0;
}

int16_t CreateBezierElement(DocWindow window, int32_t v, int32_t h, int32_t controlV, int32_t controlH)
{
    // Cleared first so that every early return leaves no current curve. The function answers 0 on
    // success too, so CreateBezier judges the outcome by currentPoly.
    currentPoly = -1;
    ElementTableHandle table = WindowDrawingTable(window);
    if (!table)
        return 0;
    const int16_t index = NewElement(window, table);
    if (index < 0)
        return 0;
    Handle points = NewHandle(3 * int32_t(sizeof(LargePointRec)));
    if (!points) {
        // The new element is removed again so that no entry without points stays in the table.
        DeleteAnElement(table, index);
        return 0;
    }
    SetPointAt(points, 0, {v, h});   // the incoming control on the anchor
    SetPointAt(points, 1, {v, h});
    SetPointAt(points, 2, {controlV, controlH});
    ElementRec* e = ElementAt(table, index);
    e->type = kDrawingTypeBezier;
    e->classProc = ProcedureID(BezierClass);
    e->flags |= kElemFlagSelected;
    // With a zero origin the page coordinates can be stored as they are.
    e->origin = {0, 0};
    // The element holds the handle from here on, so it is not disposed of here.
    e->data = points;
    SetBezierBounds(window, table, index);
    currentPoly = index;
    return 0;
}

int16_t CreateBezier(DocWindow window, Point click)
{
    LocalToLarge(window, click, &lastPoint);
    DrawHandle(click, kHandleNewPoint);
    // The control starts on the anchor, so a click without a drag can leave both at the same
    // place.
    LargePointRec control = lastPoint;
    DragLine(window, lastPoint.v, lastPoint.h, &control, lastPoint.v, lastPoint.h, 0);
    CreateBezierElement(window, lastPoint.v, lastPoint.h, control.v, control.h);
    if (currentPoly >= 0)
        PolyMode = kPolyModeBezier;   // only with a curve to add anchors to
    return 0;
}

int16_t TrackBezier(DocWindow window, Point click, Handle six)
{
    if (PointCount(six) < 6)
        return 0;
    TrackerRec t{};
    NewTrackerObject(&t);
    t.proportional = 1;
    t.creating = 1;
    t.noGrid = 1;
    // Tracking starts from the outgoing control, which NewBezierPoint has just placed at the
    // click, so the first step is about zero.
    t.anchor = PointAt(six, 5);
    LocalToLarge(window, click, &t.current);
    SetLRect(&t.startRect, t.anchor.v, t.anchor.h, t.anchor.v, t.anchor.h);
    t.currentRect = t.startRect;
    t.image.classProc = ProcedureID(TrackBezierClass);
    // The caller's handle is reshaped in place. The caller keeps ownership and reads the result
    // from it.
    t.image.data = six;
    return TrackMouse(window, &t);
}

void NewBezierPoint(DocWindow window, Point click, int16_t)
{
    if (PolyMode != kPolyModeBezier)
        return;
    ElementRec* e = CurrentCurve(window);
    if (!e)
        return;
    LargePointRec at;
    LocalToLarge(window, click, &at);
    ElementTableHandle table = WindowDrawingTable(window);
    // Point 0 is the first anchor's incoming control. CreateBezierElement puts it on the anchor,
    // and adding anchors never moves it, so it can stand for the anchor in the closing test.
    const LargePointRec o = e->origin, first = PointAt(e->data, 0);
    const int64_t reach = QDtoLCS(window, kClosingPixels);
    // The differences are formed in 64 bits so that far-apart coordinates cannot wrap round into
    // the closing distance.
    if (std::llabs(int64_t(at.v) - (int64_t(first.v) + o.v)) <= reach
        && std::llabs(int64_t(at.h) - (int64_t(first.h) + o.h)) <= reach) {
        // Closing adds no points; the flag alone makes makePath draw the segment back to the first
        // anchor.
        e->flags |= kElemFlagClosed;
        SetBezierBounds(window, table, currentPoly);
        InvalLRect(window, &ElementAt(table, currentPoly)->bounds);
        PolyMode = kPolyModeNone;
        SetToolPalette(window, 0);
        return;
    }
    Handle points = e->data;
    const int32_t n = PointCount(points);
    if (!GrowPointHandle(points, 3))
        return;   // the curve stays as it was
    const LargePointRec stored{at.v - o.v, at.h - o.h};
    // Both controls start on the new anchor. The drag below then pulls the outgoing one away and
    // mirrors the incoming one.
    for (int32_t k = 0; k < 3; ++k)
        SetPointAt(points, n + k, stored);
    SetBezierBounds(window, table, currentPoly);
    // The previous anchor's group and the new one, in page coordinates, for the feedback to reshape.
    Handle six = NewHandle(6 * int32_t(sizeof(LargePointRec)));
    // Without the working copy the new anchor simply remains, with both controls on it.
    if (!six)
        return;
    // This is n - 3, the start of the previous anchor's group. With 3 points before the click it
    // is 0; with 9 it is 6, and points 6 to 11 are copied.
    const int32_t from = n + 3 - 6;
    for (int32_t k = 0; k < 6; ++k) {
        const LargePointRec p = PointAt(points, from + k);
        SetPointAt(six, k, {p.v + o.v, p.h + o.h});
    }
    // The answer is not needed: after a drag without movement the copy still holds the same six
    // points, and writing them back changes nothing.
    TrackBezier(window, click, six);
    // Tracking ran in between, so the element is looked up again, and the loop below uses its
    // present origin rather than o.
    e = ElementAt(table, currentPoly);
    InvalLRect(window, &e->bounds);
    // The copy belongs at index from only if the curve still has the length it had when the copy
    // was made.
    if (PointCount(e->data) == n + 3) {
        for (int32_t k = 0; k < 6; ++k) {
            const LargePointRec p = PointAt(six, k);
            SetPointAt(e->data, from + k, {p.v - e->origin.v, p.h - e->origin.h});
        }
    }
    DisposeHandle(six);
    SetBezierBounds(window, table, currentPoly);
    InvalLRect(window, &ElementAt(table, currentPoly)->bounds);
}

void makePath(CGContextRef context, DocWindow window, Handle points, int32_t originV, int32_t originH,
              const Rect* portBounds, bool closeSubpath, bool closed)
{
    // With fewer than two anchors no path is begun at all, so the caller must not count on a new
    // one.
    const int32_t anchors = PointCount(points) / 3;
    if (anchors < 2)
        return;
    SetCurrentBezierWeight(Weights());
    const BezierWeightRec* weights = GetCurrentWeights();
    if (!weights->A || !weights->B) {
        SetCurrentBezierWeight(kScreenWeights);
        return;   // no weight tables were made at start-up
    }
    // Four anchors make three segments, or four when the curve is closed.
    const int32_t segments = anchors - 1 + (closed ? 1 : 0);
    std::vector<CGPoint> flat(size_t(weights->n) + 1);
    CGContextBeginPath(context);
    for (int32_t k = 0; k < segments; ++k) {
        const bool closing = k == anchors - 1;
        // The closing segment wraps to the first group: with four anchors, k = 3 takes points 10,
        // 11, 0 and 1.
        const int32_t index[4] = {3 * k + 1, 3 * k + 2, closing ? 0 : 3 * k + 3, closing ? 1 : 3 * k + 4};
        CGPoint q[4];
        for (int j = 0; j < 4; ++j) {
            const LargePointRec p = PointAt(points, index[j]);
            q[j] = QuartzPortPoint(window, AddLCS(p.v, originV), AddLCS(p.h, originH), portBounds);
        }
        CGComputeCGSegments(q[0].x, q[0].y, q[1].x, q[1].y, q[2].x, q[2].y, q[3].x, q[3].y, flat.data(), weights);
        for (size_t i = 0; i < flat.size(); ++i) {
            // Only the very first point starts a subpath. The later segments continue it with
            // lines, so the whole curve can be filled as one shape.
            if (k == 0 && i == 0)
                CGContextMoveToPoint(context, flat[i].x, flat[i].y);
            else
                CGContextAddLineToPoint(context, flat[i].x, flat[i].y);
        }
    }
    // On an open curve this adds a straight line from the last anchor to the first; on a closed
    // one the ends already meet.
    if (closeSubpath)
        CGContextClosePath(context);
    SetCurrentBezierWeight(kScreenWeights);
}

void HiliteCPts(DocWindow window, Handle points, int16_t a, int32_t anchorV, int32_t anchorH, int16_t erase)
{
    // A BezierHit of 0 ends here, so callers need not test it. Controls are also kept out of
    // pictures being recorded.
    if (a < 1 || a + 1 >= PointCount(points) || MakingPicture)
        return;
    const LargePointRec in = PointAt(points, a - 1), out = PointAt(points, a + 1);
    Point pin, pout;
    LargeToLocal(window, in.v + anchorV, in.h + anchorH, &pin);
    LargeToLocal(window, out.v + anchorV, out.h + anchorH, &pout);
    // This branch stays with QuickDraw: the line is drawn in exclusive-or mode and no Quartz
    // context is opened.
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
        // The controls can lie in any order, so the corners are sorted. With v at 50 and 20 the
        // box runs from 20 to 50, and the margin widens it to 12 and 58 to take in the handles and
        // the line's shadow.
        Rect box{std::min(pin.v, pout.v), std::min(pin.h, pout.h), std::max(pin.v, pout.v), std::max(pin.h, pout.h)};
        InsetRect(&box, -kControlInvalMargin, -kControlInvalMargin);
        InvalWindowRect(window, &box);
        return;
    }
    {
        // The inner block ends the context's lifetime before the two handles are drawn, and these
        // then cover the ends of the line.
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
    // The answers are the offsets from the anchor that AnimateIt expects. The incoming control is
    // tried first and wins when both lie under the click.
    if (CheckHandle(window, &click, &inAt))
        return -1;
    if (CheckHandle(window, &click, &outAt))
        return 1;
    return 0;
}

void CoLinear(const LargePointRec* a, const LargePointRec* m, LargePointRec* o)
{
    // This also keeps m = a, which gives no direction, from reaching the division by zero below.
    if (m->v == a->v || m->h == a->h)
        return;
    const double ov = double(a->v) - o->v, oh = double(a->h) - o->h;
    const double mv = double(a->v) - m->v, mh = double(a->h) - m->h;
    // The ratio of the two distances from a, so o keeps its own length and takes the direction
    // opposite to m. With a at (0, 0), m at (30, 40) and o 100 away, f is 100 / 50 = 2 and o
    // becomes (-60, -80).
    const double f = std::sqrt((ov * ov + oh * oh) / (mv * mv + mh * mh));
    o->v = TruncToInt32(a->v - (double(m->v) - a->v) * f);
    o->h = TruncToInt32(a->h - (double(m->h) - a->h) * f);
}

void ReflectPoint(const LargePointRec* anchor, const LargePointRec* control, LargePointRec* out)
{
    // The 2.0 makes the sum a double, because twice a large coordinate would overflow 32 bits.
    out->v = TruncToInt32(2.0 * anchor->v - control->v);
    out->h = TruncToInt32(2.0 * anchor->h - control->h);
}

void TossBezierPoint(DocWindow window, ElementEditRec* rec, int16_t a)
{
    ElementTableHandle table = WindowDrawingTable(window);
    if (!table || rec->index < 0 || rec->index >= (*table)->capacity)
        return;
    ElementRec* e = ElementAt(table, rec->index);
    const int32_t n = PointCount(e->data);
    if (n < 8 || a < 1 || a + 1 >= n)
        return;   // a curve keeps at least two anchors
    Handle h = e->data;
    const int32_t size = int32_t(sizeof(LargePointRec));
    // Closes the gap over the group a - 1 to a + 1. With 12 points and a = 4, points 6 to 11 move
    // down to 3 to 8. For the last anchor the length is 0. The handle may shrink only after the
    // move, or its tail would be lost.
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
    // These two messages go to the polygon class before the test for null data, so PolyClass
    // receives the data unexamined.
    case kMsgGroupResize:
    case kMsgRotate:
        return PolyClass(message, window, data);
    default:
        break;
    }
    // The handlers below dereference data without a test of their own, so null must be turned away
    // first.
    if (!data)
        return ElementClass(message, window, data);
    switch (message) {
    case kMsgDraw:
        return Draw(window, static_cast<ElementRec*>(data));
    case kMsgHilite:
        return Hilite(window, static_cast<ElementMsgRec*>(data));
    case kMsgEdit:
        return Edit(window, static_cast<ElementEditRec*>(data));
    // The size tracking is the polygon's, but the final kMsgResize is handled here because the box
    // has to come from SetBezierBounds.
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
