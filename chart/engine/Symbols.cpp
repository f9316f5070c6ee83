// Symbols.cpp - data-point symbols and the point pass they share with the value labels (see the header).
#include "chart/engine/Symbols.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/DefaultParts.h"
#include "chart/engine/FormatExceptions.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ShowValues.h"
#include "chart/threed/TickListLooper.h"
#include "chart/types2d/ChartTypePredicates.h"
#include "chart/types2d/LineDepth.h"
#include "chart/types2d/Overlay.h"
#include "core/FillHandle.h"
#include "core/SparseList.h"
#include "drawing/elements/FastSymbols.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// Part ids by sub-series number, indexed with subSeries clamped to 0..2. The table is global and
// outlives a pass, so InitSubSeries refills it before each walk; BuildBrokenSymbols changes entry
// 1 for a line overlay on floating columns or bars.
int16_t formatIDTable[3] = {-kPartSymbol21, -kPartSymbol21, -kPartSymbol21};
// Number of intervals between the walked ramp ticks. CalcSymbolIntensity sets it at the first
// point of a sub-series, and later points reuse it.
int32_t nRampUnits = 0;

namespace {

constexpr uint32_t kIntensityExceptionMask = 0x53000404;

bool TypeIn(std::initializer_list<int16_t> types)
{
    return std::find(types.begin(), types.end(), theChartType) != types.end();
}

bool Switched()
{
    return (theGeneral.flags & kGeneralFlagAxesSwitched) != 0;
}

bool IsIntensityType()
{
    return TypeIn({kChartTypeIntensityScatter, kChartTypePairedIntensityScatter});
}

// Reads the axis record of axis number |axis| with its number set: 0 or a positive status.
OSErr ReadAxis(int16_t axis, AxisRec* record)
{
    const OSErr err = GetFormat(int16_t(-kPartAxis), axis, 0, record, sizeof *record);
    // A positive status counts as failure; a negative one is dropped, and the record is used as
    // filled.
    if (err > 0)
        return err;
    // Set after the read, because GetFormat receives the whole record and may fill this field too.
    record->axisNumber = axis;
    return noErr;
}

// The symbol code of a symbol record (-1: no symbol).
int16_t SymbolCode(const SymbolRec& symbol)
{
    return symbol.text.labelTextId;
}

// On a reset request the point's offsets are cleared for this build, and once per series they are cleared
// where they are kept: in the series' record and in every per-point exception of the series. Writing the
// point's record back over the series' record would spread that point's own exception attributes to the
// whole series and leave the exception offsets to come back on the next build.
void ResetLabelOffsets(SymbolPassRec* pass)
{
    // Runs for each point, ahead of the once-per-series test, because InitSymbolCat has just
    // refilled pointLabels from the format list.
    pass->pointLabels.hOffset = 0;
    pass->pointLabels.vOffset = 0;
    // With 12 categories, the first point of the series goes on to clear the stored offsets and
    // the other eleven return here. InitSymbols starts resetSeries at -1, so series 1 is not
    // mistaken for one already handled.
    if (pass->resetSeries == pass->series)
        return;
    pass->resetSeries = pass->series;
    ZeroSeriesXOffsets(theFormatList, int16_t(-kPartShowValues45), pass->series);
    // Category 0 addresses the series' own record. It is written back on an exact noErr with a
    // nonzero offset, so a negative status does not create a series record.
    ShowValuesRec series{};
    if (GetFormat(int16_t(-kPartShowValues45), pass->series, 0, &series, sizeof series) == noErr &&
        (series.hOffset || series.vOffset)) {
        series.hOffset = 0;
        series.vOffset = 0;
        SetFormat(int16_t(-kPartShowValues45), pass->series, 0, &series, sizeof series);
    }
}

}  // namespace

