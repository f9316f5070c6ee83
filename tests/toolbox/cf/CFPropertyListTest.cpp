// CFPropertyListTest.cpp - property lists in XML and binary form: round trips, format detection, bad input.
#include "toolbox/cf/CFPropertyList.h"

#include "toolbox/cf/CFArray.h"
#include "toolbox/cf/CFDate.h"
#include "toolbox/cf/CFDictionary.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/cf/CFURL.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The caller owns the result. The length comes from the string and not from a terminator, so zero
// bytes inside are kept.
CFDataRef DataOf(const std::string& bytes)
{
    return CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes.data()), static_cast<CFIndex>(bytes.size()));
}

// A dictionary holding every kind of value.
CFMutableDictionaryRef Sample()
{
    // The caller owns the dictionary and releases it.
    CFMutableDictionaryRef d =
        CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    // The negative number checks that the sign survives. 0.125 is 1/8, exact in binary, so writing
    // it as text and reading it back cannot change it.
    const int64_t neg = -5;
    const double real = 0.125;
    CFNumberRef n = CFNumberCreate(nullptr, kCFNumberSInt64Type, &neg);
    CFNumberRef r = CFNumberCreate(nullptr, kCFNumberDoubleType, &real);
    // The length is given because the first byte is zero; without it the string would end up
    // empty.
    CFDataRef data = DataOf(std::string("\0\x01\xFF", 3));
    CFDateRef date = CFDateCreate(nullptr, 123456789.0);   // XML dates hold whole seconds
    CFMutableArrayRef docs = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    // The angle brackets, the ampersand and the quotes have a meaning in XML and must come back
    // unchanged. The next entry does the same for text outside ASCII.
    CFArrayAppendValue(docs, CFSTR("/home/user/Chart <1> & \"2\".qv"));
    CFArrayAppendValue(docs, CFSTR("日本語"));
    CFDictionarySetValue(d, CFSTR("Integer"), n);
    CFDictionarySetValue(d, CFSTR("Real"), r);
    CFDictionarySetValue(d, CFSTR("Data"), data);
    CFDictionarySetValue(d, CFSTR("Date"), date);
    CFDictionarySetValue(d, CFSTR("Recent Docs"), docs);
    CFDictionarySetValue(d, CFSTR("Flag"), kCFBooleanTrue);
    // The dictionary and the array retain what they hold, so the creating references can go and d
    // becomes the only owner. The boolean is a shared constant and was not created here, so it is
    // not in the list.
    for (CFTypeRef o : {CFTypeRef(n), CFTypeRef(r), CFTypeRef(data), CFTypeRef(date), CFTypeRef(docs)})
        CFRelease(o);
    return d;
}

}  // namespace

TEST(CFPropertyList, RoundTripsInXMLAndBinary)
{
    CFMutableDictionaryRef sample = Sample();
    for (CFPropertyListFormat format : {kCFPropertyListXMLFormat_v1_0, kCFPropertyListBinaryFormat_v1_0}) {
        CFErrorRef error = nullptr;
        CFDataRef bytes = CFPropertyListCreateData(nullptr, sample, format, 0, &error);
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(error, nullptr);
        // Starts as a format that is not tested here, so a match below means that the reader set
        // it.
        CFPropertyListFormat read = kCFPropertyListOpenStepFormat;
        // The reader is not told the format and has to recognise it from the bytes.
        CFPropertyListRef back = CFPropertyListCreateWithData(nullptr, bytes, kCFPropertyListImmutable, &read, &error);
        ASSERT_NE(back, nullptr) << format;
        EXPECT_EQ(read, format);
        EXPECT_TRUE(CFEqual(back, sample)) << format;
        // Immutable unless asked otherwise.
        CFDictionarySetValue(static_cast<CFMutableDictionaryRef>(const_cast<void*>(back)), CFSTR("New"), CFSTR("x"));
        // The edit was ignored, not refused with an error, so the proof is that the key is absent.
        EXPECT_EQ(CFDictionaryGetValue(static_cast<CFDictionaryRef>(back), CFSTR("New")), nullptr);
        CFRelease(back);
        CFRelease(bytes);
    }
    // Equal lists give equal bytes (sorted keys).
    CFDataRef a = CFPropertyListCreateXMLData(nullptr, sample);
    // The copy is a separate set of objects. Writing it must give the same bytes as writing the
    // sample, so the output cannot depend on how a dictionary happens to store its entries.
    CFDictionaryRef copy = static_cast<CFDictionaryRef>(CFPropertyListCreateDeepCopy(nullptr, sample, 0));
    CFDataRef b = CFPropertyListCreateXMLData(nullptr, copy);
    EXPECT_TRUE(CFEqual(a, b));
    // The data has no terminator, so its length is passed along.
    const std::string xml(reinterpret_cast<const char*>(CFDataGetBytePtr(a)), CFDataGetLength(a));
    EXPECT_LT(xml.find("<key>Data</key>"), xml.find("<key>Flag</key>"));
    CFRelease(a);
    CFRelease(b);
    CFRelease(copy);
    CFRelease(sample);
}

