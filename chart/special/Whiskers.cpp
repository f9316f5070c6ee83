// Whiskers.cpp - the glyphs of whisker, candle, box and volume-whisker charts (see the header).
#include "chart/special/Whiskers.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/special/SpecialElements.h"
#include "chart/types2d/Boxes.h"
#include "chart/types2d/Overlay.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/PolyList.h"
#include "drawing/elements/FastSymbols.h"

#include <algorithm>
#include <cmath>

// Builds each category's glyph as up to four elements: a whisker polyline, a candle or box
// rectangle, a median line and a mean symbol. BuildWhiskers loads the options and axes, then
// visits every pairing of vertical and horizontal axis pieces with a plot frame narrowed to that
// piece. Within a piece, readers are opened per series and values are read per category into
// slots. One build record carries all of this, and later steps use what earlier ones left in it:
// the whisker's rect shapes the box, and the box positions the median and mean.
int16_t candle = 0;
// While set, all the value slots are read, every series takes position 1, and the caps, median and
// mean can be drawn.
int16_t box = 0;

namespace {

constexpr int16_t kKinds[kWhiskerSlots] = {kDataKindValues, kDataKindX, kDataKindZ, kDataKindValues2,
                                          kDataKindValues3, kDataKindValues4};
// Volume-whisker charts take their whisker values from the later value sets, and the ordinary
// first set moves to slot E. The closing 0 means no value set, and OpenReaders skips it.
constexpr int16_t kVolumeKinds[kWhiskerSlots] = {kDataKindX, kDataKindZ, kDataKindValues2, kDataKindValues3,
                                                kDataKindValues, 0};

OSErr Positive(OSErr status)
{
    return status > 0 ? status : OSErr(noErr);
}

bool Switched()
{
    return (theGeneral.flags & kGeneralFlagAxesSwitched) != 0;
}

bool Volume()
{
    return theChartType == kChartTypeVolumeWhisker;
}

// Goes by the chart type and not by the globals candle and box, so whether ticks are drawn does
// not depend on the glyph kind.
bool Ticked()
{
    return theChartType == kChartTypeWhisker || theChartType == kChartTypeVolumeWhisker;
}

bool Present(const WhiskerBuildRec* r, int slot)
{
    return !r->missing[slot];
}

int32_t V(const WhiskerBuildRec* r, double value)
{
    return LargeOf(value, &r->verticalAxis);
}

int32_t H(const WhiskerBuildRec* r, double value)
{
    return LargeOf(value, &r->horizontalAxis);
}

// The readers of the current series, each on the value axis's record. A value set the series lacks (a box
// chart without means, say) only leaves that slot missing.
void OpenReaders(WhiskerBuildRec* r)
{
    const AxisRec* axis = Switched() ? &r->horizontalAxis : &r->verticalAxis;
    const int16_t* kinds = Volume() ? kVolumeKinds : kKinds;
    // Box charts read all slots, volume-whisker charts stop after E and the others after D. Slots
    // past the limit are marked unopened, which clears what the previous series left there.
    const int slots = box ? kWhiskerSlots : Volume() ? kSlotE + 1 : kSlotD + 1;
    for (int slot = 0; slot < kWhiskerSlots; ++slot) {
        r->opened[slot] = 0;
        if (slot < slots && kinds[slot] != 0)
            r->opened[slot] = InitGetValue(&r->readers[slot], kinds[slot], r->series, axis) == noErr ? 1 : 0;
    }
}

void ReadValues(WhiskerBuildRec* r)
{
    // Cleared for every category, because a step that is skipped would otherwise leave the
    // previous glyph's verdict standing.
    r->openOut = r->closeOut = r->boxOut = 0;
    for (int slot = 0; slot < kWhiskerSlots; ++slot) {
        r->missing[slot] = 1;
        r->values[slot] = 0;
        if (!r->opened[slot])
            continue;
        if (slot == kSlotF && (theGeneral.flags & kGeneralFlagNoSymbols))
            continue;   // the means are hidden
        CellValueRec cell{};
        // Infinite and NaN values count as missing, so a slot that Present accepts holds a finite
        // number.
        if (GetValue(&r->readers[slot], r->category, &cell) == noErr && std::isfinite(cell.n.number)) {
            r->values[slot] = cell.n.number;
            r->missing[slot] = 0;
        }
    }
    if (Ticked()) {
        // Hiding a tick is done by marking its value missing. Candles and boxes are exempt, since
        // they need A and D for their body.
        if (r->options.flags & kWhiskerOptHideOpen)
            r->missing[kSlotA] = 1;
        if (r->options.flags & kWhiskerOptHideClose)
            r->missing[kSlotD] = 1;
    }
}

// The glyph's sides in category units and the whisker rect in user coordinates.
void CalcWhiskerRect(WhiskerBuildRec* r)
{
    BoxSidesRec sides{};
    // Boxes of all series share position 1; other glyphs are numbered from 1 within the visible
    // range of series.
    sides.position = box ? int16_t(1) : int16_t(r->series - GetFirstSeries() + 1);
    sides.barGap = r->placement.barGap;
    sides.categoryGap = r->placement.categoryGap;
    // One category is 65536 units wide. Category 3 runs from 131072 to 196608, which the division
    // further down turns into 2 to 3 on the category axis.
    sides.slotStart = int32_t(r->category - 1) * 65536;
    sides.slotEnd = int32_t(r->category) * 65536;
    GetBoxSides(&sides);
    double first = sides.barStart, second = sides.barEnd;
    if (Volume()) {
        // Half the width, standing at three quarters of the series' share less a thirtieth of it.
        const int16_t n = std::max<int16_t>(1, GetNumSeries());
        const double e = 65536.0 / n;
        const int32_t d = std::abs(sides.barEnd - sides.barStart);
        // With two series, e is 32768, so series 1 of category 1 is centred near 23484. A bar
        // width d of 20000 then gives sides at 18483 and 28483, half the original width.
        const double f = double(r->category - 1) * 65536 + e * (r->series - 1) + 3 * e / 4 - e / 30;
        first = std::trunc(f - (d / 2) / 2.0);
        second = std::trunc(f + (d / 2) / 2.0);
    }
    first /= 65536.0;
    second /= 65536.0;
    double* w = r->whiskerRect;
    const double b = r->values[kSlotB], c = r->values[kSlotC];
    // The order is top, left, bottom, right, so the meaning of an index changes with the switch:
    // the first side is w[1] when unswitched and w[2] when switched. Every reader of this array
    // has to make the same distinction.
    if (!Switched()) {
        w[0] = b;
        w[1] = first;
        w[2] = c;
        w[3] = second;
    } else {
        w[0] = second;
        w[1] = c;
        w[2] = first;
        w[3] = b;
    }
}

LargePointRec ClampedToFrame(LargePointRec p)
{
    const LargeRectRec& f = theChart.plotFrame;
    // The limits are ordered first because std::clamp requires the lower one not to exceed the
    // upper one.
    p.v = std::clamp(p.v, std::min(f.top, f.bottom), std::max(f.top, f.bottom));
    p.h = std::clamp(p.h, std::min(f.left, f.right), std::max(f.left, f.right));
    return p;
}

// 1 when both points lie beyond the same edge of the plot frame.
int16_t CheckWhiskerPoints(const LargePointRec& a, const LargePointRec& b)
{
    const LargeRectRec& f = theChart.plotFrame;
    // Points exactly on an edge count as inside. A segment whose ends lie beyond two different
    // edges is kept, since it may still cross the frame.
    return ((a.h > f.right && b.h > f.right) || (a.h < f.left && b.h < f.left) || (a.v < f.top && b.v < f.top) ||
            (a.v > f.bottom && b.v > f.bottom))
               ? 1
               : 0;
}

OSErr AddPoint(const LargePointRec& p)
{
    return AddPolyListItem(p.v, p.h) < 0 ? OSErr(kChartErrNoMemory) : OSErr(noErr);
}

// The open (A) and close (D) ticks: from one side of the whisker rect to its centre line.
void BuildLittleWhiskers(const WhiskerBuildRec* r, LargePointRec open[2], LargePointRec close[2], int16_t* openOut,
                         int16_t* closeOut)
{
    const double* w = r->whiskerRect;
    const bool swap = (r->options.flags & kWhiskerOptSwapTicks) != 0;
    const double firstSide = Switched() ? w[2] : w[1], secondSide = Switched() ? w[0] : w[3];
    const double centre = (firstSide + secondSide) / 2;
    // With sides at 0.2 and 0.6, the open tick runs from 0.2 to 0.4 and the close tick from 0.4 to
    // 0.6. Swapped, they trade halves, but each still runs from the first side towards the second.
    const double openFrom = swap ? centre : firstSide, openTo = swap ? secondSide : centre;
    const double closeFrom = swap ? firstSide : centre, closeTo = swap ? centre : secondSide;
    auto at = [&](double value, double across) {
        // Takes the value and the position across the glyph, and puts each on its own axis, so the
        // callers need not care about switching.
        return Switched() ? LargePointRec{V(r, across), H(r, value)} : LargePointRec{V(r, value), H(r, across)};
    };
    open[0] = at(r->values[kSlotA], openFrom);
    open[1] = at(r->values[kSlotA], openTo);
    close[0] = at(r->values[kSlotD], closeFrom);
    close[1] = at(r->values[kSlotD], closeTo);
    *openOut = r->clip ? CheckWhiskerPoints(open[0], open[1]) : 0;
    *closeOut = r->clip ? CheckWhiskerPoints(close[0], close[1]) : 0;
}

OSErr AddOutlierCap(const WhiskerBuildRec* r, const LargePointRec& p)
{
    // A cap length of 3686 reaches 1843 to either side of the whisker's end.
    const int32_t half = r->options.capLength / 2;
    LargePointRec a = p, b = p;
    if (!Switched()) {
        a.h = SatLarge(int64_t(p.h) - half);
        b.h = SatLarge(int64_t(p.h) + half);
    } else {
        a.v = SatLarge(int64_t(p.v) - half);
        b.v = SatLarge(int64_t(p.v) + half);
    }
    if (OSErr err = AddPoint(a))
        return err;
    return AddPoint(b);
}

OSErr WhiskerPoints(WhiskerBuildRec* r)
{
    // Must run first: the ticks below and the candle or box made afterwards both read the rect it
    // fills.
    CalcWhiskerRect(r);
    const double* w = r->whiskerRect;
    LargePointRec pb, pc;
    if (!Switched()) {
        const double centre = (w[1] + w[3]) / 2;
        pb = {V(r, r->values[kSlotB]), H(r, centre)};
        pc = {V(r, r->values[kSlotC]), H(r, centre)};
    } else {
        const double middle = (w[0] + w[2]) / 2;
        pb = {V(r, middle), H(r, r->values[kSlotB])};
        pc = {V(r, middle), H(r, r->values[kSlotC])};
    }
    // The unclamped ends are kept so that a clamped end can be recognised below. A cap is drawn
    // only where the true end lies inside the frame, not where the whisker was cut.
    const LargePointRec rawB = pb, rawC = pc;
    if (r->clip) {
        pb = ClampedToFrame(pb);
        pc = ClampedToFrame(pc);
    }
    LargePointRec open[2], close[2];
    // Points are added two per stroke: open tick or caps first, then the whisker, then the close
    // tick. Leaving out a missing tick therefore does not disturb the other strokes.
    if (Ticked()) {
        BuildLittleWhiskers(r, open, close, &r->openOut, &r->closeOut);
        if (Present(r, kSlotA) && !r->openOut)
            for (const LargePointRec& p : open)
                if (OSErr err = AddPoint(p))
                    return err;
    }
    if (box && (r->options.flags & kWhiskerOptOutlierCaps)) {
        if (Present(r, kSlotB) && EqualLargePoint(&pb, &rawB))
            if (OSErr err = AddOutlierCap(r, rawB))
                return err;
        if (Present(r, kSlotC) && EqualLargePoint(&pc, &rawC))
            if (OSErr err = AddOutlierCap(r, rawC))
                return err;
    }
    // A single end present gives a segment of no length there.
    const LargePointRec& from = Present(r, kSlotB) ? pb : pc;
    // BuildBrokenWhiskers skips categories that lack both B and C, so at least one of the two
    // points comes from a real value.
    const LargePointRec& to = Present(r, kSlotC) ? pc : pb;
    if (OSErr err = AddPoint(from))
        return err;
    if (OSErr err = AddPoint(to))
        return err;
    if (Ticked() && Present(r, kSlotD) && !r->closeOut)
        for (const LargePointRec& p : close)
            if (OSErr err = AddPoint(p))
                return err;
    return noErr;
}

// The chart polyline of the closed poly-list item at |item|, drawn with |graphic|, for |part| of the
// current series and category.
OSErr NewGlyphPolyLine(const WhiskerBuildRec* r, int32_t item, const GraphicElement& graphic, int16_t part)
{
    const int16_t index = NewChartElement(kDrawingTypeCPolyLine);
    if (index < 0)
        return NoElementStatus();
    FinishPolyElement(index, item, graphic, part, r->series);
    SetChartInfo(index, part, r->series, r->category);
    return noErr;
}

OSErr MakeWhiskerObject(WhiskerBuildRec* r)
{
    GraphicElement graphic{};
    // Read before the poly-list item is opened, so a format error has nothing to close.
    if (OSErr err = Positive(GetFormat(int16_t(-kPartGraphicElement273), r->series, r->category, &graphic,
                                       sizeof graphic)))
        return err;
    const int32_t item = OpenPolyListItem();
    if (item < 0)
        return kChartErrNoMemory;
    const OSErr err = WhiskerPoints(r);
    ClosePolyListItem();
    if (err != noErr)
        return err;
    return NewGlyphPolyLine(r, item, graphic, int16_t(-kPartGraphicElement273));
}

// The candle or box rectangle in large coordinates, ordered; with clip, dropped when wholly beyond one edge
// of the plot frame and otherwise cut to it.
void BoxConstruction(WhiskerBuildRec* r)
{
    // Uses the sides that CalcWhiskerRect left for this category, so the whisker has to be made
    // before the box.
    const double* w = r->whiskerRect;
    const double a = r->values[kSlotA], d = r->values[kSlotD];
    LargeRectRec& b = r->boxRect;
    if (!Switched())
        b = {V(r, a), H(r, w[1]), V(r, d), H(r, w[3])};
    else
        b = {V(r, w[0]), H(r, a), V(r, w[2]), H(r, d)};
    // A and D can come in either order along the axis, while the clip tests and the element need
    // top above bottom and left before right.
    if (b.top > b.bottom)
        std::swap(b.top, b.bottom);
    if (b.left > b.right)
        std::swap(b.left, b.right);
    r->boxOut = 0;
    if (!r->clip)
        return;
    const LargeRectRec& f = theChart.plotFrame;
    // A box that just touches an edge is not dropped; the cut below can then leave it with no
    // thickness.
    if (b.top > f.bottom || b.bottom < f.top || b.right < f.left || b.left > f.right) {
        r->boxOut = 1;
        return;
    }
    b.top = std::max(b.top, f.top);
    b.bottom = std::min(b.bottom, f.bottom);
    b.left = std::max(b.left, f.left);
    b.right = std::min(b.right, f.right);
}

OSErr MakeCandlestick(WhiskerBuildRec* r)
{
    // Leaves boxRect untouched when A or D is missing, so the caller tests both slots again before
    // using it for the median and mean.
    if (!Present(r, kSlotA) || !Present(r, kSlotD))
        return noErr;
    // Equal values count as decreasing: A and D both at 5 use the decreasing format.
    const bool increasing = r->values[kSlotD] > r->values[kSlotA];
    const int16_t part = int16_t(increasing ? -kPartCandleInc274 : -kPartCandleDec275);
    BoxRec format{};
    if (OSErr err = Positive(GetFormat(part, r->series, r->category, &format, sizeof format)))
        return err;
    BoxConstruction(r);
    if (r->boxOut)
        return noErr;
    const int16_t index = NewChartElement(kDrawingTypeRect);
    if (index < 0)
        return NoElementStatus();
    ElementRec* e = ElementAt(theEHH, index);
    e->attr.graphic = format.graphic;
    e->flags |= kElemFlagDataPart;
    e->defRect = r->boxRect;
    SetRectBounds(theEHH, index);
    SetChartInfo(index, part, r->series, r->category);
    return noErr;
}

OSErr MakeMedianLine(WhiskerBuildRec* r)
{
    if (!Present(r, kSlotE))
        return noErr;
    LineRec format{};
    if (OSErr err = Positive(GetFormat(int16_t(-kPartLine22), r->series, r->category, &format, sizeof format)))
        return err;
    // Spans the box after clipping, so on a cut box the line ends at the visible sides.
    const LargeRectRec& b = r->boxRect;
    const double m = r->values[kSlotE];
    LargePointRec ends[2];
    if (!Switched()) {
        ends[0] = {V(r, m), b.left};
        ends[1] = {V(r, m), b.right};
    } else {
        ends[0] = {b.top, H(r, m)};
        ends[1] = {b.bottom, H(r, m)};
    }
    if (r->clip) {
        const LargeRectRec& f = theChart.plotFrame;
        // Only the value direction needs testing, because the ends across come from a box already
        // cut to the frame.
        const bool beyond = !Switched() ? (ends[0].v < f.top && ends[1].v < f.top) || (ends[0].v > f.bottom && ends[1].v > f.bottom)
                                        : (ends[0].h < f.left && ends[1].h < f.left) || (ends[0].h > f.right && ends[1].h > f.right);
        if (beyond)
            return noErr;
    }
    const int32_t item = OpenPolyListItem();
    if (item < 0)
        return kChartErrNoMemory;
    OSErr err = AddPoint(ends[0]);
    if (err == noErr)
        err = AddPoint(ends[1]);
    ClosePolyListItem();
    if (err != noErr)
        return err;
    return NewGlyphPolyLine(r, item, format.graphic, int16_t(-kPartLine22));
}

OSErr MakeMeanSymbol(WhiskerBuildRec* r)
{
    if (!Present(r, kSlotF))
        return noErr;
    SymbolRec symbol{};
    if (OSErr err = Positive(GetFormat(int16_t(-kPartSymbol21), r->series, r->category, &symbol, sizeof symbol)))
        return err;
    const LargeRectRec& b = r->boxRect;
    const double mean = r->values[kSlotF];
    LargePointRec at;
    // Centred on the box as cut, so a partly hidden box has its symbol in the middle of the
    // visible part.
    if (!Switched())
        at = {V(r, mean), SatLarge(int64_t(b.left) + (int64_t(b.right) - b.left) / 2)};
    else
        at = {SatLarge(int64_t(b.top) + (int64_t(b.bottom) - b.top) / 2), H(r, mean)};
    if (r->clip) {
        const LargeRectRec& f = theChart.plotFrame;
        // A mean outside the frame is left out, not moved to the edge, where it would show a false
        // value.
        if (!Switched() ? (at.v < f.top || at.v > f.bottom) : (at.h < f.left || at.h > f.right))
            return noErr;
    }
    const int16_t index = NewChartElement(kDrawingTypeNSymbol);
    if (index < 0)
        return NoElementStatus();
    ElementRec* e = ElementAt(theEHH, index);
    e->attr.text = symbol.text;
    StripTextTable(&e->attr.text);
    e->attr.text.alignment = 2;
    e->flags |= kElemFlagText | kElemFlagDataPart;
    e->origin = at;
    SetSymbolBounds(theEHH, index);
    SetChartInfo(index, int16_t(-kPartSymbol21), r->series, r->category);
    return noErr;
}

}  // namespace

