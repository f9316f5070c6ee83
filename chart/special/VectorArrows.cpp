// VectorArrows.cpp - the arrows of vector charts and the size legend's axis length (see VectorCharts.h).
#include "chart/special/VectorCharts.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/special/SpecialElements.h"
#include "chart/types2d/Overlay.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/elements/LineClass.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// Only positive statuses count as errors here. Zero and negative ones become noErr, so a format
// call that answers with a negative status lets the build go on.
OSErr Positive(OSErr status)
{
    return status > 0 ? status : OSErr(noErr);
}

bool Switched()
{
    return (theGeneral.flags & kGeneralFlagAxesSwitched) != 0;
}

// True when the arrows need axis 5: for every type-50 chart, and for type 44 only in the third
// form. The stored form can be compared without Form(), since a value outside 1-3 never equals
// kVectorFormMagnitudeAngle.
bool MagnitudeForm(const VectorBuildRec* build)
{
    return rtVector || (xyVector && build->options.form == kVectorFormMagnitudeAngle);
}

// A form or anchor read from a document outside 1-3 counts as the default (offsets; centred).
int16_t Form(const VectorBuildRec* build)
{
    const int16_t form = build->options.form;
    return form >= 1 && form <= 3 ? form : int16_t(kVectorFormOffset);
}

int16_t Anchor(const VectorBuildRec* build)
{
    const int16_t anchor = build->options.anchor;
    return anchor >= 1 && anchor <= 3 ? anchor : int16_t(kVectorAnchorCentre);
}

// The signed span. It is negative on an axis that runs backwards, such as the default category
// axis (alpha 5, omega 1 gives -4), so callers that want a size take the absolute value.
double Range(const AxisRec& axis)
{
    return axis.omega.value - axis.alpha.value;
}

// The axis with fewer large units per data unit: lengths in data units are measured on it.
const AxisRec& LengthAxis(const VectorBuildRec* build)
{
    // With a frame 1000 high and 2000 wide and ranges of 5 and 4, axis 1 has 200 units per data
    // unit and axis 3 has 500, so axis 1 is taken. A tie also goes to axis 1. A range of zero
    // makes that axis's quotient infinite, which selects the other axis.
    const LargeRectRec& f = theChart.plotFrame;
    const double height = double(f.bottom) - f.top, width = double(f.right) - f.left;
    const double down = std::fabs(height / Range(build->axis1)), across = std::fabs(width / Range(build->axis3));
    return down > across ? build->axis3 : build->axis1;
}

int32_t Large(double value, const AxisRec& axis)
{
    int32_t coordinate = 0;
    UserToLarge(value, &coordinate, &axis);
    return coordinate;
}

// A length in data units as large units on an axis: the difference of the two ends' conversions.
int32_t LengthOn(double length, const AxisRec& axis)
{
    // The difference is formed in 64 bits because two distant 32-bit coordinates can differ by
    // more than 32 bits hold. It keeps its sign: on an axis whose coordinates fall as the values
    // rise, a positive length comes out negative.
    return SatLarge(int64_t(Large(length, axis)) - Large(0.0, axis));
}

// The direction in radians of an angle in degrees, by the options; false when it is not an ordinary number.
bool Direction(const VectorBuildRec* build, double degrees, double* theta)
{
    // The sign applies to the angle only, and the offset is added afterwards. With an angle of 90
    // and an offset of 10 the direction is 100 degrees clockwise, but -80 otherwise.
    // InitVectorStructure must have set build->clockwise before this.
    const double s = build->clockwise ? 1.0 : -1.0;
    *theta = (s * degrees + build->options.angleOffset.value) / kDegreesPerRadian;
    return std::isfinite(*theta);
}

// Vertical coordinates grow downwards, so the cosine is subtracted and theta 0 points up: a length
// of 100 from (500, 300), vertical first, ends at (400, 300). The start must be set before the
// call, and a negative length points the opposite way.
void EndFrom(VectorBuildRec* build, double length, double theta)
{
    build->endV = TruncLarge(build->startV - length * std::cos(theta));
    build->endH = TruncLarge(build->startH + length * std::sin(theta));
}

