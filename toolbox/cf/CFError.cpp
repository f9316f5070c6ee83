// CFError.cpp - error objects.
#include "toolbox/cf/CFError.h"

#include "toolbox/cf/CFRuntime.h"
#include "toolbox/cf/CFString.h"

// Wraps a domain, a code and a description in one object that holds references to both strings
// from creation until its destructor releases them.
const CFStringRef kCFErrorDomainCocoa = CFSTR("NSCocoaErrorDomain");
const CFStringRef kCFErrorDomainPOSIX = CFSTR("NSPOSIXErrorDomain");

struct OpaqueCFError : CFObject {
    OpaqueCFError() : CFObject(kCFTypeIDError) {}
    ~OpaqueCFError() override
    {
        CFRelease(domain);
        CFRelease(description);
    }
    // The error describes itself by its description text alone, without domain or code.
    std::u16string Description() const override { return CFStringToUTF16(description); }
    CFStringRef domain = nullptr;
    CFIndex code = 0;
    CFStringRef description = nullptr;
};

CFTypeID CFErrorGetTypeID() { return kCFTypeIDError; }

CFErrorRef CFErrorCreateWithDescription(CFStringRef domain, CFIndex code, CFStringRef description)
{
    auto* e = new OpaqueCFError;
    // The error takes its own references, so the caller still owns, and must release, the strings
    // it passed.
    e->domain = static_cast<CFStringRef>(CFRetain(domain));
    e->code = code;
    e->description = static_cast<CFStringRef>(CFRetain(description));
    return e;
}

CFStringRef CFErrorGetDomain(CFErrorRef error)
{
    const OpaqueCFError* e = CFCast<OpaqueCFError>(error, kCFTypeIDError);
    // Borrowed from the error: a caller that needs the domain longer must retain it.
    return e != nullptr ? e->domain : nullptr;
}

CFIndex CFErrorGetCode(CFErrorRef error)
{
    const OpaqueCFError* e = CFCast<OpaqueCFError>(error, kCFTypeIDError);
    return e != nullptr ? e->code : 0;
}

CFStringRef CFErrorCopyDescription(CFErrorRef error)
{
    const OpaqueCFError* e = CFCast<OpaqueCFError>(error, kCFTypeIDError);
    if (e == nullptr || e->description == nullptr)
        return nullptr;
    // Retained for the caller, unlike the domain, so the caller must release it.
    return static_cast<CFStringRef>(CFRetain(e->description));
}
