// LineClass.cpp - plain lines and lines with arrow heads.
#include "drawing/elements/LineClass.h"

#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/graphics/DashedDrawing.h"
#include "drawing/core/graphics/Dashes.h"
#include "drawing/core/graphics/Pens.h"
#include "drawing/editor/Rotation.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/Shadows.h"
#include "drawing/elements/ShapeDrawing.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Draws, creates, drags, resizes and rotates straight lines, with or without arrow heads.
// LineArrowClass takes the messages where heads matter and passes the rest to LineClass, which
// falls back to ElementClass. A line is its defining rectangle read as two points, start in top
// and left, end in bottom and right, so it may run in either direction and the bounds are worked
// out again after a change. Drawing takes the Quartz or the QuickDraw path; heads are drawn first,
// since they decide where the line stops. With the hit-drawing flag set, the same code paints
// solid black for hit tests.
constexpr int16_t kPartNoHandles = -228;   // chart lines that show no selection handles
// Values of the tracker's corner: SetWhichEndOfLine picks one, and SizeImage moves the end it
// names.
constexpr uint8_t kCornerStart = 4, kCornerEnd = 5;
constexpr uint32_t kArrowBits = kElemFlagArrowAtStart | kElemFlagArrowAtEnd;

bool HitTesting(const ElementRec* e) { return e->flags & kElemFlagHitDrawing; }

// Sets up the line's pattern and colours; false when the element has no line. A hit test paints every
// line that has a pattern in solid black, a zero-width one too: the widened pen is its tolerance.
bool HasLine(const ElementRec* e, bool hit, CGContextRef c)
{
    if (!hit)
        return SetLinePat(e, 0, c) != 0;
    // Pattern 1 stops here, so the stroke of such a line adds nothing to a hit test.
    if (e->attr.graphic.linePattern == 1)
        return false;
    SetLinePat(e, 1, c);
    if (c) {
        // Black is set after SetLinePat so that it replaces the colours that call has set up.
        CGContextSetRGBStrokeColor(c, 0, 0, 0, 1);
        CGContextSetRGBFillColor(c, 0, 0, 0, 1);
    } else {
        ForeColor(blackColor);
    }
    return true;
}

// The line's stroke set up: the pen, and the colours (solid black in a hit test). False: no line to draw.
bool SetUpQuartzLine(DocWindow window, const ElementRec* e, CGContextRef c)
{
    const bool hit = HitTesting(e);
    SetPen(window, e, hit, c);
    if (!HasLine(e, hit, c))
        return false;
    // A hit test leaves before the dash is set, so a click in the gap of a dashed line still
    // counts; butt caps keep the stroke from reaching past the ends.
    if (hit) {
        CGContextSetLineCap(c, kCGLineCapButt);
        return true;
    }
    SetCGDash(window, c, e->attr.graphic.dashCode);
    return true;
}

// Stroking uses up the current path, so a second pass over the same segment has to build it again,
// as each call does here.
void StrokeSegment(CGContextRef c, CGPoint a, CGPoint b)
{
    CGContextBeginPath(c);
    CGContextMoveToPoint(c, a.x, a.y);
    CGContextAddLineToPoint(c, b.x, b.y);
    CGContextStrokePath(c);
}

// Strokes the segment in the line colour and, for a patterned line, again with the pattern.
void DrawQuartzSegment(DocWindow window, const ElementRec* e, CGContextRef c, LargePointRec from, LargePointRec to,
                       const Rect& port)
{
    if (!SetUpQuartzLine(window, e, c))
        return;
    const CGPoint a = QuartzPortPoint(window, from.v, from.h, &port), b = QuartzPortPoint(window, to.v, to.h, &port);
    StrokeSegment(c, a, b);
    const GraphicElement& g = e->attr.graphic;
    // Patterns from 4 up need two passes: the plain stroke above, then the pattern over the same
    // points. A hit test needs only the black stroke.
    if (!HitTesting(e) && g.linePattern >= 4) {
        SetCGPattern(c, g.lineBackColor, g.linePattern, kCGPatternTargetStroke);
        StrokeSegment(c, a, b);
    }
}

