// TickLists.cpp - tick generation, the tick list of a build, and grid lines and tick marks.
#include "chart/engine/TickLists.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartBuild.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartNumerics.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DateAxes.h"
#include "chart/engine/FormatList.h"
#include "core/FillHandle.h"
#include "core/ListErrors.h"
#include "core/SparseList.h"
#include "drawing/core/PolyList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

// Turns axis records into arrays of tick values and turns those arrays into polyline elements for
// grid lines and tick marks. SetTickList must run first: it fills the global theTickList with one
// item per axis in use, each a 2-byte count followed by (value, kind) entries. The drawing passes
// and the large-coordinate lists read those items back through TickArrayAt and TickAt, and an axis
// without an item is passed over. A broken axis keeps the ticks of all its segments in one array,
// so code that draws one segment filters the whole array. In an entry's kind, 0 is a minor tick,
// bit 0 marks a major one and bit 1 an end value that lies off the step grid.
const int16_t GridTickTable[6] = {4, 3, 6, 5, 7, 8};   // external: declared in the header

namespace {

// Values IsDuplicateEntry walks unsorted before it sorts them into a run of their own.
constexpr size_t kRecentTicks = 64;

// Entry k (1-8) is log10(10 - k): the minor positions of a logarithmic decade, largest first.
const double logMinorTable[10] = {0.0,
                                  0.95424250943932487,   // log10 9
                                  0.90308998699194354,   // log10 8
                                  0.84509804001425681,   // log10 7
                                  0.77815125038364363,   // log10 6
                                  0.69897000433601886,   // log10 5
                                  0.60205999132796229,   // log10 4
                                  0.47712125471966244,   // log10 3
                                  0.30102999566398120,   // log10 2
                                  0.0};

// Table entries are indexed by counters that records from documents steer: never past either end.
double LogMinor(int32_t k)
{
    // Both end entries of the table are 0.0, so an index outside 1 to 8 yields an offset of zero
    // and not a read past the table.
    return logMinorTable[std::clamp<int32_t>(k, 0, 9)];
}

// Row 0 holds the tick mark kinds and row 1 the grid kinds. Within a row the minor kind comes
// before the major one, so minor elements are created first.
const int16_t GridTickTable2[2][3] = {{6, 5, 8}, {4, 3, 7}};   // [grids]

// Kinds 3, 4 and 7 are lines across the plot; 5, 6 and 8 are marks at the axis. The answer decides
// which pass draws a record, which style bits count, and whether a line starts at the crossing
// axis's alpha or at the crossing value.
bool IsGridKind(int16_t kind)
{
    return kind == 3 || kind == 4 || kind == 7;
}

OSErr AppendEntry(TickFillRec* fill, const TickEntryRec& entry)
{
    // The limit is enforced here for every appended entry; callers that answer a count report the
    // failure as kMaxTickEntries + 1.
    if (int32_t(fill->entries.size()) >= kMaxTickEntries)
        return kChartErrTooManyTicks;
    fill->entries.push_back(entry);
    return 0;
}

TickEntryRec Entry(double value, int16_t kind)
{
    // The record is cleared first because the array is later copied out as raw bytes.
    TickEntryRec e{};
    e.value.value = value;
    e.kind = kind;
    return e;
}

// The tick entries of one segment of a numeric axis, appended to fill.
OSErr MakeSegmentTicks(const AxisRec* axis, bool broken, TickFillRec* fill)
{
    // On a logarithmic axis alpha, omega and all tick values are powers of ten, not the plain
    // values: a tick for 20 is stored as about 1.301, which is why minor offsets are table
    // logarithms.
    const bool log = axis->flags & kAxisFlagLog;
    int16_t minorsLeft, atMajor, ascending;
    double minorOffset, current, minorStep, majorStep;
    SetupTickHandleValues(axis, &minorsLeft, &atMajor, &ascending, &minorOffset, &current, &minorStep, &majorStep);
    int32_t count = SetupFirstTick(int32_t(fill->entries.size()), axis, &current, &minorOffset, minorStep,
                                   &atMajor, &minorsLeft, fill, majorStep);
    if (count > kMaxTickEntries)
        return kChartErrTooManyTicks;
    const double alpha = axis->alpha.value;
    const double omega = axis->omega.value;
    // Values are made as base + i x step, never by adding the step again and again: a sum of 0.2s drifts
    // (0.2 x 10 summed is 1.9999999999999998) and the drift grows with every tick. majors counts the
    // steps taken from base; on a linear axis minors counts the minor steps from the current major value
    // (a range axis may start part-way through a major step).
    const double base = current;
    int32_t majors = 0;
    int32_t minors = 0;
    // GetRangeAxisMinorValue builds the offset by repeated addition, so it is turned back into a
    // whole number of steps. With a step of 0.2 three additions give 0.6000000000000001, which
    // rounds to 3 steps, and the offset is then made again as 3 x 0.2.
    if (!log && minorStep != 0 && std::isfinite(minorOffset / minorStep)) {
        minors = int32_t(std::clamp(std::round(minorOffset / minorStep), 0.0, double(kMaxTickEntries)));
        minorOffset = double(minors) * minorStep;
    }
    const auto nextMajor = [&] { current = base + double(++majors) * majorStep; };
    // On a linear axis no pass moves the value by more than one major step, so a walk that must cover
    // more than twice its budget of steps, or that cannot move towards omega at all (a zero step, or one
    // of the wrong sign: a damaged record), can only end in the budget's error: it ends now.
    if (!log && std::isfinite(majorStep) && std::isfinite(current + minorOffset) &&
        MoreTicksNeeded(ascending, current + minorOffset, axis, majorStep)) {
        const bool stuck = majorStep == 0 || (ascending ? majorStep < 0 : majorStep > 0);
        if (stuck || std::fabs(omega - (current + minorOffset)) / std::fabs(majorStep) > 8.0 * kMaxTickEntries)
            return kChartErrTooManyTicks;
    }
    // Every pass appends or drops one entry; drops are few (the break value, log ticks below alpha), so a
    // walk that runs this long is stuck on a step too small to move.
    for (int32_t steps = 0; MoreTicksNeeded(ascending, current + minorOffset, axis, majorStep); ++steps) {
        if (steps >= 4 * kMaxTickEntries)
            return kChartErrTooManyTicks;
        TickEntryRec entry;
        // The walk alternates between two states: at a major value, or among the minorsLeft minor
        // values after it. With a major step of 10 and five divisions from 0 it yields 0 (major),
        // 2, 4, 6, 8 (minor), then 10 (major). With no minors due it stays in the major state.
        if (atMajor) {
            entry = Entry(current, 1);
            if (minorsLeft > 0) {
                atMajor = 0;
                minors = 1;
                // Ascending, the first minor position of a decade is log10 2, table entry 8, and
                // later passes step down the table to log10 9. Descending, the offsets are
                // negative: with minorsLeft at 8 the first is log10 9 - 1, about -0.046, just
                // below the major value.
                minorOffset = !log ? minorStep : ascending ? LogMinor(8) : LogMinor(9 - minorsLeft) - 1;
            } else {
                nextMajor();
            }
        } else {
            entry = Entry(current + minorOffset, 0);
            --minorsLeft;
            if (minorsLeft > 0) {
                minorOffset = !log ? double(++minors) * minorStep
                              : ascending ? LogMinor(minorsLeft) : LogMinor(9 - minorsLeft) - 1;
            } else {
                atMajor = 1;
                nextMajor();
                minorsLeft = log ? 8 : int16_t(axis->minorCount - 1);
                minorOffset = 0;
                minors = 0;
            }
        }
        // The walk has already moved on to its next value here, so dropping an entry cannot repeat
        // it. On a broken axis this keeps a value shared by two segments from being stored twice;
        // the test compares majors with majors and minors with minors.
        if (broken && IsDuplicateEntry(fill, int32_t(fill->entries.size()), &entry))
            continue;
        if (log) {
            const double v = entry.value.value;
            // A range axis has already stored alpha as its first entry, so the walk must not add
            // it again.
            if (fill->hasFirst && IsClose(v, fill->first.value.value))
                continue;
            // The walk starts at a whole power of ten at or before alpha, so its early values can
            // lie outside the axis. With alpha at 0.5 it starts at 0 and drops 0, 0.301 and 0.477;
            // 0.602 is the first one kept.
            if ((ascending ? v < alpha : v > alpha) && !IsClose(v, alpha))
                continue;
        }
        CorrectNearZero(&entry.value.value, majorStep);
        // The ends of a logarithmic axis count as major even at a minor position: an axis starting
        // at 20 gets a major entry at 1.301.
        if (log && (IsClose(entry.value.value, alpha) || IsClose(entry.value.value, omega)))
            entry.kind |= 1;
        if (OSErr err = AppendEntry(fill, entry); err != 0)
            return err;
    }
    count = SetupLastTick(int32_t(fill->entries.size()), axis, current, fill);
    return count > kMaxTickEntries ? kChartErrTooManyTicks : 0;
}

// The offset of the axis's item in theTickList and its entry count, checked against the item's size.
// Whether a grid-tick record draws in this pass: grids need the grid bit, ticks a side.
bool Draws(const GridTickRec& gridTick, int16_t kind, int16_t grids)
{
    if (!gridTick.shown)
        return false;
    if (IsGridKind(kind))
        return grids == 1 && (gridTick.style & 0x8);
    return grids == 0 && (gridTick.style & 0x3);
}

// One polyline element of one kind on one axis. No tick array for the axis: nothing built, 0.
OSErr BuildGridTickElement(int16_t axis, int16_t kind, const GridTickRec& gridTick, const AxisRec& record,
                           const AxisRec& crossing, double crossingValue, GridTickLoopRec* loop, int16_t grids)
{
    // The element and the polyline item are made as a pair. Each failure path closes the open
    // item, if there is one, and deletes the element, so no element without finished points stays
    // in theEHH.
    const int16_t index = NewChartElement(kDrawingTypeCPolyLine);
    if (index < 0)
        return kChartErrNoMemory;
    const int32_t item = OpenPolyListItem();
    if (item < 0) {
        DeleteAnElement(theEHH, index);
        return kChartErrNoMemory;
    }
    const int32_t length = InitUserTickLength(&crossing, kind, axis);
    OSErr err = InitGridTickLoop(axis, kind, loop, &record, &gridTick, length, &crossing, crossingValue);
    // The setup fails only when the axis has no tick array. That is not an error for the build, so
    // the element is withdrawn and 0 is returned.
    if (err != 0) {
        ClosePolyListItem();
        DeleteAnElement(theEHH, index);
        return 0;
    }
    err = DoGridTickLoop(loop, nullptr, &record, axis, &crossing, crossingValue, grids);
    ClosePolyListItem();
    if (err != 0) {
        DeleteAnElement(theEHH, index);
        return err;
    }
    // The element is tagged with the negated kind and the axis number, the same part number under
    // which the grid-tick record is read.
    FinishPolyElement(index, item, gridTick.graphic, int16_t(-kind), axis);
    return 0;
}

}  // namespace

