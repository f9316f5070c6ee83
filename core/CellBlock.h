// CellBlock.h - the cells of a data sheet in one handle: an offset table and packed cell records.
//
// Every reader and writer of cells exchanges them unpacked (CellValueRec). The block's layout is also the
// stored form of a sheet's cells. Any call that resizes the handle may move the block: callers keep row
// and column numbers, never pointers.
//
// Block (offsets from the start of the handle; H = the header offset, 4 for blocks made here):
// OFFSET  SIZE     FIELD
//    0     4       H: offset of the header; bytes 4 to H - 1 belong to the block's holder
//  H+0     2       last row (rows run 0 .. last row)
//  H+2     2       last column
//  H+4     2       layout mark, -1
//  H+6     4       data offset: from the header to the data area; always 18 + 4 x cells
//  H+10    4       used end: from the header to the end of the last record
//  H+14    4       free bytes after the used end (handle size = H + used end + free)
//  H+18    4 x n   offset table, n = (last row + 1) x (last column + 1); entry of (row, column) at index
//                  row + column x (last row + 1): the record's offset from the data area, 0 = empty
// The data area starts with 2 reserved bytes; records follow back to back, in no particular order.
//
// Cell record (CellDataRec), at an even offset, even in size, at most 260 bytes:
// OFFSET SIZE FIELD
//    0     4  head: bits 24-31 flag byte (justification in its low 3 bits), bits 0-23 the table index
//    4     -  text records: NUL-terminated text; size 4 + length + 1, rounded up to even
//    4    10  number records: a double in the first 8 bytes; size 14
//   14     2  formatted records: format code
//   16     4  formatted records: format extra; size 20
// A record holding only explicit justification is 4 bytes.
#pragma once

#include "toolbox/memory/Handles.h"

#include <cstring>
#include <functional>

enum : uint8_t {
    kCellText = 0x80,
    kCellNumber = 0x40,
    kCellDate = 0x20,
    kCellFormatted = 0x10,
    kCellJustSet = 0x08,
    kCellJustMask = 0x07,
};

enum : OSErr {
    kCellNoMemory = 2000,     // memory could not be obtained, or the reserve is exhausted
    kCellOutside = 2100,      // cell or range outside the block
    kCellFormatOnText = 2101, // a format without a number given for a text cell
    kCellTooLong = 2102,      // the record would exceed 260 bytes
    kCellBadSize = 2150,      // bad dimensions (also CellSanity: last row or column negative)
    kCellBadMark = 2151,
    kCellBadDataOffset = 2152,
    kCellHandleTooSmall = 2153,
    kCellHandleSizeWrong = 2154,
    kCellBadEntry = 2155,
    kCellBadBackRef = 2156,
    kCellWalkMismatch = 2157,
    kCellBadUsedEnd = 2158,
    kCellRecordTooShort = 2159,
};

constexpr int32_t kCellMaxRecord = 260;
constexpr int32_t kCellMaxCells = 0xFFFFFF;
constexpr int32_t kCellGrowStep = 256;

#pragma pack(push, 2)
struct CellBlockHeaderRec {
    int16_t lastRow;
    int16_t lastColumn;
    int16_t mark;          // -1
    int32_t dataOffset;    // from the header to the data area
    int32_t usedEnd;       // from the header to the end of the last record
    int32_t freeBytes;     // after the used end
};
static_assert(sizeof(CellBlockHeaderRec) == 18);

// The unpacked cell (callers keep 258-byte buffers).
struct CellValueRec {
    uint8_t flags;           // kCellText .. kCellJustSet
    uint8_t justification;   // low 3 bits
    union {
        struct {
            double number;
            int16_t unused;
            int16_t format;        // format code (offset 12)
            int32_t formatExtra;   // offset 14
        } n;
        char text[256];      // NUL-terminated, up to 255 characters; text cells carry no format
    };
};
static_assert(sizeof(CellValueRec) == 258);
static_assert(offsetof(CellValueRec, n.format) == 12 && offsetof(CellValueRec, n.formatExtra) == 14);
#pragma pack(pop)

