// CGPolyTest.cpp - float polygons: the element outline upright, turned and with Quartz off, the shared
// buffer's reuse and growth, and painting and framing into a bitmap context.
#include "drawing/elements/CGPoly.h"

#include "drawing/core/QuartzSwitch.h"
#include "toolbox/quartz/CGImage.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Builds float polygons in one shared buffer, reads the finished bytes back and checks count,
// points and bounding rectangle, then paints and frames polygons into a small bitmap. The outline
// tests first make a port 100 points high and 200 wide current, because its height decides where
// the flipped y coordinates land. A polygon is opened, given points and closed, or made in one
// call from an element, and then tossed so that the next starts over in the same handle.
struct PortOf200x100 {
    GWorldPtr world = nullptr;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    // Member initializers run before the constructor body, so this holds the setting from before
    // Quartz is switched on.
    uint8_t quartzWas = GetQuartzAvailable();
    PortOf200x100()
    {
        SetQuartzAvailable(1);
        GetGWorld(&savedPort, &savedDevice);
        Rect r{0, 0, 100, 200};
        EXPECT_EQ(NewGWorld(&world, 32, &r, nullptr, nullptr, 0), noErr);
        SetGWorld(world, nullptr);
    }
    ~PortOf200x100()
    {
        // The earlier port becomes current again before the world is disposed, so the current port
        // is never a freed one.
        SetGWorld(savedPort, savedDevice);
        DisposeGWorld(world);
        SetQuartzAvailable(quartzWas);
    }
};

struct Poly {
    CGPolyRec header;
    std::vector<float> points;
};
// Copies the header and points out of the handle, so the result stays valid after a toss or a
// reopening changes the shared buffer.
Poly Read(Handle h)
{
    Poly p{};
    std::memcpy(&p.header, *h, sizeof p.header);
    p.points.resize(static_cast<size_t>(p.header.count) * 2);
    if (!p.points.empty())
        std::memcpy(p.points.data(), *h + sizeof(CGPolyRec), p.points.size() * sizeof(float));
    return p;
}

// Without a window, large-to-local conversion shifts by 32 units (1/8 point) right and down, so Quartz
// points lie 1/8 right of and 1/8 below whole points.
std::vector<float> Shifted(std::vector<float> xy)
{
    for (size_t i = 0; i < xy.size(); i += 2) {
        // 32 of 256 units is 0.125, which a float holds exactly, so the tests can compare with
        // plain equality.
        xy[i] += 0.125f;
        xy[i + 1] -= 0.125f;
    }
    return xy;
}

ElementRec Element(int32_t top, int32_t left, int32_t bottom, int32_t right)
{
    ElementRec e{};
    e.type = kDrawingTypeLabel;
    // Takes whole points and stores large units, 256 to the point.
    e.bounds = {top * 256, left * 256, bottom * 256, right * 256};
    return e;
}

TEST(CGPoly, AnUprightElementsOutlineHasFivePointsInQuartzCoordinates)
{
    PortOf200x100 port;
    struct Case { ElementRec element; std::vector<float> points; float rect[4]; };
    // The first outline starts at the right end of the top edge: right 80, top 10 gives (80, 100 -
    // 10) = (80, 90). The second element has no size, yet still yields five points, all equal, and
    // an empty rectangle.
    const Case cases[] = {
        {Element(10, 20, 40, 80), {80, 90, 80, 60, 20, 60, 20, 90, 80, 90}, {20, 60, 60, 30}},
        {Element(50, 50, 50, 50), {50, 50, 50, 50, 50, 50, 50, 50, 50, 50}, {50, 50, 0, 0}},
    };
    for (const Case& c : cases) {
        Handle h = GetBoundCGPoly(0, &c.element);
        ASSERT_NE(h, nullptr);
        Poly p = Read(h);
        EXPECT_EQ(p.header.count, 5);
        EXPECT_EQ(p.points, Shifted(c.points));
        EXPECT_EQ(p.header.originX, c.rect[0] + 0.125f);
        EXPECT_EQ(p.header.originY, c.rect[1] - 0.125f);
        EXPECT_EQ(p.header.width, c.rect[2]);
        EXPECT_EQ(p.header.height, c.rect[3]);
        EXPECT_EQ(GetHandleSize(h), 20 + 5 * 8);   // trimmed to its contents
        EXPECT_EQ(TossCGPoly(), noErr);
    }
}

TEST(CGPoly, ATurnedElementsOutlineClosesOnItsFirstCorner)
{
    PortOf200x100 port;
    ElementRec e = Element(0, 0, 0, 0);
    e.flags = kElemFlagTurned;
    e.defRect = {20 * 256, 10 * 256, 10 * 256, 30 * 256};   // A (20, 10) and B (10, 30), vertical first
    // The fourth corner follows from the other three: vertically 10 + 40 - 20 = 30, horizontally
    // 30 + 20 - 10 = 40, which is (40, 70) counted from the bottom.
    e.origin = {40 * 256, 20 * 256};                        // C
    Handle h = GetBoundCGPoly(0, &e);
    ASSERT_NE(h, nullptr);
    Poly p = Read(h);
    // C, A, B, B + C - A, C; y counts up from the port's bottom (100).
    const std::vector<float> expected = {20, 60, 10, 80, 30, 90, 40, 70, 20, 60};
    EXPECT_EQ(p.header.count, 5);
    EXPECT_EQ(p.points, Shifted(expected));
    EXPECT_EQ(p.header.originX, 10.125f);
    EXPECT_EQ(p.header.originY, 59.875f);
    EXPECT_EQ(p.header.width, 30);
    EXPECT_EQ(p.header.height, 30);
    TossCGPoly();
}