// Answers an offset into theTickList, with 0 meaning there is no item. An item with no ticks still
// has a nonzero offset and a count of 0, so callers can tell the two apart.
int32_t TickArrayAt(int16_t axis, int32_t* count)
{
    *count = 0;
    if (!theTickList)
        return 0;
    const int32_t offset = GetItemOffset(theTickList, 0, axis);
    if (offset == 0)
        return 0;
    const int32_t size = GetItemSize(theTickList, 0, axis);
    if (size < 2)
        return 0;
    uint16_t n;
    // The stored count is capped by what the item can hold: with 12-byte entries a 26-byte item
    // gives at most 2, whatever its count says. The copy avoids an unaligned read.
    std::memcpy(&n, *theTickList + offset, sizeof n);
    *count = std::min<int32_t>(n, (size - 2) / int32_t(sizeof(TickEntryRec)));
    return offset;
}

// The index is not checked: it must lie below the count from TickArrayAt, and theTickList must
// exist. Entries start 2 bytes into the item, so they are copied out and not read in place.
TickEntryRec TickAt(int32_t offset, int32_t index)
{
    TickEntryRec e;
    std::memcpy(&e, *theTickList + offset + 2 + index * int32_t(sizeof e), sizeof e);
    return e;
}

// ---- Tick generation -------------------------------------------------------------------------------------

