// SparseList.h - keyed items, and nested lists of them, inside one handle (BX and BS lists).
//
// A list names the (sub-)list it works on by a position: the byte offset from the start of the block to
// that (sub-)list's header (0 = the top list). Item offsets are relative to the (sub-)list that holds
// them, so a sub-list's position is its parent's position plus the sub-list item's offset. Any call that
// creates, grows or removes items may move the block: hold positions, offsets and IDs across calls, and
// use a pointer into the block (GetListItemPtr) at once.
//
// Header of every (sub-)list (all fields little-endian in memory; the file library converts them):
// OFFSET SIZE FIELD
//    0     4  size: bytes of this (sub-)list including header, table, items and spare; always even
//    4     1  kind: 1 = BS, 2 = BX
//    5     1  flags: bit 0 = locked (only the top list's byte is consulted)
//    6     2  blocking: growth step in bytes, even, at least 2
//    8     2  slot count: entries of the table that follows at offset 16
//   10     2  BX: ID of slot 0 (first ID); BS: highest ID present (0 when empty)
//   12     4  spare: unused bytes at the end of this (sub-)list
// BX table: slot count 4-byte offsets, slot i for ID first ID + i, 0 = no item; first and last occupied.
// BS table: slot count 6-byte entries {int16 ID, int32 offset}, IDs strictly ascending.
// Items follow the table, contiguous, at even offsets, in ascending ID order; an item's size is the
// distance to the next item (or to the used end = size - spare). Negative IDs are nested sub-lists;
// in a sub-list, ID 0 is the heritage record {int16 depth d, d int16 IDs: the path from the top}.
#pragma once

#include "core/ListErrors.h"
#include "toolbox/memory/Handles.h"

enum : int16_t {
    kListKindBS = 1,
    kListKindBX = 2,
};

constexpr int32_t kListMaxUsed = 0x8000000;   // used bytes of any (sub-)list stay below this
constexpr int16_t kListMaxDepth = 5;          // sub-lists nest at most five levels below the top

#pragma pack(push, 2)
struct ListHeaderRec {
    int32_t size;        // bytes of this (sub-)list, header to spare end; even
    uint8_t kind;        // kListKindBS or kListKindBX
    uint8_t flags;       // bit 0: locked
    uint16_t blocking;   // growth step in bytes
    uint16_t slotCount;  // table entries
    int16_t firstID;     // BX: ID of slot 0; BS: highest ID
    int32_t spare;       // unused bytes at the end
};
static_assert(sizeof(ListHeaderRec) == 16);

struct BSEntryRec {
    int16_t id;
    int32_t offset;      // bytes from this (sub-)list's header; unaligned in the block
};
static_assert(sizeof(BSEntryRec) == 6);
#pragma pack(pop)

// compare (user data, item): 0 when the item is the one sought, negative when the sought item lies
// below it, positive when above.
using ListCompareProc = int16_t (*)(void* userData, const void* item);

// ---- Creation and structure ----
Handle NewListHandle(int16_t kind);                                          // null when memory runs out
int32_t NewListItem(Handle list, int32_t position, int16_t kind, int16_t id);   // sub-list's offset, or 0
int32_t SetListBlockingFactor(Handle list, int32_t position, int32_t n);    // the value stored
OSErr SetListFlag(Handle list, int32_t position, int16_t flag);              // does nothing: 0
int32_t CompactList(Handle list, int32_t position, int16_t doIt);            // bytes released

// ---- Lookup and reading ----
int32_t GetItemOffset(Handle list, int32_t position, int16_t id);
int32_t GetItemSize(Handle list, int32_t position, int16_t id);
OSErr GetListItem(Handle list, int32_t position, int16_t id, void* buffer, int32_t length);
Handle GetListItemHandle(Handle list, int32_t position, int16_t id);         // caller owns the copy
Ptr GetListItemPtr(Handle list, int32_t position, int16_t id, int32_t minimumSize);
int16_t GetListType(Handle list, int32_t position, int16_t id);
uint16_t GetListCount(Handle list, int32_t position);
int16_t GetLastID(Handle list, int32_t position);

// ---- Writing ----
int32_t NewItemOffset(Handle list, int32_t position, int16_t id, int32_t size);
OSErr SetItemSize(Handle list, int32_t position, int16_t id, int32_t size);
OSErr SetListItem(Handle list, int32_t position, int16_t id, const void* data, int32_t length);
OSErr SetListItemHandle(Handle list, int32_t position, int16_t id, Handle source);
OSErr InsertListItem(Handle list, int32_t position, int16_t id, const void* data, int32_t length);
// Stores count items, as SetListItem would one after another: item k has ID ids[k] and lengths[k] bytes, the
// items lying back to back in data. In a BS list whose new IDs ascend above every stored one, the items go
// in with one size change and one move of the stored items, where storing each moves all before it; a
// failure there leaves the list as it was. A negative ID (2008) or a length of 0 or less (2005) among
// them stores nothing.
OSErr AppendListItems(Handle list, int32_t position, int32_t count, const int16_t* ids, const int32_t* lengths,
                      const void* data);

// ---- Removing ----
OSErr ClearListItem(Handle list, int32_t position, int16_t id);
OSErr DeleteListItem(Handle list, int32_t position, int16_t id);

// ---- Iteration and searching ----
int32_t GetNextOffset(Handle list, int32_t position, int16_t* id);
// n from 1: the n-th positive-ID entry of a BS list. n = 0 answers the highest ID with result 0, the
// one item that callers asking for "the item of this library list" mean.
int32_t GetNthOffset(Handle list, int32_t position, int16_t n, int16_t* id);
int16_t BSearchList(Handle list, int32_t position, ListCompareProc compare, void* userData);
OSErr SquashTerminalIDs(Handle list, int32_t position);
THandle<int16_t> MakeSparseList(Handle list, int32_t position);              // caller owns the map
THandle<int16_t> SquashSparseList(Handle list, int32_t position);

// ---- Checking ----
OSErr ListSanity(Handle list, int32_t position, int16_t recursive);
