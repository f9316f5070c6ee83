// DragFeedback.cpp - the dragged outline and pixel images and their drag routines.
#include "drawing/elements/DragFeedback.h"

#include "drawing/core/LargeCoords.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "toolbox/events/Events.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstring>

namespace {

// Runs a drag of a caller's Quartz path or off-screen world by dressing it up as the image element
// of a mouse tracker. DragARgn and DragBits put the native pointer in the image's typeData, and
// RunDrag gives the image its class and starting place and calls TrackMouse. During tracking the
// image's class gets kMsgSize to shift the bounds and kMsgDraw to paint at them. Since only the
// bounds move and defRect stays at the start, RunDrag reads the whole move from their difference.
constexpr int16_t kDragImageType = 5;
constexpr int16_t kSrcXor = 2;
constexpr double kOutlineGrey = 0.8;

static_assert(sizeof(void*) <= sizeof(ElementRec::typeData));

// Copies the pointer's bytes rather than casting, so typeData needs no particular type or
// alignment. Nothing is retained: the caller's object must outlive the drag. The static_assert
// above keeps the copy within typeData.
template <typename T>
void KeepPointer(ElementRec* image, T* p)
{
    std::memcpy(image->typeData, &p, sizeof p);
}

template <typename T>
T* KeptPointer(const ElementRec* image)
{
    T* p = nullptr;
    std::memcpy(&p, image->typeData, sizeof p);
    return p;
}

// Starts each feedback draw at the beginning of a tick, so that it keeps pace with the screen.
void WaitForNextTick()
{
    // Spins for at most the rest of the present tick, so a draw can be held up by up to one tick.
    const uint32_t start = TickCount();
    while (TickCount() == start) {
    }
}

Point LocalTopLeft(DocWindow window, const ElementRec* image)
{
    Point p{};
    LargeToLocal(window, image->bounds.top, image->bounds.left, &p);
    return p;
}

// Adds the distance from anchor to current to where the bounds already are: with anchor.h 100 and
// current.h 130 the image goes 30 to the right. defRect is left alone, because RunDrag measures
// the total move against it.
int16_t MoveImage(TrackerRec* t)
{
    OffsetLRect(&t->image.bounds, t->current.h - t->anchor.h, t->current.v - t->anchor.v);
    return 1;
}

int16_t DrawOutline(DocWindow window, const ElementRec* image)
{
    WStateHandle state = GetWindowState(window);
    CGPathRef path = DraggedPath(image);
    if (!state || !(**state).quartzContext || !path)
        return 1;   // no Quartz drawing open: the drag runs without its outline
    const Point local = LocalTopLeft(window, image);
    WaitForNextTick();
    CGContextRef c = (**state).quartzContext;
    Rect port{};
    if ((**state).quartzPort)
        GetPortBounds((**state).quartzPort, &port);
    // Without a port the rectangle stays zero and the height is 0.
    const double portHeight = double(port.bottom) - port.top;
    const CGRect box = CGPathGetBoundingBox(path);
    const double boxTop = box.origin.y + box.size.height;
    CGContextSaveGState(c);
    CGContextSetRGBStrokeColor(c, kOutlineGrey, kOutlineGrey, kOutlineGrey, 1);
    CGContextSetRGBFillColor(c, kOutlineGrey, kOutlineGrey, kOutlineGrey, 1);
    // Quartz y runs up while local.v runs down, so the tops are matched through the port height.
    // With height 400 and local.v 100 the top belongs at 300; a path box from y 200 to 250 is then
    // shifted by -(250 - 300) = 50 up. The translation must come before CGContextAddPath, since
    // points are transformed as they are added.
    CGContextTranslateCTM(c, -(box.origin.x - local.h), -(boxTop - (portHeight - local.v)));
    CGContextAddPath(c, path);
    CGContextDrawPath(c, kCGPathFillStroke);
    // Takes back the colours and the translation, which would otherwise carry over into later
    // drawing in the window's context.
    CGContextRestoreGState(c);
    return 1;
}

int16_t DrawBits(DocWindow window, const ElementRec* image)
{
    OffWorldRec* world = DraggedWorld(image);
    if (!world)
        return 1;
    const Point local = LocalTopLeft(window, image);
    WaitForNextTick();
    // In exclusive-or mode a second copy at the same place restores the pixels beneath, so the
    // image can be wiped by drawing it again.
    CopyFromOffWorld(world, local, kSrcXor);
    return 1;
}

// Sets up the tracker around an image of cls over start, tracks it and reports the move.
int16_t RunDrag(DocWindow window, TrackerRec* t, ClassProc cls, const LargeRectRec& start, int32_t anchorV,
                int32_t anchorH, uint8_t noGrid, LargePointRec* offset, LargeRectRec* touched)
{
    t->moving = 1;
    t->noGrid = noGrid;
    t->anchor = LargePointRec{anchorV, anchorH};
    t->image.type = kDragImageType;
    t->image.classProc = ProcedureID(cls);
    // start is copied into the image here, before touched is written; DragBits passes the same
    // rectangle for both.
    t->image.bounds = t->image.defRect = start;
    t->startRect = t->currentRect = start;
    const int16_t moved = TrackMouse(window, t);
    if (moved) {
        // The move is end minus start: a top that went from 100 to 140 gives a vertical offset of
        // 40.
        if (offset)
            *offset = LargePointRec{t->image.bounds.top - t->image.defRect.top,
                                    t->image.bounds.left - t->image.defRect.left};
        if (touched) {
            LargeRectRec r = t->image.defRect;
            UnionLRect(&t->image.bounds, &r);
            *touched = r;
        }
    }
    return moved;
}

// The class of a drag image drawn by draw: it moves with the mouse (kMsgSize) and answers 0 to
// kMsgUsesInvalidation, so the tracking loop does not invalidate the window as it moves.
template <int16_t (*draw)(DocWindow, const ElementRec*)>
int16_t DragImageClass(int16_t message, DocWindow window, void* data)
{
    // The data differs by message: kMsgDraw brings the image element, kMsgSize the tracker that
    // contains it. Null data answers 0 in both cases.
    switch (message) {
    case kMsgDraw:
        return data ? draw(window, static_cast<ElementRec*>(data)) : 0;
    case kMsgSize:
        return data ? MoveImage(static_cast<TrackerRec*>(data)) : 0;
    case kMsgUsesInvalidation:
        return 0;
    default:
        return ElementClass(message, window, data);
    }
}

}  // namespace

