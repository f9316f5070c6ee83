// Depth.cpp - the depth dialog of flat charts: depth on or off and how far the series' depth pieces reach,
// typed, stepped or set by dragging the front face of a box on a live diagram.
#include "chartdialogs/threed/Options3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartScripts.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/types2d/ChartTypePredicates.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/TypeOptionDialogs.h"
#include "chartdialogs/types/TypeOptions.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "toolbox/appearance/Appearance.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int16_t kShow = 3, kDepthBox = 4, kVertical = 6, kHorizontal = 7, kDiagram = 9, kAvailable = 10;
constexpr int16_t kTitleIndex = 17;
// Depths run from -250 to 250 points, but the picture moves its face by at most 25 pixels either
// way, one per point. A depth of 100 is thus kept as 100 and drawn as 25. The arrows step by 2.
constexpr int16_t kDepthLimit = 250, kPictureLimit = 25, kStep = 2;

DocWindow stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
RgnHandle stc_depthFaceRgn = nullptr;
// Holds the clip while the diagram is drawn. It is made once, used again for each drawing and
// freed when the dialog is disposed of.
RgnHandle stc_theOldClip = nullptr;
// The dialog being dragged in; the drag's action routine takes no arguments and has to find it
// here.
DialogDataHandle stc_theDialogSpec;
// The depths the drag last put into the counters, so that repeated calls with the pointer at rest
// do nothing.
int16_t stc_previousVerticalDepth = 0, stc_previousHorizontalDepth = 0;

// The drag in progress: where the pointer went down and the face then (both global), the frame it is
// pinned to, and the face as it now stands (dialog-local) for the drawing.
bool stc_dragging = false;
Point stc_dragStart{};
Rect stc_dragStartFace{}, stc_dragLimit{}, stc_dragFace{};

// A counter as a whole number: 3.7 gives 3 and -3.7 gives -3. A missing counter or a value that is
// not finite gives 0. The clamp comes before the cast, since converting a double beyond the range
// of int16_t is undefined.
int16_t CounterNow(DialogDataHandle dialog, int16_t item)
{
    const CounterHandle counter = CounterOf(dialog, item);
    if (!counter)
        return 0;
    const double v = (**counter).value;
    return std::isfinite(v) ? int16_t(std::clamp(std::trunc(v), -32768.0, 32767.0)) : int16_t(0);
}

// For values set by code instead of typing. The edited mark matters: without it SaveDepthDialog
// would keep the stored offset and drop the new value.
void SetDepthCounter(DialogDataHandle dialog, int16_t item, int16_t value)
{
    const double v = value;
    SetCounterValue(dialog, item, &v);
    MarkCounterEdited(dialog, item);
    (**dialog).changed = 1;
}

// Only marks the area as needing an update; the picture itself is made by DrawDepthDiagram when
// the update is handled.
void RedrawDiagram(DialogDataHandle dialog)
{
    const DialogItemRec* item = DialogItem(dialog, kDiagram);
    if (!item || !(**dialog).window)
        return;
    Rect r = item->rect;
    InvalWindowRect((**dialog).window, &r);
}

// The last line returns to the first corner and closes the figure.
void FrameQuad(Point a, Point b, Point c, Point d)
{
    MoveTo(a.h, a.v);
    LineTo(b.h, b.v);
    LineTo(c.h, c.v);
    LineTo(d.h, d.v);
    LineTo(a.h, a.v);
}

