// PolyClass.cpp - polygons: drawing on both paths, handles, resizing, turning, grid snapping.
#include "drawing/elements/PolyClass.h"

#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/PolyList.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/graphics/Blends.h"
#include "drawing/core/graphics/DashedDrawing.h"
#include "drawing/core/graphics/Pens.h"
#include "drawing/editor/PolyEditing.h"
#include "drawing/editor/Rotation.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/LineClass.h"
#include "drawing/elements/Shadows.h"
#include "drawing/elements/ShapeDrawing.h"
#include "framework/ClassMessages.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <climits>
#include <cstring>
#include <vector>

// Handles polygon elements from the first click to later edits: PolyClass sends each message to a
// local handler or on to ElementClass. Vertices live in the element's data handle as offsets from
// its origin, so the handlers add the origin to get page points and take it off before storing.
// Handlers that change the element's own points call BoundPoly afterwards, which keeps the bounds
// in step with the vertices. Creation runs across separate clicks: CreatePoly starts the polygon
// and the mode, NewPolyPoint extends it through TrackPoly and GrowPointHandle, and these calls
// share PolyMode, lastPoint and currentPoly.
int16_t PolyMode = kPolyModeNone;

namespace {

// The polygon tool's creation state: the last vertex placed and the table index of the polygon.
LargePointRec lastPoint{};
// -1 means no polygon is under creation. An index is kept rather than a pointer, because the
// table's memory can move between clicks.
int16_t currentPoly = -1;
constexpr int16_t kHandleNewPoint = 6;
constexpr int32_t kMaxVertices = INT16_MAX;   // the point count is read as 16 bits

constexpr int16_t kPartMidpointHandles = 63;   // chart polygons whose handles sit between the vertices

// Whole points held by the handle, trailing bytes ignored: 50 bytes at 8 a point count as 6. An
// invalid handle counts as empty, so callers need no check of their own.
int32_t PointCount(Handle points)
{
    return IsValidHdl(points) ? GetHandleSize(points) / int32_t(sizeof(LargePointRec)) : 0;
}

// Returns a copy, so callers can go on calling routines that move memory without holding a pointer
// into the handle.
std::vector<LargePointRec> ReadPoints(Handle points)
{
    std::vector<LargePointRec> p(size_t(PointCount(points)));
    if (!p.empty())
        std::memcpy(p.data(), *points, p.size() * sizeof(LargePointRec));
    return p;
}

// Does not resize the handle: it must already have room for all of p. Rotate meets this by writing
// back as many points as it read.
void WritePoints(Handle points, const std::vector<LargePointRec>& p)
{
    if (!p.empty())
        std::memcpy(*points, p.data(), p.size() * sizeof(LargePointRec));
}

bool SamePoint(const LargePointRec& a, const LargePointRec& b) { return a.v == b.v && a.h == b.h; }

// Stored points are offsets from the origin, so the rectangles given to MapLPoly must be offsets
// too. With an origin of v 100, a top of 120 becomes 20.
LargeRectRec RelativeTo(LargeRectRec r, const LargePointRec& origin)
{
    OffsetLRect(&r, -origin.h, -origin.v);
    return r;
}

void BuildPolyPath(CGContextRef c, DocWindow window, const ElementRec* e, const Rect* port, bool)
{
    makePath(c, window, e->data, e->origin.v, e->origin.h, port, e->flags & kElemFlagClosed);
}

// Records the vertices into a QuickDraw polygon in window pixels, fills it, then frames it or
// dashes it from the element's own points.
int16_t QuickDrawDraw(DocWindow window, ElementRec* e)
{
    const bool hit = e->flags & kElemFlagHitDrawing;
    const GraphicElement& g = e->attr.graphic;
    const std::vector<LargePointRec> points = ReadPoints(e->data);
    PenNormal();
    SetPen(window, e, hit, nullptr);
    const int32_t pen = g.linePattern == 1 ? 1 : g.penWidth;
    auto local = [&](const LargePointRec& p) {
        Point q;
        LargeToLocal(window, AddLCS(p.v, e->origin.v), AddLCS(p.h, e->origin.h), &q);
        PointAndPen(window, &q, pen, hit);
        return q;
    };
    OpenAPoly();
    for (const LargePointRec& p : points)
        PolyPoint(local(p));
    // Repeats the first vertex to complete the outline, unless the stored points already end on
    // it; a single vertex has nothing to close.
    if ((e->flags & kElemFlagClosed) && points.size() > 1 && !SamePoint(points.front(), points.back()))
        PolyPoint(local(points.front()));
    PolyHandle poly = PolyHandle(CloseAPoly());
    if (!poly || points.empty()) {
        TossPoly();
        return 1;
    }
    QuickDrawShapeFill(e, poly, hit);
    const PolyHandle outline = QuickDrawPictoFill(window, e, poly, hit);
    // The fill steps have run in between, so the pen is set up again and the outline does not
    // depend on the state they leave.
    PenNormal();
    SetPen(window, e, hit, nullptr);
    if (QuickDrawShapeLine(e, hit)) {
        // A hit pass frames the outline solid even when it is dashed, so the gaps between dashes
        // count as part of the line.
        if (hit || !g.dashCode) {
            if (outline)
                FramePoly(outline);
            TossPoly();
        } else {
            TossPoly();
            DashPolyElement(window, e);
        }
    } else {
        TossPoly();
    }
    // The outline may be the recorded polygon itself, which TossPoly deals with; disposing of it
    // here as well would release it twice.
    if (outline && outline != poly)
        DisposeHandle(outline);
    PenNormal();
    return 1;
}

int16_t QuartzDraw(DocWindow window, ElementRec* e)
{
    return DrawQuartzShape(window, e, BuildPolyPath, ShapeStyle::kPolygon);
}

// The QuickDraw path draws a soft shadow as a drop shadow.
int16_t Draw(DocWindow window, ElementRec* e)
{
    return IsQuartzAvailable() ? DrawWithShadows<QuartzDraw, kShadowsOfShape>(window, e)
                               : DrawWithShadows<QuickDrawDraw, kSoftShadowAsDrop>(window, e);
}

// Vertex handles are shown for a chart's part table or while the element is being edited;
// otherwise the defining rectangle gets square handles.
int16_t Hilite(ElementMsgRec* m)
{
    const ElementRec* e = m->element;
    const bool chartParts = m->table && (*m->table)->listsOwned == 1;   // the chart-table byte
    if (chartParts || (e->flags & kElemFlagEditing))
        HilitePoly(e->data, e->origin.v, e->origin.h, kHandleCircle, 0,
                   chartParts && e->partId == kPartMidpointHandles, m->unhilite);
    else
        HiliteRect(&e->defRect, kHandleSquare, m->unhilite);
    return 1;
}

// The base class may refuse with 0. Otherwise the image starts with its bounds equal to defRect,
// the rectangle SizeImage maps from at every step.
int16_t SizeSetup(ElementTrackRec* rec)
{
    if (ElementClass(kMsgSizeSetup, 0, rec) == 0)
        return 0;
    ElementRec& image = rec->tracker->image;
    image.bounds = image.defRect;
    return 1;
}

// Every step maps the element's own, untouched points: dragging out and back gives the shape it started
// with, whatever the rounding of the steps between.
int16_t SizeImage(TrackerRec* t)
{
    LargeRectRec to = t->currentRect;
    NormalLRect(&to);
    ElementRec& image = t->image;
    if (IsValidHdl(image.data) && IsValidHdl(t->ownData)) {
        const int32_t size = GetHandleSize(t->ownData);
        SetHandleSize(image.data, size);
        // The size is checked as well as the error, so the copy cannot run past a handle that
        // failed to grow. On failure the points are left unmapped, but the bounds below still
        // follow the mouse.
        if (MemError() == noErr && GetHandleSize(image.data) == size) {
            std::memcpy(*image.data, *t->ownData, size_t(size));
            const LargeRectRec from = RelativeTo(image.defRect, image.origin), dst = RelativeTo(to, image.origin);
            MapLPoly(image.data, &from, &dst);
        }
    }
    image.bounds = to;
    return 1;
}

// Maps the points from the old bounds to the tracked rectangle. The old area is invalidated before
// the bounds change and the new one after, so both get redrawn.
int16_t Resize(DocWindow window, ElementTrackRec* rec)
{
    ElementRec* e = ElementAt(rec->table, rec->index);
    InvalXRect(window, &e->bounds);
    // Dragging a corner past its opposite can turn the rectangle inside out; normalising puts its
    // edges back in order before the mapping.
    LargeRectRec to = rec->tracker->currentRect;
    NormalLRect(&to);
    const LargeRectRec from = RelativeTo(e->bounds, e->origin), dst = RelativeTo(to, e->origin);
    MapLPoly(e->data, &from, &dst);
    BoundPoly(e);
    InvalXRect(window, &e->bounds);
    return 1;
}

// Maps between the tracker's rectangles rather than the polygon's own bounds, so a member keeps
// its place in the group: if the group goes from 0..100 to 0..200, a vertex at 40 lands at 80.
int16_t GroupResize(ElementTrackRec* rec)
{
    ElementRec* e = ElementAt(rec->table, rec->index);
    const LargeRectRec from = RelativeTo(rec->tracker->startRect, e->origin);
    const LargeRectRec dst = RelativeTo(rec->tracker->currentRect, e->origin);
    MapLPoly(e->data, &from, &dst);
    BoundPoly(e);
    return 1;
}

// Commands below kRotateToAngle turn or flip the points within rotateRect; the others are target
// angles, reached by turning from the stored rotation. Both work on page points, so the origin is
// folded in and then zeroed.
int16_t Rotate(DocWindow window, ElementMsgRec* m)
{
    ElementRec* e = m->element;
    const int16_t command = m->rotateCommand;
    std::vector<LargePointRec> points = ReadPoints(e->data);
    const LargePointRec origin = e->origin;
    if (command < kRotateToAngle) {
        LargeRectRec r = m->rotateRect;
        NormalLRect(&r);
        LargeRectRec turned;
        MakeRotateRect(&r, &turned, command);
        for (LargePointRec& p : points) {
            p = {AddLCS(p.v, origin.v), AddLCS(p.h, origin.h)};
            MapRotate(&p, &r, &turned, command);
        }
        // The points are now absolute; keeping the old origin would add it a second time when
        // drawing.
        e->origin = {0, 0};
    } else if (command != e->rotation) {
        const int16_t old = e->rotation == 0 ? kRotationNone : e->rotation;
        // Turns by the difference alone, since the stored vertices already carry the earlier
        // rotation. A command 10 above the old value turns by 10, one 10 below by -10. A command
        // equal to the stored rotation skips this branch.
        const double degrees = (command - old) % 360;   // the sign follows the difference
        // The centre is taken before the origin and rotation change, and all vertices turn about
        // this one point.
        const LargePointRec centre = CalcCenterOfRotation(e);
        const Rect port = ShapePortBounds();
        for (LargePointRec& p : points)
            p = RotateLPoint({AddLCS(p.v, origin.v), AddLCS(p.h, origin.h)}, window, degrees, centre, &port);
        e->rotation = command;
        e->origin = {0, 0};
    }
    WritePoints(e->data, points);
    InvalXRect(window, &e->bounds);
    BoundPoly(e);
    InvalXRect(window, &e->bounds);
    return 1;
}

int16_t AlignToGrid(DocWindow window, ElementRec* e)
{
    // A copy is needed, because the base class overwrites the bounds with the snapped rectangle
    // and the mapping needs both the old and the new one.
    const LargeRectRec old = e->bounds;
    InvalXRect(window, &old);
    ElementClass(kMsgAlignToGrid, window, e);   // snaps the defining rectangle and stores it as the bounds
    const LargeRectRec from = RelativeTo(old, e->origin), dst = RelativeTo(e->bounds, e->origin);
    MapLPoly(e->data, &from, &dst);
    BoundPoly(e);
    InvalXRect(window, &e->bounds);
    return 1;
}

// Drags the vertex under the click: a middle one with both its edges, the first or the last with the edge
// to its one neighbour.
int16_t Edit(DocWindow window, ElementEditRec* rec)
{
    WStateHandle state = GetWindowState(window);
    ElementTableHandle table = state ? ElementTableHandle((**state).classData) : ElementTableHandle();
    if (!table || rec->index < 0 || rec->index >= (*table)->capacity)
        return 1;
    ElementRec* e = ElementAt(table, rec->index);
    const LargePointRec o = e->origin;
    // The answer counts vertices from 1 and 0 means none was hit, so hit 3 is index 2 below.
    const int16_t hit = CheckPolyHandle(window, e->data, o.v, o.h, rec->clickPoint.v, rec->clickPoint.h, 0);
    if (hit == 0)
        return 1;
    const std::vector<LargePointRec> p = ReadPoints(e->data);
    const size_t i = size_t(hit - 1), n = p.size();
    auto page = [&](size_t k) { return LargePointRec{p[k].v + o.v, p[k].h + o.h}; };
    LargePointRec vertex = page(i);
    int16_t moved;
    if (i > 0 && i + 1 < n) {
        const LargePointRec prev = page(i - 1), next = page(i + 1);
        moved = DragAngle(window, prev.v, prev.h, next.v, next.h, &vertex, rec->clickPoint.v, rec->clickPoint.h);
    } else {
        // An end vertex pivots on its one neighbour: of 4 points, index 0 uses index 1 and index 3
        // uses index 2. A lone vertex serves as its own fixed end.
        const LargePointRec fixed = n > 1 ? page(i == 0 ? 1 : n - 2) : vertex;
        moved = DragLine(window, fixed.v, fixed.h, &vertex, rec->clickPoint.v, rec->clickPoint.h, 0);
    }
    if (moved != 1)
        return 1;
    e = ElementAt(table, rec->index);   // afresh: the tracking may have moved memory
    // The index was worked out for n points; if the count changed during tracking, it might name
    // another vertex or lie past the end.
    if (PointCount(e->data) != int32_t(n))
        return 1;
    // The drag worked in page coordinates, so the origin comes off again before storing.
    const LargePointRec stored{vertex.v - e->origin.v, vertex.h - e->origin.h};
    std::memcpy(*e->data + i * sizeof(LargePointRec), &stored, sizeof stored);
    InvalXRect(window, &e->bounds);
    BoundPoly(e);
    InvalXRect(window, &e->bounds);
    return 1;
}

// The polygon under creation, when it is still a polygon of the window's table.
ElementRec* CurrentPolygon(ElementTableHandle table)
{
    // The element may have been deleted or its slot reused since the last click, so the index, the
    // type and the data are checked on each call.
    if (!table || currentPoly < 0 || currentPoly >= (*table)->capacity)
        return nullptr;
    ElementRec* e = ElementAt(table, currentPoly);
    return e->type == kDrawingTypePoly && IsValidHdl(e->data) ? e : nullptr;
}

}  // namespace