// Sets how many symbols a category gets per series and which part formats each. Range charts take
// three: parts 64 and 65 for sub-series 0 and 1, and part 21, left from the reset above the
// switch, for sub-series 2.
void InitSubSeries(SymbolPassRec* pass)
{
    formatIDTable[0] = formatIDTable[1] = formatIDTable[2] = int16_t(-kPartSymbol21);
    switch (theChartType) {
    case kChartTypeHiLo:
        formatIDTable[0] = int16_t(-kPartSymbol64);
        formatIDTable[1] = int16_t(-kPartSymbol65);
        pass->subSeriesCount = 2;
        break;
    case kChartTypeRange:
        formatIDTable[0] = int16_t(-kPartSymbol64);
        formatIDTable[1] = int16_t(-kPartSymbol65);
        pass->subSeriesCount = 3;
        break;
    default: pass->subSeriesCount = 1; break;
    }
}

// Clears the whole pass, then fills in labels, sub-series, axes and scales. A caller must set its
// own fields afterwards. Positive format statuses and nonzero set-up statuses are returned.
OSErr InitSymbols(SymbolPassRec* pass)
{
    *pass = SymbolPassRec{};
    pass->symbolSet = -1;
    pass->element = -1;
    pass->resetSeries = -1;
    OSErr err = GetFormat(GetSymbolLabelsID(), 0, 0, &pass->chartLabels, sizeof pass->chartLabels);
    if (err > 0)
        return err;
    // Nothing to draw: no symbols and no labels. The result is noErr although axes and scales are
    // still empty, so a caller has to repeat this test before using the pass, as BuildSymbols
    // does.
    if ((theGeneral.flags & kGeneralFlagNoSymbols) && pass->chartLabels.position == 1)
        return noErr;
    AdjustShowValues(&pass->chartLabels);
    InitSubSeries(pass);

    if (theChartType == kChartTypePolar) {
        if ((err = InitPolarGridsTicks(&pass->polar)) != noErr)
            return err;
        if ((err = AdjustPolarGridsTicks(&pass->polar)) != noErr)
            return err;
    } else if (theChartType == kChartTypeSpider) {
        if ((err = InitSpider(&pass->spider)) != noErr)
            return err;
    }

    if ((err = ReadAxis(AxisID(1), &pass->axis1)) != noErr)
        return err;
    if ((err = ReadAxis(AxisID(3), &pass->axis3)) != noErr)
        return err;
    // "Value axis": axis 1, or axis 3 when the chart's axes are switched; "other": the opposite one.
    const AxisRec& value = Switched() ? pass->axis3 : pass->axis1;
    const AxisRec& other = Switched() ? pass->axis1 : pass->axis3;
    // Entry i is the scale for cursor i: 0 for the values, 1 for X, 2 for Z; InitSymbolSeries
    // pairs them. Spider charts have no branch below, since InitSymbolCat reads their scale anew
    // for each category.
    AxisRec* scales = pass->scales;
    const int16_t type = theChartType;
    if (TypeIn({kChartTypeLine, kChartTypeStep, kChartTypeOgive, kChartTypeQCXBar, kChartTypeQCRS, kChartTypeQCP,
                kChartTypeQCUC})) {
        scales[0] = value;
    } else if (type == kChartTypeHiLo) {
        scales[0] = scales[1] = value;
    } else if (type == kChartTypeRange) {
        scales[0] = scales[1] = scales[2] = value;
    } else if (type == kChartTypePolar) {
        scales[0] = pass->axis3;
        scales[1] = pass->axis1;
    } else if (TypeIn({kChartTypeScatter, kChartTypeScatter1XnY, kChartTypeScatterLine, kChartTypeScatterLine1XnY,
                       kChartTypeSurvival, kChartTypeXYColumn})) {
        // In scatter types cell 0 is the x coordinate, so it takes the opposite axis: axis 3
        // normally, axis 1 when switched. SetUserCenter swaps x and y for switched scatter charts,
        // which keeps each number with its axis.
        scales[0] = other;
        scales[1] = value;
    } else if (TypeIn({kChartTypeXYZContourLine, kChartTypeBubble, kChartTypeIntensityScatter,
                       kChartTypePairedIntensityScatter})) {
        scales[0] = other;
        scales[1] = value;
        if ((err = ReadAxis(AxisID(5), &pass->axis5)) != noErr)
            return err;
        scales[2] = pass->axis5;
    }

    SetShowValueEdge(&pass->chartLabels, &pass->edge);
    pass->symbolSet = -1;
    return noErr;
}

