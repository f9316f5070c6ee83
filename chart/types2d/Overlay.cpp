// Overlay.cpp - the overlay state of the chart being built and the two passes.
//  (1) Every SwitchInOverlay is followed by a SwitchOutOverlay before the build ends; while the overlay is
//      switched in, theChartType and theGeneral are the overlay's and sOv.baseGeneral holds the base's.
//  (2) Part 108 comes from documents: an overlay type outside 1-76 is no overlay; the first overlay series is
//      used only through the ranges below, which the readers bound by their runs.
#include "chart/types2d/Overlay.h"

#include "chart/derived/ErrorBars.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/FormatList.h"
#include "chart/types2d/ChartTypePredicates.h"

#include <cstring>

// Divides the chart's series between a base chart and an overlay chart so that the same building
// code can serve both. InitOverlayTemp fills sOv from the stored overlay options, so it has to run
// before the query functions are used. From then on the pass flag in sOv.flags selects the answers
// of GetFirstSeries, AxisID and the part-id getters: the base's normally, the overlay's between
// SwitchInOverlay and SwitchOutOverlay. PrepareAddAxes and the TurnOn and TurnOff functions work
// on the stored axis, tick and title records of the added axes 2 and 4.
OverlayStateRec sOv;

namespace {

// Whether the last axis TurnOnAxis turned on was a value axis: the minor ticks (-6) of PrepareAddAxes
// follow only a value axis.
int16_t s_lastAxisWasValue = 0;

bool IsOverlayBarType(int16_t type)
{
    switch (type) {
    case kChartTypeBar: case kChartTypeColumn: case kChartTypeStep: case kChartTypeStackedBar:
    case kChartTypeStackedColumn: case kChartTypeColumnSegmentation: case kChartTypeBarSegmentation:
    case kChartTypeStackedColumnSegmentation: case kChartTypeStackedBarSegmentation:
    case kChartTypeFloatingStackedColumn: case kChartTypeFloatingStackedBar:
        return true;
    default:
        return false;
    }
}

bool IsStackedBarColumn(int16_t type)
{
    return type == kChartTypeStackedBar || type == kChartTypeStackedColumn ||
           type == kChartTypeStackedColumnSegmentation || type == kChartTypeStackedBarSegmentation;
}

// The pairs (b, o) of a plain bar type with its stacked form.
bool IsPlainStackedPair(int16_t plain, int16_t stacked)
{
    return (plain == 1 && stacked == 17) || (plain == 2 && stacked == 18) || (plain == 64 && stacked == 66)
        || (plain == 63 && stacked == 65);
}

// Wider than IsBoxOverlay: a base may be any type from kChartTypeFloatingColumn to
// kChartTypeFloatingStackedBar, an overlay only the two floating stacked ones. The range tests
// rely on the numeric order of the type constants.
bool IsBoxBase(int16_t type)
{
    return type == kChartTypeBar || type == kChartTypeColumn || type == kChartTypeStackedBar ||
           type == kChartTypeStackedColumn ||
           (type >= kChartTypeColumnSegmentation && type <= kChartTypeStackedBarSegmentation) ||
           (type >= kChartTypeFloatingColumn && type <= kChartTypeFloatingStackedBar);
}

bool IsBoxOverlay(int16_t type)
{
    return type == kChartTypeBar || type == kChartTypeColumn || type == kChartTypeStackedBar ||
           type == kChartTypeStackedColumn ||
           (type >= kChartTypeColumnSegmentation && type <= kChartTypeStackedBarSegmentation) ||
           type == kChartTypeFloatingStackedColumn || type == kChartTypeFloatingStackedBar;
}

bool IsFloatingAny(int16_t type)
{
    return type >= kChartTypeFloatingColumn && type <= kChartTypeFloatingStackedBar;
}

}  // namespace

