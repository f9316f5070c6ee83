// BarPlacement.cpp - the bar placement dialog: the gap between the bars of neighbouring series and the gap
// between categories, typed, stepped or dragged on a live diagram of one category slot whose bar sides
// come from the layout the bar builder uses (GetBoxSides).
#include "chartdialogs/types/TypeOptions.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/types2d/Boxes.h"
#include "chart/types2d/ChartTypePredicates.h"
#include "chart/types2d/Overlay.h"
#include "chartdialogs/AxisControls.h"
#include "chartdialogs/OptionControls.h"
#include "core/DateScan.h"
#include "drawing/core/graphics/Patterns.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/TextItems.h"
#include "toolbox/appearance/Appearance.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int16_t kShow = 3, kDiagram = 5, kCategoryGap = 6, kCategoryBorder = 7, kSeriesGap = 8;
constexpr int16_t kSeriesBorder = 9, kLineNote = 10;
constexpr int16_t kGapMaximum = 1000;
// The values index stc_draggers, stc_previous and the rectangles built during layout, so their
// order and count must match those arrays of four.
enum Dragger { kLeftCategory, kRightCategory, kLeftSeries, kRightSeries };

// 4 means "read the stored record". Other values take the gaps from GetBarPlacementDefaults, which
// is passed 1 for a flag of 2 and 0 otherwise.
int16_t stc_defaultFlag = 4;
int16_t stc_isOverlay = 0;
// Chosen during setup from the overlay flag and used again on saving, so both work on the same
// record.
int16_t stc_formatId = kPartBarPlacement72;
int16_t stc_theNumSeries = 1;
int16_t stc_hasDepth = 0;
int16_t stc_shownStatus = 0;   // the dialog offers no Show

// Owned by the open dialog: created during setup, disposed and set to null when it closes. The
// layout skips null entries.
RgnHandle stc_draggers[4] = {};
// Handle rectangles from the latest layout, in the dialog window's coordinates. Drawing, hit tests
// and dragging all depend on them.
Rect stc_previous[4] = {};
// Bar width and category gap in pixels from the latest layout. A drag adds its movement to these,
// so they must be refreshed after each step.
int16_t stc_thePreviousSeriesWidth = 0;
int16_t stc_thePreviousCategoryWidth = 0;
Rect stc_categoryLimitRectLeft{}, stc_categoryLimitRectRight{}, stc_seriesLimitRectLeft{}, stc_seriesLimitRectRight{};
// The drag callback takes no arguments, so it finds its dialog here.
DialogDataHandle stc_theDialogSpec;

// The drag in progress: which dragger, where the pointer went down (global) and the dragger's rectangle then.
int stc_dragging = -1;
Point stc_dragStart{};
Rect stc_dragStartRect{};
Rect stc_dragLimitGlobal{};

bool LineLike(int16_t type)
{
    return type == kChartTypeLine || type == kChartTypeStep || (type >= kChartTypeQCVariable && type <= kChartTypeQCUC);
}

// A counter's value as it stands, typed or stepped (the diagram draws it before any check).
int16_t CounterNow(DialogDataHandle dialog, int16_t item)
{
    // A missing counter or a value that is not finite counts as 0. Others are truncated and
    // limited to 16 bits first, because converting a double that doesn't fit is undefined.
    const CounterHandle counter = CounterOf(dialog, item);
    if (!counter)
        return 0;
    const double v = (**counter).value;
    return std::isfinite(v) ? int16_t(std::clamp(std::trunc(v), -32768.0, 32767.0)) : int16_t(0);
}

// Gaps are percentages of the bar width, so -100 lays neighbouring series exactly on top of each
// other. A category gap cannot go below 0.
int16_t GapLow(int16_t item) { return item == kSeriesGap ? int16_t(-100) : int16_t(0); }

using BarDrawer = void (*)(int16_t s, int16_t bL, int16_t bR, const Rect& R, int16_t* t, int16_t* b);