// The ends come as arguments and not from the element, because a line with heads stops at the
// bases of its heads.
void DrawQuickDrawSegment(DocWindow window, ElementRec* e, LargePointRec from, LargePointRec to, bool arrows)
{
    const bool hit = HitTesting(e);
    SetPen(window, e, hit, nullptr);
    if (!HasLine(e, hit, nullptr))
        return;
    Point a, b;
    LargeToLocal(window, from.v, from.h, &a);
    LargeToLocal(window, to.v, to.h, &b);
    // The rectangle only carries the two ends, start first. LineAndPen gets its address, and the
    // drawing below reads the ends back from it.
    Rect line{a.v, a.h, b.v, b.h};
    LineAndPen(window, &line, e->attr.graphic.penWidth, hit);
    if (!hit && e->attr.graphic.dashCode) {
        // The plain variant is given just the element, whose own ends are the ones passed in; the
        // arrow variant must be told the shortened ends.
        if (arrows)
            DashArrowElement(window, e, Point{line.top, line.left}, Point{line.bottom, line.right});
        else
            DashLineElement(window, e);
        return;
    }
    MoveTo(line.left, line.top);
    LineTo(line.right, line.bottom);
}

// The segment on the Quartz path; 0 when there is no context to draw in.
int16_t DrawQuartzLine(DocWindow window, ElementRec* e)
{
    const LargePointRec start{e->defRect.top, e->defRect.left}, end{e->defRect.bottom, e->defRect.right};
    WindowQuartzContext pc(window);
    if (!pc.context)
        return 0;
    const Rect port = ShapePortBounds();
    QV_CGContextSaveGStateFunc(pc.context);
    const bool layer = BeginQuartzEffects(window, e, pc.context, HitTesting(e));
    DrawQuartzSegment(window, e, pc.context, start, end, port);
    // Closed in reverse order of opening: the layer was begun after the state was saved, so it
    // must end before the state is restored.
    if (layer)
        CGContextEndTransparencyLayer(pc.context);
    QV_CGContextRestoreGStateFunc(pc.context);
    return 1;
}

// PenNormal at the end keeps this line's pen from carrying over into whatever is drawn next in the
// port.
int16_t DrawQuickDrawLine(DocWindow window, ElementRec* e)
{
    const LargePointRec start{e->defRect.top, e->defRect.left}, end{e->defRect.bottom, e->defRect.right};
    DrawQuickDrawSegment(window, e, start, end, false);
    PenNormal();
    return 1;
}

// The QuickDraw path draws a soft shadow as a drop shadow.
int16_t DrawLine(DocWindow window, ElementRec* e)
{
    return GetQuartzAvailable() ? DrawWithShadows<DrawQuartzLine, kShadowsOfLine>(window, e)
                                : DrawWithShadows<DrawQuickDrawLine, kShadowsOfLine | kSoftShadowAsDrop>(window, e);
}

