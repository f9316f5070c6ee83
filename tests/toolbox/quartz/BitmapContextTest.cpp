// BitmapContextTest.cpp - the 2D context drawing into a bitmap, checked by pixels.
#include "QuartzTestSupport.h"
#include "toolbox/color/ColorSync.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using BitmapContext = BitmapFixture;

// Draws through the CG calls into small bitmaps and reads pixels back, mostly comparing them with
// a few expected colours within a tolerance. Most tests share the fixture's context c_ and its At,
// which counts from the bottom left as the drawing does. Colour, clip, transform and alpha stay
// set from one call to the next, so the order of calls inside a test matters. Two tests make
// contexts of their own: one checks which layouts are refused, the other compares two whole
// renderings byte for byte.
constexpr RGBA8 kClear = {0, 0, 0, 0};
constexpr RGBA8 kRed = {255, 0, 0, 255};
constexpr RGBA8 kBlue = {0, 0, 255, 255};

TEST(BitmapContextCreate, RefusesLayoutsItCannotDraw)
{
    CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB(), cmyk = CGColorSpaceCreateDeviceCMYK();
    // A row length of 0 leaves the choice to the library, so it is not what is refused here. Each
    // call has its own unsupported argument: CMYK, 16 bits a component, a row of 20 bytes where 10
    // pixels need 40, and a width of 0.
    EXPECT_EQ(CGBitmapContextCreate(nullptr, 10, 10, 8, 0, cmyk, kCGImageAlphaNone), nullptr);
    EXPECT_EQ(CGBitmapContextCreate(nullptr, 10, 10, 16, 0, rgb, kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host), nullptr);
    EXPECT_EQ(CGBitmapContextCreate(nullptr, 10, 10, 8, 20, rgb, kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host), nullptr)
        << "rows shorter than width x 4";
    EXPECT_EQ(CGBitmapContextCreate(nullptr, 0, 10, 8, 0, rgb, kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host), nullptr);
    // Ten rows of 40 bytes, filled with a value that is neither 0 nor 255, so a byte the fill
    // never reached cannot pass for blue.
    std::vector<uint8_t> pixels(10 * 40, 0xAB);
    CGContextRef c = CGBitmapContextCreate(pixels.data(), 10, 10, 8, 40, rgb, kCGImageAlphaNoneSkipFirst | kCGBitmapByteOrder32Host);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(CGBitmapContextGetData(c), pixels.data()) << "the caller's pixels are drawn in place";
    CGContextSetRGBFillColor(c, 0, 0, 1, 1);
    CGContextFillRect(c, CGRectMake(0, 0, 10, 10));
    // The test reads its own buffer and not through the context, so any drawing still pending has
    // to be written out first.
    CGContextFlush(c);
    EXPECT_EQ(pixels[0], 0xFF);   // blue, little-endian B G R x
    EXPECT_EQ(pixels[2], 0x00);
    // The context draws into the vector's memory, so it is released while the vector is still
    // alive.
    CGContextRelease(c);
    CGColorSpaceRelease(rgb);
    CGColorSpaceRelease(cmyk);
}

TEST_F(BitmapContext, QuartzSpaceHasItsOriginAtTheBottomLeft)
{
    CGContextSetRGBFillColor(c_, 1, 0, 0, 1);
    CGContextFillRect(c_, CGRectMake(0, 0, 50, 10));
    // The three points are inside the band, in the same column near the top, and in the same row
    // past its right end. With the vertical axis turned over, the first two would change places.
    EXPECT_TRUE(Near(At(5, 5), kRed)) << At(5, 5);
    EXPECT_TRUE(Near(At(5, 95), kClear));
    EXPECT_TRUE(Near(At(60, 5), kClear));
}

TEST_F(BitmapContext, FillRulesDifferOnTheInnerSquare)
{
    CGContextSetRGBFillColor(c_, 0, 0, 1, 1);
    for (bool evenOdd : {false, true}) {
        // The first round leaves the middle blue, and the second expects it clear, so the bitmap
        // is emptied each time.
        CGContextClearRect(c_, CGRectMake(0, 0, 100, 100));
        CGContextAddRect(c_, CGRectMake(10, 10, 80, 80));
        CGContextAddRect(c_, CGRectMake(30, 30, 40, 40));   // same direction: non-zero keeps it filled
        // Both rectangles run the same way round, so the winding number at (50, 50) is 2: not
        // zero, hence filled by one rule, but even, hence a hole by the other. At (20, 20) it is
        // 1, and both rules fill it.
        evenOdd ? CGContextEOFillPath(c_) : CGContextFillPath(c_);
        EXPECT_TRUE(Near(At(20, 20), kBlue));
        EXPECT_TRUE(Near(At(50, 50), evenOdd ? kClear : kBlue)) << (evenOdd ? "even-odd" : "non-zero");
        EXPECT_TRUE(CGContextIsPathEmpty(c_)) << "painting consumes the path";
    }
}

