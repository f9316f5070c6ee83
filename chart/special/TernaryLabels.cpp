// TernaryLabels.cpp - the tick labels and axis titles of ternary charts (see the header).
#include "chart/special/TernaryLabels.h"

#include "chart/engine/AxisTitles.h"
#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/LabelRotation.h"
#include "chart/engine/TickLabels.h"
#include "chart/engine/TickLists.h"
#include "chart/special/ProjectedLabels.h"
#include "core/ListErrors.h"
#include "core/NumberFormat.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ChartLabels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

// Sets the tick labels and axis titles around the triangle held in the build record. For each
// side, the label pass formats the major entries of the axis's tick list, makes an element for
// each and lets MoveTriTextRect turn and place it. That step also notes in labelDistances how far
// labels reach from a side whose axis has a title. The title pass reads those distances to stay
// clear of the labels, or sets corner titles outside the bounds of what is already built, so
// labels must be finished first. Text is turned by giving it a line between two points and a base
// angle.
constexpr uint32_t kLabelFlags = 0x462;        // chart label, turned, text attributes, a right-angle turn
constexpr int32_t kLabelClearance = 512;       // 2 points between a tick's end and its label
constexpr int32_t kTitleClearance = 1024;      // 4 points between the labels and the title
constexpr int32_t kTitleClearanceBare = 4096;  // 16 points from a side without labels
constexpr int32_t kCornerRight = 1024;         // corner titles: outside everything built so far
constexpr int32_t kCornerLeft = 2024;
constexpr int32_t kUprightRun = 1000;          // the length of the level line an upright label is set on

// Treats zero and negative statuses as success. ReadTickLabel does not use it on its read, because
// it has to tell kChartDefaulted from a stored record.
OSErr Positive(OSErr status)
{
    return status > 0 ? status : OSErr(noErr);
}

bool Switched()
{
    return (theGeneral.flags & kGeneralFlagAxesSwitched) != 0;
}

LargePointRec SideStart(const TernaryBuildRec* build, int16_t side)
{
    return build->sides[2 * (side - 1)];
}

LargePointRec SideEnd(const TernaryBuildRec* build, int16_t side)
{
    return build->sides[2 * (side - 1) + 1];
}

// The extra turn of an orientation code: 1 (and 5) none, 2-4 quarter turns; codes from documents outside
// 1-5 turn nothing.
int16_t ExtraAngle(int16_t orientation)
{
    // Code 3 turns by (3 - 1) * 90 = 180 degrees. Code 6 means no text at all, and the callers
    // leave before a label or title with it is made.
    return orientation >= 2 && orientation <= 4 ? int16_t((orientation - 1) * 90) : int16_t(0);
}

LargePointRec Moved(LargePointRec p, int64_t dv, int64_t dh)
{
    // Added in 64 bits and then brought into the 32-bit range, so a point near the limit does not
    // wrap round.
    return LargePointRec{SatLarge(int64_t(p.v) + dv), SatLarge(int64_t(p.h) + dh)};
}

// A label pushed straight out of the triangle by d: right of the right side, below the base, left of the
// left side.
LargePointRec FlatAnchor(LargePointRec p, int16_t side, int32_t d)
{
    // When switched, side 2 is the left side and side 3 the base. FlatBaseAngle makes the same
    // exchange, and the two must agree or a label would be pushed one way and aligned for another.
    const bool switched = Switched();
    if (side == 1)
        return Moved(p, 0, d);
    if (side == 2)
        return switched ? Moved(p, 0, -int64_t(d)) : Moved(p, d, 0);
    return switched ? Moved(p, d, 0) : Moved(p, 0, -int64_t(d));
}

// The base angle of an upright label beside |side|: its left edge toward the right side, its top toward the
// base, its right edge toward the left side.
int16_t FlatBaseAngle(int16_t side)
{
    // Used for all labels that are not projected, also when the ticks themselves slope.
    const bool switched = Switched();
    if (side == 1)
        return 0;
    if (side == 2)
        return switched ? 180 : 270;
    return switched ? 270 : 180;
}

