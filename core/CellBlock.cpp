// CellBlock.cpp - cell records, reading and writing one cell, block creation and sizing.
//
// CellSet rewrites a cell's record in place: only the bytes behind it move, the handle grows in 256-byte
// steps before any byte moves (so a refused growth changes nothing) and is cut back to 256 free bytes
// once more than 1,280 are free. New and grown record bytes are zeroed, so stored blocks carry no stale
// bytes.
#include "core/CellBlock.h"

#include "core/CellBlockPrivate.h"
#include "core/HandleSnapshot.h"
#include "core/MemReserve.h"
#include "framework/Utilities.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <vector>

using namespace cell_block;

namespace cell_block {

int32_t RecordSize(const char* record, int32_t room)
{
    uint8_t f = RecordFlags(record);
    if (f & kCellText) {
        int32_t limit = room - 4 < 256 ? room - 4 : 256;
        int32_t length = limit > 0 ? static_cast<int32_t>(strnlen(record + 4, static_cast<size_t>(limit))) : 0;
        if (length >= limit)
            return kCellMaxRecord + 2;   // no terminator within reach: larger than any record
        return (4 + length + 1 + 1) & ~1;
    }
    if (f & kCellFormatted)
        return 20;
    if (f & kCellNumber)
        return 14;
    return 4;
}

OSErr GrowFree(Handle block, int32_t need)
{
    while (Header(block)->freeBytes < need) {
        if (MemStatus() > 1)
            return kCellNoMemory;
        CellBlockHeaderRec* h = Header(block);
        Size old = HeaderOffset(block) + h->usedEnd + h->freeBytes;
        SetHandleSize(block, old + kCellGrowStep);
        if (MemError() != noErr)
            return kCellNoMemory;
        std::memset(*block + old, 0, kCellGrowStep);
        Header(block)->freeBytes += kCellGrowStep;
    }
    return noErr;
}

// Copies the s-byte record at source to data offset at of the block, marks it as the cell at index (its
// flag byte kept) and points the index entry at it. The caller accounts for the used and free bytes.
static void PlaceRecord(Handle block, int32_t at, const char* source, int32_t s, int32_t index)
{
    char* record = DataArea(block) + at;
    std::memcpy(record, source, static_cast<size_t>(s));
    SetRecordHead(record, (RecordHead(record) & 0xFF000000u) | static_cast<uint32_t>(index));
    SetEntry(block, index, at);
}

}  // namespace cell_block

int32_t CDInSize(const char* record) { return RecordSize(record, kCellMaxRecord); }

OSErr CDSanity(const char*) { return noErr; }

void CDMoveOut(const char* record, CellValueRec* value)
{
    value->flags = 0;
    value->justification = 0;
    value->n.number = 0.0;
    value->n.format = 0;
    value->n.formatExtra = 0;
    if (!record)
        return;
    uint8_t f = RecordFlags(record);
    // A text record is sized for its text alone: it carries no number or format to read, whatever
    // other bits its flag byte holds.
    if ((f & kCellNumber) && !(f & kCellText))
        std::memcpy(&value->n.number, record + 4, 8);
    if ((f & kCellFormatted) && !(f & kCellText)) {
        std::memcpy(&value->n.format, record + 14, 2);
        std::memcpy(&value->n.formatExtra, record + 16, 4);
    }
    if (f & kCellText) {
        size_t length = strnlen(record + 4, 255);
        std::memcpy(value->text, record + 4, length);
        value->text[length] = 0;
    }
    value->flags = f & 0xF8;
    value->justification = f & kCellJustMask;
}

int32_t CDOutSize(CellValueRec* value, const char* record)
{
    uint8_t f = value->flags;
    uint8_t rf = record ? RecordFlags(record) : 0;
    if (f == 0)
        return 0;
    if (f & kCellText) {
        // A 256-byte text buffer without a terminator needs 262 bytes: CellSet refuses it (2102).
        size_t length = strnlen(value->text, sizeof value->text);
        return length == 0 ? 0 : static_cast<int32_t>((4 + length + 1 + 1) & ~size_t(1));
    }
    if (f & kCellFormatted) {
        if (record && (rf & kCellText) && !(f & kCellNumber))
            return -kCellFormatOnText;
        return 20;
    }
    if (f & kCellNumber) {
        if (!record)
            return 14;
        if ((f & kCellDate) && !(rf & kCellFormatted)) {
            value->flags |= kCellFormatted;
            value->n.format = static_cast<int16_t>(0x8000);
            value->n.formatExtra = 0;
            return 20;
        }
        return (rf & kCellFormatted) ? 20 : 14;
    }
    if (f & kCellJustSet) {
        if (!record)
            return 4;
        int32_t size = CDInSize(record);
        return size < 4 ? 4 : size;
    }
    return 0;
}

