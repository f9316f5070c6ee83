// CFData.h - byte buffers, immutable or mutable.
#pragma once

#include "toolbox/cf/CFBase.h"

using CFDataRef = const struct OpaqueCFData*;
using CFMutableDataRef = struct OpaqueCFData*;

// Declares byte buffers used through opaque pointers: the Create functions return a new object for
// the caller to release, and the others read or edit one.
CFTypeID CFDataGetTypeID();
// Copies the bytes. Null for a negative length, or for null bytes with a length above zero.
CFDataRef CFDataCreate(CFAllocatorRef alloc, const UInt8* bytes, CFIndex length);
CFDataRef CFDataCreateCopy(CFAllocatorRef alloc, CFDataRef data);
CFMutableDataRef CFDataCreateMutable(CFAllocatorRef alloc, CFIndex capacity);   // capacity 0: unbounded
CFMutableDataRef CFDataCreateMutableCopy(CFAllocatorRef alloc, CFIndex capacity, CFDataRef data);
CFIndex CFDataGetLength(CFDataRef data);
const UInt8* CFDataGetBytePtr(CFDataRef data);
UInt8* CFDataGetMutableBytePtr(CFMutableDataRef data);
// Copies nothing, and says nothing, when the range does not lie inside the data.
void CFDataGetBytes(CFDataRef data, CFRange range, UInt8* buffer);
// Editing (mutable data only). New bytes from SetLength/IncreaseLength are zero.
void CFDataSetLength(CFMutableDataRef data, CFIndex length);
// An amount of zero or less is ignored, so this cannot shorten the data.
void CFDataIncreaseLength(CFMutableDataRef data, CFIndex extraLength);
void CFDataAppendBytes(CFMutableDataRef data, const UInt8* bytes, CFIndex length);
void CFDataReplaceBytes(CFMutableDataRef data, CFRange range, const UInt8* newBytes, CFIndex newLength);
void CFDataDeleteBytes(CFMutableDataRef data, CFRange range);
