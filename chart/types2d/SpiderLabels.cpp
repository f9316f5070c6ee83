// SpiderLabels.cpp - spider chart labels, category groups and category names (see the header).
//
// The builder walks seven kinds in order, each over a series range and the categories:
//   kind  part  element                     content
//   0     216   text label                  the axis's end value (omega)
//   1     217   text label                  the category name
//   2     221   text label                  the group name, one per group
//   3     218   arc                         the group's arc
//   4     219   line                        a radial tick at the group's start
//   5     220   two lines with arrow heads  the heads at the group's boundaries
//   6     222   text label                  the value of a data point (every series)
// Largest squared radii (square points) pass from each kind to the next; the enlarged square is the inner
// square grown to the previous kind's largest radius.
#include "chart/types2d/SpiderLabels.h"

#include "chart/derived/FormulaText.h"
#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/FormatExceptions.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ShowValues.h"
#include "chart/engine/TickLabels.h"
#include "chart/special/ProjectedLabels.h"
#include "chart/threed/FlatLabels.h"
#include "chart/types2d/SpiderCharts.h"
#include "core/FillHandle.h"
#include "core/NumberFormat.h"
#include "core/ResourceStrings.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/core/PolyList.h"
#include "drawing/elements/ArcClass.h"
#include "drawing/elements/ChartLabels.h"
#include "drawing/elements/LineClass.h"
#include "framework/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr int16_t kSeparatorList = 3105;
constexpr int16_t kChartTextList = 3100;
constexpr int16_t kCategoryWordIndex = 18;
constexpr uint32_t kAdjustedFormatMask = 0x40100000;   // text attributes, number format
constexpr int kKinds = 7;
// Indexed by kind. Group geometry and the user's offsets both depend on these ids: DoSpiderElement
// stamps elements with the negated part id, and ApplyAlldHdV later finds the labels by it.
constexpr int16_t kKindParts[kKinds] = {kSpiderPartMaxLabels,   kSpiderPartCategoryLabels, kSpiderPartGroupLabels,
                                        kSpiderPartGroupArcs,   kSpiderPartGroupTicks,     kSpiderPartGroupHeads,
                                        kSpiderPartValueLabels};

// Working state for one whole run over the kinds. Later kinds depend on what earlier ones leave
// here: kind 1 fills groups, kind 2 stores each group's label element, and the setup of kind 3
// computes the arc radii and boundary points that kinds 3 to 5 draw with. Coordinates and lengths
// are in 1/256 point; squared radii are in whole points.
struct SpiderLabelWorkRec {
    int16_t kind = 0;
    int16_t element = -1;
    int16_t partId = 0;
    int32_t halfHeight = 0;
    int32_t halfWidth = 0;
    ShowValuesRec label{};      // part level, then series level
    ShowValuesRec item{};       // item level
    int32_t recordSize = 58;
    int16_t series = 0, firstSeries = 1, lastSeries = 1;
    int16_t category = 0, firstCategory = 1, lastCategory = 0;
    CategoryCursorRec categories{};
    DataCursorRec values{};
    char text[256] = {};
    int32_t labelHeight = 0, labelWidth = 0;
    int16_t edge = 0;
    double angle = 0;
    LargePointRec anchor{};
    // Grows while the labels of the current kind are placed. InitByElem moves it to
    // previousMaxRadiusSq and clears it when the next kind starts, so a kind that places no labels
    // hands on 0.
    int64_t maxRadiusSq = 0;        // square points, the current kind
    int64_t previousMaxRadiusSq = 0;
    LargeRectRec innerSquare{};
    LargeRectRec bigSquare{};
    char separator[256] = {};
    std::vector<SpiderGroupRec> groups;
    int16_t group = -1;
    int32_t arcH = 0, arcV = 0;
    // The last element of the list before any group label exists; BehindLabels inserts the arcs,
    // ticks and heads right after it.
    int16_t anchorElement = -1;
    CellValueRec valueCell{};
    // 1 when the series level record was read. At 0, InitAnL3 takes the number format of text
    // labels from the data instead.
    int16_t found = 0;
};

// Turns negative statuses into success, so that a record that is merely absent (-1) does not end
// the build, while positive statuses still do.
OSErr Positive(OSErr status)
{
    return status > 0 ? status : 0;
}

// Angles grow clockwise from the top, so a factor of -1 makes the categories run the other way
// round.
double Sign(const SpiderBuildRec* state)
{
    return (state->options.flags & kSpiderCounterClockwise) ? -1.0 : 1.0;
}

int16_t Count()
{
    return theNumCategories;
}

// The largest square centred in the plot frame.
LargeRectRec InnerSquare()
{
    // Half the shorter side decides the size: a frame of 400 by 200 points gives a square of 200
    // by 200 points about the same centre. Radial distances are measured in this square because
    // there the rings are circles, while in an oblong frame they are ellipses.
    const LargeRectRec f = theChart.plotFrame;
    const int64_t halfW = (int64_t(f.right) - f.left) / 2, halfH = (int64_t(f.bottom) - f.top) / 2;
    const int64_t half = std::min(halfW, halfH);
    const int64_t cv = (int64_t(f.top) + f.bottom) / 2, ch = (int64_t(f.left) + f.right) / 2;
    return LargeRectRec{SatLarge(cv - half), SatLarge(ch - half), SatLarge(cv + half), SatLarge(ch + half)};
}

LargePointRec RectCentre(const LargeRectRec& r)
{
    return LargePointRec{int32_t((int64_t(r.top) + r.bottom) / 2), int32_t((int64_t(r.left) + r.right) / 2)};
}

int64_t Square(int64_t x)
{
    return x * x;
}

