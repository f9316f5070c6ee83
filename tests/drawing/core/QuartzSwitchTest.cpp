// QuartzSwitchTest.cpp - the counted save and restore calls, seen in the fill colour a context paints with.
#include "drawing/core/QuartzSwitch.h"

#include <gtest/gtest.h>

namespace {

bool IsRed(RGBColor c) { return c.red > 0xF000 && c.green < 0x1000 && c.blue < 0x1000; }
bool IsBlue(RGBColor c) { return c.red < 0x1000 && c.green < 0x1000 && c.blue > 0xF000; }

// A 20 x 20 world with a context open on it through the counted calls.
class QuartzSwitchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        initQuartzCFMDrawing();
        ASSERT_EQ(IsQuartzAvailable(), 1);
        GetGWorld(&savedPort, &savedDevice);
        ASSERT_EQ(NewGWorld(&world, 32, &kBounds, nullptr, nullptr, 0), noErr);
        SetGWorld(world, nullptr);
        EraseRect(&kBounds);
        ASSERT_EQ(QV_QDBeginCGContext(world, &context), noErr);
        EXPECT_EQ(gContextStackCount, 0);
    }
    void TearDown() override
    {
        if (context) {
            EXPECT_EQ(QV_QDEndCGContext(world, &context), noErr);
        }
        EXPECT_EQ(gContextStackCount, 0);
        SetGWorld(savedPort, savedDevice);
        DisposeGWorld(world);
    }
    // Fills the world with the context's fill colour, closes the context and answers the colour painted.
    RGBColor PaintAndRead()
    {
        CGContextFillRect(context, CGRectMake(0, 0, 20, 20));
        EXPECT_EQ(QV_QDEndCGContext(world, &context), noErr);
        RGBColor c;
        GetCPixel(10, 10, &c);
        return c;
    }
    void Red() { CGContextSetRGBFillColor(context, 1, 0, 0, 1); }
    void Blue() { CGContextSetRGBFillColor(context, 0, 0, 1, 1); }

    static constexpr Rect kBounds = {0, 0, 20, 20};
    GWorldPtr world = nullptr;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    CGContextRef context = nullptr;
};

TEST_F(QuartzSwitchTest, UnmatchedRestoreKeepsTheInnerState)
{
    Red();
    QV_CGContextRestoreGStateFunc(context);   // nothing saved since the context opened
    EXPECT_EQ(gContextStackCount, -1);
    QV_CGContextSaveGStateFunc(context);      // balances the stray restore: back to 0
    Blue();
    QV_CGContextRestoreGStateFunc(context);   // -1 again: not passed on, so blue stays
    EXPECT_EQ(gContextStackCount, -1);
    EXPECT_TRUE(IsBlue(PaintAndRead()));
}

TEST_F(QuartzSwitchTest, MatchedPairsRestoreTheOuterState)
{
    Red();
    QV_CGContextSaveGStateFunc(context);
    QV_CGContextSaveGStateFunc(context);
    Blue();
    QV_CGContextRestoreGStateFunc(context);
    QV_CGContextRestoreGStateFunc(context);
    EXPECT_EQ(gContextStackCount, 0);
    EXPECT_TRUE(IsRed(PaintAndRead()));
}

TEST_F(QuartzSwitchTest, OpeningAContextResetsTheCount)
{
    QV_CGContextSaveGStateFunc(context);
    QV_CGContextSaveGStateFunc(context);
    EXPECT_EQ(gContextStackCount, 2);
    EXPECT_EQ(QV_QDEndCGContext(world, &context), noErr);
    EXPECT_EQ(gContextStackCount, 0);
    QV_CGContextRestoreGStateFunc(nullptr);   // no context open: counted, not passed on
    ASSERT_EQ(QV_QDBeginCGContext(world, &context), noErr);
    EXPECT_EQ(gContextStackCount, 0);
    Red();
    QV_CGContextSaveGStateFunc(context);
    Blue();
    QV_CGContextRestoreGStateFunc(context);   // matched within the new context: passed on
    EXPECT_TRUE(IsRed(PaintAndRead()));
}

TEST_F(QuartzSwitchTest, SwitchCanBeTurnedOffForADrawing)
{
    uint8_t saved = GetQuartzAvailable();
    SetQuartzAvailable(0);
    EXPECT_EQ(IsQuartzAvailable(), 0);
    SetQuartzAvailable(saved);
    EXPECT_EQ(IsQuartzAvailable(), 1);
}

}  // namespace
