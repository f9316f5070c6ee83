// CGPoly.cpp - the float polygon buffer and the element outline.
#include "drawing/elements/CGPoly.h"

#include "chart/engine/RotatedLabels.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/elements/LabelRotate.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cstring>

namespace {

FillHandleRec stCGPolyBlock{};
// Same order as the four floats after the count in CGPolyRec: the array is copied over them as raw
// bytes, so neither may be reordered alone.
float stCGPolyBound[4] = {0, 0, kCGPolyStartSize, kCGPolyStartSize};   // origin x, y, width, height
// The running count while a polygon is open; the count inside the handle stays 0 until
// CloseACGPoly writes this one there.
int32_t stCGPolyCount = 0;

// The points of a polygon handle, bounded by its size.
int32_t PointsOf(Handle polygon, const float** points)
{
    if (polygon == nullptr || *polygon == nullptr || GetHandleSize(polygon) < Size(sizeof(CGPolyRec)))
        return 0;
    const auto* rec = reinterpret_cast<const CGPolyRec*>(*polygon);
    // Eight bytes a point: a handle of 60 bytes has room for (60 - 20) / 8 = 5 points.
    int32_t room = static_cast<int32_t>((GetHandleSize(polygon) - Size(sizeof(CGPolyRec))) / 8);
    *points = reinterpret_cast<const float*>(*polygon + sizeof(CGPolyRec));
    // A stored count of 9 in that handle is cut to 5 and a negative one to 0, so readers stay
    // inside the handle.
    return std::clamp(rec->count, 0, room);
}

bool TracePath(CGContextRef context, Handle polygon)
{
    const float* p = nullptr;
    int32_t count = PointsOf(polygon, &p);
    if (context == nullptr || count == 0)
        return false;
    // Drops whatever path the context still held, so that only this polygon is painted.
    CGContextBeginPath(context);
    CGContextMoveToPoint(context, p[0], p[1]);
    for (int32_t i = 1; i < count; ++i)
        CGContextAddLineToPoint(context, p[2 * i], p[2 * i + 1]);
    CGContextClosePath(context);
    return true;
}

}  // namespace

FillHandleRec* GetCGPolyBlock()
{
    // A failed creation leaves the handle null, so the next call tries again.
    if (stCGPolyBlock.handle == nullptr && InitFillHandle(&stCGPolyBlock, kCGPolyBlocking) == nullptr)
        return nullptr;
    return &stCGPolyBlock;
}

bool OpenACGPoly()
{
    FillHandleRec* block = GetCGPolyBlock();
    if (block == nullptr)
        return false;
    stCGPolyCount = 0;
    stCGPolyBound[0] = stCGPolyBound[1] = 0;
    stCGPolyBound[2] = stCGPolyBound[3] = kCGPolyStartSize;
    // These 20 bytes reserve the header in front of the points; CloseACGPoly overwrites them with
    // the final values.
    return FillHandle(block, &stCGPolyCount, sizeof stCGPolyCount) == noErr
           && FillHandle(block, stCGPolyBound, sizeof stCGPolyBound) == noErr;
}

bool CGPolyCGPoint(float x, float y)
{
    FillHandleRec* block = GetCGPolyBlock();
    const float point[2] = {x, y};
    if (block == nullptr || FillHandle(block, point, sizeof point) != noErr)
        return false;
    // The rectangle takes in only points that were added.
    if (stCGPolyCount == 0) {
        // The first point replaces the starting rectangle; a union with it would keep (0, 0) and
        // the 100000 extent in the bounds.
        stCGPolyBound[0] = x;
        stCGPolyBound[1] = y;
        stCGPolyBound[2] = stCGPolyBound[3] = 0;
    } else {
        // The far edges are taken before the origin moves, since they depend on the old origin.
        // After (10, 20), adding (4, 50) gives right 10 and top 50, then origin (4, 20), width 6
        // and height 30.
        float right = std::max(stCGPolyBound[0] + stCGPolyBound[2], x);
        float top = std::max(stCGPolyBound[1] + stCGPolyBound[3], y);
        stCGPolyBound[0] = std::min(stCGPolyBound[0], x);
        stCGPolyBound[1] = std::min(stCGPolyBound[1], y);
        stCGPolyBound[2] = right - stCGPolyBound[0];
        stCGPolyBound[3] = top - stCGPolyBound[1];
    }
    ++stCGPolyCount;
    return true;
}

Handle CloseACGPoly()
{
    FillHandleRec* block = GetCGPolyBlock();
    // Fewer than 20 bytes used means that no header was started, so there is nothing to close.
    if (block == nullptr || block->used < int32_t(sizeof(CGPolyRec)))
        return nullptr;
    EndFillHandle(block);   // a failed trim leaves the handle larger, which readers allow
    Handle polygon = block->handle;
    // The handle is dereferenced only after the trim, because resizing may move its block.
    std::memcpy(*polygon, &stCGPolyCount, sizeof stCGPolyCount);
    std::memcpy(*polygon + sizeof stCGPolyCount, stCGPolyBound, sizeof stCGPolyBound);
    return polygon;
}

OSErr TossCGPoly()
{
    FillHandleRec* block = GetCGPolyBlock();
    if (block == nullptr)
        return kFillNoMemory;
    stCGPolyCount = 0;
    return EmptyFillHandle(block);
}

Handle GetBoundCGPoly(DocWindow window, const ElementRec* element)
{
    if (!OpenACGPoly())
        return nullptr;
    if (!GetQuartzAvailable())
        return CloseACGPoly();
    GrafPtr port = nullptr;
    GetPort(&port);
    Rect portRect{0, 0, 0, 0};
    if (port != nullptr)
        GetPortBounds(port, &portRect);
    if (element->flags & kElemFlagTurned) {
        LabelRotateRec rotate{};
        SetupRotate(0, element, &rotate, nullptr);
        GetRotatedPoly(&rotate);
        for (const LargePointRec& corner : rotate.poly) {
            LCGPoint p = LargeToCGLocal(window, corner.v, corner.h, &portRect);
            CGPolyCGPoint(static_cast<float>(p.x), static_cast<float>(p.y));
        }
        // Repeats the first corner so that a turned outline ends where it began, like the unturned
        // one below.
        LCGPoint first = LargeToCGLocal(window, rotate.poly[0].v, rotate.poly[0].h, &portRect);
        CGPolyCGPoint(static_cast<float>(first.x), static_cast<float>(first.y));
    } else {
        LCGRect r = LargeRectToCGRect(window, &element->bounds, &portRect);
        auto x = static_cast<float>(r.origin.x), y = static_cast<float>(r.origin.y);
        auto w = static_cast<float>(r.width), h = static_cast<float>(r.height);
        CGPolyCGPoint(x + w, y + h);
        CGPolyCGPoint(x + w, y);
        CGPolyCGPoint(x, y);
        CGPolyCGPoint(x, y + h);
        CGPolyCGPoint(x + w, y + h);
    }
    return CloseACGPoly();
}

void CGPaintCGPoly(CGContextRef context, Handle polygon)
{
    // Filling uses up the context's path, so painting and framing the same polygon each trace it
    // anew.
    if (TracePath(context, polygon))
        CGContextFillPath(context);
}

void CGFrameCGPoly(CGContextRef context, Handle polygon)
{
    if (TracePath(context, polygon))
        CGContextStrokePath(context);
}