void OffsetElement(int16_t index, int32_t dh, int32_t dv)
{
    // Bounds, defining rectangle and origin have to move by the same amount, or the element's
    // drawing and its recorded extent would drift apart.
    ElementRec* e = ElementAt(theEHH, index);
    OffsetLRect(&e->bounds, dh, dv);
    OffsetLRect(&e->defRect, dh, dv);
    e->origin.h = SatLarge(int64_t(e->origin.h) + dh);
    e->origin.v = SatLarge(int64_t(e->origin.v) + dv);
}

// Reads a cell of the category reader as text: 0 with the text, else the read status or 1 for no text.
OSErr CategoryText(SpiderLabelWorkRec* w, int16_t category, CellValueRec* cell, bool numbers)
{
    const OSErr err = GetCategory(&w->categories, category, cell);
    if (err != 0)
        return err;
    // With numbers false, a cell that holds only a number counts as having no text, so it yields
    // no group name.
    if (numbers && (cell->flags & kCellNumber))
        FormatNumber(cell);
    else if (!(cell->flags & kCellText))
        return 1;
    cell->text[255] = 0;
    return cell->flags != 0 && cell->text[0] != 0 ? 0 : 1;
}

// ---- Kinds ---------------------------------------------------------------------------------------------

void SetBigInnerSquare(SpiderLabelWorkRec* w)
{
    // The root is in whole points and is scaled to 1/256 point before it is compared with the half
    // side. With a half side of 100 points and a previous radius of 120 (14400 squared), the
    // square grows by 20 points on each side. A radius inside the square gives 0 and leaves the
    // inner square as it is.
    const int64_t root = WideSqrt(w->previousMaxRadiusSq) * 256;
    const int64_t e = std::max<int64_t>(0, root - (int64_t(w->innerSquare.right) - w->innerSquare.left) / 2);
    w->bigSquare = w->innerSquare;
    // Rings past 32,000 points (damaged label records) stop there: the square's extent stays well inside
    // 32 bits for the mappings between the frame and the squares.
    const int32_t grow = int32_t(std::min<int64_t>(e, kPolyClampLimit));
    InsetLRect(&w->bigSquare, -grow, -grow);
}

// The first category of the group after g, less one, or N - 1 for the last group.
int16_t GroupEnd(const SpiderLabelWorkRec* w, size_t g)
{
    // The result is a zero-based index, while firstCategory counts from 1. With groups starting at
    // categories 1 and 4 of 6, the ends are 2 and 5, which are categories 3 and 6. This relies on
    // the groups being in ascending order, as kind 1 adds them.
    return g + 1 < w->groups.size() ? int16_t(w->groups[g + 1].firstCategory - 2) : int16_t(Count() - 1);
}

// Computes what kinds 3 to 5 share: the ellipse's two radii and each group's angles and starting
// point. It needs the enlarged square built from kind 2's radius and the complete group list.
void DoRadius(SpiderBuildRec* state, SpiderLabelWorkRec* w)
{
    LargeRectRec big = w->bigSquare;
    // Applies the mapping that takes the inner square to the plot frame, so the enlarged circle
    // becomes an ellipse with the frame's proportions, lying outside the frame by the same ratio.
    MapLRect(&big, &w->innerSquare, &theChart.plotFrame);
    w->arcH = int32_t((int64_t(big.right) - big.left) / 2);
    w->arcV = int32_t((int64_t(big.bottom) - big.top) / 2);
    const double s = Sign(state), n = Count();
    for (size_t g = 0; g < w->groups.size(); ++g) {
        SpiderGroupRec& group = w->groups[g];
        // Boundaries lie half a category before the first spoke and half a category after the
        // last, so neighbouring arcs meet. With 6 categories, groups at 1 and 4 and no start
        // angle, the first arc runs from -30 to 150 degrees and the second from 150 to 330.
        const double t1 = s * 2 * kPi * (group.firstCategory - 1.5) / n + state->startAngle;
        const double t2 = s * 2 * kPi * (GroupEnd(w, g) + 0.5) / n + state->startAngle;
        // Arc angles are stored in 1/256 degree, so 150 degrees becomes 38400.
        group.startAngle = TruncLarge(t1 * kDegreesPerRadian * 256);
        group.endAngle = TruncLarge(t2 * kDegreesPerRadian * 256);
        // Zero points up: the vertical part is the negated cosine because v grows downward, and
        // the horizontal part is the sine.
        group.arcStart = LargePointRec{TruncLarge(-std::cos(t1) * w->arcV + state->centre.v),
                                       TruncLarge(std::sin(t1) * w->arcH + state->centre.h)};
        group.sinStart = std::sin(t1);
        group.cosStart = std::cos(t1);
    }
}

// Puts the centres of all group labels on the one ring the arcs will use. Kind 2 placed them by
// their edges, so their centres lie at different distances; here each keeps its direction and gets
// the common radius.
void CenterGroupLabels(SpiderLabelWorkRec* w)
{
    const int32_t distance = int32_t((int64_t(w->bigSquare.right) - w->bigSquare.left) / 2);
    for (const SpiderGroupRec& group : w->groups) {
        if (group.labelElement < 0)
            continue;
        // Only the difference between the old and new centre is applied, so the label's size and
        // rotation stay as they were placed.
        const LargePointRec was = RectCentre(ElementAt(theEHH, group.labelElement)->bounds);
        LargePointRec p = was;
        MapLPoint(&p, &theChart.plotFrame, &w->innerSquare);
        RadOffsetLPoint(&p, &w->innerSquare, distance);
        MapLPoint(&p, &w->innerSquare, &theChart.plotFrame);
        OffsetElement(group.labelElement, p.h - was.h, p.v - was.v);
    }
}

