// CFRuntime.h - internal: the object header every CF object derives from, and casts between the
// opaque references and the objects. Only toolbox/cf includes it.
//
// Every object type is a struct derived (singly, non-virtually) from CFObject, so a reference to it and
// its CFObject base have the same address; the opaque Ref types are pointers to those structs.
#pragma once

#include "toolbox/cf/CFBase.h"

#include <atomic>
#include <cstddef>
#include <string>

struct CFObject {
    explicit CFObject(CFTypeID type) : typeID(type) {}
    virtual ~CFObject() = default;
    CFObject(const CFObject&) = delete;
    CFObject& operator=(const CFObject&) = delete;

    virtual bool Equal(const CFObject& other) const { return this == &other; }
    virtual CFHashCode Hash() const { return reinterpret_cast<CFHashCode>(this); }
    virtual std::u16string Description() const;

    const CFTypeID typeID;
    std::atomic<long> refCount{1};
    bool immortal = false;   // constant strings and the two booleans: never freed
};

inline const CFObject* AsObject(CFTypeRef cf) { return static_cast<const CFObject*>(cf); }

// The object behind a reference when it has the given type, else null.
template <typename T>
const T* CFCast(CFTypeRef cf, CFTypeID type)
{
    const CFObject* o = AsObject(cf);
    return (o != nullptr && o->typeID == type) ? static_cast<const T*>(o) : nullptr;
}

template <typename T>
T* CFCastMutable(CFTypeRef cf, CFTypeID type)
{
    return const_cast<T*>(CFCast<T>(cf, type));
}

// True when range lies inside [0, length].
inline bool RangeInside(CFRange r, size_t length)
{
    return r.location >= 0 && r.length >= 0 && static_cast<size_t>(r.location) <= length
        && static_cast<size_t>(r.length) <= length - static_cast<size_t>(r.location);
}
