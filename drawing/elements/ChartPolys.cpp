// ChartPolys.cpp - chart polygons, polylines, curves and multi-polygons drawn by lending their poly-list
// points to the ordinary classes, and the walk over the polygons of a multi-polygon item.
#include "drawing/elements/ChartPolys.h"

#include "chart/objects/ChartObjects.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/editor/PolyEditing.h"
#include "drawing/elements/BezierClass.h"
#include "drawing/elements/PolyClass.h"
#include "drawing/elements/PolyLineClass.h"
#include "drawing/elements/ShapeDrawing.h"
#include "drawing/elements/Shadows.h"
#include "drawing/core/graphics/Pens.h"
#include "drawing/core/ElementLoop.h"
#include "framework/ClassMessages.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/QDContext.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kMultiPolyHeader = 8;       // 32-bit byte size, 32-bit polygon count
constexpr int32_t kFirstNextPolySize = 24;
constexpr int16_t kPartOwnBounds = -105;      // a chart part clipped to its own bounds when drawn

// The walk of GetNextPoly: polygons still to give, and the byte offset of the next one.
int32_t gPolysLeft = 0;
int32_t gNextOffset = 0;
// The shared copy of CopyNextPoly.
Handle gNextPoly = nullptr;

// The offset of the next polygon's first point, or -1 at the end of the walk.
int32_t NextPolyOffset(Handle item, int32_t start, uint16_t* count)
{
    *count = 0;
    const int64_t size = IsValidHdl(item) ? GetHandleSize(item) : 0;
    if (start >= 0) {
        gPolysLeft = 0;
        if (int64_t(start) + kMultiPolyHeader > size)
            return -1;
        std::memcpy(&gPolysLeft, *item + start + 4, sizeof gPolysLeft);
        gNextOffset = start + kMultiPolyHeader;
    }
    if (gPolysLeft <= 0 || int64_t(gNextOffset) + 2 > size) {
        gPolysLeft = 0;
        return -1;
    }
    uint16_t n = 0;
    std::memcpy(&n, *item + gNextOffset, sizeof n);
    const int64_t end = int64_t(gNextOffset) + 2 + 8 * int64_t(n);
    if (end > size) {   // a polygon running past the handle ends the walk
        gPolysLeft = 0;
        return -1;
    }
    const int32_t points = gNextOffset + 2;
    gNextOffset = int32_t(end);
    --gPolysLeft;
    *count = n;
    return points;
}

ProcPtr Parent(ClassProc cls) { return ProcedureID(cls); }

// Lends the element's poly-list points to parent for one message about element e with data.
int16_t Lend(ClassProc parent, int16_t message, DocWindow window, ElementRec* e, void* data)
{
    if (!PatchPoly(e->subTable, e))
        return 0;
    const int16_t answer = parent(message, window, data);
    UnPatchPoly(e);
    return answer;
}

int16_t SimpleChartPoly(ClassProc parent, int16_t message, DocWindow window, void* data)
{
    if (!data)
        return parent(message, window, data);
    switch (message) {
    case kMsgDraw: {
        auto* e = static_cast<ElementRec*>(data);
        return Lend(parent, kMsgDraw, window, e, e);
    }
    case kMsgHilite: {
        auto* m = static_cast<ElementMsgRec*>(data);
        if (m->element)
            Lend(parent, kMsgHilite, window, m->element, m);
        return 1;
    }
    default:
        return parent(message, window, data);
    }
}

// The window-pixel rectangle a clipped chart curve is drawn in: the plot frame of the chart being drawn (or
// for drawing, the part's own bounds), within the current clip. False when nothing clips.
bool PlotClip(DocWindow window, const ElementRec* e, bool drawing, Rect* out)
{
    if (!(e->flags & kElemFlagPlotFrameBounds))
        return false;
    LargeRectRec frame{};
    if (drawing && e->partId == kPartOwnBounds)
        frame = e->bounds;
    else if (ChartIDBeingDrawn == -1 || !GetAPlotFrame(ChartIDBeingDrawn, &frame))
        return false;
    Rect r{};
    LargeRectToRect(window, &frame, &r);
    RgnHandle clip = NewRgn();
    GetClip(clip);
    Rect current{};
    GetRegionBounds(clip, &current);
    DisposeRgn(clip);
    SectRect(&r, &current, out);
    return true;
}

// The QuickDraw clip narrowed to r for a scope.
struct ScopedClip {
    RgnHandle saved = nullptr;
    explicit ScopedClip(const Rect* r)
    {
        if (!r)
            return;
        saved = NewRgn();
        GetClip(saved);
        ClipRect(r);
    }
    ~ScopedClip()
    {
        if (saved) {
            SetClip(saved);
            DisposeRgn(saved);
        }
    }
};

