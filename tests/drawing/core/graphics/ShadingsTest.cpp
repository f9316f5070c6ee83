#include "drawing/core/graphics/Shadings.h"

#include "drawing/core/color/CMYKMode.h"
#include "drawing/core/QuartzSwitch.h"
#include "toolbox/quartz/CGContext.h"
#include "tests/drawing/core/graphics/BlendTestSupport.h"
#include "tests/support/PrefsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using drawing_test::Blend;

struct Pixel { int r, g, b; };

class ShadingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetQuartzAvailable(1);
        space = CGColorSpaceCreateDeviceRGB();
        context = CGBitmapContextCreate(nullptr, 120, 120, 8, 480, space,
                                        kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
        ASSERT_NE(context, nullptr);
        CGContextSetRGBFillColor(context, 1, 1, 1, 1);
        CGContextFillRect(context, CGRectMake(0, 0, 120, 120));
    }
    void TearDown() override
    {
        CGContextRelease(context);
        CGColorSpaceRelease(space);
        SetQuartzAvailable(0);
    }
    // Fills rect (y upwards) clipped to itself.
    void Fill(CGRect r, const GraphicElement& g)
    {
        CGContextBeginPath(context);
        CGContextAddRect(context, r);
        CGGradClip(context, &g);
    }
    // x, y in Quartz space (y upwards).
    Pixel At(int x, int y)
    {
        auto* data = static_cast<uint32_t*>(CGBitmapContextGetData(context));
        uint32_t p = data[(119 - y) * 120 + x];
        return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
    }
    drawing_test::BlendDocument colors;   // colour 1 red, colour 2 blue
    CGColorSpaceRef space = nullptr;
    CGContextRef context = nullptr;
};

TEST_F(ShadingsTest, AxialRunsFromTopToBottomWithSwappedColours)
{
    Fill(CGRectMake(10, 10, 100, 100), Blend(0x8D, 0x07, 40));
    Pixel top = At(60, 108), bottom = At(60, 11), middle = At(60, 60);
    EXPECT_GT(top.b, 230) << "vertical 0 %: the second colour at the top";
    EXPECT_LT(top.r, 25);
    EXPECT_GT(bottom.r, 230);
    EXPECT_LT(bottom.b, 25);
    EXPECT_NEAR(middle.r, 128, 12) << "continuous, no bands";
    EXPECT_EQ(At(5, 60).r, 255) << "clipped to the path";
}

TEST_F(ShadingsTest, AxialMirrorHasTheFirstColourAtBothEnds)
{
    Fill(CGRectMake(10, 10, 100, 100), Blend(0x8E, 0x7E, 40));   // left to right
    EXPECT_GT(At(11, 60).r, 230);
    EXPECT_GT(At(108, 60).r, 230);
    EXPECT_GT(At(60, 60).b, 230);
    EXPECT_LT(At(60, 60).r, 25);
}

TEST_F(ShadingsTest, RadialHasTheSecondColourInTheMiddle)
{
    Fill(CGRectMake(10, 30, 100, 50), Blend(0x8F, 0x77, 40));   // twice as wide as high
    EXPECT_GT(At(60, 55).b, 230);
    EXPECT_LT(At(60, 55).r, 25);
    Pixel corner = At(11, 31);
    EXPECT_GT(corner.r, 200);
    EXPECT_LT(corner.g, 80) << "the outermost ellipse passes through the corners";
    Pixel sideMid = At(12, 55), topMid = At(60, 78);
    EXPECT_NEAR(sideMid.r, topMid.r, 30) << "scaled horizontally by 2: an ellipse, not a circle";
}

TEST_F(ShadingsTest, QuartzRectBandsNestToTheCentre)
{
    Fill(CGRectMake(10, 10, 96, 96), Blend(0x83, 0x77, 4));   // insets of 12, 24 and 36
    std::vector<int> runs;
    int last = -1;
    for (int x = 10; x < 106; ++x) {
        int r = At(x, 60).r;
        if (r != last) runs.push_back(0);
        ++runs.back();
        last = r;
    }
    ASSERT_EQ(runs.size(), 7u);
    EXPECT_EQ(runs[0], 12);
    EXPECT_EQ(runs[3], 24);
    EXPECT_GT(At(11, 60).r, 230);
    EXPECT_GT(At(60, 60).b, 230);
}

