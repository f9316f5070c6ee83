// LineOrder.cpp - series-by-series drawing order and depth of curves and error bars in line charts.
//
// Every walk of the display list is bounded by the table's element count and stops at its last element, so
// a damaged list is never walked without end.
#include "chart/types2d/LineOrder.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/types2d/LineDepth.h"
#include "chart/types2d/Overlay.h"
#include "core/ListErrors.h"
#include "core/SparseList.h"
#include "framework/Utilities.h"

#include <cstdlib>

namespace {

// Position in this table is drawing order: an id further left lands earlier in the display list,
// so later ones are drawn over it. Ids are positive because CloseOldRange stores runs under
// absolute values. Each id that RunGroup puts in a group needs an entry here; a run stored under
// an id without one would never be looked up by DoStitching.
constexpr int16_t kStitchOrder[] = {25, 26, 27, 24, 22, 105, 113, 111, 103, 21, 45};

int16_t Abs16(int16_t value)
{
    return int16_t(std::abs(int32_t(value)));
}

// The group of a part id (see the header), 0 for none.
int16_t RunGroup(int16_t partId)
{
    switch (Abs16(partId)) {
    case 21:
    case 45: return 1;
    case 22: return 2;
    case 105: return 3;
    case 24:
    case 25:
    case 26:
    case 27: return 4;
    case 103:
    case 111:
    case 113: return 5;
    default: return 0;
    }
}

// Tested against capacity, not count, as an index names a slot of the table. The end mark -1 fails
// too, which ends the walks.
bool IsIndex(int16_t index)
{
    return index >= 0 && index < (*theEHH)->capacity;
}

// The state of one walk of BuildRearrangeList.
struct RunState {
    bool inRun = false;
    int16_t series = 0;
    int16_t partId = 0;
    int16_t lastIndex = -1;
    RearrangeRangeRec range{};
};

void StartNewRange(RunState* run, int16_t index, int16_t series, int16_t partId)
{
    run->range.first = index;
    run->inRun = true;
    run->series = series;
    run->partId = partId;
    run->lastIndex = index;
}

// Files the run under two keys: minus the series for the sub-list, which is made on first use,
// then the part id the run ended with.
OSErr CloseOldRange(RunState* run, Handle list, int16_t* count, int16_t lastIndex)
{
    run->range.last = lastIndex;
    const int16_t key = int16_t(-Abs16(run->series));
    // A zero offset can mean "no such item" or a failure, and only ListError tells them apart, so
    // an old error must not linger here.
    ListError = noErr;
    int32_t sub = GetItemOffset(list, 0, key);
    if (sub == 0) {
        if (ListError != noErr && ListError != kListNoItem)
            return kChartErrNoMemory;
        if ((sub = NewListItem(list, 0, kListKindBS, key)) == 0)
            return kChartErrNoMemory;
    }
    if (SetListItem(list, sub, Abs16(run->partId), &run->range, sizeof run->range) != noErr)
        return kChartErrNoMemory;
    ++*count;
    return noErr;
}

bool FindRun(Handle list, int16_t series, int16_t partId, RearrangeRangeRec* range)
{
    const int32_t sub = GetItemOffset(list, 0, int16_t(-series));
    if (sub == 0)
        return false;
    return GetListItem(list, sub, partId, range, sizeof *range) == noErr;
}

// Moves the run s..e behind the placed end p; false when the run is the whole display list (nothing to
// move it around).
bool MoveRunAfter(int16_t s, int16_t e, int16_t p)
{
    ElementTableRec* table = *theEHH;
    const int16_t b = ElementAt(table, s)->previous;
    const int16_t a = ElementAt(table, e)->next;
    if (b == -1 && a == -1)
        return false;
    if (b != -1)
        ElementAt(table, b)->next = a;
    else
        table->first = a;
    if (a != -1)
        ElementAt(table, a)->previous = b;
    else
        table->last = b;
    // Read only after the run is unlinked. With the list 4, 7, 8, 5, p = 4 and the run 7..8, the
    // next of 4 was 7 and is now 5; the earlier value would link 8 back to 7.
    const int16_t n = ElementAt(table, p)->next;
    ElementAt(table, p)->next = s;
    ElementAt(table, s)->previous = p;
    ElementAt(table, e)->next = n;
    if (n != -1)
        ElementAt(table, n)->previous = e;
    else
        table->last = e;
    return true;
}

}  // namespace

int16_t IsInterestingID(int16_t partId)
{
    return RunGroup(partId) != 0 ? 1 : 0;
}

int16_t IsInterestingSeries(int16_t series)
{
    const int16_t s = Abs16(series);
    return s >= GetFirstSeries() && s <= GetLastSeries() ? 1 : 0;
}

int16_t IsStopRangeID(int16_t partId, int16_t currentId)
{
    const int16_t group = RunGroup(currentId);
    if (group == 0)
        return 0;
    return RunGroup(partId) == group ? 0 : 1;
}