OSErr InitWhiskerStructure(WhiskerBuildRec* r)
{
    if (OSErr err = Positive(GetFormat(kPartWhiskerOptions, 0, 0, &r->options, sizeof r->options)))
        return err;
    r->clip = (theGeneral.flags & kGeneralFlagClipBroken) ? 1 : 0;
    const bool switched = Switched();
    // Gives axis 1, or 2 for volume-whisker charts, and 3 or 4 when switched. The value record
    // always goes to the direction in which values run, so V and H work the same for both layouts.
    r->valueAxis = switched ? (Volume() ? 4 : 3) : (Volume() ? 2 : 1);
    AxisRec* value = switched ? &r->horizontalAxis : &r->verticalAxis;
    AxisRec* other = switched ? &r->verticalAxis : &r->horizontalAxis;
    if (OSErr err = Positive(GetFormat(int16_t(-kPartAxis), r->valueAxis, 0, value, sizeof *value)))
        return err;
    value->axisNumber = r->valueAxis;
    int16_t partner = 0;
    // The partner axis is looked up from the value axis. Any nonzero status ends the setup here,
    // while the format reads let negative ones pass.
    if (OSErr err = GetNextAxisAndID(r->valueAxis, 0, other, &partner))
        return err;
    other->axisNumber = partner;
    return Positive(GetFormat(kPartBarPlacement72, 0, 0, &r->placement, sizeof r->placement));
}

