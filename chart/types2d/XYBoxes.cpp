// XYBoxes.cpp - XY column boxes (see the header).
#include "chart/types2d/XYBoxes.h"

#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/types2d/Boxes.h"
#include "chart/types2d/Overlay.h"

namespace {

// Draws boxes between neighbouring points on the bar builder's shared record. RunBoxBuild is
// handed BuildBrokenXYBoxes, which opens two cursors per series, walks the categories and keeps
// the last two usable points in the record as previous and current values. BuildBrokenXYBoxPieces
// formats, measures, clips and adds one box from those four values, so they must be in place
// before it is called.
constexpr uint32_t kBaseLastBox = 0x10;      // line options: a last box back to the category axis start
constexpr uint32_t kOverlayLastBox = 0x20;

}  // namespace

OSErr BuildXYBoxes(int16_t horizontal)
{
    return RunBoxBuild(horizontal, BuildBrokenXYBoxes);
}

OSErr InitXYBoxesSeries(BoxBuildRec* record)
{
    // With switched axes the cursors trade both data kind and axis: the second then reads X values
    // on the value axis, the third the series' values on the category axis.
    const bool switched = (theGeneral.flags & kGeneralFlagAxesSwitched) != 0;
    InitGetValue(&record->secondCursor, switched ? kDataKindX : kDataKindValues, record->series,
                 switched ? &record->valueAxis : &record->categoryAxis);
    InitGetValue(&record->thirdCursor, switched ? kDataKindValues : kDataKindX, record->series,
                 switched ? &record->categoryAxis : &record->valueAxis);
    record->secondValue = 0;
    record->thirdValue = 0;
    return noErr;
}

void CalcXYBoxRect(BoxBuildRec* record)
{
    record->noBox = 0;
    UserRectRec& u = record->user;
    // Horizontal boxes take position from the third value and length from the second. Previous
    // second 5, previous third 10 and third 20 give bottom 10, top 20, right 5, with left where
    // the axes cross.
    if (record->horizontal) {
        u.bottom = record->previousThird;
        u.top = record->thirdValue;
        u.right = record->previousSecond;
        u.left = GetIntersectValue(AxisID(1), 1);
    } else {
        u.left = record->previousSecond;
        u.right = record->secondValue;
        u.top = record->previousThird;
        u.bottom = GetIntersectValue(AxisID(3), 1);
    }
    record->unclipped = u;
    record->clipped = u;
    record->labelRect = u;
}

OSErr BuildBrokenXYBoxPieces(BoxBuildRec* record)
{
    record->drawIt = 1;
    for (record->partIndex = 0; record->partIndex < record->partCount; ++record->partIndex) {
        if (OSErr err = GetBoxFormat(record); err > 0)
            return err;
        // Measured afresh for each part, so that clipping one part does not carry over into the
        // next.
        CalcXYBoxRect(record);
        ClipAndSetDoIt(record);
        if (record->drawIt)
            if (OSErr err = SetBoxElement(record))
                return err;
    }
    return noErr;
}

OSErr BuildBrokenXYBoxes(BoxBuildRec* record, int16_t)
{
    InitBoxCategory(record);
    InitBoxSeries(record);
    const bool overlayPass = IsThereAnOverlay() && AmIAnOverlay();
    uint32_t options = 0;
    if (GetFormat(overlayPass ? kPartOverlayLineOptions : kPartLineOptions, 0, 0, &options, sizeof options) > 0)
        return noErr;
    const uint32_t mask = overlayPass ? kOverlayLastBox : kBaseLastBox;

    for (int16_t s = GetFirstSeries(); s <= GetLastSeries(); ++s) {
        record->series = s;
        InitXYBoxesSeries(record);
        bool first = true;
        for (int16_t c = 1; c <= theNumCategories; ++c) {
            if (int16_t stop = Stop())
                return stop;
            record->category = c;
            CellValueRec position{}, length{};
            // A category lacking either value is skipped without touching the record, so the next
            // box bridges it: with point 2 missing, one box runs from point 1 to point 3.
            if (GetValue(&record->secondCursor, c, &position) != noErr
                || GetValue(&record->thirdCursor, c, &length) != noErr)
                continue;
            record->previousSecond = record->secondValue;
            record->previousThird = record->thirdValue;
            record->secondValue = position.n.number;
            record->thirdValue = length.n.number;
            // The first usable point only loads the current values; n usable points give n - 1
            // boxes here.
            if (first) {
                first = false;
                continue;
            }
            if (OSErr err = BuildBrokenXYBoxPieces(record))
                return err;
        }
        if (options & mask) {
            record->previousSecond = record->secondValue;
            record->previousThird = record->thirdValue;
            const AxisRec& axis = record->categoryAxis;
            const double start = (axis.flags & kAxisFlagReversed) ? axis.breakEnd.value : axis.breakStart.value;
            // Both values get the axis start because CalcXYBoxRect takes the far edge from the
            // second value for upright boxes and from the third for horizontal ones.
            record->secondValue = start;
            record->thirdValue = start;
            if (OSErr err = BuildBrokenXYBoxPieces(record))
                return err;
        }
    }
    return noErr;
}