// The window's Quartz drawing, opened on the current port for a scope when the window has none, so that
// the curve and its clip go into one context.
struct QuartzDrawing {
    WStateHandle state;
    CGrafPtr port = nullptr;
    CGContextRef opened = nullptr;
    explicit QuartzDrawing(DocWindow window) : state(GetWindowState(window))
    {
        if (!state || (**state).quartzContext)
            return;
        GrafPtr current = nullptr;
        GetPort(&current);
        if (current && QDBeginCGContext(current, &opened) == noErr && opened) {
            port = current;
            (**state).quartzContext = opened;
            (**state).quartzPort = port;
        } else {
            opened = nullptr;
        }
    }
    ~QuartzDrawing()
    {
        if (!opened)
            return;
        CGContextFlush(opened);
        (**state).quartzContext = nullptr;
        (**state).quartzPort = nullptr;
        QDEndCGContext(port, &opened);
    }
    CGContextRef Context() const { return state ? (**state).quartzContext : nullptr; }
};

int16_t DrawChartBezier(DocWindow window, ElementRec* e)
{
    Rect clip{};
    const bool clipped = PlotClip(window, e, true, &clip);
    if (!IsQuartzAvailable()) {
        ScopedClip scope(clipped ? &clip : nullptr);
        return Lend(BezierClass, kMsgDraw, window, e, e) ? 1 : 0;
    }
    if (!clipped)
        return Lend(BezierClass, kMsgDraw, window, e, e) ? 1 : 0;
    QuartzDrawing drawing(window);
    CGContextRef c = drawing.Context();
    if (!c)
        return 0;
    Rect port{};
    if (WStateRec* s = *drawing.state; s->quartzPort)
        GetPortBounds(s->quartzPort, &port);
    CGContextSaveGState(c);
    CGContextClipToRect(c, CGRect{{double(clip.left) - port.left, double(port.bottom) - clip.bottom},
                                  {double(clip.right) - clip.left, double(clip.bottom) - clip.top}});
    const int16_t lent = Lend(BezierClass, kMsgDraw, window, e, e);
    CGContextRestoreGState(c);
    return lent ? 1 : 0;
}

int16_t HiliteChartBezier(DocWindow window, ElementMsgRec* m)
{
    if (!m->element)
        return 1;
    Rect clip{};
    const bool clipped = PlotClip(window, m->element, false, &clip);
    ScopedClip scope(clipped ? &clip : nullptr);
    Lend(BezierClass, kMsgHilite, window, m->element, m);
    return 1;
}

// Sends message to PolyClass once for every polygon of the element's item, each lent as its data handle.
// The element is a polygon for these calls, so that a copy drawn for a shadow walks no polygons itself.
void ForEachPolygon(DocWindow window, ElementRec* e, int16_t message, void* data)
{
    const ProcPtr own = e->classProc;
    e->classProc = Parent(PolyClass);
    for (Handle h = CopyNextPoly(e->subTable, e->polyOffset); h; h = CopyNextPoly(e->subTable, -1)) {
        e->data = h;
        PolyClass(message, window, data);
    }
    e->data = nullptr;
    e->classProc = own;
}

// A multi-polygon drawn into pixels without antialiasing (inside a clip of whole pixels), all of it in one
// opaque colour with nothing else drawn (no line, shadow, blend, transparency or mapping), paints the same
// pixels whatever the order of its polygons. Its polygons' own fills each paint the back colour first and
// then the step's colour over the same pixels, which leaves the step's colour alone.
bool FillsInGroups(const ElementRec* e, CGContextRef c, WStateHandle state)
{
    const GraphicElement& g = e->attr.graphic;
    return c && CGContextPaintsWholePixels(c) && !(e->flags & kElemFlagHitDrawing) && g.shadowKind == kShadowNone
        && g.transparency == 0 && GetFillBits(&g, false) == kFillPattern && g.shadeLevels != 0
        && FillsInOpaqueStep(&g) && (g.linePattern == 1 || g.penWidth == 0) && !(**state).mapping;
}

// Polygons whose boxes lie more than a few pixels apart paint, filled as one path, what they paint filled
// one by one: on every row of pixels each one's edges come together and apart from the others', with gaps
// too wide for the rasteriser to close. FillInGroups puts each polygon into the first group where its box,
// widened by kApart, meets no other's (looked up in cells of kCell units, a bit per group), and fills every
// group as one path. A polygon of level and upright sides only (which the rasteriser takes as boxes when it
// stands alone) or beyond the last group is filled on its own.
constexpr double kApart = 3;   // base units: at least two whole pixels between polygons of one group
constexpr double kCell = 4;     // base units

