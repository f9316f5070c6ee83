// PieLabels.cpp - the value labels of pie slices (see the header).
//
// The label angle runs with the slices: it starts at the reference angle and advances past every slice
// whose value is usable, labelled or not, so that the labels after a slice without text still sit on their
// own slices. Values count with their absolute value, as the slices do.
#include "chart/types2d/PieLabels.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ShowValues.h"
#include "chart/engine/TickLabels.h"
#include "drawing/core/ElementTable.h"
#include "drawing/elements/ChartLabels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Growth of a centred label's reference on every side (500 points): a label never counts as too tight for
// it, so SetShowValue keeps it centred on its point.
constexpr int32_t kCentredReferenceGrowth = 128000;

// kEdge[orientation - 1][horizontal case][vertical case]. Horizontal case: 0 the point lies left of the
// centre, 1 level with it, 2 right of it; vertical case: 0 above, 1 level, 2 below. Codes: 0 above the
// point, 1 left of it, 2 below, 3 right, -1 centred on it. Flat text (1, 3) goes beside the point sideways;
// turned text (2, 4) above or below it unless the point is level with the centre.
constexpr int16_t kEdge[4][3][3] = {
    {{1, 1, 1}, {0, -1, 2}, {3, 3, 3}},
    {{0, 1, 2}, {0, -1, 2}, {0, 3, 2}},
    {{1, 1, 1}, {0, -1, 2}, {3, 3, 3}},
    {{0, 1, 2}, {0, -1, 2}, {0, 3, 2}},
};

// The stacked pie and the multi-pie keep their slice and label records per ring.
bool KeyedByRing()
{
    return theChartType == kChartTypeStackedPie || theChartType == kChartTypeMultiPie;
}

double SliceAngle(double value, double total)
{
    return total == 0 ? 0 : kTwoPi * value / total;
}

LargeRectRec Shifted(const LargeRectRec& r, int64_t h, int64_t v)
{
    return LargeRectRec{SatLarge(r.top + v), SatLarge(r.left + h), SatLarge(r.bottom + v), SatLarge(r.right + h)};
}

OSErr InitPieLabels(PieLabelRec* record, const SliceBuildRec* build)
{
    const LargeRectRec& frame = theChart.plotFrame;
    record->radiusV = SatLarge((int64_t(frame.bottom) - frame.top) / 2);
    record->radiusH = SatLarge((int64_t(frame.right) - frame.left) / 2);
    record->centreV = SatLarge((int64_t(frame.bottom) + frame.top) / 2);
    record->centreH = SatLarge((int64_t(frame.right) + frame.left) / 2);
    OSErr err = GetFormat(kPartShowValues77, 0, 0, &record->general, sizeof record->general);
    if (err > 0)
        return err;
    AdjustShowValues(&record->general);
    if ((err = GetFormat(kPartPieOptions, 0, 0, &record->options, sizeof record->options)) > 0)
        return err;
    record->ringCount = build->ringCount;
    return noErr;
}

// Opens the series. A series that cannot be opened is skipped, not an error; a series shorter than the
// categories (-1 from SumSeries) counts with what it has.
OSErr InitPieLabelSeries(PieLabelRec* record)
{
    record->seriesUsable = InitGetCategory(&record->cursor, kDataKindValues, record->series) == noErr ? 1 : 0;
    record->startAngle = record->options.referenceAngle.value / kDegreesPerRadian;
    record->seriesTotal = 0;
    if (!record->seriesUsable)
        return noErr;
    const OSErr err = SumSeries(kDataKindValues, record->series, &record->seriesTotal);
    return err == -1 ? OSErr(noErr) : err;
}

// The slice's value, its slice record and its label text. *usable: the value is an ordinary number (the
// slice then has an angle, whether or not it gets a label).
OSErr InitPieLabelCat(PieLabelRec* record, bool* usable)
{
    record->hasText = 0;
    record->labelText[0] = 0;
    *usable = false;
    std::memset(&record->value, 0, sizeof record->value);
    if (GetCategory(&record->cursor, record->category, &record->value) != noErr || !isOKNumber(&record->value))
        return noErr;
    *usable = true;
    record->value.n.number = std::fabs(record->value.n.number);

    const int16_t ring = theChartType == kChartTypeMultiPie ? record->series : int16_t(0);
    OSErr err = GetFormat(int16_t(-kPartShowValues70), record->category, ring, &record->slice, sizeof record->slice);
    if (err > 0)
        return err;
    if (record->general.flags & kPieLabelsResetOffsets) {
        record->slice.hOffset = 0;
        record->slice.vOffset = 0;
        err = SetFormat(int16_t(-kPartShowValues70), record->category, ring, &record->slice, sizeof record->slice);
        if (err > 0)
            return err;
    }
    const double value = record->value.n.number;
    MakeShowValueString(&value, &value, record->labelText, &record->slice, &record->general, record->category,
                        record->series, nullptr);
    record->labelText[sizeof record->labelText - 1] = 0;
    record->hasText = record->labelText[0] != 0 ? 1 : 0;
    return noErr;
}

