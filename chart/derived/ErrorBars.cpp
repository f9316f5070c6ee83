// ErrorBars.cpp - error-bar settings, statistics and elements (see the header).
#include "chart/derived/ErrorBars.h"

#include "chart/derived/CurveFitDialog.h"
#include "chart/derived/Slick.h"
#include "chart/types2d/ChartTypePredicates.h"
#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/ChartTypes.h"
#include "chart/objects/ChartObjects.h"
#include "chart/types2d/Boxes.h"
#include "chart/types2d/Overlay.h"
#include "core/SparseList.h"
#include "drawing/core/PolyList.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

// Maps a value direction to an index into the axis table, or 0 when the chart has no such axis.
// Scatter charts have a separate axis for 0 and for 1, and other charts mostly answer for 0 alone.
// InitErrorBars turns the answer into an axis number with AxisID, and a 0 makes ErrorBarPasses
// leave out that pass.
int16_t GetValueAxisIndex(const ChartStuffRec* stuff, int16_t which)
{
    const int16_t chartType = stuff->general.chartType;
    const uint32_t flags = stuff->general.flags;
    // Direction 2 exists only for a range chart, where it is looked up exactly like direction 0.
    if (which == 2) {
        if (chartType != kChartTypeRange)
            return 0;
        which = 0;
    }
    if (chartType == kChartTypePolar)
        return which == 1 ? 1 : 3;
    // The switched flag exchanges the two answers: direction 0 gives 3 normally and 1 when
    // switched, and direction 1 gives the other one.
    if (flags & kGeneralFlagScatter) {
        const bool switched = (flags & kGeneralFlagAxesSwitched) != 0;
        if (which == 1)
            return switched ? 3 : 1;
        if (which == 0)
            return switched ? 1 : 3;
        return 0;
    }
    const bool floating = chartType == kChartTypeFloatingColumn || chartType == kChartTypeFloatingBar;
    // Floating columns and bars are let through for direction 1 too. The loop below ignores the
    // direction, so both of their directions answer the same axis.
    if (which != 0 && !(which == 1 && floating))
        return 0;
    // The order matters when several axes carry the value flag: the first of 1, 3 and 5 wins.
    for (int16_t axis : {1, 3, 5})
        if (stuff->axes[axis].flags & kAxisFlagValue)
            return axis;
    return 0;
}

