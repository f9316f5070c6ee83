// GutsInitTest.cpp - the start-up of the calculation core: every step in order with the application's
// resources, and the first failing step's code without them.
#include "chart/engine/Dirt.h"
#include "core/CanonFormats.h"
#include "core/KeywordTables.h"
#include "core/MemReserve.h"
#include "core/TokenScanner.h"
#include "tests/core/StringsFixture.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace {

using GutsInitTest = StringsTest;

TEST_F(GutsInitTest, RunsEveryStepInTheSystemFont)
{
    GWorldPtr world = nullptr;
    Rect bounds = {0, 0, 4, 4};
    ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
    CGrafPtr savedPort;
    GDHandle savedDevice;
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(world, nullptr);
    TextFont(3);

    EXPECT_EQ(GutsInit(), 0);
    EXPECT_EQ(GetPortTextFont(world), 0) << "the system font is selected first";
    EXPECT_TRUE(Intl0Stuff);
    EXPECT_TRUE(hTokenStrings);
    EXPECT_TRUE(hCanonList);
    EXPECT_EQ(decimalToken, tokenPeriod);
    EXPECT_TRUE(DirtControl.handle);
    EXPECT_EQ(DirtControl.blocking, 60);
    EXPECT_EQ(DirtControl.count, 0);

    SetGWorld(savedPort, savedDevice);
    DisposeGWorld(world);
}

// Without the application's resources the number formats cannot start: the start-up stops there with its
// code, and no later step runs.
TEST(GutsInitWithoutResources, StopsAtTheFirstFailingStep)
{
    if (hTokenStrings)
        GTEST_SKIP() << "the calculation core has already started in this process";
    EXPECT_EQ(GutsInit(), 6005);
    EXPECT_FALSE(hTokenStrings) << "SKeyInit comes after the failed step";
    EXPECT_FALSE(DirtControl.handle) << "so does InitDirt";
}

}  // namespace
