// TickLabels.cpp - axis tick labels (see the header).
//
// Walk of one axis: a cursor over the axis's tick-list entries and a label number n from 1, one step each;
// on a category or series axis a category (or series) number runs from the axis's first label by the label
// step, and when labels are thinned the cursor is moved ahead to the entry of that category (GetInPhase).
// Bounds: the walk never passes the tick-list item's entries, and the category number stops the axis when it
// leaves 1..count, so a damaged interval or offset gives fewer labels, never a read past the data.
#include "chart/engine/TickLabels.h"

#include "chart/engine/AxisScaling.h"
#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/LabelRotation.h"
#include "chart/engine/TickLists.h"
#include "chart/types2d/ChartTypePredicates.h"
#include "chart/types2d/Overlay.h"
#include "core/ListErrors.h"
#include "core/NumberFormat.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/elements/ChartLabels.h"
#include "framework/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

int32_t TickGap(int16_t axisNumber);
// MoveTextRect with the axis's tick gap read before.
void PlaceTickLabel(int32_t gap, const TickEntryRec* entry, const AxisRec* axis, const TickLabelRec* tickLabel,
                    int16_t index, int16_t axisNumber, int16_t switched, const DepthRec* depth,
                    const LabelInfoRec* labelInfo);

constexpr int32_t kLabelGap = 512;   // 2 points between a label and its ticks (or the frame)

// The negated tick-label part of the axis's kind.
int16_t TickLabelPartOf(const AxisRec& axis)
{
    if (axis.flags & kAxisFlagValue)
        return -kPartTickLabel44;
    return (axis.flags & kAxisFlagSeries) ? -kPartTickLabel69 : -kPartTickLabel43;
}

// What a pass reads for one axis before it walks the ticks.
struct AxisSetup {
    AxisRec axis{};
    AxisRec partner{};
    double crossing = 0;
    int16_t partId = 0;
    TickLabelRec tickLabel{};
    LabelInfoRec info{};
    DepthRec depth{};
};

OSErr MissingTickItem()
{
    return ListError != noErr ? ListError : OSErr(kListNoItem);
}

// Steps shared by both passes for one axis: the axis record and its partner, the tick-label record (a
// missing one is stored with its derived number format), the label placement and the depth. *use is false
// when the axis gets no labels; the result is 0 or the error that ends the pass.
OSErr ReadAxisSetup(int16_t axisNumber, AxisSetup* s, bool* use)
{
    *use = false;
    const bool timeLine = theChartType == kChartTypeTimeLine;
    if (timeLine) {
        const int16_t labelled = (theGeneral.flags & kGeneralFlagAxesSwitched) ? 1 : 3;
        if (axisNumber != labelled)
            return noErr;
    }
    OSErr err = GetFormat(-kPartAxis, axisNumber, 0, &s->axis, sizeof s->axis);
    // Not stored (-1, or no default for this chart type): no labels.
    if (err < 0 || err == kChartErrNoDefault)
        return noErr;
    if (err > 0)
        return err;
    s->axis.axisNumber = axisNumber;
    if (!timeLine) {
        if (s->axis.axisOn == 0)
            return noErr;
        int16_t crossNumber = 0, partnerNumber = 0;
        AxisRec cross{};
        s->crossing = GetIntersectEverything(axisNumber, 0, &crossNumber, &cross, &partnerNumber, &s->partner);
    }

    s->partId = TickLabelPartOf(s->axis);
    err = GetFormat(s->partId, axisNumber, 0, &s->tickLabel, sizeof s->tickLabel);
    if (err > 0)
        return err;
    if (err < 0) {
        CellFormat format = 0;
        if ((s->axis.flags & kAxisFlagValue) && ItIsAQCChart(theChartType))
            FormatAlaAxis(&format, &s->axis, axisNumber);
        else
            FormatAlaData(&format, &s->axis, axisNumber);
        s->tickLabel.text.numberFormat = int16_t(format);
        StripTextTable(&s->tickLabel.text);
        err = SetFormat(s->partId, axisNumber, 0, &s->tickLabel, sizeof s->tickLabel);
        if (err > 0)
            return err;
    }

    err = GetFormat(-kPartLabelInfo, axisNumber, 0, &s->info, sizeof s->info);
    if (err > 0)
        return err;
    if (s->info.labelRotation == 6)
        return noErr;
    if ((err = ReadChartDepth(&s->depth)) > 0)
        return err;
    *use = true;
    return noErr;
}