// Calls build once for each combination of an axis 1 segment and an axis 3 segment, with the axis
// records set to that pair. One break on axis 1 and two on axis 3 give 2 x 3 = 6 calls; without
// breaks there is one.
OSErr ForEachSegmentPair(SymbolPassRec* pass, OSErr (*build)(SymbolPassRec*))
{
    const int16_t breaks1 = AxisBreakCount(&pass->axis1);
    for (int16_t i = 0; i <= breaks1; ++i) {
        OSErr err = GetBrokenAxisRecord(&pass->axis1, i);
        if (err <= 0)
            err = GetBrokenAxisRecord(&pass->scales[0], i);
        if (err <= 0 && (theGeneral.flags & kGeneralFlagHasX))
            err = GetBrokenAxisRecord(&pass->scales[1], i);
        if (err <= 0 && (theGeneral.flags & kGeneralFlagHasZ))
            err = GetBrokenAxisRecord(&pass->scales[2], i);
        if (err > 0)
            return err;
        const int16_t breaks3 = AxisBreakCount(&pass->axis3);
        for (int16_t j = 0; j <= breaks3; ++j) {
            if ((err = GetBrokenAxisRecord(&pass->axis3, j)) > 0)
                return err;
            // Unlike the axis reads, any nonzero status from build ends the walk, negative ones
            // included.
            if ((err = build(pass)) != noErr)
                return err;
        }
    }
    return noErr;
}

OSErr BuildSymbols(int16_t switched)
{
    SymbolPassRec pass{};
    if (OSErr err = InitSymbols(&pass))
        return err;
    if ((theGeneral.flags & kGeneralFlagNoSymbols) && pass.chartLabels.position == 1)
        return noErr;
    // Must follow InitSymbols, which zeroes the pass.
    pass.switched = switched;
    const PartDefaultsKept kept;   // every point of a series asks for the series' defaults
    // While the clip flag is on, CalcSymbolRect drops points outside the axis ranges. The earlier
    // state is kept so that the flag is cleared below only if it was off before, whether or not
    // the walk succeeded.
    const uint32_t clipWas = SaveAndSetClipFlag(&pass.axis1, &pass.axis3);
    const OSErr status = ForEachSegmentPair(&pass, BuildBrokenSymbols);
    if (!clipWas)
        theGeneral.flags &= ~uint32_t(kGeneralFlagClipBroken);
    return status;
}

