// CFBinaryPlist.cpp - reader of binary property lists ("bplist00"), written here rather than taken from
// libplist because libplist's getters abort the process on some malformed files (a string holding a
// zero byte, a key where a value belongs), and preferences files come from outside.
//
// Layout (all integers big-endian):
//   0      8  "bplist00"
//   8      .  objects, each starting with a marker byte: high nibble the type, low nibble a size or count
//              (0xF: the count follows as an integer object)
//   T      .  offset table: numObjects offsets of offsetIntSize bytes each
//   end-32 32 trailer: 6 unused, offsetIntSize(1), objectRefSize(1), numObjects(8), topObject(8),
//              offsetTableOffset(8)
// Markers: 0x08 false, 0x09 true, 0x1n integer of 2^n bytes, 0x2n real of 2^n bytes, 0x33 date (float64
// seconds since 2001), 0x4n data, 0x5n ASCII string, 0x6n UTF-16 string (n units), 0x8n UID of n+1
// bytes, 0xAn array, 0xCn set (read as an array), 0xDn dictionary (n key refs, then n value refs).
//
// Every offset, count and reference is checked against the file; nesting is limited to 512 levels and
// the objects built to one million, so neither reference cycles nor shared sub-trees can exhaust memory.
#include "toolbox/cf/CFPropertyListPrivate.h"

#include "toolbox/ByteOrder.h"
#include "toolbox/cf/CFDate.h"
#include "toolbox/cf/CFNumber.h"

#include <cstring>
#include <string>

namespace {

constexpr size_t kMaxObjectsBuilt = 1000000;

struct Reader {
    const uint8_t* data;
    size_t size;
    CFOptionFlags options;
    unsigned offsetIntSize = 0;
    unsigned refSize = 0;
    uint64_t numObjects = 0;
    uint64_t tableOffset = 0;
    size_t built = 0;

    bool ObjectOffset(uint64_t index, uint64_t& offset) const
    {
        if (index >= numObjects)
            return false;
        offset = ReadBEUInt(data + tableOffset + index * offsetIntSize, offsetIntSize);
        return offset >= 8 && offset < tableOffset;
    }

    // The count of the object at offset (low nibble, or the integer after it); pos moves past it.
    bool Count(uint64_t& pos, uint64_t& count) const
    {
        const unsigned info = data[pos] & 0x0F;
        ++pos;
        if (info != 0x0F) {
            count = info;
            return true;
        }
        if (pos >= tableOffset || (data[pos] & 0xF0) != 0x10)
            return false;
        const unsigned bytes = 1u << (data[pos] & 0x0F);
        if (bytes > 8 || pos + 1 + bytes > tableOffset)
            return false;
        count = ReadBEUInt(data + pos + 1, bytes);
        pos += 1 + bytes;
        return true;
    }

    bool Fits(uint64_t pos, uint64_t count, uint64_t unit) const
    {
        return unit != 0 && count <= (tableOffset - pos) / unit;
    }

