// Handles.h - handles as 32-bit ids over the master-pointer table: NewHandle, SetHandleSize, HLock, MemError.
//
// A Handle is a 4-byte id naming a slot of one master-pointer table, so records that hold handles keep
// the sizes their stored layouts give them. `*h` is the slot's master pointer (a reference: it follows the
// block when the block moves), so `(**h).field` and `(*h)->field` read through the current block.
//
// The table is one static array that never moves: a reference to a master pointer stays good
// for the life of the handle. The block itself moves whenever it grows past its allocation and is not
// locked; a locked block that cannot grow in place fails with memFullErr and keeps its contents.
//
// Id layout: bits 0-21 slot index (slot 0 is never issued, so id 0 is the null handle), bits 22-31 a
// generation that changes each time the slot is freed. A disposed id therefore stops being valid at once,
// and freed slots are reused oldest first, so an id recurs only after its slot has been reissued 1,024
// times. `IsValidHandleId` is exact under that rule: an id that is not live in the table is not valid.
//
// Moving handles: with CORVANTINE_MOVING_HANDLES=1 in the environment at start-up, every block that may
// move does (each growth of an unlocked handle, a block of 64 KB or more when it outgrows its allocation;
// MoveHHi, HLockHi, ReallocateHandle, CompactMem), and the
// block it leaves is filled with 0xDD; a checking mode for code that keeps a pointer into a block across
// a call that may move it. Locked blocks never move.
//
// Heap limit: the bytes of live handle and pointer blocks are counted, and an optional limit (set by tests
// and by the start-up option --heap-limit) makes allocation fail with memFullErr as a full heap would.
// Every failing call changes nothing.
#pragma once

#include "toolbox/Types.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

enum : OSErr {
    memFullErr = -108,    // not enough room under the heap limit, or a locked block cannot grow in place
    nilHandleErr = -109,  // the handle is null, or its master pointer is null (purged or emptied)
    memWZErr = -111,      // the id names no live handle (disposed or never issued)
    memPurErr = -112,     // a locked block cannot be purged
    memLockedErr = -117,  // the block is locked
};

// HGetState bits (the platform's own values).
enum : SignedByte {
    kHandleIsResourceBit = 5,
    kHandlePurgeableBit = 6,
    kHandleLockedBit = 7,
    kHandleIsResourceMask = 0x20,
    kHandlePurgeableMask = 0x40,
    kHandleLockedMask = static_cast<SignedByte>(0x80),
};

namespace toolbox_memory {

// One master-pointer slot. `ptr` must stay the first field: the typed handles reinterpret its address.
struct MasterSlot {
    char* ptr;            // the block, or null when empty or purged
    uint32_t size;        // logical size in bytes
    uint16_t generation;  // the id's bits 22-31 while live
    uint8_t flags;        // HGetState bits
    uint8_t live;         // 1 while the slot belongs to an issued handle
};
static_assert(sizeof(MasterSlot) == 16);

constexpr uint32_t kIndexBits = 22;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr uint32_t kSlotCount = 1u << kIndexBits;

// The table: kSlotCount slots (64 MiB of address space in zero-filled static storage, so pages are only
// touched as slots are issued), at a fixed address from before any constructor runs, never moved.
extern MasterSlot gMasterTable[kSlotCount];

// MemError's value (Handles.cpp sets it; here so that the checks below can be inline).
extern OSErr gMemError;

// The live slot an id names, or null. Slot 0 is never issued, a slot never issued is still zero-filled (not
// live), and a freed or reissued slot's generation differs from a stale id's, so the slot's own fields
// settle it. Inline: handle checks run millions of times in a chart build.
inline MasterSlot* SlotOf(uint32_t id)
{
    const uint32_t index = id & kIndexMask;
    MasterSlot* slot = &gMasterTable[index];
    if (index == 0 || !slot->live || slot->generation != (id >> kIndexBits))
        return nullptr;
    return slot;
}

// Checked handles (the fuzz and sanitizer builds define CORVANTINE_CHECKED_HANDLES): `*h` on an id that is
// not live, one kept after its handle was disposed, stops the process here, naming the id and its slot,
// instead of reading or writing the master pointer of whatever handle now holds the slot.
[[noreturn]] void StaleHandleDereferenced(uint32_t id);

}  // namespace toolbox_memory

// A handle to a block holding a T. Exactly 4 bytes, trivially copyable, and 2-byte aligned: it sits in
// records packed to 2 bytes at offsets that need not be multiples of 4, and its member functions are
// called there, so its own alignment must not ask for more than the records give.
#pragma pack(push, 2)
template <typename T>
class THandle {
public:
    THandle() = default;
    THandle(std::nullptr_t) {}
    // Between handle types the conversion is explicit, as a C cast of one handle type to another.
    template <typename U>
    explicit THandle(THandle<U> other) : id_(other.Id()) {}

    static THandle FromId(uint32_t id) { THandle h; h.id_ = id; return h; }
    uint32_t Id() const { return id_; }