// A double as a 16-bit category number: truncated, saturated, 0 for NaN.
int16_t CategoryNumberOf(double value)
{
    if (std::isnan(value))
        return 0;
    return int16_t(std::clamp(value, double(INT16_MIN), double(INT16_MAX)));
}

// The category or series numbers of a category or series axis.
struct CategoryWalk {
    CategoryCursorRec cursor{};
    int16_t direction = 1;
    int32_t step = 1;
    int32_t number = 1;
    int32_t limit = 0;        // the last number with a label
    bool thinned = false;     // labels skip categories: the cursor follows the number
};

// Step 8: 0, or the status of starting to read the names.
OSErr StartCategoryWalk(const AxisRec& axis, CategoryWalk* w)
{
    const bool reversed = (axis.flags & kAxisFlagReversed) != 0;
    const bool series = (axis.flags & kAxisFlagSeries) != 0;
    w->direction = reversed ? -1 : 1;
    w->step = int32_t(w->direction) * axis.labelInterval * (int32_t(axis.gridThinning) + 1);
    if (series && theChartType == kChartTypeRTVector)
        w->step *= 2;
    OSErr err = InitGetCategory(&w->cursor, series ? kDataKindSeriesNames : kDataKindCategories, 0);
    if (err != noErr)
        return err;
    w->number = 1;
    if (reversed) {
        w->number = CategoryNumberOf(axis.alpha.value);
        if (!series && (axis.flags & kAxisFlagOnTicks) && !(axis.flags & kAxisFlagFromOne))
            w->number += 1;
    }
    w->number += int32_t(w->direction) * axis.firstTickOffset;
    w->limit = series ? (theChartType == kChartTypeRTVector ? 2 * int32_t(theNumSeries) : theNumSeries)
                      : theNumCategories;
    w->thinned = axis.labelInterval > 1 || axis.gridThinning > 0 || axis.firstTickOffset > 0;
    return noErr;
}

// The text of category (or series) |number|: false when there is none (no cell, an empty cell, a number
// that is not an ordinary one).
bool CategoryText(const CategoryWalk& w, int32_t number, CellValueRec* cell)
{
    if (GetCategory(&w.cursor, int16_t(number), cell) != noErr)
        return false;
    if (cell->flags & kCellNumber) {
        if (!isOKNumber(cell))
            return false;
        FormatNumber(cell);
    } else if (!(cell->flags & kCellText)) {
        return false;
    }
    cell->text[sizeof cell->text - 1] = 0;
    return cell->text[0] != 0;
}

// The text of a value tick: the tick value (10 to it on a logarithmic axis) in the record's number format.
void ValueText(const TickEntryRec& entry, const AxisRec& axis, const TickLabelRec& tickLabel, char* out)
{
    double value = entry.value.value;
    Pow10ByAxis(&value, &axis);
    NewFormatANumber(&value, out, CellFormat(tickLabel.text.numberFormat), FormatExtra(tickLabel.text.formatLocale),
                     nullptr);
}

// Makes and places one label, its record kept by the walk's batch: 0, 4022 without a free element, or the
// status of AddChartLabel.
OSErr MakeTickLabel(ChartLabelBatch* batch, const char* text, const AxisSetup& s, const AxisRec& axis,
                    const TickLabelRec& tickLabel, const TickEntryRec& entry, int16_t switched, int16_t axisNumber,
                    int16_t n, int32_t offsetH, int32_t offsetV, std::optional<int32_t>* gap)
{
    const int16_t index = NewChartElement(kDrawingTypeLabel);
    if (index < 0)
        return kChartErrNoMemory;
    ElementAt(theEHH, index)->attr.text = tickLabel.text;
    WrapMaybe(&axis, axisNumber, s.info.labelRotation, index);
    if (OSErr err = AddChartLabel(batch, text, index, theFirstTime); err != noErr)
        return err;
    theFirstTime = 0;
    if (!gap->has_value())
        *gap = TickGap(axisNumber);   // the axis's tick formats, which no label of the walk changes
    PlaceTickLabel(**gap, &entry, &axis, &tickLabel, index, axisNumber, switched, &s.depth, &s.info);
    SetRectBounds(theEHH, index);
    AddAxisOffsetToLabel(&axis, index, offsetH, offsetV);
    SetChartInfo(index, s.partId, axisNumber, n);
    uint8_t alignment = tickLabel.text.alignment;
    if (axisNumber <= 2 && alignment == 0)
        alignment = IsLabelOmega(&axis, &s.info, axisNumber) ? 1 : 4;
    SetTickLabelTextInfo(index, &tickLabel.text, alignment);
    return noErr;
}

