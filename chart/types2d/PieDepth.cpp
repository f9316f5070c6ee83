// PieDepth.cpp - the thickness of pies with depth, and the angle routines pie slices and arcs share.
//
// The depth is a fixed offset of the bottom face against the top face (part 71). Seen along that offset the
// pie has a near side (the near angle, towards the viewer) and a far side (near angle + half a turn, the
// back). The slices are first put in painting order: from the back slice towards the front on either side,
// so nearer slices cover farther ones. Then every slice gets the visible strip of its curved side (its
// skirt) and the flat faces at its radial edges that face the viewer (its cut faces); all of them lie
// behind every element that existed before, the faces behind the skirts, the faces sorted so the one
// nearest the front is painted last.
//
// Two temporary elements of part 322 anchor the relinking: one while the slices are ordered, one while the
// depth elements are added. Each is freed again on every path, success or failure.
//
// The edge list holds one entry per cut face made: which slice and ring it belongs to, its element, its
// edge angle and its poly-list item. Faces of equal slice numbers on different rings (stacked pies) keep
// entries of their own.
#include "chart/types2d/PieDepth.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/types2d/PieSlices.h"
#include "drawing/core/PolyList.h"
#include "drawing/elements/ArcClass.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr int64_t kTurn = 92160;
constexpr int32_t kHalfTurn = 46080;
constexpr int32_t kQuarter = 23040;
constexpr int32_t kSkirtStep = 512;   // 2 degrees between the points of a skirt outline

// One cut face: the slice and ring it belongs to, its element, its edge angle (1/256 degree, later the
// sort angle) and its poly-list item.
struct PieEdgeEntry {
    int16_t slice;
    int16_t ring;
    int16_t element;
    int32_t angle;
    int32_t polyItem;
};
using PieEdgeList = std::vector<PieEdgeEntry>;

struct PieDepthRec {
    DepthRec depth;                 // bottom face offset: vertical, horizontal
    int16_t secondChainEnd;         // slice element indexes, -1 none
    int16_t secondChainStop;
    int16_t backSlice;              // the slice holding nearAngle + half a turn
    int16_t firstChainEnd;
    int16_t found;                  // 1 once a slice was met
    int32_t nearAngle;              // towards the viewer
    int32_t nearAngleOpposite;      // nearAngle + half a turn
    int16_t firstIndex;             // display list ends when the slices are ordered
    int16_t lastIndex;
    int16_t sliceCount;             // CountFatSlices
    int32_t tangentAngle;           // where the ellipse's tangent runs along the depth offset
    int32_t tangentAngleOpposite;
    LargePointRec tangentPoint;
    LargePointRec oppositeTangentPoint;
    LargeRectRec frame;
    int16_t series;                 // second key of the depth parts
    int32_t frontAngle;             // in (-46080, 46080], counter-clockwise from three o'clock
    int16_t reserved;
    PieEdgeList* edges;
    int32_t faceStartAngle;
    int32_t faceEndAngle;
};

int32_t Trunc(double value)
{
    return TruncLarge(value);
}

// An arc of a slice (the multi-polygons of a packed pie have no sides of their own).
bool IsSlice(const ElementRec* e)
{
    return std::abs(e->partId) == kPartPieTopFace33 && e->type == kDrawingTypeArc;
}

bool ValidIndex(int16_t index)
{
    return index >= 0 && index < (*theEHH)->capacity;
}

// A temporary element of part 322 (never drawn), last in the display list: its index, or -1.
int16_t NewPlaceholder()
{
    const int16_t index = NewChartElement(kDrawingTypeRect);
    if (index < 0)
        return -1;
    ElementAt(theEHH, index)->flags |= kElemFlagHidden;
    SetChartInfo(index, kPartNoRecord322, 0, 0);
    return index;
}

void FreePlaceholder(int16_t* index)
{
    if (*index >= 0)
        DeleteAnElement(theEHH, *index);
    *index = -1;
}

void Relink(int16_t index, int16_t after)
{
    RemoveElement(theEHH, index);
    InsertAfter(theEHH, index, after);
}