struct GroupedPolygon {
    uint32_t first;   // into the points
    uint32_t count;
    int group;        // -1: filled on its own
};

void FillInGroups(DocWindow window, ElementRec* e, CGContextRef c)
{
    const Rect port = ShapePortBounds();
    const LocalPoints local(window);
    const CGAffineTransform ctm = CGContextGetCTM(c);
    const bool closed = e->flags & kElemFlagClosed;
    std::vector<CGPoint> user;    // every polygon's points as drawn, its closing point too
    std::vector<CGRect> boxes;    // base space
    std::vector<GroupedPolygon> polygons;
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    uint16_t n = 0;
    for (const char* p = GetNextPoly(e->subTable, e->polyOffset, &n); p; p = GetNextPoly(e->subTable, -1, &n)) {
        if (n == 0)
            continue;
        const uint32_t first = uint32_t(user.size());
        LargePointRec front{}, back{};
        double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        bool boxy = true;
        CGPoint last{};
        for (uint16_t i = 0; i < n; ++i) {
            LargePointRec q;
            std::memcpy(&q, p + 8 * size_t(i), sizeof q);
            (i == 0 ? front : back) = q;
            double x, y;
            local.Convert(AddLCS(q.v, e->origin.v), AddLCS(q.h, e->origin.h), &x, &y);
            user.push_back(CGPointMake(x - port.left, port.bottom - y));
            const CGPoint b = CGPointApplyAffineTransform(user.back(), ctm);
            if (i > 0)
                boxy = boxy && (b.x == last.x || b.y == last.y);
            last = b;
            x0 = std::min(x0, b.x), x1 = std::max(x1, b.x), y0 = std::min(y0, b.y), y1 = std::max(y1, b.y);
        }
        if (closed && n > 1 && (front.v != back.v || front.h != back.h))
            user.push_back(user[first]);
        const CGPoint b0 = CGPointApplyAffineTransform(user[first], ctm);
        boxy = boxy && (b0.x == last.x || b0.y == last.y);
        const bool own = boxy || !std::isfinite(x0 + x1 + y0 + y1);
        polygons.push_back({first, uint32_t(user.size()) - first, own ? -1 : 0});
        boxes.push_back(CGRectMake(x0 - kApart, y0 - kApart, x1 - x0 + 2 * kApart, y1 - y0 + 2 * kApart));
        if (!own) {
            left = std::min(left, x0), right = std::max(right, x1);
            top = std::min(top, y0), bottom = std::max(bottom, y1);
        }
    }
    if (polygons.empty())
        return;
    left -= kApart, top -= kApart;
    const double width = right + kApart - left, height = bottom + kApart - top;
    // Cells of kCell units, or larger ones for a large picture: about a thousand a side at most.
    const bool grid = std::isfinite(width + height) && width >= 0 && height >= 0;
    const double cell = grid ? std::max({kCell, width / 1000, height / 1000}) : 0;
    const int columns = grid ? int(width / cell) + 2 : 0, rows = grid ? int(height / cell) + 2 : 0;
    std::vector<uint64_t> taken(size_t(columns) * rows);
    auto at = [&](double x, double from, int cells) { return std::clamp(int((x - from) / cell), 0, cells - 1); };
    int groups = 0;
    for (size_t k = 0; k < polygons.size(); ++k) {
        GroupedPolygon& polygon = polygons[k];
        if (polygon.group < 0 || !grid) {
            polygon.group = -1;
            continue;
        }
        const CGRect& r = boxes[k];
        const int c0 = at(r.origin.x, left, columns), c1 = at(r.origin.x + r.size.width, left, columns);
        const int r0 = at(r.origin.y, top, rows), r1 = at(r.origin.y + r.size.height, top, rows);
        uint64_t used = 0;
        for (int row = r0; row <= r1; ++row)
            for (int col = c0; col <= c1; ++col)
                used |= taken[size_t(row) * columns + col];
        if (used == ~uint64_t(0)) {
            polygon.group = -1;
            continue;
        }
        const int group = std::countr_one(used);
        const uint64_t bit = uint64_t(1) << group;
        for (int row = r0; row <= r1; ++row)
            for (int col = c0; col <= c1; ++col)
                taken[size_t(row) * columns + col] |= bit;
        polygon.group = group;
        groups = std::max(groups, group + 1);
    }
    auto add = [&](const GroupedPolygon& polygon) {
        const CGPoint* p = user.data() + polygon.first;
        CGContextMoveToPoint(c, p[0].x, p[0].y);
        for (uint32_t i = 1; i < polygon.count; ++i)
            CGContextAddLineToPoint(c, p[i].x, p[i].y);
    };
    CGContextSaveGState(c);
    CGContextSetAlpha(c, 1.0);
    SetFillPat(&e->attr.graphic, c);
    for (int group = 0; group < groups; ++group) {
        CGContextBeginPath(c);
        for (const GroupedPolygon& polygon : polygons)
            if (polygon.group == group)
                add(polygon);
        CGContextFillPath(c);
    }
    for (const GroupedPolygon& polygon : polygons)
        if (polygon.group < 0) {
            CGContextBeginPath(c);
            add(polygon);
            CGContextFillPath(c);
        }
    CGContextRestoreGState(c);
}

