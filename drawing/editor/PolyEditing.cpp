// PolyEditing.cpp - handle hit tests and the chart polygons' scratch point handle.
#include "drawing/editor/PolyEditing.h"

#include "drawing/core/LargeCoords.h"
#include "drawing/core/PolyList.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/LineClass.h"
#include "drawing/elements/ShapeDrawing.h"
#include "framework/ClassMessages.h"
#include "framework/Utilities.h"

#include <cstring>

// Hit-tests point handles and lets the mouse drag a line's end or the vertex between two polygon
// neighbours. DragLine and DragAngle each fill a temporary tracker element and pass it to
// TrackMouse; DragAngle names AngleClass as its class, so the two-segment shape is drawn and
// resized here. CheckPolyHandle finds the point under the mouse. PatchPoly and UnPatchPoly bracket
// work on a polygon kept in a list, lending its element a copy of the points in one shared scratch
// handle, so only one element can be patched at a time.
Handle tempHandle = nullptr;

namespace {

constexpr int16_t kHandleReach = 7;   // pixels from a handle's centre
// Corner codes in defRect: the first end is top/left, the second bottom/right.
constexpr uint8_t kCornerFirstEnd = 4, kCornerSecondEnd = 5;

// typeData holds h first, then v, the order DragAngle stores them in.
LargePointRec SecondEnd(const ElementRec* e) { return {e->typeData[1], e->typeData[0]}; }

// The path runs from defRect's top left to its bottom right, the vertex, then to the second end.
// Without a context nothing is drawn, yet the answer is still 1.
int16_t ADrawProc(DocWindow window, const ElementRec* e)
{
    WindowQuartzContext block(window);
    if (!block.context)
        return 1;
    const Rect port = ShapePortBounds();
    const LargePointRec o = e->origin, second = SecondEnd(e);
    const CGPoint a = QuartzPortPoint(window, e->defRect.top + o.v, e->defRect.left + o.h, &port);
    const CGPoint v = QuartzPortPoint(window, e->defRect.bottom + o.v, e->defRect.right + o.h, &port);
    const CGPoint b = QuartzPortPoint(window, second.v + o.v, second.h + o.h, &port);
    CGContextRef c = block.context;
    CGContextBeginPath(c);
    CGContextMoveToPoint(c, a.x, a.y);
    CGContextAddLineToPoint(c, v.x, v.y);
    CGContextAddLineToPoint(c, b.x, b.y);
    CGContextStrokePath(c);
    return 1;
}

int16_t ASizeProc(TrackerRec* t)
{
    LargeRectRec& d = t->image.defRect;
    if (t->creating) {
        d.bottom = t->current.v;
        d.right = t->current.h;
    } else {
        // Moves by the mouse's distance from the click, not to the mouse itself: a click at v 48,
        // now at 60, takes a bottom of 50 to 62.
        const int32_t dh = t->current.h - t->anchor.h, dv = t->current.v - t->anchor.v;
        if (t->moving) {
            OffsetLRect(&d, dh, dv);
        } else if (t->corner == kCornerFirstEnd) {
            d.top += dv;
            d.left += dh;
        } else if (t->corner == kCornerSecondEnd) {
            d.bottom += dv;
            d.right += dh;
        }
    }
    // Only a copy is normalized: defRect must keep its corner order, since it tells the first end
    // from the vertex. The third point is added so that currentRect covers both segments.
    LargeRectRec extent = d;
    NormalLRect(&extent);
    const LargePointRec second = SecondEnd(&t->image);
    UnionPtLRect(second.v, second.h, &extent);
    t->currentRect = extent;
    return 1;
}

}  // namespace

int16_t AngleClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgUsesInvalidation:
        return 0;
    case kMsgDraw:
        return data ? ADrawProc(window, static_cast<ElementRec*>(data)) : 0;
    case kMsgSize:
        return data ? ASizeProc(static_cast<TrackerRec*>(data)) : 0;
    default:
        return ElementClass(message, window, data);
    }
}

int16_t DragLine(DocWindow window, int32_t fixedV, int32_t fixedH, LargePointRec* end, int32_t clickV,
                 int32_t clickH, int16_t constraint)
{
    TrackerRec t{};
    NewTrackerObject(&t);
    t.anchor = {clickV, clickH};
    t.noGrid = 1;
    t.corner = kCornerSecondEnd;
    t.constraint = uint8_t(constraint);
    t.image.classProc = ProcedureID(LineClass);
    t.image.type = kDrawingTypeLine;
    SetLRect(&t.image.bounds, fixedV, fixedH, end->v, end->h);
    t.image.defRect = t.image.bounds;
    t.currentRect = t.startRect = t.image.bounds;
    const int16_t answer = TrackMouse(window, &t);
    // The dragged end is bottom/right throughout; any answer but 1 leaves *end as it was.
    if (answer == 1)
        *end = {t.currentRect.bottom, t.currentRect.right};
    return answer;
}

