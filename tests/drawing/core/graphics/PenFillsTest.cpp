// PenFillsTest.cpp - fill and line set-up from graphic attributes (pattern, solid, fractional and
// shaded-symbol fills, Quartz and QuickDraw paths), pattern fills in bitmaps and PDF, selection handles.
#include "drawing/core/graphics/Pens.h"

#include "drawing/core/HitTest.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/color/CMYKMode.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/graphics/OffWorld.h"
#include "drawing/core/graphics/Patterns.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/WindowFixture.h"
#include "tests/toolbox/quartz/PopplerRender.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>
#include <poppler.h>

#include <string>

namespace {

constexpr int kSize = 16;
// Indices into the document's colour table. SetUp fills these entries, and the kRGB constants give
// the pixel each one should paint.
enum : int16_t { kWhite = 0, kBlack = 1, kBlue = 5, kRed = 6, kGreen = 7, kGrey = 8 };
constexpr uint32_t kRGBWhite = 0xFFFFFF, kRGBBlack = 0, kRGBBlue = 0x0000FF, kRGBRed = 0xFF0000,
                   kRGBGreen = 0x00FF00;

// Gives each test two 16 x 16 targets: world, the current port for QuickDraw, and context for
// Quartz. The globals that steer the fills are set before each test and reset after it, since one
// left behind would change the colours of the next.
class PenFillsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        int16_t ref = OpenApplicationResFile();   // patterns and the standard colour table
        ASSERT_GE(ref, 0);
        // InitPatterns finds its lists through the open resource file, so it has to run before
        // CloseResFile; the table it builds stays usable after that.
        InitPatterns();
        CloseResFile(ref);
    }
    void SetUp() override
    {
        document.UseColors({});
        // Components run from 0 to 10000: red, green, blue, then cyan, magenta, yellow, black.
        // Blue is therefore 0, 0, 10000 and, for CMYK drawing, full cyan and magenta.
        document.ColorEntry(kWhite) = {10000, 10000, 10000, 0, 0, 0, 0, 0};
        document.ColorEntry(kBlack) = {0, 0, 0, 0, 0, 0, 10000, 0};
        document.ColorEntry(kBlue) = {0, 0, 10000, 10000, 10000, 0, 0, 0};
        document.ColorEntry(kRed) = {10000, 0, 0, 0, 10000, 10000, 0, 0};
        document.ColorEntry(kGreen) = {0, 10000, 0, 10000, 0, 10000, 0, 0};
        document.ColorEntry(kGrey) = {5000, 5000, 5000, 0, 0, 0, 5000, 0};
        int16_t ref = OpenApplicationResFile();   // the standard colour table
        ASSERT_GE(ref, 0);
        document.BuildColorTable();
        CloseResFile(ref);
        ReplaceBlackColor = -1;
        ShadedSymbolRec = {};
        PixelDepth = 32;
        SetQuartzAvailable(0);
        Rect bounds = {0, 0, kSize, kSize};
        ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
        GetGWorld(&savedPort, &savedDevice);
        SetGWorld(world, nullptr);
        CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
        // Host-order 32-bit pixels with alpha first let CGPixel read a pixel as one uint32_t and
        // mask the alpha off. CGPixel also counts on rows of 16 x 4 = 64 bytes with no padding.
        context = CGBitmapContextCreate(nullptr, kSize, kSize, 8, 0, space,
                                        kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
        CGColorSpaceRelease(space);
    }
    void TearDown() override
    {
        CGContextRelease(context);
        // The port is switched away from world before world is disposed; a disposed world must not
        // stay the current port.
        SetGWorld(savedPort, savedDevice);
        DisposeGWorld(world);
        SetQuartzAvailable(0);
        ReplaceBlackColor = -1;
        ShadedSymbolRec = {};
        PixelDepth = 1;
    }

    // QuickDraw: paints the whole world with the pen and answers the 0xRRGGBB pixel at (h, v).
    uint32_t PaintedQD(int h = 8, int v = 8)
    {
        Rect all = {0, 0, kSize, kSize};
        PaintRect(&all);
        return QDPixel(h, v);
    }
    static uint32_t QDPixel(int h, int v)
    {
        RGBColor c;
        GetCPixel(int16_t(h), int16_t(v), &c);
        return uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8 | uint32_t(c.blue >> 8);
    }
    // Quartz: fills (or strokes across) the whole context and answers the pixel at (x, row from the top).
    uint32_t PaintedCG(bool stroke = false, int x = 8, int row = 8)
    {
        CGRect all = CGRectMake(0, 0, kSize, kSize);
        if (stroke) {
            CGContextSetLineWidth(context, 40);
            CGContextStrokeRect(context, all);
        } else {
            CGContextFillRect(context, all);
        }
        return CGPixel(x, row);
    }
    uint32_t CGPixel(int x, int row)
    {
        return static_cast<uint32_t*>(CGBitmapContextGetData(context))[row * kSize + x] & 0xFFFFFF;
    }
    static GraphicElement Graphic(uint8_t fillPattern, uint8_t fill, uint8_t back)
    {
        // The rest is zero, which includes fillFlags: the result is a plain pattern fill until a
        // test sets the fraction fields.
        GraphicElement g{};
        g.fillPattern = fillPattern;
        g.fillColor = fill;
        g.fillBackColor = back;
        return g;
    }

    test_support::WindowFixture window;   // the current document's window
    test_support::NotebookFixture document{window};
    test_support::PrefsFixture prefs;   // RGB drawing
    GWorldPtr world = nullptr;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice{};
    CGContextRef context = nullptr;
};

