// ColourLegends.cpp - the colour bar: frame, tick-value names, bands and outline.
#include "chart/engine/ColourLegends.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/ColourRamps.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/Legends.h"
#include "chart/threed/ChartElements3d.h"
#include "chart/threed/Globals3d.h"
#include "core/FillHandle.h"
#include "core/ListErrors.h"
#include "core/NumberFormat.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/PolyList.h"
#include "drawing/elements/ChartLabels.h"
#include "formula/DateRoutines.h"

#include <algorithm>
#include <cmath>

namespace {

// Band elements carry the negated part id, and their band number goes in the next chart-info
// field, so one part covers the whole bar.
constexpr int16_t kBandPart = -kPartContour88;

bool IsIntensityScatter(int16_t type)
{
    return type == kChartTypeIntensityScatter || type == kChartTypePairedIntensityScatter;
}

bool IsHorizontal(const CLegendRec* work)
{
    return (work->legend.flags & kLegendHorizontalBar) != 0;
}

// Queues one outline point (vertical, horizontal).
OSErr Queue(FillHandleRec* queue, int32_t v, int32_t h)
{
    // LargePointRec is vertical first; swapping the arguments would transpose the outline.
    const LargePointRec p = {v, h};
    return FillHandle(queue, &p, sizeof p);
}

// One band of the bar between two positions along it. The bands of one bar share one graphic: the first band
// resets it to the ramp's default graphic (its fill pattern, line and pen), the others change only what the
// ramp sets for their band.
OSErr BuildBand(const CLegendRec* work, const LargeRectRec* bar, int32_t from, int32_t to, int16_t band,
                int16_t rampPart, const ContourRampRec* ramp, RampStateRec* state, GraphicElement* graphic,
                int16_t reset)
{
    // The colour for this band is written into the caller's graphic before the element is built
    // from it, so the graphic and the ramp state must be the same objects for every band of one
    // bar.
    SetupRampFormat(rampPart, graphic, ramp, band, state, reset);
    LargeRectRec rect = *bar;
    // Only the extent along the bar changes; the extent across it stays that of the whole bar.
    if (IsHorizontal(work)) {
        rect.left = from;
        rect.right = to;
    } else {
        rect.top = from;
        rect.bottom = to;
    }
    const ChartInfoRec info = {kBandPart, band, 0};
    return BuildRectElement(graphic, &info, &rect) < 0 ? OSErr(kChartErrLegendMemory) : OSErr(noErr);
}

// Places name element |index| beside the tick at |position|.
void PlaceName(const CLegendRec* work, const LargeRectRec* bar, int16_t index, int32_t position)
{
    ElementRec* e = ElementAt(theEHH, index);
    const int32_t height = e->defRect.bottom - e->defRect.top;
    const int32_t width = e->defRect.right - e->defRect.left;
    const int32_t depth = e->polyOffset;   // the label's descent
    const int32_t spacing = work->legend.spacing;
    int32_t top, left;
    // Over a horizontal bar the name is centred on its tick: a name 3000 wide at position 10000
    // starts at 8500. Beside a vertical bar the part above the descent is centred instead: height
    // 2000 with descent 400 puts the top 800 above the tick.
    if (IsHorizontal(work)) {
        left = position - width / 2;
        top = bar->top - (height + kCLegendMinBar - depth / 2 + spacing);
    } else {
        left = bar->right + spacing + kCLegendMinBar;
        top = position - (height - depth) / 2;
    }
    // The shift is measured from where the label is now, so its earlier position does not matter.
    // Both rectangles move by the same amount to keep their relation.
    const int32_t dh = left - e->defRect.left, dv = top - e->defRect.top;
    OffsetLRect(&e->defRect, dh, dv);
    OffsetLRect(&e->bounds, dh, dv);
}

// The bar along either direction: the work of BuildVCLegendBar and BuildHCLegendBar.
OSErr BuildBar(CLegendRec* work)
{
    const bool horizontal = IsHorizontal(work);
    const LargeRectRec& frame = work->legend.frame;
    FillHandleRec queue{};
    if (!InitFillHandle(&queue, 512))
        return kListNoMemory;

    // The ticks: their count and the first and last values.
    TickEntryRec entry{};
    // First pass over the ticks. Unnamed ticks count too, since each one bounds a band; a and b
    // are the first and last values in list order. With no ticks both stay 0 and the single-band
    // case below applies.
    int16_t s = 0;
    double a = 0, b = 0;
    ResetTickListLooper(&work->looper);
    while (GetNextTickListEntry(&work->looper, &entry) >= 0) {
        if (s == 0)
            a = entry.value.value;
        b = entry.value.value;
        ++s;
    }
    work->rampSteps = s;
    ContourRampRec ramp{};
    OSErr status = GetFormat(kPartContourRamp, 0, 0, &ramp, sizeof ramp);
    if (status > 0) {
        DestroyFillHandle(&queue);
        return status;
    }
    status = noErr;

    LargeRectRec bar;
    if (horizontal) {
        // The names lie above the bar: from top to bottom the frame holds a margin, the tallest
        // name, a second margin, the bar and a last margin. That is the three margins plus across
        // which BuildCLegend subtracts to get the thickness.
        bar = {frame.top + work->across + 2 * kCLegendMinBar, frame.left + kCLegendMinBar,
               frame.bottom - kCLegendMinBar, frame.right - kCLegendMinBar};
        // The first five points go round the rectangle and close it; the sixth returns to the
        // bottom edge, where the first tick line begins.
        for (LargePointRec p : {LargePointRec{bar.top, bar.left}, LargePointRec{bar.top, bar.right},
                                LargePointRec{bar.bottom, bar.right}, LargePointRec{bar.bottom, bar.left},
                                LargePointRec{bar.top, bar.left}, LargePointRec{bar.bottom, bar.left}})
            if (status == noErr)
                status = Queue(&queue, p.v, p.h);
        work->start = frame.left + 2.0 * kCLegendMinBar;
    } else {
        // Here the names lie to the right, so the bar's width comes from work->thickness rather
        // than from the frame's far edge.
        bar = {frame.top + kCLegendMinBar, frame.left + kCLegendMinBar, frame.bottom - kCLegendMinBar,
               frame.left + kCLegendMinBar + work->thickness};
        for (LargePointRec p : {LargePointRec{bar.top, bar.left}, LargePointRec{bar.bottom, bar.left},
                                LargePointRec{bar.bottom, bar.right}, LargePointRec{bar.top, bar.right},
                                LargePointRec{bar.top, bar.left}, LargePointRec{bar.top, bar.right}})
            if (status == noErr)
                status = Queue(&queue, p.v, p.h);
        work->start = frame.top + 2.0 * kCLegendMinBar;
    }
    const int32_t length = horizontal ? frame.right - frame.left : frame.bottom - frame.top;
    // Four margins come off the length: one outside the bar at each end, and one inside it for the
    // end bands beyond the first and last tick. A frame 73728 long with ticks from 0 to 10 gives
    // 64512 / 10 = 6451.2 units per axis unit.
    work->scale = b != a ? (length - 4.0 * kCLegendMinBar) / (b - a) : 0.0;
    // One tick (b = a) has no interval to scale: the bar is a single band with the tick at its middle.
    const bool single = !(b != a) || !std::isfinite(work->scale);
    // With the frame starting at 0 and the scale of 6451.2, value 5 gives 32256 + 4608 = 36864,
    // the middle of a 73728 frame. Clamping comes before the cast because converting an
    // out-of-range double to int32_t is undefined.
    auto position = [&](double v) {
        const double p = std::trunc((v - a) * work->scale + work->start);
        return int32_t(std::clamp(p, -2147483648.0, 2147483647.0));
    };

    const bool intensity = IsIntensityScatter(theGeneral.chartType);
    // Only a vertical bar in one of the intensity scatter types takes its colours from the symbol
    // ramp part.
    const int16_t rampPart = (!horizontal && intensity) ? kPartSymbol21 : kPartContour68;
    const bool reversed = (theGeneral.flags & kGeneralFlagReverseLegend) != 0;
    RampStateRec state;
    GraphicElement graphic{};
    const int32_t barStart = horizontal ? bar.left : bar.top;
    const int32_t barEnd = horizontal ? bar.right : bar.bottom;
    const int32_t middle = barStart + (barEnd - barStart) / 2;
    int32_t previous = single ? barEnd : int32_t(work->start);
    // The end band before the first tick, or the whole bar in the single case. This is the one
    // call with reset 1, so it must come before the other bands. With three ticks it is band 4, or
    // band 1 when reversed.
    if (status == noErr)
        status = BuildBand(work, &bar, barStart, previous, reversed ? 1 : int16_t(s + 1), rampPart, &ramp, &state,
                           &graphic, 1);

    // Names were made in tick order; the top (left) tick takes the last one unless reversed.
    size_t nextName = 0;
    // The looper was run to its end by the counting pass and must be rewound before this second
    // walk.
    ResetTickListLooper(&work->looper);
    for (int16_t j = 0; j < s && status == noErr; ++j) {
        if (GetNextTickListEntry(&work->looper, &entry) < 0)
            break;
        const int32_t at = single ? middle : position(entry.value.value);
        if (!single) {
            // The first tick lies where the end band stopped, so its band has no length and
            // repeats that band's number. For three ticks the numbers run 4, 4, 3, 2 and the last
            // band below is 1; reversed they run 1, 1, 2, 3 and then 4.
            const int16_t band = reversed ? int16_t(j + 1) : int16_t(s + 1 - j);
            status = BuildBand(work, &bar, previous, at, band, rampPart, &ramp, &state, &graphic, 0);
            previous = at;
        }
        // Ticks of kind 0 bound a band but get no tick line and no name. BuildCLegendText skips
        // the same ones, which keeps names and ticks in step.
        if (status != noErr || entry.kind == 0)
            continue;
        if (horizontal) {
            status = Queue(&queue, bar.bottom, at);
            if (status == noErr)
                status = Queue(&queue, bar.top, at);
        } else {
            status = Queue(&queue, at, bar.right);
            if (status == noErr)
                status = Queue(&queue, at, bar.left);
        }
        if (nextName < work->names.size()) {
            // With three names, the first named tick takes names[2], the next names[1] and the
            // last names[0]; reversed, they are taken from names[0] upwards.
            const size_t k = reversed ? nextName : work->names.size() - 1 - nextName;
            PlaceName(work, &bar, work->names[k], at);
            ++nextName;
        }
    }
    // The end band after the last tick. In the single case the first call already filled the bar
    // up to barEnd.
    if (status == noErr && !single)
        status = BuildBand(work, &bar, previous, barEnd, reversed ? int16_t(s + 1) : 1, rampPart, &ramp, &state,
                           &graphic, 0);

    if (status == noErr) {
        if (horizontal) {
            for (LargePointRec p : {LargePointRec{bar.top, previous}, LargePointRec{bar.bottom, previous},
                                    LargePointRec{bar.bottom, bar.right}, LargePointRec{bar.top, bar.right}})
                if (status == noErr)
                    status = Queue(&queue, p.v, p.h);
        } else {
            for (LargePointRec p : {LargePointRec{previous, bar.left}, LargePointRec{previous, bar.right},
                                    LargePointRec{bar.bottom, bar.right}, LargePointRec{bar.bottom, bar.left}})
                if (status == noErr)
                    status = Queue(&queue, p.v, p.h);
        }
    }
    if (status == noErr) {
        const int32_t item = OpenPolyListItem();
        if (item < 0)
            status = kChartErrNoMemory;
        LargePointRec p;
        // Moves the queued points into the polygon item in the order they were added; the loop
        // ends when the queue reports that it is empty.
        while (status == noErr && EmptyHandleFifo(&queue, &p, sizeof p) == noErr)
            if (AddPolyListItem(p.v, p.h) < 0)
                status = kChartErrNoMemory;
        GraphicElement outline;
        if (item >= 0) {
            // A positive status for the outline format is not passed on: the bar simply stays
            // without an outline. The item is then closed here, as no element takes it over.
            if (status == noErr && GetFormat(kPartGraphicElement106, 0, 0, &outline, sizeof outline) <= 0) {
                const ChartInfoRec info = {kPartGraphicElement106, 0, 0};
                if (BuildPolyLineElement(&outline, &info, item) < 0)
                    status = kChartErrLegendMemory;
            } else {
                ClosePolyListItem();
            }
        }
    }
    DestroyFillHandle(&queue);
    return status;
}

}  // namespace

