// ArcClass.cpp - arc elements: drawing on both paths, creation by dragging, resizing, moving, turning and
// flipping, the end handles, dragging an end, and the wedge outline.
#include "drawing/elements/ArcClass.h"

#include "chart/types2d/PieDepth.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/graphics/Blends.h"
#include "drawing/core/graphics/DashedDrawing.h"
#include "drawing/core/graphics/Dashes.h"
#include "drawing/core/graphics/Pens.h"
#include "drawing/core/graphics/Shadings.h"
#include "drawing/editor/Rotation.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/Tracking.h"
#include "drawing/editor/Pictographs.h"
#include "drawing/editor/PolyEditing.h"
#include "drawing/elements/ArcGeometry.h"
#include "drawing/elements/ShapeDrawing.h"
#include "drawing/elements/Shadows.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/QDContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

constexpr int32_t kQuarter = 23040, kHalf = 46080, kThreeQuarters = 69120;
constexpr int16_t kPartWholeBoxA = -3, kPartWholeBoxB = -73;   // chart arcs bounded by their whole ellipse
constexpr uint32_t kNoRadii = kElemFlagArcNoStartSide | kElemFlagArcNoEndSide;
constexpr double kPi = 3.14159265358979323846;

int32_t Clamp32(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t Abs32(int32_t v) { return Clamp32(std::llabs(int64_t(v))); }

// The arc as drawn: absolute radii and the angles in ascending order, the sweep cut to one turn (only a
// damaged element sweeps further).
struct ArcShape {
    LargePointRec centre;
    int32_t rv, rh;
    int32_t from, to;
};

ArcShape ShapeOf(const ElementRec* e)
{
    const int32_t start = e->typeData[kArcStartAngle], end = e->typeData[kArcEndAngle];
    ArcShape a{e->origin, Abs32(e->typeData[kArcVRadius]), Abs32(e->typeData[kArcHRadius]), std::min(start, end),
               std::max(start, end)};
    a.to = Clamp32(std::min<int64_t>(a.to, int64_t(a.from) + kArcFullTurn));
    return a;
}

// Puts the stored angles in ascending order: the arc covers the same angles, and whatever works on them
// clockwise from start to end (turns, flips, the normal form, dragging an end) keeps covering them.
void OrderAngles(ElementRec* e)
{
    const int32_t start = e->typeData[kArcStartAngle], end = e->typeData[kArcEndAngle];
    if (start > end) {
        e->typeData[kArcStartAngle] = end;
        e->typeData[kArcEndAngle] = start;
    }
}

// A new path of the arc in the coordinates of a port with the given bounds (y up): the wedge (centre, arc,
// back to the centre) or the open arc. The arc is a circle of radius h / 2 scaled by w / h across, so an
// ellipse of no height is a point. The subpath is left open. The caller releases the path.
CGMutablePathRef makePath(DocWindow window, const ElementRec* e, const Rect* port, bool wedge)
{
    const ArcShape a = ShapeOf(e);
    LargeRectRec box;
    ArcToLRect(a.centre.v, a.centre.h, a.rv, a.rh, &box);
    const LCGRect r = LargeRectToCGRect(window, &box, port);
    const double w = r.width, h = r.height, radius = h / 2;
    const LCGPoint c = LargeToCGLocal(window, a.centre.v, a.centre.h, port);
    CGAffineTransform m = CGAffineTransformMakeTranslation(c.x, c.y);
    m = radius != 0 ? CGAffineTransformScale(m, w / h, 1) : CGAffineTransformScale(m, 1, 0);
    // Clockwise from twelve o'clock on the page is clockwise from 90 degrees in Quartz's y-up space.
    const double s = (90.0 - a.from / 256.0) * kPi / 180.0, t = (90.0 - a.to / 256.0) * kPi / 180.0;
    CGMutablePathRef path = CGPathCreateMutable();
    if (wedge) {
        CGPathMoveToPoint(path, &m, 0, 0);
        CGPathAddArc(path, &m, 0, 0, radius, s, t, true);
        CGPathAddLineToPoint(path, &m, 0, 0);
    } else {
        CGPathMoveToPoint(path, &m, std::cos(s) * radius, std::sin(s) * radius);
        CGPathAddArc(path, &m, 0, 0, radius, s, t, true);
    }
    return path;
}

void QuartzFill(CGContextRef c, const GraphicElement& g, uint8_t bits, bool hit, CGPathRef wedge)
{
    CGContextSaveGState(c);
    if (bits & kFillSimple)
        SetHiliteFill(c);
    else
        SetFillPat(&g, c);
    CGContextAddPath(c, wedge);
    if (hit || g.fillPattern <= 3) {
        CGContextDrawPath(c, kCGPathFillStroke);
    } else {
        // Two layers: the fill colour under a pattern whose clear bits take the back colour.
        CGContextFillPath(c);
        SetCGPattern(c, g.fillBackColor, g.fillPattern, kCGPatternTargetFill);
        CGContextAddPath(c, wedge);
        CGContextFillPath(c);
    }
    CGContextRestoreGState(c);
}

void QuartzOutline(DocWindow window, CGContextRef c, const ElementRec* e, bool hit, CGPathRef wedge, const Rect& port)
{
    const GraphicElement& g = e->attr.graphic;
    // While hit-testing every arc has a line: the widened pen is the tolerance around the curve.
    if (!SetLinePat(e, hit, c))
        return;
    CGContextSaveGState(c);
    SetPen(window, e, hit, c);
    const bool isWedge = !(e->flags & kNoRadii);
    CGMutablePathRef open = isWedge ? nullptr : makePath(window, e, &port, false);
    CGPathRef path = isWedge ? wedge : open;
    if (isWedge)
        CGContextSetMiterLimit(c, 1.5);
    if (hit) {
        CGContextSetRGBStrokeColor(c, 0, 0, 0, 1);
    } else if (g.dashCode) {
        SetCGDash(window, c, g.dashCode);
    }
    StrokeLinePath(c, e, path, hit);
    CGContextRestoreGState(c);
    if (open)
        CGPathRelease(open);
}

// The window's drawing block was begun before this element's turn and keeps the clip its port had then;
// the port's clip region now (the area being updated) bounds what follows a gradient or pictograph fill.
void ClipToWindowClip(CGContextRef c, const Rect& port)
{
    GrafPtr current = nullptr;
    GetPort(&current);
    RgnHandle clip = current ? NewRgn() : nullptr;
    if (!clip)
        return;
    GetPortClipRegion(current, clip);
    ClipCGContextToRegion(c, &port, clip);
    DisposeRgn(clip);
}

int16_t QuartzDraw(DocWindow window, ElementRec* e)
{
    const bool hit = e->flags & kElemFlagHitDrawing;
    const GraphicElement& g = e->attr.graphic;
    WindowQuartzContext block(window);
    if (!block.context)
        return 1;
    CGContextRef c = block.context;
    const Rect port = ShapePortBounds();
    CGMutablePathRef wedge = makePath(window, e, &port, true);
    CGContextSaveGState(c);
    // Port coordinates count from the port's top-left corner, whatever its origin (the hit world's moves).
    CGContextTranslateCTM(c, -port.left, port.top);
    RotateContextAboutCenterPoint(window, c, &port, WRotationToRealRotation(e->rotation), CalcCenterOfRotation(e));
    CGContextSetLineJoin(c, kCGLineJoinRound);
    const bool softShadow = BeginQuartzEffects(window, e, c, hit);
    const uint8_t bits = GetFillBits(&g, hit);
    if (bits & (kFillSimple | kFillPattern))
        QuartzFill(c, g, bits, hit, wedge);
    if (bits & kFillBlend) {
        CGContextSaveGState(c);
        CGContextAddPath(c, wedge);
        CGContextClip(c);
        CGGradClip(c, &g);
        CGContextRestoreGState(c);
    }
    if (bits & kFillBlendHigh) {
        // The pictograph's elements draw into this context, clipped to the wedge, while it stands as the
        // window's drawing context.
        CGContextSaveGState(c);
        CGContextAddPath(c, wedge);
        CGContextClip(c);
        DrawPictoInContext(window, e, c);
        CGContextRestoreGState(c);
    }
    if ((bits & (kFillBlend | kFillBlendHigh)) && !block.begun)
        ClipToWindowClip(c, port);
    QuartzOutline(window, c, e, hit, wedge, port);
    if (softShadow)
        CGContextEndTransparencyLayer(c);
    CGContextRestoreGState(c);
    CGPathRelease(wedge);
    return 1;
}

Point CentredLocal(DocWindow window, LargePointRec p, int32_t pen, bool hit)
{
    Point q;
    LargeToLocal(window, p.v, p.h, &q);
    PointAndPen(window, &q, pen, hit);
    return q;
}

int16_t QuickDrawDraw(DocWindow window, ElementRec* e)
{
    const bool hit = e->flags & kElemFlagHitDrawing;
    const GraphicElement& g = e->attr.graphic;
    const ArcShape a = ShapeOf(e);
    LargeRectRec box;
    ArcToLRect(a.centre.v, a.centre.h, a.rv, a.rh, &box);
    Rect r;
    LargeRectToRect(window, &box, &r);
    PenNormal();
    SetPen(window, e, hit, nullptr);
    RectAndPen(window, &r, g.penWidth, hit);
    LargePointRec from, to;
    ArcEndPoint(a.from, a.rv, a.rh, a.centre, &from);
    ArcEndPoint(a.to, a.rv, a.rh, a.centre, &to);
    const Point s = CentredLocal(window, from, g.penWidth, hit), t = CentredLocal(window, to, g.penWidth, hit);
    const Point c = CentredLocal(window, a.centre, g.penWidth, hit);
    // Whole degrees, truncated; QuickDraw's angles also run clockwise from twelve o'clock.
    const int16_t startDegrees = int16_t(((a.from / 256) % 360 + 360) % 360);
    const int16_t sweepDegrees = int16_t((int64_t(a.to) - a.from) / 256);
    const uint8_t bits = GetFillBits(&g, hit);
    if (bits & (kFillSimple | kFillPattern)) {
        if (bits & kFillSimple)
            ForeColor(blackColor);
        else
            SetFillPat(&g, nullptr);
        PaintArc(&r, startDegrees, sweepDegrees);
    }
    if (SetLinePat(e, hit, nullptr)) {
        SetPen(window, e, hit, nullptr);
        if (hit || !g.dashCode) {
            FrameArc(&r, startDegrees, sweepDegrees);
            if (!(e->flags & kElemFlagArcNoStartSide)) {
                MoveTo(s.h, s.v);
                LineTo(c.h, c.v);
            }
            if (!(e->flags & kElemFlagArcNoEndSide)) {
                MoveTo(c.h, c.v);
                LineTo(t.h, t.v);
            }
        } else {
            DashArcElement(window, e);
        }
    }
    PenNormal();
    return 1;
}

// The drop shadow before the arc and the outline echo after it; the QuickDraw path draws a soft shadow as a
// drop shadow.
int16_t Draw(DocWindow window, ElementRec* e)
{
    if (e->flags & kElemFlagHidden)
        return 1;
    return IsQuartzAvailable() ? DrawWithShadows<QuartzDraw, kShadowsOfShape>(window, e)
                               : DrawWithShadows<QuickDrawDraw, kSoftShadowAsDrop>(window, e);
}

int16_t Setup(TrackerRec* t)
{
    ElementRec& image = t->image;
    image.type = kDrawingTypeArc;
    image.classProc = ProcedureID(ArcClass);
    image.origin = {t->startRect.top, t->startRect.left};
    image.defRect = image.bounds = t->startRect;
    image.typeData[kArcHRadius] = image.typeData[kArcVRadius] = 0;
    image.typeData[kArcStartAngle] = 0;
    image.typeData[kArcEndAngle] = kQuarter;
    return 1;
}

// While creating: the press point is one end of a quarter arc, the mouse the other, the centre level with
// the mouse below or above the press point. The radii carry the drag's direction, which picks the quarter.
void SizeCreating(ElementRec& image, int32_t dh, int32_t dv)
{
    image.bounds.bottom += dv;
    image.defRect.bottom += dv;
    image.origin.v += dv;
    image.bounds.right += dh;
    image.defRect.right += dh;
    image.typeData[kArcHRadius] += dh;
    image.typeData[kArcVRadius] += dv;
    const int32_t rh = image.typeData[kArcHRadius], rv = image.typeData[kArcVRadius];
    if (rh == 0 || rv == 0) {
        image.typeData[kArcStartAngle] = image.typeData[kArcEndAngle];
        return;
    }
    const int32_t from = rh > 0 ? (rv > 0 ? 0 : kQuarter) : (rv > 0 ? kThreeQuarters : kHalf);
    image.typeData[kArcStartAngle] = from;
    image.typeData[kArcEndAngle] = from + kQuarter;
}

// While resizing: the centre and the radii scale from the element's bounds to the tracked rectangle.
void SizeResizing(TrackerRec* t)
{
    ElementRec& image = t->image;
    const ElementRec& saved = t->saved;
    LargeRectRec r = t->currentRect;
    NormalLRect(&r);
    LargePointRec centre = saved.origin;
    LargePointRec p = {Clamp32(int64_t(saved.bounds.top) + Abs32(saved.typeData[kArcVRadius])),
                       Clamp32(int64_t(saved.bounds.left) + Abs32(saved.typeData[kArcHRadius]))};
    MapLPoint(&centre, &saved.bounds, &r);
    MapLPoint(&p, &saved.bounds, &r);
    image.origin = centre;
    image.typeData[kArcHRadius] = Clamp32(int64_t(p.h) - r.left);
    image.typeData[kArcVRadius] = Clamp32(int64_t(p.v) - r.top);
    image.defRect = r;
}

int16_t SizeImage(DocWindow window, TrackerRec* t)
{
    const int32_t dh = t->current.h - t->anchor.h, dv = t->current.v - t->anchor.v;
    if (t->creating) {
        SizeCreating(t->image, dh, dv);
    } else if (t->moving) {
        t->image.origin.h += dh;
        t->image.origin.v += dv;
    } else {
        SizeResizing(t);
    }
    UpdateLBounds(window, &t->image);
    return 1;
}

int16_t Create(DocWindow window, TrackerRec* t)
{
    ElementTableHandle table = WindowDrawingTable(window);
    if (!table)
        return 0;
    const int16_t index = NewElement(window, table);
    if (index < 0)
        return 0;
    const ElementRec& image = t->image;
    ElementRec* e = ElementAt(table, index);
    e->type = image.type;
    e->classProc = image.classProc;
    e->defRect = image.defRect;
    e->typeData[kArcHRadius] = Abs32(image.typeData[kArcHRadius]);
    e->typeData[kArcVRadius] = Abs32(image.typeData[kArcVRadius]);
    e->typeData[kArcStartAngle] = image.typeData[kArcStartAngle];
    e->typeData[kArcEndAngle] = image.typeData[kArcEndAngle];
    e->origin = image.origin;
    e->flags |= kElemFlagSelected | kNoRadii;
    SetArcBounds(table, index);
    e = ElementAt(table, index);
    UpdateLBounds(window, e);
    InvalLRect(window, &e->bounds);
    return int16_t(index + 1);
}

void CopyShape(ElementRec* to, const ElementRec& from)
{
    to->origin = from.origin;
    for (int i : {kArcHRadius, kArcVRadius, kArcStartAngle, kArcEndAngle})
        to->typeData[i] = from.typeData[i];
}

int16_t Resize(DocWindow window, ElementTrackRec* rec)
{
    ElementRec* e = ElementAt(rec->table, rec->index);
    const LargeRectRec old = e->bounds;
    e->defRect = rec->tracker->image.defRect;
    CopyShape(e, rec->tracker->image);
    SetArcElementBounds(e);
    UpdateLBounds(window, e);
    InvalXRect(window, &e->bounds);
    InvalXRect(window, &old);
    return 1;
}

int16_t GroupResize(DocWindow window, ElementTrackRec* rec)
{
    ElementRec* e = ElementAt(rec->table, rec->index);
    LargeRectRec r = rec->tracker->currentRect;
    NormalLRect(&r);
    const LargeRectRec& s = rec->tracker->startRect;
    LargePointRec p = {Clamp32(int64_t(s.top) + Abs32(e->typeData[kArcVRadius])),
                       Clamp32(int64_t(s.left) + Abs32(e->typeData[kArcHRadius]))};
    MapLPoint(&e->origin, &s, &r);
    MapLPoint(&p, &s, &r);
    e->typeData[kArcHRadius] = Clamp32(int64_t(p.h) - r.left);
    e->typeData[kArcVRadius] = Clamp32(int64_t(p.v) - r.top);
    SetArcElementBounds(e);
    UpdateLBounds(window, e);
    return 1;
}

// An angle moved by a turn, kept to its place within one turn (the normal form follows).
int32_t Turned(int64_t angle) { return int32_t(angle % kArcFullTurn); }

int16_t Rotate(DocWindow window, ElementMsgRec* m)
{
    ElementRec* e = m->element;
    const LargeRectRec old = e->bounds;
    OrderAngles(e);
    const int32_t start = e->typeData[kArcStartAngle], end = e->typeData[kArcEndAngle];
    const int16_t command = m->rotateCommand;
    if (command < kRotateToAngle) {
        LargeRectRec r = m->rotateRect, turned;
        NormalLRect(&r);
        MakeRotateRect(&r, &turned, command);
        MapRotate(&e->origin, &r, &turned, command);
        switch (command) {
        case kRotateRight:
        case kRotateLeft: {
            const int32_t by = command == kRotateRight ? kQuarter : -kQuarter;
            e->typeData[kArcStartAngle] = Turned(int64_t(start) + by);
            e->typeData[kArcEndAngle] = Turned(int64_t(end) + by);
            // A quarter turn of an ellipse exchanges its width and height.
            const int32_t rh = e->typeData[kArcHRadius];
            e->typeData[kArcHRadius] = e->typeData[kArcVRadius];
            e->typeData[kArcVRadius] = rh;
            break;
        }
        case kFlipVertical:
            e->typeData[kArcStartAngle] = Turned(int64_t(kHalf) - end);
            e->typeData[kArcEndAngle] = Turned(int64_t(kHalf) - start);
            break;
        case kFlipHorizontal:
            e->typeData[kArcStartAngle] = Turned(-int64_t(end));
            e->typeData[kArcEndAngle] = Turned(-int64_t(start));
            break;
        default:
            break;
        }
    } else {
        e->rotation = command;
    }
    InvalXRect(window, &old);
    MakeNiceAngles(e);
    SetArcElementBounds(e);
    UpdateLBounds(window, e);
    InvalXRect(window, &e->bounds);
    return 1;
}

int16_t Hilite(DocWindow window, ElementMsgRec* m)
{
    ElementRec* e = m->element;
    const bool chartParts = m->table && (*m->table)->listsOwned == 1;   // the chart-table byte
    const bool editing = e->flags & kElemFlagEditing;
    if (e->partId == kPartWholeBoxA || e->partId == kPartWholeBoxB || (!chartParts && !editing))
        return ElementClass(kMsgHilite, window, m);
    const ArcShape a = ShapeOf(e);
    const Rect port = ShapePortBounds();
    const double degrees = WRotationToRealRotation(e->rotation);
    const LargePointRec pivot = CalcCenterOfRotation(e);
    auto handle = [&](LargePointRec p) {
        Point q;
        LargeToLocal(window, p.v, p.h, &q);
        if (m->unhilite)
            EraseHandle(q, kHandleSquare);
        else
            DrawHandle(q, kHandleSquare);
    };
    for (int32_t angle : {a.from, a.to}) {
        LargePointRec p;
        ArcEndPoint(angle, a.rv, a.rh, a.centre, &p);
        handle(RotateLPoint(p, window, degrees, pivot, &port));
    }
    if (!editing)
        handle(a.centre);   // a chart arc's centre, unturned
    return 1;
}

int16_t GetPath(DocWindow window, ElementPathRec* rec)
{
    const ElementRec* e = rec->element;
    const Rect port = ShapePortBounds();
    CGMutablePathRef wedge = makePath(window, e, &port, true);
    const CGAffineTransform turn =
        GetElementRotationTransform(window, &port, WRotationToRealRotation(e->rotation), CalcCenterOfRotation(e));
    rec->path = CGPathCreateMutable();
    CGPathAddPath(rec->path, &turn, wedge);
    CGPathRelease(wedge);
    return 1;
}

// Dragging one end: the mouse, turned back by the arc's rotation, gives the ellipse's parametric angle.
int16_t DragEnd(DocWindow window, TrackerRec* t)
{
    ElementRec& image = t->image;
    const Rect port = ShapePortBounds();
    const LargePointRec p =
        RotateLPoint(t->current, window, -WRotationToRealRotation(image.rotation), t->sparePoint, &port);
    const double u = double(p.h) - image.origin.h, w = double(image.origin.v) - p.v;
    const double y = (u / 256) * (Abs32(image.typeData[kArcVRadius]) / 256.0);
    const double x = (w / 256) * (Abs32(image.typeData[kArcHRadius]) / 256.0);
    int32_t angle = int32_t(std::trunc(kHalf * std::atan2(y, x) / kPi));
    if (angle < 0)
        angle += kArcFullTurn;
    image.typeData[t->pointIndex ? kArcEndAngle : kArcStartAngle] = angle;
    MakeNiceAngles(&image);
    return 1;
}

// Dragging an end of the arc in the editor: the end whose handle is under the click, else the start.
int16_t EditAngle(DocWindow window, ElementEditRec* rec)
{
    ElementTableHandle table = WindowDrawingTable(window);
    if (!table || rec->index < 0 || rec->index >= (*table)->capacity)
        return 1;
    const ElementRec* e = ElementAt(table, rec->index);
    const ArcShape a = ShapeOf(e);
    const Rect port = ShapePortBounds();
    const double degrees = WRotationToRealRotation(e->rotation);
    const LargePointRec pivot = CalcCenterOfRotation(e);
    LargePointRec end;
    ArcEndPoint(a.to, a.rv, a.rh, a.centre, &end);
    end = RotateLPoint(end, window, degrees, pivot, &port);
    TrackerRec t{};
    NewTrackerObject(&t);
    t.anchor = rec->clickPoint;
    t.noGrid = 1;
    t.pointIndex = CheckHandle(window, &rec->clickPoint, &end) ? 1 : 0;
    t.saved = *e;
    ElementRec& image = t.image;
    image.type = kDrawingTypeArc;
    image.classProc = ProcedureID(EditArcClass);
    image.rotation = e->rotation;
    image.defRect = image.bounds = e->defRect;
    CopyShape(&image, *e);
    // The image works clockwise from start to end: the stored pair in ascending order covers the same arc.
    image.typeData[kArcStartAngle] = std::min(+e->typeData[kArcStartAngle], +e->typeData[kArcEndAngle]);
    image.typeData[kArcEndAngle] = std::max(+e->typeData[kArcStartAngle], +e->typeData[kArcEndAngle]);
    t.startRect = t.currentRect = e->bounds;
    t.sparePoint = pivot;
    if (!TrackMouse(window, &t))
        return 1;
    ElementRec* changed = ElementAt(table, rec->index);
    InvalXRect(window, &changed->bounds);
    changed->typeData[kArcStartAngle] = image.typeData[kArcStartAngle];
    changed->typeData[kArcEndAngle] = image.typeData[kArcEndAngle];
    SetArcElementBounds(changed);
    UpdateLBounds(window, changed);
    InvalXRect(window, &changed->bounds);
    return 1;
}

}  // namespace

