// CFCollectionsTest.cpp - arrays, dictionaries, numbers, booleans and data: ownership and contents.
#include "toolbox/cf/CFArray.h"
#include "toolbox/cf/CFData.h"
#include "toolbox/cf/CFDictionary.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/cf/CFString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// The caller owns the number and must release it. CFNumberCreate copies the value, so the address
// of a parameter is enough.
CFNumberRef Int(int v) { return CFNumberCreate(nullptr, kCFNumberIntType, &v); }

// Has the shape CFArraySortValues expects. The third argument is the sort's context pointer, which
// this order does not need.
CFComparisonResult CompareNumbers(const void* a, const void* b, void*)
{
    return CFNumberCompare(static_cast<CFNumberRef>(a), static_cast<CFNumberRef>(b), nullptr);
}

}  // namespace

TEST(CFArray, HoldsRetainedValuesAndEditsInPlace)
{
    CFMutableArrayRef a = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    CFStringRef s = CFStringCreateWithUTF8("x");
    CFArrayAppendValue(a, s);
    // One reference belongs to the test and one to the array.
    EXPECT_EQ(CFGetRetainCount(s), 2);
    CFArrayInsertValueAtIndex(a, 0, CFSTR("first"));
    CFArrayInsertValueAtIndex(a, 5, CFSTR("ignored"));   // past the end
    ASSERT_EQ(CFArrayGetCount(a), 2);
    EXPECT_TRUE(CFEqual(CFArrayGetValueAtIndex(a, 0), CFSTR("first")));
    // With two values index 2 is already past the end, and the read gives null.
    EXPECT_EQ(CFArrayGetValueAtIndex(a, 2), nullptr);
    EXPECT_EQ(CFArrayGetFirstIndexOfValue(a, CFRangeMake(0, 2), CFSTR("x")), 1);   // found by CFEqual
    // Replacing a value releases the old one. After the insert at 0, s sits at index 1, so its
    // count drops from 2 back to the test's own reference.
    CFArraySetValueAtIndex(a, 1, CFSTR("y"));
    EXPECT_EQ(CFGetRetainCount(s), 1);
    CFArrayRemoveValueAtIndex(a, 0);
    EXPECT_TRUE(CFEqual(CFArrayGetValueAtIndex(a, 0), CFSTR("y")));

    CFArrayRef copy = CFArrayCreateCopy(nullptr, a);
    CFArrayAppendValue(const_cast<CFMutableArrayRef>(copy), CFSTR("z"));   // immutable: ignored
    EXPECT_EQ(CFArrayGetCount(copy), 1);
    EXPECT_TRUE(CFEqual(copy, a));
    // Source and destination are the same array, so the values have to be taken before growth can
    // move the storage. The one value "y" becomes two.
    CFArrayAppendArray(a, a, CFRangeMake(0, 1));   // appending itself
    EXPECT_EQ(CFArrayGetCount(a), 2);
    CFRelease(copy);
    CFRelease(a);
    CFRelease(s);
}

TEST(CFArray, SortsAndHoldsRawPointersWithoutCallbacks)
{
    CFMutableArrayRef a = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    // The 1 appears twice so that the sort also meets equal values.
    for (int v : {5, 1, 4, 1, 3}) {
        CFNumberRef n = Int(v);
        CFArrayAppendValue(a, n);
        // The array holds its own reference, so it is the only owner from here on.
        CFRelease(n);
    }
    CFArraySortValues(a, CFRangeMake(0, CFArrayGetCount(a)), CompareNumbers, nullptr);
    // Starts below all the values, so the first comparison passes. The check allows equality
    // because the sorted order is 1, 1, 3, 4, 5.
    int last = -1;
    for (CFIndex i = 0; i < CFArrayGetCount(a); ++i) {
        int v = 0;
        CFNumberGetValue(static_cast<CFNumberRef>(CFArrayGetValueAtIndex(a, i)), kCFNumberIntType, &v);
        EXPECT_LE(last, v);
        last = v;
    }
    CFRelease(a);

    static int x = 1, y = 2;
    const void* raw[] = {&x, &y};
    // Null callbacks mean plain pointers: nothing is retained, released or compared by CFEqual.
    // That is required here, since an int is not a CF object and has no reference count.
    CFArrayRef r = CFArrayCreate(nullptr, raw, 2, nullptr);
    EXPECT_EQ(CFArrayGetValueAtIndex(r, 1), &y);
    // With no equality callback the search compares addresses, and &y is at index 1.
    EXPECT_EQ(CFArrayGetFirstIndexOfValue(r, CFRangeMake(0, 2), &y), 1);
    CFRelease(r);
}