void InitPieDepth(PieDepthRec* d)
{
    const LargeRectRec& f = theChart.plotFrame;
    const double hr = double((int64_t(f.right) - f.left) / 2), vr = double((int64_t(f.bottom) - f.top) / 2);
    const double dv = d->depth.v, dh = d->depth.h;
    d->nearAngle = Trunc(std::atan2(dh * vr, -dv * hr) * kAngleUnitsPerRadian);
    d->nearAngleOpposite = SatLarge(int64_t(d->nearAngle) + kHalfTurn);
    d->tangentAngle = Trunc(std::atan2(dv * hr, dh * vr) * kAngleUnitsPerRadian);
    d->tangentAngleOpposite = SatLarge(int64_t(d->tangentAngle) + kHalfTurn);
    int32_t front = Trunc(std::atan2(dv * hr, -dh * vr) * kAngleUnitsPerRadian) + kHalfTurn;
    if (front > kHalfTurn)
        front -= int32_t(kTurn);
    if (front <= -kHalfTurn)
        front += int32_t(kTurn);
    d->frontAngle = front;
    const double t = d->tangentAngleOpposite / kAngleUnitsPerRadian;
    const int64_t sumH = int64_t(f.left) + f.right, sumV = int64_t(f.top) + f.bottom;
    d->oppositeTangentPoint.h = Trunc(std::sin(t) * hr + double(sumH / 2));
    d->oppositeTangentPoint.v = Trunc(-std::cos(t) * vr + double(sumV / 2));
    d->tangentPoint.h = SatLarge(sumH - d->oppositeTangentPoint.h);
    d->tangentPoint.v = SatLarge(sumV - d->oppositeTangentPoint.v);
    d->frame = f;
    d->reserved = 0;
}

// ---- Slice order -------------------------------------------------------------------------------------

// The element after |index| in the display list as it was when the slices were indexed, wrapping from its
// last element to its first.
int16_t NextWrapped(const PieDepthRec* d, int16_t index)
{
    return index == d->lastIndex ? d->firstIndex : ElementAt(theEHH, index)->next;
}

int16_t PreviousWrapped(const PieDepthRec* d, int16_t index)
{
    return index == d->firstIndex ? d->lastIndex : ElementAt(theEHH, index)->previous;
}

// Finds the back slice and the ends of the two chains that run from it towards the front. A slice whose
// end lies past a turn is brought back by one turn first.
void IndexPie(PieDepthRec* d)
{
    d->firstIndex = (*theEHH)->first;
    d->lastIndex = (*theEHH)->last;
    d->found = 0;
    d->secondChainEnd = d->secondChainStop = d->backSlice = d->firstChainEnd = -1;
    int16_t previous = -1;
    // A sound list comes back to its back slice within two rounds; a bound ends any other walk.
    const int32_t bound = 2 * int32_t((*theEHH)->capacity) + 2;
    int16_t i = d->firstIndex;
    for (int32_t steps = 0; steps < bound && ValidIndex(i); ++steps, i = NextWrapped(d, i)) {
        if (d->found && d->backSlice >= 0 && i == d->backSlice && previous >= 0)
            break;
        ElementRec* e = ElementAt(theEHH, i);
        if (!IsSlice(e))
            continue;
        d->found = 1;
        if (e->typeData[kArcEndAngle] > 92159) {
            e->typeData[kArcStartAngle] = SatLarge(int64_t(e->typeData[kArcStartAngle]) - kTurn);
            e->typeData[kArcEndAngle] = SatLarge(int64_t(e->typeData[kArcEndAngle]) - kTurn);
            SetArcBounds(theEHH, i);
            e = ElementAt(theEHH, i);
        }
        const int32_t start = e->typeData[kArcStartAngle], end = e->typeData[kArcEndAngle];
        if (d->backSlice < 0 && (d->nearAngleOpposite == start || IsCWBetween(start, d->nearAngleOpposite, end))) {
            d->backSlice = i;
        } else if (d->secondChainStop < 0 && IsCWBetween(d->nearAngle, end, d->nearAngleOpposite)
                   && end != d->nearAngle) {
            d->firstChainEnd = previous;
            d->secondChainStop = i;
        }
        previous = i;
    }
    if (d->secondChainStop < 0)
        d->firstChainEnd = previous;
    else
        d->secondChainEnd = previous;
}

// Relinks the slices of one chain, each after the one relinked before it, from |from| until |stop| has
// been relinked, walking forward or backward through the display list. The last relinked element.
int16_t RelinkChain(const PieDepthRec* d, int16_t from, int16_t stop, bool forward, int16_t after)
{
    const int32_t bound = 2 * int32_t((*theEHH)->capacity) + 2;
    int16_t i = from;
    for (int32_t steps = 0; steps < bound && ValidIndex(i); ++steps) {
        const int16_t following = forward ? NextWrapped(d, i) : PreviousWrapped(d, i);
        if (IsSlice(ElementAt(theEHH, i)) && i != after) {
            Relink(i, after);
            after = i;
        }
        if (i == stop)
            break;
        i = following;
    }
    return after;
}