// The answer is 0 on success and failure alike; callers learn the outcome from currentPoly, which
// is cleared first and set once the element is complete.
int16_t CreatePolyElement(DocWindow window, int32_t v, int32_t h)
{
    currentPoly = -1;
    ElementTableHandle table = WindowDrawingTable(window);
    if (!table)
        return 0;
    const int16_t index = NewElement(window, table);
    if (index < 0)
        return 0;
    Handle points = NewHandle(sizeof(LargePointRec));
    if (!points) {
        // The element already occupies a table slot, so it is removed again rather than left
        // without points.
        DeleteAnElement(table, index);
        return 0;
    }
    const LargePointRec p{v, h};
    std::memcpy(*points, &p, sizeof p);
    ElementRec* e = ElementAt(table, index);
    e->type = kDrawingTypePoly;
    e->classProc = ProcedureID(PolyClass);
    e->flags |= kElemFlagSelected;
    e->origin = {0, 0};
    e->data = points;
    BoundPoly(e);
    currentPoly = index;
    return 0;
}

int16_t CreatePoly(DocWindow window, Point click)
{
    LargePointRec p;
    LocalToLarge(window, click, &p);
    LargeToGrid(window, &p);
    // The point is snapped to the grid before it is stored, and the same snapped point becomes
    // lastPoint, so the first rubber line starts exactly on the vertex.
    CreatePolyElement(window, p.v, p.h);
    if (currentPoly < 0)
        return 0;   // no polygon: later clicks would have nothing to add to
    Point at;
    LargeToLocal(window, p.v, p.h, &at);
    DrawHandle(at, kHandleNewPoint);
    lastPoint = p;
    PolyMode = kPolyModePolygon;
    return 0;
}

