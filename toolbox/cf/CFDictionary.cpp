// CFDictionary.cpp - dictionaries as a hash map whose hashing and equality come from the key callbacks.
#include "toolbox/cf/CFDictionary.h"

#include "toolbox/cf/CFRuntime.h"
#include "toolbox/cf/CFString.h"

#include <unordered_map>
#include <vector>

namespace {

// Keeps key-value pairs in a hash map whose hashing, equality and ownership are decided by
// callback tables given at creation. Each dictionary copies its tables, and its map calls back
// into those copies, so the same code serves CF objects, copied strings and raw pointers.
// Insertions go through one routine that retains the new key and value; removing, clearing and
// destroying release what the map held. Reading calls hand out stored pointers without adding a
// reference. Editing calls do nothing unless the dictionary was created mutable.
const void* RetainCF(CFAllocatorRef, const void* v) { return CFRetain(v); }
void ReleaseCF(CFAllocatorRef, const void* v) { CFRelease(v); }
// Keys that are mutable strings are copied, so a later edit of the caller's string cannot move the entry.
const void* CopyString(CFAllocatorRef, const void* v)
{
    if (CFGetTypeID(v) == kCFTypeIDString)
        return CFStringCreateCopy(nullptr, static_cast<CFStringRef>(v));
    // Other key types are shared, not copied, so whatever their hash and equality depend on must
    // not change while they are in a map.
    return CFRetain(v);
}

}  // namespace

const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks = {0, RetainCF, ReleaseCF, CFCopyDescription, CFEqual,
                                                                 CFHash};
// Lookups still work with the caller's original string, because CFHash and CFEqual go by content
// and the stored copy has the same text.
const CFDictionaryKeyCallBacks kCFCopyStringDictionaryKeyCallBacks = {0, CopyString, ReleaseCF, CFCopyDescription,
                                                                       CFEqual, CFHash};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks = {0, RetainCF, ReleaseCF, CFCopyDescription,
                                                                     CFEqual};

namespace {

struct KeyHash {
    const CFDictionaryKeyCallBacks* cb;
    // Without a hash callback the address itself is hashed, which fits KeyEqual only when equality
    // is by address too. A table that supplies equal should supply a matching hash, or equal keys
    // may land in different buckets and not be found.
    size_t operator()(const void* k) const { return cb->hash ? cb->hash(k) : std::hash<const void*>{}(k); }
};

struct KeyEqual {
    const CFDictionaryKeyCallBacks* cb;
    // The pointer test comes first, so identical pointers match without a callback; with no equal
    // callback it is the whole comparison.
    bool operator()(const void* a, const void* b) const { return a == b || (cb->equal && cb->equal(a, b)); }
};

}  // namespace

struct OpaqueCFDictionary : CFObject {
    // A null table becomes an all-null one, which means raw pointers: nothing retained, released
    // or compared by content. The map's functors point at this object's own keyCB, so the object
    // must stay at one address and cannot be copied member by member.
    OpaqueCFDictionary(const CFDictionaryKeyCallBacks* k, const CFDictionaryValueCallBacks* v)
        : CFObject(kCFTypeIDDictionary), keyCB(k ? *k : CFDictionaryKeyCallBacks{}),
          valueCB(v ? *v : CFDictionaryValueCallBacks{}), map(8, KeyHash{&keyCB}, KeyEqual{&keyCB})
    {
    }
    // The destructor body runs before the members are destroyed, so the callback tables still
    // exist while the entries are released.
    ~OpaqueCFDictionary() override { Clear(); }

    // The entries are swapped into a local map before anything is released. A release callback
    // that reaches back into this dictionary therefore finds it empty, not half full of dead
    // pointers.
    void Clear()
    {
        Map old(8, KeyHash{&keyCB}, KeyEqual{&keyCB});
        old.swap(map);
        for (auto& [k, v] : old) {
            if (keyCB.release)
                keyCB.release(nullptr, k);
            if (valueCB.release)
                valueCB.release(nullptr, v);
        }
    }
    const void* RetainValue(const void* v) const { return valueCB.retain ? valueCB.retain(nullptr, v) : v; }
    void ReleaseValue(const void* v) const
    {
        if (valueCB.release)
            valueCB.release(nullptr, v);
    }
    // Without an equal callback, values are equal only when they are the same pointer.
    bool SameValue(const void* a, const void* b) const { return a == b || (valueCB.equal && valueCB.equal(a, b)); }

