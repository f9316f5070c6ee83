// TextLayoutTest.cpp - ATSUI-style layouts and text boxes: measurement against Pango's own, line breaks,
// and drawing checked by the pixels it leaves.
#include "toolbox/fonts/ATSUI.h"
#include "toolbox/fonts/TextBox.h"
#include "toolbox/fonts/TextPango.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/CGImage.h"
#include "toolbox/quartz/ShapedText.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

#include <hb.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <set>
#include <string>
#include <vector>

namespace {

std::u16string U(const char* ascii) { return std::u16string(ascii, ascii + std::strlen(ascii)); }

ATSUStyle MakeStyle(FMFontFamily family, int16_t face, int16_t size)
{
    FMFont font = 0;
    EXPECT_EQ(FMGetFontFromFontFamilyInstance(family, face, &font, nullptr), noErr);
    ATSUStyle style = nullptr;
    EXPECT_EQ(ATSUCreateStyle(&style), noErr);
    Fixed points = IntToFixed(size);
    Boolean isBold = (face & 1) != 0;
    ATSUAttributeTag tags[] = {kATSUFontTag, kATSUSizeTag, kATSUQDBoldfaceTag};
    ByteCount sizes[] = {sizeof font, sizeof points, sizeof isBold};
    ATSUAttributeValuePtr values[] = {&font, &points, &isBold};
    EXPECT_EQ(ATSUSetAttributes(style, 3, tags, sizes, values), noErr);
    return style;
}

struct Layout {
    std::u16string text;
    ATSUStyle style;
    ATSUTextLayout layout = nullptr;
    Layout(const char* ascii, ATSUStyle s) : text(U(ascii)), style(s)
    {
        UniCharCount run = kATSUToTextEnd;
        EXPECT_EQ(ATSUCreateTextLayoutWithTextPtr(reinterpret_cast<const UniChar*>(text.data()), 0,
                                                  text.size(), text.size(), 1, &run, &style, &layout), noErr);
    }
    ~Layout() { ATSUDisposeTextLayout(layout); ATSUDisposeStyle(style); }
    double Width(UniCharArrayOffset start = kATSUFromTextBeginning, UniCharCount length = kATSUToTextEnd)
    {
        ATSUTextMeasurement before = 0, after = 0, ascent = 0, descent = 0;
        EXPECT_EQ(ATSUMeasureText(layout, start, length, &before, &after, &ascent, &descent), noErr);
        return FixedToDouble(after - before);
    }
};

// Pango's own width of a text in a font description at 72 dpi with unhinted metrics.
double PangoWidth(const char* text, const char* description)
{
    PangoFontMap* map = pango_cairo_font_map_new();
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 72.0);
    PangoContext* ctx = pango_font_map_create_context(map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(ctx, options);
    cairo_font_options_destroy(options);
    PangoLayout* layout = pango_layout_new(ctx);
    PangoFontDescription* desc = pango_font_description_from_string(description);
    pango_layout_set_font_description(layout, desc);
    pango_layout_set_text(layout, text, -1);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    pango_font_description_free(desc);
    g_object_unref(layout);
    g_object_unref(ctx);
    g_object_unref(map);
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

TEST(ATSUILayout, MeasuresAsPangoDoes)
{
    Layout plain("Hello, world", MakeStyle(kFontFamilyHelvetica, 0, 12));
    EXPECT_NEAR(plain.Width(), PangoWidth("Hello, world", "Liberation Sans 12"), 1.0 / 256);
    Layout heavy("Hello, world", MakeStyle(kFontFamilyHelvetica, 1, 24));
    EXPECT_NEAR(heavy.Width(), PangoWidth("Hello, world", "Liberation Sans Bold 24"), 1.0 / 256);
    EXPECT_NEAR(plain.Width(0, 5), PangoWidth("Hello", "Liberation Sans 12"), 1.0 / 256);

    ATSUTextMeasurement before = 1, after = 0, ascent = 0, descent = 0;
    ASSERT_EQ(ATSUGetUnjustifiedBounds(plain.layout, 0, 5, &before, &after, &ascent, &descent), noErr);
    EXPECT_EQ(before, 0);
    EXPECT_GT(FixedToDouble(ascent), 8.0);    // about 0.9 em for Liberation Sans
    EXPECT_LT(FixedToDouble(ascent), 13.0);
    EXPECT_GT(FixedToDouble(descent), 1.0);
    EXPECT_LT(FixedToDouble(descent), 5.0);
    EXPECT_EQ(ATSUMeasureText(plain.layout, 5, 100, &before, &after, &ascent, &descent), kATSUInvalidTextRangeErr);
    EXPECT_EQ(ATSUMeasureText(nullptr, 0, 1, &before, &after, &ascent, &descent), kATSUInvalidTextLayoutErr);
}

TEST(ATSUILayout, MeasurementsFollowTheTextAndStylesAsTheyStandNow)
{
    // Two layouts of one text in different sizes, and one text changed in place under its layout: each
    // measurement is of the text and styles as they stand, however often the same text was measured before.
    Layout small("Hello, world", MakeStyle(kFontFamilyHelvetica, 0, 12));
    Layout large("Hello, world", MakeStyle(kFontFamilyHelvetica, 1, 24));
    for (int round = 0; round < 2; ++round) {
        EXPECT_NEAR(small.Width(), PangoWidth("Hello, world", "Liberation Sans 12"), 1.0 / 256) << round;
        EXPECT_NEAR(large.Width(), PangoWidth("Hello, world", "Liberation Sans Bold 24"), 1.0 / 256) << round;
    }
    ATSUStyle bold = MakeStyle(kFontFamilyHelvetica, 1, 24);
    ASSERT_EQ(ATSUSetRunStyle(small.layout, bold, 0, 5), noErr);
    EXPECT_NEAR(small.Width(0, 5), PangoWidth("Hello", "Liberation Sans Bold 24"), 1.0 / 256);
    ATSUDisposeStyle(bold);

    Layout changing("iiii", MakeStyle(kFontFamilyHelvetica, 0, 12));
    const double narrow = changing.Width();
    changing.text.assign(U("WWWW"));   // same length, same buffer
    EXPECT_NEAR(changing.Width(), PangoWidth("WWWW", "Liberation Sans 12"), 1.0 / 256);
    EXPECT_GT(changing.Width(), narrow);
}

TEST(ATSUILayout, MeasurementsStayRightAfterTensOfThousandsOfOtherTexts)
{
    // A chart measures each of its labels again after all the others: what was kept of a text (or let go to
    // make room) still measures, breaks and differs by style as the text itself does.
    Layout small("Hello, world", MakeStyle(kFontFamilyHelvetica, 0, 12));
    Layout large("Hello, world", MakeStyle(kFontFamilyHelvetica, 1, 24));
    const double smallWidth = PangoWidth("Hello, world", "Liberation Sans 12");
    const double largeWidth = PangoWidth("Hello, world", "Liberation Sans Bold 24");
    EXPECT_NEAR(small.Width(), smallWidth, 1.0 / 256);
    EXPECT_NEAR(large.Width(), largeWidth, 1.0 / 256);
    std::u16string text;
    ATSUStyle style = MakeStyle(kFontFamilyHelvetica, 0, 12);
    for (int i = 0; i < 40000; ++i) {
        text = U(("label " + std::to_string(i)).c_str());
        ATSUTextLayout other = nullptr;
        UniCharCount run = kATSUToTextEnd;
        ASSERT_EQ(ATSUCreateTextLayoutWithTextPtr(reinterpret_cast<const UniChar*>(text.data()), 0, text.size(),
                                                  text.size(), 1, &run, &style, &other), noErr);
        ATSUTextMeasurement before = 0, after = 0;
        ASSERT_EQ(ATSUGetUnjustifiedBounds(other, 0, text.size(), &before, &after, nullptr, nullptr), noErr);
        if (i % 10000 == 0) {
            EXPECT_NEAR(FixedToDouble(after - before), PangoWidth(std::string(text.begin(), text.end()).c_str(),
                                                                  "Liberation Sans 12"), 1.0 / 256) << i;
        }
        ATSUDisposeTextLayout(other);
    }
    ATSUDisposeStyle(style);
    EXPECT_NEAR(small.Width(), smallWidth, 1.0 / 256);
    EXPECT_NEAR(large.Width(), largeWidth, 1.0 / 256);
    UniCharArrayOffset brk = 0;
    EXPECT_EQ(ATSUBreakLine(small.layout, 0, DoubleToFixed(smallWidth - 1), false, &brk), noErr);
    EXPECT_EQ(brk, 7u);   // after "Hello, "
    EXPECT_EQ(ATSUBreakLine(small.layout, 0, DoubleToFixed(smallWidth + 1), false, &brk), noErr);
    EXPECT_EQ(brk, 12u);
}

TEST(ATSUILayout, TextsMeasuredThroughoutKeepTheirOwnWidthsWhileOthersAreLetGo)
{
    // Texts of distinct widths measured again and again among tens of thousands of others: they stay kept
    // while the others are let go around them and the kept ones are moved, and each must still get its own
    // width, not a neighbour's; so must the others asked for again.
    ATSUStyle style = MakeStyle(kFontFamilyHelvetica, 0, 12);
    std::vector<std::u16string> kept;
    std::vector<double> widths;
    for (int k = 1; k <= 12; ++k) {
        const std::string ascii(size_t(k), k % 2 ? 'W' : 'i');
        kept.push_back(U(ascii.c_str()));
        widths.push_back(PangoWidth(ascii.c_str(), "Liberation Sans 12"));
    }
    auto width = [&](const std::u16string& text) {
        ATSUTextLayout l = nullptr;
        UniCharCount run = kATSUToTextEnd;
        EXPECT_EQ(ATSUCreateTextLayoutWithTextPtr(reinterpret_cast<const UniChar*>(text.data()), 0, text.size(),
                                                  text.size(), 1, &run, &style, &l), noErr);
        ATSUTextMeasurement before = 0, after = 0;
        EXPECT_EQ(ATSUGetUnjustifiedBounds(l, 0, text.size(), &before, &after, nullptr, nullptr), noErr);
        ATSUDisposeTextLayout(l);
        return FixedToDouble(after - before);
    };
    for (int i = 0; i < 80000; ++i) {
        if (i % 2000 == 1000) {   // first after some others, so that letting them go moves these down
            for (size_t k = 0; k < kept.size(); ++k)
                ASSERT_NEAR(width(kept[k]), widths[k], 1.0 / 256) << "text " << k << " after " << i << " others";
        }
        if (i % 2000 == 1000)   // and others, likely let go by now, asked for again
            for (int n : {i / 1000, i / 2}) {
                const std::string other = "other " + std::to_string(n);
                ASSERT_NEAR(width(U(other.c_str())), PangoWidth(other.c_str(), "Liberation Sans 12"), 1.0 / 256)
                    << other << " after " << i << " others";
            }
        width(U(("other " + std::to_string(i)).c_str()));
    }
    ATSUDisposeStyle(style);
}

TEST(ATSUILayout, ALineAsWideAsTheWidthOrNarrowerIsNotBroken)
{
    Layout l("alpha beta", MakeStyle(kFontFamilyHelvetica, 0, 12));
    const double whole = l.Width();
    struct Case { double width; UniCharArrayOffset expected; const char* why; };
    const Case cases[] = {{whole + 0.5, 10, "a little wider: one line"},
                          {whole + 200, 10, "much wider: one line"},
                          {whole - 0.5, 6, "a little narrower: broken after the first word"}};
    for (const Case& c : cases) {
        UniCharArrayOffset brk = 0;
        EXPECT_EQ(ATSUBreakLine(l.layout, 0, DoubleToFixed(c.width), false, &brk), noErr) << c.why;
        EXPECT_EQ(brk, c.expected) << c.why;
    }
}

TEST(ATSUIStyle, AttributesSetReadAndChecked)
{
    ATSUStyle style = nullptr;
    ASSERT_EQ(ATSUCreateStyle(&style), noErr);
    Fixed size = 0;
    EXPECT_EQ(ATSUGetAttribute(style, kATSUSizeTag, sizeof size, &size, nullptr), kATSUNotSetErr);
    EXPECT_EQ(size, IntToFixed(12));   // the default is still written
    uint16_t rgb[3] = {0xFFFF, 0, 0x8000};
    Fixed twenty = IntToFixed(20);
    ATSUAttributeTag tags[] = {kATSUColorTag, kATSUSizeTag};
    ByteCount sizes[] = {sizeof rgb, sizeof twenty};
    ATSUAttributeValuePtr values[] = {rgb, &twenty};
    ASSERT_EQ(ATSUSetAttributes(style, 2, tags, sizes, values), noErr);
    EXPECT_EQ(ATSUGetAttribute(style, kATSUSizeTag, sizeof size, &size, nullptr), noErr);
    EXPECT_EQ(size, twenty);

    FMFont bogus = 123456;
    ATSUAttributeTag fontTag = kATSUFontTag;
    ByteCount fontSize = sizeof bogus, shortSize = 2;
    ATSUAttributeValuePtr fontValue = &bogus;
    EXPECT_EQ(ATSUSetAttributes(style, 1, &fontTag, &fontSize, &fontValue), kATSUInvalidFontErr);
    EXPECT_EQ(ATSUSetAttributes(style, 1, &fontTag, &shortSize, &fontValue), kATSUInvalidAttributeSizeErr);
    ATSUAttributeTag unknown = 9999;
    EXPECT_EQ(ATSUSetAttributes(style, 1, &unknown, &fontSize, &fontValue), kATSUInvalidAttributeTagErr);
    Fixed zero = 0;
    ATSUAttributeTag sizeTag = kATSUSizeTag;
    ATSUAttributeValuePtr zeroValue = &zero;
    EXPECT_EQ(ATSUSetAttributes(style, 1, &sizeTag, &fontSize, &zeroValue), kATSUInvalidAttributeValueErr);
    EXPECT_EQ(ATSUDisposeStyle(style), noErr);
}

TEST(ATSUILayout, BreaksLinesAtWordsAndInsideWordsThatDoNotFit)
{
    Layout l("alpha beta gamma\ndelta", MakeStyle(kFontFamilyHelvetica, 0, 12));
    UniCharArrayOffset brk = 0;
    // Wide enough for "alpha beta " but not for gamma.
    Fixed width = DoubleToFixed(l.Width(0, 11) + 2);
    EXPECT_EQ(ATSUBreakLine(l.layout, 0, width, true, &brk), noErr);
    EXPECT_EQ(brk, 11u);
    // A hard line end ends the line after it.
    EXPECT_EQ(ATSUBreakLine(l.layout, 11, IntToFixed(1000), true, &brk), noErr);
    EXPECT_EQ(brk, 17u);
    EXPECT_EQ(ATSUBreakLine(l.layout, 17, IntToFixed(1000), false, &brk), noErr);
    EXPECT_EQ(brk, 22u);   // the rest fits: the end of the text
    // Narrower than any word: the line still holds what fits of it.
    EXPECT_EQ(ATSUBreakLine(l.layout, 0, IntToFixed(12), false, &brk), kATSULineBreakInWord);
    EXPECT_GT(brk, 0u);
    EXPECT_LT(brk, 5u);
    EXPECT_EQ(ATSUBreakLine(l.layout, 0, IntToFixed(1), false, &brk), kATSULineBreakInWord);
    EXPECT_EQ(brk, 1u);

    UniCharArrayOffset breaks[4] = {};
    ItemCount count = 0;
    ASSERT_EQ(ATSUGetSoftLineBreaks(l.layout, kATSUFromTextBeginning, kATSUToTextEnd, 4, breaks, &count), noErr);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(breaks[0], 11u);
    EXPECT_EQ(breaks[1], 17u);
    ASSERT_EQ(ATSUClearSoftLineBreaks(l.layout, kATSUFromTextBeginning, kATSUToTextEnd), noErr);
    ASSERT_EQ(ATSUGetSoftLineBreaks(l.layout, kATSUFromTextBeginning, kATSUToTextEnd, 4, breaks, &count), noErr);
    EXPECT_EQ(count, 0u);
}

// A white 32-bit world as the current port, Helvetica 12 in black, with the ink bounds of what was drawn
// on it.
struct TestPort {
    GWorldPtr world = nullptr;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    int16_t width, height;
    TestPort(int16_t w, int16_t h) : width(w), height(h)
    {
        GetGWorld(&savedPort, &savedDevice);
        Rect r{0, 0, h, w};
        EXPECT_EQ(NewGWorld(&world, 32, &r, nullptr, nullptr, 0), noErr);
        SetGWorld(world, nullptr);
        EraseRect(&r);
        TextFont(kFontFamilyHelvetica);
        TextSize(12);
    }
    ~TestPort()
    {
        SetGWorld(savedPort, savedDevice);
        if (world)
            DisposeGWorld(world);
    }
    bool Dark(int x, int y)
    {
        RGBColor c;
        GetCPixel(static_cast<int16_t>(x), static_cast<int16_t>(y), &c);
        return c.red + c.green + c.blue < 3 * 160 * 257;
    }
    Rect Ink()   // top, left, bottom, right of the dark pixels (all zero when none)
    {
        Rect r{32767, 32767, -1, -1};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (Dark(x, y)) {
                    r.top = std::min<int16_t>(r.top, y);
                    r.left = std::min<int16_t>(r.left, x);
                    r.bottom = std::max<int16_t>(r.bottom, y + 1);
                    r.right = std::max<int16_t>(r.right, x + 1);
                }
        return r.bottom < 0 ? Rect{0, 0, 0, 0} : r;
    }
    int InkRows()   // rows with ink, counted in runs: the number of text lines drawn
    {
        int runs = 0;
        bool inRun = false;
        for (int y = 0; y < height; ++y) {
            bool any = false;
            for (int x = 0; x < width && !any; ++x)
                any = Dark(x, y);
            runs += any && !inRun;
            inRun = any;
        }
        return runs;
    }
};

TEST(ATSUILayout, DrawsWithTheBaselineAtThePoint)
{
    TestPort port(200, 60);
    Layout l("Hxxxxxxxxg", MakeStyle(kFontFamilyHelvetica, 0, 20));
    ASSERT_EQ(ATSUDrawText(l.layout, kATSUFromTextBeginning, kATSUToTextEnd, IntToFixed(10), IntToFixed(40)), noErr);
    Rect ink = port.Ink();
    EXPECT_NEAR(ink.left, 11, 2);
    EXPECT_NEAR(ink.right, 10 + l.Width(), 2);
    EXPECT_NEAR(ink.top, 40 - 14, 2);          // the cap height of H above the baseline
    EXPECT_GT(ink.bottom, 42);                 // the descender of g below it
    EXPECT_TRUE(port.Dark(12, 35));            // the stem of H
}

TXNTextBoxOptionsData Options(OptionBits mask, double flush = 0, double degrees = 0)
{
    TXNTextBoxOptionsData o;
    o.optionTags = mask;
    o.flushness = static_cast<Fract>(flush * 1073741824.0);
    o.rotation = DoubleToFixed(degrees);
    return o;
}

TEST(TextBox, MeasuresOnAnEmptyBoxWithoutDrawing)
{
    TestPort port(200, 60);
    std::u16string text = U("Hello, world");
    Rect box{0, 0, 0, 0};
    TXNTextBoxOptionsData o = Options(0x207 | kTXNDontDrawTextMask);
    ASSERT_EQ(TXNDrawUnicodeTextBox(reinterpret_cast<const UniChar*>(text.data()), text.size(), &box, nullptr, &o),
              noErr);
    EXPECT_EQ(box.right - box.left, static_cast<int>(std::ceil(PangoWidth("Hello, world", "Liberation Sans 12") - 1e-6)));
    EXPECT_GT(box.bottom - box.top, 12);
    EXPECT_EQ(port.Ink().right, 0);   // nothing drawn
    EXPECT_EQ(TXNDrawUnicodeTextBox(nullptr, 3, &box, nullptr, &o), paramErr);

    CFStringRef cf = CFStringCreateWithUTF8("Hello, world");
    Rect cfBox{0, 0, 0, 0};
    ASSERT_EQ(TXNDrawCFStringTextBox(cf, &cfBox, nullptr, &o), noErr);
    EXPECT_EQ(cfBox.right, box.right);
    CFRelease(cf);
}

TEST(TextBox, WrapsAtTheBoxWidthUnlessToldNotTo)
{
    std::u16string text = U("one two three four five six seven");
    const UniChar* chars = reinterpret_cast<const UniChar*>(text.data());
    {
        TestPort port(300, 200);
        Rect box{10, 10, 190, 90};
        TXNTextBoxOptionsData o = Options(kTXNSetFlushnessMask);
        ASSERT_EQ(TXNDrawUnicodeTextBox(chars, text.size(), &box, nullptr, &o), noErr);
        EXPECT_GE(port.InkRows(), 3);
        Rect ink = port.Ink();
        EXPECT_GE(ink.left, 10);
        EXPECT_LE(ink.right, 90);
        EXPECT_LE(box.right, 90);
        EXPECT_GT(box.bottom - box.top, 3 * 12);
    }
    {
        TestPort port(300, 200);
        Rect box{10, 10, 190, 90};
        TXNTextBoxOptionsData o = Options(kTXNDontWrapTextMask);
        ASSERT_EQ(TXNDrawUnicodeTextBox(chars, text.size(), &box, nullptr, &o), noErr);
        EXPECT_EQ(port.InkRows(), 1);
        EXPECT_GT(box.right, 90);           // the text is wider than the box ...
        EXPECT_LE(port.Ink().right, 90);    // ... and clipped to it
    }
}

// A one-line text is drawn as the first line of a longer text that is laid out whole: the same pixels, in
// its colour and place, and the same width in the bounds; a text a little wider than its box still wraps.
TEST(TextBox, OneLineDrawsAsTheFirstLineOfALongerText)
{
    struct Case {
        std::u16string line;
        double flush;
        RGBColor colour;
    };
    const Case cases[] = {
        {U("Chart 17"), 0.5, {0, 0, 0}},
        {U("Wg, (fit)"), 0.0, {0xC000, 0x2000, 0x8000}},
        {U("Sales 2026"), 1.0, {0x0000, 0x8000, 0xFFFF}},
    };
    auto pixels = [](TestPort& port, int rows) {
        std::vector<uint32_t> out;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < port.width; ++x) {
                RGBColor c;
                GetCPixel(int16_t(x), int16_t(y), &c);
                out.push_back(uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8 | (c.blue >> 8));
            }
        return out;
    };
    for (const Case& c : cases) {
        TXNTextBoxOptionsData o = Options(kTXNSetFlushnessMask, c.flush);
        TestPort one(120, 60);
        RGBForeColor(&c.colour);
        Rect lineBox{4, 2, 60, 118};
        ASSERT_EQ(TXNDrawUnicodeTextBox(reinterpret_cast<const UniChar*>(c.line.data()), c.line.size(), &lineBox,
                                        nullptr, &o), noErr);
        TestPort two(120, 60);
        RGBForeColor(&c.colour);
        const std::u16string longer = c.line + u"\n" + c.line;
        Rect longerBox{4, 2, 60, 118};
        ASSERT_EQ(TXNDrawUnicodeTextBox(reinterpret_cast<const UniChar*>(longer.data()), longer.size(), &longerBox,
                                        nullptr, &o), noErr);
        EXPECT_GT(longerBox.bottom - longerBox.top, lineBox.bottom - lineBox.top) << "two lines";
        EXPECT_EQ(lineBox.left, longerBox.left);
        EXPECT_EQ(lineBox.right, longerBox.right);
        EXPECT_EQ(lineBox.top, 4);
        SetGWorld(one.world, nullptr);
        const std::vector<uint32_t> drawn = pixels(one, lineBox.bottom);
        SetGWorld(two.world, nullptr);
        EXPECT_EQ(drawn, pixels(two, lineBox.bottom)) << "the line's rows";
        EXPECT_NE(std::count(drawn.begin(), drawn.end(), 0xFFFFFFu), static_cast<long>(drawn.size()));
    }

    // Wrapping is decided by the width the line takes: one pixel narrower than it, it wraps.
    TestPort port(200, 80);
    const std::u16string text = U("Chart 199");
    Rect measured{0, 0, 0, 0};
    TXNTextBoxOptionsData measure = Options(kTXNDontDrawTextMask);
    ASSERT_EQ(TXNDrawUnicodeTextBox(reinterpret_cast<const UniChar*>(text.data()), text.size(), &measured, nullptr,
                                    &measure), noErr);
    const int16_t width = int16_t(measured.right - measured.left);
    for (int16_t boxWidth : {int16_t(width + 1), int16_t(width - 1)}) {
        Rect box{0, 0, 80, boxWidth};
        TXNTextBoxOptionsData o = Options(kTXNDontDrawTextMask);
        ASSERT_EQ(TXNDrawUnicodeTextBox(reinterpret_cast<const UniChar*>(text.data()), text.size(), &box, nullptr,
                                        &o), noErr);
        EXPECT_EQ(box.bottom - box.top > measured.bottom - measured.top, boxWidth < width) << boxWidth;
    }
}

TEST(TextBox, JustificationFillsAllLinesButTheLast)
{
    std::u16string text = U("aa bb cc dd ee ff gg hh ii jj kk ll mm nn oo pp qq rr ss tt uu");
    const UniChar* chars = reinterpret_cast<const UniChar*>(text.data());
    int rights[2] = {0, 0};
    for (int justified = 0; justified < 2; ++justified) {
        TestPort port(240, 120);
        Rect box{5, 10, 115, 210};
        TXNTextBoxOptionsData o = Options(kTXNSetJustificationMask);
        o.justification = justified ? kATSUFullJustification : 0;
        ASSERT_EQ(TXNDrawUnicodeTextBox(chars, text.size(), &box, nullptr, &o), noErr);
        for (int x = 0; x < 240; ++x)
            for (int y = 5; y < 16; ++y)   // the first line
                if (port.Dark(x, y))
                    rights[justified] = std::max(rights[justified], x + 1);
    }
    EXPECT_LT(rights[0], 205);
    EXPECT_NEAR(rights[1], 210, 2);
}

TEST(TextBox, FontFallbackOnlyWhenAsked)
{
    // Liberation Sans (Helvetica) has no snowman; with fallback another family draws it.
    std::u16string text = u"a\u2603b";
    const UniChar* chars = reinterpret_cast<const UniChar*>(text.data());
    ATSUStyle style = MakeStyle(kFontFamilyHelvetica, 0, 24);
    Rect withFallback{0, 0, 0, 0}, without{0, 0, 0, 0};
    TXNTextBoxOptionsData o = Options(0x207 | kTXNDontDrawTextMask);
    ASSERT_EQ(TXNDrawUnicodeTextBox(chars, text.size(), &withFallback, style, &o), noErr);
    o.optionTags &= ~kTXNUseFontFallBackMask;
    ASSERT_EQ(TXNDrawUnicodeTextBox(chars, text.size(), &without, style, &o), noErr);
    EXPECT_NE(withFallback.right - withFallback.left, without.right - without.left);
    ATSUDisposeStyle(style);
}

TEST(TextBox, FlushnessPlacesEachLine)
{
    std::u16string text = U("abc");
    const UniChar* chars = reinterpret_cast<const UniChar*>(text.data());
    double w = PangoWidth("abc", "Liberation Sans 12");
    const double flushes[] = {0.0, 0.5, 1.0};
    for (double flush : flushes) {
        TestPort port(240, 40);
        Rect box{5, 20, 35, 220};
        TXNTextBoxOptionsData o = Options(kTXNSetFlushnessMask, flush);
        ASSERT_EQ(TXNDrawUnicodeTextBox(chars, text.size(), &box, nullptr, &o), noErr);
        double expectedLeft = 20 + (200 - w) * flush;
        EXPECT_NEAR(port.Ink().left, expectedLeft, 2) << flush;
        EXPECT_NEAR(box.left, expectedLeft, 1) << flush;
    }
}

TEST(TextBox, RotatesAQuarterTurnAboutTheBoxCentre)
{
    std::u16string text = U("Rotated text");
    const UniChar* chars = reinterpret_cast<const UniChar*>(text.data());
    TestPort port(200, 200);
    Rect box{20, 80, 180, 120};   // tall and narrow: a quarter turn lays the text along its height
    TXNTextBoxOptionsData o = Options(kTXNRotateTextMask | kTXNSetFlushnessMask, 0.5, 90);
    ASSERT_EQ(TXNDrawUnicodeTextBox(chars, text.size(), &box, nullptr, &o), noErr);
    Rect ink = port.Ink();
    EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));   // runs vertically
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 100, 3);              // centred along the box
    EXPECT_GE(ink.left, 80);
    EXPECT_LE(ink.right, 120);
    EXPECT_NEAR(box.bottom - box.top, PangoWidth("Rotated text", "Liberation Sans 12"), 2);
}

