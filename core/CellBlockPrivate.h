// CellBlockPrivate.h - block access shared by the cell-block sources.
#pragma once

#include "core/CellBlock.h"

#include <cstring>

namespace cell_block {

inline int32_t HeaderOffset(Handle block)
{
    int32_t h;
    std::memcpy(&h, *block, 4);
    return h;
}
inline CellBlockHeaderRec* Header(Handle block)
{
    return reinterpret_cast<CellBlockHeaderRec*>(*block + HeaderOffset(block));
}
inline int32_t Rows(const CellBlockHeaderRec* h) { return h->lastRow + 1; }
inline int32_t Cells(const CellBlockHeaderRec* h) { return Rows(h) * (h->lastColumn + 1); }
inline char* TableBase(Handle block) { return *block + HeaderOffset(block) + sizeof(CellBlockHeaderRec); }
inline int32_t Entry(Handle block, int32_t index)
{
    int32_t v;
    std::memcpy(&v, TableBase(block) + 4 * index, 4);
    return v;
}
inline void SetEntry(Handle block, int32_t index, int32_t v) { std::memcpy(TableBase(block) + 4 * index, &v, 4); }
inline char* DataArea(Handle block) { return *block + HeaderOffset(block) + Header(block)->dataOffset; }

inline uint32_t RecordHead(const char* record)
{
    uint32_t v;
    std::memcpy(&v, record, 4);
    return v;
}
inline void SetRecordHead(char* record, uint32_t v) { std::memcpy(record, &v, 4); }
inline uint8_t RecordFlags(const char* record) { return static_cast<uint8_t>(RecordHead(record) >> 24); }
inline int32_t BackRef(const char* record) { return static_cast<int32_t>(RecordHead(record) & 0xFFFFFF); }

inline bool Inside(const CellBlockHeaderRec* h, int32_t row, int32_t column)
{
    return row >= 0 && column >= 0 && row <= h->lastRow && column <= h->lastColumn;
}

// Four table entries at a time (the table's entries are unaligned: loads and stores go through memcpy).
using EntryLanes = int32_t __attribute__((vector_size(16)));
inline EntryLanes LoadLanes(const char* p)
{
    EntryLanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline bool AnyLane(EntryLanes v)
{
    uint64_t a, b;
    std::memcpy(&a, &v, 8);
    std::memcpy(&b, reinterpret_cast<const char*>(&v) + 8, 8);
    return (a | b) != 0;
}

// Adds d to every one of the cells entries of table above after (the records stored past a record
// that changed size by d). Only the groups of 16 entries that change are written back.
inline void ShiftEntriesAfter(char* table, int32_t cells, int32_t after, int32_t d)
{
    int32_t i = 0;
    for (; i + 16 <= cells; i += 16) {
        char* p = table + 4 * size_t(i);
        EntryLanes x0 = LoadLanes(p), x1 = LoadLanes(p + 16), x2 = LoadLanes(p + 32), x3 = LoadLanes(p + 48);
        // All ones where the entry moves.
        const EntryLanes m0 = x0 > after, m1 = x1 > after, m2 = x2 > after, m3 = x3 > after;
        if (!AnyLane(m0 | m1 | m2 | m3))
            continue;
        x0 += m0 & d;
        x1 += m1 & d;
        x2 += m2 & d;
        x3 += m3 & d;
        std::memcpy(p, &x0, 16);
        std::memcpy(p + 16, &x1, 16);
        std::memcpy(p + 32, &x2, 16);
        std::memcpy(p + 48, &x3, 16);
    }
    for (; i < cells; ++i) {
        int32_t x;
        std::memcpy(&x, table + 4 * size_t(i), 4);
        if (x > after) {
            x += d;
            std::memcpy(table + 4 * size_t(i), &x, 4);
        }
    }
}

// Points the records of table entries [begin, end) back at their entries, skipping empty entries four
// at a time and writing only the heads that change (an unchanged record's cache line stays clean).
inline void RenumberRecords(char* data, const char* table, int32_t begin, int32_t end)
{
    auto one = [data, table](int32_t i) {
        int32_t e;
        std::memcpy(&e, table + 4 * size_t(i), 4);
        if (e == 0)
            return;
        const uint32_t head = RecordHead(data + e);
        const uint32_t want = (head & 0xFF000000u) | uint32_t(i);
        if (head != want)
            SetRecordHead(data + e, want);
    };
    int32_t i = begin;
    for (; i + 4 <= end; i += 4)
        if (AnyLane(LoadLanes(table + 4 * size_t(i))))
            for (int32_t k = i; k < i + 4; ++k)
                one(k);
    for (; i < end; ++i)
        one(i);
}

// Moves count table entries from `from` up to entry toIndex of table (the target at or after the source;
// the ranges may overlap) and points the moved entries' records back at their new indexes, in one pass
// from the last group of 16 entries to the first: a group is renumbered while it is in the cache, a group
// whose target already holds its bytes (empty entries moved onto empty ones) is not written, and a group
// of empty entries has no records to renumber.
inline void MoveEntriesUp(char* data, char* table, int32_t toIndex, const char* from, int32_t count)
{
    char* to = table + 4 * size_t(toIndex);
    int32_t i = count;
    for (; i >= 16; i -= 16) {
        const size_t at = 4 * size_t(i - 16);
        // All four loaded before any store: the group's source may lie under its own target.
        const EntryLanes x0 = LoadLanes(from + at), x1 = LoadLanes(from + at + 16),
                         x2 = LoadLanes(from + at + 32), x3 = LoadLanes(from + at + 48);
        const EntryLanes differ = (x0 ^ LoadLanes(to + at)) | (x1 ^ LoadLanes(to + at + 16))
                                | (x2 ^ LoadLanes(to + at + 32)) | (x3 ^ LoadLanes(to + at + 48));
        if (AnyLane(differ)) {
            std::memcpy(to + at + 48, &x3, 16);
            std::memcpy(to + at + 32, &x2, 16);
            std::memcpy(to + at + 16, &x1, 16);
            std::memcpy(to + at, &x0, 16);
        }
        if (AnyLane(x0 | x1 | x2 | x3))
            RenumberRecords(data, table, toIndex + i - 16, toIndex + i);
    }
    if (i > 0) {
        std::memmove(to, from, 4 * size_t(i));
        RenumberRecords(data, table, toIndex, toIndex + i);
    }
}

// A record's size from its flags, reading text no further than `room` bytes of record.
int32_t RecordSize(const char* record, int32_t room);

// Grows the handle by 256-byte steps until `need` free bytes are there; 2000 when the reserve is broken
// into or memory runs out (the block is unchanged then).
OSErr GrowFree(Handle block, int32_t need);

// CellSet; with `fresh` the record is rebuilt from the value alone instead of merging into it.
OSErr SetCell(Handle block, const CellValueRec* value, int16_t row, int16_t column, bool fresh);

// The compacting pass over all records: clears the mask's flags of the records inside the rectangle.
void ClearDataPass(Handle block, int32_t top, int32_t bottom, int32_t left, int32_t right, uint8_t mask);

}  // namespace cell_block
