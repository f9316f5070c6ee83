// AlignDialogTest.cpp - the align dialog with scripted clicks: one box per axis, the grid button, Cancel.
#include "drawing/dialogs/AlignDialog.h"

#include "tests/support/DialogSnapshots.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int16_t kGrid = 5, kLeft = 6, kTop = 7, kRight = 8, kBottom = 9, kMiddleDown = 10, kMiddleAcross = 11;

struct AlignDialogTest : ::testing::Test {
    void SetUp() override { HeadlessResetInput(); }
    void TearDown() override
    {
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
        HeadlessResetInput();
    }
};

TEST_F(AlignDialogTest, ItGivesOneChoicePerAxisAndTheGridButtonAddsSnapping)
{
    const struct {
        std::vector<int16_t> clicks;
        int16_t ending;   // 1 OK, 5 the grid button, 2 Cancel
        int16_t word;
        const char* why;
    } cases[] = {
        {{}, 1, 0, "no box: nothing to do"},
        {{}, kGrid, 0x40, "the grid button alone snaps"},
        {{kLeft, kRight}, 1, kAlignRight, "right edges turn left edges off"},
        {{kLeft, kLeft}, 1, 0, "a second click turns a box off"},
        {{kLeft, kBottom, kMiddleAcross}, 1, kAlignCentreAcross | kAlignBottom, "the axes are apart"},
        {{kTop, kMiddleDown, kRight}, kGrid, kAlignCentreDown | kAlignRight | kAlignToGrid, "boxes and the grid"},
        {{kTop, kLeft}, 2, 0, "Cancel"},
    };
    for (const auto& c : cases) {
        HeadlessModal script;
        for (int16_t item : c.clicks)
            script.ClickItem(item);
        script.ClickItem(c.ending);
        HeadlessScriptModal(script);
        EXPECT_EQ(AlignDialog(), c.word) << c.why;
    }
}

TEST_F(AlignDialogTest, ItOpensClearAndShowsTheBoxesAsTheWordStands)
{
    test_support::DialogSnapshots snaps;
    HeadlessScriptModal(HeadlessModal().ClickItem(kLeft).ClickItem(kBottom).Command(test_support::kSnapCommand).ClickItem(1));
    EXPECT_EQ(AlignDialog(), kAlignLeft | kAlignBottom);
    HeadlessScriptModal(HeadlessModal().Command(test_support::kSnapCommand).ClickItem(1));
    EXPECT_EQ(AlignDialog(), 0) << "every opening starts clear";
    ASSERT_EQ(snaps.size(), 2u);
    for (int16_t n : {kLeft, kTop, kRight, kBottom, kMiddleDown, kMiddleAcross}) {
        EXPECT_EQ(snaps[0].Value(n), n == kLeft || n == kBottom) << n;
        EXPECT_EQ(snaps[1].Value(n), 0) << n;
    }
    const render_support::GoldenResult picture =
        render_support::CompareWithGolden(snaps[0].picture, "tests/drawing/dialogs/golden/align-dialog.png");
    EXPECT_TRUE(picture.matches) << picture.message;
}

}  // namespace
