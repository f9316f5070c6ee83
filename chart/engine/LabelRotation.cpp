// LabelRotation.cpp - axis-label rotation (see the header).
#include "chart/engine/LabelRotation.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ShowValues.h"
#include "chart/engine/TickLabels.h"
#include "drawing/core/LargeCoords.h"

#include <cstdlib>

namespace {

// Axis tick labels that were laid out flat are found in the linked element table by part and axis,
// and each is placed again with a rotation. The automatic pass looks for overlapping neighbours
// under rotation 5 and turns them with a changed copy of the options; the manual pass skips 5 and
// 1 and uses the options as read. Both end in RotateLabelsOnAxis, which derives a reference
// rectangle, an edge and a text record from the label's present rectangle and hands them to
// SetShowValue. The labels must therefore already stand at their flat positions in theEHH, with
// the plot frame set in theChart.
const int16_t itemIDs[6] = {-kPartTickLabel43, -kPartTickLabel44, -kPartTickLabel69,
                            -kPartTickLabel130, -kPartTickLabel242, -kPartQCLabels};

// Index -2 gives the first entry, -43, and index 9 the last, -317, so no argument reads outside
// the table.
int16_t ItemAt(int16_t index)
{
    // The script's indexes are clamped on reading; a direct caller's are too.
    return itemIDs[index < 0 ? 0 : index > 5 ? 5 : index];
}

// Whether element e is one of the labels of part |partId| on the axis (time-line labels on any series).
bool IsAxisLabel(const ElementRec& e, int16_t partId, int16_t axisNumber)
{
    return e.partId == partId && (partId == -kPartTickLabel130 || e.series == axisNumber);
}

// The label options and axis record of an axis: the read status of the options, else of the axis.
OSErr ReadAxisOptions(int16_t axisNumber, LabelInfoRec* info, AxisRec* axis, OSErr* axisStatus)
{
    OSErr err = GetFormat(-kPartLabelInfo, axisNumber, 0, info, sizeof *info);
    // A negative status means the default options were supplied, which is good enough to go on
    // with; the caller learns through axisStatus whether the axis itself was stored.
    if (err > 0)
        return err;
    *axisStatus = GetFormat(-kPartAxis, axisNumber, 0, axis, sizeof *axis);
    // An axis that is not stored and has no default for this chart type has no labels to turn.
    if (*axisStatus == kChartErrNoDefault)
        *axisStatus = kChartDefaulted;
    // Set after the read, so that a defaulted record also carries the number of the axis asked
    // for.
    axis->axisNumber = axisNumber;
    return *axisStatus > 0 ? *axisStatus : OSErr(noErr);
}

// Whether two neighbouring labels of the part overlap, in display-list order.
bool LabelsOverlap(int16_t partId, int16_t axisNumber)
{
    bool overlap = false;
    LargeRectRec previous = LargeEmptyRect;
    const int16_t first = (*theEHH)->first;
    ForEachLinked(theEHH, [&](int16_t i) {
        const ElementRec* e = ElementAt(theEHH, i);
        if (!IsAxisLabel(*e, partId, axisNumber))
            return true;
        // Each label is compared with the matching label before it, so an overlap between labels 1
        // and 3 that spares label 2 goes unseen. The table's first element has no predecessor and
        // is not compared.
        if (i != first && Lintersect(&e->bounds, &previous)) {
            overlap = true;
            return false;
        }
        previous = e->bounds;
        return true;
    });
    return overlap;
}

}  // namespace

OSErr RotateLabels(int16_t first, int16_t last)
{
    OSErr err = AutoRotateAxisLabels(first, last);
    return err != noErr ? err : ManualRotateAxisLabels(first, last);
}

OSErr AutoRotateAxisLabels(int16_t first, int16_t last)
{
    const bool sizeAxis = theChartType == kChartTypeBubble || theChartType == kChartTypeRTVector
                          || theChartType == kChartTypeXYVector;
    for (int16_t axisNumber = 3; axisNumber <= (sizeAxis ? 5 : 4); ++axisNumber) {
        LabelInfoRec info{};
        AxisRec axis{};
        OSErr axisStatus = 0;
        if (OSErr err = ReadAxisOptions(axisNumber, &info, &axis, &axisStatus); err != noErr)
            return err;
        // A negative status marks an axis without a stored record; its labels stay as they are.
        if (axisStatus < 0)
            continue;
        for (int16_t index = first; index <= last; ++index) {
            const int16_t partId = ItemAt(index);
            // Pairs part -242 with axis 5 and the other parts with axes 3 and 4: axis 5 with -43
            // is skipped, axis 3 with -43 goes on.
            if ((axisNumber == 5) != (partId == -kPartTickLabel242))
                continue;
            // A fresh copy for each part keeps the time-line options and the forced rotation 4
            // below from leaking into the next part's test.
            LabelInfoRec options = info;
            if (partId == -kPartTickLabel130) {
                if (axisNumber == 4 || (theGeneral.flags & kGeneralFlagAxesSwitched))
                    continue;
                // Time-line labels follow the options of axis 1.
                if (OSErr err = GetFormat(-kPartLabelInfo, 1, 0, &options, sizeof options); err > 0)
                    return err;
            }
            if (options.labelRotation != 5 || !LabelsOverlap(partId, axisNumber))
                continue;
            options.labelRotation = 4;
            if (OSErr err = RotateLabelsOnAxis(partId, &axis, axisNumber, &options); err != noErr)
                return err;
        }
    }
    return noErr;
}

