// CFStringTest.cpp - strings: bytes in and out, editing, search, comparison and formatting.
#include "toolbox/cf/CFString.h"

#include "toolbox/cf/CFLocale.h"

#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Owns one reference for the scope of a test.
struct Ref {
    // Holds the reference passed in without retaining it, and releases it at the end of the scope.
    // Null is allowed and is then not released.
    CFTypeRef ref;
    explicit Ref(CFTypeRef r) : ref(r) {}
    ~Ref() { if (ref) CFRelease(ref); }
    // Not copyable, since two owners of one reference would release it twice.
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    CFStringRef str() const { return static_cast<CFStringRef>(ref); }
    // Only a cast: it does not make the string mutable. Use it for strings created as mutable,
    // because edits to others are ignored.
    CFMutableStringRef mut() const { return const_cast<CFMutableStringRef>(static_cast<CFStringRef>(ref)); }
};

// Reads a borrowed string and leaves the reference with the caller, which suits both Ref objects
// and constants.
std::string UTF8(CFStringRef s) { return CFStringToUTF8(s); }

// Passes its arguments on as a real caller would. The usual promotions apply, so an int32_t
// arrives as a 32-bit int even where the format says "%ld".
std::string Format(CFStringRef format, ...)
{
    va_list args;
    va_start(args, format);
    CFStringRef s = CFStringCreateWithFormatAndArguments(nullptr, nullptr, format, args);
    va_end(args);
    std::string out = UTF8(s);
    CFRelease(s);
    return out;
}

}  // namespace

TEST(CFString, CreatesFromPascalCAndBytesInEachEncoding)
{
    // The first byte is the length, 5, and \x8E is é in Mac Roman. The literal is split because c,
    // a and f are hex digits and would otherwise join the \x05 escape.
    const unsigned char pascal[] = "\x05" "caf\x8E!";
    Ref a(CFStringCreateWithPascalString(nullptr, pascal, kCFStringEncodingMacRoman));
    EXPECT_EQ(UTF8(a.str()), "café!");
    // Four bytes make two characters: 93 FA is 日 and 96 7B is 本.
    Ref b(CFStringCreateWithCString(nullptr, "\x93\xFA\x96\x7B", kCFStringEncodingMacJapanese));
    EXPECT_EQ(UTF8(b.str()), "日本");
    // The byte 5C must read as a backslash and not as a yen sign, which some Shift-JIS tables put
    // there.
    Ref c(CFStringCreateWithCString(nullptr, "\x5C", kCFStringEncodingShiftJIS));
    EXPECT_EQ(UTF8(c.str()), "\\");
    // Three of the five bytes are the byte order mark. The last argument says that one may be
    // present, so it is dropped and two characters remain.
    Ref d(CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>("\xEF\xBB\xBFhi"), 5, kCFStringEncodingUTF8,
                                  true));
    EXPECT_EQ(CFStringGetLength(d.str()), 2);
    // Bytes that do not fit the encoding give null, not a shortened string. Here \xC3 lacks its
    // second byte; below, \xE9 lies above the ASCII range.
    EXPECT_EQ(CFStringCreateWithCString(nullptr, "caf\xC3", kCFStringEncodingUTF8), nullptr);
    EXPECT_EQ(CFStringCreateWithCString(nullptr, "\xE9", kCFStringEncodingASCII), nullptr);
    EXPECT_EQ(CFStringCreateWithPascalString(nullptr, nullptr, kCFStringEncodingMacRoman), nullptr);
}

TEST(CFString, ConstantStringsAreSharedAndImmortal)
{
    CFStringRef a = CFSTR("Language");
    EXPECT_EQ(a, CFSTR("Language"));
    // Releases without a matching retain must leave the constant alive; reading it afterwards
    // checks that.
    CFRelease(a);
    CFRelease(a);
    EXPECT_EQ(UTF8(a), "Language");
    Ref copy(CFStringCreateWithCString(nullptr, "Language", kCFStringEncodingASCII));
    EXPECT_TRUE(CFEqual(a, copy.str()));
    // Equal strings need equal hashes, or a constant could not find an entry stored under a string
    // built at run time.
    EXPECT_EQ(CFHash(a), CFHash(copy.str()));
    EXPECT_EQ(CFGetTypeID(a), CFStringGetTypeID());
    Ref same(CFStringCreateCopy(nullptr, copy.str()));
    EXPECT_EQ(same.ref, copy.ref);   // an immutable copy is the same object
    // Both Ref objects hold the same string, each with one reference of its own to release.
    EXPECT_EQ(CFGetRetainCount(copy.str()), 2);
}

