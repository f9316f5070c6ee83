// ScriptManagerTest.cpp - scripts, byte types, collation, string equality and the system tokenizer.
#include "toolbox/fonts/Fonts.h"
#include "toolbox/intl/IntlTokenize.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/resources/Resources.h"

#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Sets the current locale for one test and puts the old one back.
class LocaleGuard {
public:
    // Keeps the old value as a copy before changing the variable, because the pointer from getenv
    // may no longer be valid after setenv.
    explicit LocaleGuard(const char* id)
    {
        const char* old = std::getenv("LC_ALL");
        had_ = old != nullptr;
        if (had_)
            old_ = old;
        setenv("LC_ALL", id, 1);
    }
    // An unset variable and an empty one are different states, so had_ decides between removing
    // LC_ALL and writing the old text back.
    ~LocaleGuard()
    {
        if (had_)
            setenv("LC_ALL", old_.c_str(), 1);
        else
            unsetenv("LC_ALL");
    }

private:
    bool had_ = false;
    std::string old_;
};

// Builds a Pascal string: a length byte, then the characters, with no terminator. "cafe" becomes
// five bytes starting with 4. The length has to fit one byte, so s may have at most 255
// characters. The vector must outlive any use of its data pointer.
std::vector<unsigned char> P(const char* s)
{
    std::vector<unsigned char> p;
    p.push_back(static_cast<unsigned char>(std::strlen(s)));
    for (const char* c = s; *c; ++c)
        p.push_back(static_cast<unsigned char>(*c));
    return p;
}

TEST(ScriptManager, ScriptsOfFontsAndTheApplication)
{
    EXPECT_EQ(FontToScript(kFontFamilyHelvetica), smRoman);
    EXPECT_EQ(FontToScript(4321), smRoman);   // unknown families are Roman
    {
        // The inner block ends this guard before the next one starts, so the second guard saves
        // the original locale and not the Japanese one.
        LocaleGuard ja("ja_JP.UTF-8");
        EXPECT_EQ(GetApplicationScript(), smJapanese);
    }
    LocaleGuard us("en_US.UTF-8");
    EXPECT_EQ(GetApplicationScript(), smRoman);
}

TEST(ScriptManager, KeyScriptSwitchesTheKeyboardBetweenInstalledScripts)
{
    LocaleGuard us("en_US.UTF-8");
    // The keyboard script is state that outlives a single call. Going to the system script first
    // gives the steps a known start, whatever ran before.
    KeyScript(smKeySysScript);
    ASSERT_EQ(GetScriptManagerVariable(smKeyScript), smRoman);
    struct Step {
        int16_t code;
        int32_t keyboard;   // the keyboard script after it
    };
    // The steps form one sequence, and each expected script depends on those before it. The two
    // codes without effect must also leave the remembered previous script alone: had they recorded
    // Japanese as the previous one, the first swap would not return to Roman.
    const Step steps[] = {
        {smJapanese, smJapanese},
        {smKeyRoman, smRoman},                              // the print dialog's forced Roman
        {int16_t(int(smJapanese) | smKeyForceKeyScriptMask), smJapanese},   // restored, forced
        {33, smJapanese},                                   // not installed: no change
        {-6, smJapanese},                                   // a verb on keyboard layouts: no change
        {smKeySwapScript, smRoman},                         // back to the one before
        {smKeySwapScript, smJapanese},
        {smKeyNextScript, smRoman},
        {smKeyNextScript, smJapanese},
        {smKeySysScript, smRoman},
    };
    for (const Step& step : steps) {
        KeyScript(step.code);
        EXPECT_EQ(GetScriptManagerVariable(smKeyScript), step.keyboard) << step.code;
    }
    EXPECT_EQ(GetScriptManagerVariable(0), 0) << "a variable not kept";
}