TEST_F(BitmapContext, StrokesFollowWidthDashAndTransform)
{
    CGContextSetRGBStrokeColor(c_, 1, 0, 0, 1);
    CGContextSetLineWidth(c_, 4);
    const CGFloat dash[] = {10, 10};
    // Ten on, ten off, from x = 0: ink from 0 to 10 and from 20 to 30, with a gap between, which
    // is what the samples at 5, 15 and 25 look for.
    CGContextSetLineDash(c_, 0, dash, 2);
    CGContextMoveToPoint(c_, 0, 50);
    CGContextAddLineToPoint(c_, 100, 50);
    CGContextStrokePath(c_);
    EXPECT_TRUE(Near(At(5, 50), kRed));
    EXPECT_TRUE(Near(At(15, 50), kClear)) << "a gap of the dash";
    EXPECT_TRUE(Near(At(25, 51), kRed));
    EXPECT_TRUE(Near(At(5, 53), kClear)) << "4 wide: 48 to 52";

    // Width is in user space: scaled by 3 a 2-unit line covers 6 pixels.
    CGContextSetLineDash(c_, 0, nullptr, 0);
    CGContextSaveGState(c_);
    // The line at y = 10 lands at 30, and its half width of 1 becomes 3, so ink runs from 27 to
    // 33. Pixels 27 and 32 are inside and 34 is outside. Were the width left unscaled, ink would
    // stop at 29 and 31.
    CGContextScaleCTM(c_, 3, 3);
    CGContextSetLineWidth(c_, 2);
    CGContextMoveToPoint(c_, 0, 10);
    CGContextAddLineToPoint(c_, 30, 10);
    CGContextStrokePath(c_);
    CGContextRestoreGState(c_);
    EXPECT_TRUE(Near(At(50, 32), kRed));
    EXPECT_TRUE(Near(At(50, 27), kRed));
    EXPECT_TRUE(Near(At(50, 34), kClear));
}

TEST_F(BitmapContext, ClipAndUnmatchedRestore)
{
    CGContextSaveGState(c_);
    CGContextClipToRect(c_, CGRectMake(0, 0, 50, 100));
    CGContextSetRGBFillColor(c_, 1, 0, 0, 1);
    CGContextFillRect(c_, CGRectMake(0, 0, 100, 100));
    // Read while the clip is in force: the fill asked for 100 across, but the box is 50 wide.
    CGRect clip = CGContextGetClipBoundingBox(c_);
    EXPECT_EQ(clip.size.width, 50);
    CGContextRestoreGState(c_);
    CGContextRestoreGState(c_);   // unmatched: nothing happens
    EXPECT_TRUE(Near(At(25, 50), kRed));
    EXPECT_TRUE(Near(At(75, 50), kClear));
    CGContextSetRGBFillColor(c_, 0, 0, 1, 1);
    CGContextFillRect(c_, CGRectMake(60, 0, 40, 100));   // the clip was restored away
    EXPECT_TRUE(Near(At(75, 50), kBlue));
}

// Cairo refuses a transform that flattens everything, and from then on draws nothing more with the context.
// What is drawn into it afterwards must leave nothing behind (the sanitizer build's leak checker holds it to
// that): Cairo answers the source of a context in that state with a new pattern nothing releases.
TEST_F(BitmapContext, DrawingIntoAContextCairoRefusedLeavesNothingBehind)
{
    CGContextSetRGBFillColor(c_, 1, 0, 0, 1);
    CGContextFillRect(c_, CGRectMake(0, 0, 50, 100));
    // The state is saved before the zero scale so that the restore has a usable transform to go
    // back to.
    CGContextSaveGState(c_);
    CGContextScaleCTM(c_, 0, 0);
    CGContextStrokeRect(c_, CGRectMake(10, 10, 20, 20));
    CGContextRestoreGState(c_);
    for (int i = 0; i < 3; ++i) {
        CGContextFlush(c_);   // puts back the state the paths left set; the next path takes it again
        // Aimed at the right half, so the sample at (25, 50) tells about the red painted before
        // the zero scale and not about these fills.
        CGContextFillRect(c_, CGRectMake(50, 0, 50, 100));
    }
    EXPECT_TRUE(Near(At(25, 50), kRed));   // what was drawn before stays
}