CGPathRef DraggedPath(const ElementRec* image)
{
    // The bytes carry no type mark, so this may be asked only of an image filled by DragARgn, as
    // DraggedWorld only of one filled by DragBits.
    return KeptPointer<const CGPath>(image);
}

OffWorldRec* DraggedWorld(const ElementRec* image)
{
    return KeptPointer<OffWorldRec>(image);
}

int16_t DragRgnClass(int16_t message, DocWindow window, void* data)
{
    return DragImageClass<DrawOutline>(message, window, data);
}

int16_t DragBitsClass(int16_t message, DocWindow window, void* data)
{
    return DragImageClass<DrawBits>(message, window, data);
}

int16_t DragARgn(DocWindow window, CGPathRef path, int32_t anchorV, int32_t anchorH, uint8_t noGrid,
                 LargePointRec* offset, LargeRectRec* touched, uint8_t constraint)
{
    GrafPtr port = nullptr;
    GetPort(&port);
    Rect portBounds{};
    if (port)
        GetPortBounds(port, &portBounds);
    TrackerRec t{};
    NewTrackerObject(&t);
    t.constraint = constraint;
    KeepPointer(&t.image, path);
    // A null path gives an empty box and the drag still runs; DrawOutline then draws nothing.
    const CGRect box = path ? CGPathGetBoundingBox(path) : CGRect{};
    const LCGRect r{{box.origin.x, box.origin.y}, box.size.width, box.size.height};
    const LargeRectRec start = CGRectToLargeRect(window, &portBounds, r);
    return RunDrag(window, &t, DragRgnClass, start, anchorV, anchorH, noGrid, offset, touched);
}

int16_t DragBits(DocWindow window, int32_t anchorV, int32_t anchorH, uint8_t noGrid, LargePointRec* offset,
                 LargeRectRec* place, OffWorldRec* world)
{
    // place is both the starting rectangle and the result, so there is no drag without it.
    if (!place)
        return 0;
    TrackerRec t{};
    NewTrackerObject(&t);
    t.drawFirst = 1;
    KeepPointer(&t.image, world);
    return RunDrag(window, &t, DragBitsClass, *place, anchorV, anchorH, noGrid, offset, place);
}