// The frame all four diagrams share, the draggers and limits of the last drawing, and each bar by draw.
// Without a port to draw in (draw null) only the layout is computed.
void LayoutAndDraw(DialogDataHandle dialog, const Rect& R, bool candleStep, BarDrawer draw)
{
    // For a rectangle from (0,0) to 200 wide and 110 high, the base line is at 100, the end ticks
    // start at 90, h is 100, mid is 60, and the slot runs from 5 to 194.
    const int16_t y0 = int16_t(R.bottom - 10), yTop = int16_t(R.bottom - 20);
    const int16_t h = int16_t(R.bottom - R.top - 10);
    const int16_t mid = int16_t(R.bottom - h / 2);
    const int16_t L = int16_t(R.left + 5), Rt = int16_t(R.right - 6);
    if (draw) {
        MoveTo(L, y0);
        LineTo(Rt, y0);
        MoveTo(L, int16_t(R.bottom - 1));
        LineTo(L, yTop);
        MoveTo(Rt, int16_t(R.bottom - 1));
        LineTo(Rt, yTop);
    }
    const int16_t c = CounterNow(dialog, kCategoryGap), g = CounterNow(dialog, kSeriesGap);
    // m is the bar that carries the series handles: 1 of 1, 2 of 2, 2 of 3, 3 of 4. It lies
    // between 1 and n, so the loop meets it exactly once.
    const int16_t n = stc_theNumSeries, m = int16_t(n / 2 + 1);
    Rect rects[4] = {};
    int16_t middle = 0;
    int16_t t = R.top, b = y0, step = candleStep ? 5 : 10;
    // Runs from the last series down. The left category handle copies its height from the right
    // one, and the left series limit needs the middle bar's centre, so s == n and s == m must be
    // handled no later than s == 1. With one series all three happen in the same pass, in that
    // order.
    for (int16_t s = n; s >= 1; --s) {
        if (candleStep) {
            t = int16_t(t + step);
            b = int16_t(b - step);
            // Heights compared with heights: the box swings between half and the whole height.
            if (b - t < h / 2 || b - t > h) {
                // The step is reversed, then applied twice: once to undo the move that went too
                // far and once to go back. With h at 100, a box from 25 to 75 would shrink to 30
                // to 70, under half the height, and becomes 20 to 80.
                step = int16_t(-step);
                t = int16_t(t + 2 * step);
                b = int16_t(b - 2 * step);
            }
        } else {
            t = int16_t(t + step);
            if (t > mid || t < R.top) {
                // The same turn for bar tops: with mid at 60 the tops run 10, 20 up to 60, then 70
                // is too low and becomes 50.
                step = int16_t(-step);
                t = int16_t(t + 2 * step);
            }
        }
        BoxSidesRec sides{};
        sides.position = s;
        sides.barGap = g;
        sides.categoryGap = c;
        sides.slotStart = L;
        sides.slotEnd = Rt;
        GetBoxSides(&sides);
        const int16_t bL = int16_t(sides.barStart), bR = int16_t(sides.barEnd);
        // The category gap is a percentage of one bar's width: a bar of 40 pixels and a gap of 50
        // give 20. The last pass, series 1, leaves the values that a drag starts from.
        stc_thePreviousCategoryWidth = int16_t(int32_t(bR - bL) * c / 100);
        stc_thePreviousSeriesWidth = int16_t(bR - bL);
        if (s == n) {
            // Each handle is ten pixels wide, centred on the bar edge it moves.
            rects[kRightCategory] = Rect{int16_t(yTop + 5), int16_t(bR - 5), int16_t(R.bottom - 5), int16_t(bR + 5)};
            stc_seriesLimitRectRight.right = int16_t(bR + 15);
        }
        if (s == m) {
            const int16_t top = int16_t(R.top + h / 2), bottom = int16_t(R.top + h / 2 + 10);
            rects[kLeftSeries] = Rect{top, int16_t(bL - 5), bottom, int16_t(bL + 5)};
            rects[kRightSeries] = Rect{top, int16_t(bR - 5), bottom, int16_t(bR + 5)};
            stc_seriesLimitRectLeft.top = stc_seriesLimitRectRight.top = top;
            stc_seriesLimitRectLeft.bottom = stc_seriesLimitRectRight.bottom = bottom;
            middle = int16_t((bL + bR) / 2);
        }
        if (s == 1) {
            rects[kLeftCategory] = Rect{rects[kRightCategory].top, int16_t(bL - 5), rects[kRightCategory].bottom,
                                        int16_t(bL + 5)};
            stc_seriesLimitRectLeft.left = int16_t(bL - 15);
            stc_seriesLimitRectRight.left = stc_seriesLimitRectLeft.right = middle;
        }
        if (draw)
            draw(s, bL, bR, R, &t, &b);
    }
    // Each category handle is confined to its own half of the diagram, plus ten pixels outside, so
    // the two cannot be dragged past each other.
    const int16_t centre = int16_t((R.left + R.right) / 2);
    stc_categoryLimitRectRight = Rect{rects[kLeftCategory].top, centre, rects[kLeftCategory].bottom,
                                      int16_t(R.right + 10)};
    stc_categoryLimitRectLeft = Rect{rects[kLeftCategory].top, int16_t(R.left - 10), rects[kLeftCategory].bottom,
                                     centre};
    for (int k = 0; k < 4; ++k) {
        stc_previous[k] = rects[k];
        if (stc_draggers[k])
            RectRgn(stc_draggers[k], &rects[k]);
    }
    if (draw) {
        PaintRect(&rects[kLeftCategory]);
        PaintRect(&rects[kRightCategory]);
        // With one series there is no neighbour and so no series gap; its handles are computed but
        // not drawn, and BarPlacementDiagramClick ignores them too.
        if (n > 1) {
            PaintRect(&rects[kLeftSeries]);
            PaintRect(&rects[kRightSeries]);
        }
        PenNormal();
    }
}