OSErr BuildCLegendFrame(const LargeRectRec* frame)
{
    GraphicElement graphic;
    // A positive status is a failure throughout this code; zero and negative statuses are
    // accepted.
    const OSErr status = GetFormat(kPartGraphicElement41, 0, 0, &graphic, sizeof graphic);
    if (status > 0)
        return status;
    const ChartInfoRec info = {kPartGraphicElement41, 0, 0};
    return BuildRectElement(&graphic, &info, frame) < 0 ? OSErr(kChartErrLegendMemory) : OSErr(noErr);
}

// Makes one label per named tick of axis 5 and measures them, leaving across and along for
// BuildCLegend to fit the frame. The labels are not in position yet; BuildBar moves them once the
// bar is known. AxisZ must be loaded and the looper set up before the call.
OSErr BuildCLegendText(CLegendRec* work)
{
    const bool horizontal = IsHorizontal(work);
    work->firstName = work->lastName = -1;
    work->across = work->along = 0;
    work->names.clear();
    ResetTickListLooper(&work->looper);
    TickEntryRec entry{};
    // k advances only after a label is made, so names are numbered 1, 2, 3 without gaps even when
    // unnamed ticks lie between them.
    for (int16_t k = 1; GetNextTickListEntry(&work->looper, &entry) >= 0;) {
        if (entry.kind == 0)
            continue;
        TextElement text;
        OSErr status = GetFormat(-kPartLegendLabel, k, 0, &text, sizeof text);
        if (status > 0)
            return status;
        double value = entry.value.value;
        // On a logarithmic axis the tick value is an exponent, and only its whole part is used:
        // 2.7 is passed on as 2. The clamp keeps the cast to int16_t in range.
        if (AxisZ.flags & kAxisFlagLog)
            value = TenPower(int16_t(std::clamp(std::trunc(value), -32768.0, 32767.0)));
        char buffer[256] = {};
        NewFormatANumber(&value, buffer, CellFormat(text.numberFormat), FormatExtra(text.formatLocale), nullptr);

        const int16_t index = NewChartElement(kDrawingTypeLabel);
        if (index < 0)
            return kChartErrLegendMemory;
        ElementRec* e = ElementAt(theEHH, index);
        e->attr.text = text;
        StripTextTable(&e->attr.text);
        e->attr.text.alignment = horizontal ? 2 : 1;
        e->flags |= kElemFlagText;
        if (work->firstName < 0)
            work->firstName = index;
        if ((status = AddChartLabel(theEHH, buffer, index, theFirstTime)) != noErr)
            return status;
        // Cleared only once a label has succeeded, so later labels are added with 0.
        theFirstTime = 0;
        SetChartInfo(index, -kPartLegendLabel, k, 0);
        // Looked up again after AddChartLabel, so measuring does not depend on the element still
        // being at its old address.
        e = ElementAt(theEHH, index);
        const int32_t height = e->defRect.bottom - e->defRect.top;
        const int32_t width = e->defRect.right - e->defRect.left;
        if (horizontal) {
            work->across = std::max(work->across, height);
            work->along += width;
        } else {
            work->across = std::max(work->across, width);
            work->along += height;
        }
        work->names.push_back(index);
        work->lastName = index;
        ++k;
    }
    return noErr;
}