TEST(ScriptManager, ByteTypesOfShiftJISText)
{
    // The literal is split after \xA0 because a hex escape takes all the hex digits that follow,
    // and the letter b is one.
    const char text[] = "a\x82\xA0" "b\x88\x9F\x88";   // a, hiragana a, b, a kanji, then a lone lead byte
    const int16_t japanese[] = {smSingleByte, smFirstByte, smLastByte, smSingleByte, smFirstByte, smLastByte,
                                smFirstByte};
    // The loop covers the seven bytes before the terminator. The last is a lead byte with nothing
    // after it and still counts as a first byte. In Roman the same bytes are all single.
    for (int16_t i = 0; i < 7; ++i) {
        EXPECT_EQ(CharacterByteType(text, i, smJapanese), japanese[i]) << i;
        EXPECT_EQ(CharacterByteType(text, i, smRoman), smSingleByte) << i;
    }
    // A trail byte in the lead range is still a trail byte when read from the start.
    const char pairs[] = "\x82\x82\x82\x82";
    // Looking at the byte alone cannot decide this, since 0x82 can be either half of a pair.
    // Counting from the start pairs bytes 0 and 1, then 2 and 3, so index 1 is a last byte and
    // index 2 a first byte.
    EXPECT_EQ(CharacterByteType(pairs, 1, smJapanese), smLastByte);
    EXPECT_EQ(CharacterByteType(pairs, 2, smJapanese), smFirstByte);
    // Shift-JIS lead bytes lie in 0x81 to 0x9F and from 0xE0 upwards. 0xA0 falls in the gap
    // between the two ranges.
    EXPECT_TRUE(IsDoubleByteLeadByte(0xE0, smJapanese));
    EXPECT_FALSE(IsDoubleByteLeadByte(0xA0, smJapanese));
    EXPECT_FALSE(IsDoubleByteLeadByte(0x82, smRoman));
}

TEST(ScriptManager, CompareAndIdenticalTextBySortOrder)
{
    LocaleGuard us("en_US.UTF-8");
    // By byte value 'a' is 0x61 and 'B' is 0x42, so a plain byte comparison would put Banana
    // first.
    EXPECT_LT(CompareText("apple", "Banana", 5, 6, nullptr), 0);    // the locale's order, not byte order
    EXPECT_GT(CompareText("b", "a", 1, 1, nullptr), 0);
    EXPECT_EQ(CompareText("abc", "abc", 3, 3, nullptr), 0);
    EXPECT_LT(CompareText("abc", "abcd", 3, 4, nullptr), 0);
    EXPECT_EQ(IdenticalText("abc", "abc", 3, 3, nullptr), 0);
    // IdenticalText answers 0 for equal and 1 for different. Its result gives no order, unlike
    // that of CompareText.
    EXPECT_EQ(IdenticalText("abc", "ABC", 3, 3, nullptr), 1);
    EXPECT_EQ(IdenticalText("cafe", "caf\x8E", 4, 4, nullptr), 1);   // Mac Roman e acute
    EXPECT_EQ(IdenticalText("", "", 0, 0, nullptr), 0);
}

TEST(ScriptManager, EqualStringWithAndWithoutCaseAndDiacritics)
{
    auto helv = P("Helvetica"), upper = P("HELVETICA"), cafe = P("cafe"), accented = P("caf\x8E");
    EXPECT_TRUE(EqualString(helv.data(), upper.data(), false, true));
    EXPECT_FALSE(EqualString(helv.data(), upper.data(), true, true));
    // The two flags work independently: the third argument makes case count and the fourth makes
    // accents count. Here case counts and accents do not, so e matches e acute.
    EXPECT_TRUE(EqualString(cafe.data(), accented.data(), true, false));
    EXPECT_FALSE(EqualString(cafe.data(), accented.data(), true, true));
    // Ignoring case puts c before H. By byte value it would be the other way round, with 'H' at
    // 0x48 and 'c' at 0x63.
    EXPECT_EQ(RelString(cafe.data(), helv.data(), false, false), -1);
    EXPECT_EQ(RelString(helv.data(), upper.data(), false, true), 0);

    DateCacheRecord cache;
    // Fills the record with a nonzero pattern first, so the zero found afterwards must have been
    // written by InitDateCache.
    std::memset(&cache, 0x55, sizeof cache);
    EXPECT_EQ(InitDateCache(&cache), noErr);
    EXPECT_EQ(cache.hidden[17], 0);
}

