// TextEditingTest.cpp - changing a text's bytes: typing over a selection, two-byte backspace, deleting whole
// runs, cut, copy and paste through the scrap with and without formats, a long paste, changes past the
// engine's limits refused, the spelling replacement, and the navigation keys.
#include "text/TextEngine.h"

#include "chart/objects/ChartObjects.h"
#include "document/notebook/Clipboard.h"
#include "framework/Alerts.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/PackedFields.h"
#include "tests/support/TextRecordFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using test_support::TextOf;

FmtRecord Format(int16_t font = UseFixedAdvanceTestFont())
{
    FmtRecord f{};
    f.font = font;
    f.size = 12;
    f.color = 1;
    return f;
}

TXHandle Make(const std::string& s, int32_t widthChars = 40, int16_t font = UseFixedAdvanceTestFont())
{
    const FmtRecord f = Format(font);
    return test_support::MakeTextRecord(s, LargeRectRec{0, 0, 256 * 200, widthChars * 1536 + 100}, 0, &f);
}

using test_support::RunList;
using test_support::RunsOf;

void Bold(TXHandle t, int32_t from, int32_t to)
{
    TXSetSelect(t, from, to);
    FmtRecord bold{};
    TXModFormat(t, &bold, kTXModBold);
}

// Alerts are not shown in the tests' windowless runs: their texts are kept.
struct Windowless : ::testing::Test {
    int16_t showWas = ShowNoWindows;
    bool writeWas = gWriteUnshownAlerts;
    void SetUp() override
    {
        ShowNoWindows = 1;
        gWriteUnshownAlerts = false;
        // The last alert of an earlier test (or of an earlier run of this one) is not taken for this
        // test's: a test that looks for an alert compares against this one.
        ContinueAlert("a test starts");
    }
    void TearDown() override
    {
        ShowNoWindows = showWas;
        gWriteUnshownAlerts = writeWas;
        KillScraps();
    }
};

}  // namespace

TEST(TextEditing, TypingReplacesTheSelectionAndBackspaceTakesWholeCharacters)
{
    TXHandle t = Make("select me");
    TXSetSelect(t, 0, 6);
    TXKey(t, 'X');
    EXPECT_EQ(TextOf(t), "X me");
    EXPECT_EQ((**t).selStart, 1);
    TXKey(t, 8);
    TXKey(t, 8);
    EXPECT_EQ(TextOf(t), " me") << "the second backspace at 0 does nothing";
    TXDispose(t);

    // Japanese text: a backspace after a two-byte character removes both of its bytes.
    TXHandle j = Make("a\x82\xA0" "b", 40, kFontFamilyOsaka);
    TXSetSelect(j, 3, 3);
    TXKey(j, 8);
    EXPECT_EQ(TextOf(j), "ab");
    EXPECT_EQ((**j).selStart, 1);
    TXDispose(j);
}

TEST(TextEditing, DeletingARangeRemovesTheRunsInsideIt)
{
    TXHandle t = Make("aaBBccDDee");
    Bold(t, 2, 4);
    Bold(t, 6, 8);
    ASSERT_EQ(RunsOf(t), (RunList{{0, 0}, {2, 1}, {4, 0}, {6, 1}, {8, 0}, {11, 0}}));
    TXSetSelect(t, 1, 9);
    TXClear(t);
    EXPECT_EQ(TextOf(t), "ae");
    EXPECT_EQ(RunsOf(t), (RunList{{0, 0}, {1, 0}, {3, 0}})) << "the runs inside are gone; the closing run at the end";
    TXDispose(t);
}

TEST_F(Windowless, CopyAndPasteCarryTheTextAndItsFormats)
{
    TXHandle from = Make("plain BOLD plain");
    Bold(from, 6, 10);
    TXSetSelect(from, 4, 12);   // "n BOLD p"
    TXEdit(from, 1);
    EXPECT_TRUE(QVHasScrapFlavor(FOUR_CHAR_CODE("TEXT")));
    EXPECT_TRUE(QVHasScrapFlavor(FOUR_CHAR_CODE("FRMT")));
    EXPECT_TRUE(QVHasScrapFlavor(FOUR_CHAR_CODE("styl")));

    TXHandle to = Make("[]");
    TXSetSelect(to, 1, 1);
    TXEdit(to, 5);
    EXPECT_EQ(TextOf(to), "[n BOLD p]");
    EXPECT_EQ(RunsOf(to), (RunList{{0, 0}, {1, 0}, {3, 1}, {7, 0}, {9, 0}, {11, 0}}))
        << "the pasted runs at the caret, and the text after the paste in its own format";
    EXPECT_EQ((**to).selStart, 9) << "the caret after the pasted text";

    // Without formats the pasted text takes the format before the caret.
    TXHandle plain = Make("xy");
    Bold(plain, 0, 1);
    TXSetSelect(plain, 1, 1);
    TXEdit(plain, 2);
    EXPECT_EQ(TextOf(plain), "xn BOLD py");
    EXPECT_EQ(RunsOf(plain), (RunList{{0, 1}, {9, 0}, {11, 0}}));

    // Cut: the scrap holds the text, the record has lost it.
    TXSetSelect(plain, 1, 9);
    TXEdit(plain, 0);
    EXPECT_EQ(TextOf(plain), "xy");
    for (TXHandle h : {from, to, plain})
        TXDispose(h);
}