void CDMoveIn(const CellValueRec* value, char* record)
{
    uint8_t f = value->flags;
    uint8_t rf = RecordFlags(record);
    // A text value's record is sized for the text alone (CDOutSize): its number and format fields are
    // not written into it.
    bool text = (f & kCellText) && value->text[0] != 0;
    if ((f & kCellNumber) && !text) {
        std::memcpy(record + 4, &value->n.number, 8);
        rf &= static_cast<uint8_t>(~kCellText);
        if (!(f & kCellDate) && (rf & kCellDate)) {
            rf &= static_cast<uint8_t>(~kCellDate);
            if (rf & kCellFormatted)
                std::memset(record + 14, 0, 2);
        }
    }
    if ((f & kCellFormatted) && !text) {
        std::memcpy(record + 14, &value->n.format, 2);
        std::memcpy(record + 16, &value->n.formatExtra, 4);
        rf &= static_cast<uint8_t>(~kCellText);
    }
    if (f & kCellText) {
        size_t length = strnlen(value->text, 255);
        if (length == 0) {
            SetRecordHead(record, (uint32_t(rf) << 24) | uint32_t(BackRef(record)));
            return;
        }
        std::memcpy(record + 4, value->text, length);
        record[4 + length] = 0;
        rf &= 0x8F;
    }
    if (f & kCellJustSet)
        rf = static_cast<uint8_t>((rf & ~kCellJustMask) | (value->justification & kCellJustMask) | (f & 0xF8));
    else
        rf |= f & 0xF8;
    if ((rf & kCellJustMask) == 0)
        rf &= static_cast<uint8_t>(~kCellJustSet);
    if ((f & kCellText) && (f & kCellFormatted) && value->n.format == 0)
        rf &= static_cast<uint8_t>(~kCellFormatted);
    SetRecordHead(record, (uint32_t(rf) << 24) | uint32_t(BackRef(record)));
}

Handle CellNewHandle()
{
    Handle block = NewHandleClear(4);
    if (!block)
        return nullptr;
    (*block)[0] = 4;
    if (CellInit(block) != noErr) {
        DisposeHandle(block);
        return nullptr;
    }
    return block;
}

OSErr CellInit(Handle block) { return CellSetSize(block, 0, 0); }

Boolean CellMaxSizeBad(int16_t lastRow, int16_t lastColumn)
{
    // Either dimension negative makes a block of no cells, which its own check refuses.
    if (lastRow < 0 || lastColumn < 0)
        return true;
    return int64_t(lastRow + 1) * (lastColumn + 1) > kCellMaxCells;
}

OSErr CellSetSize(Handle block, int16_t lastRow, int16_t lastColumn)
{
    if (CellMaxSizeBad(lastRow, lastColumn))
        return kCellBadSize;
    int32_t H = HeaderOffset(block);
    int32_t cells = (lastRow + 1) * (lastColumn + 1);
    int32_t dataOffset = 18 + 4 * cells;
    SetHandleSize(block, H + dataOffset + kCellGrowStep);
    if (MemError() != noErr)
        return kCellNoMemory;
    CellBlockHeaderRec h = {lastRow, lastColumn, -1, dataOffset, dataOffset + 2, kCellGrowStep - 2};
    std::memcpy(*block + H, &h, sizeof h);
    std::memset(*block + H + sizeof h, 0, static_cast<size_t>(4 * cells + kCellGrowStep));
    return noErr;
}

int32_t CellGetSize(Handle block)
{
    if (!block || !*block)
        return 0;
    const CellBlockHeaderRec* h = Header(block);
    return int32_t(uint16_t(h->lastRow)) | int32_t(uint32_t(uint16_t(h->lastColumn)) << 16);
}

