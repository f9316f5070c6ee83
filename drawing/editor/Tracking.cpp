// Tracking.cpp - the tracker record, quadrants and constrained rectangles.
#include "drawing/editor/Tracking.h"

#include "document/windows/ObjectGuides.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/editor/Selection.h"
#include "drawing/elements/ArcClass.h"
#include "drawing/elements/BezierClass.h"
#include "drawing/elements/DragFeedback.h"
#include "drawing/elements/PolyClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/InputUtilities.h"
#include "framework/WindowClasses.h"
#include "framework/WindowState.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/events/Events.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

// Follows the mouse while the user creates, moves or resizes a drawing element, and works out the
// rectangles such a drag produces. TrackMouse and TrackTable each loop until the button is
// released and keep the whole drag in one TrackerRec: anchor is the last point applied, current
// the newest one, and image the element as it is being changed. The element's class is told of
// each step by messages, and optional procedures in the record can constrain a step or take over
// when the mouse leaves. TrackMouse shows its feedback by invalidating the window, TrackTable by
// drawing an exclusive-or outline. CurrentTracker is set for the length of a drag and null
// afterwards.
TrackerRec* CurrentTracker = nullptr;

void NewTrackerObject(TrackerRec* tracker)
{
    // The record is overwritten without regard to what it held, so flags, points and procedures
    // start at zero; the attributes whose plain value isn't zero are filled in next.
    std::memset(static_cast<void*>(tracker), 0, sizeof(TrackerRec));
    MakePlainGraphic(&tracker->image.attr.graphic);
}

GraphicElement* MakePlainGraphic(GraphicElement* graphic)
{
    // Only the attributes listed are set and the rest of the element stays as it was. The same
    // pointer is returned, so the call can be used inside an expression.
    graphic->fillPattern = 1;   // none
    graphic->linePattern = 7;
    graphic->fillColor = graphic->lineColor = 1;
    graphic->fillBackColor = graphic->lineBackColor = 0;
    graphic->penWidth = 64;     // a quarter point
    graphic->blendKind = 0;
    graphic->dashCode = 0;
    graphic->shadowKind = 0;
    return graphic;
}

int16_t LPointToRectQuad(const LargePointRec* p, const LargeRectRec* r)
{
    // A copy is normalised, so a rectangle dragged inside out still gives the right quadrant and
    // the caller's stays unchanged.
    LargeRectRec n = *r;
    NormalLRect(&n);
    // Halves of the sums, in 64 bits: a rectangle near the coordinate limits does not overflow.
    const int64_t twiceH = int64_t(p->h) * 2, twiceV = int64_t(p->v) * 2;
    // A point on a middle line counts as right or bottom. In a rectangle from 0 to 100 both ways,
    // the point h 70, v 20 gives 140 >= 100 and 40 < 100, so the answer is 1, the top right; 0 is
    // top left, 2 bottom left and 3 bottom right.
    const bool right = twiceH >= int64_t(n.left) + n.right;
    const bool bottom = twiceV >= int64_t(n.top) + n.bottom;
    return int16_t((bottom ? 2 : 0) + (right ? 1 : 0));
}

namespace {

int32_t Clamp32(int64_t v)
{
    // Values beyond 32 bits stop at the limit; a plain conversion could turn a far right edge into
    // a far left one.
    return int32_t(v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v);
}

void SetDefRect(TrackerRec* tracker, int64_t top, int64_t left, int64_t bottom, int64_t right)
{
    SetLRect(&tracker->image.defRect, Clamp32(top), Clamp32(left), Clamp32(bottom), Clamp32(right));
}

}  // namespace

