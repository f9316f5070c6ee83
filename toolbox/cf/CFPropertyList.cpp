// CFPropertyList.cpp - conversion between CF objects and libplist nodes, and the byte forms.
#include "toolbox/cf/CFPropertyList.h"

#include "toolbox/cf/CFDate.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/cf/CFPropertyListPrivate.h"

#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Converts property lists between CF objects, libplist node trees and bytes. Reading checks the
// bytes, then sends binary data to ReadBinaryPropertyList and XML through libplist and FromNode.
// Writing goes through ToNode, which also decides what counts as a valid property list, and
// libplist then produces the bytes. Deep copy joins ToNode and FromNode without bytes in between.
// Both directions recurse with a depth limit, and a null from a nested value makes the containers
// around it fail as well. PlistPtr frees a whole tree through its root.
struct PlistFree {
    void operator()(plist_t p) const { plist_free(p); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

CFTypeRef FromNode(plist_t node, CFOptionFlags options, int depth);

// Returns a reference the caller must release, or null if one item fails; a partly converted array
// is not returned.
CFTypeRef ArrayFromNode(plist_t node, CFOptionFlags options, int depth)
{
    CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    const uint32_t n = plist_array_get_size(node);
    for (uint32_t i = 0; i < n; ++i) {
        // The item node still belongs to the tree and must not be freed here; the converted object
        // is ours.
        CFTypeRef item = FromNode(plist_array_get_item(node, i), options, depth + 1);
        if (item == nullptr) {
            CFRelease(array);
            return nullptr;
        }
        CFArrayAppendValue(array, item);
        // The array holds its own reference after the append, so ours is given up.
        CFRelease(item);
    }
    return FinishContainer(array, options);
}

// Walks the dictionary with a libplist iterator. As with arrays, one value that cannot be
// converted discards the whole dictionary.
CFTypeRef DictFromNode(plist_t node, CFOptionFlags options, int depth)
{
    CFMutableDictionaryRef dict =
        CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(node, &it);
    bool ok = true;
    while (ok && it != nullptr) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, it, &key, &value);
        // A missing key or value marks the end of the entries. It leaves ok true, so an empty
        // dictionary is a success.
        if (key == nullptr || value == nullptr) {
            std::free(key);
            break;
        }
        CFStringRef k = CFStringCreateWithUTF8(key);
        // libplist allocates the key text for the caller, while the value node stays owned by the
        // dictionary.
        std::free(key);
        CFTypeRef v = FromNode(value, options, depth + 1);
        ok = k != nullptr && v != nullptr;
        if (ok)
            CFDictionarySetValue(dict, k, v);
        if (k)
            CFRelease(k);
        if (v)
            CFRelease(v);
    }
    // The iterator is a separate allocation and is freed on success and failure alike.
    std::free(it);
    if (!ok) {
        CFRelease(dict);
        return nullptr;
    }
    return FinishContainer(dict, options);
}