Handle CellNewHandle();
OSErr CellInit(Handle block);
OSErr CellGet(Handle block, CellValueRec* value, int16_t row, int16_t column);
OSErr CellGetIfThereIsOne(Handle block, CellValueRec* value, int16_t row, int16_t column);
OSErr CellSet(Handle block, const CellValueRec* value, int16_t row, int16_t column);
OSErr CellFFSet(Handle block, const CellValueRec* value, int16_t row, int16_t column);
OSErr CellSetFormat(Handle block, const CellValueRec* value, int16_t row, int16_t column);
OSErr CellBufferSet(Handle block, const CellValueRec* value, int16_t row, int16_t column);
OSErr CellBufferFFSet(Handle block, const CellValueRec* value, int16_t row, int16_t column);
OSErr CellSwap(Handle block, int16_t row1, int16_t column1, int16_t row2, int16_t column2);
int32_t CellGetSize(Handle block);   // last row in the low 16 bits, last column in the high 16 bits
OSErr CellNewSize(Handle block, int16_t lastRow, int16_t lastColumn);
OSErr CellExpandSize(Handle block, int16_t lastRow, int16_t lastColumn);
OSErr CellSetSize(Handle block, int16_t lastRow, int16_t lastColumn);
// Copies the cell at (fromRow, fromColumn) of from to (row, column) of to, record bytes as they are when
// the target cell is empty and inside its block, else through CellGet and CellBufferSet. A source cell
// outside its block: kCellOutside and nothing stored; otherwise 0 or the store's error.
OSErr CellCopy(Handle from, int16_t fromRow, int16_t fromColumn, Handle to, int16_t row, int16_t column);
// Copies count cells as a run of CellCopy calls would, a source cell outside from copying as an empty cell:
// the source runs from (fromRow, fromColumn) down its column when fromDown, else along its row, and the
// target from (row, column) likewise by toDown. Records going to empty cells inside to are copied as they
// are, after one growth sized from those records exactly; the growth is not zero-filled, as every byte of
// it is written by the records (free bytes left over are zeroed before returning). Other cells go through
// CellGet and CellBufferSet. 0, or the first error with the cells before it copied: kCellOutside for a
// target position past 32767, kCellTooLong for a source record of no sound size; kCellNoMemory (the block
// as it was when the growth itself is refused) or a store's error.
OSErr CellCopyStrip(Handle from, int16_t fromRow, int16_t fromColumn, bool fromDown, Handle to, int16_t row,
                    int16_t column, bool toDown, int32_t count);
// One strip of CellCopyStrips: CellCopyStrip's arguments.
struct CellStripRec {
    int16_t fromRow, fromColumn;
    int16_t row, column;
    int32_t count;
    bool fromDown, toDown;
};
// Copies the strips in their order as a run of CellCopyStrip calls would, stopping at the first error: the
// same status and the same block, byte for byte, handle size included. Strips whose cells all go as record
// bytes share the target's growth: it is reserved ahead (an estimate from the records seen so far) and cut
// back to what the single calls would have left before any other store and at the end.
OSErr CellCopyStrips(Handle from, Handle to, const CellStripRec* strips, int32_t stripCount);
// Whether copying the strips out of block into an empty block of the same size would give block's cells
// cell for cell: every strip lies inside the block and lands where it starts, no cell lies in two strips,
// every cell the block holds lies in one, and every record is of a sound size (the copy would stop at
// another). A reader may then read block itself in place of such a copy.
bool CellStripsHoldBlock(Handle block, const CellStripRec* strips, int32_t stripCount);
// Moves whole rows: row top + p of columns left..right receives the cells row top + order[p] held, for p from
// 0 to count - 1, every cell once whatever the permutation. 0, or kCellOutside with nothing moved for rows or
// columns outside the block or an order that is not a permutation of 0..count - 1.
OSErr CellPermuteRows(Handle block, int16_t top, int16_t left, int16_t right, const int16_t* order, int32_t count);
// Makes room for bytes of new records in one growth (zeroed), so the stores that follow do not grow the block
// step by step. 0, or kCellNoMemory with the block unchanged. Free bytes may stay after the stores.
OSErr CellReserve(Handle block, int32_t bytes);
// The value to store at a row of CellReplaceColumn into *value; false for none (the row keeps what the
// clearing left). Asked once per row, in row order, before any cell changes.
using CellRowValueProc = std::function<bool(int16_t row, CellValueRec* value)>;
// Leaves the cells of rows firstRow..lastRow of column as CellClearData of those rows with clearMask followed
// by CellFFSet of each row's value would, in one step: records keeping their size are rewritten in place, and
// the data area moves at most once whatever the number of cells, so a column of a full sheet costs about its
// rows. 0, or the block unchanged with kCellOutside (rows or column outside the block), the status CellSet
// gives a value it refuses (kCellTooLong, kCellFormatOnText), kCellRecordTooShort (a damaged old record) or
// kCellNoMemory (the growth refused).
OSErr CellReplaceColumn(Handle block, int16_t column, int16_t firstRow, int16_t lastRow, uint8_t clearMask,
                        const CellRowValueProc& valueOf);
