// PDFContextTest.cpp - documents written through the 2D context, read back with poppler: pages, text,
// colours (rendered), and the operators and colour spaces in the uncompressed content streams.
#include "toolbox/quartz/CGContext.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/cf/CFDictionary.h"
#include "toolbox/cf/CFString.h"
#include "tests/toolbox/quartz/PopplerRender.h"

#include <gtest/gtest.h>
#include <poppler.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Builds PDF and PostScript documents through the drawing calls, then checks them as bytes, as
// text that poppler extracts and as pixels it renders. In most tests the document travels through
// a data consumer into Append, which adds it to a std::string whose address is passed as info, so
// that string has to outlive the context. The PDFContext fixture writes one two-page document
// before each of its tests, while the other tests write small ones of their own. The output is
// read after the context is closed or released, since the end of the document is written then.
size_t Append(void* info, const void* data, size_t count)
{
    static_cast<std::string*>(info)->append(static_cast<const char*>(data), count);
    return count;
}

// Reports no bytes taken whatever the count, which the writer has to treat as a failed write.
// AFailedWriteSticksAndIsReported relies on this.
size_t Refuse(void*, const void*, size_t)
{
    return 0;
}

// The caller owns the returned consumer and releases it once a context has been created on it. The
// release callback is null, so the string stays with its owner.
CGDataConsumerRef StringConsumer(std::string* out)
{
    CGDataConsumerCallbacks cb = {Append, nullptr};
    return CGDataConsumerCreate(out, &cb);
}

// The text poppler reads from the first page of the PDF bytes; "" when they are no PDF.
std::string FirstPageText(const std::string& pdf)
{
    GBytes* bytes = g_bytes_new(pdf.data(), pdf.size());
    PopplerDocument* doc = poppler_document_new_from_bytes(bytes, nullptr, nullptr);
    // The document keeps its own reference to the bytes, so this one is dropped here, before the
    // null check, and the early return leaks nothing.
    g_bytes_unref(bytes);
    if (!doc)
        return {};
    std::string pageText;
    if (PopplerPage* page = poppler_document_get_page(doc, 0)) {
        char* text = poppler_page_get_text(page);
        // A null result becomes "", since a std::string can't be assigned a null pointer. g_free
        // accepts null, so the next line needs no check.
        pageText = text ? text : "";
        g_free(text);
        g_object_unref(page);
    }
    g_object_unref(doc);
    return pageText;
}

// Tint function of the spot colour: one tint in, four CMYK components out. A tint of 1 gives 0, 1,
// 1, 0, which renders red, and a tint of 0 gives bare paper.
void SpotTint(void*, const CGFloat* in, CGFloat* out)
{
    out[0] = 0; out[1] = in[0]; out[2] = in[0]; out[3] = 0;   // no ink to full magenta + yellow
}

// Ramp shared by both shadings: 0 gives pure cyan (1, 0, 0, 0), 0.25 gives 0.75 cyan, and 1 gives
// no ink, which is white on paper.
void CyanToWhite(void*, const CGFloat* in, CGFloat* out)
{
    out[0] = 1 - in[0]; out[1] = 0; out[2] = 0; out[3] = 0;
}

// Paints one pattern cell. The square covers 4 by 4 points of an 8 by 8 cell, so a quarter of each
// tile is green and the rest stays unpainted.
void Cell(void*, CGContextRef c)
{
    CGContextSetRGBFillColor(c, 0, 0.5, 0, 1);
    CGContextFillRect(c, CGRectMake(0, 0, 4, 4));
}

