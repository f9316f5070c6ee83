// SparseList.cpp - creating, resizing and removing the items of sparse lists, and the size-change engine.
//
// Owns the growth of a (sub-)list and its ancestors, the BX and BS creation, clearing, deletion and
// insertion algorithms, and ListError.
//  (1) Every size change runs through SizeChange; its checks and allocations precede every byte move,
//      so a failed change leaves the list as it was.
//  (2) A change made of two size changes first grows the (sub-)list once by what both need (GrowForChange),
//      so neither can fail part-way. Growth is rounded to the blocking above the used end, so one growth
//      by the sum lands on the sizes and spare bytes that the two growths in turn would: the bytes are the
//      same, and the change copies nothing aside however long the list is.
//  (3) A (sub-)list is nested exactly when its position is not 0. Its ancestors are found by walking the
//      sub-list items from the top down to the one that holds it, so a list copied out of another (which
//      keeps its heritage record) grows as a list of its own, and a sub-list stored by SetListItemHandle
//      grows correctly whatever its heritage record says.
//  (4) Spare bytes made by this code are zero, so stored lists carry no stale bytes.
#include "core/SparseList.h"

#include "core/SparseListPrivate.h"

#include <cassert>
#include <cstring>

OSErr ListError = 0;

namespace sparse_list {

OSErr KindFault(Handle list)
{
    OSErr code = ListSanity(list, 0, 1);
    ListError = code ? code : OSErr(kListBadKind);
    return ListError;
}

namespace {

constexpr int kMaxWalk = 64;   // nesting walks stop here: a deeper chain is a damaged block

int32_t RoundUpTo(int32_t n, uint16_t blocking)
{
    int32_t b = blocking < 2 ? 2 : (blocking + 1) & ~1;
    return (n + b - 1) / b * b;
}

void AdjustOffsets(Handle list, int32_t position, int32_t at, int32_t amount)
{
    ListHeaderRec* h = Header(list, position);
    if (h->kind == kListKindBX) {
        for (int32_t i = 0; i < h->slotCount; ++i) {
            int32_t v = Slot(list, position, i);
            if (v != 0 && v >= at)
                SetSlot(list, position, i, v + amount);
        }
    } else {
        BSEntryRec* e = Entries(list, position);
        for (int32_t i = 0; i < h->slotCount; ++i)
            if (e[i].offset >= at)
                e[i].offset += amount;
    }
}

// Offset of the negative-ID item of the (sub-)list at c whose bytes contain relative offset rel, or 0.
int32_t ContainingSubList(Handle list, int32_t c, int32_t rel)
{
    ListHeaderRec* h = Header(list, c);
    for (int32_t i = 0; i < h->slotCount; ++i) {
        int32_t id, off;
        TableEntry(list, c, i, &id, &off);
        if (id >= 0)
            break;
        if (off != 0 && off <= rel && rel < off + ItemSizeAt(list, c, i))
            return off;
    }
    return 0;
}

// Position of the (sub-)list that holds the sub-list at child, or -1.
int32_t FindParent(Handle list, int32_t child)
{
    int32_t c = 0;
    for (int level = 0; level < kMaxWalk; ++level) {
        int32_t off = ContainingSubList(list, c, child - c);
        if (off == 0)
            return -1;
        if (c + off == child)
            return c;
        c += off;
    }
    return -1;
}

OSErr AppendToHandle(Handle list, int32_t grow)
{
    Size old = GetHandleSize(list);
    SetHandleSize(list, old + grow);
    if (MemError() != noErr)
        return kListNoMemory;
    std::memset(*list + old, 0, static_cast<size_t>(grow));
    return noErr;
}

// Opens n bytes right after the sub-list at child, inside its parent; they become the child's spare.
OSErr GrowParent(Handle list, int32_t child, int32_t n)
{
    int32_t c = FindParent(list, child);
    if (c < 0)
        return KindFault(list);
    ListHeaderRec* ph = Header(list, c);
    int32_t r = child + Header(list, child)->size - c;
    if (static_cast<int64_t>(ph->size) - ph->spare + n > kListMaxUsed - 1)
        return kListTooBig;
    if (ph->spare < n) {
        int32_t g = RoundUpTo(n, ph->blocking);
        OSErr err = c != 0 ? GrowParent(list, c, g) : AppendToHandle(list, g);
        if (err)
            return err;
        ph = Header(list, c);
        ph->size += g;
        ph->spare += g;
    }
    int32_t used = UsedEnd(ph);
    std::memmove(*list + c + r + n, *list + c + r, static_cast<size_t>(used - r));
    std::memset(*list + c + r, 0, static_cast<size_t>(n));
    ph->spare -= n;
    AdjustOffsets(list, c, r, n);
    return noErr;
}

// Grows the (sub-)list at position and its ancestors until needed bytes fit its spare; the caller has
// checked the lock and the size limit.
OSErr GrowSpare(Handle list, int32_t position, int64_t needed)
{
    ListHeaderRec* h = Header(list, position);
    if (h->spare >= needed)
        return noErr;
    int32_t grow = RoundUpTo(static_cast<int32_t>(needed - h->spare), h->blocking);
    OSErr err = position != 0 ? GrowParent(list, position, grow) : AppendToHandle(list, grow);
    if (err)
        return err;
    h = Header(list, position);
    h->size += grow;
    h->spare += grow;
    return noErr;
}

}  // namespace

OSErr SizeChange(Handle list, int32_t position, int32_t at, int32_t amount, bool tableChange)
{
    if (Header(list, 0)->flags & 1)
        return kListLocked;
    ListHeaderRec* h = Header(list, position);
    if (static_cast<int64_t>(h->size) + amount - h->spare >= kListMaxUsed)
        return kListTooBig;
    char* base = *list + position;
    // Bytes opened at the used end come after every item: no offset moves (an item appended to a list of
    // thousands looks at none of their offsets).
    const bool atEnd = amount > 0 && at >= UsedEnd(h);
    if (amount < 0) {
        int32_t used = UsedEnd(h);
        std::memmove(base + at, base + at - amount, static_cast<size_t>(used - (at - amount)));
        std::memset(base + used + amount, 0, static_cast<size_t>(-amount));
        h->spare -= amount;
    } else if (amount > 0) {
        if (OSErr err = GrowSpare(list, position, amount))
            return err;
        h = Header(list, position);
        base = *list + position;
        int32_t used = UsedEnd(h);
        std::memmove(base + at + amount, base + at, static_cast<size_t>(used - at));
        h->spare -= amount;
    }
    if (!tableChange && amount != 0 && !atEnd)
        AdjustOffsets(list, position, at, amount);
    return noErr;
}

void TrimBX(Handle list, int32_t position)
{
    ListHeaderRec* h = Header(list, position);
    int32_t n = h->slotCount;
    int32_t lead = 0;
    while (lead < n && Slot(list, position, lead) == 0)
        ++lead;
    if (lead > 0) {
        SizeChange(list, position, 16, -4 * lead, true);   // removal: cannot fail once the change began
        h = Header(list, position);
        h->firstID = static_cast<int16_t>(h->firstID + lead);
        h->slotCount = static_cast<uint16_t>(n - lead);
        n -= lead;
        for (int32_t i = 0; i < n; ++i)
            if (int32_t v = Slot(list, position, i))
                SetSlot(list, position, i, v - 4 * lead);
    }
    int32_t trail = 0;
    while (trail < n && Slot(list, position, n - 1 - trail) == 0)
        ++trail;
    if (trail > 0) {
        SizeChange(list, position, 16 + 4 * (n - trail), -4 * trail, true);
        h = Header(list, position);
        h->slotCount = static_cast<uint16_t>(n - trail);
        n -= trail;
        for (int32_t i = 0; i < n; ++i)
            if (int32_t v = Slot(list, position, i))
                SetSlot(list, position, i, v - 4 * trail);
    }
}

OSErr GrowForChange(Handle list, int32_t position, int64_t needed)
{
    if (Header(list, 0)->flags & 1)
        return kListLocked;
    ListHeaderRec* h = Header(list, position);
    if (static_cast<int64_t>(h->size) - h->spare + needed >= kListMaxUsed)
        return kListTooBig;
    return GrowSpare(list, position, needed);
}

}  // namespace sparse_list