// The diagram's layout from the counters as they stand.
void Relayout(DialogDataHandle dialog)
{
    // Passing false for the candle step is right for every diagram: it affects only bar heights,
    // which are used when drawing, while the handles depend on the gaps alone.
    if (const DialogItemRec* item = DialogItem(dialog, kDiagram))
        LayoutAndDraw(dialog, item->rect, false, nullptr);
}

void RedrawDiagram(DialogDataHandle dialog)
{
    // The layout is renewed at once rather than at the next redraw, because DragOnFly measures its
    // next movement from these rectangles and may run again before the window is repainted.
    Relayout(dialog);
    const DialogItemRec* item = DialogItem(dialog, kDiagram);
    if (!item || !(**dialog).window)
        return;
    Rect r = item->rect;
    // Negative insets enlarge the area, so the well drawn around the diagram and handles that
    // reach outside it are repainted too.
    InsetRect(&r, -25, -10);
    InvalWindowRect((**dialog).window, &r);
}

int16_t DrawDiagram(DialogDataHandle dialog, int16_t item, const Rect* area, bool candleStep, BarDrawer draw)
{
    const DialogItemRec* diagram = DialogItem(dialog, item);
    if (!diagram)
        return 1;
    const Rect R = diagram->rect;
    Rect common{};
    // Without an area everything is drawn; with one, the diagram is skipped unless the two
    // overlap.
    if (area && !SectRect(&R, area, &common))
        return 1;
    ThemeDrawingState saved = nullptr;
    GetThemeDrawingState(&saved);
    NormalizeThemeDrawingState();
    Rect well = R;
    InsetRect(&well, -10, -10);
    const bool active = diagram->control && IsControlActive(diagram->control);
    DrawThemeGenericWell(&well, active ? kThemeStateActive : kThemeStateInactive, true);
    LayoutAndDraw(dialog, R, candleStep, draw);
    // Passing true restores the saved state and also releases it, so it must not be used again.
    SetThemeDrawingState(saved, true);
    return 1;
}

