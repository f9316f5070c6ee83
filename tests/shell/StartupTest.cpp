#include "shell/Startup.h"

#include "chart/objects/ChartObjects.h"
#include "drawing/core/HitTest.h"
#include "framework/Alerts.h"
#include "framework/WindowTable.h"
#include "shell/DocumentTypes.h"
#include "shell/MenuBar.h"
#include "shell/preferences/Preferences.h"
#include "shell/Shell.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/gestalt/Gestalt.h"
#include "toolbox/movies/Movies.h"
#include "toolbox/movies/ScriptedMovieEngine.h"
#include "toolbox/resources/ResourceFlippers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using test_support::ScopedEnv;
using test_support::ScratchFolder;

// The application's start-up run again in this process, with a private configuration home and without
// windows for its alerts; what it changes of the shared start-up state comes back afterwards.
class Startup : public ::testing::Test {
protected:
    void TearDown() override
    {
        ReplaceGestaltValue(FOUR_CHAR_CODE("sysv"), 0x1050);
        if (currentPrefs != savedPrefs_)
            DisposeHandle(currentPrefs);
        currentPrefs = savedPrefs_;
        config = savedConfig_;
        *Features = savedFeatures_;
        DefaultFontNumber = savedFont_;
        ShowNoWindows = savedShowNoWindows_;
        ClearMenuBar();
        RestoreHitWorld();
        gWriteUnshownAlerts = true;
        // The flippers as the test binary's own start-up left them.
        InitResourceFlippers();
    }
    // Each start-up makes a hit world of its own: the one it made goes, the binary's own comes back.
    void RestoreHitWorld()
    {
        if (HitWorld && HitWorld != savedHitWorld_)
            DisposeGWorld(HitWorld);
        HitWorld = savedHitWorld_;
        HitPort = savedHitWorld_;
        gwPixMap = savedHitWorld_ ? GetGWorldPixMap(savedHitWorld_) : PixMapHandle();
    }
    bool Ran(const char* step) const
    {
        const auto& trace = StartupTrace();
        return std::find(trace.begin(), trace.end(), step) != trace.end();
    }

    ScratchFolder folder_{"corvantine-startup"};
    ScopedEnv home_{"XDG_CONFIG_HOME", folder_.Path("home")};
    PrefsHandle savedPrefs_ = currentPrefs;
    ConfigRec savedConfig_ = config;
    FeaturesRec savedFeatures_ = *Features;
    int16_t savedFont_ = DefaultFontNumber;
    int16_t savedShowNoWindows_ = ShowNoWindows;
    GWorldPtr savedHitWorld_ = HitWorld;
    bool quiet_ = [] {
        currentPrefs = PrefsHandle();
        ShowNoWindows = 1;
        gWriteUnshownAlerts = false;
        return true;
    }();
};

TEST_F(Startup, RunsItsStepsInOrderAndMakesThePreferences)
{
    ASSERT_EQ(InitSystem(), 1) << StartupFailure();
    const std::vector<std::string> expected = {
        "InitToolbox", "InstallCommandHandlers", "HandleSuspendResumeEvents", "SetupBeziers", "GetFeatures", "InitWindowStorage",
        "InitSystem7", "TInitWindows", "LoadConfig", "InitPatterns", "OpenPrefs", "DefaultSymbolFont",
        "InstallStandardMBar", "GutsInit", "InitChartGlobals", "CreateNewToolPalette", "Palettes", "LoadAnyLibraries",
        "DocumentTypes"};
    EXPECT_EQ(StartupTrace(), expected);
    EXPECT_TRUE(StartupFailure().empty());
    ASSERT_TRUE(currentPrefs);
    EXPECT_TRUE(std::filesystem::exists(folder_.Path("home/corvantine/Corvantine Preferences")));
    EXPECT_EQ(config.graphicsMode, 1) << "option bit 0x1000 of new preferences";
    EXPECT_EQ(Features->systemVersion, 0x1050);
    EXPECT_EQ(Features->quickTimeVersion, 0);
    EXPECT_EQ(+Features->colorSyncPresent, 1);
    EXPECT_NE(gQVDocTypesHandle, nullptr);
    Handle bar = GetMenuBar();
    ASSERT_TRUE(bar && StoredMenuBar("Background MenuBar"));
    EXPECT_EQ(GetHandleSize(bar), GetHandleSize(StoredMenuBar("Background MenuBar")));
    EXPECT_EQ(std::memcmp(*bar, *StoredMenuBar("Background MenuBar"), GetHandleSize(bar)), 0)
        << "the background bar is installed until a document window asks for its own";
    DisposeHandle(bar);

    RestoreHitWorld();

    // The tests' own start-up: the same steps without the user's state.
    DisposeHandle(currentPrefs);
    currentPrefs = PrefsHandle();
    ASSERT_EQ(InitSystem(StartupScope::kWithoutUserState), 1) << StartupFailure();
    EXPECT_FALSE(Ran("OpenPrefs"));
    EXPECT_FALSE(Ran("InitSystem7"));
    EXPECT_FALSE(Ran("InstallCommandHandlers"));
    EXPECT_FALSE(Ran("InstallStandardMBar"));
    EXPECT_FALSE(currentPrefs);
}