using namespace sparse_list;

namespace {

int32_t Fail(OSErr code)
{
    ListError = code;
    return 0;
}

// Opens the slots that bring id into a BX table (steps of creation before the item bytes).
OSErr ExtendBXTable(Handle list, int32_t position, int16_t id)
{
    ListHeaderRec* h = Header(list, position);
    int32_t n = h->slotCount;
    int32_t at, k;
    if (id < h->firstID) {
        k = h->firstID - id;
        at = 16;
    } else {
        k = id - h->firstID - n + 1;
        at = 16 + 4 * n;
    }
    if (OSErr err = SizeChange(list, position, at, 4 * k, true))
        return err;
    h = Header(list, position);
    for (int32_t i = 0; i < n + k; ++i) {
        bool isNew = i * 4 + 16 >= at && i * 4 + 16 < at + 4 * k;
        int32_t v = isNew ? 0 : Slot(list, position, i);
        SetSlot(list, position, i, v ? v + 4 * k : 0);
    }
    if (id < h->firstID)
        h->firstID = id;
    h->slotCount = static_cast<uint16_t>(n + k);
    return noErr;
}

int32_t NewBXOffset(Handle list, int32_t position, int16_t id, int32_t size)
{
    ListHeaderRec* h = Header(list, position);
    int32_t n = h->slotCount;
    if (n == 0) {
        if (OSErr err = SizeChange(list, position, 16, size + 4, false))
            return Fail(err);
        h = Header(list, position);
        SetSlot(list, position, 0, 20);
        h->firstID = id;
        h->slotCount = 1;
        return 20;
    }
    bool extend = id < h->firstID || id >= h->firstID + n;
    int32_t extra = !extend ? 0 : 4 * (id < h->firstID ? h->firstID - id : id - h->firstID - n + 1);
    if (extend)
        if (OSErr err = GrowForChange(list, position, int64_t(extra) + size))
            return Fail(err);
    if (extend)
        if (OSErr err = ExtendBXTable(list, position, id))
            return Fail(err);
    h = Header(list, position);
    n = h->slotCount;
    int32_t s = id - h->firstID;
    int32_t at = UsedEnd(h);
    for (int32_t i = s + 1; i < n; ++i)
        if (int32_t v = Slot(list, position, i)) {
            at = v;
            break;
        }
    if (OSErr err = SizeChange(list, position, at, size, false)) {
        TrimBX(list, position);   // not reached after the growth above: the room is there
        return Fail(err);
    }
    SetSlot(list, position, s, at);
    return at;
}

int32_t NewBSOffset(Handle list, int32_t position, int16_t id, int32_t size)
{
    ListHeaderRec* h = Header(list, position);
    if (h->slotCount == 0) {
        if (OSErr err = SizeChange(list, position, 16, size + 6, true))
            return Fail(err);
        h = Header(list, position);
        Entries(list, position)[0] = {id, 22};
        h->firstID = id;
        h->slotCount = 1;
        return 22;
    }
    int32_t e;
    BSFind(list, position, id, &e);
    int32_t at = id < h->firstID ? Entries(list, position)[e].offset : UsedEnd(h);
    if (OSErr err = GrowForChange(list, position, int64_t(size) + 6))
        return Fail(err);
    if (OSErr err = SizeChange(list, position, at, size, false))
        return Fail(err);
    if (OSErr err = SizeChange(list, position, 16 + 6 * e, 6, true)) {
        SizeChange(list, position, at, -size, false);   // not reached after the growth above
        return Fail(err);
    }
    h = Header(list, position);
    BSEntryRec* entries = Entries(list, position);
    int32_t n = h->slotCount + 1;
    for (int32_t i = 0; i < n; ++i)   // entry e is written below
        entries[i].offset += 6;
    entries[e] = {id, at + 6};
    h->slotCount = static_cast<uint16_t>(n);
    if (id > h->firstID)
        h->firstID = id;
    return at + 6;
}

// Creation of any ID, sub-list IDs included (NewItemOffset and SetListItemHandle).
int32_t CreateItem(Handle list, int32_t position, int16_t id, int32_t size)
{
    size = RoundEven(size);
    if (size <= 0)
        return Fail(kListBadSize);
    if (FindOffset(list, position, id) != 0)
        return Fail(kListItemExists);
    switch (Header(list, position)->kind) {
    case kListKindBX: return NewBXOffset(list, position, id, size);
    case kListKindBS: return NewBSOffset(list, position, id, size);
    default: KindFault(list); return 0;
    }
}

OSErr ResizeItem(Handle list, int32_t position, int16_t id, int32_t size)
{
    size = RoundEven(size);
    if (size <= 0)
        return ListError = kListBadSize;
    ListHeaderRec* h = Header(list, position);
    if (h->kind != kListKindBX && h->kind != kListKindBS)
        return KindFault(list);
    int32_t index = -1;
    if (h->kind == kListKindBX) {
        if (id >= h->firstID && id < h->firstID + h->slotCount && Slot(list, position, id - h->firstID))
            index = id - h->firstID;
    } else {
        index = BSFind(list, position, id);
    }
    if (index < 0)
        return ListError = kListNoItem;
    int32_t off = h->kind == kListKindBX ? Slot(list, position, index) : Entries(list, position)[index].offset;
    int32_t current = ItemSizeAt(list, position, index);
    if (size == current)
        return noErr;
    int32_t at = size > current ? off + current : off + size;
    if (OSErr err = SizeChange(list, position, at, size - current, false))
        return ListError = err;
    return noErr;
}

void CopyIn(Handle list, int32_t position, int32_t offset, const void* data, int32_t length)
{
    char* p = *list + position + offset;
    std::memcpy(p, data, static_cast<size_t>(length));
    if (length & 1)
        p[length] = 0;   // the pad byte of an odd length
}

}  // namespace