void FillBar(const Rect& r, int16_t s)
{
    Pattern pattern{};
    // Gives patterns 4 to 41, repeating every 38 series: series 1 gets 5, series 37 gets 41 and
    // series 38 gets 4.
    GetMyPat(int16_t(s % 38 + 4), &pattern);
    FillRect(&r, &pattern);
    FrameRect(&r);
}

void ColumnBar(int16_t s, int16_t bL, int16_t bR, const Rect& R, int16_t* t, int16_t*)
{
    // t is the bar's top, and each column stands on the base line ten pixels above the rectangle's
    // bottom.
    FillBar(Rect{*t, bL, int16_t(R.bottom - 10), bR}, s);
}

void StepBar(int16_t s, int16_t bL, int16_t bR, const Rect&, int16_t* t, int16_t*)
{
    FillBar(Rect{*t, bL, int16_t(*t + 5), bR}, s);
}

void CandleBar(int16_t, int16_t bL, int16_t bR, const Rect&, int16_t* tc, int16_t* bc)
{
    // The outer ten pixels at each end are the wicks and the body fills what is between. With a
    // top of 20 and a bottom of 80 the body runs from 30 to 70.
    const int16_t cx = int16_t((bL + bR) / 2);
    MoveTo(cx, *bc);
    LineTo(cx, int16_t(*bc - 10));
    MoveTo(cx, *tc);
    LineTo(cx, int16_t(*tc + 10));
    const Rect body{int16_t(*tc + 10), bL, int16_t(*bc - 10), bR};
    FrameRect(&body);
    // A box chart uses the same figure and adds a line across the middle with a grey square on it.
    if (theChartType == kChartTypeBox) {
        const int16_t y = int16_t((*tc + *bc) / 2);
        MoveTo(bL, y);
        LineTo(int16_t(bR - 1), y);
        const Rect square{int16_t(y - 5), int16_t(cx - 5), int16_t(y + 5), int16_t(cx + 5)};
        Pattern grey{};
        GetQDGlobalsGray(&grey);
        FillRect(&square, &grey);
        FrameRect(&square);
    }
}

void WhiskerBar(int16_t, int16_t bL, int16_t bR, const Rect&, int16_t* tc, int16_t* bc)
{
    const int16_t cx = int16_t((bL + bR) / 2);
    MoveTo(cx, *bc);
    LineTo(cx, *tc);
    // The upper tick points right and the lower one left, each ten pixels in from the end of the
    // line.
    MoveTo(cx, int16_t(*tc + 10));
    LineTo(bR, int16_t(*tc + 10));
    MoveTo(cx, int16_t(*bc - 10));
    LineTo(bL, int16_t(*bc - 10));
}

void SetGapCounter(DialogDataHandle dialog, int16_t item, int16_t value)
{
    const CounterHandle counter = CounterOf(dialog, item);
    // A value that stays the same returns before the counter is marked as edited. A drag that
    // changes nothing therefore leaves the stored gap alone on saving.
    if (!counter || (**counter).value == value)
        return;
    const double v = value;
    SetCounterValue(dialog, item, &v);
    MarkCounterEdited(dialog, item);
    (**dialog).changed = 1;
}