    // The master pointer: follows the block when it moves.
    T*& operator*() const
    {
        toolbox_memory::MasterSlot& slot = toolbox_memory::gMasterTable[id_ & toolbox_memory::kIndexMask];
#if defined(CORVANTINE_CHECKED_HANDLES)
        if (id_ != 0 && (!slot.live || slot.generation != (id_ >> toolbox_memory::kIndexBits)))
            toolbox_memory::StaleHandleDereferenced(id_);
#endif
        return reinterpret_cast<T*&>(slot.ptr);
    }
    explicit operator bool() const { return id_ != 0; }
    // Every handle converts to a plain Handle; a plain Handle becomes a typed one by an explicit cast.
    operator THandle<char>() const requires(!std::is_same_v<T, char>) { return THandle<char>::FromId(id_); }

    friend bool operator==(THandle a, THandle b) { return a.id_ == b.id_; }
    friend bool operator==(THandle a, std::nullptr_t) { return a.id_ == 0; }

private:
    uint32_t id_ = 0;
};
#pragma pack(pop)

using Handle = THandle<char>;
static_assert(sizeof(Handle) == 4 && alignof(Handle) == 2);

// ---- Handles -------------------------------------------------------------------------------------------

Handle NewHandle(Size byteCount);
Handle NewHandleClear(Size byteCount);
void DisposeHandle(Handle h);
Size GetHandleSizeSlow(Handle h);         // GetHandleSize's answer for an id that names no live handle
// 0 and MemError set for a bad handle.
inline Size GetHandleSize(Handle h)
{
    if (const toolbox_memory::MasterSlot* slot = toolbox_memory::SlotOf(h.Id())) {
        toolbox_memory::gMemError = noErr;
        return slot->ptr ? static_cast<Size>(slot->size) : 0;
    }
    return GetHandleSizeSlow(h);
}
void SetHandleSize(Handle h, Size newSize);  // may move the block; contents up to the smaller size kept
// Gives an unlocked block room to grow to byteCount bytes without moving again (it may move now); its size
// and contents stay as they are. For a handle about to grow a little at a time to a size known ahead. Does
// nothing for a locked block, a smaller count, or in the moving-handles mode (where growth moves anyway);
// MemError noErr, memFullErr when the room cannot be had (the block is then as it was), nilHandleErr.
void ReserveHandleSize(Handle h, Size byteCount);
void HLock(Handle h);
void HUnlock(Handle h);
SignedByte HGetState(Handle h);
void HSetState(Handle h, SignedByte flags);
void HPurge(Handle h);
void HNoPurge(Handle h);
void HLockHi(Handle h);
void MoveHHi(Handle h);
void EmptyHandle(Handle h);               // frees the block, keeps the handle with a null master pointer
void ReallocateHandle(Handle h, Size byteCount);  // a new block (contents undefined) for an emptied handle
OSErr HandToHand(Handle* theHndl);        // replaces *theHndl by a new copy
OSErr PtrToHand(const void* srcPtr, Handle* dstHndl, Size size);
OSErr PtrToXHand(const void* srcPtr, Handle dstHndl, Size size);
OSErr PtrAndHand(const void* ptr1, Handle hand2, Size size);  // appends
OSErr HandAndHand(Handle hand1, Handle hand2);                // appends hand1's contents to hand2
Handle RecoverHandle(const void* p);      // the handle whose block starts at p, or null
OSErr MemError();

// True when h names a live handle (exact: disposed and never-issued ids are not live). MemError is left as
// it was: a query, not an operation.
inline bool IsValidHandleId(Handle h) { return toolbox_memory::SlotOf(h.Id()) != nullptr; }
void SetHandleResourceFlag(Handle h, bool isResource);  // the Resource Manager marks its handles

// ---- Pointers ------------------------------------------------------------------------------------------

Ptr NewPtr(Size byteCount);
Ptr NewPtrClear(Size byteCount);
void DisposePtr(Ptr p);
Size GetPtrSize(Ptr p);
bool IsLivePtr(const void* p);            // p is a block NewPtr returned and DisposePtr has not freed

// ---- Moves and heap queries ----------------------------------------------------------------------------

void BlockMove(const void* srcPtr, void* destPtr, Size byteCount);  // overlapping ranges allowed
void BlockMoveData(const void* srcPtr, void* destPtr, Size byteCount);
Size CompactMem(Size cbNeeded);   // the largest block that could be allocated now
void PurgeMem(Size cbNeeded);     // empties purgeable, unlocked handles until cbNeeded fits (or none are left)
Size MaxBlock();
int32_t FreeMem();

// ---- Heap limit (tests and the start-up option) --------------------------------------------------------

// 0 removes the limit. Blocks already allocated stay; later allocations fail past the limit.
void SetHeapLimit(int64_t bytes);
int64_t GetHeapLimit();
int64_t HeapBytesInUse();   // live handle and pointer bytes
int32_t LiveHandleCount();
bool MovingHandlesMode();   // CORVANTINE_MOVING_HANDLES=1 was set at start-up