TEST(TextBox, QuarterTurnIsCounterClockwise)
{
    // "H" then dots on the baseline: turned counter-clockwise the text reads upwards, so H is at the bottom
    // and the dots at the top lie on the right, where the baseline now runs.
    std::u16string text = U("H..........");
    TestPort port(200, 200);
    Rect box{20, 80, 180, 120};
    TXNTextBoxOptionsData o = Options(kTXNRotateTextMask, 0, 90);
    ASSERT_EQ(TXNDrawUnicodeTextBox(reinterpret_cast<const UniChar*>(text.data()), text.size(), &box, nullptr, &o),
              noErr);
    Rect ink = port.Ink();
    auto band = [&](int y0, int y1, int* left, int* right) {
        *left = 999;
        *right = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 200; ++x)
                if (port.Dark(x, y)) {
                    *left = std::min(*left, x);
                    *right = std::max(*right, x);
                }
    };
    int bottomLeft, bottomRight, topLeft, topRight;
    band(ink.bottom - 6, ink.bottom, &bottomLeft, &bottomRight);
    band(ink.top, ink.top + 6, &topLeft, &topRight);
    EXPECT_GT(bottomRight - bottomLeft, 6);        // the H's height, across
    EXPECT_LT(topRight - topLeft, 4);              // a dot
    EXPECT_GE(topLeft, bottomRight - 3);           // on the baseline side
}