TEST_F(ShadingsTest, QuartzLinearBandsAreCountedAcross)
{
    Fill(CGRectMake(10, 10, 100, 50), Blend(0x81, 0x7E, 10));   // left to right
    std::vector<int> colours;
    for (int x = 12; x < 110; x += 10) colours.push_back(At(x, 35).r);
    ASSERT_EQ(colours.size(), 10u);
    EXPECT_GT(colours.front(), 240);
    EXPECT_LT(colours.back(), 15);
    for (size_t i = 1; i < colours.size(); ++i)
        EXPECT_LT(colours[i], colours[i - 1]) << i;
}

TEST(ShadingFunction, MirrorAndOutputs)
{
    ShadingInfoRec info{};
    info.mirror = 1;
    info.outputs = 4;
    info.start[0] = 1; info.start[3] = 0.5f;
    info.end[2] = 1; info.end[3] = 0.5f;
    CGFloat out[4];
    for (auto [t, red] : {std::pair{0.0, 1.0}, std::pair{0.25, 0.5}, std::pair{0.5, 0.0}, std::pair{1.0, 1.0}}) {
        CGFloat in = t;
        CalcShading(&info, &in, out);
        EXPECT_DOUBLE_EQ(out[0], red) << t;
        EXPECT_DOUBLE_EQ(out[3], 0.5) << t;
    }
}

TEST(ShadingFunction, MapRectLeavesAZeroSourceAlone)
{
    CGRect r = CGRectMake(1, 2, 3, 4);
    CGRect from = CGRectMake(0, 0, 0, 10);
    CGRect got = CGMapCGRect(&r, from, CGRectMake(0, 0, 50, 50));
    EXPECT_EQ(r.origin.x, 1);
    EXPECT_EQ(got.size.height, 10);
    from = CGRectMake(0, 0, 10, 10);
    CGMapCGRect(&r, from, CGRectMake(100, 100, 20, 20));
    EXPECT_EQ(r.origin.x, 102);
    EXPECT_EQ(r.size.height, 8);
}

size_t AppendTo(void* info, const void* data, size_t count)
{
    static_cast<std::string*>(info)->append(static_cast<const char*>(data), count);
    return count;
}

// Draws two shadings on one page and answers the PDF bytes.
std::string ShadingPDF(bool cmyk)
{
    drawing_test::BlendDocument colors;   // colour 1 red or cyan, colour 2 blue or yellow
    test_support::PrefsFixture prefs(cmyk ? kPrefsDrawInCMYK : 0);   // the drawing space follows it
    SetQuartzAvailable(1);
    std::string pdf;
    CGDataConsumerCallbacks cb = {AppendTo, nullptr};
    CGDataConsumerRef consumer = CGDataConsumerCreate(&pdf, &cb);
    CGRect box = CGRectMake(0, 0, 300, 200);
    CGContextRef c = CGPDFContextCreate(consumer, &box);
    CGDataConsumerRelease(consumer);
    CGContextBeginPage(c, nullptr);
    GraphicElement axial = Blend(0x8D, 0x07, 40);
    axial.transparency = 25;
    CGContextBeginPath(c);
    CGContextAddRect(c, CGRectMake(10, 10, 100, 100));
    CGGradClip(c, &axial);
    GraphicElement radial = Blend(0x8F, 0x77, 40);
    CGContextBeginPath(c);
    CGContextAddEllipseInRect(c, CGRectMake(150, 10, 100, 100));
    CGGradClip(c, &radial);
    CGContextEndPage(c);
    CGContextRelease(c);
    SetQuartzAvailable(0);
    return pdf;
}

TEST(ShadingPDF, ShadingsReachThePDFAsShadings)
{
    std::string pdf = ShadingPDF(false);
    EXPECT_NE(pdf.find("/ShadingType 2"), std::string::npos);
    EXPECT_NE(pdf.find("/ShadingType 3"), std::string::npos);
    EXPECT_NE(pdf.find(" sh\n"), std::string::npos);
    EXPECT_NE(pdf.find("/DeviceRGB"), std::string::npos);
    pdf = ShadingPDF(true);
    EXPECT_NE(pdf.find("/ShadingType 2 /ColorSpace /DeviceCMYK"), std::string::npos);
    EXPECT_NE(pdf.find("/ShadingType 3 /ColorSpace /DeviceCMYK"), std::string::npos);
}

}   // namespace