// The position code handed to SetShowValue: centred on the reference for centred and floating labels,
// beside it on the edge's side for every other code. The reference first moves by the slice's stored
// offsets.
OSErr MakeLabelsOn(PieLabelRec* record, const LargeRectRec& reference)
{
    const uint8_t position = record->general.position;
    const bool centred = position == kPieLabelsCentred || position == kPieLabelsFloating;
    LargeRectRec r = Shifted(reference, record->slice.hOffset, record->slice.vOffset);
    record->general.position = centred ? kShowValueCentred : kShowValueOutside;
    const OSErr err = SetShowValue(record->labelElement, &r, record->edge, &record->general);
    record->general.position = position;
    return err;
}

OSErr CalcPieLabelTextRect(PieLabelRec* record)
{
    if (OSErr err = DoOffCircle(record))
        return err;
    DoRegionCase(record);
    SetPieValueEdge(record);
    LargeRectRec reference{};
    MakePiePositionRect(record, &reference);
    return MakeLabelsOn(record, reference);
}

// Tags the label. A value label keeps in its part-id field its index less the category count.
void DoPieLabelElement(PieLabelRec* record)
{
    ElementRec* e = ElementAt(theEHH, record->labelElement);
    if (e->type == kDrawingTypeValueLabel)
        e->partId = int16_t(record->labelElement - theNumCategories);
    SetChartInfo(record->labelElement, int16_t(-kPartShowValues70), record->category,
                 KeyedByRing() ? record->series : int16_t(0));
}

OSErr DoPieLabel(PieLabelRec* record)
{
    if (OSErr err = InitPieLabelElement(record))
        return err;
    if (OSErr err = CalcPieLabelTextRect(record))
        return err;
    DoPieLabelElement(record);
    record->startAngle = record->endAngle;
    return noErr;
}

// A packed pie (PieSlices.h) labels only its slices of at least kPackedLabelAngle.
OSErr LabelSeries(PieLabelRec* record, int32_t first, int32_t last, bool packed)
{
    for (int32_t s = first; s <= last; ++s) {
        record->series = int16_t(s);
        if (OSErr err = InitPieLabelSeries(record))
            return err;
        if (!record->seriesUsable)
            continue;
        for (int32_t c = 1; c <= theNumCategories; ++c) {
            if (const int16_t stop = Stop())
                return stop;
            record->category = int16_t(c);
            bool usable = false;
            if (OSErr err = InitPieLabelCat(record, &usable))
                return err;
            const double angle = SliceAngle(record->value.n.number, record->seriesTotal);
            if (record->hasText && (!packed || angle * kDegreesPerRadian * 256 >= kPackedLabelAngle)) {
                if (OSErr err = DoPieLabel(record))
                    return err;
            } else if (usable) {
                record->startAngle += angle;
            }
        }
    }
    return noErr;
}

// Clears the one-time offset reset of the stored general record, whatever became of the labels.
OSErr ClearOffsetReset()
{
    ShowValuesRec general{};
    OSErr err = GetFormat(kPartShowValues77, 0, 0, &general, sizeof general);
    if (err > 0)
        return err;
    if (!(general.flags & kPieLabelsResetOffsets))
        return noErr;
    general.flags &= ~kPieLabelsResetOffsets;
    err = SetFormat(kPartShowValues77, 0, 0, &general, sizeof general);
    return err > 0 ? err : OSErr(noErr);
}

}  // namespace

OSErr InitPieLabelElement(PieLabelRec* record)
{
    const int16_t type =
        record->general.position == kPieLabelsFloating ? kDrawingTypeValueLabel : kDrawingTypeLabel;
    return MakePieLabelElement(record, type, &record->slice.text);
}

OSErr MakePieLabelElement(PieLabelRec* record, int16_t elementType, const TextElement* text)
{
    const int16_t index = NewChartElement(elementType);
    if (index < 0)
        return kChartErrNoMemory;
    record->labelElement = index;
    SetTickLabelTextInfo(index, text, 0);
    if (OSErr err = AddChartLabel(theEHH, record->labelText, index, theFirstTime))
        return err;
    theFirstTime = 0;
    const ElementRec* e = ElementAt(theEHH, index);
    record->textWidth = SatLarge(int64_t(e->defRect.right) - e->defRect.left);
    record->textHeight = SatLarge(int64_t(e->defRect.bottom) - e->defRect.top);
    return noErr;
}