// Prepares a kind before it is known whether the kind is switched on. RunKinds calls it for each
// kind, so the radii are handed on, and the group labels are centred even when no arcs are drawn.
OSErr InitByElem(SpiderBuildRec* state, SpiderLabelWorkRec* w)
{
    const int16_t kind = w->kind;
    w->firstSeries = 1;
    w->lastSeries = kind == 6 ? theNumSeries : 1;
    w->firstCategory = 1;
    w->lastCategory = Count();
    w->partId = kKindParts[kind];
    w->recordSize = kind >= 3 && kind <= 5 ? 30 : 58;
    if (!(state->options.flags & kSpiderNoMaxLabels) && kind == 0)
        w->maxRadiusSq = 0;
    // The hand-over has to come before the SetBigInnerSquare calls below, which read the previous
    // kind's radius.
    w->previousMaxRadiusSq = w->maxRadiusSq;
    w->maxRadiusSq = 0;
    if (kind == 1)
        SetBigInnerSquare(w);
    if (kind == 2) {
        // Must be taken before the first group label is created; otherwise the group graphics
        // would land among or above the labels.
        w->anchorElement = (*theEHH)->last;
        SetBigInnerSquare(w);
    }
    if (kind == 3) {
        SetBigInnerSquare(w);
        // This order matters: DoRadius and CenterGroupLabels both read the square that was just
        // enlarged, and kinds 4 and 5 reuse the results without recomputing them.
        DoRadius(state, w);
        CenterGroupLabels(w);
    }
    w->label = ShowValuesRec{};
    GetFormat(w->partId, 0, 0, &w->label, w->recordSize);
    AdjustShowValues(&w->label);
    return 0;
}

bool IsL1On(const SpiderBuildRec* state, const SpiderLabelWorkRec* w)
{
    switch (w->kind) {
    case 0: return true;
    // Position 1 means that the labels of this part are switched off. With category labels off,
    // kind 1 records no groups, so kinds 2 to 5 find nothing to draw.
    case 1: case 2: case 6: return w->label.position != 1;
    default: return (state->options.flags & kSpiderArrows) != 0;
    }
}

OSErr InitAnL2(SpiderLabelWorkRec* w)
{
    OSErr read;
    if (w->kind == 6) {
        // Value labels take their number format from the data unless their own series record is stored.
        ShowValuesRec own{};
        read = GetFormat(int16_t(-w->partId), w->series, 0, &own, sizeof own);
    } else {
        read = GetFormat(int16_t(-w->partId), w->series, 0, &w->label, sizeof w->label);
        AdjustShowValues(&w->label);
    }
    w->found = read == 0 ? 1 : 0;
    return Positive(read);
}

bool IsL2On(const SpiderBuildRec* state, SpiderLabelWorkRec* w)
{
    switch (w->kind) {
    case 0:
        if (state->options.flags & kSpiderNoMaxLabels) {
            // Without end value labels, the radius handed to kind 1 is the inner square's own half
            // side. The category names then start right at the outer ring, as the square grows by
            // 0.
            const int64_t a = Square((int64_t(w->innerSquare.right) - state->centre.h) / 256);
            const int64_t b = Square((int64_t(w->innerSquare.bottom) - state->centre.v) / 256);
            w->maxRadiusSq = std::max(a, b);
            return false;
        }
        return true;
    case 1:
    case 2: return InitGetCategory(&w->categories, kDataKindCategories, 0) == 0;
    default: return true;
    }
}

// Stores the number format of the data point's cell in the item record of its label. It leaves the
// record alone when the text attributes or number format are already marked as set for this item,
// or when the value cannot be read; both cases report success.
OSErr AdjSpiderNumFormatByData(SpiderBuildRec* state, SpiderLabelWorkRec* w)
{
    const int16_t part = int16_t(-w->partId);
    uint32_t mask = 0;
    if (GetXFlags(&mask, part, w->series, w->category) && (mask & kAdjustedFormatMask))
        return 0;
    if (InitGetValue(&w->values, kDataKindValues, w->series, &state->axis) != 0)
        return 0;
    CellValueRec cell{};
    if (GetValue(&w->values, w->category, &cell) != 0)
        return 0;
    int16_t format = cell.n.format;
    // On a time axis, a format without bit 0x8000 gives way to 0x8000; FillTextBuffer applies the
    // same rule to the end value.
    if ((state->axis.flags & kAxisFlagTime) && !(format & 0x8000))
        format = int16_t(0x8000);
    OSErr read = GetFormat(part, w->series, 0, &w->item, sizeof w->item);
    // A status of -1 stands for a missing series record, which is created here before the item
    // level is read and written.
    if (read == -1)
        read = SetFormat(part, w->series, 0, &w->item, sizeof w->item);
    if (OSErr err = Positive(read))
        return err;
    if (OSErr err = Positive(GetFormat(part, w->series, w->category, &w->item, sizeof w->item)))
        return err;
    w->item.text.numberFormat = format;
    // SetXFormat takes its target from an element, so a temporary one carries the part, series,
    // category and text attributes; it does not enter the element list.
    ElementRec scratch{};
    scratch.type = kDrawingTypeLabel;
    scratch.flags = kElemFlagText;
    scratch.partId = part;
    scratch.series = w->series;
    scratch.category = w->category;
    scratch.attr.text = w->item.text;
    return Positive(SetXFormat(&scratch, kAdjustedFormatMask, 1));
}

OSErr InitAnL3(SpiderBuildRec* state, SpiderLabelWorkRec* w)
{
    state->category = w->category;
    // The axis is set up again for each category, because the end value, the number format and the
    // value reader all go by the axis of the current spoke.
    if (OSErr err = InitSpiderAxis(state))
        return err;
    const int16_t kind = w->kind;
    if ((kind <= 2 || kind == 6) && w->found == 0)
        if (OSErr err = AdjSpiderNumFormatByData(state, w))
            return err;
    // Read only after the format adjustment, so that the record picks up a number format which
    // that step has just stored.
    w->item = ShowValuesRec{};
    return Positive(GetFormat(int16_t(-w->partId), w->series, w->category, &w->item, sizeof w->item));
}