// Page 1: CMYK fill, dashed CMYK stroke, a spot colour, two shadings, a shadow and text.
void DrawFirstPage(CGContextRef c)
{
    // The CMYK calls here have to reach the file unconverted: ColourSpacesReachTheFileAsSuch looks
    // for the operators "1 0 0 0 k" and "0 0 0 1 K" with just these numbers.
    CGContextSetCMYKFillColor(c, 1, 0, 0, 0, 1);
    CGContextFillRect(c, CGRectMake(20, 200, 80, 80));

    CGContextSetCMYKStrokeColor(c, 0, 0, 0, 1, 1);
    const CGFloat dash[] = {6, 3};
    CGContextSetLineDash(c, 0, dash, 2);
    CGContextSetLineWidth(c, 2);
    CGContextMoveToPoint(c, 20, 190);
    CGContextAddLineToPoint(c, 380, 190);
    CGContextStrokePath(c);
    // The dash was set without saving the state, so it is cleared by hand. A count of 0 makes
    // later lines solid again.
    CGContextSetLineDash(c, 0, nullptr, 0);

    CGColorSpaceRef cmyk = CGColorSpaceCreateDeviceCMYK();
    const CGFloat domain[] = {0, 1};
    CGFunctionCallbacks tintCallbacks = {0, SpotTint, nullptr};
    // One input over 0 to 1 and four outputs: the 4 has to match both the components of the CMYK
    // alternate space and the values SpotTint writes.
    CGFunctionRef tint = CGFunctionCreate(nullptr, 1, domain, 4, nullptr, &tintCallbacks);
    // The space in the name is deliberate: a PDF name has to write it as #20, and the test looks
    // for /Warm#20Red.
    const char* name = "Warm Red";
    CGColorSpaceRef spot = CGColorSpaceCreateDeviceN(&name, 1, cmyk, tint);
    // The tint comes first and the alpha last: full ink, opaque.
    const CGFloat full[] = {1, 1};
    CGColorRef spotColor = CGColorCreate(spot, full);
    CGContextSetFillColorWithColor(c, spotColor);
    CGContextFillRect(c, CGRectMake(120, 200, 80, 80));

    CGFunctionCallbacks rampCallbacks = {0, CyanToWhite, nullptr};
    CGFunctionRef ramp = CGFunctionCreate(nullptr, 1, domain, 4, nullptr, &rampCallbacks);
    // A shading fills the whole clip, so the clip sets its edges. The state is restored before the
    // next clip because clips intersect: x from 220 to 300 and x from 310 to 390 share nothing,
    // and the radial shading would vanish.
    CGContextSaveGState(c);
    CGContextClipToRect(c, CGRectMake(220, 200, 80, 80));
    // The axis runs from one edge of the clip to the other, so colour depends on x alone. At x =
    // 222 the ramp's input is 2 / 80 = 0.025, nearly full cyan, and at x = 298 it is 0.975, nearly
    // white.
    CGShadingRef axial = CGShadingCreateAxial(cmyk, CGPointMake(220, 0), CGPointMake(300, 0), ramp, false, false);
    CGContextDrawShading(c, axial);
    CGContextRestoreGState(c);
    CGContextSaveGState(c);
    CGContextClipToRect(c, CGRectMake(310, 200, 80, 80));
    // Both circles share a centre and the radius grows from 0 to 40, which just touches the clip's
    // edges. Extending past the end paints the corners in the ramp's last colour and gives the
    // file its "/Extend [false true]".
    CGShadingRef radial = CGShadingCreateRadial(cmyk, CGPointMake(350, 240), 0, CGPointMake(350, 240), 40, ramp,
                                                false, true);
    CGContextDrawShading(c, radial);
    CGContextRestoreGState(c);

    CGContextSaveGState(c);
    // The y axis points up, so a negative height moves the shadow down. The surrounding save and
    // restore keep the shadow off the text below.
    CGContextSetShadow(c, CGSizeMake(4, -4), 3);
    CGContextSetRGBFillColor(c, 0, 0, 1, 1);
    CGContextFillEllipseInRect(c, CGRectMake(20, 100, 60, 60));
    CGContextRestoreGState(c);

    // DejaVu Sans has to be used before the second page's Liberation Serif, as
    // FontsFollowTheirFirstUse checks that order in the file.
    CGContextSelectFont(c, "DejaVu Sans", 18, kCGEncodingMacRoman);
    CGContextSetRGBFillColor(c, 0, 0, 0, 1);
    CGContextShowTextAtPoint(c, 120, 120, "Hello Quartz", 12);

    CGShadingRelease(axial);
    CGShadingRelease(radial);
    CGFunctionRelease(ramp);
    CGColorRelease(spotColor);
    CGColorSpaceRelease(spot);
    CGFunctionRelease(tint);
    CGColorSpaceRelease(cmyk);
}

