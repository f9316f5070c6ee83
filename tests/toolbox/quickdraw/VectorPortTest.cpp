// VectorPortTest.cpp - a port drawing into a vector surface: what it draws lands where a raster port paints
// its pixels (shapes, patterns, clipped and moved by the origin, bits copied), its text stays text in a PDF,
// its own pixels are never written, fills of one source join without moving above what followed them, and the
// target's device offset places the whole page.
#include "toolbox/quickdraw/PortSurface.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/QDContext.h"
#include "tests/support/PdfFacts.h"
#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr int16_t kWidth = 120, kHeight = 90;

// The scene both ports draw: shapes in several modes, a patterned fill, a clip and a moved origin.
void DrawScene()
{
    PenNormal();
    Rect frame = {10, 10, 40, 60};
    FrameRect(&frame);
    PenSize(3, 2);
    MoveTo(70, 10);
    LineTo(110, 10);
    PenNormal();
    Pattern grey{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
    Rect patterned = {50, 10, 80, 50};
    FillRect(&patterned, &grey);
    RGBColor red = {0xFFFF, 0, 0};
    RGBForeColor(&red);
    Rect oval = {50, 60, 80, 110};
    PaintOval(&oval);
    RGBColor black = {0, 0, 0};
    RGBForeColor(&black);
    Rect clip = {20, 0, 30, 120};
    ClipRect(&clip);
    Rect bar = {15, 65, 35, 115};
    PaintRect(&bar);   // only rows 20 to 29 of it
    Rect all = {-32000, -32000, 32000, 32000};
    ClipRect(&all);
    SetOrigin(-5, -5);
    Rect moved = {75, 0, 80, 10};   // at pixels (5, 80) - (15, 85)
    PaintRect(&moved);
    SetOrigin(0, 0);
}

// Pixels of a 32-bit surface that differ by more than tolerance in any channel.
long Differing(cairo_surface_t* a, cairo_surface_t* b, int tolerance)
{
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    long n = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            auto pixel = [&](cairo_surface_t* s) {
                return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                         y * cairo_image_surface_get_stride(s))[x];
            };
            const uint32_t p = pixel(a), q = pixel(b);
            for (int shift = 0; shift < 24; shift += 8)
                if (std::abs(int(p >> shift & 0xFF) - int(q >> shift & 0xFF)) > tolerance) {
                    ++n;
                    break;
                }
        }
    return n;
}

TEST(VectorPort, DrawsWhereARasterPortPaintsAndNeverIntoItsOwnPixels)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    cairo_surface_t* raster = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    CGrafPtr rasterPort = QDNewPortOnSurface(raster);
    SetPort(rasterPort);
    Rect whole = {0, 0, kHeight, kWidth};
    EraseRect(&whole);
    DrawScene();

    const cairo_rectangle_t extents = {0, 0, kWidth, kHeight};
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    CGrafPtr vectorPort = QDNewVectorPort(recording, kWidth, kHeight);
    ASSERT_NE(vectorPort, nullptr);
    SetPort(vectorPort);
    EraseRect(&whole);
    DrawScene();
    EXPECT_EQ(QDPortBeginCairo(vectorPort), recording) << "2D contexts and text boxes draw into the target";
    QDPortEndCairo(vectorPort);

    // Its own pixels stayed white: everything went to the recording.
    PixMapHandle pixels = GetPortPixMap(vectorPort);
    const auto* base = reinterpret_cast<const uint32_t*>((**pixels).baseAddr);
    const int32_t stride = QDPortPixelWidth(vectorPort);
    bool white = true;
    for (int i = 0; i < kHeight * stride && white; ++i)
        white = (base[i] & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_TRUE(white);

    cairo_surface_t* replayed = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(replayed);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);   // what the page does not cover would show
    cairo_paint(cr);
    cairo_set_source_surface(cr, recording, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    EXPECT_EQ(Differing(raster, replayed, 0), 0) << "the vector shapes cover exactly the raster's pixels";

    SetPort(saved);
    DisposePort(vectorPort);
    DisposePort(rasterPort);
    cairo_surface_destroy(replayed);
    cairo_surface_destroy(recording);
    cairo_surface_destroy(raster);
}