// The tick-label record of label n: the one stored for that label, else the axis's.
TickLabelRec LabelRecord(const AxisSetup& s, int16_t axisNumber, int16_t n)
{
    TickLabelRec record = s.tickLabel;
    if (GetFormat(s.partId, axisNumber, n, &record, sizeof record) > 0)
        record = s.tickLabel;
    return record;
}

// Which walk: the whole-chart pass or one segment of the per-axis pass.
enum class Pass { WholeChart, Segment };

// Steps 8-10 over the entries of one axis (or segment). The labels' records go into the text list together
// at the end (a damaged manual step can give tens of thousands of labels; stored one by one they would
// cost the square of their number); nothing in the walk reads them back.
OSErr WalkTicks(Pass pass, const AxisSetup& s, const AxisRec& axis, int16_t switched, int16_t axisNumber,
                int32_t tickArray)
{
    const bool isValue = (axis.flags & kAxisFlagValue) != 0;
    CategoryWalk walk;
    if (!isValue) {
        if (OSErr err = StartCategoryWalk(axis, &walk); err != noErr) {
            if (pass == Pass::WholeChart || (axis.flags & kAxisFlagSeries))
                return noErr;
            return err;
        }
    }
    int32_t offsetH = 0, offsetV = 0;
    GetAxisOffset(&axis, &s.partner, s.crossing, &offsetH, &offsetV);

    int32_t count = 0;
    TickArrayAt(axisNumber, &count);
    const int32_t last = count - 1;
    const bool broken = AxisBreakCount(&axis) > 0;
    ChartLabelBatch batch(theEHH);
    std::optional<int32_t> gap;   // read at the first label
    int32_t cursor = 0;
    for (int32_t n = 1; n <= count && cursor <= last; ++n, ++cursor) {
        if (int16_t stop = Stop(); stop != 0)
            return pass == Pass::WholeChart ? OSErr(stop) : OSErr(noErr);
        TickEntryRec entry = TickAt(tickArray, cursor);
        if (pass == Pass::WholeChart ? entry.kind == 0 : !(entry.kind & 0x1))
            continue;
        if (pass == Pass::Segment && broken && ExcludeValueFromBreak(entry.value.value, &axis))
            continue;
        const int16_t label = int16_t(std::min<int32_t>(n, INT16_MAX));
        const TickLabelRec tickLabel = LabelRecord(s, axisNumber, label);

        CellValueRec cell{};
        if (isValue) {
            ValueText(entry, axis, tickLabel, cell.text);
        } else {
            if (walk.number < 1 || walk.number > walk.limit)
                return batch.Store();
            if (walk.thinned) {
                cursor = GetInPhase(int16_t(walk.number), cursor, walk.direction, last, tickArray, &axis);
                entry = TickAt(tickArray, cursor);
            }
            const bool hasText = CategoryText(walk, walk.number, &cell);
            walk.number += walk.step;
            if (!hasText)
                continue;
        }
        if (OSErr err = MakeTickLabel(&batch, cell.text, s, axis, tickLabel, entry, switched, axisNumber, label,
                                      offsetH, offsetV, &gap);
            err != noErr)
            return err;
    }
    return batch.Store();
}

}  // namespace

OSErr BuildTickLabels(int16_t switched)
{
    for (int16_t axisNumber = 1; axisNumber <= 4; ++axisNumber) {
        AxisSetup s;
        bool use = false;
        if (OSErr err = ReadAxisSetup(axisNumber, &s, &use); err != noErr)
            return err;
        if (!use)
            continue;
        int32_t count = 0;
        const int32_t tickArray = TickArrayAt(axisNumber, &count);
        if (tickArray == 0)
            return MissingTickItem();
        if (OSErr err = WalkTicks(Pass::WholeChart, s, s.axis, switched, axisNumber, tickArray); err != noErr)
            return err;
    }
    return noErr;
}