// Page 2: an ICC-based colour, a pattern and a transparency layer.
void DrawSecondPage(CGContextRef c)
{
    CMProfileRef srgb = nullptr;
    // A failed assertion leaves this function only, so SetUp still ends the page and closes the
    // document.
    ASSERT_EQ(CMGetDefaultProfileBySpace(cmSRGBData, &srgb), noErr);
    CGColorSpaceRef icc = CGColorSpaceCreateWithPlatformColorSpace(srgb);
    CMCloseProfile(srgb);
    // The space is set before the components, as it decides how they are read: here three ICC
    // channels followed by alpha.
    CGContextSetFillColorSpace(c, icc);
    const CGFloat orange[] = {1, 0.5, 0, 1};
    CGContextSetFillColor(c, orange);
    CGContextFillRect(c, CGRectMake(20, 200, 80, 80));
    CGColorSpaceRelease(icc);

    CGPatternCallbacks cb = {0, Cell, nullptr};
    // The pattern is coloured (the true argument), so Cell chooses its own colour and the file
    // gets "/PaintType 1". The tile and both steps are 8, so cells meet without gaps or overlap.
    CGPatternRef pattern = CGPatternCreate(nullptr, CGRectMake(0, 0, 8, 8), CGAffineTransformIdentity, 8, 8,
                                           kCGPatternTilingConstantSpacing, true, &cb);
    // A null base space goes with a coloured pattern. The single component passed with the pattern
    // below is then its alpha.
    CGColorSpaceRef patternSpace = CGColorSpaceCreatePattern(nullptr);
    CGContextSetFillColorSpace(c, patternSpace);
    const CGFloat one = 1;
    CGContextSetFillPattern(c, pattern, &one);
    CGContextFillRect(c, CGRectMake(120, 200, 80, 80));
    CGColorSpaceRelease(patternSpace);
    CGPatternRelease(pattern);

    CGContextSaveGState(c);
    // Alpha and shadow are set before the layer begins, so they apply once to the finished group
    // and not to each shape in it. Red at half alpha over white leaves green at about 0.5 * 255,
    // or 128.
    CGContextSetAlpha(c, 0.5);
    CGContextSetShadow(c, CGSizeMake(0, -20), 0);   // the layer's shadow: 20 points below it
    CGContextBeginTransparencyLayer(c, nullptr);
    CGContextSetRGBFillColor(c, 1, 0, 0, 1);
    CGContextFillRect(c, CGRectMake(220, 200, 60, 60));
    CGContextEndTransparencyLayer(c);
    CGContextRestoreGState(c);

    CGContextSelectFont(c, "Liberation Serif", 14, kCGEncodingMacRoman);
    CGContextSetRGBFillColor(c, 0, 0, 0, 1);
    CGContextShowTextAtPoint(c, 20, 50, "Second page", 11);
}

// Channels run from 0 to 255. There is no alpha, because pages are rendered on white.
struct Rendered {
    int r, g, b;
};

// Takes a point with its origin at the bottom left and renders the whole page to read that one
// pixel. Surface rows count from the top, so y = 240 on a page 300 high is row 60. y has to be
// above 0, as 0 would give row 300 where the last is 299.
Rendered Pixel(PopplerPage* page, double x, double y, double pageHeight)
{
    double w, h;
    poppler_page_get_size(page, &w, &h);
    cairo_surface_t* s = poppler_test::RenderOnWhite(page, int(w), int(h));
    uint32_t p = poppler_test::PixelOf(s, int(x), int(pageHeight - y));
    cairo_surface_destroy(s);
    // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so 0xFF8000 gives 255, 128,
    // 0.
    return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
}

