// SparseListRead.cpp - lookups, iteration, binary search and renumbering of sparse lists.
//
// Reading allocates nothing: a BX lookup indexes the table directly, a BS lookup is a binary search.
// Reading an absent item never fails hard: offsets and sizes 0, handles null, with 2003 in ListError.
#include "core/SparseList.h"

#include "core/SparseListPrivate.h"
#include "framework/Utilities.h"

#include <algorithm>
#include <cstring>

using namespace sparse_list;

namespace sparse_list {

int32_t BSFind(Handle list, int32_t position, int16_t id, int32_t* insertAt)
{
    const BSEntryRec* e = Entries(list, position);
    int32_t low = 0, high = Header(list, position)->slotCount - 1;
    while (low <= high) {
        int32_t middle = (low + high) / 2;
        int16_t m = e[middle].id;
        if (m == id) {
            if (insertAt)
                *insertAt = middle + 1;
            return middle;
        }
        if (id < m)
            high = middle - 1;
        else
            low = middle + 1;
    }
    if (insertAt)
        *insertAt = low;
    return -1;
}

int32_t FindIndex(Handle list, int32_t position, int16_t id)
{
    const ListHeaderRec* h = Header(list, position);
    if (h->kind == kListKindBX) {
        int32_t s = id - h->firstID;
        return (s >= 0 && s < h->slotCount && Slot(list, position, s) != 0) ? s : -1;
    }
    if (h->kind == kListKindBS)
        return BSFind(list, position, id);
    return -1;
}

// The offset of the item at a valid index.
static int32_t OffsetAt(Handle list, int32_t position, int32_t index)
{
    return Header(list, position)->kind == kListKindBX ? Slot(list, position, index)
                                                       : Entries(list, position)[index].offset;
}

int32_t FindOffset(Handle list, int32_t position, int16_t id)
{
    int32_t index = FindIndex(list, position, id);
    return index < 0 ? 0 : OffsetAt(list, position, index);
}

int32_t ItemSizeAt(Handle list, int32_t position, int32_t index)
{
    const ListHeaderRec* h = Header(list, position);
    if (h->kind == kListKindBX) {
        // The item ends where the next occupied slot's begins: the slots are read straight from the block
        // (a sparse table can hold hundreds of empty slots before the next item).
        const char* slots = *list + position + 16;
        int32_t off = 0;
        std::memcpy(&off, slots + 4 * index, 4);
        const int32_t n = h->slotCount;
        int32_t i = index + 1;
        if (i < n) {   // a dense table: the next slot is taken
            int32_t next = 0;
            std::memcpy(&next, slots + 4 * i, 4);
            if (next)
                return next - off;
        }
        // Long runs of empty slots 256, then 64 at a time, compared with zeros by the library's vector code.
        static constexpr char kEmpty[1024] = {};
        while (i + 256 <= n && std::memcmp(slots + 4 * i, kEmpty, 1024) == 0)
            i += 256;
        while (i + 64 <= n && std::memcmp(slots + 4 * i, kEmpty, 256) == 0)
            i += 64;
        for (; i + 4 <= n; i += 4) {   // four empty slots at a time
            uint64_t a = 0, b = 0;
            std::memcpy(&a, slots + 4 * i, 8);
            std::memcpy(&b, slots + 4 * i + 8, 8);
            if (a | b)
                break;
        }
        for (; i < n; ++i) {
            int32_t v = 0;
            std::memcpy(&v, slots + 4 * i, 4);
            if (v)
                return v - off;
        }
        return UsedEnd(h) - off;
    }
    const BSEntryRec* e = Entries(list, position);
    int32_t end = index + 1 < h->slotCount ? e[index + 1].offset : UsedEnd(h);
    return end - e[index].offset;
}

}  // namespace sparse_list

