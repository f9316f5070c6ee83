// CFData.cpp - byte buffers in a std::vector.
#include "toolbox/cf/CFData.h"

#include "toolbox/cf/CFRuntime.h"

#include <cstring>
#include <vector>

// Keeps bytes in a vector behind one class for both immutable and mutable buffers, told apart by a
// flag. Reading functions go through DataObject and editing ones through MutableData, which turns
// away immutable objects. Appending and deleting are forms of CFDataReplaceBytes, and growing by
// an amount ends in CFDataSetLength, so the capacity limit is tested in those two places. A
// refused edit leaves the buffer as it was and reports nothing.
struct OpaqueCFData : CFObject {
    OpaqueCFData() : CFObject(kCFTypeIDData) {}
    bool Equal(const CFObject& other) const override { return bytes == static_cast<const OpaqueCFData&>(other).bytes; }
    // Equal buffers hash alike because only length and content count. Bytes past the first 80 are
    // ignored, which bounds the cost. For {1, 2}: 2, then 2 * 31 + 1 = 63, then 63 * 31 + 2 =
    // 1955.
    CFHashCode Hash() const override
    {
        CFHashCode h = bytes.size();
        for (size_t i = 0; i < bytes.size() && i < 80; ++i)
            h = h * 31 + bytes[i];
        return h;
    }
    std::vector<UInt8> bytes;
    bool isMutable = false;
    // Zero means no limit; otherwise the greatest length allowed, not memory set aside.
    CFIndex capacity = 0;
};

namespace {

const OpaqueCFData* DataObject(CFDataRef d) { return CFCast<OpaqueCFData>(d, kCFTypeIDData); }

OpaqueCFData* MutableData(CFMutableDataRef d)
{
    OpaqueCFData* o = CFCastMutable<OpaqueCFData>(d, kCFTypeIDData);
    return (o != nullptr && o->isMutable) ? o : nullptr;
}

bool Fits(const OpaqueCFData* d, size_t length)
{
    return d->capacity <= 0 || length <= static_cast<size_t>(d->capacity);
}

}  // namespace

CFTypeID CFDataGetTypeID() { return kCFTypeIDData; }

CFDataRef CFDataCreate(CFAllocatorRef, const UInt8* bytes, CFIndex length)
{
    if (length < 0 || (bytes == nullptr && length > 0))
        return nullptr;
    auto* d = new OpaqueCFData;
    d->bytes.assign(bytes, bytes + length);
    return d;
}

// The copy is immutable even when the source is mutable, since CFDataCreate leaves the flag unset.
CFDataRef CFDataCreateCopy(CFAllocatorRef, CFDataRef data)
{
    const OpaqueCFData* src = DataObject(data);
    return src != nullptr ? CFDataCreate(nullptr, src->bytes.data(), static_cast<CFIndex>(src->bytes.size())) : nullptr;
}

CFMutableDataRef CFDataCreateMutable(CFAllocatorRef, CFIndex capacity)
{
    auto* d = new OpaqueCFData;
    d->isMutable = true;
    d->capacity = capacity > 0 ? capacity : 0;
    return d;
}

CFMutableDataRef CFDataCreateMutableCopy(CFAllocatorRef, CFIndex capacity, CFDataRef data)
{
    const OpaqueCFData* src = DataObject(data);
    // A source longer than the capacity is refused, not cut short.
    if (src == nullptr || (capacity > 0 && src->bytes.size() > static_cast<size_t>(capacity)))
        return nullptr;
    OpaqueCFData* d = CFDataCreateMutable(nullptr, capacity);
    d->bytes = src->bytes;
    return d;
}

CFIndex CFDataGetLength(CFDataRef data)
{
    const OpaqueCFData* d = DataObject(data);
    return d != nullptr ? static_cast<CFIndex>(d->bytes.size()) : 0;
}

const UInt8* CFDataGetBytePtr(CFDataRef data)
{
    const OpaqueCFData* d = DataObject(data);
    return d != nullptr ? d->bytes.data() : nullptr;
}

// Resizing or replacing bytes may move the vector's storage, so fetch the pointer again after an
// edit.
UInt8* CFDataGetMutableBytePtr(CFMutableDataRef data)
{
    OpaqueCFData* d = MutableData(data);
    return d != nullptr ? d->bytes.data() : nullptr;
}

void CFDataGetBytes(CFDataRef data, CFRange range, UInt8* buffer)
{
    const OpaqueCFData* d = DataObject(data);
    if (d == nullptr || buffer == nullptr || !RangeInside(range, d->bytes.size()))
        return;
    std::memcpy(buffer, d->bytes.data() + range.location, static_cast<size_t>(range.length));
}

void CFDataSetLength(CFMutableDataRef data, CFIndex length)
{
    OpaqueCFData* d = MutableData(data);
    // A length over the capacity changes nothing; it is not lowered to fit.
    if (d != nullptr && length >= 0 && Fits(d, static_cast<size_t>(length)))
        d->bytes.resize(static_cast<size_t>(length), 0);
}

void CFDataIncreaseLength(CFMutableDataRef data, CFIndex extraLength)
{
    if (extraLength > 0)
        CFDataSetLength(data, CFDataGetLength(data) + extraLength);
}

void CFDataAppendBytes(CFMutableDataRef data, const UInt8* bytes, CFIndex length)
{
    CFDataReplaceBytes(data, CFRangeMake(CFDataGetLength(data), 0), bytes, length);
}

void CFDataReplaceBytes(CFMutableDataRef data, CFRange range, const UInt8* newBytes, CFIndex newLength)
{
    OpaqueCFData* d = MutableData(data);
    if (d == nullptr || !RangeInside(range, d->bytes.size()) || newLength < 0 || (newBytes == nullptr && newLength > 0))
        return;
    // Tested before the first change, so a refusal leaves no half-done edit. With 10 bytes and
    // capacity 12, replacing 3 bytes by 5 gives 12 and passes; by 6 gives 13 and is refused.
    if (!Fits(d, d->bytes.size() - static_cast<size_t>(range.length) + static_cast<size_t>(newLength)))
        return;
    const std::vector<UInt8> with(newBytes, newBytes + newLength);   // copy: newBytes may point into d
    d->bytes.erase(d->bytes.begin() + range.location, d->bytes.begin() + range.location + range.length);
    d->bytes.insert(d->bytes.begin() + range.location, with.begin(), with.end());
}

void CFDataDeleteBytes(CFMutableDataRef data, CFRange range)
{
    CFDataReplaceBytes(data, range, nullptr, 0);
}
