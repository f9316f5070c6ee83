// Handles.cpp - the master-pointer table, handle and pointer blocks, the heap limit and MemError.
//
// Owns gMasterTable, the free-slot queue, the pointer-block registry and the byte count under the limit.
//  (1) A live slot has live = 1 and the generation of the id that names it; a free slot has live = 0.
//  (2) `bytesInUse` is the sum of the sizes of live, non-empty handle blocks and live pointer blocks.
//  (3) A block's malloc allocation is at least its size, and at least 1 byte (a zero-size block is real,
//      so an empty but allocated handle keeps a non-null master pointer).
//  (4) A locked block never moves.
// Main thread only, as the platform's Memory Manager is. A big block's pages are given back on helper threads
// just before the block is freed (PageRelease.h); the helpers touch nothing else and are joined first.
//
// Moving handles (CORVANTINE_MOVING_HANDLES=1 in the environment, read once when the heap is first used):
// a block normally moves only when it grows past its malloc allocation, which is rare, so code that keeps
// `*h` or a pointer into the block across a growth works until a larger input comes along. In this mode
// every block that may move does: each growth of an unlocked handle (SetHandleSize, PtrToXHand, PtrAndHand,
// HandAndHand; a block of 64 KB or more moves when it outgrows its allocation, which then has room for half
// as much again, so that large inputs grown a little at a time stay linear), MoveHHi and HLockHi on an unlocked handle, ReallocateHandle, and CompactMem (every unlocked
// block). The old block is filled with kStaleByte (0xDD: as a pointer it is non-canonical, as a handle id it
// names no slot, as a count it is huge), then kept in a quarantine so that stale reads see the fill rather
// than a reused block; when it leaves the quarantine (and at exit) the fill is checked, and a block written
// through a stale pointer aborts the process, naming the block. Under AddressSanitizer the old block is
// freed at once instead, so the sanitizer reports the stale access where it happens.
#include "toolbox/memory/Handles.h"

#include "toolbox/memory/PageRelease.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <unordered_map>

#if defined(__SANITIZE_ADDRESS__)
#define CORVANTINE_HEAP_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVANTINE_HEAP_ASAN 1
#endif
#endif

namespace toolbox_memory {

MasterSlot gMasterTable[kSlotCount];
OSErr gMemError = noErr;   // constant-initialised: set by every handle call, before and after main

void StaleHandleDereferenced(uint32_t id)
{
    const MasterSlot& slot = gMasterTable[id & kIndexMask];
    fprintf(stderr, "handle 0x%08x dereferenced after it was disposed: slot %u is %s, generation %u\n", id,
            id & kIndexMask, slot.live ? "live" : "free", slot.generation);
    abort();
}

}  // namespace toolbox_memory

using namespace toolbox_memory;

