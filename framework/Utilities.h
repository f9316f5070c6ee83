// Utilities.h - the general utilities every part of the application calls: zero-filled and validated
// memory blocks, and which edition is running.
//
// Blocks that may be null or stale are disposed of through DeleteHandle and DeletePtr, which first test
// that the block is live, so a double dispose or a dispose of a never-allocated field is harmless.
// Results are 16-bit booleans (Boolean) as the callers expect.
#pragma once

#include "toolbox/memory/Handles.h"
#include "toolbox/memory/Procedures.h"

// A procedure as stored in records: its id in the procedure registry, 0 for none.
using ProcPtr = ProcID;
using ProcHandle = THandle<ProcPtr>;

void vClearMem(void* p, int32_t length);        // zeroes `length` bytes, byte by byte
Handle NewZeroHandle(int32_t size);            // zero-filled relocatable handle, or null
Ptr NewZeroPtr(int32_t size);                  // zero-filled pointer block, or null
Handle CloneHandle(Handle h);                  // null for null; else a copy, or null when memory runs out

// True when four bytes at `address` can be read: the kernel copies them from our own address space, so
// an unmapped address is answered rather than faulted on.
Boolean IsSafeAddress(const void* address);

// Non-null, even, readable, and a block that NewPtr gave and DisposePtr has not freed.
Boolean IsValidPtr(const void* p);

// A live handle id whose master pointer is non-null, not all bits set, even and readable.
Boolean IsValidHdl(Handle h);

Boolean DeleteHandle(Handle h);   // disposes only a valid handle; returns IsValidHdl's answer
void DeletePtr(Ptr p);            // disposes only a valid pointer block
Boolean PtrGood(ProcPtr proc);    // non-null procedure
Boolean HandleGood(ProcHandle h); // a handle holding a non-null procedure
void CleanUpMemory();             // compacts the heap, asking for 8 MB

// True in the Japanese edition: the main bundle's localized "Language" string (default table, the key
// itself as default) is exactly "Japanese". Legacy resource strings are then Mac Japanese, not Mac Roman.
Boolean IsKanjiVersion();
