// CGPDFDocumentTest.cpp - PDF documents from bytes and their pages drawn into bitmaps and PDF pages.
#include "toolbox/quartz/CGPDFDocument.h"

#include "PopplerRender.h"
#include "QuartzTestSupport.h"

#include <cairo-pdf.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::vector<uint8_t>*>(closure)->insert(static_cast<std::vector<uint8_t>*>(closure)->end(), data,
                                                        data + length);
    return CAIRO_STATUS_SUCCESS;
}

// A width x height point page, white, with a red square of 10 points in its top-left corner and a blue
// one in its bottom-right corner.
std::vector<uint8_t> TwoSquaresPDF(double width, double height)
{
    std::vector<uint8_t> bytes;
    cairo_surface_t* s = cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, width, height);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, 10, 10);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, width - 10, height - 10, 10, 10);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return bytes;
}

CGPDFDocumentRef DocumentOf(const std::vector<uint8_t>& bytes)
{
    CGDataProviderRef provider = CGDataProviderCreateWithData(nullptr, bytes.data(), bytes.size(), nullptr);
    CGPDFDocumentRef doc = CGPDFDocumentCreateWithProvider(provider);
    CGDataProviderRelease(provider);   // the document keeps its own reference
    return doc;
}

constexpr RGBA8 kRed = {255, 0, 0, 255};
constexpr RGBA8 kBlue = {0, 0, 255, 255};
constexpr RGBA8 kWhite = {255, 255, 255, 255};
constexpr RGBA8 kClear = {0, 0, 0, 0};

TEST(CGPDFDocument, ReadsPagesAndTheirBoxFromBytes)
{
    const std::vector<uint8_t> pdf = TwoSquaresPDF(40, 30);
    CGPDFDocumentRef doc = DocumentOf(pdf);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(CGPDFDocumentGetNumberOfPages(doc), 1u);
    const CGRect box = CGPDFPageGetBoxRect(CGPDFDocumentGetPage(doc, 1), kCGPDFMediaBox);
    EXPECT_EQ(box.size.width, 40);
    EXPECT_EQ(box.size.height, 30);
    EXPECT_EQ(CGPDFDocumentGetPage(doc, 0), nullptr);
    EXPECT_EQ(CGPDFDocumentGetPage(doc, 2), nullptr);
    CGPDFDocumentRelease(doc);
}

TEST(CGPDFDocument, BadBytesMakeNoDocument)
{
    std::vector<uint8_t> cut = TwoSquaresPDF(40, 30);
    cut.resize(cut.size() / 3);
    const std::string junk = "%PDF-1.4\nthis is not a document";
    const std::vector<std::vector<uint8_t>> cases = {cut, std::vector<uint8_t>(junk.begin(), junk.end()),
                                                     std::vector<uint8_t>(1, '%')};
    for (const auto& bytes : cases) {
        CGPDFDocumentRef doc = DocumentOf(bytes);
        if (doc) {   // poppler may rebuild a cut file; it must then still answer sound pages or none
            CGPDFPageRef page = CGPDFDocumentGetPage(doc, 1);
            if (page) {
                EXPECT_GT(CGPDFPageGetBoxRect(page, kCGPDFMediaBox).size.width, 0);
            }
            CGPDFDocumentRelease(doc);
        }
    }
    EXPECT_EQ(DocumentOf(std::vector<uint8_t>(1, '%')), nullptr);
    CGDataProviderRef empty = CGDataProviderCreateWithData(nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(CGPDFDocumentCreateWithProvider(empty), nullptr);
    CGDataProviderRelease(empty);
}

// A one-page PDF whose media box is the text given, with a cross-reference table that fits it.
std::vector<uint8_t> PageWithMediaBox(const std::string& box)
{
    const std::string objects[] = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                   "<< /Type /Page /Parent 2 0 R /MediaBox " + box + " >>"};
    std::string pdf = "%PDF-1.4\n";
    std::string xref = "xref\n0 4\n0000000000 65535 f \n";
    for (int i = 0; i < 3; ++i) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", pdf.size());
        xref += entry;
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t at = pdf.size();
    pdf += xref + "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + std::to_string(at) + "\n%%EOF\n";
    return std::vector<uint8_t>(pdf.begin(), pdf.end());
}

