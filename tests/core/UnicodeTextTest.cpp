// UnicodeTextTest.cpp - measuring, fitting and drawing interface text in a GWorld.
#include "core/UnicodeText.h"

#include "toolbox/fonts/ATSUI.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs every test with an offscreen GWorld, 400 by 100 pixels at 32 bits, as the current port, so
// text can be measured and drawn without a window. Strings are measured, shortened to a pixel
// width or a byte budget, and rendered. The width checks compare widths with each other, not with
// fixed pixel counts, which depend on the font.
class UnicodeTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        GetGWorld(&savedPort_, &savedDevice_);
        Rect r{0, 0, 100, 400};
        ASSERT_EQ(NewGWorld(&world_, 32, &r, nullptr, nullptr, 0), noErr);
        SetGWorld(world_, nullptr);
        EraseRect(&r);
    }
    void TearDown() override {
        // The old port comes back before the world is disposed of, so the current port is not left
        // pointing at freed memory; world_ is still null if SetUp could not create it.
        SetGWorld(savedPort_, savedDevice_);
        if (world_) DisposeGWorld(world_);
    }
    static std::string U8(CFStringRef s) { return CFStringToUTF8(s); }
    GWorldPtr world_ = nullptr;
    CGrafPtr savedPort_ = nullptr;
    GDHandle savedDevice_ = nullptr;
};

TEST_F(UnicodeTextTest, Widths) {
    EXPECT_EQ(TXNStringWidth(nullptr, nullptr), 0);
    const int16_t shortW = TXNStringWidth(CFSTR("ab"), nullptr);
    const int16_t longW = TXNStringWidth(CFSTR("abababab"), nullptr);
    EXPECT_GT(shortW, 0);
    // Four times the letters, so about four times the width; the factor 3 leaves room for
    // rounding.
    EXPECT_GT(longW, 3 * shortW);
    TXNTextBoxOptionsData o{kMeasureTextMask, 0, 0, 0, nullptr};
    TXNStringWidth(CFSTR("x"), &o);
    EXPECT_TRUE(o.optionTags & kTXNDontDrawTextMask);
    const unsigned char p[] = "\x08" "abababab";
    EXPECT_EQ(UTF8StringWidth(p), longW);
}

TEST_F(UnicodeTextTest, Fitting) {
    CFStringRef name = CFSTR("A very long document name for the chart.qcd");
    const int16_t full = TXNStringWidth(name, nullptr);
    const int16_t target = static_cast<int16_t>(full / 2);
    for (int16_t mode : {1, 2, 3}) {
        CFMutableStringRef fit = CreateFitCFString(name, target, mode);
        const std::string s = U8(fit);
        EXPECT_LE(TXNStringWidth(fit, nullptr), target) << s;
        EXPECT_NE(s.find("\xE2\x80\xA6"), std::string::npos) << s;
        // Mode 3 keeps both ends and cuts between them; the other modes are held only to the width
        // and the ellipsis.
        if (mode == 3) {
            EXPECT_EQ(s.substr(0, 2), "A ");
            EXPECT_EQ(s.substr(s.size() - 3), "qcd");
        }
        CFRelease(fit);
    }
    // A width below the ellipsis's: uncut.
    CFMutableStringRef same = CreateFitCFString(name, 1, 2);
    // Here the result is wider than the target, so a caller cannot take it that the returned
    // string fits.
    EXPECT_EQ(U8(same), U8(name));
    CFRelease(same);
}

TEST_F(UnicodeTextTest, ByteBudget) {
    const unsigned char p[] = "\x0B" "hello world";
    CFStringRef empty = CreateEllipsisCFString(p, 0, kTextEncodingMacRoman);
    EXPECT_EQ(U8(empty), "");
    CFRelease(empty);
    CFStringRef same = CreateEllipsisCFString(p, 20, kTextEncodingMacRoman);
    EXPECT_EQ(U8(same), "hello world");
    CFRelease(same);
    // Four letters and an ellipsis, one byte in Mac Roman, make five bytes, within the budget of
    // 6.
    CFStringRef cut = CreateEllipsisCFString(p, 6, kTextEncodingMacRoman);
    EXPECT_EQ(U8(cut), "hell\xE2\x80\xA6");
    CFRelease(cut);
    // In UTF-8 the three bytes of the ellipsis stay within the budget.
    for (int16_t budget = 4; budget <= 11; ++budget) {
        CFStringRef u8 = CreateEllipsisCFString(p, budget, kTextEncodingUTF8);
        EXPECT_LE(CFStringToUTF8(u8).size(), static_cast<size_t>(budget)) << budget;
        CFRelease(u8);
    }
    const UniChar u[] = {'a', 'b', 'c'};
    EXPECT_EQ(UniCharStringLength(u, 3), 3u);
}

TEST_F(UnicodeTextTest, DrawingAndStyles) {
    Rect r{10, 10, 40, 390};
    Rect out{};
    const unsigned char p[] = "\x05" "Title";
    DrawUTF8PStringInQDRect(p, &r, 1, 0, false, &out);
    const int mid = (out.left + out.right) / 2;
    // Centred between 10 and 390, the text has its middle at 200; the tolerance takes up rounding.
    EXPECT_NEAR(mid, 200, 3);
    ATSUStyle style = nullptr;
    ASSERT_EQ(MakeSimpleATSUIStyle(0, 0, 0x1, nullptr, &style), 0);
    const UniChar text[] = {'a', 'b', 'c', 'd', 'e', 'f'};
    double w, a, d;
    EXPECT_EQ(GetTextSizeMetrics(text, 6, style, &w, &a, &d), 0);
    EXPECT_GT(w, 0);
    EXPECT_GT(a, 0);
    EXPECT_EQ(RenderUnicodeString(text, 6, style, 10, 60, 2), 0);   // narrower than a letter: still advances
    // Null text with a length is an error, -50, while the empty string below is accepted and
    // returns 0.
    EXPECT_EQ(RenderUnicodeString(nullptr, 6, style, 10, 60, 0), -50);
    EXPECT_EQ(RenderCFString(CFSTR(""), style, 0, 0, 0), 0);
    ATSUDisposeStyle(style);
}

}  // namespace
