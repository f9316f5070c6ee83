// FillHandle.cpp - fill-handle growth, queue and stack reads, ordered insertion, the scratch buffer.
//
// A failed resize leaves the data in place and returns 2000 with `allocated` unchanged (EmptyFillHandle
// reads the real size back). Reading more than is held returns -1 and changes nothing.
#include "core/FillHandle.h"

#include "framework/Utilities.h"

#include <cassert>
#include <cstring>

namespace {

// Manages a growable byte buffer in a relocatable handle that can serve as a list, a queue or a
// stack of items. Live bytes run from `head` to `used`, while `count` tracks items, whose lengths
// the caller must know. Appends write at `used` and FillHandleAtBottom writes just before `head`;
// queue reads advance `head` and stack reads lower `used`. InitFillHandle comes first, and
// EndFillHandle packs and trims the result. A shared scratch block and two Pascal string helpers
// complete the set.
Ptr stJunk = nullptr;

// The block may move when it grows, so callers dereference rec->handle again afterwards instead of
// keeping an older pointer.
bool Resize(FillHandleRec* rec, int32_t newSize)
{
    SetHandleSize(rec->handle, newSize);
    if (MemError() != noErr)
        return false;
    rec->allocated = newSize;
    return true;
}

// At least 1, so the growth loops advance and the rounding in FillHandle never divides by zero
// when blocking is 0 or less.
int32_t Step(const FillHandleRec* rec) { return rec->blocking > 0 ? rec->blocking : 1; }

// Moves the data to the start of the handle.
void Rebase(FillHandleRec* rec)
{
    // memmove, because the old and new ranges overlap when `head` is smaller than the live length.
    // Offsets from the start of the handle that were taken earlier are stale after this.
    std::memmove(*rec->handle, *rec->handle + rec->head, static_cast<size_t>(rec->used - rec->head));
    rec->used -= rec->head;
    rec->head = 0;
}

}  // namespace

Handle InitFillHandle(FillHandleRec* rec, int32_t blocking)
{
    rec->handle = NewHandle(blocking > 0 ? blocking : 0);
    rec->used = 0;
    rec->allocated = rec->handle ? blocking : 0;
    rec->blocking = blocking;
    rec->head = 0;
    rec->count = 0;
    return rec->handle;
}

FillHandleRec* DestroyFillHandle(FillHandleRec* rec)
{
    if (rec->handle)
        DeleteHandle(rec->handle);
    // The null handle makes later fills and reads return an error. The other fields keep their old
    // values, so InitFillHandle is needed before reuse.
    rec->handle = nullptr;
    rec->count = 0;
    return rec;
}

OSErr EmptyFillHandle(FillHandleRec* rec)
{
    if (!rec->handle)
        return kFillNoMemory;
    rec->used = rec->head = rec->count = 0;
    // Returns to one block from either side, since EndFillHandle or a queue read may have left the
    // handle smaller than that.
    if (rec->allocated != rec->blocking && !Resize(rec, rec->blocking)) {
        rec->allocated = GetHandleSize(rec->handle);
        return kFillNoMemory;
    }
    return noErr;
}

OSErr FillHandle(FillHandleRec* rec, const void* data, int32_t length)
{
    if (!rec->handle || length < 0)
        return kFillNoMemory;
    // Summed in 64 bits so that a total beyond INT32_MAX is refused below rather than wrapping
    // negative.
    int64_t need = int64_t(rec->used) + length;
    if (need > rec->allocated) {
        int64_t step = Step(rec);
        // Rounds up to a multiple of the step: with used 90, length 20 and blocking 50, need is
        // 110 and the new size 150.
        int64_t rounded = (need + step - 1) / step * step;
        if (rounded > INT32_MAX || !Resize(rec, static_cast<int32_t>(rounded)))
            return kFillNoMemory;
    }
    std::memcpy(*rec->handle + rec->used, data, static_cast<size_t>(length));
    rec->used += length;
    ++rec->count;
    return noErr;
}

OSErr FillFromHandle(FillHandleRec* rec, Handle source, int32_t sourceOffset, int32_t length)
{
    if (!rec->handle || !IsValidHdl(source) || length < 0 || sourceOffset < 0
        || int64_t(sourceOffset) + length > GetHandleSize(source))
        return kFillNoMemory;
    int64_t need = int64_t(rec->used) + length;
    int64_t grown = rec->allocated;
    // Adds whole steps to the present size rather than rounding to a multiple: from 70 allocated,
    // a need of 110 with blocking 50 gives 120.
    while (grown < need)
        grown += Step(rec);
    if (grown != rec->allocated && (grown > INT32_MAX || !Resize(rec, static_cast<int32_t>(grown))))
        return kFillNoMemory;
    // Both handles are dereferenced only after the resize, which may move memory.
    std::memcpy(*rec->handle + rec->used, *source + sourceOffset, static_cast<size_t>(length));
    rec->used += length;
    ++rec->count;
    return noErr;
}

OSErr FillHandleAtBottom(FillHandleRec* rec, const void* data, int32_t length)
{
    if (!rec->handle || length < 0)
        return kFillNoMemory;
    int32_t b = Step(rec);
    // Each pass adds a block and slides the data up by it, opening room in front. With blocking
    // 50, head 0, used 30 and length 60, two passes give head 100 and used 130; the item then
    // lands at 40, the new head.
    while (rec->head < length) {
        if (!Resize(rec, rec->allocated + b))
            return kFillNoMemory;
        char* base = *rec->handle;
        std::memmove(base + rec->head + b, base + rec->head, static_cast<size_t>(rec->used - rec->head));
        rec->used += b;
        rec->head += b;
    }
    std::memcpy(*rec->handle + rec->head - length, data, static_cast<size_t>(length));
    rec->head -= length;
    ++rec->count;
    return noErr;
}