namespace {

// The checks every reader makes: a usable handle (2001 otherwise) and a known kind byte.
bool ReadyToRead(Handle list, int32_t position)
{
    if (!list || !IsValidHandleId(list)) {
        ListError = kListBadHandle;
        return false;
    }
    if (!*list)
        return false;   // an emptied block: answered without a code
    uint8_t kind = Header(list, position)->kind;
    if (kind != kListKindBX && kind != kListKindBS) {
        KindFault(list);
        return false;
    }
    return true;
}

int32_t OffsetOrFail(Handle list, int32_t position, int16_t id, int32_t* index)
{
    if (!ReadyToRead(list, position))
        return 0;
    *index = FindIndex(list, position, id);
    if (*index < 0) {
        ListError = kListNoItem;
        return 0;
    }
    return OffsetAt(list, position, *index);   // the index found: no second search
}

// The positive IDs in ascending order: calls visit (id, offset) for each.
template <typename Visit>
void ForEachPositive(Handle list, int32_t position, Visit visit)
{
    const ListHeaderRec* h = Header(list, position);
    if (h->kind == kListKindBX) {
        for (int32_t i = 0; i < h->slotCount; ++i) {
            int32_t id = h->firstID + i;
            if (int32_t v = Slot(list, position, i); id > 0 && v != 0)
                visit(static_cast<int16_t>(id), v);
        }
    } else {
        const BSEntryRec* e = Entries(list, position);
        for (int32_t i = 0; i < h->slotCount; ++i)
            if (e[i].id > 0)
                visit(e[i].id, e[i].offset);
    }
}

}  // namespace

int32_t GetItemOffset(Handle list, int32_t position, int16_t id)
{
    int32_t index;
    return OffsetOrFail(list, position, id, &index);
}

int32_t GetItemSize(Handle list, int32_t position, int16_t id)
{
    int32_t index;
    if (OffsetOrFail(list, position, id, &index) == 0)
        return 0;
    return ItemSizeAt(list, position, index);
}

OSErr GetListItem(Handle list, int32_t position, int16_t id, void* buffer, int32_t length)
{
    int32_t index;
    int32_t off = OffsetOrFail(list, position, id, &index);
    if (off == 0)
        return kListNoItem;
    // A damaged list (offsets out of order, or past the block) can give a negative size or one that runs
    // past the block: what is copied stays within both the item's bytes in the block and the buffer.
    const int64_t inBlock = int64_t(GetHandleSize(list)) - position - off;
    const int64_t size = std::clamp<int64_t>(ItemSizeAt(list, position, index), 0, std::max<int64_t>(inBlock, 0));
    const int32_t n = int32_t(std::min<int64_t>(std::max(length, 0), size));
    std::memcpy(buffer, *list + position + off, static_cast<size_t>(n));
    if (length > n)
        std::memset(static_cast<char*>(buffer) + n, 0, static_cast<size_t>(length - n));
    return noErr;
}

Handle GetListItemHandle(Handle list, int32_t position, int16_t id)
{
    int32_t index;
    int32_t off = OffsetOrFail(list, position, id, &index);
    if (off == 0)
        return nullptr;
    int32_t size = ItemSizeAt(list, position, index);
    if (size <= 0)
        return nullptr;
    Handle copy = NewHandle(size);
    if (!copy) {
        ListError = kListNoMemory;
        return nullptr;
    }
    std::memcpy(*copy, *list + position + off, static_cast<size_t>(size));
    return copy;
}

Ptr GetListItemPtr(Handle list, int32_t position, int16_t id, int32_t minimumSize)
{
    int32_t index;
    int32_t off = OffsetOrFail(list, position, id, &index);
    if (off == 0 || ItemSizeAt(list, position, index) < minimumSize)
        return nullptr;
    return *list + position + off;
}

int16_t GetListType(Handle list, int32_t position, int16_t id)
{
    if (!list || !IsValidHandleId(list) || !*list || id > 0)
        return 0;
    if (id == 0)
        return Header(list, position)->kind;
    int32_t off = FindOffset(list, position, id);
    return off ? Header(list, position + off)->kind : 0;
}

uint16_t GetListCount(Handle list, int32_t position)
{
    if (!list || !IsValidHandleId(list) || !*list)
        return 0;
    return Header(list, position)->slotCount;
}

int16_t GetLastID(Handle list, int32_t position)
{
    ListError = 0;
    if (!list || !IsValidHandleId(list) || !*list)
        return 0;
    const ListHeaderRec* h = Header(list, position);
    if (h->kind == kListKindBS)
        return h->firstID;
    int32_t last = h->firstID + h->slotCount - 1;
    return (h->slotCount == 0 || last < 0) ? 0 : static_cast<int16_t>(last);
}