// Rebuilds sOv for the current chart and writes the adjusted options back to the document.
// Throughout, a status above 0 is an error and is returned at once; a negative one, such as
// kChartDefaulted, still delivers a usable record.
OSErr InitOverlayTemp()
{
    for (Handle* table : {&sOv.overlayStackedMax, &sOv.baseStackedMax})
        if (*table) {
            DisposeHandle(*table);
            *table = nullptr;
        }
    // The two tables have to be disposed of before this assignment, which overwrites their handles
    // and would leave the memory unreachable.
    sOv = OverlayStateRec{};
    const int16_t n = theNumSeries;
    sOv.baseCount = n;
    sOv.baseFirst = 1;
    sOv.baseLast = n;
    sOv.baseType = theChartType;

    OverlayInfoRec info{};
    OSErr status = GetFormat(kPartOverlayInfo, 0, 0, &info, sizeof info);
    if (status > 0)
        return status;
    // The base gets the extra series when the count is odd: 6 series give 4 (base 1-3, overlay
    // 4-6), 5 series also give 4 (base 1-3, overlay 4-5). A single series gives 2, which is past
    // the end, so the overlay has no series.
    if (info.flags & kOverlayAutoFirst)
        info.firstOverlaySeries = int16_t(n % 2 == 0 ? n / 2 + 1 : n / 2 + 2);
    if (theChartType == kChartTypeVolumeWhisker)
        info.flags |= kOverlayAddAxis2;
    // Storing the part keeps the computed first series and the forced axis flag the same for later
    // readers of the part as for sOv.
    status = SetFormat(kPartOverlayInfo, 0, 0, &info, sizeof info);
    if (status > 0)
        return status;

    const int16_t overlay = IsChartType(info.overlayType) ? info.overlayType : 0;
    const int16_t first = info.firstOverlaySeries;
    if (overlay == 0) {
        sOv.overlayType = 0;
    } else if (overlay == sOv.baseType && !IsStackedBarColumn(sOv.baseType) &&
               sOv.baseType != kChartTypeFloatingStackedColumn && sOv.baseType != kChartTypeFloatingStackedBar) {
        // Both charts keep the positions of all series.
        sOv.overlayType = overlay;
        // Only the ranges are split here, the counts stay whole: with 5 series and first = 4 the
        // base runs over 1-3 and the overlay over 4-5, yet both report a count of 5.
        sOv.overlayFirst = first;
        sOv.overlayCount = n;
        sOv.overlayLast = n;
        sOv.baseCount = n;
        sOv.baseLast = int16_t(first - 1);
    } else {
        sOv.overlayType = overlay;
        sOv.overlayFirst = first;
        // Here each chart counts its own series only: with 5 series and first = 4 the overlay has
        // 2 and the base 3. When first is n + 1 the overlay count is 0.
        sOv.overlayCount = int16_t(n - first + 1);
        sOv.overlayLast = n;
        sOv.baseCount = int16_t(first - 1);
        sOv.baseLast = int16_t(first - 1);
    }
    // The pass and stacked bits describe the running build, so values that came with the stored
    // part are dropped; SetOverlayFlag and CheckAtLeastOneStacked set them afresh.
    sOv.flags = info.flags & ~uint32_t(kOverlayPass | kOverlayStacked);

    if (sOv.overlayType != 0) {
        status = InitGeneralOverlay(sOv.baseType, sOv.overlayType);
        if (status > 0)
            return status;
        status = ForceOverlayMatch();
        if (status > 0)
            return status;
    }
    // Comes last because it reads the overlay's general record, which InitGeneralOverlay may just
    // have replaced.
    CheckAtLeastOneStacked();
    return 0;
}