    CFTypeRef Object(uint64_t index, int depth);
    CFTypeRef Container(uint64_t pos, uint8_t type, int depth);
};

CFTypeRef Reader::Object(uint64_t index, int depth)
{
    uint64_t pos = 0;
    if (depth > kPropertyListMaxDepth || ++built > kMaxObjectsBuilt || !ObjectOffset(index, pos))
        return nullptr;
    const uint8_t marker = data[pos];
    const unsigned info = marker & 0x0F;
    switch (marker >> 4) {
    case 0x0:
        if (marker == 0x08 || marker == 0x09)
            return marker == 0x09 ? kCFBooleanTrue : kCFBooleanFalse;
        return nullptr;   // null and fill bytes are no values
    case 0x1: {
        const unsigned bytes = 1u << info;
        if (info > 4 || !Fits(pos + 1, bytes, 1))
            return nullptr;
        // 1-, 2- and 4-byte integers are unsigned, 8-byte ones signed; of 16 bytes the low 8 are taken.
        const auto v = static_cast<int64_t>(ReadBEUInt(data + pos + 1 + (bytes > 8 ? 8 : 0), bytes > 8 ? 8 : bytes));
        return CFNumberCreate(nullptr, kCFNumberSInt64Type, &v);
    }
    case 0x2:
    case 0x3: {
        const unsigned bytes = 1u << info;
        if ((bytes != 4 && bytes != 8) || (marker >> 4 == 0x3 && bytes != 8) || !Fits(pos + 1, bytes, 1))
            return nullptr;
        const uint64_t bits = ReadBEUInt(data + pos + 1, bytes);
        double d;
        if (bytes == 4) {
            float f;
            const auto b32 = static_cast<uint32_t>(bits);
            std::memcpy(&f, &b32, 4);
            d = f;
        } else
            std::memcpy(&d, &bits, 8);
        if (marker >> 4 == 0x3)
            return CFDateCreate(nullptr, d);
        return CFNumberCreate(nullptr, kCFNumberFloat64Type, &d);
    }
    case 0x4:
    case 0x5:
    case 0x6: {
        uint64_t count = 0;
        const unsigned unit = marker >> 4 == 0x6 ? 2 : 1;
        if (!Count(pos, count) || !Fits(pos, count, unit))
            return nullptr;
        const uint8_t* p = data + pos;
        if (marker >> 4 == 0x4)
            return FinishLeaf(CFDataCreate(nullptr, p, static_cast<CFIndex>(count)), options);
        std::u16string text;
        text.reserve(count);
        for (uint64_t i = 0; i < count; ++i)
            text.push_back(unit == 2 ? static_cast<char16_t>(ReadBEU16(p + 2 * i)) : p[i]);
        return FinishLeaf(CFStringCreateWithCharacters(nullptr, reinterpret_cast<const UniChar*>(text.data()),
                                                       static_cast<CFIndex>(text.size())),
                          options);
    }
    case 0x8: {
        const unsigned bytes = info + 1;
        if (bytes > 8 || !Fits(pos + 1, bytes, 1))
            return nullptr;
        const auto v = static_cast<int64_t>(ReadBEUInt(data + pos + 1, bytes));
        return CFNumberCreate(nullptr, kCFNumberSInt64Type, &v);
    }
    case 0xA:
    case 0xC:
    case 0xD: return Container(pos, static_cast<uint8_t>(marker >> 4), depth);
    default: return nullptr;
    }
}

CFTypeRef Reader::Container(uint64_t pos, uint8_t type, int depth)
{
    uint64_t count = 0;
    const uint64_t refs = type == 0xD ? 2 : 1;
    if (!Count(pos, count) || count > tableOffset || !Fits(pos, count * refs, refSize))
        return nullptr;
    auto ref = [&](uint64_t i) { return ReadBEUInt(data + pos + i * refSize, refSize); };
    if (type != 0xD) {
        CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
        for (uint64_t i = 0; i < count; ++i) {
            CFTypeRef item = Object(ref(i), depth + 1);
            if (item == nullptr) {
                CFRelease(array);
                return nullptr;
            }
            CFArrayAppendValue(array, item);
            CFRelease(item);
        }
        return FinishContainer(array, options);
    }
    CFMutableDictionaryRef dict =
        CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    for (uint64_t i = 0; i < count; ++i) {
        CFTypeRef key = Object(ref(i), depth + 1);
        CFTypeRef value = key != nullptr ? Object(ref(count + i), depth + 1) : nullptr;
        const bool ok = value != nullptr && CFGetTypeID(key) == CFStringGetTypeID();
        if (ok)
            CFDictionarySetValue(dict, key, value);
        if (key)
            CFRelease(key);
        if (value)
            CFRelease(value);
        if (!ok) {
            CFRelease(dict);
            return nullptr;
        }
    }
    return FinishContainer(dict, options);
}

}  // namespace

CFTypeRef ReadBinaryPropertyList(const uint8_t* data, size_t size, CFOptionFlags options)
{
    if (size < 8 + 1 + 32 || std::memcmp(data, "bplist00", 8) != 0)
        return nullptr;
    Reader r{data, size, options};
    const uint8_t* trailer = data + size - 32;
    r.offsetIntSize = trailer[6];
    r.refSize = trailer[7];
    r.numObjects = ReadBEUInt(trailer + 8, 8);
    const uint64_t top = ReadBEUInt(trailer + 16, 8);
    r.tableOffset = ReadBEUInt(trailer + 24, 8);
    const uint64_t end = size - 32;
    if (r.offsetIntSize < 1 || r.offsetIntSize > 8 || r.refSize < 1 || r.refSize > 8 || r.numObjects == 0
        || top >= r.numObjects || r.tableOffset < 9 || r.tableOffset > end
        || r.numObjects > (end - r.tableOffset) / r.offsetIntSize)
        return nullptr;
    return r.Object(top, 0);
}
