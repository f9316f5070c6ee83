// CFArray.cpp - arrays as a vector of values; the callbacks are copied into the array at creation.
#include "toolbox/cf/CFArray.h"

#include "toolbox/cf/CFRuntime.h"
#include "toolbox/cf/CFString.h"

#include <algorithm>
#include <vector>

namespace {

// Stores an array as a vector of untyped pointers and leaves ownership, comparison and description
// of the values to the callbacks copied in at creation. Reading calls go through ArrayObject and
// editing calls through MutableArray, which yields null for an immutable array, so an edit on one
// silently does nothing. A value is retained as it enters the vector and released as it leaves or
// when the array dies, so the two must stay balanced on every path. Arguments are checked before
// anything is retained or changed, which leaves a refused call without effect.
const void* RetainCF(CFAllocatorRef, const void* v) { return CFRetain(v); }
void ReleaseCF(CFAllocatorRef, const void* v) { CFRelease(v); }

}  // namespace

// CFEqual as the equal callback makes lookups match by content: two distinct string objects with
// the same text count as the same value.
const CFArrayCallBacks kCFTypeArrayCallBacks = {0, RetainCF, ReleaseCF, CFCopyDescription, CFEqual};

// The destructor runs from the delete in CFRelease once the last reference goes. Its body still
// has callBacks and values, since members are destroyed after it.
struct OpaqueCFArray : CFObject {
    OpaqueCFArray() : CFObject(kCFTypeIDArray) {}
    ~OpaqueCFArray() override
    {
        for (const void* v : values)
            Release(v);
    }
    // The callback's result is what gets stored, so a retain callback may hand back a different
    // pointer from the one passed in. Without a callback the pointer is stored as it is and the
    // array owns nothing.
    const void* Retain(const void* v) const { return callBacks.retain ? callBacks.retain(nullptr, v) : v; }
    void Release(const void* v) const
    {
        if (callBacks.release)
            callBacks.release(nullptr, v);
    }
    // Identity is tested first, so the equal callback sees only differing pointers; without a
    // callback, differing pointers are different values.
    bool Same(const void* a, const void* b) const { return a == b || (callBacks.equal && callBacks.equal(a, b)); }
    bool Equal(const CFObject& other) const override
    {
        // The cast relies on CFEqual having compared the type ids first. Elements are then
        // compared in order with this array's callbacks, not the other's.
        const auto& o = static_cast<const OpaqueCFArray&>(other);
        if (values.size() != o.values.size())
            return false;
        for (size_t i = 0; i < values.size(); ++i) {
            if (!Same(values[i], o.values[i]))
                return false;
        }
        return true;
    }
    // Equal arrays must hash alike, and equal arrays have equal lengths. The callbacks offer no
    // hash, so contents play no part: any two arrays of 2 values both hash to 2. The hash of a
    // mutable array changes with its length.
    CFHashCode Hash() const override { return values.size(); }
    std::u16string Description() const override
    {
        std::u16string out = u"(";
        for (size_t i = 0; i < values.size(); ++i) {
            if (i > 0)
                out += u", ";
            if (callBacks.copyDescription) {
                // The callback returns a string the caller owns, hence the release once its text
                // is copied.
                CFStringRef d = callBacks.copyDescription(values[i]);
                out += CFStringToUTF16(d);
                CFRelease(d);
            } else
                out += u"<value>";
        }
        return out + u")";
    }

    CFArrayCallBacks callBacks{};
    std::vector<const void*> values;
    bool isMutable = false;
    CFIndex capacity = 0;
};

namespace {

const OpaqueCFArray* ArrayObject(CFArrayRef a) { return CFCast<OpaqueCFArray>(a, kCFTypeIDArray); }

OpaqueCFArray* MutableArray(CFMutableArrayRef a)
{
    OpaqueCFArray* o = CFCastMutable<OpaqueCFArray>(a, kCFTypeIDArray);
    return (o != nullptr && o->isMutable) ? o : nullptr;
}

OpaqueCFArray* NewArray(const CFArrayCallBacks* callBacks, bool isMutable, CFIndex capacity)
{
    auto* a = new OpaqueCFArray;
    if (callBacks)
        a->callBacks = *callBacks;
    a->isMutable = isMutable;
    // A negative capacity becomes 0 and so means unbounded, like 0 itself.
    a->capacity = capacity > 0 ? capacity : 0;
    return a;
}

bool Full(const OpaqueCFArray* a) { return a->capacity > 0 && a->values.size() >= static_cast<size_t>(a->capacity); }

}  // namespace

