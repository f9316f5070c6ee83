// CellBlockEdit.cpp - reshaping cell blocks (rows, columns, sizes), clearing rectangles, and the checks
// and conversions made on blocks read from documents.
//
// Insertions test the reserve (MemCheck) and the size limits and resize the handle before any byte moves,
// so a refused insertion changes nothing. Deletions close the table, then take the deleted cells' records
// out and move the others behind it in one walk over the data.
#include "core/CellBlock.h"

#include "core/CellBlockPrivate.h"
#include "core/HandleSnapshot.h"
#include "core/MemReserve.h"
#include "framework/Utilities.h"

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace cell_block;

namespace {

// Opens `bytes` bytes at `at` (from the header) of the table area; the data area moves up with it.
OSErr OpenTable(Handle block, int32_t at, int32_t bytes, int64_t newCells)
{
    CellBlockHeaderRec* h = Header(block);
    if (newCells > kCellMaxCells || (int64_t(bytes) + h->dataOffset) / 4 > kCellMaxCells || MemCheck(bytes) != 0)
        return kCellNoMemory;
    h = Header(block);   // MemCheck compacts the heap: the block may have moved
    int32_t H = HeaderOffset(block);
    Size total = H + h->usedEnd + h->freeBytes;
    SetHandleSize(block, total + bytes);
    if (MemError() != noErr)
        return kCellNoMemory;
    h = Header(block);
    char* base = *block + H;
    std::memmove(base + at + bytes, base + at, static_cast<size_t>(h->usedEnd - at));
    std::memset(base + at, 0, static_cast<size_t>(bytes));
    h->dataOffset += bytes;
    h->usedEnd += bytes;
    // The free bytes now end in the growth, which the move above need not reach: zero them all.
    std::memset(base + h->usedEnd, 0, static_cast<size_t>(h->freeBytes));
    return noErr;
}

// Opens `bytes` bytes at the end of the table area, moving only the data area up: the table's entries stay
// where they are for the caller to spread out, and the opened bytes are not cleared (the caller writes every
// entry of the grown table).
OSErr OpenData(Handle block, int32_t bytes, int64_t newCells)
{
    CellBlockHeaderRec* h = Header(block);
    if (newCells > kCellMaxCells || (int64_t(bytes) + h->dataOffset) / 4 > kCellMaxCells || MemCheck(bytes) != 0)
        return kCellNoMemory;
    h = Header(block);   // MemCheck compacts the heap: the block may have moved
    int32_t H = HeaderOffset(block);
    Size total = H + h->usedEnd + h->freeBytes;
    SetHandleSize(block, total + bytes);
    if (MemError() != noErr)
        return kCellNoMemory;
    h = Header(block);
    char* base = *block + H;
    const int32_t at = h->dataOffset;
    std::memmove(base + at + bytes, base + at, static_cast<size_t>(h->usedEnd - at));
    h->dataOffset += bytes;
    h->usedEnd += bytes;
    // The free bytes now end in the growth, which the move above need not reach: zero them all.
    std::memset(base + h->usedEnd, 0, static_cast<size_t>(h->freeBytes));
    return noErr;
}

// The index a record of a deleted row or column carries from the marking until the walk drops it: no
// block has that many cells.
constexpr uint32_t kDroppedIndex = 0xFFFFFF;

// Marks the records of table entries [begin, end) for DropAndClose to drop (an entry pointing outside the
// used data marks nothing).
void MarkDropped(Handle block, int32_t begin, int32_t end)
{
    const CellBlockHeaderRec* h = Header(block);
    const int32_t used = h->usedEnd - h->dataOffset;
    const char* table = TableBase(block);
    char* data = DataArea(block);
    for (int32_t i = begin; i < end; ++i) {
        int32_t e;
        std::memcpy(&e, table + 4 * size_t(i), 4);
        if (e >= 2 && e <= used - 4)
            SetRecordHead(data + e, (RecordHead(data + e) & 0xFF000000u) | kDroppedIndex);
    }
}

// The second half of a deletion, once the caller has marked the deleted cells' records (MarkDropped) and
// closed the table up to its newCells entries: one walk over the records, front to back, leaves out the
// marked ones and moves the rest down to their places behind the shorter table, each told its new index
// (newIndex of its old one, -1 for a back reference into the deleted cells) and its entry pointed at it.
// The records keep their order, the block ends at its used end (no free bytes), and no record moves twice:
// what clearing the cells, closing the table and renumbering every record one after another would leave,
// in one pass over the data.
template <class NewIndex>
void DropAndClose(Handle block, int32_t oldCells, int32_t newCells, NewIndex newIndex)
{
    CellBlockHeaderRec* h = Header(block);
    char* table = TableBase(block);
    char* from = DataArea(block);
    char* to = table + 4 * size_t(newCells);   // the new data area: from's place less the closed entries
    const int32_t end = h->usedEnd - h->dataOffset;
    // Kept records go down in runs (a run starts after a dropped record), each run once it is large or
    // ends, so the moved bytes are still in the cache. A run's heads are rewritten where the run lies
    // before it moves: every earlier move wrote only below the run's start.
    constexpr int32_t kRunBytes = 1 << 16;
    int32_t runFrom = 0, write = 0;   // the reserved bytes at 0 go with the first run
    auto flush = [&](int32_t p) {
        if (p > runFrom)
            std::memmove(to + write, from + runFrom, size_t(p - runFrom));
        write += p - runFrom;
        runFrom = p;
    };
    int32_t p = end < 2 ? end : 2;
    while (p + 4 <= end) {
        char* record = from + p;
        const uint32_t head = RecordHead(record);
        const uint8_t f = static_cast<uint8_t>(head >> 24);
        int32_t g = (f & kCellText)        ? RecordSize(record, end - p)
                    : (f & kCellFormatted) ? 20
                    : (f & kCellNumber)    ? 14
                                           : 4;
        if (g > end - p)
            g = end - p;   // a damaged last record: kept to the used end as it stood
        const uint32_t index = head & 0xFFFFFFu;
        if (index == kDroppedIndex) {
            flush(p);
            runFrom = p + g;
        } else {
            // A sound block's back references all lie inside it and outside the deleted cells.
            if (const int32_t now = index < uint32_t(oldCells) ? newIndex(int32_t(index)) : -1; now >= 0) {
                const int32_t at = write + (p - runFrom);
                SetRecordHead(record, (head & 0xFF000000u) | uint32_t(now));
                std::memcpy(table + 4 * size_t(now), &at, 4);
            }
            if (p + g - runFrom >= kRunBytes) {
                p += g;
                flush(p);
                continue;
            }
        }
        p += g;
    }
    flush(end);
    h = Header(block);
    h->dataOffset = int32_t(sizeof(CellBlockHeaderRec)) + 4 * newCells;
    h->usedEnd = h->dataOffset + write;
    h->freeBytes = 0;
    SetHandleSize(block, HeaderOffset(block) + h->usedEnd);   // smaller: cannot fail
}

bool BadRange(int32_t first, int32_t last, int32_t limit) { return first < 0 || last < first || first > limit; }

// A deletion must lie within 0..last and leave at least one row or column.
bool BadDeletion(int32_t first, int32_t last, int32_t lastIndex)
{
    return BadRange(first, last, lastIndex) || last > lastIndex || (first == 0 && last == lastIndex);
}

}  // namespace