// The box from its base to its face: the four sides joining their edges, the face's outline, the face
// filled black.
void DrawBox(const Rect& base, const Rect& face)
{
    PenNormal();
    // A Point holds v before h, so each corner is written as top or bottom first, then left or
    // right.
    const Point bTL{base.top, base.left}, bTR{base.top, base.right}, bBL{base.bottom, base.left},
        bBR{base.bottom, base.right};
    const Point fTL{face.top, face.left}, fTR{face.top, face.right}, fBL{face.bottom, face.left},
        fBR{face.bottom, face.right};
    // The sides come before the face, so the black fill covers whatever part of them lies behind
    // it. With both depths 0 the face lies exactly on the base and the sides shrink to lines.
    FrameQuad(bTR, fTR, fBR, bBR);   // right edges
    FrameQuad(bTL, fTL, fBL, bBL);   // left edges
    FrameQuad(bTL, fTL, fTR, bTR);   // top edges
    FrameQuad(bBL, fBL, fBR, bBR);   // bottom edges
    FrameRect(&face);
    Pattern black{};
    GetQDGlobalsBlack(&black);
    FillRect(&face, &black);
}

// The box follows the counters: it is on as soon as either depth differs from 0, so 0 vertical and
// 3 horizontal count as depth.
void SetBoxFromCounters(DialogDataHandle dialog)
{
    const bool on = CounterNow(dialog, kVertical) != 0 || CounterNow(dialog, kHorizontal) != 0;
    SetItemValue(dialog, kDepthBox, on ? 1 : 0);
    EnableDisableCheckBox(dialog, kDepthBox, on ? 1 : 0);
}

// Show uses the window kept by DepthDialog and stores through SaveDepthDialog.
int16_t DepthShowButtonClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    return OptionShowClick(dialog, item, click, stc_currentChartWindow, &stc_shownStatus, SaveDepthDialog, 0);
}

// With depth off the counter shows 0 whatever offset is stored; with it on, a stored 1280 shows as
// 5.
void InitDepthAmount(DialogDataHandle dialog, int16_t item, int32_t stored, bool on)
{
    // Division toward zero: a stored -300 shows as -1 point.
    InitCounterItem(dialog, item, on ? double(stored / 256) : 0.0, -kDepthLimit, kDepthLimit, kStep);
    // The step routine can be attached only once InitCounterItem has run and the item has its
    // counter.
    if (const CounterHandle counter = CounterOf(dialog, item))
        (**counter).stepProc = ProcedureID(IncrementDepthAmount);
}

// 1 when the series of a flat chart overlap or its lines are filled, so that it can show no depth.
int16_t DepthUnavailable(int16_t* failed)
{
    *failed = 0;
    const int16_t type = theChartType;
    // For bars and columns the gap decides: below 0 they overlap and there is no room for depth,
    // while a gap of exactly 0 still allows it.
    if (type == kChartTypeBar || type == kChartTypeColumn) {
        BarPlacementRec placement{};
        // A failed read also returns 0, the answer for available, so the caller has to look at
        // failed as well.
        if (GetFormat(kPartBarPlacement72, 0, 0, &placement, sizeof placement) > 0) {
            *failed = 1;
            return 0;
        }
        return placement.barGap < 0 ? 1 : 0;
    }
    if (type == kChartTypeLine || type == kChartTypeStep || ItIsAQCChart(type)) {
        uint32_t own = 0, overlay = 0;
        if (GetFormat(kPartLineOptions, 0, 0, &own, sizeof own) > 0 ||
            GetFormat(kPartOverlayLineOptions, 0, 0, &overlay, sizeof overlay) > 0) {
            *failed = 1;
            return 0;
        }
        // Bit 0x1 in either the chart's own lines or the overlay's is enough to rule depth out.
        return ((own | overlay) & 0x1) ? 1 : 0;
    }
    return 0;
}

}  // namespace

