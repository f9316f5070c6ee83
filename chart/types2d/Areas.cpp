// Areas.cpp - area series, their depth faces and exposed tops (see Areas.h).
//
// Clip cases of one outline step (old state, new state -> points):
//   0 inside->above: upper crossing, new point on the upper bound
//   1 inside->below: lower crossing, new point on the lower bound
//   2 above->inside: upper crossing, new point        3 below->inside: lower crossing, new point
//   4 above->below: upper crossing, lower crossing, new point on the lower bound
//   5 below->above: lower crossing, upper crossing, new point on the upper bound
//   6 above->above: new point on the upper bound      7 below->below: new point on the lower bound
//   8 inside->inside: the new point
#include "chart/types2d/Areas.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/Dirt.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ShowValues.h"
#include "chart/types2d/Boxes.h"
#include "chart/types2d/Overlay.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/core/PolyList.h"
#include "formula/Sorting.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t kAreaAxisDirt = 0x493fcd;      // axis flag bits that reshape areas
constexpr uint32_t kAreaGeneralDirt = 0x30cc21;   // general flag bits that reshape areas
constexpr int32_t kExposeBlocking = 72;

bool HasGeneralFlag(uint32_t bit)
{
    return (theGeneral.flags & bit) != 0;
}

bool IsLog(const AxisRec& axis)
{
    return (axis.flags & kAxisFlagLog) != 0;
}

// Each field is cleared once its handle is disposed, so a second call on the same record does
// nothing. InitOldNewSums, BuildBroakenAreas and BuildAreas can all reach it for one record.
void FreeSums(AreaBuildRec* r)
{
    if (r->oldSums) {
        DisposeHandle(r->oldSums);
        r->oldSums = Handle{};
    }
    if (r->newSums) {
        DisposeHandle(r->newSums);
        r->newSums = Handle{};
    }
}

// The sums handles hold theNumCategories doubles; reads outside them give the stack base.
double SumAt(Handle sums, int16_t category)
{
    // Categories count from 1 and each sum takes eight bytes, so category 3 has index 2, starts at
    // byte 16 and needs a handle of at least 24 bytes.
    const int32_t index = category - 1;
    if (!sums || index < 0 || int64_t(index + 1) * int64_t(sizeof(double)) > GetHandleSize(sums))
        return 0.0;
    double value;
    std::memcpy(&value, *sums + index * sizeof(double), sizeof value);
    return value;
}

// Writes under the same bounds as SumAt; a category outside the handle is dropped silently, so a
// later SumAt for it still gives 0.
void SetSumAt(Handle sums, int16_t category, double value)
{
    const int32_t index = category - 1;
    if (!sums || index < 0 || int64_t(index + 1) * int64_t(sizeof(double)) > GetHandleSize(sums))
        return;
    std::memcpy(*sums + index * sizeof(double), &value, sizeof value);
}

void CopySums(Handle from, Handle to)
{
    if (from && to)
        std::memcpy(*to, *from, size_t(std::min(GetHandleSize(from), GetHandleSize(to))));
}

// The value the first series rises from, in raw units: 0 under kGeneralFlagStackFromZero, else the value
// segment's start. On a logarithmic axis the sums are raw values, so the base is 10 to the power of the
// break start (zero has no logarithm, so stacking from zero also uses the break start there).
double StackBase(const AreaBuildRec* r)
{
    if (IsLog(r->valueAxis))
        return std::pow(10.0, r->valueAxis.breakStart.value);
    return HasGeneralFlag(kGeneralFlagStackFromZero) ? 0.0 : r->valueAxis.breakStart.value;
}

double ValueCoordinate(double h, double v, int16_t switched)
{
    return switched ? h : v;
}

int32_t ValueOf(const LargePointRec& p, int16_t switched)
{
    return switched ? p.h : p.v;
}

int32_t CategoryOf(const LargePointRec& p, int16_t switched)
{
    return switched ? p.v : p.h;
}

// Vertex |index| of the poly-list item at |polygon| of the list being built; false when it is not there.
bool ReadVertex(int32_t polygon, int16_t index, LargePointRec* out)
{
    // The polygon argument is a byte offset into currentList, not an ordinal. An item there is a
    // two-byte vertex count followed by eight bytes per vertex, so vertex 3 starts at polygon +
    // 26.
    if (!currentList || polygon < 0 || index < 0)
        return false;
    const int32_t size = GetHandleSize(currentList);
    if (polygon + 2 > size)
        return false;
    uint16_t count = 0;
    std::memcpy(&count, *currentList + polygon, sizeof count);
    if (index >= count || int64_t(polygon) + 2 + 8 * (int64_t(index) + 1) > size)
        return false;
    // The vertex is copied out rather than pointed to: callers append new items to the same list
    // between reads, and the two-byte count can leave the coordinates unaligned.
    std::memcpy(out, *currentList + polygon + 2 + 8 * index, sizeof *out);
    return true;
}

// The stored count is cut to the vertices that fit in the handle and to the int16_t range, so
// loops up to this count stay within the list.
int16_t VertexCount(int32_t polygon)
{
    if (!currentList || polygon < 0 || polygon + 2 > GetHandleSize(currentList))
        return 0;
    uint16_t count = 0;
    std::memcpy(&count, *currentList + polygon, sizeof count);
    const int64_t fits = (GetHandleSize(currentList) - polygon - 2) / 8;
    return int16_t(std::min<int64_t>({int64_t(count), fits, 32767}));
}