OSErr CellGet(Handle block, CellValueRec* value, int16_t row, int16_t column)
{
    const CellBlockHeaderRec* h = Header(block);
    if (!Inside(h, row, column)) {
        value->flags = 0;
        return kCellOutside;
    }
    int32_t e = Entry(block, row + column * Rows(h));
    CDMoveOut(e ? DataArea(block) + e : nullptr, value);
    return noErr;
}

OSErr CellGetIfThereIsOne(Handle block, CellValueRec* value, int16_t row, int16_t column)
{
    const CellBlockHeaderRec* h = Header(block);
    if (!Inside(h, row, column) || Entry(block, row + column * Rows(h)) == 0) {
        value->flags = 0;
        return kCellOutside;
    }
    return CellGet(block, value, row, column);
}

namespace {

// Resizes the record at e to s bytes and merges v into it; `fresh` rebuilds it from v alone.
OSErr RewriteRecord(Handle block, CellValueRec* v, int32_t index, int32_t e, int32_t s, bool fresh)
{
    int32_t g = CDInSize(DataArea(block) + e);
    if (g < 4)
        return kCellRecordTooShort;
    int32_t d = s - g;
    if (OSErr err = GrowFree(block, d))
        return err;
    CellBlockHeaderRec* h = Header(block);
    if (d != 0) {
        char* data = DataArea(block);
        int32_t usedData = h->usedEnd - h->dataOffset;
        std::memmove(data + e + s, data + e + g, static_cast<size_t>(usedData - (e + g)));
        if (d > 0)
            std::memset(data + e + g, 0, static_cast<size_t>(d));
        else
            std::memset(data + usedData + d, 0, static_cast<size_t>(-d));
        h->usedEnd += d;
        h->freeBytes -= d;
        // Every entry past the record moves by d. The table does not move during the walk.
        ShiftEntriesAfter(TableBase(block), Cells(h), e, d);
    }
    if (s != 0 && fresh) {
        std::memset(DataArea(block) + e, 0, static_cast<size_t>(s));
        SetRecordHead(DataArea(block) + e, static_cast<uint32_t>(index));
    }
    if (s != 0)
        CDMoveIn(v, DataArea(block) + e);
    else
        SetEntry(block, index, 0);
    h = Header(block);
    if (d < 0 && h->freeBytes > 5 * kCellGrowStep) {
        SetHandleSize(block, HeaderOffset(block) + h->usedEnd + kCellGrowStep);
        Header(block)->freeBytes = kCellGrowStep;
    }
    return noErr;
}

}  // namespace

namespace {

constexpr size_t kNumberValueBytes = offsetof(CellValueRec, n.formatExtra) + sizeof(int32_t);

}  // namespace

OSErr cell_block::SetCell(Handle block, const CellValueRec* value, int16_t row, int16_t column, bool fresh)
{
    const CellBlockHeaderRec* h = Header(block);
    if (!Inside(h, row, column))
        return kCellOutside;
    int32_t index = row + column * Rows(h);
    int32_t e = Entry(block, index);
    if (e == 0 && value->flags == kCellNumber) {
        // A plain number into an empty cell, as a sheet being filled sets most: the 14-byte record that
        // CDOutSize sizes and CDMoveIn fills for it (its flag byte, back reference and number, 2 zero bytes).
        constexpr int32_t s = 14;
        if (OSErr err = GrowFree(block, s + 1))
            return err;
        CellBlockHeaderRec* hw = Header(block);
        int32_t at = hw->usedEnd - hw->dataOffset;
        char* record = DataArea(block) + at;
        SetRecordHead(record, (uint32_t(kCellNumber) << 24) | static_cast<uint32_t>(index));
        std::memcpy(record + 4, &value->n.number, 8);
        std::memset(record + 12, 0, 2);
        SetEntry(block, index, at);
        hw->usedEnd += s;
        hw->freeBytes -= s;
        return noErr;
    }
    // A value other than a text is its kind, justification, number and format: the text buffer's 240 bytes
    // beyond them are not read for it, and a sheet being filled sets cell after cell.
    CellValueRec v;
    std::memcpy(&v, value, (value->flags & kCellText) ? sizeof v : kNumberValueBytes);
    int32_t s = CDOutSize(&v, e && !fresh ? DataArea(block) + e : nullptr);
    if (s < 0)
        return static_cast<OSErr>(-s);
    if (s > kCellMaxRecord)
        return kCellTooLong;
    if (e != 0)
        return RewriteRecord(block, &v, index, e, s, fresh);
    if (s < 2)
        return noErr;
    if (OSErr err = GrowFree(block, s + 1))
        return err;
    CellBlockHeaderRec* hw = Header(block);
    int32_t at = hw->usedEnd - hw->dataOffset;
    char* record = DataArea(block) + at;
    std::memset(record, 0, static_cast<size_t>(s));
    SetRecordHead(record, static_cast<uint32_t>(index));
    CDMoveIn(&v, record);
    SetEntry(block, index, at);
    hw->usedEnd += s;
    hw->freeBytes -= s;
    return noErr;
}

