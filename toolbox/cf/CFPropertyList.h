// CFPropertyList.h - property lists (strings, numbers, booleans, data, dates, arrays, and dictionaries
// with string keys) read from and written to XML and binary form through libplist.
//
// Reading never trusts its input: any malformed, truncated or unsupported content gives null and an
// error, never a partial list. Nesting deeper than 512 levels is refused both ways. Dictionaries are
// written with their keys in sorted order, so equal lists give equal bytes.
#pragma once

#include "toolbox/cf/CFBase.h"
#include "toolbox/cf/CFData.h"
#include "toolbox/cf/CFError.h"

using CFPropertyListRef = CFTypeRef;

enum CFPropertyListFormat : CFIndex {
    kCFPropertyListOpenStepFormat = 1,      // not supported
    kCFPropertyListXMLFormat_v1_0 = 100,
    kCFPropertyListBinaryFormat_v1_0 = 200,
};

using CFPropertyListMutabilityOptions = CFOptionFlags;
enum : CFPropertyListMutabilityOptions {
    kCFPropertyListImmutable = 0,
    kCFPropertyListMutableContainers = 1,
    kCFPropertyListMutableContainersAndLeaves = 2,
};

// Reads XML or binary (told apart by content); format receives which. error (may be null) receives a
// new error the caller releases.
CFPropertyListRef CFPropertyListCreateWithData(CFAllocatorRef alloc, CFDataRef data, CFOptionFlags options,
                                               CFPropertyListFormat* format, CFErrorRef* error);
CFDataRef CFPropertyListCreateData(CFAllocatorRef alloc, CFPropertyListRef propertyList, CFPropertyListFormat format,
                                   CFOptionFlags options, CFErrorRef* error);
// Older forms: read either form, errorString receives a description on failure; write XML.
CFPropertyListRef CFPropertyListCreateFromXMLData(CFAllocatorRef alloc, CFDataRef xmlData, CFOptionFlags options,
                                                  CFStringRef* errorString);
CFDataRef CFPropertyListCreateXMLData(CFAllocatorRef alloc, CFPropertyListRef propertyList);
CFPropertyListRef CFPropertyListCreateDeepCopy(CFAllocatorRef alloc, CFPropertyListRef propertyList,
                                               CFOptionFlags options);
Boolean CFPropertyListIsValid(CFPropertyListRef propertyList, CFPropertyListFormat format);