// Places the base in the middle third of the frame and the face at an offset from it, up and left
// for positive depths. A square of 0 to 110 gives a frame of 10 to 100 and a base of 40 to 70;
// with h at 5 the face runs from 35 to 65. Drawing, hit testing and dragging all call this, so
// they agree on where the face is.
DepthLayout DepthDiagramLayout(const Rect& r, int16_t v, int16_t h)
{
    DepthLayout out{};
    out.frame = r;
    InsetRect(&out.frame, 10, 10);
    const int16_t w3 = int16_t((out.frame.right - out.frame.left) / 3);
    const int16_t h3 = int16_t((out.frame.bottom - out.frame.top) / 3);
    // Weighting the near edge twice gives the point one third of the way across: (2 * 10 + 100) /
    // 3 is 40.
    out.base.left = int16_t((2 * out.frame.left + out.frame.right) / 3);
    out.base.top = int16_t((2 * out.frame.top + out.frame.bottom) / 3);
    out.base.right = int16_t(out.base.left + w3);
    out.base.bottom = int16_t(out.base.top + h3);
    out.face.left = int16_t(out.base.left - h);
    out.face.top = int16_t(out.base.top - v);
    out.face.right = int16_t(out.face.left + w3);
    out.face.bottom = int16_t(out.face.top + h3);
    return out;
}

// Draws the well, the grey ground and the box from the counters, leaving the port's clip and theme
// state as it found them. Nothing is drawn if the area to update misses the diagram.
int16_t DrawDepthDiagram(DialogDataHandle dialog, int16_t item, const Rect* area)
{
    const DialogItemRec* diagram = DialogItem(dialog, item);
    if (!diagram)
        return 1;
    const Rect R = diagram->rect;
    Rect common{};
    if (area && !SectRect(&R, area, &common))
        return 1;
    if (!stc_theOldClip)
        stc_theOldClip = NewRgn();
    GetClip(stc_theOldClip);
    ClipRect(&R);
    // Clamped to the picture's limit, not the counters', so a large depth does not push the face
    // out of the frame.
    const int16_t v = std::clamp<int16_t>(CounterNow(dialog, kVertical), -kPictureLimit, kPictureLimit);
    const int16_t h = std::clamp<int16_t>(CounterNow(dialog, kHorizontal), -kPictureLimit, kPictureLimit);
    ThemeDrawingState saved = nullptr;
    // Saved before the well and the colours alter the port; the matching call below restores this
    // state and, with true, also frees it.
    GetThemeDrawingState(&saved);
    NormalizeThemeDrawingState();
    const bool active = diagram->control && IsControlActive(diagram->control);
    DrawThemeGenericWell(&R, active ? kThemeStateActive : kThemeStateInactive, true);
    DepthLayout layout = DepthDiagramLayout(R, v, h);
    if (stc_dragging)
        layout.face = stc_dragFace;   // the face where the pointer holds it, not clamped
    if (stc_depthFaceRgn)
        RectRgn(stc_depthFaceRgn, &layout.face);
    const RGBColor grey{kDiagramGrey, kDiagramGrey, kDiagramGrey};
    RGBBackColor(&grey);
    EraseRect(&layout.frame);
    // Narrowed to the frame because a dragged face may reach beyond it and would otherwise paint
    // over the well's border.
    ClipRect(&layout.frame);
    DrawBox(layout.base, layout.face);
    SetThemeDrawingState(saved, true);
    SetClip(stc_theOldClip);
    return 1;
}