// End values, names and values are drawn at each category, but the group kinds only where a group
// starts. A match also sets w->group, which the drawing steps below use as an index without
// checking it.
bool IsL3On(SpiderLabelWorkRec* w)
{
    if (w->kind <= 1 || w->kind == 6)
        return true;
    for (size_t g = 0; g < w->groups.size(); ++g)
        if (w->groups[g].firstCategory == w->category) {
            w->group = int16_t(g);
            return true;
        }
    return false;
}

OSErr FillTextBuffer(SpiderBuildRec* state, SpiderLabelWorkRec* w)
{
    // Cells that cannot be read leave the text empty and still report success, so the label
    // element is created all the same.
    w->text[0] = 0;
    switch (w->kind) {
    case 0: {
        double v = state->axis.omega.value;
        Pow10ByAxis(&v, &state->axis);
        int16_t format = w->item.text.numberFormat;
        if ((state->axis.flags & kAxisFlagTime) && !(format & 0x8000))
            format = int16_t(0x8000);
        NewFormatANumber(&v, w->text, CellFormat(format), FormatExtra(w->item.text.formatLocale), nullptr);
        return 0;
    }
    case 1: {
        CellValueRec cell{};
        // Besides writing the name, this call adds an entry to w->groups when the text carries a
        // group prefix. It is the only place where the builder's groups come from.
        if (CategoryText(w, w->category, &cell, true) == 0)
            CatLabelInBuff(w->separator, w->text, 0, &cell, &w->groups, w->category);
        return 0;
    }
    case 2: {
        CellValueRec cell{};
        if (CategoryText(w, w->category, &cell, false) == 0)
            GroupLabelInBuff(w->separator, w->text, cell.text);
        return 0;
    }
    case 6: {
        // InitAnL3 has already set the axis for this category; it is set again here so that the
        // reader below works with the current spoke's axis.
        state->category = w->category;
        if (OSErr err = InitSpiderAxis(state))
            return err;
        if (InitGetValue(&w->values, kDataKindValues, w->series, &state->axis) != 0)
            return 0;
        if (GetValue(&w->values, w->category, &w->valueCell) != 0)
            return 0;
        const double value = w->valueCell.n.number;
        char text[kShowValueTextSize] = {};
        MakeShowValueString(&value, &value, text, &w->item, &w->label, w->category, w->series, &value);
        text[kShowValueTextSize - 1] = 0;
        std::memcpy(w->text, text, sizeof w->text);
        return 0;
    }
    default: return 0;
    }
}

// Creates the label and measures it. The text attributes go in before AddChartLabel, since the
// size read back from defRect afterwards depends on them.
OSErr InitSpiderLabelElement(SpiderLabelWorkRec* w)
{
    w->element = NewChartElement(kDrawingTypeLabel);
    if (w->element < 0)
        return kChartErrNoMemory;
    const TextElement attributes = w->item.text;
    SetTickLabelTextInfo(w->element, &attributes, attributes.alignment);
    if (OSErr err = AddChartLabel(theEHH, w->text, w->element, theFirstTime))
        return err;
    theFirstTime = 0;
    const ElementRec* e = ElementAt(theEHH, w->element);
    w->labelHeight = SatLarge(int64_t(e->defRect.bottom) - e->defRect.top);
    w->labelWidth = SatLarge(int64_t(e->defRect.right) - e->defRect.left);
    if (w->kind == 2 && w->group >= 0)
        w->groups[size_t(w->group)].labelElement = w->element;
    return 0;
}

// Moves an axis-end point out radially from the inner square to the enlarged square.
void MoveOutToBigSquare(const SpiderLabelWorkRec* w, LargePointRec* p)
{
    // The first two steps scale the distance from the centre inside the square; the last returns
    // to frame coordinates and can leave the frame. With a frame 400 by 200 points and the square
    // enlarged from a half side of 100 to 120, a point 200 points right of the centre goes to 100,
    // then 120, then 240.
    MapLPoint(p, &theChart.plotFrame, &w->innerSquare);
    MapLPoint(p, &w->innerSquare, &w->bigSquare);
    MapLPoint(p, &w->innerSquare, &theChart.plotFrame);
}

// Finds the point a label hangs on: kind 0 at the axis end, kinds 1 and 2 on the enlarged ring,
// kind 6 at the data value itself.
void DoOffCircle(SpiderBuildRec* state, SpiderLabelWorkRec* w)
{
    switch (w->kind) {
    case 0:
        w->angle = SpiderAngle(state, w->category);
        PolarToLCS(state, state->axis.omega.value, w->angle, &w->anchor);
        break;
    case 1:
        w->angle = SpiderAngle(state, w->category);
        PolarToLCS(state, state->axis.omega.value, w->angle, &w->anchor);
        MoveOutToBigSquare(w, &w->anchor);
        break;
    case 2: {
        const SpiderGroupRec& group = w->groups[size_t(w->group)];
        // The mean of the first and last zero-based index, times the angle per category; the
        // factor 2 cancels against the halving. A group of categories 4 to 6 out of 6 gives pi *
        // (3 + 5) / 6, or 240 degrees, the spoke of category 5.
        w->angle = Sign(state) * kPi * ((group.firstCategory - 1) + GroupEnd(w, size_t(w->group))) / Count();
        PolarToLCS(state, state->axis.omega.value, w->angle, &w->anchor);
        MoveOutToBigSquare(w, &w->anchor);
        break;
    }
    default:
        w->angle = SpiderAngle(state, w->category);
        PolarToLCS(state, w->valueCell.n.number, w->angle, &w->anchor);
        break;
    }
}