OSErr CellRowInsert(Handle block, int16_t first, int16_t last)
{
    CellBlockHeaderRec* h = Header(block);
    if (BadRange(first, last, h->lastRow + 1))
        return kCellOutside;
    int32_t n = last - first + 1;
    int32_t oldRows = Rows(h), cols = h->lastColumn + 1;
    if (h->lastRow + n > 32767)
        return kCellNoMemory;
    int32_t bytes = 4 * n * cols;
    if (OSErr err = OpenData(block, bytes, int64_t(oldRows + n) * cols))
        return err;
    h = Header(block);
    h->lastRow = static_cast<int16_t>(h->lastRow + n);
    // The table grows where it stands, column by column from the last: each entry's new place lies at or
    // after its old one, and every column's new place lies past the old places of the columns before it,
    // so nothing is overwritten before it is read. Within a column the rows after the opening go first
    // (their new place lies past the rows before it). The moved entries' records learn their new index
    // while the entries are still in the cache; a head is written only when it changes.
    const int32_t newRows = oldRows + n;
    char* table = TableBase(block);   // fixed from here on: nothing below resizes the block
    char* data = DataArea(block);
    for (int32_t c = cols - 1; c >= 0; --c) {
        char* from = table + 4 * (size_t(c) * size_t(oldRows));
        MoveEntriesUp(data, table, c * newRows + first + n, from + 4 * size_t(first), oldRows - first);
        MoveEntriesUp(data, table, c * newRows, from, first);
        std::memset(table + 4 * (size_t(c) * size_t(newRows) + size_t(first)), 0, 4 * size_t(n));
    }
    return noErr;
}