OSErr BuildBrokenWhiskers(WhiskerBuildRec* r)
{
    for (int16_t s = GetFirstSeries(); s <= GetLastSeries(); ++s) {
        r->series = s;
        // Opened once per series and then used for all its categories; they depend on r->series
        // and on the current axis record.
        OpenReaders(r);
        for (int16_t c = 1; c <= theNumCategories; ++c) {
            r->category = c;
            ReadValues(r);
            // Without either end there is no whisker, and the whole glyph is skipped, box and
            // symbols included.
            if (!Present(r, kSlotB) && !Present(r, kSlotC))
                continue;
            if (OSErr err = MakeWhiskerObject(r))
                return err;
            if (candle || box)
                if (OSErr err = MakeCandlestick(r))
                    return err;
            // The median and mean need the rectangle MakeCandlestick made for this category. If it
            // was skipped or clipped away, boxRect may still hold another category's box.
            if (box && Present(r, kSlotA) && Present(r, kSlotD) && !r->boxOut) {
                if (OSErr err = MakeMedianLine(r))
                    return err;
                if (OSErr err = MakeMeanSymbol(r))
                    return err;
            }
        }
    }
    return noErr;
}

OSErr BuildWhiskers(WhiskerBuildRec* r)
{
    const LargeRectRec saved = theChart.plotFrame;
    candle = r->candle;
    // Returning here needs no clean-up, as neither the plot frame nor the clip flag has been
    // changed yet.
    box = r->box;
    // A build whose options or axes cannot be read draws nothing rather than glyphs on a stale axis.
    if (OSErr err = InitWhiskerStructure(r))
        return err;
    const uint32_t clipWas = SaveAndSetClipFlag(&r->verticalAxis, &r->horizontalAxis);
    // SaveAndSetClipFlag may have just raised the flag, so clip is brought up to date from it
    // after InitWhiskerStructure read the earlier state.
    if (theGeneral.flags & kGeneralFlagClipBroken)
        r->clip = 1;
    OSErr status = noErr;
    // Counts up to and including the number of breaks, so an unbroken axis still gets one pass.
    // One vertical break and no horizontal one make two passes.
    for (int16_t i = 0; status == noErr && i <= AxisBreakCount(&r->verticalAxis); ++i) {
        for (int16_t j = 0; status == noErr && j <= AxisBreakCount(&r->horizontalAxis); ++j) {
            // Each piece starts again from the full frame. Without this, SetUpBrokenClipRect would
            // work on the rectangle left by the previous piece.
            theChart.plotFrame = saved;
            // An error leaves the inner loop and the status test ends the outer one, so the
            // restoring steps below still run.
            if ((status = Positive(GetBrokenAxisRecord(&r->verticalAxis, i))) != noErr)
                break;
            if ((status = Positive(GetBrokenAxisRecord(&r->horizontalAxis, j))) != noErr)
                break;
            SetUpBrokenClipRect(&theChart.plotFrame, &r->verticalAxis, &r->horizontalAxis);
            status = BuildBrokenWhiskers(r);
        }
    }
    // The flag is lowered only if it was off before this build; a caller that had it on gets it
    // back unchanged.
    if (!clipWas)
        theGeneral.flags &= ~uint32_t(kGeneralFlagClipBroken);
    theChart.plotFrame = saved;
    return status;
}