OSErr DoNonRadRot(SpiderBuildRec* state, SpiderLabelWorkRec* w)
{
    LargePointRec percent{}, fixed{};
    // The direction from the centre to the anchor, with the vertical part negated so that up is
    // positive.
    const LargePointRec to{SatLarge(int64_t(w->anchor.h) - state->centre.h),
                           SatLarge(int64_t(state->centre.v) - w->anchor.v)};
    if (OSErr err = GetLabelShifts(LargePointRec{0, 0}, to, ValueEdgeToDirection(w->edge), &percent, &fixed))
        return err;
    LargePointRec point = w->anchor;
    // The gap is added along the radius, so the label keeps the same distance from its anchor in
    // each direction.
    RadIncrLPoint(&point, &theChart.plotFrame, state->options.labelGap);
    const int16_t orientation = w->label.rotation;
    // Orientation 1 is plain horizontal text, which only needs shifting; the others also go
    // through the rotation.
    if (orientation == 1) {
        ShiftAFlatLabel(w->element, fixed, percent, point);
        return 0;
    }
    return RotateAFlatLabel(w->element, orientation, fixed, percent, point);
}

// Places a label along its spoke. BuildProjectedLabels gets a short base line that ends at the
// anchor and points outward.
OSErr DoRadRot(SpiderBuildRec* state, SpiderLabelWorkRec* w)
{
    LargePointRec q = w->anchor;
    RadIncrLPoint(&q, &theChart.plotFrame, state->options.labelGap);
    const int64_t a = (int64_t(q.h) - state->centre.h) >> 8;
    const int64_t b = (int64_t(q.v) - state->centre.v) >> 8;
    // Here a and b are whole points used as 1/256 point units, so p lies 1/256 of the way back
    // toward the centre. The length is in the same unit: a = 300 and b = 400 give 500, just under
    // 2 points.
    const LargePointRec p{SatLarge(q.v - b), SatLarge(q.h - a)};
    const int32_t length = SatLarge(WideSqrt(Square(a) + Square(b)));
    int16_t angle = 0;
    if (w->kind == 2)
        angle = ((a > 0 && b > 0) || (a < 0 && b < 0) || (a < 0 && b == 0)) ? 270 : 90;
    BuildProjectedLabels(w->element, p, q, length, angle);
    ElementRec* e = ElementAt(theEHH, w->element);
    e->flags |= 0x20 | 0x40 | 0x400;
    e->flags &= ~uint32_t(0x2);
    return 0;
}

void SavePtMaxRadSq(SpiderBuildRec* state, SpiderLabelWorkRec* w)
{
    // Kinds 3 to 6 leave the radius at 0, as no later ring is built from them.
    if (w->kind > 2)
        return;
    LargeRectRec r = ElementAt(theEHH, w->element)->bounds;
    MapLRect(&r, &theChart.plotFrame, &w->innerSquare);
    auto distanceSq = [&](int32_t v, int32_t h) {
        // Dividing by 256 before squaring turns the distance into whole points and keeps the sum
        // well within 64 bits.
        return Square((int64_t(h) - state->centre.h) / 256) + Square((int64_t(v) - state->centre.v) / 256);
    };
    if (w->kind == 2) {
        // The centre counts, not the corners, because the arc is meant to run through the middle
        // of the group names rather than outside them.
        const LargePointRec c = RectCentre(r);
        w->maxRadiusSq = std::max(w->maxRadiusSq, distanceSq(c.v, c.h));
        return;
    }
    // The farthest corner decides, so the next ring clears the whole label. A corner 90 points
    // across and 120 down gives 22500, a radius of 150 points.
    for (int32_t v : {r.top, r.bottom})
        for (int32_t h : {r.left, r.right})
            w->maxRadiusSq = std::max(w->maxRadiusSq, distanceSq(v, h));
}

OSErr CalcSpiderLabelTextRect(SpiderBuildRec* state, SpiderLabelWorkRec* w)
{
    DoOffCircle(state, w);
    // Must follow DoOffCircle, which sets the anchor; DoNonRadRot and SetShowValue both take the
    // chosen edge.
    w->edge = SetPieValueEdge(w->anchor, state->centre, w->halfHeight, w->halfWidth);
    const LargeRectRec reference{w->anchor.v, w->anchor.h, w->anchor.v, w->anchor.h};
    if (w->kind == 6) {
        // Position 3 holds only for this call. w->label is shared by all value labels of the run,
        // so the old position is put back before an error is returned as well.
        const uint8_t kept = w->label.position;
        w->label.position = 3;
        const OSErr err = SetShowValue(w->element, &reference, w->edge, &w->label);
        w->label.position = kept;
        if (err)
            return err;
    } else if (OSErr err = w->label.rotation == 5 ? DoRadRot(state, w) : DoNonRadRot(state, w)) {
        return err;
    }
    SavePtMaxRadSq(state, w);
    return 0;
}

void DoSpiderElement(const SpiderLabelWorkRec* w, int16_t index)
{
    SetChartInfo(index, int16_t(-w->partId), w->series, w->category);
}

OSErr DoSpiderLabel(SpiderBuildRec* state, SpiderLabelWorkRec* w)
{
    if (OSErr err = FillTextBuffer(state, w))
        return err;
    if (OSErr err = InitSpiderLabelElement(w))
        return err;
    if (OSErr err = CalcSpiderLabelTextRect(state, w))
        return err;
    DoSpiderElement(w, w->element);
    return 0;
}

// Puts a group graphic directly after the anchor element, below the group labels.
void BehindLabels(const SpiderLabelWorkRec* w, int16_t index)
{
    if (w->anchorElement < 0 || w->anchorElement == index)
        return;
    RemoveElement(theEHH, index);
    InsertAfter(theEHH, index, w->anchorElement);
}

