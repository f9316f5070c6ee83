// TextDrawingTest.cpp - a laid-out text drawn into a window's port in the fixed-advance test font, whose glyphs
// are boxes (the middle three quarters of each 6-pixel cell at 12 points, from the baseline up 6 pixels; the
// baseline 9 pixels below the line's top): where the pieces land, tabs, alignment and justification, text
// shadows, the pen-only drawing, bullets, and the lines' rectangles.
#include "text/TextEngine.h"

#include "drawing/core/DrawingSetup.h"
#include "text/BulletText.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/TextRecordFixture.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/render/ElementRender.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kCell = 6;   // pixels a 12-point character takes at 1:1

// Each test assigns the text, through Make or TXNew, and TearDown disposes of the one held last.
struct Drawn : ::testing::Test {
    test_support::WindowFixture window;
    TXHandle text;
    // Read when the fixture is built, before SetUp replaces the global, so TearDown can put the
    // old value back.
    LargeRectRec updateWas = LUpdateRect;

    void SetUp() override
    {
        SetPort(window.Port());
        // In 1/256 pixel units this reaches 1000 pixels each way, well beyond the area the tests
        // draw in.
        LUpdateRect = LargeRectRec{-256000, -256000, 256000, 256000};
        Rect all = {0, 0, 300, 400};
        EraseRect(&all);
    }
    void TearDown() override
    {
        TXDispose(text);
        LUpdateRect = updateWas;
    }
    void Make(const std::string& s, int widthCells = 40, const RuleRecord* ruler = nullptr)
    {
        FmtRecord f{};
        f.font = UseFixedAdvanceTestFont();
        f.size = 12;
        f.color = 1;
        // The order is top, left, bottom, right. The extra 100 is less than half a pixel, room
        // enough for rounding but not for another character.
        const LargeRectRec r{0, 0, 256 * 250, 256 * kCell * widthCells + 100};
        const LargeRectRec rects[2] = {r, r};
        text = TXNew(window.window, rects, &f, ruler);
        ASSERT_TRUE(text && TXSet(text, s.data(), int32_t(s.size())));
        (**text).flags |= kTXFlagSetUp;   // the port is ours: no window update set-up
    }
    // Returns the port's pixels as they are now, so a test that draws twice must erase in between.
    render_support::Picture Draw()
    {
        TXDraw(text, nullptr);
        return render_support::ReadPort(window.window);
    }
    // Whether cell column col of text line row has ink in its middle.
    static bool Ink(const render_support::Picture& p, int row, int col)
    {
        return p.RGB(col * kCell + 3, row * 16 + 6) != 0xFFFFFF;
    }
};

}  // namespace

TEST_F(Drawn, PiecesLandInTheirCellsAndATabIsNotDrawn)
{
    std::string ruler;
    // A ruler is passed to TXSetRuler as bytes: the record first, then as many tab records as
    // tabCount says.
    RuleRecord head = TXDefaultRuler();
    head.tabCount = 1;
    const TabRecord stop{10 * kCell * 256, 0, 0};
    ruler.assign(reinterpret_cast<const char*>(&head), sizeof head);
    ruler.append(reinterpret_cast<const char*>(&stop), sizeof stop);
    Make("ab\tc\rd");
    ASSERT_EQ(TXSetRuler(text, ruler.data(), int32_t(ruler.size())), noErr);
    const render_support::Picture p = Draw();
    EXPECT_TRUE(Ink(p, 0, 0));
    EXPECT_TRUE(Ink(p, 0, 1));
    // The tab follows "ab" and the stop is at cell 10, so columns 2 to 9 are the gap.
    for (int col = 2; col < 10; ++col)
        EXPECT_FALSE(Ink(p, 0, col)) << "the tab's gap, column " << col;
    EXPECT_TRUE(Ink(p, 0, 10)) << "text after the tab starts at the stop";
    EXPECT_TRUE(Ink(p, 1, 0)) << "the second line, 16 points down";
    EXPECT_EQ(p.RGB(3, 2), 0xFFFFFFu) << "above the glyphs' tops";
    EXPECT_NE(p.RGB(3, 8), 0xFFFFFFu) << "the baseline 9 pixels down";
}

TEST_F(Drawn, AlignmentAndJustificationPlaceTheLines)
{
    Make("aa bb cc dd ee ff\rgg hh", 12);
    // The first paragraph's 17 characters do not fit in 12 cells and take two lines; "gg hh" is
    // the third.
    ASSERT_EQ((**text).lineCount, 3);
    (**text).flags |= kTXFlagJustify;
    TXRewrap(text, nullptr);
    const render_support::Picture p = Draw();
    // "aa bb cc " fills its line: spread to the right edge (the last visible byte ends at column 12).
    EXPECT_TRUE(Ink(p, 0, 0));
    EXPECT_TRUE(Ink(p, 0, 11)) << "a justified line reaches the right edge";
    EXPECT_TRUE(Ink(p, 1, 0));
    EXPECT_FALSE(Ink(p, 1, 11)) << "a line ending its paragraph is not spread";
    EXPECT_FALSE(Ink(p, 2, 11)) << "nor the last line";

    Rect all = {0, 0, 300, 400};
    // Without this the ink of the first drawing would stay, and column 0 of the last line could
    // not be found blank.
    EraseRect(&all);
    (**text).flags = uint16_t(((**text).flags & ~kTXFlagAlignMask) | kTXFlagAlignRight);
    TXRewrap(text, nullptr);
    const render_support::Picture right = Draw();
    // Five characters set to the right of 12 cells take columns 7 to 11.
    EXPECT_TRUE(Ink(right, 2, 11)) << "\"gg hh\" ends at the right edge";
    EXPECT_FALSE(Ink(right, 2, 0));
}