OSErr CellSet(Handle block, const CellValueRec* value, int16_t row, int16_t column)
{
    return SetCell(block, value, row, column, false);
}

namespace {

// A number without a format gets format code 0 unless the cell already carries a format.
void ApplyFFRule(Handle block, CellValueRec* v, int16_t row, int16_t column)
{
    CellValueRec cell;
    bool cellFormatted = CellGet(block, &cell, row, column) == noErr && (cell.flags & kCellFormatted);
    if (!cellFormatted && (v->flags & kCellNumber) && !(v->flags & kCellFormatted)) {
        v->flags |= kCellFormatted;
        v->n.format = 0;
        v->n.formatExtra = 0;
    }
}

}  // namespace

OSErr CellFFSet(Handle block, const CellValueRec* value, int16_t row, int16_t column)
{
    CellValueRec v = *value;
    ApplyFFRule(block, &v, row, column);
    return CellSet(block, &v, row, column);
}

OSErr CellSetFormat(Handle block, const CellValueRec* value, int16_t row, int16_t column)
{
    CellValueRec cell;
    if (CellGet(block, &cell, row, column) != noErr)
        return kCellOutside;
    CellValueRec v = *value;
    ApplyFFRule(block, &v, row, column);
    const uint8_t kept = kCellText | kCellNumber | kCellJustSet;
    cell.flags = static_cast<uint8_t>((cell.flags & kept) | (v.flags & ~kept & 0xF8));
    if (!(cell.flags & kCellText)) {
        cell.n.format = v.n.format;
        cell.n.formatExtra = v.n.formatExtra;
    }
    // Rebuilt in place from the new value: the record takes exactly the new flags.
    return SetCell(block, &cell, row, column, true);
}

OSErr CellCopy(Handle from, int16_t fromRow, int16_t fromColumn, Handle to, int16_t row, int16_t column)
{
    const CellBlockHeaderRec* f = Header(from);
    if (!Inside(f, fromRow, fromColumn))
        return kCellOutside;
    const int32_t e = Entry(from, fromRow + fromColumn * Rows(f));
    const CellBlockHeaderRec* t = Header(to);
    const bool fast = from != to && Inside(t, row, column) && Entry(to, row + column * Rows(t)) == 0;
    if (!fast) {
        CellValueRec value;
        CellGet(from, &value, fromRow, fromColumn);
        return CellBufferSet(to, &value, row, column);
    }
    if (e == 0)
        return noErr;   // an empty cell onto an empty cell
    const int32_t s = RecordSize(DataArea(from) + e, f->usedEnd - f->dataOffset - e);
    if (s < 4 || s > kCellMaxRecord)
        return kCellTooLong;
    if (OSErr err = GrowFree(to, s + 1))
        return err;
    CellBlockHeaderRec* h = Header(to);
    const int32_t index = row + column * Rows(h);
    PlaceRecord(to, h->usedEnd - h->dataOffset, DataArea(from) + e, s, index);
    h->usedEnd += s;
    h->freeBytes -= s;
    return noErr;
}

