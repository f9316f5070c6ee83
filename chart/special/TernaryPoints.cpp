// TernaryPoints.cpp - the points, shown values and drop lines of ternary charts (see the header).
#include "chart/special/TernaryPoints.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatExceptions.h"
#include "chart/engine/ShowValues.h"
#include "chart/engine/TickLabels.h"
#include "chart/special/SpecialElements.h"
#include "chart/types2d/Overlay.h"
#include "drawing/core/PolyList.h"
#include "drawing/elements/ChartLabels.h"
#include "drawing/elements/FastSymbols.h"
#include "formula/NumericRoutines.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace {

constexpr int16_t kDerivedSelector = 1536;
constexpr int32_t kShowValueGrowth = 1024;   // a centred value's reference box reaches 4 points past the label
constexpr double kSnap = 1e-8;

// Drops negative status codes and keeps positive ones, so -1 becomes 0 while 4022 stays 4022.
// Callers can then test the result as a plain error.
OSErr Positive(OSErr status)
{
    return status > 0 ? status : OSErr(noErr);
}

// The cells are packed records: their doubles are read and written in place, never through a reference.
double SideValue(const TernaryBuildRec* build, int16_t side)
{
    return build->sideValues[side - 1].n.number;
}

// True in the percent form only. In the normal form a side with selector 1536 is read from the
// data like the other two.
bool Derived(const TernaryBuildRec* build, int16_t side)
{
    return ternaryPercent && build->selectors[side - 1] == kDerivedSelector;
}

// A cell holding the value that could not be read.
void Unreadable(CellValueRec* cell)
{
    // The cell is still flagged as a number but holds NaN. NaN fails every comparison in
    // ValuesAllowed, so the point passes there and is left to the checks in GetTernaryPercentage.
    cell->flags = kCellNumber;
    cell->n.number = Nan(2);
}

// Step 2 of a point: whether its values may be drawn at all (a missing value passes; the fractions catch it).
bool ValuesAllowed(TernaryBuildRec* build)
{
    if (!ternaryPercent) {
        const double a = SideValue(build, 1), b = SideValue(build, 2), c = SideValue(build, 3);
        // Three zeros would make the later division 0/0. With negatives refused as well, readable
        // values that pass have a sum above zero.
        if (a == 0.0 && b == 0.0 && c == 0.0)
            return false;
        // Written as a negated "less than" so that NaN passes; testing a >= 0 instead would refuse
        // it here.
        return !(a < 0.0 || b < 0.0 || c < 0.0);
    }
    // Collects the two given fractions in side order and zeroes the derived cell, which still
    // holds the remainder of the point before. Given 0.2 and 0.5 pass; 0.7 and 0.4 sum to 1.1 and
    // are refused.
    double given[2] = {0, 0};
    int n = 0;
    for (int16_t side = 1; side <= 3; ++side) {
        if (Derived(build, side))
            build->sideValues[side - 1].n.number = 0.0;
        else if (n < 2)
            given[n++] = SideValue(build, side);
    }
    const double a = given[0], b = given[1];
    return !(a > 1 || b > 1 || a + b > 1 || a < 0 || b < 0 || a + b < 0);
}

void Snap(double* f)
{
    if (std::fabs(*f - 1.0) < kSnap)
        *f = 1.0;
}

// The foot on |side| of the line through the point parallel to side |parallel|, as whole coordinates.
bool Foot(const double slopes[3], const double intercepts[3], int16_t side, int16_t parallel, LargePointRec point,
          LargePointRec* foot)
{
    // The line through the point is v = mj x h + b and the side is v = mk x h + its intercept.
    // Setting them equal gives h = (intercept - b) / (mj - mk).
    const double mj = slopes[parallel - 1], mk = slopes[side - 1];
    const double b = double(point.v) - mj * point.h;
    const double h = std::trunc((intercepts[side - 1] - b) / (mj - mk) + 0.5);
    // v is taken from the h already made whole, so both coordinates describe the same place on the
    // line through the point.
    const double v = std::trunc(mj * h + b + 0.5);
    // Equal slopes divide by zero and give infinity or NaN. The foot is then left unset and the
    // caller must skip it.
    if (!std::isfinite(h) || !std::isfinite(v))
        return false;
    *foot = LargePointRec{TruncLarge(v), TruncLarge(h)};
    return true;
}