// ---- SetFillPat and SetPatAndColor -----------------------------------------------------------------------

TEST_F(PenFillsTest, NoFillAnswersZeroInEveryMode)
{
    // Pattern 1 means no fill whatever the colours, with Quartz on or off and with or without a
    // context.
    GraphicElement g = Graphic(1, kBlue, kRed);
    for (uint8_t quartz : {0, 1}) {
        SetQuartzAvailable(quartz);
        EXPECT_EQ(SetFillPat(&g, nullptr), 0);
        EXPECT_EQ(SetFillPat(&g, context), 0);
    }
    EXPECT_EQ(SetPatAndColor(1, kBlue, kRed, nullptr), 0);
    EXPECT_EQ(SetPatAndColor(-4, kBlue, kRed, nullptr), 1) << "a negative pattern is solid foreground";
    EXPECT_EQ(PaintedQD(), kRGBBlue);
}

TEST_F(PenFillsTest, QuickDrawFillPaintsThePatternInFillAndBackColours)
{
    // Pattern 11: rows 0, 2, 4, 6 set (fill colour), the others clear (back colour).
    GraphicElement g = Graphic(11, kBlue, kRed);
    ASSERT_EQ(SetFillPat(&g, nullptr), 1);
    PaintedQD();
    EXPECT_EQ(QDPixel(3, 0), kRGBBlue);
    EXPECT_EQ(QDPixel(3, 1), kRGBRed);
    EXPECT_EQ(QDPixel(3, 10), kRGBBlue);
    g.fillPattern = 2;   // solid background
    SetFillPat(&g, nullptr);
    EXPECT_EQ(PaintedQD(), kRGBRed);
}

TEST_F(PenFillsTest, QuartzFillIsSolidBackColourForPattern2AndFillColourOtherwise)
{
    SetQuartzAvailable(1);
    struct Case { uint8_t pattern; uint32_t want; const char* why; };
    for (Case c : {Case{2, kRGBRed, "pattern 2: the back colour"}, Case{3, kRGBBlue, "solid: the fill colour"},
                   Case{11, kRGBBlue, "a pattern is not drawn as one under Quartz"}}) {
        GraphicElement g = Graphic(c.pattern, kBlue, kRed);
        ASSERT_EQ(SetFillPat(&g, context), 1) << c.why;
        EXPECT_EQ(PaintedCG(false), c.want) << c.why;
        EXPECT_EQ(PaintedCG(true), c.want) << c.why << " (stroke)";
    }
}

