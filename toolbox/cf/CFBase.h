// CFBase.h - reference-counted objects: CFTypeRef, CFRetain/CFRelease, type ids, equality, hashing,
// ranges and the comparison result, shaped like the platform's C calls.
//
// Every object starts with a count of 1 (the Create/Copy rule: the caller owns what a call whose name
// holds Create or Copy returns, and releases it). Get calls return objects the caller does not own.
// Counting is atomic; mutating one object from several threads at once is not supported.
// Allocators are accepted for shape and ignored: kCFAllocatorDefault is null.
#pragma once

#include "toolbox/Types.h"

#include <cstdint>

using CFTypeRef = const void*;
using CFIndex = long;
using CFOptionFlags = unsigned long;
using CFHashCode = unsigned long;
using CFTypeID = unsigned long;
using CFAllocatorRef = const struct OpaqueCFAllocator*;

constexpr CFAllocatorRef kCFAllocatorDefault = nullptr;
constexpr CFAllocatorRef kCFAllocatorSystemDefault = nullptr;
constexpr CFIndex kCFNotFound = -1;

struct CFRange {
    CFIndex location;
    CFIndex length;
};

inline CFRange CFRangeMake(CFIndex location, CFIndex length) { return CFRange{location, length}; }

enum CFComparisonResult : CFIndex {
    kCFCompareLessThan = -1,
    kCFCompareEqualTo = 0,
    kCFCompareGreaterThan = 1,
};

using CFComparatorFunction = CFComparisonResult (*)(const void* a, const void* b, void* context);

using CFStringRef = const struct OpaqueCFString*;
using CFMutableStringRef = struct OpaqueCFString*;

// Type ids, fixed so that they can be compared and logged.
enum : CFTypeID {
    kCFTypeIDNull = 0,
    kCFTypeIDString = 7,
    kCFTypeIDArray = 19,
    kCFTypeIDDictionary = 18,
    kCFTypeIDNumber = 22,
    kCFTypeIDBoolean = 21,
    kCFTypeIDData = 20,
    kCFTypeIDDate = 42,
    kCFTypeIDURL = 29,
    kCFTypeIDLocale = 43,
    kCFTypeIDBundle = 31,
    kCFTypeIDError = 44,
};

CFTypeRef CFRetain(CFTypeRef cf);   // null is a programming error on the platform; here it is ignored
void CFRelease(CFTypeRef cf);       // likewise
CFIndex CFGetRetainCount(CFTypeRef cf);
CFTypeID CFGetTypeID(CFTypeRef cf);
Boolean CFEqual(CFTypeRef a, CFTypeRef b);
CFHashCode CFHash(CFTypeRef cf);
CFStringRef CFCopyDescription(CFTypeRef cf);   // text of the object, for %@ and logs
CFStringRef CFCopyTypeIDDescription(CFTypeID type);
