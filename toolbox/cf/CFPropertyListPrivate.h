// CFPropertyListPrivate.h - internal: what the XML reader (CFPropertyList.cpp, through libplist) and the
// binary reader (CFBinaryPlist.cpp) share when they build objects.
#pragma once

#include "toolbox/cf/CFArray.h"
#include "toolbox/cf/CFDictionary.h"
#include "toolbox/cf/CFPropertyList.h"
#include "toolbox/cf/CFString.h"

#include <cstddef>
#include <cstdint>

// Deepest nesting read or written.
constexpr int kPropertyListMaxDepth = 512;

// Reads a "bplist00" list; null for anything malformed.
CFTypeRef ReadBinaryPropertyList(const uint8_t* data, size_t size, CFOptionFlags options);

// A built container as the options ask: the mutable one itself, or an immutable copy (the mutable one is
// released either way, ownership passes to the result).
inline CFTypeRef FinishContainer(CFMutableArrayRef array, CFOptionFlags options)
{
    if (options != kCFPropertyListImmutable)
        return array;
    CFArrayRef fixed = CFArrayCreateCopy(nullptr, array);
    CFRelease(array);
    return fixed;
}

inline CFTypeRef FinishContainer(CFMutableDictionaryRef dict, CFOptionFlags options)
{
    if (options != kCFPropertyListImmutable)
        return dict;
    CFDictionaryRef fixed = CFDictionaryCreateCopy(nullptr, dict);
    CFRelease(dict);
    return fixed;
}

// A string or data leaf as the options ask: itself, or a mutable copy under
// kCFPropertyListMutableContainersAndLeaves (ownership passes to the result; null stays null).
inline CFTypeRef FinishLeaf(CFStringRef s, CFOptionFlags options)
{
    if (s == nullptr || options != kCFPropertyListMutableContainersAndLeaves)
        return s;
    CFMutableStringRef m = CFStringCreateMutableCopy(nullptr, 0, s);
    CFRelease(s);
    return m;
}

inline CFTypeRef FinishLeaf(CFDataRef d, CFOptionFlags options)
{
    if (d == nullptr || options != kCFPropertyListMutableContainersAndLeaves)
        return d;
    CFMutableDataRef m = CFDataCreateMutableCopy(nullptr, 0, d);
    CFRelease(d);
    return m;
}
