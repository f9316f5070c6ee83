// SparseListSanity.cpp - ListSanity: the checks run on every list read from a document or library.
//
// A list from outside is answered with the first fault found, never trusted: every offset is bounded
// before anything is read through it. Besides the faults of the code table, three are checked so that a
// list that passes can be read without overrun:
//  - a nested sub-list's size field must equal the size of the item that holds it (2071, as the top
//    list's size must fit its handle);
//  - a negative spare count is reported as 2072;
//  - an item of size 0 (an offset equal to the previous one, or to the used end) is a fault (2085/2093,
//    2086/2094): item sizes are at least 2, and resizing a zero-size item would move its own offset;
//  - 2081 and 2091 compare the used end (not only the size) with the table's end;
//  - a BS table is walked to its last entry, so entries past the highest ID give 2097.
// Nesting deeper than 64 levels (impossible in lists this code builds) is reported as 2013.
#include "core/SparseList.h"

#include "core/SparseListPrivate.h"

using namespace sparse_list;

namespace {

constexpr int kMaxCheckDepth = 64;

OSErr CheckList(Handle list, int32_t position, int32_t room, bool recursive, int depth);

OSErr CheckHeader(const ListHeaderRec* h, int32_t position, int32_t room)
{
    if (room < static_cast<int32_t>(sizeof(ListHeaderRec)) || (position == 0 ? h->size > room : h->size != room))
        return kSanitySizeBeyondBlock;
    if (h->spare >= h->size || h->spare < 0)
        return kSanitySpareNotBelowSize;
    if (h->size & 1)
        return kSanityOddSize;
    if (h->spare & 1)
        return kSanityOddSpare;
    if (h->kind != kListKindBX && h->kind != kListKindBS)
        return kSanityBadKind;
    return noErr;
}

OSErr CheckBX(Handle list, int32_t position)
{
    const ListHeaderRec* h = Header(list, position);
    int32_t n = h->slotCount;
    int32_t tableEnd = 16 + 4 * n;
    if (UsedEnd(h) < tableEnd)   // the used end, not only the size, must hold the table
        return kSanityBXTableTooBig;
    if (h->firstID + n > 32768)
        return kSanityBXIDRange;
    int32_t previous = 0;
    for (int32_t i = 0; i < n; ++i) {
        int32_t v = Slot(list, position, i);
        if (v < 0)
            return kSanityBXNegativeSlot;
        if (v == 0) {
            if (i == 0 || i == n - 1)
                return kSanityBXEndSlotEmpty;
            continue;
        }
        if (v <= previous)
            return kSanityBXSlotDescending;
        if (v >= UsedEnd(h))
            return kSanityBXSlotBeyondSize;
        if (v & 1)
            return kSanityBXOddSlot;
        if (v < tableEnd)
            return kSanityBXSlotInTable;
        previous = v;
    }
    return noErr;
}

OSErr CheckBS(Handle list, int32_t position)
{
    const ListHeaderRec* h = Header(list, position);
    int32_t n = h->slotCount;
    int32_t tableEnd = 16 + 6 * n;
    if (UsedEnd(h) < tableEnd)
        return kSanityBSTableTooBig;
    if (n == 0)
        return noErr;
    const BSEntryRec* e = Entries(list, position);
    int32_t previousOffset = 0, previousID = -32768;
    bool reachedHighest = false;
    for (int32_t i = 0; i < n; ++i) {
        if (e[i].offset <= 0)
            return kSanityBSHighestMissing;
        if (e[i].offset <= previousOffset)
            return kSanityBSOffsetDescending;
        if (e[i].offset >= UsedEnd(h))
            return kSanityBSOffsetBeyondSize;
        if (e[i].offset & 1)
            return kSanityBSOddOffset;
        if (e[i].id <= previousID)
            return kSanityBSIDNotAscending;
        if (e[i].id > h->firstID)
            return kSanityBSIDAboveHighest;
        if (e[i].offset < tableEnd)
            return kSanityBSOffsetInTable;
        previousOffset = e[i].offset;
        previousID = e[i].id;
        reachedHighest = e[i].id == h->firstID;
    }
    return reachedHighest ? OSErr(noErr) : OSErr(kSanityBSHighestMissing);
}

OSErr CheckSubLists(Handle list, int32_t position, int depth)
{
    const ListHeaderRec* h = Header(list, position);
    for (int32_t i = 0; i < h->slotCount; ++i) {
        int32_t id, off;
        TableEntry(list, position, i, &id, &off);
        if (id >= 0)
            break;
        if (off == 0)
            continue;
        if (OSErr err = CheckList(list, position + off, ItemSizeAt(list, position, i), true, depth + 1))
            return err;
        h = Header(list, position);
    }
    return noErr;
}

OSErr CheckList(Handle list, int32_t position, int32_t room, bool recursive, int depth)
{
    if (depth > kMaxCheckDepth)
        return kListBadKind;
    if (room < static_cast<int32_t>(sizeof(ListHeaderRec)))
        return kSanitySizeBeyondBlock;
    const ListHeaderRec* h = Header(list, position);
    if (OSErr err = CheckHeader(h, position, room))
        return err;
    OSErr err = h->kind == kListKindBX ? CheckBX(list, position) : CheckBS(list, position);
    if (err || !recursive)
        return err;
    return CheckSubLists(list, position, depth);
}

}  // namespace

OSErr ListSanity(Handle list, int32_t position, int16_t recursive)
{
    if (!list || !IsValidHandleId(list) || !*list)
        return kListBadHandle;
    Size handleSize = GetHandleSize(list);
    if (position < 0 || position > handleSize - static_cast<int32_t>(sizeof(ListHeaderRec)))
        return kSanitySizeBeyondBlock;
    // A nested (sub-)list is bounded by the rest of the block; its exact extent is checked from its parent.
    int32_t room = handleSize - position;
    if (position != 0) {
        const ListHeaderRec* h = Header(list, position);
        if (h->size > room || h->size < 16)
            return kSanitySizeBeyondBlock;
        room = h->size;
    }
    return CheckList(list, position, room, recursive != 0, 0);
}
