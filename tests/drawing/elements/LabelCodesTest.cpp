// LabelCodesTest.cpp - stripping the in-text codes of label texts.
#include "drawing/elements/LabelText.h"

#include "shell/Shell.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs label texts through the code strippers and compares the plain text, the code byte kept
// beside each character and the script percent that come back. Strip wraps the UniChar stripper
// for the first two tests, while a lambda does the same for byte strings. The remaining tests call
// blank trimming, the bounded code array and word marking directly. The percent test changes the
// shared config, and the byte-string test needs a current port with its font set first.
struct Stripped {
    std::u16string plain;
    std::vector<uint8_t> codes;
    int16_t percent = 0;
};

// The 0xAAAA fill makes a missing terminator show up: the plain text is cut at the first zero
// unit, so without one the filler would stay and the comparison fail. Code bytes past the plain
// text are dropped.
Stripped Strip(const std::u16string& text, bool breaksAsChars)
{
    Stripped s;
    std::u16string plain(text.size() + 1, u'\xAAAA');
    s.codes.assign(text.size() + 1, 0);
    EXPECT_EQ(StripUniCharCodes(reinterpret_cast<const UniChar*>(text.data()), int32_t(text.size()),
                                reinterpret_cast<UniChar*>(plain.data()), s.codes.data(), &s.percent, breaksAsChars),
              1);
    s.plain = plain.substr(0, plain.find(u'\0'));
    s.codes.resize(s.plain.size());
    return s;
}