TEST_F(PenFillsTest, ReplacedBlackFillsInTheReplacementUnderQuartz)
{
    SetQuartzAvailable(1);
    ReplaceBlackColor = kGreen;
    // Pattern 3 paints the fill colour, here kBlack, so green shows that the index in
    // ReplaceBlackColor was used instead.
    GraphicElement g = Graphic(3, kBlack, kRed);
    SetFillPat(&g, context);
    EXPECT_EQ(PaintedCG(false), kRGBGreen);
    EXPECT_EQ(PaintedCG(true), kRGBGreen);
    g.fillColor = kBlue;   // only black is replaced
    SetFillPat(&g, context);
    EXPECT_EQ(PaintedCG(false), kRGBBlue);
}

TEST_F(PenFillsTest, ShadedSymbolModeFillsWithTheShadedSymbolFill)
{
    ShadedSymbolRec = Graphic(3, kWhite, kBlue);
    ShadedSymbolRec.fillFlags = 1;
    ShadedSymbolRec.shadeLevels = 3;
    ShadedSymbolRec.shadeLevel = 3;   // the last step: the fill back colour
    ReplaceBlackColor = kShadedSymbolMode;
    SetQuartzAvailable(1);
    GraphicElement g = Graphic(3, kRed, kRed);
    ASSERT_EQ(SetFillPat(&g, context), 1);
    EXPECT_EQ(PaintedCG(false), kRGBBlue);
    EXPECT_EQ(PaintedCG(true), kRGBBlue);

    // QuickDraw: the element's pattern and colours, then the shaded fill over them.
    SetQuartzAvailable(0);
    ASSERT_EQ(SetFillPat(&g, nullptr), 1);
    EXPECT_EQ(PaintedQD(), kRGBBlue);

    // A shaded-symbol fill that is itself a plain pattern fill comes back through SetPatAndColor once.
    ShadedSymbolRec = Graphic(3, kGreen, kWhite);
    // Graphic left fillFlags at 0, so this shaded-symbol fill is a pattern fill; green shows that
    // its fill colour has taken the place of the element's red.
    ASSERT_EQ(SetFillPat(&g, nullptr), 1);
    EXPECT_EQ(PaintedQD(), kRGBGreen);
}

TEST_F(PenFillsTest, QuickDrawPatternInAContextIsATilingPatternOfBothColours)
{
    // Pattern 23: rows 0-3 left half set, rows 4-7 right half set.
    ASSERT_EQ(SetPatAndColor(23, kBlue, kRed, context), 1);
    CGContextFillRect(context, CGRectMake(0, 0, kSize, kSize));
    Pattern bits;
    GetMyPat(23, &bits);
    int mismatches = 0;
    for (int row = 0; row < kSize; ++row)
        for (int x = 0; x < kSize; ++x) {
            // Bit 7 of a pattern byte is the leftmost pixel. kSize is a multiple of 8, so tiles
            // counted from the bottom edge, where Quartz has its origin, also start at row 0 of
            // the bitmap.
            bool set = bits.pat[row % 8] & (0x80 >> (x % 8));
            mismatches += CGPixel(x, row) != (set ? kRGBBlue : kRGBRed);
        }
    EXPECT_EQ(mismatches, 0);

    // The stroke takes the pattern the same way; a number outside the table paints the back colour.
    SetForeColor(kGreen, 1.0f, 1.0f, context);
    // kBlue is passed as the back colour; the set bits take the green made current just before.
    // Pattern 11 sets its even rows, so row 0 is green and row 1 blue.
    SetCGPattern(context, kBlue, 11, kCGPatternTargetStroke);
    EXPECT_EQ(PaintedCG(true, 3, 0), kRGBGreen);
    EXPECT_EQ(PaintedCG(true, 3, 1), kRGBBlue);
    EXPECT_EQ(PaintedCG(false, 3, 1), kRGBRed) << "the fill keeps its own pattern";
    SetCGPattern(context, kBlue, 500, kCGPatternTargetFill);
    EXPECT_EQ(PaintedCG(false, 3, 0), kRGBBlue);
}