void MakeSquare(TrackerRec* tracker)
{
    const LargeRectRec c = tracker->currentRect;
    // The shorter side sets the size and the corner opposite the dragged one stays put. A
    // rectangle 100 wide and 60 high at (0, 0), dragged by corner 3, becomes 60 by 60 at (0, 0).
    // The result goes to defRect, so currentRect goes on following the mouse exactly.
    const int64_t e = std::min(int64_t(c.right) - c.left, int64_t(c.bottom) - c.top);
    switch (tracker->corner) {
    case 0: SetDefRect(tracker, c.bottom - e, c.right - e, c.bottom, c.right); break;
    case 1: SetDefRect(tracker, c.bottom - e, c.left, c.bottom, c.left + e); break;
    case 2: SetDefRect(tracker, c.top, c.right - e, c.top + e, c.right); break;
    case 3: SetDefRect(tracker, c.top, c.left, c.top + e, c.left + e); break;
    default: tracker->image.defRect = c; break;
    }
}

void MakeProportional(TrackerRec* tracker)
{
    const LargeRectRec c = tracker->currentRect;
    const LargeRectRec o = tracker->saved.bounds;
    const double width = double(c.right) - c.left, height = double(c.bottom) - c.top;
    const double oldWidth = double(o.right) - o.left, oldHeight = double(o.bottom) - o.top;
    // The side that is now shorter sets the scale for both. An element saved as 100 wide and 50
    // high and dragged to 60 by 25 is scaled by 25 / 50 = 0.5, which gives 50 by 25.
    const bool byWidth = std::fabs(width) < std::fabs(height);
    const double base = byWidth ? oldWidth : oldHeight;
    if (base == 0) {   // an element of no width or height has no proportions to keep
        tracker->image.defRect = c;
        return;
    }
    const double scale = (byWidth ? width : height) / base;
    const int64_t d = TruncToInt32(oldHeight * scale), e = TruncToInt32(oldWidth * scale);
    // The fixed corner and both sizes come from the saved bounds and not from the previous step,
    // so the truncation doesn't add up during a long drag.
    switch (tracker->corner) {
    case 0: SetDefRect(tracker, o.bottom - d, o.right - e, o.bottom, o.right); break;
    case 1: SetDefRect(tracker, o.bottom - d, o.left, o.bottom, o.left + e); break;
    case 2: SetDefRect(tracker, o.top, o.right - e, o.top + d, o.right); break;
    case 3: SetDefRect(tracker, o.top, o.left, o.top + d, o.left + e); break;
    default: tracker->image.defRect = o; break;
    }
}

void ResizeTracker(DocWindow, TrackerRec* tracker)
{
    // Only the step from anchor to current is applied, so the caller must set anchor to current
    // afterwards or the same step would be added again.
    const int32_t dv = tracker->current.v - tracker->anchor.v, dh = tracker->current.h - tracker->anchor.h;
    LargeRectRec& r = tracker->currentRect;
    tracker->startRect = r;
    if (tracker->moving) {
        OffsetLRect(&r, dh, dv);
        return;
    }
    // The dragged corner moves and the opposite one stays: corner 1 with dv -5 and dh 8 raises the
    // top by 5 and moves the right edge out by 8. Dragging past the opposite edge leaves the
    // rectangle inside out, which is why FeedbackRect normalises its copy.
    switch (tracker->corner) {
    case 0:
    case 4: r.top += dv; r.left += dh; break;
    case 1: r.top += dv; r.right += dh; break;
    case 2: r.bottom += dv; r.left += dh; break;
    case 3:
    case 5: r.bottom += dv; r.right += dh; break;
    default: break;
    }
}

uint8_t EditingComplexObject(const TrackerRec* tracker)
{
    const ProcPtr cls = tracker->image.classProc;
    // Any polygon mode counts, whatever the class; otherwise the image has to belong to one of the
    // four classes listed.
    return PolyMode != kPolyModeNone
           || (cls && (cls == ProcedureID(EditArcClass) || cls == ProcedureID(EditRRectClass)
                       || cls == ProcedureID(DragRgnClass) || cls == ProcedureID(EditBezierClass)));
}

