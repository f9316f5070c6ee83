// TickLists.h - the tick list of a chart build (the values at which every axis's major and minor ticks fall),
// the large-coordinate tick lists of pictograph charts, and the grid lines and tick marks of two-dimensional
// charts built from the tick list as chart polylines.
//
// | function                                              | status                         | built by        |
// |-------------------------------------------------------|--------------------------------|-----------------|
// | SetTickList, MakeTickHandle and its steps             | built                          |                 |
// | GetRangeAxisMajorValue, GetRangeAxisMinorValue,       | built                          |                 |
// | DoRangeOmegaAuto                                      |                                |                 |
// | BuildGridsTicks, BuildOneAxisGridsTicks,              | built                          |                 |
// | BuildOneBrokenAxisGridsTicks, InitUserTickLength,     |                                |                 |
// | InitGridTickLoop, DoGridTickLoop, AdjustGridTickDepth |                                |                 |
// | SetLCSTickList, GetLCSTickList                        | built                          |                 |
//
// Tick list theTickList: a BS sparse list keyed by axis number; each item is one axis's tick array:
//   OFFSET SIZE FIELD
//      0     2  count n (uint16)
//      2  12 n  TickEntryRec: value (double in a 10-byte slot; log10 units on a logarithmic axis), kind
//               (int16 at 10: 0x1 major, 0x2 an end of a range axis off the step grid, 0 minor)
// Entries are in generation order: from alpha towards omega, segment by segment on a broken axis. An array
// holds at most kMaxTickEntries entries, the most its 16-bit count can say (a category axis of the most
// categories a chart holds needs about half of it): an axis that would need more (a tiny manual step, a
// damaged record) fails with 4008 instead of filling memory.
//
// Large-coordinate tick lists (part -262 per axis 1-4, pictograph chart types only): int32 coordinates of the
// major and end ticks, relative to the plot frame's top (axes 1, 2) or left (axes 3, 4).
#pragma once

#include "chart/engine/ChartRecords.h"
#include "toolbox/Types.h"
#include "toolbox/memory/Handles.h"

#include <utility>
#include <vector>

constexpr int32_t kMaxTickEntries = 65535;

// The part kinds of the grid lines and tick marks in building order; their chart polylines carry the
// negated kinds as part ids (-3 to -8).
extern const int16_t GridTickTable[6];

// The tick entries of one axis under construction, and the first entry a range axis wrote.
struct TickFillRec {
    std::vector<TickEntryRec> entries;
    TickEntryRec first{};
    bool hasFirst = false;
    // For IsDuplicateEntry: the values of entries [0, indexed) with their indexes (NaN left out), major and
    // minor entries apart (the low bit of the kind), as only an entry of the same kind is a duplicate. The
    // latest few of each are walked as they are (`recent`); the others lie in runs sorted by value, each
    // longer than the next, that a full `recent` joins by merges as a binary counter carries. A lookup
    // looks at the nearest value on either side in each run (the closest entry is the one close enough if
    // any is) and walks the recent ones; an entry is merged a logarithm of the count times, and indexing it
    // allocates nothing of its own. An indexed entry whose kind changes between major and minor needs the
    // index made again (ForgetDuplicateIndex).
    using Indexed = std::vector<std::pair<double, int32_t>>;
    struct KindIndex {
        std::vector<Indexed> runs;
        Indexed recent;
    };
    mutable KindIndex byKind[2];
    mutable Indexed merging;
    mutable size_t indexed = 0;
};

// The grid-tick loop of one kind on one axis (a work record). A point is a value on an axis plus an offset
// in large coordinates, in each direction.
struct GridTickPointRec {
    double hValue;
    int32_t hOffset;
    double vValue;
    int32_t vOffset;
};
struct GridTickLoopRec {
    GridTickPointRec start;
    GridTickPointRec end;
    double hStep;            // informative
    double vStep;
    int32_t tickArray;       // offset of the axis's item in theTickList; 0 none
    int16_t kind;            // 3 to 8
    DepthRec depth;          // the chart's depth offsets, zero without depth
};