void ArcEndPoint(int32_t angle, int32_t rv, int32_t rh, LargePointRec c, LargePointRec* out)
{
    const int64_t turned = (int64_t(kArcFullTurn) - angle + kQuarter) % kArcFullTurn;
    const double theta = double(turned) / 256.0 * kPi / 180.0;
    out->h = Clamp32(int64_t(c.h) + int64_t(std::trunc(std::cos(theta) * rh)));
    out->v = Clamp32(int64_t(c.v) - int64_t(std::trunc(std::sin(theta) * rv)));
}

void SetArcElementBounds(ElementRec* e)
{
    const ArcShape a = ShapeOf(e);
    LargeRectRec ellipse;
    ArcToLRect(a.centre.v, a.centre.h, a.rv, a.rh, &ellipse);
    LargeRectRec box;
    if (e->partId == kPartWholeBoxA || e->partId == kPartWholeBoxB || int64_t(a.to) - a.from >= kThreeQuarters) {
        box = ellipse;
    } else {
        LargePointRec p;
        ArcEndPoint(a.from, a.rv, a.rh, a.centre, &p);
        LPtoLRect(&box, &a.centre, &p);
        ArcEndPoint(a.to, a.rv, a.rh, a.centre, &p);
        UnionPtLRect(p.v, p.h, &box);
        const int32_t midH = int32_t((int64_t(ellipse.left) + ellipse.right) / 2);
        const int32_t midV = int32_t((int64_t(ellipse.top) + ellipse.bottom) / 2);
        const struct {
            int32_t angle;
            LargePointRec point;
        } extremes[] = {{0, {ellipse.top, midH}},
                        {kQuarter, {midV, ellipse.right}},
                        {kHalf, {ellipse.bottom, midH}},
                        {kThreeQuarters, {midV, ellipse.left}}};
        for (const auto& x : extremes)
            if (IsCWBetween(a.from, x.angle, a.to))
                UnionPtLRect(x.point.v, x.point.h, &box);
    }
    e->bounds = box;
    e->defRect = box;
}