namespace {

constexpr int16_t kFirstValueKey = kDataKindValues;    // 0x1000
constexpr int16_t kSecondValueKey = kDataKindX;        // 0x1300
constexpr int16_t kErrorColumnBottom = 32000;          // an error-amount column runs to the sheet's end

bool OneOf(int16_t value, std::initializer_list<int16_t> set)
{
    return std::find(set.begin(), set.end(), value) != set.end();
}

// ---- Per-pass fields of the state -------------------------------------------------------------------------

int16_t PassAxis(const ErrorBarStateRec* s) { return s->pass == 0 ? s->firstAxis : s->secondAxis; }
// This and the selectors around it return pointers into the state, so a write through them changes
// the state itself. Pass 0 selects the first axis's field and any other pass the second's.
AxisRec* PassAxisRec(ErrorBarStateRec* s) { return s->pass == 0 ? &s->firstAxisRec : &s->secondAxisRec; }
ErrorBarValueRec* PassHalf(ErrorBarStateRec* s) { return s->pass == 0 ? &s->firstHalf : &s->secondHalf; }
// The pass is a parameter here, not read from the state, because InitEBSeries prepares both axes
// while s->pass names only one of them.
ErrorBarSettingsRec* PassSettings(ErrorBarStateRec* s, int16_t pass)
{
    return pass == 0 ? &s->firstSettings : &s->secondSettings;
}
ErrorBarSettingsRec* PassAllSettings(ErrorBarStateRec* s, int16_t pass)
{
    return pass == 0 ? &s->firstAllSettings : &s->secondAllSettings;
}
DataCursorRec* PassCursor(ErrorBarStateRec* s) { return s->pass == 0 ? &s->firstCursor : &s->secondCursor; }
DataCursorRec* PassColumnCursor(ErrorBarStateRec* s)
{
    return s->pass == 0 ? &s->firstColumnCursor : &s->secondColumnCursor;
}
int16_t PassValueKey(const ErrorBarStateRec* s) { return s->pass == 0 ? s->firstValueKey : s->secondValueKey; }
int16_t PassColumnKey(const ErrorBarStateRec* s)
{
    return s->pass == 0 ? s->firstColumnKey : s->secondColumnKey;
}

// The half of a settings record drawn in a direction: both for 0, upper for 1, lower for 2.
ErrorBarValueRec* HalfOf(ErrorBarSettingsRec* settings, int16_t direction)
{
    return direction == 1 ? &settings->upper : direction == 2 ? &settings->lower : &settings->both;
}

int16_t GetSkip(const ErrorBarStateRec* s, int16_t pass) { return pass == 0 ? s->skipFirst : s->skipSecond; }
void SetSkip(ErrorBarStateRec* s, int16_t pass, int16_t skip)
{
    (pass == 0 ? s->skipFirst : s->skipSecond) = skip;
}
int16_t GetIsAll(const ErrorBarStateRec* s, int16_t pass) { return pass == 0 ? s->allFirst : s->allSecond; }
void SetIsAll(ErrorBarStateRec* s, int16_t pass, int16_t isAll)
{
    (pass == 0 ? s->allFirst : s->allSecond) = isAll;
}

// Whether the pass's value axis runs up the plot (AxisID(1)); else its values are horizontal coordinates.
bool ValueAxisIsVertical(const ErrorBarStateRec* s)
{
    return PassAxis(s) == AxisID(1);
}

// ---- Series set-up ---------------------------------------------------------------------------------------

// The skip flag, keys and value cursor of one value axis for the current series and direction.
OSErr SetErrorBarInfo(ErrorBarStateRec* s, int16_t pass)
{
    // The mode decides which directions exist: mode 0 draws one two-sided bar (direction 0), while
    // modes 1 and 2 draw the upper and lower halves separately (directions 1 and 2). Any other
    // pairing is skipped.
    const ErrorBarSettingsRec* settings = PassSettings(s, pass);
    const int16_t mode = settings->mode;
    const int16_t d = s->direction;
    const bool drawn = (mode == 0 && d == 0) || ((mode == 1 || mode == 2) && (d == 1 || d == 2));
    SetSkip(s, pass, drawn ? 0 : 1);
    // Each pass and direction has its own block of 0x100 keys, so the keys stay distinct as long
    // as the series number is below 0x100. Example: pass 1, direction 2, series 4 gives
    // kGatherErrorBars + 0x200 + 4 + 0x300, which is kGatherErrorBars + 0x504.
    const int16_t columnKey = int16_t(kGatherErrorBars + 0x100 * d + s->series + (pass == 1 ? 0x300 : 0));
    if (pass == 0) {
        s->firstColumnKey = columnKey;
        s->firstValueKey = kFirstValueKey;
        return InitGetValue(&s->firstCursor, kFirstValueKey, s->series, &s->firstAxisRec);
    }
    s->secondColumnKey = columnKey;
    s->secondValueKey = kSecondValueKey;
    return InitGetValue(&s->secondCursor, kSecondValueKey, s->series, &s->secondAxisRec);
}

// Loads everything the current pass, direction and series need: the settings, the skip flag, both
// value cursors and a working copy of the half to draw. It must run before skip, isAll, capLength
// or PassHalf is read for a series.
OSErr InitEBSeries(ErrorBarStateRec* s)
{
    const int16_t pass = s->pass;
    ErrorBarSettingsRec* settings = PassSettings(s, pass);
    // Only a positive status counts as a failure. Zero and negative answers carry on with what the
    // settings record then holds.
    OSErr err = GetFormat(-kPartErrorBarInfo2_110, int16_t(-PassAxis(s)), s->series, settings, sizeof *settings);
    if (err > 0)
        return err;
    // Needs the settings read just above, since it takes the mode from them. It also runs before
    // the all-series record replaces them, so the skip decision rests on the series' own mode.
    if ((err = SetErrorBarInfo(s, 0)) != 0)
        return err;
    // The second axis is prepared in pass 0 as well, because DoErrorBars reads both values of a
    // point whichever axis the bar follows. Only the current pass's skip flag is used afterwards.
    if (s->hasSecondAxis && (err = SetErrorBarInfo(s, 1)) != 0)
        return err;
    s->skip = GetSkip(s, pass);

    // The flag is looked up in the half of the current direction, so the upper and lower halves of
    // one series can differ in whether they follow the all-series record.
    const int16_t isAll = (HalfOf(settings, s->direction)->flags & kErrorBarFlagAllSeries) ? 1 : 0;
    if (isAll)
        *settings = *PassAllSettings(s, pass);
    SetIsAll(s, pass, isAll);
    s->isAll = GetIsAll(s, pass);
    *PassHalf(s) = *HalfOf(settings, s->direction);
    s->capLength = settings->capLength;
    return 0;
}

// One X column shared by many Y columns (26, 28): an all-series standard-deviation bar of the second axis is
// the same for every series, so it is drawn once per direction.
bool SharedDeviationBar(ErrorBarStateRec* s)
{
    return (theChartType == kChartTypeScatter1XnY || theChartType == kChartTypeScatterLine1XnY) && s->pass == 1
           && PassHalf(s)->kind == kErrorBarStdDeviation && s->isAll;
}

// sdDrawn is set only after a series has been drawn, so it stays 0 throughout a computing walk and
// no series is held back there.
bool ShouldCalcDrawErrorBar(ErrorBarStateRec* s)
{
    return !(SharedDeviationBar(s) && s->sdDrawn);
}

// Called after the last category of a series, so the first series still draws the bar at each of
// its points before the later series are held back.
void UpdateAllStdvDrawn(ErrorBarStateRec* s)
{
    if (SharedDeviationBar(s))
        s->sdDrawn = 1;
}

// ---- Computing -------------------------------------------------------------------------------------------

// The top row of the chart's first gathered range, 1 when that is above the sheet's first row or missing.
int16_t AHBGetTopORange()
{
    GatherRangeRec range{};
    const int32_t entry = GetItemOffset(theGatherList, 0, int16_t(-theChartID));
    if (entry == 0 || GetFirstRange(theGatherList, &range, entry) != 0 || range.top < 1)
        return 1;
    return range.top;
}

// The error amounts of a column kind: a gather item under the pass's column key naming the half's sheet
// column from the data's first row down, registered with the slick so the build reads it.
OSErr InitFakeError(ErrorBarStateRec* s)
{
    // The chart's own gather list must exist already, as the new item is stored inside it.
    const int32_t entry = GetItemOffset(theGatherList, 0, int16_t(-theChartID));
    if (entry == 0)
        return kChartErrNoGatherList;
    const int16_t column = PassHalf(s)->column;
    GatherRangeRec range{};
    range.sheetId = GetDataSheetID();
    range.rangeFlags = 1;
    range.top = AHBGetTopORange();
    range.left = column;
    range.bottom = kErrorColumnBottom;
    range.right = column;
    // The stored item is a count of ranges followed by the ranges, here a single one. The size
    // check guards against padding between the two, which would shift the range within the item.
    struct {
        int16_t count;
        GatherRangeRec range;
    } item{1, range};
    static_assert(sizeof item == 14);
    const int16_t key = PassColumnKey(s);
    if (OSErr err = SetListItem(theGatherList, entry, key, &item, sizeof item))
        return err;
    return SetSlickFakeError(key, &range);
}

// Prepares the figures that CalcErrorPos later reads from the half. Percent and constant bars need
// nothing, as their amounts come straight from the settings. A column bar only registers its cells
// here, and the amounts are read one category at a time while drawing.
OSErr CalcErrorValues(ErrorBarStateRec* s)
{
    ErrorBarValueRec* half = PassHalf(s);
    const int16_t key = PassValueKey(s);
    const AxisRec* axis = PassAxisRec(s);
    OSErr err = 0;
    switch (half->kind) {
    case kErrorBarStdDeviation:
        // The mean comes first because the spread is measured around half->mean. If it were left
        // out, the deviations would be taken from whatever mean was stored earlier.
        if ((err = CalcMean(key, axis, half, s)) == 0)
            err = CalcStandardDeviation(key, axis, half, s);
        break;
    case kErrorBarStdError:
        if ((err = CalcMean(key, axis, half, s)) == 0)
            err = CalcStandardError(key, axis, half, s);
        break;
    case kErrorBarColumn: err = InitFakeError(s); break;
    default: break;
    }
    return err;
}

// Computes the current half's figures and stores the half back where it came from: the axis's -115 record
// when the series follows it, else the series' -110 record.
OSErr PreCalcErrorBars(ErrorBarStateRec* s)
{
    if (OSErr err = CalcErrorValues(s))
        return err;
    // The half is put back into the full settings record because both SetFormat calls below store
    // the whole record, not one half.
    ErrorBarSettingsRec* settings = PassSettings(s, s->pass);
    *HalfOf(settings, s->direction) = *PassHalf(s);
    const int16_t axis = PassAxis(s);
    OSErr err;
    // The copy in memory is updated along with the stored record. InitEBSeries fills the settings
    // from that copy, so without this the next series or direction would start from the old
    // figures and write them back over the new ones.
    if (s->isAll) {
        *PassAllSettings(s, s->pass) = *settings;
        err = SetFormat(-kPartErrorBarInfo2_115, axis, 0, settings, sizeof *settings);
    } else {
        err = SetFormat(-kPartErrorBarInfo2_110, int16_t(-axis), s->series, settings, sizeof *settings);
    }
    return err > 0 ? err : 0;
}

// ---- Building one bar ------------------------------------------------------------------------------------

OSErr InitVarValues(ErrorBarStateRec* s)
{
    // Only a column bar has a second cursor, for its amounts. The series is given as 0 because the
    // column key already contains the series number.
    if (PassHalf(s)->kind != kErrorBarColumn)
        return 0;
    return InitGetValue(PassColumnCursor(s), PassColumnKey(s), 0, PassAxisRec(s));
}

// The line attributes of the current bar: 0, or the read error.
OSErr SetLineFormat(ErrorBarStateRec* s)
{
    static constexpr int16_t kParts[2][3] = {{kPartLine103, kPartLine111, kPartLine113},
                                            {kPartLine104, kPartLine112, kPartLine114}};
    const int16_t mode = PassSettings(s, s->pass)->mode;
    // The row follows the pass and the column follows the mode: pass 1 with mode 2 selects
    // kPartLine114. The part number is stored negated, and CreateErrorDrawingElement uses the same
    // number to label the element.
    s->linePartId = int16_t(-kParts[s->pass == 0 ? 0 : 1][mode == 1 ? 1 : mode == 2 ? 2 : 0]);
    s->lineAttr = LineRec{};
    const OSErr err = GetFormat(s->linePartId, s->series, s->category, &s->lineAttr, sizeof s->lineAttr);
    if (err > 0)
        return err;
    if (err == kChartDefaulted && PassHalf(s)->kind == kErrorBarStdDeviation)
        s->lineAttr.graphic.lineColor = 1;
    return 0;
}

// Both bounds belong to the range, and they are sorted first so that an axis running downwards
// works: with alpha 100 and omega 0, the value 50 is in range. A NaN fails both comparisons and
// counts as outside.
bool InRange(double value, const AxisRec& axis)
{
    const double a = axis.alpha.value;
    const double o = axis.omega.value;
    return value >= std::min(a, o) && value <= std::max(a, o);
}

// true when the point lies outside the current pair of axis segments.
bool ClipErrorBar(const ErrorBarStateRec* s)
{
    // The test looks at the data point only, not at the ends of the bar. With two value axes both
    // coordinates must fall in the current segments, and the switched flag decides which value is
    // compared with which axis.
    const double first = s->firstValue.n.number;
    if (s->hasSecondAxis) {
        const double second = s->secondValue.n.number;
        if (theGeneral.flags & kGeneralFlagAxesSwitched)
            return !InRange(first, s->vertAxisRec) || !InRange(second, s->horizAxisRec);
        return !InRange(first, s->horizAxisRec) || !InRange(second, s->vertAxisRec);
    }
    const bool alongHorizontal = OneOf(theChartType, {kChartTypeBar, kChartTypeStackedBar, kChartTypeBarSegmentation,
                                                      kChartTypeStackedBarSegmentation, kChartTypeFloatingBar,
                                                      kChartTypeFloatingStackedBar});
    return !InRange(first, alongHorizontal ? s->horizAxisRec : s->vertAxisRec);
}

// The two range tests depend on the numeric order of the chart type constants, so a type inserted
// between their limits would be treated as a bar type too.
bool IsBarType(int16_t type)
{
    return type == kChartTypeBar || type == kChartTypeColumn || type == kChartTypeStackedBar ||
           type == kChartTypeStackedColumn ||
           (type >= kChartTypeColumnSegmentation && type <= kChartTypeStackedBarSegmentation) ||
           (type >= kChartTypeCake && type <= kChartTypeFloatingStackedBar);
}

// The middle of the series' bar in its category slot, in category units: the bar's place among the bars
// of the running pass (the overlay's places follow the base's), part 72's gaps, the slot category - 1 to
// category in 16.16 fixed point.
double BarMiddle(const ErrorBarStateRec* s)
{
    // Places count from 1 within the running pass: if the first series is 5, series 6 has place 2.
    // In an overlay pass SetupOverlayBoxsides may then adjust the place.
    int16_t position = int16_t(s->series - GetFirstSeries() + 1);
    if (IsThereAnOverlay() && AmIAnOverlay()) {
        BoxBuildRec record{};
        record.series = s->series;
        SetupOverlayBoxsides(&record, &position);
    }
    // Example for category 3: the slot runs from 131072 to 196608. If GetBoxSides answers 147456
    // and 180224, their middle is 163840, or 2.5 category units. The largest int16_t category,
    // 32767, still fits in 32 bits after the multiplication.
    constexpr int32_t kUnit = 65536;
    BoxSidesRec sides{position, s->barPlacement.barGap, s->barPlacement.categoryGap,
                      int32_t(s->category - 1) * kUnit, int32_t(s->category) * kUnit, 0, 0, 0};
    GetBoxSides(&sides);
    return (double(sides.barStart) + double(sides.barEnd)) / 2.0 / kUnit;
}

// The coordinate across the value axis, the same for both ends.
void SetErrorNonValue(ErrorBarStateRec* s)
{
    const bool valueVertical = ValueAxisIsVertical(s);
    double across;
    if (theGeneral.flags & kGeneralFlagScatter) {
        // Packed fields are read one at a time: a conditional over two of them would bind a reference.
        across = s->firstValue.n.number;
        // In a scatter chart the bar sits at the point's other coordinate: the second value for a
        // bar along the first axis, and the first value for a bar along the second.
        if (s->pass == 0)
            across = s->secondValue.n.number;
    } else if (!IsBarType(theChartType)) {
        const AxisRec& categoryAxis = valueVertical ? s->horizAxisRec : s->vertAxisRec;
        // Points on the ticks lie at whole units and others in the middle of their slot: category
        // 3 gives 2.0 or 2.5.
        across = s->category - ((categoryAxis.flags & kAxisFlagOnTicks) ? 1.0 : 0.5);
    } else {
        across = BarMiddle(s);
    }
    // The array holds horizontal 1, vertical 1, horizontal 2, vertical 2. This method fills one
    // coordinate of both ends and CalcErrorPos fills the other, so both must run before
    // CreateErrorPolyList.
    const int first = valueVertical ? 0 : 1;   // ends[first], ends[first + 2]: across the value axis
    s->ends[first] = across;
    s->ends[first + 2] = across;
}

// The two ends along the pass's value axis: false when the point has no usable amount.
bool CalcErrorPos(ErrorBarStateRec* s)
{
    // Works on raw values, so the amount is added and subtracted in data units and CheckLog takes
    // the logarithm of the finished ends. With a value of 100 and an amount of 90 the ends are 190
    // and 10 before any logarithm.
    const ErrorBarValueRec* half = PassHalf(s);
    CellValueRec cell{};
    if (GetRawValue(PassCursor(s), s->category, &cell) != 0)
        return false;
    // A standard deviation bar is centred on the mean, all others on the point itself, including
    // the standard error bar. With mean 20, deviation 4 and 2 deviations, the ends are 28 and 12
    // whatever the point's value. The point's cell must still be readable, or it gets no bar.
    const double v = half->kind == kErrorBarStdDeviation ? double(half->mean.value) : cell.n.number;
    double a = 0;
    switch (half->kind) {
    case kErrorBarPercent: a = half->fraction.value * v; break;
    case kErrorBarStdError: a = half->stdError.value; break;
    case kErrorBarStdDeviation: a = half->stdDeviation.value * half->deviations.value; break;
    case kErrorBarConstant: a = half->constant.value; break;
    case kErrorBarColumn: {
        CellValueRec amount{};
        if (GetRawValue(PassColumnCursor(s), s->category, &amount) != 0)
            return false;
        a = amount.n.number;
        break;
    }
    default: return false;
    }
    // A one-sided bar keeps its other end at the centre value. For value 50 and amount 5,
    // direction 0 gives 55 and 45, direction 1 gives 55 and 50, and direction 2 gives 50 and 45.
    double end1 = v + a, end2 = v - a;
    if (s->direction == 1)
        end2 = v;
    else if (s->direction == 2)
        end1 = v;
    const int along = ValueAxisIsVertical(s) ? 1 : 0;
    s->ends[along] = end1;
    s->ends[along + 2] = end2;
    return true;
}

// Both passes share one calculation, because CalcErrorPos finds the axis, cursor and half from
// s->pass.
bool SetErrorValueX(ErrorBarStateRec* s) { return CalcErrorPos(s); }
bool SetErrorValueY(ErrorBarStateRec* s) { return CalcErrorPos(s); }

// Replaces the ends' value coordinates by their logarithms on a logarithmic value axis: false when one is
// then not a finite number (an end at or below 0).
bool CheckLog(ErrorBarStateRec* s)
{
    const AxisRec* axis = PassAxisRec(s);
    if (!(axis->flags & kAxisFlagLog))
        return true;
    const int along = ValueAxisIsVertical(s) ? 1 : 0;
    // One unusable end drops the whole bar, not just its half: value 5 with amount 5 puts the
    // lower end at 0, so on a logarithmic axis nothing is drawn for that point.
    for (int i : {along, along + 2}) {
        Log10ByAxis(&s->ends[i], axis);
        if (!std::isfinite(s->ends[i]))
            return false;
    }
    return true;
}

// The bar's poly-list item: end 1, end 2, then a cap at each capped end (directions 0 and 1 cap end 1,
// 0 and 2 cap end 2), each pair of points one segment. *made false: no bar (nothing written). A status:
// 0, or 4022 when the poly list cannot take the points.
OSErr CreateErrorPolyList(ErrorBarStateRec* s, bool* made)
{
    *made = false;
    if (!CheckLog(s))
        return 0;
    LargePointRec ends[2];
    for (int e = 0; e < 2; ++e) {
        UserToLarge(s->ends[2 * e], &ends[e].h, &s->horizAxisRec);
        UserToLarge(s->ends[2 * e + 1], &ends[e].v, &s->vertAxisRec);
    }
    // The second cap point is measured from the first, not from the centre, so an odd length is
    // kept in full: for length 7 the half is 3, and the cap runs from 3 before the centre to 4
    // after it.
    const int32_t half = s->capLength / 2;
    const bool valueVertical = ValueAxisIsVertical(s);
    const int32_t item = OpenPolyListItem();
    if (item < 0)
        return kChartErrNoMemory;
    bool ok = AddPolyListItem(ends[0].v, ends[0].h) == 0 && AddPolyListItem(ends[1].v, ends[1].h) == 0;
    for (int e = 0; e < 2 && ok; ++e) {
        // The end left out is the one resting on the centre value of a one-sided bar.
        if ((e == 0 && s->direction == 2) || (e == 1 && s->direction == 1))
            continue;
        const LargePointRec p = ends[e];
        // The cap lies across the bar, so it is horizontal when the value axis is vertical. The
        // sums are made in 64 bits and then passed through SatLarge, because a coordinate near the
        // 32-bit limit would overflow in 32-bit arithmetic.
        if (valueVertical) {
            const int32_t left = SatLarge(int64_t(p.h) - half);
            ok = AddPolyListItem(p.v, left) == 0 && AddPolyListItem(p.v, SatLarge(int64_t(left) + s->capLength)) == 0;
        } else {
            const int32_t top = SatLarge(int64_t(p.v) - half);
            ok = AddPolyListItem(top, p.h) == 0 && AddPolyListItem(SatLarge(int64_t(top) + s->capLength), p.h) == 0;
        }
    }
    // The item is closed even after a failed addition, so that an error return does not leave it
    // open.
    const int32_t count = ClosePolyListItem();
    if (!ok)
        return kChartErrNoMemory;
    s->polyRef = item;
    *made = count > 0;
    return 0;
}

// Relies on s->polyRef from CreateErrorPolyList and on the line attributes and part number from
// SetLineFormat, so both must have succeeded for this same bar.
OSErr CreateErrorDrawingElement(ErrorBarStateRec* s)
{
    const int16_t index = NewChartElement(kDrawingTypeCPolyLine);
    if (index < 0)
        return kChartErrNoMemory;
    s->element = index;
    FinishPolyElement(index, s->polyRef, s->lineAttr.graphic, s->linePartId, s->series);
    SetChartInfo(index, s->linePartId, s->series, s->category);
    return 0;
}

// Builds the bar of one point. A status of 0 covers both a finished bar and a point that gets none
// because its value is missing, clipped or unusable; the walk goes on to the next category in
// either case. Only a real failure ends it.
OSErr DoErrorBars(ErrorBarStateRec* s)
{
    if (OSErr err = SetLineFormat(s))
        return err;
    s->firstValue = CellValueRec{};
    s->secondValue = CellValueRec{};
    if (GetValue(&s->firstCursor, s->category, &s->firstValue) != 0)
        return 0;
    // A point of a chart with two value axes needs both coordinates, even though the bar extends
    // along one of them.
    if (s->hasSecondAxis && GetValue(&s->secondCursor, s->category, &s->secondValue) != 0)
        return 0;
    // Clipping must follow both reads, since it compares the values they return.
    if ((theGeneral.flags & kGeneralFlagClipBroken) && ClipErrorBar(s))
        return 0;
    SetErrorNonValue(s);
    if (!(s->pass == 0 ? SetErrorValueX(s) : SetErrorValueY(s)))
        return 0;
    bool made = false;
    if (OSErr err = CreateErrorPolyList(s, &made))
        return err;
    return made ? CreateErrorDrawingElement(s) : 0;
}

}  // namespace