TEST(CFPropertyList, MutableContainersCanBeEdited)
{
    CFDataRef bytes = DataOf("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><array>"
                             "<string>x</string></array></dict></plist>");
    // The option must reach the containers inside too: the array edited below is a value in the
    // outer dictionary.
    CFPropertyListRef p = CFPropertyListCreateWithData(nullptr, bytes, kCFPropertyListMutableContainers, nullptr, nullptr);
    ASSERT_EQ(CFGetTypeID(p), CFDictionaryGetTypeID());
    // The array is lent by the dictionary, so it is edited in place and goes away with p. The cast
    // only removes the const that the Get call adds.
    auto array = static_cast<CFMutableArrayRef>(
        const_cast<void*>(CFDictionaryGetValue(static_cast<CFDictionaryRef>(p), CFSTR("a"))));
    CFArrayAppendValue(array, CFSTR("y"));
    EXPECT_EQ(CFArrayGetCount(array), 2);
    CFRelease(p);
    CFRelease(bytes);
}

TEST(CFPropertyList, BadInputGivesAnErrorNeverAPartialList)
{
    // Each text breaks at a different stage. The \xC3 starts a two-byte UTF-8 character, but "<"
    // follows it. The first binary case is too short for the 32-byte trailer that ends the format;
    // the second has room for one, but its sizes, counts and offsets are all impossibly large.
    const std::string cases[] = {
        "",
        "not a property list",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><integer>1</integer>",   // truncated
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><string>\xC3</string></dict></plist>",
        "bplist00\x01\x02\x03",
        std::string("bplist00") + std::string(40, '\xFF'),
    };
    for (const std::string& text : cases) {
        CFDataRef bytes = DataOf(text);
        // Reset on each turn, so a pointer released in the turn before cannot pass for a new
        // error.
        CFErrorRef error = nullptr;
        EXPECT_EQ(CFPropertyListCreateWithData(nullptr, bytes, 0, nullptr, &error), nullptr) << text;
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(CFErrorGetCode(error), kCFPropertyListReadCorruptError);
        CFRelease(error);
        // This call reports failure through a string instead of an error object. The caller owns
        // the string, as it does the error above.
        CFStringRef message = nullptr;
        EXPECT_EQ(CFPropertyListCreateFromXMLData(nullptr, bytes, 0, &message), nullptr);
        EXPECT_NE(message, nullptr);
        CFRelease(message);
        CFRelease(bytes);
    }
}

// A binary list of one object (the given bytes at offset 8) with one-byte offsets and references.
template <size_t N>
std::string OneObjectBinary(const char (&object)[N])
{
    // N counts the literal's closing zero, so N - 1 bytes are taken. Zeros inside the object are
    // kept, as the length comes from the array type.
    std::string b = "bplist00" + std::string(object, N - 1);
    // The offset table follows the object. For "\xA1\x00" that is 8 + 2 = 10.
    const size_t table = b.size();
    // The table's only entry: object 0 starts at byte 8, straight after the header.
    b.push_back(8);
    // The trailer starts here. Six zero bytes come first, then the size of an offset and the size
    // of a reference, one byte each.
    b += std::string(6, '\0') + '\x01' + '\x01';
    // The object count, the index of the top object and the position of the offset table, each as
    // eight bytes with the highest first. With the two-byte object the list is 8 + 2 + 1 + 32 = 43
    // bytes long.
    for (uint64_t v : {uint64_t{1}, uint64_t{0}, uint64_t{table}})
        for (int i = 7; i >= 0; --i)
            b.push_back(static_cast<char>(v >> (8 * i)));
    return b;
}