// Draws the heads, then the line between their bases. The function passes itself to LShadowCall
// and LFillCall as the drawing routine; the drop shadow goes first so that the line lies on top of
// it, and the echo fill comes last.
int16_t DrawArrowLine(DocWindow window, ElementRec* e)
{
    const LargePointRec start{e->defRect.top, e->defRect.left}, end{e->defRect.bottom, e->defRect.right};
    if (start.v == end.v && start.h == end.h)
        return 1;   // no direction for a head: nothing drawn
    // This must come before the shadow call: DrawLine deals with shadows itself, and a shadow
    // would otherwise be drawn twice.
    if (!(e->flags & kArrowBits))
        return DrawLine(window, e);
    const uint8_t shadow = e->attr.graphic.shadowKind;
    const bool quartz = GetQuartzAvailable();
    if (shadow == kShadowDrop || (shadow == kShadowSoft && !quartz))
        LShadowCall(window, e, DrawArrowLine, 1);
    LargePointRec from = start, to = end;
    // Draws one head and returns its base, where the line has to stop so that its stroke does not
    // show through the tip. The tail only gives the direction.
    auto head = [&](CGContextRef c, const Rect* port, LargePointRec tail, LargePointRec tip) {
        ArrowHeadRec h{};
        h.tail = tail;
        h.tip = tip;
        drawArrowHead(window, c, &h, e, port);
        return h.base;
    };
    if (quartz) {
        WindowQuartzContext pc(window);
        if (!pc.context)
            return 1;
        const Rect port = ShapePortBounds();
        CGContextRef c = pc.context;
        QV_CGContextSaveGStateFunc(c);
        const bool layer = BeginQuartzEffects(window, e, c, HitTesting(e));
        // Needed before the heads: outside a hit test drawArrowHead strokes its outline with the
        // pen already set in the context.
        SetPen(window, e, HitTesting(e), c);
        if (e->flags & kElemFlagArrowAtEnd) {
            // Each head is drawn in a saved state of its own, because drawArrowHead changes
            // colours and patterns and does not put them back.
            QV_CGContextSaveGStateFunc(c);
            to = head(c, &port, start, end);
            QV_CGContextRestoreGStateFunc(c);
        }
        if (e->flags & kElemFlagArrowAtStart) {
            QV_CGContextSaveGStateFunc(c);
            // Aims from the untouched end, not from the shortened one, so the second head does not
            // depend on the first.
            from = head(c, &port, end, start);
            QV_CGContextRestoreGStateFunc(c);
        }
        DrawQuartzSegment(window, e, c, from, to, port);
        if (layer)
            CGContextEndTransparencyLayer(c);
        QV_CGContextRestoreGStateFunc(c);
    } else {
        if (e->flags & kElemFlagArrowAtEnd)
            to = head(nullptr, nullptr, start, end);
        if (e->flags & kElemFlagArrowAtStart)
            from = head(nullptr, nullptr, end, start);
        // The heads have changed the port's pen by now; DrawQuickDrawSegment sets pen and pattern
        // again for the line.
        DrawQuickDrawSegment(window, e, from, to, true);
        PenNormal();
    }
    if (shadow == kShadowEcho)
        LFillCall(window, e, DrawArrowLine, 1);
    return 1;
}

// The four head points in the order firstWing, secondWing, tip, firstWing.
void HeadPoints(const ArrowHeadRec* h, LargePointRec out[4])
{
    out[0] = h->firstWing;
    out[1] = h->secondWing;
    out[2] = h->tipAgain;
    out[3] = h->firstWingAgain;
}

// Records the head as a polygon in local coordinates, each corner adjusted for the pen, then
// paints the inside and frames it. The fill bits matter only outside a hit test, where the inside
// is always painted black.
void QuickDrawHead(DocWindow window, ArrowHeadRec* head, const ElementRec* e, uint8_t fill)
{
    const bool hit = HitTesting(e);
    LargePointRec pts[4];
    HeadPoints(head, pts);
    PolyHandle poly = OpenPoly();
    for (int i = 0; i < 4; ++i) {
        Point q;
        LargeToLocal(window, pts[i].v, pts[i].h, &q);
        PointAndPen(window, &q, e->attr.graphic.penWidth, hit);
        if (i == 0)
            MoveTo(q.h, q.v);
        else
            LineTo(q.h, q.v);
    }
    // The recording is closed before the null check, so the port is not left with an open polygon
    // when no handle was allocated.
    ClosePoly();
    if (!poly)
        return;
    if (hit) {
        // PaintPoly fills with the pen's pattern, so the pen is reset to get solid black.
        PenNormal();
        ForeColor(blackColor);
        PaintPoly(poly);
    } else if ((fill & (kFillSimple | kFillPattern)) && SetFillPat(&e->attr.graphic, nullptr)) {
        PaintPoly(poly);
    }
    // Painting the inside has changed the pen, so it is set up afresh for the outline.
    SetPen(window, e, hit, nullptr);
    if (HasLine(e, hit, nullptr))
        FramePoly(poly);
    KillPoly(poly);
}

