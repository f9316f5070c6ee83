/*
 * Exercises LoadConfig, which fills the global config record from an open resource file and, once
 * preferences exist, takes the graphics mode from them. The fixture installs the flippers and
 * clears the record before a test runs. Tests push the reference number of each file they leave
 * open, and teardown closes those files before it unregisters the flippers.
 */
#include "shell/Shell.h"

#include "drawing/core/graphics/Dashes.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include "tests/support/PrefsFixture.h"
#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class Config : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(InstallDrawingFlippers(), noErr);
        config = ConfigRec{};
    }
    void TearDown() override
    {
        for (int16_t file : files_)
            CloseResFile(file);
        config = ConfigRec{};
        RegisterResourceFlipper(kDashResType, nullptr);
        RegisterResourceFlipper(kConfigResType, nullptr);
    }
    void OpenApplication()
    {
        int16_t ref = OpenApplicationResFile();
        ASSERT_GE(ref, 0);
        files_.push_back(ref);
    }
    std::vector<int16_t> files_;
};

TEST_F(Config, ReadsTheBundleResourceAndTakesTheModeFromThePreferences)
{
    OpenApplication();
    ASSERT_EQ(LoadConfig(), noErr);
    EXPECT_EQ(config.scriptSizePercent, 75);
    EXPECT_EQ(config.graphicsMode, 0) << "no preferences yet: the resource's byte";

    // From here the same resource gives a different mode: the default flags yield 1, and clearing
    // optionFlags yields 0 at the next load.
    test_support::PrefsFixture prefs(kPrefsDefaultGraphics);
    ASSERT_EQ(LoadConfig(), noErr);
    EXPECT_EQ(config.graphicsMode, 1);
    (**prefs.prefs).optionFlags = 0;
    ASSERT_EQ(LoadConfig(), noErr);
    EXPECT_EQ(config.graphicsMode, 0);
}

TEST_F(Config, AResourceOfAnotherSizeIsRefusedAndChangesNothing)
{
    test_support::ScratchFolder folder("config");
    const std::string path = folder.Path("config.rsrc");
    CreateResFile(path);
    int16_t file = OpenResFile(path, fsRdWrPerm);
    ASSERT_GT(file, 0);
    Handle h = NewHandleClear(9);
    // The resource file owns the handle from here, so the test does not dispose of it.
    AddResource(h, kConfigResourceType, kConfigResourceId, reinterpret_cast<const unsigned char*>("\0"));
    CloseResFile(file);
    file = OpenResFile(path, fsRdPerm);
    ASSERT_GT(file, 0);
    files_.push_back(file);

    // 33 differs from the bundle's 75 and from a cleared record, so a partial load would show.
    config.scriptSizePercent = 33;
    EXPECT_EQ(LoadConfig(), kFlipperDeclinedErr);
    EXPECT_EQ(config.scriptSizePercent, 33);
}

}  // namespace
