// PenDashDialogsTest.cpp - the pen dialog and the dash dialog with scripted input: what each shows for the
// value it is given, what it gives back for what the user does, the dash menu's size for the table it has,
// and a picture of each dialog.
#include "drawing/dialogs/DashDialog.h"
#include "drawing/dialogs/ValueDialogs.h"

#include "drawing/core/graphics/Dashes.h"
#include "framework/Alerts.h"
#include "tests/support/DialogSnapshots.h"
#include "tests/support/DrawingResources.h"
#include "framework/dialogs/DialogItems.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using test_support::DialogSnapshots;
using test_support::kSnapCommand;

// Dialog item numbers: scripts click or type by them, and snapshots are read by them.
constexpr int16_t kPenWidthItem = 4;
constexpr int16_t kDashPopup = 3, kRoundEnds = 4, kNormal = 5, kDoubled = 6, kHalved = 7, kExample = 10;

// The dash table and the dialogs' resources as the application has them.
struct SmallDialogs : test_support::DrawingResourcesTest {
    void SetUp() override
    {
        DrawingResourcesTest::SetUp();
        HeadlessResetInput();
        OKAlert(0);
        // A fatal failure here keeps the test body from running, so the tests can rely on having a
        // dash table.
        ASSERT_TRUE(dashData);
    }
    void TearDown() override
    {
        // A script still pending means a dialog the test expected never opened or never took its
        // input.
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
        HeadlessResetInput();
        DrawingResourcesTest::TearDown();
    }
};

TEST_F(SmallDialogs, ThePenDialogShowsPointsAndGivesBack256ths)
{
    // 384 is a point and a half; a negative width shows one point.
    for (const auto& [width, shown] : {std::pair<int16_t, double>{384, 1.5}, {-5, 1.0}, {0, 0.0}}) {
        // Made afresh for each width, so the single snapshot checked below belongs to this pass.
        DialogSnapshots snaps;
        int16_t w = width;
        // The script is queued before the call because PenDialog returns only once the dialog has
        // closed. The snapshot command comes before Escape, while there is still a dialog to
        // record.
        HeadlessScriptModal(HeadlessModal().Command(kSnapCommand).Escape());
        EXPECT_EQ(PenDialog(&w), 0);
        EXPECT_EQ(w, width) << "Cancel keeps the width";
        ASSERT_EQ(snaps.size(), 1u);
        EXPECT_EQ(snaps[0].Counter(kPenWidthItem), shown) << width;
        EXPECT_EQ(snaps[0].Minimum(kPenWidthItem), 0);
        EXPECT_EQ(snaps[0].Maximum(kPenWidthItem), 8);
        EXPECT_EQ(snaps[0].Step(kPenWidthItem), 0.25);
    }
    // Points times 256 with the fraction dropped: 0.3 gives 76.8 and is stored as 76, while 2.25
    // gives exactly 576. The limits 0 and 8 are accepted themselves.
    const struct {
        const char* typed;
        int16_t width;
    } typed[] = {{"0.3", 76}, {"8", 2048}, {"2.25", 576}, {"0", 0}};
    for (const auto& c : typed) {
        // None of the expected widths is 384, so a dialog that wrote nothing back would fail every
        // case.
        int16_t w = 384;
        HeadlessScriptModal(HeadlessModal().Type(c.typed).Return());
        EXPECT_EQ(PenDialog(&w), 1) << c.typed;
        EXPECT_EQ(w, c.width) << c.typed;
    }
}

TEST_F(SmallDialogs, APenWidthPastEightPointsKeepsThePenDialogOpen)
{
    // OK with 9 typed: the toolkit alerts, puts the limit in and the dialog stays; the second OK takes 8.
    int16_t w = 256;
    HeadlessScriptModal(HeadlessModal().Type("9").Return().Return());
    EXPECT_EQ(PenDialog(&w), 1);
    EXPECT_EQ(w, 8 * 256);
    bool alerted = false;
    // The whole log is searched, so the check does not depend on where the alert falls among the
    // openings.
    for (const HeadlessModalOpening& o : HeadlessModalLog())
        alerted |= o.kind == DisplayModalKind::Alert;
    EXPECT_TRUE(alerted);
}

// Chooses menu item popup, sets the round-ends box and a length button, and clicks OK.
HeadlessModal DashScript(MenuItemIndex popup, bool round, int16_t lengths)
{
    HeadlessModal m;
    m.ChoosePopupItem(kDashPopup, popup);
    // The click toggles the box, so this relies on a start code without round ends (0x40), as both
    // starts used below are.
    if (round)
        m.ClickItem(kRoundEnds);
    m.ClickItem(lengths);
    // The snapshot is taken after the choices and before OK (item 1), so it shows the buttons as
    // the user left them.
    m.Command(kSnapCommand).ClickItem(1);
    return m;
}