namespace {

constexpr uint16_t kOptionMask = 0x800, kShiftOnly = 0x200, kCommandOnly = 0x100;
constexpr int16_t kFeedbackMargin = 16;   // pixels around an extent, for pens and handles
constexpr int16_t kTrackingCursor = 1002;
constexpr uint32_t kArrowThemeCursor = 0;

void ShowTrackingCursor()
{
    Stop_Watch(kArrowThemeCursor);
    if (CursHandle cursor = GetCursor(kTrackingCursor))
        SetCursor(*cursor);
}

Rect DrawingArea(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state ? (**state).activeRect : Rect{};
}

// The extent r in window pixels, normalised and grown on every side.
Rect FeedbackRect(DocWindow window, const LargeRectRec& r)
{
    LargeRectRec n = r;
    NormalLRect(&n);
    Rect q{};
    LargeRectToRect(window, &n, &q);
    // The sums are made in int and limited before they are narrowed. A top of -32760 less the
    // margin is -32776, which would wrap to a large positive number in 16 bits.
    q.top = int16_t(std::max(q.top - kFeedbackMargin, -32767));
    q.left = int16_t(std::max(q.left - kFeedbackMargin, -32767));
    q.bottom = int16_t(std::min(q.bottom + kFeedbackMargin, 32767));
    q.right = int16_t(std::min(q.right + kFeedbackMargin, 32767));
    return q;
}

// Marks the feedback of extent r for redrawing: through the class when it invalidates for itself, the whole
// drawing area for the complex images (only when showing the new feedback), else the grown extent.
void InvalFeedback(DocWindow window, TrackerRec* t, const LargeRectRec& r, bool classInvalidates, bool showing)
{
    if (classInvalidates) {
        QVSendMessage(t->image.classProc, kMsgInvalidate, window, &t->image);
    } else if (EditingComplexObject(t)) {
        if (showing) {
            const Rect area = DrawingArea(window);
            InvalWindowRect(window, &area);
        }
    } else {
        const Rect q = FeedbackRect(window, r);
        InvalWindowRect(window, &q);
    }
}

void ResetPen(DocWindow window)
{
    SetPort(GetWindowPort(window));
    PenNormal();
    ClipRect(&wideOpen);
}

// The mouse in window-local pixels, through the window's class so that it may scroll.
Point ReadMouse(DocWindow window)
{
    SetPort(GetWindowPort(window));
    MouseTrackRec rec{};
    GetMouse(&rec.mouse);
    if (WStateHandle state = GetWindowState(window))
        QVSendMessage((**state).classProc, kMsgGetMouse, window, &rec);
    return rec.mouse;
}

Point LocalPoint(DocWindow window, const LargePointRec& p)
{
    Point q{};
    LargeToLocal(window, p.v, p.h, &q);
    return q;
}

int16_t EndTracking(DocWindow window, TrackerRec* t, int16_t answer)
{
    // Each way out of TrackMouse passes through here, so the tracking flag, the guides and
    // CurrentTracker don't outlive the drag.
    t->image.flags &= ~uint32_t(kElemFlagTracking);
    ResetPen(window);
    Rect active = DrawingArea(window);
    ClearObjectGuides(window, &active);
    CurrentTracker = nullptr;
    return answer;
}

}  // namespace

