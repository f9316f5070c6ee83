// TickCounters.cpp - the axis dialogs' counters and the tick length diagram (see the header).
#include "chartdialogs/TickCounters.h"

#include "chart/engine/FormatList.h"
#include "chartdialogs/AxisTitles.h"
#include "chartdialogs/DialogDriver.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/TextItems.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

// Sets up and reads back the counters of the axis dialogs, and draws the small preview of tick
// directions and lengths. The variables below tell this code which items of the open dialog are
// the pop-ups, counters and diagram; they are only read here, so they must be set before the
// preview is drawn. Edits do not draw directly: they mark the diagram's rectangle as needing an
// update, and drawing then takes its values from the items as they stand.
int16_t gl_majorPopupNumber = 0;
int16_t gl_minorPopupNumber = 0;
int16_t gl_majorCounterNumber = 0;
int16_t gl_minorCounterNumber = 0;
int16_t gl_diagramNumber = 0;
int16_t gl_axisType = kAxisKindValue;

namespace {

constexpr double kMaxTickLength = 25;   // points
// The counters hold one more than the stored number, so this limit is saved as 32766 and fits in
// 16 bits.
constexpr double kMaxTickCount = 32767;

void RedrawDiagram(DialogDataHandle dialog)
{
    const DialogItemRec* item = DialogItem(dialog, gl_diagramNumber);
    // Only marks the area for the next update; nothing is drawn here, and without a window nothing
    // happens.
    if (item && (**dialog).window)
        InvalWindowRect((**dialog).window, &item->rect);
}

double CounterNow(DialogDataHandle dialog, int16_t item)
{
    double value = 0;
    GetCounterValue(dialog, item, &value);
    return value;
}

// The counter's value as it stands, unchecked: what the diagram draws while the user types (a text that
// is no number yet leaves the last value; drawing never alerts).
double ValueAsItStands(DialogDataHandle dialog, int16_t item)
{
    const CounterHandle counter = CounterOf(dialog, item);
    const double v = counter ? (**counter).value : 0;
    // The finite test has to come first, because std::clamp passes a NaN through unchanged. A
    // value that is not finite draws as length 0.
    return std::isfinite(v) ? std::clamp(v, 0.0, kMaxTickLength) : 0;
}

// The direction the three-dimensional ticks dialog's check boxes give (first, second and across boxes):
// one side 1, the other 2, across 3, none 4; a chart whose 3-D options hold 0x20 has one side only.
int16_t DirectionFromBoxes(DialogDataHandle dialog, int16_t first, int16_t second, int16_t across)
{
    Options3dRec options{};
    // A failed read of the 3-D options, meaning a positive result, counts as not one-sided.
    const bool oneSided = GetFormat(kPartOptions3d, 0, 0, &options, sizeof options) <= 0 && (options.flags & 0x20);
    auto on = [&](int16_t n) {
        const DialogItemRec* item = DialogItem(dialog, n);
        return item && item->value != 0;
    };
    const bool side = on(first) || on(second);
    // On a one-sided chart the across box is ignored: either side box gives 2, and neither gives
    // 4.
    if (oneSided)
        return side ? 2 : 4;
    if (side && on(across))
        return 3;
    // Reached when the side boxes and the across box are not both on. A side box alone gives 2,
    // the across box alone gives 1, and no box gives 4.
    return side ? 2 : on(across) ? 1 : 4;
}

// One tick at h with the direction's extent about the centre line.
void Tick(int16_t h, int16_t centre, int16_t length, int16_t direction)
{
    // Vertical coordinates grow downward. With the centre at 20 and a length of 6, direction 1
    // runs from 20 to 14, direction 2 from 20 to 26, and direction 3 from 26 to 14. Any other
    // direction draws nothing.
    int16_t from = centre, to = centre;
    if (direction == 1)
        to = int16_t(centre - length);
    else if (direction == 2)
        to = int16_t(centre + length);
    else if (direction == 3) {
        from = int16_t(centre + length);
        to = int16_t(centre - length);
    } else {
        return;
    }
    MoveTo(h, from);
    LineTo(h, to);
}

}  // namespace