// Prepares the tracker's image for a new line. An arrow line starts with the default head size and
// one head at its end; the flags are assigned, so nothing else stays set in them.
int16_t Setup(TrackerRec* t, int16_t type)
{
    t->image.defRect = t->startRect;
    t->image.type = type;
    if (type == kDrawingTypeLineArrow) {
        t->image.attr.graphic.secondShapeSize = kDefaultArrowLength;
        t->image.attr.graphic.firstShapeSize = kDefaultArrowHalfWidth;
        t->image.flags = kElemFlagArrowAtEnd;
    }
    return 1;
}

// The base class stores the element; its answer is the new index plus one, 0 when it could not.
int16_t Create(DocWindow window, TrackerRec* t, bool arrows)
{
    const int16_t stored = ElementClass(kMsgCreate, window, t);
    if (stored <= 0)
        return 0;   // nothing stored: no success to report
    ElementTableHandle table = WindowDrawingTable(window);
    if (!table)
        return 0;
    // An answer of 8 means slot 7.
    const int16_t index = int16_t(stored - 1);
    if (!arrows) {
        SetLineBounds(table, index);
        return stored;
    }
    ElementRec* e = ElementAt(table, index);
    // Head sizes and arrow bits are copied before AdjustLineBound, so that the bounds come from
    // the finished element. Only the arrow bits of the image's flags are taken over.
    e->attr.graphic.firstShapeSize = t->image.attr.graphic.firstShapeSize;
    e->attr.graphic.secondShapeSize = t->image.attr.graphic.secondShapeSize;
    e->flags |= t->image.flags & kArrowBits;
    AdjustLineBound(e);
    return stored;
}

// The base class goes first, because the end is chosen by measuring against the tracker's image,
// and the corner set here must outlast whatever the base setup left there.
int16_t SizeSetup(ElementTrackRec* rec)
{
    const int16_t answer = ElementClass(kMsgSizeSetup, 0, rec);
    if (answer == 0)
        return 0;
    rec->tracker->image.type = ElementAt(rec->table, rec->index)->type;
    rec->tracker->corner = 0;
    SetWhichEndOfLine(rec);
    return 1;
}

// Moves the dragged image. During creation the start stays put and the end follows the pointer;
// later a move shifts both ends and a corner drag shifts one.
int16_t SizeImage(DocWindow window, TrackerRec* t)
{
    ElementRec& image = t->image;
    if (t->creating) {
        image.defRect.bottom = t->current.v;
        image.defRect.right = t->current.h;
    } else {
        // The offset is added to the image as it stands, not to a saved original: with anchor 100
        // and current 130 an end moves by 30, and a second call with the same anchor would move it
        // 30 more.
        const int32_t dh = t->current.h - t->anchor.h, dv = t->current.v - t->anchor.v;
        if (t->moving) {
            OffsetLRect(&image.defRect, dh, dv);
        } else if (t->corner == kCornerStart) {
            image.defRect.top += dv;
            image.defRect.left += dh;
        } else if (t->corner == kCornerEnd) {
            image.defRect.bottom += dv;
            image.defRect.right += dh;
        }
    }
    UpdateLBounds(window, &image);
    return 1;
}

int16_t Resize(DocWindow window, ElementTrackRec* rec)
{
    ElementRec* e = ElementAt(rec->table, rec->index);
    // Kept because both places need redrawing: where the line was and where it is now.
    const LargeRectRec old = e->bounds;
    e->defRect = rec->tracker->image.defRect;   // start and end as dragged, not normalised
    AdjustLineBound(e);
    InvalXRect(window, &e->bounds);
    InvalXRect(window, &old);
    return 1;
}