// Raises the side's label distance to the farthest corner of label |index|.
void RaiseLabelDistance(TernaryBuildRec* build, int16_t index, int16_t side)
{
    const ElementRec* e = ElementAt(theEHH, index);
    const LargePointRec a{e->defRect.top, e->defRect.left}, b{e->defRect.bottom, e->defRect.right}, c = e->origin;
    // The fourth corner completes the parallelogram. For a (0, 0), b (0, 40) and c (10, 0), it is
    // (10, 40). All four are measured, since any of them may be the farthest once the label is
    // turned.
    const LargePointRec d{SatLarge(int64_t(c.v) + b.v - a.v), SatLarge(int64_t(c.h) + b.h - a.h)};
    for (const LargePointRec& corner : {a, b, c, d}) {
        int32_t distance = 0;
        FindTheDistance(SideStart(build, side), SideEnd(build, side), corner, &distance);
        build->labelDistances[side - 1] = std::max(build->labelDistances[side - 1], distance);
    }
}

// The tick label of entry j (from 1) of the axis: the stored record with its exception for the label, or the
// axis's default stored with its number format derived from the data.
OSErr ReadTickLabel(int16_t axis, int32_t j, const AxisRec& axisRecord, CellFormat dataFormat, TickLabelRec* record)
{
    *record = TickLabelRec{};
    // Label numbers are 16-bit, so entries past 32767 share the last number.
    const int16_t label = int16_t(std::min<int32_t>(j, INT16_MAX));
    const OSErr err = GetFormat(int16_t(-kPartTickLabel44), axis, label, record, sizeof *record);
    if (err > 0)
        return err;
    // Only a defaulted record gets its number format from the data; one already stored is used
    // unchanged.
    if (err == kChartDefaulted) {
        uint16_t code = uint16_t(record->text.numberFormat);
        // Codes below 0x1000 give way to the data's format: code 0 with data format 0x1002 becomes
        // 0x1002. On a time axis, a result without bit 0x8000 is then replaced by 0x8000.
        if (code < 0x1000)
            code = uint16_t(dataFormat);
        if ((axisRecord.flags & kAxisFlagTime) && !(code & 0x8000))
            code = 0x8000;
        record->text.numberFormat = int16_t(code);
        StripTextTable(&record->text);
        // Stored under label 0, which stands for the whole axis, and not under the number of the
        // label that was asked for.
        if (OSErr stored = Positive(SetFormat(int16_t(-kPartTickLabel44), axis, 0, record, sizeof *record)))
            return stored;
    }
    return noErr;
}

// Makes an element for each major tick of the axis on this side. An error ends it at once, and the
// labels already made stay in the list.
OSErr SideLabels(TernaryBuildRec* build, int16_t side)
{
    const int16_t axis = GetFakeSelector(build->selectors[side - 1]);
    AxisRec axisRecord{};
    if (OSErr err = Positive(GetFormat(int16_t(-kPartAxis), axis, 0, &axisRecord, sizeof axisRecord)))
        return err;
    axisRecord.axisNumber = axis;
    LabelInfoRec info{};
    if (OSErr err = Positive(GetFormat(int16_t(-kPartLabelInfo), axis, 0, &info, sizeof info)))
        return err;
    // Leaving here keeps the side's label distance at 0, and SideTitle sees the same code and
    // takes its wider clearance.
    if (info.labelRotation == 6)
        return noErr;
    CellFormat dataFormat = 0;
    FormatAlaData(&dataFormat, &axisRecord, axis);
    int32_t count = 0;
    const int32_t ticks = TickArrayAt(axis, &count);
    if (ticks == 0)
        return ListError != noErr ? ListError : OSErr(kListNoItem);

    const bool projected = (build->options.flags & kTernaryFlagProjectedLabels) != 0;
    for (int32_t j = 1; j <= count; ++j) {
        TickLabelRec record{};
        if (OSErr err = ReadTickLabel(axis, j, axisRecord, dataFormat, &record))
            return err;
        const TickEntryRec entry = TickAt(ticks, j - 1);
        if (entry.kind == 0)
            continue;   // minor ticks get no label, but count in the numbering
        double value = entry.value.value;
        char text[256] = {};
        NewFormatANumber(&value, text, CellFormat(record.text.numberFormat), FormatExtra(record.text.formatLocale),
                         nullptr);
        // Ends the text in any case, even if the formatter filled the whole buffer.
        text[255] = 0;

        const int16_t index = NewChartElement(kDrawingTypeLabel);
        if (index < 0)
            return kChartErrNoMemory;
        ElementRec* e = ElementAt(theEHH, index);
        e->attr.text = record.text;
        StripTextTable(&e->attr.text);
        e->flags |= kLabelFlags;
        // Projected labels follow the slope of their ticks, so they must not be held to
        // right-angle turns.
        if (projected)
            e->flags &= ~uint32_t(kElemFlagRightAngleTurn);
        WrapMaybe(&axisRecord, axis, info.labelRotation, index);
        // Must come before MoveTriTextRect, which reads the label's bounds to work out its
        // distance from the side.
        if (OSErr err = AddChartLabel(theEHH, text, index, theFirstTime))
            return err;
        // Cleared after the first label, so later labels are not added as the first one.
        theFirstTime = 0;
        if (OSErr err = MoveTriTextRect(build, entry.value.value, &record, index, axis, side))
            return err;
        // The number is limited as in ReadTickLabel, so the element carries the number its record
        // was looked up with.
        SetChartInfo(index, int16_t(-kPartTickLabel44), axis, int16_t(std::min<int32_t>(j, INT16_MAX)));
        SetTickLabelTextInfo(index, &record.text, 4);
    }
    return noErr;
}