int16_t TrackMouse(DocWindow window, TrackerRec* t)
{
    // The state is 0 while free, 2 for vertical movement only, 3 for horizontal only and 4 for a
    // square. The Shift and Command keys are looked at only in state 0, so the first constraint
    // holds until the release.
    int8_t state = int8_t(t->constraint);
    if (GetModKeys() & kOptionMask)
        t->noGrid = 1;
    if (!t->creating && !t->moving && !t->noGrid)
        ShowTrackingCursor();
    Rect active{};
    GetActiveRect(window, &active, 0);
    ClearObjectGuides(window, &active);

    CurrentTracker = t;
    // With current equal to anchor, the first pass through the loop applies no step.
    t->current = t->anchor;
    t->startPoint = t->anchor;
    t->image.flags |= kElemFlagTracking;
    const bool classInvalidates = QVSendMessage(t->image.classProc, kMsgUsesInvalidation, window, &t->image) == 1;
    if (t->drawFirst) {
        AdjustOrigin(window, &active);
        QVSendMessage(t->image.classProc, kMsgDraw, window, &t->image);
        ZeroOrigin(window);
    }

    auto* constrain = ProcedureOf<TrackConstrainProc>(t->constrainProc);
    auto* leave = ProcedureOf<TrackLeaveProc>(t->leaveProc);
    auto* drop = ProcedureOf<TrackDropProc>(t->dropProc);
    auto* status = ProcedureOf<TrackStatusProc>(t->statusProc);
    bool moved = false, left = false;
    Point mouse = LocalPoint(window, t->anchor);
    for (;;) {
        // The step stands before the StillDown test, so the last position read is applied before
        // the loop can end.
        if (!EqualLargePoint(&t->current, &t->anchor)) {
            if (t->moving && !moved)
                ShowTrackingCursor();
            // The extent on screen is currentRect until the step below moves it.
            InvalFeedback(window, t, t->currentRect, classInvalidates, false);
            ResizeTracker(window, t);
            moved = true;
            QVSendMessage(t->image.classProc, kMsgSize, window, t);
            DrawObjectGuides(window, &t->currentRect, &active, 0);
            if (constrain)
                constrain(t);
            // Once the mouse has left, the drop procedure decides. If it accepts, or there is
            // none, tracking ends with 0; if it answers 0, the flag is cleared and the drag goes
            // on.
            if (left) {
                if (!drop || drop(window, t, mouse, 1))
                    return EndTracking(window, t, 0);
                left = false;
            }
            AdjustOrigin(window, nullptr);
            InvalFeedback(window, t, t->currentRect, classInvalidates, true);
            ZeroOrigin(window);
            if (status)
                status(window, t);
            // The step has been applied and becomes the new starting point; ForceUpdate then
            // redraws at once, as the loop handles no update events itself.
            t->anchor = t->current;
            ForceUpdate(window);
        }
        if (!StillDown())
            break;
        ResetPen(window);
        mouse = ReadMouse(window);
        if (leave && leave(window, mouse))
            left = true;
        LocalToLarge(window, mouse, &t->current);
        // Snapping comes before the distances are measured, so a movement too small to reach
        // another grid point counts as none.
        if (!t->noGrid)
            LargeToGrid(window, &t->current);
        const int64_t dh = std::llabs(int64_t(t->current.h) - t->anchor.h);
        const int64_t dv = std::llabs(int64_t(t->current.v) - t->anchor.v);
        if (state == 0) {
            const uint16_t keys = GetModKeys();
            // The keys are compared for equality, so Shift held together with another modifier
            // does not start a square.
            if (!t->proportional && keys == kShiftOnly) {
                state = 4;
                t->square = 1;
            } else if ((dh || dv) && keys == kCommandOnly && !t->noAxisLock) {
                state = dh > dv ? 3 : 2;
            }
        }
        if (state == 3)
            t->current.v = t->anchor.v;
        else if (state == 2)
            t->current.h = t->anchor.h;
        // Option pressed during the drag turns the grid off from the next reading on, and
        // releasing the key doesn't bring it back.
        if (GetModKeys() & kOptionMask)
            t->noGrid = 1;
    }

    if (t->moving && moved && drop) {
        RgnHandle visible = NewRgn();
        GetPortVisibleRegion(GetWindowPort(window), visible);
        Rect bounds{};
        GetRegionBounds(visible, &bounds);
        DisposeRgn(visible);
        // Putting current back to startPoint makes the comparison at the end answer 0, which tells
        // the caller that nothing was moved.
        if (!PtInRect(LocalPoint(window, t->current), &bounds))
            t->current = t->startPoint;   // a move released outside the window is cancelled
    }
    // The extent is redrawn once more for the end of the drag, cut to the drawing area;
    // noFinalInval leaves this out.
    if ((t->drawFirst || moved) && !t->noFinalInval) {
        AdjustOrigin(window, nullptr);
        Rect q = FeedbackRect(window, t->currentRect);
        const Rect area = DrawingArea(window);
        if (SectRect(&q, &area, &q))
            InvalWindowRect(window, &q);
        ZeroOrigin(window);
    }
    // The answer compares the end points, so a drag that returns to its start gives 0 even though
    // steps were made.
    return EndTracking(window, t, EqualLargePoint(&t->current, &t->startPoint) ? 0 : 1);
}