// ---- The walk --------------------------------------------------------------------------------------------

OSErr InitErrorBars(ErrorBarStateRec* s)
{
    *s = ErrorBarStateRec{};
    s->firstValueKey = kFirstValueKey;
    s->secondValueKey = kSecondValueKey;
    if (!GetChartStuff(&s->stuff, theChartID))
        return kChartErrNoChartList;
    // Indexes 0 and 1 choose the axes of pass 0 and pass 1. Either may be 0, and its axis record
    // then stays zeroed.
    const int16_t first = GetValueAxisIndex(&s->stuff, 0);
    const int16_t second = GetValueAxisIndex(&s->stuff, 1);
    s->firstAxis = first ? AxisID(first) : 0;
    s->secondAxis = second ? AxisID(second) : 0;
    s->hasSecondAxis = s->secondAxis != 0 ? 1 : 0;
    // Only axis numbers 1 to 6 are copied, which keeps the index into the axis table in bounds.
    auto copy = [&](AxisRec* out, int16_t axis) {
        if (axis >= 1 && axis <= 6) {
            *out = s->stuff.axes[axis];
            out->axisNumber = axis;
        }
    };
    copy(&s->horizAxisRec, AxisID(3));
    copy(&s->vertAxisRec, AxisID(1));
    copy(&s->firstAxisRec, s->firstAxis);
    copy(&s->secondAxisRec, s->secondAxis);
    OSErr err;
    if (s->firstAxis) {
        // The all-series records are loaded once per state, not once per series. InitEBSeries
        // later copies them from the state.
        err = GetFormat(-kPartErrorBarInfo2_115, s->firstAxis, 0, &s->firstAllSettings, sizeof s->firstAllSettings);
        if (err > 0)
            return err;
    }
    if (s->secondAxis) {
        err = GetFormat(-kPartErrorBarInfo2_115, s->secondAxis, 0, &s->secondAllSettings,
                        sizeof s->secondAllSettings);
        if (err > 0)
            return err;
    }
    err = GetFormat(kPartBarPlacement72, 0, 0, &s->barPlacement, sizeof s->barPlacement);
    return err > 0 ? err : 0;
}

