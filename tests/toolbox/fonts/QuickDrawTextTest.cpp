// QuickDrawTextTest.cpp - the registry and QuickDraw together: TextFont(n) draws with family n, and ATSUI
// layouts and text boxes draw into GWorlds with the port's pen, font and colour (checked by pixels).
#include "toolbox/fonts/ATSUI.h"
#include "toolbox/fonts/TextBox.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Fixture for drawing text into an offscreen world and judging it by pixels. SetUp keeps the port
// and device that were current, MakeWorld puts a fresh world in their place, and Dark and Ink read
// whichever port is current, so they must run while the world is still set.
class GWorldText : public ::testing::Test {
protected:
    void SetUp() override { GetGWorld(&savedPort_, &savedDevice_); }
    void TearDown() override
    {
        // The old port goes back first, so the world is no longer current when it is disposed of.
        SetGWorld(savedPort_, savedDevice_);
        if (world_)
            DisposeGWorld(world_);
    }
    // Call it once per test, since world_ holds a single world and TearDown disposes of just that
    // one.
    void MakeWorld(int16_t depth, int16_t width, int16_t height)
    {
        // Rect runs top, left, bottom, right, so height comes before width here.
        Rect r{0, 0, height, width};
        ASSERT_EQ(NewGWorld(&world_, depth, &r, nullptr, nullptr, 0), noErr);
        SetGWorld(world_, nullptr);
        // Clears the new world, so that pixels no text touched do not count as ink.
        EraseRect(&r);
        bounds_ = r;
    }
    bool Dark(int16_t h, int16_t v)
    {
        RGBColor c;
        GetCPixel(h, v, &c);
        // Halfway between black and white over the three 16-bit components: 98304. Pure red sums
        // to 65535 and so counts as ink, while white at 196605 does not.
        return c.red + c.green + c.blue < 3 * 0x8000;
    }
    Rect Ink()
    {
        // Starts inside out, so the first dark pixel sets all four edges; with no ink the result
        // keeps right at -1.
        Rect ink{32767, 32767, -1, -1};
        for (int16_t v = bounds_.top; v < bounds_.bottom; ++v)
            for (int16_t h = bounds_.left; h < bounds_.right; ++h)
                if (Dark(h, v)) {
                    ink.top = std::min(ink.top, v);
                    ink.left = std::min(ink.left, h);
                    // Bottom and right lie one past the last dark pixel, as in any Rect. v + 1 is
                    // an int, hence the explicit type for max.
                    ink.bottom = std::max<int16_t>(ink.bottom, v + 1);
                    ink.right = std::max<int16_t>(ink.right, h + 1);
                }
        return ink;
    }

    GWorldPtr world_ = nullptr;
    CGrafPtr savedPort_ = nullptr;
    GDHandle savedDevice_ = nullptr;
    Rect bounds_{};
};

// Measured in the current port's font and size, so set those first.
int16_t Width(const char* s)
{
    return TextWidth(s, 0, static_cast<int16_t>(std::strlen(s)));
}

TEST_F(GWorldText, TextFontUsesTheRegistrysFamilies)
{
    MakeWorld(32, 100, 40);
    TextSize(12);
    TextFont(kFontFamilyCourier);   // monospaced: every letter as wide as every other
    EXPECT_EQ(Width("iiii"), Width("MMMM"));
    TextFont(kFontFamilyHelvetica);
    EXPECT_LT(Width("iiii"), Width("MMMM"));
    TextFont(kFontFamilyTimes);
    // One word at one size in two families: equal widths would suggest that both numbers reached
    // the same face.
    int16_t times = Width("Hamburgefonstiv");
    TextFont(kFontFamilyHelvetica);
    EXPECT_NE(times, Width("Hamburgefonstiv"));
}