// Moves the arrow by its anchor: ending at the point (1) or centred on it (2).
void ShiftVectors(VectorBuildRec* build)
{
    // Both ends move by the same amount, worked out before either changes, so length and direction
    // stay. For a start at 500 and an end at 400, the centred anchor gives 550 and 450, and the
    // end anchor gives 600 and 500.
    const int16_t anchor = Anchor(build);
    if (anchor == kVectorAnchorStart)
        return;
    const double part = anchor == kVectorAnchorEnd ? 1.0 : 0.5;
    const double dv = (double(build->endV) - build->startV) * part, dh = (double(build->endH) - build->startH) * part;
    build->startV = TruncLarge(build->startV - dv);
    build->startH = TruncLarge(build->startH - dh);
    build->endV = TruncLarge(build->endV - dv);
    build->endH = TruncLarge(build->endH - dh);
}

// Grid arrows (43, 50): the start at the centre of cell (category, series).
void GetGridStartPoint(VectorBuildRec* build)
{
    // Category 3 is converted as 2.5 on an ordinary axis and as 2 on one with kAxisFlagOnTicks.
    auto reduction = [](const AxisRec& axis) { return (axis.flags & kAxisFlagOnTicks) ? 1.0 : 0.5; };
    const double down = Switched() ? build->series : build->category;
    const double across = Switched() ? build->category : build->series;
    build->startV = Large(down - reduction(build->axis1), build->axis1);
    build->startH = Large(across - reduction(build->axis3), build->axis3);
}

int16_t GetGridPoints(VectorBuildRec* build)
{
    GetGridStartPoint(build);
    // In data units, where a cell is 1 wide. A centred arrow reaches half its length to either
    // side, while one that starts or ends at the centre lies wholly on one side. Halving the
    // latter keeps each within half a cell of the centre at scale 1.
    double length = build->options.scale.value * (Anchor(build) == kVectorAnchorCentre ? 1.0 : 0.5);
    double degrees = build->cells[0].n.number;
    if (rtVector) {
        // Type 50 scales the length by the magnitude's place on axis 5: with a range of 0 to 10, a
        // magnitude of 4 gives 0.4 of the length. The share is not limited to 0..1.
        length *= build->cells[0].n.number * build->scale5 + build->offset5;
        degrees = build->cells[1].n.number;
    }
    int32_t large = LengthOn(length, LengthAxis(build));
    // Type 43 needs a plain size, since the angle alone gives its direction. The absolute value is
    // taken in 64 bits because that of INT32_MIN does not fit in 32, and the cap brings it back
    // into range.
    if (!rtVector)
        large = int32_t(std::min<int64_t>(std::llabs(int64_t(large)), INT32_MAX));
    double theta = 0;
    // The start is already written at this point but the end is not, so after a 1 the caller must
    // not use the coordinates.
    if (!Direction(build, degrees, &theta))
        return 1;
    EndFrom(build, large, theta);
    ShiftVectors(build);
    return 0;
}

// The sum of a pair of values as plotted on axis: the log of the stored values' sum on a logarithmic axis.
bool PairSum(const VectorBuildRec* build, int i, int j, const AxisRec& axis, double* sum)
{
    // On a logarithmic axis the cells hold logs, and adding those would multiply the values.
    // Stored values of 10 and 90 must plot at log 100 = 2, not at 1 + 1.95. A sum without a finite
    // log makes the result false.
    if (axis.flags & kAxisFlagLog)
        *sum = chLog10(build->raw[i] + build->raw[j]);
    else
        *sum = build->cells[i].n.number + build->cells[j].n.number;
    return std::isfinite(*sum);
}