int16_t DrawChartMultiPoly(DocWindow window, ElementRec* e)
{
    WStateHandle state = GetWindowState(window);
    CGContextRef c = state ? (**state).quartzContext : nullptr;
    if (c)
        CGContextSetShouldAntialias(c, false);   // adjacent polygons meet without a seam
    if (FillsInGroups(e, c, state))
        FillInGroups(window, e, c);
    else
        ForEachPolygon(window, e, kMsgDraw, e);
    if (c)
        CGContextSetShouldAntialias(c, true);
    return 1;
}

// A hit when the click lies in the box of any polygon (each box starting one unit above and left of the
// polygon's first point), moved by the anchor point.
int16_t HitChartMultiPoly(const ElementMsgRec* m)
{
    const ElementRec* e = m->element;
    uint16_t n = 0;
    for (const char* p = GetNextPoly(e->subTable, e->polyOffset, &n); p; p = GetNextPoly(e->subTable, -1, &n)) {
        if (n == 0)
            continue;
        LargePointRec q;
        std::memcpy(&q, p, sizeof q);
        LargeRectRec box{SubLCS(q.v, 1), SubLCS(q.h, 1), q.v, q.h};
        for (uint16_t i = 1; i < n; ++i) {
            std::memcpy(&q, p + 8 * i, sizeof q);
            UnionPtLRect(q.v, q.h, &box);
        }
        OffsetLRect(&box, e->origin.h, e->origin.v);
        if (LPtInRect(&box, &m->clickPoint))
            return 1;
    }
    return 0;
}

}  // namespace

const char* GetNextPoly(Handle item, int32_t start, uint16_t* count)
{
    uint16_t n = 0;
    const int32_t at = NextPolyOffset(item, start, &n);
    if (count)
        *count = n;
    return at < 0 ? nullptr : *item + at;
}

Handle CopyNextPoly(Handle item, int32_t start)
{
    if (!gNextPoly)
        gNextPoly = NewHandle(kFirstNextPolySize);
    uint16_t n = 0;
    const int32_t at = gNextPoly ? NextPolyOffset(item, start, &n) : -1;
    const Size bytes = Size(8) * n;
    bool sized = at >= 0;
    if (sized && GetHandleSize(gNextPoly) != bytes) {
        const SignedByte was = HGetState(item);
        HLock(item);
        SetHandleSize(gNextPoly, bytes);
        sized = MemError() == noErr && GetHandleSize(gNextPoly) == bytes;
        HSetState(item, was);
    }
    if (!sized) {
        gPolysLeft = 0;
        DeleteHandle(gNextPoly);
        gNextPoly = nullptr;
        return nullptr;
    }
    if (bytes)
        std::memcpy(*gNextPoly, *item + at, size_t(bytes));
    return gNextPoly;
}

int16_t CPolyLineClass(int16_t message, DocWindow window, void* data)
{
    return SimpleChartPoly(PolyLineClass, message, window, data);
}

int16_t CPolyClass(int16_t message, DocWindow window, void* data)
{
    return SimpleChartPoly(PolyClass, message, window, data);
}

int16_t CBezierClass(int16_t message, DocWindow window, void* data)
{
    if (data && message == kMsgDraw)
        return DrawChartBezier(window, static_cast<ElementRec*>(data));
    if (data && message == kMsgHilite)
        return HiliteChartBezier(window, static_cast<ElementMsgRec*>(data));
    return BezierClass(message, window, data);
}

int16_t CMultiPolyClass(int16_t message, DocWindow window, void* data)
{
    if (!data)
        return PolyClass(message, window, data);
    switch (message) {
    case kMsgDraw:
        return DrawChartMultiPoly(window, static_cast<ElementRec*>(data));
    case kMsgHilite: {
        auto* m = static_cast<ElementMsgRec*>(data);
        if (m->element)
            ForEachPolygon(window, m->element, kMsgHilite, m);
        return 1;
    }
    case kMsgClick: {
        auto* m = static_cast<ElementMsgRec*>(data);
        return m->element ? HitChartMultiPoly(m) : 0;
    }
    default:
        return PolyClass(message, window, data);
    }
}