OSErr SwapPie(PieDepthRec* d)
{
    if (d->backSlice < 0)
        return noErr;   // no slice holds the back: the order stays
    bool clockwiseFirst = true;
    if (d->firstChainEnd >= 0)
        clockwiseFirst = !IsCWBetween(d->nearAngle, ElementAt(theEHH, d->firstChainEnd)->typeData[kArcEndAngle],
                                      d->nearAngleOpposite);
    int16_t anchor = NewPlaceholder();
    if (anchor < 0)
        return kChartErrNoMemory;
    int16_t after = anchor;
    for (int pass = 0; pass < 2; ++pass) {
        if ((pass == 0) == clockwiseFirst) {
            if (d->firstChainEnd >= 0)
                after = RelinkChain(d, d->backSlice, d->firstChainEnd, true, after);
        } else if (d->secondChainStop >= 0 && d->secondChainEnd >= 0) {
            after = RelinkChain(d, d->secondChainEnd, d->secondChainStop, false, after);
        }
    }
    FreePlaceholder(&anchor);
    return noErr;
}

OSErr OrderSlices(PieDepthRec* d)
{
    d->sliceCount = CountFatSlices();
    if (d->sliceCount <= 1)
        return noErr;
    IndexPie(d);
    return SwapPie(d);
}

// ---- Skirts and cut faces ----------------------------------------------------------------------------

// ClipSkirtAngle works counter-clockwise from three o'clock: the visible side spans a half turn about the
// front angle.
void ClipSkirtAngle(int32_t front, int64_t* start, int64_t* end)
{
    int64_t lo = int64_t(front) - kQuarter, hi = int64_t(front) + kQuarter;
    const int64_t s = kQuarter - *start, e = kQuarter - *end;
    if (s >= lo && s <= hi && e >= lo && e <= hi)
        return;
    if (s < lo && e < lo)
        lo = int64_t(front) - 115200;
    else if (s > hi && e > hi)
        lo = int64_t(front) + 69120;
    const int64_t oldLo = lo;
    hi = lo + kHalfTurn;
    if (s < e) {
        hi = std::min(hi, e);
        lo = std::max(lo, s);
    } else {
        lo = std::min(s, hi);
        hi = std::max(oldLo, e);
    }
    *start = kQuarter - lo;
    *end = kQuarter - hi;
}

OSErr AddPoint(LargePointRec p)
{
    return AddPolyListItem(p.v, p.h) < 0 ? OSErr(kChartErrNoMemory) : OSErr(noErr);
}

LargePointRec Offset(LargePointRec p, const DepthRec& depth)
{
    return {SatLarge(int64_t(p.v) + depth.v), SatLarge(int64_t(p.h) + depth.h)};
}

// The slice's own record (part -33) as the attributes of a defaulted depth part.
OSErr SliceRecord(const ElementRec& slice, PieTopFaceRec* face)
{
    OSErr status = GetFormat(int16_t(-kPartPieTopFace33), slice.series, slice.category, face, sizeof *face);
    return status > 0 ? status : OSErr(noErr);
}

// A polygon element of the item just closed, after the anchor, which it becomes.
OSErr AddDepthElement(const GraphicElement& graphic, int32_t item, int16_t partId, int16_t slice, int16_t series,
                      int16_t* anchor, int16_t* made)
{
    const int16_t index = NewChartElement(kDrawingTypeCPoly);
    if (index < 0)
        return kChartErrNoMemory;
    FinishPolyElement(index, item, graphic, partId, series);
    SetChartInfo(index, partId, slice, series);
    Relink(index, *anchor);
    *anchor = index;
    if (made)
        *made = index;
    return noErr;
}