void SetArcBounds(ElementTableHandle table, int16_t index)
{
    if (table && index >= 0 && index < (*table)->capacity)
        SetArcElementBounds(ElementAt(table, index));
}

void MakeNiceAngles(ElementRec* e)
{
    if (e->typeData[kArcStartAngle] == 0 && e->typeData[kArcEndAngle] == kArcFullTurn)
        return;
    int64_t start = e->typeData[kArcStartAngle] % kArcFullTurn, end = e->typeData[kArcEndAngle] % kArcFullTurn;
    if (start == end)
        end += kArcFullTurn;
    if (end < start)
        start -= kArcFullTurn;
    if (end - start > kArcFullTurn)
        start += kArcFullTurn;
    e->typeData[kArcStartAngle] = int32_t(start);
    e->typeData[kArcEndAngle] = int32_t(end);
}

int16_t ArcClass(int16_t message, DocWindow window, void* data)
{
    if (!data)
        return ElementClass(message, window, data);
    switch (message) {
    case kMsgDraw:
        return Draw(window, static_cast<ElementRec*>(data));
    case kMsgCreate:
        return Create(window, static_cast<TrackerRec*>(data));
    case kMsgEdit:
        return EditAngle(window, static_cast<ElementEditRec*>(data));
    case kMsgHilite:
        return Hilite(window, static_cast<ElementMsgRec*>(data));
    case kMsgSize:
        return SizeImage(window, static_cast<TrackerRec*>(data));
    case kMsgDuplicate: {
        // The base is asked with the rotation-command word set, as the senders of this message expect.
        auto* m = static_cast<ElementMsgRec*>(data);
        m->rotateCommand = 1;
        const int16_t answer = ElementClass(message, window, data);
        m->rotateCommand = 0;
        return answer;
    }
    case kMsgSetup:
        return Setup(static_cast<TrackerRec*>(data));
    case kMsgResize:
        return Resize(window, static_cast<ElementTrackRec*>(data));
    case kMsgGroupResize:
        return GroupResize(window, static_cast<ElementTrackRec*>(data));
    case kMsgRotate:
        return Rotate(window, static_cast<ElementMsgRec*>(data));
    case kMsgAlignToGrid:
        return 1;   // the centre and radii stay off the grid
    case kMsgGetPath:
        return GetPath(window, static_cast<ElementPathRec*>(data));
    default:
        return ElementClass(message, window, data);
    }
}

int16_t EditArcClass(int16_t message, DocWindow window, void* data)
{
    if (message == kMsgUsesInvalidation)
        return 0;
    if (message == kMsgSize && data)
        return DragEnd(window, static_cast<TrackerRec*>(data));
    return ArcClass(message, window, data);
}
