// GlyphRunTest.cpp - glyph runs composited straight into 32-bit ports draw the pixels Cairo draws for them:
// QDPortShowGlyphs against cairo_show_glyphs on a context clipped as a text box's is, and one-line text
// boxes in a 32-bit world against the same boxes in a vector port over an image surface (which draws
// through Cairo), byte for byte.
#include "toolbox/fonts/TextBox.h"
#include "toolbox/quickdraw/PortSurface.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int16_t kWidth = 120, kHeight = 48;

// The pixels of a 32-bit world or an image surface, row by row.
std::vector<uint8_t> Pixels(const uint8_t* base, int32_t stride)
{
    std::vector<uint8_t> out;
    for (int16_t y = 0; y < kHeight; ++y)
        out.insert(out.end(), base + y * stride, base + y * stride + kWidth * 4);
    return out;
}

std::vector<uint8_t> WorldPixels(GWorldPtr world)
{
    PixMapHandle pm = GetGWorldPixMap(world);
    return Pixels(reinterpret_cast<const uint8_t*>(GetPixBaseAddr(pm)), GetPixRowBytes(pm));
}

// A world filled with a background, an origin and a clip: round a hole, or a plain rectangle.
GWorldPtr MakeWorld(const RGBColor& back, Point origin, bool hole)
{
    const Rect bounds{0, 0, kHeight, kWidth};
    GWorldPtr world = nullptr;
    if (NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) != noErr)
        return nullptr;
    SetGWorld(world, nullptr);
    RGBBackColor(&back);
    EraseRect(&bounds);
    SetOrigin(origin.h, origin.v);
    RgnHandle clip = NewRgn();
    Rect all{origin.v, origin.h, int16_t(origin.v + kHeight), int16_t(origin.h + kWidth)};
    RectRgn(clip, &all);
    if (hole) {
        RgnHandle cut = NewRgn();
        Rect middle{int16_t(origin.v + 10), int16_t(origin.h + 30), int16_t(origin.v + 30), int16_t(origin.h + 47)};
        RectRgn(cut, &middle);
        DiffRgn(clip, cut, clip);
        DisposeRgn(cut);
    }
    SetClip(clip);
    DisposeRgn(clip);
    return world;
}

cairo_scaled_font_t* Font(const char* description)
{
    static PangoFontMap* map = pango_cairo_font_map_new();
    static PangoContext* context = pango_font_map_create_context(map);
    PangoFontDescription* desc = pango_font_description_from_string(description);
    PangoFont* font = pango_font_map_load_font(map, context, desc);
    pango_font_description_free(desc);
    return font ? pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)) : nullptr;   // the map keeps it
}

// The glyphs of text from x, y, each moved by `squeeze` of its distance from the first (below 1: overlapping).
std::vector<cairo_glyph_t> Glyphs(cairo_scaled_font_t* font, const char* text, double x, double y, double squeeze)
{
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    std::vector<cairo_glyph_t> out;
    if (cairo_scaled_font_text_to_glyphs(font, x, y, text, -1, &glyphs, &count, nullptr, nullptr, nullptr)
        != CAIRO_STATUS_SUCCESS)
        return out;
    for (int i = 0; i < count; ++i) {
        cairo_glyph_t g = glyphs[i];
        g.x = x + (g.x - x) * squeeze;
        out.push_back(g);
    }
    cairo_glyph_free(glyphs);
    return out;
}

// Shows the glyphs through QDPortShowGlyphs into one world (*direct) and through Cairo, clipped as a text
// box's context is, into another (*drawn); *blank: the world before.
void DrawBoth(cairo_scaled_font_t* font, const std::vector<cairo_glyph_t>& glyphs, const RGBColor& color,
              const RGBColor& back, Point origin, bool hole, const Rect* within, std::vector<uint8_t>* direct,
              std::vector<uint8_t>* drawn, std::vector<uint8_t>* blank)
{
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    GetGWorld(&savedPort, &savedDevice);
    GWorldPtr one = MakeWorld(back, origin, hole);
    ASSERT_NE(one, nullptr);
    *blank = WorldPixels(one);
    ASSERT_TRUE(QDPortShowGlyphs(one, font, glyphs.data(), int(glyphs.size()), color, within));
    *direct = WorldPixels(one);

    GWorldPtr other = MakeWorld(back, origin, hole);
    ASSERT_NE(other, nullptr);
    cairo_surface_t* surface = QDPortBeginCairo(other);
    cairo_t* cr = cairo_create(surface);
    QDPortClipCairo(other, cr);
    if (within) {
        cairo_rectangle(cr, within->left - origin.h, within->top - origin.v, within->right - within->left,
                        within->bottom - within->top);
        cairo_clip(cr);
    }
    cairo_set_source_rgb(cr, color.red / 65535.0, color.green / 65535.0, color.blue / 65535.0);
    cairo_set_scaled_font(cr, font);
    cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
    cairo_destroy(cr);
    QDPortEndCairo(other);
    *drawn = WorldPixels(other);
    SetGWorld(savedPort, savedDevice);
    DisposeGWorld(one);
    DisposeGWorld(other);
}