TEST_F(Drawn, ARunsShadowIsDrawnFirstAtItsOffset)
{
    Make("S");
    // TXModFormat has no range argument and works on the selection, so the character is selected
    // first.
    TXSetSelect(text, 0, 1);
    FmtRecord shadow{};
    shadow.shadow[0] = 2;   // a colour of the standard table
    shadow.shadow[1] = 2;
    shadow.shadow[2] = 3;
    shadow.shadow[3] = 1;
    TXModFormat(text, &shadow, kTXModShadow);
    const render_support::Picture p = Draw();
    // The shadow's box, moved right by 2 and down by 3, also covers this pixel, so black here
    // shows that the glyph was drawn after it.
    EXPECT_EQ(p.RGB(3, 6), 0x000000u) << "the glyph in its own colour, over the shadow";
    // The glyph's pixel at 3, 8 moved by the offset is 5, 11. That is below the baseline, where
    // only the shadow can leave ink.
    const uint32_t below = p.RGB(3 + 2, 8 + 3);
    EXPECT_NE(below, 0xFFFFFFu) << "the shadow two points right and three down";
    EXPECT_NE(below, 0x000000u);
}

TEST_F(Drawn, NothingIsDrawnForAnEmptyRecordOrWithThePenOnly)
{
    const LargeRectRec r{0, 0, 25600, 25600};
    const LargeRectRec rects[2] = {r, r};
    text = TXNew(window.window, rects, nullptr, nullptr);
    const render_support::Picture blank = render_support::ReadPort(window.window);
    TXDraw(text, nullptr);
    EXPECT_EQ(render_support::DifferentPixels(blank, render_support::ReadPort(window.window), 0), 0)
        << "a record whose text was never set";
    // Make assigns a new record to the same member, so this one has to be disposed of first.
    TXDispose(text);
    RuleRecord ruler = TXDefaultRuler();
    ruler.leftMargin = 2 * kCell * 256;
    Make("pen", 40, &ruler);
    (**text).flags |= kTXFlagPenOnly;
    TXDraw(text, nullptr);
    EXPECT_EQ(render_support::DifferentPixels(blank, render_support::ReadPort(window.window), 0), 0);
    // The position is in 1/256 pixels: two cells of margin are 2 * 6 * 256 = 3072 across, and the
    // baseline is 9 * 256 = 2304 down.
    const LargePointRec pen = TXPenPosition();
    EXPECT_EQ(pen.h, 2 * kCell * 256) << "the first piece's place";
    EXPECT_EQ(pen.v, 9 * 256) << "on the first line's baseline";
}

TEST_F(Drawn, ABulletIsDrawnOnceForItsParagraph)
{
    Make("", 12);
    // 28 is the byte count of the string, its return included. The 12 cells given to Make force
    // the 23 characters of the first paragraph to wrap.
    ASSERT_EQ(SetBulletContents(text, "one two three four five\rnext", 28, 0), 1);
    ASSERT_GE((**text).lineCount, 3) << "the first paragraph takes two lines or more";
    const render_support::Picture p = Draw();
    auto bulletInk = [&](int row) {
        for (int y = row * 16 + 2; y < row * 16 + 14; ++y)
            for (int x = 3; x < 15; ++x)
                if (p.RGB(x, y) != 0xFFFFFF)
                    return true;
        return false;
    };
    // "next" is the second paragraph and the last line, however many lines the first one takes.
    const int16_t secondParagraphLine = int16_t((**text).lineCount - 1);
    EXPECT_TRUE(bulletInk(0)) << "the first line of a paragraph has its bullet";
    EXPECT_FALSE(bulletInk(1)) << "its second line none";
    EXPECT_TRUE(bulletInk(secondParagraphLine));
}

TEST(TextGeometry, ALinesRectangleLiesWithinBothMargins)
{
    RuleRecord ruler = TXDefaultRuler();
    ruler.leftMargin = 1000;
    ruler.rightMargin = 3000;
    const LargeRectRec r{100, 200, 25600, 51200};
    const LargeRectRec rects[2] = {r, r};
    TXHandle t = TXNew(0, rects, nullptr, &ruler);
    ASSERT_TRUE(TXSet(t, "a\rb", 3));
    LargeRectRec line;
    TXLineBound(*t, 1, &line);
    EXPECT_EQ(line.left, 200 + 1000);
    EXPECT_EQ(line.right, 51200 - 3000) << "the right margin is taken off";
    EXPECT_EQ(line.top, 100 + TXLineAt(t, 0).height);
    EXPECT_EQ(TXPointToLine(*t, line.top + 1), 1);
    EXPECT_EQ(TXPointToLine(*t, 999999), 1) << "below the text: the last line";
    TXDispose(t);
}