Handle NewListHandle(int16_t kind)
{
    Handle list = NewHandleClear(sizeof(ListHeaderRec));
    if (!list)
        return nullptr;
    ListHeaderRec* h = Header(list, 0);
    h->size = sizeof(ListHeaderRec);
    h->kind = static_cast<uint8_t>(kind);
    h->blocking = 2;
    return list;
}

int32_t SetListBlockingFactor(Handle list, int32_t position, int32_t n)
{
    if (!Usable(list))
        return 0;
    int32_t b = n < 2 ? 2 : (n > 0xFFFE ? 0xFFFE : (n + 1) & ~1);
    Header(list, position)->blocking = static_cast<uint16_t>(b);
    return b;
}

OSErr SetListFlag(Handle, int32_t, int16_t) { return noErr; }

int32_t CompactList(Handle list, int32_t position, int16_t doIt)
{
    ListError = 0;
    if (!doIt || position != 0 || !Usable(list))
        return 0;
    ListHeaderRec* h = Header(list, 0);
    int32_t spare = h->spare;
    if (spare <= 0)
        return 0;
    h->size -= spare;
    h->spare = 0;
    SetHandleSize(list, h->size);
    return spare;
}

int32_t NewItemOffset(Handle list, int32_t position, int16_t id, int32_t size)
{
    if (!Usable(list))
        return Fail(kListBadHandle);
    return CreateItem(list, position, id, size);
}

