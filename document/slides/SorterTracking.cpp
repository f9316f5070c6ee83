// SorterTracking.cpp - the slide drag of the sorter views and the list view's rows under a band.
#include "document/slides/SorterTracking.h"

#include "document/slides/SlideManagement.h"
#include "document/slides/Slides.h"
#include "document/windows/outline/OutlineView.h"
#include "drawing/core/DrawingSetup.h"
#include "framework/ClassMessages.h"
#include "framework/WindowEvents.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/events/Events.h"
#include "toolbox/memory/Procedures.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// State shared by one drag: DragSorterList sets the window, region and shift, the tracker loop
// keeps the mouse and timing, and DragScroll scrolls this window. Window and region are cleared
// when the drag ends, so they hold only while the tracker runs.
DocWindow tempWindow = 0;
RgnHandle tempDragRgn;
Point tempDragShift = {0, 0};
// Latest mouse reading in the port's local coordinates, stored before the hook runs so that the
// hook can use it.
Point dragMouse = {0, 0};
// Nonzero ends the tracker loop at its next test. It is reset as each drag starts, so setting it
// beforehand has no effect.
int16_t breakDragging = 0;
int16_t allowScroll = 0;
int16_t allowCursorChange = 0;

namespace {

// The previous mouse reading and when the mouse last moved more than the slack.
Point saveMouse = {0, 0};
uint32_t startTime = 0;

// An index without an entry gives an empty rectangle at the origin, so callers need no null check.
LargeRectRec FrameOf(int16_t index)
{
    LargeRectRec r{};
    if (const SorterSlideRec* slide = SorterSlideAt(gSorterList, index))
        std::memcpy(&r, slide->frame, sizeof r);
    return r;
}

// Drawn in exclusive-or: a second call with the same region and clip erases the first. Calls must
// therefore come in pairs, with the region moved only while the outline is off the screen.
void FrameOutline(RgnHandle region)
{
    Pattern grey{};
    GetQDGlobalsGray(&grey);
    PenMode(patXor);
    PenPat(&grey);
    FrameRgn(region);
}

bool SlideViewShown()
{
    return gSorterList && IsValidHdl(gSorterList) && GetHandleSize(gSorterList) >= Size(sizeof(SorterRec)) &&
           (reinterpret_cast<const SorterRec*>(*gSorterList)->flags & kSorterSlideViewShown);
}

}  // namespace

// Centres the region on p when p lies outside r, otherwise leaves it. The list view shifts only
// vertically: a region from 100 to 120 with p.v at 130 moves by 130 - 110 = 20, to 120 to 140.
void AdjustDragRgn(RgnHandle region, const Rect* r, Point p)
{
    if (!region || !r)
        return;
    const bool slideView = SlideViewShown();
    Rect test = *r;
    if (slideView) {
        // Half the width caps the inset so the sides cannot cross: a width of 6 gives 3, a width
        // of 100 gives 5.
        const int16_t inset = int16_t(std::min((r->right - r->left) / 2, 5));
        InsetRect(&test, inset, inset);
    }
    if (PtInRect(p, &test))
        return;
    Rect bounds{};
    GetRegionBounds(region, &bounds);
    const int16_t dv = int16_t(p.v - (bounds.top + bounds.bottom) / 2);
    const int16_t dh = slideView ? int16_t(p.h - (bounds.left + bounds.right) / 2) : int16_t(0);
    OffsetRgn(region, dh, dv);
}

int16_t DragScroll(DocWindow window, RgnHandle region, int16_t direction)
{
    FrameOutline(region);   // erased
    const WStateHandle state = GetWindowState(window);
    if (!state)
        return 1;
    Rect clip = (**state).viewRect;
    clip.left = 0;
    ClipRect(&clip);
    ControlRef bar = FindAControl(window, 1);
    const int16_t before = bar ? GetControlValue(bar) : int16_t(0);
    ScrollRec scroll{};
    scroll.window = window;
    scroll.direction = direction > 0 ? kScrollUp : kScrollDown;
    scroll.control = bar;
    QVSendMessage(ProcedureID(SorterClass), kMsgScroll, window, &scroll);
    if (bar && GetControlValue(bar) != before)
        Draw1Control(bar);
    // The state is fetched again because the scroll message has run since the first lookup.
    if (const WStateHandle again = GetWindowState(window))
        gActiveRect.bottom = (**again).activeRect.bottom;
    ClipRect(&clip);
    FrameOutline(region);
    return 1;
}