// Sets the direction flag itself, because BuildBar and PlaceName take the direction from the
// record and not from an argument.
OSErr BuildVCLegendBar(CLegendRec* work)
{
    work->legend.flags &= ~uint32_t(kLegendHorizontalBar);
    return BuildBar(work);
}

OSErr BuildHCLegendBar(CLegendRec* work)
{
    work->legend.flags |= kLegendHorizontalBar;
    return BuildBar(work);
}

// Gives the frame element the final rectangle. Only the frame needs this: it was built before the
// names were measured, while the bar and names are placed after the fit.
OSErr MoveCLegendElements(CLegendRec* work)
{
    int16_t frame = -1;
    ForEachLinked(theEHH, [&](int16_t i) {
        if (ElementAt(theEHH, i)->partId == kPartGraphicElement41)
            frame = i;
    });
    if (frame >= 0) {
        ElementAt(theEHH, frame)->defRect = work->legend.frame;
        SetRectBounds(theEHH, frame);
    }
    return noErr;
}

OSErr BuildCLegend()
{
    // Leaves before any element is made and without touching the stored legend record.
    if (theGeneral.flags & kGeneralFlagNoLegend)
        return noErr;
    // Loaded into the shared AxisZ, whose log flag BuildCLegendText reads later.
    OSErr status = GetFormat(-kPartAxis, 5, 0, &AxisZ, sizeof AxisZ);
    if (status == kChartErrNoDefault)
        return noErr;   // a chart type that has no colour axis (yet): nothing to explain
    if (status > 0)
        return status;
    CLegendRec work{};
    status = GetFormat(kPartLegendInfo96, 0, 0, &work.legend, sizeof work.legend);
    const bool defaulted = status == kChartErrLegendDefault;
    if (defaulted)
        GetLegendDefaults(&work.legend, kPartLegendInfo96);
    else if (status > 0)
        return status;
    RepairLegendRecord(&work.legend);
    if (InitTickListLooper(&work.looper, kTickLoopMajors | kTickLoopMinors, 5, 0, 0, 0) != noErr)
        return ListError ? ListError : OSErr(kListNoItem);
    // Replaces whatever size the defaults gave, so a new legend is taller than wide and starts as
    // a vertical bar.
    if (defaulted)
        work.legend.size = {kCLegendNewHeight, kCLegendNewWidth};

    LegendInfoRec& legend = work.legend;
    SetLegendFrameFromOffset(&legend);
    // The direction is settled before the names are made, because it decides whether widths or
    // heights are summed. A square frame counts as vertical.
    if (legend.size.v < legend.size.h)
        legend.flags |= kLegendHorizontalBar;
    else
        legend.flags &= ~uint32_t(kLegendHorizontalBar);
    if ((status = BuildCLegendFrame(&legend.frame)) != noErr)
        return status;
    if ((status = BuildCLegendText(&work)) != noErr)
        return status;

    // Fit the bar and the names into the frame.
    if (IsHorizontal(&work)) {
        // When the bar would be too thin the frame grows and the offset drops by the same amount,
        // so their sum is unchanged. Height 8000 with names 2500 tall leaves -1412; the shortfall
        // of 3716 makes the height 11716.
        work.thickness = legend.size.v - 3 * kCLegendMinBar - work.across;
        if (work.thickness < kCLegendMinBar) {
            const int32_t shortfall = kCLegendMinBar - work.thickness;
            work.thickness = kCLegendMinBar;
            legend.size.v += shortfall;
            legend.offset.v -= shortfall;
        }
        legend.size.h = std::max(+legend.size.h, work.along + kCLegendMinBar);
    } else {
        // At the default width of 9216 only 2304 - across is left, so any name with a width makes
        // the frame wider: names 3000 wide give 3000 + 9216 = 12216.
        work.thickness = legend.size.h - 3 * kCLegendMinBar - work.across;
        if (work.thickness < kCLegendMinBar) {
            work.thickness = kCLegendMinBar;
            legend.size.h = work.across + 4 * kCLegendMinBar;
        }
        legend.size.v = std::max(+legend.size.v, work.along + kCLegendMinBar);
    }
    // The size, and perhaps the offset, have changed since the first call, and BuildBar reads the
    // frame rather than the size.
    SetLegendFrameFromOffset(&legend);

    status = IsHorizontal(&work) ? BuildHCLegendBar(&work) : BuildVCLegendBar(&work);
    if (status != noErr)
        return status;
    MoveCLegendElements(&work);
    legend.first = 1;
    legend.last = 32767;
    // The fitted size and offset are stored, so they replace the defaults as the starting point
    // for a later build.
    status = SetFormat(kPartLegendInfo96, 0, 0, &legend, sizeof legend);
    return status > 0 ? status : OSErr(noErr);
}
