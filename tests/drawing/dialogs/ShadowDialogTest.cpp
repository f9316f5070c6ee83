// ShadowDialogTest.cpp - the shadow dialog with scripted input: the eight shadow bytes it gives back for what
// the user does (none, a kind, a drag in the preview), what it keeps for text, and its picture.
#include "drawing/dialogs/ShadowDialog.h"

#include "drawing/editor/ToolData.h"
#include "shell/MenuBar.h"
#include "tests/support/DialogSnapshots.h"
#include "tests/support/NotebookFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

using test_support::DialogSnapshots;
using test_support::kSnapCommand;

constexpr int16_t kColor = 3, kSecond = 4, kPattern = 5, kDown = 6, kAcross = 7, kNone = 8, kPreview = 9, kKind = 13;

using Shadow = std::array<uint8_t, 8>;   // colour, second, pattern, across, down, kind, two kept bytes

GraphicElement WithShadow(const Shadow& s)
{
    GraphicElement g{};
    g.fillPattern = 3;
    g.fillColor = 4;
    std::memcpy(&g.shadowColor, s.data(), s.size());
    return g;
}

Shadow ShadowOf(const GraphicElement& g)
{
    Shadow s{};
    std::memcpy(s.data(), &g.shadowColor, s.size());
    return s;
}

struct ShadowDialogTest : ::testing::Test {
    void SetUp() override
    {
        HeadlessResetInput();
        if (!gColorMenu)
            CreateSpecialMenus();
        ASSERT_TRUE(document.UseApplicationColors());
        ASSERT_TRUE(toolSettings);
        toolSettings->shadowKind = 0;
    }
    void TearDown() override
    {
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
        HeadlessResetInput();
    }
    int16_t Run(GraphicElement* g, const HeadlessModal& script, int16_t text = 0, int16_t pdf = 0)
    {
        HeadlessScriptModal(script);
        return ShadowDialog(g, text, pdf);
    }
    test_support::WindowFixture window;
    test_support::NotebookFixture document{window};
};

TEST_F(ShadowDialogTest, NoShadowOpensWithNoneAndTurningItOffOffersFiveAndFive)
{
    DialogSnapshots snaps;
    GraphicElement g = WithShadow({0, 0, 0, 0, 0, 0, 7, 9});
    ASSERT_EQ(Run(&g, HeadlessModal().Command(kSnapCommand).ClickItem(kNone).Command(kSnapCommand).ClickItem(1)), 1);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[0].Value(kNone), 1);
    EXPECT_EQ(snaps[0].Counter(kAcross), 0);
    EXPECT_EQ(snaps[0].Counter(kDown), 0);
    EXPECT_EQ(snaps[1].Counter(kAcross), 5);
    EXPECT_EQ(snaps[1].Counter(kDown), 5);
    // Colour 1 (both were 0), solid, 5 right and 5 down, a drop shadow; the last two bytes as they were.
    EXPECT_EQ(ShadowOf(g), (Shadow{1, 0, 3, 5, 5, 1, 7, 9}));
    EXPECT_EQ(ShadowOf(*toolSettings), ShadowOf(g)) << "the shadow tool casts the last shadow chosen";
    const render_support::GoldenResult picture =
        render_support::CompareWithGolden(snaps[1].picture, "tests/drawing/dialogs/golden/shadow-dialog.png");
    EXPECT_TRUE(picture.matches) << picture.message;
}

TEST_F(ShadowDialogTest, DraggingTheShapeMovesTheShadowTheOtherWayUpToFifteen)
{
    GraphicElement g = WithShadow({5, 0, 3, 0, 0, 1, 0, 0});
    ASSERT_EQ(Run(&g, HeadlessModal().Drag(kPreview, Point{75, 70}, Point{78, 90}).ClickItem(1)), 1);
    EXPECT_EQ(ShadowOf(g), (Shadow{5, 0, 3, uint8_t(-15), uint8_t(-3), 1, 0, 0}))
        << "20 to the right stops at -15 across; 3 down gives -3";
}

TEST_F(ShadowDialogTest, ChangingTheKindSwapsColoursOrPutsThePatternBack)
{
    DialogSnapshots snaps;
    // A soft shadow of blur 120 becomes a drop shadow: the blur is no pattern, so the pattern is solid.
    GraphicElement g = WithShadow({6, 2, 120, 4, 4, 3, 0, 0});
    ASSERT_EQ(Run(&g, HeadlessModal().ChoosePopupItem(kKind, 1).ClickItem(1)), 1);
    EXPECT_EQ(ShadowOf(g), (Shadow{6, 2, 3, 4, 4, 1, 0, 0}));

    // Drop shadow to inline and back swaps the two colours each time.
    g = WithShadow({6, 2, 40, 4, 4, 1, 0, 0});
    ASSERT_EQ(Run(&g, HeadlessModal().ChoosePopupItem(kKind, 2).Command(kSnapCommand).ChoosePopupItem(kKind, 1)
                          .Command(kSnapCommand).ClickItem(1)),
              1);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[0].Value(kColor), 3);
    EXPECT_EQ(snaps[0].Value(kSecond), 7);
    EXPECT_EQ(snaps[1].Value(kColor), 7);
    EXPECT_EQ(ShadowOf(g), (Shadow{6, 2, 40, 4, 4, 1, 0, 0}));
}

TEST_F(ShadowDialogTest, TextHasNoInlineNorSecondColourAndNoneKeepsEveryOtherByte)
{
    DialogSnapshots snaps;
    GraphicElement g = WithShadow({0, 5, 20, 2, 3, 1, 0, 0});
    ASSERT_EQ(Run(&g, HeadlessModal().Command(kSnapCommand).ChoosePopupItem(kKind, 2).ClickItem(1), 1), 1);
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_TRUE(snaps[0].Disabled(kSecond));
    EXPECT_TRUE(snaps[0].Disabled(kPattern));
    EXPECT_EQ(ShadowOf(g), (Shadow{1, 5, 3, 2, 3, 1, 0, 0})) << "still a drop shadow, colour 1, solid";

    // None at OK: only the kind byte goes; the shadow tool keeps what it had.
    const Shadow tool = ShadowOf(*toolSettings);
    g = WithShadow({6, 2, 40, 4, 4, 1, 0, 0});
    ASSERT_EQ(Run(&g, HeadlessModal().ClickItem(kNone).ClickItem(1)), 1);
    EXPECT_EQ(ShadowOf(g), (Shadow{6, 2, 40, 4, 4, 0, 0, 0}));
    EXPECT_EQ(ShadowOf(*toolSettings), tool);

    // Cancel changes nothing.
    g = WithShadow({6, 2, 40, 4, 4, 1, 0, 0});
    EXPECT_EQ(Run(&g, HeadlessModal().ClickItem(kNone).Escape()), 0);
    EXPECT_EQ(ShadowOf(g), (Shadow{6, 2, 40, 4, 4, 1, 0, 0}));
}

}  // namespace
