// PolarLabels.cpp - radius and angle labels of a polar chart.
//
// A label is made at the page origin by AddChartLabel, then moved by its anchor plus the region shift:
//   angle labels:  anchor = the outer circle in the tick's direction, moved outward by the record's distance;
//                  the region compares the centre with that point, so a label right of the centre is
//                  left-aligned to its right, one level with it is centred, and so on.
//   radius labels: anchor = the tick's point on its radial axis, moved across the axis by the distance to
//                  the side its outside ticks take (GetOutsideDir); the region is the angle case turned a
//                  quarter turn.
// The common first radius value (normally the centre) is labelled once, on the first radial axis built.
#include "chart/types2d/PolarLabels.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/TickLabels.h"
#include "chart/engine/TickLists.h"
#include "core/NumberFormat.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/elements/ChartLabels.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::string_view kDegreeSign = "\xC2\xB0";   // U+00B0 in UTF-8

int16_t LabelSeries(const PolarBuildRec* state)
{
    return int16_t(state->angleItems ? 1 : 3);
}

// i + 1 for angle labels, i + k x n + 1 for radius labels, saturated to the 16-bit category key.
int16_t LabelNumber(const PolarBuildRec* state)
{
    int64_t n = int64_t(state->tickIndex) + 1;
    if (!state->angleItems)
        n += int64_t(state->slot) * state->radiusTickCount;
    return int16_t(std::min<int64_t>(n, INT16_MAX));
}

bool SkipThisTick(PolarBuildRec* state)
{
    const uint32_t firstMask = state->angleItems ? uint32_t(kPolarFirstSpoke) : 0xFFFFFFFFu;
    const uint32_t lastMask = state->angleItems ? uint32_t(kPolarLastSpoke) : 0xFFFFFFFFu;
    const uint32_t options = state->options.flags;
    if (state->tickIndex == 0) {
        if (!state->tickMajor || !(options & firstMask))
            return true;
        if (!state->angleItems) {
            if (state->centreLabelled)
                return true;
            state->centreLabelled = 1;
        }
        return false;
    }
    if (state->tickIndex == state->tickCount - 1)
        return !state->tickMajor || !(options & lastMask);
    return !state->tickMajor;
}

OSErr InitPolarLabelElement(PolarBuildRec* state, ShowValuesRec* record)
{
    const int16_t index = NewChartElement(kDrawingTypeLabel);
    if (index < 0)
        return kChartErrNoMemory;
    state->element = index;
    *record = state->angleItems ? state->angleLabel : state->radiusLabel;
    OSErr err = GetFormat(-kPartShowValues70, LabelSeries(state), LabelNumber(state), record, kPolarLabelRecordSize);
    if (err > 0) {
        DeleteAnElement(theEHH, index);
        return err;
    }
    StripTextTable(&record->text);
    ElementAt(theEHH, index)->attr.text = record->text;

    double value = state->tickValue;
    if (IsClose(value, 0))
        value = 0;
    Pow10ByAxis(&value, state->angleItems ? &state->angleAxis : &state->radiusAxis);
    char number[256] = {};
    NewFormatANumber(&value, number, CellFormat(record->text.numberFormat), FormatExtra(record->text.formatLocale),
                     nullptr);
    std::string text;
    if ((err = PolarLabelText(number, state->angleItems != 0, &text)) != noErr) {
        DeleteAnElement(theEHH, index);
        return err;
    }
    if ((err = AddChartLabel(theEHH, text, index, theFirstTime)) != noErr)
        return err;
    theFirstTime = 0;
    const ElementRec* e = ElementAt(theEHH, index);
    state->labelWidth = SatLarge(int64_t(e->defRect.right) - e->defRect.left);
    state->labelHeight = SatLarge(int64_t(e->defRect.bottom) - e->defRect.top);
    return noErr;
}

void DoOffCircle(PolarBuildRec* state)
{
    const double a = state->angleItems ? state->tickValue : state->slots[state->slot].value;
    UserToPolar(state, state->radiusAxis.omega.value, a, &state->directionPoint);
}

void DoRegionAngleCase(PolarBuildRec* state)
{
    DoRegionCase(state, state->centre.h, state->centre.v, state->directionPoint.h, state->directionPoint.v);
}

void DoRegionRadiusCase(PolarBuildRec* state)
{
    const LargePointRec p = state->directionPoint;
    if (GetOutsideDir(state, state->slot) == 1)
        DoRegionCase(state, p.v, state->centre.h, state->centre.v, p.h);
    else
        DoRegionCase(state, state->centre.v, p.h, p.v, state->centre.h);
}