TEST(CFDictionary, SetsReplacesAndRemovesWithOwnership)
{
    // These key callbacks copy a string key instead of retaining it, which the change to key below
    // relies on.
    CFMutableDictionaryRef d =
        CFDictionaryCreateMutable(nullptr, 0, &kCFCopyStringDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CFMutableStringRef key = CFStringCreateMutableCopy(nullptr, 0, CFSTR("00001033"));
    CFStringRef value = CFStringCreateWithUTF8("en_US");
    CFDictionarySetValue(d, key, value);
    EXPECT_EQ(CFGetRetainCount(value), 2);
    CFStringAppend(key, CFSTR("x"));   // the dictionary copied the key: the entry stays reachable
    EXPECT_TRUE(CFEqual(CFDictionaryGetValue(d, CFSTR("00001033")), CFSTR("en_US")));
    // The key now reads "00001033x", and no entry has that name.
    EXPECT_EQ(CFDictionaryGetValue(d, key), nullptr);

    CFDictionaryAddValue(d, CFSTR("00001033"), CFSTR("other"));   // present: unchanged
    CFDictionaryReplaceValue(d, CFSTR("00000411"), CFSTR("ja_JP"));   // absent: unchanged
    EXPECT_EQ(CFDictionaryGetCount(d), 1);
    CFDictionarySetValue(d, CFSTR("00001033"), CFSTR("en_GB"));
    // Set replaces where Add did not, and lets go of the old value: its count falls from 2 to 1.
    EXPECT_EQ(CFGetRetainCount(value), 1);
    EXPECT_TRUE(CFDictionaryContainsValue(d, CFSTR("en_GB")));

    CFDictionaryRef copy = CFDictionaryCreateCopy(nullptr, d);
    EXPECT_TRUE(CFEqual(copy, d));
    CFDictionaryRemoveValue(d, CFSTR("00001033"));
    EXPECT_EQ(CFDictionaryGetCount(d), 0);
    // The copy has its own table, so removing the entry from d leaves the copy with one entry and
    // the two unequal.
    EXPECT_FALSE(CFEqual(copy, d));
    CFDictionarySetValue(const_cast<CFMutableDictionaryRef>(copy), CFSTR("a"), CFSTR("b"));   // immutable
    EXPECT_EQ(CFDictionaryGetCount(copy), 1);

    // The call is given no array sizes, so both must have room for as many entries as the
    // dictionary counts, here one. The pointers it fills in are lent and are not released.
    const void* keys[1];
    const void* values[1];
    CFDictionaryGetKeysAndValues(copy, keys, values);
    EXPECT_TRUE(CFEqual(keys[0], CFSTR("00001033")));
    CFRelease(copy);
    CFRelease(d);
    CFRelease(key);
    CFRelease(value);
}

// An int 1033 and a double 1033.0 are equal by value. Their hashes must agree as well, or the
// lookup would search in the wrong place and miss the entry.
TEST(CFDictionary, NumbersOfDifferentTypesAreTheSameKey)
{
    CFMutableDictionaryRef d =
        CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CFNumberRef i = Int(1033);
    const double v = 1033.0;
    CFNumberRef f = CFNumberCreate(nullptr, kCFNumberDoubleType, &v);
    CFDictionarySetValue(d, i, CFSTR("en_US"));
    EXPECT_TRUE(CFEqual(CFDictionaryGetValue(d, f), CFSTR("en_US")));
    CFRelease(i);
    CFRelease(f);
    CFRelease(d);
}

TEST(CFNumber, ConvertsAndReportsLoss)
{
    const double d = 2.75;
    CFNumberRef n = CFNumberCreate(nullptr, kCFNumberFloat64Type, &d);
    int i = 0;
    // False reports a loss, not a refusal: the value is still written, cut from 2.75 to 2.
    EXPECT_FALSE(CFNumberGetValue(n, kCFNumberIntType, &i));
    EXPECT_EQ(i, 2);
    float f = 0;
    // 2.75 is 11/4, which a float holds exactly, so nothing is lost although the type is narrower.
    EXPECT_TRUE(CFNumberGetValue(n, kCFNumberFloatType, &f));
    EXPECT_TRUE(CFNumberIsFloatType(n));
    CFRelease(n);

    const int64_t big = 70000;
    n = CFNumberCreate(nullptr, kCFNumberSInt64Type, &big);
    int16_t s = 0;
    // An int16_t ends at 32767, so 70000 does not fit, while the 32-bit read below keeps it whole.
    EXPECT_FALSE(CFNumberGetValue(n, kCFNumberSInt16Type, &s));
    int32_t w = 0;
    EXPECT_TRUE(CFNumberGetValue(n, kCFNumberSInt32Type, &w));
    EXPECT_EQ(w, 70000);
    CFNumberRef smaller = Int(5);
    // The two numbers were created with different types, and the comparison goes by value.
    EXPECT_EQ(CFNumberCompare(smaller, n, nullptr), kCFCompareLessThan);
    CFRelease(smaller);
    CFStringRef text = CFCopyDescription(n);
    EXPECT_EQ(CFStringToUTF8(text), "70000");
    CFRelease(text);
    CFRelease(n);

    EXPECT_TRUE(CFBooleanGetValue(kCFBooleanTrue));
    EXPECT_FALSE(CFBooleanGetValue(kCFBooleanFalse));
    CFRelease(kCFBooleanTrue);   // constants: never freed
    EXPECT_TRUE(CFBooleanGetValue(kCFBooleanTrue));
}

TEST(CFData, EditsBytes)
{
    CFMutableDataRef d = CFDataCreateMutable(nullptr, 0);
    CFDataAppendBytes(d, reinterpret_cast<const UInt8*>("hello"), 5);
    // The source is the fifth byte of the same buffer, the "o" of "hello". It has to be read
    // before the edit moves or overwrites the storage; the "h" then becomes "o".
    CFDataReplaceBytes(d, CFRangeMake(0, 1), CFDataGetBytePtr(d) + 4, 1);   // source inside the data
    EXPECT_EQ(std::memcmp(CFDataGetBytePtr(d), "oello", 5), 0);
    // Growing from 5 to 7 bytes fills the new ones with zero.
    CFDataSetLength(d, 7);
    EXPECT_EQ(CFDataGetBytePtr(d)[6], 0);
    // The range would end at 11 in 7 bytes. The whole request is dropped, not cut down to the
    // bytes that exist.
    CFDataDeleteBytes(d, CFRangeMake(1, 10));   // out of range: ignored
    EXPECT_EQ(CFDataGetLength(d), 7);
    CFDataRef c = CFDataCreateCopy(nullptr, d);
    EXPECT_TRUE(CFEqual(c, d));
    CFDataSetLength(const_cast<CFMutableDataRef>(c), 0);   // immutable: ignored
    EXPECT_EQ(CFDataGetLength(c), 7);
    CFRelease(c);
    CFRelease(d);
}
