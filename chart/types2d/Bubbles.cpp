// Bubbles.cpp - the bubble chart and its bubbles (see the header).
#include "chart/types2d/Bubbles.h"

#include "chart/derived/Curves.h"
#include "chart/derived/ErrorBars.h"
#include "chart/engine/AxisTitles.h"
#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBacks.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/LabelRotation.h"
#include "chart/engine/ShowValues.h"
#include "chart/engine/Symbols.h"
#include "chart/engine/TickLabels.h"
#include "chart/engine/TickLists.h"
#include "chart/types2d/Lines.h"
#include "chart/types2d/Overlay.h"
#include "drawing/core/ElementBounds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Builds the bubble chart, supplies its default part records, and turns each data point's three
// values into an oval element. BuildBubbles fills one BubbleBuildRec and passes it down through
// axis segments, series and categories, so the steps depend on their order: axes and size scale
// first, then cursors, values, rectangle and element. Point coordinates go through the X and Y
// axis records, while the third value goes through the size axis and the chosen size method to
// give a diameter. Theme flags and the clip flag are read from the shared theGeneral record.
constexpr uint32_t kBubbleGeneralFlags = 0x10198;   // scatter, has Z, has X, no symbols, show back
constexpr uint32_t kAxisFlagAdded = kAxisFlagCrossAtEnd; // stored on the added axes 2 and 4
constexpr uint8_t kSpecialFrameFill = 106;

bool SpecialColours()
{
    return (theGeneral.flags & kGeneralFlagSpecialColors) != 0;
}

int16_t Switched()
{
    return (theGeneral.flags & kGeneralFlagAxesSwitched) ? 1 : 0;
}

// Whether v lies between a and b, whichever is larger.
bool Between(double v, double a, double b)
{
    // Both ends count as inside, and the order of a and b is free, so a reversed axis running from
    // 10 down to 0 accepts 10, 0 and 4 alike.
    return v >= std::min(a, b) && v <= std::max(a, b);
}

// The series number picks the default graphic, so callers passing different series can get
// different looks, while a fixed number gives one look for all.
OSErr GraphicAnswer(FormatRequestRec* request, int16_t series)
{
    GraphicElement graphic{};
    GetDefaultGraphic(&graphic, series);
    return AnswerDefault(request, &graphic, sizeof graphic);
}

}  // namespace

// ---- Chart type procedures --------------------------------------------------------------------------------

OSErr BuildBubbleChart()
{
    OSErr status = noErr;
    // A data-only build leaves out the back, grids, axes, labels and titles, but everything from
    // the error bars on is still made.
    if (!(theGeneral.flags & kGeneralFlagDataOnly)) {
        if ((status = BuildBack()) != noErr || (status = BuildGridsTicks(0)) != noErr
            || (status = BuildGridsTicks(1)) != noErr || (status = BuildAxes()) != noErr
            || (status = BuildTickLabels(Switched())) != noErr || (status = RotateLabels(0, 4)) != noErr
            || (status = BuildTitles()) != noErr)
            return status;
    }
    if ((status = BuildErrorBars()) != noErr || (status = BuildLines(Switched())) != noErr
        || (status = BuildCurve()) != noErr)
        return status;
    status = BuildBubbles();
    // Status 1 is let through here, so symbols and values are still built after it; any other
    // non-zero status ends the build.
    if (status != noErr && status != 1)
        return status;
    if ((status = BuildSymbols(Switched())) != noErr || (status = BuildValues(Switched())) != noErr)
        return status;
    // Moved only after every other builder has run, since an element added later would land behind
    // nothing and cover the shown values.
    MoveToLast(kPartShowValues45);
    return noErr;
}

OSErr FormatBubbleChart()
{
    struct Entry { int16_t partId, series; int32_t size; };
    // Axis 5 is the size axis. It gets an axis record but no entries for parts -3 to -6, which are
    // listed for axes 3 and 1 only.
    static constexpr Entry kParts[] = {
        {kPartGeneral, 0, 58}, {-kPartAxis, 3, 166}, {-kPartAxis, 1, 166}, {-kPartAxis, 5, 166},
        {-3, 3, 36}, {-4, 1, 36}, {-3, 1, 36}, {-4, 3, 36}, {-5, 3, 36}, {-5, 1, 36}, {-6, 1, 36}, {-6, 3, 36}};
    for (const Entry& e : kParts)
        if (OSErr status = InitPartFormat(e.partId, e.series, 0, e.size))
            return status;
    return noErr;
}