// Holds one finished document in two forms: pdf_ for searches in the raw bytes and doc_ for what
// poppler makes of them.
class PDFContext : public ::testing::Test {
protected:
    void SetUp() override
    {
        CGDataConsumerRef consumer = StringConsumer(&pdf_);
        CGRect box = CGRectMake(0, 0, 400, 300);
        CGContextRef c = CGPDFContextCreate(consumer, &box);
        CGDataConsumerRelease(consumer);
        ASSERT_NE(c, nullptr);
        CGContextFillRect(c, CGRectMake(0, 0, 10, 10));   // outside a page: ignored
        CGContextBeginPage(c, nullptr);
        DrawFirstPage(c);
        CGContextEndPage(c);
        CGContextBeginPage(c, nullptr);
        DrawSecondPage(c);
        CGContextEndPage(c);
        // Closing comes first, so that the write error covers the whole document and pdf_ is
        // complete when poppler gets it. The error is read before the release because it is asked
        // of the context.
        CGPDFContextClose(c);
        EXPECT_EQ(CGContextGetWriteError(c), noErr);
        CGContextRelease(c);
        GBytes* bytes = g_bytes_new(pdf_.data(), pdf_.size());
        GError* error = nullptr;
        doc_ = poppler_document_new_from_bytes(bytes, nullptr, &error);
        g_bytes_unref(bytes);
        ASSERT_NE(doc_, nullptr) << (error ? error->message : "");
    }
    // Runs even when an assertion in SetUp failed, so doc_ may still be null here.
    void TearDown() override
    {
        if (doc_)
            g_object_unref(doc_);
    }
    // Page indexes start at 0. The text is copied into a string so that poppler's buffer can be
    // freed before returning.
    std::string Text(int index)
    {
        PopplerPage* page = poppler_document_get_page(doc_, index);
        char* text = poppler_page_get_text(page);
        std::string s = text ? text : "";
        g_free(text);
        g_object_unref(page);
        return s;
    }
    // The 300 is the height of the box given in SetUp, and the two have to change together.
    Rendered At(int index, double x, double y)
    {
        PopplerPage* page = poppler_document_get_page(doc_, index);
        Rendered p = Pixel(page, x, y, 300);
        g_object_unref(page);
        return p;
    }

    // The consumer writes here through the string's address, which is why the context is finished
    // and released within SetUp.
    std::string pdf_;
    PopplerDocument* doc_ = nullptr;
};

TEST_F(PDFContext, PagesAndTextReadBack)
{
    ASSERT_EQ(poppler_document_get_n_pages(doc_), 2);
    PopplerPage* page = poppler_document_get_page(doc_, 0);
    double w, h;
    poppler_page_get_size(page, &w, &h);
    g_object_unref(page);
    // Exact comparison works because 400 and 300 are whole numbers that a double holds exactly.
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 300);
    EXPECT_NE(Text(0).find("Hello Quartz"), std::string::npos) << Text(0);
    EXPECT_NE(Text(1).find("Second page"), std::string::npos) << Text(1);
}

TEST_F(PDFContext, ColourSpacesReachTheFileAsSuch)
{
    // These are exact spellings, spaces and line ends included, so a change in how the writer
    // formats its output has to be followed here. They can be found only while the content streams
    // stay uncompressed.
    const char* wanted[] = {
        "1 0 0 0 k\n",                              // device CMYK fill
        "0 0 0 1 K\n",                              // device CMYK stroke
        "[6 3 ] 0 d",                               // the dash
        "[/Separation /Warm#20Red /DeviceCMYK",     // the spot colour
        "/ShadingType 2 /ColorSpace /DeviceCMYK",   // shadings as shading dictionaries
        "/ShadingType 3 /ColorSpace /DeviceCMYK",
        "/Extend [false true]",
        " sh\n",
        "[/ICCBased ",
        "/PatternType 1 /PaintType 1",
        "/Group << /S /Transparency >>",
        "/FontFile2 ",
        "/SMask ",                                  // the shadow's soft mask
    };
    for (const char* w : wanted)
        EXPECT_NE(pdf_.find(w), std::string::npos) << w;
}