// Draws one segment pair: series, then sub-series, then categories. Each sub-series opens one fast
// symbol, and every exit after a successful InitFastSymbol goes through CleanupFastSymbol.
OSErr BuildBrokenSymbols(SymbolPassRec* pass)
{
    // A line overlay on a floating column or bar chart draws each series' two value sets.
    if (AmIAnOverlay() && sOv.overlayType == kChartTypeLine &&
        (sOv.baseType == kChartTypeFloatingColumn || sOv.baseType == kChartTypeFloatingBar)) {
        formatIDTable[1] = int16_t(-kPartSymbol21);
        // The X flag makes InitSymbolSeries open cursor 1, from which sub-series 1 takes the
        // second value set.
        theGeneral.flags |= kGeneralFlagHasX;
        pass->subSeriesCount = 2;
        pass->overlayCase = 1;
    }
    for (int16_t series = GetFirstSeries(); series <= GetLastSeries(); ++series) {
        pass->series = series;
        InitSymbolSeries(pass);
        // A series whose data cannot be opened is passed over; the others are still drawn.
        if (!pass->seriesOK)
            continue;
        for (int16_t sub = 0; sub < pass->subSeriesCount; ++sub) {
            pass->subSeries = sub;
            // Makes CalcSymbolIntensity count the ramp ticks and store the base symbol again for
            // this sub-series.
            pass->firstPoint = 1;
            FillHandleRec fill{};
            int16_t set = -1;
            if (OSErr err = InitFastSymbol(pass, &fill, &set))
                return err;
            pass->symbolSet = set;
            pass->element = set;
            for (int16_t category = 1; category <= theNumCategories; ++category) {
                // A nonzero Stop() becomes the build's status, so ForEachSegmentPair does not
                // start another pair.
                if (int16_t stop = Stop()) {
                    CleanupFastSymbol(pass, &fill);
                    return stop;
                }
                pass->category = category;
                InitSymbolCat(pass);
                // InitSymbolCat sets symbolSet to -1 for types without intensity colours, so
                // element carries the index that CalcSymbolRect needs to store the point's origin.
                pass->element = set;
                // Symbol code -1 means nothing to draw, except in bubble charts, which draw the
                // point whatever the code. With the no-symbols flag the categories are still
                // walked, but no symbol is made.
                if (pass->pointOK && (SymbolCode(pass->symbol) != -1 || theChartType == kChartTypeBubble) &&
                    !(theGeneral.flags & kGeneralFlagNoSymbols)) {
                    if (OSErr err = DoFastSymbol(pass, &fill)) {
                        CleanupFastSymbol(pass, &fill);
                        return err;
                    }
                }
            }
            if (OSErr err = CleanupFastSymbol(pass, &fill))
                return err;
        }
    }
    return noErr;
}

// Opens the value cursors and reports through seriesOK; the return value is noErr even when a
// cursor fails. One missing kind of data that the chart needs rules out the whole series.
OSErr InitSymbolSeries(SymbolPassRec* pass)
{
    bool ok = InitGetValue(&pass->cursors[0], kDataKindValues, pass->series, &pass->scales[0]) == noErr;
    if (theGeneral.flags & kGeneralFlagHasX)
        ok = ok && InitGetValue(&pass->cursors[1], kDataKindX, pass->series, &pass->scales[1]) == noErr;
    if (theGeneral.flags & kGeneralFlagHasZ)
        ok = ok && InitGetValue(&pass->cursors[2], kDataKindZ, pass->series, &pass->scales[2]) == noErr;
    pass->seriesOK = ok ? 1 : 0;
    return noErr;
}

// Tells which cells a sub-series depends on, so that an empty cell hides just its own symbol. In a
// range chart sub-series 0 needs the values, 1 needs X and 2 needs Z; a scatter point needs both
// values and X.
int16_t NeedSubType(int16_t kind, const SymbolPassRec* pass)
{
    const int16_t s = pass->subSeries;
    switch (kind) {
    case kDataKindValues: return pass->subSeriesCount >= 2 && s >= 1 ? 0 : 1;
    case kDataKindX:
        return (theGeneral.flags & kGeneralFlagScatter) ||
                       TypeIn({kChartTypePolar, kChartTypeXYZContourLine, kChartTypeBubble, kChartTypeSurvival}) ||
                       s == 1
                   ? 1
                   : 0;
    case kDataKindZ:
        return TypeIn({kChartTypeXYZContourLine, kChartTypeBubble, kChartTypeIntensityScatter,
                       kChartTypePairedIntensityScatter}) ||
                       s == 2
                   ? 1
                   : 0;
    default: return 0;
    }
}

