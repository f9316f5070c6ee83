// RulersDialogTest.cpp - the rulers and grids dialog on a record: what a spacing shows in its unit, what a
// change of unit does to both counters, and the bytes OK writes (the spare bytes kept).
#include "drawing/dialogs/RulersDialog.h"

#include "tests/support/DialogSnapshots.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using test_support::DialogSnapshots;
using test_support::kSnapCommand;

enum : int16_t { kUnits = 4, kRulers = 5, kHSpacing = 12, kVLines = 13, kVSpacing = 15 };

struct RulersDialogTest : ::testing::Test {
    void SetUp() override { HeadlessResetInput(); }
    void TearDown() override
    {
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
        HeadlessResetInput();
    }
    // Points, 2048 (8 points) across and 4096 (16 points) down, rulers shown, spare bytes marked.
    static RulerRec Points()
    {
        RulerRec r{};
        r.units = 2;
        r.flags = kRulersShown;
        r.spacing = {4096, 2048};
        r.hSpacing = 2048;
        r.vSpacing = 4096;
        r.hSpare[0] = 0xAB;
        r.vSpare[1] = 0xCD;
        return r;
    }
    DialogSnapshots snaps;
};

TEST_F(RulersDialogTest, ASpacingShowsInItsUnitWithTheUnitsRange)
{
    RulerRec r = Points();
    HeadlessScriptModal(HeadlessModal().Command(kSnapCommand).ChoosePopupItem(kUnits, 1).Command(kSnapCommand).Escape());
    EXPECT_EQ(RulersGridsDialog(0, &r), 0);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[0].Value(kUnits), 3);
    EXPECT_DOUBLE_EQ(snaps[0].Counter(kHSpacing), 8);
    EXPECT_DOUBLE_EQ(snaps[0].Counter(kVSpacing), 16);
    EXPECT_DOUBLE_EQ(snaps[0].Minimum(kHSpacing), 4);
    EXPECT_DOUBLE_EQ(snaps[0].Maximum(kHSpacing), 144);
    EXPECT_DOUBLE_EQ(snaps[0].Step(kHSpacing), 4);
    // Points to inches: both spacings become 0.25 inch, whatever they held.
    for (int16_t item : {kHSpacing, kVSpacing}) {
        EXPECT_DOUBLE_EQ(snaps[1].Counter(item), 0.25);
        EXPECT_DOUBLE_EQ(snaps[1].Minimum(item), 0.1);
        EXPECT_DOUBLE_EQ(snaps[1].Maximum(item), 2);
        EXPECT_DOUBLE_EQ(snaps[1].Step(item), 0.05);
    }
    const RulerRec before = Points();
    EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0) << "Cancel keeps the record";
    const render_support::GoldenResult golden =
        render_support::CompareWithGolden(snaps[0].picture, "tests/drawing/dialogs/golden/rulers-dialog.png");
    EXPECT_TRUE(golden.matches) << golden.message;
}

// OK in ciceros: the record's bytes field by field, the spare bytes as they were.
TEST_F(RulersDialogTest, OKWritesTheRecordInTheChosenUnit)
{
    RulerRec r = Points();
    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(kUnits, 5).ClickItem(kRulers).ClickItem(kVLines).Return());
    EXPECT_EQ(RulersGridsDialog(1, &r), 1);
    EXPECT_EQ(+r.units, 4);
    EXPECT_EQ(+r.flags, kVerticalGridLines) << "rulers off, vertical lines on";
    EXPECT_DOUBLE_EQ(r.hSpacing, 3273.5) << "1 cicero";
    EXPECT_DOUBLE_EQ(r.vSpacing, 3273.5);
    EXPECT_EQ(+r.spacing.h, 3273);
    EXPECT_EQ(+r.spacing.v, 3273);
    EXPECT_EQ(r.hSpare[0], 0xAB);
    EXPECT_EQ(r.vSpare[1], 0xCD);
}

}  // namespace