OSErr SetTickList()
{
    // The list is rebuilt from nothing, so offsets taken from the earlier list are void after this
    // call.
    if (theTickList)
        DisposeHandle(theTickList);
    theTickList = NewListHandle(kListKindBS);
    if (!theTickList)
        return kListNoMemory;
    const int32_t axes = GetItemOffset(theFormatList, 0, -kPartAxis);
    if (axes == 0)
        return 0;
    OSErr result = 0;
    int16_t id = -32768;
    while (GetNextOffset(theFormatList, axes, &id) != 0) {
        // The walk starts below every possible axis number; items numbered below 1 are not axes to
        // be scaled.
        if (id < 1)
            continue;
        // A spider chart keeps one axis per category of its data: records left from more categories are
        // not scaled and get no ticks.
        if (theChartType == kChartTypeSpider && id > theNumCategories)
            continue;
        AxisRec record;
        const OSErr read = GetFormat(-kPartAxis, id, 0, &record, sizeof record);
        if (read > 0)
            return read;
        // An axis that is off gets no item, and that absence is what later makes the grid and tick
        // passes skip it.
        if (!record.axisOn)
            continue;
        record.axisNumber = id;
        Handle ticks = nullptr;
        if (OSErr err = MakeTickHandle(&record, &ticks); err != 0)
            return err;
        // SetListItem is given a raw pointer into the block, so the block must not move while the
        // list allocates room. The temporary handle is disposed of before the result is tested, so
        // an error does not leak it.
        HLock(ticks);
        result = SetListItem(theTickList, 0, id, *ticks, GetHandleSize(ticks));
        DisposeHandle(ticks);
        if (result != 0)
            return result;
    }
    return result;
}

OSErr MakeTickHandle(const AxisRec* axis, Handle* out)
{
    *out = nullptr;
    // GetBrokenAxisRecord narrows the record it is given to one segment, so the work is done on a
    // copy. The loop's limit is read from the untouched original.
    AxisRec work = *axis;
    if (work.flags & kAxisFlagTime)
        return TimeTicks(&work, out);   // same layout: count, then 12-byte (time, kind) entries
    // One fill record serves all segments: the duplicate test, the entry limit and the choice of
    // kind for a segment's first entry all depend on what earlier segments stored.
    TickFillRec fill;
    const bool broken = AxisBreakCount(&work) != 0;
    // The limit is inclusive because n breaks make n + 1 segments; an unbroken axis takes one pass
    // with i at 0.
    for (int16_t i = 0; i <= AxisBreakCount(axis); ++i) {
        if (OSErr err = GetBrokenAxisRecord(&work, i); err != 0)
            return err;
        if (OSErr err = MakeSegmentTicks(&work, broken, &fill); err != 0)
            return err;
    }
    const uint16_t count = uint16_t(fill.entries.size());
    Handle h = NewHandle(int32_t(2 + fill.entries.size() * sizeof(TickEntryRec)));
    if (!h)
        return kChartErrNoMemory;
    std::memcpy(*h, &count, sizeof count);
    if (count)
        std::memcpy(*h + 2, fill.entries.data(), fill.entries.size() * sizeof(TickEntryRec));
    *out = h;
    return 0;
}

// Sets the walk's starting state. A major step of 10 with minorCount 5 gives a minor step of 2 and
// 4 minors between majors; a minorCount of 0 gives none.
void SetupTickHandleValues(const AxisRec* axis, int16_t* minorsLeft, int16_t* atMajor, int16_t* ascending,
                           double* minorOffset, double* current, double* minorStep, double* majorStep)
{
    const bool log = axis->flags & kAxisFlagLog;
    *minorOffset = 0;
    *majorStep = axis->majorStep.value;
    if (axis->minorCount != 0) {
        *minorsLeft = int16_t(axis->minorCount - 1);
        *minorStep = *majorStep / axis->minorCount;
    } else {
        *minorsLeft = 0;
        *minorStep = 0;
    }
    if (log)
        *minorsLeft = std::min<int16_t>(*minorsLeft, 8);   // a decade holds 8 minor positions
    *ascending = 1;
    // Anything but omega above alpha counts as descending, and both steps turn negative. With
    // omega equal to alpha the walk yields that one value and stops.
    if (!(axis->omega.value > axis->alpha.value)) {
        *majorStep = -*majorStep;
        *minorStep = -*minorStep;
        *ascending = 0;
    }
    *atMajor = 1;
    *current = axis->alpha.value;
    // Ticks on a logarithmic axis start at a whole power of ten: an alpha of 2.5 gives 2 when
    // ascending and 3 when descending, so the walk always begins outside the axis or on its end. A
    // range axis gets its start from SetupFirstTick.
    if (log && !(axis->flags & kAxisFlagRange)) {
        TruncateDown(axis->alpha.value, current);
        if (!*ascending && *current != axis->alpha.value)
            *current += 1;
    }
}