namespace {

// One cell position of a strip: k cells on from its start, down the column or along the row.
struct StripPosition {
    int32_t row, column;
    bool down;
    int32_t Row(int32_t k) const { return down ? row + k : row; }
    int32_t Column(int32_t k) const { return down ? column : column + k; }
};

// The offset of the record at (row, column) of the block, 0 for an empty cell or one outside the block.
int32_t EntryAt(Handle block, int32_t row, int32_t column)
{
    const CellBlockHeaderRec* h = Header(block);
    return Inside(h, row, column) ? Entry(block, row + column * Rows(h)) : 0;
}

// The size of the record at e of the block's data area, or 0 when it is not a sound record lying wholly in
// the used data.
int32_t SoundRecordSize(const char* data, int32_t usedData, int32_t e)
{
    const int32_t room = usedData - e;
    if (e <= 0 || room < 4)
        return 0;
    const int32_t s = RecordSize(data + e, room);
    return s >= 4 && s <= kCellMaxRecord && s <= room ? s : 0;
}

int32_t SoundRecordSize(Handle block, int32_t e)
{
    const CellBlockHeaderRec* h = Header(block);
    return SoundRecordSize(DataArea(block), h->usedEnd - h->dataOffset, e);
}

// Whether the strip's cell k goes as record bytes: to an empty cell inside the target block.
bool CopiedAsBytes(Handle from, Handle to, const StripPosition& target, int32_t k)
{
    const CellBlockHeaderRec* t = Header(to);
    return from != to && Inside(t, target.Row(k), target.Column(k))
        && Entry(to, target.Row(k) + target.Column(k) * Rows(t)) == 0;
}

}  // namespace

OSErr CellCopyStrip(Handle from, int16_t fromRow, int16_t fromColumn, bool fromDown, Handle to, int16_t row,
                    int16_t column, bool toDown, int32_t count)
{
    const StripPosition source{fromRow, fromColumn, fromDown}, target{row, column, toDown};
    // A target position passes 32767 within 65,537 cells of any start: the copy stops there.
    count = std::min(count, int32_t(65537));
    // The bytes of the records that go as they are, up to the first record of no sound size (the copy
    // stops there with its error).
    // Each size is kept for the copy below, which then reads each source record once more only to copy it.
    int64_t need = 0;
    std::vector<int16_t> sizes(count > 0 ? static_cast<size_t>(count) : 0, 0);
    for (int32_t k = 0; k < count; ++k) {
        if (!CopiedAsBytes(from, to, target, k))
            continue;
        const int32_t e = EntryAt(from, source.Row(k), source.Column(k));
        if (e == 0)
            continue;
        const int32_t s = SoundRecordSize(from, e);
        if (s == 0)
            break;
        sizes[static_cast<size_t>(k)] = static_cast<int16_t>(s);
        need += s;
    }
    const CellBlockHeaderRec* h = Header(to);
    const bool grown = need > h->freeBytes;
    if (grown) {
        const int64_t size = int64_t(HeaderOffset(to)) + h->usedEnd + need;
        if (size > INT32_MAX || MemStatus() > 1)
            return kCellNoMemory;
        SetHandleSize(to, static_cast<Size>(size));
        if (MemError() != noErr)
            return kCellNoMemory;
        Header(to)->freeBytes = static_cast<int32_t>(need);
    }
    OSErr err = noErr;
    for (int32_t k = 0; k < count && err == noErr; ++k) {
        if (target.Row(k) > 32767 || target.Column(k) > 32767) {
            err = kCellOutside;
            break;
        }
        const int32_t e = EntryAt(from, source.Row(k), source.Column(k));
        if (!CopiedAsBytes(from, to, target, k)) {
            CellValueRec value;
            std::memset(&value, 0, sizeof value);
            if (e != 0)
                CellGet(from, &value, static_cast<int16_t>(source.Row(k)), static_cast<int16_t>(source.Column(k)));
            err = CellBufferSet(to, &value, static_cast<int16_t>(target.Row(k)), static_cast<int16_t>(target.Column(k)));
            continue;
        }
        if (e == 0)
            continue;   // an empty cell onto an empty cell
        // A cell that only became a copy of bytes once a store above grew the target has no size kept.
        const int32_t s = sizes[static_cast<size_t>(k)] != 0 ? sizes[static_cast<size_t>(k)] : SoundRecordSize(from, e);
        if (s == 0) {
            err = kCellTooLong;
            break;
        }
        // A store through CellBufferSet above may have cut the free bytes back: grow again then.
        if (Header(to)->freeBytes < s && (err = GrowFree(to, s)) != noErr)
            break;
        CellBlockHeaderRec* t = Header(to);
        const int32_t index = target.Row(k) + target.Column(k) * Rows(t);
        PlaceRecord(to, t->usedEnd - t->dataOffset, DataArea(from) + e, s, index);
        t->usedEnd += s;
        t->freeBytes -= s;
    }
    if (grown) {   // the bytes of the growth that no record took
        const CellBlockHeaderRec* t = Header(to);
        std::memset(*to + HeaderOffset(to) + t->usedEnd, 0, static_cast<size_t>(t->freeBytes));
    }
    return err;
}