    // Expects other to be a dictionary already. With equal sizes, finding each of this map's keys
    // in the other with an equal value is enough, so no second pass is made. Keys are looked up
    // through the other dictionary's callbacks, values compared through this one's.
    bool Equal(const CFObject& other) const override
    {
        const auto& o = static_cast<const OpaqueCFDictionary&>(other);
        if (map.size() != o.map.size())
            return false;
        for (const auto& [k, v] : map) {
            auto it = o.map.find(k);
            if (it == o.map.end() || !SameValue(v, it->second))
                return false;
        }
        return true;
    }
    // Equal dictionaries have equal counts, so the count is a valid hash and does not depend on
    // iteration order. It is coarse: all dictionaries of 3 entries hash to 3 and are told apart by
    // Equal.
    CFHashCode Hash() const override { return map.size(); }
    std::u16string Description() const override
    {
        std::u16string out = u"{";
        for (const auto& [k, v] : map) {
            out += u" ";
            for (auto [cb, p] : {std::pair{keyCB.copyDescription, k}, std::pair{valueCB.copyDescription, v}}) {
                if (cb) {
                    // The callback returns a string this code owns, so it is released once its
                    // text is appended. One entry described as a and b gives "{ a = b; }"; an
                    // empty dictionary gives "{ }".
                    CFStringRef d = cb(p);
                    out += CFStringToUTF16(d);
                    CFRelease(d);
                } else
                    out += u"<value>";
                out += p == k ? u" = " : u";";
            }
        }
        return out + u" }";
    }

    using Map = std::unordered_map<const void*, const void*, KeyHash, KeyEqual>;
    // Both tables must stay declared before map: members are built in declaration order and the
    // map is constructed with a pointer to keyCB.
    const CFDictionaryKeyCallBacks keyCB;
    const CFDictionaryValueCallBacks valueCB;
    Map map;
    bool isMutable = false;
};

namespace {

const OpaqueCFDictionary* DictObject(CFDictionaryRef d) { return CFCast<OpaqueCFDictionary>(d, kCFTypeIDDictionary); }

// Yields null for an immutable dictionary, which is how the editing calls turn into no-ops instead
// of errors.
OpaqueCFDictionary* MutableDict(CFMutableDictionaryRef d)
{
    OpaqueCFDictionary* o = CFCastMutable<OpaqueCFDictionary>(d, kCFTypeIDDictionary);
    return (o != nullptr && o->isMutable) ? o : nullptr;
}

// Adds or replaces as the flags allow.
void Put(OpaqueCFDictionary* d, const void* key, const void* value, bool add, bool replace)
{
    auto it = d->map.find(key);
    if (it == d->map.end()) {
        if (add) {
            // The retain callback may return a different pointer, as CopyString can, and that
            // result is what must be stored and later released.
            const void* k = d->keyCB.retain ? d->keyCB.retain(nullptr, key) : key;
            d->map.emplace(k, d->RetainValue(value));
        }
    } else if (replace) {
        const void* old = it->second;
        // The new value is retained before the old one is released. Setting the same object again
        // while the dictionary holds its last reference would otherwise destroy it first. The
        // stored key stays as it was; only the value changes.
        it->second = d->RetainValue(value);
        d->ReleaseValue(old);
    }
}

// Entries are put in one by one, not by copying the map, so the copy takes its own references and
// its functors point at its own callback table.
OpaqueCFDictionary* CopyOf(const OpaqueCFDictionary* src, bool isMutable)
{
    auto* d = new OpaqueCFDictionary(&src->keyCB, &src->valueCB);
    d->isMutable = isMutable;
    for (const auto& [k, v] : src->map)
        Put(d, k, v, true, true);
    return d;
}

}  // namespace

CFTypeID CFDictionaryGetTypeID() { return kCFTypeIDDictionary; }

CFDictionaryRef CFDictionaryCreate(CFAllocatorRef, const void** keys, const void** values, CFIndex count,
                                   const CFDictionaryKeyCallBacks* keyCallBacks,
                                   const CFDictionaryValueCallBacks* valueCallBacks)
{
    // Null arrays are accepted only with a count of 0, which gives an empty dictionary.
    if (count < 0 || (count > 0 && (keys == nullptr || values == nullptr)))
        return nullptr;
    auto* d = new OpaqueCFDictionary(keyCallBacks, valueCallBacks);
    // A repeated key keeps its first key object and its last value: keys a, a with values 1, 2
    // leave one entry, a with 2.
    for (CFIndex i = 0; i < count; ++i)
        Put(d, keys[i], values[i], true, true);
    return d;
}

CFDictionaryRef CFDictionaryCreateCopy(CFAllocatorRef, CFDictionaryRef dict)
{
    const OpaqueCFDictionary* src = DictObject(dict);
    return src != nullptr ? CopyOf(src, false) : nullptr;
}

