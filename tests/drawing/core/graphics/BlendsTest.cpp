/*
 * Draws blend fills into a 32-bit offscreen world and reads the pixels back, and checks the
 * geometry, angle and colour helpers on bare records without drawing. The drawing tests share a
 * fixture that makes the world the current port and supplies a two-colour document; they fill a
 * rectangle through GradClip or GradDraw, then measure runs of equal colour, compare whole pixel
 * dumps or probe single pixels. Rect values run top, left, bottom, right, while GetCPixel takes
 * the horizontal coordinate first. IAmPrinting is a global that changes the number of bands, so a
 * test that sets it must clear it again.
 */
#include "drawing/core/graphics/Blends.h"

#include "drawing/core/LargeCoords.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/drawing/core/graphics/BlendTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using drawing_test::Blend;

struct ColorRun {
    RGBColor color;
    int length;
};

class BlendsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Rect bounds = {0, 0, 140, 140};
        ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
        // The old port is saved before the switch, because TearDown has to make it current again
        // before it disposes the world.
        GetGWorld(&savedPort, &savedDevice);
        SetGWorld(world, nullptr);
        EraseRect(&bounds);
    }
    void TearDown() override
    {
        SetGWorld(savedPort, savedDevice);
        DisposeGWorld(world);
    }
    // Fills rect clipped to itself, as an element's draw procedure does.
    void Fill(Rect r, const GraphicElement& g)
    {
        RgnHandle rgn = NewRgn();
        RectRgn(rgn, &r);
        GradClip(rgn, r, &g, 0, 0x00010001);
    }
    // Runs of equal colour along a column (vertical) or row, from a to b exclusive.
    std::vector<ColorRun> Runs(bool vertical, int16_t at, int16_t a, int16_t b)
    {
        std::vector<ColorRun> runs;
        for (int16_t i = a; i < b; ++i) {
            RGBColor c;
            GetCPixel(vertical ? at : i, vertical ? i : at, &c);
            // Green is left out of the comparison: the two blended colours differ in red and blue,
            // so a run ends when either of those changes.
            if (!runs.empty() && runs.back().color.red == c.red && runs.back().color.blue == c.blue)
                ++runs.back().length;
            else
                runs.push_back({c, 1});
        }
        return runs;
    }
    std::vector<uint32_t> Pixels()
    {
        PixMapHandle pm = GetGWorldPixMap(world);
        auto* base = reinterpret_cast<uint32_t*>(GetPixBaseAddr(pm));
        // At depth 32 a pixel takes four bytes, so this is the row stride in pixels. It may exceed
        // 140; padding words are then copied and compared as well.
        int32_t rowWords = GetPixRowBytes(pm) / 4;
        return std::vector<uint32_t>(base, base + rowWords * 140);
    }
    drawing_test::BlendDocument colors;   // colour 1 red, colour 2 blue
    GWorldPtr world = nullptr;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
};

// The thresholds leave room for rounding. White passes neither test, because each also wants the
// other channel low.
bool IsRed(RGBColor c) { return c.red > 0xF000 && c.blue < 0x1000; }
bool IsBlue(RGBColor c) { return c.blue > 0xF000 && c.red < 0x1000; }

TEST_F(BlendsTest, TopToBottomLinearBandsAndColourSwap)
{
    // Centre 0x07: horizontal 50 %, vertical 0 %: swapped, the second colour (blue) at the top.
    Fill({10, 10, 60, 110}, Blend(0x81, 0x07, 10));
    std::vector<ColorRun> runs = Runs(true, 60, 10, 60);
    // Fifty rows shared by ten steps give ten bands of five rows.
    ASSERT_EQ(runs.size(), 10u);
    for (const ColorRun& r : runs)
        EXPECT_EQ(r.length, 5);
    EXPECT_TRUE(IsBlue(runs.front().color));
    EXPECT_TRUE(IsRed(runs.back().color));
    RGBColor outside;
    // The rect's bottom edge, 60, is exclusive, so row 61 lies outside it and must still be the
    // white of EraseRect.
    GetCPixel(60, 61, &outside);
    EXPECT_EQ(outside.red, 0xFFFF) << "the region clips the bands";
    EXPECT_EQ(outside.green, 0xFFFF);

    // Vertical 100 %: no swap, the first colour (red) at the top.
    Fill({70, 10, 120, 110}, Blend(0x81, 0xE7, 10));
    runs = Runs(true, 60, 70, 120);
    ASSERT_EQ(runs.size(), 10u);
    EXPECT_TRUE(IsRed(runs.front().color));
    EXPECT_TRUE(IsBlue(runs.back().color));
}