// ---- SetLinePat ---------------------------------------------------------------------------------------

TEST_F(PenFillsTest, HiliteLineIsBlackPatternOr)
{
    ElementRec e{};
    e.attr.graphic.linePattern = 1;   // the hilite ignores the element's line
    RGBForeColor(&RGBwhite);
    EXPECT_EQ(SetLinePat(&e, 1, nullptr), 1);
    PenState pen;
    GetPenState(&pen);
    EXPECT_EQ(pen.pnMode, patOr);
    EXPECT_EQ(PaintedQD(), kRGBBlack);
}

TEST_F(PenFillsTest, QuartzLineNeedsAPatternAndAWidthAndSwapsColoursForPattern2)
{
    SetQuartzAvailable(1);
    ElementRec e{};
    GraphicElement& g = e.attr.graphic;
    g.lineColor = kBlue;
    g.lineBackColor = kRed;
    g.penWidth = 256;
    // Each condition is broken alone: pattern 1 with a width, then pattern 3 without one. Either
    // is enough for the answer 0.
    g.linePattern = 1;
    EXPECT_EQ(SetLinePat(&e, 0, context), 0);
    g.linePattern = 3;
    g.penWidth = 0;
    EXPECT_EQ(SetLinePat(&e, 0, context), 0);
    g.penWidth = 256;
    ASSERT_EQ(SetLinePat(&e, 0, context), 1);
    // The line colour goes to the stroke and the line back colour to the fill; pattern 2 swaps the
    // two.
    EXPECT_EQ(PaintedCG(true), kRGBBlue);
    EXPECT_EQ(PaintedCG(false), kRGBRed);
    g.linePattern = 2;
    ASSERT_EQ(SetLinePat(&e, 0, context), 1);
    EXPECT_EQ(PaintedCG(true), kRGBRed) << "line pattern 2 strokes in the back colour";
    EXPECT_EQ(PaintedCG(false), kRGBBlue);

    // QuickDraw: the pattern decides; a zero width is the caller's business there.
    SetQuartzAvailable(0);
    g.linePattern = 1;
    EXPECT_EQ(SetLinePat(&e, 0, nullptr), 0);
    g.linePattern = 3;
    g.penWidth = 0;
    EXPECT_EQ(SetLinePat(&e, 0, nullptr), 1);
    EXPECT_EQ(PaintedQD(), kRGBBlue);
}

// ---- SetFractRGBFill ---------------------------------------------------------------------------------

TEST_F(PenFillsTest, FractionalFillInterpolatesOnDeepScreens)
{
    GraphicElement g = Graphic(3, kWhite, kBlue);
    g.fillFlags = 1;
    // Level 1 is the first colour and the last level the second, so the fraction is (level - 1) /
    // (levels - 1): here 1 / 2, which leaves about 0x7F of red and green.
    g.shadeLevels = 3;
    g.shadeLevel = 2;   // half way from white to blue
    PixelDepth = 32;
    ASSERT_EQ(SetFillPat(&g, nullptr), 1);
    uint32_t p = PaintedQD();
    EXPECT_NEAR(int(p >> 16), 0x7F, 1);
    EXPECT_NEAR(int(p >> 8 & 0xFF), 0x7F, 1);
    EXPECT_EQ(p & 0xFF, 0xFFu);
    SetFractRGBFill(&g, context);
    p = PaintedCG(false);
    EXPECT_NEAR(int(p >> 16), 0x80, 1);
    EXPECT_EQ(PaintedCG(true), p) << "stroke and fill both take the step's colour";

    // These are the ends of the range. With one level there is no step to divide by, and a level
    // outside 1 to shadeLevels is held at the nearer end colour.
    struct Case { uint8_t levels, level; uint32_t want; const char* why; };
    for (Case c : {Case{1, 1, kRGBWhite, "one level: the first colour"}, Case{3, 0, kRGBWhite, "level 0"},
                   Case{3, 3, kRGBBlue, "the last level: the second colour"},
                   Case{3, 9, kRGBBlue, "a level past the last is the last"}}) {
        g.shadeLevels = c.levels;
        g.shadeLevel = c.level;
        SetFractRGBFill(&g, context);
        EXPECT_EQ(PaintedCG(false), c.want) << c.why;
    }
}