// The sort state of BuildExposedTops, read by the shell sort's callbacks.
std::vector<AreaExposeEntryRec>* sExposeEntries = nullptr;
// The sort callbacks receive just two indexes, so the entries, orientation and direction have to
// reach them through file-level state set right before DoShellSort.
int16_t sExposeSwitched = 0;
bool sExposeDescending = false;

}  // namespace

// ---- Outline ------------------------------------------------------------------------------------------------

int16_t AreasAreClean()
{
    // BuildAreas copies the old area elements when this returns 1, so a single mark on the data,
    // the formats or the axes is enough to force a rebuild. Anything new that influences the
    // outline or its faces needs a test here too.
    if (theDirty.state & kDirtyRebuildAll)
        return 0;
    for (int16_t part : {24, 23, 26, 25, 61})
        if (GetDirt(part))
            return 0;
    if (theDirty.axisDirt & kAreaAxisDirt)
        return 0;
    if (theDirty.generalDirt & kAreaGeneralDirt)
        return 0;
    for (int16_t part : {2, 71, 117})
        if (GetDirt(part))
            return 0;
    return 1;
}

// Loads both axes for one pair of break segments. The value axis is the horizontal one when
// switched, and then takes the horizontal segment index while the category axis takes the vertical
// one. Positive results from GetBrokenAxisRecord are errors; zero and negative ones let the setup
// go on.
OSErr InitAreaAxes(AreaBuildRec* r, int16_t switched, int16_t vertical, int16_t horizontal)
{
    r->switched = switched;
    const int16_t valueId = AxisID(switched ? 3 : 1);
    AxisRec* valueField = switched ? &r->hAxis : &r->vAxis;
    AxisRec* categoryField = switched ? &r->vAxis : &r->hAxis;
    OSErr status = GetFormat(int16_t(-kPartAxis), valueId, 0, valueField, sizeof *valueField);
    if (status != noErr)
        return status;
    valueField->axisNumber = valueId;
    r->valueAxisId = valueId;
    if ((status = GetBrokenAxisRecord(valueField, switched ? horizontal : vertical)) > 0)
        return status;
    int16_t categoryId = 0;
    if ((status = GetNextAxisAndID(valueId, 1, categoryField, &categoryId)) != noErr)
        return status;
    categoryField->axisNumber = categoryId;
    if ((status = GetBrokenAxisRecord(categoryField, switched ? vertical : horizontal)) > 0)
        return status;
    // These are copies made after the break segment was applied. Later code converts points
    // through hAxis and vAxis but takes bounds and flags from the copies, so a change to one after
    // this point does not reach the other.
    r->valueAxis = *valueField;
    r->categoryAxis = *categoryField;
    return noErr;
}

// Gives each category a running total that starts at the stack base. With base 0 and category
// values 3 and 4, the first series goes from 0 to 3 and the second from 3 to 7. It runs again for
// each break segment, because every segment stacks all series afresh.
OSErr InitOldNewSums(AreaBuildRec* r)
{
    FreeSums(r);
    const Size bytes = Size(std::max<int16_t>(theNumCategories, 0)) * Size(sizeof(double));
    r->oldSums = NewHandle(bytes);
    if (!r->oldSums)
        return kChartErrNoMemory;
    r->newSums = NewHandle(bytes);
    if (!r->newSums) {
        FreeSums(r);
        return kChartErrNoMemory;
    }
    const double base = StackBase(r);
    for (int16_t c = 1; c <= theNumCategories; ++c)
        SetSumAt(r->newSums, c, base);
    CopySums(r->newSums, r->oldSums);
    return noErr;
}

// Prepares both records for one break segment: axes, depth offset, drawing directions, sums, clip
// bounds and plot edges. The order matters, since the directions and the stack base are worked out
// from the axis records loaded first.
OSErr InitBrokenArea(AreaBuildRec* r, int16_t vertical, int16_t horizontal, int16_t switched, AreaExposeRec* x)
{
    OSErr status = InitAreaAxes(r, switched, vertical, horizontal);
    if (status != noErr)
        return status;
    // Stays zero without the depth flag, which also settles the directions requested from
    // SeriesForDepth and CategoryForDepth below.
    r->depth = LargePointRec{0, 0};
    if (HasGeneralFlag(kGeneralFlagDepth)) {
        DepthRec depth{};
        if ((status = GetFormat(kPartDepth, 0, 0, &depth, sizeof depth)) > 0)
            return status;
        r->depth = LargePointRec{depth.v, depth.h};
    }
    SeriesForDepth(r->depth.v, r->depth.h, r->valueAxis.flags, r->categoryAxis.flags, switched, &r->firstSeries,
                   &r->seriesStep, &r->lastSeries);
    CategoryForDepth(r->depth.v, r->depth.h, r->valueAxis.flags, r->categoryAxis.flags, switched,
                     &r->firstCategory, &r->categoryStep, &r->lastCategory);
    if ((status = InitOldNewSums(r)) != noErr)
        return status;
    // Remembers the last element before this segment adds its own. Reversed series are inserted
    // right after it, and the depth pass starts its walk from it.
    r->anchor = (*theEHH)->last;
    // A reversed axis is stored with alpha and omega exchanged: the bounds are the smaller and larger end.
    const double omega = r->valueAxis.omega.value, alpha = r->valueAxis.alpha.value;
    r->upperBound = std::max(omega, alpha);
    r->lowerBound = std::min(omega, alpha);
    r->lastVertex = LargePointRec{kAreaNoVertex, kAreaNoVertex};

    // The exposed-edge record. The plot edges are those of the value segment: outline points clipped to a
    // bound lie exactly on them.
    if (x->exposed.handle)
        DestroyFillHandle(&x->exposed);
    *x = AreaExposeRec{};
    // The record has just been reset to defaults, so whatever must survive into this segment is
    // set from here on.
    x->switched = switched;
    const int32_t lowEdge = LargeOf(r->lowerBound, &r->valueAxis);
    const int32_t highEdge = LargeOf(r->upperBound, &r->valueAxis);
    const bool reversed = (r->valueAxis.flags & kAxisFlagReversed) != 0;
    // The edge of the lower value bound; IsClippedAcrossNothing leaves out top and bottom faces
    // that lie flat on it.
    x->baseEdge = lowEdge;
    if (!switched) {
        // Picks the plot edge on the side the depth offset points to. With edges at 40 and 200, a
        // vertical depth of -12 gives 40 and a depth of 12 gives 200.
        x->depthEdge = r->depth.v < 0 ? std::min(lowEdge, highEdge) : std::max(lowEdge, highEdge);
        // This flag decides in PushExpose whether an arrival or a departure opens an exposed
        // stretch, and in BuildExposedTops whether the face is drawn as a bottom or a top.
        x->towardBase = reversed ? r->depth.v < 0 : r->depth.v > 0;
    } else {
        x->depthEdge = r->depth.h < 0 ? std::min(lowEdge, highEdge) : std::max(lowEdge, highEdge);
        x->towardBase = reversed ? r->depth.h > 0 : r->depth.h < 0;
    }
    x->edgeState = -1;
    if (!InitFillHandle(&x->exposed, kExposeBlocking)) {
        FreeSums(r);
        return kChartErrNoMemory;
    }
    return noErr;
}