namespace {

// Draws the image's outline in exclusive-or: a second drawing at the same place takes it away again.
void XorOutline(DocWindow window, TrackerRec* t, const Rect& active)
{
    // The element has to be drawn from the same rectangle both times, or parts of the old outline
    // stay on the screen.
    SetPort(GetWindowPort(window));
    AdjustOrigin(window, &active);
    PenNormal();
    PenMode(patXor);
    QVSendMessage(t->image.classProc, kMsgDraw, window, &t->image);
    PenNormal();
    ZeroOrigin(window);
}

int16_t EndTableTracking(DocWindow window, TrackerRec* t, int16_t answer)
{
    // This doesn't remove the outline, so callers draw it once more before they come here.
    t->image.flags &= ~uint32_t(kElemFlagTracking);
    ResetPen(window);
    CurrentTracker = nullptr;
    return answer;
}

}  // namespace

int16_t TrackTable(DocWindow window, TrackerRec* t)
{
    if (GetModKeys() & kOptionMask)
        t->noGrid = 1;
    Rect active{};
    GetActiveRect(window, &active, 0);
    CurrentTracker = t;
    t->current = t->anchor;
    t->startPoint = t->anchor;
    t->image.flags |= kElemFlagTracking;

    // The outline on screen is the one of bounds; the class moves defRect as the mouse goes.
    XorOutline(window, t, active);
    // From here on bounds holds the outline that is on the screen and defRect the one wanted; a
    // difference between them starts a redraw.
    t->image.bounds = t->image.defRect;

    auto* leave = ProcedureOf<TrackLeaveProc>(t->leaveProc);
    auto* drop = ProcedureOf<TrackDropProc>(t->dropProc);
    bool left = false;
    Point mouse = LocalPoint(window, t->anchor);
    for (;;) {
        if (!EqualLargeRect(&t->image.bounds, &t->image.defRect)) {
            // The drawing uses defRect, so the old rectangle is put there for the erasing pass and
            // the new one is put back. With an old left of 100 and a new one of 110, the first
            // drawing clears the outline at 100 and the second shows it at 110.
            const LargeRectRec now = t->image.defRect;
            t->image.defRect = t->image.bounds;
            XorOutline(window, t, active);   // takes the old outline away
            t->image.defRect = now;
            XorOutline(window, t, active);
            ResizeTracker(window, t);
            t->anchor = t->current;
            t->image.bounds = t->image.defRect;
            if (left) {
                if (!drop || drop(window, t, mouse, 1)) {
                    // The new outline was drawn a moment ago and has to come off before tracking
                    // ends.
                    XorOutline(window, t, active);
                    return EndTableTracking(window, t, 0);
                }
                left = false;
            }
            ForceUpdate(window);
        }
        // A release waiting in the queue ends the drag, as does a button not down at all (a click handed in
        // by a script has no release of its own).
        if (!StillDown())
            break;
        ResetPen(window);
        mouse = ReadMouse(window);
        LocalToLarge(window, mouse, &t->current);
        // The class turns current into a new defRect; the comparison at the top of the loop
        // notices the change.
        QVSendMessage(t->image.classProc, kMsgSize, window, t);
        if (leave && leave(window, mouse))
            left = true;
    }
    // The outline goes, and the class marks what the window redraws to show the result.
    XorOutline(window, t, active);
    SetPort(GetWindowPort(window));
    QVSendMessage(t->image.classProc, kMsgInvalidate, window, &t->image);
    return EndTableTracking(window, t, EqualLargePoint(&t->current, &t->startPoint) ? 0 : 1);
}