Handle BuildRearrangeList(int16_t* count)
{
    *count = 0;
    Handle list = NewListHandle(kListKindBS);
    if (!list)
        return nullptr;
    // An empty display list gives an empty list, so that null stands for a failure alone.
    if (!theEHH || !*theEHH || (*theEHH)->first == -1)
        return list;
    RunState run;
    OSErr status = noErr;
    const int16_t elementCount = (*theEHH)->count;
    const int16_t lastElement = (*theEHH)->last;
    int16_t index = (*theEHH)->first;
    for (int32_t steps = 0; IsIndex(index) && steps < elementCount && status == noErr; ++steps) {
        const ElementRec* e = ElementAt(theEHH, index);
        const int16_t partId = e->partId;
        const int16_t series = e->series;
        const int16_t next = e->next;
        if (!run.inRun) {
            if (IsInterestingID(partId) && IsInterestingSeries(series))
                StartNewRange(&run, index, series, partId);
        } else if (Abs16(series) == Abs16(run.series) && !IsStopRangeID(partId, run.partId)) {
            // The latest id becomes the run's key: neighbours 25 and 27 of series 3 form one run,
            // filed under -3 and 27, with nothing under 25.
            run.partId = partId;
            run.lastIndex = index;
        } else {
            status = CloseOldRange(&run, list, count, run.lastIndex);
            run.inRun = false;
            // The element that ends one run may start the next, so it is tested in the same step.
            // Its series is not tested: a run outside the pass may be stored, but DoStitching
            // looks up only series of the pass.
            if (status == noErr && IsInterestingID(partId))
                StartNewRange(&run, index, series, partId);
        }
        if (index == lastElement)
            break;
        index = next;
    }
    // The last run has no later element to close it.
    if (status == noErr && run.inRun)
        status = CloseOldRange(&run, list, count, run.lastIndex);
    if (status != noErr) {
        DisposeHandle(list);
        return nullptr;
    }
    return list;
}

// Line elements 0 and 1 of series 1 and 2, followed by their symbols 2 and 3, come out as 0, 2, 1,
// 3: element 0 stays, 2 moves behind it, then 1 and 3 follow.
void DoStitching(Handle list)
{
    int16_t placed = -1;
    for (int16_t series = GetFirstSeries(); series <= GetLastSeries(); ++series) {
        if (GetItemOffset(list, 0, int16_t(-series)) == 0)
            continue;
        for (int16_t partId : kStitchOrder) {
            RearrangeRangeRec range{};
            if (!FindRun(list, series, partId, &range) || !IsIndex(range.first) || !IsIndex(range.last))
                continue;
            // The first run found is the anchor and does not move. Elements before it keep their
            // place; whatever else followed it ends up behind the chained runs.
            if (placed == -1) {
                placed = range.last;
                continue;
            }
            // Moving a run behind its own last element would cut it out of the list.
            if (placed == range.last)
                continue;
            if (!MoveRunAfter(range.first, range.last, placed))
                return;
            placed = range.last;
        }
    }
}

OSErr RearrangeLineChart()
{
    int16_t count = 0;
    Handle list = BuildRearrangeList(&count);
    if (!list)
        return kChartErrNoMemory;
    DoStitching(list);
    DisposeHandle(list);
    return noErr;
}

// Offsets are added to the present positions, so a second call would move the elements again. The
// depth bands must already be filled: without them GetDepthOnSeries gives zeros and nothing moves.
void AdjustCurveEBForDepth()
{
    if (!(theGeneral.flags & kGeneralFlagDepth) || !theEHH || !*theEHH || (*theEHH)->first == -1)
        return;
    const int16_t elementCount = (*theEHH)->count;
    const int16_t lastElement = (*theEHH)->last;
    int16_t index = (*theEHH)->first;
    for (int32_t steps = 0; IsIndex(index) && steps < elementCount; ++steps) {
        ElementRec* e = ElementAt(theEHH, index);
        const int16_t part = Abs16(e->partId);
        if (part == 103 || part == 105 || part == 111 || part == 113) {
            SeriesDepthRec depth{};
            GetDepthOnSeries(Abs16(e->series), &depth);
            // The cast drops the fraction towards zero: 2.9 becomes 2 and -2.9 becomes -2.
            const int32_t h = int32_t(depth.frontH);
            const int32_t v = int32_t(depth.frontV);
            e = ElementAt(theEHH, index);
            OffsetLRect(&e->bounds, h, v);
            OffsetLRect(&e->defRect, h, v);
            e->origin.h += h;
            e->origin.v += v;
            if (part == 105)
                e->flags &= ~uint32_t(kElemFlagPlotFrameBounds);
        }
        if (index == lastElement)
            break;
        index = ElementAt(theEHH, index)->next;
    }
}