// Saves with paths between them about a layer with clips inside: each clip ends with its restore or with the
// layer, and nothing after them is clipped.
TEST_F(BitmapContext, ClipsInsideSavesAndLayersEndWithTheirRestores)
{
    const RGBA8 kGreen = {0, 255, 0, 255};
    CGContextSaveGState(c_);
    // Green is set inside the first save. The inner saves copy it, so it is what the fill colour
    // returns to once the red has been restored away.
    CGContextSetRGBFillColor(c_, 0, 1, 0, 1);
    CGContextFillRect(c_, CGRectMake(0, 90, 10, 10));
    CGContextSaveGState(c_);
    CGContextFillRect(c_, CGRectMake(90, 90, 10, 10));
    CGContextBeginTransparencyLayer(c_, nullptr);
    CGContextSaveGState(c_);
    CGContextClipToRect(c_, CGRectMake(0, 0, 100, 50));
    CGContextSetRGBFillColor(c_, 1, 0, 0, 1);
    CGContextFillRect(c_, CGRectMake(0, 0, 100, 100));   // red below the middle
    // Ends both the lower-half clip and the red, though the layer itself stays open.
    CGContextRestoreGState(c_);
    // Set with no save around it, so no restore inside the layer takes it off. Ending the layer
    // has to do so.
    CGContextClipToRect(c_, CGRectMake(0, 0, 50, 100));   // the layer's own, to its end
    CGContextFillRect(c_, CGRectMake(0, 60, 100, 20));    // green again: the band's left half
    CGContextEndTransparencyLayer(c_);
    // These two restores match the two saves made before the layer. They must find the states of
    // those saves and nothing left over from inside the layer.
    CGContextRestoreGState(c_);
    CGContextRestoreGState(c_);
    CGContextSetRGBFillColor(c_, 0, 0, 1, 1);
    // Starts at x = 60, outside the layer's left-half clip, so blue shows here only if that clip
    // has ended.
    CGContextFillRect(c_, CGRectMake(60, 0, 40, 30));   // no clip left
    // The points tell the clips apart. (25, 55) lies between the red, clipped at 50, and the green
    // band, which starts at 60. (75, 70) is in the band but outside the layer's left half. (75,
    // 40) is red above the blue, which stops at 30. The two near the top were painted before the
    // layer began.
    const struct {
        int x, y;
        RGBA8 want;
    } pixels[] = {{25, 25, kRed}, {75, 40, kRed}, {75, 15, kBlue}, {25, 70, kGreen}, {75, 70, kClear},
                  {25, 55, kClear}, {5, 95, kGreen}, {95, 95, kGreen}};
    for (const auto& p : pixels)
        EXPECT_TRUE(Near(At(p.x, p.y), p.want)) << p.x << ", " << p.y << ": " << At(p.x, p.y);
    EXPECT_EQ(CGContextGetClipBoundingBox(c_).size.width, 100);
}

TEST_F(BitmapContext, TransformsMapPathsAndBoundingBoxesBack)
{
    CGContextTranslateCTM(c_, 50, 50);
    // A quarter turn about (50, 50) takes a user point (x, y) to (50 - y, 50 + x), so the
    // rectangle's far corner (20, 10) lands at (40, 70).
    CGContextRotateCTM(c_, M_PI / 2);
    CGContextAddRect(c_, CGRectMake(0, 0, 20, 10));   // rotated: x from 40 to 50, y from 50 to 70
    // The box comes back in user space: 20 by 10 as the rectangle was given, not 10 by 20 as it
    // lies in the bitmap. The small tolerance allows for the rounding of the sine and cosine.
    CGRect box = CGContextGetPathBoundingBox(c_);
    EXPECT_NEAR(box.size.width, 20, 1e-9);
    EXPECT_NEAR(box.size.height, 10, 1e-9);
    CGContextSetRGBFillColor(c_, 1, 0, 0, 1);
    CGContextFillPath(c_);
    EXPECT_TRUE(Near(At(45, 60), kRed));
    EXPECT_TRUE(Near(At(55, 60), kClear));
}

