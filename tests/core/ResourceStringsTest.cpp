// ResourceStringsTest.cpp - resource strings as UTF-8, the keyboard font and encoding choice.
#include "core/ResourceStrings.h"

#include "tests/core/StringsFixture.h"

#include <string>
#include <vector>

namespace {

using ResourceStringsTest = StringsTest;

// Takes the length from the first byte, so an empty Pascal string gives an empty text and zero
// bytes inside one are kept.
std::string P(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

// All calls share one buffer. After "Axis Display" is in it, an empty item, an index past the end
// or an absent list must set the length byte to 0, or the old text would show through.
TEST_F(ResourceStringsTest, IndexedStrings) {
    unsigned char out[256];
    QVGetIndString(out, 1136, 10);
    EXPECT_EQ(P(out), "Axis Display");
    QVGetIndString(out, 1136, 1);
    EXPECT_EQ(out[0], 0);
    QVGetIndString(out, 1136, 200);
    EXPECT_EQ(out[0], 0);
    QVGetIndString(out, 31999, 1);
    EXPECT_EQ(out[0], 0);
    EXPECT_FALSE(QVGetString(31999));
}

TEST_F(ResourceStringsTest, KeyboardFont) {
    EXPECT_EQ(InitKeyboardDefaultFont(0), DefaultFontScript());
    EXPECT_EQ(GetOrigFont(), 0);
}

TEST_F(ResourceStringsTest, Encodings) {
    // Only the letters count, not the space or the digits.
    EXPECT_EQ(CountTextChars(CFSTR("abc 123")), 3u);
    const std::string ascii = "plain text, nothing more";
    EXPECT_EQ(GetBestEncodingForText(reinterpret_cast<const uint8_t*>(ascii.data()), static_cast<uint32_t>(ascii.size())),
              kTextEncodingMacRoman);
    // Shift-JIS double-byte text: one character per pair.
    const std::string sjis = "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67";
    // The sample is eight pairs, and several second bytes, such as 0x7B and 0x65, lie in the ASCII
    // range, so the bytes have to be judged in pairs.
    const auto* b = reinterpret_cast<const uint8_t*>(sjis.data());
    EXPECT_EQ(MacRomanOrShiftJIS(b, static_cast<uint32_t>(sjis.size())), kTextEncodingShiftJIS);
    EXPECT_EQ(GetBestEncodingForText(b, static_cast<uint32_t>(sjis.size())), kTextEncodingMacJapanese);
    // 0x81 can begin a Shift-JIS pair, but 0x20 can't end one, so the text falls back to Mac
    // Roman.
    const std::string notSjis = "\x81\x20\xa0";
    EXPECT_EQ(MacRomanOrShiftJIS(reinterpret_cast<const uint8_t*>(notSjis.data()), 3), kTextEncodingMacRoman);
    bool trusted = true;
    uint32_t features = 99;
    const std::string utf8 = "caf\xC3\xA9";
    SniffTextForBestNonMacRomanEncoding(reinterpret_cast<const uint8_t*>(utf8.data()), 5, &trusted, &features);
    EXPECT_TRUE(trusted);
}

}  // namespace

namespace {

// The rectangle is 40 high and 60 wide. In each case extent1 is the distance from corner 1 to
// corner 2, and the returned value is the distance from corner 1 to corner 3. For 0xC0000 these
// are 80 - 20 = 60 and 50 - 10 = 40.
TEST(SetRotateTest, CornersByRotation) {
    RotatedCorners c;
    EXPECT_EQ(SetRotate(0xC0000, 10, 20, 50, 80, &c), 40);
    EXPECT_EQ((std::vector<int32_t>{c.v1, c.h1, c.v2, c.h2, c.v3, c.h3, c.extent1}),
              (std::vector<int32_t>{50, 80, 50, 20, 10, 80, 60}));
    EXPECT_EQ(SetRotate(0x80000 | 0x1, 10, 20, 50, 80, &c), 60);
    EXPECT_EQ((std::vector<int32_t>{c.v1, c.h1, c.v2, c.h2, c.v3, c.h3, c.extent1}),
              (std::vector<int32_t>{50, 20, 10, 20, 50, 80, 40}));
    // Without 0x80000, the bit 0x40000 makes no difference here.
    for (uint32_t f : {0u, 0x40000u}) {
        EXPECT_EQ(SetRotate(f, 10, 20, 50, 80, &c), 60);
        EXPECT_EQ((std::vector<int32_t>{c.v1, c.h1, c.v2, c.h2, c.v3, c.h3, c.extent1}),
                  (std::vector<int32_t>{10, 80, 50, 80, 10, 20, 40}));
    }
}

}  // namespace