// Opens the polygon of one series and leaves the list item open; ExtendArea closes it after the
// last bottom point, and BuildBroakenAreas closes it when something fails before that.
OSErr InitAreaSeries(AreaBuildRec* r)
{
    r->polygon = OpenPolyListItem();
    if (r->polygon < 0)
        return kChartErrNoMemory;
    r->pass = kAreaPassStart;
    // The tops of the series just finished become the bottoms of this one. For the first series
    // both handles still hold the stack base.
    CopySums(r->newSums, r->oldSums);
    // Without this reset, a first vertex equal to the previous polygon's last one would be dropped
    // by AddAreaVertex.
    r->lastVertex = LargePointRec{kAreaNoVertex, kAreaNoVertex};
    return noErr;
}

// Sets the current sum for one category. In the tops pass it adds the series value to the old sum
// and stores the result for the next series; in the other passes it just returns to the old sum,
// which is the lower edge.
void SetAreaVal(DataCursorRec* cursor, AreaBuildRec* r)
{
    r->current = SumAt(r->oldSums, r->category);
    if (r->pass != kAreaPassTops)
        return;
    if (GetValue(cursor, r->category, &r->value) == 0) {
        double value = r->value.n.number;
        // The reader gives logarithms on a logarithmic axis; the stack adds raw values.
        Pow10ByAxis(&value, &r->valueAxis);
        r->current += value;
    }
    // Stored even when GetValue delivered nothing: the top then lies on the old sum, the area has
    // no thickness there, and the next series continues from the same height.
    SetSumAt(r->newSums, r->category, r->current);
}

// A value exactly on a bound counts as inside, so a point at upper 10 is inside and one at 10.1 is
// above.
int16_t CalcNewState(double h, double v, double upper, double lower, int16_t switched)
{
    const double value = ValueCoordinate(h, v, switched);
    if (value < lower)
        return kAreaBelow;
    if (value > upper)
        return kAreaAbove;
    return kAreaInside;
}

// Writes one to three h, v pairs to out for the given clip case. Example for case 0, not switched,
// upper 10: from value 5 at category 1 to value 15 at category 2, the crossing is at 1 + (10 - 5)
// * 1 / 10 = 1.5, so the points are (1.5, 10) and (2, 10).
void ClipLine(double out[6], int16_t switched, double upper, double lower, double previousH, double previousV,
              double newH, double newV, int16_t clipCase)
{
    // Value and other coordinate of both ends.
    const double pv = switched ? previousH : previousV, po = switched ? previousV : previousH;
    const double nv = switched ? newH : newV, no = switched ? newV : newH;
    int n = 0;
    auto put = [&](double value, double other) {
        out[2 * n] = switched ? value : other;
        out[2 * n + 1] = switched ? other : value;
        ++n;
    };
    // The states of the two ends differ whenever a crossing is asked for, so nv != pv.
    auto crossing = [&](double bound) { put(bound, po + (bound - pv) * (no - po) / (nv - pv)); };
    switch (clipCase) {
    case 0: crossing(upper); put(upper, no); break;
    case 1: crossing(lower); put(lower, no); break;
    case 2: crossing(upper); put(nv, no); break;
    case 3: crossing(lower); put(nv, no); break;
    case 4: crossing(upper); crossing(lower); put(lower, no); break;
    case 5: crossing(lower); crossing(upper); put(upper, no); break;
    case 6: put(upper, no); break;
    case 7: put(lower, no); break;
    default: put(nv, no); break;
    }
}