TEST(CGPoly, QuartzOffGivesNoPointsAndTheStartingRectangle)
{
    PortOf200x100 port;
    // Must follow the port's construction, which switches Quartz on; the port's destructor puts
    // the earlier setting back.
    SetQuartzAvailable(0);
    ElementRec e = Element(10, 20, 40, 80);
    Handle h = GetBoundCGPoly(0, &e);
    ASSERT_NE(h, nullptr);
    Poly p = Read(h);
    EXPECT_EQ(p.header.count, 0);
    EXPECT_EQ(p.header.originX, 0);
    EXPECT_EQ(p.header.originY, 0);
    EXPECT_EQ(p.header.width, kCGPolyStartSize);
    EXPECT_EQ(p.header.height, kCGPolyStartSize);
    TossCGPoly();
}

TEST(CGPoly, TheBufferGrowsInBlocksAndStartsOverAfterATossKeepingItsHandle)
{
    ASSERT_TRUE(OpenACGPoly());
    // Taken before any point is added, to show that growing, closing and tossing all keep this
    // same handle.
    Handle buffer = GetCGPolyBlock()->handle;
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(CGPolyCGPoint(float(i), float(-i)));
    // Checked before closing, since closing trims the handle to 820 bytes.
    EXPECT_EQ(GetCGPolyBlock()->allocated % kCGPolyBlocking, 0);
    Handle h = CloseACGPoly();
    EXPECT_EQ(h, buffer);
    EXPECT_EQ(GetHandleSize(h), 20 + 100 * 8);
    Poly p = Read(h);
    EXPECT_EQ(p.header.count, 100);
    // The y values run from 0 down to -99, so the rectangle's origin has to follow the lowest
    // point.
    EXPECT_EQ(p.header.originY, -99);
    EXPECT_EQ(p.header.height, 99);
    // Points are stored as x, y pairs, so index 198 is the x of the hundredth point.
    EXPECT_EQ(p.points[198], 99);

    EXPECT_EQ(TossCGPoly(), noErr);
    EXPECT_EQ(GetHandleSize(buffer), kCGPolyBlocking);
    ASSERT_TRUE(OpenACGPoly());
    ASSERT_TRUE(CGPolyCGPoint(7, 8));
    h = CloseACGPoly();
    EXPECT_EQ(h, buffer);
    p = Read(h);
    EXPECT_EQ(p.header.count, 1);   // the earlier points are gone
    EXPECT_EQ(p.points, (std::vector<float>{7, 8}));
    EXPECT_EQ(GetHandleSize(h), 28);
    TossCGPoly();
}

TEST(CGPoly, PaintingFillsTheInsideFramingOnlyTheEdgeAndOnePointNothing)
{
    // Returns the shared buffer's handle, so the polygon has to be drawn before the toss.
    auto polygon = [](std::vector<float> xy) {
        EXPECT_TRUE(OpenACGPoly());
        for (size_t i = 0; i < xy.size(); i += 2)
            CGPolyCGPoint(xy[i], xy[i + 1]);
        return CloseACGPoly();
    };
    struct Case { std::vector<float> points; bool frame; bool centre; bool edge; };
    const Case cases[] = {
        {{30, 30, 30, 10, 10, 10, 10, 30, 30, 30}, false, true, true},
        {{30, 30, 30, 10, 10, 10, 10, 30, 30, 30}, true, false, true},
        {{20, 20}, false, false, false},
    };
    for (const Case& c : cases) {
        CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
        CGContextRef context = CGBitmapContextCreate(nullptr, 40, 40, 8, 160, space,
                                                     kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
        CGColorSpaceRelease(space);
        ASSERT_NE(context, nullptr);
        CGContextSetRGBFillColor(context, 0, 0, 0, 1);
        CGContextSetRGBStrokeColor(context, 0, 0, 0, 1);
        CGContextSetLineWidth(context, 2);
        Handle h = polygon(c.points);
        (c.frame ? CGFrameCGPoly : CGPaintCGPoly)(context, h);
        TossCGPoly();
        const auto* pixels = static_cast<const uint32_t*>(CGBitmapContextGetData(context));
        // Alpha is the top byte of each pixel. The ink is black, so only alpha tells it from an
        // untouched pixel.
        auto inked = [&](int x, int y) { return (pixels[y * 40 + x] >> 24) != 0; };
        EXPECT_EQ(inked(20, 20), c.centre);
        EXPECT_EQ(inked(10, 20), c.edge);
        EXPECT_FALSE(inked(2, 2));
        EXPECT_FALSE(inked(37, 37));
        CGContextRelease(context);
    }
}

}  // namespace
