// TextRulerTest.cpp - the text ruler: where its wells stand, the alignment codes, the spacing buttons, new
// and dragged tab stops and the indent markers, driven by mouse gestures in a window of its own; and the
// ruler shown above a bullet text edited in place, whose clicks change the text's ruler.
#include "text/TextRuler.h"

#include "tests/support/GestureScript.h"
#include "tests/support/PackedFields.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using test_support::GestureStep;
using test_support::PlayGesture;

// A plain ruler: left indent 36 points, first line 18 more, right indent 0, line height 12, space after 6,
// and the stops given (large units).
Handle MakeRuler(std::vector<TabRecord> tabs)
{
    const RuleRecord r{18 * 256, 36 * 256, 0, 6 * 256, 12 * 256, int16_t(tabs.size())};
    Handle h = NewHandle(Size(sizeof r + tabs.size() * sizeof(TabRecord)));
    std::memcpy(*h, &r, sizeof r);
    if (!tabs.empty())
        std::memcpy(*h + sizeof r, tabs.data(), tabs.size() * sizeof(TabRecord));
    return h;
}

RuleRecord HeadOf(Handle h)
{
    RuleRecord r{};
    std::memcpy(&r, *h, sizeof r);
    return r;
}

std::vector<TabRecord> TabsOf(Handle h)
{
    const RuleRecord r = HeadOf(h);
    std::vector<TabRecord> tabs(size_t(r.tabCount));
    std::memcpy(tabs.data(), *h + sizeof r, tabs.size() * sizeof(TabRecord));
    return tabs;
}

class TextRuler : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetPortWindowPort(window_.window);
        ShowWindow(window_.window);
    }
    void TearDown() override { HeadlessResetInput(); }
    test_support::WindowFixture window_;
    const Rect strip_ = {0, 0, kRulerToolsHeight, 300};
    const Rect grid_ = {kRulerToolsHeight, 0, int16_t(kRulerToolsHeight + kRulerGridHeight), 300};
    const Rect text_ = {0, 10, 100, 290};   // the text's box: its left is the ruler's zero
};

TEST_F(TextRuler, WellsStandOnTheStripAndAlignmentCodesSetTheAlignmentBits)
{
    Rect r{};
    MakeToolRect(&strip_, 0, &r);
    EXPECT_EQ(r.top, 3);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right - r.left, 10);
    MakeToolRect(&strip_, 11, &r);
    EXPECT_EQ(r.left, 2 + 236);
    struct Case {
        int16_t code;
        uint16_t align;
    };
    for (const Case& c : {Case{kAlignLeftCode, 0}, Case{kAlignCentreCode, kTXFlagAlignCenter},
                          Case{kAlignRightCode, kTXFlagAlignRight}, Case{kAlignJustifyCode, kTXFlagJustify},
                          Case{152, 0}}) {
        uint16_t flags = 0x0814 | kTXFlagJustify;   // other flags stay
        SetAlignFromTool(c.code, &flags);
        EXPECT_EQ(flags & kTXFlagAlignMask, c.align) << c.code;
        EXPECT_EQ(flags & ~kTXFlagAlignMask, 0x0814) << c.code;
    }
}

// A press on the line-height "up" well raises it a point; the "down" well never takes it below 0, and the
// space-after pair works on its own value. A release outside the well answers 0.
TEST_F(TextRuler, TheSpacingButtonsStepTheirValueAPoint)
{
    Handle ruler = MakeRuler({});
    Rect up{}, down{}, afterDown{};
    MakeToolRect(&strip_, 9, &up);
    MakeToolRect(&strip_, 8, &down);
    MakeToolRect(&strip_, 10, &afterDown);
    const Point inUp = {int16_t(up.top + 4), int16_t(up.left + 4)};
    PlayGesture(window_.window, {GestureStep{inUp}, GestureStep{inUp, 0, 1}});
    EXPECT_EQ(ClickLineParaBoxes(inUp, &strip_, ruler), 182);
    EXPECT_EQ(HeadOf(ruler).minLineHeight, 13 * 256);
    for (int k = 0; k < 8; ++k)
        UpdateNumbers(10);   // space after 6, lowered 8 times: stops at 0
    EXPECT_EQ(HeadOf(ruler).spaceAfter, 0);
    EXPECT_EQ(HeadOf(ruler).minLineHeight, 13 * 256);
    const Point inDown = {int16_t(down.top + 4), int16_t(down.left + 4)};
    PlayGesture(window_.window, {GestureStep{inDown}, GestureStep{Point{40, 200}}});
    EXPECT_EQ(ClickLineParaBoxes(inDown, &strip_, ruler), 0) << "let go outside the well";
    EXPECT_EQ(HeadOf(ruler).minLineHeight, 12 * 256) << "the press itself stepped it once";
    DisposeHandle(ruler);
}