TEST(ATSUILayout, RunStylesSplitRunsAndCopiesStandAlone)
{
    Layout l("abcdefghij", MakeStyle(kFontFamilyHelvetica, 0, 12));
    ATSUStyle big = MakeStyle(kFontFamilyHelvetica, 0, 30);
    ASSERT_EQ(ATSUSetRunStyle(l.layout, big, 3, 3), noErr);
    ATSUDisposeStyle(big);   // the layout keeps its own copy
    struct Case { UniCharArrayOffset at, start; UniCharCount length; int size; };
    for (const Case& c : {Case{0, 0, 3, 12}, Case{4, 3, 3, 30}, Case{8, 6, 4, 12}, Case{10, 6, 4, 12}}) {
        SCOPED_TRACE(c.at);
        ATSUStyle style = nullptr;
        UniCharArrayOffset start = 99;
        UniCharCount length = 99;
        ASSERT_EQ(ATSUGetRunStyle(l.layout, c.at, &style, &start, &length), noErr);
        Fixed size = 0;
        ATSUGetAttribute(style, kATSUSizeTag, sizeof size, &size, nullptr);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(size, IntToFixed(c.size));
    }
    EXPECT_EQ(ATSUGetRunStyle(l.layout, 11, nullptr, nullptr, nullptr), kATSUInvalidTextRangeErr);

    ATSUTextLayout copy = nullptr;
    ASSERT_EQ(ATSUCreateAndCopyTextLayout(l.layout, &copy), noErr);
    ATSUSetSoftLineBreak(l.layout, 5);
    Fixed width = IntToFixed(50);
    ATSUAttributeTag tag = kATSULineWidthTag;
    ByteCount size = sizeof width;
    ATSUAttributeValuePtr value = &width;
    ASSERT_EQ(ATSUSetLayoutControls(l.layout, 1, &tag, &size, &value), noErr);
    ItemCount breaks = 9;
    ATSUGetSoftLineBreaks(copy, kATSUFromTextBeginning, kATSUToTextEnd, 0, nullptr, &breaks);
    EXPECT_EQ(breaks, 0u);
    Fixed copied = 1;
    EXPECT_EQ(ATSUGetLayoutControl(copy, kATSULineWidthTag, sizeof copied, &copied, nullptr), kATSUNotSetErr);
    EXPECT_EQ(copied, 0);
    ATSUDisposeTextLayout(copy);

    // Controls are checked by tag and size.
    ByteCount wrong = 2;
    EXPECT_EQ(ATSUSetLayoutControls(l.layout, 1, &tag, &wrong, &value), kATSUInvalidAttributeSizeErr);
    ATSUAttributeTag unknown = 10;
    EXPECT_EQ(ATSUSetLayoutControls(l.layout, 1, &unknown, &size, &value), kATSUInvalidAttributeTagErr);
}

