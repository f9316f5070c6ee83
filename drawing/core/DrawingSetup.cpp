// DrawingSetup.cpp - update set-up and clean-up, and invalidation in large coordinates.
#include "drawing/core/DrawingSetup.h"

#include "core/DocList.h"
#include "document/notebook/Notebook.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/color/ColorEntries.h"
#include "framework/WindowState.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>

// Prepares a window's port for drawing an update and collects the areas that need one.
// SetupDrawing fills these globals for the drawing code, and CleanupDrawing has to follow it to
// open the clip again and dispose of the region. InvalLRect works on its own: it adds an area to
// the window state's pending rectangle and invalidates the part on screen. While printing,
// SetupDrawing only records the window and leaves the port alone.
DocWindow whatWindow = 0;
Rect updateRect{};
LargeRectRec LUpdateRect{};
RgnHandle gUpdateRgn = nullptr;

namespace {

// Makes the window's port current; false when the window has none.
bool UseWindowPort(DocWindow window)
{
    CGrafPtr port = GetWindowPort(window);
    if (!port)
        return false;
    SetPort(port);
    return true;
}

// The bounds of the port's visible region, or false when the region cannot be had.
bool VisibleBounds(CGrafPtr port, Rect* bounds, RgnHandle* keep)
{
    RgnHandle vis = NewRgn();
    if (!vis)
        return false;
    GetPortVisibleRegion(port, vis);
    GetRegionBounds(vis, bounds);
    // With keep, the region passes to the caller, who must dispose of it; otherwise it is gone on
    // return.
    if (keep)
        *keep = vis;
    else
        DisposeRgn(vis);
    return true;
}

// True unless the window shows a sheet that matches the notebook's remembered sheet (the front sheet
// recorded while a chart is built) in neither id nor kind. A window of no notebook shows it.
bool ShowsRememberedSheet(DocWindow window)
{
    Handle notebook = GetNoteBookForQVWindow(window);
    if (!IsValidHdl(notebook) || GetHandleSize(notebook) < Size(sizeof(NoteBookRec)))
        return true;
    // Taken as a value, so it stays good even if the notebook handle moves during the next call.
    const SheetRef remembered = reinterpret_cast<NoteBookRec*>(*notebook)->chartState;
    SheetRef front;
    GetFrontSheet(window, &front);
    return front.id == remembered.id || front.kind == remembered.kind;
}

}  // namespace

void ZeroOrigin(DocWindow window)
{
    if (UseWindowPort(window))
        SetOrigin(0, 0);
}

void AdjustOrigin(DocWindow window, const Rect* clip)
{
    if (!UseWindowPort(window))
        return;
    // The origin comes first because ClipRect reads its rectangle in the port's local coordinates.
    SetOrigin(0, 0);
    if (clip)
        ClipRect(clip);
}

int16_t SetupDrawing(DocWindow window, int16_t shift)
{
    whatWindow = window;
    if (IAmPrinting)
        return 1;
    WStateHandle state = GetWindowState(window);
    CGrafPtr port = GetWindowPort(window);
    if (!state || !port)
        return 1;
    SetPort(port);
    WStateRec s = **state;
    Rect r = s.activeRect;
    // The shift takes in the label strips above and left of the active area: top 40 with
    // labelHeight 15 starts at 25.
    if (shift) {
        r.top = static_cast<int16_t>(r.top - s.labelHeight);
        r.left = static_cast<int16_t>(r.left - s.labelWidth);
    }
    RgnHandle vis = nullptr;
    Rect visBounds{};
    if (VisibleBounds(port, &visBounds, &vis)) {
        SectRect(&visBounds, &r, &updateRect);
        // A rectangular visible region is its bounds, already in updateRect; only another shape is kept.
        if (IsRegionRectangular(vis)) {
            DisposeRgn(vis);
            vis = nullptr;
        }
        // The global owns its region, so the earlier one goes before the new one takes its place.
        if (gUpdateRgn)
            DisposeRgn(gUpdateRgn);
        gUpdateRgn = vis;
    }
    RectToLargeRect(window, &updateRect, &LUpdateRect);
    if (!(s.flags & kWindowNoSlop))
        InsetLRect(&LUpdateRect, -kLargeSlop5, -kLargeSlop5);
    SetOrigin(0, 0);
    ClipRect(&updateRect);
    if (IsQuartzAvailable() && s.quartzContext) {
        // On the Quartz path the kept region is cut down to updateRect too, since it still has the
        // extent of the whole visible region.
        if (gUpdateRgn) {
            RgnHandle rect = NewRgn();
            if (rect) {
                RectRgn(rect, &updateRect);
                SectRgn(gUpdateRgn, rect, gUpdateRgn);
                DisposeRgn(rect);
            }
        }
        SyncCGContextOriginWithPort(s.quartzContext, s.quartzPort ? s.quartzPort : port);
    }
    return 1;
}

void CleanupDrawing()
{
    StandardGraphics(nullptr);
    if (IAmPrinting)
        return;
    SetOrigin(0, 0);
    ClipRect(&wideOpen);
    if (gUpdateRgn)
        DisposeRgn(gUpdateRgn);
    gUpdateRgn = nullptr;
}

void InvalLRect(DocWindow window, const LargeRectRec* r)
{
    WStateHandle state = GetWindowState(window);
    CGrafPtr port = GetWindowPort(window);
    if (!state || !port)
        return;
    Rect visBounds;
    if (!VisibleBounds(port, &visBounds, nullptr))
        return;
    // With nothing pending the old rectangle is stale and is replaced; otherwise it grows. This
    // comes before the visibility tests, so an area scrolled out of view is recorded as well.
    if ((*state)->invalPending == 0) {
        (*state)->invalRect = *r;
        (*state)->invalPending = 1;
    } else {
        UnionLRect(r, &(*state)->invalRect);
    }
    if (window == GetCurrentDocumentWindow() && !ShowsRememberedSheet(window))
        return;
    LargeRectRec visLarge;
    RectToLargeRect(window, &visBounds, &visLarge);
    LargeRectRec overlap;
    if (!SectLRect(&visLarge, r, &overlap))
        return;
    WStateRec s = **state;
    if (!(s.flags & kWindowNoSlop)) {
        // Three pixels converted to large coordinates, so the margin on screen does not depend on
        // the zoom.
        int32_t slop = QDtoLCS(window, 3);
        InsetLRect(&overlap, -slop, -slop);
    }
    Rect local;
    LargeRectToRect(window, &overlap, &local);
    // The slop may reach into the insets and label strips; raising top and left keeps those from
    // being redrawn. With topInset 20 and labelHeight 15, a top of 30 becomes 35.
    int16_t minV = static_cast<int16_t>(s.topInset + s.labelHeight);
    int16_t minH = static_cast<int16_t>(s.leftInset + s.labelWidth);
    local.top = std::max(local.top, minV);
    local.left = std::max(local.left, minH);
    Rect clipped;
    SectRect(&local, &s.activeRect, &clipped);
    InvalWindowRect(window, &clipped);
}

void InvalXRect(DocWindow window, const LargeRectRec* r)
{
    if (!window)
        return;
    // Grown in a copy, so the caller's rectangle stays as it was.
    LargeRectRec grown = *r;
    InsetLRect(&grown, -kLargeSlop37, -kLargeSlop37);
    InvalLRect(window, &grown);
}