// Answers the pixel offset from start to the last position drawn, with the locked axis zeroed. A
// press released or held without leaving the dead zone answers zero when cursor changes are
// allowed.
Point SpecialDragGrayRgn(RgnHandle region, Point start, const Rect* limit, const Rect*, int16_t axis,
                         SorterDragHook hook)
{
    const uint32_t hold = selectOrder > 1 ? 2 * kDragHoldTicks : kDragHoldTicks;
    const uint32_t t0 = TickCount();
    FrameOutline(region);
    dragMouse = start;
    saveMouse = start;
    startTime = t0;
    Point last = start;
    // PtInRect leaves out the bottom and right edges; the extra pixel makes the zone reach the
    // full slack on both sides of start.
    Rect deadZone = {start.v, start.h, int16_t(start.v + 1), int16_t(start.h + 1)};
    InsetRect(&deadZone, -kDragMouseSlack, -kDragMouseSlack);
    breakDragging = 0;
    bool cursorChanged = false;
    while (StillDown() && !breakDragging) {
        GetMouse(&dragMouse);
        if (std::abs(dragMouse.v - saveMouse.v) > kDragMouseSlack || std::abs(dragMouse.h - saveMouse.h) > kDragMouseSlack)
            startTime = TickCount();
        saveMouse = dragMouse;
        // Scrolling waits until the mouse has stayed nearly still for the delay while above or
        // below the limit; each larger movement restarts the wait.
        if (allowScroll && limit && (dragMouse.v < limit->top || dragMouse.v > limit->bottom) &&
            TickCount() - startTime >= kDragScrollDelay) {
            DragScroll(tempWindow, region, dragMouse.v < limit->top ? 1 : -1);
            GetMouse(&dragMouse);
        }
        // Applies only until the first real movement changes the cursor; after that the outline
        // can be dragged back to its starting point.
        if (allowCursorChange && !cursorChanged && PtInRect(dragMouse, &deadZone)) {
            dragMouse = start;
            if (TickCount() - t0 > hold)
                break;   // held still: no drag
            continue;
        }
        if (dragMouse.v == last.v && dragMouse.h == last.h)
            continue;
        if (allowCursorChange && !cursorChanged) {
            if (CursHandle cursor = GetCursor(kDragCursorID))
                SetCursor(*cursor);
            cursorChanged = true;
        }
        // Erase, move, hook, redraw: the hook runs while the outline is off the screen, so its
        // drawing cannot leave stray outline pixels.
        FrameOutline(region);
        const int16_t dv = axis == kDragHorizontal ? int16_t(0) : int16_t(dragMouse.v - last.v);
        const int16_t dh = axis == kDragVertical ? int16_t(0) : int16_t(dragMouse.h - last.h);
        OffsetRgn(region, dh, dv);
        if (hook)
            hook();
        FrameOutline(region);
        last = dragMouse;
    }
    FrameOutline(region);
    PenNormal();
    Point offset = {int16_t(last.v - start.v), int16_t(last.h - start.h)};
    if (axis == kDragHorizontal)
        offset.v = 0;
    if (axis == kDragVertical)
        offset.h = 0;
    return offset;
}