namespace {

// The target's free bytes as a run of single CellCopyStrip calls would have left them. The bulk copy may
// hold more, reserved ahead, and cuts back to this before any other store and at the end.
struct StripReserve {
    Handle to;
    int32_t sequentialFree;

    void Settle() const
    {
        const CellBlockHeaderRec* h = Header(to);
        if (h->freeBytes == sequentialFree)
            return;
        // Only a reservation of our own leaves the block holding more, and after any growth a run of single
        // calls has no free bytes left: the cut leaves no byte to fill. A cut never moves the block.
        SetHandleSize(to, HeaderOffset(to) + h->usedEnd + sequentialFree);
        Header(to)->freeBytes = sequentialFree;
    }
};

// Copies a strip whose cells, up to its end or to its first record of no sound size, all go as record bytes:
// source and target differ, and every target cell lies in the block and is empty. False, with nothing
// done, for any other strip. laterCells: the cells of the strips after this one, for the reservation.
bool CopyPlainStrip(Handle from, Handle to, const CellStripRec& strip, int32_t count, int64_t laterCells,
                    StripReserve& reserve, std::vector<int16_t>& sizes, OSErr* err)
{
    *err = noErr;
    if (from == to)
        return false;
    if (count <= 0)
        return true;
    const CellBlockHeaderRec* t = Header(to);
    const int32_t lastRow = strip.toDown ? strip.row + count - 1 : strip.row;
    const int32_t lastColumn = strip.toDown ? strip.column : strip.column + count - 1;
    if (!Inside(t, strip.row, strip.column) || !Inside(t, lastRow, lastColumn))
        return false;
    const int32_t toFirst = strip.row + strip.column * Rows(t);
    const int32_t toStep = strip.toDown ? 1 : Rows(t);

    // The source cells inside the source block: one run of k, [inFirst, inEnd); the others copy as empty.
    const CellBlockHeaderRec* f = Header(from);
    const int32_t fixed = strip.fromDown ? strip.fromColumn : strip.fromRow;
    const int32_t fixedLast = strip.fromDown ? f->lastColumn : f->lastRow;
    const int32_t start = strip.fromDown ? strip.fromRow : strip.fromColumn;
    const int32_t movingLast = strip.fromDown ? f->lastRow : f->lastColumn;
    int32_t inFirst = 0, inEnd = 0;
    if (fixed >= 0 && fixed <= fixedLast) {
        inFirst = std::clamp(-start, 0, count);
        inEnd = std::clamp(movingLast - start + 1, inFirst, count);
    }
    const int32_t fromFirst = strip.fromRow + strip.fromColumn * Rows(f);
    const int32_t fromStep = strip.fromDown ? 1 : Rows(f);
    const char* fromData = DataArea(from);
    const int32_t fromUsed = f->usedEnd - f->dataOffset;

    // The sizes, up to the first record of no sound size (the strip stops there with kCellTooLong).
    sizes.assign(static_cast<size_t>(count), 0);
    int64_t need = 0;
    int32_t end = count;
    constexpr int32_t kAhead = 16;   // records asked for ahead: a sheet's column lies spread over its data
    for (int32_t k = 0; k < count; ++k) {
        if (Entry(to, toFirst + k * toStep) != 0)
            return false;
        if (k < inFirst || k >= inEnd)
            continue;
        if (k + kAhead < inEnd)
            __builtin_prefetch(fromData + Entry(from, fromFirst + (k + kAhead) * fromStep));
        const int32_t e = Entry(from, fromFirst + k * fromStep);
        if (e == 0)
            continue;
        const int32_t s = SoundRecordSize(fromData, fromUsed, e);
        if (s == 0) {
            end = k;
            break;
        }
        sizes[static_cast<size_t>(k)] = static_cast<int16_t>(s);
        need += s;
    }

    if (need > reserve.sequentialFree) {
        // A single call grows the block here: it refuses as that call would.
        const CellBlockHeaderRec* h = Header(to);
        const int64_t used = int64_t(HeaderOffset(to)) + h->usedEnd;
        if (used + need > INT32_MAX || MemStatus() > 1) {
            reserve.Settle();
            *err = kCellNoMemory;
            return true;
        }
        if (h->freeBytes < need) {
            // Reserve for the later strips too, at the bytes a cell this strip took: at most what the source
            // holds in all or, where that is less, doubling the block (a guess from a strip of long texts
            // for strips of numbers never takes more than the copy can need, unless strips overlap).
            int64_t extra = std::min(need * std::min(laterCells, int64_t(kCellMaxCells)) / count,
                                     std::max(int64_t(h->usedEnd) + need, int64_t(fromUsed)));
            if (used + need + extra > INT32_MAX)
                extra = 0;
            SetHandleSize(to, static_cast<Size>(used + need + extra));
            if (MemError() != noErr && extra != 0) {
                extra = 0;
                SetHandleSize(to, static_cast<Size>(used + need));
            }
            if (MemError() != noErr) {
                reserve.Settle();
                *err = kCellNoMemory;
                return true;
            }
            Header(to)->freeBytes = static_cast<int32_t>(need + extra);
        }
        reserve.sequentialFree = 0;   // the single call's growth is exactly what its records take
    } else {
        reserve.sequentialFree -= static_cast<int32_t>(need);
    }

    CellBlockHeaderRec* h = Header(to);
    int32_t at = h->usedEnd - h->dataOffset;
    for (int32_t k = inFirst; k < std::min(inEnd, end); ++k) {
        const int32_t s = sizes[static_cast<size_t>(k)];
        if (s == 0)
            continue;
        PlaceRecord(to, at, fromData + Entry(from, fromFirst + k * fromStep), s, toFirst + k * toStep);
        at += s;
    }
    h->usedEnd += static_cast<int32_t>(need);
    h->freeBytes -= static_cast<int32_t>(need);
    if (end < count)
        *err = kCellTooLong;
    return true;
}

}  // namespace