// The title of one side: 0 (also when it has none) or the first error.
OSErr SideTitle(TernaryBuildRec* build, int16_t side, const LargeRectRec& built)
{
    const int16_t axis = GetFakeSelector(build->selectors[side - 1]);
    LabelInfoRec info{};
    if (OSErr err = Positive(GetFormat(int16_t(-kPartLabelInfo), axis, 0, &info, sizeof info)))
        return err;
    if (info.titleRotation == 6)
        return noErr;
    AxisTitlesRec titles{};
    if (OSErr err = Positive(GetFormat(int16_t(-kPartAxisTitles42), axis, 0, &titles, sizeof titles)))
        return err;
    // Ends the stored title before it is tested and used, in case the record fills the whole
    // field.
    titles.title[sizeof titles.title - 1] = 0;
    if (titles.title[0] == 0)
        return noErr;
    AxisRec axisRecord{};
    if (OSErr err = Positive(GetFormat(int16_t(-kPartAxis), axis, 0, &axisRecord, sizeof axisRecord)))
        return err;

    const bool switched = Switched();
    const bool corner = (build->options.flags & kTernaryFlagCornerTitles) != 0;
    const bool rotated = (build->options.flags & kTernaryFlagRotatedTitles) != 0;
    LargePointRec p = SideStart(build, side), q = SideEnd(build, side);
    // Switched sides run the other way round the triangle. Exchanging the ends keeps the
    // perpendicular below pointing outward.
    if (switched)
        std::swap(p, q);
    LargePointRec m{}, n{}, from{};
    if (!corner) {
        m = FindPointOnLine(build, side, 0.5);
        // Turns the side's direction by a right angle. For p (0, 500) and q (1000, 1000), written
        // (v, h), the shift is (-500, 1000), up and to the right, away from the right side.
        n = Moved(m, int64_t(p.h) - q.h, int64_t(q.v) - p.v);
        from = m;
    } else {
        // The neighbour side lies opposite the corner where this side ends. A line from its middle
        // through that corner therefore points out of the triangle.
        m = FindPointOnLine(build, NeighbourSide(side), 0.5);
        LargePointRec anchor = SideEnd(build, side);
        const LargePointRec belowRight{SatLarge(int64_t(built.bottom) + kCornerRight),
                                       SatLarge(int64_t(built.right) + kCornerRight)};
        const LargePointRec belowLeft{SatLarge(int64_t(built.bottom) + kCornerRight),
                                      SatLarge(int64_t(built.left) - kCornerLeft)};
        // Side 1 ends at the lower right corner as drawn but at the top when switched, and side 3
        // does the reverse. Side 2 ends at the lower left either way.
        const int16_t rightCorner = switched ? 3 : 1, top = switched ? 1 : 3;
        if (side == rightCorner)
            anchor = belowRight;
        else if (side == 2)
            anchor = belowLeft;
        else if (side == top && anchor.v > built.top)
            anchor.v = built.top;
        n = from = anchor;
    }
    int64_t gap = kTitleClearance;
    // Beside a side, labels reaching 2000 out give a gap of 3024, and a side without labels gets
    // 4096. Corner anchors are already set by the built bounds and need just the fixed clearance.
    if (!corner)
        gap = int64_t(build->labelDistances[side - 1]) + (info.labelRotation == 6 ? kTitleClearanceBare : kTitleClearance);
    const double dv = double(n.v) - m.v, dh = double(n.h) - m.h;
    const double len = std::sqrt(dv * dv + dh * dh);
    LargePointRec to = from;
    // If both points coincide there is no direction to follow, and the title stays at its anchor.
    if (len > 0)
        to = LargePointRec{TruncLarge(from.v + double(gap) * dv / len), TruncLarge(from.h + double(gap) * dh / len)};
    // An upright title is set on a level line that ends at the target point and starts 1000 to its
    // right.
    if (!rotated)
        from = LargePointRec{to.v, SatLarge(int64_t(to.h) + kUprightRun)};

    int16_t index = -1;
    if (OSErr err = Positive(CreateTitleElement(axis, &titles, &index)))
        return err;
    ElementRec* e = ElementAt(theEHH, index);
    e->flags |= kLabelFlags;
    if (rotated)
        e->flags &= ~uint32_t(kElemFlagRightAngleTurn);

    static constexpr int16_t kBase[2][3][3] = {
        // side 1, 2, 3: corner, rotated, upright
        {{270, 90, 0}, {270, 270, 270}, {90, 90, 180}},   // as drawn
        {{90, 90, 0}, {270, 90, 180}, {270, 270, 270}},   // switched
    };
    // The corner setting wins over the rotated one in choosing the base angle. Upright applies
    // only when both are off.
    const int16_t column = corner ? 0 : rotated ? 1 : 2;
    const int16_t base = kBase[switched ? 1 : 0][side - 1][column];
    // A rotated title beside a side is set off by the label reach plus 512; the other forms take
    // the fixed run of 1000.
    const int32_t distance = rotated && !corner ? SatLarge(int64_t(build->labelDistances[side - 1]) + kLabelClearance)
                                                : kUprightRun;
    double a = 0, b = 1;
    GetSinAndCos(from, to, &a, &b, build);
    if (OSErr err = TurnLabelOnLine(index, from, to, distance, ExtraAngle(info.titleRotation), base, a, b))
        return err;
    // The user's offset goes on last, since turning the title on its line places it anew.
    MoveText(index, titles.userOffset);
    SetChartInfo(index, int16_t(-kPartAxisTitles42), axis, 0);
    return noErr;
}

}  // namespace