// Returns how many points ClipLine wrote. It also carries the clip state from one outline point to
// the next, so it must be called once per point and in outline order.
int16_t GetHowMany(double out[6], AreaBuildRec* r)
{
    if (!HasGeneralFlag(kGeneralFlagClipBroken)) {
        out[0] = r->pointH;
        out[1] = r->pointV;
        return 1;
    }
    const int16_t state = CalcNewState(r->pointH, r->pointV, r->upperBound, r->lowerBound, r->switched);
    // The first point has no predecessor. Taking its own state as the old one leads to case 6, 7
    // or 8, which yield one point and compute no crossing.
    if (r->pass == kAreaPassStart)
        r->clipState = state;
    // Both indexes are state constants, so their numeric order has to match the rows and columns:
    // above, inside, below.
    static constexpr int16_t kCase[3][3] = {
        // new: above, inside, below
        {6, 2, 4},   // old above
        {0, 8, 1},   // old inside
        {5, 3, 7},   // old below
    };
    const int16_t clipCase = kCase[r->clipState][state];
    ClipLine(out, r->switched, r->upperBound, r->lowerBound, r->previousH, r->previousV, r->pointH, r->pointV,
             clipCase);
    r->clipState = state;
    // Two crossings and an end point make three points, a single crossing and an end point make
    // two, and a step that stays in one state makes one.
    return (clipCase == 4 || clipCase == 5) ? 3 : clipCase >= 6 ? 1 : 2;
}

// Drops a vertex equal to the one just added. Such repeats arise, for example, when the previous
// point lay exactly on a bound and the crossing falls on it again. FindCorners reads corners from
// the steps between vertices, so repeats would shift its results.
OSErr AddAreaVertex(int32_t v, int32_t h, AreaBuildRec* r)
{
    if (v == r->lastVertex.v && h == r->lastVertex.h)
        return noErr;
    r->lastVertex = LargePointRec{v, h};
    return AddPolyListItem(v, h) != 0 ? OSErr(kChartErrNoMemory) : OSErr(noErr);
}

OSErr DoAreaPoly(AreaBuildRec* r)
{
    // On ticks, three categories lie at 0, 1 and 2; otherwise they lie in the middle of their
    // slots at 0.5, 1.5 and 2.5.
    const double shift = (r->categoryAxis.flags & kAxisFlagOnTicks) ? 1.0 : 0.5;
    const double category = r->category - shift;
    r->pointH = r->switched ? r->current : category;
    r->pointV = r->switched ? category : r->current;
    // Logarithms are taken before clipping, so crossings are interpolated along the line as it is
    // drawn, not along the raw values.
    Log10ByAxis(&r->pointH, &r->hAxis);
    Log10ByAxis(&r->pointV, &r->vAxis);
    // The start point becomes its own predecessor, since the previous coordinates still belong to
    // the last outline.
    if (r->pass == kAreaPassStart) {
        r->previousH = r->pointH;
        r->previousV = r->pointV;
    }
    double out[6];
    const int16_t n = GetHowMany(out, r);
    for (int16_t i = 0; i < n; ++i) {
        int32_t v = 0, h = 0;
        UserToLarge(out[2 * i], &h, &r->hAxis);
        UserToLarge(out[2 * i + 1], &v, &r->vAxis);
        if (OSErr status = AddAreaVertex(v, h, r))
            return status;
    }
    r->previousH = r->pointH;
    r->previousV = r->pointV;
    return noErr;
}

int32_t CloseAreaPoly(AreaBuildRec*)
{
    return ClosePolyListItem();
}

// Adds one outline point per call and moves the pass on. With three categories the order is the
// base of category 1, tops 1, 2, 3, then bottoms 3, 2, 1. The last bottom returns to the start
// point and closes the shape.
OSErr ExtendArea(DataCursorRec* cursor, AreaBuildRec* r)
{
    const bool first = r->series == GetFirstSeries();
    OSErr status = noErr;
    switch (r->pass) {
    case kAreaPassStart:
        r->category = 1;
        if (first)
            r->current = StackBase(r);
        else
            SetAreaVal(cursor, r);
        if ((status = DoAreaPoly(r)) != noErr)
            return status;
        r->pass = kAreaPassTops;
        break;
    case kAreaPassTops:
        SetAreaVal(cursor, r);
        if ((status = DoAreaPoly(r)) != noErr)
            return status;
        if (++r->category > theNumCategories) {
            // The index is put back on the last category, so the first bottom falls directly under
            // the last top and the step between them forms the end side.
            r->category = theNumCategories;
            r->pass = kAreaPassBottoms;
        }
        break;
    case kAreaPassBottoms:
        if (first)
            r->current = StackBase(r);
        else
            SetAreaVal(cursor, r);
        if ((status = DoAreaPoly(r)) != noErr)
            return status;
        if (--r->category < 1) {
            CloseAreaPoly(r);
            r->pass = kAreaPassClosed;
        }
        break;
    default: break;
    }
    return noErr;
}

bool TopsAreExposed(const AreaBuildRec*)
{
    return true;
}