// Loads the cells, symbol and label record of one point. Each early return leaves pointOK at 0 and
// still gives noErr, so an unusable point is skipped without ending the build.
OSErr InitSymbolCat(SymbolPassRec* pass)
{
    pass->pointOK = 0;
    const int16_t category = pass->category;
    if (theChartType == kChartTypeSpider) {
        if (GetSpiderAxisFormat(category, &pass->scales[0], pass->spider.options.flags) != noErr)
            return noErr;
        // Each spider category has its own axis, so the value cursor is reopened with the scale
        // just read.
        if (InitGetValue(&pass->cursors[0], kDataKindValues, pass->series, &pass->scales[0]) != noErr)
            return noErr;
    }
    if (NeedSubType(kDataKindValues, pass) && GetValue(&pass->cursors[0], category, &pass->cells[0]) != noErr)
        return noErr;
    if ((theGeneral.flags & kGeneralFlagHasX) && NeedSubType(kDataKindX, pass) &&
        GetValue(&pass->cursors[1], category, &pass->cells[1]) != noErr)
        return noErr;
    if ((theGeneral.flags & kGeneralFlagHasZ) && NeedSubType(kDataKindZ, pass) &&
        GetValue(&pass->cursors[2], category, &pass->cells[2]) != noErr)
        return noErr;

    const int16_t s = std::clamp<int16_t>(pass->subSeries, 0, 2);
    // Gives the two value sets of an overlay series consecutive keys. With overlayFirst 3, series
    // 3 uses keys 3 and 4, and series 4 uses 5 and 6.
    const int16_t key = pass->overlayCase ? int16_t(pass->series * 2 + s - sOv.overlayFirst) : pass->series;
    OSErr read;
    // Reuses the symbol read for an earlier category of this sub-series. The read status is kept
    // with it, so a failed read also rejects the later points.
    if (pass->symbolKept && pass->keptSeries == pass->series && pass->keptSubSeries == pass->subSeries) {
        pass->symbol = pass->keptSymbol;
        read = pass->keptRead;
    } else {
        read = GetFormat(formatIDTable[s], key, category, &pass->symbol, sizeof pass->symbol);
        // A symbol may be kept if no point of the series has its own format. Intensity types are
        // excluded because CalcSymbolIntensity recolours the symbol for each point.
        pass->symbolKept = !IsIntensityType() && !HasPointExceptions(formatIDTable[s], key);
        pass->keptSeries = pass->series;
        pass->keptSubSeries = pass->subSeries;
        pass->keptRead = read;
        pass->keptSymbol = pass->symbol;
    }
    if (IsIntensityType() && pass->symbolSet != -1)
        CalcSymbolIntensity(pass);
    if (read > 0)
        return noErr;

    if (pass->chartLabels.position != 1) {
        if (GetFormat(int16_t(-kPartShowValues45), pass->series, category, &pass->pointLabels,
                      sizeof pass->pointLabels) > 0)
            return noErr;
        if (pass->chartLabels.flags & 0x4)
            ResetLabelOffsets(pass);
    }
    if (theChartType == kChartTypeSpider) {
        pass->spider.category = category;
        if (InitSpiderAreaCategory(&pass->spider) != noErr)
            return noErr;
    }
    pass->pointOK = 1;
    // Intensity types keep the index, because the colour step above needs it again for the next
    // category.
    if (!IsIntensityType())
        pass->symbolSet = -1;
    return noErr;
}

// Puts the point in axis units into x and y. Outside scatter, polar and survival charts one
// coordinate is the category position and the other is the cell of the current sub-series.
void SetUserCenter(SymbolPassRec* pass)
{
    const int16_t s = std::clamp<int16_t>(pass->subSeries, 0, 2);
    const double v = pass->cells[s].n.number;
    const bool scatter = (theGeneral.flags & kGeneralFlagScatter) != 0;
    if (!scatter && theChartType != kChartTypePolar && theChartType != kChartTypeSurvival) {
        if (!pass->switched) {
            // Category 3 lies at 3 - 0.5 = 2.5, the middle of its band, or at 3 - 1 = 2 when
            // categories sit on the ticks.
            pass->x = pass->category - ((pass->axis3.flags & kAxisFlagOnTicks) ? 1.0 : 0.5);
            pass->y = v;
        } else {
            pass->x = v;
            pass->y = pass->category - ((pass->axis1.flags & kAxisFlagOnTicks) ? 1.0 : 0.5);
        }
        return;
    }
    pass->x = pass->cells[0].n.number;
    pass->y = pass->cells[1].n.number;
    if (scatter && pass->switched)
        std::swap(pass->x, pass->y);
}