TEST(CFPropertyList, BinaryReaderChecksEveryReference)
{
    // In an object's first byte the high half is the kind and the low half the length, so \x53 is
    // a string of three bytes and \xA1 an array of one reference. A low half of F moves the length
    // into an integer that follows: \x5F\x10\x7F claims 127 bytes where three exist. Literals are
    // split after a \x escape because it would swallow following hex digits, such as the "a" after
    // \x53.
    struct Case {
        std::string bytes;
        bool readable;
    } cases[] = {
        {OneObjectBinary("\x53" "a\0b"), true},          // a string holding a zero byte is still a string
        {OneObjectBinary("\xA1\x00"), false},            // an array that holds itself
        {OneObjectBinary("\xA1\x05"), false},            // a reference past the objects
        {OneObjectBinary("\x5F\x10\x7F" "abc"), false},   // a length past the data
        {OneObjectBinary("\xD1\x00\x00"), false},       // a dictionary whose key is itself
        {OneObjectBinary("\x00"), false},                 // null is no value
        {OneObjectBinary("\x13\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"), true},   // -1
    };
    for (const Case& c : cases) {
        CFDataRef data = DataOf(c.bytes);
        // Starts as XML, so finding binary below shows that the reader set it.
        CFPropertyListFormat format = kCFPropertyListXMLFormat_v1_0;
        CFPropertyListRef p = CFPropertyListCreateWithData(nullptr, data, 0, &format, nullptr);
        // The message gives the size, as the bytes themselves would not print well.
        EXPECT_EQ(p != nullptr, c.readable) << c.bytes.size();
        if (p) {
            EXPECT_EQ(format, kCFPropertyListBinaryFormat_v1_0);
            CFRelease(p);
        }
        CFRelease(data);
    }
}

TEST(CFPropertyList, RefusesWhatIsNotAPropertyList)
{
    CFMutableDictionaryRef d =
        CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    const int key = 1;
    CFNumberRef numberKey = CFNumberCreate(nullptr, kCFNumberIntType, &key);
    // CFDictionary accepts a number as a key, but a property list allows only strings there. The
    // list must be refused although the value is fine.
    CFDictionarySetValue(d, numberKey, CFSTR("v"));
    CFErrorRef error = nullptr;
    EXPECT_EQ(CFPropertyListCreateData(nullptr, d, kCFPropertyListXMLFormat_v1_0, 0, &error), nullptr);
    EXPECT_NE(error, nullptr);
    CFRelease(error);
    EXPECT_FALSE(CFPropertyListIsValid(d, kCFPropertyListXMLFormat_v1_0));
    CFURLRef url = CFURLCreateWithString(nullptr, CFSTR("file:///tmp/x"), nullptr);
    EXPECT_FALSE(CFPropertyListIsValid(url, kCFPropertyListBinaryFormat_v1_0));
    // A plain string is a valid list in the other two formats, so here it is the format that is
    // refused.
    EXPECT_FALSE(CFPropertyListIsValid(CFSTR("x"), kCFPropertyListOpenStepFormat));

    // An array that holds itself is too deep to write.
    CFMutableArrayRef loop = CFArrayCreateMutable(nullptr, 0, nullptr);
    // The array has no callbacks and so does not retain itself; the single release below is enough
    // to free it.
    CFArrayAppendValue(loop, loop);
    EXPECT_FALSE(CFPropertyListIsValid(loop, kCFPropertyListXMLFormat_v1_0));
    CFRelease(loop);
    CFRelease(url);
    CFRelease(numberKey);
    CFRelease(d);
}