int16_t SetPolyMode(int16_t mode)
{
    if (mode != kPolyModeNone) {
        PolyMode = mode;
        return 0;
    }
    // Read before the mode is cleared, so a second call with 0 answers 0.
    const int16_t wasRunning = PolyMode != kPolyModeNone;
    PolyMode = kPolyModeNone;
    return wasRunning;
}

// Runs the tracker on a temporary line element, so the feedback is drawn by LineClass and the
// polygon is not touched. *last is written when the answer is 1 and must not be read otherwise.
int16_t TrackPoly(DocWindow window, Point click, LargePointRec* last)
{
    LargePointRec to;
    LocalToLarge(window, click, &to);
    LargeToGrid(window, &to);
    TrackerRec t{};
    NewTrackerObject(&t);
    t.proportional = 1;
    t.creating = 1;
    t.corner = 5;   // the feedback extent follows the line's moving end
    t.anchor = lastPoint;
    SetLRect(&t.startRect, lastPoint.v, lastPoint.h, to.v, to.h);
    t.currentRect = t.startRect;
    t.image.classProc = ProcedureID(LineClass);
    LineClass(kMsgSetup, window, &t);
    const int16_t answer = TrackMouse(window, &t);
    if (answer == 1)
        *last = t.current;
    return answer;
}