// Returns 1 for a point outside either axis range. The ends count as inside, and a NaN coordinate
// fails both comparisons and is clipped.
int16_t ClipSymbol(const SymbolPassRec* pass)
{
    auto within = [](double value, const AxisRec& axis) {
        // Taking min and max of the ends allows for an axis that runs downwards: with alpha 100
        // and omega 0, the value 40 is inside.
        const double a = axis.alpha.value, o = axis.omega.value;
        return value >= std::min(a, o) && value <= std::max(a, o);
    };
    return within(pass->x, pass->axis3) && within(pass->y, pass->axis1) ? 0 : 1;
}

// Converts the current point to drawing coordinates in pass->point. On a result of 1 the point is
// clipped and pass->point still holds its earlier value, so it must not be used.
int16_t CalcSymbolRect(SymbolPassRec* pass)
{
    SetUserCenter(pass);
    if ((theGeneral.flags & kGeneralFlagClipBroken) && ClipSymbol(pass))
        return 1;
    LargePointRec point{};
    if (theChartType == kChartTypePolar) {
        UserToPolar(&pass->polar, pass->x, pass->y, &point);
    } else if (theChartType == kChartTypeSpider) {
        // The value gives the distance and the category the angle; InitSymbolCat must have set
        // spider.category first.
        PolarToLCS(&pass->spider, pass->y, SpiderAngle(&pass->spider, pass->spider.category), &point);
    } else {
        UserToLarge(pass->x, &point.h, &pass->axis3);
        UserToLarge(pass->y, &point.v, &pass->axis1);
    }
    if ((theGeneral.flags & kGeneralFlagDepth) &&
        (theChartType == kChartTypeLine || theChartType == kChartTypeStep || ItIsAQCChart(theChartType))) {
        SeriesDepthRec depth{};
        GetDepthOnSeries(pass->series, &depth);
        // Moves the symbol to the front of its series' depth. The sum is made in 64 bits so that
        // it cannot overflow before SatLarge takes it.
        point.h = SatLarge(int64_t(point.h) + TruncLarge(depth.frontH));
        point.v = SatLarge(int64_t(point.v) + TruncLarge(depth.frontV));
    }
    pass->point = point;
    if (theEHH && IsElementTable(theEHH) && pass->element >= 0 && pass->element < (*theEHH)->capacity)
        ElementAt(theEHH, pass->element)->origin = point;
    return 0;
}

