// Tracking.cpp - the tracker record, quadrants and constrained rectangles.
#include "drawing/editor/Tracking.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

TrackerRec* CurrentTracker = nullptr;

void NewTrackerObject(TrackerRec* tracker)
{
    std::memset(static_cast<void*>(tracker), 0, sizeof(TrackerRec));
    TextElement text{};
    InitDefaults(&tracker->image.attr.graphic, &text);
}

int16_t LPointToRectQuad(const LargePointRec* p, const LargeRectRec* r)
{
    LargeRectRec n = *r;
    NormalLRect(&n);
    // Halves of the sums, in 64 bits: a rectangle near the coordinate limits does not overflow.
    const int64_t twiceH = int64_t(p->h) * 2, twiceV = int64_t(p->v) * 2;
    const bool right = twiceH >= int64_t(n.left) + n.right;
    const bool bottom = twiceV >= int64_t(n.top) + n.bottom;
    return int16_t((bottom ? 2 : 0) + (right ? 1 : 0));
}

namespace {

int32_t Clamp32(int64_t v)
{
    return int32_t(v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v);
}

// The image's defining rectangle: the start's top-left fixed, the dragged corner at the given extents.
void SetFromExtents(TrackerRec* tracker, int64_t width, int64_t height)
{
    LargeRectRec& d = tracker->image.defRect;
    d.top = tracker->currentRect.top;
    d.left = tracker->currentRect.left;
    d.bottom = Clamp32(d.top + height);
    d.right = Clamp32(d.left + width);
}

}  // namespace

void MakeSquare(TrackerRec* tracker)
{
    const LargeRectRec& c = tracker->currentRect;
    const int64_t w = int64_t(c.right) - c.left, h = int64_t(c.bottom) - c.top;
    const int64_t side = std::max(std::llabs(w), std::llabs(h));
    SetFromExtents(tracker, w < 0 ? -side : side, h < 0 ? -side : side);
}

void MakeProportional(TrackerRec* tracker)
{
    const LargeRectRec& c = tracker->currentRect;
    const LargeRectRec& s = tracker->saved.defRect;
    const int64_t w = int64_t(c.right) - c.left, h = int64_t(c.bottom) - c.top;
    const double sw = std::fabs(double(s.right) - s.left), sh = std::fabs(double(s.bottom) - s.top);
    if (sw == 0 || sh == 0) {
        SetFromExtents(tracker, w, h);   // no proportions to keep
        return;
    }
    const double scale = std::max(std::fabs(double(w)) / sw, std::fabs(double(h)) / sh);
    const int64_t nw = std::llround(sw * scale), nh = std::llround(sh * scale);
    SetFromExtents(tracker, w < 0 ? -nw : nw, h < 0 ? -nh : nh);
}
