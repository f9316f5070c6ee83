// CellBlockCheck.cpp - CellSanity, the conversion of the older block layout, and SparsifyCells.
//
// Blocks read from documents are checked before use; every offset is bounded by the handle before it is
// read through. CellSanity's 2155 also refuses an entry whose 4-byte record head would not lie inside
// the used data, so that its later checks read only inside the block.
//
// The older layout: a 16-byte header {int16 last row, int16 last column, int32 data offset, 8 bytes},
// a table at header + 16 of 32-bit entries (flag byte << 24 | offset from the data area), number and
// formatted records of 16 bytes (double, 2 bytes, int16 format code, int32 format extra), text records
// the bare NUL-terminated text. It is recognized by a layout mark other than -1 together with a data
// offset (the 32-bit field at header + 4) that holds the old table and lies inside the handle.
#include "core/CellBlock.h"

#include "core/CellBlockPrivate.h"
#include "framework/Utilities.h"

#include <cstring>
#include <vector>

using namespace cell_block;

namespace {

OSErr CheckRecords(Handle block, int32_t cells, int32_t dataEnd)
{
    char* data = DataArea(block);
    int32_t count = 0;
    for (int32_t i = 0; i < cells; ++i) {
        int32_t e = Entry(block, i);
        if (e == 0)
            continue;
        if ((e & 1) || e < 2 || e > dataEnd - 4)
            return kCellBadEntry;
        ++count;
    }
    for (int32_t i = 0; i < cells; ++i)
        if (int32_t e = Entry(block, i); e != 0 && BackRef(data + e) != i)
            return kCellBadBackRef;
    int32_t p = 2;
    for (int32_t k = 0; k < count; ++k) {
        if (p > dataEnd - 4)
            return kCellBadUsedEnd;
        int32_t g = RecordSize(data + p, dataEnd - p);
        if (g < 4)
            return kCellRecordTooShort;
        int32_t index = BackRef(data + p);
        if (index >= cells || Entry(block, index) != p)
            return kCellWalkMismatch;
        p += g;
    }
    return p == dataEnd ? OSErr(noErr) : OSErr(kCellBadUsedEnd);
}

}  // namespace

OSErr CellSanity(Handle block)
{
    Size size = GetHandleSize(block);
    int32_t H = size >= 4 ? HeaderOffset(block) : -1;
    if (H < 4 || (H & 1) || H > size - int32_t(sizeof(CellBlockHeaderRec)))
        return kCellHandleTooSmall;   // also an odd header offset: the header's fields are 16-bit aligned
    const CellBlockHeaderRec* h = Header(block);
    if (h->lastRow < 0 || h->lastColumn < 0)
        return kCellBadSize;
    if (h->mark != -1)
        return kCellBadMark;
    int32_t cells = Cells(h);
    if (cells > kCellMaxCells || h->dataOffset != 18 + 4 * int64_t(cells))
        return kCellBadDataOffset;
    if (h->usedEnd < 0 || size < int64_t(H) + h->usedEnd)
        return kCellHandleTooSmall;
    if (h->freeBytes < 0 || size != int64_t(H) + h->usedEnd + h->freeBytes)
        return kCellHandleSizeWrong;
    if (h->usedEnd < h->dataOffset + 2)
        return kCellBadUsedEnd;
    return CheckRecords(block, cells, h->usedEnd - h->dataOffset);
}

namespace {

// The value of one cell of an older-layout block held in `old` (header at H); false when the entry
// points outside the old data area.
bool OldCell(const std::vector<char>& old, int32_t H, int32_t dataOffset, uint32_t entry, CellValueRec* v)
{
    *v = CellValueRec{};
    uint8_t flags = static_cast<uint8_t>(entry >> 24);
    int64_t at = int64_t(H) + dataOffset + (entry & 0xFFFFFF);
    int64_t room = int64_t(old.size()) - at;
    v->flags = flags & 0xF8;
    v->justification = flags & kCellJustMask;
    if (flags & (kCellNumber | kCellFormatted)) {
        if (room < 16)
            return false;
        if (flags & kCellNumber)
            std::memcpy(&v->n.number, old.data() + at, 8);
        if (flags & kCellFormatted) {
            std::memcpy(&v->n.format, old.data() + at + 10, 2);
            std::memcpy(&v->n.formatExtra, old.data() + at + 12, 4);
        }
    }
    if (flags & kCellText) {
        if (room < 1)
            return false;
        size_t length = strnlen(old.data() + at, static_cast<size_t>(room < 255 ? room : 255));
        std::memcpy(v->text, old.data() + at, length);
        v->text[length] = 0;
    }
    return true;
}

}  // namespace