// Fonts are written in the order the drawing first used them, so one drawing always gives one file.
// Each is a subset, its name behind a six-letter tag.
TEST_F(PDFContext, FontsFollowTheirFirstUse)
{
    // The plus sign ends the subset tag, so this finds the font's name as written in the file. The
    // first hit of each font is compared.
    const size_t first = pdf_.find("+DejaVu");
    const size_t second = pdf_.find("+Liberation");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
}

TEST_F(PDFContext, ColoursRenderAsDrawn)
{
    // Each point lies inside its shape: the fills are sampled at their centres, the axial shading
    // 2 points in from either end.
    Rendered cyan = At(0, 60, 240), spot = At(0, 160, 240), start = At(0, 222, 240), end = At(0, 298, 240);
    // The limits are loose because poppler's conversion from CMYK to RGB needn't give pure values.
    EXPECT_LT(cyan.r, 60);
    EXPECT_GT(cyan.g, 150);
    EXPECT_GT(cyan.b, 150);
    EXPECT_GT(spot.r, 180);   // full tint: magenta + yellow = red
    EXPECT_LT(spot.g, 80);
    EXPECT_LT(start.r, 60) << "the axial shading starts cyan";
    EXPECT_GT(end.r, 200) << "and ends white";
    // The disc is centred on (50, 130) with radius 30, and this point is about 32 away, just
    // outside it. The shadow's centre is (54, 126), only 28 away, so what shows here is shadow
    // alone.
    Rendered shadow = At(0, 54, 98);   // under the blue disc, in its shadow moved down and right
    EXPECT_LT(shadow.r, 250);
    // The square spans y from 200 to 260 and its shadow, 20 lower, from 180 to 240. So y = 250 is
    // the layer without shadow behind it, and y = 190 below is shadow without the layer.
    Rendered layer = At(1, 250, 250);   // above the part its shadow lies under
    EXPECT_NEAR(layer.g, 128, 10) << "red at half alpha over white";
    Rendered layerShadow = At(1, 250, 190);
    EXPECT_LT(layerShadow.r, 250) << "the layer casts one shadow";
    EXPECT_EQ(layerShadow.r, layerShadow.b) << "a grey shadow";
    Rendered orange = At(1, 60, 240);
    EXPECT_GT(orange.r, 230);
    EXPECT_NEAR(orange.g, 128, 20);
}

// The consumer refuses all data, yet drawing, ending and closing have to run through, with the
// failure still readable at the end. Calls out of place, such as a second page end or a fill after
// closing, have to do nothing.
TEST(PDFContextErrors, AFailedWriteSticksAndIsReported)
{
    CGDataConsumerCallbacks cb = {Refuse, nullptr};
    CGDataConsumerRef consumer = CGDataConsumerCreate(nullptr, &cb);
    CGContextRef c = CGPDFContextCreate(consumer, nullptr);
    CGDataConsumerRelease(consumer);
    CGContextBeginPage(c, nullptr);
    CGContextFillRect(c, CGRectMake(0, 0, 100, 100));
    CGContextEndPage(c);
    CGContextEndPage(c);   // no page open: nothing
    CGPDFContextClose(c);
    EXPECT_NE(CGContextGetWriteError(c), noErr);
    CGContextFillRect(c, CGRectMake(0, 0, 1, 1));   // closed: ignored
    CGContextRelease(c);
    // A path that can't be opened gives no context at all, unlike a failing consumer, which shows
    // up only as a write error.
    EXPECT_EQ(CGPDFContextCreateWithPath("/nonexistent-folder/x.pdf", nullptr), nullptr);
}