OSErr BuildOneAxisTickLabels(int16_t switched, int16_t axisNumber)
{
    if (axisNumber < 1 || axisNumber > 4)
        return noErr;
    AxisSetup s;
    bool use = false;
    if (OSErr err = ReadAxisSetup(axisNumber, &s, &use); err != noErr || !use)
        return err;
    const int16_t segments = AxisBreakCount(&s.axis);
    for (int16_t segment = 0; segment <= segments; ++segment) {
        AxisRec axis = s.axis;
        if (OSErr err = GetBrokenAxisRecord(&axis, segment); err > 0)
            return err;
        int32_t count = 0;
        const int32_t tickArray = TickArrayAt(axisNumber, &count);
        if (tickArray == 0)
            return MissingTickItem();
        if (OSErr err = BuildTheTickLabels(&axis, &s.partner, &s.tickLabel, &s.info, &s.depth, switched, axisNumber,
                                           s.partId, tickArray, s.crossing);
            err != noErr)
            return err;
    }
    return noErr;
}

OSErr BuildTheTickLabels(const AxisRec* axis, const AxisRec* partner, const TickLabelRec* tickLabel,
                         const LabelInfoRec* labelInfo, const DepthRec* depth, int16_t switched, int16_t axisNumber,
                         int16_t partId, int32_t tickArray, double crossing)
{
    AxisSetup s;
    s.axis = *axis;
    s.partner = *partner;
    s.crossing = crossing;
    s.partId = partId;
    s.tickLabel = *tickLabel;
    s.info = *labelInfo;
    s.depth = *depth;
    return WalkTicks(Pass::Segment, s, *axis, switched, axisNumber, tickArray);
}

int16_t FormatAlaAxis(CellFormat* format, const AxisRec*, int16_t)
{
    *format = 0;
    return 1;
}

int16_t FormatAlaData(CellFormat* format, const AxisRec* axis, int16_t axisNumber)
{
    const bool time = (axis->flags & kAxisFlagTime) != 0;
    *format = time ? kFormatDateBit : 0;
    CategoryCursorRec cursor{};
    CellValueRec cell{};
    if (InitGetCategory(&cursor, GetAxisDataType(axisNumber), GetFirstSeries()) == noErr
        && GetCategory(&cursor, 1, &cell) == noErr) {
        // Text cells carry no format.
        *format = (cell.flags & kCellNumber) ? CellFormat(cell.n.format) : 0;
        if (time && !(*format & kFormatDateBit))
            *format = kFormatDateBit;
    }
    return 1;
}

int32_t GetInPhase(int16_t category, int32_t entry, int16_t direction, int32_t lastEntry, int32_t tickArray,
                   const AxisRec* axis)
{
    double t = category - 1;
    if (direction < 0 && !(axis->flags & kAxisFlagOnTicks))
        t = category;
    if (axis->flags & kAxisFlagFromOne)
        t += 1;
    for (int32_t i = std::max<int32_t>(entry, 0); i <= lastEntry; ++i)
        if (IsClose(TickAt(tickArray, i).value.value, t))
            return i;
    return lastEntry;
}

int16_t isHorizontalValue(int16_t switched, int16_t axisNumber)
{
    if (theGeneral.flags & kGeneralFlagHasX)
        return axisNumber == 3 || axisNumber == 4 ? 1 : 0;
    return switched != 0 ? 1 : 0;
}

int16_t IsLabelOmega(const AxisRec* axis, const LabelInfoRec* labelInfo, int16_t axisNumber)
{
    if (theChartType == kChartTypeTimeLine)
        return 0;
    if (!(labelInfo->flags & kLabelInfoLabelsAuto))
        return (labelInfo->flags & kLabelInfoLabelsFar) ? 1 : 0;
    return (axis->flags & kAxisFlagFarSide) || IsAddAxis(axisNumber) ? 1 : 0;
}

void LRectLabelDepth(LargePointRec* point, const AxisRec* axis, int16_t axisNumber, const DepthRec* depth,
                     const LabelInfoRec* labelInfo)
{
    const bool far = IsLabelOmega(axis, labelInfo, axisNumber) != 0;
    bool add;
    if (axisNumber == 3 || axisNumber == 4)
        add = far ? depth->v <= 0 : depth->v > 0;
    else
        add = far ? depth->h > 0 : depth->h <= 0;
    if (add) {
        point->v = SatLarge(int64_t(point->v) + depth->v);
        point->h = SatLarge(int64_t(point->h) + depth->h);
    }
}