// A new stop dragged out of a tab well onto the ruler; stops dragged between their neighbours, and one
// pulled off the ruler goes; the left indent drag keeps the first line where it was.
TEST_F(TextRuler, TabStopsAndIndentsFollowTheMouse)
{
    Rect decimal{};
    MakeToolRect(&strip_, 3, &decimal);
    const Point press = {int16_t(decimal.top + 4), int16_t(decimal.left + 4)};
    PlayGesture(window_.window, {GestureStep{press}, GestureStep{Point{30, 120}}});
    int16_t at = 0;
    EXPECT_EQ(ClickTabBoxes(window_.window, press, &strip_, &at), 3);
    EXPECT_EQ(at, 120);
    Handle ruler = MakeRuler({{72 * 256, 0, 0}, {144 * 256, 2, 0}});
    EXPECT_TRUE(TXRulerAddTab(ruler, 100 * 256, 3));
    const std::vector<TabRecord> tabs = TabsOf(ruler);
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(test_support::Unpacked(tabs[1].position), 100 * 256);
    EXPECT_EQ(tabs[1].kind, 3);

    // The stop at 72 points dragged right: it stops 2 points short of its neighbour at 100.
    const int16_t markerV = int16_t(grid_.top + 14);
    PlayGesture(window_.window, {GestureStep{Point{markerV, int16_t(10 + 72)}}, GestureStep{Point{markerV, 200}}});
    EXPECT_TRUE(ClickToolControls(window_.window, Point{markerV, int16_t(10 + 72)}, &grid_, ruler, &text_));
    EXPECT_EQ(TabsOf(ruler)[0].position, 98 * 256);
    // The stop at 144 pulled down off the ruler.
    PlayGesture(window_.window, {GestureStep{Point{markerV, int16_t(10 + 144)}}, GestureStep{Point{58, int16_t(10 + 144)}}});
    EXPECT_TRUE(ClickToolControls(window_.window, Point{markerV, int16_t(10 + 144)}, &grid_, ruler, &text_));
    ASSERT_EQ(TabsOf(ruler).size(), 2u);
    EXPECT_EQ(test_support::Unpacked(TabsOf(ruler)[1].position), 100 * 256);

    // The left indent (18 points: the upper part of its marker) moved 20 points right.
    const RuleRecord before = HeadOf(ruler);
    const int16_t left = int16_t(10 + before.leftMargin / 256);
    const int16_t upper = int16_t(grid_.top + 13);
    PlayGesture(window_.window, {GestureStep{Point{upper, left}}, GestureStep{Point{upper, int16_t(left + 20)}}});
    EXPECT_TRUE(ClickToolControls(window_.window, Point{upper, left}, &grid_, ruler, &text_));
    EXPECT_EQ(HeadOf(ruler).leftMargin, before.leftMargin + 20 * 256);
    EXPECT_EQ(HeadOf(ruler).leftMargin + HeadOf(ruler).firstIndent, before.leftMargin + before.firstIndent)
        << "the first line stays where it was";
    // A press on no marker changes nothing.
    PlayGesture(window_.window, {GestureStep{Point{upper, 250}}, GestureStep{Point{upper, 260}}});
    EXPECT_FALSE(ClickToolControls(window_.window, Point{upper, 250}, &grid_, ruler, &text_));
    DisposeHandle(ruler);
}

}  // namespace