// Walks passes, then directions, series and categories. A computing walk stores figures for each
// series and does not reach the categories, while a drawing walk builds one bar per category. The
// walk works on its own copy of the given state, so the caller can pass the same state again; with
// none given, it sets up a fresh one.
OSErr ErrorBarPasses(const ErrorBarStateRec* given, int16_t computing)
{
    ErrorBarStateRec s;
    if (given) {
        s = *given;
    } else if (OSErr err = InitErrorBars(&s)) {
        return err;
    }
    for (int16_t pass = 0; pass <= (s.hasSecondAxis ? 1 : 0); ++pass) {
        s.pass = pass;
        if (PassAxis(&s) == 0)
            continue;
        for (int16_t direction = 0; direction <= 2; ++direction) {
            s.direction = direction;
            // Cleared for each direction, so a shared deviation bar is drawn once for each
            // direction that applies.
            s.sdDrawn = 0;
            for (int16_t series = GetFirstSeries(); series <= GetLastSeries(); ++series) {
                s.series = series;
                // Must come before the test below, which depends on the skip flag, kind and isAll
                // it sets.
                if (OSErr err = InitEBSeries(&s))
                    return err;
                if (s.skip || PassHalf(&s)->kind == kErrorBarNone || !ShouldCalcDrawErrorBar(&s))
                    continue;
                if (computing) {
                    if (OSErr err = PreCalcErrorBars(&s))
                        return err;
                    continue;
                }
                if (OSErr err = InitVarValues(&s))
                    return err;
                for (int16_t category = 1; category <= theNumCategories; ++category) {
                    s.category = category;
                    if (OSErr err = DoErrorBars(&s))
                        return err;
                }
                UpdateAllStdvDrawn(&s);
            }
        }
    }
    return 0;
}