TEST_F(BlendsTest, MirroredLinearRunsThereAndBack)
{
    // Five steps there and back, with the turning colour drawn once, make 5 + 4 = 9 bands, and 90
    // rows / 9 gives 10 rows each. Run i therefore matches run 8 - i, and run 4 is the turning
    // point.
    Fill({10, 10, 100, 110}, Blend(0x8C, 0x07, 5));
    std::vector<ColorRun> runs = Runs(true, 60, 10, 100);
    ASSERT_EQ(runs.size(), 9u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(runs[i].color.red, runs[8 - i].color.red) << i;
        EXPECT_EQ(runs[i].color.blue, runs[8 - i].color.blue) << i;
        EXPECT_EQ(runs[i].length, 10) << i;
    }
    EXPECT_TRUE(IsBlue(runs[0].color)) << "swapped: vertical 0 %";
    EXPECT_TRUE(IsRed(runs[4].color));
}

TEST_F(BlendsTest, NestedRectsShrinkToTheCentre)
{
    // Centre 0x77 is 50 % both ways, so the middle row crosses three outer bands, the innermost
    // rect and three bands again. Each step moves an edge in by 100 / 8 = 12.5 pixels, which comes
    // out as 12, 13 and 12; 37 + 26 + 37 fills the 100 columns.
    Fill({20, 20, 120, 120}, Blend(0x83, 0x77, 4));
    std::vector<ColorRun> runs = Runs(false, 70, 20, 120);
    ASSERT_EQ(runs.size(), 7u);
    EXPECT_EQ(runs[0].length, 12);
    EXPECT_EQ(runs[1].length, 13);
    EXPECT_EQ(runs[2].length, 12);
    EXPECT_EQ(runs[3].length, 26);   // the innermost rect, 26 wide
    EXPECT_TRUE(IsRed(runs[0].color)) << "colour 0 is the outermost band";
    EXPECT_TRUE(IsBlue(runs[3].color));
}

TEST_F(BlendsTest, ShadingKindsFallBackToBandKindsWithoutQuartz)
{
    struct Case { uint8_t shading, bands, centre; };
    // Each case pairs a shading kind with the band kind whose pixels it must reproduce exactly at
    // the same centre and step count.
    for (Case c : {Case{0x8D, 0x81, 0x07}, Case{0x8E, 0x8C, 0x3A}, Case{0x8F, 0x84, 0x77}}) {
        Rect r = {15, 25, 95, 125};
        Fill(r, Blend(c.bands, c.centre, 12));
        std::vector<uint32_t> expected = Pixels();
        Rect all = {0, 0, 140, 140};
        // Without this erase the second fill could draw nothing and still match, because the first
        // fill's pixels would remain.
        EraseRect(&all);
        Fill(r, Blend(c.shading, c.centre, 12));
        EXPECT_EQ(Pixels(), expected) << int(c.shading);
        EraseRect(&all);
    }
}

