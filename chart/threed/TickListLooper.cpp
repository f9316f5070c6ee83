// TickListLooper.cpp - the tick-list looper (see the header).
//
// Filter order per entry (GetNextTickListEntry): kind, start, step, every, then first/last. The counters
// of the start, step and every filters advance before the first/last test, so a dropped end entry still
// counts as taken for the step and every filters.
#include "chart/threed/TickListLooper.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/TickLists.h"
#include "core/ListErrors.h"

#include <algorithm>

namespace {

// The item id under which the axis's ticks are kept: the 3-D scatter and XYZ surface types keep their X, Y
// and Z axes under 1, 3 and 5 whatever number the caller uses.
int16_t TickItemOf(int16_t axis)
{
    switch (theGeneral.chartType) {
    case kChartType3DScatter: case kChartType3DScatterLine: case kChartTypeXYZSurfaceLine:
    case kChartTypeXYZSurfaceFill:
        return axis == 3 ? 1 : axis == 1 ? 3 : 5;
    default:
        return axis;
    }
}

}  // namespace

OSErr InitTickListLooper(TickListLooperRec* looper, uint32_t flags, int16_t axis, int16_t step, int16_t start,
                         int16_t every)
{
    *looper = TickListLooperRec{};
    looper->flags = flags;
    looper->axis = axis;
    looper->step = step;
    looper->start = start;
    looper->every = every;
    ResetTickListLooper(looper);
    int32_t count = 0;
    looper->itemOffset = TickArrayAt(TickItemOf(axis), &count);
    if (looper->itemOffset == 0) {
        // TickArrayAt answers 0 for a missing list, a missing item and an item too short for its count.
        ListError = kListNoItem;
        return kListNoItem;
    }
    // The count is a 16-bit field of the looper: an item past 32,767 entries is walked to there.
    looper->entryCount = int16_t(std::min<int32_t>(count, INT16_MAX));
    return noErr;
}

void ResetTickListLooper(TickListLooperRec* looper)
{
    looper->stepCountdown = -1;
    looper->startCount = -1;
    looper->everyPhase = looper->every;
    looper->nextIndex = 0;
}

int16_t GetNextTickListEntry(TickListLooperRec* looper, TickEntryRec* entry)
{
    while (looper->nextIndex < looper->entryCount) {
        const int16_t index = looper->nextIndex++;
        const TickEntryRec candidate = TickAt(looper->itemOffset, index);
        const uint32_t needed = candidate.kind != 0 ? kTickLoopMajors : kTickLoopMinors;
        if (!(looper->flags & needed))
            continue;
        if (++looper->startCount < looper->start)
            continue;
        if (--looper->stepCountdown > 0)
            continue;
        looper->stepCountdown = int16_t(looper->step + 1);
        if (++looper->everyPhase < looper->every)
            continue;
        looper->everyPhase = 0;
        if ((index == 0 && (looper->flags & kTickLoopSkipFirst))
            || (index == looper->entryCount - 1 && (looper->flags & kTickLoopSkipLast)))
            continue;
        *entry = candidate;
        return index;
    }
    return -1;
}

int16_t GetTickEntry(const TickListLooperRec* looper, TickEntryRec* entry, int16_t index)
{
    if (index >= 0 && index < looper->entryCount)
        *entry = TickAt(looper->itemOffset, index);
    return index;
}

int16_t GetFirstTickEntry(const TickListLooperRec* looper, TickEntryRec* entry)
{
    GetTickEntry(looper, entry, 0);
    return 0;
}

int16_t GetLastTickEntry(const TickListLooperRec* looper, TickEntryRec* entry)
{
    return GetTickEntry(looper, entry, GetTickEntryTop(looper));
}

int16_t GetTickEntryTop(const TickListLooperRec* looper)
{
    return int16_t(looper->entryCount - 1);
}