// The common setup for all the counters here. The numbers come in by pointer and are read during
// the call, so callers can pass the addresses of their locals.
void SetCatPlacementCounter(DialogDataHandle dialog, const double* value, const double* maximum,
                            const double* minimum, const double* step, int16_t item)
{
    CounterRec description{};
    description.format = 0;
    description.value = *value;
    description.maximum = *maximum;
    description.minimum = *minimum;
    description.increment = *step;
    InitCounter(dialog, item, &description);
}

int16_t InitLabelCounter(DialogDataHandle dialog, const AxisRec* axis, int16_t item)
{
    const double value = axis->labelInterval, minimum = 1, step = 1;
    const double omega = axis->omega.value, alpha = axis->alpha.value;   // copies: the record is packed
    // Takes the larger of the two ends, so the limit is the same whichever end of the axis has the
    // higher number.
    const double maximum = std::max(omega, alpha);
    SetCatPlacementCounter(dialog, &value, &maximum, &minimum, &step, item);
    return 1;
}

// The record stores the interval less one: a stored 0 shows as 1, and a stored 4 shows as 5.
// SaveNTicksCounter takes the one off again.
void InitNTicksCounter(DialogDataHandle dialog, int16_t item, const AxisRec* axis)
{
    const double value = axis->gridThinning + 1.0, maximum = kMaxTickCount, minimum = 1, step = 1;
    SetCatPlacementCounter(dialog, &value, &maximum, &minimum, &step, item);
}

void SaveNTicksCounter(DialogDataHandle dialog, int16_t item, AxisRec* axis)
{
    axis->gridThinning = int16_t(CounterNow(dialog, item) - 1);
}

// Uses the same offset of one as the interval counter: a stored 0 shows as first tick 1.
void InitNthTickCounter(DialogDataHandle dialog, int16_t item, const AxisRec* axis)
{
    const double value = axis->firstTickOffset + 1.0, maximum = kMaxTickCount, minimum = 1, step = 1;
    SetCatPlacementCounter(dialog, &value, &maximum, &minimum, &step, item);
}

void SaveNthTickCounter(DialogDataHandle dialog, int16_t item, AxisRec* axis)
{
    axis->firstTickOffset = int16_t(CounterNow(dialog, item) - 1);
}

void InitTickLengthCounter(DialogDataHandle dialog, int32_t length, int16_t item)
{
    // The division is done in integers and drops the fraction, so a stored 640 shows as 2.
    const double value = double(length / 256), maximum = kMaxTickLength, minimum = 0, step = 1;
    SetCatPlacementCounter(dialog, &value, &maximum, &minimum, &step, item);
    // Replaces the plain stepping set up above with a routine that also refreshes the diagram. It
    // must follow the setup call, which creates the counter's description.
    SetCounterInc(dialog, item, &step, IncrementTickLengthCounter);
}

int16_t SaveTickLength(DialogDataHandle dialog, int16_t item, int32_t* length)
{
    // Untouched, the stored length stays whole (2.5 points stay 2.5, not the 2 shown).
    if (CounterEdited(dialog, item))
        *length = int32_t(CounterNow(dialog, item) * 256);
    return 1;
}

int16_t IncrementTickLengthCounter(DialogDataHandle dialog, int16_t item, int16_t direction)
{
    // Steps from the clamped value, so a step always starts inside 0 to 25. At 25 a step up gives
    // 25 again, and the diagram is not redrawn. A direction of 0 or less steps down.
    const double before = ValueAsItStands(dialog, item);
    const double after = std::clamp(before + (direction > 0 ? 1 : -1), 0.0, kMaxTickLength);
    SetCounterValue(dialog, item, &after);
    if (after != before)
        RedrawDiagram(dialog);
    return 1;
}

int16_t TickLengthTextAdjust(DialogDataHandle dialog, int16_t item)
{
    // The typed text has to be saved to the item first, since the next line reads it from there.
    SaveTextItem(dialog, item);
    const std::string text = ItemTextString(DialogItem(dialog, item));
    char* end = nullptr;
    const double typed = std::strtod(text.c_str(), &end);
    // The whole text must be a number: "12" is taken, while "12x" or a lone minus sign leaves the
    // counter and the diagram as they were. The result is 0 in both cases.
    if (text.empty() || !end || *end != 0)
        return 0;
    // The value is clamped; the field keeps what was typed until the counter is checked.
    if (CounterHandle counter = CounterOf(dialog, item))
        (**counter).value = std::clamp(typed, 0.0, kMaxTickLength);
    RedrawDiagram(dialog);
    return 0;
}

