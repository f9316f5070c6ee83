// CellBlockColumn.cpp - replacing a run of one column's cells in one step.
//
// Every new record is built before any byte of the block changes, from the old record exactly as
// CellClearData and CellFFSet would rebuild it. Then:
//  (1) the growth, when the new records need more room than is free, is taken at once (the only step that
//      can be refused, so a refusal leaves the block unchanged);
//  (2) records keeping their size are rewritten where they lie;
//  (3) records changing size or going away leave the data area in one pass that starts at the first of
//      them (the records before it do not move);
//  (4) the new records of those cells, and of cells that were empty, are placed behind the used end.
// Whatever the number of cells, the data area moves at most once.
#include "core/CellBlock.h"

#include "core/CellBlockPrivate.h"
#include "core/MemReserve.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

using namespace cell_block;

namespace {

enum class RowChange : uint8_t {
    kInPlace,   // same size, new bytes
    kMoved,     // the old record goes; a new one (size > 0) is placed behind the used end
    kAdded,     // an empty cell gets a record behind the used end
};

// A cell that changes (cells left as they are get no plan).
struct RowPlan {
    int32_t index = 0;    // the cell's entry in the table
    int32_t entry = 0;    // the old record's offset in the data area, 0 for an empty cell
    int32_t oldSize = 0;
    int32_t at = 0;       // the new bytes in the plan's arena
    int32_t size = 0;     // the new record's size, 0 for none
    RowChange change = RowChange::kInPlace;
};

// Builds in record (room for kCellMaxRecord bytes) what the cell at index becomes: its old record of size
// size (0: empty) cleared of the mask's flags, then the value set into it as CellFFSet sets it. The new size,
// 0 for no record, or minus a status.
int32_t BuildRecord(char* record, int32_t size, int32_t index, uint8_t clearMask, const CellValueRec* value)
{
    if (size > 0 && clearMask != 0) {
        CellValueRec cell;
        CDMoveOut(record, &cell);
        if (cell.flags != 0) {
            cell.flags &= static_cast<uint8_t>(~clearMask);
            cell.justification &= static_cast<uint8_t>(~clearMask);
            const int32_t s = clearMask == 255 ? 0 : CDOutSize(&cell, nullptr);
            if (s < 4) {
                size = 0;
            } else {
                std::memset(record, 0, static_cast<size_t>(s));
                SetRecordHead(record, static_cast<uint32_t>(index));
                CDMoveIn(&cell, record);
                size = s;
            }
        }
    }
    if (!value)
        return size;
    CellValueRec v = *value;
    // A number without a format gets format code 0 unless the cell already carries a format.
    const bool formatted = size > 0 && (RecordFlags(record) & kCellFormatted);
    if (!formatted && (v.flags & kCellNumber) && !(v.flags & kCellFormatted)) {
        v.flags |= kCellFormatted;
        v.n.format = 0;
        v.n.formatExtra = 0;
    }
    const int32_t s = CDOutSize(&v, size > 0 ? record : nullptr);
    if (s < 0)
        return s;
    if (s > kCellMaxRecord)
        return -kCellTooLong;
    if (size > 0) {
        // Merged into the record: its first bytes kept, a growth zeroed; size 0 takes the record away.
        if (s > size)
            std::memset(record + size, 0, static_cast<size_t>(s - size));
        if (s != 0)
            CDMoveIn(&v, record);
        return s;
    }
    if (s < 2)
        return 0;
    std::memset(record, 0, static_cast<size_t>(s));
    SetRecordHead(record, static_cast<uint32_t>(index));
    CDMoveIn(&v, record);
    return s;
}

// Takes the records at the ascending offsets `gone` out of the data area, closing the gaps: the records
// after the first of them move down and their entries follow. The freed bytes at the end are zeroed and
// become free bytes.
void RemoveRecords(Handle block, const std::vector<int32_t>& gone)
{
    CellBlockHeaderRec* h = Header(block);
    char* data = DataArea(block);
    const int32_t end = h->usedEnd - h->dataOffset;
    const int32_t cells = Cells(h);
    int32_t write = gone.front(), removed = 0;
    size_t next = 0;
    for (int32_t p = gone.front(); p < end;) {
        const int32_t g = RecordSize(data + p, end - p);
        if (next < gone.size() && p == gone[next]) {
            ++next;
            removed += g;
            p += g;
            continue;
        }
        if (write != p)
            std::memmove(data + write, data + p, static_cast<size_t>(g));
        if (const int32_t index = BackRef(data + write); index < cells)   // a sound block's back references all are
            SetEntry(block, index, write);
        write += g;
        p += g;
    }
    std::memset(data + end - removed, 0, static_cast<size_t>(removed));
    h->usedEnd -= removed;
    h->freeBytes += removed;
}

}  // namespace