OSErr CellCopyStrips(Handle from, Handle to, const CellStripRec* strips, int32_t stripCount)
{
    StripReserve reserve{to, Header(to)->freeBytes};
    std::vector<int16_t> sizes;
    int64_t laterCells = 0;
    for (int32_t i = 0; i < stripCount; ++i)
        laterCells += std::clamp(strips[i].count, 0, 65537);
    OSErr err = noErr;
    for (int32_t i = 0; i < stripCount && err == noErr; ++i) {
        const CellStripRec& strip = strips[i];
        // As in CellCopyStrip: a target position passes 32767 within 65,537 cells of any start.
        const int32_t count = std::clamp(strip.count, 0, 65537);
        laterCells -= count;
        if (CopyPlainStrip(from, to, strip, count, laterCells, reserve, sizes, &err))
            continue;
        reserve.Settle();
        err = CellCopyStrip(from, strip.fromRow, strip.fromColumn, strip.fromDown, to, strip.row, strip.column,
                            strip.toDown, count);
        reserve.sequentialFree = Header(to)->freeBytes;
    }
    reserve.Settle();
    return err;
}

bool CellStripsHoldBlock(Handle block, const CellStripRec* strips, int32_t stripCount)
{
    const CellBlockHeaderRec* h = Header(block);
    const int32_t rows = Rows(h), cells = Cells(h);
    if (rows <= 0 || cells <= 0)
        return false;
    std::vector<uint64_t> held((size_t(cells) + 63) / 64, 0);
    for (int32_t i = 0; i < stripCount; ++i) {
        const CellStripRec& strip = strips[i];
        if (strip.count <= 0)
            continue;
        if (strip.fromRow != strip.row || strip.fromColumn != strip.column
            || (strip.count > 1 && strip.fromDown != strip.toDown))
            return false;
        const StripPosition at{strip.row, strip.column, strip.toDown};
        if (!Inside(h, at.Row(0), at.Column(0)) || !Inside(h, at.Row(strip.count - 1), at.Column(strip.count - 1)))
            return false;
        for (int32_t k = 0; k < strip.count; ++k) {
            const auto index = size_t(at.Row(k) + at.Column(k) * rows);
            const uint64_t bit = uint64_t(1) << (index % 64);
            if (held[index / 64] & bit)
                return false;
            held[index / 64] |= bit;
        }
    }
    const char* data = DataArea(block);
    const int32_t usedData = h->usedEnd - h->dataOffset;
    for (int32_t index = 0; index < cells; ++index) {
        const int32_t e = Entry(block, index);
        if (e == 0)
            continue;
        if (!(held[size_t(index) / 64] >> (index % 64) & 1) || SoundRecordSize(data, usedData, e) == 0)
            return false;
    }
    return true;
}