TEST_F(PenFillsTest, FractionalFillOnFewColoursIsAGreyPattern)
{
    PixelDepth = 4;
    GraphicElement g = Graphic(3, kWhite, kBlue);
    g.fillFlags = 1;
    g.shadeLevels = 5;
    // With five levels, k = level - 1 runs from 0 to 4. Level 2 gives 33 + 8 = 41 and level 4
    // gives 33 + 24 = 57; the two ends take the solid patterns 2 and 3 instead of the formula's 33
    // and 65.
    struct Case { uint8_t level; int16_t pattern; };
    // 33 + trunc(32 k / 4): the grey levels between solid background and solid foreground.
    for (Case c : {Case{1, 2}, Case{2, 41}, Case{3, 49}, Case{4, 57}, Case{5, 3}}) {
        g.shadeLevel = c.level;
        SetFractRGBFill(&g, nullptr);
        Pattern want, pen;
        GetMyPat(c.pattern, &want);
        PenState state;
        GetPenState(&state);
        pen = state.pnPat;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(pen.pat), 8), std::string(reinterpret_cast<char*>(want.pat), 8))
            << "level " << int(c.level);
    }
    // Black on white in QuickDraw; with a context the stroke is the second colour, the fill the first.
    g.shadeLevel = 5;
    // Pattern 3 is solid, so QuickDraw paints black here although the element's colours are white
    // and blue.
    SetFractRGBFill(&g, nullptr);
    EXPECT_EQ(PaintedQD(), kRGBBlack);
    SetFractRGBFill(&g, context);
    EXPECT_EQ(PaintedCG(true), kRGBBlue);
    EXPECT_EQ(PaintedCG(false), kRGBWhite);
}

// ---- Pattern fills in PDF -------------------------------------------------------------------------------

size_t Append(void* info, const void* bytes, size_t count)
{
    // Data consumer callback: info is the std::string given to CGDataConsumerCreate, and answering
    // count reports that the whole block was taken.
    static_cast<std::string*>(info)->append(static_cast<const char*>(bytes), count);
    return count;
}

// A one-page PDF of 64 x 64 points with what draw paints.
template <typename Draw>
std::string MakePDF(Draw draw)
{
    std::string pdf;
    CGDataConsumerCallbacks callbacks = {Append, nullptr};
    CGDataConsumerRef consumer = CGDataConsumerCreate(&pdf, &callbacks);
    CGRect box = CGRectMake(0, 0, 64, 64);
    CGContextRef c = CGPDFContextCreate(consumer, &box);
    CGDataConsumerRelease(consumer);
    CGContextBeginPage(c, nullptr);
    draw(c, box);
    CGContextEndPage(c);
    // Releasing the context finishes the document and writes its last parts, so pdf is complete
    // only after this line.
    CGContextRelease(c);
    return pdf;
}