TEST_F(BlendsTest, NothingDrawnOutsideTheClip)
{
    Rect clip = {0, 0, 5, 5};
    RgnHandle clipRgn = NewRgn();
    RectRgn(clipRgn, &clip);
    // The clip and the shape do not overlap, so GradDraw has nothing to show and reports 0.
    // SetClip copies the region, which is why clipRgn can still serve for the comparison below.
    SetClip(clipRgn);
    RgnHandle rgn = NewRgn();
    Rect r = {20, 20, 60, 60};
    RectRgn(rgn, &r);
    GraphicElement g = Blend(0x83, 0x77, 8);
    EXPECT_EQ(GradDraw(rgn, r, &g, 0, 0x00010001), 0);
    DisposeRgn(rgn);
    // GetClip copies into a region the caller supplies, so one has to exist first.
    RgnHandle after = NewRgn();
    GetClip(after);
    EXPECT_TRUE(EqualRgn(after, clipRgn)) << "the clip is restored";
    DisposeRgn(after);
    DisposeRgn(clipRgn);
    RGBColor c;
    GetCPixel(40, 40, &c);
    EXPECT_EQ(c.red, 0xFFFF);
    EXPECT_EQ(c.blue, 0xFFFF);
}

TEST_F(BlendsTest, ScreenBandsAreCappedByTheShapeSize)
{
    // 1 x 10 with 40 steps: 11 bands on screen, so the last row is the second colour itself.
    Fill({10, 10, 20, 11}, Blend(0x81, 0xE7, 40));
    RGBColor c;
    GetCPixel(10, 19, &c);
    EXPECT_EQ(c.red, 0);
    EXPECT_EQ(c.blue, 0xFFFF);
    // Printing keeps the 40 stored steps: the last row is three steps short of the second colour.
    IAmPrinting = 1;
    Fill({10, 30, 20, 31}, Blend(0x81, 0xE7, 40));
    // The flag is cleared straight after the fill, since the 2 x 2 fill below relies on the screen
    // rule again.
    IAmPrinting = 0;
    // Ten rows share 40 steps, four to a row, so the last row takes colour 36 of 0..39 and keeps
    // 3/39 of the red, about 5000 of 65535.
    GetCPixel(30, 19, &c);
    EXPECT_GT(c.red, 1000);
    // 2 x 2: three bands by size, raised to the minimum of four.
    Fill({40, 10, 42, 12}, Blend(0x81, 0xE7, 40));
    GetCPixel(10, 41, &c);
    // Two rows share four bands, so the lower row shows colour 2, with a third of the red left:
    // 3333 of 10000 is about 21843 of 65535.
    EXPECT_NEAR(c.red, 21843, 2);   // colour 2 of 0..3
}

TEST(BlendGeometry, OldKindsAreMapped)
{
    struct Case { uint8_t kind, wantKind, wantCentre; };
    for (Case c : {Case{1, 0x81, 0x7E}, Case{4, 0x81, 0x7E}, Case{2, 0x81, 0xE7}, Case{5, 0x81, 0xE7},
                   Case{3, 0x84, 0x77}, Case{6, 0x84, 0x77}}) {
        // Steps start at 7 to show that a mapped kind overwrites them with 64, whatever was
        // stored.
        uint8_t kind = c.kind, centre = 0, steps = 7;
        MapOldSpecialFills(&kind, &centre, &steps);
        EXPECT_EQ(kind, c.wantKind) << int(c.kind);
        EXPECT_EQ(centre, c.wantCentre) << int(c.kind);
        EXPECT_EQ(steps, 64);
    }
    // A kind outside 1 to 6 passes through with its centre and steps untouched.
    uint8_t kind = 9, centre = 0x12, steps = 7;
    MapOldSpecialFills(&kind, &centre, &steps);
    EXPECT_EQ(kind, 9);
    EXPECT_EQ(centre, 0x12);
    EXPECT_EQ(steps, 7);
}