// Gives a range axis an entry at alpha itself, then sets the walk to the next position on the step
// grid. With alpha 3, a major step of 5 and five divisions, the grid value is 0 and 3 is stored
// with kind 3. The offset becomes 4 with one minor left, so the walk goes on with 4 (minor) and 5
// (major). Other axes are left as they are.
int32_t SetupFirstTick(int32_t count, const AxisRec* axis, double* current, double* minorOffset,
                       double minorStep, int16_t* atMajor, int16_t* minorsLeft, TickFillRec* fill,
                       double majorStep)
{
    if (!(axis->flags & kAxisFlagRange))
        return count;
    const bool log = axis->flags & kAxisFlagLog;
    const double alpha = axis->alpha.value;
    TickEntryRec first = Entry(alpha, 1);
    GetRangeAxisMajorValue(axis, current);
    *minorsLeft = GetRangeAxisMinorValue(axis, *current, minorOffset, minorStep);
    // An off-step start is marked with bit 1. On a linear axis where earlier segments have stored
    // entries the kind is 2, without the major bit, so the start of a later segment is distinct
    // from the start of the axis.
    if (alpha != *current)
        first.kind = log ? 3 : count > 0 ? 2 : 3;
    const int16_t divisions = axis->minorCount;
    if (!log && divisions != 0 && majorStep != 0) {
        const double q = (alpha - *current) / (majorStep / divisions);
        *minorsLeft = int16_t(divisions - 1 - (std::isfinite(q) ? int32_t(std::clamp(q, -32768.0, 32767.0)) : 0));
    }
    // With no minor position left before the next major value, the walk starts at that major. For
    // alpha 4.5 with a step of 5 and five divisions, the count is 5 - 1 - 4 = 0 and the walk
    // starts at 5.
    if (*minorsLeft > 0) {
        *atMajor = 0;
    } else {
        *atMajor = 1;
        *minorsLeft = int16_t(divisions - 1);
        *minorOffset = 0;
        *current += majorStep;
    }
    fill->first = first;
    fill->hasFirst = true;
    if (AppendEntry(fill, first) != 0)
        return kMaxTickEntries + 1;
    return count + 1;
}

// The closeness test admits a last tick that rounding has pushed just past omega, which a plain
// comparison would lose.
int16_t MoreTicksNeeded(int16_t ascending, double value, const AxisRec* axis, double majorStep)
{
    CorrectNearZero(&value, majorStep);
    const double omega = axis->omega.value;
    return ((ascending ? value <= omega : value >= omega) || IsClose(value, omega)) ? 1 : 0;
}

// The index holds entry numbers sorted into two groups by bit 0 of their kind. When that bit
// changes in a stored entry the groups are out of date, so the index is emptied and the next
// IsDuplicateEntry call builds it again from the entries. It is a cache only, which is why a const
// fill may be changed here.
void ForgetDuplicateIndex(const TickFillRec* fill)
{
    for (TickFillRec::KindIndex& index : fill->byKind) {
        index.runs.clear();
        index.recent.clear();
    }
    fill->indexed = 0;
}

// Answers whether a stored entry of the same parity of kind is close in value to this one. Values
// go into a short unsorted list that is sorted into runs when full, so a test costs a few binary
// searches and at most 63 direct comparisons, not a walk over all entries.
int16_t IsDuplicateEntry(const TickFillRec* fill, int32_t count, const TickEntryRec* entry)
{
    const auto matches = [entry](const TickEntryRec& e) {
        return (e.kind & 1) == (entry->kind & 1) && IsClose(e.value.value, entry->value.value);
    };
    const size_t n = size_t(std::clamp<int32_t>(count, 0, int32_t(fill->entries.size())));
    if (n < fill->entries.size())   // a part of the array only
        return std::any_of(fill->entries.begin(), fill->entries.begin() + std::ptrdiff_t(n), matches) ? 1 : 0;
    // Entries are appended, never removed or moved (a kind that changes forgets the index), so the index
    // grows with them.
    if (fill->indexed > n)
        ForgetDuplicateIndex(fill);
    const auto byValue = [](const std::pair<double, int32_t>& x, const std::pair<double, int32_t>& y) {
        return x.first < y.first;
    };
    // Only the entries added since the last call are taken in.
    for (; fill->indexed < n; ++fill->indexed) {
        const TickEntryRec& e = fill->entries[fill->indexed];
        const double v = e.value.value;
        if (std::isnan(v))
            continue;
        TickFillRec::KindIndex& index = fill->byKind[e.kind & 1];
        index.recent.emplace_back(v, int32_t(fill->indexed));
        if (index.recent.size() < kRecentTicks)
            continue;
        TickFillRec::Indexed carry;
        carry.swap(index.recent);
        std::sort(carry.begin(), carry.end(), byValue);
        // Runs not larger than the new one are merged into it, so sizes fall from front to back
        // and the runs stay few. Groups of 64 give 64; then 128; then 128 and 64; then, merging
        // twice, 256.
        while (!index.runs.empty() && index.runs.back().size() <= carry.size()) {
            TickFillRec::Indexed& run = index.runs.back();
            fill->merging.clear();
            std::merge(run.begin(), run.end(), carry.begin(), carry.end(), std::back_inserter(fill->merging),
                       byValue);
            carry.swap(fill->merging);
            fill->merging.swap(run);   // the run's storage serves the next merge
            index.runs.pop_back();
        }
        index.runs.push_back(std::move(carry));
        index.recent.reserve(kRecentTicks);
    }
    // IsClose(a, b) is |b - a| / |b| below a bound (|a| below kCloseZero when b is 0), and never holds for an
    // infinite or NaN b: when it holds for some a, it holds for every value between that a and b. So in a run
    // sorted by value the entries nearest b on either side answer for the whole run, however many others
    // lie close together around it.
    const double b = entry->value.value;
    if (!std::isfinite(b))
        return 0;
    const TickFillRec::KindIndex& index = fill->byKind[entry->kind & 1];
    for (const TickFillRec::Indexed& run : index.runs) {
        // The search finds the first value not below b; it and the value before it are the two
        // neighbours to test.
        auto it = std::lower_bound(run.begin(), run.end(), std::pair<double, int32_t>{b, 0}, byValue);
        if (it != run.end() && matches(fill->entries[size_t(it->second)]))
            return 1;
        if (it != run.begin() && matches(fill->entries[size_t(std::prev(it)->second)]))
            return 1;
    }
    for (const auto& recent : index.recent)
        if (matches(fill->entries[size_t(recent.second)]))
            return 1;
    return 0;
}

