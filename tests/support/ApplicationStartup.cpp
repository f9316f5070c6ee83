// ApplicationStartup.cpp - the start-up every application test binary runs once, before its first test: the
// application's own start-up routine (InitSystem), without the user's state (no preferences file). A test
// sees the state a user's document sees: a histogram's bin labels read "[0;2)" and ">=22" because the token
// strings are loaded, whichever test runs first. A failing start-up fails every test of the binary with the
// step and code that failed.
//
// Compiled into every test binary that links the application (cmake/Corvantine.cmake).
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/DefaultParts.h"
#include "core/MemReserve.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/graphics/Dashes.h"
#include "drawing/core/graphics/Patterns.h"
#include "framework/WindowTable.h"
#include "shell/Shell.h"
#include "shell/Startup.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"
#include "toolbox/windows/Windows.h"
#include "tests/support/ScratchFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

int16_t gApplicationResFile = -1;

// The steps that read the application's resource file, in start-up order. Closing the file disposes of
// every resource read from it (the dash table, the patterns, the keyword lists ...), so these run again
// whenever a test closed it.
void ReadTheApplicationsResources()
{
    ASSERT_EQ(LoadConfig(), noErr) << "'CNFG' 128";
    InitDashes();
    InitPatterns();
    InitTheColors();
    ASSERT_EQ(GutsInit(), noErr) << "the calculation core";
    InitChartGlobals();
    LoadDocumentTypes();
}

void OpenTheApplicationsResources()
{
    gApplicationResFile = OpenApplicationResFile();
    stLocalizedResFileRefNum = gApplicationResFile;
    ASSERT_GE(gApplicationResFile, 0) << "the application's resources in " << ShareFolderPath() << " (error "
                                      << ResError() << ")";
}

bool ApplicationResFileOpen()
{
    const int16_t current = CurResFile();
    UseResFile(gApplicationResFile);
    const bool open = ResError() == noErr;
    UseResFile(current);
    return open;
}

class ApplicationStartup : public ::testing::Environment {
public:
    void SetUp() override
    {
        // GoogleTest sets environments up again for every --gtest_repeat round: the start-up runs once.
        if (started_)
            return;
        started_ = true;
        // Nothing a test does reaches the user's own settings (the recent documents, the preferences):
        // the process keeps them in a folder of its own. Tests that need particular settings point this
        // variable elsewhere for their duration. A death test's child process runs this start-up again and
        // may end without running destructors (std::_Exit, an abort), so it uses its parent's folder, named
        // in kSettingsVariable, instead of making one that nobody would remove.
        constexpr const char* kSettingsVariable = "CORVANTINE_TEST_SETTINGS";
        if (const char* parents = ::getenv(kSettingsVariable)) {
            ::setenv("XDG_CONFIG_HOME", parents, 1);
        } else {
            static test_support::ScratchFolder settings("corvantine-settings");
            ::setenv(kSettingsVariable, settings.Path().c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", settings.Path().c_str(), 1);
        }
        ASSERT_EQ(InitSystem(StartupScope::kWithoutUserState), 1) << StartupFailure();
        gApplicationResFile = stLocalizedResFileRefNum;
    }

    // The window drawing pages share lives as long as the application; a test process ends here, so it
    // goes here (a leak check at exit would report it).
    void TearDown() override
    {
        if (gSharedDrawingWindow && IsValidWindowRef(gSharedDrawingWindow))
            DisposeWindow(gSharedDrawingWindow);
        gSharedDrawingWindow = 0;
    }

private:
    bool started_ = false;
};

// Many tests open the application's resource file for what they read and close it when they end; the file
// is the one the start-up opened (a file is open once), so the next test would find the start-up's
// resources gone. Before each test the file is opened again and those steps run again when it was closed.
class ReopenApplicationResources : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        if (gApplicationResFile < 0 || ApplicationResFileOpen())
            return;
        OpenTheApplicationsResources();
        ReadTheApplicationsResources();
    }
};

[[maybe_unused]] ::testing::Environment* const kStartup = ::testing::AddGlobalTestEnvironment(new ApplicationStartup);

[[maybe_unused]] const bool kReopens = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ReopenApplicationResources);
    return true;
}();

}  // namespace