namespace {

constexpr uint32_t kGenerationMask = 0x3FF;

constexpr unsigned char kStaleByte = 0xDD;
constexpr size_t kQuarantineBytes = 32u << 20;   // moved blocks kept filled before they are freed
constexpr Size kMovesOnEveryGrowth = 64 << 10;   // smaller blocks move on every growth; larger when outgrown

bool ReadMovingHandlesSwitch()
{
    const char* value = getenv("CORVANTINE_MOVING_HANDLES");
    return value && strcmp(value, "1") == 0;
}

struct StaleBlock {
    char* block;
    size_t bytes;   // the whole malloc allocation, all filled with kStaleByte
};

struct HeapState {
    bool movingHandles = ReadMovingHandlesSwitch();
    int64_t limit = 0;          // 0: none
    int64_t bytesInUse = 0;
    uint32_t nextFresh = 1;     // slots at or past this index were never issued
    int32_t liveHandles = 0;
    std::deque<uint32_t> freeSlots;   // oldest freed first
    std::unordered_map<const void*, Size> ptrBlocks;
    std::deque<StaleBlock> quarantine;   // moving handles only: oldest first
    size_t quarantineBytes = 0;
};

HeapState* NewHeap()
{
    HeapState* heap = new HeapState;
    if (heap->movingHandles) {
        // Every growth takes a new block and leaves the old one filled in quarantine, so a large block grown
        // a little at a time is allocated and freed again and again: from the heap's own arena rather than
        // as mappings of their own (each a system call and fresh pages to fault in) this costs copies only.
        mallopt(M_MMAP_THRESHOLD, 256 << 20);
        mallopt(M_TRIM_THRESHOLD, 512 << 20);
    }
    return heap;
}

HeapState& Heap()
{
    static HeapState* heap = NewHeap();   // never destroyed: handles may be disposed during exit
    return *heap;
}

inline OSErr SetErr(OSErr err)
{
    gMemError = err;
    return err;
}

bool Fits(int64_t extraBytes)
{
    const HeapState& heap = Heap();
    return heap.limit == 0 || extraBytes <= 0 || heap.bytesInUse + extraBytes <= heap.limit;
}

// The live slot of h, or null with MemError set.
inline MasterSlot* LiveSlot(Handle h)
{
    if (MasterSlot* slot = SlotOf(h.Id()))
        return slot;
    SetErr(h ? memWZErr : nilHandleErr);
    return nullptr;
}

char* AllocBlock(Size size, bool clear)
{
    size_t n = size > 0 ? static_cast<size_t>(size) : 1;
    return static_cast<char*>(clear ? calloc(1, n) : malloc(n));
}

// Frees a block; a big one first gives its pages back to the system on helper threads (PageRelease.h).
// Under the sanitizer its allocator keeps freed blocks itself, and the block goes to it as it is.
void FreeMemory(char* block)
{
#ifndef CORVANTINE_HEAP_ASAN
    if (block) {
        const size_t bytes = malloc_usable_size(block);
        if (bytes >= kReleaseInPiecesBytes)
            DropBlockPages(block, bytes);
    }
#endif
    free(block);
}

// Frees a quarantined block after checking that nothing wrote to it since it was left behind.
void ReleaseStale(const StaleBlock& stale)
{
    static unsigned char filled[4096];
    if (filled[0] != kStaleByte)
        memset(filled, kStaleByte, sizeof filled);
    for (size_t at = 0; at < stale.bytes; at += sizeof filled) {
        size_t n = stale.bytes - at < sizeof filled ? stale.bytes - at : sizeof filled;
        if (memcmp(stale.block + at, filled, n) == 0)
            continue;
        size_t i = at;
        while (static_cast<unsigned char>(stale.block[i]) == kStaleByte)
            ++i;
        fprintf(stderr, "moving handles: the block that was at %p (%zu bytes) was written at offset %zu "
                        "after its handle moved away\n", static_cast<void*>(stale.block), stale.bytes, i);
        abort();
    }
    FreeMemory(stale.block);
}

void CheckQuarantineAtExit()
{
    HeapState& heap = Heap();
    for (const StaleBlock& stale : heap.quarantine)
        ReleaseStale(stale);
    heap.quarantine.clear();
    heap.quarantineBytes = 0;
}

// A block its handle has left: filled with kStaleByte, then freed (sanitizer) or quarantined.
void LeaveBlock(char* block)
{
    size_t bytes = malloc_usable_size(block);
    memset(block, kStaleByte, bytes);
#ifdef CORVANTINE_HEAP_ASAN
    free(block);
#else
    HeapState& heap = Heap();
    static bool checkAtExit = atexit(CheckQuarantineAtExit) == 0;
    (void)checkAtExit;
    heap.quarantine.push_back({block, bytes});
    heap.quarantineBytes += bytes;
    while (heap.quarantineBytes > kQuarantineBytes && heap.quarantine.size() > 1) {
        ReleaseStale(heap.quarantine.front());
        heap.quarantineBytes -= heap.quarantine.front().bytes;
        heap.quarantine.pop_front();
    }
#endif
}

// Moving handles: gives a live, non-empty slot a new block of at least `wanted` bytes holding its contents.
// False (nothing changed) when malloc fails.
bool MoveBlock(MasterSlot* slot, size_t wanted)
{
    char* moved = static_cast<char*>(malloc(wanted));
    if (!moved)
        return false;
    memcpy(moved, slot->ptr, slot->size < wanted ? slot->size : wanted);
    LeaveBlock(slot->ptr);
    slot->ptr = moved;
    return true;
}

// Moving handles: the block of an unlocked, non-empty handle moves; others stay.
void MoveIfMovable(MasterSlot* slot)
{
    if (Heap().movingHandles && slot->ptr && !(slot->flags & kHandleLockedMask))
        MoveBlock(slot, slot->size > 0 ? slot->size : 1);
}

Handle IssueHandle(Size byteCount, bool clear)
{
    HeapState& heap = Heap();
    if (byteCount < 0) {
        SetErr(memFullErr);
        return nullptr;
    }
    if (!Fits(byteCount)) {
        SetErr(memFullErr);
        return nullptr;
    }
    uint32_t index;
    if (!heap.freeSlots.empty()) {
        index = heap.freeSlots.front();
    } else if (heap.nextFresh < kSlotCount) {
        index = heap.nextFresh;
    } else {
        SetErr(memFullErr);
        return nullptr;
    }
    char* block = AllocBlock(byteCount, clear);
    if (!block) {
        SetErr(memFullErr);
        return nullptr;
    }
    if (!heap.freeSlots.empty())
        heap.freeSlots.pop_front();
    else
        ++heap.nextFresh;
    MasterSlot& slot = gMasterTable[index];
    slot.ptr = block;
    slot.size = static_cast<uint32_t>(byteCount);
    slot.flags = 0;
    slot.live = 1;
    heap.bytesInUse += byteCount;
    ++heap.liveHandles;
    SetErr(noErr);
    return Handle::FromId(index | (static_cast<uint32_t>(slot.generation) << kIndexBits));
}

// Resizes the block of a live slot; the slot is unchanged on failure.
OSErr ResizeBlock(MasterSlot* slot, Size newSize)
{
    if (newSize < 0)
        return SetErr(memFullErr);
    if (!slot->ptr)
        return SetErr(nilHandleErr);
    int64_t growth = static_cast<int64_t>(newSize) - slot->size;
    if (!Fits(growth))
        return SetErr(memFullErr);
    size_t wanted = newSize > 0 ? static_cast<size_t>(newSize) : 1;
    if (growth > 0 && Heap().movingHandles && !(slot->flags & kHandleLockedMask) &&
        (slot->size < kMovesOnEveryGrowth || wanted > malloc_usable_size(slot->ptr))) {
        // A large block takes half as much again as room when it moves, as below, so that one grown a cell at
        // a time costs O(log n) moves rather than a copy, fill and check of the whole block each time.
        const size_t room = slot->size < kMovesOnEveryGrowth ? wanted : size_t(slot->size) + slot->size / 2;
        if (!MoveBlock(slot, room > wanted ? room : wanted) && !MoveBlock(slot, wanted))
            return SetErr(memFullErr);
    } else if (wanted > malloc_usable_size(slot->ptr)) {
        if (slot->flags & kHandleLockedMask)
            return SetErr(memFullErr);   // a locked block cannot move
        // Callers grow a handle a little at a time (a record, a 256-byte step), so an allocation that is
        // outgrown takes half as much again as room: n small growths then cost O(log n) reallocations
        // (each a copy or a remapping of the whole block) instead of one each. The spare room is only
        // allocation: the handle's size stays what was asked, and bytes past it are never read. A failed
        // spare allocation falls back to the exact size.
        size_t spare = slot->size + slot->size / 2;
        char* moved = spare > wanted ? static_cast<char*>(realloc(slot->ptr, spare)) : nullptr;
        if (!moved)
            moved = static_cast<char*>(realloc(slot->ptr, wanted));
        if (!moved)
            return SetErr(memFullErr);
        slot->ptr = moved;
    }
    slot->size = static_cast<uint32_t>(newSize);
    Heap().bytesInUse += growth;
    return SetErr(noErr);
}

void FreeBlock(MasterSlot* slot)
{
    if (slot->ptr) {
        Heap().bytesInUse -= slot->size;
        FreeMemory(slot->ptr);
    }
    slot->ptr = nullptr;
    slot->size = 0;
}

}  // namespace