CFTypeID CFArrayGetTypeID() { return kCFTypeIDArray; }

CFArrayRef CFArrayCreate(CFAllocatorRef, const void** values, CFIndex count, const CFArrayCallBacks* callBacks)
{
    // A null values pointer is accepted with a count of 0 and gives an empty array.
    if (count < 0 || (values == nullptr && count > 0))
        return nullptr;
    OpaqueCFArray* a = NewArray(callBacks, false, 0);
    for (CFIndex i = 0; i < count; ++i)
        a->values.push_back(a->Retain(values[i]));
    return a;
}

CFArrayRef CFArrayCreateCopy(CFAllocatorRef, CFArrayRef array)
{
    const OpaqueCFArray* src = ArrayObject(array);
    if (src == nullptr)
        return nullptr;
    OpaqueCFArray* a = NewArray(&src->callBacks, false, 0);
    for (const void* v : src->values)
        a->values.push_back(a->Retain(v));
    return a;
}

CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef, CFIndex capacity, const CFArrayCallBacks* callBacks)
{
    return NewArray(callBacks, true, capacity);
}

CFMutableArrayRef CFArrayCreateMutableCopy(CFAllocatorRef, CFIndex capacity, CFArrayRef array)
{
    const OpaqueCFArray* src = ArrayObject(array);
    // A limit too small for the source fails the whole copy instead of cutting it short: 5 values
    // with capacity 3 give null, with capacity 5 a copy that is already full.
    if (src == nullptr || (capacity > 0 && src->values.size() > static_cast<size_t>(capacity)))
        return nullptr;
    OpaqueCFArray* a = NewArray(&src->callBacks, true, capacity);
    for (const void* v : src->values)
        a->values.push_back(a->Retain(v));
    return a;
}

CFIndex CFArrayGetCount(CFArrayRef array)
{
    const OpaqueCFArray* a = ArrayObject(array);
    return a != nullptr ? static_cast<CFIndex>(a->values.size()) : 0;
}

const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index)
{
    const OpaqueCFArray* a = ArrayObject(array);
    if (a == nullptr || index < 0 || static_cast<size_t>(index) >= a->values.size())
        return nullptr;
    return a->values[static_cast<size_t>(index)];
}

void CFArrayGetValues(CFArrayRef array, CFRange range, const void** values)
{
    const OpaqueCFArray* a = ArrayObject(array);
    if (a == nullptr || values == nullptr || !RangeInside(range, a->values.size()))
        return;
    // The pointers are handed out without a retain; the caller provides room for range.length of
    // them and must retain those it keeps beyond the array's hold.
    std::copy_n(a->values.begin() + range.location, range.length, values);
}

CFIndex CFArrayGetFirstIndexOfValue(CFArrayRef array, CFRange range, const void* value)
{
    const OpaqueCFArray* a = ArrayObject(array);
    if (a == nullptr || !RangeInside(range, a->values.size()))
        return kCFNotFound;
    // The index returned counts from the start of the array, not of the range: with range {2, 3}
    // indices 2 to 4 are searched, and a match at 3 returns 3.
    for (CFIndex i = range.location; i < range.location + range.length; ++i) {
        if (a->Same(a->values[static_cast<size_t>(i)], value))
            return i;
    }
    return kCFNotFound;
}

Boolean CFArrayContainsValue(CFArrayRef array, CFRange range, const void* value)
{
    return CFArrayGetFirstIndexOfValue(array, range, value) != kCFNotFound;
}

CFIndex CFArrayGetCountOfValue(CFArrayRef array, CFRange range, const void* value)
{
    const OpaqueCFArray* a = ArrayObject(array);
    if (a == nullptr || !RangeInside(range, a->values.size()))
        return 0;
    CFIndex n = 0;
    for (CFIndex i = range.location; i < range.location + range.length; ++i)
        n += a->Same(a->values[static_cast<size_t>(i)], value) ? 1 : 0;
    return n;
}

void CFArrayApplyFunction(CFArrayRef array, CFRange range, CFArrayApplierFunction applier, void* context)
{
    const OpaqueCFArray* a = ArrayObject(array);
    if (a == nullptr || applier == nullptr || !RangeInside(range, a->values.size()))
        return;
    // The range is checked once, before the loop, so applier must not shorten the array while it
    // runs.
    for (CFIndex i = range.location; i < range.location + range.length; ++i)
        applier(a->values[static_cast<size_t>(i)], context);
}