// XY arrows (44): the start at (x, y), the end by the form.
int16_t GetXYPoints(VectorBuildRec* build)
{
    const bool switched = Switched();
    const double x = build->cells[0].n.number, y = build->cells[1].n.number;
    build->startV = Large(switched ? x : y, build->axis1);
    build->startH = Large(switched ? y : x, build->axis3);
    // A local copy, because the magnitude form without scaling turns itself into offsets below and
    // goes on into that branch.
    int16_t form = Form(build);
    if (form == kVectorFormMagnitudeAngle) {
        // Magnitude and angle come from the stored values: the cells may hold logs taken for axis
        // 1 or 3, which mean nothing for an angle.
        const double r = build->raw[2];
        double theta = 0;
        if (!Direction(build, build->raw[3], &theta))
            return 1;
        if (build->options.flags & kVectorFlagScaledMagnitude) {
            // Large units per unit of axis 5. With a legend length of 400 and a range of 10, k is
            // 40 and a magnitude of 5 gives 200. On a logarithmic axis alpha and omega are
            // exponents: from 1 to 3, k is 200 and a magnitude of 100 gives (2 - 1) * 200 = 200.
            const double k = double(build->options.legendLength) /
                             std::fabs(build->axis5.omega.value - build->axis5.alpha.value);
            const double length = (build->axis5.flags & kAxisFlagLog) ? (std::log10(r) - build->axis5.alpha.value) * k
                                                                       : r * k;
            // Catches an axis 5 without a range and, on a logarithmic one, a magnitude of zero or
            // less.
            if (!std::isfinite(length))
                return 1;
            EndFrom(build, length, theta);
            ShiftVectors(build);
            return 0;
        }
        // As offsets from the start; the arrow then starts at the point, whatever the anchor.
        const double dx = r * std::sin(theta), dy = r * std::cos(theta);
        // The offset branch adds the third value down axis 1 when the axes are switched.
        // Exchanging dx and dy here keeps dy vertical and dx horizontal, so the angle on the page
        // does not turn with the switch.
        const double third = switched ? dy : dx, fourth = switched ? dx : dy;
        // Both copies are replaced because PairSum reads raw on a logarithmic axis and the cells
        // on any other.
        build->raw[2] = build->cells[2].n.number = third;
        build->raw[3] = build->cells[3].n.number = fourth;
        build->options.anchor = kVectorAnchorStart;
        form = kVectorFormOffset;
    }
    if (form == kVectorFormOffset) {
        double down = 0, across = 0;
        // The value down axis 1 pairs with the fourth (y) or, switched, the third.
        if (!PairSum(build, switched ? 0 : 1, switched ? 2 : 3, build->axis1, &down) ||
            !PairSum(build, switched ? 1 : 0, switched ? 3 : 2, build->axis3, &across))
            return 1;
        // The anchor plays no part in this form or the next: the arrow runs from (x, y) itself. A
        // point (2, 3) with offsets 1 and -1 ends at (3, 2).
        build->endV = Large(down, build->axis1);
        build->endH = Large(across, build->axis3);
        return 0;
    }
    build->endV = Large(build->cells[switched ? 2 : 3].n.number, build->axis1);
    build->endH = Large(build->cells[switched ? 3 : 2].n.number, build->axis3);
    return 0;
}

// The readers of a series and the values of a category, by type. Kinds: 0x1000 first column, 0x1300
// second, 0x1600 third, 0x1100 fourth; read through copies A, B, A, B.
int ValueCount()
{
    // Initialising and reading both loop to this count, so no reader is used before it has been
    // set up.
    return xyVector ? 4 : rtVector ? 2 : 1;
}

constexpr int16_t kKinds[4] = {kDataKindValues, kDataKindX, kDataKindZ, kDataKindValues2};

OSErr CallsToInitGetValue(VectorBuildRec* build)
{
    for (int i = 0; i < ValueCount(); ++i) {
        // Even entries are x-like (x and the third value) and odd ones y-like, so each value is
        // read against the axis it will be plotted on. InitVectorStructure has already applied the
        // switch to the two copies.
        const AxisRec* axis = i % 2 == 0 ? &build->copyA : &build->copyB;
        if (OSErr err = InitGetValue(&build->readers[i], kKinds[i], build->series, axis))
            return err;
    }
    return noErr;
}