// Closes the array at omega. A logarithmic axis ends with an entry there, added as major if the
// last one is not close to it. Other axes get a closing entry only when they are range axes.
int32_t SetupLastTick(int32_t count, const AxisRec* axis, double, TickFillRec* fill)
{
    const double omega = axis->omega.value;
    if (axis->flags & kAxisFlagLog) {
        if (fill->entries.empty() || !IsClose(fill->entries.back().value.value, omega))
            return AppendEntry(fill, Entry(omega, 1)) != 0 ? kMaxTickEntries + 1 : count + 1;
        return count;
    }
    if (!(axis->flags & kAxisFlagRange))
        return count;
    double b = 0;
    GetRangeAxisMajorValue(axis, &b);
    const double major = axis->majorStep.value;
    // The grid is counted from the major value at alpha. With that value 0, a step of 5 and omega
    // 12, the last whole step is 10, so 12 is off the grid and gets kind 3; with omega 15 it gets
    // kind 1.
    const bool onGrid = major != 0 && IsClose(major * std::trunc((omega - b) / major) + b, omega);
    // An end off the step grid closes the array as alpha opens it: a major entry marked off-step. A minor
    // entry already at omega takes that kind instead of a second entry at the same value.
    const int16_t kind = onGrid ? 1 : 3;
    if (!fill->entries.empty() && IsClose(fill->entries.back().value.value, omega)) {
        if (!(fill->entries.back().kind & 1)) {
            fill->entries.back().kind = kind;
            ForgetDuplicateIndex(fill);   // a minor entry became a major one
        }
        return count;
    }
    const TickEntryRec last = Entry(omega, kind);
    if (CheckForDuplicateTickEntry(fill, &last))
        return count;
    return AppendEntry(fill, last) != 0 ? kMaxTickEntries + 1 : count + 1;
}

void TruncateDown(double x, double* out)
{
    const int16_t whole = int16_t(std::isnan(x) ? 0.0 : std::clamp(std::trunc(x), -32768.0, 32767.0));
    *out = whole;
    if (x < 0 && x != whole)
        *out -= 1;
}

// Unlike IsDuplicateEntry this looks at the last entry only and asks for exactly the same value
// and kind.
int16_t CheckForDuplicateTickEntry(const TickFillRec* fill, const TickEntryRec* entry)
{
    if (fill->entries.empty())
        return 0;
    const TickEntryRec& last = fill->entries.back();
    return (last.value.value == entry->value.value && last.kind == entry->kind) ? 1 : 0;
}

// Finds the major value from which a range axis is counted. Ascending from alpha 3 with a step of
// 5, the quotient 8 / 5 truncates to 1 and the result is 0; descending from 12, 17 / 5 truncates
// to 3 and the result is 15. On other axes the caller's value is left unchanged.
void GetRangeAxisMajorValue(const AxisRec* axis, double* value)
{
    if (!(axis->flags & kAxisFlagRange))
        return;
    const double major = axis->majorStep.value;
    const double alpha = axis->alpha.value;
    const double b = std::trunc((alpha + major) / major);
    // A zero step shows up as an infinite or NaN quotient; alpha itself then serves as the major
    // value.
    if (major == 0 || !std::isfinite(b)) {
        *value = alpha;
        return;
    }
    *value = alpha > axis->omega.value ? major * b : major * (b - 1);
}

int16_t GetRangeAxisMinorValue(const AxisRec* axis, double current, double* minorOffset, double minorStep)
{
    if (!(axis->flags & kAxisFlagRange))
        return 0;
    const double alpha = axis->alpha.value;
    if (!(axis->flags & kAxisFlagLog)) {
        // Bounded like the tick arrays: a step too small to move past alpha gives up.
        for (int32_t n = 0; n < kMaxTickEntries; ++n) {
            // Equality moves on too, so the offset ends at the first minor position beyond alpha,
            // which has its own entry already. The 0 returned for a linear axis is a placeholder:
            // SetupFirstTick works out the number of minors left from the divisions.
            const bool more = minorStep > 0 ? alpha >= current + *minorOffset : alpha <= current + *minorOffset;
            if (!more || minorStep == 0 || std::isnan(minorStep))
                break;
            *minorOffset += minorStep;
        }
        return 0;
    }
    if (minorStep > 0) {
        int16_t i = 1;
        while (i <= 9 && alpha >= current + LogMinor(i))
            ++i;
        if (i < 10)
            *minorOffset += LogMinor(i);
        return int16_t(10 - i);
    }
    int16_t m = 1;
    while (m <= 9 && current + LogMinor(10 - m) >= alpha)
        ++m;
    *minorOffset += LogMinor(10 - m);
    return m;
}