// Page after page of one size: a page's port starts white whatever the page before wrote into its pixels,
// whether those pixels are new or the last page's again.
TEST(VectorPort, EachPageStartsWhiteWhatTheLastPageWrote)
{
    constexpr int16_t kPageWidth = 400, kPageHeight = 300;   // a port large enough for mapped pixels
    const cairo_rectangle_t extents = {0, 0, kPageWidth, kPageHeight};
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    const RGBColor black = {0, 0, 0};
    for (int page = 0; page < 3; ++page) {
        CGrafPtr port = QDNewVectorPort(recording, kPageWidth, kPageHeight);
        ASSERT_NE(port, nullptr);
        SetPort(port);
        const auto* base = reinterpret_cast<const uint32_t*>((**GetPortPixMap(port)).baseAddr);
        const int32_t stride = QDPortPixelWidth(port);
        long written = 0;
        for (long i = 0; i < long(kPageHeight) * stride; ++i)
            written += (base[i] & 0xFFFFFF) != 0xFFFFFF;
        EXPECT_EQ(written, 0) << "page " << page;
        RGBColor read{};
        GetCPixel(7, 200, &read);
        EXPECT_EQ(read.red & read.green & read.blue, 0xFFFF) << "page " << page;
        for (int16_t x = 0; x < kPageWidth; x += 3)   // a page in every block of the pixels
            SetCPixel(x, int16_t(x * kPageHeight / kPageWidth), &black);
        SetCPixel(7, 200, &black);
        GetCPixel(7, 200, &read);
        EXPECT_EQ(read.red | read.green | read.blue, 0) << "the port's own pixels take what is set";
        SetPort(saved);
        DisposePort(port);
    }
    cairo_surface_destroy(recording);
}