// Draws the series polygons of one break segment, then, with depth on, their faces, and last the
// exposed stretches. The sums and the exposed list are released before it returns, also after an
// error.
OSErr BuildBroakenAreas(AreaBuildRec* r, AreaExposeRec* x, int16_t)
{
    OSErr status = noErr;
    // The loop runs upwards whatever seriesStep says, because each series rises from the sums of
    // the one before it. The drawing order is arranged afterwards through the display list.
    for (int16_t s = GetFirstSeries(); s <= GetLastSeries(); ++s) {
        r->series = s;
        if ((status = InitAreaSeries(r)) != noErr)
            break;
        // InitAreaSeries has already opened a list item, so every exit from here until the outline
        // is finished has to close it.
        if (int16_t stop = Stop()) {
            ClosePolyListItem();
            status = stop;
            break;
        }
        if ((status = InitGetValue(&r->cursor, kDataKindValues, s, &r->valueAxis)) != noErr) {
            ClosePolyListItem();
            break;
        }
        while (r->pass != kAreaPassClosed)
            if (ExtendArea(&r->cursor, r) != noErr) {
                ClosePolyListItem();
                status = kChartErrNoMemory;
                break;
            }
        if (status != noErr)
            break;
        AreaRec area{};
        if ((status = GetFormat(int16_t(-kPartArea24), s, 0, &area, sizeof area)) > 0)
            break;
        const int16_t index = NewChartElement(kDrawingTypeCPoly);
        if (index < 0) {
            status = kChartErrNoMemory;
            break;
        }
        FinishPolyElement(index, r->polygon, area.graphic, int16_t(-kPartArea24), s);
        ElementAt(theEHH, index)->flags |= kElemFlagDataPart;
        // Zero and negative results of GetFormat both count as success, so the status is cleared
        // before the loop and the depth steps test it against noErr.
        status = noErr;
        if (r->seriesStep < 0) {
            // Drawn from the last series to the first: each later series goes before the earlier ones.
            RemoveElement(theEHH, index);
            // Inserting each series directly after the anchor reverses them: series 1, 2, 3 end up
            // as 3, 2, 1.
            InsertAfter(theEHH, index, r->anchor);
        }
    }
    FreeSums(r);
    if (status == noErr && HasGeneralFlag(kGeneralFlagDepth))
        status = DoAreaDepth(r, x);
    // The exposed list is filled while DoAreaDepth walks the outlines, so this must come after it.
    // Without depth nothing was recorded and the call ends early.
    if (status == noErr && TopsAreExposed(r))
        status = BuildExposedTops(r, x);
    DestroyFillHandle(&x->exposed);
    return status;
}

// Either copies the old area elements or builds them once for each pair of vertical and horizontal
// break segments. One break on the vertical axis and none on the horizontal gives two rounds, each
// with all series clipped to its own segment.
OSErr BuildAreas(int16_t switched)
{
    if (TheOldChart && AreasAreClean()) {
        static constexpr int16_t kAreaParts[] = {-24, -26, -27, -25, -61, 0};
        return CopyList(kAreaParts);
    }
    AreaBuildRec* record = new (std::nothrow) AreaBuildRec{};
    AreaExposeRec* expose = new (std::nothrow) AreaExposeRec{};
    if (!record || !expose) {
        delete record;
        delete expose;
        return kChartErrNoMemory;
    }
    // Segment 0, 0 is loaded here just to learn the break counts; InitBrokenArea loads the axes
    // again for each pair.
    OSErr status = InitAreaAxes(record, switched, 0, 0);
    if (status == noErr) {
        const int16_t verticalSegments = int16_t(AxisBreakCount(&record->vAxis) + 1);
        const int16_t horizontalSegments = int16_t(AxisBreakCount(&record->hAxis) + 1);
        const uint32_t clipWas = SaveAndSetClipFlag(&record->vAxis, &record->hAxis);
        for (int16_t i = 0; i < verticalSegments && status == noErr; ++i)
            for (int16_t j = 0; j < horizontalSegments && status == noErr; ++j) {
                if ((status = InitBrokenArea(record, i, j, switched, expose)) == noErr)
                    status = BuildBroakenAreas(record, expose, switched);
            }
        // The clip flag is global, so it is cleared again unless it was already set on entry.
        if (!clipWas)
            theGeneral.flags &= ~uint32_t(kGeneralFlagClipBroken);
    }
    FreeSums(record);
    if (expose->exposed.handle)
        DestroyFillHandle(&expose->exposed);
    delete record;
    delete expose;
    return status;
}

// ---- Depth faces ---------------------------------------------------------------------------------------------

bool oppositeSign(int32_t a, int32_t b)
{
    // Zero is opposite to nothing, so a step along one category never counts as turning back.
    return (a < 0 && b > 0) || (a > 0 && b < 0);
}

int16_t GetAreaDepthID(int16_t side)
{
    switch (side) {
    case kAreaSideStart: return kPartArea26;
    case kAreaSideTop: return kPartArea27;
    case kAreaSideBottom: return kPartArea61;
    default: return kPartArea25;
    }
}

// Starts the walk at the first element this segment added, or at the head of the list if there was
// none before it.
OSErr InitAreaDepth(AreaBuildRec* r, AreaExposeRec* x)
{
    x->element = r->anchor >= 0 ? ElementAt(theEHH, r->anchor)->next : (*theEHH)->first;
    return noErr;
}

// Records one arrival at or departure from the depth edge. FindCorners must set edgeState to the
// new state first, because the kind of event is read from it. The flag is 0 for the event that
// opens a stretch and 1 for the one that closes it; towardBase swaps the two.
OSErr PushExpose(AreaExposeRec* x)
{
    AreaExposeEntryRec entry{};
    entry.firstVertex = x->runVertex[0];
    entry.lastVertex = x->runVertex[1];
    entry.one = 1;
    const bool arrival = x->edgeState == 1;   // the state after the event
    entry.flag = int16_t(arrival == (x->towardBase != 0) ? 1 : 0);
    entry.partId = x->area.partId;
    entry.series = x->area.series;
    entry.category = x->area.category;
    entry.polygon = x->area.polygon;
    return FillHandleAtBottom(&x->exposed, &entry, sizeof entry);
}