// A resource file in a fresh temporary folder, open and current while the fixture lives.
class IntlResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateResFile(dir_ + "/Intl.rsrc");
        ref_ = OpenResFile(dir_ + "/Intl.rsrc", fsRdWrPerm);
        ASSERT_GT(ref_, 0);
    }
    void TearDown() override
    {
        // Closes the file while its folder still exists. The members, and with them the scratch
        // folder, are destroyed only after TearDown.
        CloseResFile(ref_);
    }
    // Adds a zeroed resource of 32 bytes whose first byte is the marker, which tells the tests
    // which resource a lookup found. After AddResource the handle belongs to the resource file, so
    // it is not disposed of here.
    void Add(ResType type, int16_t id, char marker)
    {
        Handle h = NewHandleClear(32);
        (*h)[0] = marker;
        AddResource(h, type, id, nullptr);
        ASSERT_EQ(ResError(), noErr);
    }
    // Must be declared before dir_, because members are initialized in order of declaration and
    // dir_ takes its path from this one.
    test_support::ScratchFolder scratch_{"intlres"};
    std::string dir_ = scratch_.Path();
    int16_t ref_ = -1;
};

TEST_F(IntlResources, TheSystemScriptsResourceOrIdZero)
{
    // 'itl0' exists for both scripts, under ids 0 and 16384, so the locale decides which is found.
    // 'itl1' exists only under id 0, which forces the fallback under Japanese. The markers differ
    // in each resource, so a mix-up of type or id is noticed.
    Add(FOUR_CHAR_CODE("itl0"), 0, 'R');
    Add(FOUR_CHAR_CODE("itl0"), 16384, 'J');
    Add(FOUR_CHAR_CODE("itl1"), 0, 'r');
    {
        LocaleGuard us("en_US.UTF-8");
        Handle roman = GetIntlResource(0);
        ASSERT_TRUE(roman);
        EXPECT_EQ((*roman)[0], 'R');
        EXPECT_EQ(GetIntlResource(4), nullptr);   // no 'itl4' in the chain
        EXPECT_EQ(GetIntlResource(3), nullptr);   // not an international resource number
    }
    LocaleGuard ja("ja_JP.UTF-8");
    Handle japanese = GetIntlResource(0);
    ASSERT_TRUE(japanese);
    EXPECT_EQ((*japanese)[0], 'J');
    Handle names = GetIntlResource(1);            // Japanese has none of its own: id 0
    ASSERT_TRUE(names);
    EXPECT_EQ((*names)[0], 'r');
}

// ---- The system tokenizer ------------------------------------------------------------------------------

struct Tokens {
    std::string text;
    TokenRec list[64];
    TokenBlock block;
    // The capacity is what the tokenizer is told, not what is allocated. It can be set low to
    // provoke an overflow but must not exceed the 64 entries of list.
    Tokens(const std::string& source, int32_t capacity = 64)
        : text(source)
    {
        block = TokenBlock{};
        block.source = text.data();
        block.sourceLength = static_cast<int32_t>(text.size());
        block.tokenList = list;
        block.tokenLength = capacity;
        // Marks each delimiter, comment and escape slot as unused, because a test sets only the
        // ones it needs. Without this the slots would keep the zeros from the line that clears the
        // block.
        for (TokenType& t : block.leftDelims) t = delimPad;
        for (TokenType& t : block.rightDelims) t = delimPad;
        for (TokenType& t : block.leftComment) t = delimPad;
        for (TokenType& t : block.rightComment) t = delimPad;
        block.escapeCode = delimPad;
        block.decimalCode = tokenPeriod;
    }
    std::vector<TokenType> Types() const
    {
        // Reads only the first tokenCount entries, since those after them were not filled by the
        // run.
        return std::vector<TokenType>(Codes(list, block.tokenCount));
    }
    static std::vector<TokenType> Codes(const TokenRec* l, int32_t n)
    {
        std::vector<TokenType> v;
        for (int32_t i = 0; i < n; ++i)
            v.push_back(l[i].theToken);
        return v;
    }
    // A token is a pointer into the source plus a length, with no terminator, so the length has to
    // be passed on.
    std::string TextOf(int i) const { return std::string(list[i].position, static_cast<size_t>(list[i].length)); }
};

using V = std::vector<TokenType>;