TEST(CFString, GetsPascalCAndBytesWithinTheirBudgets)
{
    Str255 p;
    EXPECT_TRUE(CFStringGetPascalString(CFSTR("café"), p, sizeof p, kCFStringEncodingMacRoman));
    // A Pascal string has no terminator, so the length byte decides how much is read.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(p + 1), p[0]), "caf\x8E");
    EXPECT_TRUE(CFStringGetPascalString(CFSTR("café"), p, sizeof p, kCFStringEncodingUTF8));
    // The é takes two bytes in UTF-8, so the length is 3 + 2.
    EXPECT_EQ(p[0], 5);

    // 200 accented letters: 200 bytes in Mac Roman, 400 in UTF-8, more than a length byte can hold.
    Ref longText(CFStringCreateMutable(nullptr, 0));
    for (int i = 0; i < 200; ++i)
        CFStringAppend(longText.mut(), CFSTR("é"));
    EXPECT_TRUE(CFStringGetPascalString(longText.str(), p, sizeof p, kCFStringEncodingMacRoman));
    EXPECT_EQ(p[0], 200);
    EXPECT_FALSE(CFStringGetPascalString(longText.str(), p, sizeof p, kCFStringEncodingUTF8));
    // On failure the length byte is zero, so the buffer reads as an empty string and not as
    // cut-off text or the previous result.
    EXPECT_EQ(p[0], 0);
    EXPECT_FALSE(CFStringGetPascalString(CFSTR("日本"), p, sizeof p, kCFStringEncodingMacRoman));

    char c[6];
    // Five characters and the terminator fill the six bytes exactly. One more character makes the
    // call fail.
    EXPECT_TRUE(CFStringGetCString(CFSTR("abcde"), c, 6, kCFStringEncodingASCII));
    EXPECT_STREQ(c, "abcde");
    EXPECT_FALSE(CFStringGetCString(CFSTR("abcdef"), c, 6, kCFStringEncodingASCII));

    // Size query, loss byte, and no partial character at the end of the buffer.
    CFIndex used = 0;
    CFStringRef text = CFSTR("a日本b");
    // Without a buffer the call only measures. It returns the characters converted, 4, while used
    // gets the bytes: 1 + 3 + 3 + 1 = 8.
    EXPECT_EQ(CFStringGetBytes(text, CFRangeMake(0, 4), kCFStringEncodingUTF8, 0, false, nullptr, 0, &used), 4);
    EXPECT_EQ(used, 8);
    UInt8 buf[8];
    // Five bytes hold "a" and 日, which is 1 + 3 = 4. 本 would need bytes up to 7, so the call stops
    // after two characters and leaves the fifth byte unused.
    EXPECT_EQ(CFStringGetBytes(text, CFRangeMake(0, 4), kCFStringEncodingUTF8, 0, false, buf, 5, &used), 2);
    EXPECT_EQ(used, 4);
    // Mac Roman has neither ideograph, so each is replaced by the loss byte and still counts as
    // converted.
    EXPECT_EQ(CFStringGetBytes(text, CFRangeMake(0, 4), kCFStringEncodingMacRoman, '?', false, buf, 8, &used), 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), used), "a??b");
    // A loss byte of zero means no replacement: conversion stops at the first character that does
    // not fit, after "a".
    EXPECT_EQ(CFStringGetBytes(text, CFRangeMake(0, 4), kCFStringEncodingMacRoman, 0, false, buf, 8, &used), 1);
    // The range ends at 7 in a text of 4 characters, and nothing is converted, not even the last
    // one.
    EXPECT_EQ(CFStringGetBytes(text, CFRangeMake(3, 4), kCFStringEncodingUTF8, 0, false, buf, 8, &used), 0);
}