// The drag's action: the gap the dragger's place now gives, shown in its counter, and the layout from it.
void DragOnFly()
{
    const DialogDataHandle dialog = stc_theDialogSpec;
    const DialogItemRec* diagram = DialogItem(dialog, kDiagram);
    // stc_dragging is -1 outside a drag, which makes a stray call harmless and keeps the index
    // below valid.
    if (stc_dragging < 0 || !diagram)
        return;
    Point now{};
    GetGlobalMouse(&now);
    // The right edge of a rectangle lies outside it, hence the minus one.
    now.h = std::clamp(now.h, stc_dragLimitGlobal.left, int16_t(stc_dragLimitGlobal.right - 1));
    const int16_t left = int16_t(stc_dragStartRect.left + (now.h - stc_dragStart.h));
    // The place the handle should have now, minus its place in the latest layout. Measuring from
    // the latest layout matters because the stored widths already include the earlier steps of
    // this drag. The pointer distance is a difference of two global points, so it can be added to
    // a local rectangle.
    const int16_t diff = int16_t(left - stc_previous[stc_dragging].left);
    if (diff == 0)
        return;
    const Rect& R = diagram->rect;
    // The same slot as in the layout, from R.left + 5 to R.right - 6; the two must agree or the
    // handle drifts away from the pointer.
    const int32_t span = (R.right - 6) - (R.left + 5);
    const int16_t n = stc_theNumSeries;
    if (stc_dragging == kLeftSeries || stc_dragging == kRightSeries) {
        // A bar widens equally on both sides, so its width changes by twice the handle's movement.
        // From 30 pixels, moving the right handle 3 to the right gives 36, and moving the left
        // handle 3 to the right gives 24.
        const int32_t w = stc_thePreviousSeriesWidth + (stc_dragging == kRightSeries ? 2 : -2) * diff;
        const int16_t c = CounterNow(dialog, kCategoryGap), was = CounterNow(dialog, kSeriesGap);
        int16_t g = GetSeriesGapFromSides(span, n, c, w, was);
        // Bars with depth may not overlap, so their series gap stops at 0 instead of -100.
        g = std::clamp<int16_t>(g, stc_hasDepth ? int16_t(0) : int16_t(-100), kGapMaximum);
        SetGapCounter(dialog, kSeriesGap, g);
    } else {
        // The signs are opposite to the series case: pulling an outer handle outwards makes the
        // bars fill more of the slot and so shrinks the category gap.
        const int32_t wc = stc_thePreviousCategoryWidth + (stc_dragging == kRightCategory ? -2 : 2) * diff;
        const int16_t g = CounterNow(dialog, kSeriesGap), was = CounterNow(dialog, kCategoryGap);
        const int16_t c = std::clamp<int16_t>(GetCategoryGapFromSides(span, n, g, wc, was), 0, kGapMaximum);
        SetGapCounter(dialog, kCategoryGap, c);
    }
    RedrawDiagram(dialog);
}

void Drag(DialogDataHandle dialog, int which, Point localStart, const Rect& limit)
{
    Rect content{};
    // Dragging works in screen coordinates while the click and the rectangles are local to the
    // window, so the content area's origin is added to them.
    GetWindowBounds((**dialog).window, kWindowContentRgn, &content);
    auto global = [&](Rect r) {
        OffsetRect(&r, content.left, content.top);
        return r;
    };
    // All drag state must be set before DragGrayRgn, which calls DragOnFly repeatedly until the
    // button is released.
    stc_theDialogSpec = dialog;
    stc_dragging = which;
    stc_dragStart = Point{int16_t(localStart.v + content.top), int16_t(localStart.h + content.left)};
    stc_dragStartRect = stc_previous[which];
    stc_dragLimitGlobal = global(limit);
    // The outline may leave the limit by three pixels before it disappears; DragOnFly does its own
    // clamping and does not depend on this.
    Rect slop = stc_dragLimitGlobal;
    InsetRect(&slop, -3, -3);
    RgnHandle region = NewRgn();
    const Rect start = global(stc_previous[which]);
    RectRgn(region, &start);
    DragGrayRgn(region, stc_dragStart, &stc_dragLimitGlobal, &slop, hAxisOnly, DragOnFly);
    DisposeRgn(region);
    stc_dragging = -1;
    RedrawDiagram(dialog);
}

int16_t WidthCounterClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (CounterClick(dialog, item, click))
        RedrawDiagram(dialog);
    return 1;
}

int16_t WidthTextAdjust(DialogDataHandle dialog, int16_t item)
{
    // Text that is not yet a number, such as an empty field or a lone minus sign, leaves the
    // counter and the diagram as they were.
    double typed = 0;
    if (!TypedNumber(dialog, item, &typed))
        return 0;
    // Typing 12.7 in the category gap counts as 12, and 1500 as 1000, so the diagram can follow
    // each keystroke.
    if (const CounterHandle counter = CounterOf(dialog, item))
        (**counter).value = std::clamp(std::trunc(typed), double(GapLow(item)), double(kGapMaximum));
    RedrawDiagram(dialog);
    return 0;
}