// Computes the statistics of the listed chart types and stores them in the format list.
// BuildErrorBars does no computing for a base chart, so this has to run before it whenever the
// data or the settings have changed.
OSErr SetStandardThings()
{
    static constexpr int16_t kTypes[] = {1,  2,  3,  9,  14, 26, 27, 28, 57, 58, 59, 60,
                                         62, 63, 64, 68, 70, 71, 75, 76};
    if (std::find(std::begin(kTypes), std::end(kTypes), theChartType) == std::end(kTypes))
        return 0;
    return ErrorBarPasses(nullptr, 1);
}

// Draws the bars once for every pair of vertical and horizontal axis segments. An axis without
// breaks counts as one segment: two vertical breaks and one horizontal break give 3 times 2, or 6
// walks.
OSErr BuildErrorBars()
{
    if (!(theGeneral.flags & kGeneralFlagErrorBars))
        return 0;
    ErrorBarStateRec state;
    if (OSErr err = InitErrorBars(&state))
        return err;
    const uint32_t clipWasSet = SaveAndSetClipFlag(&state.horizAxisRec, &state.vertAxisRec);
    OSErr err = 0;
    for (int16_t i = 0; err == 0 && i <= AxisBreakCount(&state.vertAxisRec); ++i) {
        // The segment is placed in the state's own axis record before the walk copies the state,
        // so scaling and clipping in that walk use this segment.
        if ((err = GetBrokenAxisRecord(&state.vertAxisRec, i)) != 0)
            break;
        for (int16_t j = 0; err == 0 && j <= AxisBreakCount(&state.horizAxisRec); ++j) {
            if ((err = GetBrokenAxisRecord(&state.horizAxisRec, j)) != 0)
                break;
            if (IsThereAnOverlay() && AmIAnOverlay() && (err = ErrorBarPasses(&state, 1)) != 0)
                break;
            err = ErrorBarPasses(&state, 0);
        }
    }
    // Errors leave the loops by break, not by return, so this is reached on failure too. The flag
    // is cleared only if it was not already set on entry.
    if (!clipWasSet)
        theGeneral.flags &= ~uint32_t(kGeneralFlagClipBroken);
    return err;
}