Point DragSorterList(DocWindow window, int16_t slide, LargePointRec click, SorterTrackerProc tracker,
                     int16_t axis, SorterRangeProc range, SorterDragHook hook)
{
    const WStateHandle state = GetWindowState(window);
    if (!state || !tracker || !SorterSlideAt(gSorterList, slide))
        return Point{0, 0};
    GrafPtr savedPort = nullptr;
    GetPort(&savedPort);
    SetPortWindowPort(window);
    RgnHandle savedClip = NewRgn();
    GetClip(savedClip);
    ClipRect(&gContentRect);
    // Kept to measure how far the view scrolls during the tracking.
    const int32_t originV = (**state).originV, originH = (**state).originH;
    tempWindow = window;

    Point p{};
    LargeToLocal(window, click.v, click.h, &p);
    const LargeRectRec frame = FrameOf(slide);
    Rect outline{};
    LargeRectToRect(window, &frame, &outline);
    InsetRect(&outline, 1, 1);
    RgnHandle region = NewRgn();
    RectRgn(region, &outline);
    tempDragRgn = region;
    // Must precede the bounds below, so that the shift is measured from the region's final place.
    AdjustDragRgn(region, &outline, p);
    Rect bounds{};
    GetRegionBounds(region, &bounds);
    tempDragShift = Point{int16_t(p.v - bounds.top), int16_t(p.h - bounds.left)};

    Point offset = tracker(region, p, &gContentRect, nullptr, axis, hook);

    // What scrolled meanwhile counts as dragged.
    if (const WStateHandle again = GetWindowState(window)) {
        // The tracker sees only mouse movement. Dragging 30 pixels while the view scrolls by 40
        // gives an offset of 70.
        offset.v = int16_t(offset.v + LCStoQD(window, (**again).originV - originV));
        offset.h = int16_t(offset.h + LCStoQD(window, (**again).originH - originH));
    }
    if (axis == kDragVertical)
        offset.h = 0;
    if (axis == kDragHorizontal)
        offset.v = 0;
    if (offset.v != 0 || offset.h != 0) {
        const int32_t y0 = LCStoQD(window, click.v);
        // The band runs from click to drop in either direction: a click at pixel 100 dragged by
        // -30 covers 70 to 100. A zero offset leaves the previous band in place.
        LUpdateRect.top = QDtoLCS(window, std::min(y0, y0 + offset.v));
        LUpdateRect.bottom = QDtoLCS(window, std::max(y0, y0 + offset.v));
        if (range) {
            int16_t first = -1, last = -1;
            range(&LUpdateRect, &first, &last);
            if (first >= 0 && last >= 0)
                UpdateLUpdateRect(first, last, &LUpdateRect);
        }
    }
    // The clip belongs to the window's port, so it is restored before the port is switched back.
    SetClip(savedClip);
    DisposeRgn(savedClip);
    DisposeRgn(region);
    tempDragRgn = RgnHandle();
    tempWindow = 0;
    SetPort(savedPort);
    return offset;
}

// Relies on frames running downwards in index order. With rows 100 high, a band from 150 to 320
// gives 1 and 3. Both stay -1 for a null band, an empty list or a band below the last row.
void GetUpdateItems(const LargeRectRec* band, int16_t* first, int16_t* last)
{
    *first = *last = -1;
    if (!band)
        return;
    const int16_t count = SorterSlideCount(gSorterList);
    int16_t i = 0;
    while (i < count && FrameOf(i).bottom < band->top)
        ++i;
    if (i >= count)
        return;
    *first = i;
    // Stopping at the last index keeps the answer valid when the band reaches past the end.
    while (i < count - 1 && FrameOf(i).bottom < band->bottom)
        ++i;
    *last = i;
}

void UpdateLUpdateRect(int16_t first, int16_t last, LargeRectRec* band)
{
    // One unit is trimmed at each end because GetUpdateItems counts a row whose bottom equals the
    // band's top; with a top of 101, a row ending at 100 stays out.
    const LargeRectRec a = FrameOf(first), b = FrameOf(last);
    *band = LargeRectRec{a.top + 1, 0, b.bottom - 1, b.right};
}

// On entry target holds the dragged row; 1 means it was changed. Only rows touching LUpdateRect
// are searched, so the drag must have set it first.
int16_t NearestItem(int32_t v, int32_t h, int16_t, int16_t, int16_t* target)
{
    int16_t first = -1, last = -1;
    GetUpdateItems(&LUpdateRect, &first, &last);
    if (first < 0 || !target)
        return 0;
    const LargePointRec p = {v, h};
    for (int16_t i = first; i <= last; ++i) {
        const LargeRectRec frame = FrameOf(i);
        if (LPtInRect(&frame, &p)) {
            if (i == *target)
                return 0;
            *target = i;
            return 1;
        }
    }
    // A drop below the band's rows goes to the last of them: with that row ending at 300, v = 350
    // picks it. Other misses leave target alone.
    if (v >= FrameOf(last).bottom) {
        const bool changed = *target != last;
        *target = last;
        return changed ? 1 : 0;
    }
    return 0;
}
