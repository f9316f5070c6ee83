#include "drawing/core/QuartzSwitch.h"

#include <gtest/gtest.h>

namespace {

int gRestores = 0;
int gSaves = 0;
void CountRestore(CGContextRef c)
{
    ++gRestores;
    CGContextRestoreGState(c);
}
void CountSave(CGContextRef c)
{
    ++gSaves;
    CGContextSaveGState(c);
}

class QuartzSwitchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        initQuartzCFMDrawing();
        ASSERT_EQ(IsQuartzAvailable(), 1);
        _CGContextSaveGState_orig = CountSave;
        _CGContextRestoreGState_orig = CountRestore;
        gSaves = gRestores = 0;
        Rect bounds = {0, 0, 20, 20};
        ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
        ASSERT_EQ(_QDBeginCGContext(world, &context), noErr);
    }
    void TearDown() override
    {
        EXPECT_EQ(_QDEndCGContext(world, &context), noErr);
        EXPECT_EQ(gContextStackCount, 0);
        DisposeGWorld(world);
        initQuartzCFMDrawing();
    }
    GWorldPtr world = nullptr;
    CGContextRef context = nullptr;
};

TEST_F(QuartzSwitchTest, UnmatchedRestoreIsNotPassedOn)
{
    _CGContextRestoreGState(context);
    EXPECT_EQ(gRestores, 0);
    EXPECT_EQ(gContextStackCount, -1);
    _CGContextSaveGState(context);
    EXPECT_EQ(gContextStackCount, 0);
    _CGContextRestoreGState(context);
    EXPECT_EQ(gRestores, 0);
    EXPECT_EQ(gSaves, 1);
}

TEST_F(QuartzSwitchTest, MatchedPairsPassBothRestores)
{
    _CGContextSaveGState(context);
    _CGContextSaveGState(context);
    _CGContextRestoreGState(context);
    _CGContextRestoreGState(context);
    EXPECT_EQ(gRestores, 2);
    EXPECT_EQ(gContextStackCount, 0);
}

TEST_F(QuartzSwitchTest, OpeningAContextResetsTheCount)
{
    _CGContextSaveGState(context);
    _CGContextSaveGState(context);
    EXPECT_EQ(_QDEndCGContext(world, &context), noErr);
    EXPECT_EQ(gContextStackCount, 0);
    _CGContextRestoreGState(nullptr);   // no context open: the restore is not passed on
    ASSERT_EQ(_QDBeginCGContext(world, &context), noErr);
    EXPECT_EQ(gContextStackCount, 0);
    EXPECT_EQ(gRestores, 0);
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
