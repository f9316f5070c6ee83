// TokenScannerTest.cpp - the token scanner over our own tokenizer, and the keyword tables.
#include "core/TokenScanner.h"

#include "core/KeywordTables.h"
#include "tests/core/StringsFixture.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs the scanner through the shared record Lex: Scan starts on a text with an option word and a
// token list capacity, gathers code and text pairs, then adds the code of the token that ended the
// run. Stepping back and skipping act on the scan already in progress, so Scan comes first there.
// The keyword table and string conversion tests use buffers and handles of their own.
class TokenScannerTest : public ScannerTest {
protected:
    // Scans text with options and returns (code, text) pairs up to the end (at most 64), then the end token.
    std::vector<std::pair<int, std::string>> Scan(std::string text, int16_t options, int32_t capacity = 100,
                                                  OSErr* start = nullptr) {
        OSErr r = StartScan(std::move(text), options, capacity);
        if (start) *start = r;
        auto out = TokensToEnd();
        // Read only after the tokens are gathered, when Lex.current holds the one that stopped the
        // loop. A run that stops anywhere but at the expected -6 fails the comparison here.
        out.emplace_back(Lex.current.theToken, "");
        return out;
    }
};

using Tokens = std::vector<std::pair<int, std::string>>;

TEST_F(TokenScannerTest, FormulaTokens) {
    EXPECT_EQ(decimalToken, tokenPeriod);
    EXPECT_EQ(Scan("1.5E+3*SIN(x)", 0x0723),
              (Tokens{{200, "1.5E+3"}, {26, "*"}, {202, "SIN"}, {16, "("}, {4, "x"}, {17, ")"}, {-6, ""}}));
    // White space after an operator is a token of its own, code 1; white space before one gives no
    // token.
    EXPECT_EQ(Scan("a_1 <= b2 != c", 0x0723),
              (Tokens{{4, "a_1"}, {34, "<="}, {1, " "}, {4, "b2"}, {42, "!="}, {1, " "}, {4, "c"}, {-6, ""}}));
    // Without kLexAdjacentParen white space before "(" still makes a function name.
    EXPECT_EQ(Scan("SUM (1)", 0x0723)[0], (std::pair<int, std::string>{202, "SUM"}));
    EXPECT_EQ(Scan("SUM (1)", 0x1723)[0], (std::pair<int, std::string>{4, "SUM"}));
}

TEST_F(TokenScannerTest, NumbersJoinedFromRawTokens) {
    // 12E5: digits, letters, digits; joined when E is keyword 1 of the scanner keywords.
    EXPECT_EQ(Scan("12E5", 0), (Tokens{{200, "12E5"}, {-6, ""}}));
    EXPECT_EQ(Scan("12Q5", 0), (Tokens{{5, "12"}, {4, "Q"}, {5, "5"}, {-6, ""}}));
    EXPECT_EQ(Scan(".5", 0), (Tokens{{12, ".5"}, {-6, ""}}));
    EXPECT_EQ(Scan(". x", 0), (Tokens{{46, "."}, {4, "x"}, {-6, ""}}));
    // An exponent sign without digits spoils the whole run: one token of code 0, not a 3 followed
    // by a name.
    EXPECT_EQ(Scan("3E-x", 0), (Tokens{{0, "3E-x"}, {-6, ""}}));
}

TEST_F(TokenScannerTest, TabsHashesAndLiterals) {
    // Each tab gives one token, yet each carries the text of the whole run, so joining the texts
    // would give nine tabs.
    EXPECT_EQ(Scan("\t\t\t", kLexTabTokens),
              (Tokens{{206, "\t\t\t"}, {206, "\t\t\t"}, {206, "\t\t\t"}, {-6, ""}}));
    EXPECT_EQ(Scan("#abc", kLexHashNames), (Tokens{{203, "#abc"}, {-6, ""}}));
    OSErr r = 0;
    // The open quote is reported by the start, as 2413; the tokens up to and including the quote
    // still come, and abc is dropped.
    EXPECT_EQ(Scan("x+'abc", kLexSingleQuoted, 100, &r), (Tokens{{4, "x"}, {24, "+"}, {2, "'"}, {-6, ""}}));
    EXPECT_EQ(r, 2413);
    EXPECT_EQ(Scan("'a b'", kLexSingleQuoted | kLexKeepWhite), (Tokens{{2, "'"}, {9, "a b"}, {3, "'"}, {-6, ""}}));
    EXPECT_EQ(Scan("\xA3", 0), (Tokens{{209, "\xA3"}, {-6, ""}}));
}