// Makes sure the stored overlay general record belongs to overlayType. The type must be a valid
// chart type, since it indexes DefaultParts; InitOverlayTemp checks that with IsChartType.
OSErr InitGeneralOverlay(int16_t baseType, int16_t overlayType)
{
    GeneralRec overlay{};
    OSErr status = GetFormat(kPartOverlayGeneral, 0, 0, &overlay, sizeof overlay);
    if (status > 0)
        return status;
    if (status == kChartDefaulted || overlay.chartType != overlayType) {
        // The overlay type's part-1 default, built as for a chart of that type; it builds its data only.
        overlay = GeneralRec{};
        FormatRequestRec request{};
        request.partId = kPartGeneral;
        request.buffer = &overlay;
        request.size = sizeof overlay;
        request.level = 1;
        // Default procedures may consult theChartType, so it names the overlay's type during the
        // call. It is restored before the status is looked at, so that an error return can't leave
        // the wrong type behind.
        const int16_t saved = theChartType;
        theChartType = overlayType;
        ChartDefaultProc proc = DefaultParts[overlayType];
        status = proc ? proc(&request) : DefaultPart(&request);
        theChartType = saved;
        if (status == kChartErrNoDefault)
            status = 0;   // a type without defaults of its own: the cleared record (no generic part 1)
        if (status > 0)
            return status;
        overlay.chartType = overlayType;
        overlay.flags |= kGeneralFlagDataOnly;
    }
    // The overlay's switched flag is derived from the base's on every build, whatever the record
    // held. A column base with unswitched axes and a bar overlay have opposite orientations, so
    // the overlay gets the flag; if the base is switched, the overlay isn't.
    uint32_t switched = theGeneral.flags & kGeneralFlagAxesSwitched;
    if (OrientationsAreOpposite(baseType, overlayType))
        switched ^= kGeneralFlagAxesSwitched;
    overlay.flags = (overlay.flags & ~uint32_t(kGeneralFlagAxesSwitched)) | switched;
    status = SetFormat(kPartOverlayGeneral, 0, 0, &overlay, sizeof overlay);
    return status > 0 ? status : 0;
}

OSErr ForceOverlayMatch()
{
    ChartStuffRec stuff;
    if (GetChartStuff(&stuff, theChartID) == 0)
        return 0;
    const int16_t value = GetValueAxisIndex(&stuff, 0);
    if (value != 1 && value != 3)
        return 0;
    // Goes from the value axis to the first axis of the other pair: value axis 1 gives 3, value
    // axis 3 gives 1. The loop below then changes both axes of that pair, 3 and 4 or 1 and 2.
    const int16_t k = int16_t(4 - value);
    if (!(stuff.axes[k].flags & kAxisFlagOnTicks) || !IsOverlayBarType(sOv.overlayType))
        return 0;
    // Bars find their categories in the middle of the slots.
    for (int16_t axis : {k, int16_t(k + 1)}) {
        stuff.axes[axis].flags &= ~uint32_t(kAxisFlagOnTicks);
        OSErr status = SetFormat(-kPartAxis, axis, 0, &stuff.axes[axis], sizeof(AxisRec));
        if (status > 0)
            return status;
    }
    return 0;
}

void CheckAtLeastOneStacked()
{
    GeneralRec overlay{};
    // An overlay record that can't be read counts as not stacked; the error isn't passed on.
    const bool overlayStacked = GetFormat(kPartOverlayGeneral, 0, 0, &overlay, sizeof overlay) <= 0
                                && (overlay.flags & kGeneralFlagStacked);
    if ((theGeneral.flags & kGeneralFlagStacked) || overlayStacked)
        sOv.flags |= kOverlayStacked;
    else
        sOv.flags &= ~uint32_t(kOverlayStacked);
}

// The result is a truth value to callers, though it is usually the overlay's type number rather
// than 1.
int16_t IsThereAnOverlay()
{
    // A floating chart keeps its overlay even when no series is left for it: with 3 series and
    // first = 4 the answer is 1, where the next test would give 0 for other types.
    if (IsFloatingAny(theGeneral.chartType) && sOv.overlayType != 0 && theNumSeries == sOv.overlayFirst - 1)
        return 1;
    if (theNumSeries < sOv.overlayFirst)
        return 0;
    return sOv.overlayType;
}

int16_t AmIAnOverlay()
{
    return (sOv.flags & kOverlayPass) ? 1 : 0;
}

void SetOverlayFlag()
{
    sOv.flags |= kOverlayPass;
}

void ClearOverlayFlag()
{
    sOv.flags &= ~uint32_t(kOverlayPass);
}

