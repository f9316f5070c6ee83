// GlyphRunTest.cpp - one glyph shown at many positions in one call, into a bitmap and into a PDF page read
// back with poppler: each copy has its origin at its position, in the fill colour.
#include "toolbox/quartz/CGContext.h"
#include "tests/toolbox/quartz/PopplerRender.h"
#include "tests/toolbox/quartz/QuartzTestSupport.h"

#include <gtest/gtest.h>
#include <poppler.h>

#include <string>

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

}  // namespace
