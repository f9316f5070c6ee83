// PolyLineClass.cpp - polylines: drawing on both paths and selection handles.
#include "drawing/elements/PolyLineClass.h"

#include "chart/engine/TickLists.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/graphics/Dashes.h"
#include "drawing/core/graphics/Pens.h"
#include "drawing/editor/Selection.h"
#include "drawing/elements/Shadows.h"
#include "drawing/elements/ShapeDrawing.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "shell/preferences/Preferences.h"
#include "toolbox/memory/Handles.h"

#include <algorithm>
#include <cstring>

namespace {

// Draws polyline elements from the 16-byte segments in their data handle and shows their selection
// handles; PolyLineClass passes other messages to ElementClass. Draw picks the Quartz or the
// QuickDraw routine and wraps it in the shadow passes. On the Quartz path the segments are stroked
// either one by one through drawPath or as one path built by makePath, depending on the
// preferences and the dash style. Both walk the handle through LockedSegments, as the QuickDraw
// loop does, and add the element's origin to each stored offset.
bool HitTesting(const ElementRec* e) { return e->flags & kElemFlagHitDrawing; }

// The locked segments of a point handle for the length of a walk; its state is put back on leaving.
class LockedSegments {
public:
    explicit LockedSegments(Handle h) : handle_(h)
    {
        // A null or purged handle leaves the count at 0 and segments_ null, so walks do nothing
        // and the destructor has no state to restore.
        if (!h || !*h)
            return;
        // The state is read before locking, so a handle the caller had already locked is still
        // locked after the walk.
        state_ = HGetState(h);
        HLock(h);
        // Rounded down to whole segments: 40 bytes give 2, and the last 8 are not read.
        count_ = GetHandleSize(h) / Size(sizeof(PolySegmentRec));
        segments_ = reinterpret_cast<const PolySegmentRec*>(*h);
    }
    ~LockedSegments()
    {
        if (segments_)
            HSetState(handle_, state_);
    }
    // A copy would restore the handle's state a second time, possibly unlocking it under a walk
    // still in progress.
    LockedSegments(const LockedSegments&) = delete;
    LockedSegments& operator=(const LockedSegments&) = delete;