// Called over and over by DragGrayRgn while the button is down. It turns the pointer's position
// into a face, the face into two depths, and passes these to the counters and the picture.
void DepthDragUpdate()
{
    const DialogDataHandle dialog = stc_theDialogSpec;
    const DialogItemRec* diagram = DialogItem(dialog, kDiagram);
    if (!stc_dragging || !diagram)
        return;
    Point now{};
    GetGlobalMouse(&now);
    // The right and bottom edges of a rectangle lie outside it, hence the 1 taken off to keep the
    // pointer within.
    now.h = std::clamp(now.h, stc_dragLimit.left, int16_t(stc_dragLimit.right - 1));
    now.v = std::clamp(now.v, stc_dragLimit.top, int16_t(stc_dragLimit.bottom - 1));
    // The starting face is in dialog coordinates, and the shift is a difference between two global
    // points, so the moved face stays in dialog coordinates.
    Rect face = stc_dragStartFace;
    OffsetRect(&face, int16_t(now.h - stc_dragStart.h), int16_t(now.v - stc_dragStart.v));
    // Zero depths are passed because only the base is wanted. The depth is the distance from base
    // to face: a base at 40 and a face dragged to 28 give 12.
    const DepthLayout layout = DepthDiagramLayout(diagram->rect, 0, 0);
    const int16_t h = std::clamp<int16_t>(int16_t(layout.base.left - face.left), -kDepthLimit, kDepthLimit);
    const int16_t v = std::clamp<int16_t>(int16_t(layout.base.top - face.top), -kDepthLimit, kDepthLimit);
    // Kept before the early return, so the stored face is current even if the depths are not new.
    stc_dragFace = face;
    if (h == stc_previousHorizontalDepth && v == stc_previousVerticalDepth)
        return;
    stc_previousHorizontalDepth = h;
    stc_previousVerticalDepth = v;
    SetDepthCounter(dialog, kHorizontal, h);
    SetDepthCounter(dialog, kVertical, v);
    RedrawDiagram(dialog);
}

// Starts only on the face; a click elsewhere in the diagram is used up without effect.
// DepthDragUpdate changes the counters during the drag, and what follows the drag only settles the
// outcome.
int16_t DragDepth(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    DialogItemRec* diagram = DialogItem(dialog, item);
    if (!diagram || (diagram->flags & kItemFlagHidden))
        return 0;
    // The same clamping as in DrawDepthDiagram, so the click is tested against the face as the
    // user sees it.
    const DepthLayout layout = DepthDiagramLayout(diagram->rect,
        std::clamp<int16_t>(CounterNow(dialog, kVertical), -kPictureLimit, kPictureLimit),
        std::clamp<int16_t>(CounterNow(dialog, kHorizontal), -kPictureLimit, kPictureLimit));
    if (!PtInRect(click->where, &layout.face))
        return 1;
    Rect content{};
    // The top left corner of the content in global coordinates; adding it turns dialog positions
    // into the global ones the drag works in.
    GetWindowBounds((**dialog).window, kWindowContentRgn, &content);
    stc_theDialogSpec = dialog;
    stc_dragStart = Point{int16_t(click->where.v + content.top), int16_t(click->where.h + content.left)};
    stc_dragStartFace = stc_dragFace = layout.face;
    stc_dragLimit = layout.frame;
    OffsetRect(&stc_dragLimit, content.left, content.top);
    // The true counter values, not the clamped ones of the picture, so that an abandoned drag can
    // restore a depth of 100 exactly.
    const int16_t startV = CounterNow(dialog, kVertical), startH = CounterNow(dialog, kHorizontal);
    stc_previousVerticalDepth = startV;
    stc_previousHorizontalDepth = startH;
    // While this is set the drawing takes the face from stc_dragFace, and DepthDragUpdate is
    // allowed to act.
    stc_dragging = true;
    RgnHandle region = NewRgn();
    Rect start = layout.face;
    OffsetRect(&start, content.left, content.top);
    RectRgn(region, &start);
    // The same rectangle serves as limit and slop, so letting go anywhere outside the frame yields
    // 0x8000 in both halves of the result. Any other result needs no handling, as the counters
    // already hold the depths.
    const int32_t moved = DragGrayRgn(region, stc_dragStart, &stc_dragLimit, &stc_dragLimit, noConstraint,
                                      DepthDragUpdate);
    DisposeRgn(region);
    // Cleared before the final redraw, so that the face is again placed from the counters.
    stc_dragging = false;
    if (moved == int32_t(0x80008000u)) {
        // Released outside the frame: the depth the face had before the drag.
        if (CounterNow(dialog, kVertical) != startV || CounterNow(dialog, kHorizontal) != startH) {
            SetDepthCounter(dialog, kVertical, startV);
            SetDepthCounter(dialog, kHorizontal, startH);
        }
    }
    RedrawDiagram(dialog);
    // The drag leaves the check box alone, so it is brought into line here.
    SetBoxFromCounters(dialog);
    return 1;
}