// On a request to clear the stored label offsets, this point's are cleared for the build and, once per
// series, where they are kept: in the series' record and in every per-point exception of the series.
void ResetLabelOffsets(TernaryPointRec* point)
{
    // The point's own copy is cleared for every point, because the label about to be built is
    // shifted by it. The stored records below need clearing only once per series.
    point->pointLabels.hOffset = 0;
    point->pointLabels.vOffset = 0;
    // Comparing with the last series cleared is enough, since LoopSeries finishes all categories
    // of one series before it starts the next.
    if (point->resetSeries == point->series)
        return;
    point->resetSeries = point->series;
    ZeroSeriesXOffsets(theFormatList, int16_t(-kPartShowValues45), point->series);
    ShowValuesRec series{};
    // The series record is written back only if it was really read and has an offset to clear.
    if (GetFormat(int16_t(-kPartShowValues45), point->series, 0, &series, sizeof series) == noErr &&
        (series.hOffset || series.vOffset)) {
        series.hOffset = 0;
        series.vOffset = 0;
        SetFormat(int16_t(-kPartShowValues45), point->series, 0, &series, sizeof series);
    }
}

// Steps 6-8 of a point placed at build->valueCell's position: 0, or the error that ends the loop.
OSErr BuildPointMarks(TernaryPointRec* point, TernaryBuildRec* build)
{
    if (OSErr err = Positive(GetFormat(int16_t(-kPartSymbol21), point->series, point->category, &point->symbol,
                                       sizeof point->symbol)))
        return err;
    if (OSErr err = Positive(GetFormat(int16_t(-kPartShowValues45), point->series, point->category,
                                       &point->pointLabels, sizeof point->pointLabels)))
        return err;
    AdjustShowValues(&point->chartLabels);
    // This comes before the test for a missing symbol, so stored offsets are cleared even for a
    // series that draws no symbols.
    if (point->chartLabels.flags & 0x4)
        ResetLabelOffsets(point);
    // Without a symbol the point gets no shown value either; drop lines may already have been
    // built by FindLinesAndIntersect.
    if (point->symbol.text.labelTextId == -1)
        return noErr;

    const int16_t index = NewChartElement(kDrawingTypeNSymbol);
    if (index < 0)
        return NoElementStatus();
    // Must be set before DoTernaryShowValues, which takes this element's bounds as the reference
    // for outside and floating labels.
    point->symbolElement = index;
    ElementRec* e = ElementAt(theEHH, index);
    e->attr.text = point->symbol.text;
    StripTextTable(&e->attr.text);
    e->attr.text.alignment = 2;
    e->flags |= kElemFlagText | kElemFlagDataPart;
    e->origin = point->position;
    SetSymbolBounds(theEHH, index);
    // The height is read only after SetSymbolBounds has set the bounds, through a pointer fetched
    // again after that call.
    e = ElementAt(theEHH, index);
    point->symbolSize = e->bounds.bottom - e->bounds.top;
    SetChartInfo(index, int16_t(-kPartSymbol21), point->series, point->category);

    if (point->chartLabels.position == 1)
        return noErr;
    return DoTernaryShowValues(point, build);
}

// One category of the current series: 0 (also when the point is not drawn) or the error that ends the loop.
OSErr BuildOnePoint(TernaryPointRec* point, TernaryBuildRec* build)
{
    for (int16_t side = 1; side <= 3; ++side) {
        if (Derived(build, side))
            continue;
        // A failed read does not end the loop. It marks this one value, and the point is dropped
        // later while the other points go on.
        if (GetValue(&build->readers[side - 1], build->category, &build->valueCell) == noErr)
            build->sideValues[side - 1] = build->valueCell;
        else
            Unreadable(&build->sideValues[side - 1]);
    }
    if (!ValuesAllowed(build))
        return noErr;
    double p = 0, q = 0, r = 0;
    if (GetTernaryPercentage(build, &p, &q, &r) != 0)
        return noErr;
    Snap(&p);
    Snap(&q);
    Snap(&r);
    LargePointRec position{};
    // Vertices are set directly because the crossing fails there: with p = 1 both ends of the
    // first line fall on B, and with q = 1 both ends of the second fall on C, so neither line has
    // a slope. This path also skips FindLinesAndIntersect, so a point on a vertex gets no drop
    // lines.
    if (p == 1.0) {
        position = build->sides[1];   // B, the end of side 1
    } else if (q == 1.0) {
        position = build->sides[3];   // C, the end of side 2
    } else if (r == 1.0) {
        position = build->sides[5];   // A, the end of side 3
    } else {
        const OSErr err = FindLinesAndIntersect(build, p, q, r, &position);
        if (err == 1)
            return noErr;   // the lines do not cross: the point has no place
        if (err != noErr)
            return err;
    }
    // The point record takes its series and category only here, once the point has a place. Code
    // that runs earlier, such as the drop lines, has to use those in build.
    point->series = build->series;
    point->category = build->category;
    point->position = position;
    return BuildPointMarks(point, build);
}