OSErr CellReplaceColumn(Handle block, int16_t column, int16_t firstRow, int16_t lastRow, uint8_t clearMask,
                        const CellRowValueProc& valueOf)
{
    const CellBlockHeaderRec* h = Header(block);
    if (lastRow < firstRow || !Inside(h, firstRow, column) || !Inside(h, lastRow, column))
        return kCellOutside;
    const int32_t rows = Rows(h);
    const int32_t usedData = h->usedEnd - h->dataOffset;
    const int32_t count = lastRow - firstRow + 1;

    // Every new record, before anything changes; a recalculation that gives the same cells plans nothing.
    std::vector<RowPlan> plan;
    std::vector<char> arena;
    int64_t removedBytes = 0, placedBytes = 0;
    std::vector<int32_t> gone;
    for (int32_t k = 0; k < count; ++k) {
        const auto row = static_cast<int16_t>(firstRow + k);
        RowPlan p;
        const int32_t index = row + column * rows;
        p.index = index;
        p.entry = Entry(block, index);
        char record[kCellMaxRecord + 4];
        if (p.entry != 0) {
            const char* old = DataArea(block) + p.entry;
            p.oldSize = p.entry > 0 && usedData - p.entry >= 4 ? RecordSize(old, usedData - p.entry) : 0;
            if (p.oldSize < 4 || p.oldSize > kCellMaxRecord || p.oldSize > usedData - p.entry)
                return kCellRecordTooShort;
            std::memcpy(record, old, static_cast<size_t>(p.oldSize));
        }
        CellValueRec value;
        const bool given = valueOf(row, &value);
        const int32_t s = BuildRecord(record, p.oldSize, index, clearMask, given ? &value : nullptr);
        if (s < 0)
            return static_cast<OSErr>(-s);
        if (p.entry != 0 && s == p.oldSize) {
            if (std::memcmp(record, DataArea(block) + p.entry, static_cast<size_t>(s)) == 0)
                continue;
            p.change = RowChange::kInPlace;
        } else if (p.entry != 0) {
            p.change = RowChange::kMoved;
            gone.push_back(p.entry);
            removedBytes += p.oldSize;
            placedBytes += s;
        } else if (s > 0) {
            p.change = RowChange::kAdded;
            placedBytes += s;
        } else {
            continue;
        }
        p.size = s;
        p.at = static_cast<int32_t>(arena.size());
        arena.insert(arena.end(), record, record + s);
        plan.push_back(p);
    }
    if (plan.empty())
        return noErr;

    // (1) The growth, at once.
    const int64_t need = placedBytes - removedBytes;
    if (need > Header(block)->freeBytes) {
        const CellBlockHeaderRec* g = Header(block);
        const int64_t extra = (need - g->freeBytes + kCellGrowStep - 1) / kCellGrowStep * kCellGrowStep;
        const int64_t old = int64_t(HeaderOffset(block)) + g->usedEnd + g->freeBytes;
        if (old + extra > INT32_MAX || MemStatus() > 1)
            return kCellNoMemory;
        SetHandleSize(block, static_cast<Size>(old + extra));
        if (MemError() != noErr)
            return kCellNoMemory;
        std::memset(*block + old, 0, static_cast<size_t>(extra));
        Header(block)->freeBytes += static_cast<int32_t>(extra);
    }

    // (2) Same size: where the record lies.
    for (const RowPlan& p : plan)
        if (p.change == RowChange::kInPlace)
            std::memcpy(DataArea(block) + p.entry, arena.data() + p.at, static_cast<size_t>(p.size));

    // (3) One pass takes the moved records out.
    if (!gone.empty()) {
        std::sort(gone.begin(), gone.end());
        RemoveRecords(block, gone);
    }

    // (4) The new records behind the used end.
    CellBlockHeaderRec* hw = Header(block);
    int32_t at = hw->usedEnd - hw->dataOffset;
    for (const RowPlan& p : plan) {
        if (p.change == RowChange::kMoved && p.size == 0)
            SetEntry(block, p.index, 0);
        if (p.change == RowChange::kInPlace || p.size == 0)
            continue;
        std::memcpy(DataArea(block) + at, arena.data() + p.at, static_cast<size_t>(p.size));
        SetEntry(block, p.index, at);
        at += p.size;
    }
    hw = Header(block);
    hw->usedEnd += static_cast<int32_t>(placedBytes);
    hw->freeBytes -= static_cast<int32_t>(placedBytes);
    if (hw->freeBytes > 5 * kCellGrowStep) {   // as CellSet leaves a block that shrank
        SetHandleSize(block, HeaderOffset(block) + hw->usedEnd + kCellGrowStep);
        Header(block)->freeBytes = kCellGrowStep;
    }
    return noErr;
}

OSErr CellPermuteRows(Handle block, int16_t top, int16_t left, int16_t right, const int16_t* order, int32_t count)
{
    const CellBlockHeaderRec* h = Header(block);
    if (count <= 0)
        return noErr;
    if (!order || !Inside(h, top, left) || !Inside(h, top + count - 1, right) || right < left)
        return kCellOutside;
    std::vector<bool> seen(static_cast<size_t>(count), false);
    for (int32_t p = 0; p < count; ++p) {
        const int32_t from = order[p];
        if (from < 0 || from >= count || seen[static_cast<size_t>(from)])
            return kCellOutside;   // not a permutation: nothing moves
        seen[static_cast<size_t>(from)] = true;
    }
    // Column by column: the column's entries are read in their new order and written back in one run, then
    // each moved record is told its new cell.
    const int32_t rows = Rows(h);
    std::vector<int32_t> moved(static_cast<size_t>(count));
    char* data = DataArea(block);
    for (int32_t column = left; column <= right; ++column) {
        const int32_t first = top + column * rows;
        for (int32_t p = 0; p < count; ++p)
            moved[static_cast<size_t>(p)] = Entry(block, first + order[p]);
        constexpr int32_t kAhead = 16;   // record heads asked for ahead: a sorted column's lie anywhere in the data
        for (int32_t p = 0; p < count; ++p) {
            if (p + kAhead < count)
                __builtin_prefetch(data + moved[static_cast<size_t>(p + kAhead)], 1);
            const int32_t e = moved[static_cast<size_t>(p)];
            SetEntry(block, first + p, e);
            if (e != 0)
                SetRecordHead(data + e, (RecordHead(data + e) & 0xFF000000u) | static_cast<uint32_t>(first + p));
        }
    }
    return noErr;
}