// ---- Series exceptions -----------------------------------------------------------------------------------

int16_t IsThereASeriesException()
{
    const int32_t part = GetItemOffset(theFormatList, 0, int16_t(-kPartErrorBarInfo2_110));
    if (part == 0)
        return 0;
    for (int16_t axis : {AxisID(1), AxisID(3), int16_t(2), int16_t(4)}) {
        const int32_t offset = GetItemOffset(theFormatList, part, int16_t(-axis));
        // The search for the first record starts from the lowest int16_t value.
        int16_t id = -32768;
        if (offset != 0 && GetNextOffset(theFormatList, part + offset, &id) != 0)
            return 1;
    }
    return 0;
}

namespace {

// The position of the sub-list -axis of the format list's sub-list -part; 0 when either is missing.
// (Sub-list offsets are relative to the list that holds them.)
int32_t ExceptionList(int16_t part, int16_t axis)
{
    const int32_t partList = GetItemOffset(theFormatList, 0, int16_t(-part));
    if (partList == 0)
        return 0;
    const int32_t offset = GetItemOffset(theFormatList, partList, int16_t(-axis));
    return offset == 0 ? 0 : partList + offset;
}

}  // namespace

// Removes the stored record of one series, or those of all series when the series is 0. A missing
// list or record is not an error.
OSErr ClearType2Exceptions(int16_t part, int16_t axis, int16_t series)
{
    const int32_t axisList = ExceptionList(part, axis);
    if (axisList == 0)
        return 0;
    if (series != 0)
        return GetItemOffset(theFormatList, axisList, series) ? ClearListItem(theFormatList, axisList, series) : 0;
    // Every record: take the first until none is left (a clear moves the ones after it).
    for (;;) {
        // The list position is looked up again on each round, as a clear changes the format list
        // and an earlier offset may no longer be valid. The loop ends when the list is empty or
        // gone.
        const int32_t list = ExceptionList(part, axis);
        int16_t id = -32768;
        if (list == 0 || GetNextOffset(theFormatList, list, &id) == 0)
            return 0;
        if (OSErr err = ClearListItem(theFormatList, list, id))
            return err;
    }
}