// For kinds 3 to 5 the item buffer holds a graphic record rather than a label record, so its
// leading bytes are copied out as one.
GraphicElement ItemGraphic(const SpiderLabelWorkRec* w)
{
    GraphicElement graphic{};
    std::memcpy(&graphic, &w->item, sizeof graphic);
    return graphic;
}

// Draws a short line that ends in an arrow head at the start of group k. Flag 1 puts the tail on
// the side of growing angle, any other flag on the opposite side.
OSErr DoHead(SpiderBuildRec* state, SpiderLabelWorkRec* w, size_t k, int16_t flag)
{
    const SpiderGroupRec& group = w->groups[k];
    const LargePointRec p = group.arcStart;
    // The derivative of the ellipse gives its tangent: cosine times the horizontal radius and sine
    // times the vertical one. At the top, with a radius of 100 points and a size of 8, th is 100
    // and tv is 0, so the tail lies 8 points to the right for flag 1.
    const int64_t tv = int64_t((w->arcV >> 8) * group.sinStart);
    const int64_t th = int64_t((w->arcH >> 8) * group.cosStart);
    const int64_t l = WideSqrt(Square(th) + Square(tv));
    const GraphicElement graphic = ItemGraphic(w);
    const int64_t m = graphic.secondShapeSize;
    // A tangent of length 0 yields a line of length 0 instead of a division by zero.
    const int64_t ev = l != 0 ? (tv * m / l) * 256 : 0;
    const int64_t eh = l != 0 ? (th * m / l) * 256 : 0;
    const int64_t sign = flag == 1 ? 1 : -1;
    const int16_t index = NewChartElement(kDrawingTypeLineArrow);
    if (index < 0)
        return kChartErrNoMemory;
    ElementRec* e = ElementAt(theEHH, index);
    e->defRect = LargeRectRec{SatLarge(p.v + sign * ev), SatLarge(p.h + sign * eh), p.v, p.h};
    e->attr.graphic = graphic;
    e->flags |= kElemFlagArrowAtEnd;
    SetLineBounds(theEHH, index);
    DoSpiderElement(w, index);
    BehindLabels(w, index);
    (void)state;
    return 0;
}

OSErr DoSpiderGraphic(SpiderBuildRec* state, SpiderLabelWorkRec* w)
{
    const size_t g = size_t(w->group);
    const SpiderGroupRec& group = w->groups[g];
    if (w->kind == 5) {
        // One head at the group's own start and one at the start of the next group, wrapping from
        // the last to the first. Over all groups, each boundary thus gets two heads that face each
        // other.
        if (OSErr err = DoHead(state, w, g, 0))
            return err;
        return DoHead(state, w, g + 1 < w->groups.size() ? g + 1 : 0, 1);
    }
    int16_t index = -1;
    if (w->kind == 3) {
        index = NewChartElement(kDrawingTypeArc);
        if (index < 0)
            return kChartErrNoMemory;
        ElementRec* e = ElementAt(theEHH, index);
        e->origin = state->centre;
        e->typeData[kArcHRadius] = w->arcH;
        e->typeData[kArcVRadius] = w->arcV;
        e->typeData[kArcStartAngle] = group.startAngle;
        e->typeData[kArcEndAngle] = group.endAngle;
        e->attr.graphic = ItemGraphic(w);
        e->attr.graphic.fillPattern = 1;
        e->flags = kElemFlagArcNoStartSide | kElemFlagArcNoEndSide;
        SetArcBounds(theEHH, index);
    } else {
        const LargePointRec p = group.arcStart;
        // The tick lies along the radius and extends equally to both sides of the ring. With dx =
        // 60, dy = 80 and a half length of 10 points, the ends are 6 points across and 8 down from
        // the boundary point, in both directions.
        const int64_t dx = (int64_t(p.h) - state->centre.h) >> 8, dy = (int64_t(p.v) - state->centre.v) >> 8;
        const int64_t r = WideSqrt(Square(dx) + Square(dy));
        const int64_t half = state->options.groupTickHalfLength >> 8;
        const int64_t ex = r != 0 ? (dx * half / r) * 256 : 0;
        const int64_t ey = r != 0 ? (dy * half / r) * 256 : 0;
        index = NewChartElement(kDrawingTypeLine);
        if (index < 0)
            return kChartErrNoMemory;
        ElementRec* e = ElementAt(theEHH, index);
        e->defRect = LargeRectRec{SatLarge(p.v + ey), SatLarge(p.h + ex), SatLarge(p.v - ey), SatLarge(p.h - ex)};
        e->attr.graphic = ItemGraphic(w);
        SetLineBounds(theEHH, index);
    }
    DoSpiderElement(w, index);
    BehindLabels(w, index);
    return 0;
}

OSErr DoL3(SpiderBuildRec* state, SpiderLabelWorkRec* w)
{
    return w->kind >= 3 && w->kind <= 5 ? DoSpiderGraphic(state, w) : DoSpiderLabel(state, w);
}

// Moves every label by the offsets a user's dragging stored in its item record.
OSErr ApplyAlldHdV()
{
    for (int16_t i = (*theEHH)->first; i >= 0; i = ElementAt(theEHH, i)->next) {
        const ElementRec* e = ElementAt(theEHH, i);
        const int16_t part = e->partId;
        if (part != -kSpiderPartMaxLabels && part != -kSpiderPartCategoryLabels &&
            part != -kSpiderPartGroupLabels && part != -kSpiderPartValueLabels)
            continue;
        // A positive status skips just this label; the pass goes on with the next one.
        ShowValuesRec item{};
        if (GetFormat(part, e->series, e->category, &item, sizeof item) > 0)
            continue;
        const int32_t dh = item.hOffset, dv = item.vOffset;
        OffsetElement(i, dh, dv);
    }
    return 0;
}

