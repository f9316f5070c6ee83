// GlyphRunTest.cpp - one glyph shown at many positions in one call, into a bitmap and into a PDF page read
// back with poppler: each copy has its origin at its position, in the fill colour.
#include "toolbox/quartz/CGContext.h"
#include "tests/toolbox/quartz/PopplerRender.h"
#include "tests/toolbox/quartz/QuartzTestSupport.h"

#include <gtest/gtest.h>
#include <poppler.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kFullBlock = 0x2588;   // fills its advance from the descent to the ascent
using Origins = CGPoint[3];
const Origins kOrigins = {{20, 30}, {60, 30}, {20, 70}};
// Off the points a page places whole: each after the first is written as its step from the one before.
const Origins kFractionOrigins = {{20.3, 30.1}, {60.7, 30.1}, {20.35, 70.45}};

// Selects the font and shows the block at every origin; false when the font lacks it.
bool ShowBlocks(CGContextRef c, const Origins& origins = kOrigins)
{
    CGContextSelectFont(c, "DejaVu Sans", 20, kCGEncodingFontSpecific);
    CGContextSetRGBFillColor(c, 0, 0, 1, 1);
    CGGlyph glyph = 0;
    if (!CGContextGetGlyphsForCharacters(c, &kFullBlock, &glyph, 1))
        return false;
    const CGGlyph glyphs[] = {glyph, glyph, glyph};
    CGContextShowGlyphsAtPositions(c, glyphs, origins, 3);
    return true;
}

// Blue inside each block (just right of and above its origin), nothing between and beside them.
template <typename Colour>
void ExpectBlocks(Colour at, const Origins& origins = kOrigins)
{
    for (const CGPoint& o : origins) {
        EXPECT_TRUE(at(int(o.x) + 4, int(o.y) + 6)) << o.x << "," << o.y;
        EXPECT_TRUE(at(int(o.x) + 4, int(o.y) - 2)) << "the descent";
    }
    EXPECT_FALSE(at(45, 36)) << "between the first two";
    EXPECT_FALSE(at(24, 55)) << "between the rows";
    EXPECT_FALSE(at(90, 80));
}

class GlyphRuns : public BitmapFixture {};

TEST_F(GlyphRuns, EveryCopySitsOnItsOriginInABitmap)
{
    ASSERT_TRUE(ShowBlocks(c_));
    ExpectBlocks([&](int x, int y) {
        const RGBA8 p = At(x, y);
        return p.a > 200 && p.b > 200 && p.r < 60;
    });
}

TEST_F(GlyphRuns, MissingCharactersGiveNoGlyphs)
{
    CGContextSelectFont(c_, "DejaVu Sans", 20, kCGEncodingFontSpecific);
    const uint16_t characters[] = {'A', 0xE000};   // a private-use code no font of ours has
    CGGlyph glyphs[2] = {7, 7};
    EXPECT_FALSE(CGContextGetGlyphsForCharacters(c_, characters, glyphs, 2));
    EXPECT_TRUE(CGContextGetGlyphsForCharacters(c_, characters, glyphs, 1));
    EXPECT_NE(glyphs[0], 0);
}

