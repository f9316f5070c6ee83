// LineDepth.cpp - depth bands, the front-element list and the depth pieces of line and step charts (see the
// header's status table).
//
// The front-element list: MakeIndexHandle starts it in the caller's fill record and makes its handle
// indexHandle; EndIndexHandle trims it in place (the fill record and indexHandle keep naming the same
// handle); whoever disposes it (DeleteIndexHandle or DestroyIndexHandle) clears indexHandle, so the other
// one then finds no list and disposes nothing. BuildDepthPieces takes its indexes and disposes it on every
// path, so no list outlives the segment pair it was made for.
//
// The depth table (depthHandle) holds theNumSeries + 1 SeriesDepthRec entries indexed by series number
// (entry 0 unused); it lives from the set-up of a line or step chart's build to DeleteDepthHandle at its end.
#include "chart/types2d/LineDepth.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/FormatList.h"
#include "chart/types2d/Boxes.h"
#include "chart/types2d/FilledLines.h"
#include "chart/types2d/Lines.h"
#include "chart/types2d/Overlay.h"
#include "drawing/core/PolyList.h"
#include "framework/Utilities.h"

#include <cstdlib>
#include <cstring>

// Null means no list is current. MakeIndexHandle overwrites it without disposing what it named, so
// a previous list has to be disposed or consumed before a new one is started.
Handle indexHandle = nullptr;