// Drives the nesting of kind, series and category. The first positive status, or a nonzero result
// from Stop, ends the run at once, and elements created up to then stay in the list.
OSErr RunKinds(SpiderBuildRec* state, SpiderLabelWorkRec* w)
{
    for (int16_t kind = 0; kind < kKinds; ++kind) {
        w->kind = kind;
        // Comes before the IsL1On test on purpose: a kind that is switched off still has to pass
        // the radii on.
        if (OSErr err = InitByElem(state, w))
            return err;
        if (!IsL1On(state, w))
            continue;
        for (w->series = w->firstSeries; w->series <= w->lastSeries; ++w->series) {
            if (OSErr err = InitAnL2(w))
                return err;
            if (!IsL2On(state, w))
                continue;
            for (w->category = w->firstCategory; w->category <= w->lastCategory; ++w->category) {
                if (int16_t stop = Stop())
                    return stop;
                if (OSErr err = InitAnL3(state, w))
                    return err;
                if (IsL3On(w))
                    if (OSErr err = DoL3(state, w))
                        return err;
            }
        }
    }
    return ApplyAlldHdV();
}

// The category word and the separator as C strings.
void ReadSeparator(char* out)
{
    unsigned char p[256] = {};
    QVGetIndString(p, kSeparatorList, 1);
    // The list returns a string with its length in the first byte. That is at most 255, so out
    // needs 256 bytes including the closing zero.
    std::memcpy(out, p + 1, p[0]);
    out[p[0]] = 0;
}

// Names of categories |single| (0: all) into a new handle: null with *count 0 on failure.
Handle SpiderCatHandler(int16_t* count, int16_t single)
{
    // Builds the names one after another, each ended by a zero byte, in a growing buffer. On
    // success EndFillHandle turns the buffer into the result; on failure it is destroyed.
    FillHandleRec buffer{};
    if (!InitFillHandle(&buffer, 8)) {
        *count = 0;
        return nullptr;
    }
    unsigned char p[256] = {};
    QVGetIndString(p, kChartTextList, kCategoryWordIndex);
    const std::string word(reinterpret_cast<const char*>(p + 1), p[0]);
    char separator[256] = {};
    ReadSeparator(separator);
    CategoryCursorRec cursor{};
    const bool reader = InitGetCategory(&cursor, kDataKindCategories, 0) == 0;
    const int16_t first = single > 0 ? single : 1;
    const int16_t last = single > 0 ? single : theNumCategories;
    OSErr err = 0;
    for (int16_t i = first; i <= last && err == 0; ++i) {
        CellValueRec cell{};
        const bool read = reader && GetCategory(&cursor, i, &cell) == 0 && cell.flags != 0;
        if (read && (cell.flags & kCellNumber))
            FormatNumber(&cell);
        cell.text[255] = 0;
        // A category without usable text or number, or one that cannot be read, gets the category
        // word, a space and its index, so the third one ends in 3.
        if (!read || !(cell.flags & (kCellText | kCellNumber))) {
            err = TackOnFormulaString(&buffer, word.c_str());
            if (err == 0)
                err = TackOnFormulaChar(&buffer, ' ');
            if (err == 0)
                err = TackOnFormulaValue(&buffer, i, 0, 0);
            if (err == 0)
                err = TackOnFormulaNull(&buffer);
        } else {
            char name[256] = {};
            // The group prefix is stripped here too, but with noGroup set and no list, so no group
            // is recorded.
            CatLabelInBuff(separator, name, 1, &cell, nullptr, i);
            err = TackOnFormulaString(&buffer, name);
            if (err == 0)
                err = TackOnFormulaNull(&buffer);
        }
    }
    if (err != 0) {
        DestroyFillHandle(&buffer);
        *count = 0;
        return nullptr;
    }
    *count = theNumCategories;
    Handle names = EndFillHandle(&buffer);
    if (!names)
        *count = 0;
    return names;
}

}  // namespace

// ---- Builder --------------------------------------------------------------------------------------------

OSErr BuildSpiderLabelsEtc(SpiderBuildRec* state)
{
    SpiderLabelWorkRec w;
    const LargeRectRec frame = theChart.plotFrame;
    w.halfHeight = int32_t((int64_t(frame.bottom) - frame.top) / 2);
    w.halfWidth = int32_t((int64_t(frame.right) - frame.left) / 2);
    w.innerSquare = InnerSquare();
    ReadSeparator(w.separator);
    return RunKinds(state, &w);
}

// ---- Texts ----------------------------------------------------------------------------------------------

int16_t StringsStartSame(const char* a, const char* b)
{
    if (*a == 0 && *b == 0)
        return 0;
    for (;; ++a, ++b) {
        if (*a == 0 || *b == 0)
            return 1;
        if (*a != *b)
            return 0;
    }
}

// Writes the part after the last separator to out, which must hold 256 bytes. With "/" as
// separator, "North/East/May" gives "May". A text without a separator is copied whole and starts
// no group, so in GroupEnd's reckoning its category belongs to the group before it.
void CatLabelInBuff(const char* separator, char* out, int16_t noGroup, const CellValueRec* cell,
                    std::vector<SpiderGroupRec>* groups, int16_t category)
{
    const char* text = cell->text;
    const size_t n = strnlen(text, 255);
    const size_t k = std::strlen(separator);
    if (k != 0) {
        for (size_t p = n; p-- > 0;) {
            if (!StringsStartSame(text + p, separator))
                continue;
            // A match near the end of the text may cover only the first part of the separator; the
            // limit keeps the copy from starting beyond the text.
            const size_t from = std::min(p + k, n);
            std::memcpy(out, text + from, n - from);
            out[n - from] = 0;
            // Each category whose text holds a separator starts a group, even if its prefix equals
            // the one before. The element index stays -1 until a label is made.
            if (!noGroup && groups) {
                SpiderGroupRec group{};
                group.prefixLength = int16_t(int32_t(p) + 1 - int32_t(k));
                group.firstCategory = category;
                group.labelElement = -1;
                groups->push_back(group);
            }
            return;
        }
    }
    std::memcpy(out, text, n);
    out[n] = 0;
}