TEST(IntlTokenize, TokenKindsOfFormulaText)
{
    LocaleGuard us("en_US.UTF-8");
    // The tokenizer does not join an exponent to its number: 1.5E+3 gives a real number, a letter,
    // a plus and an integer. Code that reads formulas has to put the four together itself.
    Tokens t("1.5E+3*SIN(x) <= >= == != <> #abc");
    ASSERT_EQ(IntlTokenize(&t.block), tokenOK);
    EXPECT_EQ(t.Types(), (V{tokenRealNum, tokenAlpha, tokenPlus, tokenNumeric, tokenAsterisk, tokenAlpha,
                            tokenLeftParen, tokenAlpha, tokenRightParen, tokenWhite, tokenLessEqual2, tokenWhite,
                            tokenGreatEqual2, tokenWhite, token2Equal, tokenWhite, tokenExclamEqual, tokenWhite,
                            tokenLessGreat, tokenWhite, tokenHash, tokenAlpha}));
    EXPECT_EQ(t.TextOf(0), "1.5");
    EXPECT_EQ(t.TextOf(5), "SIN");
    EXPECT_EQ(t.list[5].position, t.text.data() + 7);

    // With the comma as decimal mark, "1," is a real number even without digits after the mark. A
    // run of tabs is a single white token, and a carriage return with its line feed is a single
    // new line.
    Tokens comma("1,5 1, x\t\t\t\r\nend");
    comma.block.decimalCode = tokenComma;
    ASSERT_EQ(IntlTokenize(&comma.block), tokenOK);
    EXPECT_EQ(comma.Types(), (V{tokenRealNum, tokenWhite, tokenRealNum, tokenWhite, tokenAlpha, tokenWhite,
                                tokenNewLine, tokenAlpha}));
    EXPECT_EQ(comma.TextOf(5), "\t\t\t");
    EXPECT_EQ(comma.TextOf(6), "\r\n");

    Tokens empty("");
    ASSERT_EQ(IntlTokenize(&empty.block), tokenOK);
    EXPECT_EQ(empty.block.tokenCount, 0);
}

TEST(IntlTokenize, IdentifiersLettersAndUnknownBytes)
{
    LocaleGuard us("en_US.UTF-8");
    // By default letters and digits are separate tokens, so abc123 gives two. The byte 0x8E is a
    // letter in Mac Roman and joins the word before it, while 0xA3, the pound sign, has no token
    // kind of its own.
    Tokens plain("abc123_x caf\x8E \xA3");
    ASSERT_EQ(IntlTokenize(&plain.block), tokenOK);
    EXPECT_EQ(plain.Types(), (V{tokenAlpha, tokenNumeric, tokenUnderline, tokenAlpha, tokenWhite, tokenAlpha,
                                tokenWhite, tokenUnknown}));
    EXPECT_EQ(plain.TextOf(5), "caf\x8E");
    Tokens alnum("abc123 9x");
    // The option lets digits continue a word but not begin one: abc123 is now one token, while 9x
    // still splits into a number and a letter.
    alnum.block.doAlphanumeric = true;
    ASSERT_EQ(IntlTokenize(&alnum.block), tokenOK);
    EXPECT_EQ(alnum.Types(), (V{tokenAlpha, tokenWhite, tokenNumeric, tokenAlpha}));
    EXPECT_EQ(alnum.TextOf(0), "abc123");
}

TEST(IntlTokenize, DoubleByteCharactersAreLettersInJapanese)
{
    LocaleGuard ja("ja_JP.UTF-8");
    Tokens t("x\x82\xA0\x82\xA2+\x88");
    EXPECT_EQ(IntlTokenize(&t.block), badEnding);   // the text ends with a lone first byte
    // The tokens found before the bad ending are kept, and the lone byte gets none. The two
    // hiragana join the x in one token of five bytes.
    EXPECT_EQ(t.Types(), (V{tokenAlpha, tokenPlus}));
    EXPECT_EQ(t.TextOf(0), "x\x82\xA0\x82\xA2");
}

