/*
 * Checks that looking up an application by its creator code finds nothing and launches nothing in
 * the three modes tried, and that an application already found is handed back for a find request
 * while a launch request still ends in fnfErr.
 */
#include "UI_Sources/UIFile/AppFinder.h"

#include <gtest/gtest.h>

namespace {

constexpr OSType kEquationEditor = FOUR_CHAR_CODE("EQNE");

TEST(AppFinder, NoApplicationIsFoundByCreatorAndNoneIsLaunched)
{
    struct Case {
        int16_t mode;
        uint32_t flags;
        OSErr want;
    } cases[] = {
        {kAppFindRunning, 0, kProcNotFound},   // only running processes: not searched for
        {kAppFindFile, 0, fnfErr},
        {kAppLaunch, 0x4800, fnfErr},
    };
    for (const Case& c : cases) {
        // Starts true so that the check below proves the call itself cleared it.
        Boolean launched = true;
        ProcessSerialNumber psn{7, 7};
        FSSpec spec{};
        EXPECT_EQ(SignatureToApp(kEquationEditor, nullptr, &psn, &spec, &launched, c.mode, c.flags), c.want) << c.mode;
        EXPECT_FALSE(launched) << c.mode;
        EXPECT_EQ(SignatureToApp(kEquationEditor, nullptr, nullptr, nullptr, nullptr, c.mode, c.flags), c.want);
    }
}

TEST(AppFinder, AFoundApplicationIsReportedButNeverLaunched)
{
    FSSpec app{};
    app.parID = 12;
    FSSpec out{};
    Boolean launched = false;
    EXPECT_EQ(FoundApp(&app, kAppFindFile, 0, nullptr, &out, &launched), noErr);
    EXPECT_EQ(+out.parID, 12);
    EXPECT_EQ(FoundApp(&app, kAppLaunch, 0x4800, nullptr, &out, &launched), fnfErr);
    EXPECT_FALSE(launched);
    FSVolumeRefNum volume = 0;
    // Just one volume is listed: index 1 succeeds and index 2 ends the enumeration with nsvErr.
    EXPECT_EQ(GetIndVolume(1, &volume), noErr);
    EXPECT_EQ(GetIndVolume(2, &volume), nsvErr);
}

}  // namespace
