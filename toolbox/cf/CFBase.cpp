// CFBase.cpp - reference counting, type ids, equality, hashing and descriptions of any object.
#include "toolbox/cf/CFBase.h"

#include "toolbox/cf/CFRuntime.h"
#include "toolbox/cf/CFString.h"

#include <cstdio>

// Implements the calls that work on any object: each turns the untyped reference into a CFObject
// with AsObject, deals with null, and then uses the shared header fields or the type's virtual
// methods. CFRetain and CFRelease keep the atomic count and skip immortal objects, whose count
// never moves.
std::u16string CFObject::Description() const
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "<CFType %lu %p>", typeID, static_cast<const void*>(this));
    std::u16string out;
    for (const char* p = buf; *p; ++p)
        out.push_back(static_cast<char16_t>(*p));
    return out;
}

CFTypeRef CFRetain(CFTypeRef cf)
{
    const CFObject* o = AsObject(cf);
    // Relaxed order is enough here, since the caller already holds a reference that keeps the
    // object alive.
    if (o != nullptr && !o->immortal)
        const_cast<CFObject*>(o)->refCount.fetch_add(1, std::memory_order_relaxed);
    return cf;
}

void CFRelease(CFTypeRef cf)
{
    const CFObject* o = AsObject(cf);
    if (o == nullptr || o->immortal)
        return;
    // fetch_sub returns the count before the subtraction, so 1 means the last reference has just
    // gone. The acquire-release order makes writes by other threads before their own releases
    // visible to the destructor.
    if (const_cast<CFObject*>(o)->refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete o;
}

CFIndex CFGetRetainCount(CFTypeRef cf)
{
    const CFObject* o = AsObject(cf);
    if (o == nullptr)
        return 0;
    return o->immortal ? 0x7FFFFFFF : o->refCount.load(std::memory_order_relaxed);
}

CFTypeID CFGetTypeID(CFTypeRef cf)
{
    const CFObject* o = AsObject(cf);
    return o != nullptr ? o->typeID : kCFTypeIDNull;
}

Boolean CFEqual(CFTypeRef a, CFTypeRef b)
{
    if (a == b)
        return true;
    const CFObject* x = AsObject(a);
    const CFObject* y = AsObject(b);
    // Two nulls were already equal by identity. Matching type ids are what lets an Equal override
    // cast its argument to its own type.
    if (x == nullptr || y == nullptr || x->typeID != y->typeID)
        return false;
    return x->Equal(*y);
}

CFHashCode CFHash(CFTypeRef cf)
{
    const CFObject* o = AsObject(cf);
    return o != nullptr ? o->Hash() : 0;
}

CFStringRef CFCopyDescription(CFTypeRef cf)
{
    const CFObject* o = AsObject(cf);
    // Null still yields a string, which the caller releases like any other result.
    if (o == nullptr)
        return CFStringCreateWithCString(nullptr, "(null)", kCFStringEncodingASCII);
    const std::u16string text = o->Description();
    return CFStringCreateWithCharacters(nullptr, reinterpret_cast<const UniChar*>(text.data()),
                                        static_cast<CFIndex>(text.size()));
}

CFStringRef CFCopyTypeIDDescription(CFTypeID type)
{
    // An id not listed below, kCFTypeIDNull included, keeps this general name.
    const char* name = "CFType";
    switch (type) {
    case kCFTypeIDString: name = "CFString"; break;
    case kCFTypeIDArray: name = "CFArray"; break;
    case kCFTypeIDDictionary: name = "CFDictionary"; break;
    case kCFTypeIDNumber: name = "CFNumber"; break;
    case kCFTypeIDBoolean: name = "CFBoolean"; break;
    case kCFTypeIDData: name = "CFData"; break;
    case kCFTypeIDDate: name = "CFDate"; break;
    case kCFTypeIDURL: name = "CFURL"; break;
    case kCFTypeIDLocale: name = "CFLocale"; break;
    case kCFTypeIDBundle: name = "CFBundle"; break;
    case kCFTypeIDError: name = "CFError"; break;
    default: break;
    }
    return CFStringCreateWithCString(nullptr, name, kCFStringEncodingASCII);
}
