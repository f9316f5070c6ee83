// MeasureOrderTest.cpp - text measures and draws the same whatever was measured before it in the process:
// a legend text is measured and drawn, then another font is measured in a port of its own (as a sheet's
// font is when a document is made), then the text is measured and drawn again. The symbol font, whose
// glyphs are each one em wide, has to measure as itself even when the process measured the system font
// before the font registry was first used.
#include "toolbox/fonts/Fonts.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A family by name, looked up only when asked: the first row must measure before the registry is built.
int16_t Family(const char* name)
{
    if (name == nullptr)
        return systemFont;
    Str255 pascal{};
    pascal[0] = static_cast<unsigned char>(std::strlen(name));
    std::memcpy(pascal + 1, name, pascal[0]);
    int16_t number = 0;
    GetFNum(pascal, &number);
    return number;
}

struct TextState {
    const char* family;   // null: the system font
    int16_t size;
    Style face;
};

struct Drawn {
    int16_t width = 0;
    FontInfo info{};
    std::vector<uint32_t> pixels;
};

// The text's width and font information in the current port, and its pixels drawn in black into a
// 32-bit world of its own.
Drawn MeasureAndDraw(const TextState& state, const std::string& text)
{
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    GetGWorld(&savedPort, &savedDevice);
    Drawn out;
    const Rect bounds{0, 0, 60, 200};
    GWorldPtr world = nullptr;
    EXPECT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
    if (world == nullptr)
        return out;
    SetGWorld(world, nullptr);
    EraseRect(&bounds);
    TextFont(Family(state.family));
    TextSize(state.size);
    TextFace(state.face);
    out.width = TextWidth(text.data(), 0, static_cast<int16_t>(text.size()));
    GetFontInfo(&out.info);
    MoveTo(10, 40);
    DrawText(text.data(), 0, static_cast<int16_t>(text.size()));
    for (int16_t v = 0; v < bounds.bottom; ++v)
        for (int16_t h = 0; h < bounds.right; ++h) {
            RGBColor c;
            GetCPixel(h, v, &c);
            out.pixels.push_back(uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8 | (c.blue >> 8));
        }
    SetGWorld(savedPort, savedDevice);
    DisposeGWorld(world);
    return out;
}

// Another font measured in a port of its own, the way a document measures its sheets' font.
void MeasureInOwnPort(const TextState& state)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    CGrafPtr port = CreateNewPort();
    ASSERT_NE(port, nullptr);
    SetPort(port);
    TextFont(Family(state.family));
    TextSize(state.size);
    TextFace(state.face);
    FontInfo info{};
    GetFontInfo(&info);
    EXPECT_GT(info.ascent, 0);
    SetPort(saved);
    DisposePort(port);
}

TEST(MeasureOrder, TextMeasuresAndDrawsTheSameAfterAnotherFontWasMeasured)
{
    constexpr const char* kSymbols = "Corvantine Symbols";
    struct Case {
        const char* name;
        TextState first;
        std::string text;
        TextState between;
        int16_t ems;   // the text's width in ems when the font has fixed advances; 0: not known
    } cases[] = {
        // First in the process: the system font, before anything asked the font registry.
        {"system font, then a sheet font", {nullptr, 9, 0}, "S2", {"Geneva", 10, 0}, 0},
        {"legend keys in the symbol font", {kSymbols, 12, 0}, "04", {nullptr, 10, 0}, 2},
        {"symbol font, small, then a bold sheet font", {kSymbols, 7, 0}, "0@P`", {"Times", 14, bold}, 4},
        {"series name, then the symbol font", {"Helvetica", 10, 0}, "Series 2", {kSymbols, 24, 0}, 0},
        {"symbol font after itself at another size", {kSymbols, 18, 0}, "1", {kSymbols, 9, 0}, 1},
    };
    CGrafPtr port = CreateNewPort();
    ASSERT_NE(port, nullptr);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(port);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Drawn before = MeasureAndDraw(c.first, c.text);
        MeasureInOwnPort(c.between);
        const Drawn after = MeasureAndDraw(c.first, c.text);
        EXPECT_GT(before.width, 0);
        EXPECT_EQ(after.width, before.width);
        EXPECT_EQ(after.info.ascent, before.info.ascent);
        EXPECT_EQ(after.info.descent, before.info.descent);
        EXPECT_EQ(after.info.leading, before.info.leading);
        EXPECT_EQ(after.info.widMax, before.info.widMax);
        EXPECT_TRUE(after.pixels == before.pixels) << "the text was drawn differently the second time";
        if (c.ems > 0) {
            EXPECT_EQ(before.width, c.ems * c.first.size) << "measured with another face";
        }
    }
    SetPort(saved);
    DisposePort(port);
}

}  // namespace