OSErr ClearAllType2Exceptions(int16_t part, int16_t axis)
{
    return ClearType2Exceptions(part, axis, 0);
}

// A series of 0 is passed on unchanged, so it clears every series here too.
OSErr ClearAType2Exception(int16_t part, int16_t axis, int16_t series)
{
    return ClearType2Exceptions(part, axis, series);
}

// ---- Statistics ------------------------------------------------------------------------------------------

namespace {

// Sum and count of the usable values (sum of squared deviations from about when given), over the state's
// series or every series.
void SumValues(int16_t valueKey, const AxisRec* axis, const ErrorBarValueRec* half, const ErrorBarStateRec* s,
               const double* about, double* sum, int32_t* count)
{
    *sum = 0;
    *count = 0;
    // With the all-series flag, the values of series 1 to theNumSeries are pooled into one sum and
    // one count, as if they were a single series.
    const bool all = (half->flags & kErrorBarFlagAllSeries) != 0;
    const int16_t first = all ? 1 : s->series;
    const int16_t last = all ? theNumSeries : s->series;
    for (int16_t series = first; series <= last; ++series) {
        DataCursorRec cursor{};
        // A series whose cursor cannot be set up adds nothing, and unreadable cells are passed
        // over in the same way, so the count covers only the values that were summed.
        if (InitGetValue(&cursor, valueKey, series, axis) != 0)
            continue;
        for (int16_t category = 1; category <= theNumCategories; ++category) {
            CellValueRec cell{};
            if (GetRawValue(&cursor, category, &cell) != 0)
                continue;
            const double x = cell.n.number;
            *sum += about ? (x - *about) * (x - *about) : x;
            ++*count;
        }
    }
}

}  // namespace