    Size Count() const { return count_; }
    // Copies the bytes out, so the handle's data needs no particular alignment. The index is not
    // checked: callers stay below Count().
    PolySegmentRec At(Size i) const
    {
        PolySegmentRec s;
        std::memcpy(&s, segments_ + i, sizeof s);
        return s;
    }

private:
    Handle handle_;
    SignedByte state_ = 0;
    Size count_ = 0;
    const PolySegmentRec* segments_ = nullptr;
};

// A point of the element: the anchor plus the stored offset.
LargePointRec Absolute(const ElementRec* e, LargePointRec offset)
{
    return LargePointRec{AddLCS(e->origin.v, offset.v), AddLCS(e->origin.h, offset.h)};
}

// Segment by segment only while preferences exist and leave the joined bit clear.
bool StrokeSegmentWise()
{
    return currentPrefs && *currentPrefs && !((**currentPrefs).optionFlags & kPrefsJoinedPolylines);
}

// Nested graphics states keep the pen, dash and shadow settings from leaking out. A line pattern
// that SetLinePat turns down draws nothing.
void DrawQuartz(DocWindow window, ElementRec* e)
{
    const bool hit = HitTesting(e);
    const GraphicElement g = e->attr.graphic;
    WindowQuartzContext block(window);
    if (!block.context)
        return;
    CGContextRef c = block.context;
    const Rect port = ShapePortBounds();

    CGContextSaveGState(c);
    if (e->data) {
        CGContextSetLineJoin(c, kCGLineJoinRound);
        CGContextSetMiterLimit(c, 1.5);
        if (SetLinePat(e, hit, c)) {
            CGContextSaveGState(c);
            const bool softShadow = BeginQuartzEffects(window, e, c, hit);
            SetPen(window, e, hit, c);
            // Starts from the preference; butt-capped dashes override it below.
            bool segmentWise = StrokeSegmentWise();
            // A hit pass ignores the dashes, so the gaps belong to the line as well.
            if (!hit && g.dashCode) {
                CGFloat lengths[6];
                int32_t count = 0;
                GetCGDashData(window, g.dashCode, lengths, &count);
                if (g.dashCode & kDashRoundEnds) {
                    CGContextSetLineCap(c, kCGLineCapRound);
                } else {
                    // Butt-capped dashes run on across the vertices only along one path.
                    CGContextSetLineCap(c, kCGLineCapButt);
                    // drawPath also sets round caps of its own, which would undo the butt caps.
                    segmentWise = false;
                }
                // A negative count is raised to 0 first, since as a size_t it would become a huge
                // length.
                CGContextSetLineDash(c, 0, lengths, size_t(std::max<int32_t>(count, 0)));
            }
            // Building the path paints nothing; the stroke further down uses it with whatever
            // colour or pattern is set by then.
            if (!segmentWise)
                makePath(c, &port, e, window);
            if (!hit && g.linePattern > 3) {
                // A two-colour line: solid in the fore colour, then the pattern over it in the back colour.
                SetForeColor(g.lineColor, 1.0f, 1.0f, c);
                if (segmentWise) {
                    drawPath(c, &port, e, window);
                } else {
                    CGContextStrokePath(c);
                    // Stroking empties the context's path, so it is built again for the pattern
                    // pass.
                    makePath(c, &port, e, window);
                }
                SetCGPattern(c, g.lineBackColor, g.linePattern, kCGPatternTargetStroke);
            }
            if (segmentWise)
                drawPath(c, &port, e, window);
            else
                CGContextStrokePath(c);
            // The transparency layer opened by BeginQuartzEffects must end before the graphics
            // state around it is restored.
            if (softShadow)
                CGContextEndTransparencyLayer(c);
            CGContextRestoreGState(c);
        }
    }
    CGContextRestoreGState(c);
}

// A grid line or tick mark of a chart: its dashes start afresh on every segment.
bool IsGridTickPart(int16_t partId)
{
    // Part ids are compared with the negated table entries: an entry of 12 matches part -12.
    return std::any_of(std::begin(GridTickTable), std::end(GridTickTable),
                       [partId](int16_t kind) { return partId == -kind; });
}

// Converts each segment to window pixels and draws it as a plain line or hands it to the dashing
// routine.
void DrawQuickDraw(DocWindow window, ElementRec* e)
{
    if (!e->data)
        return;
    const bool hit = HitTesting(e);
    LockedSegments segments(e->data);
    SetPen(window, e, hit, nullptr);
    if (!SetLinePat(e, hit, nullptr))
        return;
    const bool dashed = !hit && e->attr.graphic.dashCode;
    // Ordinary polylines carry the dash pattern on from segment to segment between DashElemStart
    // and DashElemEnd; grid lines and ticks skip that pair.
    const bool runOn = dashed && !IsGridTickPart(e->partId);
    if (runOn)
        DashElemStart();
    for (Size i = 0; i < segments.Count(); ++i) {
        const PolySegmentRec s = segments.At(i);
        const LargePointRec from = Absolute(e, s.start), to = Absolute(e, s.end);
        Point a, b;
        LargeToLocal(window, from.v, from.h, &a);
        LargeToLocal(window, to.v, to.h, &b);
        Rect line{a.v, a.h, b.v, b.h};
        LineAndPen(window, &line, e->attr.graphic.penWidth, hit);
        if (dashed) {
            // Dashing gets the ends in large units, not the pixel line adjusted for the pen.
            DashPolyLine(window, e, from, to);
        } else {
            MoveTo(line.left, line.top);
            LineTo(line.right, line.bottom);
        }
    }
    if (runOn)
        DashElemEnd();
}

int16_t DrawQuartzProc(DocWindow window, ElementRec* e)
{
    DrawQuartz(window, e);
    return 1;
}

int16_t DrawQuickDrawProc(DocWindow window, ElementRec* e)
{
    DrawQuickDraw(window, e);
    // Done here rather than in DrawQuickDraw, so the pen is also reset after its early returns.
    PenNormal();
    return 1;
}

// A drop shadow first, the outline echo after; the QuickDraw path draws no soft shadow.
int16_t Draw(DocWindow window, ElementRec* e)
{
    return GetQuartzAvailable() ? DrawWithShadows<DrawQuartzProc, kShadowsOfLine>(window, e)
                                : DrawWithShadows<DrawQuickDrawProc, kShadowsOfLine>(window, e);
}

// Elements in a chart's part table get round handles along the segments; others get square ones on
// the defining rectangle.
int16_t Hilite(ElementMsgRec* m)
{
    const ElementRec* e = m->element;
    if (m->table && (*m->table)->listsOwned == 1)   // the chart-table byte: a chart's part table
        HilitePolyLine(e->data, e->origin.v, e->origin.h, kHandleCircle, m->unhilite);
    else
        HiliteRect(&e->defRect, kHandleSquare, m->unhilite);
    return 1;
}

}  // namespace