void InitGapCounter(DialogDataHandle dialog, int16_t item, int16_t value, int16_t minimum)
{
    CounterRec description{};
    description.format = 0;
    // A stored gap outside the range (from a document) is drawn clamped; untouched it is written back.
    description.value = std::clamp<double>(value, minimum, kGapMaximum);
    // The caller supplies the minimum because the series gap's lower end depends on depth.
    description.minimum = minimum;
    description.maximum = kGapMaximum;
    description.increment = 1;
    description.stepProc = ProcedureID(IncrementWidth);
    InitCounter(dialog, item, &description);
}

}  // namespace

// Solves the slot equation for the series gap g: span = n*w + (n-1)*w*g/100 + w*c/100, where w is
// the bar width and c the category gap. With span 200, three bars of 50 and c at 50, the remainder
// 200 - 25 - 150 = 25 is shared by two gaps worth 100 at full width, which gives 25.
int16_t GetSeriesGapFromSides(int32_t span, int16_t n, int16_t categoryGap, int32_t barWidth, int16_t unchanged)
{
    const double w = barWidth;
    const double divisor = w * (n - 1);
    // One series or a zero width leaves nothing to solve, so the present gap is kept.
    if (divisor == 0)
        return unchanged;
    const double g = (span - categoryGap / 100.0 * w - n * w) / divisor * 100;
    return int16_t(std::clamp(std::trunc(g), -32768.0, 32767.0));
}

// Solves the same equation for the category gap when its width in pixels is known. With span 200,
// three bars, a series gap of 25 and 25 pixels for the category, perBar is 3.5, the bar width is
// 175 / 3.5 = 50 and the result is 50.
int16_t GetCategoryGapFromSides(int32_t span, int16_t n, int16_t seriesGap, int32_t categoryWidth, int16_t unchanged)
{
    const double perBar = n + (n - 1) * seriesGap / 100.0;
    if (perBar == 0)
        return unchanged;
    const double w = (span - categoryWidth) / perBar;
    // The category gap takes up the whole slot, so no bar width remains to express it as a
    // percentage of.
    if (w == 0)
        return unchanged;
    const double c = categoryWidth / w * 100;
    return int16_t(std::clamp(std::trunc(c), -32768.0, 32767.0));
}

void BarPlacementDraggers(Rect out[4])
{
    for (int k = 0; k < 4; ++k)
        out[k] = stc_previous[k];
}

int16_t DrawColumnsDiagram(DialogDataHandle dialog, int16_t item, const Rect* area)
{
    return DrawDiagram(dialog, item, area, false, ColumnBar);
}

int16_t DrawLineStepDiagram(DialogDataHandle dialog, int16_t item, const Rect* area)
{
    return DrawDiagram(dialog, item, area, false, StepBar);
}

int16_t DrawCandleDiagram(DialogDataHandle dialog, int16_t item, const Rect* area)
{
    // True selects the layout's step in which top and bottom move together, which the candle and
    // whisker figures need because they use both ends.
    return DrawDiagram(dialog, item, area, true, CandleBar);
}

int16_t DrawWhiskersDiagram(DialogDataHandle dialog, int16_t item, const Rect* area)
{
    return DrawDiagram(dialog, item, area, true, WhiskerBar);
}

int16_t BarPlacementDiagramClick(DialogDataHandle dialog, int16_t, ClickRec* click)
{
    // The counters may have changed since the last drawing, so the handles are placed anew before
    // the click is tested against them.
    Relayout(dialog);
    const Point p = click->where;
    // The category handles are tested first and win where they overlap a series handle.
    if (PtInRect(p, &stc_previous[kLeftCategory]))
        Drag(dialog, kLeftCategory, p, stc_categoryLimitRectLeft);
    else if (PtInRect(p, &stc_previous[kRightCategory]))
        Drag(dialog, kRightCategory, p, stc_categoryLimitRectRight);
    else if (stc_theNumSeries > 1 && PtInRect(p, &stc_previous[kLeftSeries]))
        Drag(dialog, kLeftSeries, p, stc_seriesLimitRectLeft);
    else if (stc_theNumSeries > 1 && PtInRect(p, &stc_previous[kRightSeries]))
        Drag(dialog, kRightSeries, p, stc_seriesLimitRectRight);
    return 1;
}