Handle NewHandle(Size byteCount) { return IssueHandle(byteCount, false); }
Handle NewHandleClear(Size byteCount) { return IssueHandle(byteCount, true); }

void DisposeHandle(Handle h)
{
    MasterSlot* slot = LiveSlot(h);
    if (!slot)
        return;
    FreeBlock(slot);
    slot->live = 0;
    slot->flags = 0;
    slot->generation = static_cast<uint16_t>((slot->generation + 1) & kGenerationMask);
    HeapState& heap = Heap();
    heap.freeSlots.push_back(h.Id() & kIndexMask);
    --heap.liveHandles;
    SetErr(noErr);
}

Size GetHandleSizeSlow(Handle h)
{
    MasterSlot* slot = LiveSlot(h);
    if (!slot)
        return 0;
    SetErr(noErr);
    return slot->ptr ? static_cast<Size>(slot->size) : 0;
}

void SetHandleSize(Handle h, Size newSize)
{
    if (MasterSlot* slot = LiveSlot(h))
        ResizeBlock(slot, newSize);
}

void ReserveHandleSize(Handle h, Size byteCount)
{
    MasterSlot* slot = LiveSlot(h);
    if (!slot)
        return;
    if (!slot->ptr) {
        SetErr(nilHandleErr);
        return;
    }
    SetErr(noErr);
    if (byteCount <= 0 || (slot->flags & kHandleLockedMask) || Heap().movingHandles ||
        size_t(byteCount) <= malloc_usable_size(slot->ptr))
        return;
    char* moved = static_cast<char*>(realloc(slot->ptr, size_t(byteCount)));
    if (!moved) {
        SetErr(memFullErr);
        return;
    }
    slot->ptr = moved;
}