// After a false, the entries from the failed one on still hold an earlier point's values, so the
// caller must skip the category.
bool CallsToGetValue(VectorBuildRec* build)
{
    for (int i = 0; i < ValueCount(); ++i) {
        if (GetValue(&build->readers[i], build->category, &build->cells[i]) != noErr)
            return false;
        build->raw[i] = build->readers[i].raw;
    }
    return true;
}

}  // namespace

OSErr InitVectorStructure(VectorBuildRec* build)
{
    // The options come first because MagnitudeForm reads their form to decide whether axis 5 is
    // fetched at all.
    if (OSErr err = Positive(GetFormat(kPartVectorOptions, 0, 0, &build->options, sizeof build->options)))
        return err;
    if (OSErr err = Positive(GetFormat(int16_t(-kPartAxis), 1, 0, &build->axis1, sizeof build->axis1)))
        return err;
    if (OSErr err = Positive(GetFormat(int16_t(-kPartAxis), 3, 0, &build->axis3, sizeof build->axis3)))
        return err;
    // The default axis records of types 44 and 50 leave the number at 0, so it is set here, before
    // the copies are made, to let them carry it too.
    build->axis1.axisNumber = 1;
    build->axis3.axisNumber = 3;
    const bool switched = Switched();
    build->copyA = switched ? build->axis1 : build->axis3;
    build->copyB = switched ? build->axis3 : build->axis1;
    if (MagnitudeForm(build)) {
        if (OSErr err = Positive(GetFormat(int16_t(-kPartAxis), 5, 0, &build->axis5, sizeof build->axis5)))
            return err;
        const double range = build->axis5.omega.value - build->axis5.alpha.value;
        // An axis without a range puts every magnitude at its start.
        const bool usable = range != 0 && std::isfinite(range) && std::isfinite(build->axis5.alpha.value);
        // For an axis from 2 to 12 the scale is 0.1 and the offset -0.2, so a magnitude of 7
        // becomes 0.5.
        build->scale5 = usable ? 1.0 / range : 0;
        build->offset5 = usable ? -build->axis5.alpha.value / range : 0;
        if (xyVector) {
            BubbleOptionsRec bubbles{};
            if (OSErr err = Positive(GetFormat(kPartBubbleOptions, 0, 0, &bubbles, sizeof bubbles)))
                return err;
            // Type 44 takes the legend's size as its arrow scale, so GetXYPoints and the legend
            // measure by one length. It is also stored, to keep the format record in step with the
            // build.
            build->options.legendLength = bubbles.maxBubbleSize;
            if (OSErr err = Positive(SetFormat(kPartVectorOptions, 0, 0, &build->options, sizeof build->options)))
                return err;
        }
    }
    build->clockwise = (build->options.flags & kVectorFlagClockwise) ? 1 : 0;
    return noErr;
}

int16_t VectorPoints(VectorBuildRec* build)
{
    // The legend is fitted at the first point that gets here, and the flag keeps later points from
    // repeating it. SetLegendAxis raises the flag only on success, so after a failure the next
    // point tries again.
    if (rtVector && (build->options.flags & kVectorFlagLegend) && !legendAxisLengthSet) {
        const LargeRectRec& f = theChart.plotFrame;
        SetLegendAxis(build, SatLarge(int64_t(f.right) - f.left), SatLarge(int64_t(f.bottom) - f.top));
    }
    return xyVector ? GetXYPoints(build) : GetGridPoints(build);
}

// The frame's edges count as inside. Testing the two ends is enough, since a straight line between
// two points of a rectangle stays within it.
int16_t CheckPoint(const VectorBuildRec* build)
{
    const LargeRectRec& f = theChart.plotFrame;
    for (int32_t v : {build->startV, build->endV})
        if (v < f.top || v > f.bottom)
            return 1;
    for (int32_t h : {build->startH, build->endH})
        if (h < f.left || h > f.right)
            return 1;
    return 0;
}