// For each series the axis records are read again and one reader is opened per given side, then
// the categories are walked in order. BuildOnePoint relies on the readers, axes and series number
// set up here.
OSErr LoopSeries(TernaryPointRec* point, TernaryBuildRec* build)
{
    for (int16_t series = GetFirstSeries(); series <= GetLastSeries(); ++series) {
        build->series = series;
        for (int16_t side = 1; side <= 3; ++side) {
            const int16_t axis = GetFakeSelector(build->selectors[side - 1]);
            if (OSErr err = Positive(GetFormat(int16_t(-kPartAxis), axis, 0, &build->axes[side - 1],
                                               sizeof build->axes[side - 1])))
                return err;
            // Set after the read, because GetFormat fills the whole axis record.
            build->axes[side - 1].axisNumber = axis;
            // The derived side still needs its axis record but has no column to read, so no reader
            // is opened for it.
            if (Derived(build, side))
                continue;
            const int16_t kind = int16_t(build->selectors[side - 1] + kDataKindValues);
            // A series without this column reads nothing: its points are not drawn.
            if (InitGetValue(&build->readers[side - 1], kind, series, &build->axes[side - 1]) != noErr)
                build->readers[side - 1] = DataCursorRec{};
        }
        for (int16_t category = 1; category <= theNumCategories; ++category) {
            build->category = category;
            if (OSErr err = BuildOnePoint(point, build))
                return err;
        }
    }
    return noErr;
}

}  // namespace

// For (v 10, h 0) and (v 30, h 40) the slope is 20 / 40 = 0.5 and the intercept 10. On a vertical
// line both outputs are left as they were.
bool SlopeInterceptCalc(LargePointRec a, LargePointRec b, double* slope, double* intercept)
{
    // The difference is taken in double, so that coordinates far apart cannot overflow an integer.
    const double run = double(b.h) - a.h;
    if (run == 0)
        return false;
    *slope = (double(b.v) - a.v) / run;
    *intercept = a.v - *slope * a.h;
    return std::isfinite(*slope) && std::isfinite(*intercept);
}

// In the normal form 2, 3 and 5 give 0.2, 0.3 and 0.5. The percent form does not check ranges
// here, so ValuesAllowed has to run first.
int16_t GetTernaryPercentage(TernaryBuildRec* build, double* p, double* q, double* r)
{
    const CellValueRec* c = build->sideValues;
    if (!ternaryPercent) {
        if (!isOKNumber(&c[0]) || !isOKNumber(&c[1]) || !isOKNumber(&c[2]))
            return 1;
        const double s = c[0].n.number + c[1].n.number + c[2].n.number;
        *p = c[0].n.number / s;
        *q = c[1].n.number / s;
        *r = c[2].n.number / s;
        // Catches a zero sum and NaN values. The outputs have been written by then, so they may be
        // used only when the result is 0.
        return std::isfinite(*p) && std::isfinite(*q) && std::isfinite(*r) ? 0 : 1;
    }
    // The derived component is what the two given fractions leave.
    int16_t derived = 3;
    // The third side counts as derived unless the first or second has the selector.
    if (build->selectors[0] == kDerivedSelector)
        derived = 1;
    else if (build->selectors[1] == kDerivedSelector)
        derived = 2;
    double f[3] = {c[0].n.number, c[1].n.number, c[2].n.number};
    for (int16_t side = 1; side <= 3; ++side)
        if (side != derived && !isOKNumber(&c[side - 1]))
            return 1;
    double given = 0;
    for (int16_t side = 1; side <= 3; ++side)
        if (side != derived)
            given += f[side - 1];
    // Given 0.2 and 0.5, the remainder is 0.3. It is also stored in the side's cell, from which
    // the shown value's text is made.
    f[derived - 1] = 1.0 - given;
    build->sideValues[derived - 1].flags = kCellNumber;
    build->sideValues[derived - 1].n.number = f[derived - 1];
    *p = f[0];
    *q = f[1];
    *r = f[2];
    return 0;
}