TEST(PDFContextOutputs, CFDataAndFileURLsReceiveTheDocument)
{
    CFMutableDataRef data = CFDataCreateMutable(nullptr, 0);
    CGDataConsumerRef consumer = CGDataConsumerCreateWithCFData(data);
    CGContextRef c = CGPDFContextCreate(consumer, nullptr, nullptr);
    CGDataConsumerRelease(consumer);
    CGContextBeginPage(c, nullptr);
    CGContextEndPage(c);
    // There is no explicit close here: the release alone has to finish the document, which the
    // check for "%%EOF" proves.
    CGContextRelease(c);
    // Copied before the data is released, as the byte pointer belongs to it.
    std::string bytes(reinterpret_cast<const char*>(CFDataGetBytePtr(data)), size_t(CFDataGetLength(data)));
    CFRelease(data);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(bytes.rfind("%PDF-1.4", 0), 0u);
    EXPECT_NE(bytes.find("%%EOF"), std::string::npos);

    test_support::ScratchFile file("quartz-url", ".pdf");
    const std::string& path = file.Path();
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path.c_str()),
                                                           CFIndex(path.size()), false);
    c = CGPDFContextCreateWithURL(url, nullptr, nullptr);
    CFRelease(url);
    ASSERT_NE(c, nullptr);
    CGContextBeginPage(c, nullptr);
    CGContextEndPage(c);
    CGContextRelease(c);
    GError* error = nullptr;
    // poppler opens files by URI, hence the scheme in front of the path, which has to be absolute.
    std::string uri = "file://" + path;
    PopplerDocument* doc = poppler_document_new_from_file(uri.c_str(), nullptr, &error);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(poppler_document_get_n_pages(doc), 1);
    g_object_unref(doc);
}

TEST(PDFContextState, LayerClipsEndWithTheLayerAndPagesStartAfresh)
{
    std::string pdf;
    CGDataConsumerRef consumer = StringConsumer(&pdf);
    // A null box gives the default page, 612 points wide, which the clip check below relies on.
    CGContextRef c = CGPDFContextCreate(consumer, nullptr);
    CGDataConsumerRelease(consumer);
    CGContextBeginPage(c, nullptr);
    CGContextBeginTransparencyLayer(c, nullptr);
    CGContextClipToRect(c, CGRectMake(0, 0, 10, 10));
    EXPECT_EQ(CGContextGetClipBoundingBox(c).size.width, 10);
    CGContextEndTransparencyLayer(c);
    EXPECT_EQ(CGContextGetClipBoundingBox(c).size.width, 612) << "the page's clip again";
    // This save is left without a restore on purpose: ending the page has to drop both it and the
    // translation, or the next page's matrix would still carry the 50, 50 shift.
    CGContextSaveGState(c);
    CGContextTranslateCTM(c, 50, 50);
    CGContextEndPage(c);
    CGContextBeginPage(c, nullptr);
    EXPECT_TRUE(CGAffineTransformIsIdentity(CGContextGetCTM(c))) << "a new page starts from the default state";
    CGContextEndPage(c);
    CGContextRelease(c);
}