// The counterpart of CatLabelInBuff: it keeps what stands before the first separator, so
// "North/East/May" gives "North" with "/" as separator. Without a match the whole text is copied.
void GroupLabelInBuff(const char* separator, char* out, const char* text)
{
    const size_t n = strnlen(text, 255);
    size_t i = n;
    if (*separator != 0)
        for (size_t p = 0; p < n; ++p)
            if (StringsStartSame(text + p, separator)) {
                i = p;
                break;
            }
    std::memcpy(out, text, i);
    out[i] = 0;
}

// ---- Geometry -------------------------------------------------------------------------------------------

int64_t WideSqrt(int64_t n)
{
    if (n <= 0)
        return 0;
    int64_t r = int64_t(std::sqrt(double(n)));
    while (r > 0 && r * r > n)
        --r;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    return r;
}

// Moves a point outward from the centre of rect by length. From 30 across and 40 down (distance
// 50), a length of 10 points gives a factor of 1.2 and thus 36 and 48. Offsets are cut to whole
// points first, and a point less than one point from the centre has no usable direction, so it is
// set to the centre.
void RadIncrLPoint(LargePointRec* point, const LargeRectRec* rect, int32_t length)
{
    const LargePointRec c = RectCentre(*rect);
    const int64_t dx = (int64_t(point->h) - c.h) / 256, dy = (int64_t(point->v) - c.v) / 256;
    const int64_t r = WideSqrt(Square(dx) + Square(dy));
    if (r == 0) {
        *point = c;
        return;
    }
    const double k = (double(r) + (length >> 8)) / double(r);
    point->h = SatLarge(c.h + int64_t(TruncLarge(k * double(dx) * 256)));
    point->v = SatLarge(c.v + int64_t(TruncLarge(k * double(dy) * 256)));
}

// Unlike RadIncrLPoint, this sets the distance from the centre instead of adding to it. The
// offsets are whole points but distance is in 1/256 point, so the result needs no further scaling:
// 30 and 40 with a distance of 100 points give 60 and 80.
void RadOffsetLPoint(LargePointRec* point, const LargeRectRec* rect, int32_t distance)
{
    const LargePointRec c = RectCentre(*rect);
    const int64_t dx = (int64_t(point->h) - c.h) / 256, dy = (int64_t(point->v) - c.v) / 256;
    const int64_t r = WideSqrt(Square(dx) + Square(dy));
    if (r == 0) {
        *point = c;
        return;
    }
    point->h = SatLarge(c.h + int64_t(TruncLarge(double(distance) / double(r) * double(dx))));
    point->v = SatLarge(c.v + int64_t(TruncLarge(double(distance) / double(r) * double(dy))));
}

void ShiftAFlatLabel(int16_t index, LargePointRec fixed, LargePointRec percent, LargePointRec point)
{
    ElementRec* e = ElementAt(theEHH, index);
    // Right and bottom serve as width and height, so the rectangle must still start at 0, 0 when
    // this is called. A percent.h of -50 moves a label 40 points wide 20 points to the left,
    // centring it on the point.
    const int64_t width = e->defRect.right, height = e->defRect.bottom;
    const int64_t descent = e->polyOffset;
    const int64_t dh = width * percent.h / 100 + fixed.h + point.h;
    const int64_t dv = (height - descent) * percent.v / 100 + fixed.v + point.v;
    OffsetLRect(&e->defRect, SatLarge(dh), SatLarge(dv));
    SetRectBounds(theEHH, index);
}

int16_t ValueEdgeToDirection(int16_t edge)
{
    switch (edge) {
    case 0: return kDirectionUp;
    case 1: return kDirectionLeft;
    case 2: return kDirectionDown;
    case 3: return kDirectionRight;
    default: return 0;
    }
}

int16_t Rotation2Dto3D(int16_t orientation)
{
    return orientation >= 1 && orientation <= 5 ? orientation : 0;
}

// Tells which side of the frame the anchor faces: 0 top, 1 left, 2 bottom, 3 right. The frame's
// diagonals are the borders between them, and ties go to left or right; an anchor at the centre
// gives 1.
int16_t SetPieValueEdge(LargePointRec anchor, LargePointRec centre, int32_t halfHeight, int32_t halfWidth)
{
    // Multiplying crosswise by the half sides compares the slopes without dividing. In a frame of
    // 400 by 200 points, an anchor 100 right and 60 up gives 10000 against 12000 and so faces the
    // top, although it lies farther to the right than up.
    const int64_t x = (int64_t(anchor.h - int64_t(centre.h)) >> 8) * (halfHeight >> 8);
    const int64_t y = (int64_t(anchor.v - int64_t(centre.v)) >> 8) * (halfWidth >> 8);
    if (x > 0 && y > 0)
        return x < y ? 2 : 3;
    if (x > 0)
        return x < -y ? 0 : 3;
    if (y > 0)
        return -x < y ? 2 : 1;
    return -x < -y ? 0 : 1;
}

// ---- Category names -------------------------------------------------------------------------------------

Handle SpiderCats(int16_t* count)
{
    return SpiderCatHandler(count, 0);
}

Handle SpiderCat(int16_t category)
{
    int16_t count = 0;
    // Must be rejected here, because SpiderCatHandler takes 0 or less to mean all categories.
    if (category < 1)
        return nullptr;
    return SpiderCatHandler(&count, category);
}