// Returns an object the caller releases, or null for a missing node, an unsupported type or
// nesting past kPropertyListMaxDepth. The root is depth 0 and containers pass depth + 1, which
// bounds the recursion on hostile or damaged input.
CFTypeRef FromNode(plist_t node, CFOptionFlags options, int depth)
{
    if (node == nullptr || depth > kPropertyListMaxDepth)
        return nullptr;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        // The shared constants are returned without a retain, though callers release the result
        // like the others; this relies on the booleans being immortal.
        return b ? kCFBooleanTrue : kCFBooleanFalse;
    }
    case PLIST_UINT:
    // A UID turns into an ordinary number, so writing the object again yields an integer node, not
    // a UID.
    case PLIST_UID: {
        uint64_t u = 0;
        if (plist_get_node_type(node) == PLIST_UID)
            plist_get_uid_val(node, &u);
        else
            plist_get_uint_val(node, &u);
        const auto v = static_cast<int64_t>(u);   // libplist keeps signed values in two's complement
        return CFNumberCreate(nullptr, kCFNumberSInt64Type, &v);
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        return CFNumberCreate(nullptr, kCFNumberFloat64Type, &d);
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        char* text = nullptr;
        if (plist_get_node_type(node) == PLIST_KEY)   // each getter asserts its own node type
            plist_get_key_val(node, &text);
        else
            plist_get_string_val(node, &text);
        CFStringRef s = text != nullptr ? CFStringCreateWithUTF8(text) : nullptr;
        // The text is libplist's allocation. It can go now because the CF string does not depend
        // on it.
        std::free(text);
        return FinishLeaf(s, options);
    }
    case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        CFDataRef d = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes), static_cast<CFIndex>(length));
        std::free(bytes);
        return FinishLeaf(d, options);
    }
    case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        // Joins whole seconds and microseconds: 10 and 500000 give 10.5.
        return CFDateCreate(nullptr, sec + usec / 1e6);
    }
    case PLIST_ARRAY: return ArrayFromNode(node, options, depth);
    case PLIST_DICT: return DictFromNode(node, options, depth);
    default: return nullptr;
    }
}

plist_t ToNode(CFTypeRef object, int depth);

// Returns a new tree owned by the caller, or null if an element cannot be represented.
plist_t ArrayToNode(CFArrayRef array, int depth)
{
    plist_t node = plist_new_array();
    for (CFIndex i = 0; i < CFArrayGetCount(array); ++i) {
        plist_t item = ToNode(CFArrayGetValueAtIndex(array, i), depth + 1);
        if (item == nullptr) {
            // Freeing the array node also frees the items appended so far, which it took ownership
            // of.
            plist_free(node);
            return nullptr;
        }
        plist_array_append_item(node, item);
    }
    return node;
}

// Keys and values are borrowed from dict, which must not change during the conversion.
plist_t DictToNode(CFDictionaryRef dict, int depth)
{
    const CFIndex n = CFDictionaryGetCount(dict);
    std::vector<const void*> keys(static_cast<size_t>(n)), values(static_cast<size_t>(n));
    CFDictionaryGetKeysAndValues(dict, keys.data(), values.data());
    std::vector<std::pair<std::string, CFTypeRef>> entries;
    // Keys are checked before a node exists, so this early return has nothing to free.
    for (CFIndex i = 0; i < n; ++i) {
        if (CFGetTypeID(keys[static_cast<size_t>(i)]) != kCFTypeIDString)
            return nullptr;   // property-list dictionaries have string keys only
        entries.emplace_back(CFStringToUTF8(static_cast<CFStringRef>(keys[static_cast<size_t>(i)])),
                             values[static_cast<size_t>(i)]);
    }
    // Sorting by UTF-8 bytes makes the order of entries independent of how the dictionary
    // enumerates them.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    plist_t node = plist_new_dict();
    for (const auto& [key, value] : entries) {
        plist_t item = ToNode(value, depth + 1);
        // The key is passed as a C string, which would cut "a\0b" to "a" and could collide with
        // another key, so a zero byte fails the conversion.
        if (item == nullptr || key.find('\0') != std::string::npos) {
            plist_free(item);
            plist_free(node);
            return nullptr;
        }
        plist_dict_set_item(node, key.c_str(), item);
    }
    return node;
}