Handle CellUpdate(Handle block)
{
    Size size = GetHandleSize(block);
    int32_t H = size >= 4 ? HeaderOffset(block) : -1;
    if (H < 4 || (H & 1) || H > size - 16)
        return nullptr;
    const CellBlockHeaderRec* h = Header(block);
    if (h->mark == -1)
        return CellSanity(block) == noErr ? block : nullptr;
    int16_t lastRow = h->lastRow, lastColumn = h->lastColumn;
    int32_t oldDataOffset;
    std::memcpy(&oldDataOffset, *block + H + 4, 4);
    if (CellMaxSizeBad(lastRow, lastColumn))
        return nullptr;
    int32_t cells = (lastRow + 1) * (lastColumn + 1);
    if (oldDataOffset < 16 + 4 * cells || oldDataOffset > size - H)
        return nullptr;
    // The converted block is built beside the old one and copied over it only once it is whole and sound:
    // a bad entry or a lack of memory leaves the caller's block (the only copy of its cells) as it was.
    std::vector<char> old(*block, *block + size);
    Handle fresh = NewHandle(H);
    if (!fresh)
        return nullptr;
    std::memcpy(*fresh, old.data(), static_cast<size_t>(H));   // the holder's bytes go along
    bool built = CellInit(fresh) == noErr && CellSetSize(fresh, lastRow, lastColumn) == noErr;
    for (int32_t i = 0; built && i < cells; ++i) {
        uint32_t entry;
        std::memcpy(&entry, old.data() + H + 16 + 4 * i, 4);
        if (entry == 0)
            continue;
        CellValueRec v;
        int16_t row = static_cast<int16_t>(i % (lastRow + 1)), column = static_cast<int16_t>(i / (lastRow + 1));
        built = OldCell(old, H, oldDataOffset, entry, &v) && CellSet(fresh, &v, row, column) == noErr;
    }
    built = built && CellSanity(fresh) == noErr;
    Size freshSize = GetHandleSize(fresh);
    if (built) {
        SetHandleSize(block, freshSize);
        built = MemError() == noErr;
    }
    if (built)
        std::memcpy(*block, *fresh, static_cast<size_t>(freshSize));
    DisposeHandle(fresh);
    return built ? block : nullptr;
}

namespace {

// Whether the sparse copy of the block would hold just what it holds: the rectangle covers it, no space is
// free, and every record holds text, a number or a date. A full sheet then needs no copy.
bool AlreadySparse(Handle block, const Rect* rect)
{
    const CellBlockHeaderRec* h = Header(block);
    if (rect->top > 0 || rect->left > 0 || rect->bottom < h->lastRow || rect->right < h->lastColumn ||
        h->freeBytes != 0)
        return false;
    const int32_t cells = Cells(h);
    const char* data = DataArea(block);
    for (int32_t index = 0; index < cells; ++index) {
        const int32_t offset = Entry(block, index);
        if (offset != 0 && !(RecordFlags(data + offset) & (kCellText | kCellNumber | kCellDate)))
            return false;
    }
    return true;
}

}  // namespace

Handle SparsifyCells(Handle block, const Rect* rect)
{
    if (AlreadySparse(block, rect))
        return block;
    const CellBlockHeaderRec* h = Header(block);
    int32_t H = HeaderOffset(block);
    int16_t lastRow = h->lastRow, lastColumn = h->lastColumn;
    Handle fresh = NewHandle(H);
    if (!fresh)
        return block;
    std::memcpy(*fresh, *block, static_cast<size_t>(H));   // the holder's bytes go along
    if (CellSetSize(fresh, lastRow, lastColumn) != noErr) {
        DisposeHandle(fresh);
        return block;
    }
    int32_t bottom = rect->bottom < lastRow ? rect->bottom : lastRow;
    int32_t right = rect->right < lastColumn ? rect->right : lastColumn;
    for (int32_t c = rect->left < 0 ? 0 : rect->left; c <= right; ++c)
        for (int32_t r = rect->top < 0 ? 0 : rect->top; r <= bottom; ++r) {
            CellValueRec v;
            CellGet(block, &v, int16_t(r), int16_t(c));
            if (!(v.flags & (kCellText | kCellNumber | kCellDate)))
                continue;
            if (CellSet(fresh, &v, int16_t(r), int16_t(c)) != noErr) {
                DisposeHandle(fresh);
                return block;
            }
        }
    DisposeHandle(block);
    return fresh;
}