OSErr MakeVectorObject(VectorBuildRec* build)
{
    GraphicElement graphic{};
    if (OSErr err = Positive(GetFormat(int16_t(-kPartGraphicElement272), build->series, build->category, &graphic,
                                       sizeof graphic)))
        return err;
    // The points are worked out before an element is made, so a point without an arrow leaves no
    // empty element behind.
    if (VectorPoints(build) != 0)
        return noErr;
    if ((theGeneral.flags & kGeneralFlagClipBroken) && CheckPoint(build))
        return noErr;
    const int16_t index = NewChartElement(kDrawingTypeLineArrow);
    if (index < 0)
        return NoElementStatus();
    ElementRec* e = ElementAt(theEHH, index);
    e->attr.graphic = graphic;
    e->flags |= uint32_t(kElemFlagArrowAtEnd) | uint32_t(kElemFlagDataPart);   // the head at the end
    // Start and end are stored in that order, not sorted into a proper rectangle: the order tells
    // which end bears the head, and top may exceed bottom.
    e->defRect = {build->startV, build->startH, build->endV, build->endH};
    SetLineBounds(theEHH, index);
    SetChartInfo(index, int16_t(-kPartGraphicElement272), build->series, build->category);
    return noErr;
}

OSErr BuildVectors(VectorBuildRec* build)
{
    // Cleared for each build, or the legend would keep the length fitted to an earlier chart's
    // frame.
    legendAxisLengthSet = 0;
    if (OSErr err = InitVectorStructure(build))
        return err;
    for (int16_t series = GetFirstSeries(); series <= GetLastSeries(); ++series) {
        build->series = series;
        if (OSErr err = CallsToInitGetValue(build))
            return err;
        for (int16_t category = 1; category <= theNumCategories; ++category) {
            build->category = category;
            // An unreadable value costs only this point; an error from making the element ends the
            // whole pass.
            if (!CallsToGetValue(build))
                continue;
            if (OSErr err = MakeVectorObject(build))
                return err;
        }
    }
    return noErr;
}

// A vertical line with its bottom at 900 and a length of 200 gets its top at 700. A line of no
// extent has equal left and right, so it too counts as vertical.
void AxisLengthToFrame(LargeRectRec* line, int32_t length)
{
    if (line->left == line->right)
        line->top = SatLarge(int64_t(line->bottom) - length);
    else
        line->right = SatLarge(int64_t(line->left) + length);
}

OSErr SetLegendAxis(VectorBuildRec* build, int32_t width, int32_t height)
{
    // The same choice as LengthAxis, but from the size passed in, so the legend and the arrows are
    // measured on the same axis when given the plot frame's size.
    const double down = std::fabs(double(height) / Range(build->axis1));
    const double across = std::fabs(double(width) / Range(build->axis3));
    const AxisRec& axis = down > across ? build->axis3 : build->axis1;
    // The large units that one data unit covers, whichever way the axis runs. At 200 units and a
    // scale of 1.5 the legend axis is 300 long.
    const double unit = std::fabs(double(Large(1.0, axis)) - Large(0.0, axis));
    const int32_t length = TruncLarge(unit * build->options.scale.value);
    BubbleOptionsRec bubbles{};
    if (OSErr err = Positive(GetFormat(kPartBubbleOptions, 0, 0, &bubbles, sizeof bubbles)))
        return err;
    bubbles.maxBubbleSize = length;
    AxisLengthToFrame(&bubbles.legendAxisLine, length);
    if (OSErr err = Positive(SetFormat(kPartBubbleOptions, 0, 0, &bubbles, sizeof bubbles)))
        return err;
    // The options are read afresh so that only the legend length changes in the stored record.
    // This also replaces whatever the build's own copy held.
    if (OSErr err = Positive(GetFormat(kPartVectorOptions, 0, 0, &build->options, sizeof build->options)))
        return err;
    build->options.legendLength = length;
    if (OSErr err = Positive(SetFormat(kPartVectorOptions, 0, 0, &build->options, sizeof build->options)))
        return err;
    legendAxisLengthSet = 1;
    return noErr;
}
