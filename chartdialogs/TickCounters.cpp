// TickCounters.cpp - the axis dialogs' counters and the tick length diagram (see the header).
#include "chartdialogs/TickCounters.h"

#include "chartdialogs/AxisTitles.h"
#include "chartdialogs/DialogDriver.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/TextItems.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstdlib>
#include <string>

int16_t gl_majorPopupNumber = 0;
int16_t gl_minorPopupNumber = 0;
int16_t gl_majorCounterNumber = 0;
int16_t gl_minorCounterNumber = 0;
int16_t gl_diagramNumber = 0;
int16_t gl_axisType = kAxisKindValue;

namespace {

constexpr double kMaxTickLength = 25;   // points
constexpr double kMaxTickCount = 32767;

void RedrawDiagram(DialogDataHandle dialog)
{
    const DialogItemRec* item = DialogItem(dialog, gl_diagramNumber);
    if (item && (**dialog).window)
        InvalWindowRect((**dialog).window, &item->rect);
}

double CounterNow(DialogDataHandle dialog, int16_t item)
{
    double value = 0;
    GetCounterValue(dialog, item, &value);
    return value;
}

// One tick at h with the direction's extent about the centre line.
void Tick(int16_t h, int16_t centre, int16_t length, int16_t direction)
{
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
    const double maximum = std::max(omega, alpha);
    SetCatPlacementCounter(dialog, &value, &maximum, &minimum, &step, item);
    return 1;
}

void InitNTicksCounter(DialogDataHandle dialog, int16_t item, const AxisRec* axis)
{
    const double value = axis->gridThinning + 1.0, maximum = kMaxTickCount, minimum = 1, step = 1;
    SetCatPlacementCounter(dialog, &value, &maximum, &minimum, &step, item);
}

void SaveNTicksCounter(DialogDataHandle dialog, int16_t item, AxisRec* axis)
{
    axis->gridThinning = int16_t(CounterNow(dialog, item) - 1);
}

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
    const double value = double(length / 256), maximum = kMaxTickLength, minimum = 0, step = 1;
    SetCatPlacementCounter(dialog, &value, &maximum, &minimum, &step, item);
    SetCounterInc(dialog, item, &step, IncrementTickLengthCounter);
}

int16_t SaveTickLength(DialogDataHandle dialog, int16_t item, int32_t* length)
{
    *length = int32_t(CounterNow(dialog, item) * 256);
    return 1;
}

int16_t IncrementTickLengthCounter(DialogDataHandle dialog, int16_t item, int16_t direction)
{
    const double before = CounterNow(dialog, item);
    const double after = std::clamp(before + (direction > 0 ? 1 : -1), 0.0, kMaxTickLength);
    SetCounterValue(dialog, item, &after);
    if (after != before)
        RedrawDiagram(dialog);
    return 1;
}

int16_t TickLengthTextAdjust(DialogDataHandle dialog, int16_t item)
{
    SaveTextItem(dialog, item);
    const std::string text = ItemTextString(DialogItem(dialog, item));
    char* end = nullptr;
    const double typed = std::strtod(text.c_str(), &end);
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
    const int16_t quarter = int16_t((g->leftTick + g->middleTick) / 2);
    const int16_t threeQuarters = int16_t((g->middleTick + g->rightTick) / 2);
    if (gl_is3D) {
        for (int16_t h : {quarter, threeQuarters})
            Tick(h, g->centre, g->minorLength, g->minorDirection);
        return;
    }
    for (int16_t h : {g->leftTick, quarter, g->middleTick, threeQuarters, g->rightTick})
        Tick(h, g->centre, g->minorLength, g->minorDirection);
}

int16_t DrawTickLengthDiagram(DialogDataHandle dialog, int16_t item, const Rect* area)
{
    const DialogItemRec* diagram = DialogItem(dialog, item);
    if (!diagram || (diagram->flags & (kItemFlagHidden | kItemFlagDisabled)))
        return 0;
    Rect common{};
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
    const DialogItemRec* major = DialogItem(dialog, gl_majorPopupNumber);
    g.majorDirection = major ? int16_t(major->value) : int16_t(4);
    g.majorLength = int16_t(CounterNow(dialog, gl_majorCounterNumber));
    DrawMajorTicks(&g);
    if (gl_axisType == kAxisKindValue || gl_axisType == kAxisKindPolarAngle || gl_axisType == kAxisKindPolarRadius) {
        const DialogItemRec* minor = DialogItem(dialog, gl_minorPopupNumber);
        g.minorDirection = minor ? int16_t(minor->value) : int16_t(4);
        g.minorLength = int16_t(CounterNow(dialog, gl_minorCounterNumber));
        DrawMinorTicks(&g);
    }
    return 1;
}