OSErr CellReserve(Handle block, int32_t bytes)
{
    const CellBlockHeaderRec* h = Header(block);
    if (bytes <= h->freeBytes)
        return noErr;
    if (MemStatus() > 1)
        return kCellNoMemory;
    const int64_t extra = (int64_t(bytes) - h->freeBytes + kCellGrowStep - 1) / kCellGrowStep * kCellGrowStep;
    const int64_t old = int64_t(HeaderOffset(block)) + h->usedEnd + h->freeBytes;
    if (old + extra > INT32_MAX)
        return kCellNoMemory;
    SetHandleSize(block, static_cast<Size>(old + extra));
    if (MemError() != noErr)
        return kCellNoMemory;
    std::memset(*block + old, 0, static_cast<size_t>(extra));
    Header(block)->freeBytes += static_cast<int32_t>(extra);
    return noErr;
}

OSErr CellBufferSet(Handle block, const CellValueRec* value, int16_t row, int16_t column)
{
    const CellBlockHeaderRec* h = Header(block);
    HandleSnapshot snap;   // a refused store after the block grew takes the growth back
    if (row >= 0 && column >= 0 && (row > h->lastRow || column > h->lastColumn) && !snap.Take(block))
        return kCellNoMemory;
    if (row >= 0 && column >= 0 && column > h->lastColumn) {
        if (OSErr err = CellExpandSize(block, h->lastRow, column))
            return err;
        h = Header(block);
    }
    if (row >= 0 && column >= 0 && row > h->lastRow) {
        int16_t wanted = static_cast<int16_t>(row > 32767 - 100 ? 32767 : row + 100);
        if (CellExpandSize(block, wanted, h->lastColumn) != noErr)
            if (OSErr err = CellExpandSize(block, row, Header(block)->lastColumn)) {
                snap.Restore(block);
                return err;
            }
    }
    OSErr err = CellSet(block, value, row, column);
    if (err)
        snap.Restore(block);
    return err;
}

OSErr CellBufferFFSet(Handle block, const CellValueRec* value, int16_t row, int16_t column)
{
    CellValueRec v = *value;
    ApplyFFRule(block, &v, row, column);
    return CellBufferSet(block, &v, row, column);
}

OSErr CellSwap(Handle block, int16_t row1, int16_t column1, int16_t row2, int16_t column2)
{
    const CellBlockHeaderRec* h = Header(block);
    if (!Inside(h, row1, column1) || !Inside(h, row2, column2))
        return kCellOutside;
    int32_t i1 = row1 + column1 * Rows(h), i2 = row2 + column2 * Rows(h);
    int32_t e1 = Entry(block, i1), e2 = Entry(block, i2);
    SetEntry(block, i1, e2);
    SetEntry(block, i2, e1);
    char* data = DataArea(block);
    if (e2)
        SetRecordHead(data + e2, (RecordHead(data + e2) & 0xFF000000u) | uint32_t(i1));
    if (e1)
        SetRecordHead(data + e1, (RecordHead(data + e1) & 0xFF000000u) | uint32_t(i2));
    return noErr;
}

void CellUpdateBackRefs(Handle block)
{
    const CellBlockHeaderRec* h = Header(block);
    RenumberRecords(DataArea(block), TableBase(block), 0, Cells(h));
}

int16_t CellCompact(Handle block)
{
    CellBlockHeaderRec* h = Header(block);
    if (h->freeBytes <= 0)
        return 0;
    SetHandleSize(block, HeaderOffset(block) + h->usedEnd);
    Header(block)->freeBytes = 0;
    return 1;
}