// A command that shows nothing keeps the user's state and the handlers, and leaves out the menu bars the
// desktop installs; the tool palette's window waits until something asks for it.
TEST_F(Startup, AHeadlessCommandStartsWithTheUsersStateAndNoMenuBars)
{
    ClearMenuBar();
    ASSERT_EQ(InitSystem(StartupScope::kHeadlessCommand), 1) << StartupFailure();
    const std::vector<std::string> expected = {
        "InitToolbox", "InstallCommandHandlers", "HandleSuspendResumeEvents", "SetupBeziers", "GetFeatures", "InitWindowStorage",
        "InitSystem7", "TInitWindows", "LoadConfig", "InitPatterns", "OpenPrefs", "DefaultSymbolFont",
        "GutsInit", "InitChartGlobals", "CreateNewToolPalette", "Palettes", "LoadAnyLibraries", "DocumentTypes"};
    EXPECT_EQ(StartupTrace(), expected);
    EXPECT_TRUE(currentPrefs) << "a saved document carries the user's preferences as on the desktop";
    Handle bar = GetMenuBar();
    ASSERT_TRUE(bar);
    int16_t menus = -1;
    std::memcpy(&menus, *bar, sizeof menus);
    EXPECT_EQ(menus, 0) << "no menu bar is installed";
    DisposeHandle(bar);
}

// The features are what the toolbox has: a movie engine makes the movie toolbox's version appear, and the
// start-up then enters the movie toolbox; without one neither happens.
TEST_F(Startup, TheFeaturesFollowWhatTheToolboxHas)
{
    const uint8_t quickTimeWas = QuickTimeAvail;
    for (const bool engine : {true, false}) {
        SCOPED_TRACE(engine);
        SetMovieEngine(engine ? &kScriptedMovieEngine : nullptr);
        QuickTimeAvail = 0;
        ASSERT_EQ(InitSystem(StartupScope::kWithoutUserState), 1) << StartupFailure();
        EXPECT_EQ(Features->quickTimeVersion, engine ? kMovieToolboxVersion : 0);
        EXPECT_EQ(+QuickTimeAvail, engine ? 1 : 0);
        EXPECT_EQ(Features->quickDrawVersion, 0x0200);
        EXPECT_EQ(Features->systemVersion, 0x1050);
        EXPECT_NE(Features->appleEventAttributes, 0);
        EXPECT_EQ(+Features->colorSyncPresent, 1);
        RestoreHitWorld();
        ExitMovies();
    }
    SetMovieEngine(nullptr);
    QuickTimeAvail = quickTimeWas;
}

TEST_F(Startup, ASystemOlderThanTheOldestItRunsOnStopsBeforeThePreferences)
{
    struct Case {
        int32_t version;
        bool starts;
    };
    for (const Case c : {Case{0x104F, false}, Case{0x1050, true}, Case{0x1100, true}}) {
        SCOPED_TRACE(c.version);
        ASSERT_EQ(ReplaceGestaltValue(FOUR_CHAR_CODE("sysv"), c.version), noErr);
        EXPECT_EQ(InitSystem(), c.starts ? 1 : 0);
        EXPECT_EQ(Ran("OpenPrefs"), c.starts);
        EXPECT_EQ(Ran("GutsInit"), c.starts);
        if (!c.starts) {
            EXPECT_EQ(LastUnshownAlertText(), "The application cannot run on this system and must quit.");
        }
        RestoreHitWorld();
        if (currentPrefs)
            DisposeHandle(currentPrefs);
        currentPrefs = PrefsHandle();
    }
}

// The document-type list as the resources hold it (big-endian): its count and each entry's numbers change
// order, the texts stay; a list whose size does not match its count is left as stored.
TEST(DocumentTypes, TheFlipperTurnsCountAndNumbersAndRefusesAMismatchedSize)
{
    std::vector<uint8_t> list(4 + 2 * sizeof(QVTypeElem), 0);
    const uint8_t head[] = {0, 0, 0, 2};
    std::memcpy(list.data(), head, 4);
    const uint8_t entry[] = {0, 0, 0, 7, 'Q', 'V', 'U', '7', 'q', 'v', '7'};
    std::memcpy(list.data() + 4 + sizeof(QVTypeElem), entry, sizeof entry);
    ASSERT_EQ(FlipSRVC(kCoreEndianResourceManagerDomain, FOUR_CHAR_CODE("SRVC"), 255, list.data(),
                       static_cast<uint32_t>(list.size()), false, nullptr), noErr);
    int32_t count;
    std::memcpy(&count, list.data(), 4);
    EXPECT_EQ(count, 2);
    QVTypeElem second;
    std::memcpy(&second, list.data() + 4 + sizeof(QVTypeElem), sizeof second);
    EXPECT_EQ(second.service, 7u);
    EXPECT_EQ(second.fileType, FOUR_CHAR_CODE("QVU7"));
    EXPECT_EQ(std::string(second.extension, 3), "qv7");

    for (const uint32_t size : {3u, 4u + 65u, 4u + 3u * 66u}) {
        std::vector<uint8_t> bad(list.size() + 66, 0);
        std::memcpy(bad.data(), head, 4);
        EXPECT_EQ(FlipSRVC(kCoreEndianResourceManagerDomain, FOUR_CHAR_CODE("SRVC"), 255, bad.data(), size, false,
                           nullptr), kFlipperDeclinedErr) << size;
    }
}

}  // namespace
