// PieDecorations.cpp - the donut hole, the total and the series names of pie charts (see the header).
//
// Series names stand in rows beside the plot frame: series s of n at y = centre -/+ V x (s - 1/3) / n, V
// half the plot frame's height, so each name is level with the band its ring occupies (ring s spans radii
// V x (s - 1) / n to V x s / n). The label's top is 0.4 of its height above the row, and its leader line runs
// level along the row from the pie's horizontal centre to 2 points (plus half the pen) short of the label.
#include "chart/types2d/PieDecorations.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ShowValues.h"
#include "chart/engine/TickLabels.h"
#include "chart/types2d/PieLabels.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/ElementTable.h"
#include "drawing/elements/ChartLabels.h"
#include "framework/NumberText.h"

#include <cstring>

namespace {

constexpr int32_t kNameGap = 512;   // 2 points between the plot frame and a name, and a name and its line

bool KeyedByRing()
{
    return theChartType == kChartTypeStackedPie || theChartType == kChartTypeMultiPie;
}

OSErr ReadPieOptions(PieOptionsRec* options)
{
    const OSErr err = GetFormat(kPartPieOptions, 0, 0, options, sizeof *options);
    return err > 0 ? err : OSErr(noErr);
}

// The hole and the total: (1, series) on the types that key their records per ring, (1, 0) otherwise.
void TagMiddle(int16_t index, int16_t partId, int16_t series)
{
    SetChartInfo(index, partId, 1, KeyedByRing() ? series : int16_t(0));
}

// The series names. These steps share their names with the slice-label steps of PieLabels.h but place
// labels of their own kind; they stay in this file.
namespace series_names {

void InitPieLabels(PieLabelRec* record)
{
    const LargeRectRec& frame = theChart.plotFrame;
    record->radiusV = SatLarge((int64_t(frame.bottom) - frame.top) / 2);
    record->radiusH = SatLarge((int64_t(frame.right) - frame.left) / 2);
    record->centreV = SatLarge((int64_t(frame.bottom) + frame.top) / 2);
    record->centreH = SatLarge((int64_t(frame.right) + frame.left) / 2);
}

// The series' records and name. A names row that cannot be opened leaves the series unusable (skipped);
// a name that cannot be read is empty; a number is written in its cell's format.
OSErr InitPieLabelSeries(PieLabelRec* record)
{
    record->labelText[0] = 0;
    record->seriesUsable = InitGetCategory(&record->cursor, kDataKindSeriesNames, 0) == noErr ? 1 : 0;
    if (!record->seriesUsable)
        return noErr;
    OSErr err = GetFormat(int16_t(-kPartTickLabel69), record->series, 0, &record->seriesLabel,
                          sizeof record->seriesLabel);
    if (err > 0)
        return err;
    if ((err = GetFormat(int16_t(-kPartLine22), record->series, 0, &record->leaderLine,
                         sizeof record->leaderLine)) > 0)
        return err;
    std::memset(&record->value, 0, sizeof record->value);
    if (GetCategory(&record->cursor, record->series, &record->value) != noErr)
        return noErr;
    if (isOKNumber(&record->value)) {
        FormatNumber(&record->value);
    } else if (!(record->value.flags & kCellText)) {
        return noErr;
    }
    record->value.text[sizeof record->value.text - 1] = 0;
    std::memcpy(record->labelText, record->value.text, sizeof record->labelText);
    return noErr;
}

OSErr InitPieLabelElement(PieLabelRec* record)
{
    return MakePieLabelElement(record, kDrawingTypeLabel, &record->seriesLabel.text);
}

OSErr InitPieLineElement(PieLabelRec* record)
{
    const int16_t index = NewChartElement(kDrawingTypeLine);
    if (index < 0)
        return kChartErrNoMemory;
    record->lineElement = index;
    ElementAt(theEHH, index)->attr.graphic = record->leaderLine.graphic;
    return noErr;
}

// Places the name beside the plot frame on its series' row, moves it by its stored offset, and runs the
// leader line along the row up to it.
void MakePiePositionRect(PieLabelRec* record, int16_t direction)
{
    const LargeRectRec& frame = theChart.plotFrame;
    const double sign = direction == 2 || direction == 3 ? 1 : -1;
    const double n = theNumSeries > 0 ? theNumSeries : 1;
    const int32_t y = TruncLarge(record->centreV + sign * record->radiusV * (record->series - 1.0 / 3) / n);
    const int32_t w = record->textWidth, h = record->textHeight;
    const bool right = direction == 1 || direction == 2;
    LargeRectRec box{};
    if (right) {
        box.left = SatLarge(int64_t(frame.right) + kNameGap);
        box.right = SatLarge(int64_t(box.left) + w);
        record->region = kPieRegionRight;
    } else {
        box.right = SatLarge(int64_t(frame.left) - kNameGap);
        box.left = SatLarge(int64_t(box.right) - w);
        record->region = kPieRegionLeft;
    }
    box.top = TruncLarge(y - 0.4 * h);
    box.bottom = SatLarge(int64_t(box.top) + h);

    ElementRec* label = ElementAt(theEHH, record->labelElement);
    label->defRect = box;
    label->attr.text.alignment = uint8_t(record->region);
    SetRectBounds(theEHH, record->labelElement);
    MoveText(record->labelElement, record->seriesLabel.userOffset);

    const LargeRectRec moved = ElementAt(theEHH, record->labelElement)->defRect;
    const int64_t halfPen = record->leaderLine.graphic.penWidth / 2;
    const int32_t end = right ? SatLarge(moved.left - halfPen - kNameGap) : SatLarge(moved.right + halfPen + kNameGap);
    ElementAt(theEHH, record->lineElement)->defRect = LargeRectRec{y, record->centreH, y, end};
}

// (Qualified calls: the slice-label namesakes of PieLabels.h would otherwise be found too.)
OSErr DoPieLabel(PieLabelRec* record, int16_t direction)
{
    if (OSErr err = series_names::InitPieLabelElement(record))
        return err;
    if (OSErr err = series_names::InitPieLineElement(record))
        return err;
    series_names::MakePiePositionRect(record, direction);
    SetChartInfo(record->labelElement, int16_t(-kPartTickLabel69), record->series, 0);
    SetChartInfo(record->lineElement, int16_t(-kPartLine22), record->series, 0);
    SetLineBounds(theEHH, record->lineElement);
    SetRectBounds(theEHH, record->labelElement);
    return noErr;
}

}  // namespace series_names

}  // namespace