// Maps each end separately, so the line keeps its direction within the group. Nothing is
// invalidated here; the resized group invalidates its own old and new bounds.
int16_t GroupResize(ElementTrackRec* rec)
{
    ElementRec* e = ElementAt(rec->table, rec->index);
    LargePointRec start{e->defRect.top, e->defRect.left}, end{e->defRect.bottom, e->defRect.right};
    MapLPoint(&start, &rec->tracker->startRect, &rec->tracker->currentRect);
    MapLPoint(&end, &rec->tracker->startRect, &rec->tracker->currentRect);
    SetLRect(&e->defRect, start.v, start.h, end.v, end.h);
    AdjustLineBound(e);
    return 1;
}

int16_t Rotate(DocWindow window, ElementMsgRec* m)
{
    ElementRec* e = m->element;
    // A copy is normalised, so the rectangle in the message record stays as the sender gave it.
    LargeRectRec r = m->rotateRect;
    NormalLRect(&r);
    LargeRectRec t;
    MakeRotateRect(&r, &t, m->rotateCommand);
    LargePointRec start{e->defRect.top, e->defRect.left}, end{e->defRect.bottom, e->defRect.right};
    MapRotate(&start, &r, &t, m->rotateCommand);
    MapRotate(&end, &r, &t, m->rotateCommand);
    // Invalidated once before the ends change and once after, since the bounds are overwritten in
    // between.
    InvalXRect(window, &e->bounds);
    SetLRect(&e->defRect, start.v, start.h, end.v, end.h);
    AdjustLineBound(e);
    InvalXRect(window, &e->bounds);
    return 1;
}

// Answers 1 even when no handles are shown, so the message counts as handled either way.
int16_t Hilite(ElementMsgRec* m)
{
    if (m->element->partId != kPartNoHandles)
        HiliteLine(&m->element->defRect, kHandleSquare, m->unhilite);
    return 1;
}

}  // namespace

// The second shape size is the head's length and the first its half width. Both are scaled to
// large coordinates: a stored 10 becomes 2560.
void SetArrowSize(ArrowHeadRec* head, const ElementRec* element)
{
    head->length = int32_t(element->attr.graphic.secondShapeSize) * 256;
    head->halfWidth = int32_t(element->attr.graphic.firstShapeSize) * 256;
}

// Works out the head's corners from tail, tip, length and half width, so SetArrowSize must have
// run before.
void MakeArrowPoints(ArrowHeadRec* h)
{
    // Taken in double, because the difference of two far-apart 32-bit coordinates can overflow an
    // integer.
    const double dx = double(h->tip.h) - h->tail.h, dy = double(h->tip.v) - h->tail.v;
    const double d = std::sqrt(dx * dx + dy * dy);
    // Equal points give no direction and would divide by zero, so the whole head collapses onto
    // the tip.
    if (d == 0) {
        h->base = h->firstWing = h->secondWing = h->tipAgain = h->firstWingAgain = h->tip;
        return;
    }
    // The tip is a stored point: the head's points are held in range near the ends of 32 bits.
    h->base.h = SubLCS(h->tip.h, int32_t(h->length / d * dx));
    h->base.v = SubLCS(h->tip.v, int32_t(h->length / d * dy));
    // The direction turned by a right angle and scaled to the half width. With the tail at 0, the
    // tip at h 1000, length 256 and half width 100, the base is at h 744 and the wings at v -100
    // and v 100.
    const int32_t g = int32_t(h->halfWidth * dy / d);
    const int32_t a = int32_t(h->halfWidth * -dx / d);
    h->firstWing = {AddLCS(h->base.v, a), AddLCS(h->base.h, g)};
    h->secondWing = {SubLCS(h->base.v, a), SubLCS(h->base.h, g)};
    // The tip and the first wing are stored a second time so that HeadPoints can hand out a closed
    // outline.
    h->tipAgain = h->tip;
    h->firstWingAgain = h->firstWing;
}