// A growing byte buffer for large, short-lived data: not cleared, and laid in large pages where the
// system offers them, so that filling hundreds of megabytes does not fault on every 4 KB page.
class CellLargeBuffer {
public:
    CellLargeBuffer() = default;
    CellLargeBuffer(const CellLargeBuffer&) = delete;
    CellLargeBuffer& operator=(const CellLargeBuffer&) = delete;
    ~CellLargeBuffer();
    // bytes more at the end, not cleared; null (the buffer as it was) without memory.
    char* Extend(size_t bytes);
    // Room for bytes in all, ahead; false without memory.
    bool Reserve(size_t bytes);
    void Shrink(size_t bytes) { size_ -= bytes; }
    char* Data() const { return data_; }
    size_t Size() const { return size_; }

private:
    char* data_ = nullptr;
    size_t size_ = 0, capacity_ = 0;
};

// Values for cells that are empty in the block they will go to, packed as CellSet packs a value into an
// empty cell and stored together (CellStoreBatch), each column's records side by side: a reader of text
// gathers a band of rows at a time and lays it down in one step.
class CellBatch {
public:
    CellBatch() = default;
    CellBatch(const CellBatch&) = delete;
    CellBatch& operator=(const CellBatch&) = delete;
    // Adds the value of (row, column), row 0-32767 and column 0-511: 0, or CellSet's status for a value it
    // refuses (kCellTooLong), kCellOutside for a cell past those, or kCellNoMemory when the batch cannot
    // grow; a value that stores nothing (no flags, an empty text) is not added and answers 0.
    OSErr Add(int16_t row, int16_t column, const CellValueRec& value);
    int32_t Count() const { return count_; }
    int64_t Bytes() const { return int64_t(records_.Size()); }
    // Room for bytes of records ahead; false when it cannot be had (the batch stays usable).
    bool Reserve(size_t bytes) { return records_.Reserve(bytes); }
    // Empties the batch for the next values, keeping its room: a reader that stores a band of rows at a
    // time reuses one batch the size of a band.
    void Clear();

private:
    friend OSErr CellStoreBatch(Handle block, const CellBatch& batch);
    static constexpr int32_t kColumns = 512;   // the columns a batch names: 0-511
    // Each record's head holds, until it is stored, its cell as row + column x 32768 where the block's
    // table index will go.
    CellLargeBuffer records_;   // every byte used is written by Add
    int32_t count_ = 0;
    int32_t lastRow_ = -1, lastColumn_ = -1;   // the furthest cells named; -1 while empty
    int32_t columnBytes_[kColumns] = {};       // bytes of each column's records; 0 past lastColumn_
};
// Stores the batch into block in one growth, each record as CellSet would have stored its value into the
// empty cell: 0; kCellOutside for a cell outside the block, not empty, or named twice, and kCellNoMemory
// when it cannot grow, both with the block as it was. The records are laid down column by column.
OSErr CellStoreBatch(Handle block, const CellBatch& batch);
Boolean CellMaxSizeBad(int16_t lastRow, int16_t lastColumn);
// Cuts the block to its last filled row and column (row and column 0 always stay); a block whose last row
// and last column hold filled cells is answered after one look along those two edges.
OSErr CellTrim(Handle block);
int16_t CellLastInRect(Handle block, uint8_t mask, Rect* rect);
int16_t CellLastInColumn(Handle block, int16_t column, uint8_t mask, int16_t firstRow, int16_t lastRow);
// The first row of firstRow..lastRow whose cell in column holds a record with every flag of has and none of
// lacks; -1 when there is none (or the column is outside the block).
int16_t CellFirstInColumnWith(Handle block, int16_t column, uint8_t has, uint8_t lacks, int16_t firstRow,
                              int16_t lastRow);
OSErr CellRowInsert(Handle block, int16_t first, int16_t last);
OSErr CellRowDelete(Handle block, int16_t first, int16_t last);
OSErr CellColInsert(Handle block, int16_t first, int16_t last);
OSErr CellColDelete(Handle block, int16_t first, int16_t last);
OSErr CellClearCells(Handle block, int16_t firstRow, int16_t lastRow, int16_t firstColumn, int16_t lastColumn);
OSErr CellClearData(Handle block, int16_t firstRow, int16_t lastRow, int16_t firstColumn, int16_t lastColumn,
                    uint8_t mask);
int16_t CellCompact(Handle block);
// The block holding only the cells of rect whose flags have any of 0xE0: a new block (the old one disposed
// of), or the block itself when it holds just those already, or when no new block can be made.
Handle SparsifyCells(Handle block, const Rect* rect);
OSErr CellSanity(Handle block);
Handle CellUpdate(Handle block);
void CellEmptyDataFix(Handle block);
void CellUpdateBackRefs(Handle block);

// Records (pointers into a block: use at once).
void CDMoveOut(const char* record, CellValueRec* value);   // null record: an empty cell
void CDMoveIn(const CellValueRec* value, char* record);
int32_t CDInSize(const char* record);
int32_t CDOutSize(CellValueRec* value, const char* record);   // may turn a date into format 0x8000
OSErr CDSanity(const char* record);
