// CFStringPrivate.h - internal: the string object, shared by the CFString sources and the rest of cf.
#pragma once

#include "toolbox/cf/CFRuntime.h"
#include "toolbox/cf/CFString.h"

#include <string>

struct OpaqueCFString : CFObject {
    OpaqueCFString() : CFObject(kCFTypeIDString) {}
    bool Equal(const CFObject& other) const override
    {
        return chars == static_cast<const OpaqueCFString&>(other).chars;
    }
    CFHashCode Hash() const override { return std::hash<std::u16string>{}(chars); }
    std::u16string Description() const override { return chars; }

    std::u16string chars;
    bool isMutable = false;
    CFIndex maxLength = 0;   // mutable strings: 0 = unbounded
};

inline const OpaqueCFString* StringObject(CFStringRef s) { return CFCast<OpaqueCFString>(s, kCFTypeIDString); }

// The object of a mutable string, or null for null, immutable or non-string references.
inline OpaqueCFString* MutableStringObject(CFMutableStringRef s)
{
    OpaqueCFString* o = CFCastMutable<OpaqueCFString>(s, kCFTypeIDString);
    return (o != nullptr && o->isMutable) ? o : nullptr;
}

// A new immutable string holding text (count 1).
CFStringRef MakeCFString(std::u16string text);

// Formatting into a UTF-16 string (CFStringFormat.cpp).
std::u16string FormatCFString(std::u16string_view format, va_list args);
