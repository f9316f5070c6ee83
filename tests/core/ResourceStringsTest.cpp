// ResourceStringsTest.cpp - resource strings as UTF-8, the keyboard font and encoding choice.
#include "core/ResourceStrings.h"

#include "tests/core/StringsFixture.h"

#include <string>

namespace {

using ResourceStringsTest = StringsTest;

std::string P(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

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
    EXPECT_EQ(CountTextChars(CFSTR("abc 123")), 3u);
    const std::string ascii = "plain text, nothing more";
    EXPECT_EQ(GetBestEncodingForText(reinterpret_cast<const uint8_t*>(ascii.data()), static_cast<uint32_t>(ascii.size())),
              kTextEncodingMacRoman);
    // Shift-JIS double-byte text: one character per pair.
    const std::string sjis = "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67";
    const auto* b = reinterpret_cast<const uint8_t*>(sjis.data());
    EXPECT_EQ(MacRomanOrShiftJIS(b, static_cast<uint32_t>(sjis.size())), kTextEncodingShiftJIS);
    EXPECT_EQ(GetBestEncodingForText(b, static_cast<uint32_t>(sjis.size())), kTextEncodingMacJapanese);
    const std::string notSjis = "\x81\x20\xa0";
    EXPECT_EQ(MacRomanOrShiftJIS(reinterpret_cast<const uint8_t*>(notSjis.data()), 3), kTextEncodingMacRoman);
    bool trusted = true;
    uint32_t features = 99;
    const std::string utf8 = "caf\xC3\xA9";
    SniffTextForBestNonMacRomanEncoding(reinterpret_cast<const uint8_t*>(utf8.data()), 5, &trusted, &features);
    EXPECT_TRUE(trusted);
}

}  // namespace