void AdjustOffCircle(PolarBuildRec* state, const ShowValuesRec& record)
{
    const double dx = double(state->directionPoint.h) - state->centre.h;
    const double dy = double(state->directionPoint.v) - state->centre.v;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double distance = record.offset;
    if (state->angleItems) {
        state->anchor = state->directionPoint;
        if (!IsClose(length, 0)) {
            state->anchor.h = TruncLarge(state->directionPoint.h + dx / length * distance);
            state->anchor.v = TruncLarge(state->directionPoint.v + dy / length * distance);
        }
        return;
    }
    LargePointRec t{};
    UserToPolar(state, state->tickValue, state->slots[state->slot].value, &t);
    state->anchor = t;
    if (IsClose(length, 0))
        return;
    const double k = distance / length;
    if (GetOutsideDir(state, state->slot) == 1) {
        state->anchor.v = TruncLarge(t.v + dx * k);
        state->anchor.h = TruncLarge(t.h - dy * k);
    } else {
        state->anchor.v = TruncLarge(t.v - dx * k);
        state->anchor.h = TruncLarge(t.h + dy * k);
    }
}

void CalcPolarLabelTextRect(PolarBuildRec* state, const ShowValuesRec& record)
{
    DoOffCircle(state);
    if (state->angleItems)
        DoRegionAngleCase(state);
    else
        DoRegionRadiusCase(state);
    AdjustOffCircle(state, record);
    // MovePolarLabelRect: the label was made at the origin.
    MoveText(state->element, LargePointRec{SatLarge(int64_t(state->anchor.v) + state->shiftV),
                                           SatLarge(int64_t(state->anchor.h) + state->shiftH)});
}

void DoPolarLabelElement(PolarBuildRec* state, const ShowValuesRec& record)
{
    SetRectBounds(theEHH, state->element);
    SetChartInfo(state->element, -kPartShowValues70, LabelSeries(state), LabelNumber(state));
    SetTickLabelTextInfo(state->element, &record.text, uint8_t(state->alignment));
}

OSErr DoPolarLabel(PolarBuildRec* state)
{
    ShowValuesRec record{};
    if (OSErr err = InitPolarLabelElement(state, &record); err != noErr)
        return err;
    CalcPolarLabelTextRect(state, record);
    DoPolarLabelElement(state, record);
    return noErr;
}

// Labels the entries of one tick array.
OSErr WalkTicks(PolarBuildRec* state, int32_t ticks, int32_t count)
{
    state->tickCount = int16_t(std::min<int32_t>(count, INT16_MAX));
    for (int16_t i = 0; i < state->tickCount; ++i) {
        if (Stop())
            return 1;
        const TickEntryRec entry = TickAt(ticks, i);
        state->tickIndex = i;
        state->tickValue = entry.value.value;
        state->tickField = entry.kind;
        state->tickMajor = int16_t((entry.kind & 0x1) ? 1 : 0);
        if (SkipThisTick(state))
            continue;
        if (OSErr err = DoPolarLabel(state); err != noErr)
            return err;
    }
    return noErr;
}

}  // namespace

OSErr PolarLabelText(std::string_view number, bool angle, std::string* out)
{
    if (number.size() > kPolarLabelMaxText)
        return kChartErrPolarLabelTooLong;
    out->assign(number);
    if (angle && out->size() + kDegreeSign.size() <= kPolarLabelMaxText)
        out->append(kDegreeSign);
    return noErr;
}

//  a against c | b against d | horizontal shift | vertical shift | alignment
//  a < c       | b < d       | 0                | 0              | 1
//  a < c       | b = d       | 0                | -h / 2         | 1
//  a < c       | b > d       | 0                | -h             | 1
//  a = c       | b < d       | -w / 2           | 0              | 2
//  a = c       | b = d       | 0                | 0              | 2
//  a = c       | b > d       | -w / 2           | -h             | 2
//  a > c       | b < d       | -w               | 0              | 4
//  a > c       | b = d       | -w               | -h / 2         | 4
//  a > c       | b > d       | -w               | -h             | 4
void DoRegionCase(PolarBuildRec* state, int32_t a, int32_t b, int32_t c, int32_t d)
{
    const int32_t w = state->labelWidth, h = state->labelHeight;
    const int32_t vShift = b < d ? 0 : (b == d ? -h / 2 : -h);
    if (a < c) {
        state->shiftH = 0;
        state->shiftV = vShift;
        state->alignment = 1;
    } else if (a == c) {
        state->shiftH = b == d ? 0 : -w / 2;
        state->shiftV = b == d ? 0 : vShift;
        state->alignment = 2;
    } else {
        state->shiftH = -w;
        state->shiftV = vShift;
        state->alignment = 4;
    }
}

OSErr BuildPolarLabels(PolarBuildRec* state)
{
    state->angleItems = 0;
    for (int16_t slot = 0; slot < kPolarSlotCount; ++slot) {
        if (!(state->options.flags & state->slots[slot].mask))
            continue;
        state->slot = slot;
        UserToPolar(state, state->radiusAxis.omega.value, state->slots[slot].value, &state->directionPoint);
        if (OSErr err = WalkTicks(state, state->radiusTicks, state->radiusTickCount); err != noErr)
            return err;
    }
    state->angleItems = 1;
    if (OSErr err = WalkTicks(state, state->angleTicks, state->angleTickCount); err != noErr)
        return err;
    return noErr;
}