TEST_F(BitmapContext, AlphaAndAntialiasing)
{
    CGContextSetAlpha(c_, 0.5);
    CGContextSetRGBFillColor(c_, 1, 0, 0, 1);
    CGContextFillRect(c_, CGRectMake(0, 0, 10, 10));
    // Half of 255 is 127.5, so the tolerance leaves the rounding open.
    EXPECT_NEAR(At(5, 5).a, 128, 2);
    // Full alpha again, so that a value between 0 and 255 below can come only from partial
    // coverage.
    CGContextSetAlpha(c_, 1);
    CGContextSetShouldAntialias(c_, false);
    CGContextFillRect(c_, CGRectMake(20.5, 20.5, 10, 10));   // half-pixel edges snap: no partial coverage
    // The left edge at 20.5 runs through the middle of this pixel, so antialiasing would give
    // about 128. Either end value is accepted, because which way the edge snaps is not what is
    // tested.
    int a = At(20, 25).a;
    EXPECT_TRUE(a == 0 || a == 255) << a;
}

TEST_F(BitmapContext, DeviceCMYKAndSpotColoursShowInRGB)
{
    CGContextSetCMYKFillColor(c_, 1, 0, 0, 0, 1);   // cyan ink
    CGContextFillRect(c_, CGRectMake(0, 0, 50, 50));
    // Bounds instead of an exact colour, since CMYK has no single conversion to RGB: cyan has to
    // come out low in red and high in blue.
    RGBA8 p = At(10, 10);
    EXPECT_LT(p.r, 80);
    EXPECT_GT(p.b, 150);

    CGColorSpaceRef cmyk = CGColorSpaceCreateDeviceCMYK();
    // Turns the one spot component t into CMYK (0, t, t, 0). Full tint is thus full magenta and
    // yellow, which shows as red.
    CGFunctionCallbacks cb = {0, [](void*, const CGFloat* in, CGFloat* out) {
                                  out[0] = 0; out[1] = in[0]; out[2] = in[0]; out[3] = 0;   // a red spot
                              }, nullptr};
    // One pair of limits for the single input, and four pairs for the four CMYK outputs.
    const CGFloat domain[] = {0, 1}, range[] = {0, 1, 0, 1, 0, 1, 0, 1};
    CGFunctionRef tint = CGFunctionCreate(nullptr, 1, domain, 4, range, &cb);
    const char* name = "Warm Red";
    CGColorSpaceRef spot = CGColorSpaceCreateDeviceN(&name, 1, cmyk, tint);
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(CGColorSpaceGetModel(spot), kCGColorSpaceModelDeviceN);
    CGContextSetFillColorSpace(c_, spot);
    // Full tint, followed by full alpha: the components of a DeviceN colour come first and alpha
    // last.
    const CGFloat full[] = {1, 1};
    CGContextSetFillColor(c_, full);
    CGContextFillRect(c_, CGRectMake(50, 50, 50, 50));
    p = At(75, 75);
    EXPECT_GT(p.r, 180);
    EXPECT_LT(p.g, 90);
    CGColorSpaceRelease(spot);
    CGFunctionRelease(tint);
    CGColorSpaceRelease(cmyk);
}