OSErr FindLinesAndIntersect(TernaryBuildRec* build, double p, double q, double r, LargePointRec* position)
{
    (void)r;
    // Each line holds one share constant, and two shares fix the point, so r is not needed. For p
    // = 0.2 the first line joins 0.2 along side 1 to 0.8 along side 2; for q = 0.3 the second
    // joins 0.3 along side 2 to 0.7 along side 3.
    const LargePointRec p1 = FindPointOnLine(build, 1, p), p2 = FindPointOnLine(build, 2, 1.0 - p);
    const LargePointRec p3 = FindPointOnLine(build, 2, q), p4 = FindPointOnLine(build, 3, 1.0 - q);
    double m1 = 0, b1 = 0, m2 = 0, b2 = 0;
    // The slopes are compared before the division below; parallel lines would make its divisor
    // zero.
    if (!SlopeInterceptCalc(p1, p2, &m1, &b1) || !SlopeInterceptCalc(p3, p4, &m2, &b2) || m1 == m2)
        return 1;
    const double h = (b2 - b1) / (m1 - m2);
    const double v = m1 * (b2 - b1) / (m1 - m2) + b1;
    if (!std::isfinite(h) || !std::isfinite(v))
        return 1;
    *position = LargePointRec{TruncLarge(v), TruncLarge(h)};
    // The position is already stored when the drop lines are built, and their error becomes the
    // result of this function. Their element is therefore created before the point's symbol.
    if (build->options.flags & kTernaryFlagDropLines)
        return BuildTernaryDropLines(build, *position);
    return noErr;
}

OSErr BuildTernaryDropLines(TernaryBuildRec* build, LargePointRec position)
{
    GraphicElement graphic{};
    if (OSErr err = Positive(GetFormat(int16_t(-kPartBox67), build->series, build->category, &graphic,
                                       sizeof graphic)))
        return err;
    double slopes[3], intercepts[3];
    for (int16_t side = 1; side <= 3; ++side)
        if (!SlopeInterceptCalc(build->sides[2 * (side - 1)], build->sides[2 * (side - 1) + 1], &slopes[side - 1],
                                &intercepts[side - 1]))
            return noErr;   // a side straight up and down: no frame to drop onto
    // From here on every way out has to close the list item, including the failures.
    const int32_t item = OpenPolyListItem();
    if (item < 0)
        return kChartErrNoMemory;
    for (int16_t side = 1; side <= 3; ++side) {
        LargePointRec foot{};
        // A foot that cannot be computed loses only its own drop line.
        if (!Foot(slopes, intercepts, side, NeighbourSide(side), position, &foot))
            continue;
        // Each foot is followed by the point itself, so three feet add six entries.
        if (AddPolyListItem(foot.v, foot.h) != 0 || AddPolyListItem(position.v, position.h) != 0) {
            ClosePolyListItem();
            return kChartErrNoMemory;
        }
    }
    const int16_t index = NewChartElement(kDrawingTypeCPolyLine);
    // Closed before the index is tested, so the item is closed whether or not an element was free.
    ClosePolyListItem();
    if (index < 0)
        return kChartErrNoMemory;
    FinishPolyElement(index, item, graphic, int16_t(-kPartBox67), build->series);
    SetChartInfo(index, int16_t(-kPartBox67), build->series, build->category);
    return noErr;
}

OSErr InitShowValueElement(TernaryPointRec* point)
{
    const bool floating = point->edge == kEdgePoint;
    const int16_t index = NewChartElement(floating ? kDrawingTypeValueLabel : kDrawingTypeLabel);
    if (index < 0)
        return kChartErrNoMemory;
    if (floating)
        ElementAt(theEHH, index)->partId = -1;
    point->showValueElement = index;
    return noErr;
}