void NewPolyPoint(DocWindow window, Point click)
{
    if (PolyMode != kPolyModePolygon)
        return;
    LargePointRec end;
    if (TrackPoly(window, click, &end) != 1)
        return;
    ElementTableHandle table = WindowDrawingTable(window);
    ElementRec* e = CurrentPolygon(table);
    if (!e)
        return;
    Handle points = e->data;
    const int32_t n = PointCount(points);
    // Growing comes before any other change, so a failure leaves the points, bounds and lastPoint
    // untouched.
    if (!GrowPointHandle(points, 1))
        return;   // the polygon stays as it was
    // Resizing the handle can move memory, so the element pointer is fetched again. The handle
    // itself stays valid and is dereferenced afresh below.
    e = ElementAt(table, currentPoly);
    const LargePointRec stored{end.v - e->origin.v, end.h - e->origin.h};
    // n is the count before growing, so the new vertex fills the added slot: with 3 points before,
    // it goes at byte 24 of 32.
    std::memcpy(*points + n * int32_t(sizeof(LargePointRec)), &stored, sizeof stored);
    lastPoint = end;
    InvalXRect(window, &e->bounds);
    BoundPoly(e);
    InvalXRect(window, &e->bounds);
}

bool GrowPointHandle(Handle points, int32_t more)
{
    const int32_t n = PointCount(points);
    // Drawing and hit testing read the count as 16 bits, so a handle of 32767 points refuses one
    // more.
    if (!IsValidHdl(points) || n + more > kMaxVertices)
        return false;
    const int32_t size = (n + more) * int32_t(sizeof(LargePointRec));
    SetHandleSize(points, size);
    if (MemError() == noErr && GetHandleSize(points) == size)
        return true;
    SetHandleSize(points, n * int32_t(sizeof(LargePointRec)));   // whatever a failed resize left
    return false;
}

