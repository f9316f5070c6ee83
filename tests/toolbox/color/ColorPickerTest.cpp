// ColorPickerTest.cpp - NPickColor through the display backend's picker: headless answers from its script,
// reports an unscripted pick, and a backend without a picker answers as cancelled.
#include "toolbox/color/ColorPicker.h"

#include "toolbox/display/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs NPickColor against the headless display, which takes its answers from a script queued
// beforehand. Each test queues a choice or a cancel, calls NPickColor on the fixture's request,
// then checks the record, the callback and the reported failures. The two lists are globals
// because the callbacks that fill them are plain functions with no access to the fixture; SetUp
// empties them before each test.
std::vector<std::string> gFailures;
std::vector<CMColor> gHeard;

// Keeps a copy of the colour, so the tests can look at it after the call, and checks that the
// caller's number arrives unchanged.
void HearColor(int32_t userData, NPMColor* color)
{
    EXPECT_EQ(userData, 42);
    gHeard.push_back(color->color);
}

// Owns one reference to the RGB profile for the length of a test. The request only borrows it, so
// a test closes the profile in info_ only when the pick has put another one there.
class ColorPicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessResetInput();
        gFailures.clear();
        gHeard.clear();
        HeadlessSetFailureProc([](const std::string& message) { gFailures.push_back(message); });
        ASSERT_EQ(CMGetDefaultProfileBySpace(cmSRGBData, &rgb_), noErr);
        info_ = NColorPickerInfo{};
        info_.theColor.profile = rgb_;
        info_.theColor.color.rgb = {1, 2, 3};
        info_.dstProfile = rgb_;
        info_.flags = kColorPickerDialogIsModal;
        info_.colorProc = HearColor;
        info_.colorProcData = 42;
        // A Pascal string: the length byte 4 and four letters, five bytes with no terminating
        // zero.
        std::memcpy(info_.prompt, "\4Fill", 5);
    }
    void TearDown() override
    {
        HeadlessSetFailureProc(nullptr);
        HeadlessResetInput();
        CMCloseProfile(rgb_);
    }

    CMProfileRef rgb_ = nullptr;
    NColorPickerInfo info_{};
};

TEST_F(ColorPicker, ScriptedChoiceReachesTheRecordAndTheCallback)
{
    CMColor orange{};
    orange.rgb = {65535, 32768, 0};
    HeadlessScriptColorPick(orange);
    ASSERT_EQ(NPickColor(&info_), noErr);
    EXPECT_TRUE(info_.newColorChosen);
    EXPECT_EQ(info_.theColor.profile, rgb_) << "in the profile passed";
    EXPECT_EQ(info_.theColor.color.rgb.green, 32768);
    ASSERT_EQ(gHeard.size(), 1u);
    EXPECT_EQ(gHeard[0].rgb.red, 65535);
    // The answer has blue 0 and the request had 3, so finding 3 here shows the request was
    // recorded before the answer overwrote it.
    const NColorPickerInfo seen = HeadlessLastColorPickRequest();
    EXPECT_EQ(seen.theColor.color.rgb.blue, 3) << "the request as the caller filled it";
    EXPECT_EQ(seen.flags, kColorPickerDialogIsModal);
    EXPECT_EQ(std::memcmp(seen.prompt, "\4Fill", 5), 0);
    EXPECT_TRUE(gFailures.empty());
}

TEST_F(ColorPicker, ChoiceInAnotherProfileHandsOverAReference)
{
    CMProfileRef cmyk = nullptr;
    ASSERT_EQ(CMGetDefaultProfileBySpace(cmCMYKData, &cmyk), noErr);
    CMColor black{};
    black.cmyk = {0, 0, 0, 65535};
    HeadlessScriptColorPick(black, cmyk);
    CMCloseProfile(cmyk);   // the script keeps its own reference
    ASSERT_EQ(NPickColor(&info_), noErr);
    // The address still names a live profile, though the test has closed its own reference,
    // because the pick passes one on in the record.
    ASSERT_EQ(info_.theColor.profile, cmyk);
    OSType space = 0;
    EXPECT_EQ(CMGetProfileSpace(info_.theColor.profile, &space), noErr);
    EXPECT_EQ(space, cmCMYKData);
    EXPECT_EQ(info_.theColor.color.cmyk.black, 65535);
    CMCloseProfile(info_.theColor.profile);   // the caller's to close
}

TEST_F(ColorPicker, CancelUnscriptedAndNoPicker)
{
    HeadlessScriptColorPickCancel();
    // A cancel by the user is no error: the call returns noErr and only newColorChosen tells. With
    // nothing queued, as next, the same call returns userCanceledErr and reports a failure.
    EXPECT_EQ(NPickColor(&info_), noErr);
    EXPECT_FALSE(info_.newColorChosen);
    EXPECT_EQ(info_.theColor.color.rgb.red, 1) << "the colour stays";
    EXPECT_TRUE(gHeard.empty());

    EXPECT_EQ(NPickColor(&info_), userCanceledErr) << "nothing scripted";
    ASSERT_EQ(gFailures.size(), 1u);
    EXPECT_EQ(gFailures[0], "unscripted colour picker \"Fill\"");
    EXPECT_EQ(NPickColor(nullptr), paramErr);

    CMColor gray{};
    HeadlessScriptColorPick(gray, rgb_);
    HeadlessResetInput();   // drops the queued pick and its reference
    EXPECT_EQ(NPickColor(&info_), userCanceledErr);

    // Static, so the record outlives its time as the installed backend. The members can all be
    // null because NPickColor is the only call made while it is in place.
    static const DisplayBackendRec kNoPicker = {
        .name = "no picker",
        .NewNativeWindow = nullptr,
        .DisposeNativeWindow = nullptr,
        .ShowNativeWindow = nullptr,
        .PresentWindow = nullptr,
        .WaitForInput = nullptr,
        .TrackPopupMenu = nullptr,
        .ReportUnscriptedModal = nullptr,
        .Beep = nullptr,
        .Now = nullptr,
        .PickColor = nullptr,
    };
    SetDisplayBackend(&kNoPicker);
    // Set beforehand so that the false below proves the call clears the flag even when there is no
    // picker.
    info_.newColorChosen = true;
    EXPECT_EQ(NPickColor(&info_), userCanceledErr);
    EXPECT_FALSE(info_.newColorChosen);
    // Takes kNoPicker out again before TearDown and later tests use the display.
    SetDisplayBackend(nullptr);
}

}  // namespace