TEST(CFString, EditsMutableCopiesOnly)
{
    Ref s(CFStringCreateMutableCopy(nullptr, 0, CFSTR("  Hello World \n")));
    // Removes the spaces and the line break at both ends; the space between the words stays.
    CFStringTrimWhitespace(s.mut());
    EXPECT_EQ(UTF8(s.str()), "Hello World");
    CFStringInsert(s.mut(), 5, CFSTR(","));
    CFStringAppend(s.mut(), CFSTR("!"));
    EXPECT_EQ(UTF8(s.str()), "Hello, World!");
    CFStringDelete(s.mut(), CFRangeMake(0, 7));
    EXPECT_EQ(UTF8(s.str()), "World!");
    // The range would end at 14 in 6 characters. The whole request is dropped, not cut down to
    // "ld!".
    CFStringDelete(s.mut(), CFRangeMake(4, 10));   // past the end: ignored
    CFStringInsert(s.mut(), 99, CFSTR("x"));
    EXPECT_EQ(UTF8(s.str()), "World!");
    CFStringAppend(s.mut(), s.str());               // appending itself
    EXPECT_EQ(UTF8(s.str()), "World!World!");

    CFStringRef fixed = CFSTR("const");
    CFStringAppend(const_cast<CFMutableStringRef>(fixed), CFSTR("x"));
    EXPECT_EQ(UTF8(fixed), "const");

    Ref bounded(CFStringCreateMutable(nullptr, 3));
    // The limit is three characters. Text that would pass it is refused as a whole, so the length
    // stays 0 and not 3.
    CFStringAppend(bounded.mut(), CFSTR("abcd"));
    EXPECT_EQ(CFStringGetLength(bounded.str()), 0);

    Ref pattern(CFStringCreateMutableCopy(nullptr, 0, CFSTR("H:mm:ss a HH")));
    // Returns the number of replacements: one H at the start and two at the end. The text keeps
    // its 12 characters, so the same range is valid again below.
    EXPECT_EQ(CFStringFindAndReplace(pattern.mut(), CFSTR("H"), CFSTR("h"), CFRangeMake(0, 12), 0), 3);
    EXPECT_EQ(UTF8(pattern.str()), "h:mm:ss a hh");
    // Removing the "a" leaves the spaces from both sides of it. The trim that follows works only
    // at the ends, so both remain in the result.
    EXPECT_EQ(CFStringFindAndReplace(pattern.mut(), CFSTR("a"), CFSTR(""), CFRangeMake(0, 12), 0), 1);
    CFStringTrimWhitespace(pattern.mut());
    EXPECT_EQ(UTF8(pattern.str()), "h:mm:ss  hh");
}

TEST(CFString, FindsWithOptions)
{
    CFStringRef text = CFSTR("EEEE, MMMM d, yyyy MMMM");
    // The matches start at 6 and 19. A forward search gives the first and a backward one the last,
    // and either way the location counts from the start of the text.
    CFRange r = CFStringFind(text, CFSTR("mmmm"), kCFCompareCaseInsensitive);
    EXPECT_EQ(r.location, 6);
    EXPECT_EQ(r.length, 4);
    EXPECT_EQ(CFStringFind(text, CFSTR("MMMM"), kCFCompareBackwards).location, 19);
    EXPECT_EQ(CFStringFind(text, CFSTR("mmmm"), 0).location, kCFNotFound);
    // Anchored allows a match only at the start, where the text has EEEE.
    EXPECT_EQ(CFStringFind(text, CFSTR("MMMM"), kCFCompareAnchored).location, kCFNotFound);
    EXPECT_TRUE(CFStringHasPrefix(text, CFSTR("EEEE")));
    EXPECT_TRUE(CFStringHasSuffix(text, CFSTR("MMMM")));
    // The letters in the text are full-width capitals, so one option alone would not find the
    // half-width small "b".
    EXPECT_EQ(CFStringFind(CFSTR("ＡＢＣ"), CFSTR("b"), kCFCompareWidthInsensitive | kCFCompareCaseInsensitive).location,
              1);
}