TEST(IntlTokenize, LiteralsCommentsAndEscapes)
{
    Tokens lit("x+'a\\'b'\"q\"");
    // Opening and closing marks are paired by slot, so a literal begun with the single quote of
    // slot 0 ends only at the closing mark of slot 0.
    lit.block.leftDelims[0] = lit.block.rightDelims[0] = token1Quote;
    lit.block.leftDelims[1] = lit.block.rightDelims[1] = token2Quote;
    lit.block.escapeCode = tokenBackSlash;
    ASSERT_EQ(IntlTokenize(&lit.block), tokenOK);
    EXPECT_EQ(lit.Types(), (V{tokenAlpha, tokenPlus, tokenLeftLit, tokenLiteral, tokenRightLit, tokenLeftLit,
                              tokenLiteral, tokenRightLit}));
    // The escape keeps the inner quote from ending the literal but is not removed. The token
    // covers the raw source, four bytes with the backslash.
    EXPECT_EQ(lit.TextOf(3), "a\\'b");

    Tokens open("x+'abc");
    open.block.leftDelims[0] = open.block.rightDelims[0] = token1Quote;
    EXPECT_EQ(IntlTokenize(&open.block), badDelim);
    // On an unclosed literal the opening mark stays in the list, with no literal token after it.
    EXPECT_EQ(open.Types(), (V{tokenAlpha, tokenPlus, tokenLeftLit}));

    Tokens slash("a//rest of it");
    // The two entries together form one opening mark of two tokens, not two alternatives. The same
    // holds for the closing pair used in the block comment below.
    slash.block.leftComment[0] = slash.block.leftComment[1] = tokenSlash;
    EXPECT_EQ(IntlTokenize(&slash.block), badDelim);   // a comment with no closer runs off the end
    EXPECT_EQ(slash.Types(), (V{tokenAlpha, tokenLeftComment}));

    Tokens block("a/* (b) */c");
    block.block.leftComment[0] = tokenSlash;
    block.block.leftComment[1] = tokenAsterisk;
    block.block.rightComment[0] = tokenAsterisk;
    block.block.rightComment[1] = tokenSlash;
    ASSERT_EQ(IntlTokenize(&block.block), tokenOK);
    // The comment's content produces no tokens, so its opening and closing marks stand side by
    // side.
    EXPECT_EQ(block.Types(), (V{tokenAlpha, tokenLeftComment, tokenRightComment, tokenAlpha}));

    Tokens esc("\\n");
    esc.block.escapeCode = tokenBackSlash;
    ASSERT_EQ(IntlTokenize(&esc.block), tokenOK);
    EXPECT_EQ(esc.Types(), (V{tokenEscape}));
    // The escape token covers the backslash and the character after it.
    EXPECT_EQ(esc.list[0].length, 2);
}

TEST(IntlTokenize, FullListsAndStringLists)
{
    Tokens t("a b c", 2);
    ASSERT_EQ(IntlTokenize(&t.block), tokenOverflow);
    ASSERT_EQ(t.block.tokenCount, 2);
    // The caller continues after the last token, appending.
    t.block.source = t.list[1].position + t.list[1].length;
    // "a" and the space took two of the five bytes, so the source now starts at "b" with 3 bytes
    // left. With appending on, the two tokens already in the list stay in front of the three new
    // ones.
    t.block.sourceLength = static_cast<int32_t>(t.text.data() + t.text.size() - t.block.source);
    t.block.tokenLength = 10;
    t.block.doAppend = true;
    ASSERT_EQ(IntlTokenize(&t.block), tokenOK);
    EXPECT_EQ(t.Types(), (V{tokenAlpha, tokenWhite, tokenAlpha, tokenWhite, tokenAlpha}));

    // A literal does not start in a list too short for it.
    Tokens lit("x'ab'", 3);
    lit.block.leftDelims[0] = lit.block.rightDelims[0] = token1Quote;
    ASSERT_EQ(IntlTokenize(&lit.block), tokenOverflow);
    // The literal would need three entries, for its opening mark, text and closing mark, and only
    // two are free after x. The list stops at x so that it never holds half a literal.
    EXPECT_EQ(lit.block.tokenCount, 1);

    Tokens s("ab cd");
    // Each token's text is stored as a length byte followed by its characters, so "ab" takes three
    // bytes and the space two.
    char strings[7];
    s.block.doString = true;
    s.block.stringList = strings;
    s.block.stringLength = sizeof strings;
    ASSERT_EQ(IntlTokenize(&s.block), stringOverflow);   // "ab" and " " fit (5 bytes); "cd" needs 3 more
    EXPECT_EQ(s.block.tokenCount, 2);
    // The string position is an offset into the string list. Adding 1 steps over the length byte.
    EXPECT_EQ(std::string(strings + s.list[0].stringPosition + 1, 2), "ab");

    // A zeroed block has neither source nor token list. It must be refused, just like a null
    // pointer, before anything is read through it.
    TokenBlock bad{};
    EXPECT_EQ(IntlTokenize(&bad), tokenFailed);
    EXPECT_EQ(IntlTokenize(nullptr), tokenFailed);
}

}  // namespace