// Rebuilds theTickList for every stored axis record in use: 0, the list error, or the first tick error.
OSErr SetTickList();
// One axis's tick array into a new handle the caller owns (time axes: TimeTicks). 0, 4008 past the cap, a
// memory error (4022) or a format-list error of a broken axis.
OSErr MakeTickHandle(const AxisRec* axis, Handle* out);

// The start state of one segment.
void SetupTickHandleValues(const AxisRec* axis, int16_t* minorsLeft, int16_t* atMajor, int16_t* ascending,
                           double* minorOffset, double* current, double* minorStep, double* majorStep);
// Range axes: the entry at alpha (also kept as fill->first) and the walk's start; returns the new count.
int32_t SetupFirstTick(int32_t count, const AxisRec* axis, double* current, double* minorOffset,
                       double minorStep, int16_t* atMajor, int16_t* minorsLeft, TickFillRec* fill,
                       double majorStep);
// Whether the walk has not yet passed omega.
int16_t MoreTicksNeeded(int16_t ascending, double value, const AxisRec* axis, double majorStep);
// Whether an entry with an equal value (IsClose) and the same major bit is in the array already.
int16_t IsDuplicateEntry(const TickFillRec* fill, int32_t count, const TickEntryRec* entry);
// Drops IsDuplicateEntry's index of the fill, made again at the next lookup.
void ForgetDuplicateIndex(const TickFillRec* fill);
// The closing entry at omega of a logarithmic or range axis; returns the new count.
int32_t SetupLastTick(int32_t count, const AxisRec* axis, double current, TickFillRec* fill);
// The whole number at or below x (through a 16-bit integer).
void TruncateDown(double x, double* out);
// Whether the last entry written has exactly this value and kind.
int16_t CheckForDuplicateTickEntry(const TickFillRec* fill, const TickEntryRec* entry);
// Start values of a range axis (kAxisFlagRange); nothing (0) for other axes.
void GetRangeAxisMajorValue(const AxisRec* axis, double* value);
int16_t GetRangeAxisMinorValue(const AxisRec* axis, double current, double* minorOffset, double minorStep);
// Moves omega of a range axis to the first step multiple at or beyond value.
void DoRangeOmegaAuto(AxisRec* axis, double value);

// Grid lines (grids 1) or tick marks (grids 0) of axes 1-4, kind by kind: 0, a format-list error or 4022.
OSErr BuildGridsTicks(int16_t grids);
// The same for one axis (1-4; others give 0), per break segment.
OSErr BuildOneAxisGridsTicks(int16_t axis, int16_t grids);
OSErr BuildOneBrokenAxisGridsTicks(AxisRec* axis, int16_t axisNumber, GridTickLoopRec* loop, int16_t grids);
// The length of one kind's lines on the axis.
int32_t InitUserTickLength(const AxisRec* crossing, int16_t kind, int16_t axis);
// Fills the loop record: 0, or the list error when the axis has no tick array (nothing is then drawn).
OSErr InitGridTickLoop(int16_t axis, int16_t kind, GridTickLoopRec* loop, const AxisRec* record,
                       const GridTickRec* gridTick, int32_t length, const AxisRec* crossing, double crossingValue);
// Appends the two points of every drawn line to the open poly item: 0, the poly-list failure (4022), or -50
// without a loop record.
OSErr DoGridTickLoop(GridTickLoopRec* loop, void* unused, const AxisRec* record, int16_t axis,
                     const AxisRec* crossing, double crossingValue, int16_t grids);
// Shifts one point by the chart's depth as the kind asks.
void AdjustGridTickDepth(const GridTickLoopRec* loop, LargePointRec* point, const AxisRec* record, int16_t axis,
                         const AxisRec* crossing);

// The tick array of |axis| in theTickList: the offset of its item (0: none) and, in *count, its entry
// count bounded by the item's size. TickAt reads entry |index| (below *count) of the array at |offset|.
int32_t TickArrayAt(int16_t axis, int32_t* count);
TickEntryRec TickAt(int32_t offset, int32_t index);

// The tick entries of |axis| in theTickList (empty when it has none).
std::vector<TickEntryRec> GetTickArray(int16_t axis);

// Stores part -262 for axes 1-4 of a pictograph chart: 0 or 4022.
OSErr SetLCSTickList();
// A new handle with the axis's part -262 for a pictograph chart, else null.
Handle GetLCSTickList(int16_t axis);