OSErr ManualRotateAxisLabels(int16_t first, int16_t last)
{
    for (int16_t axisNumber = 1; axisNumber <= 4; ++axisNumber) {
        LabelInfoRec info{};
        AxisRec axis{};
        OSErr axisStatus = 0;
        if (OSErr err = ReadAxisOptions(axisNumber, &info, &axis, &axisStatus); err != noErr)
            return err;
        if (axisStatus < 0)
            continue;
        for (int16_t index = first; index <= last; ++index) {
            const int16_t partId = ItemAt(index);
            if (info.labelRotation == 5 || info.labelRotation == 1)
                continue;
            if (OSErr err = RotateLabelsOnAxis(partId, &axis, axisNumber, &info); err != noErr)
                return err;
        }
    }
    return noErr;
}

OSErr RotateLabelsOnAxis(int16_t partId, const AxisRec* axis, int16_t axisNumber, const LabelInfoRec* labelInfo)
{
    OSErr status = noErr;
    ForEachLinked(theEHH, [&](int16_t i) {
        ElementRec copy = *ElementAt(theEHH, i);
        if (!IsAxisLabel(copy, partId, axisNumber))
            return true;
        LargeRectRec ref{};
        int16_t position = 0;
        ShowValuesRec record{};
        // SetRefRect needs the rectangle's real edges, so it runs before right and bottom are
        // turned into width and height: left 100 and right 700 become left 100 and right 600.
        SetRefRect(&copy, &ref, axisNumber, axis, labelInfo);
        SetValueEdge(&position, axis, axisNumber, labelInfo, &copy);
        SetBarLabels(&copy, &record, labelInfo->labelRotation);
        // The label's size, held at the coordinate range's end for a stored rectangle wider than it.
        copy.defRect.right = SubLCS(copy.defRect.right, copy.defRect.left);
        copy.defRect.bottom = SubLCS(copy.defRect.bottom, copy.defRect.top);
        *ElementAt(theEHH, i) = copy;
        // The element must already hold the size form when it is placed. It is looked up again by
        // index afterwards.
        status = SetShowValue(i, &ref, position, &record);
        if (status != noErr)
            return false;
        // An explicitly aligned label keeps its alignment.
        if (record.text.alignment != 0)
            ElementAt(theEHH, i)->attr.text.alignment = record.text.alignment;
        return true;
    });
    return status;
}

void SetRefRect(const ElementRec* label, LargeRectRec* rect, int16_t axisNumber, const AxisRec* axis,
                const LabelInfoRec* labelInfo)
{
    // Omega selects the far side. With a frame from 100 to 880, a label below it whose top is 900
    // gets a rectangle from 100 to 900 and is set against its bottom edge; an omega label whose
    // bottom is 90 gets 90 to 880 and the top edge. SetValueEdge has to choose the matching edge.
    const bool omega = IsLabelOmega(axis, labelInfo, axisNumber) || label->partId == -kPartTickLabel130;
    const LargeRectRec& d = label->defRect;
    const LargeRectRec& frame = theChart.plotFrame;
    if (axisNumber == 3 || axisNumber == 4)
        *rect = omega ? LargeRectRec{d.bottom, d.left, frame.bottom, d.right}
                      : LargeRectRec{frame.top, d.left, d.top, d.right};
    else
        *rect = omega ? LargeRectRec{d.top, frame.left, d.bottom, d.left}
                      : LargeRectRec{d.top, d.right, d.bottom, frame.right};
}

void SetValueEdge(int16_t* position, const AxisRec* axis, int16_t axisNumber, const LabelInfoRec* labelInfo,
                  const ElementRec* label)
{
    const bool omega = IsLabelOmega(axis, labelInfo, axisNumber) || label->partId == -kPartTickLabel130
                       || label->partId == -kPartQCLabels;
    if (axisNumber == 3 || axisNumber == 4)
        *position = omega ? 0 : 2;
    else
        *position = omega ? 3 : 1;
}

void SetBarLabels(const ElementRec* label, ShowValuesRec* record, int16_t rotation)
{
    *record = ShowValuesRec{};
    record->text = label->attr.text;
    record->position = 5;
    record->rotation = rotation;
}

OSErr WrapMaybe(const AxisRec* axis, int16_t axisNumber, int16_t rotation, int16_t index)
{
    if (rotation == 5 || rotation > 100)
        return noErr;
    const bool vertical = axisNumber == 1 || axisNumber == 2;
    if (vertical ? (rotation == 1 || rotation == 3) : (rotation == 2 || rotation == 4))
        return noErr;
    // With a major step of 10 and a thinning of 2 the interval is 30.
    const double interval = axis->majorStep.value * (1.0 + axis->gridThinning);
    // The subtraction is done in 64 bits so that far-apart coordinates cannot overflow, and the
    // absolute value serves axes that run either way. The result is stored in right as a width,
    // not as an edge.
    const int64_t width = std::llabs(int64_t(LargeOf(interval, axis)) - LargeOf(0, axis));
    ElementAt(theEHH, index)->defRect.right = SatLarge(width);
    return noErr;
}