OSErr BuildSkirtSection(PieDepthRec* d, ElementRec* slice, int16_t* anchor)
{
    const int32_t start = slice->typeData[kArcStartAngle], end = slice->typeData[kArcEndAngle];
    if (int64_t(end) - start < kHalfTurn && IsCWBetween(d->tangentAngleOpposite, start, d->tangentAngle)
        && IsCWBetween(d->tangentAngleOpposite, end, d->tangentAngle))
        return noErr;   // the slice's side faces away
    const int32_t item = OpenPolyListItem();
    if (item < 0)
        return kChartErrNoMemory;
    int64_t s = start, e = end;
    ClipSkirtAngle(d->frontAngle, &s, &e);
    const int32_t cs = SatLarge(s), ce = SatLarge(e);
    OSErr status = noErr;
    for (int64_t a = cs; status == noErr && a < ce; a += kSkirtStep)
        status = AddPoint(ArcEndlcs(slice, int32_t(a)));
    if (status == noErr)
        status = AddPoint(ArcEndlcs(slice, ce));
    const LargePointRec centre = slice->origin;
    slice->origin = Offset(centre, d->depth);
    for (int64_t a = ce; status == noErr && a > cs; a -= kSkirtStep)
        status = AddPoint(ArcEndlcs(slice, int32_t(a)));
    if (status == noErr)
        status = AddPoint(ArcEndlcs(slice, cs));
    slice->origin = centre;
    if (status == noErr)
        status = AddPoint(ArcEndlcs(slice, cs));
    ClosePolyListItem();
    if (status != noErr)
        return status;

    PieSkirtRec skirt{};
    status = GetFormat(int16_t(-kPartPieSkirt), slice->series, d->series, &skirt, sizeof skirt);
    if (status > 0)
        return status;
    if (status == kChartDefaulted) {
        PieTopFaceRec face{};
        if ((status = SliceRecord(*slice, &face)) != noErr)
            return status;
        std::memcpy(&skirt, &face, sizeof skirt);
    }
    return AddDepthElement(skirt.graphic, item, int16_t(-kPartPieSkirt), slice->series, d->series, anchor, nullptr);
}

OSErr BuildSkirt(PieDepthRec* d, ElementRec* slice, int16_t* anchor)
{
    return BuildSkirtSection(d, slice, anchor);
}

// The closed outline edge point, edge point + depth, centre + depth, centre, edge point: 0 and its item.
OSErr BuildFacePoly(const PieDepthRec* d, const ElementRec* slice, int32_t angle, int32_t* item)
{
    *item = OpenPolyListItem();
    if (*item < 0)
        return kChartErrNoMemory;
    const LargePointRec edge = ArcEndlcs(slice, angle);
    const LargePointRec outline[5] = {edge, Offset(edge, d->depth), Offset(slice->origin, d->depth), slice->origin,
                                      edge};
    OSErr status = noErr;
    for (const LargePointRec& p : outline)
        if (status == noErr)
            status = AddPoint(p);
    ClosePolyListItem();
    return status;
}

OSErr BuildWallOrFace(PieDepthRec* d, const ElementRec* slice, int16_t* anchor)
{
    if (d->sliceCount == 1)
        return noErr;
    PieTopFaceRec face{};
    OSErr status = GetFormat(int16_t(-kPartPieTopFace35), slice->series, d->series, &face, sizeof face);
    if (status > 0)
        return status;
    if (status == kChartDefaulted && (status = SliceRecord(*slice, &face)) != noErr)
        return status;
    d->faceStartAngle = slice->typeData[kArcStartAngle];
    d->faceEndAngle = slice->typeData[kArcEndAngle];
    const bool startFace = IsCWBetween(d->nearAngle, d->faceStartAngle, d->nearAngleOpposite)
                           && !(slice->flags & kElemFlagArcNoStartSide);
    const bool endFace = IsCWBetween(d->nearAngleOpposite, d->faceEndAngle, d->nearAngle)
                         && !(slice->flags & kElemFlagArcNoEndSide);
    for (int side = 0; side < 2; ++side) {
        if (!(side == 0 ? startFace : endFace))
            continue;
        const int32_t angle = side == 0 ? d->faceStartAngle : d->faceEndAngle;
        int32_t item = -1;
        if ((status = BuildFacePoly(d, slice, angle, &item)) != noErr)
            return status;
        int16_t made = -1;
        if ((status = AddDepthElement(face.graphic, item, int16_t(-kPartPieTopFace35), slice->series, d->series,
                                      anchor, &made)) != noErr)
            return status;
        try {
            d->edges->push_back({slice->series, slice->category, made, angle, item});
        } catch (const std::bad_alloc&) {
            return kChartErrNoMemory;
        }
    }
    return noErr;
}

// ---- Face order --------------------------------------------------------------------------------------

// The edge angle as the face sorts it: counter-clockwise from three o'clock, within half a turn of the
// front angle.
int32_t CalcGlobalSliceAngle(const PieDepthRec* d, int32_t angle)
{
    int64_t a = (int64_t(kQuarter) - angle) % kTurn;
    if (a - d->frontAngle > kHalfTurn)
        a -= kTurn;
    else if (d->frontAngle - a > kHalfTurn)
        a += kTurn;
    return int32_t(a);
}