// Moves the point by length in the direction from start to end. With start (0, 0), end (3, 4) and
// length 10, (100, 100) becomes (106, 108). If start and end coincide, the point is returned
// unmoved.
void GetTickPivotPoint(int32_t length, LargePointRec point, LargePointRec end, LargePointRec start, LargePointRec* out)
{
    const double dv = double(end.v) - start.v, dh = double(end.h) - start.h;
    const double len = std::sqrt(dv * dv + dh * dh);
    if (!(len > 0)) {
        *out = point;
        return;
    }
    *out = LargePointRec{TruncLarge(point.v + length * dv / len), TruncLarge(point.h + length * dh / len)};
}

// Writes the side as k * h + v + c = 0 and measures the point's distance from it. For a side from
// (0, 0) to (300, 400) in (v, h), k is -0.75 and c is 0; the point (500, 0) gives 500 / 1.25 =
// 400. The sign is dropped, so points on either side of the line count alike.
void FindTheDistance(LargePointRec start, LargePointRec end, LargePointRec q, int32_t* distance)
{
    const double across = double(start.h) - end.h;
    if (across == 0) {
        *distance = 0;   // a side straight up and down: only a triangle of no width has one
        return;
    }
    const double k = (double(end.v) - start.v) / across;
    const double c = (double(end.h) * start.v - double(start.h) * end.v) / across;
    const double d = k == 0 ? q.v + c : (k * q.h + q.v + c) / std::sqrt(k * k + 1);
    *distance = int32_t(std::min<double>(std::fabs(std::trunc(d)), INT32_MAX));
    if (std::isnan(d))
        *distance = 0;
}

