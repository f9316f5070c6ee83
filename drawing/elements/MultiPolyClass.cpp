// MultiPolyClass.cpp - multi-polygons: clipped drawing through the polygon class and reshaping of every
// polygon together.
#include "drawing/elements/MultiPolyClass.h"

#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/Rotation.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ChartPolys.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/PolyClass.h"
#include "framework/ClassMessages.h"
#include "framework/Utilities.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Answers the messages sent to a multi-polygon element and passes those it does not handle to
// ElementClass. Drawing lends the element to PolyClass one polygon at a time, while resizing,
// turning and grid snapping rewrite the stored points in place through one shared walk. Points are
// kept relative to the element's origin but rectangles are not, so each reshaping brings the two
// into the same coordinates first. A reshaping of the element itself ends by computing its bounds
// afresh from the new points, which must therefore be written back before that.
constexpr uint8_t kNoFill = 1;

// Applies map to every polygon of the item at the start of data: each is copied into a scratch point
// handle, mapped there and copied back into place. A polygon the scratch handle cannot hold is left as it
// was, and so are the ones after it.
template <typename Map>
void MapPolygons(Handle data, Map map)
{
    Handle scratch = NewHandle(0);
    if (!scratch)
        return;
    uint16_t n = 0;
    for (const char* p = GetNextPoly(data, 0, &n); p; p = GetNextPoly(data, -1, &n)) {
        // Kept as an offset because resizing the scratch handle can move memory, which would leave
        // p pointing at the old place of the data block.
        const int32_t at = int32_t(p - *data);
        const Size bytes = Size(8) * n;
        SetHandleSize(scratch, bytes);
        if (MemError() != noErr || GetHandleSize(scratch) != bytes)
            break;
        std::memcpy(*scratch, *data + at, size_t(bytes));
        map(scratch);
        // The copy back fits exactly because map changes coordinates but must not change the
        // number of points: 3 points are 24 bytes both ways.
        std::memcpy(*data + at, *scratch, size_t(bytes));
    }
    DisposeHandle(scratch);
}

// Takes the rectangle by value, so the caller's own stays as it was. With an origin h of 10, a
// rectangle from 0 to 100 becomes -10 to 90, matching points stored relative to that origin.
LargeRectRec Relative(LargeRectRec r, const LargePointRec& anchor)
{
    OffsetLRect(&r, -anchor.h, -anchor.v);
    return r;
}

void MapAll(Handle data, const LargeRectRec& src, const LargeRectRec& dst)
{
    MapPolygons(data, [&](Handle points) { MapLPoly(points, &src, &dst); });
}

int16_t Draw(DocWindow window, ElementRec* e)
{
    RgnHandle saved = nullptr, clip = nullptr;
    // Without a fill, saved and clip both stay null and the port's clip is left alone.
    if (e->attr.graphic.fillPattern != kNoFill) {
        saved = NewRgn();
        GetClip(saved);
        clip = MakeMultiPolyClip(window, e);
        if (clip) {
            // Intersecting with the port's present clip keeps the drawing inside whatever limits
            // the caller had set.
            SectRgn(clip, saved, clip);
            SetClip(clip);
        }
    }
    // Each polygon is drawn as a polygon with the element's attributes, shadow and transparency.
    const Handle own = e->data;
    const int16_t type = e->type;
    const ProcPtr cls = e->classProc;
    e->type = kDrawingTypePoly;
    e->classProc = ProcedureID(PolyClass);
    // The walk reads own, not e->data, because e->data holds the single polygon being drawn. Data,
    // type and class procedure are put back afterwards, so the element is a polygon only during
    // this loop.
    for (Handle h = CopyNextPoly(own, 0); h; h = CopyNextPoly(own, -1)) {
        e->data = h;
        PolyClass(kMsgDraw, window, e);
    }
    e->data = own;
    e->type = type;
    e->classProc = cls;
    if (clip)
        DisposeRgn(clip);
    if (saved) {
        SetClip(saved);
        DisposeRgn(saved);
    }
    return 1;
}

// Every step starts from the untouched shape: the image's points are refilled from the element's own.
int16_t SizeImage(TrackerRec* t)
{
    NormalLRect(&t->currentRect);
    ElementRec& image = t->image;
    // If the image shared the element's handle there would be no untouched copy to refill from,
    // and each step would distort the result of the last.
    if (IsValidHdl(t->ownData) && IsValidHdl(image.data) && image.data != t->ownData) {
        const Size bytes = GetHandleSize(t->ownData);
        SetHandleSize(image.data, bytes);
        if (MemError() == noErr && GetHandleSize(image.data) == bytes) {
            std::memcpy(*image.data, *t->ownData, size_t(bytes));
            MapAll(image.data, Relative(image.defRect, image.origin), Relative(t->currentRect, image.origin));
        }
    }
    // Only bounds follows the drag; defRect stays as it was, since the next step maps from it
    // again.
    image.bounds = t->currentRect;
    return 1;
}

int16_t Resize(DocWindow window, ElementTrackRec* rec)
{
    ElementRec* e = ElementAt(rec->table, rec->index);
    InvalXRect(window, &e->bounds);
    // A copy is normalised, so the tracker's rectangle keeps its direction. Dragging one edge past
    // the other therefore does not mirror the points.
    LargeRectRec now = rec->tracker->currentRect;
    NormalLRect(&now);
    MapAll(e->data, Relative(e->bounds, e->origin), Relative(now, e->origin));
    SetMultiPolyBounds(rec->table, rec->index);
    InvalXRect(window, &ElementAt(rec->table, rec->index)->bounds);
    return 1;
}

