// BoxLabels.cpp - value and summation labels of bars and columns (see the header).
#include "chart/types2d/BoxLabels.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ShowValues.h"
#include "chart/engine/TickLabels.h"
#include "chart/types2d/Boxes.h"
#include "drawing/core/ElementTable.h"
#include "drawing/elements/ChartLabels.h"

#include <cmath>

namespace {

// Takes back an element that was reserved for a label which will not be shown. The -1 tells the
// callers that nothing was made although the status is noErr.
void NoLabel(BoxBuildRec* record)
{
    RemoveElement(theEHH, record->element);
    MakeFree(theEHH, record->element);
    record->element = -1;
}

}  // namespace

OSErr SetBoxLabelElement(BoxBuildRec* record, const AxisRec* vertical, const AxisRec* horizontal,
                         int16_t summation)
{
    // Must come first: it may swap the edges of labelRect and clipped, and it sets the labelSide
    // that the switch below reads.
    NormalUserBox(record, vertical, horizontal);
    NormalLRect(&record->boxRect);
    const uint8_t content = record->chartLabels.content;
    const uint8_t position = record->chartLabels.position;
    double x = 0, y = 0, base = 0, clipped = 0;
    const AxisRec* axis = vertical;
    // The label side is the value end of the box. x takes that edge unclipped, base takes the
    // opposite edge, and clipped takes the same edge after clipping.
    switch (record->labelSide) {
    case kEdgeTop:
        x = record->labelRect.top, base = record->labelRect.bottom, clipped = record->clipped.top;
        break;
    case kEdgeLeft:
        axis = horizontal;
        x = record->labelRect.left, base = record->labelRect.right, clipped = record->clipped.left;
        break;
    case kEdgeBottom:
        x = record->labelRect.bottom, base = record->labelRect.top, clipped = record->clipped.bottom;
        break;
    default:
        axis = horizontal;
        x = record->labelRect.right, base = record->labelRect.left, clipped = record->clipped.right;
        break;
    }
    Pow10ByAxis(&x, axis);
    Pow10ByAxis(&clipped, axis);
    if (theChartType == kChartTypeFloatingColumn || theChartType == kChartTypeFloatingBar)
        Pow10ByAxis(&base, axis);

    bool shown = true;
    // With codes 4 and 5, a column of 80 cut at 50 gets no label because 80 > 50, while an uncut
    // one compares equal and keeps it.
    if (position == 2)
        shown = record->valueSegment == 0;
    else if (position == 4 || position == 5)
        shown = !(std::fabs(x) > std::fabs(clipped));
    if (!shown) {
        NoLabel(record);
        return noErr;
    }

    // A stacked point shows its own value, not the stack end; read again, it is the box's own number, from
    // which no base is taken below.
    const bool ownValue = (theGeneral.flags & kGeneralFlagStacked) && content < 9 && !summation;
    // An error here leaves the element in the record, and the caller deletes it.
    if (ownValue) {
        CellValueRec cell{};
        InitGetValue(&record->valueCursor, kDataKindValues, record->series, &record->valueAxis);
        if (OSErr err = GetValue(&record->valueCursor, record->category, &cell))
            return err;
        x = cell.n.number;
    }

    // A summation label gets the sum of the second values over the stack, a point label its own
    // second value.
    if (record->segmentation)
        y = summation ? record->runningSum : record->secondValue;
    // A floating box runs from value (base end) to secondValue (value end). For 10 to 25 the
    // switch gave x 25 and base 10, so now x is 10 and y is 25.
    if (record->floating) {
        y = x;
        x = base;
    }
    // A cake box ends at a running total. On a linear axis, a box from 30 to 50 has x 50 and base
    // 30, so the difference gives its own 20.
    if (record->cake && !summation && !ownValue) {
        switch (content) {
        case 1:
            if (theChartType == kChartTypeCake)
                x -= base;
            break;
        case 2: case 4: case 5: case 8: case 10: break;
        default: x -= base; break;
        }
    }

    record->labelText[0] = 0;
    MakeShowValueString(&x, &y, record->labelText, &record->pointLabels, &record->chartLabels, record->category,
                        record->series, &y);
    SetWrapWidth(record);
    ElementAt(theEHH, record->element)->defRect.right = record->wrapWidth;
    SetTickLabelTextInfo(record->element, &record->pointLabels.text, 0);
    if (OSErr err = AddChartLabel(theEHH, record->labelText, record->element, theFirstTime))
        return err;
    // Cleared after a successful add, so a failed first label leaves the flag set.
    theFirstTime = 0;
    if (OSErr err = SetShowValue(record->element, &record->boxRect, record->labelSide, &record->chartLabels))
        return err;
    if (position == kShowValueFloating)
        ElementAt(theEHH, record->element)->partId = int16_t(record->element - 1);
    return noErr;
}

// Borrows the working record: element, series and label position are put back at the end, but user
// and labelRect stay changed until CalcBoxRect fills them again.
OSErr SetSummationLabel(BoxBuildRec* record)
{
    record->element = NewChartElement(kDrawingTypeLabel);
    if (record->element < 0)
        return kChartErrNoMemory;
    const int16_t series = record->series;
    const uint8_t position = record->chartLabels.position;
    // With 4 series, series 2 of a cake chart uses number 6, while in the other types the whole
    // stack uses 5.
    record->series = theChartType == kChartTypeCake ? int16_t(series + theNumSeries) : int16_t(theNumSeries + 1);
    record->chartLabels.position = kShowValueOutside;
    // The box is placed by its visible part, but labelRect keeps the full value end, so the
    // clipping test can still see that the end was cut off.
    record->user = record->clipped;
    record->labelRect = record->unclipped;

    OSErr status = GetFormat(int16_t(-kPartShowValues45), record->series, record->category, &record->pointLabels,
                             sizeof record->pointLabels);
    status = status > 0 ? status : SetBoxLabelElement(record, BoxVerticalAxis(record), BoxHorizontalAxis(record), 1);
    // The element can be -1 on both paths: a hidden label returns noErr after giving its element
    // back.
    if (status != noErr) {
        if (record->element >= 0)
            DeleteAnElement(theEHH, record->element);
    } else {
        // The next stack starts adding from zero.
        record->runningSum = 0;
        if (record->element >= 0) {
            MoveText(record->element, LargePointRec{record->pointLabels.vOffset, record->pointLabels.hOffset});
            SetChartInfo(record->element, int16_t(-kPartShowValues45), record->series, record->category);
        }
    }
    record->element = -1;
    record->series = series;
    record->chartLabels.position = position;
    return status;
}