void ApplydHdV(PieLabelRec* record)
{
    ElementRec* e = ElementAt(theEHH, record->labelElement);
    e->bounds = Shifted(e->bounds, record->slice.hOffset, record->slice.vOffset);
    e->defRect = Shifted(e->defRect, record->slice.hOffset, record->slice.vOffset);
}

OSErr DoOffCircle(PieLabelRec* record)
{
    record->endAngle = record->startAngle + SliceAngle(record->value.n.number, record->seriesTotal);
    record->midAngle = (record->startAngle + record->endAngle) / 2;
    PieTopFaceRec face{};
    const OSErr err = GetFormat(int16_t(-kPartPieTopFace33), record->category,
                                KeyedByRing() ? record->series : int16_t(0), &face, sizeof face);
    if (err > 0)
        return err;
    const double explode = face.explode;
    double across = 0, down = 0;
    if (record->general.position == kPieLabelsOutside) {
        across = double(record->radiusH) + record->general.offset + explode;
        down = double(record->radiusV) + record->general.offset + explode;
    } else {
        // The middle of the ring (of what the hole leaves of it), on the horizontal radius both ways.
        const int32_t rings = std::max<int32_t>(record->ringCount, 1);
        const double k = std::min<int32_t>(record->series, rings);
        const double middle = (record->options.options & kPieOptDonut)
                                  ? k - (1 - record->options.holeSize.value / 100) / 2
                                  : k - 0.5;
        across = down = TruncLarge(record->radiusH * middle / rings + explode);
    }
    record->labelPoint.h = TruncLarge(record->centreH + std::sin(record->midAngle) * across);
    record->labelPoint.v = TruncLarge(record->centreV - std::cos(record->midAngle) * down);
    return noErr;
}

void DoRegionCase(PieLabelRec* record)
{
    const int32_t w = record->textWidth, h = record->textHeight;
    if (record->general.position == kPieLabelsCentred) {
        record->offsetH = -w / 2;
        record->offsetV = -h / 2;
        return;
    }
    const LargePointRec p = record->labelPoint;
    const int32_t vertical = p.v > record->centreV ? 0 : p.v == record->centreV ? -h / 2 : -h;
    if (p.h > record->centreH) {
        record->region = kPieRegionRight;
        record->offsetH = 0;
        record->offsetV = vertical;
    } else if (p.h < record->centreH) {
        record->region = kPieRegionLeft;
        record->offsetH = -w;
        record->offsetV = vertical;
    } else {
        // Straight above or below; a point on the centre itself is centred on it.
        record->region = kPieRegionLevel;
        record->offsetH = -w / 2;
        record->offsetV = p.v == record->centreV ? -h / 2 : vertical;
    }
}

void SetPieValueEdge(PieLabelRec* record)
{
    const int16_t rotation = record->general.rotation;
    const int orientation = rotation >= 1 && rotation <= 4 ? rotation : 1;
    const LargePointRec p = record->labelPoint;
    const int across = p.h < record->centreH ? 0 : p.h == record->centreH ? 1 : 2;
    const int down = p.v < record->centreV ? 0 : p.v == record->centreV ? 1 : 2;
    record->edge = kEdge[orientation - 1][across][down];
}

void MakePiePositionRect(PieLabelRec* record, LargeRectRec* reference)
{
    const LargePointRec p = record->labelPoint;
    if (record->general.position != kPieLabelsCentred) {
        *reference = LargeRectRec{p.v, p.h, p.v, p.h};
        return;
    }
    const LargeRectRec box = Shifted(ElementAt(theEHH, record->labelElement)->defRect,
                                     int64_t(p.h) + record->offsetH, int64_t(p.v) + record->offsetV);
    const int64_t g = kCentredReferenceGrowth;
    *reference = LargeRectRec{SatLarge(box.top - g), SatLarge(box.left - g), SatLarge(box.bottom + g),
                              SatLarge(box.right + g)};
}

int16_t BuildPieLabels(SliceBuildRec* build)
{
    PieLabelRec record{};
    record.labelElement = -1;
    record.lineElement = -1;
    if (OSErr err = InitPieLabels(&record, build))
        return err;
    OSErr status = noErr;
    if (record.general.position != kPieLabelsNone) {
        const bool everyRing =
            theChartType == kChartTypeStackedPie && record.general.position == kPieLabelsCentred;
        status = LabelSeries(&record, everyRing ? 1 : build->firstSeries, build->lastSeries, build->packed != 0);
    }
    const OSErr reset = ClearOffsetReset();
    return status != noErr ? status : reset;
}