TEST(CFString, ComparesWithTheOptionsCallersUse)
{
    // Localized comparison follows the locale in force. Fixing it keeps the results the same on
    // each machine.
    const test_support::ScopedEnv locale("LC_ALL", "en_US.UTF-8");
    // Without options the comparison goes by character codes: "a" (0x61) comes after "B" (0x42),
    // and "file2" after "file10" because "2" is greater than "1". Localized order puts a before B,
    // and numeric order compares 2 with 10.
    struct Case {
        const char* a;
        const char* b;
        // Options combine, and each removes one kind of difference only. "Résumé" still differs
        // from "resume" by its capital once the accents are ignored. Forced ordering settles what
        // the other options call equal, so "abc" and "ABC" get an order again. Ignoring width also
        // joins the two half-width characters ｶﾞ into the single ガ.
        CFStringCompareFlags options;
        CFComparisonResult expected;
    } cases[] = {
        {"abc", "abc", 0, kCFCompareEqualTo},
        {"abc", "ABC", 0, kCFCompareGreaterThan},
        {"abc", "ABC", kCFCompareCaseInsensitive, kCFCompareEqualTo},
        {"a", "B", 0, kCFCompareGreaterThan},
        {"a", "B", kCFCompareLocalized, kCFCompareLessThan},
        {"Japanese", "JAPANESE", kCFCompareCaseInsensitive | kCFCompareWidthInsensitive, kCFCompareEqualTo},
        {"Ｊａｐａｎｅｓｅ", "Japanese", kCFCompareWidthInsensitive, kCFCompareEqualTo},
        {"ｶﾞ", "ガ", kCFCompareWidthInsensitive, kCFCompareEqualTo},
        {"Ｎｏｔ Ａｖａｉｌａｂｌｅ", "not available", kCFCompareLocalized | kCFCompareCaseInsensitive
                                                          | kCFCompareWidthInsensitive, kCFCompareEqualTo},
        {"Ｊａｐａｎｅｓｅ", "Japanese", 0, kCFCompareGreaterThan},
        {"file2", "file10", 0, kCFCompareGreaterThan},
        {"file2", "file10", kCFCompareNumerically, kCFCompareLessThan},
        {"file2", "file10", kCFCompareNumerically | kCFCompareLocalized, kCFCompareLessThan},
        {"résumé", "resume", kCFCompareDiacriticInsensitive, kCFCompareEqualTo},
        {"Résumé", "resume", kCFCompareDiacriticInsensitive | kCFCompareLocalized, kCFCompareGreaterThan},
        {"café", "cafe\u0301", kCFCompareNonliteral, kCFCompareEqualTo},
        {"abc", "ABC", kCFCompareCaseInsensitive | kCFCompareForcedOrdering, kCFCompareGreaterThan},
    };
    for (const Case& c : cases) {
        Ref a(CFStringCreateWithUTF8(c.a));
        Ref b(CFStringCreateWithUTF8(c.b));
        EXPECT_EQ(CFStringCompare(a.str(), b.str(), c.options), c.expected) << c.a << " / " << c.b << " " << c.options;
    }
}