// Turning the box on gives both directions 5 points, and turning it off sets both to 0, whatever
// the counters held before. A click that GenericButtonClick does not complete changes nothing.
int16_t AddDepthClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(dialog, item, click))
        return 1;
    const bool on = ItemValueOf(dialog, item) != 0;
    SetDepthCounter(dialog, kVertical, on ? 5 : 0);
    SetDepthCounter(dialog, kHorizontal, on ? 5 : 0);
    RedrawDiagram(dialog);
    EnableDisableCheckBox(dialog, kDepthBox, on ? 1 : 0);
    return 1;
}

// Follows the typing: text that is not yet a number leaves the counter as it was, and 300 counts
// as 250. The box is set only when its state really changes.
int16_t DepthAmountTextAdjust(DialogDataHandle dialog, int16_t item)
{
    double typed = 0;
    if (!TypedNumber(dialog, item, &typed))
        return 0;
    if (const CounterHandle counter = CounterOf(dialog, item))
        (**counter).value = std::clamp(typed, double(-kDepthLimit), double(kDepthLimit));
    RedrawDiagram(dialog);
    const bool on = CounterNow(dialog, kVertical) != 0 || CounterNow(dialog, kHorizontal) != 0;
    if ((ItemValueOf(dialog, kDepthBox) != 0) != on)
        SetItemValue(dialog, kDepthBox, on ? 1 : 0);
    return 0;
}

// Drops any fraction before stepping, so 3.5 goes up to 5, and stops at the limits: 249 goes up to
// 250. Any direction not above 0 steps down.
int16_t IncrementDepthAmount(DialogDataHandle dialog, int16_t item, int16_t direction)
{
    const CounterHandle counter = CounterOf(dialog, item);
    if (!counter)
        return 0;
    const double v = std::trunc((**counter).value) + (direction > 0 ? kStep : -kStep);
    (**counter).value = std::clamp(v, double(-kDepthLimit), double(kDepthLimit));
    RedrawDiagram(dialog);
    return 1;
}

int16_t InitDepthDialog(DialogDataHandle dialog)
{
    DialogItem(dialog, kShow)->clickProc = ProcedureID(DepthShowButtonClick);
    DialogItem(dialog, kDepthBox)->clickProc = ProcedureID(AddDepthClick);
    DialogItem(dialog, kDiagram)->drawProc = ProcedureID(DrawDepthDiagram);
    DialogItem(dialog, kDiagram)->clickProc = ProcedureID(DragDepth);
    for (int16_t n : {kVertical, kHorizontal})
        DialogItem(dialog, n)->keyProc = ProcedureID(DepthAmountTextAdjust);
    int16_t failed = 0;
    if (DepthUnavailable(&failed)) {
        EnableDisableCheckBox(dialog, kDepthBox, 0);
        SetItemFlagEX(dialog, kAvailable, kItemFlagHidden | kItemFlagDisabled, 2);
    }
    // Tested apart from the result above, because a failed read reports depth as available.
    if (failed)
        return 0;
    DepthRec depth{};
    if (GetFormat(kPartDepth, 0, 0, &depth, sizeof depth) > 0)
        return 0;
    // The flag, not the stored offsets, decides whether depth is on, and it also governs what the
    // two counters show.
    const bool on = GenericCheckboxInit(dialog, kDepthBox, int32_t(theGeneral.flags), kGeneralFlagDepth) != 0;
    InitDepthAmount(dialog, kVertical, depth.v, on);
    InitDepthAmount(dialog, kHorizontal, depth.h, on);
    if (!stc_depthFaceRgn)
        stc_depthFaceRgn = NewRgn();
    if (!stc_theOldClip)
        stc_theOldClip = NewRgn();
    EnableDisableCheckBox(dialog, kDepthBox, on ? 1 : 0);
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShow, kItemFlagHidden, 2);
    return 1;
}