// Processor seconds this thread has used: a busy machine does not count against a time budget.
double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The budget of the long break below. AddressSanitizer makes every allocation (and layout allocates for
// every run) dozens of times dearer: there the budget is ten times larger, still far below the hour the
// old way would take there.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kLongBreakSeconds = 150;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr double kLongBreakSeconds = 150;
#else
constexpr double kLongBreakSeconds = 15;
#endif
#else
constexpr double kLongBreakSeconds = 15;
#endif

// Breaking a long text into lines lays out each line (and a little after it), not the whole rest of the
// text for every line: 40,000 characters in lines of a word or two break in about a second, where laying
// out the rest each time took over a minute. The loop stops at a generous budget of processor time rather
// than run on.
TEST(ATSUILayout, BreakingALongTextTakesTimeInProportionToItsLength)
{
    std::string text;
    for (int i = 0; text.size() < 40000; ++i)
        text += (i % 3 == 0 ? "chart " : i % 3 == 1 ? "label " : "w") + std::to_string(i) + " ";
    Layout l(text.c_str(), MakeStyle(kFontFamilyHelvetica, 0, 12));
    const Fixed width = DoubleToFixed(l.Width(0, 13) + 1);   // "chart 0 label" fits, a word more does not
    const double deadline = ThreadSeconds() + kLongBreakSeconds;
    UniCharArrayOffset at = 0;
    size_t lines = 0;
    while (at < text.size()) {
        UniCharArrayOffset next = 0;
        OSStatus status = ATSUBreakLine(l.layout, at, width, false, &next);
        ASSERT_TRUE(status == noErr || status == kATSULineBreakInWord) << status;
        ASSERT_GT(next, at);
        EXPECT_LE(l.Width(at, next - at - (next < text.size() && text[next - 1] == ' ')), FixedToDouble(width))
            << "line at " << at;
        at = next;
        ++lines;
        ASSERT_LT(ThreadSeconds(), deadline) << lines << " lines broken, at " << at;
    }
    EXPECT_GT(lines, text.size() / 20);
}

// Line by line, a text breaks where Pango breaks it laid out whole at the width: words moved down whole,
// and a word wider than the line broken inside it, down to a character a line. The breaks settled ahead
// of the line asked for are not taken once the text's characters (changed in place) or the width differ.
TEST(ATSUILayout, LinesBreakWherePangoBreaksTheWholeText)
{
    const auto ours = [](Layout& l, double width) {
        std::vector<size_t> starts;
        for (UniCharArrayOffset at = 0; at < l.text.size();) {
            UniCharArrayOffset next = 0;
            const OSStatus status = ATSUBreakLine(l.layout, at, DoubleToFixed(width), false, &next);
            EXPECT_TRUE(status == noErr || status == kATSULineBreakInWord) << status;
            if (next <= at)
                break;
            starts.push_back(at);
            at = next;
        }
        return starts;
    };
    const auto pangos = [](Layout& l, double width) {
        const Utf8Text utf8 = ToUtf8(reinterpret_cast<const UniChar*>(l.text.data()), l.text.size());
        PangoLayout* whole = NewStyledLayout(utf8, {StyledRun{l.text.size(), l.style}}, true);
        pango_layout_set_width(whole, static_cast<int>(width * PANGO_SCALE));
        pango_layout_set_wrap(whole, PANGO_WRAP_WORD_CHAR);
        std::vector<size_t> starts;
        for (GSList* line = pango_layout_get_lines_readonly(whole); line; line = line->next)
            starts.push_back(size_t(static_cast<PangoLayoutLine*>(line->data)->start_index));   // ASCII
        g_object_unref(whole);
        return starts;
    };
    const std::string word(255, 'a');
    struct Case { std::string text; double width; };
    const Case cases[] = {{word, 1},
                          {word, 40},
                          {"alpha beta " + word.substr(0, 90) + " gamma delta epsilon", 30},
                          {"alpha beta gamma delta epsilon zeta eta theta iota kappa", 45},
                          // Lines of a character or two, then longer ones: each line is looked for from
                          // the last one's length, and the window still grows to the longer line.
                          {"i i i i i i " + std::string(40, 'w') + " i i " + word.substr(0, 40) + " i", 20},
                          {"a\nb\ngamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho", 200},
                          {word.substr(0, 120) + " " + "i i i i i i i i i i", 300}};
    for (const Case& c : cases) {
        Layout l(c.text.c_str(), MakeStyle(kFontFamilyHelvetica, 0, 12));
        EXPECT_EQ(ours(l, c.width), pangos(l, c.width)) << c.text << " at " << c.width;
        EXPECT_EQ(ours(l, c.width * 1.5), pangos(l, c.width * 1.5)) << c.text << " at " << c.width * 1.5;
        // The same characters' places taken by others: every second space a letter, every 'a' a space.
        for (size_t k = 0; k < l.text.size(); ++k)
            l.text[k] = l.text[k] == u' ' ? (k % 2 ? u'm' : u' ') : l.text[k] == u'a' && k % 3 == 0 ? u' ' : l.text[k];
        EXPECT_EQ(ours(l, c.width * 1.5), pangos(l, c.width * 1.5)) << "changed " << c.text;
    }
}

// The breaks settled ahead of the line asked for hold only for the width and the characters they were found
// for: the next line asked for at another width, or after its characters changed in place, breaks as it
// does in a layout that never broke the text before.
TEST(ATSUILayout, BreaksSettledAheadHoldOnlyForTheirWidthAndCharacters)
{
    const char* text = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi";
    const auto breakAt = [](Layout& l, UniCharArrayOffset at, double width) {
        UniCharArrayOffset next = 0;
        const OSStatus status = ATSUBreakLine(l.layout, at, DoubleToFixed(width), false, &next);
        EXPECT_TRUE(status == noErr || status == kATSULineBreakInWord) << status;
        return next;
    };
    for (const bool characters : {false, true}) {
        Layout kept(text, MakeStyle(kFontFamilyHelvetica, 0, 12));
        const UniCharArrayOffset second = breakAt(kept, 0, 40);
        ASSERT_LT(second, kept.text.size());
        ASSERT_GT(breakAt(kept, second, 40), second);   // the break settled ahead, taken
        double width = 40;
        if (characters) {
            for (size_t k = second; k < kept.text.size(); ++k)
                kept.text[k] = kept.text[k] == u' ' ? u'e' : kept.text[k] == u'e' ? u' ' : kept.text[k];
        } else {
            width = 75;
        }
        const std::string now(kept.text.begin(), kept.text.end());   // ASCII
        Layout fresh(now.c_str(), MakeStyle(kFontFamilyHelvetica, 0, 12));
        UniCharArrayOffset at = second, freshAt = second;
        for (int line = 0; line < 4 && at < kept.text.size(); ++line) {
            at = breakAt(kept, at, width);
            freshAt = breakAt(fresh, freshAt, width);
            EXPECT_EQ(at, freshAt) << (characters ? "characters changed" : "width changed") << ", line " << line;
        }
    }
}

// A NUL character is drawn as the replacement character: Pango would end the layout's text at a zero byte,
// leaving the characters after it out of the layout while their offsets still counted them.
TEST(ATSUILayout, ANulCharacterKeepsTheTextAfterItInTheLayout)
{
    const std::u16string text = u"A" + std::u16string(1, u'\0') + u"BC";
    const Utf8Text utf8 = ToUtf8(reinterpret_cast<const UniChar*>(text.data()), text.size());
    ASSERT_EQ(utf8.bytes.find('\0'), std::string::npos);
    ASSERT_EQ(utf8.offsets.size(), text.size() + 1);
    ATSUStyle style = MakeStyle(kFontFamilyHelvetica, 0, 12);
    PangoLayout* layout = NewStyledLayout(utf8, {StyledRun{text.size(), style}}, true);
    EXPECT_EQ(size_t(strlen(pango_layout_get_text(layout))), utf8.bytes.size());
    PangoRectangle second{}, end{};
    pango_layout_get_cursor_pos(layout, utf8.offsets[2], &second, nullptr);
    pango_layout_get_cursor_pos(layout, utf8.offsets[4], &end, nullptr);
    EXPECT_GT(end.x, second.x) << "the B and C after the NUL are laid out";
    g_object_unref(layout);
    ATSUDisposeStyle(style);
}

TEST(ATSUILayout, BatchBreaksGiveOneTrapezoidAndCaretLinePerLine)
{
    Layout l("alpha beta gamma", MakeStyle(kFontFamilyHelvetica, 0, 12));
    Fixed width = DoubleToFixed(l.Width(0, 11) + 2);   // "alpha beta " fits, "gamma" does not
    ItemCount n = 0;
    ASSERT_EQ(ATSUBatchBreakLines(l.layout, kATSUFromTextBeginning, kATSUToTextEnd, width, &n), noErr);
    EXPECT_EQ(n, 1u);
    UniCharArrayOffset brk = 0;
    ItemCount count = 0;
    ATSUGetSoftLineBreaks(l.layout, kATSUFromTextBeginning, kATSUToTextEnd, 1, &brk, &count);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(brk, 11u);
    // Breaking again replaces the breaks rather than adding to them.
    ASSERT_EQ(ATSUBatchBreakLines(l.layout, kATSUFromTextBeginning, kATSUToTextEnd, width, &n), noErr);
    ATSUGetSoftLineBreaks(l.layout, kATSUFromTextBeginning, kATSUToTextEnd, 0, nullptr, &count);
    EXPECT_EQ(count, 1u);

    ATSTrapezoid bounds[3] = {};
    ItemCount lines = 0;
    ASSERT_EQ(ATSUGetGlyphBounds(l.layout, IntToFixed(10), IntToFixed(20), kATSUFromTextBeginning, kATSUToTextEnd,
                                 kATSUseFractionalOrigins, 3, bounds, &lines), noErr);
    ASSERT_EQ(lines, 2u);
    EXPECT_LT(bounds[0].upperLeft.y, IntToFixed(20));
    EXPECT_GT(bounds[0].lowerLeft.y, IntToFixed(20));
    EXPECT_EQ(bounds[1].upperLeft.y, bounds[0].lowerLeft.y);   // the second line sits under the first
    EXPECT_NEAR(FixedToDouble(bounds[1].upperRight.x - bounds[1].upperLeft.x), l.Width(11, 5), 0.01);

    ATSUCaret first{}, second{};
    ASSERT_EQ(ATSUOffsetToPosition(l.layout, 6, true, &first, nullptr, nullptr), noErr);
    ASSERT_EQ(ATSUOffsetToPosition(l.layout, 11, true, &second, nullptr, nullptr), noErr);
    EXPECT_NEAR(FixedToDouble(first.fX), l.Width(0, 6), 0.01);
    EXPECT_EQ(second.fX, 0);   // the start of the second line
    EXPECT_GT(second.fY, first.fY);
}

// The width of a layout's line as its glyph bounds give it.
double BoundsWidth(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length)
{
    ATSTrapezoid bounds{};
    ItemCount count = 0;
    EXPECT_EQ(ATSUGetGlyphBounds(layout, 0, 0, start, length, kATSUseFractionalOrigins, 1, &bounds, &count), noErr);
    return FixedToDouble(bounds.upperRight.x - bounds.upperLeft.x);
}

// The rightmost inked column of a layout's whole text drawn into a fresh bitmap context at (2, 10).
int InkRight(ATSUTextLayout layout)
{
    constexpr int kWidth = 200, kHeight = 24;
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    CGContextRef context = CGBitmapContextCreate(nullptr, kWidth, kHeight, 8, kWidth * 4, space,
                                                 kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
    CGColorSpaceRelease(space);
    ATSUAttributeTag tag = kATSUCGContextTag;
    ByteCount size = sizeof context;
    ATSUAttributeValuePtr value = &context;
    EXPECT_EQ(ATSUSetLayoutControls(layout, 1, &tag, &size, &value), noErr);
    EXPECT_EQ(ATSUDrawText(layout, kATSUFromTextBeginning, kATSUToTextEnd, IntToFixed(2), IntToFixed(10)), noErr);
    const auto* pixels = static_cast<const uint32_t*>(CGBitmapContextGetData(context));
    int right = -1;
    for (int i = 0; i < kWidth * kHeight; ++i)
        if ((pixels[i] >> 24) > 127)
            right = std::max(right, i % kWidth + 1);
    CGContextRelease(context);
    return right;
}

TEST(ATSUILayout, BreakingBoundingAndDrawingFollowTheLineAsItStandsNow)
{
    // Breaking, bounding and drawing one line in turn take its facts once; each still answers for the layout,
    // the range, the characters and the styles as they stand at the call.
    Layout thin("ii ii", MakeStyle(kFontFamilyHelvetica, 0, 12));
    Layout wide("WW WW", MakeStyle(kFontFamilyHelvetica, 0, 12));
    const double thinWidth = thin.Width(), wideWidth = wide.Width();
    ASSERT_LT(thinWidth + 4, wideWidth);
    const Fixed between = DoubleToFixed((thinWidth + wideWidth) / 2);
    const int thinInk = InkRight(thin.layout), wideInk = InkRight(wide.layout);
    ASSERT_LT(thinInk + 4, wideInk);

    for (int round = 0; round < 2; ++round) {   // the two layouts in turns
        EXPECT_NEAR(BoundsWidth(thin.layout, 0, 5), thinWidth, 1.0 / 256) << round;
        EXPECT_NEAR(BoundsWidth(wide.layout, 0, 5), wideWidth, 1.0 / 256) << round;
    }
    // Another range of the same layout.
    EXPECT_NEAR(BoundsWidth(wide.layout, 0, 2), wide.Width(0, 2), 1.0 / 256);
    EXPECT_NEAR(BoundsWidth(wide.layout, 0, 5), wideWidth, 1.0 / 256);

    // The characters changed in place under the layout: breaks, bounds and ink are of the new ones.
    UniCharArrayOffset brk = 0;
    EXPECT_EQ(ATSUBreakLine(thin.layout, 0, between, false, &brk), noErr);
    EXPECT_EQ(brk, 5u);   // fits: no break
    EXPECT_NEAR(BoundsWidth(thin.layout, 0, 5), thinWidth, 1.0 / 256);
    thin.text.assign(U("WW WW"));
    EXPECT_EQ(ATSUBreakLine(thin.layout, 0, between, false, &brk), noErr);
    EXPECT_EQ(brk, 3u);
    EXPECT_NEAR(BoundsWidth(thin.layout, 0, 5), wideWidth, 1.0 / 256);
    EXPECT_EQ(InkRight(thin.layout), wideInk);

    // A run style changed: bounds and ink of the new style.
    Layout large("WW WW", MakeStyle(kFontFamilyHelvetica, 0, 18));
    const double largeWidth = large.Width();
    const int largeInk = InkRight(large.layout);
    ASSERT_GT(largeInk, wideInk + 10);
    EXPECT_NEAR(BoundsWidth(thin.layout, 0, 5), wideWidth, 1.0 / 256);
    ASSERT_EQ(ATSUSetRunStyle(thin.layout, large.style, 0, 5), noErr);
    EXPECT_NEAR(BoundsWidth(thin.layout, 0, 5), largeWidth, 1.0 / 256);
    EXPECT_EQ(InkRight(thin.layout), largeInk);
}

// A style of the plain face of family with the given QuickDraw bits set as attributes (the bold face
// itself when face asks for it).
ATSUStyle MakeBitsStyle(FMFontFamily family, int16_t face, bool bold, bool italic, bool underline, bool condensed,
                        bool extended, int16_t size)
{
    FMFont font = 0;
    EXPECT_EQ(FMGetFontFromFontFamilyInstance(family, face, &font, nullptr), noErr);
    ATSUStyle style = nullptr;
    EXPECT_EQ(ATSUCreateStyle(&style), noErr);
    Fixed points = IntToFixed(size);
    Boolean bits[] = {bold, italic, underline, condensed, extended};
    ATSUAttributeTag tags[] = {kATSUFontTag, kATSUSizeTag, kATSUQDBoldfaceTag, kATSUQDItalicTag, kATSUQDUnderlineTag,
                               kATSUQDCondensedTag, kATSUQDExtendedTag};
    ByteCount sizes[] = {sizeof font, sizeof points, 1, 1, 1, 1, 1};
    ATSUAttributeValuePtr values[] = {&font, &points, &bits[0], &bits[1], &bits[2], &bits[3], &bits[4]};
    EXPECT_EQ(ATSUSetAttributes(style, 7, tags, sizes, values), noErr);
    return style;
}

// What a line drawn into a transparent bitmap context left: its inked pixels (alpha above half), their
// columns, and the rightmost inked column of the rows above and below the middle of the capitals.
struct ContextInk {
    int pixels = 0, left = 1000, right = -1, belowBaseline = 0, topRight = -1, bottomRight = -1;
};

// The layout made of text takes style and disposes of it.
ContextInk DrawIntoContext(ATSUStyle style, const char* text, int width, int height, int x, int baseline)
{
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    CGContextRef context = CGBitmapContextCreate(nullptr, static_cast<size_t>(width), static_cast<size_t>(height), 8,
                                                 static_cast<size_t>(width) * 4, space,
                                                 kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
    CGColorSpaceRelease(space);
    Layout l(text, style);
    ATSUAttributeTag tag = kATSUCGContextTag;
    ByteCount size = sizeof context;
    ATSUAttributeValuePtr value = &context;
    EXPECT_EQ(ATSUSetLayoutControls(l.layout, 1, &tag, &size, &value), noErr);
    EXPECT_EQ(ATSUDrawText(l.layout, kATSUFromTextBeginning, kATSUToTextEnd, IntToFixed(x), IntToFixed(baseline)),
              noErr);
    const auto* pixels = static_cast<const uint32_t*>(CGBitmapContextGetData(context));
    ContextInk ink;
    const int baselineRow = height - baseline;   // the first row in memory is the top; user space runs up
    for (int y = 0; y < height; ++y)
        for (int px = 0; px < width; ++px)
            if ((pixels[y * width + px] >> 24) > 127) {
                ++ink.pixels;
                ink.left = std::min(ink.left, px);
                ink.right = std::max(ink.right, px + 1);
                ink.belowBaseline += y > baselineRow;
                if (y < baselineRow - 9)
                    ink.topRight = std::max(ink.topRight, px + 1);
                else if (y < baselineRow && y > baselineRow - 4)
                    ink.bottomRight = std::max(ink.bottomRight, px + 1);
            }
    CGContextRelease(context);
    return ink;
}

// A styled line drawn into a context shows the face, spacing and underline it was measured with: bold
// leaves more ink, italic leans, underline inks below the baseline, and the ink ends where the measured
// width says for every style (a condensed or extended line drawn in plain spacing ends 7 points off).
TEST(ATSUILayout, StyledTextIntoAContextIsDrawnAsItIsMeasured)
{
    constexpr const char* kText = "HHHHHHHH";   // nothing below the baseline, straight sides
    const int x = 10, baseline = 10;
    struct Case {
        const char* name;
        int16_t face;
        bool bold, italic, underline, condensed, extended;
    };
    const Case cases[] = {
        {"plain", 0, false, false, false, false, false},   {"bold", 0, true, false, false, false, false},
        {"bold face", 1, false, false, false, false, false}, {"italic", 0, false, true, false, false, false},
        {"underline", 0, false, false, true, false, false}, {"condensed", 0, false, false, false, true, false},
        {"extended", 0, false, false, false, false, true},  {"bold italic underline", 0, true, true, true, false, false},
    };
    ContextInk plain;
    double plainEnd = 0;   // the ink's right edge less the measured right edge, for the plain face
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto style = [&] {
            return MakeBitsStyle(kFontFamilyHelvetica, c.face, c.bold, c.italic, c.underline, c.condensed, c.extended,
                                 20);
        };
        Layout measured(kText, style());
        const double width = measured.Width();
        const ContextInk ink = DrawIntoContext(style(), kText, 260, 40, x, baseline);
        ASSERT_GT(ink.pixels, 0);
        const double end = ink.right - (x + width);
        if (c.name == std::string("plain")) {
            plain = ink;
            plainEnd = end;
            EXPECT_EQ(ink.belowBaseline, 0);
            EXPECT_LE(std::abs(ink.topRight - ink.bottomRight), 1);
            continue;
        }
        if (!c.italic) {
            EXPECT_NEAR(end, plainEnd, 1.5);   // italic capitals lean past their advance
        }
        if (c.bold || c.face == 1) {
            EXPECT_GT(ink.pixels, plain.pixels * 6 / 5);
        }
        if (c.italic) {
            EXPECT_GE(ink.topRight - ink.bottomRight, 2);   // the tops lean right
        }
        if (c.underline) {
            EXPECT_GE(ink.belowBaseline, static_cast<int>(width * 0.8));   // a line across the text below it
        } else {
            EXPECT_EQ(ink.belowBaseline, 0);
        }
    }
}

// Into a PDF context the same: the page embeds the faces the styles measured with.
TEST(ATSUILayout, StyledTextIntoAPdfContextEmbedsItsFaces)
{
    CFMutableDataRef data = CFDataCreateMutable(nullptr, 0);
    CGDataConsumerRef consumer = CGDataConsumerCreateWithCFData(data);
    CGRect box = CGRectMake(0, 0, 300, 100);
    CGContextRef context = CGPDFContextCreate(consumer, &box);
    CGDataConsumerRelease(consumer);
    CGContextBeginPage(context, nullptr);
    {
        Layout bold("Bold", MakeBitsStyle(kFontFamilyHelvetica, 0, true, false, false, false, false, 12));
        Layout italic("Italic", MakeBitsStyle(kFontFamilyHelvetica, 0, false, true, false, false, false, 12));
        for (Layout* l : {&bold, &italic}) {
            ATSUAttributeTag tag = kATSUCGContextTag;
            ByteCount size = sizeof context;
            ATSUAttributeValuePtr value = &context;
            ASSERT_EQ(ATSUSetLayoutControls(l->layout, 1, &tag, &size, &value), noErr);
            ASSERT_EQ(ATSUDrawText(l->layout, kATSUFromTextBeginning, kATSUToTextEnd, IntToFixed(10), IntToFixed(50)),
                      noErr);
        }
    }
    CGContextEndPage(context);
    CGPDFContextClose(context);
    CGContextRelease(context);
    const std::string bytes(reinterpret_cast<const char*>(CFDataGetBytePtr(data)), size_t(CFDataGetLength(data)));
    CFRelease(data);
    EXPECT_NE(bytes.find("+LiberationSans-Bold "), std::string::npos);
    EXPECT_NE(bytes.find("+LiberationSans-Italic "), std::string::npos);
    EXPECT_EQ(bytes.find("+LiberationSans "), std::string::npos);   // nothing drawn plain
}

TEST(ATSUILayout, DrawsTurnedAndIntoAGivenContext)
{
    {
        TestPort port(100, 200);
        Layout l("Turned text", MakeStyle(kFontFamilyHelvetica, 0, 16));
        Fixed degrees = IntToFixed(90);
        ATSUAttributeTag tag = kATSULineRotationTag;
        ByteCount size = sizeof degrees;
        ATSUAttributeValuePtr value = &degrees;
        ASSERT_EQ(ATSUSetLayoutControls(l.layout, 1, &tag, &size, &value), noErr);
        ASSERT_EQ(ATSUDrawText(l.layout, kATSUFromTextBeginning, kATSUToTextEnd, IntToFixed(50), IntToFixed(180)),
                  noErr);
        Rect ink = port.Ink();
        EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));
        EXPECT_LE(ink.bottom, 181);   // counter-clockwise: up from the point
        EXPECT_NEAR(ink.bottom - ink.top, l.Width(), 3);
    }
    TestPort port(100, 40);
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    CGContextRef context = CGBitmapContextCreate(nullptr, 100, 40, 8, 400, space,
                                                 kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
    CGColorSpaceRelease(space);
    Layout l("HHxx", MakeStyle(kFontFamilyHelvetica, 0, 16));   // nothing below the baseline
    ATSUAttributeTag tag = kATSUCGContextTag;
    ByteCount size = sizeof context;
    ATSUAttributeValuePtr value = &context;
    ASSERT_EQ(ATSUSetLayoutControls(l.layout, 1, &tag, &size, &value), noErr);
    ASSERT_EQ(ATSUDrawText(l.layout, kATSUFromTextBeginning, kATSUToTextEnd, IntToFixed(5), IntToFixed(10)), noErr);
    EXPECT_EQ(port.Ink().right, 0);   // nothing in the port
    const auto* pixels = static_cast<const uint32_t*>(CGBitmapContextGetData(context));
    int top = 40, bottom = -1;   // rows with ink; the first row in memory is the top
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            if (pixels[y * 100 + x] >> 24) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_GT(bottom, 0);
    EXPECT_LE(bottom, 40 - 10 + 1);   // y counts up: the baseline is 10 above the bottom edge
    EXPECT_LT(top, 40 - 10 - 8);
    CGContextRelease(context);
}

// A page context (drawing as its PDF page shows) over a white 240 x 60 bitmap, or a PDF context writing into
// data; fill black, nothing drawn.
CGContextRef PageBitmap()
{
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    CGContextRef c = CGBitmapContextCreate(nullptr, 240, 60, 8, 240 * 4, space,
                                           kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
    CGColorSpaceRelease(space);
    std::memset(CGBitmapContextGetData(c), 0xFF, 240 * 60 * 4);
    CGContextSetDrawsAsPDFPage(c, true);
    return c;
}

CGContextRef PdfPage(CFMutableDataRef data)
{
    CGDataConsumerRef consumer = CGDataConsumerCreateWithCFData(data);
    CGRect box = CGRectMake(0, 0, 240, 60);
    CGContextRef c = CGPDFContextCreate(consumer, &box);
    CGDataConsumerRelease(consumer);
    CGContextBeginPage(c, nullptr);
    return c;
}

std::string ClosePdf(CGContextRef c, CFMutableDataRef data)
{
    CGContextEndPage(c);
    CGPDFContextClose(c);
    CGContextRelease(c);
    std::string bytes(reinterpret_cast<const char*>(CFDataGetBytePtr(data)), size_t(CFDataGetLength(data)));
    CFRelease(data);
    return bytes;
}

std::string Pixels(CGContextRef c)
{
    std::string pixels(static_cast<const char*>(CGBitmapContextGetData(c)), 240 * 60 * 4);
    CGContextRelease(c);
    return pixels;
}

// The text layer's line (one style) drawn into c at (10, 30); the text position after it.
CGPoint DrawLine(CGContextRef c, const std::u16string& text, ATSUStyle style)
{
    ATSUTextLayout layout = nullptr;
    UniCharCount run = kATSUToTextEnd;
    EXPECT_EQ(ATSUCreateTextLayoutWithTextPtr(reinterpret_cast<const UniChar*>(text.data()), 0, text.size(),
                                              text.size(), 1, &run, &style, &layout), noErr);
    ATSUAttributeTag tag = kATSUCGContextTag;
    ByteCount size = sizeof c;
    ATSUAttributeValuePtr value = &c;
    EXPECT_EQ(ATSUSetLayoutControls(layout, 1, &tag, &size, &value), noErr);
    EXPECT_EQ(ATSUDrawText(layout, kATSUFromTextBeginning, kATSUToTextEnd, IntToFixed(10), IntToFixed(30)), noErr);
    ATSUDisposeTextLayout(layout);
    ATSUDisposeStyle(style);
    return CGContextGetTextPosition(c);
}

// The same line shown by the context itself in the face the text layer resolves the style to.
CGPoint ShowLine(CGContextRef c, const std::string& utf8, int weight, int slant, double spacing)
{
    CGContextSaveGState(c);   // the line's transform, then the run's font, as the text layer nests them
    CGContextTranslateCTM(c, 10, 30);
    CGContextRotateCTM(c, 0);
    CGContextSaveGState(c);
    CGContextSelectFont(c, "Liberation Sans", 20, kCGEncodingFontSpecific);
    CGContextSetFontFace(c, weight, slant, PANGO_STRETCH_NORMAL);
    CGContextSetCharacterSpacing(c, spacing);
    CGContextShowTextAtPoint(c, 0, 0, utf8.data(), utf8.size());
    CGContextRestoreGState(c);
    CGContextRestoreGState(c);
    return CGContextGetTextPosition(c);
}

// A line the text layer shaped is shown from its glyphs, with neither a pixel of the page nor a byte of the
// PDF (its glyphs, their places, the text they stand for) other than the context's own layout gives, and
// the text position advanced as far.
TEST(ATSUILayout, ShapedLinesShowAsTheContextsOwnLayoutDoes)
{
    struct Case {
        const char* name;
        std::u16string text;
        bool bold, italic, condensed;
        int weight, slant;
        double spacing;
    };
    const Case cases[] = {
        {"plain, kerned pairs", u"AVATAR To 1/3/98", false, false, false, PANGO_WEIGHT_NORMAL, PANGO_STYLE_NORMAL, 0},
        {"bold", u"Mar 1, 1998", true, false, false, PANGO_WEIGHT_BOLD, PANGO_STYLE_NORMAL, 0},
        {"italic", u"Wave fl\u00e9", false, true, false, PANGO_WEIGHT_NORMAL, PANGO_STYLE_ITALIC, 0},
        {"condensed: a point less between characters", u"Sales", false, false, true, PANGO_WEIGHT_NORMAL,
         PANGO_STYLE_NORMAL, -1},
        {"Greek", u"\u03a9\u03bc\u03ad\u03b3\u03b1", false, false, false, PANGO_WEIGHT_NORMAL, PANGO_STYLE_NORMAL, 0},
        {"accents, euro, minus", u"na\u00efve \u20ac 1 234 \u2212 5", false, false, false, PANGO_WEIGHT_NORMAL,
         PANGO_STYLE_NORMAL, 0},
        {"combining marks", u"a\u0301e\u0300", false, false, false, PANGO_WEIGHT_NORMAL, PANGO_STYLE_NORMAL, 0},
    };
    const std::string blank = Pixels(PageBitmap());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto style = [&] {
            return MakeBitsStyle(kFontFamilyHelvetica, 0, c.bold, c.italic, false, c.condensed, false, 20);
        };
        const std::string utf8 = ToUtf8(reinterpret_cast<const UniChar*>(c.text.data()), c.text.size()).bytes;

        CGContextRef shaped = PageBitmap(), laidOut = PageBitmap();
        const CGPoint after = DrawLine(shaped, c.text, style());
        EXPECT_GT(after.x, 20);
        EXPECT_EQ(after.x, ShowLine(laidOut, utf8, c.weight, c.slant, c.spacing).x);
        const std::string page = Pixels(shaped);
        EXPECT_NE(page, blank);
        EXPECT_TRUE(page == Pixels(laidOut));

        CFMutableDataRef shapedData = CFDataCreateMutable(nullptr, 0), laidOutData = CFDataCreateMutable(nullptr, 0);
        CGContextRef shapedPdf = PdfPage(shapedData), laidOutPdf = PdfPage(laidOutData);
        DrawLine(shapedPdf, c.text, style());
        ShowLine(laidOutPdf, utf8, c.weight, c.slant, c.spacing);
        const std::string pdf = ClosePdf(shapedPdf, shapedData);
        EXPECT_NE(pdf.find("Tf"), std::string::npos);
        EXPECT_TRUE(pdf == ClosePdf(laidOutPdf, laidOutData));
    }
}

// Lines measured without a layout of their own (one style, plain characters, one left-to-right item) and
// lines laid out (tabs, right-to-left text, fonts mixed, letter spacing) measure exactly as a Pango layout of
// the same text and style does, to the Pango unit.
TEST(ATSUILayout, EveryLineMeasuresAsItsPangoLayoutDoes)
{
    const std::u16string texts[] = {
        u"3/1/98", u"Mar 1, 1998", u"AVATAR To", u"Total: 12.5 %", u"  spaces about  ", u"x",
        u"na\u00efve caf\u00e9", u"\u20ac 1 234 \u2212 5", u"\u03a9\u03bc\u03ad\u03b3\u03b1", u"\u041f\u0440\u0438",
        u"a\u0301e\u0300", u"fi fl office", u"a\u200bb", u"\u6f22\u5b57", u"abc\u6f22\u5b57", u"\u05e9\u05dc\u05d5\u05dd",
        u"a\tb", u"\U0001F600",
    };
    struct Style {
        const char* name;
        bool bold, italic, underline, condensed;
        int16_t size;
    };
    const Style styles[] = {{"plain", false, false, false, false, 9},   {"bold", true, false, false, false, 20},
                            {"italic", false, true, false, false, 12},  {"underline", false, false, true, false, 12},
                            {"condensed", false, false, false, true, 12}};
    for (const Style& st : styles)
        for (const std::u16string& text : texts) {
            const Utf8Text utf8 = ToUtf8(reinterpret_cast<const UniChar*>(text.data()), text.size());
            SCOPED_TRACE(std::string(st.name) + " \"" + utf8.bytes + "\"");
            ATSUStyle style = MakeBitsStyle(kFontFamilyHelvetica, 0, st.bold, st.italic, st.underline, st.condensed,
                                            false, st.size);
            ATSUTextLayout layout = nullptr;
            UniCharCount run = kATSUToTextEnd;
            ASSERT_EQ(ATSUCreateTextLayoutWithTextPtr(reinterpret_cast<const UniChar*>(text.data()), 0, text.size(),
                                                      text.size(), 1, &run, &style, &layout), noErr);
            ATSUTextMeasurement before = 0, after = 0, ascent = 0, descent = 0;
            EXPECT_EQ(ATSUMeasureText(layout, kATSUFromTextBeginning, kATSUToTextEnd, &before, &after, &ascent,
                                      &descent), noErr);
            PangoLayout* pango = NewStyledLayout(utf8, {{text.size(), style}}, true);
            PangoRectangle logical;
            pango_layout_get_extents(pango, nullptr, &logical);
            const int baseline = pango_layout_get_baseline(pango);
            g_object_unref(pango);
            auto fx = [](int units) { return DoubleToFixed(static_cast<double>(units) / PANGO_SCALE); };
            EXPECT_EQ(before, fx(logical.x));
            EXPECT_EQ(after, fx(logical.x + logical.width));
            EXPECT_EQ(ascent, fx(baseline - logical.y));
            EXPECT_EQ(descent, fx(logical.y + logical.height - baseline));
            ATSUDisposeTextLayout(layout);
            ATSUDisposeStyle(style);
        }
}

// Pango's own item of a line in one style run: the one item it itemizes the line into, or null for more.
PangoItem* PangoOwnItem(const Utf8Text& utf8, const ATSUStyleRec* style, bool fallback)
{
    PangoAttrList* attrs = NewStyledAttributes(utf8, {{utf8.offsets.size() - 1, style}}, fallback);
    GList* items = pango_itemize_with_base_dir(SharedPangoContext(), PANGO_DIRECTION_LTR, utf8.bytes.data(), 0,
                                               static_cast<int>(utf8.bytes.size()), attrs, nullptr);
    pango_attr_list_unref(attrs);
    PangoItem* one = nullptr;
    if (items != nullptr && items->next == nullptr) {
        one = static_cast<PangoItem*>(items->data);
        items->data = nullptr;
    }
    g_list_free_full(items, [](gpointer p) {
        if (p != nullptr)
            pango_item_free(static_cast<PangoItem*>(p));
    });
    return one;
}

TEST(ATSUILayout, ALineTakesTheItemPangoGivesIt)
{
    // Lines in a few styles, twice over and in an order where a line may take the item of one before it:
    // whatever the line, its item and analysis are the ones Pango itemizes it into.
    const std::u16string texts[] = {
        u"Mar 1, 1998", u"3/1/98", u"1998", u"a1", u"1", u"12.5 %", u"-(1)+[2]", u"#*", u" 12", u"12 ", u"1 2",
        u"   ", u"x", u"zzz", u"\u03a9\u03bc\u03ad\u03b3\u03b1", u"\u041f\u0440\u0438", u"abc\u6f22\u5b57",
        u"x\u6f22", u"caf\u00e9", u"1\uFE0F\u20E3", u"\U0001F600", u"a\tb", u"\u05e9\u05dc\u05d5\u05dd 12",
        u"1998",
    };
    struct Style {
        const char* name;
        bool bold, italic, underline;
        int16_t size;
        bool fallback;
    };
    const Style styles[] = {{"plain", false, false, false, 12, true},
                            {"bold italic underlined", true, true, true, 20, true},
                            {"no fallback", false, false, false, 12, false}};
    for (int round = 0; round < 2; ++round)
        for (const Style& st : styles) {
            ATSUStyle style = MakeBitsStyle(kFontFamilyHelvetica, 0, st.bold, st.italic, st.underline, false, false,
                                            st.size);
            for (const std::u16string& text : texts) {
                const Utf8Text utf8 = ToUtf8(reinterpret_cast<const UniChar*>(text.data()), text.size());
                SCOPED_TRACE(::testing::Message() << "round " << round << ", " << st.name << " \"" << utf8.bytes
                                                  << "\"");
                PangoItem* expected = PangoOwnItem(utf8, style, st.fallback);
                const PangoItem* item =
                    PlainLineItem(utf8, {{text.size(), style}}, st.fallback, PANGO_DIRECTION_LTR);
                // Pango's single item is the answer unless it is not upright at level 0 in a font.
                const bool suitable = expected != nullptr && expected->analysis.level == 0
                                      && expected->analysis.font != nullptr
                                      && expected->analysis.gravity == PANGO_GRAVITY_SOUTH;
                ASSERT_EQ(item != nullptr, suitable);
                if (item != nullptr) {
                    EXPECT_EQ(item->offset, expected->offset);
                    EXPECT_EQ(item->length, expected->length);
                    EXPECT_EQ(item->num_chars, expected->num_chars);
                    const PangoAnalysis &a = item->analysis, &b = expected->analysis;
                    EXPECT_EQ(a.font, b.font);
                    EXPECT_EQ(a.script, b.script);
                    EXPECT_EQ(a.language, b.language);
                    EXPECT_EQ(a.level, b.level);
                    EXPECT_EQ(a.gravity, b.gravity);
                    EXPECT_EQ(a.flags, b.flags);
                    const GSList *x = a.extra_attrs, *y = b.extra_attrs;
                    for (; x != nullptr && y != nullptr; x = x->next, y = y->next)
                        EXPECT_TRUE(pango_attribute_equal(static_cast<const PangoAttribute*>(x->data),
                                                          static_cast<const PangoAttribute*>(y->data)));
                    EXPECT_TRUE(x == nullptr && y == nullptr) << "as many extra attributes";
                }
                if (expected != nullptr)
                    pango_item_free(expected);
            }
            ATSUDisposeStyle(style);
        }
}

TEST(ATSUILayout, KeptMeasurementsAreOfTheFallbackSwitchAndTheRunsAsTheyStand)
{
    // One text measured with font fallback on and off, and with a bold run over two and then three of its
    // characters: each measurement is of the switch and the runs as they stand when it is asked for.
    std::u16string text = u"ab\u2605\u2713";   // two symbols the face lacks
    ATSUStyle plain = MakeStyle(kFontFamilyHelvetica, 0, 12);
    ATSUStyle bold = MakeStyle(kFontFamilyHelvetica, 1, 12);
    ATSUTextLayout layout = nullptr;
    UniCharCount run = kATSUToTextEnd;
    ASSERT_EQ(ATSUCreateTextLayoutWithTextPtr(reinterpret_cast<const UniChar*>(text.data()), 0, text.size(),
                                              text.size(), 1, &run, &plain, &layout), noErr);
    auto width = [&] {
        ATSUTextMeasurement before = 0, after = 0;
        EXPECT_EQ(ATSUGetUnjustifiedBounds(layout, kATSUFromTextBeginning, kATSUToTextEnd, &before, &after, nullptr,
                                           nullptr), noErr);
        return after - before;
    };
    auto pangoWidth = [&](const std::vector<StyledRun>& runs, bool fallback) {
        PangoLayout* pango = NewStyledLayout(ToUtf8(reinterpret_cast<const UniChar*>(text.data()), text.size()),
                                             runs, fallback);
        PangoRectangle logical;
        pango_layout_get_extents(pango, nullptr, &logical);
        g_object_unref(pango);
        return DoubleToFixed(static_cast<double>(logical.width) / PANGO_SCALE);
    };
    const Fixed withFallback = width();
    EXPECT_EQ(withFallback, pangoWidth({{4, plain}}, true));
    ASSERT_EQ(ATSUSetTransientFontMatching(layout, false), noErr);
    EXPECT_EQ(width(), pangoWidth({{4, plain}}, false));
    EXPECT_NE(width(), withFallback);
    ASSERT_EQ(ATSUSetTransientFontMatching(layout, true), noErr);
    EXPECT_EQ(width(), withFallback);

    text = u"mmmm";   // wider in bold
    ASSERT_EQ(ATSUSetRunStyle(layout, bold, 0, 2), noErr);
    const Fixed twoBold = width();
    EXPECT_EQ(twoBold, pangoWidth({{2, bold}, {2, plain}}, true));
    ASSERT_EQ(ATSUSetRunStyle(layout, bold, 0, 3), noErr);
    EXPECT_EQ(width(), pangoWidth({{3, bold}, {1, plain}}, true));
    EXPECT_NE(width(), twoBold);
    ATSUDisposeTextLayout(layout);
    ATSUDisposeStyle(plain);
    ATSUDisposeStyle(bold);
}

// A font as the contexts load one (the default font map, or another as the text layer has), at 72 dpi with
// metrics unhinted.
PangoFont* ContextFont(const char* family, double pixels, bool otherMap = false)
{
    static PangoFontMap* other = pango_cairo_font_map_new();
    PangoFontMap* map = otherMap ? other : pango_cairo_font_map_get_default();
    PangoContext* context = [map] {
        PangoContext* ctx = pango_font_map_create_context(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(ctx, options);
        cairo_font_options_destroy(options);
        pango_cairo_context_set_resolution(ctx, 72);
        return ctx;
    }();
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, family);
    pango_font_description_set_absolute_size(desc, pixels * PANGO_SCALE);
    PangoFont* font = pango_font_map_load_font(map, context, desc);
    pango_font_description_free(desc);
    g_object_unref(context);
    return font;   // the caller's reference
}

// Glyphs handed over are shown only in the font they were shaped in: in another size the text is laid out
// afresh, whatever the glyphs were.
TEST(ATSUILayout, ShapedGlyphsAreShownOnlyInTheirOwnFont)
{
    PangoFont* font20 = ContextFont("Liberation Sans", 20);
    PangoFont* font30 = ContextFont("Liberation Sans", 30);
    ASSERT_NE(FontIdentity(font20), nullptr);
    PangoFont* otherMap20 = ContextFont("Liberation Sans", 20, true);
    EXPECT_NE(otherMap20, font20);
    EXPECT_EQ(FontIdentity(font20), FontIdentity(otherMap20));
    EXPECT_NE(FontIdentity(font20), FontIdentity(font30));
    EXPECT_EQ(FontIdentity(nullptr), nullptr);
    // More fonts than are kept known: each its own identity, and a font known again keeps its own.
    const std::string* identity20 = FontIdentity(font20);
    std::set<const std::string*> sizes;
    for (int pixels = 100; pixels < 400; ++pixels) {
        PangoFont* font = ContextFont("Liberation Sans", pixels);
        sizes.insert(FontIdentity(font));
        g_object_unref(font);
    }
    EXPECT_EQ(sizes.size(), 300u);
    EXPECT_EQ(sizes.count(identity20), 0u);
    PangoFont* again20 = ContextFont("Liberation Sans", 20);
    EXPECT_EQ(FontIdentity(again20), identity20);
    EXPECT_EQ(FontIdentity(otherMap20), identity20);
    g_object_unref(again20);

    // The glyphs of "HHHH" handed over for the text "xxxx".
    ShapedText hs;
    hb_codepoint_t glyph = 0;
    ASSERT_TRUE(hb_font_get_nominal_glyph(pango_font_get_hb_font(font20), 'H', &glyph));
    for (int i = 0; i < 4; ++i) {
        PangoGlyphInfo info{};
        info.glyph = glyph;
        info.geometry.width = 15 * PANGO_SCALE;
        hs.glyphs.push_back(info);
        hs.clusters.push_back(i);
    }
    auto show = [&](double size, const ShapedText* shaped) {
        CGContextRef c = PageBitmap();
        CGContextSelectFont(c, "Liberation Sans", size, kCGEncodingFontSpecific);
        if (shaped)
            CGContextShowShapedTextAtPoint(c, 10, 20, "xxxx", 4, *shaped);
        else
            CGContextShowTextAtPoint(c, 10, 20, "xxxx", 4);
        const double advance = CGContextGetTextPosition(c).x - 10;
        return std::make_pair(Pixels(c), advance);
    };
    hs.font = FontIdentity(font20);
    const auto asShaped = show(20, &hs), laidOut20 = show(20, nullptr);
    EXPECT_FALSE(asShaped.first == laidOut20.first);   // the H glyphs, not the x's
    EXPECT_EQ(asShaped.second, 60);                      // four advances of 15 points
    const auto inOtherSize = show(30, &hs), laidOut30 = show(30, nullptr);
    EXPECT_TRUE(inOtherSize.first == laidOut30.first);
    EXPECT_EQ(inOtherSize.second, laidOut30.second);
    hs.font = nullptr;   // no identity: never taken as shaped
    EXPECT_TRUE(show(20, &hs).first == laidOut20.first);
    for (PangoFont* font : {font20, font30, otherMap20})
        g_object_unref(font);
}

}  // namespace