TEST_F(Windowless, AnotherProgramsTextIsPastedInTheTextsScript)
{
    KillScraps();
    const std::u16string units = u"caf\u00E9\u2022 tea\n";
    QVPutScrap(int32_t(units.size() * 2), FOUR_CHAR_CODE("utxt"), units.data());
    TXHandle t = Make("");
    TXEdit(t, 2);
    EXPECT_EQ(TextOf(t), "caf\x8E\xA5 tea\r") << "Mac Roman bytes; a line feed ends a paragraph";
    TXDispose(t);
}

TEST_F(Windowless, ALongPasteIsPastedAndOnePastTheLimitsIsRefused)
{
    const std::string many(40000, 'w');
    KillScraps();
    QVPutScrap(int32_t(many.size()), FOUR_CHAR_CODE("TEXT"), many.data());
    TXHandle t = Make("ab");
    TXSetSelect(t, 1, 1);
    TXEdit(t, 2);
    EXPECT_EQ(test_support::Unpacked((**t).textLength), 40003) << "more than 32,767 bytes are pasted";
    TXDispose(t);

    // At a width under one character every byte is a line: 40,000 lines is more than a text holds.
    TXHandle narrow = Make("keep", 0);
    const std::string before = LastUnshownAlertText();
    TXSetSelect(narrow, 2, 2);
    TXEdit(narrow, 2);
    EXPECT_EQ(TextOf(narrow), "keep") << "the text as it was";
    EXPECT_EQ((**narrow).lineCount, 5);
    EXPECT_NE(LastUnshownAlertText(), before) << "and the user is told";
    TXDispose(narrow);
}

TEST(TextEditing, AReplacementWordPushesTheTextAndTheSelectionOn)
{
    TXHandle t = Make("a teh word");
    TXSetSelect(t, 8, 8);
    const char* repl = "there";
    TXSpellPaste(t, repl, 5, 2, 5, 2);
    EXPECT_EQ(TextOf(t), "a there word");
    EXPECT_EQ((**t).selStart, 10);
    TXSpellPaste(t, "a", 1, 2, 7, -4);
    EXPECT_EQ(TextOf(t), "a a word");
    TXDispose(t);
}

TEST(TextEditing, TheNavigationKeysMoveByBytesLinesAndPages)
{
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "line " + std::to_string(i % 10) + "\r";
    TXHandle t = Make(text);
    ASSERT_EQ((**t).lineCount, 31);
    TXSetSelect(t, 7 * 2 + 3, 7 * 2 + 3);   // line 2, column 3
    TXNavigation(t, 12, 0);
    EXPECT_EQ((**t).selStart, 7 * 12 + 3) << "page down: 10 lines on, the same column";
    TXNavigation(t, 11, 0);
    EXPECT_EQ((**t).selStart, 7 * 2 + 3);
    TXNavigation(t, 31, 0);
    EXPECT_EQ((**t).selStart, 7 * 3 + 3);
    TXNavigation(t, 29, 0);
    EXPECT_EQ((**t).selStart, 7 * 3 + 4);
    TXNavigation(t, 4, 0);
    EXPECT_EQ((**t).selStart, 7 * 3 + 6) << "end: the line's last byte, its return";
    TXNavigation(t, 1, 1);
    EXPECT_EQ(std::make_pair((**t).selStart, (**t).selEnd), std::make_pair(7 * 3, 7 * 3 + 6)) << "home, extended";
    EXPECT_EQ(TXNavigation(t, 99, 0), 0);
    TXDispose(t);
}

TEST(TextEditing, BackspaceOverARunOfOneByteRemovesTheRun)
{
    TXHandle t = Make("abc");
    Bold(t, 1, 2);
    ASSERT_EQ(RunsOf(t), (RunList{{0, 0}, {1, 1}, {2, 0}, {4, 0}}));
    TXSetSelect(t, 2, 2);
    TXKey(t, 8);
    EXPECT_EQ(TextOf(t), "ac");
    EXPECT_EQ(RunsOf(t), (RunList{{0, 0}, {1, 0}, {3, 0}}));
    TXDispose(t);
}