void HLock(Handle h)
{
    if (MasterSlot* slot = LiveSlot(h)) {
        slot->flags |= kHandleLockedMask;
        SetErr(noErr);
    }
}

void HUnlock(Handle h)
{
    if (MasterSlot* slot = LiveSlot(h)) {
        slot->flags &= static_cast<uint8_t>(~kHandleLockedMask);
        SetErr(noErr);
    }
}

SignedByte HGetState(Handle h)
{
    MasterSlot* slot = LiveSlot(h);
    if (!slot)
        return 0;
    SetErr(noErr);
    return static_cast<SignedByte>(slot->flags);
}

void HSetState(Handle h, SignedByte flags)
{
    if (MasterSlot* slot = LiveSlot(h)) {
        constexpr uint8_t kSettable = 0x80 | kHandlePurgeableMask | kHandleIsResourceMask;
        slot->flags = static_cast<uint8_t>(flags) & kSettable;
        SetErr(noErr);
    }
}

void HPurge(Handle h)
{
    if (MasterSlot* slot = LiveSlot(h)) {
        slot->flags |= kHandlePurgeableMask;
        SetErr(noErr);
    }
}

void HNoPurge(Handle h)
{
    if (MasterSlot* slot = LiveSlot(h)) {
        slot->flags &= static_cast<uint8_t>(~kHandlePurgeableMask);
        SetErr(noErr);
    }
}

// There is no fragmentation to avoid: a block stays where malloc put it until it grows (it moves here
// only with moving handles on).
void MoveHHi(Handle h)
{
    if (MasterSlot* slot = LiveSlot(h)) {
        MoveIfMovable(slot);
        SetErr(noErr);
    }
}

void HLockHi(Handle h)
{
    MoveHHi(h);
    HLock(h);
}

void EmptyHandle(Handle h)
{
    MasterSlot* slot = LiveSlot(h);
    if (!slot)
        return;
    if (slot->flags & kHandleLockedMask) {
        SetErr(memPurErr);
        return;
    }
    FreeBlock(slot);
    SetErr(noErr);
}

