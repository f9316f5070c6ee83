// StringsStartupTest.cpp - the string and format steps run by the calculation core's start-up.
#include "core/StringsStartup.h"

#include "core/CanonFormats.h"
#include "core/KeywordTables.h"
#include "core/MemReserve.h"
#include "core/TokenScanner.h"
#include "tests/core/StringsFixture.h"

namespace {

using StringsStartupTest = StringsTest;

TEST_F(StringsStartupTest, GutsInitRunsTheSteps) {
    InstallStringGutsSteps();
    EXPECT_EQ(GutsInit(), 0);
    EXPECT_TRUE(Intl0Stuff);
    EXPECT_TRUE(hTokenStrings);
    EXPECT_TRUE(hCanonList);
    EXPECT_EQ(decimalToken, tokenPeriod);
    // Uninstalled again, so that other tests of the start-up see it as before.
    for (int s = kGutsMyFormatInit; s < kGutsStepCount; ++s) SetGutsStep(static_cast<GutsStepID>(s), nullptr);
}

}  // namespace