TEST_F(PenFillsTest, PatternFillReachesPDFAsATilingPattern)
{
    std::string pdf = MakePDF([](CGContextRef c, CGRect box) {
        ASSERT_EQ(SetPatAndColor(11, kBlue, kRed, c), 1);   // stripes: blue rows over red rows
        CGContextFillRect(c, box);
    });
    // Type 1 is PDF's tiling pattern. Finding it shows that the fill was written as a pattern and
    // not as separately painted rows.
    EXPECT_NE(pdf.find("/PatternType 1"), std::string::npos);

    GBytes* bytes = g_bytes_new(pdf.data(), pdf.size());
    GError* error = nullptr;
    PopplerDocument* doc = poppler_document_new_from_bytes(bytes, nullptr, &error);
    g_bytes_unref(bytes);
    ASSERT_NE(doc, nullptr) << (error ? error->message : "");
    PopplerPage* page = poppler_document_get_page(doc, 0);
    // Drawing 64 points on 64 pixels puts each pattern row on one pixel row, so no edge is blended
    // and other can be expected to stay 0.
    cairo_surface_t* s = poppler_test::RenderOnWhite(page, 64, 64);
    int blue = 0, red = 0, other = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint32_t p = poppler_test::PixelOf(s, x, y);
            (p == kRGBBlue ? blue : p == kRGBRed ? red : other) += 1;
        }
    cairo_surface_destroy(s);
    g_object_unref(page);
    g_object_unref(doc);
    EXPECT_EQ(blue, 64 * 32);   // half the rows of every cell
    EXPECT_EQ(red, 64 * 32);
    EXPECT_EQ(other, 0);
}

TEST_F(PenFillsTest, FractionalFillInCMYKModeReachesPDFAsCMYK)
{
    SetDrawingInCMYK(true);
    GraphicElement g = Graphic(3, kWhite, kBlue);
    g.fillFlags = 1;
    g.shadeLevels = 3;
    g.shadeLevel = 2;   // half way from no ink to cyan + magenta
    std::string pdf = MakePDF([&](CGContextRef c, CGRect box) {
        SetFractRGBFill(&g, c);
        CGContextFillRect(c, box);
        CGContextStrokeRect(c, box);
    });
    SetDrawingInCMYK(false);
    // In PDF k sets the fill colour and K the stroke colour. Half way from no ink to full cyan and
    // magenta is 0.5, 0.5, 0, 0.
    EXPECT_NE(pdf.find("0.5 0.5 0 0 k"), std::string::npos);
    EXPECT_NE(pdf.find("0.5 0.5 0 0 K"), std::string::npos);
}

// ---- Selection handles ---------------------------------------------------------------------------------

class HandleTest : public PenFillsTest {
protected:
    // The handles go into a larger, erased world, so that their edges can be searched for. The
    // base SetUp comes first, because it saves the port that was current before any of these
    // worlds was made.
    void SetUp() override
    {
        PenFillsTest::SetUp();
        Rect bounds = {0, 0, 40, 40};
        ASSERT_EQ(NewGWorld(&big, 32, &bounds, nullptr, nullptr, 0), noErr);
        SetGWorld(big, nullptr);
        EraseRect(&bounds);
    }
    void TearDown() override
    {
        // big is the current port here, so the port goes back to the base fixture's world before
        // big is disposed. The base TearDown then restores the starting port and disposes its own
        // world.
        SetGWorld(world, nullptr);
        DisposeGWorld(big);
        MakingPicture = 0;
        MakingImage = 0;
        CheckingHiliting = 0;
        PenFillsTest::TearDown();
    }
    // Handles are drawn in black and white, so the red byte alone tells light from dark; a blended
    // edge pixel counts as dark when below half.
    static bool Dark(int h, int v) { return (QDPixel(h, v) >> 16) < 0x80; }
    // The first dark pixel from the left along row v, or -1.
    static int LeftEdge(int v)
    {
        for (int h = 0; h < 40; ++h)
            if (Dark(h, v))
                return h;
        return -1;
    }
    GWorldPtr big = nullptr;
};