OSErr CellRowDelete(Handle block, int16_t first, int16_t last)
{
    CellBlockHeaderRec* h = Header(block);
    if (BadDeletion(first, last, h->lastRow))
        return kCellOutside;
    const int32_t n = last - first + 1;
    const int32_t oldRows = Rows(h), cols = h->lastColumn + 1, newRows = oldRows - n;
    for (int32_t c = 0; c < cols; ++c)
        MarkDropped(block, c * oldRows + first, c * oldRows + last + 1);
    // Closed up column by column, front to back: each stretch's new place lies at or before its old one.
    char* table = TableBase(block);
    for (int32_t c = 0; c < cols; ++c) {
        char* from = table + 4 * (size_t(c) * size_t(oldRows));
        char* to = table + 4 * (size_t(c) * size_t(newRows));
        std::memmove(to, from, 4 * size_t(first));
        std::memmove(to + 4 * size_t(first), from + 4 * size_t(last + 1), 4 * size_t(oldRows - last - 1));
    }
    h->lastRow = static_cast<int16_t>(newRows - 1);
    // Records mostly lie column by column: the column of the record before is tried ahead of a division.
    int32_t column = 0, columnStart = 0;
    DropAndClose(block, oldRows * cols, newRows * cols, [&](int32_t index) {
        if (index - columnStart >= oldRows || index < columnStart) {
            column = index / oldRows;
            columnStart = column * oldRows;
        }
        const int32_t row = index - columnStart;
        if (row >= first && row <= last)
            return -1;
        return (row > last ? row - n : row) + column * newRows;
    });
    return noErr;
}

OSErr CellColInsert(Handle block, int16_t first, int16_t last)
{
    CellBlockHeaderRec* h = Header(block);
    if (BadRange(first, last, h->lastColumn + 1))
        return kCellOutside;
    int32_t n = last - first + 1;
    if (h->lastColumn + n > 32767)
        return kCellNoMemory;
    int32_t rows = Rows(h);
    if (OSErr err = OpenTable(block, 18 + 4 * first * rows, 4 * rows * n, int64_t(rows) * (h->lastColumn + 1 + n)))
        return err;
    h = Header(block);
    h->lastColumn = static_cast<int16_t>(h->lastColumn + n);
    CellUpdateBackRefs(block);
    return noErr;
}

OSErr CellColDelete(Handle block, int16_t first, int16_t last)
{
    CellBlockHeaderRec* h = Header(block);
    if (BadDeletion(first, last, h->lastColumn))
        return kCellOutside;
    const int32_t n = last - first + 1, rows = Rows(h), oldCells = Cells(h);
    const int32_t begin = first * rows, gone = n * rows;
    MarkDropped(block, begin, begin + gone);
    char* table = TableBase(block);
    std::memmove(table + 4 * size_t(begin), table + 4 * size_t(begin + gone), 4 * size_t(oldCells - begin - gone));
    h->lastColumn = static_cast<int16_t>(h->lastColumn - n);
    DropAndClose(block, oldCells, oldCells - gone, [begin, gone](int32_t index) {
        return index < begin ? index : index < begin + gone ? -1 : index - gone;
    });
    return noErr;
}