int16_t GroupResize(ElementTrackRec* rec)
{
    ElementRec* e = ElementAt(rec->table, rec->index);
    // Maps between the tracker's rectangles rather than the element's own bounds, so the element
    // keeps its place within the area being resized. If that area grows from 0 to 100 to 0 to 200,
    // a point at 30 moves to 60.
    MapAll(e->data, Relative(rec->tracker->startRect, e->origin), Relative(rec->tracker->currentRect, e->origin));
    SetMultiPolyBounds(rec->table, rec->index);
    e = ElementAt(rec->table, rec->index);
    e->defRect = e->bounds;
    return 1;
}

int16_t Rotate(DocWindow window, ElementMsgRec* m)
{
    ElementRec* e = m->element;
    const int16_t command = m->rotateCommand;
    LargeRectRec turned{};
    MakeRotateRect(&m->rotateRect, &turned, command);
    // Saved first because the points are made absolute with it and the element's origin is then
    // cleared.
    const LargePointRec anchor = e->origin;
    MapPolygons(e->data, [&](Handle points) {
        const int32_t n = GetHandleSize(points) / 8;
        for (int32_t i = 0; i < n; ++i) {
            LargePointRec p;
            std::memcpy(&p, *points + 8 * i, sizeof p);
            p.v += anchor.v;
            p.h += anchor.h;
            // Commands from kRotateToAngle on do not turn the points here, yet the points still
            // become absolute, as the cleared origin requires.
            if (command < kRotateToAngle)
                MapRotate(&p, &m->rotateRect, &turned, command);
            std::memcpy(*points + 8 * i, &p, sizeof p);
        }
    });
    // The points now include the old origin; keeping it would add it a second time when the bounds
    // are computed or the polygons drawn.
    e->origin = LargePointRec{0, 0};
    BoundMultiPoly(e);
    InvalXRect(window, &e->bounds);
    return 1;
}

int16_t AlignToGrid(DocWindow window, ElementRec* e)
{
    // A copy, because ElementClass works on the element itself; the step from the old bounds to
    // the new ones is what the points must follow.
    const LargeRectRec old = e->bounds;
    InvalXRect(window, &old);
    ElementClass(kMsgAlignToGrid, window, e);
    MapAll(e->data, Relative(old, e->origin), Relative(e->bounds, e->origin));
    BoundMultiPoly(e);
    InvalXRect(window, &e->bounds);
    return 1;
}

}  // namespace

void SetMultiPolyBounds(ElementTableHandle table, int16_t index)
{
    BoundMultiPoly(ElementAt(table, index));
}

namespace {

// A point plus its anchor; a point from a document may lie so far out that the sum leaves the 32-bit range:
// it is held at the range's end.
int32_t Anchored(int32_t value, int32_t anchor)
{
    // The sum is formed in 64 bits so it cannot overflow before it is limited: 2147483000 + 1000
    // gives 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} + anchor, INT32_MIN, INT32_MAX));
}

}  // namespace

RgnHandle MakePolyRgn(DocWindow window, Handle points, int32_t anchorV, int32_t anchorH)
{
    RgnHandle rgn = NewRgn();
    const int32_t n = IsValidHdl(points) ? GetHandleSize(points) / 8 : 0;
    // From here to CloseRgn, lines drawn in the current port are collected as the region's outline
    // instead of appearing on screen.
    OpenRgn();
    Point first{};
    for (int32_t i = 0; i < n; ++i) {
        LargePointRec p;
        std::memcpy(&p, *points + 8 * i, sizeof p);
        Point q{};
        LargeToLocal(window, Anchored(p.v, anchorV), Anchored(p.h, anchorH), &q);
        if (i == 0) {
            first = q;
            MoveTo(q.h, q.v);
        } else {
            LineTo(q.h, q.v);
        }
    }
    // Joins the last point to the first, since a region needs a closed outline. With no points the
    // result is an empty region, not null.
    if (n > 0)
        LineTo(first.h, first.v);
    CloseRgn(rgn);
    return rgn;
}

RgnHandle MakeMultiPolyClip(DocWindow window, const ElementRec* e)
{
    RgnHandle result = nullptr;
    for (Handle h = CopyNextPoly(e->data, 0); h; h = CopyNextPoly(e->data, -1)) {
        RgnHandle one = MakePolyRgn(window, h, e->origin.v, e->origin.h);
        if (!result) {
            result = one;
        } else {
            // Exclusive-or flips coverage with each polygon: a spot under one is inside, under two
            // outside, under three inside again. The first region becomes the result and is handed
            // to the caller; later ones are disposed of once merged.
            XorRgn(result, one, result);
            DisposeRgn(one);
        }
    }
    return result;
}

int16_t MultiPolyClass(int16_t message, DocWindow window, void* data)
{
    if (!data)
        return ElementClass(message, window, data);
    // The message decides which record data points to, so each case must cast to the type its
    // sender passes.
    switch (message) {
    case kMsgDraw:
        return Draw(window, static_cast<ElementRec*>(data));
    case kMsgSize:
        return SizeImage(static_cast<TrackerRec*>(data));
    case kMsgSizeSetup: {
        auto* rec = static_cast<ElementTrackRec*>(data);
        ElementClass(kMsgSizeSetup, window, rec);
        // Must follow ElementClass, which is given the record first; the image then starts with
        // its bounds equal to the rectangle that SizeImage maps from.
        rec->tracker->image.bounds = rec->tracker->image.defRect;
        return 1;
    }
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