TEST_F(BitmapContext, ProfiledColoursPaintedInTurnEachShowTheirOwn)
{
    // One profiled space, colours painted in turn, again and after more others than a space keeps: each
    // shows as itself, however many were converted before it.
    CMProfileRef srgb = nullptr;
    ASSERT_EQ(CMGetDefaultProfileBySpace(cmSRGBData, &srgb), noErr);
    CGColorSpaceRef icc = CGColorSpaceCreateWithPlatformColorSpace(srgb);
    // The profile reference is given up before anything is painted, so all the conversions below
    // have to work from the colour space alone.
    CMCloseProfile(srgb);
    ASSERT_NE(icc, nullptr);
    CGContextSetFillColorSpace(c_, icc);
    const RGBA8 kGreen = {0, 255, 0, 255}, kWhite = {255, 255, 255, 255}, kBlack = {0, 0, 0, 255};
    const RGBA8 kYellow = {255, 255, 0, 255};
    // The order of the turns is the test. Blue comes twice running, red returns at turn 3 after
    // blue and at turn 8 after green, white, black and yellow, and green returns at turn 9 after
    // four others. A remembered conversion handed to the wrong colour would show in its cell.
    const struct {
        CGFloat colour[4];
        RGBA8 shown;
    } turns[] = {
        {{1, 0, 0, 1}, kRed}, {{0, 0, 1, 1}, kBlue}, {{0, 0, 1, 1}, kBlue}, {{1, 0, 0, 1}, kRed},
        {{0, 1, 0, 1}, kGreen}, {{1, 1, 1, 1}, kWhite}, {{0, 0, 0, 1}, kBlack}, {{1, 1, 0, 1}, kYellow},
        {{1, 0, 0, 1}, kRed}, {{0, 1, 0, 1}, kGreen},
    };
    // Ten cells of 10 fill the bitmap's width of 100. Each is sampled 5 in from its left edge, so
    // turn 3 is read at x = 35.
    constexpr int kCell = 10;
    for (int i = 0; i < 10; ++i) {
        CGContextSetFillColor(c_, turns[i].colour);
        CGContextFillRect(c_, CGRectMake(kCell * i, 0, kCell, kCell));
    }
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(Near(At(kCell * i + 5, 5), turns[i].shown)) << i << ": " << At(kCell * i + 5, 5);
    CGColorSpaceRelease(icc);
}

// Colour function for the shading, given the position along the axis from 0 to 1. Halfway it
// answers (0.5, 0, 0.5, 1), hence the red of about 128 expected at the middle. It keeps no state,
// so the callbacks carry no info pointer.
struct Ramp {
    static void Evaluate(void*, const CGFloat* in, CGFloat* out)
    {
        out[0] = 1 - in[0]; out[1] = 0; out[2] = in[0]; out[3] = 1;   // red to blue, opaque
    }
};

TEST_F(BitmapContext, AxialShadingHonoursItsExtendFlags)
{
    CGFunctionCallbacks cb = {0, Ramp::Evaluate, nullptr};
    const CGFloat domain[] = {0, 1};
    // No output range is given: for inputs from 0 to 1 the ramp's outputs already stay within 0 to
    // 1.
    CGFunctionRef f = CGFunctionCreate(nullptr, 1, domain, 4, nullptr, &cb);
    for (bool extend : {false, true}) {
        CGContextClearRect(c_, CGRectMake(0, 0, 100, 100));
        // The axis runs from x = 20 to x = 80, and both flags are set alike. Pixel 21 has its
        // centre 1.5 / 60 = 0.025 along it, so its red is about 249 and not 255, which is why the
        // samples near the ends get the wider tolerance. Past the ends the colour is constant or
        // absent, and 3 is enough.
        CGShadingRef sh = CGShadingCreateAxial(space_, CGPointMake(20, 0), CGPointMake(80, 0), f, extend, extend);
        CGContextDrawShading(c_, sh);
        CGShadingRelease(sh);
        EXPECT_TRUE(Near(At(21, 50), kRed, 12)) << At(21, 50);
        EXPECT_TRUE(Near(At(79, 50), kBlue, 12)) << At(79, 50);
        RGBA8 mid = At(50, 50);
        EXPECT_NEAR(mid.r, 128, 12);
        EXPECT_TRUE(Near(At(5, 50), extend ? kRed : kClear, 3)) << At(5, 50);
        EXPECT_TRUE(Near(At(95, 50), extend ? kBlue : kClear, 3));
    }
    CGFunctionRelease(f);
}

TEST_F(BitmapContext, ShadowFallsAtItsOffsetUnderTheShape)
{
    CGContextSetShadowWithColor(c_, CGSizeMake(10, -10), 0, nullptr);
    CGColorRef black = CGColorCreate(space_, std::vector<CGFloat>{0, 0, 0, 1}.data());
    // Replaces the shadow parameters set by the first call. The vertical axis points up, so (10,
    // -10) moves the shadow right and down: the shape covers 30 to 70 both ways, its shadow 40 to
    // 80 across and 20 to 60 up. (75, 25) is therefore 5 inside the shadow and clear of the shape,
    // beyond the reach of a blur of 2. With the offset reversed, (25, 75) would be covered.
    CGContextSetShadowWithColor(c_, CGSizeMake(10, -10), 2, black);
    CGContextSetRGBFillColor(c_, 1, 0, 0, 1);
    CGContextFillRect(c_, CGRectMake(30, 30, 40, 40));
    EXPECT_TRUE(Near(At(50, 50), kRed)) << "the shape is drawn over its shadow";
    RGBA8 shadow = At(75, 25);   // right of and below the shape, inside its shadow
    EXPECT_GT(shadow.a, 200);
    EXPECT_LT(shadow.r, 30);
    EXPECT_TRUE(Near(At(25, 75), kClear)) << "nothing on the far side";
    CGColorRelease(black);
}