// Colours an intensity symbol from its z value. The first point of a sub-series also prepares the
// tick count; firstPoint is cleared only after that has succeeded, so a failure there is tried
// again at the next point.
OSErr CalcSymbolIntensity(SymbolPassRec* pass)
{
    const int16_t s = std::clamp<int16_t>(pass->subSeries, 0, 2);
    if (pass->firstPoint) {
        const int32_t item = theTickList ? GetItemOffset(theTickList, 0, 5) : 0;
        if (item == 0)
            return ListError;
        const int32_t size = GetItemSize(theTickList, 0, 5);
        // At least two bytes, so the count can be copied out even from an empty item.
        std::vector<char> ticks(size_t(std::max<int32_t>(size, 2)), 0);
        if (OSErr err = GetListItem(theTickList, 0, 5, ticks.data(), size))
            return err;
        uint16_t count = 0;
        std::memcpy(&count, ticks.data(), sizeof count);
        // Limits the count to the entries that the item's bytes can hold after the two-byte count.
        const int32_t entries = std::min<int32_t>(count, (size - 2) / int32_t(sizeof(TickEntryRec)));
        if (OSErr err = SetFormat(int16_t(-kPartTickListItem), 5, 0, ticks.data(),
                                  2 + entries * int32_t(sizeof(TickEntryRec)));
            err > 0)
            return err;
        TickListLooperRec looper{};
        if (OSErr err = InitTickListLooper(&looper, kTickLoopMajors | kTickLoopMinors, 5, 0, 0, 0))
            return err;
        TickEntryRec entry{};
        int32_t walked = 0;
        while (GetNextTickListEntry(&looper, &entry) >= 0)
            ++walked;
        // Six ticks bound five intervals; an empty walk gives 0 instead of -1.
        nRampUnits = std::max<int32_t>(walked - 1, 0);
    }
    ContourRampRec ramp{};
    if (OSErr err = GetFormat(kPartContourRamp, 0, 0, &ramp, sizeof ramp); err > 0)
        return err;
    if (pass->firstPoint) {
        // Stores the symbol before the ramp colours are written into it below.
        SetFormat(formatIDTable[s], int16_t(-pass->series), -1, &pass->symbol, sizeof pass->symbol);
        pass->firstPoint = 0;
    }

    // On a log axis z is compared as its logarithm. Zero gives minus infinity and a negative z
    // gives NaN, and both stop at the isfinite test.
    double z = pass->cursors[2].raw;
    if (pass->axis5.flags & kAxisFlagLog)
        z = std::log10(z);
    const double alpha = pass->axis5.alpha.value, omega = pass->axis5.omega.value;
    // With alpha 0, omega 100 and 5 units, z = 50 gives share 2.5, floor 2 and band 4, which
    // covers 40 to 60. z = 100 gives floor 5, is lowered to 4 and lands in band 6, while z = 110
    // goes to band 7, past the last one.
    const double share = (z - alpha) / (omega - alpha) * double(nRampUnits);
    if (!std::isfinite(share))
        return noErr;   // an axis without a range or an unusable z: the colour stays as stored
    // Band b (2 .. nRampUnits + 1) holds the values from level b - 1 up to level b; the top level closes the
    // last band, so a z at omega is in range. Below alpha is band 1 or less, above omega past the last band.
    double steps = std::floor(share);
    if (steps >= double(nRampUnits) && IsClose(z, omega))
        steps = double(nRampUnits) - 1.0;
    // Clamped while still a double, because converting a number outside the int16_t range is
    // undefined.
    const int16_t band = int16_t(std::clamp(steps + 2.0, -32768.0, 32767.0));

    GraphicElement graphic{};
    const int16_t reset = pass->series == 1 && pass->category == 1 ? 1 : 0;
    SetupRampFormat(kPartSymbol21, &graphic, &ramp, band, &pass->ramp, reset);
    const bool exception = pass->ramp.reload == -1;
    // A reference, so the colours go straight into pass->symbol, the record the point is drawn
    // with.
    TextElement& text = pass->symbol.text;
    text.color = graphic.fillColor;
    text.option3 = exception ? graphic.fillColor : graphic.fillBackColor;
    text.option7 = graphic.shadeLevels;
    text.option1 = graphic.shadeLevel;
    text.option2 = graphic.fillPattern;

    // Copies the coloured text into the element as well and tags it with this series and category.
    // The capacity test keeps the index inside the element table.
    if (pass->symbolSet >= 0 && theEHH && pass->symbolSet < (*theEHH)->capacity) {
        ElementAt(theEHH, pass->symbolSet)->attr.text = text;
        SetChartInfo(pass->symbolSet, formatIDTable[s], pass->series, pass->category);
        return SetXFormat(ElementAt(theEHH, pass->symbolSet), kIntensityExceptionMask, 1);
    }
    return noErr;
}