OSErr DefaultBubbleParts(FormatRequestRec* request)
{
    // The sign of the part number is dropped, so -152 and 152 get the same default. Widening to 32
    // bits first keeps the absolute value defined even for -32768.
    const int16_t part = int16_t(std::abs(int32_t(request->partId)));
    switch (part) {
    case kPartGeneral: {
        return DefaultGeneral(request, kChartTypeBubble, kBubbleGeneralFlags);
    }
    case kPartAxis: {
        const int16_t axisNumber = request->series;
        AxisRec axis{};
        axis.flags = kAxisFlagValue | kAxisFlagAutoAlpha | kAxisFlagAutoOmega | kAxisFlagAutoMajor
                     | kAxisFlagAutoMinor;
        // Axes 2 and 4 are not in the list FormatBubbleChart creates, but their defaults can still
        // be asked for and are marked as added.
        if (axisNumber == 2 || axisNumber == 4)
            axis.flags |= kAxisFlagAdded;
        axis.omega.value = 10;
        axis.majorStep.value = 2;
        axis.minorCount = 4;
        axis.axisOn = 1;
        axis.axisNumber = axisNumber;
        GetDefaultGraphic(&axis.graphic, 0);
        if (SpecialColours())
            axis.graphic.lineColor = kSpecialPenColor;
        return AnswerDefault(request, &axis, sizeof axis);
    }
    case kPartSymbolLabels:
    case kPartOverlaySymbolLabels: {
        ShowValuesRec values{};
        // The buffer is read only if it holds a whole record; a shorter request starts from the
        // zeroed one. Copying before DefaultPart keeps the caller's fields when that call fails.
        if (request->size >= int32_t(sizeof values))
            std::memcpy(&values, request->buffer, sizeof values);
        const OSErr status = DefaultPart(request);   // the text attributes
        if (status == noErr && request->size >= int32_t(sizeof values))
            std::memcpy(&values, request->buffer, sizeof values);
        // These fields are set after the second copy, because that copy would overwrite them with
        // the general defaults.
        values.offset = 0;
        values.position = 1;
        values.content = 1;
        values.oldRotation = 1;
        values.flags = 1;
        values.rotation = 1;
        return AnswerDefault(request, &values, sizeof values);
    }
    case kPartLabelInfo: {
        LabelInfoRec info{};
        info.flags = kLabelInfoTitleAuto | kLabelInfoLabelsAuto;
        info.titleRotation = 5;
        info.labelRotation = 5;
        return AnswerDefault(request, &info, sizeof info);
    }
    case kPartBubble152: return GraphicAnswer(request, request->series);
    // Sample bubbles of the size legend all take the default graphic of series 1, whatever number
    // the request carries, whereas data bubbles follow their own series.
    case kPartBubble236: return GraphicAnswer(request, 1);
    case kPartGraphicElement237:
    case kPartGraphicElement238: {
        GraphicElement graphic{};
        GetDefaultGraphic(&graphic, 0);
        if (SpecialColours()) {
            graphic.fillColor = kSpecialFrameFill;
            graphic.lineColor = kSpecialPenColor;
        } else {
            graphic.fillPattern = 2;
            graphic.fillColor = 0;
        }
        return AnswerDefault(request, &graphic, sizeof graphic);
    }
    default: return DefaultPart(request);
    }
}

// ---- Bubbles ----------------------------------------------------------------------------------------------

OSErr BuildBubbles()
{
    BubbleBuildRec record;
    // The record starts zeroed because InitBubbles ignores read errors, and a field that is not
    // filled must not hold stray memory.
    std::memset(&record, 0, sizeof record);
    if (OSErr err = InitBubbles(&record))
        return err;
    // The old state of the clip flag is kept so that it can be put back after the loops. While the
    // flag is set, GetBubbleValues drops points outside the current pair of segments.
    const uint32_t clipWas = SaveAndSetClipFlag(&record.xAxis, &record.yAxis);
    OSErr status = noErr;
    // References to the copies of Y and X that the value cursors use. With the axes switched the
    // first value set runs along Y, so Y's copy is firstAxis; otherwise it is secondAxis.
    AxisRec& secondY = Switched() ? record.firstAxis : record.secondAxis;
    AxisRec& firstX = Switched() ? record.secondAxis : record.firstAxis;
    // An axis with n breaks has n + 1 segments, hence the <=. Two breaks on Y and one on X give 3
    // x 2 = 6 passes over the data, and unbroken axes give one.
    for (int16_t i = 0; status == noErr && i <= AxisBreakCount(&record.yAxis); ++i) {
        // Only a positive status is an error; a negative one is reset to noErr so the pass goes
        // on. The break leaves status set, so the error is still returned after the flag is
        // restored.
        if ((status = GetBrokenAxisRecord(&record.yAxis, i)) > 0)
            break;
        status = noErr;
        // The segment is loaded into yAxis, which places the bubble, and must be copied to the
        // axis that the range test and the cursors use, or the two would disagree.
        secondY = record.yAxis;
        for (int16_t j = 0; status == noErr && j <= AxisBreakCount(&record.xAxis); ++j) {
            if ((status = GetBrokenAxisRecord(&record.xAxis, j)) > 0)
                break;
            status = noErr;
            firstX = record.xAxis;
            status = BuildBrokenBubbles(&record);
        }
    }
    // Reached after errors too, since the loops break instead of returning. The flag is cleared
    // only if it was clear before, so a caller's own setting survives.
    if (!clipWas)
        theGeneral.flags &= ~uint32_t(kGeneralFlagClipBroken);
    return status;
}