TEST(LabelCodes, StripsCodesAndMarksScripts)
{
    struct Case {
        std::u16string text;
        bool breaksAsChars;
        std::u16string plain;
        std::vector<uint8_t> codes;
    };
    // A script kind lasts until a = code: in "H|-2|=O" only the 2 carries 2, and + gives 1. An
    // unknown code such as |q stays in the text, but a lone bar at the end goes. When breaks are
    // not characters, |r leaves no character and puts 4 on the next one, the t at index 3.
    const Case cases[] = {
        {u"H|-2|=O", true, u"H2O", {0, 2, 0}},
        {u"x|+2", true, u"x2", {0, 1}},
        {u"a||b", true, u"a|b", {0, 0, 0}},
        {u"a\\\\b", true, u"a\\b", {0, 0, 0}},
        {u"ab|", true, u"ab", {0, 0}},
        {u"|q", true, u"|q", {0, 0}},
        {u"|+|q", true, u"|q", {1, 1}},
        {u"one|rtwo", true, u"one\rtwo", {0, 0, 0, 0, 0, 0, 0}},
        {u"one|rtwo", false, u"onetwo", {0, 0, 0, 4, 0, 0}},
        {u"\\+a\\=b", true, u"ab", {1, 0}},
    };
    for (const Case& c : cases) {
        const Stripped s = Strip(c.text, c.breaksAsChars);
        EXPECT_EQ(s.plain, c.plain);
        EXPECT_EQ(s.codes, c.codes) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(LabelCodes, ScriptPercentFromTheFirstDigitCodeElseTheSettings)
{
    // config outlives the test, so its value is put back at the end; EXPECT checks don't return
    // early, so a failure still gets there.
    const uint8_t saved = config.scriptSizePercent;
    {
        test_support::PrefsFixture prefs(0);
        config.scriptSizePercent = 70;
        // The 5 gives 50 percent, and the later 7 does not replace it.
        EXPECT_EQ(Strip(u"a|5b|7", true).percent, 50);
        EXPECT_EQ(Strip(u"a|0b", true).percent, 70) << "a digit 0 sets nothing";
        EXPECT_EQ(Strip(u"ab", true).percent, 70);
        // Settings of 0 and 150 both come back as 100.
        config.scriptSizePercent = 0;
        EXPECT_EQ(Strip(u"ab", true).percent, 100);
        config.scriptSizePercent = 150;
        EXPECT_EQ(Strip(u"ab", true).percent, 100);
    }
    {
        test_support::PrefsFixture prefs(0x8);
        config.scriptSizePercent = 70;
        EXPECT_EQ(Strip(u"ab", true).percent, 100) << "the preference wins over the configuration";
    }
    config.scriptSizePercent = saved;
}

// Byte strings strip the same codes in a Roman font (the Japanese script's single code character and
// double-byte characters need a Japanese font installed).
TEST(LabelCodes, ByteStringsStripTheSameCodes)
{
    auto strip = [](const std::string& text) {
        std::string plain(text.size() + 1, '\xAA');
        std::vector<uint8_t> codes(text.size() + 1, 0);
        int16_t percent = 0;
        EXPECT_EQ(StripCodes(text.data(), int32_t(text.size()), plain.data(), codes.data(), &percent, false), 1);
        plain.resize(std::strlen(plain.c_str()));
        codes.resize(plain.size());
        return std::make_pair(plain, codes);
    };
    test_support::WindowFixture window;
    SetPort(window.Port());
    // TextFont acts on the current port, so SetPort has to come first.
    TextFont(kFontFamilyHelvetica);
    EXPECT_EQ(strip("H|-2\\=O").first, "H2O");
    EXPECT_EQ(strip("H|-2\\=O").second, (std::vector<uint8_t>{0, 2, 0}));
    EXPECT_EQ(strip("a|rb").first, "ab");
    EXPECT_EQ(strip("a|rb").second, (std::vector<uint8_t>{0, 4}));
    EXPECT_EQ(strip("\xE9|q|").first, "\xE9|q");
}

TEST(LabelCodes, StripBlanksDropsTrailingSpacesAndReturns)
{
    // The length is both input and result; here the four trailing blanks and returns bring 6 down
    // to 2.
    int16_t length = 6;
    StripBlanks("ab \r \r", &length);
    EXPECT_EQ(length, 2);
    length = 0;
    StripBlanks("", &length);
    EXPECT_EQ(length, 0);
    length = 3;
    StripBlanks("   ", &length);
    EXPECT_EQ(length, 0);
}

// A bounded code array: units at or past the count keep no code byte; the plain text is whole.
TEST(LabelCodes, CodesStopAtTheArrayBound)
{
    const std::u16string text = u"|+abcdef";
    std::u16string plain(text.size() + 1, u'\0');
    uint8_t codes[8];
    // A nonzero fill shows both which bytes are written and which bits within them change.
    std::memset(codes, 0x77, sizeof codes);
    int16_t percent = 0;
    StripUniCharCodes(reinterpret_cast<const UniChar*>(text.data()), int32_t(text.size()),
                      reinterpret_cast<UniChar*>(plain.data()), codes, &percent, true, 4);
    EXPECT_EQ(plain.substr(0, 6), u"abcdef");
    // 0x77 becomes 0x75: the low two bits go from 3 to 1 and the other bits keep their value.
    EXPECT_EQ(std::vector<uint8_t>(codes, codes + 8), (std::vector<uint8_t>{0x75, 0x75, 0x75, 0x75, 0x77, 0x77, 0x77, 0x77}))
        << "script kind 1 written into the first four only";
}

TEST(LabelCodes, FindWordsMarksWordStarts)
{
    struct Case {
        const char* text;
        std::vector<uint8_t> marked;   // offsets with the word-start bit
    };
    // Offsets count bytes, so the x after two two-byte letters, a t and a space is at 6.
    const Case cases[] = {
        {"ab cd", {0, 3}},
        {"ab  cd", {0, 2, 4}},        // a run of blanks is a word of its own
        {"a,b", {0, 2}},              // the walk goes on one byte after a word's end
        {"\xC3\xA9t\xC3\xA9 x", {0, 6}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const int32_t length = int32_t(std::strlen(c.text));
        std::vector<uint8_t> codes(size_t(length) + 1, 0);
        FindWords(c.text, length, codes.data());
        std::vector<uint8_t> marked;
        // Only the word-start bit is tested, so other bits in a code byte would not fail the case.
        for (int32_t i = 0; i < length; ++i)
            if (codes[size_t(i)] & kCodeWordStart)
                marked.push_back(uint8_t(i));
        EXPECT_EQ(marked, c.marked) << c.text;
    }
}

}  // namespace