OSErr CalcTernaryShowValueSymbolRect(TernaryPointRec* point, TernaryBuildRec* build)
{
    // The record is reused for every point, so the text of the previous one is cleared first.
    point->text[0] = 0;
    const int16_t label = point->showValueElement;
    ElementRec* e = ElementAt(theEHH, label);
    e->flags |= kElemFlagText;
    e->origin = point->position;
    // An empty box at the point, kept as the reference for label positions that are neither
    // centred, outside nor floating.
    LargeRectRec reference{point->position.v, point->position.h, point->position.v, point->position.h};

    // The values by axis: selector 0 is axis 1's, 768 axis 3's, 1536 axis 5's.
    double byAxis[3] = {0, 0, 0};
    for (int16_t side = 1; side <= 3; ++side) {
        const int16_t selector = build->selectors[side - 1];
        // Values are sorted by selector, not by side: if side 1 has selector 768, its value goes
        // to the second slot.
        byAxis[selector == 0 ? 0 : selector == 768 ? 1 : 2] = build->sideValues[side - 1].n.number;
    }
    MakeShowValueString(&byAxis[0], &byAxis[1], point->text, &point->pointLabels, &point->chartLabels,
                        point->category, point->series, &byAxis[2]);

    ElementAt(theEHH, label)->defRect.right = 0;   // no wrap width
    SetTickLabelTextInfo(label, &point->pointLabels.text, 0);
    if (OSErr err = AddChartLabel(theEHH, point->text, label, theFirstTime))
        return err;
    // Cleared only after a label has been added successfully, so a failed first attempt leaves it
    // set.
    theFirstTime = 0;

    e = ElementAt(theEHH, label);
    if (point->chartLabels.position == kShowValueCentred) {
        int32_t w = e->defRect.right, h = e->defRect.bottom;
        // For these two rotations width and height change places, so that the box fits the label
        // as it is turned.
        if (point->chartLabels.rotation == 2 || point->chartLabels.rotation == 4)
            std::swap(w, h);
        const LargePointRec c = point->position;
        // The box reaches a full label width and height to each side of the point. A label 2560
        // wide and 1024 high gives 3584 left and right and 2048 up and down. The sums are made in
        // 64 bits and limited by SatLarge, so they cannot wrap.
        reference = {SatLarge(int64_t(c.v) - h - kShowValueGrowth), SatLarge(int64_t(c.h) - w - kShowValueGrowth),
                     SatLarge(int64_t(c.v) + h + kShowValueGrowth), SatLarge(int64_t(c.h) + w + kShowValueGrowth)};
    } else if (point->chartLabels.position == kShowValueOutside || point->chartLabels.position == kShowValueFloating) {
        reference = ElementAt(theEHH, point->symbolElement)->bounds;
    }
    if (OSErr err = SetShowValue(label, &reference, point->edge, &point->chartLabels))
        return err;
    // Applied after SetShowValue because the stored offset is a shift from the automatic place.
    // After a reset both parts are 0 and the label stays there.
    if (point->pointLabels.vOffset || point->pointLabels.hOffset)
        MoveText(label, LargePointRec{point->pointLabels.vOffset, point->pointLabels.hOffset});
    return noErr;
}

OSErr DoTernaryShowValues(TernaryPointRec* point, TernaryBuildRec* build)
{
    // Tested before the element is made, so an unusable value leaves no empty label behind.
    for (int16_t side = 1; side <= 3; ++side)
        if (!Derived(build, side) && !isOKNumber(&build->sideValues[side - 1]))
            return noErr;
    if (OSErr err = InitShowValueElement(point))
        return err;
    if (OSErr err = CalcTernaryShowValueSymbolRect(point, build))
        return err;
    SetChartInfo(point->showValueElement, int16_t(-kPartShowValues45), point->series, point->category);
    return noErr;
}

OSErr TernaryDataLoop(TernaryBuildRec* build)
{
    TernaryPointRec point{};
    // No series has this number, so the first series always counts as not yet cleared.
    point.resetSeries = -1;
    point.symbolElement = -1;
    if (OSErr err = Positive(GetFormat(kPartSymbolLabels, 0, 0, &point.chartLabels, sizeof point.chartLabels)))
        return err;
    AdjustShowValues(&point.chartLabels);
    // The edge is worked out once from the adjusted chart labels and then decides for every point
    // which kind of element is made.
    SetShowValueEdge(&point.chartLabels, &point.edge);

    const OSErr status = LoopSeries(&point, build);
    if (status == kChartErrNoMemory)
        return status;
    // The one-shot request to clear every point's label offsets has been carried out.
    ShowValuesRec chart{};
    // The record is read afresh because point.chartLabels has been through AdjustShowValues;
    // writing that copy back would store the adjusted settings.
    if (GetFormat(kPartSymbolLabels, 0, 0, &chart, sizeof chart) <= 0 && (chart.flags & 0x4)) {
        chart.flags &= ~uint32_t(0x4);
        // An error from the loop takes precedence; a failed write is reported only if the loop
        // itself succeeded.
        if (OSErr err = Positive(SetFormat(kPartSymbolLabels, 0, 0, &chart, sizeof chart)); err && !status)
            return err;
    }
    return status;
}
