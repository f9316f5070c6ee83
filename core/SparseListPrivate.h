// SparseListPrivate.h - block access and the size-change engine shared by the sparse-list sources.
#pragma once

#include "core/SparseList.h"


#include <cstring>

namespace sparse_list {

inline ListHeaderRec* Header(Handle list, int32_t position)
{
    return reinterpret_cast<ListHeaderRec*>(*list + position);
}

inline int32_t UsedEnd(const ListHeaderRec* h) { return h->size - h->spare; }

// BX slot i of the (sub-)list at position (slots may sit at 2-byte alignment).
inline int32_t Slot(Handle list, int32_t position, int32_t i)
{
    int32_t v;
    std::memcpy(&v, *list + position + 16 + 4 * i, 4);
    return v;
}
inline void SetSlot(Handle list, int32_t position, int32_t i, int32_t v)
{
    std::memcpy(*list + position + 16 + 4 * i, &v, 4);
}

inline BSEntryRec* Entries(Handle list, int32_t position)
{
    return reinterpret_cast<BSEntryRec*>(*list + position + 16);
}

// ID and offset (0: empty) of table entry i of the (sub-)list at position: a BX slot or a BS entry.
inline void TableEntry(Handle list, int32_t position, int32_t i, int32_t* id, int32_t* offset)
{
    const ListHeaderRec* h = Header(list, position);
    if (h->kind == kListKindBX) {
        *id = h->firstID + i;
        *offset = Slot(list, position, i);
    } else {
        *id = Entries(list, position)[i].id;
        *offset = Entries(list, position)[i].offset;
    }
}

// A live handle with a block: what every entry point needs before reading a header.
inline bool Usable(Handle list) { return IsValidHandleId(list) && *list != nullptr; }

inline int32_t RoundEven(int32_t size) { return size > 0x7FFFFFFE ? 0x7FFFFFFE : (size + 1) & ~1; }

// Records and returns the code for a kind byte that is neither BS nor BX.
OSErr KindFault(Handle list);

// Index of id in a BS table, or -1. `insertAt` gets the first entry with a greater ID.
int32_t BSFind(Handle list, int32_t position, int16_t id, int32_t* insertAt = nullptr);
// Table index of id (BX slot index or BS entry index) when the item exists, else -1.
int32_t FindIndex(Handle list, int32_t position, int16_t id);
// Offset of the item of id, or 0 (no ListError change).
int32_t FindOffset(Handle list, int32_t position, int16_t id);
// Size of the item at table index `index` (BX slot index or BS entry index).
int32_t ItemSizeAt(Handle list, int32_t position, int32_t index);

// Opens (amount > 0) or closes (amount < 0) bytes at `at` of the (sub-)list at position, growing it and
// its ancestors as needed. tableChange: the caller adjusts the table offsets itself.
OSErr SizeChange(Handle list, int32_t position, int32_t at, int32_t amount, bool tableChange);

// Removes empty slots at both ends of a BX table.
void TrimBX(Handle list, int32_t position);

// Grows the (sub-)list at position and its ancestors once, as SizeChange would, until `needed` more bytes
// fit its spare, so that the size changes of `needed` bytes in all that follow cannot fail. Fails as
// SizeChange does (locked, too big, no memory) with nothing changed.
OSErr GrowForChange(Handle list, int32_t position, int64_t needed);

}  // namespace sparse_list