// Moves omega to a step of the axis's grid that reaches the given value. With alpha 3 and a step
// of 5 the count starts from 0; if CloseCeiling rounds 17 - 3 = 14 up to 15, omega is still short
// of 17 and the loop adds one step, giving 20. A step that is not positive and finite leaves omega
// alone.
void DoRangeOmegaAuto(AxisRec* axis, double value)
{
    const double major = axis->majorStep.value;
    if (!(major > 0) || !std::isfinite(major))
        return;
    double omega = axis->omega.value;
    GetRangeAxisMajorValue(axis, &omega);
    int16_t n = 0;
    const double c = CloseCeiling(value - axis->alpha.value, major, &n);
    if (std::isfinite(c))
        omega += c;
    for (int32_t i = 0; omega < value && i < kMaxTickEntries; ++i)
        omega += major;
    axis->omega.value = omega;
}

std::vector<TickEntryRec> GetTickArray(int16_t axis)
{
    int32_t count;
    const int32_t offset = TickArrayAt(axis, &count);
    std::vector<TickEntryRec> entries;
    for (int32_t i = 0; i < count; ++i)
        entries.push_back(TickAt(offset, i));
    return entries;
}

// ---- Grid lines and tick marks ---------------------------------------------------------------------------

OSErr BuildGridsTicks(int16_t grids)
{
    GridTickLoopRec loop{};
    if (OSErr err = ReadChartDepth(&loop.depth); err != 0)
        return err;
    // The kinds form the outer loop, so the elements of one kind are made for all four axes before
    // the next kind starts. The table holds ticks and grids alike, and Draws picks those that
    // belong to this pass.
    for (int16_t kind : GridTickTable)
        for (int16_t axis = 1; axis <= 4; ++axis) {
            GridTickRec gridTick;
            OSErr err = GetFormat(int16_t(-kind), axis, 0, &gridTick, sizeof gridTick);
            // A negative result means there is nothing to draw from and skips the axis; only a
            // positive one ends the build.
            if (err < 0)
                continue;
            if (err > 0)
                return err;
            int32_t ticks;
            if (!Draws(gridTick, kind, grids) || TickArrayAt(axis, &ticks) == 0)
                continue;   // an axis without a tick array (not in use) gets no lines
            AxisRec record;
            if ((err = GetFormat(-kPartAxis, axis, 0, &record, sizeof record)) > 0)
                return err;
            record.axisNumber = axis;
            int16_t crossNumber = 0, partnerNumber = 0;
            AxisRec crossing, partner;
            const double value = GetIntersectEverything(axis, 0, &crossNumber, &crossing, &partnerNumber, &partner);
            if ((err = BuildGridTickElement(axis, kind, gridTick, record, crossing, value, &loop, grids)) != 0)
                return err;
        }
    return 0;
}

OSErr BuildOneAxisGridsTicks(int16_t axis, int16_t grids)
{
    if (axis < 1 || axis > 4)
        return 0;
    GridTickLoopRec loop{};
    OSErr err = ReadChartDepth(&loop.depth);
    if (err != 0)
        return err;
    AxisRec record;
    if ((err = GetFormat(-kPartAxis, axis, 0, &record, sizeof record)) > 0)
        return err;
    record.axisNumber = axis;
    // The record is narrowed in place, and its break count is read again on each pass, so
    // narrowing must leave the breaks themselves in the record.
    for (int16_t i = 0; i <= AxisBreakCount(&record); ++i) {
        if ((err = GetBrokenAxisRecord(&record, i)) != 0)
            return err;
        if (i == 1)
            record.flags |= kAxisFlagOpenAlpha;   // the break value is drawn by the lower segment
        if ((err = BuildOneBrokenAxisGridsTicks(&record, axis, &loop, grids)) != 0)
            return err;
    }
    return 0;
}

OSErr BuildOneBrokenAxisGridsTicks(AxisRec* record, int16_t axis, GridTickLoopRec* loop, int16_t grids)
{
    for (int16_t kind : GridTickTable2[grids ? 1 : 0]) {
        GridTickRec gridTick;
        OSErr err = GetFormat(int16_t(-kind), axis, 0, &gridTick, sizeof gridTick);
        if (err > 0)
            return err;
        if (err < 0 || !Draws(gridTick, kind, grids))
            continue;
        int16_t crossNumber = 0, partnerNumber = 0;
        AxisRec crossing, partner;
        const double value = GetIntersectEverything(axis, 0, &crossNumber, &crossing, &partnerNumber, &partner);
        // Tick marks sit at the crossing value and need one element for each segment of their own
        // axis. Grid lines run across the plot, so the crossing axis is split as well.
        if (!IsGridKind(kind)) {
            if ((err = BuildGridTickElement(axis, kind, gridTick, *record, crossing, value, loop, grids)) != 0)
                return err;
            continue;
        }
        AxisRec next;
        int16_t nextNumber = 0;
        if ((err = GetNextAxisAndID(axis, 0, &next, &nextNumber)) != 0)
            return err;
        // Each segment of the crossing axis gets its own element, because the narrowed record
        // supplies both the line's start and its length. One break there gives two elements, and
        // the lines leave the gap open.
        for (int16_t k = 0; k <= AxisBreakCount(&next); ++k) {
            if ((err = GetBrokenAxisRecord(&next, k)) != 0)
                return err;
            if ((err = BuildGridTickElement(axis, kind, gridTick, *record, next, value, loop, grids)) != 0)
                return err;
        }
    }
    return 0;
}