// The part is read before any global changes, so after an error the base is still in place and no
// SwitchOutOverlay is due. Calls must not nest: a second one would save the overlay's record over
// the base's.
OSErr SwitchInOverlay()
{
    GeneralRec overlay{};
    OSErr status = GetFormat(kPartOverlayGeneral, 0, 0, &overlay, sizeof overlay);
    if (status > 0)
        return status;
    theChartType = sOv.overlayType;
    sOv.baseGeneral = theGeneral;
    theGeneral = overlay;
    SetOverlayFlag();
    // Set in the working copy only, not in the stored part, so it is gone after SwitchOutOverlay.
    if (ItIsABarTypeChart(sOv.baseType) && sOv.overlayType == kChartTypeLine)
        theGeneral.flags |= kGeneralFlagAxesSwitched;
    return 0;
}

// Puts the saved base record back; changes made to theGeneral during the overlay pass are
// discarded.
void SwitchOutOverlay()
{
    theGeneral = sOv.baseGeneral;
    theChartType = sOv.baseType;
    ClearOverlayFlag();
}

int16_t GetFirstSeries()
{
    return AmIAnOverlay() ? sOv.overlayFirst : sOv.baseFirst;
}

int16_t GetLastSeries()
{
    return AmIAnOverlay() ? sOv.overlayLast : sOv.baseLast;
}

int16_t GetNumSeries()
{
    return AmIAnOverlay() ? sOv.overlayCount : sOv.baseCount;
}

namespace {

// True when one pass can take in the series of both charts: an overlay exists, it has no added
// value axis for this kind, and neither chart is stacked. The pass-1 range is then 1 to
// theNumSeries instead of the current chart's own.
bool Pass1CoversAll(int16_t kind)
{
    return IsThereAnOverlay() && IsAddValueAxis(kind) == 0 && !(sOv.flags & kOverlayStacked);
}

}  // namespace

int16_t GetPass1FirstSeries(int16_t kind)
{
    return Pass1CoversAll(kind) ? 1 : GetFirstSeries();
}

int16_t GetPass1LastSeries(int16_t kind)
{
    return Pass1CoversAll(kind) ? theNumSeries : GetLastSeries();
}

// Gives the number of the added axis that partners the value axis (3 gives 4, otherwise 2), or 0
// when that axis isn't added or no value axis is found. The bits 0x0F00 of kind choose which value
// axis index is asked for.
int16_t IsAddValueAxis(int16_t kind)
{
    ChartStuffRec stuff;
    if (GetChartStuff(&stuff, theChartID) == 0)
        return 0;
    const int16_t axis = GetValueAxisIndex(&stuff, (kind & 0x0F00) ? 1 : 0);
    if (axis == 0)
        return 0;
    if (axis == 3)
        return (sOv.flags & kOverlayAddAxis4) ? 4 : 0;
    return (sOv.flags & kOverlayAddAxis2) ? 2 : 0;
}

int16_t IsAddAxis(int16_t axis)
{
    return (axis == 2 && (sOv.flags & kOverlayAddAxis2)) || (axis == 4 && (sOv.flags & kOverlayAddAxis4));
}

// Redirects axis 1 to 2 and axis 3 to 4 during the overlay pass, each only if its added axis is
// on. Other numbers, and every number in the base pass, come back unchanged.
int16_t AxisID(int16_t axis)
{
    if (AmIAnOverlay()) {
        if (axis == 1 && (sOv.flags & kOverlayAddAxis2))
            return 2;
        if (axis == 3 && (sOv.flags & kOverlayAddAxis4))
            return 4;
    }
    return axis;
}

namespace {

// The pass flag alone isn't enough: without an overlay according to IsThereAnOverlay, the base's
// part is used even in the overlay pass.
int16_t PassPart(int16_t base, int16_t overlay)
{
    return (AmIAnOverlay() && IsThereAnOverlay()) ? overlay : base;
}

}  // namespace

int16_t GetBarLabelsID()
{
    return PassPart(kPartBarLabels, kPartOverlayBarLabels);
}

int16_t GetSymbolLabelsID()
{
    return PassPart(kPartSymbolLabels, kPartOverlaySymbolLabels);
}

int16_t GetDropLinesInfoID()
{
    return PassPart(kPartDropLinesInfo, kPartOverlayDropLinesInfo);
}

int16_t GetLineOptionsID()
{
    return PassPart(kPartLineOptions, kPartOverlayLineOptions);
}

