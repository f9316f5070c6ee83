// UTF8Test.cpp - the one UTF-8 writer: code points, UTF-16 in memory and as bytes, Latin-1.
#include "toolbox/intl/UTF8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace toolbox_intl;

// U+FFFD in UTF-8, written in place of whatever has no UTF-8 form.
constexpr const char* kFFFD = "\xEF\xBF\xBD";

TEST(UTF8, CodePointsTakeOneToFourBytes)
{
    struct Case { char32_t c; std::string bytes; };
    // The rows sit on both sides of the points where the length changes: 0x7F takes one byte and
    // 0x80 two. Zero needs the count constructor, as a literal "\0" would make an empty string.
    const Case cases[] = {
        {0x00, std::string(1, '\0')}, {0x7F, "\x7F"},
        {0x80, "\xC2\x80"}, {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"}, {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"}, {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, kFFFD}, {0xDFFF, kFFFD}, {0x110000, kFFFD},   // no UTF-8 form: U+FFFD
    };
    for (const Case& c : cases) {
        std::string out;
        AppendUTF8(c.c, out);
        EXPECT_EQ(out, c.bytes) << std::hex << uint32_t(c.c);
    }
}

struct UnitsCase {
    std::u16string units;
    std::string utf8;
    const char* why;
};
// In the second row 0xD83D and 0xDE00 join to U+1F600, four bytes. An unpaired unit costs one
// U+FFFD and does not swallow the unit after it, which is why the last row still finds its pair.
const UnitsCase kUnitsCases[] = {
    {u"A\u00E9\u20AC", "A\xC3\xA9\xE2\x82\xAC", "one, two and three bytes"},
    {u"\xD83D\xDE00", "\xF0\x9F\x98\x80", "a lead and a trail are one character"},
    {u"\xD83D", kFFFD, "a lead at the end"},
    {u"\xD83Dx", std::string(kFFFD) + "x", "a lead before a unit that is no trail"},
    {u"\xDE00\xD83D", std::string(kFFFD) + kFFFD, "trail before lead: both unpaired"},
    {u"\xD83D\xD83D\xDE00", std::string(kFFFD) + "\xF0\x9F\x98\x80", "the second lead pairs"},
};

TEST(UTF8, UTF16PairsSurrogatesInEveryByteOrder)
{
    for (const UnitsCase& c : kUnitsCases) {
        std::string host, big, little;
        std::basic_string<uint8_t> be, le;
        for (char16_t u : c.units) {
            // Splits each unit by hand, so the test does not depend on the host's byte order:
            // 0xD83D becomes D8 3D here and 3D D8 below.
            be += {uint8_t(u >> 8), uint8_t(u)};
            le += {uint8_t(u), uint8_t(u >> 8)};
        }
        AppendUTF8FromUTF16(c.units, host);
        // The length is in UTF-16 units, half the number of bytes.
        AppendUTF8FromUTF16BE(be.data(), c.units.size(), big);
        AppendUTF8FromUTF16LE(le.data(), c.units.size(), little);
        EXPECT_EQ(host, c.utf8) << c.why;
        EXPECT_EQ(big, c.utf8) << c.why;
        EXPECT_EQ(little, c.utf8) << c.why;
    }
}

TEST(UTF8, Latin1BytesAreTheirCodePoints)
{
    const uint8_t bytes[] = {'a', 0x7F, 0x80, 0xE9, 0xFF};
    // The text already there must survive, as the writer appends.
    std::string out = "kept ";
    AppendUTF8FromLatin1(bytes, sizeof bytes, out);
    EXPECT_EQ(out, "kept a\x7F\xC2\x80\xC3\xA9\xC3\xBF");
}

}  // namespace