OSErr SetItemSize(Handle list, int32_t position, int16_t id, int32_t size)
{
    if (!Usable(list))
        return ListError = kListBadHandle;
    if (id < 0)
        return ListError = kListBadID;
    return ResizeItem(list, position, id, size);
}

OSErr SetListItem(Handle list, int32_t position, int16_t id, const void* data, int32_t length)
{
    if (id < 0)
        return ListError = kListBadID;
    if (!Usable(list))
        return ListError = kListNoItem;
    if (length <= 0)
        return ListError = kListBadSize;
    int32_t offset = FindOffset(list, position, id);
    if (offset != 0) {
        if (OSErr err = ResizeItem(list, position, id, length))
            return err;
        offset = FindOffset(list, position, id);
    } else {
        offset = CreateItem(list, position, id, length);
        if (offset == 0)
            return ListError;
    }
    CopyIn(list, position, offset, data, length);
    return noErr;
}

OSErr SetListItemHandle(Handle list, int32_t position, int16_t id, Handle source)
{
    if (!Usable(list))
        return ListError = kListNoItem;
    if (!Usable(source))
        return ListError = kListBadHandle;
    int32_t length = GetHandleSize(source);
    int32_t offset = FindOffset(list, position, id);
    if (offset != 0) {
        if (OSErr err = SetItemSize(list, position, id, length))
            return err;
        offset = FindOffset(list, position, id);
    } else {
        offset = CreateItem(list, position, id, length);
        if (offset == 0)
            return ListError;
    }
    CopyIn(list, position, offset, *source, length);
    return noErr;
}