// The caller owns the returned node until it is added to a container. Null means the object is
// absent, too deeply nested or of a type that property lists do not hold.
plist_t ToNode(CFTypeRef object, int depth)
{
    if (object == nullptr || depth > kPropertyListMaxDepth)
        return nullptr;
    switch (CFGetTypeID(object)) {
    case kCFTypeIDString: {
        const std::string text = CFStringToUTF8(static_cast<CFStringRef>(object));
        // plist_new_string reads up to the first zero byte, so such text would be silently
        // shortened.
        if (text.find('\0') != std::string::npos)
            return nullptr;
        return plist_new_string(text.c_str());
    }
    case kCFTypeIDBoolean: return plist_new_bool(CFBooleanGetValue(static_cast<CFBooleanRef>(object)));
    case kCFTypeIDNumber: {
        auto n = static_cast<CFNumberRef>(object);
        if (CFNumberIsFloatType(n)) {
            double d = 0;
            CFNumberGetValue(n, kCFNumberFloat64Type, &d);
            return plist_new_real(d);
        }
        int64_t v = 0;
        CFNumberGetValue(n, kCFNumberSInt64Type, &v);
        // Negative values travel as their two's complement pattern: -1 becomes 2^64 - 1, and
        // FromNode casts it back to -1.
        return plist_new_uint(static_cast<uint64_t>(v));
    }
    case kCFTypeIDData: {
        auto d = static_cast<CFDataRef>(object);
        return plist_new_data(reinterpret_cast<const char*>(CFDataGetBytePtr(d)),
                              static_cast<uint64_t>(CFDataGetLength(d)));
    }
    case kCFTypeIDDate: {
        const double at = CFDateGetAbsoluteTime(static_cast<CFDateRef>(object));
        // The limit is a little under the int32 maximum of 2147483647. Writing the test in negated
        // form also turns away NaN, for which the comparison is false.
        if (!(std::fabs(at) < 2.0e9))
            return nullptr;   // outside what the stored 32-bit seconds can hold
        // floor, not truncation, keeps the microseconds from going negative: -1.25 becomes -2
        // seconds and 750000 microseconds.
        const double sec = std::floor(at);
        return plist_new_date(static_cast<int32_t>(sec), static_cast<int32_t>(std::lround((at - sec) * 1e6)));
    }
    case kCFTypeIDArray: return ArrayToNode(static_cast<CFArrayRef>(object), depth);
    case kCFTypeIDDictionary: return DictToNode(static_cast<CFDictionaryRef>(object), depth);
    default: return nullptr;
    }
}

// Does nothing if the caller passed no error pointer. Otherwise the caller receives a reference it
// must release.
void SetError(CFErrorRef* error, CFIndex code, const char* text)
{
    if (error == nullptr)
        return;
    CFStringRef description = CFStringCreateWithUTF8(text);
    *error = CFErrorCreateWithDescription(kCFErrorDomainCocoa, code, description);
    CFRelease(description);
}

}  // namespace

CFPropertyListRef CFPropertyListCreateWithData(CFAllocatorRef, CFDataRef data, CFOptionFlags options,
                                               CFPropertyListFormat* format, CFErrorRef* error)
{
    // Cleared first, so after a success the caller does not see a stale pointer.
    if (error)
        *error = nullptr;
    const CFIndex length = CFDataGetLength(data);
    // libplist takes 32-bit lengths, so longer data is refused instead of being cut by the casts
    // below.
    if (CFGetTypeID(data) != kCFTypeIDData || length <= 0 || length > static_cast<CFIndex>(UINT32_MAX)) {
        SetError(error, kCFPropertyListReadCorruptError, "The data is empty or not property-list data.");
        return nullptr;
    }
    const auto* bytes = reinterpret_cast<const char*>(CFDataGetBytePtr(data));
    // The form is detected from the bytes themselves; the caller learns which it was through
    // format.
    const bool binary = plist_is_binary(bytes, static_cast<uint32_t>(length)) != 0;
    // XML text never holds a zero byte, and libplist aborts on a string that does.
    const std::string_view text(bytes, static_cast<size_t>(length));
    if (!binary && (text.find("<plist") == std::string_view::npos || text.find('\0') != std::string_view::npos)) {
        SetError(error, kCFPropertyListReadCorruptError, "The data is not a property list in XML or binary form.");
        return nullptr;
    }
    CFTypeRef result = nullptr;
    if (binary) {
        result = ReadBinaryPropertyList(CFDataGetBytePtr(data), static_cast<size_t>(length), options);
    } else {
        // root stays null if parsing fails. FromNode then returns null, so bad XML and unsupported
        // values share the error below.
        plist_t root = nullptr;
        plist_from_xml(bytes, static_cast<uint32_t>(length), &root);
        PlistPtr owner(root);
        result = FromNode(root, options, 0);
    }
    if (result == nullptr) {
        SetError(error, kCFPropertyListReadCorruptError, "The property list is malformed or holds unsupported values.");
        return nullptr;
    }
    // Set only on success; after a failure *format keeps what the caller had in it.
    if (format)
        *format = binary ? kCFPropertyListBinaryFormat_v1_0 : kCFPropertyListXMLFormat_v1_0;
    return result;
}