void makePath(CGContextRef context, DocWindow window, Handle points, int32_t originV, int32_t originH,
              const Rect* portBounds, bool closed)
{
    const std::vector<LargePointRec> p = ReadPoints(points);
    if (p.empty())
        return;
    CGContextBeginPath(context);
    auto at = [&](const LargePointRec& q) { return QuartzPortPoint(window, AddLCS(q.v, originV), AddLCS(q.h, originH), portBounds); };
    // Kept so that the closing line returns to exactly the coordinates the path started from.
    const CGPoint first = at(p.front());
    CGContextMoveToPoint(context, first.x, first.y);
    for (size_t i = 1; i < p.size(); ++i) {
        const CGPoint q = at(p[i]);
        CGContextAddLineToPoint(context, q.x, q.y);
    }
    if (closed && !SamePoint(p.front(), p.back()))
        CGContextAddLineToPoint(context, first.x, first.y);
}

int16_t PolyClass(int16_t message, DocWindow window, void* data)
{
    // The handlers below dereference data, so a message without it goes straight to the base
    // class. What data points to depends on the message, and each cast must match its sender.
    if (!data)
        return ElementClass(message, window, data);
    switch (message) {
    case kMsgDraw:
        return Draw(window, static_cast<ElementRec*>(data));
    case kMsgHilite:
        return Hilite(static_cast<ElementMsgRec*>(data));
    case kMsgEdit:
        return Edit(window, static_cast<ElementEditRec*>(data));
    case kMsgSize:
        return SizeImage(static_cast<TrackerRec*>(data));
    case kMsgSizeSetup:
        return SizeSetup(static_cast<ElementTrackRec*>(data));
    case kMsgResize:
        return Resize(window, static_cast<ElementTrackRec*>(data));
    case kMsgGroupResize:
        return GroupResize(static_cast<ElementTrackRec*>(data));
    case kMsgRotate:
        return Rotate(window, static_cast<ElementMsgRec*>(data));
    case kMsgAlignToGrid:
        return AlignToGrid(window, static_cast<ElementRec*>(data));
    default:
        return ElementClass(message, window, data);
    }
}