void CFArrayAppendValue(CFMutableArrayRef array, const void* value)
{
    CFArrayInsertValueAtIndex(array, CFArrayGetCount(array), value);
}

void CFArrayInsertValueAtIndex(CFMutableArrayRef array, CFIndex index, const void* value)
{
    OpaqueCFArray* a = MutableArray(array);
    // An index equal to the length is allowed and appends. The capacity test comes before Retain,
    // so a value refused by a full array gains no reference.
    if (a == nullptr || index < 0 || static_cast<size_t>(index) > a->values.size() || Full(a))
        return;
    a->values.insert(a->values.begin() + index, a->Retain(value));
}

void CFArraySetValueAtIndex(CFMutableArrayRef array, CFIndex index, const void* value)
{
    OpaqueCFArray* a = MutableArray(array);
    if (a == nullptr || index < 0 || static_cast<size_t>(index) > a->values.size())
        return;
    // With 3 values, index 3 appends, subject to the capacity, and index 4 is ignored. Replacing
    // an existing value works on a full array too, as the length stays the same.
    if (static_cast<size_t>(index) == a->values.size()) {
        CFArrayAppendValue(array, value);
        return;
    }
    const void* old = a->values[static_cast<size_t>(index)];
    // The new value is retained before the old one is released. When both are the same object and
    // the array holds its last reference, the reverse order would destroy it before it is stored
    // again.
    a->values[static_cast<size_t>(index)] = a->Retain(value);
    a->Release(old);
}

void CFArrayRemoveValueAtIndex(CFMutableArrayRef array, CFIndex index)
{
    OpaqueCFArray* a = MutableArray(array);
    if (a == nullptr || index < 0 || static_cast<size_t>(index) >= a->values.size())
        return;
    const void* old = a->values[static_cast<size_t>(index)];
    // The slot goes before the release, because releasing can run a callback or destructor, which
    // then finds the array without the dying value.
    a->values.erase(a->values.begin() + index);
    a->Release(old);
}

void CFArrayRemoveAllValues(CFMutableArrayRef array)
{
    OpaqueCFArray* a = MutableArray(array);
    if (a == nullptr)
        return;
    std::vector<const void*> old;
    // Emptying the array by a swap first means that release callbacks see it already empty and
    // cannot disturb the loop, which walks the local vector.
    old.swap(a->values);
    for (const void* v : old)
        a->Release(v);
}

void CFArrayAppendArray(CFMutableArrayRef array, CFArrayRef other, CFRange otherRange)
{
    const OpaqueCFArray* o = ArrayObject(other);
    if (MutableArray(array) == nullptr || o == nullptr || !RangeInside(otherRange, o->values.size()))
        return;
    // A copy is taken because other may be the same array, and appending to it can reallocate the
    // vector being read.
    const std::vector<const void*> copy(o->values.begin() + otherRange.location,
                                        o->values.begin() + otherRange.location + otherRange.length);
    // Each append checks the capacity by itself, so a bounded array takes what fits: with capacity
    // 4 and 3 values held, appending 2 adds the first and drops the second.
    for (const void* v : copy)
        CFArrayAppendValue(array, v);
}

void CFArrayExchangeValuesAtIndices(CFMutableArrayRef array, CFIndex i, CFIndex j)
{
    OpaqueCFArray* a = MutableArray(array);
    const auto n = a != nullptr ? static_cast<CFIndex>(a->values.size()) : 0;
    if (a == nullptr || i < 0 || j < 0 || i >= n || j >= n)
        return;
    // Both values stay in the array, so no retain or release is needed.
    std::swap(a->values[static_cast<size_t>(i)], a->values[static_cast<size_t>(j)]);
}

void CFArraySortValues(CFMutableArrayRef array, CFRange range, CFComparatorFunction comparator, void* context)
{
    OpaqueCFArray* a = MutableArray(array);
    if (a == nullptr || comparator == nullptr || !RangeInside(range, a->values.size()))
        return;
    // The sort wants a strict "less than", so equal and greater both answer false, and equal
    // values keep their order. Range {1, 3} sorts indices 1 to 3 and leaves the rest alone.
    std::stable_sort(a->values.begin() + range.location, a->values.begin() + range.location + range.length,
                     [&](const void* x, const void* y) { return comparator(x, y, context) == kCFCompareLessThan; });
}