// Looks at one vertex at a time and finds the corners from changes of category direction. For
// three categories and seven vertices (base, three tops, three bottoms), corners[0] to corners[4]
// become 1, 3, 4, 6 and 0: last start-side vertex, last top, first bottom, closing vertex and
// first vertex.
OSErr FindCorners(AreaExposeRec* x)
{
    const int16_t k = x->vertex;
    const int16_t sw = x->switched;
    // Only the sign of a step is used; wide, since vertices of odd scalings may lie at the int32 ends.
    const int64_t wide = int64_t(CategoryOf(x->current, sw)) - CategoryOf(x->previous, sw);
    const int32_t step = wide > 0 ? 1 : wide < 0 ? -1 : 0;
    switch (x->cornerState) {
    case 0:
        x->firstPoint = x->current;
        x->corners[4] = k;
        x->cornerState = 1;
        break;
    case 1:
        if (CategoryOf(x->current, sw) != CategoryOf(x->firstPoint, sw)) {
            x->corners[0] = int16_t(k - 1);
            // The direction of the tops is kept, so the turn back is recognised whether categories
            // run up or down in coordinates.
            x->direction = step;
            x->cornerState = 2;
        }
        break;
    case 2:
        if (step == 0) {
            x->corners[1] = int16_t(k - 1);
            x->cornerState = 3;
        } else if (oppositeSign(step, x->direction)) {
            // The tops turn back without an end side: both last-category corners on one vertex.
            x->corners[1] = x->corners[2] = int16_t(k - 1);
            x->cornerState = 4;
        }
        break;
    case 3:
        if (oppositeSign(step, x->direction)) {
            x->corners[2] = int16_t(k - 1);
            x->cornerState = 4;
        }
        break;
    case 4:
        if (k == x->count - 1) {
            x->corners[3] = k;
            x->cornerState = 5;
        }
        break;
    default: break;
    }

    // Arrivals at and departures from the depth edge.
    const int32_t value = ValueOf(x->current, sw);
    if (k == 0) {
        x->edgeState = value == x->depthEdge ? 1 : 0;
        return noErr;
    }
    const int32_t previousValue = ValueOf(x->previous, sw);
    if (x->edgeState == 1) {
        if (previousValue == x->depthEdge && value != previousValue) {
            // The previous vertex was the last one on the edge. With the edge at 40 and values
            // 100, 40, 40, 90, the arrival is recorded at vertex 1 and the departure at vertex 2.
            x->runVertex[0] = x->runVertex[1] = int16_t(k - 1);
            x->edgeState = 0;
            return PushExpose(x);
        }
    } else if (value == x->depthEdge && value != previousValue) {
        x->runVertex[0] = x->runVertex[1] = k;
        x->edgeState = 1;
        return PushExpose(x);
    }
    return noErr;
}

// Feeds the polygon's vertices to FindCorners in order and finishes the corner table that
// SetupDepthOrder reads.
OSErr IdentifyEnds(AreaExposeRec* x)
{
    const int32_t polygon = x->area.polygon;
    x->count = VertexCount(polygon);
    x->cornerState = 0;
    x->edgeState = -1;
    std::fill(std::begin(x->corners), std::end(x->corners), int16_t(0));
    for (int16_t k = 0; k < x->count && x->cornerState != 5; ++k) {
        x->vertex = k;
        // At vertex 0 this still holds a point of the previous polygon; FindCorners makes no
        // decision from it, because its first state and its edge test skip the comparison there.
        x->previous = x->current;
        if (!ReadVertex(polygon, k, &x->current))
            break;
        if (OSErr status = FindCorners(x))
            return status;
    }
    // Covers outlines that end before state 4 sees the last vertex. With two categories the turn
    // back comes at vertex 4 of 0 to 4, so the loop ends in state 4 and the closing corner is set
    // to 4 here.
    if (x->cornerState != 5) {
        x->corners[3] = int16_t(std::max<int16_t>(x->count - 1, 0));
        x->cornerState = 5;
    }
    // Repeats the first three corners behind the fifth, so that each side finds its start four
    // places after the end of the side, without wrapping the index.
    for (int i = 0; i < 3; ++i)
        x->corners[5 + i] = x->corners[i];
    return noErr;
}

void SetDepthControl(AreaExposeRec* x, int16_t slot, int16_t start, int16_t end, int16_t step, int16_t side)
{
    x->control[slot][kControlStart] = start;
    x->control[slot][kControlEnd] = end;
    x->control[slot][kControlStep] = step;
    x->control[slot][kControlSide] = side;
}

int16_t MapOrderToSide(const AreaExposeRec* x)
{
    return x->control[x->slot][kControlSide];
}

// Fills the four slots in the order the faces are to be drawn, chosen by the signs of the series
// and category steps. DoAreaDepth later moves the parts in the same slot order.
void SetupDepthOrder(const AreaBuildRec* r, AreaExposeRec* x)
{
    // A side walked with +1 runs in outline order, from corners[4 + side - 1] to corners[side - 1].
    auto put = [x](int16_t slot, int16_t side, int16_t step) {
        // With corners 1, 3, 4, 6, 0 and then 1, 3, 4, side 2 runs from vertex 1 to 3; walked with
        // -1 it runs from 3 to 1.
        int16_t start = x->corners[4 + side - 1], end = x->corners[side - 1];
        if (step < 0)
            std::swap(start, end);
        SetDepthControl(x, slot, start, end, step, side);
    };
    const bool seriesUp = r->seriesStep > 0, categoriesUp = r->categoryStep > 0;
    if (seriesUp && categoriesUp) {
        put(0, kAreaSideStart, 1), put(1, kAreaSideBottom, -1), put(2, kAreaSideTop, 1), put(3, kAreaSideEnd, 1);
    } else if (seriesUp) {
        put(0, kAreaSideEnd, 1), put(1, kAreaSideBottom, 1), put(2, kAreaSideTop, -1), put(3, kAreaSideStart, 1);
    } else if (categoriesUp) {
        put(0, kAreaSideStart, 1), put(1, kAreaSideTop, 1), put(2, kAreaSideBottom, -1), put(3, kAreaSideEnd, 1);
    } else {
        put(0, kAreaSideEnd, 1), put(1, kAreaSideTop, -1), put(2, kAreaSideBottom, 1), put(3, kAreaSideStart, 1);
    }
}