int16_t TickLengthCounterClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    // The diagram is refreshed only when the counter reports a handled click, but the result is 1
    // either way.
    if (CounterClick(dialog, item, click))
        RedrawDiagram(dialog);
    return 1;
}

int16_t TicksPopupClick(DialogDataHandle dialog, int16_t item, ClickRec* click)
{
    if (GenericPopupClick(dialog, item, click))
        RedrawDiagram(dialog);
    return 1;
}

int16_t GetTickSelector()
{
    return gl_currentOrientation;
}

// Needs left, right, centre and the major length and direction filled in. It also stores the tick
// positions that DrawMinorTicks uses, so it must run first even when the major direction is 4 and
// no tick appears.
void DrawMajorTicks(TickDiagramRec* g)
{
    g->leftTick = int16_t(g->left + 5);
    g->rightTick = int16_t(g->right - 5);
    g->middleTick = int16_t((g->leftTick + g->rightTick) / 2);
    for (int16_t h : {g->leftTick, g->middleTick, g->rightTick})
        Tick(h, g->centre, g->majorLength, g->majorDirection);
}

void DrawMinorTicks(const TickDiagramRec* g)
{
    // The minor positions lie halfway between the major ones. With left 0 and right 100 the major
    // ticks stand at 5, 50 and 95, and the minor ones at 27 and 72.
    const int16_t quarter = int16_t((g->leftTick + g->middleTick) / 2);
    const int16_t threeQuarters = int16_t((g->middleTick + g->rightTick) / 2);
    if (gl_is3D) {
        for (int16_t h : {quarter, threeQuarters})
            Tick(h, g->centre, g->minorLength, g->minorDirection);
        return;
    }
    // Outside 3-D, minor ticks are drawn at the major positions too, over the ticks already there.
    for (int16_t h : {g->leftTick, quarter, g->middleTick, threeQuarters, g->rightTick})
        Tick(h, g->centre, g->minorLength, g->minorDirection);
}

int16_t DrawTickLengthDiagram(DialogDataHandle dialog, int16_t item, const Rect* area)
{
    const DialogItemRec* diagram = DialogItem(dialog, item);
    if (!diagram || (diagram->flags & (kItemFlagHidden | kItemFlagDisabled)))
        return 0;
    Rect common{};
    // A null area means draw without a test. Otherwise a diagram outside the area is skipped with
    // result 0, and one that only touches it is still redrawn whole.
    if (area && !SectRect(&diagram->rect, area, &common))
        return 0;
    const Rect r = diagram->rect;
    EraseRect(&r);
    TickDiagramRec g{};
    g.centre = int16_t((r.top + r.bottom) / 2);
    g.left = r.left;
    g.right = r.right;
    MoveTo(g.left, g.centre);
    LineTo(g.right, g.centre);
    if (gl_is3D) {
        // In 3-D the direction comes from check boxes, items 5, 8 and 11 for the major ticks and
        // 6, 9 and 12 for the minor ones; otherwise it is the pop-up's value. A missing pop-up
        // counts as 4, no ticks.
        g.majorDirection = DirectionFromBoxes(dialog, 5, 8, 11);
    } else {
        const DialogItemRec* major = DialogItem(dialog, gl_majorPopupNumber);
        g.majorDirection = major ? int16_t(major->value) : int16_t(4);
    }
    g.majorLength = int16_t(ValueAsItStands(dialog, gl_majorCounterNumber));
    DrawMajorTicks(&g);
    // Other kinds of axis show major ticks only.
    if (gl_axisType == kAxisKindValue || gl_axisType == kAxisKindPolarAngle || gl_axisType == kAxisKindPolarRadius) {
        if (gl_is3D) {
            g.minorDirection = DirectionFromBoxes(dialog, 6, 9, 12);
        } else {
            const DialogItemRec* minor = DialogItem(dialog, gl_minorPopupNumber);
            g.minorDirection = minor ? int16_t(minor->value) : int16_t(4);
        }
        g.minorLength = int16_t(ValueAsItStands(dialog, gl_minorCounterNumber));
        DrawMinorTicks(&g);
    }
    return 1;
}
