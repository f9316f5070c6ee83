// StringUtilitiesTest.cpp - length-prefixed and C string copies stay inside their buffers and 255 bytes;
// ChopString ends in an ellipsis without splitting characters.
#include "framework/StringUtilities.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Reads as many bytes as the length byte says, so no terminator is needed.
std::string P(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

// Nothing is checked: p needs room for the text and one byte more, and 255 characters is the
// limit, as 256 would wrap the length byte to 0.
void SetP(unsigned char* p, const std::string& s)
{
    p[0] = uint8_t(s.size());
    std::memcpy(p + 1, s.data(), s.size());
}

TEST(StringUtilities, CopiesKeepToTheirSizesAnd255Bytes)
{
    unsigned char src[256], dst[256];
    SetP(src, "abcdef");

    // The fill pattern reveals stray writes: dst[1] must still be 0x55 after a copy of size 1.
    std::memset(dst, 0x55, sizeof dst);
    Pcopy(src, dst, 1);
    EXPECT_EQ(P(dst), "") << "size 1 holds only the length byte";
    EXPECT_EQ(dst[1], 0x55);
    // The size includes the length byte, so 4 leaves room for three characters.
    Pcopy(src, dst, 4);
    EXPECT_EQ(P(dst), "abc");
    Pcopy(src, dst, 100);
    EXPECT_EQ(P(dst), "abcdef");

    std::string long300(300, 'x');
    EXPECT_EQ(CopyCtoP(long300.c_str(), dst, 256), dst);
    EXPECT_EQ(dst[0], 255);
    CopyCtoP("hello", dst, 3);
    EXPECT_EQ(P(dst), "he");

    char c[8];
    std::memset(c, 0x55, sizeof c);
    SetP(src, "abcdefghij");
    // Here the size includes the terminator: seven characters and a zero fill the 8 bytes.
    EXPECT_EQ(std::string(CopyPtoC(src, c, 8)), "abcdefg");
    EXPECT_EQ(c[7], 0);

    SetP(dst, std::string(250, 'a'));
    SetP(src, "0123456789");
    // 250 + 10 would be 260, so only five of the ten characters are added.
    Pappend(src, dst);
    EXPECT_EQ(dst[0], 255) << "the sum stops at 255";
    EXPECT_EQ(P(dst).substr(250), "01234");

    char joined[32];
    EXPECT_EQ(std::string(BulkConcat(joined, "one", "-", "two", "-", "three", nullptr)), "one-two-three");

    const unsigned char bytes[4] = {1, 2, 3, 4};
    unsigned char copy[4] = {};
    int32_t expected;
    // Read in the machine's own byte order, so the check holds on either kind.
    std::memcpy(&expected, bytes, 4);
    EXPECT_EQ(SwitchLongBytes(bytes, copy), expected);
    EXPECT_EQ(std::memcmp(copy, bytes, 4), 0) << "copied, not swapped";
}

TEST(StringUtilities, ChopStringEndsInAnEllipsisBetweenCharacters)
{
    const std::string eUTF8 = "\xC3\xA9";   // é, two bytes
    struct Case {
        const char* name;
        std::string text;
        int16_t max;
        std::string want;
    };
    // The maximum counts bytes, ellipsis included. In plain text it takes one byte (9 + 1 = 10),
    // in UTF-8 three, leaving 5 of 8: "ab" and one é use 4, and a second é would need 6, so the
    // result is 7 bytes long.
    const Case cases[] = {
        {"roman, 20 to 10", "abcdefghijklmnopqrst", 10, "abcdefghi\xC9"},
        {"fits", "abcdefghij", 10, "abcdefghij"},
        {"maximum 2 leaves it", "abcdef", 2, "abcdef"},
        {"UTF-8 cut after a whole character", "ab" + eUTF8 + eUTF8 + eUTF8 + eUTF8, 8, "ab" + eUTF8 + "\xE2\x80\xA6"},
        {"UTF-8 cut never splits one", "abc" + eUTF8 + eUTF8 + eUTF8, 8, "abc" + eUTF8 + "\xE2\x80\xA6"},
    };
    for (const Case& c : cases) {
        unsigned char s[256];
        SetP(s, c.text);
        int16_t got = ChopString(s, c.max);
        EXPECT_EQ(P(s), c.want) << c.name;
        EXPECT_EQ(got, int16_t(c.want.size())) << c.name;
    }
}

}  // namespace