class PortGlyphRuns : public ::testing::Test {
protected:
    void SetUp() override { GetGWorld(&savedPort_, &savedDevice_); }
    void TearDown() override { SetGWorld(savedPort_, savedDevice_); }
    CGrafPtr savedPort_ = nullptr;
    GDHandle savedDevice_ = nullptr;
};

TEST_F(PortGlyphRuns, ShowGlyphsDrawsWhatCairoDraws)
{
    struct Case {
        const char* font;
        const char* text;
        double x, y, squeeze;   // the run's origin in device pixels, and how close its glyphs stand
        RGBColor color, back;
        Point origin;
        bool hole;
        Rect within;            // local; empty: none
    };
    const RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF}, teal{0x1234, 0x8888, 0x9ABC},
                   sand{0xF0F0, 0xE0E0, 0xC8C8};
    const Case cases[] = {
        {"Sans 9", "Chart 17", 10, 30, 1, black, white, {0, 0}, false, {}},
        {"Sans 9", "Chart 17", 10.5, 30.25, 1, black, white, {0, 0}, false, {}},        // halves round up
        {"Sans 9", "Chart 17", 10.49, 29.75, 1, teal, sand, {0, 0}, false, {}},
        {"Serif 14", "AVAWAY fi", 4.3, 32.6, 1, teal, white, {-7, 5}, false, {}},       // kerned pairs
        {"Sans Bold 13", "WWMMWW", 3, 30, 0.55, black, sand, {0, 0}, false, {}},       // glyphs overlapping
        {"Sans 11", "iiiiiiiiii", 3.7, 30, 0.6, teal, white, {0, 0}, false, {}},       // edges sharing pixels
        {"Sans 16", "Clipped text", 2, 34, 1, black, white, {3, -2}, true, {}},        // through a hole
        {"Sans 16", "Clipped text", 2, 34, 1, teal, sand, {0, 0}, true, {20, 10, 40, 90}},   // and a box
        {"Sans 9", "", 10, 30, 1, black, white, {0, 0}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font) + " \"" + c.text + "\" at " + std::to_string(c.x));
        cairo_scaled_font_t* font = Font(c.font);
        ASSERT_NE(font, nullptr);
        const std::vector<cairo_glyph_t> glyphs = Glyphs(font, c.text, c.x, c.y, c.squeeze);
        const Rect* within = c.within.right > c.within.left ? &c.within : nullptr;

        std::vector<uint8_t> a, b, blank;
        ASSERT_NO_FATAL_FAILURE(DrawBoth(font, glyphs, c.color, c.back, c.origin, c.hole, within, &a, &b, &blank));
        EXPECT_TRUE(a == b) << "the pixels differ from Cairo's";
        if (!glyphs.empty()) {
            EXPECT_FALSE(a == blank) << "something is drawn";
        }
    }
}

// Past the fonts it keeps at once it lets them all go and starts again: every size still draws as Cairo
// draws it, the first again after the last.
TEST_F(PortGlyphRuns, ManySizesOfAFontStillDrawWhatCairoDraws)
{
    const RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
    std::vector<int> sizes;
    for (int size = 4; size < 4 + 300; ++size)
        sizes.push_back(size);
    sizes.push_back(9);
    for (int size : sizes) {
        SCOPED_TRACE(size);
        cairo_scaled_font_t* font = Font(("Sans " + std::to_string(size) + "px").c_str());
        ASSERT_NE(font, nullptr);
        const std::vector<cairo_glyph_t> glyphs = Glyphs(font, "Ag", 3.5, 40, 1);
        std::vector<uint8_t> a, b, blank;
        ASSERT_NO_FATAL_FAILURE(DrawBoth(font, glyphs, black, white, Point{0, 0}, false, nullptr, &a, &b, &blank));
        ASSERT_TRUE(a == b) << "the pixels differ from Cairo's";
    }
}

