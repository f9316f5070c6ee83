// KeywordListsTest.cpp - the formula keywords ('STR#' 2091) and chart request keywords ('STR#' 2060):
// every keyword number callers use maps to a text and back, each text is one token of the scanner that
// reads it, and no two texts meet in the sorted index.
#include "core/KeywordTables.h"

#include "core/TokenScanner.h"
#include "tests/core/StringsFixture.h"
#include "toolbox/intl/ScriptManager.h"

#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int16_t kFormulaScanOptions = 0x0723;   // how the formula compiler scans
constexpr int16_t kRequestScanOptions = 0x0805;   // how the chart request line is scanned

class KeywordListsTest : public ScannerTest {
protected:
    void TearDown() override { DestroyKeywords(&table_); }

    // The tokens of text: (code, text) up to the end.
    std::vector<std::pair<int, std::string>> Scan(const std::string& text, int16_t options) {
        EXPECT_EQ(StartScan(text, options), 0) << text;
        return TokensToEnd();
    }
    bool IsOneName(const std::string& text, int16_t options) {
        auto tokens = Scan(text, options);
        return tokens.size() == 1 && tokens[0].first == tokenAlpha && tokens[0].second == text;
    }
    std::string Text(int16_t keyword) {
        char buf[256];
        EXPECT_EQ(GetKeyString(&table_, buf, keyword), 0) << keyword;
        return buf;
    }
    // Checks the loaded list: count texts, each maps back to its number, the index is strictly sorted.
    void CheckRoundTrips(int count) {
        std::set<std::string> folded;
        for (int16_t k = 1; k <= count; ++k) {
            const std::string text = Text(k);
            ASSERT_FALSE(text.empty()) << k;
            EXPECT_EQ(TokenKeyword(&table_, text.data(), static_cast<int32_t>(text.size())), k) << text;
            std::string lower = text;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_TRUE(folded.insert(lower).second) << "differs from another keyword only in case: " << text;
        }
        char buf[256] = "x";
        EXPECT_EQ(GetKeyString(&table_, buf, static_cast<int16_t>(count + 1)), kErrKeywords);
        EXPECT_STREQ(buf, "");
        EXPECT_EQ(GetHandleSize(table_.index), 4 * count);
        // Neighbours of the index compare strictly ascending: no two texts can meet in a lookup.
        ASSERT_TRUE(table_.builtIndex) << "no sorted index resource: built in memory, machine order";
        const auto* e = reinterpret_cast<const int16_t*>(*table_.index);
        const auto* base = reinterpret_cast<const uint8_t*>(*table_.strings);
        for (int i = 0; i + 1 < count; ++i) {
            const uint8_t* a = base + e[2 * i];
            const uint8_t* b = base + e[2 * i + 2];
            EXPECT_LT(CompareText(a + 1, b + 1, a[0], b[0], nullptr), 0)
                << std::string(reinterpret_cast<const char*>(a + 1), a[0]) << " / "
                << std::string(reinterpret_cast<const char*>(b + 1), b[0]);
        }
    }

    KeywordTableRec table_;
};

TEST_F(KeywordListsTest, FormulaKeywordsRoundTripAndScanAsNames) {
    ASSERT_EQ(InitKeywords(&table_, 2091), 0);
    CheckRoundTrips(71);
    // Every number the formula language gives a meaning: the sheet keyword, column 0, functions,
    // constants and the column keyword. Each text is one name token, as typed in a formula.
    std::vector<int16_t> named = {1, 2, 40};
    for (int16_t k = 3; k <= 37; ++k) named.push_back(k);
    for (int16_t k = 41; k <= 71; ++k) named.push_back(k);
    for (int16_t k : named) {
        const std::string text = Text(k);
        EXPECT_TRUE(IsOneName(text, kFormulaScanOptions)) << k << " " << text;
        // Names of one or two letters are column letters where a column may stand; only function names
        // (before "(") and constants (after "#") may look like that.
        if (k == 1 || k == 2 || k == 40) {
            EXPECT_GT(text.size(), 2u) << text;
        }
    }
    // The unused numbers can never be typed: no single name token has their text.
    for (int16_t k : {38, 39}) EXPECT_FALSE(IsOneName(Text(k), kFormulaScanOptions)) << Text(k);
    // Case counts: a spelling in other case is no keyword.
    EXPECT_EQ(TokenKeyword(&table_, "LN", 2), 0);
    EXPECT_EQ(TokenKeyword(&table_, "nosuch", 6), 0);
}

TEST_F(KeywordListsTest, FormulaConstantPairsAreTwoSpellings) {
    ASSERT_EQ(InitKeywords(&table_, 2091), 0);
    // Pairs of the fill units and of the random-fill unit: distinct texts sharing a stem.
    const std::pair<int16_t, int16_t> pairs[] = {{24, 25}, {26, 27}, {28, 29}, {30, 31}, {32, 33},
                                                 {34, 35}, {36, 37}, {67, 68}, {64, 65}};
    for (auto [a, b] : pairs) {
        const std::string ta = Text(a), tb = Text(b);
        EXPECT_NE(ta, tb);
        EXPECT_EQ(ta.substr(0, 3), tb.substr(0, 3)) << ta << " / " << tb;
    }
    // A function name of the calls the compiler writes: sec( is the secant.
    EXPECT_EQ(Text(24), "sec");
    EXPECT_NE(Text(53), Text(24));
}

// The resource file a table was read from closed (disposing of its list) and opened again: the next lookup
// reads the table again rather than reading through a handle that went with the file.
TEST_F(KeywordListsTest, ATableWhoseResourceFileClosedIsReadAgainAtItsNextLookup) {
    ASSERT_EQ(InitKeywords(&table_, 2091), 0);
    const std::string secant = Text(24);
    const Handle strings = table_.strings;
    CloseResFile(resFile_);
    resFile_ = OpenApplicationResFile();
    ASSERT_GE(resFile_, 0);
    UseResFile(resFile_);
    ASSERT_FALSE(IsValidHandleId(strings)) << "closing the file disposed of the list";
    EXPECT_EQ(TokenKeyword(&table_, secant.data(), static_cast<int32_t>(secant.size())), 24);
    EXPECT_TRUE(IsValidHandleId(table_.strings));
    EXPECT_EQ(Text(24), secant);
    CheckRoundTrips(71);
}

TEST_F(KeywordListsTest, RequestKeywordsRoundTripAndScanAsOneToken) {
    ASSERT_EQ(InitKeywords(&table_, 2060), 0);
    CheckRoundTrips(11);
    for (int16_t k = 1; k <= 11; ++k) EXPECT_TRUE(IsOneName(Text(k), kRequestScanOptions)) << Text(k);
    // A request line as another program writes it: the first token is keyword 1, then a semicolon.
    auto tokens = Scan(Text(1) + "; " + Text(2) + "=Pie;", kRequestScanOptions);
    ASSERT_GE(tokens.size(), 4u);
    EXPECT_EQ(TokenKeyword(&table_, tokens[0].second.data(), static_cast<int32_t>(tokens[0].second.size())), 1);
    EXPECT_EQ(tokens[1].first, tokenSemicolon);
}

}  // namespace