// Places one finished tick label at value t of its side, applies the user's offset and then
// updates the side's label distance. The label must already have its text and bounds.
OSErr MoveTriTextRect(TernaryBuildRec* build, double t, const TickLabelRec* record, int16_t index, int16_t axis,
                      int16_t side)
{
    // Only major entries get labels, so the major tick length is the one to clear.
    int32_t tick = 0;
    if (OSErr err = InitUserTickLength(kPartGridTick5, axis, &tick))
        return err;
    GridTickRec major{};
    if (OSErr err = Positive(GetFormat(int16_t(-kPartGridTick5), axis, 0, &major, sizeof major)))
        return err;
    LabelInfoRec info{};
    if (OSErr err = Positive(GetFormat(int16_t(-kPartLabelInfo), axis, 0, &info, sizeof info)))
        return err;

    const int16_t neighbour = NeighbourSide(side);
    const LargePointRec p = FindPointOnLine(build, side, t);
    const ElementRec* e = ElementAt(theEHH, index);
    const int32_t quarter = int32_t((int64_t(e->bounds.bottom) - e->bounds.top) / 4);
    // A tick of 1024 and a label 1200 high give 1024 + 300 + 512 = 1836.
    const int32_t d = SatLarge(int64_t(tick) + quarter + kLabelClearance);
    const int16_t extra = ExtraAngle(info.labelRotation);
    if (build->options.flags & kTernaryFlagProjectedLabels) {
        LargePointRec q{};
        // Here q is the end of the tick itself, and the line from p to q gives the label its
        // slope.
        GetTickPivotPoint(tick, p, SideEnd(build, neighbour), SideStart(build, neighbour), &q);
        if (OSErr err = BuildProjectedLabels(index, p, q, d, extra))
            return err;
    } else {
        LargePointRec q{};
        if (build->options.flags & kTernaryFlagFlat)
            q = FlatAnchor(p, side, d);
        else
            GetTickPivotPoint(d, p, SideEnd(build, neighbour), SideStart(build, neighbour), &q);
        // The same level line as for upright titles: it starts 1000 to the right of q and ends at
        // q.
        const LargePointRec level{q.v, SatLarge(int64_t(q.h) + kUprightRun)};
        if (OSErr err = RotateLabelsOnLine(index, level, q, kUprightRun, extra, FlatBaseAngle(side)))
            return err;
    }
    MoveText(index, record->userOffset);

    AxisTitlesRec titles{};
    if (OSErr err = Positive(GetFormat(int16_t(-kPartAxisTitles42), axis, 0, &titles, sizeof titles)))
        return err;
    // Measured after the user's offset, so the title also clears a label moved by hand. Without
    // title text nothing will use the distance, and it is not raised.
    if (titles.title[0] != 0)
        RaiseLabelDistance(build, index, side);
    return noErr;
}

OSErr BuildTriLabels(TernaryBuildRec* build)
{
    for (int16_t side = 1; side <= 3; ++side)
        if (OSErr err = SideLabels(build, side))
            return err;
    return noErr;
}

void GetSinAndCos(LargePointRec from, LargePointRec to, double* a, double* b, const TernaryBuildRec* build)
{
    const double rise = double(to.v) - from.v, run = double(to.h) - from.h;
    const double len = std::sqrt(rise * rise + run * run);
    *a = 0;
    *b = 1;
    if (!(len > 0))
        return;
    const bool corner = (build->options.flags & kTernaryFlagCornerTitles) != 0;
    const bool rotated = (build->options.flags & kTernaryFlagRotatedTitles) != 0;
    // The line points out of the side but the title runs along it, so rise and run change places.
    // For the base the line goes straight down; without that special case the cosine would be -1
    // and the title upside down.
    if (rotated && !corner) {
        const bool down = to.h == from.h && to.v > from.v;
        *a = down ? -run / len : run / len;
        *b = down ? rise / len : -rise / len;
    } else if (rotated) {
        // The top corner's line may go straight up, where the general signs would again turn the
        // text over.
        const bool up = to.h == from.h && to.v < from.v;
        *a = up ? run / len : -run / len;
        *b = up ? -rise / len : rise / len;
    } else {
        // The sign keeps the cosine from going negative. An upright title's line runs left, with
        // run -1000, and comes out as cosine 1.
        const double sign = to.h > from.h || (to.v < from.v && to.h == from.h) ? 1 : -1;
        *a = sign * rise / len;
        *b = sign * run / len;
    }
}

OSErr BuildTriTitles(TernaryBuildRec* build)
{
    LargeRectRec built{};
    // Taken once before the first title, so the titles do not push each other outward. Titles
    // beside the sides do not use these bounds, which then stay zero.
    if (build->options.flags & kTernaryFlagCornerTitles)
        TableLRect(theChartWindow, theEHH, &built, 0, nullptr);
    for (int16_t side = 1; side <= 3; ++side)
        if (OSErr err = SideTitle(build, side, built))
            return err;
    return noErr;
}