// The top of one series is the bottom of the next, so top faces are built for the last series and
// bottom faces for the first. Of the two end sides, the sign of categoryStep picks one.
bool SideIsNeeded(const AreaBuildRec* r, const AreaExposeRec* x)
{
    switch (x->side) {
    case kAreaSideStart: return r->categoryStep < 0;
    case kAreaSideTop: return r->series == GetLastSeries();
    case kAreaSideEnd: return r->categoryStep > 0;
    case kAreaSideBottom: return r->series == GetFirstSeries();
    default: return false;
    }
}

// Tells whether a top or bottom step lies entirely on the lower plot edge and so gets no face.
// Exposed stretches are exempt, since they are meant to lie on a plot edge.
bool IsClippedAcrossNothing(const AreaBuildRec*, const AreaExposeRec* x, int16_t slot)
{
    if (x->exposedMode)
        return false;
    const int16_t side = x->control[slot][kControlSide];
    if (side != kAreaSideTop && side != kAreaSideBottom)
        return false;
    const int32_t a = ValueOf(x->previous, x->switched), b = ValueOf(x->current, x->switched);
    return a == b && b == x->baseEdge;
}

// Takes the offset as h, v although the list stores v, h. The sum is formed in 64 bits and then
// limited, so a vertex near the int32 ends cannot wrap.
OSErr AddASide(LargePointRec point, int32_t h, int32_t v)
{
    return AddPolyListItem(SatLarge(int64_t(point.v) + v), SatLarge(int64_t(point.h) + h)) != 0
               ? OSErr(kChartErrNoMemory)
               : OSErr(noErr);
}

// Builds one face per step between neighbouring visited vertices of a side. Start, end and step
// come from the current slot, and r->series selects the format, so callers must set slot, side,
// area.polygon and series first.
OSErr BuildDepthSide(AreaBuildRec* r, AreaExposeRec* x)
{
    const int16_t* slot = x->control[x->slot];
    const int16_t start = slot[kControlStart], end = slot[kControlEnd], step = slot[kControlStep];
    if (start == end || step == 0)
        return noErr;
    const int16_t partId = GetAreaDepthID(x->side);
    AreaRec format{};
    OSErr status = GetFormat(int16_t(-partId), r->series, 0, &format, sizeof format);
    if (status > 0)
        return status;
    const int32_t polygon = x->area.polygon;
    // The counter is 32 bits wide, so adding a large step from BuildExposedTops cannot overflow
    // before the end test.
    for (int32_t k = start; step > 0 ? k <= end : k >= end; k += step) {
        if (int16_t stop = Stop())
            return stop;
        x->vertex = int16_t(k);
        if (!ReadVertex(polygon, x->vertex, &x->current))
            return noErr;
        if (k == start || IsClippedAcrossNothing(r, x, x->slot)) {
            // A skipped step still moves the starting point on, so the next face begins at this
            // vertex and does not bridge the gap.
            x->previous = x->current;
            continue;
        }
        const int32_t item = OpenPolyListItem();
        if (item < 0)
            return kChartErrNoMemory;
        const int32_t dh = r->depth.h, dv = r->depth.v;
        // The face goes from the previous vertex to its shifted copy, across to the shifted
        // current vertex, back to the current one, and repeats the first point to close the shape.
        if ((status = AddASide(x->previous, 0, 0)) != noErr || (status = AddASide(x->previous, dh, dv)) != noErr
            || (status = AddASide(x->current, dh, dv)) != noErr || (status = AddASide(x->current, 0, 0)) != noErr
            || (status = AddASide(x->previous, 0, 0)) != noErr) {
            ClosePolyListItem();
            return status;
        }
        ClosePolyListItem();
        const int16_t index = NewChartElement(kDrawingTypeCPoly);
        if (index < 0)
            return kChartErrNoMemory;
        FinishPolyElement(index, item, format.graphic, int16_t(-partId), r->series);
        x->previous = x->current;
    }
    return noErr;
}

OSErr BuildDepthElements(AreaBuildRec* r, AreaExposeRec* x)
{
    AreaRec endSide{};
    OSErr status = GetFormat(int16_t(-kPartArea25), r->series, 0, &endSide, sizeof endSide);
    if (status > 0)
        return status;
    for (x->slot = 0; x->slot < 4; ++x->slot) {
        x->side = MapOrderToSide(x);
        if (SideIsNeeded(r, x) && (status = BuildDepthSide(r, x)) != noErr)
            return status;
    }
    return noErr;
}

OSErr AreaDepthSeries(AreaBuildRec* r, AreaExposeRec* x)
{
    if (OSErr status = IdentifyEnds(x))
        return status;
    SetupDepthOrder(r, x);
    return BuildDepthElements(r, x);
}

