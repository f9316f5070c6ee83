// AxisTitles.cpp - axis titles (see the header).
#include "chart/engine/AxisTitles.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ShowValues.h"
#include "chart/engine/TickLabels.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/elements/ChartLabels.h"

namespace {

// Reads an axis's options and record: 1 when it gets a title, 0 when not or on an error (*err).
int16_t ReadTitleAxis(int16_t axisNumber, LabelInfoRec* info, AxisRec* axis, OSErr* err)
{
    *err = GetFormat(-kPartLabelInfo, axisNumber, 0, info, sizeof *info);
    if (*err > 0)
        return 0;
    *err = noErr;
    // Rotation 6 means the axis has no title, so it is turned away with *err already cleared and
    // before the axis record is read.
    if (info->titleRotation == 6)
        return 0;
    *err = GetFormat(-kPartAxis, axisNumber, 0, axis, sizeof *axis);
    if (*err != noErr) {
        // -1, or no default for this chart type: the axis is not stored.
        if (*err < 0 || *err == kChartErrNoDefault)
            *err = noErr;
        return 0;
    }
    // The number is taken from the argument, whatever the stored record holds in this field.
    axis->axisNumber = axisNumber;
    return 1;
}

int16_t TickLabelPartOf(const AxisRec& axis)
{
    // The value flag is tested first, so it wins when both flags are set; an axis with neither
    // flag gets part 43. The result is negated because elements carry their part numbers negated.
    if (axis.flags & kAxisFlagValue)
        return -kPartTickLabel44;
    return (axis.flags & kAxisFlagSeries) ? -kPartTickLabel69 : -kPartTickLabel43;
}

// matches is a plain function pointer, so the lambdas passed in cannot capture anything; the one
// value they may need travels through wanted.
void UniteBounds(LargeRectRec* rect, int16_t axisNumber, bool (*matches)(int16_t partId, int16_t wanted),
                 int16_t wanted)
{
    ForEachLinked(theEHH, [&](int16_t i) {
        const ElementRec* e = ElementAt(theEHH, i);
        if (e->series == axisNumber && matches(e->partId, wanted))
            UnionLRect(&e->bounds, rect);
    });
}

}  // namespace

OSErr BuildTitles()
{
    // The first error ends the loop, and titles already made for lower axis numbers stay in the
    // table.
    for (int16_t axisNumber = 1; axisNumber <= 4; ++axisNumber)
        if (OSErr err = BuildOneAxisTitle(axisNumber); err != noErr)
            return err;
    return noErr;
}

OSErr BuildOneAxisTitle(int16_t axisNumber)
{
    if (axisNumber < 1 || axisNumber > 4)
        return noErr;
    LabelInfoRec info{};
    AxisRec axis{};
    OSErr err = noErr;
    // A 0 here covers both "no title" and a failed read; err tells them apart, so returning it
    // gives noErr for an axis that gets no title.
    if (!ReadTitleAxis(axisNumber, &info, &axis, &err))
        return err;
    return CreateTitleOnAxis(TickLabelPartOf(axis), &axis, axisNumber, &info);
}

OSErr CreateTitleOnAxis(int16_t partId, const AxisRec* axis, int16_t axisNumber, const LabelInfoRec* labelInfo)
{
    AxisTitlesRec titles{};
    if (OSErr err = GetFormat(-kPartAxisTitles42, axisNumber, 0, &titles, sizeof titles); err > 0)
        return err;
    // The last byte is forced to zero so that a stored text filling the whole array still ends
    // inside it.
    titles.title[sizeof titles.title - 1] = 0;
    if (titles.title[0] == 0)
        return noErr;

    int16_t edge = 0;
    SetTitleValueEdge(&edge, axis, axisNumber, labelInfo);
    LargeRectRec ref{};
    SetTitleRefRect(&ref, partId, axisNumber);
    int16_t index = -1;
    if (OSErr err = CreateTitleElement(axisNumber, &titles, &index); err != noErr)
        return err;
    ShowValuesRec record{};
    // The record copies the text attributes from the element, so the element has to exist by now.
    SetTitleBarLabels(index, &record, labelInfo, axisNumber);
    if (OSErr err = SetShowValue(index, &ref, edge, &record); err != noErr)
        return err;
    // Done after SetShowValue, so a stored alignment has the last word; 0 leaves the element's own
    // alignment.
    if (titles.text.alignment != 0)
        ElementAt(theEHH, index)->attr.text.alignment = titles.text.alignment;
    // The user's offset comes last, on top of the automatic position.
    MoveText(index, titles.userOffset);
    return noErr;
}

OSErr CreateTitleElement(int16_t axisNumber, const AxisTitlesRec* titles, int16_t* index)
{
    *index = NewChartElement(kDrawingTypeLabel);
    if (*index < 0)
        return kChartErrNoMemory;
    ElementAt(theEHH, *index)->attr.text = titles->text;
    if (OSErr err = AddChartLabel(theEHH, titles->title, *index, theFirstTime); err != noErr)
        return err;
    // Cleared after a successful add, so a failed one leaves the flag as it was for the next
    // label.
    theFirstTime = 0;
    SetRectBounds(theEHH, *index);
    SetChartInfo(*index, -kPartAxisTitles42, axisNumber, 0);
    SetTickLabelTextInfo(*index, &titles->text, titles->text.alignment);
    return noErr;
}

void SetTitleValueEdge(int16_t* edge, const AxisRec* axis, int16_t axisNumber, const LabelInfoRec* labelInfo)
{
    // Near and far pick opposite edges: axis 1 gets 1 (left) or, on the far side, 3 (right); axis
    // 3 gets 2 (bottom) or 0 (top).
    const bool far = IsTitleOmega(axis, labelInfo) != 0;
    if (axisNumber == 3 || axisNumber == 4)
        *edge = far ? 0 : 2;
    else
        *edge = far ? 3 : 1;
}

void SetTitleRefRect(LargeRectRec* rect, int16_t partId, int16_t axisNumber)
{
    *rect = theChart.plotFrame;
    // The series test in UniteBounds keeps other axes' ticks out; wanted is not used by this
    // match, hence the 0.
    UniteBounds(
        rect, axisNumber,
        [](int16_t id, int16_t) { return id == -kPartGridTick5 || id == -kPartGridTick6; }, 0);
    UniteBounds(rect, axisNumber, [](int16_t id, int16_t wanted) { return id == wanted; }, partId);
}

void SetTitleBarLabels(int16_t index, ShowValuesRec* record, const LabelInfoRec* labelInfo, int16_t axisNumber)
{
    *record = ShowValuesRec{};
    record->text = ElementAt(theEHH, index)->attr.text;
    record->position = 5;
    int16_t rotation = labelInfo->titleRotation;
    // Rotation 5 is the automatic choice and becomes 4 or 1 by axis; other values pass through
    // unchanged.
    if (rotation == 5)
        rotation = axisNumber <= 2 ? 4 : 1;
    record->rotation = rotation;
}

int16_t IsTitleOmega(const AxisRec* axis, const LabelInfoRec* labelInfo)
{
    // With the automatic flag set, the title's own far flag is not looked at.
    if (labelInfo->flags & kLabelInfoTitleAuto)
        return (axis->flags & kAxisFlagFarSide) ? 1 : 0;
    return (labelInfo->flags & kLabelInfoTitleFar) ? 1 : 0;
}