OSErr CalcMean(int16_t valueKey, const AxisRec* axis, ErrorBarValueRec* half, const ErrorBarStateRec* state)
{
    double sum;
    int32_t n;
    SumValues(valueKey, axis, half, state, nullptr, &sum, &n);
    // With no usable values the mean is set to 0, which avoids a division by zero.
    half->mean.value = n > 0 ? sum / n : 0.0;
    return 0;
}

// Needs half->mean to be set by CalcMean over the same values. For 2, 4 and 6 the mean is 4, the
// squares sum to 8 and the variance is 8 / 2 = 4, so the deviation is 2 and the error is the root
// of 4 / 3, about 1.155. Only the figure asked for is written.
OSErr CalcStandardThings(int16_t valueKey, const AxisRec* axis, int16_t deviation, ErrorBarValueRec* half,
                         const ErrorBarStateRec* state)
{
    const double mean = half->mean.value;
    double squares;
    int32_t n;
    SumValues(valueKey, axis, half, state, &mean, &squares, &n);
    // A single value has no spread, and dividing by n - 1 would then be a division by zero. Both
    // figures become 0, so the bar's two ends fall together.
    if (n < 2) {
        half->stdDeviation.value = 0;
        half->stdError.value = 0;
        return 0;
    }
    const double variance = squares / (n - 1);
    if (deviation)
        half->stdDeviation.value = std::sqrt(variance);
    else
        half->stdError.value = std::sqrt(variance / n);
    return 0;
}

OSErr CalcStandardDeviation(int16_t valueKey, const AxisRec* axis, ErrorBarValueRec* half,
                            const ErrorBarStateRec* state)
{
    return CalcStandardThings(valueKey, axis, 1, half, state);
}

OSErr CalcStandardError(int16_t valueKey, const AxisRec* axis, ErrorBarValueRec* half,
                        const ErrorBarStateRec* state)
{
    return CalcStandardThings(valueKey, axis, 0, half, state);
}

namespace {

// Segmentation and floating types qualify only as the base chart. Types not listed here qualify if
// they are quality-control charts, in either role.
bool TakesErrorBars(int16_t type, bool overlay)
{
    switch (type) {
    case kChartTypeBar: case kChartTypeColumn: case kChartTypeLine: case kChartTypeScatter: case kChartTypeStep:
    case kChartTypeScatter1XnY: case kChartTypeScatterLine: case kChartTypeScatterLine1XnY:
        return true;
    case kChartTypeColumnSegmentation: case kChartTypeBarSegmentation: case kChartTypeFloatingColumn:
    case kChartTypeFloatingBar:
        return !overlay;
    default: return ItIsAQCChart(type) != 0;
    }
}

}  // namespace

// The menu lists the base chart above the division and the overlay below it. With a division at 4,
// positions 0 to 3 test the base type, 4 is never enabled, and 5 onwards tests the overlay type. A
// division of 0 means every position belongs to the base.
int16_t EnableErrorBarsMenuItem(MenuRef menu, int16_t position)
{
    if (position < 0 || position > CountMenuItems(menu))
        return 0;
    if (gl_baseOverlayDivision != 0 && position == gl_baseOverlayDivision)
        return 0;
    if (gl_baseOverlayDivision == 0 || position < gl_baseOverlayDivision)
        return TakesErrorBars(theChartType, false) ? 1 : 0;
    int16_t overlayType = 0;
    if (GetFormat(kPartOverlayGeneral, 0, 0, &overlayType, sizeof overlayType) > 0)
        return 0;
    // A floating base chart enables the overlay's item whatever the overlay type is.
    const bool floating = theChartType == kChartTypeFloatingColumn || theChartType == kChartTypeFloatingBar;
    return TakesErrorBars(overlayType, true) || floating ? 1 : 0;
}