void ReallocateHandle(Handle h, Size byteCount)
{
    MasterSlot* slot = LiveSlot(h);
    if (!slot)
        return;
    if (slot->flags & kHandleLockedMask) {
        SetErr(memLockedErr);
        return;
    }
    if (byteCount < 0 || !Fits(byteCount - (slot->ptr ? static_cast<int64_t>(slot->size) : 0))) {
        SetErr(memFullErr);
        return;
    }
    char* block = AllocBlock(byteCount, false);
    if (!block) {
        SetErr(memFullErr);
        return;
    }
    if (slot->ptr && Heap().movingHandles) {
        Heap().bytesInUse -= slot->size;
        LeaveBlock(slot->ptr);
        slot->ptr = nullptr;
    }
    FreeBlock(slot);
    slot->ptr = block;
    slot->size = static_cast<uint32_t>(byteCount);
    Heap().bytesInUse += byteCount;
    SetErr(noErr);
}

OSErr HandToHand(Handle* theHndl)
{
    if (!theHndl)
        return SetErr(nilHandleErr);
    MasterSlot* slot = LiveSlot(*theHndl);
    if (!slot)
        return MemError();
    if (!slot->ptr)
        return SetErr(nilHandleErr);
    Size size = static_cast<Size>(slot->size);
    Handle copy = NewHandle(size);
    if (!copy)
        return MemError();
    memcpy(*copy, gMasterTable[theHndl->Id() & kIndexMask].ptr, static_cast<size_t>(size));
    *theHndl = copy;
    return SetErr(noErr);
}

OSErr PtrToHand(const void* srcPtr, Handle* dstHndl, Size size)
{
    if (!dstHndl)
        return SetErr(nilHandleErr);
    Handle h = NewHandle(size);
    if (!h)
        return MemError();
    if (size > 0)
        memcpy(*h, srcPtr, static_cast<size_t>(size));
    *dstHndl = h;
    return SetErr(noErr);
}

OSErr PtrToXHand(const void* srcPtr, Handle dstHndl, Size size)
{
    MasterSlot* slot = LiveSlot(dstHndl);
    if (!slot)
        return MemError();
    // srcPtr may lie inside dstHndl's own block: note its offset before the block can move.
    const char* base = slot->ptr;
    bool inside = base && srcPtr >= base && static_cast<const char*>(srcPtr) < base + slot->size;
    ptrdiff_t offset = inside ? static_cast<const char*>(srcPtr) - base : 0;
    if (ResizeBlock(slot, size) != noErr)
        return MemError();
    if (size > 0)
        memmove(slot->ptr, inside ? slot->ptr + offset : srcPtr, static_cast<size_t>(size));
    return noErr;
}

OSErr PtrAndHand(const void* ptr1, Handle hand2, Size size)
{
    MasterSlot* slot = LiveSlot(hand2);
    if (!slot)
        return MemError();
    if (size < 0)
        return SetErr(memFullErr);
    Size oldSize = static_cast<Size>(slot->size);
    if (static_cast<int64_t>(oldSize) + size > INT32_MAX)
        return SetErr(memFullErr);
    // ptr1 may lie inside hand2's own block: note its offset before the block can move.
    const char* base = slot->ptr;
    bool inside = base && ptr1 >= base && static_cast<const char*>(ptr1) < base + oldSize;
    ptrdiff_t offset = inside ? static_cast<const char*>(ptr1) - base : 0;
    if (ResizeBlock(slot, oldSize + size) != noErr)
        return MemError();
    const void* src = inside ? slot->ptr + offset : ptr1;
    if (size > 0)
        memmove(slot->ptr + oldSize, src, static_cast<size_t>(size));
    return noErr;
}

OSErr HandAndHand(Handle hand1, Handle hand2)
{
    MasterSlot* from = LiveSlot(hand1);
    if (!from)
        return MemError();
    if (!from->ptr)
        return SetErr(nilHandleErr);
    if (!LiveSlot(hand2))
        return MemError();
    return PtrAndHand(from->ptr, hand2, static_cast<Size>(from->size));
}

Handle RecoverHandle(const void* p)
{
    if (p) {
        const HeapState& heap = Heap();
        for (uint32_t i = 1; i < heap.nextFresh; ++i) {
            const MasterSlot& slot = gMasterTable[i];
            if (slot.live && slot.ptr == p) {
                SetErr(noErr);
                return Handle::FromId(i | (static_cast<uint32_t>(slot.generation) << kIndexBits));
            }
        }
    }
    SetErr(memWZErr);
    return nullptr;
}