TEST_F(HandleTest, KindsDrawSquaresRoundHandlesAndGrownSquares)
{
    // The square's outline is stroked without antialiasing: a 1-unit line centred on the edge x = 16
    // (20 - 4) covers pixel 15. The round handle is antialiased; its darkest pixel on row 20 is at 16.
    struct Case { int16_t kind; int edge; bool cornerDark; const char* why; };
    // Growing moves the edge out from 16: by 2 to 14, whose line covers pixel 13, and by 1 to 15,
    // whose line covers pixel 14.
    for (Case c : {Case{1, 15, true, "8 x 8 square"}, Case{3, 16, false, "round"}, Case{6, 16, false, "round"},
                   Case{7, 13, true, "grown by 2"}, Case{8, 14, true, "grown by 1"},
                   Case{0, 15, true, "out of range: a square"}, Case{9, 15, true, "out of range: a square"}}) {
        Rect all = {0, 0, 40, 40};
        EraseRect(&all);
        DrawHandle(Point{20, 20}, c.kind);
        EXPECT_EQ(LeftEdge(20), c.edge) << c.why;
        // The handle is centred on 20, 20, so its top left corner has the same row and column as
        // its left edge. A square is dark there, a round handle is not.
        int corner = c.edge;
        EXPECT_EQ(Dark(corner, corner), c.cornerDark) << c.why;
        EXPECT_FALSE(Dark(20, 20)) << c.why << ": filled white";
    }
}

TEST_F(HandleTest, HiliteTestHandlesAreSolidAndPictureMakingDrawsNothing)
{
    CheckingHiliting = 1;
    DrawHandle(Point{20, 20}, 1);
    EXPECT_TRUE(Dark(20, 20));
    CheckingHiliting = 0;

    Rect all = {0, 0, 40, 40};
    for (int16_t* flag : {&MakingPicture, &MakingImage}) {
        EraseRect(&all);
        *flag = 1;
        DrawHandle(Point{20, 20}, 1);
        // Erasing is tried as well as drawing: with either flag up it must neither paint nor mark
        // the window for update.
        EraseHandle(Point{20, 20}, 1);
        *flag = 0;
        EXPECT_EQ(LeftEdge(20), -1);
    }
    EXPECT_FALSE(window.NeedsUpdate());
}

TEST_F(HandleTest, DrawsIntoTheWindowsQuartzRecordWhenOneIsOpen)
{
    // A context in the window's state sends the handle there instead of to the port. The field has
    // to be cleared again before TearDown releases the context.
    WStateHandle s = window.state;
    (**s).quartzContext = context;   // 16 x 16 bitmap; the world (the port) stays white
    (**s).quartzPort = world;
    CGContextSetRGBFillColor(context, 1, 1, 1, 1);
    CGContextFillRect(context, CGRectMake(0, 0, kSize, kSize));
    DrawHandle(Point{8, 8}, 1);
    EXPECT_EQ(LeftEdge(8), -1) << "nothing in the port";
    int edge = -1;
    for (int x = 0; x < kSize && edge < 0; ++x)
        if (CGPixel(x, 8) == kRGBBlack)
            edge = x;
    // The square's left side is at 8 - 4 = 4 and its 1-unit line covers pixel 3, just as 15 is
    // covered for an edge at 16.
    EXPECT_EQ(edge, 3) << "the left side, as in a port";
    EXPECT_EQ(CGPixel(8, 8), kRGBWhite);
    (**s).quartzContext = nullptr;
}

TEST_F(HandleTest, EraseInvalidatesTheSquareAroundTheHandle)
{
    // Point gives v first: row 30, column 50. The invalidated square reaches 12 to each side, so
    // rows run from 18 to 42 and columns from 38 to 62.
    EraseHandle(Point{30, 50}, 1);
    Rect r = window.UpdateBounds();
    EXPECT_EQ(r.top, 18);
    EXPECT_EQ(r.left, 38);
    EXPECT_EQ(r.bottom, 42);
    EXPECT_EQ(r.right, 62);
    EXPECT_EQ(LeftEdge(20), -1) << "nothing drawn outside a hilite test";
    CheckingHiliting = 1;
    EraseHandle(Point{20, 20}, 1);
    EXPECT_TRUE(Dark(20, 20)) << "a hilite test sees the handle";
}

}  // namespace