// Filling uses up the path, so the outline pass in CGFrameArrowHead builds its own.
void CGPaintArrowHead(CGContextRef context, const CGPoint points[4])
{
    CGContextBeginPath(context);
    CGContextMoveToPoint(context, points[0].x, points[0].y);
    for (int i = 1; i < 4; ++i)
        CGContextAddLineToPoint(context, points[i].x, points[i].y);
    CGContextClosePath(context);
    CGContextFillPath(context);
}

// The fourth point already equals the first; closing the path also joins the stroke at that corner
// instead of leaving two loose line ends.
void CGFrameArrowHead(CGContextRef context, const CGPoint points[4])
{
    CGContextBeginPath(context);
    CGContextMoveToPoint(context, points[0].x, points[0].y);
    for (int i = 1; i < 4; ++i)
        CGContextAddLineToPoint(context, points[i].x, points[i].y);
    CGContextClosePath(context);
    CGContextStrokePath(context);
}

// Computes the head's points into the record, from which the caller then reads the base, and draws
// them. A null context selects QuickDraw, and portBounds is used only with a context. The
// context's colours are left changed, so a caller that needs them must save the state.
void drawArrowHead(DocWindow window, CGContextRef context, ArrowHeadRec* head, const ElementRec* element,
                   const Rect* portBounds)
{
    const GraphicElement& g = element->attr.graphic;
    const uint8_t fill = GetFillBits(&g, false);
    SetArrowSize(head, element);
    MakeArrowPoints(head);
    if (!context) {
        QuickDrawHead(window, head, element, fill);
        return;
    }
    LargePointRec pts[4];
    HeadPoints(head, pts);
    CGPoint q[4];
    for (int i = 0; i < 4; ++i)
        q[i] = QuartzPortPoint(window, pts[i].v, pts[i].h, portBounds);
    // The fill attributes are ignored here, so a hollow head can be hit anywhere inside, and the
    // frame with the hit-test pen adds some tolerance around it.
    if (HitTesting(element)) {
        CGContextSetRGBFillColor(context, 0, 0, 0, 1);
        CGContextSetRGBStrokeColor(context, 0, 0, 0, 1);
        CGPaintArrowHead(context, q);
        SetPen(window, element, true, context);
        CGFrameArrowHead(context, q);
        return;
    }
    // As with the line, patterns from 4 up are painted over a first plain pass.
    if ((fill & kFillPattern) && SetFillPat(&g, context)) {
        CGPaintArrowHead(context, q);
        if (g.fillPattern >= 4) {
            SetCGPattern(context, g.fillBackColor, g.fillPattern, kCGPatternTargetFill);
            CGPaintArrowHead(context, q);
        }
    }
    // The outline comes after the fill, which would otherwise cover its inner half.
    if (SetLinePat(element, 0, context)) {
        CGFrameArrowHead(context, q);
        if (g.linePattern >= 4) {
            SetCGPattern(context, g.lineBackColor, g.linePattern, kCGPatternTargetStroke);
            CGFrameArrowHead(context, q);
        }
    }
}

void SetWhichEndOfLine(ElementTrackRec* rec)
{
    const ElementRec& image = rec->tracker->image;
    const LargePointRec c = rec->clickPoint;
    // Widened to 64 bits, since coordinates at opposite ends of the 32-bit range would overflow
    // when subtracted.
    const int64_t toStartH = std::llabs(int64_t(c.h) - image.defRect.left);
    const int64_t toEndH = std::llabs(int64_t(c.h) - image.defRect.right);
    const int64_t toStartV = std::llabs(int64_t(c.v) - image.defRect.top);
    const int64_t toEndV = std::llabs(int64_t(c.v) - image.defRect.bottom);
    // The start is chosen when the click is at least as near to it in both directions, otherwise
    // the end. On a level line from h 0 to 2560 the vertical distances tie, so a click at h 100
    // picks the start by 100 against 2460.
    rec->tracker->corner = toStartH <= toEndH && toStartV <= toEndV ? kCornerStart : kCornerEnd;
}