// A bitmap drawn as a page composites each glyph of a run over what the ones before it left, where their
// antialiased edges share pixels as where they keep apart: a run shown in one call gives the pixels of
// its glyphs shown one call each, upright and turned, apart and overlapping.
TEST(GlyphRunsAsAPage, ARunGivesThePixelsOfItsGlyphsShownOneByOne)
{
    constexpr size_t kSide = 100;
    struct Case {
        const char* name;
        double step;      // points from one origin to the next, along the run
        double turn;      // radians
    };
    const Case cases[] = {
        {"apart", 13.3, 0},
        {"apart, turned", 13.3, M_PI / 2},
        {"overlapping by fractions of a pixel", 4.35, 0},
        {"overlapping, turned", 4.35, M_PI / 2},
    };
    const uint16_t characters[] = {'W', 0x2588, 'o', 'A', 'V', 'j'};
    constexpr size_t kCount = sizeof characters / sizeof characters[0];
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    auto draw = [&](const Case& k, bool oneByOne, std::vector<uint8_t>& pixels) {
        pixels.assign(kSide * kSide * 4, 0);
        CGContextRef c = CGBitmapContextCreate(pixels.data(), kSide, kSide, 8, kSide * 4, space,
                                               kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
        ASSERT_NE(c, nullptr);
        CGContextSetDrawsAsPDFPage(c, true);
        CGContextSetRGBFillColor(c, 1, 1, 1, 1);
        CGContextFillRect(c, CGRectMake(0, 0, kSide, kSide));
        CGContextTranslateCTM(c, 20.2, 20.4);
        CGContextRotateCTM(c, k.turn);
        CGContextSelectFont(c, "DejaVu Sans", 17, kCGEncodingFontSpecific);
        CGContextSetRGBFillColor(c, 0.1, 0.2, 0.7, 1);
        CGGlyph glyphs[kCount] = {};
        ASSERT_TRUE(CGContextGetGlyphsForCharacters(c, characters, glyphs, kCount));
        CGPoint at[kCount];
        for (size_t i = 0; i < kCount; ++i)
            at[i] = {0.37 + k.step * double(i), 0.21 * double(i % 2)};
        if (oneByOne)
            for (size_t i = 0; i < kCount; ++i)
                CGContextShowGlyphsAtPositions(c, glyphs + i, at + i, 1);
        else
            CGContextShowGlyphsAtPositions(c, glyphs, at, kCount);
        CGContextRelease(c);
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<uint8_t> run, oneByOne;
        draw(k, false, run);
        draw(k, true, oneByOne);
        size_t inked = 0, differing = 0;
        for (size_t i = 0; i < run.size(); i += 4) {
            inked += oneByOne[i] != 0xFF;   // blue channel below white
            differing += std::memcmp(&run[i], &oneByOne[i], 4) != 0;
        }
        EXPECT_GT(inked, 200u) << "the glyphs are drawn";
        EXPECT_EQ(differing, 0u);
    }
    CGColorSpaceRelease(space);
}

// A symbol run (one glyph over and over, as a chart's points) stamped from the glyph's image gives the pixels
// of the glyph shown one call at a time: overlapping, turned, clipped to a rectangle of whole pixels or of
// fractions, in a colour with alpha, on half pixels and off the bitmap's edges.
TEST(GlyphRunsAsAPage, ASymbolRunGivesThePixelsOfItsGlyphsShownOneByOne)
{
    constexpr size_t kSide = 120, kCount = 400;
    struct Case {
        const char* name;
        double turn;     // radians
        CGRect clip;     // empty: none
        double alpha;
        double step;     // along the run; its rows wrap every 20 copies
        double start;
    };
    const Case cases[] = {
        {"overlapping", 0, CGRectNull, 1, 3.37, -9.1},
        {"turned", M_PI / 5, CGRectNull, 1, 3.37, -9.1},
        {"clipped to whole pixels", 0, CGRectMake(17, 23, 61, 49), 1, 2.71, 0.3},
        {"clipped to fractions", 0, CGRectMake(17.5, 23.25, 61, 49), 1, 2.71, 0.3},
        {"with alpha", 0, CGRectNull, 0.55, 4.1, 1.2},
        {"on half pixels", 0, CGRectNull, 1, 5.5, 0.5},
    };
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    auto draw = [&](const Case& k, bool oneByOne, std::vector<uint8_t>& pixels) {
        pixels.assign(kSide * kSide * 4, 0);
        CGContextRef c = CGBitmapContextCreate(pixels.data(), kSide, kSide, 8, kSide * 4, space,
                                               kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
        ASSERT_NE(c, nullptr);
        CGContextSetDrawsAsPDFPage(c, true);
        CGContextSetRGBFillColor(c, 0.9, 0.95, 1, 1);
        CGContextFillRect(c, CGRectMake(0, 0, kSide, kSide));
        if (!CGRectIsNull(k.clip))
            CGContextClipToRect(c, k.clip);
        CGContextTranslateCTM(c, 10, 10);
        CGContextRotateCTM(c, k.turn);
        CGContextSelectFont(c, "DejaVu Sans", 9, kCGEncodingFontSpecific);
        CGContextSetRGBFillColor(c, 0.8, 0.3, 0.1, k.alpha);
        const uint16_t square = 0x25A0;
        CGGlyph glyph = 0;
        ASSERT_TRUE(CGContextGetGlyphsForCharacters(c, &square, &glyph, 1));
        std::vector<CGGlyph> glyphs(kCount, glyph);
        std::vector<CGPoint> at(kCount);
        for (size_t i = 0; i < kCount; ++i)
            at[i] = {k.start + k.step * double(i % 20) + 0.013 * double(i), k.start + 5.3 * double(i / 20)};
        if (oneByOne)
            for (size_t i = 0; i < kCount; ++i)
                CGContextShowGlyphsAtPositions(c, &glyphs[i], &at[i], 1);
        else
            CGContextShowGlyphsAtPositions(c, glyphs.data(), at.data(), kCount);
        CGContextRelease(c);
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<uint8_t> run, oneByOne;
        draw(k, false, run);
        draw(k, true, oneByOne);
        size_t inked = 0, differing = 0;
        for (size_t i = 0; i < run.size(); i += 4) {
            inked += oneByOne[i] < 0xE0;   // blue channel below the paper's
            differing += std::memcmp(&run[i], &oneByOne[i], 4) != 0;
        }
        EXPECT_GT(inked, 1000u) << "the glyphs are drawn";
        EXPECT_EQ(differing, 0u);
    }
    CGColorSpaceRelease(space);
}

size_t Append(void* info, const void* data, size_t count)
{
    static_cast<std::string*>(info)->append(static_cast<const char*>(data), count);
    return count;
}

void ExpectBlocksOnAPage(const Origins& origins)
{
    std::string pdf;
    CGDataConsumerCallbacks callbacks = {Append, nullptr};
    CGDataConsumerRef consumer = CGDataConsumerCreate(&pdf, &callbacks);
    const CGRect box = CGRectMake(0, 0, 100, 100);
    CGContextRef c = CGPDFContextCreate(consumer, &box);
    CGDataConsumerRelease(consumer);
    CGContextBeginPage(c, nullptr);
    ASSERT_TRUE(ShowBlocks(c, origins));
    CGContextEndPage(c);
    CGPDFContextClose(c);
    CGContextRelease(c);

    GBytes* bytes = g_bytes_new(pdf.data(), pdf.size());
    PopplerDocument* doc = poppler_document_new_from_bytes(bytes, nullptr, nullptr);
    g_bytes_unref(bytes);
    ASSERT_NE(doc, nullptr);
    PopplerPage* page = poppler_document_get_page(doc, 0);
    cairo_surface_t* s = poppler_test::RenderOnWhite(page, 100, 100);
    ExpectBlocks([&](int x, int y) {
        const uint32_t p = poppler_test::PixelOf(s, x, 100 - 1 - y);
        return (p & 0xFF) > 200 && (p >> 16) < 60;
    }, origins);
    cairo_surface_destroy(s);
    g_object_unref(page);
    g_object_unref(doc);
}

TEST(GlyphRunsPDF, EveryCopySitsOnItsOriginOnAPage)
{
    {
        SCOPED_TRACE("whole points");
        ExpectBlocksOnAPage(kOrigins);
    }
    SCOPED_TRACE("fractions of a point");
    ExpectBlocksOnAPage(kFractionOrigins);
}

// A page's content large enough to be written in parts (more than 4 MB: 250 runs of 1,000 copies off the
// page between a copy at each of two origins on it): each stream's length is that of its data, and the
// copies before and after the parts are drawn.
TEST(GlyphRunsPDF, ALargePageIsOneWholeContentStream)
{
    std::string pdf;
    CGDataConsumerCallbacks callbacks = {Append, nullptr};
    CGDataConsumerRef consumer = CGDataConsumerCreate(&pdf, &callbacks);
    const CGRect box = CGRectMake(0, 0, 100, 100);
    CGContextRef c = CGPDFContextCreate(consumer, &box);
    CGDataConsumerRelease(consumer);
    CGContextBeginPage(c, nullptr);
    CGContextSelectFont(c, "DejaVu Sans", 20, kCGEncodingFontSpecific);
    CGContextSetRGBFillColor(c, 0, 0, 1, 1);
    CGGlyph glyph = 0;
    ASSERT_TRUE(CGContextGetGlyphsForCharacters(c, &kFullBlock, &glyph, 1));
    const CGPoint first{20, 30}, last{60, 70};
    CGContextShowGlyphsAtPositions(c, &glyph, &first, 1);
    constexpr size_t kCopies = 1000;
    const std::vector<CGGlyph> glyphs(kCopies, glyph);
    std::vector<CGPoint> positions(kCopies);
    for (int run = 0; run < 250; ++run) {
        for (size_t i = 0; i < kCopies; ++i)   // steps of thousandths, off the page
            positions[i] = {-500 + double(i) * 0.001, -500 + double(run) * 0.001};
        CGContextShowGlyphsAtPositions(c, glyphs.data(), positions.data(), kCopies);
    }
    CGContextShowGlyphsAtPositions(c, &glyph, &last, 1);
    CGContextEndPage(c);
    CGPDFContextClose(c);
    CGContextRelease(c);
    ASSERT_GT(pdf.size(), size_t(4) << 20);

    int streams = 0;
    for (size_t at = pdf.find("/Length "); at != std::string::npos; at = pdf.find("/Length ", at + 1)) {
        const size_t length = std::stoul(pdf.substr(at + 8, 20));
        const size_t data = pdf.find(">>\nstream\n", at);
        ASSERT_NE(data, std::string::npos);
        EXPECT_EQ(pdf.compare(data + 10 + length, 10, "\nendstream"), 0) << "stream " << streams;
        ++streams;
    }
    EXPECT_GE(streams, 1);

    GBytes* bytes = g_bytes_new(pdf.data(), pdf.size());
    PopplerDocument* doc = poppler_document_new_from_bytes(bytes, nullptr, nullptr);
    g_bytes_unref(bytes);
    ASSERT_NE(doc, nullptr);
    PopplerPage* page = poppler_document_get_page(doc, 0);
    cairo_surface_t* s = poppler_test::RenderOnWhite(page, 100, 100);
    auto blue = [&](int x, int y) {
        const uint32_t p = poppler_test::PixelOf(s, x, 100 - 1 - y);
        return (p & 0xFF) > 200 && (p >> 16) < 60;
    };
    EXPECT_TRUE(blue(24, 36)) << "the first copy";
    EXPECT_TRUE(blue(64, 76)) << "the last copy";
    EXPECT_FALSE(blue(45, 55));
    cairo_surface_destroy(s);
    g_object_unref(page);
    g_object_unref(doc);
}

}  // namespace