// Marked-content spans: a span's ActualText is written as a UTF-16 text string, and the text drawn in a span
// whose ActualText is "" is no page text when the page is read; a span begun in a transparency layer ends
// with the layer, one left open ends with its page, and every BDC has its EMC in the same content stream.
TEST(PDFContextState, SpansStandForTheirActualText)
{
    std::string pdf;
    CGDataConsumerRef consumer = StringConsumer(&pdf);
    CGRect box = CGRectMake(0, 0, 400, 300);
    CGContextRef c = CGPDFContextCreate(consumer, &box);
    CGDataConsumerRelease(consumer);
    // Makes a dictionary with ActualText as its one entry. The caller owns it and releases it
    // after the last span that uses it.
    auto properties = [](CFStringRef actualText) {
        const void* keys[] = {kCGPDFTagPropertyActualText};
        const void* values[] = {actualText};
        return CFDictionaryCreate(nullptr, keys, values, 1, &kCFTypeDictionaryKeyCallBacks,
                                  &kCFTypeDictionaryValueCallBacks);
    };
    CFDictionaryRef nothing = properties(CFSTR("")), star = properties(CFSTR("Star"));
    CGContextBeginPage(c, nullptr);
    CGContextSelectFont(c, "DejaVu Sans", 18, kCGEncodingMacRoman);
    CGContextShowTextAtPoint(c, 20, 250, "Kept", 4);
    CGPDFContextBeginTag(c, CGPDFTagTypeSpan, nothing);
    CGContextShowTextAtPoint(c, 20, 200, "0123", 4);
    CGPDFContextEndTag(c);
    CGPDFContextBeginTag(c, CGPDFTagTypeSpan, star);
    CGContextShowTextAtPoint(c, 120, 200, "XQ", 2);
    CGPDFContextEndTag(c);
    CGContextBeginTransparencyLayer(c, nullptr);
    CGPDFContextBeginTag(c, CGPDFTagTypeSpan, nothing);
    CGContextShowTextAtPoint(c, 20, 150, "4567", 4);
    CGContextEndTransparencyLayer(c);   // ends the span in the layer's form
    CGPDFContextEndTag(c);              // nothing left to end
    CGContextShowTextAtPoint(c, 20, 100, "Also", 4);
    CGPDFContextBeginTag(c, CGPDFTagTypeSpan, nothing);
    CGContextShowTextAtPoint(c, 20, 50, "89", 2);
    CGContextEndPage(c);                // ends the span left open
    CGPDFContextClose(c);
    CGContextRelease(c);
    CFRelease(nothing);
    CFRelease(star);

    size_t begins = 0, ends = 0;
    // Resuming one character further on finds each marker once. For EMC it also lets neighbours
    // share a line end: "\nEMC\nEMC\n" counts as two.
    for (size_t at = pdf.find(" BDC\n"); at != std::string::npos; at = pdf.find(" BDC\n", at + 1))
        ++begins;
    for (size_t at = pdf.find("\nEMC\n"); at != std::string::npos; at = pdf.find("\nEMC\n", at + 1))
        ++ends;
    // Four spans are begun. Two are ended by their own calls, one by the layer and one by the
    // page, while the spare end call after the layer must write no fifth EMC.
    EXPECT_EQ(begins, 4u);
    EXPECT_EQ(ends, 4u);
    // FEFF is the byte order mark of UTF-16, followed by one four-digit unit for each letter of
    // "Star". An empty text still writes the mark, as the next check shows.
    EXPECT_NE(pdf.find("/Span << /ActualText <FEFF0053007400610072> >> BDC\n"), std::string::npos);
    EXPECT_NE(pdf.find("/Span << /ActualText <FEFF> >> BDC\n"), std::string::npos);
    const std::string pageText = FirstPageText(pdf);
    for (const char* shown : {"Kept", "Also"})
        EXPECT_NE(pageText.find(shown), std::string::npos) << shown << " in: " << pageText;
    // The digits are samples from the three spans with empty text. "XQ" was drawn too, but its
    // span stands for "Star", so the drawn letters must not be read either.
    for (const char* hidden : {"0", "1", "4", "8", "XQ"})
        EXPECT_EQ(pageText.find(hidden), std::string::npos) << hidden << " in: " << pageText;
}