CFDataRef CFPropertyListCreateData(CFAllocatorRef, CFPropertyListRef propertyList, CFPropertyListFormat format,
                                   CFOptionFlags, CFErrorRef* error)
{
    if (error)
        *error = nullptr;
    if (format != kCFPropertyListXMLFormat_v1_0 && format != kCFPropertyListBinaryFormat_v1_0) {
        SetError(error, kCFPropertyListWriteStreamError, "Only the XML and binary forms can be written.");
        return nullptr;
    }
    // Building the tree is also the validity check, and owner-style cleanup by PlistPtr covers the
    // returns below.
    PlistPtr node(ToNode(propertyList, 0));
    if (!node) {
        SetError(error, kCFPropertyListWriteStreamError, "The object is not a valid property list.");
        return nullptr;
    }
    char* bytes = nullptr;
    uint32_t length = 0;
    if (format == kCFPropertyListXMLFormat_v1_0)
        plist_to_xml(node.get(), &bytes, &length);
    else
        plist_to_bin(node.get(), &bytes, &length);
    if (bytes == nullptr) {
        SetError(error, kCFPropertyListWriteStreamError, "The property list could not be written.");
        return nullptr;
    }
    // CFDataCreate has to copy, as libplist's buffer is freed on the next line.
    CFDataRef data = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes), length);
    std::free(bytes);
    return data;
}

CFPropertyListRef CFPropertyListCreateFromXMLData(CFAllocatorRef alloc, CFDataRef xmlData, CFOptionFlags options,
                                                  CFStringRef* errorString)
{
    CFErrorRef error = nullptr;
    CFPropertyListRef result = CFPropertyListCreateWithData(alloc, xmlData, options, nullptr, &error);
    // The caller owns the description and must release it; on success *errorString is null.
    if (errorString)
        *errorString = error != nullptr ? CFErrorCopyDescription(error) : nullptr;
    if (error)
        CFRelease(error);
    return result;
}

CFDataRef CFPropertyListCreateXMLData(CFAllocatorRef alloc, CFPropertyListRef propertyList)
{
    return CFPropertyListCreateData(alloc, propertyList, kCFPropertyListXMLFormat_v1_0, 0, nullptr);
}

// Copies by way of a node tree, so it has the limits of the stored form: null for something that
// is not a property list, and dates rounded to microseconds (1.23456789 becomes 1.234568). The
// options decide how mutable the result is, whatever the source was.
CFPropertyListRef CFPropertyListCreateDeepCopy(CFAllocatorRef, CFPropertyListRef propertyList, CFOptionFlags options)
{
    PlistPtr node(ToNode(propertyList, 0));
    return node ? FromNode(node.get(), options, 0) : nullptr;
}

Boolean CFPropertyListIsValid(CFPropertyListRef propertyList, CFPropertyListFormat format)
{
    if (format != kCFPropertyListXMLFormat_v1_0 && format != kCFPropertyListBinaryFormat_v1_0)
        return false;
    // Converts the whole object and throws the tree away, so the cost grows with its size. Both
    // accepted formats get the same check.
    PlistPtr node(ToNode(propertyList, 0));
    return node != nullptr;
}