namespace {

// The room the axis's ticks take outside the frame.
int32_t TickGap(int16_t axisNumber)
{
    int32_t gap = 0;
    TickLengthRec lengths{};
    GetFormat(-kPartTickLength, axisNumber, 0, &lengths, sizeof lengths);
    GridTickRec ticks{};
    if (GetFormat(-kPartGridTick5, axisNumber, 0, &ticks, sizeof ticks) <= 0 && ticks.shown != 0 && ticks.style != 4)
        gap = std::max(0, lengths.major);
    ticks = GridTickRec{};
    if (GetFormat(-kPartGridTick6, axisNumber, 0, &ticks, sizeof ticks) <= 0 && ticks.shown != 0 && ticks.style != 4)
        gap = std::max(gap, lengths.minor);
    return gap;
}

void PlaceTickLabel(int32_t gap, const TickEntryRec* entry, const AxisRec* axis, const TickLabelRec* tickLabel,
                    int16_t index, int16_t axisNumber, int16_t switched, const DepthRec* depth,
                    const LabelInfoRec* labelInfo)
{
    const bool isValue = (axis->flags & kAxisFlagValue) != 0;
    const bool reversed = (axis->flags & kAxisFlagReversed) != 0;
    double position = entry->value.value;
    if (!isValue) {
        const double half = reversed ? -0.5 : 0.5;
        if (!(axis->flags & kAxisFlagOnTicks))
            position += half;
        if (axis->flags & kAxisFlagLabelHalfShift)
            position += half;
    }
    const int32_t along = LargeOf(position, axis);

    bool horizontal;
    if (isValue)
        horizontal = isHorizontalValue(switched, axisNumber) != 0;
    else
        horizontal = (axis->flags & kAxisFlagSeries) ? switched == 1 : switched == 0;

    ElementRec* e = ElementAt(theEHH, index);
    const int32_t width = e->defRect.right - e->defRect.left;
    const int32_t height = e->defRect.bottom - e->defRect.top;
    const LargeRectRec& frame = theChart.plotFrame;
    const bool far = IsLabelOmega(axis, labelInfo, axisNumber) != 0;
    int64_t h, v;
    if (horizontal) {
        h = int64_t(along) - width / 2;
        v = far ? int64_t(frame.top) - gap - kLabelGap - height : int64_t(frame.bottom) + gap + kLabelGap;
    } else {
        v = int64_t(along) - height / 2;
        h = far ? int64_t(frame.right) + gap + kLabelGap : int64_t(frame.left) - gap - kLabelGap - width;
    }
    LargePointRec shift{SatLarge(v), SatLarge(h)};
    if (theGeneral.flags & kGeneralFlagDepth)
        LRectLabelDepth(&shift, axis, axisNumber, depth, labelInfo);
    e = ElementAt(theEHH, index);
    OffsetLRect(&e->defRect, shift.h, shift.v);
    MoveText(index, tickLabel->userOffset);
}

}  // namespace

void MoveTextRect(const TickEntryRec* entry, const AxisRec* axis, const TickLabelRec* tickLabel, int16_t index,
                  int16_t axisNumber, int16_t switched, const DepthRec* depth, const LabelInfoRec* labelInfo)
{
    PlaceTickLabel(TickGap(axisNumber), entry, axis, tickLabel, index, axisNumber, switched, depth, labelInfo);
}

OSErr AddAxisOffsetToLabel(const AxisRec* axis, int16_t index, int32_t horizontal, int32_t vertical)
{
    if (axis->axisOffset != 0)
        MoveText(index, LargePointRec{vertical, horizontal});
    return noErr;
}

void SetTickLabelTextInfo(int16_t index, const TextElement* attributes, uint8_t alignment)
{
    ElementRec* e = ElementAt(theEHH, index);
    const int16_t textId = e->attr.text.labelTextId;
    e->attr.text = *attributes;
    e->attr.text.labelTextId = textId;
    e->attr.text.labelTable = Handle(theEHH);
    e->attr.text.alignment = alignment;
    e->flags |= kElemFlagText;
}

void MoveText(int16_t index, LargePointRec offset)
{
    ElementRec* e = ElementAt(theEHH, index);
    e->origin.v = SatLarge(int64_t(e->origin.v) + offset.v);
    e->origin.h = SatLarge(int64_t(e->origin.h) + offset.h);
    OffsetLRect(&e->defRect, offset.h, offset.v);
    OffsetLRect(&e->bounds, offset.h, offset.v);
}