// Glyphs shown with the text they stand for map back to it when the page is read (accents, ß, Greek and
// Cyrillic alike), a cluster of two characters on one glyph included; shown inside a span whose ActualText is ""
// they stand for nothing.
TEST(PDFContextText, GlyphsShownWithTheirTextReadBackAsIt)
{
    std::string pdf;
    CGDataConsumerRef consumer = StringConsumer(&pdf);
    CGRect box = CGRectMake(0, 0, 400, 300);
    CGContextRef c = CGPDFContextCreate(consumer, &box);
    CGDataConsumerRelease(consumer);
    CGContextBeginPage(c, nullptr);
    CGContextSelectFont(c, "DejaVu Sans", 18, kCGEncodingFontSpecific);
    // Each glyph one character of the text, at its own place; "Ωé" as one cluster on the glyph of Ω.
    auto show = [c](const std::u16string& characters, const std::string& utf8, std::vector<int> clusters, double y) {
        // One glyph for each UTF-16 unit, so the characters passed in must not need surrogate
        // pairs.
        std::vector<CGGlyph> glyphs(characters.size());
        ASSERT_TRUE(CGContextGetGlyphsForCharacters(c, reinterpret_cast<const uint16_t*>(characters.data()),
                                                    glyphs.data(), glyphs.size()));
        std::vector<CGPoint> at;
        for (size_t i = 0; i < glyphs.size(); ++i)
            at.push_back(CGPointMake(20 + 14.0 * double(i), y));
        // Each cluster value is the byte offset in the UTF-8 text where that glyph's characters
        // begin, so there has to be one for each glyph.
        CGContextShowGlyphsWithText(c, glyphs.data(), at.data(), glyphs.size(), utf8.data(), utf8.size(),
                                    clusters.data());
    };
    // ß takes two bytes in UTF-8, at 4 and 5, so the final e starts at 6. The Cyrillic letters
    // below take two bytes each, hence 0, 2, 4.
    show(u"Straße", "Straße", {0, 1, 2, 3, 4, 6}, 250);
    show(u"Жук", "Жук", {0, 2, 4}, 200);
    // The only cluster starts at byte 0 and covers the whole text, so this one glyph has to read
    // back as both characters.
    show(u"Ω", "Ωé", {0}, 150);
    const void* keys[] = {kCGPDFTagPropertyActualText};
    const void* values[] = {CFSTR("")};
    CFDictionaryRef nothing = CFDictionaryCreate(nullptr, keys, values, 1, &kCFTypeDictionaryKeyCallBacks,
                                                 &kCFTypeDictionaryValueCallBacks);
    CGPDFContextBeginTag(c, CGPDFTagTypeSpan, nothing);
    show(u"Qz", "Qz", {0, 1}, 100);
    CGPDFContextEndTag(c);
    CFRelease(nothing);
    CGContextEndPage(c);
    CGPDFContextClose(c);
    CGContextRelease(c);

    std::string pageText = FirstPageText(pdf);
    std::erase(pageText, ' ');   // the glyphs stand further apart than their advances: the reader puts spaces
    for (const char* shown : {"Straße", "Жук", "Ωé"})
        EXPECT_NE(pageText.find(shown), std::string::npos) << shown << " in: " << pageText;
    EXPECT_EQ(pageText.find("Qz"), std::string::npos) << pageText;
}

// The PostScript context takes the same page and drawing calls as the PDF one. The page total is
// checked after the release, which has to finish the file without an explicit close.
TEST(PSContext, WritesOnePostScriptPagePerPage)
{
    std::string ps;
    CGDataConsumerRef consumer = StringConsumer(&ps);
    CGContextRef c = CGPSContextCreate(consumer, nullptr);
    CGDataConsumerRelease(consumer);
    for (int i = 0; i < 2; ++i) {
        CGContextBeginPage(c, nullptr);
        CGContextSetRGBFillColor(c, 1, 0, 0, 1);
        CGContextFillRect(c, CGRectMake(100, 100, 200, 200));
        CGContextEndPage(c);
    }
    CGContextRelease(c);
    EXPECT_EQ(ps.rfind("%!PS-Adobe-3.0", 0), 0u);
    EXPECT_NE(ps.find("%%Pages: 2"), std::string::npos);
}

}  // namespace