// Builds the wedge of the oval between p2 and p3, seen from p1, by cutting the oval with a
// triangle. The caller owns the returned region; null means one could not be allocated.
RgnHandle Make90ArcRgn(const Rect* r, Point p1, Point p2, Point p3)
{
    RgnHandle oval = NewRgn();
    RgnHandle triangle = NewRgn();
    if (!oval || !triangle) {
        // One allocation may have succeeded, and it must not leak.
        if (oval)
            DisposeRgn(oval);
        if (triangle)
            DisposeRgn(triangle);
        return nullptr;
    }
    // Between OpenRgn and CloseRgn the drawing calls are recorded instead of shown. A port records
    // one region at a time, so the oval is closed before the triangle is begun.
    OpenRgn();
    FrameOval(r);
    CloseRgn(oval);
    // The corners lie twice as far from p1 as p2 and p3, so that the far edge clears the arc. With
    // p1 at 0,0 and p2 and p3 10 away on the axes, that edge passes through 10,10, outside a
    // circle of radius 10; without doubling it would cut the arc off.
    const int16_t h2 = int16_t(2 * p2.h - p1.h), v2 = int16_t(2 * p2.v - p1.v);
    const int16_t h3 = int16_t(2 * p3.h - p1.h), v3 = int16_t(2 * p3.v - p1.v);
    OpenRgn();
    MoveTo(p1.h, p1.v);
    LineTo(h2, v2);
    LineTo(h3, v3);
    LineTo(p1.h, p1.v);
    CloseRgn(triangle);
    // The result replaces the oval, which is returned, so only the triangle is disposed of.
    SectRgn(oval, triangle, oval);
    DisposeRgn(triangle);
    return oval;
}

// Null data goes straight to the base class, because the handlers below read through the pointer.
int16_t LineClass(int16_t message, DocWindow window, void* data)
{
    if (!data)
        return ElementClass(message, window, data);
    switch (message) {
    case kMsgDraw:
        return DrawLine(window, static_cast<ElementRec*>(data));
    case kMsgCreate:
        return Create(window, static_cast<TrackerRec*>(data), false);
    case kMsgHilite:
        return Hilite(static_cast<ElementMsgRec*>(data));
    case kMsgSize:
        return SizeImage(window, static_cast<TrackerRec*>(data));
    case kMsgSetup:
        return Setup(static_cast<TrackerRec*>(data), kDrawingTypeLine);
    case kMsgSizeSetup:
        return SizeSetup(static_cast<ElementTrackRec*>(data));
    case kMsgResize:
        return Resize(window, static_cast<ElementTrackRec*>(data));
    case kMsgGroupResize:
        return GroupResize(static_cast<ElementTrackRec*>(data));
    case kMsgRotate:
        return Rotate(window, static_cast<ElementMsgRec*>(data));
    default:
        return ElementClass(message, window, data);
    }
}

// Highlighting, dragging, resizing and rotating are left to LineClass, as they work on the two
// ends alone.
int16_t LineArrowClass(int16_t message, DocWindow window, void* data)
{
    if (!data)
        return LineClass(message, window, data);
    switch (message) {
    case kMsgDraw:
        return DrawArrowLine(window, static_cast<ElementRec*>(data));
    case kMsgCreate:
        return Create(window, static_cast<TrackerRec*>(data), true);
    case kMsgSetup:
        return Setup(static_cast<TrackerRec*>(data), kDrawingTypeLineArrow);
    case kMsgSizeSetup: {
        auto* rec = static_cast<ElementTrackRec*>(data);
        if (SizeSetup(rec) == 0)
            return 0;
        // The image takes over the element's arrow bits, so that it has heads at the same ends
        // while it is dragged; its other flags are cleared.
        rec->tracker->image.flags = ElementAt(rec->table, rec->index)->flags & kArrowBits;
        return 1;
    }
    default:
        return LineClass(message, window, data);
    }
}