int32_t InitUserTickLength(const AxisRec* crossing, int16_t kind, int16_t axis)
{
    // Cleared first, so a tick length record that cannot be read gives a length of 0.
    TickLengthRec lengths{};
    GetFormat(-kPartTickLength, axis, 0, &lengths, sizeof lengths);
    switch (kind) {
    case 5:
        return lengths.major;
    case 6:
        return lengths.minor;
    case 8:
        return 1024;
    default:
        break;
    }
    // Grid kinds reach this point, and their length is the extent of the crossing axis: its scaled
    // span on a value axis, otherwise the width or height of the plot frame. The sign is dropped
    // since the span is negative when omega lies below alpha.
    if (crossing->flags & kAxisFlagValue) {
        const double span = crossing->omega.value - crossing->alpha.value;
        const int32_t length = TruncLarge(span * crossing->displayScale.value);
        // The smallest 32-bit integer has no positive counterpart, so taking its absolute value
        // would overflow.
        return length == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max()
                                                             : std::abs(length);
    }
    const LargeRectRec& frame = theChart.plotFrame;
    return axis <= 2 ? SatLarge(int64_t(frame.right) - frame.left) : SatLarge(int64_t(frame.bottom) - frame.top);
}

OSErr InitGridTickLoop(int16_t axis, int16_t kind, GridTickLoopRec* loop, const AxisRec* record,
                       const GridTickRec* gridTick, int32_t length, const AxisRec* crossing, double crossingValue)
{
    // The loop record is shared by all elements of a pass and is reset for each one. The depth,
    // read once at the start of the pass, has to be carried over.
    const DepthRec depth = loop->depth;
    *loop = GridTickLoopRec{};
    loop->depth = depth;
    loop->kind = kind;
    const bool grid = IsGridKind(kind);
    const uint32_t style = gridTick->style;
    // Negated in 64 bits, so the smallest 32-bit length cannot overflow.
    const int32_t minus = SatLarge(-int64_t(length));
    double step = record->majorStep.value;
    if (kind == 4 || kind == 6)
        step = record->minorCount != 0 ? step / record->minorCount : 0;
    const bool outer = style & 0x1, inner = style & 0x2;
    if (axis <= 2) {
        loop->start.vValue = loop->end.vValue = record->alpha.value;
        loop->vStep = step;
        if (grid) {
            loop->start.hValue = loop->end.hValue = crossing->alpha.value;
            loop->end.hOffset = length;
        } else {
            loop->start.hValue = loop->end.hValue = crossingValue;
            // The outer side of axis 1 is to the left and that of axis 2 to the right, so the same
            // style bit moves opposite ends. On axis 1 with length 100, outer alone runs from -100
            // to 0, inner alone from 0 to 100, and both from -100 to 100.
            if ((axis == 1 && outer) || (axis == 2 && inner))
                loop->start.hOffset = minus;
            if ((axis == 1 && inner) || (axis == 2 && outer))
                loop->end.hOffset = length;
        }
    } else {
        loop->start.hValue = loop->end.hValue = record->alpha.value;
        loop->hStep = step;
        if (grid) {
            loop->start.vValue = loop->end.vValue = crossing->alpha.value;
            // Vertical coordinates grow downwards, so the negative offset takes the line up from
            // the crossing axis's alpha.
            loop->end.vOffset = minus;
        } else {
            loop->start.vValue = loop->end.vValue = crossingValue;
            if ((axis == 3 && outer) || (axis == 4 && inner))
                loop->start.vOffset = length;
            if ((axis == 3 && inner) || (axis == 4 && outer))
                loop->end.vOffset = minus;
        }
    }
    int32_t count;
    loop->tickArray = TickArrayAt(axis, &count);
    return loop->tickArray == 0 ? kListNoItem : 0;
}