TEST_F(SmallDialogs, TheDashDialogGivesTheCodeOfWhatIsChosen)
{
    // The low four bits are the menu item less one, 0x10 is doubled, 0x20 halved and 0x40 round
    // ends. Item 4 with round ends and doubled gives 3 + 0x40 + 0x10 = 0x53; item 16 halved gives
    // 15 + 0x20 = 0x2F.
    const struct {
        int16_t start;
        MenuItemIndex popup;
        bool round;
        int16_t lengths;
        int16_t code;
        const char* why;
    } cases[] = {
        {0, 4, true, kDoubled, 0x53, "pattern 3, round ends, doubled"},
        {0, 1, true, kHalved, 0, "solid drops every other bit"},
        {0x12, 3, false, kNormal, 0x02, "normal lengths clear the doubling"},
        {0, 16, false, kHalved, 0x2F, "the last entry a code can name, halved"},
    };
    for (const auto& c : cases) {
        DialogSnapshots snaps;
        int16_t dash = c.start;
        HeadlessScriptModal(DashScript(c.popup, c.round, c.lengths));
        EXPECT_EQ(DashDialog(&dash, 256), 1) << c.why;
        EXPECT_EQ(dash, c.code) << c.why;
        ASSERT_EQ(snaps.size(), 1u);
        for (int16_t n : {kNormal, kDoubled, kHalved})
            EXPECT_EQ(snaps[0].Value(n), n == c.lengths) << c.why << ": one length button is on";
    }
    EXPECT_EQ(GetMenuHandle(kDashMenuID), nullptr) << "the menu goes with the dialog";
}

TEST_F(SmallDialogs, TheDashDialogOpensOnTheCodeItIsGivenAndCancelKeepsIt)
{
    DialogSnapshots snaps;
    int16_t dash = 0x63;   // pattern 3, halved, round ends
    // The snapshot comes before the pop-up is changed, so it shows the opening state. The change
    // to solid is there to give Escape something to discard.
    HeadlessScriptModal(HeadlessModal().Command(kSnapCommand).ChoosePopupItem(kDashPopup, 1).Escape());
    EXPECT_EQ(DashDialog(&dash, 128), 0);
    EXPECT_EQ(dash, 0x63);
    ASSERT_EQ(snaps.size(), 1u);
    // 0x63 has 3 in its low four bits, and item 1 is solid, so pattern 3 is item 4.
    EXPECT_EQ(snaps[0].Value(kDashPopup), 4);
    EXPECT_EQ(snaps[0].Value(kRoundEnds), 1);
    EXPECT_EQ(snaps[0].Value(kHalved), 1);
    EXPECT_EQ(snaps[0].Value(kNormal), 0);
    EXPECT_EQ(snaps[0].Value(kExample), 256) << "half a point is previewed one point wide";
    const render_support::GoldenResult picture =
        render_support::CompareWithGolden(snaps[0].picture, "tests/drawing/dialogs/golden/dash-dialog.png");
    EXPECT_TRUE(picture.matches) << picture.message;
}

TEST_F(SmallDialogs, ThePenDialogsPicture)
{
    DialogSnapshots snaps;
    int16_t w = 384;
    HeadlessScriptModal(HeadlessModal().Command(kSnapCommand).Escape());
    PenDialog(&w);
    ASSERT_EQ(snaps.size(), 1u);
    const render_support::GoldenResult picture =
        render_support::CompareWithGolden(snaps[0].picture, "tests/drawing/dialogs/golden/pen-dialog.png");
    EXPECT_TRUE(picture.matches) << picture.message;
}

TEST_F(SmallDialogs, TheDashMenuHasAnItemForSolidAndEachEntryUpToSixteen)
{
    // The loop puts its own tables in the global dashData, so the application's handle is kept
    // here.
    Handle saved = dashData;
    for (const auto& [entries, items] : {std::pair<int16_t, int16_t>{20, 16}, {4, 5}, {15, 16}, {0, 1}}) {
        // A table is a two-byte count followed by seven bytes an entry. Only the count is filled
        // in; the entries stay zero.
        dashData = NewHandleClear(Size(2 + 7 * entries));
        std::memcpy(*dashData, &entries, sizeof entries);
        int16_t count = 0, width = 0, height = 0;
        // The item count is the entries, at most 15, plus one for solid: 20 gives 16, 4 gives 5
        // and 0 gives 1. The cell size is the same for every table.
        DashMenuCalc(nullptr, &count, &width, &height);
        EXPECT_EQ(count, items) << entries << " entries";
        EXPECT_EQ(width, 107);
        EXPECT_EQ(height, 18);
        DisposeHandle(dashData);
    }
    // This has to precede InstallDashMenu and TearDown, since dashData still names the table
    // disposed in the last pass.
    dashData = saved;
    MenuRef menu = InstallDashMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(GetMenuHandle(kDashMenuID), menu);
    EXPECT_EQ(DashMenuEnable(menu, 3), 1);
    // No dialog owns the menu installed here, so the test removes it itself.
    RemoveUserItemMenu(kDashMenuID);
}

}  // namespace