TEST(CFString, FormatsTheSpecifiersCallersUse)
{
    // The precision of 8 pads with zeros, where the width alone would pad with spaces.
    EXPECT_EQ(Format(CFSTR("%8.8U"), 1033u), "00001033");
    EXPECT_EQ(Format(CFSTR("%d:  %s"), 3, "Chart"), "3:  Chart");
    EXPECT_EQ(Format(CFSTR("%s"), "caf\xC3\xA9"), "café");           // UTF-8
    EXPECT_EQ(Format(CFSTR("%s"), "caf\x8E"), "café");               // not UTF-8: Mac Roman
    EXPECT_EQ(Format(CFSTR("[%@]"), CFSTR("style")), "[style]");
    // "l" is 32 bits wide: a 32-bit -1 is -1 under d and i, 4294967295 under u, ffffffff under x.
    EXPECT_EQ(Format(CFSTR("%ld / %lu"), int32_t{-5}, uint32_t{7}), "-5 / 7");
    EXPECT_EQ(Format(CFSTR("%ld %li %lu %lx %lX %lo"), int32_t{-1}, int32_t{-1}, int32_t{-1}, int32_t{-1},
                     int32_t{-1}, int32_t{-1}),
              "-1 -1 4294967295 ffffffff FFFFFFFF 37777777777");
    EXPECT_EQ(Format(CFSTR("%ld|%lu|%d"), INT32_MIN, UINT32_MAX, 7), "-2147483648|4294967295|7");
    // Both q and ll read 64 bits: the values are -2^40 and 2^63, and the second fits only an
    // unsigned type.
    EXPECT_EQ(Format(CFSTR("%qd %llu"), int64_t{-1} << 40, uint64_t{1} << 63), "-1099511627776 9223372036854775808");
    // Fifteen digits hide the rounding error of 0.1, which 17 would show. The line below switches
    // to an exponent because 20 is beyond the precision.
    EXPECT_EQ(Format(CFSTR("%.15lg"), 0.1), "0.1");
    EXPECT_EQ(Format(CFSTR("%.15lg"), 1e20), "1e+20");
    EXPECT_EQ(Format(CFSTR("%d%%"), 25), "25%");
    // 1.005 has no exact binary form and is stored slightly below that value, so it rounds to
    // 1.00.
    EXPECT_EQ(Format(CFSTR("X:%0.2lf Y:%0.2lf"), 1.005, 2.5), "X:1.00 Y:2.50");
    EXPECT_EQ(Format(CFSTR("%08lX%08lX"), uint32_t{0xABCD}, uint32_t{0x12345678}), "0000ABCD12345678");
    // A minus sign pads on the right, a plain width on the left, and a precision cuts the text.
    EXPECT_EQ(Format(CFSTR("%-4s|%4s|%.2s"), "ab", "cd", "xyz"), "ab  |  cd|xy");
    // The star takes the width from the arguments, so 5 is used up before the 42 to be printed.
    EXPECT_EQ(Format(CFSTR("%*d"), 5, 42), "   42");
    // The S reads zero-terminated UTF-16 text and the C a single UTF-16 unit.
    EXPECT_EQ(Format(CFSTR("%S %C"), u"日本", static_cast<unsigned>(u'語')), "日本 語");
    // An hd keeps the low 16 bits: 70000 - 65536 = 4464. The c takes a Mac Roman code, and 0x8E is
    // é.
    EXPECT_EQ(Format(CFSTR("%lld %hd %c"), 1LL << 40, 70000, 0x8E), "1099511627776 4464 é");
    // Numbered arguments are not supported. The specifier is copied to the output as it stands, as
    // are the unfinished and refused ones below.
    EXPECT_EQ(Format(CFSTR("%1$d")), "%1$d");
    // One digit, the point and 600 decimals make 602 characters, so the output must not be limited
    // by a small fixed buffer.
    EXPECT_EQ(Format(CFSTR("%.600f"), 1.0).size(), 602u);
    EXPECT_EQ(Format(CFSTR("%n")), "%n");   // never writes through an argument
    EXPECT_EQ(Format(CFSTR("end %")), "end %");

    Ref m(CFStringCreateMutableCopy(nullptr, 0, CFSTR("n=")));
    CFStringAppendFormat(m.mut(), nullptr, CFSTR("%d"), 12);
    EXPECT_EQ(UTF8(m.str()), "n=12");
}

TEST(CFString, EncodingQueries)
{
    EXPECT_EQ(CFStringGetMostCompatibleMacStringEncoding(kCFStringEncodingShiftJIS), kCFStringEncodingMacJapanese);
    // ASCII has Mac Roman as its Mac counterpart. An encoding that is already a Mac one, or UTF-8,
    // comes back unchanged.
    EXPECT_EQ(CFStringGetMostCompatibleMacStringEncoding(kCFStringEncodingASCII), kCFStringEncodingMacRoman);
    EXPECT_EQ(CFStringGetMostCompatibleMacStringEncoding(kCFStringEncodingMacJapanese), kCFStringEncodingMacJapanese);
    EXPECT_EQ(CFStringGetMostCompatibleMacStringEncoding(kCFStringEncodingUTF8), kCFStringEncodingUTF8);
    EXPECT_EQ(CFStringGetSmallestEncoding(CFSTR("abc")), kCFStringEncodingASCII);
    EXPECT_EQ(CFStringGetSmallestEncoding(CFSTR("café")), kCFStringEncodingMacRoman);
    EXPECT_EQ(CFStringGetSmallestEncoding(CFSTR("日本")), kCFStringEncodingMacJapanese);
    // Mac Roman lacks the ideographs and Mac Japanese lacks é, so a text with both needs Unicode.
    EXPECT_EQ(CFStringGetSmallestEncoding(CFSTR("日本é")), kCFStringEncodingUnicode);
    // Leading zeros do not make the number octal; the text is read as decimal.
    EXPECT_EQ(CFStringGetIntValue(CFSTR("00001033")), 1033);
    // Reading stops at the first character that cannot belong to the number, the "x", and keeps
    // what came before: 2.5 × 1000.
    EXPECT_DOUBLE_EQ(CFStringGetDoubleValue(CFSTR("2.5e3x")), 2500.0);
}