int16_t GetGeneralID(int16_t overlay)
{
    return overlay == 0 ? kPartGeneral : kPartOverlayGeneral;
}

// Counts the box positions the two charts need together. The order of the tests matters: equal and
// paired types are settled first, and of two other box types the base's count wins.
int16_t GetBoxSeries()
{
    if (!IsThereAnOverlay())
        return theNumSeries;
    const int16_t b = sOv.baseType;
    const int16_t o = sOv.overlayType;
    // Each of the two stacks takes one position, however many series it holds.
    if (b == o && IsStackedBarColumn(b))
        return 2;
    if (IsPlainStackedPair(b, o))
        return int16_t(sOv.baseCount + 1);   // the stacked overlay takes one position
    // The mirrored case, where the base is the stacked one: a plain overlay with 3 series gives 4
    // positions.
    if (IsPlainStackedPair(o, b))
        return int16_t(sOv.overlayCount + 1);
    if (b == o)
        return theNumSeries;
    if (IsBoxBase(b))
        return sOv.baseCount;
    if (IsBoxOverlay(o))
        return sOv.overlayCount;
    return 0;
}

uint32_t IsSeparateOverlayLegend()
{
    return sOv.flags & kOverlaySeparateLegend;
}

// Brings the stored records of axes 2 and 4 in line with the flags, switching each off explicitly
// when it isn't added, so that an axis from an earlier setting doesn't stay on.
OSErr PrepareAddAxes()
{
    s_lastAxisWasValue = 0;
    OSErr status = (sOv.flags & kOverlayAddAxis2) ? TurnOnGratMultiple(2) : TurnOffGratMultiple(2);
    if (status > 0)
        return status;
    status = (sOv.flags & kOverlayAddAxis4) ? TurnOnGratMultiple(4) : TurnOffGratMultiple(4);
    return status > 0 ? status : 0;
}

// Replaces both axis bits of word: first decides axis 4 and second axis 2. Passing a word's own
// axis 2 bit as first and its axis 4 bit as second exchanges them, so a word with only axis 2
// returns with only axis 4.
uint32_t SwapAxisBits(uint32_t first, uint32_t second, uint32_t word)
{
    word &= ~uint32_t(kOverlayAddAxis2 | kOverlayAddAxis4);
    if (first)
        word |= kOverlayAddAxis4;
    if (second)
        word |= kOverlayAddAxis2;
    return word;
}

OSErr FixOverlayBits()
{
    sOv.flags = SwapAxisBits(sOv.flags & kOverlayAddAxis2, sOv.flags & kOverlayAddAxis4, sOv.flags);
    OverlayInfoRec info{};
    OSErr status = GetFormat(kPartOverlayInfo, 0, 0, &info, sizeof info);
    if (status > 0)
        return status;
    // The stored flags are swapped on their own instead of being copied from sOv.flags, which also
    // carries the pass and stacked bits of the running build.
    info.flags = SwapAxisBits(info.flags & kOverlayAddAxis2, info.flags & kOverlayAddAxis4, info.flags);
    status = SetFormat(kPartOverlayInfo, 0, 0, &info, sizeof info);
    return status > 0 ? status : 0;
}

int16_t IsXUp(int16_t chartType)
{
    switch (chartType) {
    case kChartTypeBar: case kChartTypeScatter: case kChartTypeScatter1XnY: case kChartTypeScatterLine:
    case kChartTypeScatterLine1XnY: case kChartTypeXYColumn:
        return 0;
    default:
        return 1;
    }
}

int16_t OrientationsAreOpposite(int16_t typeA, int16_t typeB)
{
    return IsXUp(typeA) != IsXUp(typeB);
}

OSErr TurnOnGrat(int16_t part, int16_t axis)
{
    return part == -kPartAxis ? TurnOnAxis(axis) : TurnOnGridTick(part, axis);
}

OSErr TurnOffGrat(int16_t part, int16_t axis)
{
    return part == -kPartAxis ? TurnOffAxis(axis) : TurnOffGridTick(part, axis);
}