int16_t BuildDonutHole(SliceBuildRec* build)
{
    PieOptionsRec options{};
    if (OSErr err = ReadPieOptions(&options))
        return err;
    if (!(options.options & kPieOptDonut))
        return noErr;
    GraphicElement graphic{};
    const OSErr err = GetFormat(int16_t(-kPartGraphicElement260), build->firstSeries, 0, &graphic, sizeof graphic);
    if (err > 0)
        return err;

    const LargeRectRec& frame = theChart.plotFrame;
    const double f = options.holeSize.value / 100;
    const int64_t width = TruncLarge((double(frame.right) - frame.left) * f);
    const int64_t height = TruncLarge((double(frame.bottom) - frame.top) * f);
    LargeRectRec hole{};
    hole.left = SatLarge((int64_t(frame.left) + frame.right - width) / 2);
    hole.top = SatLarge((int64_t(frame.top) + frame.bottom - height) / 2);
    hole.right = SatLarge(hole.left + width);
    hole.bottom = SatLarge(hole.top + height);

    const int16_t index = NewChartElement(kDrawingTypeOval);
    if (index < 0)
        return kChartErrNoMemory;
    ElementRec* e = ElementAt(theEHH, index);
    e->attr.graphic = graphic;
    e->defRect = hole;
    SetRectBounds(theEHH, index);
    TagMiddle(index, int16_t(-kPartGraphicElement260), build->firstSeries);
    return noErr;
}

int16_t BuildSumLabel(SliceBuildRec* build)
{
    PieLabelRec record{};
    record.labelElement = -1;
    record.lineElement = -1;
    if (OSErr err = ReadPieOptions(&record.options))
        return err;
    if (!(record.options.options & kPieOptShowSum))
        return noErr;
    OSErr err = GetFormat(int16_t(-kPartShowValues261), build->firstSeries, 0, &record.slice, sizeof record.slice);
    if (err > 0)
        return err;
    double total = 0;
    if ((err = SumSeries(kDataKindValues, build->firstSeries, &total)) != noErr && err != -1)
        return err;

    // The total's own settings: centred, flat, the value alone.
    record.general.position = kShowValueCentred;
    record.general.rotation = 1;
    record.general.offset = 0;
    record.general.content = 1;
    MakeShowValueString(&total, &total, record.labelText, &record.slice, &record.general, 0, 0, nullptr);
    record.labelText[sizeof record.labelText - 1] = 0;
    if (record.labelText[0] == 0)
        return noErr;
    if ((err = InitPieLabelElement(&record)))
        return err;
    LargeRectRec frame = theChart.plotFrame;
    if ((err = SetShowValue(record.labelElement, &frame, kEdgeTop, &record.general)))
        return err;
    ApplydHdV(&record);
    TagMiddle(record.labelElement, int16_t(-kPartShowValues261), build->firstSeries);
    return noErr;
}

int16_t BuildStackedSeriesLabels()
{
    PieLabelRec record{};
    record.labelElement = -1;
    record.lineElement = -1;
    series_names::InitPieLabels(&record);
    if (OSErr err = ReadPieOptions(&record.options))
        return err;
    const int16_t direction = record.options.labelDirection;
    if (direction == 0)
        return noErr;
    for (int32_t s = 1; s <= theNumSeries; ++s) {
        record.series = int16_t(s);
        if (OSErr err = series_names::InitPieLabelSeries(&record))
            return err;
        if (!record.seriesUsable)
            continue;
        if (OSErr err = series_names::DoPieLabel(&record, direction))
            return err;
    }
    return noErr;
}
