// FillHandle.h - growable byte buffers (fill handles), the list-growth scratch buffer and
// length-prefixed string copies.
//
// A fill handle is a handle plus a record of how much of it is used, grown in fixed steps. Callers use it
// as an appendable array, a stack (EmptyHandleLifo), a queue (EmptyHandleFifo) or a sorted array
// (OrderedInsertInHandle), then take the handle trimmed to its data (EndFillHandle) or discard it
// (DestroyFillHandle). The data always lies between head and used; head <= used <= allocated.
#pragma once

#include "toolbox/memory/Handles.h"

#pragma pack(push, 2)
struct FillHandleRec {
    Handle handle;       // the buffer; null before InitFillHandle or after DestroyFillHandle
    int32_t used;        // bytes from the start of the handle to the end of the data
    int32_t allocated;   // the handle's size
    int32_t blocking;    // growth step in bytes; also the initial and the emptied size
    int32_t head;        // bytes at the front that are not data
    int32_t count;       // items added minus items taken
};
static_assert(sizeof(FillHandleRec) == 24);
#pragma pack(pop)

enum : OSErr {
    kFillNoMemory = 2000,   // the handle is missing or cannot be resized
    kFillTooFew = -1,       // fewer bytes held than asked for
};

// compare (handle, item, index): with an item, 0 when it equals element index, negative when it sorts
// before it, positive after it; with a null item, the byte offset of element index.
using FillCompareProc = int32_t (*)(Handle handle, const void* item, int32_t index);

Handle InitFillHandle(FillHandleRec* rec, int32_t blocking);
FillHandleRec* DestroyFillHandle(FillHandleRec* rec);
OSErr EmptyFillHandle(FillHandleRec* rec);
OSErr FillHandle(FillHandleRec* rec, const void* data, int32_t length);
OSErr FillFromHandle(FillHandleRec* rec, Handle source, int32_t sourceOffset, int32_t length);
OSErr FillHandleAtBottom(FillHandleRec* rec, const void* data, int32_t length);
OSErr InsertInHandle(FillHandleRec* rec, const void* data, int32_t length, int32_t offset);
OSErr OrderedInsertInHandle(FillHandleRec* rec, const void* item, int32_t length, FillCompareProc compare,
                            Boolean keepDuplicates);
OSErr EmptyHandleFifo(FillHandleRec* rec, void* out, int32_t length);
OSErr EmptyHandleLifo(FillHandleRec* rec, void* out, int32_t length);
int32_t GetFillHandleCount(const FillHandleRec* rec);
int32_t GetFillHandleOffset(const FillHandleRec* rec);
Handle GetFillHandleHandle(const FillHandleRec* rec);
Handle EndFillHandle(FillHandleRec* rec);   // the caller owns the result; null when the shrink fails

// The scratch buffer: allocated on first call (null when memory runs out), the same buffer until
// DoneWithJunkPtr. Calls are paired.
Ptr GetAJunkPtr(Size size);
void DoneWithJunkPtr();

StringPtr pStrcpy(StringPtr destination, ConstStringPtr source);
StringPtr pStrcat(StringPtr destination, ConstStringPtr source);   // result cut to 255 characters
