// TextSelectionTest.cpp - points and offsets of a laid-out text in a window: clicks and drags tracked into
// carets, ranges and words, shift-extension, the selection clamped and kept off the inside of a two-byte
// character, and the caret.
#include "text/TextEngine.h"

#include "framework/WindowEvents.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/GestureScript.h"
#include "tests/support/PackedFields.h"
#include "tests/support/TextRecordFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

constexpr int16_t kPx = 6;   // a 12-point character of the test font is 6 pixels at 1:1

struct TextInWindow : ::testing::Test {
    test_support::WindowFixture window;
    TXHandle text;

    // text in the test font from the window's top-left, 20 characters wide.
    void Make(const std::string& s, int16_t font = UseFixedAdvanceTestFont())
    {
        FmtRecord f{};
        f.font = font;
        f.size = 12;
        f.color = 1;
        text = test_support::MakeTextRecord(s, LargeRectRec{0, 0, 256 * 200, 256 * (20 * kPx) + 100}, window.window, &f);
        ASSERT_TRUE(text);
    }
    void TearDown() override { TXDispose(text); }

    // A click (count clicks, modifiers) at window-local (v, h), its press the only step.
    void Click(int16_t v, int16_t h, uint32_t count = 1, uint16_t modifiers = 0)
    {
        test_support::PlayGesture(window.window, {{Point{v, h}, modifiers, 1}});
        ClickRec click{};
        click.modifiers = modifiers;
        click.clickCount = count;
        TXClick(text, int32_t(v) * 256, int32_t(h) * 256, &click);
    }
    std::pair<int32_t, int32_t> Selection() const { return {(**text).selStart, (**text).selEnd}; }
};

}  // namespace

TEST_F(TextInWindow, AClickRightOfALinesEndGoesBeforeItsLastByte)
{
    Make("first line\rsecond");
    Click(4, 100);
    EXPECT_EQ(Selection(), (std::pair<int32_t, int32_t>{10, 10})) << "before the return";
    Click(20, 100);
    EXPECT_EQ(Selection(), (std::pair<int32_t, int32_t>{17, 17})) << "before the closing space";
    Click(4, 2 * kPx + 2);
    EXPECT_EQ(Selection(), (std::pair<int32_t, int32_t>{2, 2})) << "a byte's left half goes before it";
    Click(4, 2 * kPx + 4);
    EXPECT_EQ(Selection(), (std::pair<int32_t, int32_t>{3, 3})) << "its right half after it";
}

TEST_F(TextInWindow, DoubleClicksTakeWordsAndShiftExtends)
{
    Make(" hello big world");
    Click(4, 4 * kPx, 2);
    EXPECT_EQ(Selection(), (std::pair<int32_t, int32_t>{1, 6})) << "the first word without the leading blank";
    Click(4, 6 * kPx + 3, 2);
    EXPECT_EQ(Selection(), (std::pair<int32_t, int32_t>{6, 7})) << "a blank alone";
    TXSetSelect(text, 7, 10);
    Click(4, 2 * kPx + 1, 1, 0x200);
    EXPECT_EQ(Selection(), (std::pair<int32_t, int32_t>{2, 10})) << "shift before the selection keeps its end";
}

TEST_F(TextInWindow, ADragSelectsARange)
{
    Make("drag across these words");
    test_support::PlayGesture(window.window,
                              {{Point{4, 1 * kPx + 1}}, {Point{4, 5 * kPx}}, {Point{4, 9 * kPx + 1}}});
    ClickRec click{};
    click.clickCount = 1;
    TXClick(text, 4 * 256, (1 * kPx + 1) * 256, &click);
    EXPECT_EQ(Selection(), (std::pair<int32_t, int32_t>{1, 9}));
    EXPECT_EQ((**text).caretOn, 1) << "a range is shown";
}

TEST_F(TextInWindow, TheSelectionIsClampedAndKeptOffTheInsideOfACharacter)
{
    Make("clamped");
    TXSetSelect(text, -5, 1000);
    EXPECT_EQ(Selection(), (std::pair<int32_t, int32_t>{0, 7}));
    TXDispose(text);
    // Two characters of Japanese text (Shift-JIS).
    Make("\x82\xA0\x82\xA2", kFontFamilyOsaka);
    TXSetSelect(text, 1, 3);
    EXPECT_EQ(Selection(), (std::pair<int32_t, int32_t>{2, 4})) << "each end moved past the character it fell in";
    TXWorkRec* work = TXNewWork();
    work->tx = **text;
    TXCharPosRec first, second;
    TXCharToScreen(work, 0, &first);
    TXCharToScreen(work, 2, &second);
    TXDisposeWork(work);
    const int32_t width = second.charRect.left - first.charRect.left;
    ASSERT_GT(width, 0);
    // A click on the second half of the first character goes after it.
    Click(4, int16_t((first.charRect.left + width * 3 / 4) / 256));
    EXPECT_EQ(Selection(), (std::pair<int32_t, int32_t>{2, 2}));
}

TEST_F(TextInWindow, TheCaretStandsAtItsOffsetAndBlinks)
{
    Make("caret");
    TXSetSelect(text, 3, 3);
    TXCalcCaret(text);
    EXPECT_EQ(+(**text).caretRect.left, 3 * kPx * 256);
    EXPECT_EQ(test_support::Unpacked((**text).caretRect.right), test_support::Unpacked((**text).caretRect.left));
    EXPECT_EQ(test_support::Unpacked((**text).caretRect.top), 0);
    EXPECT_EQ(test_support::Unpacked((**text).caretRect.bottom), 4096);
    (**text).caretTime = TickCount() - GetCaretTime();
    (**text).caretOn = 0;
    TXIdle(text);
    EXPECT_EQ((**text).caretOn, 1) << "the caret time has passed: it shows";
    EXPECT_EQ(TXMoveCaret(text, 1), 1);
    EXPECT_EQ(Selection(), (std::pair<int32_t, int32_t>{1, 1}));
    EXPECT_EQ(test_support::Unpacked((**text).caretRect.left), kPx * 256);
}