OSErr CellNewSize(Handle block, int16_t lastRow, int16_t lastColumn)
{
    if (lastRow < 0 || lastColumn < 0)
        return kCellOutside;
    const CellBlockHeaderRec* h = Header(block);
    int16_t oldRow = h->lastRow, oldColumn = h->lastColumn;
    // Insertions first: when the second is refused the first is taken back, byte for byte.
    HandleSnapshot snap;
    if (lastRow > oldRow && lastColumn > oldColumn && !snap.Take(block))
        return kCellNoMemory;
    if (lastRow > oldRow)
        if (OSErr err = CellRowInsert(block, static_cast<int16_t>(oldRow + 1), lastRow))
            return err;
    if (lastColumn > oldColumn)
        if (OSErr err = CellColInsert(block, static_cast<int16_t>(oldColumn + 1), lastColumn)) {
            snap.Restore(block);
            return err;
        }
    if (lastRow < oldRow)
        CellRowDelete(block, static_cast<int16_t>(lastRow + 1), oldRow);
    if (lastColumn < oldColumn)
        CellColDelete(block, static_cast<int16_t>(lastColumn + 1), oldColumn);
    return noErr;
}

OSErr CellExpandSize(Handle block, int16_t lastRow, int16_t lastColumn)
{
    const CellBlockHeaderRec* h = Header(block);
    return CellNewSize(block, lastRow > h->lastRow ? lastRow : h->lastRow,
                       lastColumn > h->lastColumn ? lastColumn : h->lastColumn);
}

namespace {

uint8_t FlagsAt(Handle block, int32_t row, int32_t column)
{
    const CellBlockHeaderRec* h = Header(block);
    int32_t e = Entry(block, row + column * Rows(h));
    return e ? RecordFlags(DataArea(block) + e) : 0;
}

}  // namespace

OSErr CellTrim(Handle block)
{
    const CellBlockHeaderRec* h = Header(block);
    // Already trimmed when the last row and the last column each hold a filled cell (or are row or column 0,
    // which a trim keeps): one look along each edge instead of a scan of every cell.
    bool rowFilled = h->lastRow == 0, columnFilled = h->lastColumn == 0;
    for (int32_t c = 0; c <= h->lastColumn && !rowFilled; ++c)
        rowFilled = (FlagsAt(block, h->lastRow, c) & 0xF8) != 0;
    for (int32_t r = 0; r <= h->lastRow && rowFilled && !columnFilled; ++r)
        columnFilled = (FlagsAt(block, r, h->lastColumn) & 0xF8) != 0;
    if (rowFilled && columnFilled)
        return noErr;
    int16_t lastRow = 0, lastColumn = 0;
    for (int32_t c = 0; c <= h->lastColumn; ++c)
        for (int32_t r = 0; r <= h->lastRow; ++r)
            if (FlagsAt(block, r, c) & 0xF8) {
                if (r > lastRow) lastRow = static_cast<int16_t>(r);
                if (c > lastColumn) lastColumn = static_cast<int16_t>(c);
            }
    return CellNewSize(block, lastRow, lastColumn);
}

int16_t CellLastInRect(Handle block, uint8_t mask, Rect* rect)
{
    const CellBlockHeaderRec* h = Header(block);
    int32_t bottom = rect->bottom < h->lastRow ? rect->bottom : h->lastRow;
    int32_t right = rect->right < h->lastColumn ? rect->right : h->lastColumn;
    int32_t lastRow = -1, lastColumn = -1;
    for (int32_t c = rect->left < 0 ? 0 : rect->left; c <= right; ++c)
        for (int32_t r = rect->top < 0 ? 0 : rect->top; r <= bottom; ++r)
            if (FlagsAt(block, r, c) & mask) {
                if (r > lastRow) lastRow = r;
                lastColumn = c;
            }
    if (lastColumn < 0)
        return 1;
    rect->right = static_cast<int16_t>(lastColumn);
    rect->bottom = static_cast<int16_t>(lastRow < rect->top ? rect->top : lastRow);
    return 0;
}

int16_t CellFirstInColumnWith(Handle block, int16_t column, uint8_t has, uint8_t lacks, int16_t firstRow,
                              int16_t lastRow)
{
    const CellBlockHeaderRec* h = Header(block);
    if (column < 0 || column > h->lastColumn || firstRow < 0)
        return -1;
    const int32_t bottom = lastRow < h->lastRow ? lastRow : h->lastRow;
    for (int32_t r = firstRow; r <= bottom; ++r) {
        const uint8_t f = FlagsAt(block, r, column);
        if ((f & has) == has && (f & lacks) == 0 && f != 0)
            return static_cast<int16_t>(r);
    }
    return -1;
}