namespace {

// AppendListItems' one pass for a BX list whose IDs all lie above its last slot: the table grows to
// slotsAfter slots at once (the new slots empty but for the IDs given), the stored items move once past the
// new slots, and the items go in order at the used end: the layout SetListItem gives them one by one,
// without its walk of every slot per item.
OSErr AppendBXItems(Handle list, int32_t position, int32_t count, const int16_t* ids, const int32_t* lengths,
                    const void* data, int32_t slotsAfter, int64_t itemBytes)
{
    ListHeaderRec* h = Header(list, position);
    const int32_t stored = h->slotCount;
    const int64_t tableBytes = 4 * int64_t(slotsAfter - stored);
    if (itemBytes + tableBytes >= kListMaxUsed)
        return ListError = kListTooBig;
    const int32_t used = UsedEnd(h);
    const int32_t tableEnd = 16 + 4 * stored;
    if (OSErr err = SizeChange(list, position, used, int32_t(itemBytes + tableBytes), true))
        return ListError = err;
    h = Header(list, position);
    char* base = *list + position;
    std::memmove(base + tableEnd + tableBytes, base + tableEnd, static_cast<size_t>(used - tableEnd));
    if (stored == 0)
        h->firstID = ids[0];
    h->slotCount = static_cast<uint16_t>(slotsAfter);
    for (int32_t i = 0; i < stored; ++i)
        if (int32_t v = Slot(list, position, i))
            SetSlot(list, position, i, v + int32_t(tableBytes));
    for (int32_t i = stored; i < slotsAfter; ++i)
        SetSlot(list, position, i, 0);
    int32_t at = used + int32_t(tableBytes);
    const char* bytes = static_cast<const char*>(data);
    for (int32_t k = 0; k < count; ++k) {
        SetSlot(list, position, ids[k] - h->firstID, at);
        CopyIn(list, position, at, bytes, lengths[k]);
        at += RoundEven(lengths[k]);
        bytes += lengths[k];
    }
    return noErr;
}

}  // namespace

OSErr AppendListItems(Handle list, int32_t position, int32_t count, const int16_t* ids, const int32_t* lengths,
                      const void* data)
{
    if (!Usable(list))
        return ListError = kListNoItem;
    if (count <= 0)
        return noErr;
    ListHeaderRec* h = Header(list, position);
    // One pass needs IDs that ascend above every stored one (and a table that can hold them); anything else
    // is stored one item at a time, as SetListItem would.
    const bool bx = h->kind == kListKindBX;
    const int32_t lastStored = !h->slotCount ? -1 : bx ? h->firstID + h->slotCount - 1 : h->firstID;
    const int32_t firstSlotID = bx && h->slotCount ? h->firstID : ids[0];
    const int64_t slotsAfter = bx ? int64_t(ids[count - 1]) - firstSlotID + 1 : h->slotCount + int64_t(count);
    bool onePass = (bx || h->kind == kListKindBS) && slotsAfter <= UINT16_MAX;
    int64_t itemBytes = 0;
    for (int32_t k = 0, above = lastStored; k < count && onePass; above = ids[k++]) {
        if (ids[k] < 0)
            return ListError = kListBadID;
        if (lengths[k] <= 0)
            return ListError = kListBadSize;
        onePass = ids[k] > above;
        itemBytes += RoundEven(lengths[k]);
    }
    if (!onePass) {
        const char* bytes = static_cast<const char*>(data);
        for (int32_t k = 0; k < count; bytes += lengths[k++])
            if (OSErr err = SetListItem(list, position, ids[k], bytes, lengths[k]))
                return err;
        return noErr;
    }
    if (bx)
        return AppendBXItems(list, position, count, ids, lengths, data, int32_t(slotsAfter), itemBytes);
    const int64_t tableBytes = 6 * int64_t(count);
    if (itemBytes + tableBytes >= kListMaxUsed)
        return ListError = kListTooBig;
    const int32_t used = UsedEnd(h);
    const int32_t tableEnd = 16 + 6 * h->slotCount;
    // One size change at the used end (checked and allocated before any byte moves), then the stored items
    // move once past the new table entries.
    if (OSErr err = SizeChange(list, position, used, int32_t(itemBytes + tableBytes), true))
        return ListError = err;
    h = Header(list, position);
    char* base = *list + position;
    std::memmove(base + tableEnd + tableBytes, base + tableEnd, static_cast<size_t>(used - tableEnd));
    BSEntryRec* entries = Entries(list, position);
    const int32_t stored = h->slotCount;
    for (int32_t i = 0; i < stored; ++i)
        entries[i].offset += int32_t(tableBytes);
    int32_t at = used + int32_t(tableBytes);
    const char* bytes = static_cast<const char*>(data);
    for (int32_t k = 0; k < count; ++k) {
        entries[stored + k] = {ids[k], at};
        CopyIn(list, position, at, bytes, lengths[k]);
        at += RoundEven(lengths[k]);
        bytes += lengths[k];
    }
    h->slotCount = static_cast<uint16_t>(stored + count);
    h->firstID = ids[count - 1];
    return noErr;
}