int16_t IncrementWidth(DialogDataHandle dialog, int16_t item, int16_t direction)
{
    const CounterHandle counter = CounterOf(dialog, item);
    if (!counter)
        return 0;
    // Limited twice: first to the item's general range, then to the counter's own. The second
    // matters for charts with depth, where the series gap's minimum is 0 although GapLow answers
    // -100.
    const double v = std::clamp(std::trunc((**counter).value) + (direction > 0 ? 1 : -1), double(GapLow(item)),
                                double(kGapMaximum));
    (**counter).value = std::clamp(v, (**counter).minimum, (**counter).maximum);
    RedrawDiagram(dialog);
    return 1;
}

int16_t InitBarPlacementDialog(DialogDataHandle dialog)
{
    const int16_t type = theChartType;
    ItemDrawProc* draw = DrawColumnsDiagram;
    if (type == kChartTypeWhisker || type == kChartTypeVolumeWhisker)
        draw = DrawWhiskersDiagram;
    else if (type == kChartTypeCandle || type == kChartTypeBox)
        draw = DrawCandleDiagram;
    else if (type == kChartTypeLine || type == kChartTypeStep || type == kChartTypeOgive ||
             type == kChartTypeSurvival || (type >= kChartTypeQCVariable && type <= kChartTypeQCUC))
        draw = DrawLineStepDiagram;
    DialogItem(dialog, kDiagram)->drawProc = ProcedureID(draw);
    DialogItem(dialog, kDiagram)->clickProc = ProcedureID(BarPlacementDiagramClick);
    for (int16_t n : {kCategoryGap, kSeriesGap}) {
        DialogItem(dialog, n)->clickProc = ProcedureID(WidthCounterClick);
        DialogItem(dialog, n)->keyProc = ProcedureID(WidthTextAdjust);
    }
    // Never less than 1: the layout loop has to run at least once, or the handles would stay empty
    // rectangles.
    stc_theNumSeries = (type == kChartTypeBox || type == kChartTypeHistogram || type == kChartTypePareto)
                           ? int16_t(1)
                           : std::max<int16_t>(1, GetBoxSeries());
    if (gl_currentLevel == kDialogLevelNested)
        SetItemFlagEX(dialog, kShow, kItemFlagHidden, 2);
    // The border captions are replaced for line, whisker and candle charts; other types keep the
    // text the dialog came with.
    SetItemLive(dialog, kLineNote, LineLike(type));
    if (LineLike(type)) {
        ChangeRadioText(dialog, 27, kCategoryBorder);
        ChangeRadioText(dialog, 27, kSeriesBorder);
    } else if (type == kChartTypeWhisker || type == kChartTypeVolumeWhisker) {
        ChangeRadioText(dialog, 28, kCategoryBorder);
        ChangeRadioText(dialog, 28, kSeriesBorder);
    } else if (type == kChartTypeCandle) {
        ChangeRadioText(dialog, 29, kCategoryBorder);
        ChangeRadioText(dialog, 29, kSeriesBorder);
    }
    // Created before the first layout, which fills them, and before the reads that can fail.
    for (RgnHandle& r : stc_draggers)
        r = NewRgn();
    uint32_t flags = theGeneral.flags;
    if (stc_isOverlay) {
        stc_formatId = kPartBarPlacement119;
        GeneralRec overlay{};
        if (GetFormat(kPartOverlayGeneral, 0, 0, &overlay, sizeof overlay) > 0)
            return 0;
        // Whether there is depth must be judged by the overlay's own flags when its bars are being
        // placed.
        flags = overlay.flags;
    } else {
        stc_formatId = kPartBarPlacement72;
    }
    BarPlacementRec record{};
    if (stc_defaultFlag == 4) {
        if (GetFormat(stc_formatId, 0, 0, &record, sizeof record) > 0)
            return 0;
    } else {
        GetBarPlacementDefaults(&record, stc_defaultFlag == 2 ? 1 : 0);
    }
    // Depth counts only for plain bar and column charts; other types may overlap their series even
    // with the flag set.
    stc_hasDepth = (type == kChartTypeBar || type == kChartTypeColumn) && (flags & kGeneralFlagDepth) ? 1 : 0;
    InitGapCounter(dialog, kCategoryGap, record.categoryGap, 0);
    InitGapCounter(dialog, kSeriesGap, record.barGap, stc_hasDepth ? int16_t(0) : int16_t(-100));
    if (stc_theNumSeries == 1) {
        SetItemLive(dialog, kSeriesGap, false);
        SetItemLive(dialog, kSeriesBorder, false);
    }
    // Gives the handles valid places before the first drawing, so BarPlacementDraggers has
    // something to report straight away.
    Relayout(dialog);
    return 1;
}