TEST_F(TokenScannerTest, ContinueRefillsASmallList) {
    Tokens t = Scan("a+b+c+d+'e f'+g", kLexContinue | kLexSingleQuoted, 3);
    std::string joined;
    for (const auto& [code, text] : t) joined += text;
    EXPECT_EQ(joined, "a+b+c+d+'e f'+g");
    EXPECT_EQ(t.back().first, -6);
    EXPECT_EQ(ResetGetAToken(0), kErrScannerRewind);
}

TEST_F(TokenScannerTest, RewindAndStrings) {
    Scan("a b c", 0);
    EXPECT_EQ(ResetGetAToken(-3), 0);
    EXPECT_EQ(GetAToken(), tokenAlpha);
    char text[256] = {};
    // The collected text starts with the token already current, so a is in it; the spaces are not.
    EXPECT_EQ(SkipToToken(tokenRealNum, text), 0);   // the end comes first
    EXPECT_STREQ(text, "abc");
    std::string big(300, 'x');
    TokenRec tok{4, big.data(), 300, 0};
    TokenToString(text, tok);
    EXPECT_STREQ(text, "");
    std::string have(250, 'y');
    std::strcpy(text, have.c_str());
    tok.length = 10;
    // Appending cuts where TokenToString above gave an empty string: 250 + 10 passes 255, so five
    // bytes go in and 1 is returned.
    EXPECT_EQ(AppendToString(text, tok), 1);
    EXPECT_EQ(std::strlen(text), 255u);
}

TEST_F(TokenScannerTest, KeywordTables) {
    EXPECT_EQ(TokenKeyword(&LexKeyControl, "E", 1), 1);
    EXPECT_EQ(TokenKeyword(&LexKeyControl, "", 0), 0);
    EXPECT_EQ(TokenKeyword(&CanonKeyControl, "mmmm", 4), 9);
    EXPECT_EQ(TokenKeyword(&CanonKeyControl, "zz", 2), 0);
    char buf[256];
    EXPECT_EQ(GetKeyString(&CanonKeyControl, buf, 1), 0);
    EXPECT_STREQ(buf, "General");
    EXPECT_EQ(GetKeyString(&CanonKeyControl, buf, 99), kErrKeywords);
    EXPECT_STREQ(buf, "");
    // An in-memory list OR, AND, NOT sorts as AND, NOT, OR.
    const unsigned char data[] = {0, 3, 2, 'O', 'R', 3, 'A', 'N', 'D', 3, 'N', 'O', 'T'};
    Handle list = nullptr;
    ASSERT_EQ(PtrToHand(data, &list, sizeof data), 0);
    Handle index = IndexSTRs(list);
    ASSERT_TRUE(index);
    // Entries are pairs of 16-bit values; the second is the word's place in the list, counted from
    // 1, so AND, sorted first, has 2.
    const auto* e = reinterpret_cast<const int16_t*>(*index);
    EXPECT_EQ(e[1], 2);
    EXPECT_EQ(e[3], 3);
    EXPECT_EQ(e[5], 1);
    KeywordTableRec t{index, list, 0, true};
    const unsigned char notWord[] = {3, 'N', 'O', 'T'}, other[] = {3, 'X', 'O', 'R'};
    EXPECT_EQ(ResKeyword(&t, notWord), 3);
    EXPECT_EQ(ResKeyword(&t, other), 0);
    DisposeHandle(index);
    DisposeHandle(list);
    // A damaged list is refused.
    const unsigned char bad[] = {0, 2, 5, 'A'};
    // The count promises two words, and the first claims five bytes where one follows; no index
    // results, so only the list is disposed of.
    ASSERT_EQ(PtrToHand(bad, &list, sizeof bad), 0);
    EXPECT_FALSE(IndexSTRs(list));
    DisposeHandle(list);
}

TEST_F(TokenScannerTest, TokenStrings) {
    ASSERT_EQ(SKeyInit(), 0);
    char buf[256] = "x";
    CatIUTokenString(buf, 34);
    EXPECT_STREQ(buf, "x<=");
    GetIUTokenString(buf, 999);
    EXPECT_STREQ(buf, "");
    unsigned char p[256] = "\x02\x8E\xA5";   // Mac Roman e-acute, bullet; the UTF-8 needs 6 bytes
    // Converts in place: the length byte grows from 2 to 5, so the buffer must have room beyond
    // the source's bytes.
    ConvertToUTF8String(p);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(p + 1), p[0]), "\xC3\xA9\xE2\x80\xA2");
}

}  // namespace