OSErr InitBubbles(BubbleBuildRec* record)
{
    GetFormat(-kPartAxis, AxisID(1), 0, &record->yAxis, sizeof record->yAxis);
    GetFormat(-kPartAxis, AxisID(3), 0, &record->xAxis, sizeof record->xAxis);
    if (Switched()) {
        record->firstAxis = record->yAxis;
        record->secondAxis = record->xAxis;
    } else {
        record->firstAxis = record->xAxis;
        record->secondAxis = record->yAxis;
    }
    GetFormat(-kPartAxis, 5, 0, &record->sizeAxis, sizeof record->sizeAxis);
    GetFormat(kPartBubbleOptions, 0, 0, &record->options, sizeof record->options);
    // Must be set before the switch, because InitVolumeToLarge uses it as its exponent.
    record->oneThird = 1.0 / 3.0;
    switch (record->options.sizeMethod) {
    case kBubbleSizeLinear: InitLinearToLarge(record); break;
    case kBubbleSizeArea: InitAreaToLarge(record); break;
    case kBubbleSizeVolume: InitVolumeToLarge(record); break;
    default: break;
    }
    return noErr;
}

// Runs once per pair of axis segments and visits every series and category again, relying on
// GetBubbleValues to pick the points that belong to this pair.
OSErr BuildBrokenBubbles(BubbleBuildRec* record)
{
    for (int16_t s = GetFirstSeries(); s <= GetLastSeries(); ++s) {
        record->series = s;
        if (OSErr err = InitBubblesSeries(record))
            return err;
        for (int16_t c = 1; c <= theNumCategories; ++c) {
            // Asked before each point, so a long build can end early; the non-zero answer goes up
            // as the status and bubbles already made stay.
            if (int16_t stop = Stop())
                return stop;
            record->category = c;
            if (OSErr err = BuildBubble(record))
                return err;
        }
    }
    return noErr;
}

// The cursors are set up again for each series and each segment pair, because the axis records
// handed to them change between passes. Both axis copies must therefore be current before this
// call.
OSErr InitBubblesSeries(BubbleBuildRec* record)
{
    InitGetValue(&record->firstCursor, kDataKindValues, record->series, &record->firstAxis);
    InitGetValue(&record->secondCursor, kDataKindX, record->series, &record->secondAxis);
    InitGetValue(&record->sizeCursor, kDataKindZ, record->series, &record->sizeAxis);
    return noErr;
}

OSErr BuildBubble(BubbleBuildRec* record)
{
    const OSErr status = GetBubbleValues(record);
    // A skipped point becomes noErr here; passing the 1 on would end the loops in
    // BuildBrokenBubbles at the first empty cell.
    if (status == 1)
        return noErr;
    if (status != noErr)
        return status;
    if (OSErr err = CalcBubbleRect(record))
        return err;
    return CreateBubbleElement(record);
}

OSErr GetBubbleValues(BubbleBuildRec* record)
{
    const int16_t c = record->category;
    DataCursorRec* cursors[3] = {&record->firstCursor, &record->secondCursor, &record->sizeCursor};
    CellValueRec* cells[3] = {&record->first, &record->second, &record->size};
    for (int k = 0; k < 3; ++k) {
        const OSErr status = GetValue(cursors[k], c, cells[k]);
        // A series shorter than the others (-1, past its end) has no point here: skipped like an empty cell.
        if (status < 0)
            return 1;
        // A status of 1 from GetValue also leaves here and means skip to BuildBubble, while larger
        // values are real errors.
        if (status != noErr)
            return status;
    }
    const double size = record->size.n.number;
    const double alpha = record->sizeAxis.alpha.value;
    const double omega = record->sizeAxis.omega.value;
    // Sizes on the far side of alpha are dropped because the area and volume methods use |value -
    // alpha|: with alpha 0, a size of -4 would otherwise look like 4. Sizes past omega are kept
    // and drawn larger than the maximum.
    if ((alpha < omega && size < alpha) || (alpha > omega && size > alpha))
        return 1;
    const double first = record->first.n.number;
    const double second = record->second.n.number;
    if (theGeneral.flags & kGeneralFlagClipBroken) {
        if (!Between(first, record->firstAxis.alpha.value, record->firstAxis.omega.value)
            || !Between(second, record->secondAxis.alpha.value, record->secondAxis.omega.value))
            return 1;
    }
    // The first value set is horizontal unless the axes are switched. The range test above
    // compares each value with its own axis copy, so it needs no such case.
    if (Switched()) {
        record->vValue = first;
        record->hValue = second;
    } else {
        record->hValue = first;
        record->vValue = second;
    }
    return noErr;
}