// What is left to Cairo draws nothing here: a port that is not 32 bits deep, a vector port, a glyph so far
// outside the clip that Cairo drops it before it judges the run.
TEST_F(PortGlyphRuns, ShowGlyphsRefusesWhatItCannotDrawAsCairoDoes)
{
    cairo_scaled_font_t* font = Font("Sans 12");
    ASSERT_NE(font, nullptr);
    const std::vector<cairo_glyph_t> glyphs = Glyphs(font, "Left", 10, 30, 1);
    const RGBColor black{0, 0, 0};
    const Rect bounds{0, 0, kHeight, kWidth};

    GWorldPtr indexed = nullptr;
    ASSERT_EQ(NewGWorld(&indexed, 8, &bounds, nullptr, nullptr, 0), noErr);
    EXPECT_FALSE(QDPortShowGlyphs(indexed, font, glyphs.data(), int(glyphs.size()), black, nullptr));
    DisposeGWorld(indexed);

    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    CGrafPtr vector = QDNewVectorPort(target, kWidth, kHeight);
    ASSERT_NE(vector, nullptr);
    EXPECT_FALSE(QDPortShowGlyphs(vector, font, glyphs.data(), int(glyphs.size()), black, nullptr));
    DisposePort(vector);
    cairo_surface_destroy(target);

    GWorldPtr world = MakeWorld(RGBColor{0xFFFF, 0xFFFF, 0xFFFF}, Point{0, 0}, false);
    ASSERT_NE(world, nullptr);
    const std::vector<uint8_t> blank = WorldPixels(world);
    std::vector<cairo_glyph_t> far = glyphs;
    far.back().x = 5000;
    EXPECT_FALSE(QDPortShowGlyphs(world, font, far.data(), int(far.size()), black, nullptr));
    EXPECT_TRUE(WorldPixels(world) == blank);
    EXPECT_TRUE(QDPortShowGlyphs(world, font, glyphs.data(), int(glyphs.size()), black, nullptr));
    SetGWorld(savedPort_, savedDevice_);
    DisposeGWorld(world);
}

// One-line text boxes (names under thumbnails, labels) in a 32-bit world: the same pixels as the same boxes
// drawn through Cairo, in a vector port over an image surface holding the same background, for texts
// placed at every quarter of a pixel by their flushness, at an origin moved, through a clip with a hole.
TEST_F(PortGlyphRuns, OneLineTextBoxesDrawWhatCairoDraws)
{
    struct Case {
        std::u16string text;
        Rect box;
        Fract flush;
        int16_t size, face;
        RGBColor color;
        Point origin;
        bool hole;
    };
    const RGBColor black{0, 0, 0}, plum{0x8E8E, 0x4545, 0x8585};
    const Case cases[] = {
        {u"Chart 12", {20, 0, 48, 78}, kATSUCenterAlignment, 9, 0, black, {0, 0}, false},
        {u"Chart 199", {20, 1, 48, 78}, kATSUCenterAlignment, 9, 0, black, {0, 0}, false},
        {u"Wavy AVAWA", {2, 3, 40, 117}, kATSUEndAlignment, 13, bold, plum, {-5, 3}, false},
        {u"offical fjord", {4, 0, 44, 120}, kATSUStartAlignment, 12, italic, plum, {0, 0}, true},
        {u"Tiny", {30, 33, 47, 61}, kATSUCenterAlignment, 7, 0, black, {11, -4}, true},
        {u"Cut by its box", {14, 10, 24, 50}, kATSUCenterAlignment, 12, 0, black, {0, 0}, false},
    };
    const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        TXNTextBoxOptionsData o;
        o.optionTags = kTXNSetFlushnessMask | kTXNDontWrapTextMask;
        o.flushness = c.flush;
        auto draw = [&](CGrafPtr port) {
            SetPort(port);
            TextFont(0);
            TextSize(c.size);
            TextFace(c.face);
            RGBForeColor(&c.color);
            Rect box = c.box;
            OffsetRect(&box, c.origin.h, c.origin.v);
            return TXNDrawUnicodeTextBox(reinterpret_cast<const UniChar*>(c.text.data()), c.text.size(), &box,
                                         nullptr, &o);
        };
        GWorldPtr world = MakeWorld(white, c.origin, c.hole);
        ASSERT_NE(world, nullptr);
        const std::vector<uint8_t> blank = WorldPixels(world);

        // The vector port's target starts as the world's pixels, and gets its origin and clip.
        cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
        cairo_surface_flush(target);
        for (int16_t y = 0; y < kHeight; ++y)
            std::memcpy(cairo_image_surface_get_data(target) + y * cairo_image_surface_get_stride(target),
                        blank.data() + y * kWidth * 4, kWidth * 4);
        cairo_surface_mark_dirty(target);
        CGrafPtr vector = QDNewVectorPort(target, kWidth, kHeight);
        ASSERT_NE(vector, nullptr);
        SetPort(vector);
        SetOrigin(c.origin.h, c.origin.v);
        RgnHandle clip = NewRgn();
        SetPort(world);
        GetClip(clip);
        SetPort(vector);
        SetClip(clip);
        DisposeRgn(clip);

        ASSERT_EQ(draw(world), noErr);
        ASSERT_EQ(draw(vector), noErr);
        cairo_surface_flush(target);
        const std::vector<uint8_t> direct = WorldPixels(world);
        const std::vector<uint8_t> drawn =
            Pixels(cairo_image_surface_get_data(target), cairo_image_surface_get_stride(target));
        EXPECT_TRUE(direct == drawn) << "the pixels differ from Cairo's";
        EXPECT_FALSE(direct == blank) << "something is drawn";
        SetGWorld(savedPort_, savedDevice_);
        DisposePort(vector);
        cairo_surface_destroy(target);
        DisposeGWorld(world);
    }
}

}  // namespace