OSErr MemError() { return gMemError; }

void SetHandleResourceFlag(Handle h, bool isResource)
{
    if (MasterSlot* slot = LiveSlot(h)) {
        if (isResource)
            slot->flags |= kHandleIsResourceMask;
        else
            slot->flags &= static_cast<uint8_t>(~kHandleIsResourceMask);
    }
}

Ptr NewPtr(Size byteCount)
{
    if (byteCount < 0 || !Fits(byteCount)) {
        SetErr(memFullErr);
        return nullptr;
    }
    char* block = AllocBlock(byteCount, false);
    if (!block) {
        SetErr(memFullErr);
        return nullptr;
    }
    Heap().ptrBlocks.emplace(block, byteCount);
    Heap().bytesInUse += byteCount;
    SetErr(noErr);
    return block;
}

Ptr NewPtrClear(Size byteCount)
{
    Ptr p = NewPtr(byteCount);
    if (p)
        memset(p, 0, static_cast<size_t>(byteCount));
    return p;
}

void DisposePtr(Ptr p)
{
    HeapState& heap = Heap();
    auto it = heap.ptrBlocks.find(p);
    if (it == heap.ptrBlocks.end()) {
        SetErr(memWZErr);   // not ours, or already disposed: freeing it would corrupt the heap
        return;
    }
    heap.bytesInUse -= it->second;
    heap.ptrBlocks.erase(it);
    FreeMemory(p);
    SetErr(noErr);
}

Size GetPtrSize(Ptr p)
{
    const HeapState& heap = Heap();
    auto it = heap.ptrBlocks.find(p);
    if (it == heap.ptrBlocks.end()) {
        SetErr(memWZErr);
        return 0;
    }
    SetErr(noErr);
    return it->second;
}

bool IsLivePtr(const void* p) { return Heap().ptrBlocks.count(p) != 0; }

void BlockMove(const void* srcPtr, void* destPtr, Size byteCount)
{
    if (byteCount > 0)
        memmove(destPtr, srcPtr, static_cast<size_t>(byteCount));
}

void BlockMoveData(const void* srcPtr, void* destPtr, Size byteCount) { BlockMove(srcPtr, destPtr, byteCount); }

Size MaxBlock()
{
    const HeapState& heap = Heap();
    if (heap.limit == 0)
        return INT32_MAX;
    int64_t room = heap.limit - heap.bytesInUse;
    return room <= 0 ? 0 : static_cast<Size>(room > INT32_MAX ? INT32_MAX : room);
}

int32_t FreeMem() { return MaxBlock(); }

// Compaction has nothing to gain over malloc; with moving handles on, it moves every unlocked block, as
// compacting a heap of relocatable blocks may.
Size CompactMem(Size /*cbNeeded*/)
{
    HeapState& heap = Heap();
    if (heap.movingHandles)
        for (uint32_t i = 1; i < heap.nextFresh; ++i)
            if (gMasterTable[i].live)
                MoveIfMovable(&gMasterTable[i]);
    SetErr(noErr);
    return MaxBlock();
}

void PurgeMem(Size cbNeeded)
{
    HeapState& heap = Heap();
    for (uint32_t i = 1; i < heap.nextFresh && MaxBlock() < cbNeeded; ++i) {
        MasterSlot& slot = gMasterTable[i];
        if (slot.live && slot.ptr && (slot.flags & kHandlePurgeableMask) && !(slot.flags & kHandleLockedMask))
            FreeBlock(&slot);
    }
    SetErr(MaxBlock() >= cbNeeded ? OSErr(noErr) : OSErr(memFullErr));
}

void SetHeapLimit(int64_t bytes) { Heap().limit = bytes < 0 ? 0 : bytes; }
int64_t GetHeapLimit() { return Heap().limit; }
int64_t HeapBytesInUse() { return Heap().bytesInUse; }
int32_t LiveHandleCount() { return Heap().liveHandles; }
bool MovingHandlesMode() { return Heap().movingHandles; }