TEST_F(BitmapContext, TransparencyLayerCompositesOnce)
{
    // Set before the layer begins, so it applies to the finished layer and not to each fill. Two
    // separate half-transparent fills would give the overlap 0.5 + 0.5 * 0.5 = 0.75, an alpha of
    // about 191 instead of 128.
    CGContextSetAlpha(c_, 0.5);
    CGContextBeginTransparencyLayer(c_, nullptr);
    CGContextSetRGBFillColor(c_, 1, 0, 0, 1);
    CGContextFillRect(c_, CGRectMake(0, 0, 60, 60));
    CGContextFillRect(c_, CGRectMake(40, 40, 60, 60));   // overlaps the first inside the layer
    CGContextEndTransparencyLayer(c_);
    EXPECT_NEAR(At(50, 50).a, 128, 2) << "the overlap is not darker: the layer is one group";
    EXPECT_NEAR(At(10, 10).a, 128, 2);
}

TEST_F(BitmapContext, ImagesAreDrawnUprightIntoTheirRect)
{
    // 2 x 2 pixels, first row red then blue, second row blue then red (ARGB, big-endian bytes).
    const uint8_t px[] = {255, 255, 0, 0, 255, 0, 0, 255,
                          255, 0, 0, 255, 255, 255, 0, 0};
    // No release callback is given, and px is a local array, so it has to outlive the image and
    // the provider. Both are released before the test ends.
    CGDataProviderRef provider = CGDataProviderCreateWithData(nullptr, px, sizeof px, nullptr);
    CGImageRef image = CGImageCreate(2, 2, 8, 32, 8, space_, kCGImageAlphaNoneSkipFirst, provider, nullptr, false,
                                     kCGRenderingIntentDefault);
    ASSERT_NE(image, nullptr);
    // Three rows of 8 bytes need 24, and the provider holds 16.
    EXPECT_EQ(CGImageCreate(2, 3, 8, 32, 8, space_, kCGImageAlphaNoneSkipFirst, provider, nullptr, false,
                            kCGRenderingIntentDefault), nullptr) << "provider shorter than the rows";
    // Each source pixel covers 50 by 50, and the samples are taken at the centres, away from any
    // blending where two pixels meet.
    CGContextDrawImage(c_, CGRectMake(0, 0, 100, 100), image);
    EXPECT_TRUE(Near(At(25, 75), kRed)) << "first row at the top";
    EXPECT_TRUE(Near(At(75, 75), kBlue));
    EXPECT_TRUE(Near(At(25, 25), kBlue));
    CGImageRelease(image);
    CGDataProviderRelease(provider);
}

// Paints one cell of the pattern: the lower left and upper right quarters of an 8 by 8 square. The
// other two quarters are left alone and stay clear. The pattern is a coloured one, so the colour
// is set here and not by the caller.
void DrawChecker(void*, CGContextRef c)
{
    CGContextSetRGBFillColor(c, 0, 0, 1, 1);
    CGContextFillRect(c, CGRectMake(0, 0, 4, 4));
    CGContextFillRect(c, CGRectMake(4, 4, 4, 4));
}

TEST_F(BitmapContext, ColouredPatternsTileEightByEight)
{
    CGPatternCallbacks cb = {0, DrawChecker, nullptr};
    // The steps equal the cell's size, so the cells meet with neither gap nor overlap.
    CGPatternRef pattern = CGPatternCreate(nullptr, CGRectMake(0, 0, 8, 8), CGAffineTransformIdentity, 8, 8,
                                           kCGPatternTilingConstantSpacing, true, &cb);
    // No base colour space, because a coloured pattern brings its own colours. For the same reason
    // the only component passed with it is alpha.
    CGColorSpaceRef ps = CGColorSpaceCreatePattern(nullptr);
    CGContextSetFillColorSpace(c_, ps);
    const CGFloat alpha = 1;
    CGContextSetFillPattern(c_, pattern, &alpha);
    CGContextFillRect(c_, CGRectMake(0, 0, 100, 100));
    EXPECT_TRUE(Near(At(1, 1), kBlue));
    EXPECT_TRUE(Near(At(5, 1), kClear));
    // 85 is 5 into the cell starting at 80, both across and up, which is the painted upper right
    // quarter. (81, 85) is 1 across and 5 up, an unpainted one.
    EXPECT_TRUE(Near(At(85, 85), kBlue)) << "cell (10, 10) at 80, 80";
    EXPECT_TRUE(Near(At(81, 85), kClear));
    CGColorSpaceRelease(ps);
    CGPatternRelease(pattern);
}