int16_t DragAngle(DocWindow window, int32_t prevV, int32_t prevH, int32_t nextV, int32_t nextH,
                  LargePointRec* vertex, int32_t clickV, int32_t clickH)
{
    TrackerRec t{};
    NewTrackerObject(&t);
    t.anchor = {clickV, clickH};
    t.noGrid = 1;
    t.corner = kCornerSecondEnd;
    t.constraint = 0;
    SetLRect(&t.image.defRect, prevV, prevH, vertex->v, vertex->h);
    t.image.typeData[0] = nextH;
    t.image.typeData[1] = nextV;
    t.image.classProc = ProcedureID(AngleClass);
    t.image.type = kDrawingTypeAngle;
    t.currentRect = t.image.defRect;
    t.startRect = t.currentRect;
    const int16_t answer = TrackMouse(window, &t);
    // Taken from the tracker's point because currentRect is by now the extent of three points and
    // no longer tells the vertex.
    if (answer == 1)
        *vertex = t.current;
    return answer;
}

// Compares in window pixels, so the reach doesn't depend on zoom. The range is half open: a centre
// at 100 accepts 93 to 106.
uint8_t CheckHandle(DocWindow window, const LargePointRec* tested, const LargePointRec* centre)
{
    Point p, c;
    LargeToLocal(window, tested->v, tested->h, &p);
    LargeToLocal(window, centre->v, centre->h, &c);
    const int32_t dv = int32_t(p.v) - c.v, dh = int32_t(p.h) - c.h;
    return dv >= -kHandleReach && dv < kHandleReach && dh >= -kHandleReach && dh < kHandleReach;
}

// Answers the 1-based number of the first point hit, or 0; where handles overlap, the lowest
// number wins.
int16_t CheckPolyHandle(DocWindow window, Handle points, int32_t originV, int32_t originH, int32_t mouseV,
                        int32_t mouseH, int16_t bezier)
{
    if (!IsValidHdl(points))
        return 0;
    const int32_t count = GetHandleSize(points) / int32_t(sizeof(LargePointRec));
    const LargePointRec mouse{mouseV, mouseH};
    // The INT16_MAX limit keeps i + 1 within the 16-bit answer.
    for (int32_t i = 0; i < count && i < INT16_MAX; ++i) {
        // For a Bezier only indexes 1, 4, 7 and so on are tested, giving answers 2, 5, 8.
        if (bezier && i % 3 != 1)
            continue;
        LargePointRec p;
        std::memcpy(&p, *points + i * int32_t(sizeof p), sizeof p);
        const LargePointRec centre{AddLCS(p.v, originV), AddLCS(p.h, originH)};
        if (CheckHandle(window, &mouse, &centre))
            return int16_t(i + 1);
    }
    return 0;
}

int16_t PatchPoly(Handle polyList, ElementRec* element)
{
    if (!tempHandle) {
        tempHandle = NewHandle(0);
        if (!tempHandle)
            return 0;
    }
    // Cleared first so that the failures below leave no stale handle in the element.
    element->data = nullptr;
    const int32_t offset = element->polyOffset;
    // The single form: a 16-bit count, then the points. A list read from a document may be short.
    if (PolyListItemSize(kDrawingTypeCPoly, polyList, offset) < 0)
        return 0;
    uint16_t count;
    std::memcpy(&count, *polyList + offset, sizeof count);
    SetHandleSize(tempHandle, int32_t(count) * int32_t(sizeof(LargePointRec)));
    if (MemError() != noErr)
        return 0;
    // *polyList is read again here because resizing the scratch handle can move memory. With
    // offset 10, the count is at byte 10 and the points start at 12.
    std::memcpy(*tempHandle, *polyList + offset + 2, size_t(count) * sizeof(LargePointRec));
    element->data = tempHandle;
    return 1;
}

// Changes to the scratch points are not written back to the list here, so they must be stored
// before this call. The handle itself is kept for the next PatchPoly, shrunk if it grew large.
void UnPatchPoly(ElementRec* element)
{
    if (tempHandle && GetHandleSize(tempHandle) > kTempHandleRest)
        SetHandleSize(tempHandle, kTempHandleRest);
    element->data = nullptr;
}
