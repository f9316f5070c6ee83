// GutsInitTest.cpp - the start-up of the calculation core: every step in order with the application's
// resources, and the first failing step's code without them.
#include "chart/engine/Dirt.h"
#include "core/CanonFormats.h"
#include "core/KeywordTables.h"
#include "core/MemReserve.h"
#include "core/TokenScanner.h"
#include "tests/core/StringsFixture.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"

#include <cstdlib>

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
// code, and no later step runs. The test binary has started as the application does, so this runs in a
// child process that closes every resource file and forgets what the start-up made; its exit status says
// which check failed (0: none).
int StartWithoutResources()
{
    CloseResFile(kSystemResFile);   // closes every file
    hTokenStrings = nullptr;
    DirtControl.handle = nullptr;
    if (GutsInit() != 6005)
        return 1;
    if (hTokenStrings)
        return 2;   // SKeyInit comes after the failed step
    if (DirtControl.handle)
        return 3;   // so does InitDirt
    return 0;
}

TEST(GutsInitWithoutResourcesDeathTest, StopsAtTheFirstFailingStep)
{
    // The child ends as a program does, its static objects destroyed and, in a sanitized build, checked
    // for leaks at exit: the windows the start-up made are still listed then.
    EXPECT_EXIT(std::exit(StartWithoutResources()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