// Does not begin a new path or stroke: the caller owns the context's path and must stroke it.
void makePath(CGContextRef context, const Rect* portBounds, const ElementRec* element, DocWindow window)
{
    LockedSegments segments(element->data);
    CGPoint previous{};
    // The window's state is read once for all the segments' points (QuartzPortPoint reads it for each).
    const LocalPoints local(window);
    auto portPoint = [&](int32_t v, int32_t h) {
        double x, y;
        local.Convert(v, h, &x, &y);
        // QuickDraw counts v downwards and Quartz y upwards, so y is taken from the port's bottom:
        // with a bottom of 400, 100 becomes 300.
        return CGPointMake(x - portBounds->left, portBounds->bottom - y);
    };
    for (Size i = 0; i < segments.Count(); ++i) {
        const PolySegmentRec s = segments.At(i);
        const CGPoint a = portPoint(AddLCS(element->origin.v, s.start.v), AddLCS(element->origin.h, s.start.h));
        const CGPoint b = portPoint(AddLCS(element->origin.v, s.end.v), AddLCS(element->origin.h, s.end.h));
        // Exact comparison works because equal stored points convert to equal values. The first
        // segment needs its own test, as previous starts at (0, 0) and a line beginning there
        // would get no starting point.
        if (i == 0 || a.x != previous.x || a.y != previous.y)
            CGContextMoveToPoint(context, a.x, a.y);
        CGContextAddLineToPoint(context, b.x, b.y);
        previous = b;
    }
}

// Leaves the cap and miter limit changed in the context, so callers save the graphics state around
// it, as DrawQuartz does.
void drawPath(CGContextRef context, const Rect* portBounds, const ElementRec* element, DocWindow window)
{
    LockedSegments segments(element->data);
    if (segments.Count() > 0) {
        CGContextSetLineCap(context, kCGLineCapRound);
        CGContextSetMiterLimit(context, 1.5);
    }
    // The window's state is read once for all the segments' points (QuartzPortPoint reads it for each).
    const LocalPoints local(window);
    auto portPoint = [&](int32_t v, int32_t h) {
        double x, y;
        local.Convert(v, h, &x, &y);
        return CGPointMake(x - portBounds->left, portBounds->bottom - y);
    };
    for (Size i = 0; i < segments.Count(); ++i) {
        const PolySegmentRec s = segments.At(i);
        const CGPoint a = portPoint(AddLCS(element->origin.v, s.start.v), AddLCS(element->origin.h, s.start.h));
        const CGPoint b = portPoint(AddLCS(element->origin.v, s.end.v), AddLCS(element->origin.h, s.end.h));
        // Each segment gets a fresh path and its own stroke, so a dash pattern starts anew at
        // every segment and corners are rounded by the caps rather than by a join.
        CGContextBeginPath(context);
        CGContextMoveToPoint(context, a.x, a.y);
        CGContextAddLineToPoint(context, b.x, b.y);
        CGContextStrokePath(context);
    }
}

int16_t PolyLineClass(int16_t message, DocWindow window, void* data)
{
    // Both handlers dereference data, so a message without it goes to the base class.
    if (!data)
        return ElementClass(message, window, data);
    switch (message) {
    case kMsgDraw:
        return Draw(window, static_cast<ElementRec*>(data));
    case kMsgHilite:
        return Hilite(static_cast<ElementMsgRec*>(data));
    default:
        return ElementClass(message, window, data);
    }
}