OSErr InsertInHandle(FillHandleRec* rec, const void* data, int32_t length, int32_t offset)
{
    if (!rec->handle || length < 0)
        return kFillNoMemory;
    while (rec->allocated < rec->used + length) {
        // Space freed by queue reads is reclaimed before the handle is grown.
        if (rec->head <= 0) {
            if (!Resize(rec, rec->allocated + Step(rec)))
                return kFillNoMemory;
        } else {
            Rebase(rec);
        }
    }
    assert(offset >= 0 && offset <= rec->used && "insertion offset within the data");
    char* base = *rec->handle;
    std::memmove(base + offset + length, base + offset, static_cast<size_t>(rec->used - offset));
    std::memcpy(base + offset, data, static_cast<size_t>(length));
    rec->used += length;
    ++rec->count;
    return noErr;
}

OSErr OrderedInsertInHandle(FillHandleRec* rec, const void* item, int32_t length, FillCompareProc compare,
                            Boolean keepDuplicates)
{
    if (!rec->handle)
        return kFillNoMemory;
    // A binary search by item index, so the items must already be in the order `compare` defines;
    // a negative result means the new item sorts before the one at `middle`.
    int32_t low = 0, high = rec->count - 1;
    while (low <= high) {
        int32_t middle = (low + high) / 2;
        int32_t r = compare(rec->handle, item, middle);
        if (r == 0) {
            if (!keepDuplicates)
                return noErr;
            // A kept duplicate goes in before the equal item the search hit, which need not be the
            // first of several.
            low = middle;
            break;
        }
        if (r < 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    // With a null item, `compare` supplies the byte offset of item `low`, and must also do so for
    // low == count, the end. Inserting 25 into 10, 20, 30 ends with low 2, before 30.
    return InsertInHandle(rec, item, length, compare(rec->handle, nullptr, low));
}

OSErr EmptyHandleFifo(FillHandleRec* rec, void* out, int32_t length)
{
    if (!rec->handle)
        return kFillNoMemory;
    if (length < 0 || rec->used - rec->head < length)
        return kFillTooFew;
    std::memcpy(out, *rec->handle + rec->head, static_cast<size_t>(length));
    rec->head += length;
    --rec->count;
    // Waiting until more than a block has been read spares a move on every read. With blocking 50
    // and 20-byte items, the third read brings head to 60 and triggers it.
    if (rec->head > rec->blocking) {
        Rebase(rec);
        Resize(rec, rec->used);   // shrinking keeps the data even if it were refused
    }
    return noErr;
}

OSErr EmptyHandleLifo(FillHandleRec* rec, void* out, int32_t length)
{
    if (!rec->handle)
        return kFillNoMemory;
    if (length < 0 || rec->used - rec->head < length)
        return kFillTooFew;
    std::memcpy(out, *rec->handle + rec->used - length, static_cast<size_t>(length));
    rec->used -= length;
    --rec->count;
    while (rec->allocated - rec->used - rec->head > rec->blocking) {
        // Data that starts past 0 is moved down first, and a later pass trims the handle to
        // `used`.
        if (rec->head <= 0) {
            if (!Resize(rec, rec->used))
                return kFillNoMemory;
        } else {
            Rebase(rec);
        }
    }
    return noErr;
}

int32_t GetFillHandleCount(const FillHandleRec* rec) { return rec->handle ? rec->count : 0; }
// The number of live bytes, which equals the end position in the handle only while `head` is 0.
int32_t GetFillHandleOffset(const FillHandleRec* rec) { return rec->handle ? rec->used - rec->head : 0; }
Handle GetFillHandleHandle(const FillHandleRec* rec) { return rec->handle; }

Handle EndFillHandle(FillHandleRec* rec)
{
    if (!rec->handle)
        return nullptr;
    if (rec->head != 0)
        Rebase(rec);
    if (!Resize(rec, rec->used))
        return nullptr;
    // The record still refers to this handle, so DestroyFillHandle would delete it under a caller
    // who kept it.
    return rec->handle;
}

Ptr GetAJunkPtr(Size size)
{
    // The size counts only when no block exists. Later calls share the same block and its contents
    // until DoneWithJunkPtr, so the first request must cover the largest use.
    if (!stJunk)
        stJunk = NewPtr(size);
    return stJunk;
}

void DoneWithJunkPtr()
{
    if (stJunk)
        DisposePtr(stJunk);
    stJunk = nullptr;
}

StringPtr pStrcpy(StringPtr destination, ConstStringPtr source)
{
    // Copies the length byte too, so the destination needs source[0] + 1 bytes, at most 256.
    std::memmove(destination, source, static_cast<size_t>(source[0]) + 1);
    return destination;
}

StringPtr pStrcat(StringPtr destination, ConstStringPtr source)
{
    int32_t have = destination[0];
    int32_t add = source[0];
    // A Pascal string holds at most 255 characters: adding 10 to a string of 250 appends only the
    // first 5.
    if (have + add > 255)
        add = 255 - have;
    for (int32_t i = add; i >= 1; --i)   // last to first: safe when source follows destination
        destination[have + i] = source[i];
    destination[0] = static_cast<unsigned char>(have + add);
    return destination;
}