// Orders two faces by their distance from the front.
bool SkirtSort(const PieDepthRec* d, const PieEdgeEntry& a, const PieEdgeEntry& b)
{
    return std::llabs(int64_t(d->frontAngle) - a.angle) < std::llabs(int64_t(d->frontAngle) - b.angle);
}

// The faces of this build first in the display list, nearest the front first, so that the farthest ends up
// painted first; faces of other pies (a multi-pie builds its pies one by one) keep their places.
void SortPieSkirts(PieDepthRec* d)
{
    PieEdgeList& edges = *d->edges;
    for (PieEdgeEntry& entry : edges)
        entry.angle = CalcGlobalSliceAngle(d, entry.angle);
    std::stable_sort(edges.begin(), edges.end(),
                     [d](const PieEdgeEntry& a, const PieEdgeEntry& b) { return SkirtSort(d, a, b); });
    for (const PieEdgeEntry& entry : edges)
        if (ValidIndex(entry.element))
            Relink(entry.element, -1);
}

OSErr AddPieDepth(PieDepthRec* d)
{
    const int16_t first = (*theEHH)->first;
    int16_t anchor = NewPlaceholder();
    if (anchor < 0)
        return kChartErrNoMemory;
    const int16_t placeholder = anchor;
    Relink(placeholder, -1);
    OSErr status = noErr;
    const int32_t bound = int32_t((*theEHH)->capacity);
    int16_t i = first;
    for (int32_t steps = 0; status == noErr && i != -1 && ValidIndex(i) && steps < bound; ++steps) {
        ElementRec slice{};
        std::memcpy(&slice, ElementAt(theEHH, i), sizeof slice);
        i = slice.next;
        if (!IsSlice(&slice))
            continue;
        status = BuildSkirt(d, &slice, &anchor);
        if (status == noErr)
            status = BuildWallOrFace(d, &slice, &anchor);
    }
    if (status == noErr)
        SortPieSkirts(d);
    int16_t doomed = placeholder;
    FreePlaceholder(&doomed);
    return status;
}

}  // namespace

int16_t IsCWBetween(int32_t a, int32_t b, int32_t c)
{
    // Only the offsets from a matter: everything is moved by whole turns together. 64-bit offsets keep
    // angles a whole 32-bit range apart from overflowing.
    int64_t toC = int64_t(c) - a;
    if (toC < 0) {
        const int64_t turns = (-toC + kTurn - 1) / kTurn;
        toC += turns * kTurn;
        if (toC == 0)
            toC = kTurn;   // a whole number of turns below a: the whole circle
    }
    int64_t toB = (int64_t(b) - a) % kTurn;
    if (toB < 0)
        toB += kTurn;
    if (toB == 0 || toB == toC)
        return 1;
    if (toC == 0)
        return 0;
    return toB < toC ? 1 : 0;
}

bool IsBetween(int32_t a, int32_t b, int32_t c)
{
    return a <= b && b <= c;
}

LargePointRec ArcEndlcs(const ElementRec* arc, int32_t angle)
{
    const double a = angle / kAngleUnitsPerRadian;
    const double v = arc->origin.v - double(arc->typeData[kArcVRadius]) * std::cos(a);
    const double h = arc->origin.h + double(arc->typeData[kArcHRadius]) * std::sin(a);
    return {TruncLarge(v), TruncLarge(h)};
}

int16_t CountFatSlices()
{
    int16_t count = 0;
    ForEachLinked(theEHH, [&](int16_t i) {
        const ElementRec* e = ElementAt(theEHH, i);
        if (IsSlice(e) && e->typeData[kArcStartAngle] != e->typeData[kArcEndAngle])
            ++count;
    });
    return count;
}

int16_t BuildPieDepth(SliceBuildRec* build)
{
    if (!(theGeneral.flags & kGeneralFlagDepth))
        return noErr;
    PieDepthRec d{};
    d.series = build->firstSeries;
    OSErr status = GetFormat(kPartDepth, 0, 0, &d.depth, sizeof d.depth);
    if (status > 0)
        return status;
    if (d.depth.v == 0 && d.depth.h == 0)
        return noErr;
    InitPieDepth(&d);
    if ((status = OrderSlices(&d)) != noErr)
        return status;
    PieEdgeList edges;
    d.edges = &edges;
    return AddPieDepth(&d);
}