OSErr InsertListItem(Handle list, int32_t position, int16_t id, const void* data, int32_t length)
{
    if (!Usable(list))
        return ListError = kListBadHandle;
    ListHeaderRec* h = Header(list, position);
    if (h->kind == kListKindBS)
        return ListError = kListNotForBS;
    if (h->kind != kListKindBX)
        return KindFault(list);
    int32_t size = RoundEven(length);
    if (size <= 0)
        return ListError = kListBadSize;
    int32_t s = id - h->firstID;
    int32_t b = (s >= 0 && s < h->slotCount) ? Slot(list, position, s) : 0;
    int32_t offset;
    if (b == 0) {
        offset = NewBXOffset(list, position, id, size);
        if (offset == 0)
            return ListError;
    } else {
        if (h->firstID + h->slotCount >= 32768)
            return ListError = kListBadID;   // renumbering would push the last ID past 32767
        if (OSErr err = GrowForChange(list, position, int64_t(size) + 4))
            return ListError = err;
        if (OSErr err = SizeChange(list, position, b, size, false))
            return ListError = err;
        if (OSErr err = SizeChange(list, position, 16 + 4 * s, 4, true)) {
            SizeChange(list, position, b, -size, false);   // not reached after the growth above
            return ListError = err;
        }
        h = Header(list, position);
        int32_t n = h->slotCount + 1;
        for (int32_t i = 0; i < n; ++i)
            if (int32_t v = Slot(list, position, i); i != s && v != 0)
                SetSlot(list, position, i, v + 4);
        SetSlot(list, position, s, b + 4);
        h->slotCount = static_cast<uint16_t>(n);
        offset = b + 4;
    }
    CopyIn(list, position, offset, data, length);
    return noErr;
}

OSErr ClearListItem(Handle list, int32_t position, int16_t id)
{
    if (!Usable(list))
        return ListError = kListBadHandle;
    ListHeaderRec* h = Header(list, position);
    if (h->kind == kListKindBX) {
        int32_t s = id - h->firstID;
        int32_t b = (s >= 0 && s < h->slotCount) ? Slot(list, position, s) : 0;
        if (b == 0)
            return ListError = kListNoItem;
        if (OSErr err = SizeChange(list, position, b, -ItemSizeAt(list, position, s), false))
            return ListError = err;
        SetSlot(list, position, s, 0);
        TrimBX(list, position);
        return noErr;
    }
    if (h->kind != kListKindBS)
        return KindFault(list);
    int32_t e = BSFind(list, position, id);
    if (e < 0)
        return ListError = kListNoItem;
    int32_t off = Entries(list, position)[e].offset;
    int32_t size = ItemSizeAt(list, position, e);
    if (h->slotCount == 1) {
        if (OSErr err = SizeChange(list, position, 16, -(6 + size), true))
            return ListError = err;
        h = Header(list, position);
        h->slotCount = 0;
        h->firstID = 0;
        return noErr;
    }
    if (OSErr err = SizeChange(list, position, off, -size, false))
        return ListError = err;
    SizeChange(list, position, 16 + 6 * e, -6, true);
    h = Header(list, position);
    if (id == h->firstID)
        h->firstID = Entries(list, position)[e - 1].id;
    h->slotCount = static_cast<uint16_t>(h->slotCount - 1);
    BSEntryRec* entries = Entries(list, position);
    for (int32_t i = 0; i < h->slotCount; ++i)
        entries[i].offset -= 6;
    return noErr;
}