// A box whose corners are past a double's range (a damaged or hostile file) has no size: the page is there,
// with an empty box, and draws nothing, on a bitmap or as a PDF context's image.
TEST(CGPDFDocument, APageWithoutAFiniteBoxIsEmpty)
{
    const std::string huge(320, '9');
    const std::vector<uint8_t> pdf = PageWithMediaBox("[-" + huge + " 0 " + huge + " 30]");
    CGPDFDocumentRef doc = DocumentOf(pdf);
    ASSERT_NE(doc, nullptr);
    CGPDFPageRef page = CGPDFDocumentGetPage(doc, 1);
    ASSERT_NE(page, nullptr);
    const CGRect box = CGPDFPageGetBoxRect(page, kCGPDFMediaBox);
    EXPECT_EQ(box.size.width, 0);
    EXPECT_EQ(box.size.height, 0);

    CFMutableDataRef data = CFDataCreateMutable(nullptr, 0);
    CGDataConsumerRef consumer = CGDataConsumerCreateWithCFData(data);
    const CGRect media = CGRectMake(0, 0, 100, 100);
    CGContextRef c = CGPDFContextCreate(consumer, &media);
    CGContextBeginPage(c, nullptr);
    CGContextDrawPDFPageInRect(c, CGRectMake(10, 20, 80, 60), page);
    CGContextEndPage(c);
    CGContextRelease(c);
    CGDataConsumerRelease(consumer);
    const std::string written(reinterpret_cast<const char*>(CFDataGetBytePtr(data)), size_t(CFDataGetLength(data)));
    CFRelease(data);
    EXPECT_EQ(written.find("/Image"), std::string::npos) << "no picture of the page";
    CGPDFDocumentRelease(doc);
}

using CGPDFDraw = BitmapFixture;

TEST_F(CGPDFDraw, APageFillsItsRectUpRight)
{
    const std::vector<uint8_t> pdf = TwoSquaresPDF(40, 30);   // the provider reads these bytes in place
    CGPDFDocumentRef doc = DocumentOf(pdf);
    ASSERT_NE(doc, nullptr);
    // Twice the page's size at (10, 20): the red corner at the top-left, the blue at the bottom-right.
    CGContextDrawPDFDocument(c_, CGRectMake(10, 20, 80, 60), doc, 1);
    EXPECT_TRUE(Near(At(15, 75), kRed)) << At(15, 75);
    EXPECT_TRUE(Near(At(85, 25), kBlue)) << At(85, 25);
    EXPECT_TRUE(Near(At(50, 50), kWhite)) << At(50, 50);
    EXPECT_TRUE(Near(At(5, 5), kClear)) << "nothing outside the rect";
    EXPECT_TRUE(Near(At(95, 85), kClear));
    CGContextDrawPDFDocument(c_, CGRectMake(0, 0, 100, 100), doc, 2);
    EXPECT_TRUE(Near(At(5, 5), kClear)) << "no page 2: nothing drawn";
    CGPDFDocumentRelease(doc);
}

TEST(CGPDFDrawOnPage, APDFContextTakesThePageAsAnImage)
{
    CFMutableDataRef data = CFDataCreateMutable(nullptr, 0);
    CGDataConsumerRef consumer = CGDataConsumerCreateWithCFData(data);
    const CGRect media = CGRectMake(0, 0, 100, 100);
    CGContextRef c = CGPDFContextCreate(consumer, &media);
    CGContextBeginPage(c, nullptr);
    const std::vector<uint8_t> pdf = TwoSquaresPDF(40, 30);
    CGPDFDocumentRef doc = DocumentOf(pdf);
    CGContextDrawPDFDocument(c, CGRectMake(10, 20, 80, 60), doc, 1);
    CGPDFDocumentRelease(doc);
    CGContextEndPage(c);
    CGContextRelease(c);
    CGDataConsumerRelease(consumer);
    GBytes* bytes = g_bytes_new(CFDataGetBytePtr(data), size_t(CFDataGetLength(data)));
    CFRelease(data);
    PopplerDocument* written = poppler_document_new_from_bytes(bytes, nullptr, nullptr);
    ASSERT_NE(written, nullptr);
    PopplerPage* page = poppler_document_get_page(written, 0);
    cairo_surface_t* s = poppler_test::RenderOnWhite(page, 100, 100);
    EXPECT_EQ(poppler_test::PixelOf(s, 15, 25), 0xFF0000u);   // y from the top
    EXPECT_EQ(poppler_test::PixelOf(s, 85, 75), 0x0000FFu);
    cairo_surface_destroy(s);
    g_object_unref(page);
    g_object_unref(written);
    g_bytes_unref(bytes);
}

}  // namespace