int16_t SaveBarPlacementDialog(DialogDataHandle dialog, int16_t item, Handle snapshot)
{
    if (item != 1 && item != kShow) {
        RestoreOldChartFormat(snapshot, stc_shownStatus);
        return 1;
    }
    BarPlacementRec record{};
    if (GetFormat(stc_formatId, 0, 0, &record, sizeof record) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    // A counter that fails its check ends the save with 0 before anything is stored; the diagram
    // is redrawn because the check may have altered the values.
    if (!CheckAllCounters(dialog)) {
        RedrawDiagram(dialog);
        return 0;
    }
    // A counter the user left alone keeps the stored gap.
    auto gap = [&](int16_t item, int16_t stored) {
        // A stored gap of 1500 appears as 1000 but is written back as 1500 unless the user edits
        // it. Merely opening the dialog and pressing OK does not alter the chart.
        if (!CounterEdited(dialog, item))
            return stored;
        double value = 0;
        GetCounterValue(dialog, item, &value);
        return int16_t(std::trunc(value));
    };
    record.barGap = gap(kSeriesGap, record.barGap);
    record.categoryGap = gap(kCategoryGap, record.categoryGap);
    if (SetFormatIfChanged(stc_formatId, 0, 0, &record, sizeof record) > 0)
        return StoreFailed(snapshot, stc_shownStatus);
    return 1;
}

void DisposeBarPlacementDialog(DialogDataHandle)
{
    for (RgnHandle& r : stc_draggers) {
        if (r)
            DisposeRgn(r);
        // Cleared after disposal so that a later layout skips the region and a second call does
        // not release it twice.
        r = nullptr;
    }
}

int16_t BarPlacementDialog(int16_t level, DocWindow window, int16_t defaultFlag, int16_t overlay, int16_t titleFlag)
{
    stc_defaultFlag = defaultFlag;
    stc_isOverlay = overlay;
    stc_shownStatus = 0;
    // The bar options dialog can open this one on top of itself, so the level and the changed flag
    // are saved here and put back afterwards; otherwise the outer dialog would go on with the
    // inner one's values.
    const int16_t savedLevel = gl_currentLevel;
    const int16_t savedChanged = gl_thingsHaveChanged;
    gl_currentLevel = level;
    const int16_t result = DoDialog(InitBarPlacementDialog, SaveBarPlacementDialog, DisposeBarPlacementDialog,
                                    kBarPlacementDialog, level != kDialogLevelNested ? 1 : 0, window,
                                    titleFlag ? int16_t(18) : int16_t(117));
    gl_currentLevel = savedLevel;
    gl_thingsHaveChanged = savedChanged;
    // Only an answer of 1 counts as OK; every other result is reported as 0.
    return result == 1 ? 1 : 0;
}
