// MemoryWarningsTest.cpp - the memory warning: once per rise in the level, at most every ten seconds, from
// the once-a-second timer; suspend and resume switching the keyboard script and the background flag.
#include "framework/MemoryWarnings.h"

#include "core/MemReserve.h"
#include "shell/Shell.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/events/Events.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> gFailures;

class MemoryWarningsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (resFile_ < 0)
            resFile_ = OpenApplicationResFile();
    }
    void SetUp() override
    {
        ASSERT_GE(resFile_, 0) << "application resource file";
        UseResFile(resFile_);
        HeadlessResetInput();
        gFailures.clear();
        HeadlessSetFailureProc([](const std::string& message) { gFailures.push_back(message); });
        ASSERT_EQ(MemBoot(), noErr);
        lastLevel = 0;
        lastMsg = 0;
        HeadlessAdvanceClock(20.0);
    }
    void TearDown() override
    {
        MemWarnings_Destroy();
        SetHeapLimit(0);
        MemInit();
        HeadlessSetFailureProc(nullptr);
        HeadlessResetInput();
        EXPECT_TRUE(gFailures.empty()) << gFailures.front();
    }
    // Makes the reserve's check answer level: the block that level stands for is emptied and the heap
    // left no room to restore it.
    static void ForceLevel(int16_t level)
    {
        SetHeapLimit(0);
        ASSERT_EQ(MemInit(), 0);
        if (level == 0)
            return;
        EmptyHandle(level == 3 ? ReserveThree : level == 2 ? ReserveTwo : ReserveOne);
        SetHeapLimit(HeapBytesInUse() + kReserveBlockSize / 2);
        ASSERT_EQ(MemInit(), level);   // the reserve now knows it is short
    }
    // The warnings shown so far: their texts.
    static std::vector<std::string> Warnings()
    {
        std::vector<std::string> texts;
        for (const HeadlessModalOpening& o : HeadlessModalLog())
            texts.push_back(o.text);
        return texts;
    }
    static inline int16_t resFile_ = -1;
};

TEST_F(MemoryWarningsTest, EachRiseWarnsOnceAtMostEveryTenSeconds)
{
    struct Step {
        int16_t level;
        double seconds;   // the clock moves this far after the check
        bool warns;
    };
    const Step steps[] = {
        {2, 1, true},    {2, 1, false},  {2, 58, false},   // a level that stays put warns once
        {3, 1, true},                                      // a rise, a minute after: warns again
        {0, 1, false},   {1, 1, false},                    // a rise within ten seconds of the last warning
        {1, 12, false},  {0, 1, false},  {1, 1, true},     // back to 0 and up again, later: warns
        {2, 1, false},                                     // too soon again, and the rise is spent
        {2, 20, false},
    };
    size_t shown = 0;
    int i = 0;
    for (const Step& s : steps) {
        ForceLevel(s.level);
        if (s.warns)
            HeadlessScriptModal(HeadlessModal().Return());
        MemWarnings();
        EXPECT_EQ(lastLevel, s.level) << "step " << i;
        const size_t now = Warnings().size();
        EXPECT_EQ(now - shown, s.warns ? 1u : 0u) << "step " << i;
        shown = now;
        HeadlessAdvanceClock(s.seconds);
        i++;
    }
}

TEST_F(MemoryWarningsTest, TheTimerChecksEverySecond)
{
    ForceLevel(2);
    HeadlessScriptModal(HeadlessModal().Return());
    MemWarnings_Initialize();
    MemWarnings_Initialize();   // once only
    RunCurrentEventLoop(60.0);
    EXPECT_EQ(Warnings().size(), 1u) << "a minute at level 2 warns once";
    EXPECT_EQ(lastLevel, 2);

    ForceLevel(3);
    HeadlessScriptModal(HeadlessModal().Return());
    RunCurrentEventLoop(2.0);
    const std::vector<std::string> texts = Warnings();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0], texts[1]) << "level 3 has its own message";

    MemWarnings_Destroy();
    ForceLevel(0);
    RunCurrentEventLoop(3.0);
    EXPECT_EQ(lastLevel, 3) << "no check runs without the timer";
}

TEST_F(MemoryWarningsTest, SuspendAndResumeSwitchTheKeyboardOnlyBetweenTwoScripts)
{
    struct Case {
        int32_t startup, current;
        int32_t suspended, resumed;   // the keyboard script after each
    };
    const Case cases[] = {
        {smRoman, smJapanese, smRoman, smJapanese},
        {smJapanese, smJapanese, smRoman, smRoman},   // the same script: the keyboard stays as it is
        {kNoScript, smJapanese, smRoman, smJapanese},
        {smJapanese, kNoScript, smJapanese, smJapanese},
    };
    for (const Case& c : cases) {
        KeyScript(smRoman);
        startupScript = c.startup;
        currentScript = c.current;
        EventRef deactivated = nullptr, activated = nullptr, other = nullptr;
        CreateEvent(nullptr, kEventClassApplication, kEventAppDeactivated, 0, 0, &deactivated);
        CreateEvent(nullptr, kEventClassApplication, kEventAppActivated, 0, 0, &activated);
        CreateEvent(nullptr, kEventClassApplication, kEventAppQuit, 0, 0, &other);
        EXPECT_EQ(HandleSuspendResumeEvents(nullptr, deactivated, nullptr), noErr);
        EXPECT_EQ(gSuspendEvtReceived, 1);
        EXPECT_EQ(GetScriptManagerVariable(smKeyScript), c.suspended) << c.startup << ", " << c.current;
        EXPECT_EQ(HandleSuspendResumeEvents(nullptr, activated, nullptr), noErr);
        EXPECT_EQ(gSuspendEvtReceived, 0);
        EXPECT_EQ(GetScriptManagerVariable(smKeyScript), c.resumed) << c.startup << ", " << c.current;
        EXPECT_EQ(HandleSuspendResumeEvents(nullptr, other, nullptr), eventNotHandledErr);
        ReleaseEvent(deactivated);
        ReleaseEvent(activated);
        ReleaseEvent(other);
    }
    startupScript = currentScript = kNoScript;
    KeyScript(smRoman);
}

}   // namespace
