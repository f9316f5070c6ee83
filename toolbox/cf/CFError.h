// CFError.h - error objects: a domain, a code and a description, as the property-list calls return them.
#pragma once

#include "toolbox/cf/CFBase.h"

using CFErrorRef = const struct OpaqueCFError*;

extern const CFStringRef kCFErrorDomainCocoa;
extern const CFStringRef kCFErrorDomainPOSIX;

enum : CFIndex {
    kCFPropertyListReadCorruptError = 3840,
    kCFPropertyListReadUnknownVersionError = 3841,
    kCFPropertyListReadStreamError = 3842,
    kCFPropertyListWriteStreamError = 3851,
};

CFTypeID CFErrorGetTypeID();
CFErrorRef CFErrorCreateWithDescription(CFStringRef domain, CFIndex code, CFStringRef description);   // toolbox helper
CFStringRef CFErrorGetDomain(CFErrorRef error);
CFIndex CFErrorGetCode(CFErrorRef error);
CFStringRef CFErrorCopyDescription(CFErrorRef error);