TEST_F(GWorldText, ATSUIDrawsAtThePenInTheForeColour)
{
    MakeWorld(32, 160, 60);
    RGBColor red{0xFFFF, 0, 0};
    RGBForeColor(&red);
    MoveTo(20, 40);
    std::u16string text = u"Pen";
    ATSUStyle style = nullptr;
    ASSERT_EQ(ATSUCreateStyle(&style), noErr);
    Fixed size = IntToFixed(24);
    ATSUAttributeTag tag = kATSUSizeTag;
    ByteCount bytes = sizeof size;
    ATSUAttributeValuePtr value = &size;
    ASSERT_EQ(ATSUSetAttributes(style, 1, &tag, &bytes, &value), noErr);
    UniCharCount run = kATSUToTextEnd;
    ATSUTextLayout layout = nullptr;
    // The layout reads the characters from the caller's buffer, so text has to outlive it.
    ASSERT_EQ(ATSUCreateTextLayoutWithTextPtr(reinterpret_cast<const UniChar*>(text.data()), 0, 3, 3, 1, &run,
                                              &style, &layout), noErr);
    ASSERT_EQ(ATSUDrawText(layout, kATSUFromTextBeginning, kATSUToTextEnd, kATSUUseGrafPortPenLoc,
                           kATSUUseGrafPortPenLoc), noErr);
    Rect ink = Ink();
    // The pen is at 20 and the stem of the P starts slightly to its right.
    EXPECT_NEAR(ink.left, 22, 3);
    EXPECT_NEAR(ink.bottom, 40, 1);      // "Pen" has no descender: ink ends at the baseline
    EXPECT_NEAR(ink.top, 40 - 17, 2);    // the cap height of 24-point text
    ATSUDisposeTextLayout(layout);
    ATSUDisposeStyle(style);
}

TEST_F(GWorldText, TextBoxWrapsAlignsAndRotatesInAGWorld)
{
    MakeWorld(32, 240, 200);
    TextFont(kFontFamilyHelvetica);
    TextSize(12);
    std::u16string text = u"wrapped and centred in a narrow box";
    Rect box{10, 10, 110, 90};
    TXNTextBoxOptionsData o;
    o.optionTags = kTXNSetFlushnessMask | kTXNUseFontFallBackMask;
    o.flushness = kATSUCenterAlignment;
    ASSERT_EQ(TXNDrawUnicodeTextBox(reinterpret_cast<const UniChar*>(text.data()), text.size(), &box, nullptr, &o),
              noErr);
    // The call has rewritten box to the bounds of the text, so this is no longer the 100 pixels
    // passed in.
    EXPECT_GE(box.bottom - box.top, 3 * 13);    // three lines or more
    Rect ink = Ink();
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 90);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 50, 3);   // centred

    // A quarter turn in a tall box on the right.
    Rect tall{20, 150, 180, 190};
    // Added to the flushness already set, so the turned line is centred too: between 20 and 180,
    // around 100.
    o.optionTags |= kTXNRotateTextMask;
    o.rotation = IntToFixed(90);
    std::u16string turned = u"Turned";
    ASSERT_EQ(TXNDrawUnicodeTextBox(reinterpret_cast<const UniChar*>(turned.data()), turned.size(), &tall, nullptr,
                                    &o), noErr);
    // Scans the tall box alone, as Ink would also take in the wrapped text on the left.
    int16_t top = 999, bottom = -1;
    for (int16_t v = 20; v < 180; ++v)
        for (int16_t h = 150; h < 190; ++h)
            if (Dark(h, v)) {
                top = std::min(top, v);
                bottom = std::max<int16_t>(bottom, v + 1);
            }
    EXPECT_NEAR((top + bottom) / 2.0, 100, 3);   // centred along the turned line
    // Upright 12-point text would be far shorter than this, so the height shows the turn.
    EXPECT_GT(bottom - top, 25);
}

TEST_F(GWorldText, TextBoxDrawsIntoAnEightBitWorldAndUsesThePortFont)
{
    MakeWorld(8, 120, 40);
    TextFont(kFontFamilyCourier);
    TextSize(12);
    std::u16string thin = u"iiii", wide = u"MMMM";
    // Empty boxes, which the measuring calls fill with the bounds of the text.
    Rect a{0, 0, 0, 0}, b{0, 0, 0, 0};
    TXNTextBoxOptionsData measure;
    measure.optionTags = 0x207 | kTXNDontDrawTextMask;
    TXNDrawUnicodeTextBox(reinterpret_cast<const UniChar*>(thin.data()), 4, &a, nullptr, &measure);
    TXNDrawUnicodeTextBox(reinterpret_cast<const UniChar*>(wide.data()), 4, &b, nullptr, &measure);
    // With no style given, four i's match four M's in width only if the port's monospaced font was
    // used.
    EXPECT_EQ(a.right - a.left, b.right - b.left);   // the port's font: Courier
    EXPECT_EQ(Ink().right, -1);                      // measuring draws nothing

    Rect box{5, 5, 35, 115};
    // Neither style nor options: the port's font again, this time really drawn.
    ASSERT_EQ(TXNDrawUnicodeTextBox(reinterpret_cast<const UniChar*>(wide.data()), 4, &box, nullptr, nullptr), noErr);
    Rect ink = Ink();
    EXPECT_GE(ink.left, 5);
    EXPECT_GT(ink.right, ink.left + 20);
}

}  // namespace