int32_t GetNextOffset(Handle list, int32_t position, int16_t* id)
{
    if (!list)
        return 0;
    if (!ReadyToRead(list, position))
        return 0;
    const ListHeaderRec* h = Header(list, position);
    for (int pass = 0; pass < 2; ++pass) {
        int32_t found = -1, foundID = 0, off = 0;
        if (h->slotCount == 0) {
        } else if (h->kind == kListKindBX) {
            int32_t start = *id < h->firstID ? 0 : *id - h->firstID + 1;
            for (int32_t i = start; i < h->slotCount; ++i)
                if ((off = Slot(list, position, i)) != 0) {
                    found = i;
                    foundID = h->firstID + i;
                    break;
                }
        } else if (*id < h->firstID) {
            int32_t e;
            BSFind(list, position, *id, &e);   // first entry with a greater ID
            found = e;
            foundID = Entries(list, position)[e].id;
            off = Entries(list, position)[e].offset;
        }
        if (found < 0)
            break;
        *id = static_cast<int16_t>(foundID);
        if (foundID != 0)
            return off;
    }
    ListError = kListNoItem;
    return 0;
}

int32_t GetNthOffset(Handle list, int32_t position, int16_t n, int16_t* id)
{
    if (!ReadyToRead(list, position))
        return 0;
    const ListHeaderRec* h = Header(list, position);
    if (h->kind == kListKindBX) {
        ListError = kListNotForBX;
        return 0;
    }
    if (n == 0) {
        *id = h->firstID;
        return 0;
    }
    if (h->slotCount == 0 || h->firstID <= 0 || n < 0) {
        ListError = kListNoItem;
        return 0;
    }
    int32_t first;
    BSFind(list, position, 0, &first);
    int32_t e = first + n - 1;
    if (e >= h->slotCount) {
        ListError = kListNoItem;
        return 0;
    }
    *id = Entries(list, position)[e].id;
    return Entries(list, position)[e].offset;
}

int16_t BSearchList(Handle list, int32_t position, ListCompareProc compare, void* userData)
{
    if (!ReadyToRead(list, position))
        return 0;
    const ListHeaderRec* h = Header(list, position);
    if (h->kind == kListKindBS) {
        ListError = kListNotForBS;
        return 0;
    }
    int32_t first = h->firstID;
    int32_t low = first >= 1 ? 0 : 1 - first;
    int32_t high = h->slotCount - 1;
    if (low > high)
        return 0;
    while (low <= high) {
        int32_t middle = (low + high) / 2;
        int32_t off = Slot(list, position, middle);
        if (off == 0) {   // the positive range must be dense: a gap is answered, never passed on
            ListError = kListNoItem;
            return 0;
        }
        int16_t r = compare(userData, *list + position + off);
        if (r == 0)
            return static_cast<int16_t>(middle + first);
        if (r < 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return static_cast<int16_t>(-(low + first));
}

OSErr SquashTerminalIDs(Handle list, int32_t position)
{
    if (!ReadyToRead(list, position))
        return ListError;
    ListHeaderRec* h = Header(list, position);
    if (h->kind == kListKindBX)
        return ListError = kListNotForBX;
    BSEntryRec* e = Entries(list, position);
    int32_t n = h->slotCount, i = 0;
    while (i < n && e[i].id <= 0)
        ++i;
    for (int16_t number = 1; i < n; ++i, ++number)
        e[i].id = number;
    h->firstID = n > 0 ? e[n - 1].id : 0;   // the last entry's ID stays the highest ID
    return noErr;
}

THandle<int16_t> MakeSparseList(Handle list, int32_t position)
{
    int16_t last = GetLastID(list, position);
    if (last <= 0 || !ReadyToRead(list, position))
        return nullptr;
    THandle<int16_t> map(NewZeroHandle(last * 2));
    if (!map) {
        ListError = kListNoMemory;
        return nullptr;
    }
    int16_t rank = 0;
    ForEachPositive(list, position, [&](int16_t id, int32_t) { (*map)[id - 1] = ++rank; });
    return map;
}

THandle<int16_t> SquashSparseList(Handle list, int32_t position)
{
    THandle<int16_t> map = MakeSparseList(list, position);
    if (!map)
        return nullptr;
    if (SquashTerminalIDs(list, position) != noErr) {
        DeleteHandle(map);
        return nullptr;
    }
    return map;
}