int16_t CellLastInColumn(Handle block, int16_t column, uint8_t mask, int16_t firstRow, int16_t lastRow)
{
    if (firstRow < 0 || lastRow < firstRow)
        return -2;
    const CellBlockHeaderRec* h = Header(block);
    if (column < 0 || column > h->lastColumn)
        return -1;
    for (int32_t r = lastRow < h->lastRow ? lastRow : h->lastRow; r >= firstRow; --r)
        if (FlagsAt(block, r, column) & mask)
            return static_cast<int16_t>(r);
    return -1;
}

namespace cell_block {

void ClearDataPass(Handle block, int32_t top, int32_t bottom, int32_t left, int32_t right, uint8_t mask)
{
    CellBlockHeaderRec* h = Header(block);
    int32_t rows = Rows(h);
    int32_t end = h->usedEnd - h->dataOffset;
    int32_t removed = 0;
    for (int32_t p = 2; p < end;) {
        char* data = DataArea(block);
        char* record = data + p;
        int32_t g = CDInSize(record);
        int32_t index = BackRef(record);
        int32_t row = index % rows, column = index / rows;
        int32_t to = p - removed;
        bool inside = row >= top && row <= bottom && column >= left && column <= right;
        if (!inside) {
            std::memmove(data + to, record, static_cast<size_t>(g));
            SetEntry(block, index, to);
        } else {
            CellValueRec v;
            CDMoveOut(record, &v);
            v.flags &= static_cast<uint8_t>(~mask);
            v.justification &= static_cast<uint8_t>(~mask);
            int32_t s = mask == 255 ? 0 : CDOutSize(&v, nullptr);
            if (s < 4 || s > g) {
                SetEntry(block, index, 0);
                removed += g;
            } else {
                std::memset(data + to, 0, static_cast<size_t>(s));
                SetRecordHead(data + to, static_cast<uint32_t>(index));
                CDMoveIn(&v, data + to);
                SetEntry(block, index, to);
                removed += g - s;
            }
        }
        p += g;
    }
    std::memset(DataArea(block) + end - removed, 0, static_cast<size_t>(removed));
    h = Header(block);
    h->usedEnd -= removed;
    h->freeBytes += removed;
}

}  // namespace cell_block

OSErr CellClearData(Handle block, int16_t firstRow, int16_t lastRow, int16_t firstColumn, int16_t lastColumn,
                    uint8_t mask)
{
    const CellBlockHeaderRec* h = Header(block);
    if (!Inside(h, firstRow, firstColumn) || !Inside(h, lastRow, lastColumn) || lastRow < firstRow
        || lastColumn < firstColumn)
        return kCellOutside;
    double inRect = double(lastRow - firstRow + 1) * (lastColumn - firstColumn + 1);
    if (inRect > 0.000791516 * Cells(h) + 10.1932) {
        ClearDataPass(block, firstRow, lastRow, firstColumn, lastColumn, mask);
    } else {
        for (int32_t c = firstColumn; c <= lastColumn; ++c)
            for (int32_t r = firstRow; r <= lastRow; ++r) {
                CellValueRec v;
                CellGet(block, &v, int16_t(r), int16_t(c));
                if (v.flags == 0)
                    continue;
                v.flags &= static_cast<uint8_t>(~mask);
                v.justification &= static_cast<uint8_t>(~mask);
                // Rebuilt in place from the reduced value: it never needs more room than the record had.
                SetCell(block, &v, int16_t(r), int16_t(c), true);
            }
    }
    CellCompact(block);
    return noErr;
}

OSErr CellClearCells(Handle block, int16_t firstRow, int16_t lastRow, int16_t firstColumn, int16_t lastColumn)
{
    return CellClearData(block, firstRow, lastRow, firstColumn, lastColumn, 255);
}

void CellEmptyDataFix(Handle block) { ClearDataPass(block, -1, -1, -1, -1, 0); }