// Appends two points to the open polyline item for each tick that passes the filters, so
// OpenPolyListItem and InitGridTickLoop must both have run. Positions come from the stored tick
// array, and record only scales and limits them.
OSErr DoGridTickLoop(GridTickLoopRec* loop, void*, const AxisRec* record, int16_t axis, const AxisRec* crossing,
                     double crossingValue, int16_t grids)
{
    if (!loop)
        return -50;
    const int16_t kind = loop->kind;
    const bool majorFilter = kind == 3 || kind == 5;
    if (kind == 5) {
        TickLengthRec lengths;
        if (OSErr err = GetFormat(-kPartTickLength, axis, 0, &lengths, sizeof lengths); err > 0)
            return err;
    }
    int32_t shiftH = 0, shiftV = 0;
    // The axis offset moves tick marks along with their axis; grid lines stay with the plot.
    if (grids == 0)
        GetAxisOffset(record, crossing, crossingValue, &shiftH, &shiftV);
    const uint32_t flags = record->flags;
    const int32_t firstTick = std::max<int16_t>(record->firstTickOffset, 0);
    const int32_t skip = std::max<int16_t>(record->gridThinning, 0);
    const bool broken = AxisBreakCount(record) != 0;

    int32_t count;
    const int32_t offset = TickArrayAt(axis, &count);
    // If the axis's item is no longer where InitGridTickLoop found it, the count is set to zero
    // and nothing is drawn.
    if (offset != loop->tickArray)
        count = 0;
    int32_t eligible = 0;
    int32_t skipping = 0;
    for (int32_t i = 0; i < count; ++i) {
        const TickEntryRec entry = TickAt(offset, i);
        const double value = entry.value.value;
        if (majorFilter) {
            // Normally kinds 3 and 5 take every entry that is not minor. With
            // kAxisFlagMajorOnMinor the grid lines keep to those entries while the tick marks of
            // kind 5 go to the minor ones. Kinds outside this filter see every entry, majors
            // included.
            if (!(flags & kAxisFlagMajorOnMinor)) {
                if (entry.kind == 0)
                    continue;
            } else if (kind == 3 ? entry.kind == 0 : entry.kind != 0) {
                continue;
            }
            // Off-step entries are drawn only at the two ends of the record in hand.
            if ((flags & kAxisFlagRange) && (entry.kind & 0x2) && value != record->alpha.value
                && value != record->omega.value)
                continue;
        }
        // Thinning counts the entries that passed the kind filter. With firstTickOffset 1 and
        // gridThinning 2, entries 0 to 7 draw 1, 4 and 7.
        if (eligible++ < firstTick)
            continue;
        if (skipping > 0) {
            --skipping;
            continue;
        }
        skipping = skip;
        // Tested after the thinning so that every segment counts through the whole array in the
        // same rhythm. Testing it earlier would restart the pattern in each segment.
        if (broken && ExcludeValueFromBreak(value, record))
            continue;
        LargePointRec points[2];
        const GridTickPointRec* ends[2] = {&loop->start, &loop->end};
        for (int k = 0; k < 2; ++k) {
            const GridTickPointRec& end = *ends[k];
            // The tick value is scaled by its own axis and gives the coordinate along it; the
            // other coordinate comes from the crossing axis. Sums are made in 64 bits and then
            // limited to the 32-bit range.
            if (axis <= 2) {
                points[k].v = SatLarge(int64_t(LargeOf(value, record)) + end.vOffset + shiftV);
                points[k].h = SatLarge(int64_t(LargeOf(end.hValue, crossing)) + end.hOffset + shiftH);
            } else {
                points[k].h = SatLarge(int64_t(LargeOf(value, record)) + end.hOffset + shiftH);
                points[k].v = SatLarge(int64_t(LargeOf(end.vValue, crossing)) + end.vOffset + shiftV);
            }
            AdjustGridTickDepth(loop, &points[k], record, axis, crossing);
            if (AddPolyListItem(points[k].v, points[k].h) < 0)
                return kChartErrNoMemory;
        }
    }
    return 0;
}

void AdjustGridTickDepth(const GridTickLoopRec* loop, LargePointRec* point, const AxisRec* record, int16_t axis,
                         const AxisRec* crossing)
{
    if (!(theGeneral.flags & kGeneralFlagDepth))
        return;
    // With chart depth on, kinds 3 and 4 shift by the full depth, while kinds 5 and 6 follow the
    // axis through LRectDepth. Other kinds keep their position.
    switch (loop->kind) {
    case 3:
    case 4:
        point->v = SatLarge(int64_t(point->v) + loop->depth.v);
        point->h = SatLarge(int64_t(point->h) + loop->depth.h);
        break;
    case 5:
    case 6:
        LRectDepth(point, record, axis, crossing, &loop->depth);
        break;
    default:
        break;
    }
}

// ---- Large-coordinate tick lists -------------------------------------------------------------------------

OSErr SetLCSTickList()
{
    // Does nothing for other chart types, and GetLCSTickList makes the same test, so such charts
    // neither store nor find these lists. SetTickList has to run first, since the values come from
    // theTickList.
    if (!IsPictoChartType(theChartType))
        return 0;
    FillHandleRec fill{};
    if (!InitFillHandle(&fill, 160))
        return kChartErrNoMemory;
    OSErr result = 0;
    for (int16_t axis = 1; axis <= 4 && result == 0; ++axis) {
        // One buffer serves all four axes, so it has to be emptied before each axis or the next
        // list would begin with the previous axis's coordinates.
        EmptyFillHandle(&fill);
        AxisRec record;
        if (GetFormat(-kPartAxis, axis, 0, &record, sizeof record) != 0 || !record.axisOn)
            continue;
        record.axisNumber = axis;
        int32_t count;
        const int32_t offset = TickArrayAt(axis, &count);
        if (offset == 0)
            continue;
        // Coordinates are stored relative to the top or left edge of the plot frame: a tick at 500
        // with the frame's edge at 200 is stored as 300. They depend on the scale and frame at the
        // time of the call.
        const int32_t base = axis <= 2 ? theChart.plotFrame.top : theChart.plotFrame.left;
        for (int32_t i = 0; i < count && result == 0; ++i) {
            const TickEntryRec entry = TickAt(offset, i);
            // Minor ticks are left out; every other kind, off-step ends included, is stored.
            if (entry.kind == 0)
                continue;
            const int32_t coordinate = SatLarge(int64_t(LargeOf(entry.value.value, &record)) - base);
            if (FillHandle(&fill, &coordinate, sizeof coordinate) != 0)
                result = kChartErrNoMemory;
        }
        if (result != 0)
            break;
        // The handle holds exactly the coordinates collected (an empty one removes a stored list).
        Handle list = NewHandle(fill.used - fill.head);
        if (!list) {
            result = kChartErrNoMemory;
            break;
        }
        if (fill.used > fill.head)
            std::memcpy(*list, *fill.handle + fill.head, size_t(fill.used - fill.head));
        if (SetFormatHandle(list, -kPartLCSTickList, axis, 0, 0) != 0)
            result = kChartErrNoMemory;
        // The temporary handle is disposed of whether or not the list could be stored; a failure
        // then ends the loop through its condition, and the shared buffer is still released below.
        DisposeHandle(list);
    }
    DestroyFillHandle(&fill);
    return result;
}

// The coordinates in the list are relative to the plot frame, so a reader must add back its top
// for axes 1 and 2 or its left for axes 3 and 4.
Handle GetLCSTickList(int16_t axis)
{
    if (!IsPictoChartType(theChartType))
        return nullptr;
    return GetFormatHandle(-kPartLCSTickList, axis, 0, 0, 0);
}
