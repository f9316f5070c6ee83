// TickListLooper.h - a caller-held iterator over one axis's entries of the build's tick list (theTickList),
// handing them out in list order through filters: majors and/or minors, skip the item's first or last
// entry, pass over a number of entries first, a step between entries, every n-th entry. The 3-D tick marks
// and labels, the colour legend and the symbol-intensity ramp walk their axes with it.
//
// The looper only reads theTickList and keeps an item offset into it: it stays valid while the tick list
// is not rebuilt. It allocates nothing.
//
// | function                                               | status | built by |
// |--------------------------------------------------------|--------|----------|
// | InitTickListLooper, GetNextTickListEntry,              | built  |          |
// | ResetTickListLooper, GetTickEntry, GetFirstTickEntry,  |        |          |
// | GetLastTickEntry, GetTickEntryTop                      |        |          |
#pragma once

#include "chart/engine/ChartRecords.h"
#include "toolbox/Types.h"

#include <cstdint>

// TickLoopFlags. Only these bits are read: callers may keep their own bits higher in the same word.
enum TickLoopFlags : uint32_t {
    kTickLoopSkipFirst = 0x1,   // the item's entry 0 is never handed out
    kTickLoopSkipLast = 0x2,    // its entry count - 1 is never handed out
    kTickLoopMajors = 0x4,      // entries of a kind other than 0 qualify
    kTickLoopMinors = 0x8,      // entries of kind 0 qualify
};

// The iterator, owned by the caller (a work record, never stored).
struct TickListLooperRec {
    uint32_t flags;         // TickLoopFlags
    int16_t axis;           // as the caller gave it, before the chart-type translation
    int16_t stepCountdown;  // entries of the step filter still to pass over; starts at -1
    int16_t startCount;     // qualifying entries seen; starts at -1
    int16_t everyPhase;     // position within the every-n-th filter; starts at every
    int16_t nextIndex;      // the next entry to look at
    int16_t entryCount;     // the item's entries, bounded by the item's size
    int32_t itemOffset;     // of the axis's item in theTickList
    int16_t start;          // qualifying entries to pass over before the first one taken
    int16_t step;           // entries passed over after each one that passes the step filter
    int16_t every;          // take every n-th of those (0 and 1: all)
};

// Fills the looper and finds the axis's item (chart types 16, 23, 25, 29 keep axis 3 under item 1, axis 1
// under 3 and every other axis under 5). 0, or the list error (2003) when the item is missing: the looper
// must not be used then.
OSErr InitTickListLooper(TickListLooperRec* looper, uint32_t flags, int16_t axis, int16_t step, int16_t start,
                         int16_t every);
// The next entry that passes every filter, copied to *entry: its index in the item, or -1 (entry unchanged)
// when none is left.
int16_t GetNextTickListEntry(TickListLooperRec* looper, TickEntryRec* entry);
// Restarts the walk with the same item and filters.
void ResetTickListLooper(TickListLooperRec* looper);
// Entry |index| ignoring the filters: the index. An index outside the item leaves *entry unchanged.
int16_t GetTickEntry(const TickListLooperRec* looper, TickEntryRec* entry, int16_t index);
// Entry 0: 0.
int16_t GetFirstTickEntry(const TickListLooperRec* looper, TickEntryRec* entry);
// The last entry: entry count - 1.
int16_t GetLastTickEntry(const TickListLooperRec* looper, TickEntryRec* entry);
// entry count - 1.
int16_t GetTickEntryTop(const TickListLooperRec* looper);
