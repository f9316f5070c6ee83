// QDContextTest.cpp - the 2D context on QuickDraw ports: orientation, the port's clip, regions, and
// 8-bit worlds written back.
#include "toolbox/quartz/QDContext.h"

#include <gtest/gtest.h>

namespace {

// Draws through CGContextRefs opened on offscreen QuickDraw worlds and reads the results back with
// GetCPixel, which counts rows from the top while the context counts y from the bottom. The
// drawing tests call Open with a depth, draw, end the context and only then look at pixels;
// TearDown puts the earlier port back and disposes of the world. The last test goes the other way,
// from pixel maps to a CGImage drawn in a bitmap context.
class PortContext : public ::testing::Test {
protected:
    void Open(int16_t depth)
    {
        Rect bounds = {0, 0, 100, 100};
        ASSERT_EQ(NewGWorld(&world_, depth, &bounds, nullptr, nullptr, 0), noErr);
        // The earlier port is saved before world_ becomes current, so that TearDown can restore
        // it.
        GetGWorld(&savedPort_, &savedDevice_);
        SetGWorld(world_, nullptr);
        LockPixels(GetGWorldPixMap(world_));
        // The IsWhite checks rely on this white paper for places left undrawn.
        EraseRect(&bounds);
    }
    void TearDown() override
    {
        // Open may have failed or never run; then there is no saved port to put back.
        if (!world_)
            return;
        // The world is the current port, so another is made current before it is disposed of.
        SetGWorld(savedPort_, savedDevice_);
        DisposeGWorld(world_);
    }
    RGBColor Pixel(int16_t h, int16_t v)   // local QuickDraw coordinates
    {
        RGBColor c;
        GetCPixel(h, v, &c);
        return c;
    }

    GWorldPtr world_ = nullptr;
    CGrafPtr savedPort_ = nullptr;
    GDHandle savedDevice_ = nullptr;
};

// Channels are 16 bits wide; the margins leave room for colours rounded by a palette or by
// narrower channels.
bool IsRed(RGBColor c) { return c.red > 0xF000 && c.green < 0x1000 && c.blue < 0x1000; }
bool IsWhite(RGBColor c) { return c.red > 0xF000 && c.green > 0xF000 && c.blue > 0xF000; }

TEST_F(PortContext, DefaultSpaceStartsAtTheBottomLeftAndKeepsThePortClip)
{
    Open(32);
    Rect clip = {0, 0, 100, 50};   // the left half
    ClipRect(&clip);
    CGContextRef c = nullptr;
    ASSERT_EQ(QDBeginCGContext(world_, &c), noErr);
    ASSERT_EQ(SyncCGContextOriginWithPort(c, world_), noErr);
    CGContextSetRGBFillColor(c, 1, 0, 0, 1);
    CGContextFillRect(c, CGRectMake(0, 0, 100, 10));   // y up: the bottom ten rows
    EXPECT_EQ(QDEndCGContext(world_, &c), noErr);
    EXPECT_EQ(c, nullptr);
    // Context rows 0 to 9 are port rows 90 to 99, so v = 95 is painted and v = 5 is not.
    EXPECT_TRUE(IsRed(Pixel(10, 95)));
    EXPECT_TRUE(IsWhite(Pixel(10, 5)));
    EXPECT_TRUE(IsWhite(Pixel(75, 95))) << "outside the port's clip";
    CGContextRef none = nullptr;
    EXPECT_EQ(QDEndCGContext(world_, &none), paramErr);
    EXPECT_EQ(QDBeginCGContext(world_, nullptr), paramErr);
}

TEST_F(PortContext, RegionsClipThroughThePortRect)
{
    Open(32);
    CGContextRef c = nullptr;
    ASSERT_EQ(QDBeginCGContext(world_, &c), noErr);
    RgnHandle rgn = NewRgn();
    SetRectRgn(rgn, 20, 20, 40, 40);   // local left, top, right, bottom
    Rect portRect = {0, 0, 100, 100};
    EXPECT_EQ(ClipCGContextToRegion(c, &portRect, rgn), noErr);
    CGContextSetRGBFillColor(c, 1, 0, 0, 1);
    CGContextFillRect(c, CGRectMake(0, 0, 100, 100));
    QDEndCGContext(world_, &c);
    DisposeRgn(rgn);
    EXPECT_TRUE(IsRed(Pixel(30, 30)));
    EXPECT_TRUE(IsWhite(Pixel(50, 30)));
    // Row 70 mirrors row 30: a region taken without the flip would have painted it.
    EXPECT_TRUE(IsWhite(Pixel(30, 70)));
}

TEST_F(PortContext, EightBitWorldsReceiveTheDrawing)
{
    Open(8);
    CGContextRef c = nullptr;
    ASSERT_EQ(QDBeginCGContext(world_, &c), noErr);
    CGContextSetRGBFillColor(c, 1, 0, 0, 1);
    CGContextFillRect(c, CGRectMake(0, 50, 100, 50));   // the top half
    QDEndCGContext(world_, &c);
    EXPECT_TRUE(IsRed(Pixel(50, 25)));
    EXPECT_TRUE(IsWhite(Pixel(50, 75)));
}

TEST_F(PortContext, ImagesFromPixelMapsTakeTheirMask)
{
    Open(32);
    Rect left = {0, 0, 100, 50};
    RGBColor red = {0xFFFF, 0, 0};
    RGBForeColor(&red);
    PaintRect(&left);   // the image: red on the left, white on the right
    Rect bounds = {0, 0, 100, 100};
    GWorldPtr maskWorld = nullptr;
    ASSERT_EQ(NewGWorld(&maskWorld, 1, &bounds, nullptr, nullptr, 0), noErr);
    SetGWorld(maskWorld, nullptr);
    RGBColor black = {0, 0, 0};
    RGBForeColor(&black);
    Rect top = {0, 0, 50, 100};
    PaintRect(&top);    // the mask: the top half kept
    SetGWorld(world_, nullptr);

    CGImageRef image = nullptr;
    ASSERT_EQ(CreateCGImageFromPixMaps(GetGWorldPixMap(world_), GetGWorldPixMap(maskWorld), &image), noErr);
    // The image has to stand on its own from here: the mask's world is gone before the image is
    // drawn.
    DisposeGWorld(maskWorld);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(CGImageGetWidth(image), 100u);

    CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
    CGContextRef c = CGBitmapContextCreate(nullptr, 100, 100, 8, 0, rgb,
                                           kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
    CGContextDrawImage(c, CGRectMake(0, 0, 100, 100), image);
    auto* px = static_cast<uint32_t*>(CGBitmapContextGetData(c));   // rows from the top
    EXPECT_EQ(px[10 * 100 + 10], 0xFFFF0000u) << "top left: red, kept";
    EXPECT_EQ(px[10 * 100 + 90], 0xFFFFFFFFu) << "top right: white, kept";
    EXPECT_EQ(px[90 * 100 + 10] >> 24, 0u) << "bottom: masked out";
    CGContextRelease(c);
    CGColorSpaceRelease(rgb);
    CGImageRelease(image);
    EXPECT_EQ(CreateCGImageFromPixMaps(nullptr, nullptr, &image), paramErr);
}

}  // namespace