// Builds the faces for each series polygon of the segment, then moves the face parts to the end of
// the display list.
OSErr DoAreaDepth(AreaBuildRec* r, AreaExposeRec* x)
{
    InitAreaDepth(r, x);
    // The series polygons of this segment, taken before any face joins the display list.
    std::vector<int16_t> areas;
    const int16_t capacity = (*theEHH)->capacity;
    // The step count is limited by the list's capacity, so a damaged chain of next links cannot
    // keep the walk going forever.
    for (int32_t steps = 0; x->element != -1 && x->element >= 0 && x->element < capacity && steps < capacity;
         ++steps) {
        if (ElementAt(theEHH, x->element)->partId == -kPartArea24)
            areas.push_back(x->element);
        x->element = ElementAt(theEHH, x->element)->next;
    }
    const int16_t seriesWas = r->series;
    for (int16_t index : areas) {
        x->element = index;
        const ElementRec* e = ElementAt(theEHH, index);
        // The fields are copied because building faces adds elements, after which the pointer into
        // the element list may no longer be valid.
        x->area = AreaElementRec{e->partId, e->series, e->category, e->polyOffset};
        r->series = x->area.series;
        if (OSErr status = AreaDepthSeries(r, x)) {
            r->series = seriesWas;
            return status;
        }
    }
    r->series = seriesWas;
    // The sides in the slots depend on the two step signs alone, so the table left by the last
    // series holds for all of them. Moving the parts in slot order leaves slot 3 last in the list.
    if (!areas.empty())
        for (int slot = 0; slot < 4; ++slot)
            MoveToLast(GetAreaDepthID(x->control[slot][kControlSide]));
    return noErr;
}

// ---- Exposed tops ---------------------------------------------------------------------------------------------

LargePointRec Expose2Point(const AreaExposeEntryRec& entry)
{
    LargePointRec point{0, 0};
    ReadVertex(entry.polygon, entry.firstVertex, &point);
    return point;
}

// Orders entries by series, then by position along the category axis. At equal positions a closing
// event comes before an opening one, so a stretch that ends where another begins is paired with
// its own start.
int16_t ExposeSortComp(int16_t i, int16_t j)
{
    const AreaExposeEntryRec& a = (*sExposeEntries)[size_t(i)];
    const AreaExposeEntryRec& b = (*sExposeEntries)[size_t(j)];
    const int16_t seriesA = a.series, seriesB = b.series;
    if (seriesA != seriesB)
        return seriesA < seriesB ? -1 : 1;
    const int32_t pa = CategoryOf(Expose2Point(a), sExposeSwitched);
    const int32_t pb = CategoryOf(Expose2Point(b), sExposeSwitched);
    if (pa != pb)
        return (pa < pb) != sExposeDescending ? -1 : 1;
    return (a.flag == 1 && b.flag != 1) ? -1 : 1;
}

void ExposeSortSwap(int16_t i, int16_t j)
{
    std::swap((*sExposeEntries)[size_t(i)], (*sExposeEntries)[size_t(j)]);
}

// Sorts the recorded edge events, pairs each opening event with a closing one directly after it in
// the same series, and draws one face for each pair along the plot edge.
OSErr BuildExposedTops(AreaBuildRec* r, AreaExposeRec* x)
{
    if (!x->exposed.handle)
        return noErr;
    const int32_t bytes = x->exposed.used - x->exposed.head;
    const size_t n = size_t(std::max(bytes, 0)) / sizeof(AreaExposeEntryRec);
    if (n == 0)
        return noErr;
    // The sort works with int16_t indexes, so at most 32767 entries are taken.
    std::vector<AreaExposeEntryRec> entries(std::min<size_t>(n, 32767));
    std::memcpy(static_cast<void*>(entries.data()), *x->exposed.handle + x->exposed.head,
                entries.size() * sizeof(AreaExposeEntryRec));
    sExposeEntries = &entries;
    sExposeSwitched = x->switched;
    const bool categoryReversed = (r->categoryAxis.flags & kAxisFlagReversed) != 0;
    // Positions ascend when the categories run horizontally on a normal axis or vertically on a
    // reversed one, and descend in the other two cases.
    sExposeDescending = categoryReversed == (x->switched == 0);
    DoShellSort(int16_t(entries.size()), ExposeSortComp, ExposeSortSwap);
    sExposeEntries = nullptr;

    x->exposedMode = 1;
    const int16_t seriesWas = r->series;
    const int32_t polygonWas = x->area.polygon;
    OSErr status = noErr;
    // An entry that does not open a pair is passed over singly, so an unmatched event costs no
    // more than its own stretch. A matched pair uses up both entries.
    for (size_t i = 0; i + 1 < entries.size() && status == noErr;) {
        const AreaExposeEntryRec& a = entries[i];
        const AreaExposeEntryRec& b = entries[i + 1];
        if (a.series != b.series || a.flag != 0 || b.flag != 1) {
            ++i;
            continue;
        }
        i += 2;
        // Both events at the same category position would give a face without width.
        if (CategoryOf(Expose2Point(a), x->switched) == CategoryOf(Expose2Point(b), x->switched))
            continue;
        const int16_t side = x->towardBase ? kAreaSideBottom : kAreaSideTop;
        // The step equals the whole distance, so BuildDepthSide visits just the two ends. From
        // vertex 2 to 5 the step is 3 and one face spans the stretch, whatever lies between.
        SetDepthControl(x, 0, a.firstVertex, b.lastVertex, int16_t(b.lastVertex - a.firstVertex), side);
        x->slot = 0;
        x->side = side;
        x->area.polygon = a.polygon;
        r->series = a.series;
        status = BuildDepthSide(r, x);
    }
    // BuildDepthSide reads the series and polygon from the shared records, so the caller's values
    // are put back after the loop, also when it stopped on an error.
    r->series = seriesWas;
    x->area.polygon = polygonWas;
    x->exposedMode = 0;
    return status;
}