OSErr TurnOnGratMultiple(int16_t axis)
{
    // The axis record has to come first: TurnOnAxis notes whether it is a value axis, and
    // TurnOnGridTick reads that note when it reaches part -6.
    for (int16_t part : {int16_t(-kPartAxis), int16_t(-kPartGridTick5), int16_t(-kPartGridTick6)}) {
        OSErr status = TurnOnGrat(part, axis);
        if (status > 0)
            return status;
    }
    return 0;
}

OSErr TurnOffGratMultiple(int16_t axis)
{
    for (int16_t part : {int16_t(-kPartAxis), int16_t(-kPartGridTick5), int16_t(-kPartGridTick6)}) {
        OSErr status = TurnOffGrat(part, axis);
        if (status > 0)
            return status;
    }
    // These two parts are switched off only when the chart has an overlay type; without one they
    // keep their stored state.
    if (sOv.overlayType != 0)
        for (int16_t part : {int16_t(-kPartGridTick3), int16_t(-kPartGridTick4)}) {
            OSErr status = TurnOffGrat(part, axis);
            if (status > 0)
                return status;
        }
    return TurnOffTitle(axis);
}

namespace {

// An axis record as the chart reads it. Axis records have no generic default: a chart type without a
// default of its own reads a cleared record, not stored.
OSErr ReadAxis(int16_t axis, AxisRec* record)
{
    OSErr status = GetFormat(-kPartAxis, axis, 0, record, sizeof *record);
    if (status == kChartErrNoDefault) {
        *record = AxisRec{};
        // Reported as defaulted so that both callers work unchanged: TurnOnAxis goes on and stores
        // the cleared record with the axis on, while TurnOffAxis stops without storing anything.
        status = kChartDefaulted;
    }
    return status;
}

}  // namespace

OSErr TurnOnAxis(int16_t axis)
{
    AxisRec record{};
    OSErr status = ReadAxis(axis, &record);
    if (status > 0)
        return status;
    record.axisOn = 1;
    status = SetFormat(-kPartAxis, axis, 0, &record, sizeof record);
    s_lastAxisWasValue = (record.flags & kAxisFlagValue) ? 1 : 0;
    return status > 0 ? status : 0;
}

OSErr TurnOnGridTick(int16_t part, int16_t axis)
{
    if (part == -kPartGridTick6 && !s_lastAxisWasValue)
        return 0;
    GridTickRec record{};
    OSErr status = GetFormat(part, axis, 0, &record, sizeof record);
    if (status > 0)
        return status;
    // The shown field and style bit 0x8 are changed together, here and in TurnOffGridTick, so the
    // two stay in agreement.
    record.shown = 1;
    record.style |= 0x8;
    status = SetFormat(part, axis, 0, &record, sizeof record);
    return status > 0 ? status : 0;
}

OSErr TurnOffAxis(int16_t axis)
{
    AxisRec record{};
    OSErr status = ReadAxis(axis, &record);
    if (status != 0)   // a defaulted record is not stored: nothing to turn off
        return status > 0 ? status : 0;
    record.axisOn = 0;
    status = SetFormat(-kPartAxis, axis, 0, &record, sizeof record);
    return status > 0 ? status : 0;
}

OSErr TurnOffGridTick(int16_t part, int16_t axis)
{
    GridTickRec record{};
    OSErr status = GetFormat(part, axis, 0, &record, sizeof record);
    // A negative status means the record came from defaults and isn't stored, so it is left alone
    // and 0 is returned.
    if (status != 0)
        return status > 0 ? status : 0;
    record.shown = 0;
    record.style &= ~uint32_t(0x8);
    status = SetFormat(part, axis, 0, &record, sizeof record);
    return status > 0 ? status : 0;
}

// Unlike the other TurnOff functions this one also goes on with a defaulted record, so the hidden
// state gets stored even for an axis that had no label record.
OSErr TurnOffTitle(int16_t axis)
{
    LabelInfoRec record{};
    OSErr status = GetFormat(-kPartLabelInfo, axis, 0, &record, sizeof record);
    if (status > 0)
        return status;
    record.titleRotation = 6;   // hidden
    status = SetFormat(-kPartLabelInfo, axis, 0, &record, sizeof record);
    return status > 0 ? status : 0;
}