TEST(BlendGeometry, OuterBandsGrowPerKind)
{
    struct Case { uint8_t kind; Rect want; };
    Rect shape = {0, 0, 100, 100};
    // The outermost band must be larger than the shape where its outline would miss the corners.
    // For the diamond, a corner is 50 + 50 = 100 from the centre measured along the axes, so each
    // side moves out by 50; a rect already covers its own corners.
    for (Case c : {Case{kBlendOval, {-20, -20, 120, 120}}, Case{kBlendRadial, {-20, -20, 120, 120}},
                   Case{kBlendDiamond, {-50, -50, 150, 150}}, Case{kBlendStar, {-100, -100, 200, 200}},
                   Case{kBlendRect, {0, 0, 100, 100}}}) {
        BlendRec b{};
        b.kind = c.kind;
        b.steps = 4;
        b.hPercent = b.vPercent = 50;
        InitBlend(&b, shape);
        EXPECT_EQ(b.blendRect.top, c.want.top) << int(c.kind);
        EXPECT_EQ(b.blendRect.left, c.want.left) << int(c.kind);
        EXPECT_EQ(b.blendRect.bottom, c.want.bottom) << int(c.kind);
        EXPECT_EQ(b.blendRect.right, c.want.right) << int(c.kind);
        DisposeBlendPolygons(&b);
    }
}

TEST(BlendGeometry, ArcSweepFollowsTheCentre)
{
    struct Case { int16_t h, v, qdStart, qdSweep, cgStart, cgSweep; };
    // QuickDraw angles start at twelve o'clock and run clockwise, Quartz angles start at three
    // o'clock and run the other way. Hence the Quartz start is 90 minus the QuickDraw start,
    // modulo 360, and the sweep changes sign: 180 becomes -90, that is 270. A centre in a corner
    // needs a quarter turn, on an edge a half, inside the full circle.
    for (Case c : {Case{0, 0, 90, 90, 0, -90}, Case{100, 0, 180, 90, 270, -90}, Case{100, 100, 270, 90, 180, -90},
                   Case{0, 100, 0, 90, 90, -90}, Case{0, 50, 0, 180, 90, -180},
                   Case{50, 100, 270, 180, 180, -180}, Case{50, 50, 0, 360, 90, -360}}) {
        BlendRec b{};
        b.steps = 10;
        b.hPercent = c.h;
        b.vPercent = c.v;
        CalcArcAngles(&b);
        EXPECT_EQ(b.arcStart, c.qdStart);
        EXPECT_EQ(b.arcSweep, c.qdSweep);
        b.context = reinterpret_cast<CGContextRef>(1);   // only tested for presence
        CalcArcAngles(&b);
        EXPECT_EQ(b.arcStart, c.cgStart);
        EXPECT_EQ(b.arcSweep, c.cgSweep);
    }
}

TEST(BlendGeometry, ColourSteppingAndPatterns)
{
    BlendRec b{};
    b.steps = 5;
    b.first.value[kBlendRed] = 10000;
    b.second.value[kBlendBlue] = 10000;
    b.first.marker = 3;
    // Five steps have four intervals, so red falls and blue rises by 2500 a step; colour 2 is 5000
    // of each.
    ComputeBlendIncrements(&b);
    BlendColorRec c;
    CalcAColor(&b, &c, 2);
    EXPECT_EQ(c.value[kBlendRed], 5000);
    EXPECT_EQ(c.value[kBlendBlue], 5000);
    // The first colour's marker, 3, is not carried over to a mixed colour.
    EXPECT_EQ(c.marker, 0);
    RGBColor rgb;
    AColorToRGBColor(&c, &rgb);
    // 5000 of 10000 scales to 32767.5 of 65535, and the fraction is dropped.
    EXPECT_EQ(rgb.red, 32767);
    CalcAPatternFill(&b, 0);
    EXPECT_EQ(b.pattern, 2);
    CalcAPatternFill(&b, 4);
    EXPECT_EQ(b.pattern, 3);
    CalcAPatternFill(&b, 2);
    EXPECT_EQ(b.pattern, 49);
    EXPECT_EQ(b.current.value[kBlendBlue], 10000) << "the second colour is the pattern's foreground";
}

}   // namespace