// Writes up to three things in order: the depth part, the flag in the general part, and the
// drawing order that depends on the flag. The later ones are touched only if the box changed the
// flag.
int16_t SaveDepthDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    gl_transferItem = 1;
    if (item != 1 && item != kShow) {
        RestoreOldChartFormat(snapshot, stc_shownStatus);
        return 1;
    }
    if (!CheckAllCounters(dialog))
        return 0;
    DepthRec depth{};
    const OSErr read = GetFormat(kPartDepth, 0, 0, &depth, sizeof depth);
    if (read > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    const bool own = read == 0;   // below 0 the chart holds no depth part yet: the default was given
    const bool on = ItemValueOf(dialog, kDepthBox) != 0;
    // A counter the user left alone keeps the stored offset whole.
    auto offset = [&](int16_t n, int32_t stored) {
        // The counter shows whole points only: a stored -300 appears as -1, which would go back as
        // -256.
        if (!CounterEdited(dialog, n))
            return stored;
        double value = 0;
        GetCounterValue(dialog, n, &value);
        return int32_t(std::trunc(value * 256));
    };
    DepthRec edited{offset(kVertical, depth.v), offset(kHorizontal, depth.h)};
    // A chart without a depth part gets one only when depth is on and at least one offset is not
    // 0; an existing part is always brought up to date.
    const bool write = own || (on && (edited.v != 0 || edited.h != 0));
    if (write && SetFormatIfChanged(kPartDepth, 0, 0, &edited, sizeof edited) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    // Without a depth part of its own, turning depth off still turns it off.
    uint32_t flags = theGeneral.flags;
    if (FlagFromBox(dialog, kDepthBox, &flags, kGeneralFlagDepth)) {
        const GeneralRec before = theGeneral;
        theGeneral.flags = flags;
        // The tests stop at the first failure. The general part goes first, then, only with depth
        // on, the grids are placed behind the data, and area charts also have their script item
        // saved.
        const bool failedWrite =
            SetFormatIfChanged(kPartGeneral, 0, 0, &theGeneral, sizeof theGeneral) > 0 ||
            ((flags & kGeneralFlagDepth) &&
             SetScriptItemBehindData(Handle(), theChartType, 0, kScriptOpGrids) > 1) ||
            (theChartType == kChartTypeArea &&
             SaveScriptItem(flags, kGeneralFlagDepth, theChartType, 0, Handle(), kScriptOpMoveToLast) > 0);
        // The global is put back by hand. The depth part may already be written, so StoreFailed
        // receives the snapshot.
        if (failedWrite) {
            theGeneral = before;
            return StoreFailed(snapshot, stc_shownStatus);
        }
    }
    if (stc_shownStatus && (**dialog).changed == 0)
        stc_shownStatus = 0;
    return 1;
}

void DisposeDepthDialog(DialogDataHandle dialog)
{
    // Setting each handle back to null lets the next opening make new regions and prevents a
    // second disposal.
    for (RgnHandle* r : {&stc_depthFaceRgn, &stc_theOldClip}) {
        if (*r)
            DisposeRgn(*r);
        *r = nullptr;
    }
    if (const DialogItemRec* diagram = DialogItem(dialog, kDiagram); diagram && diagram->control)
        SetControlReference(diagram->control, 0);
}

// Clears the change and shown marks left by an earlier run, and sets both window variables before
// any click routine can read them.
int16_t DepthDialog(int16_t level, DocWindow window)
{
    gl_thingsHaveChanged = 0;
    stc_shownStatus = 0;
    stc_currentChartWindow = window;
    gl_currentChartWindow = window;
    return RunOptionDialog(InitDepthDialog, SaveDepthDialog, DisposeDepthDialog, kDepthDialog, level, window,
                           kTitleIndex, &stc_shownStatus);
}