TEST_F(BitmapContext, TextIsDrawnOnItsBaselineAndAdvances)
{
    CGContextSelectFont(c_, "DejaVu Sans", 24, kCGEncodingMacRoman);
    CGContextSetRGBFillColor(c_, 0, 0, 0, 1);
    CGContextShowTextAtPoint(c_, 5, 40, "HH", 2);
    // Started at x = 5, so the two letters together must have advanced by more than 25.
    EXPECT_GT(CGContextGetTextPosition(c_).x, 30);
    int inked = 0, below = 0;
    // The baseline is at y = 40 and an H has no descender, so nothing may count below it. Only
    // pixels more than half covered are counted, which keeps a faint antialiased edge at the
    // baseline from counting as ink.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (At(x, y).a > 128)
                (y < 40 ? below : inked) += 1;
    EXPECT_GT(inked, 50) << "capitals stand above the baseline";
    EXPECT_EQ(below, 0);
    // Nothing is checked after this: the call just has to return.
    CGContextShowText(c_, "\xFF\xFE", 2);   // not UTF-8: ignored
}

// Paths drawn in a row leave the state they set on the drawing surface for the next path. Whatever comes
// after them (an image, a clip, a cleared box, text, a saved state, a layer) must draw as it does with no
// path before it: the right half, where only those are drawn, is the same pixel for pixel either way.
TEST(BitmapContextPaths, WhatFollowsPathsDrawsAsWithoutThem)
{
    CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
    const uint8_t px[] = {255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0};
    CGDataProviderRef provider = CGDataProviderCreateWithData(nullptr, px, sizeof px, nullptr);
    CGImageRef image = CGImageCreate(2, 2, 8, 32, 8, rgb, kCGImageAlphaNoneSkipFirst, provider, nullptr, false,
                                     kCGRenderingIntentDefault);
    ASSERT_NE(image, nullptr);
    // In the left half: paths that set every state a path's painting sets, unlike the defaults.
    auto paths = [](CGContextRef c) {
        // The save keeps the dash, caps, joins and scale to the first group of paths. The strokes
        // after the restore run with a solid line and no scale.
        CGContextSaveGState(c);
        CGContextSetRGBFillColor(c, 0.2, 0.7, 0.1, 0.6);
        CGContextSetRGBStrokeColor(c, 0.9, 0.1, 0.4, 1);
        CGContextAddRect(c, CGRectMake(3.3, 3.3, 30.4, 30.4));
        CGContextAddRect(c, CGRectMake(10.5, 10.5, 10, 10));
        CGContextEOFillPath(c);
        const CGFloat dash[] = {3, 2};
        CGContextSetLineDash(c, 0.5, dash, 2);
        CGContextSetLineWidth(c, 5.5);
        CGContextSetLineCap(c, kCGLineCapRound);
        CGContextSetLineJoin(c, kCGLineJoinBevel);
        CGContextScaleCTM(c, 1.5, 0.75);
        // All the paths must stay left of x = 50, stroke widths included, or the right half would
        // differ for a reason that is not under test. Scaled by 1.5, this rectangle ends at 36.3,
        // and half the stroke adds 5.5 * 1.5 / 2, about 4.1, so it reaches about 40.4.
        CGContextStrokeRect(c, CGRectMake(4.2, 60.1, 20, 30));
        CGContextRestoreGState(c);
        CGContextSetRGBStrokeColor(c, 0.1, 0.1, 0.9, 1);
        CGContextSetLineWidth(c, 3.25);
        CGContextStrokeEllipseInRect(c, CGRectMake(8.5, 70.5, 25, 20));
        CGContextSetLineWidth(c, 0);   // the thinnest line: drawn in device space
        CGContextStrokeRect(c, CGRectMake(2.5, 50.5, 40, 10));
    };
    using Step = void (*)(CGContextRef, CGImageRef);
    // The steps capture nothing, so they convert to plain function pointers, and the image is
    // passed in. Each one draws right of x = 50, mostly at fractional positions so that its edges
    // depend on how the surface antialiases.
    const Step steps[] = {
        [](CGContextRef c, CGImageRef im) {
            CGContextDrawImage(c, CGRectMake(55.3, 5.7, 30.4, 20.2), im);
            CGContextSetRGBFillColor(c, 0, 0, 0, 1);
            CGContextFillRect(c, CGRectMake(52, 44, 46, 12));   // for the clear, two steps on
        },
        [](CGContextRef c, CGImageRef) {   // in a state saved before the paths, restored after
            // The fill below covers the whole right half, so the clip alone gives the orange box
            // its shape and its edges.
            CGContextClipToRect(c, CGRectMake(55.25, 30.5, 30.5, 10.25));
            CGContextSetRGBFillColor(c, 1, 0.5, 0, 1);
            CGContextFillRect(c, CGRectMake(50, 0, 50, 100));
        },
        [](CGContextRef c, CGImageRef) { CGContextClearRect(c, CGRectMake(55.6, 46.3, 20.2, 7.7)); },
        [](CGContextRef c, CGImageRef) {
            CGContextSelectFont(c, "DejaVu Sans", 15.5, kCGEncodingMacRoman);
            CGContextSetRGBFillColor(c, 0.3, 0, 0.6, 1);
            CGContextShowTextAtPoint(c, 55.35, 60.6, "Ox8", 3);
        },
        [](CGContextRef c, CGImageRef) {
            CGContextSetAlpha(c, 0.5);
            CGContextBeginTransparencyLayer(c, nullptr);
            CGContextSetRGBFillColor(c, 0, 0.4, 1, 1);
            CGContextFillEllipseInRect(c, CGRectMake(60.5, 78.25, 25.5, 15.5));
            CGContextEndTransparencyLayer(c);
            // Put back to 1, because alpha would otherwise carry over to the image drawn after the
            // last step.
            CGContextSetAlpha(c, 1);
        },
    };
    // Renders the same steps in a fresh context each time, with or without the paths before each
    // one, and returns a copy of the right half.
    auto draw = [&](bool withPaths) {
        CGContextRef c = CGBitmapContextCreate(nullptr, 100, 100, 8, 0, rgb,
                                               kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
        CGContextSetShouldAntialias(c, false);   // paths paint aliased; the others take no notice
        for (size_t i = 0; i < std::size(steps); ++i) {
            // Step 1 sets a clip, which without this save would confine all the later steps. The
            // save comes before the paths and the restore after the step, so the restore also has
            // to cope with whatever the paths left set.
            const bool saved = i == 1;
            if (saved)
                CGContextSaveGState(c);
            if (withPaths)
                paths(c);
            steps[i](c, image);
            if (saved)
                CGContextRestoreGState(c);
        }
        CGContextDrawImage(c, CGRectMake(88.6, 30.3, 9.4, 25.2), image);   // straight after a layer's end
        auto* data = static_cast<const uint8_t*>(CGBitmapContextGetData(c));
        // The row length was left to the library when the context was made, so it is asked for and
        // not taken to be 400.
        const size_t stride = CGBitmapContextGetBytesPerRow(c);
        std::vector<uint8_t> right;
        // Takes bytes 200 to 399 of each row, which are pixels 50 to 99 at 4 bytes each, so any
        // padding at a row's end is left out. That makes 20000 bytes in all.
        for (size_t row = 0; row < 100; ++row)
            right.insert(right.end(), data + row * stride + 50 * 4, data + row * stride + 100 * 4);
        // The context was given no buffer and so owns its pixels. They are copied out before this
        // release.
        CGContextRelease(c);
        return right;
    };
    const std::vector<uint8_t> alone = draw(false), afterPaths = draw(true);
    // Compared exactly and not with a tolerance, so a difference of one level in a single edge
    // pixel counts.
    EXPECT_TRUE(afterPaths == alone);
    EXPECT_TRUE(std::any_of(alone.begin(), alone.end(), [](uint8_t v) { return v != 0 && v != 255; }))
        << "the right half has antialiased edges to tell the two apart";
    CGImageRelease(image);
    CGDataProviderRelease(provider);
    CGColorSpaceRelease(rgb);
}

}  // namespace