namespace {

// While this is null, GetDepthOnSeries answers with zero offsets, so series then count as having
// no depth.
Handle depthHandle = nullptr;

int16_t Sign(double value)
{
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

bool Filling(const FilledLineRec* record)
{
    return (record->lineOptions & kLineOptionsFilled) != 0;
}

// The value axis runs along h in a switched chart and along v otherwise, so base comparisons go
// through this one choice.
int32_t ValueCoordinate(LargePointRec p, int16_t switched)
{
    return switched ? p.h : p.v;
}

// 16.16 fixed point of a large coordinate, saturated.
int32_t Fixed1616(int32_t large)
{
    // GetBoxSides is given slots in this scale, and FindDepth divides by 65536.0 afterwards. A
    // depth of 40 becomes 2621440; one beyond about 32767 is pinned instead of wrapping.
    return SatLarge(int64_t(large) * 65536);
}

// The polygon of a front element: its poly-list item's vertexes, empty when the item does not fit the list.
std::vector<LargePointRec> FrontVertexes(int16_t front)
{
    // The result is a copy, so it stays valid while MakePolyList appends new items to the same
    // list during the walk over this polygon.
    std::vector<LargePointRec> out;
    if (!theEHH || front < 0 || front >= (*theEHH)->capacity || !currentList)
        return out;
    const int32_t offset = ElementAt(theEHH, front)->polyOffset;
    // The readable range is the smaller of the handle's size and the used count, so neither spare
    // room nor a stale count is read as vertexes.
    const int32_t size = std::min<int32_t>(GetHandleSize(currentList), controlBlock.used);
    if (offset < 0 || offset + 2 > size)
        return out;
    // An item is a 16-bit vertex count followed by 8 bytes per vertex.
    uint16_t n = 0;
    std::memcpy(&n, *currentList + offset, sizeof n);
    // The sum is made in 64 bits. At offset 100 with 5 vertexes the item ends at 100 + 2 + 40 =
    // 142, which must not pass the size.
    if (int64_t(offset) + 2 + 8 * int64_t(n) > size)
        return out;
    out.resize(n);
    if (n)
        std::memcpy(out.data(), *currentList + offset + 2, 8 * size_t(n));
    return out;
}

}  // namespace

// ---- Series depth bands ----------------------------------------------------------------------------------

void GetDepthOnSeries(int16_t series, SeriesDepthRec* depth)
{
    *depth = SeriesDepthRec{};
    // The record was cleared first, so a missing table or a series outside it yields zero offsets
    // and no error.
    if (!depthHandle || series < 1)
        return;
    // With 3 series the table has 4 entries: series 3 still fits, series 4 fails the next test and
    // keeps the zeros.
    const size_t offset = size_t(series) * sizeof(SeriesDepthRec);
    if (offset + sizeof(SeriesDepthRec) > size_t(GetHandleSize(depthHandle)))
        return;
    std::memcpy(depth, *depthHandle + offset, sizeof *depth);
}

// Maps a loop index to a series number by mirroring it on a reversed series axis: with 5 series,
// index 2 gives 4 and index 4 gives 2. The result is not clamped, so FillDepthHandle checks it
// before storing.
int16_t GetCorrectSeries(const AxisRec* seriesAxis, int16_t index)
{
    if (seriesAxis->flags & kAxisFlagReversed)
        return int16_t(theNumSeries - index + 1);
    return index;
}

// Places the series in the depth direction the way a bar is placed in a category slot: the slot is
// the chart's depth offset, and the bar's two sides become the front and back of the band. It
// reads record->series, which must be set beforehand.
OSErr FindDepth(FilledLineRec* record)
{
    // Positions count opposite to series numbers: of 4 series, series 1 takes position 4 and
    // series 4 takes position 1.
    const int16_t position = int16_t(theNumSeries - record->series + 1);
    BoxSidesRec sides{};
    sides.position = position;
    sides.barGap = record->barGap;
    sides.categoryGap = record->categoryGap;
    sides.slotStart = 0;
    sides.slotEnd = Fixed1616(record->depth.h);
    GetBoxSides(&sides);
    record->band[0] = sides.barStart / 65536.0;
    record->band[1] = sides.barEnd / 65536.0;
    // The second pass replaces just the slot length, so the vertical offsets come from the same
    // position and gaps as the horizontal ones.
    sides.slotEnd = Fixed1616(record->depth.v);
    GetBoxSides(&sides);
    record->band[2] = sides.barStart / 65536.0;
    record->band[3] = sides.barEnd / 65536.0;
    return noErr;
}

// Computes one band per series in the current range and stores it by series number. Entries
// outside that range keep the zeros from NewHandleClear.
OSErr FillDepthHandle(FilledLineRec* record)
{
    // The old table goes first, so when the allocation fails no outdated bands remain to be read.
    DeleteDepthHandle();
    // Entry 0 is included, so there is at least one entry even without series.
    const int32_t entries = std::max<int32_t>(theNumSeries, 0) + 1;
    depthHandle = NewHandleClear(Size(entries) * Size(sizeof(SeriesDepthRec)));
    if (!depthHandle)
        return kChartErrNoMemory;
    // FindDepth takes its series from the record, so the loop borrows that field and puts the
    // caller's value back at the end.
    const int16_t loopSeries = record->series;
    for (int16_t i = GetFirstSeries(); i <= GetLastSeries(); ++i) {
        record->series = i;
        FindDepth(record);
        // The band is computed for index i but filed under the mirrored number: with 3 series on a
        // reversed axis, the band of index 1 goes to entry 3.
        const int16_t series = GetCorrectSeries(&record->seriesAxis, i);
        // Keeps the copy below inside the handle when the series range and theNumSeries disagree.
        if (series < 1 || series >= entries)
            continue;
        const SeriesDepthRec band{record->band[0], record->band[1], record->band[2], record->band[3]};
        std::memcpy(*depthHandle + size_t(series) * sizeof band, &band, sizeof band);
    }
    record->series = loopSeries;
    return noErr;
}

// Clearing the handle makes a second call harmless, and FillDepthHandle relies on calling it when
// there may be no table.
void DeleteDepthHandle()
{
    if (depthHandle)
        DisposeHandle(depthHandle);
    depthHandle = nullptr;
}

// ---- Front-element list ----------------------------------------------------------------------------------

Handle MakeIndexHandle(FillHandleRec* fill)
{
    indexHandle = InitFillHandle(fill, 64);
    return indexHandle;
}

OSErr FillIndexHandle(FillHandleRec* fill, int16_t element)
{
    // Entries are two bytes each; BuildDepthPieces divides the handle's size by 2 to count them.
    return FillHandle(fill, &element, sizeof element);
}

Handle EndIndexHandle(FillHandleRec* fill)
{
    Handle trimmed = EndFillHandle(fill);
    // On a null result indexHandle keeps naming the old handle, so a later delete can still find
    // it.
    if (trimmed)
        indexHandle = trimmed;
    return trimmed;
}

void DestroyIndexHandle(FillHandleRec* fill)
{
    // The global is tested rather than the fill record, because the record may still name a handle
    // that DeleteIndexHandle has already disposed.
    if (!indexHandle)
        return;
    DestroyFillHandle(fill);
    indexHandle = nullptr;
}

void DeleteIndexHandle()
{
    if (indexHandle)
        DeleteHandle(indexHandle);
    indexHandle = nullptr;
}

// ---- Edge verdicts ---------------------------------------------------------------------------------------

void GetCorrectDrawingOrder(FilledLineRec* record, int16_t switched)
{
    // An edgeOrder of 1 walks vertexes upward from 0, and 0 walks them down from the last.
    // Unswitched with depth.h of 20, a normal category axis gives 1 and a reversed one 0. A zero
    // offset is treated like a negative one.
    const bool reversed = (record->categoryAxis.flags & kAxisFlagReversed) != 0;
    if (!switched)
        record->edgeOrder = ((record->depth.h > 0 && !reversed) || (record->depth.h <= 0 && reversed)) ? 1 : 0;
    else
        record->edgeOrder = ((record->depth.v > 0 && reversed) || (record->depth.v <= 0 && !reversed)) ? 1 : 0;
}

int32_t GetIncrement(int32_t edge, const FilledLineRec* record)
{
    // A filled polygon is a chain, with edges 0-1, 1-2, 2-3. An unfilled one is read as separate
    // pairs, 0-1, 2-3, so the step from vertex 1 to 2 is not an edge.
    return edge + (Filling(record) ? 1 : 2);
}

void InitConditionParam(DepthConditionRec* verdict)
{
    // The slope survives the reset because FindPointHV derives it separately from the piece flags.
    const int16_t slope = verdict->slope;
    *verdict = DepthConditionRec{};
    verdict->slope = slope;
}

void InitSegInfoParam(DepthEdgeInfoRec* facts)
{
    *facts = DepthEdgeInfoRec{};
}

void GetHV(int16_t series, int16_t* horizontal, int16_t* vertical, int16_t* direction)
{
    SeriesDepthRec depth{};
    GetDepthOnSeries(series, &depth);
    // Direction codes run counterclockwise on screen, where v grows downward: 0 up-right, 1 up, 2
    // up-left, 3 left, 4 down-left, 5 down, 6 down-right, 7 right. The signs come from the back
    // offsets of the series' band, and a zero band also gives 7.
    const int16_t h = Sign(depth.backH), v = Sign(depth.backV);
    *horizontal = h;
    *vertical = v;
    if (h > 0)
        *direction = v < 0 ? 0 : (v > 0 ? 6 : 7);
    else if (h < 0)
        *direction = v < 0 ? 2 : (v > 0 ? 4 : 3);
    else
        *direction = v < 0 ? 1 : (v > 0 ? 5 : 7);
}

void FindPointHV(const FilledLineRec* record, LargePointRec start, LargePointRec end, DepthConditionRec* verdict,
                 int16_t* edgeDirection, int16_t switched)
{
    // The differences are taken in 64 bits because two 32-bit coordinates can lie further apart
    // than 32 bits hold.
    const int64_t X = int64_t(end.h) - start.h, Y = int64_t(end.v) - start.v;
    const int64_t P = record->depth.h, Q = record->depth.v;
    // A zero-length edge falls through to kEdgeDirRight.
    if (X > 0)
        *edgeDirection = Y < 0 ? kEdgeDirRightUp : (Y > 0 ? kEdgeDirRightDown : kEdgeDirRight);
    else if (X < 0)
        *edgeDirection = Y < 0 ? kEdgeDirLeftUp : (Y > 0 ? kEdgeDirLeftDown : kEdgeDirLeft);
    else
        *edgeDirection = Y < 0 ? kEdgeDirUp : (Y > 0 ? kEdgeDirDown : kEdgeDirRight);

    // The slope code selects the rule in FindCondition: 1 for an edge along the value axis, 2 for
    // an edge steeper than the depth, 3 for a depth steeper than the edge, 4 for no side piece. In
    // a switched chart a horizontal edge runs along the value axis, and purely horizontal depth
    // would give it no visible side.
    if (switched && Y == 0) {
        verdict->slope = Q != 0 ? 1 : 4;
    } else if (P != 0) {
        if (X != 0) {
            // |Q / P| against |Y / X|, cross-multiplied so equal slopes compare exactly.
            const int64_t depthSlope = std::llabs(Q) * std::llabs(X);
            // With depth (20, -10) and an edge of 100 across and 30 up, 10 * 100 = 1000 exceeds 30
            // * 20 = 600, so the depth is steeper and the code is 3. At 50 up both products are
            // 1000 and the code is 4.
            const int64_t edgeSlope = std::llabs(Y) * std::llabs(P);
            verdict->slope = depthSlope < edgeSlope ? 2 : (depthSlope > edgeSlope ? 3 : 4);
        } else {
            // A vertical edge runs along the value axis in an unswitched chart, but along the
            // categories in a switched one, where it simply counts as steeper than the depth.
            verdict->slope = switched ? 2 : 1;
        }
    } else {
        // Without horizontal depth, an edge with any width is less steep than the depth, while a
        // vertical edge is parallel to it.
        verdict->slope = X != 0 ? 3 : 4;
    }
}

int32_t DepthBaseLine(const FilledLineRec* record, const std::vector<LargePointRec>& polygon, int16_t series,
                      int16_t switched)
{
    // A filled polygon starts on its base, so vertex 0 already holds the base including the shift
    // to the front of the band.
    if (Filling(record) && !polygon.empty())
        return ValueCoordinate(polygon[0], switched);
    SeriesDepthRec depth{};
    GetDepthOnSeries(series, &depth);
    // An unfilled line has no base vertex, so the axis crossing is moved by the series' front
    // offset to match the shifted vertexes.
    return SatLarge(int64_t(record->fillBase) + TruncLarge(switched ? depth.frontH : depth.frontV));
}

void GetAboveBelow(int16_t switched, LargePointRec start, LargePointRec end, int32_t base, DepthEdgeInfoRec* facts)
{
    // -1 above the base, 1 below, 0 on it (in value terms).
    auto side = [&](LargePointRec p) -> int {
        const int32_t c = ValueCoordinate(p, switched);
        if (c == base)
            return 0;
        // Higher values lie to the right in a switched chart, but at smaller v in an unswitched
        // one.
        const bool above = switched ? c > base : c < base;
        return above ? -1 : 1;
    };
    // One of the four facts results. With the base at v 500, an edge from 300 to 700 gives -1 and
    // 1 and crosses; from 300 to 500 it gives -1 and 0, a negative sum, and counts as above.
    // Touching the base is thus not a crossing.
    const int a = side(start), b = side(end);
    facts->crossing = facts->onBase = facts->below = facts->above = 0;
    if (a * b < 0)
        facts->crossing = 1;
    else if (a == 0 && b == 0)
        facts->onBase = 1;
    else if (a + b > 0)
        facts->below = 1;
    else
        facts->above = 1;
}

void GetIncDec(int16_t switched, LargePointRec start, LargePointRec end, DepthEdgeInfoRec* facts)
{
    // The verdict follows the walk from start to end, so the same polygon edge changes from rising
    // to falling when edgeOrder turns the walk round. EdgeIsVertical depends on this.
    facts->rising = facts->falling = facts->flat = 0;
    if (!switched) {
        if (end.v < start.v)
            facts->rising = 1;
        else if (end.v > start.v)
            facts->falling = 1;
        else
            facts->flat = 1;
    } else {
        if (end.h > start.h)
            facts->rising = 1;
        else if (end.h < start.h)
            facts->falling = 1;
        else
            facts->flat = 1;
    }
}

// Handles the two sides that close a filled area at its first and last category. A true result
// means the edge is such a side, even when verdict->end stays 0, and FindCondition then looks for
// no other piece on it.
bool CheckStartEndSides(const DepthEdgeInfoRec* facts, int16_t direction, DepthConditionRec* verdict,
                        int16_t switched, const FilledLineRec* record)
{
    const bool n = !(record->categoryAxis.flags & kAxisFlagReversed);
    // A reversed category axis swaps the ends. Unswitched, caseX is the left side of the area and
    // caseY the right one.
    const bool caseX = (facts->firstEdge && n) || (facts->lastEdge && !n);
    const bool caseY = (facts->lastEdge && n) || (facts->firstEdge && !n);
    if (!caseX && !caseY)
        return false;
    auto in = [direction](std::initializer_list<int16_t> set) {
        for (int16_t d : set)
            if (d == direction)
                return true;
        return false;
    };
    bool end = false;
    // The left side shows when depth leads left (2, 3, 4), the right side when it leads right (0,
    // 6, 7).
    if (!switched)
        end = caseX ? in({2, 3, 4}) : in({0, 6, 7});
    else
        end = caseX ? in({1, 3, 4, 5, 6}) : in({0, 1, 2, 5, 7});
    if (end)
        verdict->end = 1;
    return true;
}

// Chooses the face lying on the base line. Unswitched, depth leading up reveals the upper face of
// an area hanging below the base, and depth leading down the lower face of one standing above it.
// Crossing edges do not get here, since FindCondition returns for them first.
int16_t CheckOnAxisPieces(const DepthEdgeInfoRec* facts, int16_t direction, DepthConditionRec* verdict,
                          int16_t switched)
{
    const bool belowOrOn = facts->below || facts->onBase;
    const bool aboveOrOn = facts->above || facts->onBase;
    switch (direction) {
    case 0: verdict->upperBase = belowOrOn; break;
    case 1: verdict->upperBase = facts->below; break;
    case 2:
        if (!switched)
            verdict->upperBase = belowOrOn;
        else
            verdict->lowerBase = aboveOrOn;
        break;
    // Sideways depth, here and in case 7, gives a base face only in a switched chart, where the
    // base line is vertical; along a horizontal base the face would have no height.
    case 3:
        if (switched)
            verdict->lowerBase = aboveOrOn;
        break;
    case 4:
    case 5: verdict->lowerBase = facts->above; break;
    case 6:
        if (!switched)
            verdict->lowerBase = aboveOrOn;
        else
            verdict->upperBase = belowOrOn;
        break;
    case 7:
        if (switched)
            verdict->upperBase = belowOrOn;
        break;
    default: break;
    }
    return 0;
}

// Picks the side for slope code 3, where the vertical part of the depth decides. Horizontal
// directions 3 and 7 set nothing, which also covers a zero band.
int16_t DepthSteeperThanEdge(const DepthEdgeInfoRec*, int16_t direction, int16_t edgeDirection,
                             DepthConditionRec* verdict, int16_t switched)
{
    const bool upward = direction >= 0 && direction <= 2;
    const bool downward = direction >= 4 && direction <= 6;
    if (!upward && !downward)
        return 0;
    if (!switched) {
        (upward ? verdict->top : verdict->bottom) = 1;
        return 0;
    }
    // In a switched chart top means the side of higher values, the right. Above an edge slanting
    // like a slash lies its left side, so upward depth shows the bottom; above one slanting the
    // other way lies its right side, so it shows the top.
    const bool a = edgeDirection == kEdgeDirRightUp || edgeDirection == kEdgeDirLeftDown;
    const bool b = edgeDirection == kEdgeDirLeftUp || edgeDirection == kEdgeDirRightDown;
    if (a)
        (upward ? verdict->bottom : verdict->top) = 1;
    else if (b)
        (upward ? verdict->top : verdict->bottom) = 1;
    return 0;
}

// The counterpart for slope code 2, where the horizontal part of the depth decides; directions 1
// and 5 set nothing.
int16_t EdgeSteeperThanDepth(const DepthEdgeInfoRec*, int16_t direction, int16_t edgeDirection,
                             DepthConditionRec* verdict, int16_t switched)
{
    const bool right = direction == 0 || direction == 6 || direction == 7;
    const bool left = direction >= 2 && direction <= 4;
    if (!right && !left)
        return 0;
    if (switched) {
        (right ? verdict->top : verdict->bottom) = 1;
        return 0;
    }
    // To the right of a steep edge slanting like a slash lies the area under the line, so depth
    // leading right shows the bottom. To the right of the opposite slant lies the space above the
    // line, so it shows the top.
    const bool a = edgeDirection == kEdgeDirRightUp || edgeDirection == kEdgeDirLeftDown;
    const bool b = edgeDirection == kEdgeDirLeftUp || edgeDirection == kEdgeDirRightDown;
    if (a)
        (right ? verdict->bottom : verdict->top) = 1;
    else if (b)
        (right ? verdict->top : verdict->bottom) = 1;
    return 0;
}

// An edge along the value axis has no slant to tell its sides apart, so the next vertex of the
// walk decides which side the line turns to.
void EdgeIsVertical(const DepthEdgeInfoRec* facts, int16_t direction, DepthConditionRec* verdict, int32_t edge,
                    const std::vector<LargePointRec>& polygon, int16_t edgeOrder, LargePointRec end, int16_t switched)
{
    const int32_t count = int32_t(polygon.size());
    // With 6 vertexes and edge 2, the forward walk runs 2 to 3 and looks at 4; the backward walk
    // runs 3 to 2 and looks at 1.
    const int32_t next = edgeOrder ? edge + 2 : count - 3 - edge;
    // The last edge of the walk has no vertex after it and takes the top piece by default.
    if (next < 0 || next >= count) {
        verdict->top = 1;
        return;
    }
    const LargePointRec after = polygon[size_t(next)];
    const bool turnsBack = switched ? after.v <= end.v : after.h <= end.h;
    // Take an unswitched edge that rises and then continues right. Its right side lies under the
    // line, so depth leading right gives the bottom piece and depth leading left the top one. A
    // falling edge swaps the two.
    int16_t* t = facts->rising ? &verdict->top : &verdict->bottom;
    int16_t* opposite = facts->rising ? &verdict->bottom : &verdict->top;
    bool takeT = false;
    if (!switched) {
        if (direction == 0 || direction == 6 || direction == 7)
            takeT = turnsBack;
        else if (direction >= 2 && direction <= 4)
            takeT = !turnsBack;
        else
            return;
    } else {
        if (direction >= 0 && direction <= 2)
            takeT = !turnsBack;
        else if (direction >= 4 && direction <= 6)
            takeT = turnsBack;
        else
            return;
    }
    *(takeT ? t : opposite) = 1;
}

void FindCondition(const FilledLineRec* record, int32_t edge, LargePointRec start, LargePointRec end,
                   const std::vector<LargePointRec>& polygon, int16_t series, DepthConditionRec* verdict)
{
    *verdict = DepthConditionRec{};
    DepthEdgeInfoRec facts{};
    const int16_t switched = (theGeneral.flags & kGeneralFlagAxesSwitched) ? 1 : 0;
    // n vertexes have n - 1 walked edges, numbered 0 to n - 2; the closing edge along the base is
    // not among them.
    const int32_t lastEdge = int32_t(polygon.size()) - 2;
    if (Filling(record)) {
        // In either order firstEdge marks the edge between vertexes 0 and 1. With 6 vertexes
        // walked backward that is edge 4, which runs from vertex 1 to 0. Unfilled lines leave both
        // facts 0, having no end sides.
        facts.firstEdge = (record->edgeOrder ? edge == 0 : edge == lastEdge) ? 1 : 0;
        facts.lastEdge = (record->edgeOrder ? edge == lastEdge : edge == 0) ? 1 : 0;
    }
    int16_t h = 0, v = 0, direction = 7, edgeDirection = kEdgeDirRight;
    GetHV(series, &h, &v, &direction);
    // This sets verdict->slope, so it has to run before the switch below.
    FindPointHV(record, start, end, verdict, &edgeDirection, switched);
    GetAboveBelow(switched, start, end, DepthBaseLine(record, polygon, series, switched), &facts);
    GetIncDec(switched, start, end, &facts);
    // The two halves of a crossing edge lie on different sides of the base and may need different
    // pieces, so nothing more is decided here; BuildDepthPieces asks again for each half.
    if (facts.crossing) {
        verdict->split = 1;
        return;
    }
    if ((facts.firstEdge || facts.lastEdge) && CheckStartEndSides(&facts, direction, verdict, switched, record))
        return;
    if (Filling(record))
        CheckOnAxisPieces(&facts, direction, verdict, switched);
    switch (verdict->slope) {
    case 3: DepthSteeperThanEdge(&facts, direction, edgeDirection, verdict, switched); break;
    case 2: EdgeSteeperThanDepth(&facts, direction, edgeDirection, verdict, switched); break;
    case 1: EdgeIsVertical(&facts, direction, verdict, edge, polygon, record->edgeOrder, end, switched); break;
    // The base flags set above stay, so an edge parallel to the depth can still get its piece on
    // the base.
    default: verdict->noPiece = 1; break;
    }
}

// ---- Pieces ----------------------------------------------------------------------------------------------

void FindIntercept(double a0, double a1, double b0, double b1, double a, double* out)
{
    *out = b0 + (a - a0) / (a1 - a0) * (b1 - b0);
}

// Call this for an edge with its ends strictly on opposite sides of the base; otherwise
// FindIntercept may divide by zero.
void GetSplitPoints(int32_t base, LargePointRec start, LargePointRec end, LargePointRec first[2],
                    LargePointRec second[2], int16_t switched)
{
    double other = 0;
    LargePointRec crossing{};
    if (!switched) {
        // From (v 300, h 100) to (v 700, h 200) with the base at 500, half the way is covered and
        // h is 150.
        FindIntercept(start.v, end.v, start.h, end.h, base, &other);
        crossing = LargePointRec{base, TruncLarge(other)};
    } else {
        FindIntercept(start.h, end.h, start.v, end.v, base, &other);
        crossing = LargePointRec{TruncLarge(other), base};
    }
    // Both halves use the same crossing point, so their pieces meet without a gap. Its base
    // coordinate is exact and just the other one is truncated.
    first[0] = start;
    first[1] = crossing;
    second[0] = crossing;
    second[1] = end;
}

void GetSideTopBottomPoints(LargePointRec start, LargePointRec end, DepthQuadRec* quad, double extentH,
                            double extentV)
{
    // Each extent is truncated once and applied to both ends, so the back edge stays parallel to
    // the front one unless a coordinate saturates.
    const int32_t dh = TruncLarge(extentH), dv = TruncLarge(extentV);
    quad->frontStart = start;
    quad->frontEnd = end;
    quad->backStart = LargePointRec{SatLarge(int64_t(start.v) + dv), SatLarge(int64_t(start.h) + dh)};
    quad->backEnd = LargePointRec{SatLarge(int64_t(end.v) + dv), SatLarge(int64_t(end.h) + dh)};
}

void GetOnAxisPoints(int32_t base, LargePointRec start, LargePointRec end, DepthQuadRec* quad, double extentH,
                     double extentV, int16_t switched)
{
    // start and end are copies, so flattening them onto the base leaves the caller's edge intact
    // for its other pieces.
    if (!switched) {
        start.v = base;
        end.v = base;
    } else {
        start.h = base;
        end.h = base;
    }
    GetSideTopBottomPoints(start, end, quad, extentH, extentV);
}

OSErr MakePolyList(const DepthQuadRec* quad, int32_t* item)
{
    *item = OpenPolyListItem();
    if (*item < 0)
        return kChartErrNoMemory;
    // The corners go round the outline, front edge forward and back edge in reverse. Listing
    // backStart before backEnd would make the outline cross itself.
    const LargePointRec corners[4] = {quad->frontStart, quad->frontEnd, quad->backEnd, quad->backStart};
    OSErr status = noErr;
    for (const LargePointRec& p : corners)
        if (AddPolyListItem(p.v, p.h) != 0) {
            status = kChartErrNoMemory;
            break;
        }
    // The item is closed after a failed vertex too, so the list is not left with an open item.
    ClosePolyListItem();
    return status;
}

OSErr BuildDepthElement(const GraphicElement& graphic, int32_t item, int16_t front, int16_t* element)
{
    // The index is handed back even when it is negative, and the poly-list item made for it stays
    // in the list.
    const int16_t index = NewChartElement(kDrawingTypeCPoly);
    *element = index;
    if (index < 0)
        return kChartErrNoMemory;
    FinishPolyElement(index, item, graphic, 0, 0);
    // The new element is unlinked from its place and put in before its front polygon, so that the
    // front is drawn over it.
    RemoveElement(theEHH, index);
    InsertBefore(theEHH, index, front);
    ElementAt(theEHH, index)->flags |= kElemFlagClosed | kElemFlagPolyList;
    return noErr;
}

OSErr BuildDifferentPieces(const FilledLineRec* record, int16_t series, LargePointRec start, LargePointRec end,
                           int16_t front, const DepthConditionRec* verdict, int32_t base, double extentH,
                           double extentV, int16_t switched)
{
    // Makes one piece from format to chart info. The poly-list item comes before the element,
    // because FinishPolyElement needs its offset.
    auto piece = [&](int16_t part, bool onAxis) -> OSErr {
        AreaRec area{};
        // A positive status stops the build; a negative one continues with the attributes as
        // GetFormat left them.
        OSErr status = GetFormat(int16_t(-part), series, 0, &area, sizeof area);
        if (status > 0)
            return status;
        DepthQuadRec quad{};
        if (onAxis)
            GetOnAxisPoints(base, start, end, &quad, extentH, extentV, switched);
        else
            GetSideTopBottomPoints(start, end, &quad, extentH, extentV);
        int32_t item = -1;
        if ((status = MakePolyList(&quad, &item)) != noErr)
            return status;
        int16_t element = -1;
        if (BuildDepthElement(area.graphic, item, front, &element) != noErr)
            return kChartErrNoMemory;
        SetChartInfo(element, int16_t(-part), series, 0);
        return noErr;
    };
    OSErr status = noErr;
    if (Filling(record) && verdict->end && (status = piece(kPartArea25, false)) != noErr)
        return status;
    // Top takes precedence over bottom, and below upperBase over lowerBase, so one edge gets at
    // most one side piece and one base piece.
    if (verdict->top)
        status = piece(kPartArea27, false);
    else if (verdict->bottom)
        status = piece(kPartArea26, false);
    if (status != noErr)
        return status;
    if (verdict->upperBase)
        status = piece(kPartArea27, true);
    else if (verdict->lowerBase)
        status = piece(kPartArea26, true);
    return status;
}

OSErr BuildDepthPieces()
{
    // No list means no front elements were recorded, which is not an error.
    if (!indexHandle)
        return noErr;
    // The indexes are taken out and the list disposed at once: no path leaves it behind.
    std::vector<int16_t> fronts(size_t(std::max<Size>(GetHandleSize(indexHandle), 0)) / 2);
    // An empty vector may have a null data pointer, so the copy is skipped for it.
    if (!fronts.empty())
        std::memcpy(fronts.data(), *indexHandle, fronts.size() * 2);
    DeleteIndexHandle();

    const int16_t switched = (theGeneral.flags & kGeneralFlagAxesSwitched) ? 1 : 0;
    FilledLineRec record{};
    OSErr status = InitFilledLine(&record, switched);
    if (status != noErr)
        return status;
    // FindCondition and the vertex choice below both read edgeOrder, so it must be set before the
    // first edge.
    GetCorrectDrawingOrder(&record, switched);
    const bool forward = (record.seriesAxis.flags & kAxisFlagReversed) != 0;
    const size_t count = fronts.size();
    for (size_t k = 0; k < count; ++k) {
        // On a normal series axis the fronts are taken from the end, so a list of 4, 7, 9 is
        // handled as 9, 7, 4; a reversed axis takes it as stored.
        const int16_t front = fronts[forward ? k : count - 1 - k];
        const std::vector<LargePointRec> polygon = FrontVertexes(front);
        // This also skips fronts whose item could not be read, for which FrontVertexes returns
        // nothing.
        if (polygon.size() < 2)
            continue;
        const int16_t series = ElementAt(theEHH, front)->series;
        SeriesDepthRec depth{};
        GetDepthOnSeries(series, &depth);
        // The polygon already lies at the front of its band, so pieces extend by the band's
        // thickness: front 5 and back 15 give 10.
        const double extentH = depth.backH - depth.frontH;
        const double extentV = depth.backV - depth.frontV;
        const int32_t base = DepthBaseLine(&record, polygon, series, switched);
        const int32_t n = int32_t(polygon.size());
        // With 6 vertexes a filled area visits edges 0 to 4, an unfilled line edges 0, 2 and 4.
        for (int32_t m = 0; m <= n - 2; m = GetIncrement(m, &record)) {
            // For 6 vertexes and m of 1, the forward walk goes from vertex 1 to 2, the backward
            // walk from 4 to 3.
            const LargePointRec start = record.edgeOrder ? polygon[size_t(m)] : polygon[size_t(n - 1 - m)];
            const LargePointRec end = record.edgeOrder ? polygon[size_t(m + 1)] : polygon[size_t(n - 2 - m)];
            DepthConditionRec verdict{};
            FindCondition(&record, m, start, end, polygon, series, &verdict);
            if (verdict.split) {
                LargePointRec first[2], second[2];
                GetSplitPoints(base, start, end, first, second, switched);
                for (const LargePointRec* half : {first, second}) {
                    DepthConditionRec halfVerdict{};
                    // The half is judged under the whole edge's number m, so EdgeIsVertical still
                    // finds the vertex that follows in the polygon.
                    FindCondition(&record, m, half[0], half[1], polygon, series, &halfVerdict);
                    if (halfVerdict.split)
                        continue;   // a half that still crosses (rounding) gets no piece
                    status = BuildDifferentPieces(&record, series, half[0], half[1], front, &halfVerdict, base,
                                                  extentH, extentV, switched);
                    // Pieces made before the failure stay in the element list; the index list is
                    // already gone, so the caller has nothing to dispose.
                    if (status != noErr)
                        return status;
                }
            } else if ((status = BuildDifferentPieces(&record, series, start, end, front, &verdict, base, extentH,
                                                      extentV, switched)) != noErr) {
                return status;
            }
        }
    }
    return noErr;
}