OSErr DeleteListItem(Handle list, int32_t position, int16_t id)
{
    if (!Usable(list))
        return ListError = kListBadHandle;
    ListHeaderRec* h = Header(list, position);
    if (h->kind == kListKindBS)
        return ListError = kListNotForBS;
    if (h->kind != kListKindBX)
        return KindFault(list);
    if (id <= 0)
        return ListError = kListBadID;
    int32_t s = id - h->firstID;
    if (s < 0 || s >= h->slotCount)
        return ListError = kListNoItem;
    int32_t b = Slot(list, position, s);
    int32_t size = b ? ItemSizeAt(list, position, s) : 0;
    if (b != 0)
        if (OSErr err = SizeChange(list, position, b, -size, true))
            return ListError = err;
    if (OSErr err = SizeChange(list, position, 16 + 4 * s, -4, true))
        return ListError = err;
    h = Header(list, position);
    int32_t n = h->slotCount - 1;
    h->slotCount = static_cast<uint16_t>(n);
    for (int32_t i = 0; i < n; ++i)
        if (int32_t v = Slot(list, position, i))
            SetSlot(list, position, i, v - (i < s ? 4 : size + 4));
    TrimBX(list, position);
    return noErr;
}

int32_t NewListItem(Handle list, int32_t position, int16_t kind, int16_t id)
{
    if (!Usable(list))
        return Fail(kListBadHandle);
    if (id >= 0)
        return Fail(kListBadID);
    if (kind != kListKindBX && kind != kListKindBS) {
        KindFault(list);
        return 0;
    }
    int16_t heritage[kListMaxDepth + 1] = {1, id};
    if (position != 0) {
        int16_t parent[kListMaxDepth + 1] = {};
        int32_t index = FindIndex(list, position, 0);
        int32_t off = index >= 0 ? FindOffset(list, position, 0) : 0;
        int32_t size = index >= 0 ? ItemSizeAt(list, position, index) : 0;
        if (off == 0 || size < 2) {
            KindFault(list);
            return 0;
        }
        std::memcpy(parent, *list + position + off, static_cast<size_t>(size < 12 ? size : 12));
        if (parent[0] >= kListMaxDepth)
            return Fail(kListTooDeep);
        if (parent[0] < 1 || size < 2 + 2 * parent[0]) {
            KindFault(list);
            return 0;
        }
        std::memcpy(heritage, parent, static_cast<size_t>(2 + 2 * parent[0]));
        heritage[0] = static_cast<int16_t>(parent[0] + 1);
        heritage[parent[0] + 1] = id;
    }
    int32_t d = heritage[0];
    int32_t tableEnd = kind == kListKindBX ? 20 : 22;
    int32_t size = tableEnd + 2 + 2 * d;
    int32_t offset = CreateItem(list, position, id, size);
    if (offset == 0)
        return 0;
    char* p = *list + position + offset;
    ListHeaderRec h = {size, static_cast<uint8_t>(kind), 0, 2, 1, 0, 0};
    std::memcpy(p, &h, sizeof h);
    if (kind == kListKindBX) {
        int32_t slot = 20;
        std::memcpy(p + 16, &slot, 4);
    } else {
        BSEntryRec e = {0, 22};
        std::memcpy(p + 16, &e, 6);
    }
    std::memcpy(p + tableEnd, heritage, static_cast<size_t>(2 + 2 * d));
    return offset;
}