// The capacity argument is ignored; the map grows as needed.
CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef, CFIndex, const CFDictionaryKeyCallBacks* keyCallBacks,
                                                 const CFDictionaryValueCallBacks* valueCallBacks)
{
    auto* d = new OpaqueCFDictionary(keyCallBacks, valueCallBacks);
    d->isMutable = true;
    return d;
}

CFMutableDictionaryRef CFDictionaryCreateMutableCopy(CFAllocatorRef, CFIndex, CFDictionaryRef dict)
{
    const OpaqueCFDictionary* src = DictObject(dict);
    return src != nullptr ? CopyOf(src, true) : nullptr;
}

CFIndex CFDictionaryGetCount(CFDictionaryRef dict)
{
    const OpaqueCFDictionary* d = DictObject(dict);
    return d != nullptr ? static_cast<CFIndex>(d->map.size()) : 0;
}

// Tells a stored null from a missing key, which CFDictionaryGetValue cannot. When the key is
// absent, the caller's variable is left unchanged.
Boolean CFDictionaryGetValueIfPresent(CFDictionaryRef dict, const void* key, const void** value)
{
    const OpaqueCFDictionary* d = DictObject(dict);
    if (d == nullptr)
        return false;
    auto it = d->map.find(key);
    if (it == d->map.end())
        return false;
    if (value)
        *value = it->second;
    return true;
}

const void* CFDictionaryGetValue(CFDictionaryRef dict, const void* key)
{
    const void* v = nullptr;
    return CFDictionaryGetValueIfPresent(dict, key, &v) ? v : nullptr;
}

Boolean CFDictionaryContainsKey(CFDictionaryRef dict, const void* key)
{
    return CFDictionaryGetValueIfPresent(dict, key, nullptr);
}

Boolean CFDictionaryContainsValue(CFDictionaryRef dict, const void* value)
{
    const OpaqueCFDictionary* d = DictObject(dict);
    if (d == nullptr)
        return false;
    // Values are not indexed, so this scans the entries and costs time in proportion to their
    // number.
    for (const auto& [k, v] : d->map) {
        if (d->SameValue(v, value))
            return true;
    }
    return false;
}

void CFDictionaryGetKeysAndValues(CFDictionaryRef dict, const void** keys, const void** values)
{
    const OpaqueCFDictionary* d = DictObject(dict);
    if (d == nullptr)
        return;
    size_t i = 0;
    // Both arrays are filled in one pass, which keeps keys[i] and values[i] paired; each array
    // passed needs room for the full count.
    for (const auto& [k, v] : d->map) {
        if (keys)
            keys[i] = k;
        if (values)
            values[i] = v;
        ++i;
    }
}

void CFDictionaryApplyFunction(CFDictionaryRef dict, CFDictionaryApplierFunction applier, void* context)
{
    const OpaqueCFDictionary* d = DictObject(dict);
    if (d == nullptr || applier == nullptr)
        return;
    // A snapshot, so the applier may read the dictionary freely.
    const std::vector<std::pair<const void*, const void*>> entries(d->map.begin(), d->map.end());
    for (const auto& [k, v] : entries)
        applier(k, v, context);
}

void CFDictionarySetValue(CFMutableDictionaryRef dict, const void* key, const void* value)
{
    if (OpaqueCFDictionary* d = MutableDict(dict))
        Put(d, key, value, true, true);
}

void CFDictionaryAddValue(CFMutableDictionaryRef dict, const void* key, const void* value)
{
    if (OpaqueCFDictionary* d = MutableDict(dict))
        Put(d, key, value, true, false);
}

void CFDictionaryReplaceValue(CFMutableDictionaryRef dict, const void* key, const void* value)
{
    if (OpaqueCFDictionary* d = MutableDict(dict))
        Put(d, key, value, false, true);
}

void CFDictionaryRemoveValue(CFMutableDictionaryRef dict, const void* key)
{
    OpaqueCFDictionary* d = MutableDict(dict);
    if (d == nullptr)
        return;
    auto it = d->map.find(key);
    if (it == d->map.end())
        return;
    // The stored pointers are saved before erase invalidates the iterator, and released after it,
    // so the map never holds a key that may already be destroyed. The key released is the stored
    // one, which may be a copy of the caller's.
    const void* k = it->first;
    const void* v = it->second;
    d->map.erase(it);
    if (d->keyCB.release)
        d->keyCB.release(nullptr, k);
    d->ReleaseValue(v);
}

void CFDictionaryRemoveAllValues(CFMutableDictionaryRef dict)
{
    // The callbacks and the mutable flag survive, so the dictionary can be filled again.
    if (OpaqueCFDictionary* d = MutableDict(dict))
        d->Clear();
}