OSErr CalcBubbleRect(BubbleBuildRec* record)
{
    const double omega = record->sizeAxis.omega.value;
    // The linear method reads this scale, so it must be set before BubbleUserToLarge runs. With a
    // maximum of 12800 and omega 10 it is 1280, and a size of 5 gives a diameter of 6400.
    record->sizeAxis.displayScale.value = omega != 0 ? record->options.maxBubbleSize / omega : 0;
    record->sizeAxis.displayOffset.value = 0;
    int32_t h = 0, v = 0;
    UserToLarge(record->hValue, &h, &record->xAxis);
    UserToLarge(record->vValue, &v, &record->yAxis);
    const double size = record->size.n.number;
    const int32_t d = BubbleUserToLarge(record, &size);
    LargeRectRec& r = record->rect;
    // Centres the bubble on its point. Bottom and right are taken from top and left plus d, not
    // from the centre, so an odd diameter keeps its full width: d = 5 spans -2 to +3. The 64-bit
    // sums are limited to the large coordinate range.
    r.top = SatLarge(int64_t(v) - d / 2);
    r.left = SatLarge(int64_t(h) - d / 2);
    r.bottom = SatLarge(int64_t(r.top) + d);
    r.right = SatLarge(int64_t(r.left) + d);
    return noErr;
}

OSErr CreateBubbleElement(BubbleBuildRec* record)
{
    // Read by series and category, so a single point can have its own graphic. Negative answers
    // are not errors here, and only a positive one stops the build.
    if (OSErr err = GetFormat(-kPartBubble152, record->series, record->category, &record->graphic,
                              sizeof record->graphic); err > 0)
        return err;
    const int16_t index = NewChartElement(kDrawingTypeOval);
    if (index < 0)
        return kChartErrNoMemory;
    ElementRec* e = ElementAt(theEHH, index);
    e->defRect = record->rect;
    e->attr.graphic = record->graphic;
    // Marks the element as a data part; SetChartInfo then ties it to its series and category under
    // the same negative part number used to read its format.
    e->flags |= kElemFlagDataPart;
    SetChartInfo(index, int16_t(-kPartBubble152), record->series, record->category);
    SetRectBounds(theEHH, index);
    return noErr;
}

// ---- Size mapping -----------------------------------------------------------------------------------------

OSErr InitLinearToLarge(BubbleBuildRec*)
{
    // Nothing to prepare, since CalcBubbleRect works out the linear scale itself for each bubble.
    return noErr;
}

// Makes the circle's area, not its diameter, follow the value. With alpha 0, omega 16 and a
// maximum of 12800 the scale is 12800 / 4 = 3200, so a size of 4 gives 6400: a quarter of the
// value, half the diameter.
OSErr InitAreaToLarge(BubbleBuildRec* record)
{
    const double span = std::sqrt(std::fabs(record->sizeAxis.omega.value - record->sizeAxis.alpha.value));
    record->sizeScale = span > 0 ? record->options.maxBubbleSize / span : 0;
    record->sizeOffset = 0;
    return noErr;
}

OSErr InitVolumeToLarge(BubbleBuildRec* record)
{
    const double span =
        std::pow(std::fabs(record->sizeAxis.omega.value - record->sizeAxis.alpha.value), record->oneThird);
    // A zero span means omega equals alpha; scale 0 then gives each bubble a zero diameter instead
    // of a division by zero.
    record->sizeScale = span > 0 ? record->options.maxBubbleSize / span : 0;
    record->sizeOffset = 0;
    return noErr;
}

int32_t BubbleUserToLarge(const BubbleBuildRec* record, const double* value)
{
    const double alpha = record->sizeAxis.alpha.value;
    switch (record->options.sizeMethod) {
    // Unlike the other two methods this one measures from zero and not from alpha, so a size equal
    // to a non-zero alpha still has a diameter.
    case kBubbleSizeLinear: return TruncLarge(*value * record->sizeAxis.displayScale.value);
    case kBubbleSizeArea:
        return TruncLarge(record->sizeOffset + record->sizeScale * std::sqrt(std::fabs(*value - alpha)));
    case kBubbleSizeVolume:
        return TruncLarge(record->sizeOffset
                          + record->sizeScale * std::pow(std::fabs(*value - alpha), record->oneThird));
    default: return 0;
    }
}