// Grid lines of one pattern, broken by a solid line, a white erase and a 2D context's fill: each later drawing
// lies above the lines drawn before it, whatever route it takes into the target.
void DrawGridScene(CGrafPtr port)
{
    const Pattern grey{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
    PenNormal();
    PenPat(&grey);
    for (int16_t y = 2; y < kHeight; y += 4) {
        MoveTo(0, y);
        LineTo(kWidth, y);
    }
    PenNormal();
    MoveTo(60, 0);
    LineTo(60, kHeight);
    Rect erased = {10, 10, 30, 50};
    EraseRect(&erased);
    PenPat(&grey);
    for (int16_t x = 3; x < kWidth; x += 6) {
        MoveTo(x, 0);
        LineTo(x, kHeight);
    }
    CGContextRef context = nullptr;
    ASSERT_EQ(QDBeginCGContext(port, &context), noErr);
    CGContextSetRGBFillColor(context, 1, 0, 0, 1);
    CGContextFillRect(context, CGRectMake(70, 20, 30, 30));
    QDEndCGContext(port, &context);
    MoveTo(0, 45);
    LineTo(kWidth, 45);
    PenNormal();
}

TEST(VectorPort, FillsOfOneSourceJoinBelowWhatFollows)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    cairo_surface_t* raster = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    CGrafPtr rasterPort = QDNewPortOnSurface(raster);
    SetPort(rasterPort);
    Rect whole = {0, 0, kHeight, kWidth};
    EraseRect(&whole);
    DrawGridScene(rasterPort);

    const cairo_rectangle_t extents = {0, 0, kWidth, kHeight};
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    CGrafPtr vectorPort = QDNewVectorPort(recording, kWidth, kHeight);
    ASSERT_NE(vectorPort, nullptr);
    SetPort(vectorPort);
    EraseRect(&whole);
    DrawGridScene(vectorPort);
    SetPort(saved);
    DisposePort(vectorPort);   // the last lines are made as the port goes
    cairo_surface_t* replayed = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(replayed);
    cairo_set_source_surface(cr, recording, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    EXPECT_EQ(Differing(raster, replayed, 0), 0);
    DisposePort(rasterPort);
    cairo_surface_destroy(replayed);
    cairo_surface_destroy(recording);
    cairo_surface_destroy(raster);

    // In a PDF each run of lines is one fill with one pattern object, not one a line.
    test_support::ScratchFile pdf("vector-port-grid", ".pdf");
    cairo_surface_t* target = cairo_pdf_surface_create(pdf.Path().c_str(), kWidth, kHeight);
    CGrafPtr page = QDNewVectorPort(target, kWidth, kHeight);
    ASSERT_NE(page, nullptr);
    SetPort(page);
    DrawGridScene(page);
    SetPort(saved);
    DisposePort(page);
    cairo_surface_finish(target);
    cairo_surface_destroy(target);
    std::ifstream in(pdf.Path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t patterns = 0;
    for (size_t at = bytes.find("/PatternType"); at != std::string::npos; at = bytes.find("/PatternType", at + 1))
        ++patterns;
    EXPECT_EQ(patterns, 3u) << "the horizontal lines, the vertical ones and the line over the context's fill";
}

TEST(VectorPort, TextStaysTextAndTheDeviceOffsetPlacesThePage)
{
    test_support::ScratchFile pdf("vector-port", ".pdf");
    cairo_surface_t* target = cairo_pdf_surface_create(pdf.Path().c_str(), 200, 100);
    cairo_surface_set_device_offset(target, 50, 20);   // the port's (0, 0) at (50, 20) of the page
    CGrafPtr port = QDNewVectorPort(target, 150, 80);
    ASSERT_NE(port, nullptr);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(port);
    TextSize(12);
    MoveTo(10, 30);
    DrawText("Sheet total", 0, 11);
    Rect box = {0, 0, 10, 10};
    PaintRect(&box);
    SetPort(saved);
    DisposePort(port);
    cairo_surface_finish(target);
    cairo_surface_destroy(target);

    const test_support::PdfFacts facts = test_support::ReadPdf(pdf.Path());
    ASSERT_TRUE(facts.opened) << facts.error;
    ASSERT_EQ(facts.pages.size(), 1u);
    EXPECT_NE(facts.pages[0].text.find("Sheet total"), std::string::npos) << facts.pages[0].text;
    cairo_surface_t* page = test_support::RenderPdfPage(pdf.Path(), 0);
    ASSERT_NE(page, nullptr);
    auto pixel = [&](int x, int y) {
        return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(page) +
                                                 y * cairo_image_surface_get_stride(page))[x] & 0xFFFFFF;
    };
    EXPECT_EQ(pixel(55, 25), 0u) << "the port's box at the page's (50, 20)";
    EXPECT_EQ(pixel(45, 25), 0xFFFFFFu);
    EXPECT_EQ(pixel(5, 5), 0xFFFFFFu);
    cairo_surface_destroy(page);
}

// Text a 2D context on a printed page's port shows is kept as text (not filled as its outline), where the
// context puts it.
TEST(VectorPort, ContextTextOnAPrintedPageStaysText)
{
    auto show = [](CGContextRef c) {
        CGContextSelectFont(c, "Helvetica", 14, kCGEncodingMacRoman);
        CGContextSetRGBFillColor(c, 0, 0, 0, 1);
        CGContextShowTextAtPoint(c, 10, 40, "Quarterly plan", 14);
    };
    test_support::ScratchFile printed("vector-port-context", ".pdf");
    cairo_surface_t* target = cairo_pdf_surface_create(printed.Path().c_str(), 200, 100);
    CGrafPtr port = QDNewVectorPort(target, 200, 100);
    ASSERT_NE(port, nullptr);
    CGContextRef context = nullptr;
    ASSERT_EQ(QDBeginCGContext(port, &context), noErr);
    show(context);
    QDEndCGContext(port, &context);
    DisposePort(port);
    cairo_surface_finish(target);
    cairo_surface_destroy(target);
    const test_support::PdfFacts facts = test_support::ReadPdf(printed.Path());
    ASSERT_EQ(facts.pages.size(), 1u) << facts.error;
    EXPECT_NE(facts.pages[0].text.find("Quarterly plan"), std::string::npos) << facts.pages[0].text;
    cairo_surface_t* page = test_support::RenderPdfPage(printed.Path(), 0);
    ASSERT_NE(page, nullptr);
    long inked = 0;
    for (int y = 40; y < 70; ++y)
        for (int x = 10; x < 110; ++x)
            inked += (reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(page) +
                                                        y * cairo_image_surface_get_stride(page))[x] & 0xFF) < 128;
    EXPECT_GT(inked, 50) << "drawn where the context puts it: above the baseline at 60 from the top";
    cairo_surface_destroy(page);
}

}  // namespace
