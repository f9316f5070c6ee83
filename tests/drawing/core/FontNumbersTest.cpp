/*
 * Checks the mapping between font names, family numbers, style bits and PostScript face names, and
 * the lists built along the way. Names go in and out as length-prefixed strings, which two small
 * helpers convert. The face list is a count followed by 64-byte entries and is searched by name to
 * get back a family and a style. A font scan runs from StartFontScan through AddFontStyle to
 * EndFontScan, which hands the finished list to the caller.
 */
#include "drawing/core/FontNumbers.h"

#include "tests/drawing/core/DrawingTestSupport.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace drawing_test;

namespace {

// Turns a std::string into a length byte and its characters, for passing straight to a call. The
// name may have at most 255 characters, the most that one length byte and the buffer can hold. The
// converted pointer lies inside the object, so with a temporary it lasts only until the end of the
// full expression.
struct P {
    explicit P(const std::string& s) : text{static_cast<unsigned char>(s.size())}
    {
        std::copy(s.begin(), s.end(), text + 1);
    }
    operator const unsigned char*() const { return text; }
    unsigned char text[256];
};

std::string S(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

class FontNumbersTest : public ::testing::Test {
protected:
    void SetUp() override { static ReserveSetUp reserve; }
};

TEST_F(FontNumbersTest, FontNumberOfNames)
{
    int16_t helvetica = -1;
    ASSERT_TRUE(GetFontNumber(P("Helvetica"), &helvetica));
    EXPECT_EQ(helvetica, kFontFamilyHelvetica);

    // A NUL inside the length ends the name.
    int16_t family = -1;
    // The explicit 14 is needed to get the NUL and the tail into the string; built from the
    // literal alone it would stop after nine characters.
    EXPECT_TRUE(GetFontNumber(P(std::string("Helvetica\0junk", 14)), &family));
    EXPECT_EQ(family, helvetica);

    family = -1;
    EXPECT_FALSE(GetFontNumber(P("No Such Family 12"), &family));
    // The number is set to 0 on failure, over the -1 put in before.
    EXPECT_EQ(family, 0);

    // The system font has number 0 and still counts as found, by name in any case.
    Str255 systemName;
    GetFontName(kFontFamilySystem, systemName);
    ASSERT_GT(systemName[0], 0);
    std::string lower = S(systemName);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    family = -1;
    // Zero is also what a failed search leaves, so callers must go by the returned flag and not by
    // the number.
    EXPECT_TRUE(GetFontNumber(P(lower), &family));
    EXPECT_EQ(family, 0);
}

// Bits 0 and 1 stay, bit 2 is dropped, and bits 3 to 6 move down by one. So 0x45, which is 0x40 +
// 0x04 + 0x01, becomes 0x20 + 0x01 = 0x21.
TEST_F(FontNumbersTest, StyleIndexBits)
{
    const struct {
        uint8_t style, bits;
    } cases[] = {{0x00, 0x00}, {0x01, 0x01}, {0x02, 0x02}, {0x04, 0x00}, {0x08, 0x04},
                 {0x10, 0x08}, {0x20, 0x10}, {0x40, 0x20}, {0x45, 0x21}, {0x7F, 0x3F}};
    for (const auto& c : cases)
        EXPECT_EQ(MyBitsToTheirBits(c.style), c.bits) << int(c.style);
}

TEST_F(FontNumbersTest, NthStyleNameWalksPackedStrings)
{
    const unsigned char list[] = {4, 'B', 'o', 'l', 'd', 0, 6, 'I', 't', 'a', 'l', 'i', 'c'};
    EXPECT_EQ(NthStyleName(0, list), list);
    // The first string takes five bytes, its length and four letters. The empty one at offset 5
    // still takes its length byte, so the third starts at 6.
    EXPECT_EQ(NthStyleName(1, list), list + 5);
    EXPECT_EQ(S(NthStyleName(2, list)), "Italic");
}

TEST_F(FontNumbersTest, PostScriptNamesRoundTrip)
{
    Str255 name;
    ASSERT_TRUE(GetPSFntName(kFontFamilyHelvetica, 1, name));
    EXPECT_GT(name[0], 0);
    EXPECT_EQ(SavedFontClass, 0);
    EXPECT_FALSE(GetPSFntName(777, 0, name));   // no such family
    EXPECT_EQ(name[0], 0);

    Handle list = GetAllPSNames();
    ASSERT_NE(list, nullptr);
    // Both calls answer the same handle, so it is not the caller's to dispose of, and the test
    // leaves it alone.
    EXPECT_EQ(GetAllPSNames(), list);   // built once
    int16_t count = *reinterpret_cast<int16_t*>(*list);
    ASSERT_GT(count, 0);
    EXPECT_EQ(GetHandleSize(list), 2 + 64 * count);
    std::set<std::string> names;
    for (int i = 0; i < count; ++i) {
        const auto& e = reinterpret_cast<const PSFontEntryRec*>(*list + 2)[i];
        EXPECT_LE(e.name[0], kMaxPSNameLength);
        EXPECT_TRUE(names.insert(S(e.name)).second) << "listed twice: " << S(e.name);
    }

    // The face of Helvetica Bold maps back to Helvetica bold (lowest family numbers come first).
    ASSERT_TRUE(GetPSFntName(kFontFamilyHelvetica, 1, name));
    int16_t family = -1, style = -1;
    // Several families can share a face, but the list holds each name once, so the answer is the
    // family that was entered first.
    ASSERT_TRUE(MatchPSFont(name, list, &family, &style));
    EXPECT_EQ(family, kFontFamilyHelvetica);
    EXPECT_EQ(style, 1);
}

TEST_F(FontNumbersTest, FaceListKeepsNamesInsideLongerOnes)
{
    FillHandleRec list{};
    ASSERT_NE(InitFillHandle(&list, 512), nullptr);
    // Reserves two bytes for the count, which is not known until the entries are in; it is written
    // over them further down.
    int16_t zero = 0;
    ASSERT_EQ(FillHandle(&list, &zero, 2), noErr);
    // The longer name goes in first on purpose: a search that accepted part of an entry would find
    // it for Arial and answer style 1.
    EXPECT_EQ(AppendPSFontEntry(&list, 1030, 1, P("Arial-BoldMT")), noErr);
    EXPECT_EQ(AppendPSFontEntry(&list, 1030, 0, P("Arial")), noErr);
    EXPECT_EQ(AppendPSFontEntry(&list, 1031, 0, P("Arial")), noErr);   // same face again: left out
    EXPECT_EQ(AppendPSFontEntry(&list, 1032, 0, P(std::string(70, 'X'))), noErr);
    Handle h = EndFillHandle(&list);
    ASSERT_NE(h, nullptr);
    int16_t count = static_cast<int16_t>((GetHandleSize(h) - 2) / 64);
    // Four calls give three entries, since the repeated Arial is dropped yet still reported as
    // noErr. The size is 2 + 3 * 64 = 194 bytes.
    ASSERT_EQ(count, 3);
    *reinterpret_cast<int16_t*>(*h) = count;
    // The name of 70 characters is cut to 60, and its length byte with it.
    EXPECT_EQ(reinterpret_cast<PSFontEntryRec*>(*h + 2)[2].name[0], 60);

    int16_t family = -1, style = -1;
    EXPECT_TRUE(MatchPSFont(P("Arial"), h, &family, &style));
    EXPECT_EQ(family, 1030);
    EXPECT_EQ(style, 0);
    EXPECT_TRUE(MatchPSFont(P("Arial-BoldMT"), h, &family, &style));
    EXPECT_EQ(style, 1);
    EXPECT_FALSE(MatchPSFont(P("arial"), h, &family, &style));   // letter case counts
    EXPECT_FALSE(MatchPSFont(P("Arial-Bold"), h, &family, &style));
    EXPECT_FALSE(MatchPSFont(P("Arial"), nullptr, &family, &style));
    DisposeHandle(h);
}

TEST_F(FontNumbersTest, FontScanKeepsLargestSize)
{
    EXPECT_EQ(AddFontStyle(3, 1, 10), kFillNoMemory);   // no scan running
    ASSERT_NE(StartFontScan(), nullptr);
    // Answers 0 when the pair of family and style is new and 1 when it was there already. The
    // later 12 does not lower the 24 already kept.
    EXPECT_EQ(AddFontStyle(3, 1, 10), 0);
    EXPECT_EQ(AddFontStyle(3, 1, 24), 1);
    EXPECT_EQ(AddFontStyle(3, 1, 12), 1);
    EXPECT_EQ(AddFontStyle(3, 0, 12), 0);
    Handle h = EndFontScan();
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(GetHandleSize(h), 16);
    const auto* items = reinterpret_cast<const FontScanItemRec*>(*h);
    EXPECT_EQ(items[0].family, 3);
    EXPECT_EQ(items[0].style, 1);
    EXPECT_EQ(items[0].size, 24);
    EXPECT_EQ(items[0].marker, -1);
    EXPECT_EQ(items[1].style, 0);
    EXPECT_EQ(items[1].size, 12);
    // The handed-over list is the caller's: a later addition does not reach it.
    EXPECT_EQ(AddFontStyle(3, 1, 99), kFillNoMemory);
    EXPECT_EQ(items[0].size, 24);
    EXPECT_EQ(EndFontScan(), nullptr);
    DisposeHandle(h);
}

TEST_F(FontNumbersTest, SpecialCaseFontsTakeAscii)
{
    int16_t resFile = OpenApplicationResFile();
    ASSERT_GE(resFile, 0);
    const struct {
        const char* name;
        bool ascii;
    } cases[] = {{"Symbol", true}, {"Zapf Dingbats", true}, {"symbol", false}, {"Symbo", false},
                 {"Geneva", false}, {"", false}};
    for (const auto& c : cases) {
        TextEncoding encoding = kTextEncodingMacRoman;
        // The encoding is changed only on a match and otherwise keeps what the caller put in. Case
        // and full length both count, so symbol and Symbo stay Mac Roman.
        CheckForSpecialCaseFonts(P(c.name), &encoding);
        EXPECT_EQ(encoding, c.ascii ? kTextEncodingUS_ASCII : kTextEncodingMacRoman) << c.name;
    }
    CloseResFile(resFile);
}

}   // namespace
